#pragma once

#include "platform/forms/Form.h"

// The main window.
class Form_Principal : public FormOf<Form_Principal> {
  Q_OBJECT
public:
  Form_Principal();

  // The main window's close operation: ends the program; it does not return to
  // a running window.
  void Botao_Fechar_Click();
};
