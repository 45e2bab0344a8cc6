#pragma once

#include "support/WindowTestHelpers.h"
#include "support/X11Desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The user's steps at the desktop, each taken once the program shows what it waits for. A
// timer takes them, so they go on from whichever event loop runs, the modal waits included;
// a step never waits itself (its click runs on in xdotool). A step that waits too long
// fails the case and hides the modal windows, so that every wait ends.
class UserSteps : public QObject {
public:
  struct Step {
    std::string waitsFor;
    std::function<::testing::AssertionResult()> ready;
    std::function<void()> act;
  };

  template <class F> static std::function<::testing::AssertionResult()> when(F condition) {
    return [condition] { return ::testing::AssertionResult(bool(condition())); };
  }

  static constexpr int StepMs = 15000;

  // Takes the steps in order, each within stepMs of the one before; each call starts a list
  // of its own. A step still not ready then is not taken, nor any after it.
  ::testing::AssertionResult take(std::vector<Step> steps, int stepMs = StepMs) {
    steps_ = std::move(steps);
    next_ = 0;
    missed_.clear();
    stepMs_ = stepMs;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, this, [this] { tick(); });
    deadline_.setRemainingTime(stepMs_);
    timer.start(50);
    WindowTest::waitUntil([this] { return next_ == steps_.size() || !missed_.empty(); },
                          int(steps_.size() + 1) * stepMs_);
    timer.stop();
    for (const std::unique_ptr<QProcess> &p : tools_) {
      p->waitForFinished(10000);
    }
    if (!missed_.empty()) {
      return ::testing::AssertionFailure() << "waited in vain for " << missed_;
    }
    if (next_ != steps_.size()) {
      return ::testing::AssertionFailure() << "stopped before " << steps_[next_].waitsFor;
    }
    return ::testing::AssertionSuccess();
  }

  // A real click, left to run.
  void click(QWidget *w) { X11Tools::startClick(tool(), w); }
  // A click of that button at a point of the screen.
  void clickAt(QPoint at, int button = 1) {
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2", "click",
             QString::number(button)});
  }
  void key(const QString &name) { xdotool({"key", name}); }
  void type(const QString &text) { xdotool({"type", "--delay", "40", text}); }
  void xdotool(const QStringList &arguments) { tool().start("xdotool", arguments); }

private:
  QProcess &tool() {
    tools_.push_back(std::make_unique<QProcess>());
    return *tools_.back();
  }

  void tick() {
    if (busy_ || next_ == steps_.size() || !missed_.empty()) {
      return;
    }
    busy_ = true;
    const ::testing::AssertionResult ready = steps_[next_].ready();
    if (ready) {
      steps_[next_].act();
      ++next_;
      deadline_.setRemainingTime(stepMs_);
    } else if (deadline_.hasExpired()) {
      missed_ = steps_[next_].waitsFor + " (" + ready.message() + ")";
      for (int i = 0; i < 10 && QApplication::activeModalWidget() != nullptr; ++i) {
        QApplication::activeModalWidget()->hide();
      }
    }
    busy_ = false;
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::string missed_;
  QDeadlineTimer deadline_;
  int stepMs_ = StepMs;
  bool busy_ = false;
  std::vector<std::unique_ptr<QProcess>> tools_;
};
