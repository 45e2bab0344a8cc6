/*
 * Fetches the beginning of an address with libcurl and tells a playlist from media by its content.
 * onWrite decides while data arrives and breaks the transfer off once it has seen enough, so
 * libcurl may report an error for a probe that succeeded. For that reason probeStream looks at
 * cancellation and the decision before it looks at the result code.
 */
#include "platform/player/StreamProbe.h"

#include "platform/player/AsxPlaylist.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace {

constexpr qsizetype SniffBytes = 1024;
constexpr qsizetype MaxPlaylistBytes = 1024 * 1024;

struct Transfer {
  const std::atomic_bool *cancel = nullptr;
  QByteArray data;
  enum { Undecided, IsPlaylist, IsMedia, TooLarge } decision = Undecided;
};

size_t onWrite(char *ptr, size_t size, size_t count, void *user) {
  auto *t = static_cast<Transfer *>(user);
  const size_t n = size * count;
  t->data.append(ptr, qsizetype(n));
  if (t->decision == Transfer::Undecided) {
    // All data so far is tested again, so it does not matter where the chunks are split. With two
    // chunks of 600 bytes that are no playlist, the first leaves it undecided and the second, at
    // 1200, makes it media.
    if (looksLikeAsx(t->data)) {
      t->decision = Transfer::IsPlaylist;
    } else if (t->data.size() >= SniffBytes) {
      t->decision = Transfer::IsMedia;
      return 0; // enough seen: media, the engine opens it itself
    }
  }
  if (t->decision == Transfer::IsPlaylist && t->data.size() > MaxPlaylistBytes) {
    t->decision = Transfer::TooLarge;
    return 0;
  }
  return n;
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto *t = static_cast<Transfer *>(user);
  // Anything but 0 makes libcurl abort the transfer. It also calls this while no data arrives, so
  // a silent server does not hold up a cancel.
  return t->cancel->load() ? 1 : 0;
}

} // namespace

ProbeResult probeStream(const QString &url, double timeoutSeconds, const std::atomic_bool &cancel) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  ProbeResult r;
  CURL *curl = curl_easy_init();
  if (!curl) {
    r.error = QStringLiteral("Cannot start a network request");
    return r;
  }
  Transfer t;
  t.cancel = &cancel;
  const QByteArray address = url.toUtf8();
  const long timeoutMs = long(std::max(100.0, timeoutSeconds * 1000.0));
  curl_easy_setopt(curl, CURLOPT_URL, address.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A status of 400 or above fails the transfer, so an error page is not taken for media.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Nothing at all for the time-out: the server is not answering.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Whole seconds, rounded up: 2.5 becomes 3. At least 1, since 0 would switch the check off.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(std::ceil(std::max(1.0, timeoutSeconds))));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Corvidane");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  // Classic stream servers answer "ICY 200 OK" for HTTP's status line.
  curl_slist *aliases = curl_slist_append(nullptr, "ICY 200 OK");
  curl_easy_setopt(curl, CURLOPT_HTTP200ALIASES, aliases);

  const CURLcode code = curl_easy_perform(curl);
  char *effective = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
  // The address belongs to the handle, so it is copied before the cleanup.
  r.finalUrl = effective ? QString::fromUtf8(effective) : url;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(aliases);

  if (cancel.load()) {
    r.error = QStringLiteral("Cancelled");
    return r;
  }
  if (t.decision == Transfer::IsMedia) {
    r.kind = ProbeResult::Media;
    return r;
  }
  if (t.decision == Transfer::TooLarge) {
    r.error = QStringLiteral("Playlist too large");
    return r;
  }
  // A playlist cut off halfway ends here too, as an error and not as a partial body.
  if (code != CURLE_OK) {
    r.error = code == CURLE_HTTP_RETURNED_ERROR ? QStringLiteral("HTTP status %1").arg(status)
                                                : QString::fromUtf8(curl_easy_strerror(code));
    return r;
  }
  if (t.decision == Transfer::IsPlaylist || looksLikeAsx(t.data)) {
    r.kind = ProbeResult::Playlist;
    r.body = t.data;
  } else {
    // The body ended before 1024 bytes and is no playlist; an empty one counts as media as well.
    r.kind = ProbeResult::Media;
  }
  return r;
}
