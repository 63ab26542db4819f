// Delete skills: 451 deletes random occupants, 401 one gimmick next to the target, 402 the chocolates next to
// it; each deletes through the board's deletion chain at the apply cue. The move-up skill 11 adds moves.
#include <algorithm>

#include "Core/EventManager.h"
#include "Core/Printed.h"
#include "Data/Info/GimmickInfo.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillCue.h"
#include "Game/Mipo/Skill/SkillShuffle.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
// Gap between a gimmick's own skill animation and its deletion in 401 and 402. Skill 451 doesn't
// use it: there the deletion waits for the flying effect to end.
constexpr int DELETE_DELAY_FRAMES = 15;

// The neighbours reached without a wall, in the order front, back, leftFront, leftBack, rightBack, rightFront.
std::vector<MipoCell*> openNeighbours(MipoCell* cell) {
    return cell->getNeighborCellList([](MipoCell*) { return true; }, true);
}
}  // namespace

void MipoMatrix::applySkillDeleteRandom(int mipoId, MipoCell* target, Fn callback, int count) {
    // A skill that deletes nothing never reaches the end of a move, which is what gives the board back its taps.
    setApplySkillCallback([this, callback = std::move(callback)] {
        // Only a board still marked as acting is handed back to taps; a status that the deletion
        // has meanwhile set stays as it is.
        if (status == STATUS_SKILL_ACTING) status = STATUS_WAIT_TAP;
        if (callback) callback();
    });
    // The shuffle works on a copy, because the order of cellList belongs to the whole board.
    std::vector<MipoCell*> shuffled = cellList;
    skill_shuffle::shuffle(shuffled, skill_shuffle::clockSeed());
    std::vector<MipoBase*> taken;
    // Walks the shuffled cells until enough occupants are found. The user's own cell is passed
    // over, and a cell with nothing deletable uses up none of the count: with count 3 and only two
    // deletable occupants on the board, both are taken and the loop runs out.
    for (MipoCell* cell : shuffled) {
        if (cell == target) continue;
        if (Mipo* piece = cell->getMipo(); piece && piece->isDeletable(nullptr)) {
            taken.push_back(piece);
        } else if (MipoGimmick* gimmick = cell->getGimmick(); gimmick && gimmick->isDeletable(nullptr)) {
            taken.push_back(gimmick);
        }
        if (taken.size() >= static_cast<unsigned>(count)) break;
    }
    // Sorts by i - j of the cell index, greatest first, so (5, 1) with 4 comes before (2, 1) with
    // 1. This settles which occupant gets the effect flagged as last below.
    sortMipoBaseList(taken);
    status = STATUS_SKILL_ACTING;
    initApplySkill(
        [this, mipoId, target, taken](int cue, int subType, int) {
            if (subType == SKILL_SUB_TYPE_FAILURE) return;
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue);
                return;
            }
            // With nothing taken the status stays SKILL_STARTED, so the end cue runs the
            // completion itself and the board leaves STATUS_SKILL_ACTING.
            if (isSkillApplied() || taken.empty()) return;
            // From here the deletion is on its way: an end cue waits for it, a second apply cue is ignored.
            setSkillStatus(SKILL_APPLIED_BY_OPERATION);
            engine::Node* layer = getEffectLayer() ? getEffectLayer() : this;
            Mipo* source = target->getMipo();
            // The effects start at the user's piece. If the target cell holds none, the cell's own
            // position on the board is used; both go through world space, since the layer may be a
            // different node from the board.
            const engine::Vec2 from =
                layer->convertToNodeSpace(source ? source->getMainPlayer()->convertToWorldSpace(engine::Vec2())
                                                 : convertToWorldSpace(target->getIndex().getPosition()));
            const std::string key = printed("sk_%04d", mipoId);
            const std::string motion = printed("sk_%04d_effect/effect", mipoId);
            for (size_t k = 0; k < taken.size(); ++k) {
                MipoBase* occupant = taken[k];
                UiAnime* player = UiAnime::create(key);
                player->setPosition(from);
                layer->addChild(player);
                player->play(motion, 1);
                const engine::Vec2 to =
                    layer->convertToNodeSpace(occupant->getMainPlayer()->convertToWorldSpace(engine::Vec2()));
                // The flight takes half the motion, so a last frame of 40 gives 20 frames and the
                // rest plays at the goal. The max keeps a negative last frame from giving a
                // negative duration.
                const float seconds = CommonUtil::FrameToSec(std::max(0, player->getLastFrame()) / 2);
                player->runAction(engine::EaseIn::create(engine::MoveTo::create(seconds, to), 2));
                const bool last = k + 1 == taken.size();
                // All the effects play the same motion and start together, so the last one alone
                // deletes the whole group; a call from each would delete it several times. The
                // reference keeps the player alive until its own callback has returned, as
                // removeFromParent may drop the last other one.
                player->setEndCallback([this, taken, last](engine::AnimePlayer* p) {
                    engine::RefPtr<engine::AnimePlayer> keep(p);
                    p->stopAllActions();
                    if (last)
                        deleteMipoGroup(
                            taken, [this] { applySkillCallback(); }, false);
                    p->removeFromParent();
                });
            }
        },
        SKILL_STARTED);
}

