#pragma once

#include "applibrary/ProgramInstall.h"
#include "applibrary/dl.h"
#include "core/LvProgressBar.h"
#include "core/SkinnedForm.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/FileListBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/LightPicture.h"
#include "platform/forms/LightText.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/player/MediaPlayer.h"
#include "tags/MainWindowGrids.h"

#include <QHash>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

class Class_Dialog;
class QSystemTrayIcon;
class LibraryReadAhead;
class LibraryScan;
class PlaybackSurface;
class PositionHold;

// The main window: one borderless skinned window holding the player bar, the
// sidebar, the central panes and pages, and the status and action bars. Controls
// carry the names other code finds them by; array members are named "Name(k)".
//
// Layout of this header: first the controls, grouped by the container that holds
// them; then the window's state; then the member functions, one section per
// subsystem (shell, library, playback, navigation, online, applibrary), each in
// the source files of its subsystem's folder.
//
// The chrome (Shape_Contorno, Barra_ControlBox, Fundo_Barra_ControlBox, Label_Titulo,
// Botao_Fechar, Botao_Maximizar, Botao_Restaurar, Botao_Minimizar) and key preview
// come from the skinned-window base.
class Form_Principal : public SkinnedForm<Form_Principal>, public MainWindowGrids {
  Q_OBJECT
public:
  // Takes the reads of the library begun before it; begins its own without them.
  explicit Form_Principal(std::unique_ptr<LibraryReadAhead> reads);
  Form_Principal();
  ~Form_Principal() override;

  // ======================================================================
  // Controls, by container
  // ======================================================================

  // --- Title bar (Barra_ControlBox): beside the base's chrome, the menu titles
  PictureBox *pichook; // hidden; scale twips
  Image *Icon_do_Programa;
  ControlArray<Label> Label_Menu{this, "Label_Menu"}; // 0..5
  ControlArray<Label> Shape_Menu{this, "Shape_Menu"}; // 0..5

  // --- Drop-down menus (Frame_Menu(k)); item arrays start with element 0 --
  ControlArray<PictureBox> Frame_Menu{this, "Frame_Menu"};    // 0..5
  ControlArray<ListBox> List_Menu{this, "List_Menu"};         // 0..5, hidden
  ControlArray<Shape> Shape_Vertical{this, "Shape_Vertical"}; // 0..5
  ControlArray<Label> Menu_Ficheiro{this, "Menu_Ficheiro"};
  ControlArray<Label> Menu_Editar{this, "Menu_Editar"};
  ControlArray<Label> Menu_Ver{this, "Menu_Ver"};
  ControlArray<Label> Menu_Controlos{this, "Menu_Controlos"};
  ControlArray<Label> Menu_Ferramentas{this, "Menu_Ferramentas"};
  ControlArray<Label> Menu_Ajuda{this, "Menu_Ajuda"};
  ControlArray<Label> Sombra_Ficheiro{this, "Sombra_Ficheiro"};
  ControlArray<Label> Sombra_Editar{this, "Sombra_Editar"};
  ControlArray<Label> Sombra_Ver{this, "Sombra_Ver"};
  ControlArray<Label> Sombra_Controlos{this, "Sombra_Controlos"};
  ControlArray<Label> Sombra_Ferramentas{this, "Sombra_Ferramentas"};
  ControlArray<Label> Sombra_Ajuda{this, "Sombra_Ajuda"};
  ControlArray<Label> Linha_Ficheiro{this, "Linha_Ficheiro"};
  ControlArray<Label> Linha_Editar{this, "Linha_Editar"};
  ControlArray<Label> Linha_Ver{this, "Linha_Ver"};
  ControlArray<Label> Linha_Controlos{this, "Linha_Controlos"};
  ControlArray<Label> Linha_Ferramentas{this, "Linha_Ferramentas"};
  ControlArray<Label> Linha_Ajuda{this, "Linha_Ajuda"};
  ControlArray<Image> Menu_Check{this, "Menu_Check"}; // 0..4, in Frame_Menu(2)

  // --- Player bar (Barra_Player) -----------------------------------------
  PictureBox *Barra_Player;
  Image *Fundo_Barra_Player;
  // Transport area (Barra_Botoes)
  PictureBox *Barra_Botoes;
  Image *Fundo_Barra_Botoes;
  Image *Botao_Antes;
  Image *Botao_Play;
  Image *Botao_Pausa;
  Image *Botao_Seguinte;
  Image *Botao_Mudo;
  PictureBox *Picture_Slide_Som;
  Image *Slide_Som;
  TextBox *Text_Slide_Som; // hidden
  // Track bar (Barra_Faixa)
  PictureBox *Barra_Faixa;
  Label *Label_Faixa;
  Label *Tempo_Estimado;
  Label *Label_Duracao;
  ControlArray<Image> Estrela{this, "Estrela"}; // 0..4
  PictureBox *SliderBar;
  Image *Image_Barra_Slide;
  PictureBox *Image_Progresso;
  Image *Slide;
  TextBox *Text_Classificacao; // hidden
  Timer *Timer_Slider_Video;
  // Music search box and view icons
  PictureBox *Barra_Caixa_Pesquisar_Musica;
  TextBox *Text_Pesquisar_Musica;
  Image *Image_Lupa;
  ControlArray<Image> Icon_Visao{this, "Icon_Visao"}; // 0..2
  TextBox *Text_Visualizacao;                         // hidden

  // --- Sidebar (Barra_Lateral) and its line -------------------------------
  PictureBox *Barra_Lateral;
  Label *Linha_Vertical; // on the window
  PictureBox *Frame_Separadores;
  ControlArray<PictureBox> Separador_Barra_Lateral{
      this, "Separador_Barra_Lateral"}; // 0..2; 3 in Frame_Capa
  ControlArray<Label> Label_Topico_Barra_Lateral{this, "Label_Topico_Barra_Lateral"}; // 0..3
  ControlArray<PictureBox> Frame_Separador_Barra_Lateral{this,
                                                         "Frame_Separador_Barra_Lateral"}; // 0..2
  Label *Label_Topico_Musica;
  Label *Label_Topico_Filmes;
  Label *Label_Topico_Radio;
  Label *Label_Topico_MusicLink;
  Label *Label_Topico_Drive;
  Label *Label_Topico_Programas;
  ControlArray<Image> Icon_Topico{this, "Icon_Topico"};   // 0..5
  ControlArray<Image> Shape_Topico{this, "Shape_Topico"}; // 0..5
  ControlArray<Label> Label_Topico_Lista{this, "Label_Topico_Lista"};
  ControlArray<Image> Icon_Topico_Lista{this, "Icon_Topico_Lista"};
  ControlArray<Image> Shape_Topico_Lista{this, "Shape_Topico_Lista"};
  TextBox *Text_Nome_Lista;
  DirListBox *Dir_Lista;   // hidden
  FileListBox *File_Lista; // hidden
  PictureBox *Frame_Capa;
  PictureBox *Pic_Capa_Album;
  PictureBox *Barra_Conexao;
  Label *Linha_Barra_Conexao;

