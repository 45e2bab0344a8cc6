// The last played track, loaded at start-up and kept through a library rebuild,
// waits stopped however short or unreadable it is: nothing ends, moves on or
// reports an error until the user plays it. Played, it moves on at its end or
// reports the error.
#include "WindowsFixture.h"

#include "library/LibraryFile.h"
#include "library/LibraryScan.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "support/MediaFiles.h"

#include <QDir>
#include <QFile>

using namespace playbackwindows;

namespace {

class StoppedTrack : public PlaybackWindows {
protected:
  // A folder holding a 0.1 s song, a 0.5 s song and an empty MP3, in the
  // music library in that order.
  QStringList shortLibrary() {
    const QString dir = Aux::caminho(QStringLiteral("short"));
    const QStringList files{dir + "/1 tenth.mp3", dir + "/2 half.mp3", dir + "/3 empty.mp3"};
    if (!QDir(dir).exists()) {
      QDir().mkpath(dir);
      QFile::copy(Aux::mp3(QStringLiteral("tenth.mp3"), {}, 0.1), files[0]);
      QFile::copy(Aux::mp3(QStringLiteral("half.mp3"), {}, 0.5), files[1]);
      Aux::escrever(files[2], {});
    }
    Db::Connection cn;
    LibraryFile::open(cn);
    for (int i = 0; i < 3; ++i) {
      LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                   {files[i], QStringLiteral("Short %1").arg(i + 1), "Artist",
                                    "Album", "2001", "Rock", "", dir + "/", "0"},
                                   i);
    }
    return files;
  }

  // Started with the file restored, and the player's states recorded from then on.
  Form_Principal *startWith(const QString &file) {
    writeSettings({"[Library]", "Playing_File=" + file});
    Form_Principal *w = start();
    states.clear();
    QObject::connect(w->Wmp, &MediaPlayer::PlayStateChange, w, [this](int s) { states.append(s); });
    return w;
  }

  // Five seconds on, the player still holds the file stopped and nobody has
  // been told anything.
  void expectWaiting(Form_Principal *w, const QString &file) {
    const QString track = w->Faixa_em_Reproducao;
    const qsizetype row = w->Musica_Linha_Pressionada;
    waitUntil([] { return false; }, 5000);
    EXPECT_EQ(states, QList<int>());
    EXPECT_EQ(w->Wmp->URL(), file);
    EXPECT_EQ(w->Wmp->playState(), PlayState::Stopped);
    EXPECT_EQ(w->Faixa_em_Reproducao, track);
    EXPECT_EQ(w->Musica_Linha_Pressionada, row);
    EXPECT_FALSE(w->Timer_Slider_Video->Enabled());
    EXPECT_FALSE(w->Botao_Play->isHidden());
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
  }

  QList<int> states;
};

TEST_F(StoppedTrack, TheRestoredTrackWaitsUntilPlayedThenMovesOnOrReportsItsError) {
  const QStringList files = shortLibrary();
  for (const QString &file : files) {
    SCOPED_TRACE(file.toStdString());
    unloadAll();
    messages.clear();
    Form_Principal *w = startWith(file);
    ASSERT_EQ(w->Faixa_em_Reproducao, file);
    expectWaiting(w, file);

    FlexGrid *g = w->Grelha_Musica;
    const qsizetype row = w->Musica_Linha_Pressionada;
    w->Botao_Play_Click();
    if (QFileInfo(file).size() == 0) {
      // The user's play opens it and the error is told once.
      ASSERT_TRUE(waitUntil([&] { return !messages.empty(); }));
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages.front().kind, "Error");
      continue;
    }
    // At its end, however short, the next row plays.
    ASSERT_TRUE(waitUntil([&] { return w->Musica_Linha_Pressionada == row + 1; }));
    w->Parar_o_Player();
    EXPECT_EQ(g->TextMatrix(int(row) + 1, 0), files[files.indexOf(file) + 1]);
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(StoppedTrack, ARebuildLeavesTheLoadedTrackWaiting) {
  const QStringList files = shortLibrary();
  Form_Principal *w = startWith(files[0]);
  ASSERT_EQ(w->Faixa_em_Reproducao, files[0]);

  // The music library built again from the folder, as the new-library window
  // ends a rebuild.
  LibraryScan scan(LibraryScan::Table::Music, QStringLiteral("mp3"));
  ASSERT_TRUE(scan.run(QFileInfo(files[0]).path()));
  w->Botao_Pausa_Click();
  w->libraryRebuilt(scan);
  ASSERT_EQ(w->Grelha_Musica->Rows(), 4);
  expectWaiting(w, files[0]);
}

} // namespace
