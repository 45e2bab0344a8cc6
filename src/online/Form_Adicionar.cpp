/*
 * Runs a small window that collects a server, title and artist and sends them as a link to
 * adicionarlink.asp. The constructor builds the rows and buttons, then Form_Load fills in the
 * texts, lays the window out and applies the skin. Text changes run Verificar_Preenchimento, which
 * decides whether Ok is enabled, and Botao_Ok_Click sends the request with sending_ as its guard
 * against a second one. After a success the window stays open, emptied for the next link.
 */
#include "online/Form_Adicionar.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "online/Outcome.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/net/NetError.h"

#include <QScopedValueRollback>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// The static inside the function is built on first use, so setLoggedInUser works however early it
// is called. It starts empty, and Botao_Ok_Click tests for that before calling it.
std::function<QString()> &loggedInUser() {
  static std::function<QString()> user;
  return user;
}

const QString Quebra = QStringLiteral("\r\n");

} // namespace

Form_Adicionar::Form_Adicionar() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Adicionar");
  setWindowFlag(Qt::Tool); // no task-bar button
  setFont(Module_Geral::verdanaFont());
  Label_Titulo->setFont(Module_Geral::verdanaFont(8.25, true));

  // Each entry holds references to the window's own pointer members, so the loop below creates the
  // controls and stores them in those members at once. Plain pointers here would leave the members
  // unset.
  const struct {
    Label *&legenda;
    PictureBox *&moldura;
    TextBox *&texto;
    Shape *&contorno;
    const char *nome;
    const char *caixa;
  } linhas[] = {
      {Label_Servidor, Barra_Text_Servidor, Text_Servidor, Contorno_Servidor, "Label_Servidor",
       "Servidor"},
      {Label_Musica, Barra_Text_Titulo, Text_Titulo, Contorno_Titulo, "Label_Musica", "Titulo"},
      {Label_Artista, Barra_Text_Artista, Text_Artista, Contorno_Artista, "Label_Artista",
       "Artista"},
      {Label_Data, Barra_Text_Data, Text_Data, Contorno_Data, "Label_Data", "Data"},
  };
  for (const auto &l : linhas) {
    l.legenda = new Label(Frame_Centro, QLatin1String(l.nome));
    l.legenda->setAutoSize(true);
    l.legenda->setBackStyle(0);
    // The rows share this place only until Desenhar_Formulario stacks them, but the x of 16 lasts:
    // that method reads it back from Label_Servidor as the margin.
    l.legenda->move(16, 16);
    const QString caixa = QLatin1String(l.caixa);
    l.moldura = new PictureBox(Frame_Centro, "Barra_Text_" + caixa);
    l.moldura->move(16, 16);
    l.texto = new TextBox(l.moldura, "Text_" + caixa);
    l.contorno = new Shape(l.moldura, "Contorno_" + caixa);
    l.contorno->hide();
  }
  Text_Data->setEnabled(false); // shows the date only

  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  // These members are second names for the controls already held in ok_ and cancelar_, so a change
  // through either name reaches the same control.
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  // The boxes start empty and the fill check runs only on a change, so Ok has to be switched off
  // here.
  setOkEnabled(false);
  Shape_Contorno->raise();

  setTabOrder(Text_Servidor->editor(), Text_Titulo->editor());
  setTabOrder(Text_Titulo->editor(), Text_Artista->editor());
  // Text_Data is left out of the tab chain because it is disabled and cannot take the focus.
  setTabOrder(Text_Artista->editor(), Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  connectEvents();
}

void Form_Adicionar::connectEvents() {
  connectPushButton(
      ok_, [this] { Botao_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { Botao_Cancelar_Click(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Adicionar::Botao_Cancelar_Click);
  connectTextBox(Text_Servidor, Contorno_Servidor);
  connectTextBox(Text_Titulo, Contorno_Titulo);
  connectTextBox(Text_Artista, Contorno_Artista);
  connectGuarded(Text_Data, &TextBox::Change, this, &Form_Adicionar::Verificar_Preenchimento);
}

// The contour starts hidden and shows only between GotFocus and LostFocus, which marks the box
// being edited. Text_Data is connected without this method, as it never gets the focus.
void Form_Adicionar::connectTextBox(TextBox *Texto, Shape *Contorno) {
  connectGuarded(Texto, &TextBox::Change, this, &Form_Adicionar::Verificar_Preenchimento);
  connectGuarded(Texto, &Control::GotFocus, Contorno, &QWidget::show);
  connectGuarded(Texto, &Control::LostFocus, Contorno, &QWidget::hide);
}

// The function is stored and not called yet; Botao_Ok_Click calls it at each sending, so the name
// is the one current at that moment.
void Form_Adicionar::setLoggedInUser(std::function<QString()> user) {
  loggedInUser() = std::move(user);
}

// The texts come before the drawing because the labels size themselves to their captions and
// Desenhar_Formulario reads their heights. Centring comes last, once the window has its final
// size.
void Form_Adicionar::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  Module_Geral::centreOnScreen(this);
}

void Form_Adicionar::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // KeyCode is a reference, so the caller no longer sees Escape after this.
    KeyCode = 0;
    Botao_Cancelar_Click();
  }
}

