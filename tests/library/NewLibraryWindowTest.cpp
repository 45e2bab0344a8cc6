/*
 * Drives the window that rebuilds the music or the movie library from a folder, and checks the
 * window itself, the main window and the library file. A test opens it with openOn and starts it
 * with Label_Iniciar_Pesquisa_Click, which walks the folder, reads the tags and stores the rows
 * before it returns, running events on the way. Whatever has to happen during a run or inside a
 * dialog must therefore be armed beforehand, with actWhen, startActingWhen, whenDialogOpens or a
 * timer. Afterwards gone tells whether the window closed, and comparing dump with an earlier dump
 * tells whether the library changed.
 */
#include "ScanWindows.h"

#include "core/Form_Skin.h"
#include "core/LanguageRefresh.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/Form_Actualizar_Biblioteca.h"
#include "library/LibraryFile.h"
#include "library/LibraryScan.h"
#include "platform/db/Connection.h"
#include "shell/Form_Principal.h"
#include "support/FileDialogs.h"
#include "support/Sqlite3Cli.h"

#include "ScanTrees.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <map>
#include <set>

namespace {

using NewLibraryWindow = ScanWindows;
using Step = LibraryScan::StoreStep;

// The folder goes in last because prepare empties the box, and it is set from code because the box
// takes no typing. Events run after Show so that the window is really up before a test sends it
// keys or focus.
Form_Actualizar_Biblioteca *openOn(const QString &folder, bool music = true) {
  Form_Actualizar_Biblioteca *w = Form_Actualizar_Biblioteca::prepare(music);
  w->Show();
  QCoreApplication::processEvents();
  w->Text_Pesquisar_Musica->setText(folder);
  return w;
}

// Settles first, so that a close still on its way through the event loop counts. It asks exists
// and not instance, since instance hands out a window even when none was open.
bool gone() {
  WindowTest::settle();
  return !Form_Actualizar_Biblioteca::exists();
}

// The expected positions are worked out from the skin's picture sizes and the label's own height,
// so they follow the skin and the font instead of repeating their numbers.
TEST_F(NewLibraryWindow, LaysItselfOutFromTheSkin) {
  auto *w = Form_Actualizar_Biblioteca::instance();
  const Form_Skin *skin = Form_Skin::instance();
  const QSize caixa = skin->pictureSize("Caixa_de_Texto");
  EXPECT_EQ(w->width(), 417);
  EXPECT_EQ(w->height(), 16 + 31 + w->Label_Pesquisar_Em->height() + 3 + caixa.height() + 3 + 13 +
                             3 + 41 + 41 + 2 * 16);
  EXPECT_EQ(w->Barra_Text_Pesquisar_Musica->geometry(), QRect(16, 32, 365, caixa.height()));
  for (Label *l : {w->Label_Contador, w->Label_Ficheiro, w->Label_Adicionando}) {
    EXPECT_EQ(l->x(), 16);
    EXPECT_EQ(l->width(), 365) << l->objectName().toStdString();
  }
  // The file line and the adding line share one place, so only one of them should be visible at a
  // time; the adding line starts hidden.
  EXPECT_EQ(w->Label_Adicionando->y(), w->Label_Ficheiro->y());
  EXPECT_EQ(w->ProgressBar1->geometry(), QRect(16, w->Label_Adicionando->y() + 13 + 3, 365, 17));
  const QSize lupa = skin->pictureSize("Botao_Pesquisar");
  // The gap above the search button, used again as its gap from the right edge. A box 23 high with
  // a button 17 high would give (23 - 17) / 2 = 3.
  const int topo = (caixa.height() - lupa.height()) / 2;
  EXPECT_EQ(w->Botao_Pesquisar->geometry(),
            QRect(365 - lupa.width() - topo, topo, lupa.width(), lupa.height()));
  // The start button in the middle of the button bar, centred in its height.
  EXPECT_EQ(w->Botao_Iniciar_Pesquisa->x(),
            (w->Frame_Botoes->width() - w->Botao_Iniciar_Pesquisa->width()) / 2);
  EXPECT_EQ(w->Botao_Iniciar_Pesquisa->y(),
            (w->Frame_Botoes->height() - w->Botao_Iniciar_Pesquisa->height()) / 2);
  EXPECT_EQ(w->Shape_Contorno->width(), 416);
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  EXPECT_TRUE(w->Label_Adicionando->isHidden());
}

TEST_F(NewLibraryWindow, TheOpenerSetsTheLibraryOfTheVisibleGrid) {
  struct Case {
    bool music;
    const char *library, *extension, *pattern;
  };
  for (const Case &c :
       {Case{true, "Musica", "mp3", "*.mp3"}, Case{false, "Filmes", "avi", "*.avi"}}) {
    auto *w = Form_Actualizar_Biblioteca::instance();
    // Leftovers from an earlier use of the same window, which prepare has to clear along with
    // setting the library, the extension and the file pattern.
    w->Text_Pesquisar_Musica->setText("/somewhere");
    w->Label_Contador->setCaption("x");
    w->Label_Ficheiro->setCaption("y");
    Form_Actualizar_Biblioteca::prepare(c.music);
    EXPECT_EQ(w->Biblioteca_Selecionada, c.library);
    EXPECT_EQ(w->Pesquisar_pela_Extensao, c.extension);
    EXPECT_EQ(w->Padrao_Ficheiros, c.pattern);
    EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
    EXPECT_EQ(w->Label_Contador->Caption(), "");
    EXPECT_EQ(w->Label_Ficheiro->Caption(), "");
  }
  // The main window's action takes the visible grid's library and waits for the window.
  auto *principal = Form_Principal::instance();
  principal->Grelha_Reproduzida = principal->Grelha_Musica;
  for (FlexGrid *visible : {principal->Grelha_Musica, principal->Grelha_Filmes}) {
    principal->Grelha_Visivel = visible;
    QString library;
    // openNewLibrary does not return until the window closes, so this is queued before the call
    // and runs inside it. It notes the library, then sends Esc; without that key the call would
    // wait for ever. Capturing the local by reference works because the call outlasts the timer.
    QTimer::singleShot(0, [&] {
      library = Form_Actualizar_Biblioteca::instance()->Biblioteca_Selecionada;
      WindowTest::key(Form_Actualizar_Biblioteca::instance(), Qt::Key_Escape);
    });
    principal->openNewLibrary();
    EXPECT_EQ(library, visible == principal->Grelha_Musica ? "Musica" : "Filmes");
    EXPECT_TRUE(gone());
  }
  EXPECT_EQ(dump(), before);
}

// The start button's caption depends on whether a search runs, so a language refresh leaves it
// alone while the other texts change at once. The next start and stop then set it from the new
// language.
TEST_F(NewLibraryWindow, TextsComeFromTheLanguageAndARefreshKeepsTheStartCaption) {
  auto *w = Form_Actualizar_Biblioteca::instance();
  EXPECT_EQ(w->Label_Titulo->Caption(), "New library");
  EXPECT_EQ(w->Label_Pesquisar_Em->Caption(), "Search in:");
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Start search");
  EXPECT_EQ(w->Botao_Fechar->ToolTipText(), "Close");
  EXPECT_EQ(w->Botao_Pesquisar->ToolTipText(), "Select a folder");

  setLanguage(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  EXPECT_EQ(w->Label_Titulo->Caption(), "Nova biblioteca");
  EXPECT_EQ(w->Label_Pesquisar_Em->Caption(), "Procurar em:");
  EXPECT_EQ(w->Botao_Fechar->ToolTipText(), "Fechar");
  EXPECT_EQ(w->Botao_Pesquisar->ToolTipText(), "Selecionar pasta");
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Start search"); // until the next start
  // The kept texts are the new ones: a stop shows the cancel text.
  w->Text_Pesquisar_Musica->setText(large());
  // The same click starts a search and, while one runs, stops it. This arms the second click
  // before the first is made, because the first returns only when the run is over.
  actWhen([w] { return w->Pesquisando(); }, [w] { w->Label_Iniciar_Pesquisa_Click(); });
  w->Label_Iniciar_Pesquisa_Click();
  EXPECT_EQ(w->Label_Contador->Caption(), QString::fromUtf8("A operação foi cancelada."));
  EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Iniciar pesquisa");
}

TEST_F(NewLibraryWindow, KeysAndFocusOutlines) {
  auto *w = openOn("");
  // Focus shows an outline and its loss hides it.
  w->Botao_Iniciar_Pesquisa->setFocus();
  EXPECT_TRUE(w->Contorno_Iniciar_Pesquisa->isVisible());
  w->Text_Pesquisar_Musica->SetFocus();
  EXPECT_FALSE(w->Contorno_Iniciar_Pesquisa->isVisible());
  EXPECT_TRUE(w->Contorno_Pesquisar_Musica->isVisible());
  // The folder box takes no typing.
  WindowTest::key(w->Text_Pesquisar_Musica->editor(), Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
  // Enter on the start button with an empty folder box does nothing.
  WindowTest::key(w->Botao_Iniciar_Pesquisa, Qt::Key_Return);
  EXPECT_FALSE(w->Pesquisando());
  EXPECT_EQ(dump(), before);
  // With a folder, Enter starts the rebuild, which ends by closing the window.
  w->Text_Pesquisar_Musica->setText(small);
  // The whole rebuild runs inside this key press, so the window can be checked right after it.
  WindowTest::key(w->Botao_Iniciar_Pesquisa, Qt::Key_Return);
  EXPECT_TRUE(gone());
  EXPECT_NE(dump(), before);

  // Esc closes the window and changes nothing.
  const QStringList after = dump();
  w = openOn(large());
  WindowTest::key(w->Text_Pesquisar_Musica->editor(), Qt::Key_Escape);
  EXPECT_TRUE(gone());
  EXPECT_EQ(dump(), after);
}

// The music grid is made the playing grid and given an old track, so the rebuild replaces the very
// list that is playing. That is the case in which the playing position has to move to the new
// rows.
TEST_F(NewLibraryWindow, ARebuildReplacesTheTableFillsTheGridAndCloses) {
  auto *principal = Form_Principal::instance();
  principal->Grelha_Reproduzida = principal->Grelha_Musica;
  principal->Faixa_em_Reproducao = "/old/x.mp3";
  principal->Label_Faixa->setCaption("Old");
  auto *w = openOn(small + '/');
  emit w->Label_Iniciar_Pesquisa->Click(); // the caption presses the button too
  EXPECT_TRUE(gone());
  // Ids count from 0 in walk order and each rating starts at "0". Files a and b go by their file
  // names, while c has a title of its own.
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(),
                       "SELECT ID, ficheiro, Titulo, Classificacao FROM Tabela_Musica ORDER BY ID"),
            QStringList({"0|" + small + "/a.mp3|a|0", "1|" + small + "/b.mp3|b|0",
                         "2|" + small + "/sub/c.mp3|Cee|0"}));
  // The movie table keeps its record: a music rebuild replaces only the music table.
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT count(*) FROM Tabela_Filmes"),
            QStringList({"1"}));
  EXPECT_EQ(albumRoot(), small + '/');
  // The music grid shows the rows in walk order.
  FlexGrid *grid = principal->Grelha_Musica;
  ASSERT_EQ(grid->Rows(), 4);
  EXPECT_EQ(grid->TextMatrix(3, 0), small + "/sub/c.mp3");
  EXPECT_EQ(grid->TextMatrix(3, 1), "Cee");
  EXPECT_EQ(grid->TextMatrix(3, 7), small + "/sub/");
  EXPECT_EQ(grid->TextMatrix(3, 9), "2");
  // The displays emptied, the album root kept, the playing position on the first row
  // of the rebuilt playing grid.
  EXPECT_EQ(principal->Label_Faixa->Caption(), "");
  EXPECT_EQ(principal->Text_Caminho->Text(), small + '/');
  EXPECT_EQ(principal->Musica_Linha_Pressionada, 1);
  EXPECT_EQ(principal->Faixa_em_Reproducao, small + "/a.mp3");
  // The new position is written to the settings as well, not just held by the main window.
  EXPECT_EQ(Module_INI::Ler_INI("Library", "Playing_Track", folder->settings()), "1");

