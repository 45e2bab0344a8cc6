#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class Form_Principal;

// What the main window's online members share.
namespace OnlinePage {

// The logged-in user's name from the session store; empty when there is none.
QString loggedInUser();
// The kept headers of the music-link grids (Grid_Shop_Col_1..4) and of the person
// grids (Grid_Community_Col_1..8).
QStringList shopHeaders(const Form_Principal &w);
QStringList communityHeaders(const Form_Principal &w);
// The colour of the open tab's caption (&H00CBB534).
QColor openTabColour();

} // namespace OnlinePage
