// The texts of kept lists: lists in the forms editors write read as their text, a list
// whose bytes after the mark are not UTF-8 keeps its names, and cells about the one-byte
// length limit come back as written.
#include "GridFileTests.h"
#include "core/GridFileRead.h"
#include "support/CutWhileRead.h"
#include "support/ScriptNames.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <thread>

using namespace GridFileTests;

namespace {

// A list of the music layout whose rows have the titles and a path in a folder of
// accented names.
void makeList(FlexGrid &g, const QStringList &titles) {
  GridFileTests::makeList(g, int(titles.size()));
  for (int r = 1; r <= titles.size(); ++r) {
    g.setTextMatrix(r, 0, QStringLiteral("/música/Café/%1.mp3").arg(r));
    g.setTextMatrix(r, 1, titles[r - 1]);
  }
}

bool loadKept(FlexGrid &g, const QString &file) {
  return load(g, file, true);
}

QStringList texts(const FlexGrid &g) {
  QStringList out;
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) {
      out << g.TextMatrix(r, c);
    }
  }
  return out;
}

} // namespace

// An editor that adds the mark without converting, or one bad sequence in a UTF-8 list:
// the list is kept as <name>.damaged and then told once, each byte that is no part of a UTF-8
// sequence reads as Windows-1252, and the close writes every name back, never U+FFFD.
TEST(ListTexts, AListWhoseBytesAfterTheMarkAreNotUtf8IsToldKeptAndKeepsItsNames) {
  TempProgramFolder tmp;
  const QString file = tmp.file("Standard.ini");
  const QStringList latin = {"Ação à noite", "Canção Nova", "Über"};
  const QStringList wide = {"Ação à noite", "Ёлка 🎵", "花火"};
  FlexGrid latinList, wideList;
  makeList(latinList, latin);
  makeList(wideList, wide);
  ASSERT_TRUE(save(latinList, tmp.file("latin.ini")));
  ASSERT_TRUE(save(wideList, tmp.file("wide.ini")));
  const QByteArray latinBytes = tmp.read("latin.ini"), wideBytes = tmp.read("wide.ini");
  ASSERT_FALSE(latinBytes.startsWith(ScriptNames::kUtf8Mark));
  ASSERT_TRUE(wideBytes.startsWith(ScriptNames::kUtf8Mark));
  // Row 1 of the UTF-8 list with its path and title in Windows-1252.
  QByteArray oneBadLine = wideBytes;
  const qsizetype row1 = oneBadLine.indexOf("\r\nrow:1=");
  ASSERT_GT(row1, 0);
  const qsizetype end = oneBadLine.indexOf("\r\n", row1 + 2);
  QByteArray line = oneBadLine.mid(row1, end - row1);
  line.replace("Caf\xC3\xA9", "Caf\xE9")
      .replace("m\xC3\xBAsica", "m\xFAsica")
      .replace("A\xC3\xA7\xC3\xA3o \xC3\xA0", "A\xE7\xE3o \xE0");
  oneBadLine.replace(row1, end - row1, line);

  const struct {
    const char *name;
    QByteArray bytes;
    const FlexGrid &list;
  } cases[] = {
      {"the mark before Windows-1252", ScriptNames::kUtf8Mark + latinBytes, latinList},
      {"one line of UTF-8 not", oneBadLine, wideList},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    tmp.write("Standard.ini", c.bytes);
    QFile::remove(tmp.file("Standard.damaged"));
    ErrorBoxes boxes(tmp.file("Standard.damaged"));
    FlexGrid g;
    EXPECT_FALSE(loadKept(g, file));
    EXPECT_EQ(boxes.shown, QStringList({kLoadError + "\r\n" + tmp.file("Standard.damaged")}));
    EXPECT_EQ(boxes.watchedAtBox, QList<QByteArray>{c.bytes}) << "the copy the box names";
    EXPECT_EQ(texts(g), texts(c.list));
    // The close saves the list: the file as it was is kept, the names are written whole.
    ASSERT_TRUE(save(g, file));
    EXPECT_EQ(tmp.read("Standard.damaged"), c.bytes);
    const QByteArray written = tmp.read("Standard.ini");
    EXPECT_FALSE(written.contains("\xEF\xBF\xBD")) << "no U+FFFD";
    FlexGrid back;
    boxes.shown.clear();
    EXPECT_TRUE(loadKept(back, file));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(texts(back), texts(c.list));
  }
}