  // --- Status bar (Barra_Informacoes) -------------------------------------
  PictureBox *Barra_Informacoes;
  Image *Fundo_Barra_Informacoes;
  ControlArray<Image> Icon_Barra_Informacoes{this, "Icon_Barra_Informacoes"}; // 0..5
  Label *Label_Contador;
  PictureBox *Botao_Mensagens;
  Image *Icon_Mensagens;
  Label *Label_Mensagens;
  PictureBox *Botao_Legendas;
  Image *Icon_Legendas;
  Label *Label_Legendas;
  Image *Botao_Redimensionar;

  // --- Action bar (Barra_Botoes_Musica) -----------------------------------
  PictureBox *Barra_Botoes_Musica;
  ControlArray<Label> Label_Botao{this, "Label_Botao"}; // 0..20
  Image *Imagem_Votar;
  Label *Linha_Barra_Botoes_Musica;

  // --- Update bar (Barra_Actualizar) --------------------------------------
  PictureBox *Barra_Actualizar;
  Label *Label_Nova_Versao;
  PictureBox *Botao_Actualizar_Programa;
  Label *Label_Actualizar_Programa;
  Image *Close_Barra_Actualizar;
  Label *Linha_Barra_Actualizar;

  // --- Album frame (Frame_Album) ------------------------------------------
  PictureBox *Frame_Album;
  PictureBox *Frame_Slide_Album;
  PictureBox *Frame_Slide;
  // The tiles are lightweight controls painted by the strip: thousands cost little.
  ControlArray<LightPicture> Image_Album{this, "Image_Album"};        // element 0 at start
  ControlArray<LightText> Label_Nome_Album{this, "Label_Nome_Album"}; // element 0 at start
  ControlArray<LightText> Label_Directorio_Album{
      this, "Label_Directorio_Album"}; // element 0 at start, hidden
  Timer *Timer_Mover;
  Timer *Timer_Album;
  ListBox *Lista_Pastas;       // hidden
  FileListBox *File_Ficheiros; // hidden
  TextBox *Text_Caminho;       // hidden
  PictureBox *Frame_Grelhas_Pesquisa;
  FlexGrid *Grelha_Artista;
  FlexGrid *Grelha_Album;
  FlexGrid *Grelha_Genero;
  PictureBox *Barra_Slider_Album;
  Image *Fundo_Barra_Slider_Album_Esq;
  Image *Fundo_Barra_Slider_Album_Dir;
  PictureBox *Barra_Slider_Album_Center;
  Image *Fundo_Barra_Slider_Album_Center;
  Image *Slide_Album;
  Label *Label_Album;
  Label *Linha_Frame_Album;
  Label *Label_Nenhum_Album;

  // --- Playing-list panel (Barra_Playlist) --------------------------------
  PictureBox *Barra_Playlist;
  FlexGrid *Grelha_Lista_Em_Reproducao;
  Label *Label_Carregar_Favoritos;
  Label *Linha_Barra_Playlist;
  TextBox *Text_Lista_Actual;

  // --- Video pane (Frame_Wmp), its close button and the mini bar ----------
  PictureBox *Frame_Wmp;
  MediaPlayer *Wmp;
  PictureBox *Close_Wmp;
  PictureBox *Barra_Mini_Player;
  ControlArray<Image> Botao_Player_Mini{this, "Botao_Player_Mini"}; // 0..4
  Image *Botao_Mudo_Mini;
  PictureBox *SliderBar_Mini;
  Image *Slide_Mini;
  Image *Image_Barra_Slide_Mini;
  PictureBox *Picture_Slide_Som_Mini;
  Image *Slide_Som_Mini;

  // --- Central grids, each on the window ----------------------------------
  FlexGrid *Grelha_Musica;
  FlexGrid *Grelha_Filmes;
  FlexGrid *Grelha_Radio;
  FlexGrid *Grelha_Listas;
  FlexGrid *Grelha_Loja;
  FlexGrid *Grelha_Minha_Musica;
  FlexGrid *Grelha_Recentes;
  FlexGrid *Grelha_Favoritos;
  FlexGrid *Grelha_Contactos;
  FlexGrid *Grelha_Comunidade;
  FlexGrid *Grelha_Amigos;
  FlexGrid *Grelha_Mensagens;
  FlexGrid *Grelha_Eventos;
  FlexGrid *Grelha_Ficheiros;

  // --- Online tab strip, on the window ------------------------------------
  Image *Barra_Drive;
  ControlArray<Image> Botao_Barra_Drive{this, "Botao_Barra_Drive"}; // 0..14
  ControlArray<Label> Label_Barra_Drive{this, "Label_Barra_Drive"}; // 3..14

  // --- My other drive page (Frame_My_Drive) -------------------------------
  PictureBox *Frame_My_Drive;
  ControlArray<Shape> Shape_Sky{this, "Shape_Sky"}; // 0 on the page, 1 in Frame_Home
  ControlArray<Label> Label4{this, "Label4"};       // 0
  PictureBox *Frame_Home;
  ControlArray<Label> Label_Texto{this,
                                  "Label_Texto"}; // 0..3 in Frame_Home, 4..5 in Frame_Music_Link
  Label *Label_Aderir_Agora;
  Image *Botao_Aderir_Agora;
  Image *Imagem_Nuvens;
  ControlArray<PictureBox> Picture_Tabela{this, "Picture_Tabela"}; // 0..2
  ControlArray<Label> Label_Plano{this, "Label_Plano"};
  ControlArray<Label> Label_Preco{this, "Label_Preco"};
  ControlArray<Label> Label_Mensalidade{this, "Label_Mensalidade"};
  ControlArray<Label> Label_Funcionalidades{this, "Label_Funcionalidades"};
  ControlArray<Label> Label_Dados{this, "Label_Dados"};
  ControlArray<Label> Label_Ficheiros{this, "Label_Ficheiros"};
  Shape *Shape_Popular;
  Label *Label_Popular;

  // --- Profile pane (Frame_Perfil) ----------------------------------------
  PictureBox *Frame_Perfil;
  Label *Label_Nickname;
  Image *Imagem_Foto;
  ControlArray<Label> Label_Frame_Perfil{this, "Label_Frame_Perfil"}; // 0..4
  ControlArray<Label> Label_Perfil{this, "Label_Perfil"};             // 0..4
  ControlArray<Line> Linha_Frame_Perfil{this, "Linha_Frame_Perfil"};  // 0..1

  // --- Music link page (Frame_Music_Link) ---------------------------------
  PictureBox *Frame_Music_Link;
  Image *Fundo_Frame_Music_Link;
  PictureBox *Frame_Caixa_Pesquisa;
  TextBox *Text_Pesquisar;
  Image *Botao_Pesquisar;

  // --- Event reminder box (Frame_Evento) ----------------------------------
  PictureBox *Frame_Evento;
  ControlArray<Label> Label_Evento{this, "Label_Evento"}; // 0..3
  Shape *Shape_Evento;
  Image *Image1;

