/*
 * Tests the window that checks for missing components at the start and then hands over to the
 * import window or the main window. Creating Form_Instalar runs the check: with nothing missing it
 * goes straight on, otherwise it waits for a button. Each test sets up components and settings in
 * the fixture's folder, creates the form, acts on it, lets events settle and then looks at the
 * next window, the registration log and the files. Tests with several cases call restart() before
 * each, since forms and settings would otherwise carry over.
 */
#include "StartupWindows.h"

#include "core/Module_Geral.h"
#include "library/Form_Importar.h"
#include "library/LibraryFile.h"
#include "library/LibraryReadAhead.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Instalar.h"
#include "startup/Start.h"
#include "support/ReadAheadThreads.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <ostream>

// Found by argument lookup, so outside the unnamed namespace.
inline void PrintTo(const LibraryReadAhead::Counts &c, std::ostream *os) {
  *os << "begun music " << c.musicBegun << " list " << c.listBegun << ", taken music "
      << c.musicTaken << " rows " << c.musicRowsTaken << " browse " << c.browseTaken << " list "
      << c.listTaken;
}

namespace {

// Adds to the fixture the one question most tests end with: which window came after the component
// check.
class ComponentWindow : public StartupWindows {
protected:
  // The next window that opened: the import window, or the main window.
  QString nextWindow() const {
    // While the component window exists the check is not over, so no next window is reported, even
    // if another form is already loaded.
    if (Form_Instalar::exists()) {
      return "none";
    }
    // The import window is asked for before the main window and must be visible, so it wins when
    // both exist. A hidden one does not count.
    if (Form_Importar::exists() && Form_Importar::instance()->isVisible()) {
      return "Form_Importar";
    }
    return Form_Principal::exists() ? "Form_Principal" : "none";
  }
};

// Runs six settings against three component states, 18 starts in all. Only the exact text "False"
// leads to the import window; "false", an empty value, a missing key and a missing file all lead
// to the main window.
TEST_F(ComponentWindow, OpensTheNextWindowByInstalledProgramOnEveryPath) {
  struct Settings {
    const char *name;
    QByteArray bytes; // null: no settings file
    const char *next;
  };
  const Settings values[] = {
      {"False", "[Settings]\r\nInstalled_Program=False\r\nLanguage=English\r\n", "Form_Importar"},
      {"false", "[Settings]\r\nInstalled_Program=false\r\nLanguage=English\r\n", "Form_Principal"},
      {"True", "[Settings]\r\nInstalled_Program=True\r\nLanguage=English\r\n", "Form_Principal"},
      {"empty", "[Settings]\r\nInstalled_Program=\r\nLanguage=English\r\n", "Form_Principal"},
      {"missing key", "[Settings]\r\nLanguage=English\r\n", "Form_Principal"},
      {"missing file", QByteArray(), "Form_Principal"},
  };
  // None adds no component, AllPresent adds one that is also in the system folder, and OneMissing
  // adds it without putting it there.
  enum Components { None, AllPresent, OneMissing };
  for (const Settings &v : values) {
    for (Components c : {None, AllPresent, OneMissing}) {
      SCOPED_TRACE(std::string(v.name) + " components " + std::to_string(c));
      restart();
      QFile::remove(folder->settings());
      if (!v.bytes.isNull()) {
        writeSettings(v.bytes);
      }
      if (c != None) {
        addComponent("Registering.ocx", "Registering.ocx");
      }
      if (c == AllPresent) {
        presentInSystem("Registering.ocx");
      }

      // The call is made for its effect: creating the form runs the check. The returned pointer is
      // not kept, because the form may go away by itself when nothing is missing.
      Form_Instalar::instance();
      if (c == OneMissing) {
        ASSERT_TRUE(Form_Instalar::exists());
        EXPECT_TRUE(Form_Instalar::instance()->isVisible());
        EXPECT_EQ(nextWindow(), "none");
        // Only this state needs a click. The pass copies the component to the system folder and
        // registers it there, as the path in the log shows.
        Form_Instalar::instance()->Botao_Ok_Click();
        EXPECT_TRUE(QFileInfo::exists(systemFile("Registering.ocx")));
        EXPECT_EQ(log(), "register " + systemFile("Registering.ocx") + "\n");
      } else {
        EXPECT_EQ(log(), "");
      }
      WindowTest::settle();
      EXPECT_EQ(nextWindow(), v.next);
      // For the missing file the expected bytes are null, which compare equal to empty ones, so
      // this line serves that case too.
      EXPECT_EQ(settings(), v.bytes); // nothing is written
      EXPECT_TRUE(messages.isEmpty());
    }
  }
}

// Five components, of which only C.ocx is absent from the system folder. It has index 2, the row
// that must be highlighted.
TEST_F(ComponentWindow, ShowsOnTheFirstMissingAndRegistersOnlyWhatIsMissing) {
  const QStringList names = {"A.ocx", "B.dll", "C.ocx", "D.ocx", "E.dll"};
  for (const QString &n : names) {
    addComponent("Registering.ocx", n);
    if (n != "C.ocx") {
      presentInSystem(n);
    }
  }
  Form_Instalar *w = Form_Instalar::instance();
  ASSERT_TRUE(Form_Instalar::exists());
  EXPECT_TRUE(w->isVisible());
  for (int i = 0; i < names.size(); ++i) {
    EXPECT_EQ(w->Label_Componente(i)->Caption(), names[i]);
    // Rows are stacked without gaps: row 2 starts at twice the height of a label.
    EXPECT_EQ(w->Label_Componente(i)->y(), i * w->Label_Componente(0)->height());
    EXPECT_EQ(w->Shape_Sombra(i)->isVisible(), i == 2) << i;
  }
  EXPECT_EQ(w->Linha_Realcada, 2);
  EXPECT_EQ(w->Label_Titulo->Caption(), "Missing components");
  EXPECT_TRUE(w->Botao_Ok->isEnabled());
  // Focus arrives with the window's events, so they are handled before it is asked for.
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w->Botao_Ok);
  EXPECT_TRUE(w->Contorno_Ok->isVisible());
  EXPECT_FALSE(w->Contorno_Cancelar->isVisible());

