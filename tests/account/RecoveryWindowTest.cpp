/*
 * Drives the recovery window from the typed address to the mail received by a local SMTP peer,
 * with a second peer playing the web service. OK sends the request; a record in the answer starts
 * a timer, and when it fires the mail goes out, a message reports the result, and the window
 * closes or stays for another try. The tests stop this path at its various points: refused
 * addresses, bad answers, Esc, a wrong mail password and a server that stalls. The last one runs
 * the account windows in turn and looks for passwords left behind.
 */
#include "AccountWindowFixture.h"
#include "MailPeerFixture.h"
#include "account/Recovery.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

using WindowTest::click;
using WindowTest::key;

class RecoveryWindow : public WithMailPeer<AccountWindows> {
protected:
  // The window may close while a test waits, so the pointer returned is to be used afterwards only
  // once Form_Recuperar_Conta::exists() has been checked.
  Form_Recuperar_Conta *request(const QString &email) {
    Form_Recuperar_Conta *w = open<Form_Recuperar_Conta>();
    w->Text_Email->setText(email);
    click(w->Botao_Ok);
    return w;
  }
  QString twoLines(const char *first, const char *second) {
    return text("Message", first) + "\r\n" + text("Message", second);
  }
  // The mail did not go out: the one "Information" that says so, and the window
  // stays, ready for another OK.
  void expectNotSent(Form_Recuperar_Conta *w) {
    // Fatal, because messages[0] is read next; likewise the window has to exist before w is used
    // below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "Information");
    EXPECT_EQ(messages[0].text, twoLines("Error_Send_Mail1", "Error_Send_Mail2"));
    ASSERT_TRUE(Form_Recuperar_Conta::exists());
    EXPECT_TRUE(w->Botao_Ok->isEnabled());
    EXPECT_TRUE(w->ProgressBar1->isHidden());
  }
  // A mail server that never confirms the message, named by the settings;
  // tick() runs about every 50 ms, also while the mail goes out.
  struct StallingMailServer {
    // Declare it after the variables that tick captures: locals are destroyed in reverse order, so
    // the ticker then stops before they go.
    StallingMailServer(RecoveryWindow &test, const std::function<void()> &tick)
        : server(mailAccount, mailPassword, "dot") {
      // EXPECT and not ASSERT, as gtest's fatal assertions return from the function and cannot be
      // used in a constructor.
      EXPECT_TRUE(server.running());
      EXPECT_TRUE(Net::setExtraTrustedCertificate(server.certificate()));
      // The port has to be in the settings before the mail is sent, so tests create this object
      // before they call request().
      test.setSetting("Mail", "Port", QString::number(server.port()));
      ticker.setInterval(50);
      QObject::connect(&ticker, &QTimer::timeout, tick);
      ticker.start();
    }
    SmtpPeer server;
    QTimer ticker;
  };
};

TEST_F(RecoveryWindow, TheMailGoesOutOneSecondAfterTheAnswer) {
  Form_Recuperar_Conta *w = request("ana@example.org");
  EXPECT_EQ(peer->lastPath(), "/lumavox/recuperarsenha.asp?email=ana%40example.org");
  // Waiting: the timer runs, OK is disabled, the progress is on show.
  EXPECT_TRUE(w->Timer1->Enabled());
  EXPECT_FALSE(w->Botao_Ok->isEnabled());
  EXPECT_TRUE(w->ProgressBar1->isVisible());
  EXPECT_TRUE(messages.empty());

  ASSERT_TRUE(waitUntil([] { return !Form_Recuperar_Conta::exists(); }));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Information");
  EXPECT_EQ(messages[0].text, twoLines("Info_Request_Success1", "Info_Request_Success2"));
  // The waiting pointer has to be gone by the time the message is up.
  EXPECT_FALSE(messages[0].busyPointer);

  const auto mail = smtp->nextMail();
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->authUser, mailAccount);
  EXPECT_EQ(mail->mailFrom, mailAccount);
  EXPECT_EQ(mail->recipients, QStringList{"ana@example.org"});
  EXPECT_TRUE(mail->data.contains("\r\nFrom: Corvidane <mailer@example.org>\r\n"));
  EXPECT_TRUE(mail->data.contains("\r\nTo: \"ana@example.org\" <ana@example.org>\r\n"));
  EXPECT_EQ(mail->header("Subject"), text("Recover_Account", "Label_Subject"));
  // With one kind of line end the body splits into five entries; the empty one in the expected
  // list is the blank line before the closing words.
  const QStringList lines = QString(mail->body).replace("\r\n", "\n").split('\n');
  const QStringList expected = {
      text("Recover_Account", "Info_Send_Access_Data"),
      text("Recover_Account", "Info_Send_Access_User") + " Ana",
      text("Recover_Account", "Info_Send_Access_Password") + " segredo1", "",
      text("Recover_Account", "Info_Send_Yours_Sincerely") + " Barvel (Evaldo Qurinhe)."};
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(smtp->nextMail(1500)); // one mail only
}

