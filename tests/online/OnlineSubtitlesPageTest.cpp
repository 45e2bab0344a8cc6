// The subtitle search from the main window, and the movie it restarts with the
// new subtitle where its seek knob stood.
#include "OnlinePageFixture.h"
#include "online/Form_Legendas.h"
#include "online/SubtitlePlayback.h"
#include "platform/player/MediaPlayer.h"

#include <QDir>
#include <QProcess>

#include <cmath>

namespace {

using WindowTest::click;

// A movie long enough to seek in, made by ffmpeg.
bool makeMovie(const QString &path) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg",
               {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "testsrc=size=160x120:rate=10:duration=20", "-c:v", "mpeg4", "-q:v", "8", path});
  return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

class SubtitlesPage : public OnlinePage {
protected:
  void SetUp() override {
    OnlinePage::SetUp();
    QDir().mkpath(folder.file("Movies"));
    FlexGrid *movies = w->Grelha_Filmes;
    movies->setCols(8);
    movies->setRows(3);
    movies->setTextMatrix(1, 0, folder.file("Movies/Other.avi"));
    movies->setTextMatrix(1, 1, "Other");
    movies->setTextMatrix(2, 0, moviePath());
    movies->setTextMatrix(2, 1, "O Filme");
    movies->setRow(2);
  }
  void TearDown() override {
    w->Wmp->setURL(QString());
    OnlinePage::TearDown();
  }
  QString moviePath() { return folder.file("Movies/Filme.avi"); }
  QString subtitlePath() { return folder.file("Movies/Filme.srt"); }

  // Clicks the subtitle button and downloads the first result.
  bool downloadFirst() {
    bool shown = false;
    whenShown<Form_Legendas>([&](Form_Legendas *l) {
      shown = true;
      EXPECT_EQ(l->Grelha_Legendas->Rows(), 3);
      click(l->Botao_Download);
      if (Form_Legendas::exists() && l->isVisible()) {
        l->Unload();
      }
    });
    click(w->Botao_Legendas);
    WindowTest::settle();
    return shown;
  }
};

TEST_F(SubtitlesPage, TheButtonSearchesForTheMovieRowOnShow) {
  EXPECT_TRUE(downloadFirst());
  EXPECT_EQ(peer->requestPaths().first(),
            "/lumavox/pesquisarlegenda.asp?Recebe_Pesquisa=O%20Filme");
  EXPECT_TRUE(QFileInfo::exists(subtitlePath()));
  // Nothing was loaded, so nothing starts again.
  EXPECT_EQ(w->Wmp->URL(), "");

  peer->reset();
  w->Grelha_Filmes->setRows(1);
  w->Pesquisar_Legendas();
  EXPECT_EQ(peer->requestCount(), 0);
  EXPECT_FALSE(Form_Legendas::exists());
}

TEST_F(SubtitlesPage, TheMovieStartsAgainWithTheSubtitleWhereItWas) {
  ASSERT_TRUE(makeMovie(moviePath()));
  // The movie plays from the movie grid, as a double-click leaves it.
  w->Grelha_Reproduzida = w->Grelha_Filmes;
  w->Musica_Linha_Pressionada = 2;
  w->Faixa_em_Reproducao = moviePath();
  w->Wmp->setURL(moviePath());
  w->Parar_o_Player();
  ASSERT_EQ(w->Wmp->URL(), "");
  w->Botao_Play_Click();
  ASSERT_TRUE(waitUntil([&] { return w->Wmp->playState() == PlayState::Playing; }));
  // Halfway: the media at 10 s of 20 and the knob in the middle of its track.
  w->Wmp->controls()->setCurrentPosition(10);
  ASSERT_TRUE(waitUntil([&] { return w->Wmp->controls()->currentPosition() >= 10; }));
  const int track = w->Image_Barra_Slide->width() - 10 - w->Slide->width();
  w->Slide->move(w->Image_Barra_Slide->x() + 3 + track / 2, w->Slide->y());
  const double before =
      std::floor(Online::seekFraction(w->Slide->x(), w->Image_Barra_Slide->x(),
                                      w->Image_Barra_Slide->width(), w->Slide->width()) *
                 w->Wmp->currentMedia()->duration());
  ASSERT_GE(before, 8);

  ASSERT_TRUE(downloadFirst());
  ASSERT_TRUE(QFileInfo::exists(subtitlePath()));
  ASSERT_TRUE(waitUntil(
      [&] {
        return w->Wmp->playState() == PlayState::Playing &&
               w->Wmp->controls()->currentPosition() >= before - 1;
      },
      5000))
      << w->Wmp->controls()->currentPosition();
  EXPECT_LT(w->Wmp->controls()->currentPosition(), before + 4);
  EXPECT_EQ(w->Wmp->subtitleFiles(), QStringList({subtitlePath()}));
}

} // namespace
