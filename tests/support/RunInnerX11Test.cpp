// The desktop tests' runner (X11Desktop::runInner) shown inner runs of its own making: a case
// that passes is a pass; one that fails an EXPECT or an ASSERT, aborts, crashes, skips, a filter
// matching no case or two, a pass followed by a non-zero exit or by a crash, and a case that
// never ends (killed once its time is up) are not.
#include "support/X11Desktop.h"

#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

const char *const PidFileVariable = "CORVIDANE_RUN_INNER_PID_FILE";

struct Row {
  const char *inner;
  const char *says; // on the verdict's first line; empty for a pass
  int ms = X11Desktop::InnerMs;
};

const Row kRows[] = {
    {"X11ToolsRunInnerCase.Passes", ""},
    {"X11ToolsRunInnerCase.FailsAnExpect", "X11ToolsRunInnerCase.FailsAnExpect failed"},
    {"X11ToolsRunInnerCase.FailsAnAssert", "X11ToolsRunInnerCase.FailsAnAssert failed"},
    {"X11ToolsRunInnerCase.Aborts", "crashed (signal 6)"},
    {"X11ToolsRunInnerCase.Segfaults", "crashed (signal 11)"},
    {"X11ToolsRunInnerCase.Skips", "X11ToolsRunInnerCase.Skips skipped"},
    {"X11ToolsRunInnerCase.NoSuchCase", "ran no case"},
    {"X11ToolsRunInnerCase.Passes:X11ToolsRunInnerCase.PassesToo", "ran 2 cases"},
    {"X11ToolsRunInnerCase.PassesThenExitsWith3", "exit status 3"},
    {"X11ToolsRunInnerCase.PassesThenAborts", "crashed (signal 6)"},
    {"X11ToolsRunInnerCase.WaitsForEver", "did not end within 5000 ms, killed", 5000},
};

TEST(X11ToolsRunInner, PassesOnlyOneCaseRunThatPassed) {
  if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  X11Desktop desktop;
  ASSERT_TRUE(desktop.start({}));
  const QTemporaryDir folder;
  const QString pidFile = folder.filePath("pid");
  qputenv(PidFileVariable, QFile::encodeName(pidFile));
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.inner);
    const ::testing::AssertionResult verdict = desktop.runInner(row.inner, row.ms);
    const std::string message = verdict.message();
    if (*row.says == '\0') {
      EXPECT_TRUE(verdict);
      continue;
    }
    EXPECT_FALSE(verdict);
    EXPECT_NE(message.substr(0, message.find('\n')).find(row.says), std::string::npos) << message;
  }
  qunsetenv(PidFileVariable);
  // The run that never ended is gone.
  QFile file(pidFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const pid_t pid = file.readAll().toInt();
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0);
}

// --- The inner runs -----------------------------------------------------------

class X11ToolsRunInnerCase : public ::testing::Test {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside X11ToolsRunInner";
    }
  }
};

TEST_F(X11ToolsRunInnerCase, Passes) {
  SUCCEED();
}

TEST_F(X11ToolsRunInnerCase, PassesToo) {
  SUCCEED();
}

TEST_F(X11ToolsRunInnerCase, FailsAnExpect) {
  EXPECT_EQ(1, 2);
}

TEST_F(X11ToolsRunInnerCase, FailsAnAssert) {
  ASSERT_EQ(1, 2);
}

TEST_F(X11ToolsRunInnerCase, Aborts) {
  std::abort();
}

TEST_F(X11ToolsRunInnerCase, Segfaults) {
  std::raise(SIGSEGV);
}

TEST_F(X11ToolsRunInnerCase, Skips) {
  GTEST_SKIP() << "not run";
}

// The case passes and gtest says so; the program then ends otherwise.
TEST_F(X11ToolsRunInnerCase, PassesThenExitsWith3) {
  std::atexit([] { std::_Exit(3); });
}

TEST_F(X11ToolsRunInnerCase, PassesThenAborts) {
  std::atexit([] { std::abort(); });
}

TEST_F(X11ToolsRunInnerCase, WaitsForEver) {
  QFile file(qEnvironmentVariable(PidFileVariable));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::number(::getpid()));
  file.close();
  WindowTest::waitUntil([] { return false; }, INT_MAX);
}

} // namespace
