/*
 * Runs the window that scans a chosen folder for mp3 or avi files and stores them in the library.
 * Opening it picks the library and extension, one button chooses the folder, and another starts
 * the scan. The scan runs inside that click while the window still takes events, so three flags
 * steer it: pesquisando_ while files are searched, storing_ while rows are stored, and cancel_ to
 * ask for an end. The outcome leads either back to the idle state or to the main window being told
 * and this one closing.
 */
#include "library/Form_Actualizar_Biblioteca.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "platform/db/DbError.h"
#include "platform/forms/Keys.h"
#include "shell/Form_Principal.h"

using namespace Module_Geral;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

} // namespace

Form_Actualizar_Biblioteca::Form_Actualizar_Biblioteca() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Actualizar_Biblioteca");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setFont(verdanaFont(8.25));
  Label_Titulo->setFont(verdanaFont(8.25, true));
  resize(417, 217);

  Label_Pesquisar_Em = new Label(Frame_Centro, "Label_Pesquisar_Em");
  Label_Pesquisar_Em->setAutoSize(true);
  Label_Pesquisar_Em->move(16, 16);
  Barra_Text_Pesquisar_Musica = new PictureBox(Frame_Centro, "Barra_Text_Pesquisar_Musica");
  Barra_Text_Pesquisar_Musica->setGeometry(16, 32, 365, 26);
  Text_Pesquisar_Musica = new TextBox(Barra_Text_Pesquisar_Musica, "Text_Pesquisar_Musica");
  Text_Pesquisar_Musica->setLocked(true);
  Text_Pesquisar_Musica->setGeometry(40, 2, 108, 20);
  Contorno_Pesquisar_Musica = new Shape(Barra_Text_Pesquisar_Musica, "Contorno_Pesquisar_Musica");
  Contorno_Pesquisar_Musica->setShapeKind(Shape::RoundedRectangle);
  Contorno_Pesquisar_Musica->hide();
  Botao_Pesquisar = new PictureBox(Barra_Text_Pesquisar_Musica, "Botao_Pesquisar");
  Botao_Pesquisar->setGeometry(320, 8, 12, 12);
  Botao_Pesquisar->setCursor(Qt::PointingHandCursor);
  Label_Contador = new Label(Frame_Centro, "Label_Contador");
  Label_Contador->setGeometry(16, 64, 341, 13);
  Label_Ficheiro = new Label(Frame_Centro, "Label_Ficheiro");
  Label_Ficheiro->setGeometry(16, 80, 333, 41);
  Label_Ficheiro->setWordWrap(true);
  Label_Adicionando = new Label(Frame_Centro, "Label_Adicionando");
  Label_Adicionando->setGeometry(153, 88, 83, 13);
  Label_Adicionando->setAlignment(2);
  Label_Adicionando->hide();
  ProgressBar1 = new LvProgressBar(Frame_Centro, "ProgressBar1");
  ProgressBar1->setGeometry(24, 104, 364, 17);
  ProgressBar1->hide();

  // iniciar_ keeps the button's three parts together for the helpers that connect and skin it; the
  // members tied here point to the same parts for direct use.
  iniciar_ = createPushButton("Iniciar_Pesquisa");
  std::tie(Botao_Iniciar_Pesquisa, Label_Iniciar_Pesquisa, Contorno_Iniciar_Pesquisa) =
      std::tuple(iniciar_.Botao, iniciar_.Legenda, iniciar_.Contorno);
  Botao_Iniciar_Pesquisa->setGeometry(176, 0, 116, 26);
  Botao_Iniciar_Pesquisa->setCursor(Qt::PointingHandCursor);
  // Raised after its siblings are made, so that the outline is not covered by them.
  Shape_Contorno->raise();

  // The scan reports its progress through this group of controls, which is also reset and placed
  // as one.
  lines_ = {Label_Contador, Label_Ficheiro, Label_Adicionando, ProgressBar1};

  setTabOrder(Text_Pesquisar_Musica->editor(), Botao_Iniciar_Pesquisa);
  connectEvents();
}

