// Choosing a piece for a power-up: the list's order, the skill blocks now and one count later, a piece at its
// top skill level that cannot be chosen, and the confirmation's two answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Collection/PowerUpDialog.h"
#include "UI/NumberSpriteCell.h"

namespace {

// Pieces 1-4 by display order; each active skill grows at counts 1, 3 and 4 (levels 1, 2, 3), capped at 3.
// Only B has a map skill, which grows at counts 1, 3 and 5 and so stops at level 2 by count 4.
constexpr const char* TABLES = R"(
  "MastMipo": [
    {"mipoId": 11, "mipoName": "A", "dispOrder": 1, "maxSkillLv": 4, "activeSkillGrowthId": 1, "mapSkillGrowthId": 0},
    {"mipoId": 12, "mipoName": "B", "dispOrder": 2, "maxSkillLv": 4, "activeSkillGrowthId": 1, "mapSkillGrowthId": 2},
    {"mipoId": 13, "mipoName": "C", "dispOrder": 3, "maxSkillLv": 4, "activeSkillGrowthId": 1, "mapSkillGrowthId": 0},
    {"mipoId": 14, "mipoName": "D", "dispOrder": 4, "maxSkillLv": 4, "activeSkillGrowthId": 1, "mapSkillGrowthId": 0},
    {"mipoId": 15, "mipoName": "E", "dispOrder": 5, "maxSkillLv": 4, "activeSkillGrowthId": 1, "mapSkillGrowthId": 0}],
  "MastMipoSkillGrowth": [
    {"skillGrowthId": 1, "level": 1, "requiredLevel": 1},
    {"skillGrowthId": 1, "level": 2, "requiredLevel": 3},
    {"skillGrowthId": 1, "level": 3, "requiredLevel": 4},
    {"skillGrowthId": 2, "level": 1, "requiredLevel": 1},
    {"skillGrowthId": 2, "level": 2, "requiredLevel": 3},
    {"skillGrowthId": 2, "level": 3, "requiredLevel": 5}]
)";

class PowerUpTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        auto player = std::make_unique<PlayerData>();
        // A has skill count 1, B 2 (in a slot), C 3, D 4 (top, in a slot); E is not owned.
        player->addPlayerMipoData(11, 1, 1, -1, false, 0, 0);
        player->addPlayerMipoData(12, 1, 2, 0, false, 0, 0);
        player->addPlayerMipoData(13, 1, 3, -1, false, 0, 0);
        player->addPlayerMipoData(14, 1, 4, 1, false, 0, 0);
        GameManager::getInstance()->setMyPlayerData(std::move(player));
        engine::AnimeDataStore::getInstance().addData("ui/ui_mplist.ssbp");
        PlayerInfo::getInstance()->setPowerupMipoId(0);
    }
    void TearDown() override {
        PlayerInfo::getInstance()->setPowerupMipoId(0);
        GameManager::getInstance()->clearMyPlayerData();
        uitest::UiScreen::TearDown();
    }

    PowerUpDialog* openList() {
        PowerUpDialog* list = PowerUpDialog::create();
        EXPECT_NE(list, nullptr);
        BaseDialog::openDialog(list, [this](EResultCode code) { closedWith = code; });
        frames(30);
        return list;
    }
    // The number shown on a digit part's own player.
    static int shown(UiAnime* player, const std::string& part) {
        UiAnime* digits = player->playerOfPart(part);
        if (!digits) return -1;
        for (engine::Node* child : digits->getChildren())
            if (auto* cell = dynamic_cast<NumberSpriteCell*>(child)) return cell->getShownNumber();
        return -1;
    }
    static PowerUpConfirmDialog* confirmOf(PowerUpDialog* list) {
        for (engine::Node* child : list->getChildren())
            if (auto* confirm = dynamic_cast<PowerUpConfirmDialog*>(child)) return confirm;
        return nullptr;
    }
    static std::string cellOf(UiAnime* player, const std::string& part) {
        engine::AnimePartSprite* sprite = player->getPart(part);
        if (!sprite || sprite->getCell() < 0) return "";
        return player->getProject()->cells[size_t(sprite->getCell())].name;
    }
    static bool visible(UiAnime* player, const std::string& part) {
        UiPart* sprite = player->spriteOfPart(part);
        return sprite && sprite->isVisible();
    }

    int closedWith = -1;
};

TEST_F(PowerUpTest, PiecesInASlotComeFirstLastFirstThenTheOthersInOrder) {
    openList();
    EXPECT_EQ(PowerUpDialog::shownMipoIds(), (std::vector<int>{14, 12, 11, 13}));
}

