/*
 * Runs libcurl transfers on one worker thread per client and brings the answers back through the
 * main queue. Sending copies the request into a Job, keeps the counted request in a map on the
 * main thread and wakes the worker, which takes Jobs under the mutex and drives them through the
 * multi handle. A finished transfer becomes a Result, joined to its request again by the id made
 * at sending. Results are posted with a weak reference to the shared state, so one that arrives
 * after the client is gone is dropped.
 */
#include "Engine/Platform/HttpClient.h"

#include <strings.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/CurlTransfer.h"

namespace engine {

namespace {

std::mutex defaultsMutex;
std::string defaultCaFile;

// What the worker needs of a request: a plain copy, so that the counted request stays on the main thread.
struct Job {
    uint64_t id = 0;
    // Tells finishTransfer whether the end of this job frees the queue for the next one.
    bool queued = false;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    TransportOptions transport;
    bool cookies = false;
    std::string cookieFile;
};

struct Result {
    uint64_t id = 0;
    bool succeed = false;
    long code = 0;
    std::string error;
    std::vector<char> header;
    std::vector<char> body;
    std::chrono::steady_clock::time_point arrivedAt;
};

// Stays at one heap address while in flight, because curl keeps pointers to the error buffer, to
// both result vectors and to the job's body, which it does not copy.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Result result;
};

// Serves body and header alike, each with its own vector, so the bound holds for each separately.
// The vector never grows past the bound, so the subtraction cannot wrap.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::vector<char>*>(user);
    // Taking fewer bytes than were handed over stops the transfer with a write error.
    if (size * count > HttpClient::MAX_ANSWER_BYTES - out->size()) return 0;
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

}  // namespace

struct HttpClient::Impl {
    // Main thread only.
    HttpClient* owner = nullptr;
    // Keeps a reference to each request from start until deliver; the worker knows only the id.
    std::unordered_map<uint64_t, RefPtr<HttpRequest>> inFlight;
    uint64_t nextId = 1;
    TransportOptions transport;
    bool cookies = false;
    std::string cookieFile;

    // Shared with the worker.
    std::atomic<size_t> unanswered{0};
    // Guards queue, immediate and stopping.
    std::mutex mutex;
    std::deque<Job> queue;
    std::vector<Job> immediate;
    bool stopping = false;
    // Made before the worker starts and cleaned up after it is joined. In between, the main thread
    // uses it only for curl_multi_wakeup, which curl allows from another thread.
    CURLM* multi = nullptr;
    std::thread worker;

    // Worker only.
    CURLSH* share = nullptr;
    // True from taking a queued job until its transfer finishes.
    bool queueBusy = false;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    void run(const std::weak_ptr<Impl>& self);
    void startTransfer(Job job);
    void finishTransfer(CURL* easy, CURLcode code, const std::weak_ptr<Impl>& self);
    void deliver(Result result);
};

void HttpClient::Impl::startTransfer(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->result.id = transfer->job.id;
    // The options below must point into this stored job, not the parameter, which ends with this
    // call.
    const Job& j = transfer->job;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    applyTransportOptions(easy, j.transport, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, j.url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->result.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->result.header);
    for (const std::string& line : j.headers)
        transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    // No "100-continue" round trip before a body.
    transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    const bool withBody = j.type == HttpRequest::Type::POST || j.type == HttpRequest::Type::PUT ||
                          (j.type == HttpRequest::Type::DELETE && !j.body.empty());
    if (withBody) {
        // The body may hold zero bytes, so its size is given; curl would otherwise measure it as a
        // C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(j.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.data());
    }
    // Comes after the body, since setting POSTFIELDS makes the transfer a POST. CUSTOMREQUEST then
    // changes only the method word, so PUT and DELETE keep their body.
    switch (j.type) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::POST:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Type::HEAD:
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            break;
    }
    if (j.cookies) {
        // Every request has its own easy handle, so cookies pass from one to the next only through
        // this share.
        curl_easy_setopt(easy, CURLOPT_SHARE, share);
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, j.cookieFile.c_str());
        if (!j.cookieFile.empty()) curl_easy_setopt(easy, CURLOPT_COOKIEJAR, j.cookieFile.c_str());
    }
    curl_multi_add_handle(multi, easy);
    transfers[easy] = std::move(transfer);
}

