#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// One message as the SMTP peer received it.
struct ReceivedMail {
  QString mailFrom;                       // the envelope sender
  QStringList recipients;                 // the envelope recipients
  QString authUser;                       // the account that logged in
  QByteArray data;                        // the raw message
  QList<QPair<QString, QString>> headers; // as Python's email parser decodes them
  QJsonObject addresses;                  // header name -> [[display name, address], ...]
  QString body;                           // the decoded text body
  QStringList defects;                    // what the parser objected to

  // The decoded value of the first header of the name, and the number of them.
  QString header(const QString &name) const;
  int headerCount(const QString &name) const;
};

// The local SMTP server (smtp_peer.py): smtps on a free 127.0.0.1 port with a
// self-signed certificate made for it, taking mail from one account. Started for
// the life of the object. A stall step ("greeting", "EHLO", "AUTH", "MAIL",
// "RCPT", "DATA", "dot" after the message, "QUIT") makes it never answer there.
class SmtpPeer {
public:
  explicit SmtpPeer(const QString &account = QStringLiteral("mailer@example.org"),
                    const QString &password = QStringLiteral("correio-secreto"),
                    const QString &stall = QString());
  ~SmtpPeer();
  SmtpPeer(const SmtpPeer &) = delete;
  SmtpPeer &operator=(const SmtpPeer &) = delete;

  bool running() const { return port_ != 0; }
  quint16 port() const { return port_; }
  // The server's certificate (PEM), to be trusted by the test.
  QString certificate() const { return certDir_.filePath(QStringLiteral("cert.pem")); }

  // The next message received, waiting at most waitMs for it.
  std::optional<ReceivedMail> nextMail(int waitMs = 10000);

private:
  QTemporaryDir certDir_;
  QProcess process_;
  quint16 port_ = 0;
};
