// The room's companions: auto-pick takes the highest scores, ties in piece order, and leaves a set already in
// that order alone; a companion's panel shows the score-up piece's wide score and no garden button before
// the garden tutorial is done.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "App/EventManager.h"
#include "App/GameEvent.h"
#include "App/GameManager.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Feature/Collection/MyMipoManager.h"
#include "Game/Mipo/Piece/Mipo.h"

namespace {

constexpr int GARDEN_TUTORIAL = 401;

// Pieces 1 to 5 score 495 at level 1 and 5 more a level, so a doubled score passes 999 from level 2; each has a
// garden step for one material 11, which the player lacks.
std::string tables() {
    std::string rows;
    for (int id = 1; id <= 5; ++id) {
        if (!rows.empty()) rows += ",";
        rows += R"({"mipoId": )" + std::to_string(id) + R"(, "mipoName": "P", "dispOrder": )" + std::to_string(id) +
                R"(, "mipoGrade": 1, "baseScore": 495, "growthScore": 5, "maxLv": 20, "maxSkillLv": 1,
                    "gardeningTreeId": 7})";
    }
    return R"("MastMipo": [)" + rows + R"(],
        "MastGardeningTree": [{"gardeningTreeId": 7, "lineNo": 1, "stepNo": 1, "materialGroupId": 1,
                               "commodityId": 511, "amount": 10}],
        "MastGardeningMaterialGroup": [{"materialGroupId": 1, "useMaterialId1": 11, "useAmount1": 1}])";
}

class CompanionTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(tables());
        for (const char* file : {"ui/ui_mplist.ssbp", "ui/ui_menu_main.ssbp", "ch/ch_all.ssbp"})
            engine::AnimeDataStore::getInstance().addData(file);
        edits = 0;
        listener = events.addListener(GameEvent::EDIT_MPLST_MY_MIPO, [this](engine::EventCustom*) { ++edits; });
    }
    void TearDown() override {
        window.reset();
        std::erase(TutorialInfo::getInstance()->completedTutorialList, GARDEN_TUTORIAL);
        GameManager::getInstance()->clearMyPlayerData();
        uitest::UiScreen::TearDown();
    }
    // Owns the pieces at (id, level, slot) with three companion slots, then opens the window on the book.
    void openWith(std::initializer_list<std::array<int, 3>> pieces, int scoreUpMipoId = -1) {
        if (window) window->removeFromParent();
        window.reset();
        auto player = std::make_unique<PlayerData>();
        for (const auto& [id, level, slot] : pieces) player->addPlayerMipoData(id, level, 1, slot, false, 0, 0);
        player->myMipoCount = 3;
        player->scoreUpMipoId = scoreUpMipoId;
        GameManager::getInstance()->setMyPlayerData(std::move(player));
        window = MipoListWnd::create();
        ASSERT_NE(window, nullptr);
        rootLayer_->addChild(window.get());
        window->open(nullptr);
        frames(30);
    }
    MyMipoManager& companions() { return window->getMyMipoManager(); }
    static bool visible(UiAnime* player, const std::string& part) {
        UiPart* sprite = player ? player->spriteOfPart(part) : nullptr;
        return sprite && sprite->isVisible();
    }
    // The panel of the companion slot at index.
    UiAnime* panel(int index) {
        MipoStatusBox::StatusLvScore* status = companions().getBox(index)->statusBox.getLvScore();
        return status ? dynamic_cast<UiAnime*>(status->getParent()) : nullptr;
    }

    engine::RefPtr<MipoListWnd> window;
    EventManager events;
    EventManager::Handle listener = nullptr;
    int edits = 0;
};

}  // namespace

TEST_F(CompanionTest, AutoPickTakesTheHighestScoresWithTiesInPieceOrder) {
    // 4 outscores the rest; 1, 2, 3 and 5 tie, so 1 and 2 come next.
    openWith({{1, 1, -1}, {2, 1, 2}, {3, 1, 0}, {4, 3, -1}, {5, 1, 1}});
    companions().setOmakase();
    EXPECT_EQ(companions().getMyMipoIdList(), (std::vector<int>{4, 1, 2}));
    EXPECT_EQ(edits, 1);
    // Already the best three in order: nothing changes and nothing is told.
    companions().setOmakase();
    EXPECT_EQ(edits, 1);
}

TEST_F(CompanionTest, AutoPickPutsAFullSetOfTheRightPiecesInOrder) {
    openWith({{1, 2, 2}, {2, 3, 1}, {3, 4, 0}, {4, 1, -1}});
    EXPECT_EQ(companions().getMyMipoIdList(), (std::vector<int>{3, 2, 1}));
    openWith({{1, 2, 0}, {2, 3, 1}, {3, 4, 2}, {4, 1, -1}});
    companions().setOmakase();
    EXPECT_EQ(companions().getMyMipoIdList(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(edits, 1);
}

TEST_F(CompanionTest, APanelShowsTheGardenButtonOnlyOnceTheGardenTutorialIsDone) {
    openWith({{1, 1, 0}});
    UiAnime* status = panel(0);
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(visible(status, "button_garden_s"));
    EXPECT_FALSE(visible(status, "button_garden_s_check"));
    TutorialInfo::getInstance()->completedTutorialList.push_back(GARDEN_TUTORIAL);
    companions().refreshMyMipoStatus(1);
    // No step can be grown yet: the plain button.
    EXPECT_TRUE(visible(status, "button_garden_s"));
    EXPECT_FALSE(visible(status, "button_garden_s_check"));
}

TEST_F(CompanionTest, TheScoreUpPieceTakesTheWidePartPast999) {
    struct Case {
        int level;
        const char *shown, *hidden;
    } cases[] = {
        {1, "num_mipo_score_double", "num_mipo_score_double_4digit"},  // 990
        {2, "num_mipo_score_double_4digit", "num_mipo_score_double"},  // 1000
    };
    for (const Case& c : cases) {
        openWith({{1, c.level, 0}, {2, 1, 1}}, 1);
        UiAnime* boosted = panel(0);
        ASSERT_NE(boosted, nullptr);
        EXPECT_TRUE(visible(boosted, c.shown)) << c.level;
        EXPECT_FALSE(visible(boosted, c.hidden)) << c.level;
        EXPECT_TRUE(visible(boosted, "badge_score_double")) << c.level;
        // An ordinary piece keeps the plain part.
        EXPECT_TRUE(visible(panel(1), "num_mipo_score"));
        EXPECT_FALSE(visible(panel(1), "badge_score_double"));
    }
}
