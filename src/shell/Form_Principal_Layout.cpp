// The main window's layout pass: its entry and order, the player bar, the sidebar,
// the search box, the update bar, the album frame, the cover picture, the panes of
// the central column, the video pane and the online tab strip.
//
// Every position is in pixels of the control's container. A few values are read
// before this pass sets them and so come from the previous pass (the designed
// value on the first one): the status bar's height in the sidebar's, the search
// box's width in the fit test, the strip window's top and height in the album
// title's top, the scroll bar's height in its own top and the cover header in the
// cover picture's top. The next pass settles them.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/WindowKit.h"
#include "shell/LayoutMath.h"
#include "startup/Form_Preferencias.h"

#include <cmath>

using namespace LayoutMath;

namespace {

QSize skin(const char *picture, int index = -1) {
  return Form_Skin::instance()->pictureSize(QLatin1String(picture), index);
}

bool playlistPanelOn() {
  return Form_Preferencias::instance()->Check_Ver_Playlist->Value() == 1;
}

// Rounded to a whole number, halves to even.
int roundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

} // namespace

int Form_Principal::centralLeft() const {
  return Barra_Lateral->width() + Barra_Lateral->x() + 1;
}

int Form_Principal::centralWidth() const {
  return width() - Barra_Lateral->width() - 3;
}

int Form_Principal::onlinePageHeight() const {
  const int actualizar = Barra_Actualizar->isHidden() ? 0 : Barra_Actualizar->height();
  return Barra_Lateral->height() - skin("Fundo_Barra_Botoes_Musica").height() - actualizar -
         Barra_Drive->height();
}

void Form_Principal::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  Module_Geral::Desenhar_Janela(this, true, true, false, false);
  layoutPlayerBar();
  layoutSidebar();
  Ajustar_Separadores_Barra_Lateral();
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
  layoutSearchBox();
  layoutUpdateBar();
  layoutAlbumFrame();
  layoutCoverPicture();
  layoutPanesAndVideo();
  layoutTabStrip();
  layoutMyDrive();
  layoutMusicLink();
  layoutAppLibrary();
  layoutProgramDetails();
}

void Form_Principal::layoutPlayerBar() {
  const int alturaBarra = skin("Fundo_Barra_Player").height();
  place(Barra_Player, 1, Barra_ControlBox->y() + Barra_ControlBox->height(), width() - 2,
        alturaBarra);
  place(Fundo_Barra_Player, 0, 0, Barra_Player->width(), Fundo_Barra_Player->height());
  place(Barra_Botoes, 0, 0, Barra_Botoes->width(), alturaBarra);
  place(Fundo_Barra_Botoes, 0, 0, Barra_Player->width(), Fundo_Barra_Botoes->height());

  const int hBotoes = Barra_Botoes->height();
  Botao_Antes->move(16, centred(hBotoes, Botao_Antes->height()));
  Botao_Play->move(Botao_Antes->x() + Botao_Antes->width() + 6,
                   centred(hBotoes, Botao_Play->height()));
  Botao_Pausa->move(Botao_Play->pos());
  Botao_Seguinte->move(Botao_Play->x() + Botao_Play->width() + 6,
                       centred(hBotoes, Botao_Seguinte->height()));

  // The track bar is centred in the player bar, but never starts inside the
  // transport area.
  const QSize faixa = skin("Fundo_Barra_Faixa");
  const double meio = (Barra_Player->width() - faixa.width()) / 2.0;
  const float fimBotoes = static_cast<float>(Barra_Botoes->x() + Barra_Botoes->width());
  const int esquerdaFaixa = fimBotoes > static_cast<float>(meio)
                                ? Barra_Botoes->width() + Barra_Botoes->x()
                                : static_cast<int>(std::floor(meio));
  place(Barra_Faixa, esquerdaFaixa, centred(Barra_Player->height(), faixa.height()), faixa.width(),
        faixa.height());

  // The search box and the view icons show only where they fit; the box's width
  // is the one the previous pass gave it.
  const int livre = roundEven(Barra_Player->width() - Barra_Botoes->width() - Barra_Faixa->width());
  const int precisa =
      roundEven(3 * Icon_Visao(0)->width() + Barra_Caixa_Pesquisar_Musica->width() + 22);
  const bool cabe = livre >= precisa;
  Barra_Caixa_Pesquisar_Musica->setVisible(cabe);
  for (int k = 0; k < 3; ++k) {
    Icon_Visao(k)->setVisible(cabe);
  }

  place(Label_Faixa, 10, 8, Barra_Faixa->width() - 150, Label_Faixa->height());
  const QSize volume = skin("Fundo_Slider_Volume");
  place(Picture_Slide_Som, Picture_Slide_Som->x(), centred(hBotoes, volume.height()),
        volume.width(), volume.height());
  const QSize botaoVolume = skin("Slide_Som_Normal");
  place(Slide_Som, Slide_Som->x(), centred(Picture_Slide_Som->height(), botaoVolume.height()),
        botaoVolume.width(), botaoVolume.height());
  Botao_Mudo->move(Botao_Mudo->x(), centred(hBotoes, Botao_Mudo->height()));

  const QSize pista = skin("Image_Barra_Slide");
  place(SliderBar, centred(Barra_Faixa->width(), pista.width()),
        Barra_Faixa->height() - pista.height() - 10, pista.width(), pista.height());
  const QSize botaoPista = skin("Slide_Musica_Normal");
  place(Slide, Slide->x(), centred(SliderBar->height(), botaoPista.height()), botaoPista.width(),
        botaoPista.height());
  place(Image_Progresso, Image_Progresso->x(), centred(SliderBar->height(), botaoPista.height()),
        Image_Progresso->width(), botaoPista.height());
  Tempo_Estimado->move(10, Barra_Faixa->height() - Tempo_Estimado->height() - 10);
  Label_Duracao->move(Barra_Faixa->width() - Label_Duracao->width() - 10, Tempo_Estimado->y());
}

