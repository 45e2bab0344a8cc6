#pragma once

#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

class QWidget;

// Every file of a folder with its bytes, by its path in the folder.
QMap<QString, QByteArray> filesOf(const QString &folder);

// A fresh run for the start-up windows: a program folder with the shipped files, a
// home and a system component folder of its own, messages captured instead of shown;
// every window is gone again afterwards.
class StartupWindows : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The settings file as it is now.
  // The settings file less the program folder the main window's start-up records,
  // and less the preferences its view-mode step saves (whole sections).
  QByteArray settings() const {
    QByteArray bytes = folder->read("Options/Properties.ini");
    const qsizetype at = bytes.indexOf("[Path]\r\nLocation_Of_Program=");
    if (at >= 0) {
      const qsizetype end = bytes.indexOf("\r\n", at + 8);
      bytes.remove(at, (end < 0 ? bytes.size() : end + 2) - at);
    }
    for (const char *section : {"[Preferences]\r\n", "[Visualization]\r\n"}) {
      const qsizetype start = bytes.indexOf(section);
      if (start >= 0) {
        const qsizetype next = bytes.indexOf("\r\n[", start);
        bytes.remove(start, (next < 0 ? bytes.size() : next + 2) - start);
      }
    }
    return bytes;
  }
  void writeSettings(const QByteArray &bytes) const {
    folder->write("Options/Properties.ini", bytes);
  }
  QString home(const QString &relative = {}) const {
    return relative.isEmpty() ? homeDir->path() : homeDir->filePath(relative);
  }
  // A built test component copied into Components under a name.
  void addComponent(const QString &built, const QString &as) const;
  // A file in the system's component folder, as a registered component leaves it.
  void presentInSystem(const QString &name) const;
  QString systemFile(const QString &name) const;
  // The components' log of registrations.
  QString log() const;

  // Ends every window and starts over with a new program folder and home.
  void restart() {
    TearDown();
    SetUp();
  }

  std::unique_ptr<TempProgramFolder> folder;
  std::unique_ptr<QTemporaryDir> homeDir;
  QList<QPair<QString, QString>> messages;

private:
  QByteArray savedHome_, savedData_, savedConfig_;
};
