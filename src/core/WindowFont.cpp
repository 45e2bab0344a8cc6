/*
 * Builds the font from a family list, so a machine without Verdana falls to DejaVu Sans.
 */
#include "core/WindowFont.h"

#include <QStringList>

namespace Module_Geral {

QFont verdanaFont(double points, bool bold, bool underline) {
  QFont f;
  f.setFamilies({"Verdana", "DejaVu Sans"});
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

} // namespace Module_Geral
