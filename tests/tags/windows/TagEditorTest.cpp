/*
 * Drives the tag editor window through its buttons, arrows, keys and file dialog, then checks what
 * came of it. A typical test opens the window on a song with openEditor, types into the boxes and
 * presses something. It then compares three places that must agree or stay as they were: the tags
 * mutagen reads from the file, the song's row in the grid and its row in the library. Message
 * boxes land in the fixture's messages list, which grows through a test, so counts are often taken
 * relative to an earlier one. States to compare with are taken just before the action, and
 * settle() runs after simulated clicks, before the checks.
 */
#include "TagWindowFixture.h"

#include "core/LanguageRefresh.h"
#include "core/Module_Geral.h"
#include "core/clsFlexSettings.h"
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "startup/Form_Preferencias.h"
#include "support/FileState.h"
#include "support/Sqlite3Cli.h"
#include "support/WindowTestHelpers.h"
#include "tags/Auxiliares.h"
#include "tags/Form_Tag.h"
#include "tags/SpoiledWrite.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QTimer>

#include <sys/stat.h>

namespace {

using Kind = MainWindowGrids::Kind;

// A file that cannot be opened gives the same empty result as an empty file, so a comparison with
// non-empty bytes read earlier also fails when the file has vanished.
QByteArray bytesOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The six cells of a grid row, joined by "|".
QString cells(const FlexGrid &g, int r) {
  QStringList t;
  // Columns 1 to 6 are title, artist, album, year, genre and comment; column 0 is left out. The
  // song "Alpha" gives "Alpha|Ann|First|2001|Pop|one".
  for (int c = 1; c <= 6; ++c) {
    t << g.TextMatrix(r, c);
  }
  return t.join('|');
}

// The list needs at least six entries in the order title, artist, album, year, genre, comment.
// That is the order of cells() too, so the same list joined by "|" is the row text to expect after
// a save.
void type(Form_Tag *f, const QStringList &six) {
  TextBox *boxes[] = {f->Text_Titulo, f->Text_Artista, f->Text_Album,
                      f->Text_Ano,    f->Text_Genero,  f->Text_Comentario};
  for (int i = 0; i < 6; ++i) {
    boxes[i]->setText(six[i]);
  }
}

// Chooses a file in the next modal file dialog (cancels for an empty path).
void choose(const QString &path, int tries = 300) {
  // Must be called before the click that opens the dialog, since a modal dialog does not return to
  // the test until it closes; the timer fires inside the dialog's own event loop. With 300 tries
  // left it looks again every 10 ms, so it waits about three seconds before it gives up.
  QTimer::singleShot(10, [=] {
    // The cast gives null both when no modal window is up yet and when the one on show is of
    // another kind; either way the next try looks again.
    auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dlg) {
      if (tries > 0) {
        choose(path, tries - 1);
      }
      return;
    }
    if (path.isEmpty()) {
      dlg->reject();
      return;
    }
    // This is the object name Qt gives the file name field of its own dialog, so the choice
    // depends on Qt's dialog being used rather than the platform's.
    if (auto *name = dlg->findChild<QLineEdit *>("fileNameEdit")) {
      dlg->setDirectory(QFileInfo(path).absolutePath());
      // Done before the name is typed, so that no file selected in a list competes with the name
      // set below.
      for (auto *view : dlg->findChildren<QAbstractItemView *>()) {
        view->clearSelection();
      }
      // The bare name is enough because the directory was set above.
      name->setText(QFileInfo(path).fileName());
      // QFileDialog declares accept() protected while QDialog has it public, hence the cast; the
      // call is virtual and still runs the file dialog's own version.
      static_cast<QDialog *>(dlg)->accept();
    }
  });
}

