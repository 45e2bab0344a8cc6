// The library on 50,000 music rows, printed with ratios:
// (1) opening the whole-music statement and filling the music grid, beside the same
//     statement stepped through the sqlite3 C API reading every column as UTF-16
//     through the title index, with the bytes that line reads from the file: on its
//     first, cold walk (a new connection, SQLite's cache empty, the file dropped from
//     the system's cache where the system lets it) and on a further, warm one;
// (2) one filter keystroke (query and refill) with one- and two-letter prefixes,
//     beside the same query on a copy of the file without indexes, with the bytes
//     each keystroke reads;
// (3) the memory the open recordsets and the filled grid take (the process's whole
//     resident growth), beside the UTF-16 size of the rows' texts.
// Processor times are the whole process's, helper threads included. The library is
// read through SQLite's page cache (no mapping), so a page read twice shows in the
// bytes read.
#include "BenchSupport.h"
#include "library/BenchLibrary.h"

#include "library/LibraryFile.h"
#include "library/LibraryGrids.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/SideBySide.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

const QStringList kTexts = {"Título", "Artista",    "Álbum", "Ano",
                            "Género", "Comentário", "Pasta", "Classificação"};

// Wall-clock and processor time (which a busy machine disturbs less) of the best of
// a few runs, in milliseconds.
struct Timing {
  double wall = 1e30, cpu = 1e30;
};
Timing bestMs(const std::function<void()> &work, int runs = 5) {
  Timing best;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    const double cpu0 = cpuMs();
    t.start();
    work();
    best.wall = std::min(best.wall, double(t.nsecsElapsed()) / 1e6);
    best.cpu = std::min(best.cpu, cpuMs() - cpu0);
  }
  return best;
}

int failures = 0;

void goal(bool ok) {
  std::printf("  %s\n", ok ? "ok" : "OVER");
  if (!ok) {
    ++failures;
  }
}

// The statement stepped through the C API, every column read as UTF-16.
qint64 stepWithCApi(sqlite3 *db, const char *sql) {
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  qint64 units = 0;
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < cols; ++c) {
      const void *text = sqlite3_column_text16(st, c);
      if (text) {
        units += sqlite3_column_bytes16(st, c) / 2;
      }
    }
  }
  sqlite3_finalize(st);
  return units;
}

// Drops the file's pages from the system's cache (clean once flushed, so no root is
// needed); false when the system refused.
bool dropFromSystemCache(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) {
    return false;
  }
  const bool dropped = ::fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
  ::close(fd);
  return dropped;
}

