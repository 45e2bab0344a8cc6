/*
 * Checks an INI document held as ordered sections of ordered key and value pairs, from single
 * items up to files on disk. Most cases feed text through crlf() into FromString or Load and
 * compare the flattened result of shape(), so that content, spelling and order are tested
 * together. ErrorBoxes gathers the messages put on screen, which are told apart from the message
 * FromString returns. The save cases work in a temporary folder and compare raw bytes, including
 * after a write that has to fail.
 */
#include "core/clsINI.h"
#include "GridFileTests.h"
#include "core/Module_Geral.h"
#include "support/FullDisk.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>
#include <sys/xattr.h>
#include <unistd.h>

using GridFileTests::ErrorBoxes;

namespace {

// The document as "Name{key=value;...}" per section, joined by "|".
QString shape(const clsINI &ini) {
  // Sections and items are joined in stored order, so a misplaced key fails a comparison as surely
  // as a wrong value. An empty section still shows, as "B{}".
  QStringList parts;
  for (const auto &s : ini.Sections()) {
    QStringList items;
    for (const auto &item : s->Items()) {
      items << item.first + "=" + item.second;
    }
    parts << s->Key() + "{" + items.join(";") + "}";
  }
  return parts.join("|");
}

// No line break follows the last line, so the parser also has to take a final line that nothing
// ends.
QString crlf(const QStringList &lines) {
  return lines.join("\r\n");
}

const QString kParseError = "Ocorreu um erro ao carregar os dados da biblioteca.";

// A folder in which no file can be created, even by root: a read-only folder when
// permissions hold, else /proc.
QString readOnlyFolder(TempProgramFolder &tmp, const QByteArray &oldContent, QString &oldFile) {
  const QString dir = tmp.file("ro");
  QDir().mkpath(dir);
  oldFile = dir + "/list.ini";
  QFile f(oldFile);
  f.open(QIODevice::WriteOnly);
  f.write(oldContent);
  f.close();
  // Only the folder loses its write permission. list.ini keeps its own, so a save that wrote
  // straight into it would succeed and change the old content; one that needs a new file beside it
  // fails.
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
  QFile probe(dir + "/probe");
  // Root passes permission checks, so only a real attempt to create a file tells whether the
  // folder refuses it.
  if (!probe.open(QIODevice::WriteOnly)) {
    return dir;
  }
  probe.close();
  probe.remove();
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // On this path oldContent is not what oldFile holds, so callers must read the file itself for
  // the content to compare.
  oldFile = "/proc/version";
  return "/proc";
}

// Gives the bytes undecoded, so line ends and encoding can be checked. A file that cannot be
// opened gives an empty array.
QByteArray readAll(const QString &path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

} // namespace

TEST(clsSection, ItemsKeepTheOrderOfTheirLastSettingAndIgnoreCase) {
  clsSection s;
  EXPECT_TRUE(s.setItem("X", "1"));
  EXPECT_TRUE(s.setItem("b", "2"));
  EXPECT_TRUE(s.setItem("x", "3"));
  // Setting "x" drops the earlier "X" and appends the new spelling: X, b becomes b, x.
  EXPECT_EQ(s.ItemKeys(), QStringList({"b", "x"}));
  EXPECT_EQ(s.Item("X"), "3");
  // Lines count from 1: with two items, 1 and 2 are valid, and 0 and 3 throw.
  EXPECT_EQ(s.DataLine(2), "x=3");
  EXPECT_THROW(s.DataLine(3), std::out_of_range);
  EXPECT_THROW(s.DataLine(0), std::out_of_range);
  EXPECT_EQ(s.Item("missing"), "");
  EXPECT_EQ(s.Value("missing", "d"), "d");
  EXPECT_EQ(s.Value("B", "d"), "2");

  EXPECT_FALSE(s.Add("", "v"));
  EXPECT_TRUE(s.Add("B", "4"));
  // "B" replaces "b" and goes last, so b, x becomes x, B.
  EXPECT_EQ(s.ItemKeys(), QStringList({"x", "B"}));

  // A key of blanks is stored but never found; the lists refuse it a second time.
  EXPECT_TRUE(s.Add("  ", "5"));
  EXPECT_FALSE(s.Exists("  "));
  EXPECT_EQ(s.Item("  "), "");
  EXPECT_EQ(s.Count(), 3);
  EXPECT_FALSE(s.setItem("  ", "6"));
  EXPECT_EQ(s.Count(), 3);
  EXPECT_TRUE(s.Exists(" x ") == false) << "the key is compared untrimmed";

  s.setKey("Sec");
  s.Remove("X");
  EXPECT_EQ(s.ItemKeys(), QStringList({"B", "  "}));
  // Clear empties the items but leaves the section its name.
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_TRUE(s.ItemKeys().isEmpty());
  EXPECT_EQ(s.Key(), "Sec");
}

TEST(clsINI, ParsesLinesAsTheFormatSays) {
  struct Case {
    const char *what;
    QString text;
    QString shape;
    QString message;
  };
  // Two rows worth tracing: "[General] " loses its last character, the blank, so the bracket stays
  // in the name; "[x" loses its x, leaving an empty name, and b=2 vanishes with it. Duplicate
  // sections are worded differently when found at a following header and at the end of the text.
  const std::vector<Case> cases = {
      {"blanks kept around key and value", crlf({"[S]", "key = value"}), "S{key = value}", ""},
      {"value holds further =", crlf({"[S]", "a=b=c", "e="}), "S{a=b=c;e=}", ""},
      {"no = or a leading = is skipped", crlf({"[S]", "=x", "abc", "k=1"}), "S{k=1}", ""},
      {"last character of a header always cut", crlf({"[General] ", "k=1"}), "General]{k=1}", ""},
      {"empty names vanish with their keys", crlf({"k=0", "[]", "a=1", "[x", "b=2", "[T]", "c=3"}),
       "T{c=3}", ""},
      {"only a first ; makes a comment", crlf({"[S]", " ;x=1", ";y=2"}), "S{ ;x=1}", ""},
      {"LF alone stays inside its line", ";c\n[A]\nk=1", "", ""},
      {"lone CR kept in the value", crlf({"[S]", "k=a\rb"}), "S{k=a\rb}", ""},
      {"a later key takes an earlier one's value and place, in any case",
       crlf({"[S]", "K=1", "b=2", "k=3", "B=4", "c=5"}), "S{k=3;B=4;c=5}", ""},
      {"a repeated section merges and reports at the end",
       crlf({"[A]", "k=1", "[a]", "k=2", "j=3"}), "A{k=2;j=3}", "Secção já existe!\r\nA\r\n"},
      {"a duplicate met at the next header", crlf({"[A]", "[A]", "[B]"}), "A{}|B{}",
       "Section already exists!\r\nA\r\n"},
      {"later failures replace the message", crlf({"[A]", "[B]", "[a]", "[b]", "[C]"}),
       "A{}|B{}|C{}", "Section already exists!\r\nB\r\n"},
  };
  for (const Case &c : cases) {
    ErrorBoxes boxes;
    clsINI ini;
    // A marker name, to show that parsing text leaves the document's file name alone.
    ini.setFilename("keep");
    const QString message = ini.FromString(c.text, false);
    EXPECT_EQ(shape(ini), c.shape) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
    // Duplicates are told only through the returned text here; Load is what shows them in a box.
    EXPECT_TRUE(boxes.shown.isEmpty()) << c.what;
    EXPECT_EQ(ini.filename(), "keep");
  }
}

TEST(clsINI, ParseErrorsShowTheFixedBoxAndKeepWhatWasAdded) {
  {
    ErrorBoxes boxes;
    clsINI ini;
    // The second [A] is reported on reaching [B], and B is stored on reaching the lone "[". That
    // header is the fault, so C is never read, yet the message gathered before it is still
    // returned.
    const QString message =
        ini.FromString(crlf({"[A]", "a=1", "[A]", "[B]", "b=1", "[", "[C]", "c=1"}), false);
    EXPECT_EQ(boxes.shown, QStringList({kParseError}));
    EXPECT_EQ(shape(ini), "A{a=1}|B{b=1}") << "B is added at the header before the fault";
    EXPECT_EQ(message, "Section already exists!\r\nA\r\n");
  }
  {
    ErrorBoxes boxes;
    clsINI ini;
    // A key of blanks is stored once but refused the second time, and that refusal is the parse
    // error. No header follows [B] to store it, so x=3 goes too.
    ini.FromString(crlf({"[A]", "a=1", "[B]", "  =1", "  =2", "x=3"}), false);
    EXPECT_EQ(boxes.shown, QStringList({kParseError}));
    EXPECT_EQ(shape(ini), "A{a=1}") << "B, not added yet, is lost";
  }
}

TEST(clsINI, AppendMergesIntoPresentSectionsAndEmptyTextEmpties) {
  ErrorBoxes boxes;
  clsINI ini;
  ini.FromString(crlf({"[A]", "a=1"}), false);
  // The message names the section as stored, "A", not as the new text spells it.
  EXPECT_EQ(ini.FromString(crlf({"[a]", "b=2", "[C]"}), true), "Section already exists!\r\nA\r\n");
  EXPECT_EQ(shape(ini), "A{a=1;b=2}|C{}");
  // Keys read later replace the ones already found.
  ini.FromString(crlf({"[A]", "A=3", "c=4", "B=5"}), true);
  EXPECT_EQ(ini.Value("a", "a"), "3");
  // A=3 displaces a=1 and B=5 displaces b=2, so spelling and order come from the later text. C,
  // absent from that text, stays.
  EXPECT_EQ(shape(ini), "A{A=3;c=4;B=5}|C{}");
  EXPECT_EQ(ini.FromString("", false), "");
  EXPECT_EQ(ini.Count(), 0);
}

TEST(clsINI, ALongSectionReadFromTextFindsItsKeysBeforeAndAfterItsIndexIsBuilt) {
  QStringList lines = {"[S]"};
  for (int i = 0; i < 200; ++i) {
    lines << QString("k%1=%1").arg(i);
  }
  lines << QString::fromUtf8("ÇA=1") << "K5=five" << QString::fromUtf8("ça=2") << "Z=z";
  clsINI ini;
  ini.FromString(crlf(lines), false);
  // The pointer is held across the later append, which must update this same section and its index
  // rather than put a new one in its place.
  const auto s = ini.Section("s");
  // The first lookups walk the items, the later ones use the index.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(s->Value("k5", "-"), "five") << round;
    EXPECT_EQ(s->Value(QString::fromUtf8("çA"), "-"), "2") << round;
    EXPECT_EQ(s->Value("K199", "-"), "199") << round;
    EXPECT_EQ(s->Value("k200", "-"), "-") << round;
    EXPECT_FALSE(s->Exists("k2 ")) << round;
  }
  // 204 lines give 202 items, because K5 replaces k5 and "ça" replaces "ÇA".
  EXPECT_EQ(s->Count(), 202);
  EXPECT_EQ(s->ItemKeys().mid(198), QStringList({"k199", "K5", QString::fromUtf8("ça"), "Z"}));
  // Read again into the indexed section, then changed by hand.
  ini.FromString(crlf({"[S]", "K0=zero", "k0=again", "new=1"}), true);
  EXPECT_TRUE(s->setItem("z", "last"));
  s->Remove("k1");
  EXPECT_EQ(s->Value("K0", "-"), "again");
  // From 202: K0 and k0 only replace, new makes 203, z replaces Z, and removing k1 returns to 202.
  EXPECT_EQ(s->Count(), 202);
  EXPECT_EQ(s->ItemKeys().mid(197), QStringList({"K5", QString::fromUtf8("ça"), "k0", "new", "z"}));
}

