/*
 * Hands reads and writes of settings and language files straight to PrivateProfile with no cache
 * or check of its own, so callers get exactly what PrivateProfile answers.
 */
#include "core/Module_INI.h"

#include "platform/profile/PrivateProfile.h"

namespace Module_INI {

QString Ler_INI(const QString &Seccao, const QString &Chave, const QString &Ficheiro) {
  return PrivateProfile::getString(Seccao, Chave, Ficheiro);
}

bool Escrever_INI(const QString &Seccao, const QString &Chave, const QString &Valor,
                  const QString &Ficheiro) {
  return PrivateProfile::writeString(Seccao, Chave, Valor, Ficheiro);
}

bool writeKeys(const std::vector<Key> &keys, const QString &file) {
  return PrivateProfile::writeStrings(keys, file);
}

} // namespace Module_INI
