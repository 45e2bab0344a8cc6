// The transport's arithmetic: time texts, knob formulas, whole numbers, the
// shuffle pick and the small rules, as tables.
#include "playback/PlaybackRules.h"
#include "playback/Module_Video.h"
#include "playback/RadioStations.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace PlaybackRules;

TEST(PlaybackRules, ElapsedTimeTexts) {
  const struct {
    double seconds;
    const char *text;
  } cases[] = {
      {0, "00:00"},
      {65, "01:05"},
      {59.5, "01:00"}, // a half goes to the even neighbour: 60
      {58.5, "00:58"}, // ... and here to 58
      {59.4, "00:59"},
      {3599, "59:59"},
      {3600, "1:00:00"},
      {3725, "1:02:05"},
      {86399, "23:59:59"},
      {86400, "1 day, 00:00"},
      {90061, "1 day, 1:01:01"},
      {172800, "2 days, 00:00"},
      {180000, "2 days, 2:00:00"},
      {32767, "9:06:07"},
      {32768, "9:06:08"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Module_Video::Formatar_Tempo(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
  }
}

TEST(PlaybackRules, KnobFormulasOfEachBar) {
  const SeekBar main{0, 420, 5}; // the built-in skin's main bar
  const SeekBar mini{0, 217, 8}; // the mini bar, with its own knob
  const SeekBar moved{68, 420, 5};
  const struct {
    SeekBar bar;
    double ratio;
    int left;
  } placed[] = {
      {main, 0, 3},     {main, 0.5, 208}, {main, 1, 413},   {main, 0.999, 412},
      {mini, 0, 3},     {mini, 1, 207},   {mini, 0.5, 105}, {moved, 0.25, 68 + 3 + 102},
      {main, 1.7, 413}, // a media longer than it said keeps the knob on its track
      {main, -0.2, 3},
  };
  for (const auto &c : placed) {
    EXPECT_EQ(knobLeftFor(c.bar, c.ratio), c.left)
        << c.bar.trackLeft << "/" << c.bar.trackWidth << " at " << c.ratio;
  }
  EXPECT_EQ(lowestDragLeft(main), 3);
  EXPECT_EQ(highestDragLeft(main), 408);
  EXPECT_EQ(highestDragLeft(mini), 202); // never past the mini track
  EXPECT_EQ(clampToDrag(main, -40), 3);
  EXPECT_EQ(clampToDrag(main, 1000), 408);
  EXPECT_EQ(clampToDrag(mini, 300), 202);
  // The highest drag seeks to the whole media, the lowest to its start.
  EXPECT_DOUBLE_EQ(seekRatio(main, 408), 1.0);
  EXPECT_DOUBLE_EQ(seekRatio(mini, 202), 1.0);
  EXPECT_DOUBLE_EQ(seekRatio(main, 3), 0.0);
  EXPECT_NEAR(seekRatio(main, 203), 200.0 / 405.0, 1e-6);
  EXPECT_EQ(seekRatio(SeekBar{0, 15, 5}, 9), 0.0); // no room: the start
}

TEST(PlaybackRules, WholeNumbersAndTheirLimits) {
  // Whole seconds in 16 bits: rounded down, nothing from 32768 on.
  EXPECT_EQ(wholeSeconds16(32767.9), 32767);
  EXPECT_EQ(wholeSeconds16(32768.0), std::nullopt);
  EXPECT_EQ(wholeSeconds16(59.99), 59);
  EXPECT_EQ(wholeSeconds16(-1.0), -1);
  // CInt-like: half to even, limits of the width.
  EXPECT_EQ(toInt16(32767.4), 32767);
  EXPECT_EQ(toInt16(32767.5), std::nullopt);
  EXPECT_EQ(toInt16(-32768.0), -32768);
  EXPECT_EQ(toInt16(2.5), 2);
  EXPECT_EQ(toInt16(3.5), 4);
  EXPECT_EQ(toInt32(2147483647.0), 2147483647);
  EXPECT_EQ(toInt32(2147483648.0), std::nullopt);
  // The number a text begins with.
  const struct {
    const char *text;
    double value;
  } numbers[] = {{"42", 42}, {"  7abc", 7}, {"123abc", 123}, {"-12.5x", -12.5}, {"", 0},
                 {"abc", 0}, {"+3", 3},     {".5", 0.5},     {"98 ", 98}};
  for (const auto &n : numbers) {
    EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(n.text)), n.value) << n.text;
  }
  // The volume a knob position gives the player, held to 0..100.
  EXPECT_EQ(volumeOf(55), 55);
  EXPECT_EQ(volumeOf(109), 100);
  EXPECT_EQ(volumeOf(-4), 0);
  EXPECT_EQ(volumeOf(32.5), 32);
}

TEST(PlaybackRules, ShufflePick) {
  // r x (1 - last) + last, to the nearest whole number, a half to the even one.
  const struct {
    int last;
    double r;
    int row;
  } cases[] = {{12, 0.0, 12}, {12, 0.999, 1}, {12, 0.5, 6}, {12, 0.55, 6},
               {2, 0.5, 2},   {2, 0.51, 1},   {1, 0.0, 1},  {1, 0.99, 1}};
  for (const auto &c : cases) {
    EXPECT_EQ(shufflePick(1, c.last, c.r), c.row) << c.last << " " << c.r;
  }
}

TEST(PlaybackRules, AdvertsVideoExtensionsAndTheRadioAddress) {
  EXPECT_TRUE(isAdvert("Ad"));
  EXPECT_TRUE(isAdvert("sponsor"));
  EXPECT_FALSE(isAdvert("none"));
  EXPECT_FALSE(isAdvert("NONE"));
  EXPECT_FALSE(isAdvert("NoNe"));
  EXPECT_FALSE(isAdvert("")); // every ICY stream sends none

  for (const char *yes :
       {"/m/a.avi", "/m/a.WMV", "/m/a.Mpg", "/m/a.asf", "/m/a.MOV", "/m/a.mpeg", "/m/a.MPEG"}) {
    EXPECT_TRUE(hasVideoExtension(QString::fromLatin1(yes))) << yes;
  }
  for (const char *no : {"/m/a.mp3", "/m/a.mp4", "/m/a.wav", "/m/avi", ""}) {
    EXPECT_FALSE(hasVideoExtension(QString::fromLatin1(no))) << no;
  }

  EXPECT_EQ(radioAddress("http://radio.example.org/", "12"),
            "http://radio.example.org/player/launch.asp?refer=web&id=12");
  EXPECT_EQ(radioAddress("http://h", "1 2&x"), "http://h/player/launch.asp?refer=web&id=1%202%26x");
}

TEST(PlaybackRules, StationTable) {
  ASSERT_EQ(RadioStations.size(), 46u);
  EXPECT_STREQ(RadioStations.front().genre, "Adult Alternative");
  EXPECT_STREQ(RadioStations.back().genre, "World");
  EXPECT_STREQ(RadioStations[0].id, RadioStations[2].id); // two genres, one station
  EXPECT_STREQ(RadioStations[2].genre, "Alternative Rock");
  // In alphabetical order of the genre, ids made of digits.
  for (size_t i = 0; i < RadioStations.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(QString::fromLatin1(RadioStations[i - 1].genre)
                    .compare(QString::fromLatin1(RadioStations[i].genre), Qt::CaseInsensitive),
                0)
          << RadioStations[i].genre;
    }
    EXPECT_TRUE(QString::fromLatin1(RadioStations[i].id).toInt() > 0) << RadioStations[i].id;
  }
}
