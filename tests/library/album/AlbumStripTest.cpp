// The album strip: its tiles built from the album folders, removed, selected, and
// the strip moved by its arrows, its knob and the keys.
#include "MainWindowFixture.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>

namespace {

class AlbumStrip : public MainWindowTest {
protected:
  // Builds the strip from the folders made under a new music root.
  void build(const QStringList &folders, const char *view = "2") {
    make(root.path(), folders);
    w->Text_Caminho->setText(root.path() + '/');
    w->Text_Visualizacao->setText(QLatin1String(view));
    w->Criar_Album_Musica();
  }
  QPointF middleOf(int tile) const { return QRectF(w->Image_Album(tile)->geometry()).center(); }
  // Runs the two scroll timers' ticks until both stop (at most a bound).
  void runTimers(int ticks = 100000) {
    for (int i = 0; i < ticks && (w->Timer_Mover->Enabled() || w->Timer_Album->Enabled()); ++i) {
      if (w->Timer_Mover->Enabled()) {
        w->Timer_Mover_Timer();
      }
      if (w->Timer_Album->Enabled()) {
        w->Timer_Album_Timer();
      }
    }
  }

  QTemporaryDir root;
};

TEST_F(AlbumStrip, ThreeFoldersGiveThreeTilesSideBySide) {
  setText("Image_Album", "Double-click to open the album");
  build({"A/", "B/", "C/"});

  ASSERT_EQ(w->Image_Album.Count(), 3);
  const int lefts[] = {0, 223, 446};
  for (int k = 0; k < 3; ++k) {
    const QString name = QString(QChar('A' + k));
    EXPECT_EQ(w->Image_Album(k)->geometry(), QRect(lefts[k], 0, 213, 216)) << k;
    EXPECT_FALSE(w->Image_Album(k)->isHidden());
    EXPECT_EQ(w->Image_Album(k)->ToolTipText(), "Double-click to open the album");
    EXPECT_EQ(w->Label_Nome_Album(k)->x(), lefts[k] + 10);
    EXPECT_EQ(w->Label_Nome_Album(k)->width(), 193);
    EXPECT_EQ(w->Label_Nome_Album(k)->y(), 216 - 20 - 10);
    EXPECT_EQ(w->Label_Nome_Album(k)->Text(), name);
    EXPECT_FALSE(w->Label_Nome_Album(k)->isHidden());
    EXPECT_EQ(w->Label_Directorio_Album(k)->Caption(), root.path() + '/' + name);
    EXPECT_TRUE(w->Label_Directorio_Album(k)->isHidden());
    EXPECT_EQ(w->Lista_Pastas->List(k), root.path() + '/' + name);
  }
  EXPECT_EQ(w->Frame_Slide->width(), 669);
  EXPECT_TRUE(shows(w->Image_Album(0)->Picture(), "Image_Album_Over"));
  EXPECT_TRUE(shows(w->Image_Album(1)->Picture(), "Image_Album"));
  EXPECT_TRUE(shows(w->Image_Album(2)->Picture(), "Image_Album"));
  EXPECT_EQ(w->Album_Selecionado, 0);
  EXPECT_EQ(w->Label_Album->Caption(), w->Label_Topico_Barra_Lateral(0)->Caption());
  EXPECT_FALSE(w->Frame_Slide_Album->isHidden());
  EXPECT_TRUE(w->Label_Nenhum_Album->isHidden());
  EXPECT_FALSE(w->Barra_Slider_Album->isHidden());
}

TEST_F(AlbumStrip, FewFoldersAndOtherViews) {
  // No folder: the no-album text, no strip window, no scroll bar.
  build({});
  EXPECT_TRUE(w->Frame_Slide_Album->isHidden());
  EXPECT_FALSE(w->Label_Nenhum_Album->isHidden());
  EXPECT_TRUE(w->Barra_Slider_Album->isHidden());
  EXPECT_EQ(w->Lista_Pastas->ListCount(), 0);

  // One folder is one album: one tile.
  w->Apagar_Album_Musica();
  build({"Only/"});
  EXPECT_EQ(w->Image_Album.Count(), 1);
  EXPECT_FALSE(w->Image_Album(0)->isHidden());
  EXPECT_EQ(w->Label_Nome_Album(0)->Text(), "Only");
  EXPECT_EQ(w->Frame_Slide->width(), 223);
  EXPECT_FALSE(w->Frame_Slide_Album->isHidden());
  EXPECT_TRUE(w->Label_Nenhum_Album->isHidden());
  EXPECT_FALSE(w->Barra_Slider_Album->isHidden());

  // Built while the list or browse view shows: the strip window stays hidden.
  w->Apagar_Album_Musica();
  build({"Two/"}, "1");
  EXPECT_EQ(w->Image_Album.Count(), 2);
  EXPECT_TRUE(w->Frame_Slide_Album->isHidden());
}

TEST_F(AlbumStrip, ARebuildStartsAtTheBeginningWithItsOwnTiles) {
  build({"A/", "B/", "C/", "D/"});
  w->Frame_Slide->move(-500, 0);
  w->Slide_Album->move(40, w->Slide_Album->y());
  w->Image_Album_Click(3);

  w->Apagar_Album_Musica();
  EXPECT_EQ(w->Lista_Pastas->ListCount(), 0);
  EXPECT_TRUE(w->Frame_Slide_Album->isHidden());
  EXPECT_TRUE(w->Image_Album(0)->isHidden());
  EXPECT_FALSE(w->Label_Nenhum_Album->isHidden());
  EXPECT_EQ(w->Label_Album->Caption(), "");
  WindowTest::settle();
  EXPECT_EQ(w->Image_Album.Count(), 1);
  EXPECT_EQ(w->Label_Nome_Album.Count(), 1);
  EXPECT_EQ(w->Label_Directorio_Album.Count(), 1);
  EXPECT_EQ(w->Frame_Slide->lightControls().size(), 3u);

  QDir(root.path()).rmdir("C");
  QDir(root.path()).rmdir("D");
  w->Criar_Album_Musica();
  EXPECT_EQ(w->Frame_Slide->x(), 0);
  EXPECT_EQ(w->Slide_Album->x(), 0);
  EXPECT_EQ(w->Image_Album.Count(), 2);
  EXPECT_EQ(w->Album_Selecionado, 0);
  EXPECT_TRUE(shows(w->Image_Album(0)->Picture(), "Image_Album_Over"));

  // Built again without removing first: tiles beyond the folders go.
  make(root.path(), {"E/"});
  w->Criar_Album_Musica();
  QDir(root.path()).rmdir("E");
  QDir(root.path()).rmdir("B");
  w->Criar_Album_Musica();
  WindowTest::settle();
  EXPECT_EQ(w->Image_Album.Count(), 1);
  EXPECT_EQ(w->Frame_Slide->lightControls().size(), 3u);
}

TEST_F(AlbumStrip, AClickSelectsATileAndTheKeysMoveTheSelection) {
  build({"A/", "B/", "C/"});
  WindowTest::click(w->Frame_Slide, middleOf(2));
  EXPECT_EQ(w->Album_Selecionado, 2);
  EXPECT_TRUE(shows(w->Image_Album(2)->Picture(), "Image_Album_Over"));
  EXPECT_TRUE(shows(w->Image_Album(0)->Picture(), "Image_Album"));
  // A click on the name over the tile selects the tile.
  WindowTest::click(w->Frame_Slide, QRectF(w->Label_Nome_Album(1)->geometry()).center());
  EXPECT_EQ(w->Album_Selecionado, 1);
  WindowTest::click(w->Frame_Slide, middleOf(2));

  // The keys go to the tile that has the strip's keyboard; they move the selection.
  w->Timer_Mover->setEnabled(true);
  WindowTest::key(w->Frame_Slide, Qt::Key_Right);
  EXPECT_FALSE(w->Timer_Mover->Enabled());
  EXPECT_EQ(w->Album_Selecionado, 2); // the last tile keeps it
  EXPECT_TRUE(shows(w->Image_Album(2)->Picture(), "Image_Album_Over"));
  const struct {
    int key;
    int selected;
  } steps[] = {{Qt::Key_Left, 1}, {Qt::Key_Left, 0}, {Qt::Key_Left, 0}, {Qt::Key_Right, 1}};
  for (const auto &s : steps) {
    WindowTest::key(w->Frame_Slide, s.key);
    EXPECT_EQ(w->Album_Selecionado, s.selected);
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(
          shows(w->Image_Album(k)->Picture(), k == s.selected ? "Image_Album_Over" : "Image_Album"))
          << k;
    }
  }
}

