#include "Engine/Render/TextureCache.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureAtlas.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* found = getTextureForKey(path)) return found;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        MissLog::record("texture", path);
        return nullptr;
    }
    Image* image = Image::createWithFile(full);  // says why when it cannot
    if (!image) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(image);
    texture->setPath(path);
    AtlasPage::placeTexture(texture, atlasPageSide_);
    textures_[full] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> done) {
    // Pictures decode fast enough here; what callers rely on is that the answer comes later.
    RefPtr<Texture2D> texture = addImage(path);
    MainQueue::post([texture, done = std::move(done)] {
        if (done) done(texture.get());
    });
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    if (Texture2D* found = getTextureForKey(key)) return found;
    Texture2D* texture = Texture2D::createWithImage(image);
    texture->setPath(key);
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::sweep() {
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    removeUnusedTextures();
    // The pictures that stay may sit high on a page that the ones just gone had grown.
    AtlasPage::repackLivePages();
#ifdef __GLIBC__
    // What the old scene freed goes back to the system. The allocator keeps freed blocks for reuse, and the
    // pixels of pictures a few MB each, freed between blocks still in use, would otherwise keep their pages
    // resident from one scene to the next.
    malloc_trim(0);
#endif
}

}  // namespace engine
