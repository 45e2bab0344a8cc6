/*
 * Reads and writes the byte-level pieces of an ID3v2 tag: header, sizes, frame payloads and text.
 * The functions keep no state between calls and work on the caller's buffers, relying on the
 * length passed with them. The version from the header comes first, because it decides how wide
 * frame identifiers and headers are and what a format flag means. A payload then goes through
 * framePayload, and its texts through Comprimento_Ate_Terminador and Descodificar.
 */
#include "tags/ID3v2.h"

#include "platform/text/Windows1252.h"

#include <cstring>

namespace ID3v2 {

// The bytes 00 00 02 01 give 2 * 128 + 1 = 257 when synchsafe and 2 * 256 + 1 = 513 otherwise. A
// synchsafe byte of 128 or more is not masked, so it carries into the next digit.
quint64 Ler_Tamanho(const char *bytes, int n, bool synchsafe) {
  const quint64 base = synchsafe ? 128 : 256;
  quint64 v = 0;
  for (int i = 0; i < n; ++i) {
    v = v * base + static_cast<unsigned char>(bytes[i]);
  }
  return v;
}

QByteArray Escrever_Tamanho(quint64 valor, int largura, bool synchsafe) {
  const quint64 base = synchsafe ? 128 : 256;
  QByteArray out(largura, '\0');
  // Digits come out lowest first, so the field is filled from its end; unused leading places stay
  // zero.
  for (int i = largura - 1; i >= 0; --i) {
    out[i] = static_cast<char>(valor % base);
    valor /= base;
  }
  return out;
}

QByteArray Remover_Dessincronizacao(const QByteArray &bytes) {
  if (!bytes.contains('\xFF')) {
    return bytes;
  }
  QByteArray out;
  out.reserve(bytes.size());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    out.append(bytes[i]);
    // Only the first zero after an FF goes: FF 00 00 becomes FF 00. An FF at the very end is kept
    // as it is.
    if (static_cast<unsigned char>(bytes[i]) == 0xFF && i + 1 < n && bytes[i + 1] == '\0') {
      ++i;
    }
  }
  return out;
}

Cabecalho Ler_Cabecalho(const char *b, qint64 n) {
  Cabecalho c;
  if (n < 10 || std::memcmp(b, "ID3", 3) != 0) {
    return c;
  }
  const auto u = [b](int i) { return static_cast<unsigned char>(b[i]); };
  // A synchsafe size has the top bit of its four bytes clear, so Ler_Tamanho below never meets a
  // digit above 127.
  if (u(3) == 255 || u(4) == 255 || u(6) >= 128 || u(7) >= 128 || u(8) >= 128 || u(9) >= 128) {
    return c;
  }
  c.valido = true;
  c.versao = u(3);
  c.revisao = u(4);
  c.flags = u(5);
  c.tamanho = Ler_Tamanho(b + 6, 4, true);
  return c;
}

bool frameSealed(int version, quint8 format) {
  using namespace FrameFlags;
  if (version == 3) {
    return format & (v23Compressed | v23Encrypted);
  }
  // Versions up to 2.2 have no format flags in their frame headers, so the answer for them is
  // false.
  return version >= 4 && (format & (v24Compressed | v24Encrypted));
}

bool frameStoredAltered(int version, quint8 format) {
  using namespace FrameFlags;
  if (version == 3) {
    return format & (v23Compressed | v23Encrypted | v23Grouped);
  }
  return version >= 4 &&
         (format & (v24Grouped | v24Compressed | v24Encrypted | v24Unsynchronised | v24DataLength));
}

qint64 frameInfoBytes(int version, quint8 format) {
  using namespace FrameFlags;
  if (version == 3) {
    return (format & v23Grouped) ? 1 : 0;
  }
  if (version >= 4) {
    return ((format & v24Grouped) ? 1 : 0) + ((format & v24DataLength) ? 4 : 0);
  }
  return 0;
}

QByteArray framePayload(int version, quint8 format, const char *p, qint64 n) {
  // Capped at n, so a frame shorter than its own extra bytes gives an empty payload, not a
  // negative length.
  const qint64 info = qMin(frameInfoBytes(version, format), n);
  // No copy is made: unless unsynchronisation is undone, the result is valid only while the buffer
  // behind p lives.
  const QByteArray resto = QByteArray::fromRawData(p + info, n - info);
  if (version >= 4 && (format & FrameFlags::v24Unsynchronised)) {
    return Remover_Dessincronizacao(resto);
  }
  return resto;
}

