/*
 * Pins down the collation that text columns use: its comparison, its byte sort keys and its LIKE,
 * and checks that the three agree with one another. Small tables fix the expected order and
 * matches. Sort keys are then held against the comparison for every pair of a list of awkward
 * texts. The last tests take the range derived from a LIKE pattern and prove, directly and through
 * an indexed SQLite table, that narrowing a query by it loses no match.
 */
#include "platform/db/Collation.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Db;

namespace {

// Reduces a comparison to -1, 0 or 1, since only the sign carries meaning: 7 gives 1 - 0 = 1, -3
// gives 0 - 1 = -1.
int sign(int v) {
  return (v > 0) - (v < 0);
}

int cmp(const QString &a, const QString &b) {
  return sign(Collation::compare(a.toUtf8(), b.toUtf8()));
}

// The buffer is allocated at the size sortKeyRoom gives, then cut where writeSortKey stopped.
// Without the cut, the unused zero bytes would take part in the byte comparison of keys.
QByteArray sortKey(const QByteArray &a) {
  QByteArray key(qsizetype(Collation::sortKeyRoom(std::size_t(a.size()))), '\0');
  key.truncate(Collation::writeSortKey(key.data(), a) - key.data());
  return key;
}

struct OrderCase {
  const char *a;
  const char *b;
  int expected;
};

// Letters decide before accents do: "Ébano" sorts after "Ebano", where only the accent differs,
// yet before "Ezra", because b comes before z.
TEST(DbCollation, ComparesWithoutCaseButWithAccents) {
  const OrderCase cases[] = {
      {"É", "é", 0},
      {"ABBA", "Abba", 0},
      {"Ǖ", "ǖ", 0},
      {"ΆΛΦΑ", "άλφα", 0},
      {"é", "e", 1},
      {"Ébano", "Ebano", 1},
      {"Ébano", "Ezra", -1},
      {"Zé", "Ébano", 1},
      {"abc", "abcd", -1},
      {"abd", "ABC", 1},
      {"Straße", "STRASSE", 1},
      {"", "a", -1},
      {"Água", "Agua", 1},
      {"Água", "Ahora", -1},
      {"ação", "acao", 1},
  };
  for (const OrderCase &c : cases) {
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    EXPECT_EQ(cmp(a, b), c.expected) << c.a << " vs " << c.b;
    // Swapping the sides must flip the sign, and equal texts must stay at 0.
    EXPECT_EQ(cmp(b, a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(DbCollation, SortKeysOrderAsTheComparison) {
  // Case, accents, prefixes, characters past the BMP, DEL, NUL, invalid bytes, and
  // letters outside ASCII that fold into it (Kelvin sign, long s).
  const QByteArray texts[] = {
      "",
      "a",
      "A",
      "ab",
      "abc",
      "ABC",
      "abd",
      "\x7F",
      "a\x7F",
      "a\x7F"
      "b",
      QByteArray("a\0b", 3),
      "é",
      "É",
      "e",
      "ébano",
      "Ebano",
      "Ezra",
      "Straße",
      "STRASSE",
      "ǖ",
      "Ǖ",
      "u",
      "ü",
      "𝒜",
      "😀",
      "😀a",
      "\xC3",
      "\xC3\xFF"
      "A",
      "\xFF",
      "\xF4\x90\x80",
      "Zé",
      "ΆΛΦΑ",
      "άλφα",
      "ação",
      "acao",
      "K",
      "k",
      "Ka",
      "ſt",
      "st",
      "sté",
  };
  // Each text also meets itself and each pair comes both ways round, so equality and symmetry are
  // covered too.
  for (const QByteArray &a : texts) {
    for (const QByteArray &b : texts) {
      const int byKeys = sign(sortKey(a).compare(sortKey(b)));
      ASSERT_EQ(byKeys, sign(Collation::compare(a, b)))
          << a.toHex().constData() << " vs " << b.toHex().constData();
    }
  }
}

TEST(DbCollation, PrimaryKeysAreTheirOwnKeys) {
  // The bounds of a LIKE range are built of primary keys: each must map to itself.
  for (char32_t c = 0; c < 0x10000; ++c) {
    const char32_t p = Collation::primary(c);
    ASSERT_EQ(Collation::primary(p), p) << std::hex << unsigned(c);
    ASSERT_EQ(Collation::folded(p), p) << std::hex << unsigned(c);
  }
}

struct LikeCase {
  const char *pattern;
  const char *text;
  bool expected;
};

// An underscore takes one character, not one byte: "_" matches "é", which is two bytes in UTF-8,
// and "__" does not. Accents still count, so "e%" misses "écran".
TEST(DbCollation, LikeMatchesWildcardsWithTheCollationsEquality) {
  const LikeCase cases[] = {
      {"é%", "Écran", true},       {"e%", "écran", false},    {"a_c", "ABC", true},
      {"a_c", "AC", false},        {"_", "é", true},          {"__", "é", false},
      {"%b%", "abc", true},        {"a%c", "abXbc", true},    {"a%c", "abXbd", false},
      {"ab", "abc", false},        {"%", "", true},           {"_", "", false},
      {"100%", "100% pure", true}, {"O'B%", "o'brien", true}, {"%%a", "ba", true},
      {"a%b%c", "aXbYbZc", true},  {"😀_", "😀x", true},        {"Ω%", "ωmega", true},
  };
  for (const LikeCase &c : cases) {
    EXPECT_EQ(Collation::like(QByteArray(c.pattern), QByteArray(c.text)), c.expected)
        << c.pattern << " LIKE " << c.text;
  }
}

// Every text a prefix pattern matches lies inside the pattern's range, and SQL with
// the range and an index returns exactly what LIKE alone returns.
TEST(DbCollation, LikeRangeHoldsEveryMatch) {
  const QStringList alphabet = {"a", "A", "á", "Á", "b", "e", "é", "É",     "z",
                                "{", "ω", "Ω", "ά", "ß", "ǖ", "😀", "\uFFFF"};
  // Every text of up to three characters of the alphabet.
  QStringList texts = {""};
  QStringList level = {""};
  // Each round extends only the texts of the previous length, so none is made twice: 1 + 17 + 289
  // + 4913 = 5220 texts.
  for (int len = 1; len <= 3; ++len) {
    QStringList next;
    for (const QString &t : level) {
      for (const QString &ch : alphabet) {
        next << t + ch;
      }
    }
    texts << next;
    level = next;
  }

  QTemporaryDir dir;
  Connection cn;
  cn.Open(dir.filePath("range.db"));
  // The column's collation governs >=, < and ORDER BY in the queries below, and its index is kept
  // in that same order.
  cn.Execute("CREATE TABLE t (v TEXT COLLATE FOLDCASE)");
  cn.Execute("CREATE INDEX t_v ON t (v)");
  cn.BeginTrans();
  for (const QString &t : texts) {
    cn.Execute("INSERT INTO t VALUES (?)", {t});
  }
  cn.CommitTrans();

  QStringList patterns;
  // Patterns need at most three characters, as in "a_z%", so the texts above hold a match for each
  // one. All start with a literal, so each must yield a range.
  for (const QString &a : alphabet) {
    patterns << a + "%";
    for (const QString &b : {"a", "É", "z", "ω", "\uFFFF"}) {
      patterns << a + b + "%" << a + "_" + b + "%";
    }
  }
  for (const QString &p : patterns) {
    const auto range = Collation::likeRange(p);
    ASSERT_TRUE(range.has_value()) << p.toStdString();
    for (const QString &t : texts) {
      if (Collation::like(p.toUtf8(), t.toUtf8())) {
        EXPECT_LE(Collation::compare(range->low, t.toUtf8()), 0)
            << p.toStdString() << " " << t.toStdString();
        // The low bound is inclusive and the high one exclusive; a range without a high bound is
        // open upwards.
        if (range->high) {
          EXPECT_LT(Collation::compare(t.toUtf8(), *range->high), 0)
              << p.toStdString() << " " << t.toStdString();
        }
      }
    }
    Recordset all, bounded;
    all.Open("SELECT v FROM t WHERE v LIKE ? ORDER BY v", cn, {p});
    Params params = {p, QString::fromUtf8(range->low)};
    QString sql = "SELECT v FROM t WHERE v >= ?2 AND v LIKE ?1 ORDER BY v";
    // The third value is bound only along with the SQL that uses ?3, as binding more values than a
    // statement takes is an error.
    if (range->high) {
      params << QString::fromUtf8(*range->high);
      sql = "SELECT v FROM t WHERE v >= ?2 AND v < ?3 AND v LIKE ?1 ORDER BY v";
    }
    bounded.Open(sql, cn, params);
    // Equal counts are enough: the bounded query only adds conditions to the same LIKE, so its
    // rows are a subset of the other's.
    ASSERT_EQ(bounded.RecordCount(), all.RecordCount()) << p.toStdString();
    EXPECT_GT(all.RecordCount(), 0) << p.toStdString();
  }
}

TEST(DbCollation, NoRangeForAPatternStartingWithAWildcard) {
  EXPECT_FALSE(Collation::likeRange("%abc").has_value());
  EXPECT_FALSE(Collation::likeRange("_bc%").has_value());
  // Only the literal prefix before the first wildcard counts. "Éa" loses case and accent to give
  // "ea", and raising its last letter gives the bound "eb".
  const auto r = Collation::likeRange("Éa_c%");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(QString::fromUtf8(r->low), "ea");
  EXPECT_EQ(QString::fromUtf8(*r->high), "eb");
}

} // namespace
