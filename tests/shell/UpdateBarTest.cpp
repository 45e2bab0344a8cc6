// The update bar's close image: the bar goes and the window is laid out as if it had
// never shown.
#include "shell/Form_Principal.h"
#include "shell/LayoutTables.h"

#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Lays a window out with the update bar showing, clicks the bar's close image and compares the
// result with the table for the same case without the bar, at two sizes and view modes.
TEST(UpdateBar, TheCloseImageHidesTheBarAndGivesItsRoomBack) {
  TempProgramFolder folder;
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Form_Preferencias::instance()->Check_Ver_Playlist->setValue(0);
  for (const Case c : {Case{1370, 746}, Case{1920, 1080, false, false, false, "1"}}) {
    SCOPED_TRACE(
        QStringLiteral("%1 x %2 view %3").arg(c.width).arg(c.height).arg(c.view).toStdString());
    Form_Principal w;
    w.resize(c.width, c.height);
    w.Frame_Capa->show();
    w.Visualizacao_Actual = QLatin1String(c.view);
    w.Barra_Actualizar->show();
    w.Desenhar_Formulario();
    w.Desenhar_Formulario();
    Case withBar = c;
    withBar.updateBar = true;
    // Checked before the click, so that a layout already wrong with the bar is not blamed on
    // closing it.
    ASSERT_EQ(differences(expected(withBar, w), dump(w)), "");

    WindowTest::click(w.Close_Barra_Actualizar, {8, 8});
    EXPECT_TRUE(w.Barra_Actualizar->isHidden());
    // No layout call stands between click and dump: the click itself must redo the layout.
    EXPECT_EQ(differences(expected(c, w), dump(w)), "");
  }
}

} // namespace
