// The menu bar's build and layout: item stacking, separators, panel sizes from the
// measured captions, titles and their boxes, the View check marks.
#include "navigation/NavigationFixture.h"

#include "core/LanguageRefresh.h"
#include "startup/Form_Preferencias.h"

#include <QFontMetrics>

namespace {

// Pointers to three label arrays of the window, so that one loop can check all six menus by
// applying them with `.*`. `itens` holds the captions, `sombras` the highlight bars of the rows
// and `linhas` the separator lines. Calling the array with an index gives that element, or null
// where the index has none.
struct Menu {
  ControlArray<Label> Form_Principal::*itens;
  ControlArray<Label> Form_Principal::*sombras;
  ControlArray<Label> Form_Principal::*linhas;
};

// The position here is the menu number used throughout: entry k goes with Label_Menu(k),
// Shape_Menu(k), Frame_Menu(k) and List_Menu(k). A different order would check one menu's items
// against another's panel.
const Menu Menus[] = {
    {&Form_Principal::Menu_Ficheiro, &Form_Principal::Sombra_Ficheiro,
     &Form_Principal::Linha_Ficheiro},
    {&Form_Principal::Menu_Editar, &Form_Principal::Sombra_Editar, &Form_Principal::Linha_Editar},
    {&Form_Principal::Menu_Ver, &Form_Principal::Sombra_Ver, &Form_Principal::Linha_Ver},
    {&Form_Principal::Menu_Controlos, &Form_Principal::Sombra_Controlos,
     &Form_Principal::Linha_Controlos},
    {&Form_Principal::Menu_Ferramentas, &Form_Principal::Sombra_Ferramentas,
     &Form_Principal::Linha_Ferramentas},
    {&Form_Principal::Menu_Ajuda, &Form_Principal::Sombra_Ajuda, &Form_Principal::Linha_Ajuda},
};

// A caption's width as the window's font draws it.
int measured(const Label *l, const QString &text) {
  // The huge rectangle and the zero flags keep the text from wrapping, so the result is the
  // caption's natural width whatever width the label has at the moment.
  return QFontMetrics(l->font()).boundingRect(QRect(0, 0, 100000, 100000), 0, text).width();
}

// Every geometry and visibility of the menu bar, for before/after comparisons.
QStringList dump(Form_Principal &w) {
  QStringList out;
  // A missing element adds no line, so two dumps also differ when an element was created or
  // removed in between, not just when one was moved, resized or hidden.
  auto add = [&out](const QWidget *c) {
    if (c != nullptr) {
      const QRect g = c->geometry();
      out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(c->objectName())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(c->isHidden() ? "hidden" : "shown");
    }
  };
  for (int k = 0; k < 6; ++k) {
    add(w.Label_Menu(k));
    add(w.Shape_Menu(k));
    add(w.Frame_Menu(k));
    add(w.Shape_Vertical(k));
    // Index 9 is the highest entry in use. The arrays have gaps where a separator takes up a list
    // position, and add() skips those.
    for (int i = 0; i < 10; ++i) {
      add((w.*Menus[k].itens)(i));
      add((w.*Menus[k].sombras)(i));
      add((w.*Menus[k].linhas)(i));
    }
  }
  for (int a = 0; a < 5; ++a) {
    add(w.Menu_Check(a));
  }
  return out;
}

} // namespace

