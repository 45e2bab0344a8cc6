/*
 * Adds, counts, reads and removes cover pictures in files built for the purpose, and compares the
 * outcome with the raw bytes of the tag and with what mutagen reads. Reading and removing number
 * the pictures from 1, while adding takes how many pictures stand before the new one. Within a
 * test the calls build on one another: each works on the file as the previous one left it, so
 * their order matters.
 */
#include "tags/Auxiliares.h"
#include "tags/ID3v2.h"
#include "tags/modAlbumArt.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QJsonArray>

namespace {

QImage imagem(QColor cor, int largura = 40, int altura = 20) {
  QImage i(largura, altura, QImage::Format_RGB32);
  i.fill(cor);
  return i;
}

// PNG loses nothing, so a pixel read back can be compared exactly with the colour given.
QByteArray png(QColor cor, int largura = 40) {
  QByteArray b;
  QBuffer buffer(&b);
  buffer.open(QIODevice::WriteOnly);
  imagem(cor, largura).save(&buffer, "PNG");
  return b;
}

QString ficheiro(const QString &nome, const QByteArray &bytes) {
  const QString c = Aux::caminho(nome);
  Aux::escrever(c, bytes);
  return c;
}

// Falls back to the 2.2 identifier when there is no APIC; a tag with neither gives an empty array.
QJsonArray apicsMutagen(const QString &c) {
  const QJsonObject f = Aux::mutagenLer(c)["frames"].toObject();
  return f.contains("APIC") ? f["APIC"].toArray() : f["PIC"].toArray();
}

} // namespace

TEST(Covers, FileWithoutTagGetsOne) {
  const QByteArray audio = Aux::audio(5);
  const QString c = ficheiro("semtag.mp3", audio);
  QImage lida;
  int tipo = 99;
  EXPECT_FALSE(modAlbumArt::Tem_Tag_ID3v2(c));
  EXPECT_EQ(modAlbumArt::Contar_Capas(c), 0);
  EXPECT_FALSE(modAlbumArt::Ler_Capa(c, 1, lida, tipo));
  // A failed read leaves the caller's type as it was.
  EXPECT_EQ(tipo, 99);

  ASSERT_TRUE(modAlbumArt::Adicionar_Capa(c, 0, imagem(Qt::red), 25, true));
  const QByteArray b = Aux::ler(c);
  EXPECT_TRUE(b.startsWith(QByteArray("ID3\3\0\0", 6)));
  const qint64 tamanho = qint64(ID3v2::Ler_Tamanho(b.constData() + 6, 4, true));
  EXPECT_EQ(b.mid(10, 4), "APIC");
  // The frame's size field sits at 10 (tag header) + 4 (identifier) = 14. With its own 10-byte
  // header the frame fills the whole tag, so a new tag gets no padding.
  EXPECT_EQ(qint64(ID3v2::Ler_Tamanho(b.constData() + 14, 4, false)) + 10, tamanho);
  EXPECT_EQ(b.mid(10 + tamanho), audio);
  EXPECT_TRUE(modAlbumArt::Tem_Tag_ID3v2(c));
  EXPECT_EQ(modAlbumArt::Contar_Capas(c), 1);
  ASSERT_TRUE(modAlbumArt::Ler_Capa(c, 1, lida, tipo));
  EXPECT_EQ(tipo, 3); // 25 is no picture type: front cover
  EXPECT_EQ(lida.size(), QSize(40, 20));
  // A QImage is stored as JPEG, which may shift colours a little, hence the tolerance.
  EXPECT_LT(qAbs(QColor(lida.pixel(20, 10)).red() - 255), 8);

  const QJsonArray m = apicsMutagen(c);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0].toObject()["mime"].toString(), "image/jpeg");
  EXPECT_EQ(m[0].toObject()["type"].toInt(), 3);
  EXPECT_TRUE(QByteArray::fromHex(m[0].toObject()["data"].toString().toLatin1())
                  .startsWith("\xFF\xD8\xFF"));
}

