#pragma once

#include <cstddef>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct sqlite3;

// The library's text comparison: case is ignored, accented letters included
// (É = é), but an accent still counts (é ≠ e). Texts order by their letters without
// accents first, so "Ébano" sorts beside "Ebano", and by their accents after that.
// Texts are UTF-8, as the database stores them.
namespace Db::Collation {

// The collation's name in SQL (COLLATE FOLDCASE).
inline constexpr char kName[] = "FOLDCASE";

// A code point with its case folded.
char32_t folded(char32_t c);
// A code point with its case folded and its accents removed: the key the first pass
// of a comparison orders by.
char32_t primary(char32_t c);

// Below, equal or above 0.
int compare(QByteArrayView a, QByteArrayView b);
// Writes at out, which has room for sortKeyRoom(a.size()) bytes, a key whose bytes
// order (memcmp, a shorter prefix first) as compare orders the texts, and returns the
// end of the key: keys of equal texts are equal. For sorting many texts, where
// decoding both texts at each comparison would cost more than the sort.
char *writeSortKey(char *out, QByteArrayView a);
constexpr std::size_t sortKeyRoom(std::size_t bytes) {
  return 8 * bytes + 1;
}
// LIKE: "%" matches any run of characters and "_" one character; other characters
// match when they are equal under the collation.
bool like(QByteArrayView pattern, QByteArrayView text);

// The bounds every text matched by a LIKE pattern lies within under the collation:
// low <= text and, when there is a high bound, text < high. Empty when the pattern
// starts with a wildcard.
struct Range {
  QByteArray low;
  std::optional<QByteArray> high;
};
std::optional<Range> likeRange(const QString &pattern);

// Registers the collation and the LIKE function on a connection.
void registerOn(sqlite3 *db);

} // namespace Db::Collation
