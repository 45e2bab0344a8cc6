#pragma once

#include <QString>

// Small text rules shared by the tag reader and writer.
namespace Texto_Tag {

// A decimal number, as a user would type it: blanks around, a sign, digits, one point.
bool Numerico(const QString &texto);
// An empty text stays empty, a numeric text stays as it is, any other text becomes "0".
QString Numero_ou_Zero(const QString &texto);
// Every character is a digit 0 to 9 (true for the empty text).
bool So_Digitos(const QString &texto);

} // namespace Texto_Tag
