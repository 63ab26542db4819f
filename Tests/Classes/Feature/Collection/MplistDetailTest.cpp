// The piece detail and its neighbours: which score part a score takes, the limit-broken maximum, the level-up
// button and cost after a cap is reached, the garden button, the books' sort pickers and the garden material
// pop-up's number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Collection/ListSortDialogs.h"
#include "Feature/Collection/MplistDetailDialogs.h"
#include "Feature/Garden/GardenRewardDialog.h"

namespace {

// Piece 1 scores 999 at level 1, has a limit-break and a garden step of two materials 11; piece 2 scores 1000;
// piece 3 is one level below its cap of 3.
constexpr const char* TABLES = R"(
  "MastMipo": [
    {"mipoId": 1, "mipoName": "A", "dispOrder": 1, "mipoGrade": 1, "baseScore": 999, "growthScore": 1, "maxLv": 20,
     "maxSkillLv": 1, "activeSkillId": 1, "activeSkillGrowthId": 1, "gardeningTreeId": 7},
    {"mipoId": 2, "mipoName": "B", "dispOrder": 2, "mipoGrade": 1, "baseScore": 1000, "growthScore": 1, "maxLv": 20,
     "maxSkillLv": 1, "activeSkillId": 1, "activeSkillGrowthId": 1, "originalProfile": "在海邊長大的咪寶"},
    {"mipoId": 3, "mipoName": "C", "dispOrder": 3, "mipoGrade": 1, "baseScore": 998, "growthScore": 1, "maxLv": 3,
     "maxSkillLv": 1, "activeSkillId": 1, "activeSkillGrowthId": 1}],
  "MastMipoSkill": [{"skillId": 1, "name": "S", "note": "n", "type": 1}],
  "MastMipoSkillGrowth": [{"skillGrowthId": 1, "level": 1, "requiredLevel": 1}],
  "MastMipoLevelupCost": [
    {"mipoGrade": 1, "level": 1, "levelupCoin": 100}, {"mipoGrade": 1, "level": 2, "levelupCoin": 200},
    {"mipoGrade": 1, "level": 3, "levelupCoin": 300}, {"mipoGrade": 1, "level": 4, "levelupCoin": 0}],
  "MastGardeningMaterial": [{"materialId": 11, "materialColor": 1}],
  "MastGardeningMaterialGroup": [{"materialGroupId": 1, "useMaterialId1": 11, "useAmount1": 2}],
  "MastGardeningTree": [
    {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 1, "materialGroupId": 1, "commodityId": 1201, "amount": 10}]
)";

// The detail as the level-up flow refreshes it.
class LevelledDetail : public MplistDetailDialog {
public:
    using MplistDetailDialog::showLevelledUp;
};

class MplistDetailTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        auto player = std::make_unique<PlayerData>();
        player->addPlayerMipoData(1, 1, 1, -1, false, 3, 0);
        player->addPlayerMipoData(2, 1, 1, -1, false, 0, 0);
        player->addPlayerMipoData(3, 2, 1, -1, false, 0, 0);
        player->SetCoin(1000);
        GameManager::getInstance()->setMyPlayerData(std::move(player));
        // Steps and stock other tests filed are none of this one's.
        GameManager::getInstance()->getGardeningInfo()->clearMipoGardeningDataMap();
        GameManager::getInstance()->getGardeningInfo()->clearGardeningMaterialDataMap();
        for (const char* file :
             {"ui/ui_mplist.ssbp", "ui/ui_menu_giftlist.ssbp", "ch/ch_all.ssbp", "ch/ch_puzzle.ssbp"})
            engine::AnimeDataStore::getInstance().addData(file);
    }
    void TearDown() override {
        GameManager::getInstance()->getGardeningInfo()->clearGardeningMaterialDataMap();
        std::erase(TutorialInfo::getInstance()->completedTutorialList, TutorialManager::GARDEN_TUTORIAL_ID);
        GameManager::getInstance()->clearMyPlayerData();
        uitest::UiScreen::TearDown();
    }
    static PlayerData* me() { return GameManager::getInstance()->getMyPlayerData(); }
    template <class Dialog>
    Dialog* open(Dialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        BaseDialog::openDialog(dialog, [this](EResultCode code) { closedWith = code; });
        frames(30);
        return dialog;
    }
    static bool visible(UiAnime* player, const std::string& part) {
        UiPart* sprite = player->spriteOfPart(part);
        return sprite && sprite->isVisible();
    }
    int closedWith = -1;
};

