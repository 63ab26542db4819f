// The screens a player reaches, drawn through the real game: every frame while the screen is open, its list
// scrolled or flung, stays within the draw calls a frame may take and opens no layer of its own, so that a row's
// labels and pictures, the map's pages and the stage's header gauges cost no call or composite each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Core/GameManager.h"
#include "Engine/Render/RenderDevice.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/Script.h"

namespace {

constexpr int MOST_CALLS = 30;

// The most any one frame drew while the screen's window was open: calls (composites included) and layers.
struct Busiest {
    int failed = 1;
    int drawnFrames = 0;
    int calls = 0;
    int layers = 0;
};

Busiest drawScript(const std::string& name, const std::string& window, const std::string& script) {
    drive::Options options;
    options.packageDir = MIPO_PACKAGE_DIR;
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / (name + "_draw_calls_" + std::to_string(::getpid()));
    options.shotsDir = shots.string();
    options.drawn = true;
    Busiest most;
    drive::Driver* driver = nullptr;
    const drive::Probe* open = drive::Registry::get().findProbe("window");
    options.runFrame = [&](const std::function<void()>& frame) {
        frame();
        engine::RenderDevice* device = engine::RenderDevice::shared();
        if (!device || !driver || open->read(*driver, window) == "0") return;
        const engine::Renderer& renderer = device->getRenderer();
        if (renderer.getDrawCallCount() > 0) ++most.drawnFrames;
        most.calls = std::max(most.calls, renderer.getDrawCallCount());
        most.layers = std::max(most.layers, renderer.getLayerCount());
    };
    GameManager::getInstance()->resetMasterVersion();
    {
        drive::Driver d(options);
        driver = &d;
        most.failed = d.run(drive::parseScript(script, name + ".txt", "/nonexistent"));
        driver = nullptr;
    }
    std::filesystem::remove_all(shots);
    return most;
}

// A screen, the window that shows it, and a script that opens it by taps and scrolls or flings what it lists.
struct Screen {
    const char* name;
    const char* window;
    std::string script;
};

// Opens the veteran's normal map, from whose header and footer every screen below is tapped open.
const std::string ON_THE_MAP =
    "log-in veteran\n"
    "go-map 0\n"
    "wait 2\n";

// A fling towards the top of a list and two towards its end.
const std::string FLUNG =
    "drag \"375,400\" \"375,1100\"\n"
    "wait 1\n"
    "drag \"375,1100\" \"375,300\"\n"
    "wait 1\n"
    "drag \"375,1100\" \"375,300\"\n"
    "wait 1\n";

// A long gift box: each row has a title box that clips its line, an icon or a piece, and the sender's picture.
std::string giftBox() {
    std::string script = "log-in veteran\n";
    for (int i = 0; i < 48; ++i) {
        script += i % 3 == 2 ? "server gift 2 801 1 " + std::to_string(1 + i % 28) + "\n"
                             : "server gift 12 101 1 0 0 90000000" + std::to_string(1 + i % 3) + "\n";
    }
    return script +
           "go-map\n"
           "wait 1\n"
           "tap button_all:foot_gift_1\n"
           "wait-window GiftListDialog 20\n"
           "wait 1\n"
           "wait-server\n" +
           FLUNG;
}

std::vector<Screen> screens() {
    return {
        {"map", "MapWndNormal",
         "launch veteran\n"
         "log-in veteran\n"
         "go-map\n"
         "wait 1\n"
         "drag \"375,300\" \"375,1200\"\n"
         "drag \"375,300\" \"375,1200\"\n"
         "drag \"375,1200\" \"375,100\"\n"
         "drag \"375,1200\" \"375,100\"\n"
         "drag \"375,1200\" \"375,100\"\n"},
        // The header's score gauge and the pieces' skill gauges fill all through a chain of moves.
        {"stage", "MainWnd",
         "launch veteran\n"
         "play-stage 1\n"
         "stage-moves largest 6\n"},
        // The clear's result over the map, with its guide cheering and the best score noticed over it.
        {"result", "ResultDialog",
         "launch veteran\n"
         "play-stage 1\n"
         "stage-play largest\n"
         "wait-stage-end 30\n"
         "wait-window ResultDialog 30\n"
         "wait 4\n"},
        {"gifts", "GiftListDialog", giftBox()},
        {"coin_shop", "CoinShopDialog",
         ON_THE_MAP + "tap button_common:plus_coin\nwait-window CoinShopDialog\nwait 1\n" + FLUNG},
        {"clover_shop", "CloverShopDialog",
         ON_THE_MAP + "tap button_common:plus_clover\nwait-window CloverShopDialog\nwait 1\n" + FLUNG},
        {"ruby_shop", "RubyShopDialog",
         ON_THE_MAP + "tap button_all:foot_otoku_1\nwait-window RubyShopDialog\nwait 1\n" + FLUNG},
        // The room and the book, its pages turned by the edge and by a swipe, and the room book.
        {"collection", "MipoListWnd",
         ON_THE_MAP + "tap button_all:foot_mipo_1\n"
                      "wait-window MipoListWnd 20\n"
                      "wait 1.5\n"
                      "tap button_mplist:book_area_tap_2\n"
                      "wait 1\n"
                      "drag 620,400 300,400\n"
                      "wait 1\n"
                      "tap button_mplist_change\n"
                      "wait 1\n"},
        {"piece_detail", "MplistDetailDialog",
         ON_THE_MAP + "tap button_all:foot_mipo_1\n"
                      "wait-window MipoListWnd 20\n"
                      "wait 1.5\n"
                      "tap-at 166 520\n"
                      "wait-window MplistDetailDialog 10\n"
                      "wait 1.5\n"},
        {"ranking", "RankingDialog",
         ON_THE_MAP + "tap button_all:foot_friend_1\nwait-window RankingDialog 20\nwait 1.5\n" + FLUNG},
        {"friends", "FriendDialog",
         ON_THE_MAP +
             "tap button_all:foot_friend_1\n"
             "wait 1.5\n"
             "tap button_all:foot_search_1\n"
             "wait-window FriendDialog 20\n"
             "wait 2\n" +
             FLUNG},
        {"profile", "ProfileDialog",
         ON_THE_MAP + "tap button_all:option_1\n"
                      "wait 1\n"
                      "tap button_all:opt_profile_1\n"
                      "wait-window ProfileDialog\n"
                      "wait 1\n"},
        {"daily_mission", "DailyMissionDialog",
         ON_THE_MAP + "tap button_mission:mission_daily_1\nwait-window DailyMissionDialog 20\nwait 1\n" + FLUNG},
        {"area_missions", "AreaMissionDialog",
         "log-in veteran\n"
         "player-set tutorial:190101 1\n"
         "go-map 0\n"
         "wait 2\n"
         "drag \"375,500\" \"375,600\"\n"
         "wait 2\n"
         "tap button_mission_dummy\n"
         "wait-window AreaMissionDialog 20\n"
         "wait 1\n" +
             FLUNG},
        {"gacha", "GachaWnd",
         ON_THE_MAP + "tap button_all:foot_gacha_1\n"
                      "wait-window GachaWnd 20\n"
                      "wait 3\n"
                      "tap button_gacha_mipogami_1\n"
                      "wait-window GachaConfirmDialog\n"
                      "wait 1\n"
                      "tap dlg_gacha:dlg_gacha_ruby_1/button_common:ok_1\n"
                      "wait-server\n"
                      "wait 8\n"},
        // The fest's map and its ranking, whose rows are flung.
        {"fest_map", "MapWndFest",
         "clock set 2026-12-30T01:00:00\n"
         "log-in veteran\n"
         "go-map 1\n"
         "wait 2\n"
         "tap button_fes:fes_1\n"
         "wait-window MapWndFest 20\n"
         "wait 2\n"
         "tap button_footer_fes\n"
         "wait-window FestRankingDialog 20\n"
         "wait 2\n" +
             FLUNG},
        // The dojo's map, after the last season's certificate and reward, and its season ranking flung.
        {"dojo_map", "DojoWnd",
         "clock set 2026-12-30T01:00:00\n"
         "log-in veteran\n"
         "go-map 1\n"
         "wait 2\n"
         "tap button_dojo\n"
         "wait-window DojoRecordDialog 20\n"
         "wait 2\n"
         "tap button_common:close2_1\n"
         "wait-window DojoGetRewardDialog 20\n"
         "wait 2\n"
         "tap button_common:close2_1\n"
         "wait-window DojoWnd 20\n"
         "wait 2\n"
         "tap button_footer_dojorank\n"
         "wait-window DojoRankingDialog 20\n"
         "wait 2\n" +
             FLUNG},
    };
}

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

}  // namespace

class ScreenDrawCallsTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenDrawCallsTest, KeepsEveryFrameWithinTheCallsAndWithoutLayers) {
    if (!engine::RenderDevice::shared()) GTEST_SKIP() << "no display for a renderer on this machine";
    const Screen& screen = GetParam();
    const Busiest most = drawScript(screen.name, screen.window, screen.script);
    std::printf("%s: the busiest of %d drawn frames with %s open took %d calls and %d layers\n", screen.name,
                most.drawnFrames, screen.window, most.calls, most.layers);
    ASSERT_EQ(most.failed, 0);
    EXPECT_GT(most.drawnFrames, 0);
    EXPECT_LE(most.calls, MOST_CALLS);
    EXPECT_EQ(most.layers, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDrawCallsTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });
