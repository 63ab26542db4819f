// HTTP requests on a worker thread, answered on the main thread. A client sends its queue one request
// at a time, in order, and immediate requests at once beside it. TLS peers are always verified, against
// the system's authorities or a CA file of our own (the local server makes its own certificate).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;
using HttpCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, HEAD };

    static HttpRequest* create() { return createWithInit<HttpRequest>(); }
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Whole header lines, such as "Content-Type: application/json".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    // May be replaced or emptied while the request is in flight; the answer goes to what is set then.
    void setResponseCallback(HttpCallback callback) { callback_ = std::move(callback); }
    const HttpCallback& getResponseCallback() const { return callback_; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    HttpCallback callback_;
};

class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request) { return createWithInit<HttpResponse>(request); }
    bool init(HttpRequest* request) {
        request_ = request;
        return true;
    }

    const std::string& getTag() const { return request_->getTag(); }
    const std::string& getUrl() const { return request_->getUrl(); }
    // True when the exchange completed with a 2xx status.
    bool isSucceed() const { return succeed_; }
    // The HTTP status, or 0 when no answer came.
    long getResponseCode() const { return code_; }
    // Why it failed: the transport's message or the status; empty on success.
    const std::string& getErrorBuffer() const { return error_; }
    std::vector<char>* getResponseData() { return &body_; }
    std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
    // The value of the last header of that name (any case), or "".
    std::string getHeaderValue(const std::string& name) const;
    // The same, read from a block of header lines as a transfer collected them.
    static std::string headerValue(const std::string& headers, const std::string& name);
    // When the network worker finished the exchange, its last byte read or its failure known: before the answer
    // waited in the main queue for its callback.
    std::chrono::steady_clock::time_point arrivedAt() const { return arrivedAt_; }

    void setResult(bool succeed, long code, std::string error, std::vector<char> header, std::vector<char> body);
    void setArrivedAt(std::chrono::steady_clock::time_point at) { arrivedAt_ = at; }

private:
    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long code_ = 0;
    std::string error_;
    std::vector<char> header_;
    std::vector<char> body_;
    std::chrono::steady_clock::time_point arrivedAt_;
};

class HttpClient {
public:
    // The longest answer body, and the longest header block, that is taken in; a longer one fails the transfer
    // as a broken connection would, before it can fill the memory.
    static constexpr size_t MAX_ANSWER_BYTES = size_t{64} << 20;

    static HttpClient* getInstance();
    // Whether the shared client has been made; asking does not make it.
    static bool hasInstance();
    static void destroyInstance();
    // The CA file that new clients and downloaders start with; set by the host, empty for the system's.
    static void setDefaultCaFile(const std::string& caFile);
    static std::string getDefaultCaFile();

    HttpClient();
    // Abandons requests still in flight: their callbacks are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queued requests go out one after another, each when the previous one has been answered.
    void send(HttpRequest* request);
    // Sent at once, outside the queue.
    void sendImmediate(HttpRequest* request);

    // Keeps cookies between this client's requests; `file`, when given, loads and saves them there.
    void enableCookies(const std::string& file = {});
    // The authorities that servers are checked against; empty for the system's.
    void setSslVerification(const std::string& caFile);
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    // Requests sent and not yet answered.
    size_t pendingCount() const;
    // Of those, the ones still on the network: an answer already on its way to the main thread is not counted.
    size_t unansweredCount() const;

    struct Impl;

private:
    void start(HttpRequest* request, bool queued);
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
