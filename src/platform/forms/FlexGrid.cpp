/*
 * Shows and runs a grid of text cells with fixed rows and columns, a current cell, a selection and
 * scrolling by whole rows and columns. Setters store a checked value and ask for a repaint through
 * refresh or for new scroll ranges through updateScrollBars; paintEvent then reads the state
 * afresh. The texts sit packed in cells_ with one handle per row, so a handle must be released
 * before its row is dropped, and maybeCompact may run only while every handle in use is in rows_.
 * Mouse and keys end in setCurrentByUser, which raises the cell events, whereas setRow and setCol
 * raise none.
 */
#include "platform/forms/FlexGrid.h"

#include "platform/forms/EventGuard.h"

#include "platform/forms/Control.h"
#include "platform/forms/FlexCells.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The top bit marks a system colour, whose low byte is an index that screenColor looks up in the
// palette. Without the bit the value is a plain colour.
constexpr int kSystemColour = int(0x80000000u);
// In twips, like the widths and heights kept in columns_ and rows_; colWidthPx and rowHeightPx
// turn them into pixels.
constexpr int kDefaultColWidth = 960;
constexpr int kDefaultRowHeight = 240;
constexpr int kResizeGrip = 3;

int systemColour(int index) {
  return kSystemColour | index;
}

bool inRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

