#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// The preferences window. Its option controls are the live settings of the whole
// program: the first reference loads the window, which fills them from the
// settings file; it is only ever hidden, so they keep their values for the run.
class Form_Preferencias : public FormOf<Form_Preferencias> {
  Q_OBJECT
public:
  Form_Preferencias();

  // Fills the live settings from the settings file.
  void Verificar_Opcoes_Programa();
  // Writes the options to the settings file.
  void Salvar_Valores();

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

protected:
  void Form_Load() override;

private:
  void Check_Wallpaper_Click();
};
