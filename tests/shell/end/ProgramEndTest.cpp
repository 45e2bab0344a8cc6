// The built program ended from outside, as a desktop ends it: by a signal (a logout or
// shutdown sends SIGTERM, a terminal SIGINT or SIGHUP) and by the session manager's
// request to save before the session ends. Each case starts the real program in a
// program folder of its own on an X desktop of the tests' own (Xvfb and openbox), with
// the now-playing list kept and a library of three songs; keys through xdotool play a
// song, which fills the empty now-playing list with the library's rows. The signal that
// comes inside a nested event loop (a modal window, DoEvents) runs in a child of this
// test program, where the main window is made in the process (ProgramEndNested).
#include "InstallWindows.h"
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/forms/DoEvents.h"
#include "platform/system/EndSignals.h"
#include "shell/life/MainWindowFixture.h"
#include "support/MediaFiles.h"
#include "support/X11Desktop.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Polls what the program, another process, has done: unlike WindowTest::waitUntil it
// runs no event loop of its own and sleeps between looks, leaving the cores to it.
bool waitUntil(const std::function<bool()> &condition, int ms = 30000) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QThread::msleep(50);
  }
  return true;
}

// Settings the program normalises when it reads them, so that the close writing them
// shows: "false" is written back "False", a volume of 47.6 as a whole number, an
// unknown view as the list ("0"), and the playing row is that of the played song.
const QByteArray kSettings =
    "[Settings]\r\nInstalled_Program=True\r\nLanguage=English\r\nFullScreen=false\r\n"
    "Sound=47.6\r\n[Preferences]\r\nCheck_Save_Playlist=1\r\nCheck_Updates=0\r\n"
    "Check_Tray=0\r\n[Visualization]\r\nFrame_Playlist=1\r\nFrame_Cover=1\r\n"
    "[Library]\r\nVisualization=9\r\nPlaying_Track=0\r\n[Online]\r\nService_Host=\r\n";

