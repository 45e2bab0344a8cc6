#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Unpacking of ZIP archives.
namespace ZipArchive {

// Unpacks the entries whose file name matches the mask ("*.*" or "*" for all,
// otherwise a wildcard pattern without regard to case) into the target folder,
// made when missing. keepFolders: keep the archive's folders, else every file
// goes straight into the target. Existing files are replaced.
// All or nothing: the entries are unpacked into a hidden temporary folder inside
// the target and moved in only when every one succeeded; a failure leaves no
// folder the call made. Refused whole, with nothing written: an entry whose path
// could leave the target (absolute, with a "..", a drive or a backslash) or that
// is a link or a device; entries whose declared sizes add up to more than the
// free space of the target's file system (of the folder it is made in, when it
// does not exist yet); an entry that yields more than it declares, or that fails
// (bad CRC, encrypted). Answers false when the archive is refused, missing or
// damaged, or could not be written.
bool extract(const QString &archive, const QString &mask, const QString &target, bool keepFolders);

// The names of the archive's entries as stored, in the archive's order. False
// when the archive cannot be opened or read.
bool entryNames(const QString &archive, QStringList &names);

// The free bytes of the file system holding a folder.
using FreeSpaceQuery = std::function<qint64(const QString &folder)>;
// Replaces the free-space query (for tests); an empty one restores the file system's.
void setFreeSpaceQuery(FreeSpaceQuery query);

} // namespace ZipArchive
