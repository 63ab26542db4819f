#include "Engine/Render/SDL/SDLRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/TexturePixels.h"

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

// glFinish when the renderer's context (current now) is the software driver's, else null.
void (*softwareGlFinish())() {
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name || !std::strstr(reinterpret_cast<const char*>(name), "llvmpipe")) return nullptr;
    return reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

// Takes the picture off the framebuffer bound now. The GL renderers keep one framebuffer for each size drawn into
// and leave the last picture of that size on it, which holds the picture's memory after the picture goes.
void detachBoundTarget() {
    constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;
    using Attach = void (*)(unsigned, unsigned, unsigned, unsigned, int);
    static const auto attach = [] {
        void* found = SDL_GL_GetProcAddress("glFramebufferTexture2D");
        if (!found) found = SDL_GL_GetProcAddress("glFramebufferTexture2DEXT");
        return reinterpret_cast<Attach>(found);
    }();
    if (attach) attach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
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
    device->spreadUploads_ = options.spreadUploads;
    if (videoReady(&why)) {
        // Nothing is drawn with depth, and masks are layers, not stencils: a window with either buffer would hold
        // its pixels for nothing.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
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
        // The renderer has just made its context current.
        if (device->renderer_) device->context_ = SDL_GL_GetCurrentContext();
        SDL_RendererInfo info;
        if (!device->renderer_) {
            why = std::string("cannot make a renderer: ") + SDL_GetError();
        } else if (SDL_GetRendererInfo(device->renderer_, &info) == 0) {
            device->backendName_ = info.name;
            if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) why = "the renderer cannot draw into textures";
            int most = std::min(info.max_texture_width, info.max_texture_height);
            TextureCache& cache = TextureCache::getInstance();
            if (most > 0 && most < cache.getAtlasPageSide()) cache.setAtlasPageSide(most);
            device->finishFrame_ = softwareGlFinish();
        }
    }
    if (!why.empty()) {
        warn("[RenderDevice::create] %s", why.c_str());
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
    for (const Spare& spare : spareLayers_) SDL_DestroyTexture(spare.texture);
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
    // Layers left open go back as spares; none of them is drawn into again.
    const std::vector<Target> open = std::move(targets_);
    const std::vector<SDL_Texture*> masks = std::move(maskLayers_);
    targets_.clear();
    maskLayers_.clear();
    for (size_t i = 1; i < open.size(); ++i) giveBackLayer(open[i].texture);
    for (SDL_Texture* layer : masks) giveBackLayer(layer);
    // A screen's masks take their layers every frame; one left over from a picture taken or a screen gone would
    // hold its pixels to the end.
    ++frame_;
    for (size_t i = spareLayers_.size(); i > 0; --i) {
        if (frame_ - spareLayers_[i - 1].frame <= kSpareLayerFrames) continue;
        SDL_Texture* idle = spareLayers_[i - 1].texture;
        spareLayers_.erase(spareLayers_.begin() + long(i - 1));
        destroyTarget(idle);
    }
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
    layers_ = 0;
    uploadedPixels_ = 0;
    pagePixels_ = 0;
}

Image* SDLRenderDevice::readWindowPixels() {
    flush();
    setTarget(nullptr);
    Image* image = readPixels(getPixelWidth(), getPixelHeight());
    bindTarget(current());
    return image;
}

void SDLRenderDevice::endFrame() {
    flush();
    SDL_RenderPresent(renderer_);
    makeCurrent();
    if (finishFrame_) finishFrame_();
}

