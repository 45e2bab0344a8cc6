#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs read in a child process while another thread of it cuts file to half its size
// after delay, as another program rewriting the file in place would. The child's
// status: read's result as its exit code, or the signal that ended it.
inline int readWhileCut(const QString &file, std::chrono::milliseconds delay,
                        const std::function<int()> &read) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const QByteArray path = file.toLocal8Bit();
    std::thread cut([&path, delay] {
      std::this_thread::sleep_for(delay);
      struct stat st {};
      if (::stat(path.constData(), &st) == 0) {
        (void)::truncate(path.constData(), st.st_size / 2);
      }
    });
    const int code = read();
    cut.join();
    ::_exit(code);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
    return -1;
  }
  return status;
}
