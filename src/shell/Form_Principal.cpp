/*
 * Builds part of the main window's controls and sets the order in which the whole window comes up.
 * The constructor takes or makes the library reads, sets font and size, calls the build methods
 * from the lowest layer to the highest, raises the border and then connects events. The build
 * methods fill member pointers and control arrays; positions are pixels inside the parent
 * container, and many sizes come from the skin's pictures. Element indices tie menus, sidebar
 * topics and their captions together, so the tables must keep the same order.
 */
#include "shell/Form_Principal.h"

#include "library/LibraryReadAhead.h"
#include "platform/system/ProgramFolder.h"
#include "playback/PositionHold.h"
#include "shell/MainWindowBuild.h"
#include "startup/Form_Preferencias.h"

using namespace MainWindowBuild;

namespace {

// The window's font: Verdana 8.25, or the closest face installed.
QFont windowFont() {
  QFont f;
  f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(8.25);
  return f;
}

// The blanks in front of every sidebar topic.
const QString Prefixo = QString(9, ' ');

} // namespace

Form_Principal::Form_Principal() : Form_Principal(nullptr) {}

// Takes ownership of reads made by the caller; null is allowed, as the default constructor passes
// it, and makes the window create its own.
Form_Principal::Form_Principal(std::unique_ptr<LibraryReadAhead> reads)
    : SkinnedForm(MaxMin), readAhead_(std::move(reads)) {
  // The library and the kept now-playing list are read while the window is made.
  if (!readAhead_) {
    readAhead_ = std::make_unique<LibraryReadAhead>(Form_Preferencias::keepsList());
  }
  setObjectName("Form_Principal");
  // The font first: every control takes it from the window.
  setFont(windowFont());
  setCaption(QStringLiteral("Lumavox"));
  // 20550 x 11190 twips at the top left corner of the screen.
  Move(0, 0, 20550, 11190);

  // Containers are made bottom to top: the title bar (the base's, made first:
  // nothing but the menus lies over it), the panes of the central column, then the
  // bars and boxes that lie over them, the menus and the event box last.
  buildTitleBar();
  // The window needs its size by now, because buildPlayerBar, among these calls, reads width().
  buildCentralGrids();
  buildMyDrive();
  buildProfile();
  buildMusicLink();
  buildAppLibrary();
  buildAlbumFrame();
  buildPlaylistPanel();
  buildTabStrip();
  buildSidebar();
  buildUpdateBar();
  buildStatusAndActionBars();
  // The video pane covers the sidebar and the central column while it shows.
  buildVideoPane();
  buildPlayerBar();
  buildMenus();
  buildEventBox();
  // The border lies over everything and takes no mouse input.
  Shape_Contorno->setGeometry(rect());
  // raise puts it above the siblings that exist at this moment, so a container made later would
  // cover it.
  Shape_Contorno->raise();

  // Each subsystem connects the events of its controls.
  connectShellEvents();
  // Connecting comes after all building, because the build methods set the pointers to the
  // controls.
  connectGridEvents();
  connectStripAndIconEvents();
  connectPlaybackEvents();
  connectVideoPaneEvents();
  connectNavigationEvents();
  connectOnlineEvents();
  connectAppLibraryEvents();
}

// Defined here because unique_ptr needs the complete LibraryReadAhead to delete it.
Form_Principal::~Form_Principal() = default;

