// Tags written by mutagen, read by the record and by mutagen again.
#include "tags/Auxiliares.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

// The literals are UTF-8, so each is decoded explicitly before it goes into the JSON.
QJsonArray textos(std::initializer_list<const char *> valores) {
  QJsonArray a;
  for (const char *v : valores) {
    a.append(QString::fromUtf8(v));
  }
  return a;
}

// A frame travels to mutagen as a pair, its id and then an object of named fields; the frames
// built by hand below have the same shape.
QJsonArray frameTexto(const char *id, int codificacao, QJsonArray valores) {
  return QJsonArray{id, QJsonObject{{"encoding", codificacao}, {"text", valores}}};
}

// Looks only at the first frame of that id. Its text may arrive as a list, whose first value is
// taken, or as a single string.
QString primeiroTexto(const QJsonObject &frames, const char *id) {
  const QJsonValue v = frames[id].toArray()[0].toObject()["text"];
  return v.isArray() ? v.toArray()[0].toString() : v.toString();
}

} // namespace

// Five files result: encodings 0 and 1 in 2.3, and 0, 1 and 3 in 2.4. For each, mutagen tags plain
// audio, then the record and mutagen both read the file, so several fields are checked against an
// independent reader as well as against the literals.
TEST(MutagenTags, EveryEncodingInVersions23And24) {
  for (int versao : {3, 4}) {
    for (int codificacao : {0, 1, 3}) {
      if (versao == 3 && codificacao == 3) {
        continue; // mutagen writes 2.3 tags in Latin-1 or UTF-16 only
      }
      SCOPED_TRACE(QString("v2.%1 encoding %2").arg(versao).arg(codificacao).toStdString());
      // Latin-1 cannot hold Japanese, Greek or Cyrillic letters, so encoding 0 gets accented
      // Western text instead.
      const bool latino = codificacao == 0;
      const char *titulo = latino ? "Canção de été" : "Canção 日本語 Ωμέγα";
      // The year goes in TDRC for 2.4 and in TYER for 2.3. Two COMM frames share a language and
      // differ in description; the one with the empty description has to supply Comments(), so
      // "not this" must not show up there.
      QJsonArray frames{
          frameTexto("TIT2", codificacao, textos({titulo})),
          frameTexto("TPE1", codificacao, textos({"First Artist", "Second"})),
          frameTexto("TALB", codificacao, textos({"Álbum"})),
          frameTexto("TCON", codificacao, textos({"(17)Rock"})),
          frameTexto("TRCK", codificacao, textos({"4/11"})),
          frameTexto("TPOS", codificacao, textos({"1/2"})),
          frameTexto("TCOM", codificacao, textos({"Compositor"})),
          frameTexto("TENC", codificacao, textos({"Encoder"})),
          frameTexto(versao == 4 ? "TDRC" : "TYER", codificacao, textos({"1998"})),
          QJsonArray{"COMM", QJsonObject{{"encoding", codificacao},
                                         {"lang", "eng"},
                                         {"desc", ""},
                                         {"text", textos({latino ? "Comentário" : "Коммент"})}}},
          QJsonArray{"COMM", QJsonObject{{"encoding", codificacao},
                                         {"lang", "eng"},
                                         {"desc", "other"},
                                         {"text", textos({"not this"})}}},
          QJsonArray{"USLT", QJsonObject{{"encoding", codificacao},
                                         {"lang", "por"},
                                         {"desc", ""},
                                         {"text", latino ? "Letra\nda música" : "歌詞\nline"}}},
          QJsonArray{"WOAF", QJsonObject{{"url", "http://example.org/a.mp3"}}},
      };
      const QString c = Aux::caminho(QString("m%1%2.mp3").arg(versao).arg(codificacao));
      Aux::escrever(c, Aux::audio(20));
      Aux::mutagenEscrever(c, versao, frames);

      Classe_Tag_Editor t;
      t.setfilename(c);
      const QJsonObject m = Aux::mutagenLer(c)["frames"].toObject();
      EXPECT_EQ(t.ID3RevisionV2(), versao);
      EXPECT_EQ(t.Title(), QString::fromUtf8(titulo));
      EXPECT_EQ(t.Title(), primeiroTexto(m, "TIT2"));
      // 2.3 keeps several values as one text joined by "/"; 2.4 keeps the first value.
      EXPECT_EQ(t.Artist(), versao == 3 ? "First Artist/Second" : "First Artist");
      EXPECT_EQ(t.Artist(), primeiroTexto(m, "TPE1"));
      EXPECT_EQ(t.album(), primeiroTexto(m, "TALB"));
      EXPECT_EQ(t.Genre(), "Rock");
      // "(17)Rock" holds both forms of a genre: the number in brackets becomes the id and the rest
      // the name.
      EXPECT_EQ(t.GenreID(), 17);
      // "4/11" is split at the slash into number and total, and "1/2" likewise for the disc.
      EXPECT_EQ(t.TrackNumber(), "4");
      EXPECT_EQ(t.TracksTotal(), "11");
      EXPECT_EQ(t.DiscNumber(), "1");
      EXPECT_EQ(t.DiscsTotal(), "2");
      EXPECT_EQ(t.Composer(), primeiroTexto(m, "TCOM"));
      EXPECT_EQ(t.EncodedBy(), "Encoder");
      EXPECT_EQ(t.Year(), "1998");
      EXPECT_EQ(t.Comments(), QString::fromUtf8(latino ? "Comentário" : "Коммент"));
      EXPECT_EQ(t.Lyrics(), QString::fromUtf8(latino ? "Letra\nda música" : "歌詞\nline"));
      EXPECT_EQ(t.AudioURL(), m["WOAF"].toArray()[0].toObject()["url"].toString());
      // The test does not know how long a tag mutagen wrote, so it takes the file's size less the
      // audio's. That is the offset of the first frame, and 5 is added as for any frame start.
      EXPECT_EQ(Classe_Tag_Editor_Teste::Inicio_Audio(t),
                Aux::ler(c).size() - Aux::audio(20).size() + 5);
    }
  }
}
