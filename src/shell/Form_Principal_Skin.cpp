// The skin of the main window: its pictures and colours, the grid colours and the
// wallpaper of the Music link page.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/WindowKit.h"
#include "startup/Form_Preferencias.h"
#include "tags/Module_Capa_Online.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// Runs one assignment of the skin; one that fails is passed over.
template <class F> void tente(F &&passo) {
  try {
    passo();
  } catch (const std::exception &) {
  }
}

template <class T> T *need(T *c) {
  if (c == nullptr) {
    throw std::out_of_range("no such control");
  }
  return c;
}

template <class T> T *need(const ControlArray<T> &a, int i) {
  return need(a(i));
}

// P <- picture, fore <- swatch, back <- swatch, each tried on its own.
template <class C> void pic(C *c, const char *imagem) {
  tente([&] { need(c)->setPicture(skin()->picture(QLatin1String(imagem))); });
}
template <class C> void pic(const ControlArray<C> &a, int i, const char *imagem) {
  tente([&] { need(a, i)->setPicture(skin()->picture(QLatin1String(imagem))); });
}
template <class C> void fore(C *c, const char *cor) {
  tente([&] { need(c)->setForeColor(skin()->color(QLatin1String(cor))); });
}
template <class C> void fore(const ControlArray<C> &a, int i, const char *cor) {
  tente([&] { need(a, i)->setForeColor(skin()->color(QLatin1String(cor))); });
}
template <class C> void back(C *c, const char *cor) {
  tente([&] { need(c)->setBackColor(skin()->color(QLatin1String(cor))); });
}
template <class C> void back(const ControlArray<C> &a, int i, const char *cor) {
  tente([&] { need(a, i)->setBackColor(skin()->color(QLatin1String(cor))); });
}
template <class C> void back(C *c, const QColor &cor) {
  tente([&] { need(c)->setBackColor(cor); });
}

// Each element the array holds now, from its lowest index to its highest.
template <class T, class F> void everyElement(const ControlArray<T> &a, F &&f) {
  for (int i = a.LBound(); i <= a.UBound(); ++i) {
    if (a.exists(i)) {
      f(i);
    }
  }
}

// A colour as the grid control takes it (0x00BBGGRR).
int gridColour(const char *cor) {
  const QColor c = skin()->color(QLatin1String(cor));
  return c.red() | c.green() << 8 | c.blue() << 16;
}

// The picture of a local wallpaper file; none for a file that holds no picture or
// is larger than the covers loader accepts.
QPixmap wallpaperPicture(const QString &caminho) {
  const QFileInfo ficheiro(caminho);
  if (!ficheiro.isFile() || ficheiro.size() > Module_Capa_Online::MaxPictureBytes) {
    return {};
  }
  // An absolute path is never taken for an address: only the local file is read.
  return QPixmap::fromImage(Module_Capa_Online::Carregar_Imagem(ficheiro.absoluteFilePath()));
}

} // namespace

