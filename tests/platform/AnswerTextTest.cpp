/*
 * Checks how AnswerText::decode turns an answer's bytes into text, and what Xml::Document makes of
 * that text. A byte that does not fit the encoding is expected as a lone low surrogate, which
 * makes the string invalid UTF-16. The first test checks the marks case by case; the second
 * follows one into the XML loader, which has to refuse it.
 */
#include "platform/text/AnswerText.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A lone surrogate stands for the byte b.
QString escaped(unsigned char b) {
  // The byte 0xE9 becomes U+DCE9.
  return QString(QChar(char16_t(0xDC00 + b)));
}

TEST(AnswerText, BytesNotValidInTheirEncodingStayMarked) {
  struct Case {
    const char *name;
    QByteArray body;
    QByteArray contentType;
    QString text;
  };
  // One body for two cases below: without a charset its declaration decides and the byte is é;
  // with charset=utf-8 the charset wins and the same byte is marked.
  const QByteArray latinDeclared = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>";
  // Under ISO-8859-1 the byte 0x80 is expected as €, as windows-1252 has it. The literal is split
  // after \xE9 because the "d" that follows is a hex digit and would be taken into the escape.
  const QList<Case> cases = {
      {"utf8", "<r>Canção 🎵</r>", "text/xml; charset=utf-8", QStringLiteral("<r>Canção 🎵</r>")},
      {"byteOrderMark", "\xEF\xBB\xBF<r>é</r>", "text/xml", QStringLiteral("<r>é</r>")},
      {"latinByteInUtf8",
       "<r>segr\xE9"
       "do</r>",
       "text/xml", "<r>segr" + escaped(0xE9) + "do</r>"},
      {"strayContinuation", "a\x80z", "", "a" + escaped(0x80) + "z"},
      {"overlongSlash", "a\xC0\xAFz", "", "a" + escaped(0xC0) + escaped(0xAF) + "z"},
      {"surrogateEncoded", "a\xED\xA0\x80z", "",
       "a" + escaped(0xED) + escaped(0xA0) + escaped(0x80) + "z"},
      {"pastTheLastCodePoint", "a\xF4\x90\x80\x80", "",
       "a" + escaped(0xF4) + escaped(0x90) + escaped(0x80) + escaped(0x80)},
      {"cutAtTheEnd", "ok\xE2\x82", "", "ok" + escaped(0xE2) + escaped(0x82)},
      {"validAfterInvalid", "\xFF\xC3\xA9", "", escaped(0xFF) + QStringLiteral("é")},
      // The declared encoding: the content type's charset first, then the XML declaration.
      {"latinCharset", "<r>\xE9\x80</r>", "text/xml; charset=ISO-8859-1",
       QStringLiteral("<r>é€</r>")},
      {"quotedCharset", "<r>\xE9</r>", "text/xml; charset=\"windows-1252\"",
       QStringLiteral("<r>é</r>")},
      {"latinDeclared", latinDeclared, "text/xml",
       QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>é</r>")},
      {"charsetBeforeDeclaration", latinDeclared, "text/xml; charset=utf-8",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>" + escaped(0xE9) + "</r>"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString text = AnswerText::decode(c.body, c.contentType);
    EXPECT_EQ(text, c.text);
    // A text with a marked byte is no XML document, whatever else it holds.
    const bool marked = std::any_of(c.text.cbegin(), c.text.cend(), [](QChar ch) {
      // Bytes below 0x80 are valid by themselves, so marks start at U+DC80. The low half of 🎵 is
      // U+DFB5, above this range, and is not mistaken for a mark.
      return ch.unicode() >= 0xDC80 && ch.unicode() <= 0xDCFF;
    });
    EXPECT_EQ(text.isValidUtf16(), !marked);
  }
}

TEST(AnswerText, OnlyWellEncodedTextLoadsAsXml) {
  const QByteArray good = "<dados><utilizador>Ana</utilizador><senha>segr\xC3\xA9"
                          "do</senha></dados>";
  QByteArray bad = good;
  // The two UTF-8 bytes of é become the single Latin-1 byte, with nothing in the body or content
  // type to declare it.
  bad.replace("\xC3\xA9", "\xE9");
  Xml::Document d;
  ASSERT_TRUE(d.loadXML(AnswerText::decode(good, "text/xml")));
  EXPECT_EQ(d.selectSingleNode("/dados").childText("senha"), QStringLiteral("segrédo"));
  EXPECT_FALSE(d.loadXML(AnswerText::decode(bad, "text/xml")));
  // The document still held the good text, so a refused load has to empty it too.
  EXPECT_FALSE(d.isLoaded());
  EXPECT_TRUE(d.selectNodes("/dados").isEmpty());
  // A replacement character the service really sent is a character like any other.
  ASSERT_TRUE(d.loadXML(QStringLiteral("<r>\uFFFD</r>")));
  EXPECT_EQ(d.selectSingleNode("/r").text(), QStringLiteral("\uFFFD"));
}

} // namespace
