/*
 * Loads and saves a FlexGrid as a list file with the sections General, Layout, CellLayout and
 * Data. A load takes over an already parsed file, applies the sections asked for in a fixed order
 * and gathers in whole_ whether the list was complete. Where keepDamaged_ is set, a list not read
 * whole is packed to its good rows, and its file is marked so that no save replaces it before a
 * copy is kept. A save builds its sections one by one in a new clsINI and writes the file once at
 * the end.
 */
#include "core/clsFlexSettings.h"

#include "core/DamagedFile.h"
#include "core/Module_Geral.h"
#include "platform/forms/FlexGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

using GridFileData::dataRow;
using GridFileData::splitAtTabs;
using GridFileData::wantDataRows;

namespace {

const QString kLoadError = QStringLiteral("Ocorreu um erro ao carregar os dados da biblioteca.");
const QString kSaveError = QStringLiteral("Ocorreu um erro ao guardar os dados da biblioteca.");

// A save step that fails shows the save message and adds no section; the next runs.
template <class Step> void saveStep(Step step) {
  // A step hands its section over as its last act, through replaceSection, so a throw on the way
  // leaves no half-filled section.
  try {
    step();
  } catch (const std::exception &) {
    Module_Geral::showFixedError(kSaveError);
  }
}
const QChar kTab = u'\t';

// A decimal number as the files hold it (blanks around, a sign, digits, a fraction),
// rounded to the nearest whole number with halves to the even neighbour; none when
// the text is no number or the result does not fit a signed number of that width.
std::optional<qint64> readNumber(QStringView s, int bits) {
  // Only blanks are stripped; a TAB or any other white space makes the text no number.
  while (!s.isEmpty() && s.front() == u' ') {
    s = s.mid(1);
  }
  while (!s.isEmpty() && s.back() == u' ') {
    s.chop(1);
  }
  qsizetype i = 0;
  if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) {
    ++i;
  }
  bool digits = false, point = false;
  quint64 whole = 0; // wraps past 19 digits, where it is not used
  for (qsizetype j = i; j < s.size(); ++j) {
    if (s[j] >= u'0' && s[j] <= u'9') {
      digits = true;
      whole = whole * 10 + (s[j].unicode() - u'0');
    } else if (s[j] == u'.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) {
    return std::nullopt;
  }
  // For 16 bits the limit is 32768, so the values from -32768 to 32767 pass.
  const double limit = std::ldexp(1.0, bits - 1);
  // A whole number of up to 15 digits is exact as it stands.
  if (!point && s.size() - i <= 15) {
    const double v = s[0] == u'-' ? -double(whole) : double(whole);
    if (!(v >= -limit && v < limit)) {
      return std::nullopt;
    }
    return qint64(v);
  }
  // In the default rounding mode 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
  const double v = std::nearbyint(s.toDouble()); // rounds halves to even
  if (!(v >= -limit && v < limit)) {
    return std::nullopt;
  }
  return qint64(v);
}

std::optional<bool> readBool(const QString &text) {
  const QString t = text.trimmed();
  if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
    return true;
  }
  if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
    return false;
  }
  // Any number serves as well: -1 and 1 are both true, while 0 and also 0.4, which rounds to 0,
  // are false.
  if (const auto n = readNumber(text, 64)) {
    return *n != 0;
  }
  return std::nullopt;
}

QString boolText(bool b) {
  return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString wholeText(double v) {
  // The way through qint64 keeps decimals and exponents out of the text; 8.25 is written as 8.
  return QString::number(qint64(std::nearbyint(v)));
}

// Calls a setter that may answer whether it took the value.
template <class F> bool accepted(F f) {
  // Decided at compile time, since a void call has no result to return. A setter without an answer
  // cannot refuse, so it counts as having taken the value.
  if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
    f();
    return true;
  } else {
    return f();
  }
}

// A cell text may not break its row line: TAB, CR and LF are written as blanks.
void appendCellText(QString &line, QAnyStringView text) {
  // Only the text added here is checked; the TABs already in the line part its cells and must
  // stay.
  const qsizetype from = line.size();
  FlexCells::visit(text, [&line](auto v) { line.append(v); });
  for (qsizetype i = from; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == u'\t' || c == u'\r' || c == u'\n') {
      line[i] = u' ';
    }
  }
}

// The lists whose file a load could not read whole, by full path: the first save over
// one keeps its damaged copy.
QSet<QString> &damagedFiles() {
  // One set for the whole run of the program, shared by all objects of the class, so a list loaded
  // through one and saved through another is still known as damaged.
  static QSet<QString> files;
  return files;
}

QString fullPath(const QString &file) {
  // The absolute path lets a relative and a full name of one file meet in the set. Links are not
  // resolved.
  return QFileInfo(file).absoluteFilePath();
}

