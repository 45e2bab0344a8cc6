// Construction of the main window's pages: My other drive, the profile pane, the
// Music link page, the event box and the App library.
#include "shell/Form_Principal.h"

#include "shell/MainWindowBuild.h"

using namespace MainWindowBuild;

namespace {

// The colour of the sky band, &H00CBB534&.
const QColor Cor_Ceu(0x34, 0xB5, 0xCB);

// The outline takes the fill colour, so the band shows no edge. The shape is handed back so that a
// call can be wrapped around element() and followed directly by setGeometry().
Shape *sky(Shape *s) {
  s->setFillStyle(0);
  s->setFillColor(Cor_Ceu);
  s->setBorderColor(Cor_Ceu);
  return s;
}

} // namespace

// Builds the page from the outside in, because each control needs its parent to exist and takes
// its position relative to it. width() is read at this moment, so the window must already have its
// size when this runs.
void Form_Principal::buildMyDrive() {
  // The left edge is at 219 and the width is 220 less than the window's, which leaves one pixel
  // free on the right: in a window 1000 wide the page covers columns 219 to 998.
  Frame_My_Drive = box(this, "Frame_My_Drive", QRect(219, 116, width() - 220, 552));
  Frame_My_Drive->hide();
  // This band lies on the outer frame and the second one on Frame_Home. Frame_Home is only 924
  // wide and cuts its own band there, so in a window wider than 1144 this one carries the colour
  // on to the right.
  sky(element(Shape_Sky, 0, Frame_My_Drive))->setGeometry(0, 0, width() - 220, 280);
  element(Label4, 0, Frame_My_Drive)->setGeometry(0, 0, 1, 13);

  // At 793 high this is taller than the 552 of its parent, so its lowest 241 pixels are cut off
  // while it stands at the top.
  Frame_Home = box(Frame_My_Drive, "Frame_Home", QRect(0, 0, 924, 793));
  sky(element(Shape_Sky, 1, Frame_Home))->setGeometry(0, 0, width() - 220, 280);
  Imagem_Nuvens = image(Frame_Home, "Imagem_Nuvens", QRect(40, 0, 339, 280));
  Imagem_Nuvens->setPicture(skinPicture("Imagem_Nuvens"));
  static const QPoint textos[] = {QPoint(456, 24), QPoint(456, 64), QPoint(488, 128),
                                  QPoint(0, 312)};
  // Label_Texto is shared between two pages: indexes 0 to 3 belong here, and buildMusicLink takes
  // 4 and 5. A new text on this page must not reuse those two.
  for (int k = 0; k < 4; ++k) {
    Label *l = element(Label_Texto, k, Frame_Home);
    l->move(textos[k]);
    l->setAutoSize(true);
  }
  Label_Texto(0)->setCaption(QStringLiteral("My other drive"));
  Botao_Aderir_Agora = image(Frame_Home, "Botao_Aderir_Agora", QRect(488, 168, 224, 48));
  Botao_Aderir_Agora->setPicture(skinPicture("Botao_Aderir_Agora"));
  // Created after the button picture, so it is stacked above it. The button spans y 168 to 216,
  // and the caption starts 16 pixels down inside it with the same left edge and width.
  Label_Aderir_Agora = label(Frame_Home, "Label_Aderir_Agora", {}, false, QRect(488, 184, 224, 18));
  Label_Aderir_Agora->setAlignment(2);
  // The headlines on the sky band: white, the first one large.
  QFont titulo = font();
  // titulo is a copy of the window's font, so enlarging it leaves the other controls as they are.
  titulo.setPointSizeF(20);
  titulo.setBold(true);
  Label_Texto(0)->setFont(titulo);
  // Label_Texto(3) is left out on purpose of position: it stands at y 312, below the band, which
  // ends at 280, where white would have no sky behind it.
  for (Label *l : {Label_Texto(0), Label_Texto(1), Label_Texto(2), Label_Aderir_Agora}) {
    l->setForeColor(Qt::white);
  }

  static const char *const planos[] = {"PADRÃO", "AVANÇADO", "PROFISSIONAL"};
  for (int i = 0; i < 3; ++i) {
    // The cards stand 298 apart, at x 30, 328 and 626. A card picture wider than 298 would overlap
    // its neighbour and pass the right edge of Frame_Home, since 626 + 298 is 924.
    PictureBox *cartao = element(Picture_Tabela, i, Frame_Home);
    // The card gets its size from the same skin picture that Carregar_Skin later paints on it, so
    // size and picture agree.
    cartao->setGeometry(QRect(QPoint(30 + 298 * i, 376), skinSize("Image_Precos")));
    // Adds one label to the current card. The card is captured by value, while the index is a
    // parameter of its own that hides the loop's i. An empty text leaves the label blank for now.
    auto legenda = [cartao](ControlArray<Label> &a, int i, QPoint onde, const QString &texto) {
      Label *l = element(a, i, cartao);
      l->move(onde);
      l->setAutoSize(true);
      l->setCaption(texto);
      return l;
    };
    legenda(Label_Plano, i, QPoint(10, 16), QString::fromUtf8(planos[i]));
    legenda(Label_Preco, i, QPoint(100, 88), {});
    legenda(Label_Mensalidade, i, QPoint(80, 165), QString::fromUtf8("Mensalidade p/ mês"));
    legenda(Label_Funcionalidades, i, QPoint(8, 232), {});
    element(Label_Dados, i, cartao)->setGeometry(8, 248, 273, 13);
    element(Label_Ficheiros, i, cartao)->setGeometry(8, 264, 273, 13);
  }
  // The badge is a child of the middle card, so it can only be made after the loop has created
  // Picture_Tabela(1). The shape comes before its label so that the text is stacked on top.
  Shape_Popular = new Shape(Picture_Tabela(1), "Shape_Popular");
  Shape_Popular->setShapeKind(Shape::RoundedRectangle);
  Shape_Popular->setGeometry(160, 8, 97, 25);
  Label_Popular = label(Picture_Tabela(1), "Label_Popular", QStringLiteral("Mais popular"), true,
                        QRect(172, 13, 1, 13));
}

