/*
 * Serves the skin's pictures, sizes and colours by name. The constant tables feed catalogo(),
 * which gives each name a designed size; Form_Load decodes a picture for each entry that is not a
 * template, and Carregar_Imagens_do_Skin fills the colours. Look-ups for pictures and sizes pass
 * through chave, which turns a name and an index into the key, and an unknown name throws
 * std::logic_error. Sizes can be asked before Form_Load, as they come from the tables; pictures
 * and the colours other than the menu's need it first.
 */
#include "core/Form_Skin.h"

#include "platform/forms/EventGuard.h"

#include <QAction>
#include <QMenu>

#include <stdexcept>

namespace {

// One catalogue entry, in pixels. The size is the table's figure, which pictureSize returns, and
// is not measured from the picture file.
struct Entrada {
  int largura = 0;
  int altura = 0;
  bool molde = false; // a size template: a size and no picture
};

struct Linha {
  const char *nome;
  int largura;
  int altura;
};

// Pictures, one file each under :/skin/<name>.png.
constexpr Linha Imagens[] = {
    // window chrome
    {"Fundo_Barra_ControlBox", 19, 24},
    {"Botao_Fechar", 12, 13},
    {"Botao_Maximizar_Normal", 12, 13},
    {"Botao_Restaurar_Normal", 12, 13},
    {"Botao_Minimizar_Normal", 12, 13},
    {"Botao_Tray_Normal", 12, 13},
    {"Fundo_Frame_Botoes", 27, 41},
    {"Pic_Button", 96, 26},
    // text fields
    {"Pic_TextBox", 61, 26},
    {"Seta_Combo", 19, 21},
    {"Botao_Pesquisar", 13, 13},
    {"Caixa_Pesquisar_Musica", 175, 26},
    {"Fundo_Frame_Caixa_Pesquisa", 452, 52},
    // marks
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
    // message icons
    {"Icon_Info", 48, 48},
    {"Icon_Error", 48, 48},
    {"Icon_Quest", 48, 48},
    {"Icon_Invitation", 48, 48},
    {"Icon_Link", 48, 48},
    // player controls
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
    {"Som_On_Normal_Mini", 13, 12},
    {"Som_Off_Normal_Mini", 13, 12},
    {"Slide_Som_Normal", 12, 5},
    {"Slide_Som_Down", 12, 5},
    {"Slide_Musica_Normal", 5, 5},
    {"Fundo_Slider_Volume", 110, 16},
    {"Image_Barra_Slide", 420, 8},
    {"Image_Barra_Slide_Mini", 217, 10}, // the seek-track picture (420 x 8) shown at this size
    {"Slide_Mini", 8, 8},
    {"Slide_Som_Mini", 11, 11},
    {"Icon_FullScreen_On", 17, 17},
    {"Icon_FullScreen_Off", 17, 17},
    {"Fundo_Barra_Player", 40, 70},
    {"Fundo_Barra_Faixa", 557, 55},
    {"Fundo_Barra_Faixa_Mini", 348, 118},
    {"Fundo_Mini_Player", 48, 219},
    {"Close_Wmp", 34, 38},
    // status-bar toggles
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
    // sidebar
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
    // main-window buttons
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
    // online tab strip
    {"Botao_Barra_Normal", 106, 22},
    {"Botao_Barra_Down", 106, 22},
    {"Icon_Seta_Anterior_Normal", 29, 22},
    {"Icon_Seta_Anterior_Down", 29, 22},
    {"Icon_Seta_Seguinte_Normal", 30, 22},
    {"Icon_Seta_Seguinte_Down", 30, 22},
    {"Icon_Home_Normal", 30, 22},
    {"Icon_Home_Down", 30, 22},
    {"Image_Precos", 268, 304},
    // program catalogue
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
    // covers and photos
    {"Image_Album", 213, 216},
    {"Image_Album_Over", 213, 216},
    {"Image_Sem_Capa", 200, 200},
    {"Image_Capa", 50, 50},
    {"Foto_Masculino", 128, 128},
    {"Foto_Feminino", 128, 128},
    // tray pop-up
    {"Fundo_PopUp_P", 364, 66},
    {"Fundo_PopUp_G", 364, 161},
    {"Icon_Form_Up", 16, 14},
    {"Icon_Form_Down", 16, 14},
    {"Icon_Ver_Biblioteca", 16, 16},
    {"Icon_Ocultar_Janela", 16, 16},
    {"Icon_Ver_Janela", 16, 16},
    // other windows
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
    // the main window's own controls
    {"Close_Barra_Actualizar", 16, 16},
    {"Botao_Redimensionar", 10, 10},
    {"Barra_Drive", 40, 22},
    {"Fundo_Barra_Slider_Album_Esq", 20, 18},
    {"Fundo_Barra_Slider_Album_Dir", 20, 18},
    {"Fundo_Barra_Slider_Album_Center", 100, 18},
    {"Slide_Album_Knob", 26, 16}, // the knob's picture; Slide_Album only sizes it
    {"Botao_Pesquisar_Music_Link", 40, 40},
    {"Botao_Aderir_Agora", 224, 48},
    {"Imagem_Nuvens", 339, 280},
    {"Barra_Mini_Player", 444, 59},
    {"Barra_Top_Frame_Programas", 40, 22},
    {"Botao_Player_Mini_0", 32, 24},
    {"Botao_Player_Mini_1", 36, 36},
    {"Botao_Player_Mini_2", 36, 36},
    {"Botao_Player_Mini_3", 32, 24},
    {"Icon_Pasta_Categoria_0", 128, 103},
    {"Icon_Pasta_Categoria_1", 128, 103},
    {"Icon_Pasta_Categoria_2", 128, 103},
    {"Icon_Pasta_Categoria_3", 128, 103},
    {"Icon_Pasta_Categoria_4", 128, 103},
    {"Imagem_Votar", 16, 16},
    {"Mini_Seek_Track", 420, 10},
    {"Mini_Volume_Track", 110, 11},
    // no reader
    {"Pic_Text_Web", 175, 26},
    {"Image1", 80, 18},
    {"Bar_View_Cover1", 58, 24},
    {"Icon_Topico_Minha_Musica_Normal", 14, 15},
    {"Icon_Topico_Minha_Musica_Over", 14, 15},
};

// The two indexed rows: index 0 the plain list, 1 the browse grids, 2 the album tiles.
constexpr const char *Linhas_Indexadas[] = {"Icon_Visao_Normal", "Icon_Visao_Down"};
// Widths by index; the height is shared. Icon_Visao_Normal and Icon_Visao_Down use the same
// figures, so index 0 is 27 x 22 and 1 and 2 are 26 x 22.
constexpr int Larguras_Visao[3] = {27, 26, 26};
constexpr int Altura_Visao = 22;

// Entries with a size but no picture file. pictureSize answers for them, as with the 365 x 26
// Caixa_de_Texto that sets the width of a message box with a text field, while picture returns a
// null pixmap.
constexpr Linha Moldes[] = {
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

// Built on the first call and constant from then on. insert replaces an entry of the same name, so
// a name repeated in a later table would silently override the earlier size; keep names unique
// across the tables.
const QHash<QString, Entrada> &catalogo() {
  static const QHash<QString, Entrada> c = [] {
    QHash<QString, Entrada> h;
    for (const Linha &l : Imagens) {
      h.insert(QString::fromLatin1(l.nome), {l.largura, l.altura, false});
    }
    for (const char *nome : Linhas_Indexadas) {
      for (int i = 0; i < 3; ++i) {
        // Makes keys such as Icon_Visao_Down_2. The bare name gets no entry, so chave has to
        // recognise it before it looks in the catalogue.
        h.insert(QString::fromLatin1(nome) + '_' + QString::number(i),
                 {Larguras_Visao[i], Altura_Visao, false});
      }
    }
    for (const Linha &l : Moldes) {
      h.insert(QString::fromLatin1(l.nome), {l.largura, l.altura, true});
    }
    return h;
  }();
  return c;
}

// Tells the names that need an index from the rest. A number inside a name does not count:
// Icon_Pasta_Categoria_0 is a plain entry of its own and is asked for without an index.
bool indexada(const QString &Nome) {
  for (const char *n : Linhas_Indexadas) {
    if (Nome == QLatin1String(n)) {
      return true;
    }
  }
  return false;
}

// Ends a failed look-up with an exception, since a wrong name is a mistake in the calling code.
// noreturn lets callers carry on after the check as if it had passed, as color does when it
// dereferences its iterator.
[[noreturn]] void falta(const QString &o_que) {
  throw std::logic_error(("skin store: " + o_que).toStdString());
}

} // namespace

// The resources live in a static library: make sure the linker keeps them.
static void iniciarRecursos() {
  // Q_INIT_RESOURCE declares a function and cannot be used inside a namespace, which is why this
  // stands outside the unnamed one above.
  Q_INIT_RESOURCE(skin);
}

// The menu colours are set here and not in the table of Carregar_Imagens_do_Skin, so they can be
// read before Form_Load, and calling that method leaves them alone.
Form_Skin::Form_Skin() {
  setObjectName("Form_Skin");
  // Has to run before Form_Load opens a ":/skin/" path, or the pictures might not be found.
  iniciarRecursos();
  // The menu colours hold their designed values from the start.
  cores_.insert("Cor_Menu_ForeColorSel", QColor(224, 224, 224));
  cores_.insert("Cor_Menu_BackColor", QColor(224, 224, 224));
  cores_.insert("Cor_Menu_ForeColor", QColor(64, 64, 64));
  cores_.insert("Cor_Menu_BackColorSel", QColor(128, 128, 128));

  // The form is the menu's parent, so Qt deletes the menu and its action with it.
  Menu_Icon = new QMenu(this);
  Menu_Icon->setObjectName("Menu_Icon");
  Menu_Fechar = Menu_Icon->addAction(QStringLiteral("Fechar"));
  Menu_Fechar->setObjectName("Menu_Fechar");
  connectGuarded(Menu_Fechar, &QAction::triggered, this, &Form_Skin::Menu_Fechar_Click);
}

Form_Skin::~Form_Skin() = default;

// A missing file throws here, when the form loads, and not later when a window first asks for the
// picture. The colours are loaded last, so after such a failure only the menu colours are there.
void Form_Skin::Form_Load() {
  // Every picture is decoded once here and shared from then on.
  const auto &c = catalogo();
  for (auto it = c.cbegin(); it != c.cend(); ++it) {
    if (!it->molde) {
      // The catalogue key is the file name, index included, as in :/skin/Icon_Visao_Normal_0.png,
      // so a new row in the picture table needs a file spelled the same.
      QPixmap p(":/skin/" + it.key() + ".png");
      if (p.isNull()) {
        falta("picture missing from the resources: " + it.key());
      }
      // QPixmap shares its data between copies, so storing it here and returning it by value from
      // picture copies no pixels.
      imagens_.insert(it.key(), p);
    }
  }
  Carregar_Imagens_do_Skin();
}

// Loads no picture despite its name: it fills cores_ with the fixed colours. Calling it again
// writes the same values over the old ones.
void Form_Skin::Carregar_Imagens_do_Skin() {
  static const struct {
    const char *nome;
    int r, g, b;
  } valores[] = {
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
  };
  for (const auto &v : valores) {
    cores_.insert(QString::fromLatin1(v.nome), QColor(v.r, v.g, v.b));
  }
}

// Turns a name and an index into the catalogue key, with -1 meaning no index. Icon_Visao_Normal
// with 2 gives Icon_Visao_Normal_2, and with -1 or 3 it throws; Icon_Info with -1 gives Icon_Info,
// and with 0 it throws.
QString Form_Skin::chave(const QString &Nome, int Indice) const {
  if (indexada(Nome)) {
    if (Indice < 0 || Indice > 2) {
      falta(Nome + " needs an index 0 to 2");
    }
    // No catalogue test is needed here: catalogo() makes an entry for each index from 0 to 2.
    return Nome + '_' + QString::number(Indice);
  }
  // An index on a plain name is refused, so that a mixed-up name is noticed and the index is not
  // quietly dropped.
  if (Indice != -1) {
    falta(Nome + " is not indexed");
  }
  if (!catalogo().contains(Nome)) {
    falta("no entry named " + Nome);
  }
  return Nome;
}

// chave has already refused unknown names, so a null pixmap here means a template or a call before
// Form_Load.
QPixmap Form_Skin::picture(const QString &Nome, int Indice) const {
  return imagens_.value(chave(Nome, Indice));
}

// Needs only the static tables, so the Form_Mensagem constructor can size its icon without
// touching a picture.
QSize Form_Skin::pictureSize(const QString &Nome, int Indice) const {
  const Entrada e = catalogo().value(chave(Nome, Indice));
  return QSize(e.largura, e.altura);
}

// constFind tells a missing name from a stored colour; value() would return an invalid QColor and
// hide the mistake.
QColor Form_Skin::color(const QString &Nome) const {
  const auto it = cores_.constFind(Nome);
  if (it == cores_.cend()) {
    falta("no colour swatch named " + Nome);
  }
  return *it;
}

// Only passes the choice on as a signal; closing is left to whoever is connected to closeChosen.
void Form_Skin::Menu_Fechar_Click() {
  emit closeChosen();
}
