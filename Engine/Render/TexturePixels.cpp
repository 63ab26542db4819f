#include "Engine/Render/TexturePixels.h"

#include <unordered_map>
#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"

namespace engine::texturepixels {

namespace {

// Main thread only, as the textures are.
std::unordered_map<const Texture2D*, std::string>& fromFiles() {
    static auto* files = new std::unordered_map<const Texture2D*, std::string>();  // outlives textures at exit
    return *files;
}

}  // namespace

void markFromFile(Texture2D* texture, const std::string& fullPath) {
    if (texture && !fullPath.empty()) fromFiles()[texture] = fullPath;
}

void forget(Texture2D* texture) {
    fromFiles().erase(texture);
}

bool letGo(Texture2D& texture) {
    const Image* image = texture.getImage();
    if (!image || image->getData().empty() || image->getReferenceCount() != 1 || !fromFiles().count(&texture))
        return false;
    // The picture keeps its size; only the pixels go.
    std::vector<uint8_t>().swap(const_cast<Image*>(image)->getData());
    return true;
}

const Image* pixelsOf(Texture2D& texture) {
    const Image* image = texture.getImage();
    if (!image || !image->getData().empty() || image->getWidth() == 0 || image->getHeight() == 0) return image;
    auto file = fromFiles().find(&texture);
    if (file == fromFiles().end()) return nullptr;
    Image again;
    if (!again.initWithFile(file->second)) return nullptr;  // says why
    if (again.getWidth() != image->getWidth() || again.getHeight() != image->getHeight()) {
        warn("[Texture2D] %s changed size since it was loaded", file->second.c_str());
        return nullptr;
    }
    const_cast<Image*>(image)->initWithRawData(std::move(again.getData()), again.getWidth(), again.getHeight());
    return image;
}

}  // namespace engine::texturepixels
