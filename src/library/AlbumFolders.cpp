/*
 * Lists the visible subfolders of a folder as full paths, splits and joins path texts, and looks
 * up a file's stored row. The listing reads names, drops those marked hidden or system, sorts, and
 * then puts the folder in front.
 */
#include "library/AlbumFolders.h"

#include "platform/db/Recordset.h"
#include "platform/system/FileAttributes.h"

#include <QDir>

#include <algorithm>

namespace AlbumFolders {

namespace {

bool lessIgnoringCase(const QString &a, const QString &b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  // Names that differ in case alone get a fixed order from the exact comparison.
  return c != 0 ? c < 0 : a < b;
}

} // namespace

QString join(const QString &folder, const QString &name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString lastPart(const QString &path) {
  // Without a "/" the search gives -1, so the whole text is returned.
  return path.mid(path.lastIndexOf('/') + 1);
}

QString titleFromName(const QString &name) {
  const qsizetype dot = name.lastIndexOf('.');
  // A name such as ".mp3" has its last dot at 0 and gives an empty title.
  return dot < 0 ? name : name.left(dot);
}

QStringList list(const QString &folder) {
  if (folder.isEmpty()) {
    return {};
  }
  // Names beginning with "." are hidden to QDir and stay out.
  QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
  QStringList kept;
  kept.reserve(names.size());
  for (const QString &name : names) {
    const std::optional<unsigned> attributes = FileAttributes::get(join(folder, name));
    // An entry whose attributes cannot be had is left out as well.
    if (attributes && (*attributes & (FileAttributes::Hidden | FileAttributes::System)) == 0) {
      kept << name;
    }
  }
  std::sort(kept.begin(), kept.end(), lessIgnoringCase);
  for (QString &name : kept) {
    name = join(folder, name);
  }
  return kept;
}

std::optional<StoredSong> findSong(Db::Connection &cn, const QString &path) {
  // The first comparison (the library's, without regard to case) lets the index
  // serve; the second keeps the exact path only.
  Db::Recordset rs;
  // When several rows hold the same path, the lowest ID is taken.
  rs.Open(QStringLiteral("SELECT ID, Classificacao FROM Tabela_Musica "
                         "WHERE ficheiro = ?1 AND ficheiro = ?1 COLLATE BINARY "
                         "ORDER BY ID LIMIT 1"),
          cn, {path});
  if (rs.Eof()) {
    return std::nullopt;
  }
  StoredSong song{rs.Fields(0).Value(), rs.Fields(1).Value()};
  // An empty rating is handed on as "0", so callers need no case for it.
  if (song.rating.isEmpty()) {
    song.rating = QStringLiteral("0");
  }
  return song;
}

} // namespace AlbumFolders
