#pragma once

#include "platform/forms/ControlFocus.h"
#include "platform/forms/FlexCells.h"
#include "platform/forms/FlexRows.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The grid control of the forms runtime: a table of text cells with fixed header
// rows and columns, a current cell and a selection, drawn by itself over a plain
// row store so that it stays small and fast with 100,000 rows.
//
// Rows and columns count from 0, fixed ones included. Widths and heights are in
// twips (ColWidth 0 hides a column, RowHeight 0 a row); colours are 32-bit colour
// values (0x00BBGGRR, or 0x80000000 | index for a system colour). Setters that can
// refuse a value (out of range, unknown setting) return false and change nothing;
// getters given a row or column outside the grid return an empty text or 0.
//
// EnterCell, LeaveCell, RowColChange and SelChange report changes made by the user
// (mouse and keyboard); a change made by code raises no event. With SelectionMode 1
// a click or an arrow key selects whole rows (Col = FixedCols, ColSel = Cols - 1) and
// Left/Right scroll sideways. Clicks on fixed cells move nothing; they report their
// cell through MouseRow/MouseCol (header clicks). The keyboard passes hidden columns
// and rows. DragMode, CausesValidation and MergeCells are kept for the grid files but
// change nothing on screen.
class FlexGrid : public QAbstractScrollArea, public FocusReporter {
  Q_OBJECT
public:
  // The grid's font, as the properties Font.Name, Font.Size ... read it.
  struct GridFont {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int Weight = 400;
    int Charset = 0;
    void setBold(bool on) {
      Bold = on;
      Weight = on ? 700 : 400;
    }
    void setWeight(int w) {
      Weight = w;
      Bold = w >= 550;
    }
  };

  // Setting numbers.
  enum { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
  enum { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
  enum { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };
  enum {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter,
    flexAlignLeftBottom,
    flexAlignCenterTop,
    flexAlignCenterCenter,
    flexAlignCenterBottom,
    flexAlignRightTop,
    flexAlignRightCenter,
    flexAlignRightBottom,
    flexAlignGeneral
  };
  enum {
    flexSortNone = 0,
    flexSortGenericAscending,
    flexSortGenericDescending,
    flexSortNumericAscending,
    flexSortNumericDescending,
    flexSortStringNoCaseAscending,
    flexSortStringNoCaseDescending,
    flexSortStringAscending,
    flexSortStringDescending
  };

  explicit FlexGrid(QWidget *parent = nullptr, const QString &name = {});
  ~FlexGrid() override;

  // General properties.
  bool AllowBigSelection() const { return allowBigSelection_; }
  void setAllowBigSelection(bool on) { allowBigSelection_ = on; }
  int AllowUserResizing() const { return allowUserResizing_; }
  bool setAllowUserResizing(int v);
  int Appearance() const { return appearance_; }
  bool setAppearance(int v);
  int BackColor() const { return backColor_; }
  void setBackColor(int c);
  int BackColorBkg() const { return backColorBkg_; }
  void setBackColorBkg(int c);
  int BackColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(int c);
  int BackColorSel() const { return backColorSel_; }
  void setBackColorSel(int c);
  int BorderStyle() const { return borderStyle_; }
  bool setBorderStyle(int v);
  bool CausesValidation() const { return causesValidation_; }
  void setCausesValidation(bool on) { causesValidation_ = on; }
  int DragMode() const { return dragMode_; }
  bool setDragMode(int v);
  bool Enabled() const { return isEnabled(); }
  void setEnabled(bool on) { QWidget::setEnabled(on); }
  int FillStyle() const { return fillStyle_; }
  bool setFillStyle(int v);
  int FocusRect() const { return focusRect_; }
  bool setFocusRect(int v);
  const GridFont &Font() const { return font_; }
  bool setFont(const GridFont &f);
  using QAbstractScrollArea::setFont;
  double FontWidth() const { return fontWidth_; }
  bool setFontWidth(double w);
  int ForeColor() const { return foreColor_; }
  void setForeColor(int c);
  int ForeColorFixed() const { return foreColorFixed_; }
  void setForeColorFixed(int c);
  int ForeColorSel() const { return foreColorSel_; }
  void setForeColorSel(int c);
  QString FormatString() const { return formatString_; }
  // Refused when it names more columns than a grid may have.
  bool setFormatString(const QString &s);
  int GridColor() const { return gridColor_; }
  void setGridColor(int c);
  int GridColorFixed() const { return gridColorFixed_; }
  void setGridColorFixed(int c);
  int GridLines() const { return gridLines_; }
  bool setGridLines(int v);
  int GridLinesFixed() const { return gridLinesFixed_; }
  bool setGridLinesFixed(int v);
  int GridLineWidth() const { return gridLineWidth_; }
  bool setGridLineWidth(int v);
  int HighLight() const { return highLight_; }
  bool setHighLight(int v);
  int MergeCells() const { return mergeCells_; }
  bool setMergeCells(int v);
  int MousePointer() const { return mousePointer_; }
  bool setMousePointer(int v);
  int RowHeightMin() const { return rowHeightMin_; }
  bool setRowHeightMin(int twips);
  int ScrollBars() const { return scrollBars_; }
  bool setScrollBars(int v);
  bool ScrollTrack() const { return scrollTrack_; }
  void setScrollTrack(bool on);
  int SelectionMode() const { return selectionMode_; }
  bool setSelectionMode(int v);
  QString Tag() const { return tag_; }
  void setTag(const QString &t) { tag_ = t; }
  int TextStyle() const { return textStyle_; }
  bool setTextStyle(int v);
  int TextStyleFixed() const { return textStyleFixed_; }
  bool setTextStyleFixed(int v);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  // Accepts files dragged onto the grid (0 none, 1 manual: OLEDragDrop is raised).
  int OLEDropMode() const { return oleDropMode_; }
  bool setOLEDropMode(int v);

