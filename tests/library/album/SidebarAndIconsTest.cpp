// The playlist entries of the sidebar, the status-bar icons and the view modes of
// the music page.
#include "MainWindowFixture.h"

#include "library/LibraryGrids.h"
#include "library/MediaFilesChooser.h"
#include "platform/system/Class_Dialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// --- Playlist entries -----------------------------------------------------------

class PlaylistEntries : public MainWindowTest {
protected:
  // Must run before Carregar_Listas(), which reads the folder; an entry ending in "/" becomes a
  // folder.
  void playlists(const QStringList &entries) { make(folder.file("Library/Playlist"), entries); }
  QStringList captions() const {
    QStringList out;
    for (int k = 0; k <= w->Label_Topico_Lista.UBound(); ++k) {
      out << w->Label_Topico_Lista(k)->Caption();
    }
    return out;
  }
  // Captions start with nine blanks, which playlistFileName() takes off again to get back to the
  // file.
  const QString prefix = QString(9, ' ');
};

TEST_F(PlaylistEntries, NoPlaylistLeavesTheSectionAsItIs) {
  QDir().mkpath(folder.file("Library/Playlist"));
  // Taken before the call, because an empty folder must not change the section's height; the first
  // entry exists from the start and just stays hidden.
  const int height = w->Frame_Separador_Barra_Lateral(2)->height();
  w->Carregar_Listas();
  EXPECT_TRUE(w->Label_Topico_Lista(0)->isHidden());
  EXPECT_EQ(w->Label_Topico_Lista.Count(), 1);
  EXPECT_EQ(w->Frame_Separador_Barra_Lateral(2)->height(), height);
}

TEST_F(PlaylistEntries, OneEntryPerPlaylistFileInNameOrder) {
  // The folder x.ini, the hidden file and the text file must be left out. Loud.INI counts, since
  // the extension's case does not matter, and comes between Jazz and Road.trip.
  playlists(
      {"Rock.ini", "Jazz.ini", "Road.trip.ini", "x.ini/", ".hidden.ini", "notes.txt", "Loud.INI"});
  // Sets the header height the section is measured by: four entries and the header make 5 * 25 =
  // 125. It has to be set before the entries are loaded.
  w->Separador_Barra_Lateral(0)->resize(217, 25);
  w->Carregar_Listas();

  EXPECT_EQ(captions(), (QStringList{prefix + "Jazz", LibraryGrids::playlistCaption("Loud.INI"),
                                     prefix + "Road.trip", prefix + "Rock"}));
  // Each caption leads back to its file.
  EXPECT_EQ(LibraryGrids::playlistFileName(w->Label_Topico_Lista(2)->Caption()), "Road.trip.ini");
  EXPECT_EQ(w->Frame_Separador_Barra_Lateral(2)->height(), 5 * 25);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(w->Label_Topico_Lista(k)->isHidden()) << k;
    EXPECT_FALSE(w->Icon_Topico_Lista(k)->isHidden()) << k;
    EXPECT_TRUE(w->Shape_Topico_Lista(k)->isHidden()) << k;
  }
  // Each row lies under the one before, the caption and the icon centred in it.
  for (int k = 1; k < 4; ++k) {
    const Image *row = w->Shape_Topico_Lista(k);
    const Image *above = w->Shape_Topico_Lista(k - 1);
    EXPECT_EQ(row->geometry(), above->geometry().translated(0, above->height())) << k;
    const Label *caption = w->Label_Topico_Lista(k);
    EXPECT_EQ(caption->x(), w->Label_Topico_Lista(0)->x());
    EXPECT_EQ(caption->y(), row->y() + (row->height() - caption->height()) / 2) << k;
    const Image *icon = w->Icon_Topico_Lista(k);
    EXPECT_EQ(icon->x(), w->Icon_Topico_Lista(0)->x());
    EXPECT_EQ(icon->y(), row->y() + (row->height() - icon->height()) / 2) << k;
    EXPECT_EQ(icon->size(), w->Icon_Topico_Lista(0)->size());
    // Entries made at run time must sit in the same frame as the first, or their positions would
    // count from another origin.
    EXPECT_TRUE(row->parentWidget() == w->Frame_Separador_Barra_Lateral(2));
  }
}

TEST_F(PlaylistEntries, OnePlaylistUsesTheFirstEntry) {
  playlists({"Only.ini"});
  w->Carregar_Listas();
  EXPECT_EQ(captions(), QStringList{prefix + "Only"});
  EXPECT_EQ(w->Label_Topico_Lista.Count(), 1);
  EXPECT_FALSE(w->Label_Topico_Lista(0)->isHidden());
}

