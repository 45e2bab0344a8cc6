#include "platform/system/ProgramFolder.h"
#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 1; b < 256; ++b) {
    all.append(static_cast<char>(b));
  }
  EXPECT_EQ(Windows1252::encode(Windows1252::decode(all)), all);
}

TEST(Windows1252, MapsTheHighRangeAndReplacesWhatItCannotHold) {
  EXPECT_EQ(Windows1252::decode("\x80\x99\xe7"), QString::fromUtf8("€™ç"));
  // Long runs of plain letters with high bytes among them and at the end.
  const QByteArray run(21, 'a');
  EXPECT_EQ(Windows1252::decode(run + "\x80" + run + "\xe7\x9f"),
            QString(21, u'a') + QString::fromUtf8("€") + QString(21, u'a') +
                QString::fromUtf8("çŸ"));
  EXPECT_EQ(Windows1252::encode(QString::fromUtf8("a日😀b")), QByteArray("a??b"));
}

TEST(ProgramFolder, JoinsWithSlashes) {
  EXPECT_EQ(ProgramFolder::join("/p", "Options\\Properties.ini"), "/p/Options/Properties.ini");
  EXPECT_EQ(ProgramFolder::join("/p/", "/Languages/English.lng"), "/p/Languages/English.lng");
  EXPECT_EQ(ProgramFolder::join("/p", ""), "/p");
}

TEST(ProgramFolder, DefaultsToTheExecutablesFolderWithoutTrailingSeparator) {
  ProgramFolder::setPath("/tmp/x/");
  EXPECT_EQ(ProgramFolder::path(), "/tmp/x");
  ProgramFolder::setPath({});
  EXPECT_FALSE(ProgramFolder::path().endsWith('/'));
  EXPECT_FALSE(ProgramFolder::path().isEmpty());
}