TEST(clsINI, PrintsSectionsSeparatedByBlankLines) {
  clsINI ini;
  EXPECT_EQ(ini.ToString(), "");
  ini.Section("A")->setItem("a", "1");
  // Asking for a section by name creates it when it is absent, so this line alone adds an empty B.
  ini.Section("B");
  // The text opens with a line break and ends without one; Save adds the final one.
  EXPECT_EQ(ini.ToString(), "\r\n[A]\r\na=1\r\n\r\n[B]");
  clsINI copy;
  ini.setFilename("f.ini");
  copy.Clone(ini);
  EXPECT_EQ(shape(copy), "A{a=1}|B{}");
  EXPECT_EQ(copy.filename(), "f.ini");
  copy.Section("A")->setItem("z", "9");
  EXPECT_EQ(shape(ini), "A{a=1}|B{}") << "a clone shares nothing";
}

TEST(clsINI, SectionsAreFoundWithoutRegardToCase) {
  clsINI ini;
  EXPECT_FALSE(ini.SectionExists("General"));
  EXPECT_EQ(ini.Value("General", "x"), "");
  EXPECT_EQ(ini.Count(), 0) << "reading a value creates nothing";
  auto general = ini.Section("General");
  ASSERT_TRUE(general);
  EXPECT_EQ(general->Key(), "General");
  EXPECT_TRUE(ini.SectionExists("general"));
  EXPECT_EQ(ini.Section("GENERAL"), general);
  general->setItem("k", "v");
  EXPECT_EQ(ini.Value("general", "K"), "v") << "the section object is the document's own";

  auto other = std::make_shared<clsSection>();
  other->setKey("a");
  EXPECT_TRUE(ini.AddSection("a", other));
  auto again = std::make_shared<clsSection>();
  again->setKey("A");
  EXPECT_FALSE(ini.AddSection("A", again));
  EXPECT_EQ(ini.Count(), 2);

  // Positions count from 1, and one out of range gives null, whereas an unknown name would create
  // a section.
  EXPECT_EQ(ini.Section(0), nullptr);
  EXPECT_EQ(ini.Section(3), nullptr);
  EXPECT_EQ(ini.Section(2), other);
  ini.Remove(0);
  ini.Remove("nothing");
  EXPECT_EQ(ini.Count(), 2);
  ini.setValue("New", "n", "1");
  EXPECT_EQ(ini.SectionKeys(), QStringList({"General", "a", "New"}));
  ini.Remove("A");
  // Positions close up after a removal: with "a" gone, 1 is General and New remains.
  ini.Remove(1);
  EXPECT_EQ(ini.SectionKeys(), QStringList({"New"}));
}

