// The files kept across scene changes, and the extra hold on their textures.
#include "UI/ClearTextureCacheScene.h"

#include <map>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/TextureCache.h"

std::unordered_map<std::string, std::string> ClearTextureCacheScene::retainSsbpFilepathMap_;
std::unordered_map<std::string, std::string> ClearTextureCacheScene::eternitySsbpFilepathMap_;

namespace {

engine::AnimeDataStore& store() {
    return engine::AnimeDataStore::getInstance();
}

}  // namespace

// Gives back, or takes, the extra hold on a kept file's textures that protects them from the unused sweep.
// The holds are kept by file, so that only a texture that was held is ever given back (one loaded after the
// hold, or a second give-back, would otherwise lose a reference that others own).
void ClearTextureCacheScene::holdTextures(const std::string& dataKey, bool hold) {
    static std::map<std::string, std::vector<engine::RefPtr<engine::Texture2D>>> held;
    if (!hold) {
        held.erase(dataKey);
        return;
    }
    std::vector<engine::RefPtr<engine::Texture2D>>& textures = held[dataKey];
    for (const std::string& name : store().getTextures(dataKey)) {
        if (engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey(name))
            textures.emplace_back(texture);
    }
}

bool ClearTextureCacheScene::addSsbpDataRetain(const std::string& path, bool eternal) {
    const std::string key = engine::AnimeDataStore::dataKeyOf(path);
    if (retainSsbpFilepathMap_.count(key)) return false;
    retainSsbpFilepathMap_[key] = path;
    if (eternal) eternitySsbpFilepathMap_[key] = path;
    store().addData(path);
    holdTextures(key, true);
    return true;
}

void ClearTextureCacheScene::readdSsbpDataRetain() {
    const auto retained = retainSsbpFilepathMap_;
    retainSsbpFilepathMap_ = eternitySsbpFilepathMap_;
    for (const auto& [key, path] : retained) addSsbpDataRetain(path, false);
}

void ClearTextureCacheScene::forgetSsbpDataRetain() {
    for (const auto& [key, path] : retainSsbpFilepathMap_) holdTextures(key, false);
    retainSsbpFilepathMap_.clear();
    eternitySsbpFilepathMap_.clear();
}

bool ClearTextureCacheScene::isEternitySsbpData(const std::string& dataKey) {
    return eternitySsbpFilepathMap_.count(dataKey) != 0;
}

bool ClearTextureCacheScene::isRetainSsbpData(const std::string& dataKey) {
    return retainSsbpFilepathMap_.count(dataKey) != 0;
}
