// Requests and file copies of the HTTP layer against slow and hostile peers: the
// time-out bounds the whole transfer, the windows' events run while the caller
// waits, a cancel or the program's end stops the wait, and nothing is deleted under
// a waiting caller.
#include "ServicePeer.h"
#include "platform/net/FileDownload.h"
#include "platform/net/HttpRequest.h"
#include "platform/system/EventPump.h"
#include "support/FullDisk.h"
#include "support/TickCounter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace {

class NetWait : public ::testing::Test {
protected:
  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }
  void SetUp() override {
    ASSERT_TRUE(peer->running());
    peer->reset();
    Net::setTimeoutSeconds(60);
  }
  void TearDown() override { Net::setTimeoutSeconds(60); }

  static QString url(const QString &path) { return peer->host() + path; }
  // A GET of the page; false when it failed (NetError).
  static bool get(Net::HttpRequest &request, const QString &path) {
    request.open("GET", url(path));
    try {
      request.send();
    } catch (const Net::NetError &) {
      return false;
    }
    return true;
  }
  QString target() const { return dir.filePath("Filme.srt"); }
  QStringList files() const {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  void writeOld() {
    QFile f(target());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  QByteArray read() {
    QFile f(target());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  static std::unique_ptr<ServicePeer> peer;
  QTemporaryDir dir;
};

std::unique_ptr<ServicePeer> NetWait::peer;

TEST_F(NetWait, ATrickleEndsWithinTheTimeOutWhileTheEventsRun) {
  const int timeout = 2;
  Net::setTimeoutSeconds(timeout);
  peer->trickle("/lumavox/comunidade.asp");
  peer->trickle("/subtitles/slow.srt");
  writeOld();

  {
    TickCounter ticker;
    QElapsedTimer clock;
    clock.start();
    Net::HttpRequest request;
    request.open("GET", url("/lumavox/comunidade.asp"));
    try {
      request.send();
      ADD_FAILURE() << "a trickle must fail the request";
    } catch (const Net::NetError &e) {
      EXPECT_EQ(e.number(), Net::CannotConnect); // timed out
    }
    EXPECT_LT(clock.elapsed(), (timeout + 5) * 1000);
    EXPECT_GE(clock.elapsed(), timeout * 1000 - 200);
    EXPECT_GE(ticker.ticks(), 10) << "the events did not run while the request waited";
    EXPECT_TRUE(request.responseBody().isEmpty());
  }
  {
    TickCounter ticker;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Net::URLDownloadToFile(url("/subtitles/slow.srt"), target()));
    EXPECT_LT(clock.elapsed(), (timeout + 5) * 1000);
    EXPECT_GE(ticker.ticks(), 10);
    EXPECT_EQ(read(), "old");
    EXPECT_EQ(files(), QStringList{"Filme.srt"}); // no partial or temporary file
  }
}

TEST_F(NetWait, AFullDiskKeepsTheOldFile) {
  writeOld();
  FullDisk disk(dir.path());
  EXPECT_FALSE(Net::URLDownloadToFile(url("/subtitles/filme_pt.srt"), target()));
  EXPECT_EQ(read(), "old");
  QStringList left = files();
  left.removeAll(".filler"); // what fills the disk
  EXPECT_EQ(left, QStringList{"Filme.srt"});
}

TEST_F(NetWait, ACancelFromATimerEndsTheWait) {
  peer->trickle("/lumavox/comunidade.asp");
  peer->trickle("/subtitles/slow.srt");
  writeOld();

  Net::HttpRequest request;
  QTimer::singleShot(300, [&request] { request.abort(); });
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(get(request, "/lumavox/comunidade.asp"));
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(request.readyState(), 0);
  EXPECT_EQ(request.status(), 0);
  EXPECT_TRUE(request.responseBody().isEmpty());

  bool cancelled = false;
  QTimer::singleShot(300, [&cancelled] { cancelled = true; });
  clock.start();
  EXPECT_FALSE(Net::URLDownloadToFile(url("/subtitles/slow.srt"), target(),
                                      [&cancelled] { return cancelled; }));
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(read(), "old");
  EXPECT_EQ(files(), QStringList{"Filme.srt"});

  // The request object serves again once opened anew.
  peer->reset();
  ASSERT_TRUE(get(request, "/lumavox/comunidade.asp"));
  EXPECT_EQ(request.readyState(), 4);
  EXPECT_EQ(request.status(), 200);
}

TEST_F(NetWait, TheProgramEndingEndsTheWait) {
  peer->trickle("/lumavox/comunidade.asp");
  int readyState = -1;
  qint64 took = -1;
  // The request waits inside a handler of the running program, which is then told to end.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
    QElapsedTimer clock;
    clock.start();
    Net::HttpRequest request;
    if (get(request, "/lumavox/comunidade.asp")) {
      readyState = request.readyState();
    }
    took = clock.elapsed();
  });
  QCoreApplication::exec();
  EXPECT_EQ(readyState, 0);
  EXPECT_GE(took, 0);
  EXPECT_LT(took, 5000);
}

