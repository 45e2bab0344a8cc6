// Times the built program from its start as a new process to the first paint of its
// main window (CORVIDANE_FIRST_PAINT), fifteen times each, alternating, on two program
// folders that differ only in the library: empty, and 50,000 music rows with a
// now-playing list of the same rows. Each start runs in a fresh copy of its folder, so
// that no start sees what an earlier one left; one start of each, not counted, warms
// the caches first. Prints the spread (minimum, median, maximum) and every time of
// each, and the ratio of the medians (goal: big / empty <= 1.5, with every start
// painted; exit status 1 when it is not met). A start that never paints is reported
// with its reason: a window of the program waiting (a box), its crash or exit, or the
// time it was given running out. Needs an X display (run it under xvfb-run, with
// xdotool). With --keep FOLDER the two program folders are made in FOLDER (empty/ and
// big/, copied to run/ for each start) and stay there, for profiling.
#include "BenchSupport.h"
#include "core/clsFlexSettings.h"
#include "library/LibraryFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr int kWaitMs = 30000; // for one start's first paint
constexpr double kGoal = 1.5;

qint64 monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A program folder: the program (hard-linked, else copied) and the staged files,
// with settings that open the main window at once and ask no service.
bool makeFolder(const QString &folder) {
  const QString staged = QStringLiteral(CORVIDANE_STAGED_FOLDER);
  QDir().mkpath(folder);
  for (const char *sub :
       {"Options", "Languages", "Library/Playlist", "Components", "Programs", "Downloads"}) {
    QDir().mkpath(folder + '/' + sub);
  }
  QFile::copy(staged + "/Corvidane.png", folder + "/Corvidane.png");
  QDirIterator files(staged + "/Languages", QDir::Files);
  while (files.hasNext()) {
    const QString f = files.next();
    QFile::copy(f, folder + "/Languages/" + QFileInfo(f).fileName());
  }
  const QString program = folder + "/corvidane";
  if (::link(CORVIDANE_PROGRAM, QFile::encodeName(program).constData()) != 0 &&
      !QFile::copy(QStringLiteral(CORVIDANE_PROGRAM), program)) {
    return false;
  }
  QFile settings(folder + "/Options/Properties.ini");
  if (!settings.open(QIODevice::WriteOnly)) {
    return false;
  }
  settings.write(
      "[Settings]\r\nInstalled_Program=True\r\nLanguage=English\r\nFullScreen=False\r\n"
      "Sound=60\r\n[Preferences]\r\nCheck_Save_Playlist=1\r\nCheck_Updates=0\r\n"
      "Check_Tray=0\r\n[Visualization]\r\nFrame_Playlist=1\r\nFrame_Cover=1\r\n"
      "[Library]\r\nVisualization=0\r\nPlaying_Track=1\r\n[Online]\r\nService_Host=\r\n");
  return true;
}

// Copies a program folder to a new place: the program hard-linked again, every other
// file copied and flushed to the disk, so that no write-back of the copy runs during
// the start timed next.
bool copyFolder(const QString &from, const QString &to) {
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  QDir().mkpath(to);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = to + '/' + QDir(from).relativeFilePath(source);
    if (it.fileInfo().isDir()) {
      if (!QDir().mkpath(target)) {
        return false;
      }
      continue;
    }
    if (it.fileName() == QLatin1String("corvidane") &&
        ::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) {
      continue;
    }
    if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
      return false;
    }
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY);
    if (fd < 0) {
      return false;
    }
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

// The big library and a now-playing list of all its music rows.
bool fillBigLibrary(const QString &folder) {
  const QString db = folder + "/Library/Library.db";
  if (QProcess::execute(CORVIDANE_MAKE_BENCH_LIBRARY, {db}) != 0) {
    return false;
  }
  Db::Connection cn;
  LibraryFile::open(cn, db);
  Db::Recordset rs;
  rs.Open("select * from Tabela_Musica order by Titulo", cn);
  FlexGrid grid;
  grid.setCols(10);
  grid.setRows(1);
  std::vector<QStringList> rows;
  while (!rs.Eof()) {
    QStringList row;
    for (int c = 0; c < 10; ++c) {
      row << rs.Fields(c).Value();
    }
    rows.push_back(row);
    rs.MoveNext();
  }
  grid.setRows(int(rows.size()) + 1);
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < 10; ++c) {
      grid.setTextMatrix(r + 1, c, rows[r][c]);
    }
  }
  clsFlexSettings writer;
  writer.setFlexGrid(&grid);
  return writer.SaveSettings(folder + "/Library/Standard.ini", true, true, true, true);
}

