#include "platform/profile/PrivateProfile.h"
#include "platform/system/FileReplace.h"
#include "platform/text/Windows1252.h"
#include "support/FullDisk.h"
#include "support/ScriptNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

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
        // As old Mac tools save it: a CR alone ends a line, in a CR LF file too.
        ReadCase{"crOnlyLines", "[A]\rk=v\r[B]\rk=w\r", "B", "k", "w"},
        ReadCase{"crOnlyLastLineWithoutEnd", "[A]\rj=1\rk=v", "A", "k", "v"},
        ReadCase{"crLfWithALoneCr", "[A]\r\nk=v\r[B]\r\nk=w\r\n", "A", "k", "v"},
        ReadCase{"keyBeforeAnySection", "k=v\n[A]\n", "A", "k", ""},
        ReadCase{"firstOfTwoKeys", "[A]\nk=1\nK=2\n", "A", "k", "1"},
        ReadCase{"secondSectionOfANameUnread", "[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", "A", "j", ""},
        ReadCase{"lineWithoutEquals", "[A]\nk\nk=v\n", "A", "k", "v"},
        // A file behind the byte-order mark is UTF-8 text, its first section included.
        ReadCase{"utf8AfterTheMark", "\xEF\xBB\xBF[A]\r\nk=\xE6\x97\xA5\xC3\xA9\r\n", "a", "K",
                 QString::fromUtf8("日é")},
        ReadCase{"utf8Names", "\xEF\xBB\xBF[\xC3\x81rea]\r\n\xC3\xB1=1\r\n", "ÁREA", "Ñ", "1"},
        ReadCase{"markAloneNoSection", "\xEF\xBB\xBF", "A", "k", ""}),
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
        WriteCase{"crOnlyFileGetsCrLf", "[A]\rk=1\r[B]\rk=3", "a", "K", "9",
                  "[A]\r\nk=9\r\n[B]\r\nk=3\r\n"},
        WriteCase{"loneCrInACrLfFileGetsCrLf", "[A]\r\nk=1\r[B]\r\nk=3\r\n", "B", "n", "x",
                  "[A]\r\nk=1\r\n[B]\r\nk=3\r\nn=x\r\n"},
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

// The settings as Python's configparser reads them, the mark telling UTF-8 from Windows-1252
// as a hand editor would.
QJsonObject readWithPython(const QString &path) {
  QProcess py;
  py.start("/usr/bin/python3",
           {"-c",
            "import configparser, json, sys\n"
            "raw = open(sys.argv[1], 'rb').read()\n"
            "utf8 = raw.startswith(b'\\xef\\xbb\\xbf')\n"
            "c = configparser.ConfigParser(interpolation=None)\n"
            "c.read_string(raw.decode('utf-8-sig' if utf8 else 'cp1252'))\n"
            "print(json.dumps({s + '.' + k: v for s in c.sections() for k, v in c[s].items()}))\n",
            path});
  EXPECT_TRUE(py.waitForFinished(20000));
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

// A settings file kept by an earlier version, in Windows-1252.
const QByteArray kKept = "; kept by hand\r\n"
                         "[Settings]\r\n"
                         "Sound=60\r\n"
                         "Greeting=Manh\xe3\r\n"
                         "\r\n"
                         "[Library]\r\n"
                         "Visualization=1\r\n";

// Any name survives a settings key: Windows-1252 text is written as ever, byte for byte; other
// text turns the whole file into UTF-8 behind the mark once, every key kept and readable by hand.
TEST(ProfileNames, AnyNameReadsBackAndEveryOtherKeyStays) {
  for (const ScriptNames::Name &n : ScriptNames::kAll) {
    SCOPED_TRACE(n.script);
    QTemporaryDir dir;
    const QString path = dir.filePath("Properties.ini");
    writeFile(path, kKept);
    ASSERT_TRUE(PrivateProfile::writeString("Library", "Playing_File", n.text, path));
    EXPECT_EQ(PrivateProfile::getString("Library", "Playing_File", path), n.text);
    const PrivateProfile::Snapshot snapshot(path);
    EXPECT_EQ(snapshot.getString("library", "playing_file"), n.text);
    EXPECT_EQ(snapshot.getString("Settings", "Greeting"), QString::fromUtf8("Manhã"));
    EXPECT_EQ(PrivateProfile::getString("Settings", "Sound", path), "60");
    EXPECT_EQ(PrivateProfile::getString("Library", "Visualization", path), "1");

    const QByteArray added = "Playing_File=";
    if (!n.windows1252.isNull()) {
      EXPECT_EQ(readFile(path), kKept + added + n.windows1252 + "\r\n");
      continue;
    }
    EXPECT_EQ(readFile(path), ScriptNames::kUtf8Mark + QString::fromLatin1(kKept).toUtf8() + added +
                                  n.text.toUtf8() + "\r\n");
    const QJsonObject byHand = readWithPython(path);
    EXPECT_EQ(byHand["Settings.sound"].toString(), "60") << "the first section after the mark";
    EXPECT_EQ(byHand["Settings.greeting"].toString(), QString::fromUtf8("Manhã"));
    EXPECT_EQ(byHand["Library.playing_file"].toString(), n.text);

    // Once UTF-8, the file stays UTF-8: later edits, the program's and the user's, too.
    ASSERT_TRUE(PrivateProfile::writeString("Settings", "Greeting", "Tarde", path));
    ASSERT_TRUE(PrivateProfile::writeString("Settings", "Place", QString::fromUtf8("São"), path));
    QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.startsWith(ScriptNames::kUtf8Mark + "; kept by hand\r\n[Settings]\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nPlace=S\xc3\xa3o\r\n"));
    writeFile(path, bytes + "[Hand]\r\nNote=\xc3\x91\x61nd\xc3\xba\r\n");
    EXPECT_EQ(PrivateProfile::getString("Hand", "Note", path), QString::fromUtf8("Ñandú"));
    EXPECT_EQ(PrivateProfile::getString("Library", "Playing_File", path), n.text);
    EXPECT_EQ(PrivateProfile::getString("Settings", "Greeting", path), "Tarde");
  }
}

