#pragma once

#include <QString>

// A library of realistic rows for benchmarks: music laid out as a folder tree of
// artists and albums, with titles, tags, comments and ratings of the lengths a real
// collection has (some accented, some empty), and a few movies.
namespace BenchLibrary {

inline constexpr int kRows = 50000;

// Writes the library file (created as the program creates it, indexes included),
// replacing any file at that path. The same seed gives the same rows.
void make(const QString &file, int musicRows = kRows, unsigned seed = 1);

// Runs make_bench_library (built beside the benchmarks) to write the file, so that
// the caller's process does not hold the memory the writing used. False when it failed.
bool makeInOwnProcess(const QString &file, int musicRows = kRows);

} // namespace BenchLibrary
