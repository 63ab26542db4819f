/*
 * Shared helpers for HTTPS transfers with libcurl: one-time global setup, a URL check, the common
 * options of an easy handle, and one step of a multi handle's loop.
 */
#include "Engine/Platform/CurlTransfer.h"

#include <mutex>

namespace engine {

void ensureCurl() {
    static std::once_flag once;
    // Runs once even when several threads arrive together; the others wait until it is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttpsUrl(const std::string& url) {
    CURLU* parts = curl_url();
    if (!parts) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    const bool parsed = curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const bool https = parsed && std::string(scheme) == "https" && *host != '\0';
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parts);
    return https;
}

void applyTransportOptions(CURL* easy, const TransportOptions& options, char* errorBuffer) {
    // Keeps timeouts from using signals, which do not suit a program with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    if (errorBuffer) {
        // Emptied so that no old text is read as an error; the buffer must outlive its use by the
        // handle.
        errorBuffer[0] = 0;
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    }
}

void pumpTransfers(CURLM* multi, const std::function<void(CURL* easy, CURLcode result)>& done) {
    int running = 0;
    curl_multi_perform(multi, &running);
    bool finished = false;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        done(message->easy_handle, message->data.result);
        finished = true;
    }
    // Waits up to a second for activity, but not after a completed transfer, so the caller can
    // react at once.
    if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
}

}  // namespace engine