void Form_Principal::Carregar_Skin() {
  // The chrome the base draws (the border's colour); the steps below then give the
  // window its own colours.
  tente([&] { skinChrome(); });

  // 1. Window.
  tente([&] {
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
  });

  // 2. Title and player bars.
  pic(Barra_Faixa, "Fundo_Barra_Faixa");
  pic(Fundo_Barra_ControlBox, "Fundo_Barra_ControlBox");
  fore(Label_Titulo, "Cor_Label_Barra_Titulo");
  everyElement(Label_Menu, [&](int i) { fore(Label_Menu, i, "Cor_Label_Barra_Titulo"); });
  pic(Fundo_Barra_Player, "Fundo_Barra_Player");
  pic(Fundo_Barra_Botoes, "Fundo_Barra_Player");
  pic(Botao_Antes, "Botao_Antes_Normal");
  pic(Botao_Pausa, "Botao_Pausa_Normal");
  pic(Botao_Play, "Botao_Play_Normal");
  pic(Botao_Seguinte, "Botao_Seguinte_Normal");
  pic(Picture_Slide_Som, "Fundo_Slider_Volume");
  pic(Slide_Som, "Slide_Som_Normal");
  pic(Botao_Mudo, "Som_On_Normal");
  fore(Label_Faixa, "Cor_Label_Barra_Visor");
  fore(Tempo_Estimado, "Cor_Label_Barra_Visor");
  fore(Label_Duracao, "Cor_Label_Barra_Visor");
  pic(SliderBar, "Image_Barra_Slide");
  pic(Image_Barra_Slide, "Image_Barra_Slide");
  pic(Slide, "Slide_Musica_Normal");

  // 3. Sidebar.
  back(Barra_Lateral, "Cor_Fundo_Task_Bar");
  for (int k = 0; k <= 2; ++k) {
    back(Separador_Barra_Lateral, k, "Cor_Fundo_Task_Bar");
    back(Frame_Separador_Barra_Lateral, k, "Cor_Fundo_Task_Bar");
  }
  back(Frame_Separadores, "Cor_Fundo_Task_Bar");
  back(Frame_Capa, "Cor_BackGround_Frame_Cover");
  back(Pic_Capa_Album, "Cor_BackGround_Frame_Cover");
  for (int k = 0; k <= 2; ++k) {
    fore(Label_Topico_Barra_Lateral, k, "Cor_Topic_Task_Bar");
  }
  fore(Label_Topico_Musica, "Cor_Letra_Topico_Over");
  for (Label *topico : {Label_Topico_Filmes, Label_Topico_Radio, Label_Topico_Drive,
                        Label_Topico_MusicLink, Label_Topico_Programas}) {
    fore(topico, "Cor_Letra_Topico_Normal");
  }
  for (int k : {0, 1, 2, 4, 3, 5}) {
    pic(Shape_Topico, k, "Select_Topic_TaskBar");
  }
  everyElement(Label_Topico_Lista, [&](int i) {
    fore(Label_Topico_Lista, i, "Cor_Letra_Topico_Normal");
    back(Label_Topico_Lista, i, "Cor_Fundo_Topico_Normal");
    pic(Shape_Topico_Lista, i, "Select_Topic_TaskBar");
  });
  pic(Pic_Capa_Album, "Image_Sem_Capa");
  pic(Separador_Barra_Lateral, 3, "Bar_View_Cover");

  // 4. Grids.
  for (FlexGrid *grelha :
       {Grelha_Musica, Grelha_Filmes, Grelha_Radio, Grelha_Contactos, Grelha_Minha_Musica,
        Grelha_Loja, Grelha_Lista_Em_Reproducao, Grelha_Artista, Grelha_Album, Grelha_Genero,
        Grelha_Listas, Grelha_Eventos, Grelha_Mensagens, Grelha_Ficheiros, Grelha_Recentes,
        Grelha_Favoritos, Grelha_Comunidade, Grelha_Amigos}) {
    tente([&] { Personalizar_Grid(grelha); });
  }

  // 5. Status bar, window buttons, action bar, search box, stars, time captions,
  // update bar, seek bar, connection bar.
  pic(Fundo_Barra_Informacoes, "Fundo_Barra_Informacoes");
  fore(Label_Contador, "Cor_Letra_Bar_Info");
  pic(Botao_Fechar, "Botao_Fechar");
  pic(Botao_Restaurar, "Botao_Restaurar_Normal");
  pic(Botao_Minimizar, "Botao_Minimizar_Normal");
  pic(Botao_Maximizar, "Botao_Maximizar_Normal");
  back(Barra_Botoes_Musica, "Cor_BackGround_Bar_Label_Button");
  everyElement(Label_Botao, [&](int i) { fore(Label_Botao, i, "Cor_Label_Button_ForeColor"); });
  back(Barra_Caixa_Pesquisar_Musica, "Cor_Fundo_Textbox");
  pic(Barra_Caixa_Pesquisar_Musica, "Caixa_Pesquisar_Musica");
  back(Text_Pesquisar_Musica, "Cor_Fundo_Textbox");
  fore(Text_Pesquisar_Musica, "Cor_Letra_Textbox");
  everyElement(Estrela, [&](int i) { pic(Estrela, i, "Estrela_Normal"); });
  back(Tempo_Estimado, "Cor_BackColor_Display");
  back(Label_Duracao, "Cor_BackColor_Display");
  pic(Botao_Actualizar_Programa, "Botao_Actualizar_Programa");
  back(Image_Progresso, "Cor_Slider_Music");
  back(Barra_Conexao, "Cor_BackGround_Bar_Label_Button");

  // 6. Topic icons: music is the selected topic at start.
  pic(Icon_Topico, 0, "Icon_Topico_Musica_Over");
  pic(Icon_Topico, 1, "Icon_Topico_Filmes_Normal");
  pic(Icon_Topico, 2, "Icon_Topico_radio_Normal");
  pic(Icon_Topico, 4, "Icon_Topico_Drive_Normal");
  pic(Icon_Topico, 3, "Icon_Topico_MusicLink_Normal");
  everyElement(Icon_Topico_Lista,
               [&](int i) { pic(Icon_Topico_Lista, i, "Icon_Topico_Lista_Normal"); });

  // 7. Cover caption and the Music link page.
  fore(Label_Topico_Barra_Lateral, 3, "Cor_Label_Frame_Cover");
  back(Frame_Music_Link, "Cor_Contorno_Caixas");

  // 8. Wallpaper of the Music link page.
  tente([&] { applyWallpaper(); });

  // 9. Online tab strip and status-bar icons.
  pic(Botao_Legendas, "Button_Menu_Normal");
  pic(Icon_Legendas, "Icon_Subtitles_Normal");
  pic(Icon_Barra_Informacoes, 0, "Button_New_Playlist_Normal");
  pic(Botao_Mensagens, "Button_Menu_Standard_Normal");
  pic(Icon_Mensagens, "Icon_Mensagem_Normal");
  pic(Icon_Barra_Informacoes, 1, "Button_Music_Randomize_Normal");
  pic(Icon_Barra_Informacoes, 2, "Button_Music_Repete_Normal");
  pic(Icon_Barra_Informacoes, 3,
      Frame_Capa->isHidden() ? "Button_Cover_View_Normal" : "Button_Cover_Hide_Normal");
  pic(Icon_Barra_Informacoes, 4, "Button_Folder_Normal");
  pic(Icon_Barra_Informacoes, 5,
      Barra_Playlist->isHidden() ? "Button_Playlist_View_Normal" : "Button_Playlist_Hide_Normal");

  // 10. Lines and the frame of the browse grids.
  for (Label *linha : {Linha_Frame_Album, Linha_Vertical, Linha_Barra_Botoes_Musica,
                       Linha_Barra_Conexao, Linha_Barra_Playlist}) {
    back(linha, "Cor_Line_Border_Frames");
  }
  back(Frame_Grelhas_Pesquisa, "Cor_Line_Border_Frames");

  // 11. Album strip.
  everyElement(Image_Album, [&](int i) { pic(Image_Album, i, "Image_Album"); });
  for (PictureBox *moldura : {Frame_Slide_Album, Frame_Slide, Frame_Album}) {
    back(moldura, QColor(Qt::black));
  }

  // 12. Menus.
  everyElement(Shape_Menu, [&](int i) { back(Shape_Menu, i, "Cor_Menu_BackColorSel"); });
  const struct {
    ControlArray<Label> &sombras;
    ControlArray<Label> &itens;
  } menus[] = {{Sombra_Ficheiro, Menu_Ficheiro},
               {Sombra_Editar, Menu_Editar},
               {Sombra_Ver, Menu_Ver},
               {Sombra_Controlos, Menu_Controlos},
               {Sombra_Ferramentas, Menu_Ferramentas},
               {Sombra_Ajuda, Menu_Ajuda}};
  for (const auto &m : menus) {
    everyElement(m.sombras, [&](int i) {
      back(m.sombras, i, "Cor_Menu_BackColorSel");
      fore(m.itens, i, "Cor_Menu_ForeColor");
    });
  }
  everyElement(Frame_Menu, [&](int i) { back(Frame_Menu, i, "Cor_Menu_BackColor"); });

  // 13. My other drive page: the price cards.
  everyElement(Picture_Tabela, [&](int i) { pic(Picture_Tabela, i, "Image_Precos"); });

  // 14. Online tab strip buttons; the tabs have the fixed bounds 3 and 14.
  pic(Botao_Barra_Drive, 0, "Icon_Seta_Anterior_Normal");
  pic(Botao_Barra_Drive, 1, "Icon_Seta_Seguinte_Normal");
  pic(Botao_Barra_Drive, 2, "Icon_Home_Normal");
  for (int i = 3; i <= 14; ++i) {
    pic(Botao_Barra_Drive, i, "Botao_Barra_Normal");
  }

  // 15. App library tabs.
  pic(Separador_Frame_Programas, 0, "Icon_Home_Normal");
  for (int i = 1; i <= Separador_Frame_Programas.UBound(); ++i) {
    pic(Separador_Frame_Programas, i, "Botao_Barra_Normal");
  }
}

