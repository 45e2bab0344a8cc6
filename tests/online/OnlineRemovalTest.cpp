// Removing the current row through the action bar (music, movies, playlist, My
// music), the played-row number, and the playlist actions.
#include "OnlinePageFixture.h"
#include "core/Form_Mensagem.h"
#include "core/Form_Notificacao.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "support/Sqlite3Cli.h"

#include <QDir>

namespace {

using LibraryStatements::Table;

// Songs and movies share this one fixture: the base class answers the question and records it in
// messages, the handler set here plays the user's tick, and the tests go through removeRow so that
// each removal starts from a known answer and an empty record.
class Removal : public OnlinePage {
protected:
  void SetUp() override {
    OnlinePage::SetUp();
    LibraryStatements::Conectar_a_Base_de_Dados(w->Cnn_Biblioteca, w->Rs_Musica, w->Rs_Filmes);
    seed();
    // The question is answered with answer; the check box ticked as ticked.
    onMessage = [this] {
      // Without the question window checkBoxShown keeps the false that removeRow gave it.
      if (Form_Mensagem::exists()) {
        checkBoxShown = !Form_Mensagem::instance()->Check_Remover->isHidden();
      }
      // Set whatever the answer will be, so a tick together with "Nao" can be tried too.
      Module_Geral::Remover_Ficheiro = ticked;
    };
  }
  void TearDown() override {
    // The recordsets close before the connection they were opened on, and all three while the
    // window still stands, as the base ends last.
    w->Rs_Musica.Close();
    w->Rs_Filmes.Close();
    w->Cnn_Biblioteca.Close();
    OnlinePage::TearDown();
  }
  // Three songs and three movies, ids 1 to 3, in both tables and grids.
  void seed() {
    // Emptied first, so that a test can seed again between cases without meeting its own ids 1 to
    // 3.
    LibraryStatements::emptyTable(w->Cnn_Biblioteca, Table::Music);
    LibraryStatements::emptyTable(w->Cnn_Biblioteca, Table::Movies);
    for (int id = 1; id <= 3; ++id) {
      const QString n = QString::number(id);
      // The last value is the rating and equals the id, so the rating box tells which row is
      // current. Nine values fill columns 0 to 8 and the id follows in column 9; a movie has seven
      // values, which puts its id in column 7.
      LibraryStatements::insertRow(w->Cnn_Biblioteca, Table::Music,
                                   {"/m/" + n + ".mp3", "Song " + n, "A", "", "", "", "", "/m/", n},
                                   id);
      LibraryStatements::insertRow(w->Cnn_Biblioteca, Table::Movies,
                                   {"/v/" + n + ".avi", "Movie " + n, "", "", "", "/v/", n}, id);
    }
    reloadGrids();
  }
  void reloadGrids() {
    // Opening the recordsets again also brings back rows that left only the grid, since the table
    // still has them.
    LibraryStatements::openWholeMusic(w->Rs_Musica, w->Cnn_Biblioteca);
    LibraryStatements::openWholeMovies(w->Rs_Filmes, w->Cnn_Biblioteca);
    LibraryGrids::fillMusicGrid(*w->Grelha_Musica, w->Rs_Musica, {});
    LibraryGrids::fillMovieGrid(*w->Grelha_Filmes, w->Rs_Filmes, {});
  }
  QStringList tableIds(const char *table) {
    // Asks the library file itself, apart from the window's connection and recordsets, so a row
    // missing only from the grid or from a recordset still shows up here.
    return sqlite3Cli(LibraryFile::path(),
                      QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(table));
  }
  // Removes row r of the grid on show through action 4.
  void removeRow(FlexGrid *g, int r, const QString &answerWith, bool tick) {
    // Action 4 works on the visible grid and its current row, so both are set before the click.
    // The record is cleared last, which leaves in messages only what this removal shows.
    w->Grelha_Visivel = g;
    g->setRow(r);
    answer = answerWith;
    ticked = tick;
    checkBoxShown = false;
    messages.clear();
    w->Label_Botao_Click(4);
  }

