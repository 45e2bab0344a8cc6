// The tag editor works on the main window's grids and library through MainWindowGrids.
#include "MainWindowLibraryFixture.h"

#include "core/clsFlexSettings.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "support/MediaFiles.h"
#include "tags/Form_Tag.h"
#include "tags/MainWindowGrids.h"

#include <QDir>
#include <QFile>

namespace {

class TagSeam : public MainWindowLibraryTest {
protected:
  void SetUp() override {
    MainWindowLibraryTest::SetUp();
    // Song 6, a real file with a title, in the library and the grid.
    path = folder.file("Music/real.mp3");
    QDir().mkpath(folder.file("Music"));
    QFile::copy(Aux::mp3("seam_base.mp3", {"-b:a", "32k"}, 0.3), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QJsonArray frames;
    frames.append(QJsonArray{"TIT2", QJsonObject{{"encoding", 3}, {"text", QJsonArray{"Zeta"}}}});
    Aux::mutagenEscrever(path, 3, frames);
    LibraryStatements::insertRow(
        f->Cnn_Biblioteca, LibraryStatements::Table::Music,
        {path, "Zeta", "", "", "", "", "", folder.file("Music") + "/", "0"}, 6);
    reloadMusic();
    ASSERT_EQ(f->Grelha_Musica->TextMatrix(7, 0), path);
  }
  void TearDown() override {
    if (Form_Tag::exists()) {
      Form_Tag::instance()->Unload();
    }
    MainWindowLibraryTest::TearDown();
  }

  // Opens the tag editor on row r of the grid on show, changes the title and saves.
  void retitle(int r, const QString &title) {
    f->Grelha_Visivel->setRow(r);
    Form_Tag *t = Form_Tag::instance();
    t->Text_Ficheiro->setText(path);
    t->Ler_Tags();
    t->Text_Titulo->setText(title);
    t->Botao_Actualizar_Click();
  }

  QString path;
};

TEST_F(TagSeam, TheMainWindowIsWhatTheTagEditorSees) {
  EXPECT_EQ(MainWindowGrids::current(), f);
  f->Grelha_Visivel = f->Grelha_Filmes;
  EXPECT_EQ(MainWindowGrids::current()->visibleGrid(), f->Grelha_Filmes);
  EXPECT_EQ(f->kindOf(f->Grelha_Musica), MainWindowGrids::Kind::Music);
  EXPECT_EQ(f->kindOf(f->Grelha_Filmes), MainWindowGrids::Kind::Movies);
  EXPECT_EQ(f->kindOf(f->Grelha_Listas), MainWindowGrids::Kind::Playlist);
  EXPECT_EQ(f->kindOf(f->Grelha_Lista_Em_Reproducao), MainWindowGrids::Kind::NowPlaying);
  EXPECT_EQ(f->kindOf(f->Grelha_Radio), MainWindowGrids::Kind::Other);
  EXPECT_EQ(&f->libraryConnection(), &f->Cnn_Biblioteca);
  EXPECT_EQ(&f->musicRecordset(), &f->Rs_Musica);
}

TEST_F(TagSeam, AnUpdateReachesTheMusicGridAndTheLibraryRow) {
  retitle(7, "Zeta Live");
  EXPECT_EQ(f->Grelha_Musica->TextMatrix(7, 1), "Zeta Live");
  EXPECT_EQ(cli("SELECT Titulo FROM Tabela_Musica WHERE ID = 6"), QStringList({"Zeta Live"}));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(TagSeam, AnUpdateOnTheOpenPlaylistSavesItsFile) {
  FlexGrid *list = f->Grelha_Listas;
  f->Formatar_Grelha_Musica(list);
  list->setRows(2);
  for (int c = 0; c < 10; ++c) {
    list->setTextMatrix(1, c, f->Grelha_Musica->TextMatrix(7, c));
  }
  f->Label_Topico_Lista.Load(0)->setCaption(LibraryGrids::topicPrefix() + "Mix");
  f->Lista_Actual = 0;
  f->Grelha_Visivel = list;

  retitle(1, "Zeta Remix");
  FlexGrid saved;
  clsFlexSettings reader;
  reader.setFlexGrid(&saved);
  ASSERT_TRUE(reader.LoadSettings(folder.file("Library/Playlist/Mix.ini"), true, true, true, true));
  EXPECT_EQ(saved.TextMatrix(1, 1), "Zeta Remix");
  // The library row is the playlist's business only through the music grid.
  EXPECT_EQ(cli("SELECT Titulo FROM Tabela_Musica WHERE ID = 6"), QStringList({"Zeta"}));
}

} // namespace
