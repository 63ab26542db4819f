// The desktop window as the engine's view: the mouse is one finger, Escape is the back key,
// minimising sends the game to the background, the window resizes, and typed text goes to the
// focused edit box.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/View.h"
#include "Engine/Render/RenderDevice.h"

namespace engine {

struct WindowOptions {
    std::string title = "Mipomipo";
    int width = 750;  // screen pixels
    int height = 1334;
    bool visible = true;
    bool resizable = true;
    // A resized window keeps the frame the game laid out for and shows it scaled to fit, centred between bars,
    // for a game that lays its screens out once; otherwise the frame follows the window.
    bool keepAspect = false;
    Color4B clearColor{0, 0, 0, 255};
    // As RenderDeviceOptions::spreadUploads.
    bool spreadUploads = false;
};

// Where a picture of `frame` pixels stands in a window of `window` pixels when it keeps its aspect: the scale that
// fits it whole, and its top left corner.
struct Letterbox {
    float scale = 1;
    Vec2 offset;
};
Letterbox fitFrame(const Size& frame, const Size& window);

class WindowView : public View {
public:
    // Null, with one log line and `error` set, when there is no display to open it on.
    static std::unique_ptr<WindowView> create(const WindowOptions& options, std::string* error = nullptr);
    ~WindowView() override;

    virtual RenderDevice& getDevice() = 0;
};

}  // namespace engine
