#include "ServicePeer.h"

#include "PeerProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#ifndef CORVIDANE_SOURCE_DIR
#error "CORVIDANE_SOURCE_DIR must name the source folder"
#endif

// A failed start does not throw: port_ is 0 and running() tells the test. For https the script
// gets certDir_, the folder certificate() points into.
ServicePeer::ServicePeer(Scheme scheme) : scheme_(scheme) {
  QStringList arguments{QStringLiteral(CORVIDANE_SOURCE_DIR "/tests/peers/lumavox_service.py")};
  if (scheme == Scheme::Https) {
    arguments << "--tls" << certDir_.path();
  }
  port_ = PeerProcess::start(process_, arguments, 10000);
}

ServicePeer::~ServicePeer() {
  PeerProcess::stop(process_);
}

QString ServicePeer::host() const {
  return QStringLiteral("%1://127.0.0.1:%2")
      .arg(scheme_ == Scheme::Https ? "https" : "http")
      .arg(port_);
}

QJsonValue ServicePeer::command(const QJsonObject &cmd) {
  // Compact JSON holds no line breaks, so the newline marks the end of the command.
  process_.write(QJsonDocument(cmd).toJson(QJsonDocument::Compact) + "\n");
  process_.waitForBytesWritten(5000);
  // Waits for a whole line, as a reply may come in pieces; the 10 seconds apply to each wait, not
  // to the sum.
  while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
  }
  const QByteArray line = process_.readLine().trimmed();
  // A timeout with nothing read leaves the line empty and ends here too. Callers then get a null
  // value, which reads as an empty string or list.
  if (!line.startsWith("OK ")) {
    return QJsonValue();
  }
  const QJsonDocument doc = QJsonDocument::fromJson(line.mid(3));
  return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

void ServicePeer::override(const QString &path, int status, const QString &body,
                           double delaySeconds, const QString &contentType) {
  command(QJsonObject{{"cmd", "override"},
                      {"path", path},
                      {"status", status},
                      {"body", body},
                      {"delay", delaySeconds},
                      {"content_type", contentType}});
}

void ServicePeer::delay(const QString &path, double delaySeconds) {
  command(QJsonObject{{"cmd", "override"}, {"path", path}, {"delay", delaySeconds}});
}

void ServicePeer::endless(const QString &path, qint64 announce) {
  QJsonObject cmd{{"cmd", "override"}, {"path", path}, {"endless", true}};
  // 0 is a length that can be announced, so only a negative value leaves the key out.
  if (announce >= 0) {
    cmd.insert("announce", announce);
  }
  command(cmd);
}

void ServicePeer::trickle(const QString &path, int bytesPerSecond, const QString &body) {
  command(QJsonObject{
      {"cmd", "override"}, {"path", path}, {"trickle", bytesPerSecond}, {"body", body}});
}

void ServicePeer::closeWithoutAnswer(const QString &path) {
  command(QJsonObject{{"cmd", "override"}, {"path", path}, {"close", true}});
}

void ServicePeer::reset(bool restoreData) {
  command(QJsonObject{{"cmd", "reset"}, {"data", restoreData}});
}

void ServicePeer::setCatalogue(const QJsonObject &programs, const QJsonObject &archives) {
  command(QJsonObject{{"cmd", "catalogue"}, {"programs", programs}, {"archives", archives}});
}

void ServicePeer::setPicture(const QString &name, const QString &mode) {
  command(QJsonObject{{"cmd", "picture"}, {"name", name}, {"mode", mode}});
}

void ServicePeer::setVersion(const QString &version) {
  command(QJsonObject{{"cmd", "set"}, {"version", version}});
}

QString ServicePeer::lastPath() {
  return command(QJsonObject{{"cmd", "last"}})["path"].toString();
}

QString ServicePeer::lastHeader(const QString &name) {
  const QJsonObject headers = command(QJsonObject{{"cmd", "last"}})["headers"].toObject();
  // Header names ignore case but a QJsonObject lookup does not, hence the walk: "user-agent" finds
  // "User-Agent".
  for (auto it = headers.begin(); it != headers.end(); ++it) {
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
      return it.value().toString();
    }
  }
  return QString();
}

QStringList ServicePeer::requestPaths() {
  QStringList paths;
  for (const QJsonValue &request : command(QJsonObject{{"cmd", "log"}}).toArray()) {
    paths << request["path"].toString();
  }
  return paths;
}

int ServicePeer::requestCount() {
  return static_cast<int>(command(QJsonObject{{"cmd", "log"}}).toArray().size());
}

QJsonValue ServicePeer::state() {
  return command(QJsonObject{{"cmd", "state"}});
}

bool ServicePeer::replaceList(const QString &key, const QJsonValue &value) {
  const QJsonValue answer =
      command(QJsonObject{{"cmd", "replace"}, {"key", key}, {"value", value}});
  // A null value from command() is no object, so silence from the peer also counts as not
  // replaced.
  return answer.isObject() && !answer.toObject().contains("error");
}

void ServicePeer::overrideBytes(const QString &path, const QByteArray &body,
                                const QString &contentType) {
  // JSON carries text, not bytes. Latin-1 maps each byte to the character of the same number, E1
  // to U+00E1, so bytes that are not valid UTF-8 can be sent too.
  command(QJsonObject{{"cmd", "override"},
                      {"path", path},
                      {"bytes", QString::fromLatin1(body)},
                      {"content_type", contentType}});
}

void ServicePeer::largeList(const QString &path, const QString &root, const QString &kind,
                            int count) {
  command(QJsonObject{{"cmd", "override"},
                      {"path", path},
                      {"list", QJsonObject{{"root", root}, {"kind", kind}, {"count", count}}}});
}

namespace {

// Binds a TCP socket to a free loopback port. The caller owns the returned descriptor and must
// close it; on failure it gets -1 and port is unchanged.
int boundSocket(quint16 &port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose, which is why getsockname() must read the number back below.
  address.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    if (fd >= 0) {
      ::close(fd);
    }
    return -1;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

} // namespace

quint16 closedPort() {
  quint16 port = 0;
  const int fd = boundSocket(port);
  if (fd >= 0) {
    ::close(fd); // bound but never listening: connections are refused
  }
  return port;
}

SilentServer::SilentServer() {
  // The descriptor stays open for the object's life, which keeps the port taken and clients
  // waiting.
  fd_ = boundSocket(port_);
  if (fd_ >= 0) {
    ::listen(fd_, 16); // the kernel completes connections; nobody reads them
  }
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}
