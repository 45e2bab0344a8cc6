#pragma once

#include <QString>

// The program folder's Library: the library database, the now-playing list and the playlists.
namespace LibraryFolder {

// Library in the program folder.
QString path();

// Whether what the program writes in Library could be written now, tried for real as the
// settings file is (FileReplace::tryWrite), so that root, a full disk and a spent quota are
// found too: the database opens for writing and room for as many bytes as it holds (at least
// what a new one takes) is found beside it, the now-playing list opens for writing, and a
// playlist can be made. 0 when it could, or when Library is missing (the component and
// first-run windows make it); else the error number of the first try that failed. Nothing in
// the folder changes.
int tryWrite();

} // namespace LibraryFolder
