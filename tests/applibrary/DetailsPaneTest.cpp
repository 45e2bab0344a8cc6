// The App library's details pane: its fields, the stars, the vote and the web site.
#include "AppLibraryPageFixture.h"
#include "shell/Form_Principal.h"
#include "support/FakeDesktop.h"
#include "support/WindowTestHelpers.h"

#include <QThread>

namespace {

// Two rows pass through the same pane. The first fills notes, both pictures, votes and site; the
// second sets only its votes, and those to empty text, so anything the first row leaves behind
// shows up in the checks after the switch.
TEST_F(AppLibraryPage, MoreInformationFillsThePaneFromItsRow) {
  QJsonObject first = record("Editor Pro.zip", "Editor", "7", "1");
  first["observacoes"] = "Notas longas";
  first["logotipo"] = "logo.png";
  first["tela"] = "tela.png";
  first["avaliacao"] = "39";
  first["site"] = "http://example.org/editor";
  QJsonObject second = record("Outro.zip", "Outro", "9", "2");
  second["avaliacao"] = "";
  showList({first, second});

  WindowTest::click(w->Pic_Linha(0));
  WindowTest::click(w->Botao_Mais_Informacoes(0));
  EXPECT_FALSE(w->Frame_Informacoes->isHidden());
  EXPECT_TRUE(w->Frame_Lista->isHidden());
  EXPECT_FALSE(w->Label_Botao(20)->isHidden());
  EXPECT_FALSE(w->Imagem_Votar->isHidden());
  // got holds copies of the captions as they stand now, taken before the second row changes the
  // labels, and one loop compares them all.
  const struct {
    QString got, want;
  } fields[] = {
      {w->Label_Frame_Informacoes(0)->Caption(), "Editor"},
      {w->Label_Frame_Informacoes(1)->Caption(), "d Editor"},
      {w->Label_Frame_Informacoes(2)->Caption(), text("Label_Rating") + ": 39"},
      {w->Label_Frame_Informacoes(3)->Caption(), "Editor Pro.zip"},
      {w->Label_Frame_Informacoes(5)->Caption(), "(1 download)"},
      {w->Text_Informacao->Text(), "Notas longas"},
      {w->Label_Votos->Caption(), "39"},
      {w->Label_Id_Programa->Caption(), "7"},
      {w->Label_Transferencias->Caption(), "1"},
      {w->Label_Site_Programa->Caption(), "http://example.org/editor"},
      {w->Label_Botao_Frame_Informacoes(0)->Caption(), text("Button_Transfer_Program")},
      {w->Label_Frame_Programas(3)->Caption(), "Editor"},
  };
  for (const auto &f : fields) {
    EXPECT_EQ(f.got, f.want);
  }
  EXPECT_FALSE(w->Label_Frame_Informacoes(4)->isHidden());
  EXPECT_FALSE(w->Image_Logo->Picture().isNull());
  EXPECT_FALSE(w->Image_Tela->Picture().isNull());
  // A star stands for 20 votes, so 39 votes give 39 / 20 = 1.
  EXPECT_EQ(w->Frame_Avaliacao->Picture().toImage(), skinImage("Image_Estrelas_1"));
  EXPECT_TRUE(w->Shape_Estado->isHidden());
  Label *nome = w->Label_Frame_Informacoes(0);
  // The download count is placed from the name's width, so it must be laid out after the name's
  // caption is set.
  EXPECT_EQ(w->Label_Frame_Informacoes(5)->x(), nome->x() + nome->width() + 10);
  Image *tab = w->Separador_Frame_Programas(3);
  Image *antes = w->Separador_Frame_Programas(2);
  EXPECT_FALSE(tab->isHidden());
  // Tab 3 begins where tab 2 ends and is 40 wider than its caption, so its width changes with each
  // program's name.
  EXPECT_EQ(tab->x(), antes->x() + antes->width());
  EXPECT_EQ(tab->width(), w->Label_Frame_Programas(3)->width() + 40);

  // Another row replaces every field, the pictures and tab 3.
  w->Label_Mais_Informacoes_Click(1);
  // The row was changed through the handler itself, as the list and its buttons are hidden while
  // the pane is open.
  EXPECT_EQ(w->Label_Frame_Informacoes(0)->Caption(), "Outro");
  EXPECT_EQ(w->Label_Frame_Informacoes(5)->Caption(), "(2 downloads)");
  // Empty votes leave the rating caption with nothing after its colon, and count as zero stars.
  EXPECT_EQ(w->Label_Frame_Informacoes(2)->Caption(), text("Label_Rating") + ": ");
  EXPECT_EQ(w->Frame_Avaliacao->Picture().toImage(), skinImage("Image_Estrelas_0"));
  EXPECT_TRUE(w->Label_Frame_Informacoes(4)->isHidden());
  EXPECT_TRUE(w->Image_Logo->Picture().isNull());
  EXPECT_EQ(w->Label_Frame_Programas(3)->Caption(), "Outro");
  EXPECT_EQ(w->Label_Id_Programa->Caption(), "9");
}

// Records go straight into Selecionar_Programa, with no list or click. The bands are 20 votes wide
// and stop at five: 99 gives 4, 100 gives 5, and 250 gives 5 rather than 12.
TEST_F(AppLibraryPage, StarsAndDownloadCountsFollowTheRecord) {
  const struct {
    const char *votes;
    int stars;
  } bands[] = {{"19", 0}, {"20", 1}, {"99", 4}, {"100", 5}, {"250", 5}, {"", 0}};
  for (const auto &b : bands) {
    w->Selecionar_Programa(program(b.votes));
    // Pictures are compared as images because QPixmap has no comparison by content.
    EXPECT_EQ(w->Frame_Avaliacao->Picture().toImage(),
              skinImage(QString("Image_Estrelas_%1").arg(b.stars)))
        << b.votes;
  }
  const struct {
    const char *count, *caption;
  } counts[] = {{"1", "(1 download)"}, {"0", "(0 downloads)"}, {"2", "(2 downloads)"}};
  for (const auto &c : counts) {
    // The votes stay at "0", so only the download count varies; just the exact text "1" takes the
    // singular.
    w->Selecionar_Programa(program("0", c.count));
    EXPECT_EQ(w->Label_Frame_Informacoes(5)->Caption(), c.caption);
  }
}

// The request carries the new total, not a step of one: with 39 on show it sends 40. The labels
// move to that total only once the service has accepted it.
TEST_F(AppLibraryPage, VoteRaisesTheCountOnlyWhenAccepted) {
  w->Selecionar_Programa(program("39"));
  WindowTest::click(w->Imagem_Votar);
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/applibrary/actualizaravaliacao.asp?id_programa=7&avaliacao=40");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Information");
  EXPECT_EQ(w->Label_Votos->Caption(), "40");
  EXPECT_EQ(w->Label_Frame_Informacoes(2)->Caption(), text("Label_Rating") + ": 40");
  // The rating caption keeps the width of the stars strip even after its text is rewritten.
  EXPECT_EQ(w->Label_Frame_Informacoes(2)->width(), w->Frame_Avaliacao->width());
  // The raised total crosses a band, 40 / 20 = 2, so the stars must be redrawn along with the
  // number.
  EXPECT_EQ(w->Frame_Avaliacao->Picture().toImage(), skinImage("Image_Estrelas_2"));

