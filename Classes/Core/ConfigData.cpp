// Reading and writing "config.dat" as a property list of eight keys.
#include "Core/ConfigData.h"

#include <algorithm>
#include <cmath>

#include "Core/AudioManager.h"
#include "Engine/Platform/FileUtils.h"

namespace {

// Moves the player's settings between one shared object, a property list on disk and the
// AudioManager. The constructor fills in the defaults, load lays the file's entries over them and
// passes the volumes on, and save writes a fresh list. The settings are checked one by one through
// readIfPresent and the small read functions, so a bad entry costs only itself. The key strings
// are the file format: renaming one makes load miss values already saved.
constexpr const char* KEY_CONFIG_FILE_VERSION = "KEY_CONFIG_FILE_VERSION";
constexpr const char* KEY_APP_VERSION = "KEY_APP_VERSION";
constexpr const char* KEY_VOLUME_BGM = "KEY_VOLUME_BGM";
constexpr const char* KEY_VOLUME_SE = "KEY_VOLUME_SE";
constexpr const char* KEY_REMOTE_PUSH = "KEY_REMOTE_PUSH";
constexpr const char* KEY_LOCAL_PUSH = "KEY_LOCAL_PUSH";
constexpr const char* KEY_LOCAL_MANNER = "KEY_LOCAL_MANNER";
constexpr const char* KEY_LANG_ID = "KEY_LANG_ID";

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}

// Sets `field` from the key only when the file has it as a value `read` takes; one of another type, as another
// program may have written, leaves the field as it is.
template <typename T, typename Read>
void readIfPresent(const engine::ValueMap& map, const char* key, T& field, Read read) {
    auto it = map.find(key);
    if (it != map.end()) read(it->second, field);
}

bool isNumber(const engine::Value& v) {
    using Type = engine::Value::Type;
    const Type type = v.getType();
    return type == Type::INTEGER || type == Type::INT64 || type == Type::FLOAT || type == Type::DOUBLE;
}

// A volume is a number from 0 to 1.
void readVolume(const engine::Value& v, float& field) {
    const double volume = v.asDouble();
    // std::clamp would let NaN through, so isfinite is tested first; NaN and infinity leave the
    // field as it is. 1.7 becomes 1.0 and -0.2 becomes 0.
    if (isNumber(v) && std::isfinite(volume)) field = float(std::clamp(volume, 0.0, 1.0));
}

void readFlag(const engine::Value& v, bool& field) {
    if (v.getType() == engine::Value::Type::BOOLEAN || isNumber(v)) field = v.asBool();
}

void readWhole(const engine::Value& v, int& field) {
    if (v.getType() == engine::Value::Type::INTEGER) field = v.asInt();
}

}  // namespace

ConfigData* ConfigData::getInstance() {
    static ConfigData* instance = new ConfigData();  // lives as long as the process
    return instance;
}

void ConfigData::setDefault() {
    configFileVersion_ = CONFIG_FILE_VERSION;
    appVersion_ = CLIENT_VERSION;
    bgmVolume_ = 1.0f;
    seVolume_ = 1.0f;
    remotePush_ = true;
    localPush_ = true;
    localManner_ = true;
    langId_ = DEFAULT_LANG_ID;
}

std::string ConfigData::getConfigFilePath() const {
    return files().getWritablePath() + FILE_NAME;
}

bool ConfigData::isConfigFileExist() const {
    return files().isFileExist(getConfigFilePath());
}

bool ConfigData::load() {
    if (!isConfigFileExist()) return false;
    engine::ValueMap map = files().getValueMapFromFile(getConfigFilePath());
    if (map.empty()) return false;
    const engine::Value& version = engine::valueAt(map, KEY_CONFIG_FILE_VERSION);
    // A missing version reads as 0 and a missing app version as an empty string, unlike the
    // settings below, which keep their previous value.
    configFileVersion_ = version.isNull() ? 0 : version.asInt();
    const engine::Value& appVersion = engine::valueAt(map, KEY_APP_VERSION);
    appVersion_ = appVersion.isNull() ? "" : appVersion.asString();
    readIfPresent(map, KEY_VOLUME_BGM, bgmVolume_, readVolume);
    readIfPresent(map, KEY_VOLUME_SE, seVolume_, readVolume);
    // Runs even when the file has no volume entries, so the AudioManager gets the same volumes as
    // these fields either way.
    AudioManager::getInstance()->setBgmVolume(bgmVolume_);
    AudioManager::getInstance()->setSeVolume(seVolume_);
    readIfPresent(map, KEY_REMOTE_PUSH, remotePush_, readFlag);
    readIfPresent(map, KEY_LOCAL_PUSH, localPush_, readFlag);
    readIfPresent(map, KEY_LOCAL_MANNER, localManner_, readFlag);
    readIfPresent(map, KEY_LANG_ID, langId_, readWhole);
    return true;
}

bool ConfigData::save() {
    engine::ValueMap map;
    // Both versions are stamped from the constants, not from the fields, so appVersion_ still
    // holds what load found after the file has been rewritten.
    map[KEY_CONFIG_FILE_VERSION] = engine::Value(CONFIG_FILE_VERSION);
    map[KEY_APP_VERSION] = engine::Value(CLIENT_VERSION);
    map[KEY_VOLUME_BGM] = engine::Value(bgmVolume_);
    map[KEY_VOLUME_SE] = engine::Value(seVolume_);
    map[KEY_REMOTE_PUSH] = engine::Value(remotePush_);
    map[KEY_LOCAL_PUSH] = engine::Value(localPush_);
    map[KEY_LOCAL_MANNER] = engine::Value(localManner_);
    // With id 0 the key is left out, and a load in a new process then keeps DEFAULT_LANG_ID, 3.
    if (langId_ != 0) map[KEY_LANG_ID] = engine::Value(langId_);
    // A failed write is not reported: the fields stay, and the next save tries again.
    files().writeValueMapToFile(map, getConfigFilePath());
    return true;
}

bool ConfigData::deleteConfigFile() {
    // Comes before the removal, so the fields are reset even when removeFile fails. The volumes
    // held by AudioManager are not touched here.
    setDefault();
    return files().removeFile(getConfigFilePath());
}
