// The sidebar's sections: stacking with sections open and closed, the toggle from
// the headers, and every playlist entry in reach however many there are.
#include "navigation/NavigationFixture.h"

#include "core/Form_Skin.h"
#include "support/WindowTestHelpers.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The stacking expectations are multiples of this one picture's height, so they follow the loaded
// skin instead of fixed pixels.
int rowHeight() {
  return Form_Skin::instance()->pictureSize("Bar_View_Cover").height();
}

// Found by type and object name among the frame's descendants. findChild returns null when nothing
// matches, which the reach test rules out before it uses the bar.
QScrollBar *scrollBar(Form_Principal &w) {
  return w.Frame_Separadores->findChild<QScrollBar *>("sectionsScrollBar");
}

// A wheel turn away from the user, as it reaches the sections' frame: the controls
// on it leave wheel turns to their container.
void wheelDown(QWidget *over, int notches = 1) {
  const QPointF at = WindowTest::centre(over);
  // Qt gives the angle in eighths of a degree, so 120 is one notch of 15 degrees. A negative y
  // asks for content further down; two notches send -240.
  QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(over, &e);
}

// Whether a control shows whole inside the sections' frame.
bool inSight(Form_Principal &w, QWidget *c) {
  // Mapping into the frame's coordinates takes the scroll offset into account. A control cut by
  // one pixel at an edge counts as out of sight.
  const QRect r(c->mapTo(w.Frame_Separadores, QPoint(0, 0)), c->size());
  return QRect(QPoint(0, 0), w.Frame_Separadores->size()).contains(r);
}

} // namespace

TEST_F(NavigationTest, SectionsStackOpenAndClosed) {
  const int h = rowHeight();
  // The arrays run by section: library, services, playlists. A closed section is expected with a
  // body height of 0.
  struct Case {
    std::array<bool, 3> open;
    int playlists;
    std::array<int, 3> headerTops;
    std::array<int, 3> bodyHeights;
  };
  // Each header follows the previous header and its body. With the services closed, the third
  // header lands at 4h + h + 0 = 5h; with them open, at 4h + h + 5h = 10h. The playlist body is
  // one row taller than its entries: h for none, 3h for two.
  const Case cases[] = {
      {{true, true, true}, 0, {0, 4 * h, 10 * h}, {3 * h, 5 * h, h}},
      {{true, true, true}, 2, {0, 4 * h, 10 * h}, {3 * h, 5 * h, 3 * h}},
      // Closing the library moves the services up by 3h.
      {{false, true, true}, 2, {0, h, 7 * h}, {0, 5 * h, 3 * h}},
      {{true, false, true}, 2, {0, 4 * h, 5 * h}, {3 * h, 0, 3 * h}},
      {{true, true, false}, 2, {0, 4 * h, 10 * h}, {3 * h, 5 * h, 0}},
      {{false, false, false}, 2, {0, h, 2 * h}, {0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.open[0] << c.open[1] << c.open[2] << " " << c.playlists);
    SetUp(); // a fresh window per case
    addPlaylists(c.playlists == 0 ? QStringList() : QStringList{"One", "Two"});
    w->Ajustar_Separadores_Barra_Lateral();
    for (int k = 0; k < 3; ++k) {
      if (!c.open[k]) {
        // The double click toggles and a fresh window starts with all sections open, so only the
        // sections meant to be closed get one.
        WindowTest::mouse(w->Separador_Barra_Lateral(k), QEvent::MouseButtonDblClick, {5, 5},
                          Qt::LeftButton, Qt::LeftButton);
      }
    }
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const QWidget *header = w->Separador_Barra_Lateral(k);
      const QWidget *body = w->Frame_Separador_Barra_Lateral(k);
      EXPECT_EQ(header->geometry(), QRect(0, c.headerTops[k], w->Barra_Lateral->width(), h));
      EXPECT_EQ(body->isHidden(), !c.open[k]);
      EXPECT_EQ(body->height(), c.bodyHeights[k]);
      if (c.open[k]) {
        EXPECT_EQ(body->y(), c.headerTops[k] + h);
      }
    }
    // Rows, icons and captions on their rows.
    for (int r = 0; r < 6; ++r) {
      // Tops are relative to the section's body: rows 0 and 1 belong to the library, 2 to 5 to the
      // services, where counting restarts. Row 4 sits at (4 - 2) * h = 2h.
      const int top = (r < 2 ? r : r - 2) * h;
      EXPECT_EQ(w->Shape_Topico(r)->geometry(), QRect(0, top, w->Barra_Lateral->width(), h));
      EXPECT_EQ(w->Icon_Topico(r)->x(), 16);
      EXPECT_EQ(w->Icon_Topico(r)->y(), top + (h - w->Icon_Topico(r)->height()) / 2);
    }
    EXPECT_EQ(w->Label_Topico_Filmes->geometry().left(), 0);
    EXPECT_EQ(w->Label_Topico_Filmes->width(), w->Barra_Lateral->width());
    EXPECT_EQ(scrollBar(*w)->isHidden(), true);

    // Opening again restores the stacking of all open.
    for (int k = 0; k < 3; ++k) {
      if (!c.open[k]) {
        // Closing went through a mouse event on the header; opening calls the caption's handler,
        // so both routes to the toggle are exercised.
        w->Label_Topico_Barra_Lateral_DblClick(k);
      }
    }
    // The playlists come last, so their number does not move these two tops.
    EXPECT_EQ(w->Separador_Barra_Lateral(1)->y(), 4 * h);
    EXPECT_EQ(w->Separador_Barra_Lateral(2)->y(), 10 * h);
    TearDown();
  }
}

