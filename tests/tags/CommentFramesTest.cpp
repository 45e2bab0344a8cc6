// The comment frame a save rewrites or removes is the one the reader shows, whatever its format
// flags and encoding byte; a comment frame with a description, or one whose description cannot be
// told, stays byte for byte.
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <vector>

namespace {

const QString texto = QString::fromUtf8("Note ÿñ");
// What the person types: every script a comment may hold.
const QString digitado = QString::fromUtf8("Typed 花火 Ёлка 🎵 „Heiß“ Straß… «ÉTÉ»");

QByteArray utf16(const QString &t, bool bigEndian) {
  QByteArray b;
  for (const QChar c : t) {
    const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
    b += bigEndian ? alto : baixo;
    b += bigEndian ? baixo : alto;
  }
  return b;
}

// A comment payload in the encoding; an encoding the reader does not know reads as single-byte
// text whose first three characters (the encoding byte among them) are the language.
QByteArray comentario(int e, const QString &descricao) {
  const QByteArray d = descricao.toLatin1();
  switch (e) {
  case 0:
    return QByteArray("\0eng", 4) + d + '\0' + texto.toLatin1();
  case 1: {
    const QByteArray bom("\xFF\xFE", 2);
    return QByteArray("\1eng", 4) + bom + utf16(descricao, false) + QByteArray(2, '\0') + bom +
           utf16(texto, false);
  }
  case 2:
    return QByteArray("\2eng", 4) + utf16(descricao, true) + QByteArray(2, '\0') +
           utf16(texto, true);
  case 3:
    return QByteArray("\3eng", 4) + d + '\0' + texto.toUtf8();
  default:
    return char(e) + (descricao.isEmpty() ? QByteArray("en") : "eng" + d) + '\0' + texto.toLatin1();
  }
}

QByteArray dessincronizar(const QByteArray &p) {
  QByteArray out;
  for (qsizetype i = 0; i < p.size(); ++i) {
    out += p[i];
    if (quint8(p[i]) == 0xFF && i + 1 < p.size() && (p[i + 1] == 0 || quint8(p[i + 1]) >= 0xE0)) {
      out += '\0';
    }
  }
  return out;
}

struct Formato {
  const char *nome;
  int versao;
  quint8 flags;
  bool selado; // compressed or encrypted: the value cannot be had
};

const Formato formatos[] = {
    {"2.3", 3, 0x00, false},
    {"2.3 compressed", 3, 0x80, true},
    {"2.3 encrypted", 3, 0x40, true},
    {"2.3 grouped", 3, 0x20, false},
    {"2.4", 4, 0x00, false},
    {"2.4 grouped", 4, 0x40, false},
    {"2.4 compressed", 4, 0x09, true},
    {"2.4 encrypted", 4, 0x04, true},
    {"2.4 unsynchronised", 4, 0x02, false},
    {"2.4 with a data length", 4, 0x01, false},
    {"2.4 grouped, unsynchronised, with a data length", 4, 0x43, false},
};

// The payload stored with the format's additions.
QByteArray guardado(const Formato &f, const QByteArray &p) {
  if (f.versao == 3) {
    switch (f.flags) {
    case 0x80:
      return qCompress(p); // the value's length, then zlib
    case 0x40:
      return '\x80' + p; // the encryption method
    case 0x20:
      return '\x05' + p; // the group
    default:
      return p;
    }
  }
  const QByteArray comprimento = ID3v2::Escrever_Tamanho(quint64(p.size()), 4, true);
  if (f.flags & 0x08) {
    return comprimento + qCompress(p).mid(4);
  }
  if (f.flags & 0x04) {
    return '\x80' + p;
  }
  QByteArray dados = (f.flags & 0x02) ? dessincronizar(p) : p;
  if (f.flags & 0x01) {
    dados = comprimento + dados;
  }
  if (f.flags & 0x40) {
    dados = '\x05' + dados;
  }
  return dados;
}

// A kept 2.4 frame loses its own unsynchronisation.
QByteArray mantido(const Formato &f, const QByteArray &p) {
  if (f.versao == 4 && (f.flags & 0x02)) {
    const Formato sem{f.nome, 4, quint8(f.flags & ~0x02), false};
    return Aux::frame(4, "COMM", guardado(sem, p), 0, sem.flags);
  }
  return Aux::frame(f.versao, "COMM", guardado(f, p), 0, f.flags);
}

// The texts of mutagen's comment frames without a description.
QStringList mutagenComentarios(const QJsonObject &tag) {
  QStringList textos;
  for (const QJsonValue &c : tag["frames"].toObject()["COMM"].toArray()) {
    if (c.toObject()["desc"].toString().isEmpty()) {
      const QJsonValue t = c.toObject()["text"];
      textos << (t.isArray() ? t.toArray().first().toString() : t.toString());
    }
  }
  return textos;
}

struct Caso {
  std::string nome;
  Formato formato;
  QByteArray payload; // of the comment frame, before the format's additions
  bool descrito;
  bool mostrado;              // the frame the reader shows
  bool intocavel;             // a typed comment never overwrites it
  QString esvaziado, escrito; // the file saved with the comment emptied, and typed
};

} // namespace

