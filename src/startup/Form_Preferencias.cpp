/*
 * Drives the options window: a list on the left picks one of four pages, and the choices go to the
 * settings file and to the open windows. The constructor builds the controls; Form_Load fills them
 * from the file, then applies texts, skin and layout in that order, and loads the language names
 * after that. checks_ pairs check boxes with the pictures lying over them, and Actualizar_Check
 * keeps each pair in step. The language chooser is a hand-made drop-down laid out by
 * placeLanguages and driven by control signals and eventFilter together. Ok, Cancel, the close
 * button and Escape end in leave, which hides the window without destroying it.
 */
#include "startup/Form_Preferencias.h"

#include "core/Form_Skin.h"
#include "core/LanguageRefresh.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/system/Class_Dialog.h"
#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"

#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Reads go straight to the settings file with no copy kept here, so a value stored by escrever or
// Salvar_Valores is what the next read asks for.
QString ler(const char *seccao, const char *chave) {
  return Module_INI::Ler_INI(seccao, chave, Module_Geral::Ficheiro_Propriedades);
}

void escrever(const char *seccao, const char *chave, const QString &valor) {
  Module_INI::Escrever_INI(seccao, chave, valor, Module_Geral::Ficheiro_Propriedades);
}

// A check-box option is ticked exactly when its key reads "1".
int marcado(const char *seccao, const char *chave) {
  return ler(seccao, chave) == "1" ? 1 : 0;
}

// A colour as the grid control takes it (0x00BBGGRR).
int cor_grelha(const QColor &c) {
  // Red lands in the low byte and blue in the third, the reverse of Qt's own QRgb order; alpha is
  // dropped. QColor(215, 231, 240) becomes 0xF0E7D7. The shifts bind tighter than the ors, so no
  // brackets are needed.
  return c.red() | c.green() << 8 | c.blue() << 16;
}

// The text comes from the language in use, so Carregar_Idioma sets Module_Geral::Ficheiro_Idioma
// before its first call here.
QString texto(const char *chave) {
  return Module_Geral::languageText("Preferences", chave);
}

Form_Skin *skin() {
  return Form_Skin::instance();
}

QFont verdana(double pontos, bool negrito = false) {
  QFont f("Verdana");
  // Sizes such as 8.25 need the floating-point setter; the integer one would cut them to 8.
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  return f;
}

// The designed sizes that no layout rule changes.
constexpr int Largura_Lista_Opcoes = 145;
constexpr int Altura_Centro = 505;
// Starting height of a page. While the information bar is shown the pages are 21 + 16 = 37 pixels
// shorter, 220 instead of 257, so that their bottom edge stays where it was.
constexpr int Altura_Pagina = 257;
constexpr int Altura_Info = 21;
// Fixed height of the open language list; placeLanguages brings in the scroll bar once the entries
// together are taller than this.
constexpr int Altura_Lista_Linguas = 97;
// Where the text of a language entry starts.
constexpr int Recuo_Lingua = 8;
constexpr int Altura_Check = 13;
constexpr int Largura_Check = 480;
// The options list's page column, in twips.
constexpr int Largura_Coluna_Opcoes = 6000;

} // namespace

