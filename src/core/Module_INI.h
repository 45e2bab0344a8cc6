#pragma once

#include "platform/profile/PrivateProfile.h"

#include <QString>

#include <vector>

// Access to the settings file and the language files: one key at a time, or several
// keys in one write.
namespace Module_INI {

// The value of the key, or the empty text when the file, section or key is missing.
QString Ler_INI(const QString &Seccao, const QString &Chave, const QString &Ficheiro);
// Writes the key; answers whether the file took it (a refused write leaves the old
// value in place).
bool Escrever_INI(const QString &Seccao, const QString &Chave, const QString &Valor,
                  const QString &Ficheiro);

// Several keys written as Escrever_INI writes each, all in one replacement of the
// file: after a failure or a crash it holds all the new values or none. A file whose
// values are already these is not written.
using Key = PrivateProfile::Entry;
bool writeKeys(const std::vector<Key> &keys, const QString &file);

} // namespace Module_INI
