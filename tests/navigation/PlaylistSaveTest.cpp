// Save playlist (action bar and File menu), the Remove box's save and the tag editor's
// save write the open playlist alike: an emptied playlist keeps its file's header and
// opens again empty; with no playlist open nothing is written.
#include "navigation/NavigationFixture.h"

#include "core/Module_Geral.h"
#include "library/LibraryGrids.h"
#include "support/FullDisk.h"
#include "support/MediaFiles.h"
#include "support/ScriptNames.h"
#include "support/WindowTestHelpers.h"
#include "tags/Form_Tag.h"
#include "tags/MainWindowGrids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

enum class Saver { ActionBar, FileMenu, RemoveBox, TagEditor };
enum class Removed { All, AllButOne, NoneOpen };

// The titles (column 1) of a grid's data rows.
QStringList titles(const FlexGrid *grid) {
  QStringList t;
  for (int r = 1; r < grid->Rows(); ++r) {
    t << grid->TextMatrix(r, 1);
  }
  return t;
}

// The titles of the data rows in a grid file's [Data] section, as its bytes hold them.
QStringList dataTitles(const QByteArray &bytes) {
  QStringList t;
  bool data = false;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r')) {
      line.chop(1);
    }
    if (line.startsWith('[')) {
      data = line == "[Data]";
    } else if (data && line.startsWith("row:") && !line.startsWith("row:0=")) {
      t << QString::fromLatin1(line.split('\t').value(1));
    }
  }
  return t;
}

// The tag editor works on this test's window while it lives.
struct TagEditorOn {
  explicit TagEditorOn(Form_Principal *w) {
    MainWindowGrids::setProvider([w] { return w; });
  }
  ~TagEditorOn() {
    MainWindowGrids::setProvider([] { return Form_Principal::instance(); });
  }
};

} // namespace

