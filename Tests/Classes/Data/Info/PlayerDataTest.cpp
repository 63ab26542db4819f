// The local player's holdings: analytics of changes, clover recovery and caps, item grants, the link markers,
// and the stage records with the progress they give.
#include "Data/Info/PlayerData.h"

#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/FileUtils.h"

namespace {

using testing_support::loadTables;

// One minute in milliseconds, the unit of the server time and of the recovery times.
constexpr int64_t MIN = 60'000;

// One analytics event as it left the player data, kept in order so that tests can check both the
// count and the contents.
struct Tracked {
    std::string name;
    engine::ValueMap properties;
};

// Most tests work on the fixture's own fresh PlayerData, and the analytics outlets are swapped for
// ones that write into its members. Tests whose code reads the player through GameManager use that
// shared one and have to clear it themselves.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSteppedTime(0);
        // Far enough from zero that times set in the past, up to 100 minutes back, remain
        // positive.
        setNow(1'000'000'000);
        // The reason is global and is attached to later events, so each test starts from a known
        // one, whatever ran before.
        PlayerAnalytics::setLastEventReason("test");
        // Returns the outlets it replaces. They are kept for TearDown, since these lambdas point
        // into the fixture and must not outlive it.
        saved = PlayerAnalytics::setOutlets(
            {[this](const std::string& name, const engine::ValueMap& props) {
                 tracked.push_back({name, props});
             },
             [this](const std::string& name, int value) { userProperties[name] = value; },
             [this](const std::string& key, const std::string& value) { published.emplace_back(key, value); }});
        // Lets the clover tests tell whether a change announced itself, and how often.
        events.addListener(GameEvent::ADD_CLOVER, [this](engine::EventCustom*) { ++addCloverEvents; });
    }
    void TearDown() override {
        // Has to happen while the fixture still exists; a report sent later would otherwise write
        // into destroyed members.
        PlayerAnalytics::setOutlets(std::move(saved));
        loadTables("");
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    static void setNow(int64_t ms) { GameManager::getInstance()->setServerTime(ms); }
    static int64_t now() { return GameManager::getInstance()->getRealCurrentTimeInMillisec(); }

    PlayerData player;
    std::vector<Tracked> tracked;
    std::map<std::string, int> userProperties;
    std::vector<std::pair<std::string, std::string>> published;
    EventManager events;
    int addCloverEvents = 0;
    PlayerAnalytics::Outlets saved;
};

}  // namespace

TEST_F(PlayerDataTest, CoinChangesFromZeroAreNotReported) {
    player.SetCoin(100);
    EXPECT_TRUE(tracked.empty());
    // Reports carry the size of the change, without a sign, and the event name tells the
    // direction: 100 to 150 is a gain of 50, then 150 to 20 is a consumption of 130.
    player.SetCoin(150);
    player.SetCoin(20);
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[0].name, "gold_get");
    EXPECT_EQ(tracked[0].properties["change_num"].asInt(), 50);
    EXPECT_EQ(tracked[0].properties["after_num"].asInt(), 150);
    EXPECT_EQ(tracked[0].properties["change_reason"].asString(), "test");
    EXPECT_EQ(tracked[1].name, "gold_consume");
    EXPECT_EQ(tracked[1].properties["change_num"].asInt(), 130);
    EXPECT_EQ(userProperties["current_gold"], 20);

    player.SetRuby(5);
    player.SetRuby(2);
    // Setting ruby from 0 to 5 added nothing, so just the drop to 2 joins the two coin events.
    ASSERT_EQ(tracked.size(), 3u);
    EXPECT_EQ(tracked[2].name, "diamond_consume");
    EXPECT_EQ(userProperties["current_diamond"], 2);
}

TEST_F(PlayerDataTest, UtReasonSilencesEveryReport) {
    // The fields are filled directly, without the setters, so that they stand above zero. The
    // changes below would then be reported under another reason.
    player.coin = 10;
    player.ruby = 10;
    player.clover = 1;
    // This reason text alone silences events and user properties; the values themselves still
    // change.
    PlayerAnalytics::setLastEventReason("初始化-ut");
    player.SetCoin(50);
    player.SetRuby(50);
    player.setClover(3);
    player.setItemNum(301, 4);
    EXPECT_TRUE(tracked.empty());
    EXPECT_TRUE(userProperties.empty());
    EXPECT_EQ(player.coin, 50);
    EXPECT_EQ(player.itemMap[301], 4);
}

TEST_F(PlayerDataTest, ItemsReportFromZeroAndCloversSetEnergy) {
    // Unlike coins, an item that rises from 0 is reported, here with both the change and the new
    // total at 3.
    player.setItemNum(302, 3);
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].name, "item_get");
    EXPECT_EQ(tracked[0].properties["item_id"].asInt(), 302);
    EXPECT_EQ(tracked[0].properties["item_name"].asString(), "ItemName");
    EXPECT_EQ(tracked[0].properties["change_num"].asInt(), 3);
    EXPECT_EQ(tracked[0].properties["after_num"].asInt(), 3);
    player.setItemNum(302, 1);
    EXPECT_EQ(tracked.back().name, "item_consume");
    EXPECT_EQ(player.itemMap[302], 1);

    player.setClover(2);  // from 0: reported as an item, no energy property
    EXPECT_EQ(tracked.back().properties["item_name"].asString(), "Clover");
    EXPECT_FALSE(userProperties.count("current_energy"));
    player.setClover(1);
    EXPECT_EQ(userProperties["current_energy"], 1);
    // The rise from 0 to 2 sends the event, the drop to 1 does not.
    EXPECT_EQ(addCloverEvents, 1);  // only the rise
}

TEST_F(PlayerDataTest, CloverRecoveryAddsFifteenMinutesPerClover) {
    struct Case {
        // dueAgo is how long ago the next clover was due, negative when it is still to come. 20
        // minutes overdue means clovers due 20 and 5 minutes ago, so 2 becomes 4. At 80 minutes
        // six would be due, but three fill the limit of 5, and the time moves by just those 45
        // minutes.
        int clover;
        int64_t dueAgo;
        int expected;
        int64_t movedBy;
        int events;
    } cases[] = {
        {2, 20 * MIN, 4, 30 * MIN, 2},
        {2, 80 * MIN, 5, 45 * MIN, 2},
        {4, 0, 5, 15 * MIN, 2},   // due exactly now
        {3, -1, 3, 0, 0},         // due a millisecond from now
        {5, 100 * MIN, 5, 0, 0},  // full: the stored time stays
        {7, 100 * MIN, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dueAgo);
        PlayerData p;
        p.clover = c.clover;
        p.nextCloverRecoveryTime = now() - c.dueAgo;
        addCloverEvents = 0;
        p.checkRecoveryClover();
        EXPECT_EQ(p.clover, c.expected);
        // The time moves on from the stored due time, not from now, so a started quarter of an
        // hour is kept: 20 minutes overdue plus 30 leaves 10 minutes to wait, not 15.
        EXPECT_EQ(p.nextCloverRecoveryTime, now() - c.dueAgo + c.movedBy);
        // The events do not count clovers: a recovery of one, two or three sends 2, and no
        // recovery sends none.
        EXPECT_EQ(addCloverEvents, c.events);
    }
    // The recovery leaves its own reason behind, and the last cases, which recover nothing, do not
    // change it.
    EXPECT_EQ(PlayerAnalytics::getLastEventReason(), "时间回复体力");
}