// A cell read as a number: optional blanks, sign, digits with at most one point.
template <class View> bool readsAsNumber(View s, double &value) {
  // " -12.5 ", ".5" and "5." are numbers; "1e5", "1,000", "-" and blanks are not. value is written
  // only on success.
  s = s.trimmed();
  if (s.isEmpty()) {
    return false;
  }
  qsizetype i = 0;
  if (QChar(s[0]) == u'+' || QChar(s[0]) == u'-') {
    ++i;
  }
  bool digits = false, point = false;
  for (qsizetype j = i; j < s.size(); ++j) {
    const QChar ch(s[j]);
    if (ch >= u'0' && ch <= u'9') {
      digits = true;
    } else if (ch == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digits) {
    return false;
  }
  value = s.toDouble();
  return true;
}

int alignmentFlags(int a) {
  int h = Qt::AlignLeft, v = Qt::AlignVCenter;
  // 0 to 2 are left, 3 to 5 centred and 6 to 8 right, with top, middle and bottom in turn inside
  // each three. 1 and values outside the list take the left middle.
  switch (a) {
  case 0:
    v = Qt::AlignTop;
    break;
  case 2:
    v = Qt::AlignBottom;
    break;
  case 3:
    h = Qt::AlignHCenter;
    v = Qt::AlignTop;
    break;
  case 4:
    h = Qt::AlignHCenter;
    break;
  case 5:
    h = Qt::AlignHCenter;
    v = Qt::AlignBottom;
    break;
  case 6:
    h = Qt::AlignRight;
    v = Qt::AlignTop;
    break;
  case 7:
    h = Qt::AlignRight;
    break;
  case 8:
    h = Qt::AlignRight;
    v = Qt::AlignBottom;
    break;
  default:
    break;
  }
  return h | v;
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent, const QString &name)
    : QAbstractScrollArea(parent), backColor_(systemColour(5)), backColorBkg_(systemColour(12)),
      backColorFixed_(systemColour(15)), backColorSel_(systemColour(13)),
      foreColor_(systemColour(8)), foreColorFixed_(systemColour(18)),
      foreColorSel_(systemColour(14)), gridColor_(0xC0C0C0), gridColorFixed_(0) {
  if (!name.isEmpty()) {
    setObjectName(name);
  }
  twipsX_ = Twips::perPixelX();
  twipsY_ = Twips::perPixelY();
  rows_.resize(2);
  cols_ = 2;
  columns_ = std::vector<Column>(2);
  setFocusPolicy(Qt::StrongFocus);
  // Moves without a pressed button have to arrive too, or mouseMoveEvent could not show the resize
  // cursor over a grip.
  viewport()->setMouseTracking(true);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  verticalScrollBar()->setTracking(scrollTrack_);
  horizontalScrollBar()->setTracking(scrollTrack_);
  applyFont();
  updateScrollBars();
}

FlexGrid::~FlexGrid() = default;

// ---- general properties ----

bool FlexGrid::setAllowUserResizing(int v) {
  if (!inRange(v, 0, 3)) {
    return false;
  }
  allowUserResizing_ = v;
  return true;
}

bool FlexGrid::setAppearance(int v) {
  if (!inRange(v, 0, 1)) {
    return false;
  }
  appearance_ = v;
  setFrameShadow(v == 1 ? QFrame::Sunken : QFrame::Plain);
  return true;
}

// The colour setters store the number as given. screenColor resolves it while painting, so a
// system colour follows a change of the palette.
void FlexGrid::setBackColor(int c) {
  backColor_ = c;
  refresh();
}
void FlexGrid::setBackColorBkg(int c) {
  backColorBkg_ = c;
  refresh();
}
void FlexGrid::setBackColorFixed(int c) {
  backColorFixed_ = c;
  refresh();
}
void FlexGrid::setBackColorSel(int c) {
  backColorSel_ = c;
  refresh();
}
void FlexGrid::setForeColor(int c) {
  foreColor_ = c;
  refresh();
}
void FlexGrid::setForeColorFixed(int c) {
  foreColorFixed_ = c;
  refresh();
}
void FlexGrid::setForeColorSel(int c) {
  foreColorSel_ = c;
  refresh();
}
void FlexGrid::setGridColor(int c) {
  gridColor_ = c;
  refresh();
}
void FlexGrid::setGridColorFixed(int c) {
  gridColorFixed_ = c;
  refresh();
}

bool FlexGrid::setBorderStyle(int v) {
  if (!inRange(v, 0, 1)) {
    return false;
  }
  borderStyle_ = v;
  setFrameShape(v == 1 ? QFrame::StyledPanel : QFrame::NoFrame);
  return true;
}

bool FlexGrid::setDragMode(int v) {
  if (!inRange(v, 0, 1)) {
    return false;
  }
  dragMode_ = v;
  return true;
}

bool FlexGrid::setFillStyle(int v) {
  if (!inRange(v, 0, 1)) {
    return false;
  }
  fillStyle_ = v;
  return true;
}

bool FlexGrid::setFocusRect(int v) {
  if (!inRange(v, 0, 2)) {
    return false;
  }
  focusRect_ = v;
  refresh();
  return true;
}

bool FlexGrid::setFont(const GridFont &f) {
  // The size test is a negation so that NaN, for which both comparisons are false, is refused as
  // well.
  if (f.Name.trimmed().isEmpty() || !(f.Size > 0 && f.Size <= 2048) ||
      !inRange(f.Charset, 0, 255) || !inRange(f.Weight, 0, 1000)) {
    return false;
  }
  font_ = f;
  applyFont();
  return true;
}

bool FlexGrid::setFontWidth(double w) {
  if (!(w >= 0 && w <= 2048)) {
    return false;
  }
  fontWidth_ = w;
  applyFont();
  return true;
}

void FlexGrid::applyFont() {
  QFont f(font_.Name);
  f.setPointSizeF(font_.Size);
  // setFont admits a Weight of 0, but QFont takes weights from 1 to 1000.
  f.setWeight(QFont::Weight(std::clamp(font_.Weight, 1, 1000)));
  f.setItalic(font_.Italic);
  f.setUnderline(font_.Underline);
  f.setStrikeOut(font_.Strikethrough);
  // At 0 the font keeps its natural width. Otherwise the stretch is a percentage: a fontWidth_ of
  // 9 and an average width of 8 give 9 / (8 * 0.75) * 100 = 150.
  if (fontWidth_ > 0) {
    const QFontMetricsF m(f);
    const double natural = m.averageCharWidth();
    if (natural > 0) {
      f.setStretch(std::clamp(int(fontWidth_ / (natural * 0.75) * 100.0), 1, 4000));
    }
  }
  drawFont_ = f;
  // The default row height is taken from drawFont_, so a new font can change how many rows fit.
  updateScrollBars();
  refresh();
}

// The part before ";" describes the columns, the part after it gives texts for the first column.
// "<Name|^Code|>Price;A|B" makes three columns, aligned left, centred and right, and three rows:
// the headings, then A and B. An empty string is stored and leaves the layout as it is.
bool FlexGrid::setFormatString(const QString &s) {
  const qsizetype semi = s.indexOf(u';');
  const QString colPart = semi < 0 ? s : s.left(semi);
  // n bars separate n + 1 columns, so kMaxCols bars are already one too many. The test comes
  // before anything is changed.
  if (colPart.count(u'|') >= kMaxCols) {
    return false;
  }
  formatString_ = s;
  if (s.isEmpty()) {
    return true;
  }
  const QString rowPart = semi < 0 ? QString() : s.mid(semi + 1);
  const QFontMetrics m(drawFont_);
  if (!colPart.isEmpty()) {
    const QStringList items = colPart.split(u'|');
    // Not fewer than fixedCols_, because setCols would cut the fixed columns down along with the
    // rest.
    setCols(std::max<int>(int(items.size()), fixedCols_));
    for (int c = 0; c < int(items.size()); ++c) {
      QString t = items[c];
      int align = -1;
      if (t.startsWith(u'<')) {
        align = flexAlignLeftCenter;
      } else if (t.startsWith(u'^')) {
        align = flexAlignCenterCenter;
      } else if (t.startsWith(u'>')) {
        align = flexAlignRightCenter;
      }
      if (align >= 0) {
        t.remove(0, 1);
        setColAlignment(c, align);
      }
      if (Rows() > 0) {
        setTextMatrix(0, c, t);
      }
      // paintCell insets the text by 3 pixels on either side, which takes 6 of the 8 added here. A
      // heading 40 pixels wide at 15 twips a pixel gives 48 * 15 = 720.
      setColWidth(c, (m.horizontalAdvance(t) + 8) * twipsX_);
    }
  }
  if (!rowPart.isEmpty()) {
    const QStringList items = rowPart.split(u'|');
    setRows(int(items.size()) + (colPart.isEmpty() ? 0 : 1));
    const int first = colPart.isEmpty() ? 0 : 1;
    for (int i = 0; i < int(items.size()); ++i) {
      if (cols_ > 0) {
        setTextMatrix(first + i, 0, items[i]);
      }
    }
  }
  return true;
}

bool FlexGrid::setGridLines(int v) {
  if (!inRange(v, 0, 3)) {
    return false;
  }
  gridLines_ = v;
  refresh();
  return true;
}

bool FlexGrid::setGridLinesFixed(int v) {
  if (!inRange(v, 0, 3)) {
    return false;
  }
  gridLinesFixed_ = v;
  refresh();
  return true;
}

bool FlexGrid::setGridLineWidth(int v) {
  if (!inRange(v, 1, 10)) {
    return false;
  }
  gridLineWidth_ = v;
  refresh();
  return true;
}

bool FlexGrid::setHighLight(int v) {
  if (!inRange(v, 0, 2)) {
    return false;
  }
  highLight_ = v;
  refresh();
  return true;
}

bool FlexGrid::setMergeCells(int v) {
  if (!inRange(v, 0, 4)) {
    return false;
  }
  mergeCells_ = v;
  return true;
}

bool FlexGrid::setMousePointer(int v) {
  if (!(inRange(v, 0, 15) || v == 99)) {
    return false;
  }
  mousePointer_ = v;
  applyCursor();
  return true;
}

void FlexGrid::applyCursor() {
  // The table has entries for 0 to 15, the range setMousePointer admits besides 99, so the index
  // below stays inside it.
  static const Qt::CursorShape shapes[] = {
      Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
      Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
      Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
      Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
  if (mousePointer_ == 0 || mousePointer_ == 99) {
    viewport()->unsetCursor();
  } else {
    viewport()->setCursor(shapes[mousePointer_]);
  }
}

bool FlexGrid::setRowHeightMin(int twips) {
  if (twips < 0) {
    return false;
  }
  rowHeightMin_ = twips;
  updateScrollBars();
  refresh();
  return true;
}

bool FlexGrid::setScrollBars(int v) {
  if (!inRange(v, 0, 3)) {
    return false;
  }
  scrollBars_ = v;
  updateScrollBars();
  return true;
}

void FlexGrid::setScrollTrack(bool on) {
  scrollTrack_ = on;
  verticalScrollBar()->setTracking(on);
  horizontalScrollBar()->setTracking(on);
}

bool FlexGrid::setSelectionMode(int v) {
  if (!inRange(v, 0, 2)) {
    return false;
  }
  selectionMode_ = v;
  refresh();
  return true;
}

bool FlexGrid::setTextStyle(int v) {
  if (!inRange(v, 0, 4)) {
    return false;
  }
  textStyle_ = v;
  refresh();
  return true;
}

bool FlexGrid::setTextStyleFixed(int v) {
  if (!inRange(v, 0, 4)) {
    return false;
  }
  textStyleFixed_ = v;
  refresh();
  return true;
}

void FlexGrid::setWordWrap(bool on) {
  wordWrap_ = on;
  refresh();
}

bool FlexGrid::setOLEDropMode(int v) {
  if (!inRange(v, 0, 1)) {
    return false;
  }
  oleDropMode_ = v;
  setAcceptDrops(v == 1);
  viewport()->setAcceptDrops(v == 1);
  return true;
}

// ---- layout ----

bool FlexGrid::setRows(int n) {
  if (n < 0) {
    return false;
  }
  // A text handle does not give its room back by itself, so the rows to be cut are released while
  // they can still be reached.
  for (size_t r = size_t(n); r < rows_.size(); ++r) {
    cells_.release(rows_[r].cells);
  }
  rows_.resize(size_t(n));
  // Growing row by row stays linear; only a large cut gives the room back.
  if (rows_.capacity() > 2 * rows_.size() + 1024) {
    rows_.shrink_to_fit();
  }
  maybeCompact();
  fixedRows_ = std::min(fixedRows_, n);
  clampCurrent();
  updateScrollBars();
  refresh();
  return true;
}

bool FlexGrid::setCols(int n) {
  if (n < 0 || n > kMaxCols) {
    return false;
  }
  if (n < cols_) {
    for (GridRow &row : rows_) {
      // The row keeps the room of the texts cut off. Its formats are sorted by column, so those to
      // erase form the tail of the vector.
      FlexCells::truncate(row.cells, n);
      if (row.formats) {
        auto &cells = row.formats->cells;
        cells.erase(std::lower_bound(cells.begin(), cells.end(), n, beforeColumn), cells.end());
      }
    }
  }
  cols_ = n;
  columns_.resize(size_t(n));
  fixedCols_ = std::min(fixedCols_, n);
  clampCurrent();
  updateScrollBars();
  refresh();
  return true;
}

bool FlexGrid::setFixedRows(int n) {
  if (n < 0 || n > Rows()) {
    return false;
  }
  fixedRows_ = n;
  updateScrollBars();
  refresh();
  return true;
}

bool FlexGrid::setFixedCols(int n) {
  if (n < 0 || n > cols_) {
    return false;
  }
  fixedCols_ = n;
  updateScrollBars();
  refresh();
  return true;
}

int FlexGrid::TopRow() const {
  if (Rows() <= fixedRows_) {
    return fixedRows_;
  }
  // topRow_ keeps the row last asked for and is bounded on reading, because the bound moves with
  // the window height and the row heights.
  return std::clamp(topRow_, fixedRows_, lastTopRow());
}

bool FlexGrid::setTopRow(int r) {
  if (r < fixedRows_ || r >= Rows()) {
    return false;
  }
  // The row may lie past lastTopRow; TopRow brings it back. No Scroll event is raised here.
  topRow_ = r;
  updateScrollBars();
  refresh();
  return true;
}

int FlexGrid::LeftCol() const {
  if (cols_ <= fixedCols_) {
    return fixedCols_;
  }
  return std::clamp(leftCol_, fixedCols_, lastLeftCol());
}

bool FlexGrid::setLeftCol(int c) {
  if (c < fixedCols_ || c >= cols_) {
    return false;
  }
  leftCol_ = c;
  updateScrollBars();
  refresh();
  return true;
}

int FlexGrid::ColAlignment(int c) const {
  return validCol(c) ? columns_[size_t(c)].alignment : 0;
}

bool FlexGrid::setColAlignment(int c, int v) {
  if (!validCol(c) || !inRange(v, 0, 9)) {
    return false;
  }
  columns_[size_t(c)].alignment = std::int8_t(v);
  refresh();
  return true;
}

int FlexGrid::ColWidth(int c) const {
  if (!validCol(c)) {
    return 0;
  }
  const int w = columns_[size_t(c)].width;
  return w >= 0 ? w : kDefaultColWidth;
}

// -1 returns the column to the default width and 0 hides it.
bool FlexGrid::setColWidth(int c, int twips) {
  if (!validCol(c) || twips < -1) {
    return false;
  }
  columns_[size_t(c)].width = twips;
  updateScrollBars();
  refresh();
  return true;
}

int FlexGrid::ColData(int c) const {
  return validCol(c) ? columns_[size_t(c)].data : 0;
}

bool FlexGrid::setColData(int c, int v) {
  if (!validCol(c)) {
    return false;
  }
  columns_[size_t(c)].data = v;
  return true;
}

int FlexGrid::RowData(int r) const {
  return validRow(r) ? rows_[size_t(r)].data : 0;
}

bool FlexGrid::setRowData(int r, int v) {
  if (!validRow(r)) {
    return false;
  }
  rows_[size_t(r)].data = v;
  return true;
}

int FlexGrid::defaultRowHeightTwips() const {
  const QFontMetrics m(drawFont_);
  // A font 20 pixels high at 15 twips a pixel needs 22 * 15 = 330 twips, more than the floor of
  // 240.
  return std::max(kDefaultRowHeight, (m.height() + 2) * twipsY_);
}

int FlexGrid::RowHeight(int r) const {
  if (!validRow(r)) {
    return 0;
  }
  const int h = rows_[size_t(r)].height;
  return h >= 0 ? h : defaultRowHeightTwips();
}

bool FlexGrid::setRowHeight(int r, int twips) {
  if (!validRow(r) || twips < -1) {
    return false;
  }
  rows_[size_t(r)].height = twips;
  updateScrollBars();
  refresh();
  return true;
}

int FlexGrid::colWidthPx(int c) const {
  const int w = ColWidth(c);
  if (w <= 0) {
    return 0;
  }
  // Rounds to the nearest pixel: at 15 twips a pixel, 960 gives (960 + 7) / 15 = 64. A width of 3
  // would round to 0 and make the column vanish, hence the floor of 1.
  return std::max(1, (w + twipsX_ / 2) / twipsX_);
}

int FlexGrid::rowHeightPx(int r) const {
  if (!validRow(r)) {
    return 0;
  }
  int h = rows_[size_t(r)].height;
  // 0 hides a row even when rowHeightMin_ is set, so this test has to come before the minimum is
  // applied.
  if (h == 0) {
    return 0;
  }
  if (h < 0) {
    h = defaultRowHeightTwips();
  }
  h = std::max(h, rowHeightMin_);
  return std::max(1, (h + twipsY_ / 2) / twipsY_);
}

// ---- texts ----

QString FlexGrid::TextMatrix(int r, int c) const {
  if (!validRow(r) || !validCol(c)) {
    return {};
  }
  return FlexCells::cell(rows_[size_t(r)].cells, c).toString();
}

// The view points into the row's packed run. A later write to the grid can move or free that run,
// so the view is for use at once.
QAnyStringView FlexGrid::TextView(int r, int c) const {
  if (!validRow(r) || !validCol(c)) {
    return {};
  }
  return FlexCells::cell(rows_[size_t(r)].cells, c);
}

bool FlexGrid::setTextMatrix(int r, int c, const QString &text) {
  if (!validRow(r) || !validCol(c)) {
    return false;
  }
  cells_.set(rows_[size_t(r)].cells, c, text);
  maybeCompact();
  refresh();
  return true;
}

bool FlexGrid::setRowUtf8(int r, const QByteArrayView *texts, int n) {
  if (!validRow(r) || n < 0 || n > cols_) {
    return false;
  }
  cells_.setRow(rows_[size_t(r)].cells, texts, n, FlexCells::utf8);
  maybeCompact();
  refresh();
  return true;
}

bool FlexGrid::setRowsUtf8(int first, int count, int n, const RowTexts &rowTexts) {
  // Written as a subtraction so that first + count cannot overflow. A first beyond Rows() makes
  // the right side negative and is refused too.
  if (count < 0 || first < 0 || count > Rows() - first || n < 0 || n > cols_) {
    return false;
  }
  std::vector<QByteArrayView> texts;
  try {
    for (int i = 0; i < count; ++i) {
      // Cleared for every row, so that a cell rowTexts leaves alone becomes empty instead of
      // repeating the row before. The callback gets an array of at least one entry even when n is
      // 0.
      texts.assign(size_t(std::max(n, 1)), QByteArrayView());
      rowTexts(i, texts.data());
      cells_.setRow(rows_[size_t(first + i)].cells, texts.data(), n, FlexCells::utf8);
    }
  } catch (...) {
    // Rows written before the exception stay written, so the store and the picture are brought up
    // to date before it travels on.
    maybeCompact();
    refresh();
    throw;
  }
  maybeCompact();
  refresh();
  return true;
}

// Row rows[i] takes over the run of item items[i] itself and not a copy, so an item is to be named
// once. All indexes are checked before anything changes, and on success the batch ends up empty.
bool FlexGrid::takeRows(const std::vector<int> &rows, FlexRows &batch,
                        const std::vector<std::size_t> &items) {
  if (rows.size() != items.size()) {
    return false;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!validRow(rows[i]) || items[i] >= batch.size()) {
      return false;
    }
  }
  std::vector<bool> given(batch.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FlexCells::Text &cells = rows_[size_t(rows[i])].cells;
    FlexCells::Text &taken = batch.texts_[items[i]];
    FlexCells::truncate(taken, cols_);
    // Cells past the batch row's keep their texts, as cell by cell writes would.
    const int kept = FlexCells::count(cells);
    // With 3 cells in the batch row and 5 stored in the grid's row, cells 3 and 4 are carried
    // over. They are written through batch.store_, which still owns the run being extended, and
    // before the old run is released.
    for (int c = batch.cells(items[i]); c < kept; ++c) {
      batch.store_.set(taken, c, FlexCells::cell(cells, c).toString());
    }
    cells_.release(cells);
    cells = taken;
    given[items[i]] = true;
  }
  for (std::size_t k = 0; k < batch.size(); ++k) {
    if (!given[k]) {
      // Items that no row asked for are counted as garbage, so a later compaction leaves them
      // behind.
      batch.store_.release(batch.texts_[k]);
    }
  }
  batch.texts_.clear();
  batch.counts_.clear();
  // Until this call the blocks of the runs just taken belong to the batch and would be freed with
  // it.
  cells_.adopt(batch.store_);
  maybeCompact();
  refresh();
  return true;
}

void FlexGrid::maybeCompact() {
  if (!cells_.wantsCompaction()) {
    return;
  }
  std::vector<FlexCells::Text *> texts;
  texts.reserve(rows_.size());
  for (GridRow &row : rows_) {
    // Empty rows are listed too, because their handles can still name room in a block that compact
    // is about to free.
    texts.push_back(&row.cells);
  }
  cells_.compact(texts);
}

template <class F> void FlexGrid::forFillRange(F f) {
  // With fillStyle_ at 0 a write reaches the current cell, otherwise the whole selection, which
  // the selection mode widens to full rows or columns. f gets valid indexes in both cases;
  // formatForWrite relies on that.
  if (fillStyle_ == 0) {
    if (validRow(row_) && validCol(col_)) {
      f(row_, col_);
    }
    return;
  }
  int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
  int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
  if (selectionMode_ == flexSelectionByRow) {
    c0 = 0;
    c1 = cols_ - 1;
  } else if (selectionMode_ == flexSelectionByColumn) {
    r0 = 0;
    r1 = Rows() - 1;
  }
  for (int r = std::max(r0, 0); r <= r1 && r < Rows(); ++r) {
    for (int c = std::max(c0, 0); c <= c1 && c < cols_; ++c) {
      f(r, c);
    }
  }
}

void FlexGrid::setText(const QString &text) {
  forFillRange([&](int r, int c) { cells_.set(rows_[size_t(r)].cells, c, text); });
  refresh();
}

bool FlexGrid::AddItem(const QString &item, int index) {
  if (index < -1 || index > Rows()) {
    return false;
  }
  // No compaction may run until this row is in rows_: it would miss the handle and free the blocks
  // that hold its texts.
  GridRow row;
  const QStringList parts = item.split(u'\t');
  // Tabs separate the cells, and fields beyond the last column are dropped.
  for (int c = 0; c < int(parts.size()) && c < cols_; ++c) {
    cells_.set(row.cells, c, parts[c]);
  }
  if (index == -1) {
    rows_.push_back(std::move(row));
  } else {
    rows_.insert(rows_.begin() + index, std::move(row));
  }
  updateScrollBars();
  refresh();
  return true;
}

bool FlexGrid::RemoveItem(int index) {
  if (index < fixedRows_ || index >= Rows()) {
    return false;
  }
  cells_.release(rows_[size_t(index)].cells);
  rows_.erase(rows_.begin() + index);
  maybeCompact();
  clampCurrent();
  updateScrollBars();
  refresh();
  return true;
}

void FlexGrid::Clear() {
  // The handles are emptied first because cells_.clear() takes away the blocks they point into.
  // Row heights, row data and the current cell stay as they are.
  for (GridRow &row : rows_) {
    row.cells = {};
    row.formats.reset();
  }
  cells_.clear();
  // A fill that follows at once reuses the room; what it leaves goes back to the
  // system after this pass of the event loop.
  if (cells_.hasSpares() && !sparesQueued_) {
    sparesQueued_ = true;
    // The queued call is tied to this object, so Qt drops it if the grid is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          sparesQueued_ = false;
          cells_.dropSpares();
        },
        Qt::QueuedConnection);
  }
  refresh();
}

