/*
 * Gives the playback window tests a clean start and a known library. Windows are unloaded around
 * each test because they are shared instances that would otherwise carry state into the next one.
 * The start helpers build on one another, from the plain main window to one with songs to the
 * compact player, and playing a row relies on a grid filled this way, with the path in column 0.
 */
#include "WindowsFixture.h"

#include "PlaybackFixture.h"

#include "platform/forms/Form.h"
#include "playback/Form_Mini_Player.h"

#include <QGuiApplication>

namespace playbackwindows {

void PlaybackWindows::SetUpTestSuite() {
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  MediaPlayer::setOutputMode(offscreen ? MediaPlayer::OutputMode::Headless
                                       : MediaPlayer::OutputMode::NoAudio);
  playbacktest::media();
}

void PlaybackWindows::SetUp() {
  // Runs before the base set-up, so windows left by an earlier test are gone first.
  unloadAll();
  MainWindowTest::SetUp();
}

void PlaybackWindows::TearDown() {
  unloadAll();
  MainWindowTest::TearDown();
}

void PlaybackWindows::unloadAll() {
  for (Form *f : Form::loadedForms()) {
    f->Unload();
  }
  WindowTest::settle();
}

void PlaybackWindows::fill(FlexGrid *grid, const QList<Song> &songs) {
  grid->setCols(10);
  // Row 0 is the header, so three songs make four rows and song i lands in row i + 1, while its
  // last column holds i itself.
  grid->setRows(int(songs.size()) + 1);
  grid->setFixedRows(1);
  for (int i = 0; i < songs.size(); ++i) {
    const Song &s = songs[i];
    const QStringList cells{s.path,  s.title, s.artist, "Album", "2012",
                            "Genre", "",      "",       "0",     QString::number(i)};
    for (int c = 0; c < 10; ++c) {
      grid->setTextMatrix(i + 1, c, cells[c]);
    }
  }
}

QList<Song> PlaybackWindows::songs() {
  QList<Song> list;
  const QStringList longs = playbacktest::media().longs;
  for (int i = 0; i < longs.size(); ++i) {
    list.append(
        {longs[i], QStringLiteral("Song %1").arg(i + 1), QStringLiteral("Artist %1").arg(i + 1)});
  }
  return list;
}

Form_Principal *PlaybackWindows::startWithSongs() {
  Form_Principal *w = start();
  fill(w->Grelha_Musica, songs());
  w->Grelha_Reproduzida = w->Grelha_Visivel = w->Grelha_Musica;
  return w;
}

Form_Principal *PlaybackWindows::startCompact() {
  Form_Principal *w = startWithSongs();
  w->Hide();
  Form_Mini_Player::instance()->Show();
  return w;
}

void PlaybackWindows::playRow(Form_Principal *w, FlexGrid *grid, int row) {
  // Grid, row and path are all set before Tocar_Media(), which takes no arguments. The row counts
  // from 1.
  w->Grelha_Reproduzida = grid;
  grid->setRow(row);
  w->Musica_Linha_Pressionada = row;
  w->Faixa_em_Reproducao = grid->TextMatrix(row, 0);
  w->Tocar_Media();
}

bool PlaybackWindows::waitState(Form_Principal *w, int state, int ms) {
  return waitUntil([&] { return w->Wmp->playState() == state; }, ms);
}

} // namespace playbackwindows
