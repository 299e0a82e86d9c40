#pragma once

#include "platform/net/HttpClient.h"

namespace folivo::tracking::piwik {

// Runs one request of the app's HTTP client to its end before returning, for the flushes that must be done before
// the app is paused or closed. It waits in a local event loop that delivers the transfer's events but neither
// timers (so no frame runs meanwhile) nor user input. After `timeoutMs` in all the request is aborted and the
// response carries "The request timed out".
net::HttpResponse FetchBlocking(net::HttpRequest request, int timeoutMs);

}  // namespace folivo::tracking::piwik
