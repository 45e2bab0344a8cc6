/*
 * Creates the media for the playback tests with ffmpeg and builds the main window that each test
 * works on. SetUpTestSuite sets the output mode and calls media(), which makes the files only if
 * their folder is not there yet. SetUp then points the settings at a temporary folder, constructs
 * the window and registers a test surface. A test fills a grid, starts a row with playRow and
 * waits for a player state; TearDown takes the window and surface apart again.
 */
#include "PlaybackFixture.h"

#include "PlayerTestSupport.h"

#include "core/Module_Geral.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace playbacktest {

namespace {

// Succeeds only on a normal exit with code 0 within two minutes. A missing ffmpeg also gives
// false, because waitForFinished fails if the process never started. -y overwrites without asking,
// and -nostdin keeps ffmpeg off the terminal.
bool ffmpeg(const QStringList &args) {
  QProcess p;
  p.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"} + args);
  return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// An MP3 of a sine tone with the given pictures embedded in its ID3v2 tag, in order.
bool mp3WithPictures(const QString &out, int seconds,
                     const QList<QPair<QString, QString>> &pictures) {
  // The tone is input 0, so the picture at index i becomes input i + 1.
  QStringList args{"-f", "lavfi", "-i",
                   QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
  for (const auto &p : pictures) {
    args << "-i" << p.first;
  }
  args << "-map"
       << "0:a";
  // With two pictures the maps are 0:a, 1:v and 2:v, which keeps the pictures in the order of the
  // list.
  for (int i = 0; i < pictures.size(); ++i) {
    args << "-map" << QStringLiteral("%1:v").arg(i + 1);
  }
  args << "-c:a"
       << "libmp3lame"
       << "-b:a"
       << "32k"
       << "-ac"
       << "1";
  // Output video streams count from 0, unlike the inputs: the second picture is v:1 here but came
  // from input 2. For an attached picture ffmpeg takes the ID3 picture type from the comment, such
  // as "Cover (back)".
  for (int i = 0; i < pictures.size(); ++i) {
    args << QStringLiteral("-c:v:%1").arg(i) << "png" << QStringLiteral("-disposition:v:%1").arg(i)
         << "attached_pic" << QStringLiteral("-metadata:s:v:%1").arg(i)
         << QStringLiteral("comment=%1").arg(pictures[i].second);
  }
  args << "-id3v2_version"
       << "3"
       << "-metadata"
       << "title=Tone" << out;
  return ffmpeg(args);
}

// After the first failure ok stays false and the && skips the remaining ffmpeg calls. The PNG
// files come first because the MP3 files embed them.
bool makeAll(const QString &d) {
  bool ok = true;
  // The pictures differ in size as well as colour, so a test can tell by either which one was
  // read.
  ok = ok && ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x32", "-frames:v", "1", d + "/red.png"});
  ok = ok &&
       ffmpeg({"-f", "lavfi", "-i", "color=c=blue:s=32x64", "-frames:v", "1", d + "/blue.png"});
  ok = ok &&
       ffmpeg({"-f", "lavfi", "-i", "color=c=green:s=48x48", "-frames:v", "1", d + "/green.png"});
  ok = ok && mp3WithPictures(d + "/red.mp3", 1, {{d + "/red.png", "Cover (front)"}});
  ok = ok &&
       mp3WithPictures(d + "/bluegreen.mp3", 1,
                       {{d + "/blue.png", "Cover (back)"}, {d + "/green.png", "Cover (front)"}});
  ok = ok && mp3WithPictures(d + "/plain.mp3", 1, {});
  ok = ok && ffmpeg({"-f", "lavfi", "-i", "sine=frequency=660:duration=1", d + "/tone.wav"});
  // Three tones of 30 s at 300, 400 and 500 Hz.
  for (int i = 1; i <= 3; ++i) {
    ok = ok && ffmpeg({"-f", "lavfi", "-i",
                       QStringLiteral("sine=frequency=%1:duration=30").arg(200 + 100 * i), "-ac",
                       "1", "-b:a", "32k", d + QStringLiteral("/long%1.mp3").arg(i)});
  }
  // The header (Xing) counts 20 s of frames; the file ends after about 2 s.
  ok = ok && ffmpeg({"-f", "lavfi", "-i", "sine=frequency=500:duration=20", "-ac", "1", "-b:a",
                     "32k", d + "/wrong.mp3"});
  if (ok) {
    // Cutting the file to a tenth leaves the header at its start untouched, so the announced
    // length no longer fits the data.
    QFile cut(d + "/wrong.mp3");
    ok = cut.resize(cut.size() / 10);
  }
  const QStringList clip{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2"};
  ok = ok && ffmpeg(clip + QStringList{"-c:v", "mpeg4", "-q:v", "5", d + "/clip.avi"});
  ok = ok && ffmpeg(clip + QStringList{"-c:v", "wmv2", d + "/CLIP.WMV"});
  // Long enough to be still playing when a loaded machine gets to look at it.
  const QStringList longClip{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=8"};
  // Made last; media() takes the presence of this file as the sign that the set is complete.
  ok = ok && ffmpeg(longClip + QStringList{"-c:v", "mpeg4", d + "/clip.mp4"});
  return ok;
}

} // namespace

const Media &media() {
  static Media m;
  static bool made = false;
  if (made) {
    return m;
  }
  // Set before the work is done, so a failure is not tried again in this process; later calls
  // return the same paths.
  made = true;
  const QDir base(QCoreApplication::applicationDirPath());
  // The folder stays between runs and its content is not compared with makeAll. After a change to
  // the media, an existing folder under this name would still be used as it is.
  const QString folder = base.filePath(QStringLiteral("playback-media-2"));
  m.folder = folder;
  m.red = folder + "/red.mp3";
  m.blueThenGreen = folder + "/bluegreen.mp3";
  m.noPicture = folder + "/plain.mp3";
  m.wav = folder + "/tone.wav";
  for (int i = 1; i <= 3; ++i) {
    m.longs << folder + QStringLiteral("/long%1.mp3").arg(i);
  }
  m.wrongDuration = folder + "/wrong.mp3";
  m.videoLower = folder + "/clip.avi";
  m.videoUpper = folder + "/CLIP.WMV";
  m.videoMp4 = folder + "/clip.mp4";
  if (QFileInfo::exists(m.videoMp4)) {
    return m;
  }
  // Made in a scratch folder and renamed, so parallel runs never see half-written files.
  QTemporaryDir scratch(base.filePath(QStringLiteral("playback-media-XXXXXX")));
  const bool ok = makeAll(scratch.path());
  EXPECT_TRUE(ok) << "ffmpeg could not make the test media";
  // If a parallel run has already put its folder here, the rename fails, the scratch folder is
  // removed, and the check below passes with the other run's files.
  if (ok && QDir().rename(scratch.path(), folder)) {
    scratch.setAutoRemove(false);
  }
  EXPECT_TRUE(QFileInfo::exists(m.videoMp4));
  return m;
}

TestSurface::TestSurface()
    : PlaybackSurface(Kind::Other),
      mirror(nullptr, QStringLiteral("Mirror"), MediaPlayer::Sound::Silent) {
  cover.resize(50, 50);
  window.resize(50, 50);
  window.show();
}

void PlaybackWindowTest::SetUpTestSuite() {
  // Without a display the player runs headless; otherwise video is shown but no sound is played.
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  MediaPlayer::setOutputMode(offscreen ? MediaPlayer::OutputMode::Headless
                                       : MediaPlayer::OutputMode::NoAudio);
  MediaPlayer::setNetworkTimeout(3.0);
  // Called here so that the slow ffmpeg runs happen before the first test and not within its
  // waits.
  media();
}

void PlaybackWindowTest::SetUp() {
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  // Messages are collected for the test to read, where a real message box would wait for a click.
  Module_Geral::replaceMessageBox(
      [this](const QString &kind, const QString &text) { messages << kind + ": " + text; });
  w = std::make_unique<Form_Principal>();
  // After the window: making it loads the live settings, whose language names the file.
  folder.write("Languages/Test.lng", "[Main]\r\nError_Playing_File=Cannot play the file\r\n");
  Module_Geral::Ficheiro_Idioma = folder.file("Languages/Test.lng");
  w->Label_Connecting = QStringLiteral("Connecting");
  w->Label_Playing = QStringLiteral("Playing");
  w->Botao_Pausa->setToolTipText(QStringLiteral("Pause"));
  w->Button_Mute_On = QStringLiteral("Mute");
  w->Button_Mute_Off = QStringLiteral("Sound on");
  w->Error_Execution = QStringLiteral("Execution error");
  w->Label_Error = QStringLiteral("Error:");
  w->Label_Description = QStringLiteral("Description:");
  w->Grelha_Reproduzida = w->Grelha_Visivel = w->Grelha_Musica;
  surface = std::make_unique<TestSurface>();
  // Only a raw pointer is handed over; the fixture keeps ownership.
  PlaybackSurfaces::add(surface.get());
}

void PlaybackWindowTest::TearDown() {
  // The window goes first, so the surface still exists while the window is being destroyed.
  w.reset();
  surface.reset();
  // The handler captured this, so it must not outlive the fixture.
  Module_Geral::replaceMessageBox({});
}

// Row 0 is the fixed heading, so rows[0] lands in grid row 1 and playRow counts from 1.
void PlaybackWindowTest::fill(FlexGrid *grid, const QList<Row> &rows) {
  grid->setCols(10);
  grid->setRows(int(rows.size()) + 1);
  grid->setFixedRows(1);
  for (int i = 0; i < rows.size(); ++i) {
    const Row &r = rows[i];
    // Ten cells for the ten columns set above. The path must stay in column 0, where playRow reads
    // it; the id is in column 9.
    const QStringList cells{r.path, r.title, r.artist, "Album", "2012", "Genre", "", "", "0", r.id};
    for (int c = 0; c < 10; ++c) {
      grid->setTextMatrix(i + 1, c, cells[c]);
    }
  }
}

// Tocar_Media takes no arguments, so the grid, the row and the path have to be stored in the
// window before the call.
void PlaybackWindowTest::playRow(FlexGrid *grid, int row) {
  w->Grelha_Reproduzida = grid;
  grid->setRow(row);
  w->Musica_Linha_Pressionada = row;
  w->Faixa_em_Reproducao = grid->TextMatrix(row, 0);
  w->Tocar_Media();
}

// Returns false if the state is not reached within timeoutMs.
bool PlaybackWindowTest::waitState(int state, int timeoutMs) {
  return playertest::waitUntil([&] { return w->Wmp->playState() == state; }, timeoutMs);
}

// Play and pause must be opposites in the main bar, the mini bar and on the surface. isHidden()
// tells whether the button itself was hidden, so the check also works when a parent is not on
// screen.
void PlaybackWindowTest::expectPlayingButtons(bool playing) {
  EXPECT_EQ(w->Botao_Play->isHidden(), playing);
  EXPECT_EQ(w->Botao_Pausa->isHidden(), !playing);
  EXPECT_EQ(w->Botao_Player_Mini(1)->isHidden(), playing);
  EXPECT_EQ(w->Botao_Player_Mini(2)->isHidden(), !playing);
  EXPECT_EQ(surface->playVisible, !playing);
  EXPECT_EQ(surface->pauseVisible, playing);
}

} // namespace playbacktest