  // --- App library page (Frame_Programas) ---------------------------------
  PictureBox *Frame_Programas;
  Image *Barra_Top_Frame_Programas;
  ControlArray<Image> Separador_Frame_Programas{this, "Separador_Frame_Programas"}; // 0..3
  ControlArray<Label> Label_Frame_Programas{this, "Label_Frame_Programas"};         // 1..3
  // Home page
  PictureBox *Frame_Programas_Home;
  ControlArray<Image> Icon_Pasta_Categoria{this, "Icon_Pasta_Categoria"};                 // 0..4
  ControlArray<Label> Label_Titulo_Frame_Programas{this, "Label_Titulo_Frame_Programas"}; // 0..2
  // List page: row slots Pic_Linha(i), each holding element i of the row arrays
  PictureBox *Frame_Lista;
  ControlArray<PictureBox> Pic_Linha{this, "Pic_Linha"}; // 0..20
  Label *Label_Nenum_Resultado;
  ControlArray<LvProgressBar> Progresso{this, "Progresso"};
  ControlArray<PictureBox> Botao_Mais_Informacoes{this, "Botao_Mais_Informacoes"};
  ControlArray<Label> Label_Mais_Informacoes{this, "Label_Mais_Informacoes"};
  ControlArray<PictureBox> Botao_Remover_Transferencia{this, "Botao_Remover_Transferencia"};
  ControlArray<Label> Label_Remover_Transferencia{this, "Label_Remover_Transferencia"};
  ControlArray<PictureBox> Botao_Executar_Programa{this, "Botao_Executar_Programa"};
  ControlArray<Label> Label_Executar_Programa{this, "Label_Executar_Programa"};
  ControlArray<Image> Icon_Programa{this, "Icon_Programa"};
  ControlArray<Image> Logotipo_Programa{this, "Logotipo_Programa"};
  ControlArray<Image> Tela_Programa{this, "Tela_Programa"};
  ControlArray<Label> Label_Nome{this, "Label_Nome"};
  ControlArray<Label> Label_Descricao{this, "Label_Descricao"};
  ControlArray<Label> Label_Downloads{this, "Label_Downloads"};
  ControlArray<Label> Label_Programa{this, "Label_Programa"};
  ControlArray<Label> Label_Avaliacao{this, "Label_Avaliacao"};
  ControlArray<Label> Label_Id{this, "Label_Id"};
  ControlArray<Label> Label_Site{this, "Label_Site"};
  ControlArray<Label> Label_Icon{this, "Label_Icon"};
  ControlArray<Label> Label_Logotipo{this, "Label_Logotipo"};
  ControlArray<Label> Label_Tela{this, "Label_Tela"};
  ControlArray<Label> Label_Observacoes{this, "Label_Observacoes"};
  ::dl *Download_Programa; // in Pic_Linha(0)
  // Details panel (Frame_Informacoes)
  PictureBox *Frame_Informacoes;
  ControlArray<PictureBox> Botao_Frame_Informacoes{this, "Botao_Frame_Informacoes"};        // 0..2
  ControlArray<Label> Label_Botao_Frame_Informacoes{this, "Label_Botao_Frame_Informacoes"}; // 0..2
  PictureBox *Frame_Avaliacao;
  Label *Label_Votos;
  ControlArray<Label> Label_Frame_Informacoes{
      this, "Label_Frame_Informacoes"}; // 0..6; 2 in Frame_Avaliacao
  Image *Image_Logo;
  Image *Image_Tela;
  Image *Image_Download;
  Shape *Shape_Foto;
  Shape *Shape_Transferir;
  Shape *Shape_Estado;
  TextBox *Text_Informacao;
  TextBox *Text_Servidor;
  TextBox *txtZip;
  Label *Label_Id_Programa;
  Label *Label_Transferencias;
  Label *Label_Site_Programa;
  LvProgressBar *ProgressBar1;
  ::dl *dl;

  // ======================================================================
  // State of the window
  // ======================================================================

  // --- Playing state ------------------------------------------------------
  // The grid playback runs from, and the grid on show in the central area; both
  // are compared as grid objects. The start-up sets both to Grelha_Musica.
  FlexGrid *Grelha_Reproduzida = nullptr;
  FlexGrid *Grelha_Visivel = nullptr;
  // The playing row of Grelha_Reproduzida and the selected library row.
  qsizetype Musica_Linha_Pressionada = 0;
  qsizetype Musica_Linha_Selecionada = 0;
  // The path, address or station id that Play starts.
  QString Faixa_em_Reproducao;
  // Sound muted on every surface.
  bool Mudo = false;
  // The window lives in the notification area.
  bool Modo_Tray = false;
  // Shuffle and repeat, read at the end of a track.
  bool Aleatorio = false;
  bool Repetir = false;
  // Duration of the playing media in whole seconds.
  int Duracao_Actual = 0;
  // A seek knob is being dragged (main, mini bar or compact player).
  bool Arrastar_Posicao = false;
  // The cover of the playing track, drawn by Desenhar_Capa_Ajustada.
  QImage Imagem_Capa;

  // --- Window ---------------------------------------------------------------
  // The window fills the work area.
  bool Maximizado = false;
  // The video pane fills the whole window.
  bool Video_Tela_Cheia = false;
  // The notification-area icon, one for the run.
  QSystemTrayIcon *trayIcon = nullptr;

  // --- Library --------------------------------------------------------------
  // The library database and its music and movie recordsets.
  Db::Connection Cnn_Biblioteca;
  Db::Recordset Rs_Musica, Rs_Filmes;
  // The library view mode as text: "0" list, "1" browse grids, "2" album tiles.
  QString Visualizacao_Actual;
  // Album tiles: the selected tile, the tile opened last, the scroll direction
  // ("right" towards later tiles) and the scroll target of the strip.
  int Album_Selecionado = 0;
  int Album_Aberto = 0;
  QString Direccao_Slide;
  int Destino_Slide = 0;

  // --- Navigation -----------------------------------------------------------
  // A drop-down menu is open.
  bool Menu_Aberto = false;
  // The blanks in front of every sidebar topic and playlist caption: nine.
  QString Prefixo_Topico = QString(9, QLatin1Char(' '));
  // The online service whose page was chosen last: "My other drive", "Music
  // link" or "App library".
  QString Servico_Actual;
  // The playlist entry opened last; -1 (no entry) until one is opened, so that
  // saving before then writes nothing.
  int Lista_Actual = -1;

  // --- Online ---------------------------------------------------------------
  // The online action waiting for a log-in.
  QString Separador_Clicado;
  // The file name offered to the next new playlist, and its counter.
  QString Nome_Nova_Lista;
  int Contador_Listas = 0;

