#pragma once

#include "support/MediaFiles.h"

#include <QByteArray>
#include <QString>

// Helpers of the tag tests: the media helpers of tests/support, the fixtures and byte builders.
namespace Aux {

QByteArray dados(const QString &nome); // a fixture of tests/data/tags

// Synthetic MPEG-1 Layer III frames (128 kbit/s, 44100 Hz, stereo), zero-filled.
QByteArray audio(int frames = 8);
// One ID3v2 frame of the given version (2: 3-char id and 3-byte size; 4: synchsafe size).
QByteArray frame(int versao, const QByteArray &id, const QByteArray &payload, quint8 estado = 0,
                 quint8 formato = 0);
// A text frame payload: encoding byte and text in that encoding.
QByteArray texto(int codificacao, const QString &valor);
// A whole tag: header with the flags given, the body, then padding.
QByteArray tag(int versao, const QByteArray &corpo, int padding = 0, quint8 flags = 0);
// ID3v1 tag of 128 bytes.
QByteArray id3v1(const QByteArray &titulo, const QByteArray &artista, const QByteArray &album,
                 const QByteArray &ano, const QByteArray &comentario, int faixa, int genero);

} // namespace Aux

#include "tags/Classe_Tag_Editor.h"

// The record's private MPEG values, for the tests.
class Classe_Tag_Editor_Teste {
public:
  static qint64 Inicio_Audio(const Classe_Tag_Editor &t) { return t.inicioAudio_; }
  static qint64 Tamanho_Audio(const Classe_Tag_Editor &t) { return t.tamanhoAudio_; }
  static bool VBR(const Classe_Tag_Editor &t) { return t.vbr_; }
  static qint32 Total_Frames(const Classe_Tag_Editor &t) { return t.totalFrames_; }
  static qint32 Total_Bytes(const Classe_Tag_Editor &t) { return t.totalBytes_; }
  static QByteArray TOC(const Classe_Tag_Editor &t) { return t.toc_; }
  static qint32 Qualidade(const Classe_Tag_Editor &t) { return t.qualidade_; }
  static qint32 Entradas_TOC_VBRI(const Classe_Tag_Editor &t) { return t.entradasTocVBRI_; }
};

namespace Aux {
// Writes the bytes to a file of the test folder and reads it with a new record.
inline Classe_Tag_Editor lerBytes(const QByteArray &bytes, const QString &nome = "t.mp3") {
  const QString c = caminho(nome);
  escrever(c, bytes);
  Classe_Tag_Editor t;
  t.setfilename(c);
  return t;
}
} // namespace Aux
