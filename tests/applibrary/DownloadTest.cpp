/*
 * Downloads from a local ServicePeer and checks the events sent, the result returned and what
 * stays on disk. The fixture shares one peer among its tests and resets it before each, while the
 * folder, the control and its event record are new every time. DownloadFile returns only when the
 * transfer is over, but it lets events run meanwhile, which is how timers and progress handlers
 * can cancel it. The query of a /files/ address tells the peer how to answer, for example size for
 * the body and short for one cut early.
 */
#include "ServicePeer.h"
#include "applibrary/DownloadEngine.h"
#include "applibrary/Module_Zip.h"
#include "applibrary/Modulo_Download.h"
#include "applibrary/dl.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "support/TempProgramFolder.h"
#include "support/TickCounter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DownloadFileName, TakesTheLastSegmentWithADot) {
  struct Case {
    QString endereco, nome;
  };
  const QList<Case> cases = {
      {"http://h.pt/lumavox/applibrary/programas/app.zip", "app.zip"},
      {"https://h.pt/files/song.mp3", "song.mp3"},
      {"HTTP://h.pt/app.zip", ""},
      {"ftp://h.pt/app.zip", ""},
      {"http://h.pt/folder/", ""},
      {"http://h.pt/app./", ""},
      {"http://h.pt/app.", ""},
      {"http://h.pt/.x", ".x"},
      {"http://example.com", "example.com"},
      {"http://localhost", ""},
      {"http://", ""},
      {"h", ""},
      {"", ""},
      // Names that could leave their folder or are no names at all.
      {"http://h.pt/..", ""},
      {"http://h.pt/a.zip/", ""},
      {"http://h.pt/dir\\..\\a.zip", ""},
      {"http://h.pt/a\nb.zip", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Modulo_Download::Nome_do_Ficheiro(c.endereco), c.nome) << c.endereco.toStdString();
  }
}

// Records the events of one control as text.
struct Registo {
  // The lambdas hold this and the connections name no receiver to end them, so a Registo must not
  // be copied or moved, and no event may come once it is gone.
  explicit Registo(dl &control) {
    QObject::connect(&control, &dl::DownloadEvents,
                     [this](const QString &s) { eventos << "events:" + s; });
    QObject::connect(&control, &dl::DownloadErrors,
                     [this](const QString &s) { eventos << "error:" + s; });
    QObject::connect(&control, &dl::DownloadProgress,
                     [this](const QString &s) { eventos << "progress:" + s; });
    QObject::connect(&control, &dl::DowloadComplete, [this] { eventos << "complete"; });
  }
  QStringList eventos;
  // The prefix keeps the kind of each event, so one list serves both for checking the order and
  // for picking out errors or progress.
  QStringList erros() const { return eventos.filter(QRegularExpression("^error:")); }
  bool completo() const { return eventos.contains("complete"); }
  QStringList progresso() const { return eventos.filter(QRegularExpression("^progress:")); }
};

// The values repeat every 251 bytes, which does not divide 1024. A 1024-byte piece that is lost,
// doubled or misplaced therefore changes the content: byte 1024 is 20, not 0.
QByteArray pattern(int size) {
  QByteArray b(size, '\0');
  for (int i = 0; i < size; ++i) {
    b[i] = static_cast<char>(i % 251);
  }
  return b;
}

