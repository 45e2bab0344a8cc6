#pragma once

#include "platform/system/FileReplace.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Rewrites a file without ever leaving it half written. The new content is built in a new file
// in the same folder: unnamed where the file system allows it, else under a hidden name that
// stays locked while it is written. Data copied from the original is shared with it where the
// file system clones blocks, else copied inside the kernel. The new file is flushed and given
// the original's permissions, owner, extended attributes and times, and only then renamed over
// the original. On any failure (the original changed meanwhile among them) the original stays
// as it was and the new file goes; the temporaries of a writer that died are removed by the
// next rewrite in their folder.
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
// the folder does not take the new file, or when any write or check fails. `verificar`, when
// given, reads the new file (a descriptor open for reading) once it is on the disk, and the
// original is replaced only when it answers true.
bool Reescrever(const QString &caminho, const std::vector<Parte> &partes,
                const std::function<bool(int)> &verificar = {});

// The padding to put after a new tag of `tagLength` bytes in place of `padding` so that the
// audio, `audioLength` bytes at `audioStart` in the file, keeps its place within a file system
// block: the file system then shares the audio's blocks with the original instead of copying
// them. The padding moves by less than a block, only for long audio on a file system that
// shares blocks.
qint64 sharedBlockPadding(const QString &path, qint64 tagLength, qint64 padding, qint64 audioStart,
                          qint64 audioLength);

// For tests: the steps of a rewrite, told to an observer as they are reached (it may end the
// process there), and whether the new file may be made unnamed where the file system allows.
using Step = FileReplace::Step;
void setStepObserver(void (*observer)(Step));
void setUnnamedTemporaries(bool allowed);

} // namespace Gravacao_Segura
