/*
 * Checks the UTF-8 decoder and encoder against one shared table of byte sequences. For the first
 * test, walk steps Utf8::next through a case's bytes, and the codes and the end of each step are
 * compared with the table under both acceptance rules. The second test puts the same bytes behind
 * runs of ASCII and takes its expected text from QStringDecoder instead of the table. The last one
 * encodes code points and reads them back with next.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringDecoder>

#include <vector>

namespace {

constexpr char32_t X = Utf8::kInvalid;

// What next gives for each step through the bytes, and where each step ends.
struct Steps {
  std::vector<char32_t> codes;
  std::vector<qsizetype> ends;
};

// next moves i on by reference, and the loop relies on that: a step that left i in place would
// never end.
Steps walk(const QByteArray &bytes, Utf8::Accept accept) {
  Steps steps;
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
  for (qsizetype i = 0; i < bytes.size();) {
    steps.codes.push_back(Utf8::next(s, bytes.size(), i, accept));
    steps.ends.push_back(i);
  }
  return steps;
}

struct Case {
  const char *name;
  QByteArray bytes;
  std::vector<char32_t> wellFormed;
  std::vector<char32_t> noInitialMark; // as wellFormed when empty
};

const std::vector<Case> &cases() {
  // One X stands for one rejected byte, so the cut "ok\xE2\x82" ends in two. "mark first" splits
  // its literal because a hex escape takes every hex digit behind it and would swallow the a.
  static const std::vector<Case> all = {
      {"ascii", "Az~\x7F", {'A', 'z', '~', 0x7F}, {}},
      {"two bytes", "\xC3\xA9", {0xE9}, {}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}, {}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}, {}},
      {"last code point", "\xF4\x8F\xBD\xBD", {0x10FF7D}, {}},
      {"overlong two", "\xC0\xAF", {X, X}, {}},
      {"overlong three", "\xE0\x80\xAF", {X, X, X}, {}},
      {"overlong four", "\xF0\x80\x80\xAF", {X, X, X, X}, {}},
      {"lone continuation", "a\x80z", {'a', X, 'z'}, {}},
      {"cut at the end", "ok\xE2\x82", {'o', 'k', X, X}, {}},
      {"cut before ASCII", "\xF0\x9F\x98x", {X, X, X, 'x'}, {}},
      {"high surrogate", "\xED\xA0\x80", {X, X, X}, {}},
      {"low surrogate", "\xED\xBF\xBF", {X, X, X}, {}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {X, X, X, X}, {}},
      {"never a lead byte", "\xF5\xFF", {X, X}, {}},
      {"noncharacter FFFE", "\xEF\xBF\xBE", {0xFFFE}, {}},
      {"noncharacter FDD0", "\xEF\xB7\x90", {0xFDD0}, {}},
      {"noncharacter 10FFFF", "\xF4\x8F\xBF\xBF", {0x10FFFF}, {}},
      {"mark first",
       "\xEF\xBB\xBF"
       "a",
       {0xFEFF, 'a'},
       {X, X, X, 'a'}},
      {"mark later", "a\xEF\xBB\xBF", {'a', 0xFEFF}, {}},
  };
  return all;
}

TEST(Utf8, EachSequenceDecodesUnderEachRule) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    for (const Utf8::Accept accept : {Utf8::Accept::WellFormed, Utf8::Accept::NoInitialMark}) {
      // An empty noInitialMark falls back to wellFormed; only "mark first" differs, where the
      // three bytes of the mark turn invalid.
      const std::vector<char32_t> &expected =
          accept == Utf8::Accept::NoInitialMark && !c.noInitialMark.empty() ? c.noInitialMark
                                                                            : c.wellFormed;
      const Steps steps = walk(c.bytes, accept);
      EXPECT_EQ(steps.codes, expected) << "rule " << int(accept);
      // A code point moves past its sequence, an invalid byte past itself alone.
      qsizetype at = 0;
      for (std::size_t k = 0; k < steps.codes.size(); ++k) {
        const char32_t code = steps.codes[k];
        // X has to be tested first, or its own value would be given a length by range. "cut before
        // ASCII" ends its steps at 1, 2, 3 and 4; "mark first" ends at 3 and 4 when the mark is
        // accepted.
        const qsizetype length = code == X        ? 1
                                 : code < 0x80    ? 1
                                 : code < 0x800   ? 2
                                 : code < 0x10000 ? 3
                                                  : 4;
        at += length;
        EXPECT_EQ(steps.ends[k], at) << "step " << k;
      }
    }
  }
}

// The grid's decoding gives what QStringDecoder gives, wherever the sequence stands
// after a run of ASCII (widened in blocks of sixteen and eight).
TEST(Utf8, DecodingIntoARowReadsAsQtDecodes) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    for (const int ascii : {0, 1, 7, 8, 9, 15, 16, 17, 24, 33}) {
      const QByteArray bytes = QByteArray(ascii, 'q') + c.bytes + "tail";
      std::vector<char16_t> units(std::size_t(bytes.size()) + 1, u'#');
      const qsizetype n = Utf8::decodeInto(units.data(), bytes);
      // A sequence gives no more UTF-16 units than it has bytes (four bytes give two units), so
      // the buffer is large enough. A greater n must stop the test before the view below reads
      // past it.
      ASSERT_LE(n, bytes.size());
      const QString qt = QStringDecoder(QStringDecoder::Utf8).decode(bytes);
      EXPECT_EQ(QStringView(units.data(), n).toString(), qt) << "after " << ascii << " ASCII bytes";
    }
  }
}

TEST(Utf8, EncodesEveryCodePointAndValuesPastUnicode) {
  // The values stand on both sides of each change in length: 0x7F and 0x80, 0x7FF and 0x800,
  // 0xFFFF and 0x10000.
  for (const char32_t c :
       {char32_t(0), char32_t('A'), char32_t(0x7F), char32_t(0x80), char32_t(0xE9), char32_t(0x7FF),
        char32_t(0x800), char32_t(0x20AC), char32_t(0xFFFF), char32_t(0x10000), char32_t(0x1F600),
        char32_t(0x10FFFF)}) {
    QByteArray out = "x";
    Utf8::append(out, c);
    EXPECT_EQ(out, "x" + QString::fromUcs4(&c, 1).toUtf8()) << std::hex << unsigned(c);
    const auto *s = reinterpret_cast<const unsigned char *>(out.constData());
    qsizetype i = 1;
    EXPECT_EQ(Utf8::next(s, out.size(), i), c);
    EXPECT_EQ(i, out.size());
  }
  // Past Unicode, in the same layout: the order of the values is the order of the bytes.
  char bytes[4];
  // 0x1100FF splits into the bit groups 4, 0x10, 3 and 0x3F, which gives F4 90 83 BF. The next
  // value, 0x110100, gives F4 90 84 80 and so sorts behind it.
  ASSERT_EQ(Utf8::put(bytes, 0x1100FF) - bytes, 4);
  EXPECT_EQ(QByteArray(bytes, 4), QByteArray("\xF4\x90\x83\xBF"));
  char higher[4];
  Utf8::put(higher, 0x110100);
  EXPECT_LT(QByteArray(bytes, 4), QByteArray(higher, 4));
}

} // namespace
