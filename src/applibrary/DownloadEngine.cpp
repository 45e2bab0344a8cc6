#include "applibrary/DownloadEngine.h"

#include "online/Module_Online.h"
#include "platform/system/EventPump.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUrl>

#include <fcntl.h>

#include <chrono>
#include <cmath>
#include <optional>

namespace {

constexpr qsizetype Tamanho_Pedaco = 1024;
// Pieces are gathered up to this size before they are written.
constexpr qsizetype Tamanho_Escrita = 256 * 1024;
// Written bytes are handed to the disk in steps of this size.
constexpr qint64 Tamanho_Envio_Disco = 8 * 1024 * 1024;
// Between pieces, pending window events run at most this often.
constexpr std::chrono::milliseconds Intervalo_Eventos{10};

// The announced length: the leading number of the Content-Length header; none
// when the header is missing or holds no number. A number too large to count
// is a failure.
std::optional<qint64> Comprimento_Anunciado(const QString &Valor) {
  QString Digitos;
  for (const QChar c : Valor.trimmed()) {
    if (!c.isDigit() || c.unicode() >= 128) {
      break;
    }
    Digitos += c;
  }
  if (Digitos.isEmpty()) {
    return std::nullopt;
  }
  bool ok = false;
  const qint64 n = Digitos.toLongLong(&ok);
  if (!ok) {
    throw Net::NetError(6, QStringLiteral("Overflow"));
  }
  return n;
}

// Free bytes of the file system that holds the path (its nearest existing folder);
// 0 when they cannot be read.
qint64 Bytes_Livres(const QString &Pasta) {
  QFileInfo Info(Pasta);
  while (!Info.exists() && Info.absoluteFilePath() != Info.absolutePath()) {
    Info = QFileInfo(Info.absolutePath());
  }
  const QStorageInfo Disco(Info.absoluteFilePath());
  return Disco.isValid() && Disco.isReady() ? Disco.bytesAvailable() : 0;
}

QString Falha_de_Escrita(int Numero, const QString &Descricao) {
  return "Cannot write file to disk.\r\rError " + QString::number(Numero) + ": " + Descricao;
}

} // namespace

void DownloadEngine::Report(const QString &Texto) {
  emit DownloadErrors(Texto);
  CancelRequested_ = true;
}

