// The frame loop and the running scene. One director runs the whole engine; tests step it by hand.
//
// A frame runs the main-thread queue, the scheduler, the actions, any pending scene change, the drawing,
// and finally drains the autorelease pool. On a scene change the old scene exits and is cleaned up before
// the new one enters, and the texture sweep runs after the old scene is gone. A frame that takes a window off
// the scene may ask for a lighter sweep at its end, so that what only the window showed goes with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();

    // The view is owned from here on; setting another drops the old one.
    void setView(std::unique_ptr<View> view);
    View* getView() const { return view_.get(); }

    Scene* getRunningScene() const { return runningScene_; }
    void runWithScene(Scene* scene);
    // Changes scene at the next frame.
    void replaceScene(Scene* scene);
    // Ends the loop after this frame and tears down the scene.
    void end();
    bool isEnding() const { return ending_; }
    // True once a frame has finished the ending.
    bool hasEnded() const { return ended_; }

    // One frame: advances time by dt and draws when asked and a renderer exists. Under stepped time the
    // engine clock moves by dt as well.
    void stepFrame(float dt, bool draw);
    // Runs frames at the frame interval until end() or the window closes.
    void mainLoop();

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // The frames run so far.
    uint64_t getTotalFrames() const { return totalFrames_; }

    // Pausing stops the scheduler and the actions; frames still run the queue and draw.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Design sizes from the view (the frame's size when there is none).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    Renderer* getRenderer() const;

    // Called after a replaced scene is destroyed, to free the textures that only it used.
    void setTextureSweep(std::function<void()> sweep) { textureSweep_ = std::move(sweep); }
    // Frees, at the end of this frame, what nothing holds any more: for a window that has left the scene, once it
    // and everything it autoreleased are gone. A scene change in the same frame sweeps instead.
    void sweepUnusedAfterFrame() { unusedSweepPending_ = true; }
    // What that sweep calls: frees the textures that nothing holds any more.
    void setUnusedSweep(std::function<void()> sweep) { unusedSweep_ = std::move(sweep); }
    // Called after each frame that was drawn has gone to the screen; it may replace or clear itself; reset clears it.
    void setFramePresented(std::function<void()> hook) { framePresented_ = std::move(hook); }
    // Life-cycle events from the view.
    void setLifecycleHandlers(std::function<void()> didEnterBackground, std::function<void()> willEnterForeground);
    void enterBackground();
    void enterForeground();

    // Tears down the scene, listeners, timers, actions and the presented hook, and drains the pool; for tests, the end.
    void reset();

private:
    Director();
    void changeScene();
    // Whether there was a scene and a renderer to draw it with.
    bool drawScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<View> view_;
    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // retained
    std::function<void()> textureSweep_;
    std::function<void()> unusedSweep_;
    std::function<void()> framePresented_;
    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
    double animationInterval_ = 1.0 / 60;
    double clockRemainderMs_ = 0;
    uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool ending_ = false;
    bool ended_ = false;
    bool sweepPending_ = false;
    bool unusedSweepPending_ = false;
};

}  // namespace engine
