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
    Color4B clearColor{0, 0, 0, 255};
};

class WindowView : public View {
public:
    // Null, with one log line and `error` set, when there is no display to open it on.
    static std::unique_ptr<WindowView> create(const WindowOptions& options, std::string* error = nullptr);
    ~WindowView() override;

    virtual RenderDevice& getDevice() = 0;
};

}  // namespace engine
