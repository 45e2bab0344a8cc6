// The main window's shut-down: the now-playing list file, the settings the next
// start reads (checked with Python's configparser), a settings file that cannot be
// written, a full disk, now-playing lists whose counts lie (kept beside the list by the
// close), and the same result from every way out.
#include "MainWindowFixture.h"

#include "core/Form_Skin.h"
#include "core/clsFlexSettings.h"
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/system/FileReplace.h"
#include "playback/Form_Mini_Player.h"
#include "support/FullDisk.h"
#include "support/MediaFiles.h"
#include "support/ScriptNames.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

namespace {

// The test on lying counts compares each whole box text with this sentence, a CR LF and the path
// of the damaged copy, so a change of wording in the program has to be made here too.
const QString kLoadError = QStringLiteral("Ocorreu um erro ao carregar os dados da biblioteca.");

// Bytes of no format, the same on every run.
QByteArray randomBytes(int n) {
  QRandomGenerator seeded(43);
  QByteArray bytes(n, Qt::Uninitialized);
  for (char &b : bytes) {
    // The limit of bounded() is exclusive, so the values run from 0 to 255 and each fills exactly
    // one byte, zero bytes and line breaks included.
    b = char(seeded.bounded(256));
  }
  return bytes;
}

class Shutdown : public MainWindowTest {
protected:
  // Two rows of the music layout in the now-playing list, or none.
  static void fillList(FlexGrid *g, int rows) {
    g->setCols(10);
    // Row 0 is the heading, so the grid needs one row more than the data: rows = 2 gives Rows() 3,
    // and rows = 0 leaves the heading alone, which is how an emptied list looks.
    g->setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
      // Path and title are derived from the row number, and the tests rely on it: after a restart
      // row 2 must again hold "/music/2.mp3" and "Song 2".
      g->setTextMatrix(r, 0, QStringLiteral("/music/%1.mp3").arg(r));
      g->setTextMatrix(r, 1, QStringLiteral("Song %1").arg(r));
    }
  }

