// What the area-event and all-area mission lists do apart when rewards come: each reads its own masters and
// progress and counts towards its own counting mission, and the area list's event points only tell the map.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Event/EventAreaMissionDialog.h"
#include "Feature/Mission/AllAreaMissionEventDialog.h"
#include "Feature/Mission/AreaMissionDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Util/CommonUtil.h"

namespace {

// Both tables hold missions 1 to 3 with other rewards, so a list that read the other's would credit the wrong
// thing. Area: 100 coins, 50 event points, and the counting mission. All-area: 7 rubies, a title, the
// counting mission, and piece 7.
constexpr const char* TABLES = R"(
  "MastEventAreaOpen": [{"eventId": "ev", "eventSubId": 1, "mapId": 501}],
  "MastEventAreaMission": [
    {"eventAreaMissionId": 1, "missionType": 100, "areaMapId": 501, "count": 1, "rewardCommodityId": 511,
     "rewardAmount": 100},
    {"eventAreaMissionId": 2, "missionType": 100, "areaMapId": 501, "count": 1, "rewardCommodityId": 270001,
     "rewardAmount": 50},
    {"eventAreaMissionId": 3, "missionType": 9100, "areaMapId": 501, "count": 9, "rewardCommodityId": 511,
     "rewardAmount": 1}],
  "MastEventAllAreaMissionGroupOpen": [{"eventId": "ev", "eventSubId": 2, "eventAllAreaMissionGroup": 1}],
  "MastEventAllAreaMission": [
    {"eventAllAreaMissionId": 1, "eventAllAreaMissionGroup": 1, "missionType": 100, "count": 1,
     "rewardCommodityId": 512, "rewardAmount": 7},
    {"eventAllAreaMissionId": 2, "eventAllAreaMissionGroup": 1, "missionType": 100, "count": 1,
     "rewardCommodityId": 1501, "rewardAmount": 1},
    {"eventAllAreaMissionId": 3, "eventAllAreaMissionGroup": 1, "missionType": 9100, "count": 9,
     "rewardCommodityId": 512, "rewardAmount": 1},
    {"eventAllAreaMissionId": 4, "eventAllAreaMissionGroup": 1, "missionType": 100, "count": 1,
     "rewardCommodityId": 801, "rewardParamId": 7, "rewardAmount": 1}],
  "MastMipo": [{"mipoId": 7, "mipoName": "P", "dispOrder": 1, "maxSkillLv": 3, "activeSkillGrowthId": 1}]
)";
// Too large for 32 bits, so the type has to stay 64-bit.
constexpr int64_t END = 4'000'000'000'000;

