// The currency header and the reward pop-ups on their real layouts: counters, the clover timer and full
// mark, the plus buttons, rewards flying in, and the stage result's end steps.
#include <gtest/gtest.h>

#include <memory>

#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/Sprite.h"
#include "HeaderFixture.h"
#include "UI/MapHeaderUI.h"
#include "UI/NumberSpriteCell.h"
#include "UI/RewardGetDialog.h"
#include "UiFixture.h"

namespace {

using uitest::UiScreen;

// Works on the base fixture's player: HeaderScreen::SetUp calls the fill override below before it
// hands the data to GameManager, so a header made later already finds these holdings. Each sound
// the header asks for lands in sounds as its number, which lets a test check for silence as well
// as for a sound.
class HeaderTest : public uitest::HeaderScreen {
protected:
    void SetUp() override {
        HeaderScreen::SetUp();
        UiServices::get().playTaggedSE = [this](int se, int) { sounds.push_back(se); };
    }
    // The recovery time lies 845 s and 500 ms ahead of the server time that SetUp has just set.
    // The extra half second lets header() run its two frames and still leave 845 whole seconds,
    // which the timer test reads as 14:05.
    void fill(PlayerData& data) override {
        data.SetRuby(120);
        data.SetCoin(3400);
        data.setClover(3);
        data.setNextCloverRecoveryTime(GameManager::getInstance()->getRealCurrentTimeInMillisec() +
                                       (14 * 60 + 5) * int64_t(1000) + 500);
    }
};

// Items chosen for more than the player holds leave the counters at zero, never below.
TEST_F(HeaderTest, AReservationBeyondTheHoldingsShowsZero) {
    // Against 3400 coins and 120 rubies these leave 3400 - 4400 = -1000 and 120 - 150 = -30, so
    // both counters have to clamp.
    UiServices::get().game.reservedCoin = [] { return 4400; };
    UiServices::get().game.reservedRuby = [] { return 150; };
    MapHeaderUI* bar = header();
    EXPECT_EQ(bar->getCoinCounter()->getShownNumber(), 0);
    EXPECT_EQ(bar->getRubyCounter()->getShownNumber(), 0);
    UiServices::get().game.reservedCoin = [] { return 0; };
    UiServices::get().game.reservedRuby = [] { return 0; };
}

TEST_F(HeaderTest, CountersShowHoldingsLessReservedAndRunToNewValues) {
    // Only rubies are reserved: the ruby counter opens at 120 - 30 = 90, while the coin counter
    // shows the full 3400.
    UiServices::get().game.reservedRuby = [] { return 30; };
    MapHeaderUI* bar = header();
    EXPECT_EQ(bar->getRubyCounter()->getShownNumber(), 90);
    EXPECT_EQ(bar->getCoinCounter()->getShownNumber(), 3400);

    // Cancelling the items counts back up without a sound.
    UiServices::get().game.reservedRuby = [] { return 0; };
    // The holdings have not changed here, just the reservation, so the counter has to ask
    // reservedRuby again when the event comes. Half a second of frames is enough for the run from
    // 90 to 120.
    EventManager::dispatch("event_UpdateRubyAtItemCancel");
    frames(30);
    EXPECT_EQ(bar->getRubyCounter()->getShownNumber(), 120);
    EXPECT_TRUE(sounds.empty());

    // A gain plays the coin sound; a purchase counts down silently.
    player->SetCoin(3500);
    // The sound is checked with no frame in between, so it has to be asked for during the dispatch
    // and not when the count ends.
    EventManager::dispatch("event_UpdateCoin");
    EXPECT_EQ(sounds, std::vector<int>{41});
    player->SetCoin(100);
    EventManager::dispatch("event_UpdateCoin");
    // The second change comes while the first count may still be running; the counter must turn
    // round and settle on the newest value, and the one sound of the gain must stay the only one.
    frames(120);
    EXPECT_EQ(bar->getCoinCounter()->getShownNumber(), 100);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(HeaderTest, OnATallScreenTheBarAndItsFlightsKeepToTheTopEdge) {
    // The coin pill's distance below the top edge, and the flight's lift, on the design and a tall screen.
    auto measure = [this](engine::Size frame) {
        // The screen is restarted at the wanted size before a header is made, because the header
        // takes its place from the screen it is added to. The player set up by the fixture stays
        // in GameManager throughout.
        stop();
        start(frame);
        MapHeaderUI* bar = header();
        float pill = bar->getPlayer()->getPart("num_header_coin")->convertToWorldSpace({}).y;
        EventManager::dispatch("event_PlayGetCoin");
        frames(1);
        // The flight is the child the header added last, so it has to be read right after the
        // event, before anything else joins the header.
        float flight = bar->getChildren().back()->convertToWorldSpace({}).y;
        float top = director()->getWinSize().height;
        // Both values are differences, from the top edge to the pill and from the pill to the
        // flight, so they can be compared between screens of different heights.
        return std::pair<float, float>{top - pill, pill - flight};
    };
    auto design = measure({750, 1334});
    auto tall = measure({1080, 2340});
    EXPECT_NEAR(tall.first, design.first, 0.5f);
    EXPECT_NEAR(tall.second, design.second, 0.5f);
}

TEST_F(HeaderTest, TheTimerShowsMinutesAndSecondsUntilTheCloversAreFull) {
    // The result packs minutes and seconds into one number for the digit sprites: 845 s is 14 *
    // 100 + 5 = 1405. A hundred minutes would need five digits as 10000 and is held at 5959.
    EXPECT_EQ(MapHeaderUI::convertTimeForMapHeader(14 * 60 + 5), 1405);
    EXPECT_EQ(MapHeaderUI::convertTimeForMapHeader(int64_t(100) * 60), 5959);

    MapHeaderUI* bar = header();
    UiAnime* layout = bar->getPlayer();
    EXPECT_FALSE(layout->getPart("ui_txt_full")->isPartVisible());
    EXPECT_TRUE(layout->getPart("num_time_clover_1")->isPartVisible());
    EXPECT_EQ(bar->getCloverCounter()->getShownNumber(), 3);
    EXPECT_EQ(bar->getCloverTimer()->getShownNumber(), 1405);

    // No event is sent: the header has to notice the fifth clover by itself within two frames and
    // swap the timer for the full mark.
    player->setClover(5);
    frames(2);
    EXPECT_TRUE(layout->getPart("ui_txt_full")->isPartVisible());
    EXPECT_FALSE(layout->getPart("num_time_clover_1")->isPartVisible());
}

TEST_F(HeaderTest, TheCloverEffectsNeverShowTheirPlayButton) {
    // The effect's play button only marks where the stage dialog's stands; a shown one would take that name's
    // taps above the dialog.
    MapHeaderUI* bar = header();
    for (const char* event : {"event_AddClover", "event_UseClover"}) {
        SCOPED_TRACE(event);
        EventManager::dispatch(event);
        // The look is taken ten frames in, with the effect's motion under way, since a motion can
        // show a part again after it was hidden at the start.
        frames(10);
        EXPECT_FALSE(bar->getCloverEffect()->getPart("button_all:play_1")->isPartVisible());
        EXPECT_FALSE(bar->getCloverEffect()->getPart("menu_header:menu_header_1")->isPartVisible());
    }
}

TEST_F(HeaderTest, PlusButtonsSendTheirEventsOnlyWhileEnabled) {
    MapHeaderUI* bar = header();
    // The counters are declared before the listeners' owner and so outlive it; the lambdas hold
    // them by reference.
    int coinTaps = 0, cloverTaps = 0;
    EventManager events;
    events.addListener("event_PlusCoinBtnTapped", [&](engine::EventCustom*) { ++coinTaps; });
    events.addListener("event_PlusCloverBtnTapped", [&](engine::EventCustom*) { ++cloverTaps; });
    tapButton(bar->getPlayer(), "button_common:plus_coin");
    tapButton(bar->getPlayer(), "button_common:plus_clover");
    EventManager::dispatch("event_PlusBtnDisable");
    // This repeats a tap that counted a moment ago, so a coin count still at 1 shows that the
    // disable event, and not a missed button, stopped it.
    tapButton(bar->getPlayer(), "button_common:plus_coin");
    EXPECT_EQ(coinTaps, 1);
    EXPECT_EQ(cloverTaps, 1);
    EXPECT_FALSE(bar->getPlayer()->getPart("button_common:plus_ruby")->isPartVisible());
}

TEST_F(HeaderTest, AFestRewardWithoutARankingFestStillAppliesTheHeldBackResult) {
    MapHeaderUI* bar = header();
    // Counted once the header is complete, so that one child more means a flight on its way and
    // the same number again means it has been removed.
    size_t children = bar->getChildrenCount();
    // The result is set aside in the player, and GetCoin keeps giving the old amount until the
    // header applies it. With no flight to wait for, that happens within a frame.
    player->setStageResultUpdatedCoinAndClover(5000, 4);
    int updates = 0;
    EventManager events;
    events.addListener("event_UpdateEventPoint", [&](engine::EventCustom*) { ++updates; });
    EventManager::dispatchGetFestRewardEvent(true);
    frames(1);
    EXPECT_EQ(player->GetCoin(), 5000);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(bar->getChildrenCount(), children);

    // A ranking fest plays its flight first and applies the result at its end.
    UiServices::get().game.isRankingFest = [](const std::string&) { return true; };
    player->setStageResultUpdatedCoinAndClover(6000, 4);
    EventManager::dispatchGetFestRewardEvent(false);
    frames(1);
    EXPECT_EQ(bar->getChildrenCount(), children + 1);
    // The coins still stand at the first result's 5000 while the flight is in the air; applying
    // early would make the counter run before the reward arrives.
    EXPECT_EQ(player->GetCoin(), 5000);
    frames(120);
    EXPECT_EQ(player->GetCoin(), 6000);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(bar->getChildrenCount(), children);
}

TEST_F(HeaderTest, ARewardPopUpStartsItsFlightAndTheHeaderCountsWhenItLands) {
    MapHeaderUI* bar = header();
    // The player already holds the reward, 3400 + 300 = 3700, but no event tells the header. Its
    // target therefore stays at 3400 until the pop-up's flight lands.
    player->SetCoin(3700);
    RewardGetDialog* dialog = RewardGetDialog::createWithCommodityId(511, 300);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMotionName(), "dlg_giftlist_get_coin");
    EXPECT_EQ(bar->getCoinCounter()->getTargetNumber(), 3400);
    // -1 marks a callback that has not run yet.
    int closed = -1;
    BaseDialog::openDialog(dialog, [&](EResultCode code) { closed = code; });
    frames(90);
    EXPECT_EQ(bar->getCoinCounter()->getTargetNumber(), 3700);
    tapButton(dialog->getLayout(), "button_common:ok_1");
    frames(30);
    EXPECT_EQ(closed, RESULT_OK);
}

TEST_F(HeaderTest, RewardLayoutsByCommodity) {
    struct Case {
        int commodity;
        const char* toBoxMotion;
        const char* getMotion;
    } cases[] = {
        {511, "dlg_giftget_toBox_coin", "dlg_giftlist_get_coin"},
        {503, "dlg_giftget_toBox_item", "dlg_giftlist_get"},
        {101, "dlg_giftget_toBox_point", "dlg_giftlist_get"},
        {270001, "dlg_giftget_toBox_point", "dlg_giftlist_get_coin"},
    };
    // The motion is chosen at creation from the commodity alone, so nothing is opened. The two
    // dialogs group commodities differently: 101 and 270001 share a gift box motion but not a
    // received one, and 511 and 270001 the other way round.
    for (const Case& c : cases) {
        RewardGetToGiftboxDialog* box = RewardGetToGiftboxDialog::createWithCommodityId(c.commodity, 20);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getMotionName(), c.toBoxMotion) << c.commodity;
        RewardGetDialog* get = RewardGetDialog::createWithCommodityId(c.commodity, 20);
        EXPECT_EQ(get->getMotionName(), c.getMotion) << c.commodity;
    }
    RewardGetDialog* points = RewardGetDialog::createWithCommodityId(270001, 50);
    EXPECT_TRUE(points->getLayout()->getPart("ui_gifticon")->isPartVisible());
}

