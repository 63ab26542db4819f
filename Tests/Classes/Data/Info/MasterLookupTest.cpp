// The lookups that the managers answer from their master tables, time bounds above all.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Clock.h"

namespace {

using testing_support::loadTables;

// Runs each test on a clock that stands still unless the test moves it, so that time bounds can be
// checked to the millisecond.
class MasterLookup : public ::testing::Test {
protected:
    // Comes before any setNow, so that the server time is set against the stepped clock and not
    // the real one.
    void SetUp() override { engine::Clock::useSteppedTime(0); }
    void TearDown() override {
        loadTables("");
        // Tables, server time and clock are all shared with the tests that follow, so each is put
        // back; the server time is reset while the stepped clock is still in use.
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    // The server-corrected time reads exactly `ms`.
    void setNow(int64_t ms) { GameManager::getInstance()->setServerTime(ms); }
};

}  // namespace

TEST_F(MasterLookup, ServerTimeRunsOnFromTheLastAnswer) {
    // The local clock is far from the server's time on purpose. Only the 500 ms that pass after
    // the answer are added: 1,000,000 + 500, with the local 5,500 playing no part.
    engine::Clock::setNowMs(5'000);
    GameManager::getInstance()->setServerTime(1'000'000);
    engine::Clock::advanceMs(500);
    EXPECT_EQ(GameManager::getInstance()->getRealCurrentTimeInMillisec(), 1'000'500);
}

TEST_F(MasterLookup, GachaPeriodsAreStrict) {
    // A gacha is active strictly between its two dates. Of several active ones the earliest start
    // wins, then the lower id: at 2000 gacha 0 is open too, but it began at 500, so gacha 3 with
    // its start at 100 is the answer. With none active the answer is -1, as for type 11, which has
    // no rows.
    loadTables(R"("MastGacha": [{"gachaId": 0, "gachaType": 1, "beginDate": 500, "endDate": 5000},
        {"gachaId": 3, "gachaType": 1, "beginDate": 100, "endDate": 5000},
        {"gachaId": 2, "gachaType": 1, "beginDate": 100, "endDate": 2000},
        {"gachaId": 4, "gachaType": 2, "beginDate": 1000, "endDate": 3000},
        {"gachaId": 5, "gachaType": 2, "beginDate": 0, "endDate": 9000},
        {"gachaId": 6, "gachaType": 2, "beginDate": -5, "endDate": 9000}])");
    struct Case {
        int64_t now;
        int type;
        int expected;
    };
    const Case cases[] = {
        {100, 1, -1},   // begins at this very millisecond: not yet
        {101, 1, 2},    // equal starts: the lower id
        {2000, 1, 3},   // gacha 2 ends at this millisecond
        {1000, 2, -1},  // 5 and 6 start at 0 or before, which never counts
        {1001, 2, 4},  {2999, 2, 4}, {3000, 2, -1}, {9000, 11, -1},
    };
    GachaInfo* gacha = GachaInfo::getInstance();
    for (const Case& c : cases) {
        // Sets the time afresh for each case, so the cases need not run in order of time.
        setNow(c.now);
        EXPECT_EQ(gacha->getActiveGachaID(c.type), c.expected) << "at " << c.now << ", type " << c.type;
    }
}

TEST_F(MasterLookup, InviteCampaignsStartStrictlyAndGiveWayInIdOrder) {
    // Among the campaigns that have started, the highest id wins, not the latest start. At 4000
    // "inv00" has started later than "inv01", and "inv01" is still the answer.
    loadTables(R"("MastEventInvite": [{"eventId": "inv01", "startDate": 1000}, {"eventId": "inv02", "startDate": 5000},
        {"eventId": "inv00", "startDate": 2000}])");
    FriendInviteInfo* invite = FriendInviteInfo::getInstance();
    const std::pair<int64_t, const char*> cases[] = {
        {1000, nullptr}, {1001, "inv01"}, {4000, "inv01"}, {5000, "inv01"}, {5001, "inv02"}};
    for (const auto& [now, expected] : cases) {
        setNow(now);
        const EventInviteMast* active = invite->getActiveEventInvite();
        // Puts "none" for a null on both sides, so a campaign that is missing or unexpected fails
        // the comparison without a null being read.
        EXPECT_EQ(active == nullptr ? "none" : active->eventId, expected == nullptr ? "none" : expected) << now;
    }
}

