// The built program on a start it refuses: its settings path is no file it can read, its
// damaged settings cannot be put back as shipped, or its whole settings cannot be written where
// they are (a folder the user may not write, an immutable folder, a read-only mount). Each case
// starts the real program in a program folder of its own on an X desktop of the suite's own
// (Xvfb and openbox): its one box shows within seconds, Escape closes it as a user would or
// SIGTERM ends the program as a logout does, and the program ends at once with a non-zero status,
// its folder as it was. The box's words are the start's tests' (StartTest).
#include "support/ImmutableEntry.h"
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

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What keeps the program from its settings besides what the case makes.
enum class Block {
  None,
  Unreadable,       // a file the program may not read, also as root
  ReadOnlyMount,    // the program folder, bound read-only over itself (or, not as root, its mode)
  ImmutableOptions, // the Options folder's immutable attribute, which stops root too (root only)
  OptionsOfMode555, // a folder the user may not write: the program runs as a user who is not
                    // root (nobody, when the test runs as root)
};

struct RefusedCase {
  const char *name;
  std::function<void(const QString &settings)> make;
  Block block = Block::None;
};

// The settings as shipped, as a whole file.
void shippedFile(const QString &settings) {
  QFile out(settings);
  out.open(QIODevice::WriteOnly);
  out.write(SettingsBytes::shipped());
}

// The user the program runs as in a case of a user who is not root: nobody, when the test
// runs as root.
constexpr uid_t kNobody = 65534;

// Gives the folder and every entry in it to nobody, but the program (a link to the built one).
void giveToNobody(const QString &folder, const QString &program) {
  QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  QStringList paths{folder};
  while (it.hasNext()) {
    paths << it.next();
  }
  paths.removeAll(program);
  for (const QString &path : paths) {
    [[maybe_unused]] const int r = ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody);
  }
}

// For the program started as nobody, between its fork and its exec.
void becomeNobody() {
  [[maybe_unused]] int r = ::setgroups(0, nullptr);
  r = ::setgid(kNobody);
  r = ::setuid(kNobody);
}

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
    QProcessEnvironment env = environment();
    if (c.block == Block::Unreadable) {
      QFile::setPermissions(settings, {});
      // Root reads any file: the program runs without the overrides of the permission bits.
      program.setChildProcessModifier(UnreadableFile::withoutOverridesAfterExec);
    } else if (c.block == Block::OptionsOfMode555) {
      if (::geteuid() == 0) {
        giveToNobody(dir.path(), file("corvidane"));
        program.setChildProcessModifier(becomeNobody);
        env.insert("HOME", dir.path());
        env.remove("XDG_RUNTIME_DIR");
      }
      QFile::setPermissions(file("Options"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::ExeOther);
    }
    const QMap<QString, QString> before = entriesOf(dir.path());
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::unique_ptr<ImmutableEntry> immutable;
    if (c.block == Block::ReadOnlyMount) {
      readOnly = std::make_unique<ReadOnlyFolder>(dir.path());
      if (!readOnly->holds()) {
        GTEST_SKIP() << "root may write in any folder here and may not mount";
      }
    } else if (c.block == Block::ImmutableOptions) {
      immutable = std::make_unique<ImmutableEntry>(file("Options"));
      if (!immutable->holds()) {
        GTEST_SKIP() << "no immutable attribute here (root, on a file system that keeps it)";
      }
    }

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
    if (closing == Closing::Escape) {
      xdotool({"windowactivate", "--sync", windows[0], "key", "Escape"});
    } else {
      ::kill(pid_t(program.processId()), SIGTERM);
    }
    ASSERT_TRUE(program.waitForFinished(5000)) << "the program did not end with its box";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0) << "a refused start ended as a success";
    readOnly.reset();
    immutable.reset();
    EXPECT_EQ(entriesOf(dir.path()), before);
  }
  // The temporary folder is removed by its owner.
  QFile::setPermissions(file("Options"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedStart,
    ::testing::Values(
        RefusedCase{"folder", [](const QString &f) { QDir().mkpath(f); }},
        RefusedCase{"pipe",
                    [](const QString &f) { ::mkfifo(QFile::encodeName(f).constData(), 0644); }},
        RefusedCase{"linkToDevZero", [](const QString &f) { QFile::link("/dev/zero", f); }},
        RefusedCase{"unreadableFile", shippedFile, Block::Unreadable},
        RefusedCase{"damagedInAReadOnlyFolder",
                    [](const QString &f) {
                      QFile out(f);
                      out.open(QIODevice::WriteOnly);
                      out.write(QByteArray(SettingsBytes::shipped().size(), '\0'));
                    },
                    Block::ReadOnlyMount},
        RefusedCase{"wholeInAReadOnlyMount", shippedFile, Block::ReadOnlyMount},
        RefusedCase{"wholeInAnImmutableFolder", shippedFile, Block::ImmutableOptions},
        RefusedCase{"wholeInAFolderOfMode555AsAUser", shippedFile, Block::OptionsOfMode555}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
