// The boss on the board's side: its damage step in the move chain, the count-down to its move, the gimmicks it
// leaves behind when it lifts off, its new place, and the refills before and after it lands.
#include <map>

#include "Core/AudioManager.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/BossAddGimmickMast.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Util/CommonUtil.h"

// Runs the boss's part of a move as a chain of callbacks. damageBoss resumes the chain through
// onCompleteDeleteMipoGroup: at once when no boss was hit or the boss survives, but from
// deleteFromCell's callback when its hit points are 0 or below. moveBossWithCheck lets moveBoss
// run only at a move count of 0, and moveBoss hands the lift, relocate and end steps to the boss's
// own move.
void MipoMatrix::damageBoss() {
    if (MipoBoss* boss = deleteGroupInfoManager->getDamagedBoss()) {
        if (boss->getHitPoint() <= 0) {
            boss->deleteFromCell([this] { onCompleteDeleteMipoGroup(); }, 0, false, 3);
            return;
        }
        boss->playDamage();
    }
    onCompleteDeleteMipoGroup();
}

void MipoMatrix::moveBossWithCheck(Fn completion) {
    MipoBoss* boss = getBoss();
    if (!boss || boss->getMoveCount() != 0) {
        if (completion) completion();
        return;
    }
    moveBoss([this, completion = std::move(completion)] {
        if (completion) completion();
        // The boss is fetched again, since the move and the completion have run in between and the
        // earlier pointer may be stale.
        if (MipoBoss* b = getBoss()) headerSetBossMoveCount(b->getMoveCount());
    });
}

void MipoMatrix::moveBoss(Fn completion) {
    MipoBoss* boss = getBoss();
    const bool anyPlace = findMatrix([](MipoCell* c) { return c->isAddableBoss(nullptr); }) != nullptr;
    if (!boss || !anyPlace) {
        if (completion) completion();
        return;
    }
    // The lift step captures this reference, so the boss outlives any delay before the step runs.
    engine::RefPtr<MipoBoss> keep(boss);
    MipoBoss::LiftStep lift = [this, keep](const Fn& next) {
        MipoBoss* b = keep.get();
        std::vector<MipoCell*> cells = b->getMipoCellList();
        std::map<MipoCell*, BossAddGimmickMast*> left;
        const std::vector<BossAddGimmickMast*> rows = BossInfo::getInstance()->bossAddGimmickMastMap.select(
            b->getBossId(), [](const BossAddGimmickMast&) { return true; });
        for (BossAddGimmickMast* row : rows) {
            // The roll is 0 to 99, so a rate of 30 passes on 0 to 29 and a rate of 100 on every
            // roll.
            if (engine::Random::next() % 100 >= row->rate) continue;
            GimmickInfo* info = GimmickInfo::getInstance();
            if (info->isCreamEclairGimmick(row->gimmickId) || info->isLargeGimmick(row->gimmickId)) {
                // Such a gimmick stands alone on the boss's main cell: earlier picks are dropped
                // and later rows are not rolled.
                left.clear();
                left[b->getMipoCell()] = row;
                break;
            }
            if (cells.empty()) break;
            const size_t k = static_cast<size_t>(engine::Random::next()) % cells.size();
            left.emplace(cells[k], row);
            // A drawn cell leaves the list, so no two gimmicks land on the same one.
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(k));
            if (cells.empty()) break;
        }
        if (left.empty()) {
            next();
            return;
        }
        bool first = true;
        StageInfo* stage = StageInfo::getInstance();
        for (const auto& [cell, row] : left) {
            // Only the first popUp carries next, so the move goes on once however many gimmicks
            // appear.
            popUp(cell, row->gimmickId, stage->getLottedMipoId(row->mipoIndex), row->value, first ? next : Fn([] {}));
            first = false;
            if (row->gimmickId == GIMMICK_DOUGHNUT) {
                popUpMipo(cell, 1, stage->getLottedMipoId(row->mipoIndex), Fn([] {}));
            } else if (row->gimmickId == GIMMICK_COTTON_CANDY && cottonCandyCount == 1) {
                cottonCandyCount = 2;
            }
            CommonUtil::DelayFrame(
                this, [] { AudioManager::getInstance()->playSE(AudioManager::SE_MIPOMIPOFALL, 63, true, false); }, 10);
        }
    };
    Fn relocate = [this] {
        mipoFill([] { EventManager::dispatch("event_BossMoveFillEnd"); });
        MipoCell* target = findMatrixRandom([](MipoCell* c) {
            return c->isAddableBoss([](MipoCell* x) { return !x->getMipo() || !x->getMipo()->isSuperMipo(); });
        });
        // Places free of special pieces are preferred; this second search drops that wish, and if
        // it fails too the boss stays put.
        if (!target) target = findMatrixRandom([](MipoCell* c) { return c->isAddableBoss(nullptr); });
        if (target && bossCell) {
            // The old cell must hand the boss over before bossCell is overwritten.
            bossCell->moveBoss(target);
            bossCell = target;
        }
    };
    Fn end = [this, completion = std::move(completion)] { mipoFill(completion ? completion : Fn([] {})); };
    boss->move(lift, relocate, end);
}
