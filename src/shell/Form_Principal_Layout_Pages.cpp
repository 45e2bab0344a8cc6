// The main window's layout pass, second half: My other drive and the online list
// grids, the profile pane, the Music link page, the cover header, the browse grids,
// the magnifier, the open-playlist grid, the resize grip, the event box and the App
// library pages with the details panel.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "shell/LayoutMath.h"

#include <cmath>

using namespace LayoutMath;

namespace {

// Sizes are read from the skin again on every pass and nothing is kept here, so the controls
// placed from them follow the pictures the skin reports at that moment.
QSize skin(const char *picture) {
  return Form_Skin::instance()->pictureSize(QLatin1String(picture));
}

// Puts a control on the rectangle of another.
void copyRect(QWidget *to, const QWidget *from) {
  // A widget's geometry is relative to its own parent, so the two rectangles coincide on screen
  // only while both widgets share a container.
  to->setGeometry(from->geometry());
}

} // namespace

// Runs after layoutSidebar and layoutTabStrip, because centralLeft(), centralWidth() and the
// strip's position are read here as already settled.
void Form_Principal::layoutMyDrive() {
  place(Frame_My_Drive, centralLeft(), Frame_My_Drive->y(), centralWidth(),
        Frame_My_Drive->height());
  const int w = Frame_My_Drive->width();
  place(Shape_Sky(0), 0, 0, w, Imagem_Nuvens->height());
  place(Shape_Sky(1), 0, 0, w, Imagem_Nuvens->height());

  const QSize preco = skin("Image_Precos");
  // The 120 is four gaps of 30: one before each card and one after the last. With cards 200 wide
  // the frame is 720, the cards stand at 30, 260 and 490, and the last ends at 690. A change to
  // the gaps below needs the same change here.
  const int largura = 3 * preco.width() + 120;
  // Centred in the page, or from its left edge when the page is narrower.
  place(Frame_Home, w >= largura ? centred(w, largura) : 0, 0, largura, Frame_Home->height());
  for (int i = 0; i < 3; ++i) {
    PictureBox *cartao = Picture_Tabela(i);
    // The card takes its size before the labels are centred, since their left edges are worked out
    // from its width. Only the lefts are set; the tops stay as they were.
    cartao->resize(preco);
    putLeft(Label_Plano(i), 10);
    putLeft(Label_Preco(i), centred(cartao->width(), Label_Preco(i)->width()));
    putLeft(Label_Mensalidade(i), centred(cartao->width(), Label_Mensalidade(i)->width()));
  }
  // Left to right, as each card starts from the position and width of the one before it.
  putLeft(Picture_Tabela(0), 30);
  putLeft(Picture_Tabela(1), Picture_Tabela(0)->width() + Picture_Tabela(0)->x() + 30);
  putLeft(Picture_Tabela(2), Picture_Tabela(1)->width() + Picture_Tabela(1)->x() + 30);
  putLeft(Label_Texto(3), centred(Frame_Home->width(), Label_Texto(3)->width()));

  // The online list grids and the profile pane share one rectangle under the tab
  // strip, down to the update bar or the action bar.
  place(Grelha_Contactos, centralLeft(), Barra_Drive->height() + Barra_Drive->y(), centralWidth(),
        onlinePageHeight());
  // Grelha_Contactos must already be placed, as its rectangle is the one copied. The casts give
  // the list a single element type, which the braces need to mix grid and frame classes.
  for (QWidget *g :
       {static_cast<QWidget *>(Grelha_Eventos), static_cast<QWidget *>(Grelha_Mensagens),
        static_cast<QWidget *>(Grelha_Ficheiros), static_cast<QWidget *>(Grelha_Recentes),
        static_cast<QWidget *>(Grelha_Favoritos), static_cast<QWidget *>(Grelha_Comunidade),
        static_cast<QWidget *>(Grelha_Amigos), static_cast<QWidget *>(Frame_Perfil)}) {
    copyRect(g, Grelha_Contactos);
  }
  // These two grids keep their own top and height; only the left edge and width follow the central
  // column here.
  place(Grelha_Loja, centralLeft(), Grelha_Loja->y(), centralWidth(), Grelha_Loja->height());
  place(Grelha_Minha_Musica, centralLeft(), Grelha_Minha_Musica->y(), centralWidth(),
        Grelha_Minha_Musica->height());
}

