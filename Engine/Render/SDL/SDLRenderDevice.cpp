#include "Engine/Render/SDL/SDLRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

namespace {

RenderDevice* gShared = nullptr;

// Layers hold premultiplied colour; these put them together again.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
// Keeps the destination where the source is opaque (or, inverted, where it is clear).
SDL_BlendMode maskBlend(bool inverted) {
    SDL_BlendFactor keep = inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, keep, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, keep,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode toSDL(BlendMode blend) {
    switch (blend) {
        case BlendMode::Normal:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Premultiplied:
            return premultipliedBlend();
    }
    return SDL_BLENDMODE_BLEND;
}

bool passesThreshold(uint8_t alpha, float threshold) {
    // A threshold of 1 or more tests nothing: the stencil's whole shape counts.
    return threshold >= 1 || alpha > threshold * 255;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

bool videoReady(std::string* why) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *why = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // The GL driver stays loaded for the life of the process: unloading it with the last window
    // strands the driver's own allocations, and windows come and go in tests and tools.
    static bool pinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
    return true;
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::create(const RenderDeviceOptions& options, std::string* error) {
    return SDLRenderDevice::open(options, error);
}

RenderDevice* RenderDevice::shared() {
    // Made once and kept to the end: it may be needed by whatever draws last.
    static RenderDevice* hidden = nullptr;
    static bool failed = false;
    if (gShared) return gShared;
    if (!hidden && !failed) {
        RenderDeviceOptions options;
        options.width = 64;
        options.height = 64;
        options.resizable = false;
        hidden = create(options).release();
        failed = !hidden;
    }
    gShared = hidden;
    return gShared;
}

void RenderDevice::setShared(RenderDevice* device) {
    gShared = device;
}

std::unique_ptr<SDLRenderDevice> SDLRenderDevice::open(const RenderDeviceOptions& options, std::string* error) {
    std::string why;
    std::unique_ptr<SDLRenderDevice> device(new SDLRenderDevice());
    if (videoReady(&why)) {
        Uint32 flags = SDL_WINDOW_OPENGL | (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) |
                       (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
        device->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           options.width, options.height, flags);
        if (!device->window_) why = std::string("cannot open a window: ") + SDL_GetError();
    }
    if (device->window_) {
        // The offscreen driver has only the GLES context; a desktop display has full OpenGL.
        const char* driver = SDL_GetCurrentVideoDriver();
        bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, offscreen ? "opengles2" : "opengl");
        device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_ACCELERATED);
        if (!device->renderer_) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, offscreen ? "opengl" : "opengles2");
            device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_ACCELERATED);
        }
        SDL_RendererInfo info;
        if (!device->renderer_) {
            why = std::string("cannot make a renderer: ") + SDL_GetError();
        } else if (SDL_GetRendererInfo(device->renderer_, &info) == 0) {
            device->backendName_ = info.name;
            if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) why = "the renderer cannot draw into textures";
            int most = std::min(info.max_texture_width, info.max_texture_height);
            TextureCache& cache = TextureCache::getInstance();
            if (most > 0 && most < cache.getAtlasPageSide()) cache.setAtlasPageSide(most);
        }
    }
    if (!why.empty()) {
        log("[RenderDevice::create] %s", why.c_str());
        if (error) *error = why;
        return nullptr;
    }
    // Making the renderer may hide and show the new window again; those events tell of its making, not of the
    // user sending the program away and back, and are dropped before anyone reads them.
    SDL_PumpEvents();
    Uint32 id = SDL_GetWindowID(device->window_);
    SDL_FilterEvents(
        [](void* made, SDL_Event* event) {
            bool making =
                event->type == SDL_WINDOWEVENT && event->window.windowID == *static_cast<Uint32*>(made) &&
                (event->window.event == SDL_WINDOWEVENT_SHOWN || event->window.event == SDL_WINDOWEVENT_HIDDEN);
            return making ? 0 : 1;
        },
        &id);
    device->beginFrame(Color4B(0, 0, 0, 255));
    return device;
}

