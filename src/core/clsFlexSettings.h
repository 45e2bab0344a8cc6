#pragma once

#include "core/clsINI.h"

#include <QPointer>
#include <QString>

#include <memory>

class FlexGrid;

// Keeps one grid in a grid file: its general look, its layout, the formats of the
// cells that differ from the grid's and the texts of all cells, as the sections
// [General], [layout], [CellLayout] and [Data] of an INI document.
class clsFlexSettings {
public:
  ::FlexGrid *FlexGrid() const { return grid_; }
  void setFlexGrid(::FlexGrid *theGrid) { grid_ = theGrid; }

  // Loads the chosen sections of an existing grid file into the grid; false when the
  // file does not exist or no grid is set.
  bool LoadSettings(const QString &sFileName, bool bLoadGeneral, bool bLoadLayout, bool bLoadData,
                    bool bLoadCellSettings);
  // Replaces the file with the chosen sections of the grid; false when no grid is
  // set, the name is empty or the file could not be written: the old one then
  // stays and the fixed error box shows the save message.
  bool SaveSettings(const QString &sFileName, bool bSaveGeneral, bool bSaveLayout, bool bSaveData,
                    bool bSaveCellSettings);

private:
  static bool FileExists(const QString &sFileName);
  bool LoadGeneral();
  void SaveGeneral();
  void LoadLayout();
  void SaveLayout();
  bool LoadCellLayout();
  void SaveCellLayout();
  bool LoadData();
  void SaveData();
  // Puts a section built by a save step in place of any of its name.
  void replaceSection(const clsINI::SectionPtr &section);

  QPointer<::FlexGrid> grid_;
  std::unique_ptr<clsINI> ini_;
  // The data rows of the file being loaded, left out of ini_.
  clsINI::RawItems rowItems_;
};