TEST(clsINI, SaveWritesTheGeneratedHeaderAndLoadReadsItBack) {
  TempProgramFolder tmp;
  const QString path = tmp.file("Library/doc.ini");
  QDir().mkpath(tmp.file("Library"));
  clsINI ini;
  ini.Section("A")->setItem("a", "Ação €");
  ini.Section("B");
  ini.setFilename(path);
  ASSERT_EQ(ini.Save("", ""), 0);
  const QByteArray bytes = readAll(path);
  // Latin-1 maps each byte to one character, so the pattern checks the stored bytes: \x80 is the
  // euro sign in Windows-1252, which UTF-8 would write as three bytes.
  const QRegularExpression form(
      QString::fromLatin1("^; This file is generated by software, do not modify it by hand\r\n"
                          "; date = \\d{8}\r\n; time = \\d{6}\r\n\r\n\\[A\\]\r\na=A\xE7\xE3o "
                          "\x80\r\n\r\n\\[B\\]\r\n$"));
  EXPECT_TRUE(form.match(QString::fromLatin1(bytes)).hasMatch()) << bytes.toStdString();

  ASSERT_EQ(ini.Save(path, "Corvidane"), 0);
  EXPECT_TRUE(readAll(path).contains("\r\n; application = Corvidane\r\n; date = "));

  clsINI back;
  EXPECT_EQ(back.Load(path, false), 0);
  EXPECT_EQ(shape(back), "A{a=Ação €}|B{}");
  EXPECT_EQ(back.filename(), path);

  clsINI none;
  // With neither an argument nor a stored name, the result is 53 even for an empty document, which
  // given a path returns 0.
  EXPECT_EQ(none.Save("", ""), 53);
  none.Section("S");
  EXPECT_EQ(none.Save("", ""), 53);
}

