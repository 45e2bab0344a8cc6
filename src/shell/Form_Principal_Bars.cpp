// Construction of the main window's bars, the album frame, the playing-list panel,
// the video pane, the central grids and the online tab strip.
#include "shell/Form_Principal.h"

#include "shell/MainWindowBuild.h"

using namespace MainWindowBuild;

namespace {

// Builds the widgets and keeps them in the window's members, which start-up, the layout pass and
// the click handlers read later. Each builder creates a container first, because its children take
// it as their parent. The rectangles are starting places, worked out from the window's size at the
// time of the call; the two adjustment methods later recompute many of them from skin sizes,
// caption widths and which panes are hidden. Those methods use the members without null checks, so
// the builders have to run before the first layout. Where siblings overlap, creation order decides
// which lies on top.
FlexGrid *grid(QWidget *parent, const char *name, bool visible = false) {
  auto *g = new FlexGrid(parent, QLatin1String(name));
  g->setVisible(visible);
  return g;
}

} // namespace

void Form_Principal::buildStatusAndActionBars() {
  // Status bar.
  Barra_Informacoes = box(this, "Barra_Informacoes", QRect(1, height() - 27, width() - 2, 27));
  // The height of this image matters beyond drawing: the vertical adjustment reads it back as the
  // status bar's height and centres the icons and the subtitles button in it.
  Fundo_Barra_Informacoes = image(Barra_Informacoes, "Fundo_Barra_Informacoes",
                                  QRect(QPoint(0, 0), skinSize("Fundo_Barra_Informacoes")));
  // The horizontal adjustment widens the image to the whole bar, so the picture has to scale with
  // it.
  Fundo_Barra_Informacoes->setStretch(true);
  Label_Contador =
      label(Barra_Informacoes, "Label_Contador", {}, false, QRect(0, 7, width() - 2, 13));
  Label_Contador->setAlignment(2);
  // Only sizes are taken from these names, and their order is the icon index. The layout chains
  // icons 0 to 3 from the left and sets 5, then 4, from the right, so a wrong width also shifts
  // its neighbours.
  static const char *const icones[] = {
      "Button_New_Playlist_Normal", "Button_Music_Randomize_Normal", "Button_Music_Repete_Normal",
      "Button_Cover_View_Normal",   "Button_Folder_Normal",          "Button_Playlist_View_Normal"};
  for (int k = 0; k < 6; ++k) {
    element(Icon_Barra_Informacoes, k, Barra_Informacoes)->resize(skinSize(icones[k]));
  }
  Botao_Legendas =
      box(Barra_Informacoes, "Botao_Legendas", QRect(QPoint(0, 3), skinSize("Button_Menu_Normal")));
  Icon_Legendas = image(Botao_Legendas, "Icon_Legendas",
                        QRect(QPoint(4, 3), skinSize("Icon_Subtitles_Normal")));
  Label_Legendas = label(Botao_Legendas, "Label_Legendas", QStringLiteral("Legendas"), false,
                         QRect(24, 3, 116, 13));
  Botao_Mensagens = box(Barra_Informacoes, "Botao_Mensagens",
                        QRect(QPoint(0, 3), skinSize("Button_Menu_Standard_Normal")));
  Icon_Mensagens = image(Botao_Mensagens, "Icon_Mensagens",
                         QRect(QPoint(4, 4), skinSize("Icon_Mensagem_Normal")));
  Label_Mensagens =
      label(Botao_Mensagens, "Label_Mensagens", QStringLiteral("0"), true, QRect(23, 3, 1, 13));
  // The layout still places the button while it is hidden, so it can be shown later without a gap
  // or a jump.
  Botao_Mensagens->hide();
  Botao_Redimensionar = image(Barra_Informacoes, "Botao_Redimensionar", QRect(0, 17, 10, 10));
  Botao_Redimensionar->setPicture(skinPicture("Botao_Redimensionar"));

  // Action bar.
  Barra_Botoes_Musica = box(this, "Barra_Botoes_Musica", QRect(219, 668, width() - 220, 24));
  Linha_Barra_Botoes_Musica =
      lineLabel(Barra_Botoes_Musica, "Linha_Barra_Botoes_Musica", QRect(0, 0, width() - 220, 1));
  // The position in this list is the index in Label_Botao that the layout chains use. Captions
  // repeat ("Remover" is 4 and 15, "Editar" is 14 and 18), so a label can only be told by its
  // index; a new caption in the middle would renumber those after it.
  static const char *const accoes[] = {
      "Nova biblioteca", "Transferir",         "+ A minha música", "Criar conta",   "Remover",
      "Adicionar link",  "Iniciar sessão",     "Nova lista",       "Guardar lista", "Ver o perfil",
      "Enviar convite",  "O que ando a ouvir", "Enviar mensagem",  "Novo contacto", "Editar",
      "Remover",         "Enviar email",       "Novo evento",      "Editar",        "Eliminar",
      "Eu gosto!"};
  for (int k = 0; k < 21; ++k) {
    Label *l = element(Label_Botao, k, Barra_Botoes_Musica);
    // The labels all start on one spot; the horizontal adjustment spreads them out, and a few of
    // its chains depend on the pane showing.
    l->move(10, 5);
    // The chains need the width of the text: a label at 10 that is 80 wide puts its follower at 10
    // + 80 + 20 = 110.
    l->setAutoSize(true);
    // The captions hold accented letters in UTF-8, which a Latin-1 conversion would garble.
    l->setCaption(QString::fromUtf8(accoes[k]));
    l->setCursor(Qt::PointingHandCursor);
  }
  Imagem_Votar = image(Barra_Botoes_Musica, "Imagem_Votar", QRect(0, 4, 16, 16));
  Imagem_Votar->setPicture(skinPicture("Imagem_Votar"));
}

