#pragma once

#include "account/AccountParts.h"
#include "account/Login.h"
#include "core/SkinnedForm.h"

#include <functional>
#include <optional>

// The log-in window: checks a user name and password with the service and, when
// they are accepted, opens the session, loads the user's lists, replays the
// waiting online action and remembers the user name when asked. Created at each
// opening (modal), destroyed when it closes.
class Form_Login : public SkinnedForm<Form_Login> {
  Q_OBJECT
public:
  Form_Login();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();
  // OK and its caption are enabled exactly when both boxes hold text.
  void Verificar_Preenchimento();

  // The log-in (OK, its caption, Enter in a text box).
  void Botao_Ok_Click();

  AccountParts::ErrorBand Erro;
  Label *Label_Utilizador;
  PictureBox *Barra_Text_Utilizador;
  TextBox *Text_Utilizador;
  Shape *Contorno_Utilizador;
  Label *Label_Senha;
  PictureBox *Barra_Text_Senha;
  TextBox *Text_Senha;
  Shape *Contorno_Senha;
  CheckBox *Check_Lembrar;
  PictureBox *Pic_Lembrar;
  Label *Label_Esqueceu;
  Label *Label_Criar_Conta;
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
  // Fills the session store from an accepted answer.
  void Ler_Dados_Utilizador(const Account::Login::UserRecord &Dados);
  void closeWindow();
  void Text_KeyPress(int &KeyAscii);
  void Text_Utilizador_LostFocus();
  void Check_Lembrar_Click();
  void Pic_Lembrar_Click();
  void Label_Criar_Conta_Click();
  void Label_Esqueceu_Click();
  // A step after the session has opened; its failure, if any.
  struct Failure {
    long number = 0;
    QString description;
  };
  static std::optional<Failure> attempt(const std::function<void()> &step);
  void replayPendingAction();

  AccountParts::TextField utilizador_, senha_;
  AccountParts::CheckPicture lembrar_;
  PushButton ok_, cancelar_;
};
