#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

TEST(FormPrincipal, CloseOperationEndsTheProgram) {
  // A program folder of its own: the main window's start-up opens its library.
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Form_Principal::instance()->Show();
  QTimer::singleShot(0, [] { Form_Principal::instance()->Botao_Fechar_Click(); });
  // A safety net so a broken close does not hang the suite.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Form_Principal::exists());
  EXPECT_TRUE(Form::loadedForms().isEmpty());
}
