/*
 * Builds the import window, lays it out from the skin's sizes and runs the scan that fills the
 * music table. The whole scan happens inside startScan, on the caller's stack, while the window's
 * own handlers can still run. Those handlers therefore do not stop a scan themselves: they set
 * flags such as cancel_ and leaveForMain_, which the scan polls or startScan reads once
 * runScanFromWindow has returned. scan_ points at startScan's local scan for that time and tells
 * the other methods that one is in progress. Form_Load has to run before the window is used, since
 * the captions, layout and initial choice come from there.
 */
#include "library/Form_Importar.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "platform/db/DbError.h"
#include "platform/forms/Keys.h"
#include "shell/Form_Principal.h"

#include <optional>

using namespace Module_Geral;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// Colours a plain Qt widget through its palette, which the option buttons need here. Without
// autoFillBackground a child widget would not paint the Window colour set on it.
void colour(QWidget *w, const QColor &text, const QColor &back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Window, back);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

} // namespace

// Creates the controls with provisional captions and positions; Form_Load then replaces the
// captions from the language file and has Desenhar_Formulario work out the positions again. The
// creation order matters where one control is the parent of another, as the folder box is for its
// text, outline and button.
Form_Importar::Form_Importar() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Importar");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setFont(verdanaFont(8.25));
  Label_Titulo->setFont(verdanaFont(8.25, true));
  Label_Titulo->setCaption(QStringLiteral("Importar media"));
  resize(447, 384);

  Opcao_Sim = new OptionButton(Frame_Centro, "Opcao_Sim");
  Opcao_Sim->setCaption(QStringLiteral("Procurar ficheiros no meu computador"));
  Opcao_Sim->setGeometry(16, 32, 361, 14);
  Pic_Sim = new PictureBox(Frame_Centro, "Pic_Sim");
  Pic_Sim->setCursor(Qt::PointingHandCursor);
  Label_Informacao = new Label(Frame_Centro, "Label_Informacao");
  Label_Informacao->setFont(verdanaFont(6.75));
  Label_Informacao->setWordWrap(true);
  Label_Informacao->setGeometry(30, 49, 347, 29);
  Label_Informacao->setCaption(
      QString::fromUtf8("(Uma vez inicializado, o programa permite que você adicione novamente "
                        "ficheiros mídia de várias formas)"));
  Barra_Text_Pesquisar_Musica = new PictureBox(Frame_Centro, "Barra_Text_Pesquisar_Musica");
  Barra_Text_Pesquisar_Musica->setGeometry(30, 81, 365, 26);
  Text_Pesquisar_Musica = new TextBox(Barra_Text_Pesquisar_Musica, "Text_Pesquisar_Musica");
  // Locked against typing: a folder gets here through Botao_Pesquisar_Click, and other code in
  // this class just empties the text.
  Text_Pesquisar_Musica->setLocked(true);
  Contorno_Pesquisar_Musica = new Shape(Barra_Text_Pesquisar_Musica, "Contorno_Pesquisar_Musica");
  Contorno_Pesquisar_Musica->setShapeKind(Shape::RoundedRectangle);
  Contorno_Pesquisar_Musica->hide();
  Botao_Pesquisar = new PictureBox(Barra_Text_Pesquisar_Musica, "Botao_Pesquisar");
  Botao_Pesquisar->setCursor(Qt::PointingHandCursor);
  Botao_Pesquisar->setToolTipText(QStringLiteral("Selecionar pasta"));
  Opcao_Nao = new OptionButton(Frame_Centro, "Opcao_Nao");
  Opcao_Nao->setCaption(QString::fromUtf8("Não importar mídia agora"));
  Opcao_Nao->setGeometry(16, 133, 361, 14);
  Pic_Nao = new PictureBox(Frame_Centro, "Pic_Nao");
  Pic_Nao->setCursor(Qt::PointingHandCursor);
  // The skinned marks lie over the option buttons' own.
  for (OptionButton *o : {Opcao_Sim, Opcao_Nao}) {
    o->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 12px; height: 12px; }"));
  }
  Label_Contador = new Label(Frame_Centro, "Label_Contador");
  Label_Contador->setGeometry(30, 184, 365, 13);
  Label_Ficheiro = new Label(Frame_Centro, "Label_Ficheiro");
  Label_Ficheiro->setGeometry(30, 200, 365, 41);
  Label_Ficheiro->setWordWrap(true);
  Label_Adicionando = new Label(Frame_Centro, "Label_Adicionando");
  Label_Adicionando->setGeometry(30, 200, 365, 13);
  Label_Adicionando->setAlignment(2);
  Label_Adicionando->hide();
  ProgressBar1 = new LvProgressBar(Frame_Centro, "ProgressBar1");
  ProgressBar1->setGeometry(30, 216, 365, 17);
  ProgressBar1->hide();

  iniciar_ = createPushButton("Iniciar_Pesquisa");
  cancelar_ = createPushButton("Cancelar");
  // The public members are copies of the pointers held in iniciar_ and cancelar_, so both names
  // reach the same widgets. They have to be filled before the captions below are set through them.
  std::tie(Botao_Iniciar_Pesquisa, Label_Iniciar_Pesquisa, Contorno_Iniciar_Pesquisa) =
      std::tuple(iniciar_.Botao, iniciar_.Legenda, iniciar_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  Label_Iniciar_Pesquisa->setCaption(QStringLiteral("Iniciar pesquisa"));
  Label_Cancelar->setCaption(QStringLiteral("Cancelar"));
  Botao_Fechar->setToolTipText(QStringLiteral("Fechar"));
  for (const PushButton &b : {iniciar_, cancelar_}) {
    b.Botao->setCursor(Qt::PointingHandCursor);
  }
  Shape_Contorno->raise();

  // Matched by position, so the order must follow that of ScanLines, and the four controls must
  // exist by now. The texts of lines_ are filled later, in Carregar_Idioma.
  lines_ = {Label_Contador, Label_Ficheiro, Label_Adicionando, ProgressBar1};

  // Each call puts its second widget right after its first, so the calls form a chain: the second
  // widget of one is the first of the next. Swapping calls would break the order.
  setTabOrder(Opcao_Sim, Text_Pesquisar_Musica->editor());
  setTabOrder(Text_Pesquisar_Musica->editor(), Opcao_Nao);
  setTabOrder(Opcao_Nao, Botao_Iniciar_Pesquisa);
  setTabOrder(Botao_Iniciar_Pesquisa, Botao_Cancelar);
  connectEvents();
}

