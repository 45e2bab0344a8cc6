#include "tags/Gravacao_Segura.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Gravacao_Segura {

namespace {

constexpr qint64 kPedaco = 1 << 20;

bool escreverTudo(int fd, const char *dados, qint64 n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, dados, size_t(qMin(n, kPedaco)));
    if (w < 0 && errno == EINTR) {
      continue;
    }
    if (w <= 0) {
      return false;
    }
    dados += w;
    n -= w;
  }
  return true;
}

bool lerTudo(int fd, char *dados, qint64 n, qint64 posicao) {
  while (n > 0) {
    const ssize_t r = ::pread(fd, dados, size_t(n), posicao);
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      return false;
    }
    dados += r;
    n -= r;
    posicao += r;
  }
  return true;
}

// Copies the extended attributes (for example the DOS attributes kept by the program).
bool copiarAtributos(int de, int para) {
  const ssize_t tamanho = ::flistxattr(de, nullptr, 0);
  if (tamanho <= 0) {
    return tamanho == 0 || errno == ENOTSUP;
  }
  QByteArray nomes(tamanho, '\0');
  const ssize_t n = ::flistxattr(de, nomes.data(), size_t(nomes.size()));
  if (n < 0) {
    return false;
  }
  for (const QByteArray &nome : nomes.left(n).split('\0')) {
    if (nome.isEmpty()) {
      continue;
    }
    const ssize_t v = ::fgetxattr(de, nome.constData(), nullptr, 0);
    if (v < 0) {
      continue;
    }
    QByteArray valor(v, '\0');
    const ssize_t lido = ::fgetxattr(de, nome.constData(), valor.data(), size_t(valor.size()));
    // Only the user's own attributes must follow; others depend on rights we may lack.
    if (lido >= 0 && ::fsetxattr(para, nome.constData(), valor.constData(), size_t(lido), 0) != 0 &&
        nome.startsWith("user.")) {
      return false;
    }
  }
  return true;
}

class Descritor {
public:
  explicit Descritor(int fd = -1) : fd_(fd) {}
  ~Descritor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descritor(const Descritor &) = delete;
  Descritor &operator=(const Descritor &) = delete;
  int get() const { return fd_; }
  bool fechar() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

private:
  int fd_;
};

QByteArray alvoReal(const QString &caminho) {
  char real[PATH_MAX];
  const QByteArray nome = QFile::encodeName(caminho);
  return ::realpath(nome.constData(), real) ? QByteArray(real) : QByteArray();
}

} // namespace

bool So_Leitura(const QString &caminho) {
  struct stat st {};
  return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

bool Limpar_So_Leitura(const QString &caminho) {
  const QByteArray nome = QFile::encodeName(caminho);
  struct stat st {};
  if (::stat(nome.constData(), &st) != 0) {
    return false;
  }
  return (st.st_mode & S_IWUSR) || ::chmod(nome.constData(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool Reescrever(const QString &caminho, const std::vector<Parte> &partes) {
  // Through a symbolic link, the file it names is the one rewritten.
  const QByteArray alvo = alvoReal(caminho);
  if (alvo.isEmpty()) {
    return false;
  }
  Descritor original(::open(alvo.constData(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (original.get() < 0 || ::fstat(original.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      !(st.st_mode & S_IWUSR) || ::access(alvo.constData(), W_OK) != 0) {
    return false;
  }
  for (const Parte &p : partes) {
    if (p.inicio >= 0 && (p.comprimento < 0 || p.inicio + p.comprimento > st.st_size)) {
      return false;
    }
  }

  const qsizetype barra = alvo.lastIndexOf('/');
  QByteArray modelo = alvo.left(barra + 1) + '.' + alvo.mid(barra + 1) + ".XXXXXX";
  Descritor novo(::mkostemp(modelo.data(), O_CLOEXEC));
  if (novo.get() < 0) {
    return false;
  }
  const QByteArray temporario = modelo;
  bool ok = true;
  QByteArray pedaco;
  for (const Parte &p : partes) {
    if (!ok) {
      break;
    }
    if (p.inicio < 0) {
      ok = escreverTudo(novo.get(), p.bytes.constData(), p.bytes.size());
      continue;
    }
    for (qint64 feito = 0; ok && feito < p.comprimento; feito += kPedaco) {
      const qint64 n = qMin(kPedaco, p.comprimento - feito);
      pedaco.resize(n);
      ok = lerTudo(original.get(), pedaco.data(), n, p.inicio + feito) &&
           escreverTudo(novo.get(), pedaco.constData(), n);
    }
  }
  ok = ok && ::fsync(novo.get()) == 0;

  // Read the new file back and compare it with what it must hold.
  qint64 posicao = 0;
  QByteArray outro;
  for (const Parte &p : partes) {
    if (!ok) {
      break;
    }
    const qint64 comprimento = p.inicio < 0 ? p.bytes.size() : p.comprimento;
    for (qint64 feito = 0; ok && feito < comprimento; feito += kPedaco) {
      const qint64 n = qMin(kPedaco, comprimento - feito);
      pedaco.resize(n);
      ok = lerTudo(novo.get(), pedaco.data(), n, posicao + feito);
      if (!ok) {
        break;
      }
      if (p.inicio < 0) {
        ok = std::memcmp(pedaco.constData(), p.bytes.constData() + feito, size_t(n)) == 0;
      } else {
        outro.resize(n);
        ok = lerTudo(original.get(), outro.data(), n, p.inicio + feito) && pedaco == outro;
      }
    }
    posicao += comprimento;
  }
  struct stat stNovo {};
  ok = ok && ::fstat(novo.get(), &stNovo) == 0 && stNovo.st_size == posicao;

  if (ok) {
    if (::fchown(novo.get(), st.st_uid, st.st_gid) != 0) {
      // Another owner is only possible with rights we may lack; the group may still follow.
      [[maybe_unused]] const int r = ::fchown(novo.get(), uid_t(-1), st.st_gid);
    }
    const struct timespec tempos[2] = {st.st_atim, st.st_mtim};
    ok = ::fchmod(novo.get(), st.st_mode & 07777) == 0 &&
         copiarAtributos(original.get(), novo.get()) && ::futimens(novo.get(), tempos) == 0;
  }
  ok = novo.fechar() && ok;
  ok = ok && ::rename(temporario.constData(), alvo.constData()) == 0;
  if (!ok) {
    ::unlink(temporario.constData());
    return false;
  }
  Descritor pasta(
      ::open(alvo.left(qMax<qsizetype>(barra, 1)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (pasta.get() >= 0) {
    ::fsync(pasta.get());
  }
  return true;
}

} // namespace Gravacao_Segura
