/*
 * Lowers the whole text, then raises the first character after each separator: "ANA-MARIA silva"
 * gives "Ana-maria Silva".
 */
#include "account/ProperCase.h"

namespace Account {

QString properCase(const QString &text) {
  QString out = text.toLower();
  bool wordStart = true;
  for (QChar &c : out) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      wordStart = true;
    } else if (wordStart) {
      c = c.toUpper();
      wordStart = false;
    }
  }
  return out;
}

} // namespace Account
