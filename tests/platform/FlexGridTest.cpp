/*
 * Tests a spreadsheet-like grid control at two levels: FlexCells, which stores the texts of a row
 * behind a small handle, and FlexGrid, which adds the current cell, selection, formats, sorting,
 * painting and input. Bulk writers are compared with a second grid filled cell by cell, so
 * setTextMatrix serves as the reference. Tests of input use Grade, a shown window with a grid
 * whose texts name their own position, and send events to the viewport or the grid itself. Current
 * cell, selection and fill style persist between calls, so the order of the setters matters
 * throughout.
 */
#include "platform/forms/FlexGrid.h"
#include "platform/forms/FlexCells.h"
#include "platform/forms/Keys.h"
#include "platform/text/Windows1252.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A shown grid of rows x cols with one fixed row and no fixed column, row r's
// cell c reading "r,c".
struct Grade {
  // Declared before grid because the grid is created as its child in the initializer; the window
  // also deletes the grid, so nothing here does.
  QWidget window;
  FlexGrid *grid;
  Grade(int rows, int cols) : grid(new FlexGrid(&window, "Grelha")) {
    window.resize(700, 400);
    grid->setGeometry(0, 0, 700, 400);
    grid->setFixedCols(0);
    grid->setRows(rows);
    grid->setCols(cols);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        grid->setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
      }
    }
    window.show();
  }
};

// The grid takes the mouse on its viewport.
void mouse(FlexGrid *g, QEvent::Type type, QPoint p, Qt::KeyboardModifiers mods = {}) {
  // A release reports no button as still held, while a press or a move reports the left one, which
  // makes a move between the two a drag.
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  WindowTest::mouse(g->viewport(), type, p, Qt::LeftButton, buttons, mods);
}

// The centre of a default QRect is (0, 0), so the check catches a cell that has no rectangle on
// show. A failed assertion ends only this helper; the calling test goes on.
void clickCell(FlexGrid *g, int r, int c, Qt::KeyboardModifiers mods = {}) {
  const QPoint p = g->cellRect(r, c).center();
  ASSERT_FALSE(p.isNull());
  mouse(g, QEvent::MouseButtonPress, p, mods);
  mouse(g, QEvent::MouseButtonRelease, p, mods);
}

using WindowTest::key;

} // namespace

// A row is only a Text handle; the characters lie in the store, which moves them when a row
// outgrows its place. That is why writes go through store, while cell and count need just the
// handle.
TEST(FlexCells, RowsKeepEveryCellWhateverTheOrderAndLengthOfWrites) {
  FlexCells store;
  std::vector<FlexCells::Text> rows(3);
  // Longer than 65535, so a text length cut to 16 bits would be noticed.
  const QString longText(70000, u'x');
  // Writes that interleave rows move runs; the newest run grows in place.
  store.set(rows[0], 3, u"d");
  store.set(rows[1], 0, u"b0");
  store.set(rows[0], 1, longText);
  store.set(rows[1], 1, u"b1");
  store.set(rows[0], 0, u"a\tb");
  store.set(rows[2], 5, u"");
  // Writing cell 3 of an empty row makes four cells; those skipped read as empty.
  EXPECT_EQ(FlexCells::count(rows[0]), 4);
  EXPECT_EQ(FlexCells::cell(rows[0], 0), u"a\tb");
  EXPECT_EQ(FlexCells::cell(rows[0], 1).size(), 70000);
  EXPECT_TRUE(FlexCells::cell(rows[0], 2).isEmpty());
  EXPECT_EQ(FlexCells::cell(rows[0], 3), u"d");
  EXPECT_TRUE(FlexCells::cell(rows[0], 9).isEmpty());
  EXPECT_EQ(FlexCells::cell(rows[1], 0), u"b0");
  EXPECT_EQ(FlexCells::cell(rows[1], 1), u"b1");
  // An empty text written past the end does not lengthen the row, so cell 5 leaves the count at 0.
  EXPECT_EQ(FlexCells::count(rows[2]), 0);

  // The emptied 70000-character cell lies between two others, so the cells after it must still be
  // found once it is gone.
  store.set(rows[0], 1, u"");
  store.set(rows[0], 0, u"A");
  EXPECT_EQ(FlexCells::cell(rows[0], 0), u"A");
  EXPECT_EQ(FlexCells::cell(rows[0], 3), u"d");
  FlexCells::truncate(rows[0], 1);
  EXPECT_EQ(FlexCells::count(rows[0]), 1);
  EXPECT_TRUE(FlexCells::cell(rows[0], 3).isEmpty());

  // Texts given back are reclaimed by packing; the others survive it.
  for (int i = 0; i < 2000; ++i) {
    // The lengths vary from 300 to 302 and the two rows take turns, so the newest run is never the
    // row's own and given-up room piles up for the packing below.
    store.set(rows[2], 0, QString(300 + i % 2, u'z'));
    store.set(rows[1], 2, QString(300 + i % 3, u'y'));
  }
  store.release(rows[2]);
  // Every handle in use has to be passed, because packing moves the texts and must update where
  // each row finds its own. The released row may be among them and stays empty.
  store.compact({&rows[0], &rows[1], &rows[2]});
  EXPECT_EQ(FlexCells::cell(rows[0], 0), u"A");
  EXPECT_EQ(FlexCells::cell(rows[1], 1), u"b1");
  // The last round has i = 1999, and 1999 % 3 is 1, so 301 characters are left.
  EXPECT_EQ(FlexCells::cell(rows[1], 2).size(), 300 + 1999 % 3);
  EXPECT_EQ(FlexCells::count(rows[2]), 0);
}

