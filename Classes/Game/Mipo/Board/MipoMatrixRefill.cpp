// Refilling empty cells in waves: each wave gives every cell that can take a step exactly one step (an occupant
// moves in, a new one slides in from outside or springs out of a soda), all steps animate together, and the
// next wave starts when the last one ends. Walking pieces that reach the goal and fruits that reach a juicer
// score on arrival.
#include <algorithm>
#include <cmath>
#include <random>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageAddGimmickMast.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoFillWarpManager.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
// A refill first draws a list of new occupants, then mipoFillProc runs one wave after another
// until no cell can take a step. Within a wave the cells are updated at once and the animations
// follow, so the board data is ahead of what is seen. Each step must call stepDone exactly once,
// even if it moved nothing, or the wave never closes. The last pass goes through DelayFrame,
// refreshes the groups, and handles a boss whose hit points ran out before the caller continues.
constexpr int JUICER_BONUS = 500;
constexpr int FRUIT_Z_ORDER = 15000;

}  // namespace

// refillsRunning counts nested refills. When a defeated boss starts a second one inside the first,
// it goes from 1 to 2, and back to 1 and 0 as the inner and then the outer wrapper finish.
void MipoMatrix::mipoFill(Fn done) {
    ++refillsRunning;
    makeFillMipoList();
    MipoFillWarpManager::getInstance()->clear();
    mipoFillProc([this, done = std::move(done)] {
        MipoFillWarpManager::getInstance()->clear();
        --refillsRunning;
        if (done) done();
    });
}

// The flag stays set until checkGameEndCallback, so later refills of the same move mark their
// occupants too.
void MipoMatrix::mipoFillAfterTap(Fn done) {
    afterTapFill = true;
    mipoFill(std::move(done));
}

// Counts what is on the board plus what this list has already drawn, and refuses as soon as the
// limit is reached. With a limit of 2, one on the board and one in the list refuse a third. Group
// 1 is counted by piece kind, the other groups by their group number; a limit of zero or less
// means no limit.
bool MipoMatrix::addInAccepted(const StageAddGimmickMast* row) const {
    if (row->limitCount <= 0) return true;
    GimmickInfo* info = GimmickInfo::getInstance();
    const int group = info->getStageAddGimmickGroup(row->gimmickId);
    int count = 0;
    if (group == 1) {
        const int kind = StageInfo::getInstance()->getLottedMipoId(row->mipoIndex);
        for (MipoCell* cell : cellList) {
            if (cell->getMipo() && cell->getMipo()->getMipoId() == kind && ++count >= row->limitCount) return false;
        }
        for (const auto& entry : fillList)
            if (entry->gimmickId == GIMMICK_NORMAL && entry->mipoId == kind && ++count >= row->limitCount) return false;
        return true;
    }
    for (MipoCell* cell : cellList) {
        for (MipoGimmick* gimmick : {cell->getOuterGimmick(), cell->getInnerGimmick()})
            if (gimmick && info->getStageAddGimmickGroup(gimmick->getGimmickId()) == group &&
                ++count >= row->limitCount)
                return false;
    }
    for (const auto& entry : fillList)
        if (info->getStageAddGimmickGroup(entry->gimmickId) == group && ++count >= row->limitCount) return false;
    return true;
}

