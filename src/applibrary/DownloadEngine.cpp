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

// The report of a status other than 200 and 206, from the status field and the
// whole header text.
QString refusalText(const QString &Estado, const QString &Cabecalhos, const QString &URL) {
  if (Estado == QLatin1String("204")) {
    return QStringLiteral("Nothing to download!");
  }
  if (Estado == QLatin1String("401")) {
    return QStringLiteral("Authorization failed!");
  }
  if (Estado == QLatin1String("404")) {
    // Credentials written into the address are not shown.
    return "The file, \"" + QUrl(URL).toString(QUrl::RemoveUserInfo) + "\" was not found!";
  }
  if (Estado == QLatin1String("\r\n")) {
    return QStringLiteral("Cannot establish connection.");
  }
  const qsizetype Cr = Cabecalhos.indexOf('\r');
  QString Linha = Cr < 0 ? QString() : Cabecalhos.left(Cr + 1);
  if (Linha.isEmpty()) {
    Linha = QStringLiteral("<nothing>");
  }
  return "The server returned the following response:\r\r" + Linha;
}

// The text of the progress events: a whole percentage of the announced length, made
// again only when it changes.
class ProgressText {
public:
  explicit ProgressText(qint64 length) : length_(length) {}
  const QString &of(qint64 received) {
    const auto percent = static_cast<qint64>(
        std::nearbyint(static_cast<double>(received) * 100.0 / static_cast<double>(length_)));
    if (percent != last_) {
      last_ = percent;
      text_ = QString::number(percent);
    }
    return text_;
  }

private:
  qint64 length_;
  qint64 last_ = -1;
  QString text_;
};

} // namespace

// The file a download writes: under a temporary name beside the destination, whose
// folder is made when missing (one level); the pieces are gathered and written in
// large blocks, handed to the disk as they grow, and the file takes its name only
// when committed. Not committed, it goes, and so does the folder it made while that
// is empty.
class DownloadOutput {
public:
  explicit DownloadOutput(const QString &destination)
      : folder_(QFileInfo(destination).absolutePath()),
        file_(QFileInfo(destination).absoluteFilePath()) {
    file_.setDirectWriteFallback(false);
    pending_.reserve(Tamanho_Escrita);
  }
  ~DownloadOutput() {
    discard();
    if (folderMade_ && !committed_) {
      QDir().rmdir(folder_); // only when still empty
    }
  }
  DownloadOutput(const DownloadOutput &) = delete;
  DownloadOutput &operator=(const DownloadOutput &) = delete;

  // Makes the folder when missing and opens the file; the write failure's report
  // when either cannot be done.
  QString open() {
    if (!QFileInfo(folder_).isDir()) {
      if (!QDir().mkdir(folder_)) {
        return Falha_de_Escrita(76, QStringLiteral("Path not found"));
      }
      folderMade_ = true;
    }
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      return Falha_de_Escrita(75, file_.errorString());
    }
    return QString();
  }

  // The pieces received and not yet written.
  QByteArray &pending() { return pending_; }
  bool pendingFull() const { return pending_.size() >= Tamanho_Escrita; }

  // Writes the pending pieces, then starts the disk's write-back of what is written
  // so that the final sync has little left.
  bool write() {
    if (file_.write(pending_) != pending_.size()) {
      return false;
    }
    written_ += pending_.size();
    pending_.resize(0);
    if (written_ - handedToDisk_ >= Tamanho_Envio_Disco) {
      ::sync_file_range(file_.handle(), handedToDisk_, written_ - handedToDisk_,
                        SYNC_FILE_RANGE_WRITE);
      handedToDisk_ = written_;
    }
    return true;
  }

  // Gives the complete file its name.
  bool commit() {
    committed_ = file_.commit();
    return committed_;
  }

  // Removes the temporary file.
  void discard() {
    if (file_.isOpen()) {
      file_.cancelWriting();
      file_.commit();
    }
  }

  QString errorString() const { return file_.errorString(); }

private:
  QString folder_;
  bool folderMade_ = false;
  QSaveFile file_;
  bool committed_ = false;
  QByteArray pending_; // pieces gathered for one write
  qint64 written_ = 0, handedToDisk_ = 0;
};

void DownloadEngine::Report(const QString &Texto) {
  emit DownloadErrors(Texto);
  CancelRequested_ = true;
}

void DownloadEngine::letEventsRun(EventPump &Eventos) {
  if (!Eventos.runNow()) {
    CancelRequested_ = true;
  }
}

bool DownloadEngine::DownloadFile(const QString &strURL, const QString &strDestination,
                                  const QString &UserName, const QString &Password) {
  CancelRequested_ = false;
  // Pending window events run while the call waits; the program ending stops the
  // download as a cancel does.
  EventPump Eventos;
  emit DownloadEvents(QStringLiteral("Getting file information"));
  letEventsRun(Eventos);

  std::optional<qint64> Comprimento;
  if (!requestFile(strURL, strDestination, UserName, Password, Eventos, Comprimento)) {
    return false;
  }
  letEventsRun(Eventos);
  if (CancelRequested_) {
    Inet.Cancel();
    return false;
  }

  DownloadOutput Ficheiro(strDestination);
  if (const QString Falha = Ficheiro.open(); !Falha.isEmpty()) {
    Report(Falha);
    Inet.Cancel();
    return false;
  }
  const Body Corpo = receiveBody(Ficheiro, Comprimento, Eventos);
  Inet.Cancel();
  return finish(Ficheiro, Corpo, Comprimento);
}

