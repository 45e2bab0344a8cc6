/*
 * Shows and updates the user's profile and password on two tabs, and holds the session's data for
 * as long as the session lasts. The log-in fills its controls, some of which stay hidden, and
 * keepFieldsAsLoaded copies them. That copy is what cancel() restores and what Ok compares with
 * the boxes to decide which page needs sending. Each accepted update renews its part of the copy.
 * Closing therefore only hides the window; endSession is the way to unload it.
 */
#include "account/Form_Perfil.h"

#include "account/Form_Recuperar_Conta.h"
#include "account/ProfileUpdates.h"
#include "account/ProperCase.h"
#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "online/Module_Online.h"
#include "platform/forms/Keys.h"

using namespace Module_Geral;
namespace Profile = Account::Profile;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QString texto(const char *chave) {
  return languageText("Profile", chave);
}

const QStringList Mensagens = {"Error_TextBox_Required",
                               "Error_Email_Invalid",
                               "Info_Profile_Update",
                               "Error_Current_Password",
                               "Error_Password_Characters",
                               "Error_Confirm_Password",
                               "Info_Password_Changed",
                               "Error_Connect",
                               "Error_Internet",
                               "Error_Execution",
                               "Label_Error",
                               "Label_Description"};

} // namespace

// Creates both pages at once, one over the other in Frame_Centro, with the password page hidden.
// The public members are second names for the controls inside the field groups, and connectEvents
// runs last because it needs them all.
Form_Perfil::Form_Perfil() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Perfil");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setFont(AccountParts::font());
  Label_Titulo->setFont(AccountParts::font(true));

  // Session data: never shown.
  Label_Utilizador = new Label(this, "Label_Utilizador");
  Label_Minha_Senha = new Label(this, "Label_Minha_Senha");
  Text_Perfil = new TextBox(this, "Text_Perfil");
  Text_Servidor = new TextBox(this, "Text_Servidor");
  Text_Usuario = new TextBox(this, "Text_Usuario");
  Text_Password = new TextBox(this, "Text_Password");
  for (QWidget *w :
       std::initializer_list<QWidget *>{Label_Utilizador, Label_Minha_Senha, Text_Perfil,
                                        Text_Servidor, Text_Usuario, Text_Password}) {
    w->hide();
  }

  // Builds one tab and returns its picture. The caption and the outline are handed back through
  // the reference parameters l and s, which set the public members directly.
  const auto separador = [this](const char *nome, const char *legenda, const char *forma, Label *&l,
                                Shape *&s) {
    auto *p = new PictureBox(Frame_Centro, nome);
    p->setCursor(Qt::PointingHandCursor);
    l = new Label(p, legenda);
    l->setFont(AccountParts::font());
    l->setAlignment(2);
    s = new Shape(p, forma);
    s->setShapeKind(Shape::RoundedRectangle);
    return p;
  };
  Separador_Perfil =
      separador("Separador_Perfil", "Label_Perfil", "Shape_Perfil", Label_Perfil, Shape_Perfil);
  Separador_Senha =
      separador("Separador_Senha", "Label_Senha", "Shape_Senha", Label_Senha, Shape_Senha);
  // Created after the two tabs, so at first it lies above them in the stacking order.
  Shape_Frame = new Shape(Frame_Centro, "Shape_Frame");
  // The selected tab covers the outline's top line.
  Separador_Perfil->raise();
  Separador_Senha->raise();

  // Profile page.
  Frame_Perfil = new PictureBox(Frame_Centro, "Frame_Perfil");
  Erro = AccountParts::createErrorBand(Frame_Perfil);
  const auto campo = [](QWidget *pai, const char *X, const char *legenda) {
    return AccountParts::createTextField(pai, QLatin1String(X), QLatin1String(legenda));
  };
  nome_ = campo(Frame_Perfil, "Nome", "Label_Nome_Completo");
  email_ = campo(Frame_Perfil, "Email", "Label_Email");
  // Day, month and year are three boxes, but only the day's caption is kept as a member; it is the
  // one that gets the date text.
  dia_ = campo(Frame_Perfil, "Dia", "Label_Data_Nascimento");
  mes_ = campo(Frame_Perfil, "Mes", "");
  ano_ = campo(Frame_Perfil, "Ano", "");
  pais_ = campo(Frame_Perfil, "Pais", "Label_Pais");
  Label_Nome_Completo = nome_.Legenda;
  Text_Nome = nome_.Texto;
  Label_Email = email_.Legenda;
  Text_Email = email_.Texto;
  Label_Data_Nascimento = dia_.Legenda;
  Text_Dia = dia_.Texto;
  Text_Mes = mes_.Texto;
  Text_Ano = ano_.Texto;
  Label_Pais = pais_.Legenda;
  Text_Pais = pais_.Texto;
  // The limits fit a date such as 31, 12, 1999: two characters each for day and month, four for
  // the year.
  Text_Dia->setMaxLength(2);
  Text_Mes->setMaxLength(2);
  Text_Ano->setMaxLength(4);
  Label_Genero = new Label(Frame_Perfil, "Label_Genero");
  Label_Genero->setFont(AccountParts::font());
  Label_Genero->setAutoSize(true);
  Opcao_Masculino = new OptionButton(Frame_Perfil, "Opcao_Masculino");
  Opcao_Feminino = new OptionButton(Frame_Perfil, "Opcao_Feminino");
  for (OptionButton *o : {Opcao_Masculino, Opcao_Feminino}) {
    o->setFont(AccountParts::font());
    o->setAutoFillBackground(true);
    o->resize(100, 13);
  }
  // Set before connectEvents, so no handler runs yet. It gives profileFields() a definite gender
  // before any record has been loaded.
  Opcao_Masculino->setChecked(true);
  Pic_Masculino = new PictureBox(Frame_Perfil, "Pic_Masculino");
  Pic_Feminino = new PictureBox(Frame_Perfil, "Pic_Feminino");
  Moldura_Foto = new PictureBox(Frame_Perfil, "Moldura_Foto");
  Image_Foto = new Image(Moldura_Foto, "Image_Foto");

  // Password page.
  Frame_Senha = new PictureBox(Frame_Centro, "Frame_Senha");
  Frame_Senha->hide();
  // Each page has its own error strip, so a message is seen only together with the page it belongs
  // to.
  Erro2 = AccountParts::createErrorBand(Frame_Senha, "2");
  actual_ = campo(Frame_Senha, "Senha_Actual", "Label_Senha_Actual");
  nova_ = campo(Frame_Senha, "Nova_Senha", "Label_Nova_Senha");
  confirmar_ = campo(Frame_Senha, "Confirmar", "Label_Confirmar");
  Label_Senha_Actual = actual_.Legenda;
  Text_Senha_Actual = actual_.Texto;
  Label_Nova_Senha = nova_.Legenda;
  Text_Nova_Senha = nova_.Texto;
  Label_Confirmar = confirmar_.Legenda;
  Text_Confirmar = confirmar_.Texto;
  for (TextBox *t : {Text_Senha_Actual, Text_Nova_Senha, Text_Confirmar}) {
    t->setPasswordChar("*");
  }
  visualizar_ = AccountParts::createCheck(Frame_Senha, "Check_Visualizar", "Pic_Visualizar");
  Check_Visualizar = visualizar_.Caixa;
  Pic_Visualizar = visualizar_.Imagem;
  Label_Esqueceu = AccountParts::createLink(Frame_Senha, "Label_Esqueceu");

  actualizar_ = createPushButton("Actualizar");
  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  std::tie(Botao_Actualizar, Label_Actualizar, Contorno_Actualizar) =
      std::tuple(actualizar_.Botao, actualizar_.Legenda, actualizar_.Contorno);
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  for (const PushButton &b : {actualizar_, ok_, cancelar_}) {
    b.Legenda->setFont(AccountParts::font());
  }

  // One chain covers both pages. Qt passes over hidden widgets when Tab is pressed, so only the
  // boxes of the shown page are visited before the buttons.
  const QList<QWidget *> ordem = {
      Text_Nome,      Text_Email,       Text_Dia,       Text_Mes,          Text_Ano,
      Text_Pais,      Opcao_Masculino,  Opcao_Feminino, Text_Senha_Actual, Text_Nova_Senha,
      Text_Confirmar, Botao_Actualizar, Botao_Ok,       Botao_Cancelar};
  // Starts at 1 because each step links a control with the one before it: 14 controls give 13
  // links.
  for (qsizetype i = 1; i < ordem.size(); ++i) {
    setTabOrder(ordem[i - 1], ordem[i]);
  }

  connectEvents();
}

