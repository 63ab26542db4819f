// The start-up rules that need no server: the first-login marker of a day, the maintenance notice file, where a
// tap on the title may start the game, and what the loading scene still holds once it has gone.
#include <gtest/gtest.h>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Platform/UserDefault.h"
#include "Engine/Render/TextureCache.h"
#include "Scene/LoadingScene.h"
#include "Scene/TitleScene.h"
#include "Tools/bench/Bench.h"

namespace {

TEST(LoadingScene, FirstLoginKeyCountsWholeUtcDays) {
    const struct {
        int64_t millis;
        const char* key;
    } cases[] = {
        {0, "u1_0_firstlogin"},
        {86399999, "u1_0_firstlogin"},
        {86400000, "u1_1_firstlogin"},
        // 2026-12-28 23:59:59.999 and one millisecond later, in UTC.
        {int64_t(1798502399999), "u1_20815_firstlogin"},
        {int64_t(1798502400000), "u1_20816_firstlogin"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadingScene::firstLoginKey("u1", c.millis), c.key) << c.millis;
}

TEST(LoadingScene, OnlyTheFirstCheckOfADayIsAFirstLogin) {
    testing_support::TempDir dir;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string previous = files.getWritablePath();
    files.setWritablePath(dir.path());
    engine::UserDefault::destroyInstance();

    const std::string today = LoadingScene::firstLoginKey("u1", 86400000);
    EXPECT_TRUE(LoadingScene::checkFirstLogin(today));
    EXPECT_FALSE(LoadingScene::checkFirstLogin(today));
    EXPECT_TRUE(LoadingScene::checkFirstLogin(LoadingScene::firstLoginKey("u1", 2 * int64_t(86400000))));
    EXPECT_TRUE(LoadingScene::checkFirstLogin(LoadingScene::firstLoginKey("u2", 86400000)));

    engine::UserDefault::destroyInstance();
    files.setWritablePath(previous);
}

TEST(TitleWnd, MaintenanceTextOnlyFromAWholeNoticeWithText) {
    const struct {
        bool ok;
        const char* body;
        const char* text;
    } cases[] = {
        {true, R"({"maintenanceText":"今晚維護"})", "今晚維護"},
        {true, R"({"maintenanceText":""})", ""},
        {true, R"({"other":1})", ""},
        {true, R"({"maintenanceText":5})", ""},
        {true, "<html>502</html>", ""},
        {true, R"(["maintenanceText"])", ""},
        {false, R"({"maintenanceText":"今晚維護"})", ""},
        {true, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleWnd::maintenanceTextOf(c.ok, c.body), c.text) << (c.body ? c.body : "(null)");
}

TEST(TitleWnd, TheBottomAndTopStripsNeverStartTheGame) {
    auto view = std::make_unique<engine::HeadlessView>(engine::Size(750, 1334));
    view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
    engine::Director::getInstance()->setView(std::move(view));
    const struct {
        float x, y;
        bool starts;
    } cases[] = {{375, 667, true},   {375, 99, false}, {375, 100, true}, {375, 1254, true},
                 {375, 1255, false}, {0, 500, true},   {750, 500, true}, {751, 500, false}};
    for (const auto& c : cases) EXPECT_EQ(TitleWnd::isInStartArea({c.x, c.y}), c.starts) << c.x << "," << c.y;
}

// The manager keeps the login's completion for a later login through the publisher, and the completion keeps the
// loading scene's layer: once its scene has gone, the layer holds none of the title's pictures (8 MB on the GPU).
TEST(LoadingScene, ALayerKeptPastItsSceneHoldsNoneOfTheTitlesPictures) {
    engine::Clock::useSteppedTime(1'700'000'000'000);
    engine::FileUtils::getInstance().setSearchPaths({MIPO_BUILD_DIR "/package/"});
    // Draws nothing, so that players ask for their pictures as they do on a screen.
    bench::NullRenderer renderer;
    auto view = std::make_unique<engine::HeadlessView>(engine::Size(750, 1334), &renderer);
    view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
    engine::Director* director = engine::Director::getInstance();
    director->setView(std::move(view));
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::string title = "ui/texture/ui_title.png";
    engine::RefPtr<LoadingScene> kept;
    {
        engine::Scene* scene = engine::Scene::create();
        kept = LoadingScene::createWithLoadType(0);  // no chain of requests
        ASSERT_TRUE(kept);
        scene->addChild(kept.get());
        director->runWithScene(scene);
        for (int i = 0; i < 2; ++i) director->stepFrame(1.f / 60, true);
        ASSERT_TRUE(cache.hasTexture(title)) << "the title's ground is drawn";
    }
    director->replaceScene(engine::Scene::create());
    for (int i = 0; i < 2; ++i) director->stepFrame(1.f / 60, true);
    cache.sweep();
    EXPECT_FALSE(cache.hasTexture(title));
    EXPECT_TRUE(kept->getChildren().empty());
    kept.reset();
    director->reset();
    engine::AnimeDataStore::getInstance().removeData("ui_title");
    engine::Clock::useRealTime();
}

}  // namespace