TEST_F(MasterLookup, EventStagesOpenAfterTheirDelay) {
    // The area rows tie each map to a sub-event, and the stages follow through their map.
    // Sub-event 1 thus governs stages 70001 and 70002, sub-event 2 stage 70003 and sub-event 3
    // stage 70004.
    loadTables(R"("MastEventAreaOpen": [{"eventId": "ev", "eventSubId": 1, "mapId": 501},
            {"eventId": "ev", "eventSubId": 2, "mapId": 502}, {"eventId": "ev", "eventSubId": 3, "mapId": 503}],
        "MastEventStage": [{"eventStageId": 70002, "mapId": 501, "openDelayDay": 1, "stageNumber": 2},
            {"eventStageId": 70001, "mapId": 501, "stageNumber": 1, "starScore4": 44, "openDelayHour": 7},
            {"eventStageId": 70003, "mapId": 502}, {"eventStageId": 70004, "mapId": 503}])");
    const int64_t day = 86'400'000;
    // Gives the start time of a sub-event, or nothing if it has none. Sub-event 1 began at 0, long
    // before the present of day 10.
    const auto starts = [&](int subId) -> std::optional<int64_t> {
        if (subId == 1) return 0;
        if (subId == 2) return 10 * day;  // starts exactly now: not yet
        return std::nullopt;
    };
    setNow(10 * day);
    EventStageInfo* eventStage = EventStageInfo::getInstance();
    // Works from the loaded tables and the current time, so both must be in place before the call.
    eventStage->applyValidEventId("ev", starts);
    std::vector<int> open;
    for (const auto& [id, stage] : eventStage->activeStageMastMap) open.push_back(id);
    // Stage 70003 is out because its start is this very moment, and 70004 because it has no start.
    // The ids come out in rising order, although 70002 is first in the document.
    EXPECT_EQ(open, (std::vector<int>{70001, 70002}));
    // The open stage is a copy in the form of an ordinary stage, with 20 columns where the event
    // row has 22. The star score 44 is carried over, and the delay of 7 hours does not appear.
    EXPECT_EQ(eventStage->getStageMast(70001)->toString(), "70001,1,501,0,0,0,0,0,0,0,0,0,44,0,0,0,0,0,0,0");
    // Stages whose sub-event has not begun do not count as closed; only one that still waits for
    // its own delay does, as the loop below shows.
    EXPECT_FALSE(eventStage->hasClosedStage());
    // A delay of one day has passed only strictly after that second.
    for (const auto& [now, open] :
         {std::pair<int64_t, size_t>{day / 2, 1}, {day, 1}, {day + 999, 1}, {day + 1000, 2}}) {
        // At half a day the 7 hours of stage 70001 are over, but not the full day of 70002. The
        // delay is counted in whole seconds: day + 999 still falls in the second of the bound, and
        // day + 1000 is the first moment beyond it.
        setNow(now);
        // Called again after each change of time, to work out the open stages anew.
        eventStage->applyValidEventId("ev", starts);
        EXPECT_EQ(eventStage->activeStageMastMap.size(), open) << now;
        EXPECT_EQ(eventStage->hasClosedStage(), open == 1) << now;
    }
    // The copies go with the next load.
    loadTables("");
    EXPECT_EQ(eventStage->getStageMast(70001), nullptr);
    EXPECT_FALSE(eventStage->hasClosedStage());
}

