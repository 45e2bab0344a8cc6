// The main window's transport on headless players: the operations and their
// marks on the main window's surfaces and on a registered one, the playing row
// found again by identity, the end of a track, the seek knobs, media errors and
// the tray pop-up's refill.
#include "PlaybackFixture.h"
#include "PlayerTestSupport.h"

#include "playback/PlaybackRules.h"
#include "support/RatingStars.h"
#include "support/WindowTestHelpers.h"

#include <cmath>

using namespace playbacktest;
using playertest::waitUntil;

namespace {

class Transport : public PlaybackWindowTest {
protected:
  QList<Row> longRows() const {
    const Media &m = media();
    return {{m.longs[0], "One", "A1", "10"},
            {m.longs[1], "Two", "A2", "11"},
            {m.longs[2], "Three", "A3", "12"}};
  }
  double position() const { return w->Wmp->controls()->currentPosition(); }
};

} // namespace

TEST_F(Transport, PlayPauseResumeNextPreviousAndStopOnEverySurface) {
  fill(w->Grelha_Musica, longRows());
  FlexGrid *g = w->Grelha_Musica;
  // Nothing loaded: the playing row is 2 and the user has selected row 3.
  w->Musica_Linha_Pressionada = 2;
  g->setRow(3);
  w->Botao_Play_Click();
  // The playing row plays, shows and stays the playing row.
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  EXPECT_EQ(w->Faixa_em_Reproducao, media().longs[1]);
  EXPECT_EQ(w->Wmp->URL(), media().longs[1]);
  EXPECT_EQ(surface->mirror.URL(), media().longs[1]);
  EXPECT_TRUE(surface->mirror.settings()->mute());
  EXPECT_FALSE(w->Wmp->settings()->mute());
  EXPECT_EQ(w->Label_Faixa->Caption(), "Two (Playing)");
  EXPECT_EQ(surface->title, "Two (Playing)");
  EXPECT_TRUE(w->Timer_Slider_Video->Enabled());
  expectPlayingButtons(true);
  EXPECT_TRUE(surface->seekShown);
  EXPECT_FALSE(w->Slide->isHidden());
  ASSERT_TRUE(waitPlaying());
  // The position timer writes the times on both windows.
  ASSERT_TRUE(waitUntil([&] { return w->Tempo_Estimado->Caption() == "00:02"; }));
  EXPECT_EQ(w->Label_Duracao->Caption(), "00:30");
  EXPECT_EQ(surface->duration, "00:30");
  EXPECT_FALSE(surface->elapsed.isEmpty());

  // Pause, then resume where it stopped, without loading again.
  w->Botao_Pausa_Click();
  EXPECT_EQ(w->Wmp->playState(), PlayState::Paused);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Two (Pause)");
  EXPECT_EQ(surface->title, "Two (Pause)");
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
  expectPlayingButtons(false);
  const double held = position();
  EXPECT_GT(held, 1.0);
  w->Botao_Play_Click();
  EXPECT_EQ(w->Wmp->URL(), media().longs[1]);
  ASSERT_TRUE(waitPlaying());
  EXPECT_GE(position(), held - 0.2);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Two (Playing)");
  expectPlayingButtons(true);

  // Next, then next on the last row: everything stops there, no wrap.
  w->Botao_Seguinte_Click();
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->ColSel(), g->Cols() - 1);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 3);
  EXPECT_EQ(w->Wmp->URL(), media().longs[2]);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Three");
  ASSERT_TRUE(waitPlaying());
  surface->duration = QStringLiteral("kept");
  w->Botao_Seguinte_Click();
  EXPECT_EQ(w->Wmp->playState(), PlayState::Stopped);
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
  expectPlayingButtons(false);
  EXPECT_EQ(w->Label_Duracao->Caption(), "00:00  |  ");
  EXPECT_EQ(w->Tempo_Estimado->Caption(), "00:00");
  EXPECT_NE(surface->duration, "00:00  |  ");
  EXPECT_EQ(w->Slide->x(), 0);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 3);
  EXPECT_EQ(w->Faixa_em_Reproducao, media().longs[2]);

  // Previous, then stop: nothing loaded.
  w->Botao_Antes_Click();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  EXPECT_EQ(w->Wmp->URL(), media().longs[1]);
  ASSERT_TRUE(waitPlaying());
  w->Parar_o_Player();
  EXPECT_TRUE(w->Faixa_em_Reproducao.isEmpty());
  EXPECT_TRUE(w->Wmp->URL().isEmpty());
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
  expectPlayingButtons(false);
  EXPECT_EQ(w->Label_Duracao->Caption(), "00:00");
  EXPECT_EQ(surface->elapsed, "00:00");

  // Play after stop starts the playing row afresh.
  w->Botao_Play_Click();
  EXPECT_EQ(w->Wmp->URL(), media().longs[1]);
  ASSERT_TRUE(waitPlaying());
  EXPECT_LT(position(), 2.0);

  // Previous down to row 1, then once more: it stops and never selects the header.
  w->Botao_Antes_Click();
  EXPECT_EQ(w->Wmp->URL(), media().longs[0]);
  w->Botao_Antes_Click();
  EXPECT_EQ(w->Wmp->playState(), PlayState::Stopped);
  EXPECT_EQ(w->Label_Duracao->Caption(), "00:00  |  ");
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
}

