// Writing tags: the file layout, round trips with mutagen, and the audio left untouched.
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// The default padding of 100 bytes is also the 100 that WhatIsReadBackIsWhatWasWritten subtracts
// to find the end of the frames; change both together.
QByteArray v23(const QByteArray &corpo, int padding = 100) {
  return Aux::tag(3, corpo, padding);
}
QByteArray tit2(const QString &t) {
  return Aux::frame(3, "TIT2", Aux::texto(0, t));
}

// Writes the file, reads it, lets `editar` change the record, writes the tags back.
Classe_Tag_Editor reescrever(const QString &nome, const QByteArray &bytes,
                             const std::function<void(Classe_Tag_Editor &)> &editar,
                             bool esperado = true) {
  const QString c = Aux::caminho(nome);
  Aux::escrever(c, bytes);
  Classe_Tag_Editor t;
  t.setfilename(c);
  editar(t);
  // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile in a
  // function that returns one.
  EXPECT_EQ(t.UpdateID3Tags(), esperado);
  return t;
}

// A new editor reads the file again, so the values checked come from disk and not from what the
// setters left in the editor that wrote them.
Classe_Tag_Editor reler(const QString &nome) {
  Classe_Tag_Editor t;
  t.setfilename(Aux::caminho(nome));
  return t;
}

// The frame ids of a tag as written, in order.
QStringList ids(const QByteArray &ficheiro) {
  // The bytes go to a scratch file of their own, so that listing the frames leaves the file under
  // test alone.
  const QString c = Aux::caminho("ids.mp3");
  Aux::escrever(c, ficheiro);
  Classe_Tag_Editor t;
  t.setfilename(c);
  QStringList l;
  for (const auto &f : t.Frames()) {
    l << QString::fromLatin1(f.id);
  }
  return l;
}

} // namespace

TEST(TagWrite, FileWithoutTagsGetsVersion23TagAndID3v1) {
  const QByteArray audio = Aux::audio();
  reescrever("novo.mp3", audio, [](Classe_Tag_Editor &t) { t.setTitle("Only a title"); });
  const QByteArray b = Aux::ler(Aux::caminho("novo.mp3"));
  const QByteArray frame = tit2("Only a title");
  // The whole file is compared, so this fixes the order of the parts and the 2048 bytes of padding
  // a new tag gets, as well as the absence of any frame for the fields left empty.
  const QByteArray esperado =
      Aux::tag(3, frame, 2048) + audio + Aux::id3v1("Only a title", "", "", "", "", 0, 255);
  EXPECT_EQ(b, esperado);
  const Classe_Tag_Editor r = reler("novo.mp3");
  EXPECT_EQ(r.Title(), "Only a title");
  EXPECT_TRUE(r.ID3v1Exists());
}

TEST(TagWrite, KeepsWhatDidNotChangeInPlace) {
  // The byte arrays here carry explicit lengths because they hold zero bytes, at which a plain
  // literal would end: 1 + 9 + 1 + 1 + 1 + 7 = 20 for this one. A changed literal needs its length
  // counted again.
  const QByteArray apic = Aux::frame(3, "APIC", QByteArray("\0image/png\0\3\0PNGDATA", 20));
  // The literal is split after \xFE because a "d" right behind it would be read as one more hex
  // digit of the escape.
  const QByteArray txxx = Aux::frame(3, "TXXX",
                                     QByteArray("\1\xFF\xFE"
                                                "d\0\0\0\xFF\xFEv\0",
                                                11));
  const QByteArray utf16 = Aux::frame(3, "TPE1", Aux::texto(1, "Ünïcödé Ωμέγα"));
  const QByteArray descrito = Aux::frame(3, "COMM",
                                         QByteArray("\0eng"
                                                    "desc\0"
                                                    "described",
                                                    18));
  const QByteArray antes = v23(apic + tit2("Old") + txxx + utf16 + descrito, 1000) + Aux::audio();
  reescrever("inplace.mp3", antes, [](Classe_Tag_Editor &t) { t.setTitle("New title"); });
  const QByteArray depois = Aux::ler(Aux::caminho("inplace.mp3"));
  // The first frame starts at 10, right after the tag header. The title frame that follows takes
  // 10 bytes of frame header, one encoding byte and the 9 letters of "New title", hence the length
  // 10 + 10 in the next check.
  EXPECT_EQ(depois.mid(10, apic.size()), apic);
  EXPECT_EQ(depois.mid(10 + apic.size(), 10 + 10), tit2("New title"));
  EXPECT_TRUE(depois.contains(txxx + utf16 + descrito)); // untouched frames, byte for byte
  EXPECT_EQ(ids(depois), QStringList({"APIC", "TIT2", "TXXX", "TPE1", "COMM"}));
  const Classe_Tag_Editor r = reler("inplace.mp3");
  // The title frame grew by 6 bytes, from "Old" to "New title", yet the padding is still 1000: the
  // tag grows with its frames instead of eating into the padding.
  EXPECT_EQ(r.Padding_ID3v2(), 1000);
  EXPECT_EQ(r.Artist(), QString("Ünïcödé Ωμέγα"));
  EXPECT_EQ(r.Title(), "New title");
}

