// What the HTTP client and the downloader set alike on every libcurl transfer.
#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>

namespace engine {

struct TransportOptions {
    std::string caFile;
    long connectTimeoutSeconds = 30;
    long timeoutSeconds = 60;
};

// Whether `url` is an https address with a host: the only kind of address a transfer goes to.
bool isHttpsUrl(const std::string& url);

// Initialises libcurl once for the process.
void ensureCurl();
// Verification is always on, and only https is spoken, redirects included: only the authorities it trusts may
// change.
void applyTransportOptions(CURL* easy, const TransportOptions& options, char* errorBuffer);

// Moves every transfer of `multi` along and hands each finished one to `done`. When none finished it waits,
// up to a second, for network activity or curl_multi_wakeup; a finished one lets the caller start the next at once.
void pumpTransfers(CURLM* multi, const std::function<void(CURL* easy, CURLcode result)>& done);

}  // namespace engine
