#pragma once

// Helpers shared by the main window's library files.
#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

class Form_Principal;
class FlexGrid;

namespace LibraryWindow {

// The language's header texts of the music columns 1 to 8 and the movie columns 1 to 6.
QStringList musicTexts(const Form_Principal &f);
QStringList movieTexts(const Form_Principal &f);

// Whether the library is open. A library that could not be opened was reported once,
// at its opening: what reads it afterwards finds no rows and shows no message.
bool libraryOpen(const Form_Principal &f);

// The standard error box for a failure of the library.
void showError(const Db::Error &e);
void showError(long number, const QString &description);

// The column of a grid's rating: 8 on the music grid and the open playlist, 6 on the
// movie grid, -1 on the others.
int ratingColumn(const Form_Principal &f, const FlexGrid *grid);

// The hourglass while an object lives.
class BusyPointer {
public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer &) = delete;
  BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace LibraryWindow