TEST(TagWrite, WhatIsReadBackIsWhatWasWritten) {
  const QByteArray comm0 = Aux::frame(3, "COMM", QByteArray("\0eng\0first", 10));
  const QByteArray comm1 = Aux::frame(3, "COMM", QByteArray("\0eng\0second", 11));
  // Two titles and two plain comments make the choice between duplicates visible, and the year
  // sits in TDRC, the 2.4 frame, inside a 2.3 tag. The genre carries both a number and a name.
  const QByteArray antes =
      v23(tit2("one") + tit2("two") + comm0 + comm1 + Aux::frame(3, "TDRC", Aux::texto(0, "1990")) +
          Aux::frame(3, "TCON", Aux::texto(0, "(17)Rock"))) +
      Aux::audio();
  // Nothing changed: every frame stays, and the values read are the same.
  reescrever("same.mp3", antes, [](Classe_Tag_Editor &) {});
  // Takes off the 10 header bytes, the 100 of padding that v23() adds and the audio, which leaves
  // the frames alone. The header is skipped on the written side too, because the tag size stored
  // there may differ, and startsWith leaves open what follows the frames.
  const QByteArray frames = antes.mid(10, antes.size() - 10 - 100 - Aux::audio().size());
  EXPECT_TRUE(Aux::ler(Aux::caminho("same.mp3")).mid(10).startsWith(frames));
  // Of repeated frames the last one gives the value, so "two" wins over "one" and "second" over
  // "first".
  EXPECT_EQ(reler("same.mp3").Title(), "two");
  EXPECT_EQ(reler("same.mp3").Comments(), "second");

  // Changed: the repeated frames go so that they do not bring the old values back.
  reescrever("changed.mp3", antes, [](Classe_Tag_Editor &t) {
    t.setTitle("three");
    t.setComments("");
    t.setYear("2020");
    t.setGenre("Jazz");
  });
  const Classe_Tag_Editor r = reler("changed.mp3");
  EXPECT_EQ(r.Title(), "three");
  EXPECT_EQ(r.Comments(), "");
  EXPECT_EQ(r.Year(), "2020");
  EXPECT_EQ(r.Genre(), "Jazz");
  EXPECT_EQ(r.GenreID(), 8); // the number follows the text: not "(17)Jazz"
  // One title is left of two, the emptied comment has no frame at all, and the year has moved from
  // TDRC to TYER, the frame of a 2.3 tag, which comes last because it is new.
  EXPECT_EQ(ids(Aux::ler(Aux::caminho("changed.mp3"))), QStringList({"TIT2", "TCON", "TYER"}));
}

