// The room's companions: a piece dragged from the book fills the free slot or replaces a companion, a dragged
// companion swaps with another or leaves the slots; auto-pick takes the highest scores, ties in piece order, and
// leaves a set already in that order alone; a companion's panel shows the score-up piece's wide score and no
// garden button before the garden tutorial is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Touch.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Feature/Collection/MyMipoManager.h"
#include "Game/Mipo/Piece/Mipo.h"

namespace {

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
        std::erase(TutorialInfo::getInstance()->completedTutorialList, TutorialManager::GARDEN_TUTORIAL_ID);
        GameManager::getInstance()->clearMyPlayerData();
        uitest::UiScreen::TearDown();
    }
    // Owns the pieces at (id, level, slot) with three companion slots, then opens the window on the book.
    void openWith(const std::vector<std::array<int, 3>>& pieces, int scoreUpMipoId = -1) {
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

    // The world centre of a slot's box.
    engine::Vec2 slotCentre(int index) {
        return companions().getBox(index)->slotPlayer->convertToWorldSpace(engine::Vec2());
    }
    // A point of the set area whose touch box meets no slot box.
    engine::Vec2 clearOfSlots() {
        for (float y = 720; y < 1190; y += 5)
            for (float x = 70; x < 680; x += 5) {
                const engine::Rect touchBox(x - 12.5f, y - 15, 25, 30);
                bool meets = false;
                for (int i = 0; i < companions().getCapacity(); ++i)
                    meets = meets || companions().isIntersectsMyMipo(touchBox, *companions().getBox(i));
                if (!meets) return {x, y};
            }
        ADD_FAILURE() << "every point of the set area meets a slot";
        return {};
    }
    // Drags the book's piece to `at` and lets it go there.
    void dragFromBook(int mipoId, engine::Vec2 at) {
        Mipo* dragged = Mipo::createWithMipoIdForImageOnly(mipoId);
        window->addChild(dragged);
        engine::RefPtr<engine::Touch> touch(new engine::Touch());
        touch->release();
        touch->setTouchInfo(1, at);
        companions().onMipoTouchBegan();
        companions().onMipoTouchMoved(touch.get(), dragged);
        companions().onMipoTouchEnded(mipoId);
        dragged->removeFromParent();
    }
    // Drags the companion of slot `from` to `at` and lets it go there.
    void dragCompanion(int from, engine::Vec2 at) {
        engine::RefPtr<engine::Touch> touch(new engine::Touch());
        touch->release();
        touch->setTouchInfo(1, at);
        companions().onMyMipoTouchBegan(companions().getBox(from)->mipo);
        companions().onMyMipoTouchMoved(touch.get());
        companions().onMyMipoTouchEnded();
    }

    engine::RefPtr<MipoListWnd> window;
    EventManager events;
    EventManager::Handle listener = nullptr;
    int edits = 0;
};

}  // namespace

TEST_F(CompanionTest, ADragFillsReplacesSwapsOrRemovesCompanions) {
    enum Where { SLOT_0, SLOT_1, SLOT_2, SET_AREA, OUTSIDE };
    struct Case {
        const char* what;
        int companions;  // pieces 1 to this many stand in slots 0 onwards; 4 and 5 are in the book only
        bool fromBook;
        int dragged;  // a book piece's id, or a companion's slot
        Where at;
        std::vector<int> after;
        int edited;
    } cases[] = {
        {"a book piece replaces the companion it is dropped on", 2, true, 4, SLOT_0, {4, 2}, 1},
        {"a book piece fills the free slot it is dropped on", 2, true, 4, SLOT_2, {1, 2, 4}, 1},
        {"a book piece reaches the free slot from anywhere in the set area", 1, true, 4, SET_AREA, {1, 4}, 1},
        {"with every slot filled the set area alone takes nothing", 3, true, 4, SET_AREA, {1, 2, 3}, 0},
        {"a book piece let go outside the set area changes nothing", 2, true, 4, OUTSIDE, {1, 2}, 0},
        {"a companion dropped on another swaps with it", 3, false, 0, SLOT_2, {3, 2, 1}, 1},
        {"a companion dropped on its own slot stays", 3, false, 1, SLOT_1, {1, 2, 3}, 0},
        {"a companion let go away from the slots leaves, the later ones moving down", 3, false, 0, OUTSIDE, {2, 3}, 1},
        {"the free slot is no target for a companion, which leaves", 2, false, 1, SLOT_2, {1}, 1},
        {"the last companion can leave", 1, false, 0, SET_AREA, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::array<int, 3>> owned;
        for (int id = 1; id <= 5; ++id) owned.push_back({id, 1, id <= c.companions ? id - 1 : -1});
        openWith(owned);
        ASSERT_EQ(companions().getCapacity(), 3);
        edits = 0;
        const engine::Vec2 at = c.at == SET_AREA  ? clearOfSlots()
                                : c.at == OUTSIDE ? engine::Vec2(20, 80)
                                                  : slotCentre(int(c.at));
        if (c.fromBook)
            dragFromBook(c.dragged, at);
        else
            dragCompanion(c.dragged, at);
        EXPECT_EQ(companions().getMyMipoIdList(), c.after);
        EXPECT_EQ(edits, c.edited);
        // The book's badges follow the formation, and emptied slots show no piece.
        for (int id = 1; id <= 5; ++id)
            EXPECT_EQ(companions().isMyMipo(id), std::count(c.after.begin(), c.after.end(), id) == 1) << id;
        for (int i = int(c.after.size()); i < companions().getCapacity(); ++i)
            EXPECT_EQ(companions().getBox(i)->mipo->getMipoId(), 0) << "slot " << i;
    }
}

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
    TutorialInfo::getInstance()->completedTutorialList.push_back(TutorialManager::GARDEN_TUTORIAL_ID);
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
