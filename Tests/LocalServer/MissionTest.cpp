// Missions: the day's mission rides on the player document, the same all day; the missions across every area
// run in their events' fortnights.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocalServer/Players.h"
#include "LocalServer/ServerFixture.h"

namespace {

class MissionTest : public ServerTest {};

TEST_F(MissionTest, TheDaysMissionIsTheSameAllDayAndChangesTheNextDay) {
    newPlayer();
    auto first = post("/player/getPlayerAllData");
    ASSERT_TRUE(first.HasMember("dailyMissionProgress"));
    const auto& mission = first["dailyMissionProgress"];
    EXPECT_GT(mission["count"].GetInt(), 0);
    EXPECT_EQ(mission["currentCount"].GetInt(), 0);
    const int id = mission["dailyMissionId"].GetInt();
    EXPECT_EQ(post("/mission/daily/lot")["dailyMissionProgress"]["dailyMissionId"].GetInt(), id);
    server_.advanceClock(24LL * 3600 * 1000);
    EXPECT_NE(post("/mission/daily/lot")["dailyMissionProgress"]["dailyMissionId"].GetInt(), id);
}

// A mission that names a piece names one the player owns, so its text is never left without the name; the
// others name nothing.
TEST_F(MissionTest, TheDaysMissionNamesAnOwnedPieceOrNothing) {
    newPlayer();
    std::set<int> owned;
    const rapidjson::Document data = playerData();  // kept: the loop reads into it
    for (auto& p : data["playerMipo"].GetArray()) owned.insert(p["mipoId"].GetInt());
    std::set<int> kinds;
    for (int day = 0; day < 4; ++day) {
        auto lot = post("/mission/daily/lot");
        const auto& mission = lot["dailyMissionProgress"];
        const int id = mission["dailyMissionId"].GetInt(), target = mission["targetId"].GetInt();
        kinds.insert(id);
        if (id == 2) {  // "使用 name count 次"
            EXPECT_TRUE(owned.count(target)) << "day " << day << ": " << target;
        } else {
            EXPECT_EQ(target, -1) << "day " << day;
        }
        server_.advanceClock(24LL * 3600 * 1000);
    }
    EXPECT_EQ(kinds.size(), 2u);
}

// The day's mission counts what it names once the game says its daily missions are open: each cleared stage
// for the stage mission, each skill of the named piece for the piece mission. The step that completes it says so
// once and sends its reward to the gift box, and nothing counts after it; the next day's mission starts at 0.
TEST_F(MissionTest, TheDaysMissionCountsWhatItNamesOnceItIsOpen) {
    newPlayer();
    auto today = [this] { return post("/mission/daily/lot")["dailyMissionProgress"]["dailyMissionId"].GetInt(); };
    if (today() != 1) server_.advanceClock(localserver::DAY_MS);
    ASSERT_EQ(today(), 1);  // "通關 count 次"
    auto progress = [](const rapidjson::Document& answer) {
        if (!answer.HasMember("dailyMissionProgress")) return std::make_pair(-1, -1);
        const auto& p = answer["dailyMissionProgress"];
        return std::make_pair(p["currentCount"].GetInt(), p["isJustAchieved"].GetInt());
    };
    auto missionGifts = [this] {
        std::vector<std::pair<int, int>> gifts;
        auto box = post("/giftbox/getGiftBoxList");
        for (auto& g : box["giftList"].GetArray()) {
            if (g["type"].GetInt() == static_cast<int>(localserver::GiftType::Mission) &&
                std::string(g["giftboxMessage"].GetString()) == "每日任務獎勵")
                gifts.emplace_back(g["commodityId"].GetInt(), g["number"].GetInt());
        }
        return gifts;
    };
    using Seen = std::pair<int, int>;
    EXPECT_EQ(progress(clearStage(1, 1)), Seen(-1, -1));  // before the daily missions open
    dailyMissionIsValid_ = 1;
    EXPECT_EQ(progress(clearStage(2, 1)), Seen(1, 0));
    EXPECT_EQ(progress(clearStage(3, 0, 0)), Seen(-1, -1));  // a failed play
    EXPECT_EQ(progress(clearStage(3, 1)), Seen(2, 0));
    EXPECT_TRUE(missionGifts().empty());
    const int coins = coin();
    EXPECT_EQ(progress(clearStage(2, 1)), Seen(3, 1));  // a stage cleared again counts too
    EXPECT_EQ(coin(), coins);
    EXPECT_EQ(missionGifts(), (std::vector<std::pair<int, int>>{{511, 300}}));
    EXPECT_EQ(progress(clearStage(4, 1)), Seen(-1, -1));
    EXPECT_EQ(progress(post("/mission/daily/lot")), Seen(3, 0));
    EXPECT_EQ(missionGifts().size(), 1u);

    // The piece mission of the next day counts the named piece's skills alone.
    server_.advanceClock(localserver::DAY_MS);
    const auto lot = post("/mission/daily/lot");
    ASSERT_EQ(lot["dailyMissionProgress"]["dailyMissionId"].GetInt(), 2);  // "使用 name count 次"
    EXPECT_EQ(progress(lot), Seen(0, 0));
    EXPECT_EQ(progress(clearStage(5, 1)), Seen(-1, -1));
    const int named = lot["dailyMissionProgress"]["targetId"].GetInt();
    int other = 0;
    const rapidjson::Document data = playerData();  // kept: the loop reads into it
    for (auto& p : data["playerMipo"].GetArray())
        if (p["mipoId"].GetInt() != named) other = p["mipoId"].GetInt();
    ASSERT_NE(other, 0);
    auto started = post("/stagePlay/stagePlay",
                        "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
                        "\"langId\":3,\"forcePlayFlg\":1");
    auto skill = [&](int piece) {
        return post("/stagePlay/useSkill", "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64()) +
                                               ",\"mipoId\":" + std::to_string(piece));
    };
    EXPECT_EQ(progress(skill(other)), Seen(-1, -1));
    EXPECT_EQ(progress(skill(named)), Seen(1, 0));
    EXPECT_EQ(progress(skill(named)), Seen(2, 0));
    EXPECT_EQ(progress(skill(named)), Seen(3, 1));
    EXPECT_EQ(missionGifts(), (std::vector<std::pair<int, int>>{{101, 1}, {511, 300}}));

    // The stage mission comes round again two days on, from nothing.
    server_.advanceClock(localserver::DAY_MS);
    EXPECT_EQ(progress(post("/mission/daily/lot")), Seen(0, 0));
    EXPECT_EQ(progress(clearStage(1, 1)), Seen(1, 0));
}

using localserver::DAY_MS;
constexpr int64_t JUNE_2026 = 1780272000000LL, NOVEMBER_2026 = 1793491200000LL;

// Each event of missions across every area runs in its own fortnight with the missions of its own groups; a
// reward is claimed only from the event that runs, and the mission that counts received missions counts only
// those of its own event.
TEST_F(MissionTest, EachAllAreaMissionEventRunsInItsFortnightWithItsOwnMissions) {
    newPlayer();
    for (int stage = 1; stage <= 5; ++stage) server_.setStageStar(stage, 3);
    auto look = [this] {
        std::map<std::string, int> events;
        std::map<int, int> progress;
        const auto data = playerData();
        for (auto& e : data["eventList"].GetArray()) {
            const std::string id = e["eventId"].GetString();
            if (id == "ev003" || id == "ev004") events[id] = e["type"].GetInt();
        }
        for (auto& m : data["eventAllAreaMissionProgress"].GetArray())
            progress[m["eventAllAreaMissionId"].GetInt()] = m["currentCount"].GetInt();
        return std::make_pair(events, progress);
    };
    auto claim = [this](const char* eventId, const std::string& ids) {
        return code(post("/event/allAreaMissionGetReward",
                         std::string("\"eventId\":\"") + eventId + "\",\"eventAllAreaMissionIdList\":[" + ids + "]"));
    };
    now_ = JUNE_2026 + 2 * DAY_MS;
    server_.setClock(now_);
    auto [events, progress] = look();
    EXPECT_EQ(events, (std::map<std::string, int>{{"ev004", 15}}));
    EXPECT_EQ(progress, (std::map<int, int>{{7, 3}, {8, 5}, {9, 15}, {10, 15}}));
    EXPECT_EQ(claim("ev003", "1"), 10902);
    EXPECT_NE(claim("ev004", "1"), 0);   // the other event's mission
    EXPECT_NE(claim("ev004", "10"), 0);  // not achieved
    const int coins = coin();
    const auto claimed =
        post("/event/allAreaMissionGetReward", R"("eventId":"ev004","eventAllAreaMissionIdList":[7,8,9])");
    ASSERT_EQ(code(claimed), 0);
    EXPECT_EQ(coin(), coins + 200);
    auto materialsIn = [](const rapidjson::Value& answer) {
        std::map<int, int> materials;
        for (auto& m : answer["gardeningMaterialList"].GetArray())
            materials[m["materialId"].GetInt()] = m["materialCount"].GetInt();
        return materials;
    };
    const auto materials = materialsIn(playerData());
    EXPECT_EQ(materials.at(11), 3);
    EXPECT_EQ(materials.at(12), 3);
    EXPECT_EQ(materialsIn(claimed), materials);  // the claim's answer carries the garden's store
    EXPECT_NE(claim("ev004", "7"), 0);           // taken already

    now_ = NOVEMBER_2026 + 2 * DAY_MS;
    server_.setClock(now_);
    std::tie(events, progress) = look();
    EXPECT_EQ(events, (std::map<std::string, int>{{"ev003", 6}}));
    EXPECT_EQ(progress, (std::map<int, int>{{1, 3}, {2, 5}, {3, 15}, {4, 15}, {5, 0}, {6, 1}}));
    EXPECT_EQ(claim("ev004", "9"), 10902);
    ASSERT_EQ(claim("ev003", "1,2"), 0);
    EXPECT_EQ(look().second[5], 2);
}

}  // namespace