TEST_F(MplistDetailTest, TheScoreTakesTheShortOrLongPartOfItsRule) {
    struct Case {
        int mipoId;
        bool scoreUp;
        const char *part, *badge;
    } cases[] = {
        {1, false, "num_score", nullptr},
        {2, false, "num_mipo_score_4digit", nullptr},
        {1, true, "num_mipo_score_double_4digit", "badge_score_double"},  // 999 doubled
    };
    for (const Case& c : cases) {
        me()->scoreUpMipoId = c.scoreUp ? c.mipoId : -1;
        MplistDetailDialog* detail = open(MplistDetailDialog::createWithMipoId(c.mipoId, 0));
        UiAnime* layout = detail->getLayoutPlayer();
        for (const char* part : {"num_score", "num_mipo_score_4digit", "num_mipo_score_double_4digit"})
            EXPECT_EQ(visible(layout, part), std::string(part) == c.part) << c.mipoId << " " << part;
        EXPECT_EQ(visible(layout, "badge_score_double"), c.badge != nullptr) << c.mipoId;
        detail->close(RESULT_OK);
        frames(30);
    }
}

TEST_F(MplistDetailTest, ALimitBreakRaisesTheShownMaximum) {
    UiAnime* layout = open(MplistDetailDialog::createWithMipoId(1, 0))->getLayoutPlayer();
    EXPECT_TRUE(visible(layout, "num_mipo_level_limit-break"));
    EXPECT_FALSE(visible(layout, "num_mipo_level_max"));
}

TEST_F(MplistDetailTest, LevellingToTheCapDisablesTheButtonAndAScoreOver999MovesToTheLongPart) {
    auto* detail = new LevelledDetail();
    ASSERT_TRUE(detail->initWithMipoId(3, 0));
    detail->autorelease();
    open(detail);
    UiAnime* layout = detail->getLayoutPlayer();
    EXPECT_TRUE(visible(layout, "num_score"));  // 999 at level 2
    EXPECT_TRUE(visible(layout, "num_coin"));
    // The level the server answered, as the confirmation's answer step sets it, then the detail's refresh.
    me()->getPlayerMipoData(3)->level = 3;
    detail->showLevelledUp(3);
    EXPECT_TRUE(visible(layout, "num_mipo_score_4digit"));
    EXPECT_FALSE(visible(layout, "num_score"));
    EXPECT_FALSE(visible(layout, "num_coin"));
    EXPECT_FALSE(visible(layout, "num_set_right:num_6digit_1"));
    // A cap raised by the garden brings the cost back.
    me()->getPlayerMipoData(3)->addLimitLevel = 1;
    detail->showLevelledUp(3);
    EXPECT_TRUE(visible(layout, "num_coin"));
    EXPECT_TRUE(visible(layout, "num_set_right:num_6digit_1"));
}

TEST_F(MplistDetailTest, TheGardenButtonFollowsWhetherAStepCanBeGrownNow) {
    ConfigInfo::getInstance()->addConfigData(ConfigInfo::GARDEN, "ON");
    TutorialInfo::getInstance()->completedTutorialList.push_back(TutorialManager::GARDEN_TUTORIAL_ID);
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    garden->addGardeningMaterialData(11, 2);
    MplistDetailDialog* detail = open(MplistDetailDialog::createWithMipoId(1, 0));
    UiAnime* layout = detail->getLayoutPlayer();
    EXPECT_TRUE(visible(layout, "button_garden_l_check"));
    EXPECT_FALSE(visible(layout, "button_garden_l"));
    // A gardening result spends the materials under the open detail: the plain button takes the place.
    garden->updateGardeningMaterialData(11, 0);
    detail->updateGardenBtn();
    EXPECT_FALSE(visible(layout, "button_garden_l_check"));
    EXPECT_TRUE(visible(layout, "button_garden_l"));
    garden->updateGardeningMaterialData(11, 2);
    detail->updateGardenBtn();
    EXPECT_TRUE(visible(layout, "button_garden_l_check"));
    EXPECT_FALSE(visible(layout, "button_garden_l"));
}

