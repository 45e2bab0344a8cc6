/*
 * Builds the first-run window in code, sizes it from the skin's pictures and carries the user's
 * language choice from a hand-made drop-down list to the settings file. The constructor creates
 * and wires the controls; Form_Load then adds texts, layout, colours, folders and list rows, in an
 * order that matters. The text of Text_Lingua is the shared state: Carregar_Idioma turns it into
 * the language file and Label_Ok_Click stores it. A list row is a caption and a highlight bar with
 * the same index in two control arrays, and Linha_Realcada tells which bar is showing.
 */
#include "startup/Form_Setup.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/QtLanguage.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "platform/system/DesktopShortcut.h"
#include "platform/system/ProgramFolder.h"
#include "startup/Form_Instalar.h"
#include "startup/Form_Preferencias.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

// The logo lives in the start-up library's resources.
static void Iniciar_Recursos() {
  // Resources in a static library are registered only when something refers to them, and this
  // macro cannot be used inside a namespace, so the function stands at file scope.
  Q_INIT_RESOURCE(startup);
}

namespace {

// Names relative to the program folder. Verificar_Pastas makes each with mkdir, which creates a
// single level, so a nested path would need its parent earlier in the list.
const char *const Pastas[] = {"Components", "Downloads", "Languages", "Library", "Options"};

// The product, as the shortcut is named.
const QString Nome_Produto = QStringLiteral("Corvidane");

// Desenhar_Formulario reads this margin back through Barra_Setup->x(), so a change here shifts the
// whole layout.
constexpr int Margem = 16;
// Rows take their height from row 0, while the sheet's height is worked out from this constant;
// the two have to agree or the last rows would be cut off.
constexpr int Altura_Linha = 16;
constexpr int Altura_Lista = 97;
const QColor Cor_Painel_Texto(64, 64, 64);
const QColor Cor_Painel(255, 255, 255);
const QColor Cor_Painel_Borda(192, 192, 192);
const QColor Cor_Borda_Lista(192, 192, 192);

} // namespace

