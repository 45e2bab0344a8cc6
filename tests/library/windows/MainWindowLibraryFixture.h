#pragma once

#include "platform/forms/FlexGrid.h"
#include "shell/Form_Principal.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QStringList>

// The main window in a program folder of its own, its library holding six songs and
// two films, the music and movie grids filled and the music grid on show and playing,
// as the start-up leaves them; the message box replaced by a recorder.
//
// Songs by title (row r holds id r - 1): Angie, Bohemian Rhapsody, Don't Stop, Dreams,
// Fernando, Waterloo.
class MainWindowLibraryTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The whole music table in the music grid again, as the library reload does.
  void reloadMusic();
  // The path of a fixture song by id, as its row holds it.
  static QString songPath(int id);
  // Column c of every data row.
  static QStringList column(const FlexGrid &g, int c);
  static QStringList row(const FlexGrid &g, int r);
  // A query through Debian's sqlite3 program on the library file.
  QStringList cli(const QString &sql) const;
  // Plays row r of a grid as a double-click does.
  void play(FlexGrid *g, int r);
  // A key pressed in a grid (runtime key code).
  void press(FlexGrid *g, int keyCode);
  // A mouse release on the header cell of column c.
  void clickHeader(FlexGrid *g, int c, Qt::MouseButton button = Qt::LeftButton);
  // Column 0 of the playing grid's row Musica_Linha_Pressionada.
  QString playingPath() const;

  TempProgramFolder folder{true};
  Form_Principal *f = nullptr;
  QStringList messages; // "Kind: text" of every box shown
};