// A row of one-byte characters takes a character above U+00FF in any cell, by a
// write of the cell or of the whole row, and every other cell reads as before.
TEST(FlexCells, ACharacterBeyondLatin1KeepsTheRowsOtherCells) {
  const QString longLatin1 = QString(200, u'\u00E9') + u"nd"_s; // a length of four bytes
  const QString cells[] = {u"café"_s, longLatin1, QString(), QString(), u"ü"_s};
  const QString wide[] = {u"花火 🎵"_s, u"Ёлка"_s};
  // The widened cell is in turn the first, the long one, an empty one between others, and the
  // last.
  for (const int widened : {0, 1, 3, 4}) {
    FlexCells store;
    FlexCells::Text row;
    for (int c = 0; c < 5; ++c) {
      store.set(row, c, cells[c]);
    }
    FlexCells::Text other;
    store.set(other, 0, u"newer run"_s); // so that the row cannot grow in place
    // Cells 0 and 4 get the text with an emoji, which takes two UTF-16 units; cells 1 and 3 get
    // the Cyrillic one.
    const QString &text = wide[widened % 2];
    store.set(row, widened, text);
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(FlexCells::cell(row, c).toString(), c == widened ? text : cells[c])
          << widened << "," << c;
    }
    EXPECT_EQ(FlexCells::count(row), 5);
    // Giving the other run back leaves a gap, so the packing has something to close while the
    // widened row must stay readable.
    store.release(other);
    store.compact({&row, &other});
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(FlexCells::cell(row, c).toString(), c == widened ? text : cells[c])
          << widened << "," << c << " after the packing";
    }
  }
  // A whole row decoded with one such character.
  FlexCells store;
  FlexCells::Text row;
  const QByteArray bytes[] = {"caf\xC3\xA9", QString(200, u'x').toUtf8(), "\xE8\x8A\xB1"};
  // The views only point into bytes, which therefore has to outlive the calls that read them.
  const QByteArrayView views[] = {bytes[0], bytes[1], bytes[2]};
  store.setRow(row, views, 3, FlexCells::utf8);
  EXPECT_EQ(FlexCells::cell(row, 0).toString(), u"café"_s);
  EXPECT_EQ(FlexCells::cell(row, 1).toString(), QString(200, u'x'));
  EXPECT_EQ(FlexCells::cell(row, 2).toString(), u"花"_s);
  // setRow replaces the row as a whole: with two views the third cell goes, rather than keeping
  // its old text.
  store.setRow(row, views, 2, FlexCells::utf8);
  EXPECT_EQ(FlexCells::count(row), 2);
  EXPECT_EQ(FlexCells::cell(row, 0).toString(), u"café"_s);
}

TEST(FlexGrid, ARowWrittenFromUtf8ReadsAsItsCellsWrittenOneByOne) {
  const QByteArray twoByteRun = QString(0x5000, u'é').toUtf8(); // 0xA000 bytes, 0x5000 units
  const QByteArray longRun = QByteArray(0x9000, 'y');
  const std::vector<std::vector<QByteArray>> rows = {
      {"plain", "", "Ébano ação", "", ""},
      {"", "", "", "", ""},
      {"", "", "", "", "last"},
      {"bad \xC3 byte", "😀", "", "x", ""},
      // A leading byte order mark, a noncharacter, a cut and an encoded surrogate.
      {"\xEF\xBB\xBF"
       "bom",
       "a\xEF\xBF\xBE"
       "b",
       "😀x\xF0\x9F\x98", "\xED\xA0\x80", "Música/"},
      {twoByteRun, "", longRun, "after", "z"},
  };
  // one is written cell by cell from text decoded by Qt and serves as the reference; bulk gets the
  // raw bytes.
  FlexGrid one, bulk;
  for (FlexGrid *g : {&one, &bulk}) {
    g->setRows(int(rows.size()) + 1);
    g->setCols(5);
    // Old texts, longer than the new ones, to be replaced.
    for (int r = 0; r < g->Rows(); ++r) {
      for (int c = 0; c < 5; ++c) {
        g->setTextMatrix(r, c, QString(40, u'o'));
      }
    }
  }
  for (int r = 0; r < int(rows.size()); ++r) {
    std::vector<QByteArrayView> views(rows[r].begin(), rows[r].end());
    ASSERT_TRUE(bulk.setRowUtf8(r, views.data(), 5));
    for (int c = 0; c < 5; ++c) {
      // Each cell gets a decoder of its own, so a sequence cut at the end of one text cannot run
      // into the next, and a leading byte order mark is judged per cell.
      one.setTextMatrix(r, c, QStringDecoder(QStringDecoder::Utf8).decode(rows[r][c]));
    }
  }
  // Fewer texts than columns empty the rest.
  const QByteArrayView two[] = {"a", "b"};
  ASSERT_TRUE(bulk.setRowUtf8(int(rows.size()), two, 2));
  for (int c = 0; c < 5; ++c) {
    one.setTextMatrix(int(rows.size()), c, c < 2 ? QString(QChar(u'a' + c)) : QString());
  }
  for (int r = 0; r < one.Rows(); ++r) {
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(bulk.TextMatrix(r, c), one.TextMatrix(r, c)) << r << "," << c;
    }
  }
  // Checked against fixed values as well, since the comparison above would not notice both grids
  // being wrong in the same way.
  EXPECT_EQ(bulk.TextMatrix(5, 0).size(), 0x5000);
  EXPECT_EQ(bulk.TextMatrix(4, 4), QString::fromUtf8("Música/"));
  // Outside the grid, or more texts than columns: refused, nothing changed.
  const QByteArrayView six[] = {"1", "2", "3", "4", "5", "6"};
  EXPECT_FALSE(bulk.setRowUtf8(bulk.Rows(), two, 2));
  EXPECT_FALSE(bulk.setRowUtf8(-1, two, 2));
  EXPECT_FALSE(bulk.setRowUtf8(0, six, 6));
  EXPECT_EQ(bulk.TextMatrix(0, 0), "plain");
}