// --- Status-bar icons -------------------------------------------------------------

class StatusIcons : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Stands in for the file dialog and runs at each request. It notes what the window set on the
    // dialog, then leaves the path where a user would have ended. The start path is read first, as
    // setPath() overwrites it.
    MediaFilesChooser::setAnswer([this](Class_Dialog &dialog) -> std::optional<QStringList> {
      ++asked;
      filter = dialog.Filter();
      flags = dialog.FileFlags();
      startedIn = dialog.Path();
      dialog.setPath(mediaDir.path() + '/');
      return answer;
    });
    make(mediaDir.path(), {"a.mp3", "b.wav", "c", "folder/"});
  }
  void TearDown() override {
    // The answer function holds a pointer to this fixture and is kept outside it, so it has to go
    // before the fixture does.
    MediaFilesChooser::setAnswer({});
    MainWindowTest::TearDown();
  }
  Image *icon(int k) const { return w->Icon_Barra_Informacoes(k); }
  QString setting(const char *key) const {
    return Module_INI::Ler_INI("Visualization", QLatin1String(key), folder.settings());
  }
  QString media(const char *name) const { return mediaDir.path() + '/' + name; }
  QStringList row(int r) const {
    return {w->Grelha_Lista_Em_Reproducao->TextMatrix(r, 0),
            w->Grelha_Lista_Em_Reproducao->TextMatrix(r, 1)};
  }

  QTemporaryDir mediaDir;
  // No value means the dialog was cancelled, which is also the start state.
  std::optional<QStringList> answer;
  int asked = 0;
  QString filter, startedIn;
  long flags = 0;
};

TEST_F(StatusIcons, ShuffleAndRepeatFlipWithTheirPictures) {
  const struct {
    int index;
    // Points to the window's flag for this icon, so one loop can test both icons; (*w).*i.state
    // reads it.
    bool Form_Principal::*state;
    const char *off, *on, *offDown, *onDown;
  } icons[] = {{1, &Form_Principal::Aleatorio, "Button_Music_Randomize_Normal",
                "Button_Music_Randomize_Over", "Button_Music_Randomize_Down",
                "Button_Music_Randomize_Over_Down"},
               {2, &Form_Principal::Repetir, "Button_Music_Repete_Normal",
                "Button_Music_Repete_Over", "Button_Music_Repete_Down",
                "Button_Music_Repete_Over_Down"}};
  for (const auto &i : icons) {
    Image *b = icon(i.index);
    // Pressed while off, released, clicked: on.
    WindowTest::mouseDown(b, {3, 3});
    // A press shows the pressed picture of the state still in force; the flag flips at the
    // release.
    EXPECT_TRUE(shows(b->Picture(), i.offDown));
    WindowTest::mouseUp(b, {3, 3}); // a release inside is the click
    EXPECT_TRUE((*w).*i.state);
    EXPECT_TRUE(shows(b->Picture(), i.on));
    // Pressed while on, then clicked again: off.
    WindowTest::mouseDown(b, {3, 3});
    EXPECT_TRUE(shows(b->Picture(), i.onDown));
    WindowTest::mouseUp(b, {3, 3});
    EXPECT_FALSE((*w).*i.state);
    EXPECT_TRUE(shows(b->Picture(), i.off));
  }
}

