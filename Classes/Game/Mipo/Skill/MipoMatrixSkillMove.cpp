// Move-front 101 and move-back 102 push pieces of the user's kind along the flow or against it, as far as they
// can go; every occupant passed takes the cell the mover just left. The board is rearranged at once and the
// cut-in's apply cue plays the moves.
#include <algorithm>
#include <map>

#include "Core/AudioManager.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillCue.h"
#include "Game/Mipo/Skill/SkillShuffle.h"

namespace {
constexpr int MOVER_FRAMES = 18;
// Shorter than MOVER_FRAMES and started at the same cue, so the displaced occupants are in place
// before the last mover ends the skill.
constexpr int DISPLACED_FRAMES = 10;

// Two type parameters let a Mipo be looked up in a list of MipoBase and the other way round.
template <typename T, typename U>
bool has(const std::vector<T*>& list, const U* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void MipoMatrix::applySkillMoveFront(MipoCell* target, Fn callback, int count) {
    applySkillMoveAlongFlow(target, std::move(callback), count, true);
}

void MipoMatrix::applySkillMoveBack(MipoCell* target, Fn callback, int count) {
    applySkillMoveAlongFlow(target, std::move(callback), count, false);
}

// Moves the target's piece and up to count others of its kind, step by step, before the cut-in
// plays. Along the way the occupants are split into movers, which play the skill animation, and
// displaced ones, which just slide; none is in both lists.
void MipoMatrix::applySkillMoveAlongFlow(MipoCell* target, Fn callback, int count, bool front) {
    setApplySkillCallback([this, callback = std::move(callback)] { refreshGroup(callback); });
    auto search = [front](MipoCell* c, bool sameKind) {
        return front ? c->getSkillTargetMoveFront(sameKind) : c->getSkillTargetMoveBack(sameKind);
    };
    Mipo* targetPiece = target->getMipo();
    const int id = targetPiece->getMipoId();
    std::vector<Mipo*> list = findMatrixMipoList(
        [&](MipoCell* c) { return c != target && hasDeletableNormalMipo(c, id) && search(c, false) != nullptr; });
    if (static_cast<int>(list.size()) > count)
        skill_shuffle::shuffle(list, front ? skill_shuffle::FIXED_SEED : skill_shuffle::clockSeed());
    // The target's piece goes in after the shuffle and in front, so it is moved first whatever the
    // order of the others.
    list.insert(list.begin(), targetPiece);
    // Noted before anything moves, because the sort further down needs the starting cells and
    // getMipoCell then gives the final ones.
    std::map<Mipo*, MipoCell*> startCells;
    for (Mipo* piece : list) startCells[piece] = piece->getMipoCell();

    std::vector<Mipo*> movers;
    std::vector<MipoBase*> displaced;
    for (Mipo* piece : list) {
        MipoCell* c = piece->getMipoCell();
        // Each step swaps the piece with the next cell's occupant. With P, x, y along the way the
        // cells become x, P, y and then x, y, P: the mover goes two cells, each passed occupant
        // one.
        for (MipoCell* t = search(c, true); t; t = search(c, true)) {
            MipoBase* passed = t->getInner();
            if (Mipo* other = t->getMipo()) {
                c->setMipo(other);
            } else {
                c->setMipo(nullptr);
                // A gimmick is handed over by itself: the left cell gives up its piece first, and
                // the entered cell its gimmick, before the mover is set there.
                c->setInnerGimmick(t->getInnerGimmick());
                t->setInnerGimmick(nullptr);
            }
            t->setMipo(piece);
            // A piece pushed aside earlier may turn into a mover now; it then has to leave the
            // displaced list, or it would be given two movements.
            displaced.erase(std::remove(displaced.begin(), displaced.end(), piece), displaced.end());
            if (!has(movers, piece)) movers.push_back(piece);
            if (passed && !has(displaced, passed) && !has(movers, passed)) displaced.push_back(passed);
            c = t;
        }
        // The one extra is for the target's piece. Pieces that found no step aren't in movers and
        // so don't use up the limit.
        if (static_cast<int>(movers.size()) >= count + 1) break;
    }

    const bool turned = MipoCell::isTurned();
    // Orders by starting cell, highest index first: starts with j of 2, 5 and 3 run as 5, 3, 2. On
    // a turned board i takes the place of j.
    std::sort(movers.begin(), movers.end(), [&](Mipo* a, Mipo* b) {
        const MipoCellIndex& x = startCells[a]->getIndex();
        const MipoCellIndex& y = startCells[b]->getIndex();
        return turned ? x.i > y.i : x.j > y.j;
    });

    const SkillType type = front ? 101 : 102;
    initApplySkill(
        [this, movers, displaced, type, front](int cue, int, int) {
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue, movers);
                return;
            }
            if (isSkillApplied()) return;
            if (front) stopSelectableGuide(nullptr);
            for (size_t k = 0; k < movers.size(); ++k) {
                const bool last = k + 1 == movers.size();
                // Set before the last animation starts, since that may finish inside the call;
                // setting it afterwards would overwrite the cleared state of a completed skill.
                if (last) setSkillStatus(SKILL_APPLIED_BY_OPERATION);
                movers[k]->playActiveSkillAnime(type, 0, last ? Fn([this] { applySkillCallback(); }) : Fn(), 0,
                                                MOVER_FRAMES);
            }
            for (MipoBase* occupant : displaced) occupant->move(nullptr, DISPLACED_FRAMES);
            AudioManager::getInstance()->playSE(AudioManager::SE_MIPOIDO);
        },
        SKILL_STARTED);
    // Without an apply cue nothing has travelled yet, so movers and displaced occupants are put
    // straight into the cells they already own.
    setApplySkillForceFunc([movers, displaced] {
        for (Mipo* piece : movers) piece->resetPosition();
        for (MipoBase* occupant : displaced) occupant->resetPosition();
    });
}