void Form_Adicionar::Carregar_Idioma() {
  using Module_Geral::languageText;
  Module_Geral::updateLanguageFile();
  Label_Titulo->setCaption(languageText("Add_Link", "Title"));
  Botao_Fechar->setToolTipText(languageText("Add_Link", "Button_Close"));
  Label_Servidor->setCaption(languageText("Add_Link", "Label_Server"));
  Label_Musica->setCaption(languageText("Add_Link", "Label_Title"));
  Label_Artista->setCaption(languageText("Add_Link", "Label_Artist"));
  Label_Data->setCaption(languageText("Add_Link", "Label_Date"));
  Label_Ok->setCaption(languageText("Add_Link", "Button_Ok"));
  Label_Cancelar->setCaption(languageText("Add_Link", "Button_Cancel"));
  // The message texts are kept in members, ready for Botao_Ok_Click and showFailure to join them.
  Info_Link_Add_Success = languageText("Add_Link", "Info_Link_Add_Success");
  Info_Thank_You = languageText("Add_Link", "Info_Thank_You");
  Label_Error = languageText("Message", "Label_Error");
  Label_Description = languageText("Message", "Label_Description");
  Error_Execution = languageText("Message", "Error_Execution");
  Error_Connect = languageText("Message", "Error_Connect");
  Error_Internet = languageText("Message", "Error_Internet");
}

void Form_Adicionar::Carregar_Skin() {
  skinChrome();
  const QColor contorno = skin()->color("Cor_Contorno_Caixas");
  const QColor legenda = skin()->color("Cor_Letra_Label_Formulario");
  const QColor fundo = skin()->color("Cor_Fundo_Textbox");
  const QColor letra = skin()->color("Cor_Letra_Textbox");
  for (Shape *s : {Contorno_Servidor, Contorno_Titulo, Contorno_Artista, Contorno_Data}) {
    s->setBorderColor(contorno);
  }
  for (Label *l : {Label_Servidor, Label_Musica, Label_Artista, Label_Data}) {
    l->setForeColor(legenda);
  }
  for (TextBox *t : {Text_Servidor, Text_Titulo, Text_Artista, Text_Data}) {
    t->setBackColor(fundo);
    t->setForeColor(letra);
  }
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
  for (PictureBox *m :
       {Barra_Text_Servidor, Barra_Text_Titulo, Barra_Text_Artista, Barra_Text_Data}) {
    Module_Geral::paintTextBoxFrame(m);
  }
}

