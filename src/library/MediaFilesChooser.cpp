/*
 * Sets the filter and flags on the dialog, then lets an installed answer reply or shows it, and
 * turns its names, separated by "|", into full paths.
 */
#include "library/MediaFilesChooser.h"

#include "library/AlbumFolders.h"
#include "platform/system/Class_Dialog.h"

namespace MediaFilesChooser {

namespace {

Answer &answer() {
  static Answer a;
  return a;
}

} // namespace

QString filter() {
  return QStringLiteral("Media files|*.wav,*.snd,*.au,*.aif,*.aifc,*.aiff,*.mid,*.rmi,*.mp3,*.m3u,"
                        "*.m1v,*.mp2,*.mpa,*.mpe,*.mpeg,*.asf,*.asx,*.mov,*.qt,*.ra,*.rm,*.ram,"
                        "*.rmm,*.avi,*.mpg");
}

void setAnswer(Answer a) {
  answer() = std::move(a);
}

std::optional<QStringList> choose(Class_Dialog &dialog) {
  dialog.setFilter(filter());
  dialog.setFileFlags(kFlags);
  if (answer()) {
    return answer()(dialog);
  }
  dialog.DialogFile(1, QString());
  if (dialog.cancel()) {
    return std::nullopt;
  }
  const QStringList names = dialog.filename().split('|', Qt::SkipEmptyParts);
  if (names.size() == 1) {
    return QStringList{dialog.FullPath()};
  }
  // Two or more names are each joined to the dialog's folder, so "a.mp3|b.mp3" gives two paths. No
  // names at all also ends here and gives an empty list, not nullopt.
  QStringList paths;
  for (const QString &name : names) {
    paths << AlbumFolders::join(dialog.Path(), name);
  }
  return paths;
}

} // namespace MediaFilesChooser