// Gives both lists the same starting point: missions 1 and 2 reached but not received, and no
// progress entry for the counting mission 3. The event data, tables, request queue and piece
// dialogs are shared by the whole program, so whatever a test changes there has to be put back in
// TearDown.
class MissionListRewards : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        clear();
        // Both events share the id "ev" and differ in sub id and type. The sub ids 1 and 2 match
        // the rows of the two open tables above, which is how each list is tied to its own
        // missions.
        events()->addEventData("ev", 1, EventData::AREA, 0, END, 0, 0, 0, 0, false, {}, {});
        events()->addEventData("ev", 2, EventData::ALL_AREA_MISSION_2, 0, END, 0, 0, 0, 0, false, {}, {});
        // A progress of 1 meets the count of 1 in both tables. The ids are the same on both sides,
        // so a reward marked in the wrong store shows up in the tests.
        for (int id : {1, 2}) {
            events()->addEventAreaMissionData(id, 1, 0, 0);
            events()->addEventAllAreaMissionData(id, 1, 0, 0);
        }
        // Known, differing balances make a credit to the wrong currency visible: 100 coins give
        // 1100, 7 rubies give 27.
        me()->SetCoin(1000);
        me()->SetRuby(20);
        // The callback captures the fixture, so TearDown has to remove the listener before the
        // fixture is destroyed.
        listener.addListener(GameEvent::UPDATE_EVENT_POINT, [this](engine::EventCustom*) { ++pointNotices; });
    }
    void TearDown() override {
        // One test empties this shared set of dialogs; later tests need the usual one back even if
        // that test stops early.
        CommonUtil::getMipoDialogs() = CommonUtil::GetMipoDialogs::gachaResults();
        // A paused test can leave its request queued. Emptying the queue before the restart keeps
        // that request from going out.
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        listener.removeAllListener();
        clear();
        testing_support::loadTables("");
        uitest::UiScreen::TearDown();
    }
    static void clear() {
        events()->clearEventDataList();
        events()->clearEventAreaMissionDataList();
        events()->clearEventAllAreaMissionDataList();
    }
    static EventInfo* events() { return EventInfo::getInstance(); }
    static PlayerData* me() { return GameManager::getInstance()->getMyPlayerData(); }
    // A missing entry gives -1, so it cannot pass for an entry that exists and is not yet
    // received, which gives 0. The progress of both lists goes through this helper.
    static int received(EventAllAreaMissionData* progress) { return progress ? progress->getIsReceivedReward() : -1; }
    // Here a missing entry does count as 0, since the counting mission has no entry until a first
    // reward is counted.
    static int counted(EventAllAreaMissionData* counter) { return counter ? counter->getCurrentCount() : 0; }
    // Keeps the order of the rewards, so the comparisons check the sequence as well as the
    // amounts.
    static std::vector<std::pair<int, int>> merged(const std::vector<std::unique_ptr<RewardData>>& rewards) {
        std::vector<std::pair<int, int>> out;
        out.reserve(rewards.size());
        for (const auto& reward : rewards) out.emplace_back(reward->getCommodityId(), reward->getAmount());
        return out;
    }

    EventManager listener;
    int pointNotices = 0;
};

TEST_F(MissionListRewards, TheAreaListCreditsItsOwnMissionsAndItsPointsOnlyTellTheMap) {
    engine::RefPtr<EventAreaMissionDialog> dialog(EventAreaMissionDialog::createWithEventId("ev"));
    ASSERT_TRUE(dialog);
    // Credits the rewards directly, with no answer from the server to wait for, so the results can
    // be read on the next line.
    dialog->receiveReward({1, 2});
    EXPECT_EQ(me()->GetCoin(), 1100);
    EXPECT_EQ(me()->GetRuby(), 20);
    // Only mission 2 carries event points, hence one notice for two received missions.
    EXPECT_EQ(pointNotices, 1);
    EXPECT_EQ(merged(dialog->getRewards()), (std::vector<std::pair<int, int>>{{511, 100}, {270001, 50}}));
    EXPECT_EQ(received(events()->getEventAreaMissionData(1)), 1);
    EXPECT_EQ(received(events()->getEventAreaMissionData(2)), 1);
    EXPECT_EQ(received(events()->getEventAllAreaMissionData(1)), 0);
    // Mission 3 counts received missions: two were received, so it stands at 2 of 9. The all-area
    // mission with the same id must not move.
    EXPECT_EQ(counted(events()->getEventAreaMissionData(3)), 2);
    EXPECT_EQ(counted(events()->getEventAllAreaMissionData(3)), 0);
}

TEST_F(MissionListRewards, TheAllAreaListCreditsItsOwnMissionsAndLeavesTitlesToTheirFlow) {
    engine::RefPtr<AllAreaMissionEventDialog> dialog(
        AllAreaMissionEventDialog::createWithEventId("ev", EventData::ALL_AREA_MISSION_2));
    ASSERT_TRUE(dialog);
    dialog->receiveReward({1, 2});
    EXPECT_EQ(me()->GetRuby(), 27);
    EXPECT_EQ(me()->GetCoin(), 1000);
    EXPECT_EQ(pointNotices, 0);
    // The title is listed among the rewards and its mission is marked received below, just like
    // the rubies, whose 7 turn 20 into 27.
    EXPECT_EQ(merged(dialog->getRewards()), (std::vector<std::pair<int, int>>{{512, 7}, {1501, 1}}));
    EXPECT_EQ(received(events()->getEventAllAreaMissionData(1)), 1);
    EXPECT_EQ(received(events()->getEventAllAreaMissionData(2)), 1);
    EXPECT_EQ(received(events()->getEventAreaMissionData(1)), 0);
    EXPECT_EQ(counted(events()->getEventAllAreaMissionData(3)), 2);
    EXPECT_EQ(counted(events()->getEventAreaMissionData(3)), 0);
}