bool DownloadEngine::DownloadFile(const QString &strURL, const QString &strDestination,
                                  const QString &UserName, const QString &Password) {
  CancelRequested_ = false;
  // Pending window events run while the call waits; the program ending stops the
  // download as a cancel does.
  EventPump Eventos;
  const auto Deixar_Correr_Eventos = [&] {
    if (!Eventos.runNow()) {
      CancelRequested_ = true;
    }
  };
  emit DownloadEvents(QStringLiteral("Getting file information"));
  Deixar_Correr_Eventos();

  bool Relatado = false; // a failure was reported
  std::optional<qint64> Comprimento;
  try {
    Module_Online::Aplicar_Tempo_Limite();
    Inet.setURL(strURL);
    Inet.setUserName(UserName);
    Inet.setPassword(Password);
    Inet.Execute(QStringLiteral("Range: bytes=0-\r\n"));
    while (Inet.StillExecuting()) {
      Deixar_Correr_Eventos();
      if (CancelRequested_) {
        Inet.Cancel();
        return false;
      }
    }

    const QString Cabecalhos = Inet.GetHeader();
    const QString Estado = Cabecalhos.mid(9, 3);
    if (Estado != QLatin1String("200") && Estado != QLatin1String("206")) {
      if (Estado == QLatin1String("204")) {
        Report(QStringLiteral("Nothing to download!"));
      } else if (Estado == QLatin1String("401")) {
        Report(QStringLiteral("Authorization failed!"));
      } else if (Estado == QLatin1String("404")) {
        // Credentials written into the address are not shown.
        const QString Mostrado = QUrl(Inet.URL()).toString(QUrl::RemoveUserInfo);
        Report("The file, \"" + Mostrado + "\" was not found!");
      } else if (Estado == QLatin1String("\r\n")) {
        Report(QStringLiteral("Cannot establish connection."));
      } else {
        const qsizetype Cr = Cabecalhos.indexOf('\r');
        QString Linha = Cr < 0 ? QString() : Cabecalhos.left(Cr + 1);
        if (Linha.isEmpty()) {
          Linha = QStringLiteral("<nothing>");
        }
        Report("The server returned the following response:\r\r" + Linha);
      }
      Inet.Cancel();
      return false;
    }

    Comprimento = Comprimento_Anunciado(Inet.GetHeader(QStringLiteral("Content-Length")));
    if (Comprimento && *Comprimento > 0) {
      const QString Pasta = QFileInfo(strDestination).absolutePath();
      if (Bytes_Livres(Pasta) < *Comprimento) {
        Report(QStringLiteral("There is not enough free space on disk for this file."));
        Inet.Cancel();
        return false;
      }
    }
  } catch (const Net::NetError &Erro) {
    Report("Error: " + Erro.description() + " occurred.");
    Inet.Cancel();
    return false;
  }

  Deixar_Correr_Eventos();
  if (CancelRequested_) {
    Inet.Cancel();
    return false;
  }

  // Writing. The folder is made when missing (one level); the file is written
  // beside the destination and renamed into place when complete.
  const QFileInfo Destino(strDestination);
  const QString Pasta = Destino.absolutePath();
  bool Pasta_Criada = false;
  const auto Desfazer_Pasta = [&] {
    if (Pasta_Criada) {
      QDir().rmdir(Pasta); // only when still empty
    }
  };
  if (!QFileInfo(Pasta).isDir()) {
    if (!QDir().mkdir(Pasta)) {
      Report(Falha_de_Escrita(76, QStringLiteral("Path not found")));
      Inet.Cancel();
      return false;
    }
    Pasta_Criada = true;
  }
  QSaveFile Ficheiro(Destino.absoluteFilePath());
  Ficheiro.setDirectWriteFallback(false);
  if (!Ficheiro.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    Report(Falha_de_Escrita(75, Ficheiro.errorString()));
    Inet.Cancel();
    Desfazer_Pasta();
    return false;
  }

  QByteArray Por_Escrever; // pieces gathered for one write
  Por_Escrever.reserve(Tamanho_Escrita);
  qint64 Escritos = 0, Enviados_Ao_Disco = 0;
  const auto Escrever = [&] {
    if (Ficheiro.write(Por_Escrever) != Por_Escrever.size()) {
      Report(Falha_de_Escrita(61, Ficheiro.errorString()));
      Relatado = true;
      return false;
    }
    Escritos += Por_Escrever.size();
    Por_Escrever.resize(0);
    // Start writing back what is written, so that the final sync has little left.
    if (Escritos - Enviados_Ao_Disco >= Tamanho_Envio_Disco) {
      ::sync_file_range(Ficheiro.handle(), Enviados_Ao_Disco, Escritos - Enviados_Ao_Disco,
                        SYNC_FILE_RANGE_WRITE);
      Enviados_Ao_Disco = Escritos;
    }
    return true;
  };
  using Relogio = std::chrono::steady_clock;
  auto Proximos_Eventos = Relogio::now() + Intervalo_Eventos;
  qint64 Ultima_Percentagem = -1;
  QString Texto_Percentagem;

  qint64 Recebidos = 0;
  bool Interrompida = false; // the connection broke before the body's end
  for (;;) {
    while (!Inet.waitForData(50)) {
      Deixar_Correr_Eventos();
      if (CancelRequested_) {
        break;
      }
    }
    if (CancelRequested_) {
      break;
    }
    qsizetype Pedaco = 0; // the piece goes straight into the bytes to write
    try {
      Pedaco = Inet.appendChunk(Por_Escrever, Tamanho_Pedaco);
    } catch (const Net::NetError &) {
      Interrompida = true;
      break;
    }
    if (Pedaco == 0) {
      break;
    }
    if (Por_Escrever.size() >= Tamanho_Escrita && !Escrever()) {
      break;
    }
    if (CancelRequested_) {
      break;
    }
    Recebidos += Pedaco;
    if (Comprimento && *Comprimento > 0) {
      const double Percentagem = std::nearbyint(static_cast<double>(Recebidos) * 100.0 /
                                                static_cast<double>(*Comprimento));
      if (static_cast<qint64>(Percentagem) != Ultima_Percentagem) {
        Ultima_Percentagem = static_cast<qint64>(Percentagem);
        Texto_Percentagem = QString::number(Ultima_Percentagem);
      }
      emit DownloadProgress(Texto_Percentagem);
    }
    if (Relogio::now() >= Proximos_Eventos) {
      Deixar_Correr_Eventos();
      Proximos_Eventos = Relogio::now() + Intervalo_Eventos;
    }
  }
  Inet.Cancel();

  const bool Completo = !CancelRequested_ && !Interrompida && !Relatado &&
                        (!Comprimento || Recebidos == *Comprimento) && Escrever();
  if (Completo) {
    if (Ficheiro.commit()) {
      emit DowloadComplete();
      return true;
    }
    Report(Falha_de_Escrita(75, Ficheiro.errorString()));
  } else {
    Ficheiro.cancelWriting();
    Ficheiro.commit(); // discards the temporary file
    if (!CancelRequested_) {
      Report(QStringLiteral("The connection with the server was reset."));
    }
  }
  Desfazer_Pasta();
  return false;
}