// The sheet is made without a parent because the scroll area adopts it in setWidget. Both control
// arrays take the sheet as their parent, so it has to be declared before them in the class.
Form_Setup::Form_Setup()
    : SkinnedForm(Centre | ButtonBar), Barra_Setup(new PictureBox(Frame_Centro, "Barra_Setup")),
      Shape_Setup(Barra_Setup, "Shape_Setup"),
      Label_Bem_Vindo(new Label(Barra_Setup, "Label_Bem_Vindo")),
      Label_Defina(new Label(Barra_Setup, "Label_Defina")),
      Image_Logo(new Image(Barra_Setup, "Image_Logo")),
      Label_Idioma(new Label(Frame_Centro, "Label_Idioma")),
      Barra_Text_Lingua(new PictureBox(Frame_Centro, "Barra_Text_Lingua")),
      Text_Lingua(new TextBox(Barra_Text_Lingua, "Text_Lingua")),
      Contorno_Lingua(new Shape(Barra_Text_Lingua, "Contorno_Lingua")),
      Seta_Lingua(new PictureBox(Barra_Text_Lingua, "Seta_Lingua")),
      Check_Atalho(new CheckBox(Frame_Centro, "Check_Atalho")),
      Pic_Atalho(new PictureBox(Frame_Centro, "Pic_Atalho")),
      Lista_Linguas(new PictureBox(Frame_Centro, "Lista_Linguas")),
      Area_Linguas(new QScrollArea(Lista_Linguas)),
      Folha_Linguas(new PictureBox(nullptr, "Folha_Linguas")),
      Label_Lingua(Folha_Linguas, "Label_Lingua", [this](Label *l, int i) { connectRow(l, i); }),
      Shape_Sombra(Folha_Linguas, "Shape_Sombra", [this](Label *l, int i) { connectRow(l, i); }) {
  // Has to run before the logo is loaded below; until then the ":/startup/" path leads nowhere and
  // the pixmap would be null.
  Iniciar_Recursos();
  setObjectName("Form_Setup");
  setCaption("Corvidane");
  resize(417, 387);

  // The welcome panel: five white shapes make a panel with rounded corners.
  Barra_Setup->setGeometry(Margem, Margem, 365, 80);
  for (int i = 0; i < 5; ++i) {
    Shape *s = Shape_Setup.Load(i);
    s->setFillStyle(0);
    s->setFillColor(Cor_Painel);
    s->setBorderColor(Cor_Painel_Borda);
    // Shapes 0 and 2 are the rounded ends, 1 the body between them, 3 and 4 the borderless strips.
    // Desenhar_Formulario sets the widths and the body's height later, but keeps the heights given
    // here to the other four.
    s->setShapeKind(i == 0 || i == 2 ? Shape::RoundedRectangle : Shape::Rectangle);
    s->setBorderWidth(i < 3 ? 1 : 0);
    s->resize(365, i < 3 ? 20 : 5);
    s->show();
  }
  // The middle panel lies over the rounded ends, the strips over its own top and bottom lines.
  Shape_Setup(1)->raise();
  Shape_Setup(3)->raise();
  Shape_Setup(4)->raise();
  QFont grande;
  grande.setFamilies({"Verdana", "DejaVu Sans"});
  grande.setPointSizeF(14.25);
  Label_Bem_Vindo->setFont(grande);
  for (Label *l : {Label_Bem_Vindo, Label_Defina}) {
    l->setAutoSize(true);
    l->setForeColor(Cor_Painel_Texto);
    l->setBackStyle(0);
    // The shapes were loaded after the labels were created and so lie above them until the labels
    // are raised.
    l->raise();
  }
  Label_Bem_Vindo->move(24, 16);
  Label_Defina->move(24, 40);
  Image_Logo->setPicture(QPixmap(":/startup/Logo.png"));
  Image_Logo->resize(57, 77);
  Image_Logo->raise();

  Label_Idioma->setAutoSize(true);
  Label_Idioma->move(Margem, 112);
  Barra_Text_Lingua->setGeometry(Margem, 128, 365, 26);
  // The field is filled by Form_Load and by a click on a list row, not by typing, so it holds a
  // name from the settings or from the list.
  Text_Lingua->setLocked(true);
  // Shown only while the field has the focus; connectEvents ties it to GotFocus and LostFocus.
  Contorno_Lingua->hide();
  Seta_Lingua->setCursor(Qt::PointingHandCursor);
  Seta_Lingua->raise();

  Check_Atalho->setGeometry(Margem, 180, 365, 17);
  Pic_Atalho->setGeometry(Margem, 180, 17, 17);
  // The picture covers the check box's own mark. Clicks there reach the picture and not the box,
  // which is why Pic_Atalho_Click has to pass them on.
  Pic_Atalho->raise();

  // The drop-down list: a one-pixel border around a sheet of rows that scrolls.
  Lista_Linguas->setGeometry(Margem, 154, 365, Altura_Lista);
  Lista_Linguas->setBackColor(Cor_Borda_Lista);
  Area_Linguas->setFrameShape(QFrame::NoFrame);
  // Keeps the scroll area from taking the focus away from Text_Lingua, whose outline follows the
  // focus.
  Area_Linguas->setFocusPolicy(Qt::NoFocus);
  Area_Linguas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Area_Linguas->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Area_Linguas->setGeometry(1, 1, 363, Altura_Lista - 2);
  Area_Linguas->setWidget(Folha_Linguas);
  Folha_Linguas->resize(363, Altura_Lista - 2);
  // Row 0 is made here as the pattern from which fillLanguageList copies the others. Its bar is
  // loaded before its caption so that it lies underneath.
  Label *sombra = Shape_Sombra.Load(0);
  sombra->setBackStyle(1);
  sombra->setGeometry(0, 0, 365, Altura_Linha);
  Label *linha = Label_Lingua.Load(0);
  linha->setGeometry(8, 0, 363, Altura_Linha);
  linha->setBackStyle(0);
  linha->show();
  Lista_Linguas->hide();

  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  for (PictureBox *botao : {Botao_Ok, Botao_Cancelar}) {
    botao->resize(96, 26);
  }
  Shape_Contorno->raise();

  // The tab order names the editor inside the text box, since that is the widget that receives the
  // keyboard.
  setTabOrder(Text_Lingua->editor(), Check_Atalho);
  setTabOrder(Check_Atalho, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  connectEvents();
}

void Form_Setup::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Setup::Botao_Fechar_Click);
  connectPushButton(
      ok_, [this] { Label_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { Label_Cancelar_Click(); }, &ok_, nullptr);
  connectGuarded(Text_Lingua, &Control::KeyDown, this, &Form_Setup::Text_Lingua_KeyDown);
  connectGuarded(Text_Lingua, &Control::GotFocus, Contorno_Lingua, &QWidget::show);
  connectGuarded(Text_Lingua, &Control::LostFocus, Contorno_Lingua, &QWidget::hide);
  connectGuarded(Seta_Lingua, &Control::Click, this, &Form_Setup::Seta_Lingua_Click);
  // The open list closes in three ways: a click on one of these surfaces, a press that reaches the
  // window itself, or a mouse release in the text editor, caught by eventFilter.
  for (Control *superficie :
       {static_cast<Control *>(Frame_Centro), static_cast<Control *>(Frame_Botoes),
        static_cast<Control *>(Barra_ControlBox)}) {
    connectGuarded(superficie, &Control::Click, this, &Form_Setup::hideList);
  }
  Text_Lingua->editor()->installEventFilter(this);
  connectGuarded(Pic_Atalho, &Control::Click, this, &Form_Setup::Pic_Atalho_Click);
  connectGuarded(Check_Atalho, &CheckBox::Click, this, &Form_Setup::Check_Atalho_Click);
}

