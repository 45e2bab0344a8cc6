#pragma once

#include <functional>

class FlexGrid;
namespace Db {
class Connection;
class Recordset;
} // namespace Db

// What the tag editor reads and changes of the main window: the grid on show, which of
// the main window's grids a grid is, the library connection and music recordset, the
// save of the open playlist, and the move of a grid's current row. The main window provides it (installWindows sets the
// provider); tests provide their own.
class MainWindowGrids {
public:
  enum class Kind { Music, Movies, Playlist, NowPlaying, Other };

  virtual ~MainWindowGrids() = default;

  // Form_Principal.Grelha_Visivel; null when no grid is on show.
  virtual FlexGrid *visibleGrid() = 0;
  // Which grid of the main window a grid is.
  virtual Kind kindOf(const FlexGrid *grid) = 0;
  // Form_Principal.Cnn_Biblioteca and Rs_Musica.
  virtual Db::Connection &libraryConnection() = 0;
  virtual Db::Recordset &musicRecordset() = 0;
  // Form_Principal.Actualizar_Lista: the playlist grid saved to the open playlist's file.
  virtual void saveOpenPlaylist() = 0;
  // Moves a grid's current row as the main window moves it, the rating stars following;
  // false for a row outside the grid.
  virtual bool moveCurrentRow(FlexGrid *grid, int row) = 0;

  using Provider = std::function<MainWindowGrids *()>;
  static void setProvider(Provider provider);
  // The main window's, or null while none is provided.
  static MainWindowGrids *current();
};
