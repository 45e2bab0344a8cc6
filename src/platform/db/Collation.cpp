#include "platform/db/Collation.h"

#include "platform/text/Utf8.h"

#include <QChar>
#include <QList>

#include <sqlite3.h>

#include <array>
#include <memory>

namespace Db::Collation {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
// A byte that does not start a valid UTF-8 sequence reads as a value past Unicode,
// so that different bytes stay different.
constexpr char32_t kInvalidBase = 0x110000;

bool isSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
bool isHangulSyllable(char32_t c) {
  return c >= 0xAC00 && c <= 0xD7A3;
}

char32_t computePrimary(char32_t c) {
  char32_t p = QChar::toCaseFolded(c);
  // Follow canonical decompositions to the base letter (ǖ → ü → u).
  for (int depth = 0; depth < 4; ++depth) {
    if (isHangulSyllable(p) || QChar::decompositionTag(p) != QChar::Canonical) {
      break;
    }
    const QString d = QChar::decomposition(p);
    if (d.isEmpty()) {
      break;
    }
    char32_t first = d.at(0).unicode();
    if (d.size() > 1 && d.at(0).isHighSurrogate() && d.at(1).isLowSurrogate()) {
      first = QChar::surrogateToUcs4(d.at(0), d.at(1));
    }
    const char32_t next = QChar::toCaseFolded(first);
    if (next == p) {
      break;
    }
    p = next;
  }
  return p;
}

// Folded and primary values of the Basic Multilingual Plane, built once.
struct Tables {
  std::array<char16_t, 0x10000> folded;
  std::array<char16_t, 0x10000> primary;
  Tables() {
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (isSurrogate(c)) {
        folded[c] = primary[c] = char16_t(c);
        continue;
      }
      const char32_t f = QChar::toCaseFolded(c);
      const char32_t p = computePrimary(c);
      folded[c] = f < 0x10000 ? char16_t(f) : char16_t(c);
      primary[c] = p < 0x10000 ? char16_t(p) : folded[c];
    }
  }
};

const Tables &tables() {
  static const std::unique_ptr<Tables> t = std::make_unique<Tables>();
  return *t;
}

// Decodes the code point at i and moves i past it.
inline char32_t decode(const unsigned char *s, qsizetype n, qsizetype &i) {
  const unsigned char b0 = s[i];
  const char32_t c = Utf8::next(s, n, i);
  return c == Utf8::kInvalid ? kInvalidBase + b0 : c;
}

inline char32_t primaryOf(const Tables &t, char32_t c) {
  return c < 0x10000 ? t.primary[c] : c <= kMaxCodePoint ? computePrimary(c) : c;
}

inline char32_t foldedOf(const Tables &t, char32_t c) {
  return c < 0x10000 ? t.folded[c] : c <= kMaxCodePoint ? QChar::toCaseFolded(c) : c;
}

// Weight of the second pass: 0 for a letter without accent, else the folded letter.
inline char32_t secondaryOf(const Tables &t, char32_t c) {
  const char32_t f = foldedOf(t, c);
  return f == primaryOf(t, c) ? 0 : f;
}

template <class Key> int comparePass(QByteArrayView a, QByteArrayView b, Key key) {
  const auto *sa = reinterpret_cast<const unsigned char *>(a.data());
  const auto *sb = reinterpret_cast<const unsigned char *>(b.data());
  const qsizetype an = a.size(), bn = b.size();
  qsizetype i = 0, j = 0;
  while (i < an && j < bn) {
    if (sa[i] == sb[j] && sa[i] < 0x80) {
      ++i;
      ++j;
      continue;
    }
    const char32_t ka = key(decode(sa, an, i));
    const char32_t kb = key(decode(sb, bn, j));
    if (ka != kb) {
      return ka < kb ? -1 : 1;
    }
  }
  if (i < an) {
    return 1;
  }
  return j < bn ? -1 : 0;
}

// The smallest code point above c that is its own primary key, or 0 when none.
char32_t nextPrimary(char32_t c) {
  for (char32_t d = c + 1; d <= kMaxCodePoint; ++d) {
    if (!isSurrogate(d) && primary(d) == d) {
      return d;
    }
  }
  return 0;
}

int collate(void *, int na, const void *a, int nb, const void *b) {
  return compare(QByteArrayView(static_cast<const char *>(a), na),
                 QByteArrayView(static_cast<const char *>(b), nb));
}

QByteArrayView textArg(sqlite3_value *v) {
  const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
  return QByteArrayView(p, p ? sqlite3_value_bytes(v) : 0);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
      sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const QByteArrayView pattern = textArg(argv[0]);
  const QByteArrayView text = textArg(argv[1]);
  sqlite3_result_int(ctx, like(pattern, text) ? 1 : 0);
}

} // namespace

