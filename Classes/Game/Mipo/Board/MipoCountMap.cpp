// Counting a deletion by kind and the score rules over those counts.
#include "Game/Mipo/Board/MipoCountMap.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/PlayerData.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"

namespace {
constexpr int SCORE_FLOOR = 50;
}  // namespace

// These four calls ask the player data each time and keep nothing, so a score follows whatever
// that data holds at the moment of the call.
int MipoScoreTable::getMipoScoreWithoutScoreUp(int mipoId) const {
    return GameManager::getInstance()->getMyPlayerData()->getMipoScoreWithoutScoreUp(mipoId);
}
int MipoScoreTable::getMipoScore(int mipoId) const {
    return GameManager::getInstance()->getMyPlayerData()->getMipoScore(mipoId);
}
int MipoScoreTable::getScoreUpSkillAppliedMipoScore(int mipoId, int skillMipoId) const {
    return GameManager::getInstance()->getMyPlayerData()->getScoreUpSkillAppliedMipoScore(mipoId, skillMipoId);
}
bool MipoScoreTable::isScoreUpMipoId(int mipoId) const {
    return GameManager::getInstance()->getMyPlayerData()->isScoreUpMipoId(mipoId);
}

// The count map stores a pointer to its score table, so the table must outlive it. This static one
// lasts until the program ends, which makes it fit as the default.
const MipoScoreTable& MipoScoreTable::player() {
    static const MipoScoreTable table;
    return table;
}

// Only the innermost numbers are added: {1: {7: 2, 8: 1}, 2: {7: 3}} gives 6.
int MipoCountMap::anyCount(const NestedCounts& map) {
    int sum = 0;
    for (const auto& [key, inner] : map) {
        for (const auto& [subKey, n] : inner) sum += n;
    }
    return sum;
}

int MipoCountMap::count() const {
    int sum = 0;
    for (const auto& [id, n] : normalCounts) sum += n;
    return sum + anyCount(scoreUpCounts) + gmkCount();
}

int MipoCountMap::getMaxMipoScoreWithoutScoreUp() const {
    // Starting from the floor means that a map without pieces yields 50, and that no lower score
    // is ever returned.
    int best = SCORE_FLOOR;
    for (const auto& [id, n] : normalCounts) best = std::max(best, scores->getMipoScoreWithoutScoreUp(id));
    for (const auto& [id, inner] : scoreUpCounts) best = std::max(best, scores->getMipoScoreWithoutScoreUp(id));
    return best;
}

float MipoCountMap::getAverageMipoScore() const {
    // Without pieces the total below would be zero, so the floor is returned before dividing.
    if (normalCounts.empty() && scoreUpCounts.empty()) return static_cast<float>(SCORE_FLOOR);
    int sum = 0;
    int total = 0;
    for (const auto& [id, n] : normalCounts) {
        // Each kind weighs in by its count: two pieces worth 100 and one worth 130 give 330 / 3 =
        // 110. Pieces with a score-up skill enter with their score before that skill, and gimmicks
        // are left out.
        sum += n * scores->getMipoScore(id);
        total += n;
    }
    for (const auto& [id, inner] : scoreUpCounts) {
        for (const auto& [skill, n] : inner) {
            sum += n * scores->getMipoScore(id);
            total += n;
        }
    }
    return static_cast<float>(sum) / static_cast<float>(total);
}

int MipoCountMap::calcBonusScoreNormal() const {
    const int n = count();
    int s = SCORE_FLOOR;
    // One score stands for the whole group: that of the lowest piece id without a skill, or else
    // the lowest with one. The count n, however, also includes the gimmicks removed.
    if (!normalCounts.empty()) {
        s = scores->getMipoScoreWithoutScoreUp(normalCounts.begin()->first);
    } else if (!scoreUpCounts.empty()) {
        s = scores->getMipoScoreWithoutScoreUp(scoreUpCounts.begin()->first);
    }
    // One piece alone scores minus itself; the server expects exactly this.
    return static_cast<int>(static_cast<double>(n * n - n - 2) * (s * 0.5));
}

int MipoCountMap::calcBonusScoreAtSuper() const {
    std::map<int, int> totals = normalCounts;
    for (const auto& [id, inner] : scoreUpCounts) {
        // Pieces with and without a skill are merged by id, since the bonus grows with the size of
        // a kind and splitting one would lower it.
        for (const auto& [skill, n] : inner) totals[id] += n;
    }
    const int maxScore = getMaxMipoScoreWithoutScoreUp();
    const int extras = gmkCount() + drumCount();
    int result = 0;
    bool extrasTaken = false;
    for (const auto& [id, n] : totals) {
        const int s = scores->getMipoScoreWithoutScoreUp(id);
        int pieces = n;
        // The best-scoring kind takes the gimmicks and special pieces along.
        if (!extrasTaken && s == maxScore) {
            pieces += extras;
            extrasTaken = true;
        }
        double bonus = 0;
        // A kind left with a single piece earns nothing. Three pieces worth 100 earn 4 * 100 + 50
        // * 12 = 1000.
        if (pieces >= 2) bonus = (pieces + 1) * s + (s * 0.5) * (pieces * (pieces + 1));
        // The sum is cut to an integer after every kind, not once at the end, so this step must
        // stay inside the loop.
        result = static_cast<int>(result + bonus);
    }
    // With no pieces at all, the gimmicks and special pieces form a kind of their own worth 50
    // each: three of them earn 200 + 12 * 25 = 500.
    if (totals.empty()) {
        double bonus = 0;
        if (extras >= 2) bonus = (extras * 50 + 50) + extras * (extras + 1) * 25;
        result = static_cast<int>(result + bonus);
    }
    return result;
}