TEST(clsINI, SavingAnEmptyDocumentLeavesTheFileAlone) {
  TempProgramFolder tmp;
  tmp.write("old.ini", "old");
  clsINI ini;
  // Success here does not mean that a file was written: an empty document returns 0 and touches
  // nothing.
  EXPECT_EQ(ini.Save(tmp.file("old.ini"), ""), 0);
  EXPECT_EQ(tmp.read("old.ini"), "old");
  EXPECT_EQ(ini.Save(tmp.file("new.ini"), ""), 0);
  EXPECT_FALSE(QFile::exists(tmp.file("new.ini")));
}

TEST(clsINI, LoadOfMissingHiddenEmptyAndLfAndCrFiles) {
  TempProgramFolder tmp;
  ErrorBoxes boxes;
  clsINI ini;
  ini.FromString(crlf({"[Old]", "o=1"}), false);
  EXPECT_EQ(ini.Load(tmp.file("missing.ini"), false), 53);
  // A failed load still takes over the file name, while the sections read earlier stay.
  EXPECT_EQ(ini.filename(), tmp.file("missing.ini"));
  EXPECT_EQ(shape(ini), "Old{o=1}");
  EXPECT_EQ(ini.Load(tmp.path(), false), 53) << "a folder is no file";

  tmp.write("hidden.ini", "[H]\r\nh=1\r\n");
  const QByteArray hidden = QFile::encodeName(tmp.file("hidden.ini"));
  // File systems without user attributes refuse this call, and the hidden and system checks are
  // then passed over.
  if (setxattr(hidden.constData(), "user.DOSATTRIB", "0x2", 3, 0) == 0) {
    EXPECT_EQ(ini.Load(tmp.file("hidden.ini"), false), 53);
    // A file server's value: the text, a NUL, then a binary record longer than the text.
    const QByteArray server = QByteArray("0x4\0", 4) + QByteArray(80, '\x11');
    setxattr(hidden.constData(), "user.DOSATTRIB", server.constData(), size_t(server.size()), 0);
    EXPECT_EQ(ini.Load(tmp.file("hidden.ini"), false), 53) << "a system file";
  }

  tmp.write("empty.ini", "");
  EXPECT_EQ(ini.Load(tmp.file("empty.ini"), false), 0);
  EXPECT_EQ(ini.Count(), 0);

  tmp.write("lf.ini", "; c\n[A]\na=1\n\n[B]\r\nb=2\n");
  // Load accepts a lone LF as a line end, unlike FromString, which keeps it inside the line.
  EXPECT_EQ(ini.Load(tmp.file("lf.ini"), false), 0);
  EXPECT_EQ(shape(ini), "A{a=1}|B{b=2}");
  // CR LF, LF or a CR alone each end one line, as old Mac tools end them.
  tmp.write("cr.ini", "[A]\na=1\r\r\nb=x\ry=2\n\r\nc=3\r[B]\rd=4");
  EXPECT_EQ(ini.Load(tmp.file("cr.ini"), false), 0);
  EXPECT_EQ(shape(ini), "A{a=1;b=x;y=2;c=3}|B{d=4}");

  tmp.write("dup.ini", "[A]\r\n[a]\r\n");
  EXPECT_EQ(ini.Load(tmp.file("dup.ini"), false), 0);
  // The list covers the whole test, so it also proves that the earlier loads, even those returning
  // 53, showed no box. The duplicate itself still loads with 0.
  EXPECT_EQ(boxes.shown, QStringList({"Secção já existe!\r\nA\r\n"}));
}

