#pragma once

#include "online/Module_Online.h"

#include <QString>

// The account-creation window's checks, its request to criar.asp and its answers.
namespace Account::NewAccount {

struct Fields {
  QString utilizador, email, senha, confirmar;
};

// Ok is enabled exactly when no field is empty (blanks count as content).
bool filled(const Fields &f);

enum class Check {
  Incomplete,       // a field is empty: nothing happens
  EmailInvalid,     // Error_Email_Invalid
  PasswordTooShort, // Error_Password_Characters: both password boxes are emptied
  PasswordMismatch, // Error_Confirm_Password: both password boxes are emptied
  Passed
};
// In this order: the fill, the e-mail address, the lengths, the match.
Check check(const Fields &f);
// The [Message] key of a failed check, empty for Incomplete and Passed.
QString messageKey(Check c);

// criar.asp with Utilizador, Senha, Email, nothing trimmed.
Module_Online::Pedido request(const Fields &f);

enum class Outcome {
  UserExists, // "Existe": the fields are emptied, Error_User_Already_Exists
  Created,    // "sucesso" with status 200, complete
  Nothing,    // any other answer: nothing is said
  Failed
};
Outcome read(const Module_Online::Resultado &result);

} // namespace Account::NewAccount
