// The rating stars, the filter box, the favourites, the now-playing list at start and
// the open playlist's save.
#include "MainWindowLibraryFixture.h"

#include "core/clsFlexSettings.h"
#include "library/LibraryGrids.h"
#include "startup/Form_Preferencias.h"
#include "support/RatingStars.h"
#include "support/WindowTestHelpers.h"

#include <QDir>
#include <QFile>

namespace {

class Ratings : public MainWindowLibraryTest {
protected:
  QString stars() const { return litStars(*f); }
  QString storedRating(const char *table, int id) const {
    return cli(QStringLiteral("SELECT Classificacao FROM %1 WHERE ID = %2").arg(table).arg(id))
        .value(0);
  }
};

TEST_F(Ratings, AStarStoresTheRatingOfTheCurrentRowsId) {
  // A click on a row shows its rating.
  WindowTest::click(f->Grelha_Musica->viewport(), f->Grelha_Musica->cellRect(3, 1).center());
  EXPECT_EQ(f->Text_Classificacao->Text(), "5");
  EXPECT_EQ(stars(), "11111");

  f->Grelha_Musica->setRow(4); // Dreams, id 3
  WindowTest::click(f->Estrela(3));
  EXPECT_EQ(stars(), "11110");
  EXPECT_EQ(f->Text_Classificacao->Text(), "4");
  EXPECT_EQ(f->Grelha_Musica->TextMatrix(4, 8), "4");
  EXPECT_EQ(storedRating("Tabela_Musica", 3), "4");
  EXPECT_EQ(cli("SELECT count(*) FROM Tabela_Musica WHERE Classificacao = '4'"),
            QStringList({"2"}));

  // The film grid rates in its column 6 and its own table.
  f->Grelha_Visivel = f->Grelha_Filmes;
  WindowTest::click(f->Grelha_Filmes->viewport(), f->Grelha_Filmes->cellRect(2, 1).center());
  EXPECT_EQ(f->Text_Classificacao->Text(), "2");
  EXPECT_EQ(stars(), "11000");
  f->Estrela_Click(0);
  EXPECT_EQ(f->Grelha_Filmes->TextMatrix(2, 6), "1");
  EXPECT_EQ(storedRating("Tabela_Filmes", 1), "1");
  EXPECT_EQ(storedRating("Tabela_Musica", 1), "0");
}

TEST_F(Ratings, RowsWithoutALibraryRowKeepTheRatingInTheirCell) {
  // The open playlist: the cell only, whatever its id.
  FlexGrid *list = f->Grelha_Listas;
  f->Formatar_Grelha_Musica(list);
  list->setRows(2);
  for (int c = 0; c < 10; ++c) {
    list->setTextMatrix(1, c, f->Grelha_Musica->TextMatrix(1, c));
  }
  list->setRow(1);
  f->Grelha_Visivel = list;
  f->Estrela_Click(4);
  EXPECT_EQ(list->TextMatrix(1, 8), "5");
  EXPECT_EQ(storedRating("Tabela_Musica", 0), "3");

  // A music row without an id (a dropped file) changes no library row.
  f->Grelha_Visivel = f->Grelha_Musica;
  f->Grelha_Musica->setTextMatrix(2, 9, "");
  f->Grelha_Musica->setRow(2);
  f->Estrela_Click(2);
  EXPECT_EQ(f->Grelha_Musica->TextMatrix(2, 8), "3");
  EXPECT_EQ(cli("SELECT Classificacao FROM Tabela_Musica ORDER BY ID"),
            QStringList({"3", "0", "5", "0", "4", "0"}));

  // A grid without ratings on show: the stars change, nothing is stored.
  f->Grelha_Visivel = f->Grelha_Radio;
  f->Estrela_Click(1);
  EXPECT_EQ(stars(), "11000");
  EXPECT_EQ(f->Text_Classificacao->Text(), "2");
}

TEST_F(Ratings, NoDataRowOrAFailedStoreLeavesTheRating) {
  f->Grelha_Musica->setRow(1);
  f->Estrela_Click(2); // "3", as stored
  ASSERT_EQ(stars(), "11100");

  // The store fails: the error shows and the stars go back to the row's rating.
  f->Cnn_Biblioteca.Close();
  f->Estrela_Click(4);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Error: "));
  EXPECT_EQ(stars(), "11100");
  EXPECT_EQ(f->Text_Classificacao->Text(), "3");
  EXPECT_EQ(f->Grelha_Musica->TextMatrix(1, 8), "3");
  EXPECT_EQ(storedRating("Tabela_Musica", 0), "3");

  // Without a data row a star does nothing.
  f->Grelha_Musica->setRows(1);
  f->Estrela_Click(0);
  EXPECT_EQ(stars(), "11100");
  EXPECT_EQ(f->Text_Classificacao->Text(), "3");
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(Ratings, HeldTextsOutsideTheScaleLeaveTheStars) {
  const std::pair<const char *, const char *> cases[] = {
      {"", "00000"}, {"0", "00000"}, {"2", "11000"}, {"5", "11111"}, {"7", "11111"}, {"x", "11111"},
  };
  for (const auto &[held, lit] : cases) {
    f->Text_Classificacao->setText(held);
    f->Verificar_Classificacao();
    EXPECT_EQ(stars(), lit) << held;
  }
}

// The rows the program moves to: the stars follow them on the grid on show, and stay
// with the page on show while another page hides the grid moved.
TEST_F(Ratings, TheStarsFollowTheProgramsMovesOnTheGridOnShowOnly) {
  play(f->Grelha_Musica, 3); // Don't Stop, 5
  ASSERT_EQ(stars(), "11111");
  // A sort makes its first row current: by title Angie (3), then Waterloo (0). The
  // right button sorts too, and raises no Click that would show the row.
  clickHeader(f->Grelha_Musica, 1, Qt::RightButton);
  EXPECT_EQ(f->Grelha_Musica->TextMatrix(1, 1), "Angie");
  EXPECT_EQ(stars(), "11100");
  clickHeader(f->Grelha_Musica, 1, Qt::RightButton);
  EXPECT_EQ(f->Grelha_Musica->TextMatrix(1, 1), "Waterloo");
  EXPECT_EQ(stars(), "00000");

  // The films on show, Brazil (2) chosen; the music grid, hidden, moves on to its
  // next row.
  f->Label_Topico_Filmes_Click();
  ASSERT_TRUE(f->Grelha_Musica->isHidden());
  WindowTest::click(f->Grelha_Filmes->viewport(), f->Grelha_Filmes->cellRect(2, 1).center());
  ASSERT_EQ(stars(), "11000");
  const int playing = int(f->Musica_Linha_Pressionada);
  f->Botao_Seguinte_Click();
  ASSERT_EQ(f->Grelha_Musica->Row(), playing + 1);
  EXPECT_EQ(stars(), "11000");
  EXPECT_EQ(f->Text_Classificacao->Text(), "2");
}

using Filter = MainWindowLibraryTest;

TEST_F(Filter, EveryChangeFiltersTheGridOnShow) {
  FlexGrid *g = f->Grelha_Musica;
  f->Text_Pesquisar_Musica->setText("F"); // title or artist
  EXPECT_EQ(column(*g, 1), QStringList({"Don't Stop", "Dreams", "Fernando"}));
  EXPECT_EQ(f->Label_Contador->Caption(), "3 songs");
  f->Text_Pesquisar_Musica->setText("Don'");
  EXPECT_EQ(column(*g, 1), QStringList({"Don't Stop"}));

  // Typing on after a text that matched nothing filters again.
  f->Text_Pesquisar_Musica->setText("Zz");
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(f->Label_Contador->Caption(), "0 songs");
  f->Text_Pesquisar_Musica->setText("W");
  EXPECT_EQ(column(*g, 1), QStringList({"Waterloo"}));

  // Emptying the box brings the whole table back.
  f->Text_Pesquisar_Musica->setText("");
  EXPECT_EQ(g->Rows(), 7);

  // The film grid matches titles only.
  f->Grelha_Visivel = f->Grelha_Filmes;
  f->Text_Pesquisar_Musica->setText("b");
  EXPECT_EQ(column(*f->Grelha_Filmes, 1), QStringList({"Brazil"}));
  EXPECT_EQ(g->Rows(), 7);

  // Other pages do not filter.
  f->Grelha_Visivel = f->Grelha_Listas;
  f->Text_Pesquisar_Musica->setText("Angie");
  EXPECT_EQ(f->Grelha_Filmes->Rows(), 2);
  EXPECT_EQ(g->Rows(), 7);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

using Lists = MainWindowLibraryTest;

TEST_F(Lists, FavouritesReplaceTheNowPlayingListInArtistOrder) {
  FlexGrid *list = f->Grelha_Lista_Em_Reproducao;
  WindowTest::click(f->Label_Carregar_Favoritos, QPointF(0, 0));
  EXPECT_EQ(column(*list, 1), QStringList({"Fernando", "Don't Stop", "Angie"}));
  EXPECT_FALSE(list->isHidden());
  EXPECT_TRUE(f->Label_Carregar_Favoritos->isHidden());

  // With no rated song nothing changes.
  f->Cnn_Biblioteca.Execute("UPDATE Tabela_Musica SET Classificacao = '0'");
  list->hide();
  f->Label_Carregar_Favoritos->show();
  f->Label_Carregar_Favoritos_Click();
  EXPECT_EQ(list->Rows(), 4);
  EXPECT_TRUE(list->isHidden());
  EXPECT_FALSE(f->Label_Carregar_Favoritos->isHidden());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Lists, TheFavouritesLinkShowsItsCaptionWhereThePanelCentresIt) {
  f->Carregar_Grelha_Lista_Em_Reproducao(); // not kept: the link stands in the list's place
  f->Carregar_Idioma();                     // the caption is not the language file's
  f->Show();
  f->resize(1370, 746);
  f->Desenhar_Formulario();
  Label *link = f->Label_Carregar_Favoritos;
  ASSERT_FALSE(link->isHidden());
  EXPECT_EQ(link->Caption(), "Carregar favoritos");
  EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(link->Caption()));
  const QPoint middle(f->Barra_Playlist->width() / 2, f->Barra_Playlist->height() / 2);
  ASSERT_EQ(f->Barra_Playlist->childAt(middle), link);
  WindowTest::click(link, QPointF(link->mapFrom(f->Barra_Playlist, middle)));
  EXPECT_FALSE(f->Grelha_Lista_Em_Reproducao->isHidden());
  EXPECT_TRUE(link->isHidden());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Lists, TheNowPlayingListComesBackWhenKept) {
  FlexGrid *list = f->Grelha_Lista_Em_Reproducao;
  CheckBox *keep = Form_Preferencias::instance()->Check_Guardar_Lista;

  // Kept, no file yet: the list shows with its header alone.
  keep->setValue(1);
  f->Carregar_Grelha_Lista_Em_Reproducao();
  EXPECT_EQ(list->Rows(), 1);
  EXPECT_EQ(list->TextMatrix(0, 1), "Title");
  EXPECT_FALSE(list->isHidden());
  EXPECT_TRUE(f->Label_Carregar_Favoritos->isHidden());

  // A saved list comes back.
  clsFlexSettings writer;
  writer.setFlexGrid(f->Grelha_Musica);
  ASSERT_TRUE(writer.SaveSettings(LibraryGrids::nowPlayingFile(), true, true, true, true));
  f->Carregar_Grelha_Lista_Em_Reproducao();
  EXPECT_EQ(column(*list, 0), column(*f->Grelha_Musica, 0));

  // Not kept: the file is not read.
  keep->setValue(0);
  f->Carregar_Grelha_Lista_Em_Reproducao();
  EXPECT_EQ(list->Rows(), 1);
  EXPECT_TRUE(list->isHidden());
  EXPECT_FALSE(f->Label_Carregar_Favoritos->isHidden());
}

TEST_F(Lists, TheOpenPlaylistIsSavedUnderItsCaption) {
  Label *topic = f->Label_Topico_Lista.Load(0);
  topic->setCaption(LibraryGrids::topicPrefix() + "Road         Trip");
  f->Lista_Actual = 0;
  const QString file = folder.file("Library/Playlist/Road         Trip.ini");

  // An empty playlist is written too, its header alone.
  f->Formatar_Grelha_Musica(f->Grelha_Listas);
  f->Grelha_Listas->setRows(1);
  f->Actualizar_Lista();
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_FALSE(folder.read("Library/Playlist/Road         Trip.ini").contains("row:1="));

  f->Grelha_Listas->setRows(2);
  f->Grelha_Listas->setTextMatrix(1, 0, songPath(4));
  f->Actualizar_Lista();
  EXPECT_TRUE(folder.read("Library/Playlist/Road         Trip.ini").contains(songPath(4).toUtf8()));
  EXPECT_TRUE(messages.isEmpty());

  // A save that fails is reported, once.
  QFile::remove(file);
  ASSERT_TRUE(QDir().mkpath(file));
  f->Actualizar_Lista();
  ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
  EXPECT_TRUE(messages[0].startsWith("Erro: ")) << messages[0].toStdString();
}

} // namespace