// A result held back for the map's reward animation shows the count the server holds when it shows: the
// clovers due by the clock before the answer are counted once, and those due after it are not lost.
TEST_F(PlayerDataTest, AHeldBackResultKeepsInStepWithTheCloverClock) {
    // clover is held at the start and answered is the server's count. dueIn, playFor and awayFor
    // are the wait for the next clover, the time until the answer and the time until the result
    // shows. In the second case the clover due at minute 10 is already in the answer at minute 20,
    // so 1 is shown and the next comes at minute 25, 300 seconds on.
    struct Case {
        const char* what;
        int clover, answered;
        int64_t dueIn, playFor, awayFor;
        int shown;
        int64_t secondsToNext;
    } cases[] = {
        {"away an hour and more on the result", 0, 0, 10 * MIN, 0, 75 * MIN, 5, 0},
        {"a clover came back during the play", 0, 1, 10 * MIN, 20 * MIN, 0, 1, int64_t{5} * 60},
        {"a first clear gives its clover back", 2, 3, 10 * MIN, 0, 0, 3, int64_t{10} * 60},
        {"given back, then one more by time", 3, 4, 10 * MIN, 0, 12 * MIN, 5, 0},
        {"given back up to full", 4, 5, 10 * MIN, 0, 20 * MIN, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData p;
        p.clover = c.clover;
        // Taken relative to the current time, because the clock runs on from one case to the next.
        p.nextCloverRecoveryTime = now() + c.dueIn;
        // The three result calls go in this order: init when the play starts, set when the answer
        // arrives, reflect when the result is shown. The clock moves between them, which is what
        // the cases vary.
        p.initStageResultUpdatedCoinAndClover();
        setNow(now() + c.playFor);
        p.setStageResultUpdatedCoinAndClover(100, c.answered);
        setNow(now() + c.awayFor);
        p.checkRecoveryClover();  // the map's header, each frame until its reward animation ends
        p.reflectStageResultUpdatedCoinAndClover();
        // A second check at the same moment must not add the same clovers again.
        p.checkRecoveryClover();
        EXPECT_EQ(p.clover, c.shown);
        EXPECT_EQ(p.getRemainingTimeBeforeRecoveryClover(), c.secondsToNext);
    }
}

TEST_F(PlayerDataTest, RemainingRecoveryTimeTruncatesAndIsZeroWhenFull) {
    player.clover = 3;
    // 1999 ms is cut to 1 second, and an overdue time is cut towards zero as well: -1999 gives -1,
    // not -2.
    player.nextCloverRecoveryTime = now() + 1999;
    EXPECT_EQ(player.getRemainingTimeBeforeRecoveryClover(), 1);
    player.nextCloverRecoveryTime = now() - 1999;
    EXPECT_EQ(player.getRemainingTimeBeforeRecoveryClover(), -1);
    // At 5 clovers the result is 0, although the stored time is still overdue.
    player.clover = 5;
    EXPECT_EQ(player.getRemainingTimeBeforeRecoveryClover(), 0);
}

TEST_F(PlayerDataTest, GrantsCapCloversAndDropItemsPastTheLimit) {
    // Clovers are cut to the limit: 4 + 3 gives 5, and 7 held falls to 5. Items are all or
    // nothing: 98 + 2 would pass 99, so the whole grant is dropped and 98 stays, while 97 + 2 just
    // fits.
    struct Case {
        int commodity, held, grant, expected;
    } cases[] = {
        {101, 4, 3, 5}, {101, 7, 1, 5}, {301, 98, 2, 98}, {301, 97, 2, 99}, {403, 0, 99, 99}, {402, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commodity * 1000 + c.held);
        PlayerData p;
        if (c.commodity == 101)
            p.clover = c.held;
        else if (c.held)
            p.itemMap[c.commodity] = c.held;
        p.addCommodity(c.commodity, c.grant);
        // For a dropped grant the lookup itself creates the entry, so a missing item reads as 0.
        EXPECT_EQ(c.commodity == 101 ? p.clover : p.itemMap[c.commodity], c.expected);
    }
    player.ruby = 5;
    player.freeRuby = 1;
    // 512 raises both counters: ruby from 5 to 15, and its free part from 1 to 11.
    player.addCommodity(512, 10);
    player.addCommodity(511, 7);
    player.addCommodity(503, 4);
    player.addCommodity(701, 1);
    EXPECT_EQ(player.ruby, 15);
    EXPECT_EQ(player.freeRuby, 11);
    EXPECT_EQ(player.coin, 7);
    EXPECT_EQ(player.gachaPoint, 4);
    // None of the four ids, 701 included, may end up as a counted item.
    EXPECT_TRUE(player.itemMap.empty());
}

TEST_F(PlayerDataTest, ResultCodesFollowTheHoldingLimits) {
    player.clover = 4;
    player.itemMap[401] = 99;
    player.itemMap[302] = 98;
    EXPECT_EQ(player.checkGetItemResultCode(101, 1), EGiftResultCode::RECEIVABLE);
    // The check refuses what a grant would merely cut: 4 + 2 passes the limit of 5, so the answer
    // is over limit although one clover would fit.
    EXPECT_EQ(player.checkGetItemResultCode(101, 2), EGiftResultCode::OVER_LIMIT);
    EXPECT_EQ(player.checkGetItemResultCode(401, 1), EGiftResultCode::OVER_LIMIT);
    EXPECT_EQ(player.checkGetItemResultCode(302, 1), EGiftResultCode::RECEIVABLE);
    // An item that is not held counts from 0, so 100 at once is over the limit of 99.
    EXPECT_EQ(player.checkGetItemResultCode(303, 100), EGiftResultCode::OVER_LIMIT);
    EXPECT_EQ(player.checkGetItemResultCode(511, 100000), EGiftResultCode::RECEIVABLE);
    // An end time equal to now still counts as running, so more endless time is refused; one
    // millisecond later it can be received.
    player.unlimitedCloverEndTime = now();
    EXPECT_EQ(player.checkGetItemResultCode(110, 1), EGiftResultCode::OVER_LIMIT);
    player.unlimitedCloverEndTime = now() - 1;
    EXPECT_EQ(player.checkGetItemResultCode(111, 1), EGiftResultCode::RECEIVABLE);
    EXPECT_TRUE(player.checkMultiGetItem(1101));
    EXPECT_FALSE(player.checkMultiGetItem(110));
}

TEST_F(PlayerDataTest, EndlessCloverReadsOnlyAPresentMember) {
    player.clover = 2;
    rapidjson::Document answer;
    // The answer lacks the member, so neither the end time nor the clovers may change.
    JsonUtil::Parse(R"({"coin": 3})", &answer);
    player.setUnlimitedCloverEndTime(answer);
    EXPECT_EQ(player.unlimitedCloverEndTime, 0);
    EXPECT_EQ(player.clover, 2);
    JsonUtil::Parse(("{\"unlimitedCloverEndTime\": " + std::to_string(now() + 1000) + "}").c_str(), &answer);
    player.setUnlimitedCloverEndTime(answer);
    // Starting an endless period also fills the clovers up to 5.
    EXPECT_EQ(player.clover, 5);
    EXPECT_TRUE(player.isCloverUnlimited());
    EXPECT_EQ(player.getRemainingUnlimitedCloverTime(), 1);
    // The period ended 1000 ms ago by now, which gives -1 second.
    engine::Clock::advanceMs(2000);
    EXPECT_FALSE(player.isCloverUnlimited());
    EXPECT_EQ(player.getRemainingUnlimitedCloverTime(), -1);
}

// An end time that is no whole 64-bit number of milliseconds never starts a period, nor ends a running one.
TEST_F(PlayerDataTest, EndlessCloverIgnoresAnEndTimeOfAnotherType) {
    const int64_t running = now() + 60000;
    // 18446744073709551615 is the largest unsigned 64-bit number and does not fit a signed one;
    // the quoted digits are a string, not a number.
    for (const char* odd : {"1.0", "1.5", "1e300", "18446744073709551615", "\"99999999999999\"", "true", "null"}) {
        player.clover = 2;
        // Each value is tried twice, first with no period and then over a running one, to see that
        // it neither starts nor ends a period.
        player.unlimitedCloverEndTime = 0;
        rapidjson::Document answer;
        JsonUtil::Parse((std::string("{\"unlimitedCloverEndTime\": ") + odd + "}").c_str(), &answer);
        player.setUnlimitedCloverEndTime(answer);
        EXPECT_FALSE(player.isCloverUnlimited()) << odd;
        EXPECT_EQ(player.clover, 2) << odd;
        player.unlimitedCloverEndTime = running;
        player.setUnlimitedCloverEndTime(answer);
        // 1.0 is the one value that is taken, as 1 ms. That lies long in the past, so it starts no
        // period above, but here it replaces the running end time.
        EXPECT_EQ(player.unlimitedCloverEndTime, odd == std::string("1.0") ? 1 : running) << odd;
    }
}

TEST_F(PlayerDataTest, ReservedCurrencyIsPaidWithItsReason) {
    player.coin = 100;
    player.ruby = 10;
    player.resurvedCoin = 30;
    player.resurvedRuby = 4;
    int cancels = 0;
    events.addListener(GameEvent::UPDATE_COIN_AT_ITEM_CANCEL, [&](engine::EventCustom*) { ++cancels; });
    // Takes the reserved amounts from the holdings, 100 - 30 and 10 - 4, and sets them to zero, so
    // a second call would have nothing left to pay.
    player.payResurvedCurrency();
    EXPECT_EQ(player.coin, 70);
    EXPECT_EQ(player.ruby, 6);
    EXPECT_EQ(player.resurvedCoin + player.resurvedRuby, 0);
    // Coin and ruby are paid together, and the cancel event is sent once, not once per currency.
    EXPECT_EQ(cancels, 1);
    ASSERT_EQ(tracked.size(), 2u);
    // The payment sets its own reason in place of the "test" from SetUp.
    EXPECT_EQ(tracked[0].properties["change_reason"].asString(), "关前购买成功");
}

TEST_F(PlayerDataTest, LinkMarkersAndConnectType) {
    auto& files = engine::FileUtils::getInstance();
    PlayerData::clearLinkingFlag();  // removing an absent marker is quiet
    PlayerData::setLinkingFlag();
    EXPECT_TRUE(PlayerData::isLinkingFlagON());
    // A marker is a small file in the writable path that holds the single byte 1.
    EXPECT_EQ(files.getStringFromFile(files.getWritablePath() + PlayerData::LINKING_FLAG_PATH), "\x01");
    // Linking and unlinking have separate markers, so setting one must not show as the other.
    EXPECT_FALSE(PlayerData::isUnlinkingFlagON());
    PlayerData::clearLinkingFlag();
    EXPECT_FALSE(PlayerData::isLinkingFlagON());

    // The type follows the platform's sign-in: Apple needs both its marker and its token.
    player.connectType = 1;
    player.checkConnectState();
    // No platform is signed in, so the stored type 1 does not survive the check.
    EXPECT_EQ(player.connectType, 0);
    PlayerData::setApplelinkingFlag();
    // This looks at the marker alone, while checkConnectState also wants the token; that is why
    // the type stays 0 until the token is set.
    EXPECT_TRUE(PlayerData::isAppleLoggedIn());
    player.checkConnectState();
    EXPECT_EQ(player.connectType, 0) << "a marker without a token is no sign-in";
    GameManager::getInstance()->setAppleToken("apple");
    player.checkConnectState();
    EXPECT_EQ(player.connectType, 3);
    EXPECT_EQ(player.getConnectTypeString(), "APPLE");
    EXPECT_EQ(player.getConnectToken(), "apple");
    // Drops marker, token and type together. If the marker and token stayed, the next
    // checkConnectState would bring type 3 back.
    player.logoutCurrentConnect();
    EXPECT_FALSE(PlayerData::isAppleLoggedIn());
    EXPECT_EQ(player.connectType, 0);
    EXPECT_EQ(player.getConnectToken(), "");
    EXPECT_EQ(GameManager::getInstance()->getAppleToken(), "") << "the sign-in is let go with its token";
    player.checkConnectState();
    EXPECT_EQ(player.connectType, 0);
    // 0 is no connection, and 4 and 9 have no name, so the three share the same answer.
    for (int type : {0, 4, 9}) {
        player.connectType = type;
        EXPECT_EQ(player.getConnectTypeString(), "NONE");
    }
    // The token lives in the GameManager singleton and would otherwise be seen by later tests.
    GameManager::getInstance()->setAppleToken("");
}

TEST_F(PlayerDataTest, ProgressFollowsClearedRecordsAndUnlockedMaps) {
    loadTables(R"("MastStage": [{"stageId": 1, "mapId": 1}, {"stageId": 2, "mapId": 1}, {"stageId": 3, "mapId": 1},
        {"stageId": 4, "mapId": 2}])");
    GameManager::getInstance()->setMyPlayerId("p1");
    player.userName = "Mipo";
    player.updateStageId();
    EXPECT_EQ(player.getClearedStageId(), 0);
    EXPECT_EQ(player.getProgressStageId(), 1);
    // Drops whatever the first update sent, so the checks below see later messages alone.
    published.clear();

    player.addPlayerStageData(1, 100, 3, 0);
    player.addPlayerStageData(2, 50, 0, 2);
    player.addPlayerStageData(3, 70, 1, 0);
    player.updateStageId();
    EXPECT_EQ(player.getClearedStageId(), 3);
    // Stage 3 is the last of map 1, and stage 4 lies on map 2, which is still locked, so progress
    // can't move past 3.
    EXPECT_EQ(player.getProgressStageId(), 3);
    EXPECT_TRUE(published.empty());
    EXPECT_TRUE(player.isUnlockedStage(3));
    EXPECT_FALSE(player.isUnlockedStage(4));

    player.lastUnlockedNormalMapId = 2;
    // The stage ids are stored results, so changing the unlocked map has no effect on them until
    // this runs again.
    player.updateStageId();
    EXPECT_EQ(player.getProgressStageId(), 4);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].first, "levelup");
    // Compared as plain text, so the order of the members counts too. roleLevel is the progress
    // stage, 4.
    EXPECT_EQ(published[0].second, R"({"roleId":"p1","roleName":"Mipo","partyName":"无帮派","roleLevel":4})");
    EXPECT_TRUE(player.isUnlockedMap(2));
    // The progress stage is open to play but has no cleared record yet.
    EXPECT_FALSE(player.isClearedStage(4));
    GameManager::getInstance()->clearMyPlayerData();
}

