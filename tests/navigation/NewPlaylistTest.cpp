// A new playlist, named and filled, is the playlist its saves write: the playlist
// opened before keeps its file.
#include "navigation/NavigationFixture.h"

#include "core/clsFlexSettings.h"
#include "support/FullDisk.h"
#include "support/WindowTestHelpers.h"

#include <QDir>
#include <QFile>

namespace {

// The titles (column 1) of a playlist file's rows.
QStringList titlesIn(const QString &file) {
  FlexGrid grid;
  clsFlexSettings settings;
  settings.setFlexGrid(&grid);
  if (!settings.LoadSettings(file, true, true, true, true)) {
    return {QStringLiteral("<no file>")};
  }
  QStringList titles;
  for (int r = 1; r < grid.Rows(); ++r) {
    titles << grid.TextMatrix(r, 1);
  }
  return titles;
}

} // namespace

TEST_F(NavigationTest, ANewPlaylistIsThePlaylistItsSavesWrite) {
  struct Case {
    const char *name;
    bool openedBefore; // the four-row playlist was opened from the sidebar first
    bool fromMenu;     // New playlist and Save playlist from the File menu
  };
  const Case cases[] = {
      {"opened before, action bar", true, false},
      {"opened before, File menu", true, true},
      {"none opened before, action bar", false, false},
      {"none opened before, File menu", false, true},
  };
  const QString newName = QString::fromUtf8("夏の歌 🎵");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder.file("Library/Playlist")).removeRecursively();
    QDir().mkpath(folder.file("Library/Playlist"));
    SetUp();
    w->Label_Total_Music = QStringLiteral("songs");
    addPlaylists({QStringLiteral("Four")});
    {
      FlexGrid four;
      fillRows(&four, 4);
      clsFlexSettings file;
      file.setFlexGrid(&four);
      ASSERT_TRUE(
          file.SaveSettings(folder.file("Library/Playlist/Four.ini"), true, true, true, true));
    }
    if (c.openedBefore) {
      w->Label_Topico_Lista_Click(0);
      ASSERT_EQ(w->Grelha_Listas->Rows(), 5);
      ASSERT_EQ(w->Label_Contador->Caption(), "4 songs");
    }
    const QByteArray four = folder.read("Library/Playlist/Four.ini");

    if (c.fromMenu) {
      w->Menu_Ficheiro_Click(4);
    } else {
      w->Label_Botao_Click(7);
    }
    ASSERT_EQ(w->Label_Topico_Lista.Count(), 2);
    EXPECT_EQ(w->Grelha_Listas->Rows(), 1);
    if (c.openedBefore) {
      // The page on show is the emptied playlist grid, and the counter says so.
      EXPECT_EQ(w->Label_Contador->Caption(), "0 songs");
    }
    // The name box is open over the new entry: a name and Enter rename it.
    ASSERT_FALSE(w->Text_Nome_Lista->isHidden());
    w->Text_Nome_Lista->setText(newName);
    WindowTest::key(w->Text_Nome_Lista->editor(), Qt::Key_Return);
    ASSERT_TRUE(w->Text_Nome_Lista->isHidden());
    ASSERT_EQ(w->Label_Topico_Lista(1)->Caption(), w->Prefixo_Topico + newName);

    // Two songs dropped on the empty grid, then saved.
    for (const char *song : {"One.mp3", "Two.mp3"}) {
      folder.write(QStringLiteral("Music/") + song, "not really a song");
    }
    w->gridFilesDropped(w->Grelha_Listas,
                        {folder.file("Music/One.mp3"), folder.file("Music/Two.mp3")});
    if (c.fromMenu) {
      w->Menu_Ficheiro_Click(5);
    } else {
      w->Label_Botao_Click(8);
    }

    EXPECT_EQ(folder.read("Library/Playlist/Four.ini"), four);
    EXPECT_EQ(titlesIn(folder.file("Library/Playlist/" + newName + ".ini")),
              QStringList({"One", "Two"}));
    EXPECT_EQ(QDir(folder.file("Library/Playlist")).entryList(QDir::Files, QDir::Name),
              QStringList({"Four.ini", newName + ".ini"}));
    TearDown();
  }
}

// A new playlist whose file cannot be made leaves no playlist open: what is then
// dropped on the emptied grid is never saved over the playlist opened before.
TEST_F(NavigationTest, ANewPlaylistThatCannotBeMadeSavesOverNoOtherPlaylist) {
  addPlaylists({QStringLiteral("Kept")});
  w->Label_Topico_Lista_Click(0);
  const QByteArray kept = folder.read("Library/Playlist/Kept.ini");
  {
    FullDisk disk(folder.file("Library/Playlist"));
    w->Label_Botao_Click(7);
  }
  ASSERT_FALSE(messages.isEmpty()); // the writer said why
  messages.clear();
  EXPECT_EQ(w->Grelha_Listas->Rows(), 1);
  folder.write("Music/One.mp3", "not really a song");
  w->gridFilesDropped(w->Grelha_Listas, {folder.file("Music/One.mp3")});
  w->Label_Botao_Click(8);
  EXPECT_EQ(folder.read("Library/Playlist/Kept.ini"), kept);
}