TEST_F(HeaderTest, TheTimesSignStandsJustLeftOfTheAmountHoweverLong) {
    // The room between the sign and the leading digit of a pop-up's amount.
    auto room = [this](RewardGetDialog* made, int digits) {
        // The dialog is never opened, so this reference is what keeps it alive through the frame
        // that lays out the amount.
        engine::RefPtr<RewardGetDialog> dialog(made);
        frames(1);
        UiAnime* content = dialog->getLayout();
        const float step = 18 * content->getPart("num")->getState().scale.x;
        // The amount's position is that of its last digit and the others extend to the left, one
        // step each. At scale 1, four digits put the leading one 3 * 18 = 54 points further left,
        // and the sign must move by as much for the room to stay equal.
        const float lead = content->getPart("num")->getState().position.x - step * float(digits - 1);
        return lead - content->getPart("times")->getState().position.x;
    };
    // 511 and 101 use different received motions, so both layouts are measured.
    for (int commodity : {511, 101}) {
        float one = room(RewardGetDialog::createWithCommodityId(commodity, 3), 1);
        float four = room(RewardGetDialog::createWithCommodityId(commodity, 3000), 4);
        EXPECT_NEAR(one, four, 0.5f) << commodity;
        EXPECT_LT(one, 60) << commodity;
    }
    EXPECT_LT(room(RewardGetToGiftboxDialog::createWithCommodityId(101, 3), 1), 60);
}

TEST_F(HeaderTest, APieceRewardShowsThePieceFacingRightAtSixTenths) {
    // The piece's picture comes from this animation data, which has to be loaded before the
    // dialogs are made; an empty result means that it was not.
    ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ch/ch_all.ssbp").empty());
    for (int paramId : {3, 0}) {
        RewardGetDialog* dialog = RewardGetDialog::createWithParamId(801, 1, paramId);
        ASSERT_NE(dialog, nullptr) << paramId;
        engine::AnimePartSprite* icon = dialog->getLayout()->getPart("ui_gifticon");
        ASSERT_NE(icon, nullptr);
        engine::Sprite* piece = nullptr;
        // The icon part may have children of other kinds, so the cast picks out the sprite; piece
        // stays null when there is none.
        for (engine::Node* child : icon->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) piece = sprite;
        }
        if (paramId == 0) {
            EXPECT_EQ(piece, nullptr) << "a piece reward without a piece id keeps its parcel";
            continue;
        }
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->getScale(), 0.6f);
    }
}

}  // namespace