TEST(TagWrite, GenreRules) {
  // Each case gives a text and a number, and the TCON text and ID3v1 byte that must come of them.
  // "Rock" with 255, the number of a file without a genre, finds 17 by its name; -1 and -2 become
  // the references RX and CR. "Fado" has no number, so it is written as bare text and its ID3v1
  // byte is 12. 300 does not fit a byte and gives 255 there, though the frame keeps it.
  struct Caso {
    const char *nome;
    QString genero;
    int id;
    QString tcon; // empty: no frame
    int byteV1;   // -1: no ID3v1 tag
  };
  // A new genre text with an unchanged number brings its own number.
  const Caso casos[] = {
      {"name with no number", "Rock", 255, "(17)Rock", 17},
      {"number and name", "Rock", 17, "(17)Rock", 17},
      {"remix reference", "Remix mix", -1, "(RX)Remix mix", 12},
      {"cover reference", "", -2, "(CR)", 12},
      {"number with the other-genre name", "OUTRO", 20, "(20)", 20},
      {"empty genre", "", 255, "", 255},
      {"number out of range", "", 300, "(300)", 255},
      {"unknown name", "Fado", 255, "Fado", 12},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    reescrever("genre.mp3", Aux::audio(), [&](Classe_Tag_Editor &t) {
      // The title makes sure that an ID3v1 tag is written in every case, so its last byte can be
      // checked; the genre2.mp3 write below shows what happens without one.
      t.setTitle("t");
      t.setGenre(c.genero);
      t.setGenreID(c.id);
    });
    const QByteArray b = Aux::ler(Aux::caminho("genre.mp3"));
    const qsizetype tcon = b.indexOf("TCON");
    if (c.tcon.isEmpty()) {
      EXPECT_LT(tcon, 0);
    } else {
      ASSERT_GE(tcon, 0);
      // In a 2.3 tag the frame size is a plain 32-bit number, hence false; it stands 4 bytes in,
      // after the id. The text starts at 11, past the 10-byte frame header and the encoding byte,
      // which the size counts: "(17)Rock" has size 9 and 8 letters.
      const int tamanho = int(ID3v2::Ler_Tamanho(b.constData() + tcon + 4, 4, false));
      EXPECT_EQ(b.mid(tcon + 11, tamanho - 1), c.tcon.toLatin1());
    }
    ASSERT_TRUE(b.right(128).startsWith("TAG"));
    // The genre is the last of the 128 bytes. Without the cast, 255 would compare as -1 where char
    // is signed.
    EXPECT_EQ(static_cast<unsigned char>(b.right(128).at(127)), c.byteV1);
  }
  // Without other values, a genre of no ID3v1 number writes no ID3v1 tag.
  reescrever("genre2.mp3", Aux::audio(), [&](Classe_Tag_Editor &t) { t.setGenreID(-2); });
  EXPECT_FALSE(Aux::ler(Aux::caminho("genre2.mp3")).right(128).startsWith("TAG"));
}

TEST(TagWrite, Lyrics3AndID3v1Tail) {
  const QString longo = "A title that is longer than thirty";
  const QByteArray antes = Aux::audio() + Aux::dados("lyrics3v2.tail");
  reescrever("tail.mp3", antes, [&](Classe_Tag_Editor &t) {
    t.setTitle(longo + "\r\nsecond line");
    // Longer than a Lyrics3 v2 field takes here: 250 of the 300 letters are expected in the EAR
    // field below, while ID3v1 has room for 30.
    t.setArtist(QString(300, 'a'));
    t.setalbum("Short");
    t.setTrackNumber("7");
    t.setComments("a comment that is longer than twenty-eight");
  });
  const QByteArray b = Aux::ler(Aux::caminho("tail.mp3"));
  const QByteArray v1 = b.right(128);
  EXPECT_EQ(v1.mid(3, 30), (longo + "\r\nsecond line").left(30).toLatin1());
  // A zero at 125 followed by the number at 126 is how ID3v1.1 stores a track. It takes two bytes
  // from the comment, which is therefore cut at 28 and not at 30.
  EXPECT_EQ(v1.at(125), '\0');
  EXPECT_EQ(v1.at(126), char(7));
  EXPECT_EQ(v1.mid(97, 28), QByteArray("a comment that is longer tha"));
  const QByteArray ear = "EAR00250" + QByteArray(250, 'a');
  // The size counts the line break as it is written out: 34 letters of longo, 8 of "[CR][LF]" and
  // 11 of "second line" make 53, stored as "00053".
  const QByteArray ett = "ETT" + QByteArray::number(longo.size() + 8 + 11).rightJustified(5, '0') +
                         longo.toLatin1() + "[CR][LF]second line";
  const QByteArray bloco = "LYRICSBEGININD0000200" + ear + ett;
  // The number before the end mark counts the block from LYRICSBEGIN on, but neither its own six
  // digits nor the mark: 11 + 10 + 258 + 61 = 340, so "000340". "Short" fits in ID3v1, so the
  // album has no field in the block.
  EXPECT_TRUE(b.endsWith(bloco + QByteArray::number(bloco.size()).rightJustified(6, '0') +
                         "LYRICS200" + v1));
  const Classe_Tag_Editor r = reler("tail.mp3");
  EXPECT_EQ(r.Title(), longo + "\r\nsecond line");
  // Lyrics and lyricist read from the old Lyrics3 block come back as frames.
  EXPECT_EQ(r.Lyrics(), "First line\r\n[Chorus] Two");
  EXPECT_EQ(r.Lyricist(), "Lyr Ricis");
  EXPECT_TRUE(b.contains("USLT"));
  EXPECT_TRUE(b.contains("TEXT"));

  // Short texts: no Lyrics3 block; track numbers that do not fit give ID3v1.0.
  for (const char *faixa : {"0", "256", "A7", ""}) {
    reescrever("tail2.mp3", Aux::audio() + Aux::dados("lyrics3v1.tail"), [&](Classe_Tag_Editor &t) {
      t.setTitle("Short");
      t.setTrackNumber(faixa);
    });
    const QByteArray c = Aux::ler(Aux::caminho("tail2.mp3"));
    EXPECT_FALSE(c.contains("LYRICS")) << faixa;
    // Bytes 97 to 126 must be those of the fixture: without a track number the old comment keeps
    // the two bytes that ID3v1.1 would take from it.
    EXPECT_EQ(c.right(128).mid(97, 30),
              QByteArray(30, '\0')
                  .replace(0, 30, Aux::dados("lyrics3v1.tail").right(128).mid(97, 30))
                  .left(30))
        << faixa;
  }
  // Nothing left for an ID3v1 tag: the old one goes.
  reescrever("tail3.mp3", Aux::audio() + Aux::id3v1("x", "", "", "", "", 0, 255),
             [](Classe_Tag_Editor &t) { t.setTitle(""); });
  EXPECT_FALSE(Aux::ler(Aux::caminho("tail3.mp3")).right(128).startsWith("TAG"));
  EXPECT_TRUE(Aux::ler(Aux::caminho("tail3.mp3")).endsWith(Aux::audio()));
}

