/*
 * Exercises file times, program starts, web addresses and folder removal against real files in
 * temporary folders, with FakeDesktop noting the addresses opened. The helpers below build files,
 * read them back and list what is left of a folder. Started programs run on their own, so those
 * tests have to wait for output before comparing it, whereas file times and folder trees are
 * checked straight after the call.
 */
#include "platform/system/FileTimes.h"
#include "platform/system/FolderTree.h"
#include "platform/system/ProgramStart.h"
#include "platform/system/WebAddress.h"
#include "support/FakeDesktop.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Parent folders are made first, since opening a QFile does not create them. The file closes on
// return, so its data is written out before a test runs or reads it.
void writeFile(const QString &path, const QByteArray &data) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(data);
}

// A file that cannot be opened reads as empty, which lets waitForFile() poll before the file
// exists.
QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists paths relative to the folder, sorted because QDirIterator promises no order. Links are
// listed but not entered, and the System filter makes dangling ones show up too.
QStringList tree(const QString &folder) {
  QStringList out;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    out << QDir(folder).relativeFilePath(it.next());
  }
  out.sort();
  return out;
}

// ---- File times

TEST(FileTimes, SetsTheTimesAskedForAndKeepsTheOthers) {
  QTemporaryDir dir;
  const QString file = dir.filePath("a.exe");
  writeFile(file, "x");
  // The 250 milliseconds check that the part below a second survives being written and read.
  const QDateTime first(QDate(2012, 3, 4), QTime(5, 6, 7, 250));
  const QDateTime second(QDate(1999, 12, 31), QTime(23, 59, 58));
  // An invalid date stands for a time that is to be left alone.
  const QDateTime none;
  struct Case {
    const char *name;
    QDateTime access, modification; // to set
    QDateTime wantAccess, wantModification;
  };
  // The order matters: all cases act on one file, and each starts from the times the last one
  // left. After "both" the pair is first, second; "accessOnly" makes it second, second;
  // "modificationOnly" makes it second, first; "neither" must leave that as it is.
  const QList<Case> cases = {
      {"both", first, second, first, second},
      {"accessOnly", second, none, second, second},
      {"modificationOnly", none, first, second, first},
      {"neither", none, none, second, first},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(FileTimes::setTimes(file, c.access, c.modification)) << c.name;
    EXPECT_EQ(FileTimes::accessTime(file), c.wantAccess) << c.name;
    EXPECT_EQ(FileTimes::modificationTime(file), c.wantModification) << c.name;
  }
  // Folders too.
  EXPECT_TRUE(FileTimes::setTimes(dir.path(), none, first));
  EXPECT_EQ(FileTimes::modificationTime(dir.path()), first);
}

TEST(FileTimes, MissingEntriesAndLinks) {
  QTemporaryDir dir;
  const QDateTime when(QDate(2020, 1, 2), QTime(3, 4, 5));
  EXPECT_FALSE(FileTimes::setTimes(dir.filePath("none"), when, when));
  // A missing entry is a failure even when there is no time to set.
  EXPECT_FALSE(FileTimes::setTimes(dir.filePath("none"), {}, {}));
  EXPECT_FALSE(FileTimes::modificationTime(dir.filePath("none")).isValid());
  EXPECT_FALSE(FileTimes::accessTime(QString()).isValid());

  // A link's own times change; its target's stay.
  const QString target = dir.filePath("target");
  writeFile(target, "t");
  // Taken before the link's times are set; the target was only just written, so a change to 2020
  // would show.
  const QDateTime before = FileTimes::modificationTime(target);
  ASSERT_TRUE(QFile::link(target, dir.filePath("link")));
  EXPECT_TRUE(FileTimes::setTimes(dir.filePath("link"), when, when));
  EXPECT_EQ(FileTimes::modificationTime(dir.filePath("link")), when);
  EXPECT_EQ(FileTimes::modificationTime(target), before);
}

// ---- Starting a program

// Waits for a file the started program writes.
QByteArray waitForFile(const QString &path) {
  QElapsedTimer clock;
  clock.start();
  // Gives up after 20 seconds and returns an empty array, which fails the caller's comparison.
  while (clock.elapsed() < 20000) {
    const QByteArray data = readFile(path);
    // The shell creates the file before it has written everything, so the closing "end" line is
    // what marks it as complete.
    if (data.endsWith("end\n")) {
      return data;
    }
    QThread::msleep(20);
  }
  return {};
}

TEST(ProgramStart, ArgumentsArriveAsTheyStandInTheWorkingFolder) {
  QTemporaryDir dir;
  const QString program = dir.filePath("App/App.exe");
  writeFile(program, "#!/bin/sh\n"
                     "{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; echo end; } > "
                     "marker.txt\n");
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  const QString folder = QFileInfo(program).absolutePath();
  // A shell would alter each of these but the first: split it, run it, expand it or drop it.
  // Arriving intact shows that the arguments are passed as a list.
  const QStringList arguments = {"plain", "two words", "; touch pwned", "$(id)", "*", ""};
  QString error;
  ASSERT_TRUE(ProgramStart::start(program, arguments, folder, &error)) << error.toStdString();
  const QByteArray marker = waitForFile(folder + "/marker.txt");
  // The first line is what pwd printed, so the expected path has its links resolved. The last
  // argument must still appear, as "[]".
  EXPECT_EQ(marker, QFileInfo(folder).canonicalFilePath().toUtf8() +
                        "\n[plain]\n[two words]\n[; touch pwned]\n[$(id)]\n[*]\n[]\nend\n");
  // This file would be in the working folder had the third argument been run as a command.
  EXPECT_FALSE(QFileInfo::exists(folder + "/pwned"));
}