// Lists as editors write them: without a mark, each line that is UTF-8 throughout read as UTF-8
// and any other as Windows-1252 throughout (a line added by a tool of another encoding, a
// Windows-1252 list from elsewhere whose bytes form UTF-8 here and there), and UTF-16
// behind its mark, little- or big-endian, read as their text, through the load and the read
// ahead alike; a CR alone (old Mac tools) ends a line as CR LF does. The close writes them as
// the program writes any list. UTF-16 that is no
// whole text (an odd last byte, a lone surrogate, read as U+FFFD) is a damaged list: kept as
// <name>.damaged, then told once.
TEST(ListTexts, ListsAsEditorsWriteThemReadAsTheirText) {
  using ScriptNames::utf16;
  using ScriptNames::utf16BigEndian;
  TempProgramFolder tmp;
  const QStringList latin = {"Português", "Canção Nova", "Über"};
  const QStringList wide = {"Português", "花火", "Ёлка 🎵"};
  const QStringList quoted = {"„Heiß“ Live", "Straß…", "«ÉTÉ»"};
  QStringList lone = wide;
  lone[2] = QStringLiteral("Ёлка ") + QChar(0xFFFD);
  FlexGrid latinList, wideList, loneList, quotedList;
  makeList(latinList, latin);
  makeList(wideList, wide);
  makeList(loneList, lone);
  makeList(quotedList, quoted);
  ASSERT_TRUE(save(latinList, tmp.file("latin.ini")));
  ASSERT_TRUE(save(wideList, tmp.file("wide.ini")));
  ASSERT_TRUE(save(quotedList, tmp.file("quoted.ini")));
  // Windows-1252 as another program writes it: "ß“" and "ß…" form UTF-8 sequences.
  const QByteArray quotedBytes = tmp.read("quoted.ini");
  ASSERT_TRUE(quotedBytes.contains("\t\x84Hei\xdf\x93 Live\t"));
  ASSERT_TRUE(quotedBytes.contains("\tStra\xdf\x85\t"));
  const QString latinText = QString::fromLatin1(tmp.read("latin.ini"));
  const QString wideText = QString::fromUtf8(tmp.read("wide.ini").sliced(3));
  QString loneText = wideText;
  loneText.replace(QString::fromUtf8("🎵"), QString(QChar(0xD83C)));
  // The UTF-8 list with row 1's path and title in Windows-1252.
  QByteArray oneLatinLine = wideText.toUtf8();
  const qsizetype row1 = oneLatinLine.indexOf("\r\nrow:1=");
  const qsizetype end = oneLatinLine.indexOf("\r\n", row1 + 2);
  ASSERT_GT(row1, 0);
  oneLatinLine.replace(row1, end - row1,
                       QString::fromUtf8(oneLatinLine.mid(row1, end - row1)).toLatin1());
  ASSERT_TRUE(oneLatinLine.contains("Portugu\xeas"));
  // As old Mac tools save it: a CR alone ends each line, or one line among CR LF.
  const auto crAlone = [](QByteArray bytes) { return bytes.replace("\r\n", "\r"); };
  QByteArray oneCrAlone = tmp.read("latin.ini");
  oneCrAlone.replace(oneCrAlone.indexOf("\r\nrow:1="), 2, "\r");

  const struct {
    const char *name;
    QByteArray bytes;
    const FlexGrid &list;
    bool damaged;
    bool writtenUtf8; // behind the mark, once the close writes it
  } cases[] = {
      {"UTF-8 without the mark, Windows-1252 text", latinText.toUtf8(), latinList, false, false},
      {"UTF-8 without the mark, other scripts", wideText.toUtf8(), wideList, false, true},
      {"UTF-8 without the mark, one line in Windows-1252", oneLatinLine, wideList, false, true},
      {"Windows-1252, bytes that form UTF-8 among others", quotedBytes, quotedList, false, false},
      {"UTF-16, Windows-1252 text", utf16(latinText), latinList, false, false},
      {"UTF-16, other scripts", utf16(wideText), wideList, false, true},
      {"UTF-16 big-endian, Windows-1252 text", utf16BigEndian(latinText), latinList, false, false},
      {"UTF-16 big-endian, other scripts", utf16BigEndian(wideText), wideList, false, true},
      {"CR alone, Windows-1252", crAlone(tmp.read("latin.ini")), latinList, false, false},
      {"CR alone, UTF-8 behind the mark", crAlone(tmp.read("wide.ini")), wideList, false, true},
      {"CR LF with one CR alone", oneCrAlone, latinList, false, false},
      {"UTF-16, CR alone", utf16(QString(wideText).replace("\r\n", "\r")), wideList, false, true},
      {"UTF-16 with an odd last byte", utf16(wideText) + 'x', wideList, true, true},
      {"UTF-16 with a lone surrogate", utf16(loneText), loneList, true, true},
  };
  const QString file = tmp.file("Standard.ini");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(ahead ? "read ahead" : "loaded");
      tmp.write("Standard.ini", c.bytes);
      std::unique_ptr<GridFileRead> read;
      if (ahead) {
        std::thread([&] { read = std::make_unique<GridFileRead>(file); }).join();
      }
      QFile::remove(tmp.file("Standard.damaged"));
      ErrorBoxes boxes(tmp.file("Standard.damaged"));
      FlexGrid g;
      clsFlexSettings s;
      s.setFlexGrid(&g);
      s.setKeepDamaged(true);
      ASSERT_TRUE(read ? s.LoadSettings(*read, true, true, true, true)
                       : s.LoadSettings(file, true, true, true, true));
      EXPECT_EQ(s.LoadedWhole(), !c.damaged);
      EXPECT_EQ(boxes.shown, c.damaged
                                 ? QStringList({kLoadError + "\r\n" + tmp.file("Standard.damaged")})
                                 : QStringList());
      EXPECT_EQ(boxes.watchedAtBox, c.damaged ? QList<QByteArray>{c.bytes} : QList<QByteArray>())
          << "the copy the box names";
      EXPECT_EQ(texts(g), texts(c.list));
    }
    // The close writes the list the program's way; a damaged one is kept as it was.
    QFile::remove(tmp.file("Standard.damaged"));
    FlexGrid g;
    {
      ErrorBoxes boxes;
      loadKept(g, file);
    }
    ASSERT_TRUE(save(g, file));
    EXPECT_EQ(QFile::exists(tmp.file("Standard.damaged")), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(tmp.read("Standard.damaged"), c.bytes);
    }
    const QByteArray written = tmp.read("Standard.ini");
    EXPECT_EQ(written.startsWith(ScriptNames::kUtf8Mark), c.writtenUtf8);
    EXPECT_FALSE(written.contains('\0'));
    EXPECT_TRUE(written.endsWith("\r\n"));
    EXPECT_FALSE(QByteArray(written).replace("\r\n", "").contains('\r')) << "CR LF line ends";
    ErrorBoxes boxes;
    FlexGrid back;
    EXPECT_TRUE(loadKept(back, file));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(texts(back), texts(c.list));
  }
}

