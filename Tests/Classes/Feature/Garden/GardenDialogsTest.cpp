// The garden's dialogs: what the confirmation says and offers for a step, the layout its number of materials
// takes, the stock the garden tutorial lends, the score raise's before and after, and a storage that takes
// taps when the garden tutorial is not in the masters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Garden/GardenConfirmDialog.h"
#include "Feature/Garden/GardenRules.h"
#include "Feature/Garden/GardenStrageDialog.h"
#include "UI/NumberSpriteCell.h"

namespace {

// Piece 1 (owned) and piece 2 (not owned) share tree 7: (1, 1) a score raise of 20 for two of material 11,
// (1, 2) a cap raise for one each of 11, 12 and 13, (1, 3) a coin reward for nothing. The garden tutorial
// lends three of material 12.
const char* const TABLES = R"(
    "MastMipo": [
        {"mipoId": 1, "mipoName": "A", "mipoGrade": 1, "baseScore": 50, "maxLv": 20, "gardeningTreeId": 7,
         "dispOrder": 1},
        {"mipoId": 2, "mipoName": "B", "mipoGrade": 1, "baseScore": 50, "maxLv": 20, "gardeningTreeId": 7,
         "dispOrder": 2}],
    "MastGardeningMaterial": [{"materialId": 11, "materialColor": 1, "materialName": "紅色花瓣"},
                              {"materialId": 12, "materialColor": 2, "materialName": "藍色花瓣"},
                              {"materialId": 13, "materialColor": 3}],
    "MastGardeningMaterialGroup": [
        {"materialGroupId": 1, "useMaterialId1": 11, "useAmount1": 2},
        {"materialGroupId": 2, "useMaterialId1": 11, "useAmount1": 1, "useMaterialId2": 12, "useAmount2": 1,
         "useMaterialId3": 13, "useAmount3": 1}],
    "MastGardeningTree": [
        {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 1, "materialGroupId": 1, "commodityId": 1201, "amount": 20},
        {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 2, "materialGroupId": 2, "commodityId": 1202, "amount": 5},
        {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 3, "materialGroupId": 0, "commodityId": 511, "amount": 100}],
    "MastTutorialSendGardeningMaterial": [{"materialId": 12, "sendCount": 3}])";

// The order here is the order in which message() joins the names it finds visible. A confirmation
// message that uses another part has to be added here, or the tests read it as no message at all.
const char* const MESSAGES[] = {"ui_garden_txt_confirm_ch", "ui_garden_txt_confirm_gift", "ui_garden_txt_shortage",
                                "ui_garden_txt_unqualified", "ui_garden_txt_ungained"};

