/*
 * Looks up the account behind an e-mail address and mails its user name and password to that
 * address. Ok checks the address, asks the online service and, when a record is found, stores the
 * message in members and starts Timer1; the tick then sends the mail and closes the window on
 * success. The window keeps taking events during the send, so sending_ holds off new requests and
 * closeAsked_ tells the send to stop. Closing therefore depends on the stage: before the tick it
 * cancels the mail, during the send it hides the window and leaves the unloading to the tick.
 */
#include "account/Form_Recuperar_Conta.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "online/Module_Online.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QPointer>

#include <optional>

using namespace Module_Geral;
namespace Recovery = Account::Recovery;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QString texto(const char *chave) {
  return languageText("Recover_Account", chave);
}

int abaixo(const QWidget *w) {
  return w->y() + w->height();
}

// The designed margin of the centre: the error band's left.
constexpr int m = 16;
// The designed height of the progress line.
constexpr int Altura_Conectando = 13;

// The keys Carregar_Idioma loads into mensagens_; the Ok handler later asks for its error texts by
// these same names.
const QStringList Mensagens = {"Label_Error",         "Label_Description", "Error_Execution",
                               "Error_Connect",       "Error_Internet",    "Error_Email_Invalid",
                               "Error_Email_No_Exist"};

} // namespace

Form_Recuperar_Conta::Form_Recuperar_Conta() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Recuperar_Conta");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setFont(AccountParts::font());
  Label_Titulo->setFont(AccountParts::font(true));

  Erro = AccountParts::createErrorBand(Frame_Centro);
  email_ = AccountParts::createTextField(Frame_Centro, "Email", "Label_Email");
  Label_Email = email_.Legenda;
  Barra_Text_Email = email_.Barra;
  Text_Email = email_.Texto;
  Contorno_Email = email_.Contorno;
  Label_Conectando = new Label(Frame_Centro, "Label_Conectando");
  Label_Conectando->setFont(AccountParts::font());
  Label_Conectando->resize(365, Altura_Conectando);
  // The progress line and bar stay hidden until a request starts, though the layout reserves their
  // room.
  Label_Conectando->hide();
  ProgressBar1 = new LvProgressBar(Frame_Centro, "ProgressBar1");
  ProgressBar1->hide();

  ok_ = createPushButton("Ok");
  // These members point to the same controls as ok_, so either name may be used.
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  Label_Ok->setFont(AccountParts::font());
  setTabOrder(Text_Email, Botao_Ok);

  Timer1 = new Timer(this, "Timer1");
  // Leaves one second between the service's answer and the mail, during which closing the window
  // still cancels it.
  Timer1->setInterval(1000);

  connectEvents();
}

void Form_Recuperar_Conta::connectEvents() {
  connectPushButton(ok_, [this] { Botao_Ok_Click(); });
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Recuperar_Conta::closeWindow);
  AccountParts::connectOutline(email_);
  connectGuarded(Text_Email, &Control::KeyDown, this, [this](int &KeyCode, int) {
    if (KeyCode == Keys::Return) {
      // Zeroing the code marks the key as handled, so Return acts as Ok and nothing else.
      KeyCode = 0;
      Botao_Ok_Click();
    }
  });
  connectGuarded(Timer1, &Timer::Tick, this, &Form_Recuperar_Conta::Timer1_Timer);
}

// The layout comes before the rounding and the centring because both depend on the window's final
// size.
void Form_Recuperar_Conta::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  centreOnScreen(this);
  const QColor c = skin()->color("Cor_Contorno_Caixas");
  // The bar takes its colour as decimal text with red in the lowest byte: red 255, green 128, blue
  // 0 gives 255 + 32768 = "33023".
  ProgressBar1->setbackcolor(QString::number(c.red() + 256 * c.green() + 65536 * c.blue()));
  Label_Conectando->setCaption(QString());
  // The mail settings are read once per load; the same account serves as log-in and as sender.
  servidor_ = Recovery::mailServer(Ficheiro_Propriedades);
  Text_Email_Conta = servidor_.account;
  Text_Email_Remetente = servidor_.account;
}

void Form_Recuperar_Conta::Carregar_Idioma() {
  updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Email->setCaption(texto("Label_Email"));
  Label_Ok->setCaption(texto("Button_Ok"));
  Text_Assunto = texto("Label_Subject");
  mensagens_.read(Mensagens);
  Erro.Label_Erro->setCaption(mensagens_.text("Error_Email_Invalid"));
}

