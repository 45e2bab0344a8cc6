// Some taggers long wrote 2.4 frame sizes as plain numbers. A cover in such a tag, followed by
// an artist and an album, reads whole, and a save keeps every byte of it and every other frame.
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace {

struct Capa {
  QString nome;
  QByteArray mime;
  QByteArray bytes;
};

// JPEG covers of many sizes and qualities, and PNG covers of a black and white pattern, stored
// uncompressed (long zero runs) and compressed, all made by one ffmpeg run.
std::vector<Capa> capasGeradas() {
  const QString pasta = Aux::caminho("covers");
  QDir().mkpath(pasta);
  // One thread each: many outputs on threads of their own start slowly on a busy machine.
  QStringList args{"-v",
                   "error",
                   "-filter_threads",
                   "1",
                   "-f",
                   "lavfi",
                   "-i",
                   "testsrc2=s=320x240",
                   "-f",
                   "lavfi",
                   "-i",
                   "life=s=96x96:ratio=0.1:seed=7"};
  std::vector<Capa> capas;
  const auto saida = [&](int entrada, const QString &nome, const QByteArray &mime,
                         const QStringList &opcoes) {
    args << "-map" << QString::number(entrada) << "-frames:v"
         << "1"
         << "-threads"
         << "1" << opcoes << "-y" << pasta + '/' + nome;
    capas.push_back({nome, mime, {}});
  };
  for (const int lado : {16, 20, 24, 32, 40, 48, 56, 64, 80, 96, 128}) {
    for (const int qualidade : {2, 9, 24}) {
      saida(0, QStringLiteral("%1-q%2.jpg").arg(lado).arg(qualidade), "image/jpeg",
            {"-vf", QStringLiteral("scale=%1:%2").arg(lado).arg(lado * 3 / 4), "-q:v",
             QString::number(qualidade)});
    }
  }
  for (const int lado : {16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96}) {
    for (const int nivel : {0, 9}) {
      saida(1, QStringLiteral("%1-c%2.png").arg(lado).arg(nivel), "image/png",
            {"-vf", QStringLiteral("scale=%1:%1").arg(lado), "-compression_level",
             QString::number(nivel)});
    }
  }
  Aux::executar("ffmpeg", args);
  for (Capa &c : capas) {
    c.bytes = Aux::ler(pasta + '/' + c.nome);
  }
  return capas;
}

QByteArray tamanhoSimples(qint64 n) {
  return ID3v2::Escrever_Tamanho(quint64(n), 4, false);
}

// A picture frame of a 2.4 tag whose size is written as a plain number.
QByteArray frameSimples(const QByteArray &id, const QByteArray &payload) {
  return id + tamanhoSimples(payload.size()) + QByteArray(2, '\0') + payload;
}

struct Caso {
  QString nome;
  QByteArray payload; // of the picture frame
  bool bytesAltos;    // the plain size has a byte of 0x80 or more
  bool zeros;         // the synchsafe reading of the size ends on zero bytes inside the picture
};

// The picture frame of a cover with a description long enough that the size has the kind of
// bytes asked for, ending the synchsafe reading on zero bytes inside the picture where one can.
Caso casoDe(const Capa &capa, bool bytesAltos) {
  std::optional<Caso> primeiro;
  for (int d = 0; d < 1024; ++d) {
    const QByteArray inicio = '\0' + capa.mime + '\0' + '\3' + QByteArray(d, 'd') + '\0';
    const QByteArray payload = inicio + capa.bytes;
    const QByteArray tamanho = tamanhoSimples(payload.size());
    bool alto = false;
    for (const char b : tamanho) {
      alto = alto || quint8(b) >= 0x80;
    }
    const quint64 synchsafe = ID3v2::Ler_Tamanho(tamanho.constData(), 4, true);
    if (alto != bytesAltos || synchsafe >= quint64(payload.size())) {
      continue;
    }
    const bool zeros = synchsafe >= quint64(inicio.size()) &&
                       payload.mid(qsizetype(synchsafe), 4) == QByteArray(4, '\0');
    const Caso caso{
        capa.nome + (bytesAltos ? " size with a byte of 0x80 or more" : " size valid either way") +
            (zeros ? ", synchsafe reading ending on zeros" : ""),
        payload, bytesAltos, zeros};
    if (zeros) {
      return caso;
    }
    if (!primeiro) {
      primeiro = caso;
    }
  }
  return *primeiro;
}

QByteArray payloadDe(const Classe_Tag_Editor &t, const QByteArray &id) {
  for (const Classe_Tag_Editor::Frame &f : t.Frames()) {
    if (f.id == id) {
      return t.Corpo_ID3v2().mid(f.posicao + 10, f.tamanho);
    }
  }
  return {};
}

QString mutagenTexto(const QJsonObject &frames, const char *id) {
  return frames[id].toArray().first().toObject()["text"].toArray().first().toString();
}

} // namespace

