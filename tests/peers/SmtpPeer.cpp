/*
 * Starts the Python SMTP server as a child process and turns the JSON lines it prints, one for
 * each message, into ReceivedMail values. Lines wait in the process's output until nextMail()
 * takes them, so tests read messages in the order they were printed.
 */
#include "SmtpPeer.h"

#include "PeerProcess.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>

#ifndef CORVIDANE_SOURCE_DIR
#error "CORVIDANE_SOURCE_DIR must name the source folder"
#endif

QString ReceivedMail::header(const QString &name) const {
  for (const auto &[key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      return value;
    }
  }
  return QString();
}

// header() stops at the first match; this count reveals duplicates.
int ReceivedMail::headerCount(const QString &name) const {
  int count = 0;
  for (const auto &entry : headers) {
    count += entry.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
  }
  return count;
}

SmtpPeer::SmtpPeer(const QString &account, const QString &password, const QString &stall) {
  QStringList arguments{QStringLiteral(CORVIDANE_SOURCE_DIR "/tests/peers/smtp_peer.py"),
                        "--cert-dir",
                        certDir_.path(),
                        "--user",
                        account,
                        "--password",
                        password};
  if (!stall.isEmpty()) {
    arguments << "--stall" << stall;
  }
  port_ = PeerProcess::start(process_, arguments, 20000);
}

SmtpPeer::~SmtpPeer() {
  PeerProcess::stop(process_);
}

std::optional<ReceivedMail> SmtpPeer::nextMail(int waitMs) {
  // One deadline covers all the waiting, so output arriving in pieces cannot stretch waitMs; a
  // line already there is taken at once.
  const QDeadlineTimer deadline(waitMs);
  while (!process_.canReadLine() && !deadline.hasExpired() &&
         process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
  }
  // Half a line counts as no mail and stays buffered for the next call.
  if (!process_.canReadLine()) {
    return std::nullopt;
  }
  const QJsonObject o = QJsonDocument::fromJson(process_.readLine()).object();
  ReceivedMail mail;
  mail.mailFrom = o["mail_from"].toString();
  for (const QJsonValue &r : o["rcpt_tos"].toArray()) {
    mail.recipients << r.toString();
  }
  mail.authUser = o["auth_user"].toString();
  // Turns each character up to U+00FF into the one byte of that number.
  mail.data = o["data"].toString().toLatin1();
  for (const QJsonValue &h : o["headers"].toArray()) {
    mail.headers.append({h[0].toString(), h[1].toString()});
  }
  mail.addresses = o["addresses"].toObject();
  mail.body = o["body"].toString();
  for (const QJsonValue &d : o["defects"].toArray()) {
    mail.defects << d.toString();
  }
  return mail;
}