TEST_F(Transport, AGridOfOnlyItsHeaderPlaysNothing) {
  fill(w->Grelha_Musica, {});
  w->Botao_Play_Click();
  w->Botao_Seguinte_Click();
  w->Botao_Antes_Click();
  EXPECT_TRUE(w->Wmp->URL().isEmpty());
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
  expectPlayingButtons(false);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Transport, PlayingRowFoundAgainAfterSortFilterAndDelete) {
  const Media &m = media();
  FlexGrid *g = w->Grelha_Musica;
  // Two rows of one file, told apart by their library ids.
  fill(g, {{m.longs[0], "Bravo", "X", "21"},
           {m.longs[1], "Alpha", "X", "22"},
           {m.longs[2], "Delta", "X", "23"},
           {m.longs[0], "Charlie", "X", "24"}});
  playRow(g, 4);

  // Sorted by title: Alpha, Bravo, Charlie, Delta.
  g->setRow(1);
  g->setCol(1);
  ASSERT_TRUE(g->setSort(FlexGrid::flexSortStringNoCaseAscending));
  w->relocatePlayingRow();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 3);
  w->Botao_Seguinte_Click();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 4);
  EXPECT_EQ(w->Wmp->URL(), m.longs[2]);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Delta");

  // A filter leaves fewer rows in another order.
  fill(g, {{m.longs[2], "Delta", "X", "23"}, {m.longs[1], "Alpha", "X", "22"}});
  w->relocatePlayingRow();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  w->Botao_Seguinte_Click();
  EXPECT_EQ(w->Wmp->URL(), m.longs[1]);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);

  // A row above the playing one goes: the playing row moves up with its item.
  ASSERT_TRUE(g->RemoveItem(1));
  w->relocatePlayingRow();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);

  // The playing row itself goes: no playing row, and next starts at row 1.
  fill(g, {{m.longs[1], "Alpha", "X", "22"},
           {m.longs[0], "Bravo", "X", "21"},
           {m.longs[2], "Delta", "X", "23"}});
  w->relocatePlayingRow();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  ASSERT_TRUE(g->RemoveItem(1));
  w->relocatePlayingRow();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 0);
  w->Botao_Seguinte_Click();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  EXPECT_EQ(w->Wmp->URL(), m.longs[0]);

  // A playing row set by someone else (the start-up's restore) is found by
  // the item in Faixa_em_Reproducao.
  w->Parar_o_Player();
  w->Musica_Linha_Pressionada = 2;
  w->Faixa_em_Reproducao = m.longs[2];
  ASSERT_TRUE(g->RemoveItem(1));
  w->relocatePlayingRow();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
}

