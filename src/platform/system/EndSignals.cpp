#include "platform/system/EndSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

const int EndSignals::Taken[3] = {SIGTERM, SIGINT, SIGHUP};

namespace {

// The pipe from the handler to the notifier; -1 while no object is installed.
int readEnd = -1;
int writeEnd = -1;
// Signals seen since the object was installed.
std::atomic<int> seen{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free counter");

extern "C" void onEndSignal(int signalNumber) {
  if (seen.fetch_add(1) > 0) {
    ::_exit(128 + signalNumber);
  }
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
  errno = savedErrno;
}

} // namespace

void EndSignals::setAction(int signalNumber, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // The others wait while the handler runs, so that two at once count one after the other.
  for (int s : Taken) {
    sigaddset(&action.sa_mask, s);
  }
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

EndSignals::EndSignals(QObject *parent) : QObject(parent) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return;
  }
  readEnd = ends[0];
  writeEnd = ends[1];
  seen = 0;
  notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readPending);
  for (int s : Taken) {
    setAction(s, &onEndSignal);
  }
}

EndSignals::~EndSignals() {
  if (notifier_ == nullptr) {
    return;
  }
  for (int s : Taken) {
    setAction(s, SIG_DFL);
  }
  delete notifier_;
  ::close(readEnd);
  ::close(writeEnd);
  readEnd = writeEnd = -1;
}

void EndSignals::readPending() {
  unsigned char number = 0;
  while (::read(readEnd, &number, 1) == 1) {
    emit received(number);
  }
}

void EndSignals::endProcess(int status) {
  std::fflush(nullptr);
  ::_exit(status);
}
