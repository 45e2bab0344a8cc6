#include "core/SettingsFile.h"

#include "core/DamagedFile.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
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

// A [Message] text in the shipped language: the language the settings name is not known
// while they cannot be read.
QString shippedText(const char *key) {
  return Module_INI::Ler_INI(QStringLiteral("Message"), QLatin1String(key),
                             Module_Geral::languageFile(Module_Geral::shippedLanguage()));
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

bool refusedStart = false;

// The one box of the settings file: what went wrong (a [Message] key), the file, then what
// followed.
void tell(const char *what, const QString &file, const QStringList &after) {
  const QStringList lines{shippedText(what), QDir::toNativeSeparators(file)};
  Module_Geral::Mostrar_Mensagem(QStringLiteral("Error"),
                                 (lines + after).join(QLatin1String("\r\n")));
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

// The box of a start that cannot go on; the refusal holds from before it shows, so that any
// end while it is open is a failure.
bool refuse(const char *what, const QString &file, const QStringList &why = {}) {
  refusedStart = true;
  tell(what, file, why + QStringList{shippedText("Error_Settings_Close")});
  return false;
}

} // namespace

bool refused() {
  return refusedStart;
}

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
  refusedStart = false;
  const QFileInfo info(file); // through links
  std::optional<QByteArray> held;
  if (info.exists()) {
    // Only a plain file is opened: a folder cannot be read, a pipe blocks the start and a
    // device may never end.
    QFile current(file);
    if (!info.isFile() || !current.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      return refuse("Error_Settings_Not_Read", file);
    }
    held = current.readAll();
    if (current.error() != QFileDevice::NoError || held->size() != current.size()) {
      return refuse("Error_Settings_Not_Read", file);
    }
    if (isWhole(*held)) {
      // Settings that cannot be written where they are would lose every change without a
      // word: tried for real, since root may write where the permission bits say no.
      if (FileReplace::tryWrite(file) != 0) {
        return refuse("Error_Settings_Not_Writable", file);
      }
      Module_Geral::Ficheiro_Propriedades = file;
      return true;
    }
  }
  if (!repair(file, held)) {
    return refuse("Error_Settings_Not_Read", file, {shippedText("Error_Settings_Not_Written")});
  }
  // Fit now: the box below loads the live settings (through the current language).
  Module_Geral::Ficheiro_Propriedades = file;
  if (held) {
    tell("Error_Settings_Not_Read", file,
         {shippedText("Error_Settings_Kept"), QDir::toNativeSeparators(DamagedFile::copyOf(file))});
  }
  return true;
}

} // namespace SettingsFile
