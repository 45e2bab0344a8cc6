/*
 * Carries transport changes out on the main window and on the registered surfaces, so the copies
 * show the same state. The put helpers and setVisible skip a control that already has the value,
 * which keeps repeated calls cheap. The drag helpers only compute a Left and move nothing; placing
 * the knob is left to placeMainKnob or placeSeekKnobs.
 */
#include "playback/Transporte.h"

#include "playback/HandlerSteps.h"
#include "playback/PlaybackSurfaces.h"
#include "shell/Form_Principal.h"

#include <algorithm>

namespace Transporte {

namespace {

void setVisible(QWidget *w, bool on) {
  // isHidden reads the control's own flag, so this works while its window is hidden, when
  // isVisible would answer false for every control in it.
  if (w && w->isHidden() == on) {
    w->setVisible(on);
  }
}

// The Play buttons first, then the Pause buttons, on every surface.
void transportButtons(Form_Principal &f, bool playing) {
  setVisible(f.Botao_Play, !playing);
  PlaybackSurfaces::forEach([playing](PlaybackSurface &s) { s.setPlayVisible(!playing); });
  setVisible(f.Botao_Player_Mini(1), !playing);
  setVisible(f.Botao_Pausa, playing);
  PlaybackSurfaces::forEach([playing](PlaybackSurface &s) { s.setPauseVisible(playing); });
  setVisible(f.Botao_Player_Mini(2), playing);
}

} // namespace

void playingButtons(Form_Principal &f) {
  transportButtons(f, true);
}

void pausedButtons(Form_Principal &f) {
  transportButtons(f, false);
}

void seekReset(Form_Principal &f) {
  putLeft(f.Slide, 0);
  PlaybackSurfaces::forEach([](PlaybackSurface &s) { s.resetSeekKnob(); });
  f.Image_Progresso->setGeometry(0, f.Image_Progresso->y(), 1, f.Image_Progresso->height());
  f.Duracao_Actual = 0;
}

void knobsShown(Form_Principal &f) {
  setVisible(f.Slide, true);
  setVisible(f.Slide_Mini, true);
  setVisible(f.Image_Progresso, true);
  PlaybackSurfaces::forEach([](PlaybackSurface &s) { s.showSeekKnob(); });
}

void putTimes(Form_Principal &f, const QString &elapsed, const QString &duration) {
  putCaption(f.Label_Duracao, duration);
  putCaption(f.Tempo_Estimado, elapsed);
  PlaybackSurfaces::forEach([&](PlaybackSurface &s) {
    s.setDuration(duration);
    s.setElapsed(elapsed);
  });
}

void putTitle(Form_Principal &f, const QString &title) {
  putCaption(f.Label_Faixa, title);
  PlaybackSurfaces::forEach([&](PlaybackSurface &s) { s.setTitle(title); });
}

QString cell(const FlexGrid *grid, qsizetype row, int col) {
  // row is checked at its full width, so the narrowing to int below cannot wrap a huge row onto a
  // valid one.
  if (!grid || row < 0 || row >= grid->Rows() || col < 0 || col >= grid->Cols()) {
    return {};
  }
  return grid->TextMatrix(int(row), col);
}

void selectPlayingRow(Form_Principal &f, qsizetype row) {
  FlexGrid *grid = f.Grelha_Reproduzida;
  f.moveCurrentRow(grid, int(row));
  grid->setCol(0);
  grid->setColSel(grid->Cols() - 1);
}

PlaybackRules::SeekBar mainBar(const Form_Principal &f) {
  // Track and knob lie in the same container, SliderBar, so their x values compare directly.
  return {f.Image_Barra_Slide->x(), f.Image_Barra_Slide->width(), f.Slide->width()};
}

PlaybackRules::SeekBar miniBar(const Form_Principal &f) {
  return {f.Image_Barra_Slide_Mini->x(), f.Image_Barra_Slide_Mini->width(), f.Slide_Mini->width()};
}

void placeMainKnob(Form_Principal &f, int left) {
  putLeft(f.Slide, left);
  if (f.Image_Progresso->width() != left) {
    f.Image_Progresso->resize(left, f.Image_Progresso->height());
  }
}

void placeSeekKnobs(Form_Principal &f, double ratio, Held held, PlaybackSurface *heldSurface) {
  // A held knob follows the mouse; placing it here too would pull it from under the user's hand.
  if (held != Held::Main) {
    placeMainKnob(f, PlaybackRules::knobLeftFor(mainBar(f), ratio));
  }
  if (held != Held::Mini) {
    putLeft(f.Slide_Mini, PlaybackRules::knobLeftFor(miniBar(f), ratio));
  }
  PlaybackSurfaces::forEach([&](PlaybackSurface &s) {
    // With no held surface the pointer is null and every surface is placed.
    if (&s != heldSurface) {
      s.placeSeekKnob(ratio);
    }
  });
}

int seekDragLeft(const PlaybackRules::SeekBar &bar, const QWidget *knob, float x, int pressX) {
  // x counts from the knob's own left edge: a knob at 100, pressed at 4 with the mouse now at 10,
  // goes to 106.
  return PlaybackRules::clampToDrag(bar, PlaybackRules::mouseX(knob->x() + x - pressX));
}

void volumeTrackPressed(Form_Principal &f, int left) {
  // A step that throws ends the press here, whereas volumeReleased runs each step on its own.
  f.moveVolumeKnobs(left);
  f.Verificar_Volume();
  f.keepVolumeChoice();
  if (f.Mudo) {
    f.unmuteStep();
  }
}

int volumeDragLeft(const QWidget *track, const QWidget *knob, float x, int pressX) {
  int novo = PlaybackRules::mouseX(knob->x() + x - pressX);
  novo = std::max(novo, 0);
  // A track 110 wide with a knob 10 wide lets the Left run from 0 to 100.
  return std::min(novo, track->width() - knob->width());
}

void volumeReleased(Form_Principal &f) {
  HandlerSteps::step([&] { f.Verificar_Volume(); });
  HandlerSteps::step([&] { f.keepVolumeChoice(); });
  HandlerSteps::step([&] {
    if (f.Mudo) {
      f.unmuteStep();
    }
  });
}

void putLeft(QWidget *w, int left) {
  if (w && w->x() != left) {
    w->move(left, w->y());
  }
}

void putCaption(Label *label, const QString &text) {
  if (label && label->Caption() != text) {
    label->setCaption(text);
  }
}

bool isLocalMusicGrid(const Form_Principal &f, const FlexGrid *grid) {
  // The null check comes first, since a null grid would equal a member that is null.
  return grid && (grid == f.Grelha_Musica || grid == f.Grelha_Listas ||
                  grid == f.Grelha_Lista_Em_Reproducao);
}

} // namespace Transporte
