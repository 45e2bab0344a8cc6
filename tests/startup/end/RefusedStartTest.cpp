// The built program on a start it refuses: its settings path is no file it can read, its
// damaged settings cannot be put back as shipped, its whole settings cannot be written where
// they are (a folder the user may not write, an immutable or append-only folder, an
// append-only file, a read-only mount, a full disk), or its library cannot be written (the
// same, for Library). Each case starts the real program twice in a program folder of its own on
// an X desktop of the suite's own (Xvfb and openbox): its one box shows within seconds, Escape
// closes it as a user would or SIGTERM ends the program as a logout does, and the program ends
// at once with a non-zero status, its folder as it was, hidden entries included. The box's
// words are the start's tests' (StartTest).
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "support/FullDisk.h"
#include "support/ImmutableEntry.h"
#include "support/ProgramOnDesktop.h"
#include "support/ReadOnlyFolder.h"
#include "support/SettingsBytes.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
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
// files: its type and permission bits, where a link leads, a digest of a plain file's bytes (the
// program among them is large).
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
      entry += QString::fromLatin1(
          QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
    entries.insert(QDir(folder).relativeFilePath(path), entry);
  }
  return entries;
}

// What keeps the program from its files besides what the case makes, on the case's entry.
enum class Block {
  None,
  Unreadable,    // a file the program may not read, also as root
  ReadOnlyMount, // bound read-only over itself (or, not as root, its mode)
  Immutable,     // the immutable attribute, which stops root too (root only)
  AppendOnly,    // the append-only attribute: a file that may only grow, a folder that loses
                 // no entry (root only)
  Mode555,       // a folder the user may not write (not as root: see asAUser)
  FullDisk,      // a small file system filled to its last byte (or, not as root, a size limit)
};

struct RefusedCase {
  const char *name;
  std::function<void(const QString &settings)> make;
  Block block = Block::None;
  const char *entry = "Options/Properties.ini"; // what the block is on
  // The program runs as a user who is not root: nobody, when the test runs as root.
  bool asAUser = false;
};

// The settings as shipped, as a whole file.
void shippedFile(const QString &settings) {
  QFile out(settings);
  out.open(QIODevice::WriteOnly);
  out.write(SettingsBytes::shipped());
}

// The shipped settings, after a first run, and a library of one song beside them.
void shippedWithALibrary(const QString &settings) {
  QFile out(settings);
  out.open(QIODevice::WriteOnly);
  out.write(QByteArray(SettingsBytes::shipped())
                .replace("Installed_Program=False", "Installed_Program=True"));
  const QString library = QFileInfo(settings).dir().filePath("../Library");
  Db::Connection cn;
  LibraryFile::open(cn, library + "/Library.db");
  LibraryStatements::insertRow(
      cn, LibraryStatements::Table::Music,
      {library + "/a.mp3", "A", "B", "C", "2020", "Rock", "", library, "3"}, 1);
  cn.Close();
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
  const RefusedCase &c = GetParam();
  const QString settings = file("Options/Properties.ini");
  const QString blocked = c.entry[0] == '\0' ? dir.path() : file(c.entry);
  for (const Closing closing : {Closing::Escape, Closing::Signal}) {
    SCOPED_TRACE(closing == Closing::Escape ? "Escape" : "SIGTERM");
    if (!QFileInfo(settings).exists() && !QFileInfo(settings).isSymLink()) {
      c.make(settings);
    }
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::unique_ptr<ImmutableEntry> attribute;
    std::unique_ptr<FullDisk> full;
    switch (c.block) {
    case Block::None:
      break;
    case Block::Unreadable:
      QFile::setPermissions(blocked, {});
      // Root reads any file: the program runs without the overrides of the permission bits.
      program.setChildProcessModifier(UnreadableFile::withoutOverridesAfterExec);
      break;
    case Block::ReadOnlyMount:
      readOnly = std::make_unique<ReadOnlyFolder>(blocked);
      if (!readOnly->holds()) {
        GTEST_SKIP() << "root may write in any folder here and may not mount";
      }
      break;
    case Block::Immutable:
    case Block::AppendOnly:
      attribute = std::make_unique<ImmutableEntry>(
          blocked, c.block == Block::Immutable ? ImmutableEntry::Attribute::Immutable
                                               : ImmutableEntry::Attribute::AppendOnly);
      if (!attribute->holds()) {
        GTEST_SKIP() << "no such attribute here (root, on a file system that keeps it)";
      }
      break;
    case Block::Mode555:
      QFile::setPermissions(blocked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
      break;
    case Block::FullDisk:
      full = std::make_unique<FullDisk>(blocked);
      break;
    }
    QProcessEnvironment env = environment();
    if (c.asAUser && ::geteuid() == 0) {
      // After the block: the files of a small file system mounted for it are nobody's too.
      giveToNobody(dir.path(), file("corvidane"));
      program.setChildProcessModifier(becomeNobody);
      env.insert("HOME", dir.path());
      env.remove("XDG_RUNTIME_DIR");
    }
    const QMap<QString, QString> before = entriesOf(dir.path());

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
    // What the program found, before the block goes.
    EXPECT_EQ(entriesOf(dir.path()), before);
  }
  // The temporary folder is removed by its owner.
  if (c.block == Block::Mode555) {
    QFile::setPermissions(blocked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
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
                    Block::ReadOnlyMount, ""},
        RefusedCase{"wholeInAReadOnlyMount", shippedFile, Block::ReadOnlyMount, ""},
        RefusedCase{"wholeInAnImmutableFolder", shippedFile, Block::Immutable, "Options"},
        RefusedCase{"wholeAppendOnly", shippedFile, Block::AppendOnly},
        RefusedCase{"wholeInAnAppendOnlyFolder", shippedFile, Block::AppendOnly, "Options"},
        RefusedCase{"wholeInAFolderOfMode555AsAUser", shippedFile, Block::Mode555, "Options", true},
        RefusedCase{"wholeOnAFullDisk", shippedFile, Block::FullDisk, "Options"},
        RefusedCase{"wholeOnAFullDiskAsAUser", shippedFile, Block::FullDisk, "Options", true},
        RefusedCase{"libraryInAReadOnlyMount", shippedWithALibrary, Block::ReadOnlyMount,
                    "Library"},
        RefusedCase{"libraryImmutable", shippedWithALibrary, Block::Immutable, "Library"},
        RefusedCase{"libraryAppendOnly", shippedWithALibrary, Block::AppendOnly, "Library"},
        RefusedCase{"libraryOfMode555AsAUser", shippedWithALibrary, Block::Mode555, "Library",
                    true},
        RefusedCase{"libraryOnAFullDisk", shippedWithALibrary, Block::FullDisk, "Library"},
        RefusedCase{"libraryOnAFullDiskAsAUser", shippedWithALibrary, Block::FullDisk, "Library",
                    true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
