/*
 * Builds the account-creation window, keeps Ok in step with its four text boxes and sends the new
 * account to the service. The constructor creates and connects the controls; Form_Load then gives
 * them their texts, places and pictures. Each change in a text box runs Verificar_Preenchimento,
 * and Ok runs Botao_Ok_Click, which checks the fields locally before it makes the request.
 * Mistakes in what was typed are reported in the strip Erro and leave the window open; a created
 * account closes it.
 */
#include "account/Form_Criar.h"

#include "account/NewAccount.h"
#include "account/ProperCase.h"
#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "online/Module_Online.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

using namespace Module_Geral;
namespace NewAccount = Account::NewAccount;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// Keys are looked up under "Create_Account"; a key name such as "Title" serves other windows too,
// under a section of their own.
QString texto(const char *chave) {
  return languageText("Create_Account", chave);
}

int abaixo(const QWidget *w) {
  return w->y() + w->height();
}

// The designed margin of the centre: the error band's left.
constexpr int m = 16;

// Carregar_Idioma reads these texts into mensagens_, and Botao_Ok_Click asks for some of them by
// key, so a key renamed here has to be renamed there as well.
const QStringList Mensagens = {"Label_Error",
                               "Label_Description",
                               "Error_Execution",
                               "Error_Connect",
                               "Error_Internet",
                               "Error_Email_Invalid",
                               "Error_Confirm_Password",
                               "Error_User_Already_Exists",
                               "Error_Password_Characters",
                               "Info_Create_Account_Success"};

} // namespace

// The AccountParts functions return small groups of controls whose pointers are copied into the
// public members, so utilizador_.Texto and Text_Utilizador are the same box. connectEvents runs
// last because it uses the pointers set before it.
Form_Criar::Form_Criar() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Criar");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setFont(AccountParts::font());
  Label_Titulo->setFont(AccountParts::font(true));

  Erro = AccountParts::createErrorBand(Frame_Centro);
  utilizador_ = AccountParts::createTextField(Frame_Centro, "Utilizador", "Label_Utilizador");
  email_ = AccountParts::createTextField(Frame_Centro, "Email", "Label_Email");
  senha_ = AccountParts::createTextField(Frame_Centro, "Senha", "Label_Senha");
  confirmar_ = AccountParts::createTextField(Frame_Centro, "Confirmar", "Label_Confirmar");
  std::tie(Label_Utilizador, Barra_Text_Utilizador, Text_Utilizador, Contorno_Utilizador) =
      std::tuple(utilizador_.Legenda, utilizador_.Barra, utilizador_.Texto, utilizador_.Contorno);
  std::tie(Label_Email, Barra_Text_Email, Text_Email, Contorno_Email) =
      std::tuple(email_.Legenda, email_.Barra, email_.Texto, email_.Contorno);
  std::tie(Label_Senha, Barra_Text_Senha, Text_Senha, Contorno_Senha) =
      std::tuple(senha_.Legenda, senha_.Barra, senha_.Texto, senha_.Contorno);
  std::tie(Label_Confirmar, Barra_Text_Confirmar, Text_Confirmar, Contorno_Confirmar) =
      std::tuple(confirmar_.Legenda, confirmar_.Barra, confirmar_.Texto, confirmar_.Contorno);
  Text_Senha->setPasswordChar("*");
  Text_Confirmar->setPasswordChar("*");
  visualizar_ = AccountParts::createCheck(Frame_Centro, "Check_Visualizar", "Pic_Visualizar");
  Check_Visualizar = visualizar_.Caixa;
  Pic_Visualizar = visualizar_.Imagem;

  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  for (const PushButton &b : {ok_, cancelar_}) {
    b.Legenda->setFont(AccountParts::font());
  }
  Botao_Ok->setEnabled(false);
  Label_Ok->setEnabled(false);

  // Each call starts from the control the previous one ended with, which makes a single chain from
  // the user name to Cancelar.
  setTabOrder(Text_Utilizador, Text_Email);
  setTabOrder(Text_Email, Text_Senha);
  setTabOrder(Text_Senha, Text_Confirmar);
  setTabOrder(Text_Confirmar, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  connectEvents();
}