// The last two arguments of connectPushButton give the neighbouring buttons in the order
// Actualizar, Ok, Cancelar. Botao_Fechar and Cancelar both run cancel(), so either one discards
// edits that were not sent.
void Form_Perfil::connectEvents() {
  connectPushButton(
      actualizar_, [this] { Label_Actualizar_Click(); }, nullptr, &ok_);
  connectPushButton(
      ok_, [this] { Label_Ok_Click(); }, &actualizar_, &cancelar_);
  connectPushButton(
      cancelar_, [this] { cancel(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Perfil::cancel);
  for (const AccountParts::TextField &f :
       {nome_, email_, dia_, mes_, ano_, pais_, actual_, nova_, confirmar_}) {
    AccountParts::connectOutline(f);
  }
  connectGuarded(Text_Nome, &Control::LostFocus, this,
                 [this] { Text_Nome->setText(Account::properCase(Text_Nome->Text())); });
  connectGuarded(Text_Pais, &Control::LostFocus, this,
                 [this] { Text_Pais->setText(Account::properCase(Text_Pais->Text())); });
  // The casts give the braced list a single element type; a PictureBox pointer and a Label pointer
  // side by side would not let the loop deduce one.
  for (Control *c :
       {static_cast<Control *>(Separador_Perfil), static_cast<Control *>(Label_Perfil)}) {
    connectGuarded(c, &Control::Click, this, [this] { selectTab(true); });
  }
  for (Control *c :
       {static_cast<Control *>(Separador_Senha), static_cast<Control *>(Label_Senha)}) {
    connectGuarded(c, &Control::Click, this, [this] { selectTab(false); });
  }
  // The option and its picture lead to the same selectGender call, which keeps the option, both
  // pictures and the photo in agreement.
  connectGuarded(Opcao_Masculino, &OptionButton::Click, this, [this] { selectGender(true); });
  connectGuarded(Opcao_Masculino, &OptionButton::GotFocus, this, [this] { selectGender(true); });
  connectGuarded(Opcao_Feminino, &OptionButton::Click, this, [this] { selectGender(false); });
  connectGuarded(Pic_Masculino, &Control::Click, this, [this] { selectGender(true); });
  connectGuarded(Pic_Feminino, &Control::Click, this, [this] { selectGender(false); });
  connectGuarded(Check_Visualizar, &CheckBox::Click, this, &Form_Perfil::Check_Visualizar_Click);
  connectGuarded(Pic_Visualizar, &Control::Click, this, &Form_Perfil::Pic_Visualizar_Click);
  connectGuarded(Label_Esqueceu, &Control::Click, this, &Form_Perfil::Label_Esqueceu_Click);
}

// selectTab needs the finished layout, as it adjusts the tabs' heights and sets the focus.
// keepFieldsAsLoaded comes last, so that cancel() has a copy to restore.
void Form_Perfil::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  centreOnScreen(this);
  selectTab(true);
  keepFieldsAsLoaded();
}

void Form_Perfil::Carregar_Idioma() {
  updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Perfil->setCaption(texto("Label_Profile"));
  Label_Senha->setCaption(texto("Label_Password"));
  Label_Nome_Completo->setCaption(texto("Label_Name"));
  Label_Email->setCaption(texto("Label_Email"));
  Label_Data_Nascimento->setCaption(texto("Label_Date"));
  Label_Pais->setCaption(texto("Label_Country"));
  Label_Genero->setCaption(texto("Label_Gender"));
  Opcao_Masculino->setCaption(texto("Option_Male"));
  Opcao_Feminino->setCaption(texto("Option_Female"));
  Label_Senha_Actual->setCaption(texto("Label_Current_Password"));
  Label_Nova_Senha->setCaption(texto("Label_New_Password"));
  Label_Confirmar->setCaption(texto("Label_Confirm_Password"));
  Check_Visualizar->setCaption(texto("Check_View"));
  Label_Esqueceu->setCaption(texto("Label_Forgot"));
  Label_Actualizar->setCaption(texto("Button_Update"));
  Label_Ok->setCaption(texto("Button_Ok"));
  Label_Cancelar->setCaption(texto("Button_Cancel"));
  mensagens_.read(Mensagens);
}

// Clears the user name and password and then really unloads the window. ending_ must be set before
// Unload, or Form_QueryUnload would cancel the unloading. If the window does not exist there is
// nothing to clear.
void Form_Perfil::endSession() {
  if (!exists()) {
    return;
  }
  Form_Perfil *perfil = instance();
  perfil->Label_Utilizador->setCaption(QString());
  perfil->Label_Minha_Senha->setCaption(QString());
  perfil->ending_ = true;
  perfil->Unload();
}

// Setting Cancel to 1 stops the unloading, and cancel() then puts the fields back and hides the
// window. With ending_ set, Cancel is left untouched and the window goes.
void Form_Perfil::Form_QueryUnload(int &Cancel) {
  // Closing from outside only cancels: the window holds the session.
  if (!ending_) {
    Cancel = 1;
    cancel();
  }
}

void Form_Perfil::hideWindow() {
  Hide();
}

// Goes back to the last copy, which is not always the one from the log-in: after an accepted
// update it holds the values that were sent. The hidden session boxes are not written here.
void Form_Perfil::cancel() {
  const Profile::Profile &p = loadedProfile_;
  Text_Nome->setText(p.nome);
  Text_Email->setText(p.email);
  Text_Dia->setText(p.dia);
  Text_Mes->setText(p.mes);
  Text_Ano->setText(p.ano);
  Text_Pais->setText(p.pais);
  // The photo changes only with the option.
  if (Opcao_Masculino->Value() != p.male) {
    selectGender(p.male);
  }
  Text_Senha_Actual->setText(loadedPasswords_.actual);
  Text_Nova_Senha->setText(loadedPasswords_.nova);
  Text_Confirmar->setText(loadedPasswords_.confirmar);
  hideWindow();
}

void Form_Perfil::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    cancel();
  }
}