void Form_Principal::layoutSidebar() {
  // The status bar's height is the one the previous pass gave it.
  const int altura =
      height() - Barra_ControlBox->height() - Barra_Player->height() - Barra_Informacoes->height();
  place(Barra_Lateral, 1, Barra_Player->y() + Barra_Player->height(),
        skin("Select_Topic_TaskBar").width(), altura);
  place(Linha_Vertical, Barra_Lateral->width() + Barra_Lateral->x(), Barra_Lateral->y(),
        Linha_Vertical->width(), Barra_Lateral->height());

  // The cover box sits on the connection strip at the foot of the sidebar.
  const int faixaConexao = skin("Fundo_Barra_Botoes_Musica").height();
  const int alturaCapa = skin("Image_Sem_Capa").height() + skin("Bar_View_Cover").height();
  place(Frame_Capa, 0, Barra_Lateral->height() - alturaCapa - faixaConexao, Barra_Lateral->width(),
        alturaCapa);
  // The sections reach down to the cover box, or to the connection strip while
  // the cover box is hidden.
  const int fimSeccoes =
      Frame_Capa->isHidden() ? Barra_Lateral->height() - faixaConexao : Frame_Capa->y();
  place(Frame_Separadores, 0, 0, Barra_Lateral->width(), fimSeccoes);
}

void Form_Principal::layoutSearchBox() {
  const QSize caixa = skin("Caixa_Pesquisar_Musica");
  QWidget *box = Barra_Caixa_Pesquisar_Musica;
  place(box, Barra_Player->width() - caixa.width() - 10,
        centred(Barra_Player->height(), caixa.height()), caixa.width(), caixa.height());
  const int hTexto = box->height() - 8 - 8;
  place(Text_Pesquisar_Musica, 8, centred(box->height(), hTexto), box->width() - 8 - 8 - 20,
        hTexto);
  Image *v2 = Icon_Visao(2);
  v2->move(box->x() - v2->width() - 16, centred(Barra_Player->height(), v2->height()));
  Icon_Visao(1)->move(v2->x() - Icon_Visao(1)->width(), v2->y());
  Icon_Visao(0)->move(Icon_Visao(1)->x() - Icon_Visao(0)->width(), v2->y());
}