  // --- Kept language texts (filled by Carregar_Idioma), each named by its key;
  // Idioma_Grid_Loja_* hold the Grid_Shop_* keys ---------------------------
  QString Idioma_Grid_Music_Col_1, Idioma_Grid_Music_Col_2, Idioma_Grid_Music_Col_3,
      Idioma_Grid_Music_Col_4, Idioma_Grid_Music_Col_5, Idioma_Grid_Music_Col_6,
      Idioma_Grid_Music_Col_7, Idioma_Grid_Music_Col_8;
  QString Idioma_Grid_Movies_Col_1, Idioma_Grid_Movies_Col_2, Idioma_Grid_Movies_Col_3,
      Idioma_Grid_Movies_Col_4, Idioma_Grid_Movies_Col_5, Idioma_Grid_Movies_Col_6;
  QString Idioma_Grid_Radio_Col_1;
  QString Idioma_Grid_Loja_Col_1, Idioma_Grid_Loja_Col_2, Idioma_Grid_Loja_Col_3,
      Idioma_Grid_Loja_Col_4;
  QString Grid_Community_Col_1, Grid_Community_Col_2, Grid_Community_Col_3, Grid_Community_Col_4,
      Grid_Community_Col_5, Grid_Community_Col_6, Grid_Community_Col_7, Grid_Community_Col_8;
  // Unit words of the status-bar counter.
  QString Label_Total_Music, Label_Total_Movies, Label_Total_Radio_Stations,
      Label_Total_Files_Online, Label_Total_Contacts, Label_Total_Messages, Label_Total_Users,
      Label_Total_Friends, Label_Total_Events;
  // Tooltips that follow a state.
  QString Button_Mute_On, Button_Mute_Off, Button_Fullscreen_On, Button_Fullscreen_Off;
  QString Icon_Cover_View, Icon_Cover_Hide, Icon_Playlist_View, Icon_Playlist_Hide;
  // Words of the track display while a stream connects and while it plays.
  QString Label_Connecting, Label_Playing;
  QString Name_Of_New_Playlist;
  QString Info_New_Version, Info_Updates_Unavailable;
  // Placeholder of the Music link search box.
  QString Text_Search_Music;
  // The standard error and connection-failure texts ([Message]).
  QString Label_Error, Label_Description, Error_Execution, Error_Connect, Error_Internet;
  // App library button captions and the rating word.
  QString Button_Transfer_Program, Button_Remove_Program, Button_Execute_Program,
      Button_Cancel_Program, Label_Rating;

  // ======================================================================
  // Shell: start-up, shut-down, skin, language texts, layout
  // ======================================================================

  // The main window's close operation: ends the program; it does not return to
  // a running window.
  void Botao_Fechar_Click();
  // The close short of its box and its end: hides the window, saves for the next start,
  // stops playback and removes the notification-area icon. Answers the files that could
  // not be written.
  QStringList shutDown();
  // What the close writes for the next start, the program going on: the now-playing
  // list when the preferences keep it, the window state, the volume, the playing row
  // and the view. Answers the files that could not be written. It reads only what the
  // program holds and calls nothing that needs the display, so that it also serves
  // when the display has gone.
  QStringList saveForNextStart();
  // The box naming the files a save could not write; nothing when there are none.
  static void tellUnwritten(const QStringList &files);
  // Whether Form_Load ran to its end: before that the grids and values are not yet
  // the user's, and nothing of them may be saved.
  bool loadFinished() const { return loadFinished_; }
  // Puts the skin's pictures and colours on the window (Form_Principal_Skin.cpp);
  // each assignment is tried on its own and one that fails is passed over.
  void Carregar_Skin();
  // The nine skin grid colours on one grid; nothing when there is no grid.
  void Personalizar_Grid(FlexGrid *Grelha);
  // The user's wallpaper on the Music link page: hidden when the option is off or the
  // path names nothing; else shown, with the picture of the local file when it holds
  // one no larger than the covers loader accepts, else with no picture.
  void applyWallpaper();
  // Puts the texts of the current language on the window (Form_Principal_Idioma.cpp):
  // captions, tooltips, the kept language texts and the menu lists, read from the
  // language file in one pass; ends with the horizontal adjustment.
  void Carregar_Idioma();
  // The language refresh's end for this window: the menus and the horizontal
  // adjustment, the grid header rows from the kept headers, the counter, and the
  // menu item captions from the lists.
  void afterLanguageRefresh();

  // The full layout pass (Form_Principal_Layout.cpp).
  void Desenhar_Formulario();
  // Tops and heights that follow the optional bars and the view mode.
  void Ajustar_Objectos_Na_Vertical();
  // Caption-chained rows and the widths of the status, action and connection bars.
  void Ajustar_Objectos_Na_Horizontal();
  // Hides the central grids and pages, the action labels and the vote picture.
  void Ocultar_Frame_Central();
  // Ocultar_Frame_Central, then every optional bar and pane of the window.
  void Ocultar_Objectos();
  // Takes the hover underline off the action labels and empties the App library's
  // hover caption.
  void Repor_Objectos();
  // Switches the video pane between its place and the whole window.
  void Alternar_Tela_Cheia_Video();
  // Asks the service for the newest version without waiting; the update bar takes
  // an answer that holds a version, then onAnswered runs, told whether there was
  // one. A check that failed changes nothing on the bar; on demand it tells why.
  void Verificar_Actualizacoes(bool onDemand = false,
                               std::function<void(bool finding)> onAnswered = {});

  // Applies the preferences' now-playing panel and cover box options.
  void Verificar_Opcoes_do_Programa();
  // Window states: restored (centred in the work area), maximised (the work area),
  // minimised to the notification area or the task bar.
  void Botao_Restaurar_Click();
  void Botao_Maximizar_Click();
  void Botao_Minimizar_Click();
  // Gives the window the screen's available geometry.
  void PosFormRelativeTaskBar(Form *Formulario);
  // The title's double-click: restore when maximised, else maximise; closes the menus.
  void Label_Titulo_DblClick();
  // A click on the bare window closes the menus.
  void Form_Click();
  // The update bar: the updater and its button, the close image, the background.
  void Label_Actualizar_Programa_Click();
  void Botao_Actualizar_Programa_Click();
  void Close_Barra_Actualizar_Click();
  void Barra_Actualizar_Click();
  // The resize grip in the status bar.
  void Botao_Redimensionar_MouseDown(int Button, int Shift, float X, float Y);
  void Botao_Redimensionar_MouseMove(int Button, int Shift, float X, float Y);
  void Botao_Redimensionar_MouseUp(int Button, int Shift, float X, float Y);
  // The smallest size of the window, in pixels (13200 x 8616 twips).
  static QSize minimumWindowSize();
  // The restored size, in pixels (13200 x 9000 twips).
  static QSize restoredWindowSize();
  // The start-up's last played track: the row of the music grid holding the saved
  // playing file, else the saved row when it is a data row, else row 1; loaded into
  // the player and stopped, its title shown and the row selected whole.
  void restorePlayingTrack();

  // ======================================================================
  // Library
  // ======================================================================

