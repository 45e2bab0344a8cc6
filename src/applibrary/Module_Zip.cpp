/*
 * Unpacks archives and reads status lines whose fields are split by "|". Unpacking is handed
 * straight to ZipArchive. For a status line, Ler_Campo cuts out one field as text and
 * Valor_Inicial turns its start into a 16-bit number. Nome_do_Estado maps such a code to a display
 * text. Nothing is kept between calls.
 */
#include "applibrary/Module_Zip.h"

#include "platform/zip/ZipArchive.h"

#include <cmath>
#include <limits>

namespace Module_Zip {

namespace {

// The leading numeric value of a text, to the nearest whole number (halves to
// the even neighbour), 0 when it does not begin with a number.
qint16 Valor_Inicial(const QString &Texto) {
  qsizetype i = 0;
  while (i < Texto.size() && (Texto[i] == ' ' || Texto[i] == '\t')) {
    ++i;
  }
  QString Numero;
  if (i < Texto.size() && (Texto[i] == '-' || Texto[i] == '+')) {
    Numero += Texto[i++];
  }
  bool Ponto = false;
  for (; i < Texto.size(); ++i) {
    const QChar c = Texto[i];
    if (c.isDigit() && c.unicode() < 128) {
      Numero += c;
    } else if (c == '.' && !Ponto) {
      Ponto = true;
      Numero += c;
    } else {
      break;
    }
  }
  bool ok = false;
  const double Valor = Numero.toDouble(&ok);
  if (!ok) {
    return 0;
  }
  // With the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
  // 4.
  const double Inteiro = std::nearbyint(Valor);
  // Clamped before the cast, because converting a double outside the range of qint16 is undefined;
  // "40000" gives 32767.
  if (Inteiro > std::numeric_limits<qint16>::max()) {
    return std::numeric_limits<qint16>::max();
  }
  if (Inteiro < std::numeric_limits<qint16>::min()) {
    return std::numeric_limits<qint16>::min();
  }
  return static_cast<qint16>(Inteiro);
}

} // namespace

bool Extrair_Ficheiros(const QString &Arquivo, const QString &Mascara, const QString &Destino,
                       bool Manter_Pastas) {
  return ZipArchive::extract(Arquivo, Mascara, Destino, Manter_Pastas);
}

QString Ler_Campo(const QString &Texto, const QString &Separador, int Numero) {
  // An empty separator is found at position 0 without using up any text, so the loop below could
  // run for ever.
  if (Separador.isEmpty()) {
    return QString();
  }
  // The added separator closes the last field, so it is found like the others. For "a|b" and field
  // 2, "a|b|" is cut to "b|" and then yields "b"; field 3 finds nothing left and returns empty.
  QString Resto = Texto + Separador;
  int Contagem = 0;
  for (;;) {
    const qsizetype Posicao = Resto.indexOf(Separador);
    if (Posicao < 0) {
      return QString();
    }
    ++Contagem;
    if (Contagem == Numero) {
      return Resto.left(Posicao);
    }
    Resto = Resto.mid(Posicao + Separador.size());
  }
}

qint16 Ler_Codigo_Estado(const QString &Estado) {
  return Valor_Inicial(Ler_Campo(Estado, "|", 2));
}

qint16 Ler_Percentagem(const QString &Estado) {
  return Valor_Inicial(Ler_Campo(Estado, "|", 7));
}

QString Nome_do_Estado(qint32 Codigo) {
  switch (Codigo) {
  case 10:
    return QStringLiteral("Procurando");
  case 11:
    return QStringLiteral("Comentário");
  case 12:
    return QStringLiteral("Zipando");
  case 13:
    return QStringLiteral("Zipado");
  case 14:
    return QStringLiteral("Deszipando");
  case 15:
    return QStringLiteral("Deszipado");
  case 16:
    return QStringLiteral("Testando");
  case 17:
    return QStringLiteral("Testado");
  case 18:
    return QStringLiteral("Deletando");
  case 19:
    return QStringLiteral("Deletado");
  case 20:
    return QStringLiteral("Troca Disco");
  case 21:
    return QStringLiteral("Visualizar");
  case 22:
    return QStringLiteral("Erro");
  case 23:
    return QStringLiteral("Aviso");
  case 24:
    return QStringLiteral("Sobrescrever");
  case 25:
    return QStringLiteral("Copiando");
  case 26:
    return QStringLiteral("Copiado");
  case 255:
    return QStringLiteral("Abortando");
  // Unlisted codes end here, including the 0 that Ler_Codigo_Estado gives for an unreadable field.
  default:
    return QStringLiteral("-=Desconhecido=-");
  }
}

} // namespace Module_Zip