// Encodes a plain one-colour image in memory. The format is a Qt image format name such as "PNG",
// and the returned bytes are a complete file that can be written to disk or put into a frame as
// they are.
QByteArray picture(const char *format, QColor colour, QSize size = {40, 20}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// The APIC frames mutagen reads: mime, type and data.
QJsonArray covers(const QString &path) {
  // A missing key reads as an empty array in Qt's JSON classes, so a file without covers gives
  // size 0 instead of failing.
  return Aux::mutagenLer(path).value("frames").toObject().value("APIC").toArray();
}

// ---- Update ----

// How the edits are sent: the update button, or Ok by a click on its picture or its
// caption or by Enter; Ok closes the window as well.
enum class Press { Update, OkClick, OkCaption, OkEnter };

// Goes through simulated mouse and key events, not through the handlers, so the wiring from widget
// to handler is tested too. Callers run settle() before they ask whether the window has closed.
void press(Form_Tag *f, Press p) {
  switch (p) {
  case Press::Update:
    WindowTest::click(f->Botao_Actualizar);
    break;
  case Press::OkClick:
    WindowTest::click(f->Botao_Ok);
    break;
  case Press::OkCaption:
    WindowTest::click(f->Label_Ok);
    break;
  case Press::OkEnter:
    // The button takes the focus first, as it would have when a user presses Enter on it.
    f->Botao_Ok->setFocus();
    WindowTest::key(f->Botao_Ok, Qt::Key_Return);
    break;
  }
}

// One way of updating with the effects it should have outside the file and the grid. A Music row
// also changes the library, a Playlist row also saves the playlist, and a NowPlaying row does
// neither.
struct UpdateCase {
  const char *name;
  Kind grid;
  bool libraryChanges;
  bool playlistSaved;
  Press press = Press::Update;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UpdateCase; failures then print the case's name instead of its raw bytes.
void PrintTo(const UpdateCase &c, std::ostream *os) {
  *os << c.name;
}

class TagEditorUpdate : public TagWindowTest, public ::testing::WithParamInterface<UpdateCase> {};

// One body serves the three grids: the file and the loaded row must take the edits in each case,
// while the library row and the playlist file change just where the case says so.
TEST_P(TagEditorUpdate, FileThenTheLoadedRowThenItsLibraryRowOrPlaylist) {
  const UpdateCase &c = GetParam();
  FlexGrid *grid = c.grid == Kind::Music      ? &main.Grelha_Musica
                   : c.grid == Kind::Playlist ? &main.Grelha_Listas
                                              : &main.Lista_Reproducao;
  // Set before openEditor, because the editor works on the grid that is on show.
  main.visible = grid;
  // The rows of the two neighbouring songs are remembered to show that the update reaches no
  // library row but its own.
  const QString before0 = libraryRow(0), before2 = libraryRow(2);
  Form_Tag *f = openEditor(1);
  EXPECT_EQ(f->Text_Titulo->Text(), "Beta");
  EXPECT_EQ(f->Text_Comentario->Text(), "two");

  // Latin-1 only where the playlist file (Windows-1252) must carry it.
  const QString artist =
      c.grid == Kind::Playlist ? QString::fromUtf8("Zoë's Bänd") : QString::fromUtf8("Ærø 東京");
  // Apostrophes would end a quoted SQL text early if they were pasted in as they are, so the
  // title, album, genre and comment each carry one through the file, the grid and the library.
  const QStringList six = {"Don't Stop", artist, "O'Brien", "1999", "Rock 'n' Roll", "it's"};
  type(f, six);
  press(f, c.press);
  WindowTest::settle();

  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  const QJsonObject tags = mutagen(song(1));
  EXPECT_EQ(frameText(tags, "TIT2"), "Don't Stop");
  EXPECT_EQ(frameText(tags, "TPE1"), artist);
  EXPECT_EQ(frameText(tags, "TALB"), "O'Brien");
  EXPECT_EQ(frameText(tags, "TCON"), "Rock 'n' Roll");
  EXPECT_EQ(frameText(tags, "COMM"), "it's");
  // TENC has no box in the editor, yet a set text is expected there after the save.
  EXPECT_EQ(frameText(tags, "TENC"), "Lumavox");

  EXPECT_EQ(cells(*grid, rowOf(*grid, 1)), six.join('|'));
  EXPECT_EQ(cells(*grid, rowOf(*grid, 0)), "Alpha|Ann|First|2001|Pop|one");
  // For the playlist and the now playing list the library must still hold the old texts, although
  // the file has new ones.
  EXPECT_EQ(libraryRow(1), c.libraryChanges ? six.join('|') : "Beta|Bob|Second|2002|Rock|two");
  EXPECT_EQ(libraryRow(0), before0);
  EXPECT_EQ(libraryRow(2), before2);
  if (c.libraryChanges) {
    // Rs_Musica was requeried: it reads the new title.
    bool seen = false;
    for (main.Rs_Musica.MoveFirst(); !main.Rs_Musica.Eof(); main.Rs_Musica.MoveNext()) {
      seen = seen || main.Rs_Musica.Fields("Titulo").Value() == "Don't Stop";
    }
    EXPECT_TRUE(seen);
  }

  EXPECT_EQ(main.playlistSaves, c.playlistSaved ? 1 : 0);
  // The playlist is read back from disk into a fresh grid, so this checks the file and not the
  // grid in memory. It is loaded in every case: where no save is expected it must still hold the
  // old row.
  FlexGrid saved;
  clsFlexSettings file;
  file.setFlexGrid(&saved);
  ASSERT_TRUE(
      file.LoadSettings(LibraryGrids::playlistPath(main.playlistCaption), true, true, true, true));
  EXPECT_EQ(cells(saved, rowOf(saved, 1)),
            c.playlistSaved ? six.join('|') : "Beta|Bob|Second|2002|Rock|two");
  if (c.press == Press::Update) {
    // exists() comes first, so the pointer is not followed once the window has closed.
    EXPECT_TRUE(Form_Tag::exists() && f->isVisible()) << "the update keeps the window open";
  } else {
    EXPECT_FALSE(Form_Tag::exists()) << "Ok closes the window";
  }
}

// Each grid appears twice, once with the update button and once with one of the three ways to
// press Ok. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Grids, TagEditorUpdate,
                         ::testing::Values(UpdateCase{"Music", Kind::Music, true, false},
                                           UpdateCase{"Playlist", Kind::Playlist, false, true},
                                           UpdateCase{"NowPlaying", Kind::NowPlaying, false, false},
                                           UpdateCase{"MusicByOk", Kind::Music, true, false,
                                                      Press::OkClick},
                                           UpdateCase{"PlaylistByOkCaption", Kind::Playlist, false,
                                                      true, Press::OkCaption},
                                           UpdateCase{"NowPlayingByEnterOnOk", Kind::NowPlaying,
                                                      false, false, Press::OkEnter}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TagWindowTest, OkWithNothingChangedClosesAndLeavesTheFileAlone) {
  // Song 2 has no title tag: its box shows the grid's title, which is no change either.
  Aux::executar("/usr/bin/python3",
                {"-c",
                 "import mutagen.id3 as i, sys; t = i.ID3(sys.argv[1]); t.delall('TIT2'); "
                 "t.save()",
                 song(2)});
  struct Case {
    const char *name;
    int song;
    // Runs on the open window before the file's state is taken, so whatever it writes is not held
    // against Ok.
    std::function<void(Form_Tag *)> before; // what the user does before Ok
  };
  // The order matters because the cases share the songs: "already updated" really changes song 1,
  // so it comes after the case that types in the same song and puts "Bob" back.
  const Case cases[] = {
      {"nothing typed", 0, [](Form_Tag *) {}},
      {"typed and typed back", 1,
       [](Form_Tag *f) {
         f->Text_Artista->setText("Someone");
         f->Text_Artista->setText("Bob");
       }},
      {"already updated", 1,
       [](Form_Tag *f) {
         f->Text_Titulo->setText("Beta 2");
         press(f, Press::Update);
       }},
      {"title from the grid", 2, [](Form_Tag *) {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Form_Tag *f = openEditor(c.song);
    c.before(f);
    // Taken after the case's own steps: in "already updated" the update has just written the file,
    // and Ok must not write it a second time.
    const FileState before(song(c.song));
    press(f, Press::OkClick);
    WindowTest::settle();
    EXPECT_FALSE(Form_Tag::exists());
    EXPECT_TRUE(FileState(song(c.song)) == before) << "the file was written";
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // The title shown from the grid must not slip into the file on Ok; it was there for display and
  // was not an edit.
  EXPECT_FALSE(mutagen(song(2)).contains("TIT2"));
}

// A refused write must leave the file, grid, library and boxes as they are, whichever control
// asked for it. The same edits are tried with the update handler, Ok and both arrows, and Cancel
// is the way out in the end.
TEST_F(TagWindowTest, ReadOnlyFileShowsTheErrorAndKeepsTheWindowWithTheEdits) {
  Form_Tag *f = openEditor(1);
  // Changed after the window has loaded the song, so the refusal comes at the save. The read
  // permissions stay, since bytesOf still has to read the file.
  QFile::setPermissions(song(1), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray bytes = bytesOf(song(1));
  type(f, {"New", "Art", "Alb", "2020", "Genre", "Note"});
  f->Botao_Actualizar_Click();

  // An assertion that stops the test, because the next line reads the first entry and an empty
  // list has none.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Error: ")) << messages[0].toStdString();
  EXPECT_EQ(bytesOf(song(1)), bytes);
  EXPECT_EQ(cells(main.Grelha_Musica, rowOf(main.Grelha_Musica, 1)),
            "Beta|Bob|Second|2002|Rock|two");
  EXPECT_EQ(libraryRow(1), "Beta|Bob|Second|2002|Rock|two");
  ASSERT_TRUE(Form_Tag::exists());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->Text_Titulo->Text(), "New") << "the edits stay in the boxes";

  // Ok tells the same and stays open; Cancel then drops the edits.
  press(f, Press::OkClick);
  WindowTest::settle();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[1].startsWith("Error: ")) << messages[1].toStdString();
  ASSERT_TRUE(Form_Tag::exists());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->Text_Titulo->Text(), "New");
  EXPECT_EQ(f->Text_Comentario->Text(), "Note");

  // So do the arrows, which keep the row.
  for (Image *arrow : {f->Pagina_Anterior, f->Pagina_Seguinte}) {
    SCOPED_TRACE(arrow->objectName().toStdString());
    // The list already holds two errors here, so each arrow is measured against the count before
    // its click: 2 to 3, then 3 to 4.
    const qsizetype shown = messages.size();
    WindowTest::click(arrow);
    WindowTest::settle();
    ASSERT_EQ(messages.size(), shown + 1);
    EXPECT_TRUE(messages.last().startsWith("Error: ")) << messages.last().toStdString();
    // The move waits for the save: as the save failed, the selection, the path and the typed texts
    // still belong to song 1.
    EXPECT_EQ(main.Grelha_Musica.Row(), rowOf(main.Grelha_Musica, 1));
    EXPECT_EQ(f->Text_Ficheiro->Text(), song(1));
    EXPECT_EQ(f->Text_Titulo->Text(), "New");
    EXPECT_EQ(f->Text_Comentario->Text(), "Note");
  }
  WindowTest::click(f->Botao_Cancelar);
  WindowTest::settle();
  EXPECT_FALSE(Form_Tag::exists());
  EXPECT_EQ(bytesOf(song(1)), bytes);
  EXPECT_EQ(libraryRow(1), "Beta|Bob|Second|2002|Rock|two");
}

TEST_F(TagWindowTest, ASaveThatWouldNotReadBackShowsTheErrorNamingTheTagAndKeepsTheFile) {
  Form_Tag *f = openEditor(1);
  const QByteArray bytes = bytesOf(song(1));
  type(f, {"Spoilt title", "Art", "Alb", "2020", "Genre", "Note"});
  {
    // The two texts have the same length and differ in the case of the last letter, so the sizes
    // in the tag still fit and the difference shows in the text alone. The block limits the
    // spoiling to this one update; the one further down must write normally.
    const SpoiledWrite spoiled(folder.file("Music"), "Spoilt title", "Spoilt titlE");
    f->Botao_Actualizar_Click();
    EXPECT_EQ(spoiled.spoiled(), 1);
    EXPECT_EQ(spoiled.spoiledUnnamed(), 1) << "the new file is made as saves make it";
  }
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Error: Sorry, something went wrong while doing this.\r\nError: 321\r\n"
                         "Description: Bad file format: the ID3v2 tag would not read back as "
                         "written, so the file is left as it was: " +
                             song(1));
  EXPECT_EQ(bytesOf(song(1)), bytes);
  EXPECT_EQ(cells(main.Grelha_Musica, rowOf(main.Grelha_Musica, 1)),
            "Beta|Bob|Second|2002|Rock|two");
  EXPECT_EQ(libraryRow(1), "Beta|Bob|Second|2002|Rock|two");
  ASSERT_TRUE(Form_Tag::exists());
  EXPECT_EQ(f->Text_Titulo->Text(), "Spoilt title") << "the edits stay in the boxes";

  // The next update, whose file reads back, writes them.
  f->Botao_Actualizar_Click();
  // Still one message, the one from the spoiled save, so the second update went through without an
  // error.
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(frameText(mutagen(song(1)), "TIT2"), "Spoilt title");
  EXPECT_EQ(libraryRow(1), "Spoilt title|Art|Alb|2020|Genre|Note");
}

TEST_F(TagWindowTest, ASaveRefusedForATagThatCannotBeReadSaysSoNamingTheTagAndKeepsTheFile) {
  // A file cut short inside its ID3v2 tag.
  const QByteArray cut =
      Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "Cut title")), 4096).left(2000);
  // Written before the window opens, so the editor starts from the damaged file. The row texts in
  // the grid and the library are untouched by this and still say "Beta".
  Aux::escrever(song(1), cut);
  Form_Tag *f = openEditor(1);
  type(f, {"New", "Art", "Alb", "2020", "Genre", "Note"});
  f->Botao_Actualizar_Click();
  // The count also shows that opening the damaged file brought no message; the error comes with
  // the save.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Error: Sorry, something went wrong while doing this.\r\nError: 321\r\n"
                         "Description: Bad file format: the ID3v2 tag cannot be read, so the file "
                         "is left as it was: " +
                             song(1));
  EXPECT_EQ(bytesOf(song(1)), cut);
  EXPECT_EQ(libraryRow(1), "Beta|Bob|Second|2002|Rock|two");
  ASSERT_TRUE(Form_Tag::exists());
  EXPECT_EQ(f->Text_Titulo->Text(), "New") << "the edits stay in the boxes";
}

