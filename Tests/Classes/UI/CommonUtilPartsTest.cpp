// Rewards, ranks, titles, pieces and dojo steps on the parts of small layouts built here: which parts show,
// which cells they take and what texts and numbers go on them.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/GameData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"

namespace {

using engine::AnimePart;
using engine::AnimePartKind;

// The instance text is a "pack/motion" path and is filled in for Instance parts. Null and Cell
// parts leave it empty, since they play nothing of their own.
AnimePart part(const std::string& name, AnimePartKind kind, const std::string& instance = "") {
    AnimePart p;
    p.name = name;
    p.kind = kind;
    p.instance = instance;
    return p;
}

// A pack whose one motion of one frame shows every part as it is, the cell parts with their first cell.
engine::AnimePack pack(const std::string& name, std::vector<AnimePart> parts) {
    engine::AnimePack p;
    p.name = name;
    p.parts = std::move(parts);
    engine::AnimeMotion motion;
    motion.name = name;
    // Each part gets one track list, at the same index as the part itself. A Null or Instance part
    // gets an empty list, because skipping it would shift the tracks of the parts after it.
    for (const AnimePart& each : p.parts) {
        std::vector<engine::AnimeTrack> tracks;
        // One key at frame 0 selects cell 0 of the project, which is "ui_gifticon_dummy". A cell
        // part therefore starts on the dummy picture until the tested code gives it another.
        if (each.kind == AnimePartKind::Cell) tracks.push_back({engine::AnimeAttr::Cell, {{0, {}, 0}}});
        motion.tracks.push_back(tracks);
    }
    p.motions = {motion};
    return p;
}

// "gift": a reward row; "rank": a fest rank with its number player "num"; "row": the three reward layouts
// of a rank range with the range text; "set": a reward set with its rank badges; "lucky": lucky ranks;
// "medal": the title medal to win; "dojo": belt, certificate and stamp; "otomo": three companions.
std::shared_ptr<engine::AnimeProject> partsProject() {
    auto p = std::make_shared<engine::AnimeProject>();
    // Cells refer to these maps by position: 0 is the gift icons, 1 the belts, 2 the certificates
    // and 3 the stamps. Moving an entry means changing the map number in the cells below as well.
    p->cellMaps = {{"ui_gifticon", "ui/texture/ui_gifticon.png", {512, 512}},
                   {"ui_dojo_belt", "ui/texture/ui_gifticon.png", {512, 512}},
                   {"ui_dojo_certificate", "ui/texture/ui_gifticon.png", {512, 512}},
                   {"ui_dojo_certificate_stamp", "ui/texture/ui_gifticon.png", {512, 512}}};
    // The dummy has to stay first in the cell list, because the start key made by pack() points at
    // cell 0.
    for (const char* cell : {"ui_gifticon_dummy", "ui_gifticon_coin", "ui_gifticon_ruby", "ui_gifticon_eventpoint",
                             "ui_gifticon_clover", "ui_gifticon_clover_endless_30"})
        p->cells.push_back({cell, 0, {0, 0, 16, 16}, {16, 16}, {}, {0.5f, 0.5f}});
    for (int i = 1; i <= 9; ++i) p->cells.push_back({"ui_dojo_belt_0" + std::to_string(i), 1, {}, {16, 16}, {}, {}});
    for (int i = 1; i <= 10; ++i) {
        // Pads the number to two digits, so 1 gives "01" and 10 gives "10", as the expected names
        // in the dojo test are written.
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        p->cells.push_back({"certificate_" + n, 2, {}, {16, 16}, {}, {}});
        p->cells.push_back({"dojo_certificate_stamp_" + n, 3, {}, {16, 16}, {}, {}});
    }
    const auto null = AnimePartKind::Null;
    const auto cell = AnimePartKind::Cell;
    const auto inst = AnimePartKind::Instance;
    p->packs.push_back(
        pack("gift", {part("num_gift", null), part("num_gift_1", null), part("ui_gifticon_dummy", cell)}));
    // White and black digit places are Null parts here. They carry no picture, so the rank test
    // can only ask whether they are visible and which NumberSpriteCell was added to the player.
    p->packs.push_back(
        pack("num", {part("ui_num_w_1digit_1", null), part("ui_num_w_2digit_1", null), part("ui_num_w_2digit_2", null),
                     part("ui_num_b_1digit_1", null), part("ui_num_b_2digit_1", null), part("ui_num_b_2digit_2", null),
                     part("ui_num_28_b_minus", null), part("ui_num_28_w_minus", null)}));
    std::vector<AnimePart> rank;
    for (const char* badge :
         {"ui_badge_rank_fes_1", "ui_badge_rank_fes_2", "ui_badge_rank_fes_3", "ui_badge_rank_fes_10",
          "ui_badge_rank_fes_25", "ui_badge_rank_fes_50", "ui_badge_rank_fes_99", "num_rank"})
        rank.push_back(part(badge, null));
    // pack() names the motion after its pack, so the path of a nested player repeats the name, as
    // in "num/num" and "gift/gift".
    rank.push_back(part("num_rank_fes", inst, "num/num"));
    p->packs.push_back(pack("rank", rank));
    std::vector<AnimePart> row;
    for (const char* slot :
         {"set_gift_3-1", "set_gift_3-2", "set_gift_3-3", "set_gift_2-1", "set_gift_2-2", "set_gift_1-1"})
        row.push_back(part(slot, inst, "gift/gift"));
    row.push_back(part("systemfont_txt", null));
    row.push_back(part("ui_dummy_systemfont_2", null));
    p->packs.push_back(pack("row", row));
    std::vector<AnimePart> set;
    for (const char* slot :
         {"layout_set_gift_fes:set_gift_5_1", "layout_set_gift_fes:set_gift_5_2", "layout_set_gift_fes:set_gift_1"})
        set.push_back(part(slot, inst, "gift/gift"));
    // 11 and 25 are the ends of the range of set 5 in the tables, and 7, 17 and 77 are the lucky
    // ranks. 17 also lies inside that range, which lets a test check that inner ranks stay without
    // a number.
    for (int r : {1, 2, 3, 7, 11, 17, 25, 77})
        set.push_back(part("set_rank:set_rank_" + std::to_string(r), inst, "rank/rank"));
    // Each lucky slot has two parts: a nested rank for when the number is known, and a badge next
    // to it. The tests check both to see which one is in use.
    for (int i = 1; i <= 3; ++i) {
        set.push_back(part("set_rank:set_rank_lucky_" + std::to_string(i), inst, "rank/rank"));
        set.push_back(part("ui_badge_rank_fes_lucky_" + std::to_string(i), null));
    }
    p->packs.push_back(pack("set", set));
    p->packs.push_back(pack(
        "medal", {part("ui_fes_medal_base", null), part("ui_fes_medal_base_get", null), part("ui_medal_0000", null),
                  part("ui_fes_txt_medal_n", null), part("ui_fes_txt_medal_get", null)}));
    p->packs.push_back(pack(
        "dojo", {part("ui_dojo_belt", cell), part("certificate_1", cell), part("dojo_certificate_stamp_1", cell)}));
    p->packs.push_back(pack("otomo", {part("ch_dummy_1", null), part("ch_dummy_2", null), part("ch_dummy_3", null),
                                      part("ch_shadow_1", null), part("ch_shadow_2", null), part("ch_shadow_3", null),
                                      part("systemfont_titlename", null)}));
    // "digits": six right-aligned digit places; "price": the price layouts of one to five digits and sale
    // layouts of two to five digits, without the one-digit slot that some sale layouts lack.
    p->cellMaps.push_back({"ui_num", "ui/texture/ui_common_num.png", {512, 512}});
    // Taken after the push, so it is the index of the map just added. With the four maps above it
    // is 4.
    const int numMap = int(p->cellMaps.size()) - 1;
    // Each cell name ends in its digit, for example "ui_num_28_w_7". shownDigits reads the number
    // back from that last character, so the digit must stay at the end.
    for (const std::string style : {"ui_num_28_w_", "ui_num_28_b_"})
        for (int d = 0; d <= 9; ++d)
            p->cells.push_back({style + std::to_string(d), numMap, {0, 0, 8, 8}, {8, 8}, {}, {}});
    std::vector<AnimePart> digits;
    // Place 1 is the units and place 6 the highest digit. The row is aligned to the right, so a
    // short number such as 120 uses places 3, 2 and 1.
    for (int i = 1; i <= 6; ++i) {
        digits.push_back(part("ui_num_b_" + std::to_string(i), cell));
        digits.push_back(part("ui_num_w_" + std::to_string(i), cell));
    }
    p->packs.push_back(pack("digits", digits));
    std::vector<AnimePart> price;
    // All price slots play the same six-place row. What differs is the slot name, which carries
    // the digit count the price functions choose by.
    for (int n = 1; n <= 5; ++n)
        price.push_back(part("num_set_right:num_" + std::to_string(n) + "digit_1", inst, "digits/digits"));
    for (int n = 2; n <= 5; ++n)
        price.push_back(part("num_shop_sale_" + std::to_string(n) + "digit_1", inst, "digits/digits"));
    p->packs.push_back(pack("price", price));
    // The layout hides the won state until the title is the player's.
    for (auto& motionPack : p->packs) {
        if (motionPack.name != "medal") continue;
        // Indexes 1 and 4 are "ui_fes_medal_base_get" and "ui_fes_txt_medal_get" in the part list
        // of "medal". The track lists run parallel to the parts, so reordering that pack means
        // changing these numbers too.
        for (int i : {1, 4})
            motionPack.motions[0].tracks[size_t(i)].push_back({engine::AnimeAttr::Visible, {{0, {}, 0}}});
    }
    return p;
}

// Event "fes1": two rank rewards of term 1 in set 5, three lucky ranks of term 1 sharing one reward, two title
// rewards of rank 1 (the first without a medal picture), and a point-ranking reward of set 4.
constexpr const char* TABLES = R"(
  "MastEvent": [{"eventId": "fes1", "eventName": "f", "startDate": 0, "endDate": 0, "extraId": "3"}],
  "MastTitle": [{"titleId": 2, "titleName": "森林探險家", "type": 1, "target": 0}],
  "MastEventFesRankingReward": [
    {"eventId": "fes1", "fesTermId": 1, "rewardType": 1, "rankDispOrder": 5, "rewardDispOrder": 1,
     "commodityId": 511, "paramId": 0, "amount": 300, "dispRankFrom": 11, "dispRankTo": 25},
    {"eventId": "fes1", "fesTermId": 1, "rewardType": 1, "rankDispOrder": 5, "rewardDispOrder": 2,
     "commodityId": 512, "paramId": 0, "amount": 5, "dispRankFrom": 11, "dispRankTo": 25},
    {"eventId": "fes1", "fesTermId": 1, "rewardType": 2, "rankDispOrder": 1, "rewardDispOrder": 1,
     "commodityId": 511, "paramId": 0, "amount": 77, "dispRankFrom": 7, "dispRankTo": 0},
    {"eventId": "fes1", "fesTermId": 1, "rewardType": 2, "rankDispOrder": 2, "rewardDispOrder": 1,
     "commodityId": 511, "paramId": 0, "amount": 77, "dispRankFrom": 17, "dispRankTo": 0},
    {"eventId": "fes1", "fesTermId": 1, "rewardType": 2, "rankDispOrder": 3, "rewardDispOrder": 1,
     "commodityId": 511, "paramId": 0, "amount": 77, "dispRankFrom": 77, "dispRankTo": 0},
    {"eventId": "fes1", "fesTermId": 1, "rewardType": 1, "rankDispOrder": 1, "rewardDispOrder": 1,
     "commodityId": 1501, "paramId": 9, "amount": 1, "dispRankFrom": 1, "dispRankTo": 0},
    {"eventId": "fes1", "fesTermId": 1, "rewardType": 1, "rankDispOrder": 1, "rewardDispOrder": 2,
     "commodityId": 1501, "paramId": 2, "amount": 1, "dispRankFrom": 1, "dispRankTo": 0},
    {"eventId": "fes1", "fesTermId": 0, "rewardType": 3, "rankDispOrder": 4, "rewardDispOrder": 1,
     "commodityId": 511, "paramId": 0, "amount": 50, "dispRankFrom": 4, "dispRankTo": 8}]
)";

// Registers the built project under a fixed name and gives the tests small readers for part state.
// The readers expect the named part to exist in the layout and do not check for null, so a
// misspelt name crashes instead of failing an expectation.
class PartsTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        // The base screen is set up first, as the steps after it fill tables and stores that
        // belong to the running game. TearDown goes the other way and drops the medal frames
        // before the base is taken down.
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        // The last event decides the picture of event points, so it is set here and does not
        // depend on what an earlier test left behind.
        GameManager::getInstance()->getGameData()->setLastEventId("");
        project_ = partsProject();
        // The store and the fixture share this one project object, which lets cellOf turn a cell
        // number from a player back into a name.
        engine::AnimeDataStore::getInstance().addProject("parts_test", project_);
        // Title medals are drawn from these frames. Without them the tests that look for a "medal"
        // child would find no picture to put there.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("medal/ui_medal.plist");
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("medal/ui_medal.plist");
        uitest::UiScreen::TearDown();
    }

    // Makes a new player on every call, so a test can hold several copies of a layout without one
    // changing another. One frame runs before it returns, so the parts already have the state of
    // the motion when the test reads them.
    UiAnime* layout(const std::string& name) {
        UiAnime* player = UiAnime::create("parts_test");
        player->play(name + "/" + name, 1);
        scene_->addChild(player);
        frames(1);
        return player;
    }
    // getNestedPlayer gives the engine's base player, while the CommonUtil functions and the
    // helpers here want a UiAnime. The result is null if the nested player is of another type.
    static UiAnime* nested(UiAnime* player, const std::string& part) {
        return dynamic_cast<UiAnime*>(player->getNestedPlayer(part));
    }
    std::string cellOf(engine::AnimePlayer* player, const std::string& part) const {
        const int cell = player->getPart(part)->getCell();
        // A negative number means the part has no cell. That becomes an empty name, which keeps
        // the index into the cell list valid.
        return cell < 0 ? "" : project_->cells[size_t(cell)].name;
    }
    static bool shown(engine::AnimePlayer* player, const std::string& part) {
        return player->getPart(part)->isPartVisible();
    }
    // The number displays on the row's amount part.
    static std::vector<NumberSpriteCell*> amounts(UiAnime* row) {
        std::vector<NumberSpriteCell*> found;
        // Other children may hang on the amount part too, so the cast picks out the number
        // displays. Returning all of them lets a test notice a second display left over from an
        // earlier call.
        for (engine::Node* child : row->getPart("num_gift_1")->getChildren())
            if (auto* number = dynamic_cast<NumberSpriteCell*>(child)) found.push_back(number);
        return found;
    }
    static std::vector<int> rankNumbers(UiAnime* rank) {
        std::vector<int> found;
        // The number is looked for directly under the nested "num" player, not under one of its
        // digit parts.
        for (engine::Node* child : nested(rank, "num_rank_fes")->getChildren())
            if (auto* number = dynamic_cast<NumberSpriteCell*>(child)) found.push_back(number->getTargetNumber());
        return found;
    }

    std::shared_ptr<engine::AnimeProject> project_;
};