void Form_Criar::connectEvents() {
  // The last two arguments name the button before and the button after: nothing comes before Ok
  // and nothing after Cancelar.
  connectPushButton(
      ok_, [this] { Botao_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { closeWindow(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Criar::closeWindow);
  for (const AccountParts::TextField &f : {utilizador_, email_, senha_, confirmar_}) {
    AccountParts::connectOutline(f);
    connectGuarded(f.Texto, &TextBox::Change, this, &Form_Criar::Verificar_Preenchimento);
  }
  connectGuarded(Text_Utilizador, &Control::LostFocus, this,
                 &Form_Criar::Text_Utilizador_LostFocus);
  connectGuarded(Check_Visualizar, &CheckBox::Click, this, &Form_Criar::Check_Visualizar_Click);
  connectGuarded(Pic_Visualizar, &Control::Click, this, &Form_Criar::Pic_Visualizar_Click);
}

// The order matters: Desenhar_Formulario reads the captions' heights and sets the window's size,
// so the texts go in before it, and the corners and the centring, which depend on the final size,
// come after it.
void Form_Criar::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  centreOnScreen(this);
}

void Form_Criar::Carregar_Idioma() {
  updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Utilizador->setCaption(texto("Label_User"));
  Label_Email->setCaption(texto("Label_Email"));
  Label_Senha->setCaption(texto("Label_Password"));
  Label_Confirmar->setCaption(texto("Label_Confirm"));
  Check_Visualizar->setCaption(texto("Check_View"));
  Label_Ok->setCaption(texto("Button_Ok"));
  Label_Cancelar->setCaption(texto("Button_Cancel"));
  mensagens_.read(Mensagens);
}

void Form_Criar::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  const QSize caixa = skin()->pictureSize("Caixa_de_Texto");
  Barra_Text_Utilizador->resize(caixa.width(), Barra_Text_Utilizador->height());
  // With a box picture 200 pixels wide the window becomes 2 * 16 + 200 + 20 = 252 pixels wide.
  const int largura = 2 * m + caixa.width() + 20;
  // The 33 is the sum of the fixed gaps used further down: 3 + 3 around the first caption, then 6
  // + 3 for each of the other three fields.
  const int altura = skin()->pictureSize("Fundo_Barra_ControlBox").height() +
                     Erro.Shape_Erro->height() + 4 * Label_Utilizador->height() +
                     4 * caixa.height() + Check_Visualizar->height() +
                     skin()->pictureSize("Fundo_Frame_Botoes").height() + 5 * m + 33;
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelX());

  Desenhar_Janela(this, false, false, true, true);
  Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // The button's own top margin is reused as its right margin. In a frame 300 wide, with buttons
  // 80 wide at y = 8, Cancelar goes to 300 - 80 - 8 = 212 and Ok to 212 - 80 - 8 = 124.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());
  for (const AccountParts::TextField &f : {utilizador_, email_, senha_, confirmar_}) {
    Desenhar_Caixa_de_Texto(f.Barra, f.Texto, f.Contorno, false);
  }
  Ajustar_Imagem_Check(Pic_Visualizar, Check_Visualizar);

  AccountParts::placeErrorBand(Erro, m, Barra_Text_Utilizador->width());
  // Each field hangs from the bottom of the one above. If the error strip ends at 40, the first
  // caption goes to 43; were it 13 high, its box would go to 59, and a box 21 high would put the
  // next caption at 80 + 6 = 86.
  const QWidget *acima = Erro.Shape_Erro;
  int espaco = 3;
  for (const AccountParts::TextField &f : {utilizador_, email_, senha_, confirmar_}) {
    f.Legenda->move(m, abaixo(acima) + espaco);
    f.Barra->move(m, abaixo(f.Legenda) + 3);
    acima = f.Barra;
    espaco = 6;
  }
  Check_Visualizar->setGeometry(m, abaixo(Barra_Text_Confirmar) + m, Barra_Text_Confirmar->width(),
                                Check_Visualizar->height());
  Pic_Visualizar->move(Check_Visualizar->pos());

  // The outline and the button frame both give up one pixel of width. The buttons were already
  // placed against the frame's full width.
  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

void Form_Criar::Carregar_Skin() {
  skinChrome();
  for (const AccountParts::TextField &f : {utilizador_, email_, senha_, confirmar_}) {
    AccountParts::skinTextField(f);
  }
  AccountParts::skinCheck(visualizar_);
  Pic_Visualizar->setPicture(skin()->picture("Check_Normal"));
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
}

// The button and its caption are separate controls, so both have to be switched together.
void Form_Criar::Verificar_Preenchimento() {
  const bool cheio = NewAccount::filled(
      {Text_Utilizador->Text(), Text_Email->Text(), Text_Senha->Text(), Text_Confirmar->Text()});
  Botao_Ok->setEnabled(cheio);
  Label_Ok->setEnabled(cheio);
}

// KeyCode is a reference: setting it to 0 tells the caller that Escape has been used up.
void Form_Criar::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    closeWindow();
  }
}

