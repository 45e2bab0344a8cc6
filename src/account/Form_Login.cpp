/*
 * Runs the log-in window and, once the service accepts the name and password, opens the session.
 * Ok or Enter in a text box leads to Botao_Ok_Click, which sends the request and either gives the
 * window back for another try or carries on. On success the user's record goes into Form_Perfil,
 * whose controls hold the session data, and Sessao_Iniciada is set. The main window is reached
 * only through MainWindowHooks, whose functions load the lists and replay the waiting action.
 * Failures in those later steps are reported but do not undo the log-in.
 */
#include "account/Form_Login.h"

#include "account/Form_Criar.h"
#include "account/Form_Perfil.h"
#include "account/Form_Recuperar_Conta.h"
#include "account/MainWindowHooks.h"
#include "account/ProperCase.h"
#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "online/Module_Online.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/net/NetError.h"

#include <optional>

using namespace Module_Geral;
namespace Login = Account::Login;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QString texto(const char *chave) {
  return languageText("Login", chave);
}

// The designed margin of the centre: the error band's left.
constexpr int m = 16;
// The number of a failure that carries none of its own ("Internal error").
constexpr long InternalErrorNumber = 51;

} // namespace

// The grouped controls returned by AccountParts are also published under their own names, so
// senha_.Texto and Text_Senha are one box. Ok and its caption start disabled until
// Verificar_Preenchimento finds text in both boxes, and connectEvents comes last because it needs
// all the pointers.
Form_Login::Form_Login() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Login");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setFont(AccountParts::font());
  Label_Titulo->setFont(AccountParts::font(true));

  Erro = AccountParts::createErrorBand(Frame_Centro);
  utilizador_ = AccountParts::createTextField(Frame_Centro, "Utilizador", "Label_Utilizador");
  senha_ = AccountParts::createTextField(Frame_Centro, "Senha", "Label_Senha");
  std::tie(Label_Utilizador, Barra_Text_Utilizador, Text_Utilizador, Contorno_Utilizador) =
      std::tuple(utilizador_.Legenda, utilizador_.Barra, utilizador_.Texto, utilizador_.Contorno);
  std::tie(Label_Senha, Barra_Text_Senha, Text_Senha, Contorno_Senha) =
      std::tuple(senha_.Legenda, senha_.Barra, senha_.Texto, senha_.Contorno);
  Text_Senha->setPasswordChar("*");
  lembrar_ = AccountParts::createCheck(Frame_Centro, "Check_Lembrar", "Pic_Lembrar");
  Check_Lembrar = lembrar_.Caixa;
  Pic_Lembrar = lembrar_.Imagem;
  Label_Esqueceu = AccountParts::createLink(Frame_Centro, "Label_Esqueceu");
  Label_Criar_Conta = AccountParts::createLink(Frame_Centro, "Label_Criar_Conta");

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

  setTabOrder(Text_Utilizador, Text_Senha);
  setTabOrder(Text_Senha, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  connectEvents();
}

