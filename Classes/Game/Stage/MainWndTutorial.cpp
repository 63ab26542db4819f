// The stage window's answers to the tutorial presentation: the board's tutorial status, where the focus goes
// over the board and how large it is, the tap restriction until the guided tap, the free items and the full
// gauge of the button steps, the part each button step points at, and when a button step is done.
#include <algorithm>
#include <stdexcept>

#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/MipoBase.h"
#include "Game/Stage/MainWnd.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/BaseDialog.h"
#include "UI/UiAnime.h"

namespace {

constexpr float FOCUS_UNIT = 128;

// Both tables are read through the same TutorialSteps interface, so the helpers below need not
// know whether an event map is in play.
const TutorialSteps& steps() {
    if (GameManager::getInstance()->getGameData()->isEventMap()) return *EventTutorialInfo::getInstance();
    return *TutorialInfo::getInstance();
}

const TutorialMast* stepMast(int step) {
    return steps().getTutorialMast(step);
}

// A step without a master gives 0, which matches none of the kinds tested in this file, so such a
// step changes no board and restricts no tap.
int stepType(int step) {
    const TutorialMast* mast = stepMast(step);
    return mast ? mast->type : 0;
}

PlayerData* player() {
    return GameManager::getInstance()->getMyPlayerData();
}

}  // namespace

// Takes the largest distance to the right of and above the centre, and adds it to 1 in units of
// 128. Two cells at x 0 and 128 around a centre of 64 give 1 + 64 / 128 = 1.5; a single cell or an
// empty list gives 1. Distances to the left or below are negative and never beat the starting 0.
engine::Vec2 MainWnd::getMatrixFocusScale(const std::vector<engine::Vec2>& cells, const engine::Vec2& centre) {
    float dx = 0, dy = 0;
    for (const engine::Vec2& cell : cells) {
        dx = std::max(dx, cell.x - centre.x);
        dy = std::max(dy, cell.y - centre.y);
    }
    return {1 + dx / FOCUS_UNIT, 1 + dy / FOCUS_UNIT};
}

// Collects the board positions of the step's rows of one type. A row whose indices find no cell on
// the board is left out, so the result may be empty and callers have to allow for that; a step
// with no rows at all throws.
std::vector<engine::Vec2> MainWnd::tutorialCellPositions(int step, int type) const {
    const TutorialSteps::StageSetList* rows = steps().getTutorialStageSetMast(step);
    if (!rows) throw std::out_of_range("no board set-up for tutorial step " + std::to_string(step));
    std::vector<engine::Vec2> cells;
    for (const auto& row : *rows) {
        if (row->type != type) continue;
        if (MipoCell* cell = matrix->findMatrix(row->leftIndex, row->rightIndex))
            cells.push_back(cell->getIndex().getPosition());
    }
    return cells;
}

// Board positions go to the dialog layer's space, where the focus mask lies.
engine::Vec2 MainWnd::boardToFocusSpace(const engine::Vec2& position) const {
    engine::Node* layer = BaseDialog::getDialogLayer();
    const engine::Vec2 world = matrix->convertToWorldSpace(position);
    return layer ? layer->convertToNodeSpace(world) : world;
}

// Gives the point the focus is centred on, in the dialog layer's space. For kind 3 that is the
// piece the board has marked for tapping, or the board's origin if none is marked; for other kinds
// it is the mean of the step's cells.
engine::Vec2 MainWnd::getMatrixFocusPosition(int step, int type) {
    if (stepType(step) == 3) {
        MipoBase* target = matrix->getTutorialTappedMipo();
        if (!target) return boardToFocusSpace({});
        engine::Node* layer = BaseDialog::getDialogLayer();
        const engine::Vec2 world = target->convertToWorldSpace(engine::Vec2());
        return layer ? layer->convertToNodeSpace(world) : world;
    }
    const std::vector<engine::Vec2> cells = tutorialCellPositions(step, type);
    engine::Vec2 sum;
    for (const engine::Vec2& cell : cells) sum = sum + cell;
    // Dividing by 1 for an empty list avoids a division by zero and leaves the board's origin as
    // the result.
    const float n = cells.empty() ? 1.f : float(cells.size());
    return boardToFocusSpace({sum.x / n, sum.y / n});
}

// Kind 3 points at one piece and so keeps the plain size. The others take the mean of the same
// cells that getMatrixFocusPosition uses, but leave it in board units, because the cell positions
// it is compared with are in those units.
engine::Vec2 MainWnd::getMatrixFocusScale(int step, engine::Vec2 centre, int type) {
    if (stepType(step) == 3) return {1, 1};
    const std::vector<engine::Vec2> cells = tutorialCellPositions(step, type);
    // The centre came in the focus space; the spread is measured on the board.
    engine::Vec2 boardCentre;
    for (const engine::Vec2& cell : cells) boardCentre = boardCentre + cell;
    if (!cells.empty()) boardCentre = {boardCentre.x / float(cells.size()), boardCentre.y / float(cells.size())};
    (void)centre;
    return getMatrixFocusScale(cells, boardCentre);
}

// The board enters the tutorial status only for a real step that is not skipped automatically, and
// only if it exists already. MainWnd::startAfterTutorial takes the status back when the tutorial
// ends.
void MainWnd::playTutorial(int step) {
    BaseWnd::playTutorial(step);
    if (step != 0 && !TutorialManager::isAutoSkipTutorial(step) && matrix)
        matrix->setStatus(MipoMatrix::STATUS_TUTORIAL);
}