// The rows of the language list, as the control arrays load them.
void Form_Setup::connectRow(Label *linha, int i) {
  // The index is captured by value, so each row reports its own number. Captions and bars are both
  // wired here, so a row reacts alike whichever of the two is under the mouse.
  connectGuarded(linha, &Control::MouseMove, this, [this, i] { Label_Lingua_MouseMove(i); });
  connectGuarded(linha, &Control::Click, this, [this, i] { Label_Lingua_Click(i); });
}

void Form_Setup::Form_Load() {
  // Texts come first because the layout measures Label_Idioma. Layout and skin come before
  // fillLanguageList, because the further rows copy their width, font and colours from row 0.
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Verificar_Pastas();
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  fillLanguageList();
  Text_Lingua->setText(
      Module_INI::Ler_INI("Settings", "Language", Module_Geral::Ficheiro_Propriedades));
  // The texts are loaded a second time because the first call ran before Text_Lingua held the
  // stored language.
  Carregar_Idioma();

  const Form_Skin *skin = Form_Skin::instance();
  // The highlight starts on row 0 whatever the stored language is. It is set after the rows are
  // made; otherwise they would all copy the highlighted text colour from row 0.
  Linha_Realcada = 0;
  Shape_Sombra(0)->show();
  Label_Lingua(0)->setForeColor(skin->color("Cor_Fundo_Textbox"));

  Module_Geral::centreOnScreen(this);
  Text_Lingua->SetFocus();
}

void Form_Setup::fillLanguageList() {
  const QStringList nomes = Module_Geral::availableLanguages();
  Label *modelo = Label_Lingua(0);
  Label *sombra = Shape_Sombra(0);
  modelo->setCaption("");
  modelo->show();
  // Starts at 1 because the constructor made row 0. With no languages at all, row 0 stays as a
  // single blank row.
  for (int i = 1; i < nomes.size(); ++i) {
    Label *acima = Label_Lingua(i - 1);
    Label *linha = Label_Lingua.Load(i);
    linha->setFont(modelo->font());
    linha->setForeColor(modelo->ForeColor());
    linha->setBackStyle(0);
    // Each row hangs from the one above, so with a height of 16 they start at 0, 16, 32 and so on.
    linha->setGeometry(acima->x(), acima->y() + acima->height(), acima->width(), acima->height());
    linha->show();
    Label *barra = Shape_Sombra.Load(i);
    barra->setBackStyle(1);
    barra->setBackColor(sombra->BackColor());
    barra->setGeometry(Shape_Sombra(i - 1)->x(), Shape_Sombra(i - 1)->y() + sombra->height(),
                       sombra->width(), sombra->height());
    // This bar was loaded after the captions, so it must go to the bottom or it would cover the
    // text when shown. It is not shown here: only the highlighted row has a visible bar.
    barra->lower();
  }
  for (int i = 0; i < nomes.size(); ++i) {
    Label_Lingua(i)->setCaption(nomes[i]);
  }
  // The sheet holds every row; the list scrolls over it when there are more than it shows.
  const int linhas = std::max<int>(nomes.size(), 1);
  // The sheet is never shorter than the visible area, so its colour fills the list. With 95 pixels
  // visible, four rows (64) leave it at 95, while six rows (96) exceed it and bring up the scroll
  // bar.
  Folha_Linguas->resize(Folha_Linguas->width(),
                        std::max(linhas * Altura_Linha, Area_Linguas->height()));
}

