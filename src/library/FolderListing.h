#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// One folder's entries as the library scans list them: names sorted ignoring case;
// names that start with "." and entries marked hidden or system (user.DOSATTRIB)
// left out. Links count as what they point to; broken ones are left out.
namespace FolderListing {

struct Entries {
  bool readable = false; // false: the folder could not be opened; the lists are empty
  dev_t device = 0;      // the folder's identity, to enter each folder once
  ino_t inode = 0;
  QStringList files;   // names of the files that have the extension
  QStringList folders; // names of the subfolders
};

// The folder's files with the extension (hasExtension) and its subfolders.
Entries list(const QString &folder, const QString &extension);

// The extension test of the scans: the name's last three characters, lower-cased,
// equal the extension ("Song.MP3" and "foomp3" have "mp3").
bool hasExtension(const QString &name, const QString &extension);

// A folder's path ending in "/" (a root keeps its one "/").
QString withSlash(const QString &folder);

} // namespace FolderListing
