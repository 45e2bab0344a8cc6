#include "platform/system/SideBySide.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>
#include <numeric>
#include <vector>

std::size_t sideBySideParts() {
  return std::size_t(std::clamp(QThread::idealThreadCount(), 1, 4));
}

void runSideBySide(std::size_t parts, const std::function<void(std::size_t)> &part) {
  std::vector<std::size_t> numbers(parts);
  std::iota(numbers.begin(), numbers.end(), std::size_t(0));
  std::vector<std::exception_ptr> errors(parts);
  QtConcurrent::blockingMap(numbers, [&](std::size_t p) {
    try {
      part(p);
    } catch (...) {
      errors[p] = std::current_exception();
    }
  });
  for (const std::exception_ptr &e : errors) {
    if (e) {
      std::rethrow_exception(e);
    }
  }
}
