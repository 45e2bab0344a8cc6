/*
 * Keeps a table of the user's variable values, filled by remember and laid over the current
 * environment by forStartedPrograms; one mutex guards both. A variable must be noted before the
 * program changes it, or the changed value is taken for the user's.
 */
#include "platform/system/UserEnvironment.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <optional>

namespace UserEnvironment {

namespace {

QMutex guard;
QMap<QString, std::optional<QString>> &noted() {
  static QMap<QString, std::optional<QString>> values;
  return values;
}

} // namespace

void remember(std::initializer_list<const char *> names) {
  QMutexLocker lock(&guard);
  for (const char *name : names) {
    // An unset variable is stored as nullopt, apart from one set to an empty string: the first is
    // removed later, the second inserted.
    noted()[QString::fromLatin1(name)] = qEnvironmentVariableIsSet(name)
                                             ? std::optional<QString>(qEnvironmentVariable(name))
                                             : std::nullopt;
  }
}

QProcessEnvironment forStartedPrograms() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QMutexLocker lock(&guard);
  for (auto it = noted().cbegin(); it != noted().cend(); ++it) {
    if (it.value()) {
      env.insert(it.key(), *it.value());
    } else {
      env.remove(it.key());
    }
  }
  return env;
}

} // namespace UserEnvironment
