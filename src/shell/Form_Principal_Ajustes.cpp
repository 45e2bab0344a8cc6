// The main window's two adjustments: tops and heights that follow the optional bars
// and the view mode; caption-chained rows and the widths of the bottom bars. Each
// sets only values computed from its inputs, so a second call changes nothing.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "shell/LayoutMath.h"

using namespace LayoutMath;

namespace {

int skinHeight(const char *picture) {
  return Form_Skin::instance()->pictureSize(QLatin1String(picture)).height();
}

} // namespace

void Form_Principal::Ajustar_Objectos_Na_Vertical() {
  const int topo = Barra_Lateral->y();
  const int altura = Barra_Lateral->height();
  const int A = skinHeight("Fundo_Barra_Botoes_Musica");
  const int hActualizar = skinHeight("Fundo_Barra_Actualizar");
  const int U = Barra_Actualizar->isHidden() ? 0 : hActualizar;
  const int B = altura - A - U;

  auto vertical = [](QWidget *w, int top, int height) {
    w->setGeometry(w->x(), top, w->width(), std::max(0, height));
  };

  // The update bar sits on the action bar; the panes fill the column above it.
  vertical(Barra_Actualizar, topo + altura - A - hActualizar, hActualizar);
  vertical(Frame_Album, topo, skinHeight("Fundo_Frame_Album"));
  vertical(Barra_Playlist, topo, B);
  const int painel = Barra_Playlist->height();
  vertical(Grelha_Lista_Em_Reproducao, 0, painel);
  vertical(Linha_Barra_Playlist, 0, painel);
  // In the browse and album views the music grid starts under the album frame.
  if (Visualizacao_Actual == QLatin1String("1") || Visualizacao_Actual == QLatin1String("2")) {
    vertical(Grelha_Musica, Frame_Album->y() + Frame_Album->height(),
             painel - Frame_Album->height());
  } else {
    vertical(Grelha_Musica, Frame_Album->y(), painel);
  }
  vertical(Grelha_Filmes, Barra_Playlist->y(), painel);
  vertical(Grelha_Radio, topo, B);
  putTop(Barra_Drive, topo);
  const int abaixoSeparadores = Barra_Drive->y() + Barra_Drive->height();
  for (QWidget *w : {static_cast<QWidget *>(Frame_My_Drive), static_cast<QWidget *>(Grelha_Loja),
                     static_cast<QWidget *>(Grelha_Minha_Musica)}) {
    vertical(w, abaixoSeparadores, B - Barra_Drive->height());
  }
  vertical(Grelha_Listas, Barra_Playlist->y(), painel);

  // The status bar at the bottom of the window, its contents centred in it.
  const int hInformacoes = Fundo_Barra_Informacoes->height();
  vertical(Barra_Informacoes, height() - hInformacoes, hInformacoes);
  putTop(Fundo_Barra_Informacoes, 0);
  for (int i = Icon_Barra_Informacoes.LBound(); i <= Icon_Barra_Informacoes.UBound(); ++i) {
    if (Image *icone = Icon_Barra_Informacoes(i)) {
      putTop(icone, centred(hInformacoes, icone->height()));
    }
  }
  const int hLegendas = skinHeight("Button_Menu_Normal");
  vertical(Botao_Legendas, centred(hInformacoes, hLegendas), hLegendas);
  putTop(Icon_Legendas, centred(Botao_Legendas->height(), Icon_Legendas->height()));
  putTop(Label_Legendas, centred(Botao_Legendas->height(), Label_Legendas->height()));

  // The action bar ends where the sidebar ends; the connection bar is level with it.
  vertical(Barra_Botoes_Musica, topo + altura - A, A);
  putTop(Linha_Barra_Botoes_Musica, 0);
  for (int i = Label_Botao.LBound(); i <= Label_Botao.UBound(); ++i) {
    if (Label *l = Label_Botao(i)) {
      putTop(l, centred(Barra_Botoes_Musica->height(), l->height()));
    }
  }
  vertical(Barra_Conexao, altura - A, A);
  putTop(Linha_Barra_Conexao, 0);
}

