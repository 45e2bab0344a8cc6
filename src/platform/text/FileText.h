#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The text of the settings, language and grid files. The program writes a file as
// Windows-1252 text, byte for byte as ever, when every character of it fits and the reader
// takes those bytes back for the same text; otherwise the whole file as UTF-8 behind the
// byte-order mark. It reads, besides those two, what editors write: UTF-16 behind its mark,
// little- or big-endian, and files without a mark. Line by line, after the UTF-8 mark or
// without a mark, a line that is UTF-8 throughout reads as UTF-8 and any other line as
// Windows-1252 throughout. A file without a mark and without a line of UTF-8 beyond ASCII is
// Windows-1252 text. CR LF, LF or CR alone each end one line.
namespace FileText {

inline constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF", 3);
inline constexpr QByteArrayView kUtf16Mark("\xFF\xFE", 2);
inline constexpr QByteArrayView kUtf16BigEndianMark("\xFE\xFF", 2);

// How a file's bytes held its text.
enum class Form {
  Windows1252,
  Utf8,            // behind the mark
  Utf8WithoutMark, // lines of other encodings among the UTF-8 too
  Utf16,           // little-endian, behind the mark
  Utf16BigEndian,  // behind the mark
};

// A file's bytes as the readers take them: Windows-1252 text, or UTF-8 text behind the mark,
// with CR LF in place of each CR alone.
struct Read {
  QByteArray bytes;
  Form form = Form::Windows1252;
  // Lines after the UTF-8 mark that are not UTF-8, read as Windows-1252: a file the program
  // wrote, since changed by hand.
  bool mixed = false;
  // UTF-16 that is no whole UTF-16 text (an odd last byte, a lone surrogate), each such
  // unit read as U+FFFD: a file cut short or not UTF-16 at all.
  bool broken = false;

  bool utf8() const { return form != Form::Windows1252; }
  // Whether a write puts the whole text anew, as encode does: the program writes no file
  // without the mark in UTF-8, nor any in UTF-16.
  bool writtenAnew() const {
    return form == Form::Utf8WithoutMark || form == Form::Utf16 || form == Form::Utf16BigEndian;
  }
};

// The one place that tells how a file's bytes hold their text.
Read read(QByteArray bytes);

// Whether bytes as read are UTF-8 text: they begin with the mark.
inline bool isUtf8(QByteArrayView bytes) {
  return bytes.startsWith(kUtf8Mark);
}
// Where the text of bytes as read begins: after the mark, else at the first byte.
inline qsizetype textStart(QByteArrayView bytes) {
  return isUtf8(bytes) ? kUtf8Mark.size() : 0;
}

// The form in which the reader takes a file's bytes.
Form formOf(QByteArrayView bytes);

// The bytes of a whole file holding text: Windows-1252 where formOf takes them for it, else
// UTF-8 behind the mark.
QByteArray encode(QStringView text);
// Part of the text of a file kept as UTF-8 (utf8) or Windows-1252; none when it does not fit
// that file, or when it is no text at all (a lone surrogate). Whether a whole Windows-1252
// file so made still reads as written is encode's to tell.
std::optional<QByteArray> encodePart(QStringView text, bool utf8);
// Part of the text of a file kept as UTF-8 (utf8) or Windows-1252.
QString decodePart(QByteArrayView bytes, bool utf8);

} // namespace FileText
