// The gacha window on the real "ui_mplist" project: the price a draw takes and shows, the swipe that turns a page,
// the daily counters and points that switch the draw buttons, the confirmation's prices, the ten-draw's refund
// notice and the line-up's rows; and the three ends of a draw that once left the window wrong: the prices after
// a point draw, the pickup's name after a restarted motion, and the box paid back in currency.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/CommodityMast.h"
#include "Data/Mast/MipoSkillGrowthMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Platform/AudioEngine.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Gacha/GachaDialogs.h"
#include "Feature/Gacha/GachaInfoDialog.h"
#include "Feature/Gacha/GachaResultDialogs.h"
#include "Feature/Gacha/GachaSerialResultDialog.h"
#include "Feature/Gacha/GachaWnd.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "UI/NumberSpriteCell.h"
#include "Util/TextLook.h"

namespace {

// Mipogami gacha 1 (first draw 10, then 150 or 120 on sale, points 50), pobbin gacha 2 (150 coins, 120 on sale),
// a box gacha 3 of two slots, and gacha 4 whose price is missing. Gacha 1 features five pieces.
constexpr const char* TABLES = R"(
  "MastGacha": [
    {"gachaId": 1, "gachaType": 1, "beginDate": 1000, "endDate": 4000000000000, "normalCommodityId": 1001,
     "gachapoCommodityId": 11, "firstCommodityId": 1003},
    {"gachaId": 2, "gachaType": 2, "beginDate": 1000, "endDate": 4000000000000, "normalCommodityId": 1011,
     "gachapoCommodityId": 0, "firstCommodityId": 1011},
    {"gachaId": 3, "gachaType": 11, "beginDate": 1000, "endDate": 4000000000000, "normalCommodityId": 1021,
     "gachapoCommodityId": 0, "firstCommodityId": 1021},
    {"gachaId": 4, "gachaType": 1, "beginDate": 1000, "endDate": 2000, "normalCommodityId": 9999,
     "gachapoCommodityId": 9999, "firstCommodityId": 9999}],
  "MastCommodity": [
    {"commodityId": 1001, "priceType": 0, "price": 150, "discountPrice": 120},
    {"commodityId": 1003, "priceType": 0, "price": 10, "discountPrice": 5},
    {"commodityId": 11, "priceType": 20, "price": 50, "discountPrice": 50},
    {"commodityId": 1011, "priceType": 10, "price": 150, "discountPrice": 120},
    {"commodityId": 1021, "priceType": 0, "price": 15, "discountPrice": 10},
    {"commodityId": 10, "priceType": 0, "price": 5, "discountPrice": 5},
    {"commodityId": 20, "priceType": 10, "price": 500, "discountPrice": 500}],
  "MastMipo": [
    {"mipoId": 1, "mipoName": "A", "productionName": "P", "dispOrder": 1, "mipoGrade": 1, "maxLv": 20,
     "maxSkillLv": 5, "activeSkillId": 1, "activeSkillGrowthId": 1, "mapSkillId": 2, "mapSkillGrowthId": 2},
    {"mipoId": 2, "mipoName": "B", "dispOrder": 2, "mipoGrade": 1, "maxLv": 20, "maxSkillLv": 5,
     "activeSkillId": 1, "activeSkillGrowthId": 1, "mapSkillId": 2, "mapSkillGrowthId": 2},
    {"mipoId": 3, "mipoName": "C", "dispOrder": 3, "mipoGrade": 3, "maxLv": 20, "maxSkillLv": 5,
     "activeSkillId": 1, "activeSkillGrowthId": 1, "mapSkillId": 2, "mapSkillGrowthId": 2, "deliverFlag": 2},
    {"mipoId": 4, "mipoName": "D", "dispOrder": 4, "mipoGrade": 1, "maxLv": 20, "maxSkillLv": 5,
     "activeSkillId": 1, "activeSkillGrowthId": 1, "mapSkillId": 2, "mapSkillGrowthId": 2},
    {"mipoId": 5, "mipoName": "E", "dispOrder": 5, "mipoGrade": 1, "maxLv": 20, "maxSkillLv": 5,
     "activeSkillId": 1, "activeSkillGrowthId": 1, "mapSkillId": 2, "mapSkillGrowthId": 2},
    {"mipoId": 6, "mipoName": "F", "dispOrder": 6, "mipoGrade": 1, "maxLv": 20, "maxSkillLv": 5,
     "activeSkillId": 1, "activeSkillGrowthId": 1, "mapSkillId": 2, "mapSkillGrowthId": 2}],
  "MastMipoSkill": [{"skillId": 1, "name": "S", "note": "n", "type": 1},
                    {"skillId": 2, "name": "M", "note": "m", "type": 0}],
  "MastMipoSkillGrowth": [
    {"skillGrowthId": 1, "level": 1, "requiredLevel": 1}, {"skillGrowthId": 1, "level": 2, "requiredLevel": 3},
    {"skillGrowthId": 2, "level": 1, "requiredLevel": 1}, {"skillGrowthId": 2, "level": 2, "requiredLevel": 2}],
  "MastGachaLineup": [
    {"gachaId": 1, "mipoId": 1, "badgeFlg": 1, "rate": "10"}, {"gachaId": 1, "mipoId": 2, "rate": "10"},
    {"gachaId": 1, "mipoId": 3, "rate": "10"}, {"gachaId": 1, "mipoId": 4, "rate": "10"},
    {"gachaId": 1, "mipoId": 5, "rate": "60"}, {"gachaId": 2, "mipoId": 6, "rate": "100"}],
  "MastBoxGachaLineup": [{"gachaId": 3, "order": 1, "mipoId": 5}, {"gachaId": 3, "order": 2, "mipoId": 6}],
  "MastBoxGachaBonusReward": [{"gachaId": 3, "commodityId": 512, "paramId": 0, "amount": 30}]
)";

constexpr const char* MIPOGAMI_SINGLE = "button_gacha_mipogami_1";
constexpr const char* MIPOGAMI_TEN = "button_gacha_mipogami_10";

class GachaWndTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        GameManager::getInstance()->setServerTime(1'700'000'000'000);
        auto player = std::make_unique<PlayerData>();
        player->SetRuby(5000);
        player->SetCoin(5000);
        player->gachaCountMap[0] = 1;  // the gacha tutorial is behind the player
        player->addPlayerMipoData(5, 1, 1, -1, false, 0, 0);
        player->addPlayerMipoData(6, 1, 1, -1, false, 0, 0);
        GameManager::getInstance()->setMyPlayerData(std::move(player));
        for (const char* file :
             {"ui/ui_mplist.ssbp", "ui/ui_menu_main.ssbp", "ui/ui_num_all.ssbp", "ch/ch_all.ssbp", "ch/ch_puzzle.ssbp"})
            engine::AnimeDataStore::getInstance().addData(file);
        HttpInfo::getInstance()->removeAllQueue();
    }
    void TearDown() override {
        if (wnd_) wnd_->removeFromParent();
        wnd_ = nullptr;
        frames(1);
        HttpInfo::getInstance()->removeAllQueue();
        GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
        gachas->clearBoxGachaDataList();
        gachas->clearBoxGachaBonusReward();
        gachas->clearGachaLineupList();
        gachas->setBoxGachaId(-1);
        GameManager::getInstance()->clearMyPlayerData();
        testing_support::loadTables("");
        uitest::UiScreen::TearDown();
    }

    static PlayerData* me() { return GameManager::getInstance()->getMyPlayerData(); }
    static GachaInfo* gachas() { return GameManager::getInstance()->getGachaInfo(); }

    // Opens a new window and answers its mipogami counter with the draws left.
    GachaWnd* openWindow(int mipogamiLeft = 999) {
        if (wnd_) wnd_->removeFromParent();
        HttpInfo::getInstance()->removeAllQueue();
        wnd_ = GachaWnd::create();
        EXPECT_NE(wnd_, nullptr);
        rootLayer_->addChild(wnd_.get());
        wnd_->open([this](EResultCode code) { closedWith = code; });
        frames(30);
        answer(R"({"count": )" + std::to_string(mipogamiLeft) + R"(, "max": 999})");
        HttpInfo::getInstance()->removeAllQueue();
        frames(2);
        return wnd_.get();
    }
    // Answers the request at the front of the queue with the object.
    void answer(const std::string& json) {
        HttpData* request = HttpInfo::getInstance()->front();
        ASSERT_NE(request, nullptr);
        answers_.push_back(std::make_unique<rapidjson::Document>());
        JsonUtil::Parse(json.c_str(), answers_.back().get());
        request->setReceivedData(answers_.back().get());
        request->_systemResultCode = 0;
        request->execCallback();
    }
    UiAnime* machine(EGachaType type) const { return wnd_->getMachinePlayer(type); }
    // The numbers the number cells under a node show, in the order they were added.
    static std::vector<int> numbers(engine::Node* node) {
        std::vector<int> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* cell = dynamic_cast<NumberSpriteCell*>(n)) found.push_back(cell->getTargetNumber());
            for (engine::Node* child : n->getChildren()) walk(child);
        };
        if (node) walk(node);
        return found;
    }
    static std::vector<int> priceOn(UiAnime* player, const std::string& part) {
        return numbers(player->getNestedPlayer(part));
    }
    static bool visible(UiAnime* player, const std::string& part) {
        UiPart* sprite = player->spriteOfPart(part);
        return sprite && sprite->isVisible();
    }
    static bool enabled(UiAnime* player, const std::string& part) {
        UiPart* sprite = player->spriteOfPart(part);
        return sprite && sprite->isEnabledButton();
    }
    // The dialog of that class open over the window, or over the given dialog.
    template <typename Dialog>
    Dialog* front(engine::Node* over = nullptr) const {
        Dialog* found = nullptr;
        for (engine::Node* child : (over ? over : wnd_.get())->getChildren())
            if (auto* dialog = dynamic_cast<Dialog*>(child); dialog && !dialog->isClosing()) found = dialog;
        return found;
    }

    engine::RefPtr<GachaWnd> wnd_;
    std::vector<std::unique_ptr<rapidjson::Document>> answers_;
    int closedWith = -1;
};

}  // namespace

TEST_F(GachaWndTest, ADrawIsPricedByItsFirstNormalOrPointCommodity) {
    struct Case {
        int gachaId;
        bool points;
        int drawnBefore;  // -1: no entry
        int commodityId;  // 0: none
    } cases[] = {
        {1, false, -1, 1003}, {1, false, 0, 1003}, {1, false, 1, 1001}, {1, false, 7, 1001},
        {1, true, 0, 11},     {2, false, 0, 1011}, {9, false, 0, 0},    {4, false, 0, 0},
    };
    for (const Case& c : cases) {
        me()->gachaCountMap.erase(c.gachaId);
        if (c.drawnBefore >= 0) me()->gachaCountMap[c.gachaId] = c.drawnBefore;
        const CommodityMast* price = GachaWnd::pickGachaCommodity(c.gachaId, c.points);
        EXPECT_EQ(price ? price->commodityId : 0, c.commodityId) << c.gachaId << " " << c.drawnBefore;
    }
}

// Every single draw ends the first-draw price, a point draw too: the machine shows the normal price after it.
TEST_F(GachaWndTest, AnySingleDrawRepricesTheMachinesRubyButtons) {
    for (int commodityId : {1003, 11}) {
        me()->gachaCountMap.erase(1);
        openWindow();
        UiAnime* mipogami = machine(EGachaType::MIPOGAMI);
        EXPECT_EQ(priceOn(mipogami, MIPOGAMI_SINGLE), std::vector<int>{10});
        EXPECT_EQ(priceOn(mipogami, MIPOGAMI_TEN), std::vector<int>{100});
        wnd_->reqBuyGacha(1, commodityId, false);
        answer(R"({"mipoId": 5, "count": 998, "max": 999})");
        EXPECT_EQ(me()->gachaCountMap[1], 1) << commodityId;
        EXPECT_EQ(priceOn(mipogami, MIPOGAMI_SINGLE), std::vector<int>{150}) << commodityId;
        EXPECT_EQ(priceOn(mipogami, MIPOGAMI_TEN), std::vector<int>{1500}) << commodityId;
        EXPECT_EQ(GachaWnd::pickGachaCommodity(1, false)->commodityId, 1001);
        HttpInfo::getInstance()->removeAllQueue();
    }
}

