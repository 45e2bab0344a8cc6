/*
 * Exercises adding and removing links in a user's own music, and the smaller rules around lists:
 * the question before a removal, the played row's new number, playlist file names, friend
 * invitations and reading a profile. The request functions take their data from the grid's current
 * row, ask the service first and change the grid only if the answer allows it. Each scenario
 * therefore checks the return value together with the rows, the request path and the messages.
 * Grids with nothing but a header must cause no request at all.
 */
#include "online/MyMusic.h"
#include "OnlineTestSupport.h"
#include "online/ActionBar.h"
#include "online/OnlineGrids.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const QStringList shop = {"Title", "Artist", "Date", "Added by"};

class MyMusic : public OnlineTest {
protected:
  // The search results on show, the second row current.
  std::unique_ptr<FlexGrid> results() {
    // The second data row is made current, so a function that used the first row by mistake would
    // send ID 1 instead of 2.
    auto g = grid(6);
    Online::Formatar_Grelha(*g, shop);
    g->setRows(3);
    setRow(*g, 1, {"http://x/1.mp3", "One", "A", "d1", "Ana", "1"});
    setRow(*g, 2, {"http://x/2.mp3", "Rock & Roll", "The Bar Band", "d2", "Bruno", "2"});
    g->setRow(2);
    return g;
  }
  std::unique_ptr<FlexGrid> myMusic() {
    auto g = grid(6);
    Online::Formatar_Grelha(*g, shop);
    return g;
  }
  // Reads the IDs from the service's own state, to show that the request took effect there and not
  // just in the grid.
  QStringList anasMusic() {
    QStringList ids;
    for (const auto &v : peer->state()["my_music"]["Ana"].toArray()) {
      ids << v.toString();
    }
    return ids;
  }
};

struct Answer {
  const char *name;
  int status;   // 0: the service cannot be reached
  QString body; // empty with status 200: the service's own answer
  // Both the expected return value and whether the grid ends up different.
  bool changed;
};

TEST_F(MyMusic, AddingAsksFirstAndKeepsTheRowOnlyOnSucesso) {
  // Only the word "sucesso" with a good status adds the row: "false" with 200 and "sucesso" with
  // 500 both leave the grid alone. The first case has no body, so the service handles the request
  // itself and really stores the link.
  const std::vector<Answer> answers = {{"sucesso", 200, {}, true},
                                       {"false", 200, "false", false},
                                       {"status500", 500, "sucesso", false},
                                       {"unreachable", 0, {}, false}};
  for (const Answer &a : answers) {
    SCOPED_TRACE(a.name);
    // Service, host and messages are all put back first, so that no case inherits the override or
    // the unreachable host of another.
    peer->reset(true);
    setHost(peer->host());
    messages.clear();
    if (a.status == 0) {
      unreachable();
    } else if (!a.body.isEmpty()) {
      peer->override("/lumavox/adicionarnalista.asp", a.status, a.body);
    }
    auto shown = results();
    auto mine = myMusic();
    EXPECT_EQ(Online::addToMyMusic(*shown, *mine, "Ana"), a.changed);
    if (a.changed) {
      ASSERT_EQ(mine->Rows(), 2);
      // The row is copied whole, and a later removal needs the ID in its last cell.
      EXPECT_EQ(row(*mine, 1), row(*shown, 2)); // the link id included
      EXPECT_EQ(peer->lastPath(), "/lumavox/adicionarnalista.asp?Utilizador=Ana&ID_Loja=2");
      EXPECT_TRUE(anasMusic().contains("2"));
    } else {
      EXPECT_EQ(mine->Rows(), 1);
    }
    // A refusal by the service stays silent. Only a failed connection tells the user.
    ASSERT_EQ(messages.size(), a.status == 0 ? 1u : 0u);
    if (a.status == 0) {
      EXPECT_EQ(messages[0].text, connectMessage());
    }
  }
}

