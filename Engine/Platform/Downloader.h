// Downloads files over HTTP(S), several at once. Each file is written to its name plus ".tmp" beside the
// target and renamed when it is complete, so the target is either the old file or the whole new one.
// Progress, success and errors arrive on the main thread. The downloader may be destroyed inside any of its
// handlers: the tasks still running are abandoned without another call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
    // The most bytes the body may have, -1 for no bound: a larger body fails the task.
    int64_t maxBytes = -1;
};

class Downloader {
public:
    enum ErrorCode {
        ERROR_NO_ERROR = 0,
        ERROR_INVALID_PARAMS = -1,
        // Writing or renaming the file failed; the internal code is errno.
        ERROR_FILE_OP_FAILED = -2,
        // The transfer failed; the internal code is libcurl's, or the HTTP status of a refused answer.
        ERROR_IMPL_INTERNAL = -3,
    };

    struct Hints {
        int maxConcurrentTasks = 4;
        int connectTimeoutSeconds = 30;
        // A transfer that receives nothing for this long is given up.
        int stallTimeoutSeconds = 45;
        std::string tempFileNameSuffix = ".tmp";
        // Empty takes the HTTP client's default CA file.
        std::string caFile;
    };

    Downloader();
    explicit Downloader(const Hints& hints);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // bytesReceived: since the previous report; totalBytesExpected: -1 while the size is unknown.
    std::function<void(const DownloadTask& task, int64_t bytesReceived, int64_t totalBytesReceived,
                       int64_t totalBytesExpected)>
        onTaskProgress;
    std::function<void(const DownloadTask& task)> onFileTaskSuccess;
    std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& errorStr)>
        onTaskError;

    // A body longer than `maxBytes` (when not -1), announced or received, fails with ERROR_IMPL_INTERNAL and
    // CURLE_FILESIZE_EXCEEDED, and nothing of it is kept.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                               const std::string& identifier = "",
                                                               int64_t maxBytes = -1);

    // Tasks of every downloader whose last report has not reached the main thread yet.
    static int liveTaskCount();
    // Of those, the tasks still waiting or on the network: a task whose end is on its way to the main thread, or
    // that was abandoned, is not counted.
    static int unfinishedTaskCount();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
