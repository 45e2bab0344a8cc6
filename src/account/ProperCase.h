#pragma once

#include <QString>

namespace Account {

// Every word with its first letter in upper case and the rest in lower case;
// words are separated by blanks, tabs and line breaks.
QString properCase(const QString &text);

} // namespace Account
