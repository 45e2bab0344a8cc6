// The Music link search and the online tab strip of the main window.
#include "OnlinePageFixture.h"
#include "core/Form_Skin.h"
#include "online/OnlineGrids.h"

#include <QTimer>

namespace {

// Checks how the Music link search and the tabs pick the grid on show, its action labels and its
// counter, and when they contact the local service. Tests set Grelha_Visivel, the counter or the
// search box to a marker value, click, and see whether it changed. Shared lists such as the recent
// links are fetched when their tab opens; the user's own tabs need a session and otherwise store a
// pending value and open the log-in window. The fixture starts with the online grids at their
// header row, so row counts are records plus one.
const QColor White(Qt::white);
const QColor OpenTab(52, 181, 203);

class OnlineTabs : public OnlinePage {};

TEST_F(OnlineTabs, SearchSendsOnlyRealTextAndOpensTheResults) {
  struct Case {
    const char *name;
    QString typed;
    QString path; // empty: nothing is sent
    int rows;     // data rows of the results tab
  };
  const std::vector<Case> cases = {
      {"blank", "   ", {}, 0},
      {"placeholder", {}, {}, 0},
      {"spacesKept", "  Ondas ", "/lumavox/pesquisarmusica.asp?Recebe_Pesquisa=%20%20Ondas%20", 2},
      {"nothingFound", "zzz", "/lumavox/pesquisarmusica.asp?Recebe_Pesquisa=zzz", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    peer->reset(true);
    hideCentralArea();
    // Filled so that the check below can see that a completed search empties this other box too.
    w->Text_Pesquisar_Musica->setText("typed");
    w->Grelha_Visivel = w->Grelha_Recentes;
    w->Label_Contador->setCaption("before");
    // isNull() and not isEmpty(), because only a null string stands for the placeholder.
    const QString typed = c.typed.isNull() ? w->Text_Search_Music : c.typed;
    w->Text_Pesquisar->setText(typed);
    w->Botao_Pesquisar_Click();
    // A refused search must leave the grid, the typed text and the counter exactly as they were.
    if (c.path.isEmpty()) {
      EXPECT_EQ(peer->requestCount(), 0);
      EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Recentes);
      EXPECT_EQ(w->Text_Pesquisar->Text(), typed);
      EXPECT_EQ(w->Label_Contador->Caption(), "before");
      continue;
    }
    EXPECT_EQ(peer->lastPath(), c.path);
    EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Loja);
    EXPECT_FALSE(w->Grelha_Loja->isHidden());
    EXPECT_EQ(w->Grelha_Loja->Rows(), c.rows + 1);
    EXPECT_EQ(w->Label_Contador->Caption(), QString::number(c.rows) + ' ' + w->Label_Total_Music);
    // After a completed search the box goes back to its placeholder; after a failed one it keeps
    // the typed text, as the next test shows.
    EXPECT_EQ(w->Text_Pesquisar->Text(), w->Text_Search_Music);
    EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
    EXPECT_EQ(w->Label_Barra_Drive(10)->ForeColor(), OpenTab);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(OnlineTabs, FalseOrAFailureKeepsTheResultsAndTheTab) {
  w->Text_Pesquisar->setText("Ondas");
  w->Botao_Pesquisar_Click();
  ASSERT_EQ(w->Grelha_Loja->Rows(), 3);
  // Leaves the results tab, so that a failing search which switched to it would be noticed.
  w->Label_Barra_Drive_Click(7);
  ASSERT_EQ(w->Grelha_Visivel, w->Grelha_Recentes);

  peer->override("/lumavox/pesquisarmusica.asp", 200, "false");
  w->Text_Pesquisar->setText("Rock");
  w->Botao_Pesquisar_Click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, text("Message", "Error_DB_Server_Not_Found"));
  unreachable();
  // The box still holds "Rock" from the failed search, so the same text is sent again without
  // being set.
  w->Botao_Pesquisar_Click();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text,
            text("Message", "Error_Connect") + "\r\n" + text("Message", "Error_Internet"));

  // Two results and the header from the first search; neither failure clears them.
  EXPECT_EQ(w->Grelha_Loja->Rows(), 3);
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Recentes);
  EXPECT_EQ(w->Text_Pesquisar->Text(), "Rock");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(OnlineTabs, TheMemberSearchOpensTheResultsTab) {
  // The return value tells whether the search was completed: true here, false below for blank text
  // and for a server error.
  EXPECT_TRUE(w->searchMusicLinks("Rock"));
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Loja);
  EXPECT_EQ(column(w->Grelha_Loja, 1), QStringList({"Rock & Roll"}));
  EXPECT_FALSE(w->searchMusicLinks(" "));
  // The body is a valid empty result, so it is the status 500 that makes the search fail. The old
  // row stays instead of being replaced by nothing.
  peer->override("/lumavox/pesquisarmusica.asp", 500, "<pesquisa/>");
  EXPECT_FALSE(w->searchMusicLinks("Ondas"));
  EXPECT_EQ(column(w->Grelha_Loja, 1), QStringList({"Rock & Roll"}));
}