void Form_Actualizar_Biblioteca::connectEvents() {
  connectGuarded(Botao_Fechar, &Control::Click, this,
                 &Form_Actualizar_Biblioteca::Botao_Fechar_Click);
  connectGuarded(Botao_Pesquisar, &Control::Click, this,
                 &Form_Actualizar_Biblioteca::Botao_Pesquisar_Click);
  // One handler serves both starting and stopping; it tells them apart by pesquisando_.
  connectPushButton(iniciar_, [this] { Label_Iniciar_Pesquisa_Click(); });
  connectGuarded(Text_Pesquisar_Musica, &Control::GotFocus, Contorno_Pesquisar_Musica,
                 &QWidget::show);
  connectGuarded(Text_Pesquisar_Musica, &Control::LostFocus, Contorno_Pesquisar_Musica,
                 &QWidget::hide);
}

void Form_Actualizar_Biblioteca::Form_Load() {
  // The texts come first because the button caption set below is one of them. Centring comes last,
  // as it depends on the size that Desenhar_Formulario gives the window.
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_1_);
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  pesquisando_ = false;
  Text_Pesquisar_Musica->setText(QString());
  lines_.reset();
  centreOnScreen(this);
}

void Form_Actualizar_Biblioteca::Carregar_Idioma() {
  updateLanguageFile();
  const auto texto = [](const char *chave) { return languageText("New_Library", chave); };
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Pesquisar_Em->setCaption(texto("Label_Search"));
  // Both captions are kept because the button swaps them: the first when idle, the second while a
  // scan runs.
  texto_Button_Search_1_ = texto("Button_Search_1");
  texto_Button_Search_2_ = texto("Button_Search_2");
  Botao_Pesquisar->setToolTipText(texto("Button_Find"));
  // These go to lines_ rather than to a control, since the texts are needed as the scan moves on.
  lines_.Info_Files = texto("Info_Files");
  lines_.Info_Add_1 = texto("Info_Add_1");
  lines_.Info_Add_2 = texto("Info_Add_2");
  texto_Operation_Canceled_ = texto("Operation_Canceled");
}

void Form_Actualizar_Biblioteca::Carregar_Skin() {
  skinChrome();
  Contorno_Pesquisar_Musica->setBorderColor(skin()->color("Cor_Contorno_Caixas"));
  for (Label *l : {Label_Pesquisar_Em, Label_Contador, Label_Ficheiro, Label_Adicionando}) {
    l->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  }
  Text_Pesquisar_Musica->setBackColor(skin()->color("Cor_Fundo_Textbox"));
  Text_Pesquisar_Musica->setForeColor(skin()->color("Cor_Letra_Textbox"));
  Botao_Pesquisar->setPicture(skin()->picture("Botao_Pesquisar"));
  skinPushButton(iniciar_);
  paintTextBoxFrame(Barra_Text_Pesquisar_Musica);
}

void Form_Actualizar_Biblioteca::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  PictureBox *caixa = Barra_Text_Pesquisar_Musica;
  caixa->resize(skin()->pictureSize("Caixa_de_Texto").width(), caixa->height());
  const int m = Label_Pesquisar_Em->x();
  // The window follows the width of the skin's text box picture: with the box at x 16 and 365
  // wide, 2 * 16 + 365 + 20 gives 417.
  const int largura = 2 * caixa->x() + caixa->width() + 20;
  // The height is the sum of what is stacked: the title bar, the search label, the text box, the
  // two lines of scan text and the button bar, with gaps of 3 between them and the margin m three
  // times in all.
  const int altura = m + Altura_Fundo_Barra_ControlBox + Label_Pesquisar_Em->height() + 3 +
                     skin()->pictureSize("Caixa_de_Texto").height() + 3 + Label_Contador->height() +
                     3 + Label_Ficheiro->height() + Altura_Fundo_Frame_Botoes + 2 * m;
  // The resize below can bring Form_Resize back into this method. The flag makes that inner call
  // return here, and the outer one goes on to lay out the controls at the new size.
  if (desenhando_) {
    return;
  }
  desenhando_ = true;
  resize(largura, altura);
  desenhando_ = false;
  Desenhar_Janela(this, false, false, true, true);
  Desenhar_Botao(this, Botao_Iniciar_Pesquisa, Label_Iniciar_Pesquisa, true,
                 Contorno_Iniciar_Pesquisa);
  // Centred after Desenhar_Botao, so that the button's final width is the one used.
  Botao_Iniciar_Pesquisa->move((Frame_Botoes->width() - Botao_Iniciar_Pesquisa->width()) / 2,
                               Botao_Iniciar_Pesquisa->y());
  Desenhar_Caixa_de_Texto(caixa, Text_Pesquisar_Musica, Contorno_Pesquisar_Musica, false);
  lines_.place(caixa);
  placeFolderButton(caixa, Botao_Pesquisar);
  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

