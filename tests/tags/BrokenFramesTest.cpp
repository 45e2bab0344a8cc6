// Tags with one faulty frame: what comes before it reads, and a write keeps it.
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"
#include "tags/modAlbumArt.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>

namespace {

// The first text of the first frame of that id as mutagen read it; empty when there is none.
QString mutagenTexto(const QJsonObject &frames, const char *id) {
  const QJsonArray lista = frames.value(id).toArray();
  const QJsonValue texto = lista.isEmpty() ? QJsonValue() : lista.first().toObject().value("text");
  if (texto.isString()) {
    return texto.toString();
  }
  const QJsonArray textos = texto.toArray();
  return textos.isEmpty() ? QString() : textos.first().toString();
}

// The frame with its size field raised by `mais` bytes.
QByteArray maior(int versao, QByteArray f, quint64 mais) {
  const int largura = versao <= 2 ? 3 : 4;
  const int id = versao <= 2 ? 3 : 4;
  const quint64 t = ID3v2::Ler_Tamanho(f.constData() + id, largura, versao >= 4);
  return f.replace(id, largura, ID3v2::Escrever_Tamanho(t + mais, largura, versao >= 4));
}

QImage imagem() {
  QImage i(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < i.height(); ++y) {
    for (int x = 0; x < i.width(); ++x) {
      i.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 255));
    }
  }
  return i;
}

QByteArray png(const QImage &i) {
  QByteArray b;
  QBuffer buffer(&b);
  buffer.open(QIODevice::WriteOnly);
  i.save(&buffer, "PNG");
  return b;
}

} // namespace

TEST(BrokenFrames, FramesBeforeABrokenOneKeepTheirValues) {
  const QByteArray audio = Aux::audio(20);
  const QByteArray v1 = Aux::id3v1("v1 title", "v1 artist", "v1 album", "", "", 0, 255);
  struct Caso {
    const char *nome;
    QByteArray tag;
    QString artista; // as the record and mutagen read it
  };
  const Caso casos[] = {
      {"2.3 frame one byte past the tag",
       Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "Good title")) +
                       maior(3, Aux::frame(3, "TPE1", Aux::texto(0, "Artist")), 1)),
       "Artist"},
      {"2.3 frame 200 bytes past the tag, into the audio",
       Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "Good title")) +
                       maior(3, Aux::frame(3, "TPE1", Aux::texto(0, "Artist")), 200)),
       "Artist"},
      {"2.4 frame one byte past the tag",
       Aux::tag(4, Aux::frame(4, "TIT2", Aux::texto(3, "Good title")) +
                       maior(4, Aux::frame(4, "TPE1", Aux::texto(3, "Artist")), 1)),
       "Artist"},
      {"2.2 frame one byte past the tag",
       Aux::tag(2, Aux::frame(2, "TT2", Aux::texto(0, "Good title")) +
                       maior(2, Aux::frame(2, "TP1", Aux::texto(0, "Artist")), 1)),
       "Artist"},
      {"2.3 frame header cut by the end of the tag",
       Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "Good title")) + "TPE1\0\0"), ""},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QString f = Aux::caminho("broken.mp3");
    Aux::escrever(f, c.tag + audio + v1);
    Classe_Tag_Editor t;
    t.setfilename(f);
    EXPECT_TRUE(t.ID3v2Exists());
    EXPECT_FALSE(t.ID3v2_Ilegivel());
    EXPECT_EQ(t.Title(), "Good title");
    EXPECT_EQ(t.Artist(), c.artista.isEmpty() ? "v1 artist" : c.artista);
    EXPECT_EQ(Classe_Tag_Editor_Teste::Inicio_Audio(t), c.tag.size() + 5);
    // mutagen names 2.2 frames by their 2.3 identifiers.
    const QJsonObject m = Aux::mutagenLer(f)["frames"].toObject();
    EXPECT_EQ(mutagenTexto(m, "TIT2"), "Good title");
    EXPECT_EQ(mutagenTexto(m, "TPE1"), c.artista);

    // A write keeps every frame that was read, whole, and the audio as it was.
    t.setalbum("New album");
    ASSERT_TRUE(t.UpdateID3Tags());
    Classe_Tag_Editor r;
    r.setfilename(f);
    EXPECT_EQ(r.Title(), "Good title");
    EXPECT_EQ(r.Artist(), c.artista.isEmpty() ? "v1 artist" : c.artista);
    EXPECT_EQ(r.album(), "New album");
    EXPECT_EQ(Aux::ler(f).mid(r.Inicio_Dados(), audio.size()), audio);
    const QJsonObject n = Aux::mutagenLer(f)["frames"].toObject();
    EXPECT_EQ(mutagenTexto(n, "TIT2"), "Good title");
    EXPECT_EQ(mutagenTexto(n, "TALB"), "New album");
    if (!c.artista.isEmpty()) {
      EXPECT_EQ(mutagenTexto(n, "TPE1"), c.artista);
    }
  }
}