bool FlexGrid::setSort(int order) {
  if (!inRange(order, 0, 8)) {
    return false;
  }
  if (order == flexSortNone || cols_ == 0) {
    return true;
  }
  int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
  // A selection within a single row means all rows below the fixed ones; a taller selection sorts
  // just its own rows.
  if (r0 == r1) {
    r0 = fixedRows_;
    r1 = Rows() - 1;
  }
  r0 = std::max(r0, fixedRows_);
  r1 = std::min(r1, Rows() - 1);
  if (r1 - r0 < 1) {
    return true;
  }
  // The selected columns are the sort keys, the leftmost first; a later one counts when those
  // before it are equal.
  const int c0 = std::clamp(std::min(col_, colSel_), 0, cols_ - 1);
  const int c1 = std::clamp(std::max(col_, colSel_), 0, cols_ - 1);
  const int keys = c1 - c0 + 1;
  const int n = r1 - r0 + 1;

  struct Key {
    QAnyStringView text;
    QString folded; // for the orders that ignore case
    double number = 0;
    bool isNumber = false;
  };
  const bool noCase = order <= flexSortGenericDescending ||
                      order == flexSortStringNoCaseAscending ||
                      order == flexSortStringNoCaseDescending;
  // Each cell is read and parsed once here instead of at every comparison. key.text is a view into
  // the packed runs, so no cell may be written until the sort is done.
  std::vector<Key> table(size_t(n) * size_t(keys));
  for (int i = 0; i < n; ++i) {
    const FlexCells::Text &packed = rows_[size_t(r0 + i)].cells;
    for (int k = 0; k < keys; ++k) {
      Key &key = table[size_t(i) * size_t(keys) + size_t(k)];
      key.text = FlexCells::cell(packed, c0 + k);
      key.isNumber =
          FlexCells::visit(key.text, [&key](auto v) { return readsAsNumber(v, key.number); });
      if (noCase && !(key.isNumber && order <= flexSortGenericDescending)) {
        key.folded = key.text.toString().toCaseFolded();
      }
    }
  }
  // Even orders run downwards. compareKey compares upwards in both cases and the sort below turns
  // the test round.
  const bool descending = order % 2 == 0;
  auto compareKey = [order](const Key &a, const Key &b) -> int {
    switch (order) {
    case flexSortGenericAscending:
    case flexSortGenericDescending:
      if (a.isNumber && b.isNumber) {
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
      }
      return QStringView(a.folded).compare(QStringView(b.folded));
    case flexSortNumericAscending:
    case flexSortNumericDescending: {
      // A text that is not a number counts as 0 and so lands between -1 and 1.
      const double x = a.isNumber ? a.number : 0, y = b.isNumber ? b.number : 0;
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case flexSortStringNoCaseAscending:
    case flexSortStringNoCaseDescending:
      return QStringView(a.folded).compare(QStringView(b.folded));
    default:
      return QAnyStringView::compare(a.text, b.text, Qt::CaseSensitive);
    }
  };
  std::vector<int> perm(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    perm[size_t(i)] = i;
  }
  // Afterwards perm[i] is the old place of the row that belongs at i. Turning the test round for a
  // descending sort, rather than reversing the result, leaves rows with equal keys in their old
  // order.
  std::stable_sort(perm.begin(), perm.end(), [&](int x, int y) {
    for (int k = 0; k < keys; ++k) {
      const int d = compareKey(table[size_t(x) * size_t(keys) + size_t(k)],
                               table[size_t(y) * size_t(keys) + size_t(k)]);
      if (d != 0) {
        return descending ? d > 0 : d < 0;
      }
    }
    return false;
  });
  table.clear();
  // Whole rows move, with their texts, formats, height and data. They pass through a second vector
  // because a target place can still hold a row that has yet to be moved.
  std::vector<GridRow> sorted;
  sorted.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    sorted.push_back(std::move(rows_[size_t(r0 + perm[size_t(i)])]));
  }
  std::move(sorted.begin(), sorted.end(), rows_.begin() + r0);
  refresh();
  return true;
}