TEST(TagWrite, TagStructuresOfEveryVersion) {
  // 2.4: year in TDRC, a TYER of the old tag stays while the year is unchanged.
  const QByteArray v24 = Aux::tag(4,
                                  Aux::frame(4, "TYER", Aux::texto(0, "1999")) +
                                      Aux::frame(4, "TDRC", Aux::texto(3, "1999")),
                                  50) +
                         Aux::audio();
  reescrever("v24.mp3", v24, [](Classe_Tag_Editor &t) {
    t.setTitle("日本");
    t.setOriginalReleaseYear("1970");
  });
  QByteArray b = Aux::ler(Aux::caminho("v24.mp3"));
  // The old frames keep their order and the new ones go after them. TYER would have to go if the
  // year were changed, as its old value could then disagree with TDRC.
  EXPECT_EQ(ids(b), QStringList({"TYER", "TDRC", "TIT2", "TDOR"}));
  // Encoding 3 is UTF-8, which 2.4 brought in; Latin-1 cannot hold this title. The 2.2 title
  // further down fits Latin-1 and is expected with encoding 0.
  EXPECT_TRUE(b.contains(Aux::frame(4, "TIT2", Aux::texto(3, "日本"))));
  EXPECT_EQ(reler("v24.mp3").OriginalReleaseYear(), "1970");

  // A kept 2.4 frame loses its own unsynchronisation and keeps its other flags.
  reescrever("v24u.mp3",
             Aux::tag(4, Aux::frame(4, "TXXX", QByteArray("\xFF\0\xE0", 3), 0, 0x03)) +
                 Aux::audio(),
             [](Classe_Tag_Editor &t) { t.setTitle("t"); });
  // The zero that unsynchronisation put after 0xFF is gone, so the size falls from 3 to 2, and the
  // second flag byte goes from 0x03 to 0x01: only the bit 0x02, which marks unsynchronisation, is
  // cleared.
  EXPECT_TRUE(
      Aux::ler(Aux::caminho("v24u.mp3")).contains(QByteArray("TXXX\0\0\0\2\0\1\xFF\xE0", 12)));

  // 2.2: three-letter frames, the picture stays.
  const QByteArray v22 = Aux::dados("v22.tag") + Aux::audio();
  reescrever("v22.mp3", v22, [](Classe_Tag_Editor &t) { t.setTitle("Novo título"); });
  b = Aux::ler(Aux::caminho("v22.mp3"));
  // The byte after "ID3" is the major version: the tag is written back as 2.2 and not raised to
  // 2.3.
  EXPECT_EQ(b.at(3), char(2));
  EXPECT_TRUE(b.contains(Aux::frame(2, "TT2", Aux::texto(0, "Novo título"))));
  EXPECT_EQ(ids(b), QStringList({"TT2", "TP1", "TAL", "TYE", "TCO", "TRK", "COM", "PIC", "TEN"}));
  EXPECT_EQ(reler("v22.mp3").Artist(), QString("Artista Ção"));

  // Unsynchronisation, extended header and footer are gone; the audio starts right after.
  for (const char *fx : {"v23_unsync.tag", "v24_ext_footer.tag"}) {
    SCOPED_TRACE(fx);
    const Classe_Tag_Editor r = reescrever("flags.mp3", Aux::dados(fx) + Aux::audio(),
                                           [](Classe_Tag_Editor &t) { t.setalbum("New album"); });
    b = Aux::ler(Aux::caminho("flags.mp3"));
    // Byte 5 holds the header flags. It must be zero, or a reader would look for an extended
    // header or undo an unsynchronisation that is no longer there.
    EXPECT_EQ(b.at(5), '\0');
    // The tag size, unlike a 2.3 frame size, has seven bits to a byte, hence true: the bytes 0 0 2
    // 1 mean 2 * 128 + 1 = 257, and the audio would start at 267.
    const qsizetype fimTag = 10 + qsizetype(ID3v2::Ler_Tamanho(b.constData() + 6, 4, true));
    EXPECT_EQ(b.mid(fimTag, Aux::audio().size()), Aux::audio());
    const Classe_Tag_Editor lido = reler("flags.mp3");
    // The returned editor r still holds the title and artist read from the old tag, so comparing
    // with it needs no copy of the fixture's texts.
    EXPECT_EQ(lido.Title(), r.Title());
    EXPECT_EQ(lido.Artist(), r.Artist());
    EXPECT_EQ(lido.album(), "New album");
  }

  // The signature of an outside tool in the padding is replaced by as many zero bytes.
  const QByteArray assinatura("\0\0\0MP3ext V3.3.19(unicode)", 26);
  reescrever("mp3ext.mp3", Aux::tag(3, tit2("x") + assinatura, 30) + Aux::audio(),
             [](Classe_Tag_Editor &t) { t.setTitle("y"); });
  // The 26 bytes of the signature join the 30 of padding. "y" is as long as "x", so the frame does
  // not change the sum.
  EXPECT_EQ(reler("mp3ext.mp3").Padding_ID3v2(), 56);
  EXPECT_FALSE(Aux::ler(Aux::caminho("mp3ext.mp3")).contains("MP3ext"));
}

