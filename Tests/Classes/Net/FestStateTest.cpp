// The ranking fest: the running term and the status from the term masters and the clock, term results and the
// point ranking from the fest answers, the administrator's setting, rank bands, boosted pieces and the score-up
// bonus.
#include <gtest/gtest.h>

#include "Classes/Data/Info/EventTestSupport.h"
#include "Core/EventManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/PlayerData.h"
#include "Net/HttpInfo.h"

namespace {

using testing_support::EventDataTest;
using testing_support::loadTables;

// Server times and term bounds here are in milliseconds, so an hour is 3,600,000.
constexpr int64_t HOUR = 3'600'000;

// Gives each test a fest store with no results, point ranking or point rewards, and with the times
// at 30 and 1440. Tests add events and masters, set the clock with setNow and feed server answers
// through read, then look at the store.
class FestState : public EventDataTest {
protected:
    // The base set-up runs first, then the fest lists are emptied. The status tests count on the
    // aggregate time of 30 minutes set here: it makes the last 1800 seconds of a term the
    // aggregation period.
    void SetUp() override {
        EventDataTest::SetUp();
        events().clearFestRankingData();
        events().clearFestPointRankingData();
        events().clearFestPointRankingGetRewardData();
        events().festAggregateTime = 30;
        events().festRewardTime = 1440;
    }
    // Running the set-up again empties the lists and puts back the two times, which the
    // administrator's setting may have changed. The bonus and the player id are not part of the
    // set-up, so they are reset here. The base class is torn down last, because the lines before
    // it still use the store.
    void TearDown() override {
        SetUp();
        events().clearFestScoreBalloonBonus();
        GameManager::getInstance()->setMyPlayerId("");
        EventDataTest::TearDown();
    }
    // Applies an answer of the server to a reader of the store.
    template <class Reader>
    static void read(Reader reader, const char* text) {
        // The reader is a pointer to a member function of the store, so this one helper serves the
        // setting, the ranking, the stage result and the bonus answers.
        rapidjson::Document answer;
        JsonUtil::Parse(text, &answer);
        (events().*reader)(answer);
    }
};

// Turns each row into "player:rank:points", such as "a:2:30", and keeps the list's order, so one
// comparison checks both the values and the sorting.
std::vector<std::string> pointRows(const EventInfo& info) {
    std::vector<std::string> rows;
    for (const auto& row : info.festPointRankingDataList)
        rows.push_back(row->getPlayerId() + ":" + std::to_string(row->getRank()) + ":" +
                       std::to_string(row->getFesPoint()));
    return rows;
}

}  // namespace

// A term runs from its own start to the start of the next one, and the last term to one second
// before the event ends. A shared bound belongs to the earlier term: 2000 is still term 1 and 2001
// is term 2. With the event ending at 10,000, term 3 includes 9000 but not 9001. Before the first
// term and after the last the term is 4 and the end date 0.
TEST_F(FestState, TermsIncludeBothBoundsAndEndASecondBeforeTheFest) {
    loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 1000, "stageId": 11},
        {"eventId": "fes", "fesTermId": 2, "startDate": 2000}, {"eventId": "fes", "fesTermId": 3, "startDate": 3000},
        {"eventId": "other", "fesTermId": 1, "startDate": 0}])");
    addSubEvent("fes", 1, EventData::RANKING_FEST, 0, 10'000);
    // Only term 3 gets a result, so the current result must be null while term 1 or 2 runs.
    events().addFestData(3, 1, 40);
    const struct {
        int64_t now;
        int term;
        int64_t termEnd;
    } cases[] = {{500, 4, 0},       {1000, 1, 2000}, {2000, 1, 2000}, {2001, 2, 3000},
                 {9000, 3, 10'000}, {9001, 4, 0},    {10'000, 4, 0}};
    for (const auto& c : cases) {
        setNow(c.now);
        EXPECT_EQ(events().getFestTermId("fes"), c.term) << c.now;
        EXPECT_EQ(events().getCurrentTermEndDate("fes"), c.termEnd) << c.now;
        // Outside the terms the third term's result stays on show.
        EXPECT_EQ(events().getCurrentFestData("fes"), c.term == 3 || c.term == 4 ? events().getFestData(3) : nullptr)
            << c.now;
    }
    // 2500 lies between the starts of terms 2 and 3, so the running term's row is that of term 2.
    setNow(2500);
    EXPECT_EQ(events().getCurrentFestDetailMast("fes")->fesTermId, 2);
    EXPECT_EQ(events().getFestTermId("other"), EventInfo::NONE);  // not a fest in the event table
    // Asking for term 0 gives the row of term 1, the one with stage 11. A number past the last
    // term is not mapped in this way and gives null.
    EXPECT_EQ(events().getFestDetailMast("fes", 0)->stageId, 11);
    EXPECT_EQ(events().getFestDetailMast("fes", 3)->startDate, 3000);
    EXPECT_EQ(events().getFestDetailMast("fes", 4), nullptr);
    // A term row is not enough by itself: "other" has one in the masters, but no event was added
    // for it.
    EXPECT_EQ(events().getFestDetailMast("other", 1), nullptr);
}

