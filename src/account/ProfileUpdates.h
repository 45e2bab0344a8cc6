#pragma once

#include "online/Module_Online.h"

#include <QString>

// The profile window's two updates: the profile (actualizarconta.asp) and the
// password (actualizarsenha.asp), their checks and their answers.
namespace Account::Profile {

// What the profile update sends, from the session store and the profile tab.
struct Profile {
  QString utilizador, email;
  bool male = true;
  QString dia, mes, ano, pais, nome, servidor, usuario, senha2, perfil;
  bool operator==(const Profile &) const = default;
};

// Whether the profile holds a change still to send: it differs from what was last
// loaded or sent, the name and the country compared as the window re-cases them.
bool profilePending(const Profile &now, const Profile &saved);

enum class ProfileCheck {
  EmailRequired, // Error_TextBox_Required
  EmailInvalid,  // Error_Email_Invalid
  Passed
};
ProfileCheck checkProfile(const QString &email);
QString messageKey(ProfileCheck c);

// actualizarconta.asp: Utilizador, Email, Genero ("M" or "F"), Dia, Mes, Ano,
// Pais, Nome, Foto (empty), Servidor, Usuario, Senha2, Perfil.
Module_Online::Pedido profileRequest(const Profile &p);

struct Passwords {
  QString actual, nova, confirmar;
  bool operator==(const Passwords &) const = default;
};

// Whether the password boxes hold a change still to send: they differ from what
// was last loaded or sent, and are not all empty (emptied boxes ask for nothing).
bool passwordsPending(const Passwords &now, const Passwords &saved);

enum class PasswordCheck {
  Empty,        // all three boxes are empty: nothing is sent, nothing changes
  Incomplete,   // Error_TextBox_Required: some box is empty; nothing is sent
  WrongCurrent, // Error_Current_Password: all three boxes are emptied
  TooShort,     // Error_Password_Characters: new and confirmation emptied
  Mismatch,     // Error_Confirm_Password: new and confirmation emptied
  Passed
};
// The current password is compared exactly with the session's copy.
PasswordCheck checkPassword(const Passwords &p, const QString &sessionPassword);
QString messageKey(PasswordCheck c);
// The first empty box of an incomplete change: 0 current, 1 new, 2 confirmation.
int firstEmpty(const Passwords &p);

// actualizarsenha.asp: utilizador and Senha (the new password).
Module_Online::Pedido passwordRequest(const QString &utilizador, const QString &nova);

// Both updates count only for exactly "sucesso", status 200, complete.
inline bool accepted(const Module_Online::Resultado &result) {
  return result.Aceite();
}

} // namespace Account::Profile