// Besides the page itself this places the cover header, the browse grids, the magnifier,
// Grelha_Listas, the grip and the event box. It therefore has to follow layoutSearchBox,
// layoutAlbumFrame and layoutPanesAndVideo, which set the search box, Frame_Album and Grelha_Radio
// that it measures from.
void Form_Principal::layoutMusicLink() {
  // The page has the rectangle of the online list grids.
  place(Frame_Music_Link, centralLeft(), Barra_Drive->height() + Barra_Drive->y(), centralWidth(),
        onlinePageHeight());
  const int w = Frame_Music_Link->width();
  const int h = Frame_Music_Link->height();
  place(Fundo_Frame_Music_Link, 0, 0, w, h);
  const QSize caixa = skin("Fundo_Frame_Caixa_Pesquisa");
  place(Frame_Caixa_Pesquisa, centred(w, caixa.width()), centred(h, caixa.height()), caixa.width(),
        caixa.height());
  // The two lines are stacked upwards from the search frame, so the lower one goes first. With the
  // frame at 300 and labels 20 and 30 high, the lower lands at 260 and the upper at 225.
  Label *baixo = Label_Texto(5);
  baixo->move(centred(w, baixo->width()), Frame_Caixa_Pesquisa->y() - baixo->height() - 20);
  Label *cima = Label_Texto(4);
  cima->move(centred(w, cima->width()), baixo->y() - cima->height() - 5);
  // The button keeps a right margin equal to its top.
  putTop(Botao_Pesquisar, centred(Frame_Caixa_Pesquisa->height(), Botao_Pesquisar->height()));
  // Reads the top set just above, so the order matters. In a frame 400 by 40, a button 80 by 30
  // gets top 5 and left 315, which leaves 5 at the right.
  putLeft(Botao_Pesquisar,
          Frame_Caixa_Pesquisa->width() - Botao_Pesquisar->width() - Botao_Pesquisar->y());
  // The 30 is the left margin of 15 plus an equal gap before the button: in the same example the
  // field is 285 wide and ends at 300, 15 short of the button.
  place(Text_Pesquisar, 15, centred(Frame_Caixa_Pesquisa->height(), Text_Pesquisar->height()),
        Frame_Caixa_Pesquisa->width() - Botao_Pesquisar->width() - Botao_Pesquisar->y() - 30,
        Text_Pesquisar->height());

  // The cover header; the cover picture under it follows at the next pass.
  PictureBox *cabecalho = Separador_Barra_Lateral(3);
  place(cabecalho, 0, 0, Barra_Lateral->width(), skin("Bar_View_Cover").height());
  Label *legenda = Label_Topico_Barra_Lateral(3);
  place(legenda, 0, centred(cabecalho->height(), legenda->height()), cabecalho->width(),
        legenda->height());

  // The browse grids side by side, 1 pixel apart; the genre grid takes the rest.
  place(Frame_Grelhas_Pesquisa, 0, 0, Frame_Album->width(),
        Frame_Album->height() - Linha_Frame_Album->height());
  const int pw = Frame_Grelhas_Pesquisa->width();
  // Only the first two grids use the rounded third; the genre grid absorbs the rounding so that
  // the row ends exactly at the frame's edge. For 800 the third is 267, the grids start at 0, 268
  // and 536, and the last is 264 wide.
  const int terco = static_cast<int>(std::nearbyint(pw / 3.0));
  place(Grelha_Artista, 0, Grelha_Artista->y(), terco, Frame_Grelhas_Pesquisa->height());
  place(Grelha_Album, Grelha_Artista->width() + Grelha_Artista->x() + 1, Grelha_Album->y(), terco,
        Grelha_Artista->height());
  place(Grelha_Genero, Grelha_Album->width() + Grelha_Album->x() + 1, Grelha_Genero->y(),
        pw - Grelha_Artista->width() - 1 - Grelha_Album->width() - 1, Grelha_Artista->height());

  // The magnifier keeps a right margin equal to its top.
  QWidget *box = Barra_Caixa_Pesquisar_Musica;
  putTop(Image_Lupa, centred(box->height(), Image_Lupa->height()));
  // layoutSearchBox ends the text field 28 before the box's right end, so the magnifier's width
  // plus this margin has to stay within 28 to keep clear of the text.
  putLeft(Image_Lupa, box->width() - Image_Lupa->width() - Image_Lupa->y());

  // Follows the radio grid, which spans the whole central column even while the playlist panel is
  // on.
  place(Grelha_Listas, Grelha_Radio->x(), Grelha_Listas->y(), Grelha_Radio->width(),
        Grelha_Listas->height());

  // The grip's position is inside the status bar, so the bar's own x and y are not added; the
  // event box below lies outside the bar and does add them.
  Botao_Redimensionar->move(Barra_Informacoes->width() - Botao_Redimensionar->width(),
                            Barra_Informacoes->height() - Botao_Redimensionar->height());
  // The event box stands on the right end of the status bar.
  Frame_Evento->move(Barra_Informacoes->width() + Barra_Informacoes->x() - Frame_Evento->width(),
                     Barra_Informacoes->y() - Frame_Evento->height());
  place(Shape_Evento, 0, 0, Frame_Evento->width(), Shape_Evento->height());
}

