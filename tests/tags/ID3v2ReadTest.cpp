/*
 * Builds ID3v2 tags byte by byte, reads them through Classe_Tag_Editor and checks the values that
 * come out. Most tests are tables of Caso entries, each pairing a file with its own check, which
 * correr runs one after the other. The last test reads stored tags instead and compares the result
 * both with fixed values and with what mutagen reads from the same file.
 */
#include "tags/Auxiliares.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using Aux::frame;
using Aux::tag;
using Aux::texto;

namespace {

// One row of a table: the whole file as bytes and the check to run on the editor that has read it.
// The name appears in the trace of a failed check.
struct Caso {
  const char *nome;
  QByteArray ficheiro;
  std::function<void(const Classe_Tag_Editor &)> verificar;
};

QByteArray comAudio(const QByteArray &t) {
  return t + Aux::audio();
}

// v3 and v4 wrap frames into a complete file of that version, with 16 bytes of padding unless the
// caller asks for another amount. The frames passed in must be built for the same version.
QByteArray v3(const QByteArray &corpo, int padding = 16) {
  return comAudio(tag(3, corpo, padding));
}
QByteArray v4(const QByteArray &corpo, int padding = 16) {
  return comAudio(tag(4, corpo, padding));
}

// Builds the payload shared by COMM and USLT: encoding byte, language, description, text. Nothing
// is converted or ended here, so the caller passes bytes already encoded and adds the terminator
// of the description, one zero byte for encodings 0 and 3 and two for encoding 1.
QByteArray comm(int codificacao, const QByteArray &descricaoBytes, const QByteArray &textoBytes) {
  return QByteArray(1, char(codificacao)) + "eng" + descricaoBytes + textoBytes;
}

void correr(const std::vector<Caso> &casos) {
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const Classe_Tag_Editor t = Aux::lerBytes(c.ficheiro);
    c.verificar(t);
  }
}

} // namespace