TEST_F(PartsTest, AGiftRowShowsOneAmountAndTheRewardsOwnPicture) {
    UiAnime* row = layout("gift");
    CommonUtil::changeGiftIcon(row, 511, 5, 0);
    // The arguments are the commodity, the amount and the parameter id. This second call on the
    // same row must replace the 5 with the 7, as two displays would be drawn over each other.
    CommonUtil::changeGiftIcon(row, 511, 7, 0);
    EXPECT_FALSE(shown(row, "num_gift"));
    ASSERT_EQ(amounts(row).size(), 1u);
    EXPECT_EQ(amounts(row)[0]->getTargetNumber(), 7);
    EXPECT_EQ(cellOf(row, "ui_gifticon_dummy"), "ui_gifticon_coin");
    EXPECT_TRUE(shown(row, "ui_gifticon_dummy"));

    // The event's points, by the last event played; an unlimited-clover reward shows its clock.
    CommonUtil::changeGiftIcon(row, 270001, 0, 0);
    EXPECT_EQ(cellOf(row, "ui_gifticon_dummy"), "ui_gifticon_eventpoint");
    CommonUtil::changeGiftIcon(row, 110, 1, 0);
    EXPECT_EQ(cellOf(row, "ui_gifticon_dummy"), "ui_gifticon_clover_endless_30");

    // A title's medal replaces the cell and goes again with the next reward; a title without a picture shows none.
    CommonUtil::changeGiftIcon(row, 1501, 1, 2);
    // Title 2 has a medal picture. It hangs on the icon part as a child named "medal", so the part
    // has to stay visible for the medal to be seen.
    EXPECT_NE(row->getPart("ui_gifticon_dummy")->getChildByName("medal"), nullptr);
    EXPECT_TRUE(shown(row, "ui_gifticon_dummy"));
    CommonUtil::changeGiftIcon(row, 512, 1, 0);
    // The row is used again for another reward, so the medal has to be removed as well as the cell
    // changed. Otherwise the ruby would appear together with the old medal.
    EXPECT_EQ(row->getPart("ui_gifticon_dummy")->getChildByName("medal"), nullptr);
    EXPECT_EQ(cellOf(row, "ui_gifticon_dummy"), "ui_gifticon_ruby");
    CommonUtil::changeGiftIcon(row, 1501, 1, 0);
    // The ruby was showing just before, so the part is hidden by this call and is not a leftover
    // state.
    EXPECT_FALSE(shown(row, "ui_gifticon_dummy"));
    EXPECT_FALSE(row->isAnimePaused());
    CommonUtil::changeGiftIcon(row, 502, 1, 0);
    EXPECT_FALSE(shown(row, "ui_gifticon_dummy"));
}