// Every row of a batch reads as written one by one, and stays so through a clear and
// refill, later writes and a compaction.
TEST(FlexGrid, ABatchOfRowsReadsAsItsRowsWrittenOneByOne) {
  constexpr int kRows = 10000;
  // The kind of text depends on row plus column, so neighbouring cells and rows differ. The one
  // very long text comes at r = 7777, column 1, because (7777 + 1) % 5 is 3.
  auto text = [](int r, int c) -> QByteArray {
    switch ((r + c) % 5) {
    case 0:
      return {};
    case 1:
      return "Música " + QByteArray::number(r);
    case 2:
      return QByteArray(r % 97, 'x') + QByteArray::number(c);
    case 3:
      return r == 7777 ? QByteArray(0x9000, 'L') : QByteArray("ação");
    default:
      return "😀" + QByteArray::number(r * c);
    }
  };
  FlexGrid one, bulk;
  for (FlexGrid *g : {&one, &bulk}) {
    g->setCols(4);
    g->setRows(kRows + 1);
    // Some rows hold old texts, longer or shorter than the new ones.
    for (int r = 0; r <= kRows; r += 3) {
      // Lengths run from 0 to 49 and only every third row has an old text, so the batch meets rows
      // with and without something to replace.
      g->setTextMatrix(r, 3, QString(r % 50, u'o'));
    }
  }
  const auto fill = [&](int salt) {
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 0; c < 4; ++c) {
        one.setTextMatrix(r, c, QString::fromUtf8(text(r + salt, c)));
      }
    }
    // The callback counts from 0 while the batch starts at row 1, hence i + 1 to arrive at the
    // same text as r in the loop above.
    ASSERT_TRUE(bulk.setRowsUtf8(1, kRows, 4, [&](int i, QByteArrayView *texts) {
      for (int c = 0; c < 4; ++c) {
        // texts[c] only points at the bytes, so they must outlive the callback's return. Each
        // calling thread has its own four arrays, and its next row overwrites them: the views of a
        // row are good only until then.
        thread_local QByteArray held[4];
        held[c] = text(i + 1 + salt, c);
        texts[c] = held[c];
      }
    }));
  };
  const auto same = [&] {
    for (int r = 0; r <= kRows; ++r) {
      for (int c = 0; c < 4; ++c) {
        // Stops at the first difference; otherwise one shifted row could report tens of thousands
        // of cells.
        if (bulk.TextView(r, c) != one.TextView(r, c)) {
          ADD_FAILURE() << r << "," << c;
          return;
        }
      }
    }
  };
  fill(0);
  same();
  for (FlexGrid *g : {&one, &bulk}) {
    g->Clear();
  }
  // The salt moves every text up by one row, so contents left over from the first filling cannot
  // pass for the second.
  fill(1);
  same();
  for (FlexGrid *g : {&one, &bulk}) {
    for (int r = 1; r <= kRows; r += 2) {
      // These rows grow after the batch placed them, so texts written singly and texts written in
      // bulk are mixed when the cut comes.
      g->setTextMatrix(r, 1, QString(60, u'g'));
    }
    g->setRows(kRows / 4); // a large cut: the rest is packed anew
  }
  same();
  // The grid now has 2500 rows, the last being 2499, so two rows from there reach one too far. The
  // next call asks for five texts in four columns.
  EXPECT_FALSE(bulk.setRowsUtf8(kRows / 4 - 1, 2, 4, [](int, QByteArrayView *) {}));
  EXPECT_FALSE(bulk.setRowsUtf8(1, 1, 5, [](int, QByteArrayView *) {}));
}

TEST(FlexGrid, RowsTakenFromABatchReadAsTheirCellsWrittenOneByOne) {
  const QByteArray longText(0x9000, 'y');
  // Old cells of each row, then the texts written over them.
  struct Case {
    QStringList old;
    std::vector<QByteArray> texts;
  };
  const std::vector<Case> cases = {
      {{},
       {"a", "",
        "\xC9"
        "bano a\xE7\xE3o \x80",
        "", ""}},
      {{QString(40, u'o'), "p", "q", "r", "s"}, {"short", "x"}},
      {{"", "", "", "kept"}, {"", ""}},
      {{"o", "o"}, {"", "", "", "", "last"}},
      {{"o", "o", "o"}, {longText, "", "after"}},
      {{"o"}, {}},
      {{"o", "o", "o", "o", "o"},
       {"first cell text", "", "third \x80 cell, longer than sixteen bytes", "", "x"}},
  };
  // bulk takes the texts as they are, line as the items of one TAB-separated line.
  FlexGrid one, bulk, line;
  for (FlexGrid *g : {&one, &bulk, &line}) {
    g->setRows(int(cases.size()));
    g->setCols(5);
    for (int r = 0; r < int(cases.size()); ++r) {
      for (int c = 0; c < int(cases[r].old.size()); ++c) {
        g->setTextMatrix(r, c, cases[r].old[c]);
      }
    }
  }
  // A FlexRows collects rows of encoded texts first; takeRows then puts chosen ones into a grid.
  FlexRows bulkRows, lineRows;
  std::vector<QByteArray> joinedRows; // the texts lineRows points into
  joinedRows.reserve(cases.size());
  for (int r = 0; r < int(cases.size()); ++r) {
    const std::vector<QByteArray> &texts = cases[r].texts;
    // This array of views ends with the loop round, while the bytes it points to stay in cases
    // until the end of the test, which is what the batch needs.
    std::vector<QByteArrayView> views(texts.begin(), texts.end());
    bulkRows.append(views.data(), int(views.size()), FlexRows::Encoding::Windows1252);
    QByteArray joined;
    std::vector<qsizetype> starts;
    for (const QByteArray &text : texts) {
      // The test is on starts and not on joined, because an empty first text must still be
      // followed by a TAB. Two empty texts give "\t" with starts 0 and 1.
      if (!starts.empty()) {
        joined += '\t';
      }
      starts.push_back(joined.size());
      joined += text;
    }
    joinedRows.push_back(joined);
    std::vector<QByteArrayView> items;
    for (size_t c = 0; c < texts.size(); ++c) {
      items.push_back(QByteArrayView(joinedRows.back()).sliced(starts[c], texts[c].size()));
    }
    lineRows.append(items.data(), int(items.size()), FlexRows::Encoding::Windows1252);
    // Only as many cells as there are texts are written, so the reference keeps its old cells past
    // them, as takeRows must.
    for (int c = 0; c < int(texts.size()); ++c) {
      one.setTextMatrix(r, c, Windows1252::decode(texts[c]));
    }
  }
  std::vector<int> rows;
  std::vector<std::size_t> items;
  for (int r = 0; r < int(cases.size()); ++r) {
    // The two lists run in parallel: grid row rows[i] takes row items[i] of the batch. Here both
    // are simply r.
    rows.push_back(r);
    items.push_back(std::size_t(r));
  }
  // Outside the grid or the batch: refused, nothing changed.
  EXPECT_FALSE(bulk.takeRows({bulk.Rows()}, bulkRows, {0}));
  // The batch has items 0 to cases.size() - 1, so this index is one past the last.
  EXPECT_FALSE(bulk.takeRows({0}, bulkRows, {cases.size()}));
  EXPECT_EQ(bulk.TextMatrix(2, 3), "kept");
  ASSERT_TRUE(bulk.takeRows(rows, bulkRows, items));
  ASSERT_TRUE(line.takeRows(rows, lineRows, items));
  for (int r = 0; r < one.Rows(); ++r) {
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(bulk.TextMatrix(r, c), one.TextMatrix(r, c)) << r << "," << c;
      EXPECT_EQ(line.TextMatrix(r, c), one.TextMatrix(r, c)) << r << "," << c;
    }
  }
  // In Windows-1252 the bytes C9, E7, E3 and 80 are É, ç, ã and €. The last one differs from
  // Latin-1, so a decoder for that would fail here.
  EXPECT_EQ(line.TextMatrix(0, 2), QString::fromUtf8("Ébano ação €"));
  EXPECT_EQ(bulk.TextMatrix(2, 3), "kept") << "cells past the texts stay";
  EXPECT_EQ(bulk.TextMatrix(4, 0).size(), 0x9000);
  // More cells than columns: cut at the last column.
  FlexRows wide;
  const QByteArrayView six[] = {"1", "2", "3", "4", "5", "6"};
  wide.append(six, 6, FlexRows::Encoding::Windows1252);
  ASSERT_TRUE(bulk.takeRows({0}, wide, {0}));
  EXPECT_EQ(bulk.TextMatrix(0, 4), "5");
  // Adding the sixth column afterwards shows that the text "6" was dropped at the cut and not kept
  // out of sight.
  bulk.setCols(6);
  EXPECT_EQ(bulk.TextMatrix(0, 5), "");
}

