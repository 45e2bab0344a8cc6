// The built program on a start it refuses: its settings path is no file it can read, or its
// damaged settings cannot be put back as shipped. Each case starts the real program in a
// program folder of its own on an X desktop of the suite's own (Xvfb and openbox): its one box
// shows within seconds, Escape closes it as a user would, and the program ends at once with a
// non-zero status, its folder as it was. The box's words are the start's tests' (StartTest).
#include "support/ReadOnlyFolder.h"
#include "support/SettingsBytes.h"
#include "support/UnreadableFile.h"
#include "support/X11Desktop.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Polls what the program, another process, does, sleeping between looks.
bool pollUntil(const std::function<bool()> &condition, int ms) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QThread::msleep(50);
  }
  return true;
}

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

class RefusedStart : public ::testing::TestWithParam<RefusedCase> {
protected:
  static void SetUpTestSuite() {
    if (!X11Desktop::missingTool().isEmpty()) {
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
      GTEST_SKIP() << "no X desktop (Xvfb, openbox, xdotool)";
    }
    ASSERT_TRUE(dir.isValid());
    // The staged program folder's languages and the program (hard-linked).
    const QString staged = QFileInfo(QStringLiteral(CORVIDANE_PROGRAM)).path();
    for (const char *sub : {"Options", "Languages", "Library/Playlist"}) {
      QDir().mkpath(file(sub));
    }
    QDirIterator languages(staged + "/Languages", QDir::Files);
    while (languages.hasNext()) {
      const QString f = languages.next();
      QFile::copy(f, file("Languages/" + QFileInfo(f).fileName()));
    }
    if (::link(CORVIDANE_PROGRAM, QFile::encodeName(file("corvidane")).constData()) != 0) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(CORVIDANE_PROGRAM), file("corvidane")));
    }
  }

  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
  }

  QString file(const QString &relative) const { return dir.filePath(relative); }

  QString xdotool(const QStringList &arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", desktop->display());
    p.setProcessEnvironment(env);
    p.start("xdotool", arguments);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }

  QStringList visibleWindows() {
    return xdotool({"search", "--all", "--onlyvisible", "--pid",
                    QString::number(program.processId()), "--name", ""})
        .split('\n', Qt::SkipEmptyParts);
  }

  static inline X11Desktop *desktop = nullptr;
  QTemporaryDir dir;
  QProcess program;
};

TEST_P(RefusedStart, ShowsOneBoxAndEndsWithAFailureStatusTouchingNothing) {
  const RefusedCase &c = GetParam();
  const QString settings = file("Options/Properties.ini");
  c.make(settings);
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

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", desktop->display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.remove("DBUS_SESSION_BUS_ADDRESS");
  env.remove("SESSION_MANAGER");
  program.setProcessEnvironment(env);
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
  xdotool({"windowactivate", "--sync", windows[0], "key", "Escape"});
  ASSERT_TRUE(program.waitForFinished(5000)) << "the program did not end when its box closed";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0) << "a refused start ended as a success";
  readOnly.reset();
  EXPECT_EQ(entriesOf(dir.path()), before);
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
