// The sample dojo: the running season on every event list, a new player unranked among the dojo crowd, and the
// veteran's finished seasons, each certified once with its result and reward and kept as a record.
#include <gtest/gtest.h>

#include <string>

#include "LocalServer/ServerFixture.h"

namespace {

constexpr int64_t SEASON_MS = 14LL * 24 * 3600 * 1000;

class DojoTest : public ServerTest {
protected:
    // The id of the running season, from the event list every answer carries.
    std::string seasonId() {
        rapidjson::Document answer = playerData();
        for (const auto& event : answer["eventList"].GetArray()) {
            if (event["type"].GetInt() == 16) return event["eventId"].GetString();
        }
        return {};
    }
    rapidjson::Document dojoInfo() { return post("/eventDojo/getDojoInfo", "\"eventId\":\"" + seasonId() + "\""); }
};

TEST_F(DojoTest, ANewPlayerIsUnrankedInARunningSeasonAndAnOtherSeasonIsRefused) {
    newPlayer();
    const std::string id = seasonId();
    ASSERT_FALSE(id.empty());
    rapidjson::Document answer = dojoInfo();
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["dojoLevel"].GetInt(), -1);
    EXPECT_EQ(answer["dojoLevelResultList"].Size(), 0u);
    EXPECT_EQ(answer["dojoLevelRecordList"].Size(), 0u);
    const auto& rows = answer["dojoLevelRankingList"].GetArray();
    ASSERT_GT(rows.Size(), 0u);
    // Equal levels share a rank; every row names its player.
    for (rapidjson::SizeType i = 1; i < rows.Size(); ++i) {
        EXPECT_GE(rows[i - 1]["dojoLevel"].GetInt(), rows[i]["dojoLevel"].GetInt());
        const int expected = rows[i - 1]["dojoLevel"].GetInt() == rows[i]["dojoLevel"].GetInt()
                                 ? rows[i - 1]["rank"].GetInt()
                                 : int(i) + 1;
        EXPECT_EQ(rows[i]["rank"].GetInt(), expected);
        EXPECT_TRUE(rows[i].HasMember("userName"));
    }
    EXPECT_EQ(code(post("/eventDojo/getDojoInfo", "\"eventId\":\"dj999\"")), 10902);
}

TEST_F(DojoTest, AFinishedSeasonIsCertifiedOnceAndStaysAsARecord) {
    restartServer(true);
    newPlayer();
    rapidjson::Document first = dojoInfo();
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(first["dojoLevel"].GetInt(), 12);
    ASSERT_EQ(first["dojoLevelResultList"].Size(), 1u);
    const auto& result = first["dojoLevelResultList"][0];
    EXPECT_EQ(result["dojoLevel"].GetInt(), 20);
    EXPECT_GT(result["rank"].GetInt(), 0);
    ASSERT_EQ(result["dojoLevelRankingRewardList"].Size(), 1u);
    EXPECT_NE(result["dojoLevelRankingRewardList"][0]["commodityId"].GetInt(), 0);
    EXPECT_EQ(first["dojoLevelRecordList"].Size(), 2u);
    EXPECT_EQ(code(dojoInfo()), 0);
    EXPECT_EQ(dojoInfo()["dojoLevelResultList"].Size(), 0u);

    const std::string before = seasonId();
    server_.advanceClock(SEASON_MS);
    EXPECT_NE(seasonId(), before);
    EXPECT_EQ(playerData()["dojoResultNoticeFlag"].GetInt(), 1);
    rapidjson::Document next = dojoInfo();
    ASSERT_EQ(next["dojoLevelResultList"].Size(), 1u);
    EXPECT_EQ(next["dojoLevelResultList"][0]["dojoLevel"].GetInt(), 12);
    EXPECT_EQ(std::string(next["dojoLevelResultList"][0]["eventId"].GetString()), before);
    EXPECT_EQ(next["dojoLevelRecordList"].Size(), 3u);
    EXPECT_EQ(next["dojoLevel"].GetInt(), -1);
    EXPECT_EQ(playerData()["dojoResultNoticeFlag"].GetInt(), 0);
}

}  // namespace