TEST(TagWrite, RoundTripsWithMutagen) {
  for (int versao : {3, 4}) {
    SCOPED_TRACE(versao);
    // mutagen writes a tag full of frames; we change one field; mutagen reads the rest
    // unchanged.
    const QString c = Aux::caminho(QString("rt%1.mp3").arg(versao));
    Aux::escrever(c, Aux::audio(30));
    const QJsonArray frames{
        QJsonArray{"TIT2", QJsonObject{{"encoding", 1}, {"text", QJsonArray{"Título"}}}},
        QJsonArray{"TPE1", QJsonObject{{"encoding", 1}, {"text", QJsonArray{"Артист"}}}},
        QJsonArray{"TALB", QJsonObject{{"encoding", 0}, {"text", QJsonArray{"Álbum"}}}},
        QJsonArray{"TXXX",
                   QJsonObject{{"encoding", 1}, {"desc", "Mood"}, {"text", QJsonArray{"Calm"}}}},
        QJsonArray{"COMM", QJsonObject{{"encoding", 1},
                                       {"lang", "por"},
                                       {"desc", "nota"},
                                       {"text", QJsonArray{"descrita"}}}},
        QJsonArray{"COMM", QJsonObject{{"encoding", 1},
                                       {"lang", "eng"},
                                       {"desc", ""},
                                       {"text", QJsonArray{"plain ñ"}}}},
        QJsonArray{"APIC", QJsonObject{{"encoding", 0},
                                       {"mime", "image/png"},
                                       {"type", 3},
                                       {"desc", "front"},
                                       {"data", "89504e470d0a1a0a00"}}},
        QJsonArray{"TRCK", QJsonObject{{"encoding", 0}, {"text", QJsonArray{"2/9"}}}},
    };
    Aux::mutagenEscrever(c, versao, frames);
    // Taken through mutagen and not from the list above, so that both sides of the later
    // comparison have gone through the same reader.
    const QJsonObject antes = Aux::mutagenLer(c)["frames"].toObject();

    Classe_Tag_Editor t;
    t.setfilename(c);
    t.setTitle("日本語のタイトル");
    t.setComments("Ωμέγα");
    ASSERT_TRUE(t.UpdateID3Tags());

    const QJsonObject m = Aux::mutagenLer(c);
    EXPECT_EQ(m["version"].toInt(), versao);
    QJsonObject depois = m["frames"].toObject();
    EXPECT_EQ(depois["TIT2"].toArray()[0].toObject()["text"].toArray()[0].toString(),
              QString("日本語のタイトル"));
    // These are copies, so taking entries out leaves antes and depois whole.
    QJsonObject outrasAntes = antes, outrasDepois = depois;
    outrasAntes.remove("TIT2");
    outrasDepois.remove("TIT2");
    // The plain comment is the one changed; the described one stays.
    const auto comentarios = outrasDepois["COMM"].toArray();
    outrasAntes.remove("COMM");
    outrasDepois.remove("COMM");
    EXPECT_EQ(outrasDepois, outrasAntes);
    ASSERT_EQ(comentarios.size(), 2);
    // The two comments are told apart by their description, so the test does not depend on their
    // order in the tag.
    for (const QJsonValue &v : comentarios) {
      const QJsonObject o = v.toObject();
      EXPECT_EQ(o["text"].toArray()[0].toString(),
                o["desc"].toString() == "nota" ? QString("descrita") : QString("Ωμέγα"));
    }

    // What we read back is what we wrote.
    const Classe_Tag_Editor r = reler(QString("rt%1.mp3").arg(versao));
    EXPECT_EQ(r.Title(), QString("日本語のタイトル"));
    EXPECT_EQ(r.Artist(), QString("Артист"));
    EXPECT_EQ(r.Comments(), QString("Ωμέγα"));
    // The editor gives the part before the slash, while the frame keeps "2/9": TRCK was among the
    // frames just found equal.
    EXPECT_EQ(r.TrackNumber(), "2");
  }
}

