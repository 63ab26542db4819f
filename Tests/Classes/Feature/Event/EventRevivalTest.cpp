// How much of a revival event the player has completed, in whole percent, and the player's event records asked
// for once per set of running revival events.
#include <gtest/gtest.h>

#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventInfo.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Event/EventRevivalDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"

namespace {

TEST(EventRevival, CompletionIsAWholePercentRoundedDownAndZeroWithNothingToCount) {
    struct Case {
        int done, total, percent;
    } cases[] = {{5, 8, 62}, {0, 8, 0}, {8, 8, 100}, {0, 0, 0}, {1, 3, 33}};
    for (const Case& c : cases) EXPECT_EQ(revival::percentOf(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

class EventRevivalRequests : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        // Which events run is judged by the server's time, which earlier tests leave anywhere.
        GameManager::getInstance()->setServerTime(engine::Clock::nowMs());
        EventInfo::getInstance()->clearEventDataList();
        addRevival("ev001");
        EventRevivalDialog::requestedIds().clear();
        // Requests other tests queued are none of this one's.
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->pause();
    }
    void TearDown() override {
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        EventRevivalDialog::requestedIds().clear();
        EventInfo::getInstance()->clearEventDataList();
        uitest::UiScreen::TearDown();
    }
    static void addRevival(const std::string& id) {
        EventInfo::getInstance()->addEventData(id, 1, EventData::AREA, 0, 4'000'000'000'000, 1, 1, 0, 0, false, {}, {});
    }
    static bool firstRowShown(EventRevivalDialog& dialog) {
        UiAnime* content = dialog.getPlayer()->playerOfPart("dlg_event_revival");
        return content && content->getPart("button_event_list_1")->isPartVisible();
    }
};

TEST_F(EventRevivalRequests, TheSameRevivalsAreAskedForOnceAndANewSetAgain) {
    HttpInfo* http = HttpInfo::getInstance();
    engine::RefPtr<EventRevivalDialog> first(EventRevivalDialog::create());
    ASSERT_TRUE(first);
    ASSERT_EQ(http->queueSize(), 1u);
    EXPECT_EQ(http->front()->_protocolId, HttpProtocol::GET_PLAYER_EVENT_INFO);
    // The rows wait for the answer.
    EXPECT_FALSE(firstRowShown(*first));
    http->front()->_systemResultCode = 0;
    http->front()->execCallback();
    http->removeAllQueue();
    EXPECT_TRUE(firstRowShown(*first));

    engine::RefPtr<EventRevivalDialog> second(EventRevivalDialog::create());
    ASSERT_TRUE(second);
    EXPECT_EQ(http->queueSize(), 0u);
    EXPECT_TRUE(firstRowShown(*second));

    addRevival("ev002");
    engine::RefPtr<EventRevivalDialog> third(EventRevivalDialog::create());
    ASSERT_TRUE(third);
    EXPECT_EQ(http->queueSize(), 1u);
    EXPECT_EQ(EventRevivalDialog::requestedIds(), (std::vector<std::string>{"ev001", "ev002"}));
}

// One running revival takes a panel of one row with the end date right under it; three fill the layout's panel.
TEST_F(EventRevivalRequests, OneRevivalFitsThePanelToItsRowWithTheEndDateUnderIt) {
    struct Shown {
        float panel, rootY, dateY, rowBottom;
    };
    auto show = [](EventRevivalDialog& dialog) {
        UiAnime* content = dialog.getPlayer()->playerOfPart("dlg_event_revival");
        return Shown{content->getPart("panel")->getPartSize().height,
                     dialog.getPlayer()->getPart("root")->getState().position.y,
                     content->getPart("date_bar")->convertToWorldSpace({}).y,
                     content->getPart("button_event_list_1")->convertToWorldSpace({0, -105}).y};
    };
    engine::RefPtr<EventRevivalDialog> one(EventRevivalDialog::create());
    ASSERT_TRUE(one);
    const Shown single = show(*one);
    addRevival("ev002");
    addRevival("ev003");
    engine::RefPtr<EventRevivalDialog> three(EventRevivalDialog::create());
    ASSERT_TRUE(three);
    const Shown full = show(*three);
    EXPECT_FLOAT_EQ(single.panel, full.panel - 2 * 228);
    EXPECT_FLOAT_EQ(single.rootY, full.rootY - 228);
    EXPECT_LT(single.dateY, single.rowBottom);
    EXPECT_GT(single.dateY, single.rowBottom - 120) << "the end date stands right under the row";
}

}  // namespace

TEST_F(EventRevivalRequests, TheListLetsItsEventSheetsGoAsItClosesButNotOneTheMapsButtonStillHolds) {
    engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    director()->setUnusedSweep([&cache] { cache.sweepUnused(); });
    // The map's button of the first event holds its sheet, for frames it takes by name, under the list.
    auto button = std::make_unique<HeldSheets>();
    button->holdMissionEventWnd("ev001");
    addRevival("ev002");
    // Their records are in already, so that no request keeps the list.
    EventRevivalDialog::requestedIds() = {"ev001", "ev002"};
    EventRevivalDialog* dialog = EventRevivalDialog::create();
    ASSERT_TRUE(dialog);
    dialogLayer_->addChild(dialog);
    bool closed = false;
    dialog->open([&closed](EResultCode) { closed = true; });
    frames(30);
    dialog->setList();  // as on each refresh
    ASSERT_TRUE(sheets.isSheetHeld("event/ev002.plist"));
    dialog->close(RESULT_CANCEL);
    for (int i = 0; i < 60 && !closed; ++i) frames(1);
    ASSERT_TRUE(closed);

    EXPECT_FALSE(sheets.isSheetHeld("event/ev002.plist")) << "one hold however often the list was filled";
    EXPECT_EQ(sheets.findSpriteFrame("ui_ev002_tuto.png"), nullptr) << "swept in the frame it closed";
    EXPECT_FALSE(cache.hasTexture("event/ev002.png"));
    EXPECT_TRUE(sheets.isSheetHeld("event/ev001.plist"));
    EXPECT_NE(sheets.findSpriteFrame("ui_ev001_tuto.png"), nullptr) << "the button's, though the list let it go";
    EXPECT_TRUE(cache.hasTexture("event/ev001.png"));

    button.reset();
    frames(1);
    EXPECT_FALSE(sheets.isSheetHeld("event/ev001.plist"));
    EXPECT_EQ(sheets.findSpriteFrame("ui_ev001_tuto.png"), nullptr) << "at the end of the frame its last holder went";
    EXPECT_FALSE(cache.hasTexture("event/ev001.png"));
}
