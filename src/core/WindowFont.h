#pragma once

#include <QFont>

namespace Module_Geral {

// Verdana at the size given (or the closest face installed): the windows' font.
QFont verdanaFont(double points = 8.25, bool bold = false, bool underline = false);

} // namespace Module_Geral