void Form_Actualizar_Biblioteca::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Actualizar_Biblioteca::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // KeyCode is a reference, so the zero tells the caller that the key has been used up.
    KeyCode = 0;
    Unload();
  }
}

void Form_Actualizar_Biblioteca::Form_Unload(int &) {
  // A scan that runs ends at its next pause without touching the window again.
  cancel_ = true;
}

void Form_Actualizar_Biblioteca::Botao_Fechar_Click() {
  Unload();
}

// Sets the window up for one library without showing it, and clears what an earlier use left in
// its texts. The extension is lower case without a dot, the form that FolderListing::hasExtension
// compares with.
Form_Actualizar_Biblioteca *Form_Actualizar_Biblioteca::prepare(bool music) {
  Form_Actualizar_Biblioteca *w = instance();
  w->Biblioteca_Selecionada = music ? QStringLiteral("Musica") : QStringLiteral("Filmes");
  w->Pesquisar_pela_Extensao = music ? QStringLiteral("mp3") : QStringLiteral("avi");
  w->Padrao_Ficheiros = "*." + w->Pesquisar_pela_Extensao;
  w->Text_Pesquisar_Musica->setText(QString());
  w->Label_Ficheiro->setCaption(QString());
  w->Label_Contador->setCaption(QString());
  return w;
}

void Form_Actualizar_Biblioteca::open(bool music) {
  prepare(music)->Show(Modal);
}

void Form_Actualizar_Biblioteca::Botao_Pesquisar_Click() {
  const std::optional<QString> pasta = chooseScanFolder(this, dialogo_);
  // No choice leaves the earlier folder and counter as they are.
  if (!pasta) {
    return;
  }
  Text_Pesquisar_Musica->setText(*pasta);
  Label_Contador->setCaption(QString());
}

void Form_Actualizar_Biblioteca::Label_Iniciar_Pesquisa_Click() {
  // Storing cannot be stopped from here. pesquisando_ is already false in that phase, so without
  // the test of storing_ a click would go on to start a second scan.
  if (Text_Pesquisar_Musica->Text().isEmpty() || storing_) {
    return;
  }
  if (pesquisando_) {
    Parar_Pesquisa();
    return;
  }
  // The folder may have gone since it was chosen.
  if (!acceptScanFolder(Text_Pesquisar_Musica->Text())) {
    return;
  }
  Pesquisar_Pastas();
}

// Only asks for the end: the running scan reads cancel_ through the function it was given, and
// Pesquisar_Pastas then restores the window. Both controls are disabled because, with pesquisando_
// already false, another click would start a scan inside the running one.
void Form_Actualizar_Biblioteca::Parar_Pesquisa() {
  pesquisando_ = false;
  cancel_ = true;
  Botao_Iniciar_Pesquisa->setEnabled(false);
  Label_Iniciar_Pesquisa->setEnabled(false);
}