// The editor must follow the song it loaded, not a row number and not the current selection. The
// test moves both away before the update.
TEST_F(TagWindowTest, UpdateGoesToTheRowTheFileWasLoadedFrom) {
  Form_Tag *f = openEditor(1);
  // Before the update a row comes in above the loaded one and the user selects another.
  main.Grelha_Musica.AddItem("/elsewhere.mp3\tElsewhere", 1);
  // Song 1 was in row 2, below the heading and song 0; the row put in at 1 pushes it to 3.
  ASSERT_EQ(rowOf(main.Grelha_Musica, 1), 3);
  // Now the selection is on song 2, which must not receive the edits meant for song 1.
  main.Grelha_Musica.setRow(rowOf(main.Grelha_Musica, 2));
  type(f, {"Beta 2", "Bob", "Second", "2002", "Rock", "two"});
  f->Botao_Actualizar_Click();

  EXPECT_EQ(main.Grelha_Musica.TextMatrix(rowOf(main.Grelha_Musica, 1), 1), "Beta 2");
  EXPECT_EQ(main.Grelha_Musica.TextMatrix(rowOf(main.Grelha_Musica, 2), 1), "Gamma");
  // Row 2 is where song 1 stood when it was loaded. An update that kept the old number would have
  // overwritten "Alpha" here.
  EXPECT_EQ(main.Grelha_Musica.TextMatrix(2, 1), "Alpha");
  EXPECT_EQ(libraryRow(1), "Beta 2|Bob|Second|2002|Rock|two");
  EXPECT_EQ(libraryRow(2), "Gamma|Cid|Third|2003|Jazz|three");

  // A row gone from its grid: the file changes, grid and library stay.
  main.Grelha_Musica.RemoveItem(rowOf(main.Grelha_Musica, 1));
  type(f, {"Beta 3", "Bob", "Second", "2002", "Rock", "two"});
  f->Botao_Actualizar_Click();
  EXPECT_EQ(frameText(mutagen(song(1)), "TIT2"), "Beta 3");
  // The library keeps the title of the update before, "Beta 2", though the file says "Beta 3":
  // with the row gone from the grid, the library is not written either.
  EXPECT_EQ(libraryRow(1), "Beta 2|Bob|Second|2002|Rock|two");
}

