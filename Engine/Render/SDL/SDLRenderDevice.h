// The SDL back end: one window with an SDL_Renderer on OpenGL, drawing batched triangle lists.
// Only the engine's own SDL code includes this header.
#pragma once

#include <SDL2/SDL.h>

#include <unordered_map>
#include <vector>

#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

class SDLRenderDevice final : public RenderDevice, public Renderer, public TextureBackend {
public:
    // Opens the window and its renderer; null, with one log line, when it cannot.
    static std::unique_ptr<SDLRenderDevice> open(const RenderDeviceOptions& options, std::string* error);
    ~SDLRenderDevice() override;

    SDL_Window* getWindow() const { return window_; }
    SDL_Renderer* getSDLRenderer() const { return renderer_; }

    // RenderDevice
    Renderer& getRenderer() override { return *this; }
    std::string getBackendName() const override { return backendName_; }
    int getPixelWidth() const override;
    int getPixelHeight() const override;
    void setDesignToPixels(Vec2 scale, Vec2 offset) override;
    Vec2 getDesignScale() const override { return windowScale_; }
    void beginFrame(Color4B clear) override;
    Image* readWindowPixels() override;
    void endFrame() override;

    // Renderer
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& world) override;
    void popClipRect() override;
    void flush() override;
    int getDrawCallCount() const override { return drawCalls_; }
    int getLayerCount() const override { return layers_; }
    // Pixels of pictures sent to the GPU since the last beginFrame.
    int64_t getUploadedPixelCount() const { return uploadedPixels_; }
    // Pixels sent up to atlas pages and whole pictures since the last beginFrame, and of page copies made, which
    // count whole.
    int64_t getPagePixelCount() const { return pagePixels_; }
    // Copies of atlas pages made, first ones and ones made again, since the device opened.
    int64_t getPageCopyCount() const { return pageCopies_; }
    // What a frame sends up to the atlas pages and of pictures drawn on their own, in pixels, when uploads are
    // spread: the rest goes in the next frames, and a picture whose slot, or whose own copy, is not all up yet is
    // not drawn. A page grown is made whole in a frame that sends no other page work.
    static constexpr int64_t kPagePixelsPerFrame = int64_t(TextureCache::kSliceBytes / 4);
    // A layer given back waits this many frames for a mask or picture of its size; untaken by then, it goes.
    static constexpr uint64_t kSpareLayerFrames = 60;
    // Pixels of the layers kept for reuse.
    int64_t getSpareLayerPixelCount() const;
    bool beginMaskStencil(float alphaThreshold, const Rect& bounds) override;
    Rect pixelBounds(const Rect& world) const override;
    void beginMaskContent() override;
    void endMask(bool inverted) override;
    bool beginOffscreen(Size size, Color4B clear) override;
    Image* endOffscreen() override;

    // TextureBackend
    void forgetTexture(Texture2D& texture) override;

    // The uploaded copy of `texture`, uploading it when new or changed; null when it cannot be made.
    SDL_Texture* textureFor(Texture2D& texture);
    // The copy of an atlas page, brought up to date with the page's edits, or made afresh from its pictures.
    SDL_Texture* pageTextureFor(AtlasPage& page);

