/*
 * Reads the [Mail] section afresh on each call and falls back to port 465 when the value is no
 * usable port.
 */
#include "platform/mail/MailSettings.h"

#include "platform/profile/PrivateProfile.h"

namespace Mail {

Server readServerSettings(const QString &settingsFile) {
  const auto value = [&](const char *key) {
    return PrivateProfile::getString(QStringLiteral("Mail"), QString::fromLatin1(key),
                                     settingsFile);
  };
  Server server;
  server.host = value("Server").trimmed();
  bool ok = false;
  const int port = value("Port").trimmed().toInt(&ok);
  // "70000" converts but is out of range, and "46x" fails to convert: both give 465.
  server.port = ok && port > 0 && port < 65536 ? port : 465;
  server.account = value("Account").trimmed();
  // Not trimmed, unlike the others: blanks at either end count as part of the password.
  server.password = value("Password");
  return server;
}

} // namespace Mail
