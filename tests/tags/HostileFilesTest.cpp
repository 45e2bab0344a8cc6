// Files whose sizes lie: every one must read safely (also under AddressSanitizer).
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds just the ten header bytes, so that the size can disagree with what follows. The size goes
// out at seven bits per byte, which makes 0x0FFFFFFF the largest value its four bytes can hold.
QByteArray cabecalho(int versao, quint8 flags, quint32 tamanho) {
  QByteArray h = "ID3";
  h += char(versao);
  h += char(0);
  h += char(flags);
  h += ID3v2::Escrever_Tamanho(tamanho, 4, true);
  return h;
}

} // namespace

TEST(HostileFiles, ATagThatCannotBeReadSafelyReadsAsNoTag) {
  const QByteArray titulo = Aux::frame(3, "TIT2", Aux::texto(0, "T"));
  const QByteArray v1 = Aux::id3v1("v1 title", "", "", "", "", 0, 17);
  struct Caso {
    const char *nome;
    QByteArray ficheiro;
  };
  // In each frame, replace(4, 4, ...) overwrites the size field, which follows the four letters of
  // the frame ID. The bytes around it stay as they were, so the size is the only thing wrong.
  const Caso casos[] = {
      {"tag size past the end of the file", cabecalho(3, 0, 0x0FFFFFFF) + titulo + v1},
      {"frame size past the end of the tag",
       Aux::tag(3, titulo + Aux::frame(3, "TPE1", "x").replace(4, 4, "\x7F\xFF\xFF\xFF")) +
           Aux::audio() + v1},
      {"2.4 frame size past the end of the tag",
       Aux::tag(4, Aux::frame(4, "TIT2", Aux::texto(3, "T")).replace(4, 4, "\x7F\x7F\x7F\x7F")) +
           Aux::audio() + v1},
      {"extended header larger than the tag",
       Aux::tag(3, QByteArray("\x7F\xFF\xFF\xF0", 4) + titulo, 0, 0x40) + Aux::audio() + v1},
      {"unknown major version 5", Aux::tag(5, titulo) + Aux::audio() + v1},
      {"unknown major version 1",
       Aux::tag(1, Aux::frame(2, "TT2", Aux::texto(0, "T"))) + Aux::audio() + v1},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const Classe_Tag_Editor t = Aux::lerBytes(c.ficheiro);
    EXPECT_FALSE(t.ID3v2Exists());
    EXPECT_TRUE(t.ID3v2_Ilegivel());
    // The revision reads as 3 even where the header says 4, 5 or 1, so it tells nothing about a
    // tag that could not be read.
    EXPECT_EQ(t.ID3RevisionV2(), 3);
    EXPECT_TRUE(t.Frames().empty());
    // The ID3v1 tag at the end still reads.
    EXPECT_TRUE(t.ID3v1Exists());
    EXPECT_EQ(t.Title(), "v1 title");
    EXPECT_EQ(t.GenreID(), 17);
  }
}

TEST(HostileFiles, ZeroLengthFramesAndTruncatedFilesReadSafely) {
  // The empty frames come before TALB, so the album is found only if the walk steps over a size of
  // zero instead of stopping there.
  const QByteArray vazios = Aux::frame(3, "TIT2", "") + Aux::frame(3, "TPE1", "") +
                            Aux::frame(3, "XXXX", "") + Aux::frame(3, "TALB", Aux::texto(0, "A"));
  const Classe_Tag_Editor t = Aux::lerBytes(Aux::tag(3, vazios, 10) + Aux::audio());
  EXPECT_TRUE(t.ID3v2Exists());
  EXPECT_EQ(t.album(), "A");
  // Empty frames and the unknown XXXX count as frames too.
  EXPECT_EQ(t.Frames().size(), 4u);
  EXPECT_EQ(t.Padding_ID3v2(), 10);

  // Every prefix of a file with all three kinds of tag reads without fault.
  const QByteArray inteiro =
      Aux::dados("v24_ext_footer.tag") + Aux::audio(2) + Aux::dados("lyrics3v2.tail");
  // Cuts fall on each length up to 64, where the header and the first fields lie, and on every
  // seventh byte after that to keep the run short.
  for (qsizetype n = 0; n <= inteiro.size(); n += (n < 64 ? 1 : 7)) {
    SCOPED_TRACE(n);
    const Classe_Tag_Editor p = Aux::lerBytes(inteiro.left(n));
    // A cut inside the tag leaves fewer bytes than its header promises, so the tag must not be
    // reported.
    if (n < Aux::dados("v24_ext_footer.tag").size()) {
      EXPECT_FALSE(p.ID3v2Exists());
    }
  }
  // Lyrics3 sizes that point before the start of the file or run past their block.
  const QByteArray lyrics = "LYRICSBEGIN" + QByteArray("ETT99999abc");
  // The first two put a size too large, or one that is no number, before LYRICS200. The third has
  // a correct block size but an ETT field that claims 99999 bytes and has three. The last is an
  // end mark without a beginning.
  for (const QByteArray &cauda :
       {QByteArray("999999LYRICS200"), QByteArray("abcdefLYRICS200"),
        lyrics + QByteArray::number(lyrics.size()).rightJustified(6, '0') + "LYRICS200",
        QByteArray("LYRICSEND")}) {
    // Layer 1 instead of 0 shows that the audio is still found in front of the bad block.
    const Classe_Tag_Editor l = Aux::lerBytes(Aux::audio(1) + cauda);
    EXPECT_EQ(l.Layer(), 1);
  }
}

TEST(HostileFiles, AFileWithoutAnyFrameIsScannedToItsEnd) {
  QByteArray lixo(100000, '\xFF');
  // A sync needs the three top bits of the byte after 0xFF to be set, and 0x10 has none of them.
  // The scan therefore meets 50000 false starts.
  for (qsizetype i = 1; i < lixo.size(); i += 2) {
    lixo[i] = char(0x10); // every 0xFF fails the sync test
  }
  const Classe_Tag_Editor t = Aux::lerBytes(lixo);
  EXPECT_EQ(Classe_Tag_Editor_Teste::Inicio_Audio(t), 0);
  EXPECT_EQ(t.Layer(), 0);
}
