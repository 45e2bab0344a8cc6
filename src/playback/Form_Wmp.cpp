/*
 * Runs a small video window whose muted player follows the main window's playback. Its constructor
 * registers it as a playback surface, which lets the transport drive its player beside the audible
 * one; loading silences that player and copies the main window's current state.
 */
#include "playback/Form_Wmp.h"

#include "core/Form_Skin.h"
#include "playback/Form_Mini_Player.h"
#include "playback/SideWindow.h"
#include "shell/Form_Principal.h"

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

} // namespace

Form_Wmp::Form_Wmp() : SkinnedForm(0), PlaybackSurface(Kind::VideoWindow) {
  setObjectName("Form_Wmp");
  Fundo_Barra_Player = SideWindow::setUp(this, 6120, 4380, QStringLiteral("Video"));
  Frame_Video = new PictureBox(this, "Frame_Video");
  Frame_Video->setBackColor(Qt::black);
  Wmp = new MediaPlayer(Frame_Video, QStringLiteral("Wmp"), MediaPlayer::Sound::Silent);
  // Child widgets created later stack on top, so the outline is raised above the new video frame.
  Shape_Contorno->raise();
  connectEvents();
  // Registered last, because mirrorPlayer() hands out Wmp, which has no value until created above.
  PlaybackSurfaces::add(this);
}

void Form_Wmp::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Wmp::Botao_Fechar_Click);
}

void Form_Wmp::Form_Load() {
  SideWindow::load(this);
  Wmp->settings()->setVolume(0);
  Wmp->settings()->setMute(true);
  // Opened mid-track, the window takes over the title, times, knobs and mute state already
  // showing.
  if (Form_Principal::exists()) {
    Form_Principal::instance()->refreshSurface(this);
  }
}

void Form_Wmp::Form_Activate() {
  Wmp->settings()->setMute(true);
}

void Form_Wmp::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Wmp::Form_KeyDown(int &, int) {
  // No key closes the video window.
}

void Form_Wmp::Desenhar_Formulario() {
  if (WindowState() == Form::Minimized) {
    return;
  }
  Frame_Video->setGeometry(SideWindow::layOut(this, Fundo_Barra_Player));
  // Sized after the frame, whose new width and height it fills.
  Wmp->setGeometry(0, 0, Frame_Video->width(), Frame_Video->height());
}

void Form_Wmp::Carregar_Skin() {
  skinChrome();
  Fundo_Barra_Player->setPicture(skin()->picture("Fundo_Mini_Player"));
}

void Form_Wmp::Carregar_Idioma() {
  SideWindow::loadLanguage(this, "Wmp");
}

// Closing only hides the window; nothing here stops its player or unregisters the surface.
void Form_Wmp::Botao_Fechar_Click() {
  Hide();
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  compacto->Label_Video->setForeColor(skin()->color("Cor_Label_Barra_Visor"));
}
