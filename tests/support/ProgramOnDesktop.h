#pragma once

#include "support/X11Desktop.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Polls what another process does: unlike WindowTest::waitUntil it runs no event loop of its
// own and sleeps between looks, leaving the cores to it (and leaving a request that waits for
// the events where it is).
bool pollUntil(const std::function<bool()> &condition, int ms = 30000, int pauseMs = 50);

// The built program run in a program folder of the case's own on an X desktop of the suite's
// own (Xvfb and openbox), looked at and driven with xdotool. A case on a desktop of its own
// points screen at it.
class ProgramOnDesktop : public ::testing::Test {
protected:
  // The suite's desktop; none when a tool is missing or it does not start.
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // A program still running is killed.
  void TearDown() override;

  QString file(const QString &relative) const { return dir.filePath(relative); }
  // The folders, and the staged program folder's icon and languages beside the program
  // (hard-linked where it can be), in the case's folder.
  void stageProgram(const QString &program, const QStringList &folders);
  // The program's environment on screen: the X11 platform, no session bus or manager.
  QProcessEnvironment environment() const;

  // xdotool's output on screen.
  QString xdotool(const QStringList &arguments) const;
  // The program's visible windows, by xdotool's ids.
  QStringList visibleWindows() const;
  QSize windowSize(const QString &id) const;

  static inline X11Desktop *desktop = nullptr;
  X11Desktop *screen = nullptr; // the suite's desktop unless the case set its own
  QTemporaryDir dir;
  QProcess program;
};