  // Refused: the count holds, so another vote sends the same total.
  w->Selecionar_Programa(program("39"));
  peer->override("/lumavox/applibrary/actualizaravaliacao.asp", 200, "false");
  // The refusal is in the body, under a status of 200. The second pass proves the first kept
  // nothing: had the pane moved to 40, this click would send 41.
  for (int vez = 0; vez < 2; ++vez) {
    messages.clear();
    WindowTest::click(w->Imagem_Votar);
    EXPECT_EQ(peer->lastPath(),
              "/lumavox/applibrary/actualizaravaliacao.asp?id_programa=7&avaliacao=40");
    // A refusal is silent; only the unchanged count tells of it.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->Label_Votos->Caption(), "39");
    EXPECT_EQ(w->Label_Frame_Informacoes(2)->Caption(), text("Label_Rating") + ": 39");
    EXPECT_EQ(w->Frame_Avaliacao->Picture().toImage(), skinImage("Image_Estrelas_1"));
  }

  // No program on show: nothing is sent.
  peer->reset();
  // Votes and downloads are filled here, so the empty third argument alone must hold the request
  // back.
  w->Selecionar_Programa(program("39", "4", ""));
  WindowTest::click(w->Imagem_Votar);
  EXPECT_EQ(peer->requestCount(), 0);
}

// The link shows for any site that is not empty, even one that will not open: the address is
// judged at the click, not when the pane is filled.
TEST_F(AppLibraryPage, OnlyWebSitesOpenFromTheLink) {
  FakeDesktop desktop;
  for (const QString site : {"file:///etc/passwd", "/bin/sh", "javascript:x"}) {
    ProgramRecord r = program("1");
    r.site = site;
    w->Selecionar_Programa(r);
    EXPECT_FALSE(w->Label_Frame_Informacoes(4)->isHidden());
    // Nothing is compared inside the loop. The list read later holds a single address, which
    // proves that none of these three was opened.
    WindowTest::click(w->Label_Frame_Informacoes(4));
  }

  ProgramRecord r = program("1");
  r.site = "https://example.org/editor";
  w->Selecionar_Programa(r);
  WindowTest::click(w->Label_Frame_Informacoes(0)); // other captions open nothing
  WindowTest::click(w->Label_Frame_Informacoes(4));
  EXPECT_EQ(desktop.opened(1), QStringList({"https://example.org/editor"}));

  // Without a site the link hides; a click where it was opens nothing.
  r.site.clear();
  w->Selecionar_Programa(r);
  EXPECT_TRUE(w->Label_Frame_Informacoes(4)->isHidden());
  w->Label_Frame_Informacoes_Click(4);
  // The pause gives a wrongly started opening time to be recorded before the list is read again.
  QThread::msleep(200);
  EXPECT_EQ(desktop.opened(1), QStringList({"https://example.org/editor"}));
}

} // namespace
