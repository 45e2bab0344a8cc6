// The built program on a start it refuses: its settings path is no file it can read, or its
// damaged settings cannot be put back as shipped. Each case starts the real program in a
// program folder of its own on an X desktop of the suite's own (Xvfb and openbox): its one box
// shows within seconds, Escape closes it as a user would or SIGTERM ends the program as a logout
// does, and the program ends at once with a non-zero status, its folder as it was. The box's words
// are the start's tests' (StartTest).
#include "support/ProgramOnDesktop.h"
#include "support/ReadOnlyFolder.h"
#include "support/SettingsBytes.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <csignal>
#include <functional>
#include <memory>
#include <ostream>

#include <sys/stat.h>

namespace {

// What each entry of a folder is, by its path in the folder, without opening any but plain
// files: its type and permission bits, where a link leads, a plain file's bytes.
QMap<QString, QString> entriesOf(const QString &folder) {
  QMap<QString, QString> entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    QString entry =
        QStringLiteral("%1 %2").arg(st.st_mode, 0, 8).arg(QFileInfo(path).symLinkTarget());
    QFile f(path);
    if (S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly)) {
      entry += QString::fromLatin1(f.readAll().toHex());
    }
    entries.insert(QDir(folder).relativeFilePath(path), entry);
  }
  return entries;
}

struct RefusedCase {
  const char *name;
  std::function<void(const QString &settings)> make;
  bool unreadable = false;     // a file the program may not read, also as root
  bool readOnlyFolder = false; // the program folder, where nothing can be written
};

void PrintTo(const RefusedCase &c, std::ostream *os) {
  *os << c.name;
}

class RefusedStart : public ProgramOnDesktop, public ::testing::WithParamInterface<RefusedCase> {
protected:
  void SetUp() override {
    if (desktop == nullptr) {
      GTEST_SKIP() << "no X desktop (Xvfb, openbox, xdotool)";
    }
    screen = desktop;
    stageProgram(QStringLiteral(CORVIDANE_PROGRAM), {"Options", "Library/Playlist"});
  }
};

// How the user or the desktop ends the program while its box is open.
enum class Closing {
  Escape, // the box closed as a user would
  Signal, // SIGTERM: a logout or a shutdown
};

TEST_P(RefusedStart, ShowsOneBoxAndEndsWithAFailureStatusTouchingNothing) {
  for (const Closing closing : {Closing::Escape, Closing::Signal}) {
    SCOPED_TRACE(closing == Closing::Escape ? "Escape" : "SIGTERM");
    const RefusedCase &c = GetParam();
    const QString settings = file("Options/Properties.ini");
    if (!QFileInfo(settings).exists() && !QFileInfo(settings).isSymLink()) {
      c.make(settings);
    }
    if (c.unreadable) {
      QFile::setPermissions(settings, {});
      // Root reads any file: the program runs without the overrides of the permission bits.
      program.setChildProcessModifier(UnreadableFile::withoutOverridesAfterExec);
    }
    const QMap<QString, QString> before = entriesOf(dir.path());
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (c.readOnlyFolder) {
      readOnly = std::make_unique<ReadOnlyFolder>(dir.path());
      if (!readOnly->holds()) {
        GTEST_SKIP() << "root may write in any folder here and may not mount";
      }
    }

    program.setProcessEnvironment(environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(file("corvidane"), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

    QStringList windows;
    ASSERT_TRUE(pollUntil(
        [&] {
          windows = visibleWindows();
          return !windows.isEmpty() || program.state() == QProcess::NotRunning;
        },
        10000))
        << "no box within 10 s: the start is held up";
    ASSERT_EQ(windows.size(), 1) << "one box, and no other window";
    EXPECT_TRUE(program.state() == QProcess::Running) << "the box waits for the user";
    if (closing == Closing::Escape) {
      xdotool({"windowactivate", "--sync", windows[0], "key", "Escape"});
    } else {
      ::kill(pid_t(program.processId()), SIGTERM);
    }
    ASSERT_TRUE(program.waitForFinished(5000)) << "the program did not end with its box";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0) << "a refused start ended as a success";
    readOnly.reset();
    EXPECT_EQ(entriesOf(dir.path()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedStart,
    ::testing::Values(
        RefusedCase{"folder", [](const QString &f) { QDir().mkpath(f); }},
        RefusedCase{"pipe",
                    [](const QString &f) { ::mkfifo(QFile::encodeName(f).constData(), 0644); }},
        RefusedCase{"linkToDevZero", [](const QString &f) { QFile::link("/dev/zero", f); }},
        RefusedCase{"unreadableFile",
                    [](const QString &f) {
                      QFile out(f);
                      out.open(QIODevice::WriteOnly);
                      out.write(SettingsBytes::shipped());
                    },
                    true},
        RefusedCase{"damagedInAReadOnlyFolder",
                    [](const QString &f) {
                      QFile out(f);
                      out.open(QIODevice::WriteOnly);
                      out.write(QByteArray(SettingsBytes::shipped().size(), '\0'));
                    },
                    false, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
