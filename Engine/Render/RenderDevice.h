// The window's drawing surface and the renderer that draws on it. Tests and tools open a hidden one;
// the desktop window opens a visible one. Without a display there is none: one log line says why.
#pragma once

#include <memory>
#include <string>

#include "Engine/Base/Types.h"
#include "Engine/Render/Renderer.h"

namespace engine {

class Image;

struct RenderDeviceOptions {
    std::string title = "Mipomipo";
    int width = 750;  // window size in screen pixels
    int height = 1334;
    bool visible = false;
    bool resizable = true;
    // A frame sends up a share of what atlas pages wait for, and the pictures not yet up show in later frames, as
    // in the game; else all goes up at once, for a run whose every frame must show all it has.
    bool spreadUploads = false;
};

class RenderDevice {
public:
    // Null, with one log line naming the reason, when no window or renderer can be made.
    static std::unique_ptr<RenderDevice> create(const RenderDeviceOptions& options, std::string* error = nullptr);
    // The device that offscreen pictures are drawn with: the last one made current, else a hidden
    // one opened on first use. Null when there is no display.
    static RenderDevice* shared();
    // Makes `device` (or none) the shared one; a device unsets itself when destroyed.
    static void setShared(RenderDevice* device);

    virtual ~RenderDevice() = default;

    virtual Renderer& getRenderer() = 0;
    // The back end's name ("opengles2", "opengl", ...).
    virtual std::string getBackendName() const = 0;

    // The drawable size in pixels; follows the window when it is resized.
    virtual int getPixelWidth() const = 0;
    virtual int getPixelHeight() const = 0;
    // How design points reach the window: pixel = point * scale + offset, both with y up.
    virtual void setDesignToPixels(Vec2 scale, Vec2 offset) = 0;
    virtual Vec2 getDesignScale() const = 0;

    // A frame: clears the window, draws through getRenderer(), then shows it.
    virtual void beginFrame(Color4B clear) = 0;
    // Reads back what the current frame has drawn on the window so far.
    virtual Image* readWindowPixels() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
