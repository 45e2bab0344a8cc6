/*
 * Reads a grid file and decodes its data rows before a grid asks for them. The constructor has
 * clsINI collect the row items raw, splits each at its TABs and decodes the cells into one store,
 * where entry k belongs to item k. adoptInto later hands the chosen rows to a grid. A missing
 * file, a failed load or an exception leaves read_ false.
 */
#include "core/GridFileAhead.h"

#include "platform/forms/FlexGrid.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace GridFileData {

namespace {

bool isDataRowKey(QByteArrayView key) {
  return dataRow(key) >= 0;
}

} // namespace

qint64 dataRow(QByteArrayView key) {
  // The length test comes first, so the four prefix bytes exist, and it allows one to ten digits,
  // which cannot overflow qint64. Setting bit 0x20 folds ASCII case: "ROW:12" gives 12.
  if (key.size() < 5 || key.size() > 14 || (key[0] | 0x20) != 'r' || (key[1] | 0x20) != 'o' ||
      (key[2] | 0x20) != 'w' || key[3] != ':') {
    return -1;
  }
  const QByteArrayView digits = key.sliced(4);
  // A leading zero is refused, so each row has one spelling of its number: "row:0" is row 0,
  // "row:07" is no data row.
  if (digits.size() > 1 && digits[0] == '0') {
    return -1;
  }
  qint64 r = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      return -1;
    }
    r = r * 10 + (c - '0');
  }
  return r;
}

void splitAtTabs(QByteArrayView text, std::vector<QByteArrayView> &items) {
  const char *d = text.data();
  const qsizetype n = text.size();
  qsizetype from = 0, i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, most of which are no TAB.
  const __m128i tab = _mm_set1_epi8('\t');
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)));
    // Each set bit marks a TAB, taken lowest first so the items stay in order: TABs at bytes 2 and
    // 5 give mask 0x24. The last step clears the lowest bit.
    while (mask != 0) {
      const qsizetype at = i + qsizetype(__builtin_ctz(mask));
      items.push_back(text.sliced(from, at - from));
      from = at + 1;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < n; ++i) {
    if (d[i] == '\t') {
      items.push_back(text.sliced(from, i - from));
      from = i + 1;
    }
  }
  items.push_back(text.sliced(from));
}

void setRowCells(FlexCells &store, FlexCells::Text &row, const QByteArrayView *texts, int n,
                 bool utf8) {
  store.setCells(row, texts, n, utf8 ? FlexCells::utf8 : FlexCells::windows1252);
}

void wantDataRows(clsINI::RawItems &rows) {
  rows.section = QStringLiteral("Data");
  rows.wants = isDataRowKey;
}

} // namespace GridFileData

GridFileAhead::GridFileAhead(const QString &file) : file_(file) {
  try {
    // Taken before the read, so a change made while reading does not pass for the state that was
    // read.
    stamp_ = FileTimes::stampOf(file);
    if (!stamp_ || !plainFileExists(file)) {
      return;
    }
    ini_ = std::make_unique<clsINI>();
    GridFileData::wantDataRows(items_);
    read_ = ini_->Load(file, false, items_, messages_) == 0;
    if (!read_) {
      return;
    }
    rows_ = std::make_unique<GridFileRows>();
    const std::size_t n = items_.items.size();
    rows_->texts.resize(n);
    rows_->cells.resize(n);
    std::vector<QByteArrayView> cells;
    for (std::size_t k = 0; k < n; ++k) {
      cells.clear();
      GridFileData::splitAtTabs(items_.items[k].value, cells);
      rows_->cells[k] = quint32(cells.size());
      GridFileData::setRowCells(rows_->store, rows_->texts[k], cells.data(), int(cells.size()),
                                items_.utf8);
    }
  } catch (const std::exception &) {
    read_ = false; // the load reads the file itself
  }
}

// Every index in items must be below texts.size(). With four texts and items {2, 0}, given holds
// texts 2 and 0 in that order, and 1 and 3 are released.
void GridFileRows::adoptInto(::FlexGrid &grid, const std::vector<int> &rows,
                             const std::vector<std::size_t> &items) {
  std::vector<FlexCells::Text> given;
  given.reserve(items.size());
  std::vector<bool> taken(texts.size());
  for (const std::size_t k : items) {
    given.push_back(texts[k]);
    taken[k] = true;
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!taken[k]) {
      store.release(texts[k]);
    }
  }
  grid.adoptRows(rows, store, given);
}