void SDLRenderDevice::makeCurrent() {
    if (context_ && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void SDLRenderDevice::setTarget(SDL_Texture* texture) {
    // The GLES renderer binds a target in whatever context is current, and with another device's there, the bind
    // fails and leaves SDL holding the texture as target at the window's size.
    makeCurrent();
    SDL_SetRenderTarget(renderer_, texture);
}

SDL_Texture* SDLRenderDevice::textureFor(Texture2D& texture) {
    Texture2D::Upload& upload = texture.upload();
    if (upload.owner && upload.owner != this) upload.owner->forgetTexture(texture);
    auto* handle = static_cast<SDL_Texture*>(upload.handle);
    if (handle && upload.version == texture.getVersion()) return handle;
    if (handle && sendPatches(texture, handle)) return handle;
    const Image* image = texturepixels::pixelsOf(texture);
    if (!image || image->getWidth() == 0 || image->getHeight() == 0) return nullptr;
    if (handle) {
        int w = 0, h = 0;
        SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
        if (w != image->getWidth() || h != image->getHeight()) {
            flush();
            SDL_DestroyTexture(handle);
            handle = nullptr;
            sending_.erase(&texture);
        }
    }
    const bool fresh = !handle;
    if (fresh) {
        handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image->getWidth(),
                                   image->getHeight());
        if (!handle) {
            warn("[SDLRenderDevice::textureFor] cannot upload %s (%dx%d): %s", texture.getPath().c_str(),
                 image->getWidth(), image->getHeight(), SDL_GetError());
            return nullptr;
        }
    } else {
        flush();  // queued draws still sample the old pixels
    }
    if (fresh) SDL_SetTextureScaleMode(handle, texture.isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    upload.owner = this;
    upload.handle = handle;
    uploaded_[&texture] = true;
    texturepixels::Region changed;
    if (!fresh && !sending_.count(&texture) && texturepixels::changedRegion(texture, &changed)) {
        sendRect(handle, *image, SDL_Rect{changed.x, changed.y, changed.w, changed.h});
    } else if (!sendPicture(texture, handle, *image, fresh)) {
        upload.version = 0;  // not a version any picture has: the next draw sends more
        return nullptr;
    }
    texturepixels::uploaded(texture);
    upload.version = texture.getVersion();
    texturepixels::letGo(texture);  // the GPU has them now
    return handle;
}

// Letters added to a page whose own pixels went once it was up go up in their boxes, from their own pixels; with its
// pixels back (drawn again whole), or while it is still on its way up, the page goes up the usual way.
bool SDLRenderDevice::sendPatches(Texture2D& texture, SDL_Texture* handle) {
    const std::vector<texturepixels::Patch>* patches = texturepixels::patchesOf(texture);
    const Image* image = texture.getImage();
    if (!patches || !image || !image->getData().empty() || sending_.count(&texture)) return false;
    flush();  // queued draws still sample the old pixels
    for (const texturepixels::Patch& patch : *patches) {
        const SDL_Rect rect{patch.at.x, patch.at.y, patch.at.w, patch.at.h};
        SDL_UpdateTexture(handle, &rect, patch.pixels.data(), patch.at.w * 4);
        uploadedPixels_ += int64_t(patch.at.w) * patch.at.h;
    }
    texturepixels::uploaded(texture);
    texture.upload().version = texture.getVersion();
    return true;
}

void SDLRenderDevice::sendRect(SDL_Texture* handle, const Image& image, const SDL_Rect& rect) {
    const size_t stride = size_t(image.getWidth()) * 4;
    SDL_UpdateTexture(handle, &rect, image.getData().data() + size_t(rect.y) * stride + size_t(rect.x) * 4,
                      int(stride));
    uploadedPixels_ += int64_t(rect.w) * rect.h;
}

bool SDLRenderDevice::sendPicture(Texture2D& texture, SDL_Texture* handle, const Image& image, bool fresh) {
    const int w = image.getWidth(), h = image.getHeight();
    if (!spreadUploads_) {
        sendRect(handle, image, SDL_Rect{0, 0, w, h});
        return true;
    }
    auto [at, started] = sending_.try_emplace(&texture);
    Sending& sending = at->second;
    if (started || fresh) {
        sending = Sending{0, texture.getVersion()};
        texturepixels::uploaded(texture);  // from here on, a change in place is kept as a rectangle
    } else if (sending.version != texture.getVersion()) {
        texturepixels::Region changed;
        if (texturepixels::changedRegion(texture, &changed)) {
            // Changed in place on the way: the rows of it already sent go again, the rest go as they come.
            const int rows = std::min(changed.y + changed.h, sending.rowsUp) - changed.y;
            if (rows > 0) {
                sendRect(handle, image, SDL_Rect{changed.x, changed.y, changed.w, rows});
                pagePixels_ += int64_t(changed.w) * rows;
            }
        } else {
            sending.rowsUp = 0;  // new pixels whole
        }
        sending.version = texture.getVersion();
        texturepixels::uploaded(texture);
    }
    const int rows = int(std::min<int64_t>(h - sending.rowsUp, (kPagePixelsPerFrame - pagePixels_) / std::max(w, 1)));
    if (rows > 0) {
        sendRect(handle, image, SDL_Rect{0, sending.rowsUp, w, rows});
        pagePixels_ += int64_t(w) * rows;
        sending.rowsUp += rows;
    }
    if (sending.rowsUp < h) return false;
    sending_.erase(at);
    return true;
}

SDL_Texture* SDLRenderDevice::pageTextureFor(AtlasPage& page) {
    Texture2D& texture = *page.getTexture();
    Texture2D::Upload& upload = texture.upload();
    if (upload.owner && upload.owner != this) upload.owner->forgetTexture(texture);
    auto* handle = static_cast<SDL_Texture*>(upload.handle);
    if (handle && page.getEdits().empty()) return handle;
    // Nothing more goes up this frame: the draws queued stay one run, and what is up draws as it is.
    if (handle && spreadUploads_ &&
        (pagePixels_ >= kPagePixelsPerFrame || (pagePixels_ > 0 && page.getEdits().front().rows > 0)))
        return handle;
    flush();  // queued draws still sample the page as it was
    // A first copy replays the page's edits when they go back to its start; else it is filled from the pictures.
    const bool afresh = !handle && !page.editsFromStart();
    bool made = true;
    if (afresh) {
        AtlasPage::Remake whole;
        whole.width = page.getWidth();
        whole.rows = page.getRows();
        handle = remadePage(nullptr, page, whole);
        if (handle) {
            page.eachPicture([this, handle](const AtlasPage::Edit& edit) {
                const SDL_Rect slot{edit.x, edit.y, edit.w, edit.h};
                SDL_UpdateTexture(handle, &slot, edit.pixels.data(), edit.w * 4);
                uploadedPixels_ += int64_t(edit.w) * edit.h;
                pagePixels_ += int64_t(edit.w) * edit.h;
            });
            page.caughtUp();
        }
    } else {
        made = sendPageEdits(page, handle);
    }
    if (!handle || !made) {
        // Its edits stay, or its pictures, for another try at the next draw.
        upload = Texture2D::Upload{};
        uploaded_.erase(&texture);
        return nullptr;
    }
    upload.owner = this;
    upload.handle = handle;
    upload.version = texture.getVersion();
    uploaded_[&texture] = true;
    return handle;
}

bool SDLRenderDevice::sendPageEdits(AtlasPage& page, SDL_Texture*& handle) {
    const bool bounded = spreadUploads_;
    const std::vector<AtlasPage::Edit>& edits = page.getEdits();
    // Every change of size and re-pack waiting is made in one copy, so that pictures placed together, or a page
    // shrunk and grown again before it draws, have it made again once.
    bool sized = false;
    if (!handle) {
        // As large as the edits leave the page, so that pictures placed before its first draw need no copy made again.
        const AtlasPage::Remake first = page.remakeFrom(0, page.getWidthAtStart(), page.getRowsAtStart(), false);
        handle = remadePage(nullptr, page, first);
        if (!handle) return false;
        page.remadeAs(first);
        sized = true;
    }
    size_t done = 0;
    int rowsOfNext = 0;
    while (done < edits.size()) {
        const AtlasPage::Edit& edit = edits[done];
        if (edit.rows > 0) {
            if (!sized) {
                int copyWidth = 0, copyRows = 0;
                SDL_QueryTexture(handle, nullptr, nullptr, &copyWidth, &copyRows);
                const AtlasPage::Remake remake = page.remakeFrom(done, copyWidth, copyRows, true);
                sized = true;
                if (remake.width > 0) {
                    if (bounded && pagePixels_ > 0) break;
                    handle = remadePage(handle, page, remake);
                    if (!handle) return false;
                    page.remadeAs(remake);  // the edit at `done` now is the first the new copy has not had
                    continue;
                }
            }
            ++done;
            continue;
        }
        int rows = edit.h - edit.rowsUp;
        if (bounded) rows = int(std::min<int64_t>(rows, (kPagePixelsPerFrame - pagePixels_) / std::max(edit.w, 1)));
        if (rows <= 0) {
            rowsOfNext = edit.rowsUp;
            break;
        }
        const SDL_Rect slice{edit.x, edit.y + edit.rowsUp, edit.w, rows};
        SDL_UpdateTexture(handle, &slice, edit.pixels.data() + size_t(edit.rowsUp) * size_t(edit.w) * 4, edit.w * 4);
        uploadedPixels_ += int64_t(edit.w) * rows;
        pagePixels_ += int64_t(edit.w) * rows;
        if (edit.rowsUp + rows < edit.h) {
            rowsOfNext = edit.rowsUp + rows;
            break;
        }
        ++done;
    }
    page.caughtUpTo(done, rowsOfNext);
    return true;
}

bool SDLRenderDevice::isUp(const AtlasPage& page, const Texture2D& texture) {
    constexpr int kPadding = AtlasPage::kPadding;
    const int x0 = texture.getAtlasX() - kPadding, y0 = texture.getAtlasY() - kPadding;
    const int x1 = x0 + texture.getPixelsWide() + 2 * kPadding, y1 = y0 + texture.getPixelsHigh() + 2 * kPadding;
    for (const AtlasPage::Edit& edit : page.getEdits()) {
        // Pictures moved by a re-pack are all somewhere else on the copy until it is made.
        if (!edit.moves.empty()) return false;
        if (edit.rows > 0) continue;
        if (edit.x < x1 && x0 < edit.x + edit.w && edit.y < y1 && y0 < edit.y + edit.h) return false;
    }
    return true;
}

SDL_Texture* SDLRenderDevice::remadePage(SDL_Texture* old, const AtlasPage& page, const AtlasPage::Remake& remake) {
    // A target, so that the next change of size can read it back through a framebuffer.
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, remake.width, remake.rows);
    if (!made) {
        warn("[SDLRenderDevice::remadePage] cannot make a %dx%d page: %s", remake.width, remake.rows, SDL_GetError());
        if (old) SDL_DestroyTexture(old);
        return nullptr;
    }
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    ++pageCopies_;
    pagePixels_ += int64_t(remake.width) * remake.rows;
    // The old copy's pixels come across read back from its framebuffer rather than drawn: the software renderer
    // holds on to a picture it drew with while drawing into a texture until it next draws into one, so an old
    // copy drawn into the new one would stay resident beside it, on the map for as long as no page grows again.
    if (old) {
        setTarget(old);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    bool across = true;
    for (const AtlasPage::Piece& piece : remake.pieces) {
        if (!across) break;
        if (piece.edit == AtlasPage::Piece::kOldCopy) {
            if (old)
                across = copyAcross(made, SDL_Rect{piece.fromX, piece.fromY, piece.w, piece.h}, piece.toX, piece.toY);
            continue;
        }
        const AtlasPage::Edit& slot = page.getEdits()[piece.edit];
        const SDL_Rect to{piece.toX, piece.toY, piece.w, piece.h};
        SDL_UpdateTexture(made, &to,
                          slot.pixels.data() + (size_t(piece.fromY) * size_t(slot.w) + size_t(piece.fromX)) * 4,
                          slot.w * 4);
        uploadedPixels_ += int64_t(piece.w) * piece.h;
        pagePixels_ += int64_t(piece.w) * piece.h;
    }
    if (old) {
        // Pages come in many heights: each would keep the framebuffer of its size holding a page long gone.
        detachBoundTarget();
        SDL_DestroyTexture(old);
        rebindCurrentTarget();
    }
    if (!across) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    return made;
}

bool SDLRenderDevice::copyAcross(SDL_Texture* into, const SDL_Rect& from, int toX, int toY) {
    if (from.w <= 0 || from.h <= 0) return true;
    const int bandRows = std::max(1, kReadBandBytes / (from.w * 4));
    std::vector<uint8_t> band(size_t(from.w) * size_t(std::min(bandRows, from.h)) * 4);
    for (int y = 0; y < from.h; y += bandRows) {
        const int rows = std::min(bandRows, from.h - y);
        const SDL_Rect read{from.x, from.y + y, from.w, rows}, written{toX, toY + y, from.w, rows};
        if (SDL_RenderReadPixels(renderer_, &read, SDL_PIXELFORMAT_ABGR8888, band.data(), from.w * 4) != 0 ||
            SDL_UpdateTexture(into, &written, band.data(), from.w * 4) != 0) {
            warn("[SDLRenderDevice::copyAcross] %s", SDL_GetError());
            return false;
        }
    }
    return true;
}

void SDLRenderDevice::forgetTexture(Texture2D& texture) {
    // None of these is left on a framebuffer: remadePage takes a page's old copy off the one it was read through
    // before it goes, and pictures and stencils are never drawn into. So each goes without being bound first,
    // which would cost a flush apiece in a sweep.
    flush();
    Texture2D::Upload& upload = texture.upload();
    if (upload.owner == this && upload.handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(upload.handle));
    upload = Texture2D::Upload{};
    uploaded_.erase(&texture);
    sending_.erase(&texture);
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
    const Image* read = texturepixels::pixelsOf(texture);
    if (!read) return nullptr;
    const Image& image = *read;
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
    texturepixels::letGo(texture);  // read again for the mask; both copies are on the GPU now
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
        handle = pageTextureFor(*page);
        // A picture whose slot is still on its way up shows in a later frame.
        if (!handle || !isUp(*page, *texture)) return;
    } else if (texture) {
        handle = stencil ? stencilTextureFor(*texture, target.alphaThreshold) : textureFor(*texture);
        if (!handle) return;
    }
    // Where the picture's 0..1 lies on the page.
    Vec2 uvScale{1, 1}, uvOffset;
    if (page) {
        // The copy may be larger than the page, made ahead of its growing.
        int copyWidth = 0, copyRows = 0;
        SDL_QueryTexture(handle, nullptr, nullptr, &copyWidth, &copyRows);
        const float pageW = float(std::max(copyWidth, 1)), pageH = float(std::max(copyRows, 1));
        uvScale = {float(texture->getPixelsWide()) / pageW, float(texture->getPixelsHigh()) / pageH};
        uvOffset = {float(texture->getAtlasX()) / pageW, float(texture->getAtlasY()) / pageH};
    }
    Batch* joined = batchFor(handle, stencil ? BlendMode::Normal : blend, vertices, vertexCount, target, uvScale,
                             uvOffset, stencil);
    if (!joined) return;
    Batch& batch = *joined;
    std::vector<SDL_Vertex>& out = batch.vertices;
    const int base = static_cast<int>(out.size());
    out.insert(out.end(), staged_.begin(), staged_.end());
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) continue;  // a bad index would read another quad's corner
        batch.indices.push_back(base + indices[i]);
    }
    // Drop a partial triangle left by a skipped index.
    batch.indices.resize(batch.indices.size() - (batch.indices.size() % 3));
}