TEST(Covers, ReadsPicturesAfterTheirDescriptions) {
  const QByteArray verde = png(Qt::green);
  // The literal is split after FE because a B right behind it would be read as another hex digit.
  // Its 12 bytes are the byte-order mark (2), four UTF-16 letters (8) and the terminator (2).
  const QByteArray utf16 = QByteArray("\1image/png\0\4", 12) +
                           QByteArray("\xFF\xFE"
                                      "B\0a\0c\0k\0\0\0",
                                      12) +
                           verde;
  // The declared type is JPEG but the data is PNG: the picture must still be read.
  const QByteArray latino = QByteArray("\0image/jpeg\0\4Back\0", 18) + png(Qt::blue);
  // The title frame between the two pictures must not count in their numbering.
  const QString c = ficheiro("desc.mp3", Aux::tag(3, Aux::frame(3, "APIC", latino) +
                                                         Aux::frame(3, "TIT2", Aux::texto(0, "t")) +
                                                         Aux::frame(3, "APIC", utf16)) +
                                             Aux::audio());
  QImage lida;
  int tipo = 0;
  EXPECT_EQ(modAlbumArt::Contar_Capas(c), 2);
  ASSERT_TRUE(modAlbumArt::Ler_Capa(c, 1, lida, tipo));
  EXPECT_EQ(tipo, 4);
  EXPECT_EQ(QColor(lida.pixel(1, 1)), QColor(Qt::blue));
  ASSERT_TRUE(modAlbumArt::Ler_Capa(c, 2, lida, tipo));
  EXPECT_EQ(QColor(lida.pixel(1, 1)), QColor(Qt::green));
  EXPECT_FALSE(modAlbumArt::Ler_Capa(c, 3, lida, tipo));

  // Bytes that are no picture: found, with no picture.
  const QString lixo = ficheiro(
      "lixo.mp3", Aux::tag(3, Aux::frame(3, "APIC", QByteArray("\0image/jpeg\0\3\0garbage", 21))) +
                      Aux::audio());
  // True means that the frame exists; whether it could be decoded shows only in the image.
  ASSERT_TRUE(modAlbumArt::Ler_Capa(lixo, 1, lida, tipo));
  EXPECT_TRUE(lida.isNull());
}

TEST(Covers, InsertAndRemoveInEveryVersion) {
  const QByteArray audio = Aux::audio(6);
  // Above 127 the plain and synchsafe forms differ: 200 is 00 00 00 C8 plain and 00 00 01 48
  // synchsafe, so a size written in the wrong form is noticed.
  const QByteArray grande = png(Qt::yellow, 400); // a frame size above 127 bytes
  const QByteArray versoes[] = {Aux::dados("v22.tag"), Aux::dados("v23_unsync.tag"),
                                Aux::dados("v24_ext_footer.tag"),
                                Aux::tag(4, Aux::frame(4, "TIT2", Aux::texto(3, "quatro")), 20)};
  for (const QByteArray &tag : versoes) {
    // The byte after "ID3" is the major version.
    const int versao = tag.at(3);
    SCOPED_TRACE(versao);
    const QString c = ficheiro("cover.mp3", tag + audio);
    Classe_Tag_Editor antes;
    antes.setfilename(c);
    const int n = modAlbumArt::Contar_Capas(c);

    // With n pictures before it, the new one comes last and is read back as number n + 1.
    ASSERT_TRUE(modAlbumArt::Adicionar_Capa(c, n, grande, 6, false));
    EXPECT_EQ(modAlbumArt::Contar_Capas(c), n + 1);
    QImage lida;
    int tipo = 0;
    ASSERT_TRUE(modAlbumArt::Ler_Capa(c, n + 1, lida, tipo));
    EXPECT_EQ(tipo, 6);
    EXPECT_EQ(QColor(lida.pixel(1, 1)), QColor(Qt::yellow));

    // Every other value reads as before, and the audio follows the tag.
    Classe_Tag_Editor depois;
    depois.setfilename(c);
    EXPECT_EQ(depois.Title(), antes.Title());
    EXPECT_EQ(depois.Artist(), antes.Artist());
    EXPECT_EQ(depois.Comments(), antes.Comments());
    const QByteArray b = Aux::ler(c);
    EXPECT_TRUE(b.endsWith(audio));
    // Header plus declared size must reach exactly to the audio. A 2.4 footer would add 10 bytes
    // which that size leaves out, so the equality holds only without one.
    EXPECT_EQ(b.size() - audio.size(), 10 + qint64(ID3v2::Ler_Tamanho(b.constData() + 6, 4, true)));
    // The frame's own size: synchsafe in 2.4, plain in 2.3.
    if (versao >= 3) {
      // The new picture follows any the fixture already had, so the last APIC is the one to
      // measure.
      const qsizetype apic = b.lastIndexOf("APIC");
      // Before the image data come the encoding (1), "image/png" with its terminator (10), the
      // picture type (1) and an empty description's terminator (1): 13 bytes.
      const qint64 esperado = grande.size() + 13;
      EXPECT_EQ(ID3v2::Ler_Tamanho(b.constData() + apic + 4, 4, versao == 4), quint64(esperado));
      const QJsonArray m = apicsMutagen(c);
      ASSERT_EQ(m.size(), n + 1);
      bool achou = false;
      for (const QJsonValue &v : m) {
        const QJsonObject o = v.toObject();
        if (o["type"].toInt() == 6) {
          achou = true;
          EXPECT_EQ(o["mime"].toString(), "image/png");
          EXPECT_EQ(QByteArray::fromHex(o["data"].toString().toLatin1()), grande);
        }
      }
      EXPECT_TRUE(achou);
    }

    ASSERT_TRUE(modAlbumArt::Remover_Capa(c, n + 1, false));
    EXPECT_EQ(modAlbumArt::Contar_Capas(c), n);
    EXPECT_TRUE(Aux::ler(c).endsWith(audio));
    // Only n pictures are left, so the same number no longer names one and the removal must fail.
    EXPECT_FALSE(modAlbumArt::Remover_Capa(c, n + 1, false));
  }
}

