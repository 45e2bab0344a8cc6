#pragma once

#include <QString>
#include <QStringView>

// The texts of one grid row packed into one string: for each stored cell a length
// (one unit below 0x8000, else two units) followed by its characters. Cells after
// the last stored one read as empty. Keeps a 100,000-row grid small.
namespace FlexCells {

// Number of cells stored in the row.
int count(const QString &packed);
// The text of cell c, or an empty view when it is not stored.
QStringView cell(const QString &packed, int c);
// Sets cell c, storing empty cells before it when needed.
void set(QString &packed, int c, QStringView text);
// Keeps the first n cells.
void truncate(QString &packed, int n);
// Puts an empty cell at position c, moving the following ones right.
void insert(QString &packed, int c);
// Removes cell c, moving the following ones left.
void remove(QString &packed, int c);

} // namespace FlexCells