// isHidden() reports the page's own state. isVisible() would also be false for the selected page
// whenever the window itself is hidden.
bool Form_Perfil::profileTabSelected() const {
  return !Frame_Perfil->isHidden();
}

// The selected tab is made one pixel taller to reach over the outline: with a picture 20 high it
// gets 21 and the other tab 20. The focus is set after the pages are switched, because a hidden
// box cannot take it.
void Form_Perfil::selectTab(bool profile) {
  const int h = skin()->pictureSize("Separador_Mini_Normal").height();
  Frame_Perfil->setVisible(profile);
  Frame_Senha->setVisible(!profile);
  Separador_Perfil->resize(Separador_Perfil->width(), profile ? h + 1 : h);
  Separador_Senha->resize(Separador_Senha->width(), profile ? h : h + 1);
  (profile ? Text_Nome : Text_Senha_Actual)->SetFocus();
}

// Works in two passes when the option has to change. With male selected, selectGender(false) sets
// Opcao_Feminino, whose Click calls selectGender(false) again; now the option agrees, and that
// second call draws the pictures and the photo. The return keeps the first call from drawing them
// twice.
void Form_Perfil::selectGender(bool male) {
  if (Opcao_Masculino->Value() != male) {
    (male ? Opcao_Masculino : Opcao_Feminino)->setValue(true); // runs its Click
    return;
  }
  Pic_Masculino->setPicture(skin()->picture(male ? "Opcao_Over" : "Opcao_Normal"));
  Pic_Feminino->setPicture(skin()->picture(male ? "Opcao_Normal" : "Opcao_Over"));
  showPhoto(!male);
}