// Builds the controls and connects them, but leaves settings, captions and skin colours to
// Form_Load. The two control arrays start with no parent because Lista_Linguas does not exist yet;
// the body assigns the real arrays once it does.
Form_Preferencias::Form_Preferencias()
    : SkinnedForm(Centre | ButtonBar), Shape_Sombra_Lingua(nullptr, "Shape_Sombra_Lingua"),
      Label_Lingua(nullptr, "Label_Lingua") {
  setObjectName("Form_Preferencias");

  Label_Titulo->setFont(verdana(8.25, true));
  Frame_Centro->resize(543, Altura_Centro);
  // The centre's outline stays out of sight; Desenhar_Formulario sizes it and hides it again.
  Shape_Centro->hide();
  Lista_Opcoes = new FlexGrid(Frame_Centro, "Lista_Opcoes");
  Lista_Opcoes->resize(Largura_Lista_Opcoes, Altura_Centro);
  Lista_Opcoes->setBorderStyle(0);
  Lista_Opcoes->setScrollBars(0);
  Lista_Opcoes->setSelectionMode(FlexGrid::flexSelectionByRow);
  Lista_Opcoes->setFocusRect(0);
  FlexGrid::GridFont letra;
  letra.Name = "Verdana";
  Lista_Opcoes->setFont(letra);
  Linha_Vertical = new Line(Frame_Centro, "Linha_Vertical");
  Label_Topico_Selecionado = new Label(Frame_Centro, "Label_Topico_Selecionado");
  Label_Topico_Selecionado->setFont(verdana(12));
  Label_Topico_Selecionado->setAutoSize(true);
  Linha_Horizontal = new Line(Frame_Centro, "Linha_Horizontal");
  Shape_Info = new Shape(Frame_Centro, "Shape_Info");
  Shape_Info->resize(365, Altura_Info);
  Label_Info = new Label(Frame_Centro, "Label_Info");
  Label_Info->setFont(verdana(8.25));
  Label_Info->setAutoSize(true);
  Label_Close = new Label(Frame_Centro, "Label_Close");
  Label_Close->setFont(verdana(8.25));
  Label_Close->setAutoSize(true);
  Label_Close->setCaption("x");
  Label_Close->setCursor(Qt::PointingHandCursor);
  Shape_Info->hide();
  Label_Info->hide();
  Label_Close->hide();
  Text_Tela_Cheia = new TextBox(Frame_Centro, "Text_Tela_Cheia");
  Text_Tela_Cheia->hide();

  // Pages start hidden and share one place on the centre frame, so at most one should be shown at
  // a time. Form_Load shows the first and Lista_Opcoes_Click switches between them.
  auto pagina = [this](const char *nome) {
    auto *p = new PictureBox(Frame_Centro, nome);
    p->resize(511, Altura_Pagina);
    p->hide();
    return p;
  };
  auto etiqueta = [](QWidget *pai, const char *nome) {
    auto *l = new Label(pai, nome);
    l->setFont(verdana(8.25));
    l->setAutoSize(true);
    return l;
  };
  // Makes a check box and the small picture that stands for its mark. The picture has the same
  // origin and is raised, so it covers the box's left 13 pixels and takes the clicks there. The
  // pair goes to the end of checks_, which drives skinning, layout and the ticks.
  auto caixa = [this](QWidget *pai, const char *nome, const char *imagem, int y) {
    auto *c = new CheckBox(pai, nome);
    c->setFont(verdana(8.25));
    c->setAutoFillBackground(true);
    c->setGeometry(0, y, Largura_Check, Altura_Check);
    auto *p = new PictureBox(pai, imagem);
    p->setGeometry(0, y, Altura_Check, Altura_Check);
    p->raise();
    checks_.append({c, p});
    return c;
  };
  // The frame spans y 16 to 42, leaving room for the caption above it. The check box below starts
  // at 48, which is the 6-pixel gap Desenhar_Formulario works out again.
  auto moldura = [](QWidget *pai, const char *nome) {
    auto *m = new PictureBox(pai, nome);
    m->setGeometry(0, 16, 365, 26);
    return m;
  };

  // General page.
  Frame_Geral = pagina("Frame_Geral");
  Label_Downloads = etiqueta(Frame_Geral, "Label_Downloads");
  Barra_Text_Downloads = moldura(Frame_Geral, "Barra_Text_Downloads");
  Text_Downloads = new TextBox(Barra_Text_Downloads, "Text_Downloads");
  Botao_Selecionar_Pasta = new PictureBox(Barra_Text_Downloads, "Botao_Selecionar_Pasta");
  Contorno_Downloads = new Shape(Barra_Text_Downloads, "Contorno_Downloads");
  Check_Downloads = caixa(Frame_Geral, "Check_Downloads", "Pic_Downloads", 48);
  // The picture is taken from the pair caixa has just appended, so this line must directly follow
  // its own caixa call; another call in between would hand over the wrong picture.
  Pic_Downloads = checks_.last().second;
  Check_Guardar_Lista = caixa(Frame_Geral, "Check_Guardar_Lista", "Pic_Guardar_Lista", 104);
  Pic_Guardar_Lista = checks_.last().second;
  Check_Actualizacoes = caixa(Frame_Geral, "Check_Actualizacoes", "Pic_Actualizacoes", 128);
  Pic_Actualizacoes = checks_.last().second;
  Check_Tray = caixa(Frame_Geral, "Check_Tray", "Pic_Tray", 152);
  Pic_Tray = checks_.last().second;
  // No language key serves this caption.
  Check_Downloads->setCaption("Pasta predefinida pelo programa");

  // View page.
  Frame_Visualizacao = pagina("Frame_Visualizacao");
  Check_Ver_Playlist = caixa(Frame_Visualizacao, "Check_Ver_Playlist", "Pic_Ver_Playlist", 0);
  Pic_Ver_Playlist = checks_.last().second;
  Check_Ver_Capa = caixa(Frame_Visualizacao, "Check_Ver_Capa", "Pic_Ver_Capa", 24);
  Pic_Ver_Capa = checks_.last().second;

  // Language page.
  Frame_Idioma = pagina("Frame_Idioma");
  Label_Idioma_Programa = etiqueta(Frame_Idioma, "Label_Idioma_Programa");
  Barra_Text_Lingua = moldura(Frame_Idioma, "Barra_Text_Lingua");
  Text_Lingua = new TextBox(Barra_Text_Lingua, "Text_Lingua");
  Seta_Lingua = new Image(Barra_Text_Lingua, "Seta_Lingua");
  Contorno_Lingua = new Shape(Barra_Text_Lingua, "Contorno_Lingua");
  Lista_Linguas = new PictureBox(Frame_Idioma, "Lista_Linguas");
  Lista_Linguas->resize(365, Altura_Lista_Linguas);
  Lista_Linguas->hide();
  // From here on eventFilter can run, even during construction, since adding a child to the list
  // sends it an event. The filter reads Text_Lingua on each call, so that field has to be created
  // before this line.
  Lista_Linguas->installEventFilter(this);
  // An entry is its highlight bar across the whole row with its text on top, set
  // in a little; both take the mouse.
  auto ligar = [this](Label *l, int i) {
    connectGuarded(l, &Control::Click, this, [this, i] { Label_Lingua_Click(i); });
    connectGuarded(l, &Control::MouseMove, this, [this, i] { Label_Lingua_MouseMove(i); });
    // Wheel turns over an entry reach the entry and not the list, so the entries are filtered too;
    // eventFilter recognises them by their parent.
    l->installEventFilter(this);
  };
  Shape_Sombra_Lingua =
      ControlArray<Label>(Lista_Linguas, "Shape_Sombra_Lingua", [ligar](Label *l, int i) {
        l->setBackStyle(1);
        ligar(l, i);
      });
  Label_Lingua = ControlArray<Label>(Lista_Linguas, "Label_Lingua", [ligar](Label *l, int i) {
    l->setFont(verdana(8.25));
    ligar(l, i);
  });
  // The bar is loaded before its text because Qt stacks later siblings higher; in the other order
  // the bar would cover the words. Carregar_Idiomas_Existentes keeps the same order for the other
  // entries.
  Shape_Sombra_Lingua.Load(0);
  // Entry 0 exists from the start and is the model for the rest: Carregar_Skin colours it, and
  // Carregar_Idiomas_Existentes copies its colours to the entries it adds.
  Label_Lingua.Load(0)->show();
  Rolar_Linguas = new QScrollBar(Qt::Vertical, Lista_Linguas);
  Rolar_Linguas->hide();
  // The open list's border, over its entries' outer pixels, as the text frame's above it.
  listBorder_ = new Shape(Lista_Linguas, "listBorder");

  // Skin page.
  Frame_Skin = pagina("Frame_Skin");
  Label_Wallpaper = etiqueta(Frame_Skin, "Label_Wallpaper");
  Barra_Text_Wallpaper = moldura(Frame_Skin, "Barra_Text_Wallpaper");
  Text_Wallpaper = new TextBox(Barra_Text_Wallpaper, "Text_Wallpaper");
  Botao_Pesquisar = new PictureBox(Barra_Text_Wallpaper, "Botao_Pesquisar");
  Contorno_Wallpaper = new Shape(Barra_Text_Wallpaper, "Contorno_Wallpaper");
  Check_Wallpaper = caixa(Frame_Skin, "Check_Wallpaper", "Pic_Wallpaper", 48);
  Pic_Wallpaper = checks_.last().second;

  // Button bar.
  actualizar_ = createPushButton("Actualizar");
  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  for (const PushButton &b : {actualizar_, ok_, cancelar_}) {
    b.Legenda->setFont(verdana(8.25));
  }
  // Copies the pointers held in the three PushButton groups into single members, which the layout,
  // the captions and the tab order use. Both refer to the same controls.
  std::tie(Botao_Actualizar, Label_Actualizar, Contorno_Actualizar) =
      std::tuple(actualizar_.Botao, actualizar_.Legenda, actualizar_.Contorno);
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  setTabOrder(Botao_Actualizar, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  // These fields are filled from the language list and the two choosers, not by typing, so they
  // are locked; they can still take the focus and show their outline.
  for (TextBox *t : {Text_Lingua, Text_Downloads, Text_Wallpaper}) {
    t->setLocked(true);
    t->setFont(verdana(8.25));
  }
  for (Shape *s : {Contorno_Lingua, Contorno_Downloads, Contorno_Wallpaper}) {
    s->hide();
  }
  // The outline was created after the arrow and would lie above it; raising the arrow keeps it on
  // top of both the text field and the outline.
  Seta_Lingua->raise();

  // With the filter on the scroll bar as well, a wheel turn over it moves by whole entries, the
  // same as over the list.
  Rolar_Linguas->installEventFilter(this);

  // Comes last because it walks checks_ and uses the buttons, frames and fields made above.
  connectEvents();
}

void Form_Preferencias::connectEvents() {
  for (const auto &[c, p] : checks_) {
    // The init-capture copies the pointer out of the structured binding, so the handler does not
    // depend on the loop variable.
    connectGuarded(c, &CheckBox::Click, this, [this, c = c] { Actualizar_Check(c); });
    // A click on the picture just flips the box, 1 to 0 or 0 to 1. The changed value raises the
    // box's own Click, which leads to Actualizar_Check, so picture and box share one path.
    connectGuarded(p, &Control::Click, this, [c = c] { c->setValue(c->Value() == 1 ? 0 : 1); });
  }
  // In their order on screen; the arrows do not wrap.
  connectPushButton(
      actualizar_, [this] { Botao_Actualizar_Click(); }, nullptr, &ok_);
  connectPushButton(
      ok_, [this] { Botao_Ok_Click(); }, &actualizar_, &cancelar_);
  connectPushButton(
      cancelar_, [this] { Botao_Cancelar_Click(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Preferencias::Botao_Fechar_Click);
  connectGuarded(Label_Close, &Control::Click, this, &Form_Preferencias::Label_Close_Click);
  connectGuarded(Lista_Opcoes, &FlexGrid::Click, this, &Form_Preferencias::Lista_Opcoes_Click);
  // One mouse click may raise both Click and SelChange. Running the handler twice does no harm,
  // since it hides the pages and shows the one for the current row again.
  connectGuarded(Lista_Opcoes, &FlexGrid::SelChange, this, &Form_Preferencias::Lista_Opcoes_Click);
  connectGuarded(Seta_Lingua, &Control::Click, this, &Form_Preferencias::Seta_Lingua_Click);
  // The mouse events of the field go to its inner editor, so the filter is put there; eventFilter
  // closes the language list when the button is released over it.
  Text_Lingua->editor()->installEventFilter(this);
  connectGuarded(Botao_Pesquisar, &Control::Click, this, &Form_Preferencias::Botao_Pesquisar_Click);
  connectGuarded(Botao_Selecionar_Pasta, &Control::Click, this,
                 &Form_Preferencias::Botao_Selecionar_Pasta_Click);
  // The casts give the list one element type, Control, as the frames are declared with different
  // ones. A click on the bare area of the centre or of a page closes an open language list.
  for (Control *c : {static_cast<Control *>(Frame_Centro), static_cast<Control *>(Frame_Geral),
                     static_cast<Control *>(Frame_Visualizacao),
                     static_cast<Control *>(Frame_Idioma), static_cast<Control *>(Frame_Skin)}) {
    connectGuarded(c, &Control::Click, this, &Form_Preferencias::Fechar_Listas);
  }
  const QList<QPair<TextBox *, Shape *>> caixas = {{Text_Lingua, Contorno_Lingua},
                                                   {Text_Downloads, Contorno_Downloads},
                                                   {Text_Wallpaper, Contorno_Wallpaper}};
  for (const auto &[t, s] : caixas) {
    // The outline marks the field that has the focus. The shape is passed as the receiver because
    // the handler touches nothing else.
    connectGuarded(t, &Control::GotFocus, s, [s = s] { s->show(); });
    connectGuarded(t, &Control::LostFocus, s, [s = s] { s->hide(); });
  }
  // placeLanguages itself sets the bar's range and value, so it can be called again from within.
  // This ends at once: the inner call sets the same range and value, and an unchanged value raises
  // no signal.
  connectGuarded(Rolar_Linguas, &QScrollBar::valueChanged, this,
                 &Form_Preferencias::placeLanguages);
}

void Form_Preferencias::Form_Load() {
  // Must come before Carregar_Idioma, which picks the language file from the name this puts in
  // Text_Lingua.
  Verificar_Opcoes_Programa();

  // Row 0 and column 0 are collapsed to nothing, so the visible entries are rows 1 to 4, the
  // numbers Lista_Opcoes_Click switches on. The rows have to exist before Carregar_Idioma writes
  // their texts.
  Lista_Opcoes->setRows(5);
  Lista_Opcoes->setCols(2);
  Lista_Opcoes->setRowHeight(0, 0);
  Lista_Opcoes->setColWidth(0, 0);
  // The column is wider than the list: at 15 twips per pixel, 6000 twips are 400 pixels against
  // the list's 145. The selected row is therefore filled up to the right edge.
  Lista_Opcoes->setColWidth(1, Largura_Coluna_Opcoes);

  Carregar_Idioma();
  Carregar_Skin();
  // Runs after texts and skin because it reads the sizes of the self-sizing labels and of the
  // skin's pictures.
  Desenhar_Formulario();
  // Opens in the middle of the work area; where the user moves it, it stays.
  Module_Geral::centreOnScreen(this);

  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);

  // Has its fixed place: after Carregar_Skin, as new entries copy the colours of entry 0, and
  // before entry 0 takes the highlight colour below, or the other entries would copy that instead.
  Carregar_Idiomas_Existentes();
  // Names the entry whose bar is shown. Label_Lingua_MouseMove relies on it to know which one to
  // put back to normal.
  Lingua_Realcada = 0;
  Shape_Sombra_Lingua(0)->show();
  Label_Lingua(0)->setForeColor(skin()->color("Cor_Fundo_Textbox"));

  Lista_Opcoes->setRow(1);
  Label_Topico_Selecionado->setCaption(Lista_Opcoes->TextMatrix(Lista_Opcoes->Row(), 1));
  Frame_Geral->show();
}

void Form_Preferencias::Form_Resize() {
  // The layout sets the window's size itself and so may cause another resize. The width it asks
  // for comes from the list and the skin, not from the window, so a repeated call asks for the
  // same width.
  Desenhar_Formulario();
}

// ---- Live settings ----

bool Form_Preferencias::keepsList() {
  // While the window object exists its check box decides, so a new tick counts before Ok writes
  // it. Otherwise the stored key does, and a missing or different value than "1" means no.
  if (exists()) {
    return instance()->Check_Guardar_Lista->Value() == 1;
  }
  return marcado("Preferences", "Check_Save_Playlist") == 1;
}

// Copies the stored settings into the controls. Check boxes get 1 or 0 through marcado, so an
// absent key leaves the option unticked.
void Form_Preferencias::Verificar_Opcoes_Programa() {
  Text_Tela_Cheia->setText(ler("Settings", "FullScreen"));
  Text_Lingua->setText(ler("Settings", "Language"));
  Check_Downloads->setValue(marcado("Preferences", "Check_Downloads"));
  Text_Downloads->setText(ler("Preferences", "Path_Downloads"));
  Check_Ver_Playlist->setValue(marcado("Visualization", "Frame_Playlist"));
  Check_Ver_Capa->setValue(marcado("Visualization", "Frame_Cover"));
  Check_Guardar_Lista->setValue(marcado("Preferences", "Check_Save_Playlist"));
  Check_Actualizacoes->setValue(marcado("Preferences", "Check_Updates"));
  Check_Tray->setValue(marcado("Preferences", "Check_Tray"));
  Check_Wallpaper->setValue(marcado("Preferences", "Check_Wallpaper"));
  Text_Wallpaper->setText(ler("Preferences", "Text_Wallpaper"));
  // A value that did not change raised no event: bring every picture in line.
  for (const auto &[c, p] : checks_) {
    Actualizar_Check(c);
  }
}

// Brings the picture and the dependent fields in line with a box. It is called on the box's Click
// and once for each box after loading.
void Form_Preferencias::Actualizar_Check(CheckBox *Caixa) {
  for (const auto &[c, p] : checks_) {
    if (c == Caixa) {
      p->setPicture(skin()->picture(c->Value() == 1 ? "Check_Over" : "Check_Normal"));
    }
  }
  if (Caixa == Check_Downloads) {
    // The two options work in opposite senses. A ticked Check_Downloads means the program's own
    // folder, so the path field is switched off; a ticked Check_Wallpaper means a chosen picture,
    // so its field and its search button are switched on.
    Text_Downloads->setEnabled(Check_Downloads->Value() == 0);
  } else if (Caixa == Check_Wallpaper) {
    Text_Wallpaper->setEnabled(Check_Wallpaper->Value() == 1);
    Botao_Pesquisar->setEnabled(Check_Wallpaper->Value() == 1);
  }
}

void Form_Preferencias::Salvar_Valores() {
  // One write for all the options; none when they are as the file holds them.
  std::vector<Module_INI::Key> chaves;
  // An empty path is left out of the write, so the key in the file keeps its earlier value. The
  // wallpaper path below follows the same rule.
  if (!Text_Downloads->Text().isEmpty()) {
    chaves.push_back({"Preferences", "Path_Downloads", Text_Downloads->Text()});
  }
  // Ticks are stored as "0" or "1", the form marcado reads back. The language is not in this set;
  // Botao_Ok_Click deals with it separately.
  chaves.push_back({"Preferences", "Check_Downloads", QString::number(Check_Downloads->Value())});
  chaves.push_back(
      {"Visualization", "Frame_Playlist", QString::number(Check_Ver_Playlist->Value())});
  chaves.push_back({"Visualization", "Frame_Cover", QString::number(Check_Ver_Capa->Value())});
  chaves.push_back(
      {"Preferences", "Check_Save_Playlist", QString::number(Check_Guardar_Lista->Value())});
  chaves.push_back({"Preferences", "Check_Updates", QString::number(Check_Actualizacoes->Value())});
  chaves.push_back({"Preferences", "Check_Wallpaper", QString::number(Check_Wallpaper->Value())});
  chaves.push_back({"Preferences", "Check_Tray", QString::number(Check_Tray->Value())});
  if (!Text_Wallpaper->Text().isEmpty()) {
    chaves.push_back({"Preferences", "Text_Wallpaper", Text_Wallpaper->Text()});
  }
  Module_INI::writeKeys(chaves, Module_Geral::Ficheiro_Propriedades);
  applyWallpaperToMainWindow();
}

void Form_Preferencias::applyWallpaperToMainWindow() {
  // The options can be saved when there is no main window; then there is nothing to update.
  if (Form_Principal::exists()) {
    Form_Principal::instance()->applyWallpaper();
  }
}

// ---- Texts ----

void Form_Preferencias::Carregar_Idioma() {
  // Takes the name in the field, not the stored setting, and changes the file for the whole
  // program. It has to stand before the first texto call, or the captions would come from the
  // previous language.
  Module_Geral::Ficheiro_Idioma = Module_Geral::languageFile(Text_Lingua->Text());
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Actualizar->setCaption(texto("Button_Update"));
  Label_Ok->setCaption(texto("Button_Ok"));
  Label_Cancelar->setCaption(texto("Button_Cancel"));
  // Rows 1 to 4 must keep the order of the cases in Lista_Opcoes_Click, since the row number alone
  // decides which page opens.
  Lista_Opcoes->setTextMatrix(1, 1, texto("Label_Main"));
  Lista_Opcoes->setTextMatrix(2, 1, texto("Label_Preview"));
  Lista_Opcoes->setTextMatrix(3, 1, texto("Label_Language"));
  Lista_Opcoes->setTextMatrix(4, 1, texto("Label_Skin"));
  Label_Downloads->setCaption(texto("Label_Downloads"));
  Check_Guardar_Lista->setCaption(texto("Check_Save_Playlist"));
  Check_Ver_Playlist->setCaption(texto("Check_View_Playlist"));
  Check_Ver_Capa->setCaption(texto("Check_View_Cover"));
  Label_Idioma_Programa->setCaption(texto("Check_Language_Program"));
  Label_Info->setCaption(texto("Label_Info"));
  Label_Close->setToolTipText(texto("Label_Close"));
  Check_Actualizacoes->setCaption(texto("Check_Updated"));
  Check_Tray->setCaption(texto("Check_Tray"));
  Label_Wallpaper->setCaption(texto("Label_Wallpaper"));
  Check_Wallpaper->setCaption(texto("Check_Wallpaper"));
  Botao_Pesquisar->setToolTipText(texto("Button_Find"));
  Botao_Selecionar_Pasta->setToolTipText(texto("Button_Select_Folder"));
  // The page title is a copy of the selected row's text, so it is renewed once the rows have their
  // new words.
  Label_Topico_Selecionado->setCaption(Lista_Opcoes->TextMatrix(Lista_Opcoes->Row(), 1));
}

// ---- Skin ----

void Form_Preferencias::Carregar_Skin() {
  // Applies colours and pictures but no positions. Desenhar_Formulario reads the picture sizes
  // from the skin again, so a change of skin needs both calls.
  Form_Skin *s = skin();
  const QColor fundo = s->color("Cor_do_Fundo_dos_Formularios");
  skinChrome();
  for (PictureBox *p : {Frame_Geral, Frame_Visualizacao, Frame_Idioma, Frame_Skin}) {
    p->setBackColor(fundo);
  }
  for (const PushButton &b : {ok_, cancelar_, actualizar_}) {
    skinPushButton(b);
  }
  for (Shape *c : {Contorno_Downloads, Contorno_Lingua, Contorno_Wallpaper}) {
    c->setBorderColor(s->color("Cor_Contorno_Caixas"));
  }
  for (PictureBox *m : {Barra_Text_Downloads, Barra_Text_Lingua, Barra_Text_Wallpaper}) {
    m->setBackColor(s->color("Cor_Fundo_Textbox"));
    Module_Geral::paintTextBoxFrame(m);
  }
  for (TextBox *t : {Text_Downloads, Text_Lingua, Text_Wallpaper}) {
    t->setBackColor(s->color("Cor_Fundo_Textbox"));
    t->setForeColor(s->color("Cor_Letra_Textbox"));
  }
  Seta_Lingua->setPicture(s->picture("Seta_Combo"));
  Botao_Selecionar_Pasta->setPicture(s->picture("Botao_Pesquisar"));
  Botao_Pesquisar->setPicture(s->picture("Botao_Pesquisar"));
  Lista_Linguas->setBackColor(s->color("Cor_Fundo_Textbox"));
  listBorder_->setBorderColor(s->color("Cor_Form_BorderColor"));
  // Colours entry 0 alone. Carregar_Idiomas_Existentes passes these colours on to the other
  // entries, and Label_Lingua_MouseMove sets the text colours as the highlight moves.
  Shape_Sombra_Lingua(0)->setBackColor(s->color("Cor_Contorno_Caixas"));
  Label_Lingua(0)->setForeColor(s->color("Cor_Letra_Textbox"));
  for (Label *l : {Label_Downloads, Label_Idioma_Programa, Label_Wallpaper}) {
    l->setForeColor(s->color("Cor_Letra_Label_Formulario"));
  }
  for (const auto &[c, p] : checks_) {
    // The box was set to fill its own background, which Qt paints with the palette's Window
    // colour; giving it the page's colour makes the box blend in.
    QPalette cores = c->palette();
    cores.setColor(QPalette::Window, fundo);
    cores.setColor(QPalette::WindowText, s->color("Cor_Letra_Label_Formulario"));
    c->setPalette(cores);
    if (p != Pic_Wallpaper) {
      p->setBackColor(fundo);
    }
  }
  // The grid takes plain integers with red in the low byte, so each skin colour passes through
  // cor_grelha first.
  Lista_Opcoes->setBackColor(cor_grelha(s->color("Cor_Grid_BackColor")));
  Lista_Opcoes->setBackColorBkg(cor_grelha(s->color("Cor_Grid_BackColorBkg")));
  Lista_Opcoes->setBackColorSel(cor_grelha(s->color("Cor_Grid_BackColorSel")));
  Lista_Opcoes->setForeColor(cor_grelha(s->color("Cor_Grid_ForeColor")));
  Lista_Opcoes->setForeColorSel(cor_grelha(s->color("Cor_Grid_ForeColorSel")));
  Lista_Opcoes->setGridColor(cor_grelha(s->color("Cor_Grid_Color")));
  Lista_Opcoes->setBackColorFixed(cor_grelha(s->color("Cor_Grid_BackColorFixed")));
  Lista_Opcoes->setForeColorFixed(cor_grelha(s->color("Cor_Grid_ForeColorFixed")));
  Label_Topico_Selecionado->setForeColor(s->color("Cor_Line_Border_Frames"));
  Linha_Vertical->setBorderColor(s->color("Cor_Line_Border_Frames"));
  Linha_Horizontal->setBorderColor(s->color("Cor_Line_Border_Frames"));

  // The information bar keeps colours of its own.
  Shape_Info->setFillStyle(0);
  Shape_Info->setFillColor(QColor(215, 231, 240));
  Shape_Info->setBorderColor(QColor(38, 123, 182));
  Label_Info->setForeColor(Qt::black);
  Label_Close->setForeColor(Qt::black);
}

// ---- Layout ----

void Form_Preferencias::Desenhar_Formulario() {
  // A minimized window has no useful client size, and setting width and height on it would disturb
  // the layout. The work is left for a later resize.
  if (WindowState() == Form::Minimized) {
    return;
  }
  Form_Skin *s = skin();
  // The frame takes the width of the skin's text box picture first, because the window's width
  // below is built from it.
  Barra_Text_Downloads->resize(s->pictureSize("Caixa_de_Texto").width(),
                               Barra_Text_Downloads->height());
  // With a list of 145 and a text box of 365 this gives 145 + 1 + 16 + 365 + 16 + 3 = 546. The
  // centre then gets 546 - 3 = 543 and a page 543 - 32 = 511, the sizes set in the constructor.
  const int largura = Lista_Opcoes->width() + 1 + 16 + Barra_Text_Downloads->width() + 16 + 3;
  const int altura =
      Fundo_Frame_Botoes->height() + Fundo_Barra_ControlBox->height() + Frame_Centro->height() + 2;
  // The window is sized in twips while the sums above are in pixels: 546 pixels at 15 twips each
  // are 8190.
  setWidth(largura * Twips::perPixelX());
  setHeight(altura * Twips::perPixelY());
  // Read after the resize, because the positions that follow are worked out from the size the
  // window really has.
  const int W = ScaleWidth();
  const int H = ScaleHeight();

  // Title bar.
  Shape_Contorno->setGeometry(0, 0, W, H);
  Barra_ControlBox->setGeometry(0, 0, W, s->pictureSize("Fundo_Barra_ControlBox").height());
  Fundo_Barra_ControlBox->setStretch(true);
  Fundo_Barra_ControlBox->setGeometry(0, 0, Barra_ControlBox->width(),
                                      Fundo_Barra_ControlBox->height());
  Label_Titulo->move(10, (Barra_ControlBox->height() - Label_Titulo->height()) / 2);
  const QSize fechar = s->pictureSize("Botao_Fechar");
  Botao_Fechar->setGeometry(Barra_ControlBox->width() - fechar.width() - 6,
                            (Barra_ControlBox->height() - fechar.height()) / 2, fechar.width(),
                            fechar.height());

  // Button bar and centre.
  const int hBotoes = s->pictureSize("Fundo_Frame_Botoes").height();
  // One pixel is left free at the left, right and bottom for the window's outline.
  Frame_Botoes->setGeometry(1, H - hBotoes - 1, W - 2, hBotoes);
  Fundo_Frame_Botoes->setStretch(true);
  Fundo_Frame_Botoes->setGeometry(0, 0, Frame_Botoes->width(), Fundo_Frame_Botoes->height());
  // The centre starts right under the title bar and ends one pixel above the button bar.
  Frame_Centro->setGeometry(1, Barra_ControlBox->y() + Barra_ControlBox->height(), W - 3,
                            H - Barra_ControlBox->height() - Frame_Botoes->height() - 2);
  Shape_Centro->setGeometry(0, 0, Frame_Centro->width(), Frame_Centro->height());
  Shape_Centro->hide();

  // Buttons, right-aligned: Actualizar, Ok, Cancelar.
  Module_Geral::Desenhar_Botao(this, Botao_Actualizar, Label_Actualizar, true, Contorno_Actualizar);
  Module_Geral::Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Module_Geral::Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // Placed from right to left, as each position needs the neighbour's x. A button's y also serves
  // as its side gap: in a bar 544 wide, buttons 80 wide at y 8 land at 456, 368 and 280.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());
  Botao_Actualizar->move(Botao_Ok->x() - Botao_Actualizar->width() - Botao_Actualizar->y(),
                         Botao_Actualizar->y());

  // Options list, rules and page title.
  Lista_Opcoes->setGeometry(0, 0, Lista_Opcoes->width(), Frame_Centro->height());
  const int direita = Lista_Opcoes->x() + Lista_Opcoes->width();
  Linha_Vertical->setPoints(direita, Lista_Opcoes->y(), direita,
                            Lista_Opcoes->y() + Lista_Opcoes->height());
  Label_Topico_Selecionado->move(direita + 16, 16);
  const int caixa = s->pictureSize("Caixa_de_Texto").width();
  const int yLinha = Label_Topico_Selecionado->y() + Label_Topico_Selecionado->height() + 3;
  Linha_Horizontal->setPoints(Label_Topico_Selecionado->x(), yLinha,
                              Label_Topico_Selecionado->x() + caixa, yLinha);

  // Information bar.
  Shape_Info->setGeometry(direita + 16,
                          Label_Topico_Selecionado->y() + Label_Topico_Selecionado->height() + 26,
                          Barra_Text_Downloads->width(), Shape_Info->height());
  Label_Info->move(Shape_Info->x() + 10,
                   Shape_Info->y() + (Shape_Info->height() - Label_Info->height()) / 2);
  Label_Close->move(Shape_Info->x() + Shape_Info->width() - 10 - Label_Close->width(),
                    Label_Info->y());

  // Pages: at the bar's place, below it while it is shown.
  const int topo = infoBarVisible() ? Shape_Info->y() + Shape_Info->height() + 16 : Shape_Info->y();
  // The page keeps its current height. Botao_Actualizar_Click and Label_Close_Click change it when
  // the bar comes and goes, so setting a fixed height here would undo them.
  Frame_Geral->setGeometry(Shape_Info->x(), topo, Frame_Centro->width() - 32,
                           Frame_Geral->height());
  for (PictureBox *p : {Frame_Visualizacao, Frame_Idioma, Frame_Skin}) {
    p->setGeometry(Frame_Geral->geometry());
  }

  // Text fields.
  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Downloads, Text_Downloads, Contorno_Downloads,
                                        false);
  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Lingua, Text_Lingua, Contorno_Lingua, false);
  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Wallpaper, Text_Wallpaper, Contorno_Wallpaper,
                                        false);
  Check_Downloads->move(Barra_Text_Downloads->x(),
                        Barra_Text_Downloads->y() + Barra_Text_Downloads->height() + 6);
  Pic_Downloads->move(Check_Downloads->pos());

  const QSize seta = s->pictureSize("Seta_Combo");
  // The space above the arrow is used again as its distance from the right edge. For a 16-pixel
  // square arrow in a 26-pixel frame 365 wide, ySeta is 5 and x is 365 - 16 - 5 = 344.
  const int ySeta = (Barra_Text_Lingua->height() - seta.height()) / 2;
  Seta_Lingua->setGeometry(Barra_Text_Lingua->width() - seta.width() - ySeta, ySeta, seta.width(),
                           seta.height());
  Lista_Linguas->setGeometry(Barra_Text_Lingua->x(),
                             Barra_Text_Lingua->y() + Barra_Text_Lingua->height(),
                             Barra_Text_Lingua->width(), Lista_Linguas->height());
  // Must follow the line that sizes the list, because the entries and the scroll bar are fitted to
  // its width.
  placeLanguages();

  for (const auto &[c, p] : checks_) {
    Module_Geral::Ajustar_Imagem_Check(p, c);
    // The pictures follow their boxes last, after Check_Downloads has been moved to its final
    // place.
    p->move(c->pos());
  }

  const QSize pesquisar = s->pictureSize("Botao_Pesquisar");
  const QList<QPair<PictureBox *, TextBox *>> procurar = {{Botao_Selecionar_Pasta, Text_Downloads},
                                                          {Botao_Pesquisar, Text_Wallpaper}};
  for (const auto &[b, t] : procurar) {
    auto *m = static_cast<QWidget *>(b->parent());
    const int y = (m->height() - pesquisar.height()) / 2;
    // Same placing as the language arrow, with the vertical gap repeated at the right. A 20-pixel
    // square button in a 365 by 26 frame gets y 3 and x 365 - 20 - 3 = 342.
    b->setGeometry(m->width() - pesquisar.width() - y, y, pesquisar.width(), pesquisar.height());
    // Narrows the field so that it stops short of the button: 365 - 24 - 20 = 321 pixels starting
    // at 8. It has to come after Desenhar_Caixa_de_Texto, to which the same fields were passed
    // above.
    t->setGeometry(8, t->y(), m->width() - 8 - 8 - b->width() - 8, t->height());
  }
  // The outline and the button bar keep the sizes set above: the outline draws inside its
  // own rectangle, so one pixel less would leave a column of the window outside it.
}