// This page has the same rectangle as the My other drive and Music link pages, so they cover one
// another when shown together. It starts hidden, and Ocultar_Frame_Central hides it along with
// them.
void Form_Principal::buildProfile() {
  Frame_Perfil = box(this, "Frame_Perfil", QRect(219, 116, width() - 220, 552));
  Frame_Perfil->hide();
  Imagem_Foto = image(Frame_Perfil, "Imagem_Foto", QRect(16, 16, 128, 128));
  Label_Nickname = label(Frame_Perfil, "Label_Nickname", {}, true, QRect(184, 24, 1, 13));
  static const char *const campos[] = {
      "Nome:", "Email:", "Género:", "Data de nascimento:", "País:"};
  // Each field is a pair under the same index: the fixed caption in Label_Frame_Perfil and, 16
  // pixels lower, its value in Label_Perfil. Rows are 48 apart, so for k = 4 the caption is at y
  // 264 and the value at 280.
  for (int k = 0; k < 5; ++k) {
    Label *campo = element(Label_Frame_Perfil, k, Frame_Perfil);
    campo->move(184, 72 + 48 * k);
    campo->setAutoSize(true);
    campo->setCaption(QString::fromUtf8(campos[k]));
    Label *valor = element(Label_Perfil, k, Frame_Perfil);
    valor->move(184, 88 + 48 * k);
    valor->setAutoSize(true);
  }
  element(Linha_Frame_Perfil, 0, Frame_Perfil)->setPoints(16, 168, 136, 168);
  element(Linha_Frame_Perfil, 1, Frame_Perfil)->setPoints(184, 56, 528, 56);
}