  // A movie rebuild that finds nothing empties the movie table and its grid only.
  w = openOn(small, false);
  w->Label_Iniciar_Pesquisa_Click();
  EXPECT_TRUE(gone());
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT (SELECT count(*) FROM Tabela_Filmes), "
                                            "(SELECT count(*) FROM Tabela_Musica)"),
            QStringList({"0|3"}));
  EXPECT_EQ(principal->Grelha_Filmes->Rows(), 1);
  EXPECT_EQ(albumRoot(), small + '/');
  // The playing grid was not rebuilt: the playing position stays.
  EXPECT_EQ(principal->Musica_Linha_Pressionada, 1);
  // The row number stays but the track's path is emptied, unlike after the music rebuild, which
  // set both.
  EXPECT_EQ(principal->Faixa_em_Reproducao, "");
}

TEST_F(NewLibraryWindow, TheFolderChooserSetsTheBoxAndAGoneFolderIsRefused) {
  auto *w = openOn("");
  w->Label_Contador->setCaption("counter");
  // The answer is armed before the click, because the click does not return while the chooser is
  // open. Cancelling must leave both the box and the counter line as they were; choosing a folder
  // sets the one and clears the other.
  whenDialogOpens([](QFileDialog *d) { d->reject(); });
  emit w->Botao_Pesquisar->Click();
  EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), "");
  EXPECT_EQ(w->Label_Contador->Caption(), "counter");
  whenDialogOpens([](QFileDialog *d) { choose(d, {small}); });
  emit w->Botao_Pesquisar->Click();
  EXPECT_EQ(w->Text_Pesquisar_Musica->Text(), small);
  EXPECT_EQ(w->Label_Contador->Caption(), "");

  // A folder gone by the start: the standard error box, nothing started or changed.
  const QString gonePath = folder->file("gone");
  // The folder exists when its path goes into the box and is removed only then, so it is the start
  // that has to notice.
  QDir().mkpath(gonePath);
  w->Text_Pesquisar_Musica->setText(gonePath);
  QDir(gonePath).removeRecursively();
  w->Label_Iniciar_Pesquisa_Click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].first, "Error");
  EXPECT_TRUE(messages[0].second.contains(gonePath));
  EXPECT_FALSE(w->Pesquisando());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(dump(), before);
}

