/*
 * Checks the recovery of an account without its window: the test of the address and mail settings,
 * the request to the service, the reading of its answer, and the mail built from the record found.
 * The fixture supplies two local peers, one for the web service and one for SMTP, and the tests
 * look at what reached them. A recovery runs in that order, since the mail body needs the user and
 * password that read() takes from the answer.
 */
#include "MailPeerFixture.h"
#include "ServiceFixture.h"
#include "account/Recovery.h"

namespace {

namespace Recovery = Account::Recovery;

class RecoveryRequest : public WithMailPeer<ServiceFixture> {
protected:
  // The whole round trip in one call: request() builds the query, Pedir sends it and read() sorts
  // the answer into an Outcome.
  Recovery::Answer ask(const QString &email) {
    return Recovery::read(Module_Online::Pedir(Recovery::request(email), false));
  }
};

TEST_F(RecoveryRequest, ChecksBeforeAnyRequest) {
  using Check = Recovery::Check;
  const Mail::Server server = Recovery::mailServer(folder.settings());
  EXPECT_EQ(Recovery::check("", server), Check::Empty);
  // The leading blank alone makes the address invalid; check() does not trim it.
  EXPECT_EQ(Recovery::check(" ana@example.org", server), Check::EmailInvalid);
  EXPECT_EQ(Recovery::check("ana@example.org", server), Check::Passed);
  for (const char *key : {"Server", "Account"}) {
    SCOPED_TRACE(key);
    // A fresh copy each round, so that just one of host and account is missing.
    Mail::Server partial = server;
    (QString(key) == "Server" ? partial.host : partial.account).clear();
    EXPECT_EQ(Recovery::check("ana@example.org", partial), Check::MailNotSetUp);
    // The empty address wins over the missing mail settings, which fixes the order of the two
    // checks.
    EXPECT_EQ(Recovery::check("", partial), Check::Empty);
  }
  // The shipped settings name no server.
  TempProgramFolder shipped(true);
  EXPECT_EQ(Recovery::check("ana@example.org", Recovery::mailServer(shipped.settings())),
            Check::MailNotSetUp);
}

TEST_F(RecoveryRequest, AnswerTable) {
  using Outcome = Recovery::Outcome;
  const Recovery::Answer found = ask("ana@example.org");
  ASSERT_EQ(found.outcome, Outcome::Found);
  EXPECT_EQ(found.utilizador, "Ana");
  EXPECT_EQ(found.senha, "segredo1");
  EXPECT_EQ(peer->lastPath(), "/lumavox/recuperarsenha.asp?email=ana%40example.org");
  EXPECT_EQ(ask("ninguem@example.org").outcome, Outcome::NotFound);

  struct Case {
    const char *name;
    int status;
    QString body;
    Outcome outcome;
  };
  // The body can outweigh the status and the other way round: NaoExiste counts as NotFound even
  // with status 500, while a complete record with status 500 is Ignored. A missing element gives
  // NoRecord, but an empty senha gives Ignored.
  const std::vector<Case> cases = {
      {"notFoundWhateverTheStatus", 500, "NaoExiste", Outcome::NotFound},
      {"false", 200, "false", Outcome::DatabaseDown},
      {"notXml", 200, "Ana segredo1", Outcome::Ignored},
      {"noDados", 200, "<conta><utilizador>Ana</utilizador><senha>s</senha></conta>",
       Outcome::NoRecord},
      {"noUtilizador", 200, "<dados><senha>s</senha></dados>", Outcome::NoRecord},
      {"noSenha", 200, "<dados><utilizador>Ana</utilizador></dados>", Outcome::NoRecord},
      {"emptySenha", 200, "<dados><utilizador>Ana</utilizador><senha/></dados>", Outcome::Ignored},
      {"httpError", 200, "HTTP Error 500", Outcome::Ignored},
      {"status500", 500, "<dados><utilizador>A</utilizador><senha>s</senha></dados>",
       Outcome::Ignored},
      {"record", 200, "<dados><senha>s &amp; t</senha><utilizador>A</utilizador></dados>",
       Outcome::Found},
  };
  for (const Case &c : cases) {
    peer->override("/lumavox/recuperarsenha.asp", c.status, c.body, 0, "text/xml");
    EXPECT_EQ(ask("ana@example.org").outcome, c.outcome) << c.name;
  }
  // Still answered by the last row of the table, so "record" has to stay last; its &amp; is read
  // back as a plain ampersand.
  EXPECT_EQ(ask("ana@example.org").senha, "s & t");
  unreachable();
  EXPECT_EQ(ask("ana@example.org").outcome, Outcome::Failed);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RecoveryRequest, TheMailCarriesTheRecoveredDataToTheAddress) {
  const Recovery::Answer found = ask("ana@example.org");
  ASSERT_EQ(found.outcome, Recovery::Outcome::Found);
  const Recovery::MailTexts texts = Recovery::readMailTexts();
  EXPECT_EQ(texts.subject, text("Recover_Account", "Label_Subject"));
  const Mail::Server server = Recovery::mailServer(folder.settings());
  // The blanks around the address and before the subject are there on purpose: the recipient and
  // the Subject header checked below come out without them.
  const Mail::Message m =
      Recovery::message(" ana@example.org ", server.account, " " + texts.subject,
                        Recovery::body(texts, found.utilizador, found.senha));
  const Mail::SendResult sent = Recovery::send(m, server);
  ASSERT_TRUE(sent.sent) << sent.error.toStdString();

  const auto mail = smtp->nextMail();
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->authUser, mailAccount);
  EXPECT_EQ(mail->mailFrom, mailAccount);
  EXPECT_EQ(mail->recipients, QStringList{"ana@example.org"});
  // The line breaks at both ends make this match a complete header line, not part of one.
  EXPECT_TRUE(mail->data.contains("\r\nFrom: Corvidane <mailer@example.org>\r\n"));
  EXPECT_TRUE(mail->data.contains("\r\nTo: \"ana@example.org\" <ana@example.org>\r\n"));
  EXPECT_EQ(mail->header("Subject"), texts.subject);
  const QString expected = texts.accessData + "\r\n" + texts.user + " Ana\r\n" + texts.password +
                           " segredo1\r\n\r\n" + texts.sincerely + " Barvel (Evaldo Qurinhe).";
  EXPECT_EQ(Recovery::body(texts, "Ana", "segredo1"), expected);
  // Line ends are made alike on both sides, so this compares the text alone.
  EXPECT_EQ(QString(mail->body).replace("\r\n", "\n"), QString(expected).replace("\r\n", "\n"));
  EXPECT_FALSE(mail->data.contains(mailPassword.toUtf8()));
}

TEST_F(RecoveryRequest, AWrongMailPasswordSendsNothing) {
  Mail::Server server = Recovery::mailServer(folder.settings());
  server.password = "errada";
  const Mail::Message m =
      Recovery::message("ana@example.org", server.account, "Subject", "Body segredo1");
  const Mail::SendResult r = Recovery::send(m, server);
  EXPECT_FALSE(r.sent);
  // The error text can reach the user, so it must not repeat the password that was tried.
  EXPECT_FALSE(r.error.contains("errada"));
  EXPECT_FALSE(smtp->nextMail(500));
}

} // namespace
