// The update check against the local service: the answers and failures, at start
// and on demand; the page asked for; a slow answer that blocks nothing.
#include "MainWindowFixture.h"

#include "ServicePeer.h"
#include "shell/UpdateVersion.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

class UpdateCheck : public MainWindowTest {
protected:
  static constexpr const char *Page = "/lumavox/verificarversao.asp";

  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(peer.running());
  }

  void useHost(const QString &host, bool atStart, int timeout = 2) {
    writeSettings({"[Online]", "Service_Host=" + host, QStringLiteral("Timeout=%1").arg(timeout),
                   "[Preferences]", QStringLiteral("Check_Updates=%1").arg(atStart ? 1 : 0)});
  }

  // The window with its kept texts, as the language step leaves them.
  Form_Principal *startWindow() {
    Form_Principal *w = start();
    w->Info_New_Version = QStringLiteral("A new version is out");
    w->Info_Updates_Unavailable = QStringLiteral("No update");
    return w;
  }

  // Asks on demand and waits for the answer.
  bool askAndWait(Form_Principal *w) {
    bool answered = false;
    w->Verificar_Actualizacoes(true, [&answered](bool) { answered = true; });
    return waitUntil([&answered] { return answered; }, 15000);
  }

  // Asks through the Help menu's item and waits until the hourglass is gone.
  bool askFromHelpMenu(Form_Principal *w) {
    w->Menu_Ajuda_Click(3);
    return waitUntil([w] { return w->cursor().shape() != Qt::WaitCursor; }, 15000);
  }

  ServicePeer peer;
};

enum class Shown { Newer, None, Failed };

TEST_F(UpdateCheck, AnswersOnDemandAndAtStart) {
  const struct {
    const char *name;
    int status;
    const char *body;
    Shown result;
  } cases[] = {
      {"004", 200, "004", Shown::Newer},
      {"0010", 200, "0010", Shown::Newer},
      {"3", 200, "3", Shown::None},
      {"003 CR LF", 200, "003\r\n", Shown::None},
      {"blanks around 004", 200, " 004 ", Shown::Newer},
      {"dotted 1.0.0", 200, "1.0.0", Shown::Newer},
      {"dotted 0.0.3", 200, "0.0.3", Shown::None},
      {"dotted 0.0.10", 200, "0.0.10", Shown::Newer},
      {"empty", 200, "", Shown::Failed},
      {"4a", 200, "4a", Shown::Failed},
      {"status 404", 404, "004", Shown::Failed},
      {"HTTP Error", 200, "HTTP Error 500", Shown::Failed},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    peer.reset();
    peer.override(Page, c.status, QString::fromUtf8(c.body));

    // On demand: the bar holds a finding; a check that failed is told in the
    // error box and leaves the bar as it was.
    closeWindows();
    messages.clear();
    useHost(peer.host(), false);
    Form_Principal *w = startWindow();
    w->Label_Nova_Versao->setCaption("before");
    w->Botao_Actualizar_Programa->show();
    ASSERT_TRUE(askAndWait(w));
    switch (c.result) {
    case Shown::Newer:
      EXPECT_EQ(w->Label_Nova_Versao->Caption(), "A new version is out");
      EXPECT_TRUE(w->Botao_Actualizar_Programa->Visible());
      EXPECT_TRUE(w->Barra_Actualizar->Visible());
      EXPECT_TRUE(messages.empty());
      break;
    case Shown::None:
      EXPECT_EQ(w->Label_Nova_Versao->Caption(), "No update");
      EXPECT_FALSE(w->Botao_Actualizar_Programa->Visible());
      EXPECT_TRUE(messages.empty());
      break;
    case Shown::Failed:
      EXPECT_EQ(w->Label_Nova_Versao->Caption(), "before");
      EXPECT_TRUE(w->Botao_Actualizar_Programa->Visible());
      ASSERT_EQ(messages.size(), 1U);
      EXPECT_EQ(messages[0].kind, "Error");
      EXPECT_TRUE(messages[0].text.contains(QString::number(c.status)))
          << messages[0].text.toStdString();
      break;
    }
    // The button follows the message.
    EXPECT_EQ(w->Botao_Actualizar_Programa->x(),
              w->Label_Nova_Versao->x() + w->Label_Nova_Versao->width() + 20);
    EXPECT_EQ(peer.lastPath(), "/lumavox/verificarversao.asp?");

    // At start: only a newer version shows the bar, and nothing is told.
    closeWindows();
    messages.clear();
    useHost(peer.host(), true);
    w = startWindow();
    ASSERT_TRUE(waitUntil([this] { return peer.requestCount() >= 2; }));
    if (c.result == Shown::Newer) {
      EXPECT_TRUE(waitUntil([w] { return w->Barra_Actualizar->Visible(); }));
    } else {
      waitUntil([] { return false; }, 300);
      EXPECT_FALSE(w->Barra_Actualizar->Visible());
    }
    EXPECT_TRUE(messages.empty());
  }
}

