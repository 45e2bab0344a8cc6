// Times the built program from its start as a new process to the first paint of its
// main window (CORVIDANE_FIRST_PAINT), nine times each, alternating, on two program
// folders that differ only in the library: empty, and 50,000 music rows with a
// now-playing list of the same rows. Prints both medians and the ratio (goal: big /
// empty <= 1.5, with every start painted). A start that never paints is reported with
// its reason: a window of the program waiting (a box), its crash or exit, or the time
// it was given running out. Needs an X display (run it under xvfb-run, with
// xdotool). With --keep FOLDER the two program folders are made in FOLDER (empty/
// and big/) and stay there, for profiling.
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
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 9;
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
    if (QDir(base).exists(QStringLiteral("empty")) || QDir(base).exists(QStringLiteral("big"))) {
      std::fprintf(stderr, "%s already holds empty/ or big/\n", qPrintable(base));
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
  const char *names[2] = {"empty", "big"};
  std::vector<double> times[2];
  int failed = 0;
  for (int run = 0; run < kRuns; ++run) {
    for (int k = 0; k < 2; ++k) {
      const Start s = timeOneStart(k == 0 ? empty : big, mark);
      if (s.ms < 0) {
        ++failed;
        std::printf("start %d, %s library: no first paint: %s\n", run + 1, names[k],
                    qPrintable(s.failure));
        std::fflush(stdout);
        continue;
      }
      times[k].push_back(s.ms);
    }
  }
  if (times[0].empty() || times[1].empty()) {
    std::printf("goal not met: no start of the %s library painted\n",
                times[0].empty() ? names[0] : names[1]);
    return 1;
  }
  const double e = median(times[0]);
  const double b = median(times[1]);
  std::printf("start to first paint, median of %zu and %zu: empty library %.1f ms, "
              "50,000 rows %.1f ms\n",
              times[0].size(), times[1].size(), e, b);
  const bool met = b / e <= kGoal && failed == 0;
  std::printf("ratio big / empty: %.2f (goal <= %.1f, every start painted): goal %s\n", b / e,
              kGoal, met ? "met" : "not met");
  if (failed > 0) {
    std::printf("%d of %d starts did not paint\n", failed, 2 * kRuns);
  }
  return 0;
}
