// The lists that ride along with the answers: which protocols read which, what an empty or absent list does to
// each target, the badge events, the first maintenance still ahead, and the progress lists of the player.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Net/HttpInfo.h"
#include "Platform/TapjoyIntegration.h"

namespace {

using P = HttpProtocol;

// Feeds JSON text straight to the readers of one HttpInfo and looks at what they file in the
// shared singletons, with no request sent by the tests themselves. Because those singletons
// outlive a test, SetUp brings each list the tests look at to a known start, and a new list under
// test belongs there too.
class ListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stepped time keeps the clock from running on during a test, so comparisons with NOW come
        // out the same on a slow machine; TearDown must hand real time back to whatever runs next
        // in the process.
        engine::Clock::useSteppedTime(0);
        GameManager::getInstance()->setServerTime(NOW);
        info_ = std::make_unique<HttpInfo>();
        info_->pause();
        GameManager::getInstance()->clearMyPlayerData();
        ConfigInfo::getInstance()->clearAllConfig();
        EventInfo::getInstance()->clearEventDataList();
        EventInfo::getInstance()->clearMapPouchDataList();
        GameInfo::getInstance()->clearSaleEventDataList();
        PlayerInfo::getInstance()->clearPenaltyStatus();
        // Zero is how the tests read "no maintenance ahead".
        NoticeInfo::getInstance()->setMaintenanceNoticeTime(0);
        NoticeInfo::getInstance()->clearOverTakeData();
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
        MissionInfo::getInstance()->noticeMap.clear();
    }
    void TearDown() override {
        info_.reset();
        ConfigInfo::getInstance()->clearAllConfig();
        EventInfo::getInstance()->clearEventDataList();
        GameManager::getInstance()->clearMyPlayerData();
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    // Only EXPECT is possible here: gtest's ASSERT macros return without a value, which a function
    // returning a Document cannot do. A typo in a test's JSON therefore shows up with its text,
    // and the test goes on.
    static rapidjson::Document parse(const char* text) {
        rapidjson::Document d;
        d.Parse(text);
        EXPECT_FALSE(d.HasParseError()) << text;
        return d;
    }
    // FRIEND_LIST stands in as an ordinary protocol, one whose answers have all their lists read;
    // a test about the protocols themselves passes its own.
    void common(const char* text, P protocol = P::FRIEND_LIST) {
        rapidjson::Document d = parse(text);
        info_->receiveCommonLists(d, protocol);
    }
    // Runs a progress reader on the answer `text`.
    void progress(void (HttpInfo::*reader)(HttpData*), const char* text) {
        // Must be declared ahead of `data`, which holds only a bare pointer to it, so that the
        // document is still there while the reader works.
        rapidjson::Document d = parse(text);
        HttpData data;
        data._receivedData = &d;
        (info_.get()->*reader)(&data);
        // The document is a local that HttpData does not own, so the pointer is taken back before
        // either of them is destroyed.
        data._receivedData = nullptr;
    }
    // Asked for anew at each use, so no test holds a record from before clearMyPlayerData.
    static PlayerData* player() { return GameManager::getInstance()->getMyPlayerData(); }

    // The dates in the maintenance tests are chosen around this value: 1800000600000 lies 600000
    // after it and 1799999000000 lies 1000000 before it. Changing it means changing them as well.
    static constexpr int64_t NOW = 1'800'000'000'000;
    std::unique_ptr<HttpInfo> info_;
};