// A window taken away while a draw's opening plays is freed with the opening, whose end then never opens a result.
TEST_F(GachaWndTest, AWindowRemovedWhileItsDrawOpensIsFreedAndOpensNoResult) {
    struct Case {
        const char* draw;
        std::function<void(GachaWnd*)> request;
        const char* answer;
    } cases[] = {
        {"single", [](GachaWnd* wnd) { wnd->reqBuyGacha(1, 1001, false); },
         R"({"mipoId": 5, "count": 998, "max": 999})"},
        {"ten", [](GachaWnd* wnd) { wnd->reqBuySerialGacha(1, 1001, false); }, R"({"count": 989, "max": 999})"},
        {"box", [](GachaWnd* wnd) { wnd->reqBuyBoxGacha(3, 1021, false); }, R"({"order": 2, "mipoId": 6})"},
    };
    for (const Case& c : cases) {
        const int nodesBefore = engine::Node::getLiveCount();
        openWindow();
        const size_t children = wnd_->getChildrenCount();
        c.request(wnd_.get());
        answer(c.answer);
        HttpInfo::getInstance()->removeAllQueue();
        frames(60);
        ASSERT_EQ(wnd_->getChildrenCount(), children + 1) << c.draw << ": the opening plays over the window";
        wnd_->removeFromParent();
        wnd_ = nullptr;
        frames(600);
        EXPECT_EQ(dialogLayer_->getChildrenCount(), 0u) << c.draw;
        EXPECT_EQ(engine::Node::getLiveCount(), nodesBefore) << c.draw;
    }
}

TEST_F(GachaWndTest, ASwipeOfMoreThanAHundredPointsTurnsOnePage) {
    struct Case {
        float distance;  // start x minus end x: positive is a move to the left
        EGachaType page;
    } cases[] = {
        {100, EGachaType::MIPOGAMI},  {101, EGachaType::BOX},     {400, EGachaType::BOX},
        {-100, EGachaType::MIPOGAMI}, {-101, EGachaType::POBBIN}, {-400, EGachaType::POBBIN},
    };
    for (const Case& c : cases) {
        openWindow();
        ASSERT_EQ(wnd_->getGachaType(), EGachaType::MIPOGAMI);
        UiPart* area = wnd_->getPlayer()->spriteOfPart("button_mplist:gacha_area_flick_1");
        ASSERT_NE(area, nullptr);
        // Below the pickup piece, whose own button would take the touch.
        const engine::Vec2 start = area->convertToWorldSpace({0, -30});
        touchDown(start);
        frames(1);
        for (float moved = 0; moved != c.distance;) {
            moved = c.distance > 0 ? std::min(moved + 50, c.distance) : std::max(moved - 50, c.distance);
            touchMove({start.x - moved, start.y});
            frames(1);
        }
        touchUp({start.x - c.distance, start.y});
        frames(40);
        EXPECT_EQ(wnd_->getGachaType(), c.page) << c.distance;
        EXPECT_FALSE(wnd_->getIsPageChanging());
    }
}

TEST_F(GachaWndTest, ThePagesRunFromPobbinToTheBoxWhileItsGachaIsOn) {
    openWindow();
    ASSERT_EQ(wnd_->getGachaType(), EGachaType::MIPOGAMI);
    EXPECT_TRUE(wnd_->hasPrevPage());
    EXPECT_TRUE(wnd_->hasNextPage());
    const struct {
        void (GachaWnd::*flip)();
        EGachaType page;
        bool prev, next;
    } steps[] = {
        {&GachaWnd::changeKujiGacha, EGachaType::BOX, true, false},
        {&GachaWnd::changeMipogamiLeftGacha, EGachaType::MIPOGAMI, true, true},
        {&GachaWnd::changePobbinGacha, EGachaType::POBBIN, false, true},
        {&GachaWnd::changeMipogamiRightGacha, EGachaType::MIPOGAMI, true, true},
    };
    for (const auto& step : steps) {
        (wnd_.get()->*step.flip)();
        frames(40);
        ASSERT_EQ(wnd_->getGachaType(), step.page);
        EXPECT_EQ(wnd_->hasPrevPage(), step.prev) << int(step.page);
        EXPECT_EQ(wnd_->hasNextPage(), step.next) << int(step.page);
    }
    gachas()->setBoxGachaId(-1);
    EXPECT_FALSE(wnd_->hasNextPage()) << "no box gacha, no page after the mipogami";
}

TEST_F(GachaWndTest, TheDrawsLeftSwitchTheSingleAndTenDrawButtons) {
    struct Case {
        int left;
        bool single, ten;
    } cases[] = {{0, false, false}, {1, true, false}, {9, true, false}, {10, true, true}};
    for (const Case& c : cases) {
        openWindow(c.left);
        UiAnime* mipogami = machine(EGachaType::MIPOGAMI);
        for (const char* part : {MIPOGAMI_SINGLE, "button_gacha_mipogami_1-sale", "button_gacha_gachapo_act_1"})
            EXPECT_EQ(enabled(mipogami, part), c.single) << c.left << " " << part;
        for (const char* part : {MIPOGAMI_TEN, "button_gacha_mipogami_10-sale"})
            EXPECT_EQ(enabled(mipogami, part), c.ten) << c.left << " " << part;
        EXPECT_EQ(priceOn(mipogami, "num_set_box:num_box_1"), std::vector<int>{c.left});
    }
    // The counter's digits are the dark ones alone, left and most alike.
    for (const char* counter : {"num_set_box:num_box_1", "num_set_box:num_box_2"}) {
        engine::AnimePlayer* digits = machine(EGachaType::MIPOGAMI)->getNestedPlayer(counter);
        ASSERT_NE(digits, nullptr);
        EXPECT_TRUE(digits->getPart("ui_num_b_1")->isPartVisible()) << counter;
        EXPECT_FALSE(digits->getPart("ui_num_w_1")->isPartVisible()) << counter;
    }
}

