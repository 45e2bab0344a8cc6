/*
 * Runs a window that fetches the file behind one address into a chosen folder and shows how far it
 * has got. The constructor builds and wires the controls, and Form_Load then fills in texts, sizes
 * and colours, in that order. Label_Ok_Click starts the transfer and stays inside DownloadFile
 * until it ends, while the dl_ handlers update the bar and the buttons. Two flags carry the state
 * between them: transferring_ is set for the length of that call, and closeWhenReturned_ notes a
 * close asked for meanwhile. Closing therefore has to go through closeWindow and not straight to
 * Unload.
 */
#include "applibrary/Form_Download.h"

#include "applibrary/Modulo_Download.h"
#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/system/Class_Dialog.h"
#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

using namespace Module_Geral;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QString texto(const char *chave) {
  return languageText("Download", chave);
}

// A colour as a colour number: red + 256 green + 65536 blue.
long numeroCor(const QColor &c) {
  // The long factors keep the sum in long arithmetic. Red 255, green 128, blue 0 gives 255 + 32768
  // + 0 = 33023.
  return c.red() + 256L * c.green() + 65536L * c.blue();
}

// Comes without a closing slash, so code that joins a file name to it has to add one.
QString pastaDownloads() {
  return ProgramFolder::file("Downloads");
}

// Design sizes in twips: the title and button bars before the skin's pictures come.
constexpr int Altura_Barra_Titulo = 465;
// At 15 twips a pixel the title bar's 465 becomes 31 pixels and these 615 become 41.
constexpr int Altura_Barra_Botoes = 615;
// The check box's design height.
constexpr int Altura_Check = 17;
// The left of the column of labels and boxes.
constexpr int Margem = 16;
// The transfer caption, line and bar stand at their design places (twips).
constexpr int Estado_X = 240, Estado_Y = 2760;
constexpr int Linha_X1 = 360, Linha_X2 = 5760, Linha_Y = 2880;
// At 15 twips a pixel the bar starts at 16, 208 and measures 364 by 17 pixels, which lines it up
// with Margem.
constexpr int Barra_X = 240, Barra_Y = 3120, Barra_W = 5460, Barra_H = 255;

} // namespace