void Form_Recuperar_Conta::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  const QSize caixa = skin()->pictureSize("Caixa_de_Texto");
  Barra_Text_Email->resize(caixa.width(), Barra_Text_Email->height());
  const int largura = 2 * m + Barra_Text_Email->width() + 20;
  // Counts the progress line and bar even while they are hidden, so the window doesn't change size
  // when a request shows them. The margins and gaps come to 4 * 16 + 12 = 76 pixels.
  const int altura = skin()->pictureSize("Fundo_Barra_ControlBox").height() +
                     Erro.Shape_Erro->height() + Label_Email->height() + caixa.height() +
                     Label_Conectando->height() + ProgressBar1->height() +
                     skin()->pictureSize("Fundo_Frame_Botoes").height() + 4 * m + 12;
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelX());

  Desenhar_Janela(this, false, false, true, true);
  Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  Botao_Ok->move((Frame_Botoes->width() - Botao_Ok->width()) / 2, Botao_Ok->y());
  Desenhar_Caixa_de_Texto(Barra_Text_Email, Text_Email, Contorno_Email, false);

  // The error band is the anchor: the controls below take their left from it, directly or through
  // the one above, and their top from the previous one.
  AccountParts::placeErrorBand(Erro, m, Barra_Text_Email->width());
  Label_Email->move(Erro.Shape_Erro->x(), abaixo(Erro.Shape_Erro) + 3);
  Barra_Text_Email->move(Erro.Shape_Erro->x(), abaixo(Label_Email) + 3);
  Label_Conectando->move(Barra_Text_Email->x(), abaixo(Barra_Text_Email) + 16);
  ProgressBar1->setGeometry(Barra_Text_Email->x(), abaixo(Label_Conectando) + 6,
                            Barra_Text_Email->width(), ProgressBar1->height());

  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

void Form_Recuperar_Conta::Carregar_Skin() {
  skinChrome();
  AccountParts::skinTextField(email_);
  Label_Conectando->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  skinPushButton(ok_);
}

void Form_Recuperar_Conta::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    closeWindow();
  }
}

// Serves the close button, Esc and the end of a successful send. While a send is running the
// window must not be unloaded, because Timer1_Timer is still working with its members further up
// the call stack.
void Form_Recuperar_Conta::closeWindow() {
  // A mail waiting for its tick does not go out.
  Timer1->setEnabled(false);
  if (sending_) {
    // The send is abandoned; the tick unloads the window when it has ended.
    closeAsked_ = true;
    hide();
    return;
  }
  Unload();
}

// Ready for another OK: the pointer normal, OK enabled, the progress display hidden.
void Form_Recuperar_Conta::ready() {
  Botao_Ok->setEnabled(true);
  Label_Ok->setEnabled(true);
  Label_Conectando->hide();
  ProgressBar1->hide();
}

// Runs the request and its answer in one go. Each outcome except Found ends in ready() or leaves
// before the controls are disabled, so the user can try again; Found leaves Ok disabled and the
// progress on show for the tick to finish.
void Form_Recuperar_Conta::Botao_Ok_Click() {
  if (sending_) {
    return; // the window takes events while the mail goes out, but no new request
  }
  const QString email = Text_Email->Text();
  switch (Recovery::check(email, servidor_)) {
  case Recovery::Check::Empty:
    // An empty box is passed over silently, with no error band.
    return;
  case Recovery::Check::MailNotSetUp:
    Mostrar_Mensagem("Information", texto("Error_Mail_Not_Set_Up"));
    return;
  case Recovery::Check::EmailInvalid:
    Erro.hide();
    Text_Email->setText(QString());
    Erro.show(mensagens_.text("Error_Email_Invalid"));
    Text_Email->SetFocus();
    return;
  case Recovery::Check::Passed:
    break;
  }
  Erro.hide();
  Botao_Ok->setEnabled(false);
  Label_Ok->setEnabled(false);
  Label_Conectando->show();
  ProgressBar1->show();

  // Held in an optional so that reset() can end it as soon as the answer is read, before a branch
  // below opens a message or moves the focus.
  std::optional<Module_Online::Ampulheta> ampulheta(std::in_place);
  const Module_Online::Resultado r = Module_Online::Pedir(Recovery::request(email), false);
  const Recovery::Answer resposta = Recovery::read(r);
  ampulheta.reset();
  switch (resposta.outcome) {
  case Recovery::Outcome::NotFound:
    Text_Email->setText(QString());
    Erro.show(mensagens_.text("Error_Email_No_Exist"));
    ready();
    Text_Email->SetFocus();
    return;
  case Recovery::Outcome::Ignored:
    ready();
    return;
  case Recovery::Outcome::DatabaseDown:
    Module_Online::Mostrar_Erro_Base_Dados();
    ready();
    return;
  case Recovery::Outcome::NoRecord:
    // This outcome brings its own number and description, whereas Failed reports those of the
    // request.
    mensagens_.showFailure(Recovery::NoRecordNumber, Recovery::noRecordDescription());
    ready();
    return;
  case Recovery::Outcome::Failed:
    mensagens_.showFailure(r.Numero_Erro, r.Descricao_Erro);
    ready();
    return;
  case Recovery::Outcome::Found:
    break;
  }

  // Kept in members because the tick that uses the message runs after this function has returned.
  Utilizador_Recuperado = resposta.utilizador;
  Senha_Recuperada = resposta.senha;
  Text_Nome_Destinatario = email;
  Text_Email_Destinatario = email;
  Text_Assunto = texto("Label_Subject");
  Recovery::MailTexts textos = Recovery::readMailTexts();
  Text_Mensagem = Recovery::body(textos, Utilizador_Recuperado, Senha_Recuperada);
  // A full bar starts over from 0. After a failed send it stands at 60 and is left there until the
  // tick sets it to 20.
  if (ProgressBar1->Value() == 100) {
    ProgressBar1->setValue(0);
  }
  Aparar_Campos_Mensagem();
  Timer1->setEnabled(true);
}

