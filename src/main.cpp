#include "InstallWindows.h"
#include "core/StartRefusal.h"
#include "platform/forms/DisplaySetup.h"
#include "platform/forms/EventGuard.h"
#include "platform/forms/Form.h"
#include "platform/system/EndSignals.h"
#include "shell/ProgramEnd.h"
#include "startup/Start.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>

int main(int argc, char *argv[]) {
  DisplaySetup::beforeApplication();
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C"); // the player library needs it
  QApplication::setApplicationName("Corvidane");
  QApplication::setQuitOnLastWindowClosed(false);
  Form::setEndWhenLastUnloaded(true);

  installWindows();
  // A logout, a shutdown, a terminal or the display going away ends the program as its
  // close button does; the session manager's request to save writes the same.
  EndSignals endSignals;
  ProgramEnd::install(endSignals);
  EventGuard::run([] { Module_Geral::Main(); });
  // A start refused for its settings or its library has told so, and fails.
  if (StartRefusal::refused()) {
    return EXIT_FAILURE;
  }
  if (Form::loadedForms().isEmpty()) {
    return 0;
  }
  return app.exec();
}