class ProgramEnd : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!X11Desktop::missingTool().isEmpty() ||
        QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
      return;
    }
    desktop = new X11Desktop;
    if (!desktop->start({})) {
      delete desktop;
      desktop = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete desktop;
    desktop = nullptr;
  }

  void SetUp() override {
    if (desktop == nullptr) {
      GTEST_SKIP() << "no X desktop (Xvfb, openbox, xdotool) or no ffmpeg";
    }
    ASSERT_TRUE(dir.isValid());
    makeFolder();
  }

  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
  }

  QString file(const QString &relative) const { return dir.filePath(relative); }
  QByteArray read(const QString &relative) const {
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The staged program folder's languages, the program (hard-linked), the settings and a
  // library of three songs; no now-playing list yet.
  void makeFolder() {
    const QString staged = QFileInfo(QStringLiteral(CORVIDANE_PROGRAM)).path();
    for (const char *sub :
         {"Options", "Languages", "Library/Playlist", "Components", "Programs", "Downloads"}) {
      QDir().mkpath(file(sub));
    }
    QFile::copy(staged + "/Corvidane.png", file("Corvidane.png"));
    QDirIterator languages(staged + "/Languages", QDir::Files);
    while (languages.hasNext()) {
      const QString f = languages.next();
      QFile::copy(f, file("Languages/" + QFileInfo(f).fileName()));
    }
    if (::link(CORVIDANE_PROGRAM, QFile::encodeName(file("corvidane")).constData()) != 0) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(CORVIDANE_PROGRAM), file("corvidane")));
    }
    QFile settings(file("Options/Properties.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(kSettings);
    settings.close();

    Db::Connection cn;
    LibraryFile::open(cn, file("Library/Library.db"));
    for (int i = 1; i <= 3; ++i) {
      const QString song = file(QStringLiteral("Music/song%1.mp3").arg(i));
      QDir().mkpath(QFileInfo(song).path());
      ASSERT_TRUE(QFile::copy(Aux::mp3("end-song.mp3", {}, 30), song));
      songs << song;
      LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                   {song, QStringLiteral("Song %1").arg(i), "Artist", "Album",
                                    "2020", "Rock", "", QFileInfo(song).path(), ""},
                                   i);
    }
  }

  // Starts the program on the desktop, and waits for its main window.
  void start(const QString &sessionManager = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", desktop->display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("SESSION_MANAGER");
    if (!sessionManager.isEmpty()) {
      env.insert("SESSION_MANAGER", sessionManager);
    }
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(file("corvidane"), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    ASSERT_TRUE(waitUntil([this] { return !mainWindow().isEmpty(); }))
        << "the main window did not show";
  }

  // The program's largest visible window, by xdotool; empty while it has none.
  QString mainWindow() {
    QString largest;
    int largestArea = 0;
    const QStringList ids = xdotool({"search", "--all", "--onlyvisible", "--pid",
                                     QString::number(program.processId()), "--name", ""})
                                .split('\n', Qt::SkipEmptyParts);
    for (const QString &id : ids) {
      const QSize size = windowSize(id);
      if (size.width() * size.height() > largestArea) {
        largestArea = size.width() * size.height();
        largest = id;
      }
    }
    return largest;
  }

  QSize windowSize(const QString &id) {
    QSize size;
    for (const QString &line : xdotool({"getwindowgeometry", "--shell", id}).split('\n')) {
      if (line.startsWith("WIDTH=")) {
        size.setWidth(line.mid(6).toInt());
      } else if (line.startsWith("HEIGHT=")) {
        size.setHeight(line.mid(7).toInt());
      }
    }
    return size;
  }

  QString xdotool(const QStringList &arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", desktop->display());
    p.setProcessEnvironment(env);
    p.start("xdotool", arguments);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }

  // Plays the second song of the music grid by keys, which fills the empty now-playing
  // list with the grid's rows.
  void playSecondSong() {
    const QString w = mainWindow();
    xdotool({"windowactivate", "--sync", w});
    // The grid takes the keys once clicked; the click is in the grid's empty part.
    const QSize size = windowSize(w);
    xdotool({"mousemove", "--window", w, QString::number(size.width() / 2),
             QString::number(size.height() / 2), "click", "1"});
    xdotool({"key", "ctrl+Home", "Down", "Return"});
    ASSERT_TRUE(waitUntil([this] { return program.state() == QProcess::Running; }));
  }

  // Ends the program and answers whether it ended by itself with the status.
  ::testing::AssertionResult endsWith(int status, int ms = 30000) {
    if (!program.waitForFinished(ms)) {
      return ::testing::AssertionFailure() << "the program did not end";
    }
    if (program.exitStatus() != QProcess::NormalExit) {
      return ::testing::AssertionFailure() << "the program was killed by a signal";
    }
    if (program.exitCode() != status) {
      return ::testing::AssertionFailure() << "exit status " << program.exitCode();
    }
    return ::testing::AssertionSuccess();
  }

  // The settings file and the now-playing list, less the list's time-stamped comments.
  QString savedFiles() const {
    QByteArray files = read("Options/Properties.ini");
    for (const QByteArray &line : read("Library/Standard.ini").split('\n')) {
      if (!line.startsWith(';')) {
        files += line + '\n';
      }
    }
    return QString::fromLatin1(files);
  }

  void expectSongsAndKeysWritten() {
    const QByteArray list = read("Library/Standard.ini");
    for (const QString &song : songs) {
      EXPECT_TRUE(list.contains(song.toUtf8())) << song.toStdString();
    }
    const QByteArray settings = read("Options/Properties.ini");
    EXPECT_TRUE(settings.contains("FullScreen=False\r\n")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("Sound=48\r\n")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("Playing_Track=2\r\n")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("Visualization=0\r\n")) << settings.toStdString();
  }

  static inline X11Desktop *desktop = nullptr;
  QTemporaryDir dir;
  QStringList songs;
  QProcess program;
};

