// A tutorial step's own board: its preset of occupants, the cells the player may touch, and their guide.
#include <memory>

#include "Data/Info/GimmickInfo.h"
#include "Data/Mast/StageSetMast.h"
#include "Data/Mast/TutorialStageSetMast.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Util/CommonUtil.h"

// Rewrites the tutorial rows as ordinary stage rows, so that initStageSet can build the step's
// board like a stage. The three lists hold plain pointers into the copies, which the completion
// frees before it calls the caller's own; no row may be used after that.
void MipoMatrix::setTutorialStage(int tutorialId, Fn completion) {
    // The copies live until the preset has popped up.
    auto copies = std::make_shared<std::vector<std::unique_ptr<StageSetMast>>>();
    std::vector<StageSetMast*> allRows, pieceRows, startRows;
    for (const TutorialStageSetMast* row : board_context::tutorialRows(tutorialId)) {
        auto copy = std::make_unique<StageSetMast>();
        copy->gimmickId = row->gimmickId;
        copy->mipoIndex = row->mipoIndex;
        copy->bossId = row->bossId;
        copy->value = row->value;
        copy->initialLeftIndex = row->leftIndex;
        copy->initialRightIndex = row->rightIndex;
        StageSetMast* raw = copy.get();
        copies->push_back(std::move(copy));
        allRows.push_back(raw);
        const GimmickId id = raw->gimmickId;
        // Normal and special pieces go to one list and gimmicks to the other. Empty cells, holes
        // and the boss appear in the full list only.
        if (id == GIMMICK_NORMAL || isSpecialPieceId(id)) {
            pieceRows.push_back(raw);
        } else if (id != GIMMICK_NONE && id != GIMMICK_HOLE && id != GIMMICK_BOSS) {
            startRows.push_back(raw);
        }
    }
    initStageSet(allRows, pieceRows, startRows, false, [copies, completion = std::move(completion)] {
        copies->clear();
        if (completion) completion();
    });
}

// Removes the pieces and the gimmicks that the step brought in. Gimmicks that GimmickInfo counts
// as part of the stage's initial setup stay in place.
void MipoMatrix::clearTutorialStage() {
    const float delay = CommonUtil::FrameToSec(15);
    GimmickInfo* info = GimmickInfo::getInstance();
    for (MipoCell* cell : cellList) {
        shootOut(cell->getMipo(), delay);
        for (MipoGimmick* gimmick : {cell->getInnerGimmick(), cell->getOuterGimmick()})
            if (gimmick && !info->isStageInitGimmick(gimmick->getGimmickId())) shootOut(gimmick, delay);
    }
}

// Guides the same occupants that the input checks accept: those on marked cells for types 1, 2 and
// 11, and the one remembered by tutorialTapCheck for type 3. Other types only stop the hint.
void MipoMatrix::restrictTap(int tutorialId) {
    stopHint();
    const int type = board_context::tutorialMastType(tutorialId);
    if (type == 1 || type == 2 || type == 11) {
        for (MipoCell* cell : cellList)
            cell->playSelectableGuide(
                [this, tutorialId](MipoBase* m) { return isMarkedCell(tutorialId, m->getMipoCell()); });
    } else if (type == 3) {
        // Copied, so the guide keeps to this occupant even if the member changes later.
        MipoBase* tapped = tutorialTappedMipo;
        for (MipoCell* cell : cellList) cell->playSelectableGuide([tapped](MipoBase* m) { return m == tapped; });
    }
}

void MipoMatrix::clearTapRestriction() {
    for (MipoCell* cell : cellList) cell->stopSelectableGuide(nullptr);
}

// The member is cleared before unSelect, so a second call does nothing, and the local reference
// keeps the group alive until the end.
void MipoMatrix::unselectTutoriarSelectedMipoGroup() {
    if (!tutorialSelectedGroup) return;
    // The board holds its own reference, so the group is alive even after the preview released it.
    engine::RefPtr<MipoGroup> group = tutorialSelectedGroup;
    tutorialSelectedGroup = nullptr;
    group->unSelect();
}
