#include "platform/text/FileText.h"

#include "platform/text/Ascii.h"
#include "platform/text/Utf8.h"
#include "platform/text/Windows1252.h"

namespace FileText {

namespace {

bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// Whether bytes are UTF-8 throughout: every sequence beyond ASCII well-formed.
bool isUtf8Throughout(QByteArrayView bytes) {
  const char *d = bytes.data();
  const auto *s = reinterpret_cast<const unsigned char *>(d);
  const qsizetype n = bytes.size();
  for (qsizetype i = Ascii::prefix(d, n); i < n; i += Ascii::prefix(d + i, n - i)) {
    if (Utf8::next(s, n, i) == Utf8::kInvalid) {
      return false;
    }
  }
  return true;
}

// Calls visit(begin, end, utf8) for each line of text that holds a byte beyond ASCII, in
// order, with whether the line is UTF-8 throughout, until visit answers false. CR and LF
// end lines.
template <typename Visit> void eachLineBeyondAscii(QByteArrayView text, Visit visit) {
  const char *d = text.data();
  const qsizetype n = text.size();
  qsizetype visited = 0; // end of the last line visited
  for (qsizetype i = Ascii::prefix(d, n); i < n; i += Ascii::prefix(d + i, n - i)) {
    qsizetype begin = i;
    while (begin > visited && !isLineEnd(d[begin - 1])) {
      --begin;
    }
    qsizetype end = i + 1;
    while (end < n && !isLineEnd(d[end])) {
      ++end;
    }
    if (!visit(begin, end, isUtf8Throughout(text.sliced(begin, end - begin)))) {
      return;
    }
    visited = i = end;
  }
}

// Whether a line of text is UTF-8 beyond ASCII: a file without a mark that holds one is
// not Windows-1252 text.
bool holdsUtf8Line(QByteArrayView text) {
  bool found = false;
  eachLineBeyondAscii(text, [&found](qsizetype, qsizetype, bool utf8) {
    found = utf8;
    return !found;
  });
  return found;
}

// Text as UTF-8: each line that is UTF-8 throughout as it is, each other line as
// Windows-1252 throughout; none when every line is UTF-8.
std::optional<QByteArray> linesAsUtf8(QByteArrayView text) {
  std::optional<QByteArray> out;
  qsizetype from = 0; // of the text not yet copied
  eachLineBeyondAscii(text, [&](qsizetype begin, qsizetype end, bool utf8) {
    if (!utf8) {
      if (!out) {
        out.emplace().reserve(text.size() + text.size() / 8);
      }
      out->append(text.sliced(from, begin - from));
      out->append(Windows1252::decode(text.data() + begin, end - begin).toUtf8());
      from = end;
    }
    return true;
  });
  if (out) {
    out->append(text.sliced(from));
  }
  return out;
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

// Text as UTF-8 behind the mark, each line that is not UTF-8 read as Windows-1252; *mixed
// when there was such a line.
QByteArray behindTheMark(QByteArrayView text, bool *mixed) {
  const std::optional<QByteArray> mended = linesAsUtf8(text);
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

Form formOf(QByteArrayView bytes) {
  if (bytes.startsWith(kUtf8Mark)) {
    return Form::Utf8;
  }
  if (bytes.startsWith(kUtf16Mark)) {
    return Form::Utf16;
  }
  if (bytes.startsWith(kUtf16BigEndianMark)) {
    return Form::Utf16BigEndian;
  }
  return holdsUtf8Line(bytes) ? Form::Utf8WithoutMark : Form::Windows1252;
}

Read read(QByteArray bytes) {
  Read r;
  r.form = formOf(bytes);
  switch (r.form) {
  case Form::Utf8:
    r.bytes = behindTheMark(QByteArrayView(bytes).sliced(kUtf8Mark.size()), &r.mixed);
    break;
  case Form::Utf16:
  case Form::Utf16BigEndian: {
    const bool bigEndian = r.form == Form::Utf16BigEndian;
    r.bytes =
        kUtf8Mark.toByteArray() + utf16Text(QByteArrayView(bytes).sliced(2), bigEndian, &r.broken);
    break;
  }
  case Form::Utf8WithoutMark: {
    // What Linux editors write, perhaps with a line a tool of another encoding added: read by
    // the rule behind the mark, though such lines here are no damage.
    bool mixed = false;
    r.bytes = behindTheMark(bytes, &mixed);
    break;
  }
  case Form::Windows1252:
    r.bytes = std::move(bytes);
    break;
  }
  r.bytes = withCrLfEnds(std::move(r.bytes));
  return r;
}

QByteArray encode(QStringView text) {
  // Windows-1252 only where the reader takes the bytes back for the same text.
  if (std::optional<QByteArray> bytes = Windows1252::encodeExactly(text);
      bytes && formOf(*bytes) == Form::Windows1252) {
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
