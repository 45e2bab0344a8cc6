// The menu bar's state under the mouse: sequences of clicks and moves, as a user
// makes them, against the open panel, highlighted rows, title colours, the open flag
// and the View check marks.
#include "navigation/NavigationFixture.h"

#include "support/WindowTestHelpers.h"

namespace {

// ClickTitle, HoverTitle and HoverItem go through mouse events on the labels, while HoverBar and
// Close call the window's methods directly.
enum class Do { ClickTitle, HoverTitle, HoverItem, HoverBar, Close };

// `row` is the entry's list position and is read only by HoverItem and HoverBar.
struct Step {
  Do what;
  int menu;
  int row = 0;
};

// The state after the last step. `highlighted` has one row per menu, closed ones included; 0 is
// both the first row and the value that closing resets to.
struct Expected {
  int open; // -1: closed
  std::array<int, 6> highlighted;
  int overCheck = -1; // the check mark with the hover picture, -1 none
};

struct Case {
  const char *name;
  QList<Step> steps;
  Expected expected;
};

// `k` is the menu number, 0 to 5, in the order of the titles, and is not range-checked. The result
// refers to the window's own array, so it follows later changes.
ControlArray<Label> &items(Form_Principal &w, int k) {
  ControlArray<Label> *a[] = {&w.Menu_Ficheiro,  &w.Menu_Editar,      &w.Menu_Ver,
                              &w.Menu_Controlos, &w.Menu_Ferramentas, &w.Menu_Ajuda};
  return *a[k];
}

ControlArray<Label> &bars(Form_Principal &w, int k) {
  ControlArray<Label> *a[] = {&w.Sombra_Ficheiro,  &w.Sombra_Editar,      &w.Sombra_Ver,
                              &w.Sombra_Controlos, &w.Sombra_Ferramentas, &w.Sombra_Ajuda};
  return *a[k];
}

// The row that the window itself records as highlighted, checked apart from the bar shown on
// screen so that the two cannot drift apart unnoticed.
int highlightField(const Form_Principal &w, int k) {
  const int fields[] = {w.Item_Realcado_Ficheiro,    w.Item_Realcado_Editar,
                        w.Item_Realcado_Ver,         w.Item_Realcado_Controlos,
                        w.Item_Realcado_Ferramentas, w.Item_Realcado_Ajuda};
  return fields[k];
}

void run(Form_Principal &w, const Step &s) {
  switch (s.what) {
  case Do::ClickTitle:
    WindowTest::click(w.Label_Menu(s.menu));
    break;
  case Do::HoverTitle:
    WindowTest::hover(w.Label_Menu(s.menu));
    break;
  case Do::HoverItem:
    WindowTest::hover(items(w, s.menu)(s.row));
    break;
  case Do::HoverBar:
    // Only the shown bar takes the mouse; the handler is what a move over a bar runs.
    switch (s.menu) {
    case 0:
      w.Sombra_Ficheiro_MouseMove(s.row);
      break;
    case 2:
      w.Sombra_Ver_MouseMove(s.row);
      break;
    default:
      w.Sombra_Ajuda_MouseMove(s.row);
      break;
    }
    break;
  case Do::Close:
    w.Ocultar_menus();
    break;
  }
}

} // namespace