TEST_F(MyMusic, RemovingDropsTheRowWhenTheAnswerCounts) {
  // Removal is more lenient than adding: with status 200 even "false" drops the row. A 500, a text
  // starting with "HTTP Error" or no connection keeps it.
  const std::vector<Answer> answers = {{"sucesso", 200, {}, true},
                                       {"anyWord", 200, "false", true},
                                       {"status500", 500, "sucesso", false},
                                       {"httpError", 200, "HTTP Error 400", false},
                                       {"unreachable", 0, {}, false}};
  for (const Answer &a : answers) {
    SCOPED_TRACE(a.name);
    peer->reset(true);
    setHost(peer->host());
    messages.clear();
    if (a.status == 0) {
      unreachable();
    } else if (!a.body.isEmpty()) {
      peer->override("/lumavox/removerminhamusica.asp", a.status, a.body);
    }
    auto mine = results(); // Ana's links 1 and 2, the second current
    EXPECT_EQ(Online::removeFromMyMusic(*mine, "Ana"), a.changed);
    // Three rows become two when the current one goes. Link 1 must still be in row 1, which shows
    // that the right row was taken out.
    ASSERT_EQ(mine->Rows(), a.changed ? 2 : 3);
    EXPECT_EQ(mine->TextMatrix(1, 5), "1");
    if (a.status == 200 && a.body.isEmpty()) {
      EXPECT_EQ(peer->lastPath(), "/lumavox/removerminhamusica.asp?ID=2&Utilizador=Ana");
    }
    EXPECT_EQ(messages.size(), a.status == 0 ? 1u : 0u);
  }
}

TEST_F(MyMusic, NothingHappensOnAHeaderOnlyGrid) {
  // With no data row there is no ID to send, so both calls have to give up before any request.
  auto shown = myMusic();
  auto mine = myMusic();
  EXPECT_FALSE(Online::addToMyMusic(*shown, *mine, "Ana"));
  EXPECT_FALSE(Online::removeFromMyMusic(*mine, "Ana"));
  EXPECT_EQ(peer->requestCount(), 0);
}

TEST_F(MyMusic, RemoveQuestions) {
  setLanguageText("Message", "Quest_Remove_File", "Remove this item?");
  setLanguageText("Message", "Quest_Remove_MyMusic", "Remove from your music?");
  struct Case {
    Online::RemovableGrid grid;
    QString text;
    bool check;
  };
  // The name follows the question after a line break. The first three grids put " ?" behind it and
  // offer the check box, while MyMusic adds neither. Movies uses a fixed Portuguese text, so the
  // language text set above does not reach it.
  const std::vector<Case> cases = {
      {Online::RemovableGrid::Music, "Remove this item?\r\nSong ?", true},
      {Online::RemovableGrid::Playlist, "Remove this item?\r\nSong ?", true},
      {Online::RemovableGrid::Movies, "Pretende realmente remover o ficheiro da lista?\r\nSong ?",
       true},
      {Online::RemovableGrid::MyMusic, "Remove from your music?\r\nSong", false},
  };
  for (const Case &c : cases) {
    const Online::RemoveQuestion q = Online::removeQuestion(c.grid, "Song");
    EXPECT_EQ(q.text, c.text);
    EXPECT_EQ(q.showCheckBox, c.check);
  }
}

TEST(PlayedRow, MovesUpOnlyForRowsAboveOrItself) {
  struct Case {
    int removed;
    QString played, after;
  };
  // The played row is kept as text. With row 5 playing, removing 2 or 5 gives "4", and removing 7
  // leaves "5". Row 1 removed while playing gives "0", and a played "0" stays there. With an empty
  // text the result is one less than the removed row, 3 giving "2".
  const std::vector<Case> cases = {
      {2, "5", "4"}, {5, "5", "4"}, {7, "5", "5"}, {1, "1", "0"}, {3, "", "2"}, {1, "0", "0"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Online::playedRowAfterRemoval(c.removed, c.played), c.after)
        << c.removed << " " << c.played.toStdString();
  }
}

