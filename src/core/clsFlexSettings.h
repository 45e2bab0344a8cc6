#pragma once

#include "core/GridFileRead.h"
#include "core/clsINI.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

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
  // The same from a read of the file made before, while the file is still as read;
  // else the file is read anew. The read is used up.
  bool LoadSettings(GridFileRead &read, bool bLoadGeneral, bool bLoadLayout, bool bLoadData,
                    bool bLoadCellSettings);
  // Replaces the file with the chosen sections of the grid; false when no grid is
  // set, the name is empty or the file could not be written: the old one then
  // stays and the fixed error box shows the save message.
  bool SaveSettings(const QString &sFileName, bool bSaveGeneral, bool bSaveLayout, bool bSaveData,
                    bool bSaveCellSettings);

  // Whether the last load read its file whole: no load message, and counts that agree
  // with the rows present.
  bool LoadedWhole() const { return whole_; }
  // For a list the user keeps (the now-playing list, a playlist): a file not read whole
  // is kept as its damaged copy by its load, and its one load message names that copy;
  // where the copy cannot be made, the message names the file, and the first save over it
  // makes the copy or writes nothing.
  void setKeepDamaged(bool on) { keepDamaged_ = on; }
  // Off: a file that cannot be written is only answered false; the caller tells.
  void setShowWriteFailure(bool on) { showWriteFailure_ = on; }

private:
  static bool FileExists(const QString &sFileName);
  // The fixed error box of a file not read whole: the load message and, on the next
  // line, the native path of the file named (its damaged copy).
  static void tellNotRead(const QString &file);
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
  bool load(GridFileRead &read, bool bLoadGeneral, bool bLoadLayout, bool bLoadData,
            bool bLoadCellSettings);
  // Marks the load as failed: its message is shown when the load ends.
  void loadFailed();
  // Shows the load's messages, each once; a kept list not read whole shows one, which
  // names its damaged copy once copied, else the file.
  void tellLoad(bool copied);
  // A kept list not read whole keeps only the rows it read whole, packed from the first
  // data row on.
  void packRows(std::vector<int> &targets);
  // The number of rows the file's data section backs.
  qint64 describedRows() const;
  // A damaged file's copy, unless made already; false when it could not be made.
  bool keepDamagedOriginal(const QString &file);

  QPointer<::FlexGrid> grid_;
  std::unique_ptr<clsINI> ini_;
  // The data rows of the file being loaded, left out of ini_.
  clsINI::RawItems rowItems_;
  QString file_; // being loaded
  qint64 fileSize_ = 0;
  bool whole_ = true;
  QStringList messages_; // of the load, in order
  bool keepDamaged_ = false;
  bool showWriteFailure_ = true;
  // The counts of the layout section, as read.
  std::optional<qint64> layoutRows_, layoutCols_;
  // The decoded data rows of the file being loaded, parallel to rowItems_.
  FlexRows *rows_ = nullptr;
  bool dataWritten_ = false; // the data section was loaded
};