// The dialogs read their state from singletons, so SetUp files the tables, the player and the
// tutorial flag there and TearDown takes them out again. A test that files steps or stock needs no
// cleanup of its own.
class GardenDialogs : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        // Only piece 1 is given to the player. Piece 2 is in the masters but not owned, which the
        // ungained confirmation and the missing score result depend on.
        auto player = std::make_unique<PlayerData>();
        // Level 1, addScore 50 after a raise of 20.
        player->addPlayerMipoData(1, 1, 1, -1, false, 0, 50);
        // GameManager takes ownership here and the local pointer is null afterwards, so anything
        // more to be set on the player has to come before this line.
        GameManager::getInstance()->setMyPlayerData(std::move(player));
        // Completed is the default, so that stock counts hold only what a test files. A test about
        // the lent material switches the tutorial back to open itself.
        completeGardenTutorial(true);
        for (const char* file : {"ui/ui_garden.ssbp", "ui/ui_mplist.ssbp", "ch/ch_all.ssbp", "ch/ch_puzzle.ssbp"})
            engine::AnimeDataStore::getInstance().addData(file);
    }
    // Undoes SetUp and also clears the steps and stock the tests filed, which would otherwise
    // carry over to the next test in the same process. The base fixture goes down last, as it came
    // up first.
    void TearDown() override {
        store().clearMipoGardeningDataMap();
        store().clearGardeningMaterialDataMap();
        completeGardenTutorial(false);
        GameManager::getInstance()->clearMyPlayerData();
        testing_support::loadTables("");
        uitest::UiScreen::TearDown();
    }
    static GardeningInfo& store() { return *GameManager::getInstance()->getGardeningInfo(); }
    // Sets the flag either way by first erasing every entry of the garden tutorial and then adding
    // one if it is done. Repeated calls with true therefore leave a single entry, and false works
    // whether or not there was one.
    static void completeGardenTutorial(bool done) {
        auto& list = TutorialInfo::getInstance()->completedTutorialList;
        std::erase(list, TutorialManager::GARDEN_TUTORIAL_ID);
        if (done) list.push_back(TutorialManager::GARDEN_TUTORIAL_ID);
    }
    // Takes the result of a create function as it is, null included, and hands it back so that the
    // caller can go on with the concrete type. The check is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value; a caller that would dereference
    // null has to assert for itself.
    template <class Dialog>
    Dialog* open(Dialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        if (dialog) BaseDialog::openDialog(dialog, nullptr);
        // Lets the opening run before a test reads parts or positions.
        frames(40);
        return dialog;
    }
    // A null player or a part without a sprite counts as not visible, so callers can pass on what
    // they looked up without checking it first.
    static bool visible(UiAnime* player, const std::string& part) {
        UiPart* sprite = player ? player->spriteOfPart(part) : nullptr;
        return sprite && sprite->isVisible();
    }
    // Returns every visible message, separated by spaces, or an empty string for none. Comparing
    // it with a single name thus also fails when a second message shows beside the right one.
    static std::string message(UiAnime* layout) {
        std::string shown;
        for (const char* part : MESSAGES)
            if (visible(layout, part)) shown += shown.empty() ? part : std::string(" ") + part;
        return shown;
    }
    // Reads the number from the first digit cell among the part's children. The result is -1 when
    // the player, the part or the cell is missing, which keeps a missing number apart from a shown
    // 0.
    static int shown(UiAnime* player, const std::string& part) {
        UiAnime* digits = player && player->hasPart(part) ? player->playerOfPart(part) : nullptr;
        if (!digits) return -1;
        for (engine::Node* child : digits->getChildren())
            if (auto* cell = dynamic_cast<NumberSpriteCell*>(child)) return cell->getShownNumber();
        return -1;
    }
};

// The cases go through the reasons in turn. Nine of each material do not help a piece that is not
// owned, nor step 2 while step 1 is not done. Step 1 costs two of material 11, so a stock of one
// is a shortage and exactly two is enough.
TEST_F(GardenDialogs, TheConfirmationSaysWhyAStepCanOrCannotBeGrownAndOffersOkOnlyWhenItCan) {
    struct Case {
        int mipoId, lineNo, stepNo;
        int stock11, stock12, stock13;
        bool tutorialDone;
        const char* motion;
        const char* message;
        bool ok;
    } cases[] = {
        {2, 1, 1, 9, 9, 9, true, "confirm_resource_2", "ui_garden_txt_ungained", false},
        {1, 1, 2, 9, 9, 9, true, "confirm_resource_3", "ui_garden_txt_unqualified", false},
        {1, 1, 1, 1, 0, 0, true, "confirm_resource_2", "ui_garden_txt_shortage", false},
        {1, 1, 1, 2, 0, 0, true, "confirm_resource_2", "ui_garden_txt_confirm_ch", true},
    };
    for (const Case& c : cases) {
        // Clearing first makes the case's three numbers the whole stock, whatever the case before
        // it filed.
        store().clearGardeningMaterialDataMap();
        store().addGardeningMaterialData(11, c.stock11);
        store().addGardeningMaterialData(12, c.stock12);
        store().addGardeningMaterialData(13, c.stock13);
        GardenConfirmDialog* confirm = open(GardenConfirmDialog::createWithMipoData(c.mipoId, c.lineNo, c.stepNo));
        // Ends the test here on null, since the lines below dereference the dialog.
        ASSERT_NE(confirm, nullptr);
        const std::string name = std::to_string(c.mipoId) + " " + std::to_string(c.stepNo);
        EXPECT_EQ(confirm->getMotionName(), c.motion) << name;
        UiAnime* layout = confirm->getLayoutPlayer();
        EXPECT_EQ(message(layout), c.message) << name;
        // Ok and cancel come as a pair when the step can be grown; otherwise close stands alone.
        // Checking all three catches a layout that offers both sets at once.
        EXPECT_EQ(visible(layout, "button_common:ok_1"), c.ok) << name;
        EXPECT_EQ(visible(layout, "button_common:cancel_1"), c.ok) << name;
        EXPECT_EQ(visible(layout, "button_common:close2_1"), !c.ok) << name;
        // The dialog is closed and given frames to go before the next case opens its own.
        confirm->close(RESULT_CANCEL);
        frames(40);
    }
}

