#pragma once

#include <QByteArray>
#include <QString>

// Single-byte Windows-1252 text, as the settings, language and grid files are kept.
namespace Windows1252 {

QString decode(const QByteArray &bytes);
// Characters that have no Windows-1252 byte are written as '?'.
QByteArray encode(const QString &text);

} // namespace Windows1252