// The time left in the term is cut to whole seconds and compared with the aggregate time, 30
// minutes or 1800 seconds. With 1801 seconds left the status still depends on whether the player
// has entered; from 1800 down to 0 it is AGGREGATING either way. One millisecond after the term's
// end the second term is running, and entry counts again.
TEST_F(FestState, StatusAggregatesInTheTermsLastHalfHour) {
    loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0},
        {"eventId": "fes", "fesTermId": 2, "startDate": 36000000}])");
    // Three events tell the outcomes apart: a fest with terms, a fest without term rows, and an
    // event of another type, which is not a fest at all.
    addSubEvent("fes", 1, EventData::RANKING_FEST, 0, 20 * HOUR);
    addSubEvent("bare", 1, EventData::RANKING_FEST, 0, 20 * HOUR);
    addSubEvent("plain", 1, EventData::POINT, 0, 20 * HOUR);
    // Equals the start of term 2 in the masters, 36,000,000 ms, which is what ends term 1.
    const int64_t termEnd = 10 * HOUR;
    const struct {
        int64_t now;
        bool entered;
        int status;
    } cases[] = {
        {termEnd - 1'801'000, false, EventInfo::NOT_ENTERED}, {termEnd - 1'801'000, true, EventInfo::ENTERED},
        {termEnd - 1'800'999, false, EventInfo::AGGREGATING},  // 1800.999 s truncate to 1800
        {termEnd - 1'800'000, true, EventInfo::AGGREGATING},  {termEnd, false, EventInfo::AGGREGATING},
        {termEnd + 1, false, EventInfo::NOT_ENTERED},         {20 * HOUR - 999, true, EventInfo::ENDED},
    };
    // The last case lies 999 ms before the event's end, inside its final second, so the fest reads
    // as ended although the player has a result.
    for (const auto& c : cases) {
        setNow(c.now);
        // The results are emptied for each case, or an entry made by an earlier case would carry
        // over into one that expects none.
        events().clearFestRankingData();
        if (c.entered) events().addFestData(1, 0, 3);
        EXPECT_EQ(events().getFestStatus("fes"), c.status) << c.now << " " << c.entered;
        // The entry check gives the same answer for an id that belongs to no event: it follows
        // from the stored results, not from the id.
        EXPECT_EQ(events().isFestEntry("anything"), c.entered);
    }
    setNow(HOUR);
    EXPECT_EQ(events().getFestStatus("bare"), EventInfo::ENDED);  // no term masters
    EXPECT_EQ(events().getFestStatus("plain"), EventInfo::NOT_FEST);
    EXPECT_EQ(events().getFestStatus("none"), EventInfo::NOT_FEST);
}

