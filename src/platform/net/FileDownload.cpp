#include "platform/net/FileDownload.h"

#include "platform/net/CurlCommon.h"

#include <QSaveFile>

#include <memory>

namespace Net {

namespace {

struct Target {
  QSaveFile &file;
  bool failed = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *target) {
  auto *t = static_cast<Target *>(target);
  const qint64 n = static_cast<qint64>(size * count);
  if (t->file.write(data, n) != n) {
    t->failed = true;
    return 0; // ends the transfer
  }
  return size * count;
}

} // namespace

bool URLDownloadToFile(const QString &url, const QString &path,
                       const std::function<bool()> &cancelled) {
  Detail::ensureGlobalInit();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) {
    return false;
  }
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  // Unbuffered, so that every write is checked: commit() does not report a flush that
  // fails on a full disk.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return false;
  }
  CURL *h = handle.get();
  const QByteArray address = url.toUtf8();
  curl_easy_setopt(h, CURLOPT_URL, address.constData());
  Detail::applyCommonOptions(h, true);
  Target target{file};
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &target);
  // A refused status sends no body into the file.
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  if (Detail::performWaiting(h, cancelled) != CURLE_OK || target.failed) {
    return false; // the temporary file goes with the QSaveFile
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return status >= 200 && status <= 299 && file.commit();
}

} // namespace Net
