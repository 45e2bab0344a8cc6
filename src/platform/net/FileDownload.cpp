#include "platform/net/FileDownload.h"

#include "platform/net/Transfer.h"

#include <QSaveFile>

namespace Net {

namespace {

constexpr qsizetype PieceBytes = 64 * 1024;

// The status code of the response's status line ("HTTP/1.1 200 OK"), 0 when none.
int statusOf(const QString &headers) {
  const QString line = headers.section(QStringLiteral("\r\n"), 0, 0);
  return line.section(' ', 1, 1).toInt();
}

} // namespace

bool URLDownloadToFile(const QString &url, const QString &path) {
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  try {
    Transfer transfer;
    transfer.setURL(url);
    transfer.Execute(QString());
    const int status = statusOf(transfer.GetHeader());
    if (status < 200 || status > 299) {
      return false; // the temporary file goes with the QSaveFile
    }
    QByteArray piece;
    while (true) {
      piece.clear();
      if (transfer.appendChunk(piece, PieceBytes) == 0) {
        break;
      }
      if (file.write(piece) != piece.size()) {
        return false;
      }
    }
  } catch (const NetError &) {
    return false;
  }
  return file.commit();
}

} // namespace Net
