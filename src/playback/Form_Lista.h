#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/FlexGrid.h"

// The playlist window beside the compact player: a snapshot of the first two
// columns of the main window's playing grid. Choosing a row selects it in the
// playing grid; a double-click plays it.
class Form_Lista : public SkinnedForm<Form_Lista> {
  Q_OBJECT
public:
  Form_Lista();

  FlexGrid *Grelha_Lista_Em_Reproducao;
  Image *Fundo_Barra_Player;

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  // The grid's events.
  void Grelha_Lista_Em_Reproducao_Click();
  void Grelha_Lista_Em_Reproducao_DblClick();
  void Botao_Fechar_Click();

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
};
