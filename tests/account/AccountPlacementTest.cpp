// Where the account windows open and their outline: centred in the screen's work
// area, the corners cut; the log-in window exactly as high as its rows.
#include "AccountWindowFixture.h"

#include "core/Module_Cantos_Arredondados.h"

#include <QScreen>

namespace {

struct Opened {
  const char *name;
  std::function<Form *()> open;
};

class AccountPlacement : public AccountWindows {
protected:
  const std::vector<Opened> windows = {
      {"Form_Login", [] { return open<Form_Login>(); }},
      {"Form_Criar", [] { return open<Form_Criar>(); }},
      {"Form_Reportar_Erro", [] { return open<Form_Reportar_Erro>(); }},
      {"Form_Perfil", [] { return open<Form_Perfil>(); }},
      {"Form_Recuperar_Conta", [] { return open<Form_Recuperar_Conta>(); }},
  };
};

TEST_F(AccountPlacement, EachWindowOpensCentredWithRoundedCorners) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Opened &o : windows) {
    SCOPED_TRACE(o.name);
    Form *w = o.open();
    ASSERT_LT(w->width(), area.width());
    ASSERT_LT(w->height(), area.height());
    EXPECT_EQ(w->pos(), QPoint(area.x() + (area.width() - w->width()) / 2,
                               area.y() + (area.height() - w->height()) / 2));
    EXPECT_EQ(w->mask(), Module_Cantos_Arredondados::roundedRegion(w->width(), w->height(), 7));
    EXPECT_FALSE(w->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(w->mask().contains(QPoint(w->width() / 2, 0)));
    closeAll();
  }
}

// Six margins of 16, 21, the title bar (24), the error band (21), the two captions,
// two text boxes (26), the check box, the two links and the button bar (41).
TEST_F(AccountPlacement, TheLogInWindowIsExactlyAsHighAsItsRows) {
  Form_Login *w = open<Form_Login>();
  const int rows = w->Label_Utilizador->height() + w->Label_Senha->height() +
                   w->Pic_Lembrar->height() + w->Label_Esqueceu->height() +
                   w->Label_Criar_Conta->height();
  EXPECT_EQ(w->Erro.Shape_Erro->height(), 21);
  EXPECT_EQ(w->height(), 6 * 16 + 21 + 24 + 21 + 2 * 26 + 41 + rows);
}

} // namespace
