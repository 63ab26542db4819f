// The gacha machines: a draw costs its price and gives a piece of the line-up; limits and the box run out.
#include <gtest/gtest.h>

#include <set>

#include "LocalServer/ServerFixture.h"

namespace {

class GachaTest : public ServerTest {
protected:
    rapidjson::Document draw(int gachaId, int commodityId) {
        return post("/commodity/buyGacha", "\"gachaId\":" + std::to_string(gachaId) +
                                               ",\"commodityId\":" + std::to_string(commodityId) +
                                               ",\"consecutiveCount\":0,\"discountFlg\":0");
    }
    std::set<int> lineup(int gachaId) {
        std::set<int> ids;
        auto answer = post("/commodity/getGachaLineup");
        for (auto& row : answer["lineupList"].GetArray()) {
            if (row["gachaId"].GetInt() != gachaId) continue;
            for (auto& piece : row["lineup"].GetArray()) ids.insert(piece["mipoId"].GetInt());
        }
        return ids;
    }
    bool owns(int mipoId) {
        auto data = playerData();
        for (auto& row : data["playerMipo"].GetArray()) {
            if (row["mipoId"].GetInt() == mipoId) return true;
        }
        return false;
    }
};

TEST_F(GachaTest, ADrawGivesAPieceOfTheLineupForItsPrice) {
    newPlayer();
    std::set<int> pieces = lineup(1);
    ASSERT_FALSE(pieces.empty());
    int rubies = ruby();
    auto first = draw(1, 1003);  // the first draw is cheap
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(first["ruby"].GetInt(), rubies - 10);
    EXPECT_TRUE(pieces.count(first["mipoId"].GetInt()));
    EXPECT_TRUE(owns(first["mipoId"].GetInt()));
    EXPECT_EQ(code(draw(1, 1003)), 10015);  // but only once

    auto paid = draw(1, 1001);
    ASSERT_EQ(code(paid), 0);
    EXPECT_EQ(paid["ruby"].GetInt(), rubies - 10 - 30);
    EXPECT_EQ(paid["addGachaPoint"].GetInt(), 10);
    EXPECT_EQ(code(draw(1, 1001)), 10015);  // 10 rubies left, a draw costs 30
    EXPECT_EQ(ruby(), rubies - 10 - 30);
    EXPECT_EQ(code(draw(9, 1001)), 11002);
}

TEST_F(GachaTest, TenDrawsAtOnceAndTheDailyLimit) {
    restartServer(true);
    newPlayer();
    auto ten =
        post("/commodity/buySerialGacha", "\"gachaId\":1,\"commodityId\":1002,\"discountFlg\":0,\"eventType\":0");
    ASSERT_EQ(code(ten), 0);
    EXPECT_EQ(ten["gachaResultList"].Size(), 10u);
    EXPECT_EQ(ten["count"].GetInt(), 999 - 10);  // each draw answer carries the counter it leaves
    EXPECT_EQ(ten["max"].GetInt(), 999);

    // The coin machine allows ten draws a day.
    for (int i = 0; i < 10; ++i) {
        auto one = draw(2, 1011);
        ASSERT_EQ(code(one), 0) << i;
        EXPECT_EQ(one["count"].GetInt(), 9 - i);
        EXPECT_EQ(one["max"].GetInt(), 10);
    }
    EXPECT_EQ(code(draw(2, 1011)), 11001);
    auto limit = post("/limit/pobbin");
    EXPECT_EQ(limit["count"].GetInt(), 0);  // none left today
    EXPECT_EQ(limit["max"].GetInt(), 10);
    EXPECT_EQ(post("/limit/mipogami")["count"].GetInt(), 999 - 10);  // no limit: the shown ceiling
    server_.advanceClock(24LL * 3600 * 1000);
    EXPECT_EQ(code(draw(2, 1011)), 0);
}

TEST_F(GachaTest, TheBoxEmptiesSlotBySlotAndPaysItsBonusOnce) {
    restartServer(true);
    newPlayer();
    std::set<int> drawn;
    int rubies = ruby();
    for (int i = 0; i < 5; ++i) {
        auto box = post("/commodity/buyBoxGacha", "\"gachaId\":3,\"commodityId\":1021,\"discountFlg\":0");
        ASSERT_EQ(code(box), 0) << i;
        drawn.insert(box["mipoId"].GetInt());
        EXPECT_GE(box["order"].GetInt(), 1);
        EXPECT_LE(box["order"].GetInt(), 5);
        EXPECT_EQ(box["bonusRewardList"].Size(), i == 4 ? 1u : 0u);
    }
    EXPECT_EQ(drawn.size(), 5u);
    EXPECT_EQ(code(post("/commodity/buyBoxGacha", "\"gachaId\":3,\"commodityId\":1021,\"discountFlg\":0")), 11101);
    EXPECT_EQ(ruby(), rubies - 5 * 15 + 30);  // five draws and the bonus
}

// The client prices ten draws by the single draw's commodity: ten times its price, and points for each.
TEST_F(GachaTest, TenDrawsPricedByTheSingleCommodity) {
    restartServer(true);
    newPlayer();
    ASSERT_EQ(code(draw(1, 1003)), 0);  // the cheap first draw
    const int rubies = ruby();
    auto ten =
        post("/commodity/buySerialGacha", "\"gachaId\":1,\"commodityId\":1001,\"discountFlg\":0,\"eventType\":0");
    ASSERT_EQ(code(ten), 0);
    EXPECT_EQ(ten["gachaResultList"].Size(), 10u);
    EXPECT_EQ(ten["ruby"].GetInt(), rubies - 10 * 30);
    EXPECT_EQ(ten["addGachaPoint"].GetInt(), 100);
    // A point draw is not a ten-draw price.
    EXPECT_EQ(
        code(post("/commodity/buySerialGacha", "\"gachaId\":1,\"commodityId\":11,\"discountFlg\":0,\"eventType\":0")),
        10015);
}

// Only a single draw ends the first-draw price, so a first ten-draw leaves the next single draw at it; the login
// data counts single draws alone, as the client prices them.
TEST_F(GachaTest, AFirstTenDrawLeavesTheFirstSingleDrawPrice) {
    restartServer(true);
    newPlayer();
    const auto singleDraws = [this] {
        int count = 0;
        // The answer is held while its rows are read.
        const auto data = playerData();
        for (auto& row : data["playerData"]["gachaCount"].GetArray())
            if (row["gachaId"].GetInt() == 1) count = row["count"].GetInt();
        return count;
    };
    auto ten =
        post("/commodity/buySerialGacha", "\"gachaId\":1,\"commodityId\":1003,\"discountFlg\":0,\"eventType\":0");
    ASSERT_EQ(code(ten), 0);
    EXPECT_EQ(singleDraws(), 0);
    ASSERT_EQ(code(draw(1, 1003)), 0);
    EXPECT_EQ(singleDraws(), 1);
    EXPECT_EQ(code(draw(1, 1003)), 10015);
    ASSERT_EQ(code(draw(1, 1001)), 0);
    EXPECT_EQ(singleDraws(), 2);
}

// The guide's draw on the pobbin machine is of the guide's own gacha, paid in coins and counted with the player's
// draws, by which the map opens its gacha button.
TEST_F(GachaTest, TheGuidesDrawIsPaidInCoinsAndCountedForThePlayer) {
    newPlayer();
    const int coins = coin();
    auto drawn = draw(0, 1011);
    ASSERT_EQ(code(drawn), 0);
    EXPECT_EQ(coin(), coins - 1000);
    EXPECT_TRUE(owns(drawn["mipoId"].GetInt()));
    int count = 0;
    const auto data = playerData();
    for (auto& row : data["playerData"]["gachaCount"].GetArray())
        if (row["gachaId"].GetInt() == 0) count = row["count"].GetInt();
    EXPECT_EQ(count, 1);
}

}  // namespace
