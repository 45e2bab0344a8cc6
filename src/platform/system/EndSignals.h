#pragma once

#include <QObject>

class QSocketNotifier;

// The signals that end the program from outside: SIGTERM (a logout, a shutdown,
// kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (its terminal closed). The
// handler only writes the signal's number into a pipe; a socket notifier reads it on
// the user-interface thread, in whichever event loop runs there (the main one, a
// modal window's, a DoEvents), and emits received(). A further signal, once one came,
// ends the process in the handler itself with status 128 + its number, so that an
// end held up on the user-interface thread does not keep the process alive.
//
// One object at a time; destroying it restores the default actions.
class EndSignals : public QObject {
  Q_OBJECT
public:
  explicit EndSignals(QObject *parent = nullptr);
  ~EndSignals() override;
  EndSignals(const EndSignals &) = delete;
  EndSignals &operator=(const EndSignals &) = delete;

  // Ends the process at once with the status: no destructor, handler or event of the
  // program runs any more. Buffered standard output is flushed first.
  [[noreturn]] static void endProcess(int status);

signals:
  void received(int signalNumber);

private:
  // The signals taken, in the order they are installed.
  static const int Taken[3];

  // The handler for the signal, the others held while it runs.
  static void setAction(int signalNumber, void (*handler)(int));
  void readPending();

  QSocketNotifier *notifier_ = nullptr;
};