// The shown digits of a right-aligned row, highest place first.
std::string shownDigits(const std::shared_ptr<engine::AnimeProject>& project, engine::AnimePlayer* row) {
    std::string text;
    // Runs from place 6 down to place 1, so the text reads like the number. For 120 the places 6
    // to 4 add nothing and places 3, 2 and 1 add "1", "2" and "0".
    for (int i = 6; i >= 1; --i) {
        engine::AnimePartSprite* place = row->getPart("ui_num_w_" + std::to_string(i));
        // A place counts when it is visible and has a cell. Leading places that are hidden or
        // empty are left out, so a stray leading zero would show up in the comparison.
        if (place->isPartVisible() && place->getCell() >= 0)
            text += project->cells[size_t(place->getCell())].name.back();
    }
    return text;
}

TEST_F(PartsTest, APriceTakesTheLayoutOfItsDigitCount) {
    UiAnime* price = layout("price");
    const auto slot = [](int n) { return "num_set_right:num_" + std::to_string(n) + "digit_1"; };
    CommonUtil::HideParts(price, "num_set_right:num_%ddigit_1", 3, 2);  // an empty range hides nothing
    frames(1);
    // With first 3 and last 2, code that swapped the bounds would hide slot 3 here.
    EXPECT_TRUE(shown(price, slot(3)));
    // 12345 uses the five-digit layout, which no later price hides again: it comes last.
    const std::pair<int, int> prices[] = {{7, 1}, {120, 3}, {4096, 4}, {12345, 5}};
    // The prices go on one and the same player, so each step also checks that the slot of the
    // price before is hidden again. For 120 slot 3 shows, and slot 1, used for 7, must be gone.
    for (const auto& [value, digits] : prices) {
        CommonUtil::SetPriceCell(price, value);
        frames(1);
        // For 12345 the digit count 5 matches none of the slots 1 to 4, so all four are expected
        // to be hidden.
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(shown(price, slot(n)), n == digits) << value << " " << n;
        EXPECT_EQ(shownDigits(project_, price->getNestedPlayer(slot(digits))), std::to_string(value));
    }
    // A one-digit sale price falls back on the two-digit slot of a layout without a one-digit one.
    const std::pair<int, int> salePrices[] = {{5, 2}, {250, 3}};
    // The value 5 has one digit, but "price" has no one-digit sale slot. It is expected in the
    // two-digit slot, still reading "5" with no leading zero.
    for (const auto& [value, digits] : salePrices) {
        CommonUtil::SetSalePriceCell(price, value);
        frames(1);
        for (int n = 2; n <= 4; ++n)
            EXPECT_EQ(shown(price, "num_shop_sale_" + std::to_string(n) + "digit_1"), n == digits) << value;
        EXPECT_EQ(shownDigits(project_, price->getNestedPlayer("num_shop_sale_" + std::to_string(digits) + "digit_1")),
                  std::to_string(value));
    }
    // Here the caller passes the digit count, 3, and the function does not have to work it out
    // from the value.
    CommonUtil::SetNumberCellPriceButton(price, 3, 980);
    frames(1);
    EXPECT_EQ(shownDigits(project_, price->getNestedPlayer(slot(3))), "980");
}

