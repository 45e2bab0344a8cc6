#pragma once

#include "tags/MainWindowGrids.h"

class Form_Principal;

// The main window as the tag windows see it: its grid on show and which of its grids
// that is, its library connection and music recordset, the save of its open playlist.
class MainWindowTagGrids : public MainWindowGrids {
public:
  explicit MainWindowTagGrids(Form_Principal &window) : w_(window) {}

  FlexGrid *visibleGrid() override;
  Kind kindOf(const FlexGrid *grid) override;
  Db::Connection &libraryConnection() override;
  Db::Recordset &musicRecordset() override;
  void saveOpenPlaylist() override;

  // What installWindows provides: the loaded main window's, none while it is not loaded.
  static MainWindowGrids *ofLoadedMainWindow();

private:
  Form_Principal &w_;
};