// Closing resets the rows but leaves the check pictures, which the next title click restores. So
// hovering View row 6 and then closing still expects mark 3 with the hover picture, while a click
// on File afterwards expects none.
TEST_F(NavigationTest, MenuStateFollowsClicksAndMoves) {
  const Case cases[] = {
      {"open File", {{Do::ClickTitle, 0}}, {0, {0, 0, 0, 0, 0, 0}}},
      {"hover a File row", {{Do::ClickTitle, 0}, {Do::HoverItem, 0, 4}}, {0, {4, 0, 0, 0, 0, 0}}},
      {"hot tracking keeps each panel's row",
       {{Do::ClickTitle, 0},
        {Do::HoverItem, 0, 4},
        {Do::HoverTitle, 1},
        {Do::HoverItem, 1, 3},
        {Do::HoverTitle, 0}},
       {0, {4, 3, 0, 0, 0, 0}}},
      {"the same row again changes nothing",
       {{Do::ClickTitle, 0}, {Do::HoverItem, 0, 4}, {Do::HoverItem, 0, 4}},
       {0, {4, 0, 0, 0, 0, 0}}},
      {"clicking the open title closes and resets",
       {{Do::ClickTitle, 0}, {Do::HoverItem, 0, 4}, {Do::ClickTitle, 0}},
       {-1, {0, 0, 0, 0, 0, 0}}},
      {"reopening shows the first row",
       {{Do::ClickTitle, 5}, {Do::HoverItem, 5, 3}, {Do::Close}, {Do::ClickTitle, 5}},
       {5, {0, 0, 0, 0, 0, 0}}},
      {"titles passed over with no menu open",
       {{Do::HoverTitle, 0}, {Do::HoverTitle, 3}, {Do::HoverTitle, 5}},
       {-1, {0, 0, 0, 0, 0, 0}}},
      {"closing twice is closing once",
       {{Do::ClickTitle, 2}, {Do::HoverItem, 2, 6}, {Do::Close}, {Do::Close}},
       {-1, {0, 0, 0, 0, 0, 0}, 3}},
      {"a View row with a check mark",
       {{Do::ClickTitle, 2}, {Do::HoverItem, 2, 5}},
       {2, {0, 0, 5, 0, 0, 0}, 2}},
      {"from a check row to row 9",
       {{Do::ClickTitle, 2}, {Do::HoverItem, 2, 3}, {Do::HoverItem, 2, 9}},
       {2, {0, 0, 9, 0, 0, 0}}},
      {"closing keeps the check pictures",
       {{Do::ClickTitle, 2}, {Do::HoverItem, 2, 7}, {Do::Close}},
       {-1, {0, 0, 0, 0, 0, 0}, 4}},
      {"a title click puts them back",
       {{Do::ClickTitle, 2}, {Do::HoverItem, 2, 7}, {Do::Close}, {Do::ClickTitle, 0}},
       {0, {0, 0, 0, 0, 0, 0}}},
      {"a hover bar moves the bar",
       {{Do::ClickTitle, 2}, {Do::HoverBar, 2, 2}},
       {2, {0, 0, 2, 0, 0, 0}, 0}},
  };

  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window. Closing first makes sure that the first click opens File, which
    // also restores the check pictures, and that the second closes it again. Without it, a case
    // that left File open would start the next one open.
    w->Ocultar_menus();
    w->Label_Menu_Click(0);
    w->Label_Menu_Click(0); // the check pictures back to normal
    for (const Step &s : c.steps) {
      run(*w, s);
    }
    const Expected &e = c.expected;
    EXPECT_EQ(w->Menu_Aberto, e.open >= 0);
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      // With `open` at -1 no menu number matches, so all six panels must be hidden and all titles
      // in their normal colours.
      EXPECT_EQ(!w->Frame_Menu(k)->isHidden(), k == e.open);
      EXPECT_EQ(w->Shape_Menu(k)->BackStyle(), k == e.open ? 1 : 0);
      EXPECT_EQ(w->Label_Menu(k)->ForeColor(),
                k == e.open ? skinColour("Cor_Menu_ForeColorSel") : QColor(Qt::white));
      EXPECT_EQ(highlightField(*w, k), e.highlighted[k]);
      for (int i = 0; i < 10; ++i) {
        if (Label *item = items(*w, k)(i)) {
          const bool lit = i == e.highlighted[k];
          // The bar follows the highlight; a hover bar alone leaves the texts.
          EXPECT_EQ(!bars(*w, k)(i)->isHidden(), lit) << i;
          // A bar hover moves the bar and the recorded row but not the text colour: in the last
          // case the bar is on View row 2 while row 0 keeps the selected colour. This holds only
          // for cases that hover no item before the bar.
          const bool litText = c.steps.last().what == Do::HoverBar ? i == 0 : lit;
          EXPECT_EQ(item->ForeColor(), litText ? skinColour("Cor_Menu_ForeColorSel")
                                               : skinColour("Cor_Menu_ForeColor"))
              << i;
        }
      }
    }
    for (int a = 0; a < 5; ++a) {
      EXPECT_EQ(w->Menu_Check(a)->Picture().toImage(),
                skinImage(a == e.overCheck ? "Menu_Check_Over" : "Menu_Check_Normal"))
          << a;
    }
  }
}