// How a case ends the rebuild through the window, and when.
struct WindowCancel {
  const char *name;
  std::function<bool(Form_Actualizar_Biblioteca *)> when;
  std::function<void(Form_Actualizar_Biblioteca *)> act;
  bool closes;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages;
// without it the parameter would show up as raw bytes.
void PrintTo(const WindowCancel &c, std::ostream *os) {
  *os << c.name;
}

bool walking(Form_Actualizar_Biblioteca *w) {
  return w->Pesquisando();
}
// Despite its name this asks storing, the phase in which the rows are made, after the walk has
// ended.
bool reading(Form_Actualizar_Biblioteca *w) {
  return w->storing();
}

// Joins the window fixture with GoogleTest's parameter interface, so each case runs with a library
// and windows set up as for the plain tests.
class NewLibraryCancel : public ScanWindows, public ::testing::WithParamInterface<WindowCancel> {};

TEST_P(NewLibraryCancel, LeavesTheLibraryAsItWas) {
  const WindowCancel &c = GetParam();
  auto *w = openOn(large());
  EXPECT_TRUE(startActingWhen(w, c.when, c.act));
  // Compared with closes in both directions: a stop must leave the window open just as surely as
  // Esc and the close button must take it away. The pointer w is used further down only if the
  // window stayed.
  EXPECT_EQ(gone(), c.closes);
  if (!c.closes) {
    // Back to idle: the cancel text on the counter line, the start button as at first.
    EXPECT_EQ(w->Label_Contador->Caption(), "The operation was cancelled.");
    EXPECT_EQ(w->Label_Iniciar_Pesquisa->Caption(), "Start search");
    EXPECT_TRUE(w->Botao_Iniciar_Pesquisa->isEnabled());
    EXPECT_FALSE(w->Pesquisando());
    EXPECT_FALSE(w->storing());
    EXPECT_TRUE(w->ProgressBar1->isHidden());
  }
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(albumRoot(), kOldAlbumRoot);
}

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Ways, NewLibraryCancel,
    ::testing::Values(WindowCancel{"StopDuringTheWalk", walking,
                                   [](auto *w) { w->Label_Iniciar_Pesquisa_Click(); }, false},
                      WindowCancel{"EscDuringTheWalk", walking,
                                   pressEscape<Form_Actualizar_Biblioteca>, true},
                      WindowCancel{"CloseWhileTheRowsAreMade", reading,
                                   pressClose<Form_Actualizar_Biblioteca>, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The start button is disabled while the rows are made: the store's ways out are the
// close button and Esc. Each, as each step of the store begins, leaves the library file
// as it was (one window after another, in one run).
TEST_F(NewLibraryWindow, ACloseOrAnEscAtEachStepOfTheStoreLeavesTheLibraryFileAsItWas) {
  // The raw bytes are compared besides the dump, so a change to the file that leaves the records
  // alike would show too. One reference serves all rounds, because each must leave the file as it
  // found it.
  const QByteArray bytes = libraryBytes();
  using Way = std::pair<const char *, void (*)(Form_Actualizar_Biblioteca *)>;
  for (const auto &[way, act] : {Way{"close", &pressClose<Form_Actualizar_Biblioteca>},
                                 Way{"Esc", &pressEscape<Form_Actualizar_Biblioteca>}}) {
    // Only steps before the commit are tried, since a store that has been committed can no longer
    // leave the file as it was. Each round opens a new window, the last one having closed.
    for (const auto &[step, name] : kStepsBeforeTheCommit) {
      SCOPED_TRACE(std::string(way) + " as the store's step " + name + " begins");
      // The template argument is written out because it cannot be deduced from a generic lambda.
      // The capture copies step under the same name, as capturing a structured binding directly is
      // not allowed before C++20.
      EXPECT_TRUE(startActingWhen<Form_Actualizar_Biblioteca>(
          openOn(small), [step = step](auto *w) { return w->storeStep() == step; }, act));
      EXPECT_TRUE(gone());
      EXPECT_EQ(libraryBytes(), bytes);
      EXPECT_EQ(dump(), before);
      EXPECT_EQ(albumRoot(), kOldAlbumRoot);
    }
  }
}

TEST_F(NewLibraryWindow, ALockedLibraryShowsTheErrorAndChangesNothing) {
  // A second connection with an open transaction holds the library, so the rebuild cannot write to
  // it and fails with a database error.
  Db::Connection holder;
  LibraryFile::open(holder);
  holder.BeginTrans();
  auto *w = openOn(small);
  w->Label_Iniciar_Pesquisa_Click();
  // Released before the checks, so that the dump at the end reads the library with no transaction
  // open on it.
  holder.RollbackTrans();
  holder.Close();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].first, "Error");
  // Only the beginning is compared, because the error's own details may follow the translated
  // text.
  EXPECT_TRUE(
      messages[0].second.startsWith(Module_Geral::languageText("Message", "Error_Execution")));
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->storing());
  EXPECT_TRUE(w->Botao_Iniciar_Pesquisa->isEnabled());
  EXPECT_EQ(dump(), before);
}

