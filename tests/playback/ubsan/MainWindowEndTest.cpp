// The main window goes while the position hold watches it: its destruction hides it
// and takes its children, and none of that may reach the hold as if the window were
// still whole. Built with UndefinedBehaviorSanitizer, which ends the run at a read
// of the going window as a main window.
#include "core/Module_Geral.h"
#include "shell/Form_Principal.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowEnd, TheWindowGoesWhileOnScreen) {
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  // No message box waits for an answer.
  Module_Geral::replaceMessageBox([](const QString &, const QString &) {});
  auto *w = new Form_Principal;
  w->Show();
  WindowTest::settle();
  ASSERT_TRUE(w->isVisible());
  delete w;
  WindowTest::settle();
  Module_Geral::replaceMessageBox({});
}

} // namespace
