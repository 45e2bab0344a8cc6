#pragma once

#include <QString>

// The program folder (the executable's folder) and the one path-joining rule:
// parts are joined with '/', and a '\' written in a relative part is a separator too.
namespace ProgramFolder {

// The program folder without a trailing separator.
QString path();
// Tests and tools point the program at another folder.
void setPath(const QString &folder);

// Joins a folder and a relative path ("Options\\Properties.ini" or "Options/Properties.ini").
QString join(const QString &folder, const QString &relative);
// A path inside the program folder.
QString file(const QString &relative);

} // namespace ProgramFolder
