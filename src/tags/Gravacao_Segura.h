#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Rewrites a file without ever leaving it half written: the new content is built in a new
// file with a random name in the same folder, flushed, read back and compared, given the
// original's permissions, owner, extended attributes and times, and only then renamed over
// the original. On any failure the original stays as it was and the new file is removed.
namespace Gravacao_Segura {

// A piece of the new content: bytes held in memory, or a range of the original file.
struct Parte {
  QByteArray bytes;
  qint64 inicio = -1; // >= 0: copy `comprimento` bytes of the original from here
  qint64 comprimento = 0;

  static Parte Memoria(QByteArray b) { return {std::move(b), -1, 0}; }
  static Parte Original(qint64 inicio, qint64 comprimento) { return {{}, inicio, comprimento}; }
};

// False when the file is read-only (no write permission bit, or no write access), when
// the folder does not take the new file, or when any write or check fails.
bool Reescrever(const QString &caminho, const std::vector<Parte> &partes);

// Read-only in the sense of the file attributes: the owner's write bit is clear.
bool So_Leitura(const QString &caminho);
// Gives the owner the write bit back; false when that fails.
bool Limpar_So_Leitura(const QString &caminho);

} // namespace Gravacao_Segura
