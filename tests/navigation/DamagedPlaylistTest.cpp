// Damaged playlists opened from the sidebar: the file as it was kept beside the playlist, then
// one box naming that copy per opening.
#include "navigation/NavigationFixture.h"

#include "core/Module_Geral.h"
#include "support/WindowTestHelpers.h"

#include <QFile>
#include <QList>

namespace {

const QString kLoadError = "Erro: Ocorreu um erro ao carregar os dados da biblioteca.\r\n";

// The bytes of a playlist file saved whole, damaged as a user may find it.
struct Damage {
  const char *name;
  QByteArray (*damage)(QByteArray);
};

const Damage kDamages[] = {
    {"cut short", [](QByteArray b) { return b.left(b.indexOf("\r\nrow:1=") + 20); }},
    {"a lying row count",
     [](QByteArray b) { return b.replace("\r\nRows=2\r\n", "\r\nRows=1447483635\r\n"); }},
    {"a Windows-1252 byte after the mark",
     [](QByteArray b) { return "\xEF\xBB\xBF" + b.replace("\tNight\t", "\tCaf\xE9\t"); }},
    {"empty", [](QByteArray) { return QByteArray(); }},
};

// The copy of the playlist Night as each box shows.
struct CopiesAtBoxes {
  explicit CopiesAtBoxes(const TempProgramFolder &folder, QStringList &messages) {
    Module_Geral::replaceMessageBox([&, this](const QString &kind, const QString &text) {
      messages << kind + ": " + text;
      const QString copy = folder.file("Library/Playlist/Night.damaged");
      seen << (QFile::exists(copy) ? folder.read("Library/Playlist/Night.damaged")
                                   : QByteArray("<missing>"));
    });
  }
  QList<QByteArray> seen;
};

} // namespace

// Opened with a click, or with a double-click that opens it and then shows the rename
// box: the one box naming the copy, which exists by then, each time.
TEST_F(NavigationTest, ADamagedPlaylistOpenedFromTheSidebarShowsOneBox) {
  addPlaylists({"Road", "Night"});
  CopiesAtBoxes copies(folder, messages);
  w->Ajustar_Separadores_Barra_Lateral();
  const QByteArray whole = folder.read("Library/Playlist/Night.ini");
  ASSERT_TRUE(whole.contains("\r\nRows=2\r\n"));
  ASSERT_TRUE(whole.contains("\tNight\t"));
  const QString box = kLoadError + folder.file("Library/Playlist/Night.damaged");
  Label *entry = w->Label_Topico_Lista(1);
  for (const Damage &d : kDamages) {
    SCOPED_TRACE(d.name);
    const QByteArray bytes = d.damage(whole);
    ASSERT_NE(bytes, whole);
    folder.write("Library/Playlist/Night.ini", bytes);
    QFile::remove(folder.file("Library/Playlist/Night.damaged"));
    copies.seen.clear();

    WindowTest::click(entry, {40, 5});
    EXPECT_EQ(messages, QStringList({box})) << "a click";
    EXPECT_EQ(copies.seen, QList<QByteArray>{bytes}) << "the copy as its box shows";
    messages.clear();
    QFile::remove(folder.file("Library/Playlist/Night.damaged"));
    copies.seen.clear();

    WindowTest::click(w->Label_Topico_Lista(0), {40, 5});
    WindowTest::click(entry, {40, 5});
    WindowTest::mouse(entry, QEvent::MouseButtonDblClick, {40, 5}, Qt::LeftButton, Qt::LeftButton);
    WindowTest::mouseUp(entry, {40, 5});
    EXPECT_FALSE(w->Text_Nome_Lista->isHidden());
    EXPECT_EQ(messages, QStringList({box})) << "a double-click";
    EXPECT_EQ(copies.seen, QList<QByteArray>{bytes}) << "the copy as its box shows";
    messages.clear();
    EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Listas);
    // A row added, the save keeps the copy as it was.
    FlexGrid *grid = w->Grelha_Listas;
    grid->setRows(grid->Rows() + 1);
    grid->setTextMatrix(grid->Rows() - 1, 1, "Added");
    w->Actualizar_Lista();
    EXPECT_EQ(folder.read("Library/Playlist/Night.damaged"), bytes);
    EXPECT_TRUE(folder.read("Library/Playlist/Night.ini").contains("\tAdded\t"));
    QFile::remove(folder.file("Library/Playlist/Night.damaged"));
  }
}

// A playlist whose file lies about its rows opens with the rows it holds, keeps its original
// beside it and says where, and the first save leaves that copy as it was.
TEST_F(NavigationTest, ADamagedPlaylistIsKeptBesideItWhenFirstSaved) {
  addPlaylists({"Road", "Night"});
  const QString file = folder.file("Library/Playlist/Night.ini");
  QByteArray bytes = folder.read("Library/Playlist/Night.ini");
  ASSERT_TRUE(bytes.contains("\r\nRows=2\r\n"));
  bytes.replace("\r\nRows=2\r\n", "\r\nRows=1447483635\r\n");
  folder.write("Library/Playlist/Night.ini", bytes);
  WindowTest::click(w->Label_Topico_Lista(1));
  EXPECT_EQ(messages, QStringList({kLoadError + folder.file("Library/Playlist/Night.damaged")}));
  messages.clear();
  ASSERT_EQ(w->Grelha_Listas->Rows(), 2);
  EXPECT_EQ(w->Grelha_Listas->TextMatrix(1, 1), "Night");
  EXPECT_EQ(folder.read("Library/Playlist/Night.damaged"), bytes);
  w->Actualizar_Lista();
  EXPECT_EQ(folder.read("Library/Playlist/Night.damaged"), bytes);
  EXPECT_TRUE(folder.read("Library/Playlist/Night.ini").contains("\r\nRows=2\r\n"));
}