  // The settings as Python's configparser reads them.
  QJsonObject readWithPython() const {
    // configparser turns option names into lower case but leaves section names as they are, so
    // FullScreen in [Settings] comes back as "Settings.fullscreen". With interpolation off a
    // percent sign in a value stays plain text. A key or section that occurs twice makes the
    // script raise an error, which the exit code check below catches. A file that cannot be opened
    // is skipped by read() and yields an empty object.
    QProcess py;
    py.start(
        "/usr/bin/python3",
        {"-c",
         "import configparser, json, sys\n"
         "c = configparser.ConfigParser(interpolation=None)\n"
         "c.read(sys.argv[1], encoding='cp1252')\n"
         "print(json.dumps({s + '.' + k: v for s in c.sections() for k, v in c[s].items()}))\n",
         folder.settings()});
    EXPECT_TRUE(py.waitForFinished(20000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
  }

  // Sets by hand the state that the close saves: the playing row, its path, the view and the
  // volume, without playing anything. The row must be from 1 to 3, because only three data rows
  // are filled; the path is taken from that same row so that the two agree.
  Form_Principal *startWithPlaying(int row) {
    Form_Principal *w = start();
    fillList(w->Grelha_Musica, 3);
    w->Musica_Linha_Pressionada = row;
    w->Faixa_em_Reproducao = w->Grelha_Musica->TextMatrix(row, 0);
    w->Text_Visualizacao->setText("1");
    w->Text_Slide_Som->setText("35");
    return w;
  }
};

TEST_F(Shutdown, NowPlayingListFileFollowsTheKeepOption) {
  const QByteArray old =
      "[layout]\r\nCols=1\r\nRows=1\r\n[Data]\r\nrows=1\r\ncols=1\r\nrow:0=old list\r\n";
  // Both options are tried with a filled and an emptied list, because an emptied list with the
  // option on must still replace the old file; otherwise the next start would bring the old list
  // back.
  const struct {
    bool keep;
    int rows;
  } cases[] = {{true, 2}, {true, 0}, {false, 2}, {false, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(QStringLiteral("keep %1, rows %2").arg(c.keep).arg(c.rows).toStdString());
    closeWindows();
    // Put back for each case, since a case with the option on replaces it and the next one has to
    // begin with the old bytes again.
    folder.write("Library/Standard.ini", old);
    writeSettings({"[Preferences]", QStringLiteral("Check_Save_Playlist=%1").arg(c.keep ? 1 : 0)});
    Form_Principal *w = start();
    fillList(w->Grelha_Lista_Em_Reproducao, c.rows);
    w->Botao_Fechar_Click();
    WindowTest::settle();
    EXPECT_FALSE(Form_Principal::exists());
    if (!c.keep) {
      EXPECT_EQ(folder.read("Library/Standard.ini"), old) << "the file is not touched";
      continue;
    }
    // A kept list comes back as it was, an emptied one empty.
    FlexGrid back;
    // The file is read back through the settings class into a fresh grid instead of being compared
    // as bytes, because its header holds the time of writing. The grid starts without the rows of
    // the closed window, so what it shows comes from the file.
    clsFlexSettings reader;
    reader.setFlexGrid(&back);
    ASSERT_TRUE(reader.LoadSettings(folder.file("Library/Standard.ini"), true, true, true, true));
    // The heading is saved as a row too: two tracks come back as three rows, an emptied list as
    // one.
    EXPECT_EQ(back.Rows(), c.rows + 1);
    if (c.rows > 0) {
      EXPECT_EQ(back.TextMatrix(2, 0), "/music/2.mp3");
      EXPECT_EQ(back.TextMatrix(2, 1), "Song 2");
    }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(Shutdown, SettingsTheNextStartReads) {
  // The file begins with the opposite of what is expected later: after the click on restore the
  // value must read "False", so a value that was merely left alone fails the test.
  writeSettings({"[Settings]", "FullScreen=True"});
  Form_Principal *w = startWithPlaying(2);
  w->Botao_Restaurar_Click();
  w->Botao_Fechar_Click();
  WindowTest::settle();
  // The keys asked for below are in lower case after the dot because the Python parser folds them;
  // the program itself writes them in mixed case.
  const QJsonObject s = readWithPython();
  EXPECT_EQ(s["Settings.fullscreen"].toString(), "False");
  EXPECT_EQ(s["Settings.sound"].toString(), "35");
  EXPECT_EQ(s["Library.playing_track"].toString(), "2");
  EXPECT_EQ(s["Library.playing_file"].toString(), "/music/2.mp3");
  EXPECT_EQ(s["Library.visualization"].toString(), "1");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Shutdown, WhatIsNotALocalFileIsNotSavedAsOne) {
  Form_Principal *w = startWithPlaying(2);
  // With the radio grid as the one being played, the current track "4711" is no path. Row 2 of the
  // music grid stays set as the pressed row, which must not lead to its path being saved either.
  w->Grelha_Reproduzida = w->Grelha_Radio;
  w->Faixa_em_Reproducao = "4711";
  w->Botao_Fechar_Click();
  WindowTest::settle();
  EXPECT_EQ(setting("Library", "Playing_File"), "");
  // setting() gives an empty string for a missing key as well, so the key's presence is checked on
  // its own. The difference matters to the next start: with Playing_Track=3 an empty Playing_File
  // leads to row 1, while a missing one leads to row 3.
  EXPECT_TRUE(PrivateProfile::hasKey("Library", "Playing_File", folder.settings()))
      << "the next start takes row 1, not the radio row";
}

TEST_F(Shutdown, EmptyMusicGridLeavesThePlayingRowAsItWas) {
  writeSettings({"[Library]", "Playing_Track=9"});
  Form_Principal *w = start();
  // One row means the heading alone, so no row can be playing. The 4 set next is a leftover number
  // that would replace the saved 9 if the close wrote it without looking at the grid.
  w->Grelha_Musica->setRows(1);
  w->Musica_Linha_Pressionada = 4;
  w->Botao_Fechar_Click();
  WindowTest::settle();
  EXPECT_EQ(setting("Library", "Playing_Track"), "9");
  EXPECT_FALSE(PrivateProfile::hasKey("Library", "Playing_File", folder.settings()));
}

TEST_F(Shutdown, UnwritableSettingsShowOneMessageAndTheProgramEnds) {
  Form_Principal *w = startWithPlaying(1);
  // A folder in the settings file's place: no writer, root included, can write it.
  ASSERT_TRUE(QFile::remove(folder.settings()));
  // The fixture's settings path is now a directory, so the failure does not depend on file
  // permissions, which root passes over.
  ASSERT_TRUE(QDir().mkpath(folder.settings()));
  w->Botao_Fechar_Click();
  WindowTest::settle();
  // Fatal on a mismatch, because the next lines index messages[0]. The close has several settings
  // to save, yet the user gets a single box for the one file.
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_TRUE(messages[0].text.contains(folder.settings())) << messages[0].text.toStdString();
  EXPECT_FALSE(Form_Principal::exists());
}

TEST_F(Shutdown, AWindowClosedFromOutsideAfterTheEndBringsNothingBack) {
  Form_Principal *w = start();
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  compacto->Show();
  w->Botao_Fechar_Click();
  // Gone with the program's end, not yet destroyed: its close button would start the
  // shut-down of a main window made anew.
  compacto->close();
  // Checked twice: here for a main window made directly by the closing of the compact player, and
  // after settle() for one made by an event that was still waiting.
  EXPECT_FALSE(Form_Principal::exists());
  WindowTest::settle();
  EXPECT_FALSE(Form_Principal::exists());
}

TEST_F(Shutdown, EveryWayOutWritesTheSameFiles) {
  // Each entry is one route to the end of the program. Some act on the window passed in, others
  // reach the skin form or the compact player through instance() and ignore the argument.
  const std::pair<const char *, std::function<void(Form_Principal *)>> ways[] = {
      {"close button", [](Form_Principal *w) { WindowTest::click(w->Botao_Fechar); }},
      {"tray menu", [](Form_Principal *) { Form_Skin::instance()->Menu_Fechar->trigger(); }},
      {"direct call", [](Form_Principal *w) { w->Botao_Fechar_Click(); }},
      {"File menu", [](Form_Principal *w) { w->Menu_Ficheiro_Click(9); }},
      {"window manager's close", [](Form_Principal *w) { w->close(); }},
      {"compact player's close button",
       [](Form_Principal *) { WindowTest::click(Form_Mini_Player::instance()->Botao_Fechar); }},
      {"window manager's close of the compact player",
       [](Form_Principal *) {
         Form_Mini_Player *compacto = Form_Mini_Player::instance();
         compacto->Show();
         compacto->close();
       }},
  };
  // The first route's results become the reference for the later ones, so the routes are compared
  // with each other and not with a fixed text that would have to follow every new setting.
  QByteArray first;
  QByteArray firstList;
  for (const auto &[name, way] : ways) {
    SCOPED_TRACE(name);
    closeWindows();
    // Settings and list are both reset before each route. Without this, a route that writes
    // nothing would leave the previous route's files in place and still compare equal.
    writeSettings({});
    QFile::remove(folder.file("Library/Standard.ini"));
    Form_Principal *w = startWithPlaying(3);
    fillList(w->Grelha_Lista_Em_Reproducao, 2);
    way(w);
    WindowTest::settle();
    EXPECT_FALSE(Form_Principal::exists());
    const QByteArray settings = folder.read("Options/Properties.ini");
    // the grid file's comment header carries the time of its writing
    QByteArray list;
    // Only lines that start with a semicolon are dropped. Splitting at the line feed leaves the
    // carriage return on each line, so a change of line ending would still show up as a
    // difference.
    for (const QByteArray &line : folder.read("Library/Standard.ini").split('\n')) {
      if (!line.startsWith(';')) {
        list += line + '\n';
      }
    }
    // Equality alone would also hold if no route saved anything; the row number set by
    // startWithPlaying(3) proves that the close really wrote. It also keeps the reference from
    // being empty, which the next test takes as the sign of the first pass.
    EXPECT_TRUE(settings.contains("Playing_Track=3"));
    if (first.isEmpty()) {
      first = settings;
      firstList = list;
    } else {
      EXPECT_EQ(settings, first);
      EXPECT_EQ(list, firstList);
    }
  }
}

TEST_F(Shutdown, AFullDiskAtTheCloseKeepsEveryFileAndNamesEachInOneBox) {
  Form_Principal *w = start();
  fillList(w->Grelha_Lista_Em_Reproducao, 20);
  w->Text_Slide_Som->setText("35");
  // Written after the start, so the start does not try to read these bytes as a list. The close
  // then finds them as the file it has to replace.
  folder.write("Library/Standard.ini", "old list");
  const QByteArray settings = folder.read("Options/Properties.ini");
  {
    // The inner block ties the full disk to the close and to the reading of both files; the window
    // and the messages are checked after it has ended.
    FullDisk disk(folder.path());
    w->Botao_Fechar_Click();
    WindowTest::settle();
    EXPECT_EQ(folder.read("Library/Standard.ini"), "old list");
    EXPECT_EQ(folder.read("Options/Properties.ini"), settings);
  }
  EXPECT_FALSE(Form_Principal::exists());
  // Two files fail, the list and the settings, but one box is expected, and its text must name
  // both paths.
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].kind, "Error");
  EXPECT_TRUE(messages[0].text.contains(folder.file("Library/Standard.ini")))
      << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains(folder.settings())) << messages[0].text.toStdString();
}

TEST_F(Shutdown, ListsWhoseCountsLieStartBoundedAndAreKeptByTheClose) {
  // A list of 100 rows as the close writes it.
  Form_Principal *w = start();
  // A hundred tracks and the heading make 101 rows, the count that the altered files below change
  // and the upper bound the start is held to.
  fillList(w->Grelha_Lista_Em_Reproducao, 100);
  w->Botao_Fechar_Click();
  WindowTest::settle();
  // Latin-1 maps every byte to one character and back, so the replacements below change only the
  // text they name and leave the other bytes alone.
  const QString saved = QString::fromLatin1(folder.read("Library/Standard.ini"));
  ASSERT_TRUE(saved.contains("\r\nrow:100=/music/100.mp3\t"));
  // The file has to be longer than the 4096 bytes that one case zeroes, so that some of the list
  // remains behind the damage.
  ASSERT_GT(saved.size(), 4096);
  messages.clear();

  // replace() tells upper from lower case, so "Rows=" and "rows=" are two different counts in the
  // file: the cases "rows low" and "rows high" alter the first, "negative" the second. The junk
  // case puts a letter O in place of the zero in 10. Each case edits its own copy of the saved
  // text, because replace() works in place.
  const struct {
    const char *name;
    QByteArray file;
  } cases[] = {
      {"two lines, rows", "[layout]\r\nRows=1447483635\r\n"},
      {"two lines, columns", "[layout]\r\nCols=2000000000\r\n"},
      {"rows low", QString(saved).replace("\r\nRows=101\r\n", "\r\nRows=5\r\n").toLatin1()},
      {"rows high",
       QString(saved).replace("\r\nRows=101\r\n", "\r\nRows=1447483635\r\n").toLatin1()},
      {"columns huge",
       QString(saved).replace("\r\nCols=10\r\n", "\r\nCols=2000000000\r\n").toLatin1()},
      {"negative", QString(saved).replace("\r\nrows=101\r\n", "\r\nrows=-101\r\n").toLatin1()},
      {"junk", QString(saved).replace("\r\ncols=10\r\n", "\r\ncols=1O\r\n").toLatin1()},
      {"data header changed",
       QString(saved).replace("\r\n[Data]\r\n", "\r\n[Dxta]\r\n").toLatin1()},
      {"first 4 KiB zeroed", QByteArray(saved.toLatin1()).replace(0, 4096, QByteArray(4096, '\0'))},
      {"random bytes", randomBytes(5000)},
      // Every list the close writes has its header: an empty one was cut.
      {"empty", QByteArray()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    closeWindows();
    messages.clear();
    // A replacement that finds nothing returns the text unchanged; this stops the test if the
    // file's layout changes and a case no longer damages anything.
    ASSERT_NE(c.file, saved.toLatin1());
    folder.write("Library/Standard.ini", c.file);
    // Removed so that the copy checked below was made by this start and not by the case before it.
    QFile::remove(folder.file("Library/Standard.damaged"));
    w = start();
    EXPECT_TRUE(w->isVisible());
    // The limit is what the file can really hold: a claim of 1447483635 rows must not become the
    // size of the grid. The columns must be 10 even when the file claims 2000000000.
    EXPECT_LE(w->Grelha_Lista_Em_Reproducao->Rows(), 101);
    EXPECT_EQ(w->Grelha_Lista_Em_Reproducao->Cols(), 10);
    ASSERT_FALSE(messages.empty());
    // More than one box may appear here, but each must carry the same text and name the copy.
    for (const Message &m : messages) {
      EXPECT_EQ(m.text, kLoadError + "\r\n" + folder.file("Library/Standard.damaged"));
    }
    EXPECT_EQ(folder.read("Library/Standard.damaged"), c.file) << "the copy its box names";
    w->Botao_Fechar_Click();
    WindowTest::settle();
    // Compared again after the close: the close writes a new list under the usual name and must
    // leave the copy of the damaged one as it is.
    EXPECT_EQ(folder.read("Library/Standard.damaged"), c.file);
    EXPECT_TRUE(folder.read("Library/Standard.ini").startsWith("; This file is generated"));
  }

  // A list read whole is saved as ever, silently, with no copy.
  closeWindows();
  messages.clear();
  QFile::remove(folder.file("Library/Standard.damaged"));
  folder.write("Library/Standard.ini", saved.toLatin1());
  w = start();
  EXPECT_EQ(w->Grelha_Lista_Em_Reproducao->Rows(), 101);
  w->Botao_Fechar_Click();
  WindowTest::settle();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(QFile::exists(folder.file("Library/Standard.damaged")));
}

namespace {

// The settings file at every step of every file replacement.
QString watchedFile;
std::vector<QByteArray> seenAtSteps;
// The observer receives only the step, so the path and the collected contents are kept outside the
// function. The step itself is ignored, as the rule is the same at each of them.
void readAtStep(FileReplace::Step) {
  QFile f(watchedFile);
  // The substitute text equals neither the old nor the new contents, so a moment at which the file
  // is missing or locked fails the comparison.
  seenAtSteps.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
}

} // namespace

// The close writes its settings in one replacement: a kill at any step of it leaves the file
// holding all the old values or all the new ones.
TEST_F(Shutdown, AKillAtAnyStepOfTheSettingsWriteLeavesThemAllOldOrAllNew) {
  Form_Principal *w = startWithPlaying(2);
  fillList(w->Grelha_Lista_Em_Reproducao, 2);
  const QByteArray before = folder.read("Options/Properties.ini");
  watchedFile = folder.settings();
  seenAtSteps.clear();
  // Set just before the close and taken off right after it, so that only the replacements of the
  // close are recorded. Steps of the list file's replacement count as well: the settings must be
  // whole at those moments too.
  FileReplace::setStepObserver(readAtStep);
  w->Botao_Fechar_Click();
  FileReplace::setStepObserver(nullptr);
  WindowTest::settle();
  const QByteArray after = folder.read("Options/Properties.ini");
  // If the close changed nothing, the old and new contents would be the same and the loop below
  // would prove little.
  ASSERT_NE(after, before);
  EXPECT_EQ(setting("Settings", "Sound"), "35");
  EXPECT_EQ(setting("Library", "Visualization"), "1");
  ASSERT_FALSE(seenAtSteps.empty());
  for (std::size_t i = 0; i < seenAtSteps.size(); ++i) {
    EXPECT_TRUE(seenAtSteps[i] == before || seenAtSteps[i] == after)
        << "step " << i << ":\n"
        << seenAtSteps[i].toStdString();
  }
}

// A name in any script (and Windows-1252 text whose bytes form UTF-8 here and there) in the
// library, the now-playing list and the playing file survives two closes and starts: the list
// shows it again, and its track is loaded, stopped, as the last one.
TEST_F(Shutdown, ANamedTrackAndListComeBackAfterTwoRestarts) {
  const QString tone = Aux::mp3("restart.mp3", {"-b:a", "32k"}, 0.5);
  {
    Db::Connection cn;
    LibraryFile::open(cn);
    // This row stands in the library before any named track, so that the track under test is not
    // in row 1, the row a start falls back to.
    LibraryStatements::insertRow(
        cn, LibraryStatements::Table::Music,
        {"/music/0.mp3", "0 First", "Band", "Album", "2001", "Rock", "", "/music/", "0"}, 0);
  }
  qint64 id = 0;
  for (const ScriptNames::Name &n : ScriptNames::kAll) {
    SCOPED_TRACE(n.script);
    // mid(1) drops the first character of the name, and the rest is used as a path below the
    // program folder. The same name also supplies the title and, unshortened, the text of column
    // 2, so one script passes through paths, titles and plain cells.
    const QString track = folder.file(n.text.mid(1));
    const QString title = QFileInfo(n.text).completeBaseName();
    const QString album = QFileInfo(track).dir().dirName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(track).path()));
    // QFile::copy() does not overwrite, so every name must lead to a path that does not exist yet.
    ASSERT_TRUE(QFile::copy(tone, track));
    {
      Db::Connection cn;
      LibraryFile::open(cn);
      // The id goes up before use: the row inserted ahead of the loop has 0, so the first script
      // gets 1. Rows of earlier scripts stay, and the library grows with each pass.
      LibraryStatements::insertRow(
          cn, LibraryStatements::Table::Music,
          {track, title, n.text, album, "2001", "Pop", "", QFileInfo(track).path() + '/', "0"},
          ++id);
    }
    writeSettings({});
    Form_Principal *w = start();
    FlexGrid *music = w->Grelha_Musica;
    int row = -1;
    for (int r = 1; r < music->Rows(); ++r) {
      // The row is looked up by path because its place depends on how the grid is ordered; -1
      // remains if the track was not loaded, and the check below then stops the test.
      row = music->TextMatrix(r, 0) == track ? r : row;
    }
    ASSERT_GT(row, 1) << "a row that the saved row number alone would not find";
    FlexGrid *list = w->Grelha_Lista_Em_Reproducao;
    list->setRows(3);
    // Copies the whole row, so the list holds the same path, title, text and album that the
    // library does. The second list row has a path of its own, for which no file is made.
    for (int c = 0; c < music->Cols(); ++c) {
      list->setTextMatrix(1, c, music->TextMatrix(row, c));
    }
    list->setTextMatrix(2, 0, "/music/" + title + ".mp3");
    list->setTextMatrix(2, 1, n.text);
    w->Musica_Linha_Pressionada = row;
    w->Faixa_em_Reproducao = track;

    // Each start reads what the close before wrote, the second one what the first start read.
    for (const char *restart : {"first", "second"}) {
      SCOPED_TRACE(restart);
      w->Botao_Fechar_Click();
      WindowTest::settle();
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(setting("Library", "Playing_File"), track);
      EXPECT_EQ(setting("Settings", "Language"), "English");
      // Windows-1252 where its bytes read back so, else UTF-8 behind the mark.
      for (const char *file : {"Options/Properties.ini", "Library/Standard.ini"}) {
        // Both files must begin with the mark exactly when the name has no Windows-1252 form; a
        // name that has one must be saved without it.
        EXPECT_EQ(folder.read(file).startsWith(ScriptNames::kUtf8Mark), n.windows1252.isNull())
            << file;
      }

      // The old pointers belong to the window that has just closed, so both the window and its
      // list are fetched anew before anything is compared.
      w = start();
      list = w->Grelha_Lista_Em_Reproducao;
      ASSERT_EQ(list->Rows(), 3);
      EXPECT_EQ(list->TextMatrix(1, 0), track);
      EXPECT_EQ(list->TextMatrix(1, 1), title);
      EXPECT_EQ(list->TextMatrix(1, 2), n.text);
      EXPECT_EQ(list->TextMatrix(1, 3), album);
      EXPECT_EQ(list->TextMatrix(2, 1), n.text);
      EXPECT_EQ(w->Faixa_em_Reproducao, track);
      // The row is checked through the path it holds, not by its number, since the start may find
      // the track in another row.
      EXPECT_EQ(w->Grelha_Musica->TextMatrix(w->Musica_Linha_Pressionada, 0), track);
      EXPECT_EQ(w->Wmp->URL(), track);
      EXPECT_NE(w->Wmp->playState(), PlayState::Playing);
      EXPECT_EQ(w->Label_Faixa->Caption(), title);
      EXPECT_TRUE(messages.empty());
    }
    // The second restart has left a window open; it is closed here so that the next script can
    // write its settings before a new start.
    w->Botao_Fechar_Click();
    WindowTest::settle();
  }
}

} // namespace
