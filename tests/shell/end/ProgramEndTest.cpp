// The built program ended from outside, as a desktop ends it: by a signal (a logout or
// shutdown sends SIGTERM, a terminal SIGINT or SIGHUP), by the session manager's
// request to save before the session ends and its "die", and by the display going away.
// Each case starts the real program in a program folder of its own on an X desktop of
// the tests' own (Xvfb and openbox), with the now-playing list kept and a library of
// three songs; keys through xdotool play a song, which fills the empty now-playing list
// with the library's rows. The signal or session save that comes inside a nested event
// loop (a modal window, DoEvents, the main window's load) runs in a child of this test
// program, where the main window is made in the process (ProgramEndNested,
// ProgramEndDuringTheLoad).
#include "shell/ProgramEnd.h"
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DoEvents.h"
#include "platform/forms/EventGuard.h"
#include "platform/system/EndSignals.h"
#include "shell/life/MainWindowFixture.h"
#include "support/MediaFiles.h"
#include "support/ProgramOnDesktop.h"
#include "support/ReadOnlyFolder.h"
#include "support/X11Desktop.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSessionManager>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Settings the program normalises when it reads them, so that the close writing them
// shows: "false" is written back "False", a volume of 47.6 as a whole number, an
// unknown view as the list ("0"), and the playing row is that of the played song.
const QByteArray kSettings =
    "[Settings]\r\nInstalled_Program=True\r\nLanguage=English\r\nFullScreen=false\r\n"
    "Sound=47.6\r\n[Preferences]\r\nCheck_Save_Playlist=1\r\nCheck_Updates=0\r\n"
    "Check_Tray=0\r\n[Visualization]\r\nFrame_Playlist=1\r\nFrame_Cover=1\r\n"
    "[Library]\r\nVisualization=9\r\nPlaying_Track=0\r\n[Online]\r\nService_Host=\r\n";

// The next line the session manager peer writes, without the line end; empty after
// ms without one.
QString nextLineOf(QProcess &manager, int ms = 30000) {
  QDeadlineTimer deadline(ms);
  while (!manager.canReadLine() && !deadline.hasExpired()) {
    manager.waitForReadyRead(100);
  }
  return QString::fromLocal8Bit(manager.readLine()).trimmed();
}

// Starts the session manager peer; its address for SESSION_MANAGER, empty when it
// did not start or say where it listens.
QString startSessionManager(QProcess &manager) {
  manager.start(QStringLiteral(CORVIDANE_SESSION_MANAGER_PEER), {});
  if (!manager.waitForStarted(10000)) {
    return {};
  }
  const QString listening = nextLineOf(manager);
  return listening.startsWith("listening ") ? listening.mid(10) : QString();
}

class ProgramEnd : public ProgramOnDesktop {
protected:
  static void SetUpTestSuite() {
    if (!QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
      ProgramOnDesktop::SetUpTestSuite();
    }
  }

  void SetUp() override {
    if (desktop == nullptr) {
      GTEST_SKIP() << "no X desktop (Xvfb, openbox, xdotool) or no ffmpeg";
    }
    screen = desktop;
    ASSERT_TRUE(dir.isValid());
    makeFolder();
  }

