// The end check of the autoplay and the kill runner: each figure where the client and the server disagree is
// named with both values, a stage or an item that one side lacks counting as 0 there.
#include "Tools/drive/Holdings.h"

#include <gtest/gtest.h>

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

}  // namespace
