#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>

// The video tests want the X11 platform; without a display they run offscreen
// and skip.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