  QByteArray read(const QString &relative) const {
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeSettings(const QByteArray &settings) {
    QFile f(file("Options/Properties.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(settings);
  }

  // The staged program folder's languages, the program (hard-linked), the settings and a
  // library of three songs; no now-playing list yet.
  void makeFolder() {
    stageProgram(QStringLiteral(CORVIDANE_PROGRAM),
                 {"Options", "Library/Playlist", "Components", "Programs", "Downloads"});
    writeSettings(kSettings);

    Db::Connection cn;
    LibraryFile::open(cn, file("Library/Library.db"));
    for (int i = 1; i <= 3; ++i) {
      // Names in other scripts, as a user's library has them.
      const QString song = file(QString::fromUtf8("Music/花火 Ёлка 🎵 %1.mp3").arg(i));
      QDir().mkpath(QFileInfo(song).path());
      ASSERT_TRUE(QFile::copy(Aux::mp3("end-song.mp3", {}, 30), song));
      songs << song;
      LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                   {song, QString::fromUtf8("Ёлка %1").arg(i), "Artist", "Album",
                                    "2020", "Rock", "", QFileInfo(song).path(), ""},
                                   i);
    }
  }

  // Starts the session manager peer, then the program under it, registered with it.
  void startUnder(QProcess &manager) {
    const QString address = startSessionManager(manager);
    ASSERT_FALSE(address.isEmpty());
    start(address);
    ASSERT_EQ(nextLineOf(manager), "registered");
  }

  // Starts the program on the desktop, with the logging rules of the case's own (none
  // unless it set rules); with a main window to wait for, waits for it.
  void start(const QString &sessionManager = {}, bool waitForMainWindow = true) {
    QProcessEnvironment env = environment();
    env.remove("QT_LOGGING_RULES");
    env.remove("QT_LOGGING_CONF");
    if (!sessionManager.isEmpty()) {
      env.insert("SESSION_MANAGER", sessionManager);
    }
    env.insert(loggingRules);
    program.setProcessEnvironment(env);
    // The error output is read by the case (messagesPrinted), or goes to the test's.
    program.setProcessChannelMode(readsErrors ? QProcess::ForwardedOutputChannel
                                              : QProcess::ForwardedErrorChannel);
    program.setReadChannel(QProcess::StandardError);
    program.start(file("corvidane"), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    if (waitForMainWindow) {
      ASSERT_TRUE(pollUntil([this] { return !mainWindow().isEmpty(); }))
          << "the main window did not show";
    }
  }

  // The program's largest visible window, by xdotool; empty while it has none.
  QString mainWindow() {
    QString largest;
    int largestArea = 0;
    for (const QString &id : visibleWindows()) {
      const QSize size = windowSize(id);
      if (size.width() * size.height() > largestArea) {
        largestArea = size.width() * size.height();
        largest = id;
      }
    }
    return largest;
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
    ASSERT_TRUE(pollUntil([this] { return program.state() == QProcess::Running; }));
  }

  // Whether the program (its player) has the file open: the keys that play it have run.
  bool hasOpen(const QString &path) const {
    QDirIterator fds(QStringLiteral("/proc/%1/fd").arg(program.processId()), QDir::Files);
    while (fds.hasNext()) {
      if (QFileInfo(fds.next()).symLinkTarget() == path) {
        return true;
      }
    }
    return false;
  }

  // What the program printed on its error output so far, where the case reads it.
  QString messagesPrinted() {
    errors += QString::fromLocal8Bit(program.readAllStandardError());
    return errors;
  }

  // Whether the program prints the text on its error output within seconds.
  bool prints(const QString &text) {
    return pollUntil(
        [&] {
          program.waitForReadyRead(50);
          return messagesPrinted().contains(text);
        },
        5000);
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

  void expectSongsAndKeysWritten(int playingRow = 2) {
    const QByteArray list = read("Library/Standard.ini");
    for (const QString &song : songs) {
      EXPECT_TRUE(list.contains(song.toUtf8())) << song.toStdString();
    }
    const QByteArray settings = read("Options/Properties.ini");
    EXPECT_TRUE(settings.contains("FullScreen=False\r\n")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("Sound=48\r\n")) << settings.toStdString();
    EXPECT_TRUE(
        settings.contains(QByteArray("Playing_Track=") + QByteArray::number(playingRow) + "\r\n"))
        << settings.toStdString();
    EXPECT_TRUE(settings.contains("Playing_File=" + songs[playingRow - 1].toUtf8() + "\r\n"))
        << settings.toStdString();
    EXPECT_TRUE(settings.contains("Visualization=0\r\n")) << settings.toStdString();
  }

  // The library's connection closed as the close closes it: its log copied into the file,
  // the log and its index gone.
  void expectLibraryClosed() {
    EXPECT_FALSE(QFile::exists(file("Library/Library.db-wal")));
    EXPECT_FALSE(QFile::exists(file("Library/Library.db-shm")));
  }

  // Every file whole: no writer's temporary left, the settings file and the list end
  // with a whole line, and the library passes SQLite's check.
  void expectFilesWhole() {
    for (const char *folder : {"Options", "Library"}) {
      const QStringList names = QDir(file(folder)).entryList(QDir::Files | QDir::Hidden);
      for (const QString &name : names) {
        EXPECT_FALSE(name.contains(".filesave-")) << folder << "/" << name.toStdString();
      }
    }
    EXPECT_TRUE(read("Options/Properties.ini").endsWith("\r\n"));
    if (QFile::exists(file("Library/Standard.ini"))) {
      EXPECT_TRUE(read("Library/Standard.ini").endsWith("\r\n"));
    }
    Db::Connection cn;
    cn.Open(file("Library/Library.db"));
    Db::Recordset check;
    check.Open("PRAGMA integrity_check", cn);
    EXPECT_EQ(check.Fields(0).Value(), "ok");
    check.Close();
    cn.Close();
  }

  // Once the second song plays, the program folder made read-only (a disk remounted
  // read-only, a folder another user locked); false when it cannot be made so here.
  bool playThenLock() {
    playSecondSong();
    EXPECT_TRUE(pollUntil([this] { return hasOpen(songs[1]); })) << "the second song did not play";
    settingsAtLock = read("Options/Properties.ini");
    readOnly = std::make_unique<ReadOnlyFolder>(dir.path());
    return readOnly->holds();
  }

  // The folder writable again, each file the close writes named on the error output as not
  // written, and the files as they were.
  void expectEachFileNamedAndUnchanged() {
    readOnly.reset();
    for (const char *name : {"Library/Standard.ini", "Options/Properties.ini"}) {
      EXPECT_TRUE(prints(file(name) + " was not written")) << name << "\n" << errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(file("Library/Standard.ini")));
    EXPECT_EQ(read("Options/Properties.ini"), settingsAtLock);
  }

  // The program's visible windows that were not among before.
  QStringList openedSince(const QStringList &before) const {
    QStringList opened;
    for (const QString &id : visibleWindows()) {
      if (!before.contains(id)) {
        opened << id;
      }
    }
    return opened;
  }

  std::unique_ptr<ReadOnlyFolder> readOnly;
  QByteArray settingsAtLock;

  QStringList songs;
  // QT_LOGGING_RULES or QT_LOGGING_CONF for the program, as a user sets them.
  QProcessEnvironment loggingRules;
  bool readsErrors = false;
  QString errors;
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
  expectLibraryClosed();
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
  ASSERT_TRUE(pollUntil([this] {
    return read("Library/Standard.ini").contains(songs[2].toUtf8());
  })) << "the close did not write the list";
  EXPECT_FALSE(program.waitForFinished(1000)) << "the close was not held up";
  ::kill(pid_t(program.processId()), SIGTERM);
  EXPECT_TRUE(endsWith(128 + SIGTERM, 5000));
}

// Before the main window is up (here the first-run window) a signal ends the program
// with status 0, saving nothing: no main window is made to be closed.
TEST_F(ProgramEnd, SignalBeforeTheMainWindowSavesNothing) {
  QByteArray settings = kSettings;
  settings.replace("Installed_Program=True", "Installed_Program=False");
  writeSettings(settings);
  start({}, false);
  ASSERT_TRUE(pollUntil([this] { return !visibleWindows().isEmpty(); }))
      << "the first-run window did not show";
  const QByteArray before = read("Options/Properties.ini");
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(endsWith(0));
  EXPECT_EQ(QString::fromLatin1(read("Options/Properties.ini")), QString::fromLatin1(before));
  EXPECT_FALSE(QFile::exists(file("Library/Standard.ini")));
}

// The session manager's request to save: the program writes what the close writes and
// goes on; the session's end (die) then closes it as its close button does, writing
// again what the save wrote once it has been taken back.
TEST_F(ProgramEnd, SessionManagersSaveWritesWhatTheCloseWrites) {
  QProcess manager;
  const auto nextLine = [&manager] { return nextLineOf(manager); };
  ASSERT_NO_FATAL_FAILURE(startUnder(manager));
  playSecondSong();
  ASSERT_FALSE(QFile::exists(file("Library/Standard.ini")));

  manager.write("save\n");
  ASSERT_EQ(nextLine(), "sent save");
  EXPECT_EQ(nextLine(), "done 1");
  EXPECT_EQ(program.state(), QProcess::Running) << "the save ended the program";
  expectSongsAndKeysWritten();

  ASSERT_TRUE(QFile::remove(file("Library/Standard.ini")));
  writeSettings(kSettings);
  manager.write("die\n");
  ASSERT_EQ(nextLine(), "sent die");
  EXPECT_TRUE(endsWith(0));
  expectSongsAndKeysWritten();
  expectLibraryClosed();
  manager.closeWriteChannel();
  manager.waitForFinished(5000);
}

// A save that allows no interaction (a shutdown that cannot wait for the user): the list
// not written is named in no box but on the error output, the answer, that the save failed,
// comes at once and the program goes on. A folder where the list goes keeps it from being
// written, whoever runs the program.
TEST_F(ProgramEnd, SessionSaveWithoutInteractionOpensNoBox) {
  QProcess manager;
  readsErrors = true;
  ASSERT_NO_FATAL_FAILURE(startUnder(manager));
  playSecondSong();
  ASSERT_TRUE(QDir().mkdir(file("Library/Standard.ini")));
  const QStringList windows = visibleWindows();

  manager.write("save-no-interaction\n");
  ASSERT_EQ(nextLineOf(manager), "sent save-no-interaction");
  EXPECT_EQ(nextLineOf(manager, 10000), QString("done 0")) << "the save waits for an answer";
  EXPECT_EQ(visibleWindows(), windows) << "a window opened";
  EXPECT_EQ(program.state(), QProcess::Running) << "the save ended the program";
  EXPECT_TRUE(read("Options/Properties.ini").contains("Sound=48\r\n"));
  EXPECT_TRUE(prints(file("Library/Standard.ini") + " was not written")) << errors.toStdString();

  ASSERT_TRUE(QDir().rmdir(file("Library/Standard.ini")));
  manager.write("die\n");
  ASSERT_EQ(nextLineOf(manager), "sent die");
  EXPECT_TRUE(endsWith(0));
  expectSongsAndKeysWritten();
  manager.closeWriteChannel();
  manager.waitForFinished(5000);
}

// Qt's messages while the display is there tell of no loss: with a debug category of
// Qt's switched on, each move of the pointer over the window prints one. The program
// runs on, saving nothing, until it is ended.
TEST_F(ProgramEnd, QtMessagesWhileTheDisplayIsThereEndNothing) {
  loggingRules.insert("QT_LOGGING_RULES", "qt.qpa.input.events=true");
  readsErrors = true;
  start();
  playSecondSong();
  const QByteArray settings = read("Options/Properties.ini");
  const QString w = mainWindow();
  const QSize size = windowSize(w);
  const qsizetype printed = messagesPrinted().size();
  for (int i = 1; i <= 10; ++i) {
    xdotool({"mousemove", "--window", w, QString::number(size.width() * i / 12),
             QString::number(size.height() / 3)});
  }
  ASSERT_TRUE(pollUntil([&] {
    program.waitForReadyRead(50);
    return messagesPrinted().indexOf("qt.qpa.input.events", printed) >= 0 ||
           program.state() == QProcess::NotRunning;
  })) << "no message of the pointer's moves\n"
      << errors.toStdString();
  program.waitForFinished(1000);
  ASSERT_EQ(program.state(), QProcess::Running) << "the program ended\n"
                                                << messagesPrinted().toStdString();
  EXPECT_EQ(QString::fromLatin1(read("Options/Properties.ini")), QString::fromLatin1(settings));
  EXPECT_FALSE(QFile::exists(file("Library/Standard.ini")));

  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(endsWith(0));
  expectSongsAndKeysWritten();
}

// The program folder turned read-only while the main window is up (a disk remounted
// read-only, a folder another user locked): an end from outside, a signal or the session's
// end, opens no window and waits for nobody; it names each file it could not write on the
// error output and ends within seconds with status 1, the files as they were. The close
// button in the same state tells its box: a person is there.
class UnwritableFolder : public ProgramEnd {};

struct OutsideEnd {
  const char *name;
  int signalNumber; // 0: the session manager's die
};
void PrintTo(const OutsideEnd &c, std::ostream *os) {
  *os << c.name;
}

class UnwritableFolderFromOutside : public UnwritableFolder,
                                    public ::testing::WithParamInterface<OutsideEnd> {};

TEST_P(UnwritableFolderFromOutside, NamesEachFileAndEndsWithAFailureWithoutAWindow) {
  QProcess manager;
  QString address;
  if (GetParam().signalNumber == 0) {
    address = startSessionManager(manager);
    ASSERT_FALSE(address.isEmpty());
  }
  readsErrors = true;
  start(address);
  if (!address.isEmpty()) {
    ASSERT_EQ(nextLineOf(manager), "registered");
  }
  if (!playThenLock()) {
    GTEST_SKIP() << "root may write in any folder here and may not mount";
  }
  const QStringList before = visibleWindows();
  if (address.isEmpty()) {
    ::kill(pid_t(program.processId()), GetParam().signalNumber);
  } else {
    manager.write("die\n");
    ASSERT_EQ(nextLineOf(manager), "sent die");
  }
  QStringList opened;
  QDeadlineTimer deadline(5000);
  bool ended = false;
  while (!ended && !deadline.hasExpired()) {
    for (const QString &id : openedSince(before)) {
      if (!opened.contains(id)) {
        opened << id;
      }
    }
    ended = program.waitForFinished(50);
  }
  ASSERT_TRUE(ended) << "the program did not end within 5 s\n" << messagesPrinted().toStdString();
  EXPECT_TRUE(opened.isEmpty()) << "a window opened";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1) << "an end that wrote nothing ended as a success";
  expectEachFileNamedAndUnchanged();
  if (!address.isEmpty()) {
    manager.closeWriteChannel();
    manager.waitForFinished(5000);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, UnwritableFolderFromOutside,
                         ::testing::Values(OutsideEnd{"SIGTERM", SIGTERM},
                                           OutsideEnd{"SessionDie", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnwritableFolder, TheCloseButtonTellsItsBox) {
  start();
  if (!playThenLock()) {
    GTEST_SKIP() << "root may write in any folder here and may not mount";
  }
  const QStringList before = visibleWindows();
  xdotool({"windowactivate", "--sync", mainWindow(), "key", "alt+F4"});
  QString box;
  ASSERT_TRUE(pollUntil(
      [&] {
        const QStringList opened = openedSince(before);
        box = opened.isEmpty() ? QString() : opened.last();
        return !box.isEmpty() || program.state() == QProcess::NotRunning;
      },
      10000))
      << "no box within 10 s";
  ASSERT_FALSE(box.isEmpty()) << "the program ended without its box";
  EXPECT_FALSE(program.waitForFinished(1000)) << "the box did not wait for the user";
  xdotool({"windowactivate", "--sync", box, "key", "Escape"});
  EXPECT_TRUE(program.waitForFinished(10000)) << "the program did not end with its box";
  readOnly.reset();
  EXPECT_FALSE(QFile::exists(file("Library/Standard.ini")));
  EXPECT_EQ(read("Options/Properties.ini"), settingsAtLock);
}

// A save the session manager asks for while the program folder cannot be written is answered
// as failed, each file named on the error output; where errors may interact, a box tells them
// too, and the shutdown is called off for the person it told. Once the folder can be written
// again, a save succeeds.
struct SessionSaveCase {
  const char *name;
  bool interaction; // errors may interact
};
void PrintTo(const SessionSaveCase &c, std::ostream *os) {
  *os << c.name;
}

class UnwritableFolderSessionSave : public UnwritableFolder,
                                    public ::testing::WithParamInterface<SessionSaveCase> {};

TEST_P(UnwritableFolderSessionSave, AnswersThatTheSaveFailedAndNamesEachFile) {
  QProcess manager;
  readsErrors = true;
  ASSERT_NO_FATAL_FAILURE(startUnder(manager));
  if (!playThenLock()) {
    GTEST_SKIP() << "root may write in any folder here and may not mount";
  }
  const QStringList before = visibleWindows();
  const QString save = GetParam().interaction ? "save" : "save-no-interaction";
  manager.write(save.toLatin1() + "\n");
  ASSERT_EQ(nextLineOf(manager), "sent " + save);
  if (GetParam().interaction) {
    QString box;
    ASSERT_TRUE(pollUntil(
        [&] {
          const QStringList opened = openedSince(before);
          box = opened.isEmpty() ? QString() : opened.last();
          return !box.isEmpty();
        },
        10000))
        << "no box within 10 s";
    xdotool({"windowactivate", "--sync", box, "key", "Escape"});
    EXPECT_EQ(nextLineOf(manager, 10000), "interaction done 1")
        << "the shutdown was not called off";
  }
  EXPECT_EQ(nextLineOf(manager, 10000), "done 0");
  EXPECT_TRUE(openedSince(before).isEmpty()) << "a window is open";
  EXPECT_EQ(program.state(), QProcess::Running) << "the save ended the program";
  expectEachFileNamedAndUnchanged();

  manager.write("save-no-interaction\n");
  ASSERT_EQ(nextLineOf(manager), "sent save-no-interaction");
  EXPECT_EQ(nextLineOf(manager, 10000), "done 1") << "a save that wrote everything failed";
  expectSongsAndKeysWritten();
  manager.write("die\n");
  ASSERT_EQ(nextLineOf(manager), "sent die");
  EXPECT_TRUE(endsWith(0));
  manager.closeWriteChannel();
  manager.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(Saves, UnwritableFolderSessionSave,
                         ::testing::Values(SessionSaveCase{"ErrorsMayInteract", true},
                                           SessionSaveCase{"NoInteraction", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The display going away under the running program (a logout without a session
// manager, a display manager restarted, a remote display dropped): what the close writes
// is written from what the program holds, the library is closed, and the program ends
// with status 1 within a few seconds. Each case has an X server of its own to end.
class DisplayLoss : public ProgramEnd {
protected:
  void SetUp() override {
    ProgramEnd::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    ASSERT_TRUE(own->start({})) << "no X server of the case's own";
    screen = own.get();
  }

  // The X server ended; the program ends within a few seconds.
  ::testing::AssertionResult endsWithTheDisplay() {
    screen->endServer();
    return endsWith(1, 5000);
  }

  std::unique_ptr<X11Desktop> own = std::make_unique<X11Desktop>();
};

// The loss is learnt whatever logging rules the user set (Qt's X11 platform tells of it
// with a warning of the default category, which some of them switch off), and what the
// rules switch off stays off.
struct RulesCase {
  const char *name;
  const char *rules;     // QT_LOGGING_RULES; null: none
  const char *rulesFile; // the [Rules] of a file QT_LOGGING_CONF names; null: none
  bool warningsShown;    // whether the rules show the default category's warnings
};
void PrintTo(const RulesCase &c, std::ostream *os) {
  *os << c.name;
}

class DisplayLossUnderRules : public DisplayLoss,
                              public ::testing::WithParamInterface<RulesCase> {};

TEST_P(DisplayLossUnderRules, KeepsTheListAndTheKeys) {
  const RulesCase &c = GetParam();
  if (c.rules != nullptr) {
    loggingRules.insert("QT_LOGGING_RULES", c.rules);
  }
  if (c.rulesFile != nullptr) {
    QFile conf(dir.filePath("qtlogging.ini"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QByteArray("[Rules]\n") + c.rulesFile + "\n");
    loggingRules.insert("QT_LOGGING_CONF", conf.fileName());
  }
  readsErrors = true;
  start();
  playSecondSong();
  ASSERT_TRUE(pollUntil([this] { return hasOpen(songs[1]); })) << "the second song did not play";
  ASSERT_TRUE(endsWithTheDisplay()) << messagesPrinted().toStdString();
  expectSongsAndKeysWritten();
  expectLibraryClosed();
  expectFilesWhole();
  EXPECT_EQ(messagesPrinted().contains("X11 connection broke"), c.warningsShown)
      << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DisplayLossUnderRules,
    ::testing::Values(RulesCase{"None", nullptr, nullptr, true},
                      RulesCase{"DefaultWarningsOff", "default.warning=false", nullptr, false},
                      RulesCase{"WarningsOff", "*.warning=false", nullptr, false},
                      RulesCase{"AllOff", "*=false", nullptr, false},
                      RulesCase{"FileWithWarningsOff", nullptr, "*.warning=false", false}),
    [](const auto &info) { return std::string(info.param.name); });

// A modal box runs its own event loop: the error box of a song that does not play.
TEST_F(DisplayLoss, KeepsTheListAndTheKeysWhileAModalBoxIsOpen) {
  QFile broken(songs[2]);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("no sound in here\n");
  broken.close();
  start();
  playSecondSong();
  ASSERT_TRUE(pollUntil([this] { return hasOpen(songs[1]); })) << "the second song did not play";
  const qsizetype windows = visibleWindows().size();
  xdotool({"key", "Down", "Return"});
  ASSERT_TRUE(pollUntil([&] { return visibleWindows().size() > windows; }))
      << "no box for the song that does not play";
  ASSERT_TRUE(endsWithTheDisplay());
  expectSongsAndKeysWritten(3);
  expectLibraryClosed();
  expectFilesWhole();
}

// The display's loss with the program folder turned read-only: each file not written named
// on the error output, status 1 within seconds.
TEST_F(DisplayLoss, NamesEachFileItCouldNotWrite) {
  readsErrors = true;
  start();
  if (!playThenLock()) {
    GTEST_SKIP() << "root may write in any folder here and may not mount";
  }
  ASSERT_TRUE(endsWithTheDisplay()) << messagesPrinted().toStdString();
  expectEachFileNamedAndUnchanged();
}

// The display gone while the main window loads: the program ends saving nothing and
// cutting nothing. The program is stopped once its load has begun (it writes the
// program folder into the settings file first), the X server ended, and the program
// let go on; a library of many rows keeps the load going long enough.
TEST_F(DisplayLoss, DuringTheStartSavesNothing) {
  {
    Db::Connection cn;
    LibraryFile::open(cn, file("Library/Library.db"));
    cn.Execute("BEGIN");
    LibraryStatements::RowInserter rows(cn, LibraryStatements::Table::Music);
    for (int i = 4; i < 20000; ++i) {
      const QString song = file(QStringLiteral("Music/more/%1.mp3").arg(i));
      rows.insert({song, QStringLiteral("More %1").arg(i), "Artist", "Album", "2020", "Rock", "",
                   file("Music/more"), ""},
                  i);
    }
    cn.Execute("COMMIT");
  }
  start({}, false);
  ASSERT_TRUE(pollUntil(
      [this] { return read("Options/Properties.ini").contains("Location_Of_Program="); }, 30000, 1))
      << "the main window's load did not begin";
  ::kill(pid_t(program.processId()), SIGSTOP);
  const QByteArray settings = read("Options/Properties.ini");
  screen->endServer();
  ::kill(pid_t(program.processId()), SIGCONT);
  ASSERT_TRUE(endsWith(1, 5000));
  EXPECT_EQ(QString::fromLatin1(read("Options/Properties.ini")), QString::fromLatin1(settings));
  EXPECT_FALSE(QFile::exists(file("Library/Standard.ini")));
  expectFilesWhole();
}

// Inside: a program of the main window's own in this test program, its ends from
// outside connected as main connects them, a signal or a session save that comes
// inside a nested event loop (a modal window, DoEvents of a long action, the main
// window's load). The outer case runs it as a child and checks what it wrote; a line on
// its output names its program folder.
const char *const InnerVariable = "CORVIDANE_END_INNER";

class ProgramEndInner : public MainWindowTest {
protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(InnerVariable)) {
      GTEST_SKIP() << "runs inside ProgramEndNested and ProgramEndDuringTheLoad";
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

  // Settings a save would write otherwise (as kSettings), no list, and a load that
  // builds the album strip, whose first step lets the events run (DoEvents).
  void prepareLoad() {
    writeSettings({"[Settings]", "FullScreen=false", "Sound=47.6", "[Library]", "Visualization=9"});
    QFile::remove(folder.file("Library/Standard.ini"));
    Module_Geral::Importar_Media = true;
  }

  // What runs after the nested loop: it must never come.
  void wentOn() { folder.write("went-on", "the program went on after its close"); }

  EndSignals ends;
};

TEST_F(ProgramEndInner, ModalWindow) {
  startPlaying();
  ::ProgramEnd::install(ends);
  QTimer::singleShot(300, [] { ::raise(SIGTERM); });
  Form_Preferencias::instance()->Show(Form::Modal);
  wentOn();
}

TEST_F(ProgramEndInner, DoEventsOfALongAction) {
  startPlaying();
  ::ProgramEnd::install(ends);
  QTimer::singleShot(300, [] { ::raise(SIGTERM); });
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    DoEvents();
    QThread::msleep(5);
  }
  wentOn();
}

// The signal waits in its pipe until the load lets the events run.
TEST_F(ProgramEndInner, SignalDuringTheLoad) {
  prepareLoad();
  ::ProgramEnd::install(ends);
  ::raise(SIGTERM);
  Form_Principal::instance();
  wentOn();
}

// The session manager's request waits on its connection, sent before the load begins
// (the outer case makes the file "go" once it is), until the load lets the events run.
// Runs on the X11 platform with a session manager.
TEST_F(ProgramEndInner, SessionSaveDuringTheLoad) {
  prepareLoad();
  ::ProgramEnd::install(ends);
  bool askedWhileLoading = false;
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &ends, [&](QSessionManager &) {
    askedWhileLoading = Form_Principal::exists() && !Form_Principal::instance()->loadFinished();
  });
  ASSERT_TRUE(pollUntil([this] { return QFile::exists(folder.file("go")); }));
  Form_Principal *w = Form_Principal::instance();
  EXPECT_TRUE(askedWhileLoading) << "the request did not come during the load";
  EXPECT_TRUE(w->loadFinished());
  EXPECT_FALSE(QFile::exists(folder.file("Library/Standard.ini")));
  EXPECT_EQ(setting("Settings", "FullScreen"), QString("false"));
  EXPECT_EQ(setting("Settings", "Sound"), QString("47.6"));
  EXPECT_EQ(setting("Library", "Visualization"), QString("9"));
}

// The program's own messages under the rules the outer case sets: a failure no box reports
// is a critical message, and a warning.
TEST_F(ProgramEndInner, OwnMessagesUnderTheRules) {
  ::ProgramEnd::install(ends);
  EventGuard::setReporter({});
  EventGuard::run([] { throw std::runtime_error("a critical message of the program"); });
  qWarning("a warning of the program");
}

// Runs an inner case in a child of this program; extra names variables of its own.
struct Child {
  QProcess process;
  QString folder;
  QString output;
};
void runInner(Child &child, const char *name, const QProcessEnvironment &extra = {},
              const std::function<void(const QString &folder)> &whenFolderKnown = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(InnerVariable, "1");
  env.insert(extra);
  child.process.setProcessEnvironment(env);
  child.process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=ProgramEndInner.") + name});
  QDeadlineTimer deadline(60000);
  while (child.folder.isEmpty() && !deadline.hasExpired() &&
         child.process.state() != QProcess::NotRunning) {
    child.process.waitForReadyRead(100);
    while (child.process.canReadLine()) {
      const QString line = QString::fromLocal8Bit(child.process.readLine());
      child.output += line;
      if (line.startsWith("folder: ")) {
        child.folder = line.mid(8).trimmed();
      }
    }
  }
  if (!child.folder.isEmpty() && whenFolderKnown) {
    whenFolderKnown(child.folder);
  }
  child.process.waitForFinished(60000);
  child.output += QString::fromLocal8Bit(child.process.readAll());
}

class ProgramEndNested : public ::testing::TestWithParam<const char *> {};

TEST_P(ProgramEndNested, ClosesAndNothingMoreRuns) {
  Child child;
  runInner(child, GetParam());
  ASSERT_FALSE(child.folder.isEmpty()) << child.output.toStdString();
  const auto cleanUp = qScopeGuard([&child] { QDir(child.folder).removeRecursively(); });
  ASSERT_EQ(child.process.exitStatus(), QProcess::NormalExit) << child.output.toStdString();
  EXPECT_EQ(child.process.exitCode(), 0) << child.output.toStdString();
  EXPECT_FALSE(QFile::exists(child.folder + "/went-on"));

  QFile list(child.folder + "/Library/Standard.ini");
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  const QByteArray rows = list.readAll();
  for (const char *song : {"/music/1.mp3", "/music/2.mp3", "/music/3.mp3"}) {
    EXPECT_TRUE(rows.contains(song)) << song;
  }
  QFile settings(child.folder + "/Options/Properties.ini");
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

// A signal or a session save that comes while the main window loads saves nothing: its
// grids and values are not yet the user's.
TEST(ProgramEndDuringTheLoad, SignalEndsTheProgramAndSavesNothing) {
  Child child;
  runInner(child, "SignalDuringTheLoad");
  ASSERT_FALSE(child.folder.isEmpty()) << child.output.toStdString();
  const auto cleanUp = qScopeGuard([&child] { QDir(child.folder).removeRecursively(); });
  ASSERT_EQ(child.process.exitStatus(), QProcess::NormalExit) << child.output.toStdString();
  EXPECT_EQ(child.process.exitCode(), 0) << child.output.toStdString();
  EXPECT_FALSE(QFile::exists(child.folder + "/went-on"));
  EXPECT_FALSE(QFile::exists(child.folder + "/Library/Standard.ini"));
  QFile settings(child.folder + "/Options/Properties.ini");
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  const QByteArray keys = settings.readAll();
  for (const char *key : {"FullScreen=false\r\n", "Sound=47.6\r\n", "Visualization=9\r\n"}) {
    EXPECT_TRUE(keys.contains(key)) << key << "\n" << keys.toStdString();
  }
}

// Rules that switch the default category's warnings off (the filter keeps those warnings for
// the loss of the display) still let the program's own critical messages through, and keep its
// warnings off.
TEST_F(ProgramEnd, TheProgramsCriticalMessagesArePrintedUnderRulesWithoutWarnings) {
  QProcessEnvironment env;
  env.insert("DISPLAY", desktop->display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("QT_LOGGING_RULES", "default.warning=false");
  Child child;
  child.process.setProcessChannelMode(QProcess::MergedChannels);
  runInner(child, "OwnMessagesUnderTheRules", env);
  ASSERT_FALSE(child.folder.isEmpty()) << child.output.toStdString();
  const auto cleanUp = qScopeGuard([&child] { QDir(child.folder).removeRecursively(); });
  EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
  EXPECT_TRUE(child.output.contains("a critical message of the program"))
      << child.output.toStdString();
  EXPECT_FALSE(child.output.contains("a warning of the program")) << child.output.toStdString();
}

TEST_F(ProgramEnd, SessionSaveDuringTheLoadSavesNothingAndTheProgramGoesOn) {
  QProcess manager;
  const QString address = startSessionManager(manager);
  ASSERT_FALSE(address.isEmpty());
  const auto nextLine = [&manager] { return nextLineOf(manager); };

  QProcessEnvironment env;
  env.insert("DISPLAY", desktop->display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("SESSION_MANAGER", address);
  Child child;
  QString registered, sent;
  runInner(child, "SessionSaveDuringTheLoad", env, [&](const QString &folder) {
    registered = nextLine();
    manager.write("save\n");
    sent = nextLine();
    QFile go(folder + "/go");
    go.open(QIODevice::WriteOnly);
  });
  ASSERT_FALSE(child.folder.isEmpty()) << child.output.toStdString();
  const auto cleanUp = qScopeGuard([&child] { QDir(child.folder).removeRecursively(); });
  EXPECT_EQ(registered, "registered");
  EXPECT_EQ(sent, "sent save");
  EXPECT_EQ(nextLine(), "done 1");
  EXPECT_EQ(child.process.exitCode(), 0) << child.output.toStdString();
  EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
  manager.closeWriteChannel();
  manager.waitForFinished(5000);
}

} // namespace
