/*
 * Drives the log-in window as a user would, by clicks and keys, and checks what it leaves behind.
 * An accepted log-in fills a hidden Form_Perfil that serves as the session's store, calls the main
 * window through its hooks, replays the pending action and closes the window. The hooks set by
 * recordMainWindow write to the shared list calls, so that the order of these steps can be
 * compared. The remaining tests cover refused, ignored and missing answers, a loader that fails,
 * the keys and the end of the session.
 */
#include "AccountWindowFixture.h"
#include "platform/net/NetError.h"

#include <QStringList>

namespace {

using WindowTest::click;
using WindowTest::key;

class LoginWindow : public AccountWindows {
protected:
  // Hooks that record what the log-in asks of the main window.
  void recordMainWindow(const QString &pending = {}) {
    // To be called before the log-in, since SetUp leaves the hooks empty.
    MainWindowHooks::Hooks h;
    h.showLoggedInCaptions = [this](const QString &logOff, const QString &myAccount) {
      calls << "captions " + logOff + " / " + myAccount;
    };
    h.adjustActionBar = [this] { calls << "adjust"; };
    const QStringList loaders = {"Carregar_Minha_Musica", "Carregar_Meus_Amigos",
                                 "Carregar_Minhas_Mensagens", "Carregar_Meus_Contactos",
                                 "Carregar_Meus_eventos"};
    for (const QString &name : loaders) {
      h.userListLoaders << [this, name] {
        // The name is read from the profile window at the moment of the call, which proves that
        // the window was filled before the loaders ran. The entry is written before the throw, so
        // a failing loader still appears in the list.
        calls << name + " " + Form_Perfil::instance()->Label_Utilizador->Caption();
        if (name == failingLoader) {
          throw Net::NetError(Net::CannotConnect, "no route");
        }
      };
    }
    h.pendingAction = [pending] { return pending; };
    h.actionBarClick = [this](int i) { calls << QString("action %1").arg(i); };
    h.onlineTabClick = [this](int i) {
      // The state of the window is noted while the click is being handled; looking after the
      // log-in would be too late, as the window is gone by then.
      calls << QString("tab %1 hidden=%2").arg(i).arg(Form_Login::instance()->isHidden());
    };
    MainWindowHooks::set(h);
  }

  // Returns the window for the cases where the log-in leaves it open. After an accepted log-in
  // settle() has already let it be destroyed, so the result must not be used then.
  Form_Login *logIn(const QString &user, const QString &password) {
    Form_Login *w = open<Form_Login>();
    w->Text_Utilizador->setText(user);
    w->Text_Senha->setText(password);
    click(w->Botao_Ok);
    WindowTest::settle();
    return w;
  }