void Form_Login::connectEvents() {
  connectPushButton(
      ok_, [this] { Botao_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { closeWindow(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Login::closeWindow);
  // Both boxes share the same handlers, so Verificar_Preenchimento and Text_KeyPress do not know
  // which one was used and look at neither or both.
  for (const AccountParts::TextField &f : {utilizador_, senha_}) {
    AccountParts::connectOutline(f);
    connectGuarded(f.Texto, &TextBox::Change, this, &Form_Login::Verificar_Preenchimento);
    connectGuarded(f.Texto, &TextBox::KeyPress, this, &Form_Login::Text_KeyPress);
  }
  connectGuarded(Text_Utilizador, &Control::LostFocus, this,
                 &Form_Login::Text_Utilizador_LostFocus);
  connectGuarded(Check_Lembrar, &CheckBox::Click, this, &Form_Login::Check_Lembrar_Click);
  connectGuarded(Pic_Lembrar, &Control::Click, this, &Form_Login::Pic_Lembrar_Click);
  connectGuarded(Label_Criar_Conta, &Control::Click, this, &Form_Login::Label_Criar_Conta_Click);
  connectGuarded(Label_Esqueceu, &Control::Click, this, &Form_Login::Label_Esqueceu_Click);
}

// Texts go in first because the drawing step reads label heights; rounding and centring wait until
// the window has its final size. The remembered user name is restored at the very end.
void Form_Login::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  centreOnScreen(this);
  const Login::Remembered lembrado = Login::readRemembered(Ficheiro_Propriedades);
  // This has to follow Carregar_Skin, which sets the unticked picture and would otherwise
  // overwrite the ticked one. Without a tick, the user name box is left as it is.
  if (lembrado.ticked) {
    Check_Lembrar->setValue(1);
    Pic_Lembrar->setPicture(skin()->picture("Check_Over"));
    Text_Utilizador->setText(lembrado.user);
  }
}

void Form_Login::Carregar_Idioma() {
  updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Utilizador->setCaption(texto("Label_User"));
  Label_Senha->setCaption(texto("Label_Password"));
  Check_Lembrar->setCaption(texto("Check_Remember"));
  Label_Esqueceu->setCaption(texto("Label_Forgot"));
  Label_Criar_Conta->setCaption(texto("Label_Create"));
  Label_Ok->setCaption(texto("Button_Ok"));
  Label_Cancelar->setCaption(texto("Button_Cancel"));
  Erro.Label_Erro->setCaption(texto("Label_Error"));
}

void Form_Login::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  // The user name bar gets its width from the skin here, because both the window's width and the
  // error strip are worked out from it below.
  Barra_Text_Utilizador->resize(skin()->pictureSize("Caixa_de_Texto").width(),
                                Barra_Text_Utilizador->height());
  const int caixa = skin()->pictureSize("Caixa_de_Texto").height();
  const int largura = 2 * m + Barra_Text_Utilizador->width() + 20;
  // The fixed gaps placed below take 3 + 3 + 6 + 3 + 3 = 18 of the 21 pixels, and the spaces above
  // Check_Lembrar and Label_Esqueceu take two of the six margins.
  const int altura = 6 * m + 21 + skin()->pictureSize("Fundo_Barra_ControlBox").height() +
                     Erro.Shape_Erro->height() + Label_Utilizador->height() +
                     Label_Senha->height() + 2 * caixa + Pic_Lembrar->height() +
                     Label_Esqueceu->height() + Label_Criar_Conta->height() +
                     skin()->pictureSize("Fundo_Frame_Botoes").height();
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelY());

  Desenhar_Janela(this, false, false, true, true);
  Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // The right margin copies the button's top margin, and the same distance separates the two
  // buttons: with a frame 280 wide and buttons 75 wide at y = 10, Cancelar goes to 195 and Ok to
  // 110.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());
  Desenhar_Caixa_de_Texto(Barra_Text_Utilizador, Text_Utilizador, Contorno_Utilizador, false);
  Desenhar_Caixa_de_Texto(Barra_Text_Senha, Text_Senha, Contorno_Senha, false);
  Ajustar_Imagem_Check(Pic_Lembrar, Check_Lembrar);

  AccountParts::placeErrorBand(Erro, m, Barra_Text_Utilizador->width());
  const auto abaixo = [](const QWidget *w) { return w->y() + w->height(); };
  // From here each control is placed from the bottom of the one before it, so the order of these
  // lines is the order on the screen, and moving one line alone would use a stale position.
  Label_Utilizador->move(m, abaixo(Erro.Shape_Erro) + 3);
  Barra_Text_Utilizador->move(m, abaixo(Label_Utilizador) + 3);
  Label_Senha->move(m, abaixo(Barra_Text_Utilizador) + 6);
  Barra_Text_Senha->move(m, abaixo(Label_Senha) + 3);
  Check_Lembrar->setGeometry(m, abaixo(Barra_Text_Senha) + m, Barra_Text_Senha->width(),
                             Check_Lembrar->height());
  Pic_Lembrar->move(Check_Lembrar->pos());
  Label_Esqueceu->move(m, abaixo(Check_Lembrar) + m);
  Label_Criar_Conta->move(m, abaixo(Label_Esqueceu) + 3);

  // One pixel of width is taken off the outline and the button frame, after the buttons have been
  // placed against the full frame.
  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

// Pic_Lembrar is set to the unticked picture whatever Check_Lembrar holds, so a caller that wants
// a tick shown has to set the picture afterwards, as Form_Load does.
void Form_Login::Carregar_Skin() {
  skinChrome();
  for (const AccountParts::TextField &f : {utilizador_, senha_}) {
    AccountParts::skinTextField(f);
  }
  AccountParts::skinCheck(lembrar_);
  Pic_Lembrar->setPicture(skin()->picture("Check_Normal"));
  for (Label *link : {Label_Esqueceu, Label_Criar_Conta}) {
    link->setForeColor(skin()->color("Cor_Contorno_Caixas"));
  }
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
}

void Form_Login::Verificar_Preenchimento() {
  const bool cheio = !Text_Utilizador->Text().isEmpty() && !Text_Senha->Text().isEmpty();
  Botao_Ok->setEnabled(cheio);
  Label_Ok->setEnabled(cheio);
}

void Form_Login::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    closeWindow();
  }
}