void Form_Preferencias::Ajustar_Frames() {
  for (PictureBox *p : {Frame_Visualizacao, Frame_Idioma, Frame_Skin}) {
    // Passes on only the top and height of Frame_Geral. The callers change that page alone and
    // rely on this to move the other three with it.
    p->setGeometry(p->x(), Frame_Geral->y(), p->width(), Frame_Geral->height());
  }
}

// ---- Pages ----

void Form_Preferencias::Lista_Opcoes_Click() {
  // The list is closed first, so that returning to the language page does not find it still open.
  Fechar_Listas();
  Ocultar_Paginas();
  Label_Topico_Selecionado->setCaption(Lista_Opcoes->TextMatrix(Lista_Opcoes->Row(), 1));
  switch (Lista_Opcoes->Row()) {
  case 1:
    Frame_Geral->show();
    break;
  case 2:
    Frame_Visualizacao->show();
    break;
  case 3:
    Frame_Idioma->show();
    break;
  case 4:
    Frame_Skin->show();
    break;
  // With a row outside 1 to 4 no page is shown, since they were hidden above.
  default:
    break;
  }
}

void Form_Preferencias::Fechar_Listas() {
  Lista_Linguas->hide();
}

void Form_Preferencias::Ocultar_Paginas() {
  for (PictureBox *p : {Frame_Geral, Frame_Visualizacao, Frame_Idioma, Frame_Skin}) {
    p->hide();
  }
}

