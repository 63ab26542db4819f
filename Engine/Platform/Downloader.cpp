/*
 * Runs downloads on one worker thread per downloader and tells the main thread how they go.
 * createDownloadFileTask puts a task in a waiting queue and wakes the worker, whose loop starts
 * tasks up to the concurrency limit, lets libcurl write each body to a temporary file and renames
 * it once the transfer has ended well. The threads share that queue and the stop flag under a
 * mutex, and a task's byte counts as atomics. Reports cross the main queue with a weak pointer, so
 * one that runs after the downloader is gone calls no handler. The destructor joins the worker
 * before it frees the multi handle.
 */
#include "Engine/Platform/Downloader.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/CurlTransfer.h"
#include "Engine/Platform/HttpClient.h"

namespace engine {

namespace {

// Both counts cover the whole process, not one downloader, and change on either thread.
std::atomic<int> liveTasks{0};
std::atomic<int> unfinishedTasks{0};

// One task as both threads see it. The worker adds received bytes; the main thread takes them for a report.
struct TaskState {
    std::shared_ptr<DownloadTask> task;
    std::atomic<int64_t> unreported{0};
    std::atomic<int64_t> received{0};
    // Stays -1 until libcurl knows the length of the body.
    std::atomic<int64_t> expected{-1};
    std::atomic<bool> reportPosted{false};
    std::atomic<bool> ended{false};
    // A task counts as live until its last report has reached the main thread, and as unfinished until that
    // report is posted or the task is dropped. The worker ends it once the report is in the main queue, and the
    // report ends it again before its handler runs, so a handler never sees its own task still unfinished.
    TaskState() {
        ++liveTasks;
        ++unfinishedTasks;
    }
    ~TaskState() {
        --liveTasks;
        end();
    }
    // The worker, a report, the destructors and an abandoned queue may all end the same task; the
    // exchange lets just the first of them lower the count.
    void end() {
        if (!ended.exchange(true)) --unfinishedTasks;
    }
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
};

// What the worker keeps for one running transfer. libcurl holds raw pointers to this object and to
// its error buffer, so it lives behind a unique_ptr and must not move or die before its easy
// handle is cleaned up.
struct Transfer {
    std::shared_ptr<TaskState> state;
    std::string tempPath;
    std::FILE* file = nullptr;
    int writeErrno = 0;
    bool tooLarge = false;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // writeBody gets nothing but its user pointer, so the way back to the owner has to travel
    // here. It is weak so that a transfer does not keep the Impl alive.
    std::weak_ptr<Downloader::Impl> self;
};

}  // namespace

struct Downloader::Impl {
    Hints hints;
    TransportOptions transport;

    // Main thread only.
    Downloader* owner = nullptr;
    bool abandoned = false;

    // Guards `waiting` and `stopping`. `multi` needs no lock: it is set before the worker starts
    // and freed after the join.
    std::mutex mutex;
    std::deque<std::shared_ptr<TaskState>> waiting;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;

    // Worker only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    void run(const std::weak_ptr<Impl>& self);
    void start(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self);
    void finish(CURL* easy, CURLcode code, const std::weak_ptr<Impl>& self);

    static void postProgress(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self);
    static void postError(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self, int code,
                          int internal, std::string text);
    static void postSuccess(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self);
    // Runs `call` on the main thread with the live owner, unless the downloader is gone by then.
    template <typename Call>
    static void postToOwner(const std::weak_ptr<Impl>& self, Call call) {
        MainQueue::post([self, call = std::move(call)]() mutable {
            // The locked pointer keeps the Impl alive through the call, even when the handler
            // destroys the downloader. Destruction also happens on the main thread, so `owner`
            // cannot go away between this test and the call.
            auto impl = self.lock();
            if (!impl || impl->abandoned || !impl->owner) return;
            call(*impl->owner);
        });
    }
};

namespace {

// Called by libcurl on the worker for each piece of a body. Returning fewer bytes than were given
// makes libcurl end the transfer with a write error, so the true reason is left in `tooLarge` or
// `writeErrno` for finish to read.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    TaskState& state = *transfer->state;
    const int64_t limit = state.task->maxBytes;
    // Tested before writing, so the file never grows past the bound: with a limit of 100 and 80
    // received, a piece of 30 makes 110 and is refused, while one of 20 makes exactly 100 and
    // passes.
    if (limit >= 0 && state.received + static_cast<int64_t>(bytes) > limit) {
        transfer->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
        // finish takes a nonzero value as the sign of a failed write, so an errno of 0 must not be
        // stored.
        transfer->writeErrno = errno ? errno : EIO;
        return 0;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length >= 0) state.expected = length;
    // Both counts grow before the report is asked for, so that a report already waiting can take
    // these bytes too.
    state.received += static_cast<int64_t>(bytes);
    state.unreported += static_cast<int64_t>(bytes);
    Downloader::Impl::postProgress(transfer->state, transfer->self);
    return bytes;
}

}  // namespace