TEST(ID3v2Read, GenreTrackDiscAndDates) {
  // The check runs after this lambda has returned, so it captures by value. It copies pointers,
  // not text, which holds because the arguments are string literals.
  const auto genero = [](const char *valor, const char *genre, int id) {
    return Caso{valor, v3(frame(3, "TCON", texto(0, valor))), [=](const Classe_Tag_Editor &t) {
                  EXPECT_EQ(t.Genre(), QString(genre));
                  EXPECT_EQ(t.GenreID(), id);
                }};
  };
  // The same text goes into TRCK and TPOS, so track and disc are held to the same splitting rule.
  const auto faixa = [](const char *valor, const char *numero, const char *total) {
    return Caso{valor, v3(frame(3, "TRCK", texto(0, valor)) + frame(3, "TPOS", texto(0, valor))),
                [=](const Classe_Tag_Editor &t) {
                  EXPECT_EQ(t.TrackNumber(), QString(numero));
                  EXPECT_EQ(t.TracksTotal(), QString(total));
                  EXPECT_EQ(t.DiscNumber(), QString(numero));
                  EXPECT_EQ(t.DiscsTotal(), QString(total));
                }};
  };
  // A genre number is taken only from brackets: a bare 17 stays text with number 255, and the
  // unknown (Foo) is dropped from the name. For tracks, a second slash loses the total, so 5/12/3
  // gives 5 and nothing. Parts that are no numbers become 0 when split, while a value without a
  // slash is kept as written, as 05 shows.
  correr({
      genero("(17)Rock", "Rock", 17),
      genero("(17)", "", 17),
      genero("Rock", "Rock", 255),
      genero("(RX)", "", -1),
      genero("(CR)", "", -2),
      genero("17", "17", 255),
      genero("(Foo)Bar", "Bar", 255),
      faixa("5/12", "5", "12"),
      faixa("5", "5", ""),
      faixa("5/12/3", "5", ""),
      faixa("A/B", "0", "0"),
      faixa("05", "05", ""),
      {"TDRC cut at the dash",
       v4(frame(4, "TDRC", texto(3, "2004-05-01")) + frame(4, "TDOR", texto(3, "1999-01"))),
       [](const Classe_Tag_Editor &t) {
         // The month and the day go, so 2004-05-01 gives 2004. The TYER case below keeps the same
         // text whole.
         EXPECT_EQ(t.Year(), "2004");
         EXPECT_EQ(t.OriginalReleaseYear(), "1999");
       }},
      {"TYER whole", v3(frame(3, "TYER", texto(0, "2004-05-01"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Year(), "2004-05-01"); }},
  });
}

TEST(ID3v2Read, CommentsAndTextEncodings) {
  // The little-endian byte order mark, put before an empty description that has its own two-byte
  // terminator.
  const QByteArray bom = "\xFF\xFE";
  // texto() starts with the encoding byte, so mid(1) leaves the text with its mark, if it has one,
  // and mid(3) removes the two-byte mark as well. Without a mark the byte order has to come from
  // the text: the L of "Latin title" is 4C 00 and the B of "Big end" is 00 42. Literals that
  // contain a NUL need an explicit length, or QByteArray would stop at the first one.
  correr({
      {"comment with a description is ignored",
       v3(frame(3, "COMM", comm(0, QByteArray("desc\0", 5), "text"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Comments(), ""); }},
      {"comment, encoding 0", v3(frame(3, "COMM", comm(0, QByteArray(1, '\0'), "ol\xe1"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Comments(), "ol\u00e1"); }},
      {"comment, encoding 3 in 2.4",
       v4(frame(4, "COMM", comm(3, QByteArray(1, '\0'), QString("ação").toUtf8()))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Comments(), QString("ação")); }},
      {"comment, encoding 1 with marks on both parts",
       v3(frame(3, "COMM", comm(1, bom + QByteArray(2, '\0'), texto(1, "Ünï").mid(1)))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Comments(), QString("Ünï")); }},
      {"comment, encoding 1 without a mark on the empty description",
       v3(frame(3, "COMM", comm(1, QByteArray(2, '\0'), texto(1, "hello").mid(1)))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Comments(), "hello"); }},
      {"the last comment without a description counts",
       v3(frame(3, "COMM", comm(0, QByteArray(1, '\0'), "first")) +
          frame(3, "COMM", comm(0, QByteArray("d\0", 2), "described")) +
          frame(3, "COMM", comm(0, QByteArray(1, '\0'), "second"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Comments(), "second"); }},
      {"lyrics", v3(frame(3, "USLT", comm(0, QByteArray(1, '\0'), "la\r\nla"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Lyrics(), "la\r\nla"); }},
      {"2.4 UTF-8 title", v4(frame(4, "TIT2", texto(3, "日本 ação"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), QString("日本 ação")); }},
      {"2.4 UTF-16BE title", v4(frame(4, "TIT2", texto(2, "Ωmega"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), QString("Ωmega")); }},
      {"2.3 encoding 3 reads as UTF-8", v3(frame(3, "TIT2", texto(3, "ação"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), QString("ação")); }},
      {"2.3 encoding 2 reads as UTF-16BE", v3(frame(3, "TIT2", texto(2, "Zoë"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), QString("Zoë")); }},
      {"encoding 1 without a mark, little-endian",
       v3(frame(3, "TIT2", QByteArray(1, '\1') + texto(1, "Latin title").mid(3))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), "Latin title"); }},
      {"encoding 1 without a mark, big-endian",
       v3(frame(3, "TIT2", QByteArray(1, '\1') + texto(2, "Big end").mid(1))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), "Big end"); }},
      {"Windows-1252 single-byte text", v3(frame(3, "TALB", texto(0, "\u20ac uro"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.album(), QString("€ uro")); }},
      {"several values: the first one", v4(frame(4, "TPE1", QByteArray("\x03One\0Two", 8))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Artist(), "One"); }},
      {"address frames",
       v3(frame(3, "WOAF", "http://a.example/x") +
          frame(3, "WPUB", QByteArray("\0http://p.example", 17))),
       [](const Classe_Tag_Editor &t) {
         // WOAF holds the bare address, while the WPUB payload starts with a NUL that must not end
         // the value early.
         EXPECT_EQ(t.AudioURL(), "http://a.example/x");
         EXPECT_EQ(t.PublisherURL(), "http://p.example");
       }},
      {"unknown encoding byte reads whole", v3(frame(3, "TIT2", "Xyz")),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), "Xyz"); }},
  });
}

TEST(ID3v2Read, WalkOfFrames) {
  const QByteArray titulo = frame(3, "TIT2", texto(0, "kept"));
  // Placed after the signature, this frame would set the artist if the walk went on, so an empty
  // artist proves that it stopped there.
  const QByteArray depois = frame(3, "TPE1", texto(0, "never read"));
  // The extended headers count their size differently. In 2.4 the size includes its own four
  // bytes: 6 is 4 for the size, 1 for the flag count and 1 for the flags. In 2.3 it leaves them
  // out: 0x0A is 2 flag bytes, 4 of padding size and 4 of CRC, so 14 bytes are skipped. Using one
  // rule for both would start the frame walk four bytes off. The 0x40 in the tag flags announces
  // the header.
  correr({
      {"two titles: the second counts",
       v3(frame(3, "TIT2", texto(0, "one")) + frame(3, "TIT2", texto(0, "two"))),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), "two"); }},
      {"MP3ext signature with NULs",
       v3(titulo + QByteArray("\0\0\0MP3ext V3.3.19(unicode)", 26) + depois, 0),
       [](const Classe_Tag_Editor &t) {
         // The frames before the signature still count, and the tag is still reported as present.
         EXPECT_EQ(t.Title(), "kept");
         EXPECT_EQ(t.Artist(), "");
         EXPECT_TRUE(t.ID3v2Exists());
       }},
      {"MP3ext signature without NULs", v3(titulo + "MP3ext V3.3.19(unicode)" + depois, 0),
       [](const Classe_Tag_Editor &t) {
         EXPECT_EQ(t.Title(), "kept");
         EXPECT_EQ(t.Artist(), "");
       }},
      {"empty payload sets nothing, compressed frame sets empty",
       v3(frame(3, "TIT2", texto(0, "t")) + frame(3, "TIT2", "") + frame(3, "TALB", texto(0, "a")) +
          frame(3, "TALB", texto(0, "zip"), 0, 0x80)),
       [](const Classe_Tag_Editor &t) {
         // The empty TIT2 leaves the earlier "t" in place, but the compressed TALB overwrites "a"
         // with nothing, since its content is not used.
         EXPECT_EQ(t.Title(), "t");
         EXPECT_EQ(t.album(), "");
       }},
      {"2.4 extended header",
       Aux::tag(4, QByteArray("\0\0\0\x06\x01\x00", 6) + frame(4, "TIT2", texto(3, "ext")), 8,
                0x40) +
           Aux::audio(),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), "ext"); }},
      {"2.3 extended header with CRC",
       Aux::tag(3,
                QByteArray("\0\0\0\x0A\x80\0\0\0\0\0\x12\x34\x56\x78", 14) +
                    frame(3, "TIT2", texto(0, "ext3")),
                8, 0x40) +
           Aux::audio(),
       [](const Classe_Tag_Editor &t) { EXPECT_EQ(t.Title(), "ext3"); }},
  });
}

