#include "platform/text/FileText.h"

#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"
#include "platform/text/Windows1252.h"

namespace FileText {

namespace {

// Whether bytes are all UTF-8 and hold a sequence beyond ASCII.
bool utf8BeyondAscii(QByteArrayView bytes) {
  const char *d = bytes.data();
  const auto *s = reinterpret_cast<const unsigned char *>(d);
  const qsizetype n = bytes.size();
  qsizetype i = Ascii::prefix(d, n);
  if (i == n) {
    return false;
  }
  while (i < n) {
    if (Utf8::next(s, n, i) == Utf8::kInvalid) {
      return false;
    }
    i += Ascii::prefix(d + i, n - i);
  }
  return true;
}

// UTF-16 LE bytes as UTF-8 text; *broken when they are no whole UTF-16 text, whose odd last
// byte and lone surrogates then read as U+FFFD.
QByteArray utf16Text(QByteArrayView bytes, bool *broken) {
  const qsizetype n = bytes.size() / 2;
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
  QString text(n, Qt::Uninitialized);
  char16_t *units = reinterpret_cast<char16_t *>(text.data());
  for (qsizetype i = 0; i < n; ++i) {
    units[i] = char16_t(s[2 * i] | (s[2 * i + 1] << 8));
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

} // namespace

Read read(QByteArray bytes) {
  Read r;
  if (bytes.startsWith(kUtf8Mark)) {
    r.form = Form::Utf8;
    if (std::optional<QByteArray> text = utf8Text(QByteArrayView(bytes).sliced(kUtf8Mark.size()))) {
      r.bytes = kUtf8Mark.toByteArray() + *text;
      r.mixed = true;
    } else {
      r.bytes = std::move(bytes);
    }
  } else if (bytes.startsWith(kUtf16Mark)) {
    r.form = Form::Utf16;
    r.bytes = kUtf8Mark.toByteArray() +
              utf16Text(QByteArrayView(bytes).sliced(kUtf16Mark.size()), &r.broken);
  } else if (utf8BeyondAscii(bytes)) {
    r.form = Form::Utf8WithoutMark;
    r.bytes = std::move(bytes);
    r.bytes.prepend(kUtf8Mark.data(), kUtf8Mark.size());
  } else {
    r.bytes = std::move(bytes);
  }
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
