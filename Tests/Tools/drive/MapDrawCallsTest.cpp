// The area map drawn through the real game while it is dragged up and down across its pages: every frame stays
// within the draw calls a frame may take, so the pages out of view and the stage buttons in view cost no call each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "App/GameManager.h"
#include "Engine/Render/RenderDevice.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Script.h"

namespace {

constexpr int MOST_CALLS = 30;

}  // namespace

TEST(MapDrawCallsTest, DraggingTheMapAcrossItsPagesKeepsEveryFrameWithinTheCalls) {
    if (!engine::RenderDevice::shared()) GTEST_SKIP() << "no display for a renderer on this machine";
    drive::Options options;
    options.packageDir = MIPO_PACKAGE_DIR;
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("map_draw_calls_" + std::to_string(::getpid()));
    options.shotsDir = shots.string();
    options.drawn = true;
    int mostCalls = 0, drawnFrames = 0;
    options.runFrame = [&](const std::function<void()>& frame) {
        frame();
        engine::RenderDevice* device = engine::RenderDevice::shared();
        const int calls = device ? device->getRenderer().getDrawCallCount() : 0;
        if (calls > 0) ++drawnFrames;
        mostCalls = std::max(mostCalls, calls);
    };
    GameManager::getInstance()->resetMasterVersion();
    int failed = 1;
    {
        drive::Driver d(options);
        failed =
            d.run(drive::parseScript("launch veteran\n"
                                     "log-in veteran\n"
                                     "go-map\n"
                                     "wait 1\n"
                                     "drag \"375,300\" \"375,1200\"\n"
                                     "drag \"375,300\" \"375,1200\"\n"
                                     "drag \"375,1200\" \"375,100\"\n"
                                     "drag \"375,1200\" \"375,100\"\n"
                                     "drag \"375,1200\" \"375,100\"\n",
                                     "map.txt", "/nonexistent"));
    }
    std::filesystem::remove_all(shots);
    ASSERT_EQ(failed, 0);
    EXPECT_GT(drawnFrames, 0);
    EXPECT_LE(mostCalls, MOST_CALLS);
}