void Form_Perfil::showPhoto(bool female) {
  Image_Foto->setPicture(skin()->picture(female ? "Foto_Feminino" : "Foto_Masculino"));
}

// The three password boxes share one mask state, so a new password box would have to be added to
// this list and to the one in the constructor.
void Form_Perfil::Check_Visualizar_Click() {
  AccountParts::showCheckPicture(visualizar_);
  const QString mascara = Check_Visualizar->Value() == 1 ? QString() : QStringLiteral("*");
  for (TextBox *t : {Text_Senha_Actual, Text_Nova_Senha, Text_Confirmar}) {
    t->setPasswordChar(mascara);
  }
}

void Form_Perfil::Pic_Visualizar_Click() {
  Check_Visualizar->setValue(Check_Visualizar->Value() == 1 ? 0 : 1);
}

void Form_Perfil::Label_Esqueceu_Click() {
  Form_Recuperar_Conta::instance()->Show(Modal);
}

// Sends the page being shown without asking whether it has changed, and leaves the window open;
// Label_Ok_Click is the one that skips unchanged pages and hides the window.
void Form_Perfil::Label_Actualizar_Click() {
  if (profileTabSelected()) {
    updateProfile();
  } else {
    updatePassword();
  }
}

// Sends what has changed on either page, then hides the window. The first update that does not
// succeed ends the method, with the window open on the page concerned.
void Form_Perfil::Label_Ok_Click() {
  const bool profileShown = profileTabSelected();
  // The shown page goes first. Started from the password tab, the list is {false, true}:
  // passwords, then profile.
  for (const bool profile : {profileShown, !profileShown}) {
    const bool pending = profile ? Profile::profilePending(profileFields(), loadedProfile_)
                                 : Profile::passwordsPending(passwordFields(), loadedPasswords_);
    if (!pending) {
      continue;
    }
    // On its own page, so that its checks show their strip and focus.
    if (profileTabSelected() != profile) {
      selectTab(profile);
    }
    if (!(profile ? updateProfile() : updatePassword())) {
      return;
    }
  }
  // Only reached when nothing is left to send. The tab the user started from is selected again, so
  // the window opens on it next time.
  if (profileTabSelected() != profileShown) {
    selectTab(profileShown);
  }
  hideWindow();
}

