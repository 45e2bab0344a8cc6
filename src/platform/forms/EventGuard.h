#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// No exception leaves an event handler into Qt's event loop: the forms runtime
// runs every event it dispatches through EventGuard, and windows connect their
// handlers with connectGuarded. A failure is handed to the reporter (the program
// shows the standard error box; until one is set it is logged) and the event goes on.
namespace EventGuard {

// Where a failure happened: in a handler (reported at once, every time), or in
// layout or painting (reported once per text, after the event has returned, since
// no modal box may run inside a resize or paint).
enum class Context { Handler, Layout };

// Receives the failure's description; empty brings back the log.
using Reporter = std::function<void(const QString &description)>;
void setReporter(Reporter reporter);

// Reports a failure as the context asks; a failure met while one is being reported
// is only logged.
void report(const QString &description, Context context = Context::Handler);

// Runs f; an exception is reported instead of leaving the call.
template <class F> void run(F &&f, Context context = Context::Handler) noexcept {
  try {
    std::forward<F>(f)();
  } catch (const std::exception &e) {
    report(QString::fromUtf8(e.what()), context);
  } catch (...) {
    report(QStringLiteral("Unknown error"), context);
  }
}

// A handler that runs through run(): it takes exactly the arguments the handler
// accepts, so a signal may pass more than the handler wants.
template <class H> struct Guarded {
  H handler;
  template <class... A>
  auto operator()(A &&...args) const
      -> decltype(std::invoke(std::declval<const H &>(), std::forward<A>(args)...), void()) {
    run([&] { std::invoke(handler, std::forward<A>(args)...); });
  }
};

// Binds a member function to its object for Guarded, keeping the argument test.
template <class R, class M> struct Member {
  R *object;
  M method;
  template <class... A>
  auto operator()(A &&...args) const
      -> decltype(std::invoke(std::declval<M>(), std::declval<R *>(), std::forward<A>(args)...)) {
    return std::invoke(method, object, std::forward<A>(args)...);
  }
};

} // namespace EventGuard

// QObject::connect for event handlers: the handler (a member function of the
// receiver, or any callable) runs through EventGuard::run.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, Receiver *receiver,
                                       Handler handler) {
  if constexpr (std::is_member_function_pointer_v<Handler>) {
    return QObject::connect(
        sender, signal, receiver,
        EventGuard::Guarded<EventGuard::Member<Receiver, Handler>>{{receiver, handler}});
  } else {
    return QObject::connect(sender, signal, receiver, EventGuard::Guarded<Handler>{handler});
  }
}
