#include "shell/ProgramEnd.h"

#include "core/Module_Geral.h"
#include "core/StartRefusal.h"
#include "platform/forms/EventGuard.h"
#include "platform/forms/Form.h"
#include "platform/system/EndSignals.h"
#include "shell/Form_Principal.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QSessionManager>
#include <QThread>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>

namespace ProgramEnd {

namespace {

// The main window once made, loading or loaded; null before.
Form_Principal *mainWindowMade() {
  return Form_Principal::exists() ? Form_Principal::instance() : nullptr;
}

// The main window once its load has run to the end; null before.
Form_Principal *mainWindowUp() {
  Form_Principal *w = mainWindowMade();
  return w != nullptr && w->loadFinished() ? w : nullptr;
}

// The library's connection, closed as the main window's destruction closes it, for an
// end that does not wait for that: the write-ahead log is copied into the file and the
// log and its index go.
void closeLibrary(Form_Principal *w) {
  if (w != nullptr) {
    w->Cnn_Biblioteca.Close();
  }
}

// The display's loss. When the connection to the X server breaks, Qt's X11 platform
// warns in the default category and calls exit(1) on the user-interface thread, whether
// it finds the break in its own event handling or Xlib does in a call. The warning comes
// while every object is whole, unlike an exit-time hook, which runs after some statics
// are gone; so the program learns of the loss from the messages Qt hands to the message
// handler, and asks the connection itself whether it broke.
QtMessageHandler shownBy = nullptr;
std::atomic<xcb_connection_t *> display{nullptr};
Qt::HANDLE uiThread = nullptr;
std::atomic<bool> displayLostSeen{false};

// Qt drops a message of a disabled category before any handler sees it, so logging rules
// that switch the default category's warnings off would hide the loss. The filter applies
// the rules as before, remembers what they say of those warnings and lets them through to
// the handler, which shows them only where the rules would have.
QLoggingCategory::CategoryFilter rulesFilter = nullptr;
QLoggingCategory *defaultCategory = nullptr;
std::atomic<bool> defaultWarningsShown{true};

void keepDefaultWarnings(QLoggingCategory *category) {
  rulesFilter(category);
  if (category == defaultCategory) {
    defaultWarningsShown = category->isWarningEnabled();
    category->setEnabled(QtWarningMsg, true);
  }
}

// Whether the rules let the message be shown: Qt takes a message without a category or
// of one named "default" as the default category's.
bool shownByTheRules(QtMsgType type, const QMessageLogContext &context) {
  const bool ofDefault =
      context.category == nullptr || std::strcmp(context.category, "default") == 0;
  return type != QtWarningMsg || !ofDefault || defaultWarningsShown;
}

void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (shownByTheRules(type, context)) {
    shownBy(type, context, text);
  }
  xcb_connection_t *c = display;
  if (c != nullptr && xcb_connection_has_error(c) != 0 && QThread::currentThreadId() == uiThread &&
      !displayLostSeen.exchange(true)) {
    // While the handler runs, Qt prints further messages itself: those of the save
    // follow the rules again.
    defaultCategory->setEnabled(QtWarningMsg, defaultWarningsShown);
    fromOutside(Cause::DisplayLost);
  }
}

// The watches that come with the application's events, for as long as the signals are
// taken: the session's end (the session manager's "die"), which reaches the program as
// Qt's quit event, with which Qt would ask one window after another to close; and the
// messages, while the X connection is there to be asked.
class Watches : public QObject {
public:
  explicit Watches(QObject *parent) : QObject(parent) {
    qApp->installEventFilter(this);
    if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
      uiThread = QThread::currentThreadId();
      display = x11->connection();
      defaultCategory = QLoggingCategory::defaultCategory();
      // The rules' filter is known before the new one runs on any category.
      rulesFilter = QLoggingCategory::installFilter(nullptr);
      QLoggingCategory::installFilter(&keepDefaultWarnings);
      shownBy = qInstallMessageHandler(&watchMessages);
    }
  }
  ~Watches() override {
    if (display != nullptr) {
      display = nullptr;
      qInstallMessageHandler(shownBy);
      QLoggingCategory::installFilter(rulesFilter);
    }
  }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (watched == QCoreApplication::instance() && e->type() == QEvent::Quit) {
      fromOutside(Cause::SessionDie);
    }
    return false;
  }
};