// Draws one entry for each cell that is fillable now, goal cells left out. This is a first supply
// and no exact count, since getFillMipo makes up further entries when the list runs out.
void MipoMatrix::makeFillMipoList() {
    int n = 0;
    for (MipoCell* cell : cellList)
        if (cell->isFillable() && !cell->isGoalTypeCell()) ++n;
    clearFillMipoList();
    StageInfo* stage = StageInfo::getInstance();
    for (int k = 0; k < n; ++k) {
        auto entry = std::make_unique<FillMipo>();
        entry->gimmickId = 1;
        entry->mipoId = stage->getRandomLottedMipoId();
        entry->value = 0;
        if (status != STATUS_CLEARED && !addGimmickList.empty()) {
            board_context::shuffleBySecond(addGimmickList);
            const int p = engine::Random::next() % 100;
            int sum = 0;
            for (StageAddGimmickMast* row : addGimmickList) {
                sum += row->addWeight;
                // With weights 10 and 20, p from 0 to 9 takes the first row, 10 to 29 the second,
                // and 30 to 99 leaves an ordinary piece. A chosen row that is at its limit also
                // leaves an ordinary piece; the draw does not pass to the next row.
                if (sum <= p) continue;
                if (addInAccepted(row)) {
                    entry->gimmickId = row->gimmickId;
                    entry->mipoId = stage->getLottedMipoId(row->mipoIndex);
                    entry->value = row->value;
                }
                break;
            }
        }
        fillList.push_back(std::move(entry));
    }
    board_context::shuffleBySecond(fillList);
    // Inserted after the shuffle, so the balloon stands at the head of the list. A count of 3
    // gives id 903.
    if (balloonPending) {
        auto balloon = std::make_unique<FillMipo>();
        balloon->gimmickId = 900 + board_context::festBalloonCount();
        balloon->mipoId = 0;
        balloon->value = 0;
        fillList.insert(fillList.begin(), std::move(balloon));
        balloonPending = false;
    }
}

// The returned pointer belongs to the board, and the fallback entry is overwritten by the next
// fallback, so callers should copy it. A fixed kind is used up by ordinary list entries alone;
// gimmicks and fallback pieces leave the count as it is.
MipoMatrix::FillMipo* MipoMatrix::getFillMipo() {
    if (fillListIndex < static_cast<int>(fillList.size())) {
        FillMipo* entry = fillList[static_cast<size_t>(fillListIndex++)].get();
        if (fixFillMipoCount > 0 && entry->gimmickId == GIMMICK_NORMAL) {
            --fixFillMipoCount;
            entry->mipoId = fixFillMipoId;
            EventManager::dispatchPlaySkillFillMipoFixNumEvent(fixFillMipoId, fixFillMipoCount, true);
        }
        return entry;
    }
    fallbackFillMipo = {1, StageInfo::getInstance()->getRandomLottedMipoId(), 0};
    return &fallbackFillMipo;
}

// Plays one wave and calls itself again when the wave's last step reports. The caller's done is
// carried along unchanged until a pass finds nothing to move.
void MipoMatrix::mipoFillProc(Fn done) {
    fillStartedCount = 0;
    fillFinishedCount = 0;
    fillWaveStarted = false;
    Fn stepDone = [this, done] {
        if (++fillFinishedCount != fillStartedCount) return;
        if (fillWaveStarted) {
            mipoFillProc(done);
        } else {
            refreshGroup();
            if (done) done();
        }
    };
    std::vector<MipoCell*> order = cellList;
    const bool turned = MipoCell::isTurned();
    // Unturned, cell (0,2) is served before (1,0); turned, j decides first and (1,0) comes before
    // (0,2).
    std::stable_sort(order.begin(), order.end(), [turned](const MipoCell* a, const MipoCell* b) {
        const auto& x = a->getIndex();
        const auto& y = b->getIndex();
        if (turned) return x.j != y.j ? x.j < y.j : x.i < y.i;
        return x.i != y.i ? x.i < y.i : x.j < y.j;
    });
    // Every step is counted before any may report, so a step that ends at once cannot close the wave early.
    ++fillStartedCount;
    std::vector<MipoCell*> served;
    bool started = true;
    // Repeated because a step empties its source at once, which can make a cell visited earlier
    // fillable. The served list keeps each cell to one step per wave.
    while (started) {
        started = false;
        for (MipoCell* cell : order) {
            if (std::find(served.begin(), served.end(), cell) != served.end()) continue;
            MipoCell* from = nullptr;
            std::vector<MipoCell*> route;
            MipoCell* springOut = nullptr;
            if (!cell->isFillable(&from, &route, &springOut)) continue;
            MipoFillWarpManager::getInstance()->setRoutingWarpInCell(cell, route);
            ++fillStartedCount;
            fillWaveStarted = true;
            started = true;
            served.push_back(cell);
            if (cell == mainGoalCell && from) {
                ++goalArrivals;
                mipoFillGoal(from, cell, stepDone);
            } else if (cell->isJuicerCell() && from && from->isFruitsCell()) {
                mipoFillJuicer(from, cell, stepDone);
            } else {
                mipoFill(from, cell, springOut, stepDone);
            }
        }
    }
    if (fillWaveStarted) {
        AudioManager::getInstance()->playSE(AudioManager::SE_MIPOIDO);
        // Releases the extra count taken before the loop. Two steps make a started count of 3, so
        // the wave closes after both have reported and this call has been made.
        stepDone();
        return;
    }
    --fillStartedCount;
    CommonUtil::DelayFrame(
        this,
        [this, done = std::move(done)] {
            refreshGroup();
            MipoBoss* boss = getBoss();
            if (boss && boss->getHitPoint() <= 0) {
                // A juicer defeated the boss: it leaves, the board refills behind it, and only then does this
                // refill's caller go on. The move's own completion stays where it waits, so the end check runs
                // once and with it.
                boss->deleteFromCell(
                    [this, done] {
                        resetProtectFlag();
                        gimmickRemove([this, done] { mipoFill(done); });
                    },
                    0, false, 3);
                return;
            }
            if (done) done();
        },
        1);
}

