/*
 * Exercises the subtitle functions of Online without opening a window: the search for a grid's
 * current movie, the reading of its XML answer, the rules for names, paths and addresses, and the
 * download to disk. searchSubtitles returns the answer's body, readSubtitleResults turns that into
 * grid rows, and columns 1 and 3 of a row give subtitleFileName what it needs. The fixture tests
 * share a local peer, a folder on disk and the list of recorded messages, so the counts they check
 * add up over a whole test. The name and path rules are checked as tables, with neither peer nor
 * files.
 */
#include "online/Subtitles.h"
#include "OnlineTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

class Subtitles : public OnlineTest {
protected:
  // The movie grid, its second movie current.
  std::unique_ptr<FlexGrid> movies() {
    // Column 0 holds the movie's path and column 1 its title; row 0 is the header.
    auto g = grid(8, 3);
    setRow(*g, 1, {folder.file("Movies/Other.avi"), "Other"});
    setRow(*g, 2, {folder.file("Movies/O Filme.avi"), "O Filme"});
    // The second movie is current so that a search that just took the first one would send "Other"
    // and fail.
    g->setRow(2);
    return g;
  }
  // Ends in a slash because the tests append a file name to it directly.
  QString movieDir() { return folder.file("Movies") + '/'; }
  QStringList filesInMovieDir() {
    // Hidden files are listed too, so a partial download left under a dot name would show up;
    // sorting by name gives the comparisons a fixed order.
    return QDir(folder.file("Movies")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
};

TEST_F(Subtitles, SearchSendsTheTitleOfTheCurrentMovie) {
  auto filmes = movies();
  const auto body = Online::searchSubtitles(*filmes);
  ASSERT_TRUE(body.has_value());
  // The title goes in the query percent-encoded, its space as %20.
  EXPECT_EQ(peer->lastPath(), "/lumavox/pesquisarlegenda.asp?Recebe_Pesquisa=O%20Filme");
  auto g = grid(1);
  Online::Formatar_Grelha_Legendas(*g);
  ASSERT_TRUE(Online::readSubtitleResults(*body, *g));
  ASSERT_EQ(g->Rows(), 3);
  // The location arrives with the host in front, ready to be downloaded from as it stands.
  EXPECT_EQ(row(*g, 1), QStringList({peer->host() + "/subtitles/filme_pt.srt", "Filme", "Português",
                                     "srt", "O Filme"}));
  EXPECT_EQ(g->TextMatrix(2, 1), "Filme.en");

  // With the header row current there is no movie to search for: nothing is returned and no
  // request goes out, so the count stays at the one search above.
  auto header = grid(8);
  EXPECT_FALSE(Online::searchSubtitles(*header).has_value());
  EXPECT_EQ(peer->requestCount(), 1);
}

TEST_F(Subtitles, FalseShowsTheDatabaseMessageAndFailuresNothing) {
  auto filmes = movies();
  // "false" comes with status 200, so the body alone marks the failure, and it is the one case
  // here that shows a message.
  peer->override("/lumavox/pesquisarlegenda.asp", 200, "false");
  EXPECT_FALSE(Online::searchSubtitles(*filmes).has_value());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, dbMessage());
  peer->override("/lumavox/pesquisarlegenda.asp", 503, "<pesquisa/>");
  EXPECT_FALSE(Online::searchSubtitles(*filmes).has_value());
  // Comes last because the two overrides before it need a peer that can be reached. The message
  // count stays at 1 through both silent failures.
  unreachable();
  EXPECT_FALSE(Online::searchSubtitles(*filmes).has_value());
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Subtitles, ResultsGridLayout) {
  setLanguageText("Subtitles", "Grid_Col_1", "File");
  setLanguageText("Subtitles", "Grid_Col_4", "Movie");
  // Starts in another shape than the results grid, to show that formatting sets the rows and
  // columns itself.
  auto g = grid(2, 5);
  Online::Formatar_Grelha_Legendas(*g);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->Cols(), 5);
  EXPECT_EQ(g->AllowUserResizing(), FlexGrid::flexResizeColumns);
  EXPECT_EQ(row(*g, 0), QStringList({"Localização", "File", "Language", "Format", "Movie"}));
  // Width 0 hides the location column, while its text stays in the grid for the download to use.
  const QList<int> widths = {0, 3600, 1500, 1000, 1500};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(g->ColWidth(c), widths[c]);
    EXPECT_EQ(g->ColAlignment(c), c == 0 ? FlexGrid::flexAlignGeneral : FlexGrid::flexAlignLeftTop);
  }
  // A result without idioma leaves that cell empty.
  ASSERT_TRUE(Online::readSubtitleResults(
      "<pesquisa><resultado><localizacao>u</localizacao><ficheiro>f</ficheiro>"
      "<formato>srt</formato><titulo>t</titulo></resultado></pesquisa>",
      *g));
  EXPECT_EQ(row(*g, 1), QStringList({"u", "f", "", "srt", "t"}));
  // Text that is not XML gives false, unlike an XML answer with no results, which is still read.
  EXPECT_FALSE(Online::readSubtitleResults("nada", *g));
}

