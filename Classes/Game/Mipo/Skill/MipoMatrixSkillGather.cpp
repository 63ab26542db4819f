// Gather skills 111 to 114 bring pieces of one kind next to a target cell. A gathered piece swaps cells with
// whatever stands where it goes, so no piece is made or lost; the board is rearranged at once and the cut-in's
// cues play the movements. The skill ends with a refill and the end-of-move check.
#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillCue.h"
#include "Game/Mipo/Skill/SkillShuffle.h"
#include "Util/CommonUtil.h"

namespace {
constexpr int GATHER_MOVE_FRAMES = 20;
// The displaced pieces start 15 frames after the gathered ones and need 17, so they arrive at
// frame 32, while the gathered ones arrive at 20. That is why a displaced piece, if there is one,
// ends the skill.
constexpr int DISPLACED_DELAY_FRAMES = 15;
constexpr int DISPLACED_MOVE_FRAMES = 17;

template <typename T>
bool has(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

// Tells whether a gather of gatherId around this cell could move something: the cell must hold a
// piece of targetId, the chain grown from it needs a neighbour that can give way, and a piece of
// gatherId must exist outside that chain. The cell starts the chain even when its own kind differs
// from gatherId, as it does for applySkillGatherMipoOther.
bool MipoMatrix::checkSkillTargetGather(MipoCell* cell, int targetId, int gatherId) {
    if (!hasDeletableNormalMipo(cell, targetId)) return false;
    engine::RefPtr<MipoGroup> chain = MipoGroup::create();
    chain->add(cell);
    chain->scanCellChain(
        cell, [gatherId](MipoCell* c) { return c->getMipo() && c->getMipo()->isEqualNormalMipoId(gatherId); }, false);
    for (MipoCell* member : chain->getCells()) {
        // A neighbour can give way if it lies outside the chain and holds a deletable normal
        // piece, or if it has no inner occupant and is not a goal cell.
        const std::vector<MipoCell*> open = member->getNeighborCellList(
            [&](MipoCell* n) {
                if (chain->contains(n)) return false;
                Mipo* piece = n->getMipo();
                if (piece) return piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr);
                return !n->hasInner() && !n->isGoalTypeCell();
            },
            false);
        if (open.empty()) continue;
        // One member with room is enough. The search for a piece outside the chain doesn't depend
        // on the member, so its answer is final and the loop needn't go on.
        return findMatrix([&](MipoCell* c) { return !chain->contains(c) && hasDeletableNormalMipo(c, gatherId); }) !=
               nullptr;
    }
    return false;
}

// Gathers the target's own kind; the target must hold a piece.
void MipoMatrix::applySkillGatherMipo(MipoCell* target, Fn callback, int count) {
    applySkillGatherMipo(target, std::move(callback), count, target->getMipo()->getMipoId());
}

// Finds the pieces of gatherId that aren't yet connected to the target and passes them on, nearest
// first. The whole list goes along, not just count of them, because the next overload may skip
// some.
void MipoMatrix::applySkillGatherMipo(MipoCell* target, Fn callback, int count, int gatherId) {
    engine::RefPtr<MipoGroup> chain = MipoGroup::create();
    chain->add(target);
    chain->scanCellChain(
        target, [this, gatherId](MipoCell* c) { return hasDeletableNormalMipo(c, gatherId); }, false);
    std::vector<MipoCell*> candidates =
        findMatrixList([&](MipoCell* c) { return !chain->contains(c) && hasDeletableNormalMipo(c, gatherId); });
    // After the sort by distance, the shuffle can only matter among cells equally far from the
    // target.
    if (static_cast<int>(candidates.size()) > count) skill_shuffle::shuffle(candidates, skill_shuffle::FIXED_SEED);
    std::sort(candidates.begin(), candidates.end(),
              [target](MipoCell* a, MipoCell* b) { return target->getDistance(a) < target->getDistance(b); });
    applySkillGatherMipo(target, std::move(callback), count, candidates, gatherId);
}

// Does the gathering: swaps each candidate, in the order given, with a free cell nearer the target
// until count pieces have moved. The cells change here at once; the listener only lets the pieces
// travel to where they already belong. An empty candidate list is allowed and leads straight to
// the completion with its refill.
void MipoMatrix::applySkillGatherMipo(MipoCell* target, Fn callback, int count,
                                      const std::vector<MipoCell*>& candidates, int gatherId) {
    setApplySkillCallback(
        [this, callback = std::move(callback)] { mipoFill([this, callback] { checkGameEnd(callback); }); });
    std::vector<Mipo*> moved, displaced;
    std::vector<MipoCell*> free;
    // A cell is free if its normal piece is deletable, of another kind and not itself gathered
    // before, so one gathered piece doesn't push out another. A cell without inner occupant also
    // counts, unless it is a goal cell.
    auto isFree = [&](MipoCell* c) {
        Mipo* piece = c->getMipo();
        if (piece && piece->getGimmickId() == GIMMICK_NORMAL && !has(moved, piece) && piece->getMipoId() != gatherId &&
            piece->isDeletable(nullptr))
            return true;
        return !c->hasInner() && !c->isGoalTypeCell();
    };
    for (MipoCell* c : candidates) {
        // New free cells are asked for only when the former ones are used up, and the search then
        // sees the board with the swaps made so far.
        if (free.empty()) free = target->getNearestNeighborCell(isFree);
        if (free.empty()) break;
        auto nearest = std::min_element(
            free.begin(), free.end(), [c](MipoCell* a, MipoCell* b) { return c->getDistance(a) < c->getDistance(b); });
        MipoCell* f = *nearest;
        // A move must bring the piece strictly closer: with the free cell at distance 2, a piece
        // at 3 moves and one at 2 stays. The free cell remains available for the next candidate.
        if (target->getDistance(f) >= target->getDistance(c)) continue;
        free.erase(nearest);
        Mipo* gathered = c->getMipo();
        Mipo* there = f->getMipo();
        // Both occupants were read beforehand, since setMipo replaces them. If the free cell was
        // empty, the candidate's cell becomes empty and the refill closes the gap.
        f->setMipo(gathered);
        c->setMipo(there);
        moved.push_back(gathered);
        if (there && !has(displaced, there)) displaced.push_back(there);
        if (static_cast<int>(moved.size()) >= count) break;
    }
    initApplySkill(
        [this, target, moved, displaced](int cue, int subType, int) {
            if (cue == CUE_TARGET_JUMP) {
                if (Mipo* piece = target->getMipo()) piece->playActiveSkillAnime(111, subType, nullptr, 0, 0);
                for (Mipo* piece : moved) piece->playMipoStop();
            } else if (cue == CUE_APPLY) {
                if (isSkillApplied()) return;
                for (size_t k = 0; k < moved.size(); ++k) {
                    const bool finishes = k + 1 == moved.size() && displaced.empty();
                    moved[k]->playActiveSkillAnime(111, 0, finishes ? Fn([this] { applySkillCallback(); }) : Fn(), 0,
                                                   GATHER_MOVE_FRAMES);
                }
                AudioManager::getInstance()->playSE(AudioManager::SE_MIPOANAJUMP);
                CommonUtil::DelayFrame(
                    this,
                    [this, displaced] {
                        for (size_t k = 0; k < displaced.size(); ++k) {
                            const bool last = k + 1 == displaced.size();
                            displaced[k]->playActiveSkillAnime(
                                111, 0, last ? Fn([this] { applySkillCallback(); }) : Fn(), 0, DISPLACED_MOVE_FRAMES);
                        }
                        AudioManager::getInstance()->playSE(AudioManager::SE_MIPOANAJUMP);
                    },
                    DISPLACED_DELAY_FRAMES);
                // If nothing moved, the status stays SKILL_STARTED, and the end cue completes the
                // skill through a force function that has nothing to do.
                if (!moved.empty() || !displaced.empty()) setSkillStatus(SKILL_APPLIED_BY_OPERATION);
            } else {
                playSkillAnimeCommon(cue, moved);
            }
        },
        SKILL_STARTED);
    // For a cut-in that ends without an apply cue: the cells already hold the result, so the
    // pieces only have to be put in place, and the completion follows immediately.
    setApplySkillForceFunc([moved, displaced] {
        for (Mipo* piece : moved) piece->resetPosition();
        for (Mipo* piece : displaced) piece->resetPosition();
    });
}

// Gathers a random kind other than the target's own, chosen among the stage's kinds that
// checkSkillTargetGather accepts.
void MipoMatrix::applySkillGatherMipoOther(MipoCell* target, Fn callback, int count) {
    const int a = target->getMipo()->getMipoId();
    std::vector<int> ids = StageInfo::getInstance()->getAppearMipoId();
    int gatherId = -1;
    while (!ids.empty()) {
        const int c = ids[static_cast<size_t>(engine::Random::next()) % ids.size()];
        if (c != a && checkSkillTargetGather(target, a, c)) {
            gatherId = c;
            break;
        }
        // A rejected kind leaves the list, so the draw ends after at most as many tries as there
        // are entries.
        ids.erase(std::find(ids.begin(), ids.end(), c));
    }
    if (gatherId == -1) {
        // Nothing can gather: the cues still play and the skill ends through the refill.
        applySkillGatherMipo(target, std::move(callback), count, std::vector<MipoCell*>{}, -1);
        return;
    }
    applySkillGatherMipo(target, std::move(callback), count, gatherId);
}

// Chooses the target itself, at random among the cells of mipoId where a gather is possible, and
// returns it; nullptr means that nothing moves.
MipoCell* MipoMatrix::applySkillGatherMipoRandom(int mipoId, Fn callback, int count) {
    MipoCell* target =
        findMatrixRandom([this, mipoId](MipoCell* c) { return checkSkillTargetGather(c, mipoId, mipoId); });
    if (!target) {
        // The stage window asks for this skill only while such a cell exists; without one nothing moves.
        applySkillGatherMipo(findMatrix([](MipoCell*) { return true; }), std::move(callback), count,
                             std::vector<MipoCell*>{}, mipoId);
        return nullptr;
    }
    applySkillGatherMipo(target, std::move(callback), count, mipoId);
    return target;
}

// Gathers pieces of any kinds but the target's own. The candidates stay in shuffled order instead
// of being sorted by distance, so far pieces may be taken before near ones.
void MipoMatrix::applySkillGatherRandomMipo(MipoCell* target, Fn callback, int count) {
    const int own = target->getMipo()->getMipoId();
    std::vector<MipoCell*> candidates = findMatrixList([own](MipoCell* c) {
        Mipo* piece = c->getMipo();
        return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr) &&
               piece->getMipoId() != own;
    });
    skill_shuffle::shuffle(candidates, skill_shuffle::FIXED_SEED);
    // No piece has kind -1, so in the free cell test no kind is spared from giving way; only
    // pieces already gathered are.
    applySkillGatherMipo(target, std::move(callback), count, candidates, -1);
}