TEST_F(OnlineTabs, EachTabShowsItsGridLabelsAndCount) {
  // Sets the session flag and the user name without loading lists, so the grids hold only what the
  // next loop gives them.
  loggedInAs("Ana");
  // The user's lists hold a row each; the shared ones fetch theirs.
  for (FlexGrid *g : {w->Grelha_Contactos, w->Grelha_Eventos, w->Grelha_Minha_Musica,
                      w->Grelha_Amigos, w->Grelha_Mensagens}) {
    // The header plus one blank row, which the counter reports as 1. The files and results grids
    // get none and report 0.
    g->setRows(2);
  }
  struct Case {
    int tab;
    FlexGrid *grid;
    QList<int> labels;
    QString counter;
  };
  const std::vector<Case> cases = {
      {3, w->Grelha_Contactos, {3, 6, 13, 14, 15, 16}, "1 " + w->Label_Total_Contacts},
      {4, w->Grelha_Eventos, {3, 6, 17, 18, 19}, "1 " + w->Label_Total_Events},
      {5, w->Grelha_Ficheiros, {3, 6}, "0 " + w->Label_Total_Files_Online},
      {7, w->Grelha_Recentes, {1, 2, 3, 5, 6}, "3 " + w->Label_Total_Music},
      {8, w->Grelha_Favoritos, {1, 2, 3, 5, 6}, "2 " + w->Label_Total_Music},
      {9, w->Grelha_Minha_Musica, {1, 3, 4, 5, 6}, "1 " + w->Label_Total_Music},
      {10, w->Grelha_Loja, {1, 2, 3, 5, 6}, "0 " + w->Label_Total_Music},
      {11, w->Grelha_Comunidade, {3, 5, 6, 9, 10, 11}, "3 " + w->Label_Total_Users},
      {12, w->Grelha_Amigos, {3, 4, 5, 6, 9, 11, 12}, "1 " + w->Label_Total_Friends},
      {13, w->Grelha_Mensagens, {3, 6}, "1 " + w->Label_Total_Messages},
      {14, nullptr, {10, 11}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tab);
    hideCentralArea();
    // Starts each case from a known grid, so that tab 14 can be seen to leave it in place.
    w->Grelha_Visivel = w->Grelha_Comunidade;
    w->Label_Barra_Drive_Click(c.tab);
    if (c.grid != nullptr) {
      EXPECT_EQ(w->Grelha_Visivel, c.grid);
      EXPECT_FALSE(c.grid->isHidden());
    } else {
      EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Comunidade); // left as it was
      EXPECT_FALSE(w->Frame_Perfil->isHidden());
    }
    // Compares the full set, so a label too many fails as well as a missing one. All were hidden
    // at the start of the case.
    EXPECT_EQ(shownActions(), c.labels);
    EXPECT_EQ(w->Label_Contador->Caption(), c.counter);
    for (int i = 3; i <= 14; ++i) {
      // Checks the whole strip, because the caption of the tab opened before has to turn white
      // again.
      EXPECT_EQ(w->Label_Barra_Drive(i)->ForeColor(), i == c.tab ? OpenTab : White) << i;
    }
    // With a session open the tab opens at once and nothing is stored for a later log-in.
    EXPECT_EQ(w->Separador_Clicado, "");
  }
  // On the friends tab, remove starts 20 pixels after label 11.
  w->Label_Barra_Drive_Click(12);
  // For example, with label 11 at x 100 and 80 wide, label 4 has to be at 200.
  EXPECT_EQ(w->Label_Botao(4)->x(), w->Label_Botao(11)->x() + w->Label_Botao(11)->width() + 20);
}

TEST_F(OnlineTabs, TabSixShowsNothingButTheBars) {
  // Hidden first, so that the tab itself has to bring both bars back.
  w->Barra_Botoes_Musica->hide();
  w->Barra_Lateral->hide();
  w->Grelha_Visivel = w->Grelha_Recentes;
  w->Label_Contador->setCaption("12 songs");
  w->Label_Barra_Drive_Click(6);
  EXPECT_FALSE(w->Barra_Botoes_Musica->isHidden());
  EXPECT_FALSE(w->Barra_Lateral->isHidden());
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Recentes);
  // The search box was empty, so its change handler does not run and the old caption stays.
  EXPECT_EQ(w->Label_Contador->Caption(), "12 songs");
  EXPECT_TRUE(shownActions().isEmpty());
}

