// Close requests from the window manager on a real X server: Alt+F4 through openbox,
// which sends the window its WM_DELETE_WINDOW message, on the main window, on the
// compact player and on a dialog does what that window's own close button does. These
// are the parts inside the windows, run by WindowStatesX11.CloseRequests on its desktop
// and skipped in any other run.
#include "MainWindowFixture.h"

#include "playback/Form_Mini_Player.h"
#include "support/X11Desktop.h"

#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWindow>

namespace {

class CloseRequestsInner : public MainWindowTest {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside WindowStatesX11";
    }
    MainWindowTest::SetUp();
    // As the program's own start sets them.
    QApplication::setQuitOnLastWindowClosed(false);
    Form::setEndWhenLastUnloaded(true);
  }

  // A start from the same files each time, with row 3 of three songs playing, the
  // volume at 35, view mode 1 and two songs in the now-playing list.
  Form_Principal *startPlaying() {
    writeSettings({});
    QFile::remove(folder.file("Library/Standard.ini"));
    Form_Principal *w = start();
    setPlaying(w, 2);
    return w;
  }

  // The settings file and the now-playing list file, less the list's time-stamped
  // comment lines.
  QString savedFiles() const {
    QByteArray files = folder.read("Options/Properties.ini");
    for (const QByteArray &line : folder.read("Library/Standard.ini").split('\n')) {
      if (!line.startsWith(';')) {
        files += line + '\n';
      }
    }
    return QString::fromLatin1(files);
  }

  static bool exposed(QWidget *w) {
    return w->windowHandle() != nullptr && w->windowHandle()->isExposed();
  }

  // Alt+F4 to the window once the window manager has made it the active one.
  static void altF4(QWidget *window, QProcess &xdotool) {
    xdotool.start("xdotool",
                  {"windowactivate", "--sync", QString::number(window->winId()), "key", "alt+F4"});
  }

  // Alt+F4 on the window while the program's event loop runs, as main() runs it: true
  // when the loop ended, the program's end, before the time was up.
  static bool closeEndsTheProgram(QWidget *window) {
    if (!waitUntil([window] { return exposed(window); })) {
      return false;
    }
    QProcess xdotool;
    altF4(window, xdotool);
    QTimer timeUp;
    timeUp.setSingleShot(true);
    QObject::connect(&timeUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    timeUp.start(30000);
    const int code = QApplication::exec();
    xdotool.waitForFinished(10000);
    return code == 0;
  }
};

TEST_F(CloseRequestsInner, MainWindowEndsTheProgram) {
  Form_Principal *w = startPlaying();
  WindowTest::click(w->Botao_Fechar);
  WindowTest::settle();
  ASSERT_FALSE(Form_Principal::exists());
  const QString byTheButton = savedFiles();
  ASSERT_TRUE(byTheButton.contains("Playing_Track=3"));

  w = startPlaying();
  EXPECT_TRUE(closeEndsTheProgram(w));
  WindowTest::settle();
  EXPECT_FALSE(Form_Principal::exists());
  EXPECT_TRUE(Form::loadedForms().isEmpty());
  EXPECT_EQ(savedFiles(), byTheButton);
  EXPECT_TRUE(messages.empty());
}

TEST_F(CloseRequestsInner, CompactPlayerEndsTheProgram) {
  Form_Principal *w = startPlaying();
  WindowTest::click(w->Botao_Fechar);
  WindowTest::settle();
  const QString byTheButton = savedFiles();

  w = startPlaying();
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  compacto->Show();
  EXPECT_TRUE(closeEndsTheProgram(compacto));
  WindowTest::settle();
  EXPECT_FALSE(Form_Principal::exists());
  EXPECT_TRUE(Form::loadedForms().isEmpty());
  EXPECT_EQ(savedFiles(), byTheButton);
}

TEST_F(CloseRequestsInner, PreferencesHideAsByTheirCloseButton) {
  Form_Principal *w = startPlaying();
  // A live setting the preferences window holds until the shut-down writes it.
  w->Botao_Maximizar_Click();
  Form_Preferencias *p = Form_Preferencias::instance();
  ASSERT_EQ(p->Text_Tela_Cheia->Text(), "True");

  QProcess xdotool;
  QTimer send, timeUp;
  send.setSingleShot(true);
  timeUp.setSingleShot(true);
  QObject::connect(&send, &QTimer::timeout, [&] {
    if (waitUntil([p] { return exposed(p); })) {
      altF4(p, xdotool);
    }
  });
  QObject::connect(&timeUp, &QTimer::timeout, [p] { p->Hide(); });
  send.start(0);
  timeUp.start(30000);
  // As the Tools menu opens it.
  p->Show(Form::Modal);
  xdotool.waitForFinished(10000);
  WindowTest::settle();
  EXPECT_TRUE(timeUp.isActive()) << "the window did not close";
  // Still loaded, hidden, with its live settings.
  ASSERT_TRUE(Form_Preferencias::exists());
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->Text_Tela_Cheia->Text(), "True");
  EXPECT_TRUE(Form_Principal::exists());
}

} // namespace