// Three kinds of answer follow a filled one: without the lists, with values that are not arrays,
// and with empty arrays. Only the last may clear anything, so the order matters: the targets must
// still be full when the empty arrays arrive.
TEST_F(ListsTest, AnEmptyListEmptiesItsTargetAndAnAbsentOneKeepsIt) {
    common(R"({"configList":[{"configName":"A","configString":"ON"},{"configName":"A","configString":"OFF"}],
               "eventList":[{"eventId":"e1","eventSubId":1,"type":1,"startDate":1,"endDate":2,
                             "alreadyGetRewardList":[{"rewardBoxId":3,"index":4}],"extInfoList":[{"eventStageId":9,"value":2}]}],
               "saleEventList":[{"shopSaleEventSeq":5,"startDate":1,"endDate":2,"saleTarget":1,"shopType":1,
                                 "campaignType":1,"bannerUrl":"b"}]})");
    EXPECT_EQ(ConfigInfo::getInstance()->getConfigData("A"), "OFF");  // a later name replaces an earlier one
    ASSERT_NE(EventInfo::getInstance()->getEventData("e1", 1), nullptr);
    // One entry in alreadyGetRewardList gives one index, which shows that the lists nested in an
    // event are read along with it.
    EXPECT_EQ(EventInfo::getInstance()->getEventData("e1", 1)->getAlreadyGetIndexList().size(), 1u);
    EXPECT_NE(GameInfo::getInstance()->getSaleEventData(5), nullptr);

    common(R"({"commResult":0})");
    EXPECT_EQ(ConfigInfo::getInstance()->getConfigData("A"), "OFF");
    EXPECT_NE(EventInfo::getInstance()->getEventData("e1", 1), nullptr);
    EXPECT_NE(GameInfo::getInstance()->getSaleEventData(5), nullptr);

    // A list of another shape is no list: nothing is emptied.
    common(R"({"configList":{"configName":"A"},"eventList":7})");
    // Here configList is an object and eventList a number, so a reader that only asked whether the
    // member exists would have cleared both.
    EXPECT_EQ(ConfigInfo::getInstance()->getConfigData("A"), "OFF");
    EXPECT_NE(EventInfo::getInstance()->getEventData("e1", 1), nullptr);

    common(R"({"configList":[],"eventList":[],"saleEventList":[]})");
    // An unknown switch reads as an empty string, not as OFF.
    EXPECT_EQ(ConfigInfo::getInstance()->getConfigData("A"), "");
    EXPECT_EQ(EventInfo::getInstance()->getEventData("e1", 1), nullptr);
    EXPECT_EQ(GameInfo::getInstance()->getSaleEventData(5), nullptr);
}

// One answer with four lists is read under eight protocols. Switches and maintenance must arrive
// each time, while the event and the penalty must stay out.
TEST_F(ListsTest, StartUpTokenAndHandshakeAnswersReadOnlyTheSwitchesAndMaintenance) {
    const char* answer = R"({"configList":[{"configName":"X","configString":"ON"}],
        "maintenancePlanList":[{"startDate":1800000600000}],
        "eventList":[{"eventId":"e","eventSubId":1,"type":1,"startDate":1,"endDate":2}],
        "penaltyList":[{"penaltyType":2,"endDate":5}]})";
    for (P protocol : {P::GET_INFO_BANNER_LIST, P::GET_MASTER_VERSION, P::GET_ALL_MASTER_DATA, P::GET_SERVER_URL,
                       P::LOGIN, P::REFRESH_TOKEN, P::HANDSHAKE, P::SEND_ERROR_REPORT}) {
        SCOPED_TRACE(static_cast<int>(protocol));
        // Cleared on each pass, or the values filed under the first protocol would satisfy the
        // checks for the other seven.
        ConfigInfo::getInstance()->clearAllConfig();
        NoticeInfo::getInstance()->setMaintenanceNoticeTime(0);
        common(answer, protocol);
        EXPECT_TRUE(ConfigInfo::getInstance()->checkConfigON("X"));
        EXPECT_EQ(NoticeInfo::getInstance()->getMaintenanceNoticeTime(), 1800000600000);
        EXPECT_EQ(EventInfo::getInstance()->getEventData("e", 1), nullptr);
        EXPECT_EQ(PlayerInfo::getInstance()->getPenaltyStatus(), 0);
    }
    // The counter-check: the same text under another protocol does file the event and the penalty,
    // so their absence above comes from the protocol and not from a badly formed list.
    common(answer, P::GET_RECOMMEND_BANNER_LIST);
    EXPECT_NE(EventInfo::getInstance()->getEventData("e", 1), nullptr);
    EXPECT_EQ(PlayerInfo::getInstance()->getPenaltyStatus(), 2);
}