void Form_Criar::closeWindow() {
  Unload();
}

void Form_Criar::Text_Utilizador_LostFocus() {
  Text_Utilizador->setText(Account::properCase(Text_Utilizador->Text()));
}

// Both boxes change together: ticked (1) takes the mask off, any other value puts "*" back.
void Form_Criar::Check_Visualizar_Click() {
  AccountParts::showCheckPicture(visualizar_);
  const QString mascara = Check_Visualizar->Value() == 1 ? QString() : QStringLiteral("*");
  Text_Senha->setPasswordChar(mascara);
  Text_Confirmar->setPasswordChar(mascara);
}

// Only the value is flipped here; the picture and the masks are left to Check_Visualizar_Click,
// which is connected to the check box's Click.
void Form_Criar::Pic_Visualizar_Click() {
  Check_Visualizar->setValue(Check_Visualizar->Value() == 1 ? 0 : 1);
}

void Form_Criar::Botao_Ok_Click() {
  const NewAccount::Fields campos{Text_Utilizador->Text(), Text_Email->Text(), Text_Senha->Text(),
                                  Text_Confirmar->Text()};
  // An incomplete form returns before Erro is hidden, so a message already in the strip stays
  // there.
  const NewAccount::Check verificacao = NewAccount::check(campos);
  if (verificacao == NewAccount::Check::Incomplete) {
    return;
  }
  Erro.hide();
  switch (verificacao) {
  case NewAccount::Check::EmailInvalid:
    Erro.show(mensagens_.text(NewAccount::messageKey(verificacao)));
    Text_Email->SetFocus();
    return;
  // Both password boxes are emptied for either fault, while the user name and e-mail are kept; a
  // bad e-mail, by contrast, clears nothing.
  case NewAccount::Check::PasswordTooShort:
  case NewAccount::Check::PasswordMismatch:
    Erro.show(mensagens_.text(NewAccount::messageKey(verificacao)));
    Text_Senha->setText(QString());
    Text_Confirmar->setText(QString());
    Text_Senha->SetFocus();
    return;
  default:
    break;
  }
  // The result comes back from the call itself, so everything below runs with the answer known.
  const Module_Online::Resultado r = Module_Online::Pedir(NewAccount::request(campos), false);
  switch (NewAccount::read(r)) {
  case NewAccount::Outcome::UserExists:
    for (TextBox *t : {Text_Utilizador, Text_Email, Text_Senha, Text_Confirmar}) {
      t->setText(QString());
    }
    Erro.show(mensagens_.text("Error_User_Already_Exists"));
    Text_Utilizador->SetFocus();
    break;
  // The window is destroyed when it closes, so closeWindow comes after the last use of mensagens_.
  case NewAccount::Outcome::Created:
    Mostrar_Mensagem("Information", mensagens_.text("Info_Create_Account_Success"));
    closeWindow();
    break;
  // The typed fields are left alone, so Ok can be pressed again after a failure.
  case NewAccount::Outcome::Failed:
    mensagens_.showFailure(r.Numero_Erro, r.Descricao_Erro);
    break;
  case NewAccount::Outcome::Nothing:
    break;
  }
}