  QStringList calls;
  QString failingLoader;
};

TEST_F(LoginWindow, OpensWithTheRememberedNameOnlyWhenExactlyTrue) {
  struct Case {
    const char *remember;
    bool ticked;
    QString user;
  };
  for (const Case &c :
       std::vector<Case>{{"True", true, "Ana"}, {"true", false, ""}, {"", false, ""}}) {
    SCOPED_TRACE(c.remember);
    setSetting("Login", "Remember", c.remember);
    setSetting("Login", "User", "Ana");
    // The settings are read when the window is created, so they are written before instance() and
    // the window is unloaded at the end of each round.
    Form_Login *w = Form_Login::instance();
    EXPECT_EQ(w->Check_Lembrar->Value() == 1, c.ticked);
    EXPECT_TRUE(shows(w->Pic_Lembrar->Picture(), c.ticked ? "Check_Over" : "Check_Normal"));
    EXPECT_EQ(w->Text_Utilizador->Text(), c.user);
    EXPECT_EQ(w->Text_Senha->Text(), "");
    // A remembered name is not enough: without a password both the button and its label stay
    // disabled.
    EXPECT_FALSE(w->Botao_Ok->isEnabled());
    EXPECT_FALSE(w->Label_Ok->isEnabled());
    w->Unload();
    WindowTest::settle();
  }
}

TEST_F(LoginWindow, AnAcceptedLogInOpensTheSessionAndFinishes) {
  recordMainWindow("friends");
  setSetting("Login", "Remember", "False");
  Form_Login *w = open<Form_Login>();
  w->Text_Utilizador->SetFocus();
  w->Text_Utilizador->setText(QString::fromUtf8("ana"));
  w->Text_Senha->SetFocus(); // the name is put in Proper Case as it loses the focus
  EXPECT_EQ(w->Text_Utilizador->Text(), "Ana");
  w->Text_Senha->setText("segredo1");
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  // The tick is changed through the picture and the log-in started through the label, to show that
  // these parts stand in for the check box and the button.
  click(w->Pic_Lembrar);
  EXPECT_EQ(w->Check_Lembrar->Value(), 1);
  click(w->Label_Ok);
  WindowTest::settle();

  EXPECT_FALSE(Form_Login::exists());
  EXPECT_TRUE(Module_Geral::Sessao_Iniciada);
  EXPECT_TRUE(messages.empty());
  const QString captions =
      "captions " + text("Main", "Button_Log_Off") + " / " + text("Main", "Button_My_Account");
  // The order matters: captions and bar change first, then the five loaders run in sequence, then
  // the pending action is replayed with the log-in window already hidden, and the bar is adjusted
  // once more at the end. The pending value friends becomes tab 12.
  EXPECT_EQ(calls, QStringList({captions, "adjust", "Carregar_Minha_Musica Ana",
                                "Carregar_Meus_Amigos Ana", "Carregar_Minhas_Mensagens Ana",
                                "Carregar_Meus_Contactos Ana", "Carregar_Meus_eventos Ana",
                                "tab 12 hidden=1", "adjust"}));
  ASSERT_TRUE(Form_Perfil::exists());
  Form_Perfil *p = Form_Perfil::instance();
  // The profile window exists without being shown; the rest of the program reads the user's data
  // from it.
  EXPECT_TRUE(p->isHidden());
  EXPECT_EQ(p->Label_Utilizador->Caption(), "Ana");
  EXPECT_EQ(p->Label_Minha_Senha->Caption(), "segredo1");
  EXPECT_EQ(QStringList({p->Text_Nome->Text(), p->Text_Email->Text(), p->Text_Dia->Text(),
                         p->Text_Mes->Text(), p->Text_Ano->Text(), p->Text_Pais->Text(),
                         p->Text_Perfil->Text(), p->Text_Servidor->Text(), p->Text_Usuario->Text(),
                         p->Text_Password->Text()}),
            QStringList({"Ana Sousa", "ana@example.org", "5", "3", "1977", "Portugal", "Publico",
                         "smtp.example.org", "ana", "correio"}));
  EXPECT_TRUE(p->Opcao_Feminino->Value());
  EXPECT_TRUE(shows(p->Image_Foto->Picture(), "Foto_Feminino"));
  EXPECT_EQ(setting("Login", "Remember"), "True");
  EXPECT_EQ(setting("Login", "User"), "Ana");
  // The password is kept in the hidden window for the session but must not reach the settings
  // file, even with Remember ticked.
  EXPECT_FALSE(folder.read("Options/Properties.ini").contains("segredo1"));
}

TEST_F(LoginWindow, GenderOptionAndPhotoFollowTheAnswer) {
  struct Case {
    const char *genero;
    bool male;
    const char *photo;
  };
  // Option and photo follow different rules for an unknown value: X selects the female option,
  // being not M, but shows the male photo, being not F.
  for (const Case &c : std::vector<Case>{{"M", true, "Foto_Masculino"},
                                         {"F", false, "Foto_Feminino"},
                                         {"X", false, "Foto_Masculino"},
                                         {"", false, "Foto_Masculino"}}) {
    SCOPED_TRACE(c.genero);
    peer->override(
        "/lumavox/contas.asp", 200,
        QString("<dados><utilizador>Bruno</utilizador><genero>%1</genero></dados>").arg(c.genero),
        0, "text/xml");
    logIn("Bruno", "segredo2");
    ASSERT_TRUE(Form_Perfil::exists());
    Form_Perfil *p = Form_Perfil::instance();
    EXPECT_EQ(p->Opcao_Masculino->Value(), c.male);
    EXPECT_EQ(p->Opcao_Feminino->Value(), !c.male);
    EXPECT_TRUE(shows(p->Image_Foto->Picture(), c.photo));
    EXPECT_EQ(p->Text_Pais->Text(), ""); // no pais: an empty field
    // Without this the next round would find the profile window of the round before.
    Form_Perfil::endSession();
    WindowTest::settle();
  }
}

TEST_F(LoginWindow, RefusedAnswersOpenNoSession) {
  struct Case {
    const char *name;
    QByteArray body;
  };
  const std::vector<Case> cases = {
      {"false", "false"},
      {"notXml", "Bem-vinda, Ana"},
      {"noUtilizador", "<dados><nome>Ana Sousa</nome></dados>"},
      // A Latin-1 byte in a UTF-8 answer: no well-formed document.
      {"notUtf8", "<dados><utilizador>Ana</utilizador><nome>Ana Sous\xE1</nome></dados>"},
  };
  recordMainWindow("friends");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Raw bytes are given because a QString body could not carry the lone byte E1, which is not
    // valid UTF-8.
    peer->overrideBytes("/lumavox/contas.asp", c.body, "text/xml; charset=utf-8");
    // Starting from true makes the later check meaningful, as SetUp has already set it false.
    Module_Geral::Sessao_Iniciada = true; // a refusal sets it false
    Form_Login *w = logIn("Ana", "segredo1");
    ASSERT_TRUE(Form_Login::exists());
    EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
    EXPECT_FALSE(Form_Perfil::exists());
    EXPECT_TRUE(w->Erro.shown());
    EXPECT_EQ(w->Erro.Label_Erro->Caption(), text("Login", "Label_Error"));
    // A refusal clears both boxes and puts the focus back on the name, ready for another try.
    EXPECT_EQ(w->Text_Utilizador->Text(), "");
    EXPECT_EQ(w->Text_Senha->Text(), "");
    EXPECT_TRUE(w->Text_Utilizador->editor()->hasFocus());
    EXPECT_TRUE(w->isEnabled());
    w->Unload();
    WindowTest::settle();
  }
  // No hook may have run, although a pending action was waiting: it is replayed after an accepted
  // log-in, not after a refusal.
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(messages.empty());
}

