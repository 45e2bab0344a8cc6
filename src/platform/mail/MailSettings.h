#pragma once

#include "platform/mail/Mail.h"

#include <QString>

namespace Mail {

// The installation's mail server, section [Mail] of the settings file: Server,
// Port (465 when empty or not a port number), Account, Password. Nothing is
// built in: a missing key reads empty.
Server readServerSettings(const QString &settingsFile);

} // namespace Mail