void Form_Principal::layoutAppLibrary() {
  const int alturaAccoes = skin("Fundo_Barra_Botoes_Musica").height();
  // isHidden() tells whether the bar itself was hidden, not whether it is on screen, so the result
  // also holds while a parent is not showing.
  const int actualizar = Barra_Actualizar->isHidden() ? 0 : Barra_Actualizar->height();
  place(Frame_Programas, centralLeft(), Barra_Lateral->y(), centralWidth(),
        Barra_Lateral->height() - alturaAccoes - actualizar);
  const int w = Frame_Programas->width();
  const int h = Frame_Programas->height();
  Image *topo = Barra_Top_Frame_Programas;
  place(topo, 0, 0, w, topo->height());
  Separador_Frame_Programas(0)->move(0, 0);
  // Ascending order is needed, as each tab starts where the previous one ends. The 40 is 20 on
  // each side of the caption: a caption 60 wide gives a tab of 100.
  for (int k = 1; k <= 3; ++k) {
    Image *antes = Separador_Frame_Programas(k - 1);
    Image *tab = Separador_Frame_Programas(k);
    Label *legenda = Label_Frame_Programas(k);
    place(tab, antes->width() + antes->x(), 0, legenda->width() + 40, tab->height());
    legenda->move(tab->x() + 20, centred(topo->height(), legenda->height()) + topo->y());
  }

  // The home page: two titles, a row of category icons 40 apart, the caption line.
  QWidget *home = Frame_Programas_Home;
  const int icones = 5;
  // Five icons need six gaps. With icons 64 wide the page is 560, the icons start at 40, 144, 248,
  // 352 and 456, and 40 remains at the right. The sum measures icon 0 only, so it relies on all
  // five being equally wide.
  const int larguraHome = icones * Icon_Pasta_Categoria(0)->width() + (icones + 1) * 40;
  // The width comes first because the titles are centred on it. The height is left alone and is
  // read below to centre the page.
  putWidth(home, larguraHome);
  Label *t0 = Label_Titulo_Frame_Programas(0);
  Label *t1 = Label_Titulo_Frame_Programas(1);
  t0->move(centred(home->width(), t0->width()), 0);
  t1->move(centred(home->width(), t1->width()), t0->height() + t0->y() + 5);
  Image *i0 = Icon_Pasta_Categoria(0);
  i0->move(40, t1->height() + t1->y() + 30);
  for (int k = 1; k < icones; ++k) {
    Image *antes = Icon_Pasta_Categoria(k - 1);
    Icon_Pasta_Categoria(k)->move(antes->width() + antes->x() + 40, i0->y());
  }
  Label *t2 = Label_Titulo_Frame_Programas(2);
  place(t2, 0, i0->height() + i0->y() + 10, home->width(), t2->height());
  putTop(home, h >= home->height() ? centred(h, home->height()) : topo->height() + topo->y());
  // When the page is narrower than its content, the content starts at the left edge and is cut off
  // at the right instead of losing its first icons.
  putLeft(home, w >= home->width() ? centred(w, home->width()) : 0);

  // The list page and its rows; the rows' tops belong to the list itself.
  place(Frame_Lista, 0, topo->height() + topo->y(), w, h - topo->height());
  const QSize linha = skin("Linha_Normal");
  const QSize botao = skin("Botao_Linha_Normal");
  const QSize botao2 = skin("Botao_Linha_2_Normal");
  // The row widths are set before the next loop, which measures the buttons from each row's right
  // end.
  for (int i = 0; i <= 20; ++i) {
    PictureBox *row = Pic_Linha(i);
    place(row, row->x(), row->y(), Frame_Lista->width(), linha.height());
  }
  Label_Nenum_Resultado->move(16, 16);
  for (int i = 0; i <= 20; ++i) {
    PictureBox *row = Pic_Linha(i);
    PictureBox *mais = Botao_Mais_Informacoes(i);
    place(mais, mais->x(), mais->y(), botao.width(), botao.height());
    // Every pass hides this button and the two below it in all rows, whatever state they were in,
    // so code that shows them has to do so after the pass.
    mais->hide();
    Label *lm = Label_Mais_Informacoes(i);
    place(lm, 0, centred(mais->height(), lm->height()), mais->width(), lm->height());

    PictureBox *remover = Botao_Remover_Transferencia(i);
    // The buttons are laid from the right end inwards, 8 apart. In a row 600 wide with buttons of
    // 90, this one starts at 502 and the run button at 404.
    place(remover, row->width() - botao2.width() - 8, mais->y(), botao2.width(), botao2.height());
    remover->hide();
    Label *lr = Label_Remover_Transferencia(i);
    place(lr, 0, centred(remover->height(), lr->height()), remover->width(), lr->height());

    PictureBox *executar = Botao_Executar_Programa(i);
    place(executar, remover->x() - botao2.width() - 8, mais->y(), botao2.width(), botao2.height());
    executar->hide();
    Label *le = Label_Executar_Programa(i);
    place(le, 0, centred(executar->height(), le->height()), executar->width(), le->height());
  }
  for (int i = 0; i <= 20; ++i) {
    QWidget *remover = Botao_Remover_Transferencia(i);
    // The progress bar takes the remove button's exact rectangle, so the buttons must be placed
    // first.
    place(Progresso(i), remover->x(), remover->y(), botao2.width(), botao2.height());
  }
}

