// A stage played through the real game: once its window has closed, the runner holds it no longer, so that the
// window and the pictures only it used go at the scene change as they do in play; what the probes read of the
// closed window stays readable. An item tapped when its dialog cannot be made leaves the board taking taps. The
// window lets go of the background sheet it loaded, whatever the game's map and event are by the time it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/MapInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Stage/MainWnd.h"
#include "Map/MapWnd.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/Script.h"

namespace {

void run(drive::Driver& d, const std::string& text) {
    for (const drive::Line& line : drive::parseScript(text, "stage.txt", "/nonexistent")) drive::runLine(d, line);
}

std::string probe(drive::Driver& d, const std::string& name) {
    return drive::Registry::get().findProbe(name)->read(d, "");
}

// The veteran's stage 1, open and taking taps, for `body` with the test's hold of its window, which `body` may let
// go of; the pictures' folder goes afterwards.
template <typename Body>
void onVeteransFirstStage(const std::string& name, Body body) {
    drive::Options options;
    options.packageDir = MIPO_PACKAGE_DIR;
    const std::filesystem::path shots = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    options.shotsDir = shots.string();
    // The login loads the server's masters, not those a board of an earlier test left behind.
    GameManager::getInstance()->resetMasterVersion();
    {
        drive::Driver d(options);
        run(d, "launch veteran\nplay-stage 1\n");
        // The test's own hold: the window outlives its close only through it.
        engine::RefPtr<MainWnd> window(drive::findNodeOf<MainWnd>(d.scene()));
        ASSERT_TRUE(window);
        body(d, window);
    }
    std::filesystem::remove_all(shots);
}

TEST(StageRunTest, AClosedStageWindowGoesWithItsSceneAndItsCodesStay) {
    onVeteransFirstStage("stage_run_test_", [](drive::Driver& d, MainWnd* window) {
        EXPECT_EQ(probe(d, "stage-close-code"), "") << "open";
        run(d, "stage-play largest\nwait-stage-end\n");
        ASSERT_TRUE(d.waitUntil([&d] { return drive::findNodeOf<MapWnd>(d.scene()) != nullptr; }, 30));
        EXPECT_EQ(window->getReferenceCount(), 1u) << "something besides the test still holds the closed window";
        EXPECT_EQ(probe(d, "stage-close-code"), std::to_string(window->getResultCode()));
        EXPECT_EQ(probe(d, "stage-map-code"), "101") << "the veteran has cleared stage 1 before";
    });
}

// Without the item dialog nothing could cancel the choice of a target: the board stays as it was.
TEST(StageRunTest, AnItemWhoseDialogCannotBeMadeLeavesTheBoardTakingTaps) {
    onVeteransFirstStage("stage_item_test_", [](drive::Driver&, MainWnd* window) {
        ASSERT_TRUE(window->isMatrixIdle());
        const int status = window->getMatrix()->getStatus();
        // The dialog's project is gone; the screen's own players keep theirs.
        engine::AnimeDataStore::getInstance().removeData("ui_puzzle");
        window->useItem(1);
        engine::AnimeDataStore::getInstance().addData("ui/ui_puzzle.ssbp");
        EXPECT_EQ(window->getMatrix()->getStatus(), status);
        EXPECT_EQ(window->getItemUseState(), 0);
        EXPECT_TRUE(window->isMatrixIdle());
        // With its project back the same tap opens the dialog and waits for a target.
        window->useItem(1);
        EXPECT_EQ(window->getMatrix()->getStatus(), int(MipoMatrix::STATUS_ITEM_TARGET));
        EXPECT_EQ(window->getItemUseState(), 1);
    });
}

TEST(StageRunTest, TheWindowLetsGoOfItsBackgroundThoughTheEventChangedWhileItWasOpen) {
    onVeteransFirstStage("stage_sheets_test_", [](drive::Driver& d, engine::RefPtr<MainWnd>& window) {
        engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::getInstance();
        const std::string own = ResourcesManager::getPuzzleBgSheet("001"),
                          event = ResourcesManager::getPuzzleBgSheet("ev001");
        ASSERT_TRUE(sheets.isSheetHeld(own + ".plist"));
        // Another screen holds an event's background, and the game turns to that event before the stage goes.
        HeldSheets other;
        other.hold(event);
        GameData* game = GameManager::getInstance()->getGameData();
        game->setLastMapType(MapInfo::EVENT);
        game->setLastEventId("ev001");
        window = nullptr;
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        d.step(3);
        EXPECT_FALSE(sheets.isSheetHeld(own + ".plist")) << "the window's own";
        EXPECT_TRUE(sheets.isSheetHeld(event + ".plist")) << "the other's";
        game->setLastMapType(MapInfo::NORMAL);
        game->setLastEventId("");
    });
}

}  // namespace