TEST_F(PlayerDataTest, RecordLookupsTakeTheFirstAndFlagsCountByMap) {
    loadTables(R"("MastStage": [{"stageId": 1, "mapId": 1}, {"stageId": 2, "mapId": 1}, {"stageId": 3, "mapId": 2}])");
    GameManager::getInstance()->clearMyPlayerData();
    // The shared player is needed here, because StageInfo looks up the flags there and not in the
    // fixture's player.
    PlayerData& mine = *GameManager::getInstance()->getMyPlayerData();
    mine.addPlayerStageData(1, 10, 0, 1);
    // A second record for stage 1, this time with 4 stars. The plain lookup finds the first
    // record, score 10; the cleared one skips it for having no stars and finds score 20.
    mine.addPlayerStageData(1, 20, 4, 0);
    mine.addPlayerStageData(2, 30, 2, 0);
    mine.addPlayerStageData(3, 40, 5, 0);
    EXPECT_EQ(mine.getPlayerStageData(1)->score, 10);
    EXPECT_EQ(mine.getPlayerClearedStageData(1)->score, 20);
    EXPECT_EQ(mine.getPlayerStageData(9), nullptr);
    // With one argument, records of at least 3 stars are counted over all maps: the 4 and the 5.
    // With a map in front, map 1 has just the 4.
    EXPECT_EQ(mine.getFlagCount(3), 2);
    EXPECT_EQ(mine.getFlagCount(1, 3), 1);
    // Stage 2 has 2 stars, which holds map 1 back.
    EXPECT_FALSE(mine.isFlagCompleted(1));
    EXPECT_TRUE(mine.isRainbowFlagCompleted(2));
    // The argument is a stage, and the answer depends on its whole map: stage 1 waits for stage 2,
    // while stage 3 is alone on map 2 and complete.
    EXPECT_FALSE(StageInfo::getInstance()->isChallengeableGreatFlag(1));
    EXPECT_TRUE(StageInfo::getInstance()->isChallengeableGreatFlag(3));
    // The lookup gives the stored record itself, so this edit is enough to complete map 1.
    mine.getPlayerStageData(2)->star = 3;
    EXPECT_TRUE(mine.isFlagCompleted(1));
    EXPECT_TRUE(StageInfo::getInstance()->isChallengeableGreatFlag(1));
    EXPECT_THROW(StageInfo::getInstance()->isChallengeableGreatFlag(7), std::out_of_range);
    mine.addPlayerStageData(8, 1, 3, 0);  // a stage without a master
    // Counting by map looks up the master of each record's stage, so one record without a master
    // makes the whole count throw.
    EXPECT_THROW(mine.getFlagCount(1, 3), std::out_of_range);
    GameManager::getInstance()->clearMyPlayerData();
}

