// A stage played through the real game: once its window has closed, the runner holds it no longer, so that the
// window and the pictures only it used go at the scene change as they do in play; what the probes read of the
// closed window stays readable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "App/GameManager.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Scene.h"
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

TEST(StageRunTest, AClosedStageWindowGoesWithItsSceneAndItsCodesStay) {
    drive::Options options;
    options.packageDir = MIPO_PACKAGE_DIR;
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("stage_run_test_" + std::to_string(::getpid()));
    options.shotsDir = shots.string();
    // The login loads the server's masters, not those a board of an earlier test left behind.
    GameManager::getInstance()->resetMasterVersion();
    {
        drive::Driver d(options);
        run(d, "launch veteran\nplay-stage 1\n");
        // The test's own hold: the window outlives its close only through it.
        const engine::RefPtr<MainWnd> window(drive::findNodeOf<MainWnd>(d.scene()));
        ASSERT_TRUE(window);
        EXPECT_EQ(probe(d, "stage-close-code"), "") << "open";
        run(d, "stage-play largest\nwait-stage-end\n");
        ASSERT_TRUE(d.waitUntil([&d] { return drive::findNodeOf<MapWnd>(d.scene()) != nullptr; }, 30));
        EXPECT_EQ(window->getReferenceCount(), 1u) << "something besides the test still holds the closed window";
        EXPECT_EQ(probe(d, "stage-close-code"), std::to_string(window->getResultCode()));
        EXPECT_EQ(probe(d, "stage-map-code"), "101") << "the veteran has cleared stage 1 before";
    }
    std::filesystem::remove_all(shots);
}

}  // namespace