// The ways a desktop ends the program, each closing as the close button does: the
// window manager's close (Alt+F4, which runs the close button's work) and the signals.
struct EndCase {
  const char *name;
  int signalNumber; // 0: Alt+F4
};
void PrintTo(const EndCase &c, std::ostream *os) {
  *os << c.name;
}

class ProgramEndFromOutside : public ProgramEnd, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramEndFromOutside, KeepsTheListAndTheKeysAndEndsWithStatusZero) {
  start();
  playSecondSong();
  if (GetParam().signalNumber == 0) {
    xdotool({"windowactivate", "--sync", mainWindow(), "key", "alt+F4"});
  } else {
    ::kill(pid_t(program.processId()), GetParam().signalNumber);
  }
  ASSERT_TRUE(endsWith(0));
  expectSongsAndKeysWritten();
}

INSTANTIATE_TEST_SUITE_P(Ends, ProgramEndFromOutside,
                         ::testing::Values(EndCase{"AltF4", 0}, EndCase{"SIGTERM", SIGTERM},
                                           EndCase{"SIGINT", SIGINT}, EndCase{"SIGHUP", SIGHUP}),
                         [](const auto &info) { return std::string(info.param.name); });

// A second signal while the close is held up ends the program at once, with status
// 128 + the signal's number. The close is held up reading the settings file, made a
// FIFO nobody writes once the window is up; the list is written before it.
TEST_F(ProgramEnd, SecondSignalEndsAHeldUpCloseAtOnce) {
  start();
  playSecondSong();
  ASSERT_TRUE(QFile::remove(file("Options/Properties.ini")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(file("Options/Properties.ini")).constData(), 0644), 0);
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(waitUntil([this] { return read("Library/Standard.ini").contains("song3.mp3"); }))
      << "the close did not write the list";
  EXPECT_FALSE(program.waitForFinished(1000)) << "the close was not held up";
  ::kill(pid_t(program.processId()), SIGTERM);
  EXPECT_TRUE(endsWith(128 + SIGTERM, 5000));
}

