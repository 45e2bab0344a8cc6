#pragma once

#include "platform/forms/Form.h"

// The media-import window of a first run.
class Form_Importar : public FormOf<Form_Importar> {
  Q_OBJECT
public:
  Form_Importar();

  // Opens the window, not modal. Until its folder scan is built, the window goes on
  // as when the user declines the import: no album scan, the main window opens and
  // this window closes.
  void Show();
};
