/*
 * Gives each start-up test a temporary home and program folder, and helpers to plant components
 * and read back what a run left. SetUp points the process's environment and Module_Geral's static
 * state at them, and TearDown puts the saved variables back. Both touch state of the whole
 * process, so they run in pairs, as in restart().
 */
#include "StartupWindows.h"

#include "core/Module_Geral.h"
#include "platform/forms/Form.h"
#include "platform/system/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {
// A null value means the variable was not set when saved, so it is unset again; one set to nothing
// is empty but not null.
void restore(const char *name, const QByteArray &value) {
  if (value.isNull()) {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}
} // namespace

QMap<QString, QByteArray> filesOf(const QString &folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    // A file that cannot be opened still gets an entry, so a comparison of two maps sees it.
    files.insert(QDir(folder).relativeFilePath(f.fileName()),
                 f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unread)"));
  }
  return files;
}

void StartupWindows::SetUp() {
  // The program folder first: its path is what the windows use.
  homeDir = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(homeDir->isValid());
  folder = std::make_unique<TempProgramFolder>(true);
  savedHome_ = qgetenv("HOME");
  savedData_ = qgetenv("XDG_DATA_HOME");
  savedConfig_ = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QFile::encodeName(home()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(home(".local/share")));
  // Unset, it falls back to .config under HOME, which is now the temporary home.
  qunsetenv("XDG_CONFIG_HOME");
  qputenv("CORVIDANE_COMPONENT_LOG", QFile::encodeName(home("components.log")));
  Module_Geral::Ficheiro_Propriedades = folder->settings();
  Module_Geral::Importar_Media = true;
  Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
    messages.append({kind, text});
  });
}

void StartupWindows::TearDown() {
  // The windows go first, while their files and the message handler, which captures this object,
  // still exist.
  Form::End();
  WindowTest::settle();
  Module_Geral::replaceMessageBox({});
  restore("HOME", savedHome_);
  restore("XDG_DATA_HOME", savedData_);
  restore("XDG_CONFIG_HOME", savedConfig_);
  qunsetenv("CORVIDANE_COMPONENT_LOG");
  qunsetenv("CORVIDANE_COMPONENT_SLEEP_MS");
  folder.reset();
  homeDir.reset();
}

void StartupWindows::addComponent(const QString &built, const QString &as) const {
  // QFile::copy does not overwrite, so a name already in Components fails the assertion.
  ASSERT_TRUE(QFile::copy(QStringLiteral(CORVIDANE_TEST_COMPONENTS "/") + built,
                          folder->file("Components/" + as)));
}

QString StartupWindows::systemFile(const QString &name) const {
  return home(".local/share/corvidane/components/" + name);
}

void StartupWindows::presentInSystem(const QString &name) const {
  QDir().mkpath(home(".local/share/corvidane/components"));
  QFile f(systemFile(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("registered before");
}

QString StartupWindows::log() const {
  QFile f(home("components.log"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