void Form_Setup::Form_Resize() {
  // The layout resizes the window in turn, but to a size taken from pictures and controls, not
  // from the window. Once that size is reached Qt sends no further resize event, so this does not
  // loop.
  Desenhar_Formulario();
}

void Form_Setup::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    Label_Cancelar_Click();
  }
}

void Form_Setup::Carregar_Idioma() {
  // Set before the texts are fetched, because languageText is given just a section and a key. The
  // variable is shared by the program, so it changes as soon as a row is clicked, before Ok stores
  // anything.
  Module_Geral::Ficheiro_Idioma = Module_Geral::languageFile(Text_Lingua->Text());
  using Module_Geral::languageText;
  Label_Titulo->setCaption(languageText("Setup", "Title"));
  Botao_Fechar->setToolTipText(languageText("Setup", "Button_Close"));
  Label_Bem_Vindo->setCaption(languageText("Setup", "Label_Welcome"));
  Label_Defina->setCaption(languageText("Setup", "Label_Set"));
  Label_Idioma->setCaption(languageText("Setup", "Label_Language"));
  Label_Ok->setCaption(languageText("Setup", "Button_Ok"));
  Label_Cancelar->setCaption(languageText("Setup", "Button_Cancel"));
  Check_Atalho->setCaption(languageText("Setup", "Check_Shortcut"));
}

void Form_Setup::Desenhar_Formulario() {
  if (WindowState() == Form::Minimized) {
    return;
  }
  const Form_Skin *skin = Form_Skin::instance();
  const QSize painel = skin->pictureSize("Fundo_Barra_Setup");
  const QSize caixa = skin->pictureSize("Caixa_de_Texto");
  const QSize seta = skin->pictureSize("Seta_Combo");
  const int m = Barra_Setup->x();

  Barra_Setup->resize(painel);
  // With a panel 365 wide and a margin of 16 this gives 32 + 365 + 20 = 417, the width set in the
  // constructor.
  const int largura = 2 * m + Barra_Setup->width() + 20;
  // The panel is counted twice and the field three times to leave room for the open list. With a
  // panel of 80, a field of 26 and a check box of 17, 165 pixels lie between the field and the
  // button bar, and the list needs 97.
  const int altura = Barra_Setup->height() + Fundo_Barra_ControlBox->height() + m +
                     Label_Idioma->height() + 3 + caixa.height() + 2 * caixa.height() +
                     Check_Atalho->height() + Fundo_Frame_Botoes->height() + 2 * m +
                     Barra_Setup->height();
  resize(largura, altura);

  Module_Geral::Desenhar_Janela(this, false, false, true, true);
  Module_Geral::Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Module_Geral::Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // The button's own y doubles as its right margin, and Ok's as the gap between the two. In a bar
  // 417 wide, with buttons of 96 and a y of 8, Cancel lands at 313 and Ok at 209. Cancel goes
  // first because Ok is placed from it.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());

  // The welcome panel.
  const int pw = Barra_Setup->width();
  const int ph = Barra_Setup->height();
  Barra_Setup->move(m, m);
  Shape_Setup(0)->setGeometry(0, 0, pw, Shape_Setup(0)->height());
  // In a panel 80 high the body runs from 5 to 75 and overlaps the rounded ends, which cover 0 to
  // 20 and 60 to 80.
  Shape_Setup(1)->setGeometry(0, 5, pw, ph - 10);
  Shape_Setup(2)->setGeometry(0, ph - Shape_Setup(2)->height(), pw, Shape_Setup(2)->height());
  // The strips cover the middle panel's top and bottom lines between its side lines.
  Shape_Setup(3)->setGeometry(1, Shape_Setup(1)->y() - 2, pw - 2, Shape_Setup(3)->height());
  // For that panel this strip starts at 73 and is 5 high, so it hides the body's bottom line at
  // 74. Being one pixel in on each side, it leaves the side lines visible.
  Shape_Setup(4)->setGeometry(1, Shape_Setup(1)->y() + Shape_Setup(1)->height() - 2, pw - 2,
                              Shape_Setup(4)->height());
  Image_Logo->move(pw - Image_Logo->width() - 20, ph - Image_Logo->height() - 1);

  Label_Idioma->move(m, ph + 2 * m);
  Barra_Text_Lingua->resize(caixa);
  Barra_Text_Lingua->move(m, Label_Idioma->y() + Label_Idioma->height() + 3);
  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Lingua, Text_Lingua, Contorno_Lingua, false);

  Seta_Lingua->resize(seta);
  const int seta_topo = (Barra_Text_Lingua->height() - seta.height()) / 2;
  // The gap above the arrow is reused at its right: a field of 365 by 26 with an arrow of 18 by 18
  // gives a gap of 4 and an x of 343.
  Seta_Lingua->move(Barra_Text_Lingua->width() - seta.width() - seta_topo, seta_topo);

  Lista_Linguas->setGeometry(Barra_Text_Lingua->x(),
                             Barra_Text_Lingua->y() + Barra_Text_Lingua->height(),
                             Barra_Text_Lingua->width(), Lista_Linguas->height());
  Area_Linguas->setGeometry(1, 1, Lista_Linguas->width() - 2, Lista_Linguas->height() - 2);
  // Only the width changes here; the height belongs to fillLanguageList, which fits it to the
  // number of rows.
  Folha_Linguas->resize(Area_Linguas->width(), Folha_Linguas->height());
  Label_Lingua(0)->resize(Lista_Linguas->width() - 2, Label_Lingua(0)->height());
  Shape_Sombra(0)->setGeometry(0, Shape_Sombra(0)->y(), Lista_Linguas->width(),
                               Shape_Sombra(0)->height());

  Module_Geral::Ajustar_Imagem_Check(Pic_Atalho, Check_Atalho);
  Check_Atalho->setGeometry(m, Barra_Text_Lingua->y() + 2 * Barra_Text_Lingua->height(),
                            Barra_Text_Lingua->width(), Check_Atalho->height());
  Pic_Atalho->move(m, Check_Atalho->y());
  // The outline and the button bar keep the kit's sizes: the outline draws inside its
  // own rectangle, so one pixel less would leave a column of the window outside it.
}

