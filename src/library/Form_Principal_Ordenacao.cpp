// Sorting a grid by a click on its header.
#include "shell/Form_Principal.h"

namespace {

// Both marks are two characters long, which the mid(2) below relies on.
const QString Ascending = QStringLiteral("> ");
const QString Descending = QStringLiteral("< ");

} // namespace

void Form_Principal::gridMouseUp(FlexGrid *grid) {
  if (grid->MouseRow() != 0 || grid->Rows() < 2) {
    return;
  }
  const int c = grid->MouseCol();
  if (c < 0 || c >= grid->Cols()) {
    return;
  }
  // Each grid has its own entry, made at its first sort.
  SortState &state = sortStates[grid];

  // Drawn once, after the sort.
  grid->setRedraw(false);
  grid->setRow(0);
  grid->setCol(c);
  grid->setColSel(c);
  // A first click on column 3 gives 1 (ascending), a second gives 2 and a third 1 again; another
  // column starts at 1.
  const int order = (c == state.Coluna_Ordenada && state.Ordem_Ordenacao == 1) ? 2 : 1;
  state.Ordem_Ordenacao = order;
  grid->setSort(order == 1 ? FlexGrid::flexSortGenericAscending
                           : FlexGrid::flexSortGenericDescending);

  // The old mark goes before the new one is added, or repeated clicks on one column would pile up
  // marks.
  if (state.Coluna_Ordenada >= 0 && state.Coluna_Ordenada < grid->Cols()) {
    const QString header = grid->TextMatrix(0, state.Coluna_Ordenada);
    if (header.startsWith(Ascending) || header.startsWith(Descending)) {
      grid->setTextMatrix(0, state.Coluna_Ordenada, header.mid(2));
    }
  }
  state.Coluna_Ordenada = c;
  grid->setTextMatrix(0, c, (order == 1 ? Ascending : Descending) + grid->TextMatrix(0, c));

  grid->setRedraw(true);
  moveCurrentRow(grid, 1);
  grid->setCol(1);
  grid->setColSel(grid->Cols() - 1);

  // Sorting moves rows, so the playing song's row number must be found again.
  if (grid == Grelha_Reproduzida) {
    relocatePlayingRow();
  }
}
