// The user's files from start to close: a full disk at the close, and now-playing lists whose
// counts lie, which start in bounded memory and are kept beside the list by the close.
#include "MainWindowFixture.h"

#include "core/clsFlexSettings.h"
#include "support/FullDisk.h"

#include <QFile>

namespace {

const QString kLoadError = QStringLiteral("Ocorreu um erro ao carregar os dados da biblioteca.");

class UserFiles : public MainWindowTest {
protected:
  // Row 0 is the header, so the grid gets one row more than the songs: 20 songs make Rows 21, the
  // count the saved list carries. Songs stand in rows 1 to 20.
  static void fillList(FlexGrid *g, int rows) {
    g->setCols(10);
    g->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
      g->setTextMatrix(r, 0, QStringLiteral("/music/%1.mp3").arg(r));
      g->setTextMatrix(r, 1, QStringLiteral("Song %1").arg(r));
    }
  }
};

TEST_F(UserFiles, AFullDiskAtTheCloseKeepsEveryFileAndNamesEachInOneBox) {
  Form_Principal *w = start();
  fillList(w->Grelha_Lista_Em_Reproducao, 20);
  w->Text_Slide_Som->setText("35");
  // Written after the start, so the text differs from what the window holds. A close that touched
  // the file would show at once.
  folder.write("Library/Standard.ini", "old list");
  const QByteArray settings = folder.read("Options/Properties.ini");
  {
    // The close and both reads run while this object lives; the block ends its life before the
    // messages are checked.
    FullDisk disk(folder.path());
    w->Botao_Fechar_Click();
    WindowTest::settle();
    EXPECT_EQ(folder.read("Library/Standard.ini"), "old list");
    EXPECT_EQ(folder.read("Options/Properties.ini"), settings);
  }
  EXPECT_FALSE(Form_Principal::exists());
  // Two files could not be saved, yet one message names both.
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_TRUE(messages[0].text.contains(folder.file("Library/Standard.ini")))
      << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains(folder.settings())) << messages[0].text.toStdString();
}

TEST_F(UserFiles, ListsWhoseCountsLieStartBoundedAndAreKeptByTheClose) {
  // A list of 20 rows as the close writes it.
  Form_Principal *w = start();
  fillList(w->Grelha_Lista_Em_Reproducao, 20);
  w->Botao_Fechar_Click();
  WindowTest::settle();
  const QString saved = QString::fromLatin1(folder.read("Library/Standard.ini"));
  // The cases below are made by replacing text in this file, so its form is checked first. Row 20
  // is the last of 20 songs under the header.
  ASSERT_TRUE(saved.contains("\r\nrow:20=/music/20.mp3\t"));
  messages.clear();

  // The replacements are case-sensitive: "Rows=21" and "rows=21" are different lines, so a case
  // spoils one count and leaves its twin true. "rows low" claims 5 where 21 are stored, and the
  // "junk" count ends in the letter O instead of a zero.
  const struct {
    const char *name;
    QByteArray file;
  } cases[] = {
      {"two lines, rows", "[layout]\r\nRows=1447483635\r\n"},
      {"two lines, columns", "[layout]\r\nCols=2000000000\r\n"},
      {"rows low", QString(saved).replace("\r\nRows=21\r\n", "\r\nRows=5\r\n").toLatin1()},
      {"rows high",
       QString(saved).replace("\r\nRows=21\r\n", "\r\nRows=1447483635\r\n").toLatin1()},
      {"columns huge",
       QString(saved).replace("\r\nCols=10\r\n", "\r\nCols=2000000000\r\n").toLatin1()},
      {"negative", QString(saved).replace("\r\nrows=21\r\n", "\r\nrows=-21\r\n").toLatin1()},
      {"junk", QString(saved).replace("\r\ncols=10\r\n", "\r\ncols=1O\r\n").toLatin1()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    closeWindows();
    messages.clear();
    // A replacement that finds nothing returns the list unchanged, and the case would then prove
    // nothing. This stops it.
    ASSERT_NE(c.file, saved.toLatin1());
    folder.write("Library/Standard.ini", c.file);
    QFile::remove(folder.file("Library/Standard.damaged"));
    w = start();
    EXPECT_TRUE(w->isVisible());
    // However large the claimed count, the grid has no more than the 20 songs and the header.
    EXPECT_LE(w->Grelha_Lista_Em_Reproducao->Rows(), 21);
    EXPECT_EQ(w->Grelha_Lista_Em_Reproducao->Cols(), 10);
    ASSERT_FALSE(messages.empty());
    // The number of messages is left open; each must have the same text.
    for (const Message &m : messages) {
      EXPECT_EQ(m.text, kLoadError + "\r\n" + folder.file("Library/Standard.damaged"));
    }
    // The message already names the copy, but only the close makes it. Until then the damaged list
    // is still in its own place.
    EXPECT_FALSE(QFile::exists(folder.file("Library/Standard.damaged")));
    w->Botao_Fechar_Click();
    WindowTest::settle();
    // The copy holds the damaged bytes unchanged, while the list itself is written anew.
    EXPECT_EQ(folder.read("Library/Standard.damaged"), c.file);
    EXPECT_TRUE(folder.read("Library/Standard.ini").startsWith("; This file is generated"));
  }

  // A list read whole is saved as ever, with no copy.
  closeWindows();
  messages.clear();
  QFile::remove(folder.file("Library/Standard.damaged"));
  // The counter-check: the same list with true counts loads all 21 rows, gives no message and
  // leaves no copy.
  folder.write("Library/Standard.ini", saved.toLatin1());
  w = start();
  EXPECT_EQ(w->Grelha_Lista_Em_Reproducao->Rows(), 21);
  w->Botao_Fechar_Click();
  WindowTest::settle();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(QFile::exists(folder.file("Library/Standard.damaged")));
}

} // namespace