TEST_F(NetWait, ASecondRequestFromAPumpedEventAndDeletionsWaitForTheCaller) {
  // The first request's answer comes after half a second; a pumped timer starts a
  // second request meanwhile, which waits out the whole time-out. The first goes on
  // during that wait and is not timed out by it.
  Net::setTimeoutSeconds(2);
  peer->delay("/lumavox/comunidade.asp", 0.5);
  peer->trickle("/lumavox/carregarrecentes.asp");
  auto *window = new QObject; // stands for a window closed while its request waits
  QPointer<QObject> watched(window);
  bool innerFailed = false, aliveAfterInner = false;
  QTimer::singleShot(100, [window] { window->deleteLater(); });
  QTimer::singleShot(200, [&] {
    Net::HttpRequest inner;
    innerFailed = !get(inner, "/lumavox/carregarrecentes.asp?total=30");
    aliveAfterInner = !watched.isNull();
  });
  Net::HttpRequest outer;
  ASSERT_TRUE(get(outer, "/lumavox/comunidade.asp"));
  EXPECT_EQ(outer.readyState(), 4);
  EXPECT_EQ(outer.status(), 200);
  EXPECT_TRUE(innerFailed);
  EXPECT_TRUE(aliveAfterInner);
  // Alive while the waiting caller goes on; deleted once the events run again.
  EXPECT_FALSE(watched.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

TEST_F(NetWait, AnAnswerOverTheCapIsNotTaken) {
  // No length, or a length announced beyond the cap.
  for (const qint64 announced : {qint64(-1), qint64(10) << 30}) {
    SCOPED_TRACE(announced);
    peer->endless("/lumavox/comunidade.asp", announced);
    Net::HttpRequest request;
    ASSERT_TRUE(get(request, "/lumavox/comunidade.asp"));
    EXPECT_EQ(request.readyState(), 3);
    EXPECT_EQ(request.status(), 200);
    EXPECT_TRUE(request.responseBody().isEmpty());
  }
}

TEST(EventPump, RunsEventsOnItsIntervalOnlyOnTheUserInterfaceThread) {
  int ticks = 0;
  QTimer::singleShot(0, [&ticks] { ++ticks; });
  EventPump pump;
  EXPECT_TRUE(pump.run());
  EXPECT_EQ(ticks, 1);
  QTimer::singleShot(0, [&ticks] { ++ticks; });
  EXPECT_TRUE(pump.run()); // within the interval: nothing runs
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(pump.runNow());
  EXPECT_EQ(ticks, 2);

  bool offThread = true;
  std::thread worker([&offThread] {
    EventPump elsewhere;
    offThread = EventPump::onUserInterfaceThread() || !elsewhere.runNow();
  });
  worker.join();
  EXPECT_FALSE(offThread);
}

} // namespace