void Form_Adicionar::Desenhar_Formulario() {
  if (WindowState() == Form::Minimized) {
    return;
  }
  const QSize caixa = skin()->pictureSize("Caixa_de_Texto");
  const int m = Label_Servidor->x();

  Barra_Text_Servidor->resize(caixa);
  // With a box picture 300 pixels wide at x 16, the window becomes 300 + 32 + 20 = 352 pixels
  // wide.
  const int largura = Barra_Text_Servidor->width() + 2 * Barra_Text_Servidor->x() + 20;
  // A row counts m pixels for the caption, 3 for the gap, the box, and 6 below it. With m at 16
  // and a box 24 high that is 49, so the four rows take 196.
  const int linha = m + 3 + caixa.height() + 6;
  const int altura = Fundo_Barra_ControlBox->height() + Fundo_Frame_Botoes->height() + 4 * linha +
                     2 * Label_Servidor->x();
  // Move is given twips, so the pixel sizes are scaled up: at 15 twips per pixel a width of 352
  // becomes 5280.
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelX());

  Module_Geral::Desenhar_Janela(this, false, false, true, true);
  Module_Geral::Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Module_Geral::Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // The buttons are set from the right edge, each using its own y as the gap on its right. In a
  // frame 352 wide, a button 80 wide at y 10 lands at x 262. Botao_Ok is placed from
  // Botao_Cancelar's x, so this move has to come first.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());

  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Servidor, Text_Servidor, Contorno_Servidor,
                                        false);
  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Titulo, Text_Titulo, Contorno_Titulo, false);
  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Artista, Text_Artista, Contorno_Artista, false);
  Module_Geral::Desenhar_Caixa_de_Texto_Intermedia(Barra_Text_Data, Text_Data, Contorno_Data);

  const struct {
    Label *legenda;
    PictureBox *moldura;
  } linhas[] = {{Label_Servidor, Barra_Text_Servidor},
                {Label_Musica, Barra_Text_Titulo},
                {Label_Artista, Barra_Text_Artista},
                {Label_Data, Barra_Text_Data}};
  // topo is the top of the next row. With captions 14 high and boxes 24 high, the first label sits
  // at 16, its box at 33, and the second row starts at 63.
  int topo = m;
  for (const auto &l : linhas) {
    l.legenda->move(m, topo);
    l.moldura->move(m, topo + l.legenda->height() + 3);
    topo = l.moldura->y() + l.moldura->height() + 6;
  }

  Shape_Contorno->setGeometry(0, Shape_Contorno->y(), ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

// The date box is not among the required ones, although its changes run this check too.
void Form_Adicionar::Verificar_Preenchimento() {
  setOkEnabled(!Text_Servidor->Text().isEmpty() && !Text_Titulo->Text().isEmpty() &&
               !Text_Artista->Text().isEmpty());
}

// The button and its caption are separate controls, so they are switched together to stay in the
// same state.
void Form_Adicionar::setOkEnabled(bool on) {
  Botao_Ok->setEnabled(on);
  Label_Ok->setEnabled(on);
}

void Form_Adicionar::Botao_Ok_Click() {
  // Typing while a request waits can switch Ok on again through Verificar_Preenchimento, so
  // sending_ and not the button's state is what stops a second request.
  if (sending_ || Text_Servidor->Text().isEmpty() || Text_Titulo->Text().isEmpty() ||
      Text_Artista->Text().isEmpty()) {
    return;
  }
  // Declared outside the block because the result is read after the hourglass and the sending_
  // mark have ended.
  Module_Online::Resultado R;
  {
    Module_Online::Ampulheta Ampulheta;
    // Puts sending_ back when the block ends, even if an exception leaves it.
    const QScopedValueRollback<bool> Enviando(sending_, true);
    setOkEnabled(false);
    // With no function set the name is sent empty; calling an empty std::function would throw.
    const QString Adicionado = loggedInUser() ? loggedInUser()() : QString();
    R = Module_Online::Pedir(
        Online::request("adicionarlink.asp", {{"Servidor", Text_Servidor->Text()},
                                              {"Titulo", Text_Titulo->Text()},
                                              {"Artista", Text_Artista->Text()},
                                              {"Adicionado", Adicionado},
                                              {"Data", Text_Data->Text()}}),
        false);
  }
  if (!isLoaded()) {
    return; // closed while the request waited: nothing more to show
  }
  if (R.Falhou) {
    showFailure(R.Numero_Erro, R.Descricao_Erro);
    setOkEnabled(true);
    return;
  }
  // The request went through but was not accepted: the boxes keep their text and Ok comes back, so
  // the user can change the entry and send again.
  if (!R.Aceite()) {
    setOkEnabled(true);
    return;
  }
  Module_Geral::Mostrar_Mensagem("Information", Info_Link_Add_Success + Quebra + Info_Thank_You);
  // The three typed boxes are emptied for the next link, while the date keeps its text.
  Text_Servidor->setText(QString());
  Text_Titulo->setText(QString());
  Text_Artista->setText(QString());
  setOkEnabled(false);
  Text_Servidor->SetFocus();
}

void Form_Adicionar::showFailure(long Numero, const QString &Descricao) {
  // A failed connection gets its own text without a number. Other failures show their number and
  // description: for number 12, the second line is Label_Error followed by 12.
  if (Numero == Net::CannotConnect) {
    Module_Geral::Mostrar_Mensagem("Error", Error_Connect + Quebra + Error_Internet);
    return;
  }
  Module_Geral::Mostrar_Mensagem("Error", Error_Execution + Quebra + Label_Error + ' ' +
                                              QString::number(Numero) + Quebra + Label_Description +
                                              ' ' + Descricao);
}

// The Cancel button, the close button and Escape all end here. If a request is still waiting,
// Botao_Ok_Click finds the window unloaded afterwards and stops.
void Form_Adicionar::Botao_Cancelar_Click() {
  Unload();
}