TEST_F(RecoveryWindow, AWrongMailPasswordIsAnInformationAndTheWindowStays) {
  // Set before the window opens and asks, so the service still answers with the record and the
  // failure comes from the mail server.
  setSetting("Mail", "Password", "errada");
  Form_Recuperar_Conta *w = request("ana@example.org");
  ASSERT_TRUE(waitUntil([this] { return !messages.empty(); }));
  expectNotSent(w);
  EXPECT_FALSE(smtp->nextMail(500));
}

TEST_F(RecoveryWindow, NoMailSetUpAsksTheServiceNothing) {
  for (const char *key : {"Server", "Account"}) {
    SCOPED_TRACE(key);
    // Each round blanks one setting and puts it back at the end, so the second round tests Account
    // alone, with Server in place.
    const QString kept = setting("Mail", key);
    setSetting("Mail", key, "");
    request("ana@example.org");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "Information");
    EXPECT_EQ(messages[0].text, text("Recover_Account", "Error_Mail_Not_Set_Up"));
    EXPECT_EQ(peer->requestCount(), 0);
    Form_Recuperar_Conta::instance()->Unload();
    WindowTest::settle();
    setSetting("Mail", key, kept);
    messages.clear();
  }
  // Without this, a text missing from the language data could let the comparison above pass with
  // two empty strings.
  EXPECT_NE(text("Recover_Account", "Error_Mail_Not_Set_Up"), "");
}

