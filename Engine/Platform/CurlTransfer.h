// What the HTTP client and the downloader set alike on every libcurl transfer.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

struct TransportOptions {
    std::string caFile;
    long connectTimeoutSeconds = 30;
    long timeoutSeconds = 60;
};

// Initialises libcurl once for the process.
void ensureCurl();
// Verification is always on: only the authorities it trusts may change.
void applyTransportOptions(CURL* easy, const TransportOptions& options, char* errorBuffer);

}  // namespace engine
