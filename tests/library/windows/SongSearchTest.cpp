// Enter in the player bar's search box on an online song page sends the song search to
// the local service; blank texts and the music page send nothing.
#include "MainWindowLibraryFixture.h"

#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "support/WindowTestHelpers.h"

#include <memory>

namespace {

const QString kSearchPage = QStringLiteral("/lumavox/pesquisarmusica.asp");

class SongSearch : public MainWindowLibraryTest {
protected:
  // One peer serves the whole suite, so whatever a test leaves in it lasts until the next reset.
  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }

  void SetUp() override {
    MainWindowLibraryTest::SetUp();
    ASSERT_TRUE(peer->running());
    // The tests count requests from zero and one overrides an answer, so the shared peer is reset
    // before each.
    peer->reset(true);
    Module_INI::Escrever_INI("Online", "Service_Host", peer->host(), folder.settings());
  }

  // Return goes to the box's inner editor, the widget that takes the typing.
  void enter(const QString &text) {
    f->Text_Pesquisar_Musica->setText(text);
    WindowTest::key(f->Text_Pesquisar_Musica->editor(), Qt::Key_Return);
  }

  static inline std::unique_ptr<ServicePeer> peer;
};

TEST_F(SongSearch, BlankTextsAndTheMusicPageSendNothing) {
  enter("abba"); // the music page is on show
  EXPECT_EQ(peer->requestCount(), 0);
  // With the online grid shown, only the blank text can hold the request back.
  f->Grelha_Loja->show();
  enter("   ");
  EXPECT_EQ(peer->requestCount(), 0);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SongSearch, TheAnswerFalseShowsTheDatabaseError) {
  f->Grelha_Loja->show();
  f->Grelha_Loja->setRows(3);
  // A marker in the last of the three rows, to tell whether the failed search cleared the grid.
  f->Grelha_Loja->setTextMatrix(2, 1, "earlier result");
  // Status 200, so the error can come only from the body.
  peer->override(kSearchPage, 200, "false");
  enter("abba ");
  ASSERT_EQ(peer->requestCount(), 1) << peer->requestPaths().join(" ").toStdString();
  // The trailing blank of "abba " is sent as %20, not trimmed.
  EXPECT_TRUE(peer->lastPath().contains("Recebe_Pesquisa=abba%20"))
      << peer->lastPath().toStdString();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0],
            "Error: " + Module_Geral::languageText("Message", "Error_DB_Server_Not_Found"));
  EXPECT_EQ(f->Grelha_Loja->TextMatrix(2, 1), "earlier result");
  EXPECT_EQ(f->Text_Pesquisar_Musica->Text(), "abba ");
}

} // namespace