  // Enter on the focused Registar button runs the pass.
  WindowTest::key(w->Botao_Ok, Qt::Key_Return);
  // A single log line, though five components are listed: the four present ones are not registered
  // again.
  EXPECT_EQ(log(), "register " + systemFile("C.ocx") + "\n");
  QFile present(systemFile("A.ocx"));
  ASSERT_TRUE(present.open(QIODevice::ReadOnly));
  // The old content is still there, so the pass did not copy over a component already present.
  EXPECT_EQ(present.readAll(), "registered before");
  WindowTest::settle();
  EXPECT_EQ(nextWindow(), "Form_Importar"); // the shipped settings: a first run
}

// Two components fail in different ways, and one whose name sorts last registers. Its log line
// shows that the failures did not stop the pass.
TEST_F(ComponentWindow, ThePassGoesOnPastComponentsThatDoNotRegister) {
  addComponent("WithoutEntry.dll", "NoEntry.dll");
  folder->write("Components/Types.tlb", "a type library is no loadable library");
  addComponent("Registering.ocx", "Zulu.ocx");
  Form_Instalar *w = Form_Instalar::instance();
  ASSERT_TRUE(w->isVisible());
  // The two failures have different results: 1 for a file that cannot be loaded, 2 for a library
  // that loads but has no entry to call.
  EXPECT_EQ(w->Registar_Componente(folder->file("Components/Types.tlb"), 1), 1);
  EXPECT_EQ(w->Registar_Componente(folder->file("Components/NoEntry.dll"), 1), 2);
  w->Botao_Ok_Click();
  // Copying does not depend on registering: the two that failed are in the system folder as well.
  for (const char *n : {"NoEntry.dll", "Types.tlb", "Zulu.ocx"}) {
    EXPECT_TRUE(QFileInfo::exists(systemFile(n))) << n;
  }
  EXPECT_EQ(log(), "register " + systemFile("Zulu.ocx") + "\n");
  WindowTest::settle();
  EXPECT_EQ(nextWindow(), "Form_Importar");
}

// The first component sleeps 12.5 seconds. The click must return after at least 10 but before 12,
// so the pass gave up waiting rather than seeing the sleep end, and still registered the second
// one.
TEST_F(ComponentWindow, ARegistrationPastTheWaitIsLeftRunningAndThePassGoesOn) {
  qputenv("CORVIDANE_COMPONENT_SLEEP_MS", "12500");
  addComponent("Sleeping.so", "Alpha.so");
  addComponent("Registering.ocx", "Bravo.ocx");
  Form_Instalar *w = Form_Instalar::instance();
  ASSERT_TRUE(w->isVisible());
  QElapsedTimer clock;
  clock.start();
  w->Botao_Ok_Click();
  const qint64 took = clock.elapsed();
  EXPECT_GE(took, 10000);
  EXPECT_LT(took, 12000);
  EXPECT_EQ(log(), "register " + systemFile("Bravo.ocx") + "\n");
  WindowTest::settle();
  EXPECT_EQ(nextWindow(), "Form_Importar");
}

