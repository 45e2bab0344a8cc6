#include "platform/profile/PrivateProfile.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct ReadCase {
  const char *name;
  QByteArray file;
  const char *section;
  const char *key;
  QString expected;
};

void PrintTo(const ReadCase &c, std::ostream *os) {
  *os << c.name;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, ReadsAsTheWindowsProfileFunctions) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  writeFile(path, GetParam().file);
  EXPECT_EQ(PrivateProfile::getString(GetParam().section, GetParam().key, path),
            GetParam().expected);
  // A file read once answers every key by the same rules.
  EXPECT_EQ(PrivateProfile::Snapshot(path).getString(GetParam().section, GetParam().key),
            GetParam().expected);
}

const QByteArray kFile = "; comment\r\n"
                         "[Settings]\r\n"
                         "Installed_Program=False\r\n"
                         "  Language  =  English  \r\n"
                         "Quoted=\"  spaced  \"\r\n"
                         "Single='x'\r\n"
                         "Unmatched=\"x'\r\n"
                         "Empty=\r\n"
                         "Inner=a = b\r\n"
                         "[ Other ]\r\n"
                         "Language=Second\r\n"
                         "Euro=\x80 \xe9\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", kFile, "Settings", "Installed_Program", "False"},
        ReadCase{"sectionAndKeyIgnoreCase", kFile, "SETTINGS", "installed_program", "False"},
        ReadCase{"blanksAroundNameAndValue", kFile, "Settings", "Language", "English"},
        ReadCase{"matchingQuotesRemoved", kFile, "Settings", "Quoted", "  spaced  "},
        ReadCase{"singleQuotesRemoved", kFile, "Settings", "Single", "x"},
        ReadCase{"unmatchedQuotesKept", kFile, "Settings", "Unmatched", "\"x'"},
        ReadCase{"emptyValue", kFile, "Settings", "Empty", ""},
        ReadCase{"equalsInsideValue", kFile, "Settings", "Inner", "a = b"},
        ReadCase{"missingKey", kFile, "Settings", "Nope", ""},
        ReadCase{"missingSection", kFile, "Nope", "Language", ""},
        ReadCase{"blanksInsideBrackets", kFile, "Other", "Language", "Second"},
        ReadCase{"windows1252Text", kFile, "other", "Euro", QString::fromUtf8("€ é")},
        ReadCase{"lfOnlyLines", "[A]\nk=v\n[B]\nk=w\n", "B", "k", "w"},
        ReadCase{"lastLineWithoutEnd", "[A]\nk=v", "A", "k", "v"},
        ReadCase{"keyBeforeAnySection", "k=v\n[A]\n", "A", "k", ""},
        ReadCase{"firstOfTwoKeys", "[A]\nk=1\nK=2\n", "A", "k", "1"},
        ReadCase{"secondSectionOfANameUnread", "[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", "A", "j", ""},
        ReadCase{"lineWithoutEquals", "[A]\nk\nk=v\n", "A", "k", "v"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileReadFile, MissingFileReadsEmptyAndCreatesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("none.ini");
  EXPECT_EQ(PrivateProfile::getString("A", "k", path), "");
  EXPECT_EQ(PrivateProfile::Snapshot(path).getString("A", "k"), "");
  EXPECT_FALSE(QFile::exists(path));
}

TEST(ProfileReadFile, LongValuesComeBackWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  const QString value(300, 'x');
  ASSERT_TRUE(PrivateProfile::writeString("A", "k", value, path));
  EXPECT_EQ(PrivateProfile::getString("A", "k", path), value);
}

struct WriteCase {
  const char *name;
  QByteArray before;
  const char *section;
  const char *key;
  const char *value;
  QByteArray after;
};

void PrintTo(const WriteCase &c, std::ostream *os) {
  *os << c.name;
}

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItIsAskedTo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  if (!GetParam().before.isNull()) {
    writeFile(path, GetParam().before);
  }
  ASSERT_TRUE(PrivateProfile::writeString(GetParam().section, GetParam().key,
                                          QString::fromUtf8(GetParam().value), path));
  EXPECT_EQ(readFile(path), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"replaceInPlace", "[A]\r\nk=1\r\nj=2\r\n[B]\r\nk=3\r\n", "a", "K", "9",
                  "[A]\r\nk=9\r\nj=2\r\n[B]\r\nk=3\r\n"},
        WriteCase{"keepsCommentsAndOrder", "; c\r\n[A]\r\n  k = 1  \r\n\r\n[B]\r\n", "A", "k", "2",
                  "; c\r\n[A]\r\nk=2\r\n\r\n[B]\r\n"},
        WriteCase{"appendKeyToSection", "[A]\r\nk=1\r\n\r\n[B]\r\nk=3\r\n", "A", "n", "x",
                  "[A]\r\nk=1\r\nn=x\r\n\r\n[B]\r\nk=3\r\n"},
        WriteCase{"appendKeyToLastSectionWithoutLineEnd", "[A]\r\nk=1", "A", "n", "x",
                  "[A]\r\nk=1\r\nn=x\r\n"},
        WriteCase{"appendSection", "[A]\r\nk=1\r\n", "B", "n", "x", "[A]\r\nk=1\r\n[B]\r\nn=x\r\n"},
        WriteCase{"lfOnlyFileKeepsLf", "[A]\nk=1\n", "B", "n", "x", "[A]\nk=1\n[B]\nn=x\n"},
        WriteCase{"createsMissingFile", QByteArray(), "Settings", "Language", "English",
                  "[Settings]\r\nLanguage=English\r\n"},
        WriteCase{"writesWindows1252", "[A]\r\n", "A", "k", "Português €",
                  "[A]\r\nk=Portugu\xeas \x80\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileWriteFile, WriteIntoMissingFolderFails) {
  QTemporaryDir dir;
  const QString path = dir.filePath("no/such/folder/a.ini");
  EXPECT_FALSE(PrivateProfile::writeString("A", "k", "v", path));
  EXPECT_FALSE(QFile::exists(path));
}

TEST(ProfileWriteFile, AFullDiskKeepsTheOldFileAndSaysSo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Properties.ini");
  const QByteArray old = "[Settings]\r\nFullScreen=False\r\nSound=60\r\n";
  writeFile(path, old);
  FullDisk disk(dir.path());
  EXPECT_FALSE(PrivateProfile::writeString("Settings", "Sound", "35", path));
  EXPECT_EQ(readFile(path), old);
}

TEST(ProfileWriteFile, RoundTripKeepsInnerBlanksAndCase) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.ini");
  for (const QString value : {"False", "false", "a  b  c", "C:\\Música\\"}) {
    ASSERT_TRUE(PrivateProfile::writeString("S", "k", value, path));
    EXPECT_EQ(PrivateProfile::getString("S", "k", path), value);
  }
}

} // namespace
