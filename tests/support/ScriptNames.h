#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// File names in several scripts, as a music folder holds them: the ones a file keeps as
// Windows-1252 with their bytes there, the others with none.
namespace ScriptNames {

struct Name {
  const char *script;
  QString text;
  // null: Windows-1252 cannot hold the name, or its bytes there are UTF-8 throughout and
  // would read back as other text
  QByteArray windows1252;
};

inline const Name kAll[] = {
    {"Latin with accents", QString::fromUtf8("/música/Manhã de Carnaval – Ação.mp3"),
     QByteArray("/m\xfasica/Manh\xe3 de Carnaval \x96 A\xe7\xe3o.mp3")},
    {"Japanese", QString::fromUtf8("/音楽/夜明けの歌/01 - 夜明け.mp3"), QByteArray()},
    {"Cyrillic", QString::fromUtf8("/Музыка/Кино/Группа крови.mp3"), QByteArray()},
    {"emoji", QString::fromUtf8("/music/Party 🎉/Dance 💃🏽.mp3"), QByteArray()},
    {"plain", QStringLiteral("/music/a.mp3"), QByteArray("/music/a.mp3")},
    // Bytes that form UTF-8 sequences among others that do not: "ß“" is DF 93.
    {"German quotes", QString::fromUtf8("/music/„Heiß“ Live.mp3"),
     QByteArray("/music/\x84Hei\xdf\x93 Live.mp3")},
    {"French quotes", QString::fromUtf8("/music/«ÉTÉ».mp3"),
     QByteArray("/music/\xab\xc9T\xc9\xbb.mp3")},
    {"German sharp s", QString::fromUtf8("/music/Größe.mp3"),
     QByteArray("/music/Gr\xf6\xdf\x65.mp3")},
    // "ß…" in Windows-1252 is DF 85, a UTF-8 sequence: the name is kept as UTF-8.
    {"sharp s before an ellipsis", QString::fromUtf8("/music/Straß….mp3"), QByteArray()},
};

// The byte-order mark before the UTF-8 text of a file.
inline const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// A text as a Windows editor saves it as "Unicode": UTF-16 LE behind its mark; or as
// "Unicode big endian".
inline QByteArray utf16(QStringView text, bool bigEndian = false) {
  QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
  for (const QChar c : text) {
    const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
    bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
  }
  return bytes;
}
inline QByteArray utf16BigEndian(QStringView text) {
  return utf16(text, true);
}

} // namespace ScriptNames
