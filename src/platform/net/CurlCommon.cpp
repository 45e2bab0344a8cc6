#include "platform/net/CurlCommon.h"

#include "platform/net/TrustedCertificates.h"

#include <atomic>
#include <mutex>

namespace Net {

namespace {
std::atomic<int> timeout{60};
}

void setTimeoutSeconds(int seconds) {
  timeout = seconds > 0 ? seconds : 60;
}
int timeoutSeconds() {
  return timeout;
}

} // namespace Net

namespace Net::Detail {

void ensureGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applyCommonOptions(CURL *handle, bool wholeRequestTimeout) {
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  applyTrustedCertificates(handle);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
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

} // namespace Net::Detail