// Row n, counted without separators, has its top at 2 + 22 * n, and the panel adds 2 below the
// last row. File has seven rows, so entry 9 is at 2 + 6 * 22 = 134 and the height is 2 + 7 * 22 +
// 2 = 158. A separator shares the top of the row after it.
TEST_F(NavigationTest, ItemsStackEvery22PixelsAndSeparatorsTakeNoHeight) {
  struct Case {
    int menu;
    QList<std::pair<int, int>> bars;  // entry, top of its bar
    QList<std::pair<int, int>> lines; // element, top
    int height;
  };
  // Entries carry their list position, so a separator leaves a gap in their numbers. The first
  // separator of a menu is element 0 wherever it stands: in File it lies between entries 1 and 3.
  // Later ones use their list position, such as 6 and 8.
  const Case cases[] = {
      {0,
       {{0, 2}, {1, 24}, {3, 46}, {4, 68}, {5, 90}, {7, 112}, {9, 134}},
       {{0, 46}, {6, 112}, {8, 134}},
       158},
      {1, {{0, 2}, {1, 24}, {3, 46}, {5, 68}}, {{0, 46}, {4, 68}}, 92},
      {2,
       {{0, 2}, {2, 24}, {3, 46}, {5, 68}, {6, 90}, {7, 112}, {9, 134}},
       {{0, 24}, {4, 68}, {8, 134}},
       158},
      {3, {{0, 2}, {1, 24}, {2, 46}, {4, 68}}, {{0, 68}}, 92},
      {4, {{0, 2}, {1, 24}, {2, 46}, {4, 68}}, {{0, 68}}, 92},
      {5, {{0, 2}, {1, 24}, {3, 46}, {5, 68}}, {{0, 46}, {4, 68}}, 92},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.menu);
    const Menu &m = Menus[c.menu];
    EXPECT_EQ(w->Frame_Menu(c.menu)->height(), c.height);
    // With the null checks below, equal counts mean that the arrays hold the listed entries and no
    // others.
    EXPECT_EQ((w.get()->*m.sombras).Count(), c.bars.size());
    EXPECT_EQ((w.get()->*m.itens).Count(), c.bars.size());
    for (const auto &[entry, top] : c.bars) {
      Label *bar = (w.get()->*m.sombras)(entry);
      Label *item = (w.get()->*m.itens)(entry);
      ASSERT_NE(bar, nullptr) << entry;
      ASSERT_NE(item, nullptr) << entry;
      EXPECT_EQ(bar->y(), top) << entry;
      EXPECT_EQ(bar->height(), 22);
      EXPECT_EQ(bar->x(), 2);
      // Centred on the bar when built (label 16 high), then left where it was.
      EXPECT_EQ(item->y(), top + 3) << entry;
      EXPECT_EQ(item->Caption(), w->List_Menu(c.menu)->List(entry));
      EXPECT_FALSE(item->isHidden());
      // After the build the first row is the highlighted one.
      EXPECT_EQ(bar->isHidden(), entry != 0) << entry;
    }
    EXPECT_EQ((w.get()->*m.linhas).Count(), c.lines.size());
    for (const auto &[element, top] : c.lines) {
      Label *line = (w.get()->*m.linhas)(element);
      ASSERT_NE(line, nullptr) << element;
      EXPECT_EQ(line->y(), top) << element;
      EXPECT_EQ(line->height(), 1);
      EXPECT_FALSE(line->isHidden()) << element;
    }
  }
}

// Example: a widest caption of 100 gives a panel of 160. The bars are then 156 wide from x 2,
// leaving 2 on each side, and the separators 126 wide from x 28, just right of the vertical strip,
// ending 6 short of the panel's edge.
TEST_F(NavigationTest, PanelsAreTheWidestMeasuredItemPlus60) {
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const Menu &m = Menus[k];
    PictureBox *panel = w->Frame_Menu(k);
    int widest = 0;
    for (int i = 0; i < w->List_Menu(k)->ListCount(); ++i) {
      // List positions that hold a separator have no item label, so their text does not count
      // towards the width.
      if (Label *item = (w.get()->*m.itens)(i)) {
        widest = std::max(widest, measured(item, w->List_Menu(k)->List(i)));
      }
    }
    EXPECT_EQ(panel->width(), widest + 60);
    for (int i = 0; i < 10; ++i) {
      if (Label *item = (w.get()->*m.itens)(i)) {
        EXPECT_EQ(item->width(), panel->width()) << i;
        EXPECT_EQ(item->x(), 3);
        EXPECT_FALSE(item->AutoSize());
        EXPECT_EQ((w.get()->*m.sombras)(i)->width(), panel->width() - 4) << i;
      }
      if (Label *line = (w.get()->*m.linhas)(i)) {
        EXPECT_EQ(line->x(), 28) << i;
        EXPECT_EQ(line->width(), panel->width() - 34) << i;
      }
    }
    EXPECT_EQ(w->Shape_Vertical(k)->geometry(), QRect(2, 2, 22, panel->height() - 4));
  }
}

