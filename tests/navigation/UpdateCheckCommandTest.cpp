// Help 3: the update check answers later; when it has, the update bar shows and the
// window is laid out again, so the panes make room for the bar.
#include "navigation/NavigationFixture.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"

#include <QCoreApplication>
#include <QElapsedTimer>

TEST_F(NavigationTest, CheckForUpdatesShowsTheBarWhenTheCheckAnswers) {
  // A port nobody listens on: the check fails, off the window's thread.
  Module_INI::Escrever_INI("Online", "Service_Host", "http://127.0.0.1:1",
                           Module_Geral::Ficheiro_Propriedades);
  w->Barra_Actualizar->hide();
  w->Desenhar_Formulario();
  const int musicHeight = w->Grelha_Musica->height();

  w->Label_Menu_Click(5);
  w->Menu_Ajuda_Click(3);
  EXPECT_FALSE(w->Menu_Aberto);
  QElapsedTimer t;
  t.start();
  while (w->Barra_Actualizar->isHidden() && t.elapsed() < 20000) {
    EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ASSERT_FALSE(w->Barra_Actualizar->isHidden());
  EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
  // The panes end above the bar: the window was laid out again.
  EXPECT_LT(w->Grelha_Musica->height(), musicHeight);
  EXPECT_LE(w->Grelha_Musica->y() + w->Grelha_Musica->height(), w->Barra_Actualizar->y());
  // Pages that only the whole pass places (the vertical adjustment leaves them).
  for (QWidget *page : std::initializer_list<QWidget *>{w->Frame_My_Drive, w->Frame_Programas}) {
    EXPECT_LE(page->y() + page->height(), w->Barra_Actualizar->y())
        << page->objectName().toStdString();
  }
}
