// The stage dialog's rules: where the ranking list scrolls and what its cards show, which commodity ids a start sends,
// how choosing and dropping pre-stage items reserves and releases coins against the stock, what a reward video's item
// does to the units already chosen, where a skip ticket is offered, and which trial stages the skip menu lets the
// player choose.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Feature/Shop/RubyShopDialog.h"
#include "Map/Stage/SkipDialogs.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Map/Stage/StageRankingProfile.h"
#include "Net/HttpData.h"
#include "UI/CommonDialog.h"

namespace {

TEST(StageRankingScroll, OffsetsKeepTheListWithinItsRows) {
    constexpr float view = 3 * UiStageBaseDialog::RANKING_CELL_WIDTH;
    struct Case {
        float viewWidth, rowPosition, expected;
    };
    // The own row at index 5 ends at the right edge; one inside the first view leaves the list at its start.
    for (const Case& c :
         {Case{view, 5 * 196.f, -588}, Case{view, 1 * 196.f, 0}, Case{view, 2 * 196.f, 0}, Case{view, 3 * 196.f, -196}})
        EXPECT_FLOAT_EQ(UiStageBaseDialog::myScoreRightOffset(c.viewWidth, c.rowPosition), c.expected) << c.rowPosition;
    EXPECT_FLOAT_EQ(UiStageBaseDialog::scrollLeftOffset(-300), -104);
    EXPECT_FLOAT_EQ(UiStageBaseDialog::scrollLeftOffset(-100), 0);
    // Six rows: the last one stands at the right edge at -588, and no further.
    EXPECT_FLOAT_EQ(UiStageBaseDialog::scrollRightOffset(0, view, 6 * 196), -196);
    EXPECT_FLOAT_EQ(UiStageBaseDialog::scrollRightOffset(-500, view, 6 * 196), -588);
    // Fewer rows than the view holds do not move.
    EXPECT_FLOAT_EQ(UiStageBaseDialog::scrollRightOffset(0, view, 2 * 196), 0);
}

// Four pre-stage items of type 3 (301 and 304 in coins, 302 and 303 in rubies) and one tutorial copy of
// type 31; stage 40 offers all four items, stage 41 no rainbow.
constexpr const char* TABLES = R"(
  "MastCommodity": [
    {"commodityId": 301, "type": 3, "name": "a", "number": 1, "priceType": 10, "price": 500, "discountPrice": 300},
    {"commodityId": 302, "type": 3, "name": "b", "number": 1, "priceType": 0, "price": 8, "discountPrice": 5},
    {"commodityId": 303, "type": 3, "name": "c", "number": 1, "priceType": 0, "price": 9, "discountPrice": 6},
    {"commodityId": 304, "type": 3, "name": "d", "number": 1, "priceType": 10, "price": 100, "discountPrice": 60},
    {"commodityId": 3104, "type": 31, "name": "e", "number": 1, "priceType": 10, "price": 0, "discountPrice": 0}],
  "MastStage": [
    {"stageId": 40, "stageNumber": 40, "mapId": 1, "itemScoreup": 1, "itemRainbow": 1, "itemDrumset": 1,
     "itemMovesup": 1, "turnMode": 3, "difficulty": 1, "starScore1": 12000},
    {"stageId": 41, "stageNumber": 41, "mapId": 1, "itemScoreup": 1, "itemRainbow": 0, "itemDrumset": 1,
     "itemMovesup": 1, "turnMode": 3, "difficulty": 1, "starScore1": 12000}],
  "MastStageMission": [
    {"stageId": 40, "stageMissionId": 1, "gimmickId": 1, "mipoId": 0, "bossId": 0, "count": 20, "phase": 1}]
)";

class StageItemsTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        auto player = std::make_unique<PlayerData>();
        player->SetCoin(1000);
        player->SetRuby(50);
        player->setClover(5);
        GameManager::getInstance()->setMyPlayerData(std::move(player));
        GameData* game = GameManager::getInstance()->getGameData();
        game->setLastMapType(MapInfo::NORMAL);
        game->setLastEventId("");
        for (const char* file : {"ch/ch_puzzle.ssbp", "ch/ch_all.ssbp", "ch/ch_menu.ssbp"})
            engine::AnimeDataStore::getInstance().addData(file);
    }
    void TearDown() override {
        GameManager::getInstance()->clearMyPlayerData();
        uitest::UiScreen::TearDown();
    }
    static PlayerData* me() { return GameManager::getInstance()->getMyPlayerData(); }

    // A trial dialog asks the server for no ranking, so it takes taps as soon as it is open.
    TrialStageInfoDialog* open(int stageId) {
        TrialStageInfoDialog* dialog = TrialStageInfoDialog::createWithStageId(stageId);
        EXPECT_NE(dialog, nullptr);
        BaseDialog::openDialog(dialog, nullptr);
        frames(30);
        EXPECT_TRUE(dialog->isTapable());
        return dialog;
    }
};

TEST_F(StageItemsTest, MovesUpTakenTwiceReservesTwoPricesAndAThirdTapReleasesBoth) {
    TrialStageInfoDialog* dialog = open(40);
    const auto& info = dialog->getUseBeforeItemInfo();
    ASSERT_TRUE(info.videoUsable[3]);
    dialog->puzzleItemProc1(3);
    EXPECT_EQ(me()->resurvedCoin, 100);
    EXPECT_EQ(dialog->getItemTextIndex(), 3);
    dialog->puzzleItemProc2(3);
    EXPECT_EQ(me()->resurvedCoin, 200);
    EXPECT_EQ(info.getCmdIdList(), (std::vector<int>{304, 304}));
    dialog->puzzleItemProc2(3);
    EXPECT_EQ(me()->resurvedCoin, 0);
    EXPECT_EQ(info.useCount[3], 0);
    EXPECT_TRUE(info.secondSelectable[3]);
    EXPECT_TRUE(info.getCmdIdList().empty());
}

TEST_F(StageItemsTest, TheStockIsUsedBeforeAnyReservation) {
    me()->itemMap[304] = 1;
    me()->itemMap[302] = 3;
    TrialStageInfoDialog* dialog = open(40);
    dialog->puzzleItemProc1(3);
    EXPECT_EQ(me()->resurvedCoin, 0);
    dialog->puzzleItemProc2(3);
    EXPECT_EQ(me()->resurvedCoin, 100);
    // Dropping both: the second unit gives its price back, the first only redraws the badge.
    dialog->puzzleItemProc2(3);
    EXPECT_EQ(me()->resurvedCoin, 0);
    dialog->puzzleItemProc1(1);
    EXPECT_EQ(me()->resurvedRuby, 0);
    EXPECT_EQ(dialog->getUseBeforeItemInfo().getCmdIdList(), (std::vector<int>{302}));
}

TEST_F(StageItemsTest, PlainItemsToggleAndRubiesAreReservedForRubyPrices) {
    TrialStageInfoDialog* dialog = open(40);
    dialog->puzzleItemProc1(1);
    dialog->puzzleItemProc1(2);
    EXPECT_EQ(me()->resurvedRuby, 17);
    dialog->puzzleItemProc1(3);
    dialog->puzzleItemProc2(3);
    EXPECT_EQ(dialog->getUseBeforeItemInfo().getCmdIdList(), (std::vector<int>{302, 303, 304, 304}));
    // Dropping the item whose text is shown moves the text to the first slot still chosen.
    dialog->puzzleItemProc2(3);
    EXPECT_EQ(dialog->getItemTextIndex(), 1);
    dialog->puzzleItemProc1(1);
    dialog->puzzleItemProc1(2);
    EXPECT_EQ(me()->resurvedRuby, 0);
    EXPECT_EQ(dialog->getItemTextIndex(), 2);
}

TEST_F(StageItemsTest, ASlotTheStageDoesNotOfferIgnoresTapsAndIsNeverSent) {
    TrialStageInfoDialog* dialog = open(41);
    const auto& info = dialog->getUseBeforeItemInfo();
    EXPECT_FALSE(info.usable[1]);
    EXPECT_TRUE(info.usable[0] && info.usable[2] && info.usable[3]);
    StageInfoDialog::UseBeforeItemInfo chosen = info;
    chosen.useCount = {0, 1, 1, 0};
    EXPECT_EQ(chosen.getCmdIdList(), (std::vector<int>{303}));
}

