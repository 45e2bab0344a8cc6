#pragma once

#include <QString>

// Unpacking of ZIP archives.
namespace ZipArchive {

// Unpacks the entries whose file name matches the mask ("*.*" or "*" for all,
// otherwise a wildcard pattern without regard to case) into the target folder,
// made when missing. keepFolders: keep the archive's folders, else every file
// goes straight into the target. Existing files are replaced.
// An archive with an entry whose path could leave the target (absolute, with a
// "..", a drive or a backslash) or that is a link or a device is refused whole:
// nothing is written. Answers false when the archive is refused, missing or
// damaged, or a file could not be written.
bool extract(const QString &archive, const QString &mask, const QString &target, bool keepFolders);

} // namespace ZipArchive