SDLRenderDevice::Batch* SDLRenderDevice::batchFor(SDL_Texture* handle, BlendMode blend, const Vertex* vertices,
                                                  int vertexCount, const Target& target, Vec2 uvScale, Vec2 uvOffset,
                                                  bool stencil) {
    staged_.clear();
    SDL_FRect box{0, 0, 0, 0};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Vec2 scale = target.scale;
    const float height = float(target.height);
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
        x0 = i == 0 ? out.position.x : std::min(x0, out.position.x);
        y0 = i == 0 ? out.position.y : std::min(y0, out.position.y);
        x1 = i == 0 ? out.position.x : std::max(x1, out.position.x);
        y1 = i == 0 ? out.position.y : std::max(y1, out.position.y);
        staged_.push_back(out);
    }
    // The pixels whose centres the draw's box holds, give or take a sliver of float error: no other pixel can be
    // coloured by it, so two draws that only meet along an edge, as a list's rows do, are not taken as overlapping.
    constexpr float SLIVER = 1.f / 16;
    const float left = std::ceil(x0 - 0.5f - SLIVER), top = std::ceil(y0 - 0.5f - SLIVER);
    box = SDL_FRect{left, top, std::floor(x1 - 0.5f + SLIVER) + 1 - left, std::floor(y1 - 0.5f + SLIVER) + 1 - top};
    // What covers no pixel, lying wholly outside the clip or the target or too thin to hold a pixel's centre, is
    // dropped rather than sent, so that it neither costs a call nor splits the runs of what is drawn around it.
    const SDL_Rect shown = target.clips.empty() ? SDL_Rect{0, 0, target.width, target.height} : target.clips.back();
    if (box.w <= 0 || box.h <= 0 || box.x >= float(shown.x + shown.w) || box.x + box.w <= float(shown.x) ||
        box.y >= float(shown.y + shown.h) || box.y + box.h <= float(shown.y))
        return nullptr;
    // The draw joins the earliest run of its picture and blend that nothing drawn since lies under: drawn there,
    // it covers and is covered by exactly what it would be in its place. The earliest rather than the latest, so
    // that the next row of a list joins the runs of the rows before it rather than trailing after them, and the
    // draws after it find their own runs behind it too.
    const auto overlaps = [&box](const Batch& batch) {
        const SDL_FRect& all = batch.bounds;
        if (box.x >= all.x + all.w || all.x >= box.x + box.w || box.y >= all.y + all.h || all.y >= box.y + box.h)
            return false;
        for (const SDL_FRect& other : batch.boxes) {
            if (box.x < other.x + other.w && other.x < box.x + box.w && box.y < other.y + other.h &&
                other.y < box.y + box.h)
                return true;
        }
        return false;
    };
    const auto holds = [&box](const SDL_Rect& clip) {
        return box.x >= float(clip.x) && box.y >= float(clip.y) && box.x + box.w <= float(clip.x + clip.w) &&
               box.y + box.h <= float(clip.y + clip.h);
    };
    const bool clipped = !target.clips.empty() && !holds(shown);
    const auto fits = [&](const Batch& batch) {
        if (clipped) return batch.clipped && SDL_RectEquals(&batch.clip, &shown);
        return !batch.clipped || holds(batch.clip);
    };
    constexpr size_t LOOK_BACK = 8;
    Batch* earliest = nullptr;
    for (size_t k = batchCount_, looked = 0; k > 0 && looked < LOOK_BACK; --k, ++looked) {
        Batch& batch = batches_[k - 1];
        if (batch.texture == handle && batch.blend == blend && fits(batch)) earliest = &batch;
        if (overlaps(batch)) break;
    }
    if (earliest) {
        earliest->boxes.push_back(box);
        const float right = std::max(earliest->bounds.x + earliest->bounds.w, box.x + box.w);
        const float bottom = std::max(earliest->bounds.y + earliest->bounds.h, box.y + box.h);
        earliest->bounds.x = std::min(earliest->bounds.x, box.x);
        earliest->bounds.y = std::min(earliest->bounds.y, box.y);
        earliest->bounds.w = right - earliest->bounds.x;
        earliest->bounds.h = bottom - earliest->bounds.y;
        return earliest;
    }
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& fresh = batches_[batchCount_++];
    fresh.texture = handle;
    fresh.blend = blend;
    fresh.clipped = clipped;
    fresh.clip = clipped ? shown : SDL_Rect{};
    fresh.vertices.clear();
    fresh.indices.clear();
    fresh.boxes.assign(1, box);
    fresh.bounds = box;
    return &fresh;
}

