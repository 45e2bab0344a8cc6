// The library database of the main window, and what the tag editor uses of it.
#include "library/Form_Principal_Biblioteca.h"

#include "core/Module_Geral.h"
#include "library/LibraryReadAhead.h"
#include "library/LibraryStatements.h"
#include "shell/Form_Principal.h"

#include <QCursor>
#include <QGuiApplication>

namespace LibraryWindow {

// Gives the window's library code its shared helpers and the form its access to the database
// connection and the music and movie recordsets. Database errors caught while connecting end in a
// message box instead of leaving the method, so later code asks libraryOpen before it reads. The
// grids are told apart by comparing pointers with the form's members, both for the rating column
// and for the kind of grid.
QStringList musicTexts(const Form_Principal &f) {
  return {f.Idioma_Grid_Music_Col_1, f.Idioma_Grid_Music_Col_2, f.Idioma_Grid_Music_Col_3,
          f.Idioma_Grid_Music_Col_4, f.Idioma_Grid_Music_Col_5, f.Idioma_Grid_Music_Col_6,
          f.Idioma_Grid_Music_Col_7, f.Idioma_Grid_Music_Col_8};
}

// The order is the column order: the first text belongs to column 1, the sixth to column 6.
QStringList movieTexts(const Form_Principal &f) {
  return {f.Idioma_Grid_Movies_Col_1, f.Idioma_Grid_Movies_Col_2, f.Idioma_Grid_Movies_Col_3,
          f.Idioma_Grid_Movies_Col_4, f.Idioma_Grid_Movies_Col_5, f.Idioma_Grid_Movies_Col_6};
}

bool libraryOpen(const Form_Principal &f) {
  return f.Cnn_Biblioteca.State() == Db::adStateOpen;
}

void showError(long number, const QString &description) {
  Module_Geral::Mostrar_Mensagem(QStringLiteral("Error"),
                                 Module_Geral::errorText(number, description));
}

void showError(const Db::Error &e) {
  showError(e.Number(), e.Description());
}

int ratingColumn(const Form_Principal &f, const FlexGrid *grid) {
  // Tested first, since a null grid would otherwise equal a grid member that is itself null.
  if (grid == nullptr) {
    return -1;
  }
  if (grid == f.Grelha_Musica || grid == f.Grelha_Listas) {
    return 8;
  }
  return grid == f.Grelha_Filmes ? 6 : -1;
}

// Qt keeps override cursors on a stack, so each object must restore exactly once; nested objects
// then work, and the hourglass stays until the outermost one ends.
BusyPointer::BusyPointer() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyPointer::~BusyPointer() {
  QGuiApplication::restoreOverrideCursor();
}

} // namespace LibraryWindow

using namespace LibraryWindow;

void Form_Principal::Conectar_a_Base_de_Dados() {
  try {
    LibraryStatements::Conectar_a_Base_de_Dados(
        Cnn_Biblioteca, Rs_Musica, Rs_Filmes, [this](Db::Recordset &rs, Db::Connection &cn) {
          // The music recordset comes from the read-ahead if there is one and takeMusic succeeds;
          // otherwise the whole music query is opened here.
          if (!readAhead_ || !readAhead_->takeMusic(rs, cn)) {
            LibraryStatements::openWholeMusic(rs, cn);
          }
        });
  } catch (const Db::Error &e) {
    showError(e);
  }
}

// Text_Filtro calls this before it opens a filtered query on the same recordset; the state test
// lets it be called on a closed one too.
void Form_Principal::Verifica_Rs_Musica() {
  if (Rs_Musica.State() == Db::adStateOpen) {
    Rs_Musica.Close();
  }
}

void Form_Principal::Verifica_Rs_Filmes() {
  if (Rs_Filmes.State() == Db::adStateOpen) {
    Rs_Filmes.Close();
  }
}

FlexGrid *Form_Principal::visibleGrid() {
  return Grelha_Visivel;
}

// A null or unlisted grid gives Other, so callers need no null test of their own.
MainWindowGrids::Kind Form_Principal::kindOf(const FlexGrid *grid) {
  if (grid == nullptr) {
    return Kind::Other;
  }
  if (grid == Grelha_Musica) {
    return Kind::Music;
  }
  if (grid == Grelha_Filmes) {
    return Kind::Movies;
  }
  if (grid == Grelha_Listas) {
    return Kind::Playlist;
  }
  return grid == Grelha_Lista_Em_Reproducao ? Kind::NowPlaying : Kind::Other;
}

// Hands out the form's own connection, not a copy: closing it through this reference closes it for
// the whole window.
Db::Connection &Form_Principal::libraryConnection() {
  return Cnn_Biblioteca;
}

Db::Recordset &Form_Principal::musicRecordset() {
  return Rs_Musica;
}

void Form_Principal::saveOpenPlaylist() {
  Actualizar_Lista();
}