TEST_F(ListsTest, TheMaintenanceNoticeIsTheFirstPlanStillAheadInTheServersOrder) {
    // A plan counts only if it starts strictly after NOW, and the first such plan in list order
    // wins, not the earliest. In the second case 1800000600000 is taken although 1800000300000
    // comes sooner; in the third the past plan is skipped and the next one taken.
    struct Case {
        const char* plans;
        int64_t notice;
    } cases[] = {
        {R"([{"startDate":1799999000000},{"startDate":1800000000000}])", 0},  // the past and now
        {R"([{"startDate":1800000600000},{"startDate":1800000300000}])", 1800000600000},
        {R"([{"startDate":1700000000000},{"startDate":1800000300000}])", 1800000300000},
        {"[]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plans);
        // A value no case expects, so a result of 0 proves that the reader wrote it rather than
        // left it.
        NoticeInfo::getInstance()->setMaintenanceNoticeTime(42);
        common(("{\"maintenancePlanList\":" + std::string(c.plans) + "}").c_str());
        EXPECT_EQ(NoticeInfo::getInstance()->getMaintenanceNoticeTime(), c.notice);
    }
    // Without the list the notice is not touched, unlike the empty list above, which sets it to 0.
    NoticeInfo::getInstance()->setMaintenanceNoticeTime(42);
    common("{}");
    EXPECT_EQ(NoticeInfo::getInstance()->getMaintenanceNoticeTime(), 42);
}

// The event carries the badge's id, not its count. In the first answer badge 1 goes from 0 to 3
// and is heard while badge 2 stays at 0; in the second badge 1 stays at 3 and badge 2 goes from 0
// to 1. That leaves 1, then 2.
TEST_F(ListsTest, ABadgeEventGoesOutOnlyForAChangedCount) {
    std::vector<int> heard;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener(
        GameEvent::UPDATE_BADGE_COUNT,
        [&heard](engine::EventCustom* e) { heard.push_back(EventManager::valueOf(e).asInt()); });
    // SetUp does not reset the badge counts, and the expected events depend on both starting at
    // zero.
    NoticeInfo::getInstance()->setBadgeCount(NoticeInfo::GIFT_BOX, 0);
    NoticeInfo::getInstance()->setBadgeCount(NoticeInfo::FRIEND, 0);
    common(R"({"badgeCountList":[{"badgeId":1,"badgeCount":3},{"badgeId":2,"badgeCount":0}]})");
    common(R"({"badgeCountList":[{"badgeId":1,"badgeCount":3},{"badgeId":2,"badgeCount":1}]})");
    // The lambda holds `heard` by reference, so the listener has to go before this function's
    // locals do.
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(NoticeInfo::getInstance()->getBadgeCount(NoticeInfo::GIFT_BOX), 3);
}

TEST_F(ListsTest, DefaultsOfMissingMembersAndTheRulesOfPenaltiesAndTitles) {
    common(R"({"mapPouchEventList":[{"mapPouchEventSeq":7,"startDate":1,"endDate":2}],
               "packSaleList":[{"packSaleId":"p","purchaseId":3,"startDate":1,"endDate":2,"limitCount":1},
                               {"purchaseId":4,"startDate":1,"endDate":2}],
               "penaltyList":[{"penaltyType":2,"endDate":99},{"penaltyType":4,"endDate":5}],
               "newlyAcquiredTitleList":[{"titleId":8},{"titleId":8}]})");
    ASSERT_NE(EventInfo::getInstance()->getMapPouchData(7), nullptr);
    // The entry names no event type, and 1 is filed for it.
    EXPECT_EQ(EventInfo::getInstance()->getMapPouchData(7)->getEventType(), 1);
    ASSERT_NE(PurchaseProductInfo::getInstance()->getPackSaleData("p"), nullptr);
    EXPECT_EQ(PurchaseProductInfo::getInstance()->getPackSaleData("p")->getBuyCount(), 0);
    EXPECT_EQ(PurchaseProductInfo::getInstance()->getPackSaleData(4), nullptr);  // no id, no record
    // Of the two penalties, type 2 supplies the status and its end date 99, while type 4 only
    // raises festBanned. Had the later entry overwritten the earlier one, the status would be 4
    // and the date 5.
    EXPECT_EQ(PlayerInfo::getInstance()->getPenaltyStatus(), 2);
    EXPECT_EQ(PlayerInfo::getInstance()->getPenaltyEndDate(), 99);
    EXPECT_TRUE(PlayerInfo::getInstance()->festBanned);
    // Titles are appended as they come, so the same id sent twice is held twice.
    EXPECT_EQ(player()->getTitleIdList(), (std::vector<int>{8, 8}));

    // An empty penalty list lifts both kinds at once: status, date and the fest ban.
    common(R"({"penaltyList":[]})");
    EXPECT_EQ(PlayerInfo::getInstance()->getPenaltyStatus(), 0);
    EXPECT_EQ(PlayerInfo::getInstance()->getPenaltyEndDate(), 0);
    EXPECT_FALSE(PlayerInfo::getInstance()->festBanned);
}