  // Opens Cnn_Biblioteca and the music and movie recordsets.
  void Conectar_a_Base_de_Dados();
  // Closes Rs_Musica (Rs_Filmes) when it is open.
  void Verifica_Rs_Musica();
  void Verifica_Rs_Filmes();
  // Fills the music and movie grids, then restores the now-playing list.
  void Carregar_Grelhas();
  // Refills Grelha_Musica from Rs_Musica (Grelha_Filmes from Rs_Filmes), with its
  // layout and the counter.
  void Carregar_Grelha_Musica();
  void Carregar_Grelha_Filmes();
  // After a refill of a music or movie grid, which leaves no data row current: the
  // playing row, found again and listed, is current once more (the stars follow);
  // else a grid on its page shows no rating.
  void gridRefilled(FlexGrid *grid);
  // The music layout on any grid of library rows; the movie layout on Grelha_Filmes.
  void Formatar_Grelha_Musica(FlexGrid *grid);
  void Formatar_Grelha_Filmes();
  // Empties a browse grid to its header row with its layout.
  void Formatar_Grelha_Artista();
  void Formatar_Grelha_Genero();
  void Formatar_Grelha_Album();
  // Fills a browse grid with the distinct values of the music table.
  void Carregar_Grelha_Artista();
  void Carregar_Grelha_Genero();
  void Carregar_Grelha_Album();
  // Shows the visible grid's data rows and unit word in Label_Contador.
  void Verificar_Contador();
  // Draws the rating held in Text_Classificacao on the stars.
  void Verificar_Classificacao();
  // Plays the current row of Grelha_Reproduzida.
  void Reproduzir_Musica_da_Grelha();
  // Saves the open playlist to its file, also when every row was removed; with no
  // playlist open (Lista_Actual -1) nothing is written. Save playlist (action 8, the
  // File menu), the Remove box and the tag editor save through it.
  void Actualizar_Lista();
  // Builds the album tiles from the subfolders of Text_Caminho.
  void Criar_Album_Musica();
  // Removes the album tiles.
  void Apagar_Album_Musica();
  // Draws Imagem_Capa fitted and centred in the box.
  void Desenhar_Capa_Ajustada(PictureBox *box);
  // Builds the sidebar's playlist entries from Library/Playlist.
  void Carregar_Listas();
  // A status-bar icon: 0 new playlist, 1 shuffle, 2 repeat, 3 cover box, 4 add
  // files, 5 playing-list panel.
  void Icon_Barra_Informacoes_Click(int Index);
  // Sets the music page's view mode: 0 list, 1 browse grids, 2 album tiles.
  void Icon_Visao_Click(int Index);
  // The new-library action (File menu item 0, the action bar's Label_Botao(0)):
  // pauses playback when the playing grid is the visible grid, then shows the
  // new-library window modally on the visible grid's library; returns when it has
  // closed (Form_Principal_Nova_Biblioteca.cpp).
  void openNewLibrary();
  // The refresh after a rebuild stored its rows: the player displays emptied, the
  // rebuilt grid filled in walk order, and for music the album root, Rs_Musica, the
  // browse grids and the album tiles; the counter; the playing position when the
  // rebuilt grid is the playing grid.
  void libraryRebuilt(const LibraryScan &scan);

  // Restores the now-playing list at start (kept between runs when that option is
  // on), or shows the favourites link in its place.
  void Carregar_Grelha_Lista_Em_Reproducao();
  // Whether the now-playing list is kept between runs: the preference's box.
  // The favourites link: the rated songs in place of the now-playing list's rows.
  void Label_Carregar_Favoritos_Click();
  // Lights each star whose flag is set.
  void Classificacao(bool Estrela_0, bool Estrela_1, bool Estrela_2, bool Estrela_3,
                     bool Estrela_4);
  // Stores Text_Classificacao as the rating of the visible grid's current row; a
  // failed store throws Db::Error.
  void Actualiza_Dados_da_Tabela();
  // A star: the rating Index + 1 for the current row.
  void Estrela_Click(int Index);
  // The player-bar search box: filter on every change, the song search on Enter.
  void Text_Pesquisar_Musica_Change();
  void Text_Pesquisar_Musica_Click();
  void Text_Pesquisar_Musica_KeyDown(int &KeyCode, int Shift);
  // Filters the music or movie grid on show by Texto_Filtro.
  void Text_Filtro();
  // The Music link page's box: its placeholder and Enter.
  void Text_Pesquisar_GotFocus();
  void Text_Pesquisar_LostFocus();
  void Text_Pesquisar_KeyPress(int &KeyAscii);
  // Browse double-clicks: the music grid shows the songs of the current row's value.
  void Grelha_Artista_DblClick();
  void Grelha_Genero_DblClick();
  void Grelha_Album_DblClick();

  // The grids' events, for whichever grid raised them.
  // Click: closes the menus; on a rated grid the stars show the current row's rating.
  void gridClick(FlexGrid *grid);
  // EnterCell of a rated grid: the stars follow the current row.
  void gridEnterCell(FlexGrid *grid);
  // The one way code moves a grid's current row (the grid reports only the user's
  // moves): on a rated grid on its page the stars follow, as EnterCell has them
  // follow the user. False for a row outside the grid, nothing moved.
  bool moveCurrentRow(FlexGrid *grid, int row) override;
  // The play action (double-click, Enter): the current row becomes the playing row;
  // from the music grid an empty now-playing list receives a copy of the grid.
  void gridDblClick(FlexGrid *grid);
  // Enter, Delete and Space.
  void gridKeyDown(FlexGrid *grid, int &KeyCode, int Shift);
  // Delete: the current row leaves the grid (nothing else is removed).
  void gridDeleteRow(FlexGrid *grid);
  // Mouse release: a header cell sorts by its column, again reverses the order.
  void gridMouseUp(FlexGrid *grid);
  // Files dropped on the now-playing list or the open playlist: one row each.
  void gridFilesDropped(FlexGrid *grid, const QStringList &Files);

  // The text the filter uses, taken from the player-bar search box.
  QString Texto_Filtro;
  // Header sorting of one grid: the column of the last header click (-1 none) and
  // its order (1 ascending, 2 descending, 0 before the first).
  struct SortState {
    int Coluna_Ordenada = -1;
    int Ordem_Ordenacao = 0;
  };
  QHash<const FlexGrid *, SortState> sortStates;

  // What the tag editor uses of this window.
  FlexGrid *visibleGrid() override;
  Kind kindOf(const FlexGrid *grid) override;
  Db::Connection &libraryConnection() override;
  Db::Recordset &musicRecordset() override;
  void saveOpenPlaylist() override;

  // --- Album strip (Form_Principal_Album*.cpp) -------------------------------
  // Appends to Lista_Pastas the album folders under Pasta: its subfolders but the
  // dot-folders and those marked hidden or system, sorted by name ignoring case.
  void Listar_Pastas(const QString &Pasta);
  // Fills the music grid with the audio files of album Album_Aberto.
  void Carregar_Musicas_do_Album();
  void Image_Album_Click(int Index);
  void Image_Album_DblClick(int Index);
  void Image_Album_KeyDown(int Index, int &KeyCode, int Shift);
  // The arrows under the strip and its knob.
  void Fundo_Barra_Slider_Album_Dir_MouseDown();
  void Fundo_Barra_Slider_Album_Dir_MouseUp();
  void Fundo_Barra_Slider_Album_Esq_MouseDown();
  void Fundo_Barra_Slider_Album_Esq_MouseUp();
  void Slide_Album_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Album_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_Album_MouseUp(int Button, int Shift, float X, float Y);
  // The step timer sets the next scroll target; the move timer glides the strip.
  void Timer_Mover_Timer();
  void Timer_Album_Timer();
  // Direction of the running step ("left" or "right"), the knob drag and where in
  // the knob it began.
  QString Sentido_Slide;
  bool Arrastar_Slide_Album = false;
  int Inicio_Arrasto_Slide = 0;
  // Album loads begun: a load stops when a later one has begun.
  int albumLoads = 0;

  // --- Status-bar and view icons (Form_Principal_Icones.cpp) -----------------
  // Press effects: the pressed picture on press, the resting one on release.
  void Icon_Barra_Informacoes_MouseDown(int Index);
  void Icon_Barra_Informacoes_MouseUp(int Index);
  // Every view icon at rest.
  void Repor_Icons_Visao();
  void Icon_Visao_MouseDown(int Index);
  void Icon_Visao_MouseUp(int Index);
  // The add-files dialog, made on first use; it keeps the folder it was last used in.
  std::shared_ptr<Class_Dialog> mediaFilesDialog;