void Form_Importar::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Importar::Botao_Fechar_Click);
  connectGuarded(Botao_Pesquisar, &Control::Click, this, &Form_Importar::Botao_Pesquisar_Click);
  connectPushButton(
      iniciar_, [this] { Label_Iniciar_Pesquisa_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { Label_Cancelar_Click(); }, &iniciar_, nullptr);
  // The outline is hidden at construction and follows the focus of the text box from here on.
  connectGuarded(Text_Pesquisar_Musica, &Control::GotFocus, Contorno_Pesquisar_Musica,
                 &QWidget::show);
  connectGuarded(Text_Pesquisar_Musica, &Control::LostFocus, Contorno_Pesquisar_Musica,
                 &QWidget::hide);
  connectGuarded(Opcao_Sim, &OptionButton::Click, this, &Form_Importar::Opcao_Sim_Click);
  connectGuarded(Opcao_Sim, &OptionButton::GotFocus, this, &Form_Importar::Opcao_Sim_Click);
  connectGuarded(Opcao_Nao, &OptionButton::Click, this, &Form_Importar::Opcao_Nao_Click);
  // The pictures cover the option buttons' own marks, so a click on a mark lands on the picture
  // and has to be passed on to the option.
  connectGuarded(Pic_Sim, &Control::Click, this, &Form_Importar::Pic_Sim_Click);
  connectGuarded(Pic_Nao, &Control::Click, this, &Form_Importar::Pic_Nao_Click);
}

