#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/TextBox.h"

class QScrollArea;

// The first-run window: the language of the user interface (the window speaks the
// language picked at once) and a desktop shortcut. Ok stores the language, makes the
// shortcut when asked and hands over to the component window; Cancel, the close
// mark and Esc end the program without storing anything.
class Form_Setup : public SkinnedForm<Form_Setup> {
  Q_OBJECT
public:
  Form_Setup();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();
  // Makes the five program folders a first run needs when they are missing.
  void Verificar_Pastas();

  // Ok and Cancel.
  void Label_Ok_Click();
  void Label_Cancelar_Click();

  // The highlighted row of the language list.
  int Linha_Realcada = 0;

  PictureBox *Barra_Setup;
  ControlArray<Shape> Shape_Setup;
  Label *Label_Bem_Vindo;
  Label *Label_Defina;
  Image *Image_Logo;
  Label *Label_Idioma;
  PictureBox *Barra_Text_Lingua;
  TextBox *Text_Lingua;
  Shape *Contorno_Lingua;
  PictureBox *Seta_Lingua;
  CheckBox *Check_Atalho;
  PictureBox *Pic_Atalho;
  PictureBox *Lista_Linguas;
  // The rows lie on this sheet, which scrolls inside the list when it holds more.
  QScrollArea *Area_Linguas;
  PictureBox *Folha_Linguas;
  ControlArray<Label> Label_Lingua;
  ControlArray<Label> Shape_Sombra;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

  // The file name of the desktop shortcut.
  static QString shortcutFile();

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  void mousePressEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void connectEvents();
  void Botao_Fechar_Click();
  void Seta_Lingua_Click();
  void hideList();
  void Label_Lingua_MouseMove(int i);
  void Label_Lingua_Click(int i);
  void Pic_Atalho_Click();
  void Check_Atalho_Click();
  void Text_Lingua_KeyDown(int &KeyCode, int Shift);

  void createShortcut();
  void fillLanguageList();
  void connectRow(Label *linha, int i);

  PushButton ok_, cancelar_;
};