TEST_F(StatusIcons, CoverAndPanelTogglesAreSavedAndChecked) {
  // The picture and tip name what a click would do next: with the pane hidden, the icon shows its
  // View picture. The check field is the index of the menu mark that follows the pane.
  const struct {
    int index;
    const char *key;
    int check;
    const char *viewPicture, *hidePicture, *viewDown, *hideDown;
    QString Form_Principal::*viewTip;
    QString Form_Principal::*hideTip;
  } toggles[] = {
      {3, "Frame_Cover", 0, "Button_Cover_View_Normal", "Button_Cover_Hide_Normal",
       "Button_Cover_View_Down", "Button_Cover_Hide_Down", &Form_Principal::Icon_Cover_View,
       &Form_Principal::Icon_Cover_Hide},
      {5, "Frame_Playlist", 1, "Button_Playlist_View_Normal", "Button_Playlist_Hide_Normal",
       "Button_Playlist_View_Down", "Button_Playlist_Hide_Down",
       &Form_Principal::Icon_Playlist_View, &Form_Principal::Icon_Playlist_Hide},
  };
  w->Icon_Cover_View = "Show the cover";
  w->Icon_Cover_Hide = "Hide the cover";
  w->Icon_Playlist_View = "Show the list";
  w->Icon_Playlist_Hide = "Hide the list";
  for (const auto &t : toggles) {
    QWidget *pane = t.index == 3 ? static_cast<QWidget *>(w->Frame_Capa) : w->Barra_Playlist;
    Image *b = icon(t.index);
    Image *check = w->Menu_Check(t.check);
    // Both start shown, so the first click hides and the second shows, whatever the settings held.
    pane->show();
    check->show();
    // The layout runs again: a control put out of place goes back.
    w->Barra_Informacoes->setGeometry(5, 5, 5, 5);

    WindowTest::mouseDown(b, {3, 3});
    EXPECT_TRUE(shows(b->Picture(), t.hideDown));
    WindowTest::mouseUp(b, {3, 3});
    EXPECT_TRUE(pane->isHidden());
    EXPECT_TRUE(shows(b->Picture(), t.viewPicture));
    EXPECT_EQ(b->ToolTipText(), (*w).*t.viewTip);
    EXPECT_EQ(setting(t.key), "0");
    EXPECT_TRUE(check->isHidden());
    EXPECT_NE(w->Barra_Informacoes->geometry(), QRect(5, 5, 5, 5));

    WindowTest::mouseDown(b, {3, 3});
    EXPECT_TRUE(shows(b->Picture(), t.viewDown));
    WindowTest::mouseUp(b, {3, 3});
    EXPECT_FALSE(pane->isHidden());
    EXPECT_TRUE(shows(b->Picture(), t.hidePicture));
    EXPECT_EQ(b->ToolTipText(), (*w).*t.hideTip);
    EXPECT_EQ(setting(t.key), "1");
    EXPECT_FALSE(check->isHidden());
    EXPECT_TRUE(shows(check->Picture(), "Menu_Check_Normal"));
  }
}

TEST_F(StatusIcons, AddedFilesGoToThePlayingList) {
  FlexGrid *list = w->Grelha_Lista_Em_Reproducao;
  // Leaves the heading row alone, so the first added file lands in row 1.
  list->setRows(1);
  w->Barra_Playlist->show();
  // The reverse of the wanted end state: the list must replace the link only once files were
  // added.
  list->hide();
  w->Label_Carregar_Favoritos->show();
  {
    // A search term, not a folder (its filter stays out of this test).
    const QSignalBlocker quiet(w->Text_Pesquisar_Musica);
    // An existing folder path, so a dialog that started from the search box would show up in
    // startedIn below.
    w->Text_Pesquisar_Musica->setText(QDir::tempPath());
  }

  // Cancelled: nothing added, no layout.
  w->Barra_Informacoes->setGeometry(5, 5, 5, 5);
  answer.reset();
  w->Icon_Barra_Informacoes_Click(4);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(list->Rows(), 1);
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(w->Barra_Informacoes->geometry(), QRect(5, 5, 5, 5));
  EXPECT_EQ(filter, MediaFilesChooser::filter());
  EXPECT_EQ(Class_Dialog::nameFilters(filter).value(0).count("*."), 25);
  EXPECT_EQ(flags, 0x800 | 0x80000 | 0x200);

  // Two files, in the dialog's order; the list shows in place of the link.
  answer = QStringList{media("b.wav"), media("a.mp3")};
  w->Icon_Barra_Informacoes_Click(4);
  ASSERT_EQ(list->Rows(), 3);
  EXPECT_EQ(row(1), (QStringList{media("b.wav"), "b"}));
  EXPECT_EQ(row(2), (QStringList{media("a.mp3"), "a"}));
  EXPECT_FALSE(list->isHidden());
  EXPECT_TRUE(w->Label_Carregar_Favoritos->isHidden());
  EXPECT_NE(w->Barra_Informacoes->geometry(), QRect(5, 5, 5, 5));
  EXPECT_EQ(list->TextMatrix(1, 8), "");

  // One file without a "."; a folder and a missing file are no files.
  answer = QStringList{media("folder"), media("c"), media("gone.mp3")};
  w->Icon_Barra_Informacoes_Click(4);
  ASSERT_EQ(list->Rows(), 4);
  EXPECT_EQ(row(3), (QStringList{media("c"), "c"}));
  // The dialog starts where it was last used, whatever the search box holds.
  EXPECT_EQ(startedIn, mediaDir.path() + '/');

  // With the playing list hidden, no dialog.
  w->Barra_Playlist->hide();
  w->Icon_Barra_Informacoes_Click(4);
  // Still three: the cancel, the two files and the mixed choice. The hidden panel stops the fourth
  // click before the dialog.
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(list->Rows(), 4);
}

