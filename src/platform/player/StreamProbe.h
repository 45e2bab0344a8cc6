#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// A first look at a network address before it is played: is the server there,
// and does it answer with an ASX playlist (which the media engine cannot read)
// or with media? Runs synchronously; call it on a worker thread.
struct ProbeResult {
  enum Kind { Media, Playlist, Failed };
  Kind kind = Failed;
  QByteArray body;  // the playlist text
  QString finalUrl; // after redirects
  QString error;
};

// Gives up when nothing arrives for timeoutSeconds, and soon after *cancel is set.
ProbeResult probeStream(const QString &url, double timeoutSeconds, const std::atomic_bool &cancel);