void Form_Principal::layoutUpdateBar() {
  place(Barra_Actualizar, centralLeft(), Barra_Actualizar->y(), centralWidth(),
        Barra_Actualizar->height());
  const int h = Barra_Actualizar->height();
  place(Linha_Barra_Actualizar, 0, Linha_Barra_Actualizar->y(), Barra_Actualizar->width(),
        Linha_Barra_Actualizar->height());
  // Tops first: the cross keeps a right margin equal to its top, the message a
  // left margin equal to its top.
  putTop(Close_Barra_Actualizar, centred(h, Close_Barra_Actualizar->height()));
  putLeft(Close_Barra_Actualizar, Barra_Actualizar->width() - Close_Barra_Actualizar->width() -
                                      Close_Barra_Actualizar->y());
  putTop(Label_Nova_Versao, centred(h, Label_Nova_Versao->height()));
  putLeft(Label_Nova_Versao, Label_Nova_Versao->y());
  const QSize botao = skin("Botao_Actualizar_Programa");
  place(Botao_Actualizar_Programa, Label_Nova_Versao->x() + Label_Nova_Versao->width() + 20,
        centred(h, botao.height()), botao.width(), botao.height());
  place(Label_Actualizar_Programa, 0,
        centred(Botao_Actualizar_Programa->height(), Label_Actualizar_Programa->height()),
        Botao_Actualizar_Programa->width(), Label_Actualizar_Programa->height());
}

void Form_Principal::layoutAlbumFrame() {
  int largura = centralWidth();
  if (playlistPanelOn()) {
    largura -= skin("Fundo_Barra_Lateral").width();
  }
  place(Frame_Album, centralLeft(), Frame_Album->y(), largura, Frame_Album->height());
  const int w = Frame_Album->width();
  const int h = Frame_Album->height();

  // The title's top and the scroll bar's top read the previous pass's values.
  place(Label_Album, 0, Frame_Slide_Album->height() + Frame_Slide_Album->y() + 20, w,
        Label_Album->height());
  place(Barra_Slider_Album, 10, h - Barra_Slider_Album->height() - 10, w - 20,
        Fundo_Barra_Slider_Album_Esq->height());
  Fundo_Barra_Slider_Album_Esq->move(0, 0);
  Fundo_Barra_Slider_Album_Dir->move(
      Barra_Slider_Album->width() - Fundo_Barra_Slider_Album_Dir->width(), 0);
  place(Barra_Slider_Album_Center,
        Fundo_Barra_Slider_Album_Esq->x() + Fundo_Barra_Slider_Album_Esq->width(), 0,
        Barra_Slider_Album->width() - Fundo_Barra_Slider_Album_Esq->width() -
            Fundo_Barra_Slider_Album_Dir->width(),
        Barra_Slider_Album->height());
  place(Fundo_Barra_Slider_Album_Center, 0, 0, Barra_Slider_Album_Center->width(),
        Fundo_Barra_Slider_Album_Center->height());
  const QSize botao = skin("Slide_Album");
  place(Slide_Album, Slide_Album->x(), 1, botao.width(), botao.height());

  const QSize capa = skin("Image_Album");
  place(Frame_Slide_Album, 10, 20, w - 20, capa.height());
  place(Frame_Slide, Frame_Slide->x(), 0, Frame_Slide->width(), capa.height());
  place(Image_Album(0), 0, 0, capa.width(), capa.height());
  place(Linha_Frame_Album, 0, h - Linha_Frame_Album->height(), w, Linha_Frame_Album->height());
  Label_Nenhum_Album->move(centred(w, Label_Nenhum_Album->width()),
                           centred(h, Label_Nenhum_Album->height()));
}

void Form_Principal::layoutCoverPicture() {
  // The header is placed later in the pass: this reads the previous pass's header.
  PictureBox *cabecalho = Separador_Barra_Lateral(3);
  place(Pic_Capa_Album, 0, cabecalho->height() + cabecalho->y(), Frame_Capa->width(),
        skin("Image_Sem_Capa").height());
}

