#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "support/TempProgramFolder.h"
#include "tags/MainWindowGrids.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QStringList>

// The main window as the tag windows see it: a music grid filled from a fixture
// library, a playlist grid saved to its file, a now-playing grid, and which is on show.
class FakeMainWindow : public MainWindowGrids {
public:
  FlexGrid *visibleGrid() override { return visible; }
  Kind kindOf(const FlexGrid *grid) override;
  Db::Connection &libraryConnection() override { return Cnn_Biblioteca; }
  Db::Recordset &musicRecordset() override { return Rs_Musica; }
  void saveOpenPlaylist() override;
  bool moveCurrentRow(FlexGrid *grid, int row) override { return grid->setRow(row); }

  FlexGrid Grelha_Musica;
  FlexGrid Grelha_Listas;
  FlexGrid Lista_Reproducao;
  FlexGrid *visible = &Grelha_Musica;
  Db::Connection Cnn_Biblioteca;
  Db::Recordset Rs_Musica;
  Db::Recordset Rs_Filmes;
  QString playlistCaption;
  int playlistSaves = 0;
};

// A program folder with three short tagged MP3s in a library, its music grid, a
// playlist and the now-playing list holding the same three rows, and the message box
// replaced by a recorder that answers questions with `answer`.
class TagWindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Path of song i (0 to 2), its library id and the row of each grid holding it.
  QString song(int i) const;
  static QString id(int i) { return QString::number(10 + i); }
  // A grid's row of song i.
  int rowOf(const FlexGrid &grid, int i) const;
  // Opens the tag editor as the Tools menu does, on the row of song i of the grid on show.
  class Form_Tag *openEditor(int i);
  // The library row of song i through Debian's sqlite3: title|artist|album|year|genre|comment.
  QString libraryRow(int i) const;
  // mutagen's reading of a file: frame id -> first text (or the frame list for APIC).
  static QJsonObject mutagen(const QString &path);
  static QString frameText(const QJsonObject &tags, const char *frame);
  // Mode bits of a file.
  static unsigned mode(const QString &path);

  TempProgramFolder folder{true};
  FakeMainWindow main;
  QStringList messages; // "Kind: text" of every box shown
  QString answer = "Sim";
};
