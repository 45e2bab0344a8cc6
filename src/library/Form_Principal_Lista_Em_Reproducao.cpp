// The now-playing list, the open playlist and the favourites.
#include "core/GridFileRead.h"
#include "library/Form_Principal_Biblioteca.h"
#include "library/LibraryGrids.h"
#include "library/LibraryReadAhead.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"

#include <QCoreApplication>

using namespace LibraryWindow;

void Form_Principal::Carregar_Grelha_Lista_Em_Reproducao() {
  FlexGrid *list = Grelha_Lista_Em_Reproducao;
  const bool keep = Form_Preferencias::keepsList();
  // The list starts with its header row alone.
  list->Clear();
  list->setRows(1);
  if (keep) {
    QCoreApplication::processEvents();
  }
  const std::unique_ptr<GridFileRead> read =
      keep && readAhead_ ? readAhead_->takeList(LibraryGrids::nowPlayingFile()) : nullptr;
  if (read) {
    LibraryGrids::restoreNowPlaying(*list, *read, musicTexts(*this));
  } else {
    LibraryGrids::restoreNowPlaying(*list, keep, musicTexts(*this));
  }
  Personalizar_Grid(list);
  list->setVisible(keep);
  Label_Carregar_Favoritos->setVisible(!keep);
}

void Form_Principal::Label_Carregar_Favoritos_Click() {
  Ocultar_menus();
  FlexGrid *list = Grelha_Lista_Em_Reproducao;
  Verifica_Rs_Musica();
  if (!libraryOpen(*this)) {
    return;
  }
  try {
    // The hourglass goes with the object, before a failure's box shows.
    BusyPointer busy;
    if (!LibraryGrids::loadFavourites(*list, Rs_Musica, Cnn_Biblioteca)) {
      return;
    }
  } catch (const Db::Error &e) {
    showError(e);
    return;
  }
  list->show();
  Label_Carregar_Favoritos->hide();
  if (list == Grelha_Reproduzida) {
    relocatePlayingRow();
  }
}

void Form_Principal::Actualizar_Lista() {
  // An emptied playlist is written too: its file keeps the header alone.
  const Label *topic = Label_Topico_Lista(Lista_Actual);
  if (topic == nullptr) {
    return;
  }
  Personalizar_Grid(Grelha_Listas);
  // A file that cannot be written is reported by the grid-file writer's own box.
  LibraryGrids::savePlaylist(*Grelha_Listas, topic->Caption());
}
