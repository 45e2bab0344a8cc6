/*
 * Sets up Qt, then runs the GoogleTest cases.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>

#ifdef CORVIDANE_WINDOW_TESTS
#include "InstallWindows.h"
#endif

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  // Comes after QApplication, whose constructor sets the locale from the environment on Unix.
  std::setlocale(LC_NUMERIC, "C");
#ifdef CORVIDANE_WINDOW_TESTS
  installWindows();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