// A file that is missing or cannot be opened also reads as empty, so a test that expects an empty
// file has to check that it exists as well.
QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Download : public ::testing::Test {
protected:
  static void SetUpTestSuite() { peer = std::make_unique<ServicePeer>(); }
  static void TearDownTestSuite() { peer.reset(); }
  void SetUp() override {
    ASSERT_TRUE(peer->running());
    peer->reset();
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    // In seconds. Tests that depend on the time-out write their own value before they start a
    // download.
    Module_INI::Escrever_INI("Online", "Timeout", "5", folder.settings());
  }
  QString url(const QString &path) const { return peer->host() + path; }
  QString dest(const QString &name = "file.bin") const { return folder.file("Downloads/" + name); }
  // Everything in the Downloads folder, so stray temporary files show.
  QStringList downloads() const {
    return QDir(folder.file("Downloads"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  static std::unique_ptr<ServicePeer> peer;
  TempProgramFolder folder{true};
  dl control;
  // Declared after control because it connects to it while being built; it is also destroyed
  // first.
  Registo registo{control};
};

std::unique_ptr<ServicePeer> Download::peer;

TEST_F(Download, WithContentLengthInPiecesAndInOrder) {
  qint64 sizeAtCompletion = -1;
  // Measured inside the handler: by the time completion is announced, the file must already have
  // its final name and all its bytes.
  QObject::connect(&control, &dl::DowloadComplete,
                   [&] { sizeAtCompletion = QFileInfo(dest()).size(); });
  QStringList progressSeen;
  QObject::connect(&control, &dl::DownloadProgress, [&](const QString &) {
    // Every progress comes after its piece is written; the file takes its name only at the end.
    progressSeen << QString::number(QFileInfo::exists(dest()));
  });
  ASSERT_TRUE(control.DownloadFile(url("/files/a.bin?size=5000"), dest()));
  // The whole file is asked for as an open range from byte 0.
  EXPECT_EQ(peer->lastHeader("Range"), "bytes=0-");
  EXPECT_EQ(readFile(dest()), pattern(5000));
  EXPECT_EQ(sizeAtCompletion, 5000);
  EXPECT_EQ(registo.eventos.first(), "events:Getting file information");
  EXPECT_EQ(registo.eventos.last(), "complete");
  // One report comes for each 1024-byte piece, rounded to the nearest percent: 1024 of 5000 is
  // 20.48, so 20; 2048 is 40.96, so 41; the last piece brings the 5000 and 100.
  EXPECT_EQ(registo.progresso(), QStringList({"progress:20", "progress:41", "progress:61",
                                              "progress:82", "progress:100"}));
  EXPECT_TRUE(registo.erros().isEmpty());
  // A "1" would mean that the destination name existed while pieces were still arriving.
  EXPECT_FALSE(progressSeen.contains("1"));
  EXPECT_EQ(downloads(), QStringList({"file.bin"}));
  EXPECT_FALSE(control.CancelRequested());
}

TEST_F(Download, WithoutContentLengthReadsToTheEnd) {
  ASSERT_TRUE(control.DownloadFile(url("/files/a.bin?size=3000&nolength=1"), dest()));
  EXPECT_EQ(readFile(dest()), pattern(3000));
  EXPECT_TRUE(registo.completo());
  EXPECT_TRUE(registo.progresso().isEmpty()); // no length, no percentage

  // A plain 200 answer (no range served) and an empty body.
  peer->override("/files/plain.txt", 200, "hello");
  ASSERT_TRUE(control.DownloadFile(url("/files/plain.txt"), dest("plain.txt")));
  EXPECT_EQ(readFile(dest("plain.txt")), "hello");
  // A length of 0 is a finished download, not a missing one: it succeeds and leaves an empty file.
  ASSERT_TRUE(control.DownloadFile(url("/files/empty.bin?size=0"), dest("empty.bin")));
  EXPECT_TRUE(QFileInfo(dest("empty.bin")).isFile());
  EXPECT_EQ(QFileInfo(dest("empty.bin")).size(), 0);
}

TEST_F(Download, RefusedStatusesAreReported) {
  struct Case {
    QString path, message;
  };
  QList<Case> cases = {
      {"/files/x.bin?status=204", "Nothing to download!"},
      {"/files/x.bin?status=401", "Authorization failed!"},
      {"/files/x.bin?status=404", "The file, \"%1/files/x.bin?status=404\" was not found!"},
      {"/files/x.bin?status=500",
       "The server returned the following response:\r\rHTTP/1.0 500 Internal Server Error\r"},
  };
  // The peer closes the connection without a word, so the message has no status line to quote and
  // says <nothing>.
  peer->closeWithoutAnswer("/files/silent.bin");
  cases.append(
      Case{"/files/silent.bin", "The server returned the following response:\r\r<nothing>"});
  for (const Case &c : cases) {
    registo.eventos.clear();
    // Laid down again for each case: a refused answer must leave the file already at the
    // destination as it was.
    QFile old(dest());
    old.open(QIODevice::WriteOnly);
    old.write("kept");
    old.close();
    EXPECT_FALSE(control.DownloadFile(url(c.path), dest())) << c.path.toStdString();
    // Only the 404 text has a %1 for the host; for the others arg returns the text unchanged, with
    // a warning from Qt.
    EXPECT_EQ(registo.erros(), QStringList({"error:" + c.message.arg(peer->host())}));
    EXPECT_FALSE(registo.completo());
    // A failure raises this flag too, so it cannot tell a failure from a user's cancel. The error
    // event can.
    EXPECT_TRUE(control.CancelRequested());
    EXPECT_EQ(readFile(dest()), "kept");
  }
}

TEST_F(Download, UnreachableAndRefusedAddresses) {
  const QList<QString> addresses = {
      QStringLiteral("http://127.0.0.1:%1/x.bin").arg(closedPort()),
      QStringLiteral("file:///etc/hostname"),
  };
  for (const QString &address : addresses) {
    registo.eventos.clear();
    EXPECT_FALSE(control.DownloadFile(address, dest()));
    ASSERT_EQ(registo.erros().size(), 1);
    // Only the frame of the message is compared, as the words between depend on the kind of
    // failure.
    EXPECT_TRUE(registo.erros()[0].startsWith("error:Error: "));
    EXPECT_TRUE(registo.erros()[0].endsWith(" occurred."));
    EXPECT_TRUE(downloads().isEmpty());
  }
}

TEST_F(Download, AFailureAfterTheLengthKeepsTheFileThatWasThere) {
  QFile old(dest());
  old.open(QIODevice::WriteOnly);
  old.write("older file");
  old.close();
  // The peer announces 5000 bytes and stops after 2000. The pieces that did arrive must not reach
  // the older file, and the listing shows that no temporary file stays beside it.
  EXPECT_FALSE(control.DownloadFile(url("/files/a.bin?size=5000&short=2000"), dest()));
  EXPECT_EQ(registo.erros(), QStringList({"error:The connection with the server was reset."}));
  EXPECT_FALSE(registo.completo());
  EXPECT_EQ(readFile(dest()), "older file");
  EXPECT_EQ(downloads(), QStringList({"file.bin"}));
}

TEST_F(Download, ALengthAboveTheFreeSpaceIsRefused) {
  // An exabyte, beyond any 32-bit count and any test machine's disk.
  EXPECT_FALSE(control.DownloadFile(url("/files/big.bin?announce=1000000000000000000"), dest()));
  EXPECT_EQ(registo.erros(),
            QStringList({"error:There is not enough free space on disk for this file."}));
  EXPECT_TRUE(downloads().isEmpty());
}

TEST_F(Download, ALengthTooLargeToCountIsAFailure) {
  // 10^20 does not fit in 64 bits: it must not pass for "no length".
  EXPECT_FALSE(control.DownloadFile(url("/files/big.bin?announce=100000000000000000000"), dest()));
  EXPECT_EQ(registo.erros(), QStringList({"error:Error: Overflow occurred."}));
  EXPECT_FALSE(registo.completo());
  EXPECT_TRUE(downloads().isEmpty());
}

TEST_F(Download, AServerHoldingTheConnectionEndsWithinTheTimeOut) {
  const int timeout = 4;
  Module_INI::Escrever_INI("Online", "Timeout", QString::number(timeout), folder.settings());
  QElapsedTimer clock;

  // The whole announced body arrived: done at once, whatever the server does next.
  clock.start();
  // hold keeps the connection open after the body. Waiting for the peer to close would run into
  // the 4 second time-out.
  ASSERT_TRUE(control.DownloadFile(url("/files/a.bin?size=3000&hold=60"), dest()));
  EXPECT_LT(clock.elapsed(), timeout * 1000);
  EXPECT_EQ(readFile(dest()), pattern(3000));

  // A short body, then silence: a failure after the time-out, not twice it.
  registo.eventos.clear();
  clock.restart();
  EXPECT_FALSE(
      control.DownloadFile(url("/files/a.bin?size=5000&short=2000&hold=60"), dest("short.bin")));
  // The limit is 6 seconds: room for one time-out of 4, but not for two in a row, which would take
  // 8.
  EXPECT_LT(clock.elapsed(), timeout * 1500);
  EXPECT_EQ(registo.erros(), QStringList({"error:The connection with the server was reset."}));
  EXPECT_FALSE(QFileInfo::exists(dest("short.bin")));
}

TEST_F(Download, APeerThatKeepsSendingIsNotCutByATotalTime) {
  // Three pieces 0.7 s apart: longer than the time-out in all, never silent that long.
  Module_INI::Escrever_INI("Online", "Timeout", "1", folder.settings());
  QElapsedTimer clock;
  clock.start();
  // 3072 bytes make three pieces of 1024. The time-out of 1 second counts silence between pieces,
  // so it must start again with each one.
  ASSERT_TRUE(control.DownloadFile(url("/files/a.bin?size=3072&slow=700"), dest()));
  EXPECT_GT(clock.elapsed(), 1000);
  EXPECT_TRUE(registo.erros().isEmpty());
  EXPECT_EQ(readFile(dest()), pattern(3072));

  // A trickle (8 bytes a second) goes on too, while the window answers: a cancel
  // from a timer ends it.
  Module_INI::Escrever_INI("Online", "Timeout", "60", folder.settings());
  peer->trickle("/files/trickle.bin");
  TickCounter ticker;
  // The timer fires while DownloadFile is still on the stack, so the cancel gets in only if the
  // transfer keeps the event loop turning. The ticks counted below prove the same.
  QTimer::singleShot(1500, &control, [&] { control.cancel(); });
  registo.eventos.clear();
  clock.restart();
  EXPECT_FALSE(control.DownloadFile(url("/files/trickle.bin"), dest("trickle.bin")));
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_GE(ticker.ticks(), 10);
  EXPECT_FALSE(registo.progresso().isEmpty());
  // A cancel is not an error: the call returns false and no message is sent.
  EXPECT_TRUE(registo.erros().isEmpty());
  // file.bin is left from the first half of the test; the cancelled trickle adds nothing.
  EXPECT_EQ(downloads(), QStringList({"file.bin"}));
}

TEST_F(Download, TheProgramEndingStopsItAsACancel) {
  peer->trickle("/files/trickle.bin");
  // Both start at values the call should not leave, so the checks at the end also prove that the
  // handler ran to its end.
  bool result = true;
  qint64 took = -1;
  // The download runs inside a handler of the running program, which is then told to end.
  QTimer::singleShot(0, [&] {
    // The exit falls due while DownloadFile waits inside this handler. Unless the transfer gives
    // up, the handler cannot return and neither can exec.
    QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
    QElapsedTimer clock;
    clock.start();
    result = control.DownloadFile(url("/files/trickle.bin"), dest());
    took = clock.elapsed();
  });
  QCoreApplication::exec();
  EXPECT_FALSE(result);
  EXPECT_GE(took, 0);
  EXPECT_LT(took, 5000);
  EXPECT_TRUE(registo.erros().isEmpty());
  EXPECT_TRUE(control.CancelRequested());
  EXPECT_TRUE(downloads().isEmpty());
}

TEST_F(Download, AReaderThatPausesLongerThanTheTimeOutGoesOn) {
  // The transfer waits while the reader is busy: that is no stall of the server.
  Module_INI::Escrever_INI("Online", "Timeout", "1", folder.settings());
  // The sleep happens once, at the first progress. It lasts 2.5 seconds against a time-out of 1,
  // with most of the three million bytes still to be handed over.
  bool slept = false;
  QObject::connect(&control, &dl::DownloadProgress, [&](const QString &) {
    if (!slept) {
      slept = true;
      QThread::msleep(2500);
    }
  });
  ASSERT_TRUE(control.DownloadFile(url("/files/a.bin?size=3000000"), dest()));
  EXPECT_TRUE(registo.erros().isEmpty());
  EXPECT_EQ(readFile(dest()), pattern(3000000));
}

TEST_F(Download, CancelledMidway) {
  QObject::connect(&control, &dl::DownloadProgress, [&](const QString &p) {
    // 40000 bytes come in 40 pieces, and the fourth brings 4096 bytes, 10.24 percent, reported as
    // 10. Fewer than ten reports in all shows that the cancel takes hold soon after and does not
    // wait for the end.
    if (p.toInt() >= 10) {
      control.cancel();
    }
  });
  EXPECT_FALSE(control.DownloadFile(url("/files/a.bin?size=40000&slow=5"), dest()));
  EXPECT_TRUE(registo.erros().isEmpty());
  EXPECT_FALSE(registo.completo());
  EXPECT_LT(registo.progresso().size(), 10);
  EXPECT_TRUE(control.CancelRequested());
  EXPECT_TRUE(downloads().isEmpty());
}

TEST_F(Download, CancelledWhileWaitingForTheAnswer) {
  peer->delay("/files/late.bin", 3);
  // The answer is held back for 3 seconds, so the cancel at 200 ms arrives before any header. The
  // first event then stays the only one: no progress, error or completion follows.
  QTimer::singleShot(200, &control, [&] { control.cancel(); });
  EXPECT_FALSE(control.DownloadFile(url("/files/late.bin?size=10"), dest()));
  EXPECT_EQ(registo.eventos, QStringList({"events:Getting file information"}));
  EXPECT_TRUE(downloads().isEmpty());
  // The next call starts afresh.
  peer->reset();
  // The cancel flag left by the call before must be cleared here, or this download would stop at
  // once.
  EXPECT_TRUE(control.DownloadFile(url("/files/a.bin?size=10"), dest()));
}

TEST_F(Download, MakesOneMissingFolderLevelOnly) {
  const QString one = folder.file("Downloads/New/file.bin");
  ASSERT_TRUE(control.DownloadFile(url("/files/a.bin?size=100"), one));
  EXPECT_EQ(readFile(one).size(), 100);

  registo.eventos.clear();
  // Two levels are missing here. The call fails and must not leave the first of them behind.
  const QString two = folder.file("Downloads/Missing/Too/file.bin");
  EXPECT_FALSE(control.DownloadFile(url("/files/a.bin?size=100"), two));
  ASSERT_EQ(registo.erros().size(), 1);
  // Only the start is compared, as the rest names the particular error.
  EXPECT_TRUE(registo.erros()[0].startsWith("error:Cannot write file to disk.\r\rError "));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Downloads/Missing")));

  // A folder the call made goes again when the download fails.
  registo.eventos.clear();
  // The folder Gone is made for this download, and the short body then makes the download fail.
  EXPECT_FALSE(control.DownloadFile(url("/files/a.bin?size=5000&short=10"),
                                    folder.file("Downloads/Gone/file.bin")));
  EXPECT_FALSE(QFileInfo::exists(folder.file("Downloads/Gone")));
}

// The engine sends the same signals by itself, so a transfer needs no widget.
TEST_F(Download, TheEngineWorksWithoutAControl) {
  DownloadEngine engine;
  int completions = 0;
  QObject::connect(&engine, &DownloadEngine::DowloadComplete, [&] { ++completions; });
  ASSERT_TRUE(engine.DownloadFile(url("/files/a.bin?size=2500"), dest()));
  EXPECT_EQ(readFile(dest()), pattern(2500));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(registo.eventos.isEmpty()); // the fixture's control took no part
}

// Follows a program from its address to its unpacked file. Each step needs the one before, so a
// failed download or extraction ends the test there.
TEST_F(Download, AProgramArchiveDownloadsAndUnpacks) {
  const QString archive = folder.file("Programs/Notas.zip");
  const QString address = url("/lumavox/applibrary/programas/Notas.zip");
  EXPECT_EQ(Modulo_Download::Nome_do_Ficheiro(address), "Notas.zip");
  ASSERT_TRUE(control.DownloadFile(address, archive));
  ASSERT_TRUE(Module_Zip::Extrair_Ficheiros(archive, "*.*", folder.file("Programs"), true));
  EXPECT_EQ(readFile(folder.file("Programs/Notas/Notas.exe")), "program Notas");
}

} // namespace