// The piece's result dialogs may all be missing; the list takes taps again once the piece is received.
TEST_F(MissionListRewards, APieceWithoutItsResultDialogsGivesTheAllAreaListItsTapsBack) {
    // Leaves the piece without any dialog to show, the case in which nothing would be closed to
    // give the taps back.
    CommonUtil::getMipoDialogs() = {};
    HttpInfo* shared = HttpInfo::getInstance();
    // Paused and emptied first, so that the request made below is the only one in the queue and
    // stays there until its callback is run by hand.
    shared->pause();
    shared->removeAllQueue();
    engine::RefPtr<AllAreaMissionEventDialog> dialog(
        AllAreaMissionEventDialog::createWithEventId("ev", EventData::ALL_AREA_MISSION_2));
    ASSERT_TRUE(dialog);
    // Built by hand with the same values as mission 4 in the tables; piece 7 is the one that the
    // piece table knows. It stays in scope until after the callback.
    MissionData piece;
    piece.setAllAreaMissionId(4);
    piece.setRewardCommodityId(801);
    piece.setRewardParamId(7);
    piece.setRewardAmount(1);
    dialog->reqGetOneReward(&piece);
    // Taps are blocked from the moment of the request, so a second tap cannot ask for the same
    // reward again.
    EXPECT_FALSE(dialog->isTapable());
    ASSERT_EQ(shared->queueSize(), 1u);
    shared->front()->execCallback();
    EXPECT_NE(me()->getPlayerMipoData(7), nullptr);
    EXPECT_TRUE(dialog->isTapable());
}

// Three missions take a panel of their three rows, with the page's buttons right under them, not a panel that
// leaves its lower half blank.
TEST_F(MissionListRewards, AFewMissionsFitThePanelToTheirRowsWithTheButtonsUnderThem) {
    engine::RefPtr<EventAreaMissionDialog> dialog(EventAreaMissionDialog::createWithEventId("ev"));
    ASSERT_TRUE(dialog);
    BaseDialog::openDialog(dialog.get(), nullptr);
    // Gives the opening time to play out before positions are measured.
    frames(20);
    ASSERT_NE(dialog->getList(), nullptr);
    UiAnime* content = dialog->getPlayer()->playerOfPart(dialog->getLayoutName());
    const float view = dialog->getList()->getViewSize().height;
    // Three rows of 120 make a view of 360, so the panel expected below is 1040 - (560 - 360) =
    // 840.
    EXPECT_FLOAT_EQ(view, 3 * 120);
    // The layout's list is 560 high in a panel of 1040; the panel loses what the list does.
    EXPECT_FLOAT_EQ(content->getPart("panel")->getPartSize().height, 1040 - (560 - view));
    // The list's origin is its lower edge, and y grows upwards, so a button under the list has the
    // smaller y. The two checks bound it from both sides: at least 40 below the edge, and less
    // than 200.
    const float listBottom = dialog->getList()->convertToWorldSpace({}).y;
    const float button = buttonCentre(content, "button_all:get_all").y;
    EXPECT_LT(button + 40, listBottom);
    EXPECT_GT(button, listBottom - 200) << "the buttons stand right under the rows";
    dialog->close(RESULT_CANCEL);
    // Lets the closing play out while the test still holds the dialog.
    frames(30);
}

// An area's missions take a panel of their rows, and the next area's page its own: one mission a panel of two rows
// (the least), six a full list. The turning pages are each as tall as their own rows.
class AreaMissionPages : public uitest::UiScreen {};