// Runs a whole scan and returns when it is stored, cancelled, failed or cut short by the window
// closing. Events are handled meanwhile, so the window may be closed or even destroyed before the
// call comes back.
void Form_Actualizar_Biblioteca::Pesquisar_Pastas() {
  pesquisando_ = true;
  // Form_Unload and Parar_Pesquisa leave the flag set; a scan that began with it would be
  // cancelled at once.
  cancel_ = false;
  setCursor(Qt::WaitCursor);
  Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_2_);
  Label_Contador->show();
  Label_Ficheiro->show();
  const bool music = Biblioteca_Selecionada == QLatin1String("Musica");
  LibraryScan scan(music ? LibraryScan::Table::Music : LibraryScan::Table::Movies,
                   Pesquisar_pela_Extensao);
  if (music) {
    scan.setAlbumRootSettings(Ficheiro_Propriedades);
  }
  // Becomes null if the window is destroyed during the scan. Members may be touched after the scan
  // only once this has been tested.
  const QPointer<Form_Actualizar_Biblioteca> self(this);
  // Points to a local object, so it has to be cleared on each way out on which the window still
  // exists; storeStep would otherwise read a scan that is gone.
  scan_ = &scan;
  ScanEnd end = ScanEnd::Cancelled;
  try {
    end = runScanFromWindow(
        this, scan, Text_Pesquisar_Musica->Text(), lines_, [this] { return cancel_; },
        [this] {
          // Adicionar_Ficheiros_Biblioteca: the tags are read and the rows stored.
          pesquisando_ = false;
          // From here the click handler refuses to act, and the disabled button shows that the
          // scan can no longer be stopped.
          storing_ = true;
          Botao_Iniciar_Pesquisa->setEnabled(false);
          Label_Iniciar_Pesquisa->setEnabled(false);
        });
  } catch (const Db::Error &e) {
    // The pointer is cleared before the test for a closed window, because an unloaded window may
    // still exist and be asked for its storeStep.
    if (self) {
      scan_ = nullptr;
    }
    // With the window gone or unloaded the error is dropped without a message.
    if (!self || !self->isLoaded()) {
      return;
    }
    backToIdle(QString());
    Mostrar_Mensagem(QStringLiteral("Error"), errorText(e.Number(), e.Description()));
    return;
  }
  if (self) {
    scan_ = nullptr;
  }
  // The window was closed during the scan, so its controls are left alone.
  if (end == ScanEnd::Closed) {
    return;
  }
  // The window stays open with its folder, ready for another try, and the counter line tells that
  // the scan was cancelled.
  if (end == ScanEnd::Cancelled) {
    backToIdle(texto_Operation_Canceled_);
    return;
  }
  // Stored: the main window follows even when this window was closed after the commit.
  if (Form_Principal::exists()) {
    // The main window gets the scan while it is still alive on this stack frame. The test of
    // exists() keeps instance() from being called without a main window.
    Form_Principal::instance()->libraryRebuilt(scan);
  }
  // Tested again after the main window has been told, as the lines below use the window itself.
  if (!self) {
    return;
  }
  unsetCursor();
  Unload();
}

// Undoes what Pesquisar_Pastas, the storing phase and Parar_Pesquisa changed, so that the button
// starts a scan again. The counter text is the cancel message after a stop and empty after an
// error, which gets its own message box.
void Form_Actualizar_Biblioteca::backToIdle(const QString &counter) {
  pesquisando_ = false;
  // Left set, this would make the click handler ignore the button that is enabled below.
  storing_ = false;
  cancel_ = false;
  unsetCursor();
  ProgressBar1->hide();
  Label_Adicionando->hide();
  Label_Contador->setCaption(counter);
  Label_Ficheiro->setCaption(QString());
  Label_Contador->show();
  Label_Ficheiro->show();
  Label_Iniciar_Pesquisa->setCaption(texto_Button_Search_1_);
  Botao_Iniciar_Pesquisa->setEnabled(true);
  Label_Iniciar_Pesquisa->setEnabled(true);
}

LibraryScan::StoreStep Form_Actualizar_Biblioteca::storeStep() const {
  // scan_ is set only while Pesquisar_Pastas has a scan in hand; at other times the answer is
  // None.
  return scan_ ? scan_->storeStep() : LibraryScan::StoreStep::None;
}
