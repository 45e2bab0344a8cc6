/*
 * Turns a typed address into a recovery mail through separate steps: check() gates the address,
 * request() builds the page call and read() sorts its answer into an Outcome. For Found, the user
 * name and password go through body() and message() to send(). The functions keep no state between
 * them; each works on what it is handed.
 */
#include "account/Recovery.h"

#include "account/EarlyOutcome.h"
#include "core/Module_Geral.h"
#include "core/Module_Validar_Email.h"
#include "platform/mail/MailSettings.h"
#include "platform/xml/XmlDocument.h"

namespace Account::Recovery {

Mail::Server mailServer(const QString &settingsFile) {
  return Mail::readServerSettings(settingsFile);
}

Check check(const QString &email, const Mail::Server &server) {
  if (email.isEmpty()) {
    return Check::Empty;
  }
  // Tested before the address's form, so a malformed address without a mail server gives
  // MailNotSetUp, not EmailInvalid.
  if (!server.isSetUp()) {
    return Check::MailNotSetUp;
  }
  if (!Module_Validar_Email::Validar_Email(email)) {
    return Check::EmailInvalid;
  }
  return Check::Passed;
}

Module_Online::Pedido request(const QString &email) {
  Module_Online::Pedido p;
  p.Pagina = "recuperarsenha.asp";
  p.Valores = {{"email", email}};
  return p;
}

Answer read(const Module_Online::Resultado &result) {
  // Starts as Failed; the user name and password are filled in for Found alone.
  Answer a;
  if (const auto early = earlyOutcome<Outcome>(result, {.failed = Outcome::Failed,
                                                        .firstWord = Outcome::NotFound,
                                                        .refused = Outcome::Ignored})) {
    a.outcome = *early;
    return a;
  }
  // Must come before the XML parse: "false" is not a document and would otherwise end as Ignored.
  if (result.Texto() == QLatin1String("false")) {
    a.outcome = Outcome::DatabaseDown;
    return a;
  }
  Xml::Document documento;
  if (!documento.loadXML(result.Texto())) {
    a.outcome = Outcome::Ignored;
    return a;
  }
  const Xml::Element dados = documento.selectSingleNode(QStringLiteral("/dados"));
  if (dados.isNull() || !dados.hasChild(QStringLiteral("utilizador")) ||
      !dados.hasChild(QStringLiteral("senha"))) {
    a.outcome = Outcome::NoRecord;
    return a;
  }
  const QString utilizador = dados.childText(QStringLiteral("utilizador"));
  const QString senha = dados.childText(QStringLiteral("senha"));
  // An absent element and an empty one part here: a record without senha has already given
  // NoRecord, while one with an empty senha gives Ignored.
  if (utilizador.isEmpty() || senha.isEmpty()) {
    a.outcome = Outcome::Ignored;
    return a;
  }
  a.outcome = Outcome::Found;
  a.utilizador = utilizador;
  a.senha = senha;
  return a;
}

QString noRecordDescription() {
  return QStringLiteral("The answer holds no account record.");
}

MailTexts readMailTexts() {
  const auto text = [](const char *key) {
    return Module_Geral::languageText("Recover_Account", key);
  };
  // Filled by position: the order must follow the members of MailTexts, which are all QString, so
  // a swap would still compile.
  return {text("Label_Subject"), text("Info_Send_Access_Data"), text("Info_Send_Access_User"),
          text("Info_Send_Access_Password"), text("Info_Send_Yours_Sincerely")};
}

QString body(const MailTexts &texts, const QString &utilizador, const QString &senha) {
  // With "User:" and "ana" the second line reads "User: ana"; the doubled CR LF makes the empty
  // fourth line.
  return texts.accessData + "\r\n" + texts.user + ' ' + utilizador + "\r\n" + texts.password + ' ' +
         senha + "\r\n\r\n" + texts.sincerely + " Barvel (Evaldo Qurinhe).";
}

Mail::Message message(const QString &email, const QString &account, const QString &subject,
                      const QString &body) {
  Mail::Message m;
  m.from = {"Corvidane", account.trimmed()};
  m.to = {{email.trimmed(), email.trimmed()}};
  m.subject = subject.trimmed();
  m.body = body;
  return m;
}

Mail::SendResult send(const Mail::Message &message, const Mail::Server &server,
                      const std::function<bool()> &stop) {
  Module_Online::Aplicar_Tempo_Limite();
  return Mail::send(message, server, stop);
}

} // namespace Account::Recovery
