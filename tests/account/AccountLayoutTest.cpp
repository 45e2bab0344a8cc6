#include "AccountWindowFixture.h"

namespace {

// The dialogs take their width from the skin's text box (365): twice the margin of
// 16, the box and 20; the buttons sit at the right of the bar, their top margin apart.
TEST_F(AccountWindows, DialogsAreAsWideAsTheSkinsTextBox) {
  struct Case {
    const char *name;
    Form *window;
    PictureBox *ok, *cancel;
    int height; // with 13-pixel captions
  };
  const std::vector<Case> cases = {
      {"Form_Login", Form_Login::instance(), Form_Login::instance()->Botao_Ok,
       Form_Login::instance()->Botao_Cancelar,
       6 * 16 + 21 + 24 + 21 + 2 * 13 + 2 * 26 + 13 + 2 * 13 + 41},
      {"Form_Criar", Form_Criar::instance(), Form_Criar::instance()->Botao_Ok,
       Form_Criar::instance()->Botao_Cancelar, 24 + 21 + 4 * 13 + 4 * 26 + 13 + 41 + 5 * 16 + 33},
      {"Form_Reportar_Erro", Form_Reportar_Erro::instance(),
       Form_Reportar_Erro::instance()->Botao_Ok, Form_Reportar_Erro::instance()->Botao_Cancelar,
       3 * 16 + 24 + 21 + 3 * 13 + 2 * 26 + 127 + 41 + 36},
      {"Form_Recuperar_Conta", Form_Recuperar_Conta::instance(),
       Form_Recuperar_Conta::instance()->Botao_Ok, nullptr,
       24 + 21 + 13 + 26 + 13 + 17 + 41 + 4 * 16 + 12},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.window->width(), 2 * 16 + 365 + 20);
    EXPECT_NEAR(c.window->height(), c.height, 12); // captions follow the fonts installed
    EXPECT_EQ(c.ok->size(), QSize(96, 26));
    if (c.cancel != nullptr) {
      EXPECT_EQ(c.cancel->x() + 96 + c.cancel->y(), c.cancel->parentWidget()->width() + 1);
      EXPECT_EQ(c.ok->x() + 96 + c.ok->y(), c.cancel->x());
    } else {
      EXPECT_NEAR(c.ok->x() + 48, c.ok->parentWidget()->width() / 2, 1);
    }
  }
  Form_Login *login = Form_Login::instance();
  EXPECT_EQ(login->Barra_Text_Senha->geometry(),
            QRect(16, login->Label_Senha->y() + login->Label_Senha->height() + 3, 365, 26));
  EXPECT_EQ(login->Pic_Lembrar->pos(), login->Check_Lembrar->pos());
  EXPECT_EQ(login->Check_Lembrar->width(), 365);
}

} // namespace