// Sends the request and judges its answer: the status, then the announced length
// against the free space. False, with the request released, on a cancel, a refusal
// or a failure; the last two are reported.
bool DownloadEngine::requestFile(const QString &strURL, const QString &strDestination,
                                 const QString &UserName, const QString &Password,
                                 EventPump &Eventos, std::optional<qint64> &Comprimento) {
  try {
    if (!awaitResponse(strURL, UserName, Password, Eventos)) {
      return false;
    }
    if (!acceptStatus()) {
      Inet.Cancel();
      return false;
    }
    Comprimento = Comprimento_Anunciado(Inet.GetHeader(QStringLiteral("Content-Length")));
    if (!enoughFreeSpace(strDestination, Comprimento)) {
      Inet.Cancel();
      return false;
    }
  } catch (const Net::NetError &Erro) {
    Report("Error: " + Erro.description() + " occurred.");
    Inet.Cancel();
    return false;
  }
  return true;
}

// Starts the request (the whole file, from byte 0) and waits for its answer while
// window events run. False, with the request released, on a cancel.
bool DownloadEngine::awaitResponse(const QString &strURL, const QString &UserName,
                                   const QString &Password, EventPump &Eventos) {
  Module_Online::Aplicar_Tempo_Limite();
  Inet.setURL(strURL);
  Inet.setUserName(UserName);
  Inet.setPassword(Password);
  Inet.Execute(QStringLiteral("Range: bytes=0-\r\n"));
  while (Inet.StillExecuting()) {
    letEventsRun(Eventos);
    if (CancelRequested_) {
      Inet.Cancel();
      return false;
    }
  }
  return true;
}

// True for the statuses 200 and 206; any other is reported.
bool DownloadEngine::acceptStatus() {
  const QString Cabecalhos = Inet.GetHeader();
  const QString Estado = Cabecalhos.mid(9, 3);
  if (Estado == QLatin1String("200") || Estado == QLatin1String("206")) {
    return true;
  }
  Report(refusalText(Estado, Cabecalhos, Inet.URL()));
  return false;
}

// An announced length above the free space of the destination's disk is reported.
bool DownloadEngine::enoughFreeSpace(const QString &strDestination,
                                     std::optional<qint64> Comprimento) {
  if (Comprimento && *Comprimento > 0 &&
      Bytes_Livres(QFileInfo(strDestination).absolutePath()) < *Comprimento) {
    Report(QStringLiteral("There is not enough free space on disk for this file."));
    return false;
  }
  return true;
}

// Reads the body in pieces into the file, with a progress event for each piece
// when the length is known, until its end, a cancel, a broken connection or a
// failed write. Window events run at most every Intervalo_Eventos.
DownloadEngine::Body DownloadEngine::receiveBody(DownloadOutput &Ficheiro,
                                                 std::optional<qint64> Comprimento,
                                                 EventPump &Eventos) {
  using Relogio = std::chrono::steady_clock;
  auto Proximos_Eventos = Relogio::now() + Intervalo_Eventos;
  std::optional<ProgressText> Progresso;
  if (Comprimento && *Comprimento > 0) {
    Progresso.emplace(*Comprimento);
  }
  Body Corpo;
  for (;;) {
    while (!Inet.waitForData(50)) {
      letEventsRun(Eventos);
      if (CancelRequested_) {
        break;
      }
    }
    if (CancelRequested_) {
      break;
    }
    qsizetype Pedaco = 0; // the piece goes straight into the bytes to write
    try {
      Pedaco = Inet.appendChunk(Ficheiro.pending(), Tamanho_Pedaco);
    } catch (const Net::NetError &) {
      Corpo.broken = true;
      break;
    }
    if (Pedaco == 0) {
      break;
    }
    if (Ficheiro.pendingFull() && !writePending(Ficheiro)) {
      Corpo.failed = true;
      break;
    }
    if (CancelRequested_) {
      break;
    }
    Corpo.received += Pedaco;
    if (Progresso) {
      emit DownloadProgress(Progresso->of(Corpo.received));
    }
    if (Relogio::now() >= Proximos_Eventos) {
      letEventsRun(Eventos);
      Proximos_Eventos = Relogio::now() + Intervalo_Eventos;
    }
  }
  return Corpo;
}

// Writes what is pending; a failure is reported.
bool DownloadEngine::writePending(DownloadOutput &Ficheiro) {
  if (Ficheiro.write()) {
    return true;
  }
  Report(Falha_de_Escrita(61, Ficheiro.errorString()));
  return false;
}

// A body read whole (to the announced length, when there is one) is written out and
// the file named; then DowloadComplete. Anything else discards the file and, unless
// the call was stopped or already reported, reports the broken connection.
bool DownloadEngine::finish(DownloadOutput &Ficheiro, const Body &Corpo,
                            std::optional<qint64> Comprimento) {
  const bool Completo = !CancelRequested_ && !Corpo.broken && !Corpo.failed &&
                        (!Comprimento || Corpo.received == *Comprimento) && writePending(Ficheiro);
  if (Completo) {
    if (Ficheiro.commit()) {
      emit DowloadComplete();
      return true;
    }
    Report(Falha_de_Escrita(75, Ficheiro.errorString()));
    return false;
  }
  Ficheiro.discard();
  if (!CancelRequested_) {
    Report(QStringLiteral("The connection with the server was reset."));
  }
  return false;
}