  // Layout. A grid has at most kMaxCols columns.
  static constexpr int kMaxCols = 1024;
  int Rows() const { return int(rows_.size()); }
  bool setRows(int n);
  int Cols() const { return cols_; }
  bool setCols(int n);
  int FixedRows() const { return fixedRows_; }
  bool setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  bool setFixedCols(int n);
  int TopRow() const;
  bool setTopRow(int r);
  int LeftCol() const;
  bool setLeftCol(int c);
  int ColAlignment(int c) const;
  bool setColAlignment(int c, int v);
  int ColWidth(int c) const;
  // -1 gives the column its default width back.
  bool setColWidth(int c, int twips);
  int ColData(int c) const;
  bool setColData(int c, int v);
  int RowData(int r) const;
  bool setRowData(int r, int v);
  int RowHeight(int r) const;
  // -1 gives the row its default height back.
  bool setRowHeight(int r, int twips);

  // Texts.
  QString TextMatrix(int r, int c) const;
  // The same text without a copy, in Latin-1 or UTF-16 as its row keeps it; valid until
  // the grid's texts change.
  QAnyStringView TextView(int r, int c) const;
  bool setTextMatrix(int r, int c, const QString &text);
  // Replaces the texts of row r with n texts given in UTF-8, cell i from texts[i]
  // (the cells from n on empty), as n calls of setTextMatrix would; false when r is
  // outside the grid or n is above Cols.
  bool setRowUtf8(int r, const QByteArrayView *texts, int n);
  // Writes rows first to first + count - 1 as setRowUtf8 would, the n texts of the
  // i-th of them given by rowTexts(i, texts). False, with nothing changed, when a row
  // is outside the grid or n is above Cols.
  using RowTexts = std::function<void(int, QByteArrayView *)>;
  bool setRowsUtf8(int first, int count, int n, const RowTexts &rowTexts);
  // Gives row rows[i] the cells of row items[i] of a batch decoded ahead (each row
  // listed once), up to the grid's last column; the cells from there on keep their
  // texts. The grid takes the batch's room; rows of it not given go back. False, with
  // nothing changed, when a row is outside the grid or an item outside the batch.
  bool takeRows(const std::vector<int> &rows, FlexRows &batch,
                const std::vector<std::size_t> &items);
  // The current cell's text; setting it fills the selection when FillStyle is 1.
  QString Text() const { return TextMatrix(row_, col_); }
  void setText(const QString &text);
  // Adds a row of TAB-separated texts at the end, or before row index.
  bool AddItem(const QString &item, int index = -1);
  // Removes a row that is not fixed.
  bool RemoveItem(int index);
  // Empties every cell's text and format; sizes, widths and heights stay.
  void Clear();
  // Sorts the rows Row..RowSel (all rows that are not fixed when they are equal) by
  // the columns Col..ColSel, with one of the flexSort settings.
  bool setSort(int order);

  // Current cell and selection.
  int Row() const { return row_; }
  bool setRow(int r);
  int Col() const { return col_; }
  bool setCol(int c);
  int RowSel() const { return rowSel_; }
  bool setRowSel(int r);
  int ColSel() const { return colSel_; }
  bool setColSel(int c);
  // The row and column under the pointer at the last mouse event (-1 when none).
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);

  // Formats of the current cell; setting one fills the selection when FillStyle is 1.
  // A cell without its own format reads 0 for its alignment and colours and the
  // grid's font and text style for the others.
  int CellAlignment() const;
  bool setCellAlignment(int v);
  int CellBackColor() const;
  void setCellBackColor(int c);
  int CellForeColor() const;
  void setCellForeColor(int c);
  bool CellFontBold() const;
  void setCellFontBold(bool on);
  bool CellFontItalic() const;
  void setCellFontItalic(bool on);
  QString CellFontName() const;
  void setCellFontName(const QString &name);
  double CellFontSize() const;
  bool setCellFontSize(double points);
  int CellTextStyle() const;
  bool setCellTextStyle(int v);

