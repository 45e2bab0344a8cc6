// The main window's start-up from the settings file: window state, first-run flag,
// volume, view mode, the run's fresh state and the last played track.
#include "MainWindowFixture.h"

#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/system/FileReplace.h"
#include "platform/system/ProgramFolder.h"
#include "support/RatingStars.h"

#include <QDate>
#include <QScreen>

#include <sys/stat.h>

namespace {

using Startup = MainWindowTest;

// There are three outcomes: "True" maximises, other text such as "x" restores just as "False"
// does, and an empty value leaves the window as it was created. The third is the case with both
// flags false.
TEST_F(Startup, WindowStateFromFullScreen) {
  const struct {
    const char *value;
    bool maximised;
    bool restored;
  } cases[] = {
      {"True", true, false}, {"x", false, true}, {"False", false, true}, {"", false, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    closeWindows();
    writeSettings({"[Settings]", QStringLiteral("FullScreen=") + c.value});
    Form_Principal *w = start();
    const QRect area = w->screen()->availableGeometry();
    if (c.maximised) {
      EXPECT_TRUE(w->Maximizado);
      EXPECT_EQ(w->geometry(), area);
      EXPECT_TRUE(w->Botao_Restaurar->Visible());
      EXPECT_FALSE(w->Botao_Maximizar->Visible());
    } else if (c.restored) {
      EXPECT_FALSE(w->Maximizado);
      EXPECT_EQ(w->size(), Form_Principal::restoredWindowSize());
      EXPECT_EQ(w->geometry().center(), area.center()) << "centred in the work area";
      // The preferences must show "False" for "x" as well, so an unknown value is replaced by a
      // proper one and not carried along.
      EXPECT_EQ(Form_Preferencias::instance()->Text_Tela_Cheia->Text(), "False");
    } else {
      // 20550 x 11190 twips at the top left corner, as created.
      EXPECT_EQ(w->geometry(), QRect(0, 0, 1370, 746));
      EXPECT_FALSE(w->Maximizado);
    }
    // boundedTo() takes the smaller width and the smaller height, so on a screen smaller than the
    // usual minimum the window can still fit into the work area.
    EXPECT_EQ(w->minimumSize(), Form_Principal::minimumWindowSize().boundedTo(area.size()));
  }
}

// Start-up opens the music page: its grid with the page's own actions, none of the
// other pages' actions or buttons.
TEST_F(Startup, OpensTheMusicPageWithItsOwnActionsOnly) {
  Form_Principal *w = start();
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Musica);
  EXPECT_FALSE(w->Grelha_Musica->isHidden());
  // The bounds come from the control array itself, so a label added later is checked too: it must
  // be hidden unless it has index 0 or 4.
  for (int i = w->Label_Botao.LBound(); i <= w->Label_Botao.UBound(); ++i) {
    EXPECT_EQ(w->Label_Botao(i)->Visible(), i == 0 || i == 4) << i;
  }
  EXPECT_FALSE(w->Botao_Legendas->Visible());
  EXPECT_FALSE(w->Botao_Mensagens->Visible());
  EXPECT_FALSE(w->Imagem_Votar->Visible());
}

TEST_F(Startup, FirstRunFlagOnlyExactFalseBecomesTrue) {
  const struct {
    const char *line;
    bool present;
    const char *after;
  } cases[] = {{"Installed_Program=False", true, "True"},
               {"Installed_Program=false", true, "false"},
               {"Installed_Program=True", true, "True"},
               {"-Settings.Installed_Program", false, ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    closeWindows();
    writeSettings({"[Settings]", QLatin1String(c.line)});
    start();
    EXPECT_EQ(setting("Settings", "Installed_Program"), c.after);
    // Presence is checked apart from the value, because setting() returns an empty string for a
    // missing key. The last case has no flag in the file, and the start must not create one.
    EXPECT_EQ(PrivateProfile::hasKey("Settings", "Installed_Program", folder.settings()),
              c.present);
  }
}

TEST_F(Startup, EveryRunStartsFreshWhateverTheLastEndedWith) {
  // Set before the start, because this flag belongs to the module and not to the window: a new
  // window alone would not clear what an earlier run left in it.
  Module_Geral::Sessao_Iniciada = true;
  writeSettings({"[Settings]", "Sound=42", "[Library]", "Visualization=2"});
  Form_Principal *w = start();
  EXPECT_FALSE(Module_Geral::Sessao_Iniciada);
  EXPECT_FALSE(w->Aleatorio);
  EXPECT_FALSE(w->Repetir);
  EXPECT_FALSE(w->Mudo);
  EXPECT_FALSE(w->Modo_Tray);
  EXPECT_FALSE(w->Video_Tela_Cheia);
  EXPECT_FALSE(w->Menu_Aberto);
  // The prefix is exactly nine spaces; QString(9, ' ') is the constructor that repeats one
  // character.
  EXPECT_EQ(w->Prefixo_Topico, QString(9, ' '));
  EXPECT_EQ(w->Grelha_Reproduzida, w->Grelha_Musica);
  EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Musica);
  EXPECT_EQ(w->Nome_Nova_Lista, w->Name_Of_New_Playlist + ".ini");
  EXPECT_EQ(w->Contador_Listas, 0);
  EXPECT_EQ(w->Label_Evento(2)->Caption(), QDate::currentDate().toString("dd"));
  EXPECT_EQ(setting("Path", "Location_Of_Program"), ProgramFolder::path() + '/');
  EXPECT_EQ(w->Text_Slide_Som->Text(), "42");
  // The slider's x position is the volume itself, so a saved 42 puts the control at x = 42 and the
  // text beside it shows the same number.
  EXPECT_EQ(w->Slide_Som->x(), 42);
  EXPECT_EQ(w->Text_Visualizacao->Text(), "2");
  EXPECT_FALSE(w->Timer_Slider_Video->Enabled()) << "no timer runs before playback";
  EXPECT_TRUE(messages.empty());
}

TEST_F(Startup, UnusableSoundAndViewModeKeepTheirPlaces) {
  // A bad volume must not spoil the view, nor the reverse: "-5" comes with the valid view 1, which
  // is kept, while the views "7" and "" both turn into 0.
  const struct {
    const char *sound;
    const char *view;
    const char *viewAfter;
  } cases[] = {{"abc", "7", "0"}, {"", "", "0"}, {"-5", "1", "1"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sound);
    closeWindows();
    writeSettings({"[Settings]", QStringLiteral("Sound=") + c.sound, "[Library]",
                   QStringLiteral("Visualization=") + c.view});
    Form_Principal *w = start();
    EXPECT_EQ(w->Text_Visualizacao->Text(), c.viewAfter);
    // No fixed volume is demanded. The rule is that text and slider agree and that the position is
    // never negative, even for a saved -5.
    EXPECT_EQ(w->Text_Slide_Som->Text(), QString::number(w->Slide_Som->x()));
    EXPECT_GE(w->Slide_Som->x(), 0);
  }
}

TEST_F(Startup, ViewOptionsApplied) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    closeWindows();
    const QString v = on ? "1" : "0";
    writeSettings({"[Visualization]", "Frame_Playlist=" + v, "Frame_Cover=" + v});
    Form_Principal *w = start();
    // The start has already applied the options, but with the texts of the current language. These
    // four known texts are set afterwards and the options applied once more, so the tooltips can
    // be compared exactly.
    w->Icon_Playlist_View = "show list";
    w->Icon_Playlist_Hide = "hide list";
    w->Icon_Cover_View = "show cover";
    w->Icon_Cover_Hide = "hide cover";
    w->Verificar_Opcoes_do_Programa();
    EXPECT_EQ(w->Barra_Playlist->Visible(), on);
    EXPECT_EQ(w->Frame_Capa->Visible(), on);
    EXPECT_EQ(w->Menu_Check(1)->Visible(), on);
    EXPECT_EQ(w->Menu_Check(0)->Visible(), on);
    // Each icon offers the opposite of what shows.
    EXPECT_EQ(w->Icon_Barra_Informacoes(5)->ToolTipText(), on ? "hide list" : "show list");
    EXPECT_EQ(w->Icon_Barra_Informacoes(3)->ToolTipText(), on ? "hide cover" : "show cover");
    EXPECT_FALSE(w->Icon_Barra_Informacoes(5)->Picture().isNull());
  }
}

