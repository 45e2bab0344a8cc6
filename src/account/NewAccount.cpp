/*
 * Checks the fields of a new account, builds the request that creates it and sorts the answer into
 * an outcome. The check stops at the first failure, whose message key messageKey supplies.
 */
#include "account/NewAccount.h"

#include "account/EarlyOutcome.h"
#include "core/Module_Validar_Email.h"

namespace Account::NewAccount {

namespace {
constexpr qsizetype MinimumPassword = 6;
}

bool filled(const Fields &f) {
  return !f.utilizador.isEmpty() && !f.email.isEmpty() && !f.senha.isEmpty() &&
         !f.confirmar.isEmpty();
}

Check check(const Fields &f) {
  if (!filled(f)) {
    return Check::Incomplete;
  }
  if (!Module_Validar_Email::Validar_Email(f.email)) {
    return Check::EmailInvalid;
  }
  // Length comes before the match, so "abc" and "abd" are reported as too short, not as different.
  // Five characters fail, six pass.
  if (f.confirmar.size() < MinimumPassword || f.senha.size() < MinimumPassword) {
    return Check::PasswordTooShort;
  }
  if (f.senha != f.confirmar) {
    return Check::PasswordMismatch;
  }
  return Check::Passed;
}

QString messageKey(Check c) {
  switch (c) {
  case Check::EmailInvalid:
    return "Error_Email_Invalid";
  case Check::PasswordTooShort:
    return "Error_Password_Characters";
  case Check::PasswordMismatch:
    return "Error_Confirm_Password";
  case Check::Incomplete:
  case Check::Passed:
    break;
  }
  return {};
}

Module_Online::Pedido request(const Fields &f) {
  Module_Online::Pedido p;
  p.Pagina = "criar.asp";
  p.Valores = {{"Utilizador", f.utilizador}, {"Senha", f.senha}, {"Email", f.email}};
  return p;
}

Outcome read(const Module_Online::Resultado &result) {
  // earlyOutcome returns a value for the three cases named here; when it returns none, the account
  // counts as created.
  return earlyOutcome<Outcome>(result, {.failed = Outcome::Failed,
                                        .firstWord = Outcome::UserExists,
                                        .refused = Outcome::Nothing})
      .value_or(Outcome::Created);
}

} // namespace Account::NewAccount
