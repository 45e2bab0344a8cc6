// The position timer, the seek knobs and the end of a track.
#include "shell/Form_Principal.h"

#include "playback/HandlerSteps.h"
#include "playback/Module_Video.h"
#include "playback/PlaybackSurfaces.h"
#include "playback/Transporte.h"

#include <QRandomGenerator>

#include <cmath>

using namespace Transporte;

namespace {

using HandlerSteps::step;

using PlaybackRules::mouseX;

} // namespace

void Form_Principal::Timer_Slider_Video_Timer() {
  const QString elapsed = Module_Video::Formatar_Tempo(Wmp->controls()->currentPosition());
  step([&] {
    putCaption(Tempo_Estimado, elapsed);
    PlaybackSurfaces::forEach([&](PlaybackSurface &s) { s.setElapsed(elapsed); });
  });
  step([&] { playingButtons(*this); });
  step([&] {
    const QString duration = Wmp->currentMedia()->durationString();
    putCaption(Label_Duracao, duration);
    PlaybackSurfaces::forEach([&](PlaybackSurface &s) { s.setDuration(duration); });
  });
  // Whole seconds in 16 bits: a media of 32768 s or more keeps its knobs at the start.
  const int P = PlaybackRules::wholeSeconds16(Wmp->controls()->currentPosition()).value_or(0);
  int D = 0;
  if (const auto d = PlaybackRules::wholeSeconds16(Wmp->currentMedia()->duration())) {
    D = *d;
    Duracao_Actual = D;
  }
  if (P == -1) {
    return;
  }
  const double r = D != 0 ? double(float(P) / float(D)) : 0.0;
  if (!Arrastar_Posicao) {
    step([&] { placeSeekKnobs(*this, r, Held::None); });
  }
  // The end of a track comes with the player's end-of-media event (endOfTrack).
}

// The elapsed time shows the position rounded to whole seconds, so while the
// position runs on the text changes at each half second of it: the timer waits
// for the next one. The knobs, by whole seconds, are placed at the same tick,
// half a second after their second begins: one repaint a second, not two.
int Form_Principal::positionPace() const {
  if (!Wmp || !Wmp->positionAdvances()) {
    return -1;
  }
  const double p = Wmp->controls()->currentPosition();
  if (!std::isfinite(p) || p < 0) {
    return -1;
  }
  const double next = std::floor(p + 0.5) + 0.5;
  constexpr int margin = 5; // past the change, not just before it
  return int(std::ceil((next - p) * 1000)) + margin;
}

int Form_Principal::Gerar_Numero_Aleatorio(int a, int b) {
  return PlaybackRules::shufflePick(a, b, QRandomGenerator::global()->generateDouble());
}

void Form_Principal::endOfTrack() {
  FlexGrid *grid = Grelha_Reproduzida;
  // Only a track the transport plays moves on; a station never does.
  if (!Timer_Slider_Video->Enabled() || !grid || grid == Grelha_Radio || grid->Rows() <= 1) {
    return;
  }
  try {
    if (Aleatorio) {
      const int k = Gerar_Numero_Aleatorio(1, grid->Rows() - 1);
      selectPlayingRow(*this, k);
      rememberPlayingRow(grid->Row());
      Faixa_em_Reproducao = cell(grid, Musica_Linha_Pressionada, 0);
      Tocar_Media();
    } else if (Musica_Linha_Pressionada >= grid->Rows() - 1) {
      // The last-row rule is on the playing row.
      if (Repetir) {
        selectPlayingRow(*this, 1);
        rememberPlayingRow(1);
        Faixa_em_Reproducao = cell(grid, 1, 0);
        Tocar_Media();
      } else {
        Parar_o_Player();
      }
    } else {
      pausedButtons(*this);
      Botao_Seguinte_Click();
    }
  } catch (...) {
    // As on the timer: a failure to start the next item is not reported here.
  }
}

// Without a length (a live station, an item still loading) there is no place
// to go to: the players stay where they are, and so does a place wanted.
void Form_Principal::seekPlayers(double ratio) {
  const double duration = Wmp->currentMedia()->duration();
  if (duration > 0) {
    const double seconds = std::floor((std::isfinite(ratio) ? ratio : 0.0) * duration);
    for (MediaPlayer *p : playbackPlayers()) {
      p->controls()->setCurrentPosition(seconds);
    }
  }
  Timer_Slider_Video->nudge();
}

void Form_Principal::followSeekKnob(double ratio, PlaybackSurface *source) {
  placeSeekKnobs(*this, ratio, Held::None, source);
}

// --- Main knob ------------------------------------------------------------

void Form_Principal::Slide_MouseDown(int, int, float X, float) {
  Arrastar_Posicao = true;
  Cursor_X_Posicao = mouseX(X);
}

void Form_Principal::Slide_MouseMove(int, int, float X, float) {
  if (!Arrastar_Posicao) {
    return;
  }
  const PlaybackRules::SeekBar bar = mainBar(*this);
  const int L = seekDragLeft(bar, Slide, X, Cursor_X_Posicao);
  placeMainKnob(*this, L);
  placeSeekKnobs(*this, PlaybackRules::seekRatio(bar, L), Held::Main);
}

void Form_Principal::Slide_MouseUp(int, int, float, float) {
  Arrastar_Posicao = false;
  double q = 0;
  step([&] { q = PlaybackRules::seekRatio(mainBar(*this), Slide->x()); });
  step([&] { seekPlayers(q); });
  step([&] {
    placeMainKnob(*this, Slide->x());
    placeSeekKnobs(*this, q, Held::Main);
  });
}

// --- Mini bar's knob: its own track and knob --------------------------------

void Form_Principal::Slide_Mini_MouseDown(int, int, float X, float) {
  Arrastar_Posicao = true;
  Cursor_X_Posicao = mouseX(X);
}

void Form_Principal::Slide_Mini_MouseMove(int, int, float X, float) {
  if (!Arrastar_Posicao) {
    return;
  }
  const PlaybackRules::SeekBar bar = miniBar(*this);
  const int L = seekDragLeft(bar, Slide_Mini, X, Cursor_X_Posicao);
  putLeft(Slide_Mini, L);
  placeSeekKnobs(*this, PlaybackRules::seekRatio(bar, L), Held::Mini);
}

void Form_Principal::Slide_Mini_MouseUp(int, int, float, float) {
  Arrastar_Posicao = false;
  double q = 0;
  step([&] { q = PlaybackRules::seekRatio(miniBar(*this), Slide_Mini->x()); });
  step([&] { seekPlayers(q); });
  step([&] { placeSeekKnobs(*this, q, Held::Mini); });
}

// --- A press on the main bar: the knob to the press, held on the track -----

void Form_Principal::SliderBar_MouseDown(int, int, float X, float) {
  const PlaybackRules::SeekBar bar = mainBar(*this);
  const int L = PlaybackRules::clampToDrag(bar, mouseX(X));
  placeMainKnob(*this, L);
  const double q = PlaybackRules::seekRatio(bar, L);
  placeSeekKnobs(*this, q, Held::Main);
  Arrastar_Posicao = false;
  step([&] { seekPlayers(q); });
}