void Form_Principal::buildUpdateBar() {
  // 632 + 36 = 668, the action bar's starting top, so this bar rests on it.
  Barra_Actualizar = box(this, "Barra_Actualizar", QRect(219, 632, width() - 220, 36));
  // The hidden state is an input to the layout: while the bar is hidden, the vertical adjustment
  // counts its height as 0 and the panes keep that room. Code that shows or hides it has to run
  // the layout again.
  Barra_Actualizar->hide();
  Linha_Barra_Actualizar =
      lineLabel(Barra_Actualizar, "Linha_Barra_Actualizar", QRect(0, 0, width() - 220, 1));
  Label_Nova_Versao = label(Barra_Actualizar, "Label_Nova_Versao", {}, true, QRect(12, 12, 1, 13));
  // The left edge of 40 is provisional: once an answer is applied, the button moves to 20 after
  // the end of Label_Nova_Versao.
  Botao_Actualizar_Programa = box(Barra_Actualizar, "Botao_Actualizar_Programa",
                                  QRect(QPoint(40, 5), skinSize("Botao_Actualizar_Programa")));
  Label_Actualizar_Programa = label(Botao_Actualizar_Programa, "Label_Actualizar_Programa",
                                    QStringLiteral("Actualizar"), false, QRect(0, 6, 157, 13));
  Label_Actualizar_Programa->setAlignment(2);
  Close_Barra_Actualizar = image(Barra_Actualizar, "Close_Barra_Actualizar", QRect(0, 10, 16, 16));
  Close_Barra_Actualizar->setPicture(skinPicture("Close_Barra_Actualizar"));
}

