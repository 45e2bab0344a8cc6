// The library scan on 10,000 small tagged MP3s, or as many as the second argument
// says (one ffmpeg tone copied into folders of 100, each copy tagged by mutagen in one
// Python run; made once in the folder given as the first argument and kept). With
// warm caches, files per second of:
// (a) the tag engine alone reading the files (setting filename, reading six texts);
// (b) the scan: walk, tag reading, one transaction into a library file, and the grid;
// (c) the same scan storing with one commit per row;
// then their ratios, as figures only; and (d) the store of a rebuild over a library of
// as many rows: the time of each of its steps, and the longest wait between two calls
// of the pump (how long a window running the scan could go without answering; the
// goal: at most 200 ms; exit status 1 when it is not met).
#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryScan.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/forms/DoEvents.h"
#include "platform/forms/FlexGrid.h"
#include "platform/system/ProgramFolder.h"
#include "tags/Classe_Tag_Editor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int kPerFolder = 100;
int fileCount = 10000;

bool runProgram(const QString &program, const QStringList &args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, args);
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString filePath(const QString &root, int i) {
  return QStringLiteral("%1/Artist %2/Track %3.mp3")
      .arg(root)
      .arg(i / kPerFolder, 3, 10, QChar('0'))
      .arg(i % kPerFolder, 3, 10, QChar('0'));
}

bool makeTree(const QString &root) {
  if (QFileInfo::exists(filePath(root, fileCount - 1))) {
    return true;
  }
  std::printf("Making %d tagged MP3s in %s\n", fileCount, qPrintable(root));
  QDir().mkpath(root);
  const QString tone = root + "/tone.bin";
  if (!runProgram("ffmpeg",
                  {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                   "sine=frequency=440:sample_rate=44100:duration=1", "-c:a", "libmp3lame", "-b:a",
                   "64k", "-f", "mp3", "-id3v2_version", "0", "-write_id3v1", "0", "-y", tone})) {
    return false;
  }
  for (int i = 0; i < fileCount; ++i) {
    const QString target = filePath(root, i);
    QDir().mkpath(QFileInfo(target).path());
    if (!QFileInfo::exists(target) && !QFile::copy(tone, target)) {
      return false;
    }
  }
  QFile::remove(tone);
  return runProgram("/usr/bin/python3", {CORVIDANE_BENCH_DIR "/tag_scan_tree.py", root});
}

// The best of a few runs, in seconds.
double best(const std::function<void()> &work, int runs = 5) {
  double out = 1e30;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer t;
    t.start();
    work();
    out = std::min(out, double(t.nsecsElapsed()) / 1e9);
  }
  return out;
}

// The scan's walk and tag reading, then a store that commits every row, as a
// store without a transaction does.
void scanCommittingEachRow(const QString &root) {
  LibraryScan scan(LibraryStatements::Table::Music, "mp3");
  scan.setPump([] {
    DoEvents();
    return true;
  });
  scan.walk(root);
  scan.readTags();
  Db::Connection cn;
  LibraryFile::open(cn);
  LibraryStatements::emptyTable(cn, LibraryStatements::Table::Music);
  for (std::size_t i = 0; i < scan.rows().size(); ++i) {
    DoEvents();
    LibraryStatements::insertRow(cn, LibraryStatements::Table::Music, scan.rows()[i], qint64(i));
  }
  FlexGrid grid;
  LibraryGrids::fillScannedGrid(grid, scan, {});
}

// A rebuild's store over the library the scans left, step by step.
bool measureStore(const QString &root) {
  using Step = LibraryScan::StoreStep;
  LibraryScan scan(LibraryStatements::Table::Music, "mp3");
  if (!scan.walk(root) || !scan.readTags()) {
    std::fprintf(stderr, "the store could not be measured: the walk or the tags failed\n");
    return false;
  }
  QElapsedTimer sincePump;
  QElapsedTimer sinceStep;
  qint64 longest = 0;
  Step step = Step::None;
  std::vector<std::pair<Step, qint64>> steps;
  scan.setPump([&] {
    longest = std::max(longest, sincePump.restart());
    if (scan.storeStep() != step) {
      if (step != Step::None) {
        steps.emplace_back(step, sinceStep.elapsed());
      }
      step = scan.storeStep();
      sinceStep.start();
    }
    DoEvents();
    return true;
  });
  QElapsedTimer whole;
  whole.start();
  sincePump.start();
  scan.store();
  longest = std::max(longest, sincePump.elapsed());
  steps.emplace_back(step, sinceStep.elapsed());
  const char *names[] = {"",
                         "old ratings read",
                         "rows written",
                         "indexes built",
                         "pages flushed, commit",
                         "log copied into the file"};
  std::printf("(d) store of %d rows over as many: %lld ms\n", fileCount, whole.elapsed());
  for (const auto &[s, ms] : steps) {
    std::printf("      %-28s %6lld ms\n", names[int(s)], ms);
  }
  std::printf("    longest wait between two pump calls %lld ms (goal <= 200: %s)\n", longest,
              longest <= 200 ? "met" : "NOT met");
  return longest <= 200;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const QString root =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/corvidane-bench-scan";
  if (argc > 2) {
    fileCount = std::max(std::atoi(argv[2]), kPerFolder);
  }
  if (!makeTree(root)) {
    std::fprintf(stderr, "cannot make the files in %s\n", qPrintable(root));
    return 1;
  }
  QTemporaryDir program;
  ProgramFolder::setPath(program.path());
  QDir().mkpath(program.path() + "/Library");

  QStringList files;
  for (int i = 0; i < fileCount; ++i) {
    files << filePath(root, i);
  }
  qsizetype characters = 0;
  const auto readAll = [&] {
    Classe_Tag_Editor t;
    characters = 0;
    for (const QString &f : files) {
      t.setfilename(f);
      characters +=
          (t.Title() + t.Artist() + t.album() + t.Year() + t.Genre() + t.Comments()).size();
    }
  };
  readAll(); // warms the caches
  const double a = best(readAll);

  std::size_t stored = 0;
  const double b = best([&] {
    LibraryScan scan(LibraryStatements::Table::Music, "mp3");
    scan.setPump([] {
      DoEvents();
      return true;
    });
    if (!scan.run(root)) {
      std::fprintf(stderr, "the scan stopped\n");
    }
    FlexGrid grid;
    LibraryGrids::fillScannedGrid(grid, scan, {});
    stored = scan.rows().size();
  });
  const double c = best([&] { scanCommittingEachRow(root); }, 1);

  std::printf("%d files (%lld tag characters), %zu rows stored\n", fileCount, qint64(characters),
              stored);
  std::printf("(a) tag engine alone               %9.0f files/s\n", fileCount / a);
  std::printf("(b) scan, one transaction, grid    %9.0f files/s\n", fileCount / b);
  std::printf("(c) scan, one commit per row, grid %9.0f files/s\n", fileCount / c);
  std::printf("b/a %.2f   c/a %.2f   b/c %.1f\n", a / b, a / c, c / b);
  return measureStore(root) ? 0 : 1;
}
