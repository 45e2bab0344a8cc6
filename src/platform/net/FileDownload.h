#pragma once

#include <QString>

#include <functional>

namespace Net {

// Copies the resource at an http or https address into a file, as URLDownloadToFile
// does, and returns when the copy has ended. The body goes to a temporary file beside
// the target, which replaces the target only when the whole answer (status 2xx) has
// arrived; on any failure the target stays as it was, nothing is left beside it and
// false is returned. The whole copy ends within the time-out (setTimeoutSeconds),
// however slowly the bytes come. On the user-interface thread the windows answer
// meanwhile; the copy gives up when cancelled() answers true or the program ends.
bool URLDownloadToFile(const QString &url, const QString &path,
                       const std::function<bool()> &cancelled = {});

} // namespace Net