void Form_Principal::buildAlbumFrame() {
  Frame_Album = box(this, "Frame_Album", QRect(219, 94, width() - 220, 322));
  Frame_Album->hide();

  // The strip window, the strip and tile 0; the hidden album lists.
  Frame_Slide_Album = box(Frame_Album, "Frame_Slide_Album", QRect(10, 0, width() - 240, 121));
  Frame_Slide = box(Frame_Slide_Album, "Frame_Slide", QRect(0, 0, 213, 121));
  element(Image_Album, 0, Frame_Slide)->setGeometry(QRect(QPoint(0, 0), skinSize("Image_Album")));
  // The album name: a text box's look, a line that is only read.
  LightText *nome = element(Label_Nome_Album, 0, Frame_Slide);
  nome->setGeometry(0, 190, 213, 20);
  nome->setBackStyle(1);
  element(Label_Directorio_Album, 0, Frame_Slide, false)->resize(213, 13);
  // The strip's two timers tick every 15 ms, as often as 1 ms timers did on the
  // system they were made for.
  Timer_Mover = new Timer(Frame_Slide, "Timer_Mover");
  Timer_Mover->setInterval(15);
  Timer_Album = new Timer(Frame_Slide, "Timer_Album");
  Timer_Album->setInterval(15);
  Lista_Pastas = new ListBox(Frame_Slide_Album, "Lista_Pastas");
  Lista_Pastas->hide();
  File_Ficheiros = new FileListBox(Frame_Slide_Album, "File_Ficheiros");
  File_Ficheiros->hide();
  // Its text is also a state: Form_Load takes the album folder from the settings and builds the
  // albums only while this is empty, so a starting text here would skip that step.
  Text_Caminho = holder(Frame_Slide_Album, "Text_Caminho");

  // The browse pane, over the strip in the browse view.
  Frame_Grelhas_Pesquisa =
      box(Frame_Album, "Frame_Grelhas_Pesquisa", QRect(0, 0, width() - 220, 320));
  Frame_Grelhas_Pesquisa->hide();
  // The three grids are marked visible inside a hidden pane, so showing the pane is enough to
  // bring them up together.
  Grelha_Artista = grid(Frame_Grelhas_Pesquisa, "Grelha_Artista", true);
  Grelha_Album = grid(Frame_Grelhas_Pesquisa, "Grelha_Album", true);
  Grelha_Genero = grid(Frame_Grelhas_Pesquisa, "Grelha_Genero", true);

  // The scroll bar under the strip.
  Barra_Slider_Album = box(Frame_Album, "Barra_Slider_Album", QRect(10, 289, width() - 240, 23));
  Fundo_Barra_Slider_Album_Esq =
      image(Barra_Slider_Album, "Fundo_Barra_Slider_Album_Esq", QRect(0, 0, 20, 18));
  Fundo_Barra_Slider_Album_Dir =
      image(Barra_Slider_Album, "Fundo_Barra_Slider_Album_Dir", QRect(0, 0, 20, 18));
  Barra_Slider_Album_Center =
      box(Barra_Slider_Album, "Barra_Slider_Album_Center", QRect(20, 0, 100, 23));
  Fundo_Barra_Slider_Album_Center =
      image(Barra_Slider_Album_Center, "Fundo_Barra_Slider_Album_Center", QRect(0, 0, 100, 18));
  Fundo_Barra_Slider_Album_Center->setStretch(true);
  // The knob is a child of the centre box, so its x counts from the start of the track, after the
  // left end piece. Its size and its picture come from two different skin names.
  Slide_Album =
      image(Barra_Slider_Album_Center, "Slide_Album", QRect(QPoint(0, 1), skinSize("Slide_Album")));
  Slide_Album->setStretch(true);
  Fundo_Barra_Slider_Album_Esq->setPicture(skinPicture("Fundo_Barra_Slider_Album_Esq"));
  Fundo_Barra_Slider_Album_Dir->setPicture(skinPicture("Fundo_Barra_Slider_Album_Dir"));
  Fundo_Barra_Slider_Album_Center->setPicture(skinPicture("Fundo_Barra_Slider_Album_Center"));
  Slide_Album->setPicture(skinPicture("Slide_Album_Knob"));

  Label_Album = label(Frame_Album, "Label_Album", {}, false, QRect(0, 141, width() - 220, 13));
  Label_Album->setAlignment(2);
  // 320 + 2 = 322, so the line closes the frame's bottom edge.
  Linha_Frame_Album = lineLabel(Frame_Album, "Linha_Frame_Album", QRect(0, 320, width() - 220, 2));
  Label_Nenhum_Album = label(Frame_Album, "Label_Nenhum_Album", {}, true, QRect(0, 150, 1, 13));
  // The frame is black; the album title and the no-album text lie under the browse pane.
  Label_Album->setForeColor(Qt::white);
  Label_Nenhum_Album->setForeColor(Qt::white);
  // Qt puts a newer sibling on top, and both labels were created after the pane. stackUnder needs
  // both widgets to share a parent, here Frame_Album.
  Label_Album->stackUnder(Frame_Grelhas_Pesquisa);
  Label_Nenhum_Album->stackUnder(Frame_Grelhas_Pesquisa);
}