TEST_F(PartsTest, AReplacedNumberKeepsOneDisplayAndTheRowsOwnParts) {
    UiAnime* price = layout("price");
    // Fetched before the replacement and used after it. The nested player itself has to survive,
    // with the number display added to it.
    engine::AnimePlayer* row = price->getNestedPlayer("num_set_right:num_2digit_1");
    CommonUtil::ReplacePlayerToNumberSpriteCell(price, "num_set_right:num_2digit_1", CommonUtil::NSC_RIGHT_2DIGIT, 12);
    NumberSpriteCell* last = CommonUtil::ReplacePlayerToNumberSpriteCell(price, "num_set_right:num_2digit_1",
                                                                         CommonUtil::NSC_RIGHT_2DIGIT, 34);
    ASSERT_NE(last, nullptr);
    std::vector<NumberSpriteCell*> displays;
    for (engine::Node* child : row->getChildren())
        if (auto* number = dynamic_cast<NumberSpriteCell*>(child)) displays.push_back(number);
    // Comparing the whole list checks two things at once: one display is left, and it is the one
    // the second call returned.
    EXPECT_EQ(displays, std::vector<NumberSpriteCell*>{last});
    EXPECT_EQ(last->getTargetNumber(), 34);
    // The row's digit places still hang in the row and are drawn.
    ASSERT_NE(row->getPartAt(0)->getParent(), nullptr);
    // The parts do not hang on the player directly but on a node between, so the row is the
    // grandparent. The check above makes sure that there is a parent to ask.
    EXPECT_EQ(row->getPartAt(0)->getParent()->getParent(), row);
}

