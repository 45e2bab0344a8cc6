#pragma once

#include <QString>

namespace Net {

// Copies the resource at an http or https address into a file, as URLDownloadToFile
// does, and returns when the copy has ended. The body goes to a temporary file beside
// the target, which replaces the target only when the whole answer (status 2xx) has
// arrived; on any failure the target stays as it was and false is returned. A server
// that sends nothing for the time-out (setTimeoutSeconds) fails the copy.
bool URLDownloadToFile(const QString &url, const QString &path);

} // namespace Net
