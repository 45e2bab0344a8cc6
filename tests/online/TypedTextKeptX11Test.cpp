// Text typed in a box stays when the focus only leaves its window, on a real X server
// (openbox, icewm) with real clicks and keys (xdotool), against the local service, which
// answers the search "false": the Music link box after each way the window is left and
// entered again (a message box, the box's own menu, another window of the program, another
// program, another desktop), and the log-in window's user-name box across a desktop
// switch. One program run goes through every way in turn.
#include "OnlinePageFixture.h"

#include "core/Form_Mensagem.h"
#include "core/Form_Sobre.h"
#include "support/UserSteps.h"
#include "support/X11Desktop.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QUrl>

namespace {

using Step = UserSteps::Step;

class TypedTextKeptX11 : public ::testing::Test {
protected:
  void runWays(const QString &windowManager) {
    if (const QString why = X11Desktop::whyNot(windowManager); !why.isEmpty()) {
      GTEST_SKIP() << why.toStdString();
    }
    X11Desktop desktop;
    ASSERT_TRUE(desktop.start({}, windowManager));
    EXPECT_TRUE(desktop.runInner("TypedTextKeptInner.EachWayOutAndBack"));
  }
};

TEST_F(TypedTextKeptX11, OnOpenbox) {
  runWays("openbox");
}

TEST_F(TypedTextKeptX11, OnIcewm) {
  runWays("icewm");
}

// --- Inside the desktop -------------------------------------------------------

// How the user leaves the main window and comes back, with the Music link box focused.
enum class Way { FalseAnswer, FailedRequest, BoxMenuPaste, LogIn, About, OtherProgram, Desktop };

struct WayCase {
  const char *name;
  Way way;
  const char *typed;
  const char *kept; // the box's text once back
  int caret;        // ... and where its caret is
};

const WayCase kWays[] = {
    {"FalseAnswer", Way::FalseAnswer, "Rock", "Rock", 4},
    {"FailedRequest", Way::FailedRequest, "Ondas", "Ondas", 5},
    // Home, then Paste from the box's right-click menu: it goes in at the caret.
    {"BoxMenuPaste", Way::BoxMenuPaste, "Roll", "Rock & Roll", 7},
    {"LogInWindow", Way::LogIn, "Samba", "Samba", 5},
    {"AboutWindow", Way::About, "Fado", "Fado", 4},
    {"OtherProgram", Way::OtherProgram, "Jazz", "Jazz", 4},
    {"DesktopSwitch", Way::Desktop, "Blues", "Blues", 5},
};

class TypedTextKeptInner : public OnlinePage {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside TypedTextKeptX11";
    }
    OnlinePage::SetUp();
    // The real message box, which the user closes.
    Module_Geral::replaceMessageBox({});
  }
  void TearDown() override {
    if (other_.state() != QProcess::NotRunning) {
      other_.kill();
      other_.waitForFinished();
    }
    OnlinePage::TearDown();
  }

  bool inTheBox() const { return w->Text_Pesquisar->editor()->hasFocus(); }
  // In the box with no message box left, or where the focus is.
  ::testing::AssertionResult backInTheBox() const {
    if (inTheBox() && boxGone()) {
      return ::testing::AssertionSuccess();
    }
    const QWidget *active = QApplication::activeWindow();
    const QWidget *focus = QApplication::focusWidget();
    return ::testing::AssertionFailure()
           << "active window " << (active ? active->objectName().toStdString() : "none")
           << ", focus on " << (focus ? focus->objectName().toStdString() : "none")
           << (boxGone() ? "" : ", a message box open");
  }
  // The window is up where a click lands on it.
  template <class W> static bool up() {
    return W::exists() && W::instance()->isActiveWindow() && X11Tools::placed(W::instance());
  }
  static bool boxShown() { return up<Form_Mensagem>(); }
  static bool boxGone() {
    return !Form_Mensagem::exists() || !Form_Mensagem::instance()->isVisible();
  }
  static QString searched(const QString &text) {
    return "/lumavox/pesquisarmusica.asp?Recebe_Pesquisa=" + QUrl::toPercentEncoding(text);
  }
  void answerFalse() { peer->override("/lumavox/pesquisarmusica.asp", 200, "false"); }

  // Enter in the box: the "false" answer's box, closed by a click on its button or by
  // Enter.
  std::vector<Step> enterAndCloseTheBox(const std::string &after, bool click) {
    return {{"the box, " + after, UserSteps::when([this] { return inTheBox(); }),
             [this] { user.key("Return"); }},
            {"the false answer's box, " + after, UserSteps::when(boxShown), [this, click] {
               if (click) {
                 user.click(Form_Mensagem::instance()->Botao_Ok);
               } else {
                 user.key("Return");
               }
             }}};
  }

  // What the user does between the typing and being back in the box.
  std::vector<Step> wayOut(Way way) {
    switch (way) {
    case Way::FalseAnswer:
      return enterAndCloseTheBox("first", true);
    case Way::FailedRequest:
      return {{"the box", UserSteps::when([this] { return inTheBox(); }),
               [this] {
                 unreachable();
                 user.key("Return");
               }},
              {"the failed request's box", UserSteps::when(boxShown), [this] {
                 setHost(peer->host());
                 user.click(Form_Mensagem::instance()->Botao_Ok);
               }}};
    case Way::BoxMenuPaste:
      return {{"the box", UserSteps::when([this] { return inTheBox(); }),
               [this] {
                 QGuiApplication::clipboard()->setText("Rock & ");
                 user.key("Home");
               }},
              {"the caret at the start",
               UserSteps::when([this] { return w->Text_Pesquisar->SelStart() == 0; }),
               [this] {
                 QWidget *e = w->Text_Pesquisar->editor();
                 user.clickAt(e->mapToGlobal(e->rect().center()), 3);
               }},
              {"the box's menu", UserSteps::when([this] { return pasteEntry() != nullptr; }),
               [this] {
                 auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                 user.clickAt(menu->mapToGlobal(menu->actionGeometry(pasteEntry()).center()));
               }},
              {"the menu closed",
               UserSteps::when([] { return QApplication::activePopupWidget() == nullptr; }),
               [] {}}};
    case Way::LogIn:
      return {{"the box", UserSteps::when([this] { return inTheBox(); }),
               [this] { user.click(w->Label_Botao(6)); }},
              {"the log-in window", UserSteps::when(up<Form_Login>),
               [this] { user.click(Form_Login::instance()->Text_Utilizador->editor()); }},
              {"its user-name box", UserSteps::when([] {
                 return Form_Login::instance()->Text_Utilizador->editor()->hasFocus();
               }),
               [this] { user.type("ab"); }},
              {"ab", UserSteps::when([] {
                 return Form_Login::instance()->Text_Utilizador->Text() == "ab";
               }),
               [this] {
                 user.xdotool({"set_desktop", "1"});
               }},
              {"the other desktop",
               UserSteps::when([] { return QApplication::activeWindow() == nullptr; }),
               [this] {
                 user.xdotool({"set_desktop", "0"});
               }},
              {"the log-in window back", UserSteps::when([] {
                 return Form_Login::instance()->Text_Utilizador->editor()->hasFocus();
               }),
               [this] { user.type("c"); }},
              {"c", UserSteps::when([] {
                 return Form_Login::instance()->Text_Utilizador->Text().size() == 3;
               }),
               [this] {
                 userName = Form_Login::instance()->Text_Utilizador->Text();
                 user.key("Escape");
               }},
              {"the log-in window closed", UserSteps::when([] {
                 return !Form_Login::exists() || !Form_Login::instance()->isVisible();
               }),
               [] {}}};
    case Way::About:
      return {{"the box", UserSteps::when([this] { return inTheBox(); }),
               [this] { user.click(w->Label_Menu(5)); }},
              {"the Help menu", UserSteps::when([this] { return w->Menu_Ajuda(5)->isVisible(); }),
               [this] { user.click(w->Menu_Ajuda(5)); }},
              {"the About window", UserSteps::when(up<Form_Sobre>),
               [this] { user.click(Form_Sobre::instance()->Botao_Fechar); }},
              {"the About window closed", UserSteps::when([] {
                 return !Form_Sobre::exists() || !Form_Sobre::instance()->isVisible();
               }),
               [] {}}};
    case Way::OtherProgram:
      return {{"the box", UserSteps::when([this] { return inTheBox(); }),
               [this] {
                 // In a corner the main window leaves free.
                 other_.start("xmessage", {"-geometry", "-0-0", "Another program"});
               }},
              {"the other program active",
               [this]() -> ::testing::AssertionResult {
                 const QStringList active = X11Tools::rootWindows("_NET_ACTIVE_WINDOW");
                 if (QApplication::activeWindow() == nullptr && !active.isEmpty() &&
                     active.first() != "0x0") {
                   return ::testing::AssertionSuccess();
                 }
                 return ::testing::AssertionFailure()
                        << "active " << active.join(' ').toStdString();
               },
               // Back by a click on a caption of the page, which takes no focus.
               [this] { user.click(w->Label_Texto(4)); }}};
    case Way::Desktop:
      return {{"the box", UserSteps::when([this] { return inTheBox(); }),
               [this] {
                 user.xdotool({"set_desktop", "1"});
               }},
              {"the other desktop",
               UserSteps::when([] { return QApplication::activeWindow() == nullptr; }), [this] {
                 user.xdotool({"set_desktop", "0"});
               }}};
    }
    return {};
  }

  // The Paste entry of the box's own menu, while it shows.
  static QAction *pasteEntry() {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) {
      return nullptr;
    }
    for (QAction *a : menu->actions()) {
      if (a->text().section('\t', 0, 0).remove('&') == "Paste" && a->isEnabled()) {
        return a;
      }
    }
    return nullptr;
  }

  UserSteps user;
  QProcess other_;  // another program's window
  QString userName; // the log-in window's box before Esc
};

