#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/TextBox.h"

#include <functional>

// The add-link window: the logged-in user submits a music link (address, title,
// artist) to the shared catalogue, with the user's name and the date the opener put
// in Text_Data. After a submission the window stays open with empty fields.
class Form_Adicionar : public SkinnedForm<Form_Adicionar> {
  Q_OBJECT
public:
  Form_Adicionar();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();
  // OK and its caption are enabled exactly when the three typed fields hold text.
  void Verificar_Preenchimento();

  void Botao_Ok_Click();
  void Botao_Cancelar_Click();

  // The name of the logged-in user that a submission sends as Adicionado; the
  // session store provides it (empty until one is set).
  static void setLoggedInUser(std::function<QString()> user);

  Label *Label_Servidor;
  PictureBox *Barra_Text_Servidor;
  TextBox *Text_Servidor;
  Shape *Contorno_Servidor;
  Label *Label_Musica;
  PictureBox *Barra_Text_Titulo;
  TextBox *Text_Titulo;
  Shape *Contorno_Titulo;
  Label *Label_Artista;
  PictureBox *Barra_Text_Artista;
  TextBox *Text_Artista;
  Shape *Contorno_Artista;
  Label *Label_Data;
  PictureBox *Barra_Text_Data;
  TextBox *Text_Data;
  Shape *Contorno_Data;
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
  void connectTextBox(TextBox *Texto, Shape *Contorno);
  void setOkEnabled(bool on);
  void showFailure(long Numero, const QString &Descricao);

  PushButton ok_, cancelar_;
  // The add-link request is waiting (the window's events run meanwhile).
  bool sending_ = false;
  // Texts of the messages, kept when the language texts are loaded.
  QString Info_Link_Add_Success, Info_Thank_You;
  QString Label_Error, Label_Description, Error_Execution, Error_Connect, Error_Internet;
};
