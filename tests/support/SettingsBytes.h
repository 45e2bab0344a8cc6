#pragma once

#include <QByteArray>
#include <QFile>

#include <random>

// Settings files as the tests write them.
namespace SettingsBytes {

// The settings file the program ships with.
inline QByteArray shipped() {
  QFile f(QStringLiteral(CORVIDANE_SOURCE_DIR "/resources/program/Options/Properties.ini"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes of no pattern, the same at every run.
inline QByteArray noise(qsizetype size) {
  std::mt19937 random(59);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char &b : bytes) {
    b = static_cast<char>(random() & 0xff);
  }
  return bytes;
}

} // namespace SettingsBytes