TEST_F(StageItemsTest, ClosingTheDialogReleasesWhatWasReserved) {
    TrialStageInfoDialog* dialog = open(40);
    dialog->puzzleItemProc1(0);
    EXPECT_EQ(me()->resurvedCoin, 500);
    dialog->close(RESULT_CANCEL);
    frames(30);
    EXPECT_EQ(me()->resurvedCoin, 0);
    EXPECT_EQ(me()->GetCoin(), 1000);
}

// A shortage opens its shop; a purchase there leaves the dialog waiting for the player's next press of play.
TEST_F(StageItemsTest, ACurrencyShortageOpensItsShopAndAPurchaseStartsNothing) {
    struct Case {
        int slot;
        bool ruby;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        TrialStageInfoDialog* dialog = open(40);
        dialog->puzzleItemProc1(c.slot);
        if (c.ruby)
            me()->SetRuby(me()->resurvedRuby - 1);
        else
            me()->SetCoin(me()->resurvedCoin - 1);
        dialog->onTapPlayButton(40);
        frames(20);
        BaseDialog* shop = dialog->getShopDialog();
        ASSERT_NE(shop, nullptr) << c.slot;
        EXPECT_EQ(dynamic_cast<RubyShopDialog*>(shop) != nullptr, c.ruby);
        shop->close(RESULT_OK);
        frames(30);
        EXPECT_EQ(dialog->getShopDialog(), nullptr) << c.slot;
        EXPECT_TRUE(dialog->isTapable()) << c.slot;
        dialog->close(RESULT_CANCEL);
        frames(30);
        me()->SetCoin(1000);
        me()->SetRuby(50);
    }
}

TEST_F(StageItemsTest, TapsBeforeTheDialogIsTappableAreIgnored) {
    TrialStageInfoDialog* dialog = TrialStageInfoDialog::createWithStageId(40);
    ASSERT_NE(dialog, nullptr);
    BaseDialog::openDialog(dialog, nullptr);
    ASSERT_FALSE(dialog->isTapable());
    dialog->puzzleItemProc1(3);
    EXPECT_EQ(me()->resurvedCoin, 0);
    EXPECT_EQ(dialog->getUseBeforeItemInfo().useCount[3], 0);
}

// The answers of a stage-play request as the dialog receives them.
// The ranking's cards: the own row of a player who has not chosen a name yet shows no empty plate.
TEST_F(StageItemsTest, ARankingCardWithoutANameShowsNoPlate) {
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_stage_01_normal.ssbp");
    GameManager* manager = GameManager::getInstance();
    manager->setMyPlayerId("me");
    FriendInfo* friends = manager->getFriendInfo();
    friends->addFriendData("me", "", 0, "", 1, -1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, {}, {});
    friends->addFriendData("friend", "阿哲", 0, "", 2, 1, 0, 1, 1, 0, 0, 0, 0, 2, 0, 0, 0, {}, {});
    std::vector<ScoreRankData>& rows = UiStageBaseDialog::stageRankingRows();
    rows.clear();
    for (const auto& [id, rank] : {std::pair<const char*, int>{"friend", 2}, {"me", 1}}) {
        ScoreRankData row;
        row.set(ScoreRankData::FRIEND, id, 5000, rank);
        rows.push_back(row);
    }
    StageRankingDataSource source;
    for (ssize_t index : {0, 1}) {
        UiAnime* card = UiAnime::create("ui_menu_stage_01_normal");
        card->play(source.getAnmName(index), 0, 0);
        dialogLayer_->addChild(card);
        source.playerSetting(card, index);
        const bool named = index == 0;
        EXPECT_EQ(card->getPart("plate")->isPartVisible(), named) << index;
        EXPECT_EQ(card->getPart("systemfont")->getChildrenCount(), named ? 1u : 0u) << index;
    }
    rows.clear();
    friends->clearFriendDataMap();
    manager->setMyPlayerId("");
}