// What a save from outside left unwritten.
struct Saved {
  QStringList unwritten; // the files not written
  bool stopped = false;  // a failure stopped the save
  bool all() const { return !stopped && unwritten.isEmpty(); }
};

// Runs a save from outside with nobody to answer a box; a failure that stops it is named on
// the error output.
Saved saveUnattended(const std::function<QStringList()> &save) {
  const Module_Geral::NobodyToAsk nobody;
  Saved saved;
  try {
    saved.unwritten = save();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "Corvidane: %s\n", e.what());
    saved.stopped = true;
  } catch (...) {
    std::fprintf(stderr, "Corvidane: the save stopped\n");
    saved.stopped = true;
  }
  return saved;
}

// Names on the error output each file a save could not write, where no box can tell them.
void nameUnwritten(const Saved &saved) {
  for (const QString &file : saved.unwritten) {
    std::fprintf(stderr, "Corvidane: %s was not written\n", qUtf8Printable(file));
  }
  std::fflush(stderr);
}

} // namespace

void install(EndSignals &ends) {
  QObject::connect(&ends, &EndSignals::received, &ends, [] { fromOutside(Cause::Signal); });
  QObject::connect(
      qApp, &QGuiApplication::commitDataRequest, &ends,
      [](QSessionManager &manager) { fromOutside(Cause::SessionSave, &manager); },
      Qt::DirectConnection);
  new Watches(&ends);
}

void fromOutside(Cause cause, QSessionManager *manager) {
  switch (cause) {
  case Cause::Signal:
  case Cause::SessionDie: {
    // Unloaded by the close, the window lives until the events run again, which they no
    // longer do.
    const QPointer<Form_Principal> w = mainWindowMade();
    // Before the main window is up (first-run, component-check or import window, or
    // its own load) there is nothing of it to keep, and it is not made to be closed.
    Form_Principal *up = mainWindowUp();
    // The close without its box, and the unloads: nobody may be there to answer one.
    const Module_Geral::NobodyToAsk nobody;
    Saved saved;
    if (up != nullptr) {
      saved = saveUnattended([up] { return up->shutDown(); });
      nameUnwritten(saved);
    }
    EventGuard::run([up] {
      if (up != nullptr) {
        up->Unload();
      }
      Form::End();
    });
    closeLibrary(w);
    // A refused start fails however it ends, its box open or not; so does a close that could
    // not write everything.
    EndSignals::endProcess(StartRefusal::refused() || !saved.all() ? EXIT_FAILURE : 0);
  }
  case Cause::SessionSave:
    if (Form_Principal *w = mainWindowUp()) {
      const Saved saved = saveUnattended([w] { return w->saveForNextStart(); });
      nameUnwritten(saved);
      if (!saved.all() && manager != nullptr) {
        // Whether the manager lets the program ask is asked of it only when there is something
        // to tell. A failed save is answered so; where errors may interact, Qt's answer also
        // calls off a shutdown, and the person the box told stays in the session.
        if (!saved.unwritten.isEmpty() && manager->allowsErrorInteraction()) {
          EventGuard::run([&saved] { Form_Principal::tellUnwritten(saved.unwritten); });
        }
        manager->cancel();
      }
    }
    return;
  case Cause::DisplayLost:
    if (Form_Principal *w = mainWindowUp()) {
      nameUnwritten(saveUnattended([w] { return w->saveForNextStart(); }));
    }
    closeLibrary(mainWindowMade());
    EndSignals::endProcess(1);
  }
}

} // namespace ProgramEnd
