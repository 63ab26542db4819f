// Textures by name. Names are looked up through the search paths; a picture that is missing or cannot
// be decoded gives null, and a missing one is recorded in the miss log.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "Engine/Base/Ref.h"
#include "Engine/Render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture for a file, loading it on first use.
    Texture2D* addImage(const std::string& path);
    // Loads now and hands the texture (or null) over on the main thread at a later frame.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> done);
    // Files `image` under `key`; an existing texture of that key is returned unchanged.
    Texture2D* addImage(Image* image, const std::string& key);

    // Null, without a miss, when nothing is filed under the key.
    Texture2D* getTextureForKey(const std::string& key) const;
    bool hasTexture(const std::string& key) const { return getTextureForKey(key) != nullptr; }

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // What a scene change does once the old scene is gone: unused sprite frames, then unused textures.
    void sweep();

    size_t getTextureCount() const { return textures_.size(); }

    // Pictures loaded from files that are small enough share pages of this side (see TextureAtlas.h),
    // so that sprites of different files batch; 0 keeps every picture on its own. The renderer lowers
    // it to what it can hold.
    void setAtlasPageSide(int side) { atlasPageSide_ = side; }
    int getAtlasPageSide() const { return atlasPageSide_; }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    int atlasPageSide_ = 4096;
};

}  // namespace engine