TEST(BrokenFrames, Version24SizesWrittenAsPlainNumbers) {
  // 2.3 frames carry plain sizes; inside a 2.4 tag they are a common writer's fault. The
  // picture and the comment are longer than 255 bytes, so their two readings differ.
  const QImage original = imagem();
  const QByteArray bytes = png(original);
  ASSERT_GT(bytes.size(), 255);
  const QString comentario(300, 'c');
  const QByteArray comm = QByteArray("\0eng\0", 5) + comentario.toLatin1();
  const QByteArray corpo = Aux::frame(3, "TIT2", Aux::texto(0, "Plain title")) +
                           Aux::frame(3, "APIC", QByteArray("\0image/png\0\3\0", 13) + bytes) +
                           Aux::frame(3, "COMM", comm) +
                           Aux::frame(3, "TPE1", Aux::texto(0, "Plain artist")) +
                           Aux::frame(3, "TALB", Aux::texto(0, "Plain album"));
  const QByteArray audio = Aux::audio(20);
  const QString f = Aux::caminho("plain24.mp3");
  Aux::escrever(f, Aux::tag(4, corpo, 32) + audio);

  const auto verificar = [&](const QString &titulo, int capas) {
    Classe_Tag_Editor t;
    t.setfilename(f);
    EXPECT_EQ(t.ID3RevisionV2(), 4);
    EXPECT_EQ(t.Title(), titulo);
    EXPECT_EQ(t.Artist(), "Plain artist");
    EXPECT_EQ(t.album(), "Plain album");
    EXPECT_EQ(t.Comments(), comentario);
    EXPECT_EQ(modAlbumArt::Contar_Capas(f), capas);
    QImage lida;
    int tipo = -1;
    ASSERT_TRUE(modAlbumArt::Ler_Capa(f, capas, lida, tipo));
    EXPECT_EQ(lida.convertToFormat(QImage::Format_RGB32), original);
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(Aux::ler(f).mid(t.Inicio_Dados(), audio.size()), audio);

    const QJsonObject m = Aux::mutagenLer(f)["frames"].toObject();
    EXPECT_EQ(mutagenTexto(m, "TIT2"), titulo);
    EXPECT_EQ(mutagenTexto(m, "TPE1"), "Plain artist");
    EXPECT_EQ(mutagenTexto(m, "TALB"), "Plain album");
    EXPECT_EQ(mutagenTexto(m, "COMM"), comentario);
    const QJsonArray apics = m.value("APIC").toArray();
    ASSERT_EQ(apics.size(), capas);
    EXPECT_EQ(apics.last().toObject().value("data").toString().toLatin1(), bytes.toHex());
  };
  {
    SCOPED_TRACE("as found");
    verificar("Plain title", 1);
  }
  Classe_Tag_Editor t;
  t.setfilename(f);
  t.setTitle("Written title");
  ASSERT_TRUE(t.UpdateID3Tags());
  {
    SCOPED_TRACE("after a tag write");
    verificar("Written title", 1);
  }
  Aux::escrever(f, Aux::tag(4, corpo, 32) + audio);
  QImage outra(10, 10, QImage::Format_RGB32);
  outra.fill(Qt::yellow);
  ASSERT_TRUE(modAlbumArt::Adicionar_Capa(f, 0, outra, 4, false));
  {
    SCOPED_TRACE("after a cover was added before it");
    verificar("Plain title", 2);
  }
}

