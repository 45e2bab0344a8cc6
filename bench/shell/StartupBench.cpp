// Times the built program from its start as a new process to the first drawing of its
// main window that the X server receives (DAMAGE extension: this bench, a client of the
// same server, is told of the first damage to that window; a box or the component
// window does not count), fifteen times each, alternating, on two program folders that
// differ only in the library: empty, and 50,000 music rows with a now-playing list of
// the same rows. Each start runs in a fresh copy of its folder, so that no start sees
// what an earlier one left; one start of each, not counted, warms the caches first.
// Prints the spread (minimum, median, maximum) and every time of each, and the ratio of
// the medians (goal: big / empty <= 1.5, with every start drawn; exit status 1 when it
// is not met). A start whose main window never draws is reported with its reason: a
// window of the program waiting (a box), its crash or exit, or the time it was given
// running out. Needs an X display (run it under xvfb-run, with xdotool). With --keep
// FOLDER the two program folders are made in FOLDER (empty/ and big/, copied to run/
// for each start) and stay there, for profiling.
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

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr int kWaitMs = 30000; // for one start's first drawing
constexpr double kGoal = 1.5;
// The main window's title (Form_Principal's caption); no other window of the program
// bears it.
constexpr char kMainWindowTitle[] = "Lumavox";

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

// The X server's side of a start: every top-level window made gets a damage object that
// reports once, at the first drawing the server receives in it; the first such report
// from the main window of the process watched is the time taken.
class FirstDrawing {
public:
  ~FirstDrawing() {
    if (x_) {
      xcb_disconnect(x_);
    }
  }

  // Connects to the display; an empty text when it serves, else why not.
  QString connect() {
    x_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x_)) {
      return QStringLiteral("no connection to the X display");
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x_, &xcb_damage_id);
    if (!damage || !damage->present) {
      return QStringLiteral("the X server has no DAMAGE extension");
    }
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(
        x_, xcb_damage_query_version(x_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_, root_, XCB_CW_EVENT_MASK, &events);
    pidAtom_ = atom("_NET_WM_PID");
    nameAtom_ = atom("_NET_WM_NAME");
    xcb_flush(x_);
    return {};
  }

  // Forgets the windows of an earlier start and the events left of it.
  void reset() {
    sync();
    while (xcb_generic_event_t *e = xcb_poll_for_event(x_)) {
      free(e);
    }
    windows_.clear();
  }

  // Waits up to ms for the first drawing in the main window of pid; its monotonic time
  // in ns, 0 when none came, -1 when the connection to the server broke.
  qint64 wait(qint64 pid, int ms) {
    if (xcb_connection_has_error(x_)) {
      return -1;
    }
    pollfd fd{xcb_get_file_descriptor(x_), POLLIN, 0};
    if (poll(&fd, 1, ms) < 0) {
      return 0;
    }
    while (xcb_generic_event_t *e = xcb_poll_for_event(x_)) {
      const qint64 now = monotonicNs();
      const int type = e->response_type & 0x7f;
      qint64 found = 0;
      if (type == XCB_CREATE_NOTIFY) {
        const auto *made = reinterpret_cast<xcb_create_notify_event_t *>(e);
        if (made->parent == root_) {
          const xcb_damage_damage_t damage = xcb_generate_id(x_);
          xcb_damage_create(x_, damage, made->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          windows_[made->window] = false;
          xcb_flush(x_);
        }
      } else if (type == damageEvent_) {
        const auto *drawn = reinterpret_cast<xcb_damage_notify_event_t *>(e);
        const auto w = windows_.find(drawn->drawable);
        if (w != windows_.end() && !w->second) {
          w->second = true;
          if (isMainWindow(drawn->drawable, pid)) {
            found = now;
          }
        }
      }
      free(e);
      if (found != 0) {
        return found;
      }
    }
    return 0;
  }

private:
  void sync() { free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr)); }

  xcb_atom_t atom(const char *name) {
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
  }

  QByteArray property(xcb_window_t w, xcb_atom_t name) {
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        x_, xcb_get_property(x_, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    QByteArray value;
    if (r) {
      value = QByteArray(static_cast<const char *>(xcb_get_property_value(r)),
                         xcb_get_property_value_length(r));
      free(r);
    }
    return value;
  }

  // The window belongs to the process and bears the main window's title.
  bool isMainWindow(xcb_window_t w, qint64 pid) {
    const QByteArray owner = property(w, pidAtom_);
    if (owner.size() != 4 || *reinterpret_cast<const quint32 *>(owner.constData()) != pid) {
      return false;
    }
    return property(w, nameAtom_) == kMainWindowTitle ||
           property(w, XCB_ATOM_WM_NAME) == kMainWindowTitle;
  }

  xcb_connection_t *x_ = nullptr;
  xcb_window_t root_ = 0;
  int damageEvent_ = -1;
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE, nameAtom_ = XCB_ATOM_NONE;
  std::map<xcb_window_t, bool> windows_; // top-level windows, and whether they were drawn in
};