// The names of the visible windows of a process, by xdotool.
QStringList visibleWindows(qint64 pid) {
  QProcess search;
  search.start(QStringLiteral("xdotool"),
               {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "",
                "getwindowname", "%@"});
  if (!search.waitForFinished(5000)) {
    search.kill();
    search.waitForFinished(1000);
    return {};
  }
  return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// One start: milliseconds from the start of the process to its first paint, or why
// there was none.
struct Start {
  double ms = -1;
  QString failure;
};

Start timeOneStart(const QString &folder, const QString &mark) {
  QFile::remove(mark);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CORVIDANE_FIRST_PAINT", mark);
  env.insert("QT_QPA_PLATFORM", "xcb");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  const qint64 start = monotonicNs();
  p.start(folder + "/corvidane", {});
  if (!p.waitForStarted(5000)) {
    return {-1, QStringLiteral("it did not start: ") + p.errorString()};
  }
  Start result;
  while (result.ms < 0 && p.state() != QProcess::NotRunning &&
         (monotonicNs() - start) / 1000000 < kWaitMs) {
    QFile f(mark);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray text = f.readAll().trimmed();
      if (!text.isEmpty()) {
        result.ms = (text.toLongLong() - start) / 1e6;
        break;
      }
    }
    p.waitForFinished(25);
  }
  if (result.ms < 0) {
    if (p.state() == QProcess::NotRunning) {
      result.failure = p.exitStatus() == QProcess::CrashExit
                           ? QStringLiteral("it crashed (signal %1)").arg(p.exitCode())
                           : QStringLiteral("it ended with status %1").arg(p.exitCode());
    } else {
      const QStringList windows = visibleWindows(p.processId());
      result.failure = windows.isEmpty() ? QStringLiteral("no paint in %1 s").arg(kWaitMs / 1000)
                                         : QStringLiteral("a window waiting after %1 s: \"%2\"")
                                               .arg(kWaitMs / 1000)
                                               .arg(windows.join(QStringLiteral("\", \"")));
    }
  }
  p.kill();
  p.waitForFinished(5000);
  return result;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "startup_bench needs an X display: run it under xvfb-run\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen"); // this process only writes files
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  QString base = scratch.path();
  const QStringList args = app.arguments();
  const qsizetype keep = args.indexOf(QStringLiteral("--keep"));
  if (keep > 0) {
    if (keep + 1 >= args.size()) {
      std::fprintf(stderr, "usage: startup_bench [--keep FOLDER]\n");
      return 2;
    }
    base = QDir(args[keep + 1]).absolutePath();
    const QDir holder(base);
    if (holder.exists(QStringLiteral("empty")) || holder.exists(QStringLiteral("big")) ||
        holder.exists(QStringLiteral("run"))) {
      std::fprintf(stderr, "%s already holds empty/, big/ or run/\n", qPrintable(base));
      return 2;
    }
  }
  const QString empty = base + QStringLiteral("/empty");
  const QString big = base + QStringLiteral("/big");
  if (!makeFolder(empty) || !makeFolder(big)) {
    std::fprintf(stderr, "could not make the program folders\n");
    return 1;
  }
  std::printf("writing the 50,000-row library and its now-playing list...\n");
  std::fflush(stdout);
  if (!fillBigLibrary(big)) {
    std::fprintf(stderr, "could not write the big library\n");
    return 1;
  }
  const QString mark = base + QStringLiteral("/first-paint");
  const QString fresh = base + QStringLiteral("/run");
  const char *names[2] = {"empty", "big"};
  // One start of a fresh copy of the folder; the copy goes again afterwards.
  const auto startFresh = [&](int k) {
    QDir(fresh).removeRecursively();
    if (!copyFolder(k == 0 ? empty : big, fresh)) {
      return Start{-1, QStringLiteral("its folder could not be copied")};
    }
    const Start s = timeOneStart(fresh, mark);
    QDir(fresh).removeRecursively();
    return s;
  };
  std::vector<double> times[2];
  int failed = 0;
  for (int run = -1; run < kRuns; ++run) { // run -1 warms the caches, not counted
    for (int k = 0; k < 2; ++k) {
      const Start s = startFresh(k);
      if (s.ms < 0) {
        ++failed;
        const QString which =
            run < 0 ? QStringLiteral("warm-up start") : QStringLiteral("start %1").arg(run + 1);
        std::printf("%s, %s library: no first paint: %s\n", qPrintable(which), names[k],
                    qPrintable(s.failure));
        std::fflush(stdout);
      } else if (run >= 0) {
        times[k].push_back(s.ms);
      }
    }
  }
  if (times[0].empty() || times[1].empty()) {
    std::printf("goal not met: no start of the %s library painted\n",
                times[0].empty() ? names[0] : names[1]);
    return 1;
  }
  std::printf("start to first paint, each start in a fresh copy of its folder (ms):\n");
  const char *labels[2] = {"empty library", "50,000 rows"};
  for (int k = 0; k < 2; ++k) {
    std::vector<double> sorted = times[k];
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %-14s %2zu starts: min %6.1f  median %6.1f  max %6.1f   all:", labels[k],
                sorted.size(), sorted.front(), median(sorted), sorted.back());
    for (const double t : sorted) {
      std::printf(" %.0f", t);
    }
    std::printf("\n");
  }
  const double e = median(times[0]);
  const double b = median(times[1]);
  const bool met = b / e <= kGoal && failed == 0;
  std::printf("ratio of the medians big / empty: %.2f (goal <= %.1f, every start painted): "
              "goal %s\n",
              b / e, kGoal, met ? "met" : "not met");
  if (failed > 0) {
    std::printf("%d of %d starts did not paint\n", failed, 2 * (kRuns + 1));
  }
  return met ? 0 : 1;
}
