// make_bench_library <file> [rows]: writes a benchmark library file.
#include "library/BenchLibrary.h"

#include "platform/db/DbError.h"

#include <QCoreApplication>

#include <cstdio>

// Hands the path to BenchLibrary::make and reports by exit status: 2 without a path, 1 on a
// Db::Error, 0 once make returns.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: make_bench_library <file> [rows]\n");
    return 2;
  }
  // toInt gives 0 for text that is not a number, so "abc" asks for 0 rows, not kRows.
  const int rows = args.size() > 2 ? args[2].toInt() : BenchLibrary::kRows;
  try {
    BenchLibrary::make(args[1], rows);
  } catch (const Db::Error &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
