// Change skills 201 to 204 give other pieces a pending id, which each takes when its change animation plays at
// the apply cue (or at once at the end cue when the cut-in sends none); the skill ends by rebuilding the
// tappable groups. The drum-or-coin skill 211 turns its target into a special piece or into coins.
#include <algorithm>
#include <map>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillCue.h"
#include "Game/Mipo/Skill/SkillShuffle.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
constexpr int DRUM_OR_COIN_COINS = 5;
// Used as the mission event's start point when the change is not told to start from the piece.
const engine::Vec2 DRUM_OR_COIN_MISSION_START(-217, -393);

// Accepts null, so callers can pass a cell's piece without checking that there is one.
bool deletableNormal(const Mipo* piece) {
    return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr);
}

// The ids wait on the pieces; without an apply cue they are taken at the end cue, without animations.
MipoMatrix::Fn pendingIdForce(const std::vector<Mipo*>& pieces) {
    return [pieces] {
        for (Mipo* piece : pieces) {
            // -1 means nothing is pending. A piece that has already taken its id is skipped, and
            // clearing the id afterwards makes a second run do nothing.
            if (piece->getChangeMipoId() == -1) continue;
            piece->setMipoId(piece->getChangeMipoId(), piece->getGimmickId());
            piece->setChangeMipoId(-1);
        }
    };
}
}  // namespace

// Turns pieces of the most frequent other id into mipoId. Only normal, deletable pieces are
// counted, and those that already have the wanted id are left out, or the skill could choose to
// change nothing.
void MipoMatrix::applySkillChangeMostMipo(int mipoId, Fn callback, int count) {
    setApplySkillCallback([this, callback = std::move(callback)] { refreshGroup(callback); });
    std::map<int, int> counts;
    every([&](MipoBase* occupant) {
        if (occupant->getGimmickId() == GIMMICK_NORMAL && occupant->isDeletable(nullptr) &&
            occupant->getMipoId() != mipoId)
            ++counts[occupant->getMipoId()];
    });
    std::vector<int> most;
    int best = 0;
    for (const auto& [id, n] : counts) {
        // A new best empties the list and then passes the equality test below, so it enters
        // itself. Counts of 5, 5 and 1 leave the first two ids to draw from.
        if (n > best) {
            most.clear();
            best = n;
        }
        if (n == best) most.push_back(id);
    }
    std::vector<Mipo*> pieces;
    // Guards the modulo against an empty list. With no other id on the board the pieces stay
    // empty, but the skill is still started and can end as usual.
    if (!most.empty()) {
        const int chosen = most[static_cast<size_t>(engine::Random::next()) % most.size()];
        pieces = findMatrixMipoList([this, chosen](MipoCell* cell) { return hasDeletableNormalMipo(cell, chosen); });
        // Works on the list in place, so the pending ids and both callbacks below see the same
        // choice.
        skill_shuffle::cappedPick(pieces, count);
    }
    for (Mipo* piece : pieces) piece->setChangeMipoId(mipoId);
    // The pieces are captured by value, because the cues arrive after this method has returned.
    initApplySkill(
        [this, pieces](int cue, int, int) {
            if (cue == CUE_APPLY) {
                fanOutSkillAnime(pieces, 201, 0, 0, 0);
                AudioManager::getInstance()->playSE(AudioManager::SE_CHANGE);
            } else {
                playSkillAnimeCommon(cue, pieces);
            }
        },
        SKILL_STARTED);
    setApplySkillForceFunc(pendingIdForce(pieces));
}

// The cell must hold a normal piece of the given id and have at least one neighbour that is
// normal, deletable and of another id; otherwise the chain would have nothing to change.
bool MipoMatrix::checkSkillTargetChangeChain(MipoCell* cell, int mipoId) const {
    Mipo* piece = cell->getMipo();
    if (!deletableNormal(piece) || !piece->isEqualMipoId(mipoId)) return false;
    return !cell->getNeighborCellList(
                    [mipoId](MipoCell* n) {
                        return deletableNormal(n->getMipo()) && !n->getMipo()->isEqualMipoId(mipoId);
                    },
                    true)
                .empty();
}

