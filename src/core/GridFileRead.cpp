/*
 * Loads a grid file into a GridFileRead without touching a grid. clsINI collects the data row
 * items raw; each is split at its TABs and appended to rows in item order, which keeps row i
 * matched to items.items[i]. The read flag tells whether the result is usable.
 */
#include "core/GridFileRead.h"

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
  if (key.size() < 5 || key.size() > 14 || (key[0] | 0x20) != 'r' || (key[1] | 0x20) != 'o' ||
      (key[2] | 0x20) != 'w' || key[3] != ':') {
    return -1;
  }
  const QByteArrayView digits = key.sliced(4);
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

// The items are views into the bytes of text and last only as long as those do. There is one more
// item than there are TABs, so an empty text gives one empty item.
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
    while (mask != 0) {
      const qsizetype at = i + qsizetype(__builtin_ctz(mask));
      items.push_back(text.sliced(from, at - from));
      from = at + 1;
      mask &= mask - 1;
    }
  }
#endif
  // Finishes the last bytes, at most 15 after the SSE2 loop, or scans the whole text without it;
  // from may still point into an earlier block.
  for (; i < n; ++i) {
    if (d[i] == '\t') {
      items.push_back(text.sliced(from, i - from));
      from = i + 1;
    }
  }
  items.push_back(text.sliced(from));
}

void wantDataRows(clsINI::RawItems &rows) {
  rows.section = QStringLiteral("Data");
  rows.wants = isDataRowKey;
}

} // namespace GridFileData

// ini is created before any check, so it exists even when the read fails.
GridFileRead::GridFileRead(const QString &f) : file(f), ini(std::make_unique<clsINI>()) {
  try {
    stamp = FileTimes::stampOf(file);
    if (!stamp || !plainFileExists(file)) {
      return;
    }
    GridFileData::wantDataRows(items);
    read = ini->Load(file, false, items, messages) == 0;
    if (!read) {
      return;
    }
    const auto encoding = items.utf8 ? FlexRows::Encoding::Utf8 : FlexRows::Encoding::Windows1252;
    std::vector<QByteArrayView> cells;
    for (const clsINI::RawItem &item : items.items) {
      cells.clear();
      GridFileData::splitAtTabs(item.value, cells);
      rows.append(cells.data(), int(cells.size()), encoding);
    }
  } catch (const std::exception &) {
    // The flag was already set before the rows were decoded, so an exception there has to take it
    // back.
    read = false;
  }
}
