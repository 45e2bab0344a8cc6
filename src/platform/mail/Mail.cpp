/*
 * Sends one mail over SMTPS with libcurl on a worker thread while the calling thread keeps
 * handling the program's events. The worker checks the addresses and the server, composes the
 * message, and then blocks in the transfer until it ends. The two threads share one atomic flag:
 * the caller raises it when the program ends or the stop function says so, and libcurl's progress
 * callback reads it. Failures that the code detects come back as a SendResult with a text.
 */
#include "platform/mail/Mail.h"

#include "platform/mail/MailText.h"
#include "platform/net/CurlCommon.h"
#include "platform/net/NetError.h"
#include "platform/net/TrustedCertificates.h"
#include "platform/system/EventPump.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>

namespace Mail {

namespace {

// The composed mail and how much of it libcurl has taken; sent stays between 0 and the size of
// data.
struct Upload {
  QByteArray data;
  qsizetype sent = 0;
};

// Called by libcurl whenever it has room for more. It copies what fits, so 20000 bytes read
// through a buffer of 16384 go out as 16384 and then 3616; the next call returns 0, which means
// the end of the data.
size_t readUpload(char *buffer, size_t size, size_t count, void *userData) {
  auto *upload = static_cast<Upload *>(userData);
  const size_t left = static_cast<size_t>(upload->data.size() - upload->sent);
  const size_t n = std::min(size * count, left);
  std::memcpy(buffer, upload->data.constData() + upload->sent, n);
  upload->sent += static_cast<qsizetype>(n);
  return n;
}

SendResult failure(const QString &error) {
  return SendResult{false, error};
}

// "<random>.<time>@<the sender's domain>"
QByteArray newMessageId(const QString &sender) {
  // Sixteen random bytes become 32 hex digits. The sender's address has passed the address check
  // by the time this is called.
  quint32 random[4];
  QRandomGenerator::system()->fillRange(random);
  return QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex() + '.' +
         QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '@' +
         sender.mid(sender.indexOf('@') + 1).toLatin1();
}

// The first address that cannot be sent to, if any.
const Mailbox *invalidAddressIn(const Message &message) {
  // The sender is checked first, then the recipients in the order to, cc, bcc. The pointer
  // returned points into message and lives only as long as it does.
  if (!Text::isBareAddress(message.from.address)) {
    return &message.from;
  }
  for (const QList<Mailbox> *list : {&message.to, &message.cc, &message.bcc}) {
    for (const Mailbox &box : *list) {
      if (!Text::isBareAddress(box.address)) {
        return &box;
      }
    }
  }
  return nullptr;
}

// Ends the send once it has lasted its whole time or is abandoned; libcurl asks at
// least once a second, also while it waits for an answer of the server.
struct Watch {
  QElapsedTimer clock;
  qint64 limitMs = 0;
  const std::atomic_bool *abandoned = nullptr;
  bool overdue = false;
};

int watchSend(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto *watch = static_cast<Watch *>(userData);
  // Noted apart from the return value, because libcurl reports the same abort code for a time-out
  // and an abandoned send. When both hold, the time-out is the one reported.
  watch->overdue = watch->clock.elapsed() >= watch->limitMs;
  return watch->overdue || watch->abandoned->load() ? 1 : 0;
}

SendResult sendWatched(const Message &message, const Server &server,
                       const std::atomic_bool &abandoned) {
  if (message.to.isEmpty() && message.cc.isEmpty() && message.bcc.isEmpty()) {
    return failure(QStringLiteral("The mail has no recipient."));
  }
  if (const Mailbox *bad = invalidAddressIn(message)) {
    return failure(QStringLiteral("Not a mail address: \"%1\"").arg(Text::oneLine(bad->address)));
  }
  QUrl url;
  url.setScheme(QStringLiteral("smtps"));
  url.setHost(server.host, QUrl::StrictMode);
  url.setPort(server.port);
  // In strict mode QUrl leaves the host empty when the name is malformed, so the url's own host is
  // tested as well as the setting.
  if (server.host.isEmpty() || !url.isValid() || url.host().isEmpty()) {
    return failure(QStringLiteral("No valid mail server is set."));
  }

  Net::Detail::ensureGlobalInit();
  std::unique_ptr<CURL, void (*)(CURL *)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) {
    return failure(QStringLiteral("The mail could not be prepared."));
  }
  CURL *h = handle.get();
  Upload upload{
      Text::compose(message, QDateTime::currentDateTime(), newMessageId(message.from.address)), 0};
  const QByteArray address = url.toEncoded();
  const QByteArray account = server.account.toUtf8();
  const QByteArray password = server.password.toUtf8();
  const QByteArray from = '<' + message.from.address.toLatin1() + '>';
  curl_slist *recipients = nullptr;
  // These are the envelope recipients, so bcc addresses are delivered to like the others. Each
  // append copies its string, so the temporary may go at once.
  for (const Mailbox &box : message.to + message.cc + message.bcc) {
    recipients = curl_slist_append(recipients, ('<' + box.address.toLatin1() + '>').constData());
  }
  // libcurl does not copy the recipient list, so it is owned here and freed only after the
  // transfer.
  const std::unique_ptr<curl_slist, void (*)(curl_slist *)> recipientList(recipients,
                                                                          curl_slist_free_all);
  char errorText[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(h, CURLOPT_URL, address.constData());
  // TLS from the first byte, with the certificate and host name checked.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtps");
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  Net::Detail::applyTrustedCertificates(h);
  curl_easy_setopt(h, CURLOPT_USERNAME, account.constData());
  curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, readUpload);
  curl_easy_setopt(h, CURLOPT_READDATA, &upload);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
  // Keeps libcurl from using signals for its time-outs, which would not suit a worker thread.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Every step is bounded: the connection, each answer of the server (the closing
  // QUIT too, which the whole-send time-out does not cover), and the whole send.
  const long seconds = server.timeoutSeconds > 0 ? server.timeoutSeconds : Net::timeoutSeconds();
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(server.connectTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, seconds);
  // The connection is closed by this transfer, under its time-outs and its watch.
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  // The watch counts in milliseconds, so 30 seconds become 30000. Its clock starts just before the
  // transfer, so composing the mail is not counted.
  Watch watch{{}, seconds * 1000, &abandoned, false};
  watch.clock.start();
  // libcurl calls the progress function only when NOPROGRESS is 0; without this line neither the
  // watch nor an abandon would take effect.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, watchSend);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &watch);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(h);
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    return failure(watch.overdue ? QStringLiteral("The mail server did not answer in time.")
                                 : QStringLiteral("The mail was abandoned."));
  }
  if (code != CURLE_OK) {
    QString error = QString::fromUtf8(curl_easy_strerror(code));
    // The buffer is filled only when libcurl has more to tell, so the general text stands alone
    // when it is empty.
    if (errorText[0] != '\0') {
      error += QStringLiteral(": ") + QString::fromUtf8(errorText).trimmed();
    }
    return failure(error);
  }
  return SendResult{true, {}};
}

} // namespace

SendResult send(const Message &message, const Server &server, const std::function<bool()> &stop) {
  std::atomic_bool abandoned{false};
  // The worker holds references to the arguments and the flag, so this function must not return
  // before the worker has finished.
  std::future<SendResult> sending =
      std::async(std::launch::async, [&] { return sendWatched(message, server, abandoned); });
  EventPump events;
  // Each round waits up to EventPump::Interval milliseconds for the result and then runs the
  // waiting events.
  while (sending.wait_for(std::chrono::milliseconds(EventPump::Interval)) !=
         std::future_status::ready) {
    const bool programGoesOn = events.run();
    if (!programGoesOn || (stop && stop())) {
      // Raising the flag does not leave the loop: events go on being handled until the transfer
      // notices it and returns. A mail that was completed before that is still reported as sent.
      abandoned = true;
    }
  }
  // Gives the worker's result, or rethrows here an exception that ended it.
  return sending.get();
}

} // namespace Mail
