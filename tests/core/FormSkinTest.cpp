/*
 * Checks the skin store, the one Form_Skin instance that answers colours, pictures and picture
 * sizes by name. The tables hold what each name must answer, and the tests walk them with
 * expectations that go on after a mismatch, so one run reports every wrong row. The tests share
 * the instance within a process: the first one takes down a store left by earlier tests, and the
 * last one runs the real event loop and ends it through the tray menu. Pixel checks on the
 * converted images cover what names and sizes cannot show, such as a border or the way an arrow
 * points.
 */
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "shell/Form_Principal.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace {

// Asks for the instance at every call instead of keeping a pointer, because the first and last
// tests have the store destroyed and made anew; a kept pointer would dangle afterwards.
Form_Skin *skin() {
  return Form_Skin::instance();
}

// Reads a colour as the very first access to a new store. The answer must already be the loaded
// value, without the caller showing the form or calling a load first, and the read must leave the
// form hidden.
TEST(FormSkin, FirstReadAlreadySeesTheLoadedColours) {
  if (Form_Skin::exists()) {
    Form_Skin::instance()->Unload();
    // No event loop runs here, so deletions put off until the loop are carried out by hand. The
    // null receiver stands for all objects, and the event type limits the call to deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // An assertion that stops the test: with an old store still alive, the read below would not be a
  // first read and would prove nothing.
  ASSERT_FALSE(Form_Skin::exists());
  EXPECT_EQ(Form_Skin::instance()->color("Cor_do_Fundo_dos_Formularios"), QColor(238, 238, 238));
  EXPECT_FALSE(skin()->isVisible());
}

// Each row gives a name and its expected red, green and blue. The last four rows matter as much as
// the rest: they would show a load that began to overwrite colours it must leave alone.
TEST(FormSkin, ColourSwatches) {
  const struct {
    const char *nome;
    int r, g, b;
  } casos[] = {
      {"Cor_Form_Main", 49, 49, 49},
      {"Cor_Form_BorderColor", 192, 192, 192},
      {"Cor_do_Fundo_dos_Formularios", 238, 238, 238},
      {"Cor_Label_Barra_Titulo", 255, 255, 255},
      {"Cor_Letra_Label_Formulario", 0, 0, 0},
      {"Cor_Label_Contador_Popup", 153, 153, 153},
      {"Cor_Contorno_Caixas", 52, 181, 203},
      {"Cor_Fundo_Textbox", 255, 255, 255},
      {"Cor_Letra_Textbox", 0, 0, 0},
      {"Cor_da_Letra_do_Botao", 0, 0, 0},
      {"Cor_Label_Barra_Visor", 255, 255, 255},
      {"Cor_Grid_BackColor", 255, 255, 255},
      {"Cor_Grid_BackColorBkg", 255, 255, 255},
      {"Cor_Grid_BackColorFixed", 199, 199, 201},
      {"Cor_Grid_BackColorSel", 52, 181, 203},
      {"Cor_Grid_ForeColor", 0, 0, 0},
      {"Cor_Grid_ForeColorFixed", 46, 53, 69},
      {"Cor_Grid_ForeColorSel", 255, 255, 255},
      {"Cor_Grid_Color", 223, 223, 223},
      {"Cor_Grid_ColorFixed", 230, 230, 230},
      {"Cor_Fundo_Topico_Normal", 218, 222, 231},
      {"Cor_Letra_Topico_Normal", 0, 0, 0},
      {"Cor_Fundo_Topico_Over", 84, 84, 84},
      {"Cor_Letra_Topico_Over", 255, 255, 255},
      {"Cor_Scroll_Bar", 32, 34, 31},
      {"Cor_Letra_Tab_Normal", 255, 255, 255},
      {"Cor_Letra_Tab_Over", 52, 181, 203},
      {"Cor_Fundo_Task_Bar", 218, 222, 231},
      {"Cor_Letra_Bar_Info", 255, 255, 255},
      {"Cor_Contorno_Frame_Centro", 238, 238, 238},
      {"Cor_BackColor_Download_Add_Ons", 33, 33, 33},
      {"Cor_Letter_Download_Add_Ons", 255, 255, 255},
      {"Cor_BackColor_Display", 40, 40, 40},
      {"Cor_Download_Add_Ons_Buttons", 49, 49, 49},
      {"Cor_Slider_Music", 123, 123, 123},
      {"Cor_Topic_Task_Bar", 121, 123, 148},
      {"Cor_Label_Button_ForeColor", 49, 49, 49},
      {"Cor_BackGround_Bar_Label_Button", 255, 255, 255},
      {"Cor_BackGround_Frame_Cover", 255, 255, 255},
      {"Cor_Label_Frame_Cover", 128, 128, 128},
      {"Cor_Form_About_Letter", 255, 255, 255},
      {"Cor_Line_Border_Frames", 192, 192, 192},
      // not set by the load: their designed values
      {"Cor_Menu_ForeColorSel", 224, 224, 224},
      {"Cor_Menu_BackColor", 224, 224, 224},
      {"Cor_Menu_ForeColor", 64, 64, 64},
      {"Cor_Menu_BackColorSel", 128, 128, 128},
  };
  // Guards the table against a row lost in an edit: 42 colours set by the load and 4 designed ones
  // make 46. A new colour needs both its row and a new count.
  ASSERT_EQ(std::size(casos), 46u);
  for (const auto &c : casos) {
    EXPECT_EQ(skin()->color(c.nome), QColor(c.r, c.g, c.b)) << c.nome;
  }
}

// One row of a size table, in pixels. Both tables below use it but promise different things: a
// name in Imagens has a picture of that size, while a name in Moldes has the size and a null
// picture.
struct Tamanho {
  const char *nome;
  int w, h;
};

// Every picture with its size; the picture itself has that size too.
const Tamanho Imagens[] = {
    {"Fundo_Barra_ControlBox", 19, 24},
    {"Botao_Fechar", 12, 13},
    {"Botao_Maximizar_Normal", 12, 13},
    {"Botao_Restaurar_Normal", 12, 13},
    {"Botao_Minimizar_Normal", 12, 13},
    {"Botao_Tray_Normal", 12, 13},
    {"Fundo_Frame_Botoes", 27, 41},
    {"Pic_Button", 96, 26},
    {"Pic_TextBox", 61, 26},
    {"Seta_Combo", 19, 21},
    {"Botao_Pesquisar", 13, 13},
    {"Caixa_Pesquisar_Musica", 175, 26},
    {"Fundo_Frame_Caixa_Pesquisa", 452, 52},
    {"Check_Normal", 13, 13},
    {"Check_Over", 13, 13},
    {"Opcao_Normal", 12, 12},
    {"Opcao_Over", 12, 12},
    {"Menu_Check_Normal", 16, 16},
    {"Menu_Check_Over", 16, 16},
    {"Estrela_Normal", 11, 11},
    {"Estrela_Over", 11, 11},
    {"Image_Estrelas_0", 160, 32},
    {"Image_Estrelas_1", 160, 32},
    {"Image_Estrelas_2", 160, 32},
    {"Image_Estrelas_3", 160, 32},
    {"Image_Estrelas_4", 160, 32},
    {"Image_Estrelas_5", 160, 32},
    {"Icon_Info", 48, 48},
    {"Icon_Error", 48, 48},
    {"Icon_Quest", 48, 48},
    {"Icon_Invitation", 48, 48},
    {"Icon_Link", 48, 48},
    {"Botao_Play_Normal", 37, 22},
    {"Botao_Play_Down", 37, 22},
    {"Botao_Pausa_Normal", 37, 22},
    {"Botao_Pausa_Down", 37, 22},
    {"Botao_Antes_Normal", 31, 22},
    {"Botao_Antes_Down", 31, 22},
    {"Botao_Seguinte_Normal", 31, 22},
    {"Botao_Seguinte_Down", 31, 22},
    {"Som_On_Normal", 14, 12},
    {"Som_Off_Normal", 14, 12},
    {"Slide_Som_Normal", 12, 5},
    {"Slide_Som_Down", 12, 5},
    {"Slide_Musica_Normal", 5, 5},
    {"Fundo_Slider_Volume", 110, 16},
    {"Image_Barra_Slide", 420, 8},
    {"Slide_Mini", 8, 8},
    {"Slide_Som_Mini", 11, 11},
    {"Icon_FullScreen_On", 17, 17},
    {"Icon_FullScreen_Off", 17, 17},
    {"Fundo_Barra_Player", 40, 70},
    {"Fundo_Barra_Faixa", 557, 55},
    {"Fundo_Barra_Faixa_Mini", 348, 118},
    {"Fundo_Mini_Player", 48, 219},
    {"Close_Wmp", 34, 38},
    {"Button_New_Playlist_Normal", 40, 20},
    {"Button_New_Playlist_Down", 40, 20},
    {"Button_Folder_Normal", 40, 20},
    {"Button_Folder_Down", 40, 20},
    {"Button_Music_Randomize_Normal", 39, 20},
    {"Button_Music_Randomize_Down", 39, 20},
    {"Button_Music_Randomize_Over", 39, 20},
    {"Button_Music_Randomize_Over_Down", 39, 20},
    {"Button_Music_Repete_Normal", 39, 20},
    {"Button_Music_Repete_Down", 39, 20},
    {"Button_Music_Repete_Over", 39, 20},
    {"Button_Music_Repete_Over_Down", 39, 20},
    {"Button_Cover_View_Normal", 39, 20},
    {"Button_Cover_View_Down", 39, 20},
    {"Button_Cover_Hide_Normal", 39, 20},
    {"Button_Cover_Hide_Down", 39, 20},
    {"Button_Playlist_View_Normal", 39, 20},
    {"Button_Playlist_View_Down", 39, 20},
    {"Button_Playlist_Hide_Normal", 39, 20},
    {"Button_Playlist_Hide_Down", 39, 20},
    {"Fundo_Barra_Informacoes", 65, 29},
    {"Icon_Topico_Musica_Normal", 14, 15},
    {"Icon_Topico_Musica_Over", 14, 15},
    {"Icon_Topico_Filmes_Normal", 14, 15},
    {"Icon_Topico_Filmes_Over", 14, 15},
    {"Icon_Topico_Drive_Normal", 14, 15},
    {"Icon_Topico_Drive_Over", 14, 15},
    {"Icon_Topico_radio_Normal", 16, 16},
    {"Icon_Topico_radio_Over", 16, 16},
    {"Icon_Topico_MusicLink_Normal", 14, 16},
    {"Icon_Topico_MusicLink_Over", 14, 16},
    {"Icon_Topico_Programas_Normal", 14, 16},
    {"Icon_Topico_Programas_Over", 14, 16},
    {"Icon_Topico_Lista_Normal", 14, 16},
    {"Icon_Topico_Lista_Over", 14, 16},
    {"Bar_View_Cover", 296, 18},
    {"Select_Topic_TaskBar", 217, 20},
    {"Button_Menu_Normal", 140, 20},
    {"Button_Menu_Down", 140, 20},
    {"Icon_Subtitles_Normal", 15, 14},
    {"Icon_Subtitles_Down", 15, 14},
    {"Button_Menu_Standard_Normal", 40, 20},
    {"Button_Menu_Standard_Down", 40, 20},
    {"Icon_Mensagem_Normal", 15, 12},
    {"Icon_Mensagem_Down", 15, 12},
    {"Botao_Actualizar_Programa", 157, 26},
    {"Fundo_Barra_Actualizar", 31, 36},
    {"Botao_Barra_Normal", 106, 22},
    {"Botao_Barra_Down", 106, 22},
    {"Icon_Seta_Anterior_Normal", 29, 22},
    {"Icon_Seta_Anterior_Down", 29, 22},
    {"Icon_Seta_Seguinte_Normal", 30, 22},
    {"Icon_Seta_Seguinte_Down", 30, 22},
    {"Icon_Home_Normal", 30, 22},
    {"Icon_Home_Down", 30, 22},
    {"Image_Precos", 268, 304},
    {"Foto_Programa", 205, 124},
    {"Botao_Programas", 91, 29},
    {"Botao_Linha_Normal", 144, 25},
    {"Botao_Linha_Over", 144, 25},
    {"Botao_Linha_2_Normal", 96, 25},
    {"Botao_Linha_2_Over", 96, 25},
    {"Linha_Normal", 99, 43},
    {"Linha_Over", 92, 86},
    {"Image_Down_Processando", 16, 16},
    {"Image_Down_Concluido", 16, 16},
    {"Image_Down_Erro", 16, 16},
    {"Image_Album", 213, 216},
    {"Image_Album_Over", 213, 216},
    {"Image_Sem_Capa", 200, 200},
    {"Image_Capa", 50, 50},
    {"Foto_Masculino", 128, 128},
    {"Foto_Feminino", 128, 128},
    {"Fundo_PopUp_P", 364, 66},
    {"Fundo_PopUp_G", 364, 161},
    {"Icon_Form_Up", 16, 14},
    {"Icon_Form_Down", 16, 14},
    {"Icon_Ver_Biblioteca", 16, 16},
    {"Icon_Ocultar_Janela", 16, 16},
    {"Icon_Ver_Janela", 16, 16},
    {"BackGround_Form_About", 440, 225},
    {"Button_Arrow_Left_Normal", 25, 22},
    {"Button_Arrow_Left_Down", 26, 22},
    {"Button_Arrow_Right_Normal", 26, 22},
    {"Button_Arrow_Right_Down", 26, 22},
    {"Bar_Menu", 45, 29},
    {"Background_Scroll_Bar", 14, 11},
    {"Scroll_Info_Up", 16, 16},
    {"Scroll_Info_Down", 16, 16},
    {"Scroll_Info_Slider_Barras", 7, 5},
    {"Pic_Text_Web", 175, 26},
    {"Image1", 80, 18},
    {"Bar_View_Cover1", 58, 24},
    {"Icon_Topico_Minha_Musica_Normal", 14, 15},
    {"Icon_Topico_Minha_Musica_Over", 14, 15},
    // the mini bar of the video pane
    {"Som_On_Normal_Mini", 13, 12},
    {"Som_Off_Normal_Mini", 13, 12},
    {"Barra_Mini_Player", 444, 59},
    {"Botao_Player_Mini_0", 32, 24},
    {"Botao_Player_Mini_1", 36, 36},
    {"Botao_Player_Mini_2", 36, 36},
    {"Botao_Player_Mini_3", 32, 24},
    {"Mini_Seek_Track", 420, 10},
    {"Mini_Volume_Track", 110, 11},
    // the album strip's scroll bar
    {"Fundo_Barra_Slider_Album_Esq", 20, 18},
    {"Fundo_Barra_Slider_Album_Dir", 20, 18},
    {"Fundo_Barra_Slider_Album_Center", 100, 18},
    {"Slide_Album_Knob", 26, 16},
};

// Names that serve only as measures. Caixa_de_Texto, for example, answers 365 by 26 from
// pictureSize, yet its picture is null, so code that draws what picture returns gets nothing from
// these.
const Tamanho Moldes[] = {
    {"Caixa_de_Texto", 365, 26},
    {"Caixa_de_Observacoes", 365, 127},
    {"TextBox_Intermediate", 169, 26},
    {"Caixa_de_Texto_Mini", 61, 26},
    {"Botao_Form", 96, 26},
    {"Frame_Componentes", 365, 204},
    {"Fundo_Barra_Setup", 365, 80},
    {"Separador_Mini_Normal", 96, 28},
    {"Moldura_Foto", 139, 138},
    {"Moldura_Pic_Tag_Editor", 207, 205},
    {"Fundo_Barra_Lateral", 209, 54},
    {"Fundo_Frame_Album", 65, 322},
    {"Slide_Album", 26, 16},
    {"Fundo_Barra_Botoes_Musica", 191, 24},
    {"Fundo_Barra_Mini_Player", 444, 59},
    {"SliderBar_Mini", 420, 10},
    {"Picture_Slide_Som_Mini", 110, 11},
    {"Image_Form_Mini_Player", 378, 243},
};

// Asks for the size twice, since pictureSize and the picture's own size are separate answers that
// can differ. A row belongs in this table only if the two agree.
TEST(FormSkin, EveryPictureHasItsListedSize) {
  // 164 single pictures here, the seek-track mini picture and two rows of three: 171.
  ASSERT_EQ(std::size(Imagens), 164u);
  for (const Tamanho &t : Imagens) {
    EXPECT_EQ(skin()->pictureSize(t.nome), QSize(t.w, t.h)) << t.nome;
    EXPECT_EQ(skin()->picture(t.nome).size(), QSize(t.w, t.h)) << t.nome;
  }
}

// Kept out of the table because its two answers differ: the name measures 217 by 10 while the
// picture is 420 by 8. Layout code that took the picture's own size would get a track almost twice
// as wide.
TEST(FormSkin, TheMiniSeekTrackMeasuresOtherThanItsPicture) {
  EXPECT_EQ(skin()->pictureSize("Image_Barra_Slide_Mini"), QSize(217, 10));
  EXPECT_EQ(skin()->picture("Image_Barra_Slide_Mini").size(), QSize(420, 8));
}

// These two names stand for rows of three pictures, so a picture is reached by name and index,
// from 0 to 2.
TEST(FormSkin, ViewModeRowsAreIndexed) {
  // Widths by index: the first picture is one pixel wider than the other two, so a mixed-up order
  // of index 0 with another shows as a wrong size.
  const int larguras[3] = {27, 26, 26};
  for (const char *nome : {"Icon_Visao_Normal", "Icon_Visao_Down"}) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(skin()->pictureSize(nome, i), QSize(larguras[i], 22)) << nome << i;
      EXPECT_EQ(skin()->picture(nome, i).size(), QSize(larguras[i], 22)) << nome << i;
    }
    // A row asked for without an index is refused; it does not fall back to its first picture.
    EXPECT_THROW(skin()->picture(nome), std::logic_error);
    // Index 3 is the first one past the end of a row of three.
    EXPECT_THROW(skin()->picture(nome, 3), std::logic_error);
  }
  // the resting and pressed looks differ
  EXPECT_NE(skin()->picture("Icon_Visao_Normal", 1).toImage(),
            skin()->picture("Icon_Visao_Down", 1).toImage());
}