// The crowned and the monthly cards show the holder's picture on the icon their motions keep, also when the
// record is the player's own; the own card in the friends' rows shows it on the own-row icon.
TEST_F(StageItemsTest, RecordCardsShowTheHoldersPictureEvenWhenItIsThePlayers) {
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_stage_01_normal.ssbp");
    GameManager* manager = GameManager::getInstance();
    manager->setMyPlayerId("me");
    FriendInfo* friends = manager->getFriendInfo();
    friends->addFriendData("me", "老手", 1, "", 1, -1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, {}, {});
    StageInfo* stages = manager->getStageInfo();
    std::vector<ScoreRankData>& rows = UiStageBaseDialog::stageRankingRows();
    struct Case {
        const char* holder;
        int type;
        const char* shownIcon;
    };
    for (const Case& c : {Case{"me", ScoreRankData::WORLD_RECORD, "set_usericon:usericon_2"},
                          Case{"other", ScoreRankData::WORLD_RECORD, "set_usericon:usericon_2"},
                          Case{"me", ScoreRankData::MONTHLY_BEST, "set_usericon:usericon_2"},
                          Case{"me", ScoreRankData::FRIEND, "set_usericon:usericon_1"}}) {
        stages->clearWorldRecordPlayer();
        stages->setWorldRecordPlayer(c.type == ScoreRankData::MONTHLY_BEST, c.holder, "老手", 1, 0, 9680, 1, 12, 3, 0,
                                     0, 0, {}, {});
        rows.clear();
        ScoreRankData row;
        row.set(c.type, c.holder, 9680, 1);
        rows.push_back(row);
        StageRankingDataSource source;
        UiAnime* card = UiAnime::create("ui_menu_stage_01_normal");
        card->play(source.getAnmName(0), 0, 0);
        dialogLayer_->addChild(card);
        source.playerSetting(card, 0);
        const std::string label = std::string(c.holder) + " " + std::to_string(c.type);
        ASSERT_TRUE(card->getPart(c.shownIcon)->isPartVisible()) << label;
        auto* icon = dynamic_cast<UiAnime*>(card->getNestedPlayer(c.shownIcon));
        ASSERT_NE(icon, nullptr) << label;
        EXPECT_EQ(icon->getPart("user_icon")->getChildrenCount(), 1u) << label;
    }
    rows.clear();
    stages->clearWorldRecordPlayer();
    friends->clearFriendDataMap();
    manager->setMyPlayerId("");
}

// A row's icon opens the player's own profile before anything else, also on a record card he holds; the
// other record cards open the holder's, a friend's row the friend's, and a row of a removed friend nothing.
TEST_F(StageItemsTest, ARecordThePlayerHoldsOpensHisOwnProfile) {
    GameManager* manager = GameManager::getInstance();
    manager->setMyPlayerId("me");
    FriendInfo* friends = manager->getFriendInfo();
    friends->addFriendData("me", "老手", 0, "", 1, -1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, {}, {});
    friends->addFriendData("friend", "阿哲", 0, "", 2, 1, 0, 1, 1, 0, 0, 0, 0, 2, 0, 0, 0, {}, {});
    StageInfo* stages = manager->getStageInfo();
    stages->clearWorldRecordPlayer();
    stages->setWorldRecordPlayer(false, "me", "老手", 1, 0, 9680, 1, 12, 3, 0, 0, 0, {}, {});
    stages->setWorldRecordPlayer(true, "other", "路人", 1, 0, 9000, 1, 12, 3, 0, 0, 0, {}, {});
    using Shown = RankingProfile;
    struct Case {
        int type;
        const char* playerId;
        Shown expected;
    };
    for (const Case& c :
         {Case{ScoreRankData::WORLD_RECORD, "me", Shown::OWN},
          Case{ScoreRankData::MONTHLY_BEST, "other", Shown::MONTHLY_BEST},
          Case{ScoreRankData::FRIEND, "me", Shown::OWN}, Case{ScoreRankData::FRIEND, "friend", Shown::FRIEND},
          Case{ScoreRankData::FRIEND, "gone", Shown::NONE}}) {
        ScoreRankData row;
        row.set(c.type, c.playerId, 9000, 1);
        EXPECT_EQ(rankingProfileFor(row), c.expected) << c.playerId << " " << c.type;
    }
    stages->clearWorldRecordPlayer();
    friends->clearFriendDataMap();
    manager->setMyPlayerId("");
}

