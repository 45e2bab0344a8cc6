#include "ServicePeer.h"
#include "SmtpPeer.h"
#include "platform/mail/Mail.h"
#include "platform/net/TrustedCertificates.h"
#include "support/TickCounter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString account = QStringLiteral("mailer@example.org");
const QString password = QStringLiteral("correio-secreto");

// The recovery mail as the access-recovery window sends it.
Mail::Message recoveryMail() {
  Mail::Message m;
  m.from = {"Corvidane", account};
  // The name is the address itself; its @ makes the header write the name in quotes, which the
  // arrival test looks for.
  m.to = {{"ana@example.org", "ana@example.org"}};
  m.subject = QStringLiteral("Recuperação dos dados de acesso");
  m.body = QStringLiteral("Os seus dados de acesso:\r\nUtilizador: Ana\r\nSenha: segredo1\r\n\r\n"
                          "Atenciosamente, Barvel (Evaldo Qurinhe).");
  return m;
}

// Python's parser gives the decoded body with LF or CR LF line ends.
QString lf(QString text) {
  // CR LF has to go first: replacing lone CRs before it would turn one line end into two.
  // "a\r\nb\rc" becomes "a\nb\nc".
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
}

QStringList pairs(const QJsonValue &list) {
  QStringList out;
  for (const QJsonValue &p : list.toArray()) {
    out << p[0].toString() + " | " + p[1].toString();
  }
  return out;
}

// The account of the peers, at a port of 127.0.0.1.
Mail::Server serverAt(quint16 port, int timeoutSeconds) {
  Mail::Server s;
  // The certificate is checked against this host as it is written here: the failure cases swap in
  // "localhost" and expect a certificate error.
  s.host = "127.0.0.1";
  s.port = port;
  s.account = account;
  s.password = password;
  s.timeoutSeconds = timeoutSeconds;
  return s;
}

class MailSend : public ::testing::Test {
protected:
  // Started once for the whole suite, with the same account and password that serverAt fills in,
  // so an unchanged server() can log in.
  static void SetUpTestSuite() { peer = std::make_unique<SmtpPeer>(account, password); }
  static void TearDownTestSuite() { peer.reset(); }
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test's body, so no test sends to a peer that
    // isn't running.
    ASSERT_TRUE(peer->running());
    ASSERT_TRUE(Net::setExtraTrustedCertificate(peer->certificate()));
  }
  // Runs after a failed test as well, so a certificate set by one failure case doesn't reach the
  // next test.
  void TearDown() override { Net::setExtraTrustedCertificate(QString()); }

  static Mail::Server server() { return serverAt(peer->port(), 30); }
  // Sends and hands back what the peer received.
  static std::optional<ReceivedMail> sendAndReceive(const Mail::Message &m) {
    const Mail::SendResult r = Mail::send(m, server());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used here.
    // After a failed send the result is empty at once, without waiting for a mail; callers must
    // test it before use.
    EXPECT_TRUE(r.sent) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    return r.sent ? peer->nextMail() : std::nullopt;
  }

  static std::unique_ptr<SmtpPeer> peer;
};

std::unique_ptr<SmtpPeer> MailSend::peer;

