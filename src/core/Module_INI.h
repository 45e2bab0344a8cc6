#pragma once

#include <QString>

// One-key access to the settings file and the language files.
namespace Module_INI {

// The value of the key, or the empty text when the file, section or key is missing.
QString Ler_INI(const QString &Seccao, const QString &Chave, const QString &Ficheiro);
// Writes the key; answers whether the file took it (a refused write leaves the old
// value in place).
bool Escrever_INI(const QString &Seccao, const QString &Chave, const QString &Valor,
                  const QString &Ficheiro);

} // namespace Module_INI
