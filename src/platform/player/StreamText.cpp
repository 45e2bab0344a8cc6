/*
 * Decodes stream bytes as UTF-8, with an error check that decides the fallback, and cuts titles in
 * two.
 */
#include "platform/player/StreamText.h"

#include <QStringDecoder>

namespace StreamText {

bool isValidUtf8(const QByteArray &bytes) {
  // Stateless makes a sequence cut off at the end count as an error.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

QString decode(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    return QString::fromLatin1(bytes);
  }
  return text;
}

SplitTitle splitStreamTitle(const QString &streamTitle) {
  const qsizetype at = streamTitle.indexOf(QStringLiteral(" - "));
  // A separator at 0 leaves no artist; "A - B - C" gives "A" and "B - C".
  if (at > 0) {
    const QString artist = streamTitle.left(at).trimmed();
    const QString title = streamTitle.mid(at + 3).trimmed();
    if (!artist.isEmpty() && !title.isEmpty()) {
      return {artist, title};
    }
  }
  return {QString(), streamTitle.trimmed()};
}

} // namespace StreamText
