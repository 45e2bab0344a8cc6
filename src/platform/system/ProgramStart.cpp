/*
 * Starts a detached program through QProcess, with the environment that UserEnvironment restores
 * to the user's values.
 */
#include "platform/system/ProgramStart.h"

#include "platform/system/UserEnvironment.h"

#include <QProcess>

namespace ProgramStart {

bool start(const QString &program, const QStringList &arguments, const QString &workingFolder,
           QString *error) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingFolder);
  process.setProcessEnvironment(UserEnvironment::forStartedPrograms());
  // With the null device as input, the started program cannot read from this process's terminal.
  process.setStandardInputFile(QProcess::nullDevice());
  if (process.startDetached()) {
    return true;
  }
  if (error) {
    *error = process.errorString();
  }
  return false;
}

} // namespace ProgramStart
