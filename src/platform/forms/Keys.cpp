/*
 * Translates Qt key codes to the runtime's own, first by a switch for the named keys, then by
 * ranges.
 */
#include "platform/forms/Keys.h"

#include <Qt>

namespace Keys {

int fromQt(int k) {
  switch (k) {
  case Qt::Key_Backspace:
    return Back;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return Tab;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return Return;
  case Qt::Key_Shift:
    return Shift;
  case Qt::Key_Control:
    return Control;
  case Qt::Key_Escape:
    return Escape;
  case Qt::Key_Space:
    return Space;
  case Qt::Key_PageUp:
    return PageUp;
  case Qt::Key_PageDown:
    return PageDown;
  case Qt::Key_End:
    return End;
  case Qt::Key_Home:
    return Home;
  case Qt::Key_Left:
    return Left;
  case Qt::Key_Up:
    return Up;
  case Qt::Key_Right:
    return Right;
  case Qt::Key_Down:
    return Down;
  case Qt::Key_Insert:
    return Insert;
  case Qt::Key_Delete:
    return Delete;
  default:
    break;
  }
  // Function keys run in sequence in both sets: Qt::Key_F5 lies 4 past Key_F1, so it gives 112 + 4
  // = 116.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) {
    return F1 + (k - Qt::Key_F1);
  }
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
    return k; // same codes
  }
  // No runtime key has code 0, so callers can tell an untranslated key by it.
  return 0;
}

} // namespace Keys
