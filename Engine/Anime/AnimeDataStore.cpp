/*
 * Keeps parsed projects in a map by data key and fills it either at once or through one worker
 * thread. addDataAsync() queues a job under the mutex, workerLoop() reads and parses it unlocked,
 * and a function posted to the main queue files the result and calls back. The mutex guards the
 * job queue and the two flags but not projects_, which relies on being used from the main thread
 * alone.
 */
#include "Engine/Anime/AnimeDataStore.h"

#include "Engine/Anime/AnimeFile.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/FileUtils.h"

namespace engine {

AnimeDataStore& AnimeDataStore::getInstance() {
    static AnimeDataStore store;
    return store;
}

AnimeDataStore::~AnimeDataStore() {
    {
        // Set under the lock so that the worker cannot test the flag, miss the change and then
        // sleep through the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for the job in progress; jobs still queued are not started, as the worker tests
    // stopping_ first.
    if (worker_.joinable()) worker_.join();
}

std::string AnimeDataStore::dataKeyOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    // Only the last extension goes: "ui/a.b.ssbp" gives "a.b". A name whose only dot comes first,
    // such as ".x", stays whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::shared_ptr<AnimeProject> AnimeDataStore::load(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance().getDataFromFile(path, bytes)) {
        error = "cannot be read";
        return nullptr;
    }
    return readAnimeProject(bytes.data(), bytes.size(), error);
}

std::string AnimeDataStore::addData(const std::string& path) {
    std::string key = dataKeyOf(path);
    // The key decides, not the path: "a/menu.ssbp" and "b/menu.ssbp" share "menu", and the second
    // returns that key without being read.
    if (projects_.count(key)) return key;
    std::string error;
    auto project = load(path, error);
    if (!project) {
        warn("[AnimeDataStore::addData] %s: %s", path.c_str(), error.c_str());
        return {};
    }
    projects_[key] = std::move(project);
    return key;
}

void AnimeDataStore::addDataAsync(const std::string& path, AddCallback done) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({path, std::move(done)});
        // The thread starts with the first job and then serves the later ones.
        if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
    wake_.notify_one();
}

void AnimeDataStore::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Raised before the lock is released; otherwise waitForWorker() could find the queue empty
        // while this job is still being parsed.
        busy_ = true;
        lock.unlock();

        std::string key = dataKeyOf(job.path);
        std::string error;
        std::shared_ptr<AnimeProject> project = load(job.path, error);
        MainQueue::post([this, key, path = job.path, error, project, done = std::move(job.done)] {
            // Filed on the main thread, so the table is only ever touched there.
            if (project && !projects_.count(key)) projects_[key] = project;
            if (!project) warn("[AnimeDataStore::addDataAsync] %s: %s", path.c_str(), error.c_str());
            // Asks the table and not this load: if another add filed the key in the meantime, the
            // caller can use it whatever became of this one.
            bool ok = projects_.count(key) > 0;
            if (done) done(ok ? key : std::string(), ok);
        });

        lock.lock();
        // Lowered only after the post, so once waitForWorker() returns, the completions of the
        // finished jobs are already in the main queue.
        busy_ = false;
        idle_.notify_all();
    }
}

void AnimeDataStore::waitForWorker() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool AnimeDataStore::addDataFromMemory(const std::string& dataKey, const uint8_t* data, size_t size) {
    std::string error;
    auto project = readAnimeProject(data, size, error);
    if (!project) {
        warn("[AnimeDataStore::addDataFromMemory] %s: %s", dataKey.c_str(), error.c_str());
        return false;
    }
    // Replaces what the key held, where addData() would keep it.
    projects_[dataKey] = std::move(project);
    return true;
}

void AnimeDataStore::addProject(const std::string& dataKey, AnimeProjectPtr project) {
    if (project) projects_[dataKey] = std::move(project);
}

void AnimeDataStore::removeData(const std::string& dataKey) {
    projects_.erase(dataKey);
}

void AnimeDataStore::removeAllData() {
    projects_.clear();
}

bool AnimeDataStore::isLoaded(const std::string& dataKey) const {
    return projects_.count(dataKey) > 0;
}

std::vector<std::string> AnimeDataStore::getLoadedDataKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, project] : projects_) keys.push_back(key);
    return keys;
}

std::vector<std::string> AnimeDataStore::getTextures(const std::string& dataKey) const {
    std::vector<std::string> textures;
    if (auto project = getProject(dataKey)) {
        for (const AnimeCellMap& map : project->cellMaps) textures.push_back(map.texture);
    }
    return textures;
}

AnimeProjectPtr AnimeDataStore::getProject(const std::string& dataKey) const {
    auto it = projects_.find(dataKey);
    return it == projects_.end() ? nullptr : it->second;
}

bool AnimeDataStore::hasMotion(const std::string& dataKey, const std::string& packSlashMotion) const {
    // A motion read from a file has at least one frame, so a count of 0 can stand for "not there".
    return getFrameCount(dataKey, packSlashMotion) > 0;
}

int AnimeDataStore::getFrameCount(const std::string& dataKey, const std::string& packSlashMotion) const {
    auto project = getProject(dataKey);
    const AnimeMotion* motion = project ? project->motion(packSlashMotion) : nullptr;
    return motion ? motion->frameCount : 0;
}

}  // namespace engine