TEST_F(TagWindowTest, EmptyTitleShowsTheGridTitleAndApostrophesAreKept) {
  // Leaves the song with an artist frame and no title frame, so the title box has nothing from the
  // file to show. Encoding 3 is UTF-8, which belongs to ID3v2.4, hence the 4.
  Aux::mutagenEscrever(
      song(0), 4,
      QJsonArray{QJsonArray{"TPE1", QJsonObject{{"encoding", 3}, {"text", QJsonArray{"D'Arcy"}}}}});
  // Differs from the usual "Alpha", so the box's text can be traced to the grid. It has to be set
  // before the window opens.
  main.Grelha_Musica.setTextMatrix(rowOf(main.Grelha_Musica, 0), 1, "Title from the grid");
  Form_Tag *f = openEditor(0);
  EXPECT_EQ(f->Text_Titulo->Text(), "Title from the grid");
  EXPECT_EQ(f->Text_Artista->Text(), "D'Arcy");
}

// ---- Previous and next ----

TEST_F(TagWindowTest, PreviousAndNextStopAtTheEnds) {
  Form_Tag *f = openEditor(0);
  FlexGrid &g = main.Grelha_Musica;
  const int first = g.Row();
  ASSERT_EQ(first, 1);
  f->Pagina_Anterior_Click();
  // At the first song row the previous arrow neither moves onto the heading row 0 nor wraps round
  // to the end.
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(f->Text_Titulo->Text(), "Alpha");

  f->Pagina_Seguinte_Click();
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.ColSel(), g.Cols() - 1) << "the whole row shows selected";
  EXPECT_EQ(f->Text_Ficheiro->Text(), song(1));
  EXPECT_EQ(f->Text_Titulo->Text(), "Beta");
  f->Pagina_Seguinte_Click();
  EXPECT_EQ(f->Text_Titulo->Text(), "Gamma");
  f->Pagina_Seguinte_Click();
  // The third press finds no row after 3, so the selection and the loaded song stay.
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(f->Text_Titulo->Text(), "Gamma");
  f->Pagina_Anterior_Click();
  EXPECT_EQ(f->Text_Titulo->Text(), "Beta");

  // Always the grid on show at the click.
  main.visible = &main.Lista_Reproducao;
  // The window was opened from the music grid, yet the arrow must now move the list on show, from
  // row 3 to row 2.
  main.Lista_Reproducao.setRow(3);
  f->Pagina_Anterior_Click();
  EXPECT_EQ(main.Lista_Reproducao.Row(), 2);
}

