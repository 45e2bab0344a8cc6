/*
 * Builds the state every library window test starts from and gives the tests their means to act
 * and look. SetUp opens a library under the test's own settings file, inserts six songs and two
 * films, and fills the grids from them. The helpers then send mouse and key events straight to a
 * grid's widgets, and read cells back as string lists to compare. Ids count from 0 while row 0 is
 * the header, so in the unsorted, unfiltered music grid id n sits in row n + 1.
 */
#include "MainWindowLibraryFixture.h"

#include "core/Module_Geral.h"
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/forms/Keys.h"
#include "startup/Form_Preferencias.h"
#include "support/Sqlite3Cli.h"
#include "support/WindowTestHelpers.h"

#include <QResizeEvent>

using LibraryStatements::Table;

namespace {

// Title, artist, album, year, genre, rating of the songs, by id.
const QList<QStringList> kSongs = {
    {"Angie", "Rolling Stones", "Goats Head Soup", "1973", "Rock", "3"},
    {"Bohemian Rhapsody", "Queen", "A Night at the Opera", "1975", "Rock", "0"},
    {"Don't Stop", "Fleetwood Mac", "Rumours", "1977", "Rock", "5"},
    {"Dreams", "Fleetwood Mac", "Rumours", "1977", "Rock", "0"},
    {"Fernando", "ABBA", "Arrival", "1976", "Pop", "4"},
    {"Waterloo", "ABBA", "Waterloo", "1974", "Pop", "0"},
};

// Room for the header cells and the rows the tests click. The window is not shown,
// so the grid is told its size at once.
void giveRoom(FlexGrid *g) {
  if (g->width() < 1400 || g->height() < 400) {
    g->resize(1400, 400);
    // Qt holds back the resize event of a hidden widget until it is shown, so it is sent by hand
    // here.
    QResizeEvent e(g->size(), QSize());
    QApplication::sendEvent(g, &e);
  }
}

} // namespace

void MainWindowLibraryTest::SetUp() {
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Form_Preferencias::instance()->Text_Lingua->setText("English");
  Form_Preferencias::instance()->Check_Guardar_Lista->setValue(0);
  // The hook goes in before the main window is fetched, so that start-up messages land in the list
  // too.
  Module_Geral::replaceMessageBox(
      [this](const QString &kind, const QString &text) { messages << kind + ": " + text; });

  f = Form_Principal::instance();
  f->Idioma_Grid_Music_Col_1 = "Title";
  f->Idioma_Grid_Music_Col_2 = "Artist";
  f->Idioma_Grid_Music_Col_3 = "Album";
  f->Idioma_Grid_Music_Col_4 = "Year";
  f->Idioma_Grid_Music_Col_5 = "Genre";
  f->Idioma_Grid_Music_Col_6 = "Comment";
  f->Idioma_Grid_Music_Col_7 = "Folder";
  f->Idioma_Grid_Music_Col_8 = "Rating";
  f->Idioma_Grid_Movies_Col_1 = "Title";
  f->Idioma_Grid_Movies_Col_2 = "Year";
  f->Idioma_Grid_Movies_Col_6 = "Rating";
  f->Label_Total_Music = "songs";
  f->Label_Total_Movies = "films";
  f->Label_Total_Friends = "friends";

  f->Conectar_a_Base_de_Dados();
  ASSERT_EQ(f->Cnn_Biblioteca.State(), Db::adStateOpen);
  for (int id = 0; id < kSongs.size(); ++id) {
    const QStringList &s = kSongs[id];
    // The values follow the music grid's columns 0 to 8, with an empty comment and the rating
    // last. Id 2 becomes /music/song2.mp3, "Don't Stop", rating 5.
    LibraryStatements::insertRow(f->Cnn_Biblioteca, Table::Music,
                                 {songPath(id), s[0], s[1], s[2], s[3], s[4], "", "/music/", s[5]},
                                 id);
  }
  LibraryStatements::insertRow(f->Cnn_Biblioteca, Table::Movies,
                               {"/films/alien.avi", "Alien", "1979", "", "", "/films/", "0"}, 0);
  LibraryStatements::insertRow(f->Cnn_Biblioteca, Table::Movies,
                               {"/films/brazil.avi", "Brazil", "1985", "", "", "/films/", "2"}, 1);
  // Opened after the inserts, so that the grids filled below hold the new rows.
  LibraryStatements::openWholeMusic(f->Rs_Musica, f->Cnn_Biblioteca);
  LibraryStatements::openWholeMovies(f->Rs_Filmes, f->Cnn_Biblioteca);

  // What the start-up leaves: the music grid on show and playing.
  f->Grelha_Visivel = f->Grelha_Musica;
  f->Grelha_Reproduzida = f->Grelha_Musica;
  f->Carregar_Grelhas();
  for (FlexGrid *g : {f->Grelha_Musica, f->Grelha_Filmes, f->Grelha_Listas,
                      f->Grelha_Lista_Em_Reproducao, f->Grelha_Artista}) {
    giveRoom(g);
  }
  // Six songs and the header row.
  ASSERT_EQ(f->Grelha_Musica->Rows(), 7);
  // What the window's own start-up may have said is not the tests' business.
  messages.clear();
}

