#pragma once

#include "platform/forms/PictureBox.h"
#include "platform/player/MediaPlayer.h"
#include "playback/PlaybackSurfaces.h"
#include "shell/Form_Principal.h"
#include "support/TempProgramFolder.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace playbacktest {

// Media made by ffmpeg at the first run, kept beside the test programs.
struct Media {
  QString folder;
  QString red, blueThenGreen, noPicture; // 1 s MP3s: cover red 64x32; blue 32x64 then green; none
  QString wav;                           // 1 s
  QStringList longs;                     // three 30 s MP3s
  QString wrongDuration;                 // an MP3 whose header states 20 s, cut after about 2 s
  QString videoLower, videoUpper, videoMp4; // clip.avi, CLIP.WMV, clip.mp4
};
const Media &media();

// A control surface standing in for the compact player, the pop-up and the
// video window: it keeps what the main window writes on it, has a silent
// mirror player, and a window on show (the position timer runs while one is).
class TestSurface : public PlaybackSurface {
public:
  TestSurface();
  void setPlayVisible(bool on) override { playVisible = on; }
  void setPauseVisible(bool on) override { pauseVisible = on; }
  void setTitle(const QString &t) override { title = t; }
  void setElapsed(const QString &t) override { elapsed = t; }
  void setDuration(const QString &t) override { duration = t; }
  void resetSeekKnob() override {
    seekRatio = 0;
    ++seekResets;
  }
  void showSeekKnob() override { seekShown = true; }
  void placeSeekKnob(double r) override { seekRatio = r; }
  void setVolumeKnob(int left) override { volumeKnob = left; }
  void restVolumeKnob() override { ++volumeRests; }
  void setVolumeText(const QString &t) override { volumeText = t; }
  void setMuted(bool on, const QString &tip) override {
    muted = on;
    muteTip = tip;
  }
  void showTrack(const QString &c, const QString &t, const QString &a) override {
    track = {c, t, a};
  }
  void popUp() override { ++popUps; }
  PictureBox *coverBox() override { return &cover; }
  MediaPlayer *mirrorPlayer() override { return &mirror; }
  QWidget *surfaceWindow() override { return &window; }

  bool playVisible = true;
  bool pauseVisible = false;
  QString title, elapsed, duration;
  double seekRatio = -1;
  int seekResets = 0;
  bool seekShown = false;
  int volumeKnob = -1;
  int volumeRests = 0;
  QString volumeText;
  bool muted = false;
  QString muteTip;
  QStringList track;
  int popUps = 0;
  PictureBox cover;
  MediaPlayer mirror;
  QWidget window;
};

// One row of a library grid.
struct Row {
  QString path;
  QString title;
  QString artist = QStringLiteral("Artist");
  QString id;
};

// A main window in a program folder of its own, with the kept texts the
// language pass would give it, the music grid playing and a test surface.
class PlaybackWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The ten columns of the music layout, the rows after the header.
  static void fill(FlexGrid *grid, const QList<Row> &rows);
  // What a double-click on the row does (the library's play action).
  void playRow(FlexGrid *grid, int row);
  bool waitState(int state, int timeoutMs = 15000);
  bool waitPlaying() { return waitState(PlayState::Playing); }
  // The main window's and the test surface's Play/Pause pairs show playing.
  void expectPlayingButtons(bool playing);

  TempProgramFolder folder{true};
  std::unique_ptr<Form_Principal> w;
  std::unique_ptr<TestSurface> surface;
  QStringList messages;
};

} // namespace playbacktest