  bool ticked = false;
  // False as well when no question came up.
  bool checkBoxShown = false;
};

// "Sim" takes the row out of the grid, but the table loses it only if the box was ticked. Each
// case seeds anew because the ticked ones really delete from the table.
TEST_F(Removal, LibraryRowsGoFromTheDatabaseOnlyWhenTicked) {
  const QString musicQuestion = text("Message", "Quest_Remove_File") + "\r\nSong 2 ?";
  // The movie question is expected as a fixed Portuguese sentence, whereas the music one is looked
  // up by section and key.
  const QString movieQuestion =
      QString::fromUtf8("Pretende realmente remover o ficheiro da lista?\r\nMovie 2 ?");
  struct Case {
    const char *name;
    bool movies;
    QString answer;
    bool ticked;
    QStringList gridIds, tableIds;
  };
  const std::vector<Case> cases = {
      {"musicNo", false, "Nao", true, {"1", "2", "3"}, {"1", "2", "3"}},
      {"musicUnticked", false, "Sim", false, {"1", "3"}, {"1", "2", "3"}},
      {"musicTicked", false, "Sim", true, {"1", "3"}, {"1", "3"}},
      {"moviesUnticked", true, "Sim", false, {"1", "3"}, {"1", "2", "3"}},
      {"moviesTicked", true, "Sim", true, {"1", "3"}, {"1", "3"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    seed();
    FlexGrid *g = c.movies ? w->Grelha_Filmes : w->Grelha_Musica;
    // No seeded row is rated 4, so finding it afterwards shows that a declined removal left the
    // box alone.
    w->Text_Classificacao->setText("4");
    removeRow(g, 2, c.answer, c.ticked);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "Question");
    EXPECT_EQ(messages[0].text, c.movies ? movieQuestion : musicQuestion);
    EXPECT_TRUE(checkBoxShown);
    EXPECT_EQ(column(g, c.movies ? 7 : 9), c.gridIds);
    EXPECT_EQ(tableIds(c.movies ? "Tabela_Filmes" : "Tabela_Musica"), c.tableIds);
    // The rating box shows the row now current: the third, rated 3.
    EXPECT_EQ(w->Text_Classificacao->Text(), c.answer == "Sim" ? "3" : "4");
    // Unticked, the table still has three rows, so a count of 2 is expected only where the row was
    // deleted.
    if (c.ticked && c.answer == "Sim") {
      Db::Recordset &rs = c.movies ? w->Rs_Filmes : w->Rs_Musica;
      EXPECT_EQ(rs.RecordCount(), 2); // opened again on the table
    }
  }
}

// The played row starts at 2. Taking away row 1 moves it to 1, and so does taking away row 2
// itself; row 3 lies below and leaves it at 2. In the last case the movie grid is the one playing,
// so a removal from the music grid changes nothing.
TEST_F(Removal, ThePlayedRowMovesUpOnlyForRowsAboveOrItself) {
  struct Case {
    int removed;
    qsizetype after;
    bool playing; // the grid is the playing grid
  };
  const std::vector<Case> cases = {{1, 1, true}, {2, 1, true}, {3, 2, true}, {1, 2, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.removed);
    // No new seed is needed: the removals here are unticked, so the table keeps its three songs
    // and refills the grid.
    reloadGrids();
    w->Grelha_Reproduzida = c.playing ? w->Grelha_Musica : w->Grelha_Filmes;
    w->Musica_Linha_Pressionada = 2;
    removeRow(w->Grelha_Musica, c.removed, "Sim", false);
    EXPECT_EQ(w->Musica_Linha_Pressionada, c.after);
  }
}

// One playlist goes through both kinds of removal in turn, so the ticked one starts from a grid
// that already differs from its file.
TEST_F(Removal, ThePlaylistFileIsRewrittenOnlyWhenTicked) {
  FlexGrid *list = w->Grelha_Listas;
  list->setCols(10);
  // Row 0 is the header, which leaves rows 1 to 3 for the tracks.
  list->setRows(4);
  for (int r = 1; r <= 3; ++r) {
    list->setTextMatrix(r, 1, QString("Track %1").arg(r));
  }
  // The caption carries the topic prefix, yet the file is plain Mix.ini: saving by caption drops
  // the prefix. Lista_Actual tells the removal which topic's file to rewrite.
  w->Label_Topico_Lista(0)->setCaption(w->Prefixo_Topico + "Mix");
  w->Lista_Actual = 0;
  ASSERT_TRUE(LibraryGrids::savePlaylist(*list, w->Label_Topico_Lista(0)->Caption()));
  const QString file = "Library/Playlist/Mix.ini";
  const QByteArray saved = folder.read(file);
  ASSERT_TRUE(saved.contains("Track 2"));

  removeRow(list, 2, "Sim", false);
  EXPECT_EQ(column(list, 1), QStringList({"Track 1", "Track 3"}));
  // Compared byte for byte, so even a rewrite with other contents in the same place would show.
  EXPECT_EQ(folder.read(file), saved);
  EXPECT_TRUE(checkBoxShown);

  removeRow(list, 1, "Sim", true);
  EXPECT_EQ(column(list, 1), QStringList({"Track 3"}));
  const QByteArray rewritten = folder.read(file);
  EXPECT_FALSE(rewritten.contains("Track 1"));
  // Track 2 left only the grid in the unticked removal. It goes from the file now, because the
  // rewrite saves the whole grid and not just the latest change.
  EXPECT_FALSE(rewritten.contains("Track 2"));
  EXPECT_TRUE(rewritten.contains("Track 3"));
}

TEST_F(Removal, OtherGridsAndHeaderOnlyGridsRemoveNothing) {
  for (FlexGrid *g : {w->Grelha_Amigos, w->Grelha_Loja, w->Grelha_Minha_Musica}) {
    // Friends and shop get a row 1, so it is the kind of grid and not a lack of rows that stops
    // the removal. My music needs no more than its header.
    g->setRows(std::max(g->Rows(), g == w->Grelha_Minha_Musica ? 1 : 2));
    removeRow(g, 1, "Sim", true);
    EXPECT_TRUE(messages.empty()) << g->objectName().toStdString();
  }
  EXPECT_EQ(w->Grelha_Amigos->Rows(), 2);
  // Removing from My music normally asks the service, so the header-only grid has to stop before
  // any request goes out.
  EXPECT_EQ(peer->requestCount(), 0);
}

TEST_F(Removal, MyMusicAddAndRemoveThroughTheActionBar) {
  loggedInAs("Ana");
  w->Carregar_Minha_Musica();
  // Column 5 holds the song ids; the header is not counted.
  ASSERT_EQ(column(w->Grelha_Minha_Musica, 5), QStringList({"1", "3"}));
  ASSERT_TRUE(w->searchMusicLinks("Rock"));
  // The add action takes the current row of the shop grid, here the song with id 2.
  w->Grelha_Loja->setRow(1);

  // Adding: the row and the notification only on "sucesso".
  struct Add {
    const char *name;
    int status; // 0: unreachable
    QString body;
    QStringList ids;
  };
  // A 500 that carries "sucesso" adds nothing, so the status counts as well as the word. The case
  // that succeeds comes last, because its row and its notification stay and would upset the checks
  // of the others.
  for (const Add &a : std::vector<Add>{{"false", 200, "false", {"1", "3"}},
                                       {"status500", 500, "sucesso", {"1", "3"}},
                                       {"unreachable", 0, {}, {"1", "3"}},
                                       {"sucesso", 200, {}, {"1", "3", "2"}}}) {
    SCOPED_TRACE(a.name);
    // Drops the answer set by the case before, and the host is put back because the unreachable
    // case changes it. With an empty body and status 200 the peer gives its own answer.
    peer->reset();
    setHost(peer->host());
    if (a.status == 0) {
      unreachable();
    } else if (!a.body.isEmpty()) {
      peer->override("/lumavox/adicionarnalista.asp", a.status, a.body);
    }
    messages.clear();
    w->Label_Botao_Click(2);
    EXPECT_EQ(column(w->Grelha_Minha_Musica, 5), a.ids);
    // Three ids mean that the song was added, the only case in which a notification may exist.
    EXPECT_EQ(Form_Notificacao::exists(), a.ids.size() == 3);
    EXPECT_EQ(messages.size(), a.status == 0 ? 1u : 0u);
  }
  // The new row takes column 0 from the shop row it was added from.
  EXPECT_EQ(w->Grelha_Minha_Musica->TextMatrix(3, 0), w->Grelha_Loja->TextMatrix(1, 0));

  // Removing: after the question, the row goes when the answer passes the check.
  setHost(peer->host());
  // The question is still asked and answered "Sim", but the 500 keeps the row in place.
  peer->override("/lumavox/removerminhamusica.asp", 500, "sucesso");
  removeRow(w->Grelha_Minha_Musica, 1, "Sim", false);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, text("Message", "Quest_Remove_MyMusic") + "\r\nMar Salgado");
  // This question comes without the check box that the library and playlist questions show.
  EXPECT_FALSE(checkBoxShown);
  EXPECT_EQ(column(w->Grelha_Minha_Musica, 5), QStringList({"1", "3", "2"}));
  peer->reset();
  removeRow(w->Grelha_Minha_Musica, 1, "Sim", false);
  // The id comes from the row and the user from the log-in; row 1 held id 1.
  EXPECT_EQ(peer->lastPath(), "/lumavox/removerminhamusica.asp?ID=1&Utilizador=Ana");
  EXPECT_EQ(column(w->Grelha_Minha_Musica, 5), QStringList({"3", "2"}));
  removeRow(w->Grelha_Minha_Musica, 1, "Nao", false);
  EXPECT_EQ(column(w->Grelha_Minha_Musica, 5), QStringList({"3", "2"}));
}

// The status-bar counter counts the grid on show again after each removal from it,
// and keeps its text when the question is declined.
TEST_F(Removal, TheCounterCountsTheGridOnShowAgain) {
  // The music word also serves playlists and My music, as the cases below expect.
  w->Label_Total_Music = QStringLiteral("songs");
  w->Label_Total_Movies = QStringLiteral("movies");
  loggedInAs("Ana");
  w->Carregar_Minha_Musica();
  ASSERT_EQ(w->Grelha_Minha_Musica->Rows(), 3);
  FlexGrid *list = w->Grelha_Listas;
  list->setCols(10);
  // A header and two rows, so one is left after the removal.
  list->setRows(3);
  const struct {
    const char *name;
    FlexGrid *grid;
    const char *answer;
    const char *counter;
  } cases[] = {
      {"music", w->Grelha_Musica, "Sim", "2 songs"},
      {"movies", w->Grelha_Filmes, "Sim", "2 movies"},
      {"playlist", list, "Sim", "1 songs"},
      {"My music", w->Grelha_Minha_Musica, "Sim", "1 songs"},
      {"declined", w->Grelha_Musica, "Nao", "stale"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // No count gives this text. The declined case would read "2 songs" if the grid were counted
    // all the same.
    w->Label_Contador->setCaption(QStringLiteral("stale"));
    removeRow(c.grid, 1, QLatin1String(c.answer), false);
    EXPECT_EQ(w->Label_Contador->Caption(), QLatin1String(c.counter));
  }
}

// The plain name and number 1 are taken on disk, so the first click must arrive at 2 and the
// second, finding that file too, at 3.
TEST_F(Removal, NewPlaylistsTakeTheNextFreeNameAndATopic) {
  folder.write("Library/Playlist/New playlist.ini", "");
  folder.write("Library/Playlist/New playlist 1.ini", "");
  ASSERT_EQ(w->Nome_Nova_Lista, "New playlist.ini");
  w->Grelha_Listas->setRows(3);
  w->Label_Botao_Click(7);
  EXPECT_TRUE(QFileInfo::exists(folder.file("Library/Playlist/New playlist 2.ini")));
  // Only the header is left: the new playlist opens empty in place of the rows shown before.
  EXPECT_EQ(w->Grelha_Listas->Rows(), 1);
  // The first new playlist uses topic 0, which already exists; the second one adds topic 1.
  // Captions have the prefix but not the .ini ending.
  EXPECT_EQ(w->Label_Topico_Lista(0)->Caption(), w->Prefixo_Topico + "New playlist 2");
  EXPECT_FALSE(w->Label_Topico_Lista(0)->isHidden());
  EXPECT_FALSE(w->Icon_Topico_Lista(0)->isHidden());

  w->Label_Botao_Click(7);
  EXPECT_TRUE(QFileInfo::exists(folder.file("Library/Playlist/New playlist 3.ini")));
  ASSERT_EQ(w->Label_Topico_Lista.Count(), 2);
  EXPECT_EQ(w->Label_Topico_Lista(1)->Caption(), w->Prefixo_Topico + "New playlist 3");
  // Topics are stacked without a gap, each starting where the one above it ends.
  EXPECT_EQ(w->Shape_Topico_Lista(1)->y(),
            w->Shape_Topico_Lista(0)->y() + w->Shape_Topico_Lista(0)->height());
  EXPECT_EQ(w->Label_Topico_Lista(1)->x(), w->Label_Topico_Lista(0)->x());
  EXPECT_FALSE(w->Label_Topico_Lista(1)->isHidden());
  // Two topics are on show, and the separator frame is one row higher than that.
  EXPECT_EQ(w->Frame_Separador_Barra_Lateral(2)->height(),
            3 * w->Separador_Barra_Lateral(0)->height());
  EXPECT_EQ(w->Contador_Listas, 3);
}

TEST_F(Removal, SavePlaylistWritesTheOpenTopicsFile) {
  // The double space must reach the file name unchanged, or the topic would no longer lead to its
  // file.
  w->Label_Topico_Lista(0)->setCaption(w->Prefixo_Topico + "Road  trip");
  w->Lista_Actual = 0;
  w->Grelha_Listas->setCols(10);
  w->Grelha_Listas->setRows(1);
  w->Label_Botao_Click(8);
  // Empty, it is written too: its header alone.
  ASSERT_TRUE(QFileInfo::exists(folder.file("Library/Playlist/Road  trip.ini")));
  EXPECT_FALSE(folder.read("Library/Playlist/Road  trip.ini").contains("row:1="));
  // Saving again replaces the header-only file under the same name.
  w->Grelha_Listas->setRows(2);
  w->Grelha_Listas->setTextMatrix(1, 1, "Song");
  w->Label_Botao_Click(8);
  EXPECT_TRUE(folder.read("Library/Playlist/Road  trip.ini").contains("Song"));
}

} // namespace