// ---- Language list ----

void Form_Preferencias::Carregar_Idiomas_Existentes() {
  // Makes one bar and one text for each available name, with entry i holding nomes[i]. Entry 0 was
  // made in the constructor and is reused, so it skips the colour copying.
  const QStringList nomes = Module_Geral::availableLanguages();
  if (nomes.isEmpty()) {
    // No language file: the list opens empty.
    Label_Lingua(0)->setCaption(QString());
    Label_Lingua(0)->hide();
    Shape_Sombra_Lingua(0)->hide();
    placeLanguages();
    return;
  }
  for (int i = 0; i < nomes.size(); ++i) {
    Label *barra = Shape_Sombra_Lingua.Load(i);
    Label *entrada = Label_Lingua.Load(i);
    if (i > 0) {
      barra->setBackColor(Shape_Sombra_Lingua(0)->BackColor());
      // Added bars start hidden; a shown bar is what marks the highlighted entry.
      barra->hide();
      entrada->setForeColor(Label_Lingua(0)->ForeColor());
      entrada->show();
    }
    entrada->setCaption(nomes[i]);
  }
  placeLanguages();
}

// Lays out the entries for the current scroll position. It runs after a layout, after loading the
// names and on each scroll step.
void Form_Preferencias::placeLanguages() {
  const int n = Label_Lingua.Count();
  // An empty list is recognised by entry 0 being the only one and hidden. isHidden looks at the
  // entry's own state; isVisible would also be false whenever the closed list hides its children.
  const int total = (Label_Lingua(0)->isHidden() && n == 1) ? 0 : n * alturaEntrada_;
  const bool rolar = total > Lista_Linguas->height();
  const int largura = Lista_Linguas->width() - (rolar ? Rolar_Linguas->sizeHint().width() : 0);
  Rolar_Linguas->setVisible(rolar);
  if (rolar) {
    Rolar_Linguas->setGeometry(largura, 0, Lista_Linguas->width() - largura,
                               Lista_Linguas->height());
    // The largest value puts the last entry's bottom at the list's bottom. Ten entries of 16
    // pixels are 160 high, so in the 97-pixel list the range is 0 to 63.
    Rolar_Linguas->setRange(0, total - Lista_Linguas->height());
    Rolar_Linguas->setPageStep(Lista_Linguas->height());
    Rolar_Linguas->setSingleStep(alturaEntrada_);
    Rolar_Linguas->raise();
  } else {
    // Without a bar the offset must be back at zero, or a stale value would be used if the bar
    // returned.
    Rolar_Linguas->setValue(0);
  }
  const int desvio = rolar ? Rolar_Linguas->value() : 0;
  for (int i = Label_Lingua.LBound(); i <= Label_Lingua.UBound(); ++i) {
    if (!Label_Lingua.exists(i)) {
      continue;
    }
    // Entries are moved up by the scroll offset; those outside the list are clipped by it. With
    // 16-pixel entries and an offset of 32, entry 3 sits at 48 - 32 = 16.
    const int topo = i * alturaEntrada_ - desvio;
    Shape_Sombra_Lingua(i)->setGeometry(0, topo, largura, alturaEntrada_);
    Label_Lingua(i)->setGeometry(Recuo_Lingua, topo, largura - Recuo_Lingua, alturaEntrada_);
  }
  listBorder_->setGeometry(0, 0, Lista_Linguas->width(), Lista_Linguas->height());
  // Raised after the scroll bar so that the border is drawn over its edge too.
  listBorder_->raise();
}

