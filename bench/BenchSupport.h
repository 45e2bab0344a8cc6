#pragma once

// Measuring helpers the benchmark programs share.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

// The number after field on its line of a file of /proc/self, -1 when it cannot be read.
inline qint64 procNumber(const char *file, const char *field) {
  QFile f(QStringLiteral("/proc/self/") + QLatin1String(file));
  if (!f.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray &line : f.readAll().split('\n')) {
    if (line.startsWith(field)) {
      return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
  }
  return -1;
}

// A kB field of /proc/self/status ("VmRSS:", "VmHWM:"), -1 when it cannot be read.
inline long statusKb(const char *field) {
  return long(procNumber("status", field));
}

// The bytes this process has read by system calls so far (the "rchar" of /proc/self/io,
// reads served by the system's file cache included), -1 when it cannot be read.
inline qint64 bytesRead() {
  return procNumber("io", "rchar:");
}

// Qt's offscreen platform unless the environment names one; call it before the
// application object is made.
inline void preferOffscreen() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

// Resident memory of this process in kB.
inline long residentKb() {
  return statusKb("VmRSS:");
}

// Processor time of the whole process, every thread of it, in milliseconds: work
// handed to helper threads counts too.
inline double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// User and system seconds of a resource usage.
inline double cpuSeconds(const rusage &r) {
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The middle value (the upper one of an even count), 0 for none.
inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// CPU seconds of an mpv process playing `seconds` of the file; -1 when it does not start.
inline double mpvCpu(const QString &file, double seconds) {
  const QByteArray length = "--length=" + QByteArray::number(seconds);
  const QByteArray path = file.toUtf8();
  const char *argv[] = {"mpv",       "--no-config",    "--ao=null",        "--vo=null",
                        "--ytdl=no", "--really-quiet", length.constData(), path.constData(),
                        nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "mpv", nullptr, nullptr, const_cast<char **>(argv), environ) != 0) {
    return -1;
  }
  int status = 0;
  rusage r{};
  wait4(pid, &status, 0, &r);
  return cpuSeconds(r);
}
