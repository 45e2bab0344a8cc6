// Renaming a playlist in place: (typed text, key) → the files on disk, the entry's
// caption and the box.
#include "navigation/NavigationFixture.h"

#include "library/LibraryGrids.h"
#include "support/WindowTestHelpers.h"

#include <QDir>
#include <QFontMetrics>

namespace {

// Hidden files are included so that a stray one such as ".x.ini" would show up. The order is by
// name, which the expected lists must follow: a leading blank comes before capitals, and capitals
// before small letters.
QStringList playlistFiles(const TempProgramFolder &folder) {
  QDir dir(folder.file("Library/Playlist"));
  return dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Each case starts with Old and Other in a new window, opens the box over Old, puts in the text,
// sends one key, and compares disk, caption and box with its table row.
TEST_F(NavigationTest, RenamingAPlaylist) {
  struct Case {
    const char *name;
    QString typed;
    int key;
    QStringList files; // afterwards
    QString caption;   // of entry 0, less the prefix
    // In the table an open box goes with untouched files and the caption Old, a closed one with a
    // finished rename.
    bool boxOpen;
  };
  const QStringList untouched = {"Old.ini", "Other.ini"};
  const QList<Case> cases = {
      {"blank", "", Qt::Key_Return, untouched, "Old", true},
      {"all blanks", "   ", Qt::Key_Return, untouched, "Old", true},
      {"a letter key", "New", Qt::Key_N, untouched, "Old", true},
      {"a new name", "New", Qt::Key_Return, {"New.ini", "Other.ini"}, "New", false},
      {"the keypad's Enter", "Pad", Qt::Key_Enter, {"Other.ini", "Pad.ini"}, "Pad", false},
      {"an existing name", "Other", Qt::Key_Return, untouched, "Old", true},
      {"a slash", "a/b", Qt::Key_Return, untouched, "Old", true},
      {"a backslash", "a\\b", Qt::Key_Return, untouched, "Old", true},
      {"..", "..", Qt::Key_Return, untouched, "Old", true},
      {".", ".", Qt::Key_Return, untouched, "Old", true},
      {"hidden", ".x", Qt::Key_Return, untouched, "Old", true},
      {"a control character", QStringLiteral("x\x01y"), Qt::Key_Return, untouched, "Old", true},
      {"outer blanks stay",
       " outer ",
       Qt::Key_Return,
       {" outer .ini", "Other.ini"},
       " outer ",
       false},
      {"a dot inside", "a.b", Qt::Key_Return, {"Other.ini", "a.b.ini"}, "a.b", false},
      {"out of the folder", "../../Options/Properties", Qt::Key_Return, untouched, "Old", true},
  };
  // The typed "../../Options/Properties", taken from Library/Playlist with ".ini" added, leads to
  // this very file, so its bytes are kept to show that no case changes it.
  const QByteArray settings = folder.read("Options/Properties.ini");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The folder outlives the cases, so files left by the one before, such as New.ini, would
    // otherwise appear in this one's listing.
    for (const QString &f : playlistFiles(folder)) {
      QFile::remove(folder.file("Library/Playlist/" + f));
    }
    SetUp();
    addPlaylists({"Old", "Other"});
    w->Ajustar_Separadores_Barra_Lateral();
    // Read before the rename: the file is expected to keep these bytes under its new name, so the
    // title in its row still says Old.
    const QByteArray old = folder.read("Library/Playlist/Old.ini");

    // A double-click as the mouse makes it: the click opens the list, the
    // double-click the box over its entry, and the last release leaves it open.
    Label *entry = w->Label_Topico_Lista(0);
    WindowTest::click(entry, {40, 5});
    WindowTest::mouse(entry, QEvent::MouseButtonDblClick, {40, 5}, Qt::LeftButton, Qt::LeftButton);
    WindowTest::mouseUp(entry, {40, 5});
    EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Listas);
    ASSERT_FALSE(w->Text_Nome_Lista->isHidden());
    EXPECT_EQ(w->Text_Nome_Lista->Text(), "Old");
    // All three letters of "Old" are selected, so typing would replace the whole name.
    EXPECT_EQ(w->Text_Nome_Lista->SelLength(), 3);
    // Where the name starts after the caption's blanks.
    EXPECT_EQ(w->Text_Nome_Lista->x(),
              w->Label_Topico_Lista(0)->x() +
                  QFontMetrics(entry->font()).horizontalAdvance(w->Prefixo_Topico));
    EXPECT_EQ(w->Text_Nome_Lista->y(), entry->y());
    EXPECT_EQ(w->Text_Nome_Lista->height(), entry->height());
    EXPECT_EQ(w->Text_Nome_Lista->width(), 100);
    // The index of the entry being renamed, here Old's.
    EXPECT_EQ(w->Lista_A_Renomear, 0);

    w->Text_Nome_Lista->setText(c.typed);
    WindowTest::key(w->Text_Nome_Lista->editor(), c.key);

    // Comparing the whole listing catches both an old file left behind and an extra one created.
    EXPECT_EQ(playlistFiles(folder), c.files);
    EXPECT_EQ(w->Label_Topico_Lista(0)->Caption(), LibraryGrids::topicPrefix() + c.caption);
    EXPECT_EQ(w->Text_Nome_Lista->isHidden(), !c.boxOpen);
    if (c.boxOpen) {
      EXPECT_EQ(w->Text_Nome_Lista->Text(), c.typed);
    } else {
      // The file moved whole.
      EXPECT_EQ(folder.read("Library/Playlist/" + c.caption + ".ini"), old);
    }
    EXPECT_EQ(folder.read("Options/Properties.ini"), settings);
    // The fixture's message check thus runs for each case: a refused name has to leave the box
    // open without showing any message.
    TearDown();
  }
}