// Each way out of the main window and back, with a text typed in the Music link box: the
// text is still there with the caret where it was, and Enter sends it. The "false" answer's
// box is the first way; Enter after it sends the same text again.
TEST_F(TypedTextKeptInner, EachWayOutAndBack) {
  w->resize(1200, 800); // room for the page
  w->Show();
  ASSERT_TRUE(waitUntil(
      [this] { return X11Tools::viewable(w) && w->isActiveWindow() && X11Tools::placed(w); }));
  ASSERT_NO_FATAL_FAILURE(X11Tools::click(w->Label_Topico_MusicLink));
  ASSERT_TRUE(waitUntil([this] { return w->Frame_Music_Link->isVisible(); }));
  ASSERT_NO_FATAL_FAILURE(X11Tools::click(w->Text_Pesquisar->editor()));
  ASSERT_TRUE(waitUntil([this] { return inTheBox() && w->Text_Pesquisar->Text().isEmpty(); }));

  for (const WayCase &c : kWays) {
    SCOPED_TRACE(c.name);
    peer->reset();
    answerFalse();
    userName.clear();
    std::vector<Step> steps = {
        {"the box", UserSteps::when([this] { return inTheBox(); }),
         [this, &c] {
           // Over whatever the box holds.
           user.xdotool({"key", "ctrl+a", "type", "--delay", "40", c.typed});
         }},
        {"the typing", UserSteps::when([this, &c] { return w->Text_Pesquisar->Text() == c.typed; }),
         [] {}}};
    for (Step &s : wayOut(c.way)) {
      steps.push_back(std::move(s));
    }
    QString back;
    int caret = -1;
    steps.push_back({"back in the box", [this] { return backInTheBox(); },
                     [&, this] {
                       back = w->Text_Pesquisar->Text();
                       caret = w->Text_Pesquisar->SelStart();
                     }});
    EXPECT_TRUE(user.take(std::move(steps)));
    EXPECT_EQ(back, QString::fromUtf8(c.kept));
    EXPECT_EQ(caret, c.caret);
    if (c.way == Way::LogIn) {
      EXPECT_EQ(userName, QStringLiteral("abc")) << "the log-in window's user-name box";
    }
    if (back != QString::fromUtf8(c.kept)) {
      continue;
    }

    // (A second click where the first one was would make a double-click of them.)
    std::vector<Step> send = enterAndCloseTheBox("to send it", false);
    send.push_back({"back in the box after it", [this] { return backInTheBox(); }, [] {}});
    EXPECT_TRUE(user.take(std::move(send)));
    const QStringList sent(c.way == Way::FalseAnswer ? 2 : 1, searched(c.kept));
    EXPECT_EQ(peer->requestPaths(), sent);
  }
}

} // namespace