TEST_F(MasterLookup, TutorialChainsWalkBothWays) {
    // The steps form a chain 101, 102, 103, 104, where a nextId of 0 ends it, a short chain from
    // 201 whose next step does not exist, and a loop of 301 and 302. The rows are out of order, so
    // a walk has to follow the ids.
    const char* steps = R"([{"tutorialId": 103, "type": 1, "nextId": 104}, {"tutorialId": 101, "trigger": 2, "stage": 5,
        "type": 201, "nextId": 102}, {"tutorialId": 102, "type": 201, "nextId": 103}, {"tutorialId": 104, "nextId": 0},
        {"tutorialId": 201, "trigger": 2, "stage": 5, "nextId": 202}, {"tutorialId": 301, "nextId": 302},
        {"tutorialId": 302, "nextId": 301}])";
    loadTables(std::string(R"("MastTutorial": )") + steps + R"(, "MastTutorialText": [{"tutorialId": 101, "seq": 1,
        "text": "b"}, {"tutorialId": 101, "seq": 0, "text": "a"}, {"tutorialId": 101, "seq": 1, "text": "c"}])");
    TutorialInfo* tutorial = TutorialInfo::getInstance();
    // Steps 101 and 201 both have trigger 2 and stage 5; the first one is the answer.
    EXPECT_EQ(tutorial->getTutorialMast(2, 5)->tutorialId, 101);
    EXPECT_EQ(tutorial->getTutorialMast(3, 5), nullptr);
    // Walks back from 104 over 103 and 102 to the step that no other names as its next. Step 101
    // is such a step already and answers itself.
    EXPECT_EQ(tutorial->getStartTutorial(104)->tutorialId, 101);
    EXPECT_EQ(tutorial->getStartTutorial(101)->tutorialId, 101);
    EXPECT_EQ(tutorial->getStartTutorial(301), nullptr);  // a loop without a first step
    EXPECT_EQ(tutorial->getNextTutorial(103)->tutorialId, 104);
    EXPECT_EQ(tutorial->getNextTutorial(104), nullptr);
    // Walks forward past 101 and 102, both of type 201, to 103, which has type 1.
    EXPECT_EQ(tutorial->getStagePresetTutorial(101)->tutorialId, 103);
    // Neither step of the loop has type 1, so the walk has to notice the circle and end with null.
    EXPECT_EQ(tutorial->getStagePresetTutorial(301), nullptr);
    // Two rows share seq 1, and the first in the document wins, "b" before "c".
    EXPECT_EQ(tutorial->getTutorialTextMast(101, 1)->text, "b");
    EXPECT_EQ(tutorial->getTutorialTextMast(101, 2), nullptr);
}

TEST_F(MasterLookup, EventMapsReadCopiesOfTheirEventsTutorials) {
    // Event "ev" repeats tutorial 9001 with another trigger, a second event has its own tutorial,
    // and the ordinary table also has a 9001, so a mix-up of rows, events or managers would show.
    loadTables(R"("MastEventTutorial": [{"eventId": "ev", "eventTutorialId": 9001, "trigger": 900, "stage": 501},
            {"eventId": "ev", "eventTutorialId": 9001, "trigger": 1}, {"eventId": "other", "eventTutorialId": 9002}],
        "MastEventTutorialText": [{"eventId": "ev", "eventTutorialId": 9001, "seq": 0, "text": "hi",
            "focusScaleX": 2}],
        "MastEventTutorialStageSet": [{"eventId": "ev", "eventTutorialId": 9001, "leftIndex": 2, "rightIndex": 3,
            "type": 1}], "MastTutorial": [{"tutorialId": 9001}])");
    EventTutorialInfo* eventTutorial = EventTutorialInfo::getInstance();
    eventTutorial->applyEventTutorials("ev", true);
    // The copy has the five columns of an ordinary tutorial, without the event id.
    EXPECT_EQ(eventTutorial->getTutorialMast(900, 501)->toString(), "9001,0,900,501,0");
    // The repeated 9001 gives way to the first row, and the tutorial of "other" is left out.
    EXPECT_EQ(eventTutorial->tutorialMastMap.size(), 1u);
    // Columns absent from the row read as 0, and the scale of 2 lands in the seventh column.
    EXPECT_EQ(eventTutorial->getTutorialTextMast(9001, 0)->toString(), "9001,0,hi,0,0,0,2.000000,0.000000,0,0");
    EXPECT_EQ(eventTutorial->getTutorialStageSetMast(9001)->at(0)->toString(), "9001,0,0,0,0,2,3,1");
    // The ordinary 9001 has no trigger, so null here shows that the copies stay within the event
    // manager.
    EXPECT_EQ(TutorialInfo::getInstance()->getTutorialMast(900, 501), nullptr);
    // With false, no copy is left, though the event's rows are still loaded.
    eventTutorial->applyEventTutorials("ev", false);
    EXPECT_EQ(eventTutorial->getTutorialMast(9001), nullptr);
}

