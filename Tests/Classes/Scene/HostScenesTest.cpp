// Where the host scenes go when their root window closes, and the map's music for each creation code.
#include <gtest/gtest.h>

#include <memory>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/MapInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Scene/MainScene.h"
#include "Scene/MapScene.h"
#include "UI/ClearTextureCacheScene.h"

namespace {

using S = ClearTextureCacheScene;

// The mapping is called directly as a static function, so no scene, view or clock has to be set up
// here.
TEST(HostScenesTest, AStageWindowsCloseCodeLeadsToItsScene) {
    // The code passed on is not simply the window's own. A failure in window 108 or 110 goes back
    // to the map with that same code, while one in 109 comes back as 103. The two give-up results,
    // both from window 104, differ only in the code: 0 against 111.
    const struct {
        EResultCode close;
        ECreateCode window;
        int scene;
        ECreateCode code;
    } cases[] = {
        {RESULT_GIVE_UP, 104, S::SCENE_MAP, 0},
        {RESULT_GIVE_UP_2, 104, S::SCENE_MAP, 111},
        {RESULT_RESTART, 104, S::SCENE_MAIN, 0},
        {RESULT_STAGE_CLEAR, 104, S::SCENE_MAP, 104},
        {RESULT_STAGE_CLEAR_SPECIAL, 105, S::SCENE_MAP, 105},
        {RESULT_STAGE_FAILED, 108, S::SCENE_MAP, 108},
        {RESULT_STAGE_FAILED, 110, S::SCENE_MAP, 110},
        {RESULT_STAGE_FAILED, 109, S::SCENE_MAP, 103},
        {RESULT_RAINBOW_DAY_CHANGED, 104, S::SCENE_MAP, 0},
        {RESULT_RESUME, 104, S::SCENE_TITLE_RESTART, 0},
        {RESULT_STAGE_FAILED_DEAD_END, 108, S::SCENE_TITLE_RESTART, 0},
        {RESULT_OK, 104, S::SCENE_TITLE_RESTART, 0},
    };
    for (const auto& c : cases) {
        const MainScene::Next next = MainScene::nextSceneOf(c.close, c.window);
        EXPECT_EQ(next.scene, c.scene) << c.close << " from " << c.window;
        EXPECT_EQ(next.code, c.code) << c.close << " from " << c.window;
    }
}

// Runs a close handler on a bare running scene and reports the transition it queued, if any.
class HostSceneChangeTest : public ::testing::Test {
protected:
    // The clock is stepped, so that time moves with the frames and not with the machine. The
    // resource root and the view are in place before a test starts its first scene.
    void SetUp() override {
        engine::Clock::useSteppedTime(1'700'000'000'000);
        engine::FileUtils::getInstance().setDefaultResourceRootPath(MIPO_BUILD_DIR "/package/");
        director()->setView(std::make_unique<engine::HeadlessView>(engine::Size(750, 1334)));
    }
    // The director lets go of its scenes first, and whatever is still queued for the main thread
    // runs next, while the package path and the stepped clock still hold. Only then are those two
    // put back.
    void TearDown() override {
        director()->reset();
        engine::MainQueue::runPending();
        engine::FileUtils::getInstance().setDefaultResourceRootPath("");
        engine::Clock::useRealTime();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // Both values stay at -1 when no transition is found. Zero could not mean that, since it is a
    // creation code that several rows expect.
    struct Change {
        int scene = -1;
        ECreateCode code = -1;
    };
    // One frame runs on the bare scene before the handler and one after it, so a scene change the
    // handler queues has taken place when the running scene is examined. The transition is looked
    // for among that scene's children because it is a node inside the scene, not the scene itself.
    Change after(const std::function<void()>& close) {
        director()->runWithScene(engine::Scene::create());
        director()->stepFrame(1.f / 60, false);
        close();
        director()->stepFrame(1.f / 60, false);
        Change change;
        if (engine::Scene* scene = director()->getRunningScene()) {
            for (engine::Node* child : scene->getChildren()) {
                if (auto* transition = dynamic_cast<ClearTextureCacheScene*>(child)) {
                    change.scene = transition->getNextScene();
                    change.code = transition->getNextCode();
                }
            }
        }
        // Every call ends with an empty director and queue, so a row that expects no change cannot
        // pick up the transition of the row before it.
        director()->reset();
        engine::MainQueue::runPending();
        return change;
    }
};

TEST_F(HostSceneChangeTest, TheMapsCloseCodeLeadsToItsScene) {
    const struct {
        EResultCode result;
        int scene;
        ECreateCode code;
    } cases[] = {
        {RESULT_START_STAGE, S::SCENE_MAIN, 0},
        {RESULT_RETURN_TO_MAP, S::SCENE_MAP, 104},
        {RESULT_COLLECTION, S::SCENE_COLLECTION, 0},
        {RESULT_GACHA, S::SCENE_GACHA, 0},
        {RESULT_NORMAL_MAP, S::SCENE_MAP, 1},
        {RESULT_EVENT_MAP, S::SCENE_MAP, 2},
        {RESULT_RAINBOW_DAY_CHANGED, S::SCENE_MAP, 1},
        {RESULT_BACK_TO_TITLE, S::SCENE_TITLE_RESTART, 0},
        // With no dojo season running, the closed map is not left empty: the normal map opens.
        {RESULT_DOJO, S::SCENE_MAP, 1},
        {RESULT_OK, -1, -1},
        {RESULT_CANCEL, -1, -1},
    };
    for (const auto& c : cases) {
        // Capturing the row by reference is fine, because the handler runs inside this call and is
        // not kept.
        const Change change = after([&c] { MapScene::onMapClosed(c.result); });
        EXPECT_EQ(change.scene, c.scene) << c.result;
        EXPECT_EQ(change.code, c.code) << c.result;
    }
}

TEST_F(HostSceneChangeTest, TheMapsMusicFollowsItsCreationCode) {
    AudioManager* audio = AudioManager::getInstance();
    GameData* game = GameManager::getInstance()->getGameData();
    // Codes 1 and 4 win over the remembered map: 1 plays the map's music after a dojo map, and 4
    // the dojo's after a normal one. Code 0 with a dojo map remembered plays the dojo's. For 104
    // and 110 even the title music started just before must have stopped.
    const struct {
        ECreateCode code;
        bool dojoMap;
        AudioManager::BGM bgm;
    } cases[] = {
        {1, true, AudioManager::BGM_MAP},     {3, false, AudioManager::BGM_MAP},   {4, false, AudioManager::BGM_DOJO},
        {111, false, AudioManager::BGM_DOJO}, {0, true, AudioManager::BGM_DOJO},   {107, false, AudioManager::BGM_MAP},
        {104, false, AudioManager::BGM_NONE}, {110, true, AudioManager::BGM_NONE},
    };
    // The game data is shared by the whole process, so the remembered map type is saved here and
    // put back at the end.
    const MapInfo::EMapType lastMap = game->getLastMapType();
    for (const auto& c : cases) {
        game->setLastMapType(c.dojoMap ? MapInfo::DOJO : MapInfo::NORMAL);
        // Each row starts from the title's music, which no row expects, so a call that leaves the
        // music alone cannot pass.
        audio->playBgm(AudioManager::BGM_TITLE, true);
        ASSERT_EQ(audio->getCurrentBgm(), AudioManager::BGM_TITLE);
        MapScene::playBGM(c.code);
        EXPECT_EQ(audio->getCurrentBgm(), c.bgm) << c.code;
    }
    game->setLastMapType(lastMap);
    audio->stopMusic();
}

}  // namespace