TEST_F(GardenDialogs, DuringTheGardenTutorialTheLentStockIsShownAndCounted) {
    // With step 1 done, step 2 is open, so the answer depends on stock alone. One each of 11 and
    // 13 is filed and none of 12, which makes 12 the only material short.
    store().addMipoGardeningData(1, 1, 1);
    store().addGardeningMaterialData(11, 1);
    store().addGardeningMaterialData(13, 1);
    // Short of 12 on one's own.
    GardenConfirmDialog* before = open(GardenConfirmDialog::createWithMipoData(1, 1, 2));
    EXPECT_EQ(message(before->getLayoutPlayer()), "ui_garden_txt_shortage");
    before->close(RESULT_CANCEL);
    frames(40);
    // The flag is the only thing that changes between the two dialogs, so the different message
    // comes from the loan. A new dialog is made for it.
    completeGardenTutorial(false);
    GardenConfirmDialog* lent = open(GardenConfirmDialog::createWithMipoData(1, 1, 2));
    UiAnime* layout = lent->getLayoutPlayer();
    EXPECT_EQ(message(layout), "ui_garden_txt_confirm_ch");
    EXPECT_TRUE(lent->canConfirm());
    // Slot 2 belongs to material 12, the group's second material. None is owned and three are
    // lent, so it shows 0 + 3 = 3, which covers the one needed and earns the badge checked next.
    EXPECT_EQ(shown(layout->playerOfPart("set_ga_item_starage_2"), "num_4digit"), 3);
    EXPECT_TRUE(visible(layout, "ui_ga_badge_ok_s_2"));
}

// Steps 1 and 2 are filed as done to open step 3. No stock is filed at all, so confirming must be
// possible with empty stock when the step has no material group.
TEST_F(GardenDialogs, AStepWithoutMaterialsOffersOkAndAnItemRewardSaysSo) {
    store().addMipoGardeningData(1, 1, 1);
    store().addMipoGardeningData(1, 1, 2);
    GardenConfirmDialog* confirm = open(GardenConfirmDialog::createWithMipoData(1, 1, 3));
    UiAnime* layout = confirm->getLayoutPlayer();
    // A step with no materials takes the same motion as step 1 with its one material.
    EXPECT_EQ(confirm->getMotionName(), "confirm_resource_2");
    EXPECT_EQ(message(layout), "ui_garden_txt_confirm_gift");
    EXPECT_TRUE(confirm->canConfirm());
    EXPECT_TRUE(visible(layout, "set_ga_confirm_gift_item"));
    EXPECT_FALSE(visible(layout, "set_ga_confirm_scoreup"));
    // A step that is not in the tree has no confirmation.
    EXPECT_EQ(GardenConfirmDialog::createWithMipoData(1, 2, 1), nullptr);
}

// The player's filed bonus of 50 already includes the raise, and the dialog is given the raise of
// 20. The bonus before is therefore 50 - 20 = 30, and the scores are 50 + 30 = 80 before and 50 +
// 50 = 100 after.
TEST_F(GardenDialogs, TheScoreRaiseShowsTheBonusBeforeAndAfter) {
    GardeningResultScoreUpDialog* result = open(GardeningResultScoreUpDialog::createWithMipoId(1, 20));
    ASSERT_NE(result, nullptr);
    UiAnime* layout = result->getLayoutPlayer();
    EXPECT_EQ(shown(layout, "num_mipo_score_plus_1"), 30);
    EXPECT_EQ(shown(layout, "num_mipo_score_plus_new"), 50);
    EXPECT_TRUE(visible(layout, "num_mipo_score_plus_new"));
    // The score before and after: base 50 plus the bonus.
    EXPECT_EQ(shown(layout, "num_mipo_score_old_4digit_1"), 80);
    EXPECT_EQ(shown(layout, "num_mipo_score_after_4digit"), 100);
    // A piece the player does not own has no result.
    EXPECT_EQ(GardeningResultScoreUpDialog::createWithMipoId(2, 20), nullptr);
}