TEST_F(GachaWndTest, PointsAtThePointPriceOpenThePointDrawAndShowAtMost999) {
    struct Case {
        int points;
        bool canDraw;
        int shown;
    } cases[] = {{49, false, 49}, {50, true, 50}, {1500, true, 999}};
    openWindow();
    UiAnime* mipogami = machine(EGachaType::MIPOGAMI);
    for (const Case& c : cases) {
        me()->gachaPoint = c.points;
        wnd_->updateGachaSaleShowing(mipogami, EGachaType::MIPOGAMI);
        EXPECT_EQ(visible(mipogami, "button_gacha_gachapo_act_1"), c.canDraw) << c.points;
        EXPECT_EQ(visible(mipogami, "button_gacha_gachapo_not_1"), !c.canDraw) << c.points;
        UiAnime* display = mipogami->playerOfPart("layout_gachapoint");
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(priceOn(display, "num_set_right:num_3digit_1"), std::vector<int>{c.shown});
        EXPECT_EQ(priceOn(display, "num_set_right:num_2digit_1"), std::vector<int>{50});
    }
}

TEST_F(GachaWndTest, TheConfirmationShowsTheTenDrawsPriceAndItsSalePrice) {
    struct Case {
        int commodityId;
        bool discount, serial;
        const char *layout, *part;
        std::vector<int> shown;
    } cases[] = {
        {1001, true, true, "dlg_gacha:dlg_gacha_ruby_10", "num_set:ruby_num_set_2_sale_1", {1500, 1200}},
        {1001, false, true, "dlg_gacha:dlg_gacha_ruby_10", "num_set:ruby_num_set_2", {1500}},
        {1001, true, false, "dlg_gacha:dlg_gacha_ruby_1", "num_set:ruby_num_set_2_sale_1", {150, 120}},
        {1011, true, false, "dlg_gacha:dlg_gacha_coin_1", "num_set:coin_num_set_2_sale_1", {150, 120}},
    };
    for (const Case& c : cases) {
        GachaConfirmDialog* dialog = GachaConfirmDialog::createWithCommodity(c.commodityId, c.discount, c.serial);
        ASSERT_NE(dialog, nullptr);
        engine::RefPtr<GachaConfirmDialog> keep(dialog);
        BaseDialog::openDialog(dialog, nullptr);
        frames(20);
        UiAnime* layout = dialog->getPlayer()->playerOfPart(c.layout);
        ASSERT_NE(layout, nullptr) << c.layout;
        std::vector<int> shown = priceOn(layout, c.part);
        std::sort(shown.begin(), shown.end(), std::greater<int>());
        EXPECT_EQ(shown, c.shown) << c.commodityId << " " << c.serial;
        dialog->close(RESULT_CANCEL);
        frames(30);
    }
}

TEST_F(GachaWndTest, RubiesReturnedByATenDrawAreToldOnceInDrawsOfThePointPrice) {
    openWindow();
    me()->returnRuby = 150;
    auto* grid = GachaSerialResultDialog::create();
    ASSERT_NE(grid, nullptr);
    engine::RefPtr<GachaSerialResultDialog> keep(grid);
    wnd_->openDialogToFront(grid, nullptr);
    frames(40);
    CommonDialog* notice = front<CommonDialog>(grid);
    ASSERT_NE(notice, nullptr);
    char expected[256];
    std::snprintf(expected, sizeof expected, getLocalizedString("LS_MSG_NOT_GACHA_RETURN_RUBY").c_str(), 3, 150);
    std::string message;
    for (const std::string& line : notice->getLines()) message += (message.empty() ? "" : "\n") + line;
    EXPECT_EQ(message, expected);
    notice->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(me()->returnRuby, 0);
}

TEST_F(GachaWndTest, TheLineupListsHeadersPairsOfPiecesAndOneClosingBlock) {
    gachas()->getGachaLineup(nullptr);
    std::vector<int> kinds;
    for (const GachaInfoDialog::Row& row : GachaInfoDialog::buildRows(EGachaType::MIPOGAMI)) kinds.push_back(row.kind);
    EXPECT_EQ(kinds, (std::vector<int>{1, 4, 4, 3, 5}));
    kinds.clear();
    for (const GachaInfoDialog::Row& row : GachaInfoDialog::buildRows(EGachaType::POBBIN)) kinds.push_back(row.kind);
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 5}));
}

// A motion restarted before its end, as after a draw or a page turn, leaves one name on the plate.
TEST_F(GachaWndTest, ARestartedPickupMotionKeepsOneNameOnThePlate) {
    openWindow();
    UiAnime* mipogami = machine(EGachaType::MIPOGAMI);
    auto* pickup = dynamic_cast<UiAnime*>(mipogami->getNestedPlayer("anm_gacha_pickup:wait_1"));
    ASSERT_NE(pickup, nullptr);
    int ended = 0;
    for (int restart = 0; restart < 3; ++restart) {
        wnd_->playPickup(mipogami, "anm_gacha_pickup/wait", 0, 59, 5, [&ended] { ++ended; });
        frames(10);
    }
    UiAnime* plate = pickup->playerOfPart("gacha_name:gacha_name_1");
    ASSERT_NE(plate, nullptr);
    for (const char* part : {"systemfont_name_1", "systemfont_name_2"}) {
        int labels = 0;
        for (engine::Node* child : plate->spriteOfPart(part)->getChildren()) labels += child->isVisible() ? 1 : 0;
        EXPECT_EQ(labels, 1) << part;
    }
    EXPECT_EQ(ended, 0);
}

// The box's page for a box of one row of slots and of two: the rows stand in the middle of the box's front (its
// sold-out shade), the front of one row is a row shorter, and the bonus line and its tile stand under the front.
TEST_F(GachaWndTest, TheBoxPageFitsItsFrontToItsRowsWithTheBonusUnderIt) {
    openWindow();
    UiAnime* box = machine(EGachaType::BOX);
    ASSERT_NE(box, nullptr);
    UiAnime* list = box->playerOfPart("set_box_list");
    float shadeHeight[2] = {};
    for (int slots : {2, 10}) {
        SCOPED_TRACE(slots);
        fitBoxPage(box, slots);
        frames(1);
        const auto shade = worldBox(box->spriteOfPart("ui_box_soldout_base"), true);
        const float rows = slots <= 5
                               ? list->partToWorld("set_box_mipo_1").y
                               : (list->partToWorld("set_box_mipo_1").y + list->partToWorld("set_box_mipo_6").y) / 2;
        EXPECT_NEAR(rows, (shade[1] + shade[3]) / 2, 3) << "the rows stand in the middle of the front";
        for (const char* part : {"bonus_plate", "layout_set_gift_box"}) {
            const auto under = worldBox(box->spriteOfPart(part), true);
            EXPECT_LT(under[3], shade[1] - 20) << part << " stands under the box's foot";
        }
        shadeHeight[slots > 5] = shade[3] - shade[1];
    }
    EXPECT_LT(shadeHeight[0], shadeHeight[1] - 80) << "one row has a front a row shorter";
}