TEST_F(NewLibraryWindow, TheStartButtonDoesNothingWhileTheRowsAreMade) {
  auto *w = openOn(large());
  // Proves that the action below ran at all. If storing were never seen, its expectations would be
  // skipped without a word and the test would pass for nothing.
  bool pressed = false;
  actWhen([w] { return w->storing(); },
          [w, &pressed] {
            EXPECT_FALSE(w->Botao_Iniciar_Pesquisa->isEnabled());
            // The bar runs over positions from 0, so its maximum is one less than the number of
            // files, as the highest id is.
            EXPECT_EQ(w->ProgressBar1->Max, kLargeFiles - 1);
            EXPECT_TRUE(w->Label_Adicionando->isVisible());
            EXPECT_TRUE(w->Label_Contador->isHidden());
            // The handler is called directly, past the disabled button, so it has to ignore the
            // call by itself. The full row count at the end shows that the run was neither stopped
            // nor started again.
            w->Label_Iniciar_Pesquisa_Click();
            pressed = true;
            EXPECT_TRUE(w->storing());
          });
  w->Label_Iniciar_Pesquisa_Click();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(gone());
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT count(*), max(ID) FROM Tabela_Musica"),
            QStringList({QString::number(kLargeFiles) + '|' + QString::number(kLargeFiles - 1)}));
}

