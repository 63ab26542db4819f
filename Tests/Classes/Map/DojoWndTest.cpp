// The dojo map window on its real page: a rank-up report opens the rank-up dialog only when there was a level
// before and it changed, and a finished season shows its certificate once, followed by its reward only when
// the season gave one.
#include "Classes/Data/Info/LoadTables.h"
#include "Classes/Map/EventRail.h"
#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Dojo/DojoParts.h"
#include "Feature/Dojo/DojoRankupDialog.h"
#include "Feature/Dojo/DojoRecordDialog.h"
#include "Feature/Dojo/DojoRewardDialogs.h"
#include "Map/DojoWnd.h"
#include "Net/HttpInfo.h"

namespace {

constexpr int64_t FAR = 4'000'000'000'000;

class DojoWndTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        testing_support::loadTables(R"("MastEvent": [{"eventId": "dj003", "eventName": "", "startDate": 0,
                                                     "endDate": 0, "extraId": "3"}],
            "MastEventDojoLevelReward": [{"dojoLevel": 5, "commodityId": 511, "paramId": 0, "amount": 100}])");
        auto me = std::make_unique<PlayerData>();
        me->lastUnlockedNormalMapId = 1;
        GameManager::getInstance()->setMyPlayerData(std::move(me));
        GameManager::getInstance()->setMyPlayerId("me");
        GameData::getInstance()->init();
        TutorialInfo::getInstance()->completedTutorialList = {TutorialManager::DOJO_TUTORIAL_ID};
        EventInfo::getInstance()->clearEventDataList();
        EventInfo::getInstance()->addEventData("dj003", 1, EventData::DOJO, 0, FAR, 0, 0, 0, 0, false, {}, {});
        // The window's scene loads its data before making it; a test alone has nothing else that does.
        engine::AnimeDataStore::getInstance().addData(dojoparts::SSBP_PATH);
    }
    void TearDown() override {
        HttpInfo::getInstance()->removeAllQueue();
        window_ = nullptr;
        DojoInfo* dojo = DojoInfo::getInstance();
        dojo->clearDojoSeasonFinishResult();
        dojo->dojoLevel = DojoInfo::DOJO_LEVEL_NONE;
        dojo->setPreDojoLevel(DojoInfo::DOJO_LEVEL_NONE);
        EventInfo::getInstance()->clearEventDataList();
        TutorialInfo::getInstance()->completedTutorialList.clear();
        GameManager::getInstance()->setMyPlayerId("");
        GameManager::getInstance()->clearMyPlayerData();
        testing_support::loadTables("");
        UiScreen::TearDown();
    }
    DojoWnd* openWindow() {
        window_ = DojoWnd::createWithCode(1);
        EXPECT_NE(window_, nullptr);
        if (!window_) return nullptr;
        rootLayer_->addChild(window_.get());
        window_->open(nullptr);
        frames(60);
        return window_.get();
    }
    engine::RefPtr<DojoWnd> window_;
};

TEST_F(DojoWndTest, ARankUpOpensItsDialogOnlyFromAKnownDifferentLevel) {
    struct Case {
        int pre, now;
        size_t dialogs;
    };
    for (const Case& c : {Case{DojoInfo::DOJO_LEVEL_NONE, 4, 0}, Case{4, 4, 0}, Case{3, 4, 1}}) {
        DojoInfo* dojo = DojoInfo::getInstance();
        dojo->dojoLevel = c.now;
        dojo->setPreDojoLevel(c.pre);
        DojoWnd* window = openWindow();
        ASSERT_NE(window, nullptr);
        EventManager::dispatch(GameEvent::DOJO_RANK_UP);
        frames(10);
        EXPECT_EQ(childrenOf<DojoRankupDialog>(window).size(), c.dialogs) << c.pre << " to " << c.now;
        window->removeFromParent();
        window_ = nullptr;
        frames(2);
    }
}

