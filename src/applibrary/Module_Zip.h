#pragma once

#include <QString>

// Unpacking of downloaded program archives, and readers of the one-line status
// texts of an unpacking ("|" between fields, the action code in field 2, the
// percentage in field 7).
namespace Module_Zip {

// Unpacks the entries of the archive that match the mask into the target folder,
// keeping the archive's folders when asked; existing files are replaced.
// An archive with an entry that could land outside the target, a link or a
// device is refused whole. True when every matching entry was written.
bool Extrair_Ficheiros(const QString &Arquivo, const QString &Mascara, const QString &Destino,
                       bool Manter_Pastas);

// The field of the given number, counting from 1; empty past the last field and
// for numbers below 1.
QString Ler_Campo(const QString &Texto, const QString &Separador, int Numero);
// The action code, field 2 of the status text (0 when it is no number).
qint16 Ler_Codigo_Estado(const QString &Estado);
// The percentage, field 7 of the status text (0 when it is no number).
qint16 Ler_Percentagem(const QString &Estado);
// The name of an action code.
QString Nome_do_Estado(qint32 Codigo);

} // namespace Module_Zip
