/*
 * Derives a local file name from a download address by taking its last segment, and answers with
 * the empty text whenever that segment cannot serve as a name.
 */
#include "applibrary/Modulo_Download.h"

namespace Modulo_Download {

QString Nome_do_Ficheiro(const QString &Endereco) {
  if (Endereco.size() < 2) {
    return QString();
  }
  const bool Http = Endereco.startsWith(QLatin1String("http://"));
  const bool Https = Endereco.startsWith(QLatin1String("https://"));
  if ((!Http && !Https) || Endereco == QLatin1String("http://") ||
      Endereco == QLatin1String("https://")) {
    return QString();
  }
  // The last "/" before the final character.
  const qsizetype Barra = Endereco.lastIndexOf('/', Endereco.size() - 2);
  const QString Segmento = Endereco.mid(Barra + 1);
  // A dot anywhere but at the segment's last character.
  if (Segmento.left(Segmento.size() - 1).indexOf('.') < 0) {
    return QString();
  }
  if (Segmento == QLatin1String(".") || Segmento == QLatin1String("..") || Segmento.contains('/') ||
      Segmento.contains('\\')) {
    return QString();
  }
  for (const QChar c : Segmento) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
      return QString();
    }
  }
  return Segmento;
}

} // namespace Modulo_Download
