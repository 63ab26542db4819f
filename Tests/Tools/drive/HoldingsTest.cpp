// The end check of the autoplay and the kill runner: each figure where the client and the server disagree is
// named with both values, a stage or an item that one side lacks counting as 0 there. The waits on the server
// count the game's frames, not real time.
#include "Tools/drive/Holdings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "Tools/drive/Driver.h"

namespace {

TEST(HoldingsTest, EachDisagreementIsNamedWithBothValues) {
    const drive::Holdings server{"p1", 500, 20, 5, {{1, 3}, {2, 1}}, {{301, 2}, {304, 1}}};
    EXPECT_TRUE(drive::holdingsDifferences(server, server).empty());

    drive::Holdings client = server;
    client.coin = 400;
    client.stars = {{1, 3}, {3, 2}};
    client.items = {{301, 1}, {304, 1}, {401, 4}};
    EXPECT_EQ(drive::holdingsDifferences(client, server), (std::vector<std::string>{
                                                              "coins: the client has 400, the server 500",
                                                              "stars of stage 2: the client has 0, the server 1",
                                                              "stars of stage 3: the client has 2, the server 0",
                                                              "stock of item 301: the client has 1, the server 2",
                                                              "stock of item 401: the client has 4, the server 0",
                                                          }));

    client = server;
    client.playerId = "p2";
    client.ruby = 19;
    client.clover = 4;
    EXPECT_EQ(drive::holdingsDifferences(client, server), (std::vector<std::string>{
                                                              "player: the client is p2, the server p1",
                                                              "rubies: the client has 19, the server 20",
                                                              "clovers: the client has 4, the server 5",
                                                          }));
    // The kill runner compares the server with itself before a kill.
    EXPECT_EQ(drive::holdingsDifferences(client, server, {"the server now", "at rest"})[1],
              "rubies: the server now has 19, at rest 20");
}

// A busy machine draws each frame slowly: a wait still gives the game all of its frames, and no more.
TEST(HoldingsTest, AWaitGivesTheGameItsFramesHoweverLongEachTakesToDraw) {
    drive::Options options;
    options.packageDir = MIPO_PACKAGE_DIR;
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("holdings_wait_" + std::to_string(::getpid()));
    options.shotsDir = shots.string();
    // Each frame takes 25 ms, where one of the game's frames stands for about 17.
    options.runFrame = [](const std::function<void()>& frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        frame();
    };
    {
        drive::Driver d(options);
        int frames = 0;
        const auto count = [&frames] { ++frames; };
        // 50 frames are within a second of the game's time, though they take 1.25 s here.
        EXPECT_TRUE(drive::stepUntilAnswered(
            d, 1, [&frames] { return frames == 50; }, count));
        EXPECT_EQ(frames, 50);
        frames = 0;
        EXPECT_FALSE(drive::stepUntilAnswered(
            d, 0.5, [] { return false; }, count));
        EXPECT_EQ(frames, 30) << "half a second of the game's time";
        // Nothing on its way: settled after 30 quiet frames, 0.75 s here.
        EXPECT_TRUE(drive::settleRequests(d, 0.6));
    }
    std::filesystem::remove_all(shots);
}

}  // namespace
