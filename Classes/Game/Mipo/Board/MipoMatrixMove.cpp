// One deletion of the board, from the listed occupants to the hand-over to the end-of-move check: the scans into
// levels with their chain reactions, score and delete log, the groups deleted 0.2 s apart, then reactions,
// boss damage, removals and the refill.
#include <algorithm>
#include <cmath>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Mast/SupermipoBossFactorMast.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCountMap.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Gimmick/MipoGimmickFamilies.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
// A deletion is planned before anything is removed: the scans fill the records of
// deleteGroupInfoManager, calcScore fixes the score while the occupants still stand in their
// cells, and then the groups run on a timer. Each group reports to its record, whose completion
// leads on to the reactions of postProcessingGimmick and the boss damage.
// onCompleteDeleteMipoGroup then removes, refills and passes moveCompletion to checkGameEnd. The
// records and moveCompletion serve one move at a time, so a new deletion must not start while
// another is running.
constexpr float ENTRY_STEP_SECONDS = 0.2f;
constexpr int COMBI_BONUS_CAP = 999;

// The score fields of a delete log, without its details.
DeleteLogInMove copyScores(const DeleteLogInMove& log) {
    // Fields left out, such as moveScore, keep their defaults, so a caller that needs another
    // figure has to add it here.
    DeleteLogInMove copy;
    copy.deleteCount = log.deleteCount;
    copy.chainBonus = log.chainBonus;
    copy.bossFactorBonus = log.bossFactorBonus;
    copy.combiBonusRate = log.combiBonusRate;
    copy.bossHitCount = log.bossHitCount;
    copy.comboBonus = log.comboBonus;
    copy.totalScore = log.totalScore;
    return copy;
}
}  // namespace

void MipoMatrix::deleteMipoGroup(MipoBase* occupant, Fn completion) {
    deleteMipoGroup(std::vector<MipoBase*>{occupant}, std::move(completion), false);
}

// Works in two passes. The first protects the cells of occupants that cannot be deleted normally,
// so that a chain started by an earlier occupant skips them; the second lifts that protection just
// before each such cell gets its own scan. A cell that is protected for another reason is not
// scanned.
void MipoMatrix::deleteMipoGroup(const std::vector<MipoBase*>& occupants, Fn completion, bool tapped) {
    DeleteMipoGroupInfoManager* manager = deleteGroupInfoManager.get();
    manager->clear();
    moveCompletion = std::move(completion);

    std::vector<MipoCell*> undeletable;
    for (MipoBase* occupant : occupants) {
        if (occupant->isDeletable(nullptr)) continue;
        MipoCell* cell = occupant->getMipoCell();
        cell->setProtectFlag(true);
        undeletable.push_back(cell);
    }
    DeleteMipoGroupInfo* main = &manager->getMainInfo();
    for (MipoBase* occupant : occupants) {
        MipoCell* cell = occupant->getMipoCell();
        if (std::find(undeletable.begin(), undeletable.end(), cell) != undeletable.end()) cell->setProtectFlag(false);
        if (!cell->getProtectFlag()) scanMipoGroup(main, cell, occupant, tapped);
    }

    // Kernels choose their targets after the main scan is complete, because they avoid cells that
    // are already recorded. The score comes next, so that it includes what the kernels will
    // delete.
    manager->forEachCell([this](MipoCell* cell) { throwPopcorn(cell); });

    calcScore(manager);
    deleteMipoGroup(main, [this] { completeDeleteMipoGroup(); });
}

// Gives each kernel its own record, scanned now but deleted later, when the popcorn runs the
// action. When no target is left, the remaining kernels are dropped.
void MipoMatrix::throwPopcorn(MipoCell* cell) {
    MipoGimmick* gimmick = cell->getInnerGimmick();
    auto* popcorn = dynamic_cast<MipoGimmickPopcorn*>(gimmick);
    if (!popcorn || !popcorn->isDeletable(nullptr)) return;
    DeleteMipoGroupInfoManager* manager = deleteGroupInfoManager.get();
    for (int k = 0; k < MipoGimmickPopcorn::KERNELS; ++k) {
        MipoCell* target = findMatrixRandom([manager](MipoCell* c) {
            if (c->isTargeted() || c->getProtectFlag() || manager->contains(c)) return false;
            MipoBase* occupant = c->getInner();
            if (!occupant || occupant->isNeverDeletable()) return false;
            // Under a waffle maker the occupant must be deletable at this moment; elsewhere it is
            // enough that it is not permanently undeletable.
            return !c->hasWaffleMaker() || occupant->isDeletable(nullptr);
        });
        if (!target) return;
        MipoBase* occupant = target->getInner();
        DeleteMipoGroupInfo* info = manager->addDeleteMipoGroupInfo(
            [&](DeleteMipoGroupInfo* fresh) { scanMipoGroup(fresh, target, occupant, false); });
        if (!info) return;
        popcorn->addGimmickAction(occupant, [this, info](Fn done) { deleteMipoGroup(info, std::move(done)); });
    }
}