// Uses ScanLines with loose labels and a bar, without the window, and goes through a scan by hand
// in its required order: walk, readTags, store. The lines are asked to show the state between
// these steps.
TEST_F(NewLibraryWindow, TheLinesCountFilesFromOneAndTheBarFills) {
  Label counter, file, adding;
  LvProgressBar bar;
  ScanLines lines{&counter, &file, &adding, &bar, "Found", "Adding", "now"};
  LibraryScan scan(LibraryScan::Table::Music, "mp3");
  ASSERT_TRUE(scan.walk(small));
  lines.showWalk(scan);
  EXPECT_EQ(counter.Caption(), "Found [3]");
  // While walking, the file line shows the last file found.
  EXPECT_EQ(file.Caption(), small + "/sub/c.mp3");
  lines.startReading(scan.found().size());
  // Three files give positions 0 to 2, so the bar starts at 0 and is full at 2, while the caption
  // counts the same files from 1 to 3.
  EXPECT_EQ(bar.Max, 2);
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_TRUE(counter.isHidden());
  lines.showInsertion(scan);
  EXPECT_EQ(adding.Caption(), "Adding [ 1 ] now ");
  // The reading is only a part of the way: the store still has the bar to move.
  ASSERT_TRUE(scan.readTags());
  EXPECT_GT(scan.insertionProgress(), 0.0);
  EXPECT_LT(scan.insertionProgress(), 1.0);
  ASSERT_TRUE(scan.store());
  lines.showInsertion(scan);
  EXPECT_EQ(adding.Caption(), "Adding [ 3 ] now ");
  EXPECT_EQ(bar.Value(), bar.Max);
  lines.endReading();
  EXPECT_TRUE(bar.isHidden());
}