TEST(FlexCells, ClearedRoomServesTheNextTextsUntilDropped) {
  FlexCells store;
  std::vector<FlexCells::Text> rows(2000);
  const QString text(300, u'r');
  for (std::size_t i = 0; i < rows.size(); ++i) { // room of several blocks
    store.set(rows[i], 1, text + QString::number(i));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(FlexCells::cell(rows[i], 1), text + QString::number(i)) << i;
  }
  // clear is not given the handles, so the caller empties them itself; otherwise they would still
  // refer to room that the next texts reuse.
  for (FlexCells::Text &t : rows) {
    t = {};
  }
  store.clear();
  EXPECT_TRUE(store.hasSpares());
  for (FlexCells::Text &t : rows) {
    store.set(t, 0, u"again");
  }
  EXPECT_EQ(FlexCells::cell(rows[1999], 0), u"again");
  // Only unused room goes: the texts written since the clear stay readable, and the store can
  // still take new ones.
  store.dropSpares();
  EXPECT_FALSE(store.hasSpares());
  store.set(rows[0], 2, text);
  EXPECT_EQ(FlexCells::cell(rows[0], 2), text);
  EXPECT_EQ(FlexCells::cell(rows[0], 0), u"again");
}

TEST(FlexGrid, ManyRewritesKeepEveryText) {
  FlexGrid g;
  g.setRows(200);
  g.setCols(5);
  // The column moves by one each pass, so every cell of a row is rewritten several times, each
  // time with a text 35 characters longer. Taking out row 150 and adding one at the end keeps the
  // count at 200.
  for (int pass = 0; pass < 30; ++pass) {
    for (int r = 0; r < 200; ++r) {
      g.setTextMatrix(r, (r + pass) % 5, QString("%1-%2").arg(r).arg(QString(pass * 7, u'p')));
    }
    g.RemoveItem(150);
    g.AddItem("new\trow");
  }
  EXPECT_EQ(g.Rows(), 200);
  // Row 3 lies above the removed row and so never shifts. Its last write was in pass 29, to column
  // 32 % 5 = 2, with 29 * 7 = 203 letters.
  EXPECT_EQ(g.TextMatrix(3, (3 + 29) % 5), QString("3-%1").arg(QString(29 * 7, u'p')));
  EXPECT_EQ(g.TextMatrix(199, 1), "row");
}

TEST(FlexGrid, StartsAsTheStandardControl) {
  FlexGrid g;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.BackColor(), -2147483643);
  EXPECT_EQ(g.BackColorBkg(), -2147483636);
  EXPECT_EQ(g.BackColorFixed(), -2147483633);
  EXPECT_EQ(g.BackColorSel(), -2147483635);
  EXPECT_EQ(g.ForeColor(), -2147483640);
  EXPECT_EQ(g.ForeColorFixed(), -2147483630);
  EXPECT_EQ(g.ForeColorSel(), -2147483634);
  EXPECT_EQ(g.GridColor(), 12632256);
  EXPECT_EQ(g.GridLinesFixed(), 2);
  EXPECT_EQ(g.ScrollBars(), 3);
  EXPECT_EQ(g.RowHeight(1), 240);
  // Colours hold red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
  // notation.
  EXPECT_EQ(g.screenColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(g.screenColor(0xFF0000), QColor(0, 0, 255));
}

TEST(FlexGrid, RowCountKeepsCellsAndHeaderOnlyGridHasRowZero) {
  Grade t(5, 3);
  FlexGrid *g = t.grid;
  g->setRow(4);
  // The cut takes the current row 4 away and leaves no data row, so row and selection fall back to
  // the fixed row 0.
  ASSERT_TRUE(g->setRows(1));
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->Row(), 0);
  EXPECT_EQ(g->RowSel(), 0);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->TextMatrix(0, 2), "0,2");
  g->setRows(3);
  EXPECT_EQ(g->TextMatrix(0, 1), "0,1");
  EXPECT_EQ(g->TextMatrix(1, 1), "") << "rows cut off come back empty";
  EXPECT_EQ(g->TextMatrix(2, 0), "");

  g->setCols(2);
  g->setCols(3);
  EXPECT_EQ(g->TextMatrix(0, 2), "") << "columns cut off come back empty";
  EXPECT_EQ(g->TextMatrix(0, 1), "0,1");

  // Just past the last row, just past the last column, and negative: each write is refused.
  // Reading outside the grid gives an empty text instead of failing.
  EXPECT_FALSE(g->setTextMatrix(3, 0, "x"));
  EXPECT_FALSE(g->setTextMatrix(0, 3, "x"));
  EXPECT_FALSE(g->setTextMatrix(-1, 0, "x"));
  EXPECT_EQ(g->TextMatrix(9, 9), "");
  EXPECT_FALSE(g->setFixedRows(4));
  EXPECT_FALSE(g->setRow(3));
}

