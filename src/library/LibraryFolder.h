#pragma once

#include <QString>

// The program folder's Library: the library database, the now-playing list and the playlists.
namespace LibraryFolder {

// Library in the program folder.
QString path();

// What a session writes beside the database besides the lists: its log (WAL), which takes a
// page of 16 KiB for each row rated or edited until the program closes (or SQLite's own
// checkpoint at about 16 MiB), and the log's index; a new library's tables and indexes fit too.
// A session that rates 20 rows of a library of 50,000 and makes a playlist writes about 0.4 MB;
// 100 rows take 1.7 MB.
inline constexpr qint64 kSessionLogBytes = qint64(4) << 20;

// Whether what a session writes in Library could be written now, tried for real as the
// settings file is (FileReplace::tryWrite), so that root, a full disk, a spent quota and an
// append-only folder are found too: the database opens for writing and room is found beside it
// for the log (kSessionLogBytes), the now-playing list and the playlists at their present
// sizes; the now-playing list opens for writing, and a playlist can be made. 0 when it could,
// or when Library is missing (the component and first-run windows make it); else the error
// number of the first try that failed. Nothing in the folder changes.
int tryWrite();

} // namespace LibraryFolder
