#pragma once

#include "account/AccountParts.h"
#include "core/SkinnedForm.h"

// The account-creation window: a user name, an e-mail address and a password
// twice, checked on the spot and sent to the service. Created at each opening,
// destroyed when it closes.
class Form_Criar : public SkinnedForm<Form_Criar> {
  Q_OBJECT
public:
  Form_Criar();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();
  // Ok and its caption are enabled exactly when no box is empty.
  void Verificar_Preenchimento();

  // Creates the account (Ok, its caption, Enter on Ok).
  void Botao_Ok_Click();

  AccountParts::ErrorBand Erro;
  Label *Label_Utilizador;
  PictureBox *Barra_Text_Utilizador;
  TextBox *Text_Utilizador;
  Shape *Contorno_Utilizador;
  Label *Label_Email;
  PictureBox *Barra_Text_Email;
  TextBox *Text_Email;
  Shape *Contorno_Email;
  Label *Label_Senha;
  PictureBox *Barra_Text_Senha;
  TextBox *Text_Senha;
  Shape *Contorno_Senha;
  Label *Label_Confirmar;
  PictureBox *Barra_Text_Confirmar;
  TextBox *Text_Confirmar;
  Shape *Contorno_Confirmar;
  CheckBox *Check_Visualizar;
  PictureBox *Pic_Visualizar;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

protected:
  void Form_Load() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  void closeWindow();
  void Check_Visualizar_Click();
  void Pic_Visualizar_Click();
  void Text_Utilizador_LostFocus();

  AccountParts::TextField utilizador_, email_, senha_, confirmar_;
  AccountParts::CheckPicture visualizar_;
  PushButton ok_, cancelar_;
  AccountParts::KeptMessages mensagens_;
};
