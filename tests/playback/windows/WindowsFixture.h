#pragma once

#include "MainWindowFixture.h"

#include "platform/forms/FlexGrid.h"

#include <QList>
#include <QString>

namespace playbackwindows {

// One row of the music layout.
struct Song {
  QString path;
  QString title;
  QString artist = QStringLiteral("Artist");
};

// The main window as the program starts it, in a program folder of its own, with
// every other window gone before and after each test. The players are headless
// off X11 and silent on it.
class PlaybackWindows : public MainWindowTest {
protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Every loaded window unloaded, their deletions run.
  static void unloadAll();
  // The ten music columns, the songs after the header row.
  static void fill(FlexGrid *grid, const QList<Song> &songs);
  // The three 30 s songs of the test media, named "Song 1" to "Song 3" by
  // "Artist 1" to "Artist 3".
  static QList<Song> songs();
  // Started with the songs in the music grid, which plays.
  Form_Principal *startWithSongs();
  // The same, the compact player shown in the main window's place.
  Form_Principal *startCompact();
  // What a double-click on a row of the playing grid does.
  static void playRow(Form_Principal *w, FlexGrid *grid, int row);
  static bool waitState(Form_Principal *w, int state, int ms = 15000);
};

} // namespace playbackwindows