void Form_Recuperar_Conta::Aparar_Campos_Mensagem() {
  // Strips blanks at both ends of the header fields; the message text is not in the list and keeps
  // its spacing.
  for (QString *campo :
       {&Text_Email_Conta, &Text_Nome_Destinatario, &Text_Email_Destinatario, &Text_Assunto}) {
    *campo = campo->trimmed();
  }
}

// Drops the recipient and the text with the recovered data; account, sender and subject stay.
void Form_Recuperar_Conta::Limpar_Campos_Mensagem() {
  Text_Nome_Destinatario.clear();
  Text_Email_Destinatario.clear();
  Text_Mensagem.clear();
}

void Form_Recuperar_Conta::Timer1_Timer() {
  // The timer would fire again each second, and events are handled during the send, so without
  // this a second tick could start a second mail.
  Timer1->setEnabled(false);
  ProgressBar1->setValue(20);
  Label_Conectando->setCaption(texto("Label_Connect1"));

  // A copy, so that the trimmed account goes to this send and servidor_ stays as loaded.
  Mail::Server servidor = servidor_;
  servidor.account = Text_Email_Conta;
  ProgressBar1->setValue(30);
  ProgressBar1->setValue(50);
  Label_Conectando->setCaption(texto("Label_Connect2"));
  const Mail::Message correio =
      Recovery::message(Text_Email_Destinatario, Text_Email_Remetente, Text_Assunto, Text_Mensagem);
  ProgressBar1->setValue(60);
  std::optional<Module_Online::Ampulheta> ampulheta(std::in_place);
  // The window repaints and takes events while the mail goes out; closing it
  // abandons the send.
  const QPointer<Form_Recuperar_Conta> self(this);
  // Must be set before the send starts, since closeWindow and Botao_Ok_Click can run inside it and
  // decide by this flag.
  sending_ = true;
  // The callback is asked whether to give up. It tests self first because closeAsked_ can't be
  // read once the window is destroyed.
  const Mail::SendResult enviado =
      Recovery::send(correio, servidor, [self] { return !self || self->closeAsked_; });
  ampulheta.reset();
  // With the window gone no member may be touched; the lines before this use locals only.
  if (!self) {
    return;
  }
  // Cleared before closeWindow below, which would otherwise just hide the window.
  sending_ = false;
  // A close request outranks the result: the window goes without reporting success or failure.
  if (closeAsked_) {
    Unload();
    return;
  }
  Botao_Ok->setEnabled(true);
  Label_Ok->setEnabled(true);
  // On failure the window stays open with the address still in the box, so Ok can be pressed
  // again.
  if (!enviado.sent) {
    Label_Conectando->hide();
    ProgressBar1->hide();
    Mostrar_Mensagem("Information", languageText("Message", "Error_Send_Mail1") + "\r\n" +
                                        languageText("Message", "Error_Send_Mail2"));
    return;
  }
  ProgressBar1->setValue(90);
  ProgressBar1->setValue(100);
  Mostrar_Mensagem("Information", languageText("Message", "Info_Request_Success1") + "\r\n" +
                                      languageText("Message", "Info_Request_Success2"));
  Limpar_Campos_Mensagem();
  closeWindow();
}