// The setting can replace the aggregate time, the reward time and the start dates of terms already
// in the masters. A moved start also moves the end of the term before it, and with that the period
// in which that term aggregates.
TEST_F(FestState, TheAdministratorSettingMovesTermsAndTheAggregateTime) {
    loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0},
        {"eventId": "fes", "fesTermId": 2, "startDate": 36000000}])");
    addSubEvent("fes", 1, EventData::RANKING_FEST, 0, 20 * HOUR);
    addSubEvent("fes", 2, EventData::FEST_POINT_MISSION, 0, 20 * HOUR);
    // Used as a format for the event type, so any other percent sign in it would have to be
    // doubled. The two elements disagree on the times and on term 2, which shows which one is
    // kept. Terms 9 and 0 have no row of their own in the masters.
    const char* setting = R"({"eventId": "fes", "type": %d, "adminFesInfo": [
        {"aggregateTime": 5, "rewardTime": 60, "adminFesDetailList": [{"fesTermId": 2, "startDate": 100}]},
        {"aggregateTime": 10, "rewardTime": 120, "adminFesDetailList": [{"fesTermId": 2, "startDate": 7200000},
            {"fesTermId": 9, "startDate": 1}, {"fesTermId": 0, "startDate": 1}]}]})";
    // The filled-in answer has to fit in 511 characters plus the terminator; snprintf would cut a
    // longer one, leaving incomplete JSON.
    char text[512];
    std::snprintf(text, sizeof text, setting, EventData::FEST_POINT_MISSION);
    read(&EventInfo::updateAdminFestInfoFromJson, text);  // only the fest's own element carries it
    // The answer names the right event id but the type of its point mission, so the times and term
    // 2's start stay as they were.
    EXPECT_EQ(events().getFestAggregateTime(), 30);
    EXPECT_EQ(events().getFestDetailMast("fes", 2)->startDate, 36'000'000);

    std::snprintf(text, sizeof text, setting, EventData::RANKING_FEST);
    read(&EventInfo::updateAdminFestInfoFromJson, text);
    EXPECT_EQ(events().getFestAggregateTime(), 10);  // the later element wins
    EXPECT_EQ(events().getFestRewardTime(), 120);
    // Looking up term 0 gives term 1, but the setting does not follow that rule: its entry for
    // term 0 with start 1 must leave term 1 at 0.
    EXPECT_EQ(events().getFestDetailMast("fes", 1)->startDate, 0);
    EXPECT_EQ(events().getFestDetailMast("fes", 2)->startDate, 2 * HOUR);
    // Term 1 now ends at 2 h and aggregates over its last ten minutes.
    setNow(2 * HOUR - 601'000);
    EXPECT_EQ(events().getFestStatus("fes"), EventInfo::NOT_ENTERED);
    // 600 seconds left equal the new ten minutes, and the limit itself belongs to the aggregation;
    // 601 seconds left did not.
    setNow(2 * HOUR - 600'000);
    EXPECT_EQ(events().getFestStatus("fes"), EventInfo::AGGREGATING);
    EXPECT_EQ(events().getCurrentTermEndDate("fes"), 2 * HOUR);

    // Neither an answer without the setting nor one for an event that does not exist may touch the
    // stored times, so the aggregate time stays 10.
    read(&EventInfo::updateAdminFestInfoFromJson, R"({"eventId": "fes", "type": 11})");
    read(&EventInfo::updateAdminFestInfoFromJson, R"({"eventId": "none", "type": 11, "adminFesInfo": [
        {"aggregateTime": 1, "rewardTime": 1}]})");
    EXPECT_EQ(events().getFestAggregateTime(), 10);
}

