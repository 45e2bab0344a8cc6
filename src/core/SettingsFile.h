#pragma once

#include <QByteArray>
#include <QString>

// The settings file as a start finds it. One that is not whole is never read as if it
// were: every key it lacks would read as off and be written back so.
namespace SettingsFile {

// Whether bytes are a whole settings file: text, a [Settings] section, and a line end
// after the last line. Text is every byte but NUL and the control bytes below the blank
// other than tab, line feed, vertical tab, form feed and carriage return; every byte from
// 0x7F up is text, in Windows-1252 or in UTF-8 behind the byte-order mark. A whole file
// may lack any key.
bool isWhole(const QByteArray &bytes);

// Makes the settings file fit for a start, before any value of it is read. A missing file
// becomes the shipped one. One that is not whole is kept as its damaged copy, the shipped
// one is put in its place, and the user is told. False, told, when the file is there but
// cannot be read, or when the copy or the shipped file cannot be written (the file then
// stays as it was): the program must end.
bool prepare(const QString &file);

} // namespace SettingsFile