int Tamanho_ID_Frame(int versao) {
  return versao <= 2 ? 3 : 4;
}
int Tamanho_Cabecalho_Frame(int versao) {
  return versao <= 2 ? 6 : 10;
}

namespace {

bool comeca(const char *b, qint64 n, const char *s, qint64 len) {
  return n >= len && std::memcmp(b, s, size_t(len)) == 0;
}

} // namespace

bool Marca_MP3ext(const char *b, qint64 n) {
  static const char assinatura[] = {0, 0, 0, 'M', 'P', '3', 'e', 'x', 't', ' ', 'V'};
  qint64 q = 0;
  // The buffer may begin partway through the signature, so each shorter ending is tried in turn.
  // For "ext V3.3(unicode)" the match is "ext V", q becomes 5, the version digits take it to 8 and
  // "(unicode)" follows.
  for (int t = 0; t < 11; ++t) {
    if (comeca(b, n, assinatura + t, 11 - t)) {
      q = 11 - t;
      break;
    }
  }
  while (q < n && ((b[q] >= '0' && b[q] <= '9') || b[q] == '.')) {
    ++q;
  }
  if (comeca(b + q, n - q, "(unicode)", 9)) {
    return true;
  }
  static const char fecho[] = "unicode)";
  // The buffer may also begin inside the closing word, down to its last character.
  for (int t = 0; t < 8; ++t) {
    if (comeca(b, n, fecho + t, 8 - t)) {
      return true;
    }
  }
  return false;
}

QString Cortar_em_Nulo(const QString &texto) {
  const qsizetype i = texto.indexOf(QChar(0));
  return i < 0 ? texto : texto.left(i);
}

namespace {

QString utf16(const char *b, qint64 n, bool bigEndian) {
  // An odd byte at the end is ignored.
  const qint64 unidades = n / 2;
  QString out(unidades, Qt::Uninitialized);
  QChar *d = out.data();
  for (qint64 i = 0; i < unidades; ++i) {
    const auto hi = static_cast<unsigned char>(b[2 * i + (bigEndian ? 0 : 1)]);
    const auto lo = static_cast<unsigned char>(b[2 * i + (bigEndian ? 1 : 0)]);
    d[i] = QChar(static_cast<char16_t>(hi << 8 | lo));
  }
  return out;
}

} // namespace

QString Descodificar(int codificacao, const char *b, qint64 n) {
  if (n <= 0) {
    return {};
  }
  const auto u = [b](qint64 i) { return static_cast<unsigned char>(b[i]); };
  switch (codificacao) {
  case 1:
  case 2: {
    if (n >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
      return utf16(b + 2, n - 2, false);
    }
    if (n >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
      return utf16(b + 2, n - 2, true);
    }
    if (codificacao == 2) {
      return utf16(b, n, true);
    }
    // No mark: Latin text in UTF-16 has its zero bytes in the high half of each unit.
    qint64 zerosPares = 0, zerosImpares = 0;
    for (qint64 i = 0; i + 1 < n; i += 2) {
      zerosPares += u(i) == 0;
      zerosImpares += u(i + 1) == 0;
    }
    // The letter A stored as 41 00 counts one zero at an odd place and reads as little-endian; a
    // tie does too.
    return utf16(b, n, zerosPares > zerosImpares);
  }
  case 3:
    if (n >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
      return QString::fromUtf8(b + 3, n - 3);
    }
    return QString::fromUtf8(b, n);
  default:
    return Windows1252::decode(QByteArray::fromRawData(b, n));
  }
}

qint64 Comprimento_Ate_Terminador(int codificacao, const char *b, qint64 n, int *terminador) {
  if (codificacao == 1 || codificacao == 2) {
    // Steps by whole units: in 01 00 00 41 the two zeros belong to different characters and end
    // nothing.
    for (qint64 i = 0; i + 1 < n; i += 2) {
      if (b[i] == 0 && b[i + 1] == 0) {
        *terminador = 2;
        return i;
      }
    }
  } else {
    const void *z = std::memchr(b, 0, size_t(n));
    if (z) {
      *terminador = 1;
      return static_cast<const char *>(z) - b;
    }
  }
  *terminador = 0;
  return n;
}

} // namespace ID3v2