TEST_F(NavigationTest, TheCoverHeaderTogglesNothing) {
  const QList<int> before = {w->Separador_Barra_Lateral(0)->y(), w->Separador_Barra_Lateral(1)->y(),
                             w->Separador_Barra_Lateral(2)->y()};
  // Index 3 lies past the three sections that open and close. Both handlers must accept it and
  // leave positions and bodies as they were.
  w->Separador_Barra_Lateral_DblClick(3);
  w->Label_Topico_Barra_Lateral_DblClick(3);
  EXPECT_EQ(before,
            (QList<int>{w->Separador_Barra_Lateral(0)->y(), w->Separador_Barra_Lateral(1)->y(),
                        w->Separador_Barra_Lateral(2)->y()}));
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(w->Frame_Separador_Barra_Lateral(k)->isHidden());
  }
}

TEST_F(NavigationTest, EveryPlaylistEntryIsInReach) {
  for (int count : {0, 2, 30}) {
    SCOPED_TRACE(count);
    SetUp();
    QStringList names;
    for (int i = 0; i < count; ++i) {
      names << QStringLiteral("List %1").arg(i, 2, 10, QLatin1Char('0'));
    }
    addPlaylists(names);
    w->Ajustar_Separadores_Barra_Lateral();
    QScrollBar *bar = scrollBar(*w);
    ASSERT_NE(bar, nullptr);
    // Three headers, 3 library rows, 5 service rows, then the entries and one more: 12 rows for no
    // playlist, 14 for two, 42 for thirty. Whether the bar is due depends on how that compares
    // with the frame's height.
    const int content = (3 + 3 + 5 + std::max(count, 0) + 1) * rowHeight();
    EXPECT_EQ(bar->isHidden(), content <= w->Frame_Separadores->height());
    if (count == 0) {
      TearDown();
      continue;
    }

    // Wheel turns over the entries until the last is in sight.
    Label *last = w->Label_Topico_Lista(count - 1);
    // The cap of 100 turns lets a sidebar that does not scroll fail at the check below instead of
    // looping forever. An entry already in sight gets no turn.
    for (int turn = 0; turn < 100 && !inSight(*w, last); ++turn) {
      wheelDown(w->Frame_Separadores);
    }
    EXPECT_TRUE(inSight(*w, last));
    EXPECT_EQ(w->sectionsScrollOffset(), bar->value());
    // The stacking holds, only shifted.
    EXPECT_EQ(w->Separador_Barra_Lateral(0)->y(), -w->sectionsScrollOffset());

    WindowTest::click(last);
    EXPECT_EQ(w->Grelha_Visivel, w->Grelha_Listas);
    EXPECT_EQ(w->Lista_Actual, count - 1);
    // Row 0 is the grid's header, so two rows mean one track. Its title is the playlist's name,
    // which proves the click hit this entry and not a neighbour.
    ASSERT_EQ(w->Grelha_Listas->Rows(), 2);
    EXPECT_EQ(w->Grelha_Listas->TextMatrix(1, 1), names.last());

    // Closing sections brings the offset back within the shorter content.
    w->Label_Topico_Barra_Lateral_DblClick(2);
    // Three headers and the 3 + 5 rows above the playlists remain, 11 in all. They fit the frame,
    // so no offset is left to keep.
    EXPECT_EQ(w->sectionsScrollOffset(), 0);
    EXPECT_EQ(w->Separador_Barra_Lateral(0)->y(), 0);
    EXPECT_TRUE(bar->isHidden());
    TearDown();
  }
}