void Form_Principal::Ajustar_Objectos_Na_Horizontal() {
  // The rating stars, right-aligned in the track bar, 2 apart.
  Image *ultima = Estrela(4);
  putLeft(ultima, Barra_Faixa->width() - ultima->width() - 10);
  for (int k = 3; k >= 0; --k) {
    putLeft(Estrela(k), Estrela(k + 1)->x() - Estrela(k)->width() - 2);
  }
  for (int k = 0; k <= 4; ++k) {
    putTop(Estrela(k), Label_Faixa->y());
  }

  chainTabs();

  // The action labels, each 20 after the end of the one it follows; the chains of
  // some depend on the pane showing. Hidden labels keep their places in a chain.
  auto segue = [this](int k, int depois) {
    Label *antes = Label_Botao(depois);
    putLeft(Label_Botao(k), antes->x() + antes->width() + 20);
  };
  const bool comunidade = !Grelha_Comunidade->isHidden();
  const bool amigos = !Grelha_Amigos->isHidden();
  const bool perfil = !Frame_Perfil->isHidden();
  putLeft(Label_Botao(0), 10);
  putLeft(Label_Botao(6), Label_Botao(0)->x());
  segue(3, 6);
  segue(5, 3);
  segue(1, 5);
  segue(2, 1);
  putLeft(Label_Botao(7), 10);
  segue(9, 5);
  if (comunidade) {
    segue(10, 9);
  } else if (perfil) {
    putLeft(Label_Botao(10), 10);
  }
  if (amigos) {
    segue(12, 9);
  } else if (perfil) {
    putLeft(Label_Botao(12), 10);
  }
  if (comunidade) {
    segue(11, 10);
  } else if (amigos || perfil) {
    segue(11, 12);
  }
  if (!Grelha_Minha_Musica->isHidden()) {
    segue(4, 1);
  } else if (!Grelha_Listas->isHidden()) {
    segue(4, 7);
  } else if (amigos) {
    segue(4, 11);
  } else if (!Grelha_Filmes->isHidden() || !Grelha_Musica->isHidden()) {
    segue(4, 0);
  }
  segue(8, 4);
  segue(13, 3);
  segue(14, 13);
  segue(15, 14);
  segue(16, 15);
  segue(17, 3);
  segue(18, 17);
  segue(19, 18);
  putLeft(Label_Botao(20), 10);
  Imagem_Votar->move(Label_Botao(20)->x() + Label_Botao(20)->width() + 10,
                     centred(Barra_Botoes_Musica->height(), Imagem_Votar->height()));

  // The status bar: icons 0 to 3 from the left, the subtitles button after them,
  // the counter across the whole bar, icons 5 and 4 and the messages button at
  // the right.
  place(Barra_Informacoes, 1, Barra_Informacoes->y(), width() - 2, Barra_Informacoes->height());
  const int w = Barra_Informacoes->width();
  const int h = Barra_Informacoes->height();
  stretch(Fundo_Barra_Informacoes);
  place(Fundo_Barra_Informacoes, 0, Fundo_Barra_Informacoes->y(), w,
        Fundo_Barra_Informacoes->height());
  putTop(Label_Contador, centred(h, Label_Contador->height()));
  putWidth(Label_Contador, w);
  putLeft(Label_Contador, centred(w, Label_Contador->width()));
  putLeft(Icon_Barra_Informacoes(0), 10);
  for (int k = 1; k <= 3; ++k) {
    Image *antes = Icon_Barra_Informacoes(k - 1);
    putLeft(Icon_Barra_Informacoes(k), antes->x() + antes->width());
  }
  const QSize legendas = Form_Skin::instance()->pictureSize("Button_Menu_Normal");
  putWidth(Botao_Legendas, legendas.width());
  putLeft(Botao_Legendas, Icon_Barra_Informacoes(3)->x() + Icon_Barra_Informacoes(3)->width() + 10);
  putLeft(Icon_Legendas, 4);
  putWidth(Label_Legendas, Botao_Legendas->width());
  Image *cinco = Icon_Barra_Informacoes(5);
  putLeft(cinco, w - cinco->width() - 10);
  Image *quatro = Icon_Barra_Informacoes(4);
  putLeft(quatro, cinco->x() - quatro->width());
  const QSize mensagens = Form_Skin::instance()->pictureSize("Button_Menu_Standard_Normal");
  place(Botao_Mensagens, quatro->x() - mensagens.width() - 10, centred(h, mensagens.height()),
        mensagens.width(), mensagens.height());
  Icon_Mensagens->move(4, centred(Botao_Mensagens->height(), Icon_Mensagens->height()));
  place(Label_Mensagens, Label_Mensagens->x(),
        centred(Botao_Mensagens->height(), Label_Mensagens->height()), Botao_Mensagens->width(),
        Label_Mensagens->height());

  // The action bar across the central column; the connection bar across the sidebar.
  place(Barra_Botoes_Musica, centralLeft(), Barra_Botoes_Musica->y(), centralWidth(),
        Barra_Botoes_Musica->height());
  place(Linha_Barra_Botoes_Musica, 0, Linha_Barra_Botoes_Musica->y(), Barra_Botoes_Musica->width(),
        Linha_Barra_Botoes_Musica->height());
  place(Barra_Conexao, 0, Barra_Conexao->y(), Barra_Lateral->width(), Barra_Conexao->height());
  place(Linha_Barra_Conexao, 0, Linha_Barra_Conexao->y(), Barra_Conexao->width(),
        Linha_Barra_Conexao->height());
}