// The null picture is a valid answer for these names, not a failure. A caller therefore cannot use
// isNull to find out whether a name exists; unknown names throw instead.
TEST(FormSkin, SizeTemplatesHaveASizeAndAnEmptyPicture) {
  ASSERT_EQ(std::size(Moldes), 18u);
  for (const Tamanho &t : Moldes) {
    EXPECT_EQ(skin()->pictureSize(t.nome), QSize(t.w, t.h)) << t.nome;
    EXPECT_TRUE(skin()->picture(t.nome).isNull()) << t.nome;
  }
}

// A misspelt name must throw, because a quiet null picture would look the same as a size template
// and a quiet default colour would pass for a real one.
TEST(FormSkin, UnknownNamesFailLoudly) {
  EXPECT_THROW(skin()->picture("Botao_Inexistente"), std::logic_error);
  EXPECT_THROW(skin()->pictureSize("Botao_Inexistente"), std::logic_error);
  EXPECT_THROW(skin()->color("Cor_Inexistente"), std::logic_error);
  // The name is right but it is a single picture, so giving an index is an error too, even index
  // 0. Single pictures and rows are not interchangeable.
  EXPECT_THROW(skin()->picture("Botao_Fechar", 0), std::logic_error);
}

// The cache key identifies a pixmap's data, and copies that share the data share the key. Were the
// picture decoded again at each read, the two keys would differ although the pixels were equal.
TEST(FormSkin, PicturesAreSharedNotCopied) {
  EXPECT_EQ(skin()->picture("Pic_Button").cacheKey(), skin()->picture("Pic_Button").cacheKey());
}

