/*
 * Drives the engine frame by frame and owns the scheduler, the action manager, the event
 * dispatcher and the view. The running and the next scene are each held by one manual retain,
 * which moves from one pointer to the other in changeScene and is released in changeScene or
 * reset. Scene changes, texture sweeps and the ending are only noted as flags or pointers when
 * asked for; stepFrame acts on them at fixed points, so code running inside a scene does not lose
 * it halfway.
 */
#include "Engine/Core/Director.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Engine/Base/Clock.h"
#include "Engine/Core/ActionManager.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/View.h"
#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main still reach it from their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

Renderer* Director::getRenderer() const {
    return view_ ? view_->getRenderer() : nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        // With a scene already running this becomes a change at the next frame; only the first
        // scene enters at once.
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
    // onEnter may have torn the scene down, for example through reset, so the second call is made
    // only if it is still the running one.
    if (runningScene_ == scene) scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // Retained before the earlier request is released, so asking twice for the same scene cannot
    // destroy it in between. The last request before the change wins.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::changeScene() {
    Scene* next = nextScene_;
    // Cleared first, so that a scene asked for during the exit or enter calls is kept for the next
    // frame.
    nextScene_ = nullptr;
    if (Scene* old = runningScene_) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        runningScene_ = nullptr;
        old->release();
    }
    sweepPending_ = true;
    runningScene_ = next;
    next->onEnter();
    if (runningScene_ == next) next->onEnterTransitionDidFinish();
}

void Director::stepFrame(float dt, bool draw) {
    // A negative dt counts as zero, so time does not run backwards.
    dt = std::max(dt, 0.f);
    if (Clock::isStepped()) {
        // Whole milliseconds go to the clock; the rest carries so that 60 frames of 1/60 s make 1000 ms.
        double ms = clockRemainderMs_ + static_cast<double>(dt) * 1000.0;
        auto whole = static_cast<int64_t>(ms);
        // At 1/60 s the first frame yields about 16.667 ms: 16 go to the clock and 0.667 carries.
        // The second has 17.333, so 17 go and 0.333 carries.
        clockRemainderMs_ = ms - static_cast<double>(whole);
        Clock::advanceMs(whole);
    }
    MainQueue::runPending();
    // Pictures decoded in the background become textures a slice a frame, so that none holds a frame up.
    TextureCache::getInstance().fileDecoded();
    // Letters asked for ahead are drawn one a frame, before the labels that show them are made.
    lettersahead::draw(lettersahead::kPerFrame);
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
    }
    // Comes after the scheduler and the actions, so neither is in the middle of its pass when the
    // old scene goes, and the new scene is drawn in this same frame.
    if (nextScene_) changeScene();
    if (draw && drawScene()) {
        // Called through a copy, because the hook may replace or clear framePresented_ while it
        // runs. The other hooks are copied for the same reason.
        if (auto presented = framePresented_) presented();
    }
    AutoreleasePool::shared().drain();
    if (sweepPending_) {
        // Runs once the replaced scene and everything it autoreleased are gone.
        sweepPending_ = false;
        // The sweep for a replaced scene takes the place of the lighter one, so a request for that
        // is dropped.
        unusedSweepPending_ = false;
        if (auto sweep = textureSweep_) sweep();
    } else if (unusedSweepPending_) {
        unusedSweepPending_ = false;
        if (auto sweep = unusedSweep_) sweep();
    }
    ++totalFrames_;
    if (ending_) {
        // The ending waits until here so that the frame that called end() completes. reset clears
        // ending_, and ended_ then stops mainLoop.
        reset();
        ended_ = true;
    }
}

bool Director::drawScene() {
    Renderer* renderer = getRenderer();
    if (!renderer || !runningScene_) return false;
    view_->beginFrame();
    // Holds the scene through the drawing, even if something called by visit lets go of it.
    RefPtr<Scene> scene(runningScene_);
    scene->visit(*renderer, AffineTransform::identity(), 255);
    renderer->flush();
    view_->endFrame();
    return true;
}

void Director::mainLoop() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    ended_ = false;
    while (!ended_ && !(view_ && view_->shouldClose())) {
        if (view_) view_->pollEvents();
        auto now = clock::now();
        // A long stall (a debugger, a slow load) counts as one ordinary frame.
        float dt = std::chrono::duration<float>(now - last).count();
        // With the default interval, a gap of 0.3 s is stepped as 1/60 s, so timers and actions do
        // not leap ahead.
        if (dt > 0.25f) dt = static_cast<float>(animationInterval_);
        last = now;
        stepFrame(dt, true);
        auto next =
            now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(animationInterval_));
        // The wake-up time counts from the start of the frame: the work is part of the interval,
        // and a frame that took longer does not sleep.
        std::this_thread::sleep_until(next);
    }
    // Needed when the window closes without end(). After end() the last frame has reset already,
    // and this finds no scene left.
    reset();
}

void Director::end() {
    ending_ = true;
}

void Director::setLifecycleHandlers(std::function<void()> didEnterBackground,
                                    std::function<void()> willEnterForeground) {
    onBackground_ = std::move(didEnterBackground);
    onForeground_ = std::move(willEnterForeground);
}

void Director::enterBackground() {
    if (auto call = onBackground_) call();
}

void Director::enterForeground() {
    if (auto call = onForeground_) call();
}

void Director::reset() {
    if (Scene* next = nextScene_) {
        nextScene_ = nullptr;
        next->release();
    }
    if (Scene* old = runningScene_) {
        // A scene that has already left the stage is not sent the exit calls again, but is still
        // cleaned up.
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
        runningScene_ = nullptr;
        old->release();
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    // Drained before the sweep below, so that textures held only by autoreleased objects can go
    // too.
    AutoreleasePool::shared().drain();
    if (sweepPending_ || ending_) {
        sweepPending_ = false;
        if (auto sweep = textureSweep_) sweep();
    }
    unusedSweepPending_ = false;
    // What watched the old scene's frames has nothing left to watch, and may hold what is gone.
    framePresented_ = nullptr;
    paused_ = false;
    ending_ = false;
    clockRemainderMs_ = 0;
    totalFrames_ = 0;
}

}  // namespace engine
