#include "core/SettingsFile.h"
#include "support/SettingsBytes.h"

#include <gtest/gtest.h>

namespace {

using SettingsBytes::noise;
using SettingsBytes::shipped;

QByteArray replaced(QByteArray bytes, qsizetype at, char c) {
  bytes[at] = c;
  return bytes;
}

// Files as users and editors leave them are whole; what a power loss, a cut copy or another
// program leaves is not. A whole file may lack any key.
TEST(SettingsFile, IsWholeOnlyAsTextWithItsSettingsSectionAndItsLastLineEnd) {
  const QByteArray ship = shipped();
  const qsizetype value = ship.indexOf("Language=") + 9;
  const struct {
    const char *what;
    QByteArray bytes;
    bool whole;
  } cases[] = {
      {"as shipped", ship, true},
      {"line feeds alone", "[Settings]\nInstalled_Program=True\nLanguage=English\n", true},
      {"Windows-1252",
       "[Settings]\r\nLanguage=Portugu\xeas\r\n[Login]\r\nUser=Jos\xe9 \x80\x9f\r\n", true},
      {"UTF-8 behind the mark: Japanese, Cyrillic, emoji",
       "\xEF\xBB\xBF[Settings]\r\nLanguage=English\r\n[Login]\r\nUser=\xE5\xB1\xB1\xE7\x94\xB0 "
       "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xF0\x9F\x8E\xB5\r\n",
       true},
      {"the mark over Windows-1252", "\xEF\xBB\xBF[Settings]\r\nLanguage=Portugu\xeas\r\n", true},
      {"UTF-8 without the mark", "[Settings]\nUser=\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\n", true},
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
      {"UTF-16", QByteArray("\xFF\xFE[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0", 26), false},
      {"cut in the middle of a line", ship.left(ship.indexOf("Check_Save_Playlist=") + 14), false},
      {"cut between CR and LF", ship.chopped(1), false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SettingsFile::isWhole(c.bytes), c.whole) << c.what;
  }
}

} // namespace