// The row the start-up restores, from Playing_Track and Playing_File, on a music
// grid of four data rows.
TEST_F(Startup, LastPlayedTrackRow) {
  // Stands for a Playing_File line that is left out, which is not the same as an empty one: with
  // Playing_Track=3 the first gives row 3, the second row 1.
  const QString absent = QStringLiteral("<absent>");
  const QString row2 = QStringLiteral("/music/b.mp3");
  // Without a file the saved number counts only from 1 to 4; 0, -2, 5, "abc" and "" fall back to
  // row 1. With a file the path decides: number 3 with the path of b.mp3 gives row 2, and a path
  // not in the grid gives row 1 although 3 would be a valid row.
  const struct {
    QString track;
    QString file;
    int row;
  } cases[] = {
      {"3", absent, 3}, {"0", absent, 1},           {"-2", absent, 1}, {"abc", absent, 1},
      {"", absent, 1},  {"5", absent, 1},           {"4", absent, 4},  {"3", row2, 2},
      {"abc", row2, 2}, {"3", "/elsewhere.mp3", 1}, {"3", "", 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE((c.track + " / " + c.file).toStdString());
    closeWindows();
    QStringList lines = {"[Library]", "Playing_Track=" + c.track};
    if (c.file != absent) {
      lines << "Playing_File=" + c.file;
    }
    writeSettings(lines);
    Form_Principal *w = start();
    FlexGrid *g = w->Grelha_Musica;
    g->setCols(10);
    // Four data rows and the heading, so 4 is the last valid number and 5 the first beyond the
    // end.
    g->setRows(5);
    const char *const paths[] = {"/music/a.mp3", "/music/b.mp3", "/music/c.mp3", "/music/d.mp3"};
    for (int r = 1; r <= 4; ++r) {
      g->setTextMatrix(r, 0, QLatin1String(paths[r - 1]));
      g->setTextMatrix(r, 1, QStringLiteral("Title %1").arg(r));
    }
    // Called by hand, because the start ran its own restore before these rows were put into the
    // grid.
    w->restorePlayingTrack();
    EXPECT_EQ(w->Musica_Linha_Pressionada, c.row);
    EXPECT_EQ(w->Musica_Linha_Selecionada, c.row);
    // Rows count from 1 and the array from 0: row 2 is paths[1], "/music/b.mp3".
    EXPECT_EQ(w->Faixa_em_Reproducao, QLatin1String(paths[c.row - 1]));
    EXPECT_EQ(w->Wmp->URL(), QLatin1String(paths[c.row - 1]));
    EXPECT_NE(w->Wmp->playState(), PlayState::Playing);
    EXPECT_EQ(w->Label_Faixa->Caption(), QStringLiteral("Title %1").arg(c.row));
    // The whole row is selected: the cursor stands in column 0 and the selection reaches column 9,
    // the last of ten.
    EXPECT_EQ(g->Row(), c.row);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_EQ(g->ColSel(), 9);
  }
}

TEST_F(Startup, EmptyLibraryRestoresNothing) {
  writeSettings({"[Library]", "Playing_Track=3", "Playing_File=/music/a.mp3"});
  Form_Principal *w = start();
  w->Grelha_Musica->setRows(1);
  w->Faixa_em_Reproducao.clear();
  // A row that the empty grid does not have. It must still be 7 afterwards, which shows that the
  // restore left the window's state alone and did not fall back to row 1.
  w->Musica_Linha_Pressionada = 7;
  w->restorePlayingTrack();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 7);
  EXPECT_TRUE(w->Faixa_em_Reproducao.isEmpty());
  EXPECT_TRUE(w->Wmp->URL().isEmpty());
}