// The target must hold a piece with at least one neighbour to change, as
// checkSkillTargetChangeChain tests: the skill's callback hangs on the last changed piece, not on
// the source. The returned cells start with the target.
std::vector<MipoCell*> MipoMatrix::applySkillChangeChain(MipoCell* target, Fn callback, int count) {
    setApplySkillCallback([this, callback = std::move(callback)] {
        refreshGroup();
        if (callback) callback();
    });
    const int b = target->getMipo()->getMipoId();
    // One more than count, because the target takes the first place: a count of 3 gives up to four
    // cells, three of which change.
    std::vector<MipoCell*> cells = target->getChainCell(
        [b](MipoCell* c) { return deletableNormal(c->getMipo()) && c->getMipo()->getMipoId() != b; }, count + 1);
    std::vector<Mipo*> pieces;
    pieces.reserve(cells.size());
    for (MipoCell* cell : cells) pieces.push_back(cell->getMipo());
    // Starts at 1: the source already has the id and gets no pending one.
    for (size_t k = 1; k < pieces.size(); ++k) pieces[k]->setChangeMipoId(b);
    Mipo* source = pieces.front();
    initApplySkill(
        [this, pieces, source](int cue, int subType, int step) {
            if (cue == CUE_APPLY) {
                stopSelectableGuide(nullptr);
                // The change runs along the chain: with a step of 4 the source plays at 0, the
                // next pieces at 4 and 8, each with its own sound. The source plays without a
                // change and without a sound.
                int delay = 0;
                for (size_t k = 0; k < pieces.size(); ++k) {
                    const bool last = k + 1 == pieces.size();
                    if (k == 0) {
                        pieces[k]->playActiveSkillAnime(202, -1, nullptr, delay, 0);
                    } else {
                        // Marked before the last animation is started, since that animation's end
                        // runs the skill's callback.
                        if (last) setSkillStatus(SKILL_APPLIED_BY_OPERATION);
                        pieces[k]->playActiveSkillAnime(202, subType,
                                                        last ? Fn([this] { applySkillCallback(); }) : Fn(), delay, 0);
                        CommonUtil::DelayFrame(
                            this, [] { AudioManager::getInstance()->playSE(AudioManager::SE_CHANGE); }, delay);
                    }
                    delay += step;
                }
            } else if (cue == CUE_STOP_1 || cue == CUE_GLOW) {
                // These two cues concern the source alone; the remaining ones go to the whole
                // chain.
                playSkillAnimeCommon(cue, {source});
            } else {
                playSkillAnimeCommon(cue, pieces);
            }
        },
        SKILL_STARTED);
    // Leaves out the source, which has no pending id.
    setApplySkillForceFunc(pendingIdForce(std::vector<Mipo*>(pieces.begin() + 1, pieces.end())));
    return cells;
}

std::vector<MipoCell*> MipoMatrix::applySkillChangeChainRandom(int mipoId, Fn callback, int count) {
    // The target is drawn from the cells that pass the check, which gives the chain the neighbour
    // it relies on.
    MipoCell* target = findMatrixRandom([this, mipoId](MipoCell* c) { return checkSkillTargetChangeChain(c, mipoId); });
    if (!target) {
        // Used only while such a cell exists; without one the skill changes nothing and ends at its end cue.
        setApplySkillCallback([this, callback] {
            refreshGroup();
            if (callback) callback();
        });
        initApplySkill([this](int cue, int, int) { playSkillAnimeCommon(cue); }, SKILL_STARTED);
        // An empty list tells the caller that no cell changes.
        return {};
    }
    return applySkillChangeChain(target, std::move(callback), count);
}