// The start's reads of the library and of the kept list go to the main window the
// check opens, which takes every one while the files are as read; a library changed
// after the reads, while the check waits, is read again there. Reads no window took
// end with the check.
TEST_F(ComponentWindow, TheStartsReadsGoToTheMainWindowOrEndWithTheCheck) {
  using Counts = LibraryReadAhead::Counts;
  // The counters run on from case to case, so a case compares differences with its own snapshot.
  // The values are given by position and must stay in the order of the fields in Counts.
  const auto since = [](const Counts &before) {
    const Counts now = LibraryReadAhead::counts();
    return Counts{now.musicBegun - before.musicBegun,   now.listBegun - before.listBegun,
                  now.musicTaken - before.musicTaken,   now.musicRowsTaken - before.musicRowsTaken,
                  now.browseTaken - before.browseTaken, now.listTaken - before.listTaken};
  };
  // Writes a row straight into the library file through a connection of its own, without any
  // window. The id must be new: the cases use 0 to 2, and the late song takes 3.
  const auto addSong = [](int id, const QString &title) {
    Db::Connection cn;
    LibraryFile::open(cn);
    LibraryStatements::insertRow(
        cn, LibraryStatements::Table::Music,
        {"/m/" + title + ".mp3", title, "Artist", "Album", "", "Genre", "", "/m/", "0"}, id);
  };
  // What happens while the check waits: the component is registered, a song is added and then the
  // component is registered, or the check is cancelled.
  enum Then { Registered, SongAdded, Cancelled };
  struct Case {
    const char *name;
    bool keepList;
    Then then;
    Counts start; // what the whole start began and took
  };
  // The six numbers are music begun, list begun, music taken, music rows taken, browse taken and
  // list taken. {1, 1, 0, 0, 0, 1} thus means both reads were begun, but only the list's was used,
  // because the library had changed since.
  const Case cases[] = {
      {"list kept", true, Registered, {1, 1, 1, 1, 3, 1}},
      {"list not kept", false, Registered, {1, 0, 1, 1, 3, 0}},
      // The library is read again; the list's file is as read.
      {"a song added while the check waits", true, SongAdded, {1, 1, 0, 0, 0, 1}},
      {"cancelled", true, Cancelled, {1, 1, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    writeSettings(QByteArray("[Settings]\r\nInstalled_Program=True\r\nLanguage=English\r\n"
                             "[Preferences]\r\nCheck_Save_Playlist=") +
                  (c.keepList ? "1" : "0") + "\r\n");
    for (int id = 0; id < 3; ++id) {
      addSong(id, QStringLiteral("Song %1").arg(id));
    }
    // A long list when cancelled, so that its read is still running when the check ends.
    const int listRows = c.then == Cancelled ? 1000000 : 1;
    // The counts in the file include the header row: one song gives Rows=2, and the long list
    // gives 1000001.
    const QByteArray rows = QByteArray::number(listRows + 1);
    QByteArray list =
        "[layout]\r\nRows=" + rows + "\r\nCols=2\r\n[Data]\r\nrows=" + rows + "\r\ncols=2\r\n";
    for (int r = 1; r <= listRows; ++r) {
      list += "row:" + QByteArray::number(r) + "=a\tb\r\n";
    }
    folder->write("Library/Standard.ini", list);
    addComponent("Registering.ocx", "Registering.ocx");
    // A thread left from an earlier case would spoil the counts and the check for ended reads.
    ASSERT_EQ(readAheadThreads(), 0);

    // Taken before Main(), which begins the reads itself.
    const Counts before = LibraryReadAhead::counts();
    Module_Geral::Main();
    ASSERT_TRUE(Form_Instalar::exists());
    ASSERT_TRUE(Form_Instalar::instance()->isVisible());
    // The four fields not named are zero: while the check waits, nothing has been taken yet. With
    // the list not kept, its read is not even begun.
    EXPECT_EQ(since(before), (Counts{1, c.keepList ? 1 : 0})) << "begun by the start";
    if (c.then == SongAdded) {
      // After the start's reads: reads begun later, by the main window, would be taken.
      ASSERT_TRUE(readAheadEnded());
      addSong(3, QString::fromUtf8("Ёлка 🎵"));
    }
    if (c.then == Cancelled) {
      emit Form_Instalar::instance()->Botao_Cancelar->Click();
    } else {
      Form_Instalar::instance()->Botao_Ok_Click();
    }
    WindowTest::settle();
    EXPECT_FALSE(Form_Instalar::exists());
    // Holds for the cancelled case too, where the million-row list may still be being read when
    // the window closes.
    EXPECT_EQ(readAheadThreads(), 0) << "the reads end with the check";
    EXPECT_EQ(since(before), c.start);
    if (c.then == Cancelled) {
      EXPECT_FALSE(Form_Principal::exists());
      continue;
    }
    ASSERT_TRUE(Form_Principal::exists());
    const FlexGrid *music = Form_Principal::instance()->Grelha_Musica;
    QStringList titles;
    for (int r = 1; r < music->Rows(); ++r) {
      titles << music->TextMatrix(r, 1);
    }
    // The order of the grid is not under test, so the titles are sorted. The Cyrillic title sorts
    // after the Latin ones, which is why it can simply be appended to the expected list.
    titles.sort();
    QStringList expected = {"Song 0", "Song 1", "Song 2"};
    if (c.then == SongAdded) {
      expected << QString::fromUtf8("Ёлка 🎵");
    }
    EXPECT_EQ(titles, expected);
    if (c.keepList) {
      // One song and the header.
      EXPECT_EQ(Form_Principal::instance()->Grelha_Lista_Em_Reproducao->Rows(), 2);
    }
  }
}

// Five ways to leave by key, button, caption and close mark. Each must unload all forms, leave the
// settings as they were, and copy and register nothing, though a component is missing.
TEST_F(ComponentWindow, EveryWayOutEndsTheProgramWithoutWriting) {
  struct Way {
    const char *name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*act)(Form_Instalar *);
  };
  const Way ways[] = {
      {"Esc", [](Form_Instalar *w) { WindowTest::key(w->Botao_Ok, Qt::Key_Escape); }},
      {"Cancelar", [](Form_Instalar *w) { emit w->Botao_Cancelar->Click(); }},
      {"Cancelar caption", [](Form_Instalar *w) { emit w->Label_Cancelar->Click(); }},
      {"Enter on Cancelar",
       [](Form_Instalar *w) { WindowTest::key(w->Botao_Cancelar, Qt::Key_Return); }},
      {"close mark", [](Form_Instalar *w) { emit w->Botao_Fechar->Click(); }},
  };
  for (const Way &way : ways) {
    SCOPED_TRACE(way.name);
    restart();
    addComponent("Registering.ocx", "Registering.ocx");
    const QByteArray before = settings();
    Form_Instalar *w = Form_Instalar::instance();
    ASSERT_TRUE(w->isVisible());
    way.act(w);
    WindowTest::settle();
    // No form may remain loaded, not even a hidden one, which a check of visible windows would
    // miss.
    EXPECT_TRUE(Form::loadedForms().isEmpty());
    EXPECT_FALSE(Form_Principal::exists());
    EXPECT_EQ(settings(), before);
    EXPECT_FALSE(QFileInfo::exists(systemFile("Registering.ocx")));
    EXPECT_EQ(log(), "");
  }
}

TEST_F(ComponentWindow, ArrowKeysMoveTheFocusBetweenTheButtonsAndTheTitleBarDrags) {
  addComponent("Registering.ocx", "Registering.ocx");
  Form_Instalar *w = Form_Instalar::instance();
  ASSERT_TRUE(w->isVisible());
  // The outlines show which button has the focus, so they must change over together: Right moves
  // from Botao_Ok to Botao_Cancelar, Left moves back.
  WindowTest::key(w->Botao_Ok, Qt::Key_Right);
  EXPECT_FALSE(w->Contorno_Ok->isVisible());
  EXPECT_TRUE(w->Contorno_Cancelar->isVisible());
  WindowTest::key(w->Botao_Cancelar, Qt::Key_Left);
  EXPECT_TRUE(w->Contorno_Ok->isVisible());
  EXPECT_FALSE(w->Contorno_Cancelar->isVisible());
  // Moving the focus must not press a button; an empty log shows that no pass ran.
  EXPECT_EQ(log(), "");
  // The title bar and the title drag the window.
  for (Control *bar :
       {static_cast<Control *>(w->Barra_ControlBox), static_cast<Control *>(w->Label_Titulo)}) {
    // The drag flag is shared by the whole program, so each bar must clear it on release, before
    // the next one is tried.
    emit bar->MouseDown(1, 0, 3, 3);
    EXPECT_TRUE(Module_Geral::Arrastar_Janela);
    emit bar->MouseUp(1, 0, 3, 3);
    EXPECT_FALSE(Module_Geral::Arrastar_Janela);
  }
}

// Removing Library takes its Playlist folder with it, so the nested folder must be made again too.
// With Components made empty, nothing is missing and the import window follows without a click.
TEST_F(ComponentWindow, MakesTheFoldersBeforeListingComponents) {
  for (const char *f : {"Components", "Downloads", "Library", "Programs"}) {
    ASSERT_TRUE(QDir(folder->file(f)).removeRecursively());
  }
  Form_Instalar::instance();
  for (const char *f : {"Components", "Downloads", "Languages", "Library", "Library/Playlist",
                        "Options", "Programs"}) {
    EXPECT_TRUE(QFileInfo(folder->file(f)).isDir()) << f;
  }
  EXPECT_TRUE(messages.isEmpty());
  WindowTest::settle();
  EXPECT_EQ(nextWindow(), "Form_Importar");
}

TEST_F(ComponentWindow, AFolderThatCannotBeMadeStopsTheLoadWithTheErrorMessage) {
  ASSERT_TRUE(QDir(folder->file("Components")).removeRecursively());
  // A file with the folder's name makes creating the folder fail.
  folder->write("Components", "a file where the folder belongs");
  Form_Instalar *w = Form_Instalar::instance();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].first, "Error");
  EXPECT_EQ(messages[0].second,
            "Sorry, something went wrong while doing this.\r\nError: 75\r\nDescription: "
            "Path/File access error");
  // After the failure the window stays open with its register button disabled, and the start does
  // not go on to the main window.
  ASSERT_TRUE(Form_Instalar::exists());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Botao_Ok->isEnabled());
  EXPECT_FALSE(Form_Principal::exists());
}

