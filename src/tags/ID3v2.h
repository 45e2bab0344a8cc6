#pragma once

#include <QByteArray>
#include <QString>

#include <QtGlobal>

// Codecs of the ID3v2 structures shared by the tag reader, the tag writer and the covers.
namespace ID3v2 {

// Big-endian value of n bytes, base 128 when synchsafe, else 256 (bytes taken whole).
quint64 Ler_Tamanho(const char *bytes, int n, bool synchsafe);
// Fixed-width big-endian form of a value; extra high-order digits are dropped.
QByteArray Escrever_Tamanho(quint64 valor, int largura, bool synchsafe);

// Undoes unsynchronisation: a 00 that follows an FF is dropped.
QByteArray Remover_Dessincronizacao(const QByteArray &bytes);

// Bits of the header's flags byte.
namespace HeaderFlags {
inline constexpr quint8 unsynchronised = 0x80;
inline constexpr quint8 compressedV22 = 0x40;  // version 2.2 and below
inline constexpr quint8 extendedHeader = 0x40; // version 2.3 and above
inline constexpr quint8 footer = 0x10;         // version 2.4 and above
} // namespace HeaderFlags

// Bits of a frame header's second flag byte (the format flags), versions 2.3 and 2.4.
namespace FrameFlags {
inline constexpr quint8 v23Compressed = 0x80;
inline constexpr quint8 v23Encrypted = 0x40;
inline constexpr quint8 v23Grouped = 0x20;
inline constexpr quint8 v24Grouped = 0x40;
inline constexpr quint8 v24Compressed = 0x08;
inline constexpr quint8 v24Encrypted = 0x04;
inline constexpr quint8 v24Unsynchronised = 0x02;
inline constexpr quint8 v24DataLength = 0x01;
} // namespace FrameFlags

// The frame's value cannot be had: it is compressed or encrypted.
bool frameSealed(int version, quint8 format);
// The payload is stored with additions of its own (any of the flags above).
bool frameStoredAltered(int version, quint8 format);
// The bytes the payload starts with that are no part of the value: the group byte and the
// data-length indicator, taken as they stand. A 2.4 frame's own unsynchronisation covers only
// what follows them.
qint64 frameInfoBytes(int version, quint8 format);
// The payload as its frame carries the value: the bytes above dropped and a 2.4 frame's own
// unsynchronisation undone. The result may point into `p`.
QByteArray framePayload(int version, quint8 format, const char *p, qint64 n);

// The first 10 bytes of a file form an ID3v2 header.
struct Cabecalho {
  bool valido = false;
  quint8 versao = 0;
  quint8 revisao = 0;
  quint8 flags = 0;
  quint64 tamanho = 0; // bytes after the header, footer excluded
  bool dessincronizacao() const { return flags & HeaderFlags::unsynchronised; }
  bool compressao() const { return versao <= 2 && (flags & HeaderFlags::compressedV22); }
  bool cabecalhoExtendido() const { return versao >= 3 && (flags & HeaderFlags::extendedHeader); }
  bool rodape() const { return versao >= 4 && (flags & HeaderFlags::footer); }
  // File offset of the first byte after the tag (and its footer).
  quint64 fim() const { return 10 + tamanho + (rodape() ? 10 : 0); }
};
Cabecalho Ler_Cabecalho(const char *bytes, qint64 n);

int Tamanho_ID_Frame(int versao);
int Tamanho_Cabecalho_Frame(int versao);

// The padding test: the signature an outside tag tool leaves in the padding.
bool Marca_MP3ext(const char *bytes, qint64 n);

QString Cortar_em_Nulo(const QString &texto);

// Text of the given ID3v2 text encoding. Encoding 1 without a byte-order mark is taken
// as UTF-16 in the byte order its zero bytes suggest; 2 is UTF-16 big-endian, 3 UTF-8.
// Any other value reads as single-byte text.
QString Descodificar(int codificacao, const char *bytes, qint64 n);
// Length of a text that ends in the encoding's terminator (one zero byte, or two at an even
// distance for UTF-16); the terminator's own length goes to *terminador (0 when absent).
qint64 Comprimento_Ate_Terminador(int codificacao, const char *bytes, qint64 n, int *terminador);

} // namespace ID3v2
