#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

// The main window.
class Form_Principal : public FormOf<Form_Principal> {
  Q_OBJECT
public:
  Form_Principal();

  // The main window's close operation: ends the program; it does not return to
  // a running window.
  void Botao_Fechar_Click();

  // The user's wallpaper behind the Music link page, hidden unless switched on.
  Image *Fundo_Frame_Music_Link;
};