  // ======================================================================
  // Playback
  // ======================================================================

  // Starts Faixa_em_Reproducao on both players.
  void Tocar_Media();
  // Play or resume, pause, next row, previous row.
  void Botao_Play_Click();
  void Botao_Pausa_Click();
  void Botao_Seguinte_Click();
  void Botao_Antes_Click();
  // Stops both players and unloads the media.
  void Parar_o_Player();
  // Finds the playing item's row again after the rows of Grelha_Reproduzida
  // changed (sort, delete, filter, refill) and updates Musica_Linha_Pressionada.
  void relocatePlayingRow();
  // Gives the volume knob's position to the player and applies the mute.
  void Verificar_Volume();
  // Toggles the mute.
  void Botao_Mudo_Click();
  // Fills Grelha_Radio with the built-in stations.
  void Carregar_Estacoes_Radio();
  // The notification-area icon's activations by message number: 513 press, 515
  // double-click (the right button's menu is the icon's own, Menu_Icon).
  void pichook_MouseMove(int message);
  // Leaves the notification area.
  void Remover_Tray_Icon();
  // Writes the playing track into the tray pop-up.
  void Mostrar_Faixa_Musica_Formulario_Popup();
  // Shows and closes the video pane.
  void Ver_Tela_de_Video();
  void Close_Wmp_Click();

  // --- Transport details (src/playback) -----------------------------------
  // The position timer's tick: time texts, seek knobs.
  void Timer_Slider_Video_Timer();
  int positionPace() const;
  // The end of the playing media: shuffle, repeat, stop at the last row or next.
  void endOfTrack();
  // The shuffle pick between a and b (1 and the last data row).
  int Gerar_Numero_Aleatorio(int a, int b);
  // Seek knob drags of the main and mini bars; a press on the main bar.
  void Slide_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_MouseUp(int Button, int Shift, float X, float Y);
  void Slide_Mini_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Mini_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_Mini_MouseUp(int Button, int Shift, float X, float Y);
  void SliderBar_MouseDown(int Button, int Shift, float X, float Y);
  // Volume bars of the main and mini bars, and the mini bar's mute button.
  void Picture_Slide_Som_MouseDown(int Button, int Shift, float X, float Y);
  void Picture_Slide_Som_Click();
  void Slide_Som_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_Som_MouseUp(int Button, int Shift, float X, float Y);
  void Slide_Som_Mini_MouseDown(int Button, int Shift, float X, float Y);
  void Slide_Som_Mini_MouseMove(int Button, int Shift, float X, float Y);
  void Slide_Som_Mini_MouseUp(int Button, int Shift, float X, float Y);
  void Botao_Mudo_Mini_Click();
  // The audible player's events.
  void Wmp_PlayStateChange(int NewState);
  void Wmp_Buffering(bool Start);
  void Wmp_Error();
  void Wmp_Warning(int WarningType, int Param, const QString &Description);
  void Wmp_CurrentMediaItemAvailable(const QString &bstrItemName);
  void Wmp_MediaError();
  void Wmp_Click();
  void Wmp_MouseMove();
  // The desktop's mixer set the audible player's volume or mute: taken as the
  // user's own choice on the bars and the mute buttons.
  void Wmp_StreamLevelChange(int volume, bool mute);
  // Reads the radio stream item's attributes: skips advertisements, shows the cover.
  void GetInfo();
  // Shows the embedded cover of the playing local track.
  void Ver_Capa_Album();

  // What the other control surfaces (compact player, tray pop-up) call.
  // Places the main and mini seek knobs, and every surface's but source's, for a
  // fraction of the media; the filled parts follow.
  void followSeekKnob(double ratio, PlaybackSurface *source = nullptr);
  // Sets both players to Int(ratio x the main player's duration) seconds; nothing
  // while that duration is 0.
  void seekPlayers(double ratio);
  // Puts every volume knob at Left left (main, mini bar, surfaces).
  void moveVolumeKnobs(int left);
  // Keeps the main knob's Left as the chosen volume (Text_Slide_Som and the
  // surfaces' copies).
  void keepVolumeChoice();
  // Sound back on after a volume bar moved while muted.
  void unmuteStep();
  // The mute button's tooltips, pictures and menu caption for Mudo (after a language
  // pass has written the sound-on texts).
  void showMuteState();
  // Writes the transport's present state on a surface that has just registered.
  void refreshSurface(PlaybackSurface *surface);
  // [Settings] Sound on every volume knob at start (held to 0..100; the default
  // volume when missing or not a number), then Verificar_Volume, Mudo False,
  // Verificar_Volume. The close writes Text_Slide_Som back.
  void restoreVolumeSetting();
  // The audible player first, then the surfaces' silent mirrors.
  QList<MediaPlayer *> playbackPlayers();

  // The playing item by identity: its grid, column 0 and a second key (library
  // id, link id or genre), and the row it stood on; its title and artist (column 1
  // and 2) for when no row of it is listed.
  struct PlayingItem {
    QPointer<FlexGrid> grid;
    QString key;
    QString detail;
    QString title;
    QString artist;
    qsizetype row = 0;
  };
  PlayingItem playingItem;
  // Records row as the playing row, with its identity.
  void rememberPlayingRow(qsizetype row);
  // Column 0, 1 or 2 of the playing item: the playing row's cell while it is listed,
  // else the text the item started with (a filter can hide its row); never a header.
  QString playingCell(int col) const;
  // The radio stream item's attributes, as the last GetInfo read them.
  struct StreamItemInfo {
    int AID = 0;
    QString AUTHOR, Artist, COPYRIGHT, TITLE, ADTYPE;
    int ALBUMID = 0;
    QString ALBUM, SCOVER, MCOVER, LCOVER;
  };
  StreamItemInfo Informacao_Stream;
  // Drag state of the seek and volume knobs: the X inside the knob at the press.
  int Cursor_X_Posicao = 0;
  bool Arrastar_Volume = false;
  int Cursor_X_Volume = 0;
  // The stream cover asked for last; an answer for an older one is dropped.
  quint64 streamCoverRequest = 0;
  // The audible player reported a media error since buffering last began: the
  // buffering's end then connects nothing and plays nothing.
  bool mediaErrorSinceBuffering = false;

  // --- Video pane: its close button, mini bar, title and subtitles button ------
  // (src/playback/Form_Principal_Video.cpp)
  // The pointer over the pane's close button hides the mini bar.
  void Close_Wmp_MouseMove();
  // The mini bar's buttons: 0 previous, 1 play, 2 pause, 3 next, 4 full window.
  void Botao_Player_Mini_Click(int Index);
  // The title label: a click closes the menus; the pointer over it shows the
  // whole title as its tooltip.
  void Label_Faixa_Click();
  void Label_Faixa_MouseMove();
  // The subtitles button's caption: the online search, and its press pictures.
  void Label_Legendas_Click();
  void Label_Legendas_MouseDown();
  void Label_Legendas_MouseUp();

  // ======================================================================
  // Navigation: menus and sidebar
  // ======================================================================

