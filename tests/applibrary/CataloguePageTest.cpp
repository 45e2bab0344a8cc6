// The App library page: the category home, the list rows and the breadcrumb.
#include "AppLibraryPageFixture.h"
#include "applibrary/Catalogue.h"
#include "core/Module_INI.h"
#include "platform/profile/PrivateProfile.h"
#include "shell/Form_Principal.h"
#include "support/WindowTestHelpers.h"

#include <QDir>
#include <QTimer>

namespace {

// Works out the expected top of each of the 21 rows when they lie below each other without gaps. A
// row is 43 high and the expanded one 86, so stacked(1) begins 0, 43, 129, 172. The default -1
// matches no row, which leaves every step at 43.
QList<int> stacked(int expanded = -1) {
  QList<int> tops;
  int top = 0;
  for (int i = 0; i <= 20; ++i) {
    tops << top;
    top += i == expanded ? 86 : 43;
  }
  return tops;
}

TEST(AppLibraryTexts, ShippedLanguagesHoldThePageTexts) {
  // Reading the shipped language files needs neither the window nor the peer, so the test makes do
  // with a folder of its own.
  const TempProgramFolder folder(true);
  for (const char *file : {"English.lng", "Português.lng"}) {
    const PrivateProfile::Snapshot lng(folder.file("Languages/" + QString::fromUtf8(file)));
    for (const char *key :
         {"Folder_Tools", "Folder_Media", "Folder_Accessibility", "Folder_Internet", "Folder_Games",
          "Label_Transferring_File", "Error_Transfer_Program", "Label_Download_Complete",
          "Label_Installed_In"}) {
      // A text made only of blanks counts as missing, just like an absent one.
      EXPECT_FALSE(lng.getString("Main", key).trimmed().isEmpty()) << file << " " << key;
    }
  }
}

TEST_F(AppLibraryPage, CategoryIconsSendTheirWordAndCaptionTheirTab) {
  // Each word gets one record with a title of its own, so the first row tells which category the
  // peer answered for.
  peer->setCatalogue({{"Ferramentas", QJsonArray{record("F.zip", "Ferramenta")}},
                      {"Som e video", QJsonArray{record("S.zip", "Som")}},
                      {"Internet", QJsonArray{record("I.zip", "Net")}},
                      {"Jogos", QJsonArray{record("J.zip", "Jogo")}}});
  struct Case {
    int icon;
    const char *key, *query, *first;
  };
  // Icons 0 and 2 send the same word and so get the same list; only their captions differ. The
  // query column holds the word as it is sent, with each space of "Som e video" as %20.
  const Case cases[] = {{0, "Folder_Tools", "Ferramentas", "Ferramenta"},
                        {1, "Folder_Media", "Som%20e%20video", "Som"},
                        {2, "Folder_Accessibility", "Ferramentas", "Ferramenta"},
                        {3, "Folder_Internet", "Internet", "Net"},
                        {4, "Folder_Games", "Jogos", "Jogo"}};
  for (const Case &c : cases) {
    // The previous pass left the list open, while the icons are on the home pane.
    WindowTest::click(w->Separador_Frame_Programas(0));
    ASSERT_FALSE(w->Frame_Programas_Home->isHidden()) << c.icon;
    WindowTest::hover(w->Icon_Pasta_Categoria(c.icon));
    EXPECT_EQ(w->Label_Titulo_Frame_Programas(2)->Caption(), text(c.key));
    // Clears the log but keeps the catalogue, so that entry 0 below is the request of this click.
    peer->reset();
    choose(c.icon);

    EXPECT_EQ(peer->requestPaths().value(0),
              QString("/lumavox/applibrary/carregarprogramas.asp?Recebe_Categoria=") + c.query);
    EXPECT_TRUE(w->Frame_Programas_Home->isHidden());
    EXPECT_FALSE(w->Frame_Lista->isHidden());
    EXPECT_EQ(w->Label_Nome(0)->Caption(), c.first);
    Label *legenda = w->Label_Frame_Programas(2);
    Image *tab = w->Separador_Frame_Programas(2);
    Image *antes = w->Separador_Frame_Programas(1);
    EXPECT_EQ(legenda->Caption(), text(c.key));
    EXPECT_FALSE(legenda->isHidden());
    EXPECT_FALSE(tab->isHidden());
    // The tab is sized by its caption: it starts where tab 1 ends and is 40 wider than the text,
    // which stands 20 in. A caption 60 wide gives a tab of 100, with 20 free on either side.
    EXPECT_EQ(tab->x(), antes->x() + antes->width());
    EXPECT_EQ(tab->width(), legenda->width() + 40);
    EXPECT_EQ(legenda->x(), tab->x() + 20);
    // Tab 3 belongs to the details of a program, and none has been opened here.
    EXPECT_TRUE(w->Separador_Frame_Programas(3)->isHidden());
    EXPECT_TRUE(w->Label_Frame_Programas(3)->Caption().isEmpty());
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibraryPage, TwentyFiveRecordsFillTwentyOneStackedRows) {
  // There are 21 rows for 25 records, so P22 to P25 get no row, and no message says so.
  showList(numbered(25));
  for (int i = 0; i <= 20; ++i) {
    // Rows count from 0 and records from 1: row 0 holds P01 and row 20 holds P21.
    const QString n = QString("P%1").arg(i + 1, 2, 10, QChar('0'));
    EXPECT_FALSE(w->Pic_Linha(i)->isHidden()) << i;
    EXPECT_EQ(w->Label_Nome(i)->Caption(), n);
    EXPECT_EQ(w->Label_Descricao(i)->Caption(), "d " + n);
    EXPECT_EQ(w->Label_Programa(i)->Caption(), n + ".zip");
    EXPECT_EQ(w->Label_Id(i)->Caption(), QString::number(i + 1));
    EXPECT_EQ(w->Label_Downloads(i)->Caption(), "4");
    EXPECT_EQ(w->Pic_Linha(i)->height(), 43);
    // Nothing is installed: the download caption, the run button disabled.
    EXPECT_EQ(w->Label_Remover_Transferencia(i)->Caption(), text("Button_Transfer_Program"));
    EXPECT_FALSE(w->Botao_Executar_Programa(i)->isEnabled());
    // This button shows only while its row is expanded, and after loading all rows are collapsed.
    EXPECT_TRUE(w->Botao_Mais_Informacoes(i)->isHidden());
  }
  EXPECT_EQ(rowTops(), stacked());
  EXPECT_TRUE(w->Label_Nenum_Resultado->isHidden());
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibraryPage, AnswersWithoutRecordsLeaveTheListEmpty) {
  struct Case {
    const char *name;
    int status;
    const char *body;
    bool label;
  };
  // Of these answers only NaoExiste brings up the label. The other three leave it hidden, yet the
  // list pane opens without rows in all four cases.
  const Case cases[] = {{"no program", 200, "NaoExiste", true},
                        {"an empty list", 200, "<?xml version=\"1.0\"?><meusprogramas/>", false},
                        {"no XML", 200, "false", false},
                        {"a refused status", 500, "<meusprogramas/>", false}};
  for (const Case &c : cases) {
    // Two rows are filled first, so the hidden rows below prove that the old list was cleared and
    // not merely that nothing was added.
    showList(numbered(2));
    ASSERT_FALSE(w->Pic_Linha(0)->isHidden());
    WindowTest::click(w->Separador_Frame_Programas(0));
    peer->override("/lumavox/applibrary/carregarprogramas.asp", c.status, c.body);
    choose(0);
    EXPECT_EQ(w->Label_Nenum_Resultado->isHidden(), !c.label) << c.name;
    EXPECT_TRUE(w->Frame_Programas_Home->isHidden()) << c.name;
    EXPECT_FALSE(w->Frame_Lista->isHidden()) << c.name;
    for (int i = 0; i <= 20; ++i) {
      EXPECT_TRUE(w->Pic_Linha(i)->isHidden()) << c.name << " " << i;
    }
    // Comes before the next showList, which counts on the catalogue being answered again.
    peer->reset();
  }

  // A request that fails shows its message; the home pane stays, the rows are gone.
  showList(numbered(2));
  WindowTest::click(w->Separador_Frame_Programas(0));
  // Emptied so that the count below covers only the failed request.
  messages.clear();
  Module_INI::Escrever_INI("Online", "Service_Host",
                           QString("http://127.0.0.1:%1").arg(closedPort()), folder.settings());
  // The tab takes the caption of the new category even though its request fails and the home pane
  // stays, as the last check of this test shows.
  choose(4);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_FALSE(w->Frame_Programas_Home->isHidden());
  EXPECT_TRUE(w->Frame_Lista->isHidden());
  EXPECT_TRUE(w->Pic_Linha(0)->isHidden());
  EXPECT_EQ(w->Label_Frame_Programas(2)->Caption(), text("Folder_Games"));
}

TEST_F(AppLibraryPage, RowsShowTheirPicturesAndInstalledState) {
  // A program counts as installed when Programs/<title>/<title>.exe exists. Feito has that file,
  // SemExecutavel has a folder with a different one, and Nada has no folder, so only the first is
  // installed.
  folder.write("Programs/Feito/Feito.exe", "#!/bin/sh\n");
  folder.write("Programs/SemExecutavel/Outro.exe", "x");
  QJsonObject feito = record("Feito.zip", "Feito");
  feito["icon"] = "ok.png";
  feito["logotipo"] = "logo.png";
  feito["tela"] = "missing.png";
  QJsonObject sem = record("SemExecutavel.zip", "SemExecutavel");
  sem["icon"] = "broken.png";
  // Only these two names are made to go wrong; ok.png and logo.png get a usable picture from the
  // peer, as the checks on row 0 show.
  peer->setPicture("missing.png", "fail");
  peer->setPicture("broken.png", "broken");
  showList({feito, sem, record("Nada.zip", "Nada")});

  EXPECT_FALSE(w->Icon_Programa(0)->Picture().isNull());
  EXPECT_FALSE(w->Logotipo_Programa(0)->Picture().isNull());
  EXPECT_TRUE(w->Tela_Programa(0)->Picture().isNull());
  // The row keeps the name of the screenshot although the picture itself could not be loaded.
  EXPECT_EQ(w->Label_Tela(0)->Caption(), "missing.png");
  EXPECT_TRUE(w->Icon_Programa(1)->Picture().isNull());
  EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), text("Button_Remove_Program"));
  EXPECT_TRUE(w->Botao_Executar_Programa(0)->isEnabled());
  EXPECT_TRUE(w->Label_Executar_Programa(0)->isEnabled());
  for (int i : {1, 2}) {
    EXPECT_EQ(w->Label_Remover_Transferencia(i)->Caption(), text("Button_Transfer_Program")) << i;
    EXPECT_FALSE(w->Botao_Executar_Programa(i)->isEnabled()) << i;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibraryPage, ALanguagePassKeepsEachProgramsInstalledCaption) {
  folder.write("Programs/Feito/Feito.exe", "#!/bin/sh\n");
  showList({record("Feito.zip", "Feito"), record("Nada.zip", "Nada")});
  const QString remove = text("Button_Remove_Program");
  const QString transfer = text("Button_Transfer_Program");
  const struct {
    int pane; // the row whose details the pane shows
    // Refers to one of the two strings above, which live as long as this array.
    const QString &paneCaption;
  } cases[] = {{1, transfer}, {0, remove}};
  // The pane repeats the caption of the row it shows. One case opens the program that is not
  // installed and the other the installed one, so a language pass that gave every caption the same
  // state, or mixed up pane and row, would fail in at least one of them.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pane);
    w->Label_Mais_Informacoes_Click(c.pane);
    // The second pass starts from captions the first one wrote, so a result that depends on the
    // earlier caption would show up here.
    for (int pass = 0; pass < 2; ++pass) {
      w->Carregar_Idioma();
      EXPECT_EQ(w->Label_Remover_Transferencia(0)->Caption(), remove);
      EXPECT_TRUE(w->Botao_Executar_Programa(0)->isEnabled());
      EXPECT_EQ(w->Label_Remover_Transferencia(1)->Caption(), transfer);
      EXPECT_FALSE(w->Botao_Executar_Programa(1)->isEnabled());
      EXPECT_EQ(w->Label_Botao_Frame_Informacoes(0)->Caption(), c.paneCaption);
    }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(AppLibraryPage, RowsExpandOneAtATime) {
  showList(numbered(3));
  const QColor sky(0x34, 0xB5, 0xCB);

  WindowTest::click(w->Pic_Linha(1));
  EXPECT_EQ(w->Pic_Linha(1)->height(), 86);
  EXPECT_EQ(w->Pic_Linha(1)->BackColor(), sky);
  EXPECT_EQ(w->Label_Nome(1)->ForeColor(), QColor(Qt::white));
  EXPECT_EQ(w->Label_Descricao(1)->ForeColor(), QColor(Qt::white));
  for (PictureBox *b : {w->Botao_Mais_Informacoes(1), w->Botao_Remover_Transferencia(1),
                        w->Botao_Executar_Programa(1)}) {
    EXPECT_FALSE(b->isHidden());
  }
  // The buttons take their Over pictures while the row is expanded; the last block of this test
  // checks that they go back to the Normal ones.
  EXPECT_EQ(w->Botao_Mais_Informacoes(1)->Picture().toImage(), skinImage("Botao_Linha_Over"));
  EXPECT_EQ(w->Botao_Executar_Programa(1)->Picture().toImage(), skinImage("Botao_Linha_2_Over"));
  // Row 1 is 43 higher than before, so row 2 moves from 86 to 129. All 21 tops are compared, which
  // means the hidden rows without a record must move along too.
  EXPECT_EQ(rowTops(), stacked(1));

  // Another row's name: the first collapses, the other expands.
  WindowTest::click(w->Label_Nome(0));
  EXPECT_EQ(w->Pic_Linha(0)->height(), 86);
  EXPECT_EQ(w->Pic_Linha(1)->height(), 43);
  EXPECT_EQ(w->Pic_Linha(1)->BackColor(), QColor(Qt::white));
  EXPECT_TRUE(w->Botao_Mais_Informacoes(1)->isHidden());
  // A collapsed row gives its description this grey, while the name goes back to black.
  EXPECT_EQ(w->Label_Descricao(1)->ForeColor(), QColor(128, 128, 128));
  EXPECT_EQ(rowTops(), stacked(0));

  // The expanded row's description collapses it.
  WindowTest::click(w->Label_Descricao(0));
  EXPECT_EQ(w->Pic_Linha(0)->height(), 43);
  EXPECT_TRUE(w->Botao_Remover_Transferencia(0)->isHidden());
  EXPECT_EQ(w->Botao_Mais_Informacoes(0)->Picture().toImage(), skinImage("Botao_Linha_Normal"));
  EXPECT_EQ(w->Label_Nome(0)->ForeColor(), QColor(Qt::black));
  EXPECT_EQ(rowTops(), stacked());
}

TEST_F(AppLibraryPage, BreadcrumbMovesBetweenThePanes) {
  showList(numbered(2));
  // Reads the page as five flags in a fixed order: home, list, details, then two controls that are
  // expected only together with the details. Comparing the whole list also catches a pane that
  // stays visible by mistake.
  auto shown = [this] {
    return QList<bool>{!w->Frame_Programas_Home->isHidden(), !w->Frame_Lista->isHidden(),
                       !w->Frame_Informacoes->isHidden(), !w->Label_Botao(20)->isHidden(),
                       !w->Imagem_Votar->isHidden()};
  };
  const QList<bool> home{true, false, false, false, false};
  const QList<bool> list{false, true, false, false, false};
  const QList<bool> details{false, false, true, true, true};
  const QList<bool> none{false, false, false, false, false};

  EXPECT_EQ(shown(), list);
  // A click on the tab of the pane already open changes nothing.
  WindowTest::click(w->Label_Frame_Programas(2));
  EXPECT_EQ(shown(), list);
  // Opens the details of P02. The handler is called directly, because row 1 is collapsed and its
  // button is hidden.
  w->Label_Mais_Informacoes_Click(1);
  EXPECT_EQ(shown(), details);
  EXPECT_FALSE(w->Separador_Frame_Programas(3)->isHidden());

  // Puts a text in the hover caption by hand, so the check below proves that going home clears it.
  w->Label_Titulo_Frame_Programas(2)->setCaption("hover");
  WindowTest::click(w->Separador_Frame_Programas(0));
  EXPECT_EQ(shown(), home);
  EXPECT_TRUE(w->Label_Titulo_Frame_Programas(2)->Caption().isEmpty());
  // Tabs 2 and 3 stay; tab 3 brings back the program last shown.
  EXPECT_FALSE(w->Separador_Frame_Programas(3)->isHidden());
  WindowTest::click(w->Separador_Frame_Programas(3));
  EXPECT_EQ(shown(), details);
  EXPECT_EQ(w->Label_Frame_Informacoes(0)->Caption(), "P02");
  WindowTest::click(w->Separador_Frame_Programas(2));
  EXPECT_EQ(shown(), list);
  EXPECT_EQ(w->Label_Nome(1)->Caption(), "P02");
  // Tab 1 shows none of these panes, so all five flags become false.
  WindowTest::click(w->Label_Frame_Programas(1));
  EXPECT_EQ(shown(), none);

  // A new category hides tab 3 again.
  WindowTest::click(w->Separador_Frame_Programas(0));
  // Icon 0 is also the category shown before, so choosing the same one again is enough to drop the
  // old details tab.
  choose(0);
  EXPECT_TRUE(w->Separador_Frame_Programas(3)->isHidden());
  EXPECT_TRUE(w->Label_Frame_Programas(3)->isHidden());
}

TEST_F(AppLibraryPage, ACategoryChosenWhileTheListFillsIsIgnored) {
  // Jogos has a different title and only one record, so a click that got through would change both
  // the rows and the tab caption.
  peer->setCatalogue({{"Ferramentas", numbered(3)}, {"Jogos", QJsonArray{record("J.zip", "J")}}});
  // The click lands while the rows are read, when pending events run.
  bool whileFilling = false;
  // A zero timer fires the next time events run, which here is inside the load started by choose.
  // The flag keeps Catalogue::busy() from that moment: were it false, the click would have come
  // before or after the filling and the test would prove nothing.
  QTimer::singleShot(0, w, [this, &whileFilling] {
    whileFilling = Catalogue::busy();
    WindowTest::click(w->Icon_Pasta_Categoria(4));
  });
  choose(0);
  // Runs whatever is still pending, so a late click would take effect before the checks.
  WindowTest::settle();
  EXPECT_TRUE(whileFilling);
  // The second click sent no request of its own, and it was not kept for later either.
  EXPECT_EQ(peer->requestPaths().filter("carregarprogramas").size(), 1);
  EXPECT_EQ(w->Label_Frame_Programas(2)->Caption(), text("Folder_Tools"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(w->Pic_Linha(i)->isHidden()) << i;
    EXPECT_EQ(w->Label_Nome(i)->Caption(), QString("P0%1").arg(i + 1));
  }
  // Only three records were given, so the fourth row must stay hidden.
  EXPECT_TRUE(w->Pic_Linha(3)->isHidden());
}

} // namespace