TEST(BrokenFrames, OddVersion24FramesReadTheSameAfterTwoSaves) {
  // A size some taggers write as a plain number, with a byte of 0x80 or more (both readings 132),
  // before a frame whose name is none. A synchsafe size read as a plain number would end in
  // that frame's payload, at a frame of the name ZZZZ that claims more than the file.
  const QString artista = QString::fromUtf8("Ärtist ") + QString(123, 'a');
  const QByteArray tpe1 = Aux::texto(3, artista);
  ASSERT_EQ(tpe1.size(), 132);
  const QByteArray semNome =
      Aux::frame(4, "ju\1k", QByteArray(118, 'j') + "ZZZZ\xFF\xFF\xFF\xFF" + QByteArray(14, 'j'));
  const QByteArray simples = Aux::frame(3, "TPE1", tpe1) + semNome;
  // Unsynchronisation with a data-length indicator that is no synchsafe number: the indicator
  // stands as it is and only what follows it is unsynchronised (a 00 after each FF that comes
  // before 00 or E0 and above, here in the UTF-16 byte-order mark and in ÿ).
  const QString outro = QString::fromUtf8("Ünïcode ÿ artist");
  QByteArray texto;
  for (const char b : Aux::texto(1, outro)) {
    if (!texto.isEmpty() && texto.back() == '\xFF' && (b == 0 || quint8(b) >= 0xE0)) {
      texto += '\0';
    }
    texto += b;
  }
  const QByteArray dessincronizado =
      Aux::frame(4, "TPE1", QByteArray("\0\0\xFF\0", 4) + texto, 0, 0x03);

  struct Caso {
    const char *nome;
    QByteArray frames; // between the title and the album
    QString artista;
    QByteArray mantido; // bytes the saves keep as they are
  };
  const Caso casos[] = {
      {"plain size before a frame without a name", simples, artista, semNome},
      {"unsynchronisation with a plain data length", dessincronizado, outro, {}},
  };
  const QByteArray audio = Aux::audio(20);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QString f = Aux::caminho("odd24.mp3");
    Aux::escrever(f, Aux::tag(4,
                              Aux::frame(4, "TIT2", Aux::texto(3, "Old title")) + c.frames +
                                  Aux::frame(4, "TALB", Aux::texto(3, QString::fromUtf8("Álbum"))),
                              64) +
                         audio + Aux::id3v1("v1 title", "v1 artist", "v1 album", "", "", 0, 255));
    for (const auto &[titulo, ano] : {std::pair{"Título 日本", "2001"}, {"Second ünï", "2002"}}) {
      SCOPED_TRACE(titulo);
      Classe_Tag_Editor t;
      t.setfilename(f);
      ASSERT_EQ(t.Artist(), c.artista);
      t.setTitle(QString::fromUtf8(titulo));
      t.setYear(ano);
      ASSERT_TRUE(t.UpdateID3Tags()) << t.refusal().tag.toStdString();

      Classe_Tag_Editor r;
      r.setfilename(f);
      EXPECT_FALSE(r.ID3v2_Ilegivel());
      EXPECT_EQ(r.Title(), QString::fromUtf8(titulo));
      EXPECT_EQ(r.Year(), ano);
      EXPECT_EQ(r.Artist(), c.artista);
      EXPECT_EQ(r.album(), QString::fromUtf8("Álbum"));
      const QByteArray bytes = Aux::ler(f);
      EXPECT_EQ(bytes.mid(r.Inicio_Dados(), audio.size()), audio);
      EXPECT_TRUE(bytes.contains(c.mantido));
      const QJsonObject m = Aux::mutagenLer(f)["frames"].toObject();
      EXPECT_EQ(mutagenTexto(m, "TIT2"), QString::fromUtf8(titulo));
      EXPECT_EQ(mutagenTexto(m, "TDRC"), ano);
      EXPECT_EQ(mutagenTexto(m, "TPE1"), c.artista);
      EXPECT_EQ(mutagenTexto(m, "TALB"), QString::fromUtf8("Álbum"));
    }
  }
}
