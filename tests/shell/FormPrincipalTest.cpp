#include "core/Module_Geral.h"
#include "shell/Form_Principal.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

TEST(FormPrincipal, CloseOperationEndsTheProgram) {
  // The start-up reads a program folder and may report on it: neither may block.
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Module_Geral::replaceMessageBox([](const QString &, const QString &) {});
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
  Module_Geral::replaceMessageBox({});
}
