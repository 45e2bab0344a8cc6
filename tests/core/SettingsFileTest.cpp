#include "core/SettingsFile.h"
#include "support/ScriptNames.h"
#include "support/SettingsBytes.h"

#include <gtest/gtest.h>

namespace {

using SettingsBytes::noise;
using SettingsBytes::shipped;

QByteArray replaced(QByteArray bytes, qsizetype at, char c) {
  bytes[at] = c;
  return bytes;
}

QByteArray without(QByteArray bytes, const QByteArray &part) {
  return bytes.remove(bytes.indexOf(part), part.size());
}

QByteArray crAlone(QByteArray bytes) {
  return bytes.replace("\r\n", "\r");
}

// Files as users and editors leave them are whole: in Windows-1252, in UTF-8 with or without
// the mark (a Windows-1252 byte among it too), in UTF-16 behind its mark, little- or
// big-endian, with CR LF, LF or CR alone ending lines, with or without a line end after a
// whole last line. What a power loss, a cut copy or another program leaves is not. A file
// whose last line ends may lack any key; one whose last line has no line end was cut unless
// that line is a whole entry, a comment or blanks and every key of the shipped file is there.
// Text is told on the decoded characters.
TEST(SettingsFile, IsWholeOnlyAsTextWithItsSettingsSectionAndAWholeLastLine) {
  using ScriptNames::utf16;
  using ScriptNames::utf16BigEndian;
  const QByteArray ship = shipped();
  const QString shipText = QString::fromLatin1(ship);
  const qsizetype value = ship.indexOf("Language=") + 9;
  // The shipped file as a user edits it, without the last line end.
  const QByteArray edited = ship.chopped(2);
  const struct {
    const char *what;
    QByteArray bytes;
    bool whole;
  } cases[] = {
      {"as shipped", ship, true},
      {"line feeds alone", "[Settings]\nInstalled_Program=True\nLanguage=English\n", true},
      // As old Mac tools save it: a CR alone ends a line.
      {"CRs alone", crAlone(ship), true},
      {"CRs alone, no last line end", crAlone(edited), true},
      {"CRs alone, no last line end, a key missing", crAlone(without(edited, "Timeout=60\r\n")),
       false},
      {"CRs alone, cut in a key", crAlone(ship) + "Note", false},
      {"CR LF with one CR alone, no last line end",
       QByteArray(edited).replace("\r\n[Login]", "\r[Login]"), true},
      {"Windows-1252",
       "[Settings]\r\nLanguage=Portugu\xeas\r\n[Login]\r\nUser=Jos\xe9 \x80\x9f\r\n", true},
      {"UTF-8 behind the mark: Japanese, Cyrillic, emoji",
       "\xEF\xBB\xBF[Settings]\r\nLanguage=English\r\n[Login]\r\nUser=\xE5\xB1\xB1\xE7\x94\xB0 "
       "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xF0\x9F\x8E\xB5\r\n",
       true},
      {"the mark over Windows-1252", "\xEF\xBB\xBF[Settings]\r\nLanguage=Portugu\xeas\r\n", true},
      {"UTF-8 without the mark", "[Settings]\nUser=\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\n", true},
      {"UTF-8 without the mark, a Windows-1252 byte",
       "[Settings]\nUser=\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\n[Hand]\nNote=Caf\xe9\n", true},
      {"tabs, form feed, blanks, case, comments",
       "; mine\r\n\r\n  [ settings ]\t\r\n\tSound = 60 \r\n\f\r\n[Library]\r\n", true},
      {"only the section, last", "[Library]\r\nVisualization=0\r\n[Settings]\r\n", true},
      {"no [Settings]", "[Preferences]\r\nCheck_Save_Playlist=1\r\n", false},
      {"[Settings] only as a value", "[Path]\r\nSection=[Settings]\r\n", false},
      {"empty", "", false},
      {"the mark alone", "\xEF\xBB\xBF", false},
      {"the mark and a line end", "\xEF\xBB\xBF\r\n", false},
      {"NUL bytes", QByteArray(ship.size(), '\0'), false},
      {"one NUL byte", replaced(ship, value, '\0'), false},
      {"a control byte", replaced(ship, value, '\x1b'), false},
      {"binary noise", noise(ship.size()), false},
      {"UTF-16", QByteArray("\xFF\xFE[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0", 26), true},
      {"UTF-16: Japanese, Cyrillic, emoji",
       utf16(QString::fromUtf8("[Settings]\r\nLanguage=Português\r\n[Login]\r\n"
                               "User=花火 Ёлка 🎵\r\n")),
       true},
      {"UTF-16, the shipped file without its last line end", utf16(shipText.chopped(2)), true},
      {"UTF-16 with an odd last byte", utf16(shipText) + 'x', false},
      {"UTF-16 with a lone surrogate",
       utf16(QStringLiteral("[Settings]\r\nUser=") + QChar(0xD83C) + QStringLiteral("\r\n")),
       false},
      {"UTF-16 holding a NUL", utf16(shipText.left(value) + QChar(0) + shipText.mid(value)), false},
      {"UTF-16, its mark alone", "\xFF\xFE", false},
      {"UTF-16 big-endian: Japanese, Cyrillic, emoji",
       utf16BigEndian(QString::fromUtf8("[Settings]\r\nLanguage=Português\r\n[Login]\r\n"
                                        "User=花火 Ёлка 🎵\r\n")),
       true},
      {"UTF-16 big-endian with an odd last byte", utf16BigEndian(shipText) + 'x', false},
      {"UTF-16 big-endian holding a control character",
       utf16BigEndian(shipText.left(value) + QChar(0x1b) + shipText.mid(value)), false},
      {"cut in the middle of a line", ship.left(ship.indexOf("Check_Save_Playlist=") + 14), false},
      {"cut between CR and LF: the last line whole", ship.chopped(1), true},
      {"no last line end", edited, true},
      {"no last line end, UTF-8 without the mark",
       QByteArray(edited).replace("Language=English", "Language=Portugu\xC3\xAAs"), true},
      {"no last line end after a section", ship + "[Hand]", true},
      {"no last line end after an empty value", ship + "Note=", true},
      {"no last line end, a key missing", without(edited, "Timeout=60\r\n"), false},
      {"no last line end, a section missing", without(edited, "[Login]\r\nRemember=False\r\n"),
       false},
      {"cut in a key", ship + "Note", false},
      {"cut in a section's name", ship + "[Han", false},
      {"no last line end after a comment", ship + "; by hand", true},
      {"no last line end after blanks", ship + " \t ", true},
      {"no last line end after a comment, a key missing",
       without(ship, "Timeout=60\r\n") + "; by hand", false},
      {"no last line end after blanks, a key missing", without(ship, "Timeout=60\r\n") + "  ",
       false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SettingsFile::isWhole(c.bytes), c.whole) << c.what;
  }
}

} // namespace