TEST(PlainSizeCovers, ReadWholeAndKeptWholeByATitleSave) {
  const std::vector<Capa> capas = capasGeradas();
  std::vector<Caso> casos;
  for (const Capa &capa : capas) {
    ASSERT_FALSE(capa.bytes.isEmpty()) << capa.nome.toStdString();
    casos.push_back(casoDe(capa, false));
    casos.push_back(casoDe(capa, true));
  }
  // The table holds the covers whose synchsafe reading ends on zeros, in both formats.
  int jpegZeros = 0, pngZeros = 0;
  for (const Caso &c : casos) {
    (c.nome.contains(".jpg") ? jpegZeros : pngZeros) += c.zeros;
  }
  EXPECT_GE(jpegZeros, 3);
  EXPECT_GE(pngZeros, 3);

  const QByteArray tit2 = Aux::texto(0, "Plain title");
  const QByteArray tpe1 = Aux::texto(0, "Plain artist");
  const QByteArray talb = Aux::texto(3, QString::fromUtf8("Plain álbum"));
  const QByteArray audio = Aux::audio(20);
  QStringList ficheiros;
  for (size_t i = 0; i < casos.size(); ++i) {
    const QString f = Aux::caminho(QStringLiteral("plain-cover-%1.mp3").arg(i));
    Aux::escrever(f, Aux::tag(4,
                              frameSimples("TIT2", tit2) + frameSimples("APIC", casos[i].payload) +
                                  frameSimples("TPE1", tpe1) + frameSimples("TALB", talb),
                              256) +
                         audio);
    ficheiros << f;
  }

  // Every frame, as our reader and mutagen read it.
  const auto verificar = [&](const QString &titulo, const QByteArray &payloadTitulo) {
    const QJsonObject mutagen = Aux::mutagenLerVarios(ficheiros);
    for (size_t i = 0; i < casos.size(); ++i) {
      SCOPED_TRACE(casos[i].nome.toStdString());
      const QString &f = ficheiros[qsizetype(i)];
      Classe_Tag_Editor t;
      t.setfilename(f);
      EXPECT_FALSE(t.ID3v2_Ilegivel());
      EXPECT_EQ(t.Title(), titulo);
      EXPECT_EQ(t.Artist(), "Plain artist");
      EXPECT_EQ(t.album(), QString::fromUtf8("Plain álbum"));
      QList<QByteArray> ids;
      for (const Classe_Tag_Editor::Frame &frame : t.Frames()) {
        ids << frame.id;
      }
      EXPECT_EQ(ids, (QList<QByteArray>{"TIT2", "APIC", "TPE1", "TALB"}));
      EXPECT_EQ(payloadDe(t, "TIT2"), payloadTitulo);
      EXPECT_TRUE(payloadDe(t, "APIC") == casos[i].payload) << "the picture frame is cut";
      EXPECT_EQ(payloadDe(t, "TPE1"), tpe1);
      EXPECT_EQ(payloadDe(t, "TALB"), talb);
      EXPECT_EQ(Aux::ler(f).mid(t.Inicio_Dados(), audio.size()), audio);

      const QJsonObject m = mutagen[f].toObject()["frames"].toObject();
      EXPECT_EQ(mutagenTexto(m, "TIT2"), titulo);
      EXPECT_EQ(mutagenTexto(m, "TPE1"), "Plain artist");
      EXPECT_EQ(mutagenTexto(m, "TALB"), QString::fromUtf8("Plain álbum"));
      const QJsonArray apic = m["APIC"].toArray();
      ASSERT_EQ(apic.size(), 1);
      EXPECT_TRUE(apic[0].toObject()["data"].toString().toLatin1() == capas[i / 2].bytes.toHex())
          << "mutagen reads another picture";
    }
  };
  {
    SCOPED_TRACE("as found");
    verificar("Plain title", tit2);
  }
  for (qsizetype i = 0; i < ficheiros.size(); ++i) {
    Classe_Tag_Editor t;
    t.setfilename(ficheiros[i]);
    t.setTitle("Saved title");
    EXPECT_TRUE(t.UpdateID3Tags()) << casos[size_t(i)].nome.toStdString();
  }
  {
    SCOPED_TRACE("after a title save");
    verificar("Saved title", Aux::texto(0, "Saved title"));
  }
}