// ---- current cell and selection ----

void FlexGrid::clampCurrent() {
  // In a grid without rows or columns the current cell is 0, 0 although no such cell exists, so
  // its users have to check validRow and validCol.
  const int lastRow = std::max(0, Rows() - 1);
  const int lastCol = std::max(0, cols_ - 1);
  row_ = std::clamp(row_, 0, lastRow);
  rowSel_ = std::clamp(rowSel_, 0, lastRow);
  col_ = std::clamp(col_, 0, lastCol);
  colSel_ = std::clamp(colSel_, 0, lastCol);
}

bool FlexGrid::setRow(int r) {
  if (!validRow(r)) {
    return false;
  }
  // Collapses the selection to the new current cell, its column included.
  row_ = rowSel_ = r;
  colSel_ = col_;
  refresh();
  return true;
}

bool FlexGrid::setCol(int c) {
  if (!validCol(c)) {
    return false;
  }
  col_ = colSel_ = c;
  rowSel_ = row_;
  refresh();
  return true;
}

bool FlexGrid::setRowSel(int r) {
  if (!validRow(r)) {
    return false;
  }
  rowSel_ = r;
  refresh();
  return true;
}

bool FlexGrid::setColSel(int c) {
  if (!validCol(c)) {
    return false;
  }
  colSel_ = c;
  refresh();
  return true;
}

void FlexGrid::setRedraw(bool on) {
  redraw_ = on;
  // While redraw_ is off, refresh and updateScrollBars drop their requests. Turning it on makes up
  // for them, and has to set redraw_ first for updateScrollBars to act.
  if (on) {
    updateScrollBars();
    updatePending_ = true;
    viewport()->update();
  }
}

// ---- cell formats ----

static_assert(FlexGrid::kMaxCols <= INT16_MAX, "a cell format keeps its column in 16 bits");

bool FlexGrid::beforeColumn(const CellFormat &format, int col) {
  return format.col < col;
}

const FlexGrid::CellFormat *FlexGrid::format(int r, int c) const {
  if (!validRow(r) || !validCol(c)) {
    return nullptr;
  }
  const auto &f = rows_[size_t(r)].formats;
  if (!f) {
    return nullptr;
  }
  // Formats are sorted by col with one entry per column. No entry means that the cell has no
  // format of its own.
  const auto at = std::lower_bound(f->cells.begin(), f->cells.end(), c, beforeColumn);
  return at != f->cells.end() && at->col == c ? &*at : nullptr;
}

// r must be a valid row. The pointer holds until the next insertion into the same row, which can
// move the vector's entries.
FlexGrid::CellFormat *FlexGrid::formatForWrite(int r, int c) {
  auto &f = rows_[size_t(r)].formats;
  if (!f) {
    f = std::make_unique<RowFormats>();
  }
  // Room for the cells written only; a row is mostly written from left to right.
  auto &cells = f->cells;
  // Several properties set on one cell in succession find it here without a search.
  if (!cells.empty() && cells.back().col == c) {
    return &cells.back();
  }
  auto at = cells.empty() || cells.back().col < c
                ? cells.end()
                : std::lower_bound(cells.begin(), cells.end(), c, beforeColumn);
  if (at == cells.end() || at->col != c) {
    at = cells.insert(at, CellFormat{});
    at->col = std::int16_t(c);
  }
  return &*at;
}

int FlexGrid::CellAlignment() const {
  const CellFormat *f = format(row_, col_);
  return f ? f->alignment : 0;
}

bool FlexGrid::setCellAlignment(int v) {
  if (!inRange(v, 0, 9)) {
    return false;
  }
  forFillRange([&](int r, int c) { formatForWrite(r, c)->alignment = std::int8_t(v); });
  refresh();
  return true;
}

int FlexGrid::CellBackColor() const {
  const CellFormat *f = format(row_, col_);
  return f ? f->backColor : 0;
}