// Returns null for ids that a refill does not create, such as walking pieces and the boss; the
// caller then closes the step without an animation.
MipoBase* MipoMatrix::createFromFillEntry(MipoCell* cell, const FillMipo& entry) {
    const GimmickId id = entry.gimmickId;
    if (id == GIMMICK_NORMAL || isSpecialPieceId(id)) return addMipo(cell, id, entry.mipoId);
    if (id == GIMMICK_RANDOM_LINE)
        return addMipo(cell, CommonUtil::RandomBool() ? GIMMICK_LINE_V : GIMMICK_LINE_H, entry.mipoId);
    if (id == GIMMICK_NONE || isWalkingId(id) || id == GIMMICK_BOSS || isCombiId(id)) return nullptr;
    return addGimmick(cell, id, entry.mipoId, entry.value);
}

void MipoMatrix::mipoFill(MipoCell* source, MipoCell* target, MipoCell* springOutCell, Fn stepDone) {
    MipoBase* companion = nullptr;
    // The companion is the piece directly behind the target, handed to the animation. Walking
    // pieces do not qualify.
    if (MipoCell* back = target->getBackDirection(); back && target->isNeighboring(back)) {
        Mipo* piece = back->getMipo();
        if (piece && piece->getGimmickId() != GIMMICK_WALKING_1 && piece->getGimmickId() != GIMMICK_WALKING_2)
            companion = piece;
    }
    if (source) {
        MipoBase* occupant = nullptr;
        if (source->getMipo()) {
            occupant = source->getMipo();
            source->moveMipo(target);
        } else if (source->getInnerGimmick()) {
            source->moveGimmick(target);
            // Read from the target, because the source no longer holds the gimmick.
            occupant = target->getGimmick();
        }
        if (!occupant) {
            stepDone();
            return;
        }
        occupant->move(companion, stepDone);
        // Marks occupants that changed cells on the board; newly created ones are not marked.
        if (afterTapFill) occupant->setFillMovedFlg(true);
        return;
    }
    const FillMipo entry = *getFillMipo();
    MipoBase* occupant = createFromFillEntry(springOutCell ? springOutCell : target, entry);
    if (!occupant) {
        stepDone();
        return;
    }
    if (springOutCell) {
        occupant->springOut(companion, std::move(stepDone));
    } else {
        occupant->fillIn(companion, stepDone);
    }
}

