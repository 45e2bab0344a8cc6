/*
 * Runs link searches and shared-list fetches against the local service, then looks up entries in
 * the table of online tabs. A typical case passes a FlexGrid to Online::searchMusicLinks or
 * Online::fetchSharedList and compares the returned Outcome with the grid's rows, the requests
 * counted by the peer and the messages recorded. The central rule is that a refused or failed
 * answer leaves the earlier list in place, while an accepted one replaces it, even with nothing.
 * Cases shape the answer with peer->override, and peer->reset brings back the service's own ones.
 */
#include "online/MusicLinks.h"
#include "OnlineTestSupport.h"
#include "online/OnlineGrids.h"

#include <QTimer>

namespace {

using Online::Outcome;

const QStringList shop = {"Title", "Artist", "Date", "Added by"};
const QString placeholder = "Search music";

class MusicLinks : public OnlineTest {
protected:
  // Results of an earlier search.
  std::unique_ptr<FlexGrid> earlierResults() {
    // One data row under the header, so Rows() is 2 while the list is untouched. The title
    // "Earlier" tells it from a new answer that also has one record.
    auto g = grid(6);
    Online::Formatar_Grelha(*g, shop);
    g->setRows(2);
    setRow(*g, 1, {"http://x/a.mp3", "Earlier", "Someone", "d", "u", "42"});
    return g;
  }
};

TEST_F(MusicLinks, BlankOrPlaceholderSendsNothing) {
  // A null text, blanks alone and the box's own placeholder all count as nothing typed. The row
  // count shows that the grid is not cleared before this check.
  for (const QString &typed : {QString(), QString("   "), placeholder}) {
    auto g = earlierResults();
    EXPECT_EQ(Online::searchMusicLinks(typed, placeholder, *g, shop), Outcome::NotSent);
    EXPECT_EQ(g->Rows(), 2);
  }
  EXPECT_EQ(peer->requestCount(), 0);
}

TEST_F(MusicLinks, SearchSendsTheTextAsTypedAndFillsTheResults) {
  auto g = earlierResults();
  // Blanks matter only for deciding whether there is anything to search. Text that is sent keeps
  // them, so two leading blanks and a trailing one arrive as %20%20Ondas%20.
  EXPECT_EQ(Online::searchMusicLinks("  Ondas ", placeholder, *g, shop), Outcome::Accepted);
  EXPECT_EQ(peer->lastPath(), "/lumavox/pesquisarmusica.asp?Recebe_Pesquisa=%20%20Ondas%20");
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(row(*g, 0), QStringList({"Hyperlink", "Title", "Artist", "Date", "Added by", "ID"}));
  // Cell 0 holds the full link, built on the service's host, and cell 5 the record's ID. Both
  // matter later: downloads read the link and the my-music actions read the ID.
  EXPECT_EQ(row(*g, 1), QStringList({peer->host() + "/files/song1.mp3?size=4096", "Mar Salgado",
                                     "Ondas", "01-02-2012", "Ana", "1"}));
  EXPECT_EQ(g->TextMatrix(2, 1), "Canção de Maio");
  EXPECT_EQ(Online::counterText(*g, "songs"), "2 songs");
  EXPECT_TRUE(messages.empty());
  // A null override cursor means every busy pointer that was set has been restored.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MusicLinks, AnswersOfTheSearch) {
  struct Case {
    const char *name;
    int status;
    QString body;
    Outcome outcome;
    int rows; // of the results grid afterwards
    bool dbMessage;
  };
  // The first word is judged before the status: "false" gives FirstWord with 200 and with 500,
  // while a list with 500 is Refused. An "HTTP Error" title refuses the answer even with 200. Text
  // that is not XML counts as an accepted empty list, so it empties the grid down to its header.
  const std::vector<Case> cases = {
      {"emptyList", 200, "<pesquisa></pesquisa>", Outcome::Accepted, 1, false},
      {"notXml", 200, "Olá", Outcome::Accepted, 1, false},
      {"noDate", 200, "<pesquisa><resultado><titulo>T</titulo><id>5</id></resultado></pesquisa>",
       Outcome::Accepted, 2, false},
      {"false", 200, "false", Outcome::FirstWord, 2, true},
      {"falseWith500", 500, "false", Outcome::FirstWord, 2, true},
      {"listWith500", 500, "<pesquisa></pesquisa>", Outcome::Refused, 2, false},
      {"httpError", 200, "<pesquisa><resultado><titulo>HTTP Error</titulo></resultado></pesquisa>",
       Outcome::Refused, 2, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    peer->override("/lumavox/pesquisarmusica.asp", c.status, c.body, 0, "text/xml");
    auto g = earlierResults();
    EXPECT_EQ(Online::searchMusicLinks("x", placeholder, *g, shop), c.outcome);
    EXPECT_EQ(g->Rows(), c.rows);
    // Two rows alone prove nothing here, since "noDate" is accepted and also ends with two, one of
    // them new. The old title is therefore checked for the outcomes that must keep the list.
    if (c.rows == 2 && c.outcome != Outcome::Accepted) {
      EXPECT_EQ(g->TextMatrix(1, 1), "Earlier");
    }
    if (c.outcome == Outcome::Accepted) {
      EXPECT_EQ(g->TextMatrix(0, 0), "Hyperlink");
    }
    // Has to stop the test on a mismatch, because messages[0] is read next.
    ASSERT_EQ(messages.size(), c.dbMessage ? 1u : 0u);
    if (c.dbMessage) {
      EXPECT_EQ(messages[0].kind, "Error");
      EXPECT_EQ(messages[0].text, dbMessage());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  // "noDate": the other cells are filled, the date cell is empty.
  peer->override("/lumavox/pesquisarmusica.asp", 200, cases[2].body, 0, "text/xml");
  // The record carries only titulo and id. They land in cells 1 and 5, and each missing field
  // leaves its own cell empty instead of shifting the others.
  auto g = earlierResults();
  Online::searchMusicLinks("x", placeholder, *g, shop);
  EXPECT_EQ(row(*g, 1), QStringList({"", "T", "", "", "", "5"}));
}

TEST_F(MusicLinks, UnreachableServiceKeepsTheResults) {
  unreachable();
  auto g = earlierResults();
  EXPECT_EQ(Online::searchMusicLinks("x", placeholder, *g, shop), Outcome::Failed);
  EXPECT_EQ(g->TextMatrix(1, 1), "Earlier");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, connectMessage());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MusicLinks, ASecondFillOfAGridBeingFilledIsIgnored) {
  // Holds only its header, so the shared list's NotSent below comes from the fill under way and
  // not from rows already present.
  auto g = grid(6);
  std::vector<Outcome> nested;
  // Runs while the search waits for its answer, the window's events running.
  peer->delay("/lumavox/pesquisarmusica.asp", 0.3);
  // A zero timer fires as soon as events are processed, which happens inside the outer search
  // while it waits for the delayed answer. The captured locals are still alive then, because that
  // search has not returned.
  QTimer::singleShot(0, [&] {
    nested.push_back(Online::searchMusicLinks("Rock", placeholder, *g, shop));
    nested.push_back(Online::fetchSharedList(Online::SharedList::Recent, *g, shop));
  });
  EXPECT_EQ(Online::searchMusicLinks("Ondas", placeholder, *g, shop), Outcome::Accepted);
  EXPECT_EQ(nested, std::vector<Outcome>(2, Outcome::NotSent));
  EXPECT_EQ(peer->requestCount(), 1); // the nested calls sent nothing
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 2), "Ondas");
  // The mark must be gone once the fill ends, or the grid would turn down every later search.
  EXPECT_FALSE(Online::GridFill::busy(*g));
  // Afterwards the grid takes searches again.
  EXPECT_EQ(Online::searchMusicLinks("Rock", placeholder, *g, shop), Outcome::Accepted);
  EXPECT_EQ(g->Rows(), 2);
}

TEST_F(MusicLinks, SharedListsAreFetchedWhileTheirGridIsEmpty) {
  struct Case {
    Online::SharedList list;
    QString path;
    int rows;
  };
  const std::vector<Case> cases = {
      {Online::SharedList::Recent, "/lumavox/carregarrecentes.asp?total=30", 4},
      {Online::SharedList::Recommended, "/lumavox/musicasrecomendadas.asp?Recebe_Pesquisa=sim", 3},
      {Online::SharedList::Community, "/lumavox/comunidade.asp", 4},
  };
  for (const Case &c : cases) {
    // Sets the request count back to zero, so that the count of 1 below covers this list's two
    // calls alone.
    peer->reset();
    auto g = grid(1);
    EXPECT_EQ(Online::fetchSharedList(c.list, *g, shop), Outcome::Accepted);
    EXPECT_EQ(peer->lastPath(), c.path);
    EXPECT_EQ(g->Rows(), c.rows);
    // Once it holds rows, a later visit only shows it.
    EXPECT_EQ(Online::fetchSharedList(c.list, *g, shop), Outcome::NotSent);
    EXPECT_EQ(peer->requestCount(), 1);
  }
}

TEST_F(MusicLinks, ASharedListIsFetchedAgainAfterAnEmptyAnswer) {
  // Eight captions for columns 1 to 8. Column 0 has a heading of its own, which is why the header
  // is compared from mid(1) on.
  const QStringList community = {"User", "Name", "G", "Born", "Country", "Photo", "Mail", "P"};
  auto g = grid(9);
  Online::Formatar_Grelha_Comunidade(*g, community);
  peer->override("/lumavox/comunidade.asp", 200, "<pesquisa/>", 0, "text/xml");
  EXPECT_EQ(Online::fetchSharedList(Online::SharedList::Community, *g, community),
            Outcome::Accepted);
  // An accepted but empty answer leaves just the header, so the grid still counts as empty and the
  // next visit asks again.
  EXPECT_EQ(g->Rows(), 1);
  peer->override("/lumavox/comunidade.asp", 200, "false");
  EXPECT_EQ(Online::fetchSharedList(Online::SharedList::Community, *g, community),
            Outcome::FirstWord);
  ASSERT_EQ(messages.size(), 1u);
  // The message appears while the busy pointer is still set, unlike the one for a sent invitation.
  EXPECT_TRUE(messages[0].busyPointer);
  EXPECT_EQ(g->Rows(), 1);
  peer->reset();
  EXPECT_EQ(Online::fetchSharedList(Online::SharedList::Community, *g, community),
            Outcome::Accepted);
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(row(*g, 0).mid(1), community);
  // Ana: born 5-3-1977, a public profile; Bruno: no day, a private one.
  EXPECT_EQ(row(*g, 1), QStringList({"", "Ana", "Ana Sousa", "F", "5-3-1977", "Portugal", "",
                                     "ana@example.org", "Publico"}));
  EXPECT_EQ(g->TextMatrix(2, 4), "");
  EXPECT_EQ(g->TextMatrix(2, 8), "Privado");
}

TEST(OnlineTabs, GatesUnitsAndFetches) {
  struct Case {
    int index;
    const char *pending;
    const char *unit;
  };
  const std::vector<Case> cases = {{3, "my_contacts", "Label_Total_Contacts"},
                                   {4, "my_events", "Label_Total_Events"},
                                   {5, nullptr, "Label_Total_Files_Online"},
                                   {9, "my_music", "Label_Total_Music"},
                                   {12, "friends", "Label_Total_Friends"},
                                   {13, "messages", "Label_Total_Messages"},
                                   {14, nullptr, ""}};
  for (const Case &c : cases) {
    const Online::OnlineTab *tab = Online::onlineTab(c.index);
    ASSERT_NE(tab, nullptr) << c.index;
    // A QString made from a null pointer equals an empty one, so these two comparisons do not tell
    // nullptr from "". Where null itself matters, as for tab 6, the pointer is checked directly.
    EXPECT_EQ(QString(tab->pendingAction), QString(c.pending)) << c.index;
    EXPECT_EQ(QString(tab->unitKey), QString(c.unit)) << c.index;
  }
  EXPECT_EQ(Online::onlineTab(6)->shows, nullptr);
  EXPECT_EQ(Online::onlineTab(6)->unitKey, nullptr);
  // The table covers indexes 3 to 14. Both neighbours give null, so a caller has to check the
  // pointer before using an index from elsewhere.
  EXPECT_EQ(Online::onlineTab(2), nullptr);
  EXPECT_EQ(Online::onlineTab(15), nullptr);
  EXPECT_EQ(Online::onlineTab(12)->actionLabels, QList<int>({3, 4, 5, 6, 9, 11, 12}));
  // Counts the tabs whose optional fetch is set. A new tab that loads a list by itself changes
  // this number.
  int fetching = 0;
  for (int i = 3; i <= 14; ++i) {
    fetching += Online::onlineTab(i)->fetch.has_value() ? 1 : 0;
  }
  EXPECT_EQ(fetching, 3);
}

} // namespace