TEST_F(MailSend, TheRecoveryMailArrivesAsWritten) {
  const auto mail = sendAndReceive(recoveryMail());
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->authUser, account);
  EXPECT_EQ(mail->mailFrom, account);
  EXPECT_EQ(mail->recipients, QStringList{"ana@example.org"});
  EXPECT_TRUE(mail->defects.isEmpty()) << mail->defects.join(", ").toStdString();

  // Header lines as written, and as a mail parser reads them.
  EXPECT_TRUE(mail->data.contains("\r\nFrom: Corvidane <mailer@example.org>\r\n"));
  EXPECT_TRUE(mail->data.contains("\r\nTo: \"ana@example.org\" <ana@example.org>\r\n"));
  EXPECT_EQ(pairs(mail->addresses["From"]), QStringList{"Corvidane | mailer@example.org"});
  EXPECT_EQ(pairs(mail->addresses["To"]), QStringList{"ana@example.org | ana@example.org"});
  EXPECT_EQ(mail->header("Subject"), recoveryMail().subject);
  // The subject holds letters beyond ASCII, so on the wire it is a Base64 encoded word; the check
  // above it sees the parser's decoded form.
  EXPECT_TRUE(mail->data.contains("\r\nSubject: =?UTF-8?B?"));
  EXPECT_EQ(mail->header("MIME-Version"), "1.0");
  EXPECT_TRUE(mail->data.contains("\r\nContent-Type: text/plain; charset=UTF-8\r\n"));
  const QDateTime date = QDateTime::fromString(mail->header("Date"), Qt::RFC2822Date);
  ASSERT_TRUE(date.isValid()) << mail->header("Date").toStdString();
  EXPECT_LT(std::abs(date.secsTo(QDateTime::currentDateTime())), 600);
  // 32 hex digits, a dot, decimal digits, and then the domain of the sender's address.
  EXPECT_TRUE(QRegularExpression("^<[0-9a-f]{32}\\.[0-9]+@example\\.org>$")
                  .match(mail->header("Message-ID"))
                  .hasMatch())
      << mail->header("Message-ID").toStdString();
  for (const char *name : {"Date", "Message-ID", "From", "To", "Subject", "MIME-Version",
                           "Content-Type", "Content-Transfer-Encoding"}) {
    EXPECT_EQ(mail->headerCount(name), 1) << name;
  }
  EXPECT_EQ(mail->headerCount("Cc"), 0);
  EXPECT_EQ(mail->headerCount("Bcc"), 0);

  // Five lines, the last without a line break; every line of the wire ends in CR LF.
  EXPECT_EQ(lf(mail->body), lf(recoveryMail().body));
  // An empty line on the wire is CR LF CR LF, so two LFs side by side would mean a bare one. The
  // equal counts below extend this to every LF: each has its CR in front.
  EXPECT_FALSE(mail->data.contains("\n\n"));
  EXPECT_EQ(mail->data.count('\n'), mail->data.count("\r\n"));
  EXPECT_FALSE(mail->data.contains("correio-secreto"));
}

TEST_F(MailSend, CopiesReachTheirMailboxesAndOnlyCcIsNamed) {
  Mail::Message m = recoveryMail();
  m.to = {{"Ana Sousa", "ana@example.org"}, {"", "bruno@example.org"}};
  m.cc = {{QStringLiteral("Cláudia \"Cá\" Dias"), "carla@example.org"}};
  m.bcc = {{"Hidden", "hidden@example.org"}};
  const auto mail = sendAndReceive(m);
  ASSERT_TRUE(mail);
  // These are the recipients named to the server, in the order To, Cc, Bcc. The hidden one must be
  // here to get its copy, while the mail's data must not mention it.
  EXPECT_EQ(mail->recipients, (QStringList{"ana@example.org", "bruno@example.org",
                                           "carla@example.org", "hidden@example.org"}));
  EXPECT_EQ(pairs(mail->addresses["To"]),
            (QStringList{"Ana Sousa | ana@example.org", " | bruno@example.org"}));
  EXPECT_EQ(pairs(mail->addresses["Cc"]),
            QStringList{QStringLiteral("Cláudia \"Cá\" Dias | carla@example.org")});
  EXPECT_FALSE(mail->addresses.contains("Bcc"));
  EXPECT_FALSE(mail->data.contains("hidden@example.org"));
  EXPECT_TRUE(mail->defects.isEmpty()) << mail->defects.join(", ").toStdString();
}

TEST_F(MailSend, SubjectsAndBodiesComeBackUnchanged) {
  struct Case {
    const char *name;
    QString subject;
    QString body;
  };
  // 14 characters repeated 20 times make a line of 280, far past the 78 checked below, so it has
  // to be folded in transit and joined again without loss.
  const QString longLine = QString("Olá, ação = 1 ").repeated(20);
  // A line of a single dot ends the data in SMTP, so dots at line starts must be doubled on the
  // way and restored. Text that merely looks like an encoded word must come back literally, not
  // decoded.
  const Case cases[] = {
      {"plain", "Plain subject", "one line"},
      {"empty", "", ""},
      {"ends with a line break", "Subject", "first\r\nsecond\r\n"},
      {"dots at line starts", "Dots", ".\r\n..two\r\n.three"},
      {"long lines and equals signs", QString("Long subject ").repeated(10),
       longLine + "\r\n" + QString("x").repeated(300)},
      {"blanks at line ends", "Blanks", "trailing  \r\ntab\t\r\n "},
      {"looks encoded", "=?UTF-8?B?SGk=?=", "=?UTF-8?B?SGk=?="},
      {"beyond the BMP", QStringLiteral("Música 🎵 ") + QString("é").repeated(40),
       QStringLiteral("🎵\r\n€")},
      {"LF and CR line ends", "Line ends", "a\nb\rc"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Mail::Message m = recoveryMail();
    m.subject = c.subject;
    m.body = c.body;
    const auto mail = sendAndReceive(m);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->header("Subject"), c.subject);
    EXPECT_EQ(lf(mail->body), lf(c.body));
    EXPECT_TRUE(mail->defects.isEmpty()) << mail->defects.join(", ").toStdString();
    for (const QByteArray &line : mail->data.split('\n')) {
      // The split leaves the CR on the line, so 77 characters and their CR just fit.
      EXPECT_LE(line.size(), 78) << line.toStdString();
    }
  }
}

