#pragma once

#include "online/Module_Online.h"
#include "platform/mail/Mail.h"

#include <QString>

#include <functional>

// The access-recovery window's request to recuperarsenha.asp, the reading of its
// answer, and the mail that carries the user name and password to the address.
namespace Account::Recovery {

// The installation's mail server ([Mail] of the settings file).
Mail::Server mailServer(const QString &settingsFile);

enum class Check {
  Empty,        // nothing happens
  MailNotSetUp, // [Mail] Server or Account empty: an "Information", no request
  EmailInvalid, // Error_Email_Invalid in the strip, the field emptied
  Passed
};
Check check(const QString &email, const Mail::Server &server);

// recuperarsenha.asp with email.
Module_Online::Pedido request(const QString &email);

enum class Outcome {
  Found,        // a /dados record with a non-empty utilizador and senha
  NotFound,     // "NaoExiste"
  DatabaseDown, // "false": Error_DB_Server_Not_Found
  NoRecord,     // a document without /dados, or a /dados without utilizador or senha
  Ignored,      // refused by the check, or any other answer: nothing is said
  Failed        // the request failed (the result holds the error)
};
// The failure a document without the record gives: the standard error message with
// this number and description.
inline constexpr long NoRecordNumber = 91;
QString noRecordDescription();
struct Answer {
  Outcome outcome = Outcome::Failed;
  QString utilizador, senha;
};
Answer read(const Module_Online::Resultado &result);

// The [Recover_Account] texts of the mail, read from the current language file.
struct MailTexts {
  QString subject, accessData, user, password, sincerely;
};
MailTexts readMailTexts();

// Five lines joined by CR LF, none after the last.
QString body(const MailTexts &texts, const QString &utilizador, const QString &senha);

// From "Corvidane" and the mail account, to the typed address under its own name;
// addresses and subject without blanks at either end.
Mail::Message message(const QString &email, const QString &account, const QString &subject,
                      const QString &body);

// Sends within the settings' time-out (the connection within the server's own);
// stop() abandons the send (Mail::send).
Mail::SendResult send(const Mail::Message &message, const Mail::Server &server,
                      const std::function<bool()> &stop = {});

} // namespace Account::Recovery