// Must follow layoutAppLibrary, which sizes Frame_Programas and its top strip. The panel gets the
// same rectangle as Frame_Lista.
void Form_Principal::layoutProgramDetails() {
  QWidget *topo = Barra_Top_Frame_Programas;
  QWidget *painel = Frame_Informacoes;
  place(painel, 0, topo->height() + topo->y(), Frame_Programas->width(),
        Frame_Programas->height() - topo->height());
  const int w = painel->width();
  const int h = painel->height();

  Image_Logo->move(40, 40);
  Label *nome = Label_Frame_Informacoes(0);
  nome->move(Image_Logo->width() + Image_Logo->x() + 15, Image_Logo->y() + 10);
  Label_Frame_Informacoes(1)->move(nome->x(), nome->height() + nome->y() + 3);
  // Placed from the name's present width, so it ends up 5 after the name only if that label
  // already has its final width.
  Label_Frame_Informacoes(5)->move(nome->width() + nome->x() + 5, nome->y() + 5);
  const int estrelas = Form_Skin::instance()->pictureSize("Image_Estrelas_0").width();
  place(Frame_Avaliacao, w - estrelas - 20, Image_Logo->y(), estrelas, Frame_Avaliacao->height());
  Label *votos = Label_Frame_Informacoes(2);
  place(votos, votos->x(), votos->y(), Frame_Avaliacao->width(), votos->height());

  // The download strip, with the file name and the button inside it as far from
  // its ends as from its top.
  const QSize botao = skin("Botao_Programas");
  // The extra 10 leaves 5 above and below the button.
  place(Shape_Transferir, 20, Shape_Transferir->y(), w - 40, botao.height() + 10);
  Label *ficheiro = Label_Frame_Informacoes(3);
  putTop(ficheiro, centred(Shape_Transferir->height(), ficheiro->height()) + Shape_Transferir->y());
  // The strip's top is taken off to get the gap inside it, then its left is added. With the strip
  // at 20, 120 and the label at 132, the gap is 12 and the left is 32.
  putLeft(ficheiro, ficheiro->y() - Shape_Transferir->y() + Shape_Transferir->x());
  PictureBox *transferir = Botao_Frame_Informacoes(0);
  // Worked out before placing, because the button's left depends on the same gap. A strip ending
  // at 780 with a gap of 5 puts a button 100 wide at 675.
  const int topoTransferir =
      centred(Shape_Transferir->height(), botao.height()) + Shape_Transferir->y();
  place(transferir,
        Shape_Transferir->width() + Shape_Transferir->x() - botao.width() -
            (topoTransferir - Shape_Transferir->y()),
        topoTransferir, botao.width(), botao.height());
  Label *l0 = Label_Botao_Frame_Informacoes(0);
  place(l0, 0, centred(transferir->height(), l0->height()), transferir->width(), l0->height());
  // Shares the button's rectangle; this pass does not change which of the two is visible.
  place(ProgressBar1, transferir->x(), transferir->y(), transferir->width(), transferir->height());

  // The screenshot in its frame, level with the description.
  const QSize foto = skin("Foto_Programa");
  place(Shape_Foto, Shape_Transferir->width() + Shape_Transferir->x() - (foto.width() + 4),
        Text_Informacao->y(), foto.width() + 4, foto.height() + 4);
  // The frame is 4 larger than the picture each way, so an offset of 2 leaves an even border. The
  // frame's right end lines up with the download strip's.
  place(Image_Tela, Shape_Foto->x() + 2, Shape_Foto->y() + 2, foto.width(), foto.height());
  Label_Frame_Informacoes(4)->move(Shape_Transferir->x(),
                                   Text_Informacao->height() + Text_Informacao->y() + 10);

  // The state strip 20 above the bottom, with the run and cancel buttons.
  place(Shape_Estado, Shape_Transferir->x(), h - Shape_Transferir->height() - 20,
        Shape_Transferir->width(), Shape_Transferir->height());
  // Uses the download button's left, so the two buttons line up, and sits centred in a strip of
  // the same height.
  PictureBox *executar = Botao_Frame_Informacoes(2);
  place(executar, transferir->x(),
        centred(Shape_Estado->height(), botao.height()) + Shape_Estado->y(), botao.width(),
        botao.height());
  Label *l2 = Label_Botao_Frame_Informacoes(2);
  place(l2, 0, centred(executar->height(), l2->height()), executar->width(), l2->height());
  PictureBox *cancelar = Botao_Frame_Informacoes(1);
  // Takes its size from the run button and stands 8 to its left, so that one has to be placed
  // first.
  place(cancelar, executar->x() - executar->width() - 8, executar->y(), executar->width(),
        executar->height());
  Label *l1 = Label_Botao_Frame_Informacoes(1);
  place(l1, 0, centred(cancelar->height(), l1->height()), cancelar->width(), l1->height());
  Image_Download->move(Shape_Estado->x() + 10,
                       centred(Shape_Estado->height(), Image_Download->height()) +
                           Shape_Estado->y());
  Label *estado = Label_Frame_Informacoes(6);
  estado->move(Image_Download->width() + Image_Download->x() + 5,
               centred(Shape_Estado->height(), estado->height()) + Shape_Estado->y());
}