// Must run before Carregar_Skin, whose wallpaper step uses Fundo_Frame_Music_Link without checking
// the pointer.
void Form_Principal::buildMusicLink() {
  Frame_Music_Link = box(this, "Frame_Music_Link", QRect(219, 116, width() - 220, 552));
  Frame_Music_Link->hide();
  // The background is the first child of the page, so the search box and the headlines made later
  // are stacked above it.
  Fundo_Frame_Music_Link =
      image(Frame_Music_Link, "Fundo_Frame_Music_Link", QRect(0, 0, width() - 220, 552));
  Fundo_Frame_Music_Link->setStretch(true);
  // It stays hidden until applyWallpaper finds the preference switched on and the file present.
  Fundo_Frame_Music_Link->hide();
  // The box takes its size from the skin, but its contents have fixed places: the button reaches x
  // 446 and y 46, so a smaller picture would cut it off.
  Frame_Caixa_Pesquisa = box(Frame_Music_Link, "Frame_Caixa_Pesquisa",
                             QRect(QPoint(349, 250), skinSize("Fundo_Frame_Caixa_Pesquisa")));
  Frame_Caixa_Pesquisa->setPicture(skinPicture("Fundo_Frame_Caixa_Pesquisa"));
  Text_Pesquisar = new TextBox(Frame_Caixa_Pesquisa, "Text_Pesquisar");
  Text_Pesquisar->setGeometry(15, 16, 376, 19);
  Text_Pesquisar->setText(QString::fromUtf8("Pesquisar música"));
  Botao_Pesquisar = image(Frame_Caixa_Pesquisa, "Botao_Pesquisar", QRect(406, 6, 40, 40));
  Botao_Pesquisar->setPicture(skinPicture("Botao_Pesquisar_Music_Link"));
  // These continue the array begun in buildMyDrive. Only their look and text are set here, not a
  // position.
  for (int k = 4; k <= 5; ++k) {
    element(Label_Texto, k, Frame_Music_Link)->setAutoSize(true);
  }
  // The headlines, white on the page's colour: a large title over its line.
  QFont titulo = font();
  titulo.setPointSizeF(20);
  titulo.setBold(true);
  Label_Texto(4)->setFont(titulo);
  for (int k = 4; k <= 5; ++k) {
    Label_Texto(k)->setForeColor(Qt::white);
  }
  Label_Texto(4)->setCaption(QStringLiteral("Music Link"));
  Label_Texto(5)->setCaption(QString::fromUtf8("PESQUISE, OUÇA E TRANSFIRA MÚSICAS"));
}

void Form_Principal::buildEventBox() {
  // Anchors the box to the lower right corner, 27 pixels above the window's bottom edge and one
  // pixel from the right. In a window of 1000 by 700 it starts at 749, 592 and ends at y 673.
  Frame_Evento = box(this, "Frame_Evento", QRect(width() - 251, height() - 27 - 81, 250, 81));
  Frame_Evento->hide();
  Shape_Evento = new Shape(Frame_Evento, "Shape_Evento");
  // The shape starts 8 pixels above the frame and runs far below its 81 pixels, so its top and
  // bottom edges are clipped away.
  Shape_Evento->setGeometry(16, -8, 234, 200);
  Image1 = image(Frame_Evento, "Image1", QRect(16, 8, 48, 44));
  Label *titulo = element(Label_Evento, 0, Frame_Evento);
  titulo->move(80, 16);
  titulo->setAutoSize(true);
  titulo->setCaption(QStringLiteral("Evento"));
  Label *descricao = element(Label_Evento, 1, Frame_Evento);
  descricao->setGeometry(80, 32, 160, 37);
  descricao->setWordWrap(true);
  // Lies inside the area of Image1 and is created after it, so its text is drawn over the picture.
  Label *dia = element(Label_Evento, 2, Frame_Evento);
  dia->setGeometry(16, 28, 48, 23);
  dia->setAlignment(2);
  Label *fechar = element(Label_Evento, 3, Frame_Evento);
  fechar->move(232, 0);
  fechar->setAutoSize(true);
  // The spaces around the letter widen the auto-sized label, which gives a larger target than the
  // letter alone.
  fechar->setCaption(QStringLiteral(" x "));
}

