// The SDL back end: one window with an SDL_Renderer on OpenGL, drawing batched triangle lists.
// Only the engine's own SDL code includes this header.
#pragma once

#include <SDL2/SDL.h>

#include <unordered_map>
#include <vector>

#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Texture2D.h"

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
    bool beginMaskStencil(float alphaThreshold) override;
    void beginMaskContent() override;
    void endMask(bool inverted) override;
    bool beginOffscreen(Size size, Color4B clear) override;
    Image* endOffscreen() override;

    // TextureBackend
    void forgetTexture(Texture2D& texture) override;

    // The uploaded copy of `texture`, uploading it when new or changed; null when it cannot be made.
    SDL_Texture* textureFor(Texture2D& texture);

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
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool stencil = false;
    };
    struct StencilCopy {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        float threshold = 0;
    };

    SDLRenderDevice() = default;
    Target& current() { return targets_.back(); }
    void bindTarget(const Target& target);
    void applyClip(const Target& target);
    SDL_Texture* takeLayer(int width, int height);
    void giveBackLayer(SDL_Texture* layer);
    void drawWholeTarget(SDL_Texture* source, SDL_BlendMode blend);
    SDL_Texture* stencilTextureFor(Texture2D& texture, float threshold);
    Image* readPixels(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string backendName_;
    Vec2 windowScale_{1, 1};
    Vec2 windowOffset_;

    std::vector<Target> targets_;
    std::vector<SDL_Texture*> spareLayers_;
    std::vector<SDL_Texture*> maskLayers_;  // stencil, then content, per open mask
    std::unordered_map<Texture2D*, StencilCopy> stencilCopies_;
    std::unordered_map<Texture2D*, bool> uploaded_;

    Batch batch_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace engine