TEST_F(MasterLookup, PieceSkillsGrowthAndCosts) {
    loadTables(R"("MastMipo": [{"mipoId": 1, "mipoGrade": 3, "activeSkillId": 10, "mapSkillId": 99, "dispOrder": 2},
            {"mipoId": 2, "dispOrder": 1}, {"mipoId": 3, "dispOrder": 2}],
        "MastMipoSkill": [{"skillId": 10, "type": 6}],
        "MastMipoSkillGrowth": [{"skillGrowthId": 5, "level": 1, "requiredLevel": 1},
            {"skillGrowthId": 5, "level": 2, "requiredLevel": 3}, {"skillGrowthId": 5, "level": 3, "requiredLevel": 6}],
        "MastMipoLevelupCost": [{"mipoGrade": 3, "level": 4, "levelupCoin": 0}, {"mipoGrade": 3, "level": 4,
            "levelupCoin": 9}, {"mipoGrade": 3, "level": 5, "levelupCoin": 700}])");
    MipoInfo* mipo = MipoInfo::getInstance();
    // Each pair is a skill level and the growth level it reaches, 0 meaning no row. The highest
    // row whose requiredLevel is reached wins: skill level 5 passes 1 and 3 but not 6, which gives
    // growth level 2.
    const std::pair<int, int> growth[] = {{0, 0}, {2, 1}, {5, 2}, {9, 3}};
    for (const auto& [skillLevel, level] : growth) {
        const MipoSkillGrowthMast* row = mipo->getMipoSkillGrowthMast(5, skillLevel);
        EXPECT_EQ(row == nullptr ? 0 : row->level, level) << skillLevel;
    }
    const MipoSkillGrowthMast* second = mipo->getMipoSkillGrowthMast(5, 4);
    // The neighbours are found from a row already looked up; past the last row the answer is null.
    EXPECT_EQ(mipo->getNextLevelSkillGrowthMast(second)->level, 3);
    EXPECT_EQ(mipo->getPrevLevelSkillGrowthMast(second)->level, 1);
    EXPECT_EQ(mipo->getNextLevelSkillGrowthMast(mipo->getMipoSkillGrowthMast(5, 6)), nullptr);
    // Growth id 6 has no rows at all, which answers null and does not throw.
    EXPECT_EQ(mipo->getMipoSkillGrowthMast(6, 9), nullptr);

    // The cost is looked up by piece, and the piece's grade leads to the rows: piece 1 has grade
    // 3. A level without a row, a grade without rows, as for piece 2, and an unknown piece all
    // give null.
    EXPECT_EQ(mipo->getMipoLevelupCostMast(1, 4)->levelupCoin, 0);  // the first row of the level
    EXPECT_EQ(mipo->getMipoLevelupCostMast(1, 6), nullptr);
    EXPECT_EQ(mipo->getMipoLevelupCostMast(2, 4), nullptr);
    EXPECT_EQ(mipo->getMipoLevelupCostMast(99, 4), nullptr);

    EXPECT_EQ(mipo->getMipoActiveSkillMast(1)->type, 6);
    // The piece names map skill 99, which is not in the skill table, so the answer is null. An
    // unknown piece is treated differently and throws.
    EXPECT_EQ(mipo->getMipoMapSkillMast(1), nullptr);
    EXPECT_THROW(mipo->getMipoActiveSkillMast(99), std::out_of_range);
    EXPECT_EQ(mipo->getActiveSkillType(10), 6);
    // By skill id, a missing skill reads as type 0.
    EXPECT_EQ(mipo->getActiveSkillType(11), 0);
    std::vector<int> order;
    for (const MipoMast* piece : mipo->getMipoMastVec()) order.push_back(piece->mipoId);
    // Sorted by dispOrder; pieces 1 and 3 share the value 2 and follow in id order.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(MasterLookup, CatalogueAndRewardLookups) {
    loadTables(R"("MastPurchaseProduct": [{"purchaseId": 5, "tier": 2, "osType": 2, "valid": 1},
            {"purchaseId": 3, "tier": 2, "campaignType": 1, "osType": 2, "valid": 1},
            {"purchaseId": 4, "tier": 2, "osType": 2, "valid": 1}],
        "MastPurchaseProductCommodity": [{"purchaseId": 4, "commodityId": 502, "amount": 100},
            {"purchaseId": 4, "commodityId": 512, "amount": 20}, {"purchaseId": 4, "commodityId": 512, "amount": 5}],
        "MastCoinRate": [{"coinRateId": 2, "campaignType": 1}, {"coinRateId": 1}, {"coinRateId": 3}],
        "MastLoginBonusReward": [{"loginBonusId": 1, "day": 7}, {"loginBonusId": 1, "day": 1},
            {"loginBonusId": 1, "day": 3}],
        "MastBoxGachaLineup": [{"gachaId": 8, "order": 2, "mipoId": 20}, {"gachaId": 8, "order": 2, "mipoId": 21}],
        "MastEventDojoLevelReward": [{"dojoLevel": 3}, {"dojoLevel": 1}],
        "MastGardeningMaterial": [{"materialId": 11, "materialColor": 0}, {"materialId": 21, "materialColor": 2},
            {"materialId": 31, "materialColor": 3}, {"materialId": 41, "materialColor": 4}],
        "MastGardeningMaterialGroup": [{"materialGroupId": 1, "useMaterialId1": 41, "useMaterialId2": 11,
            "useMaterialId3": 21, "useMaterialId4": 31}, {"materialGroupId": 2, "useMaterialId1": 31},
            {"materialGroupId": 3, "useMaterialId1": 99}],
        "MastGardeningTree": [{"gardeningTreeId": 6, "lineNo": 1, "stepNo": 2, "amount": 20},
            {"gardeningTreeId": 6, "lineNo": 1, "stepNo": 2, "amount": 10}])");
    PurchaseProductInfo* product = PurchaseProductInfo::getInstance();
    // Campaign and tier must both match. Products 4 and 5 fit tier 2 without a campaign, and the
    // lower id wins although 5 comes first in the document.
    EXPECT_EQ(product->getPurchaseIdFromTier(2, 0), 4);
    EXPECT_EQ(product->getPurchaseIdFromTier(2, 1), 3);
    EXPECT_EQ(product->getPurchaseIdFromTier(9, 0), -1);
    // Sums the rows of one commodity, 20 + 5; the total below adds the 100 of the other commodity
    // to make 125.
    EXPECT_EQ(product->getPurchaseProductAmount(4, 512), 25);
    EXPECT_EQ(product->getPurchaseProductTotalAmount(4), 125);
    EXPECT_EQ(product->getPurchaseProductTotalAmount(5), 0);
    std::vector<int> offers;
    for (const CoinRateMast* offer : product->getCoinRateMastByType(ECoinRateCampaignType::NORMAL))
        offers.push_back(offer->coinRateId);
    // A row without a campaignType counts as NORMAL, so only offer 2 is left out.
    EXPECT_EQ(offers, (std::vector<int>{1, 3}));

    NoticeInfo* notice = NoticeInfo::getInstance();
    // This lookup wants the exact day, while the next one takes the nearest later day: after day 4
    // that is 7, after day 0 it is 1, and after 7 there is none. The rows are out of order to show
    // that the nearest day is not just the first row found.
    EXPECT_EQ(notice->getLoginBonusRewardMast(1, 4), nullptr);
    EXPECT_EQ(notice->getNextLoginBonusRewardMast(1, 4)->day, 7);
    EXPECT_EQ(notice->getNextLoginBonusRewardMast(1, 0)->day, 1);
    EXPECT_EQ(notice->getNextLoginBonusRewardMast(1, 7), nullptr);
    EXPECT_EQ(notice->getLoginBonusRewardMast(2, 1), nullptr);

    // Two rows share order 2 and the first one answers; an order without a row gives -1.
    EXPECT_EQ(GachaInfo::getInstance()->getMipoIdFromOrder(8, 2), 20);
    EXPECT_EQ(GachaInfo::getInstance()->getMipoIdFromOrder(8, 1), -1);
    std::vector<int> levels;
    for (const auto* reward : DojoInfo::getInstance()->getDojoRewardMastList()) levels.push_back(reward->dojoLevel);
    EXPECT_EQ(levels, (std::vector<int>{1, 3}));

    GardeningInfo* garden = GardeningInfo::getInstance();
    // Each entry is a group, its colour and its letter. Group 1 lists materials of colours 4, 0, 2
    // and 3 in that order, and the answer 2 shows that 4 and 0 are passed over. Group 3 names an
    // unknown material, which leaves colour 0 and no letter.
    const std::tuple<int, int, const char*> colours[] = {{1, 2, "c"}, {2, 3, "b"}, {3, 0, ""}};
    for (const auto& [group, colour, letter] : colours) {
        EXPECT_EQ(garden->getMaterialColor(garden->getGardeningMaterialGroupMast(group)), colour) << group;
        EXPECT_EQ(garden->getMaterialColorChar(garden->getGardeningMaterialGroupMast(group)), letter) << group;
    }
    EXPECT_EQ(garden->getMaterialColor(nullptr), 0);
    // The arguments are tree, line and step. Swapping line and step in the next check finds
    // nothing, and of the two rows for one place the first, with 20, is used.
    EXPECT_EQ(garden->getGardeningTreeMast(6, 1, 2)->amount, 20);
    EXPECT_EQ(garden->getGardeningTreeMast(6, 2, 1), nullptr);
    EXPECT_THROW(garden->getGardeningTreeMast(7, 1, 2), std::out_of_range);  // a tree without rows
}