void MainWindowLibraryTest::TearDown() {
  if (Form_Principal::exists()) {
    Form_Principal::instance()->Unload();
  }
  WindowTest::settle();
  // The hook captures this fixture, so it must be gone before the fixture is destroyed.
  Module_Geral::replaceMessageBox({});
}

// Brings back all six songs after a filter, a sort or a Delete, which takes rows from the grid
// alone.
void MainWindowLibraryTest::reloadMusic() {
  f->Verifica_Rs_Musica();
  LibraryStatements::openWholeMusic(f->Rs_Musica, f->Cnn_Biblioteca);
  f->Carregar_Grelha_Musica();
}

QString MainWindowLibraryTest::songPath(int id) {
  return QStringLiteral("/music/song%1.mp3").arg(id);
}

// Skips the header, so a grid without data rows gives an empty list.
QStringList MainWindowLibraryTest::column(const FlexGrid &g, int c) {
  QStringList cells;
  for (int r = 1; r < g.Rows(); ++r) {
    cells << g.TextMatrix(r, c);
  }
  return cells;
}

QStringList MainWindowLibraryTest::row(const FlexGrid &g, int r) {
  QStringList cells;
  for (int c = 0; c < g.Cols(); ++c) {
    cells << g.TextMatrix(r, c);
  }
  return cells;
}

// Queries the library file itself, apart from the window's recordsets.
QStringList MainWindowLibraryTest::cli(const QString &sql) const {
  return sqlite3Cli(LibraryFile::path(), sql);
}

void MainWindowLibraryTest::play(FlexGrid *g, int r) {
  giveRoom(g);
  QWidget *v = g->viewport();
  const QPointF at = g->cellRect(r, 1).center();
  WindowTest::mouseDown(v, at);
  WindowTest::mouseUp(v, at);
  // In Qt a double-click event takes the place of the second press, so a full press and release
  // come first.
  WindowTest::mouse(v, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  WindowTest::mouseUp(v, at);
}

void MainWindowLibraryTest::press(FlexGrid *g, int keyCode) {
  // Any code other than Delete and Space is sent as Return.
  const int qtKey = keyCode == Keys::Delete  ? Qt::Key_Delete
                    : keyCode == Keys::Space ? Qt::Key_Space
                                             : Qt::Key_Return;
  WindowTest::key(g, qtKey);
}

void MainWindowLibraryTest::clickHeader(FlexGrid *g, int c, Qt::MouseButton button) {
  giveRoom(g);
  QWidget *v = g->viewport();
  const QPointF at = g->cellRect(0, c).center();
  WindowTest::mouseDown(v, at, button);
  WindowTest::mouseUp(v, at, button);
}

// Looks the path up by row number instead of using Faixa_em_Reproducao, which shows whether the
// number followed its track. "Don't Stop" played in row 3 must be found in row 4 once the titles
// run descending.
QString MainWindowLibraryTest::playingPath() const {
  return f->Grelha_Reproduzida->TextMatrix(int(f->Musica_Linha_Pressionada), 0);
}