TEST_F(ListsTest, TrialStagesAreReplacedAlwaysAndTheOldMapMovesAside) {
    // Values unlike those in the answer, so that the move of map 3 to the old id and the flag's
    // fall from 1 to 0 can be seen.
    player()->setTrialMapId(3);
    player()->setSkipTicketFlag(1);
    progress(&HttpInfo::receiveTrialStageInfoList,
             R"({"trialStageInfoList":[{"trialMapId":5,"skipTicketFlag":0,
                 "stageList":[{"stageNo":2,"stageId":502,"star":1},{"stageNo":1,"stageId":501,"star":3}]}]})");
    EXPECT_EQ(player()->getOldTrialMapId(), 3);
    EXPECT_EQ(player()->getTrialMapId(), 5);
    EXPECT_EQ(player()->getSkipTicketFlag(), 0);
    // The number comes from the entry's stageNo and not from its place in the list: 501 is listed
    // second and is still stage 1.
    EXPECT_EQ(player()->getTrialPlayerStageNo(501), 1);
    EXPECT_EQ(player()->getTrialPlayerStageNo(502), 2);

    // Unlike the common lists, an absent stage list does empty the stages, and 0 is the number of
    // a stage not held. The map id stays at 5.
    progress(&HttpInfo::receiveTrialStageInfoList, "{}");
    EXPECT_EQ(player()->getTrialPlayerStageNo(501), 0);
    EXPECT_EQ(player()->getTrialMapId(), 5);
}

TEST_F(ListsTest, OvertakesNeedTheFourthStageAndInvitesAreReplaced) {
    const char* overtakes = R"({"stageOverTakeList":[{"stageId":9,"playerId":"f1","rewardCoin":30}]})";
    // Stage 3 is one short of the threshold, so the overtake is dropped; the same text at stage 4
    // is filed.
    player()->clearedStageId = 3;
    progress(&HttpInfo::receiveStageOvertake, overtakes);
    EXPECT_FALSE(NoticeInfo::getInstance()->isStageOvertakeData("f1"));
    player()->clearedStageId = 4;
    progress(&HttpInfo::receiveStageOvertake, overtakes);
    EXPECT_TRUE(NoticeInfo::getInstance()->isStageOvertakeData("f1"));
    // The total is 30 and not 60, so the dropped answer added nothing to it either.
    EXPECT_EQ(NoticeInfo::getInstance()->getStageOvertakeTotalReward(), 30);

    FriendInviteInfo* invites = FriendInviteInfo::getInstance();
    progress(&HttpInfo::receiveInviteDataListData,
             R"({"inviteDataList":[{"eventId":"a","inviteCount":1,"invitePlayerList":[{"playerId":"p","playerName":"n",
                 "inviteCount":1}],"achievementRewardList":[{"inviteCount":1,"commodityId":511,"amount":5}]},
                 {"eventId":"b","inviteCount":2}]})");
    // With two events in the list the later one gives the id and the count, yet the player and the
    // reward listed under "a" remain, since "b" brings no lists of its own.
    EXPECT_EQ(invites->getEventId(), "b");
    EXPECT_EQ(invites->getInviteCount(), 2);
    EXPECT_NE(invites->getInvitePlayerData(1), nullptr);
    EXPECT_NE(invites->getAchievementRewardData(1), nullptr);
    // An absent invite list still clears the players held from the last answer.
    progress(&HttpInfo::receiveInviteDataListData, "{}");
    EXPECT_EQ(invites->getInvitePlayerData(1), nullptr);
}

