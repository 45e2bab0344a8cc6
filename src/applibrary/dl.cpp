#include "applibrary/dl.h"

#include "online/Module_Online.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUrl>

#include <cmath>
#include <optional>

namespace {

constexpr qsizetype Tamanho_Pedaco = 1024;

void Deixar_Correr_Eventos() {
  QCoreApplication::processEvents();
}

// The announced length: the leading number of the Content-Length header; none
// when the header is missing or holds no number.
std::optional<qint64> Comprimento_Anunciado(const QString &Valor) {
  QString Digitos;
  for (const QChar c : Valor.trimmed()) {
    if (!c.isDigit() || c.unicode() >= 128) {
      break;
    }
    Digitos += c;
  }
  bool ok = false;
  const qint64 n = Digitos.toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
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

void dl::Report(const QString &Texto) {
  emit DownloadErrors(Texto);
  CancelRequested_ = true;
}

bool dl::DownloadFile(const QString &strURL, const QString &strDestination, const QString &UserName,
                      const QString &Password) {
  CancelRequested_ = false;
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
  if (!Ficheiro.open(QIODevice::WriteOnly)) {
    Report(Falha_de_Escrita(75, Ficheiro.errorString()));
    Inet.Cancel();
    Desfazer_Pasta();
    return false;
  }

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
    QByteArray Pedaco;
    try {
      Pedaco = Inet.GetChunk(Tamanho_Pedaco);
    } catch (const Net::NetError &) {
      Interrompida = true;
      break;
    }
    if (Pedaco.isEmpty()) {
      break;
    }
    if (Ficheiro.write(Pedaco) != Pedaco.size()) {
      Report(Falha_de_Escrita(61, Ficheiro.errorString()));
      Relatado = true;
      break;
    }
    if (CancelRequested_) {
      break;
    }
    Recebidos += Pedaco.size();
    if (Comprimento && *Comprimento > 0) {
      const double Percentagem = std::nearbyint(static_cast<double>(Recebidos) * 100.0 /
                                                static_cast<double>(*Comprimento));
      emit DownloadProgress(QString::number(static_cast<qint64>(Percentagem)));
    }
    Deixar_Correr_Eventos();
  }
  Inet.Cancel();

  const bool Completo = !CancelRequested_ && !Interrompida && !Relatado &&
                        (!Comprimento || Recebidos == *Comprimento);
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
