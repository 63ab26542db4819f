// The loaded animation projects, each under the stem of its file ("ui/ui_menu_main.ssbp" is
// "ui_menu_main"). Players look their data up here by that key and keep a share of it, so a live
// player goes on drawing after its project has been removed.
//
// Everything but the worker's parsing runs on the main thread; an asynchronous add always reports on
// the main thread, through the main queue, also when it fails.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Anime/AnimeData.h"

namespace engine {

class AnimeDataStore {
public:
    static AnimeDataStore& getInstance();
    ~AnimeDataStore();

    // "dir/name.ssbp" gives "name".
    static std::string dataKeyOf(const std::string& path);

    // Loads a file (relative names go through the file search paths) unless its key is loaded.
    // Returns the data key, or "" with one log line when the file is missing, truncated or corrupt.
    std::string addData(const std::string& path);
    // Reads and parses on a worker; `done(key, ok)` runs later on the main thread.
    using AddCallback = std::function<void(const std::string& dataKey, bool ok)>;
    void addDataAsync(const std::string& path, AddCallback done);
    // Parses bytes already in memory under a key of the caller's choice.
    bool addDataFromMemory(const std::string& dataKey, const uint8_t* data, size_t size);
    // Files a project built in memory (tests, the layout compiler's renderer).
    void addProject(const std::string& dataKey, AnimeProjectPtr project);

    void removeData(const std::string& dataKey);
    void removeAllData();

    bool isLoaded(const std::string& dataKey) const;
    // Sorted.
    std::vector<std::string> getLoadedDataKeys() const;
    // The atlas pictures the project draws from, in cell-map order; empty when not loaded.
    std::vector<std::string> getTextures(const std::string& dataKey) const;
    // Null when not loaded.
    AnimeProjectPtr getProject(const std::string& dataKey) const;
    // "pack/motion" in a loaded project.
    bool hasMotion(const std::string& dataKey, const std::string& packSlashMotion) const;
    // The motion's frame count, or 0 when there is no such motion.
    int getFrameCount(const std::string& dataKey, const std::string& packSlashMotion) const;

    // Waits for the worker to finish what it was given (tests and shutdown); completions still go
    // through the main queue.
    void waitForWorker();

private:
    AnimeDataStore() = default;
    struct Job {
        std::string path;
        AddCallback done;
    };
    void workerLoop();
    static std::shared_ptr<AnimeProject> load(const std::string& path, std::string& error);

    std::map<std::string, AnimeProjectPtr> projects_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
