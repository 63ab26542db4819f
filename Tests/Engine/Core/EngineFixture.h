// A headless director for engine tests: a 750 x 1334 view, stepped time, and a clean slate afterwards.
#pragma once

#include <gtest/gtest.h>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"

namespace enginetest {

// Every test gets a new view and scene, but the director is one shared instance, so whatever a
// test sets on it has to be undone in TearDown.
class EngineTest : public ::testing::Test {
protected:
    // Time is switched first, so the director and scene start on the stepped clock. The plain view
    // pointer is taken before the move, which hands the view to the director and empties the local
    // one.
    void SetUp() override {
        engine::Clock::useSteppedTime(1'700'000'000'000);
        auto view = std::make_unique<engine::HeadlessView>(engine::Size(750, 1334));
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
        view_ = view.get();
        director()->setView(std::move(view));
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override {
        director()->reset();
        // These callbacks may capture a test's locals, which are gone by the next test.
        director()->setTextureSweep(nullptr);
        director()->setUnusedSweep(nullptr);
        director()->setFramePresented(nullptr);
        director()->setLifecycleHandlers(nullptr, nullptr);
        engine::Clock::useRealTime();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // Runs frames of 1/60 s.
    void frames(int count, float dt = 1.f / 60) {
        for (int i = 0; i < count; ++i) director()->stepFrame(dt, false);
    }
    // Began and ended at one point, with no move between.
    void tap(engine::Vec2 at, int id = 1) {
        view_->touchBeganAt(id, at);
        view_->touchEndedAt(id, at);
    }

    engine::HeadlessView* view_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

}  // namespace enginetest