TEST(FlexGrid, ClearEmptiesTextsAndFormatsButKeepsTheSize) {
  Grade t(4, 3);
  FlexGrid *g = t.grid;
  g->setColWidth(1, 3000);
  g->setRowHeight(2, 500);
  g->setRow(2);
  g->setCol(1);
  g->setCellFontBold(true);
  g->setCellBackColor(0x00FF00);
  g->Clear();
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->Cols(), 3);
  EXPECT_EQ(g->ColWidth(1), 3000);
  EXPECT_EQ(g->RowHeight(2), 500);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(g->TextMatrix(r, c), "");
    }
  }
  // Cell formats are read through the current cell. A colour of 0 means that the cell has none of
  // its own.
  EXPECT_FALSE(g->CellFontBold());
  EXPECT_EQ(g->CellBackColor(), 0);
}

TEST(FlexGrid, CellFormatsStayWithTheirCellsInAnyOrderOfWriting) {
  Grade t(3, 10);
  FlexGrid *g = t.grid;
  const auto at = [g](int r, int c) {
    g->setRow(r);
    g->setCol(c);
  };
  // Columns come out of order and one comes twice, so a format has to be inserted before, between
  // and after others, and also found again. Each colour contains its column number, which gives
  // away a mix-up.
  for (const int c : {5, 2, 7, 2}) {
    at(1, c);
    g->setCellBackColor(0x100 + c);
  }
  at(1, 7);
  // The cell already has a colour; making it bold must add to that format and not replace it.
  g->setCellFontBold(true);
  for (int c = 0; c < 10; ++c) {
    at(1, c);
    EXPECT_EQ(g->CellBackColor(), c == 5 || c == 2 || c == 7 ? 0x100 + c : 0) << c;
    EXPECT_EQ(g->CellFontBold(), c == 7) << c;
    at(2, c);
    EXPECT_EQ(g->CellBackColor(), 0) << c;
  }
  // Columns cut off take their formats with them.
  g->setCols(6);
  // Column 7 was cut and comes back without its format, while column 5 is the last one kept and
  // still has 0x105.
  g->setCols(10);
  at(1, 7);
  EXPECT_EQ(g->CellBackColor(), 0);
  EXPECT_FALSE(g->CellFontBold());
  at(1, 5);
  EXPECT_EQ(g->CellBackColor(), 0x105);
}

TEST(FlexGrid, CodeSetsCurrentCellAndSelectionInTheirOrder) {
  Grade t(6, 4);
  FlexGrid *g = t.grid;
  int events = 0;
  QObject::connect(g, &FlexGrid::EnterCell, [&] { ++events; });
  // Row then Col collapse the selection; ColSel then stretches it over the row.
  g->setRow(3);
  g->setCol(0);
  g->setColSel(g->Cols() - 1);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->RowSel(), 3);
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(g->ColSel(), 3);
  EXPECT_EQ(events, 0) << "changes made by code raise no event";
  g->setRow(5);
  EXPECT_EQ(g->ColSel(), 0) << "setting Row collapses the selection to the current cell";

  // A whole row selected and filled at once.
  g->setRow(2);
  g->setCol(0);
  g->setColSel(3);
  // With fill style 1 setText writes to every selected cell, with 0 only to the current one. The
  // selection has to be stretched before, since the text goes to whatever is selected at that
  // moment.
  g->setFillStyle(1);
  g->setText("x");
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(g->TextMatrix(2, c), "x");
  }
  EXPECT_EQ(g->TextMatrix(3, 0), "3,0");
  g->setFillStyle(0);
  g->setText("y");
  EXPECT_EQ(g->TextMatrix(2, 0), "y");
  EXPECT_EQ(g->TextMatrix(2, 1), "x");
}

TEST(FlexGrid, SortsDataRowsByTheKeyColumnsAndNeverMovesTheHeader) {
  FlexGrid g;
  g.setFixedCols(0);
  g.setCols(2);
  g.setRows(1);
  g.setTextMatrix(0, 0, "Title");
  const QStringList keys = {"10", "9", "b", "A", "100", "a"};
  for (int i = 0; i < keys.size(); ++i) {
    // Column 1 and the row value both hold the original position, so after a sort they tell where
    // each row came from.
    g.AddItem(keys[i] + "\t" + QString::number(i));
    g.setRowData(i + 1, i);
  }
  g.setRow(4);
  g.setCol(1);
  g.setCellFontBold(true); // row "A" is bold

  auto column = [&](int c) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) {
      out << g.TextMatrix(r, c);
    }
    return out;
  };
  // The current column is the sort key. Row equals RowSel here, so all data rows are sorted and
  // not just a range.
  g.setRow(0);
  g.setCol(0);
  ASSERT_TRUE(g.setSort(FlexGrid::flexSortGenericAscending));
  EXPECT_EQ(g.TextMatrix(0, 0), "Title");
  EXPECT_EQ(column(0), QStringList({"9", "10", "100", "A", "a", "b"}))
      << "numbers compare as numbers, texts without regard to case, ties keep their order";
  EXPECT_EQ(column(1), QStringList({"1", "0", "4", "3", "5", "2"}));
  EXPECT_EQ(g.RowData(4), 3) << "row values move with their rows";
  g.setRow(4);
  g.setCol(1);
  EXPECT_TRUE(g.CellFontBold()) << "cell formats move with their rows";

  g.setRow(0);
  g.setCol(0);
  g.setSort(FlexGrid::flexSortGenericDescending);
  // "A" still comes before "a": descending order reverses the comparison but not the order of
  // equal keys.
  EXPECT_EQ(column(0), QStringList({"b", "A", "a", "100", "10", "9"}));

  g.setRow(0);
  g.setCol(1);
  g.setSort(FlexGrid::flexSortNumericAscending);
  // Sorting by the original position also brings the keys back into their first order, which the
  // next case starts from.
  EXPECT_EQ(column(1), QStringList({"0", "1", "2", "3", "4", "5"}));

  // Only the rows Row..RowSel when they differ.
  g.setRow(1);
  g.setCol(0);
  g.setRowSel(3);
  g.setSort(FlexGrid::flexSortStringDescending);
  // Rows 1 to 3 held 10, 9 and b. Compared as texts, "9" is greater than "10", so descending gives
  // b, 9, 10; rows 4 to 6 are not touched.
  EXPECT_EQ(column(0), QStringList({"b", "9", "10", "A", "100", "a"}));
  EXPECT_FALSE(g.setSort(12));
}