TEST_F(ListsTest, MissionProgressWithoutFlagsFilesZerosAndAnnouncesNothing) {
    // SetUp does not empty the announcements, so the check is against the length found here.
    const size_t queued = NoticeInfo::getInstance()->getAnnounceDataList().size();
    progress(&HttpInfo::receiveEventAreaMissionData,
             R"({"eventAreaMissionProgress":[{"eventAreaMissionId":11,"currentCount":2}]})");
    ASSERT_NE(EventInfo::getInstance()->getEventAreaMissionData(11), nullptr);
    EXPECT_EQ(EventInfo::getInstance()->getEventAreaMissionData(11)->getIsReceivedReward(), 0);
    EXPECT_EQ(EventInfo::getInstance()->getEventAreaMissionData(11)->getIsJustAchieved(), 0);
    EXPECT_EQ(NoticeInfo::getInstance()->getAnnounceDataList().size(), queued);

    // The daily mission of any answer: one notice per draw, however often the answer comes.
    rapidjson::Document d = parse(R"({"dailyMissionProgress":{"isJustAchieved":1,"dailyMissionLotSeq":77,
        "dailyMissionId":3,"targetId":4,"count":5,"currentCount":5,"regDt":123}})");
    // Both readings carry draw 77. The progress is filed, and the notice map, emptied in SetUp,
    // ends with a single entry.
    info_->receiveDailyMissionData(d);
    info_->receiveDailyMissionData(d);
    EXPECT_EQ(player()->dailyMissionData.currentCount, 5);
    EXPECT_EQ(player()->dailyMissionData.regDt, 123);
    EXPECT_EQ(MissionInfo::getInstance()->noticeMap.size(), 1u);
}

// The game speaks to its server over TLS only: an address answer names the server and its resources, and a plain
// or malformed one is not adopted, the address in use staying.
TEST_F(ListsTest, AnAddressThatIsNotHttpsIsNotAdopted) {
    // Both addresses are static and would carry over into later tests, so they are kept here and
    // put back at the end.
    const std::string server = HttpInfo::serverUrl, resources = GameInfo::getServerUrl();
    progress(&HttpInfo::receiveGetServerUrl,
             R"({"serverUrl":"https://game.example:8443","resourceUrl":"https://game.example:8443/resource"})");
    EXPECT_EQ(HttpInfo::serverUrl, "https://game.example:8443");
    EXPECT_EQ(GameInfo::getServerUrl(), "https://game.example:8443/resource");
    // The bad forms are plain http, a name with no scheme, ftp, https with no host after it, and a
    // file path. Server and resource address are checked apart, as each is judged by itself.
    for (const char* answer : {R"({"serverUrl":"http://game.example:8080","resourceUrl":"http://game.example/r"})",
                               R"({"serverUrl":"game.example","resourceUrl":"ftp://game.example/r"})",
                               R"({"serverUrl":"https://","resourceUrl":"file:///etc"})"}) {
        progress(&HttpInfo::receiveGetServerUrl, answer);
        EXPECT_EQ(HttpInfo::serverUrl, "https://game.example:8443") << answer;
        EXPECT_EQ(GameInfo::getServerUrl(), "https://game.example:8443/resource") << answer;
    }
    HttpInfo::serverUrl = server;
    GameInfo::changeServerUrl(resources);
}

// The offer wall's placement is the server's once it names one; an answer without one keeps the placement in use.
TEST_F(ListsTest, TheAddressAnswerNamesTheOfferWallsPlacement) {
    // The placement is static, so the test starts from the default and returns to it at the end.
    TapjoyIntegration::setTapjoyPlacement(TapjoyIntegration::DEFAULT_PLACEMENT);
    progress(&HttpInfo::receiveGetServerUrl, R"({"tapjoyPlacement":"Clover Shop"})");
    EXPECT_EQ(TapjoyIntegration::getTapjoyPlacement(), "Clover Shop");
    // Absent, empty and not a string: none of the three may displace the name adopted just before.
    for (const char* answer : {R"({})", R"({"tapjoyPlacement":""})", R"({"tapjoyPlacement":7})"}) {
        progress(&HttpInfo::receiveGetServerUrl, answer);
        EXPECT_EQ(TapjoyIntegration::getTapjoyPlacement(), "Clover Shop") << answer;
    }
    TapjoyIntegration::setTapjoyPlacement(TapjoyIntegration::DEFAULT_PLACEMENT);
}

}  // namespace
