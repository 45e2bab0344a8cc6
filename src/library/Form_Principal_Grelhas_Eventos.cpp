// What the main window's grids do on a click, a double-click and the keys: the
// rating of the current row, the play action and Delete.
#include "library/Form_Principal_Biblioteca.h"
#include "platform/forms/Keys.h"
#include "shell/Form_Principal.h"

#include <algorithm>

using namespace LibraryWindow;

void Form_Principal::gridClick(FlexGrid *grid) {
  Ocultar_menus();
  gridEnterCell(grid);
}

void Form_Principal::gridEnterCell(FlexGrid *grid) {
  const int col = ratingColumn(*this, grid);
  if (col < 0 || grid->Rows() < 2) {
    return;
  }
  Text_Classificacao->setText(grid->TextMatrix(grid->Row(), col));
  Verificar_Classificacao();
}

bool Form_Principal::moveCurrentRow(FlexGrid *grid, int row) {
  const int before = grid->Row();
  if (!grid->setRow(row)) {
    return false;
  }
  // A grid hidden by another page leaves the stars to that page's grid; one on its
  // page counts while the window is away (tray, compact player).
  if (row != before && !grid->isHidden()) {
    gridEnterCell(grid);
  }
  return true;
}

void Form_Principal::gridDblClick(FlexGrid *grid) {
  if (grid->Rows() < 2 || grid->Row() < 1) {
    return;
  }
  Grelha_Reproduzida = grid;
  Musica_Linha_Pressionada = grid->Row();
  Reproduzir_Musica_da_Grelha();

  // The first play from the music grid fills an empty now-playing list with it, in
  // the grid's present order; playback stays on the music grid.
  FlexGrid *list = Grelha_Lista_Em_Reproducao;
  if (grid != Grelha_Musica || list->Rows() != 1) {
    return;
  }
  const int rows = grid->Rows();
  const int cols = std::min(grid->Cols(), 10);
  if (list->Cols() < cols) {
    list->setCols(cols);
  }
  list->setRows(rows);
  for (int r = 1; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      list->setTextMatrix(r, c, grid->TextView(r, c).toString());
    }
  }
  list->show();
  Label_Carregar_Favoritos->hide();
}

void Form_Principal::gridKeyDown(FlexGrid *grid, int &KeyCode, int) {
  switch (KeyCode) {
  case Keys::Return:
    KeyCode = 0;
    gridDblClick(grid);
    break;
  case Keys::Delete:
    if (grid != Grelha_Radio) {
      KeyCode = 0;
      gridDeleteRow(grid);
    }
    break;
  case Keys::Space:
    KeyCode = 0;
    if (Timer_Slider_Video->Enabled()) {
      Botao_Pausa_Click();
    } else {
      Botao_Play_Click();
    }
    break;
  default:
    break;
  }
}

void Form_Principal::gridDeleteRow(FlexGrid *grid) {
  const int removed = grid->Row();
  if (grid->Rows() < 2 || removed < 1) {
    return;
  }
  grid->RemoveItem(removed);

  if (ratingColumn(*this, grid) >= 0) {
    Text_Classificacao->setText(QString());
    gridEnterCell(grid);
  }
  // The counter follows the grid on show, which may be the one a row shorter.
  Verificar_Contador();

  // The playing row: a row above it moves it up by one; when it went itself, the
  // position is the row before the one that took its place, so the next track is
  // that row. Otherwise the transport finds its item again.
  if (grid != Grelha_Reproduzida) {
    return;
  }
  if (removed == Musica_Linha_Pressionada) {
    Musica_Linha_Pressionada = removed - 1;
    return;
  }
  if (removed < Musica_Linha_Pressionada) {
    --Musica_Linha_Pressionada;
  }
  relocatePlayingRow();
}
