#include "platform/text/AnswerText.h"

#include "platform/text/Windows1252.h"

#include <QRegularExpression>

namespace AnswerText {

namespace {

// The length of the well-formed UTF-8 sequence at p (RFC 3629), 0 when there is
// none; its code point in *code.
int sequenceAt(const unsigned char *p, qsizetype left, char32_t *code) {
  const unsigned char b = p[0];
  int length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (b < 0x80) {
    *code = b;
    return 1;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, c = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (left < length) {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      return 0;
    }
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return 0;
  }
  *code = c;
  return length;
}

// The encoding an XML declaration at the start of the body names, lower case.
QByteArray declaredEncoding(const QByteArray &body) {
  if (!body.startsWith("<?xml")) {
    return {};
  }
  const qsizetype end = body.indexOf("?>");
  static const QRegularExpression encoding(
      QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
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
  if (encoding.isEmpty() && !body.startsWith(byteOrderMark)) {
    encoding = declaredEncoding(body);
  }
  if (isLatin(encoding)) {
    return Windows1252::decode(body);
  }
  return fromUtf8(body.startsWith(byteOrderMark) ? body.mid(byteOrderMark.size()) : body);
}

QString fromUtf8(const QByteArray &bytes) {
  if (bytes.isValidUtf8()) {
    return QString::fromUtf8(bytes);
  }
  QString text;
  text.reserve(bytes.size());
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size;) {
    char32_t code = 0;
    const int length = sequenceAt(p + i, size - i, &code);
    if (length == 0) {
      text += QChar(char16_t(0xDC00 + p[i]));
      ++i;
    } else {
      if (QChar::requiresSurrogates(code)) {
        text += QChar(QChar::highSurrogate(code));
        text += QChar(QChar::lowSurrogate(code));
      } else {
        text += QChar(char16_t(code));
      }
      i += length;
    }
  }
  return text;
}

} // namespace AnswerText