// The last slot came back as rubies: the message names them, and the draw ends as a closed result would, with
// the box's buttons gone, the draw chain reset and the bonus shown.
TEST_F(GachaWndTest, ABoxDrawPaidBackEndsTheChainAndHidesTheSoldOutBoxsButtons) {
    openWindow();
    ASSERT_EQ(gachas()->getBoxGachaId(), 3);
    gachas()->updateBoxGachaData(3, 5, 1, 1);
    wnd_->changeKujiGacha();
    frames(40);
    ASSERT_EQ(wnd_->getGachaType(), EGachaType::BOX);
    UiAnime* box = machine(EGachaType::BOX);
    EXPECT_TRUE(visible(box, MIPOGAMI_SINGLE));
    me()->consecutiveGachaCount = 2;
    me()->returnRuby = 5;
    gachas()->setBoxGachaBonusReward(512, 0, 30);
    wnd_->reqBuyBoxGacha(3, 1021, false);
    answer(R"({"order": 2, "mipoId": 6})");
    HttpInfo::getInstance()->removeAllQueue();
    frames(460);
    CommonDialog* notice = front<CommonDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(front<GachaResultDialog>(), nullptr);
    // Piece 6 would turn into coins elsewhere; the box paid rubies, and the message names them.
    char expected[256];
    std::snprintf(expected, sizeof expected, getLocalizedString("LS_MSG_FORMAT_SKILL_LEVEL_MAX").c_str(), "F",
                  getLocalizedString("LS_TEXT_RUBY").c_str(), 5);
    std::string message;
    for (const std::string& line : notice->getLines()) message += (message.empty() ? "" : "\n") + line;
    EXPECT_EQ(message, expected);
    notice->close(RESULT_OK);
    frames(30);
    EXPECT_FALSE(visible(box, MIPOGAMI_SINGLE));
    EXPECT_FALSE(visible(box, "button_gacha_mipogami_1-sale"));
    // The sold-out shade dims the box's front and nothing beside it.
    ASSERT_TRUE(visible(box, "ui_box_soldout_base"));
    const auto shade = worldBox(box->spriteOfPart("ui_box_soldout_base"), true);
    const auto chest = worldBox(box->spriteOfPart("machine_box"), true);
    EXPECT_GE(shade[0], chest[0]);
    EXPECT_LE(shade[2], chest[2]);
    EXPECT_GE(shade[1], chest[1]);
    EXPECT_LE(shade[3], chest[3]);
    EXPECT_EQ(me()->consecutiveGachaCount, 0);
    EXPECT_EQ(me()->returnRuby, 0);
    BoxGachaGetRewardDialog* bonus = front<BoxGachaGetRewardDialog>();
    ASSERT_NE(bonus, nullptr);
    bonus->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(gachas()->getBoxGachaRewardCommodityId(), 0);
}

// A box of two pieces shows its slots in one row: the plate round them ends under that row, not under a second,
// blank one, and the word over them stays clear of the plate.
TEST_F(GachaWndTest, ABoxOfFivePiecesOrFewerShowsItsResultSlotsOnAPlateOfOneRow) {
    openWindow();
    ASSERT_EQ(gachas()->getBoxGachaId(), 3);
    wnd_->changeKujiGacha();
    frames(40);
    wnd_->reqBuyBoxGacha(3, 1021, false);
    answer(R"({"order": 2, "mipoId": 6})");
    HttpInfo::getInstance()->removeAllQueue();
    UiAnime* roll = nullptr;
    for (int frame = 0; frame < 400 && !roll; ++frame) {
        frames(1);
        for (engine::Node* child : wnd_->getChildren()) {
            auto* player = dynamic_cast<UiAnime*>(child);
            if (player && player->hasPart("slots_back") && player->getPart("slots_back")->isPartVisible())
                roll = player;
        }
    }
    ASSERT_NE(roll, nullptr) << "the slots never showed";
    frames(2);
    UiAnime* list = roll->playerOfPart("set_box_list:box_1");
    const float firstRow = list->partToWorld("set_box_mipo_1").y;
    const float secondRow = list->partToWorld("set_box_mipo_6").y;
    const auto plate = worldBox(roll->spriteOfPart("slots_back"), true);
    const float word = roll->partToWorld("word").y;
    EXPECT_LT(plate[1], firstRow - 40) << "the first row stands inside the plate";
    EXPECT_GT(plate[1], secondRow) << "no blank second row";
    EXPECT_GT(plate[3], firstRow + 40);
    EXPECT_GT(word, plate[3] + 30) << "the word stands over the plate";
    frames(200);
}

// The skip layer over a running draw takes a tap anywhere on the screen, once.
TEST_F(GachaWndTest, ATapAnywhereSkipsARunningDrawOnce) {
    openWindow();
    UiAnime* roll = UiAnime::create("ui_mplist");
    wnd_->addChild(roll, 100);
    int skipped = 0;
    wnd_->makeSkipPlayer(roll, [&](UiAnime* player) {
        EXPECT_EQ(player, roll);
        ++skipped;
    });
    frames(2);
    const engine::Size win = director()->getWinSize();
    for (engine::Vec2 at : {engine::Vec2(4, 4), engine::Vec2(win.width - 4, win.height - 4)}) {
        tap(at);
        frames(2);
    }
    EXPECT_EQ(skipped, 1);
}