void Downloader::Impl::postProgress(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self) {
    // One report waits in the main queue at a time; it takes every byte that came before it runs.
    if (state->reportPosted.exchange(true)) return;
    postToOwner(self, [state](Downloader& owner) {
        // The flag is cleared before the bytes are taken. Bytes added after the exchange then find
        // it false and post a new report; in the other order they could be left behind with no
        // report to carry them.
        state->reportPosted = false;
        int64_t bytes = state->unreported.exchange(0);
        // A report can find nothing left: when the worker adds bytes and posts again between the
        // two lines above, this report takes those bytes and the next one gets 0.
        if (bytes <= 0) return;
        // Called through a copy, because the handler may destroy the downloader and with it the
        // member function object.
        auto handler = owner.onTaskProgress;
        if (handler) handler(*state->task, bytes, state->received.load(), state->expected.load());
    });
}

void Downloader::Impl::postError(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self, int code,
                                 int internal, std::string text) {
    warn("Downloader: %s failed (%d, %d): %s", state->task->requestURL.c_str(), code, internal, text.c_str());
    postToOwner(self, [state, code, internal, text = std::move(text)](Downloader& owner) {
        state->end();
        auto handler = owner.onTaskError;
        if (handler) handler(*state->task, code, internal, text);
    });
    state->end();
}

void Downloader::Impl::postSuccess(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self) {
    // The report holds the state, so the task stays in the live count until the queue lets go of
    // this call.
    postToOwner(self, [state](Downloader& owner) {
        state->end();
        auto handler = owner.onFileTaskSuccess;
        if (handler) handler(*state->task);
    });
    state->end();
}

// Worker only. The file is opened before any curl handle exists, so a failure here has nothing
// else to undo and the task ends with its error report.
void Downloader::Impl::start(const std::shared_ptr<TaskState>& state, const std::weak_ptr<Impl>& self) {
    auto transfer = std::make_unique<Transfer>();
    transfer->state = state;
    transfer->tempPath = state->task->storagePath + hints.tempFileNameSuffix;
    transfer->file = std::fopen(transfer->tempPath.c_str(), "wb");
    if (!transfer->file) {
        // Saved at once, since building the message may change errno.
        int error = errno;
        postError(state, self, ERROR_FILE_OP_FAILED, error,
                  "cannot write " + transfer->tempPath + ": " + std::strerror(error));
        return;
    }
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    applyTransportOptions(easy, transport, transfer->errorBuffer);
    // Large packs take long; only a stalled transfer is given up.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 0L);
    // Less than 1 byte a second on average over the stall time, 45 seconds by default, ends the
    // transfer with a timeout error from libcurl.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(hints.stallTimeoutSeconds));
    // An announced length past the bound ends the transfer before its body; an unannounced one ends in writeBody.
    if (state->task->maxBytes >= 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state->task->maxBytes));
    curl_easy_setopt(easy, CURLOPT_URL, state->task->requestURL.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // An answer such as 404 thus ends with CURLE_OK and its body in the temporary file; finish
    // checks the status and removes that file.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 0L);
    transfer->self = self;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_multi_add_handle(multi, easy);
    // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to libcurl
    // above stay good.
    transfers[easy] = std::move(transfer);
}

// Worker only, called from pumpTransfers. It takes the transfer out of the map, which frees its
// slot for a waiting task, then closes the file and either renames it or removes it. Each path
// ends in exactly one error or success report.
void Downloader::Impl::finish(CURL* easy, CURLcode code, const std::weak_ptr<Impl>& self) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);
    curl_multi_remove_handle(multi, easy);
    long status = 0;
    // Must be read before the cleanup below, which frees the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    std::string curlText = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
    curl_easy_cleanup(easy);

    // Closing writes out what stdio still buffers, so a full disk may show only here. It also has
    // to come before the rename, or the target could appear while still incomplete.
    bool closed = std::fclose(transfer->file) == 0;
    int closeErrno = closed ? 0 : errno;
    const std::string& target = transfer->state->task->storagePath;
    auto fail = [&](int errorCode, int internal, std::string text) {
        std::remove(transfer->tempPath.c_str());
        postError(transfer->state, self, errorCode, internal, std::move(text));
    };
    // The order of the tests matters: a piece refused by writeBody reaches this point as a plain
    // write error in `code`, so the flags it left are looked at first. An announced and a received
    // excess give the same error.
    if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        fail(ERROR_IMPL_INTERNAL, CURLE_FILESIZE_EXCEEDED,
             "the body is larger than its " + std::to_string(transfer->state->task->maxBytes) + " bytes");
    } else if (transfer->writeErrno) {
        fail(ERROR_FILE_OP_FAILED, transfer->writeErrno, "cannot write " + transfer->tempPath);
    } else if (code != CURLE_OK) {
        fail(ERROR_IMPL_INTERNAL, code, curlText);
    } else if (status < 200 || status >= 300) {
        fail(ERROR_IMPL_INTERNAL, static_cast<int>(status), "HTTP status " + std::to_string(status));
    } else if (!closed) {
        fail(ERROR_FILE_OP_FAILED, closeErrno, "cannot write " + transfer->tempPath);
    } else if (std::rename(transfer->tempPath.c_str(), target.c_str()) != 0) {
        int error = errno;
        fail(ERROR_FILE_OP_FAILED, error, "cannot rename to " + target + ": " + std::strerror(error));
    } else {
        // The last bytes are reported before the success.
        if (transfer->state->unreported > 0) postProgress(transfer->state, self);
        postSuccess(transfer->state, self);
    }
}