// Checks positions as relations between controls where they depend on the skin or the text, and as
// fixed numbers only for the list and its frame.
TEST_F(ComponentWindow, LaysItselfOutFromTheSkin) {
  addComponent("Registering.ocx", "Registering.ocx");
  Form_Instalar *w = Form_Instalar::instance();
  EXPECT_EQ(w->Frame_Componentes->size(), QSize(365, 204));
  // The frame has the same margin on both sides, plus 20 more: a frame at x = 10 would make the
  // window 405 wide.
  EXPECT_EQ(w->width(), 2 * w->Frame_Componentes->x() + 365 + 20);
  // Inset by 3 on every side: 365 - 6 = 359 and 204 - 6 = 198.
  EXPECT_EQ(w->Lista_Componentes->geometry(), QRect(3, 3, 359, 198));
  EXPECT_EQ(w->Frame_Componentes->y(),
            w->Label_Informacao->y() + w->Label_Informacao->height() + 3);
  // The space above Botao_Cancelar is also the space to its right and the space between the two
  // buttons.
  const int gap = w->Botao_Cancelar->y();
  EXPECT_EQ(w->Botao_Cancelar->x() + w->Botao_Cancelar->width() + gap, w->Frame_Botoes->width());
  EXPECT_EQ(w->Botao_Ok->x() + w->Botao_Ok->width() + gap, w->Botao_Cancelar->x());
  // The list frame: a border from the skin around the white list area.
  const QImage frame = w->Frame_Componentes->Image().toImage();
  // Columns 0 and 364 are the outermost of a frame 365 wide.
  EXPECT_EQ(frame.pixelColor(0, 100), QColor(192, 192, 192));
  EXPECT_EQ(frame.pixelColor(364, 100), QColor(192, 192, 192));
  EXPECT_EQ(frame.pixelColor(180, 0), QColor(192, 192, 192));
  EXPECT_EQ(frame.pixelColor(180, 202), QColor(192, 192, 192));
  // The window's border on both edges.
  QImage janela(w->size(), QImage::Format_ARGB32_Premultiplied);
  w->render(&janela);
  // Samples every seventh row, leaving out the top 30 and the last 10, so only the side borders
  // are compared.
  for (int y = 30; y < janela.height() - 10; y += 7) {
    EXPECT_EQ(janela.pixelColor(0, y), QColor(192, 192, 192)) << y;
    EXPECT_EQ(janela.pixelColor(janela.width() - 1, y), QColor(192, 192, 192)) << y;
  }
}

} // namespace