// One start: milliseconds from the start of the process to the first drawing of its
// main window that the X server received, or why there was none.
struct Start {
  double ms = -1;
  QString failure;
};

Start timeOneStart(FirstDrawing &server, const QString &folder) {
  server.reset();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  const qint64 start = monotonicNs();
  p.start(folder + "/corvidane", {});
  if (!p.waitForStarted(5000)) {
    return {-1, QStringLiteral("it did not start: ") + p.errorString()};
  }
  Start result;
  while (p.state() != QProcess::NotRunning && (monotonicNs() - start) / 1000000 < kWaitMs) {
    const qint64 drawn = server.wait(p.processId(), 25);
    if (drawn < 0) {
      result.failure = QStringLiteral("the connection to the X server broke");
      break;
    }
    if (drawn > 0) {
      result.ms = (drawn - start) / 1e6;
      break;
    }
    p.waitForFinished(0);
  }
  if (result.ms < 0 && result.failure.isEmpty()) {
    if (p.state() == QProcess::NotRunning) {
      result.failure = p.exitStatus() == QProcess::CrashExit
                           ? QStringLiteral("it crashed (signal %1)").arg(p.exitCode())
                           : QStringLiteral("it ended with status %1").arg(p.exitCode());
    } else {
      const QStringList windows = visibleWindows(p.processId());
      result.failure = windows.isEmpty() ? QStringLiteral("no drawing in %1 s").arg(kWaitMs / 1000)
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
  FirstDrawing server;
  if (const QString error = server.connect(); !error.isEmpty()) {
    std::fprintf(stderr, "startup_bench: %s\n", qPrintable(error));
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen"); // this process writes files; the server is watched above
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
  const QString fresh = base + QStringLiteral("/run");
  const char *names[2] = {"empty", "big"};
  // One start of a fresh copy of the folder; the copy goes again afterwards.
  const auto startFresh = [&](int k) {
    QDir(fresh).removeRecursively();
    if (!copyFolder(k == 0 ? empty : big, fresh)) {
      return Start{-1, QStringLiteral("its folder could not be copied")};
    }
    const Start s = timeOneStart(server, fresh);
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
        std::printf("%s, %s library: no first drawing: %s\n", qPrintable(which), names[k],
                    qPrintable(s.failure));
        std::fflush(stdout);
      } else if (run >= 0) {
        times[k].push_back(s.ms);
      }
    }
  }
  if (times[0].empty() || times[1].empty()) {
    std::printf("goal not met: no start of the %s library drew its main window\n",
                times[0].empty() ? names[0] : names[1]);
    return 1;
  }
  std::printf("start to the first drawing of the main window the X server received, each start in "
              "a fresh copy of its folder (ms):\n");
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
  std::printf("ratio of the medians big / empty: %.2f (goal <= %.1f, every start drew): "
              "goal %s\n",
              b / e, kGoal, met ? "met" : "not met");
  if (failed > 0) {
    std::printf("%d of %d starts did not draw\n", failed, 2 * (kRuns + 1));
  }
  return met ? 0 : 1;
}
