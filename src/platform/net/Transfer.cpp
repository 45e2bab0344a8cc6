/*
 * Runs one HTTP transfer at the pace of its reader, without a thread of its own. Execute starts
 * it; after that, data moves only while a caller is inside pump or resume, where libcurl calls
 * onHeader and onBody to fill headers_ and buffer_. A full buffer pauses the transfer until the
 * reader has taken enough for resume to lift the pause. headersDone_ and finished_ end the waiting
 * loops, and result_ tells how the transfer ended.
 */
#include "platform/net/Transfer.h"

#include "platform/net/CurlCommon.h"

#include <QStringList>

#include <chrono>

namespace Net {

namespace {
// Body bytes held for the reader before the transfer waits, and the size of
// libcurl's receive buffer: large transfers, however small the reader's pieces.
constexpr qsizetype BufferLimit = 1024 * 1024;
// A long, as curl_easy_setopt requires for this option.
constexpr long ReceiveBuffer = 256 * 1024;

CURLM *asMulti(void *p) {
  return static_cast<CURLM *>(p);
}
CURL *asEasy(void *p) {
  return static_cast<CURL *>(p);
}
// The steady clock does not jump when the system time is changed, so the stall check measures true
// waiting time.
qint64 nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Transfer::Transfer() {
  Detail::ensureGlobalInit();
}

Transfer::~Transfer() {
  Cancel();
}

// The order matters: the easy handle leaves the multi handle before either is freed, and the
// header list goes last because the easy handle points to it. Cleared pointers make a second call
// harmless.
void Transfer::Cancel() {
  if (easy_) {
    curl_multi_remove_handle(asMulti(multi_), asEasy(easy_));
    curl_easy_cleanup(asEasy(easy_));
    easy_ = nullptr;
  }
  if (multi_) {
    curl_multi_cleanup(asMulti(multi_));
    multi_ = nullptr;
  }
  if (headerList_) {
    curl_slist_free_all(static_cast<curl_slist *>(headerList_));
    headerList_ = nullptr;
  }
  buffer_ = QByteArray();
  readPos_ = 0;
  paused_ = false;
  // A finished transfer keeps its result. One still running is marked as aborted, so waiting loops
  // end and the next read throws instead of reporting a normal end.
  if (!finished_) {
    finished_ = true;
    headersDone_ = true;
    result_ = CURLE_ABORTED_BY_CALLBACK;
  }
}

void Transfer::Execute(const QString &requestHeaders) {
  // Comes before the resets below, since it may itself set finished_ and an aborted result.
  Cancel();
  headers_.clear();
  blockStatus_.clear();
  headersDone_ = false;
  finished_ = false;
  result_ = CURLE_OK;
  lastActivity_ = nowMs();

  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  if (!multi_ || !easy_) {
    Cancel();
    throw NetError(-1, QStringLiteral("The request could not be created."));
  }
  CURL *h = asEasy(easy_);
  const QByteArray url = url_.toUtf8();
  curl_easy_setopt(h, CURLOPT_URL, url.constData()); // libcurl copies the text
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, ReceiveBuffer);
  // false sets no limit on the whole transfer: a long body may take its time, and pump watches for
  // silence instead.
  Detail::applyCommonOptions(h, false);
  if (!userName_.isEmpty() || !password_.isEmpty()) {
    curl_easy_setopt(h, CURLOPT_USERNAME, userName_.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password_.toUtf8().constData());
  }
  curl_slist *list = nullptr;
  // "A: 1", CR LF, "B: 2", CR LF gives two headers; the empty piece after the last break is
  // skipped.
  for (const QString &line : requestHeaders.split("\r\n", Qt::SkipEmptyParts)) {
    list = curl_slist_append(list, line.toUtf8().constData());
  }
  // libcurl uses the list during the transfer, so it is kept here until Cancel frees it.
  headerList_ = list;
  if (list) {
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
  }
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  // libcurl holds this address, so the object must not move while the transfer exists.
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  curl_multi_add_handle(asMulti(multi_), h);
  // Sets the request going without waiting for the network.
  pump(0);
}

size_t Transfer::onHeader(char *data, size_t size, size_t count, void *self) {
  auto *t = static_cast<Transfer *>(self);
  t->lastActivity_ = nowMs();
  const QByteArray line(data, static_cast<qsizetype>(size * count));
  if (line.startsWith("HTTP/")) {
    // A new response (after an interim answer or a redirect) replaces the last one.
    t->headers_.clear();
    t->blockStatus_ = line;
  }
  t->headers_.append(line);
  // The blank line closes a header block. After an interim answer or a redirect another block
  // follows, so headersDone_ stays false and the reader goes on waiting.
  if (line == "\r\n" || line == "\n") {
    const QList<QByteArray> parts = t->blockStatus_.split(' ');
    // "HTTP/1.1 302 Found" splits at the blanks, and the second part gives 302; a line without one
    // gives 0.
    const int code = parts.size() > 1 ? parts[1].toInt() : 0;
    const bool interim = code >= 100 && code < 200;
    const bool redirected =
        code >= 300 && code < 400 && t->headers_.toLower().contains("\nlocation:");
    if (!interim && !redirected) {
      t->headersDone_ = true;
    }
  }
  return size * count;
}

size_t Transfer::onBody(char *data, size_t size, size_t count, void *self) {
  auto *t = static_cast<Transfer *>(self);
  t->headersDone_ = true;
  // The test precedes the append, so the buffer can pass the limit by one piece. libcurl keeps the
  // refused piece and delivers it again once the pause is lifted.
  if (t->buffered() >= BufferLimit) {
    t->paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  t->lastActivity_ = nowMs();
  // With 1000 bytes held and 600 read, the other 400 move to the front; with 400 read, nothing
  // moves yet. This spares a move for each small read.
  if (t->readPos_ > 0 && t->readPos_ >= t->buffer_.size() / 2) {
    // Drop what was read; at most half the buffer moves.
    t->buffer_.remove(0, t->readPos_);
    t->readPos_ = 0;
  }
  t->buffer_.append(data, static_cast<qsizetype>(size * count));
  return size * count;
}

void Transfer::pump(int milliseconds) {
  if (!multi_ || finished_) {
    return;
  }
  // A paused transfer waits for the reader and not for the network, so polling would only lose
  // time.
  if (milliseconds > 0 && !paused_) {
    curl_multi_poll(asMulti(multi_), nullptr, 0, milliseconds, nullptr);
  }
  int running = 0;
  // onHeader and onBody run inside this call.
  curl_multi_perform(asMulti(multi_), &running);
  int left = 0;
  while (CURLMsg *msg = curl_multi_info_read(asMulti(multi_), &left)) {
    if (msg->msg == CURLMSG_DONE) {
      finished_ = true;
      headersDone_ = true;
      result_ = msg->data.result;
    }
  }
  // Nothing arrived for the time-out while the transfer was free to receive:
  // the server stands still (also one that holds the connection after a short body).
  if (!finished_ && !paused_ && nowMs() - lastActivity_ > qint64(timeoutSeconds()) * 1000) {
    // The handles stay until Cancel; finished_ alone keeps pump from driving them again.
    finished_ = true;
    headersDone_ = true;
    result_ = CURLE_OPERATION_TIMEDOUT;
  }
}

void Transfer::resume() {
  if (paused_ && easy_ && buffered() < BufferLimit) {
    // Cleared before the call below, because libcurl may deliver held data from within it, and
    // onBody may then pause again.
    paused_ = false;
    // The time spent paused was the reader's; counted as silence of the server, it could trip the
    // stall check at once.
    lastActivity_ = nowMs();
    curl_easy_pause(asEasy(easy_), CURLPAUSE_CONT);
  }
}

// Tells only whether the headers are still awaited, waiting up to 50 ms for them; the body may
// still be arriving when this answers false.
bool Transfer::StillExecuting() {
  if (!headersDone_) {
    pump(50);
  }
  return !headersDone_;
}

QString Transfer::GetHeader(const QString &name) {
  // Ends even if the server falls silent, as pump sets headersDone_ when the time-out runs out.
  while (!headersDone_) {
    pump(100);
  }
  // A server that closes without a word gave no headers: that is no failure here.
  if (finished_ && result_ != CURLE_OK && result_ != CURLE_GOT_NOTHING && headers_.isEmpty()) {
    throw Detail::errorOf(static_cast<CURLcode>(result_));
  }
  const QString text = QString::fromLatin1(headers_);
  if (name.isEmpty()) {
    return text;
  }
  const QStringList lines = text.split("\r\n");
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
      // Cuts at the first colon only, so a value such as "12:30" stays whole.
      return lines[i].mid(colon + 1).trimmed();
    }
  }
  return QString();
}