// Chooses files in the next modal file dialog: the names typed as the user would.
void chooseInDialog(const QString &folder, const QString &typed, int tries = 300) {
  // Call this before the click that opens the dialog: the click does not return while the dialog
  // is up, and the timer fires inside the dialog's event loop. The strings are copied into the
  // lambda because the caller's temporaries are gone by then.
  QTimer::singleShot(10, [=] {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
      // No dialog yet, or another kind of window on top: look again in 10 ms. The default 300
      // tries last about three seconds, then it stops.
      if (tries > 0) {
        chooseInDialog(folder, typed, tries - 1);
      }
      return;
    }
    dialog->setDirectory(folder);
    for (auto *view : dialog->findChildren<QAbstractItemView *>()) {
      view->clearSelection();
    }
    // fileNameEdit is the object name of the name field inside Qt's own dialog; a native one has
    // no such child.
    if (auto *name = dialog->findChild<QLineEdit *>("fileNameEdit")) {
      name->setText(typed);
    }
    // accept() is protected in QFileDialog but public in QDialog; as it is virtual, the file
    // dialog's version still runs and takes the typed names.
    static_cast<QDialog *>(dialog)->accept();
  });
}

TEST_F(StatusIcons, TheDialogReturnsTheChosenFiles) {
  // Takes away the answer set in SetUp(), so the real dialog opens.
  MediaFilesChooser::setAnswer({});
  w->Grelha_Lista_Em_Reproducao->setRows(1);
  w->Barra_Playlist->show();
  // Several names are typed each in quotes with a blank between, the form Qt's dialog splits into
  // files.
  chooseInDialog(mediaDir.path(), "\"a.mp3\" \"b.wav\"");
  w->Icon_Barra_Informacoes_Click(4);
  ASSERT_EQ(w->Grelha_Lista_Em_Reproducao->Rows(), 3);
  EXPECT_EQ(row(1), (QStringList{media("a.mp3"), "a"}));
  EXPECT_EQ(row(2), (QStringList{media("b.wav"), "b"}));
  chooseInDialog(mediaDir.path(), "b.wav");
  w->Icon_Barra_Informacoes_Click(4);
  // b.wav is already in row 2 and is added again: the list keeps duplicates.
  ASSERT_EQ(w->Grelha_Lista_Em_Reproducao->Rows(), 4);
  EXPECT_EQ(row(3), (QStringList{media("b.wav"), "b"}));
}

// --- View modes -------------------------------------------------------------------

class ViewModes : public MainWindowTest {
protected:
  struct Panes {
    bool album, browse, strip, none;
    bool operator==(const Panes &) const = default;
  };
  Panes panes() const {
    // isHidden() tells the pane's own state; isVisible() would also be false when a parent is not
    // on screen.
    return {!w->Frame_Album->isHidden(), !w->Frame_Grelhas_Pesquisa->isHidden(),
            !w->Frame_Slide_Album->isHidden(), !w->Label_Nenhum_Album->isHidden()};
  }
  QList<bool> checks() const {
    // Menu marks 2, 3 and 4 belong to modes 0, 1 and 2; marks 0 and 1 follow the cover and the
    // playing list.
    return {!w->Menu_Check(2)->isHidden(), !w->Menu_Check(3)->isHidden(),
            !w->Menu_Check(4)->isHidden()};
  }
  // Icon k shows its pressed picture.
  QList<bool> down() const {
    QList<bool> out;
    for (int k = 0; k < 3; ++k) {
      out << shows(w->Icon_Visao(k)->Picture(), "Icon_Visao_Down", k);
    }
    return out;
  }
  // Every pane and mark shown, as a start that each mode changes.
  void allShown() {
    for (QWidget *c :
         std::initializer_list<QWidget *>{w->Frame_Album, w->Frame_Grelhas_Pesquisa,
                                          w->Frame_Slide_Album, w->Label_Nenhum_Album}) {
      c->show();
    }
    for (int k = 2; k <= 4; ++k) {
      w->Menu_Check(k)->show();
    }
  }
};

