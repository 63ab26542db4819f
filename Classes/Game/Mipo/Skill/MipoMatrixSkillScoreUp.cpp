// Score-up skills 1 to 6 mark pieces with the skill user's id, so that each scores with the skill's effect
// value until it is deleted or changed; the cut-in's apply cue only plays their animations. The failure
// score-up of skills 11, 401 and 402 adds a fixed score instead.
#include "Core/EventManager.h"
#include "Core/GimmickId.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/MipoSkillManager.h"
#include "Game/Mipo/Skill/SkillCue.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
// The selection is fixed when a skill starts, and the cue handler works on that stored list. Types
// 1, 4, 5 and 6 differ only in their filter and share scoreUpSelection; the neighbour and
// single-piece skills register handlers of their own. Those five write their marks before
// initApplySkill, so they begin with the status SKILL_APPLIED_BY_CUE. The failure score-up begins
// as SKILL_STARTED instead, because its score is added only by a matching cue or by the force
// function.
constexpr int FAILURE_POPUP_DELAY_FRAMES = 22;

// A mark of -1 means that no skill has claimed the piece. Filtering on it keeps a later skill from
// overwriting an earlier one's mark.
bool unmarked(const Mipo* piece) {
    return piece->getScoreUpSkillMipoId() == -1;
}
}  // namespace

namespace {
// Types 1, 4, 5 and 6: the marks are set now, the apply cue fans the animations out.
void scoreUpSelection(MipoMatrix* board, int mipoId, int type, const MipoMatrix::CellPredicate& filter,
                      MipoMatrix::Fn callback) {
    board->setApplySkillCallback(std::move(callback));
    // The search has to come before the marking, because the filters accept unmarked pieces only.
    // Searching again at the apply cue would miss the pieces marked here.
    std::vector<Mipo*> selection = board->findMatrixMipoList(filter);
    for (Mipo* piece : selection) piece->setScoreUpSkillMipoId(mipoId);
    MipoMatrix::sortMipoList(selection);
    board->initApplySkill(
        [board, selection, type](int cue, int subType, int step) {
            if (cue == CUE_APPLY) {
                board->fanOutSkillAnime(selection, type, subType, step, 0);
            } else {
                board->playSkillAnimeCommon(cue, selection);
            }
        },
        MipoMatrix::SKILL_APPLIED_BY_CUE);
}
}  // namespace

void MipoMatrix::applySkillBaseScoreUp(int mipoId, Fn callback) {
    scoreUpSelection(
        this, mipoId, 1,
        [mipoId](MipoCell* cell) {
            Mipo* piece = cell->getMipo();
            return piece && piece->isEqualNormalMipoId(mipoId) && unmarked(piece);
        },
        std::move(callback));
}

void MipoMatrix::applySkillBaseScoreUpAll(int mipoId, Fn callback) {
    scoreUpSelection(
        this, mipoId, 4,
        [](MipoCell* cell) {
            Mipo* piece = cell->getMipo();
            // Any piece id will do, and the piece need not be deletable; the mark still carries
            // the skill user's id.
            return piece && piece->getGimmickId() == GIMMICK_NORMAL && unmarked(piece);
        },
        std::move(callback));
}

// The type serves twice, as the animation type and as the key to the list of piece ids. For
// SKILL_SCORE_UP_SPECIAL_1 a piece with id 64 is marked and one with id 70 is passed over.
void MipoMatrix::applySkillBaseScoreUpSpecialMipo(int mipoId, SkillType type, Fn callback) {
    scoreUpSelection(
        this, mipoId, type,
        [type](MipoCell* cell) {
            Mipo* piece = cell->getMipo();
            return piece && piece->getGimmickId() == GIMMICK_NORMAL &&
                   MipoSkillManager::getInstance()->isEqualSkillTargetMipoId(type, piece->getMipoId()) &&
                   unmarked(piece);
        },
        std::move(callback));
}

void MipoMatrix::applySkillBaseScoreUpNeighbor(MipoCell* target, Fn callback) {
    setApplySkillCallback(std::move(callback));
    // The target must hold a piece: its id becomes the mark on the neighbours.
    Mipo* source = target->getMipo();
    std::vector<Mipo*> neighbours;
    for (MipoCell* cell : target->getNeighborCellList(
             [](MipoCell* c) {
                 Mipo* piece = c->getMipo();
                 return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr) &&
                        unmarked(piece);
             },
             true)) {
        neighbours.push_back(cell->getMipo());
    }
    for (Mipo* piece : neighbours) piece->setScoreUpSkillMipoId(source->getMipoId());
    initApplySkill(
        [this, source, neighbours](int cue, int, int) {
            if (cue == CUE_APPLY) {
                // The source takes part in the animation with sub-type -1, while the neighbours
                // play theirs with 0.
                source->playActiveSkillAnime(2, -1, nullptr, 0, 0);
                for (Mipo* piece : neighbours) piece->playActiveSkillAnime(2, 0, nullptr, 0, 0);
            } else {
                playSkillAnimeCommon(cue, neighbours);
            }
        },
        SKILL_APPLIED_BY_CUE);
}

void MipoMatrix::applySkillBaseScoreUpOne(MipoCell* target, Fn callback) {
    setApplySkillCallback(std::move(callback));
    Mipo* piece = target->getMipo();
    // The piece is marked with its own id, with no test for an earlier mark;
    // MipoSkillManager::checkSkillTarget accepts only an unmarked piece for this type.
    piece->setScoreUpSkillMipoId(piece->getMipoId());
    initApplySkill(
        [this, piece](int cue, int subType, int) {
            if (cue == CUE_APPLY) {
                piece->playActiveSkillAnime(3, subType, nullptr, 0, 0);
            } else {
                playSkillAnimeCommon(cue, {piece});
            }
        },
        SKILL_APPLIED_BY_CUE);
}

void MipoMatrix::applySkillFailureScoreUp(int mipoId, Fn callback, int score) {
    setApplySkillCallback(std::move(callback));
    // These pieces only carry the animations and the popups. The score does not depend on their
    // number: with four pieces it is still added once.
    const std::vector<Mipo*> selection =
        findMatrixMipoList([this, mipoId](MipoCell* cell) { return hasDeletableNormalMipo(cell, mipoId); });
    initApplySkill(
        [this, selection, score](int cue, int subType, int) {
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue, selection);
                return;
            }
            // Apply cues of other sub-types are ignored, and so is a repeated failure cue once the
            // status below has been set.
            if (subType != SKILL_SUB_TYPE_FAILURE || isSkillApplied()) return;
            EventManager::dispatchAddScoreEvent(score, 1);
            // The positions are copied now because the popups appear 22 frames later, when a piece
            // may have moved or gone. The delayed lambda therefore holds no piece pointers.
            std::vector<engine::Vec2> spots;
            spots.reserve(selection.size());
            for (Mipo* piece : selection) spots.push_back(piece->getMainPlayer()->getPosition());
            CommonUtil::DelayFrame(
                this,
                [spots] {
                    for (const engine::Vec2& spot : spots) EventManager::dispatchPlayAddScoreSkillEvent(spot);
                },
                FAILURE_POPUP_DELAY_FRAMES);
            setSkillStatus(SKILL_APPLIED_BY_CUE);
        },
        SKILL_STARTED);
    // The forced route adds the same score but shows no popups.
    setApplySkillForceFunc([score] { EventManager::dispatchAddScoreEvent(score, 1); });
}
