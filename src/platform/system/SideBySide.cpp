/*
 * Splits work over short-lived threads and the calling one, and holds failures back until all have
 * been joined.
 */
#include "platform/system/SideBySide.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

std::size_t sideBySideParts() {
  return std::size_t(std::clamp(QThread::idealThreadCount(), 1, 4));
}

void runSideBySide(std::size_t parts, const std::function<void(std::size_t)> &part) {
  // One slot per part, so threads store their failures without a lock; the lowest part number, not
  // the earliest failure, decides which is rethrown.
  std::vector<std::exception_ptr> errors(parts);
  const auto run = [&](std::size_t p) {
    try {
      part(p);
    } catch (...) {
      errors[p] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t p = 1; p < parts; ++p) {
    try {
      threads.emplace_back(run, p);
    } catch (const std::system_error &) {
      run(p); // no thread to spare
    }
  }
  if (parts > 0) {
    run(0);
  }
  for (std::thread &t : threads) {
    t.join();
  }
  for (const std::exception_ptr &e : errors) {
    if (e) {
      std::rethrow_exception(e);
    }
  }
}