// The order counts: the captions are read first because Opcao_Sim_Click uses one of them, and
// centring comes last because Desenhar_Formulario changes the window's size. The folder is emptied
// before Opcao_Sim_Click, which therefore leaves the start button disabled until a folder is
// chosen.
void Form_Importar::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  pesquisaEmCurso_ = false;
  Text_Pesquisar_Musica->setText(QString());
  lines_.reset();
  Biblioteca_Selecionada = QStringLiteral("Musica");
  Pesquisar_pela_Extensao = QStringLiteral("mp3");
  Opcao_Sim->setValue(true);
  Opcao_Sim_Click();
  centreOnScreen(this);
}

// Refreshes the language file before reading from it. The start button has three captions, kept as
// members because they change with the state: the first for the import option at rest, the second
// during the walk, the third for the option not to import.
void Form_Importar::Carregar_Idioma() {
  updateLanguageFile();
  const auto texto = [](const char *chave) { return languageText("Import", chave); };
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Opcao_Sim->setCaption(texto("Option_Yes"));
  Opcao_Nao->setCaption(texto("Option_No"));
  Label_Informacao->setCaption(texto("Label_Info"));
  Botao_Pesquisar->setToolTipText(texto("Button_Find"));
  texto_Button_Search_1_ = texto("Button_Search_1");
  texto_Button_Search_2_ = texto("Button_Search_2");
  texto_Button_Search_3_ = texto("Button_Search_3");
  Label_Cancelar->setCaption(texto("Button_Cancel"));
  lines_.Info_Files = texto("Info_Files");
  lines_.Info_Add_1 = texto("Info_Add_1");
  lines_.Info_Add_2 = texto("Info_Add_2");
  Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_1_);
}

void Form_Importar::Carregar_Skin() {
  const QColor fundo = skin()->color("Cor_do_Fundo_dos_Formularios");
  const QColor letra = skin()->color("Cor_Letra_Label_Formulario");
  skinChrome();
  Contorno_Pesquisar_Musica->setBorderColor(skin()->color("Cor_Contorno_Caixas"));
  for (Label *l : {Label_Informacao, Label_Contador, Label_Ficheiro, Label_Adicionando}) {
    l->setForeColor(letra);
  }
  paintTextBoxFrame(Barra_Text_Pesquisar_Musica);
  Text_Pesquisar_Musica->setBackColor(skin()->color("Cor_Fundo_Textbox"));
  Text_Pesquisar_Musica->setForeColor(skin()->color("Cor_Letra_Textbox"));
  Botao_Pesquisar->setPicture(skin()->picture("Botao_Pesquisar"));
  skinPushButton(iniciar_);
  skinPushButton(cancelar_);
  colour(Opcao_Sim, letra, fundo);
  colour(Opcao_Nao, letra, fundo);
  Pic_Sim->setBackColor(fundo);
  Pic_Nao->setBackColor(fundo);
  // The marks are taken from the current choice, so loading a skin keeps it: with Opcao_Nao
  // chosen, Pic_Sim gets "Opcao_Normal" and Pic_Nao gets "Opcao_Over".
  Pic_Sim->setPicture(skin()->picture(Opcao_Nao->Value() ? "Opcao_Normal" : "Opcao_Over"));
  Pic_Nao->setPicture(skin()->picture(Opcao_Nao->Value() ? "Opcao_Over" : "Opcao_Normal"));
}