TEST_F(ViewModes, EachModeShowsItsPanes) {
  QTemporaryDir root;
  make(root.path(), {"A/"});
  // Flags in the order of Panes: album, browse, strip, no-album text. All start shown, so true can
  // mean left alone: mode 0 hides just the album frame. Mode 2 keeps the strip only when
  // Lista_Pastas has folders, hence its two rows.
  const struct {
    int mode;
    bool albums;
    Panes panes;
    QList<bool> marks;
  } cases[] = {
      {0, false, {false, true, true, true}, {true, false, false}},
      {1, false, {true, true, false, true}, {false, true, false}},
      {2, false, {true, false, false, true}, {false, false, true}},
      {2, true, {true, false, true, true}, {false, false, true}},
  };
  for (const auto &c : cases) {
    // Emptied for each case, since folders from the one before would decide whether the strip
    // shows.
    w->Lista_Pastas->Clear();
    if (c.albums) {
      w->Listar_Pastas(root.path() + '/');
    }
    allShown();
    w->Icon_Visao_Click(c.mode);
    const std::string what = "mode " + std::to_string(c.mode) + (c.albums ? " with albums" : "");
    EXPECT_TRUE(panes() == c.panes) << what;
    EXPECT_EQ(checks(), c.marks) << what;
    EXPECT_EQ(w->Visualizacao_Actual, QString::number(c.mode)) << what;
    EXPECT_EQ(w->Text_Visualizacao->Text(), QString::number(c.mode)) << what;
    QList<bool> expected = {false, false, false};
    expected[c.mode] = true;
    EXPECT_EQ(down(), expected) << what;
    // The music grid starts under the album frame in the browse and album views.
    const int top =
        c.mode == 0 ? w->Frame_Album->y() : w->Frame_Album->y() + w->Frame_Album->height();
    // With the album frame hidden in mode 0, the grid moves up into its place.
    EXPECT_EQ(w->Grelha_Musica->y(), top) << what;
  }
  // Hidden with the album view left as it was: the strip window hidden, no text.
  w->Lista_Pastas->Clear();
  w->Frame_Slide_Album->show();
  w->Label_Nenhum_Album->hide();
  // Both panes start opposite to what an empty folder list calls for, so the click has to change
  // both: strip off, no-album text on.
  w->Icon_Visao_Click(2);
  EXPECT_TRUE(panes() == (Panes{true, false, false, true}));
}

TEST_F(ViewModes, AnUnknownSavedModeLeavesThePanes) {
  allShown();
  w->Menu_Check(3)->hide();
  // Mode 1 comes first so that one icon is pressed and its return to rest under the unknown mode
  // can be seen.
  w->Icon_Visao_Click(1);
  allShown();
  // Marks on, off, on match none of the three modes, so applying a known mode would show.
  w->Menu_Check(3)->hide();
  w->Icon_Visao_Click(3);
  EXPECT_EQ(w->Visualizacao_Actual, "3");
  EXPECT_EQ(w->Text_Visualizacao->Text(), "3");
  EXPECT_EQ(down(), (QList<bool>{false, false, false}));
  EXPECT_TRUE(panes() == (Panes{true, true, true, true}));
  EXPECT_EQ(checks(), (QList<bool>{true, false, true}));
  for (int k = 0; k <= 4; ++k) {
    EXPECT_TRUE(shows(w->Menu_Check(k)->Picture(), "Menu_Check_Normal")) << k;
  }
}

TEST_F(ViewModes, OnlyTheMusicPageChangesMode) {
  w->Icon_Visao_Click(2);
  // Shows panes that mode 2 had hidden, so that applying a mode again would make panes() differ
  // from before.
  allShown();
  const Panes before = panes();
  w->Grelha_Visivel = w->Grelha_Filmes;
  WindowTest::mouseDown(w->Icon_Visao(0), {3, 3});
  EXPECT_EQ(down(), (QList<bool>{false, false, true}));
  WindowTest::mouseUp(w->Icon_Visao(0), {3, 3});
  EXPECT_EQ(down(), (QList<bool>{false, false, true}));
  EXPECT_EQ(w->Visualizacao_Actual, "2");
  EXPECT_TRUE(panes() == before);
}

TEST_F(ViewModes, PressEffects) {
  w->Icon_Visao_Click(1);
  // The current mode's icon stays pressed on release.
  WindowTest::mouseDown(w->Icon_Visao(1), {3, 3});
  EXPECT_EQ(down(), (QList<bool>{false, true, false}));
  // Calls the handler alone, without the click that a simulated release would add.
  w->Icon_Visao_MouseUp(1);
  EXPECT_EQ(down(), (QList<bool>{false, true, false}));
  // Another icon: pressed, then at rest again until its click.
  w->Icon_Visao_MouseDown(2);
  EXPECT_EQ(down(), (QList<bool>{false, true, true}));
  // The release only puts the picture back; the mode changes with the click, which has not come.
  w->Icon_Visao_MouseUp(2);
  EXPECT_EQ(down(), (QList<bool>{false, true, false}));
  // A whole click.
  WindowTest::click(w->Icon_Visao(0), {3, 3});
  EXPECT_EQ(down(), (QList<bool>{true, false, false}));
  EXPECT_EQ(w->Visualizacao_Actual, "0");
}

} // namespace