// A roll draws the letters of the result it ends in ahead, one a frame, so that the frame that opens the result
// draws none: a new piece's dialog and an owned piece's skill level-up alike.
TEST_F(GachaWndTest, TheFrameThatOpensADrawsResultDrawsNoLetter) {
    const struct {
        const char* what;
        int mipoId, skillLevel;
    } cases[] = {{"a new piece", 3, 1}, {"a skill level-up", 5, 2}};
    engine::GlyphAtlas& atlas = engine::GlyphAtlas::getInstance();
    for (const auto& c : cases) {
        atlas.clear();  // no letter held from before
        openWindow();
        size_t before = 0, after = 0;
        wnd_->playRollGacha(1, c.mipoId, [&] {
            before = engine::lettersahead::drawnCount();
            wnd_->dispGachaResultDialog(1, false, c.mipoId, c.skillLevel, false, nullptr);
            after = engine::lettersahead::drawnCount();
        });
        frames(900);
        EXPECT_GT(before, 0u) << c.what << ": the window and the roll draw letters";
        EXPECT_EQ(after - before, 0u) << c.what << ": letters drawn in the frame that opens the result";
    }
}

// A roll asks for the pictures of the pieces it is to show, and of their results, as it starts: the frame deep in
// its opening that shows a piece decodes none, nor does the result after it, for a single draw, the box and one of a
// ten-draw's pieces alike.
TEST_F(GachaWndTest, TheFramesThatShowADrawnPieceAndItsResultDecodeNoPicture) {
    using Play = std::function<void(GachaWnd*, std::function<void()>)>;
    // A single draw whose roll ends in its result: a new piece's at skill level 1, else a level-up.
    const auto single = [](int piece, int skill) -> Play {
        return [piece, skill](GachaWnd* wnd, std::function<void()> done) {
            wnd->playRollGacha(1, piece, [wnd, piece, skill, done] {
                wnd->dispGachaResultDialog(1, false, piece, skill, false, nullptr);
                done();
            });
        };
    };
    struct Case {
        const char* roll;
        std::vector<int> pieces;
        Play play;
    } cases[] = {
        {"single, a new piece", {3}, single(3, 1)},
        {"single, a skill level-up", {5}, single(5, 2)},
        {"box", {6}, [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollBoxGacha(3, 2, done); }},
        {"one of ten",
         {4, 2},
         [](GachaWnd* wnd, std::function<void()> done) {
             wnd->playRollSerialGacha(0, [wnd, done](bool) { wnd->playRollGetMipo(2, [done](bool) { done(); }); });
         }},
    };
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const Case& c : cases) {
        openWindow();
        gachas()->clearGachaSerialDataList();
        for (int piece : c.pieces) {
            gachas()->addGachaSerialData(0, 0, 1, piece, 1, false);
            cache.removeTextureForKey(ResourcesManager::mipoFile(piece));
        }
        cache.removeTextureForKey("ui/texture/ui_mplist.png");
        bool done = false;
        const uint64_t before = engine::Image::getDecodesOnThisThread();
        c.play(wnd_.get(), [&done] { done = true; });
        cache.finishPending();  // the opening's first seconds
        for (int frame = 0; frame < 3000 && !done; ++frame) frames(1);
        ASSERT_TRUE(done) << c.roll;
        frames(2);
        EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before) << c.roll;
    }
    gachas()->clearGachaSerialDataList();
}

// A roll skipped as it starts shows its results while their pictures are still with the worker: the skip waits for
// them, so that the frame that shows the results decodes none, for a single draw, the box and the ten-draw's
// skip-all alike, and the results show the pieces' pictures.
TEST_F(GachaWndTest, ARollSkippedAsItStartsShowsItsResultsDecodingNoPicture) {
    using Play = std::function<void(GachaWnd*, std::function<void()>)>;
    struct Case {
        const char* roll;
        std::vector<int> pieces;
        Play play;
    } cases[] = {
        {"single",
         {3},
         [](GachaWnd* wnd, std::function<void()> done) {
             wnd->playRollGacha(1, 3, [wnd, done] {
                 wnd->dispGachaResultDialog(1, false, 3, 1, false, nullptr);
                 done();
             });
         }},
        {"box", {6}, [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollBoxGacha(3, 2, done); }},
        {"ten",
         {4, 2},
         [](GachaWnd* wnd, std::function<void()> done) {
             wnd->playRollSerialGacha(0, [wnd, done](bool skippedAll) {
                 EXPECT_TRUE(skippedAll);
                 wnd->openDialogToFront(GachaSerialResultDialog::create(), nullptr);
                 done();
             });
         }},
    };
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        openWindow();
        gachas()->clearGachaSerialDataList();
        for (int piece : c.pieces) {
            gachas()->addGachaSerialData(0, 0, 1, piece, 1, false);
            cache.removeTextureForKey(ResourcesManager::mipoFile(piece));
        }
        // The worker holds the pieces' pictures till the skip has been tapped.
        uitest::HeldDecoder held("/ch/texture/");
        bool done = false;
        const uint64_t before = engine::Image::getDecodesOnThisThread();
        c.play(wnd_.get(), [&done] { done = true; });
        frames(2);
        UiAnime* roll = nullptr;
        for (engine::Node* child : wnd_->getChildren())
            if (auto* player = dynamic_cast<UiAnime*>(child); player && player->hasPart("button_skip_all:skip_all_1"))
                roll = player;
        if (roll) {
            tapButton(roll, "button_skip_all:skip_all_1");
        } else {
            tap(engine::Vec2(4, 4));
        }
        frames(2);
        EXPECT_FALSE(done) << "the results wait for their pictures";
        held.release();
        for (int frame = 0; frame < 10 && !done; ++frame) frames(1);
        ASSERT_TRUE(done);
        frames(2);
        EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
        for (int piece : c.pieces) EXPECT_TRUE(cache.hasTexture(ResourcesManager::mipoFile(piece))) << piece;
        wnd_->removeFromParent();
        wnd_ = nullptr;
        frames(1);
    }
    gachas()->clearGachaSerialDataList();
}

