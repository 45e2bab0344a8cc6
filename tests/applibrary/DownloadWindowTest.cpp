/*
 * Drives the download window against a local peer: opening, finishing, leaving midway, failing and
 * changing language. The fixture unloads the forms around each test, gives every test a fresh
 * program folder with its own settings, and collects message boxes as text instead of showing
 * them. An opened window is destroyed once it closes, so tests hold it in a QPointer and read null
 * as closed. That holds only after the event loop has turned, hence the calls to settle.
 */
#include "ServicePeer.h"
#include "applibrary/Form_Download.h"
#include "core/Form_Skin.h"
#include "core/LanguageRefresh.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "platform/forms/Form.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A body of some pieces, so that the transfer reports progress more than once.
QString body() {
  QString text;
  for (int i = 0; text.size() < 5000; ++i) {
    text += QString::number(i) + ' ';
  }
  return text;
}

void unloadAll() {
  for (Form *f : Form::loadedForms()) {
    f->Unload();
  }
  // Turning the event loop lets the closing finish before the next test sets anything up.
  WindowTest::settle();
}

class DownloadWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }

  void SetUp() override {
    ASSERT_TRUE(peer->running());
    peer->reset();
    // Windows left from before go first, so that none of them lives on into the new settings.
    unloadAll();
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    // Path_Downloads names another folder while Check_Downloads is 0. Windows are still expected
    // to start in Downloads, so the path must count only with the option on.
    folder.write("Options/Properties.ini",
                 "[Settings]\r\nLanguage=English\r\n[Preferences]\r\nCheck_Downloads=0\r\n"
                 "Path_Downloads=" +
                     folder.file("Elsewhere/").toUtf8() + "\r\n[Online]\r\nTimeout=10\r\n");
    Module_Geral::replaceMessageBox(
        [this](const QString &kind, const QString &text) { messages << kind + ": " + text; });
  }
  void TearDown() override {
    // The handler holds this fixture, so it must be taken away before the fixture is destroyed.
    Module_Geral::replaceMessageBox({});
    unloadAll();
  }

  QString url(const QString &path) const { return peer->host() + path; }
  QStringList downloads() const {
    return QDir(folder.file("Downloads"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  // The text is read from the language file, so a new wording there does not break the tests.
  QString errorBox() const {
    return "Error: " + Module_INI::Ler_INI("Download", "Error_Download_Program",
                                           folder.file("Languages/English.lng"));
  }
  // Runs action at the first progress report of the window's transfer.
  static void atFirstProgress(Form_Download *w, std::function<void()> action) {
    // The flag is shared through a pointer because a lambda cannot change what it captured by
    // value unless it is mutable. The window is the connection's context, so the connection ends
    // with it.
    auto once = std::make_shared<bool>(false);
    QObject::connect(w->dl, &dl::DownloadProgress, w, [once, action] {
      if (!*once) {
        *once = true;
        // The flag is already set at this point: an action that lets events run could otherwise be
        // started again by the next progress.
        action();
      }
    });
  }

  static std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  QStringList messages;
};

std::unique_ptr<ServicePeer> DownloadWindow::peer;

TEST_F(DownloadWindow, StartsInTheDownloadsFolderWithItsTexts) {
  // The folder is removed first, so finding it later proves that opening the window made it.
  QDir(folder.file("Downloads")).removeRecursively();
  Form_Download *w = Form_Download::open(url("/files/song.mp3?size=10"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_NE(w, Form_Download::instance()); // the refresh's own window is another
  EXPECT_EQ(w->Text_Pasta_Destino->Text(), folder.file("Downloads") + "/");
  EXPECT_TRUE(QFileInfo(folder.file("Downloads")).isDir());
  EXPECT_EQ(w->Text_Servidor->Text(), url("/files/song.mp3?size=10"));
  EXPECT_EQ(w->Label_Titulo->Caption(), "Download");
  EXPECT_EQ(w->Caption(), "Download");
  EXPECT_EQ(w->Label_Ok->Caption(), "Download");
  EXPECT_EQ(w->Check_Fechar->Value(), 1);
  EXPECT_FALSE(w->ProgressBar1->isVisibleTo(w));
  EXPECT_EQ(w->Barra_Text_Pasta_Destino->width(),
            Form_Skin::instance()->pictureSize("Caixa_de_Texto").width());
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  EXPECT_TRUE(w->Botao_Cancelar->isEnabled());

  // Each use opens a window of its own.
  Form_Download *second = Form_Download::open(url("/files/other.mp3?size=10"));
  EXPECT_NE(second, w);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(DownloadWindow, ClosesWhenDoneWithTheOptionTicked) {
  peer->override("/files/song.mp3", 200, body());
  // The close option is ticked from the start, so a finished download takes the window with it and
  // w turns null.
  QPointer<Form_Download> w = Form_Download::open(url("/files/song.mp3"));
  WindowTest::click(w->Botao_Ok);
  WindowTest::settle();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(downloads(), QStringList({"song.mp3"}));
  QFile f(folder.file("Downloads/song.mp3"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), body().toUtf8());
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(peer->lastPath().startsWith("/files/song.mp3"));
}

TEST_F(DownloadWindow, StaysIdleWhenDoneWithTheOptionCleared) {
  peer->override("/files/song.mp3", 200, body());
  QPointer<Form_Download> w = Form_Download::open(url("/files/song.mp3"));
  // The tick box is a picture: a click on it clears the option's value and must also change the
  // picture shown.
  WindowTest::click(w->Pic_Fechar);
  EXPECT_EQ(w->Check_Fechar->Value(), 0);
  EXPECT_EQ(w->Pic_Fechar->Picture().toImage(),
            Form_Skin::instance()->picture("Check_Normal").toImage());
  int lastPercent = -1;
  // The busy state can be seen only from inside the transfer, so the bar and the disabled button
  // are checked at each progress.
  QObject::connect(w->dl, &dl::DownloadProgress, w, [&](const QString &p) {
    lastPercent = p.toInt();
    EXPECT_TRUE(w->ProgressBar1->isVisibleTo(w));
    EXPECT_FALSE(w->Botao_Ok->isEnabled());
  });
  // The handler returns only after the transfer is over, so everything checked next is the idle
  // state.
  w->Label_Ok_Click();
  WindowTest::settle();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(lastPercent, 100);
  EXPECT_EQ(downloads(), QStringList({"song.mp3"}));
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  // After a finished download the cancel button is disabled, which is why the last step calls its
  // handler instead of clicking it.
  EXPECT_FALSE(w->Botao_Cancelar->isEnabled());
  EXPECT_FALSE(w->ProgressBar1->isVisibleTo(w));
  EXPECT_FALSE(w->Line1->isVisibleTo(w));
  EXPECT_EQ(w->ProgressBar1->Value(), 0);
  EXPECT_NE(w->cursor().shape(), Qt::WaitCursor); // the hourglass came back
  EXPECT_TRUE(messages.isEmpty());

  // Cancel with no transfer only closes the window.
  w->Label_Cancelar_Click();
  WindowTest::settle();
  EXPECT_TRUE(w.isNull());
}

TEST_F(DownloadWindow, EveryWayOutDuringASlowTransferStopsItAndCloses) {
  const QList<QPair<const char *, std::function<void(Form_Download *)>>> ways = {
      {"Cancel", [](Form_Download *w) { WindowTest::click(w->Label_Cancelar); }},
      {"close button", [](Form_Download *w) { WindowTest::click(w->Botao_Fechar); }},
      {"Esc",
       [](Form_Download *w) { WindowTest::key(w->Text_Servidor->editor(), Qt::Key_Escape); }},
  };
  for (const auto &[name, way] : ways) {
    // 400000 bytes in 1024-byte pieces, 20 ms apart, take nearly 8 seconds, so the way out comes
    // in the middle of the transfer.
    QPointer<Form_Download> w = Form_Download::open(url("/files/big.bin?size=400000&slow=20"));
    // way is captured by naming it again, since before C++20 a lambda cannot capture a structured
    // binding directly.
    atFirstProgress(w, [&way = way, w] { way(w); });
    // Started from the event loop, as a click is: the window goes only once the
    // transfer's call has returned.
    QEventLoop loop;
    // The loop ends when the window is destroyed. The 30 second timer only keeps a window that
    // never closes from hanging the test; w is then not null and the check fails.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, w, [w] { WindowTest::click(w->Botao_Ok); });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(w.isNull()) << name;
    EXPECT_TRUE(downloads().isEmpty()) << name << ": " << downloads().join(' ').toStdString();
    // Leaving is the user's choice and not a failure, so no error box may appear.
    EXPECT_TRUE(messages.isEmpty()) << name;
  }
}

TEST_F(DownloadWindow, FailuresShowTheErrorBoxAndGoBackToIdle) {
  const QStringList addresses = {
      url("/files/"),                       // no file name: the destination is the folder itself
      url("/files/missing.mp3?status=404"), // refused by the server
      "ftp://127.0.0.1/x.mp3"};
  // With the first address the destination is the folder itself, so this file shows that a failure
  // removes nothing that was already there.
  folder.write("Downloads/kept.txt", "kept");
  for (const QString &address : addresses) {
    messages.clear();
    QPointer<Form_Download> w = Form_Download::open(address);
    w->Label_Ok_Click();
    WindowTest::settle();
    ASSERT_FALSE(w.isNull()) << address.toStdString();
    // Whatever the cause, one box with the same general text appears; the engine's own message is
    // not shown.
    EXPECT_EQ(messages, QStringList({errorBox()})) << address.toStdString();
    EXPECT_TRUE(w->Botao_Ok->isEnabled());
    EXPECT_FALSE(w->ProgressBar1->isVisibleTo(w));
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(downloads(), QStringList({"kept.txt"})) << address.toStdString();
    // A failed download leaves the window open although the close option is ticked, so the test
    // unloads it itself.
    w->Unload();
  }
}

TEST_F(DownloadWindow, TheLanguageRefreshLeavesOpenedWindowsAlone) {
  QPointer<Form_Download> opened = Form_Download::open(url("/files/song.mp3?size=10"));
  EXPECT_EQ(opened->Label_Cancelar->Caption(), "Cancel");
  // The refresh takes its language from this field, so it is set before the call.
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  EXPECT_EQ(opened->Label_Cancelar->Caption(), "Cancel");
  // instance() is the window the refresh translates. It changes to Portuguese while the opened one
  // keeps its English, and the refresh must not bring it on screen.
  ASSERT_NE(Form_Download::instance(), opened.data());
  EXPECT_EQ(Form_Download::instance()->Label_Cancelar->Caption(), "Cancelar");
  EXPECT_FALSE(Form_Download::instance()->isVisible());
}

} // namespace