class AnsweredDialog : public TrialStageInfoDialog {
public:
    static AnsweredDialog* createWithStageId(int stageId) {
        auto* dialog = new AnsweredDialog();
        if (!dialog->initWithStageId(stageId)) {
            dialog->release();
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
    void answer(const char* json, int code, bool forced) {
        rapidjson::Document body;
        body.Parse(json);
        HttpData data;
        data._receivedData = &body;
        data._systemResultCode = code;
        onPlayAnswer(PlayKind::NORMAL, 40, {}, {}, &data, forced);
    }
    void noAnswer() { onPlayAnswer(PlayKind::NORMAL, 40, {}, {}, nullptr, false); }
};

class StagePlayAnswerTest : public StageItemsTest {
protected:
    AnsweredDialog* openAnswered(int stage = 40) {
        AnsweredDialog* dialog = AnsweredDialog::createWithStageId(stage);
        EXPECT_NE(dialog, nullptr);
        BaseDialog::openDialog(dialog, [this](EResultCode code) { lastClose = int(code); });
        frames(30);
        dialog->puzzleItemProc1(0);
        EXPECT_EQ(me()->resurvedCoin, 500);
        return dialog;
    }
    CommonDialog* message() const {
        for (engine::Node* child : dialogLayer_->getChildren())
            for (engine::Node* inner : child->getChildren())
                if (auto* d = dynamic_cast<CommonDialog*>(inner)) return d;
        return nullptr;
    }
    // Frames stepped until the dialog began to close, or -1 when it has not after `limit`.
    int framesUntilClosing(BaseDialog* dialog, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (dialog->isClosing()) return n;
        }
        return -1;
    }
    int lastClose = -1;
};

TEST_F(StagePlayAnswerTest, NoAnswerStartsNothingAndGivesTheTapsBack) {
    AnsweredDialog* dialog = openAnswered();
    dialog->setTapable(false);
    dialog->noAnswer();
    EXPECT_TRUE(dialog->isTapable());
    EXPECT_EQ(me()->resurvedCoin, 500);
    EXPECT_EQ(me()->GetCoin(), 1000);
}

TEST_F(StagePlayAnswerTest, PlayableMaintenanceAsksFirst) {
    AnsweredDialog* dialog = openAnswered();
    dialog->answer(R"({"stageMaintenanceStatus": 2, "stageMaintenanceMessage": "m"})", 0, false);
    frames(30);
    CommonDialog* shown = message();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getType(), CommonDialog::TYPE_OK_CANCEL);
    EXPECT_EQ(me()->GetCoin(), 1000);
}

TEST_F(StagePlayAnswerTest, AnEndedEventDropsTheChoicesWithTheReservation) {
    AnsweredDialog* dialog = openAnswered();
    dialog->answer("{}", 10902, false);
    EXPECT_EQ(me()->resurvedCoin, 0);
    EXPECT_TRUE(dialog->getUseBeforeItemInfo().getCmdIdList().empty());
    // The slot starts over: a tap chooses it again instead of dropping a unit whose price is gone.
    frames(30);
    dialog->setTapable(true);
    dialog->puzzleItemProc1(0);
    EXPECT_EQ(me()->resurvedCoin, 500);
    EXPECT_EQ(dialog->getUseBeforeItemInfo().getCmdIdList(), (std::vector<int>{301}));
}

// The start waits 50 frames, then 54 more after a mission change or 28 without one. On the engine a wait of n
// frames ends on frame n + 1, as an action's first step counts no time, or n + 2 when the frame times, added up in
// floats, fall just short of it (50 and 54 do): 52 + 56 and 52 + 29. The answer to a play chosen despite
// maintenance starts the stage whatever status it carries.
TEST_F(StagePlayAnswerTest, ASuccessPaysTheReservationAndClosesWith251AfterTheMissionChange) {
    struct Case {
        int stage;
        const char* answer;
        bool forced;
        int frames;
    };
    const Case cases[] = {
        {40, "{}", false, 52 + 56},
        {41, "{}", false, 52 + 29},
        {40, R"({"stageMaintenanceStatus": 2, "stageMaintenanceMessage": "m"})", true, 52 + 56},
        {40, R"({"stageMaintenanceStatus": 1, "stageMaintenanceMessage": "m"})", true, 52 + 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " " << c.answer);
        me()->SetCoin(1000);
        lastClose = -1;
        AnsweredDialog* dialog = openAnswered(c.stage);
        dialog->answer(c.answer, 0, c.forced);
        EXPECT_EQ(me()->GetCoin(), 500);
        EXPECT_EQ(me()->resurvedCoin, 0);
        EXPECT_EQ(message(), nullptr) << "a maintenance message over a start";
        EXPECT_EQ(framesUntilClosing(dialog, 300), c.frames);
        frames(60);
        EXPECT_EQ(lastClose, int(RESULT_START_STAGE));
    }
}