// Lines after the mark that are not UTF-8 throughout: each reads as Windows-1252 throughout,
// the UTF-8 in it too, in the last line as well, with or without its line end. A list holding
// such a line is kept and told once.
TEST(ListTexts, ALineAfterTheMarkNotUtf8ThroughoutReadsAsWindows1252Throughout) {
  const struct {
    const char *name;
    QByteArray row1, row2; // titles as bytes
    bool lineEnd;          // after the last row
    QString title1, title2;
    bool damaged;
  } cases[] = {
      {"Windows-1252 punctuation", "\x92 \x93 \x94 \x96 \x85 \x80", "花火", true,
       QString::fromUtf8("’ “ ” – … €"), QString::fromUtf8("花火"), true},
      {"Windows-1252 bytes that form a UTF-8 sequence", "\x84Hei\xdf\x93 Live", "Über", true,
       QString::fromUtf8("„Heiß“ Live"), QString::fromUtf8("Über"), true},
      {"one byte amid UTF-8", "Caf\xc3\xa9 \x96 A\xc3\xa7\xc3\xa3o", "Über", true,
       QString::fromUtf8("CafÃ© – AÃ§Ã£o"), QString::fromUtf8("Über"), true},
      {"one byte in a last line with no line end", "Über", "\x85 Caf\xc3\xa9", false,
       QString::fromUtf8("Über"), QString::fromUtf8("… CafÃ©"), true},
      {"UTF-8, a last line with no line end", "Über", "花火", false, QString::fromUtf8("Über"),
       QString::fromUtf8("花火"), false},
  };
  TempProgramFolder tmp;
  const QString file = tmp.file("Standard.ini");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = ScriptNames::kUtf8Mark +
                             "[layout]\r\nCols=2\r\nRows=3\r\nFixedRows=1\r\n[Data]\r\n"
                             "rows=3\r\ncols=2\r\nrow:0=Path\tTitle\r\nrow:1=/a.mp3\t" +
                             c.row1 + "\r\nrow:2=/b.mp3\t" + c.row2 + (c.lineEnd ? "\r\n" : "");
    tmp.write("Standard.ini", bytes);
    QFile::remove(tmp.file("Standard.damaged"));
    ErrorBoxes boxes(tmp.file("Standard.damaged"));
    FlexGrid g;
    EXPECT_EQ(loadKept(g, file), !c.damaged);
    EXPECT_EQ(boxes.shown, c.damaged
                               ? QStringList({kLoadError + "\r\n" + tmp.file("Standard.damaged")})
                               : QStringList());
    EXPECT_EQ(boxes.watchedAtBox, c.damaged ? QList<QByteArray>{bytes} : QList<QByteArray>())
        << "the copy the box names";
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), c.title1);
    EXPECT_EQ(g.TextMatrix(2, 1), c.title2);
    EXPECT_EQ(g.TextMatrix(2, 0), "/b.mp3");
    // The close keeps the file as it was and writes the texts as read.
    ASSERT_TRUE(save(g, file));
    EXPECT_EQ(QFile::exists(tmp.file("Standard.damaged")), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(tmp.read("Standard.damaged"), bytes);
    }
    FlexGrid back;
    boxes.shown.clear();
    EXPECT_TRUE(loadKept(back, file));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(texts(back), texts(g));
  }
}

