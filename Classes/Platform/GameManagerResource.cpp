// The list of resource packs installed on this device: a JSON text scrambled with one byte, in the resource
// folder. The download scene records each pack from a worker right after unpacking it.
#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/ResourceMast.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/GuardedFiles.h"

namespace {

constexpr const char* RESOURCE_VERSION_LIST_FILE = "vv";
constexpr uint8_t SCRAMBLE = 0xA7;

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}

std::string scramble(std::string bytes) {
    for (char& c : bytes) c = char(uint8_t(c) ^ SCRAMBLE);
    return bytes;
}

std::string listPath() {
    return GameInfo::getResourceDirectory() + RESOURCE_VERSION_LIST_FILE;
}

}  // namespace

bool GameManager::loadResourceVersionList(ResourceList& list) {
    std::string path = listPath();
    engine::log("GameInfo::RESOURCE_VERSION_LIST_FILE: %s", path.c_str());
    if (!files().isFileExist(path)) return false;
    std::vector<uint8_t> data;
    // Unreadable, too long for any list or malformed: every pack counts as missing and is fetched again.
    if (!engine::readFileWithin(path, JsonUtil::MAX_TEXT_BYTES, data)) return true;
    std::string text = scramble(std::string(data.begin(), data.end()));
    engine::log("load loadResourceVersionList >> %s", text.c_str());
    rapidjson::Document document;
    try {
        JsonUtil::Parse(text.c_str(), &document);
    } catch (const std::exception&) {
        return true;
    }
    JsonUtil::Every(document, "versionList", [&](const rapidjson::Value& element) {
        auto pack = std::make_unique<ResourceMast>();
        pack->version = JsonUtil::ExtractInt(element, "version", 0);
        pack->langId = JsonUtil::ExtractInt(element, "langId", 0);
        pack->osCode = JsonUtil::ExtractInt(element, "osCode", 0);
        pack->filePath = JsonUtil::ExtractString(element, "filePath", "");
        pack->fileSize = JsonUtil::ExtractInt(element, "fileSize", 0);
        pack->clientRev = JsonUtil::ExtractInt(element, "clientRev", 0);
        list.push_back(std::move(pack));
    });
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->version != b->version ? a->version < b->version : a->langId < b->langId;
    });
    return true;
}

void GameManager::clearResourceVersionList(ResourceList& list) {
    list.clear();
}

void GameManager::saveResourceVersionList(const ResourceList& list) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("versionList");
    writer.StartArray();
    for (const auto& pack : list) {
        if (!gameInfo->isResourceMastExist(*pack)) continue;
        writer.StartObject();
        writer.Key("version");
        writer.Int(pack->version);
        writer.Key("langId");
        writer.Int(pack->langId);
        writer.Key("osCode");
        writer.Int(pack->osCode);
        writer.Key("filePath");
        writer.String(pack->filePath.c_str(), rapidjson::SizeType(pack->filePath.size()));
        writer.Key("fileSize");
        writer.Int(pack->fileSize);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    std::string bytes = scramble(std::string(buffer.GetString(), buffer.GetSize()));

    std::string path = listPath();
    std::string temporary = path + ".tmp";
    files().createDirectory(GameInfo::getResourceDirectory());
    if (files().isFileExist(temporary)) files().removeFile(temporary);
    // Renamed over the old list, so a stop at any point leaves one whole list in place.
    if (!files().writeDataToFile(bytes.data(), bytes.size(), temporary)) return;
    // The resource folder is the game's alone: a folder at the list's name would fail every rename, and every
    // start would fetch the packs again.
    if (files().isDirectoryExist(path)) files().removeDirectory(path);
    files().renameFile(temporary, path);
}

void GameManager::saveAddResourceVersionList(const ResourceMast* pack) {
    ResourceList list;
    loadResourceVersionList(list);
    list.push_back(std::make_unique<ResourceMast>(*pack));
    saveResourceVersionList(list);
}

bool GameManager::needsResourceDownload() {
    if (!isValidSplitDownload()) return false;
    ResourceList held;
    if (!loadResourceVersionList(held)) return !gameInfo->getResouceMastList().empty();
    engine::log("GameManager::loadResourceVersionList");
    const int langId = LocalizedManager::getLangId();
    for (const auto& row : gameInfo->getResouceMastList()) {
        if (row->langId != 0 && row->langId != langId) continue;
        bool installed = std::any_of(held.begin(), held.end(), [&](const auto& pack) { return *pack == *row; });
        if (!installed) return true;
    }
    return false;
}

bool GameManager::isValidSplitDownload() {
    // Before stage 7 is cleared the packs come whole.
    return !myPlayerData || myPlayerData->getPlayerClearedStageData(7) != nullptr;
}

void GameManager::deleteResource() {
    files().removeDirectory(GameInfo::getResourceDirectory());
}

void GameManager::deleteTmpDirectory() {
    files().removeDirectory(getTmpDirectoryPath());
}