// The bonus doubles with each arrival. For the second arrival with 5 taps left and a piece score
// of 12, it is 2 * 5 * 12 * 10 = 1200. Zero taps count as one, so the last tap still scores.
void MipoMatrix::mipoFillGoal(MipoCell* source, MipoCell* goalCell, Fn stepDone) {
    Mipo* piece = source->getMipo();
    source->moveMipo(goalCell);
    // Keeps the piece alive through the animation and its removal from the cell.
    engine::RefPtr<Mipo> keep(piece);
    piece->move(nullptr, [this, keep, goalCell, stepDone = std::move(stepDone)] {
        Mipo* p = keep.get();
        const int mipoId = p->getMipoId();
        const GimmickId kind = p->getGimmickId();
        const int remaining = std::max(1, remainingTaps());
        const int bonus =
            static_cast<int>(std::pow(2.0, goalArrivals - 1) * static_cast<double>(remaining * p->getMipoScore() * 10));
        scorePlayGoalMipottoMipoBonus(bonus, p->getMainPlayer() ? p->getMainPlayer()->getPosition() : p->getPosition());
        GameManager::getInstance()->getGameLogData()->addMipottoMipoGoalLog(mipoId, bonus, kind);
        GameData* data = board_context::gameData();
        // Counted down before the reception ends, so the check there already includes this
        // arrival.
        data->decrementMipottoMipoTypeCount(kind, mipoId);
        headerGoalMipottoMipo(kind, mipoId);
        // The wave waits for the goal's reception; with the last walking mission done the goal then leaves.
        goalCell->goalMipottoMipo(mipoId, [this, goalCell, stepDone] {
            if (board_context::gameData()->checkMipottoMipoTypeClear()) {
                goalCell->ascendMipottoMipo([this, stepDone] {
                    // With the goal gone, later steps into this cell take the ordinary path.
                    mainGoalCell = nullptr;
                    stepDone();
                });
            } else {
                stepDone();
            }
        });
        p->removeFromCell();
    });
}

// The bonus is 500 for each tap left and at least 500, so 7 taps give 3500. On a boss stage it
// counts as damage, and just when the juicer lies in the boss's hit area; elsewhere it is scored
// and logged.
void MipoMatrix::mipoFillJuicer(MipoCell* source, MipoCell* juicerCell, Fn stepDone) {
    MipoGimmick* fruit = source->getInnerGimmick();
    engine::RefPtr<MipoGimmick> keep(fruit);
    fruit->resetPosition();
    source->moveGimmick(juicerCell);
    fruit->updateLocalZOrder(FRUIT_Z_ORDER);
    fruit->setFillMovedFlg(true);
    fruit->move(nullptr, [this, keep, juicerCell, stepDone = std::move(stepDone)] {
        MipoGimmick* juicer = juicerCell->getOuterGimmick();
        const int bonus = std::max(1, remainingTaps()) * JUICER_BONUS;
        // The mission is tracked under the juicer's id plus 2; if the juicer has gone by then,
        // 1513 is used.
        const int missionId = (juicer ? juicer->getGimmickId() : 1511) + 2;
        GameData* data = board_context::gameData();
        if (data->isBossMode()) {
            MipoBoss* boss = getBoss();
            if (boss) {
                const auto hits = boss->getHitCellList();
                if (std::find(hits.begin(), hits.end(), juicerCell) != hits.end()) {
                    boss->playDamage();
                    // Hit points at or below zero are acted on when mipoFillProc finds no step
                    // left, so the boss does not leave in the middle of a wave.
                    boss->setHitPoint(boss->getHitPoint() - bonus);
                    scorePlayGoalJuicerBonus(bonus, bossCell->getIndex().getPosition());
                }
            }
        } else {
            scorePlayGoalJuicerBonus(bonus, juicerCell->getIndex().getPosition());
            GameManager::getInstance()->getGameLogData()->addJuicerGoalLog(bonus, missionId);
        }
        data->decrementGimmickCount(missionId);
        // A juicer already busy is not started again, and the step ends at once; otherwise the
        // step lasts as long as the juicer's own animation.
        if (!juicer || juicer->isActionRunning()) {
            stepDone();
        } else {
            juicer->deleteGimmick(stepDone, 0);
        }
        keep->deleteGimmick([] {}, 0);
    });
    // The slot is freed as soon as the slide begins, so the juicer can take another fruit in the
    // next wave. From here on, keep holds the fruit until it is deleted on arrival.
    juicerCell->setInnerGimmick(nullptr);
}