TEST(TagWrite, AudioIsUntouchedByEveryKindOfWrite) {
  const QString fonte = Aux::mp3("audio_src.mp3", {"-b:a", "128k"}, 2.0);
  const QByteArray original = Aux::ler(fonte);
  // Hashes the audio stream as ffmpeg decodes it, so it stays the same when only tags change; -map
  // 0:a keeps an embedded picture out of it.
  const auto md5 = [](const QString &c) {
    return Aux::executar("ffmpeg", {"-v", "error", "-i", c, "-map", "0:a", "-f", "md5", "-"});
  };
  const QByteArray md5Original = md5(fonte);
  const QString c = Aux::caminho("audio.mp3");
  Aux::escrever(c, original);
  Classe_Tag_Editor t;
  t.setfilename(c);
  t.setTitle(QString(40, 'T')); // Lyrics3 block and ID3v1 at the end
  ASSERT_TRUE(t.UpdateID3Tags());
  // Read again before each further step, so that the editor works from the file as it now is.
  t.setfilename(c);
  t.setArtist("Другой");
  // A title that fits ID3v1 needs no Lyrics3 block, so this write has to take away the one the
  // first write made, and only that. The artist cannot be held in Latin-1.
  t.setTitle("short");
  ASSERT_TRUE(t.UpdateID3Tags());
  EXPECT_EQ(md5(c), md5Original);
  t.setfilename(c);
  const QByteArray escrito = Aux::ler(c);
  // The positions come from the editor that has just read the file again; between them must lie
  // the source file, byte for byte, which a matching hash alone would not show.
  EXPECT_EQ(escrito.mid(t.Inicio_Dados(), t.Fim_Dados() - t.Inicio_Dados()), original);
  ASSERT_TRUE(t.DeleteID3Tags());
  EXPECT_EQ(Aux::ler(c), original);
  EXPECT_EQ(md5(c), md5Original);
}
