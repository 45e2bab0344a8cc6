// The main window's part of a library rebuild: the new-library action and the
// refresh after the rebuild.
#include "shell/Form_Principal.h"

#include "library/Form_Actualizar_Biblioteca.h"
#include "library/LibraryGrids.h"
#include "library/LibraryScan.h"

void Form_Principal::openNewLibrary() {
  // The playing and visible grids (Grelha_Reproduzida, Grelha_Visivel) come with
  // playback and the sidebar topics. Until then nothing plays, so nothing is paused,
  // and the movie grid is the visible grid while it is shown.
  const bool music = !Grelha_Filmes->isVisibleTo(this);
  Form_Actualizar_Biblioteca::open(music);
}

void Form_Principal::libraryRebuilt(const LibraryScan &scan) {
  FlexGrid *grid = scan.table() == LibraryScan::Table::Music ? Grelha_Musica : Grelha_Filmes;
  // The column texts the grid shows now stay.
  QStringList texts;
  for (int c = 1; c + 1 < grid->Cols(); ++c) {
    texts << grid->TextMatrix(0, c);
  }
  LibraryGrids::fillScannedGrid(*grid, scan, texts);
}
