// Times the grid file and the grid control on large lists and prints the figures:
// save and load of a 10,000-row grid file, the load of a 50,000-row one (the now-playing
// list a big library starts with), fill, paint, scroll, select and sort of a 100,000-row
// grid, and the memory the 100,000 rows take.
#include "BenchSupport.h"
#include "core/Module_Geral.h"
#include "core/clsFlexSettings.h"
#include "platform/forms/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kCols = 10;

// A music-list row: path, title, artist, album, year, genre, comment, folder,
// rating, id.
QString cell(int r, int c) {
  switch (c) {
  case 0:
    return QString("/home/user/Music/Artist %1/Album %2/%3 - Track.mp3")
        .arg(r % 500)
        .arg(r % 37)
        .arg(r);
  case 1:
    return QString("Song title number %1").arg(r);
  case 2:
    return QString("Artist %1").arg(r % 500);
  case 3:
    return QString("Album %1").arg(r % 37);
  case 4:
    return QString::number(1970 + r % 50);
  case 5:
    return QStringLiteral("Rock");
  case 6:
    return r % 3 ? QString() : QStringLiteral("A comment");
  case 7:
    return QString("/home/user/Music/Artist %1").arg(r % 500);
  case 8:
    return QString::number(r % 6);
  default:
    return QString::number(r);
  }
}

// The texts of 1,000 rows, made once so that a fill times the grid alone.
const std::vector<QString> &pool() {
  static std::vector<QString> texts;
  if (texts.empty()) {
    for (int r = 0; r < 1000; ++r) {
      for (int c = 0; c < kCols; ++c) {
        texts.push_back(cell(r * 7 + 1, c));
      }
    }
  }
  return texts;
}

void fillMusic(FlexGrid &g, int dataRows) {
  const std::vector<QString> &texts = pool();
  g.setRows(dataRows + 1);
  for (int c = 0; c < kCols; ++c) {
    g.setTextMatrix(0, c, QString("Column %1").arg(c));
  }
  for (int r = 1; r <= dataRows; ++r) {
    const QString *row = &texts[size_t(r % 1000) * kCols];
    for (int c = 0; c < kCols; ++c) {
      g.setTextMatrix(r, c, row[c]);
    }
  }
}

FlexGrid *musicGrid(QWidget *parent) {
  auto *g = new FlexGrid(parent);
  g->setFixedCols(0);
  g->setCols(kCols);
  g->setSelectionMode(FlexGrid::flexSelectionByRow);
  g->setColWidth(0, 0);
  g->setRowHeight(0, 270);
  return g;
}

int failures = 0;

// Wall-clock and processor time of the work (a busy machine disturbs the second less).
struct Timing {
  double wall, cpu;
};
Timing timeMs(const std::function<void()> &work) {
  QElapsedTimer t;
  const double cpu0 = cpuMs();
  t.start();
  work();
  return {double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu0};
}

void report(const char *what, double value, const char *unit, double target, double cpu = -1) {
  const bool ok = target <= 0 || value < target;
  if (!ok) {
    ++failures;
  }
  std::printf("%-44s %8.1f %-3s", what, value, unit);
  if (cpu >= 0) {
    std::printf(" (processor %6.1f ms)", cpu);
  }
  if (target > 0) {
    std::printf("  target < %.0f %s: %s", target, unit, ok ? "ok" : "OVER");
  }
  std::printf("\n");
}