TEST(FlexGrid, AddItemAndRemoveItemKeepTheHeaderAndTheCurrentPosition) {
  Grade t(10, 3);
  FlexGrid *g = t.grid;
  g->setRow(8);
  ASSERT_TRUE(g->RemoveItem(8));
  EXPECT_EQ(g->Rows(), 9);
  EXPECT_EQ(g->Row(), 8);
  EXPECT_EQ(g->TextMatrix(8, 0), "9,0") << "the next row moves into the removed row's place";
  ASSERT_TRUE(g->RemoveItem(8));
  EXPECT_EQ(g->Row(), 7) << "removing the last row makes the row above current";
  EXPECT_FALSE(g->RemoveItem(0)) << "a fixed row is never removed";
  EXPECT_FALSE(g->RemoveItem(8));

  // Four items go into three columns, so the last one is dropped; without an index the row goes to
  // the end.
  ASSERT_TRUE(g->AddItem("a\tb\tc\td"));
  EXPECT_EQ(g->Rows(), 9);
  EXPECT_EQ(g->TextMatrix(8, 0), "a");
  EXPECT_EQ(g->TextMatrix(8, 2), "c");
  ASSERT_TRUE(g->AddItem("first", 1));
  EXPECT_EQ(g->TextMatrix(1, 0), "first");
  EXPECT_EQ(g->TextMatrix(2, 0), "1,0");

  // Goes from the bottom up, so that a removal does not renumber the rows still to come.
  for (int r = g->Rows() - 1; r >= 1; --r) {
    EXPECT_TRUE(g->RemoveItem(r));
  }
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->Row(), 0);
  EXPECT_EQ(g->TextMatrix(0, 1), "0,1");
}

TEST(FlexGrid, ClickAndKeysMoveTheCurrentCellWithEvents) {
  Grade t(20, 4);
  FlexGrid *g = t.grid;
  QStringList log;
  QObject::connect(g, &FlexGrid::LeaveCell, [&] { log << "Leave"; });
  QObject::connect(g, &FlexGrid::EnterCell,
                   [&] { log << QString("Enter %1,%2").arg(g->Row()).arg(g->Col()); });
  QObject::connect(g, &FlexGrid::Click, [&] { log << "Click"; });
  // MouseRow and MouseCol give the cell under the pointer, which can differ from the current cell,
  // as the click on the header below shows.
  QObject::connect(g, &FlexGrid::MouseUp, [&](int, int, float, float) {
    log << QString("Up %1,%2").arg(g->MouseRow()).arg(g->MouseCol());
  });
  QObject::connect(g, &FlexGrid::DblClick, [&] { log << QString("Dbl %1").arg(g->Row()); });

  clickCell(g, 3, 2);
  EXPECT_EQ(log, QStringList({"Leave", "Enter 3,2", "Up 3,2", "Click"}));
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Col(), 2);

  log.clear();
  g->setFocus();
  key(g, Qt::Key_Down);
  key(g, Qt::Key_Left);
  EXPECT_EQ(log, QStringList({"Leave", "Enter 4,2", "Leave", "Enter 4,1"}));

  // A KeyDown handler can swallow a key before it moves anything.
  auto swallow = QObject::connect(g, &FlexGrid::KeyDown, [](int &KeyCode, int) {
    if (KeyCode == Keys::Down) {
      KeyCode = 0;
    }
  });
  key(g, Qt::Key_Down);
  EXPECT_EQ(g->Row(), 4);
  QObject::disconnect(swallow);

  // A click on the header reports its cell but leaves the current cell alone.
  log.clear();
  clickCell(g, 0, 3);
  EXPECT_EQ(log, QStringList({"Up 0,3", "Click"}));
  EXPECT_EQ(g->Row(), 4);

  // Double-click: the row under the pointer is current when DblClick comes.
  log.clear();
  const QPoint p = g->cellRect(6, 1).center();
  mouse(g, QEvent::MouseButtonPress, p);
  mouse(g, QEvent::MouseButtonRelease, p);
  mouse(g, QEvent::MouseButtonDblClick, p);
  mouse(g, QEvent::MouseButtonRelease, p);
  // The double-click event takes the place of the second press, and its release raises MouseUp but
  // no second Click. The cell is not entered again either, being current already.
  EXPECT_EQ(log, QStringList({"Leave", "Enter 6,1", "Up 6,1", "Click", "Dbl 6", "Up 6,1"}));
}