// Call this after the controls have been filled: it takes whatever they hold as the unchanged
// state, so edits made before the call could no longer be cancelled or seen as pending.
void Form_Perfil::keepFieldsAsLoaded() {
  loadedProfile_ = profileFields();
  loadedPasswords_ = passwordFields();
}

// Gathers the full record, hidden session boxes included, because the request and the loaded copy
// are both made from this one structure.
Profile::Profile Form_Perfil::profileFields() const {
  Profile::Profile p;
  p.utilizador = Label_Utilizador->Caption();
  p.email = Text_Email->Text();
  p.male = Opcao_Masculino->Value();
  p.dia = Text_Dia->Text();
  p.mes = Text_Mes->Text();
  p.ano = Text_Ano->Text();
  p.pais = Text_Pais->Text();
  p.nome = Text_Nome->Text();
  p.servidor = Text_Servidor->Text();
  p.usuario = Text_Usuario->Text();
  p.senha2 = Text_Password->Text();
  p.perfil = Text_Perfil->Text();
  return p;
}

// The values fill the structure by position, so their order has to stay that of its members:
// actual, nova, confirmar.
Profile::Passwords Form_Perfil::passwordFields() const {
  return {Text_Senha_Actual->Text(), Text_Nova_Senha->Text(), Text_Confirmar->Text()};
}