// Enter is turned into a log-in and cleared through the reference, so that the box does not get it
// as a character. Botao_Ok_Click tests for empty boxes itself, since this path does not go through
// the Ok button's enabled state.
void Form_Login::Text_KeyPress(int &KeyAscii) {
  if (KeyAscii == Keys::Return) {
    KeyAscii = 0;
    Botao_Ok_Click();
  }
}

void Form_Login::Text_Utilizador_LostFocus() {
  Text_Utilizador->setText(Account::properCase(Text_Utilizador->Text()));
}

void Form_Login::Check_Lembrar_Click() {
  AccountParts::showCheckPicture(lembrar_);
}

// Flips the value only; Check_Lembrar_Click, connected to the check box, brings the picture into
// line.
void Form_Login::Pic_Lembrar_Click() {
  Check_Lembrar->setValue(Check_Lembrar->Value() == 1 ? 0 : 1);
}

void Form_Login::closeWindow() {
  Unload();
}

// This window is modal, so it is closed before the modeless one is shown. Nothing of this object
// is used after closeWindow.
void Form_Login::Label_Criar_Conta_Click() {
  closeWindow();
  Form_Criar::instance()->Show(Modeless);
}

void Form_Login::Label_Esqueceu_Click() {
  closeWindow();
  Form_Recuperar_Conta::instance()->Show(Modal);
}

// Sends the log-in and, if accepted, runs the opening steps in a fixed order: captions, user
// record, session flag, lists, pending action, remembered name. Each exit before acceptance leaves
// the window open and usable.
void Form_Login::Botao_Ok_Click() {
  const QString utilizador = Text_Utilizador->Text();
  const QString senha = Text_Senha->Text();
  if (utilizador.isEmpty() || senha.isEmpty()) {
    return;
  }
  Erro.hide();

  // The hourglass sits in an optional so that it can be ended before a message is shown and
  // started again afterwards; std::in_place starts it at once.
  std::optional<Module_Online::Ampulheta> ampulheta(std::in_place);
  // The window is disabled while the request runs, so that no second log-in can be started from
  // it.
  setEnabled(false);
  Botao_Ok->setEnabled(false);
  const Module_Online::Resultado r = Module_Online::Pedir(Login::request(utilizador, senha), false);
  const Login::Answer resposta = Login::read(r);
  // The window is enabled again before SetFocus, because a disabled widget cannot take the focus.
  // A failure keeps the typed text, and a refusal clears both boxes. Outcomes other than these two
  // just hand the window back.
  if (resposta.outcome != Login::Outcome::Accepted) {
    ampulheta.reset();
    setEnabled(true);
    Botao_Ok->setEnabled(true);
    if (resposta.outcome == Login::Outcome::Failed) {
      Module_Online::Mostrar_Falha(r.Numero_Erro, r.Descricao_Erro);
    } else if (resposta.outcome == Login::Outcome::Refused) {
      Text_Utilizador->setText(QString());
      Text_Senha->setText(QString());
      Erro.show();
      Sessao_Iniciada = false;
      Text_Utilizador->SetFocus();
    }
    return;
  }

  const MainWindowHooks::Hooks &principal = MainWindowHooks::get();
  // Each hook may be unset, so it is tested before the call; calling an empty std::function would
  // throw std::bad_function_call.
  if (principal.showLoggedInCaptions) {
    principal.showLoggedInCaptions(languageText("Main", "Button_Log_Off"),
                                   languageText("Main", "Button_My_Account"));
  }
  if (principal.adjustActionBar) {
    principal.adjustActionBar();
  }
  // The record is stored before Sessao_Iniciada becomes true, so code that sees an open session
  // finds its data in Form_Perfil. It also needs Text_Senha, which must still hold the accepted
  // password.
  Ler_Dados_Utilizador(resposta.record);
  Sessao_Iniciada = true;

  // From here the session is open: a failure is reported and the log-in goes on.
  const auto relatar = [&ampulheta](const std::optional<Failure> &falha) {
    if (!falha) {
      return false;
    }
    ampulheta.reset();
    Module_Online::Mostrar_Falha(falha->number, falha->description);
    ampulheta.emplace();
    return true;
  };
  for (const std::function<void()> &carregar : principal.userListLoaders) {
    if (relatar(attempt(carregar))) {
      break; // the loaders after a failed one are not run
    }
  }
  // The window is hidden, not closed, before the action is replayed: its check box and user name
  // are still read below.
  Hide();
  // The result is ignored on purpose of order: even when the replay fails, the user name is still
  // remembered and the window still closes.
  relatar(attempt([this] { replayPendingAction(); }));
  Login::writeRemembered(Check_Lembrar->Value() == 1, Text_Utilizador->Text(),
                         Ficheiro_Propriedades);
  if (principal.adjustActionBar) {
    principal.adjustActionBar();
  }
  ampulheta.reset();
  closeWindow();
}