// Creates the controls without their captions or skin colours; those come in Form_Load. Controls
// must exist before connectEvents, which uses nearly all of them.
Form_Download::Form_Download() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Download");
  setFont(Module_Geral::verdanaFont());
  Label_Titulo->setFont(Module_Geral::verdanaFont(8.25, true));

  Icon_do_Programa = new Image(Barra_ControlBox, "Icon_do_Programa");
  Icon_do_Programa->setStretch(true);
  Icon_do_Programa->setGeometry(6, 0, 16, 16);
  // The icon lets mouse events through, so a press on it reaches the bar it sits on.
  Icon_do_Programa->setAttribute(Qt::WA_TransparentForMouseEvents);
  Botao_Minimizar = new Image(Barra_ControlBox, "Botao_Minimizar");
  Botao_Minimizar->setCursor(Qt::PointingHandCursor);
  Botao_Minimizar->resize(skin()->pictureSize("Botao_Minimizar_Normal"));

  // Auto-sized labels follow their text and font, and Desenhar_Formulario relies on their heights
  // to stack the rows.
  auto etiqueta = [this](const char *nome) {
    auto *l = new Label(Frame_Centro, nome);
    l->setFont(Module_Geral::verdanaFont());
    l->setAutoSize(true);
    return l;
  };
  Label_Servidor = etiqueta("Label_Servidor");
  Barra_Text_Servidor = new PictureBox(Frame_Centro, "Barra_Text_Servidor");
  Text_Servidor = new TextBox(Barra_Text_Servidor, "Text_Servidor");
  Contorno_Servidor = new Shape(Barra_Text_Servidor, "Contorno_Servidor");
  Label_Pasta = etiqueta("Label_Pasta");
  Barra_Text_Pasta_Destino = new PictureBox(Frame_Centro, "Barra_Text_Pasta_Destino");
  Text_Pasta_Destino = new TextBox(Barra_Text_Pasta_Destino, "Text_Pasta_Destino");
  Botao_Pesquisar = new PictureBox(Barra_Text_Pasta_Destino, "Botao_Pesquisar");
  Botao_Pesquisar->setCursor(Qt::PointingHandCursor);
  Contorno_Pasta_Destino = new Shape(Barra_Text_Pasta_Destino, "Contorno_Pasta_Destino");
  // Both boxes are locked because their texts come from code: the address from open(), the folder
  // from Form_Load or the folder dialog.
  for (TextBox *t : {Text_Servidor, Text_Pasta_Destino}) {
    t->setLocked(true);
    t->setFont(Module_Geral::verdanaFont());
  }
  // The outlines mark the focus, so they start hidden; the focus handlers in connectEvents show
  // and hide them.
  for (Shape *s : {Contorno_Servidor, Contorno_Pasta_Destino}) {
    s->setShapeKind(Shape::RoundedRectangle);
    s->hide();
  }

  Check_Fechar = new CheckBox(Frame_Centro, "Check_Fechar");
  Check_Fechar->setFont(Module_Geral::verdanaFont());
  Check_Fechar->setAutoFillBackground(true);
  // The width is provisional, as the caption is still missing; Desenhar_Formulario measures it
  // again and keeps this height.
  Check_Fechar->resize(Check_Fechar->sizeHint().width(), Altura_Check);
  // Closing after the download is the default. It is set before connectEvents, so
  // Check_Fechar_Click does not run for it; Carregar_Skin sets the matching picture.
  Check_Fechar->setValue(1);
  Pic_Fechar = new PictureBox(Frame_Centro, "Pic_Fechar");
  Pic_Fechar->setCursor(Qt::PointingHandCursor);

  // The design places are in twips, and the integer division drops any fraction of a pixel.
  const int tx = Twips::perPixelX(), ty = Twips::perPixelY();
  Line1 = new Line(Frame_Centro, "Line1");
  Line1->setPoints(Linha_X1 / tx, Linha_Y / ty, Linha_X2 / tx, Linha_Y / ty);
  Label_Estado_Transferencia = etiqueta("Label_Estado_Transferencia");
  Label_Estado_Transferencia->setBackStyle(1); // over the line
  Label_Estado_Transferencia->move(Estado_X / tx, Estado_Y / ty);
  ProgressBar1 = new LvProgressBar(Frame_Centro, "ProgressBar1");
  ProgressBar1->setGeometry(Barra_X / tx, Barra_Y / ty, Barra_W / tx, Barra_H / ty);
  // The leading :: is needed because inside the class the member dl hides the class of the same
  // name.
  dl = new ::dl(Frame_Centro, "dl");
  dl->hide();
  hideTransfer();

  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  for (const PushButton &b : {ok_, cancelar_}) {
    b.Legenda->setFont(Module_Geral::verdanaFont());
    b.Contorno->setShapeKind(Shape::RoundedRectangle);
  }
  // The public pointers name the same controls as ok_ and cancelar_, so a change through either is
  // seen through both.
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);

  // Qt builds the tab chain pair by pair, so each call has to start from the control the one
  // before ended with. For the text boxes the focus goes to the inner editor, not to the frame
  // around it.
  setTabOrder(Text_Servidor->editor(), Text_Pasta_Destino->editor());
  setTabOrder(Text_Pasta_Destino->editor(), Check_Fechar);
  setTabOrder(Check_Fechar, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  connectEvents();
}

