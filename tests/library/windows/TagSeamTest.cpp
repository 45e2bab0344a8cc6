// The tag editor works on the main window's grids and library through MainWindowGrids.
#include "MainWindowLibraryFixture.h"

#include "core/clsFlexSettings.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "support/FileState.h"
#include "support/MediaFiles.h"
#include "support/RatingStars.h"
#include "support/WindowTestHelpers.h"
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
    path = addRealSong("real.mp3", "Zeta", 6);
    ASSERT_EQ(f->Grelha_Musica->TextMatrix(7, 0), path);
  }

  // A real MP3 with a title tag, in the library and the music grid; its path.
  QString addRealSong(const QString &name, const QString &title, int id) {
    const QString file = folder.file("Music/" + name);
    QDir().mkpath(folder.file("Music"));
    QFile::copy(Aux::mp3("seam_base.mp3", {"-b:a", "32k"}, 0.3), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QJsonArray frames;
    frames.append(QJsonArray{"TIT2", QJsonObject{{"encoding", 3}, {"text", QJsonArray{title}}}});
    Aux::mutagenEscrever(file, 3, frames);
    LibraryStatements::insertRow(f->Cnn_Biblioteca, LibraryStatements::Table::Music,
                                 {file, title, "", "", "", "", "", folder.file("Music") + "/", "0"},
                                 id);
    reloadMusic();
    return file;
  }
  static QString title(const QString &file) {
    const QJsonObject f = Aux::mutagenLer(file).value("frames").toObject();
    return f.value("TIT2").toArray().first().toObject().value("text").toArray().first().toString();
  }
  // Tools > Edit tags, as the user picks it.
  void editTagsFromTheMenu() {
    WindowTest::click(f->Label_Menu(4));
    ASSERT_TRUE(f->Menu_Ferramentas(1)->isVisibleTo(f));
    WindowTest::click(f->Menu_Ferramentas(1));
    WindowTest::settle();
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

// The editor is open with typing in its boxes when Tools > Edit tags is chosen again: the
// typing goes into the file it was typed for, its grid row and library row, then the
// row picked loads. A refused write keeps the editor on its row with the typing.
TEST_F(TagSeam, EditTagsFromTheMenuWritesTheOpenEditorsTypingFirst) {
  const QString other = addRealSong("other.mp3", QString::fromUtf8("Zulu"), 7);
  ASSERT_EQ(f->Grelha_Musica->TextMatrix(8, 0), other);
  const QString typed = QString::fromUtf8("花火 Ёлка");
  struct Case {
    const char *name;
    QString typed; // empty: nothing typed
    int picked;    // the row picked in the main window before the menu
    bool readOnly;
  };
  const Case cases[] = {
      {"anotherRow", typed, 8, false},
      {"sameRow", typed, 7, false},
      {"readOnly", typed, 8, true},
      {"unchanged", {}, 8, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    f->Grelha_Musica->setRow(7);
    editTagsFromTheMenu();
    ASSERT_TRUE(Form_Tag::exists());
    Form_Tag *t = Form_Tag::instance();
    ASSERT_EQ(t->Text_Ficheiro->Text(), path);
    if (!c.typed.isEmpty()) {
      t->Text_Titulo->setText(c.typed);
    }
    if (c.readOnly) {
      QFile::setPermissions(path, QFile::ReadOwner);
    }
    const FileState before(path);
    const QString stored = cli("SELECT Titulo FROM Tabela_Musica WHERE ID = 6").join("");
    f->Grelha_Musica->setRow(c.picked);
    editTagsFromTheMenu();
    ASSERT_TRUE(Form_Tag::exists());
    EXPECT_TRUE(t->isVisible());

    if (c.readOnly) {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].startsWith("Error: ")) << messages[0].toStdString();
      EXPECT_TRUE(FileState(path) == before) << "a refused file changed";
      EXPECT_EQ(t->Text_Ficheiro->Text(), path);
      EXPECT_EQ(t->Text_Titulo->Text(), c.typed);
      EXPECT_EQ(cli("SELECT Titulo FROM Tabela_Musica WHERE ID = 6").join(""), stored);
    } else {
      EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
      if (c.typed.isEmpty()) {
        EXPECT_TRUE(FileState(path) == before) << "an unchanged file was written";
      } else {
        EXPECT_EQ(title(path), c.typed);
        EXPECT_EQ(f->Grelha_Musica->TextMatrix(7, 1), c.typed);
        EXPECT_EQ(cli("SELECT Titulo FROM Tabela_Musica WHERE ID = 6"), QStringList({c.typed}));
      }
      const QString loaded = f->Grelha_Musica->TextMatrix(c.picked, 0);
      EXPECT_EQ(t->Text_Ficheiro->Text(), loaded);
      EXPECT_EQ(t->Text_Titulo->Text(), title(loaded));
    }
    t->Unload();
    WindowTest::settle();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    retitle(7, "Zeta");
  }
}

// The editor's page arrows move the row of the grid on show as the main window moves it:
// the stars follow to the row now loaded.
TEST_F(TagSeam, ThePageArrowsMoveTheRowAndTheStarsFollow) {
  const QString other = addRealSong("other.mp3", QString::fromUtf8("Zulu"), 7);
  FlexGrid *g = f->Grelha_Musica;
  ASSERT_EQ(g->TextMatrix(8, 0), other);
  g->setTextMatrix(7, 8, "2");
  g->setTextMatrix(8, 8, "5");
  ASSERT_FALSE(g->isHidden());
  g->setRow(7);
  editTagsFromTheMenu();
  ASSERT_TRUE(Form_Tag::exists());
  Form_Tag *t = Form_Tag::instance();
  f->gridEnterCell(g);
  ASSERT_EQ(litStars(*f), "11000");

  t->Pagina_Seguinte_Click();
  EXPECT_EQ(g->Row(), 8);
  EXPECT_EQ(t->Text_Ficheiro->Text(), other);
  EXPECT_EQ(litStars(*f), "11111");
  t->Pagina_Anterior_Click();
  EXPECT_EQ(g->Row(), 7);
  EXPECT_EQ(litStars(*f), "11000");
}

} // namespace