SDLRenderDevice::~SDLRenderDevice() {
    if (gShared == this) gShared = nullptr;
    while (!uploaded_.empty()) forgetTexture(*uploaded_.begin()->first);
    for (SDL_Texture* layer : spareLayers_) SDL_DestroyTexture(layer);
    for (SDL_Texture* layer : maskLayers_) SDL_DestroyTexture(layer);
    for (Target& target : targets_) {
        if (target.texture) SDL_DestroyTexture(target.texture);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

int SDLRenderDevice::getPixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SDLRenderDevice::getPixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SDLRenderDevice::setDesignToPixels(Vec2 scale, Vec2 offset) {
    windowScale_ = scale;
    windowOffset_ = offset;
    if (!targets_.empty() && targets_.front().kind == Target::Kind::Window) {
        targets_.front().scale = scale;
        targets_.front().offset = offset;
    }
}

void SDLRenderDevice::beginFrame(Color4B clear) {
    flush();
    for (size_t i = 1; i < targets_.size(); ++i) giveBackLayer(targets_[i].texture);
    for (SDL_Texture* layer : maskLayers_) giveBackLayer(layer);
    maskLayers_.clear();
    targets_.clear();
    Target window;
    window.width = getPixelWidth();
    window.height = getPixelHeight();
    window.scale = windowScale_;
    window.offset = windowOffset_;
    targets_.push_back(window);
    bindTarget(window);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
}

Image* SDLRenderDevice::readWindowPixels() {
    flush();
    SDL_SetRenderTarget(renderer_, nullptr);
    Image* image = readPixels(getPixelWidth(), getPixelHeight());
    bindTarget(current());
    return image;
}

void SDLRenderDevice::endFrame() {
    flush();
    SDL_RenderPresent(renderer_);
}

SDL_Texture* SDLRenderDevice::textureFor(Texture2D& texture) {
    Texture2D::Upload& upload = texture.upload();
    if (upload.owner && upload.owner != this) upload.owner->forgetTexture(texture);
    const Image* image = texture.getImage();
    if (!image || image->getWidth() == 0 || image->getHeight() == 0) return nullptr;
    auto* handle = static_cast<SDL_Texture*>(upload.handle);
    if (handle && upload.version == texture.getVersion()) return handle;
    if (handle) {
        int w = 0, h = 0;
        SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
        if (w != image->getWidth() || h != image->getHeight()) {
            flush();
            SDL_DestroyTexture(handle);
            handle = nullptr;
        }
    }
    if (!handle) {
        handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image->getWidth(),
                                   image->getHeight());
        if (!handle) {
            log("[SDLRenderDevice::textureFor] cannot upload %s (%dx%d): %s", texture.getPath().c_str(),
                image->getWidth(), image->getHeight(), SDL_GetError());
            return nullptr;
        }
    } else {
        flush();  // queued draws still sample the old pixels
    }
    SDL_UpdateTexture(handle, nullptr, image->getData().data(), image->getWidth() * 4);
    SDL_SetTextureScaleMode(handle, texture.isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    upload.owner = this;
    upload.handle = handle;
    upload.version = texture.getVersion();
    uploaded_[&texture] = true;
    return handle;
}

void SDLRenderDevice::forgetTexture(Texture2D& texture) {
    flush();
    Texture2D::Upload& upload = texture.upload();
    if (upload.owner == this && upload.handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(upload.handle));
    upload = Texture2D::Upload{};
    uploaded_.erase(&texture);
    auto copy = stencilCopies_.find(&texture);
    if (copy != stencilCopies_.end()) {
        SDL_DestroyTexture(copy->second.texture);
        stencilCopies_.erase(copy);
    }
}

SDL_Texture* SDLRenderDevice::stencilTextureFor(Texture2D& texture, float threshold) {
    if (!textureFor(texture)) return nullptr;  // also makes this device hear when the texture goes
    StencilCopy& copy = stencilCopies_[&texture];
    if (copy.texture && copy.version == texture.getVersion() && copy.threshold == threshold) return copy.texture;
    flush();
    const Image& image = *texture.getImage();
    std::vector<uint8_t> pixels(image.getData().size());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        bool in = passesThreshold(image.getData()[i + 3], threshold);
        std::memset(pixels.data() + i, in ? 255 : 0, 4);
    }
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         image.getWidth(), image.getHeight());
        if (!copy.texture) return nullptr;
    }
    SDL_UpdateTexture(copy.texture, nullptr, pixels.data(), image.getWidth() * 4);
    SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeNearest);
    copy.version = texture.getVersion();
    copy.threshold = threshold;
    return copy.texture;
}