// A ranking answer replaces what is stored instead of adding to it. Terms, point rows, point
// rewards and players from before are dropped, then rebuilt from the answer, where repeated
// entries are merged.
TEST_F(FestState, TheRankingAnswerRebuildsResultsPointRankingAndPlayers) {
    EventManager listener;
    std::vector<std::string> heard;
    listener.addListener("event_UpdateFestRanking", [&](engine::EventCustom*) { heard.push_back("ranking"); });
    listener.addListener("event_UpdateFestPointRanking", [&](engine::EventCustom*) { heard.push_back("point"); });
    // This player and the reward after it are left over from before the answer, to show that both
    // are cleared.
    events().addFestPlayer("stale", "old", 0, "", 1, 0, 0, 0, 0, 0, 0, 0, 0, {}, {});
    events().addFestPointRankingGetRewardData(1, 1, 1);
    // The answer holds its terms out of order, a repeated player row, a repeated reward and a
    // player who appears in both point blocks, so sorting and merging are both put to work.
    read(&EventInfo::updateFestRankingFromJson, R"({"scoreBonusPoint": 721, "balloonBonusCount": 4,
        "fesDataList": [
            {"fesTermId": 2, "fixFlag": 1, "myRank": 7, "fesRankingList": [
                {"playerId": "p-1", "rank": 7, "score": 900}, {"playerId": "b", "rank": 1, "score": 5000,
                "status": 2}, {"playerId": "p-1", "rank": 6, "score": 950}],
             "fesGetRewardList": [{"rewardType": 1, "commodityId": 511, "paramId": 0, "amount": 100},
                {"rewardType": 1, "commodityId": 511, "paramId": 0, "amount": 100},
                {"rewardType": 2, "commodityId": 512, "paramId": 0, "amount": 5}]},
            {"fesTermId": 1, "fixFlag": 1, "myRank": 3}],
        "fesPointRankingDataList": [
            {"fesPointRankingList": [{"playerId": "c", "rank": 5, "fesPoint": 10},
                {"playerId": "a", "rank": 2, "fesPoint": 30}],
             "fesPlayerList": [{"playerId": "c", "userName": "C", "facebookFlg": 1, "facebookPictureUrl": "u",
                "pictureId": 4, "titleId": 2, "totalLoginDays": 9, "stageId": 30, "stageFlagCount": 1,
                "stageGreatFlagCount": 2, "stageRainbowFlagCount": 3, "myMipoIdList": [{"mipoId": 5}],
                "titleList": [{"titleId": 8}]}],
             "fesPointRankingGetRewardList": [{"commodityId": 503, "paramId": 0, "amount": 2}]},
            {"fesPointRankingList": [{"playerId": "d", "rank": 3, "fesPoint": 20},
                {"playerId": "c", "rank": 1, "fesPoint": 99}]}],
        "fesPlayerList": [{"playerId": "b", "userName": "B", "friendStatus": 1, "myBackgroundMipoId": 6}]})");
    // Each of the two point blocks sends its own event, and the ranking event follows once at the
    // end. A listener for the point ranking may therefore run while the second block is still to
    // be read.
    EXPECT_EQ(heard, (std::vector<std::string>{"point", "point", "ranking"}));
    EXPECT_EQ(events().scoreBonusPoint, 721);
    EXPECT_EQ(events().balloonBonusCount, 4);
    // The answer has no check date, so it reads as 0.
    EXPECT_EQ(events().scoreBonusPointCheckDate, 0);

    ASSERT_EQ(events().festDataList.size(), 2u);
    EXPECT_EQ(events().festDataList[0]->getFesTermId(), 1);  // kept in term order
    const FestData* second = events().getFestData(2);
    // Three rows arrive but p-1 is in two of them, so two remain, and the later values, rank 6 and
    // score 950, replace rank 7 and score 900.
    ASSERT_EQ(second->rankingDataList.size(), 2u);
    EXPECT_EQ(second->rankingDataList[0]->getRank(), 6);  // the player's row is set again in place
    EXPECT_EQ(second->rankingDataList[1]->getStatus(), 2);
    EXPECT_EQ(second->getRewardDataList.size(), 2u);  // an equal reward is kept once
    // Only the rewards received in that term count: term 2 got types 1 and 2, while term 1 came
    // without a reward list.
    EXPECT_TRUE(second->isRewardType(2));
    EXPECT_FALSE(events().getFestData(1)->isRewardType(1));

    // New point rows are sorted in; a player of both blocks takes the second values and keeps its place.
    EXPECT_EQ(pointRows(events()), (std::vector<std::string>{"a:2:30", "d:3:20", "c:1:99"}));
    // The reward added before the answer is gone, and the one from the first block remains even
    // though the second block has no reward list.
    ASSERT_EQ(events().festPointRankingGetRewardDataList.size(), 1u);
    EXPECT_EQ(events().festPointRankingGetRewardDataList[0]->getCommodityId(), 503);

    EXPECT_EQ(events().getFestPlayer("stale"), nullptr);
    // This player comes from the list inside the first point block, player b from the list at the
    // top of the answer; both end up in the same store.
    const FriendData* c = events().getFestPlayer("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getFacebookFlg(), 1);
    // The answer gives c no friend status, and a missing one reads as -1, not 0.
    EXPECT_EQ(c->getFriendStatus(), -1);
    EXPECT_EQ(c->getStageRainbowFlagCount(), 3);
    EXPECT_EQ(c->getMyMipoIdList(), std::vector<int>{5});
    EXPECT_EQ(c->getTitleIdList(), std::vector<int>{8});
    // The player record does not take its rank from the point ranking: c's last row there has rank
    // 1, yet the rank here stays 0.
    EXPECT_EQ(c->getRank(), 0);
    EXPECT_EQ(events().getFestPlayer("b")->getMyBackgroundMipoId(), 6);

    GameManager::getInstance()->setMyPlayerId("p-1");
    // The player's own row is looked up in the running term. At 2000 that is term 2, which started
    // at 1000, so the row found is p-1's merged one with score 950.
    loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0},
        {"eventId": "fes", "fesTermId": 2, "startDate": 1000}])");
    addSubEvent("fes", 1, EventData::RANKING_FEST, 0, 100 * HOUR);
    setNow(2000);
    ASSERT_NE(events().getMyFestRankingData("fes"), nullptr);
    EXPECT_EQ(events().getMyFestRankingData("fes")->getScore(), 950);

    // An answer without terms leaves the player not entered.
    read(&EventInfo::updateFestRankingFromJson, R"({})");
    // An empty answer still clears what the last one stored, so the running fest goes back to
    // NOT_ENTERED.
    EXPECT_TRUE(events().festDataList.empty());
    EXPECT_TRUE(events().festPointRankingDataList.empty());
    EXPECT_EQ(events().getFestStatus("fes"), EventInfo::NOT_ENTERED);
}