TEST(ID3v2Read, HandMadeFixturesAgreeWithMutagen) {
  // The values expected from one stored tag. An empty string means that the editor must give no
  // text for that field.
  struct Fixture {
    const char *ficheiro;
    int versao;
    QString titulo, artista, album, ano, genero, faixa, comentario;
    int genreID;
  };
  // In Latin-1 the character ÿ is 0xFF, the byte after which unsynchronisation inserts a zero, so
  // such titles test that the zeros are taken out again. The last row has genre number -1 without
  // any genre text, so the two are checked apart.
  const Fixture fixtures[] = {
      {"v22.tag", 2, "Twenty Two", "Artista Ção", "Album é", "1999", "Jazz", "3", "comment two-two",
       8},
      {"v23_unsync.tag", 3, "ÿÿÿTitle", "Unsync Artist", "", "", "", "", "unsynchronised comment",
       255},
      {"v24_ext_footer.tag", 4, "Fra\u00ffme", "Grupo ação", "", "2011", "", "", "", -1},
  };
  for (const Fixture &fx : fixtures) {
    SCOPED_TRACE(fx.ficheiro);
    const QString c = Aux::caminho(fx.ficheiro + QString(".mp3"));
    // The file goes to disk because mutagen reads the same path further down. Aux::audio() has
    // five bytes before its first frame, hence the 5 added to the expected start.
    Aux::escrever(c, Aux::dados(fx.ficheiro) + Aux::audio());
    Classe_Tag_Editor t;
    t.setfilename(c);
    EXPECT_TRUE(t.ID3v2Exists());
    EXPECT_EQ(t.ID3RevisionV2(), fx.versao);
    EXPECT_EQ(t.Title(), fx.titulo);
    EXPECT_EQ(t.Artist(), fx.artista);
    EXPECT_EQ(t.album(), fx.album);
    EXPECT_EQ(t.Year(), fx.ano);
    EXPECT_EQ(t.Genre(), fx.genero);
    EXPECT_EQ(t.GenreID(), fx.genreID);
    EXPECT_EQ(t.TrackNumber(), fx.faixa);
    EXPECT_EQ(t.Comments(), fx.comentario);
    // The first audio frame is found right after the tag (and its footer).
    EXPECT_EQ(Classe_Tag_Editor_Teste::Inicio_Audio(t), Aux::dados(fx.ficheiro).size() + 5);

    const QJsonObject m = Aux::mutagenLer(c);
    EXPECT_EQ(m["version"].toInt(), fx.versao);
    const QJsonObject frames = m["frames"].toObject();
    // Tries the IDs in order and returns the first text of the first frame found under one of
    // them. An empty optional means that mutagen listed none, which is different from a frame with
    // empty text.
    const auto primeiro = [&frames](const QStringList &ids) {
      for (const QString &id : ids) {
        if (frames.contains(id)) {
          return std::optional<QString>(
              frames[id].toArray()[0].toObject()["text"].toArray()[0].toString());
        }
      }
      return std::optional<QString>();
    };
    // mutagen drops grouped frames; compare what it reads.
    const std::vector<std::pair<QString, QStringList>> valores = {{t.Title(), {"TIT2", "TT2"}},
                                                                  {t.Artist(), {"TPE1", "TP1"}},
                                                                  {t.album(), {"TALB", "TAL"}},
                                                                  {t.Year(), {"TYER", "TYE"}},
                                                                  {t.EncodedBy(), {"TENC", "TEN"}}};
    // Each value is looked up by its four-letter ID and then by the three-letter one of version
    // 2.2.
    for (const auto &[valor, ids] : valores) {
      // A value is compared only when mutagen lists one of its IDs. This m is the optional text
      // and hides the JSON object of the same name.
      if (const auto m = primeiro(ids)) {
        EXPECT_EQ(valor, *m) << ids[0].toStdString();
      }
    }
  }
}