// Places the controls, sizes the window to them, then draws the frame and buttons. The resize in
// the middle can come back here through Form_Resize; desenhando_ turns that inner call away. The
// flag is cleared on the last line, so a return added in between would block later redraws.
void Form_Importar::Desenhar_Formulario() {
  if (WindowState() == Minimized || desenhando_) {
    return;
  }
  desenhando_ = true;
  PictureBox *caixa = Barra_Text_Pesquisar_Musica;
  const int m = Opcao_Sim->x();
  // The controls top to bottom, each placed from those above it: the first option and
  // its picture, the information line, the folder box, the second option and its
  // picture, the progress lines under the box; then the window takes the size they
  // settle on.
  const QSize molde = skin()->pictureSize("Caixa_de_Texto");
  // Comes before the placing, because Pic_Sim's width sets the indent and width of the information
  // line, and through it the position of the folder box.
  Ajustar_Imagem_Opcao(Pic_Nao);
  Ajustar_Imagem_Opcao(Pic_Sim);
  Opcao_Sim->move(16, 32);
  Pic_Sim->move(Opcao_Sim->pos());
  // With a picture 12 wide and the option at 16, 32 and 14 high, the line starts at x = 12 + 16 +
  // 2 = 30 and y = 32 + 14 + 3 = 49, and is 361 - 12 - 2 = 347 wide.
  Label_Informacao->setGeometry(
      Pic_Sim->width() + Opcao_Sim->x() + 2, Opcao_Sim->y() + Opcao_Sim->height() + 3,
      Opcao_Sim->width() - Pic_Sim->width() - 2, Label_Informacao->height());
  caixa->setGeometry(Label_Informacao->x(), Label_Informacao->height() + Label_Informacao->y() + 3,
                     molde.width(), molde.height());
  // The box's height is added twice, which leaves a gap as high as the box itself: a box at y = 81
  // and 26 high puts the option at 26 + 81 + 26 = 133.
  Opcao_Nao->setGeometry(Opcao_Sim->x(), caixa->height() + caixa->y() + caixa->height(),
                         Opcao_Sim->width(), Opcao_Nao->height());
  Pic_Nao->move(Opcao_Nao->pos());
  lines_.place(caixa);
  Pic_Sim->raise();
  Pic_Nao->raise();

  // With a box 365 wide and a picture 12 wide this gives 32 + 365 + 20 + 16 + 12 + 2 = 447.
  const int largura = m * 2 + caixa->width() + 20 + m + Pic_Sim->width() + 2;
  const int altura = Altura_Fundo_Barra_ControlBox + 16 + 16 + Opcao_Sim->height() + 3 +
                     Label_Informacao->height() + 3 + caixa->height() * 2 + Opcao_Nao->height() +
                     Altura_Fundo_Frame_Botoes + Opcao_Nao->y() + m * 2;
  resize(largura, altura);

  Desenhar_Janela(this, false, false, true, true);
  Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Desenhar_Botao(this, Botao_Iniciar_Pesquisa, Label_Iniciar_Pesquisa, true,
                 Contorno_Iniciar_Pesquisa);
  // Each button's y serves as its side gap too. In a bar 440 wide, with buttons 80 wide at y = 8,
  // Cancel goes to 440 - 80 - 8 = 352 and the start button to 352 - 80 - 8 = 264. Cancel must be
  // placed first, as the start button is measured from it.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Iniciar_Pesquisa->move(Botao_Cancelar->x() - Botao_Iniciar_Pesquisa->width() -
                                   Botao_Iniciar_Pesquisa->y(),
                               Botao_Iniciar_Pesquisa->y());
  Desenhar_Caixa_de_Texto(caixa, Text_Pesquisar_Musica, Contorno_Pesquisar_Musica, false);
  placeFolderButton(caixa, Botao_Pesquisar);
  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
  desenhando_ = false;
}

void Form_Importar::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Importar::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // KeyCode is a reference, so zeroing it tells the caller that the key has been used.
    KeyCode = 0;
    goToMainWindow();
  }
}

void Form_Importar::Form_Unload(int &) {
  // A scan that runs ends at its next pause without touching the window again.
  cancel_ = true;
}

// Works in two passes when a scan is in progress: the first asks it to stop, notes leaveForMain_
// and hides the window; startScan calls again after clearing scan_, and that pass opens the main
// window and unloads this one. Without a scan the second part runs at once.
void Form_Importar::goToMainWindow() {
  cancel_ = true;
  if (scan_) {
    // The scan's transaction may hold the library, which the main window opens at its
    // start: it opens once the scan has ended (startScan), this window hidden till then.
    leaveForMain_ = true;
    Hide();
    return;
  }
  leaveForMain_ = false;
  Form_Principal::instance()->Show();
  Unload();
}

void Form_Importar::Botao_Fechar_Click() {
  Label_Cancelar_Click();
}