// A stage result touches one term only. It sets the rank and replaces the ranking rows, but keeps
// the fix flag and the rewards the term already has.
TEST_F(FestState, AStageResultSetsOneTermAndTheRanks) {
    events().addFestData(2, 1, 9)->addFestGetRewardData(1, 511, 0, 10);
    // A row of another player that the result does not mention. It must be gone afterwards, since
    // the rows are replaced and not merged.
    events().getFestData(2)->addFestRankingData("x", 1, 1, 0);
    read(&EventInfo::updateFestResultFromJson, R"({"preRank": 5, "nowRank": 3, "fesTermId": 2,
        "fesRankingList": [{"playerId": "p-1", "rank": 3, "score": 1200}], "balloonBonusCount": 2,
        "fesPlayerList": [{"playerId": "p-1", "userName": "me"}]})");
    const FestData* term = events().getFestData(2);
    EXPECT_EQ(term->getMyRank(), 3);
    EXPECT_EQ(term->getFixFlag(), 1);
    EXPECT_EQ(term->getRewardDataList.size(), 1u);
    ASSERT_EQ(term->rankingDataList.size(), 1u);
    EXPECT_EQ(term->rankingDataList[0]->getPlayerId(), "p-1");
    EXPECT_EQ(events().getFestPlayer("p-1")->getUserName(), "me");
    EXPECT_EQ(events().balloonBonusCount, 2);
    EXPECT_EQ(events().scoreBonusPoint, 0);

    // Without a term the result is term 1's, created with fix flag 0 and sorted in.
    read(&EventInfo::updateFestResultFromJson, R"({"nowRank": 4})");
    ASSERT_EQ(events().festDataList.size(), 2u);
    EXPECT_EQ(events().festDataList[0]->getFesTermId(), 1);
    EXPECT_EQ(events().festDataList[0]->getFixFlag(), 0);
    EXPECT_EQ(events().festDataList[0]->getMyRank(), 4);

    // A rank-up needs an earlier rank above 0 and a smaller new one: 5 to 3 is a rise, 5 to 5 and
    // 3 to 5 are not. An earlier rank of 0, given or missing, never counts as one, not even with
    // the new rank 1.
    const struct {
        const char* answer;
        bool rankUp;
    } cases[] = {{R"({"preRank": 5, "nowRank": 3})", true},
                 {R"({"preRank": 0, "nowRank": 5})", false},
                 {R"({"preRank": 5, "nowRank": 5})", false},
                 {R"({"preRank": 3, "nowRank": 5})", false},
                 {R"({"nowRank": 1})", false}};
    for (const auto& c : cases) {
        read(&EventInfo::updateFestResultFromJson, c.answer);
        EXPECT_EQ(events().isFestRankUp(), c.rankUp) << c.answer;
    }
}