TEST(SubtitleNames, OneNameInTheMoviesFolder) {
  // An empty optional stands for a refused pair. Dots inside a name are kept ("Filme.en" with
  // "sub" gives "Filme.en.sub"), but "." and ".." are refused. The format is matched whole and
  // without regard to case, then written as given: "SRT" gives "Filme.SRT", while "srt " and
  // "srt.avi" are refused.
  struct Case {
    QString ficheiro, formato;
    std::optional<QString> name;
  };
  // Only a subtitle format is taken: any other could name a movie or a program.
  const std::vector<Case> cases = {
      {"Filme", "srt", "Filme.srt"},      {"Filme.en", "sub", "Filme.en.sub"},
      {"../x", "srt", std::nullopt},      {"a/b", "srt", std::nullopt},
      {"..", "srt", std::nullopt},        {".", "srt", std::nullopt},
      {"", "srt", std::nullopt},          {"Filme", "", std::nullopt},
      {"Filme", "..", std::nullopt},      {"Filme", "s/rt", std::nullopt},
      {"a\\b", "srt", std::nullopt},      {"C:x", "srt", std::nullopt},
      {"a\tb", "srt", std::nullopt},      {QString("a") + QChar(0) + "b", "srt", std::nullopt},
      {"Canção", "srt", "Canção.srt"},    {"Filme", "SRT", "Filme.SRT"},
      {"Filme", "ass", "Filme.ass"},      {"Filme", "vtt", "Filme.vtt"},
      {"Filme", "avi", std::nullopt},     {"Filme", "AVI", std::nullopt},
      {"Filme", "mp3", std::nullopt},     {"Filme", "exe", std::nullopt},
      {"Filme", "srt.avi", std::nullopt}, {"Filme", "srt ", std::nullopt}};
  for (const Case &c : cases) {
    EXPECT_EQ(Online::subtitleFileName(c.ficheiro, c.formato), c.name)
        << c.ficheiro.toStdString() << " | " << c.formato.toStdString();
  }
  EXPECT_EQ(Online::movieFolder("/a/b/O Filme.avi"), "/a/b/");
  // A bare file name has no folder, which is why subtitlePath refuses the movie "Filme.avi" in the
  // table below.
  EXPECT_EQ(Online::movieFolder("O Filme.avi"), "");

  // The path beside the movie, never the movie's own, whatever the case.
  struct PathCase {
    // A subtitle format can still hit the movie when the movie's own ending is one: "/m/Filme.sub"
    // with "filme" and "SUB" differs from it in case alone and is refused, while "srt" gives
    // "/m/Filme.srt".
    QString movie, ficheiro, formato;
    std::optional<QString> path;
  };
  const std::vector<PathCase> paths = {{"/m/Filme.avi", "Filme", "srt", "/m/Filme.srt"},
                                       {"/m/Filme.avi", "Filme.avi", "srt", "/m/Filme.avi.srt"},
                                       {"/m/Filme.avi", "Filme", "avi", std::nullopt},
                                       {"/m/Filme.sub", "Filme", "sub", std::nullopt},
                                       {"/m/Filme.sub", "filme", "SUB", std::nullopt},
                                       {"/m/Filme.sub", "Filme", "srt", "/m/Filme.srt"},
                                       {"Filme.avi", "Filme", "srt", std::nullopt},
                                       {"/m/Filme.avi", "../Filme", "srt", std::nullopt}};
  for (const PathCase &c : paths) {
    EXPECT_EQ(Online::subtitlePath(c.movie, c.ficheiro, c.formato), c.path)
        << c.movie.toStdString() << " | " << c.ficheiro.toStdString() << " | "
        << c.formato.toStdString();
  }
  EXPECT_TRUE(Online::subtitleAddressAllowed("http://127.0.0.1:8000/subtitles/x.srt"));
  // The scheme is compared without regard to case.
  EXPECT_TRUE(Online::subtitleAddressAllowed("HTTPS://example.org/x.srt"));
  // Besides other schemes, an address without a scheme and one with an empty host are refused.
  for (const QString &refused : {"file:///etc/hostname", "ftp://example.org/x.srt",
                                 "/subtitles/x.srt", "", "http:///x.srt"}) {
    EXPECT_FALSE(Online::subtitleAddressAllowed(refused)) << refused.toStdString();
  }
}