TEST_F(NavigationTest, TitlesFollowTheWindowTitleAndPanelsHangUnderTheirBoxes) {
  const int bar = w->Barra_ControlBox->height();
  // The first title starts 40 right of the window title. Each box reaches 8 past its title on both
  // sides, so the step of 16 makes neighbouring boxes touch: a title at 100, 30 wide, has its box
  // from 92 to 138, and the next title starts at 146 with its box from 138.
  int left = w->Label_Titulo->x() + w->Label_Titulo->width() + 40;
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    Label *title = w->Label_Menu(k);
    EXPECT_EQ(title->x(), left);
    EXPECT_EQ(title->width(), measured(title, title->Caption()));
    EXPECT_EQ(title->y(), (bar - title->height()) / 2);
    const QRect box = w->Shape_Menu(k)->geometry();
    EXPECT_EQ(box,
              QRect(title->x() - 8, title->y() - 5, title->width() + 16, title->height() + 10));
    // QRect::bottomLeft() is the last row inside the box, so one more pixel gives the first row
    // under it. The box is placed within the bar and the panel within the window, hence the
    // mapping.
    const QPoint corner = w->Barra_ControlBox->mapTo(w.get(), box.bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(w->Frame_Menu(k)->pos(), corner);
    left = title->x() + title->width() + 16;
  }

  // A longer window title moves all six.
  const int before = w->Label_Menu(3)->x();
  w->Label_Titulo->setCaption(w->Label_Titulo->Caption() + " - a longer title");
  w->Ajustar_Menus();
  EXPECT_GT(w->Label_Menu(3)->x(), before);
  EXPECT_EQ(w->Label_Menu(0)->x(), w->Label_Titulo->x() + w->Label_Titulo->width() + 40);
}

TEST_F(NavigationTest, ViewCheckMarksAreRightAlignedOnTheirRows) {
  PictureBox *view = w->Frame_Menu(2);
  // The View row that each check mark belongs to, by mark number: mark 2 is on row 5, for example.
  // Rows 0 and 9 have none.
  const int rows[] = {2, 3, 5, 6, 7};
  for (int a = 0; a < 5; ++a) {
    Image *mark = w->Menu_Check(a);
    EXPECT_EQ(mark->size(), QSize(16, 16));
    EXPECT_EQ(mark->x() + mark->width(), view->width() - 10) << a;
    EXPECT_EQ(mark->y(), w->Menu_Ver(rows[a])->y()) << a;
    // Above the bar of its row, so the highlight does not cover it.
    EXPECT_GT(view->children().indexOf(mark), view->children().indexOf(w->Sombra_Ver(rows[a])));
  }
}

// Ajustar_Menus runs again whenever captions change, so it must work from the measured texts and
// not add to the sizes it finds.
TEST_F(NavigationTest, AdjustingTwiceChangesNothing) {
  const QStringList once = dump(*w);
  w->Ajustar_Menus();
  EXPECT_EQ(dump(*w), once);
}

TEST_F(NavigationTest, NewTextsWidenThePanelsAndMoveTheTitles) {
  QList<int> widths;
  for (int k = 0; k < 6; ++k) {
    widths << w->Frame_Menu(k)->width();
  }
  const int editLeft = w->Label_Menu(1)->x();

  // A new language: longer lists and a longer File title.
  fillMenuLists(menuLists(QStringLiteral(" in a much longer language")));
  w->Label_Menu(0)->setCaption(QStringLiteral("Ficheiro e mais"));
  // No Ajustar_Menus call follows, so recaptionMenuItems has to copy the new texts into the
  // existing labels and also redo the panel widths and title positions.
  w->recaptionMenuItems();

  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(w->Frame_Menu(k)->width(), widths[k]);
    for (int i = 0; i < w->List_Menu(k)->ListCount(); ++i) {
      if (Label *item = (w.get()->*Menus[k].itens)(i)) {
        EXPECT_EQ(item->Caption(), w->List_Menu(k)->List(i));
        EXPECT_EQ(item->width(), w->Frame_Menu(k)->width());
      }
    }
    // Built once: the refresh adds no element.
    EXPECT_EQ((w.get()->*Menus[k].itens)(10), nullptr);
  }
  EXPECT_GT(w->Label_Menu(1)->x(), editLeft);
  // This compares a position in the window with one in the bar; they agree because the bar starts
  // at the window's left edge.
  EXPECT_EQ(w->Frame_Menu(1)->x(), w->Shape_Menu(1)->x());
}

