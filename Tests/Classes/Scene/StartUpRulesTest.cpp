// The start-up rules that need no server: the first-login marker of a day, the maintenance notice file, and
// where a tap on the title may start the game.
#include <gtest/gtest.h>

#include "Engine/Core/Director.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Platform/UserDefault.h"
#include "Scene/LoadingScene.h"
#include "Scene/TitleScene.h"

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

}  // namespace
