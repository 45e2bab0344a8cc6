#pragma once

#include "AppLibraryFixture.h"

#include <QImage>

class Form_Principal;

// The App library page of a main window with its skin, English texts and layout,
// over the AppLibrary fixture (its own program folder and the local service).
class AppLibraryPage : public AppLibrary {
protected:
  void SetUp() override;
  void TearDown() override;

  // The [Main] text of a key in the English file.
  static QString text(const char *key);
  static QImage skinImage(const QString &picture);
  // Clicks the category icon and lets the page settle.
  void choose(int icon);
  // Puts these records on the list as the Tools category (icon 0) answers them.
  void showList(const QJsonArray &records, const QJsonObject &archives = {});
  // The tops of the rows, in slot order.
  QList<int> rowTops() const;
  // Records "P01" ... with ids 1 ...
  static QJsonArray numbered(int count);
  // The program "Editor" (id 7, archive Editor.zip) with these votes and downloads.
  static ProgramRecord program(const QString &votes, const QString &downloads = "4",
                               const QString &id = "7");
  // An archive of <titulo>/<titulo>.exe, 200000 bytes served slowly.
  static QJsonObject slowArchive(const QString &titulo);
  // A script with the execute bit that writes the folder it runs in to "marker".
  static QJsonObject programEntry(const QString &titulo);
  static QByteArray waitForFile(const QString &path);

  Form_Principal *w = nullptr;
};
