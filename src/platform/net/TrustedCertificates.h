#pragma once

#include <QString>

#include <curl/curl.h>

namespace Net {

// Tests: trusts one more certificate (a PEM file, such as a test peer's
// self-signed one) beside the system's authorities, for every request and mail
// made after the call; an empty path drops it. Verification always stays on.
// False when the file cannot be read or holds no PEM certificate.
bool setExtraTrustedCertificate(const QString &path);

namespace Detail {
// Gives the handle the system's authorities plus the extra certificate, when one
// is set; else leaves libcurl's default bundle in place.
void applyTrustedCertificates(CURL *handle);
} // namespace Detail

} // namespace Net
