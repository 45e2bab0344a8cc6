// A file replaced whole: a writer that dies part-way leaves the file whole, the start takes what
// it left behind, and a writer at work and other programs' files are left alone.
#include "platform/system/FileReplace.h"
#include "support/FullDisk.h"
#include "support/ImmutableEntry.h"
#include "support/StepSignals.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using FileReplace::Step;

namespace {

// Replaces the file in a child process, which the observer may end or stop there.
pid_t replaceInChild(const QString &file, bool unnamed, void (*observer)(Step)) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    FileReplace::setUnnamedTemporaries(unnamed);
    FileReplace::setStepObserver(observer);
    ::_exit(FileReplace::write(file, "[Settings]\r\nSound=10\r\n"));
  }
  return pid;
}

const QByteArray kOld = "[Settings]\r\nSound=60\r\n";

} // namespace

TEST(FileReplace, KilledAtEveryStepLeavesTheFileWholeAndTheCleanUpTakesWhatItLeft) {
  const struct {
    const char *name;
    bool unnamed;
    Step step;
    bool left;     // a temporary is left until the clean-up
    bool replaced; // the new file had taken the old one's place
  } cases[] = {
      {"unnamed, just made", true, Step::Created, false, false},
      {"unnamed, flushed", true, Step::Flushed, false, false},
      {"unnamed, given its name", true, Step::Named, true, false},
      {"unnamed, renamed", true, Step::Replaced, false, true},
      {"named, just made", false, Step::Created, true, false},
      {"named, written", false, Step::Written, true, false},
      {"named, renamed", false, Step::Replaced, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder dir;
    const QString name = "Options/Properties.ini", file = dir.file(name),
                  folder = dir.file("Options");
    dir.write(name, kOld);
    const QStringList before = StepSignals::entries(folder);

    StepSignals::at = c.step;
    const pid_t pid = replaceInChild(file, c.unnamed, StepSignals::killAt);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    EXPECT_EQ(dir.read(name), c.replaced ? "[Settings]\r\nSound=10\r\n" : kOld);
    EXPECT_EQ(StepSignals::entries(folder) != before, c.left)
        << StepSignals::entries(folder).join(' ').toStdString();
    FileReplace::removeStaleSaves(folder);
    EXPECT_EQ(StepSignals::entries(folder), before);
  }
}

TEST(FileReplace, AWriterAtWorkAndOtherProgramsFilesAreLeftAlone) {
  for (const bool unnamed : {false, true}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    TempProgramFolder dir;
    const QString name = "Library/Standard.ini", file = dir.file(name),
                  folder = dir.file("Library");
    dir.write(name, kOld);
    // Names of other patterns beside it: a user's copy, another program's temporaries.
    for (const char *other : {"Standard.ini.backup", "Standard.ini.Xa91Qz", ".Standard.ini.swp",
                              ".Standard.ini.tagwrite-Xa91Qz"}) {
      dir.write(QStringLiteral("Library/") + other, "keep");
    }
    const QStringList before = StepSignals::entries(folder);

    StepSignals::at = unnamed ? Step::Named : Step::Written;
    const pid_t pid = replaceInChild(file, unnamed, StepSignals::stopAt);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    const QStringList during = StepSignals::entries(folder);
    EXPECT_EQ(during.size(), before.size() + 1);
    FileReplace::removeStaleSaves(folder);
    EXPECT_EQ(StepSignals::entries(folder), during) << "the lock of a writer at work holds";

    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.read(name), "[Settings]\r\nSound=10\r\n");
    EXPECT_EQ(StepSignals::entries(folder), before);
  }
}

TEST(FileReplace, AFullDiskKeepsTheOldFileAndLeavesNothingBehind) {
  TempProgramFolder dir;
  const QString name = "Options/Properties.ini", file = dir.file(name),
                folder = dir.file("Options");
  dir.write(name, kOld);
  int error = 0;
  {
    FullDisk disk(folder);
    const QStringList before = StepSignals::entries(folder);
    // Small enough for a buffered writer to report it written, and large.
    for (const qsizetype size : {qsizetype(40), qsizetype(1 << 20)}) {
      error = FileReplace::write(file, QByteArray(size, 'x'));
      EXPECT_TRUE(error == ENOSPC || error == EFBIG) << error;
      EXPECT_EQ(dir.read(name), kOld);
      EXPECT_EQ(StepSignals::entries(folder), before);
    }
  }
  EXPECT_EQ(FileReplace::write(file, "new"), 0) << "once there is room again";
  EXPECT_EQ(dir.read(name), "new");
}

