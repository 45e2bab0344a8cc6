#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A program folder of its own for one test: the program's paths point into it
// while the object lives.
class TempProgramFolder {
public:
  // withShipped: copy the shipped language files and settings file into it.
  explicit TempProgramFolder(bool withShipped = false);
  ~TempProgramFolder();

  QString path() const { return dir_.path(); }
  QString file(const QString &relative) const;
  // Writes a file of the folder (made with its folders), bytes as given.
  void write(const QString &relative, const QByteArray &bytes) const;
  QByteArray read(const QString &relative) const;
  // The settings file's path, which the start procedure would set.
  QString settings() const { return file("Options/Properties.ini"); }

private:
  QTemporaryDir dir_;
};
