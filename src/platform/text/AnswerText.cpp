/*
 * Turns the bytes of an answer into text in two steps: decode settles the encoding from the
 * content type, the byte-order mark or the XML declaration, then hands the bytes to Windows1252 or
 * to fromUtf8.
 */
#include "platform/text/AnswerText.h"

#include "platform/text/Utf8.h"
#include "platform/text/Windows1252.h"

#include <QRegularExpression>

namespace AnswerText {

namespace {

// The encoding an XML declaration at the start of the body names, lower case.
QByteArray declaredEncoding(const QByteArray &body) {
  if (!body.startsWith("<?xml")) {
    return {};
  }
  const qsizetype end = body.indexOf("?>");
  static const QRegularExpression encoding(
      QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
  // Without a closing "?>" an empty text is searched, so an unfinished declaration names no
  // encoding.
  const QRegularExpressionMatch m =
      encoding.match(QString::fromLatin1(body.left(end < 0 ? 0 : end)));
  return m.hasMatch() ? m.captured(2).toLatin1().toLower() : QByteArray();
}

// The charset parameter of a content type, lower case.
QByteArray charsetOf(const QByteArray &contentType) {
  for (const QByteArray &part : contentType.split(';')) {
    const QByteArray p = part.trimmed().toLower();
    if (p.startsWith("charset=")) {
      QByteArray name = p.mid(8).trimmed();
      // The value may be quoted: charset="UTF-8" gives utf-8.
      if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) {
        name = name.mid(1, name.size() - 2);
      }
      return name;
    }
  }
  return {};
}

bool isLatin(const QByteArray &name) {
  return name == "iso-8859-1" || name == "windows-1252" || name == "latin1";
}

} // namespace

QString decode(const QByteArray &body, const QByteArray &contentType) {
  static const QByteArray byteOrderMark("\xEF\xBB\xBF");
  QByteArray encoding = charsetOf(contentType);
  // A byte-order mark outranks the XML declaration, but not a charset given by the content type.
  if (encoding.isEmpty() && !body.startsWith(byteOrderMark)) {
    encoding = declaredEncoding(body);
  }
  if (isLatin(encoding)) {
    return Windows1252::decode(body);
  }
  return fromUtf8(body.startsWith(byteOrderMark) ? body.mid(byteOrderMark.size()) : body);
}

QString fromUtf8(const QByteArray &bytes) {
  // Well-formed input takes Qt's own decoder; only damaged input goes through the slower loop
  // below.
  if (bytes.isValidUtf8()) {
    return QString::fromUtf8(bytes);
  }
  QString text;
  text.reserve(bytes.size());
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size;) {
    // Utf8::next moves i, so the position of the byte is kept for the invalid case.
    const qsizetype at = i;
    const char32_t code = Utf8::next(p, size, i);
    if (code == Utf8::kInvalid) {
      // For example, a stray byte 0xE9 becomes U+DCE9, from which the byte can still be told.
      text += QChar(char16_t(0xDC00 + p[at]));
    } else {
      text += QChar::fromUcs4(code);
    }
  }
  return text;
}

} // namespace AnswerText
