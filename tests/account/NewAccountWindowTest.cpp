/*
 * Drives the Form_Criar window from typed text to the account stored at the fixture's `peer`. A
 * test opens the window, sets its four boxes and clicks Ok; local checks come first, and what
 * passes them becomes a request to criar.asp whose status and body decide what the window does
 * next. Results are read from three places: the window's own boxes and error band, the `messages`
 * list of boxes shown, and the peer's request count and state. Refusals of the input appear in the
 * band, while success and a failed connection appear as message boxes.
 */
#include "AccountWindowFixture.h"

#include <QJsonObject>

namespace {

using WindowTest::click;
using WindowTest::key;

class NewAccountWindow : public AccountWindows {
protected:
  // The name used by the callers, "Nova", is already in proper case, so comparing the boxes later
  // does not depend on whether the re-casing ran.
  Form_Criar *fill(const QString &user, const QString &email, const QString &password,
                   const QString &confirmation) {
    Form_Criar *w = open<Form_Criar>();
    w->Text_Utilizador->setText(user);
    w->Text_Email->setText(email);
    w->Text_Senha->setText(password);
    w->Text_Confirmar->setText(confirmation);
    return w;
  }
  // The order is name, email, password, confirmation; callers compare it by position.
  QStringList fields(Form_Criar *w) {
    return {w->Text_Utilizador->Text(), w->Text_Email->Text(), w->Text_Senha->Text(),
            w->Text_Confirmar->Text()};
  }
};

TEST_F(NewAccountWindow, OkFollowsTheFourBoxesAndTheNameTakesProperCase) {
  Form_Criar *w = open<Form_Criar>();
  EXPECT_FALSE(w->Botao_Ok->isEnabled());
  EXPECT_EQ(w->Text_Senha->PasswordChar(), "*");
  // The name must hold the focus before the text is set: the re-casing happens when the focus
  // moves on to the email box. It capitalises "da" as well and lowers the rest of "SILVA".
  w->Text_Utilizador->SetFocus();
  w->Text_Utilizador->setText(QString::fromUtf8("joão da SILVA"));
  w->Text_Email->SetFocus();
  EXPECT_EQ(w->Text_Utilizador->Text(), QString::fromUtf8("João Da Silva"));
  w->Text_Email->setText(" ");
  w->Text_Senha->setText(" ");
  // Three boxes are filled at this point, the confirmation is still empty.
  EXPECT_FALSE(w->Label_Ok->isEnabled());
  w->Text_Confirmar->setText(" "); // blanks fill
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  EXPECT_TRUE(w->Label_Ok->isEnabled());
  w->Text_Email->setText("");
  EXPECT_FALSE(w->Botao_Ok->isEnabled());

  // One value drives the mask of both password boxes; clicking the picture flips it, and an empty
  // PasswordChar means plain text.
  click(w->Pic_Visualizar);
  EXPECT_EQ(w->Check_Visualizar->Value(), 1);
  EXPECT_TRUE(shows(w->Pic_Visualizar->Picture(), "Check_Over"));
  EXPECT_EQ(w->Text_Senha->PasswordChar(), "");
  EXPECT_EQ(w->Text_Confirmar->PasswordChar(), "");
  click(w->Pic_Visualizar);
  EXPECT_TRUE(shows(w->Pic_Visualizar->Picture(), "Check_Normal"));
  EXPECT_EQ(w->Text_Confirmar->PasswordChar(), "*");
}

TEST_F(NewAccountWindow, ChecksInTheirOrderBeforeAnyRequest) {
  struct Case {
    const char *name;
    QString email, password, confirmation;
    const char *message;
    bool passwordsEmptied;
  };
  // Rows break more than one rule where that shows the order. "nova@example" comes with a
  // three-character password, yet the email is what gets reported. 123456 against 12345 differs
  // too, but length wins over mismatch. abcdef against ABCDEF is long enough, so it reaches the
  // comparison, which minds case.
  const std::vector<Case> cases = {
      {"emailFirst", "nova@example", "123", "123", "Error_Email_Invalid", false},
      {"fiveAgreeing", "nova@example.org", "12345", "12345", "Error_Password_Characters", true},
      {"shortConfirmation", "nova@example.org", "123456", "12345", "Error_Password_Characters",
       true},
      {"otherCase", "nova@example.org", "abcdef", "ABCDEF", "Error_Confirm_Password", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Form_Criar *w = fill("Nova", c.email, c.password, c.confirmation);
    click(w->Botao_Ok);
    EXPECT_TRUE(w->Erro.shown());
    EXPECT_EQ(w->Erro.Label_Erro->Caption(), text("Message", c.message));
    EXPECT_EQ(w->Text_Senha->Text().isEmpty(), c.passwordsEmptied);
    EXPECT_EQ(w->Text_Confirmar->Text().isEmpty(), c.passwordsEmptied);
    EXPECT_EQ(w->Text_Email->Text(), c.email);
    // Unloaded and settled between rows, so that one row's band and emptied boxes are not carried
    // into the next.
    w->Unload();
    WindowTest::settle();
  }
  EXPECT_EQ(peer->requestCount(), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(NewAccountWindow, AnswerTable) {
  struct Case {
    const char *name;
    int status;
    QString body;
  };
  // Answers that change nothing: the window stays with its fields, the band hidden.
  const std::vector<Case> nothing = {{"leadingBlank", 200, " sucesso"},
                                     {"capital", 200, "Sucesso"},
                                     {"false", 200, "false"},
                                     {"sucessoWith500", 500, "sucesso"},
                                     {"httpError", 200, "HTTP Error 500"}};
  // One window serves all these rows, because a row that changed a box would break the comparison
  // that follows.
  Form_Criar *w = fill("Nova", "nova@example.org", "123456", "123456");
  w->Erro.show(); // a band left from an earlier attempt is hidden by the next
  for (const Case &c : nothing) {
    SCOPED_TRACE(c.name);
    peer->override("/lumavox/criar.asp", c.status, c.body);
    click(w->Botao_Ok);
    WindowTest::settle();
    // An ASSERT, since `w` is used right after and must still be a live window.
    ASSERT_TRUE(Form_Criar::exists());
    EXPECT_FALSE(w->Erro.shown());
    EXPECT_EQ(fields(w), QStringList({"Nova", "nova@example.org", "123456", "123456"}));
  }
  EXPECT_TRUE(messages.empty());

  peer->override("/lumavox/criar.asp", 200, "Existe");
  click(w->Botao_Ok);
  // Read straight after the click with no settling: the answer has been handled by the time the
  // click returns.
  EXPECT_EQ(fields(w), QStringList({"", "", "", ""}));
  EXPECT_FALSE(w->Botao_Ok->isEnabled());
  EXPECT_TRUE(w->Erro.shown());
  EXPECT_EQ(w->Erro.Label_Erro->Caption(), text("Message", "Error_User_Already_Exists"));
  EXPECT_TRUE(w->Text_Utilizador->editor()->hasFocus());

  peer->reset();
  // The password holds "&", "=" and a blank. Put unescaped into a query its value would end at
  // "p", so finding it whole at the peer proves the escaping.
  w = fill("Nova", "nova@example.org", "p&ss=w rd", "p&ss=w rd");
  click(w->Botao_Ok);
  WindowTest::settle();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Information");
  EXPECT_EQ(messages[0].text, text("Message", "Info_Create_Account_Success"));
  EXPECT_FALSE(Form_Criar::exists());
  EXPECT_EQ(peer->state()["accounts"]["Nova"]["senha"].toString(), "p&ss=w rd");
  // Creating an account does not log the user in.
  EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
}

TEST_F(NewAccountWindow, AnUnreachableServiceKeepsTheFields) {
  unreachable();
  Form_Criar *w = fill("Nova", "nova@example.org", "123456", "123456");
  click(w->Botao_Ok);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  // Both texts share a single box, joined by a line break.
  EXPECT_EQ(messages[0].text,
            text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet"));
  EXPECT_EQ(fields(w), QStringList({"Nova", "nova@example.org", "123456", "123456"}));
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  // Return on the focused Cancel button closes the window as well, even after a failed attempt.
  w->Botao_Cancelar->setFocus();
  key(w->Botao_Cancelar, Qt::Key_Return);
  WindowTest::settle();
  EXPECT_FALSE(Form_Criar::exists());
}

} // namespace