// UTF-16 bytes of every text of the recordset's rows.
qint64 utf16Bytes(Db::Recordset &rs) {
  qint64 bytes = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    for (int c = 0; c < rs.FieldCount(); ++c) {
      bytes += 2 * rs.Fields(c).Value().size();
    }
  }
  rs.MoveFirst();
  return bytes;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  const QString file = LibraryFile::path();
  std::printf("library of %d music rows: ", BenchLibrary::kRows);
  std::fflush(stdout);
  QElapsedTimer made;
  made.start();
  if (!BenchLibrary::makeInOwnProcess(file)) {
    std::printf("could not be made\n");
    return 1;
  }
  std::printf("made in %.0f ms, %lld bytes; large reads in %d parts\n", double(made.elapsed()),
              (long long)QFile(file).size(), int(sideBySideParts()));

  Db::Connection Cnn_Biblioteca;
  Db::Recordset Rs_Musica, Rs_Filmes;
  FlexGrid Grelha_Musica;

  // (3) first, while the process holds nothing else.
  const long before = statusKb("VmRSS:");
  LibraryStatements::Conectar_a_Base_de_Dados(Cnn_Biblioteca, Rs_Musica, Rs_Filmes);
  LibraryGrids::fillMusicGrid(Grelha_Musica, Rs_Musica, kTexts);
  const long after = statusKb("VmRSS:");
  const qint64 textBytes = utf16Bytes(Rs_Musica) + utf16Bytes(Rs_Filmes);
  const double grownMb = double(after - before) / 1024.0;
  const double textMb = double(textBytes) / (1024.0 * 1024.0);

  // (1) The first walk, cold: a new connection, the file out of the system's cache.
  const char *whole = "SELECT * FROM Tabela_Musica ORDER BY Titulo";
  const qint64 fileBytes = QFile(file).size();
  bool dropped = dropFromSystemCache(file);
  if (QFile::exists(file + "-wal")) {
    dropped = dropFromSystemCache(file + "-wal") && dropped;
  }
  double coldMs = 0, coldCpu = 0;
  qint64 coldRead = 0, coldFromDisk = 0;
  {
    Db::Connection fresh;
    LibraryFile::open(fresh, file);
    const qint64 read0 = bytesRead(), disk0 = procNumber("io", "read_bytes:");
    const double cpu0 = cpuMs();
    QElapsedTimer t;
    t.start();
    stepWithCApi(fresh.handle(), whole);
    coldMs = double(t.nsecsElapsed()) / 1e6;
    coldCpu = cpuMs() - cpu0;
    coldRead = bytesRead() - read0;
    coldFromDisk = procNumber("io", "read_bytes:") - disk0;
  }
  // Cold for the system too when the disk gave at least half the bytes.
  const bool systemCold = dropped && 2 * coldFromDisk >= coldRead;
  stepWithCApi(Cnn_Biblioteca.handle(), whole);
  const Timing capi = bestMs([&] { stepWithCApi(Cnn_Biblioteca.handle(), whole); });
  const qint64 read0 = bytesRead();
  stepWithCApi(Cnn_Biblioteca.handle(), whole);
  const qint64 capiRead = bytesRead() - read0;
  const Timing open = bestMs([&] { LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca); });
  const Timing openAndFill = bestMs([&] {
    LibraryStatements::openWholeMusic(Rs_Musica, Cnn_Biblioteca);
    LibraryGrids::fillMusicGrid(Grelha_Musica, Rs_Musica, kTexts);
  });
  std::printf("(1) whole music, open and fill the grid  %7.1f ms (processor %.1f; open %.1f)\n",
              openAndFill.wall, openAndFill.cpu, open.wall);
  std::printf("    same statement stepped, C API, UTF-16 %7.1f ms (processor %.1f)\n", capi.wall,
              capi.cpu);
  std::printf("    its first walk, cold (a new connection, SQLite's cache empty; %s): %.1f ms "
              "(processor %.1f)\n",
              systemCold ? "the file dropped from the system's cache, read from the disk"
              : dropped  ? "the file dropped from the system's cache, yet served from it"
                         : "the system's cache kept the file",
              coldMs, coldCpu);
  std::printf("    bytes it reads %.1f MB (%.1f MB from the disk), %.2f x the library file's "
              "%.1f MB, goal <= 1:",
              double(coldRead) / 1e6, double(coldFromDisk) / 1e6,
              double(coldRead) / double(fileBytes), double(fileBytes) / 1e6);
  goal(coldRead <= fileBytes);
  std::printf("    a further walk, warm, on the grid's connection: bytes it reads %.1f MB, "
              "%.2f x the file, goal <= 2:",
              double(capiRead) / 1e6, double(capiRead) / double(fileBytes));
  goal(double(capiRead) <= 2.0 * double(fileBytes));
  const double ratio1 = openAndFill.cpu / capi.cpu;
  std::printf("    ratio of processor times %.2f, goal <= 1.5:", ratio1);
  goal(ratio1 <= 1.5);

  // (2) A copy of the file without indexes.
  const QString bare = dir.filePath("bare.db");
  QFile::copy(file, bare);
  Db::Connection noIndexes;
  noIndexes.Open(bare);
  for (const char *index : {"Musica_Titulo", "Musica_Artista", "Musica_Album", "Musica_Genero",
                            "Musica_Ficheiro", "Musica_ID"}) {
    noIndexes.Execute(QStringLiteral("DROP INDEX ") + index);
  }
  // Prefixes: every letter, and the first two letters of a title every 2,000 rows
  // (what a user would type).
  QStringList one, two;
  for (char c = 'a'; c <= 'z'; ++c) {
    one << QString(QChar(c));
  }
  for (Rs_Musica.MoveFirst(); !Rs_Musica.Eof(); Rs_Musica.MoveNext()) {
    if (Rs_Musica.AbsolutePosition() % 2000 == 0) {
      two << Rs_Musica.Fields("Titulo").Value().left(2).toLower();
    }
  }
  FlexGrid other;
  Db::Recordset bareRs;
  for (const QStringList &prefixes : {one, two}) {
    struct Run {
      QString prefix;
      qint64 rows;
      Timing keystroke, query, unindexed;
      qint64 read; // bytes one keystroke reads
    };
    std::vector<Run> runs;
    for (const QString &prefix : prefixes) {
      Run run{prefix, 0, {}, {}, {}, 0};
      run.keystroke = bestMs(
          [&] {
            LibraryStatements::openMusicFilter(Rs_Musica, Cnn_Biblioteca, prefix);
            LibraryGrids::fillMusicGrid(Grelha_Musica, Rs_Musica, kTexts);
          },
          3);
      run.rows = Rs_Musica.RecordCount();
      const qint64 before = bytesRead();
      LibraryStatements::openMusicFilter(Rs_Musica, Cnn_Biblioteca, prefix);
      LibraryGrids::fillMusicGrid(Grelha_Musica, Rs_Musica, kTexts);
      run.read = bytesRead() - before;
      run.query =
          bestMs([&] { LibraryStatements::openMusicFilter(Rs_Musica, Cnn_Biblioteca, prefix); }, 3);
      run.unindexed = bestMs(
          [&] {
            LibraryStatements::openMusicFilter(bareRs, noIndexes, prefix);
            LibraryGrids::fillMusicGrid(other, bareRs, kTexts);
          },
          3);
      runs.push_back(run);
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run &a, const Run &b) { return a.keystroke.wall < b.keystroke.wall; });
    // A filter that matches less than a tenth of the table is read through the indexes.
    const Run *worstIndexed = nullptr;
    for (const Run &r : runs) {
      if (r.rows * 10 < BenchLibrary::kRows) {
        worstIndexed = &r;
      }
    }
    const char *names[] = {"median", "worst", "worst through the indexes"};
    const Run *picked[] = {&runs[runs.size() / 2], &runs.back(), worstIndexed};
    for (int i = 0; i < 3; ++i) {
      if (picked[i] == nullptr) {
        continue;
      }
      const Run &r = *picked[i];
      std::printf("(2) %s of %d %s-letter prefixes: \"%s\", %5lld rows: query and refill %5.1f "
                  "ms (processor %5.1f, query %5.1f; %.1f MB read); without indexes %5.1f ms "
                  "(x%.1f); goal < 30 ms:",
                  names[i], int(runs.size()), prefixes == one ? "one" : "two", qPrintable(r.prefix),
                  (long long)r.rows, r.keystroke.wall, r.keystroke.cpu, r.query.cpu,
                  double(r.read) / 1e6, r.unindexed.wall, r.unindexed.wall / r.keystroke.wall);
      goal(r.keystroke.wall < 30);
    }
  }

  // (3)
  std::printf("(3) resident growth of the process with the open recordsets and the filled grid "
              "%.1f MB, texts in UTF-16 %.1f MB\n",
              grownMb, textMb);
  std::printf("    ratio %.2f, goal <= 2:", grownMb / textMb);
  goal(grownMb / textMb <= 2.0);
  return failures;
}