// The start's try: a full disk still takes an empty file, so the try needs room for as many
// bytes as it is given, in its file's folder or the folder named; it leaves nothing behind and
// the file as it was, also in a folder whose entries cannot be removed. A file size limit just
// short of the bytes stands for a disk that full: on a file system that reserves the room, and on
// one that does not (ramfs, where the bytes are written; mounted where the test may mount).
TEST(FileReplace, TheTryNeedsRoomForItsBytesAndLeavesNothingBehind) {
  TempProgramFolder dir;
  const QString name = "Options/Properties.ini", file = dir.file(name),
                folder = dir.file("Options");
  dir.write(name, kOld);
  const QStringList before = StepSignals::entries(folder);
  // More than one slice of the written bytes, and not a whole number of words.
  const qint64 bytes = (qint64(1) << 20) * 3 + 5;

  const auto tryUnderALimit = [bytes](const QString &file, const QString &folder) {
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto xfsz = ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit fits { rlim_t(bytes), limit.rlim_max };
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &fits), 0);
    const int room = FileReplace::tryWrite(file, bytes);
    const int roomIn = FileReplace::tryWriteIn(folder, bytes);
    const int noRoom = FileReplace::tryWrite(file, bytes + 1);
    const int noRoomIn = FileReplace::tryWriteIn(folder, bytes + 1);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, xfsz);
    EXPECT_EQ(room, 0);
    EXPECT_EQ(roomIn, 0);
    EXPECT_EQ(noRoom, EFBIG);
    EXPECT_EQ(noRoomIn, EFBIG);
  };
  tryUnderALimit(file, folder);
  EXPECT_EQ(StepSignals::entries(folder), before);
  EXPECT_EQ(dir.read(name), kOld);

  const QString unreserved = dir.file("Unreserved");
  ASSERT_TRUE(QDir().mkpath(unreserved));
  if (::mount("ramfs", QFile::encodeName(unreserved).constData(), "ramfs", 0, nullptr) == 0) {
    dir.write("Unreserved/Properties.ini", kOld);
    const QStringList there = StepSignals::entries(unreserved);
    tryUnderALimit(unreserved + "/Properties.ini", unreserved);
    EXPECT_EQ(StepSignals::entries(unreserved), there);
    EXPECT_EQ(dir.read("Unreserved/Properties.ini"), kOld);
    ::umount2(QFile::encodeName(unreserved).constData(), MNT_DETACH);
  }

  {
    FullDisk disk(folder);
    const QStringList full = StepSignals::entries(folder);
    for (const int error :
         {FileReplace::tryWrite(file, kOld.size()), FileReplace::tryWriteIn(folder, kOld.size())}) {
      EXPECT_TRUE(error == ENOSPC || error == EFBIG) << error;
    }
    EXPECT_EQ(StepSignals::entries(folder), full);
    EXPECT_EQ(dir.read(name), kOld);
  }

  // A folder that lets no entry go is refused before anything is made in it: a file made there
  // could not be removed again.
  {
    ImmutableEntry appendOnlyFolder(folder, ImmutableEntry::Attribute::AppendOnly);
    if (appendOnlyFolder.holds()) {
      EXPECT_EQ(FileReplace::tryWrite(file, kOld.size()), EPERM);
      EXPECT_EQ(FileReplace::tryWrite(dir.file("Options/New.ini"), kOld.size()), EPERM);
      EXPECT_EQ(FileReplace::tryWriteIn(folder, kOld.size()), EPERM);
      EXPECT_EQ(StepSignals::entries(folder), before);
    }
  }

  // A file that may only grow is refused as a replacement would be.
  ImmutableEntry appendOnly(file, ImmutableEntry::Attribute::AppendOnly);
  if (appendOnly.holds()) {
    EXPECT_EQ(FileReplace::tryWrite(file, kOld.size()), EPERM);
    EXPECT_EQ(StepSignals::entries(folder), before);
  }
}

TEST(FileReplace, AReplacedFileKeepsItsPermissionsAttributesAndLinks) {
  TempProgramFolder dir;
  const QString file = dir.file("list.ini"), link = dir.file("link.ini");
  dir.write("list.ini", kOld);
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
  const bool attributes =
      ::setxattr(QFile::encodeName(file).constData(), "user.DOSATTRIB", "0x2", 3, 0) == 0;
  ASSERT_TRUE(QFile::link(file, link));

  ASSERT_EQ(FileReplace::write(link, "new"), 0);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(dir.read("list.ini"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640U);
  if (attributes) {
    char value[8] = {};
    EXPECT_EQ(::getxattr(QFile::encodeName(file).constData(), "user.DOSATTRIB", value, 8), 3);
    EXPECT_STREQ(value, "0x2");
  }

  // A new file in an existing folder; none in a missing folder or over a folder.
  EXPECT_EQ(FileReplace::write(dir.file("new.ini"), "x"), 0);
  EXPECT_EQ(dir.read("new.ini"), "x");
  EXPECT_EQ(FileReplace::write(dir.file("no/such.ini"), "x"), ENOENT);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  EXPECT_EQ(FileReplace::write(dir.file("folder.ini"), "x"), EISDIR);
}

namespace FileReplace {
void PrintTo(Step step, std::ostream *os) {
  static const char *const names[] = {"Created", "Written", "Flushed", "Named", "Replaced"};
  *os << names[int(step)];
}
} // namespace FileReplace

namespace {

std::vector<Step> steps;
void recordStep(Step step) {
  steps.push_back(step);
}

} // namespace

// The new file's content is on the disk before it takes the old one's place: a crash after the
// rename never finds an empty or short file there.
TEST(FileReplace, TheNewFileIsFlushedBeforeItIsNamedOrRenamed) {
  TempProgramFolder dir;
  dir.write("list.ini", kOld);
  FileReplace::setStepObserver(recordStep);
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    FileReplace::setUnnamedTemporaries(unnamed);
    steps.clear();
    ASSERT_EQ(FileReplace::write(dir.file("list.ini"), "new"), 0);
    // Named only where the file system makes an unnamed file.
    const bool named = std::find(steps.begin(), steps.end(), Step::Named) != steps.end();
    EXPECT_TRUE(unnamed || !named);
    const std::vector<Step> expected =
        named ? std::vector<Step>{Step::Created, Step::Written, Step::Flushed, Step::Named,
                                  Step::Replaced}
              : std::vector<Step>{Step::Created, Step::Written, Step::Flushed, Step::Replaced};
    EXPECT_EQ(steps, expected);
  }
  FileReplace::setUnnamedTemporaries(true);
  FileReplace::setStepObserver(nullptr);
}