void Form_Principal::buildPlaylistPanel() {
  Barra_Playlist = box(this, "Barra_Playlist", QRect(width() - 1 - 209, 94, 209, 574));
  Grelha_Lista_Em_Reproducao = grid(Barra_Playlist, "Grelha_Lista_Em_Reproducao", true);
  // The grid starts at 1 and is 208 wide, filling the 209 of the panel and leaving column 0 to the
  // dividing line.
  Grelha_Lista_Em_Reproducao->setGeometry(1, 0, 208, 574);
  Label_Carregar_Favoritos =
      label(Barra_Playlist, "Label_Carregar_Favoritos", QStringLiteral("Carregar favoritos"), true,
            QRect(0, 280, 1, 13));
  Label_Carregar_Favoritos->hide();
  Linha_Barra_Playlist = lineLabel(Barra_Playlist, "Linha_Barra_Playlist", QRect(0, 0, 1, 574));
  Text_Lista_Actual = holder(Barra_Playlist, "Text_Lista_Actual");
}

void Form_Principal::buildVideoPane() {
  // 94 + 598 = 692, which is also 668 + 24: the pane reaches down over the action bar, not just
  // the grids.
  Frame_Wmp = box(this, "Frame_Wmp", QRect(1, 94, width() - 2, 598));
  Frame_Wmp->hide();
  Wmp = new MediaPlayer(Frame_Wmp, "Wmp");
  Wmp->setGeometry(0, 0, width() - 2, 598);

  // The close button belongs to the window, not to Frame_Wmp, so hiding the frame does not hide
  // it. Its visibility is also what Form_KeyDown tests before Escape closes the video.
  Close_Wmp = box(this, "Close_Wmp", QRect(QPoint(width() - 44, 94), skinSize("Close_Wmp")));
  Close_Wmp->setPicture(skinPicture("Close_Wmp"));
  Close_Wmp->hide();

  // Also a child of the window, so it too has to be shown and hidden apart from the video frame.
  // Being created later, it lies above the video.
  Barra_Mini_Player =
      box(this, "Barra_Mini_Player", QRect(QPoint(463, 583), skinSize("Fundo_Barra_Mini_Player")));
  Barra_Mini_Player->hide();
  Botao_Mudo_Mini = image(Barra_Mini_Player, "Botao_Mudo_Mini",
                          QRect(QPoint(12, 16), skinSize("Som_On_Normal_Mini")));
  Picture_Slide_Som_Mini = box(Barra_Mini_Player, "Picture_Slide_Som_Mini",
                               QRect(QPoint(32, 16), skinSize("Picture_Slide_Som_Mini")));
  Slide_Som_Mini = image(Picture_Slide_Som_Mini, "Slide_Som_Mini",
                         QRect(QPoint(0, 0), skinSize("Slide_Som_Mini")));
  // Previous, play, pause, next and full window, at their designed places.
  static const QRect botoes[] = {QRect(160, 16, 32, 24), QRect(208, 11, 36, 36),
                                 QRect(208, 11, 36, 36), QRect(248, 15, 32, 24),
                                 QRect(QPoint(408, 14), QSize(17, 17))};
  for (int k = 0; k < 5; ++k) {
    // Play (1) and pause (2) share one rectangle. Pause starts hidden, so only one of the two
    // shows at first.
    element(Botao_Player_Mini, k, Barra_Mini_Player, k != 2)->setGeometry(botoes[k]);
  }
  Botao_Player_Mini(4)->setToolTipText(QStringLiteral("Tela cheia"));
  SliderBar_Mini =
      box(Barra_Mini_Player, "SliderBar_Mini", QRect(QPoint(12, 40), skinSize("SliderBar_Mini")));
  Image_Barra_Slide_Mini = image(SliderBar_Mini, "Image_Barra_Slide_Mini",
                                 QRect(QPoint(0, 0), skinSize("Image_Barra_Slide_Mini")));
  Image_Barra_Slide_Mini->hide();
  Slide_Mini = image(SliderBar_Mini, "Slide_Mini", QRect(QPoint(0, 1), skinSize("Slide_Mini")));

  // The mini bar's own pictures: the skin gives it none (it only sizes the bar).
  Barra_Mini_Player->setPicture(skinPicture("Barra_Mini_Player"));
  for (int k = 0; k < 4; ++k) {
    // The index completes the picture's name: 2 gives "Botao_Player_Mini_2". Button 4 is left out
    // of the loop because its picture has a name of its own.
    Botao_Player_Mini(k)->setPicture(skinPicture("Botao_Player_Mini_" + QString::number(k)));
  }
  Botao_Player_Mini(4)->setPicture(skinPicture("Icon_FullScreen_On"));
  Botao_Mudo_Mini->setPicture(skinPicture("Som_On_Normal_Mini"));
  Picture_Slide_Som_Mini->setPicture(skinPicture("Mini_Volume_Track"));
  Slide_Som_Mini->setPicture(skinPicture("Slide_Som_Mini"));
  SliderBar_Mini->setPicture(skinPicture("Mini_Seek_Track"));
  Slide_Mini->setPicture(skinPicture("Slide_Mini"));
}