// The second window has not been given menu lists, so the build must stop with just the designed
// element 0 in the arrays and its separator still hidden.
TEST_F(NavigationTest, AnEmptyListLeavesItsPanelAsDesigned) {
  Form_Principal other;
  other.Carregar_Menu_Ajuda();
  EXPECT_EQ(other.Menu_Ajuda.Count(), 1);
  EXPECT_EQ(other.Sombra_Ajuda.Count(), 1);
  EXPECT_TRUE(other.Linha_Ajuda(0)->isHidden());
}

TEST_F(NavigationTest, PanelsLieAboveEveryControlButTheEventBox) {
  w->Label_Menu_Click(2);
  // Qt paints sibling widgets in the order of this list, so a later child lies above an earlier
  // one. The other menu panels and Shape_Contorno are passed over, as their order against this
  // panel is not part of the check.
  const QObjectList &children = w->children();
  const int panel = children.indexOf(w->Frame_Menu(2));
  for (QObject *o : children) {
    auto *c = qobject_cast<QWidget *>(o);
    if (c == nullptr || c == w->Frame_Evento || c == w->Shape_Contorno ||
        c->objectName().startsWith("Frame_Menu")) {
      continue;
    }
    EXPECT_LT(children.indexOf(c), panel) << c->objectName().toStdString();
  }
  EXPECT_GT(children.indexOf(w->Frame_Evento), panel);
}

TEST_F(NavigationTest, ALanguageChangeRecaptionsTheItemsAndResizesThePanels) {
  auto use = [](const QString &language) {
    Form_Preferencias::instance()->Text_Lingua->setText(language);
  };
  use("English");
  // Actualizar_Idioma_Janelas takes no window, so the test works on the shared instance, which the
  // refresh can find by itself.
  Form_Principal *main = Form_Principal::instance();
  main->Carregar_Skin();
  // The language comes before the Carregar_Menu calls because they build their items from the
  // lists, and an empty list builds none. Ajustar_Menus comes last, as it measures the finished
  // items.
  main->Carregar_Idioma();
  main->Desenhar_Formulario();
  main->Carregar_Menu_Ficheiro();
  main->Carregar_Menu_Editar();
  main->Carregar_Menu_Ver();
  main->Carregar_Menu_Controlos();
  main->Carregar_Menu_Ferramentas();
  main->Carregar_Menu_Ajuda();
  main->Ajustar_Menus();
  const int english = main->Frame_Menu(0)->width();

  use(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    int widest = 0;
    for (int i = 0; i < main->List_Menu(k)->ListCount(); ++i) {
      if (Label *item = (main->*Menus[k].itens)(i)) {
        EXPECT_EQ(item->Caption(), main->List_Menu(k)->List(i));
        widest = std::max(widest, measured(item, item->Caption()));
        EXPECT_EQ(item->width(), main->Frame_Menu(k)->width());
      }
    }
    EXPECT_EQ(main->Frame_Menu(k)->width(), widest + 60);
    EXPECT_EQ(main->Frame_Menu(k)->x(), main->Shape_Menu(k)->x());
  }
  EXPECT_EQ(main->Label_Menu(0)->Caption(), "Ficheiro");
  // Only a difference is asked for, since a translation may be wider or narrower; the exact width
  // was checked in the loop.
  EXPECT_NE(main->Frame_Menu(0)->width(), english);
  main->Unload();
}
