// The record's life: new, read, read again, unreadable files.
#include "tags/Auxiliares.h"

#include <gtest/gtest.h>

// A new object and one that has read a file without tags differ in the genre: 0 before any read,
// 255 after one, even when the file is missing or empty. The revision is 3 in both states.
TEST(TagRecord, NewObjectAndFilesWithoutTags) {
  Classe_Tag_Editor t;
  EXPECT_EQ(t.GenreID(), 0);
  EXPECT_EQ(t.ID3RevisionV2(), 3);
  EXPECT_EQ(t.Title(), "");

  t.setfilename(Aux::caminho("missing.mp3"));
  EXPECT_EQ(t.GenreID(), 255);
  EXPECT_EQ(t.ID3RevisionV2(), 3);
  EXPECT_EQ(t.Layer(), 0);
  // A failed read still keeps the name it was given.
  EXPECT_EQ(t.filename(), Aux::caminho("missing.mp3"));

  const Classe_Tag_Editor semTag = Aux::lerBytes(Aux::audio());
  EXPECT_EQ(semTag.GenreID(), 255);
  EXPECT_FALSE(semTag.ID3v2Exists());
  EXPECT_FALSE(semTag.ID3v1Exists());
  // Layer code 1 is Layer III, so the audio is found although there is no tag before it.
  EXPECT_EQ(semTag.Layer(), 1);

  const Classe_Tag_Editor vazio = Aux::lerBytes({});
  EXPECT_EQ(vazio.GenreID(), 255);
  EXPECT_EQ(vazio.Layer(), 0);
}

// One object reads two files in turn. The first has a comment and an ID3v1 tag, the second
// neither, so a value left over from the first would show in the checks after the second read.
TEST(TagRecord, EachReadStartsAfresh) {
  const QString a = Aux::caminho("a.mp3"), b = Aux::caminho("b.mp3");
  // The explicit length is needed because the comment holds zero bytes: 1 for the encoding, 3 for
  // the language, 1 for the empty description and 6 for the text make 11. It must change with the
  // text.
  Aux::escrever(a, Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "A")) +
                                   Aux::frame(3, "COMM", QByteArray("\0eng\0only a", 11))) +
                       Aux::audio() + Aux::id3v1("", "", "", "", "", 3, 9));
  Aux::escrever(b, Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "B"))) + Aux::audio());
  Classe_Tag_Editor t;
  t.setTitle("set before reading");
  t.setfilename(a);
  EXPECT_EQ(t.Title(), "A");
  EXPECT_EQ(t.Comments(), "only a");
  EXPECT_TRUE(t.ID3v1Exists());
  t.setfilename(b);
  EXPECT_EQ(t.Title(), "B");
  EXPECT_EQ(t.Comments(), "");
  EXPECT_EQ(t.TrackNumber(), "");
  EXPECT_FALSE(t.ID3v1Exists());
  t.setTitle("edited");
  EXPECT_EQ(t.Title(), "edited");
  // Reads the current file again, which drops the unsaved title.
  t.RefreshID3Tags();
  EXPECT_EQ(t.Title(), "B");
}

// A folder and an empty path both end in the state of a file without tags, genre 255 included.
TEST(TagRecord, UnreadablePathsGiveTheResetState) {
  Classe_Tag_Editor t;
  t.setfilename(Aux::pasta()); // a folder, not a file
  EXPECT_EQ(t.Title(), "");
  EXPECT_EQ(t.GenreID(), 255);
  EXPECT_FALSE(t.ID3v2Exists());
  EXPECT_EQ(t.Layer(), 0);
  t.setfilename({});
  EXPECT_EQ(t.GenreID(), 255);
}

// The full read serves as the reference for the tags-only read, once with an ID3v2 tag that has an
// ID3v1 tag beside it and once with ID3v1 alone.
TEST(TagRecord, TagsOnlyReadGivesTheTextsWithoutSearchingTheAudio) {
  const QString id3v2 = Aux::caminho("only-v2.mp3"), id3v1 = Aux::caminho("only-v1.mp3");
  Aux::escrever(id3v2, Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "Title")) +
                                       Aux::frame(3, "TPE1", Aux::texto(1, "Artista ção")) +
                                       Aux::frame(3, "TALB", Aux::texto(0, "Album")) +
                                       Aux::frame(3, "TYER", Aux::texto(0, "2001")) +
                                       Aux::frame(3, "TCON", Aux::texto(0, "(17)Rock")) +
                                       Aux::frame(3, "COMM", QByteArray("\0eng\0Comment", 12))) +
                           Aux::audio(40) + Aux::id3v1("v1", "", "", "", "", 0, 3));
  Aux::escrever(id3v1, Aux::audio(40) + Aux::id3v1("T1", "A1", "B1", "1999", "C1", 2, 17));

  for (const QString &f : {id3v2, id3v1}) {
    SCOPED_TRACE(f.toStdString());
    Classe_Tag_Editor inteiro, so;
    inteiro.setfilename(f);
    // Without these two the comparisons could pass on a file where neither read found anything.
    ASSERT_GT(inteiro.Layer(), 0);
    ASSERT_FALSE(inteiro.Title().isEmpty());
    so.setfilename(f); // a full read first: its audio values must not stay
    so.readTagsOnly(f);
    EXPECT_EQ(so.filename(), f);
    for (const auto campo : {Classe_Tag_Editor::Campo::Title, Classe_Tag_Editor::Campo::Artist,
                             Classe_Tag_Editor::Campo::album, Classe_Tag_Editor::Campo::Year,
                             Classe_Tag_Editor::Campo::Genre, Classe_Tag_Editor::Campo::Comments}) {
      EXPECT_EQ(so.Texto(campo), inteiro.Texto(campo));
    }
    EXPECT_EQ(so.GenreID(), inteiro.GenreID());
    // The earlier full read had filled in the audio values, so zeros here show that the second
    // read cleared them and did not look for a frame.
    EXPECT_EQ(Classe_Tag_Editor_Teste::Inicio_Audio(so), 0);
    EXPECT_EQ(Classe_Tag_Editor_Teste::Tamanho_Audio(so), 0);
    EXPECT_EQ(so.Layer(), 0);
    EXPECT_EQ(so.MPEGVersion(), 0);
    EXPECT_EQ(so.BitRate(), 0);
    EXPECT_EQ(so.Length(), 0);
  }
}
