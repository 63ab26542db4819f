// The stage clear: every special piece left is set off, each remaining tap becomes a special piece on a random
// normal piece worth ten times the chosen pieces' score sum, those go off too, and the stage ends with 110, or
// with 109 when nothing was left to convert.
#include "Core/GimmickId.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
// Plays the clear bonus as a chain of callbacks and delays that ends in onGameEnd. playStageClear
// waits for unfinished mission panels, onGameClearProc sets off the special pieces and picks the
// result code, and afterGameClearProc turns taps into new special pieces and sets those off. The
// steps share residualCells and residualTapBonus, which afterGameClearProc must reset before the
// first conversion.
constexpr int RESIDUAL_TAP_FACTOR = 10;
constexpr int RESIDUAL_KINDS = 3;  // the rainbow is never drawn

// 0.5, 0.496, 0.484, ... seconds between conversions, then a steady 0.15 from the eleventh on.
float conversionDelay(int index) {
    // Without this cut-off the curve would fall to 0.1 at index 10 and below zero at index 12.
    if (index >= 10) return 0.15f;
    return 0.5f - 0.004f * static_cast<float>(index * index);
}

bool holdsSuperMipo(MipoCell* cell) {
    return cell->getMipo() && cell->getMipo()->isSuperMipo();
}
}  // namespace

void MipoMatrix::playStageClear() {
    headerStopMoveAnime();
    EventManager::dispatch("event_FotterPobbinkaStop");
    if (board_context::gameData()->isBossMode()) {
        if (onGameEnd) onGameEnd(RESULT_STAGE_CLEAR);
        return;
    }
    const int panels = headerMissionPanelCount();
    for (int k = 0; k < panels; ++k) {
        if (!headerIsMissionOK(k)) {
            // One unfinished panel is enough to wait for the event, and returning here keeps the
            // loop from adding a second listener.
            eventHolder.addListener("event_PuzzleHeaderMissionAllOK",
                                    [this](engine::EventCustom*) { onGameClearProc(false); });
            return;
        }
    }
    onGameClearProc(false);
}

void MipoMatrix::onGameClearProc(bool afterSpecial) {
    if (findMatrix(holdsSuperMipo)) {
        // The second pass comes with afterSpecial true, so a board that had special pieces but no
        // taps still ends with RESULT_STAGE_CLEAR_SPECIAL.
        wndPlaySuperMipoBonus([this] { deleteResidualSuperMipo([this] { onGameClearProc(true); }); });
        return;
    }
    if (remainingTaps() <= 0) {
        afterGameClearProc(afterSpecial ? RESULT_STAGE_CLEAR_SPECIAL : RESULT_STAGE_CLEAR);
        return;
    }
    wndPlayTapCountBonus([this] { afterGameClearProc(RESULT_STAGE_CLEAR_SPECIAL); }, afterSpecial);
}

void MipoMatrix::afterGameClearProc(EResultCode code) {
    // Kept in a member because the delayed conversions hold the list by reference; a local would
    // be gone by the second one.
    residualCells = findMatrixList([](MipoCell* c) {
        Mipo* piece = c->getMipo();
        return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr);
    });
    residualTapBonus = 0;
    Fn finish = [this, code] {
        if (!board_context::gameData()->usePowerDrink()) headerGetStarForcibly();
        CommonUtil::Delay(
            this,
            [this, code] {
                if (onGameEnd) onGameEnd(code);
            },
            1.0f);
    };
    changeResidualTapCountToSuperMipo(
        residualCells, [this, finish] { deleteResidualSuperMipo(finish); }, 0);
}

// Converts one tap per call and calls itself again after a delay, with index counting the
// conversions done. It stops when the taps or the cells run out.
void MipoMatrix::changeResidualTapCountToSuperMipo(std::vector<MipoCell*>& cells, Fn completion, int index) {
    GameData* data = board_context::gameData();
    const int unit = board_context::playerSumMyMipoScore() * RESIDUAL_TAP_FACTOR;
    if (remainingTaps() > 0 && !cells.empty()) {
        const GimmickId kind = SUPER_MIPO_IDS[static_cast<size_t>(engine::Random::next() % RESIDUAL_KINDS)];
        const size_t k = static_cast<size_t>(engine::Random::next()) % cells.size();
        MipoCell* cell = cells[k];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(k));
        data->tapCount += 1;
        headerSetTapCount(remainingTaps());
        Mipo* piece = cell->getMipo();
        scorePlayResidualTapBonus(
            unit, piece->getMainPlayer() ? piece->getMainPlayer()->getPosition() : piece->getPosition());
        residualTapBonus += unit;
        piece->changeMipo([] {}, kind);
        headerPlayMoveBonus();
        wndPlayMoveBonus();
        CommonUtil::Delay(
            this,
            [this, &cells, completion, index] { changeResidualTapCountToSuperMipo(cells, completion, index + 1); },
            conversionDelay(index));
        return;
    }
    if (cells.empty()) headerSetTapCount(0);
    // Taps without a cell are paid in one sum. With a score sum of 120, 5 taps and 3 cells, three
    // conversions pay 1200 each and the last 2 taps pay 2400 here, 6000 in all.
    const int rest = remainingTaps() * unit;
    if (rest >= 1) {
        scorePlayResidualTapBonus(rest);
        residualTapBonus += rest;
    }
    // Index 0 means nothing was converted, so the closing window is skipped and the completion
    // runs at once.
    if (index == 0) {
        if (completion) completion();
        return;
    }
    CommonUtil::Delay(
        this, [this, completion = std::move(completion)] { wndPlayMoveBonusComplete(completion); }, 0.3f);
}

// Scans the board again after each deletion, so special pieces that turn up meanwhile go off too;
// the completion runs only once a scan finds none.
void MipoMatrix::deleteResidualSuperMipo(Fn completion) {
    std::vector<MipoBase*> pieces =
        findMatrixList<MipoBase*>(holdsSuperMipo, [](MipoCell* c) { return static_cast<MipoBase*>(c->getMipo()); });
    if (pieces.empty()) {
        if (completion) completion();
        return;
    }
    deleteMipoGroup(
        pieces, [this, completion = std::move(completion)] { deleteResidualSuperMipo(completion); }, false);
}
