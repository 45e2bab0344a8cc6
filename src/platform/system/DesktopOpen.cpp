#include "platform/system/DesktopOpen.h"

#include "platform/system/UserEnvironment.h"

#include <QProcess>

namespace DesktopOpen {

bool open(const QUrl &url) {
  if (url.isEmpty()) {
    return false;
  }
  QProcess process;
  process.setProgram(QStringLiteral("xdg-open"));
  process.setArguments({QString::fromUtf8(url.toEncoded())});
  process.setProcessEnvironment(UserEnvironment::forStartedPrograms());
  process.setStandardInputFile(QProcess::nullDevice());
  return process.startDetached();
}

} // namespace DesktopOpen