TEST_F(TagWindowTest, TheArrowsWriteTheEditsOfTheRowShownThenMove) {
  struct Case {
    const char *name;
    int from;
    // A pointer to a member, so the table can say which arrow to click before a window exists; it
    // is applied to the open window at the click.
    Image *Form_Tag::*arrow;
    int to;
    QString title; // typed before the arrow; empty for none
  };
  // The cases run one after the other on the same files and earlier edits remain. After the first,
  // song 0 is called "Alpha 2", which is the title the last case meets when it moves back there.
  const Case cases[] = {
      {"next after an edit", 0, &Form_Tag::Pagina_Seguinte, 1, "Alpha 2"},
      {"previous after an edit", 2, &Form_Tag::Pagina_Anterior, 1, "Gamma 2"},
      {"next unchanged", 1, &Form_Tag::Pagina_Seguinte, 2, ""},
      {"previous unchanged", 1, &Form_Tag::Pagina_Anterior, 0, ""},
  };
  FlexGrid &g = main.Grelha_Musica;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Form_Tag *f = openEditor(c.from);
    const QString shown = cells(g, rowOf(g, c.from));
    const QString stored = libraryRow(c.from);
    if (!c.title.isEmpty()) {
      f->Text_Titulo->setText(c.title);
    }
    // Both states are taken after the typing and before the click, so they cover just what the
    // arrow does: save the song being left if it changed, and leave the one it lands on unwritten.
    const FileState before(song(c.from));
    const FileState landing(song(c.to));
    WindowTest::click(f->*c.arrow);
    WindowTest::settle();

    if (c.title.isEmpty()) {
      EXPECT_TRUE(FileState(song(c.from)) == before) << "an unchanged row was written";
      EXPECT_EQ(cells(g, rowOf(g, c.from)), shown);
      EXPECT_EQ(libraryRow(c.from), stored);
    } else {
      EXPECT_EQ(frameText(mutagen(song(c.from)), "TIT2"), c.title);
      EXPECT_EQ(g.TextMatrix(rowOf(g, c.from), 1), c.title);
      EXPECT_EQ(libraryRow(c.from).section('|', 0, 0), c.title);
    }
    EXPECT_TRUE(FileState(song(c.to)) == landing) << "the row moved to was written";
    EXPECT_EQ(g.Row(), rowOf(g, c.to));
    EXPECT_EQ(f->Text_Ficheiro->Text(), song(c.to));
    // Compared with the file and not with a fixed title, because an earlier case may have renamed
    // this song.
    EXPECT_EQ(f->Text_Titulo->Text(), frameText(mutagen(song(c.to)), "TIT2"));
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(TagWindowTest, ALibraryRowThatCannotBeWrittenKeepsTheWindowWithTheEdits) {
  Form_Tag *f = openEditor(1);
  const QStringList six = {"New", "Art", "Alb", "2020", "Genre", "Note"};
  type(f, six);
  // Another program makes the library refuse every change of the table.
  ASSERT_EQ(sqlite3Cli(LibraryFile::path(), "CREATE TRIGGER refuse BEFORE UPDATE ON Tabela_Musica "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
            QStringList());
  // The first way fails and leaves the window open, so the second works on the same window with
  // the same unsaved edits. Keep the order of the checks in mind when adding a way: a way that
  // closes the window would leave the captured pointer without one.
  const std::function<void()> ways[] = {
      [f] { press(f, Press::OkClick); },
      [f] { WindowTest::click(f->Pagina_Seguinte); },
  };
  for (const auto &way : ways) {
    const qsizetype shown = messages.size();
    way();
    WindowTest::settle();
    // One new error per attempt: the edits still count as unsaved after the first failure, so the
    // second way tries again instead of moving on quietly.
    ASSERT_EQ(messages.size(), shown + 1);
    EXPECT_TRUE(messages.last().startsWith("Error: ")) << messages.last().toStdString();
    ASSERT_TRUE(Form_Tag::exists());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(main.Grelha_Musica.Row(), rowOf(main.Grelha_Musica, 1));
    EXPECT_EQ(f->Text_Ficheiro->Text(), song(1));
    EXPECT_EQ(f->Text_Titulo->Text(), "New");
    EXPECT_EQ(f->Text_Comentario->Text(), "Note");
  }

  // The trigger gone, Ok writes the library row the edits still wait for, and closes.
  ASSERT_EQ(sqlite3Cli(LibraryFile::path(), "DROP TRIGGER refuse"), QStringList());
  // Counted again because the failed attempts have left their errors in the list; this Ok must add
  // none.
  const qsizetype shown = messages.size();
  press(f, Press::OkClick);
  WindowTest::settle();
  EXPECT_EQ(messages.size(), shown) << messages.join('\n').toStdString();
  EXPECT_FALSE(Form_Tag::exists());
  // The boxes were not touched after the failures, so this shows that the editor still knew the
  // library row was due.
  EXPECT_EQ(libraryRow(1), six.join('|'));
  EXPECT_EQ(frameText(mutagen(song(1)), "TIT2"), "New");
}

// A song whose row has left its grid (a filter, a removal) has no row to write: its file
// takes the edits once, and Ok and the arrows go on as after any write.
TEST_F(TagWindowTest, ARowGoneFromItsGridLetsOkAndTheArrowsGoOn) {
  FlexGrid &g = main.Grelha_Musica;

  // The previous-row arrow: song 1 written, song 0 loaded.
  Form_Tag *f = openEditor(1);
  f->Text_Titulo->setText("Beta Gone");
  g.RemoveItem(rowOf(g, 1));
  // With song 1 removed, song 2 moves up from row 3 to row 2. Selecting it there makes the
  // previous arrow land on row 1, song 0.
  g.setRow(rowOf(g, 2));
  WindowTest::click(f->Pagina_Anterior);
  WindowTest::settle();
  EXPECT_EQ(frameText(mutagen(song(1)), "TIT2"), "Beta Gone");
  EXPECT_EQ(f->Text_Ficheiro->Text(), song(0));
  EXPECT_EQ(g.Row(), rowOf(g, 0));
  const FileState written(song(1));
  // Leads from song 0 to song 2. Song 0 has no edits, and the edits of song 1 must not still be
  // waiting for a save.
  WindowTest::click(f->Pagina_Seguinte);
  WindowTest::settle();
  EXPECT_TRUE(FileState(song(1)) == written) << "the gone row's file was written again";

  // Ok: song 2 written, the window closed.
  f = openEditor(2);
  f->Text_Titulo->setText("Gamma Gone");
  g.RemoveItem(rowOf(g, 2));
  press(f, Press::OkClick);
  WindowTest::settle();
  EXPECT_FALSE(Form_Tag::exists());
  EXPECT_EQ(frameText(mutagen(song(2)), "TIT2"), "Gamma Gone");

  // The files were renamed but the library rows keep their first titles, since neither song had a
  // grid row at its save.
  EXPECT_EQ(libraryRow(1), "Beta|Bob|Second|2002|Rock|two");
  EXPECT_EQ(libraryRow(2), "Gamma|Cid|Third|2003|Jazz|three");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// ---- Remove all tags ----

TEST_F(TagWindowTest, RemoveAllTagsAsksAndEmptiesTheBoxesOnlyWhenItWorked) {
  Form_Tag *f = openEditor(1);
  const QByteArray bytes = bytesOf(song(1));
  // The fixture's reply to the question box: "Nao" declines and "Sim" agrees.
  answer = "Nao";
  f->Label_Remover_Click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QString::fromUtf8("Question: Esta opção irá remover todas as tags do "
                                           "arquivo.\r\nPretende mesmo assim continuar?"));
  EXPECT_EQ(bytesOf(song(1)), bytes);
  EXPECT_EQ(f->Text_Titulo->Text(), "Beta");

  // Refused: the error box, and the boxes keep their texts.
  answer = "Sim";
  QFile::setPermissions(song(1), QFile::ReadOwner);
  f->Label_Remover_Click();
  // Three by now: the declined question, the second question and the error that followed it.
  ASSERT_EQ(messages.size(), 3);
  EXPECT_TRUE(messages[2].startsWith("Error: "));
  EXPECT_EQ(bytesOf(song(1)), bytes);
  EXPECT_EQ(f->Text_Ficheiro->Text(), song(1));
  EXPECT_EQ(f->Text_Titulo->Text(), "Beta");

  // Write permission comes back, so the third attempt adds its question and no error, which makes
  // four.
  QFile::setPermissions(song(1), QFile::ReadOwner | QFile::WriteOwner);
  f->Label_Remover_Click();
  EXPECT_EQ(messages.size(), 4);
  EXPECT_EQ(Aux::mutagenLer(song(1)).value("version").toInt(), 0) << "no tag left";
  // An empty path is how the window shows that it has no file loaded. The grid row keeps its
  // texts, because the removal changes the file alone.
  EXPECT_EQ(f->Text_Ficheiro->Text(), "");
  EXPECT_EQ(f->Text_Titulo->Text(), "");
  EXPECT_EQ(f->Text_Comentario->Text(), "");
  EXPECT_EQ(cells(main.Grelha_Musica, rowOf(main.Grelha_Musica, 1)),
            "Beta|Bob|Second|2002|Rock|two");

  // With no file the update and the removal do nothing.
  f->Botao_Actualizar_Click();
  f->Label_Remover_Click();
  // Still four: with no file loaded, the removal does not even ask its question.
  EXPECT_EQ(messages.size(), 4);
}

TEST_F(TagWindowTest, AfterRemovingAllTagsOkAndTheArrowsWriteNothing) {
  struct Case {
    const char *name;
    int song;
    std::function<void(Form_Tag *)> act;
    bool closes;
  };
  const Case cases[] = {
      {"Ok", 0, [](Form_Tag *f) { press(f, Press::OkClick); }, true},
      {"next", 1, [](Form_Tag *f) { WindowTest::click(f->Pagina_Seguinte); }, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Form_Tag *f = openEditor(c.song);
    // The list is shared by the cases, so it is emptied to make the counts below belong to this
    // case alone.
    messages.clear();
    f->Label_Remover_Click();
    ASSERT_EQ(messages.size(), 1) << "the question";
    ASSERT_EQ(f->Text_Ficheiro->Text(), "");
    // Taken after the removal, so a save that put the old texts back into the stripped file would
    // show.
    const FileState stripped(song(c.song));
    c.act(f);
    WindowTest::settle();
    EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(FileState(song(c.song)) == stripped);
    EXPECT_EQ(Form_Tag::exists(), !c.closes);
    if (!c.closes) {
      // The arrow counts from the selected grid row, so it still finds the next song although the
      // window has no file loaded: song 1 leads to song 2, "Gamma".
      EXPECT_EQ(f->Text_Ficheiro->Text(), song(c.song + 1));
      EXPECT_EQ(f->Text_Titulo->Text(), "Gamma");
    }
  }
}

// ---- Covers ----

TEST_F(TagWindowTest, AddedCoversKeepTheirBytesAndAFileThatIsNoPictureIsRefused) {
  // Song 2 starts without a tag, so the first cover also has to create one.
  Aux::executar("/usr/bin/python3",
                {"-c", "import mutagen.id3 as i, sys; i.delete(sys.argv[1])", song(2)});
  Form_Tag *f = openEditor(2);
  EXPECT_EQ(f->Total_Capas, 0);
  EXPECT_FALSE(f->Image_Sem_Capa->isHidden());
  EXPECT_EQ(f->cmbPictureType->currentIndex(), -1);

  const QByteArray jpeg = picture("JPEG", Qt::red);
  folder.write("pics/a.jpg", jpeg);
  // Set up before the click, which opens the dialog and waits for it. The same holds for the other
  // uses below.
  choose(folder.file("pics/a.jpg"));
  f->Botao_Adicionar_Click();
  EXPECT_EQ(f->Capa_Actual, 1);
  EXPECT_EQ(f->Total_Capas, 1);
  EXPECT_TRUE(f->Image_Sem_Capa->isHidden());
  QJsonArray c = covers(song(2));
  ASSERT_EQ(c.size(), 1);
  EXPECT_EQ(c[0].toObject()["mime"].toString(), "image/jpeg");
  EXPECT_EQ(c[0].toObject()["type"].toInt(), 3) << "no type chosen yet: front cover";
  // The data comes from the reader as hex. Turned back into bytes it must equal the file chosen,
  // so a JPEG or PNG is stored without being encoded again.
  EXPECT_EQ(QByteArray::fromHex(c[0].toObject()["data"].toString().toLatin1()), jpeg);

  const QByteArray png = picture("PNG", Qt::blue);
  folder.write("pics/b.png", png);
  choose(folder.file("pics/b.png"));
  f->Botao_Adicionar_Click();
  c = covers(song(2));
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c[1].toObject()["mime"].toString(), "image/png");
  EXPECT_EQ(QByteArray::fromHex(c[1].toObject()["data"].toString().toLatin1()), png);
  EXPECT_EQ(f->Capa_Actual, 2);

  // A BMP goes in as JPEG.
  folder.write("pics/c.bmp", picture("BMP", Qt::green));
  choose(folder.file("pics/c.bmp"));
  f->Botao_Adicionar_Click();
  c = covers(song(2));
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(c[2].toObject()["mime"].toString(), "image/jpeg");

  const QByteArray before = bytesOf(song(2));
  // Named like a JPEG but holding plain text, so the refusal has to come from the content and not
  // from the file name.
  folder.write("pics/d.jpg", "not a picture");
  choose(folder.file("pics/d.jpg"));
  f->Botao_Adicionar_Click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Error: "));
  EXPECT_EQ(bytesOf(song(2)), before);
  EXPECT_EQ(f->Total_Capas, 3);

  // A cancelled dialog changes nothing.
  choose("");
  f->Botao_Adicionar_Click();
  EXPECT_EQ(bytesOf(song(2)), before);
  EXPECT_EQ(f->Text_Ficheiro_Capa->Text(), "");
}

TEST_F(TagWindowTest, RemovingCoversBringsTheRightOneForward) {
  // Four covers told apart by their type.
  QJsonArray apic;
  for (int t : {3, 4, 5, 6}) {
    // mutagen tells APIC frames apart by their description, so each cover gets its type number as
    // one; with equal descriptions they would replace each other.
    apic.append(
        QJsonArray{"APIC", QJsonObject{{"encoding", 0},
                                       {"mime", "image/png"},
                                       {"type", t},
                                       {"desc", QString::number(t)},
                                       {"data", QString(picture("PNG", Qt::gray).toHex())}}});
  }
  Aux::mutagenEscrever(song(0), 3, apic);
  // Reads the file again on each call, so the result is the order of the covers on disk and not
  // what the window believes.
  auto types = [this] {
    QList<int> t;
    for (const auto &c : covers(song(0))) {
      t << c.toObject()["type"].toInt();
    }
    return t;
  };
  Form_Tag *f = openEditor(0);
  EXPECT_EQ(f->Total_Capas, 4);
  EXPECT_EQ(f->Capa_Actual, 1);
  EXPECT_EQ(f->cmbPictureType->currentIndex(), 0) << "the first cover selects Other";

  answer = "Nao";
  f->Botao_Eliminar_Click();
  EXPECT_EQ(types(), QList<int>({3, 4, 5, 6}));
  EXPECT_EQ(messages.value(0), "Question: Pretende realmente elimnar a capa do album?");

  answer = "Sim";
  f->Botao_Eliminar_Click(); // the first: the former second comes forward
  EXPECT_EQ(types(), QList<int>({4, 5, 6}));
  EXPECT_EQ(f->Capa_Actual, 1);
  EXPECT_EQ(f->Total_Capas, 3);
  // The selected index follows the type number of the cover shown: the former second cover has
  // type 4.
  EXPECT_EQ(f->cmbPictureType->currentIndex(), 4);

  // Set directly, without paging there. Of the types 4, 5 and 6 the third goes, and the second,
  // type 5, is shown.
  f->Capa_Actual = 3;
  f->Botao_Eliminar_Click(); // the k-th: cover k - 1 shows
  EXPECT_EQ(types(), QList<int>({4, 5}));
  EXPECT_EQ(f->Capa_Actual, 2);
  EXPECT_EQ(f->cmbPictureType->currentIndex(), 5);

  f->Botao_Eliminar_Click();
  // The call before took type 5 out and left type 4 as cover 1, so this one removes the last.
  f->Botao_Eliminar_Click(); // the only one: the placeholder
  EXPECT_EQ(types(), QList<int>());
  EXPECT_EQ(f->Capa_Actual, 0);
  EXPECT_EQ(f->Total_Capas, 0);
  EXPECT_FALSE(f->Image_Sem_Capa->isHidden());

  // With no cover shown the question comes and nothing changes.
  const QByteArray before = bytesOf(song(0));
  f->Botao_Eliminar_Click();
  EXPECT_EQ(bytesOf(song(0)), before);
}

TEST_F(TagWindowTest, ACoverChangeLeavesAReadOnlyFileReadOnly) {
  Form_Tag *f = openEditor(1);
  // Unlike a text update, which reports an error on a read-only file, a cover change is expected
  // to go through and leave the permissions as they were.
  QFile::setPermissions(song(1), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  folder.write("pics/a.jpg", picture("JPEG", Qt::red));
  choose(folder.file("pics/a.jpg"));
  f->Botao_Adicionar_Click();
  EXPECT_EQ(covers(song(1)).size(), 1);
  // 0444 is octal: read permission for owner, group and others, and write permission for none of
  // them.
  EXPECT_EQ(mode(song(1)), 0444u);

  f->Botao_Eliminar_Click();
  EXPECT_EQ(covers(song(1)).size(), 0);
  EXPECT_EQ(mode(song(1)), 0444u);

  // Failed too (no cover to remove), it stays read-only.
  f->Botao_Eliminar_Click();
  EXPECT_EQ(mode(song(1)), 0444u);
}

// ---- Layout, texts, closing ----

TEST_F(TagWindowTest, LayoutWithTheBuiltInSkin) {
  Form_Tag *f = openEditor(0);
  EXPECT_EQ(f->size(), QSize(646, 379));
  for (PictureBox *m : {f->Barra_Text_Titulo, f->Barra_Text_Comentario}) {
    EXPECT_EQ(m->size(), QSize(365, 26)) << m->objectName().toStdString();
  }
  for (PictureBox *m :
       {f->Barra_Text_Artista, f->Barra_Text_Album, f->Barra_Text_Ano, f->Barra_Text_Genero}) {
    EXPECT_EQ(m->size(), QSize(169, 26)) << m->objectName().toStdString();
  }
  const QRect moldura = f->Image_Moldura->geometry();
  const QRect capa = f->Pic_Capa_Album->geometry();
  EXPECT_EQ(moldura.size(), QSize(207, 205));
  EXPECT_EQ(capa.size(), QSize(200, 200));
  // Whole-number division: half of 7 spare pixels gives 3 across, and half of 5 gives 2 down.
  EXPECT_EQ(capa.x() - moldura.x(), (207 - 200) / 2);
  EXPECT_EQ(capa.y() - moldura.y(), (205 - 200) / 2);
  // The right column lines up with the title frame.
  const int right = f->Barra_Text_Titulo->geometry().right();
  EXPECT_EQ(f->Barra_Text_Album->geometry().right(), right);
  EXPECT_EQ(f->Barra_Text_Genero->geometry().right(), right);
  EXPECT_EQ(f->Barra_Text_Album->y(), f->Barra_Text_Artista->y());
  EXPECT_EQ(f->Barra_Text_Genero->y(), f->Barra_Text_Ano->y());
  EXPECT_EQ(f->Image_Moldura->y(), f->Barra_Text_Titulo->y());
  // Buttons from the right of the bar, equal gaps.
  const int gap = f->Botao_Cancelar->y();
  // QRect::right() is the last pixel inside the rectangle, one less than x plus width, hence the
  // 1. The gap is the distance of the Cancel button from the top, used again between the buttons.
  EXPECT_EQ(f->Botao_Ok->geometry().right() + 1 + gap, f->Botao_Cancelar->x());
  EXPECT_EQ(f->Botao_Actualizar->geometry().right() + 1 + gap, f->Botao_Ok->x());
  EXPECT_EQ(f->Pagina_Seguinte->x(), f->Pagina_Anterior->x() + f->Pagina_Anterior->width());
  EXPECT_EQ(f->Frame_Centro->y(), f->Barra_Menu->y() + f->Barra_Menu->height());
}

TEST_F(TagWindowTest, TextsComeFromTheLanguageAndCancelCloseAndEscDropTheEdits) {
  Form_Tag *f = openEditor(0);
  EXPECT_EQ(f->Caption(), "Meta-dados");
  EXPECT_EQ(f->Label_Titulo->Caption(), "Tag editor");
  EXPECT_EQ(f->Label_Musica->Caption(), "Title:");
  EXPECT_EQ(f->Label_Actualizar->Caption(), "Update");
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  // The window is already open here, so its captions must change in place without being opened
  // again.
  Module_Geral::Actualizar_Idioma_Janelas();
  EXPECT_EQ(f->Label_Genero->Caption(), QString::fromUtf8("Género:"));
  EXPECT_EQ(f->Label_Cancelar->Caption(), "Cancelar");
  EXPECT_EQ(f->Caption(), "Meta-dados");

  // One state serves the four ways of closing: if any of them wrote the file, the comparison after
  // the loop fails.
  const FileState before(song(0));
  const std::function<void(Form_Tag *)> ways[] = {
      [](Form_Tag *t) { WindowTest::click(t->Botao_Cancelar); },
      [](Form_Tag *t) { WindowTest::click(t->Label_Cancelar); },
      [](Form_Tag *t) { WindowTest::click(t->Botao_Fechar); },
      [](Form_Tag *t) { WindowTest::key(t->Text_Titulo->editor(), Qt::Key_Escape); },
  };
  for (const auto &way : ways) {
    // Opened anew each time, because the way before has closed the window.
    f = openEditor(0);
    f->Text_Titulo->setText("changed");
    way(f);
    WindowTest::settle();
    EXPECT_FALSE(Form_Tag::exists());
  }
  EXPECT_TRUE(FileState(song(0)) == before);
  EXPECT_EQ(cells(main.Grelha_Musica, rowOf(main.Grelha_Musica, 0)),
            "Alpha|Ann|First|2001|Pop|one");
}

TEST_F(TagWindowTest, EnterOnUpdateSavesAndTheArrowsStopAtTheEnds) {
  Form_Tag *f = openEditor(0);
  f->Text_Titulo->setText("Alpha 2");
  f->Botao_Actualizar->setFocus();
  WindowTest::key(f->Botao_Actualizar, Qt::Key_Return);
  EXPECT_EQ(frameText(mutagen(song(0)), "TIT2"), "Alpha 2");
  // Each key is sent to the button that should have the outline by then, and the outline shows
  // where the selection went: from Update to Ok, then to Cancel.
  WindowTest::key(f->Botao_Actualizar, Qt::Key_Right);
  // isVisibleTo asks whether the outline would show whenever the window does, so the answer does
  // not depend on the window itself being on screen.
  EXPECT_TRUE(f->Contorno_Ok->isVisibleTo(f));
  WindowTest::key(f->Botao_Ok, Qt::Key_Right);
  EXPECT_TRUE(f->Contorno_Cancelar->isVisibleTo(f));
  WindowTest::key(f->Botao_Cancelar, Qt::Key_Right); // the end
  EXPECT_TRUE(f->Contorno_Cancelar->isVisibleTo(f));
  WindowTest::key(f->Botao_Cancelar, Qt::Key_Left);
  EXPECT_TRUE(f->Contorno_Ok->isVisibleTo(f));
  EXPECT_FALSE(f->Contorno_Cancelar->isVisibleTo(f));
}

TEST_F(TagWindowTest, TheOptionsStripFollowsTheMouse) {
  Form_Tag *f = openEditor(0);
  EXPECT_TRUE(f->Frame_Opcoes->isHidden());
  WindowTest::hover(f->Image_Sem_Capa);
  EXPECT_FALSE(f->Frame_Opcoes->isHidden());
  // A point near the top left corner of the centre frame, away from the cover, so the mouse counts
  // as having left the picture.
  WindowTest::hover(f->Frame_Centro, QPointF(2, 2));
  EXPECT_TRUE(f->Frame_Opcoes->isHidden());
}

} // namespace
