/*
 * Prepares the program's folders and components at start and then hands over to the next window.
 * Loading sets texts, layout and skin, makes the folders, and builds one list row for each
 * component name found. The check walks those rows: it stops at the first missing component and
 * waits for the user, or opens the next window when none is missing. The Ok button copies and
 * registers what is missing and then hands over too. The component names, the captions and the
 * highlight bars share one row index, so a row must be loaded in both arrays before it is
 * highlighted.
 */
#include "startup/Form_Instalar.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/WindowKit.h"
#include "library/Form_Importar.h"
#include "library/LibraryReadAhead.h"
#include "platform/forms/Keys.h"
#include "platform/system/Components.h"
#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"

#include <QDir>
#include <QFile>

namespace {

// The program folders, parents before their children.
const char *const Pastas[] = {"Components",       "Downloads", "Languages", "Library",
                              "Library/Playlist", "Options",   "Programs"};

// Error numbers of the failures the load reports.
constexpr long Erro_Caminho = 76; // path not found
constexpr long Erro_Acesso = 75;  // path/file access error

// Given to the bar and the caption of row 0. Later bars are placed by adding this height, so the
// bar of row 3 starts at 48.
constexpr int Altura_Linha = 16;

} // namespace

// Without reads begun earlier, the null pointer is what openNextWindow passes on to the main
// window.
Form_Instalar::Form_Instalar() : Form_Instalar(nullptr) {}

// Members are initialised in the order the header declares them. A container has to come before
// what it holds: Frame_Componentes before Lista_Componentes, and that before the two arrays whose
// rows it contains.
Form_Instalar::Form_Instalar(std::unique_ptr<LibraryReadAhead> reads)
    : SkinnedForm(Centre | ButtonBar),
      Label_Informacao(new Label(Frame_Centro, "Label_Informacao")),
      Frame_Componentes(new PictureBox(Frame_Centro, "Frame_Componentes")),
      Lista_Componentes(new PictureBox(Frame_Componentes, "Lista_Componentes")),
      Label_Componente(Lista_Componentes, "Label_Componente"),
      Shape_Sombra(Lista_Componentes, "Shape_Sombra"), reads_(std::move(reads)) {
  setObjectName("Form_Instalar");
  setCaption("Corvidane");
  // The sizes and Portuguese texts set in this constructor are starting values: during the load,
  // Carregar_Idioma replaces the texts and Desenhar_Formulario lays the window out again from the
  // skin.
  resize(417, 338);

  Label_Titulo->setCaption("Verificar componentes");
  Botao_Fechar->setToolTipText("Fechar");

  Label_Informacao->setWordWrap(true);
  Label_Informacao->setGeometry(16, 16, 365, 34);
  Label_Informacao->setCaption("O programa para ser executado correctamente poderá ter que "
                               "registar algumas componentes.");
  Frame_Componentes->setGeometry(16, 53, 365, 204);
  Lista_Componentes->setGeometry(3, 3, 359, 198);

  // Row 0 of the list: the highlight bar behind the caption.
  Label *sombra = Shape_Sombra.Load(0);
  sombra->setBackStyle(1);
  sombra->setGeometry(0, 0, 359, Altura_Linha);
  Label *linha = Label_Componente.Load(0);
  linha->setGeometry(4, 0, 359, Altura_Linha);
  linha->setCaption("Componente");

  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  // The public pointers name the same controls as ok_ and cancelar_, so a change made through
  // either is seen through both.
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  for (auto [botao, legenda, texto] : {std::tuple{Botao_Ok, Label_Ok, "Registar"},
                                       std::tuple{Botao_Cancelar, Label_Cancelar, "Cancelar"}}) {
    botao->resize(96, 26);
    legenda->setCaption(texto);
  }
  // Ok stays disabled until Verificar_Componentes finds a missing component; after a failed load
  // it therefore cannot be used.
  Botao_Ok->setEnabled(false);
  Label_Ok->setEnabled(false);
  setTabOrder(Botao_Ok, Botao_Cancelar);
  Shape_Contorno->raise();

  connectEvents();
}

// What no main window took of the reads ends here.
Form_Instalar::~Form_Instalar() = default;

void Form_Instalar::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Instalar::Botao_Fechar_Click);
  connectPushButton(
      ok_, [this] { Botao_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { Botao_Cancelar_Click(); }, &ok_, nullptr);
}