TEST_F(NavigationTest, AClickElsewhereClosesTheRenameBoxUnrenamed) {
  addPlaylists({"Old"});
  w->Ajustar_Separadores_Barra_Lateral();
  w->Label_Topico_Lista_DblClick(0);
  w->Text_Nome_Lista->setText("Typed");
  // The click goes to a different sidebar topic, with no Enter sent, so the typed name has to be
  // dropped.
  WindowTest::click(w->Label_Topico_Radio);
  EXPECT_TRUE(w->Text_Nome_Lista->isHidden());
  EXPECT_EQ(playlistFiles(folder), QStringList{"Old.ini"});
  EXPECT_EQ(w->Label_Topico_Lista(0)->Caption(), LibraryGrids::topicPrefix() + "Old");
}

TEST_F(NavigationTest, ANewEntryAndItsRenameBoxScrollIntoView) {
  QStringList names;
  // Entries 0 to 28, so the one added later gets index 29.
  for (int i = 0; i < 29; ++i) {
    names << QStringLiteral("N%1").arg(i);
  }
  addPlaylists(names);
  w->Ajustar_Separadores_Barra_Lateral();
  ASSERT_EQ(w->sectionsScrollOffset(), 0);
  // The new-playlist action adds an entry under the others, then opens its box.
  addPlaylists({"New list"}, 29);
  // The test does not lay the sidebar out again after adding the entry, so the scrolling checked
  // below has to come from adding it and from this call.
  w->Label_Topico_Lista_DblClick(29);
  // Mapped into the frame that shows the sections, because the box's own y is relative to its
  // parent and does not tell whether it is in view.
  const QRect box(w->Text_Nome_Lista->mapTo(w->Frame_Separadores, QPoint(0, 0)),
                  w->Text_Nome_Lista->size());
  EXPECT_GT(w->sectionsScrollOffset(), 0);
  EXPECT_TRUE(QRect(QPoint(0, 0), w->Frame_Separadores->size()).contains(box));
  // Being in view is not enough; the box must also sit level with entry 29.
  EXPECT_EQ(w->Text_Nome_Lista->y(), w->Label_Topico_Lista(29)->y());
}