void Form_Preferencias::Seta_Lingua_Click() {
  // The arrow works as a switch: a click opens a closed list and closes an open one.
  if (Lista_Linguas->isHidden()) {
    Lista_Linguas->show();
    Lista_Linguas->raise();
  } else {
    Lista_Linguas->hide();
  }
}

// Moves the highlight from one entry to another. Moves within the same entry return early, as they
// come in large numbers and change nothing.
void Form_Preferencias::Label_Lingua_MouseMove(int Index) {
  if (Index == Lingua_Realcada) {
    return;
  }
  if (Label_Lingua.exists(Lingua_Realcada)) {
    Shape_Sombra_Lingua(Lingua_Realcada)->hide();
    Label_Lingua(Lingua_Realcada)->setForeColor(skin()->color("Cor_Letra_Textbox"));
  }
  Shape_Sombra_Lingua(Index)->show();
  // The highlighted text takes the field's background colour to stand out on its bar; the entry
  // left behind gets the ordinary text colour back.
  Label_Lingua(Index)->setForeColor(skin()->color("Cor_Fundo_Textbox"));
  Lingua_Realcada = Index;
}

void Form_Preferencias::Label_Lingua_Click(int Index) {
  // Choosing an entry just fills the field. The language is stored and applied later, by
  // Actualizar on this page or by Ok.
  Text_Lingua->setText(Label_Lingua(Index)->Caption());
  Lista_Linguas->hide();
  Text_Lingua->SetFocus();
}

