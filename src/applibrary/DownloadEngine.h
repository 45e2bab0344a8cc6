#pragma once

#include "platform/net/Transfer.h"

#include <QObject>
#include <QString>

#include <optional>

class DownloadOutput;
class EventPump;

// The download logic of the control `dl`, usable without a window: fetches one
// file over HTTP into a local file and tells what happens through its events. A
// call runs on the user-interface thread and lets pending window events run while
// it waits and between pieces, so event handlers may call cancel(); the engine
// must outlive its running call.
class DownloadEngine : public QObject {
  Q_OBJECT

public:
  explicit DownloadEngine(QObject *parent = nullptr) : QObject(parent) {}

  // Asks the running download to stop at its next check.
  void cancel() { CancelRequested_ = true; }
  // Set by cancel and by every failure report; cleared by the next DownloadFile.
  bool CancelRequested() const { return CancelRequested_; }

  // Fetches strURL (http or https only) into strDestination. The file is written
  // under a temporary name beside the destination and takes its name only when
  // complete; a failure or cancel removes only what the call made, never a file
  // that was there before. A body without Content-Length is read to its end; a
  // Content-Length too large to count is a failure. The body is read in pieces of
  // at most 1024 bytes, one progress event each.
  // True only when the file was completed (DowloadComplete was raised).
  bool DownloadFile(const QString &strURL, const QString &strDestination,
                    const QString &UserName = QString(), const QString &Password = QString());

signals:
  void DownloadErrors(const QString &strError);
  void DownloadEvents(const QString &strEvent);
  void DowloadComplete();
  void DownloadProgress(const QString &intPercent);

private:
  // How the body's reading ended.
  struct Body {
    qint64 received = 0;
    bool broken = false; // the connection broke before the body's end
    bool failed = false; // a write failed, and was reported
  };

  void Report(const QString &Texto);
  // Lets pending window events run; the program ending counts as a cancel.
  void letEventsRun(EventPump &Eventos);

  // The steps of DownloadFile, in order (each described where it is defined).
  bool requestFile(const QString &strURL, const QString &strDestination, const QString &UserName,
                   const QString &Password, EventPump &Eventos, std::optional<qint64> &Comprimento);
  bool awaitResponse(const QString &strURL, const QString &UserName, const QString &Password,
                     EventPump &Eventos);
  bool acceptStatus();
  bool enoughFreeSpace(const QString &strDestination, std::optional<qint64> Comprimento);
  Body receiveBody(DownloadOutput &Ficheiro, std::optional<qint64> Comprimento, EventPump &Eventos);
  bool writePending(DownloadOutput &Ficheiro);
  bool finish(DownloadOutput &Ficheiro, const Body &Corpo, std::optional<qint64> Comprimento);

  Net::Transfer Inet;
  bool CancelRequested_ = false;
};