char32_t folded(char32_t c) {
  return foldedOf(tables(), c);
}

char32_t primary(char32_t c) {
  return primaryOf(tables(), c);
}

int compare(QByteArrayView a, QByteArrayView b) {
  const Tables &t = tables();
  const int first = comparePass(a, b, [&t](char32_t c) { return primaryOf(t, c); });
  if (first != 0) {
    return first;
  }
  return comparePass(a, b, [&t](char32_t c) { return secondaryOf(t, c); });
}

namespace {

// A weight in an order-keeping encoding: weight + 1 in UTF-8's layout (up to four
// bytes; the weights of invalid bytes lie past Unicode but below 0x200000), so no
// encoded weight holds a 0 byte and the bytes order as the weights do.
inline char *putWeight(char *p, char32_t w) {
  return Utf8::put(p, w + 1);
}

} // namespace

char *writeSortKey(char *out, QByteArrayView a) {
  const Tables &t = tables();
  const auto *s = reinterpret_cast<const unsigned char *>(a.data());
  const qsizetype n = a.size();
  // At most one code point per byte, four bytes per weight, two passes.
  char *p = out;
  // The first pass's weights, a 0 byte (below every weight, so a text that is a prefix
  // of another sorts first), then the second pass's weights less the trailing zero
  // weights (0 is the lowest, so they change no order): none at all for ASCII.
  // ASCII, the usual case, in one byte each: below DEL its first weight + 1 stays
  // below 0x80.
  bool ascii = true;
  for (qsizetype i = 0; i < n;) {
    if (s[i] < 0x7F) {
      *p++ = char(t.primary[s[i++]] + 1);
    } else {
      ascii = ascii && s[i] < 0x80;
      p = putWeight(p, primaryOf(t, decode(s, n, i)));
    }
  }
  *p++ = '\0';
  if (!ascii) {
    for (qsizetype i = 0; i < n;) {
      if (s[i] < 0x80) {
        *p++ = char(1);
        ++i;
      } else {
        p = putWeight(p, secondaryOf(t, decode(s, n, i)));
      }
    }
    // A zero weight is the byte 1 alone: every other weight's bytes are above it.
    while (p[-1] == char(1)) {
      --p;
    }
  }
  return p;
}

bool like(QByteArrayView pattern, QByteArrayView text) {
  const Tables &tb = tables();
  const auto *p = reinterpret_cast<const unsigned char *>(pattern.data());
  const auto *t = reinterpret_cast<const unsigned char *>(text.data());
  const qsizetype pn = pattern.size(), tn = text.size();
  qsizetype pi = 0, ti = 0;
  qsizetype starP = -1, starT = 0; // where to resume after the last '%'
  while (ti < tn) {
    if (pi < pn && p[pi] == '%') {
      while (pi < pn && p[pi] == '%') {
        ++pi;
      }
      if (pi == pn) {
        return true;
      }
      starP = pi;
      starT = ti;
      continue;
    }
    if (pi < pn) {
      qsizetype pj = pi, tj = ti;
      const char32_t pc = decode(p, pn, pj);
      const char32_t tc = decode(t, tn, tj);
      if (pc == '_' || foldedOf(tb, pc) == foldedOf(tb, tc)) {
        pi = pj;
        ti = tj;
        continue;
      }
    }
    if (starP < 0) {
      return false;
    }
    decode(t, tn, starT);
    pi = starP;
    ti = starT;
  }
  while (pi < pn && p[pi] == '%') {
    ++pi;
  }
  return pi == pn;
}

std::optional<Range> likeRange(const QString &pattern) {
  std::u32string keys;
  for (char32_t c : pattern.toUcs4()) {
    if (c == U'%' || c == U'_') {
      break;
    }
    keys.push_back(primary(c));
  }
  if (keys.empty()) {
    return std::nullopt;
  }
  Range r;
  for (char32_t k : keys) {
    Utf8::append(r.low, k);
  }
  // The high bound: the keys with the last one raised to the next key (carrying).
  while (!keys.empty()) {
    const char32_t next = nextPrimary(keys.back());
    if (next != 0) {
      keys.back() = next;
      QByteArray high;
      for (char32_t k : keys) {
        Utf8::append(high, k);
      }
      r.high = high;
      break;
    }
    keys.pop_back();
  }
  return r;
}

void registerOn(sqlite3 *db) {
  sqlite3_create_collation_v2(db, kName, SQLITE_UTF8, nullptr, collate, nullptr);
  sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                             nullptr, likeFunction, nullptr, nullptr, nullptr);
}

} // namespace Db::Collation