TEST(ProgramStart, WhatCannotStartSaysWhy) {
  QTemporaryDir dir;
  const QString notExecutable = dir.filePath("plain.exe");
  writeFile(notExecutable, "#!/bin/sh\necho hi\n");
  QFile::setPermissions(notExecutable, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString executable = dir.filePath("run.exe");
  writeFile(executable, "#!/bin/sh\nexit 0\n");
  QFile::setPermissions(executable, QFile::permissions(executable) | QFileDevice::ExeOwner);
  struct Case {
    const char *name;
    QString program, folder;
  };
  // Each case has a single obstacle; in the last, the program itself could run and only its
  // working folder is missing.
  const QList<Case> cases = {
      {"missing", dir.filePath("none.exe"), dir.path()},
      {"notExecutable", notExecutable, dir.path()},
      {"aFolder", dir.path(), dir.path()},
      {"noSuchWorkingFolder", executable, dir.filePath("gone")},
  };
  for (const Case &c : cases) {
    QString error;
    EXPECT_FALSE(ProgramStart::start(c.program, {}, c.folder, &error)) << c.name;
    EXPECT_FALSE(error.isEmpty()) << c.name;
  }
}

// ---- Web addresses

TEST(WebAddress, OnlyHttpAndHttpsOpen) {
  FakeDesktop desktop;
  struct Case {
    QString address;
    QString opened; // empty: nothing opens
  };
  // Accepted addresses are also tidied: outer spaces go, scheme and host become lower case, and an
  // inner space becomes %20 while ";$(id)" stays. An http address without a host is refused like
  // the other schemes.
  const QList<Case> cases = {
      {"http://example.org/app", "http://example.org/app"},
      {"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
      {"HTTP://Example.org/", "http://example.org/"},
      {" http://example.org/x ", "http://example.org/x"},
      {"http://example.org/a b;$(id)", "http://example.org/a%20b;$(id)"},
      {"file:///etc/passwd", ""},
      {"/bin/sh", ""},
      {"javascript:x", ""},
      {"ftp://example.org/f", ""},
      {"mailto:a@example.org", ""},
      {"data:text/html,x", ""},
      {"http://", ""},
      {"http:///etc/passwd", ""},
      {"", ""},
  };
  QStringList expected;
  for (const Case &c : cases) {
    EXPECT_EQ(WebAddress::open(c.address), !c.opened.isEmpty()) << c.address.toStdString();
    if (!c.opened.isEmpty()) {
      expected << c.opened;
    }
  }
  // Each start notes its address as it ends; the order of two quick ones may vary.
  QStringList opened = desktop.opened(int(expected.size()));
  // The pause gives an opening that should not have happened time to be noted before the list is
  // read again.
  QThread::msleep(200);
  opened = desktop.opened(int(expected.size()));
  opened.sort();
  expected.sort();
  EXPECT_EQ(opened, expected);
}

// ---- Folder trees

TEST(FolderTree, DeletesDepthFirstAndNeverFollowsALink) {
  QTemporaryDir dir;
  const QString outside = dir.filePath("outside");
  writeFile(outside + "/kept.txt", "kept");
  writeFile(dir.filePath("outside.txt"), "kept");
  const QString folder = dir.filePath("Programs/App");
  writeFile(folder + "/App.exe", "x");
  writeFile(folder + "/a/b/c/deep.txt", "x");
  QDir().mkpath(folder + "/empty");
  // Three kinds of link are covered: to a folder, to a file and to nothing. Following either of
  // the first two would cost the files outside, and a dangling one left behind would keep its
  // folder from being removed, as QFileInfo::exists() reports false for it.
  ASSERT_TRUE(QFile::link(outside, folder + "/toFolder"));
  ASSERT_TRUE(QFile::link(dir.filePath("outside.txt"), folder + "/a/toFile"));
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), folder + "/dangling"));

  EXPECT_TRUE(FolderTree::remove(folder));
  // The parent "Programs" stays, though now empty, and both link targets are still there.
  EXPECT_EQ(tree(dir.path()),
            QStringList({"Programs", "outside", "outside.txt", "outside/kept.txt"}));

  // A link given as the folder goes; its target stays.
  ASSERT_TRUE(QFile::link(outside, dir.filePath("Programs/Link")));
  EXPECT_TRUE(FolderTree::remove(dir.filePath("Programs/Link")));
  EXPECT_EQ(tree(dir.path()),
            QStringList({"Programs", "outside", "outside.txt", "outside/kept.txt"}));
}

TEST(FolderTree, MissingFoldersAndFiles) {
  QTemporaryDir dir;
  // A folder that is already gone counts as removed, but an empty path is refused, and so is a
  // plain file, which must survive the call.
  EXPECT_TRUE(FolderTree::remove(dir.filePath("none")));
  EXPECT_FALSE(FolderTree::remove(QString()));
  writeFile(dir.filePath("file.txt"), "x");
  EXPECT_FALSE(FolderTree::remove(dir.filePath("file.txt")));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("file.txt")));
}

} // namespace
