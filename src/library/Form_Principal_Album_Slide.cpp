// The album strip's selection, keys, arrows, knob and scroll timers.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "platform/forms/Keys.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves the selection along the album tiles and scrolls the strip that holds them. Frame_Slide's x
// is the scroll position: 0 shows the start, and negative values show tiles further right. A held
// arrow enables Timer_Mover, whose ticks set a direction and a target one tile away, and
// Timer_Album then walks the strip there in steps of 10. Dragging the knob skips the timers and
// places the strip directly.
QPixmap skinPicture(const char *name) {
  return Form_Skin::instance()->picture(QLatin1String(name));
}

// Ties follow the current rounding mode, by default to the even number: 2.5 gives 2 and 3.5 gives
// 4.
int nearest(double v) {
  return static_cast<int>(std::nearbyint(v));
}

} // namespace

void Form_Principal::Image_Album_Click(int Index) {
  Ocultar_menus();
  // The old tile must be reset before Album_Selecionado changes, because its index is known from
  // there alone.
  if (LightPicture *anterior = Image_Album(Album_Selecionado)) {
    anterior->setPicture(skinPicture("Image_Album"));
  }
  Album_Selecionado = Index;
  if (LightPicture *tile = Image_Album(Index)) {
    tile->setPicture(skinPicture("Image_Album_Over"));
  }
}

void Form_Principal::Image_Album_KeyDown(int, int &KeyCode, int) {
  int passo = 0;
  if (KeyCode == Keys::Right) {
    passo = 1;
  } else if (KeyCode == Keys::Left) {
    passo = -1;
  } else {
    if (KeyCode == Keys::Return) {
      Image_Album_DblClick(Album_Selecionado);
    }
    return;
  }
  // Stops new targets from being set; a walk already under way in Timer_Album still finishes.
  Timer_Mover->setEnabled(false);
  if (LightPicture *actual = Image_Album(Album_Selecionado)) {
    actual->setPicture(skinPicture("Image_Album"));
  }
  const int seguinte = Album_Selecionado + passo;
  // A step past either end keeps the selection, and the same tile is lit again below. With UBound
  // 4, Right on tile 4 asks for 5 and stays on 4.
  if (seguinte >= 0 && seguinte <= Image_Album.UBound() && Image_Album.exists(seguinte)) {
    Album_Selecionado = seguinte;
  }
  if (LightPicture *tile = Image_Album(Album_Selecionado)) {
    tile->setPicture(skinPicture("Image_Album_Over"));
  }
}

void Form_Principal::Fundo_Barra_Slider_Album_Dir_MouseDown() {
  Ocultar_menus();
  Direccao_Slide = QStringLiteral("right");
  Timer_Mover->setEnabled(true);
}

void Form_Principal::Fundo_Barra_Slider_Album_Dir_MouseUp() {
  Timer_Mover->setEnabled(false);
}

void Form_Principal::Fundo_Barra_Slider_Album_Esq_MouseDown() {
  Ocultar_menus();
  if (Frame_Slide->x() < 0) {
    // Timer_Mover_Timer tests for "right" alone, so this value takes its other branch and scrolls
    // back towards x 0.
    Direccao_Slide = QStringLiteral("true");
    Timer_Mover->setEnabled(true);
  }
}

void Form_Principal::Fundo_Barra_Slider_Album_Esq_MouseUp() {
  Timer_Mover->setEnabled(false);
}

void Form_Principal::Slide_Album_MouseDown(int, int, float X, float) {
  Arrastar_Slide_Album = true;
  Inicio_Arrasto_Slide = nearest(X);
}

void Form_Principal::Slide_Album_MouseMove(int, int, float X, float) {
  if (Arrastar_Slide_Album) {
    // X is measured from the knob's own left edge, so its x is added and the grab point
    // subtracted. A knob at 50 grabbed at 8, with X now 20, goes to 62.
    int esquerda = nearest(Slide_Album->x() + double(X) - Inicio_Arrasto_Slide);
    const int maximo = Barra_Slider_Album_Center->width() - Slide_Album->width();
    if (esquerda < 0) {
      esquerda = 0;
    }
    if (esquerda > maximo) {
      esquerda = maximo;
    }
    Slide_Album->move(esquerda, Slide_Album->y());
  }
  // One unit of knob travel is one unit of strip: a knob at 40 puts the strip at -40.
  Frame_Slide->move(-Slide_Album->x(), Frame_Slide->y());
}

void Form_Principal::Slide_Album_MouseUp(int, int, float, float) {
  Arrastar_Slide_Album = false;
}

void Form_Principal::Timer_Mover_Timer() {
  const int passo = Form_Skin::instance()->pictureSize(QStringLiteral("Image_Album")).width() + 10;
  if (Direccao_Slide == QLatin1String("right")) {
    Sentido_Slide = QStringLiteral("right");
    Destino_Slide = Frame_Slide->x() - passo;
  } else {
    Sentido_Slide = QStringLiteral("left");
    Destino_Slide = Frame_Slide->x() + passo;
  }
  // Enabling a running timer would restart its count: the strip would not move
  // while the arrow is held.
  if (!Timer_Album->Enabled()) {
    Timer_Album->setEnabled(true);
  }
}

void Form_Principal::Timer_Album_Timer() {
  int esquerda = Frame_Slide->x();
  if (Sentido_Slide == QLatin1String("left")) {
    if (esquerda >= 0) {
      esquerda = 0;
      Timer_Mover->setEnabled(false);
      Timer_Album->setEnabled(false);
    } else if (esquerda > Destino_Slide) {
      esquerda = Destino_Slide;
      Timer_Album->setEnabled(false);
    } else {
      esquerda += 10;
    }
  } else {
    // A strip narrower than its window ends at the window's right edge.
    const int limite = Frame_Slide_Album->width() - Frame_Slide->width();
    if (esquerda <= limite) {
      esquerda = limite;
      Timer_Mover->setEnabled(false);
      Timer_Album->setEnabled(false);
    } else if (esquerda < Destino_Slide) {
      // With a target of -130 the strip goes from -130 to -140, and the next tick brings it back
      // to -130 and stops the timer.
      esquerda = Destino_Slide;
      Timer_Album->setEnabled(false);
    } else {
      esquerda -= 10;
    }
  }
  Frame_Slide->move(esquerda, Frame_Slide->y());
}