// Picks one gimmick at random, on the target's own cell (outer only) or on an open neighbour
// (inner or outer), and deletes it after its animation. Returns the cell of the chosen gimmick, or
// nullptr if there was none to choose. The choice is made here, before the cut-in, so the caller
// knows the cell at once.
MipoCell* MipoMatrix::applySkillDeleteNeighborOne(MipoCell* target, Fn callback) {
    setApplySkillCallback(std::move(callback));
    // Outer gimmicks are judged by isNeverDeletable, inner ones by isDeletable. A null gimmick
    // doesn't count, so the getters' results can be passed in unchecked.
    auto counts = [](MipoGimmick* g) {
        if (!g) return false;
        return g->isOuter() ? !g->isNeverDeletable() : g->isDeletable(nullptr);
    };
    std::vector<MipoGimmick*> candidates;
    if (counts(target->getOuterGimmick())) candidates.push_back(target->getOuterGimmick());
    for (MipoCell* n : openNeighbours(target)) {
        for (MipoGimmick* g : {n->getInnerGimmick(), n->getOuterGimmick()})
            if (counts(g)) candidates.push_back(g);
    }
    if (candidates.empty()) {
        // The target rules leave no such target; should one come, the cut-in plays and nothing is deleted.
        initApplySkill([this](int cue, int, int) { playSkillAnimeCommon(cue); }, SKILL_STARTED);
        return nullptr;
    }
    MipoGimmick* chosen = candidates[static_cast<size_t>(engine::Random::next()) % candidates.size()];
    // Held by reference because the listener, the delayed call and the force function use the
    // gimmick many frames later. Each of them captures its own copy of the reference.
    engine::RefPtr<MipoGimmick> held(chosen);
    auto remove = [this, held] {
        MipoGimmick* g = held.get();
        // Inner gimmicks and blocking outer ones go through the group deletion, other outer ones
        // through their own path. Both end in applySkillCallback, which completes the skill.
        if (!g->isOuter() || g->isBlocking()) {
            deleteMipoGroup(g, [this] { applySkillCallback(); });
        } else {
            deleteOuterGimmick(g, [this] { applySkillCallback(); });
        }
    };
    initApplySkill(
        [this, held, remove](int cue, int subType, int) {
            if (subType == SKILL_SUB_TYPE_FAILURE) return;
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue);
                return;
            }
            if (isSkillApplied()) return;
            held->playActiveSkillAnime(401, 0, nullptr, 0, 0);
            CommonUtil::DelayFrame(this, remove, DELETE_DELAY_FRAMES);
            // With this status an end cue that arrives within the 15 frames returns without
            // completing; the deletion's callback does that later.
            setSkillStatus(SKILL_APPLIED_BY_OPERATION);
        },
        SKILL_STARTED);
    // Runs when the end cue comes while the status is still SKILL_STARTED. The status is set
    // first, so that playSkillAnimeCommon leaves the completion to the deletion instead of running
    // it straight after this function.
    setApplySkillForceFunc([this, remove] {
        setSkillStatus(SKILL_APPLIED_BY_OPERATION);
        remove();
    });
    return chosen->getMipoCell();
}

// Collects the chocolates among the inner gimmicks of the open neighbours and deletes them as one
// group. The target is returned even if none was found; then the apply cue does nothing and the
// end cue completes the skill.
MipoCell* MipoMatrix::applySkillDeleteNeighborGimmickChocolate(MipoCell* target, Fn callback) {
    setApplySkillCallback(std::move(callback));
    std::vector<MipoBase*> chosen;
    for (MipoCell* n : openNeighbours(target)) {
        MipoGimmick* inner = n->getInnerGimmick();
        if (inner && GimmickInfo::getInstance()->isChocolateGimmick(inner->getGimmickId())) chosen.push_back(inner);
    }
    initApplySkill(
        [this, chosen](int cue, int subType, int) {
            if (subType == SKILL_SUB_TYPE_FAILURE) return;
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue);
                return;
            }
            if (isSkillApplied() || chosen.empty()) return;
            for (MipoBase* chocolate : chosen) {
                // The flag has to be on each chocolate before the group deletion runs 15 frames
                // later.
                chocolate->setIsDeleteAllDecoFlg(true);
                chocolate->playActiveSkillAnime(402, 0, nullptr, 0, 0);
            }
            // Applied as soon as the deletion is scheduled, so that neither an end cue nor a second apply cue
            // can come between.
            setSkillStatus(SKILL_APPLIED_BY_OPERATION);
            CommonUtil::DelayFrame(
                this,
                [this, chosen] {
                    deleteMipoGroup(
                        chosen, [this] { applySkillCallback(); }, false);
                },
                DELETE_DELAY_FRAMES);
        },
        SKILL_STARTED);
    return target;
}

// The pieces of the user's kind serve only the animation cues. The moves are added once, either at
// the apply cue or, if the cut-in ends without one, by the force function.
void MipoMatrix::applySkillMoveUp(int mipoId, Fn callback, int moves) {
    setApplySkillCallback(std::move(callback));
    const std::vector<Mipo*> pieces =
        findMatrixMipoList([this, mipoId](MipoCell* cell) { return hasDeletableNormalMipo(cell, mipoId); });
    initApplySkill(
        [this, pieces, moves](int cue, int, int) {
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue, pieces);
                return;
            }
            if (isSkillApplied()) return;
            EventManager::dispatchAddMovesEvent(moves, 3);
            // Applied by cue means that nothing is left to wait for: the next end cue skips the
            // force function, which would add the moves a second time, and completes the skill.
            setSkillStatus(SKILL_APPLIED_BY_CUE);
        },
        SKILL_STARTED);
    setApplySkillForceFunc([moves] { EventManager::dispatchAddMovesEvent(moves, 3); });
}
