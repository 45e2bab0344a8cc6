/*
 * Serves byte ranges of a regular file by position, through pread, so no read depends on or moves
 * the file offset. Both ways of opening end in adoptar, which takes ownership of the descriptor
 * and records the size that later clips the ranges. ver fills the cached block, while ler borrows
 * from it but does not replace it.
 */
#include "tags/Ficheiro_Binario.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads up to n bytes at the position into the buffer, across short reads and
// interruptions; the number read (fewer at the end of the file or on an error).
qint64 lerTudo(int fd, char *destino, qint64 n, qint64 posicao) {
  qint64 feito = 0;
  while (feito < n) {
    const ssize_t r = ::pread(fd, destino + feito, size_t(n - feito), posicao + feito);
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      break;
    }
    feito += r;
  }
  return feito;
}

} // namespace

Ficheiro_Binario::~Ficheiro_Binario() {
  fechar();
}

bool Ficheiro_Binario::abrir(const QString &caminho) {
  fechar();
  if (caminho.isEmpty()) {
    return false;
  }
  const QByteArray nome = QFile::encodeName(caminho);
  int fd;
  do {
    fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return adoptar(fd);
}

bool Ficheiro_Binario::abrir(int descritor) {
  fechar();
  // The duplicate has a lifetime of its own, so closing it in fechar leaves the caller's
  // descriptor open.
  return adoptar(::fcntl(descritor, F_DUPFD_CLOEXEC, 0));
}

bool Ficheiro_Binario::adoptar(int fd) {
  if (fd < 0) {
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  tamanho_ = st.st_size;
  return true;
}

void Ficheiro_Binario::fechar() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
  fd_ = -1;
  tamanho_ = 0;
  cache_.clear();
  inicioCache_ = 0;
}

QByteArray Ficheiro_Binario::ler(qint64 posicao, qint64 n) {
  if (fd_ < 0 || posicao < 0 || n <= 0 || posicao >= tamanho_) {
    return {};
  }
  n = qMin(n, tamanho_ - posicao);
  // With a block of 100 bytes starting at 50, a request for 20 bytes at 140 ends at 160, past the
  // block's end at 150, and goes to the file.
  if (posicao >= inicioCache_ && posicao + n <= inicioCache_ + cache_.size()) {
    return cache_.mid(posicao - inicioCache_, n);
  }
  // Outside the cached block: read it alone and keep the block.
  QByteArray out(n, Qt::Uninitialized);
  out.truncate(lerTudo(fd_, out.data(), n, posicao));
  return out;
}

qint64 Ficheiro_Binario::ver(qint64 posicao, qint64 n, const char **dados, qint64 bloco) {
  static const char vazio = 0;
  *dados = &vazio;
  if (fd_ < 0 || posicao < 0 || n <= 0 || posicao >= tamanho_) {
    return 0;
  }
  n = qMin(n, tamanho_ - posicao);
  if (posicao >= inicioCache_ && posicao + n <= inicioCache_ + cache_.size()) {
    *dados = cache_.constData() + (posicao - inicioCache_);
    return n;
  }
  const qint64 quanto = qMin(qMax(n, bloco), tamanho_ - posicao);
  cache_.resize(quanto);
  const qint64 feito = lerTudo(fd_, cache_.data(), quanto, posicao);
  // After a short read the block shrinks to the bytes that arrived, so later range checks cannot
  // hand out uninitialised ones.
  cache_.resize(feito);
  inicioCache_ = posicao;
  n = qMin(n, feito);
  *dados = cache_.constData();
  return n;
}
