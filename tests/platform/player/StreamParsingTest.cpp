/*
 * Feeds literal input to the functions that classify media addresses, decode and split stream
 * titles, format durations and parse ASX playlists, and compares what they return. No player
 * object or server is created; the only things on disk are a temporary folder and one empty file
 * for the address cases. Most checks are rows of a table run through one loop that prints the
 * failing input, so a new case is usually a new row.
 */
#include "platform/player/AsxPlaylist.h"
#include "platform/player/MediaAddress.h"
#include "platform/player/MediaPlayer.h"
#include "platform/player/StreamText.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Goes through the whole list instead of stopping at the first match, so order in the list
// matters. A missing name gives a null string, which compares equal to an empty one.
QString attr(const AsxEntry &e, const QString &name) {
  QString value;
  for (const auto &[n, v] : e.attributes) {
    if (n.compare(name, Qt::CaseInsensitive) == 0) {
      value = v; // the last one counts, as in the player
    }
  }
  return value;
}

} // namespace

TEST(MediaAddressTest, OnlyLocalFilesAndHttpAreOpened) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("a.mp3"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  struct Case {
    QString url;
    AddressKind kind;
  } cases[] = {
      {file, AddressKind::LocalFile},
      {dir.filePath(QStringLiteral("missing.mp3")),
       AddressKind::LocalFile}, // the engine reports it
      {QStringLiteral("http://127.0.0.1:8000/a.mp3"), AddressKind::Network},
      {QStringLiteral("HTTPS://example.org/radio"), AddressKind::Network},
      {QStringLiteral("file://") + file, AddressKind::Refused},
      {QStringLiteral("smb://server/share/a.mp3"), AddressKind::Refused},
      {QStringLiteral("dvd://1"), AddressKind::Refused},
      {QStringLiteral("mms://radio.example/live"), AddressKind::Refused},
      {QStringLiteral("http:relative"), AddressKind::Refused},
      {QStringLiteral("/dev/null"), AddressKind::Refused}, // a device
      {dir.path(), AddressKind::Refused},                  // a folder
      {QString(), AddressKind::Empty},
  };
  for (const Case &c : cases) {
    // Compared as int so that a failure prints numbers; the streamed address tells which row it
    // was.
    EXPECT_EQ(int(classifyMediaAddress(c.url).kind), int(c.kind)) << c.url.toStdString();
  }
  // Relative paths reach the engine as absolute paths, never as addresses.
  EXPECT_EQ(classifyMediaAddress(QStringLiteral("x.mp3")).target,
            QDir::current().absoluteFilePath("x.mp3"));
  // The scheme is recognised in any case and handed on in lower case.
  EXPECT_EQ(classifyMediaAddress(QStringLiteral("HTTP://h/x")).target,
            QStringLiteral("http://h/x"));
}

// C3 A9 is valid UTF-8 for é, while a lone E9 is not, so that text is read as Latin-1. The choice
// is made for the text as a whole: in the third line the stray C3 becomes Ã.
TEST(StreamTextTest, DecodesUtf8ElseLatin1AndSplitsArtist) {
  EXPECT_EQ(StreamText::decode(QByteArray("Caf\xC3\xA9")), QStringLiteral("Café"));
  EXPECT_EQ(StreamText::decode(QByteArray("Caf\xE9")), QStringLiteral("Café"));
  EXPECT_EQ(StreamText::decode(QByteArray("\xE9t\xE9 \xC3")), QStringLiteral("été Ã"));

  // Only the first " - " separates, so "A - B - C" keeps "B - C" as its title, and a hyphen
  // without spaces does not count. Where one side would be empty, the whole text, trimmed, is the
  // title and the artist stays empty.
  struct Case {
    QString text, artist, title;
  } cases[] = {
      {"Artist One - Song One", "Artist One", "Song One"},
      {"A - B - C", "A", "B - C"},
      {"Just A Title", "", "Just A Title"},
      {"Hyphen-ated", "", "Hyphen-ated"},
      {" - Title", "", "- Title"},
      {"Artist - ", "", "Artist -"},
  };
  for (const Case &c : cases) {
    const auto s = StreamText::splitStreamTitle(c.text);
    EXPECT_EQ(s.artist, c.artist) << c.text.toStdString();
    EXPECT_EQ(s.title, c.title) << c.text.toStdString();
  }
}

