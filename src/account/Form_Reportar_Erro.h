#pragma once

#include "account/AccountParts.h"
#include "core/SkinnedForm.h"
#include "platform/forms/ControlArray.h"

#include <QStringList>

// The technical-support window: an address for the answer, a subject chosen from
// a drop-down of four, and a message, sent to the support page. Created at each
// opening (modal), destroyed when it closes; after a message is sent it stays open
// with empty fields.
class Form_Reportar_Erro : public SkinnedForm<Form_Reportar_Erro> {
  Q_OBJECT
public:
  Form_Reportar_Erro();

  void Carregar_Skin();
  void Desactivar_Objectos();
  void Activar_Objectos();
  void Limpa_Campos();
  void Desenhar_Formulario();
  void Verificar_o_Prenchimento();
  void Carregar_Idioma();

  // Sends the message (Send, its caption, Enter on Send).
  void Label_Ok_Click();

  AccountParts::ErrorBand Erro;
  Label *Label_De;
  Label *Label_Info;
  PictureBox *Barra_Text_Email;
  TextBox *Text_Email;
  Shape *Contorno_Email;
  Label *Label_Texto;
  PictureBox *Barra_Text_Assunto;
  TextBox *Text_Assunto;
  PictureBox *Seta_Assunto;
  Shape *Contorno_Assunto;
  PictureBox *Lista_Assunto;
  ControlArray<Label> Label_Assunto;
  ControlArray<Label> Shape_Sombra;
  // The subject texts in order, from which the rows are built.
  QStringList List1;
  Label *Label_Mensagem;
  PictureBox *Barra_Text_Mensagem;
  TextBox *Text_Mensagem;
  Shape *Contorno_Mensagem;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

  // The highlighted row of the drop-down.
  int Assunto_Realcado = 0;

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

private:
  void connectEvents();
  void closeWindow();
  void hideList();
  void Seta_Assunto_Click();
  void Label_Assunto_Click(int Index);
  void Label_Assunto_MouseMove(int Index);
  void buildSubjectRows();

  AccountParts::TextField email_, assunto_, mensagem_;
  PushButton ok_, cancelar_;
  AccountParts::KeptMessages mensagens_;
  // The four subject texts kept by the language step.
  QStringList assuntos_;
};