void Form_Principal::buildAppLibrary() {
  // Starts 22 pixels higher than the other pages, at 94 instead of 116, to make room for the tab
  // bar. The inner pages start at y 22, so their content lines up with those pages, and the bottom
  // edge is 668 in both cases.
  Frame_Programas = box(this, "Frame_Programas", QRect(219, 94, width() - 220, 574));
  Frame_Programas->hide();
  Barra_Top_Frame_Programas =
      image(Frame_Programas, "Barra_Top_Frame_Programas", QRect(0, 0, width() - 220, 22));
  Barra_Top_Frame_Programas->setStretch(true);
  Barra_Top_Frame_Programas->setPicture(skinPicture("Barra_Top_Frame_Programas"));
  // Index 0 is the home tab, which shows an icon and takes that icon's size. The text tabs follow
  // from index 1.
  element(Separador_Frame_Programas, 0, Frame_Programas)->resize(skinSize("Icon_Home_Normal"));
  static const char *const separadores[] = {"Instalados", "Categoria", "Nome do programa"};
  for (int k = 1; k <= 3; ++k) {
    // The same k == 1 condition is passed for the tab and for its label below, so that both start
    // in the same state.
    Image *tab = element(Separador_Frame_Programas, k, Frame_Programas, k == 1);
    tab->setStretch(true);
    tab->resize(skinSize("Botao_Barra_Normal"));
  }
  for (int k = 1; k <= 3; ++k) {
    Label *l = element(Label_Frame_Programas, k, Frame_Programas, k == 1);
    l->setAutoSize(true);
    // The texts count from 0 but the labels from 1, because the home tab has no caption: label 1
    // takes entry 0, "Instalados".
    l->setCaption(QString::fromUtf8(separadores[k - 1]));
  }

  // Home page.
  Frame_Programas_Home = box(Frame_Programas, "Frame_Programas_Home", QRect(0, 22, 880, 257));
  static const char *const titulos[] = {"APP LIBRARY",
                                        "SELECIONE A CATEGORIA DO PROGRAMA QUE PRETENDE PESQUISAR"};
  for (int k = 0; k < 2; ++k) {
    Label *l = element(Label_Titulo_Frame_Programas, k, Frame_Programas_Home);
    l->setAutoSize(true);
    l->setCaption(QString::fromUtf8(titulos[k]));
  }
  // The index selects both the place and the picture: icon 3 stands at x 544 and shows
  // Icon_Pasta_Categoria_3.
  for (int k = 0; k < 5; ++k) {
    Image *icone = element(Icon_Pasta_Categoria, k, Frame_Programas_Home);
    icone->move(40 + 168 * k, 60);
    icone->setPicture(skinPicture("Icon_Pasta_Categoria_" + QString::number(k)));
  }
  // Starts without a caption, and Repor_Objectos empties it again, so it is meant for passing text
  // only. It spans the whole 880 pixels of the page.
  Label *categoria = element(Label_Titulo_Frame_Programas, 2, Frame_Programas_Home);
  categoria->setGeometry(0, 173, 880, 13);
  categoria->setAlignment(2);

  // List page.
  Frame_Lista = box(Frame_Programas, "Frame_Lista", QRect(0, 22, width() - 220, 552));
  Frame_Lista->hide();
  // The rows are children of Frame_Lista, so this call has to follow its creation.
  buildProgramRows();
  Label_Nenum_Resultado =
      label(Frame_Lista, "Label_Nenum_Resultado",
            QStringLiteral("Nenhum programa foi encontrado com esta categoria."), true,
            QRect(16, 16, 1, 13));
  Label_Nenum_Resultado->hide();

  buildProgramDetails();
}