// The order matters: the texts come first because loadFailed builds its message from them, and the
// layout and skin come before the rows because each new row copies its size, font and colours from
// row 0.
void Form_Instalar::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);

  // The folders come first: a missing Components folder is made before it is listed.
  if (!Verificar_Pastas()) {
    loadFailed(Erro_Acesso, "Path/File access error");
    return;
  }
  // Only a false result is a failure. A folder that was listed but holds nothing gives an empty
  // list, which goes straight on to the next window below.
  if (!Components::list(ProgramFolder::file("Components"), componentes_)) {
    loadFailed(Erro_Caminho, "Path not found");
    return;
  }
  // Row 0 has existed since the constructor and serves as the model, so three names load only rows
  // 1 and 2, each placed directly below the one before.
  if (!componentes_.isEmpty()) {
    Label *modelo = Label_Componente(0);
    Label *sombra = Shape_Sombra(0);
    modelo->setCaption("");
    modelo->show();
    for (int i = 1; i < componentes_.size(); ++i) {
      Label *acima = Label_Componente(i - 1);
      Label *linha = Label_Componente.Load(i);
      linha->setFont(modelo->font());
      linha->setForeColor(modelo->ForeColor());
      linha->setGeometry(acima->x(), acima->y() + acima->height(), acima->width(), acima->height());
      linha->show();
      Label *barra = Shape_Sombra.Load(i);
      barra->setBackStyle(1);
      barra->setBackColor(sombra->BackColor());
      barra->setGeometry(Shape_Sombra(i - 1)->x(), Shape_Sombra(i - 1)->y() + sombra->height(),
                         sombra->width(), sombra->height());
      // Hidden because one bar shows at a time, and put under its caption because it was made
      // later and could otherwise cover it.
      barra->hide();
      barra->stackUnder(linha);
    }
    for (int i = 0; i < componentes_.size(); ++i) {
      Label_Componente(i)->setCaption(componentes_[i]);
    }
  }
  // Row 0 starts highlighted, its text in the list's background colour to stand out on the bar.
  // highlightRow relies on this index naming a loaded row.
  Linha_Realcada = 0;
  Shape_Sombra(0)->show();
  Label_Componente(0)->setForeColor(Form_Skin::instance()->color("Cor_Fundo_Textbox"));
  // Must be set before the check below, since componentPresent looks in this folder.
  Pasta_Sistema = Components::systemFolder();

  // Verificar_Componentes opens the next window from inside its loop, which would not run for an
  // empty list, so that case is handled here.
  if (!componentes_.isEmpty()) {
    Verificar_Componentes();
  } else {
    openNextWindow();
  }
}

// The layout resizes the window itself. It works the size out from the skin and the controls, not
// from the window's current size, so a repeated pass does not make the window grow.
void Form_Instalar::Form_Resize() {
  Desenhar_Formulario();
}

// Escape acts as Cancelar; the key code is cleared before the call that ends the program.
void Form_Instalar::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    Botao_Cancelar_Click();
  }
}

void Form_Instalar::Carregar_Idioma() {
  Module_Geral::updateLanguageFile();
  using Module_Geral::languageText;
  Label_Titulo->setCaption(languageText("Install", "Title1"));
  Botao_Fechar->setToolTipText(languageText("Install", "Button_Close"));
  Label_Informacao->setCaption(languageText("Install", "Label_Info"));
  Label_Ok->setCaption(languageText("Install", "Button_Ok"));
  Label_Cancelar->setCaption(languageText("Install", "Button_Cancel"));
  // Kept in members because loadFailed puts its message together later, from these stored texts.
  texto_Label_Error_ = languageText("Message", "Label_Error");
  texto_Label_Description_ = languageText("Message", "Label_Description");
  texto_Error_Execution_ = languageText("Message", "Error_Execution");
  texto_Error_Register_ = languageText("Message", "Error_Register");
  texto_Error_Suggestion_ = languageText("Message", "Error_Suggestion");
}

