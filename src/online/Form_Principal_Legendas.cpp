// The subtitle search of the main window, and the playback a saved subtitle
// restarts.
#include "shell/Form_Principal.h"

#include "online/Form_Legendas.h"
#include "online/SubtitlePlayback.h"

namespace {

// The main window's players and seek knobs, as the subtitles window sees them.
// The video window's player and the compact player's knob join them when those
// windows exist.
class MainWindowPlayback : public QObject, public SubtitlePlayback {
public:
  explicit MainWindowPlayback(Form_Principal *w) : QObject(w), w_(w) {}
  ~MainWindowPlayback() override { Form_Legendas::setPlayback(nullptr); }

  int Slide_Left() const override { return w_->Slide->x(); }
  void Parar_o_Player() override { w_->Parar_o_Player(); }
  void Botao_Play_Click() override { w_->Botao_Play_Click(); }
  void Repor_Slides(int Esquerda) override {
    w_->Slide->move(Esquerda, w_->Slide->y());
    w_->Image_Progresso->resize(w_->Slide->x(), w_->Image_Progresso->height());
    w_->Slide_Mini->move(w_->Slide->x(), w_->Slide_Mini->y());
  }
  double Fracao_Slide() const override {
    return Online::seekFraction(w_->Slide->x(), w_->Image_Barra_Slide->x(),
                                w_->Image_Barra_Slide->width(), w_->Slide->width());
  }
  QList<MediaPlayer *> Players() const override { return {w_->Wmp}; }

private:
  Form_Principal *w_;
};

} // namespace

void Form_Principal::Pesquisar_Legendas() {
  Form_Legendas::searchFor(*Grelha_Filmes);
}

void Form_Principal::provideSubtitlePlayback() {
  Form_Legendas::setPlayback(new MainWindowPlayback(this));
}