void Form_Setup::Carregar_Skin() {
  const Form_Skin *skin = Form_Skin::instance();
  const QColor fundo = skin->color("Cor_do_Fundo_dos_Formularios");
  skinChrome();
  Barra_Setup->setBackColor(fundo);
  Label_Idioma->setForeColor(skin->color("Cor_Letra_Label_Formulario"));
  // Starts from a copy of the current palette, so only the text and background roles change.
  QPalette marca = Check_Atalho->palette();
  marca.setColor(QPalette::WindowText, skin->color("Cor_Letra_Label_Formulario"));
  marca.setColor(QPalette::Window, fundo);
  Check_Atalho->setPalette(marca);
  Pic_Atalho->setBackColor(fundo);
  Pic_Atalho->setPicture(skin->picture("Check_Normal"));
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
  Contorno_Lingua->setBorderColor(skin->color("Cor_Contorno_Caixas"));
  Seta_Lingua->setPicture(skin->picture("Seta_Combo"));
  const QColor caixa = skin->color("Cor_Fundo_Textbox");
  Barra_Text_Lingua->setBackColor(caixa);
  Text_Lingua->setBackColor(caixa);
  Folha_Linguas->setBackColor(caixa);
  Area_Linguas->viewport()->setAutoFillBackground(false);
  Text_Lingua->setForeColor(skin->color("Cor_Letra_Textbox"));
  Label_Lingua(0)->setForeColor(skin->color("Cor_Letra_Textbox"));
  // The highlight pairs this bar colour with text in the field's background colour; rows without
  // it use the normal text colour.
  Shape_Sombra(0)->setBackColor(skin->color("Cor_Contorno_Caixas"));
  Module_Geral::paintTextBoxFrame(Barra_Text_Lingua);
}

void Form_Setup::Verificar_Pastas() {
  for (const char *nome : Pastas) {
    const QString pasta = ProgramFolder::file(nome);
    // Folders that already exist are left alone, so running this again changes nothing.
    if (!Module_Geral::Existe_Caminho(pasta, true)) {
      QDir().mkdir(pasta);
    }
  }
}