// The whole start-up on a library file: the loaders fill the grid, the row is found again.
TEST_F(Startup, LastPlayedTrackFromTheLibraryFile) {
  {
    // The connection lives only in this block, so it is closed before the program opens the same
    // file.
    Db::Connection cn;
    LibraryFile::open(cn);
    for (int i = 0; i < 3; ++i) {
      LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                   {QStringLiteral("/music/%1.mp3").arg(i),
                                    QStringLiteral("Song %1").arg(QChar('A' + i)), "Artist",
                                    "Album", "2001", "Rock", "", "/music/", "0"},
                                   i);
    }
  }
  // Number and path disagree on purpose: the path belongs to the second song inserted, and it has
  // to win over row 3.
  writeSettings({"[Library]", "Playing_Track=3", "Playing_File=/music/1.mp3"});
  Form_Principal *w = start();
  ASSERT_EQ(w->Grelha_Musica->Rows(), 4);
  // The row is not compared with a number but used to look up the path, so the test does not
  // depend on the order in which the loader fills the grid.
  const int row = w->Musica_Linha_Pressionada;
  EXPECT_EQ(w->Grelha_Musica->TextMatrix(row, 0), "/music/1.mp3");
  EXPECT_EQ(w->Faixa_em_Reproducao, "/music/1.mp3");
  EXPECT_EQ(w->Label_Faixa->Caption(), "Song B");
}

