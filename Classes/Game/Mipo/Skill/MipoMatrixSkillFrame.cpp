// The frame every active skill runs in on the board: the cue listener, the force function for a cut-in without
// an apply cue, the one completion, the common cue handler, the screen order of pieces and the staggered start
// of the pieces' own skill animations.
#include <algorithm>

#include "Engine/Base/Ref.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillCue.h"

namespace {

bool busy(const MipoBase* occupant) {
    return occupant->isActionRunning();
}
}  // namespace

void MipoMatrix::initApplySkill(const SkillCueListener& listener, ESkillStatus s) {
    if (skillEffectListener) eventHolder.removeListener(skillEffectListener);
    skillEffectListener = eventHolder.addPlaySkillEffectEventListener(listener);
    skillStatus = s;
}

void MipoMatrix::applySkillForce() {
    if (!applySkillForceFunc) return;
    Fn force = applySkillForceFunc;
    force();
}

void MipoMatrix::applySkillCallback() {
    engine::RefPtr<MipoMatrix> keep(this);
    if (skillEffectListener) {
        eventHolder.removeListener(skillEffectListener);
        skillEffectListener = nullptr;
    }
    // The state is cleared before the completion runs, so that a completion which starts the next skill keeps it.
    Fn completion = std::move(applySkillCompletion);
    applySkillCompletion = nullptr;
    applySkillForceFunc = nullptr;
    skillStatus = SKILL_NONE;
    if (completion) completion();
}

void MipoMatrix::playSkillAnimeCommon(int type, const std::vector<Mipo*>& pieces) {
    auto stopRange = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < pieces.size(); ++k)
            if (!busy(pieces[k])) pieces[k]->playMipoStop();
    };
    const size_t third = pieces.size() / 3;
    if (type >= CUE_STOP_1 && type <= CUE_STOP_3) {
        stopRange(0, pieces.size());
    } else if (type == CUE_GLOW) {
        for (Mipo* piece : pieces)
            if (!busy(piece)) piece->playAnime(MipoBase::ANIME_STOP_GLOW, 1);
    } else if (type == CUE_THIRD_LEFT) {
        if (pieces.size() >= 3) stopRange(0, third);
    } else if (type == CUE_THIRD_MIDDLE) {
        stopRange(third, 2 * third);
    } else if (type == CUE_THIRD_RIGHT) {
        stopRange(2 * third, pieces.size());
    } else {
        playSkillAnimeCommon(type);
    }
}

void MipoMatrix::playSkillAnimeCommon(int type) {
    if (type == CUE_END) {
        engine::RefPtr<MipoMatrix> keep(this);
        if (skillStatus == SKILL_STARTED) applySkillForce();
        if (skillStatus == SKILL_APPLIED_BY_OPERATION) return;
        applySkillCallback();
    } else if (type == CUE_STOP_GUIDE) {
        stopSelectableGuide([](MipoBase* occupant) { return !busy(occupant); });
    }
}

bool MipoMatrix::checkSkillUse(const CellPredicate& predicate) const {
    return std::any_of(cellList.begin(), cellList.end(), predicate);
}

namespace {
template <typename T>
void sortLeftToRight(std::vector<T*>& list) {
    std::sort(list.begin(), list.end(), [](const T* a, const T* b) {
        const MipoCellIndex& x = a->getMipoCell()->getIndex();
        const MipoCellIndex& y = b->getMipoCell()->getIndex();
        return x.i - x.j > y.i - y.j;
    });
}
}  // namespace

void MipoMatrix::sortMipoBaseList(std::vector<MipoBase*>& list) {
    sortLeftToRight(list);
}

void MipoMatrix::sortMipoList(std::vector<Mipo*>& list) {
    sortLeftToRight(list);
}

void MipoMatrix::stopSelectableGuide(const std::function<bool(MipoBase*)>& filter) {
    for (MipoCell* cell : cellList) cell->stopSelectableGuide(filter);
}

void MipoMatrix::fanOutSkillAnime(const std::vector<Mipo*>& pieces, SkillType type, int kind, int step,
                                  int moveFrames) {
    int delay = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const bool last = k + 1 == pieces.size();
        // Set before the last call: an animation that has nothing to play finishes inside it.
        if (last) skillStatus = SKILL_APPLIED_BY_OPERATION;
        pieces[k]->playActiveSkillAnime(type, kind, last ? Fn([this] { applySkillCallback(); }) : Fn(), delay,
                                        moveFrames);
        delay += step;
    }
}