void SDLRenderDevice::flush() {
    // The clip set last, so that runs under one clip set it once; the target's own is set again after them.
    bool set = false, setClipped = false;
    SDL_Rect setClip{};
    for (size_t k = 0; k < batchCount_; ++k) {
        Batch& batch = batches_[k];
        if (batch.indices.empty()) continue;
        if (!set || batch.clipped != setClipped || (batch.clipped && !SDL_RectEquals(&batch.clip, &setClip))) {
            SDL_RenderSetClipRect(renderer_, batch.clipped ? &batch.clip : nullptr);
            set = true;
            setClipped = batch.clipped;
            setClip = batch.clip;
        }
        SDL_BlendMode mode = toSDL(batch.blend);
        if (batch.texture) {
            SDL_SetTextureBlendMode(batch.texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                           batch.indices.data(), static_cast<int>(batch.indices.size()));
        ++drawCalls_;
    }
    batchCount_ = 0;
    if (!targets_.empty()) applyClip(current());
}

SDL_Rect SDLRenderDevice::toPixels(const Target& target, const Rect& world) {
    float x0 = world.getMinX() * target.scale.x + target.offset.x;
    float x1 = world.getMaxX() * target.scale.x + target.offset.x;
    float yTop = target.height - (world.getMaxY() * target.scale.y + target.offset.y);
    float yBottom = target.height - (world.getMinY() * target.scale.y + target.offset.y);
    SDL_Rect rect{int(std::floor(x0 + 0.001f)), int(std::floor(yTop + 0.001f)), 0, 0};
    rect.w = std::max(0, int(std::ceil(x1 - 0.001f)) - rect.x);
    rect.h = std::max(0, int(std::ceil(yBottom - 0.001f)) - rect.y);
    return rect;
}

Rect SDLRenderDevice::pixelBounds(const Rect& world) const {
    if (targets_.empty()) return world;
    const Target& target = targets_.back();
    SDL_Rect pixels = toPixels(target, world);
    float minX = (float(pixels.x) - target.offset.x) / target.scale.x;
    float maxX = (float(pixels.x + pixels.w) - target.offset.x) / target.scale.x;
    float minY = (float(target.height - pixels.y - pixels.h) - target.offset.y) / target.scale.y;
    float maxY = (float(target.height - pixels.y) - target.offset.y) / target.scale.y;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// A clip goes with the draws made under it (see Batch), so changing it does not end the runs drawn so far.
void SDLRenderDevice::pushClipRect(const Rect& world) {
    if (targets_.empty()) return;
    Target& target = current();
    SDL_Rect rect = toPixels(target, world);
    SDL_Rect whole = target.clips.empty() ? SDL_Rect{0, 0, target.width, target.height} : target.clips.back();
    target.clips.push_back(intersect(rect, whole));
}

void SDLRenderDevice::popClipRect() {
    if (targets_.empty() || current().clips.empty()) return;
    current().clips.pop_back();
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
    setTarget(target.texture);
    applyClip(target);
}

SDL_Texture* SDLRenderDevice::takeLayer(int width, int height, bool exact) {
    ++layers_;
    // Mask layers come in steps of 64 pixels, so that masks of nearby sizes share them.
    if (!exact) {
        width = (width + 63) / 64 * 64;
        height = (height + 63) / 64 * 64;
    }
    for (size_t i = 0; i < spareLayers_.size(); ++i) {
        int w = 0, h = 0;
        SDL_QueryTexture(spareLayers_[i].texture, nullptr, nullptr, &w, &h);
        if (w == width && h == height) {
            SDL_Texture* layer = spareLayers_[i].texture;
            spareLayers_.erase(spareLayers_.begin() + long(i));
            return layer;
        }
    }
    SDL_Texture* layer =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer) warn("[SDLRenderDevice::takeLayer] cannot make a %dx%d layer: %s", width, height, SDL_GetError());
    return layer;
}

void SDLRenderDevice::giveBackLayer(SDL_Texture* layer) {
    if (!layer) return;
    // A few spare layers cover nested masks; more would only hold memory.
    if (spareLayers_.size() >= 6) {
        SDL_Texture* oldest = spareLayers_.front().texture;
        spareLayers_.erase(spareLayers_.begin());
        destroyTarget(oldest);
    }
    spareLayers_.push_back(Spare{layer, frame_});
}

void SDLRenderDevice::destroyTarget(SDL_Texture* texture) {
    // Off the framebuffer of its size first, which would hold its memory after it went.
    setTarget(texture);
    detachBoundTarget();
    SDL_DestroyTexture(texture);
    rebindCurrentTarget();
}

void SDLRenderDevice::rebindCurrentTarget() {
    if (targets_.empty()) {
        setTarget(nullptr);
    } else {
        bindTarget(current());
    }
}

int64_t SDLRenderDevice::getSpareLayerPixelCount() const {
    int64_t pixels = 0;
    for (const Spare& spare : spareLayers_) {
        int w = 0, h = 0;
        SDL_QueryTexture(spare.texture, nullptr, nullptr, &w, &h);
        pixels += int64_t(w) * h;
    }
    return pixels;
}

void SDLRenderDevice::drawLayer(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode blend) {
    SDL_SetTextureBlendMode(source, blend);
    SDL_RenderCopy(renderer_, source, &from, &to);
    ++drawCalls_;
}

bool SDLRenderDevice::beginMaskStencil(float alphaThreshold, const Rect& bounds) {
    if (targets_.empty()) return false;
    flush();
    const Target& below = current();
    SDL_Rect whole = below.clips.empty() ? SDL_Rect{0, 0, below.width, below.height} : below.clips.back();
    SDL_Rect area = intersect(toPixels(below, bounds), whole);
    Target layer = below;
    layer.texture = takeLayer(std::max(area.w, 1), std::max(area.h, 1), false);
    if (!layer.texture) return false;
    SDL_QueryTexture(layer.texture, nullptr, nullptr, &layer.width, &layer.height);
    // The area's top left corner is the layer's; points land there as they would on the target below.
    layer.offset = {below.offset.x - float(area.x), below.offset.y + float(area.y + layer.height - below.height)};
    layer.area = area;
    layer.clips = {SDL_Rect{0, 0, area.w, area.h}};
    layer.kind = Target::Kind::Stencil;
    layer.alphaThreshold = alphaThreshold;
    targets_.push_back(layer);
    setTarget(layer.texture);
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
    layer.texture = takeLayer(layer.width, layer.height, true);
    layer.kind = Target::Kind::Content;
    targets_.push_back(layer);
    setTarget(layer.texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    applyClip(layer);
}

void SDLRenderDevice::endMask(bool inverted) {
    if (targets_.size() < 2 || current().kind != Target::Kind::Content || maskLayers_.empty()) return;
    flush();
    SDL_Texture* content = current().texture;
    SDL_Texture* stencil = maskLayers_.back();
    const SDL_Rect area = current().area, from{0, 0, area.w, area.h};
    maskLayers_.pop_back();
    const bool shown = content && area.w > 0 && area.h > 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (shown) drawLayer(stencil, from, from, maskBlend(inverted));
    targets_.pop_back();
    bindTarget(current());
    if (shown) drawLayer(content, from, area, premultipliedBlend());
    giveBackLayer(stencil);
    giveBackLayer(content);
}

bool SDLRenderDevice::beginOffscreen(Size size, Color4B clear) {
    int width = int(std::ceil(size.width - 0.001f)), height = int(std::ceil(size.height - 0.001f));
    if (width <= 0 || height <= 0 || targets_.empty()) return false;
    flush();
    Target picture;
    picture.kind = Target::Kind::Offscreen;
    picture.texture = takeLayer(width, height, true);
    if (!picture.texture) return false;
    picture.width = width;
    picture.height = height;
    targets_.push_back(picture);
    setTarget(picture.texture);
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
    // Band by band, since SDL reads into a copy of its own first: a window-sized copy beside ours and the layer
    // read would be the highest the memory goes in a frame that takes a picture. Each band is named, so that SDL
    // never writes more than the buffer holds, whatever it takes its target's size to be.
    for (int y = 0; y < height; y += kReadBandRows) {
        const SDL_Rect band{0, y, width, std::min(kReadBandRows, height - y)};
        uint8_t* into = pixels.data() + static_cast<size_t>(y) * width * 4;
        if (SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ABGR8888, into, width * 4) != 0) {
            warn("[SDLRenderDevice::readPixels] %s", SDL_GetError());
            return nullptr;
        }
    }
    Image* image = Image::create();
    image->initWithRawData(std::move(pixels), width, height);
    return image;
}

}  // namespace engine