// Creates a fixed set of 21 rows in advance, with each row's controls under the row's own index in
// their arrays. Code that fills the list must stay within indexes 0 to 20.
void Form_Principal::buildProgramRows() {
  const QSize botao = skinSize("Botao_Linha_Normal");
  const QSize botao2 = skinSize("Botao_Linha_2_Normal");
  auto legendaBotao = [](ControlArray<Label> &a, int i, PictureBox *b, const char *texto) {
    Label *l = element(a, i, b);
    // The label copies the button's width, so the button must have its geometry before this helper
    // is called.
    l->setGeometry(0, 6, b->width(), 13);
    l->setAlignment(2);
    l->setCaption(QString::fromUtf8(texto));
  };
  auto dado = [](ControlArray<Label> &a, int i, PictureBox *linha) {
    element(a, i, linha, false)->resize(100, 13);
  };
  for (int i = 0; i < 21; ++i) {
    PictureBox *linha = element(Pic_Linha, i, Frame_Lista, false);
    // Rows are 43 pixels apart. Row 12 starts at 516 and row 13 at 559, already below the 552
    // pixels of Frame_Lista.
    linha->setGeometry(QRect(QPoint(0, 43 * i), skinSize("Linha_Normal")));
    element(Icon_Programa, i, linha)->setGeometry(8, 8, 25, 25);
    Label *nome = element(Label_Nome, i, linha);
    nome->move(48, 8);
    nome->setAutoSize(true);
    Label *descricao = element(Label_Descricao, i, linha);
    descricao->move(48, 24);
    descricao->setAutoSize(true);

    PictureBox *mais = element(Botao_Mais_Informacoes, i, linha, false);
    mais->setGeometry(QRect(QPoint(48, i == 0 ? 42 : 41), botao));
    legendaBotao(Label_Mais_Informacoes, i, mais, "Mais informações");
    // Remover, Executar and the progress bar share one rectangle in the row, so only one of them
    // should be visible at a time.
    PictureBox *remover = element(Botao_Remover_Transferencia, i, linha, false);
    remover->setGeometry(QRect(QPoint(0, 41), botao2));
    legendaBotao(Label_Remover_Transferencia, i, remover, "Remover");
    PictureBox *executar = element(Botao_Executar_Programa, i, linha, false);
    executar->setGeometry(QRect(QPoint(0, 41), botao2));
    legendaBotao(Label_Executar_Programa, i, executar, "Executar");
    element(Progresso, i, linha, false)->setGeometry(QRect(QPoint(0, 41), botao2));

    element(Logotipo_Programa, i, linha, false)->resize(64, 64);
    element(Tela_Programa, i, linha, false)->resize(skinSize("Foto_Programa"));
    // The list holds pointers so that dado adds its label to the arrays themselves and not to
    // copies.
    for (ControlArray<Label> *a :
         {&Label_Downloads, &Label_Programa, &Label_Avaliacao, &Label_Id, &Label_Site, &Label_Icon,
          &Label_Logotipo, &Label_Tela, &Label_Observacoes}) {
      dado(*a, i, linha);
    }
  }
  // The leading :: names the class, because inside this class the plain name finds the member set
  // in buildProgramDetails. The parent is row 0, so this has to come after the loop.
  Download_Programa = new ::dl(Pic_Linha(0));
  Download_Programa->setObjectName("Download_Programa");
  // The download controls have no face at run time.
  Download_Programa->hide();
}

