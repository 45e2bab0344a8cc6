/*
 * Tests DOS-style file attributes kept on Linux in two places: the read-only flag in the owner's
 * write permission, the other flags as text in the extended attribute user.DOSATTRIB. The fixture
 * builds one file in a chosen state, and its small readers look at the permissions and the
 * attribute directly, so results are not judged by the code under test alone. Where the file
 * system takes no extended attributes, the tests that need them are skipped.
 */
#include "platform/system/FileAttributes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

class FileAttributesTest : public ::testing::Test {
protected:
  QString file(const QByteArray &dos = {}, mode_t mode = 0644) {
    const QString path = dir.filePath("f");
    // Opening an existing file would keep its permissions and attributes, so the previous case
    // would leak into this one.
    QFile::remove(path);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
    if (!dos.isEmpty() && ::setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB",
                                     dos.constData(), size_t(dos.size()), 0) != 0) {
      refused = true;
    }
    return path;
  }
  static mode_t mode(const QString &path) {
    // Zeroed first, so a failed stat reads as mode 0.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
  }
  static bool hasDos(const QString &path) {
    // A null buffer of size 0 only asks for the length; a negative result means there is no such
    // attribute.
    return ::getxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", nullptr, 0) >= 0;
  }

  QTemporaryDir dir;
  bool refused = false;
};

TEST_F(FileAttributesTest, ValueFromTheWriteBitAndTheTextBeforeTheFirstNul) {
  const struct {
    QByteArray dos;
    mode_t mode;
    unsigned value;
  } cases[] = {
      {"0x20", 0644, 0x20},
      {"0X24", 0444, 0x25},
      {"0x21", 0644, 0x20}, // read-only is the write bit alone
      {QByteArray("0x22\0", 5) + QByteArray(300, '\x7f'), 0644, 0x22}, // a long record after it
      {"junk", 0644, 0},
      {"0x", 0600, 0},
      {{}, 0464, 1}, // the owner's bit counts, not the group's
  };
  // For example, "0X24" with mode 0444 gives 0x24 plus 1 for the absent owner's write bit, 0x25,
  // while mode 0464 gives 1 although the group may write.
  for (const auto &c : cases) {
    const QString path = file(c.dos, c.mode);
    if (refused) {
      GTEST_SKIP() << "the test folder's file system refuses extended attributes";
    }
    EXPECT_EQ(FileAttributes::get(path), std::optional<unsigned>(c.value)) << c.dos.left(8).data();
  }
  EXPECT_EQ(FileAttributes::get(dir.filePath("missing")), std::nullopt);
  EXPECT_EQ(FileAttributes::get(QString()), std::nullopt);
}

TEST_F(FileAttributesTest, ReadOnlyClearsEveryWriteBitAndGivesTheOwnersBack) {
  const QString path = file({}, 0666);
  EXPECT_FALSE(FileAttributes::readOnly(path));
  EXPECT_TRUE(FileAttributes::setReadOnly(path, true));
  EXPECT_EQ(mode(path), mode_t(0444));
  EXPECT_TRUE(FileAttributes::readOnly(path));
  EXPECT_TRUE(FileAttributes::setReadOnly(path, false));
  // Only the owner's write bit comes back: 0666 became 0444 and ends as 0644.
  EXPECT_EQ(mode(path), mode_t(0644));
  EXPECT_FALSE(FileAttributes::setReadOnly(dir.filePath("missing"), true));
}

TEST_F(FileAttributesTest, SetWritesOnlyWhatDiffersAndPutsBackAHalfDoneChange) {
  // No change: a file without the attribute does not get one.
  QString path = file({}, 0644);
  EXPECT_TRUE(FileAttributes::set(path, 0));
  EXPECT_FALSE(hasDos(path));
  EXPECT_TRUE(FileAttributes::set(path, FileAttributes::ReadOnly));
  EXPECT_FALSE(hasDos(path));
  EXPECT_EQ(mode(path), mode_t(0444));

  // The permissions refused after the attribute was written: the attribute comes back.
  const QByteArray record = QByteArray("0x20\0", 5) + QByteArray(40, '\x01');
  // The file starts read-only and the target lacks that flag, so both the attribute and the
  // permissions have to change.
  path = file(record, 0444);
  if (refused) {
    GTEST_SKIP() << "the test folder's file system refuses extended attributes";
  }
  FileAttributes::setRefusal(
      [](FileAttributes::Change c) { return c != FileAttributes::Change::Permissions; });
  EXPECT_FALSE(FileAttributes::set(path, FileAttributes::Hidden | FileAttributes::Archive));
  // The refusal is set through a function without a file argument, so it is lifted before anything
  // else runs.
  FileAttributes::setRefusal({});
  QByteArray value(100, '\0');
  value.truncate(::getxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", value.data(),
                            size_t(value.size())));
  // All 45 bytes are compared, including the 40 after the NUL that do not count for the value.
  EXPECT_EQ(value, record);
  EXPECT_EQ(mode(path), mode_t(0444));
}

} // namespace