// ---- Choosers ----

void Form_Preferencias::Botao_Pesquisar_Click() {
  Class_Dialog dialogo;
  dialogo.setFilter("*.bmp,*.jpg");
  // The dialog starts on the current wallpaper, or the nearest folder that still exists.
  if (!Text_Wallpaper->Text().isEmpty()) {
    dialogo.setPath(Text_Wallpaper->Text());
  }
  dialogo.setFileFlags(2048);
  dialogo.setFileFlags(dialogo.FileFlags() + 524288);
  dialogo.DialogFile(1, QString());
  // A cancelled dialog leaves the previous path alone. A chosen one is stored later, by Actualizar
  // on the skin page or by Ok.
  if (!dialogo.cancel()) {
    Text_Wallpaper->setText(dialogo.FullPath());
  }
}

void Form_Preferencias::Botao_Selecionar_Pasta_Click() {
  Class_Dialog dialogo;
  dialogo.sethwnd(this);
  // The browser starts in the current download folder, or the nearest one that exists.
  if (!Text_Downloads->Text().isEmpty()) {
    dialogo.setPath(Text_Downloads->Text());
  }
  dialogo.BrowseFolder(Botao_Pesquisar->ToolTipText(), 0, false);
  if (!dialogo.cancel()) {
    // The slash is added here, so the field, and later the Path_Downloads key, hold the folder
    // ending in one.
    Text_Downloads->setText(dialogo.Path() + '/');
  }
}