TEST_F(Subtitles, SavedBesideTheMovieAndReplacedOnlyWhenComplete) {
  folder.write("Movies/O Filme.avi", "movie");
  const QString target = movieDir() + *Online::subtitleFileName("Filme", "srt");
  ASSERT_TRUE(Online::downloadSubtitle(peer->host() + "/subtitles/filme_pt.srt", target));
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The peer writes the requested file's name into the body, so later checks can tell which
  // download a file came from.
  EXPECT_EQ(saved.readAll(), "1\r\n00:00:00,000 --> 00:00:30,000\r\nfilme_pt.srt\r\n");
  saved.close();

  // Downloads that fail or stall keep the old file and leave nothing beside it.
  setTimeout(1);
  folder.write("Movies/Filme.srt", "old");
  for (const QString &query : {"status=404", "short=5", "stall=4"}) {
    EXPECT_FALSE(Online::downloadSubtitle(peer->host() + "/subtitles/new.srt?" + query, target))
        << query.toStdString();
    EXPECT_EQ(folder.read("Movies/Filme.srt"), "old") << query.toStdString();
    // The exact listing matters: a partial file left by the failed download would be a third name.
    EXPECT_EQ(filesInMovieDir(), QStringList({"Filme.srt", "O Filme.avi"}));
  }
  // A peer that trickles (8 bytes a second) is cut at the time-out all the same.
  setTimeout(2);
  // Bytes keep arriving here, so a time-out that started afresh with each of them would not end
  // this download; the limit has to cover the whole transfer.
  peer->trickle("/subtitles/trickle.srt");
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(Online::downloadSubtitle(peer->host() + "/subtitles/trickle.srt", target));
  // The 2 second time-out plus 5 seconds of slack for a slow machine.
  EXPECT_LT(clock.elapsed(), (2 + 5) * 1000);
  EXPECT_EQ(folder.read("Movies/Filme.srt"), "old");
  EXPECT_EQ(filesInMovieDir(), QStringList({"Filme.srt", "O Filme.avi"}));
  // The address names a file that exists and can be read, so the failure comes from its scheme and
  // not from a missing file.
  EXPECT_FALSE(Online::downloadSubtitle("file://" + folder.file("Movies/O Filme.avi"), target));
  EXPECT_EQ(folder.read("Movies/Filme.srt"), "old");
  unreachable();
  EXPECT_FALSE(Online::downloadSubtitle(
      QStringLiteral("http://127.0.0.1:%1/subtitles/x.srt").arg(closedPort()), target));
  EXPECT_EQ(folder.read("Movies/Filme.srt"), "old");

  // A complete download replaces it.
  ASSERT_TRUE(Online::downloadSubtitle(peer->host() + "/subtitles/new.srt", target));
  EXPECT_TRUE(folder.read("Movies/Filme.srt").contains("new.srt"));
}

TEST_F(Subtitles, ThePeerServesTheListItIsGiven) {
  ASSERT_TRUE(peer->replaceList("subtitles",
                                QJsonArray{QJsonObject{{"localizacao", "ftp://elsewhere/x.srt"},
                                                       {"ficheiro", "../x"},
                                                       {"idioma", "pt"},
                                                       {"formato", "srt"},
                                                       {"titulo", "O Filme"}}}));
  auto filmes = movies();
  const auto body = Online::searchSubtitles(*filmes);
  ASSERT_TRUE(body.has_value());
  auto g = grid(5);
  ASSERT_TRUE(Online::readSubtitleResults(*body, *g));
  ASSERT_EQ(g->Rows(), 2);
  // Reading the results filters nothing: the foreign address and the name "../x" reach the grid
  // unchanged, and the name is refused later, when a file name is made of it.
  EXPECT_EQ(g->TextMatrix(1, 0), "ftp://elsewhere/x.srt");
  EXPECT_FALSE(Online::subtitleFileName(g->TextMatrix(1, 1), g->TextMatrix(1, 3)).has_value());
  // An unknown list name is reported by false, which the ASSERT on the call above relies on.
  EXPECT_FALSE(peer->replaceList("no_such_list", QJsonArray()));
}

} // namespace