TEST(Playlists, NewNamesAndFileNames) {
  TempProgramFolder folder;
  const QString dir = folder.file("Library/Playlist");
  folder.write("Library/Playlist/New playlist.ini", "");
  folder.write("Library/Playlist/New playlist 1.ini", "");
  QString name = "New playlist.ini";
  int counter = 0;
  // The plain name and number 1 both exist on disk, so the search goes on to 2 and leaves that
  // number in counter for the next call.
  EXPECT_EQ(Online::newPlaylistName(dir, "New playlist", name, counter), "New playlist 2.ini");
  EXPECT_EQ(counter, 2);
  // The counter only grows: a freed name is not taken again.
  QFile::remove(folder.file("Library/Playlist/New playlist 1.ini"));
  folder.write("Library/Playlist/New playlist 2.ini", "");
  EXPECT_EQ(Online::newPlaylistName(dir, "New playlist", name, counter), "New playlist 3.ini");

  // Only the leading prefix goes: a name holding the same blanks keeps them.
  EXPECT_EQ(Online::playlistFileName("   My   list", "   "), "My   list.ini");
  // A name without the prefix stays whole and just gets the extension.
  EXPECT_EQ(Online::playlistFileName("Plain", "   "), "Plain.ini");
}

class Invitation : public OnlineTest {
protected:
  // Carla stands above Bruno and Bruno's row is current, so an invitation sent to the first row
  // would show up in the path.
  std::unique_ptr<FlexGrid> communityWithBruno() {
    auto g = grid(9, 3);
    setRow(*g, 1, {"", "Carla"});
    setRow(*g, 2, {"", "Bruno", "Bruno Lima", "M", "", "Brasil", "", "b@x.org", "Privado"});
    g->setRow(2);
    return g;
  }
};

TEST_F(Invitation, SendsTheFixedTextsAndNamesTheSender) {
  setLanguageText("Message", "Info_Invitation_Sent_Successfully", "Sent.");
  auto g = communityWithBruno();
  // The receiver comes from cell 1 of the current row, the sender from the argument. All values
  // are percent-encoded, so the slashes of 05/03/2012 travel as %2F.
  EXPECT_TRUE(Online::sendInvitation(*g, "Ana", "05/03/2012"));
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/enviarmensagem.asp?Utilizador=Bruno&Assunto=Ol%C3%A1%21&Mensagem=O%20"
            "utilizador%20Ana%20enviou-lhe%20um%20convite%20de%20amizade.&Data=05%2F03%2F2012&"
            "Anexo=&Visualizada=0");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Invitation");
  EXPECT_EQ(messages[0].text, "Sent.");
  EXPECT_FALSE(messages[0].busyPointer);
  // Looks at the receiver's inbox in the service, which proves that the encoded subject decodes
  // back to "Olá!".
  const QJsonArray inbox = peer->state()["messages"]["Bruno"].toArray();
  ASSERT_EQ(inbox.size(), 1);
  EXPECT_EQ(inbox[0]["assunto"].toString(), "Olá!");
}

TEST_F(Invitation, OtherAnswersShowNothing) {
  auto g = communityWithBruno();
  peer->override("/lumavox/enviarmensagem.asp", 200, "false");
  EXPECT_FALSE(Online::sendInvitation(*g, "Ana", "d"));
  EXPECT_TRUE(messages.empty());
  unreachable();
  EXPECT_FALSE(Online::sendInvitation(*g, "Ana", "d"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, connectMessage());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  auto empty = grid(9);
  // The host has to be reachable again, otherwise a request count of zero would prove nothing
  // about the header-only grid.
  setHost(peer->host());
  peer->reset();
  EXPECT_FALSE(Online::sendInvitation(*empty, "Ana", "d"));
  EXPECT_EQ(peer->requestCount(), 0);
}

TEST(PersonProfile, ReadsTheCurrentRow) {
  auto g = OnlineTest::grid(9, 2);
  OnlineTest::setRow(
      *g, 1, {"", "Bruno", "Bruno Lima", "M", "1-2-80", "Brasil", "", "b@x.org", "Privado"});
  const auto p = Online::profileOfCurrentRow(*g);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->nickname, "Bruno");
  EXPECT_EQ(p->email, "b@x.org");
  EXPECT_EQ(p->birthDate, "1-2-80");
  EXPECT_TRUE(p->isPrivate);
  // Privacy is read from cell 8 at each call, so changing the cell changes the next profile.
  g->setTextMatrix(1, 8, "Publico");
  EXPECT_FALSE(Online::profileOfCurrentRow(*g)->isPrivate);
  // Cutting the grid to its header leaves no person, and the result is then an empty optional.
  g->setRows(1);
  EXPECT_FALSE(Online::profileOfCurrentRow(*g).has_value());
}

} // namespace