std::unique_ptr<DeleteLogInMove> MipoCountMap::makeDeleteLogInMove(GimmickId kind, int mipoId, int gimmickScore,
                                                                   bool withScore) const {
    auto log = std::make_unique<DeleteLogInMove>();
    auto detail = [&](GimmickId g, int id, int unit, bool skill, bool scoreUpMipo, int n) {
        log->details.push_back(std::make_unique<DeleteLogInMove::Detail>(
            DeleteLogInMove::Detail{g, id, unit, unit * n, skill, scoreUpMipo, n}));
    };
    for (const auto& [id, n] : normalCounts) {
        // Without scores the unit is 0, but the kinds and counts are still listed.
        detail(GIMMICK_NORMAL, id, withScore ? scores->getMipoScore(id) : 0, false, scores->isScoreUpMipoId(id), n);
    }
    for (const auto& [id, inner] : scoreUpCounts) {
        for (const auto& [skill, n] : inner) {
            int unit = withScore ? scores->getScoreUpSkillAppliedMipoScore(id, skill) : 0;
            detail(GIMMICK_NORMAL, id, unit, true, scores->isScoreUpMipoId(id), n);
        }
    }
    const GimmickInfo* info = GimmickInfo::getInstance();
    for (const auto& [g, inner] : gimmickCounts) {
        for (const auto& [id, n] : inner)
            detail(g, id, withScore ? gimmickScore * info->getDeleteCount(g) : 0, false, false, n);
    }
    // The average is filled in even when the log carries no scores.
    log->averageScore = getAverageMipoScore();
    log->gimmickId = kind;
    log->mipoId = mipoId;
    log->deleteCount = 0;
    log->baseScore = 0;
    log->chainBonus = 0;
    if (withScore) {
        // A normal deletion is rated as one group, any other kind by kind. Special pieces count
        // towards the second bonus although they add nothing to the base score.
        log->chainBonus = kind == GIMMICK_NORMAL ? calcBonusScoreNormal() : calcBonusScoreAtSuper();
        int base = 0;
        int deleted = 0;
        for (const auto& d : log->details) {
            base += d->score;
            deleted += d->count;
        }
        log->baseScore = static_cast<float>(base);
        log->deleteCount = deleted;
    }
    // Special pieces are listed last and stay out of the sums.
    for (const auto& [g, inner] : drumCounts) {
        for (const auto& [id, n] : inner) detail(g, id, 0, false, false, n);
    }
    return log;
}

// --- Counting a group ---------------------------------------------------------------------------------------------

void MipoGroup::aggregate(MipoCountMap* map, const std::function<bool(MipoBase*)>& filter) {
    // Each cell gives at most one piece and two gimmicks. A boss or a wall is not counted here.
    for (MipoCell* c : cells) {
        if (Mipo* piece = c->getMipo(); piece && filter(piece)) {
            if (piece->isSuperMipo()) {
                MipoCountMap::add(&map->drumCounts, piece->getGimmickId(), piece->getMipoId());
            } else if (piece->getScoreUpSkillMipoId() == -1) {
                // A skill id of -1 marks a piece without a score-up skill. Special pieces are
                // sorted out first, so theirs is not asked for.
                MipoCountMap::add(&map->normalCounts, piece->getMipoId());
            } else {
                MipoCountMap::add(&map->scoreUpCounts, piece->getMipoId(), piece->getScoreUpSkillMipoId());
            }
        }
        for (MipoGimmick* g : {c->getInnerGimmick(), c->getOuterGimmick()}) {
            // The key is the inside kind, which is what the log lists, while the filters below
            // test the gimmick's own kind.
            if (g && filter(g)) MipoCountMap::add(&map->gimmickCounts, g->getInsideGimmickId(), g->getMipoId());
        }
    }
}

void MipoGroup::aggregateToMap(MipoCountMap* map, MipoCell* trigger, bool allowTriggerSpecial) {
    aggregate(map, [&](MipoBase* o) { return isDeletable(o, trigger, allowTriggerSpecial); });
}

void MipoGroup::aggregateToMapForSuperMipoCombi(MipoCountMap* map, MipoCell* tapped) {
    const GimmickInfo* info = GimmickInfo::getInstance();
    aggregate(map, [&](MipoBase* o) {
        if (!o->isDeletable(nullptr)) return false;
        // An outer gimmick on the tapped cell itself is left out; those on other cells count.
        return !(info->isOuterGimmick(o->getGimmickId()) && o->getMipoCell() == tapped);
    });
}

void MipoGroup::aggregateToMapForRainbowChange(MipoCountMap* map) {
    const GimmickInfo* info = GimmickInfo::getInstance();
    aggregate(map, [&](MipoBase* o) {
        if (!o->isDeletable(nullptr)) return false;
        // An outer gimmick counts only if its kind is blocking. Anything else counts as soon as it
        // is deletable.
        return !info->isOuterGimmick(o->getGimmickId()) || info->isBlocking(o->getGimmickId());
    });
}
