/*
 * Drives the window that adds a music link against a local service peer and checks what is sent,
 * what the user is told and what stays in the fields. A test opens the single window instance
 * without blocking, fills three text boxes and presses OK or a way out. The request then reaches
 * the peer, whose path, count and state are compared, while message boxes are collected in a list.
 * Closing finishes only after pending events have run, so tests settle before they expect the
 * window object to be gone.
 */
#include "OnlineWindowFixture.h"
#include "core/Form_Skin.h"
#include "online/Form_Adicionar.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

using WindowTest::click;
using WindowTest::key;

// Adds a logged-in user and helpers for the window to the online fixture, which supplies the peer,
// the host setting and the collected messages.
class AddLink : public OnlineWindowTest {
protected:
  void SetUp() override {
    OnlineWindowTest::SetUp();
    // The name comes from a callback set on the class, not on a window, so it has to be in place
    // before a test sends. It turns up as the Adicionado value of the request.
    Form_Adicionar::setLoggedInUser([] { return QStringLiteral("Ana"); });
  }
  void TearDown() override {
    // The callback is static and would outlive the test, so it is emptied before the base fixture
    // is taken down.
    Form_Adicionar::setLoggedInUser({});
    OnlineWindowTest::TearDown();
  }

  // The window as the add-link action opens it, shown without blocking the test.
  Form_Adicionar *open(const QString &date = "05/03/2012") {
    Form_Adicionar *w = Form_Adicionar::instance();
    w->Text_Data->setText(date);
    w->Show();
    // Focus checks need an active window: hasFocus() stays false for a control in an inactive one.
    QApplication::setActiveWindow(w);
    return w;
  }
  static void fill(Form_Adicionar *w, const QString &server, const QString &title,
                   const QString &artist) {
    w->Text_Servidor->setText(server);
    w->Text_Titulo->setText(title);
    w->Text_Artista->setText(artist);
  }
  static bool okEnabled(Form_Adicionar *w) {
    // The button and its caption are separate controls that must agree, so each call also checks
    // that they are enabled or disabled together.
    EXPECT_EQ(w->Botao_Ok->isEnabled(), w->Label_Ok->isEnabled());
    return w->Botao_Ok->isEnabled();
  }
};

TEST_F(AddLink, OkFollowsTheThreeTypedFields) {
  Form_Adicionar *w = open();
  EXPECT_FALSE(okEnabled(w));
  EXPECT_FALSE(w->Text_Data->isEnabled());
  struct Case {
    QString server, title, artist;
    bool ok;
  };
  // OK needs some text in each of the three boxes, and blanks count as text: " " in all of them
  // enables it. The fourth case empties the server after a valid entry, so OK must also go back to
  // disabled.
  const std::vector<Case> cases = {{"http://x/a.mp3", "", "", false},
                                   {"http://x/a.mp3", "Title", "", false},
                                   {"http://x/a.mp3", "Title", "Artist", true},
                                   {"", "Title", "Artist", false},
                                   {" ", " ", " ", true}};
  for (const Case &c : cases) {
    fill(w, c.server, c.title, c.artist);
    EXPECT_EQ(okEnabled(w), c.ok) << c.server.toStdString() << "|" << c.title.toStdString();
  }
  // The date takes no part.
  fill(w, "a", "b", "");
  w->Text_Data->setText("");
  EXPECT_FALSE(okEnabled(w));
  w->Text_Data->setText("x");
  EXPECT_FALSE(okEnabled(w));
}

TEST_F(AddLink, SucessoSendsTheKeysInOrderEmptiesAndStaysOpen) {
  Form_Adicionar *w = open();
  // The values hold characters that would break a query if sent raw. A blank must become %20, the
  // & inside the title %26, and ç its two UTF-8 bytes %C3%A7.
  fill(w, "http://x.org/a b.mp3?q=1&r=2", "Canção & Co", "Zé");
  QString serverAtMessage;
  // The server box is read at the moment the message appears, which is the only way to see the
  // order of message and emptying afterwards.
  onMessage = [&] { serverAtMessage = w->Text_Servidor->Text(); };
  click(w->Botao_Ok);
  EXPECT_EQ(
      peer->lastPath(),
      "/lumavox/adicionarlink.asp?Servidor=http%3A%2F%2Fx.org%2Fa%20b.mp3%3Fq%3D1%26r%3D2"
      "&Titulo=Can%C3%A7%C3%A3o%20%26%20Co&Artista=Z%C3%A9&Adicionado=Ana&Data=05%2F03%2F2012");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Information");
  EXPECT_EQ(messages[0].text, text("Add_Link", "Info_Link_Add_Success") + "\r\n" +
                                  text("Add_Link", "Info_Thank_You"));
  // The message came before the fields were emptied.
  EXPECT_EQ(serverAtMessage, "http://x.org/a b.mp3?q=1&r=2");
  EXPECT_TRUE(Form_Adicionar::exists());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Text_Servidor->Text(), "");
  EXPECT_EQ(w->Text_Titulo->Text(), "");
  EXPECT_EQ(w->Text_Artista->Text(), "");
  // The opener supplies the date and the box is disabled, so emptying it would leave the user
  // unable to type it again for a second link.
  EXPECT_EQ(w->Text_Data->Text(), "05/03/2012");
  EXPECT_FALSE(okEnabled(w));
  EXPECT_TRUE(w->Text_Servidor->editor()->hasFocus());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // The service holds the link as typed.
  const QJsonArray links = peer->state()["links"].toArray();
  const QJsonObject added = links.last().toObject();
  EXPECT_EQ(added["servidor"].toString(), "http://x.org/a b.mp3?q=1&r=2");
  EXPECT_EQ(added["titulo"].toString(), "Canção & Co");
  EXPECT_EQ(added["adicionado"].toString(), "Ana");
}

