/*
 * Validates profile and password changes, builds their requests and tells whether edits are still
 * unsaved. Each check yields the first failure it meets, and messageKey turns that into the key of
 * the text to show. Profile and password have separate checks and requests, so either can be sent
 * alone.
 */
#include "account/ProfileUpdates.h"

#include "account/ProperCase.h"
#include "core/Module_Validar_Email.h"

namespace Account::Profile {

ProfileCheck checkProfile(const QString &email) {
  if (email.isEmpty()) {
    return ProfileCheck::EmailRequired;
  }
  if (!Module_Validar_Email::Validar_Email(email)) {
    return ProfileCheck::EmailInvalid;
  }
  return ProfileCheck::Passed;
}

QString messageKey(ProfileCheck c) {
  switch (c) {
  case ProfileCheck::EmailRequired:
    return "Error_TextBox_Required";
  case ProfileCheck::EmailInvalid:
    return "Error_Email_Invalid";
  case ProfileCheck::Passed:
    break;
  }
  return {};
}

Module_Online::Pedido profileRequest(const Profile &p) {
  Module_Online::Pedido r;
  r.Pagina = "actualizarconta.asp";
  r.Valores = {{"Utilizador", p.utilizador},
               {"Email", p.email},
               {"Genero", p.male ? "M" : "F"},
               {"Dia", p.dia},
               {"Mes", p.mes},
               {"Ano", p.ano},
               {"Pais", p.pais},
               {"Nome", p.nome},
               {"Foto", ""},
               {"Servidor", p.servidor},
               {"Usuario", p.usuario},
               {"Senha2", p.senha2},
               {"Perfil", p.perfil}};
  return r;
}

// Both sides get the same recasing of name and country, so differences that properCase levels out
// do not count as edits.
bool profilePending(const Profile &now, const Profile &saved) {
  Profile recased = saved;
  recased.nome = properCase(saved.nome);
  recased.pais = properCase(saved.pais);
  Profile typed = now;
  typed.nome = properCase(now.nome);
  typed.pais = properCase(now.pais);
  return typed != recased;
}

namespace {

bool allEmpty(const Passwords &p) {
  return p.actual.isEmpty() && p.nova.isEmpty() && p.confirmar.isEmpty();
}

} // namespace

// Three empty boxes mean no change is wanted and give no message; a partial fill is an error. The
// current password is tested before the new one, so a wrong current password is reported even when
// the new one is too short.
PasswordCheck checkPassword(const Passwords &p, const QString &sessionPassword) {
  if (allEmpty(p)) {
    return PasswordCheck::Empty;
  }
  if (firstEmpty(p) >= 0) {
    return PasswordCheck::Incomplete;
  }
  if (p.actual != sessionPassword) {
    return PasswordCheck::WrongCurrent;
  }
  if (p.nova.size() < 6 || p.confirmar.size() < 6) {
    return PasswordCheck::TooShort;
  }
  if (p.nova != p.confirmar) {
    return PasswordCheck::Mismatch;
  }
  return PasswordCheck::Passed;
}

// Gives the position of the first empty box: 0 for actual, 1 for nova, 2 for confirmar, or -1 when
// each has text.
int firstEmpty(const Passwords &p) {
  const QString *boxes[] = {&p.actual, &p.nova, &p.confirmar};
  for (int i = 0; i < 3; ++i) {
    if (boxes[i]->isEmpty()) {
      return i;
    }
  }
  return -1;
}

bool passwordsPending(const Passwords &now, const Passwords &saved) {
  // Three emptied boxes are not pending, even if the saved set held text.
  return !allEmpty(now) && now != saved;
}

QString messageKey(PasswordCheck c) {
  switch (c) {
  case PasswordCheck::Incomplete:
    return "Error_TextBox_Required";
  case PasswordCheck::WrongCurrent:
    return "Error_Current_Password";
  case PasswordCheck::TooShort:
    return "Error_Password_Characters";
  case PasswordCheck::Mismatch:
    return "Error_Confirm_Password";
  case PasswordCheck::Empty:
  case PasswordCheck::Passed:
    break;
  }
  return {};
}

Module_Online::Pedido passwordRequest(const QString &utilizador, const QString &nova) {
  Module_Online::Pedido r;
  r.Pagina = "actualizarsenha.asp";
  r.Valores = {{"utilizador", utilizador}, {"Senha", nova}};
  return r;
}

} // namespace Account::Profile