// Each way the service can fail, from the Help menu and at start: the menu tells
// the failure and never claims there is no new version; the start stays silent.
TEST_F(UpdateCheck, HelpMenuTellsAFailedCheckAndTheStartKeepsSilent) {
  SilentServer silent;
  enum class Told { Connection, ErrorBox, Nothing };
  const struct {
    const char *name;
    QString host;
    Told told;
    const char *caption; // the bar's text after the Help menu's check
  } cases[] = {
      {"no host", QString(), Told::Connection, "before"},
      {"connection refused", QStringLiteral("http://127.0.0.1:%1").arg(closedPort()),
       Told::Connection, "before"},
      {"time-out", QStringLiteral("http://127.0.0.1:%1").arg(silent.port()), Told::Connection,
       "before"},
      {"404", peer.host(), Told::ErrorBox, "before"},
      {"an older version", peer.host(), Told::Nothing, "No update"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    peer.reset();
    if (QLatin1String(c.name) == QLatin1String("404")) {
      peer.override(Page, 404, "Not Found");
    } else {
      peer.override(Page, 200, "002");
    }

    closeWindows();
    messages.clear();
    useHost(c.host, false);
    Form_Principal *w = startWindow();
    w->Label_Nova_Versao->setCaption("before");
    ASSERT_TRUE(askFromHelpMenu(w));
    EXPECT_EQ(w->Label_Nova_Versao->Caption(), QLatin1String(c.caption));
    switch (c.told) {
    case Told::Connection: {
      const QString connect = Module_Geral::languageText("Message", "Error_Connect");
      ASSERT_FALSE(connect.isEmpty());
      ASSERT_EQ(messages.size(), 1U);
      EXPECT_TRUE(messages[0].text.startsWith(connect)) << messages[0].text.toStdString();
      EXPECT_FALSE(w->Barra_Actualizar->Visible());
      break;
    }
    case Told::ErrorBox:
      ASSERT_EQ(messages.size(), 1U);
      EXPECT_EQ(messages[0].kind, "Error");
      EXPECT_TRUE(messages[0].text.contains("404")) << messages[0].text.toStdString();
      EXPECT_FALSE(w->Barra_Actualizar->Visible());
      break;
    case Told::Nothing:
      EXPECT_TRUE(messages.empty());
      EXPECT_TRUE(w->Barra_Actualizar->Visible());
      break;
    }

    // At start nothing shows and nothing is told.
    closeWindows();
    messages.clear();
    useHost(c.host, true);
    w = startWindow();
    waitUntil([] { return false; }, c.host.isEmpty() ? 100 : 2600);
    EXPECT_FALSE(w->Barra_Actualizar->Visible());
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(UpdateCheck, OtherFailureShowsTheErrorBox) {
  // A certificate that cannot be verified is a failure, not an unreachable address.
  useHost(QStringLiteral("https://127.0.0.1:%1").arg(peer.port()), false);
  Form_Principal *w = startWindow();
  ASSERT_TRUE(askAndWait(w));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_FALSE(w->Botao_Actualizar_Programa->Visible());
}

TEST_F(UpdateCheck, AnAnswerOverTheCapIsAFailedCheck) {
  // An answer that never ends stops at the largest answer a request takes.
  peer.endless(Page);
  useHost(peer.host(), false);
  Form_Principal *w = startWindow();
  w->Label_Nova_Versao->setCaption("before");
  w->Botao_Actualizar_Programa->show();
  ASSERT_TRUE(askAndWait(w));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_EQ(w->Label_Nova_Versao->Caption(), "before");
  EXPECT_TRUE(w->Botao_Actualizar_Programa->Visible());
}

TEST_F(UpdateCheck, SlowAnswerBlocksNeitherStartNorClicks) {
  QTemporaryDir marks;
  const QString mark = marks.filePath("paint");
  qputenv("CORVIDANE_FIRST_PAINT", QFile::encodeName(mark));
  peer.override(Page, 200, "004", 5);
  useHost(peer.host(), true, 20);
  Form_Principal *w = startWindow();
  // The window paints and takes a click while the service thinks.
  EXPECT_TRUE(waitUntil([&mark] { return QFile::exists(mark); }, 3000));
  WindowTest::mouse(w->Barra_Player, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton,
                    Qt::LeftButton);
  EXPECT_TRUE(w->Maximizado);
  EXPECT_FALSE(w->Barra_Actualizar->Visible());
  EXPECT_TRUE(waitUntil([w] { return w->Barra_Actualizar->Visible(); }, 10000));
}

TEST_F(UpdateCheck, AtStartOnlyATickedBoxAsks) {
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked ? "ticked" : "not ticked");
    closeWindows();
    peer.reset();
    peer.override(Page, 200, "004");
    useHost(peer.host(), ticked);
    Form_Principal *w = startWindow();
    const bool asked = waitUntil([this] { return peer.requestCount() > 0; }, ticked ? 10000 : 1500);
    EXPECT_EQ(asked, ticked);
    EXPECT_EQ(waitUntil([w] { return w->Barra_Actualizar->Visible(); }, ticked ? 10000 : 100),
              ticked);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(UpdateCheck, ClosingDoesNotWaitForTheAnswer) {
  peer.override(Page, 200, "004", 8);
  useHost(peer.host(), true);
  Form_Principal *w = startWindow();
  ASSERT_TRUE(waitUntil([this] { return peer.requestCount() >= 1; }));
  QElapsedTimer clock;
  clock.start();
  w->Botao_Fechar_Click();
  WindowTest::settle();
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_FALSE(Form_Principal::exists());
  // The late answer finds no window and changes nothing.
  waitUntil([] { return false; }, 100);
}

} // namespace