// Ends the program, also from within a scan. The first-run mark has to be written before
// Form::End, and cancel_ is set first so that a scan still on the stack stops.
void Form_Importar::Label_Cancelar_Click() {
  cancel_ = true;
  // Once the rows are in, leaving is the import's end as much as the main window.
  if (importCommitted()) {
    markFirstRunDone();
  }
  Hide();
  Form::End();
}

// While a scan is in progress the answer comes from the scan itself; afterwards from committed_,
// which startScan sets before it drops scan_. A scan that found no files does not count, even if
// stored, because the window then stays open for another choice.
bool Form_Importar::importCommitted() const {
  if (committed_) {
    return true;
  }
  return scan_ != nullptr && !scan_->found().isEmpty() &&
         (scan_->storeStep() == LibraryScan::StoreStep::Checkpoint ||
          scan_->stage() == LibraryScan::Stage::Stored);
}

void Form_Importar::markFirstRunDone() {
  // As the main window's first start does: the next start opens the main window.
  if (Module_INI::Ler_INI(QStringLiteral("Settings"), QStringLiteral("Installed_Program"),
                          Ficheiro_Propriedades) == QLatin1String("False")) {
    Module_INI::Escrever_INI(QStringLiteral("Settings"), QStringLiteral("Installed_Program"),
                             QStringLiteral("True"), Ficheiro_Propriedades);
  }
}

void Form_Importar::enableStart(bool on) {
  Botao_Iniciar_Pesquisa->setEnabled(on);
  Label_Iniciar_Pesquisa->setEnabled(on);
}

// The two options are not disabled with the folder, so during a scan the user can still pick
// Opcao_Nao and leave for the main window.
void Form_Importar::enableFolder(bool on) {
  Text_Pesquisar_Musica->setEnabled(on);
  Botao_Pesquisar->setEnabled(on);
}

// Updates the marks, caption and start button for this choice without changing the option's value,
// so Pic_Sim_Click sets that first. Importing needs a folder, hence the start button depends on
// the text.
void Form_Importar::Opcao_Sim_Click() {
  Pic_Sim->setPicture(skin()->picture("Opcao_Over"));
  Pic_Nao->setPicture(skin()->picture("Opcao_Normal"));
  Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_1_);
  enableStart(!Text_Pesquisar_Musica->Text().isEmpty());
}

void Form_Importar::Opcao_Nao_Click() {
  Pic_Sim->setPicture(skin()->picture("Opcao_Normal"));
  Pic_Nao->setPicture(skin()->picture("Opcao_Over"));
  Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_3_);
  // No folder is needed to go on without importing.
  enableStart(true);
}

void Form_Importar::Pic_Sim_Click() {
  Opcao_Sim->setValue(true);
  Opcao_Sim_Click();
}

void Form_Importar::Pic_Nao_Click() {
  Opcao_Nao->setValue(true);
  Opcao_Nao_Click();
}

void Form_Importar::Botao_Pesquisar_Click() {
  const std::optional<QString> pasta = chooseScanFolder(this, dialogo_);
  if (!pasta) {
    return;
  }
  Text_Pesquisar_Musica->setText(*pasta);
  // Removes the count that an earlier scan without results left on the line. Cancelling the dialog
  // returns before this and keeps the previous folder.
  Label_Contador->setCaption(QString());
  enableStart(true);
}

// The order of the tests decides what a press means. Opcao_Nao comes first, so it leaves for the
// main window even during a scan; the running scan is tested before the folder is checked, so a
// stop does not depend on the folder still being there.
void Form_Importar::Label_Iniciar_Pesquisa_Click() {
  if (!Opcao_Sim->Value()) {
    Importar_Media = false;
    goToMainWindow();
    return;
  }
  if (Text_Pesquisar_Musica->Text().isEmpty()) {
    return;
  }
  Importar_Media = true;
  // While the walk runs, and while the rows are stored, the press is the stop: never a
  // second scan or store.
  if (pesquisaEmCurso_ || storing_) {
    Parar_Pesquisa();
    return;
  }
  // The folder may have gone since it was chosen.
  if (!acceptScanFolder(Text_Pesquisar_Musica->Text())) {
    return;
  }
  startScan();
}

