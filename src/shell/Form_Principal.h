#pragma once

#include "applibrary/dl.h"
#include "core/LvProgressBar.h"
#include "core/SkinnedForm.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/FileListBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/player/MediaPlayer.h"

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
class Form_Principal : public SkinnedForm<Form_Principal> {
  Q_OBJECT
public:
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
  ControlArray<PictureBox> Image_Album{this, "Image_Album"};        // tiles, element 0 at start
  ControlArray<TextBox> Label_Nome_Album{this, "Label_Nome_Album"}; // element 0 at start
  ControlArray<Label> Label_Directorio_Album{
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

  // The library view mode as text: "0" list, "1" browse grids, "2" album tiles.
  QString Visualizacao_Actual;

  // ======================================================================
  // Shell: start-up, shut-down, skin, language texts, layout
  // ======================================================================

  // The main window's close operation: ends the program; it does not return to
  // a running window.
  void Botao_Fechar_Click();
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
  // captions, tooltips, the kept texts below and the menu lists, read from the
  // language file in one pass; ends with the horizontal adjustment.
  void Carregar_Idioma();
  // The language refresh's end for this window: the horizontal adjustment, the grid
  // header rows from the kept headers and the menu item captions from the lists.
  void afterLanguageRefresh();

  // Nine blanks in front of every sidebar topic and playlist caption.
  QString Prefixo_Topico = QString(9, QLatin1Char(' '));

  // Texts of the language file kept by Carregar_Idioma, each named by its key
  // (column headers in Idioma_Grid_*; Idioma_Grid_Loja_* hold the Grid_Shop_* keys).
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
  QString Label_Total_Music, Label_Total_Movies, Label_Total_Files_Online,
      Label_Total_Radio_Stations, Label_Total_Contacts, Label_Total_Messages, Label_Total_Users,
      Label_Total_Friends, Label_Total_Events;
  QString Button_Mute_On, Button_Mute_Off, Button_Fullscreen_On, Button_Fullscreen_Off;
  QString Name_Of_New_Playlist;
  QString Info_New_Version, Info_Updates_Unavailable;
  QString Text_Search_Music;
  QString Icon_Cover_View, Icon_Cover_Hide, Icon_Playlist_View, Icon_Playlist_Hide;
  QString Label_Connecting, Label_Playing;
  // From [Message]: the error box texts.
  QString Label_Error, Label_Description, Error_Execution, Error_Connect, Error_Internet;
  QString Button_Transfer_Program, Button_Execute_Program, Button_Remove_Program,
      Button_Cancel_Program;
  QString Label_Rating;
  // The full layout pass (Form_Principal_Layout.cpp).
  void Desenhar_Formulario();
  // Tops and heights that follow the optional bars and the view mode.
  void Ajustar_Objectos_Na_Vertical();
  // Caption-chained rows and the widths of the status, action and connection bars.
  void Ajustar_Objectos_Na_Horizontal();

  // ======================================================================
  // Library
  // ======================================================================

  // ======================================================================
  // Playback
  // ======================================================================

  // ======================================================================
  // Navigation: menus and sidebar
  // ======================================================================

  // Stacks the sidebar's section headers and bodies inside Frame_Separadores.
  void Ajustar_Separadores_Barra_Lateral();

  // ======================================================================
  // Online
  // ======================================================================

  // ======================================================================
  // App library
  // ======================================================================

protected:
  void Form_Resize() override;

private:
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
  // Left and width of the central column.
  int centralLeft() const;
  int centralWidth() const;
  // Height of the online pages under the tab strip, to the update or action bar.
  int onlinePageHeight() const;
};
