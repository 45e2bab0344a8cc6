/*
 * Runs the built program as a separate process on an X desktop and observes it from outside. The
 * suite starts one desktop for its cases, while each case stages its own copy of the program
 * folder and starts the program with environment(). That method and xdotool() dereference screen,
 * so it must be set before either is called.
 */
#include "support/ProgramOnDesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

bool pollUntil(const std::function<bool()> &condition, int ms, int pauseMs) {
  QDeadlineTimer deadline(ms);
  // The condition is looked at before the deadline, so even 0 ms gives one look, and a sleep that
  // runs past the deadline is followed by a last one.
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QThread::msleep(pauseMs);
  }
  return true;
}

void ProgramOnDesktop::SetUpTestSuite() {
  if (!X11Desktop::missingTool().isEmpty()) {
    return;
  }
  desktop = new X11Desktop;
  // A null desktop is how cases learn that there is none to run on.
  if (!desktop->start({})) {
    delete desktop;
    desktop = nullptr;
  }
}

void ProgramOnDesktop::TearDownTestSuite() {
  delete desktop;
  desktop = nullptr;
}

void ProgramOnDesktop::TearDown() {
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished(5000);
  }
}

void ProgramOnDesktop::stageProgram(const QString &program, const QStringList &folders) {
  ASSERT_TRUE(dir.isValid());
  // Languages is added to the caller's folders because QFile::copy makes no folders.
  for (const QString &folder : folders + QStringList{"Languages"}) {
    QDir().mkpath(file(folder));
  }
  const QString staged = QFileInfo(program).path();
  QFile::copy(staged + "/Corvidane.png", file("Corvidane.png"));
  QDirIterator languages(staged + "/Languages", QDir::Files);
  while (languages.hasNext()) {
    const QString f = languages.next();
    QFile::copy(f, file("Languages/" + QFileInfo(f).fileName()));
  }
  // A hard link cannot cross file systems; the program is copied when linking fails.
  if (::link(QFile::encodeName(program).constData(),
             QFile::encodeName(file("corvidane")).constData()) != 0) {
    ASSERT_TRUE(QFile::copy(program, file("corvidane")));
  }
}

QProcessEnvironment ProgramOnDesktop::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", screen->display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DBUS_SESSION_BUS_ADDRESS", NoSessionBus);
  env.remove("SESSION_MANAGER");
  return env;
}

QString ProgramOnDesktop::xdotool(const QStringList &arguments) const {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", screen->display());
  p.setProcessEnvironment(env);
  p.start("xdotool", arguments);
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QStringList ProgramOnDesktop::visibleWindows() const {
  // With --all a window must meet every condition, not just one of them. Dropping empty parts
  // makes no output an empty list.
  return xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(program.processId()),
                  "--name", ""})
      .split('\n', Qt::SkipEmptyParts);
}

QSize ProgramOnDesktop::windowSize(const QString &id) const {
  // Stays invalid, -1 by -1, if xdotool prints no geometry; "WIDTH=800" gives 800 after its
  // 6-character prefix.
  QSize size;
  for (const QString &line : xdotool({"getwindowgeometry", "--shell", id}).split('\n')) {
    if (line.startsWith("WIDTH=")) {
      size.setWidth(line.mid(6).toInt());
    } else if (line.startsWith("HEIGHT=")) {
      size.setHeight(line.mid(7).toInt());
    }
  }
  return size;
}
