#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/TextBox.h"

// The file-properties window: a file's path, name, date and size, and its four
// attributes, which Ok writes. The opener puts the path into Text_Ficheiro, calls
// Ver_Propriedades, puts the row's title on the name line and shows it modally.
class Form_Atributos : public SkinnedForm<Form_Atributos> {
  Q_OBJECT
public:
  Form_Atributos();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();
  // Fills the window from the path in Text_Ficheiro.
  void Ver_Propriedades();
  // Ticks each of the four boxes from its attribute of the file.
  void GetInfo(const QString &filen);

  // The file's length in bytes and its date as shown.
  qint64 FileSize = 0;
  QString Filedate;

  Label *Label_Caminho;
  PictureBox *Barra_Text_Ficheiro;
  TextBox *Text_Ficheiro;
  Shape *Contorno_Ficheiro;
  // Captions (1 name, 2 date, 3 size) and their values.
  ControlArray<Label> Label1;
  ControlArray<Label> Label2;
  CheckBox *Check_Ler;
  CheckBox *Check_Ocultar;
  CheckBox *Check_Arquivo;
  CheckBox *Check_Sistema;
  PictureBox *Pic_Ler;
  PictureBox *Pic_Ocultar;
  PictureBox *Pic_Arquivo;
  PictureBox *Pic_Sistema;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

  void Label_Ok_Click();
  void Botao_Cancelar_Click();

protected:
  void Form_Load() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  void Text_Ficheiro_Change();
  void Actualizar_Check(CheckBox *Caixa);
  void closeWindow();

  struct Attribute {
    CheckBox *caixa;
    PictureBox *imagem;
    unsigned bit;
  };
  QList<Attribute> attributes_;
  PushButton ok_, cancelar_;
};