// Turns an exception into a value, so that the caller can report it and go on. A NetError is
// caught first to keep its own number and description; other standard exceptions get
// InternalErrorNumber with their what() text.
std::optional<Form_Login::Failure> Form_Login::attempt(const std::function<void()> &step) {
  try {
    step();
  } catch (const Net::NetError &e) {
    return Failure{e.number(), e.description()};
  } catch (const std::exception &e) {
    return Failure{InternalErrorNumber, QString::fromUtf8(e.what())};
  }
  return std::nullopt;
}

// The hook supplies the raw pending action, and Login::pendingAction splits it into a kind and an
// index. With no hook, or with kind None, nothing is replayed.
void Form_Login::replayPendingAction() {
  const MainWindowHooks::Hooks &principal = MainWindowHooks::get();
  if (!principal.pendingAction) {
    return;
  }
  const Login::PendingAction accao = Login::pendingAction(principal.pendingAction());
  switch (accao.kind) {
  case Login::PendingAction::Kind::ActionBar:
    if (principal.actionBarClick) {
      principal.actionBarClick(accao.index);
    }
    break;
  case Login::PendingAction::Kind::OnlineTab:
    if (principal.onlineTabClick) {
      principal.onlineTabClick(accao.index);
    }
    break;
  case Login::PendingAction::Kind::None:
    break;
  }
}

// Copies the answer into Form_Perfil's controls, hidden ones included. The password comes from
// this window's box, not from the record, and is what Form_Perfil later compares with the current
// password typed there.
void Form_Login::Ler_Dados_Utilizador(const Login::UserRecord &Dados) {
  Form_Perfil *perfil = Form_Perfil::instance();
  perfil->Label_Utilizador->setCaption(Dados.utilizador);
  perfil->Label_Minha_Senha->setCaption(Text_Senha->Text());
  perfil->Text_Nome->setText(Dados.nome);
  perfil->Text_Email->setText(Dados.email);
  // selectGender also sets a photo, so showPhoto must come after it: the photo is chosen by
  // femalePhoto, separately from the option chosen by maleOption.
  perfil->selectGender(Login::maleOption(Dados.genero));
  perfil->Text_Dia->setText(Dados.dia);
  perfil->Text_Mes->setText(Dados.mes);
  perfil->Text_Ano->setText(Dados.ano);
  perfil->Text_Pais->setText(Dados.pais);
  perfil->showPhoto(Login::femalePhoto(Dados.genero));
  perfil->Text_Perfil->setText(Dados.perfil);
  perfil->Text_Servidor->setText(Dados.servidor);
  perfil->Text_Usuario->setText(Dados.usuario);
  perfil->Text_Password->setText(Dados.senha2);
  // Called last, so that the copy kept for cancelling and for finding changes holds the complete
  // record.
  perfil->keepFieldsAsLoaded();
}