TEST(clsINI, AFailedSaveKeepsTheOldFileAndSaysSo) {
  TempProgramFolder tmp;
  QString oldFile;
  readOnlyFolder(tmp, "old content", oldFile);
  // Read from the file, since the helper may have fallen back to one it did not write.
  const QByteArray before = readAll(oldFile);
  clsINI ini;
  ini.Section("A")->setItem("a", "1");
  EXPECT_NE(ini.Save(oldFile, ""), 0);
  EXPECT_EQ(readAll(oldFile), before);
  // Without write permission on the folder its file could not be deleted during clean-up.
  QFile::setPermissions(tmp.file("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // A full disk, for a document small enough to sit in a write buffer and a large one.
  tmp.write("full/list.ini", "old list");
  FullDisk disk(tmp.file("full"));
  // The single value may fail only when the buffer is flushed or the file closed, the 20000 during
  // writing; both must return 61 and leave the old list whole.
  for (const int values : {1, 20000}) {
    clsINI doc;
    for (int i = 0; i < values; ++i) {
      doc.Section("Data")->setItem(QStringLiteral("row:%1").arg(i), "a\tb\tc");
    }
    EXPECT_EQ(doc.Save(tmp.file("full/list.ini"), ""), 61) << values;
    EXPECT_EQ(tmp.read("full/list.ini"), "old list") << values;
  }
}