// Stands outside the fixtures, so it clears the shared config itself at both ends.
TEST(ConfigInfo, SwitchesAndNumbers) {
    ConfigInfo* config = ConfigInfo::getInstance();
    config->clearAllConfig();
    EXPECT_EQ(config->getConfigNumberData(ConfigInfo::FORTUNE_COOKIE_HIT_PROB, 400), 400);
    // An absent entry compares equal to an empty text, but does not count as "ON".
    EXPECT_TRUE(config->checkConfigData("absent", ""));
    EXPECT_FALSE(config->checkConfigON("absent"));
    // Leading spaces and a sign are accepted, and reading stops at the first character that is no
    // digit, so "25x" gives 25. Numbers beyond the int range are held at its ends. The lowest int
    // is written as a subtraction because 2147483648 itself does not fit an int.
    const std::pair<const char*, int> numbers[] = {{"25x", 25},
                                                   {"abc", 0},
                                                   {"", 0},
                                                   {"  -12", -12},
                                                   {"+7", 7},
                                                   {"99999999999", 2147483647},
                                                   {"-2147483648", -2147483647 - 1},
                                                   {"-99999999999", -2147483647 - 1}};
    for (const auto& [text, value] : numbers) {
        // Adding under the same name replaces the value before. The 400 below is only for a
        // missing entry: "abc" and even an empty text give 0.
        config->addConfigData("n", text);
        EXPECT_EQ(config->getConfigNumberData("n", 400), value) << text;
    }
    // The switch must read exactly "ON"; neither a trailing space nor small letters will do.
    config->addConfigData(ConfigInfo::GARDEN, "ON ");
    EXPECT_FALSE(config->checkConfigON(ConfigInfo::GARDEN));
    config->addConfigData(ConfigInfo::GARDEN, "on");
    EXPECT_FALSE(config->checkConfigON(ConfigInfo::GARDEN));
    config->addConfigData(ConfigInfo::GARDEN, "ON");
    EXPECT_TRUE(config->checkConfigON(ConfigInfo::GARDEN));
    config->clearAllConfig();
    EXPECT_FALSE(config->checkConfigON(ConfigInfo::GARDEN));
    // The data comes back by reference, and two unknown names give the very same object, so a miss
    // has one shared value behind it.
    EXPECT_EQ(&config->getConfigData("x"), &config->getConfigData("y"));
}