bool MainWnd::setUpMatrixGuide(int step, engine::Vec2& position, engine::Vec2& scale, int type) {
    const int kind = stepType(step);
    // These two kinds bring a board of their own, so the previous tutorial board is cleared first.
    // event_MatrixPopupEnd is sent from the set-up's callback. The focus is worked out after this,
    // since it looks the cells up on the board.
    if (kind == 11 || kind == 2) {
        matrix->clearTutorialStage();
        matrix->setTutorialStage(step, [] { EventManager::dispatch("event_MatrixPopupEnd"); });
    }
    position = getMatrixFocusPosition(step, type);
    scale = getMatrixFocusScale(step, position, type);
    return true;
}

void MainWnd::playMatrixGuide(int step) {
    const int kind = stepType(step);
    if (kind == 1 || kind == 2 || kind == 11) {
        const engine::Vec2 position = getMatrixFocusPosition(step, 1);
        const engine::Vec2 scale = getMatrixFocusScale(step, position, 1);
        // The tap restriction and the focus belong together: both are set here and both are lifted
        // by the one-time listener. Kind 11 waits until a piece is selected and shows the hold
        // guide, while kinds 1 and 2 are released as soon as a tap on the board begins.
        matrix->restrictTap(step);
        playFocus(position, scale.x, scale.y, kind == 11 ? FOCUS_GUIDE_HOLD : FOCUS_GUIDE_TAP);
        listeners.addOneTimeListener(kind == 11 ? "event_TutorialOnSelectMipo" : "event_MatrixTapBegin",
                                     [this](engine::EventCustom*) {
                                         stopFocus();
                                         matrix->clearTapRestriction();
                                     });
    } else if (kind == 3) {
        const engine::Vec2 position = getMatrixFocusPosition(step, 1);
        matrix->restrictTap(step);
        playFocus(position, 1, 1, FOCUS_GUIDE_TAP);
        listeners.addOneTimeListener("event_MatrixTapBegin", [this](engine::EventCustom*) {
            stopFocus();
            // The marked piece has served its step. Dropping it keeps getMatrixFocusPosition from
            // pointing a later step of kind 3 at it.
            matrix->setTutorialTappedMipo(nullptr);
            matrix->clearTapRestriction();
        });
    }
}

void MainWnd::setUpButtonTutorial(int step) {
    HalvexSdkInterface::SetLastEventReason("新手引导");
    if (step >= 3001 && step <= 3003) {
        // Steps 3001 to 3003 map to slots 1 to 3: step 3002 gives slot 2, which is item 412 and
        // button index 1. The player's count of that item is set to 1, whatever it was before.
        const int slot = step - 3000;
        player()->setItemNum(410 + slot, 1);
        updateItem(slot - 1, true);
        // The step moves on only when the item's effect has ended. The button is then updated once
        // more with the flag off.
        listeners.addOneTimeListener("event_AfterItemEnd", [this, slot](engine::EventCustom*) {
            TutorialManager::getInstance()->advanceTutorial();
            updateItem(slot - 1, false);
        });
    } else if (step == 3004) {
        int& points = player()->activeSkillPoint;
        // The reference goes into the player's data, so the 98 is stored before chargeSkillPoint
        // runs. At 100 or more there is nothing to charge, and the first skill button is switched
        // to its action instead.
        if (points < 100) {
            points = 98;
            chargeSkillPoint(false);
        } else if (!skillButtons.empty()) {
            skillButtons.front()->setButtonAction(true);
        }
        listeners.addOneTimeListener("event_ActiveSkillEnd", [this](engine::EventCustom*) {
            // The current tutorial is asked for when the skill ends, not now, as it may have moved
            // on or finished by then; with none left nothing is played.
            if (const TutorialMast* current = TutorialManager::getInstance()->getCurrentTutorial())
                playTutorial(current->tutorialId);
        });
    }
}

// Returns null when the step is unknown or its header, footer or button does not exist, so the
// caller has to check the result. focusAnime is set in all cases.
UiPart* MainWnd::getTutorialFocusPart(int step, int& focusAnime) {
    focusAnime = FOCUS_ANIME_SMALL;
    UiAnime* header = getHeaderPlayer();
    switch (step) {
        case 3001:
        case 3002:
        case 3003: {
            // Steps 3001 to 3003 become indices 0 to 2, checked against the list because the stage
            // may have fewer buttons.
            const size_t k = size_t(step - 3001);
            return k < itemButtonList.size() ? itemButtonList[k] : nullptr;
        }
        case 3004:
            return skillButtons.empty() ? nullptr : skillButtons.front();
        case 3101:
            return header ? header->spriteOfPart("moves") : nullptr;
        case 3102:
            return header ? header->spriteOfPart("anm_sub_normal_1") : nullptr;
        case 3103:
        case 3106:
            return header ? header->spriteOfPart("ui_puzzle_score_num_base") : nullptr;
        case 3104:
            return footerPlayer ? footerPlayer->spriteOfPart("pobb_focus") : nullptr;
        case 3105:
            return header ? header->spriteOfPart("header") : nullptr;
        case 3107:
            // The cast gives null both when the board has no goal sprite and when the sprite is
            // not a UiPart.
            return dynamic_cast<UiPart*>(matrix->getGoalSprite());
        case 3108:
            return footerPlayer ? footerPlayer->spriteOfPart("ui_puzzle_skillguage_1") : nullptr;
        default:
            return nullptr;
    }
}

// For the item steps the advance comes from the event_AfterItemEnd listener that
// setUpButtonTutorial registered; other steps go on to the base window at the tap.
void MainWnd::buttonTutorialCallback(int step) {
    // The item steps end when the item has done its work, not at the tap.
    if (step >= 3001 && step <= 3003) return;
    BaseWnd::buttonTutorialCallback(step);
}
