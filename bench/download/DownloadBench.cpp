// Fetches one large file (200 MB, or the size in MB given as the first argument) from a
// local HTTP peer with the download control and with the curl command line, in turns,
// and prints the best time of each, their ratio and the control's peak memory growth.
// The peer runs in this process on 127.0.0.1 and sends the file with sendfile(2), so the
// network side costs both the same and little.
#include "BenchSupport.h"
#include "applibrary/dl.h"
#include "core/Module_Geral.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr int kRounds = 5;

// A minimal HTTP/1.1 file server for one file: answers every GET with the whole file
// (206 with Content-Range when a Range header came), then closes.
class FilePeer {
public:
  explicit FilePeer(const QString &path) : path_(QFile::encodeName(path).toStdString()) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(listener_, 8);
    // The address left its port at zero, so bind picked a free one; reading the address back is
    // how the real number gets known for the URL.
    socklen_t n = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &n);
    port_ = ntohs(a.sin_port);
    // Started last, because run() uses listener_ at once and must find it bound and listening.
    thread_ = std::thread([this] { run(); });
  }
  // The order matters: stop_ is set first, then the shutdown wakes the blocked accept(), whose
  // failure sends run() back to its loop test, where it sees stop_ and ends. Without the wake-up
  // the join would wait for a connection that never comes.
  ~FilePeer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  int port() const { return port_; }

private:
  void run() {
    while (!stop_) {
      const int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) {
        continue;
      }
      // One thread for each connection, so the accept loop is free for the next client while a
      // long transfer runs. The thread is detached: the destructor joins the accept loop only.
      std::thread([this, c] { serve(c); }).detach();
    }
  }
  void serve(int c) {
    std::string request;
    char buffer[4096];
    // The blank line that ends the request may arrive split over two reads, so the search runs
    // over all the text gathered so far and not over the last piece.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
      if (n <= 0) {
        ::close(c);
        return;
      }
      request.append(buffer, static_cast<size_t>(n));
    }
    const int f = ::open(path_.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(f, &st);
    const long long size = st.st_size;
    std::string head;
    // Both spellings are tried as clients differ in case, and the leading line break keeps the
    // match at the start of a header line. The range itself is not parsed: for 200,000,000 bytes
    // the reply says "bytes 0-199999999/200000000" whatever was asked.
    if (request.find("\r\nRange:") != std::string::npos ||
        request.find("\r\nrange:") != std::string::npos) {
      head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-" + std::to_string(size - 1) +
             "/" + std::to_string(size) + "\r\n";
    } else {
      head = "HTTP/1.1 200 OK\r\n";
    }
    head += "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(size) +
            "\r\nConnection: close\r\n\r\n";
    ::send(c, head.data(), head.size(), MSG_NOSIGNAL);
    off_t offset = 0;
    // sendfile() may send less than asked and moves offset on by what it sent, so the loop asks
    // for the rest until offset reaches size. A result of zero or less gives the transfer up.
    while (offset < size) {
      if (::sendfile(c, f, &offset, static_cast<size_t>(size - offset)) <= 0) {
        break;
      }
    }
    ::close(f);
    ::shutdown(c, SHUT_WR);
    // Only the sending side is shut so far. Waiting here until the client closes its end keeps
    // close() from resetting the connection while the last bytes are still on their way.
    while (::recv(c, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(c);
  }

  std::string path_;
  int listener_ = -1;
  int port_ = 0;
  // Written by the thread that destroys the peer and read by the accept loop, hence atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Writing 5 to clear_refs sets the kernel's peak resident size (VmHWM) back to the present one, so
// each round measures its own peak and not that of an earlier one. When the file cannot be opened
// the old peak stays.
void resetPeak() {
  QFile f("/proc/self/clear_refs");
  if (f.open(QIODevice::WriteOnly)) {
    f.write("5");
  }
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
  // Decimal megabytes, matching the division by 1e6 in the figures below: 200 gives 200,000,000
  // bytes.
  const qint64 size = megabytes * 1000 * 1000;

  QTemporaryDir dir;
  Module_Geral::Ficheiro_Propriedades = dir.filePath("Properties.ini"); // default time-out
  const QString source = dir.filePath("source.bin");
  {
    QFile f(source);
    f.open(QIODevice::WriteOnly);
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < block.size(); ++i) {
      block[i] = static_cast<char>((i * 7919) % 251);
    }
    // Writes whole 1 MiB blocks and then the rest: 200,000,000 bytes are 190 blocks and a last
    // piece of 770,560. The enclosing scope closes the file, flushing it before the peer serves
    // it.
    for (qint64 left = size; left > 0; left -= block.size()) {
      f.write(block.constData(), std::min<qint64>(left, block.size()));
    }
  }
  FilePeer peer(source);
  const QString url = QStringLiteral("http://127.0.0.1:%1/source.bin").arg(peer.port());
  const QString target = dir.filePath("target.bin");

  double bestCurl = 1e9, bestDl = 1e9;
  long growthKb = 0;
  bool ok = true;
  for (int round = 0; round < kRounds; ++round) {
    // Removed before each transfer, outside the timed part, so that the size check cannot pass on
    // a file left by the transfer before.
    QFile::remove(target);
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start("curl", {"-s", "-f", "-o", target, url});
    // No time limit. The time taken includes starting the curl process, which the control does not
    // have to pay.
    curl.waitForFinished(-1);
    bestCurl = std::min(bestCurl, clock.nsecsElapsed() / 1e9);
    ok = ok && curl.exitCode() == 0 && QFileInfo(target).size() == size;

    QFile::remove(target);
    dl control;
    QObject::connect(&control, &dl::DownloadErrors,
                     [](const QString &e) { std::fprintf(stderr, "%s\n", qPrintable(e)); });
    resetPeak();
    const long before = statusKb("VmRSS:");
    clock.restart();
    // The call stands left of && so that it runs even after an earlier failure; the other way
    // round, a false ok would skip the download and time nothing.
    ok = control.DownloadFile(url, target) && ok;
    bestDl = std::min(bestDl, clock.nsecsElapsed() / 1e9);
    // Peak since the reset less the resident size just before the download. The largest growth of
    // the rounds is kept, while the times keep the smallest.
    growthKb = std::max(growthKb, statusKb("VmHWM:") - before);
    ok = ok && QFileInfo(target).size() == size;
  }

  const double mb = static_cast<double>(size) / 1e6;
  std::printf("file:        %lld MB, best of %d\n", static_cast<long long>(megabytes), kRounds);
  std::printf("curl (CLI):  %7.3f s  %8.1f MB/s\n", bestCurl, mb / bestCurl);
  std::printf("dl:          %7.3f s  %8.1f MB/s\n", bestDl, mb / bestDl);
  // Both moved the same bytes, so the throughput ratio is the times' ratio turned over: curl 0.20
  // s and dl 0.25 s give 0.80.
  std::printf("dl / curl throughput: %.2f (goal >= 0.90)\n", bestCurl / bestDl);
  std::printf("dl peak RSS growth: %ld KiB\n", growthKb);
  // The exit code tells only whether the transfers succeeded with the right size; missing the
  // throughput goal does not change it.
  return ok ? 0 : 1;
}