TEST(Covers, PlaceOfInsertionAndRemoval) {
  const QByteArray audio = Aux::audio(4);
  const QString c =
      ficheiro("order.mp3", Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "t")), 40) + audio);
  ASSERT_TRUE(modAlbumArt::Adicionar_Capa(c, 0, png(Qt::red), 3, false));
  ASSERT_TRUE(modAlbumArt::Adicionar_Capa(c, 1, png(Qt::blue), 4, false));
  ASSERT_TRUE(modAlbumArt::Adicionar_Capa(c, 1, png(Qt::green), 5, false)); // between
  QImage lida;
  int tipo = 0;
  QList<int> tipos;
  for (int i = 1; i <= modAlbumArt::Contar_Capas(c); ++i) {
    ASSERT_TRUE(modAlbumArt::Ler_Capa(c, i, lida, tipo));
    tipos << tipo;
  }
  // Red (3) goes in first, blue (4) after one picture, then green (5) also after one, which pushes
  // blue to third place.
  EXPECT_EQ(tipos, QList<int>({3, 5, 4}));
  const QByteArray antes = Aux::ler(c);
  const qint64 tamanhoAntes = qint64(ID3v2::Ler_Tamanho(antes.constData() + 6, 4, true));
  // Starts one byte past the first APIC, so it finds the second frame, the green one.
  const qsizetype segunda = antes.indexOf("APIC", antes.indexOf("APIC") + 1);
  // The whole frame: its 10-byte header plus the plain size stored in it.
  const qint64 frame = 10 + qint64(ID3v2::Ler_Tamanho(antes.constData() + segunda + 4, 4, false));
  ASSERT_TRUE(modAlbumArt::Remover_Capa(c, 2, false));
  const QByteArray depois = Aux::ler(c);
  EXPECT_EQ(qint64(ID3v2::Ler_Tamanho(depois.constData() + 6, 4, true)), tamanhoAntes - frame);
  // The tag header is left out because its size has changed; past it, the file must be the old one
  // with just that frame cut out.
  EXPECT_EQ(depois.mid(10), antes.mid(10, segunda - 10) + antes.mid(segunda + frame));
  Classe_Tag_Editor t;
  t.setfilename(c);
  // The padding the tag began with outlasts three insertions and a removal.
  EXPECT_EQ(t.Padding_ID3v2(), 40);
}

TEST(Covers, ReadOnlyFiles) {
  const QByteArray original = Aux::tag(3, Aux::frame(3, "TIT2", Aux::texto(0, "t"))) + Aux::audio();
  const QString c = ficheiro("ro.mp3", original);
  QFile::setPermissions(c, QFileDevice::ReadOwner);
  // The last argument tells whether a read-only file may be changed; with false the call fails and
  // the bytes stay as they were.
  EXPECT_FALSE(modAlbumArt::Adicionar_Capa(c, 0, imagem(Qt::red), 3, false));
  EXPECT_EQ(Aux::ler(c), original);
  EXPECT_TRUE(modAlbumArt::Adicionar_Capa(c, 0, imagem(Qt::red), 3, true));
  // The write permission gained for the change remains afterwards, so the file is made read-only
  // again before the removal is tried.
  EXPECT_TRUE(QFile::permissions(c) & QFileDevice::WriteOwner);
  QFile::setPermissions(c, QFileDevice::ReadOwner);
  EXPECT_FALSE(modAlbumArt::Remover_Capa(c, 1, false));
  EXPECT_EQ(modAlbumArt::Contar_Capas(c), 1);
  EXPECT_TRUE(modAlbumArt::Remover_Capa(c, 1, true));
  // Adding a picture and removing it again restores the file byte for byte, tag size included.
  EXPECT_EQ(Aux::ler(c), original);
  // Bytes that are no picture are not inserted.
  EXPECT_FALSE(modAlbumArt::Adicionar_Capa(c, 0, QByteArray("not a picture"), 3, true));
  // With true as the last argument, the refusal comes from the null image and not from the file's
  // permissions.
  EXPECT_FALSE(modAlbumArt::Adicionar_Capa(c, 0, QImage(), 3, true));
  EXPECT_EQ(Aux::ler(c), original);
}