// Guards against one image being filed under two names, which the size checks cannot notice
// because the states of a button have the same size.
TEST(FormSkin, PressedAndOnStatesLookDifferent) {
  // Each group holds the four looks of one toggle button, and no two of them may be alike.
  const char *grupos[][4] = {
      {"Button_Music_Randomize_Normal", "Button_Music_Randomize_Down",
       "Button_Music_Randomize_Over", "Button_Music_Randomize_Over_Down"},
      {"Button_Music_Repete_Normal", "Button_Music_Repete_Down", "Button_Music_Repete_Over",
       "Button_Music_Repete_Over_Down"},
  };
  for (const auto &g : grupos) {
    for (int i = 0; i < 4; ++i) {
      // Starting after i compares each pair once and never a picture with itself: four looks give
      // 6 comparisons per group.
      for (int j = i + 1; j < 4; ++j) {
        // Converted to QImage because that class compares pixels, which QPixmap does not offer.
        EXPECT_NE(skin()->picture(g[i]).toImage(), skin()->picture(g[j]).toImage())
            << g[i] << " " << g[j];
      }
    }
  }
  // Only the common start of the names is listed; Check, for example, becomes Check_Normal and
  // Check_Over.
  for (const char *par : {"Check", "Opcao", "Estrela", "Botao_Linha"}) {
    EXPECT_NE(skin()->picture(QString(par) + "_Normal").toImage(),
              skin()->picture(QString(par) + "_Over").toImage())
        << par;
  }
}