// Every tab empties the player bar's search box last; when it held text, its
// change handler reloads and counts the grid on show again, so tabs 6 and 14,
// which leave Grelha_Visivel as it was, end with that grid's count.
TEST_F(OnlineTabs, EmptyingTheSearchBoxCountsTheGridOnShowAgain) {
  // Loads three members and the header; the counts for tabs 6 and 14 below come from these rows.
  w->Label_Barra_Drive_Click(11);
  ASSERT_EQ(w->Grelha_Comunidade->Rows(), 4);
  const std::vector<std::pair<int, QString>> cases = {{6, "3 " + w->Label_Total_Users},
                                                      {14, "3 " + w->Label_Total_Users},
                                                      {7, "3 " + w->Label_Total_Music}};
  for (const auto &[tab, counter] : cases) {
    SCOPED_TRACE(tab);
    w->Grelha_Visivel = w->Grelha_Comunidade;
    w->Label_Contador->setCaption("before");
    w->Text_Pesquisar_Musica->setText("typed");
    w->Label_Barra_Drive_Click(tab);
    EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
    EXPECT_EQ(w->Label_Contador->Caption(), counter);
  }
}

TEST_F(OnlineTabs, GatedTabsAskForALogInAndStoreTheirValue) {
  const std::vector<std::pair<int, QString>> cases = {
      {3, "my_contacts"}, {4, "my_events"}, {9, "my_music"}, {12, "friends"}, {13, "messages"}};
  for (const auto &[tab, value] : cases) {
    SCOPED_TRACE(tab);
    // Cleared each time, so that a value stored by the previous tab cannot pass for this one.
    w->Separador_Clicado.clear();
    w->Text_Pesquisar_Musica->setText("typed");
    bool asked = false;
    // Set up before the click, since the log-in window is opened by the click itself.
    whenShown<Form_Login>([&](Form_Login *l) {
      asked = true;
      l->Unload(); // cancelled
    });
    w->Label_Barra_Drive_Click(tab);
    WindowTest::settle();
    EXPECT_TRUE(asked);
    // The value is stored before the user answers and stays after a cancelled log-in.
    EXPECT_EQ(w->Separador_Clicado, value);
    EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Musica);
    EXPECT_TRUE(shownActions().isEmpty());
    // The box is emptied even though the tab did not open.
    EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
    EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
  }
  // Holds for the five tabs together: without a session none of them asks the service for its
  // list.
  EXPECT_EQ(peer->requestCount(), 0);
}

TEST_F(OnlineTabs, ASharedListIsFetchedAgainOnlyAfterAnEmptyAnswer) {
  const QString page = "/lumavox/carregarrecentes.asp";
  // A well-formed answer without records, which leaves the grid with only its header.
  peer->override(page, 200, "<pesquisa/>", 0, "text/xml");
  w->Label_Barra_Drive_Click(7);
  w->Label_Barra_Drive_Click(7);
  // Both clicks send a request, because a grid without records counts as not yet loaded.
  EXPECT_EQ(peer->requestPaths().count(page + "?total=30"), 2);
  EXPECT_EQ(w->Label_Contador->Caption(), "0 " + w->Label_Total_Music);

  // Drops the empty answer and the recorded requests, so the count below starts from zero.
  peer->reset();
  w->Label_Barra_Drive_Click(7);
  w->Label_Barra_Drive_Click(7);
  // The first click fetches three links; the second finds rows in the grid and sends nothing.
  EXPECT_EQ(peer->requestCount(), 1);
  EXPECT_EQ(w->Grelha_Recentes->Rows(), 4);
  EXPECT_EQ(column(w->Grelha_Recentes, 5), QStringList({"3", "2", "1"}));

  // The recommended list and the community have their own pages.
  w->Label_Barra_Drive_Click(8);
  EXPECT_EQ(peer->lastPath(), "/lumavox/musicasrecomendadas.asp?Recebe_Pesquisa=sim");
  w->Label_Barra_Drive_Click(11);
  EXPECT_EQ(peer->lastPath(), "/lumavox/comunidade.asp");
}