void SDLRenderDevice::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                    const uint16_t* indices, int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0 || targets_.empty()) return;
    const Target& target = current();
    if (!target.clips.empty() && (target.clips.back().w <= 0 || target.clips.back().h <= 0)) return;
    bool stencil = target.kind == Target::Kind::Stencil;
    SDL_Texture* handle = nullptr;
    // A texture on a shared page draws from the page, unless its coordinates reach outside the
    // picture: the page would show the neighbours where the picture's own texture clamps to its edge.
    AtlasPage* page = texture && !stencil ? texture->getAtlasPage() : nullptr;
    if (page) {
        for (int i = 0; i < vertexCount && page; ++i) {
            const Vec2& uv = vertices[i].texCoord;
            if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) page = nullptr;
        }
    }
    if (page) {
        handle = textureFor(*page->getTexture());
        if (!handle) return;
    } else if (texture) {
        handle = stencil ? stencilTextureFor(*texture, target.alphaThreshold) : textureFor(*texture);
        if (!handle) return;
    }
    // Where the picture's 0..1 lies on the page.
    Vec2 uvScale{1, 1}, uvOffset;
    if (page) {
        const Image& pageImage = *page->getTexture()->getImage();
        uvScale = {float(texture->getPixelsWide()) / pageImage.getWidth(),
                   float(texture->getPixelsHigh()) / pageImage.getHeight()};
        uvOffset = {float(texture->getAtlasX()) / pageImage.getWidth(),
                    float(texture->getAtlasY()) / pageImage.getHeight()};
    }
    Batch key{handle, stencil ? BlendMode::Normal : blend, stencil};
    if (!vertices_.empty() && (key.texture != batch_.texture || key.blend != batch_.blend)) flush();
    batch_ = key;

    int base = static_cast<int>(vertices_.size());
    Vec2 scale = target.scale;
    float height = float(target.height);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = v.position.x * scale.x + target.offset.x;
        out.position.y = height - (v.position.y * scale.y + target.offset.y);
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        if (stencil) {
            bool in = v.color.a > 0 && (handle || passesThreshold(v.color.a, target.alphaThreshold));
            out.color = in ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 0};
        }
        out.tex_coord.x = v.texCoord.x * uvScale.x + uvOffset.x;
        out.tex_coord.y = v.texCoord.y * uvScale.y + uvOffset.y;
        vertices_.push_back(out);
    }
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) continue;  // a bad index would read another quad's corner
        indices_.push_back(base + indices[i]);
    }
    // Drop a partial triangle left by a skipped index.
    indices_.resize(indices_.size() - (indices_.size() % 3));
}

