#include "Engine/Render/TexturePixels.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Platform/TaskPool.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"

namespace engine::texturepixels {

namespace {

// The allocator only weighs handing memory back to the system when a block this big or bigger is freed.
constexpr size_t kTrimmingFreeBytes = size_t(64) << 10;

// Where a texture's pixels come from again: its file, or else a redraw.
struct Source {
    std::string file;
    Redraw redraw;
};

// Main thread only, as the textures are.
std::unordered_map<const Texture2D*, Source>& sources() {
    static auto* known = new std::unordered_map<const Texture2D*, Source>();  // outlives textures at exit
    return *known;
}

// Textures whose uploaded copy is current but for the rectangle here (empty when it is current); one missing, as
// after a new picture or before its first upload, goes up whole.
std::unordered_map<const Texture2D*, Region>& sinceUpload() {
    static auto* regions = new std::unordered_map<const Texture2D*, Region>();  // outlives textures at exit
    return *regions;
}

std::unordered_map<const Texture2D*, std::vector<Patch>>& patches() {
    static auto* waiting = new std::unordered_map<const Texture2D*, std::vector<Patch>>();  // outlives textures at exit
    return *waiting;
}

}  // namespace

void markFromFile(Texture2D* texture, const std::string& fullPath) {
    if (texture && !fullPath.empty()) sources()[texture] = Source{fullPath, nullptr};
}

void markRedrawn(Texture2D* texture, Redraw redraw) {
    if (texture && redraw) sources()[texture] = Source{{}, std::move(redraw)};
}

void forget(Texture2D* texture) {
    sources().erase(texture);
    sinceUpload().erase(texture);
    patches().erase(texture);
}

bool letGo(Texture2D& texture) {
    const Image* image = texture.getImage();
    if (!image || image->getData().empty() || image->getReferenceCount() != 1 || !sources().count(&texture))
        return false;
    // The picture keeps its size; only the pixels go, in the frame that uploads it, so they are freed off the main
    // thread.
    std::vector<uint8_t> pixels;
    pixels.swap(const_cast<Image*>(image)->getData());
    release(std::move(pixels));
    return true;
}

void release(std::vector<uint8_t> pixels) {
    if (pixels.capacity() < kTrimmingFreeBytes) return;
    TaskPool::getReleaser().enqueueDetached(
        [held = std::move(pixels)]() mutable { std::vector<uint8_t>().swap(held); });
}

const Image* pixelsOf(Texture2D& texture) {
    const Image* image = texture.getImage();
    if (!image || !image->getData().empty() || image->getWidth() == 0 || image->getHeight() == 0) return image;
    auto source = sources().find(&texture);
    if (source == sources().end()) return nullptr;
    if (source->second.redraw) {
        std::vector<uint8_t> pixels(size_t(image->getWidth()) * size_t(image->getHeight()) * 4);
        if (!source->second.redraw(pixels)) return nullptr;
        const_cast<Image*>(image)->initWithRawData(std::move(pixels), image->getWidth(), image->getHeight());
        return image;
    }
    Image again;
    if (!again.initWithFile(source->second.file)) return nullptr;  // says why
    if (again.getWidth() != image->getWidth() || again.getHeight() != image->getHeight()) {
        warn("[Texture2D] %s changed size since it was loaded", source->second.file.c_str());
        return nullptr;
    }
    const_cast<Image*>(image)->initWithRawData(std::move(again.getData()), again.getWidth(), again.getHeight());
    return image;
}

void changedInPlace(Texture2D& texture, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    auto found = sinceUpload().find(&texture);
    const bool current = found != sinceUpload().end();
    Region region = current ? found->second : Region{};
    // Replacing the picture by itself bumps its version, so that the next draw uploads, and forgets the region.
    texture.updateWithImage(const_cast<Image*>(texture.getImage()));
    if (!current) return;
    if (region.w == 0) {
        region = Region{x, y, w, h};
    } else {
        const int right = std::max(region.x + region.w, x + w), bottom = std::max(region.y + region.h, y + h);
        region.x = std::min(region.x, x);
        region.y = std::min(region.y, y);
        region.w = right - region.x;
        region.h = bottom - region.y;
    }
    sinceUpload()[&texture] = region;
}

bool changedRegion(const Texture2D& texture, Region* region) {
    auto found = sinceUpload().find(&texture);
    if (found == sinceUpload().end() || found->second.w == 0) return false;
    *region = found->second;
    return true;
}

void uploaded(const Texture2D& texture) {
    sinceUpload()[&texture] = Region{};
    patches().erase(&texture);
}

void patch(Texture2D& texture, Region at, std::vector<uint8_t> pixels) {
    if (at.w <= 0 || at.h <= 0 || pixels.size() != size_t(at.w) * size_t(at.h) * 4) return;
    // Replacing the picture by itself bumps its version, so that the next draw sends the patches; it forgets what
    // is known of the texture, which stays true: its redraw draws the patch too.
    auto source = sources().find(&texture);
    Source kept = source != sources().end() ? source->second : Source{};
    auto region = sinceUpload().find(&texture);
    const bool wasUp = region != sinceUpload().end();
    const Region since = wasUp ? region->second : Region{};
    std::vector<Patch> waiting = std::move(patches()[&texture]);
    texture.updateWithImage(const_cast<Image*>(texture.getImage()));
    if (kept.redraw || !kept.file.empty()) sources()[&texture] = std::move(kept);
    if (wasUp) sinceUpload()[&texture] = since;
    waiting.push_back(Patch{at, std::move(pixels)});
    patches()[&texture] = std::move(waiting);
}

const std::vector<Patch>* patchesOf(const Texture2D& texture) {
    auto found = patches().find(&texture);
    return found == patches().end() || found->second.empty() ? nullptr : &found->second;
}

}  // namespace engine::texturepixels