// A hundred thousand records fill the grid and the counter; window events run
// while the rows are read, but the grid is not painted for each row.
TEST_F(OnlineTabs, LargeSharedListsFillTheirGridsAndTheCounter) {
  constexpr int count = 100000;
  struct Case {
    int tab;
    const char *page;
    const char *kind;
    FlexGrid *grid;
    int column; // a column that holds the record's number
    QString unit;
  };
  const Case cases[] = {
      {7, "/lumavox/carregarrecentes.asp", "links", w->Grelha_Recentes, 5, w->Label_Total_Music},
      {8, "/lumavox/musicasrecomendadas.asp", "links", w->Grelha_Favoritos, 5,
       w->Label_Total_Music},
      {11, "/lumavox/comunidade.asp", "persons", w->Grelha_Comunidade, 1, w->Label_Total_Users},
  };
  // Qt paints only visible widgets, so the paint count below would mean nothing with the window
  // hidden.
  w->show();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tab);
    peer->largeList(c.page, "pesquisa", c.kind, count);
    // True while this case's grid is being filled. The timer and the paint counter both use it, so
    // that events before and after the fill are left out.
    const auto filling = [&c] { return Online::GridFill::busy(*c.grid); };
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    // A tick counts only during the fill, which shows that the event loop runs while rows are
    // being read. The timer ends with the loop pass, before the variables it refers to.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticks += filling() ? 1 : 0; });
    ticker.start();
    WindowTest::PaintsWhile paints(c.grid->viewport(), filling);
    w->Label_Barra_Drive_Click(c.tab);
    // Stops here on a short grid, as the last row is read next.
    ASSERT_EQ(c.grid->Rows(), count + 1);
    EXPECT_EQ(c.grid->TextMatrix(1, c.column), "1");
    EXPECT_EQ(c.grid->TextMatrix(count, c.column), QString::number(count));
    EXPECT_EQ(w->Label_Contador->Caption(), QString::number(count) + ' ' + c.unit);
    EXPECT_GE(ticks, 1);
    // The limit is 1000 paints for 100000 rows; painting once per row would go far beyond it.
    EXPECT_LT(paints.count, count / 100);
  }
  // Each generated person uses its number as day, month and year, so the last row reads
  // 100000-100000-100000.
  EXPECT_EQ(w->Grelha_Comunidade->TextMatrix(count, 4), QString("%1-%1-%1").arg(count));
  EXPECT_TRUE(messages.empty());
  w->hide();
}

TEST_F(OnlineTabs, CommunityRowsWithBirthDatesAndProfiles) {
  // The records differ in what is missing: Ana has a full date, Bruno no day, and Carla neither
  // month nor profile.
  peer->replaceList(
      "accounts",
      QJsonObject{
          {"Ana", QJsonObject{{"dia", "5"}, {"mes", "3"}, {"ano", "77"}, {"perfil", "Publico"}}},
          {"Bruno", QJsonObject{{"dia", ""}, {"mes", "7"}, {"ano", "1980"}, {"perfil", "Privado"}}},
          {"Carla", QJsonObject{{"dia", "12"}, {"mes", ""}, {"ano", "1990"}}}});
  w->Label_Barra_Drive_Click(11);
  EXPECT_EQ(column(w->Grelha_Comunidade, 1), QStringList({"Ana", "Bruno", "Carla"}));
  // Without a day the whole date is left empty, although Bruno has a month and a year. Without a
  // month the hyphens stay, and the two-digit year 77 is not expanded.
  EXPECT_EQ(column(w->Grelha_Comunidade, 4), QStringList({"5-3-77", "", "12--1990"}));
  // A record without a profile gives an empty cell.
  EXPECT_EQ(column(w->Grelha_Comunidade, 8), QStringList({"Publico", "Privado", ""}));
  EXPECT_EQ(w->Grelha_Comunidade->TextMatrix(0, 1), w->Grid_Community_Col_1);
}

TEST_F(OnlineTabs, CaptionPressAndHover) {
  Form_Skin *skin = Form_Skin::instance();
  w->Label_Barra_Drive_MouseDown(9);
  // Compared as images because QPixmap has no equality operator.
  EXPECT_EQ(w->Botao_Barra_Drive(9)->Picture().toImage(),
            skin->picture("Botao_Barra_Down").toImage());
  w->Label_Barra_Drive_MouseUp(9);
  EXPECT_EQ(w->Botao_Barra_Drive(9)->Picture().toImage(),
            skin->picture("Botao_Barra_Normal").toImage());

  w->Label_Botao_MouseMove(5);
  EXPECT_TRUE(w->Label_Botao(5)->font().underline());
  // Label 20 does not react to the pointer: it gets no underline and does not take away the one on
  // label 5.
  w->Label_Botao_MouseMove(20);
  EXPECT_TRUE(w->Label_Botao(5)->font().underline());
  EXPECT_FALSE(w->Label_Botao(20)->font().underline());
  // Labels 11 to 20 do nothing.
  for (int i = 11; i <= 20; ++i) {
    w->Label_Botao_Click(i);
  }
  EXPECT_EQ(peer->requestCount(), 0);
  EXPECT_TRUE(messages.empty());
}

} // namespace