// A kept list whose layout declares rows and that has no data: told, and only the header.
TEST(ListTexts, AKeptListWithOnlyItsLayoutShowsNoRow) {
  TempProgramFolder tmp;
  tmp.write("Standard.ini", "[layout]\r\nCols=10\r\nRows=40\r\nFixedRows=1\r\n");
  ErrorBoxes boxes;
  FlexGrid g;
  g.setRows(1);
  EXPECT_FALSE(loadKept(g, tmp.file("Standard.ini")));
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(boxes.shown, QStringList({kLoadError + "\r\n" + tmp.file("Standard.damaged")}));
}

// Cells just below, at and above the length a one-byte row writes in one byte (128):
// Latin-1 texts, accented texts whose UTF-8 is longer than their characters, and texts
// with one wide character, through a list kept in Windows-1252 and in UTF-8.
TEST(ListTexts, CellsAboutTheOneByteLengthLimitComeBackThroughAListFile) {
  TempProgramFolder tmp;
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8 file" : "Windows-1252 file");
    QStringList titles;
    for (int n = 126; n <= 130; ++n) {
      titles << QString(n, u'a') << QString(n, u'é') << QString(n / 2, u'é');
      if (utf8) {
        titles << QString::fromUtf8("花") + QString(n - 1, u'a')
               << QString(n - 1, u'a') + QString::fromUtf8("花");
      }
    }
    FlexGrid list;
    makeList(list, titles);
    // The same long texts in every cell of the last row.
    for (int c = 0; c < 10; ++c) {
      list.setTextMatrix(list.Rows() - 1, c, titles[c % titles.size()]);
    }
    ASSERT_TRUE(save(list, tmp.file("long.ini")));
    EXPECT_EQ(tmp.read("long.ini").startsWith(ScriptNames::kUtf8Mark), utf8);
    FlexGrid back;
    EXPECT_TRUE(loadKept(back, tmp.file("long.ini")));
    EXPECT_EQ(texts(back), texts(list));
  }
}

// A 100 MB kept list cut short by another program while it is read, at a few moments:
// the load ends, whole or with its message, and never with a signal.
TEST(ListTexts, AListCutShortWhileItIsReadNeverEndsTheProgram) {
  TempProgramFolder tmp;
  QByteArray list = "[layout]\r\nCols=10\r\nRows=500001\r\nFixedRows=1\r\n[Data]\r\n"
                    "rows=500001\r\ncols=10\r\n";
  list.reserve(110 << 20);
  const QByteArray cells = "\tTitle of a song\tArtist\tAlbum\t2001\tPop\t" + QByteArray(100, 'c') +
                           "\t/music/folder/\t3\t";
  for (int r = 0; r <= 500000; ++r) {
    const QByteArray n = QByteArray::number(r);
    list += "row:" + n + "=/music/folder/file " + n + ".mp3" + cells + n + "\r\n";
  }
  ASSERT_GT(list.size(), 100000000);
  for (const int ms : {0, 5, 30, 120, 400}) {
    SCOPED_TRACE(ms);
    tmp.write("Standard.ini", list);
    const int status = readWhileCut(tmp.file("Standard.ini"), std::chrono::milliseconds(ms), [&] {
      ErrorBoxes boxes;
      FlexGrid g;
      g.setRows(1);
      const bool whole = loadKept(g, tmp.file("Standard.ini"));
      return whole || boxes.shown.size() == 1 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "cut without a word";
  }
}
