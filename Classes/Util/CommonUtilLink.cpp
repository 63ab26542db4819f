// What the device offers these helpers, a form request whose redirect is opened in the web view, and memory
// dumps to the log.
#include <curl/curl.h>

#include <cctype>

#include "Core/Printed.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/TaskPool.h"
#include "Util/CommonUtil.h"

namespace {

// Written by the worker, read by the completion on the main thread; one request at a time.
std::string headerBuffer;
// Empty means there is nothing to open. It is filled after a completed transfer whose answer was a
// redirect.
std::string redirect;

// The data has no terminating NUL, so it is appended by length. curl aborts the transfer if the
// returned count differs from the bytes it passed in.
size_t collectHeader(char* data, size_t size, size_t count, void*) {
    headerBuffer.append(data, size * count);
    return size * count;
}

void deviceLog(const std::string& line) {
    if (CommonUtil::outside().deviceLog) {
        CommonUtil::outside().deviceLog(line);
    } else {
        // The line goes in as an argument, not as the format, so a percent sign in it is printed
        // as it is.
        engine::log("%s", line.c_str());
    }
}

}  // namespace

// One shared object, created on first use and handed out by reference so that the services can be
// set in it. Users here test a service before calling it.
CommonUtil::Outside& CommonUtil::outside() {
    static Outside services;
    return services;
}

std::string CommonUtil::redirectTarget(const std::string& headers) {
    size_t http = headers.find("HTTP/");
    if (http == std::string::npos) return "";
    size_t slash = headers.find('/', http);
    size_t lineEnd = headers.find('\n', slash);
    // For "HTTP/1.1 302 Found" the words after the slash are "1.1", "302" and "Found", so the
    // status is the second. If the line has no end, the huge length is clamped by substr to the
    // rest of the text.
    std::vector<std::string> words = splitString(headers.substr(slash + 1, lineEnd - slash - 1), " ");
    if (words.size() < 2) return "";
    // atoi stops at the first non-digit, so a carriage return after the number does no harm; a
    // word that is no number gives 0 and is refused below.
    int status = atoi(words[1].c_str());
    if (status < 300 || status > 399) return "";
    // Header names are case-free: an answer over HTTP/2 names it "location".
    return engine::HttpResponse::headerValue(headers, "Location");
}

// Sends the form on a worker and opens the redirect in the completion. Clearing the old target
// first keeps a failed request from opening the previous one again. param is sent as given, so it
// must already be form-encoded.
void CommonUtil::openUrlWithParam(const std::string& url, const std::string& param) {
    redirect.clear();
    // The same trusted certificates as every other request of the game.
    std::string caFile = engine::HttpClient::getDefaultCaFile();
    engine::TaskPool::getInstance().enqueue(
        [url, param, caFile] {
            CURL* handle = curl_easy_init();
            if (!handle) return;
            curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            // curl keeps this pointer without copying the text; the lambda's own copy of param
            // outlives the transfer.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, param.c_str());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long(param.size()));
            curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
            curl_easy_setopt(
                handle, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) {
                    return size * count;  // the body is not kept
                });
            curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
            // The redirect itself is the answer wanted here; following it would load the page in
            // curl instead of handing its address on.
            curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
            curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
            if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
            CURLcode result = curl_easy_perform(handle);
            curl_easy_cleanup(handle);
            if (result == CURLE_OK) redirect = redirectTarget(headerBuffer);
            // Emptied after failures too, so the next request does not append to old headers.
            headerBuffer.clear();
        },
        [] {
            if (!redirect.empty() && outside().openUrl) outside().openUrl(redirect);
        });
}

// Writes a head line, then rows of address, hex bytes and the same bytes as characters. With 20
// bytes and 16 per line, the rows hold 16 and 4. A perLine below 1 stops after the head line, as
// the loop could not advance. The memory must be readable for the full length.
void CommonUtil::dump(const void* start, uint64_t length, int perLine) {
    std::string text = printed("> %p len %zu\n", start, size_t(length));
    deviceLog(text);
    if (perLine < 1) return;
    const auto* bytes = static_cast<const unsigned char*>(start);
    for (uint64_t at = 0; at < length; at += uint64_t(perLine)) {
        uint64_t count = std::min<uint64_t>(uint64_t(perLine), length - at);
        text = printed("%p ", static_cast<const void*>(bytes + at));
        std::string line = text;
        for (uint64_t i = 0; i < count; ++i) {
            text = printed("%02x ", bytes[at + i]);
            line += text;
        }
        for (uint64_t i = 0; i < count; ++i) {
            line += isprint(bytes[at + i]) ? char(bytes[at + i]) : '.';
            line += ' ';
        }
        deviceLog(line);
    }
}
