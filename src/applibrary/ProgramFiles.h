#pragma once

#include <QString>

// Where the programs of the catalogue live: the Programs folder of the program
// folder, one folder per program, and the service addresses of their archives
// and pictures. Names from the service are used only as one name inside that
// folder.
namespace ProgramFiles {

// A program or archive name that can stand as one name inside Programs/: not
// empty, ".", "..", nor holding "/", "\", ":" or a control character.
bool isProgramName(const QString &name);

// The Programs folder (no trailing separator).
QString programsFolder();
// Creates Programs/ when it is missing; true when it is there.
bool ensureProgramsFolder();
// Programs/<titulo>, Programs/<titulo>/<titulo>.exe and Programs/<programa>;
// empty for a refused name.
QString programFolder(const QString &titulo);
QString executable(const QString &titulo);
QString archivePath(const QString &programa);

// The service addresses of an archive and of a catalogue picture, the name
// percent-encoded as one path segment; empty for a refused name.
QString archiveAddress(const QString &programa);
QString pictureAddress(const QString &name);

} // namespace ProgramFiles
