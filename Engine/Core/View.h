// The window as the engine sees it: the frame in pixels, the design resolution the game lays out in, and
// the doors through which the window feeds touches, keys and life-cycle events. HeadlessView stands in
// when there is no screen; the SDL window implements the same interface.
#pragma once

#include <cstdint>
#include <map>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"
#include "Engine/Core/Event.h"

namespace engine {

class Renderer;
class Touch;

enum class ResolutionPolicy {
    // Stretches the design to the frame.
    ExactFit,
    // Scales to fill the frame and crops what sticks out.
    NoBorder,
    // Scales to fit the whole design, then enlarges the design size to cover the frame exactly, so the
    // game lays out on the whole screen without borders.
    ShowAll,
    // Keeps the design height and widens or narrows the design to the frame.
    FixedHeight,
    FixedWidth,
};

// The design size that a policy gives, worked out exactly for whole-pixel sizes.
struct DesignFit {
    Size designSize;   // the size the game lays out in
    float scaleX = 1;  // pixels per design point
    float scaleY = 1;
    Rect viewport;  // where the design lands in the frame, in pixels from the top left
};
DesignFit fitDesign(const Size& frameSize, const Size& designSize, ResolutionPolicy policy);

class View {
public:
    virtual ~View();

    // The window's size in pixels.
    const Size& getFrameSize() const { return frameSize_; }
    virtual void setFrameSize(const Size& size);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (enlarged under ShowAll).
    const Size& getDesignResolutionSize() const { return fit_.designSize; }
    // The size as the game asked for it.
    const Size& getRequestedDesignSize() const { return requestedDesign_; }
    float getScaleX() const { return fit_.scaleX; }
    float getScaleY() const { return fit_.scaleY; }

    // The part of the design area that is on screen.
    Vec2 getVisibleOrigin() const;
    Size getVisibleSize() const;

    // Pixels from the top left of the frame to design points from the bottom left, and back.
    Vec2 screenToDesign(const Vec2& screen) const;
    Vec2 designToScreen(const Vec2& design) const;
    // Screen pixels per inch; 160 unless the window knows better.
    float getDpi() const { return dpi_; }
    // A distance in inches as design points.
    float inchesToDesign(float inches) const;

    // --- Input from the window (screen pixels) ------------------------------------------------------------
    void handleTouchBegin(int id, const Vec2& screen) { touchBeganAt(id, screenToDesign(screen)); }
    void handleTouchMove(int id, const Vec2& screen) { touchMovedTo(id, screenToDesign(screen)); }
    void handleTouchEnd(int id, const Vec2& screen) { touchEndedAt(id, screenToDesign(screen)); }
    // --- The same in design points, for drivers and tests ----------------------------------------------
    void touchBeganAt(int id, const Vec2& design);
    void touchMovedTo(int id, const Vec2& design);
    void touchEndedAt(int id, const Vec2& design);
    void touchCancelledAt(int id, const Vec2& design);
    // Cancels every touch that is down (the window lost focus).
    void cancelAllTouches();
    size_t getActiveTouchCount() const { return touches_.size(); }

    void handleKey(KeyCode key, bool pressed);
    void handleEnterBackground();
    void handleEnterForeground();

    // --- What the frame loop needs ------------------------------------------------------------------------
    // Null when frames are not drawn.
    virtual Renderer* getRenderer() { return nullptr; }
    // Reads the window's events and feeds them in through the handlers above.
    virtual void pollEvents() {}
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // True once the window was closed.
    virtual bool shouldClose() const { return false; }
    virtual void close() {}
    // True once the window was closed or the process asked to end (an interrupt or a terminate signal), for a
    // loop that does not read the window's events: the others stay queued for pollEvents.
    virtual bool quitRequested() { return shouldClose(); }

protected:
    View() = default;

private:
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);

    Size frameSize_;
    Size requestedDesign_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    DesignFit fit_;
    float dpi_ = 160;
    std::map<int, RefPtr<Touch>> touches_;
};

// A view without a window: a frame size and no drawing unless a renderer is given.
class HeadlessView : public View {
public:
    explicit HeadlessView(const Size& frameSize, Renderer* renderer = nullptr);
    Renderer* getRenderer() override { return renderer_; }
    bool shouldClose() const override { return closed_; }
    void close() override { closed_ = true; }

private:
    Renderer* renderer_;
    bool closed_ = false;
};

}  // namespace engine