TEST_F(DojoWndTest, AFinishedSeasonWithoutARewardShowsOnlyItsCertificateOnce) {
    for (const int commodity : {0, 512}) {
        SCOPED_TRACE(commodity);
        DojoInfo* dojo = DojoInfo::getInstance();
        dojo->dojoLevel = 5;
        dojo->setPreDojoLevel(5);
        dojo->setDojoSeasonFinishResult(true, "dj002", 12, "我", 1, 0, 4);
        dojo->setDojoSeasonFinishResultReward(commodity, commodity ? 10 : 0, 0);
        DojoWnd* window = openWindow();
        ASSERT_NE(window, nullptr);
        auto certificates = childrenOf<DojoRecordDialog>(window);
        ASSERT_EQ(certificates.size(), 1u);
        certificates[0]->close(RESULT_OK);
        frames(60);
        EXPECT_TRUE(childrenOf<DojoRecordDialog>(window).empty());
        EXPECT_EQ(childrenOf<DojoGetRewardDialog>(window).size(), commodity ? 1u : 0u);
        EXPECT_FALSE(dojo->getDojoSeasonFinishResult().flag) << "the certificate shows once";
        window->removeFromParent();
        window_ = nullptr;
        frames(2);
    }
}

// Beside the player's card the rail holds, in the order they started, a mission's clock, a fest with its term tag
// on its face's rim and its days left under it, and one or three more missions: on both screen shapes every button
// stands on the screen under the info button and above the footer, its plates clear of the next one's and of the
// card, and the fest's tag clear of its trophy.
TEST_F(DojoWndTest, TheEventRailsButtonsStandApartOnTheScreen) {
    testing_support::loadTables(R"("MastEvent": [{"eventId": "dj003", "eventName": "", "startDate": 0,
                                                 "endDate": 0, "extraId": "3"}],
        "MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0}])");
    const std::vector<std::string> rails[] = {{"ev1", "fes", "ev2"}, {"ev1", "fes", "ev2", "ev3", "ev4"}};
    for (const engine::Size frame : {engine::Size(750, 1334), engine::Size(1080, 2340)}) {
        for (const std::vector<std::string>& rail : rails) {
            SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) + ", " +
                         std::to_string(rail.size()) + " buttons");
            stop();
            start(frame);
            engine::AnimeDataStore::getInstance().addData(dojoparts::SSBP_PATH);
            // The buttons are made from the map's own project, which the scene loads before the window.
            engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp");
            eventrail::addEvents(rail);
            DojoWnd* window = openWindow();
            ASSERT_NE(window, nullptr);
            eventrail::expectApartAndOnScreen(window->getEventButtons(), rail.size());
            eventrail::expectTermTagOffTheFace(window->getEventButtons());
            eventrail::Box card{1e9f, 1e9f, -1e9f, -1e9f};
            eventrail::addDrawn(window->getMenuPlayer()->spriteOfPart("board"), card);
            const float footer = eventrail::drawnBox(window->getFooterPlayer()->getPart("bar"))[3];
            for (const eventrail::Box& button : eventrail::buttonBoxes(window->getEventButtons())) {
                EXPECT_GE(button[0], card[2] + eventrail::GAP)
                    << "a button from x " << button[0] << " stands clear of the card, which ends at x " << card[2];
                EXPECT_GE(button[1], footer + eventrail::GAP)
                    << "a button from y " << int(button[1]) << " up stands over the footer, whose top is at "
                    << int(footer);
            }
            const eventrail::Box info =
                eventrail::drawnBox(window->getMenuPlayer()->spriteOfPart("button_common_info"));
            const eventrail::Box first = eventrail::buttonBoxes(window->getEventButtons()).front();
            EXPECT_GE(info[1], first[3] + eventrail::GAP)
                << "the info button from y " << int(info[1]) << " up stands over the first button, whose top is at "
                << int(first[3]);
            window->removeFromParent();
            window_ = nullptr;
            frames(2);
            EventInfo::getInstance()->clearEventDataList();
            EventInfo::getInstance()->addEventData("dj003", 1, EventData::DOJO, 0, FAR, 0, 0, 0, 0, false, {}, {});
        }
    }
    GameManager::getInstance()->setServerTime(0);
}

}  // namespace
