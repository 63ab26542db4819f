// Which steps of a piece's garden tree are done, open or locked, what they need and reward, and the stock shown.
#include "Feature/Garden/GardenRules.h"

#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/MipoMast.h"

namespace gardening {

namespace {

// Answers the garden's questions from the garden store, the owned pieces and the tutorial state,
// and keeps no state of its own. A step's state comes from two lookups, whether it is done and
// whether its predecessor is. gardenableSteps() joins those checks with the material rules to list
// what the player can garden now. Lines and steps count from 1.
GardeningInfo* store() {
    return GameManager::getInstance()->getGardeningInfo();
}

}  // namespace

bool isDone(int mipoId, int lineNo, int stepNo) {
    return store()->getMipoGardeningData(mipoId, lineNo, stepNo) != nullptr;
}

bool predecessorDone(int mipoId, int lineNo, int stepNo) {
    // Three cases: (2, 3) needs (2, 2), (3, 1) needs (2, 1), and (1, 1) needs only that the player
    // owns the piece.
    if (stepNo > 1) return isDone(mipoId, lineNo, stepNo - 1);
    if (lineNo > 1) return isDone(mipoId, lineNo - 1, 1);
    return GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId) != nullptr;
}

StepState stepState(int mipoId, int lineNo, int stepNo) {
    if (isDone(mipoId, lineNo, stepNo)) return StepState::DONE;
    return predecessorDone(mipoId, lineNo, stepNo) ? StepState::OPEN : StepState::LOCKED;
}

const GardeningTreeMast* treeRow(int mipoId, int lineNo, int stepNo) {
    const MipoMast* piece = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    // The tree id is looked up in the map first, so a piece whose tree is not there gives null
    // before a row is asked for.
    if (!piece || !store()->gardeningTreeMastMap.find(piece->gardeningTreeId)) return nullptr;
    return store()->getGardeningTreeMast(piece->gardeningTreeId, lineNo, stepNo);
}

const GardeningMaterialGroupMast* groupOf(const GardeningTreeMast* row) {
    return row ? store()->getGardeningMaterialGroupMast(row->materialGroupId) : nullptr;
}

std::array<std::pair<int, int>, 4> materials(const GardeningMaterialGroupMast* group) {
    if (!group) return {};
    return {{{group->useMaterialId1, group->useAmount1},
             {group->useMaterialId2, group->useAmount2},
             {group->useMaterialId3, group->useAmount3},
             {group->useMaterialId4, group->useAmount4}}};
}

int materialCount(const GardeningMaterialGroupMast* group) {
    int count = 0;
    for (const auto& [id, amount] : materials(group))
        if (id > 0) ++count;
    return count;
}

int shownStock(int materialId) {
    int stock = store()->getGardeningMaterialCount(materialId);
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    if (!tutorials->isCompletedTutorial(TutorialManager::GARDEN_TUTORIAL_ID)) {
        // The loan is added on top of the real stock: with 2 held and 3 lent, 5 is shown until the
        // tutorial is completed.
        if (const auto* lent = tutorials->getTutorialSendGardeningMaterialMast(materialId)) stock += lent->sendCount;
    }
    return stock;
}

bool inStock(const GardeningMaterialGroupMast* group) {
    // Empty slots are skipped, and a stock equal to the amount is enough. A null group yields four
    // empty slots and so passes.
    for (const auto& [id, amount] : materials(group))
        if (id > 0 && shownStock(id) < amount) return false;
    return true;
}

engine::Vec2 flowerbedPosition(int lineNo, int stepNo) {
    return {246.0f * static_cast<float>(stepNo - 1), 150.0f - 150.0f * static_cast<float>(lineNo)};
}

int flowerbedTag(int lineNo, int stepNo) {
    // Tags stay distinct as long as stepNo runs from 1 to FLOWERBED_MAX_STEP, because each line
    // then has its own block of numbers.
    return GardeningInfo::FLOWERBED_MAX_STEP * lineNo + stepNo;
}

std::vector<GardenableStep> gardenableSteps() {
    std::vector<GardenableStep> steps;
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    for (const MipoMast* piece : GameManager::getInstance()->getMipoInfo()->getMipoMastVec()) {
        const int id = piece->mipoId;
        if (!me->getPlayerMipoData(id) || !store()->gardeningTreeMastMap.find(piece->gardeningTreeId)) continue;
        for (int line = 1; line <= GardeningInfo::FLOWERBED_MAX_LINE; ++line) {
            for (int step = 1; step <= GardeningInfo::FLOWERBED_MAX_STEP; ++step) {
                const GardeningTreeMast* row = store()->getGardeningTreeMast(piece->gardeningTreeId, line, step);
                if (!row || isDone(id, line, step)) continue;
                // Step (1, 1) skips the check, since its predecessor is the owned piece and
                // ownership was already tested for the whole piece.
                if ((line != 1 || step != 1) && !predecessorDone(id, line, step)) continue;
                const GardeningMaterialGroupMast* group = groupOf(row);
                // The group is tested on its own because inStock() accepts null; a step without a
                // material group is therefore not listed.
                if (group && inStock(group)) steps.push_back({id, row, group});
            }
        }
    }
    return steps;
}

}  // namespace gardening
