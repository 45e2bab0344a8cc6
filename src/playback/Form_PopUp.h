#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "playback/PlaybackSurfaces.h"

#include <QPixmap>

// The tray pop-up: a small borderless window, always on top, at the bottom right
// of the work area, that shows the playing track (cover, place in the list,
// title, artist) with its own transport, mute and volume. It keeps no playback
// state: its buttons call the main window's transport, and the transport writes
// it as a playback surface. It hides itself 50 ticks of 100 ms after it was shown
// unless it is pinned.
class Form_PopUp : public FormOf<Form_PopUp>, public PlaybackSurface {
  Q_OBJECT
public:
  Form_PopUp();

  PictureBox *Pic_Capa;
  Label *Label_Contador;
  Label *Label_Faixa;
  Label *Label_Artista;
  Image *Botao_Ampliar;
  Image *Botao_Biblioteca;
  Image *Botao_Janela;
  Label *Linha_Separador;
  Image *Botao_Antes;
  Image *Botao_Play;
  Image *Botao_Pausa;
  Image *Botao_Seguinte;
  Image *Botao_Mudo;
  PictureBox *Picture_Slide_Som;
  PictureBox *Slide_Som;
  Timer *Timer1;

  // The auto-hide count: the pop-up hides when it reaches 50.
  int Tempo = 0;
  // Pinned: the pop-up never hides by itself.
  bool Modo_de_Trabalho = false;

  // Gives the window a region with round corners over its client area, the
  // corner ellipse Fator x Fator pixels.
  void Retangulo(QWidget *m_hWnd, int Fator);
  // Pins or unpins the pop-up.
  void Botao_Janela_Click();
  void Carregar_Idioma();
  void Carregar_Skin();

  // The window's picture: the small or the large background.
  QPixmap Picture() const { return picture_; }
  // The small background shows.
  bool simpleView() const { return Vista_Simples; }

  // What the transport writes.
  void setPlayVisible(bool on) override;
  void setPauseVisible(bool on) override;
  void setVolumeKnob(int left) override;
  void restVolumeKnob() override;
  void setMuted(bool muted, const QString &tip) override;
  void showTrack(const QString &counter, const QString &title, const QString &artist) override;
  void popUp() override;
  PictureBox *coverBox() override { return Pic_Capa; }
  QWidget *surfaceWindow() override { return this; }

protected:
  void Form_Load() override;
  // Closed from outside, the pop-up goes as when its time is up: it stays loaded.
  void closeRequested() override;
  void paintEvent(QPaintEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
  void connectEvents();
  void Desenhar_PopUp();
  // The window's top: Gap twips above the bottom of the work area.
  void placeAboveWorkAreaBottom(int gapTwips);
  void Abrir_Janela_Principal();
  void Botao_Ampliar_Click();
  void Timer1_Timer();
  void Picture_Slide_Som_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseUp(int Button, int Shift, float X, float Y);
  // The pin's icon and tooltip when it is off.
  void showUnpinned();

  bool Vista_Simples = true;
  QString Simple_View, Custom_View, View_Library, State_Window_Normal, State_Window_Over;
  bool Arrastar_Volume = false;
  int Cursor_X_Volume = 0;
  int Posicao_Volume = 0;
  QPixmap picture_;
};