// A settings file with the mark and a line an editor wrote in Windows-1252: that line
// reads as Windows-1252, and the next write turns the whole file into UTF-8.
TEST(ProfileNames, ALineAfterTheMarkThatIsNotUtf8ReadsAsWindows1252) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Properties.ini");
  writeFile(path, ScriptNames::kUtf8Mark +
                      "[Settings]\r\nTitle=\xe2\x99\xaa Ma\xc3\xb1"
                      "ana\r\nFolder=/m\xfasica/Caf\xe9\r\n[Library]\r\nPlaying_Track=3\r\n");
  EXPECT_EQ(PrivateProfile::getString("Settings", "Folder", path),
            QString::fromUtf8("/música/Café"));
  EXPECT_EQ(PrivateProfile::getString("Settings", "Title", path), QString::fromUtf8("♪ Mañana"));
  EXPECT_EQ(PrivateProfile::Snapshot(path).getString("settings", "folder"),
            QString::fromUtf8("/música/Café"));
  ASSERT_TRUE(PrivateProfile::writeString("Library", "Playing_Track", "4", path));
  const QByteArray bytes = readFile(path);
  EXPECT_EQ(bytes, ScriptNames::kUtf8Mark + "[Settings]\r\nTitle=\xe2\x99\xaa Ma\xc3\xb1"
                                            "ana\r\nFolder=/m\xc3\xbasica/Caf\xc3\xa9\r\n"
                                            "[Library]\r\nPlaying_Track=4\r\n");
  EXPECT_EQ(PrivateProfile::getString("Settings", "Folder", path),
            QString::fromUtf8("/música/Café"));
}

