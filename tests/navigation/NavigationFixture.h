#pragma once

#include "shell/Form_Principal.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

// A main window in a program folder of its own, skinned and laid out, with the six
// menus built from item lists as the language step fills them.
class NavigationTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The item lists of the six menus: each item six blanks and its text, "-" a separator.
  static QList<QStringList> menuLists(const QString &suffix = {});
  void fillMenuLists(const QList<QStringList> &lists);

  // Playlist entries as the sidebar's playlist build (or the new-playlist action,
  // from entry first on) leaves them, each with its grid file in Library/Playlist
  // holding one row whose title is the name.
  void addPlaylists(const QStringList &names, int first = 0);
  // A playlist file of one row (path, title = its name).
  void writePlaylistFile(const QString &name);
  // The main area cleared as the page switch's clearing leaves it.
  void clearCentre();

  // Rows of a grid of library rows: header and n rows, row 1 current.
  static void fillRows(FlexGrid *grid, int rows, int columns = 10);

  static QColor skinColour(const char *name);
  static QImage skinImage(const char *name);

  TempProgramFolder folder{true};
  std::unique_ptr<Form_Principal> w;
  // The messages shown since SetUp, as "kind: text".
  QStringList messages;
};