// Ranks map to sets and sets to bands, with separate tables for the term ranking and the point
// ranking. Both agree up to rank 8; rank 9 is still set 4 for the term but already set 5 for the
// points.
TEST_F(FestState, RankBands) {
    using R = EventInfo::RankRange;
    // Ranks 1 to 3 are sets of their own, and their range has 0 as its upper end. Ranks of 0 or
    // below come back unchanged as the set, with the range {0, 0}. Past the last band the set is
    // 0: from rank 100 in the term ranking and from 21 in the point ranking.
    const struct {
        int rank;
        int set;
        R range;
        int pointSet;
    } ranks[] = {{-3, -3, {0, 0}, -3}, {0, 0, {0, 0}, 0},    {1, 1, {1, 0}, 1},    {3, 3, {3, 0}, 3},
                 {4, 4, {4, 10}, 4},   {8, 4, {4, 10}, 4},   {9, 4, {4, 10}, 5},   {10, 4, {4, 10}, 5},
                 {11, 5, {11, 25}, 5}, {20, 5, {11, 25}, 5}, {21, 5, {11, 25}, 0}, {26, 6, {26, 50}, 0},
                 {51, 7, {51, 99}, 0}, {99, 7, {51, 99}, 0}, {100, 0, {0, 0}, 0}};
    for (const auto& r : ranks) {
        EXPECT_EQ(EventInfo::getFestRankToSet(r.rank), r.set) << r.rank;
        EXPECT_EQ(EventInfo::getFestRankRange(r.rank), r.range) << r.rank;
        EXPECT_EQ(EventInfo::getFestPointRankToSet(r.rank), r.pointSet) << r.rank;
    }
    // Going from set to band, an unknown set differs between the two: 12 gives the last term band,
    // 51 to 99, but {0, 0} for the points.
    const struct {
        int n;
        R term;
        R point;
    } sets[] = {{0, {0, 0}, {0, 0}},   {1, {1, 0}, {1, 0}},   {4, {4, 10}, {4, 8}},  {5, {11, 25}, {9, 20}},
                {6, {26, 50}, {0, 0}}, {7, {51, 99}, {0, 0}}, {12, {51, 99}, {0, 0}}};
    for (const auto& s : sets) {
        EXPECT_EQ(EventInfo::getFestRankSet(s.n), s.term) << s.n;
        EXPECT_EQ(EventInfo::getFestPointRankSet(s.n), s.point) << s.n;
    }
}