// ---- Apply, Ok, Cancel ----

bool Form_Preferencias::infoBarVisible() const {
  // The bar's three controls are shown and hidden together, so the shape speaks for them. isHidden
  // gives its own state even while the whole window is hidden.
  return !Shape_Info->isHidden();
}

void Form_Preferencias::Botao_Actualizar_Click() {
  // The guard lets the pages shrink once, not on every click. They move down by 21 + 16 = 37
  // pixels and lose the same height, from 257 to 220.
  if (!infoBarVisible()) {
    Shape_Info->show();
    Label_Info->show();
    Label_Close->show();
    Frame_Geral->setGeometry(Frame_Geral->x(), Shape_Info->y() + Shape_Info->height() + 16,
                             Frame_Geral->width(),
                             Frame_Geral->height() - Shape_Info->height() - 16);
    Ajustar_Frames();
  }
  // What gets applied depends on the page in view: the language or the wallpaper. On the general
  // and view pages the click writes nothing; those options wait for Ok.
  if (!Frame_Idioma->isHidden()) {
    applyLanguage();
  }
  if (!Frame_Skin->isHidden()) {
    // Here the path is written even when empty, unlike in Salvar_Valores.
    escrever("Preferences", "Text_Wallpaper", Text_Wallpaper->Text());
    escrever("Preferences", "Check_Wallpaper", QString::number(Check_Wallpaper->Value()));
    applyWallpaperToMainWindow();
  }
}

