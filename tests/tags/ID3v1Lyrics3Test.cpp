/*
 * Reads audio followed by ID3v1 and Lyrics3 blocks and checks which tag supplies a value when
 * several are present. ID3v2 values come first, and the other tags fill what it left empty. The
 * measured audio length is checked as well, because an ID3v1 tag and a Lyrics3 version 2 block
 * shorten it while a version 1 block does not.
 */
#include "tags/Auxiliares.h"

#include <gtest/gtest.h>

TEST(ID3v1Read, FieldsTrackGenreAndPrecedence) {
  const QByteArray v11 = Aux::id3v1("Old title  ", "Artist\0junk", "Album", "1999",
                                    "a comment that is longer than 28", 7, 17);
  // Aux::audio() has five bytes before its first frame, hence the 5 taken off the expected audio
  // lengths.
  const Classe_Tag_Editor so = Aux::lerBytes(Aux::audio() + v11);
  EXPECT_TRUE(so.ID3v1Exists());
  EXPECT_EQ(so.Title(), "Old title");
  EXPECT_EQ(so.Artist(), "Artist");
  EXPECT_EQ(so.album(), "Album");
  EXPECT_EQ(so.Year(), "1999");
  // A track number takes the last two of the thirty comment bytes, so 28 characters are left.
  EXPECT_EQ(so.Comments(), "a comment that is longer tha");
  EXPECT_EQ(so.TrackNumber(), "7");
  EXPECT_EQ(so.GenreID(), 17);
  EXPECT_EQ(so.Genre(), ""); // the genre byte never gives a text
  // The audio ends before the ID3v1 tag.
  EXPECT_EQ(Classe_Tag_Editor_Teste::Tamanho_Audio(so), Aux::audio().size() - 5);

  // With track 0 the comment keeps all thirty characters and no track number is read.
  const QByteArray v10 = Aux::id3v1("T", "", "", "", "thirty characters of a comment", 0, 255);
  const Classe_Tag_Editor dez = Aux::lerBytes(Aux::audio() + v10);
  EXPECT_EQ(dez.Comments(), "thirty characters of a comment");
  EXPECT_EQ(dez.TrackNumber(), "");
  EXPECT_EQ(dez.GenreID(), 255);

  // ID3v2 values win; the genre byte fills a genre number of 255 or 12 only.
  const auto v2 = [](const char *titulo, const char *genero) {
    return Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, titulo)) +
                           Aux::frame(3, "TCON", Aux::texto(0, genero)));
  };
  // The number 12 counts as undecided, so the genre byte 17 replaces it while the text Other
  // stays.
  const Classe_Tag_Editor a = Aux::lerBytes(v2("New title", "(12)Other") + Aux::audio() + v11);
  EXPECT_EQ(a.Title(), "New title");
  EXPECT_EQ(a.GenreID(), 17);
  EXPECT_EQ(a.Genre(), "Other");
  // The empty TIT2 lets the ID3v1 title in, but genre 8 is decided and keeps 17 out.
  const Classe_Tag_Editor b = Aux::lerBytes(v2("", "(8)Jazz") + Aux::audio() + v11);
  EXPECT_EQ(b.Title(), "Old title");
  EXPECT_EQ(b.GenreID(), 8);
}

TEST(Lyrics3Read, Version2FieldsFillWhatID3v2LeftEmpty) {
  const QByteArray cauda = Aux::dados("lyrics3v2.tail");
  const Classe_Tag_Editor t = Aux::lerBytes(Aux::audio() + cauda);
  EXPECT_TRUE(t.Lyrics3v2Exists());
  EXPECT_TRUE(t.ID3v1Exists());
  EXPECT_TRUE(t.Marcas_Tempo_Lyrics3());
  // An ID3v1 title holds thirty characters at most, so this one must come from the Lyrics3 block.
  EXPECT_EQ(t.Title(), "A Title Longer Than Thirty Characters Here");
  EXPECT_EQ(t.album(), "Album\nLine2ok");
  EXPECT_EQ(t.Artist(), "Artist v1");
  EXPECT_EQ(t.Lyricist(), "Lyr Ricis");
  EXPECT_EQ(t.Lyrics(), "First line\r\n[Chorus] Two");
  EXPECT_EQ(t.TrackNumber(), "7");
  // The audio ends before the Lyrics3 block.
  EXPECT_EQ(Classe_Tag_Editor_Teste::Tamanho_Audio(t), Aux::audio().size() - 5);

  const QByteArray v2 = Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "From ID3v2")));
  const Classe_Tag_Editor c = Aux::lerBytes(v2 + Aux::audio() + cauda);
  EXPECT_EQ(c.Title(), "From ID3v2");
  // The choice is made field by field: the ID3v2 tag has no album, so the Lyrics3 one is used
  // beside the ID3v2 title.
  EXPECT_EQ(c.album(), "Album\nLine2ok");
}

TEST(Lyrics3Read, Version1AndCorruptBlocks) {
  const Classe_Tag_Editor t = Aux::lerBytes(Aux::audio() + Aux::dados("lyrics3v1.tail"));
  EXPECT_TRUE(t.Lyrics3v1Exists());
  EXPECT_FALSE(t.Lyrics3v2Exists());
  EXPECT_EQ(t.Lyrics().size(), 5100);
  EXPECT_TRUE(t.Lyrics().startsWith("la la la\r\n"));
  EXPECT_EQ(t.Title(), "V1 Title");
  // A version 1 block does not move the end of the audio.
  EXPECT_EQ(Classe_Tag_Editor_Teste::Tamanho_Audio(t),
            Aux::audio().size() + Aux::dados("lyrics3v1.tail").size() - 128 - 5);

  // A field whose size runs short ends the walk; the fields before it count.
  const QByteArray campos = "LYRICSBEGIN" + QByteArray("ETT00003abcEAR12");
  // The six digits count from LYRICSBEGIN up to the digits themselves: 11 + 11 for the ETT field +
  // 5 for EAR12 gives 000027.
  const QByteArray bloco =
      campos + QByteArray::number(campos.size()).rightJustified(6, '0') + "LYRICS200";
  const Classe_Tag_Editor c = Aux::lerBytes(Aux::audio() + bloco);
  EXPECT_TRUE(c.Lyrics3v2Exists());
  EXPECT_EQ(c.Title(), "abc");
  // EAR12 has two of its five size digits, so no artist is taken from it.
  EXPECT_EQ(c.Artist(), "");
}