// Walks the whole outline of the 61 by 26 picture, so the last column is 60 and the last row 25.
// The colours compare with their alpha, so a half-transparent border would fail as well.
TEST(FormSkin, TextBoxPictureIsAWhiteFieldWithAGreyBorder) {
  const QImage im = skin()->picture("Pic_TextBox").toImage();
  const QColor borda(192, 192, 192);
  for (int x = 0; x < 61; ++x) {
    EXPECT_EQ(im.pixelColor(x, 0), borda) << x;
    EXPECT_EQ(im.pixelColor(x, 25), borda) << x;
  }
  for (int y = 0; y < 26; ++y) {
    EXPECT_EQ(im.pixelColor(0, y), borda) << y;
    EXPECT_EQ(im.pixelColor(60, y), borda) << y;
  }
  // One sample near the centre stands for the field inside the border.
  EXPECT_EQ(im.pixelColor(30, 12), QColor(Qt::white));
}

// Which way the dark chevron on a button face (rounded, its corners clear) points: its strokes
// meet at the tip, near its middle line, and part at its open end.
bool pointsLeft(const QImage &im) {
  // The dark pixels and the smallest rectangle around them. A null rectangle united with another
  // gives that other, so box starts at the first dark pixel and ends up around the chevron, not
  // around the whole button face.
  QList<QPoint> dark;
  QRect box;
  for (int x = 0; x < im.width(); ++x) {
    for (int y = 0; y < im.height(); ++y) {
      const QRgb c = im.pixel(x, y);
      // The alpha test comes with the grey test because a clear corner pixel can be stored as
      // black and would otherwise count as part of the chevron and stretch the box.
      if (qAlpha(c) > 128 && qGray(c) < 110) {
        dark << QPoint(x, y);
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  // How far from the middle line the dark pixels of each half lie.
  const double middleX = box.left() + (box.width() - 1) / 2.0;
  // The middle may fall between pixels: a box with left edge 8 and width 4 covers columns 8 to 11
  // and has its middle at 9.5, while width 5 gives 10, a column that belongs to neither half.
  const double middleY = box.top() + (box.height() - 1) / 2.0;
  // Worked on a small chevron with its tip at (0,2), strokes through (1,1) and (1,3), and ends at
  // (2,0) and (2,4): the middle is (1,2), the left sum is 0, the right sum is 2 + 2 = 4, so it
  // points left.
  double left = 0, right = 0;
  for (const QPoint &p : dark) {
    if (p.x() < middleX) {
      left += std::abs(p.y() - middleY);
    } else if (p.x() > middleX) {
      right += std::abs(p.y() - middleY);
    }
  }
  // The half with the smaller sum holds the tip. Equal sums answer false, which includes an image
  // without dark pixels.
  return left < right;
}

// The tag editor's previous-row arrow takes the Right pictures and its next-row arrow the Left
// ones: Right points back, Left points on.
TEST(FormSkin, TheTagEditorsRowArrowsPointBackAndOn) {
  // Both looks are checked, so the arrow keeps its direction while the button is pressed.
  for (const char *state : {"_Normal", "_Down"}) {
    EXPECT_TRUE(pointsLeft(skin()->picture(QString("Button_Arrow_Right") + state).toImage()))
        << state;
    EXPECT_FALSE(pointsLeft(skin()->picture(QString("Button_Arrow_Left") + state).toImage()))
        << state;
  }
}

TEST(FormSkin, TrayMenuHasOneItemFechar) {
  const QList<QAction *> itens = skin()->Menu_Icon->actions();
  // Stops the test on a wrong count, since the lines below read the first item.
  ASSERT_EQ(itens.size(), 1);
  EXPECT_EQ(itens[0]->text(), "Fechar");
  EXPECT_EQ(itens[0]->objectName(), "Menu_Fechar");
  EXPECT_EQ(skin()->Menu_Fechar, itens[0]);
}

// Runs the application's own event loop, so the test must make sure that the loop ends whether or
// not the menu item works.
TEST(FormSkin, TrayMenuFecharEndsTheProgramThroughTheMainWindow) {
  // The main window's start-up reads a program folder and may report on it:
  // neither may block.
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  // A real message box would wait for a click that never comes.
  Module_Geral::replaceMessageBox([](const QString &, const QString &) {});
  Form_Principal::instance();
  QAction *fechar = skin()->Menu_Fechar;
  // Triggered from inside the loop, because a request to quit made before exec starts has no
  // effect on it. With the action as context, the call is dropped if the action is destroyed
  // first.
  QTimer::singleShot(0, fechar, [fechar] { fechar->trigger(); });
  QTimer guard;
  guard.setSingleShot(true);
  // The code 99 tells a timeout from a proper end: if Fechar does not stop the loop within 5
  // seconds, exec returns 99 and the expectation of 0 fails instead of the run hanging.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  // The loop has ended, so deletions still waiting are carried out here before the check that the
  // main window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Form_Principal::exists());
  // the store is made again on the next read
  EXPECT_EQ(skin()->color("Cor_Contorno_Caixas"), QColor(52, 181, 203));
  // Gives up the silent box, so later tests in the same process do not inherit it.
  Module_Geral::replaceMessageBox({});
}

} // namespace
