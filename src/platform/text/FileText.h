#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The text of the settings and grid files. A file is Windows-1252 text, byte for byte as ever,
// when every character of it fits; otherwise the whole file is UTF-8 behind the byte-order mark.
// A file without the mark reads as Windows-1252.
namespace FileText {

inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF", 3);

// Whether a file's bytes are UTF-8 text: they begin with the mark.
inline bool isUtf8(QByteArrayView bytes) {
  return bytes.startsWith(kUtf8Mark);
}
// Where the text of a file's bytes begins: after the mark, else at the first byte.
inline qsizetype textStart(QByteArrayView bytes) {
  return isUtf8(bytes) ? kUtf8Mark.size() : 0;
}

// The text after the mark of a file whose bytes are not all UTF-8, as UTF-8 text: its
// well-formed sequences as they are, each other byte as its Windows-1252 character; none
// when the text is UTF-8.
std::optional<QByteArray> utf8Text(QByteArrayView text);

// The bytes of a whole file holding text.
QByteArray encode(QStringView text);
// Part of the text of a file kept as UTF-8 (utf8) or Windows-1252; none when it does not fit
// that file, or when it is no text at all (a lone surrogate).
std::optional<QByteArray> encodePart(QStringView text, bool utf8);
// Part of the text of a file kept as UTF-8 (utf8) or Windows-1252.
QString decodePart(QByteArrayView bytes, bool utf8);

} // namespace FileText
