/*
 * Carries one request from open through send to its answer. open clears what the last request left
 * and sets ready state 1, which send demands. send then blocks in performWaiting, which polls
 * aborted_, while collect appends to body_. It ends in state 4, 3 or 0; when it throws after a
 * failed transfer, the state stays 1.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/CurlCommon.h"
#include "platform/text/AnswerText.h"

#include <memory>

namespace Net {

namespace {

struct Answer {
  QByteArray &body;
  bool tooLarge = false;
};

size_t collect(char *data, size_t size, size_t count, void *target) {
  auto *answer = static_cast<Answer *>(target);
  const qsizetype n = static_cast<qsizetype>(size * count);
  // Checked before appending, so the limit also holds for an answer that announces no length.
  if (answer->body.size() + n > HttpRequest::MaxAnswerBytes) {
    answer->tooLarge = true;
    return 0; // ends the transfer
  }
  answer->body.append(data, n);
  return size * count;
}

} // namespace

void HttpRequest::open(const QString &method, const QString &url) {
  // Upper case lets "get" match the comparison in send.
  method_ = method.toUpper();
  url_ = url.toUtf8();
  headers_.clear();
  body_.clear();
  contentType_.clear();
  status_ = 0;
  readyState_ = 1;
  aborted_ = false;
}

void HttpRequest::setRequestHeader(const QString &name, const QString &value) {
  headers_ << (name + ": " + value).toUtf8();
}

void HttpRequest::send() {
  if (readyState_ != 1) {
    throw NetError(-1, QStringLiteral("The request was not opened."));
  }
  Detail::ensureGlobalInit();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) {
    throw NetError(-1, QStringLiteral("The request could not be created."));
  }
  CURL *h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url_.constData());
  // Only the method word changes: libcurl still runs the transfer as a GET and sends no body.
  if (method_ != "GET") {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method_.toLatin1().constData());
  }
  Detail::applyCommonOptions(h, true);
  curl_slist *list = nullptr;
  for (const QByteArray &header : headers_) {
    list = curl_slist_append(list, header.constData());
  }
  // libcurl keeps the pointer and not a copy, so the list must outlive the transfer.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, curl_slist_free_all);
  if (list) {
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
  }
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
  Answer answer{body_};
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxAnswerBytes));

  const CURLcode code = Detail::performWaiting(h, [this] { return aborted_; });
  // Part of the body may have arrived by now and is dropped; status_ is still 0 from open.
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    body_ = QByteArray();
    readyState_ = 0;
    return;
  }
  // Must come before the general check: when collect refuses data, libcurl reports a write error,
  // which would be thrown as a failed request.
  if (answer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    body_ = QByteArray();
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status_);
    readyState_ = 3;
    return;
  }
  if (code != CURLE_OK) {
    body_ = QByteArray();
    throw Detail::errorOf(code);
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status_);
  const char *type = nullptr;
  curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
  // The text belongs to the handle and is copied before that is cleaned up; the pointer is null
  // when the answer names no type.
  contentType_ = type ? QByteArray(type).toLower() : QByteArray();
  readyState_ = 4;
}

QString HttpRequest::responseText() const {
  return AnswerText::decode(body_, contentType_);
}

} // namespace Net