void Form_Principal::buildProgramDetails() {
  // Covers exactly the same area as Frame_Lista, so the list and the details are alternatives and
  // should not be shown together.
  Frame_Informacoes = box(Frame_Programas, "Frame_Informacoes", QRect(0, 22, width() - 220, 552));
  Frame_Informacoes->hide();
  Image_Logo = image(Frame_Informacoes, "Image_Logo", QRect(40, 40, 64, 64));
  Image_Tela =
      image(Frame_Informacoes, "Image_Tela", QRect(QPoint(0, 242), skinSize("Foto_Programa")));
  Image_Tela->setStretch(true);
  Shape_Foto = new Shape(Frame_Informacoes, "Shape_Foto");
  Shape_Foto->setGeometry(0, 240, 209, 128);
  Shape_Transferir = new Shape(Frame_Informacoes, "Shape_Transferir");
  Shape_Transferir->setGeometry(20, 112, 500, 39);
  Shape_Estado = new Shape(Frame_Informacoes, "Shape_Estado");
  Shape_Estado->setGeometry(20, 493, 500, 39);
  // Both strips are created before the buttons and the download icon, which keeps them behind
  // those controls.
  for (Shape *s : {Shape_Transferir, Shape_Estado}) {
    s->setFillStyle(0);
    s->setFillColor(QColor(245, 245, 245));
    s->setBorderColor(QColor(220, 220, 220));
  }
  Text_Informacao = new TextBox(Frame_Informacoes, "Text_Informacao", true);
  Text_Informacao->setGeometry(24, 240, 505, 89);
  Text_Informacao->setLocked(true);
  Image_Download = image(Frame_Informacoes, "Image_Download", QRect(30, 505, 16, 16));

  Frame_Avaliacao = box(Frame_Informacoes, "Frame_Avaliacao", QRect(QPoint(0, 40), QSize(160, 67)));
  Label_Votos = label(Frame_Avaliacao, "Label_Votos", {}, true, QRect(0, 0, 1, 13));
  Label_Votos->hide();
  for (int k = 0; k <= 6; ++k) {
    // Label 2 belongs to the rating box and fills its width of 160. The others are children of the
    // details page and get no position here.
    Label *l = element(Label_Frame_Informacoes, k, k == 2 ? Frame_Avaliacao : Frame_Informacoes);
    if (k == 2) {
      l->setGeometry(0, 40, 160, 13);
      l->setAlignment(2);
    } else {
      l->setAutoSize(true);
    }
  }
  Label_Frame_Informacoes(4)->setCaption(QStringLiteral("Site oficial do programa"));

  static const char *const botoes[] = {"Transferir", "Cancelar", "Executar"};
  for (int k = 0; k < 3; ++k) {
    PictureBox *b = element(Botao_Frame_Informacoes, k, Frame_Informacoes);
    // Resized before its label is made, since the label takes its width from the button. As a
    // child of the button, the label also moves and hides with it.
    b->resize(skinSize("Botao_Programas"));
    Label *l = element(Label_Botao_Frame_Informacoes, k, b);
    l->setGeometry(0, 8, b->width(), 13);
    l->setAlignment(2);
    l->setCaption(QString::fromUtf8(botoes[k]));
  }
  ProgressBar1 = new LvProgressBar(Frame_Informacoes, "ProgressBar1");
  ProgressBar1->resize(skinSize("Botao_Programas"));
  ProgressBar1->hide();
  dl = new ::dl(Frame_Informacoes);
  dl->setObjectName("dl");
  dl->hide();

  // Data of the details panel.
  Text_Servidor = holder(Frame_Informacoes, "Text_Servidor");
  txtZip = holder(Frame_Informacoes, "txtZip");
  Label_Id_Programa =
      label(Frame_Informacoes, "Label_Id_Programa", {}, false, QRect(0, 0, 100, 13));
  Label_Transferencias =
      label(Frame_Informacoes, "Label_Transferencias", {}, false, QRect(0, 0, 100, 13));
  Label_Site_Programa =
      label(Frame_Informacoes, "Label_Site_Programa", {}, false, QRect(0, 0, 100, 13));
  // These labels hold values rather than text to read. They must be hidden explicitly, since Qt
  // would otherwise show them together with their parent.
  for (Label *l : {Label_Id_Programa, Label_Transferencias, Label_Site_Programa}) {
    l->hide();
  }
}