void Form_Principal::buildTitleBar() {
  pichook = box(Barra_ControlBox, "pichook", QRect(0, 0, 16, 16));
  pichook->hide();
  Icon_do_Programa = image(Barra_ControlBox, "Icon_do_Programa", QRect(5, 4, 16, 16));
  // The program's icon, the one its desktop shortcut shows.
  const QPixmap icone(ProgramFolder::file(QStringLiteral("Corvidane.png")));
  // A missing or unreadable file gives a null pixmap, and the icon then stays without a picture.
  if (!icone.isNull()) {
    Icon_do_Programa->setPicture(
        icone.scaled(Icon_do_Programa->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  Label_Titulo->setCaption(QStringLiteral("Lumavox"));

  // The index is the menu's number: buildMenus uses the same 0 to 5 for the panels and their
  // entries.
  static const char *const titulos[] = {"Ficheiro",  "Editar",      "Ver",
                                        "Controlos", "Ferramentas", "Ajuda"};
  for (int k = 0; k < 6; ++k) {
    // The highlight box lies behind its title.
    Label *sombra = element(Shape_Menu, k, Barra_ControlBox);
    sombra->resize(16, 23);
    Label *titulo = element(Label_Menu, k, Barra_ControlBox);
    titulo->setAutoSize(true);
    titulo->setCaption(QString::fromUtf8(titulos[k]));
  }
}

void Form_Principal::buildMenus() {
  // The three tables run in the order of the titles, so k = 2 means Ver in each; a swap in one
  // would put another menu's controls in the panel.
  ControlArray<Label> *itens[] = {&Menu_Ficheiro,  &Menu_Editar,      &Menu_Ver,
                                  &Menu_Controlos, &Menu_Ferramentas, &Menu_Ajuda};
  ControlArray<Label> *sombras[] = {&Sombra_Ficheiro,  &Sombra_Editar,      &Sombra_Ver,
                                    &Sombra_Controlos, &Sombra_Ferramentas, &Sombra_Ajuda};
  ControlArray<Label> *linhas[] = {&Linha_Ficheiro,  &Linha_Editar,      &Linha_Ver,
                                   &Linha_Controlos, &Linha_Ferramentas, &Linha_Ajuda};
  for (int k = 0; k < 6; ++k) {
    PictureBox *painel = element(Frame_Menu, k, this, false);
    painel->resize(160, 158);
    element(List_Menu, k, painel, false);
    Shape *faixa = element(Shape_Vertical, k, painel);
    // The panel is 160 x 158, so the band at 2 with height 154 leaves 2 pixels free above and
    // below.
    faixa->setGeometry(2, 2, 22, 154);
    faixa->setFillStyle(0);
    faixa->setFillColor(QColor(192, 192, 192));
    faixa->setBorderWidth(0);
    // Element 0 is the first row: the highlight spans y 2 to 24 and the separator starts right at
    // 24.
    Label *sombra = element(*sombras[k], 0, painel, false);
    sombra->setGeometry(2, 2, 156, 22);
    sombra->setBackStyle(1);
    Label *linha = element(*linhas[k], 0, painel, false);
    linha->setGeometry(28, 24, 126, 1);
    linha->setBackStyle(1);
    linha->setBackColor(QColor(192, 192, 192));
    // Made after them, so the text lies over the band and the highlight.
    Label *item = element(*itens[k], 0, painel);
    item->setGeometry(3, 5, 160, 16);
  }
  for (int k = 0; k < 5; ++k) {
    // The checks go on the Ver panel, which the loop above must have made. Rows are 22 apart, the
    // highlight's height: y is 5, 27, 49, 71 and 93.
    element(Menu_Check, k, Frame_Menu(2), false)
        ->setGeometry(QRect(QPoint(134, 5 + 22 * k), skinSize("Menu_Check_Normal")));
  }
}

void Form_Principal::buildPlayerBar() {
  // width() is 1370 here (20550 twips at 15 to a pixel), so the bar is 1368 wide with a pixel free
  // on each side. It ends at 24 + 70 = 94, where the sidebar starts.
  Barra_Player = box(this, "Barra_Player", QRect(1, 24, width() - 2, 70));
  Fundo_Barra_Player = image(Barra_Player, "Fundo_Barra_Player",
                             QRect(QPoint(0, 0), skinSize("Fundo_Barra_Player")));
  Fundo_Barra_Player->setStretch(true);

  // Transport area.
  Barra_Botoes = box(Barra_Player, "Barra_Botoes", QRect(0, 0, 306, 70));
  Fundo_Barra_Botoes = image(Barra_Botoes, "Fundo_Barra_Botoes",
                             QRect(QPoint(0, 0), skinSize("Fundo_Barra_Player")));
  Fundo_Barra_Botoes->setStretch(true);
  Botao_Antes =
      image(Barra_Botoes, "Botao_Antes", QRect(QPoint(16, 24), skinSize("Botao_Antes_Normal")));
  Botao_Play =
      image(Barra_Botoes, "Botao_Play", QRect(QPoint(53, 24), skinSize("Botao_Play_Normal")));
  // Same place as Botao_Play; it starts hidden, and playingButtons and pausedButtons swap the two.
  Botao_Pausa =
      image(Barra_Botoes, "Botao_Pausa", QRect(QPoint(53, 24), skinSize("Botao_Pausa_Normal")));
  Botao_Pausa->hide();
  Botao_Seguinte = image(Barra_Botoes, "Botao_Seguinte",
                         QRect(QPoint(96, 24), skinSize("Botao_Seguinte_Normal")));
  Botao_Mudo = image(Barra_Botoes, "Botao_Mudo", QRect(QPoint(160, 29), skinSize("Som_On_Normal")));
  Picture_Slide_Som = box(Barra_Botoes, "Picture_Slide_Som",
                          QRect(QPoint(180, 27), skinSize("Fundo_Slider_Volume")));
  // The knob's x counts from the box's left edge, so it starts at volume 0; volumeOf reads such a
  // Left as 0 to 100.
  Slide_Som =
      image(Picture_Slide_Som, "Slide_Som", QRect(QPoint(0, 5), skinSize("Slide_Som_Normal")));
  Text_Slide_Som = holder(Barra_Botoes, "Text_Slide_Som");

  // Track bar.
  Barra_Faixa =
      box(Barra_Player, "Barra_Faixa", QRect(QPoint(306, 7), skinSize("Fundo_Barra_Faixa")));
  Label_Faixa = label(Barra_Faixa, "Label_Faixa", {}, false, QRect(10, 8, 407, 13));
  Tempo_Estimado =
      label(Barra_Faixa, "Tempo_Estimado", QStringLiteral("00:00"), false, QRect(10, 33, 60, 12));
  Label_Duracao =
      label(Barra_Faixa, "Label_Duracao", QStringLiteral("00:00"), false, QRect(487, 33, 60, 12));
  Label_Duracao->setAlignment(1);
  // The stars stand 13 pixels apart, from 484 to 536, to the right of the title, which ends at
  // 417.
  for (int k = 0; k < 5; ++k) {
    element(Estrela, k, Barra_Faixa)
        ->setGeometry(QRect(QPoint(484 + 13 * k, 8), skinSize("Estrela_Normal")));
  }
  SliderBar = box(Barra_Faixa, "SliderBar", QRect(QPoint(68, 37), skinSize("Image_Barra_Slide")));
  // Track, filled part and knob share SliderBar, so mainBar can compare their x values, and the
  // knob, made last, lies on top.
  Image_Barra_Slide =
      image(SliderBar, "Image_Barra_Slide", QRect(QPoint(0, 0), skinSize("Image_Barra_Slide")));
  // Zero wide until placeMainKnob gives it the knob's Left or seekReset sets it to 1.
  Image_Progresso = box(SliderBar, "Image_Progresso", QRect(0, 1, 0, 5));
  Slide = image(SliderBar, "Slide", QRect(QPoint(0, 1), skinSize("Slide_Musica_Normal")));
  Text_Classificacao = holder(Barra_Faixa, "Text_Classificacao");
  Timer_Slider_Video = new Timer(Barra_Faixa, "Timer_Slider_Video");
  // Ten ticks a second; PositionHold holds this timer while no window that shows the position is
  // on screen.
  Timer_Slider_Video->setInterval(100);

  // Music search box and view icons.
  Barra_Caixa_Pesquisar_Musica =
      box(Barra_Player, "Barra_Caixa_Pesquisar_Musica", QRect(width() - 2 - 174 - 10, 22, 174, 26));
  Text_Pesquisar_Musica = new TextBox(Barra_Caixa_Pesquisar_Musica, "Text_Pesquisar_Musica");
  Text_Pesquisar_Musica->setGeometry(8, 8, 138, 10);
  Image_Lupa = image(Barra_Caixa_Pesquisar_Musica, "Image_Lupa", QRect(153, 4, 17, 17));
  for (int k = 0; k < 3; ++k) {
    element(Icon_Visao, k, Barra_Player)->resize(skinSize("Icon_Visao_Normal", k));
  }
  Text_Visualizacao = holder(Barra_Player, "Text_Visualizacao");
}

void Form_Principal::buildSidebar() {
  Barra_Lateral = box(this, "Barra_Lateral", QRect(1, 94, 217, 598));
  Linha_Vertical = lineLabel(this, "Linha_Vertical", QRect(218, 94, 1, 598));

  // The accordion of sections.
  Frame_Separadores = box(Barra_Lateral, "Frame_Separadores", QRect(0, 0, 217, 321));
  static const char *const cabecalhos[] = {"Biblioteca", "Serviços", "Listas"};
  // Only sections 0 to 2 are made here; element 3 of the header and caption arrays belongs to the
  // cover box.
  for (int k = 0; k < 3; ++k) {
    PictureBox *cabecalho = element(Separador_Barra_Lateral, k, Frame_Separadores);
    cabecalho->setGeometry(0, 0, 217, 18);
    element(Label_Topico_Barra_Lateral, k, cabecalho)->setGeometry(10, 3, 150, 13);
    Label_Topico_Barra_Lateral(k)->setAutoSize(true);
    Label_Topico_Barra_Lateral(k)->setCaption(QString::fromUtf8(cabecalhos[k]));
    element(Frame_Separador_Barra_Lateral, k, Frame_Separadores)->setGeometry(0, 18, 217, 40);
  }
  auto topico = [](QWidget *corpo, const char *nome, const QString &texto, int linha) {
    // Rows are 20 pixels high, so row 2 puts its text at y 43. The label starts at x 16 like the
    // icon, and the nine blanks in front leave the icon room.
    Label *l = label(corpo, nome, Prefixo + texto, true, QRect(16, 20 * linha + 3, 1, 13));
    return l;
  };
  static const char *const icones[] = {"Icon_Topico_Musica_Normal", "Icon_Topico_Filmes_Normal",
                                       "Icon_Topico_radio_Normal",  "Icon_Topico_MusicLink_Normal",
                                       "Icon_Topico_Drive_Normal",  "Icon_Topico_Programas_Normal"};
  QWidget *corpo0 = Frame_Separador_Barra_Lateral(0);
  QWidget *corpo1 = Frame_Separador_Barra_Lateral(1);
  for (int k = 0; k < 6; ++k) {
    QWidget *corpo = k < 2 ? corpo0 : corpo1;
    // Topics 0 and 1 fill the first section and 2 to 5 the second: k = 4 gives row 2 at y 40, the
    // row Label_Topico_Drive takes below.
    const int linha = k < 2 ? k : k - 2;
    element(Shape_Topico, k, corpo, false)
        ->setGeometry(QRect(QPoint(0, 20 * linha), skinSize("Select_Topic_TaskBar")));
    element(Icon_Topico, k, corpo)
        ->setGeometry(QRect(QPoint(16, 20 * linha + 2), skinSize(icones[k])));
  }
  Label_Topico_Musica = topico(corpo0, "Label_Topico_Musica", QString::fromUtf8("Música"), 0);
  Label_Topico_Filmes = topico(corpo0, "Label_Topico_Filmes", QStringLiteral("Filmes"), 1);
  Label_Topico_Radio = topico(corpo1, "Label_Topico_Radio", QString::fromUtf8("Rádio"), 0);
  Label_Topico_MusicLink =
      topico(corpo1, "Label_Topico_MusicLink", QStringLiteral("Music link"), 1);
  Label_Topico_Drive = topico(corpo1, "Label_Topico_Drive", QStringLiteral("My other drive"), 2);
  Label_Topico_Programas =
      topico(corpo1, "Label_Topico_Programas", QStringLiteral("App library"), 3);

  // Section 2: the playlist entries (element 0, hidden until a playlist exists).
  QWidget *corpo2 = Frame_Separador_Barra_Lateral(2);
  element(Shape_Topico_Lista, 0, corpo2, false)
      ->setGeometry(QRect(QPoint(0, 0), skinSize("Select_Topic_TaskBar")));
  element(Icon_Topico_Lista, 0, corpo2, false)
      ->setGeometry(QRect(QPoint(16, 2), skinSize("Icon_Topico_Lista_Normal")));
  Label *entrada = element(Label_Topico_Lista, 0, corpo2, false);
  entrada->setGeometry(16, 3, 1, 13);
  entrada->setAutoSize(true);
  Text_Nome_Lista = new TextBox(corpo2, "Text_Nome_Lista");
  Text_Nome_Lista->setGeometry(32, 0, 170, 20);
  Text_Nome_Lista->hide();
  Dir_Lista = new DirListBox(corpo2, "Dir_Lista");
  Dir_Lista->hide();
  File_Lista = new FileListBox(corpo2, "File_Lista");
  File_Lista->hide();

  // The cover box at the foot of the sidebar.
  Frame_Capa = box(Barra_Lateral, "Frame_Capa", QRect(0, 356, 217, 218));
  PictureBox *cabecalho = element(Separador_Barra_Lateral, 3, Frame_Capa);
  cabecalho->setGeometry(0, 16, 217, 20);
  Label *legenda = element(Label_Topico_Barra_Lateral, 3, cabecalho);
  legenda->setGeometry(0, 3, 217, 13);
  legenda->setAlignment(2);
  legenda->setCaption(QStringLiteral("Capa do album"));
  // Starts at 36, the lower edge of the header at 16 with height 20.
  Pic_Capa_Album =
      box(Frame_Capa, "Pic_Capa_Album", QRect(QPoint(0, 36), skinSize("Image_Sem_Capa")));

  // The connection strip under the cover box.
  Barra_Conexao = box(Barra_Lateral, "Barra_Conexao", QRect(0, 574, 217, 24));
  Linha_Barra_Conexao = lineLabel(Barra_Conexao, "Linha_Barra_Conexao", QRect(0, 0, 217, 1));
}
