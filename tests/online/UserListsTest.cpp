/*
 * Loads a user's lists from the local peer through the five Online loaders and checks the grids,
 * outcomes and caught messages that result. UserGrids keeps the grids together and runs the
 * loaders in a fixed order, so a test can load twice into the same grids or change the peer's
 * answer in between. Overrides and the host setting must be in place before the loader runs.
 */
#include "online/UserLists.h"
#include "OnlineTestSupport.h"
#include "online/OnlineGrids.h"
#include "platform/net/NetError.h"

namespace {

using Online::Outcome;

// Four words for six columns: in row 0 they stand between "Hyperlink" and "ID".
const QStringList shop = {"Title", "Artist", "Date", "Added by"};
const QStringList community = {"User", "Name", "G", "Born", "Country", "Photo", "Mail", "P"};
// The day of the peer's event, "05-03-2012", so load() finds one event to remember by default.
const QDate march5(2012, 3, 5);

// The five grids of the user's lists, as the main window has them.
struct UserGrids {
  std::unique_ptr<FlexGrid> music = OnlineTest::grid(6), friends = OnlineTest::grid(9),
                            messages = OnlineTest::grid(7), contacts = OnlineTest::grid(12),
                            events = OnlineTest::grid(6);

  // The log-in's sequence; stops at a failure as the log-in does.
  std::vector<Online::ListLoad> load(const QString &user, const QDate &today = march5) {
    // Results stand in call order: 0 music, 1 friends, 2 messages, 3 contacts, 4 events. Tests
    // index by these numbers, so a loader put in between would shift them.
    std::vector<Online::ListLoad> loads;
    loads.push_back(Online::Carregar_Minha_Musica(user, *music, shop));
    loads.push_back(Online::Carregar_Meus_Amigos(user, *friends, community));
    loads.push_back(Online::Carregar_Minhas_Mensagens(user, *messages));
    loads.push_back(Online::Carregar_Meus_Contactos(user, *contacts));
    loads.push_back(Online::Carregar_Meus_eventos(user, *events, today));
    return loads;
  }
};

using UserLists = OnlineTest;

TEST_F(UserLists, EachLoaderFillsItsGrid) {
  UserGrids g;
  const auto loads = g.load("Ana");
  for (const auto &l : loads) {
    EXPECT_EQ(l.outcome, Outcome::Accepted);
  }
  EXPECT_EQ(peer->lastPath(), "/lumavox/carregareventos.asp?Recebe_Utilizador=Ana");

  // Row 0 is the heading, so 3 rows mean two records. ASSERT ends the test on a wrong count,
  // before cells of missing rows are read.
  ASSERT_EQ(g.music->Rows(), 3);
  EXPECT_EQ(row(*g.music, 0),
            QStringList({"Hyperlink", "Title", "Artist", "Date", "Added by", "ID"}));
  EXPECT_EQ(row(*g.music, 2).mid(1),
            QStringList({"Canção de Maio", "Ondas", "03-02-2012", "Carla", "3"}));

  ASSERT_EQ(g.friends->Rows(), 3);
  EXPECT_EQ(row(*g.friends, 1), QStringList({"", "Bruno", "Bruno Lima", "M", "", "Brasil", "",
                                             "bruno@example.org", "Privado"}));
  EXPECT_EQ(g.friends->TextMatrix(2, 4), "12--1990");
  EXPECT_EQ(g.friends->ColWidth(7), 3000); // friends show the e-mail

  ASSERT_EQ(g.messages->Rows(), 3);
  EXPECT_EQ(row(*g.messages, 1),
            QStringList({"", "Bruno", "Olá!", "Tudo bem?", "01-03-2012", "", "0"}));
  // Two messages were loaded but one is counted: count is not the number of rows.
  EXPECT_EQ(loads[2].read.count, 1);

  ASSERT_EQ(g.contacts->Rows(), 2);
  EXPECT_EQ(g.contacts->TextMatrix(1, 0), "1");
  EXPECT_EQ(g.contacts->TextMatrix(1, 1), "Diana");
  EXPECT_EQ(g.contacts->TextMatrix(1, 8), "diana@example.org");

  ASSERT_EQ(g.events->Rows(), 2);
  EXPECT_EQ(row(*g.events, 1),
            QStringList({"1", "Concerto", "Ondas ao vivo", "05-03-2012", "21:00", "1"}));
  EXPECT_EQ(loads[4].read.count, 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Another day: nothing to remember.
  EXPECT_EQ(Online::Carregar_Meus_eventos("Ana", *g.events, QDate(2012, 3, 6)).read.count, 0);
}

TEST_F(UserLists, TheNextUserSeesNothingOfTheLast) {
  UserGrids g;
  g.load("Ana");
  // The same grids are filled again without clearing them here, so rows left over from the first
  // user would show in the counts below.
  const auto loads = g.load("Bruno");
  EXPECT_EQ(g.music->Rows(), 1);
  ASSERT_EQ(g.friends->Rows(), 2);
  EXPECT_EQ(g.friends->TextMatrix(1, 1), "Ana");
  EXPECT_EQ(g.messages->Rows(), 1);
  EXPECT_EQ(g.contacts->Rows(), 1);
  EXPECT_EQ(g.events->Rows(), 1);
  EXPECT_EQ(loads[2].read.count, 0);
  EXPECT_EQ(loads[4].read.count, 0);
}

TEST_F(UserLists, FalseToFriendsAndTheRestStillLoad) {
  UserGrids g;
  g.friends->setRows(2);
  g.friends->setTextMatrix(1, 1, "kept");
  peer->override("/lumavox/carregaramigos.asp", 200, "false");
  const auto loads = g.load("Ana");
  EXPECT_EQ(loads[1].outcome, Outcome::FirstWord);
  // This outcome does not throw, unlike Failed; the user has already been told by the message
  // checked below.
  EXPECT_NO_THROW(loads[1].throwIfFailed());
  EXPECT_EQ(g.friends->TextMatrix(1, 1), "kept");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_EQ(messages[0].text, dbMessage());
  EXPECT_EQ(g.messages->Rows(), 3);
  EXPECT_EQ(g.events->Rows(), 2);
}

TEST_F(UserLists, RefusedAnswersKeepTheRowsAndNotXmlEmpties) {
  UserGrids g;
  g.load("Ana");
  // The body is well-formed XML, so the 404 alone causes the refusal. The 0 is the delay, given
  // only to reach the content type.
  peer->override("/lumavox/carregarminhasmensagens.asp", 404, "<pesquisa/>", 0, "text/xml");
  EXPECT_EQ(Online::Carregar_Minhas_Mensagens("Ana", *g.messages).outcome, Outcome::Refused);
  EXPECT_EQ(g.messages->Rows(), 3);
  // With status 200 the answer is accepted even though no document can be read from it, and the
  // grid drops to its heading.
  peer->override("/lumavox/carregarminhasmensagens.asp", 200, "not xml");
  const auto l = Online::Carregar_Minhas_Mensagens("Ana", *g.messages);
  EXPECT_EQ(l.outcome, Outcome::Accepted);
  EXPECT_FALSE(l.read.loaded);
  EXPECT_EQ(g.messages->Rows(), 1);
  EXPECT_EQ(g.messages->TextMatrix(0, 0), "ID");
  // Bytes that are not UTF-8 make no document either.
  peer->reset();
  g.load("Ana");
  // E1 opens a three-byte sequence in UTF-8, but "<" follows it, so the bytes contradict the
  // declared charset.
  peer->overrideBytes(
      "/lumavox/carregarminhasmensagens.asp",
      "<pesquisa><resultado><utilizador>Bruno</utilizador>"
      "<assunto>Ol\xE1</assunto><visualizada>0</visualizada></resultado></pesquisa>",
      "text/xml; charset=utf-8");
  EXPECT_EQ(g.messages->Rows(), 3);
  EXPECT_FALSE(Online::Carregar_Minhas_Mensagens("Ana", *g.messages).read.loaded);
  EXPECT_EQ(g.messages->Rows(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(UserLists, AFailureIsLeftToTheLogIn) {
  UserGrids g;
  g.music->setRows(2);
  unreachable();
  const auto l = Online::Carregar_Minha_Musica("Ana", *g.music, shop);
  EXPECT_EQ(l.outcome, Outcome::Failed);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(g.music->Rows(), 2);
  try {
    l.throwIfFailed();
    // Reached only when throwIfFailed() returns; without it a missing exception would pass
    // unnoticed.
    ADD_FAILURE() << "no failure thrown";
  } catch (const Net::NetError &e) {
    EXPECT_EQ(e.number(), Net::CannotConnect);
  }
}

TEST_F(UserLists, TheUserNameIsEncoded) {
  auto g = grid(6);
  Online::Carregar_Minha_Musica("Zé & Ana", *g, shop);
  // The accented letter goes out as its UTF-8 bytes C3 A9 and the space as %20. A bare & would end
  // the value and start another parameter.
  EXPECT_EQ(peer->lastPath(), "/lumavox/carregarlistas.asp?Recebe_Utilizador=Z%C3%A9%20%26%20Ana");
}

} // namespace