TEST_F(PartsTest, AZeroAmountAddsNoNumber) {
    UiAnime* row = layout("gift");
    CommonUtil::changeGiftIcon(row, 511, 0, 0);
    EXPECT_TRUE(amounts(row).empty());
}

TEST_F(PartsTest, FestRankBadgesAndNumbers) {
    // The number flag is about the "num_rank" part, not about digits. Rank 0 has it set although
    // no digits are added, which the branch for 0 below checks on its own.
    struct Case {
        int rank;
        const char* badge;  // "" for none
        bool number;
    };
    const char* const badges[] = {"ui_badge_rank_fes_1",  "ui_badge_rank_fes_2",  "ui_badge_rank_fes_3",
                                  "ui_badge_rank_fes_10", "ui_badge_rank_fes_25", "ui_badge_rank_fes_50",
                                  "ui_badge_rank_fes_99"};
    // A rank takes the next badge up: 4 gets the badge of 10, 50 still that of 50, and 51 that of
    // 99. From 100 on there is a number without a badge, and the same goes for -2, while 0 counts
    // as not ranked.
    for (const Case& c : {Case{3, "ui_badge_rank_fes_3", false}, Case{4, "ui_badge_rank_fes_10", true},
                          Case{50, "ui_badge_rank_fes_50", true}, Case{51, "ui_badge_rank_fes_99", true},
                          Case{99, "ui_badge_rank_fes_99", true}, Case{100, "", true}, Case{-2, "", true},
                          Case{0, "ui_badge_rank_fes_99", true}}) {
        // A new layout for each case, so no badge or number of the previous rank can be mistaken
        // for the result.
        UiAnime* rank = layout("rank");
        CommonUtil::setFestRank(rank, c.rank);
        for (const char* badge : badges)
            EXPECT_EQ(shown(rank, badge), std::string(badge) == c.badge) << c.rank << badge;
        EXPECT_EQ(shown(rank, "num_rank"), c.number) << c.rank;
        UiAnime* number = nested(rank, "num_rank_fes");
        if (c.rank == 0) {
            // Not ranked: no digits, and the layout's dash stays.
            EXPECT_TRUE(rankNumbers(rank).empty());
            EXPECT_FALSE(shown(number, "ui_num_w_1digit_1"));
            EXPECT_TRUE(shown(number, "ui_num_28_w_minus"));
        } else if (c.number) {
            EXPECT_EQ(rankNumbers(rank), std::vector<int>{c.rank});
            EXPECT_FALSE(shown(number, "ui_num_28_w_minus"));
        }
    }
}

TEST_F(PartsTest, ARewardRowFillsTheSlotsForItsCountAndNamesItsRange) {
    UiAnime* row = layout("row");
    // Term 1, set 5 has two rewards in the tables, so the two-slot layout is used and the slots
    // for one and for three rewards are hidden.
    CommonUtil::setFestRankReward(row, "fes1", 1, 5);
    for (const char* slot : {"set_gift_3-1", "set_gift_3-2", "set_gift_3-3", "set_gift_1-1"})
        EXPECT_FALSE(shown(row, slot)) << slot;
    EXPECT_TRUE(shown(row, "set_gift_2-1"));
    EXPECT_TRUE(shown(row, "set_gift_2-2"));
    // The slots follow rewardDispOrder: commodity 511 with order 1 gives the coin on the left
    // name, 512 with order 2 the ruby on the next.
    EXPECT_EQ(cellOf(nested(row, "set_gift_2-1"), "ui_gifticon_dummy"), "ui_gifticon_coin");
    EXPECT_EQ(cellOf(nested(row, "set_gift_2-2"), "ui_gifticon_dummy"), "ui_gifticon_ruby");
    auto* text = dynamic_cast<engine::Label*>(row->getPart("systemfont_txt")->getChildByName("ttflabel"));
    ASSERT_NE(text, nullptr);
    // The range comes from dispRankFrom 11 and dispRankTo 25 of the same rewards.
    EXPECT_EQ(text->getString(), "第11～25名");

    // The point ranking keeps its rewards under term 0; a lone set names one rank.
    UiAnime* point = layout("row");
    EXPECT_TRUE(CommonUtil::setFestPointRankingReward(point, "fes1", 4));
    EXPECT_TRUE(shown(point, "set_gift_1-1"));
    // The result tells the caller whether rewards were found, so an event that the tables do not
    // know gives false.
    EXPECT_FALSE(CommonUtil::setFestPointRankingReward(point, "no_such_event", 4));
    UiAnime* first = layout("row");
    // Set 1 has dispRankTo 0, which means there is no upper end. The text then names rank 1 alone
    // instead of a range from 1 to 0.
    CommonUtil::setFestRankReward(first, "fes1", 1, 1);
    EXPECT_EQ(dynamic_cast<engine::Label*>(first->getPart("systemfont_txt")->getChildByName("ttflabel"))->getString(),
              "第1名");
}