void FlexGrid::setCellBackColor(int colour) {
  forFillRange([&](int r, int c) { formatForWrite(r, c)->backColor = colour; });
  refresh();
}

int FlexGrid::CellForeColor() const {
  const CellFormat *f = format(row_, col_);
  return f ? f->foreColor : 0;
}

void FlexGrid::setCellForeColor(int colour) {
  forFillRange([&](int r, int c) { formatForWrite(r, c)->foreColor = colour; });
  refresh();
}

bool FlexGrid::CellFontBold() const {
  const CellFormat *f = format(row_, col_);
  // A negative value means not set, and the grid's own font answers instead. italic, fontSize and
  // textStyle are read in the same way.
  return f && f->bold >= 0 ? f->bold != 0 : font_.Bold;
}

void FlexGrid::setCellFontBold(bool on) {
  forFillRange([&](int r, int c) { formatForWrite(r, c)->bold = on ? 1 : 0; });
  refresh();
}

bool FlexGrid::CellFontItalic() const {
  const CellFormat *f = format(row_, col_);
  return f && f->italic >= 0 ? f->italic != 0 : font_.Italic;
}

void FlexGrid::setCellFontItalic(bool on) {
  forFillRange([&](int r, int c) { formatForWrite(r, c)->italic = on ? 1 : 0; });
  refresh();
}

QString FlexGrid::CellFontName() const {
  const CellFormat *f = format(row_, col_);
  return f && !f->fontName.isNull() ? f->fontName : font_.Name;
}

void FlexGrid::setCellFontName(const QString &name) {
  // A null fontName marks a cell without a font name of its own, so a null argument is replaced by
  // a non-null string before it is stored.
  const QString stored = name.isNull() ? QStringLiteral("") : name;
  forFillRange([&](int r, int c) { formatForWrite(r, c)->fontName = stored; });
  refresh();
}

double FlexGrid::CellFontSize() const {
  const CellFormat *f = format(row_, col_);
  return f && f->fontSize >= 0 ? double(f->fontSize) : font_.Size;
}

bool FlexGrid::setCellFontSize(double points) {
  if (!(points > 0 && points <= 2048)) {
    return false;
  }
  forFillRange([&](int r, int c) { formatForWrite(r, c)->fontSize = float(points); });
  refresh();
  return true;
}

int FlexGrid::CellTextStyle() const {
  const CellFormat *f = format(row_, col_);
  return f && f->textStyle >= 0 ? f->textStyle : textStyle_;
}

bool FlexGrid::setCellTextStyle(int v) {
  if (!inRange(v, 0, 4)) {
    return false;
  }
  forFillRange([&](int r, int c) { formatForWrite(r, c)->textStyle = std::int8_t(v); });
  refresh();
  return true;
}

// ---- geometry ----

void FlexGrid::refresh() {
  // One pending update is enough: a fill of many cells asks for it once.
  if (redraw_ && !updatePending_) {
    // paintEvent clears the flag, after which the next change can ask again.
    updatePending_ = true;
    viewport()->update();
  }
}

int FlexGrid::lastTopRow() const {
  int fixed = 0;
  for (int r = 0; r < fixedRows_ && r < Rows(); ++r) {
    fixed += rowHeightPx(r);
  }
  const int avail = viewport()->height() - fixed;
  int r = Rows() - 1, used = 0;
  // Walks up from the last row while whole rows fit. With 10 rows of 30 pixels, none of them
  // fixed, and 100 pixels of height, rows 9, 8 and 7 fit and the result is 7.
  while (r >= fixedRows_) {
    const int h = rowHeightPx(r);
    if (used + h > avail) {
      break;
    }
    used += h;
    --r;
  }
  // If not even the last row fits, r + 1 equals Rows(), and the upper bound brings it back to the
  // last row.
  return std::clamp(r + 1, fixedRows_, std::max(fixedRows_, Rows() - 1));
}

// The same walk as in lastTopRow, over the column widths.
int FlexGrid::lastLeftCol() const {
  int fixed = 0;
  for (int c = 0; c < fixedCols_ && c < cols_; ++c) {
    fixed += colWidthPx(c);
  }
  const int avail = viewport()->width() - fixed;
  int c = cols_ - 1, used = 0;
  while (c >= fixedCols_) {
    const int w = colWidthPx(c);
    if (used + w > avail) {
      break;
    }
    used += w;
    --c;
  }
  return std::clamp(c + 1, fixedCols_, std::max(fixedCols_, cols_ - 1));
}

void FlexGrid::updateScrollBars() {
  // Once per pass of the event loop, however many rows a loop adds.
  if (!redraw_ || barsQueued_) {
    return;
  }
  // Sizes are read when the queued call runs, so changes made later in the same pass are included.
  barsQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        barsQueued_ = false;
        syncScrollBars();
      },
      Qt::QueuedConnection);
}