  // Closes the drop-down menus and the playlist rename box.
  void Ocultar_menus();
  // Build drop-down 0 to 5 from List_Menu(k).
  void Carregar_Menu_Ficheiro();
  void Carregar_Menu_Editar();
  void Carregar_Menu_Ver();
  void Carregar_Menu_Controlos();
  void Carregar_Menu_Ferramentas();
  void Carregar_Menu_Ajuda();
  // Places the menu titles and sizes the drop-downs.
  void Ajustar_Menus();
  // Puts the texts of List_Menu(k) on the menus' existing item labels.
  void recaptionMenuItems();
  // The File menu's commands by item index (1 reloads the library grids).
  void Menu_Ficheiro_Click(int Index);
  // Stacks the sidebar's section headers and bodies inside Frame_Separadores.
  void Ajustar_Separadores_Barra_Lateral();
  // Takes the highlight off every sidebar topic.
  void Repor_a_Cor_Dos_Topicos();
  // Opens the music page, the Music link page.
  void Label_Topico_Musica_Click();
  void Label_Topico_MusicLink_Click();
  // Opens the rename box over playlist entry Index.
  void Label_Topico_Lista_DblClick(int Index);

  // The highlighted row of each drop-down: 0 after the build and after every closing.
  int Item_Realcado_Ficheiro = 0;
  int Item_Realcado_Editar = 0;
  int Item_Realcado_Ver = 0;
  int Item_Realcado_Controlos = 0;
  int Item_Realcado_Ferramentas = 0;
  int Item_Realcado_Ajuda = 0;
  // The playlist entry whose rename box was opened last.
  int Lista_A_Renomear = 0;

  // A click on menu title Index opens its drop-down or closes the menus; with a
  // menu open, the mouse over title Index opens that one instead.
  void Label_Menu_Click(int Index);
  void Label_Menu_MouseMove(int Index);
  // Drop-downs 0 to 5: -1 shown, 0 hidden.
  void Mostrar_Frames_Menu(int Menu0, int Menu1, int Menu2, int Menu3, int Menu4, int Menu5);
  // Title boxes 0 to 5: 1 opaque, 0 transparent.
  void Definir_Fundo_Menus(int Menu0, int Menu1, int Menu2, int Menu3, int Menu4, int Menu5);
  // The mouse over item label Index of a drop-down: the highlight moves there.
  void Menu_Ficheiro_MouseMove(int Index);
  void Menu_Editar_MouseMove(int Index);
  void Menu_Ver_MouseMove(int Index);
  void Menu_Controlos_MouseMove(int Index);
  void Menu_Ferramentas_MouseMove(int Index);
  void Menu_Ajuda_MouseMove(int Index);
  // The mouse over hover bar Index: the bar moves there, the texts keep their colours.
  void Sombra_Ficheiro_MouseMove(int Index);
  void Sombra_Editar_MouseMove(int Index);
  void Sombra_Ver_MouseMove(int Index);
  void Sombra_Controlos_MouseMove(int Index);
  void Sombra_Ferramentas_MouseMove(int Index);
  void Sombra_Ajuda_MouseMove(int Index);
  // The commands of the other five menus by item index.
  void Menu_Editar_Click(int Index);
  void Menu_Ver_Click(int Index);
  void Menu_Controlos_Click(int Index);
  void Menu_Ferramentas_Click(int Index);
  void Menu_Ajuda_Click(int Index);

  // Sidebar headers: a click (the library header resets the library view), a
  // double-click (opens or closes a section), the mouse passing over.
  void Label_Topico_Barra_Lateral_Click(int Index);
  void Label_Topico_Barra_Lateral_DblClick(int Index);
  void Separador_Barra_Lateral_Click(int Index);
  void Separador_Barra_Lateral_DblClick(int Index);
  void Separador_Barra_Lateral_MouseMove(int Index);
  void Pic_Capa_Album_MouseMove();
  // The other fixed topics and the playlist topics.
  void Label_Topico_Filmes_Click();
  void Label_Topico_Radio_Click();
  void Label_Topico_Drive_Click();
  void Label_Topico_Programas_Click();
  void Label_Topico_Lista_Click(int Index);
  // The tab strip's pictures: 2 the current service's home page, 3 to 14 the tabs.
  void Botao_Barra_Drive_Click(int Index);
  // Enter in the rename box renames the playlist file and its entry.
  void Text_Nome_Lista_KeyDown(int &KeyCode, int Shift);
  // Scrolls the sidebar's sections so that a part of them (tops and bottoms in
  // Frame_Separadores) can be seen.
  void scrollSectionsToShow(int top, int bottom);
  // How far the sections are scrolled, in pixels.
  int sectionsScrollOffset() const;

  // ======================================================================
  // Online
  // ======================================================================

  // The music-link layout on an online song grid, with no data row.
  void Formatar_Grelha(FlexGrid *nome_grelha);
  // The layouts of the contacts, community, friends, messages, events and online
  // files grids.
  void Formatar_Grelha_Contactos();
  void Formatar_Grelha_Comunidade();
  void Formatar_Grelha_Amigos();
  void Formatar_Grelha_Mensagens();
  void Formatar_Grelha_Eventos();
  void Formatar_Grelha_Ficheiros();
  // The Music link page's search.
  void Botao_Pesquisar_Click();
  // Appends the records of a search answer to Grelha_Loja.
  void Carregar_Resultado_Pesquisa_Musica(const QString &Texto);
  // Sends the song search for text; on an accepted answer fills Grelha_Loja and
  // opens tab 10. Answers whether it was accepted.
  bool searchMusicLinks(const QString &text);
  // Opens tab 3 to 14 of the online tab strip.
  void Label_Barra_Drive_Click(int Index);
  // Makes the tab captions white again.
  void Repor_Cores_Labels_Separadores();
  // Runs action Index of the action bar.
  void Label_Botao_Click(int Index);
  // Removes the current row of the grid on show after a question.
  void Remover_Item_Selecionado();
  // Fetch the user's lists; a failure they do not report themselves throws.
  void Carregar_Minha_Musica();
  void Carregar_Meus_Amigos();
  void Carregar_Minhas_Mensagens();
  void Carregar_Meus_Contactos();
  void Carregar_Meus_eventos();
  // Opens the user's messages.
  void Label_Mensagens_Click();
  // Searches subtitles for the current movie.
  void Pesquisar_Legendas();
  // A tab caption pressed and released: the menus close; tabs 3 to 14 show their
  // picture pressed, then normal.
  void Label_Barra_Drive_MouseDown(int Index);
  void Label_Barra_Drive_MouseUp(int Index);
  // The pointer over an action label underlines it (but label 20).
  void Label_Botao_MouseMove(int Index);
  // Action 2: asks the service to add the link on show; on "sucesso" My music gets
  // the row, link id included, and the notification shows.
  void Adicionar_Musica_Selecionada(FlexGrid *Grelha_Selecionada);
  // The messages button's caption pressed and released.
  void Label_Mensagens_MouseDown();
  void Label_Mensagens_MouseUp();
  // The reminder's close label (3) hides it; the other labels do nothing.
  void Label_Evento_Click(int Index);
  // Action 6 while logged in: the session and the user's lists go.
  void logOff();
  // Action 7: an empty playlist under the next free name, with its sidebar entry
  // in rename mode.
  void newPlaylist();
  // Action 9: the profile of the current row of the person grid on show.
  void viewProfile();
  // The person grid actions 9 and 10 read: the friends grid when it is on show
  // (also under its profile tab), else the community grid.
  FlexGrid *personGrid() const;
  // The reminder box's own look: white, its calendar leaf, the labels' fonts and
  // colours and the description caption.
  void dressEventBox();