TEST_F(PowerUpTest, ARowShowsTheSkillLevelAndAPieceAtItsTopHasNoUseButton) {
    PowerUpDialog* list = openList();
    UiAnime* top = list->getDataSourcePlayer(ssize_t(0));     // D, at level 3 of 3
    UiAnime* second = list->getDataSourcePlayer(ssize_t(1));  // B, level 1, one count from level 2
    ASSERT_TRUE(top && second);
    EXPECT_EQ(shown(top, "num_mipo_level_now_1"), 3);
    EXPECT_EQ(shown(top, "num_mipo_level_max_1"), 3);
    EXPECT_FALSE(visible(top, "button_powerup:use_1"));
    EXPECT_EQ(cellOf(top, "ui_txt_guage_num_dummy_1"), "ui_txt_guage_max");
    EXPECT_EQ(shown(second, "num_mipo_level_now_1"), 1);
    EXPECT_TRUE(visible(second, "button_powerup:use_1"));
    EXPECT_EQ(cellOf(second, "ui_txt_guage_num_dummy_1"), "ui_txt_guage_num_1");
    // The map skill's block stands beside the active skill's; a piece without a map skill shows none.
    EXPECT_TRUE(visible(second, "skill_block_2"));
    EXPECT_EQ(shown(second, "num_mipo_level_now_2"), 1);
    EXPECT_EQ(shown(second, "num_mipo_level_max_2"), 2);
    EXPECT_EQ(cellOf(second, "ui_txt_guage_num_dummy_2"), "ui_txt_guage_num_1");
    EXPECT_FALSE(visible(top, "skill_block_2"));
}

TEST_F(PowerUpTest, TheAfterBlockShowsTheRaisedLevelOrTheGaugeOneCountFuller) {
    struct Case {
        int mipoId;
        int nowLevel, afterLevel;  // afterLevel 0: the level stays and the count shrinks
        const char* afterCounter;
    } cases[] = {
        {12, 1, 2, nullptr},               // count 2 -> 3 reaches level 2: no count left
        {11, 1, 0, "ui_txt_guage_num_1"},  // count 1 -> 2: still level 1, one count to go
    };
    for (const Case& c : cases) {
        PowerUpConfirmDialog* confirm = PowerUpConfirmDialog::createWithMipoId(c.mipoId);
        ASSERT_NE(confirm, nullptr);
        BaseDialog::openDialog(confirm, nullptr);
        frames(30);
        UiAnime* layout = confirm->getPlayer()->playerOfPart("dlg_powerup_confirm");
        EXPECT_EQ(shown(layout, "num_mipo_level_now_1"), c.nowLevel) << c.mipoId;
        if (c.afterLevel) {
            EXPECT_EQ(shown(layout, "num_mipo_level_after_3"), c.afterLevel) << c.mipoId;
            EXPECT_FALSE(visible(layout, "num_mipo_level_now_3")) << c.mipoId;
            EXPECT_FALSE(visible(layout, "ui_txt_guage_num_dummy_3")) << c.mipoId;
        } else {
            EXPECT_EQ(shown(layout, "num_mipo_level_now_3"), c.nowLevel) << c.mipoId;
            EXPECT_EQ(cellOf(layout, "ui_txt_guage_num_dummy_3"), c.afterCounter) << c.mipoId;
            EXPECT_EQ(cellOf(layout, "ui_txt_guage_num_dummy_1"), "ui_txt_guage_num_2") << c.mipoId;
        }
        confirm->close(RESULT_CANCEL);
        frames(30);
    }
}

TEST_F(PowerUpTest, CancelKeepsTheListAndOkChoosesThePiece) {
    PowerUpDialog* list = openList();
    engine::RefPtr<PowerUpDialog> keep(list);
    UiAnime* row = list->getDataSourcePlayer(ssize_t(1));  // B
    ASSERT_NE(row, nullptr);
    tapButton(row, "button_powerup:use_1");
    frames(30);
    auto* confirm = confirmOf(list);
    ASSERT_NE(confirm, nullptr);
    tapButton(confirm->getPlayer()->playerOfPart("dlg_powerup_confirm"), "button_common:cancel_1");
    frames(30);
    EXPECT_EQ(PlayerInfo::getInstance()->getPowerupMipoId(), 0);
    EXPECT_EQ(closedWith, -1);

    tapButton(list->getDataSourcePlayer(ssize_t(1)), "button_powerup:use_1");
    frames(30);
    confirm = confirmOf(list);
    ASSERT_NE(confirm, nullptr);
    tapButton(confirm->getPlayer()->playerOfPart("dlg_powerup_confirm"), "button_common:ok_1");
    frames(60);  // the confirmation shrinks away, then the list
    EXPECT_EQ(PlayerInfo::getInstance()->getPowerupMipoId(), 12);
    EXPECT_EQ(closedWith, RESULT_OK);
}

TEST_F(PowerUpTest, TheCloseButtonLeavesWithOne) {
    PowerUpDialog* list = openList();
    tapButton(list->getPlayer(), "button_common:close2_1");
    frames(30);
    EXPECT_EQ(closedWith, RESULT_CANCEL);
}

}  // namespace
