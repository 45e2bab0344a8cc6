// The main window's library grids: play actions, Delete, header sorting, the playing
// row after a change of the playing grid's rows, and the counter.
#include "MainWindowLibraryFixture.h"

#include "platform/forms/Keys.h"
#include "support/WindowTestHelpers.h"

namespace {

const QStringList kTitles = {"Angie",  "Bohemian Rhapsody", "Don't Stop",
                             "Dreams", "Fernando",          "Waterloo"};

TEST_F(MainWindowLibraryTest, PlayFromTheMusicGridFillsAnEmptyNowPlayingListOnce) {
  FlexGrid *list = f->Grelha_Lista_Em_Reproducao;
  ASSERT_EQ(list->Rows(), 1);
  ASSERT_TRUE(list->isHidden());
  ASSERT_FALSE(f->Label_Carregar_Favoritos->isHidden());

  play(f->Grelha_Musica, 3);
  EXPECT_EQ(f->Grelha_Reproduzida, f->Grelha_Musica);
  EXPECT_EQ(f->Musica_Linha_Pressionada, 3);
  EXPECT_EQ(f->Faixa_em_Reproducao, songPath(2));
  ASSERT_EQ(list->Rows(), 7);
  for (int r = 0; r < 7; ++r) {
    if (r > 0) {
      EXPECT_EQ(row(*list, r), row(*f->Grelha_Musica, r)) << r;
    }
  }
  EXPECT_FALSE(list->isHidden());
  EXPECT_TRUE(f->Label_Carregar_Favoritos->isHidden());

  // Enter plays like a double-click; the list now holds rows, so nothing is copied.
  list->setTextMatrix(1, 1, "queued");
  f->Grelha_Musica->setRow(5);
  press(f->Grelha_Musica, Keys::Return);
  EXPECT_EQ(f->Musica_Linha_Pressionada, 5);
  EXPECT_EQ(f->Faixa_em_Reproducao, songPath(4));
  EXPECT_EQ(list->TextMatrix(1, 1), "queued");
  EXPECT_EQ(list->Rows(), 7);

  // Other grids play their own rows and copy nothing.
  play(f->Grelha_Filmes, 2);
  EXPECT_EQ(f->Grelha_Reproduzida, f->Grelha_Filmes);
  EXPECT_EQ(f->Musica_Linha_Pressionada, 2);
  EXPECT_EQ(f->Faixa_em_Reproducao, "/films/brazil.avi");
  play(list, 4);
  EXPECT_EQ(f->Grelha_Reproduzida, list);
  EXPECT_EQ(f->Faixa_em_Reproducao, songPath(3));
}

TEST_F(MainWindowLibraryTest, TheCopyKeepsTheMusicGridsOrderAndFilter) {
  f->Text_Pesquisar_Musica->setText("F");
  ASSERT_EQ(column(*f->Grelha_Musica, 1), QStringList({"Don't Stop", "Dreams", "Fernando"}));
  play(f->Grelha_Musica, 2);
  EXPECT_EQ(column(*f->Grelha_Lista_Em_Reproducao, 1),
            QStringList({"Don't Stop", "Dreams", "Fernando"}));
  EXPECT_EQ(f->Faixa_em_Reproducao, songPath(3));
}

TEST_F(MainWindowLibraryTest, APlayWithoutADataRowChangesNothing) {
  play(f->Grelha_Musica, 2);
  FlexGrid *empty = f->Grelha_Listas;
  empty->setRows(1);
  f->gridDblClick(empty);
  press(empty, Keys::Return);
  EXPECT_EQ(f->Grelha_Reproduzida, f->Grelha_Musica);
  EXPECT_EQ(f->Musica_Linha_Pressionada, 2);
  EXPECT_EQ(f->Faixa_em_Reproducao, songPath(1));
}

struct DeleteCase {
  const char *name;
  int played;   // row played before the Delete
  int removed;  // row deleted
  int position; // Musica_Linha_Pressionada after
  int nextId;   // id of the row the next track would play (position + 1)
};

TEST_F(MainWindowLibraryTest, DeleteKeepsThePlayingPositionOnItsTrack) {
  const DeleteCase cases[] = {
      {"above", 5, 2, 4, 5},
      {"at", 5, 5, 4, 5},
      {"below", 3, 6, 3, 3},
      {"the last row while it plays", 6, 6, 5, -1},
  };
  for (const DeleteCase &c : cases) {
    SCOPED_TRACE(c.name);
    reloadMusic();
    play(f->Grelha_Musica, c.played);
    f->Grelha_Musica->setRow(c.removed);
    press(f->Grelha_Musica, Keys::Delete);
    ASSERT_EQ(f->Grelha_Musica->Rows(), 6);
    EXPECT_EQ(f->Musica_Linha_Pressionada, c.position);
    EXPECT_EQ(f->Grelha_Musica->TextMatrix(c.position + 1, 0),
              c.nextId < 0 ? QString() : songPath(c.nextId));
    // The stars show the rating of the row that is now current.
    EXPECT_EQ(f->Text_Classificacao->Text(),
              f->Grelha_Musica->TextMatrix(f->Grelha_Musica->Row(), 8));
  }
  // The grid alone loses the rows: the library keeps them all.
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Musica"), QStringList({"6"}));
}

TEST_F(MainWindowLibraryTest, DeleteInAnotherGridOrWithoutRowsLeavesThePlayingRow) {
  play(f->Grelha_Musica, 4);
  f->Grelha_Filmes->setRow(1);
  press(f->Grelha_Filmes, Keys::Delete);
  EXPECT_EQ(f->Grelha_Filmes->Rows(), 2);
  EXPECT_EQ(f->Musica_Linha_Pressionada, 4);

  // The only data row goes and the header stays; a further Delete does nothing.
  press(f->Grelha_Filmes, Keys::Delete);
  ASSERT_EQ(f->Grelha_Filmes->Rows(), 1);
  EXPECT_EQ(f->Grelha_Filmes->TextMatrix(0, 1), "Title");
  press(f->Grelha_Filmes, Keys::Delete);
  EXPECT_EQ(f->Grelha_Filmes->Rows(), 1);
  EXPECT_EQ(f->Grelha_Filmes->TextMatrix(0, 1), "Title");

  // The radio grid has no Delete.
  FlexGrid *radio = f->Grelha_Radio;
  radio->setCols(2);
  radio->setRows(3);
  radio->setRow(1);
  press(radio, Keys::Delete);
  EXPECT_EQ(radio->Rows(), 3);
  EXPECT_EQ(f->Musica_Linha_Pressionada, 4);
}

TEST_F(MainWindowLibraryTest, DeleteInThePlayingNowPlayingListMovesItsPosition) {
  play(f->Grelha_Musica, 1); // fills the list
  FlexGrid *list = f->Grelha_Lista_Em_Reproducao;
  play(list, 4);
  list->setRow(2);
  press(list, Keys::Delete);
  EXPECT_EQ(list->Rows(), 6);
  EXPECT_EQ(f->Musica_Linha_Pressionada, 3);
  EXPECT_EQ(playingPath(), songPath(3));
}

// Delete counts the grid on show again, whichever grid lost the row.
TEST_F(MainWindowLibraryTest, DeleteCountsTheGridOnShowAgain) {
  f->Grelha_Listas->setRows(4);
  f->Grelha_Minha_Musica->setRows(3);
  f->Grelha_Lista_Em_Reproducao->setRows(3);
  const struct {
    const char *name;
    FlexGrid *shown;
    FlexGrid *grid;
    const char *counter;
  } cases[] = {
      {"music", f->Grelha_Musica, f->Grelha_Musica, "5 songs"},
      {"films", f->Grelha_Filmes, f->Grelha_Filmes, "1 films"},
      {"playlist", f->Grelha_Listas, f->Grelha_Listas, "2 songs"},
      {"my music", f->Grelha_Minha_Musica, f->Grelha_Minha_Musica, "1 songs"},
      {"now-playing list beside the music", f->Grelha_Musica, f->Grelha_Lista_Em_Reproducao,
       "5 songs"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    f->Grelha_Visivel = c.shown;
    f->Label_Contador->setCaption(QStringLiteral("stale"));
    c.grid->setRow(1);
    press(c.grid, Keys::Delete);
    EXPECT_EQ(f->Label_Contador->Caption(), QLatin1String(c.counter));
  }
}

TEST_F(MainWindowLibraryTest, HeaderClicksSortAndMarkTheColumn) {
  FlexGrid *g = f->Grelha_Musica;
  clickHeader(g, 1);
  EXPECT_EQ(g->TextMatrix(0, 1), "> Title");
  EXPECT_EQ(column(*g, 1), kTitles);
  clickHeader(g, 1, Qt::RightButton); // any button sorts
  EXPECT_EQ(g->TextMatrix(0, 1), "< Title");
  QStringList reversed = kTitles;
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(column(*g, 1), reversed);
  clickHeader(g, 1);
  EXPECT_EQ(g->TextMatrix(0, 1), "> Title");
  EXPECT_EQ(column(*g, 1), kTitles);
  // The first data row is selected from column 1 to the end.
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->ColSel(), 9);

  clickHeader(g, 2);
  EXPECT_EQ(g->TextMatrix(0, 1), "Title");
  EXPECT_EQ(g->TextMatrix(0, 2), "> Artist");
  EXPECT_EQ(column(*g, 2).first(), "ABBA");
  EXPECT_EQ(column(*g, 2).last(), "Rolling Stones");

  // Each grid keeps its own order: the films sort ascending, the music grid's
  // next click on the same column descends.
  clickHeader(f->Grelha_Filmes, 2);
  EXPECT_EQ(f->Grelha_Filmes->TextMatrix(0, 2), "> Year");
  EXPECT_EQ(g->TextMatrix(0, 2), "> Artist");
  clickHeader(g, 2);
  EXPECT_EQ(g->TextMatrix(0, 2), "< Artist");
  EXPECT_EQ(column(*g, 2).first(), "Rolling Stones");

  // A release over a data row does nothing.
  const QStringList before = column(*g, 1);
  WindowTest::mouseUp(g->viewport(), g->cellRect(2, 1).center());
  EXPECT_EQ(column(*g, 1), before);

  // A refill puts the plain headers back; the next sort marks only its column.
  reloadMusic();
  EXPECT_EQ(g->TextMatrix(0, 2), "Artist");
  clickHeader(g, 1);
  EXPECT_EQ(g->TextMatrix(0, 1), "> Title");
  EXPECT_EQ(g->TextMatrix(0, 2), "Artist");
}

TEST_F(MainWindowLibraryTest, HeaderClickWithoutDataRowChangesNothing) {
  FlexGrid *g = f->Grelha_Listas;
  f->Formatar_Grelha_Musica(g);
  g->setRows(1);
  clickHeader(g, 1);
  EXPECT_EQ(g->TextMatrix(0, 1), "Title");
  EXPECT_EQ(f->sortStates.value(g).Ordem_Ordenacao, 0);
}

TEST_F(MainWindowLibraryTest, ThePlayingRowFollowsItsTrackThroughSortFilterAndBrowse) {
  FlexGrid *g = f->Grelha_Musica;
  play(g, 3); // Don't Stop
  clickHeader(g, 1);
  clickHeader(g, 1); // descending
  EXPECT_EQ(playingPath(), songPath(2));

  f->Text_Pesquisar_Musica->setText("F");
  EXPECT_EQ(playingPath(), songPath(2));

  f->Carregar_Grelha_Artista();
  f->Grelha_Artista->setRow(2); // Fleetwood Mac
  f->Grelha_Artista_DblClick();
  EXPECT_EQ(playingPath(), songPath(2));
}

TEST_F(MainWindowLibraryTest, BrowseShowsTheChosenValuesSongsAndLeavesThePlayingTrack) {
  play(f->Grelha_Musica, 1);
  f->Formatar_Grelha_Artista();
  f->Formatar_Grelha_Genero();
  f->Carregar_Grelha_Artista();
  f->Carregar_Grelha_Genero();
  ASSERT_EQ(column(*f->Grelha_Artista, 1),
            QStringList({"ABBA", "Fleetwood Mac", "Queen", "Rolling Stones"}));
  EXPECT_EQ(f->Grelha_Artista->TextMatrix(0, 1), "Artist");

  play(f->Grelha_Artista, 2);
  EXPECT_EQ(column(*f->Grelha_Musica, 1), QStringList({"Don't Stop", "Dreams"}));
  EXPECT_EQ(f->Label_Contador->Caption(), "2 songs");
  EXPECT_EQ(f->Grelha_Reproduzida, f->Grelha_Musica);
  EXPECT_EQ(f->Faixa_em_Reproducao, songPath(0));

  // Each browse starts from the whole table.
  f->Grelha_Genero->setRow(2); // Rock
  f->Grelha_Genero_DblClick();
  EXPECT_EQ(f->Grelha_Musica->Rows(), 5);

  // A browse grid without data rows does nothing.
  f->Formatar_Grelha_Album();
  f->Grelha_Album_DblClick();
  EXPECT_EQ(f->Grelha_Musica->Rows(), 5);
}

TEST_F(MainWindowLibraryTest, TheCounterNamesTheVisibleGridsRows) {
  EXPECT_EQ(f->Label_Contador->Caption(), "6 songs");
  f->Grelha_Visivel = f->Grelha_Amigos;
  f->Grelha_Amigos->setRows(4);
  f->Verificar_Contador();
  EXPECT_EQ(f->Label_Contador->Caption(), "3 friends");
  f->Grelha_Visivel = f->Grelha_Artista; // no unit: no text
  f->Verificar_Contador();
  EXPECT_EQ(f->Label_Contador->Caption(), "");
}

TEST_F(MainWindowLibraryTest, WithoutALibraryTheGridsAreEmptyAndNoBoxShows) {
  f->Cnn_Biblioteca.Close();
  f->Verifica_Rs_Musica();
  EXPECT_EQ(f->Rs_Musica.State(), Db::adStateClosed);
  f->Carregar_Grelha_Musica();
  EXPECT_EQ(f->Grelha_Musica->Rows(), 1);
  EXPECT_EQ(f->Grelha_Musica->TextMatrix(0, 1), "Title");
  f->Text_Pesquisar_Musica->setText("A");
  f->Carregar_Grelha_Artista();
  EXPECT_EQ(f->Grelha_Artista->Rows(), 1);
  EXPECT_EQ(messages, QStringList());
}

TEST_F(MainWindowLibraryTest, ADamagedLibraryIsReportedAndLeftAsItIs) {
  f->Verifica_Rs_Musica();
  f->Verifica_Rs_Filmes();
  f->Cnn_Biblioteca.Close();
  const QByteArray damaged(4096, '\x5a');
  folder.write("Library/Library.db", damaged);
  f->Conectar_a_Base_de_Dados();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Error: ")) << messages[0].toStdString();
  EXPECT_EQ(f->Cnn_Biblioteca.State(), Db::adStateClosed);
  EXPECT_EQ(folder.read("Library/Library.db"), damaged);
}

} // namespace