void Form_Principal::Personalizar_Grid(FlexGrid *Grelha) {
  if (Grelha == nullptr) {
    return;
  }
  Grelha->setBackColor(gridColour("Cor_Grid_BackColor"));
  Grelha->setBackColorBkg(gridColour("Cor_Grid_BackColorBkg"));
  Grelha->setBackColorFixed(gridColour("Cor_Grid_BackColorFixed"));
  Grelha->setBackColorSel(gridColour("Cor_Grid_BackColorSel"));
  Grelha->setForeColor(gridColour("Cor_Grid_ForeColor"));
  Grelha->setForeColorFixed(gridColour("Cor_Grid_ForeColorFixed"));
  Grelha->setForeColorSel(gridColour("Cor_Grid_ForeColorSel"));
  Grelha->setGridColor(gridColour("Cor_Grid_Color"));
  Grelha->setGridColorFixed(gridColour("Cor_Grid_ColorFixed"));
}

void Form_Principal::applyWallpaper() {
  Form_Preferencias *preferencias = Form_Preferencias::instance();
  if (preferencias->Check_Wallpaper->Value() == 0) {
    Fundo_Frame_Music_Link->hide();
    return;
  }
  const QString caminho = preferencias->Text_Wallpaper->Text();
  if (!Module_Geral::Existe_Caminho(caminho, false)) {
    Fundo_Frame_Music_Link->hide();
    return;
  }
  Fundo_Frame_Music_Link->setPicture(wallpaperPicture(caminho));
  Fundo_Frame_Music_Link->show();
}
