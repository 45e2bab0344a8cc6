/*
 * Tests tag text character by character, accepting only the digits 0 to 9 whatever the locale.
 */
#include "tags/Texto_Tag.h"

namespace Texto_Tag {

bool Numerico(const QString &texto) {
  const QString t = texto.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    ++i;
  }
  bool digito = false, ponto = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digito = true;
    } else if (t[i] == '.' && !ponto) {
      ponto = true;
    } else {
      return false;
    }
  }
  // A digit is required: "-.5" and "5." pass, while the empty text, "+" and "." do not.
  return digito;
}

QString Numero_ou_Zero(const QString &texto) {
  if (texto.isEmpty() || Numerico(texto)) {
    return texto;
  }
  return QStringLiteral("0");
}

bool So_Digitos(const QString &texto) {
  for (const QChar c : texto) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

} // namespace Texto_Tag