// Spreads mipoId from its pieces to bordering pieces of other ids, at most count of them. The
// returned cells are those to be changed; their pieces still have their old ids at that point.
std::vector<MipoCell*> MipoMatrix::applySkillIncrease(int mipoId, Fn callback, int count) {
    setApplySkillCallback([this, callback = std::move(callback)] {
        refreshGroup();
        if (callback) callback();
    });
    const std::vector<Mipo*> sources =
        findMatrixMipoList([this, mipoId](MipoCell* cell) { return hasDeletableNormalMipo(cell, mipoId); });
    std::vector<Mipo*> candidates;
    for (Mipo* source : sources) {
        for (MipoCell* n : source->getMipoCell()->getNeighborCellList(
                 [mipoId](MipoCell* c) { return deletableNormal(c->getMipo()) && c->getMipo()->getMipoId() != mipoId; },
                 true)) {
            // One piece can border two sources. Listed twice, it would use up two of the count's
            // places for a single change.
            if (std::find(candidates.begin(), candidates.end(), n->getMipo()) == candidates.end())
                candidates.push_back(n->getMipo());
        }
    }
    skill_shuffle::cappedPick(candidates, count);
    for (Mipo* piece : candidates) piece->setChangeMipoId(mipoId);
    initApplySkill(
        [this, sources, candidates](int cue, int, int) {
            // The cues split the roles: here the sources are pushed while the candidates play, the
            // second stop cue plays on the sources alone, and the change itself touches only the
            // candidates.
            if (cue == CUE_STOP_3) {
                for (Mipo* source : sources) source->playMipoPushed();
                playSkillAnimeCommon(CUE_STOP_3, candidates);
            } else if (cue == CUE_STOP_2) {
                playSkillAnimeCommon(CUE_STOP_2, sources);
            } else if (cue == CUE_APPLY) {
                fanOutSkillAnime(candidates, 203, 0, 0, 0);
                AudioManager::getInstance()->playSE(AudioManager::SE_CHANGE);
            } else {
                playSkillAnimeCommon(cue, candidates);
            }
        },
        SKILL_STARTED);
    setApplySkillForceFunc(pendingIdForce(candidates));
    std::vector<MipoCell*> cells;
    cells.reserve(candidates.size());
    for (Mipo* piece : candidates) cells.push_back(piece->getMipoCell());
    return cells;
}

void MipoMatrix::applySkillChangeDrumOrCoin(MipoCell* target, Fn callback, bool success) {
    if (success) {
        // A special piece stays on the board, so only the end check follows. The coin branch
        // refills the board before that check.
        setApplySkillCallback([this, callback = std::move(callback)] { checkGameEnd(callback); });
    } else {
        setApplySkillCallback(
            [this, callback = std::move(callback)] { mipoFill([this, callback] { checkGameEnd(callback); }); });
        // The coins are credited when the skill starts, not when the piece is seen to change.
        GameManager::getInstance()->getGameData()->addSkillCoin(DRUM_OR_COIN_COINS);
    }
    Mipo* piece = target->getMipo();
    // The change, then the piece counted as one deleted normal piece of its id.
    auto change = [this, piece, success](bool fromPiece) {
        // Id and position are read before the change, which may alter the piece, so the mission
        // counts what it was until now.
        const int id = piece->getMipoId();
        const engine::Vec2 point = fromPiece ? piece->getMainPlayer()->getPosition() : DRUM_OR_COIN_MISSION_START;
        if (success) {
            piece->changeRandom([this] { applySkillCallback(); });
        } else {
            piece->changeCoin(DRUM_OR_COIN_COINS, [this] { applySkillCallback(); });
        }
        EventManager::dispatchDeleteMissionEvent(1, id, 0, point);
    };
    initApplySkill(
        [this, piece, change](int cue, int subType, int step) {
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue, {piece});
                return;
            }
            // A second apply cue is dropped here, so the piece changes and counts for the mission
            // once.
            if (isSkillApplied()) return;
            piece->playActiveSkillAnime(211, subType, nullptr, 0, 0);
            // Set before any delay, so that a cue arriving while the change is still waiting is
            // already refused.
            setSkillStatus(SKILL_APPLIED_BY_OPERATION);
            auto changeStep = [piece, change, subType] {
                // The change cuts a presentation that is still on its way short.
                piece->getMainPlayer()->stopAllActions();
                piece->setActionRunning(false);
                piece->resetPosition();
                // A subtype of 0 starts the mission event at the fixed point, any other at the
                // piece.
                change(subType != 0);
            };
            // A step of 0 or less changes the piece within the cue itself; a positive one waits
            // that many frames.
            if (step <= 0) {
                changeStep();
            } else {
                CommonUtil::DelayFrame(this, changeStep, step);
            }
        },
        SKILL_STARTED);
    // The way without an apply cue: no skill animation and no delay, with the status set first as
    // above and the mission event starting from the piece.
    setApplySkillForceFunc([this, change] {
        setSkillStatus(SKILL_APPLIED_BY_OPERATION);
        change(true);
    });
}
