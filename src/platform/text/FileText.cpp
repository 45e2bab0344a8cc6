#include "platform/text/FileText.h"

#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"
#include "platform/text/Windows1252.h"

namespace FileText {

namespace {

// Whether bytes hold a well-formed UTF-8 sequence beyond ASCII.
bool holdsUtf8Sequence(QByteArrayView bytes) {
  const char *d = bytes.data();
  const auto *s = reinterpret_cast<const unsigned char *>(d);
  const qsizetype n = bytes.size();
  qsizetype i = Ascii::prefix(d, n);
  while (i < n) {
    if (Utf8::next(s, n, i) != Utf8::kInvalid) {
      return true;
    }
    i += Ascii::prefix(d + i, n - i);
  }
  return false;
}

// UTF-16 bytes, little- or big-endian, as UTF-8 text; *broken when they are no whole UTF-16
// text, whose odd last byte and lone surrogates then read as U+FFFD.
QByteArray utf16Text(QByteArrayView bytes, bool bigEndian, bool *broken) {
  const qsizetype n = bytes.size() / 2;
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
  const int high = bigEndian ? 0 : 1;
  QString text(n, Qt::Uninitialized);
  char16_t *units = reinterpret_cast<char16_t *>(text.data());
  for (qsizetype i = 0; i < n; ++i) {
    units[i] = char16_t(s[2 * i + 1 - high] | (s[2 * i + high] << 8));
  }
  *broken = bytes.size() % 2 != 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (QChar::isHighSurrogate(units[i]) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
      ++i;
    } else if (QChar::isSurrogate(units[i])) {
      units[i] = QChar::ReplacementCharacter;
      *broken = true;
    }
  }
  if (bytes.size() % 2 != 0) {
    text += QChar::ReplacementCharacter;
  }
  return text.toUtf8();
}

// Text as UTF-8 behind the mark, each byte that is no part of a UTF-8 sequence read as its
// Windows-1252 character; *mixed when there was such a byte.
QByteArray behindTheMark(QByteArrayView text, bool *mixed) {
  const std::optional<QByteArray> mended = utf8Text(text);
  *mixed = mended.has_value();
  return kUtf8Mark.toByteArray() + (mended ? *mended : text.toByteArray());
}

// The bytes with a LF after each CR that has none: a CR alone (old Mac tools) ends a line as
// CR LF does, and a write puts CR LF there.
QByteArray withCrLfEnds(QByteArray bytes) {
  const char *d = bytes.constData();
  const qsizetype n = bytes.size();
  QByteArray out;
  qsizetype from = 0; // of the bytes not yet copied
  for (qsizetype cr = bytes.indexOf('\r'); cr >= 0; cr = bytes.indexOf('\r', cr + 1)) {
    if (cr + 1 < n && d[cr + 1] == '\n') {
      continue;
    }
    if (from == 0) {
      out.reserve(n + n / 16);
    }
    out.append(d + from, cr + 1 - from).append('\n');
    from = cr + 1;
  }
  if (from == 0) {
    return bytes;
  }
  out.append(d + from, n - from);
  return out;
}

} // namespace

Read read(QByteArray bytes) {
  Read r;
  if (bytes.startsWith(kUtf8Mark)) {
    r.form = Form::Utf8;
    r.bytes = behindTheMark(QByteArrayView(bytes).sliced(kUtf8Mark.size()), &r.mixed);
  } else if (bytes.startsWith(kUtf16Mark) || bytes.startsWith(kUtf16BigEndianMark)) {
    const bool bigEndian = bytes.startsWith(kUtf16BigEndianMark);
    r.form = bigEndian ? Form::Utf16BigEndian : Form::Utf16;
    r.bytes =
        kUtf8Mark.toByteArray() + utf16Text(QByteArrayView(bytes).sliced(2), bigEndian, &r.broken);
  } else if (holdsUtf8Sequence(bytes)) {
    // What Linux editors write, perhaps with a line a tool of another encoding added: read by
    // the rule behind the mark, though such bytes here are no damage.
    r.form = Form::Utf8WithoutMark;
    bool mixed = false;
    r.bytes = behindTheMark(bytes, &mixed);
  } else {
    r.bytes = std::move(bytes);
  }
  r.bytes = withCrLfEnds(std::move(r.bytes));
  return r;
}

std::optional<QByteArray> utf8Text(QByteArrayView text) {
  if (text.isValidUtf8()) {
    return std::nullopt;
  }
  const char *d = text.data();
  const auto *s = reinterpret_cast<const unsigned char *>(d);
  const qsizetype n = text.size();
  QByteArray out;
  out.reserve(n + n / 8);
  qsizetype from = 0; // of the UTF-8 not yet copied
  qsizetype i = 0;
  while (true) {
    i += Ascii::prefix(d + i, n - i);
    if (i == n) {
      break;
    }
    const qsizetype at = i;
    if (Utf8::next(s, n, i) != Utf8::kInvalid) {
      continue;
    }
    out.append(d + from, at - from);
    char16_t c;
    Windows1252::decodeInto(&c, text.sliced(at, 1));
    Utf8::append(out, c);
    from = i;
  }
  out.append(d + from, n - from);
  return out;
}

QByteArray encode(QStringView text) {
  if (std::optional<QByteArray> bytes = Windows1252::encodeExactly(text)) {
    return *std::move(bytes);
  }
  // A lone surrogate, which no encoding holds, becomes U+FFFD.
  return kUtf8Mark.toByteArray() + text.toUtf8();
}

std::optional<QByteArray> encodePart(QStringView text, bool utf8) {
  if (!utf8) {
    return Windows1252::encodeExactly(text);
  }
  if (!text.isValidUtf16()) {
    return std::nullopt;
  }
  return text.toUtf8();
}

QString decodePart(QByteArrayView bytes, bool utf8) {
  return utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes.data(), bytes.size());
}

} // namespace FileText
