/*
 * Checks the rules behind the details pane without a window: votes to stars, counts to captions,
 * the vote request with its answer, and which sites may be opened. The counts are plain text
 * functions and need no fixture. The vote tests use the AppLibrary fixture, where peer records the
 * request sent and messages collects the boxes shown. A vote hands back the total to keep, and
 * that total is what the next vote starts from.
 */
#include "AppLibraryFixture.h"
#include "applibrary/ProgramDetails.h"
#include "core/Module_INI.h"
#include "support/FakeDesktop.h"

#include <QUrl>

namespace {

// Votes come as text and only the leading number counts: " 60x" skips the blank, stops at the x
// and gives 60 / 20 = 3. Text without a number and negative votes give no star, and five is the
// ceiling.
TEST(ProgramCounts, StarBandsFollowTheVotes) {
  struct Case {
    const char *votes;
    int stars;
  };
  const Case cases[] = {{"19", 0},  {"20", 1}, {"39", 1},  {"40", 2}, {"99", 4},  {"100", 5},
                        {"250", 5}, {"", 0},   {"abc", 0}, {"-5", 0}, {" 60x", 3}};
  for (const Case &c : cases) {
    EXPECT_EQ(ProgramDetails::stars(c.votes), c.stars) << c.votes;
    EXPECT_EQ(ProgramDetails::starPicture(c.votes), QString("Image_Estrelas_%1").arg(c.stars));
  }
}

TEST(ProgramCounts, DownloadsCaptionAndRaisedCounts) {
  EXPECT_EQ(ProgramDetails::downloadsCaption("1"), "(1 download)");
  EXPECT_EQ(ProgramDetails::downloadsCaption("0"), "(0 downloads)");
  EXPECT_EQ(ProgramDetails::downloadsCaption("2"), "(2 downloads)");
  // The caption takes the count as text, so an empty count leaves a gap instead of a 0.
  // raisedCount reads the same empty text as zero and gives 1.
  EXPECT_EQ(ProgramDetails::downloadsCaption(""), "( downloads)");
  EXPECT_EQ(ProgramDetails::raisedCount("39"), "40");
  EXPECT_EQ(ProgramDetails::raisedCount(""), "1");
  EXPECT_EQ(ProgramDetails::raisedCount("12 votos"), "13");
  // The largest signed 32-bit number must still go up by one, so the sum needs a wider type.
  EXPECT_EQ(ProgramDetails::raisedCount("2147483647"), "2147483648");
}

TEST_F(AppLibrary, AcceptedVoteSendsTheNewTotalAndThanks) {
  const ProgramDetails::Vote v = ProgramDetails::vote("7", "39");
  // sent tells that a request went out, accepted that the service agreed to it; a refused vote is
  // sent but not accepted.
  EXPECT_TRUE(v.sent);
  EXPECT_TRUE(v.accepted);
  EXPECT_EQ(v.votes, "40");
  EXPECT_EQ(ProgramDetails::stars(v.votes), 2);
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/applibrary/actualizaravaliacao.asp?id_programa=7&avaliacao=40");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Information");
  EXPECT_EQ(messages[0].text, "O seu voto foi atribuido ao programa com sucesso!\r\n"
                              "Obrigado pela sua contribuição.");
}

TEST_F(AppLibrary, RefusedVoteKeepsTheCountSoTheNextSendsTheSame) {
  peer->override("/lumavox/applibrary/actualizaravaliacao.asp", 200, "false");
  ProgramDetails::Vote v = ProgramDetails::vote("7", "39");
  EXPECT_TRUE(v.sent);
  EXPECT_FALSE(v.accepted);
  EXPECT_EQ(v.votes, "39");
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/applibrary/actualizaravaliacao.asp?id_programa=7&avaliacao=40");
  EXPECT_TRUE(messages.empty());

  // The reset lifts the refusal. v.votes is still "39", so the second request carries 40 again and
  // not 41.
  peer->reset();
  v = ProgramDetails::vote("7", v.votes);
  EXPECT_TRUE(v.accepted);
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/applibrary/actualizaravaliacao.asp?id_programa=7&avaliacao=40");
}

TEST_F(AppLibrary, VoteWithoutProgramSendsNothingAndAFailedOneIsReported) {
  // Either value missing, the program or its votes, stops the vote before any request is made.
  EXPECT_FALSE(ProgramDetails::vote("", "39").sent);
  EXPECT_FALSE(ProgramDetails::vote("7", "").sent);
  EXPECT_EQ(peer->requestCount(), 0);

  // Values are percent-encoded.
  ProgramDetails::vote("a&b=c", "1");
  // Left as they are, the & and = of the id would split the query into other parameters, so a&b=c
  // must travel as a%26b%3Dc.
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/applibrary/actualizaravaliacao.asp?id_programa=a%26b%3Dc&avaliacao=2");
  messages.clear();

  // The service now points at a port where nothing listens, so the connection itself fails.
  Module_INI::Escrever_INI("Online", "Service_Host",
                           QString("http://127.0.0.1:%1").arg(closedPort()), folder.settings());
  const ProgramDetails::Vote v = ProgramDetails::vote("7", "39");
  EXPECT_FALSE(v.accepted);
  // A failed vote keeps the old count just as a refused one does, but it also shows an error box.
  EXPECT_EQ(v.votes, "39");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
}

TEST(ProgramSite, OnlyWebAddressesOpen) {
  FakeDesktop desktop;
  for (const QString site :
       {"", "file:///etc/passwd", "/bin/sh", "javascript:x", "ftp://h.pt/x", "http://"}) {
    EXPECT_FALSE(ProgramDetails::openSite(site)) << site.toStdString();
  }
  EXPECT_TRUE(ProgramDetails::openSite("http://example.org/programa"));
  ASSERT_EQ(desktop.opened(1).size(), 1); // one at a time, so the order holds
  EXPECT_TRUE(ProgramDetails::openSite("https://example.org/"));
  EXPECT_EQ(desktop.opened(2),
            QStringList({"http://example.org/programa", "https://example.org/"}));
}

} // namespace