// The stars show the rating of the restored row, not of the row the music page
// opened on.
TEST_F(Startup, TheStarsShowTheRestoredRowsRating) {
  {
    Db::Connection cn;
    LibraryFile::open(cn);
    // The rating goes with the song's number: /music/0.mp3 has 3, /music/1.mp3 has 0 and
    // /music/2.mp3 has 4. The three differ, so the stars tell which row was used.
    const char *const ratings[] = {"3", "0", "4"};
    for (int i = 0; i < 3; ++i) {
      LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                                   {QStringLiteral("/music/%1.mp3").arg(i),
                                    QStringLiteral("Song %1").arg(QChar('A' + i)), "Artist",
                                    "Album", "2001", "Rock", "", "/music/", ratings[i]},
                                   i);
    }
  }
  // Row 3 is /music/2.mp3 with rating 4, hence four lit stars, "11110". The path of /music/1.mp3
  // wins over number 3 and lights none. Number 9 is past the end, so row 1 with its rating 3 is
  // shown.
  const struct {
    QStringList settings;
    const char *path;
    const char *rating;
    const char *stars;
  } cases[] = {
      {{"Playing_Track=3"}, "/music/2.mp3", "4", "11110"},
      {{"Playing_Track=3", "Playing_File=/music/1.mp3"}, "/music/1.mp3", "0", "00000"},
      {{"Playing_Track=9"}, "/music/0.mp3", "3", "11100"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.settings.join(' ').toStdString());
    closeWindows();
    writeSettings(QStringList{"[Library]"} + c.settings);
    Form_Principal *w = start();
    ASSERT_EQ(w->Faixa_em_Reproducao, c.path);
    EXPECT_EQ(w->Text_Classificacao->Text(), c.rating);
    EXPECT_EQ(litStars(*w), c.stars);
  }
}

int replacements = 0;
void countReplacements(FileReplace::Step step) {
  // The observer is called for each step of a replacement; only Replaced is counted, so one
  // finished replacement adds one.
  replacements += step == FileReplace::Step::Replaced ? 1 : 0;
}

// A start whose settings are as the last run left them writes no file: the settings file keeps
// its bytes and its inode.
TEST_F(Startup, AStartWithNothingToChangeWritesNoFile) {
  // The first start may still have values to write, such as the program's own location. Only the
  // second one, after the settings have come to rest, has to be silent.
  start();
  closeWindows();
  const QByteArray settings = folder.read("Options/Properties.ini");
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(folder.settings()).constData(), &before), 0);
  // The counter is shared by the whole program, so it is set to zero right before the observer is
  // attached.
  replacements = 0;
  FileReplace::setStepObserver(countReplacements);
  start();
  FileReplace::setStepObserver(nullptr);
  EXPECT_EQ(replacements, 0);
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(folder.settings()).constData(), &after), 0);
  // A replacement that puts a new file in the old one's place gives the path another inode even if
  // the bytes are equal, so this finds a needless rewrite that the comparison of contents would
  // miss.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(folder.read("Options/Properties.ini"), settings);
  EXPECT_TRUE(messages.empty());
}

} // namespace