TEST(CommentFrames, EmptiedTheShownOneGoesTypedADescribedOneStays) {
  const QByteArray audio = Aux::audio(10);
  std::vector<Caso> casos;
  for (const Formato &formato : formatos) {
    for (const int e : {0, 1, 2, 3, 9}) {
      for (const QString descricao : {QString(), QStringLiteral("Desc")}) {
        Caso c{QStringLiteral("%1, encoding %2, %3")
                   .arg(formato.nome)
                   .arg(e)
                   .arg(descricao.isEmpty() ? "no description" : "described")
                   .toStdString(),
               formato,
               comentario(e, descricao),
               !descricao.isEmpty(),
               descricao.isEmpty() && !formato.selado,
               false,
               Aux::caminho(QStringLiteral("comment-emptied-%1.mp3").arg(casos.size())),
               Aux::caminho(QStringLiteral("comment-typed-%1.mp3").arg(casos.size()))};
        c.intocavel = !c.mostrado || e > 3;
        casos.push_back(c);
      }
    }
  }

  QStringList ficheiros;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const int v = c.formato.versao;
    const QByteArray original =
        Aux::tag(v,
                 Aux::frame(v, "TIT2", Aux::texto(0, "Title")) +
                     Aux::frame(v, "COMM", guardado(c.formato, c.payload), 0, c.formato.flags) +
                     Aux::frame(v, "TALB", Aux::texto(0, "Album")),
                 64) +
        audio;
    for (const auto &[ficheiro, valor] :
         {std::pair{c.esvaziado, QString()}, {c.escrito, digitado}}) {
      Aux::escrever(ficheiro, original);
      Classe_Tag_Editor t;
      t.setfilename(ficheiro);
      ASSERT_EQ(t.Comments(), c.mostrado ? texto : QString());
      t.setComments(valor);
      ASSERT_TRUE(t.UpdateID3Tags());
      Classe_Tag_Editor r;
      r.setfilename(ficheiro);
      EXPECT_EQ(r.Comments(), valor);
      EXPECT_EQ(r.Title(), "Title");
      EXPECT_EQ(r.album(), "Album");
      ficheiros << ficheiro;
    }
    // Emptied: the shown frame goes, any other stays. Typed: the shown frame in a known encoding
    // is replaced, any other stays byte for byte and the new comment follows it.
    const QByteArray frame = mantido(c.formato, c.payload);
    EXPECT_EQ(Aux::ler(c.esvaziado).contains(frame), !c.mostrado);
    EXPECT_EQ(Aux::ler(c.escrito).contains(frame), c.intocavel);
  }

  const QJsonObject mutagen = Aux::mutagenLerVarios(ficheiros);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.mostrado) {
      EXPECT_EQ(mutagenComentarios(mutagen[c.esvaziado].toObject()), QStringList());
    }
    // mutagen inflates a compressed comment, which our reader reads as empty, and of two
    // comments without a description it shows the first.
    if (!c.formato.selado || c.descrito) {
      EXPECT_TRUE(mutagenComentarios(mutagen[c.escrito].toObject()).contains(digitado));
    }
  }
}

TEST(CommentFrames, TextFramesReadThroughTheFlagsTheirValueCanBeHadFrom) {
  const QByteArray valor = Aux::texto(0, texto);
  for (const Formato &formato : formatos) {
    if (formato.selado) {
      continue;
    }
    SCOPED_TRACE(formato.nome);
    const int v = formato.versao;
    const Classe_Tag_Editor t = Aux::lerBytes(
        Aux::tag(v, Aux::frame(v, "TIT2", guardado(formato, valor), 0, formato.flags) +
                        Aux::frame(v, "TPE1", Aux::texto(0, "Artist"))) +
        Aux::audio());
    EXPECT_EQ(t.Title(), texto);
    EXPECT_EQ(t.Artist(), "Artist");
  }
}
