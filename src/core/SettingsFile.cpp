#include "core/SettingsFile.h"

#include "core/DamagedFile.h"
#include "core/Module_Geral.h"
#include "core/StartRefusal.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/system/FileReplace.h"
#include "platform/text/FileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace SettingsFile {

namespace {

bool isText(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 || (b >= '\t' && b <= '\r');
}

// The keys of the shipped settings file.
const PrivateProfile::Snapshot &shippedKeys() {
  static const PrivateProfile::Snapshot keys(Module_Geral::shippedSettingsFile());
  return keys;
}

// Whether the last line of a text as read is one a cut cannot have made of a whole line: a
// section's name in its brackets, a key and its value, a comment, or blanks alone.
bool endsWithHarmlessLine(const QByteArray &text) {
  const qsizetype lf = text.lastIndexOf('\n');
  const QByteArray line = text.mid(lf < 0 ? FileText::textStart(text) : lf + 1).trimmed();
  if (line.startsWith('[')) {
    return line.endsWith(']');
  }
  return line.isEmpty() || line.startsWith(';') || line.indexOf('=') > 0;
}

// Puts the shipped settings in place of the file, after keeping what it held (none when
// it was missing) as its damaged copy. False when a write fails: the file is as it was.
bool repair(const QString &file, const std::optional<QByteArray> &held) {
  if (held && !DamagedFile::keep(file, *held)) {
    return false;
  }
  QFile shipped(Module_Geral::shippedSettingsFile());
  if (!shipped.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QByteArray bytes = shipped.readAll();
  // A missing Options folder is made, as a new install has it.
  return shipped.error() == QFileDevice::NoError && QDir().mkpath(QFileInfo(file).absolutePath()) &&
         FileReplace::write(file, bytes) == 0;
}

} // namespace

bool isWhole(const QByteArray &bytes) {
  const FileText::Read read = FileText::read(bytes);
  const QByteArray &text = read.bytes;
  if (read.broken || !std::all_of(text.cbegin(), text.cend(), isText) ||
      !PrivateProfile::holdsSection(text, QStringLiteral("Settings"))) {
    return false;
  }
  // A last line without its line end, as editors save it, was not cut when it is a whole
  // entry, a comment or blanks and no shipped key is missing.
  return text.endsWith('\n') ||
         (endsWithHarmlessLine(text) &&
          PrivateProfile::Snapshot::ofBytes(text).holdsEveryKeyOf(shippedKeys()));
}

bool prepare(const QString &file) {
  const QFileInfo info(file); // through links
  std::optional<QByteArray> held;
  if (info.exists()) {
    // Only a plain file is opened: a folder cannot be read, a pipe blocks the start and a
    // device may never end.
    QFile current(file);
    if (!info.isFile() || !current.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      return StartRefusal::refuse("Error_Settings_Not_Read", file);
    }
    held = current.readAll();
    if (current.error() != QFileDevice::NoError || held->size() != current.size()) {
      return StartRefusal::refuse("Error_Settings_Not_Read", file);
    }
    if (isWhole(*held)) {
      // Settings that cannot be written where they are would lose every change without a
      // word: tried for real, since root may write where the permission bits say no, and with
      // as many bytes as the file holds, since a full disk still takes an empty file.
      if (FileReplace::tryWrite(file, held->size()) != 0) {
        return StartRefusal::refuse("Error_Settings_Not_Writable", file);
      }
      Module_Geral::Ficheiro_Propriedades = file;
      return true;
    }
  }
  if (!repair(file, held)) {
    return StartRefusal::refuse("Error_Settings_Not_Read", file,
                                {StartRefusal::text("Error_Settings_Not_Written")});
  }
  // Fit now: the box below loads the live settings (through the current language).
  Module_Geral::Ficheiro_Propriedades = file;
  if (held) {
    StartRefusal::tell("Error_Settings_Not_Read", file,
                       {StartRefusal::text("Error_Settings_Kept"),
                        QDir::toNativeSeparators(DamagedFile::copyOf(file))});
  }
  return true;
}

} // namespace SettingsFile
