#pragma once

#include <QByteArray>
#include <QString>

// A file the program could not read whole is kept byte for byte as its damaged copy,
// "<name>.damaged" beside "<name>.ini", before anything is written in its place.
namespace DamagedFile {

// The damaged copy of a file.
QString copyOf(const QString &file);
// Replaces the file's damaged copy with bytes; false when the copy could not be written
// whole (an older copy then stays as it was).
bool keep(const QString &file, const QByteArray &bytes);

} // namespace DamagedFile
