#pragma once

#include <QByteArray>
#include <QString>

// The settings file as a start finds it. One that is not whole is never read as if it
// were: every key it lacks would read as off and be written back so.
namespace SettingsFile {

// Whether bytes are a whole settings file: text, a [Settings] section, and a line end
// after the last line, or else a last line that is a whole entry (a [section] or a
// key=value line) in a file that holds every key of the shipped one. Text, in any form
// FileText reads (UTF-16 whole, its bytes decoded first), is every character but NUL and
// the control characters below the blank other than tab, line feed, vertical tab, form
// feed and carriage return. A whole file may lack any key when its last line ends.
bool isWhole(const QByteArray &bytes);

// Makes the settings file fit for a start, before any value of it is read, and only then
// names it in Module_Geral::Ficheiro_Propriedades, which the caller leaves empty: the box of
// a refused start reads no setting. A missing file becomes the shipped one. One that is not
// whole is kept as its damaged copy, the shipped one is put in its place, and the user is
// told. False, the start refused (StartRefusal), when the file is there but cannot be read
// (a path that is no plain file, such as a folder, a pipe or a device, is never opened), when
// a whole file cannot be written where it is (FileReplace::tryWrite with the file's size: a
// full disk or a spent quota, a read-only mount, an immutable or append-only file or folder,
// a folder the user may not write), or when the copy or the shipped file cannot be written
// (the file then stays as it was): the box says that the program closes, and it must end.
bool prepare(const QString &file);

} // namespace SettingsFile