TEST_F(PartsTest, ARewardSetShowsTheBadgesOfBothEndsOfItsRange) {
    UiAnime* set = layout("set");
    CommonUtil::setFestRankRewardNormal(set, "fes1", 1, 5);
    EXPECT_EQ(cellOf(nested(set, "layout_set_gift_fes:set_gift_5_2"), "ui_gifticon_dummy"), "ui_gifticon_ruby");
    EXPECT_EQ(rankNumbers(nested(set, "set_rank:set_rank_11")), std::vector<int>{11});
    EXPECT_EQ(rankNumbers(nested(set, "set_rank:set_rank_25")), std::vector<int>{25});
    // 17 lies between 11 and 25 but is not an end of the range, so its badge must not receive a
    // number.
    EXPECT_TRUE(rankNumbers(nested(set, "set_rank:set_rank_17")).empty());
}

TEST_F(PartsTest, LuckyRanksOfATermThatIsOverAreShown) {
    // No term runs, so every term counts as over.
    UiAnime* set = layout("set");
    CommonUtil::setFestRankRewardLucky(set, "fes1", 1);
    // The three lucky ranks have the same reward in the tables, so one gift slot is enough for all
    // of them.
    EXPECT_EQ(cellOf(nested(set, "layout_set_gift_fes:set_gift_1"), "ui_gifticon_dummy"), "ui_gifticon_coin");
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(shown(set, "set_rank:set_rank_lucky_" + std::to_string(slot)));
        EXPECT_FALSE(shown(set, "ui_badge_rank_fes_lucky_" + std::to_string(slot)));
    }
    // Slots follow rankDispOrder: 7 goes to slot 1, 17 to slot 2 and 77 to slot 3.
    EXPECT_EQ(rankNumbers(nested(set, "set_rank:set_rank_lucky_2")), std::vector<int>{17});

    // The result of a finished term puts each lucky rank under its slot's set.
    UiAnime* result = layout("set");
    CommonUtil::setFestRankLucky(result, "fes1", 1);
    // The third lucky rank, 77, now appears in "set_rank_3". The number in that part name is the
    // slot here, not the rank shown.
    EXPECT_EQ(rankNumbers(nested(result, "set_rank:set_rank_3")), std::vector<int>{77});
    EXPECT_FALSE(shown(result, "set_rank:set_rank_lucky_3"));

    UiAnime* none = layout("set");
    // The tables hold no lucky rewards for term 2, so the badges have to be hidden as well and no
    // slot may look like one still to be drawn.
    CommonUtil::setFestRankRewardLucky(none, "fes1", 2);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(shown(none, "ui_badge_rank_fes_lucky_" + std::to_string(slot)));
}

TEST_F(PartsTest, TheTitleToWinIsTheFirstWithAPictureAndIsMarkedOnceWon) {
    UiAnime* medal = layout("medal");
    // The last argument lists the titles the player owns, here none. Of the two rank 1 rewards,
    // title 9 comes first but has no picture, so title 2 is the one shown.
    CommonUtil::setFestHighRankRewardTitle(medal, "fes1", {});
    ASSERT_NE(medal->getPart("ui_medal_0000")->getChildByName("medal"), nullptr);
    EXPECT_TRUE(shown(medal, "ui_fes_txt_medal_n"));
    EXPECT_FALSE(shown(medal, "ui_fes_txt_medal_get"));
    // Title 2 is in the list, behind an unrelated 5, so the whole list has to be searched. The
    // same layout is used again, so the parts for the open state must be hidden when those for the
    // won state appear.
    CommonUtil::setFestHighRankRewardTitle(medal, "fes1", {5, 2});
    EXPECT_FALSE(shown(medal, "ui_fes_txt_medal_n"));
    EXPECT_TRUE(shown(medal, "ui_fes_medal_base_get"));
    EXPECT_TRUE(shown(medal, "ui_fes_txt_medal_get"));

    // An event without mission rewards has nothing to win.
    UiAnime* none = layout("medal");
    // Title 2 is owned but is no mission reward of this event, so owning it must not bring up the
    // medal.
    CommonUtil::setFestMissionRewardTitle(none, "fes1", {2});
    for (const char* part : {"ui_fes_medal_base", "ui_medal_0000", "ui_fes_txt_medal_n"})
        EXPECT_FALSE(shown(none, part)) << part;
}