TEST_F(MplistDetailTest, TheSortPickerOffersEveryOptionButTheOneInForce) {
    MipoListSortDialog* sorter = open(MipoListSortDialog::createWithSortId(2));
    // Held here: the picked order is read after the dialog has closed.
    engine::RefPtr<MipoListSortDialog> keep(sorter);
    UiAnime* list = sorter->getPlayer()->playerOfPart("dlg_sort_ch");
    tapButton(list, "button_sort_list_3");  // option 2, in force: not pickable
    frames(30);
    EXPECT_EQ(closedWith, -1);
    tapButton(list, "button_sort_list_1");
    frames(30);
    EXPECT_EQ(closedWith, RESULT_OK);
    EXPECT_EQ(sorter->sortId, 0);

    closedWith = -1;
    BgListSortDialog* bg = open(BgListSortDialog::createWithSortId(1));
    engine::RefPtr<BgListSortDialog> keepBg(bg);
    tapButton(bg->getPlayer(), "button_sort");
    frames(30);
    EXPECT_EQ(closedWith, RESULT_CANCEL);
    EXPECT_EQ(bg->sortId, 1);
}

TEST_F(MplistDetailTest, TheGardenRewardShowsCoinsInSixDigitsAndOtherRewardsInTwo) {
    struct Case {
        int commodity, amount, param;
        const char* shown;
    } cases[] = {{511, 30, 0, "num_set_right:num_6digit_1"}, {1101, 3, 11, "num_set_right:num_2digit_1"}};
    for (const Case& c : cases) {
        GardenRewardDialog* dialog = open(GardenRewardDialog::createWithCommodityId(c.commodity, c.amount, c.param));
        UiAnime* layout = dialog->getPlayer()->playerOfPart("dlg_giftget_video_ruby");
        for (const char* part : {"num_set_right:num_6digit_1", "num_set_right:num_2digit_1"})
            EXPECT_EQ(visible(layout, part), std::string(part) == c.shown) << c.commodity;
        EXPECT_TRUE(visible(layout, "ui_gifticon")) << c.commodity;
        dialog->close(RESULT_OK);
        frames(30);
    }
}

// The story stands in the middle of its plate under the picture, however few its lines: the lines' block has the
// plate's middle, and every line lies inside the plate.
TEST_F(MplistDetailTest, TheStoryStandsInTheMiddleOfItsPlateHoweverFewItsLines) {
    engine::RefPtr<MplistOriginDetailDialog> dialog(MplistOriginDetailDialog::createWithMipoId(2));
    ASSERT_TRUE(dialog);
    UiAnime* layout = dialog->getPlayer()->playerOfPart("dlg_mplist_2:dlg_mplist_2_1");
    const auto plate = worldBox(layout->spriteOfPart("story_back"), true);
    const auto lineAt = [layout](size_t n) { return layout->partToWorld("systemfont_" + std::to_string(n)).y; };
    for (size_t count : {size_t(1), size_t(3), size_t(6)}) {
        // The dialog's own story is one line; the others as the dialog would stand them.
        if (count != 1) MplistOriginDetailDialog::centreStoryLines(layout, count);
        const float middle = (lineAt(1) + lineAt(count)) / 2;
        EXPECT_NEAR(middle, (plate[1] + plate[3]) / 2, 1) << count << " lines";
        EXPECT_LT(lineAt(1) + 16, plate[3]) << count << " lines";
        EXPECT_GT(lineAt(count) - 16, plate[1]) << count << " lines";
    }
    EXPECT_LE(plate[3], worldBox(layout->spriteOfPart("picture_back"), true)[1]) << "the plate is under the picture";
}

}  // namespace
