#include "core/SettingsFile.h"

#include "core/DamagedFile.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/system/FileReplace.h"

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

// The one box of the settings file: its settings were not read, then what followed.
void tell(const QString &file, const QStringList &after) {
  const QStringList lines{shippedText("Error_Settings_Not_Read"), QDir::toNativeSeparators(file)};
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

} // namespace

bool isWhole(const QByteArray &bytes) {
  return bytes.endsWith('\n') && std::all_of(bytes.cbegin(), bytes.cend(), isText) &&
         PrivateProfile::holdsSection(bytes, QStringLiteral("Settings"));
}

bool prepare(const QString &file) {
  QFile current(file);
  std::optional<QByteArray> held;
  if (current.exists()) {
    if (!current.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      tell(file, {});
      return false;
    }
    held = current.readAll();
    if (current.error() != QFileDevice::NoError || held->size() != current.size()) {
      tell(file, {});
      return false;
    }
    if (isWhole(*held)) {
      return true;
    }
  }
  if (!repair(file, held)) {
    tell(file, {shippedText("Error_Settings_Not_Written")});
    return false;
  }
  if (held) {
    tell(file,
         {shippedText("Error_Settings_Kept"), QDir::toNativeSeparators(DamagedFile::copyOf(file))});
  }
  return true;
}

} // namespace SettingsFile
