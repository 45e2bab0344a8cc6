#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/TextBox.h"

// The skinned message box: sized to its text, shown modally, destroyed after
// every answer. Module_Geral::Mostrar_Mensagem is the way in.
class Form_Mensagem : public SkinnedForm<Form_Mensagem> {
  Q_OBJECT
public:
  Form_Mensagem();

  void Carregar_Skin();
  void Desenhar_Formulario();
  void Carregar_Idioma();

  // Lays the box out for its content, centres it on the screen and shows it
  // modally; returns when it has closed.
  void showCentredModal();

  // What Module_Geral::Mostrar_Mensagem and showFixedError show (installWindows
  // hands them over): the box of a kind with its icon and buttons, or the fixed
  // error box titled "Erro"; each returns when the box has closed.
  static void showMessage(const QString &Tipo, const QString &Texto);
  static void showFixedError(const QString &Texto);
  // Destroys a box a caller prepared, when an observer answered in its place.
  static void discardPrepared();

  // content
  Image *Pic_Mensagem;
  Label *Label_Mensagem;
  CheckBox *Check_Remover;
  PictureBox *Pic_Remover;
  PictureBox *Barra_Text_Servidor;
  TextBox *Text_Servidor;
  Shape *Contorno_Servidor;
  // answers
  PictureBox *Botao_Sim;
  PictureBox *Botao_Ok;
  PictureBox *Botao_Nao;
  Label *Label_Sim;
  Label *Label_Ok;
  Label *Label_Nao;
  Shape *Contorno_Sim;
  Shape *Contorno_Ok;
  Shape *Contorno_Nao;

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  void showEvent(QShowEvent *e) override;

private:
  void connectEvents();
  void Botao_Sim_Click();
  void Botao_Nao_Click();
  void Botao_Ok_Click();
  void Botao_Fechar_Click();
  void Pic_Remover_Click();
  void Check_Remover_Click();

  void answer(const QString &Resposta);
  void closeBox();

  PushButton sim_, ok_, nao_;
  bool desenhando_ = false;
};