void FlexGrid::syncScrollBars() {
  if (!redraw_) {
    return;
  }
  // scrollBars_ is a pair of bits: 1 allows the horizontal bar, 2 the vertical one and 3 both.
  setVerticalScrollBarPolicy(scrollBars_ & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(scrollBars_ & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Setting a bar's range or value can call scrollContentsBy. The flag keeps that from being taken
  // for a scroll by the user and raising Scroll.
  syncingBars_ = true;
  QScrollBar *v = verticalScrollBar();
  const int lastTop = Rows() > fixedRows_ ? lastTopRow() : fixedRows_;
  // The bars count rows and columns, not pixels, and begin at the first one that is not fixed.
  v->setRange(fixedRows_, lastTop);
  v->setPageStep(std::max(1, viewport()->height() / std::max(1, rowHeightPx(TopRow()))));
  v->setValue(TopRow());
  QScrollBar *h = horizontalScrollBar();
  const int lastLeft = cols_ > fixedCols_ ? lastLeftCol() : fixedCols_;
  h->setRange(fixedCols_, lastLeft);
  h->setPageStep(std::max(1, lastLeft - fixedCols_ > 0 ? 2 : 1));
  h->setValue(LeftCol());
  syncingBars_ = false;
}

void FlexGrid::scrollContentsBy(int, int) {
  if (syncingBars_) {
    return;
  }
  // The bar values are row and column indexes and are used as they stand; the pixel steps passed
  // in are ignored.
  const int top = verticalScrollBar()->value();
  const int left = horizontalScrollBar()->value();
  if (top != TopRow() || left != LeftCol()) {
    topRow_ = top;
    leftCol_ = left;
    EventGuard::run([&] { emit Scroll(); });
  }
  refresh();
}

void FlexGrid::resizeEvent(QResizeEvent *e) {
  QAbstractScrollArea::resizeEvent(e);
  syncScrollBars();
}

// A cell cut by the viewport's edge is returned whole. One that is hidden, scrolled away or
// outside the viewport gives an empty rectangle.
QRect FlexGrid::cellRect(int r, int c) const {
  if (!validRow(r) || !validCol(c)) {
    return {};
  }
  int x = 0, y = 0;
  if (c < fixedCols_) {
    for (int i = 0; i < c; ++i) {
      x += colWidthPx(i);
    }
  } else {
    for (int i = 0; i < fixedCols_; ++i) {
      x += colWidthPx(i);
    }
    const int left = LeftCol();
    if (c < left) {
      return {};
    }
    // Stopping at the edge spares the walk to a far column: x then lies outside the viewport and
    // the intersection test below gives an empty result.
    for (int i = left; i < c && x < viewport()->width(); ++i) {
      x += colWidthPx(i);
    }
  }
  if (r < fixedRows_) {
    for (int i = 0; i < r; ++i) {
      y += rowHeightPx(i);
    }
  } else {
    for (int i = 0; i < fixedRows_; ++i) {
      y += rowHeightPx(i);
    }
    const int top = TopRow();
    if (r < top) {
      return {};
    }
    for (int i = top; i < r && y < viewport()->height(); ++i) {
      y += rowHeightPx(i);
    }
  }
  const QRect rect(x, y, colWidthPx(c), rowHeightPx(r));
  if (rect.isEmpty() || !rect.intersects(viewport()->rect())) {
    return {};
  }
  return rect;
}

bool FlexGrid::cellAt(QPoint p, int &r, int &c) const {
  // Either both indexes are found or both end as -1, so callers can test r and c without the
  // return value. Fixed rows and columns are searched first, then the scrolled ones from TopRow
  // and LeftCol on. Hidden ones have no extent and cannot match.
  r = c = -1;
  if (p.x() < 0 || p.y() < 0) {
    return false;
  }
  int y = 0;
  for (int i = 0; i < fixedRows_ && i < Rows(); ++i) {
    const int h = rowHeightPx(i);
    if (p.y() < y + h) {
      r = i;
      break;
    }
    y += h;
  }
  for (int i = TopRow(); r < 0 && i < Rows() && y <= p.y(); ++i) {
    const int h = rowHeightPx(i);
    if (p.y() < y + h) {
      r = i;
    }
    y += h;
  }
  int x = 0;
  for (int i = 0; i < fixedCols_ && i < cols_; ++i) {
    const int w = colWidthPx(i);
    if (p.x() < x + w) {
      c = i;
      break;
    }
    x += w;
  }
  for (int i = LeftCol(); c < 0 && i < cols_ && x <= p.x(); ++i) {
    const int w = colWidthPx(i);
    if (p.x() < x + w) {
      c = i;
    }
    x += w;
  }
  if (r < 0 || c < 0) {
    r = c = -1;
    return false;
  }
  return true;
}

// ---- painting ----

QColor FlexGrid::screenColor(int colour) const {
  if (colour & kSystemColour) {
    const QPalette &pal = palette();
    switch (colour & 0xFF) {
    case 0:
      return pal.color(QPalette::Button);
    case 1:
      return pal.color(QPalette::Window);
    case 2:
      return pal.color(QPalette::Highlight);
    case 5:
      return pal.color(QPalette::Base);
    case 6:
      return pal.color(QPalette::Shadow);
    case 7:
    case 8:
      return pal.color(QPalette::Text);
    case 9:
      return pal.color(QPalette::HighlightedText);
    case 12:
      return pal.color(QPalette::Mid);
    case 13:
      return pal.color(QPalette::Highlight);
    case 14:
      return pal.color(QPalette::HighlightedText);
    case 15:
      return pal.color(QPalette::Button);
    case 16:
      return pal.color(QPalette::Dark);
    case 17:
      return pal.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return pal.color(QPalette::ButtonText);
    case 20:
      return pal.color(QPalette::Light);
    case 21:
      return pal.color(QPalette::Shadow);
    case 22:
      return pal.color(QPalette::Midlight);
    case 23:
      return pal.color(QPalette::ToolTipText);
    case 24:
      return pal.color(QPalette::ToolTipBase);
    default:
      return pal.color(QPalette::Window);
    }
  }
  // Red is in the low byte: 0x0000FF is pure red and 0xFF0000 pure blue.
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

bool FlexGrid::inSelection(int r, int c) const {
  if (highLight_ == flexHighlightNever || (highLight_ == flexHighlightWithFocus && !hasFocus())) {
    return false;
  }
  // The selection can reach from the current cell in either direction, hence the minimum and
  // maximum.
  const bool rowIn = r >= std::min(row_, rowSel_) && r <= std::max(row_, rowSel_);
  const bool colIn = c >= std::min(col_, colSel_) && c <= std::max(col_, colSel_);
  switch (selectionMode_) {
  case flexSelectionByRow:
    return rowIn;
  case flexSelectionByColumn:
    return colIn;
  default:
    if (r == row_ && c == col_) {
      return false; // the current cell keeps its colours and shows the focus
    }
    return rowIn && colIn;
  }
}

// Selection colours win over a cell's own, but a fixed cell does not show as selected. In a cell
// format the colour 0 means none of its own, and the grid's colour for that kind of cell is used.
void FlexGrid::paintCell(QPainter &p, const QRect &rect, int r, int c, bool fixed, bool focused) {
  const CellFormat *f = format(r, c);
  const bool selected = !fixed && inSelection(r, c);
  QColor back, fore;
  if (fixed) {
    back = screenColor(f && f->backColor ? f->backColor : backColorFixed_);
    fore = screenColor(f && f->foreColor ? f->foreColor : foreColorFixed_);
  } else if (selected) {
    back = screenColor(backColorSel_);
    fore = screenColor(foreColorSel_);
  } else {
    back = screenColor(f && f->backColor ? f->backColor : backColor_);
    fore = screenColor(f && f->foreColor ? f->foreColor : foreColor_);
  }
  p.fillRect(rect, back);

  const QString text = FlexCells::cell(rows_[size_t(r)].cells, c).toString();
  if (!text.isEmpty()) {
    int align = f && f->alignment ? f->alignment : columns_[size_t(c)].alignment;
    // General alignment is settled by the content: numbers go to the right, other texts to the
    // left.
    if (align == flexAlignGeneral) {
      double ignored;
      align =
          readsAsNumber(QStringView(text), ignored) ? flexAlignRightCenter : flexAlignLeftCenter;
    }
    int flags = alignmentFlags(align);
    if (wordWrap_) {
      flags |= Qt::TextWordWrap;
    }
    // drawFont_ is copied and changed just for cells with a font setting of their own; the others
    // use it directly.
    if (f && (f->bold >= 0 || f->italic >= 0 || !f->fontName.isNull() || f->fontSize >= 0)) {
      QFont cf = drawFont_;
      if (!f->fontName.isNull()) {
        cf.setFamily(f->fontName);
      }
      if (f->fontSize > 0) {
        cf.setPointSizeF(f->fontSize);
      }
      if (f->bold >= 0) {
        cf.setBold(f->bold != 0);
      }
      if (f->italic >= 0) {
        cf.setItalic(f->italic != 0);
      }
      p.setFont(cf);
    } else {
      p.setFont(drawFont_);
    }
    const QRect inner = rect.adjusted(3, 1, -3, -1);
    const int style =
        f && f->textStyle >= 0 ? f->textStyle : (fixed ? textStyleFixed_ : textStyle_);
    // A copy shifted by one pixel goes first and the text is drawn over it. Styles 1 and 3 use
    // white for a raised look, 2 and 4 the dark shade.
    if (style != 0) {
      const bool raised = style == 1 || style == 3;
      p.setPen(raised ? QColor(Qt::white) : screenColor(systemColour(16)));
      p.drawText(inner.translated(1, 1), flags, text);
    }
    p.setPen(fore);
    p.drawText(inner, flags, text);
  }

  const int lines = fixed ? gridLinesFixed_ : gridLines_;
  if (lines != 0) {
    const QColor flat = screenColor(fixed ? gridColorFixed_ : gridColor_);
    const int lw = gridLineWidth_;
    if (lines == 1) {
      // Flat lines lie inside the cell along its right and bottom edges, so neighbours do not
      // double them. right() is the last pixel of the cell: with pixels 0 to 9 and a line width of
      // 2 the line starts at 9 - 2 + 1 = 8.
      p.fillRect(QRect(rect.right() - lw + 1, rect.top(), lw, rect.height()), flat);
      p.fillRect(QRect(rect.left(), rect.bottom() - lw + 1, rect.width(), lw), flat);
    } else {
      const QColor light = screenColor(systemColour(20));
      const QColor dark = screenColor(systemColour(16));
      // 2 puts the dark shade at the top and left for a sunken look; 3 is the reverse.
      const QColor topLeft = lines == 2 ? dark : light;
      const QColor bottomRight = lines == 2 ? light : dark;
      p.fillRect(QRect(rect.left(), rect.top(), rect.width(), lw), topLeft);
      p.fillRect(QRect(rect.left(), rect.top(), lw, rect.height()), topLeft);
      p.fillRect(QRect(rect.right() - lw + 1, rect.top(), lw, rect.height()), bottomRight);
      p.fillRect(QRect(rect.left(), rect.bottom() - lw + 1, rect.width(), lw), bottomRight);
    }
  }

  if (focused && focusRect_ != 0) {
    QPen pen(fore, focusRect_ == 2 ? 2 : 1, focusRect_ == 2 ? Qt::SolidLine : Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // With a pen one pixel wide, drawRect reaches one pixel beyond the rectangle's width and
    // height. Taking 2 off the right and bottom therefore leaves the same margin as 1 at the left
    // and top.
    p.drawRect(rect.adjusted(1, 1, -2, -2));
  }
}

void FlexGrid::paintEvent(QPaintEvent *) {
  // Cleared even when redraw_ is off, or refresh would go on waiting for a paint that has already
  // happened.
  updatePending_ = false;
  if (!redraw_) {
    return;
  }
  QPainter p(viewport());
  const QRect area = viewport()->rect();
  p.fillRect(area, screenColor(backColorBkg_));

  // Positions are worked out once per row and column and then combined for the cells. The walks
  // stop at the viewport's edge, so rows and columns beyond it get no span, nor do hidden ones.
  struct Span {
    int index, start, size;
  };
  std::vector<Span> rowSpans, colSpans;
  int y = 0;
  for (int r = 0; r < fixedRows_ && r < Rows() && y < area.height(); ++r) {
    const int h = rowHeightPx(r);
    if (h > 0) {
      rowSpans.push_back({r, y, h});
    }
    y += h;
  }
  for (int r = TopRow(); r < Rows() && y < area.height(); ++r) {
    const int h = rowHeightPx(r);
    if (h > 0) {
      rowSpans.push_back({r, y, h});
    }
    y += h;
  }
  int x = 0;
  for (int c = 0; c < fixedCols_ && c < cols_ && x < area.width(); ++c) {
    const int w = colWidthPx(c);
    if (w > 0) {
      colSpans.push_back({c, x, w});
    }
    x += w;
  }
  for (int c = LeftCol(); c < cols_ && x < area.width(); ++c) {
    const int w = colWidthPx(c);
    if (w > 0) {
      colSpans.push_back({c, x, w});
    }
    x += w;
  }
  const bool focusShown = hasFocus();
  for (const Span &rs : rowSpans) {
    for (const Span &cs : colSpans) {
      const bool fixed = rs.index < fixedRows_ || cs.index < fixedCols_;
      // The focus outline marks the current cell, never a fixed one.
      const bool focused = focusShown && !fixed && rs.index == row_ && cs.index == col_ &&
                           selectionMode_ == flexSelectionFree;
      // Holds text, grid lines and focus outline to the cell's own area.
      p.setClipRect(QRect(cs.start, rs.start, cs.size, rs.size));
      paintCell(p, QRect(cs.start, rs.start, cs.size, rs.size), rs.index, cs.index, fixed, focused);
    }
  }
}

// ---- mouse and keyboard ----

int FlexGrid::resizeHandleAt(QPoint p, bool &isColumn) const {
  // Columns are resized in the fixed rows, and rows in the fixed columns. isColumn has a meaning
  // only when the result is not -1.
  int r, c;
  if (!cellAt(p, r, c)) {
    return -1;
  }
  if ((allowUserResizing_ & flexResizeColumns) && r < fixedRows_) {
    const QRect rect = cellRect(r, c);
    isColumn = true;
    // For a column on pixels 0 to 63 the grip covers 60 to 63. The test on the left edge below
    // adds pixels 64 to 67 of the next column, so the border can be caught from both sides.
    if (p.x() >= rect.right() - kResizeGrip) {
      return c;
    }
    if (p.x() <= rect.left() + kResizeGrip) {
      // The border belongs to the nearest column on the left that is on screen; hidden and
      // scrolled-away ones have an empty rectangle and are passed over.
      for (int i = c - 1; i >= 0; --i) {
        if (!cellRect(r, i).isEmpty()) {
          return i;
        }
      }
    }
  }
  if ((allowUserResizing_ & flexResizeRows) && c < fixedCols_) {
    const QRect rect = cellRect(r, c);
    isColumn = false;
    if (p.y() >= rect.bottom() - kResizeGrip) {
      return r;
    }
  }
  return -1;
}

// Scrolls no further than needed to show the cell, and not at all in a direction where the cell is
// fixed.
void FlexGrid::ensureVisible(int r, int c) {
  bool changed = false;
  if (r >= fixedRows_ && r < Rows()) {
    if (r < TopRow()) {
      topRow_ = r;
      changed = true;
    } else {
      int fixed = 0;
      for (int i = 0; i < fixedRows_; ++i) {
        fixed += rowHeightPx(i);
      }
      const int avail = viewport()->height() - fixed;
      int used = 0, top = r;
      // Counts upwards from r to find the highest top row that still shows r whole. With rows of
      // 30 pixels and 100 available, r = 9 fits together with 8 and 7, so the top row becomes 7.
      while (top >= fixedRows_ && used + rowHeightPx(top) <= avail) {
        used += rowHeightPx(top);
        --top;
      }
      top = std::max(top + 1, fixedRows_);
      if (top > TopRow()) {
        // A row taller than the room leaves top at r + 1; the minimum makes r itself the top row.
        topRow_ = std::min(top, r);
        changed = true;
      }
    }
  }
  if (c >= fixedCols_ && c < cols_) {
    if (c < LeftCol()) {
      leftCol_ = c;
      changed = true;
    } else {
      int fixed = 0;
      for (int i = 0; i < fixedCols_; ++i) {
        fixed += colWidthPx(i);
      }
      const int avail = viewport()->width() - fixed;
      int used = 0, left = c;
      while (left >= fixedCols_ && used + colWidthPx(left) <= avail) {
        used += colWidthPx(left);
        --left;
      }
      left = std::max(left + 1, fixedCols_);
      if (left > LeftCol()) {
        leftCol_ = std::min(left, c);
        changed = true;
      }
    }
  }
  if (changed) {
    updateScrollBars();
    // Raised here because the bars follow later under syncingBars_, where scrollContentsBy stays
    // silent.
    EventGuard::run([&] { emit Scroll(); });
  }
}

// Extending moves the far corner of the selection and keeps the current cell; otherwise both go to
// r, c. The row and column modes then stretch the selection to the last column or the last row.
void FlexGrid::setCurrentByUser(int r, int c, bool extend) {
  int newRow = row_, newCol = col_, newRowSel, newColSel;
  if (extend) {
    newRowSel = r;
    newColSel = c;
  } else {
    newRow = newRowSel = r;
    newCol = newColSel = c;
  }
  if (selectionMode_ == flexSelectionByRow) {
    if (!extend) {
      newCol = std::min(fixedCols_, cols_ - 1);
    }
    newColSel = cols_ - 1;
  } else if (selectionMode_ == flexSelectionByColumn) {
    if (!extend) {
      newRow = std::min(fixedRows_, Rows() - 1);
    }
    newRowSel = Rows() - 1;
  }
  // The events have a fixed order: LeaveCell while row_ and col_ still name the old cell, then,
  // with the new state in place, RowColChange, EnterCell and SelChange.
  const bool cellChanges = newRow != row_ || newCol != col_;
  const bool selChanges = cellChanges || newRowSel != rowSel_ || newColSel != colSel_;
  if (cellChanges) {
    EventGuard::run([&] { emit LeaveCell(); });
  }
  row_ = newRow;
  col_ = newCol;
  rowSel_ = newRowSel;
  colSel_ = newColSel;
  ensureVisible(r, c);
  refresh();
  if (cellChanges) {
    EventGuard::run([&] { emit RowColChange(); });
    EventGuard::run([&] { emit EnterCell(); });
  }
  if (selChanges) {
    EventGuard::run([&] { emit SelChange(); });
  }
}

// r itself is not tested, so the start may lie one place outside: fixedRows_ - 1 with step 1 looks
// for the first shown row, Rows() with step -1 for the last. If no row is found, r comes back
// unchanged.
int FlexGrid::nextVisibleRow(int r, int step) const {
  for (int i = r + step; i >= fixedRows_ && i < Rows(); i += step) {
    if (rowHeightPx(i) > 0) {
      return i;
    }
  }
  return r;
}

int FlexGrid::nextVisibleCol(int c, int step) const {
  for (int i = c + step; i >= fixedCols_ && i < cols_; i += step) {
    if (colWidthPx(i) > 0) {
      return i;
    }
  }
  return c;
}

// Returns false for a key it does not handle and for a grid with nothing but fixed cells, so that
// keyPressEvent can pass the key on.
bool FlexGrid::moveByKey(int key, int shift) {
  if (Rows() <= fixedRows_ || cols_ <= fixedCols_) {
    return false;
  }
  const bool extend = (shift & 1) && selectionMode_ != flexSelectionByColumn;
  const bool ctrl = (shift & 2) != 0;
  // Extending goes on from the far corner of the selection, not from the current cell.
  int r = extend ? rowSel_ : row_;
  int c = extend ? colSel_ : col_;
  // setRow and setCol accept fixed rows and columns, while the keys move among the others, so the
  // starting point is brought there first.
  if (r < fixedRows_) {
    r = nextVisibleRow(fixedRows_ - 1, 1);
  }
  if (c < fixedCols_ || colWidthPx(c) == 0) {
    c = nextVisibleCol(fixedCols_ - 1, 1);
  }
  int page = 1;
  if (key == Keys::PageUp || key == Keys::PageDown) {
    const int top = TopRow();
    int used = 0, i = top;
    int fixed = 0;
    for (int k = 0; k < fixedRows_; ++k) {
      fixed += rowHeightPx(k);
    }
    while (i < Rows() && used + rowHeightPx(i) <= viewport()->height() - fixed) {
      used += rowHeightPx(i);
      ++i;
    }
    // If 10 rows fit whole, the step is 9. A window with room for one row or less still moves by
    // 1.
    page = std::max(1, i - top - 1);
  }
  const bool rowsOnly = selectionMode_ == flexSelectionByRow;
  switch (key) {
  case Keys::Up:
    r = nextVisibleRow(r, -1);
    break;
  case Keys::Down:
    r = nextVisibleRow(r, 1);
    break;
  case Keys::PageUp:
    for (int k = 0; k < page; ++k) {
      r = nextVisibleRow(r, -1);
    }
    break;
  case Keys::PageDown:
    for (int k = 0; k < page; ++k) {
      r = nextVisibleRow(r, 1);
    }
    break;
  case Keys::Left:
    // In row mode the selection spans all columns, so Left and Right scroll sideways by one column
    // instead of moving it.
    if (rowsOnly) {
      setLeftCol(std::max(fixedCols_, LeftCol() - 1));
      return true;
    }
    c = nextVisibleCol(c, -1);
    break;
  case Keys::Right:
    if (rowsOnly) {
      if (LeftCol() < lastLeftCol()) {
        setLeftCol(LeftCol() + 1);
      }
      return true;
    }
    c = nextVisibleCol(c, 1);
    break;
  case Keys::Home:
    if (ctrl || rowsOnly) {
      r = nextVisibleRow(fixedRows_ - 1, 1);
    }
    if (!rowsOnly) {
      c = nextVisibleCol(fixedCols_ - 1, 1);
    }
    break;
  case Keys::End:
    if (ctrl || rowsOnly) {
      r = nextVisibleRow(Rows(), -1);
    }
    if (!rowsOnly) {
      c = nextVisibleCol(cols_, -1);
    }
    break;
  default:
    return false;
  }
  setCurrentByUser(r, c, extend);
  return true;
}

void FlexGrid::keyPressEvent(QKeyEvent *e) {
  const int original = Keys::fromQt(e->key());
  int code = original;
  const int shift = Control::shiftCode(e->modifiers());
  EventGuard::run([&] { emit KeyDown(code, shift); });
  // A handler can change code: 0 swallows the key, and another value is what moveByKey gets to
  // see.
  if (original != 0 && code == 0) {
    e->accept();
    return;
  }
  if (moveByKey(code, shift)) {
    e->accept();
    return;
  }
  // The scroll area's own handler is passed over, because it would move the bars on arrow and page
  // keys.
  QWidget::keyPressEvent(e);
}

void FlexGrid::mousePressEvent(QMouseEvent *e) {
  const QPoint pos = e->position().toPoint();
  int r, c;
  // Off the cells r and c are -1, which fails the tests against fixedRows_ and fixedCols_ below.
  cellAt(pos, r, c);
  mouseRow_ = r;
  mouseCol_ = c;
  pressedInside_ = e->button() == Qt::LeftButton;
  if (e->button() == Qt::LeftButton) {
    bool isColumn = true;
    const int handle = resizeHandleAt(pos, isColumn);
    // A resize grip wins over the cell under it. The size and place at the press are kept, so that
    // a drag is measured from there and rounding does not add up from move to move.
    if (handle >= 0) {
      resizeIndex_ = handle;
      resizeColumn_ = isColumn;
      resizeOrigin_ = isColumn ? pos.x() : pos.y();
      resizeStartSize_ = isColumn ? colWidthPx(handle) : rowHeightPx(handle);
    } else if (r >= fixedRows_ && c >= fixedCols_) {
      setCurrentByUser(r, c, (e->modifiers() & Qt::ShiftModifier) != 0);
      selecting_ = true;
    }
  }
  const QPointF p = e->position();
  // Follows the selection events, so a MouseDown handler already finds the new current cell.
  EventGuard::run([&] {
    emit MouseDown(Control::buttonCode(e->button()), Control::shiftCode(e->modifiers()), p.x(),
                   p.y());
  });
}

void FlexGrid::mouseMoveEvent(QMouseEvent *e) {
  const QPoint pos = e->position().toPoint();
  int r, c;
  cellAt(pos, r, c);
  mouseRow_ = r;
  mouseCol_ = c;
  if (resizeIndex_ >= 0) {
    const int delta = (resizeColumn_ ? pos.x() : pos.y()) - resizeOrigin_;
    // Dragging back past the start of the row or column stops at 0, which hides it.
    const int px = std::max(0, resizeStartSize_ + delta);
    if (resizeColumn_) {
      setColWidth(resizeIndex_, px * twipsX_);
    } else {
      setRowHeight(resizeIndex_, px * twipsY_);
    }
  } else if (selecting_ && (e->buttons() & Qt::LeftButton)) {
    // Moves that stay on the far corner of the selection are skipped.
    if (r >= fixedRows_ && c >= fixedCols_ && (r != rowSel_ || c != colSel_)) {
      setCurrentByUser(r, c, true);
    }
  } else if (mousePointer_ == 0) {
    // Reached only with the default pointer, so a cursor chosen through setMousePointer is not
    // replaced.
    bool isColumn = true;
    if (resizeHandleAt(pos, isColumn) >= 0) {
      viewport()->setCursor(isColumn ? Qt::SplitHCursor : Qt::SplitVCursor);
    } else {
      viewport()->unsetCursor();
    }
  }
  const int button = Control::buttonsCode(e->buttons());
  const QPointF p = e->position();
  EventGuard::run(
      [&] { emit MouseMove(button, Control::shiftCode(e->modifiers()), p.x(), p.y()); });
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *e) {
  const QPoint pos = e->position().toPoint();
  int r, c;
  cellAt(pos, r, c);
  mouseRow_ = r;
  mouseCol_ = c;
  resizeIndex_ = -1;
  selecting_ = false;
  const QPointF p = e->position();
  EventGuard::run([&] {
    emit MouseUp(Control::buttonCode(e->button()), Control::shiftCode(e->modifiers()), p.x(),
                 p.y());
  });
  // Click follows MouseUp and needs the left button to have been both pressed and let go inside
  // the viewport.
  if (e->button() == Qt::LeftButton && pressedInside_ && viewport()->rect().contains(pos)) {
    pressedInside_ = false;
    EventGuard::run([&] { emit Click(); });
  }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *e) {
  // The first press of the pair has made the cell under the pointer current; the
  // second raises DblClick alone, and its release no Click.
  int r, c;
  cellAt(e->position().toPoint(), r, c);
  mouseRow_ = r;
  mouseCol_ = c;
  pressedInside_ = false;
  if (e->button() == Qt::LeftButton) {
    EventGuard::run([&] { emit DblClick(); });
  }
}

void FlexGrid::reportFocus(bool entered) {
  if (entered) {
    emit GotFocus();
  } else {
    emit LostFocus();
  }
}

void FlexGrid::focusInEvent(QFocusEvent *e) {
  QAbstractScrollArea::focusInEvent(e);
  // The highlight and the focus outline can depend on the focus, so gaining and losing it both
  // repaint.
  refresh();
  ControlFocus::focusIn(this, this);
}

void FlexGrid::focusOutEvent(QFocusEvent *e) {
  QAbstractScrollArea::focusOutEvent(e);
  refresh();
  ControlFocus::focusOut(this, this, e->reason());
}

void FlexGrid::dragEnterEvent(QDragEnterEvent *e) {
  if (oleDropMode_ == 1 && e->mimeData()->hasUrls()) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

// Qt asks again as the pointer moves over the widget, so the answer from dragEnterEvent is
// repeated.
void FlexGrid::dragMoveEvent(QDragMoveEvent *e) {
  if (oleDropMode_ == 1 && e->mimeData()->hasUrls()) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void FlexGrid::dropEvent(QDropEvent *e) {
  if (oleDropMode_ != 1 || !e->mimeData()->hasUrls()) {
    e->ignore();
    return;
  }
  QStringList files;
  for (const QUrl &url : e->mimeData()->urls()) {
    // Links that name no local file are left out. If none remains, the drop is still accepted but
    // no event follows.
    if (url.isLocalFile()) {
      files << url.toLocalFile();
    }
  }
  // The source neither moves nor deletes what it dropped.
  e->setDropAction(Qt::CopyAction);
  e->accept();
  // A sum of 1 for the left and 2 for the right button, so both together give 3.
  int button = 0;
  if (e->buttons() & Qt::LeftButton) {
    button |= 1;
  }
  if (e->buttons() & Qt::RightButton) {
    button |= 2;
  }
  const QPointF p = e->position();
  if (!files.isEmpty()) {
    EventGuard::run(
        [&] { emit OLEDragDrop(files, button, Control::shiftCode(e->modifiers()), p.x(), p.y()); });
  }
}
