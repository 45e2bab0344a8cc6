#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"

#include <QRect>

#include <functional>

// The notification toast: slides up from below the screen at the bottom-right
// corner, rests just above the taskbar on top of every window for four seconds,
// slides down again and closes itself. There is at most one; it never takes the
// keyboard focus. Its top is kept in twips, like every window position.
class Form_Notificacao : public FormOf<Form_Notificacao> {
  Q_OBJECT
public:
  Form_Notificacao();

  // Shows the toast without activating it, always modeless; showing it again
  // while it is on screen changes nothing.
  void Show(int mode = Modeless);

  void Carregar_Idioma();

  // The screen and its work area (the screen less the taskbar), in pixels.
  struct Ecra {
    QRect Tela;
    QRect Area_de_Trabalho;
  };
  // Tests put their own screen in place; an empty function brings the real one back.
  static void Substituir_Ecra(std::function<Ecra()> Fonte);

  // Slide-down steps left, lowered at every step; 100 at load.
  short Contador_Saida = 100;
  // Height of the screen below the work area, in twips, worked out at every slide-up tick.
  int Altura_Barra_Tarefas = 0;
  // The window's top in twips, from the top of the screen.
  int Topo() const { return topo_; }

  Image *Icon_Info;
  Label *Label_Musica_Adicionada;
  Timer *Timer1; // slide up, 15 ms
  Timer *Timer2; // stay, 4000 ms
  Timer *Timer3; // slide down, 15 ms

  // Timer handlers (tests step them directly in place of the clock).
  void Timer1_Tick();
  void Timer2_Tick();
  void Timer3_Tick();

protected:
  void Form_Load() override;
  void paintEvent(QPaintEvent *e) override;

private:
  void setTopo(int twips);
  void Definir_Sempre_Visivel(bool on);

  int topo_ = 0;
};
