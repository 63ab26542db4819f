// Levelling pieces on the server: the player's first level-up is free, later ones cost the world's coins, and a
// garden limit break raises the cap that the server holds to; a garden step and the lottery answer with the wallet.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LocalServer/ServerFixture.h"
#include "LocalServer/Store.h"

namespace {

class PieceTest : public ServerTest {
protected:
    rapidjson::Document levelUp(int mipoId) {
        return post("/mipo/levelUpMipo", "\"mipoId\":" + std::to_string(mipoId));
    }
    int level(int mipoId) {
        auto data = playerData();
        for (auto& p : data["playerMipo"].GetArray())
            if (p["mipoId"].GetInt() == mipoId) return p["level"].GetInt();
        return 0;
    }
    // Puts a piece of the starting player at a level with a limit break, and gives coins to climb with.
    void setPiece(int mipoId, int lv, int addLimit) {
        std::string key = userKey_;
        server_.stop();
        {
            localserver::Store old((dir_ / "state.sqlite").string());
            old.run("UPDATE pieces SET level = ? WHERE player_id = ? AND mipo_id = ?", lv, playerId_, mipoId);
            old.run("INSERT OR REPLACE INTO piece_growth (player_id, mipo_id, add_limit) VALUES (?, ?, ?)", playerId_,
                    mipoId, addLimit);
            old.run("UPDATE players SET coin = 100000 WHERE player_id = ?", playerId_);
        }
        startServer();
        login(key);
    }
};

TEST_F(PieceTest, TheFirstLevelUpIsFreeAndTheNextOnesCostTheirCoins) {
    newPlayer();
    const int start = coin();
    auto first = levelUp(1);
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(first["coin"].GetInt(), start);
    EXPECT_EQ(level(1), 2);
    // Grade 1 costs 100 coins a level from level 1, 200 from level 2.
    ASSERT_EQ(code(levelUp(2)), 0);
    EXPECT_EQ(coin(), start - 100);
    ASSERT_EQ(code(levelUp(1)), 0);
    EXPECT_EQ(coin(), start - 300);
    EXPECT_EQ(level(1), 3);
}

TEST_F(PieceTest, ALimitBreakRaisesTheCapTheServerHoldsTo) {
    newPlayer();
    levelUp(2);  // the free one, so that the figures below are paid
    // Grade 1 stops at 20; the garden's tree breaks the limit by 5.
    struct Case {
        int level, addLimit, code;
    } cases[] = {{20, 0, 10009}, {20, 5, 0}, {24, 5, 0}, {25, 5, 10009}, {22, 2, 10009}};
    for (const Case& c : cases) {
        setPiece(1, c.level, c.addLimit);
        auto answer = levelUp(1);
        EXPECT_EQ(code(answer), c.code) << c.level << " +" << c.addLimit;
        EXPECT_EQ(level(1), c.code == 0 ? c.level + 1 : c.level) << c.level << " +" << c.addLimit;
        if (c.code == 0) {
            EXPECT_EQ(answer["coin"].GetInt(), 100000 - 100 * c.level);
        }
    }
}

// A garden step and a lottery draw pay into the wallet, and their answers carry the balances as they left them,
// which the game shows in its header.
TEST_F(PieceTest, AGardenStepAndALotteryDrawAnswerWithTheWalletTheyLeft) {
    newPlayer();
    const int piece = playerData()["playerMipo"][0]["mipoId"].GetInt();
    for (const auto& [path, members] : std::vector<std::pair<std::string, std::string>>{
             {"/rolling/drawLotsRolling", ""},
             {"/mipo/gardeningResult",
              "\"mipoId\":" + std::to_string(piece) + ",\"lineNo\":1,\"stepNo\":1,\"tutorialId\":401"}}) {
        SCOPED_TRACE(path);
        const auto answer = post(path, members);
        ASSERT_EQ(code(answer), 0);
        const auto held = playerData();
        for (const char* balance : {"coin", "ruby", "clover"}) {
            ASSERT_TRUE(answer.HasMember(balance)) << balance;
            EXPECT_EQ(answer[balance].GetInt(), held["playerData"][balance].GetInt()) << balance;
        }
        EXPECT_TRUE(answer.HasMember("itemData"));
    }
}

}  // namespace
