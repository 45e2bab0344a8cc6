#pragma once

#include <QByteArray>
#include <QString>

// Texts that come with streams and playlists: UTF-8 when the bytes are valid
// UTF-8, otherwise Latin-1.
namespace StreamText {

QString decode(const QByteArray &bytes);
bool isValidUtf8(const QByteArray &bytes);

// A stream title of the form "artist - title" split at its first " - ";
// any other title is all title.
struct SplitTitle {
  QString artist;
  QString title;
};
SplitTitle splitStreamTitle(const QString &streamTitle);

} // namespace StreamText