// The worker's loop. Each round takes tasks under the lock but starts them after releasing it,
// since opening files must not hold up the main thread. pumpTransfers then waits or hands over
// what has finished.
void Downloader::Impl::run(const std::weak_ptr<Impl>& self) {
    for (;;) {
        std::vector<std::shared_ptr<TaskState>> starting;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            // Tasks picked in this round count too: with a limit of 4, three running and two
            // waiting, one is taken and the other stays queued.
            while (!waiting.empty() &&
                   transfers.size() + starting.size() < static_cast<size_t>(hints.maxConcurrentTasks)) {
                starting.push_back(std::move(waiting.front()));
                waiting.pop_front();
            }
        }
        for (auto& state : starting) start(state, self);
        pumpTransfers(multi, [&](CURL* easy, CURLcode result) { finish(easy, result, self); });
    }
    // Abandoned: no more reports, and no partial file left behind.
    for (auto& [easy, transfer] : transfers) {
        // A handle leaves the multi before it is cleaned up, as libcurl requires. The state is
        // ended directly because no report will do it.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        std::fclose(transfer->file);
        std::remove(transfer->tempPath.c_str());
        transfer->state->end();
    }
    transfers.clear();
}

Downloader::Downloader() : Downloader(Hints()) {}

Downloader::Downloader(const Hints& hints) : impl_(std::make_shared<Impl>()) {
    ensureCurl();
    impl_->hints = hints;
    // With a limit of 0 the loop in `run` would never take a task.
    if (impl_->hints.maxConcurrentTasks < 1) impl_->hints.maxConcurrentTasks = 1;
    impl_->transport.caFile = hints.caFile.empty() ? HttpClient::getDefaultCaFile() : hints.caFile;
    impl_->transport.connectTimeoutSeconds = hints.connectTimeoutSeconds;
    impl_->owner = this;
    impl_->multi = curl_multi_init();
    std::weak_ptr<Impl> self = impl_;
    // The raw pointer is good while the worker runs, because the destructor joins it before
    // releasing impl_. The weak one goes into reports, which may outlive the downloader.
    impl_->worker = std::thread([impl = impl_.get(), self] { impl->run(self); });
}

// Silences queued reports first, then stops the worker. Waiting tasks are ended here and running
// ones by the worker on its way out; the wakeup spares the join the rest of a network wait.
Downloader::~Downloader() {
    impl_->abandoned = true;
    impl_->owner = nullptr;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        for (const auto& state : impl_->waiting) state->end();
        impl_->waiting.clear();
    }
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

int Downloader::liveTaskCount() {
    return liveTasks.load();
}

int Downloader::unfinishedTaskCount() {
    return unfinishedTasks.load();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier,
                                                                       int64_t maxBytes) {
    auto state = std::make_shared<TaskState>();
    state->task = std::make_shared<DownloadTask>(DownloadTask{identifier, url, storagePath, maxBytes});
    std::weak_ptr<Impl> self = impl_;
    // A path ending in a slash names a folder, not a file. The caller still gets a task, and the
    // error arrives through onTaskError like any other.
    if (url.empty() || storagePath.empty() || storagePath.back() == '/') {
        Impl::postError(state, self, ERROR_INVALID_PARAMS, 0, "no address or no file name");
        return state->task;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->waiting.push_back(state);
    }
    // curl_multi_wakeup may be called from another thread while the worker waits on the same multi
    // handle; without it the task could sit for up to a second.
    curl_multi_wakeup(impl_->multi);
    return state->task;
}

}  // namespace engine