void HttpClient::Impl::finishTransfer(CURL* easy, CURLcode code, const std::weak_ptr<Impl>& self) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    // Taken out before the erase, so that the buffers curl points to live until the handle is
    // cleaned up.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);
    Result& result = transfer->result;
    result.arrivedAt = std::chrono::steady_clock::now();
    curl_multi_remove_handle(multi, easy);

    // Read for failed transfers too: an answer cut off after a 200 status gives code 200 with
    // succeed false.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.code);
    if (code != CURLE_OK) {
        result.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
    } else if (result.code < 200 || result.code >= 300) {
        result.error = "HTTP status " + std::to_string(result.code);
    } else {
        result.succeed = true;
    }
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer->headerList);
    // The queue is freed here and not in deliver, so the next queued request can start before this
    // one's callback has run.
    if (transfer->job.queued) queueBusy = false;

    // The answer leaves the count once it is in the main queue, or when it is delivered if that comes first, so a
    // callback never sees its own request still on the network.
    auto counted = std::make_shared<std::atomic<bool>>(true);
    MainQueue::post([self, counted, result = std::move(result)]() mutable {
        auto impl = self.lock();
        if (!impl) return;
        if (counted->exchange(false)) --impl->unanswered;
        impl->deliver(std::move(result));
    });
    // The exchange lets just one of the two threads lower the count, whichever gets here first.
    if (counted->exchange(false)) --unanswered;
}

void HttpClient::Impl::deliver(Result result) {
    auto it = inFlight.find(result.id);
    if (it == inFlight.end()) return;
    RefPtr<HttpRequest> request = std::move(it->second);
    inFlight.erase(it);
    // The callback set now, not the one set at sending: the caller may have emptied it.
    HttpCallback callback = request->getResponseCallback();
    // The request has already left inFlight, so it counts as answered even without a callback.
    if (!callback) return;
    RefPtr<HttpResponse> response = HttpResponse::create(request);
    response->setResult(result.succeed, result.code, std::move(result.error), std::move(result.header),
                        std::move(result.body));
    response->setArrivedAt(result.arrivedAt);
    // The posted lambda holds a strong reference to Impl meanwhile, so a callback may destroy the
    // client without freeing this object under the call. The map entry is gone too, so the
    // callback can send again.
    callback(owner, response);
}

void HttpClient::Impl::run(const std::weak_ptr<Impl>& self) {
    share = curl_share_init();
    // No lock functions are needed, as only this thread uses the handles that share the cookies.
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    for (;;) {
        std::vector<Job> starting;
        {
            std::lock_guard lock(mutex);
            // Checked before jobs are taken, so those still waiting at shutdown are never started.
            if (stopping) break;
            starting.swap(immediate);
            // At most one queued job joins each pass. With A and B queued and C immediate, C and A
            // start together, and B waits until finishTransfer has seen A.
            if (!queueBusy && !queue.empty()) {
                starting.push_back(std::move(queue.front()));
                queue.pop_front();
                queueBusy = true;
            }
        }
        // Done outside the lock, so a send on the main thread does not wait for curl's set-up.
        for (Job& job : starting) startTransfer(std::move(job));
        pumpTransfers(multi, [&](CURL* easy, CURLcode result) { finishTransfer(easy, result, self); });
    }
    // Transfers cut off by shutdown are released without posting a Result. The share goes last,
    // because curl will not free it while a handle uses it.
    for (auto& [easy, transfer] : transfers) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headerList);
    }
    transfers.clear();
    curl_share_cleanup(share);
}

namespace {
std::unique_ptr<HttpClient>& sharedClient() {
    static std::unique_ptr<HttpClient> client;
    return client;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!sharedClient()) sharedClient() = std::make_unique<HttpClient>();
    return sharedClient().get();
}

bool HttpClient::hasInstance() {
    return sharedClient() != nullptr;
}