// The hidden flags set here are read by the horizontal adjustment to choose the chains of the
// action labels: with Grelha_Minha_Musica showing, label 4 follows label 1; with Grelha_Listas
// showing instead, it follows label 7.
void Form_Principal::buildCentralGrids() {
  // Every grid waits for its page: start-up opens the music page, which shows the
  // music grid with its own actions only.
  Grelha_Musica = grid(this, "Grelha_Musica");
  Grelha_Filmes = grid(this, "Grelha_Filmes");
  Grelha_Radio = grid(this, "Grelha_Radio");
  Grelha_Listas = grid(this, "Grelha_Listas");
  Grelha_Loja = grid(this, "Grelha_Loja");
  Grelha_Minha_Musica = grid(this, "Grelha_Minha_Musica");
  Grelha_Recentes = grid(this, "Grelha_Recentes");
  Grelha_Favoritos = grid(this, "Grelha_Favoritos");
  Grelha_Contactos = grid(this, "Grelha_Contactos");
  Grelha_Comunidade = grid(this, "Grelha_Comunidade");
  Grelha_Amigos = grid(this, "Grelha_Amigos");
  Grelha_Mensagens = grid(this, "Grelha_Mensagens");
  Grelha_Eventos = grid(this, "Grelha_Eventos");
  Grelha_Ficheiros = grid(this, "Grelha_Ficheiros");
}

void Form_Principal::buildTabStrip() {
  Barra_Drive = image(this, "Barra_Drive", QRect(219, 94, width() - 220, 22));
  Barra_Drive->setStretch(true);
  Barra_Drive->setPicture(skinPicture("Barra_Drive"));
  Barra_Drive->hide();
  // Only the background is disabled. The tab buttons and captions are children of the window, not
  // of this image, so they stay enabled.
  Barra_Drive->setEnabled(false);
  static const char *const setas[] = {"Icon_Seta_Anterior_Normal", "Icon_Seta_Seguinte_Normal",
                                      "Icon_Home_Normal"};
  for (int i = 0; i < 15; ++i) {
    Image *b = element(Botao_Barra_Drive, i, this, false);
    // Elements 0 to 2 are the two arrows and home, each with its own size; 3 to 14 are the tabs
    // and share one.
    b->resize(skinSize(i < 3 ? setas[i] : "Botao_Barra_Normal"));
    b->move(219, 94);
  }
  static const char *const separadores[] = {
      "Contactos",    "Agenda",    "Ficheiros",  "Compartilhados", "Recentes",  "Favoritos",
      "Minha música", "Resultado", "Comunidade", "Amigos",         "Mensagens", "Ver perfil"};
  // Captions use their button's index, so the list is read 3 lower: label 3 takes entry 0,
  // "Contactos", and label 14 entry 11, "Ver perfil". This loop makes no labels 0 to 2. Created
  // after the buttons, the captions lie on top of them.
  for (int i = 3; i <= 14; ++i) {
    Label *l = element(Label_Barra_Drive, i, this, false);
    l->move(239, 98);
    l->setAutoSize(true);
    l->setForeColor(Qt::white);
    l->setCaption(QString::fromUtf8(separadores[i - 3]));
  }
}