// An ignored answer differs from a refusal: no error band, and the password stays in its box. The
// window is not unloaded between the rounds, so the second log-in also shows that it can be used
// again.
TEST_F(LoginWindow, AnswersRefusedByTheCheckChangeNothing) {
  for (const auto &[status, body] : std::vector<std::pair<int, QString>>{
           {200, "HTTP Error 500"}, {500, "<dados><utilizador>Ana</utilizador></dados>"}}) {
    SCOPED_TRACE(body.toStdString());
    peer->override("/lumavox/contas.asp", status, body, 0, "text/xml");
    Form_Login *w = logIn("Ana", "segredo1");
    EXPECT_FALSE(w->Erro.shown());
    EXPECT_EQ(w->Text_Senha->Text(), "segredo1");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->Botao_Ok->isEnabled());
    EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoginWindow, ASilentServiceGivesTheConnectionMessageWithinTheTimeOut) {
  // The server takes the connection and never answers, so the log-in can end only through the
  // time-out.
  SilentServer silent;
  setHost(QStringLiteral("http://127.0.0.1:%1").arg(silent.port()));
  setTimeout(1);
  Form_Login *w = logIn("Ana", "segredo1");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_EQ(messages[0].text,
            text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet"));
  // The waiting pointer has to be taken off before the message appears, not after it is closed.
  EXPECT_FALSE(messages[0].busyPointer);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
}

TEST_F(LoginWindow, AFailingLoaderIsReportedOnceAndTheLogInStillFinishes) {
  recordMainWindow("adicionar_link");
  // The second loader fails, so the later ones are skipped, which the missing
  // Carregar_Minhas_Mensagens entry shows. The failure does not undo the log-in: the pending
  // adicionar_link still arrives as action 5 and the session stays open.
  failingLoader = "Carregar_Meus_Amigos";
  // A different stored name is needed to notice an unwanted write, as the log-in uses Ana.
  setSetting("Login", "User", "Outro");
  logIn("Ana", "segredo1");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet"));
  EXPECT_FALSE(calls.contains("Carregar_Minhas_Mensagens Ana"));
  EXPECT_TRUE(calls.contains("action 5"));
  EXPECT_FALSE(Form_Login::exists());
  EXPECT_TRUE(Module_Geral::Sessao_Iniciada);
  // Unticked: only Remember is written.
  EXPECT_EQ(setting("Login", "Remember"), "False");
  EXPECT_EQ(setting("Login", "User"), "Outro");
}

TEST_F(LoginWindow, KeysAndLinks) {
  Form_Login *w = open<Form_Login>();
  w->Text_Utilizador->setText("Ana");
  key(w->Text_Senha->editor(), Qt::Key_Return, Qt::NoModifier, "\r"); // empty password
  // Enter must respect the same condition as the button: with no password nothing is sent.
  EXPECT_EQ(peer->requestCount(), 0);
  w->Text_Senha->setText("x");
  w->Botao_Ok->setFocus();
  // The arrow keys move the focus between the two buttons, and the outline goes with it, so just
  // one of them is drawn as chosen.
  key(w->Botao_Ok, Qt::Key_Right);
  EXPECT_TRUE(w->Botao_Cancelar->hasFocus());
  EXPECT_TRUE(w->Contorno_Ok->isHidden());
  EXPECT_FALSE(w->Contorno_Cancelar->isHidden());
  key(w->Botao_Cancelar, Qt::Key_Left);
  EXPECT_TRUE(w->Botao_Ok->hasFocus());
  key(w->Text_Utilizador->editor(), Qt::Key_Escape);
  WindowTest::settle();
  EXPECT_FALSE(Form_Login::exists());

  w = open<Form_Login>();
  // Following the link closes the log-in window and opens the one for a new account, so the two
  // are not left open together.
  click(w->Label_Criar_Conta);
  WindowTest::settle();
  EXPECT_FALSE(Form_Login::exists());
  ASSERT_TRUE(Form_Criar::exists());
  EXPECT_TRUE(Form_Criar::instance()->isVisible());

  // Enter in a text box logs in.
  w = open<Form_Login>();
  w->Text_Utilizador->setText("Ana");
  w->Text_Senha->setText("segredo1");
  key(w->Text_Utilizador->editor(), Qt::Key_Return, Qt::NoModifier, "\r");
  WindowTest::settle();
  EXPECT_FALSE(Form_Login::exists());
  EXPECT_TRUE(Module_Geral::Sessao_Iniciada);
}

TEST_F(LoginWindow, LogOffEndsTheSessionStore) {
  logIn("Ana", "segredo1");
  ASSERT_TRUE(Form_Perfil::exists());
  Form_Perfil *p = Form_Perfil::instance();
  // QPointer turns null when its object is destroyed, which tells a hidden window from a deleted
  // one; the plain pointer p must not be used after endSession().
  QPointer<Form_Perfil> alive(p);
  p->Show();
  click(p->Botao_Cancelar); // only hides
  EXPECT_TRUE(Form_Perfil::exists());
  EXPECT_TRUE(p->isHidden());
  // Closing has to hide the window just as its button does, since destroying it would lose the
  // session's data while the user is still logged in.
  p->close(); // from outside, too
  WindowTest::settle();
  EXPECT_TRUE(alive);
  Form_Perfil::endSession();
  WindowTest::settle();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(Form_Perfil::exists());

  logIn("Bruno", "segredo2");
  EXPECT_EQ(Form_Perfil::instance()->Text_Nome->Text(), "Bruno Lima");
  // Ana's record has a server and Bruno's has none, so a value here would be left over from the
  // session before.
  EXPECT_EQ(Form_Perfil::instance()->Text_Servidor->Text(), "");
}

} // namespace
