// The desktop window: SDL events in, frames out through the window's render device.
#include <SDL2/SDL.h>

#include <algorithm>

#include "Engine/Core/Touch.h"
#include "Engine/Render/SDL/SDLRenderDevice.h"
#include "Engine/Render/TextInput.h"
#include "Engine/Render/WindowView.h"

namespace engine {

namespace {

// Keys the game listens to, besides the back key.
KeyCode keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

class SDLWindowView final : public WindowView {
public:
    SDLWindowView(std::unique_ptr<SDLRenderDevice> device, const WindowOptions& options)
        : device_(std::move(device)), clear_(options.clearColor), keepAspect_(options.keepAspect) {
        RenderDevice::setShared(device_.get());
        setFrameSize(Size(float(device_->getPixelWidth()), float(device_->getPixelHeight())));
        TextInput::setBackend([this](bool active, const Rect& area) { switchTextInput(active, area); });
        SDL_StopTextInput();  // SDL starts with text input on; it only belongs to a focused edit box
    }
    ~SDLWindowView() override {
        TextInput::setBackend(nullptr);
        if (RenderDevice::shared() == device_.get()) RenderDevice::setShared(nullptr);
    }

    RenderDevice& getDevice() override { return *device_; }
    Renderer* getRenderer() override { return &device_->getRenderer(); }
    bool shouldClose() const override { return closed_; }
    void close() override { closed_ = true; }
    bool quitRequested() override {
        // The video layer turns an interrupt or a terminate signal into a quit event as it pumps its events.
        SDL_PumpEvents();
        return closed_ || SDL_HasEvent(SDL_QUIT);
    }

    void beginFrame() override {
        // The design resolution may have changed since the last frame; the mapping follows it.
        const Letterbox box = letterbox();
        const Vec2 origin = box.offset + designToScreen(Vec2::zero()) * box.scale;
        device_->setDesignToPixels(Vec2(getScaleX(), getScaleY()) * box.scale,
                                   Vec2(origin.x, float(device_->getPixelHeight()) - origin.y));
        device_->beginFrame(clear_);
    }
    void endFrame() override { device_->endFrame(); }

    void pollEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }

private:
    // Where the frame stands in the drawable: all of it, unless a resize left bars around it.
    Letterbox letterbox() const {
        if (!keepAspect_) return {};
        return fitFrame(getFrameSize(), Size(float(device_->getPixelWidth()), float(device_->getPixelHeight())));
    }

    // Window coordinates to the frame's pixels, for displays that scale the window and for a kept aspect.
    Vec2 toPixels(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(device_->getWindow(), &w, &h);
        float sx = w > 0 ? float(device_->getPixelWidth()) / float(w) : 1;
        float sy = h > 0 ? float(device_->getPixelHeight()) / float(h) : 1;
        const Letterbox box = letterbox();
        return (Vec2(float(x) * sx, float(y) * sy) - box.offset) / box.scale;
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                    fingerDown_ = true;
                    handleTouchBegin(0, toPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (fingerDown_) handleTouchMove(0, toPixels(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                    fingerDown_ = false;
                    handleTouchEnd(0, toPixels(event.button.x, event.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                handleKeyEvent(event.key, event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                TextInput::insertText(event.text.text);
                break;
            case SDL_TEXTEDITING:
                TextInput::setComposition(event.edit.text);
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            default:
                break;
        }
    }

    void handleKeyEvent(const SDL_KeyboardEvent& key, bool pressed) {
        // While an edit box has the keyboard, editing keys belong to it.
        if (TextInput::getTarget()) {
            if (pressed && key.keysym.sym == SDLK_BACKSPACE) TextInput::deleteBackward();
            if (pressed && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)) TextInput::confirm();
            if (key.keysym.sym != SDLK_ESCAPE) return;
        }
        if (key.repeat) return;
        KeyCode code = keyOf(key.keysym.sym);
        if (code != KeyCode::None) handleKey(code, pressed);
    }

    void handleWindowEvent(const SDL_WindowEvent& window) {
        // Another window's, as one closed while this one lives: its hiding does not send this program away.
        if (window.windowID != SDL_GetWindowID(device_->getWindow())) return;
        switch (window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (!background_) {
                    background_ = true;
                    fingerDown_ = false;
                    handleEnterBackground();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (background_) {
                    background_ = false;
                    handleEnterForeground();
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // A kept aspect leaves the frame as the game laid it out; beginFrame fits it to the window.
                if (!keepAspect_) setFrameSize(Size(float(device_->getPixelWidth()), float(device_->getPixelHeight())));
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (fingerDown_) {
                    fingerDown_ = false;
                    cancelAllTouches();
                }
                break;
            default:
                break;
        }
    }

    void switchTextInput(bool active, const Rect& area) {
        if (!active) {
            SDL_StopTextInput();
            return;
        }
        // The input method's window opens under the focused box.
        const Letterbox box = letterbox();
        Vec2 topLeft = box.offset + designToScreen(Vec2(area.getMinX(), area.getMaxY())) * box.scale;
        Vec2 bottomRight = box.offset + designToScreen(Vec2(area.getMaxX(), area.getMinY())) * box.scale;
        SDL_Rect rect{int(topLeft.x), int(topLeft.y), int(bottomRight.x - topLeft.x), int(bottomRight.y - topLeft.y)};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    }

    std::unique_ptr<SDLRenderDevice> device_;
    Color4B clear_;
    bool closed_ = false;
    bool fingerDown_ = false;
    bool background_ = false;
    bool keepAspect_ = false;
};

}  // namespace

Letterbox fitFrame(const Size& frame, const Size& window) {
    if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0) return {};
    const float scale = std::min(window.width / frame.width, window.height / frame.height);
    return {scale, Vec2((window.width - frame.width * scale) / 2, (window.height - frame.height * scale) / 2)};
}

WindowView::~WindowView() = default;

std::unique_ptr<WindowView> WindowView::create(const WindowOptions& options, std::string* error) {
    RenderDeviceOptions deviceOptions;
    deviceOptions.title = options.title;
    deviceOptions.width = options.width;
    deviceOptions.height = options.height;
    deviceOptions.visible = options.visible;
    deviceOptions.resizable = options.resizable;
    deviceOptions.spreadUploads = options.spreadUploads;
    std::unique_ptr<SDLRenderDevice> device = SDLRenderDevice::open(deviceOptions, error);
    if (!device) return nullptr;
    return std::make_unique<SDLWindowView>(std::move(device), options);
}

}  // namespace engine
