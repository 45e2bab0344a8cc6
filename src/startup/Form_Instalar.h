#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/ControlArray.h"

#include <memory>

class LibraryReadAhead;

// The component window: runs at every start, makes the program folders and checks
// that every component of Components is present in the system's component folder.
// It shows itself only when one is missing, offering to copy and register it; then
// it opens the media-import window on a first run, else the main window, and closes.
class Form_Instalar : public SkinnedForm<Form_Instalar> {
  Q_OBJECT
public:
  // The reads of the library begun at start go to the main window this opens.
  explicit Form_Instalar(std::unique_ptr<LibraryReadAhead> reads);
  Form_Instalar();
  ~Form_Instalar() override;

  void Botao_Cancelar_Click();
  // The registration pass.
  void Botao_Ok_Click();
  void Carregar_Skin();
  void Desenhar_Formulario();
  // Loads the component library and runs its registration entry (mode 1) or its
  // unregistration entry (mode 2) on a worker thread; a code 0 to 5 (Components::Result).
  int Registar_Componente(const QString &Caminho, int Modo);
  void Registar_Ocx_Componente(const QString &Caminho);
  // Shows the window on the first missing component, else goes on to the next window.
  void Verificar_Componentes();
  // Makes the seven program folders that are missing; false when one cannot be made.
  bool Verificar_Pastas();
  void Carregar_Idioma();

  // The system's component folder, fixed at load.
  QString Pasta_Sistema;
  // The highlighted row of the component list.
  int Linha_Realcada = 0;

  Label *Label_Informacao;
  PictureBox *Frame_Componentes;
  PictureBox *Lista_Componentes;
  ControlArray<Label> Label_Componente;
  ControlArray<Label> Shape_Sombra;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  void Botao_Fechar_Click();

  // Moves the highlight to row i.
  void highlightRow(int i);
  bool componentPresent(int i) const;
  // Opens the media-import window on a first run, else the main window, and closes.
  void openNextWindow();
  // A failed load: the standard error message, then the window as far as it was built.
  void loadFailed(long Numero, const QString &Descricao);
  void showCentred();
  void paintListFrame();

  PushButton ok_, cancelar_;

  QStringList componentes_;
  QString texto_Label_Error_;
  QString texto_Label_Description_;
  QString texto_Error_Execution_;
  QString texto_Error_Register_;
  QString texto_Error_Suggestion_;
  std::unique_ptr<LibraryReadAhead> reads_;
};
