#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/TextBox.h"
#include "playback/PlaybackSurfaces.h"

class QSystemTrayIcon;

// The compact player: a small skinned window that stands in for the main window
// with the transport alone. It keeps no playback state: its buttons call the main
// window's transport, the transport writes it as a playback surface. Of its own it
// has seek and volume bars that act on both players, the toggles of the playlist
// and video windows, and a notification-area icon of its own.
//
// Its layout, skin and texts are in Form_Mini_Player.cpp, its handlers in
// Form_Mini_Player_Eventos.cpp.
class Form_Mini_Player : public SkinnedForm<Form_Mini_Player>, public PlaybackSurface {
  Q_OBJECT
public:
  Form_Mini_Player();
  ~Form_Mini_Player() override;

  // Title bar (the base makes Barra_ControlBox, Fundo_Barra_ControlBox,
  // Label_Titulo, Botao_Fechar and Botao_Tray; this window adds restore and minimise).
  Image *Icon_do_Programa;
  // Body under the title bar.
  PictureBox *Barra_Botoes;
  Image *Fundo_Barra_Player;
  // Display panel.
  PictureBox *Barra_Faixa;
  Label *Label_Faixa;
  Label *Label_Video;
  Label *Label_Lista;
  Label *Tempo_Estimado;
  Label *Label_Duracao;
  PictureBox *SliderBar;
  Image *Image_Barra_Slide;
  PictureBox *Image_Progresso;
  PictureBox *Slide;
  // Transport, mute and volume.
  Image *Botao_Antes;
  Image *Botao_Play;
  Image *Botao_Pausa;
  Image *Botao_Seguinte;
  Image *Botao_Mudo;
  PictureBox *Picture_Slide_Som;
  PictureBox *Slide_Som;
  TextBox *Text_Slide_Som;

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  // Handlers (Form_Mini_Player_Eventos.cpp).
  void Botao_Antes_Click();
  void Botao_Seguinte_Click();
  void Botao_Fechar_Click();
  void Botao_Restaurar_Click();
  void Botao_Minimizar_Click();
  void Botao_Tray_Click();
  void Label_Lista_Click();
  void Label_Video_Click();
  void Label_Faixa_MouseMove();
  // The tray icon's activations by message number: 513 press, 515 double-click.
  void pichook_MouseMove(int message);
  void Slide_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_MouseUp(int Button, int Shift, float X, float Y);
  void SliderBar_MouseDown(int Button, int Shift, float X, float Y);
  void Picture_Slide_Som_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseUp(int Button, int Shift, float X, float Y);

  // A toggle is on while it shows the on colour; its colour is its only state.
  static bool toggleOn(const Label *toggle);
  void setToggle(Label *toggle, bool on);
  // The notification-area icon, while tray mode lasts (none before the first trip).
  QSystemTrayIcon *trayIcon() const { return trayIcon_; }
  // Takes this window's icon out of the notification area; nothing when absent.
  void removeTrayIcon();

  // What the transport writes.
  void setPlayVisible(bool on) override;
  void setPauseVisible(bool on) override;
  void setTitle(const QString &title) override;
  void setElapsed(const QString &text) override;
  void setDuration(const QString &text) override;
  void resetSeekKnob() override;
  void showSeekKnob() override;
  void placeSeekKnob(double ratio) override;
  void setVolumeKnob(int left) override;
  void restVolumeKnob() override;
  void setVolumeText(const QString &text) override;
  void setMuted(bool muted, const QString &tip) override;
  QWidget *surfaceWindow() override { return this; }

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  // The video and playlist windows hidden and both toggles off.
  void hideSideWindows();
  // Moves the playlist window's current row by one after previous or next.
  void followPlaylistRow(int by);
  // The seek fraction of the knob's place, and both players put there.
  void seekFromKnob();

  QSystemTrayIcon *trayIcon_ = nullptr;
  bool trayBusy_ = false;
  int seekPressX_ = 0;
  bool volumeHeld_ = false;
  int volumePressX_ = 0;
};