// Before the main window is up (here the first-run window) a signal ends the program
// with status 0, saving nothing: no main window is made to be closed.
TEST_F(ProgramEnd, SignalBeforeTheMainWindowSavesNothing) {
  QByteArray settings = kSettings;
  settings.replace("Installed_Program=True", "Installed_Program=False");
  QFile f(file("Options/Properties.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(settings);
  f.close();

  program.setProcessEnvironment([] {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", desktop->display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("SESSION_MANAGER");
    return env;
  }());
  program.start(file("corvidane"), {});
  ASSERT_TRUE(program.waitForStarted(10000));
  ASSERT_TRUE(waitUntil([this] {
    return !xdotool({"search", "--all", "--onlyvisible", "--pid",
                     QString::number(program.processId()), "--name", ""})
                .trimmed()
                .isEmpty();
  })) << "the first-run window did not show";
  const QByteArray before = read("Options/Properties.ini");
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(endsWith(0));
  EXPECT_EQ(QString::fromLatin1(read("Options/Properties.ini")), QString::fromLatin1(before));
  EXPECT_FALSE(QFile::exists(file("Library/Standard.ini")));
}

// The session manager's request to save: the program writes what the close writes and
// goes on; the session's end (die) then closes it as its close button does.
TEST_F(ProgramEnd, SessionManagersSaveWritesWhatTheCloseWrites) {
  QProcess manager;
  manager.start(QStringLiteral(CORVIDANE_SESSION_MANAGER_PEER), {});
  ASSERT_TRUE(manager.waitForStarted(10000));
  const auto nextLine = [&manager](int ms = 30000) {
    QDeadlineTimer deadline(ms);
    while (!manager.canReadLine() && !deadline.hasExpired()) {
      manager.waitForReadyRead(100);
    }
    return QString::fromLocal8Bit(manager.readLine()).trimmed();
  };
  const QString listening = nextLine();
  ASSERT_TRUE(listening.startsWith("listening ")) << listening.toStdString();
  start(listening.mid(10));
  ASSERT_EQ(nextLine(), "registered");
  playSecondSong();
  ASSERT_FALSE(QFile::exists(file("Library/Standard.ini")));

  manager.write("save\n");
  manager.waitForBytesWritten(5000);
  EXPECT_EQ(nextLine(), "done 1");
  EXPECT_EQ(program.state(), QProcess::Running) << "the save ended the program";
  expectSongsAndKeysWritten();

  manager.write("die\n");
  manager.waitForBytesWritten(5000);
  EXPECT_TRUE(endsWith(0));
  expectSongsAndKeysWritten();
  manager.closeWriteChannel();
  manager.waitForFinished(5000);
}

// Inside: a program of the main window's own in this test program, its ends from
// outside connected as main connects them, a signal raised inside a nested event loop
// (a modal window, DoEvents of a long action). The outer case runs it as a child and
// checks what it wrote; a line on its output names its program folder.
const char *const InnerVariable = "CORVIDANE_END_INNER";

class ProgramEndInner : public MainWindowTest {
protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(InnerVariable)) {
      GTEST_SKIP() << "runs inside ProgramEndNested";
    }
    MainWindowTest::SetUp();
    QApplication::setQuitOnLastWindowClosed(false);
    Form::setEndWhenLastUnloaded(true);
    std::printf("folder: %s\n", qPrintable(folder.path()));
    std::fflush(stdout);
  }

  // Row 3 of three songs playing, the volume at 35, view mode 1 and three songs in
  // the now-playing list.
  void startPlaying() {
    QFile::remove(folder.file("Library/Standard.ini"));
    setPlaying(start(), 3);
  }

  // What runs after the nested loop: it must never come.
  void wentOn() { folder.write("went-on", "the program went on after its close"); }
};

TEST_F(ProgramEndInner, ModalWindow) {
  startPlaying();
  EndSignals ends;
  connectProgramEnd(ends);
  QTimer::singleShot(300, [] { ::raise(SIGTERM); });
  Form_Preferencias::instance()->Show(Form::Modal);
  wentOn();
}

TEST_F(ProgramEndInner, DoEventsOfALongAction) {
  startPlaying();
  EndSignals ends;
  connectProgramEnd(ends);
  QTimer::singleShot(300, [] { ::raise(SIGTERM); });
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    DoEvents();
    QThread::msleep(5);
  }
  wentOn();
}

class ProgramEndNested : public ::testing::TestWithParam<const char *> {};

TEST_P(ProgramEndNested, ClosesAndNothingMoreRuns) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(InnerVariable, "1");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ProgramEndInner.") + GetParam()});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
  const QString folder = output.section("folder: ", 1).section('\n', 0, 0);
  ASSERT_FALSE(folder.isEmpty()) << output.toStdString();
  const auto cleanUp = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
  ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(QFile::exists(folder + "/went-on"));

  QFile list(folder + "/Library/Standard.ini");
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  const QByteArray rows = list.readAll();
  for (const char *song : {"/music/1.mp3", "/music/2.mp3", "/music/3.mp3"}) {
    EXPECT_TRUE(rows.contains(song)) << song;
  }
  QFile settings(folder + "/Options/Properties.ini");
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  const QByteArray keys = settings.readAll();
  for (const char *key : {"FullScreen=False\r\n", "Sound=35\r\n", "Playing_Track=3\r\n",
                          "Playing_File=/music/3.mp3\r\n", "Visualization=1\r\n"}) {
    EXPECT_TRUE(keys.contains(key)) << key << "\n" << keys.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, ProgramEndNested,
                         ::testing::Values("ModalWindow", "DoEventsOfALongAction"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
