#pragma once

#include <QByteArray>
#include <QString>

#include <QtGlobal>

// Read access to a file by position, through one descriptor that is closed with the object.
// Reads of the same region are served from the last block read.
class Ficheiro_Binario {
public:
  Ficheiro_Binario() = default;
  ~Ficheiro_Binario();
  Ficheiro_Binario(const Ficheiro_Binario &) = delete;
  Ficheiro_Binario &operator=(const Ficheiro_Binario &) = delete;

  bool abrir(const QString &caminho);
  // Reads the open file of a descriptor, through a descriptor of its own.
  bool abrir(int descritor);
  void fechar();
  bool aberto() const { return fd_ >= 0; }
  qint64 tamanho() const { return tamanho_; }

  // The bytes [posicao, posicao + n) clipped to the file; fewer (or none) at its end.
  QByteArray ler(qint64 posicao, qint64 n);
  // Like ler, but through a cached block of at least `bloco` bytes starting at posicao;
  // the pointer stays valid until the next call. Returns the number of bytes available.
  qint64 ver(qint64 posicao, qint64 n, const char **dados, qint64 bloco = 20480);

private:
  bool adoptar(int fd);

  int fd_ = -1;
  qint64 tamanho_ = 0;
  QByteArray cache_;
  qint64 inicioCache_ = 0;
};