TEST_F(MailSend, LineBreaksInHeaderValuesStartNoHeader) {
  Mail::Message m = recoveryMail();
  // CR LF, LF alone and CR alone are each tried, since a parser may take any of them as the end of
  // a header line.
  for (const QString &subject :
       {QStringLiteral("Hi\r\nBcc: evil@example.org"), QStringLiteral("Olá\nX-Injected: yes"),
        QStringLiteral("Hi\rX-Injected: yes\r\n\r\nbody")}) {
    SCOPED_TRACE(subject.toStdString());
    m.subject = subject;
    m.from.name = "Corvidane\r\nX-Injected: from";
    m.to = {{"Ana\r\nCc: evil@example.org", "ana@example.org"}};
    const auto mail = sendAndReceive(m);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->headerCount("Bcc"), 0);
    EXPECT_EQ(mail->headerCount("Cc"), 0);
    EXPECT_EQ(mail->headerCount("X-Injected"), 0);
    EXPECT_EQ(mail->recipients, QStringList{"ana@example.org"});
    // Each CR and each LF becomes a blank of its own, so "Hi\r\nBcc:" arrives as "Hi", two blanks
    // and "Bcc:".
    EXPECT_EQ(mail->header("Subject"), QString(subject).replace('\r', ' ').replace('\n', ' '));
    EXPECT_EQ(lf(mail->body), lf(m.body));
  }
}

TEST_F(MailSend, FailuresAreReportedAndSendNothing) {
  const QString cert = peer->certificate();
  QTemporaryDir otherDir; // a certificate of another server
  {
    // This peer lives only to the end of the block, so its certificate is copied out and the copy
    // is what the case trusts.
    SmtpPeer other;
    ASSERT_TRUE(other.running());
    ASSERT_TRUE(QFile::copy(other.certificate(), otherDir.filePath("cert.pem")));
  }
  SilentServer silent;
  struct Case {
    const char *name;
    // Spoils one thing in a server and message that would otherwise work, so the failure can be
    // put down to that change.
    std::function<void(Mail::Server &, Mail::Message &)> change;
    QString trust;
    const char *errorHas;
  };
  const Case cases[] = {
      {"wrong password", [](Mail::Server &s, Mail::Message &) { s.password = "not-it"; }, cert, ""},
      {"empty password", [](Mail::Server &s, Mail::Message &) { s.password.clear(); }, cert, ""},
      {"unknown account", [](Mail::Server &s, Mail::Message &) { s.account = "ana@example.org"; },
       cert, ""},
      {"certificate not trusted", [](Mail::Server &, Mail::Message &) {}, QString(), "certificate"},
      {"another server's certificate trusted", [](Mail::Server &, Mail::Message &) {},
       otherDir.filePath("cert.pem"), "certificate"},
      {"host name not in the certificate",
       [](Mail::Server &s, Mail::Message &) { s.host = "localhost"; }, cert, "certificate"},
      {"refused port", [](Mail::Server &s, Mail::Message &) { s.port = closedPort(); }, cert, ""},
      {"silent server",
       [&](Mail::Server &s, Mail::Message &) {
         s.port = silent.port();
         // server() allows 30 seconds, which would break the 25 second bound below; these shorter
         // limits keep a silent server within it.
         s.connectTimeoutSeconds = 2;
         s.timeoutSeconds = 3;
       },
       cert, ""},
      {"no server", [](Mail::Server &s, Mail::Message &) { s.host.clear(); }, cert, ""},
      {"server name with a path", [](Mail::Server &s, Mail::Message &) { s.host = "a/b"; }, cert,
       ""},
      {"recipient with a command",
       [](Mail::Server &, Mail::Message &m) {
         m.to = {{"", "ana@example.org>\r\nRCPT TO:<evil@example.org"}};
       },
       cert, "Not a mail address"},
      {"sender with a blank",
       [](Mail::Server &, Mail::Message &m) { m.from.address = "mailer @example.org"; }, cert,
       "Not a mail address"},
      {"no recipient", [](Mail::Server &, Mail::Message &m) { m.to.clear(); }, cert, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Net::setExtraTrustedCertificate(c.trust));
    Mail::Server s = server();
    Mail::Message m = recoveryMail();
    c.change(s, m);
    QElapsedTimer clock;
    clock.start();
    const Mail::SendResult r = Mail::send(m, s);
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.error.contains(QLatin1String(c.errorHas), Qt::CaseInsensitive))
        << r.error.toStdString();
    // The case with an empty password is exempt because every string contains the empty one.
    EXPECT_FALSE(r.error.contains(s.password) && !s.password.isEmpty()) << r.error.toStdString();
    EXPECT_LT(clock.elapsed(), 25000);
    // The wait is on the shared peer, even for cases aimed at another port, and gives a stray mail
    // 300 ms to show up.
    EXPECT_FALSE(peer->nextMail(300)) << "a mail went out";
  }
}