// An occupant that cannot be deleted gets a plain group scan on a level of its own, with no effect
// and no chain. Once the stage is cleared, such occupants go through the effect scan like the
// others.
void MipoMatrix::scanMipoGroup(DeleteMipoGroupInfo* info, MipoCell* cell, MipoBase* occupant, bool tapped) {
    if (occupant->isDeletable(nullptr) || status == STATUS_CLEARED) {
        scanMipoGroup(info, cell, occupant->getGimmickId(), tapped);
        return;
    }
    MipoGroup* group = MipoGroup::create();
    group->scan(cell);
    info->add(cell, group, info->getLevelCount());
}

// Follows chain reactions level by level until a level triggers nothing more. If the record
// already has two levels, this scan becomes level 2, the pieces it sets off become level 3, and
// the loop ends when level 4 is not opened.
void MipoMatrix::scanMipoGroup(DeleteMipoGroupInfo* info, MipoCell* cell, GimmickId id, bool tapped) {
    int level = info->getLevelCount();
    scanMipoGroup(info, cell, id, level, tapped);
    while (level < info->getLevelCount()) {
        // The entries of a level may grow while chained scans open the next one, so walk by index.
        for (size_t e = 0; e < info->getMipoGroupInfo(level)->size(); ++e) {
            MipoGroup* group = (*info->getMipoGroupInfo(level))[e].group;
            const std::vector<MipoCell*> chain = group->getChainCells();
            for (MipoCell* x : chain) {
                if (x->getProtectFlag() || !x->getMipo()) continue;
                scanMipoGroup(info, x, x->getMipo()->getGimmickId(), level + 1, false);
            }
        }
        ++level;
    }
}

void MipoMatrix::scanMipoGroup(DeleteMipoGroupInfo* info, MipoCell* cell, GimmickId id, int level, bool tapped) {
    MipoGroup* group = MipoGroup::create();
    group->scanEffect(cell, id, tapped, cellList);
    info->add(cell, group, level);
}

// Must run before the deletion, since it reads the trigger from the first recorded cell. The hit
// count, gimmick score and score validity are set first because makeDeleteLog reads them back from
// the boss and the manager.
void MipoMatrix::calcScore(DeleteMipoGroupInfoManager* manager) {
    MipoCountMap map;
    const bool clear = status == STATUS_CLEARED;
    manager->aggregate(&map, false);
    manager->setIsClearBonus(clear);

    MipoBoss* boss = getBoss();
    // From here on, boss means a boss that this deletion hits; a boss out of reach is treated as
    // none.
    if (boss && !manager->checkHitBoss(boss)) boss = nullptr;
    GameData* data = board_context::gameData();
    if (map.count() >= 1) {
        manager->setDamagedBoss(boss);
        if (boss) {
            boss->setHitInMove(true);
            boss->setConsecutiveHitCount(boss->getConsecutiveHitCount() + 1);
        }
        manager->setGimmickScore(map.getMaxMipoScoreWithoutScoreUp());
        // On a stage with a boss mission, a deletion that misses the boss scores nothing, though
        // it is still logged.
        manager->setScoreValid(boss != nullptr || !data->rule.hasBossMission());
    }

    DeleteMipoGroupInfo* main = &manager->getMainInfo();
    if (main->getLevelCount() == 0 || main->getMipoGroupInfo(0)->empty()) return;
    MipoBase* trigger = main->getMipoGroupInfo(0)->front().cell->getInner();
    if (!trigger) return;
    std::unique_ptr<DeleteLogInMove> log(makeDeleteLog(&map, manager, trigger->getGimmickId(), trigger->getMipoId()));
    // The play log turns totalScore into its running total, so the deletion's own figures are read first.
    const DeleteLogInMove record = copyScores(*log);
    GameManager::getInstance()->getGameLogData()->addDeleteLogInMove(log);
    if (!manager->getScoreValid()) return;

    const engine::Vec2 pos = trigger->getMainPlayer() ? trigger->getMainPlayer()->getPosition() : engine::Vec2();
    const engine::Vec2 bossPos = existBoss() ? getBossPos() : pos;
    scoreStartScoreAnime(existBoss() ? bossPos : pos);
    scorePlayMipokoroBonus(record.deleteCount, record.chainBonus + record.bossFactorBonus, pos);
    scorePlayDrumBonus(record.combiBonusRate, pos);
    // The first hit in a row has a combo bonus of zero, so the display starts with the second.
    if (record.bossHitCount >= 2) scorePlayComboBonus(record.bossHitCount, record.comboBonus, bossPos);
    if (boss) boss->setHitPoint(boss->getHitPoint() - record.totalScore);
}

