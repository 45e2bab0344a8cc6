#pragma once

#include "platform/net/NetError.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Net {

// A synchronous HTTP request in the manner of an XMLHTTP object: open, at most a
// few request headers, send, then the body, the status and the ready state.
// send() returns when the whole answer has arrived, the time-out (setTimeoutSeconds)
// has run out for the whole request, however slowly the bytes come, or the request
// has failed (NetError); there is no retry. On the user-interface thread the windows
// answer meanwhile (EventPump): a pumped event may abort() the request, and the
// program ending aborts it too. An aborted request ends unsent: ready state 0, no
// status, no body. An answer larger than MaxAnswerBytes (announced or arrived that
// far) is not taken: send() returns with its status, no body and ready state 3 (not
// complete), which every answer check refuses.
class HttpRequest {
public:
  static constexpr qsizetype MaxAnswerBytes = 32 * 1024 * 1024;

  // Ready state: 0 unsent, 1 opened, 4 complete.
  void open(const QString &method, const QString &url);
  void setRequestHeader(const QString &name, const QString &value);
  void send();
  // Ends a send() that is waiting; nothing otherwise.
  void abort() { aborted_ = true; }

  const QByteArray &responseBody() const { return body_; }
  // The body as text, by the answer's charset or the encoding its XML declaration
  // names, else UTF-8; bytes not valid in it come out as lone surrogates
  // (AnswerText::decode).
  QString responseText() const;
  long status() const { return status_; }
  int readyState() const { return readyState_; }

private:
  QString method_;
  QByteArray url_;
  QList<QByteArray> headers_;
  QByteArray body_;
  QByteArray contentType_;
  long status_ = 0;
  int readyState_ = 0;
  bool aborted_ = false;
};

} // namespace Net