TEST_F(AddLink, OtherAnswersKeepEverything) {
  struct Case {
    const char *name;
    int status;
    QString body;
    bool unreachable;
  };
  // Success takes both a good status and the word sucesso: the third case sends that word with
  // status 500 and still counts as a failure.
  const std::vector<Case> cases = {{"false", 200, "false", false},
                                   {"otherWord", 200, "erro", false},
                                   {"status500", 500, "sucesso", false},
                                   {"unreachable", 0, {}, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // The host is pointed at the peer again each round, so a round does not depend on what an
    // earlier one did to the connection.
    setHost(peer->host());
    if (c.unreachable) {
      unreachable();
    } else {
      peer->override("/lumavox/adicionarlink.asp", c.status, c.body);
    }
    Form_Adicionar *w = open();
    fill(w, "http://x/a.mp3", "Title", "Artist");
    click(w->Label_Ok);
    EXPECT_EQ(w->Text_Servidor->Text(), "http://x/a.mp3");
    EXPECT_EQ(w->Text_Artista->Text(), "Artist");
    EXPECT_TRUE(okEnabled(w));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Only a failed connection is reported. An answer other than success leaves the fields filled
    // and shows no message.
    if (c.unreachable) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].kind, "Error");
      EXPECT_EQ(messages[0].text,
                text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet"));
    } else {
      EXPECT_TRUE(messages.empty());
    }
    w->Unload();
  }
}

TEST_F(AddLink, MessagesShowTheTextsKeptAtTheLastLanguageLoad) {
  Form_Adicionar *w = open();
  // The file changes after the window has loaded its texts. Written before open(), the new text
  // would be loaded with the rest and the first check would fail.
  Module_INI::Escrever_INI("Add_Link", "Info_Thank_You", "Changed later.",
                           Module_Geral::Ficheiro_Idioma);
  fill(w, "http://x/a.mp3", "Title", "Artist");
  click(w->Botao_Ok);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_FALSE(messages[0].text.contains("Changed later."));
  w->Carregar_Idioma();
  // The first success emptied the fields and so disabled OK; they need filling again before a
  // second press can send.
  fill(w, "http://x/b.mp3", "Title", "Artist");
  click(w->Botao_Ok);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[1].text.endsWith("\r\nChanged later."));
  EXPECT_EQ(w->Label_Titulo->Caption(), text("Add_Link", "Title"));
}

TEST_F(AddLink, EveryWayOutClosesWithoutSending) {
  const std::vector<std::function<void(Form_Adicionar *)>> ways = {
      [](Form_Adicionar *w) { key(w->Text_Titulo->editor(), Qt::Key_Escape); },
      [](Form_Adicionar *w) { click(w->Botao_Fechar); },
      [](Form_Adicionar *w) { click(w->Botao_Cancelar); },
      [](Form_Adicionar *w) { click(w->Label_Cancelar); },
  };
  for (const auto &way : ways) {
    Form_Adicionar *w = open();
    // With all fields filled OK is enabled, so the zero requests counted at the end come from the
    // way out and not from missing input.
    fill(w, "http://x/a.mp3", "Title", "Artist");
    way(w);
    WindowTest::settle();
    EXPECT_FALSE(Form_Adicionar::exists());
  }
  EXPECT_EQ(peer->requestCount(), 0);
}