TEST_F(NavigationTest, HoveringACheckRowLeavesTheMarksHidden) {
  for (int a = 0; a < 5; ++a) {
    // Only mark 3 is shown. Row 5 belongs to mark 2, so the hover must change the picture of a
    // hidden mark without showing it.
    w->Menu_Check(a)->setVisible(a == 3);
  }
  w->Label_Menu_Click(2);
  WindowTest::hover(w->Menu_Ver(5));
  EXPECT_TRUE(w->Menu_Check(2)->isHidden());
  EXPECT_EQ(w->Menu_Check(2)->Picture().toImage(), skinImage("Menu_Check_Over"));
  for (int a = 0; a < 5; ++a) {
    EXPECT_EQ(w->Menu_Check(a)->isHidden(), a != 3) << a;
  }
}

TEST_F(NavigationTest, ClickingAnItemRunsItsCommandAndCloses) {
  w->Label_Menu_Click(4);
  // The hover moves the highlight to row 2 first, so the final 0 proves a reset and not a value
  // that never changed.
  WindowTest::hover(w->Menu_Ferramentas(2));
  WindowTest::click(w->Menu_Ferramentas(2)); // "Media manager": no command
  EXPECT_FALSE(w->Menu_Aberto);
  EXPECT_TRUE(w->Frame_Menu(4)->isHidden());
  EXPECT_EQ(w->Item_Realcado_Ferramentas, 0);
}

TEST_F(NavigationTest, ClosingTheMenusHidesTheRenameBox) {
  w->Text_Nome_Lista->show();
  w->Label_Menu_Click(1);
  // The menu is already open, so a second click on the same title closes it. The box is checked
  // only after both clicks.
  WindowTest::click(w->Label_Menu(1));
  EXPECT_TRUE(w->Text_Nome_Lista->isHidden());
}

TEST_F(NavigationTest, ASeparatorStaysDrawnOverTheHighlightedRowBelowIt) {
  // Row of each menu just below a separator, and that separator's line.
  const struct {
    int menu;
    int row;
    Label *line;
  } cases[] = {{0, 3, w->Linha_Ficheiro(0)}, {0, 7, w->Linha_Ficheiro(6)},
               {2, 5, w->Linha_Ver(4)},      {3, 4, w->Linha_Controlos(0)},
               {5, 3, w->Linha_Ajuda(0)},    {5, 5, w->Linha_Ajuda(4)}};
  // Two cases in a row can use the same menu, and a title click on an open menu would close it, so
  // each case starts by closing.
  for (const auto &c : cases) {
    SCOPED_TRACE(QStringLiteral("menu %1 row %2").arg(c.menu).arg(c.row).toStdString());
    w->Ocultar_menus();
    w->Label_Menu_Click(c.menu);
    WindowTest::hover(items(*w, c.menu)(c.row));
    ASSERT_FALSE(bars(*w, c.menu)(c.row)->isHidden());
    // The line and the bar share the same top, so whichever is stacked higher decides the pixel
    // read at the middle of the line. It must be the line's grey and not the highlight.
    ASSERT_EQ(c.line->y(), bars(*w, c.menu)(c.row)->y());
    const QImage drawn = w->Frame_Menu(c.menu)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(c.line->x() + c.line->width() / 2, c.line->y()),
              QColor(192, 192, 192));
  }
}