void SDLRenderDevice::flush() {
    if (vertices_.empty()) return;
    if (!indices_.empty()) {
        SDL_BlendMode mode = toSDL(batch_.blend);
        if (batch_.texture) {
            SDL_SetTextureBlendMode(batch_.texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        SDL_RenderGeometry(renderer_, batch_.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void SDLRenderDevice::pushClipRect(const Rect& world) {
    if (targets_.empty()) return;
    flush();
    Target& target = current();
    float x0 = world.getMinX() * target.scale.x + target.offset.x;
    float x1 = world.getMaxX() * target.scale.x + target.offset.x;
    float yTop = target.height - (world.getMaxY() * target.scale.y + target.offset.y);
    float yBottom = target.height - (world.getMinY() * target.scale.y + target.offset.y);
    SDL_Rect rect{int(std::floor(x0 + 0.001f)), int(std::floor(yTop + 0.001f)), 0, 0};
    rect.w = int(std::ceil(x1 - 0.001f)) - rect.x;
    rect.h = int(std::ceil(yBottom - 0.001f)) - rect.y;
    if (rect.w < 0) rect.w = 0;
    if (rect.h < 0) rect.h = 0;
    SDL_Rect whole = target.clips.empty() ? SDL_Rect{0, 0, target.width, target.height} : target.clips.back();
    target.clips.push_back(intersect(rect, whole));
    applyClip(target);
}

void SDLRenderDevice::popClipRect() {
    if (targets_.empty() || current().clips.empty()) return;
    flush();
    current().clips.pop_back();
    applyClip(current());
}

void SDLRenderDevice::applyClip(const Target& target) {
    if (target.clips.empty() || target.clips.back().w <= 0 || target.clips.back().h <= 0) {
        // An empty clip draws nothing; drawTriangles skips it, since SDL reads it as no clip.
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &target.clips.back());
    }
}

void SDLRenderDevice::bindTarget(const Target& target) {
    SDL_SetRenderTarget(renderer_, target.texture);
    applyClip(target);
}

SDL_Texture* SDLRenderDevice::takeLayer(int width, int height) {
    for (size_t i = 0; i < spareLayers_.size(); ++i) {
        int w = 0, h = 0;
        SDL_QueryTexture(spareLayers_[i], nullptr, nullptr, &w, &h);
        if (w == width && h == height) {
            SDL_Texture* layer = spareLayers_[i];
            spareLayers_.erase(spareLayers_.begin() + long(i));
            return layer;
        }
    }
    SDL_Texture* layer =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer) log("[SDLRenderDevice::takeLayer] cannot make a %dx%d layer: %s", width, height, SDL_GetError());
    return layer;
}

void SDLRenderDevice::giveBackLayer(SDL_Texture* layer) {
    if (!layer) return;
    // A few layers of the window's size cover nested masks; more would only hold memory.
    if (spareLayers_.size() >= 4) {
        SDL_DestroyTexture(spareLayers_.front());
        spareLayers_.erase(spareLayers_.begin());
    }
    spareLayers_.push_back(layer);
}

void SDLRenderDevice::drawWholeTarget(SDL_Texture* source, SDL_BlendMode blend) {
    SDL_SetTextureBlendMode(source, blend);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    ++drawCalls_;
}

bool SDLRenderDevice::beginMaskStencil(float alphaThreshold) {
    if (targets_.empty()) return false;
    flush();
    Target layer = current();
    layer.texture = takeLayer(layer.width, layer.height);
    if (!layer.texture) return false;
    layer.kind = Target::Kind::Stencil;
    layer.alphaThreshold = alphaThreshold;
    targets_.push_back(layer);
    SDL_SetRenderTarget(renderer_, layer.texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    applyClip(layer);
    return true;
}

void SDLRenderDevice::beginMaskContent() {
    if (targets_.empty() || current().kind != Target::Kind::Stencil) return;
    flush();
    Target layer = current();
    targets_.pop_back();
    maskLayers_.push_back(layer.texture);
    layer.texture = takeLayer(layer.width, layer.height);
    layer.kind = Target::Kind::Content;
    targets_.push_back(layer);
    SDL_SetRenderTarget(renderer_, layer.texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    applyClip(layer);
}

void SDLRenderDevice::endMask(bool inverted) {
    if (targets_.size() < 2 || current().kind != Target::Kind::Content || maskLayers_.empty()) return;
    flush();
    SDL_Texture* content = current().texture;
    SDL_Texture* stencil = maskLayers_.back();
    maskLayers_.pop_back();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (content) drawWholeTarget(stencil, maskBlend(inverted));
    targets_.pop_back();
    bindTarget(current());
    if (content) drawWholeTarget(content, premultipliedBlend());
    giveBackLayer(stencil);
    giveBackLayer(content);
}

bool SDLRenderDevice::beginOffscreen(Size size, Color4B clear) {
    int width = int(std::ceil(size.width - 0.001f)), height = int(std::ceil(size.height - 0.001f));
    if (width <= 0 || height <= 0 || targets_.empty()) return false;
    flush();
    Target picture;
    picture.kind = Target::Kind::Offscreen;
    picture.texture = takeLayer(width, height);
    if (!picture.texture) return false;
    picture.width = width;
    picture.height = height;
    targets_.push_back(picture);
    SDL_SetRenderTarget(renderer_, picture.texture);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    applyClip(picture);
    return true;
}

Image* SDLRenderDevice::endOffscreen() {
    if (targets_.size() < 2 || current().kind != Target::Kind::Offscreen) return nullptr;
    flush();
    Target picture = current();
    Image* image = readPixels(picture.width, picture.height);
    if (image) {
        // Drawing over a clear picture leaves colour multiplied by alpha; files want it straight.
        std::vector<uint8_t>& data = image->getData();
        for (size_t i = 0; i < data.size(); i += 4) {
            unsigned a = data[i + 3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c) data[i + c] = uint8_t(std::min(255u, (data[i + c] * 255u + a / 2) / a));
        }
    }
    targets_.pop_back();
    giveBackLayer(picture.texture);
    bindTarget(current());
    return image;
}

Image* SDLRenderDevice::readPixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4) != 0) {
        log("[SDLRenderDevice::readPixels] %s", SDL_GetError());
        return nullptr;
    }
    Image* image = Image::create();
    image->initWithRawData(std::move(pixels), width, height);
    return image;
}

}  // namespace engine
