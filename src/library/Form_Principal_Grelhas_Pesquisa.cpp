// The browse grids by artist, genre and album, and their double-click.
#include "library/Form_Principal_Biblioteca.h"
#include "library/LibraryGrids.h"
#include "library/LibraryReadAhead.h"
#include "shell/Form_Principal.h"

using namespace LibraryWindow;
using LibraryStatements::Browse;

namespace {

// Shows in the music grid the songs whose field equals the grid's current value.
void browseBy(Form_Principal &f, FlexGrid *grid, Browse list) {
  // Row 0 is the header, so a grid holding that row alone, or with the header current, has no
  // value to look for.
  if (grid->Rows() < 2 || grid->Row() < 1 || !libraryOpen(f)) {
    return;
  }
  // The values sit in column 1, where fillBrowseGrid writes them; column 0 has no width.
  const QString value = grid->TextMatrix(grid->Row(), 1);
  f.Verifica_Rs_Musica();
  try {
    LibraryStatements::openBrowse(f.Rs_Musica, f.Cnn_Biblioteca, list, value);
  } catch (const Db::Error &e) {
    showError(e);
    return;
  }
  f.Carregar_Grelha_Musica();
}

// Fills one browse grid with the distinct values of its field. The records go through Rs_Musica,
// the recordset browseBy also opens for songs, so a successful load leaves it holding values
// instead of songs.
void loadList(Form_Principal &f, FlexGrid *grid, Browse list, const QString &header,
              LibraryReadAhead *ahead) {
  f.Verifica_Rs_Musica();
  if (!libraryOpen(f)) {
    // Without an open library the grid is still emptied and given its header.
    LibraryGrids::applyBrowseLayout(*grid, header);
    return;
  }
  try {
    // Records already read ahead are taken first; without a reader, or when it has none to give,
    // the statement runs here.
    if (!ahead || !ahead->takeBrowse(list, f.Rs_Musica, f.Cnn_Biblioteca)) {
      LibraryStatements::openDistinct(f.Rs_Musica, f.Cnn_Biblioteca, list);
    }
    LibraryGrids::fillBrowseGrid(*grid, f.Rs_Musica, header);
  } catch (const Db::Error &e) {
    // If the statement fails, fillBrowseGrid is not reached and the grid keeps its earlier rows.
    showError(e);
  }
}

} // namespace

void Form_Principal::Formatar_Grelha_Artista() {
  LibraryGrids::applyBrowseLayout(*Grelha_Artista, Idioma_Grid_Music_Col_2);
}

void Form_Principal::Formatar_Grelha_Genero() {
  LibraryGrids::applyBrowseLayout(*Grelha_Genero, Idioma_Grid_Music_Col_5);
}

void Form_Principal::Formatar_Grelha_Album() {
  LibraryGrids::applyBrowseLayout(*Grelha_Album, Idioma_Grid_Music_Col_3);
}

void Form_Principal::Carregar_Grelha_Artista() {
  loadList(*this, Grelha_Artista, Browse::Artist, Idioma_Grid_Music_Col_2, readAhead_.get());
}

void Form_Principal::Carregar_Grelha_Genero() {
  loadList(*this, Grelha_Genero, Browse::Genre, Idioma_Grid_Music_Col_5, readAhead_.get());
}

void Form_Principal::Carregar_Grelha_Album() {
  loadList(*this, Grelha_Album, Browse::Album, Idioma_Grid_Music_Col_3, readAhead_.get());
}

void Form_Principal::Grelha_Artista_DblClick() {
  browseBy(*this, Grelha_Artista, Browse::Artist);
}

void Form_Principal::Grelha_Genero_DblClick() {
  browseBy(*this, Grelha_Genero, Browse::Genre);
}

void Form_Principal::Grelha_Album_DblClick() {
  browseBy(*this, Grelha_Album, Browse::Album);
}
