#pragma once

#include "account/AccountParts.h"
#include "account/ProfileUpdates.h"
#include "core/SkinnedForm.h"

// The my-account window, which is also the session store: the log-in fills its
// controls, every online feature reads the user's name from Label_Utilizador,
// and it keeps them while hidden. Its Cancel, close button, Esc and a close from
// outside put both tabs back to what was last loaded or sent, then hide it; Ok
// first sends the edits not yet sent. It is destroyed only by the end of the
// session (endSession).
class Form_Perfil : public SkinnedForm<Form_Perfil> {
  Q_OBJECT
public:
  Form_Perfil();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  // Log-off: empties the user's name and password, then destroys the window with
  // every field of the session. Nothing happens when the window does not exist.
  static void endSession();

  // Selects the gender option, its mark and its default photo, as a click does.
  void selectGender(bool male);
  // The default photo of a gender.
  void showPhoto(bool female);
  // Shows a tab: the profile page (true) or the password page.
  void selectTab(bool profile);
  bool profileTabSelected() const;

  // The Update action on the tab on show.
  void Label_Actualizar_Click();
  // Sends each tab's edits not yet sent as Update does, the tab on show first,
  // and hides the window once the service took them all; a failed check, a
  // failure or a refusal keeps it open with the edits.
  void Label_Ok_Click();

  // Takes what the fields hold now as loaded: Ok sends only what differs from
  // it, and Cancel puts it back. The load step runs it, and the log-in once it has
  // filled the session.
  void keepFieldsAsLoaded();

  // Session data.
  Label *Label_Utilizador;
  Label *Label_Minha_Senha;
  TextBox *Text_Perfil;
  TextBox *Text_Servidor;
  TextBox *Text_Usuario;
  TextBox *Text_Password;

  // Tabs.
  PictureBox *Separador_Perfil;
  Label *Label_Perfil;
  Shape *Shape_Perfil;
  PictureBox *Separador_Senha;
  Label *Label_Senha;
  Shape *Shape_Senha;
  Shape *Shape_Frame;

  // Profile page.
  PictureBox *Frame_Perfil;
  AccountParts::ErrorBand Erro;
  Label *Label_Nome_Completo;
  TextBox *Text_Nome;
  Label *Label_Email;
  TextBox *Text_Email;
  Label *Label_Data_Nascimento;
  TextBox *Text_Dia;
  TextBox *Text_Mes;
  TextBox *Text_Ano;
  Label *Label_Pais;
  TextBox *Text_Pais;
  Label *Label_Genero;
  OptionButton *Opcao_Masculino;
  OptionButton *Opcao_Feminino;
  PictureBox *Pic_Masculino;
  PictureBox *Pic_Feminino;
  PictureBox *Moldura_Foto;
  Image *Image_Foto;

  // Password page.
  PictureBox *Frame_Senha;
  AccountParts::ErrorBand Erro2;
  Label *Label_Senha_Actual;
  TextBox *Text_Senha_Actual;
  Label *Label_Nova_Senha;
  TextBox *Text_Nova_Senha;
  Label *Label_Confirmar;
  TextBox *Text_Confirmar;
  CheckBox *Check_Visualizar;
  PictureBox *Pic_Visualizar;
  Label *Label_Esqueceu;

  // Buttons.
  PictureBox *Botao_Actualizar;
  Label *Label_Actualizar;
  Shape *Contorno_Actualizar;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

protected:
  void Form_Load() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  void Form_QueryUnload(int &Cancel) override;

private:
  void connectEvents();
  void hideWindow();
  // Cancel: the fields of both tabs back to what was last loaded or sent, then hidden.
  void cancel();
  Account::Profile::Profile profileFields() const;
  Account::Profile::Passwords passwordFields() const;
  // Each true when the service took the update.
  bool updateProfile();
  bool updatePassword();
  void Check_Visualizar_Click();
  void Pic_Visualizar_Click();
  void Label_Esqueceu_Click();

  AccountParts::TextField nome_, email_, dia_, mes_, ano_, pais_;
  AccountParts::TextField actual_, nova_, confirmar_;
  AccountParts::CheckPicture visualizar_;
  PushButton actualizar_, ok_, cancelar_;
  AccountParts::KeptMessages mensagens_;
  // What the fields held when last loaded or sent.
  Account::Profile::Profile loadedProfile_;
  Account::Profile::Passwords loadedPasswords_;
  bool ending_ = false;
};
