/*
 * Answers the tag windows' questions about the main window by reading that window's members at the
 * moment of each call, so no grid or connection is cached here.
 */
#include "navigation/MainWindowTagGrids.h"

#include "shell/Form_Principal.h"

#include <memory>

FlexGrid *MainWindowTagGrids::visibleGrid() {
  return w_.Grelha_Visivel;
}

MainWindowGrids::Kind MainWindowTagGrids::kindOf(const FlexGrid *grid) {
  if (grid == nullptr) {
    return Kind::Other;
  }
  if (grid == w_.Grelha_Musica) {
    return Kind::Music;
  }
  if (grid == w_.Grelha_Filmes) {
    return Kind::Movies;
  }
  if (grid == w_.Grelha_Listas) {
    return Kind::Playlist;
  }
  if (grid == w_.Grelha_Lista_Em_Reproducao) {
    return Kind::NowPlaying;
  }
  return Kind::Other;
}

Db::Connection &MainWindowTagGrids::libraryConnection() {
  return w_.Cnn_Biblioteca;
}

Db::Recordset &MainWindowTagGrids::musicRecordset() {
  return w_.Rs_Musica;
}

void MainWindowTagGrids::saveOpenPlaylist() {
  w_.Actualizar_Lista();
}

MainWindowGrids *MainWindowTagGrids::ofLoadedMainWindow() {
  static std::unique_ptr<MainWindowTagGrids> grids;
  if (!Form_Principal::exists()) {
    grids.reset();
    return nullptr;
  }
  Form_Principal *w = Form_Principal::instance();
  // The adapter holds a reference to its window, so one made for an earlier window is replaced
  // when the instance differs. The static pointer owns it, and callers must not delete it.
  if (!grids || &grids->w_ != w) {
    grids = std::make_unique<MainWindowTagGrids>(*w);
  }
  return grids.get();
}
