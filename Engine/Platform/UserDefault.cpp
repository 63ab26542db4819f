/*
 * Keeps small settings in a map that is read from disk when a store is built, and answers the
 * getters from memory, with the caller's default for a missing key. The typed setters wrap their
 * argument in a Value and meet in one private setter, which changes the map, marks it dirty and
 * writes the whole map out. The dirty flag falls only after a successful write; while it is up,
 * memory is ahead of the file.
 */
#include "Engine/Platform/UserDefault.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Engine/Platform/FileUtils.h"

namespace engine {

namespace {
std::unique_ptr<UserDefault>& shared() {
    static std::unique_ptr<UserDefault> store;
    return store;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    // The path is worked out only when no store exists, so a later change of the writable path has
    // no effect until destroyInstance. The store stays owned here, and pointers to it dangle after
    // that call.
    if (!shared()) shared() = std::make_unique<UserDefault>(FileUtils::getInstance().getWritablePath() + FILE_NAME);
    return shared().get();
}

void UserDefault::destroyInstance() {
    shared().reset();
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {
    // A temporary file left by a killed write is never read: the store itself is still whole.
    if (FileUtils::getInstance().isFileExist(path_)) values_ = FileUtils::getInstance().getValueMapFromFile(path_);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asBool();
}
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asInt();
}
int64_t UserDefault::getLargeIntForKey(const std::string& key, int64_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asInt64();
}
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The file may hold any real: one beyond what a float holds reads as the nearest one it does, and one that is
    // no number as zero, as the whole numbers do.
    const double value = it->second.asDouble();
    // Tested before the clamp, which would hand NaN back, since comparisons with it are false. The
    // clamp itself turns a stored 1e300 into FLT_MAX.
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX));
}
double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asDouble();
}
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asString();
}
bool UserDefault::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Value(value));
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Value(value));
}
void UserDefault::setLargeIntForKey(const std::string& key, int64_t value) {
    set(key, Value(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, Value(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, Value(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    dirty_ = true;
    flush();
}

void UserDefault::set(const std::string& key, Value value) {
    auto it = values_.find(key);
    // An equal value costs no write, unless an earlier write failed: setting 5 over 5 with the
    // flag still up goes on to try the file again.
    if (it != values_.end() && it->second == value && !dirty_) return;
    values_[key] = std::move(value);
    dirty_ = true;
    flush();
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    if (FileUtils::getInstance().writeValueMapToFile(values_, path_)) dirty_ = false;
    return !dirty_;
}

}  // namespace engine
