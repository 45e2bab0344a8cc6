// The main window's restored and least sizes, as numbers.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "platform/forms/Twips.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Checks the two sizes in pixels, then maximises and restores a window and checks its size in
// twips.
TEST(WindowSizes, RestoredIs13200By9000TwipsAndTheLeast13200By8616) {
  TempProgramFolder folder;
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  ASSERT_EQ(Twips::perPixelX(), 15);
  ASSERT_EQ(Twips::perPixelY(), 15);
  // At 15 twips to the pixel, 13200 gives 880 and 9000 gives 600; 8616 gives 574.4, kept as 574.
  EXPECT_EQ(Form_Principal::restoredWindowSize(), QSize(880, 600));
  EXPECT_EQ(Form_Principal::minimumWindowSize(), QSize(880, 574));

  Form_Principal w;
  w.Botao_Maximizar_Click();
  w.Botao_Restaurar_Click();
  EXPECT_EQ(w.Width(), 13200);
  EXPECT_EQ(w.Height(), 9000);
  EXPECT_FALSE(w.Maximizado);
}

} // namespace