TEST_F(AlbumStrip, EnterOpensTheSelectedTileWhicheverHasTheKeyboard) {
  build({"A/", "B/", "C/A.mp3"});
  w->File_Ficheiros->setPattern("*.mp3;*.wav;*.wma");
  WindowTest::click(w->Frame_Slide, middleOf(0));
  w->Image_Album_Click(2);
  WindowTest::key(w->Frame_Slide, Qt::Key_Return);
  EXPECT_EQ(w->Album_Aberto, 2);
  EXPECT_EQ(w->Lista_Pastas->ListIndex(), 2);
  EXPECT_EQ(w->Label_Album->Caption(), "C");
  EXPECT_EQ(w->Grelha_Musica->TextMatrix(1, 0), root.path() + "/C/A.mp3");
}

TEST_F(AlbumStrip, TheKnobDragsTheStripWithinItsTrack) {
  build({"A/", "B/", "C/", "D/", "E/", "F/", "G/", "H/"});
  Image *knob = w->Slide_Album;
  const int most = w->Barra_Slider_Album_Center->width() - knob->width();
  ASSERT_GT(most, 100);

  WindowTest::mouseDown(knob, {5, 5});
  WindowTest::mouse(knob, QEvent::MouseMove, {5 + 60, 5}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(knob->x(), 60);
  EXPECT_EQ(w->Frame_Slide->x(), -60);
  // Past either end it stops at that end.
  WindowTest::mouse(knob, QEvent::MouseMove, {5 + 5000, 5}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(knob->x(), most);
  EXPECT_EQ(w->Frame_Slide->x(), -most);
  WindowTest::mouse(knob, QEvent::MouseMove, {5 - 9000, 5}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(knob->x(), 0);
  EXPECT_EQ(w->Frame_Slide->x(), 0);
  WindowTest::mouse(knob, QEvent::MouseMove, {5 + 30.4, 5}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(knob->x(), 30);
  WindowTest::mouseUp(knob, {35, 5});

  // After the arrows moved the strip, passing over the knob puts it back.
  w->Frame_Slide->move(-700, 0);
  WindowTest::hover(knob, {3, 3});
  EXPECT_EQ(knob->x(), 30);
  EXPECT_EQ(w->Frame_Slide->x(), -30);
}

TEST_F(AlbumStrip, TheArrowsScrollToTheEndsAndStopThere) {
  build({"A/", "B/", "C/", "D/", "E/", "F/", "G/", "H/", "I/", "J/"});
  const int limite = w->Frame_Slide_Album->width() - w->Frame_Slide->width();
  ASSERT_LT(limite, -223);

  // The left arrow at the start does nothing.
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Esq, {2, 2});
  EXPECT_FALSE(w->Timer_Mover->Enabled());
  WindowTest::mouseUp(w->Fundo_Barra_Slider_Album_Esq, {2, 2});

  // One step of the right arrow, released at once: one tile further, 10 px a tick.
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  EXPECT_TRUE(w->Timer_Mover->Enabled());
  EXPECT_EQ(w->Direccao_Slide, "right");
  w->Timer_Mover_Timer();
  WindowTest::mouseUp(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  EXPECT_FALSE(w->Timer_Mover->Enabled());
  EXPECT_EQ(w->Destino_Slide, -223);
  w->Timer_Album_Timer();
  EXPECT_EQ(w->Frame_Slide->x(), -10);
  runTimers();
  EXPECT_EQ(w->Frame_Slide->x(), -223);

  // Held: the strip runs to its end and stays there.
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  runTimers();
  EXPECT_EQ(w->Frame_Slide->x(), limite);
  EXPECT_FALSE(w->Timer_Album->Enabled());
  WindowTest::mouseUp(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  runTimers();
  EXPECT_EQ(w->Frame_Slide->x(), limite);

  // Back to the start, never beyond it.
  w->Frame_Slide->move(-30, 0);
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Esq, {2, 2});
  EXPECT_EQ(w->Direccao_Slide, "true");
  int highest = w->Frame_Slide->x();
  for (int i = 0; i < 1000 && (w->Timer_Mover->Enabled() || w->Timer_Album->Enabled()); ++i) {
    w->Timer_Mover_Timer();
    w->Timer_Album_Timer();
    highest = std::max(highest, w->Frame_Slide->x());
  }
  EXPECT_EQ(w->Frame_Slide->x(), 0);
  EXPECT_EQ(highest, 0);
}

TEST_F(AlbumStrip, TilesThatFitMeetTheWindowsRightEdge) {
  build({"A/", "B/"});
  const int limite = w->Frame_Slide_Album->width() - w->Frame_Slide->width();
  ASSERT_GT(limite, 0);
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  w->Timer_Mover_Timer();
  w->Timer_Album_Timer();
  EXPECT_EQ(w->Frame_Slide->x(), limite);
  EXPECT_FALSE(w->Timer_Mover->Enabled());
  EXPECT_FALSE(w->Timer_Album->Enabled());
  // The left arrow no longer acts: the strip is not left of its start.
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Esq, {2, 2});
  EXPECT_FALSE(w->Timer_Mover->Enabled());
}

TEST_F(AlbumStrip, TheTimersScrollOnTheirOwn) {
  build({"A/", "B/", "C/", "D/", "E/", "F/", "G/", "H/", "I/", "J/"});
  EXPECT_EQ(w->Timer_Mover->Interval(), 15);
  EXPECT_EQ(w->Timer_Album->Interval(), 15);
  WindowTest::mouseDown(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  QDeadlineTimer deadline(10000);
  while (w->Frame_Slide->x() > -40 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  WindowTest::mouseUp(w->Fundo_Barra_Slider_Album_Dir, {2, 2});
  EXPECT_LE(w->Frame_Slide->x(), -40);
  EXPECT_EQ(w->Frame_Slide->x() % 10, 0);
}

} // namespace