// Normal and retry dialogs on a given stage, with the step the reward video's dismissal reaches.
template <typename Base>
class GivenStageDialog : public Base {
public:
    static GivenStageDialog* createWithStageId(int stageId) {
        auto* dialog = new GivenStageDialog();
        if (!dialog->StageInfoDialog::initWithStageId(stageId)) {
            dialog->release();
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
    void rewardVideo(int commodity) { this->onVideoDismissed(ECommodityId(commodity), true); }
    bool skipTicketShown() {
        engine::AnimePartSprite* part = this->getPlayer()->getPart("button_skip-ticket");
        return part && part->isPartVisible();
    }
};

TEST_F(StageItemsTest, AVideoItemFirstReleasesTheUnitsChosenInItsSlot) {
    auto* dialog = GivenStageDialog<StageInfoDialog>::createWithStageId(40);
    ASSERT_NE(dialog, nullptr);
    BaseDialog::openDialog(dialog, nullptr);
    frames(30);
    dialog->setTapable(true);
    dialog->puzzleItemProc1(3);
    dialog->puzzleItemProc2(3);
    ASSERT_EQ(me()->resurvedCoin, 200);
    dialog->rewardVideo(304);
    const auto& info = dialog->getUseBeforeItemInfo();
    EXPECT_EQ(me()->resurvedCoin, 0);
    EXPECT_EQ(info.useCount[3], 0);
    EXPECT_TRUE(info.holdsVideoItem(3));
    // The video's unit travels on its own list, so the start charges for nothing.
    EXPECT_TRUE(info.getCmdIdList().empty());
}

TEST_F(StageItemsTest, ARetryDialogOffersNoSkipTicket) {
    me()->setSkipTicketFlag(1);
    auto* normal = GivenStageDialog<StageInfoDialog>::createWithStageId(40);
    auto* retry = GivenStageDialog<RetryStageInfoDialog>::createWithStageId(40);
    ASSERT_TRUE(normal && retry);
    BaseDialog::openDialog(normal, nullptr);
    BaseDialog::openDialog(retry, nullptr);
    frames(30);
    EXPECT_TRUE(normal->skipTicketShown());
    EXPECT_FALSE(retry->skipTicketShown());
}

// A restart from the stage shows no ranking, trial or not; the dialogs opened from the map keep the strip.
TEST_F(StageItemsTest, RetryDialogsHideTheRankingStrip) {
    auto* normal = GivenStageDialog<TrialStageInfoDialog>::createWithStageId(40);
    auto* retry = GivenStageDialog<RetryStageInfoDialog>::createWithStageId(40);
    auto* trialRetry = GivenStageDialog<TrialRetryStageInfoDialog>::createWithStageId(40);
    ASSERT_TRUE(normal && retry && trialRetry);
    for (StageInfoDialog* dialog : std::initializer_list<StageInfoDialog*>{normal, retry, trialRetry})
        BaseDialog::openDialog(dialog, nullptr);
    frames(30);
    EXPECT_TRUE(normal->getLayout()->getPart("scroll_ranking")->isPartVisible());
    EXPECT_FALSE(retry->getLayout()->getPart("scroll_ranking")->isPartVisible());
    EXPECT_FALSE(trialRetry->getLayout()->getPart("scroll_ranking")->isPartVisible());
}

// A dialog without the strip closes round its items: the play button stands right under the items' note, the
// panel ends under the button, and the panel keeps the middle the dialog with the strip has.
TEST_F(StageItemsTest, WithoutTheRankingStripThePanelEndsUnderThePlayButtonBelowTheItems) {
    auto* strip = GivenStageDialog<TrialStageInfoDialog>::createWithStageId(40);
    auto* noStrip = GivenStageDialog<RetryStageInfoDialog>::createWithStageId(40);
    ASSERT_TRUE(strip && noStrip);
    for (StageInfoDialog* dialog : std::initializer_list<StageInfoDialog*>{strip, noStrip})
        BaseDialog::openDialog(dialog, nullptr);
    frames(30);
    struct Boxes {
        std::array<float, 4> note, band, face, panel;
    };
    auto boxesOf = [](StageInfoDialog* dialog) {
        UiAnime* layout = dialog->getLayout();
        return Boxes{worldBox(layout->getPart("ui_txt_item_select"), true),
                     worldBox(layout->playerOfPart("scroll_ranking")->getPart("band"), true),
                     worldBox(dialog->getPlayer()->playerOfPart("button_all:play_1")->getPart("face"), true),
                     worldBox(layout->getPart("panel"), true)};
    };
    const Boxes with = boxesOf(strip), without = boxesOf(noStrip);
    EXPECT_LT(with.face[3], with.band[1]) << "with the strip the button stands under it";
    EXPECT_LT(without.face[3], without.note[1] - 10) << "the button is clear of the items' note";
    EXPECT_GT(without.face[3], without.note[1] - 120) << "the button stands right under the items";
    EXPECT_LT(without.panel[1], without.face[1] - 10) << "the button is inside the panel";
    EXPECT_GT(without.panel[1], without.face[1] - 100) << "the panel ends under the button";
    EXPECT_NEAR((without.panel[1] + without.panel[3]) / 2, (with.panel[1] + with.panel[3]) / 2, 2);
}

// The dojo chooses its stage when the play starts, so its dialog opens on stage 0 and shows the dan played for.
TEST_F(StageItemsTest, TheDojoDialogOpensOnNoStageAndShowsTheDanPlayedFor) {
    GameManager::getInstance()->getGameData()->setLastMapType(MapInfo::DOJO);
    DojoInfo* dojo = GameManager::getInstance()->getDojoInfo();
    struct Case {
        int level;
        const char* shown;
        const char* hidden;
    };
    for (const Case& c : {Case{DojoInfo::DOJO_LEVEL_NONE, "ui_dojo_txt_rank-entry", "ui_dojo_txt_unit"},
                          Case{1, "ui_dojo_txt_rank-first-jp", "num_set_dojo_rank"},
                          Case{13, "num_set_dojo_rank", "ui_dojo_txt_rank-entry"}}) {
        dojo->dojoLevel = c.level;
        engine::RefPtr<DojoStageInfoDialog> dialog(DojoStageInfoDialog::createWithStageId(0));
        ASSERT_NE(dialog.get(), nullptr) << c.level;
        UiAnime* layout = dialog->getLayout();
        ASSERT_TRUE(layout && layout->getPart(c.shown) && layout->getPart(c.hidden)) << c.level;
        EXPECT_TRUE(layout->getPart(c.shown)->isPartVisible()) << c.level;
        EXPECT_FALSE(layout->getPart(c.hidden)->isPartVisible()) << c.level;
        // No mission, score or ranking belongs to a stage not chosen yet.
        EXPECT_FALSE(layout->hasPart("scroll_ranking")) << c.level;
    }
    dojo->dojoLevel = DojoInfo::DOJO_LEVEL_NONE;
}

class SkipMenuTest : public StageItemsTest {
protected:
    void trials(std::initializer_list<int> stars) {
        int n = 0;
        for (int star : stars) {
            ++n;
            me()->addTrialPlayerStageData(n, 900 + n, star);
        }
    }
    static bool enabled(SkipMenuDialog* menu, int n) {
        UiPart* button =
            menu->getPlayer()->playerOfPart("dlg_skip_menu")->spriteOfPart("button_trial_stage_" + std::to_string(n));
        return button && button->isEnabledButton();
    }
};

TEST_F(SkipMenuTest, OnlyTheFirstUnclearedTrialStageCanBeChosen) {
    struct Case {
        std::initializer_list<int> stars;
        bool enabled[3];
    };
    for (const Case& c : {Case{{1, 0, 0}, {false, true, false}}, Case{{0, 2, 0}, {true, false, false}},
                          Case{{3, 3, 3}, {false, false, false}}}) {
        me()->clearTrialPlayerStageDataList();
        trials(c.stars);
        SkipMenuDialog* menu = SkipMenuDialog::create();
        ASSERT_NE(menu, nullptr);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(enabled(menu, n), c.enabled[n - 1]) << n;
    }
}

TEST_F(SkipMenuTest, FewerThanThreeTrialStagesMakeNoMenu) {
    trials({0, 0});
    EXPECT_EQ(SkipMenuDialog::create(), nullptr);
}

}  // namespace
