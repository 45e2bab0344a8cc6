#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Single-byte Windows-1252 text, as the settings, language and grid files are kept.
namespace Windows1252 {

QString decode(const QByteArray &bytes);
QString decode(const char *bytes, qsizetype size);
// Decodes bytes into to, one unit per byte; returns how many.
qsizetype decodeInto(char16_t *to, QByteArrayView bytes);
// Decodes bytes into to as Latin-1, one byte per character; -1 when a byte stands for
// a character above U+00FF.
qsizetype decodeLatin1Into(char *to, QByteArrayView bytes);
// Characters that have no Windows-1252 byte are written as '?'.
QByteArray encode(const QString &text);
// The text's bytes; none when a character has no Windows-1252 byte.
std::optional<QByteArray> encodeExactly(QStringView text);

} // namespace Windows1252
