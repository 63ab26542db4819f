// The gift box: the daily login bonus arrives there, a gift is taken once, and limits keep gifts waiting.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "LocalServer/ServerFixture.h"

namespace {

class GiftBoxTest : public ServerTest {
protected:
    rapidjson::Document take(const std::string& seqs) {
        return post("/giftbox/getGift", "\"giftSeqList\":[" + seqs + "],\"paramId\":0");
    }
    static int errorCode(const rapidjson::Document& answer) {
        const auto& errors = answer["giftErrorList"];
        return errors.Size() == 1 ? errors[0]["errorCode"].GetInt() : -1;
    }
    // The login bonuses in the box, beside the welcome gifts that every new player finds there.
    std::vector<int64_t> gifts() {
        std::vector<int64_t> seqs;
        auto answer = post("/giftbox/getGiftBoxList");
        for (auto& g : answer["giftList"].GetArray())
            if (g["type"].GetInt() == 1) seqs.push_back(g["giftboxSeq"].GetInt64());
        return seqs;
    }
};

TEST_F(GiftBoxTest, TheLoginBonusArrivesOnceADayAndIsTakenOnce) {
    newPlayer();
    auto bonus = post("/player/loginBonus");
    EXPECT_EQ(bonus["loginBonusGetFlag"].GetInt(), 1);
    EXPECT_EQ(bonus["loginBonus"][0]["loginCount"].GetInt(), 1);
    EXPECT_EQ(post("/player/loginBonus")["loginBonusGetFlag"].GetInt(), 0);
    auto seqs = gifts();
    ASSERT_EQ(seqs.size(), 1u);

    int coins = coin();
    auto taken = take(std::to_string(seqs[0]));
    ASSERT_EQ(taken["giftList"].Size(), 1u);
    EXPECT_EQ(taken["giftList"][0]["number"].GetInt(), 500);
    EXPECT_EQ(coin(), coins + 500);
    auto again = take(std::to_string(seqs[0]));
    EXPECT_EQ(again["giftList"].Size(), 0u);
    EXPECT_EQ(errorCode(again), 28);
    EXPECT_EQ(coin(), coins + 500);
    EXPECT_TRUE(gifts().empty());

    server_.advanceClock(24LL * 3600 * 1000);
    auto next = post("/player/loginBonus");
    EXPECT_EQ(next["loginBonus"][0]["loginCount"].GetInt(), 2);
}

TEST_F(GiftBoxTest, AGiftOverTheLimitWaitsAndAnExpiredOneIsGone) {
    newPlayer();
    auto friends = post("/friend/friendList");
    EXPECT_EQ(friends["friendList"].Size(), 4u);  // the player and the computer-run friends
    // The second day's clover, while the clovers are full, stays in the box.
    post("/player/loginBonus");
    take(std::to_string(gifts().at(0)));
    server_.advanceClock(24LL * 3600 * 1000);
    post("/player/loginBonus");
    auto seqs = gifts();
    ASSERT_EQ(seqs.size(), 1u);
    auto full = take(std::to_string(seqs[0]));
    EXPECT_EQ(errorCode(full), 26);
    EXPECT_EQ(gifts().size(), 1u);

    server_.advanceClock(31LL * 24 * 3600 * 1000);
    EXPECT_TRUE(gifts().empty());
    EXPECT_EQ(errorCode(take(std::to_string(seqs[0]))), 24);
}

// A power-up raises the skill of the piece chosen with it, only one the player owns and not past the top.
TEST_F(GiftBoxTest, APowerUpRaisesTheSkillOfTheChosenPiece) {
    newPlayer();
    int64_t seq = 0;
    auto list = post("/giftbox/getGiftBoxList");
    for (auto& g : list["giftList"].GetArray())
        if (g["commodityId"].GetInt() == 621) seq = g["giftboxSeq"].GetInt64();
    ASSERT_NE(seq, 0);
    const auto skillOf = [this](int mipoId) {
        auto data = playerData();
        for (auto& row : data["playerMipo"].GetArray())
            if (row["mipoId"].GetInt() == mipoId) return row["skillLevel"].GetInt();
        return -1;
    };
    const auto takeFor = [this, seq](int mipoId) {
        return post("/giftbox/getGift",
                    "\"giftSeqList\":[" + std::to_string(seq) + "],\"paramId\":" + std::to_string(mipoId));
    };
    ASSERT_EQ(skillOf(20), -1);
    EXPECT_EQ(errorCode(takeFor(20)), 28);  // not owned: the gift stays
    EXPECT_EQ(skillOf(2), 1);
    auto taken = takeFor(2);
    ASSERT_EQ(taken["giftList"].Size(), 1u);
    EXPECT_EQ(taken["giftList"][0]["paramId"].GetInt(), 2);
    EXPECT_EQ(skillOf(2), 2);
    EXPECT_EQ(errorCode(takeFor(2)), 28);  // taken once
}

// A piece copy from the box raises the skill up to its top; one beyond it is paid out in the piece's currency,
// the rubies or coins the client adds when it shows the copy, so both sides hold the same afterwards.
TEST_F(GiftBoxTest, ACopyBeyondTheTopSkillPaysItsCurrency) {
    struct Case {
        int mipoId;
        int rubies, coins;  // paid for the one copy beyond the top
    };
    for (const Case& c : {Case{1, 0, 500}, Case{13, 5, 0}}) {
        SCOPED_TRACE(c.mipoId);
        newPlayer();
        const auto skillOf = [this](int mipoId) {
            auto data = playerData();
            for (auto& row : data["playerMipo"].GetArray())
                if (row["mipoId"].GetInt() == mipoId) return row["skillLevel"].GetInt();
            return 0;
        };
        const int starting = skillOf(c.mipoId);
        for (int copies = starting; copies < 6; ++copies) server_.sendGiftToAll(2, 801, c.mipoId, 1, 0, "");
        std::vector<int64_t> seqs;
        auto list = post("/giftbox/getGiftBoxList");
        for (auto& g : list["giftList"].GetArray())
            if (g["commodityId"].GetInt() == 801) seqs.push_back(g["giftboxSeq"].GetInt64());
        ASSERT_EQ(seqs.size(), size_t(6 - starting));
        const int rubies = ruby(), coins = coin();
        for (size_t i = 0; i + 1 < seqs.size(); ++i) ASSERT_EQ(take(std::to_string(seqs[i]))["giftList"].Size(), 1u);
        EXPECT_EQ(skillOf(c.mipoId), 5);
        EXPECT_EQ(ruby(), rubies);
        EXPECT_EQ(coin(), coins);
        ASSERT_EQ(take(std::to_string(seqs.back()))["giftList"].Size(), 1u);
        EXPECT_EQ(skillOf(c.mipoId), 5);
        EXPECT_EQ(ruby(), rubies + c.rubies);
        EXPECT_EQ(coin(), coins + c.coins);
    }
}

TEST_F(GiftBoxTest, FriendsSendCloversOnceADay) {
    newPlayer();
    std::string first = playerId_, firstToken = token_;
    newPlayer();
    std::string second = playerId_;
    ASSERT_EQ(code(post("/friend/sendOffer", "\"targetPlayerId\":\"" + first + "\"")), 0);
    EXPECT_EQ(code(post("/friend/presentClover", "\"targetPlayerId\":\"" + first + "\"")), 50007);  // not yet friends

    playerId_ = first, token_ = firstToken;
    auto offers = post("/friend/friendOfferList");
    ASSERT_EQ(offers["friendOfferedList"].Size(), 2u);  // the second player's and a computer-run stranger's
    ASSERT_EQ(code(post("/friend/replyFriendOffer", "\"targetPlayerId\":\"" + second + "\",\"replyType\":1")), 0);
    ASSERT_EQ(code(post("/friend/presentClover", "\"targetPlayerId\":\"" + second + "\"")), 0);
    EXPECT_EQ(code(post("/friend/presentClover", "\"targetPlayerId\":\"" + second + "\"")), 50007);
    server_.advanceClock(24LL * 3600 * 1000);
    EXPECT_EQ(code(post("/friend/presentClover", "\"targetPlayerId\":\"" + second + "\"")), 0);
}

TEST_F(GiftBoxTest, ANewPlayerFindsOneGiftOfEachKindAndEachPaysOnce) {
    newPlayer();
    auto box = post("/giftbox/getGiftBoxList");
    std::map<std::pair<int, int>, const rapidjson::Value*> byType;  // by kind and commodity
    std::set<int> kinds;
    for (auto& g : box["giftList"].GetArray()) {
        byType[{g["type"].GetInt(), g["commodityId"].GetInt()}] = &g;
        kinds.insert(g["type"].GetInt());
    }
    EXPECT_EQ(kinds, (std::set<int>{2, 5, 7, 10, 11, 12, 13, 20}));
    EXPECT_EQ((*byType.at({11, 512}))["limitDate"].GetInt64(), 4102412400000LL);
    EXPECT_EQ((*byType.at({13, 101}))["displayName"].GetString(), std::string("湖畔阿寶"));
    EXPECT_LT((*byType.at({7, 503}))["limitDate"].GetInt64() - server_.now(), 3600LL * 1000);

    const std::string welcome = std::to_string((*byType.at({10, 511}))["giftboxSeq"].GetInt64());
    int coins = coin();
    EXPECT_EQ(take(welcome)["giftList"].Size(), 1u);
    EXPECT_EQ(errorCode(take(welcome)), 28);
    EXPECT_EQ(coin(), coins + 1000);
    // The clovers are full, so the friend's clover waits; the key of a map still locked goes.
    EXPECT_EQ(errorCode(take(std::to_string((*byType.at({12, 101}))["giftboxSeq"].GetInt64()))), 26);
    const rapidjson::Value& keyGift = *byType.at({12, 701});
    EXPECT_EQ(take(std::to_string(keyGift["giftboxSeq"].GetInt64()))["giftList"].Size(), 1u);
    // The key keeps its giver and its gift, at the next login too.
    auto keys = playerData();
    ASSERT_EQ(keys["playerData"]["mapUnlockKey"].Size(), 1u);
    const rapidjson::Value& key = keys["playerData"]["mapUnlockKey"][0];
    EXPECT_EQ(key["mapId"].GetInt(), 2);
    EXPECT_EQ(key["fromPlayerId"].GetString(), std::string(keyGift["sendPlayerId"].GetString()));
    EXPECT_EQ(key["fromGiftboxSeq"].GetInt64(), keyGift["giftboxSeq"].GetInt64());
}

}  // namespace
