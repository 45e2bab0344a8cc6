/*
 * Drives the support window with simulated clicks, keys and text changes, then checks both what
 * the window shows and what reached the peer. The tests go from the subject list and the condition
 * for sending to a refused address, a successful post in two languages and answers that do not
 * count as success. Each test opens the window itself and fills its fields; the peer's request
 * count and stored messages tell whether a click led to a post.
 */
#include "AccountWindowFixture.h"

#include <QJsonArray>

namespace {

using WindowTest::click;
using WindowTest::hover;
using WindowTest::key;

class SupportWindow : public AccountWindows {
protected:
  // Chooses subject row r from the drop-down.
  static void choose(Form_Reportar_Erro *w, int r) {
    // The arrow toggles the list, so this helper needs a closed list: on an open one the click
    // would close it and the next check would fail.
    click(w->Seta_Assunto);
    EXPECT_TRUE(w->Lista_Assunto->isVisible());
    click(w->Label_Assunto(r));
    EXPECT_TRUE(w->Lista_Assunto->isHidden());
  }
};

TEST_F(SupportWindow, SubjectRowsHighlightAndChoose) {
  Form_Reportar_Erro *w = open<Form_Reportar_Erro>();
  ASSERT_EQ(w->Label_Assunto.Count(), 4);
  for (int r = 0; r < 4; ++r) {
    // Rows are 16 apart from the top, so row 3 lies at 48. At the start only row 0 is highlighted.
    EXPECT_EQ(w->Label_Assunto(r)->y(), 16 * r);
    EXPECT_EQ(w->Label_Assunto(r)->x(), 8);
    EXPECT_EQ(!w->Shape_Sombra(r)->isHidden(), r == 0);
  }
  EXPECT_TRUE(w->Lista_Assunto->isHidden());
  click(w->Seta_Assunto);
  hover(w->Label_Assunto(2));
  EXPECT_EQ(w->Assunto_Realcado, 2);
  EXPECT_TRUE(w->Shape_Sombra(0)->isHidden());
  EXPECT_TRUE(w->Shape_Sombra(2)->isVisible());
  click(w->Seta_Assunto); // closes; the highlight stays
  EXPECT_TRUE(w->Lista_Assunto->isHidden());
  EXPECT_EQ(w->Assunto_Realcado, 2);
  choose(w, 3);
  EXPECT_EQ(w->Text_Assunto->Text(), text("Support", "Label_Other"));
  EXPECT_TRUE(w->Text_Assunto->Locked());
}

TEST_F(SupportWindow, SendIsEnabledWhenEveryFieldHoldsMoreThanBlanks) {
  Form_Reportar_Erro *w = open<Form_Reportar_Erro>();
  w->Text_Email->setText("ana@example.org");
  choose(w, 0);
  w->Text_Mensagem->setText("   ");
  EXPECT_FALSE(w->Botao_Ok->isEnabled());
  // Line breaks count as content although spaces do not, so two empty lines are enough to enable
  // the button.
  w->Text_Mensagem->setText("\r\n\r\n");
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  EXPECT_TRUE(w->Label_Ok->isEnabled());
  w->Text_Email->setText("  ");
  EXPECT_FALSE(w->Botao_Ok->isEnabled());

  // A refused address: the band, the focus, nothing sent; the next Send hides it.
  w->Text_Email->setText("ana@@example.org");
  // The button is enabled despite the two @ signs, because enabling looks only for blanks; the
  // form of the address is checked on the click.
  click(w->Botao_Ok);
  EXPECT_TRUE(w->Erro.shown());
  EXPECT_EQ(w->Erro.Label_Erro->Caption(), text("Support", "Label_Error"));
  EXPECT_EQ(peer->requestCount(), 0);
  w->Text_Email->setText("ana@example.org");
  EXPECT_TRUE(w->Erro.shown());
  click(w->Botao_Ok);
  EXPECT_FALSE(w->Erro.shown());
  EXPECT_EQ(peer->requestCount(), 1);
}

TEST_F(SupportWindow, TheMessageArrivesUnchangedWithTheSubjectOfTheLanguage) {
  // Holds characters with a special meaning in URL-encoded data, so wrong escaping on the way
  // would show in the comparison below.
  const QString message = "100% sure & more = less\r\nline two";
  for (const char *language : {"English", "Português"}) {
    SCOPED_TRACE(language);
    // Removes the post of the previous language, so that exactly one is expected in each pass.
    peer->reset(true);
    setLanguage(QString::fromUtf8(language));
    Form_Reportar_Erro *w = open<Form_Reportar_Erro>();
    w->Text_Email->setText("ana@example.org");
    choose(w, 1);
    w->Text_Mensagem->setText(message);
    click(w->Label_Ok);
    const QJsonArray support = peer->state()["support"].toArray();
    ASSERT_EQ(support.size(), 1);
    EXPECT_EQ(support[0]["Email"].toString(), "ana@example.org");
    EXPECT_EQ(support[0]["Assunto"].toString(), "Lumavox - " + text("Support", "Label_Suggestion"));
    EXPECT_EQ(support[0]["Mensagem"].toString(), message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "Information");
    EXPECT_EQ(messages[0].text, text("Message", "Info_Posted"));
    EXPECT_FALSE(messages[0].busyPointer);
    // The window stays, empty, ready for another message.
    ASSERT_TRUE(Form_Reportar_Erro::exists());
    EXPECT_EQ(w->Text_Email->Text() + w->Text_Assunto->Text() + w->Text_Mensagem->Text(), "");
    EXPECT_FALSE(w->Botao_Ok->isEnabled());
    EXPECT_TRUE(w->Contorno_Ok->isHidden());
    EXPECT_TRUE(w->Text_Email->editor()->hasFocus());
    // The window is closed before the language changes, so the next pass opens a new one.
    w->Unload();
    WindowTest::settle();
    messages.clear();
  }
  // Rules out that the subjects matched above only because the text was empty on both sides.
  EXPECT_NE(text("Support", "Label_Suggestion"), "");
}

TEST_F(SupportWindow, RefusalsKeepTheFieldsSilently) {
  Form_Reportar_Erro *w = open<Form_Reportar_Erro>();
  w->Text_Email->setText("ana@example.org");
  choose(w, 2);
  w->Text_Mensagem->setText("Olá");
  // Status 200 with another body is refused, and so is the lower-case word with status 500:
  // neither the status nor the word is enough alone.
  for (const auto &[status, body] : std::vector<std::pair<int, QString>>{
           {200, "false"}, {200, "Sucesso"}, {500, "sucesso"}, {200, "HTTP Error 404"}}) {
    SCOPED_TRACE(body.toStdString());
    peer->override("/suporte/enviarmensagem.asp", status, body);
    click(w->Botao_Ok);
    EXPECT_EQ(w->Text_Mensagem->Text(), QString::fromUtf8("Olá"));
    EXPECT_TRUE(w->Botao_Ok->isEnabled());
  }
  EXPECT_TRUE(messages.empty());
  key(w->Text_Mensagem->editor(), Qt::Key_Escape);
  WindowTest::settle();
  EXPECT_FALSE(Form_Reportar_Erro::exists());
}

} // namespace
