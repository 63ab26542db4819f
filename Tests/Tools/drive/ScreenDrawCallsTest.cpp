// The screens a player spends the most frames on, drawn through the real game: every frame stays within the draw
// calls a frame may take and opens no layer of its own, so the map's pages out of view, its stage buttons in view
// and the stage's header gauges cost no call or composite each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "Core/GameManager.h"
#include "Engine/Render/RenderDevice.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Script.h"

namespace {

constexpr int MOST_CALLS = 30;

// The most any one frame of the script drew: calls (composites included) and layers.
struct Busiest {
    int failed = 1;
    int drawnFrames = 0;
    int calls = 0;
    int layers = 0;
};

Busiest drawScript(const std::string& name, const std::string& script) {
    drive::Options options;
    options.packageDir = MIPO_PACKAGE_DIR;
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / (name + "_draw_calls_" + std::to_string(::getpid()));
    options.shotsDir = shots.string();
    options.drawn = true;
    Busiest most;
    options.runFrame = [&most](const std::function<void()>& frame) {
        frame();
        engine::RenderDevice* device = engine::RenderDevice::shared();
        if (!device) return;
        const engine::Renderer& renderer = device->getRenderer();
        if (renderer.getDrawCallCount() > 0) ++most.drawnFrames;
        most.calls = std::max(most.calls, renderer.getDrawCallCount());
        most.layers = std::max(most.layers, renderer.getLayerCount());
    };
    GameManager::getInstance()->resetMasterVersion();
    {
        drive::Driver d(options);
        most.failed = d.run(drive::parseScript(script, name + ".txt", "/nonexistent"));
    }
    std::filesystem::remove_all(shots);
    return most;
}

}  // namespace

TEST(ScreenDrawCallsTest, DraggingTheMapAcrossItsPagesKeepsEveryFrameWithinTheCalls) {
    if (!engine::RenderDevice::shared()) GTEST_SKIP() << "no display for a renderer on this machine";
    const Busiest most = drawScript("map",
                                    "launch veteran\n"
                                    "log-in veteran\n"
                                    "go-map\n"
                                    "wait 1\n"
                                    "drag \"375,300\" \"375,1200\"\n"
                                    "drag \"375,300\" \"375,1200\"\n"
                                    "drag \"375,1200\" \"375,100\"\n"
                                    "drag \"375,1200\" \"375,100\"\n"
                                    "drag \"375,1200\" \"375,100\"\n");
    ASSERT_EQ(most.failed, 0);
    EXPECT_GT(most.drawnFrames, 0);
    EXPECT_LE(most.calls, MOST_CALLS);
    EXPECT_EQ(most.layers, 0);
}

// The header's score gauge and the pieces' skill gauges fill all through a chain of moves.
TEST(ScreenDrawCallsTest, AStagePlayedInAChainKeepsEveryFrameWithinTheCallsAndWithoutLayers) {
    if (!engine::RenderDevice::shared()) GTEST_SKIP() << "no display for a renderer on this machine";
    const Busiest most = drawScript("stage",
                                    "launch veteran\n"
                                    "play-stage 1\n"
                                    "stage-moves largest 6\n");
    ASSERT_EQ(most.failed, 0);
    EXPECT_GT(most.drawnFrames, 0);
    EXPECT_LE(most.calls, MOST_CALLS);
    EXPECT_EQ(most.layers, 0);
}

// A long gift box flung down and back: each row has a title box that clips its line, an icon or a piece, and the
// sender's picture, and rows come into view all through.
TEST(ScreenDrawCallsTest, TheGiftBoxFlungKeepsEveryFrameWithinTheCalls) {
    if (!engine::RenderDevice::shared()) GTEST_SKIP() << "no display for a renderer on this machine";
    std::string script = "log-in veteran\n";
    for (int i = 0; i < 48; ++i) {
        script += i % 3 == 2 ? "server gift 2 801 1 " + std::to_string(1 + i % 28) + "\n"
                             : "server gift 12 101 1 0 0 90000000" + std::to_string(1 + i % 3) + "\n";
    }
    script +=
        "go-map\n"
        "wait 1\n"
        "tap button_all:foot_gift_1\n"
        "wait-window GiftListDialog 20\n"
        "wait 1\n"
        "wait-server\n"
        "drag \"375,400\" \"375,1100\"\n"
        "wait 1\n"
        "drag \"375,400\" \"375,1100\"\n"
        "wait 1\n"
        "drag \"375,1100\" \"375,400\"\n"
        "wait 1\n";
    const Busiest most = drawScript("gifts", script);
    ASSERT_EQ(most.failed, 0);
    EXPECT_GT(most.drawnFrames, 0);
    EXPECT_LE(most.calls, MOST_CALLS);
    EXPECT_EQ(most.layers, 0);
}
