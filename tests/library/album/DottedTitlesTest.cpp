// Files without a title tag that the main window lists itself take their name up to
// its last dot as title: the songs of an opened album and the files added to the
// playing list.
#include "MainWindowFixture.h"

#include "library/MediaFilesChooser.h"

#include <QTemporaryDir>

namespace {

using DottedTitles = MainWindowTest;

const QStringList Names = {"My.Song.mp3", "live.at.home.wav", "v1.2.final.wma"};
const QStringList Titles = {"My.Song", "live.at.home", "v1.2.final"}; // sorted

QStringList column(const FlexGrid *g, int c) {
  QStringList cells;
  for (int r = 1; r < g->Rows(); ++r) {
    cells << g->TextMatrix(r, c);
  }
  cells.sort();
  return cells;
}

TEST_F(DottedTitles, AnOpenedAlbum) {
  QTemporaryDir root;
  QStringList entries;
  for (const QString &name : Names) {
    entries << "Live/" + name;
  }
  entries << "Other/";
  make(root.path(), entries);
  w->File_Ficheiros->setPattern(QStringLiteral("*.mp3;*.wav;*.wma"));
  w->Text_Caminho->setText(root.path() + '/');
  w->Criar_Album_Musica();
  ASSERT_EQ(w->Lista_Pastas->List(0), root.path() + "/Live");
  w->Image_Album_DblClick(0);
  EXPECT_EQ(column(w->Grelha_Musica, 1), Titles);
}

TEST_F(DottedTitles, FilesAddedToThePlayingList) {
  QTemporaryDir media;
  make(media.path(), Names);
  QStringList chosen;
  for (const QString &name : Names) {
    chosen << media.path() + '/' + name;
  }
  MediaFilesChooser::setAnswer([&chosen](Class_Dialog &) { return std::optional(chosen); });
  w->Barra_Playlist->show();
  w->Grelha_Lista_Em_Reproducao->setRows(1);
  w->Icon_Barra_Informacoes_Click(4);
  MediaFilesChooser::setAnswer({});
  EXPECT_EQ(column(w->Grelha_Lista_Em_Reproducao, 1), Titles);
}

} // namespace
