#include "playback/Form_Wmp.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "platform/forms/Twips.h"
#include "playback/Form_Mini_Player.h"
#include "shell/Form_Principal.h"

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QFont windowFont(bool bold = false) {
  QFont f;
  f.setFamilies({"Verdana", "DejaVu Sans"});
  f.setPointSizeF(8.25);
  f.setBold(bold);
  return f;
}

} // namespace

Form_Wmp::Form_Wmp() : SkinnedForm(0), PlaybackSurface(Kind::VideoWindow) {
  setObjectName("Form_Wmp");
  // No task-bar entry.
  setWindowFlag(Qt::Tool);
  setFont(windowFont());
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
  setPalette(paleta);
  resize(6120 / 15, 4380 / 15);
  Barra_ControlBox->setBackColor(QColor(0x2A, 0x2A, 0x2A));
  Label_Titulo->setFont(windowFont(true));
  Label_Titulo->setCaption(QStringLiteral("Video"));
  Botao_Fechar->setToolTipText(QStringLiteral("Fechar"));
  Shape_Contorno->setBorderColor(QColor(0x21, 0x21, 0x21));

  Fundo_Barra_Player = new Image(this, "Fundo_Barra_Player");
  Fundo_Barra_Player->setEnabled(false);
  Fundo_Barra_Player->setAttribute(Qt::WA_TransparentForMouseEvents);
  Frame_Video = new PictureBox(this, "Frame_Video");
  Frame_Video->setBackColor(Qt::black);
  Wmp = new MediaPlayer(Frame_Video, QStringLiteral("Wmp"), MediaPlayer::Sound::Silent);
  Shape_Contorno->raise();
  connectEvents();
  PlaybackSurfaces::add(this);
}

void Form_Wmp::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Wmp::Botao_Fechar_Click);
}

void Form_Wmp::Form_Load() {
  // The compact player's size.
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  setHeight(compacto->Height());
  setWidth(compacto->Width());
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  Wmp->settings()->setVolume(0);
  Wmp->settings()->setMute(true);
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
  Module_Geral::Desenhar_Janela(this, false, false, false, false);
  const int topo = Barra_ControlBox->height() + Barra_ControlBox->y();
  Fundo_Barra_Player->setStretch(true);
  Fundo_Barra_Player->setGeometry(0, topo, ScaleWidth(),
                                  ScaleHeight() - Barra_ControlBox->height());
  Frame_Video->setGeometry(5, topo, Barra_ControlBox->width() - 10,
                           ScaleHeight() - Barra_ControlBox->height() - 2 - 5);
  Wmp->setGeometry(0, 0, Frame_Video->width(), Frame_Video->height());
}

void Form_Wmp::Carregar_Skin() {
  skinChrome();
  Fundo_Barra_Player->setPicture(skin()->picture("Fundo_Mini_Player"));
}

void Form_Wmp::Carregar_Idioma() {
  Module_Geral::updateLanguageFile();
  Label_Titulo->setCaption(Module_Geral::languageText("Wmp", "Title"));
  Botao_Fechar->setToolTipText(Module_Geral::languageText("Wmp", "Button_Close"));
}

void Form_Wmp::Botao_Fechar_Click() {
  Hide();
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  compacto->Label_Video->setForeColor(skin()->color("Cor_Label_Barra_Visor"));
}
