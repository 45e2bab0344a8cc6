#pragma once

#include "account/AccountParts.h"
#include "account/Recovery.h"
#include "core/LvProgressBar.h"
#include "core/SkinnedForm.h"
#include "platform/forms/Timer.h"

// The access-recovery window: asks the service for the account of an e-mail
// address and mails its user name and password there, one second after the
// answer (Timer1). Created at each opening (modal), destroyed when it closes or
// after a mail has gone out.
class Form_Recuperar_Conta : public SkinnedForm<Form_Recuperar_Conta> {
  Q_OBJECT
public:
  Form_Recuperar_Conta();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  // The request (OK, its caption, Enter on OK or in the e-mail box).
  void Botao_Ok_Click();
  // The sending.
  void Timer1_Timer();

  AccountParts::ErrorBand Erro;
  Label *Label_Email;
  PictureBox *Barra_Text_Email;
  TextBox *Text_Email;
  Shape *Contorno_Email;
  Label *Label_Conectando;
  LvProgressBar *ProgressBar1;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  Timer *Timer1;

  // The mail as the request prepares it (never shown); the sender's name is
  // "Corvidane" (Account::Recovery::message), the password stays in the server settings.
  QString Text_Email_Conta;
  QString Text_Email_Remetente;
  QString Text_Nome_Destinatario;
  QString Text_Email_Destinatario;
  QString Text_Assunto;
  QString Text_Mensagem;

protected:
  void Form_Load() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  void closeWindow();
  void ready();
  void Aparar_Campos_Mensagem();
  void Limpar_Campos_Mensagem();

  AccountParts::TextField email_;
  PushButton ok_;
  AccountParts::KeptMessages mensagens_;
  // The mail server of the installation, with its password.
  Mail::Server servidor_;
  QString Utilizador_Recuperado;
  QString Senha_Recuperada;
  // The tick is sending the mail (the window takes events meanwhile).
  bool sending_ = false;
  // Closed while sending: the tick unloads the window once the send has ended.
  bool closeAsked_ = false;
};