// One entry of the General section: its key, how its text is taken from the grid and how a text is
// put into it. set answers false when the text cannot be read or the grid refuses the value. Plain
// function pointers suffice because the lambdas capture nothing.
struct General {
  const char *key;
  QString (*get)(const FlexGrid &);
  bool (*set)(FlexGrid &, const QString &);
};

// These macros make both directions from one property name: Enabled gives Enabled() for the save
// and setEnabled() for the load. In FLEX_NUMBER, BITS is the width the value must fit before it is
// passed on as an int.
#define FLEX_BOOL(KEY, PROP)                                                                       \
  General {                                                                                        \
    KEY, [](const FlexGrid &g) { return boolText(g.PROP()); }, [](FlexGrid &g, const QString &t) { \
      const auto b = readBool(t);                                                                  \
      return b && accepted([&] { return g.set##PROP(*b); });                                       \
    }                                                                                              \
  }
#define FLEX_NUMBER(KEY, BITS, PROP)                                                               \
  General {                                                                                        \
    KEY, [](const FlexGrid &g) { return QString::number(g.PROP()); },                              \
        [](FlexGrid &g, const QString &t) {                                                        \
          const auto n = readNumber(t, BITS);                                                      \
          return n && accepted([&] { return g.set##PROP(int(*n)); });                              \
        }                                                                                          \
  }
#define FLEX_TEXT(KEY, PROP)                                                                       \
  General {                                                                                        \
    KEY, [](const FlexGrid &g) { return g.PROP(); },                                               \
        [](FlexGrid &g, const QString &t) { return accepted([&] { return g.set##PROP(t); }); }     \
  }

// One font field: read from and put into a copy of the grid's font.
#define FLEX_FONT(KEY, GET, PARSE, APPLY)                                                          \
  General {                                                                                        \
    KEY, [](const FlexGrid &g) { return GET; }, [](FlexGrid &g, const QString &t) {                \
      const auto v = PARSE;                                                                        \
      if (!v) {                                                                                    \
        return false;                                                                              \
      }                                                                                            \
      FlexGrid::GridFont f = g.Font();                                                             \
      APPLY;                                                                                       \
      return g.setFont(f);                                                                         \
    }                                                                                              \
  }

// Load and save both walk this table in its order. A refused entry ends the load, so those after
// it stay unapplied. Font.Weight follows Font.Bold, so where the two disagree the weight is
// applied last.
const General kGeneral[] = {
    FLEX_BOOL("AllowBigSelection", AllowBigSelection),
    FLEX_NUMBER("AllowUserResizing", 16, AllowUserResizing),
    FLEX_NUMBER("Appearance", 16, Appearance),
    FLEX_NUMBER("BackColor", 32, BackColor),
    FLEX_NUMBER("BackColorBkg", 32, BackColorBkg),
    FLEX_NUMBER("BackColorFixed", 32, BackColorFixed),
    FLEX_NUMBER("BackColorSel", 32, BackColorSel),
    FLEX_NUMBER("BorderStyle", 16, BorderStyle),
    FLEX_BOOL("CausesValidation", CausesValidation),
    FLEX_NUMBER("DragMode", 16, DragMode),
    FLEX_BOOL("Enabled", Enabled),
    FLEX_NUMBER("FillStyle", 16, FillStyle),
    FLEX_NUMBER("FocusRect", 16, FocusRect),
    FLEX_FONT("Font.Bold", boolText(g.Font().Bold), readBool(t), f.setBold(*v)),
    FLEX_FONT("Font.Charset", QString::number(g.Font().Charset), readNumber(t, 16),
              f.Charset = int(*v)),
    FLEX_FONT("Font.Italic", boolText(g.Font().Italic), readBool(t), f.Italic = *v),
    FLEX_FONT("Font.Name", g.Font().Name, std::optional<QString>(t), f.Name = *v),
    FLEX_FONT("Font.Size", wholeText(g.Font().Size), readNumber(t, 16), f.Size = double(*v)),
    FLEX_FONT("Font.Strikethrough", boolText(g.Font().Strikethrough), readBool(t),
              f.Strikethrough = *v),
    FLEX_FONT("Font.Underline", boolText(g.Font().Underline), readBool(t), f.Underline = *v),
    FLEX_FONT("Font.Weight", QString::number(g.Font().Weight), readNumber(t, 16),
              f.setWeight(int(*v))),
    General{"FontWidth", [](const FlexGrid &g) { return wholeText(g.FontWidth()); },
            [](FlexGrid &g, const QString &t) {
              const auto n = readNumber(t, 32);
              return n && g.setFontWidth(double(*n));
            }},
    FLEX_NUMBER("ForeColor", 32, ForeColor),
    FLEX_NUMBER("ForeColorFixed", 32, ForeColorFixed),
    FLEX_NUMBER("ForeColorSel", 32, ForeColorSel),
    FLEX_TEXT("FormatString", FormatString),
    FLEX_NUMBER("GridColor", 32, GridColor),
    FLEX_NUMBER("GridColorFixed", 32, GridColorFixed),
    FLEX_NUMBER("GridLines", 32, GridLines),
    FLEX_NUMBER("GridLinesFixed", 32, GridLinesFixed),
    FLEX_NUMBER("GridLineWidth", 16, GridLineWidth),
    FLEX_NUMBER("HighLight", 16, HighLight),
    FLEX_NUMBER("MergeCells", 16, MergeCells),
    FLEX_NUMBER("MousePointer", 16, MousePointer),
    FLEX_NUMBER("RowHeightMin", 32, RowHeightMin),
    FLEX_NUMBER("ScrollBars", 16, ScrollBars),
    General{"ScrollTrack",
            [](const FlexGrid &g) {
              // Unlike the FLEX_BOOL entries, this one is written as a number, -1 for true; any
              // number other than 0 is read back as true.
              return g.ScrollTrack() ? QStringLiteral("-1") : QStringLiteral("0");
            },
            [](FlexGrid &g, const QString &t) {
              const auto n = readNumber(t, 16);
              if (n) {
                g.setScrollTrack(*n != 0);
              }
              return bool(n);
            }},
    FLEX_NUMBER("SelectionMode", 16, SelectionMode),
    FLEX_TEXT("Tag", Tag),
    FLEX_NUMBER("TextStyle", 16, TextStyle),
    FLEX_NUMBER("TextStyleFixed", 16, TextStyleFixed),
    FLEX_BOOL("WordWrap", WordWrap),
};

// Joins the items of a list with single TABs.
struct TabList {
  QString text;
  // Kept apart from the text, because a first item that is empty leaves the text empty too: two
  // empty items must still give one TAB.
  bool first = true;
  void add(const QString &item) {
    if (!first) {
      text += kTab;
    }
    first = false;
    text += item;
  }
};

// Whether a key lower-cased is the given word of lower-case ASCII letters (no other
// character lower-cases to one of them).
bool keyIs(QStringView key, const char *word) {
  const qsizetype n = qsizetype(std::strlen(word));
  if (key.size() != n) {
    return false;
  }
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = key[i].unicode();
    // Setting bit 0x20 turns an ASCII capital into its small letter: R, 0x52, becomes r, 0x72.
    // Characters from 0x80 on are turned away before that.
    if (c >= 0x80 || char16_t(c | 0x20) != char16_t(word[i])) {
      return false;
    }
  }
  return true;
}

} // namespace

bool clsFlexSettings::FileExists(const QString &sFileName) {
  return plainFileExists(sFileName);
}

void clsFlexSettings::loadFailed() {
  // The message is only gathered here; tellLoad shows it at the end of the load, so a failing
  // section does not stop the sections after it.
  whole_ = false;
  messages_.push_back(kLoadError);
}

void clsFlexSettings::tellNotRead(const QString &file) {
  Module_Geral::showFixedError(kLoadError + QStringLiteral("\r\n") +
                               QDir::toNativeSeparators(file));
}

void clsFlexSettings::tellLoad(bool copied) {
  // A kept list that was not read whole gets one box with a path in place of the gathered
  // messages. Any other load shows each distinct message once.
  if (keepDamaged_ && !whole_) {
    // Without its copy the file itself is named: no save replaces it until one is made.
    tellNotRead(copied ? DamagedFile::copyOf(file_) : file_);
    return;
  }
  messages_.removeDuplicates();
  for (const QString &message : messages_) {
    Module_Geral::showFixedError(message);
  }
}

qint64 clsFlexSettings::describedRows() const {
  // Only the data section backs rows: up to the last data row present, and no more
  // rows than the file has bytes.
  qint64 rows = 0;
  if (ini_->SectionExists(QStringLiteral("Data"))) {
    const clsINI::SectionPtr data = ini_->Section(QStringLiteral("Data"));
    for (const clsINI::RawItem &item : rowItems_.items) {
      if (item.section == data) {
        // The highest row number plus one is the count: with row:9 as the last row there are 10
        // rows, even if some before it are absent.
        rows = std::max(rows, dataRow(item.key) + 1);
      }
    }
    // In a file of 500 bytes, a line row:4000000 thus describes 500 rows, not four million.
    rows = std::min(rows, fileSize_);
  }
  return rows;
}

void clsFlexSettings::replaceSection(const clsINI::SectionPtr &section) {
  ini_->Remove(section->Key());
  ini_->AddSection(section->Key(), section);
}

// ---- load ----

bool clsFlexSettings::LoadSettings(const QString &sFileName, bool bLoadGeneral, bool bLoadLayout,
                                   bool bLoadData, bool bLoadCellSettings) {
  // False means that nothing was loaded, and no box is shown for it. A damaged file still gives
  // true, as load() tells the user about it itself.
  if (!FileExists(sFileName) || !grid_) {
    return false;
  }
  GridFileRead read(sFileName);
  return load(read, bLoadGeneral, bLoadLayout, bLoadData, bLoadCellSettings);
}

bool clsFlexSettings::LoadSettings(GridFileRead &read, bool bLoadGeneral, bool bLoadLayout,
                                   bool bLoadData, bool bLoadCellSettings) {
  // A read made earlier serves only if it succeeded and is still current; otherwise the file is
  // read again by the other overload.
  if (!read.read || !read.current()) {
    return LoadSettings(read.file, bLoadGeneral, bLoadLayout, bLoadData, bLoadCellSettings);
  }
  if (!FileExists(read.file) || !grid_) {
    return false;
  }
  return load(read, bLoadGeneral, bLoadLayout, bLoadData, bLoadCellSettings);
}

bool clsFlexSettings::load(GridFileRead &read, bool bLoadGeneral, bool bLoadLayout, bool bLoadData,
                           bool bLoadCellSettings) {
  // The sections and row items are moved out of read, which is left without them. The rows stay
  // there and are only pointed to, so read must live until this function returns.
  ini_ = std::move(read.ini);
  rowItems_ = std::move(read.items);
  rows_ = &read.rows;
  messages_ = read.messages;
  file_ = read.file;
  // One object may load several times, so what an earlier load noted about its data and counts is
  // cleared before the sections are read.
  dataWritten_ = false;
  layoutRows_.reset();
  layoutCols_.reset();
  fileSize_ = qint64(rowItems_.bytes.size());
  // A list has its layout and its data; a file of bytes without them is no whole list.
  // An empty file is no list at all, but an empty kept list was cut: the program writes
  // every list with its header.
  whole_ = read.read && ini_->ReadWhole() &&
           ((fileSize_ == 0 && !keepDamaged_) || (ini_->SectionExists(QStringLiteral("Layout")) &&
                                                  ini_->SectionExists(QStringLiteral("Data"))));
  grid_->setRedraw(false);
  // The order counts: Layout makes the columns and rows that the cell formats and the data lines
  // then address.
  if (bLoadGeneral && ini_->SectionExists("General")) {
    LoadGeneral();
  }
  if (bLoadLayout && ini_->SectionExists("Layout")) {
    LoadLayout();
  }
  if (bLoadCellSettings && ini_->SectionExists("CellLayout")) {
    LoadCellLayout();
  }
  if (bLoadData && ini_->SectionExists("Data")) {
    LoadData();
  }
  // dataWritten_ is still false when the data section is absent, was not asked for or was given up
  // early. The grid is then cut to its fixed rows, or to one row where it has none.
  if (keepDamaged_ && !whole_ && !dataWritten_) {
    std::vector<int> none; // no row was read whole
    packRows(none);
  }
  // Both belong to this load alone; rows_ points into the caller's read and must not be used once
  // that is gone.
  rowItems_ = {};
  rows_ = nullptr;
  // A kept list not read whole is kept as its damaged copy before the box names the copy;
  // where the copy cannot be made, the first save over the file tries again.
  bool copied = false;
  if (keepDamaged_) {
    if (whole_) {
      // A whole read lifts the mark of an earlier damaged one, so the next save needs no copy.
      damagedFiles().remove(fullPath(file_));
    } else {
      // Marked before the copy is tried, because keepDamagedOriginal copies only marked files and
      // lifts the mark itself once the copy is made.
      damagedFiles().insert(fullPath(file_));
      copied = keepDamagedOriginal(file_);
    }
  }
  // Drawing is on again before a box opens, so the grid shows its loaded rows meanwhile.
  grid_->setRedraw(true);
  tellLoad(copied);
  return true;
}

bool clsFlexSettings::LoadGeneral() {
  const clsINI::SectionPtr section = ini_->Section("General");
  for (const General &p : kGeneral) {
    const QString key = QString::fromLatin1(p.key);
    // The grid's present value is the default, so a key absent from the section leaves its
    // property as it was.
    if (!p.set(*grid_, section->Value(key, p.get(*grid_)))) {
      // The first refused entry ends the section; the entries before it stay applied.
      loadFailed();
      return false;
    }
  }
  return true;
}

void clsFlexSettings::LoadLayout() {
  const clsINI::SectionPtr section = ini_->Section("Layout");
  ::FlexGrid &g = *grid_;
  struct Count {
    const char *key;
    int (::FlexGrid::*get)() const;
    bool (::FlexGrid::*set)(int);
  };
  // Cols and Rows come first, because the fixed counts and the first visible column and row refer
  // to columns and rows that must exist by then.
  const Count counts[] = {{"Cols", &::FlexGrid::Cols, &::FlexGrid::setCols},
                          {"Rows", &::FlexGrid::Rows, &::FlexGrid::setRows},
                          {"FixedCols", &::FlexGrid::FixedCols, &::FlexGrid::setFixedCols},
                          {"FixedRows", &::FlexGrid::FixedRows, &::FlexGrid::setFixedRows},
                          {"LeftCol", &::FlexGrid::LeftCol, &::FlexGrid::setLeftCol},
                          {"TopRow", &::FlexGrid::TopRow, &::FlexGrid::setTopRow}};
  // Rows and Cols are counts: one the grid refuses (below 0, columns above the
  // grid's bound) or rows beyond what the file describes are a load failure, and the
  // rows described are made, no more.
  bool lied = false;
  for (const Count &c : counts) {
    const QString key = QString::fromLatin1(c.key);
    const bool isRows = c.set == &::FlexGrid::setRows, isCols = c.set == &::FlexGrid::setCols;
    const auto n = readNumber(section->Value(key, QString::number((g.*c.get)())), 32);
    if (!n) {
      // A count that is no number is passed over. For Rows and Cols the list is then no longer
      // whole; the other four do not affect that.
      whole_ = whole_ && !isRows && !isCols;
      continue;
    }
    // An absent Rows or Cols leaves the grid's count alone and layoutRows_ or layoutCols_ unset,
    // so LoadData has nothing to compare its own count with.
    if ((isRows || isCols) && !section->Exists(key)) {
      continue;
    }
    if (isRows) {
      layoutRows_ = *n;
    } else if (isCols) {
      layoutCols_ = *n;
    }
    const qint64 described = isRows ? describedRows() : 0;
    if (isRows && *n > described) {
      lied = true;
      // With Rows=1000 and data up to row:9, 10 rows are described. A grid of 2 rows gets 10; a
      // grid that already has 50 keeps its 50, since rows it has cost nothing new.
      g.setRows(int(std::max(described, std::min<qint64>(*n, g.Rows()))));
    } else if (!(g.*c.set)(int(*n))) {
      // A refused fixed count or scroll position is passed over; only Rows and Cols make it a load
      // failure, reported once after the loop.
      lied = lied || isRows || isCols;
    }
  }
  if (lied) {
    loadFailed();
  }
  struct List {
    const char *key;
    bool perColumn;
    int bits;
    bool (::FlexGrid::*set)(int, int);
  };
  // These lists are laid over the columns and rows the counts above have made, so they must come
  // after them.
  const List lists[] = {{"ColAlignment", true, 16, &::FlexGrid::setColAlignment},
                        {"ColWidth", true, 32, &::FlexGrid::setColWidth},
                        {"ColData", true, 32, &::FlexGrid::setColData},
                        {"RowData", false, 32, &::FlexGrid::setRowData},
                        {"RowHeight", false, 32, &::FlexGrid::setRowHeight}};
  for (const List &l : lists) {
    const QString text = section->Value(QString::fromLatin1(l.key), QString());
    if (text.isEmpty()) {
      continue;
    }
    const int limit = l.perColumn ? g.Cols() : g.Rows();
    int i = 0;
    for (const QStringView item : QStringView(text).tokenize(kTab)) {
      // Items beyond the last column or row are ignored without an error.
      if (i >= limit) {
        break;
      }
      // An empty or unreadable item leaves its column or row as it is but still uses up its index:
      // of the items 100, nothing and 300, the last goes to index 2.
      if (!item.isEmpty()) {
        if (const auto n = readNumber(item, l.bits)) {
          (g.*l.set)(i, int(*n));
        }
      }
      ++i;
    }
  }
}

// Each key holds items of the form row:column:value parted by TABs. An item first makes its cell
// the grid's current one, and its apply function then formats the current cell.
bool clsFlexSettings::LoadCellLayout() {
  const clsINI::SectionPtr section = ini_->Section("CellLayout");
  ::FlexGrid &g = *grid_;
  using Apply = bool (*)(::FlexGrid &, const QString &);
  struct Format {
    const char *key;
    Apply apply;
  };
  const Format formats[] = {
      {"Alignment",
       [](::FlexGrid &g, const QString &t) {
         const auto n = readNumber(t, 16);
         return n && g.setCellAlignment(int(*n));
       }},
      {"BackColor",
       [](::FlexGrid &g, const QString &t) {
         const auto n = readNumber(t, 32);
         return n && accepted([&] { g.setCellBackColor(int(*n)); });
       }},
      {"FontBold",
       [](::FlexGrid &g, const QString &t) {
         const auto b = readBool(t);
         return b && accepted([&] { g.setCellFontBold(*b); });
       }},
      {"FontItalic",
       [](::FlexGrid &g, const QString &t) {
         const auto b = readBool(t);
         return b && accepted([&] { g.setCellFontItalic(*b); });
       }},
      {"FontName",
       [](::FlexGrid &g, const QString &t) { return accepted([&] { g.setCellFontName(t); }); }},
      {"FontSize",
       [](::FlexGrid &g, const QString &t) {
         const auto n = readNumber(t, 32);
         return n && g.setCellFontSize(double(*n));
       }},
      {"ForeColor",
       [](::FlexGrid &g, const QString &t) {
         const auto n = readNumber(t, 32);
         return n && accepted([&] { g.setCellForeColor(int(*n)); });
       }},
      {"TextStyle",
       [](::FlexGrid &g, const QString &t) {
         const auto n = readNumber(t, 16);
         return n && g.setCellTextStyle(int(*n));
       }},
  };
  for (const Format &f : formats) {
    const QString text = section->Value(QString::fromLatin1(f.key), QString());
    if (text.isEmpty()) {
      continue;
    }
    for (const QString &item : text.split(kTab)) {
      const QStringList parts = item.split(u':');
      bool ok = parts.size() >= 3;
      if (ok) {
        const auto r = readNumber(parts[0], 32);
        const auto c = readNumber(parts[1], 32);
        // The chain stops at the first refusal, so nothing is formatted unless both coordinates
        // were taken. The item 2:5:True under FontBold makes the cell in row 2, column 5 bold.
        ok = r && c && g.setRow(int(*r)) && g.setCol(int(*c)) && f.apply(g, parts[2]);
      }
      if (!ok) {
        // One bad item ends the whole section; the formats set before it stay.
        loadFailed();
        return false;
      }
    }
  }
  return true;
}

bool clsFlexSettings::LoadData() {
  const clsINI::SectionPtr section = ini_->Section("Data");
  ::FlexGrid &g = *grid_;
  // Here -1 means that the section has no such count. hasRows and hasCols tell this from a -1 that
  // stands in the file, which is a load failure.
  QString rowsText = QStringLiteral("-1"), colsText = QStringLiteral("-1");
  bool hasRows = false, hasCols = false;
  for (const clsSection::Item_t &item : section->Items()) {
    if (keyIs(item.first, "rows")) {
      rowsText = item.second;
      hasRows = true;
    } else if (keyIs(item.first, "cols")) {
      colsText = item.second;
      hasCols = true;
    }
  }
  const auto rows = readNumber(rowsText, 32);
  const auto cols = readNumber(colsText, 32);
  // A count that is no number, or one below 0 as no grid has, is a load failure.
  if (!rows || !cols || (hasRows && *rows < 0) || (hasCols && *cols < 0)) {
    loadFailed();
    return false;
  }
  if (*rows == -1 || *cols == -1) {
    // A missing count ends the data load with no message of its own; the list is merely not whole.
    whole_ = false;
    return false;
  }
  // A list saved whole has the counts of its layout and one line per row.
  if ((layoutRows_ && *layoutRows_ != *rows) || (layoutCols_ && *layoutCols_ != *cols)) {
    whole_ = false;
  }
  // The rows 0 to rows - 1 of this section, in the order of their numbers; of the items
  // of one row (their keys differ in case only) the last one holds.
  struct Line {
    qint64 row;
    std::size_t order;
    // A view into what rowItems_ holds, so rowItems_ must stay untouched until the lines are dealt
    // with.
    QByteArrayView text;
    std::size_t item; // in rowItems_
  };
  std::vector<Line> lines;
  lines.reserve(rowItems_.items.size());
  for (std::size_t k = 0; k < rowItems_.items.size(); ++k) {
    const clsINI::RawItem &item = rowItems_.items[k];
    const qint64 r = dataRow(item.key);
    // The row items are not those of this section alone, so each one is checked for its section.
    if (item.section != section) {
      continue;
    }
    if (r < *rows) {
      lines.push_back({r, lines.size(), item.value, k});
    } else {
      // A row at or past the stated count is dropped: with rows=10, row:9 is the last one taken.
      whole_ = false;
    }
  }
  const auto byRow = [](const Line &a, const Line &b) {
    // The place in the gathered list breaks ties, because std::sort does not keep equal rows in
    // sequence and the last of them must win.
    return a.row < b.row || (a.row == b.row && a.order < b.order);
  };
  // SaveData sets its rows in rising order, so this one pass can spare the sort.
  if (!std::is_sorted(lines.begin(), lines.end(), byRow)) {
    std::sort(lines.begin(), lines.end(), byRow);
  }
  // The rows to write, in order, up to the first that does not fit the grid: a row
  // past its end, or cells past its last column (written up to there), stops the load
  // there with the error.
  std::vector<int> targets;
  std::vector<std::size_t> items; // of each target, in rowItems_
  bool stopped = false;
  qint64 distinct = 0;
  for (std::size_t i = 0; i < lines.size() && !stopped; ++i) {
    const Line &line = lines[i];
    if (i + 1 < lines.size() && lines[i + 1].row == line.row) {
      // A later line of the same row follows, so this one is passed over; a doubled row also means
      // that the list is not whole.
      whole_ = false;
      continue;
    }
    ++distinct;
    // An empty line is the one empty cell of a row of one column (or of none).
    if (line.text.isEmpty()) {
      // A row of three empty cells is saved as two TABs, so with more than one column an empty
      // line has lost its content and is not written.
      whole_ = whole_ && *cols <= 1;
      continue;
    }
    const qint64 cells = rows_->cells(line.item);
    // A line with too few or too many cells is left out and the load goes on with the next one.
    if (cells != *cols) {
      whole_ = false;
      continue;
    }
    // The grid can have fewer rows than the section states, as when the layout was not loaded. The
    // lines are sorted, so those after this one would not fit either.
    if (line.row >= g.Rows()) {
      stopped = true;
      break;
    }
    targets.push_back(int(line.row));
    items.push_back(line.item);
    // Set after the row has joined the targets, so this row is still written before the loop ends.
    stopped = *cols > g.Cols();
  }
  if (stopped) {
    loadFailed();
  }
  whole_ = whole_ && !stopped && distinct == *rows;
  // Packing renumbers the targets, so it has to come before takeRows uses them.
  if (keepDamaged_ && !whole_) {
    packRows(targets);
  }
  // The two lists run side by side: items[i] is the line that fills the grid row targets[i].
  g.takeRows(targets, *rows_, items);
  // Tells load() that the rows are in place; it would otherwise cut a list that is not whole back
  // to its fixed rows.
  dataWritten_ = true;
  return !stopped;
}

// Closes the gaps between the good rows and cuts the grid behind them. With one fixed row, the
// targets 0, 2 and 5 become 0, 1 and 2, and the grid keeps 3 rows. The targets must be in rising
// order, as LoadData makes them; the fixed rows keep their places.
void clsFlexSettings::packRows(std::vector<int> &targets) {
  int next = std::max(grid_->FixedRows(), 1);
  for (int &row : targets) {
    if (row >= next) {
      row = next++;
    }
  }
  // The smaller of the two counts is taken, so packing never adds rows.
  grid_->setRows(std::min(grid_->Rows(), next));
}

// ---- save ----

bool clsFlexSettings::SaveSettings(const QString &sFileName, bool bSaveGeneral, bool bSaveLayout,
                                   bool bSaveData, bool bSaveCellSettings) {
  if (!grid_ || sFileName.isEmpty()) {
    return false;
  }
  // Each save starts from an empty clsINI, so nothing left from an earlier load or save gets into
  // it.
  ini_ = std::make_unique<clsINI>();
  ini_->setFilename(sFileName);
  ::FlexGrid &g = *grid_;
  // SaveCellLayout moves the current cell over the whole grid, so the cell and the selection are
  // noted here and put back afterwards.
  const int row = g.Row(), rowSel = g.RowSel(), col = g.Col(), colSel = g.ColSel();
  g.setRedraw(false);
  if (bSaveGeneral) {
    saveStep([this] { SaveGeneral(); });
  }
  if (bSaveLayout) {
    saveStep([this] { SaveLayout(); });
  }
  if (bSaveCellSettings) {
    saveStep([this] { SaveCellLayout(); });
  }
  if (bSaveData) {
    saveStep([this] { SaveData(); });
  }
  // The current cell is put back before the ends of the selection, so that moving it cannot undo
  // them.
  g.setRow(row);
  g.setCol(col);
  g.setRowSel(rowSel);
  g.setColSel(colSel);
  g.setRedraw(true);
  // A file that cannot be written keeps its old content, and the user is told; so does
  // a damaged list whose copy cannot be kept.
  const bool written = (ini_->Count() == 0 || keepDamagedOriginal(sFileName)) &&
                       ini_->Save(QString(), QString()) == 0;
  // The box depends on showWriteFailure_; the caller learns of the failure from the result in
  // either case.
  if (!written && showWriteFailure_) {
    Module_Geral::showFixedError(kSaveError);
  }
  return written;
}

// True means that a save may replace the file: it is not marked as damaged, it no longer exists,
// or its copy has now been made. On false the mark stays, so the next save tries again.
bool clsFlexSettings::keepDamagedOriginal(const QString &file) {
  const QString key = fullPath(file);
  if (!damagedFiles().contains(key)) {
    return true;
  }
  QFile original(file);
  if (original.exists()) {
    if (!original.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      return false;
    }
    const QByteArray bytes = original.readAll();
    // The error is checked apart from the bytes, because a read that broke off also returns some,
    // and they must not pass for the whole original.
    if (original.error() != QFileDevice::NoError || !DamagedFile::keep(file, bytes)) {
      return false;
    }
  }
  // Lifted only once the copy is made; later saves then replace the file without another copy.
  damagedFiles().remove(key);
  return true;
}

void clsFlexSettings::SaveGeneral() {
  auto section = std::make_shared<clsSection>();
  section->setKey("General");
  for (const General &p : kGeneral) {
    section->setItem(QString::fromLatin1(p.key), p.get(*grid_));
  }
  replaceSection(section);
}

void clsFlexSettings::SaveLayout() {
  const ::FlexGrid &g = *grid_;
  auto section = std::make_shared<clsSection>();
  section->setKey("layout");
  section->setItem("Cols", QString::number(g.Cols()));
  section->setItem("Rows", QString::number(g.Rows()));
  section->setItem("FixedCols", QString::number(g.FixedCols()));
  section->setItem("FixedRows", QString::number(g.FixedRows()));
  section->setItem("LeftCol", QString::number(g.LeftCol()));
  section->setItem("TopRow", QString::number(g.TopRow()));
  TabList alignment, width, colData, rowData, height;
  // Each column adds an item, whatever its value, because LoadLayout finds the index by counting
  // items. The same holds for the rows below.
  for (int c = 0; c < g.Cols(); ++c) {
    alignment.add(QString::number(g.ColAlignment(c)));
    width.add(QString::number(g.ColWidth(c)));
    colData.add(QString::number(g.ColData(c)));
  }
  section->setItem("ColAlignment", alignment.text);
  section->setItem("ColWidth", width.text);
  section->setItem("ColData", colData.text);
  for (int r = 0; r < g.Rows(); ++r) {
    rowData.add(QString::number(g.RowData(r)));
    height.add(QString::number(g.RowHeight(r)));
  }
  section->setItem("RowData", rowData.text);
  section->setItem("RowHeight", height.text);
  replaceSection(section);
}

void clsFlexSettings::SaveCellLayout() {
  ::FlexGrid &g = *grid_;
  const FlexGrid::GridFont &font = g.Font();
  TabList alignment, backColor, bold, italic, name, size, foreColor, textStyle;
  for (int r = 0; r < g.Rows(); ++r) {
    // The Cell properties speak of the current cell, so the walk has to move it; SaveSettings puts
    // it back.
    g.setRow(r);
    for (int c = 0; c < g.Cols(); ++c) {
      g.setCol(c);
      const auto at = [r, c] { return QString::number(r) + u':' + QString::number(c) + u':'; };
      // Only what sets a cell apart from the grid is written. An alignment of 0 counts as none of
      // its own, and so does a colour of 0 below.
      if (g.CellAlignment() != 0) {
        alignment.add(at() + QString::number(g.CellAlignment()));
      }
      if (g.CellBackColor() != 0 && g.CellBackColor() != g.BackColor()) {
        backColor.add(at() + QString::number(g.CellBackColor()));
      }
      if (g.CellFontBold() != font.Bold) {
        bold.add(at() + boolText(g.CellFontBold()));
      }
      if (g.CellFontItalic() != font.Italic) {
        italic.add(at() + boolText(g.CellFontItalic()));
      }
      if (g.CellFontName() != font.Name) {
        name.add(at() + g.CellFontName());
      }
      // Compared in single precision, so a difference too small for a float does not count as a
      // size of the cell's own.
      if (float(g.CellFontSize()) != float(font.Size)) {
        size.add(at() + QString::number(g.CellFontSize(), 'g', 7));
      }
      if (g.CellForeColor() != 0 && g.CellForeColor() != g.ForeColor()) {
        foreColor.add(at() + QString::number(g.CellForeColor()));
      }
      if (g.CellTextStyle() != g.TextStyle()) {
        textStyle.add(at() + QString::number(g.CellTextStyle()));
      }
    }
  }
  auto section = std::make_shared<clsSection>();
  section->setKey("CellLayout");
  // A format that no cell uses is saved with an empty text, which LoadCellLayout passes over.
  section->setItem("Alignment", alignment.text);
  section->setItem("BackColor", backColor.text);
  section->setItem("FontBold", bold.text);
  section->setItem("FontItalic", italic.text);
  section->setItem("FontName", name.text);
  section->setItem("FontSize", size.text);
  section->setItem("ForeColor", foreColor.text);
  section->setItem("TextStyle", textStyle.text);
  replaceSection(section);
}

void clsFlexSettings::SaveData() {
  const ::FlexGrid &g = *grid_;
  auto section = std::make_shared<clsSection>();
  section->setKey("Data");
  // The counts let LoadData notice rows or cells that are missing from the file.
  section->setItem("rows", QString::number(g.Rows()));
  section->setItem("cols", QString::number(g.Cols()));
  // Each line reserves the length of the one before plus 16, which spares regrowing when rows are
  // alike; it is no limit on the length.
  qsizetype hint = 64;
  for (int r = 0; r < g.Rows(); ++r) {
    QString line;
    line.reserve(hint);
    for (int c = 0; c < g.Cols(); ++c) {
      // Three cells give two TABs even if all are empty, so the number of cells can be checked
      // when the row is read.
      if (c > 0) {
        line += kTab;
      }
      appendCellText(line, g.TextView(r, c));
    }
    hint = line.size() + 16;
    // The fixed rows are saved like the others, as r starts at 0, and the number in the key leads
    // each line back to its row.
    section->setItem("row:" + QString::number(r), line);
  }
  replaceSection(section);
}