void Form_Principal::layoutPanesAndVideo() {
  const int lista = skin("Fundo_Barra_Lateral").width();
  place(Barra_Playlist, Frame_Album->width() + Frame_Album->x(), Barra_Playlist->y(), lista,
        Barra_Playlist->height());
  Label_Carregar_Favoritos->move(
      centred(Barra_Playlist->width(), Label_Carregar_Favoritos->width()),
      centred(Barra_Playlist->height(), Label_Carregar_Favoritos->height()));
  place(Grelha_Lista_Em_Reproducao, 1, Grelha_Lista_Em_Reproducao->y(), Barra_Playlist->width() - 1,
        Grelha_Lista_Em_Reproducao->height());
  putLeft(Linha_Barra_Playlist, 0);

  // The video pane covers the sidebar and the central column.
  place(Frame_Wmp, 1, Barra_Lateral->y(), width() - 2, Barra_Lateral->height());
  place(Wmp, 0, 0, Frame_Wmp->width(), Frame_Wmp->height());
  const QSize fechar = skin("Close_Wmp");
  place(Close_Wmp, width() - fechar.width() - 10, Frame_Wmp->y(), fechar.width(), fechar.height());
  const QSize mini = skin("Fundo_Barra_Mini_Player");
  place(Barra_Mini_Player, half(Frame_Wmp->width() - mini.width()),
        Frame_Wmp->height() + Frame_Wmp->y() - mini.height() - 50, mini.width(), mini.height());
  Picture_Slide_Som_Mini->resize(skin("Picture_Slide_Som_Mini"));
  Slide_Som_Mini->resize(skin("Slide_Som_Mini"));
  SliderBar_Mini->resize(skin("SliderBar_Mini"));
  Slide_Mini->resize(skin("Slide_Mini"));
  // The mini knob's track is the bar drawn, so the knob reaches its end.
  Image_Barra_Slide_Mini->resize(SliderBar_Mini->width(), Image_Barra_Slide_Mini->height());

  int larguraMusica = centralWidth();
  if (playlistPanelOn()) {
    larguraMusica -= lista;
  }
  place(Grelha_Musica, centralLeft(), Grelha_Musica->y(), larguraMusica, Grelha_Musica->height());
  place(Grelha_Filmes, Grelha_Musica->x(), Grelha_Filmes->y(), Grelha_Musica->width(),
        Grelha_Filmes->height());
  place(Grelha_Radio, centralLeft(), Grelha_Radio->y(), centralWidth(), Grelha_Radio->height());
}

void Form_Principal::chainTabs() {
  // Both groups start after the home button; each tab is 40 wider than its caption
  // and touches the one before it.
  for (int i = 3; i <= 14; ++i) {
    Image *b = Botao_Barra_Drive(i);
    stretch(b);
    b->resize(std::max(0, Label_Barra_Drive(i)->width() + 40), b->height());
    putTop(b, Barra_Drive->y());
  }
  for (int i = 3; i <= 14; ++i) {
    Image *antes = Botao_Barra_Drive(i == 7 ? 2 : i - 1);
    putLeft(Botao_Barra_Drive(i), antes->x() + antes->width());
  }
}

void Form_Principal::layoutTabStrip() {
  place(Barra_Drive, centralLeft(), Barra_Drive->y(), centralWidth(), Barra_Drive->height());
  Image *anterior = Botao_Barra_Drive(0);
  anterior->move(Barra_Drive->x(), Barra_Drive->y());
  Botao_Barra_Drive(1)->move(anterior->x() + anterior->width(), Barra_Drive->y());
  Botao_Barra_Drive(2)->move(Barra_Drive->x(), Barra_Drive->y());
  chainTabs();
  placeTabCaptions();
}

void Form_Principal::placeTabCaptions() {
  for (int i = 3; i <= 14; ++i) {
    Label *l = Label_Barra_Drive(i);
    l->move(Botao_Barra_Drive(i)->x() + 20,
            centred(Barra_Drive->height(), l->height()) + Barra_Drive->y());
  }
}