void Form_Instalar::Desenhar_Formulario() {
  if (WindowState() == Form::Minimized) {
    return;
  }
  const Form_Skin *skin = Form_Skin::instance();
  const QSize painel = skin->pictureSize("Fundo_Barra_Setup");
  const QSize lista = skin->pictureSize("Frame_Componentes");

  Frame_Componentes->resize(painel.width(), Frame_Componentes->height());
  // The 20 is added to the frame and a margin on both sides: a panel picture 365 wide with the
  // frame at 16 gives 2 * 16 + 365 + 20 = 417.
  const int largura = 2 * Frame_Componentes->x() + Frame_Componentes->width() + 20;
  const int altura = Label_Informacao->x() + Fundo_Barra_ControlBox->height() +
                     Label_Informacao->height() + 3 + lista.height() +
                     Fundo_Frame_Botoes->height() + Label_Informacao->x();
  resize(largura, altura);

  Module_Geral::Desenhar_Janela(this, false, false, true, true);
  Module_Geral::Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  Module_Geral::Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  // Each button's top distance also serves as its gap on the right. In a 400-pixel frame, with
  // buttons 96 wide at y 8, Cancelar goes to 296 and Ok to 192. Ok is placed from Cancelar, so
  // Cancelar moves first.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());

  // The left margin is used as the top margin too, which is why x appears twice.
  Label_Informacao->setGeometry(Label_Informacao->x(), Label_Informacao->x(), lista.width(),
                                Label_Informacao->height());
  Frame_Componentes->setGeometry(Label_Informacao->x(),
                                 Label_Informacao->y() + Label_Informacao->height() + 3,
                                 lista.width(), lista.height());
  // A 3-pixel border stays free on each side, so the list does not cover the edges painted on its
  // frame.
  Lista_Componentes->setGeometry(3, 3, Frame_Componentes->width() - 6,
                                 Frame_Componentes->height() - 6);
  // Form_Load copies this width to the rows it adds, so row 0 has to be laid out before they are
  // loaded.
  Label_Componente(0)->resize(Lista_Componentes->width(), Label_Componente(0)->height());
  Shape_Sombra(0)->setGeometry(0, Shape_Sombra(0)->y(), Lista_Componentes->width(),
                               Shape_Sombra(0)->height());
  // The outline and the button bar keep the kit's sizes: the outline draws inside its
  // own rectangle, so one pixel less would leave a column of the window outside it.
}

void Form_Instalar::Carregar_Skin() {
  const Form_Skin *skin = Form_Skin::instance();
  skinChrome();
  Label_Informacao->setForeColor(skin->color("Cor_Letra_Label_Formulario"));
  Frame_Componentes->setBackColor(skin->color("Cor_Fundo_Textbox"));
  Frame_Componentes->setPicture(QPixmap());
  Lista_Componentes->setBackColor(skin->color("Cor_Fundo_Textbox"));
  // Row 0's bar and text colours set here are the ones Form_Load copies to the other rows.
  Shape_Sombra(0)->setBackColor(skin->color("Cor_Contorno_Caixas"));
  Label_Componente(0)->setForeColor(skin->color("Cor_Letra_Textbox"));
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
  paintListFrame();
}

// The list frame: corners copied, edges stretched from the text-field picture.
void Form_Instalar::paintListFrame() {
  Module_Geral::paintFramePieces(Frame_Componentes, Module_Geral::TopEdge::ToCorner);
}

// Goes on after a failure, so one folder that cannot be made does not keep the rest from being
// tried. The existence test is needed because mkdir also returns false for a folder already there,
// and mkdir makes one level only, hence the order of Pastas.
bool Form_Instalar::Verificar_Pastas() {
  bool todas = true;
  for (const char *nome : Pastas) {
    const QString pasta = ProgramFolder::file(nome);
    if (!Module_Geral::Existe_Caminho(pasta, true) && !QDir().mkdir(pasta)) {
      todas = false;
    }
  }
  return todas;
}

// Row i must be loaded already. The old row is reset before the new one is set, so highlighting
// the current row again, as the first step of a pass does with row 0, leaves it highlighted.
void Form_Instalar::highlightRow(int i) {
  const Form_Skin *skin = Form_Skin::instance();
  if (Label *barra = Shape_Sombra(Linha_Realcada)) {
    barra->hide();
    Label_Componente(Linha_Realcada)->setForeColor(skin->color("Cor_Letra_Textbox"));
  }
  Shape_Sombra(i)->show();
  Label_Componente(i)->setForeColor(skin->color("Cor_Fundo_Textbox"));
  Linha_Realcada = i;
}