TEST(FlexGrid, SelectionByRowTakesTheWholeRowAndShowsItInTheSelectionColour) {
  Grade t(8, 4);
  FlexGrid *g = t.grid;
  g->setSelectionMode(FlexGrid::flexSelectionByRow);
  g->setBackColorSel(0x0000FF);
  g->setBackColor(0xFFFFFF);
  clickCell(g, 2, 2);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->RowSel(), 2);
  // The click was in column 2, but selection by row puts the current column at the first and
  // stretches ColSel to the last.
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(g->ColSel(), 3);
  clickCell(g, 5, 1, Qt::ShiftModifier);
  // With Shift the current row stays as the anchor and only RowSel follows the click.
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->RowSel(), 5);

  const QImage shot = g->viewport()->grab().toImage();
  // Row 4 lies within the selected rows 2 to 5 and row 6 outside. Both samples are in column 3,
  // away from the current cell in column 0, which may be drawn differently.
  const QRect inside = g->cellRect(4, 3);
  const QRect outside = g->cellRect(6, 3);
  EXPECT_EQ(QColor(shot.pixel(inside.left() + 2, inside.bottom() - 2)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(outside.left() + 2, outside.bottom() - 2)), QColor(255, 255, 255));

  g->setHighLight(FlexGrid::flexHighlightNever);
  const QImage plain = g->viewport()->grab().toImage();
  EXPECT_EQ(QColor(plain.pixel(inside.left() + 2, inside.bottom() - 2)), QColor(255, 255, 255));
}

TEST(FlexGrid, HiddenColumnsTakeNoSpaceAndTheKeyboardPassesThem) {
  Grade t(5, 4);
  FlexGrid *g = t.grid;
  g->setColWidth(0, 0);
  g->setColWidth(2, 0);
  EXPECT_TRUE(g->cellRect(1, 0).isEmpty());
  EXPECT_EQ(g->cellRect(1, 1).left(), 0);
  // A width of 0 hides a column, so column 3 begins right after column 1. The 1 is added because
  // QRect::right() is the last pixel inside.
  EXPECT_EQ(g->cellRect(1, 3).left(), g->cellRect(1, 1).right() + 1);
  int r, c;
  ASSERT_TRUE(g->cellAt(g->cellRect(1, 3).center(), r, c));
  EXPECT_EQ(c, 3);

  clickCell(g, 1, 1);
  g->setFocus();
  key(g, Qt::Key_Right);
  EXPECT_EQ(g->Col(), 3);
  key(g, Qt::Key_Left);
  EXPECT_EQ(g->Col(), 1);
  key(g, Qt::Key_Left);
  EXPECT_EQ(g->Col(), 1) << "the hidden first column is never entered";
  EXPECT_EQ(g->TextMatrix(1, 0), "1,0") << "a hidden column keeps its texts";
}

TEST(FlexGrid, UserResizesAColumnByDraggingItsHeaderEdge) {
  Grade t(5, 3);
  FlexGrid *g = t.grid;
  const int before = g->ColWidth(0);
  const QRect head = g->cellRect(0, 0);
  // One pixel inside the right border of the header cell, which is close enough to take hold of
  // the column's edge.
  const QPoint edge(head.right() - 1, head.center().y());
  mouse(g, QEvent::MouseButtonPress, edge);
  mouse(g, QEvent::MouseMove, edge + QPoint(40, 0));
  mouse(g, QEvent::MouseButtonRelease, edge + QPoint(40, 0));
  EXPECT_EQ(g->ColWidth(0), before) << "no resizing unless AllowUserResizing allows it";

  g->setAllowUserResizing(FlexGrid::flexResizeColumns);
  mouse(g, QEvent::MouseButtonPress, edge);
  mouse(g, QEvent::MouseMove, edge + QPoint(40, 0));
  mouse(g, QEvent::MouseButtonRelease, edge + QPoint(40, 0));
  // Widths are kept in units of which 15 make a pixel: 40 pixels are 600 units, and the tolerance
  // is one pixel.
  EXPECT_NEAR(g->ColWidth(0), before + 40 * 15, 15);
}

TEST(FlexGrid, ScrollingByTopRowAndKeyboardKeepsTheCurrentRowOnShow) {
  Grade t(1000, 3);
  FlexGrid *g = t.grid;
  int scrolls = 0;
  QObject::connect(g, &FlexGrid::Scroll, [&] { ++scrolls; });
  EXPECT_EQ(g->TopRow(), 1);
  ASSERT_TRUE(g->setTopRow(500));
  EXPECT_EQ(g->TopRow(), 500);
  // Row 0 is fixed and does not scroll, so it cannot be the top row.
  EXPECT_FALSE(g->setTopRow(0));
  int r, c;
  // Three pixels below the header lies the first scrolled row, so this shows that the rows really
  // moved and TopRow is not just a stored number.
  ASSERT_TRUE(g->cellAt(QPoint(5, g->cellRect(0, 0).bottom() + 3), r, c));
  EXPECT_EQ(r, 500);
  g->setTopRow(999);
  EXPECT_LT(g->TopRow(), 999) << "the last page stays full";
  EXPECT_FALSE(g->cellRect(999, 0).isEmpty());

  // The click gives the keyboard a starting point far down, so Ctrl+Home has to scroll as well as
  // move.
  clickCell(g, g->TopRow(), 0);
  g->setFocus();
  key(g, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->TopRow(), 1);
  EXPECT_GT(scrolls, 0);
  key(g, Qt::Key_PageDown);
  EXPECT_GT(g->Row(), 5);
  EXPECT_FALSE(g->cellRect(g->Row(), 0).isEmpty());
}