void Form_Setup::Seta_Lingua_Click() {
  // isHidden gives the list's own state; isVisible would also be false whenever the window itself
  // is not shown.
  if (Lista_Linguas->isHidden()) {
    Lista_Linguas->show();
    Lista_Linguas->raise();
  } else {
    Lista_Linguas->hide();
  }
}

void Form_Setup::hideList() {
  Lista_Linguas->hide();
}

void Form_Setup::mousePressEvent(QMouseEvent *e) {
  Form::mousePressEvent(e);
  hideList();
}

bool Form_Setup::eventFilter(QObject *watched, QEvent *e) {
  if (watched == Text_Lingua->editor() && e->type() == QEvent::MouseButtonRelease) {
    hideList();
  }
  // The release is only observed: the base class decides whether it goes on to the editor.
  return Form::eventFilter(watched, e);
}

void Form_Setup::Label_Lingua_MouseMove(int i) {
  // Mouse moves arrive in a stream, so nothing is redrawn while the pointer stays on the same row.
  if (i == Linha_Realcada) {
    return;
  }
  const Form_Skin *skin = Form_Skin::instance();
  if (Label *barra = Shape_Sombra(Linha_Realcada)) {
    barra->hide();
    Label_Lingua(Linha_Realcada)->setForeColor(skin->color("Cor_Letra_Textbox"));
  }
  Shape_Sombra(i)->show();
  Label_Lingua(i)->setForeColor(skin->color("Cor_Fundo_Textbox"));
  Linha_Realcada = i;
}

void Form_Setup::Label_Lingua_Click(int i) {
  Text_Lingua->setText(Label_Lingua(i)->Caption());
  // Reads the name just put in Text_Lingua, so the text must be set first.
  Carregar_Idioma();
  Lista_Linguas->hide();
  // With the focus back in the field, Return goes to Text_Lingua_KeyDown and confirms the choice.
  Text_Lingua->SetFocus();
}

void Form_Setup::Pic_Atalho_Click() {
  // Only the value is flipped here. The picture is left to Check_Atalho_Click, so the mouse and
  // the keyboard share one path.
  Check_Atalho->setValue(Check_Atalho->Value() == 1 ? 0 : 1);
}

void Form_Setup::Check_Atalho_Click() {
  Pic_Atalho->setPicture(
      Form_Skin::instance()->picture(Check_Atalho->Value() == 1 ? "Check_Over" : "Check_Normal"));
}

QString Form_Setup::shortcutFile() {
  return ProgramFolder::join(DesktopShortcut::desktopFolder(), Nome_Produto + ".desktop");
}

void Form_Setup::createShortcut() {
  const QString pasta = ProgramFolder::path();
  DesktopShortcut::Shortcut atalho;
  atalho.Name = Nome_Produto;
  // Joins the running executable's file name to the program folder, so the shortcut still points
  // to the program if the executable is renamed before this runs.
  atalho.TargetPath =
      ProgramFolder::join(pasta, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  atalho.Description = QString::fromUtf8("Descrição do Atalho");
  atalho.WorkingDirectory = pasta;
  atalho.IconLocation = ProgramFolder::join(pasta, Nome_Produto + ".png");
  DesktopShortcut::save(shortcutFile(), atalho);
}

void Form_Setup::Label_Ok_Click() {
  const QString lingua = Text_Lingua->Text();
  // Written before the preferences window is touched, since its first use loads the settings file.
  // The setText that follows covers the case where it was already loaded with the old language.
  Module_INI::Escrever_INI("Settings", "Language", lingua, Module_Geral::Ficheiro_Propriedades);
  Form_Preferencias::instance()->Text_Lingua->setText(lingua);
  Module_Geral::loadQtLanguage(lingua);
  if (Check_Atalho->Value() == 1) {
    createShortcut();
  }
  // The next window is brought up before this one is unloaded, and Unload stays last so that no
  // member is used after it.
  Form_Instalar::instance();
  Unload();
}

void Form_Setup::Label_Cancelar_Click() {
  // Nothing is written to the settings on this path, but the folders made by Form_Load remain.
  Hide();
  Form::End();
}

void Form_Setup::Botao_Fechar_Click() {
  Label_Cancelar_Click();
}

void Form_Setup::Text_Lingua_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Return) {
    KeyCode = 0;
    Label_Ok_Click();
  }
}
