#pragma once

#include "platform/net/NetError.h"

#include <curl/curl.h>

#include <functional>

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

// Runs the handle's request to its end on the calling thread. On the user-interface
// thread it is moved on from the event loop (EventPump::waitFor): the windows answer
// while the caller waits, and the request goes on in any loop a pumped event opens.
// Ends early with CURLE_ABORTED_BY_CALLBACK when stop() answers true or the program
// is ending. The handle's own time-outs bound the wait.
CURLcode performWaiting(CURL *handle, const std::function<bool()> &stop = {});

} // namespace Net::Detail