  // ======================================================================
  // App library
  // ======================================================================

  // --- Catalogue: home pane, list rows, breadcrumb (Form_Principal_Programas.cpp)
  // Chooses the category of a home-pane icon; ignored while a list is filling.
  void Icon_Pasta_Categoria_Click(int Index);
  // The icon's caption as the hover caption under the icons.
  void Icon_Pasta_Categoria_MouseMove(int Index);
  // Empties the list, puts the caption on breadcrumb tab 2 and loads the category.
  void Selecionar_Categoria(const QString &Categoria_Selecionada, const QString &texto_categoria);
  // Fetches one category into the rows and shows the list pane.
  void Carregar_Programas(const QString &Categoria_Selecionada);
  // Puts one program of the catalogue on row slot Index, collapsed, with its
  // installed state.
  void fillProgramRow(int Index, const CatalogueRow &row);
  // The row slots' record, as the hidden holders keep it.
  ProgramRecord programRow(int Index) const;
  // All 21 row slots empty, hidden and collapsed; the no-result label hidden.
  void Formatar_Lista_Programas();
  // Stacks the row slots from the top of the list pane.
  void Ajustar_Linha_Lista_Programas();
  // Expands row Index, or collapses it when it is expanded (also its name and
  // description).
  void Pic_Linha_Click(int Index);
  // Collapses every row.
  void Repor_Altura_das_Linhas();
  // Breadcrumb: picture 0 goes home, pictures and captions 1 to 3 open their tab.
  void Separador_Frame_Programas_Click(int Index);
  void Label_Frame_Programas_Click(int Index);
  // Shows one of the home, list and details panes (nullptr: none) and hides the
  // others; the vote label and picture go with the details pane.
  void showAppLibraryPane(QWidget *pane);
  // Places breadcrumb tab k (1 to 3) right after tab k - 1, as wide as its caption + 40.
  void placeProgramsTab(int k);

  // --- Details pane and vote (Form_Principal_Detalhes_Programa.cpp) ------------
  // Opens the details of list row Index.
  void Label_Mais_Informacoes_Click(int Index);
  // Fills and shows the details pane with one program.
  void Selecionar_Programa(const ProgramRecord &Programa);
  // Votes for the program on show.
  void Imagem_Votar_Click();
  // Caption 4 opens the program's web site.
  void Label_Frame_Informacoes_Click(int Index);
  // The pane's buttons: 0 download or remove, 1 cancel, 2 run.
  void Label_Botao_Frame_Informacoes_Click(int Index);

  // --- Installation, running and removal (Form_Principal_Instalacao.cpp) ------
  // The installed test of the program in the details pane, setting its state.
  void Verificar_Se_Programa_Existe();
  // Shows or hides the pane's status group.
  void Mostrar_Estado_Instalacao(bool visible);
  // The pane's download control.
  void dl_DownloadProgress(const QString &intPercent);
  void dl_DownloadErrors(const QString &strError);
  void dl_DowloadComplete();
  // A row's download or removal, by its caption.
  void Label_Remover_Transferencia_Click(int Index);
  // The rows' download control.
  void Download_Programa_DownloadProgress(const QString &intPercent);
  void Download_Programa_DownloadErrors(const QString &strError);
  void Download_Programa_DowloadComplete();
  // Runs a row's program.
  void Label_Executar_Programa_Click(int Index);

  // The row slot of the row download in progress.
  int Linha_Transferencia = 0;

  // The program the details pane shows, and the downloads in progress with what
  // their completions act on.
  ProgramRecord shownProgram;
  std::optional<ProgramInstall::Download> paneDownload;
  std::optional<ProgramInstall::Download> rowDownload;
  // The details pane still shows the program of that download; row r still holds it.
  bool paneShows(const ProgramInstall::Download &d) const;
  bool rowShows(int r, const ProgramInstall::Download &d) const;
  // A row's download/remove caption and run button by its installed state.
  void setRowInstalled(int Index, bool installed);
  // The pane's installed state after a completion or a removal.
  void showPaneInstalled(const QDateTime &when);
  void startPaneDownload();
  void removePaneProgram();
  void cancelPaneDownload();

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  // The start's reads of the library and the kept list, begun as the window is made
  // and ended once Form_Load has taken what it could (or has stopped early).
  std::unique_ptr<LibraryReadAhead> readAhead_;

  // --- Shell's own ----------------------------------------------------------
  // Puts the window into the notification area (no tray: the task bar).
  void Adicionar_Tray_Icon();
  // The video pane in its place in the window or over the whole window.
  void placeVideoPane(bool full);
  // The update check's answer on the update bar.
  struct UpdateAnswer;
  bool applyUpdateAnswer(const UpdateAnswer &answer, bool onDemand);
  // Chrome click and hover handlers, press effects, title bar.
  void connectChromeHandlers();
  void connectPressEffects();
  void connectTitleBar();
  bool loadFinished_ = false;
  // The grip's own drag where the window system offers none.
  bool gripDragging_ = false;
  QPoint gripStart_;
  QSize gripStartSize_;

  // Each subsystem connects the events of its controls, once, at construction.
  void connectShellEvents();
  void connectGridEvents();
  void connectStripAndIconEvents();
  void connectPlaybackEvents();
  void connectVideoPaneEvents();
  void connectNavigationEvents();
  void connectOnlineEvents();
  void connectAppLibraryEvents();

  // Construction of the tree, by region (Form_Principal.cpp, Form_Principal_Pages.cpp).
  void buildTitleBar();
  void buildMenus();
  void buildPlayerBar();
  void buildSidebar();
  void buildStatusAndActionBars();
  void buildUpdateBar();
  void buildAlbumFrame();
  void buildPlaylistPanel();
  void buildVideoPane();
  void buildCentralGrids();
  void buildTabStrip();
  void buildMyDrive();
  void buildProfile();
  void buildMusicLink();
  void buildEventBox();
  void buildAppLibrary();
  void buildProgramRows();
  void buildProgramDetails();

  // Steps of the layout pass (Form_Principal_Layout*.cpp).
  void layoutPlayerBar();
  void layoutSidebar();
  void layoutSearchBox();
  void layoutUpdateBar();
  void layoutAlbumFrame();
  void layoutCoverPicture();
  void layoutPanesAndVideo();
  void layoutTabStrip();
  void layoutMyDrive();
  void layoutMusicLink();
  void layoutAppLibrary();
  void layoutProgramDetails();
  // Sizes and chains the caption tabs of the online tab strip.
  void chainTabs();
  // Puts each tab's caption 20 inside its tab, centred in the strip's height.
  void placeTabCaptions();
  // Left and width of the central column.
  int centralLeft() const;
  int centralWidth() const;
  // Height of the online pages under the tab strip, to the update or action bar.
  int onlinePageHeight() const;

  // The position timer's hold on the windows that show the times. The last member,
  // so the first to go: the hiding and the children's going that follow in the
  // window's destruction never reach it.
  std::unique_ptr<PositionHold> positionHold_;
};
