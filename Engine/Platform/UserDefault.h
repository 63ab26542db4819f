// The key-value store: small settings that survive restarts. Every change is written at once, to a
// temporary file that is then renamed over the store, so a kill during a write keeps the old content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Base/Value.h"

namespace engine {

class UserDefault {
public:
    // The store in the writable folder, opened on first use.
    static UserDefault* getInstance();
    // Closes the shared store, so that the next getInstance opens the file of the current writable path.
    static void destroyInstance();
    static constexpr const char* FILE_NAME = "UserDefault.xml";

    explicit UserDefault(std::string path);

    // Text "1" and "true" read as true, and numbers stored as text read as numbers.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    int64_t getLargeIntForKey(const std::string& key, int64_t defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setLargeIntForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes what a failed write left unsaved; true when the file holds every value.
    bool flush();
    const std::string& getFilePath() const { return path_; }

private:
    void set(const std::string& key, Value value);

    std::string path_;
    ValueMap values_;
    bool dirty_ = false;
};

}  // namespace engine