// Returns true only when the service has accepted the profile; Label_Ok_Click relies on this to
// decide whether to go on.
bool Form_Perfil::updateProfile() {
  Erro.hide();
  const Profile::ProfileCheck verificacao = Profile::checkProfile(Text_Email->Text());
  if (verificacao != Profile::ProfileCheck::Passed) {
    Erro.show(mensagens_.text(Profile::messageKey(verificacao)));
    Text_Email->SetFocus();
    return false;
  }
  // The fields are read once: the same p that is sent becomes the loaded copy below, so the copy
  // matches what the service accepted.
  const Profile::Profile p = profileFields();
  const Module_Online::Resultado r = Module_Online::Pedir(Profile::profileRequest(p), false);
  if (r.Falhou) {
    mensagens_.showFailure(r.Numero_Erro, r.Descricao_Erro);
    return false;
  }
  if (!Profile::accepted(r)) {
    return false;
  }
  // Renewed only after acceptance. On the earlier exits the old copy stays, so the edits can still
  // be cancelled or sent again.
  loadedProfile_ = p;
  Mostrar_Mensagem("Information", mensagens_.text("Info_Profile_Update"));
  return true;
}

// Checks the three boxes against the session's password in Label_Minha_Senha before anything is
// sent. True means that the service accepted the change; each other way out returns false and
// leaves that session password as it was.
bool Form_Perfil::updatePassword() {
  const Profile::Passwords senhas = passwordFields();
  const Profile::PasswordCheck verificacao =
      Profile::checkPassword(senhas, Label_Minha_Senha->Caption());
  if (verificacao == Profile::PasswordCheck::Empty) {
    return false;
  }
  Erro2.hide();
  switch (verificacao) {
  // The braces are needed because caixas is initialised inside the case, and a jump to a later
  // label may not cross an initialisation. The array follows the field order, so index 1 stands
  // for Text_Nova_Senha.
  case Profile::PasswordCheck::Incomplete: {
    Erro2.show(mensagens_.text(Profile::messageKey(verificacao)));
    TextBox *const caixas[] = {Text_Senha_Actual, Text_Nova_Senha, Text_Confirmar};
    caixas[Profile::firstEmpty(senhas)]->SetFocus();
    return false;
  }
  case Profile::PasswordCheck::WrongCurrent:
    Erro2.show(mensagens_.text(Profile::messageKey(verificacao)));
    Text_Senha_Actual->setText(QString());
    Text_Nova_Senha->setText(QString());
    Text_Confirmar->setText(QString());
    Text_Senha_Actual->SetFocus();
    return false;
  // The current password has passed its check by now and is kept; only the new one and its
  // confirmation are typed again.
  case Profile::PasswordCheck::TooShort:
  case Profile::PasswordCheck::Mismatch:
    Erro2.show(mensagens_.text(Profile::messageKey(verificacao)));
    Text_Nova_Senha->setText(QString());
    Text_Confirmar->setText(QString());
    Text_Nova_Senha->SetFocus();
    return false;
  default:
    break;
  }
  const Module_Online::Resultado r = Module_Online::Pedir(
      Profile::passwordRequest(Label_Utilizador->Caption(), senhas.nova), false);
  if (r.Falhou) {
    mensagens_.showFailure(r.Numero_Erro, r.Descricao_Erro);
    return false;
  }
  if (!Profile::accepted(r)) {
    return false;
  }
  // The next change is checked against this caption, so it has to follow the accepted password;
  // otherwise the old one would still be asked for.
  Label_Minha_Senha->setCaption(senhas.nova);
  // The boxes keep their text after a change. Storing the same three values makes the copy equal
  // to them, so that Ok does not take them for a new change.
  loadedPasswords_ = senhas;
  Mostrar_Mensagem("Information", mensagens_.text("Info_Password_Changed"));
  return true;
}