// A song paused, then the grid refilled (as a filter leaves it: other rows, no data row
// current): Play resumes the paused song where it stood, under its own title, whether
// the refill kept its row or hid it; the stars show the playing row or none.
TEST_F(Transport, APausedSongResumesWhateverARefillDidToTheRows) {
  const Media &m = media();
  FlexGrid *g = w->Grelha_Musica;
  const Row one{m.longs[0], "One", "A1", "10"}, two{m.longs[1], "Two", "A2", "11"},
      three{m.longs[2], "Three", "A3", "12"};
  const struct {
    const char *name;
    QList<Row> refill;
    int playingRow; // of Two after the refill; 0 hidden
    QString stars;
  } cases[] = {
      {"the playing row kept, on another row", {two, three}, 1, "11100"},
      {"the playing row hidden", {one, three}, 0, "00000"},
  };
  g->show(); // the music page on show: the stars are its grid's
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fill(g, {one, two, three});
    g->setTextMatrix(2, 8, "4");
    playRow(g, 2);
    w->Text_Classificacao->setText("4");
    w->Verificar_Classificacao();
    ASSERT_TRUE(waitPlaying());
    ASSERT_TRUE(waitUntil([&] { return position() > 1.0; }));
    w->Botao_Pausa_Click();
    ASSERT_TRUE(waitState(PlayState::Paused));
    const double held = position();

    fill(g, c.refill);
    g->setTextMatrix(1, 8, "3"); // the playing row's rating when it is kept
    g->setRow(0);
    w->gridRefilled(g);
    EXPECT_EQ(w->Musica_Linha_Pressionada, c.playingRow);
    EXPECT_EQ(g->Row(), c.playingRow);
    EXPECT_EQ(litStars(*w), c.stars);
    w->Botao_Pausa_Click();
    EXPECT_EQ(w->Label_Faixa->Caption(), "Two (Pause)");

    w->Botao_Play_Click();
    EXPECT_EQ(w->Wmp->URL(), m.longs[1]);
    EXPECT_EQ(w->Faixa_em_Reproducao, m.longs[1]);
    ASSERT_TRUE(waitPlaying());
    EXPECT_GE(position(), held - 0.2);
    EXPECT_EQ(w->Label_Faixa->Caption(), "Two (Playing)");
    EXPECT_EQ(surface->title, "Two (Playing)");
    EXPECT_EQ(w->Musica_Linha_Pressionada, c.playingRow);
    w->Parar_o_Player();
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Transport, EndOfTrackAdvancesStopsAndRepeatsByThePlayingRow) {
  const Media &m = media();
  FlexGrid *g = w->Grelha_Musica;
  fill(g, {{m.red, "Red", "X", "1"}, {m.noPicture, "Plain", "X", "2"}, {m.wav, "Wav", "X", "3"}});
  // One-second tracks follow each other; after the last everything stops.
  playRow(g, 1);
  ASSERT_TRUE(waitUntil([&] { return w->Wmp->URL() == m.wav; }, 20000));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 3);
  ASSERT_TRUE(waitUntil([&] { return w->Faixa_em_Reproducao.isEmpty(); }, 20000));
  EXPECT_TRUE(w->Wmp->URL().isEmpty());
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
  EXPECT_EQ(w->Label_Duracao->Caption(), "00:00");
  EXPECT_EQ(w->Tempo_Estimado->Caption(), "00:00");
  EXPECT_EQ(surface->elapsed, "00:00");
  expectPlayingButtons(false);

  // Repeat: the end of the last row starts row 1.
  w->Repetir = true;
  playRow(g, 3);
  ASSERT_TRUE(waitUntil([&] { return w->Wmp->URL() == m.red; }, 20000));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  EXPECT_EQ(g->Row(), 1);
  w->Parar_o_Player();

  // The user selects the last row while row 1 plays: the playing row goes on to row 2.
  w->Repetir = false;
  playRow(g, 1);
  g->setRow(3);
  ASSERT_TRUE(waitUntil([&] { return w->Wmp->URL() == m.noPicture; }, 20000));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  w->Parar_o_Player();
}

TEST_F(Transport, ShuffleWithOneRowPlaysItAgain) {
  fill(w->Grelha_Musica, {{media().red, "Red", "X", "1"}});
  w->Aleatorio = true;
  int loads = 0;
  QObject::connect(w->Wmp, &MediaPlayer::CurrentMediaItemAvailable, w.get(), [&] { ++loads; });
  playRow(w->Grelha_Musica, 1);
  ASSERT_TRUE(waitUntil([&] { return loads >= 2; }, 20000));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 1);
  EXPECT_EQ(w->Wmp->URL(), media().red);
  w->Parar_o_Player();
}

