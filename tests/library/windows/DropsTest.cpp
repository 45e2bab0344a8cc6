// Files dropped on the now-playing list and the open playlist.
#include "MainWindowLibraryFixture.h"

#include "library/LibraryGrids.h"
#include "support/MediaFiles.h"
#include "support/RatingStars.h"
#include "support/WindowTestHelpers.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace {

class Drops : public MainWindowLibraryTest {
protected:
  void SetUp() override {
    MainWindowLibraryTest::SetUp();
    dir = folder.file("Dropped");
    QDir().mkpath(dir + "/A folder");
  }

  // A short MP3 in the drop folder, with ID3v2.4 text frames for the texts given
  // (title, artist, album, year, genre, comment; empty ones are left out).
  QString song(const QString &name, const QStringList &texts) {
    const QString path = dir + '/' + name;
    QFile::copy(Aux::mp3("drop_base.mp3", {"-b:a", "32k"}, 0.3), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const char *const ids[] = {"TIT2", "TPE1", "TALB", "TDRC", "TCON"};
    QJsonArray frames;
    for (int i = 0; i < 5; ++i) {
      if (!texts.value(i).isEmpty()) {
        frames.append(
            QJsonArray{ids[i], QJsonObject{{"encoding", 3}, {"text", QJsonArray{texts.value(i)}}}});
      }
    }
    if (!texts.value(5).isEmpty()) {
      frames.append(QJsonArray{
          "COMM",
          QJsonObject{{"encoding", 3}, {"lang", "eng"}, {"desc", ""}, {"text", texts.value(5)}}});
    }
    if (!frames.isEmpty()) {
      Aux::mutagenEscrever(path, 4, frames);
    }
    return path;
  }

  // Drops the addresses on the grid as the desktop does.
  static void drop(FlexGrid *g, const QList<QUrl> &urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPointF at = g->viewport()->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &dropped);
  }

  QString dir;
};

TEST_F(Drops, LocalFilesBecomeRowsWithTheirTags) {
  const QString tagged =
      song("tagged.mp3", {"Don't stop", "Fleetwood Mac", "Rumours", "1977", "Rock", "it's"});
  const QString untitled = song("live.at.home.mp3", {"", "Band"});
  const QString noDot = dir + "/README";
  QFile readme(noDot);
  ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
  readme.write("not media\n");
  readme.close();

  FlexGrid *list = f->Grelha_Listas;
  f->Formatar_Grelha_Musica(list);
  list->setRows(2);
  list->setTextMatrix(1, 0, songPath(0));
  f->Label_Topico_Lista.Load(0)->setCaption(LibraryGrids::topicPrefix() + "Mix");
  f->Lista_Actual = 0;
  f->Actualizar_Lista();
  const QString playlistFile = folder.file("Library/Playlist/Mix.ini");
  const QByteArray before = folder.read("Library/Playlist/Mix.ini");
  ASSERT_FALSE(before.isEmpty());

  drop(list, {QUrl::fromLocalFile(tagged), QUrl::fromLocalFile(dir + "/A folder"),
              QUrl::fromLocalFile(dir + "/missing.mp3"), QUrl("http://127.0.0.1:9/remote.mp3"),
              QUrl::fromLocalFile(untitled), QUrl::fromLocalFile(noDot)});

  ASSERT_EQ(list->Rows(), 5);
  EXPECT_EQ(row(*list, 2), QStringList({tagged, "Don't stop", "Fleetwood Mac", "Rumours", "1977",
                                        "Rock", "it's", dir + "/", "0", ""}));
  EXPECT_EQ(row(*list, 3),
            QStringList({untitled, "live.at.home", "Band", "", "", "", "", dir + "/", "0", ""}));
  EXPECT_EQ(list->TextMatrix(4, 1), "README");
  EXPECT_EQ(list->Row(), 4);
  // The playlist file waits for a save; the playing state is untouched.
  EXPECT_EQ(folder.read("Library/Playlist/Mix.ini"), before);
  EXPECT_EQ(f->Grelha_Reproduzida, f->Grelha_Musica);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // The now-playing list takes drops too; the music grid does not.
  drop(f->Grelha_Lista_Em_Reproducao, {QUrl::fromLocalFile(noDot)});
  EXPECT_EQ(f->Grelha_Lista_Em_Reproducao->Rows(), 2);
  drop(f->Grelha_Musica, {QUrl::fromLocalFile(noDot)});
  EXPECT_EQ(f->Grelha_Musica->Rows(), 7);
}

// A drop on the open playlist on show makes the new row current, and the stars show its
// rating, not the one of the row chosen before.
TEST_F(Drops, TheStarsFollowTheRowADropMakesCurrent) {
  const QString a = song("a.mp3", {"A"});
  FlexGrid *list = f->Grelha_Listas;
  f->Formatar_Grelha_Musica(list);
  list->setRows(2);
  list->setTextMatrix(1, 0, songPath(0));
  list->setTextMatrix(1, 8, "4");
  f->Label_Topico_Lista.Load(0)->setCaption(LibraryGrids::topicPrefix() + "Mix");
  f->Lista_Actual = 0;
  f->Actualizar_Lista();
  f->Label_Topico_Lista_Click(0);
  ASSERT_EQ(f->Grelha_Visivel, list);
  ASSERT_FALSE(list->isHidden());
  WindowTest::click(list->viewport(), list->cellRect(1, 1).center());
  ASSERT_EQ(litStars(*f), "11110");

  drop(list, {QUrl::fromLocalFile(a)});
  ASSERT_EQ(list->Rows(), 3);
  EXPECT_EQ(list->Row(), 2);
  EXPECT_EQ(f->Text_Classificacao->Text(), "0");
  EXPECT_EQ(litStars(*f), "00000");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Files dropped on the grid on show are counted in the status bar at once.
TEST_F(Drops, TheCounterCountsTheDroppedRows) {
  const QString a = song("a.mp3", {"A"});
  const QString b = song("b.mp3", {"B"});
  FlexGrid *list = f->Grelha_Listas;
  f->Formatar_Grelha_Musica(list);
  list->setRows(2);
  f->Label_Total_Music = QStringLiteral("songs");
  f->Grelha_Visivel = list;
  f->Verificar_Contador();
  ASSERT_EQ(f->Label_Contador->Caption(), "1 songs");
  drop(list, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  EXPECT_EQ(list->Rows(), 4);
  EXPECT_EQ(f->Label_Contador->Caption(), "3 songs");
}

} // namespace
