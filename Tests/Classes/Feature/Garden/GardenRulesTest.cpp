// The garden's rules: which steps are done, open or locked, the stock the garden tutorial lends, and the steps
// the storage lists.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/GardeningTreeMast.h"
#include "Feature/Garden/GardenRules.h"

namespace {

using testing_support::loadTables;

// Piece 1 and 2 share tree 7: line 1 has steps 1 and 2, line 2 step 1; piece 3 has no tree.
const char* const TABLES = R"(
    "MastMipo": [
        {"mipoId": 1, "mipoGrade": 1, "baseScore": 50, "maxLv": 20, "gardeningTreeId": 7, "dispOrder": 2},
        {"mipoId": 2, "mipoGrade": 1, "baseScore": 50, "maxLv": 20, "gardeningTreeId": 7, "dispOrder": 1},
        {"mipoId": 3, "mipoGrade": 1, "baseScore": 50, "maxLv": 20, "gardeningTreeId": 0, "dispOrder": 3}],
    "MastGardeningMaterial": [{"materialId": 11, "materialColor": 1}, {"materialId": 12, "materialColor": 2}],
    "MastGardeningMaterialGroup": [
        {"materialGroupId": 1, "useMaterialId1": 11, "useAmount1": 2},
        {"materialGroupId": 2, "useMaterialId1": 11, "useAmount1": 1, "useMaterialId3": 12, "useAmount3": 3}],
    "MastGardeningTree": [
        {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 1, "materialGroupId": 1, "commodityId": 1201, "amount": 10},
        {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 2, "materialGroupId": 2, "commodityId": 1202, "amount": 5},
        {"gardeningTreeId": 7, "lineNo": 2, "stepNo": 1, "materialGroupId": 1, "commodityId": 811, "amount": 1}],
    "MastTutorialSendGardeningMaterial": [{"materialId": 12, "sendCount": 3}])";

class GardenRules : public ::testing::Test {
protected:
    void SetUp() override {
        loadTables(TABLES);
        GameManager::getInstance()->clearMyPlayerData();
        // Steps and stock other tests filed are none of this one's.
        store().clearMipoGardeningDataMap();
        store().clearGardeningMaterialDataMap();
        completeGardenTutorial(true);
    }
    void TearDown() override {
        GameManager::getInstance()->clearMyPlayerData();
        store().clearMipoGardeningDataMap();
        store().clearGardeningMaterialDataMap();
        completeGardenTutorial(false);
        loadTables("");
    }
    static GardeningInfo& store() { return *GameManager::getInstance()->getGardeningInfo(); }
    static void own(int mipoId) {
        GameManager::getInstance()->getMyPlayerData()->addPlayerMipoData(mipoId, 1, 1, -1, false, 0, 0);
    }
    static void completeGardenTutorial(bool done) {
        auto& list = TutorialInfo::getInstance()->completedTutorialList;
        std::erase(list, TutorialManager::GARDEN_TUTORIAL_ID);
        if (done) list.push_back(TutorialManager::GARDEN_TUTORIAL_ID);
    }
    static std::vector<std::pair<int, int>> listed() {
        std::vector<std::pair<int, int>> steps;
        for (const auto& step : gardening::gardenableSteps())
            steps.push_back({step.mipoId, step.row->lineNo * 10 + step.row->stepNo});
        return steps;
    }
};

}  // namespace

TEST_F(GardenRules, AStepOpensWhenTheOneBeforeItIsDone) {
    using gardening::StepState;
    // Not owned: even the first step is locked.
    EXPECT_EQ(gardening::stepState(1, 1, 1), StepState::LOCKED);
    own(1);
    EXPECT_EQ(gardening::stepState(1, 1, 1), StepState::OPEN);
    EXPECT_EQ(gardening::stepState(1, 1, 2), StepState::LOCKED);
    EXPECT_EQ(gardening::stepState(1, 2, 1), StepState::LOCKED);
    store().addMipoGardeningData(1, 1, 1);
    EXPECT_EQ(gardening::stepState(1, 1, 1), StepState::DONE);
    // Both the step to the right and the next line's first step follow the first step.
    EXPECT_EQ(gardening::stepState(1, 1, 2), StepState::OPEN);
    EXPECT_EQ(gardening::stepState(1, 2, 1), StepState::OPEN);
    EXPECT_EQ(gardening::treeRow(3, 1, 1), nullptr);  // a piece without a tree
    EXPECT_EQ(gardening::treeRow(1, 3, 1), nullptr);
    EXPECT_EQ(gardening::materialCount(gardening::groupOf(gardening::treeRow(1, 1, 2))), 2);
}

TEST_F(GardenRules, TheGardenTutorialLendsItsMaterialsUntilItIsCompleted) {
    store().addGardeningMaterialData(12, 1);
    EXPECT_EQ(gardening::shownStock(12), 1);
    completeGardenTutorial(false);
    EXPECT_EQ(gardening::shownStock(12), 4);
    EXPECT_EQ(gardening::shownStock(11), 0);
}

TEST_F(GardenRules, TheStorageListsOwnedPiecesStepsInStockInDisplayOrder) {
    own(1), own(2), own(3);
    EXPECT_TRUE(listed().empty());  // nothing in stock
    store().addGardeningMaterialData(11, 3);
    EXPECT_EQ(listed(), (std::vector<std::pair<int, int>>{{2, 11}, {1, 11}}));
    store().addMipoGardeningData(1, 1, 1);
    // Step (1, 2) of piece 1 needs three of 12, which only the tutorial lends.
    EXPECT_EQ(listed(), (std::vector<std::pair<int, int>>{{2, 11}, {1, 21}}));
    completeGardenTutorial(false);
    EXPECT_EQ(listed(), (std::vector<std::pair<int, int>>{{2, 11}, {1, 12}, {1, 21}}));
}