// In every mode the map-skill result shows its buttons side by side, never one over another.
TEST_F(GachaWndTest, TheMapSkillResultsButtonsNeverStandOverOneAnother) {
    openWindow();
    ASSERT_TRUE(gachas()->isPlayBoxGacha());
    const std::pair<EGachaType, bool> modes[] = {
        {EGachaType::BOX, false}, {EGachaType::MIPOGAMI, false}, {EGachaType::MIPOGAMI, true}};
    for (auto [type, series] : modes) {
        GachaResultRollingSkillDialog* dialog = GachaResultRollingSkillDialog::createWithVariables(type, 5, 2, series);
        ASSERT_NE(dialog, nullptr);
        BaseDialog::openDialog(dialog, nullptr);
        frames(30);
        std::vector<std::array<float, 4>> shown;
        for (const char* part : {"button_common:ok_1", "button_mplist:gacha_again_1", "button_common:close2_1",
                                 "button_common:close2_2"}) {
            if (!visible(dialog->getPlayer(), part)) continue;
            engine::AnimePartSprite* area = dialog->getPlayer()->playerOfPart(part)->getPart("_hit_area");
            const engine::Size size = area->getPartSize();
            const engine::Vec2 a = area->convertToWorldSpace({});
            const engine::Vec2 b = area->convertToWorldSpace({size.width, size.height});
            shown.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        EXPECT_FALSE(shown.empty()) << int(type) << series;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const auto& p = shown[i];
                const auto& q = shown[j];
                EXPECT_TRUE(p[2] <= q[0] || q[2] <= p[0] || p[3] <= q[1] || q[3] <= p[1])
                    << "type " << int(type) << (series ? ", series" : "") << ": buttons " << i << " and " << j;
            }
        dialog->removeFromParent();
        frames(1);
    }
}

