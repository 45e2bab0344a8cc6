#include "platform/system/ProgramFolder.h"
#include "platform/text/FileText.h"
#include "platform/text/Windows1252.h"
#include "support/ScriptNames.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// A file's bytes as the readers take them, as text.
QString readBack(const QByteArray &bytes) {
  const FileText::Read read = FileText::read(bytes);
  return FileText::decodePart(QByteArrayView(read.bytes).sliced(FileText::textStart(read.bytes)),
                              read.utf8());
}

} // namespace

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

// Whatever the program writes reads back as it was: Windows-1252 byte for byte where each
// line of those bytes reads as Windows-1252, else the whole file UTF-8 behind the mark.
TEST(FileText, EveryTextReadsBackAsWritten) {
  for (const ScriptNames::Name &n : ScriptNames::kAll) {
    SCOPED_TRACE(n.script);
    const QString text = "; a list\r\nrow:1=" + n.text + "\tx\r\nrow:2=Caf\u00e9\r\n";
    const QByteArray bytes = FileText::encode(text);
    EXPECT_EQ(bytes.startsWith(ScriptNames::kUtf8Mark), n.windows1252.isNull());
    EXPECT_EQ(readBack(bytes), text);
  }
  const struct {
    const char *name;
    QString text;
    bool windows1252;
  } cases[] = {
      {"a line of such bytes among others", QString::fromUtf8("Größe\r\nHeiß“\r\n"), false},
      {"a capital letter before a degree sign", QString::fromUtf8("x=Â°\r\n"), false},
      {"the last line, without its line end", QString::fromUtf8("a=1\r\nb=Straß…"), false},
      {"one such pair in a line that is no UTF-8", QString::fromUtf8("Straß… Größe\r\n"), true},
      {"a line ended by CR alone", QString::fromUtf8("„x\rStraß…\r\n"), false},
      {"the UTF-8 mark's characters first", QString::fromUtf8("ï»¿[Settings]\r\n"), false},
      {"the UTF-16 mark's characters first", QString::fromUtf8("ÿþ=1\r\n"), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = FileText::encode(c.text);
    EXPECT_EQ(bytes.startsWith(ScriptNames::kUtf8Mark), !c.windows1252);
    // A CR alone reads as a line end, CR LF.
    EXPECT_EQ(readBack(bytes), QString(c.text).replace(QRegularExpression("\r(?!\n)"), "\r\n"));
  }
}

// Each line reads as UTF-8 when it is UTF-8 throughout, else as Windows-1252 throughout, with
// the mark or without it; a file without the mark and without a line of UTF-8 beyond ASCII
// is Windows-1252 as it is.
TEST(FileText, ALineNotUtf8ThroughoutReadsAsWindows1252Throughout) {
  const QByteArray mark = ScriptNames::kUtf8Mark;
  const struct {
    const char *name;
    QByteArray bytes;
    QString text;
    FileText::Form form;
    bool mixed;
  } cases[] = {
      {"Windows-1252 from elsewhere", "a=\x84Hei\xdf\x93 Live\r\nb=/m\xfasica/Stra\xdf\x85\r\n",
       QString::fromUtf8("a=„Heiß“ Live\r\nb=/música/Straß…\r\n"), FileText::Form::Windows1252,
       false},
      {"Windows-1252 pairs in a line that is no UTF-8", "\xabR\xc9\xbb \xc9T\xc9",
       QString::fromUtf8("«RÉ» ÉTÉ"), FileText::Form::Windows1252, false},
      {"UTF-8 and a lone Windows-1252 byte in a line", "Caf\xc3\xa9 \x96 A\xc3\xa7\xc3\xa3o",
       QString::fromUtf8("CafÃ© – AÃ§Ã£o"), FileText::Form::Windows1252, false},
      {"a line of each", "a=Caf\xc3\xa9\r\nb=Caf\xe9\r\nc=\xe2\x99\xaa\r\n",
       QString::fromUtf8("a=Café\r\nb=Café\r\nc=♪\r\n"), FileText::Form::Utf8WithoutMark, false},
      {"a line of each, ended by LF and by CR alone", "Caf\xc3\xa9\rCaf\xe9\nx",
       QString::fromUtf8("Café\r\nCafé\nx"), FileText::Form::Utf8WithoutMark, false},
      {"behind the mark, UTF-8 and a lone Windows-1252 byte",
       mark + "a=\xe2\x99\xaa\r\nb=\xe2\x99\xaa \x85\r\n", QString::fromUtf8("a=♪\r\nb=â™ª …\r\n"),
       FileText::Form::Utf8, true},
      {"behind the mark, UTF-8 throughout", mark + "a=\xe2\x99\xaa\r\n",
       QString::fromUtf8("a=♪\r\n"), FileText::Form::Utf8, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const FileText::Read read = FileText::read(c.bytes);
    EXPECT_EQ(read.form, c.form);
    EXPECT_EQ(read.mixed, c.mixed);
    if (c.form == FileText::Form::Windows1252) {
      EXPECT_EQ(read.bytes, c.bytes);
    }
    EXPECT_EQ(readBack(c.bytes), c.text);
  }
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
