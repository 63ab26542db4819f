#include "Engine/Base/MissLog.h"

#include <mutex>

#include "Engine/Base/Log.h"

namespace engine {

namespace {
std::mutex mutex;
std::vector<Miss>& misses() {
    static std::vector<Miss> list;
    return list;
}
}  // namespace

void MissLog::record(const std::string& kind, const std::string& name, const std::string& where) {
    std::lock_guard lock(mutex);
    // One line per distinct miss, so a missing part asked for every frame does not flood the log.
    for (const Miss& miss : misses()) {
        if (miss.kind == kind && miss.name == name && miss.where == where) return;
    }
    misses().push_back({kind, name, where});
    warn("[MissLog] missing %s '%s' in '%s'", kind.c_str(), name.c_str(), where.c_str());
}

std::vector<Miss> MissLog::all() {
    std::lock_guard lock(mutex);
    return misses();
}

size_t MissLog::count() {
    std::lock_guard lock(mutex);
    return misses().size();
}

void MissLog::clear() {
    std::lock_guard lock(mutex);
    misses().clear();
}

}  // namespace engine