// Reward rows are found by event id alone, without a running fest. The boosted pieces need one, so
// they are read before the fest is added, while it runs and in its last second.
TEST_F(FestState, RewardsAndBoostedPiecesOfTheRunningFest) {
    loadTables(R"("MastEventFesRankingReward": [
            {"eventId": "fes", "fesTermId": 1, "rewardType": 1, "rankDispOrder": 4, "commodityId": 511},
            {"eventId": "fes", "fesTermId": 1, "rewardType": 2, "rankDispOrder": 1, "commodityId": 512},
            {"eventId": "fes", "fesTermId": 1, "rewardType": 1, "rankDispOrder": 4, "commodityId": 503},
            {"eventId": "fes", "fesTermId": 2, "rewardType": 2, "rankDispOrder": 1, "commodityId": 101}],
        "MastEventFesBoostMipo": [{"eventId": "fes", "boostId": 1, "mipoId": 7}, {"eventId": "fes", "boostId": 2,
            "mipoId": 8}, {"eventId": "fes", "boostId": 1, "mipoId": 9}],
        "MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0}])");
    std::vector<int> commodities;
    // The arguments are event, term, reward type and display order. Both matching rows come back
    // in table order, 511 before 503.
    for (const auto* row : events().getFestRankingRewardList("fes", 1, 1, 4)) commodities.push_back(row->commodityId);
    EXPECT_EQ(commodities, (std::vector<int>{511, 503}));
    // The lucky rewards are the rows of type 2. Term 2 has one as well, 101, which must not show
    // up for term 1.
    ASSERT_EQ(events().getFestRankLucky("fes", 1).size(), 1u);
    EXPECT_EQ(events().getFestRankLucky("fes", 1)[0]->commodityId, 512);
    EXPECT_TRUE(events().getFestRankingRewardList("none", 1, 1, 4).empty());

    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    setNow(HOUR);
    EXPECT_EQ(events().getFestMipoBoost(1), 0);  // no fest runs
    player->updateFestScoreUpMipoIdList();
    EXPECT_TRUE(player->festScoreUpMipoIdList.empty());

    addSubEvent("fes", 1, EventData::RANKING_FEST, 0, 10 * HOUR);
    // Boost 1 has the pieces 7 and 9, and the first in the table is returned. A boost without a
    // piece gives 0.
    EXPECT_EQ(events().getFestMipoBoost(1), 7);
    EXPECT_EQ(events().getFestMipoBoost(2), 8);
    EXPECT_EQ(events().getFestMipoBoost(3), 0);
    player->updateFestScoreUpMipoIdList();
    // The player's list takes the pieces of both boosts, so 9 is in it although the lookup by
    // boost never returns it.
    EXPECT_EQ(player->festScoreUpMipoIdList, (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(player->isFestScoreUpMipoId(8));
    // A stage play rebuilds the list before it goes out.
    player->festScoreUpMipoIdList.clear();
    // The list was emptied just before, so only the request can have filled it. The queued request
    // itself is not needed and is dropped.
    GameManager::getInstance()->reqStagePlay(1, {}, {}, false, true, nullptr);
    HttpInfo::getInstance()->removeAllQueue();
    EXPECT_EQ(player->festScoreUpMipoIdList, (std::vector<int>{7, 8, 9}));
    setNow(10 * HOUR - 999);  // the fest has ended for its state, though it still runs
    player->updateFestScoreUpMipoIdList();
    EXPECT_TRUE(player->festScoreUpMipoIdList.empty());
}

// The points run through steps of 720, 600, 480, 360 and 240, which end at 720, 1320, 1800, 2160
// and 2400. A step includes its last point: 720 is step 1 and 721 is step 2. The part time is what
// remains after the earlier steps, so 1320 gives 1320 - 720 = 600.
TEST_F(FestState, ScoreUpBonusSteps) {
    const struct {
        int points;
        int step;
        int percent;
        int partTime;
    } cases[] = {{-5, 0, 0, -5},   {0, 0, 0, 0},       {1, 1, 1, 1},     {720, 1, 1, 720},
                 {721, 2, 3, 1},   {1320, 2, 3, 600},  {1321, 3, 6, 1},  {1800, 3, 6, 480},
                 {1801, 4, 10, 1}, {2160, 4, 10, 360}, {2161, 5, 15, 1}, {2500, 5, 15, 340}};
    // The last step has no upper end: 2500 stays in step 5 with 2500 - 2160 = 340, more than the
    // step's length of 240. Negative points give step 0 and come back unchanged as the part time.
    for (const auto& c : cases) {
        EXPECT_EQ(EventInfo::getFestScoreBonusIndex(c.points), c.step) << c.points;
        EXPECT_EQ(EventInfo::getFestScoreBonusPercent(c.points), c.percent) << c.points;
        EXPECT_EQ(EventInfo::getScoreupBonusPartTime(c.points), c.partTime) << c.points;
    }
    // Indexed by step; 0 and 6 lie outside the five steps and have length 0.
    const int lengths[] = {0, 720, 600, 480, 360, 240, 0};
    for (int step = 0; step <= 6; ++step) EXPECT_EQ(EventInfo::getScoreupBonusPartMaxTime(step), lengths[step]);

    read(&EventInfo::updateFestScoreBalloonBonus,
         R"({"scoreBonusPoint": 1500, "scoreBonusPointCheckDate": 1700000000123, "balloonBonusCount": 3})");
    // Without an argument the same functions use the stored points: 1500 lies between 1320 and
    // 1800, so step 3, 6 percent and 1500 - 1320 = 180.
    EXPECT_TRUE(events().isScoreBonusPoint());
    EXPECT_EQ(events().getFestScoreBonusIndex(), 3);
    EXPECT_EQ(events().getFestScoreBonusPercent(), 6);
    EXPECT_EQ(events().getScoreupBonusPartTime(), 180);
    // The date is in milliseconds and does not fit in 32 bits, so it has to be read as a 64-bit
    // number.
    EXPECT_EQ(events().scoreBonusPointCheckDate, 1'700'000'000'123);
    // Each member missing from an answer reads as 0.
    read(&EventInfo::updateFestScoreBalloonBonus, R"({"balloonBonusCount": 2})");
    EXPECT_FALSE(events().isScoreBonusPoint());
    EXPECT_EQ(events().scoreBonusPointCheckDate, 0);
    EXPECT_EQ(events().balloonBonusCount, 2);
}