  // The screen colour of a colour value.
  QColor screenColor(int colour) const;
  // Pixel rectangle of a cell in the viewport, empty when it is not on show.
  QRect cellRect(int r, int c) const;
  // The cell under a viewport point (false when there is none).
  bool cellAt(QPoint p, int &r, int &c) const;

  void reportFocus(bool entered) override;

signals:
  void Click();
  void DblClick();
  // A handler may set KeyCode to 0 to swallow the key.
  void KeyDown(int &KeyCode, int Shift);
  void MouseDown(int Button, int Shift, float X, float Y);
  void MouseMove(int Button, int Shift, float X, float Y);
  void MouseUp(int Button, int Shift, float X, float Y);
  void EnterCell();
  void LeaveCell();
  void RowColChange();
  void SelChange();
  void Scroll();
  void GotFocus();
  void LostFocus();
  // Files dropped on the grid (OLEDropMode 1), with their full paths in order.
  void OLEDragDrop(const QStringList &Files, int Button, int Shift, float X, float Y);

protected:
  void paintEvent(QPaintEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
  void dragEnterEvent(QDragEnterEvent *e) override;
  void dragMoveEvent(QDragMoveEvent *e) override;
  void dropEvent(QDropEvent *e) override;

private:
  struct CellFormat {
    QString fontName;    // null: the grid's
    float fontSize = -1; // below 0: the grid's
    int backColor = 0;   // 0: the grid's
    int foreColor = 0;
    std::int8_t alignment = 0; // 0: the column's
    std::int8_t bold = -1;     // -1: the grid's
    std::int8_t italic = -1;
    std::int8_t textStyle = -1;
    std::int16_t col = 0;
  };
  // The formats of the cells of a row that have any, in the order of their columns.
  struct RowFormats {
    std::vector<CellFormat> cells;
  };
  struct GridRow {
    FlexCells::Text cells;
    std::unique_ptr<RowFormats> formats;
    std::int32_t data = 0;
    std::int32_t height = -1; // -1: default
  };
  struct Column {
    std::int32_t width = -1; // -1: default
    std::int32_t data = 0;
    std::int8_t alignment = flexAlignGeneral;
  };

  static bool beforeColumn(const CellFormat &format, int col);
  const CellFormat *format(int r, int c) const;
  CellFormat *formatForWrite(int r, int c);
  template <class F> void forFillRange(F f);
  bool validRow(int r) const { return r >= 0 && r < Rows(); }
  bool validCol(int c) const { return c >= 0 && c < cols_; }
  int colWidthPx(int c) const;
  int rowHeightPx(int r) const;
  int defaultRowHeightTwips() const;
  void clampCurrent();
  void maybeCompact();
  void refresh();
  void updateScrollBars();
  void syncScrollBars();
  void applyFont();
  void applyCursor();
  void setCurrentByUser(int r, int c, bool extend);
  bool moveByKey(int key, int shift);
  void ensureVisible(int r, int c);
  int nextVisibleRow(int r, int step) const;
  int nextVisibleCol(int c, int step) const;
  int lastTopRow() const;
  int lastLeftCol() const;
  int resizeHandleAt(QPoint p, bool &isColumn) const;
  bool inSelection(int r, int c) const;
  void paintCell(QPainter &p, const QRect &rect, int r, int c, bool fixed, bool focused);

  std::vector<GridRow> rows_;
  std::vector<Column> columns_;
  int cols_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int topRow_ = 1;
  int leftCol_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int mouseRow_ = -1, mouseCol_ = -1;
  bool redraw_ = true;

  bool allowBigSelection_ = true;
  int allowUserResizing_ = 0;
  int appearance_ = 1;
  int backColor_, backColorBkg_, backColorFixed_, backColorSel_;
  int borderStyle_ = 1;
  bool causesValidation_ = true;
  int dragMode_ = 0;
  int fillStyle_ = 0;
  int focusRect_ = 1;
  GridFont font_;
  double fontWidth_ = 0;
  int foreColor_, foreColorFixed_, foreColorSel_;
  QString formatString_;
  int gridColor_, gridColorFixed_;
  int gridLines_ = 1, gridLinesFixed_ = 2, gridLineWidth_ = 1;
  int highLight_ = 1;
  int mergeCells_ = 0;
  int mousePointer_ = 0;
  int rowHeightMin_ = 0;
  int scrollBars_ = 3;
  bool scrollTrack_ = false;
  int selectionMode_ = 0;
  QString tag_;
  int textStyle_ = 0, textStyleFixed_ = 0;
  bool wordWrap_ = false;
  int oleDropMode_ = 0;

  QFont drawFont_;
  int twipsX_ = 15, twipsY_ = 15;
  bool syncingBars_ = false;
  bool updatePending_ = false;
  bool barsQueued_ = false;
  bool sparesQueued_ = false;
  FlexCells cells_;
  // Mouse state: dragging a selection, or resizing column/row resizeIndex_.
  bool selecting_ = false;
  bool pressedInside_ = false;
  int resizeIndex_ = -1;
  bool resizeColumn_ = true;
  int resizeOrigin_ = 0;
  int resizeStartSize_ = 0;
};