TEST_F(PlayerDataTest, UnlockKeysAndTrialStages) {
    player.addMapUnlockKey(2, 1, "a", 1);
    player.addMapUnlockKey(2, 2, "b", 2);
    player.addMapUnlockKey(3, 1, "c", 3);
    EXPECT_FALSE(player.isMapUnlockKeyCompleted(2));
    // The third key completes map 2; map 3 still has one.
    player.addMapUnlockKey(2, 3, "d", 4);
    EXPECT_TRUE(player.isMapUnlockKeyCompleted(2));
    EXPECT_FALSE(player.isMapUnlockKeyCompleted(3));

    // Added in reverse order, so that the sort has work to do. Stage numbers start at 1, which
    // leaves 0 for a stage that is not listed.
    player.addTrialPlayerStageData(2, 502, 1);
    player.addTrialPlayerStageData(1, 501, 0);
    player.sortTrialPlayerStageDataList();
    EXPECT_EQ(player.getTrialPlayerStageNo(501), 1);
    EXPECT_EQ(player.getTrialPlayerStageNo(999), 0);
    player.clearTrialPlayerStageDataList();
    EXPECT_EQ(player.getTrialPlayerStageNo(502), 0);
}

namespace {

TEST_F(PlayerDataTest, PiecesByScoreCountTheScoreUpAndTieByAscendingId) {
    loadTables(R"("MastMipo": [
        {"mipoId": 2, "baseScore": 300, "maxLv": 20}, {"mipoId": 3, "baseScore": 300, "maxLv": 20},
        {"mipoId": 5, "baseScore": 120, "maxLv": 20}, {"mipoId": 7, "baseScore": 120, "maxLv": 20},
        {"mipoId": 9, "baseScore": 80, "maxLv": 20}])");
    EXPECT_TRUE(player.getMipoListOrderedByScoreDesc().empty());
    // Added from the highest id down, so ties left in insertion order would give 3 before 2 and 7
    // before 5, and the test would fail.
    for (int id : {9, 7, 5, 3, 2}) player.addPlayerMipoData(id, 1, 1, -1, false, 0, 0);
    // The score-up doubles 80 to 160, above the two 120s.
    player.scoreUpMipoId = 9;
    // Expected scores are 300, 300, 160, 120 and 120.
    std::vector<int> ids;
    for (const PlayerMipoData* piece : player.getMipoListOrderedByScoreDesc()) ids.push_back(piece->mipoId);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 9, 5, 7}));
}

}  // namespace