TEST_F(NavigationTest, TheOpenPlaylistIsSavedAsLeftEvenEmptyAndOnlyWhenOneIsOpen) {
  struct Case {
    const char *name;
    Removed removed;
    Saver saver;
  };
  // The tag editor edits a row: with every row removed it has none to save.
  const Case cases[] = {
      {"all removed, action bar", Removed::All, Saver::ActionBar},
      {"all removed, File menu", Removed::All, Saver::FileMenu},
      {"all removed, Remove box", Removed::All, Saver::RemoveBox},
      {"all but one removed, action bar", Removed::AllButOne, Saver::ActionBar},
      {"all but one removed, File menu", Removed::AllButOne, Saver::FileMenu},
      {"all but one removed, Remove box", Removed::AllButOne, Saver::RemoveBox},
      {"all but one removed, tag editor", Removed::AllButOne, Saver::TagEditor},
      {"none open, action bar", Removed::NoneOpen, Saver::ActionBar},
      {"none open, File menu", Removed::NoneOpen, Saver::FileMenu},
      {"none open, Remove box", Removed::NoneOpen, Saver::RemoveBox},
      {"none open, tag editor", Removed::NoneOpen, Saver::TagEditor},
  };

  // Questions are answered "Sim", the remove-from-library box ticked as `tick`; other
  // boxes are kept for the fixture's check.
  const auto tick = std::make_shared<bool>(false);
  Module_Geral::replaceMessageBox([this, tick](const QString &kind, const QString &text) {
    if (kind == QLatin1String("Question")) {
      Module_Geral::Resposta_Mensagem = QStringLiteral("Sim");
      Module_Geral::Remover_Ficheiro = *tick;
      return;
    }
    messages << kind + ": " + text;
  });
  const TagEditorOn editor(w.get());

  addPlaylists({"Road", "Night"});
  const QStringList songs = {folder.file("Music/One.mp3"), folder.file("Music/Two.mp3"),
                             folder.file("Music/Three.mp3")};
  const QString tone = Aux::mp3("playlist_save.mp3", {"-b:a", "32k"}, 0.3);
  QDir().mkpath(folder.file("Music"));
  FlexGrid *grid = w->Grelha_Listas;
  const QString night = QStringLiteral("Library/Playlist/Night.ini");

  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Night holds the three songs, untagged (their titles are their names); it is
    // opened from the sidebar.
    for (const QString &song : songs) {
      QFile::remove(song);
      ASSERT_TRUE(QFile::copy(tone, song));
    }
    grid->Clear();
    w->Formatar_Grelha_Musica(grid);
    grid->setRows(1);
    w->gridFilesDropped(grid, songs);
    ASSERT_TRUE(LibraryGrids::savePlaylist(*grid, w->Label_Topico_Lista(1)->Caption()));
    const QByteArray before = folder.read(night);
    w->Label_Topico_Lista_Click(0);
    w->Label_Topico_Lista_Click(1);
    ASSERT_EQ(titles(grid), QStringList({"One", "Two", "Three"}));

    if (c.removed == Removed::NoneOpen) {
      // A new playlist whose file cannot be made leaves none open; songs dropped on the
      // emptied grid belong to no playlist.
      {
        FullDisk disk(folder.file("Library/Playlist"));
        w->Label_Botao_Click(7);
      }
      ASSERT_FALSE(messages.isEmpty());
      messages.clear();
      ASSERT_EQ(w->Lista_Actual, -1);
      w->gridFilesDropped(grid, songs);
      ASSERT_EQ(grid->Rows(), 4);
    }

    // Removed through the Remove box from the top; only the Remove box saver's last
    // removal is ticked.
    const int removals = c.removed == Removed::All ? 3 : 2;
    for (int k = 0; k < removals; ++k) {
      *tick = c.saver == Saver::RemoveBox && k == removals - 1;
      w->Grelha_Visivel = grid;
      grid->setRow(1);
      w->Label_Botao_Click(4);
    }
    *tick = false;
    ASSERT_EQ(grid->Rows(), 4 - removals);

    switch (c.saver) {
    case Saver::ActionBar:
      w->Label_Botao_Click(8);
      break;
    case Saver::FileMenu:
      w->Menu_Ficheiro_Click(5);
      break;
    case Saver::RemoveBox:
      break;
    case Saver::TagEditor: {
      grid->setRow(1);
      w->Menu_Ferramentas_Click(1);
      ASSERT_TRUE(Form_Tag::exists());
      Form_Tag *tags = Form_Tag::instance();
      tags->Text_Titulo->setText("Edited");
      tags->Botao_Actualizar_Click();
      tags->Unload();
      WindowTest::settle();
      break;
    }
    }

    const QByteArray after = folder.read(night);
    QStringList saved;
    if (c.removed == Removed::NoneOpen) {
      EXPECT_EQ(after, before);
      EXPECT_EQ(QDir(folder.file("Library/Playlist")).entryList(QDir::Files | QDir::Hidden),
                QStringList({"Night.ini", "Road.ini"}));
      saved = QStringList({"One", "Two", "Three"});
    } else {
      if (c.removed == Removed::AllButOne) {
        saved << (c.saver == Saver::TagEditor ? "Edited" : "Three");
      }
      // The header's four parts, and the data rows left.
      for (const char *part : {"[General]\r\n", "[layout]\r\n", "[CellLayout]\r\n", "[Data]\r\n"}) {
        EXPECT_TRUE(after.contains(part)) << part;
      }
      EXPECT_TRUE(after.contains("\r\nrows=" + QByteArray::number(saved.size() + 1) + "\r\n"));
      EXPECT_EQ(dataTitles(after), saved);
    }

    // Opened again, the playlist shows what its file holds, and no box.
    w->Label_Topico_Lista_Click(0);
    w->Label_Topico_Lista_Click(1);
    EXPECT_EQ(titles(grid), saved);
    EXPECT_EQ(messages, QStringList());
    messages.clear();
    EXPECT_FALSE(QFile::exists(folder.file("Library/Playlist/Night.damaged")));
  }
}

// A playlist holding a name in any script (and Windows-1252 text whose bytes form UTF-8 here
// and there) shows it again through two saves and opens.
TEST_F(NavigationTest, ANamedSongComesBackThroughTwoSavesAndOpens) {
  addPlaylists({"Road", "Night"});
  w->Ajustar_Separadores_Barra_Lateral();
  FlexGrid *grid = w->Grelha_Listas;
  for (const ScriptNames::Name &n : ScriptNames::kAll) {
    SCOPED_TRACE(n.script);
    const QString title = QFileInfo(n.text).completeBaseName();
    w->Label_Topico_Lista_Click(1);
    grid->setRows(2);
    grid->setTextMatrix(1, 0, n.text);
    grid->setTextMatrix(1, 1, title);
    grid->setTextMatrix(1, 2, n.text);
    // Each open reads what the save before wrote, the second save what the first open read.
    for (const char *round : {"first", "second"}) {
      SCOPED_TRACE(round);
      w->Menu_Ficheiro_Click(5);
      EXPECT_EQ(folder.read("Library/Playlist/Night.ini").startsWith(ScriptNames::kUtf8Mark),
                n.windows1252.isNull());
      w->Label_Topico_Lista_Click(0);
      w->Label_Topico_Lista_Click(1);
      ASSERT_EQ(grid->Rows(), 2);
      EXPECT_EQ(grid->TextMatrix(1, 0), n.text);
      EXPECT_EQ(grid->TextMatrix(1, 1), title);
      EXPECT_EQ(grid->TextMatrix(1, 2), n.text);
    }
    EXPECT_EQ(messages, QStringList());
    EXPECT_FALSE(QFile::exists(folder.file("Library/Playlist/Night.damaged")));
  }
}
