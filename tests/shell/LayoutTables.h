#pragma once

#include <QMap>
#include <QRect>
#include <QString>

class Form_Principal;

// Geometry tables of the main window: one row per control, its rectangle in its
// container and whether it is hidden.
struct Row {
  QRect rect;
  bool visible = true;
  bool operator==(const Row &o) const { return rect == o.rect && visible == o.visible; }
};
using Table = QMap<QString, Row>;

// What the window is laid out for.
struct Case {
  int width = 1370;
  int height = 746;
  bool firstPass = false; // a single pass on the designed window, else settled
  bool playlist = false;  // the playing-list panel option ticked
  bool updateBar = false; // the update bar shown
  const char *view = "0"; // the library view mode
  bool coverShown = true; // the sidebar's cover box shown
};

// Every named control of the window, as it stands.
Table dump(const Form_Principal &w);

// The table the layout must give in that case, from the layout rules and the
// built-in skin's sizes; captions take the sizes measured on the live window.
Table expected(const Case &c, const Form_Principal &w);

// The rows of `want` that `got` does not match, one line each.
QString differences(const Table &want, const Table &got);
