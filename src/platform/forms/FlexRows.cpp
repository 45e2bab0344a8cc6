/*
 * Decodes rows into the batch's store, keeping texts_ and counts_ index-aligned.
 */
#include "platform/forms/FlexRows.h"

void FlexRows::append(const QByteArrayView *texts, int n, Encoding encoding) {
  // Added first, because setRow fills this entry.
  texts_.emplace_back();
  counts_.push_back(n);
  store_.setRow(texts_.back(), texts, n,
                encoding == Encoding::Utf8 ? FlexCells::utf8 : FlexCells::windows1252);
}