// What a timer firing at every run of events saw in one step of the store.
struct StepSeen {
  int firings = 0;
  std::set<int> values;
  std::set<QString> captions;
};

// Measures how responsive the window stays. A timer with interval 0 fires whenever events are run,
// so its firings show where the store lets the event loop in, and the longest gap between two of
// them is the longest time the window did not answer.
TEST_F(NewLibraryWindow, TheWindowAnswersAndShowsTheSavingThroughEveryStepOfTheStore) {
  constexpr int kFiles = 50000;
  const QString tree = ScanTrees::taggedTree(kFiles);
  auto *w = openOn(tree);
  std::map<Step, StepSeen> seen;
  QElapsedTimer since;
  qint64 longest = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const Step step = w->storeStep();
    if (step == Step::None) {
      // Outside the store the clock is dropped, so time spent on the walk or on the tags does not
      // count as a gap. Moving from one step of the store to the next does count.
      since.invalidate();
      return;
    }
    if (since.isValid()) {
      longest = std::max(longest, since.elapsed());
    }
    since.start();
    // The map creates the entry when a step is first seen; a step that was never seen ends up with
    // 0 firings in the checks below.
    StepSeen &s = seen[step];
    ++s.firings;
    s.values.insert(w->ProgressBar1->Value());
    s.captions.insert(w->Label_Adicionando->Caption());
  });
  timer.start();
  w->Label_Iniciar_Pesquisa_Click();
  // Stopped before gone runs events, because the timer's action reads w and the window is about to
  // go.
  timer.stop();
  EXPECT_TRUE(gone());
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT count(*), max(ID) FROM Tabela_Musica"),
            QStringList({QString::number(kFiles) + '|' + QString::number(kFiles - 1)}));
  // A spot check inside the large table: the tags read from one file must end up together under
  // that file's id, not shifted to a neighbour's.
  EXPECT_EQ(sqlite3Cli(LibraryFile::path(), "SELECT Titulo, Artista, album, ano, Genero, "
                                            "Comentario FROM Tabela_Musica WHERE ID = 1234"),
            QStringList({"Title number 1234|Artist 12|Album 123|2001|Rock|A comment 1234"}));

  // Events ran as every step began, and all through the long ones.
  for (Step step : {Step::Ratings, Step::Rows, Step::Indexes, Step::Commit, Step::Checkpoint}) {
    EXPECT_GE(seen[step].firings, 1) << int(step);
  }
  EXPECT_GE(seen[Step::Indexes].firings, 3);
  // A 200 ms goal, bounded generously for a loaded machine.
  EXPECT_LT(longest, 1000);
  // The bar and the adding line move on while the indexes are built and the rows saved.
  EXPECT_GE(seen[Step::Indexes].values.size(), 2u);
  EXPECT_GE(seen[Step::Indexes].captions.size(), 2u);
  // Commit and checkpoint are taken together as the saving: the bar and the line must move at
  // least once across the two, not within each.
  std::set<int> saving = seen[Step::Commit].values;
  saving.insert(seen[Step::Checkpoint].values.begin(), seen[Step::Checkpoint].values.end());
  std::set<QString> savingLines = seen[Step::Commit].captions;
  savingLines.insert(seen[Step::Checkpoint].captions.begin(),
                     seen[Step::Checkpoint].captions.end());
  EXPECT_GE(saving.size(), 2u);
  EXPECT_GE(savingLines.size(), 2u);
  // A set is ordered, so this compares the lowest bar value while saving with the highest while
  // indexing: the bar must not jump back between them.
  EXPECT_GE(*saving.begin(), *seen[Step::Indexes].values.rbegin());
  for (const QString &line : savingLines) {
    EXPECT_TRUE(line.startsWith("Adding file [ ") && line.endsWith(" ] to the library "))
        << line.toStdString();
  }
}

} // namespace