TEST_F(AddLink, WhileTheRequestWaitsASecondOkSendsNothingAndClosingEndsQuietly) {
  peer->delay("/lumavox/adicionarlink.asp", 1);
  Form_Adicionar *w = open();
  QPointer<Form_Adicionar> window(w);
  fill(w, "http://x/a.mp3", "Title", "Artist");
  // Both timers are set before the click because that click does not return until the wait is
  // over; they fire from the event loop running inside it. The answer must therefore still be
  // pending at 400 ms.
  QTimer::singleShot(200, w, [w] {
    w->Text_Titulo->setText("Other"); // the typed fields enable OK again
    click(w->Botao_Ok);
  });
  QTimer::singleShot(400, w, [w] { click(w->Botao_Cancelar); });
  click(w->Botao_Ok);
  // The instance is given up at once while the object lives on, since the OK handler is still on
  // the stack when Cancel closes the window. Deletion follows in settle().
  EXPECT_FALSE(Form_Adicionar::exists());
  EXPECT_FALSE(window.isNull()); // kept until the click has returned
  WindowTest::settle();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(peer->requestCount(), 1);
  EXPECT_TRUE(messages.empty()); // no success box for a closed window
}

TEST_F(AddLink, KeysOnTheButtons) {
  Form_Adicionar *w = open();
  fill(w, "http://x/a.mp3", "Title", "Artist");
  w->Botao_Ok->setFocus();
  EXPECT_TRUE(w->Contorno_Ok->isVisible());
  key(w->Botao_Ok, Qt::Key_Right);
  EXPECT_TRUE(w->Botao_Cancelar->hasFocus());
  EXPECT_TRUE(w->Contorno_Cancelar->isVisible());
  EXPECT_FALSE(w->Contorno_Ok->isVisible());
  key(w->Botao_Cancelar, Qt::Key_Left);
  EXPECT_TRUE(w->Botao_Ok->hasFocus());
  key(w->Botao_Ok, Qt::Key_Return);
  EXPECT_EQ(messages.size(), 1u); // Enter pressed OK
  // Focus outlines of the text boxes.
  w->Text_Titulo->SetFocus();
  EXPECT_TRUE(w->Contorno_Titulo->isVisible());
  w->Text_Artista->SetFocus();
  EXPECT_FALSE(w->Contorno_Titulo->isVisible());
  EXPECT_TRUE(w->Contorno_Artista->isVisible());
  // With OK disabled the left arrow keeps the focus on Cancel.
  w->Botao_Cancelar->setFocus();
  // The Return press above sent the link and emptied the fields, which is why OK is disabled here.
  key(w->Botao_Cancelar, Qt::Key_Left);
  EXPECT_TRUE(w->Botao_Cancelar->hasFocus());
  EXPECT_EQ(peer->requestCount(), 1);
}

TEST_F(AddLink, LayoutFromTheSkin) {
  Form_Adicionar *w = open();
  const Form_Skin *skin = Form_Skin::instance();
  const QSize box = skin->pictureSize("Caixa_de_Texto");
  EXPECT_EQ(w->width(), box.width() + 2 * 16 + 20);
  EXPECT_EQ(w->height(), skin->pictureSize("Fundo_Barra_ControlBox").height() +
                             skin->pictureSize("Fundo_Frame_Botoes").height() +
                             4 * (25 + box.height()) + 32);
  EXPECT_EQ(w->Label_Servidor->pos(), QPoint(16, 16));
  const QList<QPair<Label *, PictureBox *>> rows = {{w->Label_Servidor, w->Barra_Text_Servidor},
                                                    {w->Label_Musica, w->Barra_Text_Titulo},
                                                    {w->Label_Artista, w->Barra_Text_Artista},
                                                    {w->Label_Data, w->Barra_Text_Data}};
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const auto [caption, frame] = rows[i];
    // Positions chain downwards: a frame starts 3 below its caption and the next caption 6 below
    // that frame. A caption at 16 that is 16 high would put its frame at 35.
    EXPECT_EQ(frame->pos(), QPoint(16, caption->y() + caption->height() + 3));
    if (i > 0) {
      EXPECT_EQ(caption->y(), rows[i - 1].second->y() + rows[i - 1].second->height() + 6);
    }
  }
  EXPECT_EQ(w->Barra_Text_Data->size(), skin->pictureSize("TextBox_Intermediate"));
  // The gap between the buttons equals their distance from the top of the frame.
  EXPECT_EQ(w->Botao_Ok->x() + w->Botao_Ok->width() + w->Botao_Ok->y(), w->Botao_Cancelar->x());
  // The gap at the right is one pixel less than the one at the top: with the button at y 10, it
  // ends 9 before the frame's width.
  EXPECT_EQ(w->Botao_Cancelar->x() + w->Botao_Cancelar->width() + w->Botao_Cancelar->y(),
            w->Frame_Botoes->width() + 1);
}

} // namespace