TEST_F(Transport, ATrackWhoseHeaderStatesTheWrongLengthStillAdvances) {
  const Media &m = media();
  fill(w->Grelha_Musica, {{m.wrongDuration, "Wrong", "X", "1"}, {m.wav, "Next", "X", "2"}});
  playRow(w->Grelha_Musica, 1);
  ASSERT_TRUE(waitPlaying());
  ASSERT_TRUE(waitUntil([&] { return w->Duracao_Actual > 0; }));
  EXPECT_GE(w->Duracao_Actual, 15); // what the header says, not what the file holds
  ASSERT_TRUE(waitUntil([&] { return w->Wmp->URL() == m.wav; }, 20000));
  EXPECT_EQ(w->Musica_Linha_Pressionada, 2);
  EXPECT_TRUE(messages.isEmpty());
  w->Parar_o_Player();
}

TEST_F(Transport, KnobsFollowThePositionAndDragsAndPressesSeekBothPlayers) {
  fill(w->Grelha_Musica, longRows());
  playRow(w->Grelha_Musica, 1);
  ASSERT_TRUE(waitPlaying());
  ASSERT_TRUE(waitUntil([&] { return position() > 1.2; }));
  const PlaybackRules::SeekBar main{w->Image_Barra_Slide->x(), w->Image_Barra_Slide->width(),
                                    w->Slide->width()};
  const PlaybackRules::SeekBar mini{w->Image_Barra_Slide_Mini->x(),
                                    w->Image_Barra_Slide_Mini->width(), w->Slide_Mini->width()};

  // A tick places each knob on its own bar for the whole seconds played.
  const double before = std::floor(position());
  w->Timer_Slider_Video_Timer();
  const double after = std::floor(position());
  EXPECT_EQ(w->Duracao_Actual, 30);
  EXPECT_GE(w->Slide->x(), PlaybackRules::knobLeftFor(main, before / 30));
  EXPECT_LE(w->Slide->x(), PlaybackRules::knobLeftFor(main, after / 30));
  EXPECT_GE(w->Slide_Mini->x(), PlaybackRules::knobLeftFor(mini, before / 30));
  EXPECT_LE(w->Slide_Mini->x(), PlaybackRules::knobLeftFor(mini, after / 30));
  EXPECT_EQ(w->Image_Progresso->width(), w->Slide->x());
  EXPECT_GE(surface->seekRatio, before / 30 - 1e-6);
  EXPECT_LE(surface->seekRatio, after / 30 + 1e-6);

  // Dragging the main knob: the others follow on their own bars, ticks leave them be.
  const QPointF grip(2, 2);
  WindowTest::mouseDown(w->Slide, grip);
  WindowTest::mouse(w->Slide, QEvent::MouseMove, grip + QPointF(203 - w->Slide->x(), 0),
                    Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(w->Slide->x(), 203);
  EXPECT_EQ(w->Image_Progresso->width(), 203);
  const double q = PlaybackRules::seekRatio(main, 203);
  EXPECT_EQ(w->Slide_Mini->x(), PlaybackRules::knobLeftFor(mini, q));
  EXPECT_NEAR(surface->seekRatio, q, 1e-6);
  w->Timer_Slider_Video_Timer();
  EXPECT_EQ(w->Slide->x(), 203);
  WindowTest::mouseUp(w->Slide, grip);
  EXPECT_FALSE(w->Arrastar_Posicao);
  const double target = std::floor(q * 30); // 14 s
  ASSERT_TRUE(waitUntil([&] { return position() >= target && position() < target + 1.5; }));
  // The mirror shows nothing of a song, so it does not follow.
  EXPECT_FALSE(surface->mirror.hasVideo());
  EXPECT_EQ(surface->mirror.controls()->currentPosition(), 0.0);

  // Past either end of the track the knob holds at its limits.
  WindowTest::mouseDown(w->Slide, grip);
  WindowTest::mouse(w->Slide, QEvent::MouseMove, grip + QPointF(1000, 0), Qt::NoButton,
                    Qt::LeftButton);
  EXPECT_EQ(w->Slide->x(), PlaybackRules::highestDragLeft(main));
  WindowTest::mouse(w->Slide, QEvent::MouseMove, grip - QPointF(2000, 0), Qt::NoButton,
                    Qt::LeftButton);
  EXPECT_EQ(w->Slide->x(), PlaybackRules::lowestDragLeft(main));
  WindowTest::mouseUp(w->Slide, grip);
  ASSERT_TRUE(waitUntil([&] { return position() < 1.5; }));

  // The mini bar's knob keeps to its own, shorter track.
  WindowTest::mouseDown(w->Slide_Mini, grip);
  WindowTest::mouse(w->Slide_Mini, QEvent::MouseMove, grip + QPointF(1000, 0), Qt::NoButton,
                    Qt::LeftButton);
  EXPECT_EQ(w->Slide_Mini->x(), PlaybackRules::highestDragLeft(mini));
  WindowTest::mouse(w->Slide_Mini, QEvent::MouseMove, grip - QPointF(100, 0), Qt::NoButton,
                    Qt::LeftButton);
  const int miniLeft = w->Slide_Mini->x();
  EXPECT_EQ(miniLeft, PlaybackRules::highestDragLeft(mini) - 100);
  const double qMini = PlaybackRules::seekRatio(mini, miniLeft);
  EXPECT_EQ(w->Slide->x(), PlaybackRules::knobLeftFor(main, qMini));
  WindowTest::mouseUp(w->Slide_Mini, grip);
  const double miniTarget = std::floor(qMini * 30);
  ASSERT_TRUE(waitUntil([&] { return position() >= miniTarget && position() < miniTarget + 1.5; }));

  // A press on the bar puts the knob there, held to the track, and seeks.
  w->SliderBar_MouseDown(1, 0, -50, 3);
  EXPECT_EQ(w->Slide->x(), PlaybackRules::lowestDragLeft(main));
  ASSERT_TRUE(waitUntil([&] { return position() < 1.5; }));
  w->SliderBar_MouseDown(1, 0, 103, 3);
  EXPECT_EQ(w->Slide->x(), 103);
  const double pressTarget = std::floor(PlaybackRules::seekRatio(main, 103) * 30); // 7 s
  ASSERT_TRUE(
      waitUntil([&] { return position() >= pressTarget && position() < pressTarget + 1.5; }));
  w->Parar_o_Player();
}

TEST_F(Transport, AMediaErrorShowsTheErrorBoxAndTheTransportGoesOn) {
  const QString missing = media().folder + "/missing.mp3";
  fill(w->Grelha_Musica, {{missing, "Missing", "X", "1"}, {media().longs[0], "One", "X", "2"}});
  playRow(w->Grelha_Musica, 1);
  ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
  EXPECT_EQ(messages, QStringList{"Error: Cannot play the file\r\nMissing"});
  ASSERT_TRUE(waitState(PlayState::Stopped));
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
  expectPlayingButtons(false);

  w->Botao_Seguinte_Click();
  ASSERT_TRUE(waitPlaying());
  EXPECT_EQ(w->Label_Faixa->Caption(), "One");
  expectPlayingButtons(true);
  w->Parar_o_Player();

  // With no playing row the same failure shows nothing.
  messages.clear();
  playRow(w->Grelha_Musica, 1);
  w->Musica_Linha_Pressionada = 0;
  ASSERT_TRUE(waitState(PlayState::Stopped));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Transport, TitlesOfEachKindOfGridAndThePopUpInTrayMode) {
  const Media &m = media();
  fill(w->Grelha_Musica, {{m.longs[0], "One", "A1", "1"},
                          {m.longs[1], "Two", "A2", "2"},
                          {m.longs[2], "Three", "A3", "3"},
                          {m.wav, "Four", "A4", "4"}});
  w->Modo_Tray = true;
  playRow(w->Grelha_Musica, 3);
  EXPECT_EQ(surface->track, (QStringList{"3 / 4", "Three", "A3"}));
  EXPECT_EQ(surface->popUps, 1);

  // A search result connects first; a local path from an online list is refused.
  const QString web = QStringLiteral("http://127.0.0.1:%1/song.mp3").arg(playertest::closedPort());
  fill(w->Grelha_Loja, {{web, "Web song", "Web artist", "5"}, {m.wav, "Local", "B", "6"}});
  playRow(w->Grelha_Loja, 1);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Web song (Connecting...)");
  EXPECT_EQ(surface->track, (QStringList{"1 / 2", "Web song (Connecting...)", "Web artist"}));
  EXPECT_EQ(surface->popUps, 2);
  ASSERT_TRUE(waitUntil([&] { return messages.size() == 1; }));
  playRow(w->Grelha_Loja, 2);
  EXPECT_NE(w->Wmp->URL(), m.wav);
  ASSERT_TRUE(waitUntil([&] { return messages.size() == 2; }));
  EXPECT_TRUE(messages.last().endsWith("\r\nLocal"));

  // The recommended songs show their plain title; a movie's year stands for the artist.
  fill(w->Grelha_Favoritos, {{web, "Liked", "C", "7"}});
  playRow(w->Grelha_Favoritos, 1);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Liked");
  fill(w->Grelha_Filmes, {{m.videoLower, "Clip", "2009", "8"}});
  playRow(w->Grelha_Filmes, 1);
  EXPECT_EQ(surface->track, (QStringList{"1 / 1", "Clip", "2009"}));
  EXPECT_EQ(w->Wmp->URL(), m.videoLower);
  w->Parar_o_Player();
}

TEST_F(Transport, TheItemsOwnPictureTrackTellsAVideoFromACoveredSong) {
  const Media &m = media();
  const struct {
    QString path;
    bool video;
  } items[] = {{m.videoLower, true},
               {m.videoUpper, true},
               {m.videoMp4, true},
               {m.red, false},
               {m.wav, false}};
  for (const auto &item : items) {
    SCOPED_TRACE(item.path.toStdString());
    fill(w->Grelha_Musica, {{item.path, "Item", "X", "1"}});
    playRow(w->Grelha_Musica, 1);
    ASSERT_TRUE(waitUntil([&] { return w->Wmp->playState() == PlayState::Playing; }));
    EXPECT_EQ(w->Wmp->hasVideo(), item.video);
    w->Parar_o_Player();
  }
}

TEST_F(Transport, TheMirrorOfAVideoPlaysAndSeeksInStep) {
  fill(w->Grelha_Musica, {{media().videoMp4, "Clip", "X", "1"}});
  playRow(w->Grelha_Musica, 1);
  MediaPlayer &mirror = surface->mirror;
  ASSERT_TRUE(waitUntil([&] {
    return mirror.hasVideo() && mirror.controls()->currentPosition() > 0.5 && position() > 0.5;
  }));
  EXPECT_NEAR(mirror.controls()->currentPosition(), position(), 1.0);
  const PlaybackRules::SeekBar main{w->Image_Barra_Slide->x(), w->Image_Barra_Slide->width(),
                                    w->Slide->width()};
  w->SliderBar_MouseDown(1, 0, float(PlaybackRules::knobLeftFor(main, 0.75)), 3);
  const double target = std::floor(PlaybackRules::seekRatio(main, w->Slide->x()) * 8);
  ASSERT_GE(target, 5.0);
  ASSERT_TRUE(waitUntil([&] {
    const double m = mirror.controls()->currentPosition();
    return position() >= target && m >= target && m < target + 1.5;
  }));
  w->Parar_o_Player();
}

// Before the item's length is known, a click on the seek bar or a knob let go
// has no place to go to: the place wanted while it loads stands, on both players.
TEST_F(Transport, ASeekBarWithoutALengthSeeksNothing) {
  fill(w->Grelha_Musica, {{media().videoMp4, "Clip", "X", "1"}});
  playRow(w->Grelha_Musica, 1);
  MediaPlayer &mirror = surface->mirror;
  ASSERT_EQ(w->Wmp->currentMedia()->duration(), 0.0);
  for (MediaPlayer *p : w->playbackPlayers()) {
    p->controls()->setCurrentPosition(5.0);
  }
  const PlaybackRules::SeekBar main{w->Image_Barra_Slide->x(), w->Image_Barra_Slide->width(),
                                    w->Slide->width()};
  w->SliderBar_MouseDown(1, 0, float(PlaybackRules::knobLeftFor(main, 0.25)), 3);
  const QPointF grip(2, 2);
  WindowTest::mouseDown(w->Slide, grip);
  WindowTest::mouseUp(w->Slide, grip);
  EXPECT_EQ(position(), 5.0);
  EXPECT_EQ(mirror.controls()->currentPosition(), 5.0);
  ASSERT_TRUE(waitUntil([&] {
    const double m = mirror.controls()->currentPosition();
    return position() > 5.3 && m > 5.3;
  }));
  EXPECT_LT(position(), 7.0);
  EXPECT_LT(mirror.controls()->currentPosition(), 7.0);
  w->Parar_o_Player();
}