TEST_F(PartsTest, DojoStepsByLevel) {
    struct Case {
        int level;
        const char *belt, *certificate;
    };
    // The certificate moves on every ten levels, so 29 gives 03 and 30 gives 04. The belt has
    // other limits: 9, 10 and 29 share belt 02, and 30 starts 03. A level of -1 is treated like 0.
    for (const Case& c :
         {Case{-1, "ui_dojo_belt_01", "01"}, Case{0, "ui_dojo_belt_01", "01"}, Case{9, "ui_dojo_belt_02", "01"},
          Case{10, "ui_dojo_belt_02", "02"}, Case{29, "ui_dojo_belt_02", "03"}, Case{30, "ui_dojo_belt_03", "04"},
          Case{89, "ui_dojo_belt_08", "09"}, Case{95, "ui_dojo_belt_09", "10"}}) {
        UiAnime* dojo = layout("dojo");
        // The three setters work on different parts of one layout, so they can be called one after
        // another without undoing each other.
        CommonUtil::setDojoBelt(dojo, c.level);
        CommonUtil::setCertificate(dojo, c.level);
        CommonUtil::setCertificateStamp(dojo, c.level);
        EXPECT_EQ(cellOf(dojo, "ui_dojo_belt"), c.belt) << c.level;
        EXPECT_EQ(cellOf(dojo, "certificate_1"), std::string("certificate_") + c.certificate) << c.level;
        EXPECT_EQ(cellOf(dojo, "dojo_certificate_stamp_1"), std::string("dojo_certificate_stamp_") + c.certificate)
            << c.level;
    }
    // The round is the extraId of the event in the tables, "3" for "fes1". An unknown event falls
    // back on the first round.
    EXPECT_EQ(CommonUtil::getDojoRoundStr("fes1"), "3");
    EXPECT_EQ(CommonUtil::getDojoRoundStr("unknown"), "1");
}

TEST_F(PartsTest, TheDojoEndDateIsOnTheUtcPlus9Calendar) {
    // 31 May 2026 15:00 UTC is 1 June 00:00 in UTC+9; a minute earlier is still 31 May.
    constexpr int64_t END = 1780239600000;
    EXPECT_EQ(CommonUtil::getDojoEndDateText(END), "6月1日 00:00 結束");
    // The time is in milliseconds, so 60000 is one minute. It crosses both the day and the month,
    // which would go wrong if the date were taken from UTC and only the hour moved by nine.
    EXPECT_EQ(CommonUtil::getDojoEndDateText(END - 60000), "5月31日 23:59 結束");
}

TEST_F(PartsTest, CompanionsFillTheirSlotsAndEmptySlotsHideWithTheirShadows) {
    // The companions' animations come from these files, so they have to be in the store before
    // setOtomoMipo looks for them.
    for (const char* file : {"ch/ch_all.ssbp", "ch/ch_menu.ssbp"}) engine::AnimeDataStore::getInstance().addData(file);
    UiAnime* otomo = layout("otomo");
    // Two companions for three slots: the third slot stays empty, and its shadow must go with it,
    // or a shadow would be left with nobody above it.
    CommonUtil::setOtomoMipo(otomo, {1, 2});
    EXPECT_TRUE(shown(otomo, "ch_dummy_1"));
    EXPECT_TRUE(shown(otomo, "ch_dummy_2"));
    EXPECT_FALSE(shown(otomo, "ch_dummy_3"));
    EXPECT_FALSE(shown(otomo, "ch_shadow_3"));
    EXPECT_TRUE(shown(otomo, "ch_shadow_2"));
}

TEST_F(PartsTest, ATitleNameIsTheMastersOrADash) {
    UiAnime* header = layout("otomo");
    const auto title = [header] {
        auto* label =
            dynamic_cast<engine::Label*>(header->getPart("systemfont_titlename")->getChildByName("titlename"));
        return label ? label->getString() : std::string("<none>");
    };
    CommonUtil::setTitleName(header, 2);
    EXPECT_EQ(title(), "森林探險家");
    // Title 8 is not in the tables, so the name becomes a dash. The label of title 2 was there
    // before, so this also checks that the old name is replaced.
    CommonUtil::setTitleName(header, 8);
    EXPECT_EQ(title(), "-");
    // Id 0 stands for no title at all, so the label goes away instead of showing a dash.
    CommonUtil::setTitleName(header, 0);
    EXPECT_EQ(title(), "<none>");
    // The large form takes its own text for a title that is not found, so the same id 8 gives that
    // text here and not the dash.
    CommonUtil::setTitleNameLarge(header, 8, "稱號");
    EXPECT_EQ(title(), "稱號");
}

}  // namespace
