// Volume and mute of the main window, mirrored on every control surface.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "playback/HandlerSteps.h"
#include "playback/PlaybackSurfaces.h"
#include "playback/Transporte.h"

#include <algorithm>
#include <cmath>

using namespace Transporte;

namespace {

// The volume a start gives when [Settings] Sound holds no number.
constexpr int DefaultVolume = 60;

using HandlerSteps::step;

using PlaybackRules::mouseX;

// The caption of Controls item 4 and the tooltips of the four mute buttons, and
// their pictures, for the mute state.
void paintMuteState(Form_Principal &f, bool muted) {
  const QString texto = muted ? f.Button_Mute_Off : f.Button_Mute_On;
  if (Label *item = f.Menu_Controlos(4)) {
    // After the blanks every menu item starts with, clear of the icon strip.
    item->setCaption(QString(6, u' ') + texto);
  }
  f.Botao_Mudo->setToolTipText(texto);
  f.Botao_Mudo_Mini->setToolTipText(texto);
  Form_Skin *skin = Form_Skin::instance();
  f.Botao_Mudo->setPicture(skin->picture(muted ? "Som_Off_Normal" : "Som_On_Normal"));
  f.Botao_Mudo_Mini->setPicture(
      skin->picture(muted ? "Som_Off_Normal_Mini" : "Som_On_Normal_Mini"));
  PlaybackSurfaces::forEach([&](PlaybackSurface &s) { s.setMuted(muted, texto); });
}

using PlaybackSurfaces::muteMirrors;

} // namespace

void Form_Principal::Verificar_Volume() {
  Wmp->settings()->setVolume(PlaybackRules::volumeOf(Slide_Som->x()));
  if (Mudo) {
    Wmp->settings()->setMute(true);
    muteMirrors();
  }
}

void Form_Principal::Botao_Mudo_Click() {
  muteMirrors();
  if (Mudo) {
    Wmp->settings()->setMute(false);
    Mudo = false;
    paintMuteState(*this, false);
    moveVolumeKnobs(
        int(PlaybackRules::roundHalfEven(PlaybackRules::leadingNumber(Text_Slide_Som->Text()))));
  } else {
    Wmp->settings()->setMute(true);
    Mudo = true;
    paintMuteState(*this, true);
    moveVolumeKnobs(0);
  }
}

void Form_Principal::showMuteState() {
  paintMuteState(*this, Mudo);
}

void Form_Principal::unmuteStep() {
  Wmp->settings()->setMute(false);
  muteMirrors();
  Mudo = false;
  paintMuteState(*this, false);
}

// As if the user had clicked the track at the mixer's level (within the player's
// scale) or pressed a mute button; the player has the level already.
void Form_Principal::Wmp_StreamLevelChange(int volume, bool mute) {
  const auto chosen = [this] {
    return int(PlaybackRules::roundHalfEven(PlaybackRules::leadingNumber(Text_Slide_Som->Text())));
  };
  const int left = std::clamp(volume, 0, 100);
  if (left != PlaybackRules::volumeOf(chosen())) {
    moveVolumeKnobs(left);
    keepVolumeChoice();
  }
  if (mute != Mudo) {
    Mudo = mute;
    paintMuteState(*this, mute);
  }
  moveVolumeKnobs(Mudo ? 0 : chosen());
}

void Form_Principal::moveVolumeKnobs(int left) {
  putLeft(Slide_Som, left);
  putLeft(Slide_Som_Mini, left);
  PlaybackSurfaces::forEach([&](PlaybackSurface &s) { s.setVolumeKnob(left); });
}

void Form_Principal::keepVolumeChoice() {
  const QString texto = QString::number(Slide_Som->x());
  Text_Slide_Som->setText(texto);
  PlaybackSurfaces::forEach([&](PlaybackSurface &s) { s.setVolumeText(texto); });
}

void Form_Principal::restoreVolumeSetting() {
  const QString guardado =
      Module_INI::Ler_INI("Settings", "Sound", Module_Geral::Ficheiro_Propriedades).trimmed();
  bool numero = false;
  const double valor = guardado.toDouble(&numero);
  const int volume = numero ? PlaybackRules::volumeOf(valor) : DefaultVolume;
  Text_Slide_Som->setText(QString::number(volume));
  moveVolumeKnobs(volume);
  Verificar_Volume();
  Mudo = false;
  Verificar_Volume();
}

// --- Main volume bar --------------------------------------------------------

void Form_Principal::Picture_Slide_Som_MouseDown(int, int, float X, float) {
  volumeTrackPressed(*this, mouseX(X));
  const QPixmap repouso = Form_Skin::instance()->picture("Slide_Som_Normal");
  Slide_Som->setPicture(repouso);
  PlaybackSurfaces::forEach([](PlaybackSurface &s) { s.restVolumeKnob(); });
}

void Form_Principal::Picture_Slide_Som_Click() {
  Ocultar_menus();
}

void Form_Principal::Slide_Som_MouseDown(int, int, float X, float) {
  Arrastar_Volume = true;
  Cursor_X_Volume = mouseX(X);
  Slide_Som->setPicture(Form_Skin::instance()->picture("Slide_Som_Down"));
}

namespace {

// The knobs follow a held knob within the main track, which both main-window
// knobs keep to.
void dragVolume(Form_Principal &f, float X) {
  if (f.Arrastar_Volume) {
    f.moveVolumeKnobs(volumeDragLeft(f.Picture_Slide_Som, f.Slide_Som, X, f.Cursor_X_Volume));
  }
  f.Verificar_Volume();
}

void releaseVolume(Form_Principal &f) {
  f.Arrastar_Volume = false;
  volumeReleased(f);
}

} // namespace

void Form_Principal::Slide_Som_MouseMove(int, int, float X, float) {
  dragVolume(*this, X);
}

void Form_Principal::Slide_Som_MouseUp(int, int, float, float) {
  releaseVolume(*this);
  step([&] { Slide_Som->setPicture(Form_Skin::instance()->picture("Slide_Som_Normal")); });
}

// --- Mini bar's volume knob: no picture of its own while held ---------------

void Form_Principal::Slide_Som_Mini_MouseDown(int, int, float X, float) {
  Arrastar_Volume = true;
  Cursor_X_Volume = mouseX(X);
}

void Form_Principal::Slide_Som_Mini_MouseMove(int, int, float X, float) {
  dragVolume(*this, X);
}

void Form_Principal::Slide_Som_Mini_MouseUp(int, int, float, float) {
  releaseVolume(*this);
}

void Form_Principal::Botao_Mudo_Mini_Click() {
  Botao_Mudo_Click();
}