// Settings lines after the mark that are not UTF-8 throughout: each reads as Windows-1252
// throughout, the UTF-8 in it too, in the last line as well, with or without its line end; a
// write keeps the texts as read.
TEST(ProfileNames, ALineAfterTheMarkNotUtf8ThroughoutReadsAsWindows1252Throughout) {
  const struct {
    const char *name;
    QByteArray value;
    bool lineEnd; // after the last key
    QString text;
  } cases[] = {
      {"Windows-1252 punctuation", "\x92 \x93 \x94 \x96 \x85 \x80", true,
       QString::fromUtf8("’ “ ” – … €")},
      {"Windows-1252 bytes that form a UTF-8 sequence", "\x84Hei\xdf\x93 Live", true,
       QString::fromUtf8("„Heiß“ Live")},
      {"one byte amid UTF-8", "Caf\xc3\xa9 \x96 A\xc3\xa7\xc3\xa3o", true,
       QString::fromUtf8("CafÃ© – AÃ§Ã£o")},
      {"one byte, no line end", "\x85 Caf\xc3\xa9", false, QString::fromUtf8("… CafÃ©")},
      {"UTF-8, no line end", "花火", false, QString::fromUtf8("花火")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("Properties.ini");
    writeFile(path, ScriptNames::kUtf8Mark +
                        "[Settings]\r\nSound=60\r\n[Library]\r\nPlaying_File=" + c.value +
                        (c.lineEnd ? "\r\n" : ""));
    EXPECT_EQ(PrivateProfile::getString("Library", "Playing_File", path), c.text);
    EXPECT_EQ(PrivateProfile::Snapshot(path).getString("library", "playing_file"), c.text);
    ASSERT_TRUE(PrivateProfile::writeString("Settings", "Sound", "35", path));
    EXPECT_TRUE(QByteArrayView(readFile(path)).isValidUtf8());
    EXPECT_EQ(PrivateProfile::getString("Library", "Playing_File", path), c.text);
    EXPECT_EQ(PrivateProfile::getString("Settings", "Sound", path), "35");
  }
}

// Settings and language files as editors write them: without a mark, each line that is UTF-8
// throughout read as UTF-8 and any other as Windows-1252 throughout (a file of Windows-1252
// alone as ever), and UTF-16 behind its mark, little- or big-endian. A write that changes no
// value leaves the file byte for byte alone. One that changes its key puts a file of these
// forms anew as the program writes any file (Windows-1252 when every character fits and reads
// back so, else UTF-8 behind the mark), every other key and line end as it was and a line end
// after the last line; a CR alone, as old Mac tools end a line, reads as a line end and is
// written as CR LF. UTF-16 that is no whole text reads with U+FFFD and is never written.
TEST(ProfileNames, FilesAsEditorsWriteThemReadAsTheirTextAndAWriteKeepsEveryOtherKey) {
  using ScriptNames::utf16;
  using ScriptNames::utf16BigEndian;
  const QString head =
      QString::fromUtf8("; by hand\n[Settings]\nLanguage=Português\nSound=60\n[Login]\nUser=");
  const QString latin = QString::fromUtf8("José"), wide = QString::fromUtf8("花火 Ёлка 🎵"),
                quoted = QString::fromUtf8("„Heiß“ Live, Straß…");
  const auto written = [&head](const QString &user) {
    return QString(head).replace("Sound=60", "Sound=35") + user + "\n";
  };
  // As old Mac tools save it, and as the program writes it back.
  const auto crAlone = [](QString text) { return text.replace('\n', '\r'); };
  const auto crLf = [](QString text) { return text.replace("\n", "\r\n"); };
  const struct {
    const char *name;
    QByteArray bytes;
    QString user;     // [Login] User as read
    QByteArray after; // the file once Sound is 35; null: refused, the file as it was
  } cases[] = {
      {"Windows-1252", (head + latin).toLatin1(), latin, written(latin).toLatin1()},
      {"UTF-8 without the mark, Windows-1252 text", (head + latin).toUtf8(), latin,
       written(latin).toLatin1()},
      {"UTF-8 without the mark, other scripts", (head + wide).toUtf8(), wide,
       ScriptNames::kUtf8Mark + written(wide).toUtf8()},
      // A line added by a tool of another encoding.
      {"UTF-8 without the mark, one Windows-1252 byte", head.toUtf8() + "Jos\xe9", latin,
       written(latin).toLatin1()},
      {"UTF-8 without the mark, a line of UTF-8 and Windows-1252 bytes",
       head.toUtf8() + "\x93" + latin.toUtf8() + "\x94", QString::fromUtf8("“JosÃ©”"),
       Windows1252::encode(written(QString::fromUtf8("“JosÃ©”")))},
      {"Windows-1252 from elsewhere, bytes that form UTF-8 among others",
       Windows1252::encode(head + quoted), quoted, Windows1252::encode(written(quoted))},
      {"UTF-16, Windows-1252 text", utf16(head + latin), latin, written(latin).toLatin1()},
      {"UTF-16, other scripts", utf16(head + wide + "\r\n"), wide,
       ScriptNames::kUtf8Mark + written(wide + "\r").toUtf8()},
      {"UTF-16 big-endian, Windows-1252 text", utf16BigEndian(head + latin), latin,
       written(latin).toLatin1()},
      {"UTF-16 big-endian, other scripts", utf16BigEndian(head + wide), wide,
       ScriptNames::kUtf8Mark + written(wide).toUtf8()},
      {"CR alone, Windows-1252", crAlone(head + latin).toLatin1(), latin,
       crLf(written(latin)).toLatin1()},
      {"CR alone, UTF-8 without the mark, other scripts", crAlone(head + wide).toUtf8(), wide,
       ScriptNames::kUtf8Mark + crLf(written(wide)).toUtf8()},
      {"CR alone, UTF-16", utf16(crAlone(head + latin)), latin, crLf(written(latin)).toLatin1()},
      {"UTF-16 with an odd last byte", utf16(head + latin) + 'x', latin + QChar(0xFFFD),
       QByteArray()},
      {"UTF-16 with a lone surrogate", utf16(head + "Jos" + QChar(0xDC00)),
       QStringLiteral("Jos") + QChar(0xFFFD), QByteArray()},
      {"UTF-16 big-endian with an odd last byte", utf16BigEndian(head + latin) + 'x',
       latin + QChar(0xFFFD), QByteArray()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("Properties.ini");
    writeFile(path, c.bytes);
    EXPECT_EQ(PrivateProfile::getString("Settings", "Language", path),
              QString::fromUtf8("Português"));
    EXPECT_EQ(PrivateProfile::getString("Login", "User", path), c.user);
    EXPECT_EQ(PrivateProfile::Snapshot(path).getString("login", "user"), c.user);
    EXPECT_EQ(PrivateProfile::writeString("Settings", "Sound", "60", path), !c.after.isNull());
    EXPECT_EQ(
        PrivateProfile::writeStrings(
            {{"Settings", "Language", QString::fromUtf8("Português")}, {"Login", "User", c.user}},
            path),
        !c.after.isNull());
    EXPECT_EQ(readFile(path), c.bytes) << "a write that changes nothing";
    EXPECT_EQ(PrivateProfile::writeString("Settings", "Sound", "35", path), !c.after.isNull());
    EXPECT_EQ(readFile(path), c.after.isNull() ? c.bytes : c.after);
  }
}

// A text that cannot stand in a line of the file as it is given is refused whole, and the file
// stays as it was: no writer answers true for a text it changed.
TEST(ProfileWriteFile, ATextThatCannotStandInALineIsRefused) {
  const QString cases[] = {"two\r\nlines", "two\nlines", "cr\ronly",
                           QString("nul") + QChar(0) + "x",
                           QString("half ") + QChar(0xD83C) + " a pair"};
  for (const QString &value : cases) {
    SCOPED_TRACE(value.toStdString());
    QTemporaryDir dir;
    const QString path = dir.filePath("Properties.ini");
    writeFile(path, kKept);
    EXPECT_FALSE(PrivateProfile::writeString("Library", "Playing_File", value, path));
    EXPECT_FALSE(PrivateProfile::writeStrings(
        {{"Settings", "Sound", "35"}, {"Library", "Playing_File", value}}, path));
    EXPECT_EQ(readFile(path), kKept);
  }
}

namespace {

int replacements = 0;
void countReplacements(FileReplace::Step step) {
  replacements += step == FileReplace::Step::Replaced ? 1 : 0;
}

ino_t inodeOf(const QString &path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

TEST(ProfileWriteFile, SeveralKeysGoInOneReplacementAndNoneWhenNothingChanges) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Properties.ini");
  writeFile(path, kKept);
  replacements = 0;
  FileReplace::setStepObserver(countReplacements);
  const std::vector<PrivateProfile::Entry> keys = {
      {"Settings", "FullScreen", "True"},
      {"Settings", "Sound", "35"},
      {"Library", "Playing_File", ScriptNames::kAll[1].text},
      {"Library", "Visualization", "1"}};
  EXPECT_TRUE(PrivateProfile::writeStrings(keys, path));
  EXPECT_EQ(replacements, 1);
  for (const PrivateProfile::Entry &k : keys) {
    EXPECT_EQ(PrivateProfile::getString(k.section, k.key, path), k.value) << k.key.toStdString();
  }
  EXPECT_EQ(PrivateProfile::getString("Settings", "Greeting", path), QString::fromUtf8("Manhã"));

  // The same values again, one or all: the file is not touched.
  const QByteArray written = readFile(path);
  const ino_t inode = inodeOf(path);
  EXPECT_TRUE(PrivateProfile::writeStrings(keys, path));
  EXPECT_TRUE(PrivateProfile::writeString("settings", "SOUND", "35", path));
  EXPECT_EQ(replacements, 1);
  EXPECT_EQ(readFile(path), written);
  EXPECT_EQ(inodeOf(path), inode);

  // A key that is present with an empty value differs from a missing one.
  EXPECT_TRUE(PrivateProfile::writeString("Library", "Playing_Track", "", path));
  EXPECT_EQ(replacements, 2);
  EXPECT_TRUE(PrivateProfile::hasKey("Library", "Playing_Track", path));
  FileReplace::setStepObserver(nullptr);
}
} // namespace
