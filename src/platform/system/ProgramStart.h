#pragma once

#include <QString>
#include <QStringList>

// Starting another program.
namespace ProgramStart {

// Starts the program with its arguments, each handed over as it stands (no shell
// reads them), in the working folder and the user's environment, and does not
// wait for it. False when it could not start (missing, not executable, no such
// working folder), with the reason in error when one is given.
bool start(const QString &program, const QStringList &arguments, const QString &workingFolder,
           QString *error = nullptr);

} // namespace ProgramStart