// Pumps once at most. True can also mean the end without data, which appendChunk then reports as 0
// or as an error.
bool Transfer::waitForData(int milliseconds) {
  resume();
  if (buffered() == 0 && !finished_) {
    pump(milliseconds);
  }
  return buffered() > 0 || finished_;
}

QByteArray Transfer::GetChunk(qsizetype maxBytes) {
  QByteArray piece;
  appendChunk(piece, maxBytes);
  return piece;
}

qsizetype Transfer::appendChunk(QByteArray &target, qsizetype maxBytes) {
  // Needed before the loop: a transfer left paused would receive nothing, and pump's stall check
  // passes over it, so the wait would not end.
  resume();
  while (buffered() == 0 && !finished_) {
    pump(100);
  }
  // Bytes that arrived before a failure are handed out first; the error is thrown once the buffer
  // is empty.
  if (buffered() == 0) {
    if (result_ != CURLE_OK) {
      throw Detail::errorOf(static_cast<CURLcode>(result_));
    }
    return 0;
  }
  // Gives what is there, which may be less than maxBytes. A maxBytes of 0 returns 0 too, just like
  // the end of the body.
  const qsizetype n = std::min(maxBytes, buffered());
  target.append(buffer_.constData() + readPos_, n);
  readPos_ += n;
  if (readPos_ == buffer_.size()) {
    buffer_.resize(0); // keeps its capacity
    readPos_ = 0;
  }
  return n;
}

} // namespace Net