void Form_Download::connectEvents() {
  connectPushButton(
      ok_, [this] { Label_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { Label_Cancelar_Click(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Download::Botao_Fechar_Click);
  connectGuarded(Botao_Minimizar, &Control::Click, this, &Form_Download::Botao_Minimizar_Click);
  connectGuarded(Botao_Pesquisar, &Control::Click, this, &Form_Download::Botao_Pesquisar_Click);
  connectGuarded(Pic_Fechar, &Control::Click, this, &Form_Download::Pic_Fechar_Click);
  connectGuarded(Check_Fechar, &CheckBox::Click, this, &Form_Download::Check_Fechar_Click);
  const QList<QPair<TextBox *, Shape *>> caixas = {{Text_Servidor, Contorno_Servidor},
                                                   {Text_Pasta_Destino, Contorno_Pasta_Destino}};
  // A structured binding cannot be captured directly in C++17, hence s = s. It copies the pointer,
  // which stays valid after the loop's list is gone.
  for (const auto &[t, s] : caixas) {
    connectGuarded(t, &Control::GotFocus, s, [s = s] { s->show(); });
    connectGuarded(t, &Control::LostFocus, s, [s = s] { s->hide(); });
  }
  // In front of :: the compiler looks for a type or namespace and skips the member dl, so this
  // names the class without a leading ::.
  connectGuarded(dl, &dl::DownloadEvents, this, &Form_Download::dl_DownloadEvents);
  connectGuarded(dl, &dl::DownloadProgress, this, &Form_Download::dl_DownloadProgress);
  connectGuarded(dl, &dl::DownloadErrors, this, &Form_Download::dl_DownloadErrors);
  connectGuarded(dl, &dl::DowloadComplete, this, &Form_Download::dl_DowloadComplete);
}

// The window is loaded before the address goes in and shown last, so it appears complete. Nothing
// is fetched until Ok is pressed, and no pointer is kept here beyond the one returned.
Form_Download *Form_Download::open(const QString &address) {
  auto *janela = new Form_Download();
  janela->Load();
  janela->Text_Servidor->setText(address);
  janela->Show();
  return janela;
}

// Texts go first because the layout measures the labels and the check box; the corners are rounded
// once the layout has set the window's size.
void Form_Download::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  ensureDownloadsFolder();
  // The closing slash matters: Label_Ok_Click appends the file name directly to this text.
  Text_Pasta_Destino->setText(pastaDownloads() + '/');
  setCaption(Label_Titulo->Caption());
  // The bar takes its colour as decimal text, so the colour number is turned into a string.
  ProgressBar1->setbackcolor(QString::number(numeroCor(skin()->color("Cor_Contorno_Caixas"))));
  // Both adjustments need the sizes Desenhar_Formulario has set, so they cannot move above it.
  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
  // Qt returns null when there is no screen, and the window then keeps its position. On a 1920 by
  // 1080 screen a 400 by 300 window goes to 760, 390; the screen's own origin is added for
  // desktops that do not start at 0, 0.
  if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
    const QRect g = ecra->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
}

// mkdir makes one level only, so the folder that holds Downloads has to exist already.
void Form_Download::ensureDownloadsFolder() {
  if (!Existe_Caminho(pastaDownloads(), true)) {
    QDir().mkdir(pastaDownloads());
  }
}

// ---- Texts ----

void Form_Download::Carregar_Idioma() {
  // The language file is brought up to date before the first text is read from it.
  updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Botao_Minimizar->setToolTipText(languageText("Main", "Button_Minimize"));
  Label_Servidor->setCaption(texto("Label_Server"));
  Label_Pasta->setCaption(texto("Label_Path"));
  Check_Fechar->setCaption(texto("Check_Close"));
  // Kept for dl_DownloadErrors, which shows it in a message box and not in a control.
  Erro_Transferencia = texto("Error_Download_Program");
  Botao_Pesquisar->setToolTipText(texto("Select_Folder"));
  Label_Estado_Transferencia->setCaption(texto("Label_State"));
  Label_Ok->setCaption(texto("Button_Ok"));
  Label_Cancelar->setCaption(texto("Button_Cancel"));
}

// ---- Layout ----

void Form_Download::Desenhar_Formulario() {
  // A minimized window is left alone; its sizes are not the ones to lay out by.
  if (WindowState() == Form::Minimized) {
    return;
  }
  Form_Skin *s = skin();
  const QSize caixa = s->pictureSize("Caixa_de_Texto");
  // The bar gets its width before largura is worked out from it. A box picture 300 pixels wide
  // gives a window of 32 + 300 + 20 = 352.
  Barra_Text_Pasta_Destino->resize(caixa.width(), Barra_Text_Pasta_Destino->height());
  const int tx = Twips::perPixelX();
  const int largura = 2 * Margem + Barra_Text_Pasta_Destino->width() + 20;
  const int m = Margem;
  const int t = Altura_Barra_Titulo / tx;
  const int b = Altura_Barra_Botoes / tx;
  // Adds up the rows, gaps and bars from top to bottom. With labels of 13, a box picture of 22,
  // the check box at 17 and 15 twips a pixel, the sum is 340 pixels. A row added below has to be
  // added here too.
  const int altura = m + t + Label_Servidor->height() + 3 + caixa.height() + 12 +
                     Label_Pasta->height() + 3 + Label_Pasta->height() + caixa.height() + 12 +
                     Check_Fechar->height() + b + 2 * m + 90;
  // Both sizes go through the horizontal factor.
  setWidth(largura * tx);
  setHeight(altura * tx);

  // The moves that follow read the bars and Botao_Fechar, so the window is drawn first.
  Desenhar_Janela(this, true, false, true, true);
  Icon_do_Programa->move(Icon_do_Programa->x(),
                         (Barra_ControlBox->height() - Icon_do_Programa->height()) / 2);
  Botao_Minimizar->move(Botao_Fechar->x() - Botao_Minimizar->width() - 8, Botao_Fechar->y());

  Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // Placed from the right edge, with the button's top also serving as its side gap. In a frame 400
  // wide, an 80-wide button at top 8 lands at 312, and an equally wide Ok then at 312 - 80 - 8 =
  // 224. Cancel goes first because Ok is measured from it.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());

  Desenhar_Caixa_de_Texto(Barra_Text_Servidor, Text_Servidor, Contorno_Servidor, false);
  Desenhar_Caixa_de_Texto(Barra_Text_Pasta_Destino, Text_Pasta_Destino, Contorno_Pasta_Destino,
                          false);
  const QSize pesquisar = s->pictureSize("Botao_Pesquisar");
  // One value serves as the top and the right gap: a 16-pixel picture in a bar of 22 by 300 gives
  // 3, so it sits at x 281.
  const int yPesquisar = (Barra_Text_Pasta_Destino->height() - pesquisar.height()) / 2;
  Botao_Pesquisar->setGeometry(Barra_Text_Pasta_Destino->width() - pesquisar.width() - yPesquisar,
                               yPesquisar, pesquisar.width(), pesquisar.height());
  // Raised so that the text box in the same bar cannot cover it.
  Botao_Pesquisar->raise();

  // Each control is placed from the bottom of the one before, so these moves have to stay in this
  // order.
  Label_Servidor->move(Margem, 16);
  Barra_Text_Servidor->move(Margem, Label_Servidor->y() + Label_Servidor->height() + 3);
  Label_Pasta->move(Margem, Barra_Text_Servidor->y() + Barra_Text_Servidor->height() + 12);
  Barra_Text_Pasta_Destino->move(Margem, Label_Pasta->y() + Label_Pasta->height() + 3);
  Check_Fechar->setGeometry(Margem,
                            Barra_Text_Pasta_Destino->y() + Barra_Text_Pasta_Destino->height() + 12,
                            Check_Fechar->sizeHint().width(), Check_Fechar->height());
  // The picture is laid over the check box's corner and raised, which hides the box's own mark and
  // also makes the picture take the clicks there.
  Ajustar_Imagem_Check(Pic_Fechar, Check_Fechar);
  Pic_Fechar->move(Check_Fechar->pos());
  Pic_Fechar->raise();
}

// ---- Skin ----

void Form_Download::Carregar_Skin() {
  Form_Skin *s = skin();
  const QColor fundo = s->color("Cor_do_Fundo_dos_Formularios");
  skinChrome();
  // The label is opaque, so it needs the form's own colour to look like a gap in the line behind
  // it.
  Label_Estado_Transferencia->setBackColor(fundo);
  // Changes a copy of the palette, keeping its other roles. The Window colour shows because the
  // constructor turned on autoFillBackground.
  QPalette check = Check_Fechar->palette();
  check.setColor(QPalette::Window, fundo);
  check.setColor(QPalette::WindowText, s->color("Cor_Letra_Label_Formulario"));
  Check_Fechar->setPalette(check);
  Pic_Fechar->setBackColor(fundo);
  for (Label *l : {Label_Servidor, Label_Pasta, Label_Estado_Transferencia}) {
    l->setForeColor(s->color("Cor_Letra_Label_Formulario"));
  }
  for (TextBox *t : {Text_Servidor, Text_Pasta_Destino}) {
    t->setBackColor(s->color("Cor_Fundo_Textbox"));
    t->setForeColor(s->color("Cor_Letra_Textbox"));
  }
  for (Shape *c : {Contorno_Servidor, Contorno_Pasta_Destino}) {
    c->setBorderColor(s->color("Cor_Contorno_Caixas"));
  }
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
  Botao_Pesquisar->setPicture(s->picture("Botao_Pesquisar"));
  Pic_Fechar->setPicture(s->picture("Check_Over"));
  Line1->setBorderColor(s->color("Cor_Line_Border_Frames"));
  for (PictureBox *m : {Barra_Text_Servidor, Barra_Text_Pasta_Destino}) {
    paintTextBoxFrame(m);
  }
  // If the picture cannot be loaded, QPixmap is simply null and the icon stays blank.
  const QPixmap icone(ProgramFolder::file("Corvidane.png"));
  Icon_do_Programa->setPicture(icone);
}

// ---- Transfer ----

void Form_Download::hideTransfer() {
  // The three go together: Label_Cancelar_Click takes the bar's visibility as the sign that a
  // transfer is on display.
  ProgressBar1->hide();
  Label_Estado_Transferencia->hide();
  Line1->hide();
}

void Form_Download::Label_Ok_Click() {
  // Events are handled while DownloadFile is running, so a second press can arrive here before the
  // first has finished.
  if (transferring_) {
    return;
  }
  // Checked again here, since the folder may have been removed after the window was loaded.
  ensureDownloadsFolder();
  setCursor(Qt::WaitCursor);
  // Caption and button are separate controls that both take the click, so both are switched off.
  Label_Ok->setEnabled(false);
  Botao_Ok->setEnabled(false);
  Label_Estado_Transferencia->show();
  Line1->show();
  ProgressBar1->show();
  // Brought above the line, which its background has to interrupt.
  Label_Estado_Transferencia->raise();

  const QString endereco = Text_Servidor->Text();
  // Set before the call because the handlers and closeWindow run inside it and depend on the flag.
  // The folder text ends in a slash, so "C:/Files/" and "a.zip" give "C:/Files/a.zip".
  transferring_ = true;
  dl->DownloadFile(endereco,
                   Text_Pasta_Destino->Text() + Modulo_Download::Nome_do_Ficheiro(endereco));
  transferring_ = false;
  unsetCursor();
  // A close asked for during the transfer is carried out now that DownloadFile has returned.
  // Unload stays the last step, so no member is used after it.
  if (closeWhenReturned_) {
    Unload();
  }
}

// Ignores the event's text; any event means a transfer is under way, so Ok is off and Cancel is
// on.
void Form_Download::dl_DownloadEvents(const QString &) {
  Label_Ok->setEnabled(false);
  Botao_Ok->setEnabled(false);
  Label_Cancelar->setEnabled(true);
  Botao_Cancelar->setEnabled(true);
}

void Form_Download::dl_DownloadProgress(const QString &intPercent) {
  // toInt gives 0 for text that is not a whole number: "45" sets 45, an empty text sets 0.
  ProgressBar1->setValue(intPercent.toInt());
  Label_Cancelar->setEnabled(true);
}

// The reported error is not shown; the user sees the window's translated text. The window stays
// open and Ok is enabled again for another try, which takes effect once transferring_ is cleared.
void Form_Download::dl_DownloadErrors(const QString &) {
  Mostrar_Mensagem("Error", Erro_Transferencia);
  hideTransfer();
  Label_Ok->setEnabled(true);
  Botao_Ok->setEnabled(true);
  unsetCursor();
}

void Form_Download::dl_DowloadComplete() {
  hideTransfer();
  ProgressBar1->setValue(0);
  Label_Ok->setEnabled(true);
  Botao_Ok->setEnabled(true);
  Label_Cancelar->setEnabled(true);
  Botao_Cancelar->setEnabled(false);
  unsetCursor();
  // If this runs while DownloadFile has not returned, transferring_ is still true, so closeWindow
  // only hides the window and Label_Ok_Click unloads it afterwards.
  if (Check_Fechar->Value() == 1) {
    dl->cancel();
    closeWindow();
  }
}

// ---- Closing ----

void Form_Download::closeWindow() {
  // Label_Ok_Click still uses the window's members after DownloadFile returns, so the window must
  // outlive that call.
  if (transferring_) {
    dl->cancel();
    closeWhenReturned_ = true;
    Hide();
    return;
  }
  Unload();
}

void Form_Download::Label_Cancelar_Click() {
  // isVisibleTo asks whether the bar would show if the window did, so the answer also holds while
  // the window itself is hidden. Without a transfer on display the button just closes.
  if (ProgressBar1->isVisibleTo(this)) {
    dl->cancel();
    ProgressBar1->setValue(0);
    hideTransfer();
  }
  closeWindow();
}

void Form_Download::Botao_Fechar_Click() {
  dl->cancel();
  ProgressBar1->setValue(0);
  closeWindow();
}

void Form_Download::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // Zeroed before the click handler, which may unload the window; the caller sees through the
    // reference that the key is used up.
    KeyCode = 0;
    Botao_Fechar_Click();
  }
}

void Form_Download::Botao_Minimizar_Click() {
  setWindowState(Form::Minimized);
}

// ---- Options ----

void Form_Download::Pic_Fechar_Click() {
  // Only the value changes here; the picture belongs to Check_Fechar_Click.
  Check_Fechar->setValue(Check_Fechar->Value() == 1 ? 0 : 1);
}

void Form_Download::Check_Fechar_Click() {
  Pic_Fechar->setPicture(
      skin()->picture(Check_Fechar->Value() == 1 ? "Check_Over" : "Check_Normal"));
}

void Form_Download::Botao_Pesquisar_Click() {
  Class_Dialog dialogo;
  dialogo.sethwnd(this);
  dialogo.BrowseFolder(Botao_Pesquisar->ToolTipText(), 3, false);
  // A cancelled dialog leaves the previous folder in place.
  if (dialogo.cancel()) {
    return;
  }
  QString pasta = dialogo.Path();
  // Keeps the rule that the folder text ends in a slash: "/home/files" becomes "/home/files/",
  // while "/" stays as it is.
  if (!pasta.endsWith('/')) {
    pasta += '/';
  }
  Text_Pasta_Destino->setText(pasta);
}
