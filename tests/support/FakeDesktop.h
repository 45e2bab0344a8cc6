#pragma once

#include "support/ExecutableFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

// Stand-ins for the desktop's xdg-open and xdg-user-dir, first on PATH while this
// object lives. xdg-open notes the address it is given, one line per start; both
// leave the environment they were started with.
class FakeDesktop {
public:
  FakeDesktop() : oldPath_(qgetenv("PATH")) {
    write("xdg-open", "printf '%s\\n' \"$1\" >> \"$here/opened\"\n");
    write("xdg-user-dir", "echo \"$here/Desktop\"\n");
    qputenv("PATH", dir_.path().toUtf8() + ":" + oldPath_);
  }
  ~FakeDesktop() { qputenv("PATH", oldPath_); }
  FakeDesktop(const FakeDesktop &) = delete;
  FakeDesktop &operator=(const FakeDesktop &) = delete;

  QString folder() const { return dir_.path(); }

  // The addresses opened so far, once there are at least `count` (or 10 s passed).
  QStringList opened(int count) const {
    QStringList lines;
    waitFor([&] {
      lines = read("opened").split('\n', Qt::SkipEmptyParts);
      return lines.size() >= count;
    });
    return lines;
  }

  // The environment of the latest start of `program`, waited for and then
  // forgotten; empty when it did not start within 10 s.
  QMap<QString, QString> takeEnvironment(const QString &program) const {
    return takeEnvironmentFile(dir_.filePath("env." + program));
  }

  // The same for an `env` listing a program of the test's writes to `path`.
  static QMap<QString, QString> takeEnvironmentFile(const QString &path) {
    QMap<QString, QString> env;
    if (!waitFor([&] { return QFile::exists(path); })) {
      return env;
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    for (const QString &line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
      const qsizetype eq = line.indexOf('=');
      if (eq > 0) {
        env.insert(line.left(eq), line.mid(eq + 1));
      }
    }
    f.remove();
    return env;
  }

private:
  void write(const QString &program, const QByteArray &body) {
    const QByteArray env = "\"$here/env." + program.toUtf8();
    writeExecutable(dir_.filePath(program), "#!/bin/sh\nhere='" + dir_.path().toUtf8() +
                                                "'\nenv > " + env + ".$$\"\nmv " + env + ".$$\" " +
                                                env + "\"\n" + body);
  }
  QString read(const QString &name) const {
    QFile f(dir_.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  template <typename Ready> static bool waitFor(Ready ready) {
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
      if (clock.elapsed() > 10000) {
        return false;
      }
      QThread::msleep(20);
    }
    return true;
  }

  QTemporaryDir dir_;
  QByteArray oldPath_;
};
