// Time: a scene full of running actions stepped headless, frames not drawn, against real time.
#include <cstdio>

#include "Engine/Base/Clock.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Render/Sprite.h"
#include "Tools/bench/Bench.h"

using namespace engine;

BENCH_CASE("time: stepping without drawing") {
    Clock::useSteppedTime(0);
    Director* director = Director::getInstance();
    director->setView(std::make_unique<HeadlessView>(Size(750, 1334)));
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    RefPtr<Texture2D> texture = Texture2D::createWithImage(Image::createBlank(32, 32, Color4B(255, 200, 0, 255)));
    for (int i = 0; i < 300; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        int row = i / 20;
        sprite->setPosition(float(i % 20) * 37, float(row) * 88);
        // The motions of a board: pops, eased moves, turns and fades, looping.
        auto* pop = Sequence::create(ScaleTo::create(0.1f, 1.2f), EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)));
        auto* move = EaseInOut::create(MoveBy::create(0.5f, Vec2(0, -40)), 2);
        auto* back = MoveBy::create(0.5f, Vec2(0, 40));
        auto* fade = Sequence::create(FadeTo::create(0.3f, 128), FadeTo::create(0.3f, 255));
        sprite->runAction(RepeatForever::create(Sequence::create(pop, move, back, DelayTime::create(0.1f))));
        sprite->runAction(RepeatForever::create(Spawn::create(RotateBy::create(0.6f, 90), fade)));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    const int frames = 60 * 60;
    double wall = bench::secondsOf([&] {
        for (int i = 0; i < frames; ++i) director->stepFrame(1.f / 60, false);
    });
    director->reset();
    Clock::useRealTime();
    char note[96];
    std::snprintf(note, sizeof note, "60 game seconds of 300 sprites with 600 actions in %.3f s", wall);
    return {bench::Result{60.0 / wall, 100, "x", false, note}};
}
