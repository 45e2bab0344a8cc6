#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Line.h"
#include "platform/forms/TextBox.h"

class QScrollBar;

// The preferences window. Its option controls are the live settings of the whole
// program: the first reference loads the window, which fills them from the
// settings file; it is only ever hidden, so they keep their values for the run.
class Form_Preferencias : public SkinnedForm<Form_Preferencias> {
  Q_OBJECT
public:
  Form_Preferencias();

  // Fills the live settings from the settings file.
  void Verificar_Opcoes_Programa();
  // Whether the now-playing list is kept from one run to the next: the check box while
  // this window exists, else the settings file, without making the window.
  static bool keepsList();
  // Writes the options to the settings file and applies the wallpaper rule to the
  // main window again.
  void Salvar_Valores();
  // Puts the texts of the current language on the window.
  void Carregar_Idioma();
  // Puts the skin's pictures and colours on the window.
  void Carregar_Skin();
  // Sizes the window and places every part.
  void Desenhar_Formulario();
  // Fills the language list from the language files.
  void Carregar_Idiomas_Existentes();
  // Gives the other pages the top and height of the General page.
  void Ajustar_Frames();

  // Live settings.
  TextBox *Text_Lingua;
  TextBox *Text_Tela_Cheia;
  CheckBox *Check_Downloads;
  TextBox *Text_Downloads;
  CheckBox *Check_Guardar_Lista;
  CheckBox *Check_Actualizacoes;
  CheckBox *Check_Tray;
  CheckBox *Check_Ver_Playlist;
  CheckBox *Check_Ver_Capa;
  CheckBox *Check_Wallpaper;
  TextBox *Text_Wallpaper;

  // Index of the highlighted entry of the language list.
  int Lingua_Realcada = 0;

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

  // Centre.
  FlexGrid *Lista_Opcoes;
  Line *Linha_Vertical;
  Label *Label_Topico_Selecionado;
  Line *Linha_Horizontal;
  Shape *Shape_Info;
  Label *Label_Info;
  Label *Label_Close;

  // General page.
  PictureBox *Frame_Geral;
  Label *Label_Downloads;
  PictureBox *Barra_Text_Downloads;
  PictureBox *Botao_Selecionar_Pasta;
  Shape *Contorno_Downloads;
  PictureBox *Pic_Downloads;
  PictureBox *Pic_Guardar_Lista;
  PictureBox *Pic_Actualizacoes;
  PictureBox *Pic_Tray;

  // View page.
  PictureBox *Frame_Visualizacao;
  PictureBox *Pic_Ver_Playlist;
  PictureBox *Pic_Ver_Capa;

  // Language page.
  PictureBox *Frame_Idioma;
  Label *Label_Idioma_Programa;
  PictureBox *Barra_Text_Lingua;
  Image *Seta_Lingua;
  Shape *Contorno_Lingua;
  PictureBox *Lista_Linguas;
  ControlArray<Label> Shape_Sombra_Lingua;
  ControlArray<Label> Label_Lingua;

  // Skin page.
  PictureBox *Frame_Skin;
  Label *Label_Wallpaper;
  PictureBox *Barra_Text_Wallpaper;
  PictureBox *Botao_Pesquisar;
  Shape *Contorno_Wallpaper;
  PictureBox *Pic_Wallpaper;

  // Event handlers, public so that other code can press the window's buttons.
  void Botao_Actualizar_Click();
  void Botao_Ok_Click();
  void Botao_Cancelar_Click();
  void Botao_Fechar_Click();
  void Label_Close_Click();
  void Lista_Opcoes_Click();
  void Seta_Lingua_Click();
  void Label_Lingua_Click(int Index);
  void Label_Lingua_MouseMove(int Index);
  void Botao_Pesquisar_Click();
  void Botao_Selecionar_Pasta_Click();

  // Whether the information bar is shown.
  bool infoBarVisible() const;

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void connectEvents();
  // The main window's wallpaper rule, when the main window is loaded.
  void applyWallpaperToMainWindow();
  void Form_KeyPress(int &KeyAscii);
  void Fechar_Listas();
  void Ocultar_Paginas();
  void leave();
  // Writes the chosen language and refreshes every window's texts in it.
  void applyLanguage();
  // Shows the check box's value on its picture and applies its side effect.
  void Actualizar_Check(CheckBox *Caixa);
  // Places the language entries under the list's scroll position.
  void placeLanguages();

  QScrollBar *Rolar_Linguas;
  Shape *listBorder_;
  QList<QPair<CheckBox *, PictureBox *>> checks_;
  PushButton actualizar_, ok_, cancelar_;
  int alturaEntrada_ = 16;
};