void Form_Preferencias::applyLanguage() {
  setCursor(Qt::WaitCursor);
  // The name is stored before the windows are refreshed, so a window that reads the setting during
  // the refresh gets the new one.
  escrever("Settings", "Language", Text_Lingua->Text());
  Module_Geral::Actualizar_Idioma_Janelas();
  unsetCursor();
}

// Undoes the change of Botao_Actualizar_Click exactly, 220 + 37 = 257. leave calls it whether the
// bar is up or not, and without the early return each such call would make the pages 37 pixels
// taller.
void Form_Preferencias::Label_Close_Click() {
  if (!infoBarVisible()) {
    return;
  }
  Shape_Info->hide();
  Label_Info->hide();
  Label_Close->hide();
  Frame_Geral->setGeometry(Frame_Geral->x(), Shape_Info->y(), Frame_Geral->width(),
                           Frame_Geral->height() + Shape_Info->height() + 16);
  Ajustar_Frames();
}

// Takes the information bar down before hiding, so the window comes back without it. The object
// lives on, with its controls as they were left.
void Form_Preferencias::leave() {
  Label_Close_Click();
  Hide();
}

void Form_Preferencias::Botao_Ok_Click() {
  // Ok keeps the options: without this they would be lost at the next start.
  Salvar_Valores();
  // And the language the list shows is the one the program speaks, now and later.
  if (Text_Lingua->Text() != ler("Settings", "Language") ||
      Module_Geral::languageFile(Text_Lingua->Text()) != Module_Geral::Ficheiro_Idioma) {
    // Reached when the name differs from the stored one, or when it is the same but belongs to
    // another file than the one in use. If neither holds, the refresh of the windows is spared.
    applyLanguage();
  }
  leave();
}

void Form_Preferencias::Botao_Cancelar_Click() {
  // Nothing is written here, and nothing is taken back either: what Actualizar has already stored
  // stays stored.
  leave();
}

void Form_Preferencias::Botao_Fechar_Click() {
  leave();
}

// ---- Keyboard ----

void Form_Preferencias::Form_KeyPress(int &KeyAscii) {
  if (KeyAscii == Keys::Escape) {
    // The code is passed by reference, so setting it to zero tells the caller that the key has
    // been dealt with.
    KeyAscii = 0;
    leave();
  }
}

void Form_Preferencias::Form_KeyDown(int &KeyCode, int) {
  // Key presses and key-down events share one handler, as it looks for nothing but Escape.
  Form_KeyPress(KeyCode);
}

// Adds the mouse handling that the controls' own signals do not cover. Only a wheel turn over a
// scrollable language list is swallowed; other events go on to the base class after being looked
// at.
bool Form_Preferencias::eventFilter(QObject *watched, QEvent *e) {
  if (watched == Text_Lingua->editor() && e->type() == QEvent::MouseButtonRelease) {
    Fechar_Listas();
  }
  if (watched == Lista_Linguas &&
      (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)) {
    // A point of the list outside the entries' texts, such as their left margin,
    // belongs to the entry of its row.
    auto *rato = static_cast<QMouseEvent *>(e);
    const int desvio = Rolar_Linguas->isVisible() ? Rolar_Linguas->value() : 0;
    // Turns the height of the point into an entry number by adding the part scrolled away. At y 40
    // with an offset of 32 and 16-pixel entries, 72 / 16 gives entry 4.
    const int linha = (static_cast<int>(rato->position().y()) + desvio) / alturaEntrada_;
    // Below the last entry the number has no element, and in an empty list entry 0 is hidden; in
    // both cases the event is ignored here.
    if (Label_Lingua.exists(linha) && !Label_Lingua(linha)->isHidden()) {
      if (e->type() == QEvent::MouseMove) {
        Label_Lingua_MouseMove(linha);
      } else if (rato->button() == Qt::LeftButton) {
        Label_Lingua_Click(linha);
      }
    }
  }
  if (e->type() == QEvent::Wheel && Rolar_Linguas->isVisible() &&
      (watched == Lista_Linguas || watched->parent() == Lista_Linguas)) {
    // Qt reports 120 for one notch of a usual wheel. Turning it towards the user gives -120, so
    // passos is -1 and the list moves down one entry; the scroll bar itself keeps the value within
    // its range.
    const int passos = static_cast<QWheelEvent *>(e)->angleDelta().y() / 120;
    Rolar_Linguas->setValue(Rolar_Linguas->value() - passos * alturaEntrada_);
    // Stopping the event here keeps the scroll bar from adding a movement of its own to the one
    // just made.
    return true;
  }
  return Form::eventFilter(watched, e);
}