// A server that never answers at one step of the dialogue ends the send within
// the server's time-out and a little: the closing QUIT too, where the mail is
// already taken. Meanwhile the events of the calling thread run.
TEST(MailStalls, EveryStepIsBoundedByTheTimeOut) {
  struct Case {
    const char *step;
    bool sent;
  };
  const Case cases[] = {{"greeting", false}, {"EHLO", false}, {"AUTH", false}, {"MAIL", false},
                        {"RCPT", false},     {"DATA", false}, {"dot", false},  {"QUIT", true}};
  constexpr int timeoutSeconds = 2;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.step);
    SmtpPeer stalling(account, password, c.step);
    ASSERT_TRUE(stalling.running());
    ASSERT_TRUE(Net::setExtraTrustedCertificate(stalling.certificate()));
    Mail::Server s = serverAt(stalling.port(), timeoutSeconds);
    // Both limits are the same, so the expected time holds whether a step counts as connecting or
    // as talking.
    s.connectTimeoutSeconds = timeoutSeconds;
    const TickCounter ticks;
    QElapsedTimer clock;
    clock.start();
    const Mail::SendResult r = Mail::send(recoveryMail(), s);
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(r.sent, c.sent) << r.error.toStdString();
    // The goal is the time-out and a second; without the bound a stall lasts minutes.
    EXPECT_GE(elapsed, timeoutSeconds * 1000 - 100);
    EXPECT_LT(elapsed, (timeoutSeconds + 10) * 1000);
    EXPECT_GE(ticks.ticks(), 10) << "the events did not run meanwhile";
  }
  Net::setExtraTrustedCertificate(QString());
}

TEST(MailStalls, AnAbandonedSendEndsSoon) {
  SmtpPeer stalling(account, password, "dot");
  ASSERT_TRUE(stalling.running());
  ASSERT_TRUE(Net::setExtraTrustedCertificate(stalling.certificate()));
  QElapsedTimer clock;
  clock.start();
  // The last argument is asked during the send and gives it up once it returns true, here after
  // 500 ms. The server's own limit is 60 seconds, so an end within 10 can't come from the
  // time-out.
  const Mail::SendResult r = Mail::send(recoveryMail(), serverAt(stalling.port(), 60),
                                        [&] { return clock.elapsed() >= 500; });
  EXPECT_FALSE(r.sent);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_LT(clock.elapsed(), 10000);
  Net::setExtraTrustedCertificate(QString());
}

TEST(TrustedCertificate, OnlyAReadablePemFileIsTaken) {
  QTemporaryDir dir;
  QFile notPem(dir.filePath("x.pem"));
  ASSERT_TRUE(notPem.open(QIODevice::WriteOnly));
  notPem.write("not a certificate");
  notPem.close();
  // A missing file and a file that isn't PEM are both refused, while an empty path succeeds: it is
  // how the other tests clear the certificate.
  EXPECT_FALSE(Net::setExtraTrustedCertificate(dir.filePath("missing.pem")));
  EXPECT_FALSE(Net::setExtraTrustedCertificate(notPem.fileName()));
  EXPECT_TRUE(Net::setExtraTrustedCertificate(QString()));
}

} // namespace