TEST_F(AreaMissionPages, EachAreasPageFitsThePanelToItsOwnRows) {
    std::string missions;
    // Area 1: one mission; area 2: six of six kinds, so none hides another.
    const std::pair<int, int> rows[] = {{1, 100}, {2, 100}, {3, 200}, {4, 300}, {5, 400}, {6, 500}, {7, 600}};
    // Builds the table's rows as JSON text, with a comma before each row but the first. Mission 1
    // goes to area 1, the other six to area 2.
    for (size_t k = 0; k < std::size(rows); ++k) {
        const auto [id, type] = rows[k];
        missions += std::string(k ? "," : "") + R"({"areaMissionId":)" + std::to_string(id) +
                    R"(,"missionText":"m","missionType":)" + std::to_string(type) + R"(,"areaMapId":)" +
                    std::to_string(id == 1 ? 1 : 2) + R"(,"count":5,"rewardCommodityId":511,"rewardAmount":1})";
    }
    testing_support::loadTables(R"("MastMap": [{"mapId": 1, "mapType": 0}, {"mapId": 2, "mapType": 0}],
                                   "MastAreaMission": [)" +
                                missions + "]");
    // A player left by an earlier test is kept, which is why the field set below is put back to 0
    // at the end.
    if (!GameManager::getInstance()->getMyPlayerData())
        GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    me->lastUnlockedNormalMapId = 2;
    {
        // The inner block releases the dialog before the tables under it are emptied.
        engine::RefPtr<AreaMissionDialog> dialog(AreaMissionDialog::createWithAreaId(1));
        ASSERT_TRUE(dialog);
        BaseDialog::openDialog(dialog.get(), nullptr);
        frames(20);
        UiAnime* content = dialog->getPlayer()->playerOfPart(AreaMissionDialog::CONTENT);
        ListLayer* list = dialog->getList();
        // The layout's list is 600 high in a panel of 1040.
        EXPECT_FLOAT_EQ(list->getViewSize().height, 2 * 120);
        // One mission still gets two rows, 240 high, so the panel is 1040 - 360 = 680.
        EXPECT_FLOAT_EQ(content->getPart("panel")->getPartSize().height, 1040 - (600 - 240));
        const float listBottom = list->convertToWorldSpace({}).y;
        const float button = content->partToWorld("button_all:get_all").y;
        EXPECT_LT(button, listBottom);
        EXPECT_GT(button, listBottom - 200) << "the get-all button stands right under the rows";

        tapButton(dialog->getPlayer(), AreaMissionDialog::PAGE_FORWARD);
        // Only two frames, because the turning player looked up below has to be still there.
        frames(2);
        EXPECT_EQ(dialog->getPage(), 2);
        // Six rows would need 720, more than the layout's 600, so the list stops at 600 and the
        // panel keeps its full 1040. The same list object serves both pages.
        EXPECT_FLOAT_EQ(list->getViewSize().height, 600) << "six missions fill the list";
        EXPECT_FLOAT_EQ(content->getPart("panel")->getPartSize().height, 1040);
        UiAnime* turn = nullptr;
        // The turn plays in a second player under the dialog, told apart from the dialog's own
        // only by its pointer.
        for (engine::Node* child : dialog->getChildren())
            if (auto* player = dynamic_cast<UiAnime*>(child); player && player != dialog->getPlayer()) turn = player;
        ASSERT_NE(turn, nullptr) << "the page turns";
        // The turning player shows both pages at once: the arriving one at 1040 and the leaving
        // one still at 680. Sizing both by the new page's rows would make the old one jump.
        EXPECT_FLOAT_EQ(turn->playerOfPart(AreaMissionDialog::CONTENT)->getPart("panel")->getPartSize().height, 1040);
        EXPECT_FLOAT_EQ(turn->playerOfPart("dlg_mission_map:dlg_map_2")->getPart("panel")->getPartSize().height,
                        1040 - (600 - 240))
            << "the page turned away keeps its height";
        // Lets the turn finish before the dialog is closed.
        frames(30);
        dialog->close(RESULT_CANCEL);
        frames(30);
    }
    me->lastUnlockedNormalMapId = 0;
    testing_support::loadTables("");
}

}  // namespace
