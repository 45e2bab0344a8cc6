#pragma once

#include <QString>

// Removing a folder with everything in it.
namespace FolderTree {

// Deletes the folder's contents depth-first, then the folder. A link, met inside
// or given as the folder, is removed as a link: its target is never entered nor
// deleted. What cannot be deleted stays and the walk goes on. True when nothing
// is left at the path (also when there was nothing); false for a path that holds
// a file, or when something stayed.
bool remove(const QString &folder);

} // namespace FolderTree