TEST(FlexGrid, RefusesSettingsOutsideTheirRanges) {
  FlexGrid g;
  struct Case {
    const char *name;
    std::function<bool(int)> set;
    int good, bad;
  };
  // Each entry pairs an accepted value with a refused one, mostly on either side of a limit.
  // MousePointer has a gap, taking 99 but not 16. For FormatString, v - 1 separators describe v
  // columns.
  const std::vector<Case> cases = {
      {"AllowUserResizing", [&](int v) { return g.setAllowUserResizing(v); }, 3, 4},
      {"FillStyle", [&](int v) { return g.setFillStyle(v); }, 1, 2},
      {"FocusRect", [&](int v) { return g.setFocusRect(v); }, 2, 3},
      {"GridLines", [&](int v) { return g.setGridLines(v); }, 3, -1},
      {"GridLineWidth", [&](int v) { return g.setGridLineWidth(v); }, 10, 0},
      {"HighLight", [&](int v) { return g.setHighLight(v); }, 2, 3},
      {"ScrollBars", [&](int v) { return g.setScrollBars(v); }, 0, 4},
      {"SelectionMode", [&](int v) { return g.setSelectionMode(v); }, 1, 3},
      {"TextStyle", [&](int v) { return g.setTextStyle(v); }, 4, 5},
      {"MousePointer", [&](int v) { return g.setMousePointer(v); }, 99, 16},
      {"ColAlignment", [&](int v) { return g.setColAlignment(0, v); }, 9, 10},
      {"CellAlignment", [&](int v) { return g.setCellAlignment(v); }, 7, 10},
      {"RowHeightMin", [&](int v) { return g.setRowHeightMin(v); }, 0, -1},
      {"Cols", [&](int v) { return g.setCols(v); }, FlexGrid::kMaxCols, FlexGrid::kMaxCols + 1},
      {"Rows", [&](int v) { return g.setRows(v); }, 2, -1},
      {"FormatString", [&](int v) { return g.setFormatString(QString(v - 1, u'|') + ";a"); },
       FlexGrid::kMaxCols, FlexGrid::kMaxCols + 1},
  };
  for (const Case &k : cases) {
    EXPECT_TRUE(k.set(k.good)) << k.name;
    EXPECT_FALSE(k.set(k.bad)) << k.name;
  }
  FlexGrid::GridFont f = g.Font();
  // f is a copy, so changing it does nothing until setFont accepts it; after the refusal the same
  // copy is corrected and used again.
  f.Size = 0;
  EXPECT_FALSE(g.setFont(f));
  f.Size = 9.75;
  f.Name = "Verdana";
  f.setBold(true);
  EXPECT_TRUE(g.setFont(f));
  EXPECT_EQ(g.Font().Weight, 700);
  EXPECT_DOUBLE_EQ(g.Font().Size, 9.75);
  EXPECT_EQ(g.Font().Name, "Verdana");
  EXPECT_EQ(g.CellFontName(), "Verdana") << "a cell without a format reads the grid's font";
}

TEST(FlexGrid, FilesDroppedAreReportedInOrder) {
  Grade t(2, 2);
  FlexGrid *g = t.grid;
  QStringList got;
  QObject::connect(g, &FlexGrid::OLEDragDrop,
                   [&](const QStringList &files, int, int, float, float) { got = files; });
  auto drop = [&] {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/m/a.mp3"), QUrl::fromLocalFile("/m/b c.mp3")});
    // A drop is preceded by an enter event, in which the target says whether it takes the data, so
    // both are sent as in a real drag.
    QDragEnterEvent enter(QPoint(10, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          {});
    QApplication::sendEvent(g->viewport(), &enter);
    QDropEvent e(QPointF(10, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(g->viewport(), &e);
    // By drag and drop custom a source may delete what was moved, so the grid must not answer Move
    // even though it is offered.
    EXPECT_NE(e.dropAction(), Qt::MoveAction);
  };
  drop();
  EXPECT_TRUE(got.isEmpty()) << "drops are refused unless OLEDropMode is 1";
  g->setOLEDropMode(1);
  drop();
  EXPECT_EQ(got, QStringList({"/m/a.mp3", "/m/b c.mp3"}));
}

TEST(FlexGrid, GridsWithoutRowsOrColumnsPaintAndIgnoreKeys) {
  Grade t(3, 3);
  FlexGrid *g = t.grid;
  // No cells at all, only a header row, and rows without columns. The empty grid comes first and
  // wipes the texts of Grade, which is why cell 0,0 reads empty in the later rounds too.
  for (auto [rows, cols] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{4, 0}}) {
    ASSERT_TRUE(g->setRows(rows));
    ASSERT_TRUE(g->setCols(cols));
    // Grabbing the viewport makes it paint at once, so a paint routine that needs at least one
    // cell would fail here.
    g->viewport()->grab();
    g->setFocus();
    key(g, Qt::Key_Down);
    key(g, Qt::Key_End, Qt::ControlModifier);
    mouse(g, QEvent::MouseButtonPress, QPoint(5, 5));
    mouse(g, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->TextMatrix(0, 0), "");
    EXPECT_TRUE(g->setSort(FlexGrid::flexSortGenericAscending));
  }
}

TEST(FlexGrid, ShiftAndDraggingStretchTheSelectionFromTheCurrentCell) {
  Grade t(10, 5);
  FlexGrid *g = t.grid;
  int changes = 0;
  QObject::connect(g, &FlexGrid::SelChange, [&] { ++changes; });
  clickCell(g, 2, 1);
  g->setFocus();
  key(g, Qt::Key_Down, Qt::ShiftModifier);
  key(g, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->RowSel(), 3);
  EXPECT_EQ(g->ColSel(), 2);
  // One change for the click and one for each of the two Shift keys.
  EXPECT_EQ(changes, 3);

  const QPoint from = g->cellRect(5, 0).center(), to = g->cellRect(7, 3).center();
  mouse(g, QEvent::MouseButtonPress, from);
  mouse(g, QEvent::MouseMove, to);
  mouse(g, QEvent::MouseButtonRelease, to);
  // The press sets a new anchor at 5,0 and the drag moves only the far end, to 7,3.
  EXPECT_EQ(g->Row(), 5);
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(g->RowSel(), 7);
  EXPECT_EQ(g->ColSel(), 3);
}

TEST(FlexGrid, FocusOutlineMarksTheCurrentCellButNeverAFixedOne) {
  Grade t(1, 3);
  FlexGrid *g = t.grid;
  g->setFixedRows(1);
  // A widget has the focus only while its window is active, so without this hasFocus in the helper
  // would be false.
  QApplication::setActiveWindow(&t.window);
  auto focusChangesThePicture = [g] {
    g->setFocus();
    EXPECT_TRUE(g->hasFocus());
    // The same grid is drawn with and without focus and nothing else changes in between, so any
    // difference between the pictures comes from the focus.
    const QImage focused = g->viewport()->grab().toImage();
    g->clearFocus();
    return focused != g->viewport()->grab().toImage();
  };
  // Only the header row: the current cell is a fixed one and shows no outline.
  EXPECT_FALSE(focusChangesThePicture());
  // With a data row the outline shows on its current cell.
  ASSERT_TRUE(g->setRows(2));
  ASSERT_TRUE(g->setRow(1));
  EXPECT_TRUE(focusChangesThePicture());
}