// Just raises the request. The window returns to choosing when the scan has noticed cancel_ and
// startScan goes on; the start button is disabled until then.
void Form_Importar::Parar_Pesquisa() {
  pesquisaEmCurso_ = false;
  cancel_ = true;
  enableStart(false);
}

// Returns when the scan is over. Handlers can run meanwhile and hide, unload or even destroy the
// window, so the code after the scan first finds out what is left of it before touching any
// control.
void Form_Importar::startScan() {
  enableFolder(false);
  enableStart(false);
  pesquisaEmCurso_ = true;
  cancel_ = false;
  setCursor(Qt::WaitCursor);
  Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_2_);
  Label_Contador->setCaption(QString());
  Label_Ficheiro->setCaption(QString());
  Label_Contador->show();
  Label_Ficheiro->show();

  LibraryScan scan(LibraryScan::Table::Music, Pesquisar_pela_Extensao);
  scan.setAlbumRootSettings(Ficheiro_Propriedades);
  // Turns null if the window is destroyed during the scan; a plain this would give no sign of it.
  const QPointer<Form_Importar> self(this);
  // Keeps this value if the scan throws, so committed_ becomes false below. The failure is tested
  // before Cancelled, so it is not taken for a cancel.
  ScanEnd end = ScanEnd::Cancelled;
  std::optional<Db::Error> failure;
  scan_ = &scan;
  try {
    end = runScanFromWindow(
        this, scan, Text_Pesquisar_Musica->Text(), lines_, [this] { return cancel_; },
        [this] {
          // Adicionar_Ficheiros_Biblioteca: the tags are read and the rows stored.
          pesquisaEmCurso_ = false;
          storing_ = true;
          Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_1_);
          enableStart(false);
        });
  } catch (const Db::Error &e) {
    // Kept instead of reported here, so that the tests below come first: a window that is gone,
    // closed or left for the main window shows no message.
    failure = e;
  }
  if (!self) {
    return;
  }
  // Stored with 12 files found gives true; Stored with none gives false. It is set before scan_ is
  // cleared, because importCommitted relies on one or the other, and scan_ must not outlive the
  // local scan it points to.
  committed_ = end == ScanEnd::Stored && !scan.found().isEmpty();
  scan_ = nullptr;
  // Closed (cancel and close end the program).
  if (end == ScanEnd::Closed || !isLoaded()) {
    return;
  }
  if (leaveForMain_) {
    // Esc, or the other option and the start button, during the scan.
    goToMainWindow();
    return;
  }
  if (failure) {
    // Resets the window first, so the wait cursor and the storing state are gone while the message
    // shows.
    backToChoosing();
    Mostrar_Mensagem(QStringLiteral("Error"), errorText(failure->Number(), failure->Description()));
    return;
  }
  if (end == ScanEnd::Cancelled) {
    backToChoosing();
    return;
  }
  if (!scan.found().isEmpty()) {
    unsetCursor();
    goToMainWindow();
    return;
  }
  // Nothing found: the table is empty and the window is there for another choice.
  backToChoosing();
  // These follow backToChoosing because it blanks the counter line and would wipe out the count of
  // 0.
  Text_Pesquisar_Musica->setText(QString());
  Label_Contador->setCaption(lines_.counterText(0));
  enableStart(true);
}

// Clears the scan's flags and progress controls but keeps the folder text. The handler of the
// chosen option runs last, since it works out the start button's caption and state again: with a
// folder still in the box, the button is enabled for another try.
void Form_Importar::backToChoosing() {
  pesquisaEmCurso_ = false;
  storing_ = false;
  cancel_ = false;
  unsetCursor();
  ProgressBar1->hide();
  Label_Adicionando->hide();
  Label_Contador->setCaption(QString());
  Label_Ficheiro->setCaption(QString());
  Label_Contador->show();
  Label_Ficheiro->show();
  enableFolder(true);
  if (Opcao_Sim->Value()) {
    Opcao_Sim_Click();
  } else {
    Opcao_Nao_Click();
  }
}

LibraryScan::StoreStep Form_Importar::storeStep() const {
  return scan_ ? scan_->storeStep() : LibraryScan::StoreStep::None;
}
