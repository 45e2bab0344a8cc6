/*
 * Builds ID3 tags and MPEG audio byte by byte, so a test knows the exact bytes a reader should
 * meet. The calls nest: a text payload goes into a frame, frames joined together form a tag body,
 * and audio and an ID3v1 tag are appended after it. No size is checked here, so a test can also
 * compose faulty input.
 */
#include "tags/Auxiliares.h"

#include "platform/text/Windows1252.h"
#include "tags/ID3v2.h"

#include <gtest/gtest.h>

namespace Aux {

QByteArray dados(const QString &nome) {
  const QByteArray b = ler(QStringLiteral(CORVIDANE_TEST_DATA "/tags/") + nome);
  EXPECT_FALSE(b.isEmpty()) << "missing fixture " << nome.toStdString();
  return b;
}

QByteArray audio(int frames) {
  // 144 * 128000 / 44100 is 417.9, cut to 417 bytes with the 4-byte header included.
  QByteArray um(417, '\0');
  um[0] = char(0xFF);
  um[1] = char(0xFB);
  um[2] = char(0x90);
  um[3] = char(0x00);
  return um.repeated(frames);
}

QByteArray frame(int versao, const QByteArray &id, const QByteArray &payload, quint8 estado,
                 quint8 formato) {
  QByteArray f = id;
  if (versao == 2) {
    f += ID3v2::Escrever_Tamanho(quint64(payload.size()), 3, false);
  } else {
    // Version 2 frames end their header at the size; later ones add two flag bytes.
    f += ID3v2::Escrever_Tamanho(quint64(payload.size()), 4, versao >= 4);
    f += char(estado);
    f += char(formato);
  }
  return f + payload;
}

QByteArray texto(int codificacao, const QString &valor) {
  QByteArray b(1, char(codificacao));
  switch (codificacao) {
  case 0:
    return b + Windows1252::encode(valor);
  case 1: {
    b += "\xFF\xFE";
    for (const QChar c : valor) {
      b += char(c.unicode() & 0xFF);
      b += char(c.unicode() >> 8);
    }
    return b;
  }
  case 2:
    for (const QChar c : valor) {
      b += char(c.unicode() >> 8);
      b += char(c.unicode() & 0xFF);
    }
    return b;
  default:
    return b + valor.toUtf8();
  }
}

QByteArray tag(int versao, const QByteArray &corpo, int padding, quint8 flags) {
  QByteArray t = "ID3";
  t += char(versao);
  t += char(0);
  t += char(flags);
  // The size counts body and padding but not these 10 header bytes, and is synchsafe in every
  // version.
  t += ID3v2::Escrever_Tamanho(quint64(corpo.size() + padding), 4, true);
  return t + corpo + QByteArray(padding, '\0');
}

QByteArray id3v1(const QByteArray &titulo, const QByteArray &artista, const QByteArray &album,
                 const QByteArray &ano, const QByteArray &comentario, int faixa, int genero) {
  const auto campo = [](const QByteArray &v, int n) {
    return v.left(n) + QByteArray(qMax<qsizetype>(0, n - v.size()), '\0');
  };
  QByteArray t = "TAG" + campo(titulo, 30) + campo(artista, 30) + campo(album, 30) + campo(ano, 4);
  if (faixa > 0) {
    // A zero byte before the track number takes the comment's last two places: 28 + 1 + 1 = 30.
    t += campo(comentario, 28) + char(0) + char(faixa);
  } else {
    t += campo(comentario, 30);
  }
  return t + char(genero);
}

} // namespace Aux