void HttpClient::destroyInstance() {
    sharedClient().reset();
}

void HttpClient::setDefaultCaFile(const std::string& caFile) {
    std::lock_guard lock(defaultsMutex);
    defaultCaFile = caFile;
}

std::string HttpClient::getDefaultCaFile() {
    std::lock_guard lock(defaultsMutex);
    return defaultCaFile;
}

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {
    ensureCurl();
    impl_->transport.caFile = getDefaultCaFile();
    impl_->multi = curl_multi_init();
    impl_->owner = this;
    // A strong reference in the thread would keep Impl alive past its client. The raw pointer
    // beside it holds because the destructor joins the worker before letting go of Impl.
    std::weak_ptr<Impl> self = impl_;
    impl_->worker = std::thread([impl = impl_.get(), self] { impl->run(self); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Ends a wait inside curl, so that the worker comes round to the stopping flag and can be
    // joined.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
    impl_.reset();
}

void HttpClient::send(HttpRequest* request) {
    start(request, true);
}

void HttpClient::sendImmediate(HttpRequest* request) {
    start(request, false);
}

void HttpClient::start(HttpRequest* request, bool queued) {
    if (!request) return;
    Job job;
    job.id = impl_->nextId++;
    job.queued = queued;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    job.headers = request->getHeaders();
    job.body = request->getRequestData();
    // Settings are copied at sending, so a later change of CA file, timeout or cookies leaves
    // requests already sent as they were.
    job.transport = impl_->transport;
    job.cookies = impl_->cookies;
    job.cookieFile = impl_->cookieFile;
    impl_->inFlight[job.id] = request;
    // Raised before the worker can see the job; otherwise a quick finish could take the unsigned
    // count below zero.
    ++impl_->unanswered;
    {
        std::lock_guard lock(impl_->mutex);
        if (queued) {
            impl_->queue.push_back(std::move(job));
        } else {
            impl_->immediate.push_back(std::move(job));
        }
    }
    curl_multi_wakeup(impl_->multi);
}

void HttpClient::enableCookies(const std::string& file) {
    impl_->cookies = true;
    impl_->cookieFile = file;
}

void HttpClient::setSslVerification(const std::string& caFile) {
    impl_->transport.caFile = caFile;
}
void HttpClient::setTimeoutForRead(int seconds) {
    impl_->transport.timeoutSeconds = seconds;
}
int HttpClient::getTimeoutForRead() const {
    return static_cast<int>(impl_->transport.timeoutSeconds);
}

size_t HttpClient::pendingCount() const {
    return impl_->inFlight.size();
}

size_t HttpClient::unansweredCount() const {
    return impl_->unanswered.load();
}

void HttpResponse::setResult(bool succeed, long code, std::string error, std::vector<char> header,
                             std::vector<char> body) {
    succeed_ = succeed;
    code_ = code;
    error_ = std::move(error);
    header_ = std::move(header);
    body_ = std::move(body);
}

std::string HttpResponse::getHeaderValue(const std::string& name) const {
    return headerValue(std::string(header_.begin(), header_.end()), name);
}

// For "Content-Type: text/html\r" and the name "content-type", the colon is at 12, the name's
// length, and the value runs from 14 to 22. Later matches overwrite earlier ones.
std::string HttpResponse::headerValue(const std::string& text, const std::string& name) {
    std::string value;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t colon = line.find(':');
        // Comparing the colon's place with the name's length keeps a name from matching a longer
        // one it begins. Status lines such as "HTTP/1.1 200 OK" have no colon and are passed over.
        if (colon == std::string::npos || colon != name.size() ||
            strncasecmp(line.c_str(), name.c_str(), name.size()) != 0) {
            continue;
        }
        size_t from = line.find_first_not_of(" \t", colon + 1);
        size_t to = line.find_last_not_of(" \t\r");
        // With only blanks after the colon, the last character found is the colon itself or one
        // before it, so the value is empty.
        value = (from == std::string::npos || to < from) ? std::string() : line.substr(from, to - from + 1);
    }
    return value;
}

}  // namespace engine
