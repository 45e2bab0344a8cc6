#pragma once

// A GoogleTest printer for QString, so that a failed comparison shows the text. Every test file
// gets this header first (a forced include), so that all of a test program print alike.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}
