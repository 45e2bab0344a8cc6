#pragma once

#include "platform/net/NetError.h"

#include <QByteArray>
#include <QString>

namespace Net {

// An HTTP transfer in the manner of an Internet Transfer control: Execute starts
// a GET that runs on its own while the caller polls StillExecuting; then the
// response headers as one text (beginning with the status line "HTTP/1.1 200 ..."),
// one named header, and the body in pieces. Nothing but what the caller has not
// read yet is held in memory (a bounded buffer: the transfer waits while it is
// full). A transfer that receives nothing for the time-out while the reader waits
// fails as timed out. Runs on the calling thread; never re-entrant.
class Transfer {
public:
  Transfer();
  ~Transfer();
  Transfer(const Transfer &) = delete;
  Transfer &operator=(const Transfer &) = delete;

  void setURL(const QString &url) { url_ = url; }
  const QString &URL() const { return url_; }
  void setUserName(const QString &name) { userName_ = name; }
  void setPassword(const QString &password) { password_ = password; }

  // Starts a GET of URL() with extra request headers, one "Name: value" per line
  // (CR LF between lines). A request still running is cancelled first.
  void Execute(const QString &requestHeaders);
  // True while the response headers have not all arrived and the request has not ended.
  bool StillExecuting();
  // With no name: every header of the response as one text, each line ending in
  // CR LF, the empty text when none arrived. With a name: that header's value.
  // Throws NetError when the request failed before any header (a server that
  // closed the connection without answering gives the empty text).
  QString GetHeader(const QString &name = QString());
  // Waits at most the given time for body bytes; true when a piece can be read
  // at once (or the body has ended).
  bool waitForData(int milliseconds);
  // The next piece of the body, at most maxBytes; empty at its end. Waits for the
  // server when nothing has arrived yet. Throws NetError when the transfer broke.
  QByteArray GetChunk(qsizetype maxBytes);
  // As GetChunk, but appends the piece to the target; answers its size (0 at the end).
  qsizetype appendChunk(QByteArray &target, qsizetype maxBytes);
  // Ends the request and releases it.
  void Cancel();

private:
  static size_t onHeader(char *data, size_t size, size_t count, void *self);
  static size_t onBody(char *data, size_t size, size_t count, void *self);
  void pump(int milliseconds);
  void resume();
  qsizetype buffered() const { return buffer_.size() - readPos_; }

  QString url_, userName_, password_;
  void *multi_ = nullptr;
  void *easy_ = nullptr;
  void *headerList_ = nullptr;
  QByteArray headers_;     // headers of the response being read
  QByteArray blockStatus_; // status line of that response
  bool headersDone_ = false;
  bool finished_ = false;
  int result_ = 0; // CURLcode of the ended request
  bool paused_ = false;
  QByteArray buffer_; // body bytes received; the unread ones start at readPos_
  qsizetype readPos_ = 0;
  qint64 lastActivity_ = 0; // steady-clock milliseconds of the last byte or resume
};

} // namespace Net