TEST_F(RecoveryWindow, AddressesRefusedOrUnknownShowTheStrip) {
  struct Case {
    const char *email;
    const char *message;
    int requests;
  };
  // The malformed address is stopped in the window, so no request is made; the unknown one is
  // refused by the service itself, which takes one.
  for (const Case &c : std::vector<Case>{{" ana@example.org", "Error_Email_Invalid", 0},
                                         {"ninguem@example.org", "Error_Email_No_Exist", 1}}) {
    SCOPED_TRACE(c.email);
    peer->reset();
    Form_Recuperar_Conta *w = request(c.email);
    EXPECT_TRUE(w->Erro.shown());
    EXPECT_EQ(w->Erro.Label_Erro->Caption(), text("Message", c.message));
    EXPECT_EQ(w->Text_Email->Text(), "");
    EXPECT_EQ(peer->requestCount(), c.requests);
    EXPECT_TRUE(w->Botao_Ok->isEnabled());
    EXPECT_TRUE(w->ProgressBar1->isHidden());
    EXPECT_FALSE(w->Timer1->Enabled());
  }
  EXPECT_TRUE(messages.empty());
  // An empty field does nothing; Enter in the field asks as OK does.
  Form_Recuperar_Conta *w = request("");
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  // The 1 is left over from the last row of the table, as the peer is not reset after it: the
  // empty field added nothing. Enter below makes it 2.
  EXPECT_EQ(peer->requestCount(), 1);
  w->Text_Email->setText("ninguem@example.org");
  key(w->Text_Email->editor(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(peer->requestCount(), 2);
}

TEST_F(RecoveryWindow, AnswersThatAreNoRecordSendNoMail) {
  // A document without the record is a failure of the request: the error message
  // with its number and description.
  const QString noRecord =
      text("Message", "Error_Execution") + "\r\n" + text("Message", "Label_Error") + " 91\r\n" +
      text("Message", "Label_Description") + ' ' + Account::Recovery::noRecordDescription();
  struct Case {
    const char *name;
    int status;
    QString body;
    QString error; // the "Error" message shown, if any
  };
  // An empty error means that the window stays silent. The null body in notUtf8 is a marker that
  // sends the loop to overrideBytes, since isNull() is false for a body that is merely "".
  const std::vector<Case> cases = {
      {"false", 200, "false", text("Message", "Error_DB_Server_Not_Found")},
      {"notXml", 200, "Ana segredo1", {}},
      {"noDados", 200, "<conta><utilizador>Ana</utilizador><senha>s</senha></conta>", noRecord},
      {"noUtilizador", 200, "<dados><senha>segredo1</senha></dados>", noRecord},
      {"noSenha", 200, "<dados><utilizador>Ana</utilizador></dados>", noRecord},
      {"httpError", 200, "HTTP Error 500", {}},
      {"notUtf8", 200, QString(), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // The byte E9 followed by a plain letter is not valid UTF-8. The literal is split after \xE9
    // because the d that follows is a hex digit and would be taken into the escape.
    if (c.body.isNull()) {
      // The password of the record in Latin-1 inside a UTF-8 answer.
      peer->overrideBytes("/lumavox/recuperarsenha.asp",
                          "<dados><utilizador>Ana</utilizador><senha>segr\xE9"
                          "do1</senha></dados>",
                          "text/xml; charset=utf-8");
    } else {
      peer->override("/lumavox/recuperarsenha.asp", c.status, c.body, 0, "text/xml");
    }
    Form_Recuperar_Conta *w = request("ana@example.org");
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_TRUE(w->Botao_Ok->isEnabled());
    EXPECT_TRUE(w->ProgressBar1->isHidden());
    EXPECT_FALSE(w->Erro.shown());
    ASSERT_EQ(messages.size(), c.error.isEmpty() ? 0u : 1u);
    if (!c.error.isEmpty()) {
      EXPECT_EQ(messages[0].kind, "Error");
      EXPECT_EQ(messages[0].text, c.error);
      EXPECT_FALSE(messages[0].busyPointer);
    }
  }
  // One wait after the loop covers all the cases, as a mail from any of them would be queued here.
  EXPECT_FALSE(smtp->nextMail(1500));
}

TEST_F(RecoveryWindow, EscDuringTheWaitSendsNothing) {
  Form_Recuperar_Conta *w = request("ana@example.org");
  ASSERT_TRUE(w->Timer1->Enabled());
  key(w->Text_Email->editor(), Qt::Key_Escape);
  WindowTest::settle();
  EXPECT_FALSE(Form_Recuperar_Conta::exists());
  // Waits longer than the one second after which the mail would have gone out.
  EXPECT_FALSE(smtp->nextMail(2000));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RecoveryWindow, WhileTheMailGoesOutTheWindowRepaintsAndTakesEvents) {
  setTimeout(2);
  // Null until request() returns, and the ticker already runs by then, so the callback has to test
  // it first.
  Form_Recuperar_Conta *w = nullptr;
  // Sending: the progress at 60 and no message yet.
  const auto sending = [&] {
    return w != nullptr && Form_Recuperar_Conta::exists() && w->ProgressBar1->Value() == 60 &&
           messages.empty();
  };
  int ticks = 0;
  StallingMailServer stalling(*this, [&] {
    if (sending()) {
      ++ticks;
      // Asks for a repaint, which can be painted during the send only if events are being handled;
      // PaintsWhile counts those.
      w->update();
      // Called directly, so that the handler itself has to refuse and not just a disabled button.
      // The request count of 1 below shows that it did.
      w->Botao_Ok_Click(); // asks nothing while the mail goes out
    }
  });
  w = request("ana@example.org");
  ASSERT_TRUE(w->Timer1->Enabled());
  WindowTest::PaintsWhile paints(w, sending);
  QElapsedTimer clock;
  clock.start();
  // The limit is far above the expected time, so a slow send is reported by the check on the clock
  // and not by this wait.
  ASSERT_TRUE(waitUntil([this] { return !messages.empty(); }, 60000));
  // The one-second wait, the two-second time-out, and a wide margin.
  EXPECT_LT(clock.elapsed(), 15000);
  // Two seconds of sending at one tick per 50 ms would give about 40, so 5 leaves room for a busy
  // machine and still fails if the send blocks the event loop.
  EXPECT_GE(ticks, 5);
  EXPECT_GE(paints.count, 1);
  EXPECT_EQ(peer->requestCount(), 1);
  expectNotSent(w);
}

TEST_F(RecoveryWindow, EscWhileTheMailGoesOutClosesTheWindow) {
  // A minute, so that a window gone within ten seconds cannot be put down to the time-out.
  setTimeout(60);
  Form_Recuperar_Conta *w = nullptr;
  QElapsedTimer sinceEsc;
  bool hiddenAtOnce = false;
  StallingMailServer stalling(*this, [&] {
    // The timer is invalid until its first start(), so Esc is sent once, on the first tick that
    // finds the progress at 60.
    if (w != nullptr && !sinceEsc.isValid() && Form_Recuperar_Conta::exists() &&
        w->ProgressBar1->Value() == 60) {
      sinceEsc.start();
      key(w->Text_Email->editor(), Qt::Key_Escape);
      // Read straight after the key: the window has to hide at once, even though the object may go
      // later, which is what the wait below is for.
      hiddenAtOnce = w->isHidden();
    }
  });
  w = request("ana@example.org");
  ASSERT_TRUE(waitUntil([] { return !Form_Recuperar_Conta::exists(); }, 30000));
  // Shows that Esc was really pressed during the send; elapsed() means nothing on a timer that was
  // never started.
  ASSERT_TRUE(sinceEsc.isValid());
  EXPECT_TRUE(hiddenAtOnce);
  // The send is abandoned: far sooner than the minute of the time-out.
  EXPECT_LT(sinceEsc.elapsed(), 10000);
  EXPECT_TRUE(messages.empty());
}

// Standard error goes to a file while the object lives.
class CapturedStandardError {
public:
  CapturedStandardError() {
    file_.open();
    // Flushed before the switch, so that output already buffered goes to the old target and not
    // into the file. Replacing the descriptor itself also catches output that does not pass
    // through C++ streams.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(file_.handle(), STDERR_FILENO);
  }
  ~CapturedStandardError() { restore(); }
  QByteArray text() {
    // Restoring first flushes what is still buffered into the file, so the read below gets all of
    // it. Capturing ends here: later output goes to the real standard error.
    restore();
    QFile f(file_.fileName());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

private:
  void restore() {
    // The -1 set below makes a second call do nothing, so the destructor may follow text().
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
  }
  QTemporaryFile file_;
  int saved_ = -1;
};

TEST_F(RecoveryWindow, AfterTheFlowsNoPasswordIsInTheSettingsAMessageOrStandardError) {
  CapturedStandardError captured;
  // Makes the log-in write to the settings, so that there is something for a password to leak
  // into.
  setSetting("Login", "Remember", "True");
  // Log-in, a refused one and an accepted one.
  Form_Login *login = open<Form_Login>();
  login->Text_Utilizador->setText("Ana");
  login->Text_Senha->setText("senha-errada");
  click(login->Botao_Ok);
  login->Text_Utilizador->setText("Ana");
  login->Text_Senha->setText("segredo1");
  click(login->Botao_Ok);
  WindowTest::settle();
  // The profile window opened next needs a session, so the second log-in must have worked.
  ASSERT_TRUE(Module_Geral::Sessao_Iniciada);
  // A password change, then a refused one.
  Form_Perfil *perfil = open<Form_Perfil>();
  perfil->selectTab(false);
  perfil->Text_Senha_Actual->setText("segredo1");
  perfil->Text_Nova_Senha->setText("Nova-Senha-9");
  perfil->Text_Confirmar->setText("Nova-Senha-9");
  click(perfil->Botao_Actualizar);
  // The password was changed just above, so the old one is now wrong and this second change is
  // refused.
  perfil->Text_Senha_Actual->setText("segredo1");
  click(perfil->Botao_Actualizar);
  // A new account.
  Form_Criar *criar = open<Form_Criar>();
  criar->Text_Utilizador->setText("Nova");
  criar->Text_Email->setText("nova@example.org");
  criar->Text_Senha->setText("Crie-123");
  criar->Text_Confirmar->setText("Crie-123");
  click(criar->Botao_Ok);
  // The recovery mail, once refused by the mail server, then sent.
  setSetting("Mail", "Password", "correio-errado");
  request("ana@example.org");
  ASSERT_TRUE(waitUntil(
      [this] { return messages.back().text.contains(text("Message", "Error_Send_Mail1")); }));
  // The window stays after a failed send; it is unloaded so that the next request starts afresh.
  Form_Recuperar_Conta::instance()->Unload();
  WindowTest::settle();
  setSetting("Mail", "Password", mailPassword);
  request("ana@example.org");
  ASSERT_TRUE(waitUntil([] { return !Form_Recuperar_Conta::exists(); }));
  ASSERT_TRUE(smtp->nextMail());
  Form_Perfil::endSession();
  WindowTest::settle();

  const QByteArray errors = captured.text();
  const QByteArray settings = folder.read("Options/Properties.ini");
  // The user name was saved, so the settings file was really written and finding no password in it
  // means something.
  EXPECT_EQ(setting("Login", "User"), "Ana");
  // The wrong mail password can be looked for in the settings too, as the right one has replaced
  // it there.
  for (const QString &password :
       {QString("senha-errada"), QString("segredo1"), QString("Nova-Senha-9"), QString("Crie-123"),
        QString("correio-errado")}) {
    SCOPED_TRACE(password.toStdString());
    EXPECT_FALSE(settings.contains(password.toUtf8()));
    EXPECT_FALSE(errors.contains(password.toUtf8()));
    for (const Message &m : messages) {
      EXPECT_FALSE(m.text.contains(password));
    }
  }
  // The real mail password was put into the settings above, so it is looked for in standard error
  // and the messages alone.
  EXPECT_FALSE(errors.contains(mailPassword.toUtf8()));
  for (const Message &m : messages) {
    EXPECT_FALSE(m.text.contains(mailPassword));
  }
}

} // namespace
