// The rating stars of the main window.
#include "core/Form_Skin.h"
#include "library/Form_Principal_Biblioteca.h"
#include "library/LibraryGrids.h"
#include "shell/Form_Principal.h"

using namespace LibraryWindow;

// Shows the current rating as five stars and stores a clicked one. Text_Classificacao holds the
// rating as text between the steps: a click paints the stars, writes the text, and then
// Actualiza_Dados_da_Tabela reads it back to store it for the grid on show. If storing fails, the
// text is reloaded from the row and the stars are painted from it.
void Form_Principal::Classificacao(bool Estrela_0, bool Estrela_1, bool Estrela_2, bool Estrela_3,
                                   bool Estrela_4) {
  const bool lit[] = {Estrela_0, Estrela_1, Estrela_2, Estrela_3, Estrela_4};
  Form_Skin *skin = Form_Skin::instance();
  for (int k = 0; k < 5; ++k) {
    Estrela(k)->setPicture(
        skin->picture(lit[k] ? QStringLiteral("Estrela_Over") : QStringLiteral("Estrela_Normal")));
  }
}

void Form_Principal::Verificar_Classificacao() {
  const QString held = Text_Classificacao->Text();
  const int rating = held.isEmpty() ? 0 : held.toInt();
  static const QStringList known = {"", "0", "1", "2", "3", "4", "5"};
  // The text must match exactly, so "03" leaves the stars as they are although toInt gives 3. An
  // empty text counts as 0 and turns all five off.
  if (!known.contains(held)) {
    return;
  }
  Classificacao(rating >= 1, rating >= 2, rating >= 3, rating >= 4, rating >= 5);
}

void Form_Principal::Actualiza_Dados_da_Tabela() {
  FlexGrid *g = Grelha_Visivel;
  const QString rating = Text_Classificacao->Text();
  using LibraryGrids::RatedGrid;
  if (g == nullptr) {
    return;
  }
  if (g == Grelha_Musica) {
    LibraryGrids::storeRating(*g, RatedGrid::Music, rating, Cnn_Biblioteca, Rs_Musica);
  } else if (g == Grelha_Filmes) {
    LibraryGrids::storeRating(*g, RatedGrid::Movies, rating, Cnn_Biblioteca, Rs_Filmes);
  } else if (g == Grelha_Listas) {
    // Playlist rows are songs, so they are stored with the music recordset.
    LibraryGrids::storeRating(*g, RatedGrid::Playlist, rating, Cnn_Biblioteca, Rs_Musica);
  }
}

void Form_Principal::Estrela_Click(int Index) {
  if (Index < 0 || Index > 4) {
    return;
  }
  Ocultar_menus();
  FlexGrid *g = Grelha_Visivel;
  const int col = ratingColumn(*this, g);
  // A rated grid without a data row has no row to rate.
  if (col >= 0 && g->Rows() < 2) {
    return;
  }
  Classificacao(Index >= 0, Index >= 1, Index >= 2, Index >= 3, Index >= 4);
  // Index counts from 0 and ratings from 1: a click on star 2 lights three stars and writes "3".
  // This must precede the store, which reads the text.
  Text_Classificacao->setText(QString::number(Index + 1));
  try {
    Actualiza_Dados_da_Tabela();
  } catch (const Db::Error &e) {
    showError(e);
    // The stars go back to the rating the row keeps.
    Text_Classificacao->setText(g->TextMatrix(g->Row(), col));
    Verificar_Classificacao();
  }
}