// A result writes its title on the panel's ribbon, and its panel ends under its lowest button. Its plates stand
// one right under another, with no blank band between: the name plate, the skill's plate, the gacha points when
// the result shows them, and the buttons.
TEST_F(GachaWndTest, AResultsPanelEndsUnderItsButtonsAndTheButtonsUnderWhatStandsOverThem) {
    openWindow();
    const struct {
        const char* name;
        int points;  // the gacha points the draw gave
        std::function<GachaResultDialog*()> make;
        const char* title;
        std::vector<std::pair<const char*, const char*>> plates;  // over the buttons, from the top: part, drawn part
    } cases[] = {
        {"active skill",
         0,
         [] { return GachaResultActiveSkillDialog::createWithVariables(EGachaType::MIPOGAMI, 5, 2, true); },
         "title_skill",
         {{"gacha_after_skillup", "back"}}},
        {"map skill",
         3,
         [] { return GachaResultRollingSkillDialog::createWithVariables(EGachaType::MIPOGAMI, 5, 2, false); },
         "title_rolling",
         {{"gacha_after_rollingup", "back"}, {"layout_gachapoint", "base"}}},
        {"map skill, series",
         0,
         [] { return GachaResultRollingSkillDialog::createWithVariables(EGachaType::MIPOGAMI, 5, 2, true); },
         "title_rolling",
         {{"gacha_name", "plate"}, {"gacha_after_rollingup", "back"}}},
        {"new piece",
         3,
         [] { return GachaResultNewDialog::createWithVariables(EGachaType::POBBIN, nullptr, 5, false); },
         "title_new",
         {{"gacha_name", "plate"}, {"layout_gachapoint", "base"}}},
        {"new piece, no points",
         0,
         [] { return GachaResultNewDialog::createWithVariables(EGachaType::POBBIN, nullptr, 5, false); },
         "title_new",
         {{"gacha_name", "plate"}}},
        {"new piece, series",
         0,
         [] { return GachaResultNewDialog::createWithVariables(EGachaType::MIPOGAMI, nullptr, 5, true); },
         "title_new",
         {{"gacha_name", "plate"}}},
        {"new piece, gift box",
         3,
         [] { return GachaResultNewDialog::createWithMipoIdForGiftbox(5); },
         "title_new",
         {{"gacha_name", "plate"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        me()->addGachaPoint = c.points;
        GachaResultDialog* dialog = c.make();
        ASSERT_NE(dialog, nullptr);
        BaseDialog::openDialog(dialog, nullptr);
        frames(30);
        UiAnime* player = dialog->getPlayer();
        const auto panel = worldBox(player->getPart("panel"), true);
        float lowest = panel[3], highest = panel[1];
        for (const char* part : {"button_common:ok_1", "button_mplist:gacha_again_1", "button_common:close2_1",
                                 "button_common:close2_2"}) {
            if (!visible(player, part)) continue;
            const auto face = worldBox(player->playerOfPart(part)->getPart("face"), true);
            EXPECT_GT(face[1], panel[1]) << part << " inside the panel";
            lowest = std::min(lowest, face[1]);
            highest = std::max(highest, face[3]);
        }
        EXPECT_LT(lowest - panel[1], 60) << "the panel ends under the lowest button";
        for (size_t i = 0; i < c.plates.size(); ++i) {
            const auto& [part, drawn] = c.plates[i];
            ASSERT_TRUE(visible(player, part)) << part;
            const float foot = worldBox(player->playerOfPart(part)->getPart(drawn), true)[1];
            float next = highest;
            if (i + 1 < c.plates.size())
                next = worldBox(player->playerOfPart(c.plates[i + 1].first)->getPart(c.plates[i + 1].second), true)[3];
            EXPECT_LT(foot - next, 70) << "what follows comes right under " << part;
            EXPECT_GE(foot - next, 10) << "what follows stands clear of " << part;
        }
        ASSERT_NE(player->getPart("title_bar"), nullptr) << "the title has its ribbon";
        const auto bar = worldBox(player->getPart("title_bar"), true);
        const engine::Vec2 title = player->partToWorld(c.title);
        EXPECT_TRUE(title.y > bar[1] && title.y < bar[3] && title.x > bar[0] && title.x < bar[2])
            << "the title stands on the ribbon";
        EXPECT_GT(bar[3], panel[3]) << "the ribbon sits on the panel's top edge";
        dialog->removeFromParent();
        frames(1);
    }
}

// An opening hands over to what follows while it still stands on the window, whether it plays out or is skipped:
// it leaves only after its completion has run.
TEST_F(GachaWndTest, AnOpeningLeavesOnlyAfterItsCompletionHasRun) {
    struct Case {
        const char* roll;
        bool skip;
        std::function<void(GachaWnd*, std::function<void()>)> play;
    } cases[] = {
        {"single", false, [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollGacha(1, 5, done); }},
        {"single skipped", true, [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollGacha(1, 5, done); }},
        {"box", false, [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollBoxGacha(3, 2, done); }},
        {"box skipped", true, [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollBoxGacha(3, 2, done); }},
        {"ten", false,
         [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollSerialGacha(0, [done](bool) { done(); }); }},
        {"one of ten", false,
         [](GachaWnd* wnd, std::function<void()> done) { wnd->playRollGetMipo(5, [done](bool) { done(); }); }},
    };
    for (const Case& c : cases) {
        openWindow();
        const size_t children = wnd_->getChildrenCount();
        int runs = 0;
        size_t childrenAtCompletion = 0;
        c.play(wnd_.get(), [&] {
            ++runs;
            childrenAtCompletion = wnd_->getChildrenCount();
        });
        ASSERT_EQ(wnd_->getChildrenCount(), children + 1) << c.roll;
        frames(2);
        if (c.skip) {
            tap(engine::Vec2(4, 4));
            frames(2);
        } else {
            frames(900);
        }
        EXPECT_EQ(runs, 1) << c.roll;
        EXPECT_EQ(childrenAtCompletion, children + 1) << c.roll << ": the opening was gone before its completion";
        EXPECT_EQ(wnd_->getChildrenCount(), children) << c.roll;
    }
}

// Once the ten-draw opening's capsules have landed, ten whole capsules stand apart on the screen: each top half
// closes on its bottom half, and no capsule runs into another or off the screen.
TEST_F(GachaWndTest, TheTenDrawOpeningSetsTenWholeCapsulesApartOnTheScreen) {
    openWindow();
    wnd_->playRollSerialGacha(0, [](bool) {});
    frames(125);  // the last capsule has landed; the opening runs to frame 149
    UiAnime* roll = nullptr;
    for (engine::Node* child : wnd_->getChildren())
        if (auto* player = dynamic_cast<UiAnime*>(child); player && player->hasPart("cap_1")) roll = player;
    ASSERT_NE(roll, nullptr);
    const engine::Size screen = director()->getVisibleSize();
    std::vector<std::array<float, 4>> capsules;
    for (int c = 1; c <= 10; ++c) {
        SCOPED_TRACE(c);
        const std::string cap = "cap_" + std::to_string(c);
        ASSERT_TRUE(roll->hasPart(cap + "_top") && roll->hasPart(cap + "_bottom")) << "a capsule has both halves";
        engine::AnimePartSprite* topHalf = roll->getPart(cap + "_top");
        const auto top = worldBox(topHalf, true);
        const auto bottom = worldBox(roll->getPart(cap + "_bottom"), true);
        // Each half's cell ends a few points past its art, so two halves that close overlap their cells.
        const float height = topHalf->getContentSize().height;
        const float cellHeight = topHalf->convertToWorldSpace({0, height}).distance(topHalf->convertToWorldSpace({}));
        const engine::Vec2 topCentre = topHalf->convertToWorldSpace({});
        const engine::Vec2 bottomCentre = roll->getPart(cap + "_bottom")->convertToWorldSpace({});
        EXPECT_LT(topCentre.distance(bottomCentre), 0.92f * cellHeight) << "the halves close";
        const std::array<float, 4> whole{std::min(top[0], bottom[0]), std::min(top[1], bottom[1]),
                                         std::max(top[2], bottom[2]), std::max(top[3], bottom[3])};
        EXPECT_GE(whole[0], 0);
        EXPECT_LE(whole[2], screen.width);
        EXPECT_GE(whole[1], 0);
        EXPECT_LE(whole[3], screen.height);
        for (size_t k = 0; k < capsules.size(); ++k) {
            const auto& other = capsules[k];
            const bool apart =
                whole[2] <= other[0] || other[2] <= whole[0] || whole[3] <= other[1] || other[3] <= whole[1];
            EXPECT_TRUE(apart) << "capsule " << c << " runs into capsule " << k + 1;
        }
        capsules.push_back(whole);
    }
}

// Only the single draw's opening has sounds of its own: the ten-draw's openings and the page flips are silent.
TEST_F(GachaWndTest, OnlyTheSingleDrawsOpeningIsHeard) {
    using engine::AudioEngine;
    AudioManager* audio = AudioManager::getInstance();
    const float volume = audio->getSeVolume();
    AudioEngine::useSilentOutput();
    audio->setSeVolume(1);
    openWindow();
    audio->stopAllSound();
    wnd_->changePobbinGacha();
    frames(1);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0) << "page flip";
    frames(40);
    ASSERT_EQ(wnd_->getGachaType(), EGachaType::POBBIN);
    bool ended = false;
    wnd_->playRollSerialGacha(0, [&ended](bool) { ended = true; });
    frames(1);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0) << "ten-draw opening";
    frames(900);
    ASSERT_TRUE(ended);
    ended = false;
    wnd_->playRollGetMipo(5, [&ended](bool) { ended = true; });
    frames(120);  // past the frame that shows the piece
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0) << "one opening of a ten-draw";
    frames(900);
    ASSERT_TRUE(ended);
    wnd_->playRollGacha(1, 5, [] {});
    frames(1);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1) << "the single draw's opening is heard";
    audio->stopAllSound();
    audio->uncacheAll();
    AudioEngine::end();
    audio->setSeVolume(volume);
}

TEST_F(GachaWndTest, ASkillNoteShowsItsChangedValueInTheAccentAndTheRestInInk) {
    // A row with no level below it: every value it names is new.
    MipoSkillGrowthMast row;
    row.skillGrowthId = 999;
    row.level = 1;
    const std::string line = "得分提升 10%";
    const GachaResultDialog::NotePositions positions{{"effect_val", {int(std::string("得分提升 ").size()), 2}}};
    const std::vector<engine::Label*> labels = GachaResultDialog::makeSkillNoteLabel(nullptr, {line}, positions, &row);
    ASSERT_EQ(labels.size(), 1u);
    engine::RefPtr<engine::Label> label(labels[0]);
    // What a letter is drawn in: the label's colour times the letter's.
    const auto drawn = [&label](int letter) {
        const engine::Color3B a = label->getColor(), b = label->getLetterColor(letter);
        return engine::Color3B(uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255));
    };
    for (int k : {5, 6}) EXPECT_EQ(drawn(k), text_look::ACCENT) << k;
    for (int k : {0, 3, 7}) EXPECT_EQ(drawn(k), text_look::INK) << k;
}
