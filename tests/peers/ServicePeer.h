#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The local stand-in of the online service (lumavox_service.py), started on a
// free 127.0.0.1 port for the life of the object and stopped with it.
class ServicePeer {
public:
  enum class Scheme { Http, Https };
  // Https: served with a self-signed certificate made for it (certificate()).
  explicit ServicePeer(Scheme scheme = Scheme::Http);
  ~ServicePeer();
  ServicePeer(const ServicePeer &) = delete;
  ServicePeer &operator=(const ServicePeer &) = delete;

  bool running() const { return port_ != 0; }
  quint16 port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https), what the Service_Host setting holds.
  QString host() const;
  // The https certificate (PEM), to be trusted by the test.
  QString certificate() const { return certDir_.filePath(QStringLiteral("cert.pem")); }

  // Answers the path ("/lumavox/pesquisarmusica.asp", or "*" for every path) with
  // this status and body until reset(); a delay in seconds slows the answer.
  void override(const QString &path, int status, const QString &body, double delaySeconds = 0,
                const QString &contentType = QStringLiteral("text/html"));
  // Answers the path after a delay, as usual otherwise.
  void delay(const QString &path, double delaySeconds);
  // Answers the path with a body that never ends, announcing a length when one
  // is given (at least 0).
  void endless(const QString &path, qint64 announce = -1);
  // Answers the path (or "*") with its whole length announced and the body sent at
  // bytesPerSecond, one byte at a time (the body: 4 KiB of text unless given).
  void trickle(const QString &path, int bytesPerSecond = 8, const QString &body = {});
  // Closes the connection of every request for the path without answering.
  void closeWithoutAnswer(const QString &path);
  void reset(bool restoreData = false);
  // Replaces the program catalogue: programs maps each category word to its
  // records (objects of the record's elements; a missing key is a missing
  // element); archives maps an archive name to its entries as make_zip.py takes
  // them, or to {"entries": [...], "slow": ms}.
  void setCatalogue(const QJsonObject &programs, const QJsonObject &archives = {});
  // How the catalogue picture of that name answers: "fail" (404), "broken" (no
  // picture), "stall" (headers, then nothing for a minute), "ok", or "oversize" (a
  // picture padded past 32 MiB, the largest answer a request takes).
  void setPicture(const QString &name, const QString &mode);
  void setVersion(const QString &version);
  // The raw request target (path and query as sent) of the last request.
  QString lastPath();
  // The value of a request header of the last request, empty when absent.
  QString lastHeader(const QString &name);
  // The raw request targets of every request since the last reset, in order.
  QStringList requestPaths();
  // The number of requests since the last reset.
  int requestCount();
  // The kept data, as the peer reports it.
  QJsonValue state();

  // Online content: replaces one of the kept lists ("subtitles", "links",
  // "messages", ... any key of state()) until reset(true).
  bool replaceList(const QString &key, const QJsonValue &value);

  // Answers the path with these bytes as they are (status 200) until reset().
  void overrideBytes(const QString &path, const QByteArray &body,
                     const QString &contentType = QStringLiteral("text/xml"));
  // Answers the path with a list under root of count made-up records of a kind,
  // "links" (music links) or "persons"; every element of record n holds n.
  void largeList(const QString &path, const QString &root, const QString &kind, int count);

private:
  QJsonValue command(const QJsonObject &cmd);
  Scheme scheme_;
  QTemporaryDir certDir_;
  QProcess process_;
  quint16 port_ = 0;
};

// A port on 127.0.0.1 that refuses connections.
quint16 closedPort();

// A port on 127.0.0.1 that accepts connections and never answers, while the
// object lives.
class SilentServer {
public:
  SilentServer();
  ~SilentServer();
  quint16 port() const { return port_; }

private:
  int fd_ = -1;
  quint16 port_ = 0;
};
