/*
 * Keeps one in-memory PEM bundle, the system's authorities plus an extra certificate, and hands it
 * to curl handles. The setter builds a complete new bundle before it takes the mutex and then
 * swaps the shared pointer; the apply step copies that pointer under the same mutex. The bytes
 * never change once published, so a handle gets either the old bundle or the new one, whole.
 */
#include "platform/net/TrustedCertificates.h"

#include <QByteArray>
#include <QFile>

#include <memory>
#include <mutex>

namespace Net {

namespace {

// The system's authorities followed by the extra certificate; none when unset.
std::mutex trustMutex;
std::shared_ptr<const QByteArray> trustedBundle;

QByteArray systemBundle() {
  const char *path = curl_version_info(CURLVERSION_NOW)->cainfo;
  if (path == nullptr) {
    return {};
  }
  QFile file(QString::fromLocal8Bit(path));
  QByteArray all = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  // Without this line end, the extra certificate's BEGIN line would be glued to the last line of
  // the system's file.
  if (!all.isEmpty() && !all.endsWith('\n')) {
    all += '\n';
  }
  return all;
}

} // namespace

bool setExtraTrustedCertificate(const QString &path) {
  std::shared_ptr<const QByteArray> bundle;
  if (!path.isEmpty()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      return false;
    }
    const QByteArray pem = file.readAll();
    if (!pem.contains("-----BEGIN CERTIFICATE-----")) {
      return false;
    }
    bundle = std::make_shared<const QByteArray>(systemBundle() + pem);
  }
  // Failed reads have returned before this point, so they leave the earlier bundle in force.
  const std::lock_guard<std::mutex> lock(trustMutex);
  trustedBundle = std::move(bundle);
  return true;
}

namespace Detail {

void applyTrustedCertificates(CURL *handle) {
  std::shared_ptr<const QByteArray> bundle;
  {
    const std::lock_guard<std::mutex> lock(trustMutex);
    bundle = trustedBundle;
  }
  if (bundle) {
    // The blob stands in for the default bundle file; libcurl copies it.
    curl_blob blob{const_cast<char *>(bundle->constData()), static_cast<size_t>(bundle->size()),
                   CURL_BLOB_COPY};
    curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
  }
}

} // namespace Detail

} // namespace Net