// Seconds are rounded before they are split: 59.6 becomes 60 and reads 01:00, while 3599.4 becomes
// 3599 and stays 59:59. From 3600 on an unpadded hour is added, as in 3725 = 3600 + 2 * 60 + 5.
// Negative values read as zero.
TEST(DurationTextTest, MinutesThenHours) {
  struct Case {
    double seconds;
    const char *text;
  } cases[] = {{0, "00:00"},      {4.04, "00:04"},     {65, "01:05"},
               {59.6, "01:00"},   {3599.4, "59:59"},   {3600, "1:00:00"},
               {3725, "1:02:05"}, {36000, "10:00:00"}, {-3, "00:00"}};
  for (const Case &c : cases) {
    EXPECT_EQ(MediaPlayer::formatDuration(c.seconds).toStdString(), c.text) << c.seconds;
  }
}

// The text mixes the case of its tags, opens with a byte order mark and has a bare & in an
// address, which strict XML forbids. Of its four entries the one without a REF is dropped, leaving
// three.
TEST(AsxPlaylistTest, ReadsEntriesLeniently) {
  const QByteArray text =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
      "<!-- station list -->\r\n"
      "<asx VERSION=\"3.0\">\r\n"
      "  <TITLE>Station</TITLE>\r\n"
      "  <Entry>\r\n"
      "    <title>First</title><AUTHOR>Someone</AUTHOR><Copyright>(c) X</Copyright>\r\n"
      "    <REF HREF=\"http://h/a.mp3?x=1&y=2\"/>\r\n"
      "    <Ref href=\"http://h/fallback.mp3\"/>\r\n"
      "    <PARAM NAME=\"AID\" VALUE=\"42x\"/><param name=\"TITLE\" value=\"Param Title\"/>\r\n"
      "  </Entry>\r\n"
      "  <ENTRY><TITLE>No ref</TITLE></ENTRY>\r\n"
      "  <ENTRY><REF HREF=\"../songs/b.mp3\"/><PARAM NAME=\"ADTYPE\" VALUE=\"none\"/></ENTRY>\r\n"
      "  <ENTRY><REF HREF=\"mms://h/live\"/></ENTRY>\r\n"
      "</asx>\r\n";
  QString error;
  // The second argument is the base for relative addresses: from /player/launch.asp,
  // ../songs/b.mp3 climbs out of /player/ to /songs/b.mp3, and the query plays no part.
  const auto entries =
      parseAsx(text, QUrl(QStringLiteral("http://h/player/launch.asp?id=12")), &error);
  // ASSERT, because the lines below index into the list.
  ASSERT_EQ(entries.size(), 3) << error.toStdString();
  // The first REF of an entry is its address; the fallback after it is not used.
  EXPECT_EQ(entries[0].href, QStringLiteral("http://h/a.mp3?x=1&y=2"));
  // Child elements such as AUTHOR become attributes in the same list as the PARAMs.
  EXPECT_EQ(attr(entries[0], "Author"), QStringLiteral("Someone"));
  EXPECT_EQ(attr(entries[0], "COPYRIGHT"), QStringLiteral("(c) X"));
  EXPECT_EQ(attr(entries[0], "AID"), QStringLiteral("42x"));
  // attr() returns the last match, so this holds only if the PARAM's value follows the element's
  // in the list or replaces it.
  EXPECT_EQ(attr(entries[0], "TITLE"),
            QStringLiteral("Param Title")); // a PARAM wins over the element
  EXPECT_EQ(entries[1].href, QStringLiteral("http://h/songs/b.mp3"));
  EXPECT_EQ(attr(entries[1], "ADTYPE"), QStringLiteral("none"));
  EXPECT_EQ(entries[2].href, QStringLiteral("mms://h/live")); // kept; the player refuses it
}

// With no encoding declared, bytes that are not valid UTF-8 are read as Latin-1, as for stream
// titles.
TEST(AsxPlaylistTest, Latin1TextAndNonPlaylists) {
  const QByteArray latin1 = "<ASX><ENTRY><REF HREF=\"http://h/x\"/>"
                            "<PARAM NAME=\"Artist\" VALUE=\"Jos\xE9 Gonz\xE1lez\"/></ENTRY></ASX>";
  const auto entries = parseAsx(latin1, QUrl(QStringLiteral("http://h/")));
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(attr(entries[0], "Artist"), QStringLiteral("José González"));

  // Leading white space or an XML declaration may come before the asx tag, whose case is ignored.
  EXPECT_TRUE(looksLikeAsx("  \r\n<Asx version=\"3.0\">"));
  EXPECT_TRUE(looksLikeAsx("<?xml version=\"1.0\"?><asx>"));
  EXPECT_FALSE(looksLikeAsx("ID3\x03\x00"));
  EXPECT_FALSE(looksLikeAsx("<html><body>"));

  // A wrong root element and a text cut off inside a tag both give an empty list with a message.
  QString error;
  EXPECT_TRUE(parseAsx("<html><body>no</body></html>", QUrl(), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(parseAsx("<asx><entry><ref href=", QUrl(), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}
