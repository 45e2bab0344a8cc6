#pragma once

#include "platform/net/NetError.h"

#include <curl/curl.h>

// Set-up shared by every request of the layer.
namespace Net::Detail {

// Initialises libcurl once for the process.
void ensureGlobalInit();
// Only http and https, redirects within them, verified certificates, the time-outs.
// wholeRequestTimeout: the time-out bounds the whole request, else only the
// connection (the caller watches for stalls).
void applyCommonOptions(CURL *handle, bool wholeRequestTimeout);
// The error of a failed libcurl call, with the number callers report.
NetError errorOf(CURLcode code);

} // namespace Net::Detail