private:
    // Where drawing goes: the window, a mask layer or an offscreen picture.
    struct Target {
        enum class Kind { Window, Stencil, Content, Offscreen };
        Kind kind = Kind::Window;
        SDL_Texture* texture = nullptr;  // null for the window
        int width = 0, height = 0;       // pixels
        Vec2 scale{1, 1};                // pixel = point * scale + offset (y up)
        Vec2 offset;
        std::vector<SDL_Rect> clips;  // intersected, in target pixels (y down)
        float alphaThreshold = 0;     // stencil layers only
        SDL_Rect area{};              // mask layers: the pixels of the target below that they cover
    };
    // Draws of one picture and blend, made in one call; `boxes` are where each lies, in target pixels. A draw that
    // lies wholly inside the clip it was made under needs no clip, and so joins a batch under any clip that holds it;
    // only the others carry their clip, so that a clip cutting nothing (a text box whose line fits) costs no call.
    struct Batch {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool clipped = false;
        SDL_Rect clip{};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<SDL_FRect> boxes;
        SDL_FRect bounds{};  // around all the boxes
    };
    struct StencilCopy {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        float threshold = 0;
    };

    SDLRenderDevice() = default;
    Target& current() { return targets_.back(); }
    // The whole pixels of `target` (y down) that hold `world`.
    static SDL_Rect toPixels(const Target& target, const Rect& world);
    void bindTarget(const Target& target);
    // Makes this device's GL context the current one, for SDL calls that do not and for the GL called directly.
    void makeCurrent();
    // Makes `texture`, or the window with null, what SDL draws into.
    void setTarget(SDL_Texture* texture);
    void applyClip(const Target& target);
    // A layer of at least that size; `exact` for pictures read back whole.
    SDL_Texture* takeLayer(int width, int height, bool exact);
    void giveBackLayer(SDL_Texture* layer);
    // Destroys a layer or page copy that has been drawn into, with the framebuffer of its size let go of it.
    void destroyTarget(SDL_Texture* texture);
    // Binds again what the frame draws into, or the window when it draws into nothing, after a target went.
    void rebindCurrentTarget();
    void drawLayer(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode blend);
    SDL_Texture* stencilTextureFor(Texture2D& texture, float threshold);
    // The copy `remake` says of `page`, made from `old` (which goes, and may be null) and the page's edits; null,
    // and `old` gone, when it cannot be made.
    SDL_Texture* remadePage(SDL_Texture* old, const AtlasPage& page, const AtlasPage::Remake& remake);
    // Copies `from` of the target bound now to (toX, toY) of `into`, through memory a band at a time; false, and
    // why said, when the renderer cannot.
    bool copyAcross(SDL_Texture* into, const SDL_Rect& from, int toX, int toY);
    // Brings the copy `handle` of `page` up to date with its edits, as far as this frame's share allows, making the
    // first copy when `handle` is null; false when a copy could not be made, and the copy gone.
    bool sendPageEdits(AtlasPage& page, SDL_Texture*& handle);
    // Whether the part of `page` where `texture` lies is on its copy: no edit still waiting covers it.
    static bool isUp(const AtlasPage& page, const Texture2D& texture);
    // Sends the patches of a texture whose own pixels went to its copy `handle`; false when it has none to send so.
    bool sendPatches(Texture2D& texture, SDL_Texture* handle);
    // Sends `rect` of `image` to its copy.
    void sendRect(SDL_Texture* handle, const Image& image, const SDL_Rect& rect);
    // Sends `image` whole to the copy `handle` of `texture`; when uploads are spread, as many rows as are left of
    // this frame's share, going on in the next frames. True once all of it is up.
    bool sendPicture(Texture2D& texture, SDL_Texture* handle, const Image& image, bool fresh);
    // Rows of the target read back at a time.
    static constexpr int kReadBandRows = 64;
    // Bytes of a page's copy brought across to its new copy at a time.
    static constexpr int kReadBandBytes = 1 << 20;
    Image* readPixels(int width, int height);
    // Puts a draw's vertices, in target pixels, into staged_ and returns the batch that it joins; null when the
    // draw would show nowhere.
    Batch* batchFor(SDL_Texture* handle, BlendMode blend, const Vertex* vertices, int vertexCount, const Target& target,
                    Vec2 uvScale, Vec2 uvOffset, bool stencil);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string backendName_;
    Vec2 windowScale_{1, 1};
    Vec2 windowOffset_;

    std::vector<Target> targets_;
    // Layers kept for reuse, with the frame each was given back in.
    struct Spare {
        SDL_Texture* texture = nullptr;
        uint64_t frame = 0;
    };
    std::vector<Spare> spareLayers_;
    uint64_t frame_ = 0;
    std::vector<SDL_Texture*> maskLayers_;  // stencil, then content, per open mask
    std::unordered_map<Texture2D*, StencilCopy> stencilCopies_;
    std::unordered_map<Texture2D*, bool> uploaded_;
    // Pictures drawn on their own going up a slice of rows a frame: the rows up, of the pixels of that version.
    struct Sending {
        int rowsUp = 0;
        uint64_t version = 0;
    };
    std::unordered_map<Texture2D*, Sending> sending_;

    // The batches queued since the last flush, in drawing order; the vector keeps spent ones for reuse.
    std::vector<Batch> batches_;
    size_t batchCount_ = 0;
    std::vector<SDL_Vertex> staged_;  // the draw being queued, in target pixels
    int drawCalls_ = 0;
    int layers_ = 0;
    int64_t uploadedPixels_ = 0;
    int64_t pagePixels_ = 0;
    int64_t pageCopies_ = 0;
    bool spreadUploads_ = false;
    // The software GL driver keeps a few KB of every frame it has not finished until its context goes, so a
    // long session would grow without end; finishing each frame gives it back at once.
    void (*finishFrame_)() = nullptr;
};

}  // namespace engine
