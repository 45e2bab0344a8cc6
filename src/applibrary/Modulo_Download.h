#pragma once

#include <QString>

namespace Modulo_Download {

// The name under which the file of a download address is stored: the last
// segment of an "http://" (or "https://") address when a dot stands inside it;
// the empty text otherwise, and for a name that is ".", "..", or holds a folder
// separator or a control character.
QString Nome_do_Ficheiro(const QString &Endereco);

} // namespace Modulo_Download