void report(const char *what, Timing t, double target) {
  report(what, t.wall, "ms", target, t.cpu);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  Module_Geral::replaceMessageBox(
      [](const QString &, const QString &text) { std::printf("message: %s\n", qPrintable(text)); });
  QTemporaryDir dir;
  pool();

  // Grid control with 100,000 rows.
  {
    QWidget window;
    window.resize(1000, 700);
    FlexGrid *g = musicGrid(&window);
    g->setGeometry(0, 0, 1000, 700);
    window.show();
    QApplication::processEvents();
    const long before = residentKb();
    const Timing fill = timeMs([&] { fillMusic(*g, 100000); });
    const long after = residentKb();
    QPixmap canvas(g->viewport()->size());
    const Timing paint = timeMs([&] {
      g->viewport()->render(&canvas);
      QApplication::processEvents();
    });
    const Timing scroll = timeMs([&] {
      for (int top = 1; top < 100000; top += 5000) {
        g->setTopRow(top);
        g->viewport()->render(&canvas);
      }
    });
    const Timing select = timeMs([&] {
      g->setRow(50000);
      g->setCol(0);
      g->setColSel(kCols - 1);
      g->setTopRow(49990);
      g->viewport()->render(&canvas);
    });
    const Timing sort = timeMs([&] {
      g->setRow(0);
      g->setCol(2);
      g->setSort(FlexGrid::flexSortGenericAscending);
      g->viewport()->render(&canvas);
    });
    // Lists that grow one row at a time, as the browse lists and drops do.
    FlexGrid *grown = musicGrid(&window);
    const Timing grow = timeMs([&] {
      grown->setRows(1);
      for (int r = 1; r <= 100000; ++r) {
        grown->setRows(r + 1);
        grown->setTextMatrix(r, 1, pool()[size_t(r % 1000) * kCols + 1]);
      }
    });
    const Timing add = timeMs([&] {
      for (int r = 1; r <= 100000; ++r) {
        grown->AddItem(QStringLiteral("\tAdded row"));
      }
    });
    report("fill 100,000 rows x 10 columns (TextMatrix)", fill, 200);
    report("paint one screen", paint, 0);
    report("scroll and paint 20 screens", scroll, 0);
    report("select a row and paint", select, 0);
    report("sort 100,000 rows on a text column", sort, 0);
    report("grow a list row by row to 100,000 rows", grow, 0);
    report("add 100,000 rows more with AddItem", add, 0);
    report("memory taken by the 100,000 rows", double(after - before) / 1024.0, "MB", 100);
    report("whole process", double(residentKb()) / 1024.0, "MB", 0);
  }
  // Grid file of 10,000 rows.
  {
    QWidget window;
    FlexGrid *g = musicGrid(&window);
    fillMusic(*g, 10000);
    const QString file = dir.filePath("Standard.ini");
    const Timing save = timeMs([&] {
      clsFlexSettings s;
      s.setFlexGrid(g);
      s.SaveSettings(file, true, true, true, true);
    });
    FlexGrid *back = musicGrid(&window);
    const Timing load = timeMs([&] {
      clsFlexSettings s;
      s.setFlexGrid(back);
      s.LoadSettings(file, true, true, true, true);
    });
    std::printf("grid file of 10,000 rows x %d columns: %lld bytes\n", kCols, QFile(file).size());
    report("save (SaveSettings, all four sections)", save, 100);
    report("load (LoadSettings, all four sections)", load, 100);
    if (back->Rows() != 10001 || back->TextMatrix(10000, 9) != g->TextMatrix(10000, 9)) {
      std::printf("load gave a different grid\n");
      ++failures;
    }
  }
  // The now-playing list of a big library, loaded as at start-up: into an emptied
  // grid, the reader's document freed at the end. Median of five loads.
  {
    QWidget window;
    FlexGrid *g = musicGrid(&window);
    fillMusic(*g, 50000);
    const QString file = dir.filePath("Big.ini");
    clsFlexSettings writer;
    writer.setFlexGrid(g);
    writer.SaveSettings(file, true, true, true, true);
    std::vector<double> wall, cpu;
    for (int run = 0; run < 5; ++run) {
      FlexGrid *back = musicGrid(&window);
      back->setRows(1);
      const Timing load = timeMs([&] {
        clsFlexSettings s;
        s.setFlexGrid(back);
        s.LoadSettings(file, true, true, true, true);
      });
      wall.push_back(load.wall);
      cpu.push_back(load.cpu);
      if (back->Rows() != 50001 || back->TextMatrix(50000, 0) != g->TextMatrix(50000, 0)) {
        std::printf("load gave a different grid\n");
        ++failures;
      }
      delete back;
    }
    std::printf("grid file of 50,000 rows x %d columns: %lld bytes\n", kCols, QFile(file).size());
    report("load (LoadSettings), median of 5", Timing{median(wall), median(cpu)}, 0);
  }

  return failures == 0 ? 0 : 1;
}
