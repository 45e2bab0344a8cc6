// Help 3: the update check answers later; when the service answered a version,
// the update bar shows and the window is laid out again, so the panes make room
// for the bar; a check that could not reach the service leaves the bar hidden.
#include "navigation/NavigationFixture.h"

#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Runs the Help menu's item and waits, with the hourglass on, until it is gone.
void checkFromHelpMenu(Form_Principal &w) {
  w.Label_Menu_Click(5);
  w.Menu_Ajuda_Click(3);
  EXPECT_FALSE(w.Menu_Aberto);
  QElapsedTimer t;
  t.start();
  while (w.cursor().shape() == Qt::WaitCursor && t.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
}

} // namespace

TEST_F(NavigationTest, CheckForUpdatesShowsTheBarWhenTheServiceAnswers) {
  ServicePeer peer;
  ASSERT_TRUE(peer.running());
  peer.override(QStringLiteral("/lumavox/verificarversao.asp"), 200, QStringLiteral("002"));
  Module_INI::Escrever_INI("Online", "Service_Host", peer.host(),
                           Module_Geral::Ficheiro_Propriedades);
  w->Barra_Actualizar->hide();
  w->Desenhar_Formulario();
  const int musicHeight = w->Grelha_Musica->height();

  checkFromHelpMenu(*w);
  ASSERT_FALSE(w->Barra_Actualizar->isHidden());
  // The panes end above the bar: the window was laid out again.
  EXPECT_LT(w->Grelha_Musica->height(), musicHeight);
  EXPECT_LE(w->Grelha_Musica->y() + w->Grelha_Musica->height(), w->Barra_Actualizar->y());
  // Pages that only the whole pass places (the vertical adjustment leaves them).
  for (QWidget *page : std::initializer_list<QWidget *>{w->Frame_My_Drive, w->Frame_Programas}) {
    EXPECT_LE(page->y() + page->height(), w->Barra_Actualizar->y())
        << page->objectName().toStdString();
  }
}

TEST_F(NavigationTest, CheckForUpdatesThatCannotConnectKeepsTheBarHidden) {
  // A port nobody listens on: the check fails, off the window's thread.
  Module_INI::Escrever_INI("Online", "Service_Host", "http://127.0.0.1:1",
                           Module_Geral::Ficheiro_Propriedades);
  w->Barra_Actualizar->hide();
  w->Desenhar_Formulario();
  const int musicHeight = w->Grelha_Musica->height();

  checkFromHelpMenu(*w);
  EXPECT_TRUE(w->Barra_Actualizar->isHidden());
  EXPECT_EQ(w->Grelha_Musica->height(), musicHeight);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(
      "Error: " + Module_Geral::languageText(QStringLiteral("Message"), "Error_Connect")))
      << messages[0].toStdString();
  messages.clear();
}