TEST_F(GardenDialogs, AStorageWhoseGardenTutorialIsNotInTheMastersTakesTaps) {
    // The tutorial is open again, but the tables loaded here have no rows for its steps, only the
    // material it lends.
    completeGardenTutorial(false);
    store().addGardeningMaterialData(11, 2);
    GardenStrageDialog* storage = open(GardenStrageDialog::create());
    ASSERT_NE(storage, nullptr);
    // Two of material 11 pay for step 1 of the owned piece, so the storage has one step to list
    // and the checks below do not run on an empty one.
    ASSERT_EQ(GardenStrageDialog::listedSteps().size(), 1u);
    EXPECT_FALSE(UiServices::get().isTutorialPlaying());
    EXPECT_TRUE(storage->isTapable());
    storage->close(RESULT_CANCEL);
    frames(40);
}

// The storage stands below the currency header (its pills reach 130 points down from the top), and its parts
// stack without overlap: the title bar, the stock, the caption, then the list.
TEST_F(GardenDialogs, TheStorageStandsBelowTheHeaderWithItsPartsStacked) {
    GardenStrageDialog* storage = open(GardenStrageDialog::create());
    ASSERT_NE(storage, nullptr);
    UiAnime* player = storage->getPlayer();
    const float top = director()->getWinSize().height;
    // The box is read as left, bottom, right, top, with y growing upward: index 1 is the lower
    // edge and index 3 the upper one.
    const auto bar = worldBox(player->getPart("title_bar"), true);
    const auto stock = worldBox(player->getPart("stock_back"), true);
    // Guards the next line, as front() on an empty container is undefined.
    ASSERT_FALSE(player->getPart("list_caption")->getChildren().empty());
    // Measures the caption's first child, the text itself, instead of the part that holds it.
    const auto caption = worldBox(player->getPart("list_caption")->getChildren().front(), false);
    UiAnime* list = player->playerOfPart("garden_list");
    ASSERT_NE(list, nullptr);
    const float listTop = list->getPart("anc_list_item")->convertToWorldSpace({}).y;
    EXPECT_LT(bar[3], top - 130);
    // Allows the stock's upper edge to reach up to 4 points over the title bar's lower edge.
    EXPECT_LE(stock[3], bar[1] + 4) << "the stock starts below the title bar";
    EXPECT_LT(caption[3], stock[1]);
    EXPECT_GT(caption[1], listTop) << "the caption stands above the list";
    storage->close(RESULT_CANCEL);
    frames(40);
}