// The caller owns the returned log. The call also uses up state of the board: the pending combi
// and rainbow details, combiBonus and residualTapBonus go into this log and are then reset, so it
// must be called once per deletion.
DeleteLogInMove* MipoMatrix::makeDeleteLog(MipoCountMap* map, const DeleteMipoGroupInfoManager* manager, int gimmickId,
                                           int mipoId) {
    DeleteLogInMove* log = map->makeDeleteLogInMove(gimmickId, mipoId, manager->getGimmickScore()).release();
    log->scoreValid = manager->getScoreValid();
    log->clearBonus = manager->getIsClearBonus();
    if (log->scoreValid) {
        GameData* data = board_context::gameData();
        // A factor of 15, an average score of 100 and 4 deleted pieces give 15 * 100 * 4 / 10 =
        // 600. A gimmick without a factor row adds nothing.
        if (data->rule.hasBossMission()) {
            if (const SupermipoBossFactorMast* factor =
                    GimmickInfo::getInstance()->getSupermipoBossFactorMast(gimmickId))
                log->bossFactorBonus = factor->factor * board_context::playerAvgMyMipoScore() * log->deleteCount / 10;
        }
        combiBonus = std::min(combiBonus, COMBI_BONUS_CAP);
        log->combiBonusRate = combiBonus;
        const int baseScore = static_cast<int>(log->baseScore);
        // combiBonus is a percentage added on top. With base 1000, chain 200, no boss factor and a
        // rate of 150, it adds 1.5 * 1200 = 1800. At the cap, the addition is 9.99 times the sum.
        log->combiBonusScore = static_cast<int>(static_cast<double>(log->combiBonusRate) / 100.0 *
                                                (baseScore + log->chainBonus + log->bossFactorBonus));
        if (MipoBoss* boss = manager->getDamagedBoss()) {
            log->bossHitCount = boss->getConsecutiveHitCount();
            // Grows with each consecutive hit: at an average of 100, the third hit adds 100 * 2 =
            // 200.
            log->comboBonus = static_cast<int>(log->averageScore * static_cast<float>(log->bossHitCount - 1));
        }
        log->totalScore = baseScore + log->chainBonus + log->bossFactorBonus + log->combiBonusScore + log->comboBonus +
                          residualTapBonus;
        // The play log's running total grows by the move score.
        log->moveScore = log->totalScore;
    }
    for (std::unique_ptr<DeleteLogInMove>* pending : {&combiDeleteLog, &rainbowChangeLog}) {
        if (!*pending) continue;
        for (auto& detail : (*pending)->details) log->details.push_back(std::move(detail));
        pending->reset();
    }
    // The bonuses are dropped even when the score is not valid, so they cannot carry over to a
    // later deletion.
    residualTapBonus = 0;
    combiBonus = 0;
    return log;
}

// Runs the entries of all levels in one sequence, so the delay keeps growing across levels:
// entries 0, 1 and 2 start at 0, 0.2 and 0.4 seconds. A record without levels completes at once,
// since no group would ever report.
void MipoMatrix::deleteMipoGroup(DeleteMipoGroupInfo* info, Fn completion) {
    if (info->getLevelCount() == 0) {
        if (completion) completion();
        return;
    }
    info->setOnDeletedCallback(std::move(completion));
    // Walk a copy: an entry with no delay runs inside this loop, and its group may report at once, which can end
    // the move and clear the records being walked. Each group stays alive until its own call has returned.
    struct Entry {
        MipoCell* cell;
        engine::RefPtr<MipoGroup> group;
    };
    std::vector<Entry> entries;
    for (int level = 0; level < info->getLevelCount(); ++level)
        for (const auto& entry : *info->getMipoGroupInfo(level)) entries.push_back({entry.cell, entry.group});
    // Each group gets its callback before the first one runs, because a group may report during
    // its own call.
    for (const Entry& entry : entries) entry.group->setOnDeletedMipoCallback([info] { info->onDeletedHandler(); });
    DeleteMipoGroupInfoManager* manager = deleteGroupInfoManager.get();
    int n = 0;
    for (const Entry& entry : entries) {
        CommonUtil::Delay(
            this,
            [manager, entry] {
                engine::RefPtr<MipoGroup> group = entry.group;
                MipoBoss* boss = manager->getDamagedBoss();
                // The boss reacts group by group, at the moment a group that reaches it goes off.
                if (boss && group->checkHitBoss(boss)) boss->playDamageLoop();
                group->deleteMipo(entry.cell, manager->getScoreValid(), manager->getGimmickScore(),
                                  manager->getIsClearBonus());
            },
            static_cast<float>(n) * ENTRY_STEP_SECONDS);
        ++n;
    }
}

void MipoMatrix::completeDeleteMipoGroup() {
    postProcessingGimmick([this] { damageBoss(); });
}

// Protection is lifted first, so the removals and the refill work on unprotected cells.
// moveCompletion is taken out of its field before the end check, which leaves the field free for a
// deletion started by that completion.
void MipoMatrix::onCompleteDeleteMipoGroup() {
    resetProtectFlag();
    gimmickRemove([this] {
        mipoFillAfterTap([this] {
            Fn completion = std::move(moveCompletion);
            moveCompletion = nullptr;
            checkGameEnd(completion);
        });
    });
    // The last group's report can be what brought the chain here: every group of the records stays alive until
    // this frame is over, so clearing them cannot free one whose callback is still running.
    deleteGroupInfoManager->forEachGroup([](MipoGroup* group) {
        group->retain();
        group->autorelease();
    });
    deleteGroupInfoManager->clear();
}