TEST_F(NavigationTest, TheScrollBarReachesTheEndAndBack) {
  QStringList names;
  for (int i = 0; i < 30; ++i) {
    names << QStringLiteral("P%1").arg(i);
  }
  addPlaylists(names);
  w->Ajustar_Separadores_Barra_Lateral();
  QScrollBar *bar = scrollBar(*w);
  ASSERT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->x() + bar->width(), w->Frame_Separadores->width());
  EXPECT_LE(bar->width(), 8);
  bar->setValue(bar->maximum());
  EXPECT_TRUE(inSight(*w, w->Label_Topico_Lista(29)));
  const QWidget *lastBody = w->Frame_Separador_Barra_Lateral(2);
  // At the maximum the last body ends exactly on the frame's lower edge: nothing stays cut off and
  // no empty space scrolls in.
  EXPECT_EQ(lastBody->y() + lastBody->height(), w->Frame_Separadores->height());
  bar->setValue(0);
  EXPECT_EQ(w->Separador_Barra_Lateral(0)->y(), 0);
  // A layout pass keeps the place the user scrolled to.
  bar->setValue(40);
  w->Desenhar_Formulario();
  EXPECT_EQ(w->Separador_Barra_Lateral(0)->y(), -40);
}

TEST_F(NavigationTest, HeaderTopicResetLeavesNoHighlight) {
  addPlaylists({"A", "B", "C"});
  // Shapes shown, white captions and empty pictures give the reset something to undo; without them
  // the checks could pass on a reset that does nothing.
  for (int r = 0; r < 6; ++r) {
    w->Shape_Topico(r)->show();
  }
  for (int i = 0; i < 3; ++i) {
    w->Shape_Topico_Lista(i)->show();
    w->Label_Topico_Lista(i)->setForeColor(Qt::white);
    w->Icon_Topico_Lista(i)->setPicture(QPixmap());
  }
  w->Repor_a_Cor_Dos_Topicos();
  // The order is that of the topic rows, because the same index picks the icon control: entry 2 is
  // compared with row 2.
  const char *icons[] = {"Icon_Topico_Musica_Normal", "Icon_Topico_Filmes_Normal",
                         "Icon_Topico_radio_Normal",  "Icon_Topico_MusicLink_Normal",
                         "Icon_Topico_Drive_Normal",  "Icon_Topico_Programas_Normal"};
  for (int r = 0; r < 6; ++r) {
    EXPECT_TRUE(w->Shape_Topico(r)->isHidden()) << r;
    EXPECT_EQ(w->Icon_Topico(r)->Picture().toImage(), skinImage(icons[r])) << r;
  }
  for (Label *l : {w->Label_Topico_Musica, w->Label_Topico_Filmes, w->Label_Topico_Radio,
                   w->Label_Topico_MusicLink, w->Label_Topico_Drive, w->Label_Topico_Programas}) {
    EXPECT_EQ(l->ForeColor(), skinColour("Cor_Letra_Topico_Normal"));
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(w->Shape_Topico_Lista(i)->isHidden());
    EXPECT_EQ(w->Label_Topico_Lista(i)->ForeColor(), skinColour("Cor_Letra_Topico_Normal"));
    EXPECT_EQ(w->Icon_Topico_Lista(i)->Picture().toImage(), skinImage("Icon_Topico_Lista_Normal"));
  }
}