// The storage's stocks all lie inside their backing, and its panel ends under the steps listed (two rows' room
// for none, with the notice in the middle) and above the garden's bottom bar (its top 104 points up).
TEST_F(GardenDialogs, TheStorageKeepsItsStocksInsideAndEndsUnderItsStepsAboveTheBar) {
    GardenStrageDialog* storage = open(GardenStrageDialog::create());
    ASSERT_NE(storage, nullptr);
    UiAnime* player = storage->getPlayer();
    const auto back = worldBox(player->getPart("stock_back"), true);
    UiAnime* grid = player->playerOfPart("garden_strage");
    // The sides need a margin of 8 points within the backing, while top and bottom may touch its
    // edges.
    for (const char* stock : {"set_item_a_1", "set_item_c_3", "set_item_b_1", "set_item_f_2"}) {
        const auto frame = worldBox(grid->playerOfPart(stock)->getPart("frame"), true);
        EXPECT_GE(frame[0], back[0] + 8) << stock;
        EXPECT_LE(frame[2], back[2] - 8) << stock;
        EXPECT_GE(frame[1], back[1]) << stock;
        EXPECT_LE(frame[3], back[3]) << stock;
    }
    // The loop below opens a fresh storage for each amount of stock, so this one has to go first.
    storage->close(RESULT_CANCEL);
    frames(40);
    // Without stock nothing can be grown; two of material 11 grow the first step.
    for (bool stock : {false, true}) {
        if (stock) store().addGardeningMaterialData(11, 2);
        storage = open(GardenStrageDialog::create());
        ASSERT_NE(storage, nullptr);
        player = storage->getPlayer();
        // The layout's full sizes in points: one row, the list's view and the panel around it.
        // They have to follow the layout when it changes.
        constexpr float ROW = 120, VIEW = 560, PANEL = 1000;
        const size_t steps = GardenStrageDialog::listedSteps().size();
        EXPECT_EQ(steps, stock ? 1u : 0u);
        // Both passes give 240: no steps and one step are each raised to two rows, 2 * 120. Five
        // steps would come to 600 and be cut to 560, from where the list scrolls.
        const float shown = std::min(VIEW, std::max(float(steps), 2.f) * ROW);
        ASSERT_NE(storage->getList(), nullptr);
        EXPECT_FLOAT_EQ(storage->getList()->getViewSize().height, shown);
        // The panel loses exactly the height the list loses: 1000 - (560 - 240) = 760.
        EXPECT_FLOAT_EQ(player->getPart("panel")->getPartSize().height, PANEL - (VIEW - shown));
        EXPECT_GT(worldBox(player->getPart("panel"), true)[1], 104) << "the panel ends above the bottom bar";
        if (!stock) {
            // Half the view's height, measured from the list's own origin and taken to world
            // space, so that it can be compared with the notice's place in another player.
            const float middle = storage->getList()->convertToWorldSpace({0, shown / 2}).y;
            EXPECT_NEAR(player->playerOfPart("garden_list")->partToWorld("ui_garden_txt_list-empty").y, middle, 1);
        }
        storage->close(RESULT_CANCEL);
        frames(40);
    }
}

// Each stock says which material it counts, under its picture and inside its frame; a material the masters do
// not name shows no text rather than a stray one.
TEST_F(GardenDialogs, EachStockNamesItsMaterialInsideItsFrame) {
    GardenStrageDialog* storage = open(GardenStrageDialog::create());
    ASSERT_NE(storage, nullptr);
    UiAnime* grid = storage->getPlayer()->playerOfPart("garden_strage");
    ASSERT_NE(grid, nullptr);
    // Finds the label under a stock's name part, or null when none was made. The return type is
    // spelled out because a label pointer and nullptr would not deduce to one type.
    auto nameOf = [grid](const char* stock) -> engine::Label* {
        engine::AnimePartSprite* part = grid->playerOfPart(stock)->getPart("systemfont_name");
        for (engine::Node* child : part->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    };
    // The first two stocks count materials 11 and 12. The third stands for material 13, which has
    // no name in the tables.
    struct Case {
        const char* stock;
        const char* name;
    } cases[] = {{"set_item_a_1", "紅色花瓣"}, {"set_item_c_1", "藍色花瓣"}, {"set_item_b_1", ""}};
    for (const Case& c : cases) {
        engine::Label* label = nameOf(c.stock);
        // A stock without a label and one with an empty label both count as nameless.
        EXPECT_EQ(label ? label->getString() : std::string(), c.name) << c.stock;
        // Without text there is nothing to place, so the position checks are for named stocks
        // only.
        if (!label || label->getString().empty()) continue;
        const auto text = worldBox(label, false);
        const auto frame = worldBox(grid->playerOfPart(c.stock)->getPart("frame"), true);
        const auto picture = worldBox(grid->playerOfPart(c.stock)->getPart("ui_gifticon_dummy"), true);
        EXPECT_GE(text[0], frame[0]) << c.stock;
        EXPECT_LE(text[2], frame[2]) << c.stock;
        EXPECT_GE(text[1], frame[1]) << c.stock;
        // The text's upper edge may reach at most 4 points over the picture's lower edge.
        EXPECT_LE(text[3], picture[1] + 4) << c.stock << ": the name stands under the picture";
    }
    storage->close(RESULT_CANCEL);
    frames(40);
}

}  // namespace
