/*
 * Holds the process-wide time-out and the steps shared by the requests: starting libcurl, setting
 * the common options, driving a transfer and translating its failure. ensureGlobalInit has to run
 * before a handle is created. applyCommonOptions reads the time-out when it is called, so a later
 * change does not reach a handle already set up.
 */
#include "platform/net/CurlCommon.h"

#include "platform/net/TrustedCertificates.h"
#include "platform/system/EventPump.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Net {

namespace {
std::atomic<int> timeout{60};
}

void setTimeoutSeconds(int seconds) {
  // Zero must not get through: libcurl takes a CURLOPT_TIMEOUT of 0 as no limit at all.
  timeout = seconds > 0 ? seconds : 60;
}
int timeoutSeconds() {
  return timeout;
}

} // namespace Net

namespace Net::Detail {

void ensureGlobalInit() {
  static std::once_flag once;
  // Threads making their first request together wait here until the one initialisation is done.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applyCommonOptions(CURL *handle, bool wholeRequestTimeout) {
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Set apart from the first list because this one governs where a redirect may lead.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate names the host; the peer check alone would accept a valid
  // certificate of another host.
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  applyTrustedCertificates(handle);
  // Keeps libcurl from using signals for its time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // curl_easy_setopt reads a long from its variable arguments, so an int must not be passed.
  const long seconds = timeoutSeconds();
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, seconds);
  if (wholeRequestTimeout) {
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, seconds);
  }
}

NetError errorOf(CURLcode code) {
  const QString description = QString::fromUtf8(curl_easy_strerror(code));
  switch (code) {
  case CURLE_COULDNT_RESOLVE_PROXY:
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_CONNECT:
  case CURLE_OPERATION_TIMEDOUT:
    return NetError(CannotConnect, description);
  default:
    return NetError(static_cast<long>(code), description);
  }
}

namespace {
// The longest a step waits for the network before the events get their turn.
constexpr int SliceMs = 10;
} // namespace

CURLcode performWaiting(CURL *handle, const std::function<bool()> &stop) {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                              curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK) {
    return CURLE_OUT_OF_MEMORY;
  }
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  bool started = false;
  // One step: wait a slice for the network (not before the first), move the
  // transfer on, and tell whether it has ended.
  const auto step = [&] {
    if (started) {
      curl_multi_poll(multi.get(), nullptr, 0, SliceMs, nullptr);
    }
    started = true;
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      return true;
    }
    int left = 0;
    // Looked at before stop(), so a transfer that ends in the same step keeps its own result.
    while (CURLMsg *message = curl_multi_info_read(multi.get(), &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
        result = message->data.result;
        return true;
      }
    }
    if (running == 0) {
      result = CURLE_RECV_ERROR; // ended without a word from libcurl
      return true;
    }
    if (stop && stop()) {
      result = CURLE_ABORTED_BY_CALLBACK;
      return true;
    }
    return false;
  };
  EventPump events;
  if (!events.waitFor(step)) {
    result = CURLE_ABORTED_BY_CALLBACK; // the program is ending
  }
  // The handle must leave the multi handle before that is cleaned up; the caller can still query
  // it afterwards.
  curl_multi_remove_handle(multi.get(), handle);
  return result;
}

} // namespace Net::Detail