// Goes by the file name alone: a file of that name already in the system folder counts as present,
// whatever it contains.
bool Form_Instalar::componentPresent(int i) const {
  return Module_Geral::Existe_Caminho(ProgramFolder::join(Pasta_Sistema, componentes_[i]), false);
}

// With three components and the second missing, rows 0 and 1 are highlighted in turn and the loop
// ends at row 1, with the window shown. Later rows are left untested here, because Botao_Ok_Click
// tests every row itself.
void Form_Instalar::Verificar_Componentes() {
  for (int i = 0; i < componentes_.size(); ++i) {
    highlightRow(i);
    if (!componentPresent(i)) {
      showCentred();
      Label_Titulo->setCaption(Module_Geral::languageText("Install", "Title2"));
      Botao_Ok->setEnabled(true);
      Label_Ok->setEnabled(true);
      unsetCursor();
      // The outline moves from Cancelar to Ok together with the focus, so Ok is the marked button.
      Contorno_Cancelar->hide();
      Botao_Ok->setFocus(Qt::OtherFocusReason);
      Contorno_Ok->show();
      return;
    }
    // Reached on the last row only when no component was missing, since a missing one returns
    // above.
    if (i == componentes_.size() - 1) {
      openNextWindow();
    }
  }
}

void Form_Instalar::Botao_Ok_Click() {
  // The button is disabled as soon as a pass begins, so another call returns here instead of
  // starting a second one.
  if (!Botao_Ok->isEnabled()) {
    return;
  }
  setCursor(Qt::WaitCursor);
  Botao_Ok->setEnabled(false);
  Label_Ok->setEnabled(false);
  Contorno_Ok->hide();
  // Unlike the system folder of old, this one may not exist yet.
  QDir().mkpath(Pasta_Sistema);
  for (int i = 0; i < componentes_.size(); ++i) {
    highlightRow(i);
    if (!componentPresent(i)) {
      const QString destino = ProgramFolder::join(Pasta_Sistema, componentes_[i]);
      // Registration runs on the copy in the system folder, not on the source, and only when the
      // copy succeeded.
      if (QFile::copy(ProgramFolder::join(ProgramFolder::file("Components"), componentes_[i]),
                      destino)) {
        Registar_Ocx_Componente(destino);
      }
    }
  }
  unsetCursor();
  openNextWindow();
}

void Form_Instalar::Registar_Ocx_Componente(const QString &Caminho) {
  Registar_Componente(Caminho.trimmed(), 1);
}

int Form_Instalar::Registar_Componente(const QString &Caminho, int Modo) {
  return Components::registerLibrary(Caminho, Modo, Components::DefaultWaitMs);
}

// Only the exact text "False" leads to the import window; any other value, empty included, opens
// the main window. The next window is shown before this one unloads.
void Form_Instalar::openNextWindow() {
  const QString instalado =
      Module_INI::Ler_INI("Settings", "Installed_Program", Module_Geral::Ficheiro_Propriedades);
  if (instalado == "False") {
    Form_Importar::instance()->Show();
  } else {
    // The move leaves reads_ null: the main window takes over the reads. On the import branch they
    // stay here and are destroyed with this window.
    Form_Principal::instance(std::move(reads_))->Show();
  }
  Unload();
}

// For error 76 the lines are the execution text, the error label with 76, and the description
// label with "Path not found". The window appears after the message, with the focus on Cancelar
// because Ok is still disabled.
void Form_Instalar::loadFailed(long Numero, const QString &Descricao) {
  unsetCursor();
  Module_Geral::Mostrar_Mensagem("Error", texto_Error_Execution_ + "\r\n" + texto_Label_Error_ +
                                              ' ' + QString::number(Numero) + "\r\n" +
                                              texto_Label_Description_ + ' ' + Descricao);
  showCentred();
  Botao_Cancelar->setFocus(Qt::OtherFocusReason);
}

void Form_Instalar::showCentred() {
  // Centred only while hidden, so a window already on screen keeps the place the user gave it.
  if (!isVisible()) {
    Module_Geral::centreOnScreen(this);
  }
  Show();
}

// Ends the program without opening the next window; the close button does the same but without
// hiding first.
void Form_Instalar::Botao_Cancelar_Click() {
  Hide();
  Form::End();
}

void Form_Instalar::Botao_Fechar_Click() {
  Form::End();
}
