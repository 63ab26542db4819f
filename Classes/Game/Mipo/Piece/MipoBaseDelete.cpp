// The sequences that end an occupant or turn it into something else: deletion with its note, the boss's
// crush, the two halves of a change, the effect player and the turn-around of the flow.
#include <optional>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/RuleChangeInfo.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Piece/MipoBase.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Tagged and Restart both pass the sound's own number as the second argument and differ only in
// the flag after it. Plain uses the one-argument call.
enum class SoundMode { Tagged, Restart, Plain };
struct DeleteSound {
    int se;
    SoundMode mode;
};

// The delete sound of a kind; a normal piece's note rises with its delay step.
std::optional<DeleteSound> deleteSoundFor(GimmickId g, int delayFrames, int noteStep) {
    switch (g) {
        case GIMMICK_NORMAL: {
            // The note index is the delay counted in note steps: a delay of 12 frames with a step
            // of 4 gives 3, hence SE_MIPOKESHI + 3. A step of 0 would divide by zero and is mapped
            // to the first note.
            const int n = noteStep == 0 ? 0 : delayFrames / noteStep;
            if (n >= 0 && n <= 7) return DeleteSound{AudioManager::SE_MIPOKESHI + n, SoundMode::Tagged};
            // The scale continues in a second block of sounds, so index 9 becomes SE_MIPOKESHI_79
            // + 1. Both blocks depend on their enum values being consecutive. Any index outside 0
            // to 10 falls through to the closing note.
            if (n >= 8 && n <= 10) return DeleteSound{AudioManager::SE_MIPOKESHI_79 + (n - 8), SoundMode::Tagged};
            return DeleteSound{AudioManager::SE_MIPOKESHI_82, SoundMode::Restart};
        }
        case GIMMICK_COOKIE:
            return DeleteSound{AudioManager::SE_COOKIE, SoundMode::Restart};
        case GIMMICK_CIRCLE:
            return DeleteSound{AudioManager::SE_CIRCLE, SoundMode::Restart};
        case GIMMICK_LINE_V:
        case GIMMICK_LINE_H:
            return DeleteSound{AudioManager::SE_LINE, SoundMode::Restart};
        case GIMMICK_RAINBOW:
        case GIMMICK_COMBI_RAINBOW_CIRCLE:
        case GIMMICK_COMBI_RAINBOW_LINE_V:
        case GIMMICK_COMBI_RAINBOW_LINE_H:
            return DeleteSound{AudioManager::SE_RAINBOW, SoundMode::Restart};
        case GIMMICK_COMBI_BIG_WAVE:
            return DeleteSound{AudioManager::SE_MIPOKESHI_18, SoundMode::Plain};
        case GIMMICK_BOSS:
            return DeleteSound{AudioManager::SE_BOSS, SoundMode::Plain};
        // Other kinds have no delete sound: playDeleteSE then does nothing and getDeleteSE reports
        // 0.
        default:
            return std::nullopt;
    }
}

void playSound(const DeleteSound& sound) {
    auto* audio = AudioManager::getInstance();
    const auto se = AudioManager::SE(sound.se);
    switch (sound.mode) {
        case SoundMode::Tagged:
            audio->playSE(se, sound.se, false, false);
            break;
        case SoundMode::Restart:
            audio->playSE(se, sound.se, true, false);
            break;
        case SoundMode::Plain:
            audio->playSE(se);
            break;
    }
}

}  // namespace

// The closing work is stored first and runs last. deleteProc plays the delete motion, whose end
// reaches deleteActionCallback, and that fires the stored callback. Until then the occupant keeps
// its cell.
void MipoBase::deleteFromCell(Fn fn, int delayFrames, bool rainbow, int noteStep) {
    deleteCommonPreProc([this, fn = std::move(fn)] {
        const GimmickId id = getIsDeleteAllDecoFlg() ? originalGimmickId(gimmickId) : gimmickId;
        EventManager::dispatchDeleteMissionEvent(id, getMipoId(), getBossId(), mainPlayer->getPosition());
        // Both fn and removeFromParent may drop the last reference to this occupant, so one is
        // held to the end of the block. The slot is emptied before fn runs, so fn already finds
        // the cell free, and the event above reads the position while the occupant is still in
        // place.
        engine::RefPtr<MipoBase> keep(this);
        clearCell();
        if (fn) fn();
        removeFromParent();
    });
    playDeleteSE(gimmickId, delayFrames, noteStep);
    deleteProc(delayFrames, rainbow);
}

// Counts and the rule change are settled when the deletion begins, not when its motion ends. The
// rule change needs the cell's index, so this has to run before clearCell.
void MipoBase::deleteCommonPreProc(const Fn& fn) {
    storeCallback(fn, FID_ON_DELETING);
    decrementCountOnDeleteFromCell();
    int i = 0, j = 0;
    if (cellIndex(i, j)) RuleChangeInfo::getInstance()->checkRuleChangeIndex(i, j);
    clearScoreUpSkillEffect();
}

int MipoBase::getDeleteSE(GimmickId g, int delayFrames, int noteStep) {
    const auto sound = deleteSoundFor(g, delayFrames, noteStep);
    return sound ? sound->se : 0;
}

// Uses the same delay as deleteProc, so the sound begins together with the delete motion.
void MipoBase::playDeleteSE(GimmickId g, int delayFrames, int noteStep) {
    const auto sound = deleteSoundFor(g, delayFrames, noteStep);
    if (!sound) return;
    // On the parent, so that the note outlives the occupant.
    engine::Node* host = getParent() ? getParent() : this;
    // The sound is copied into the lambda, since the local optional is gone by the time the delay
    // has passed.
    CommonUtil::DelayFrame(
        host, [s = *sound] { playSound(s); }, delayFrames);
}

// The occupant rests in its stop motion through the delay and is raised to Z_DELETING only when
// its own delete motion starts. In a chain, pieces still waiting therefore stay at their resting
// order.
void MipoBase::deleteProc(int delayFrames, bool) {
    playMipoAnime(ANIME_STOP, 1, 0, -1);
    CommonUtil::DelayFrame(
        this,
        [this] {
            updateLocalZOrder(Z_DELETING);
            mainPlayer->setEndCallback([this](engine::AnimePlayer* p) { deleteActionCallback(p); });
            playMipoAnime(ANIME_DELETE, 1, 0, -1);
        },
        delayFrames);
}

void MipoBase::deleteActionCallback(engine::AnimePlayer*) {
    // The stored callback takes the occupant off its parent. The reference keeps the object alive
    // until doCallback has returned.
    engine::RefPtr<MipoBase> keep(this);
    doCallback(FID_ON_DELETING);
}

// The cell is given up at once, so the slot is free while the picture is still flying. The node
// itself goes when the flight's callback runs.
void MipoBase::playBossDelete() {
    clearCell();
    shootOut([this] { removeFromParent(); });
}

// May be called repeatedly, as happens when a change runs both of its halves: the pointer is reset
// after removal and later calls return early.
void MipoBase::clearScoreUpSkillEffect() {
    if (!scoreUpEffectPlayer) return;
    scoreUpEffectPlayer->removeFromParent();
    scoreUpEffectPlayer = nullptr;
}

// Also forgets which piece the skill belonged to. Deletion and the first half of a change remove
// just the effect and leave the id; changeMipoAfter resets it.
void MipoBase::clearScoreUpSkill() {
    clearScoreUpSkillEffect();
    scoreUpSkillMipoId = -1;
}

// --- Change ---------------------------------------------------------------------------------------------------

void MipoBase::changeMipo(Fn fn, GimmickId newId) {
    // The two halves are chained: the first plays the old piece out, and its callback starts the
    // second, which plays the new kind in. The caller's fn travels through both and runs after the
    // change-in motion.
    changeMipoBefore([this, fn = std::move(fn), newId] { changeMipoAfter(fn, newId); }, ANIME_EFFECT_DELETE_OVER);
}

void MipoBase::changeMipoByRainbow(Fn fn, GimmickId newId, int delayFrames) {
    changeMipoBefore([this, fn = std::move(fn), newId] { changeMipoAfter(fn, newId); }, delayFrames,
                     ANIME_EFFECT_RAINBOW_CHANGE);
}

void MipoBase::changeMipoBefore(Fn fn, int delayFrames, EAnimeType effect) {
    // Without a delay the change starts inside this call, not a frame later, so its counts and
    // events are settled before the caller goes on.
    if (delayFrames == 0) {
        changeMipoBefore(std::move(fn), effect);
        return;
    }
    CommonUtil::DelayFrame(
        this, [this, fn = std::move(fn), effect] { changeMipoBefore(fn, effect); }, delayFrames);
}

void MipoBase::changeMipoBefore(Fn fn, EAnimeType effect) {
    storeCallback(std::move(fn), FID_ON_CHANGE);
    decrementCountOnDeleteFromCell();
    clearScoreUpSkillEffect();
    updateLocalZOrder(gimmickId == GIMMICK_NORMAL ? Z_DELETING : Z_CHANGING);
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { onCompleteChangeMipoBefore(); });
    playMipoAnime(ANIME_CHANGE_OUT, 1, 0, -1);
    playMipoEffect(effect, 1, 0);
    // gimmickId is still the old kind here, because changeMipoAfter replaces it later. A normal
    // piece therefore charges the skill, while any other kind is reported as a deletion to the
    // missions.
    if (gimmickId == GIMMICK_NORMAL) {
        playDeleteNormalMipoAnime(0, nullptr);
        EventManager::dispatchChargeSkillEvent(getMipoId(), mainPlayer->getPosition());
    } else {
        EventManager::dispatchDeleteMissionEvent(gimmickId, getMipoId(), getBossId(), mainPlayer->getPosition());
    }
}

void MipoBase::onCompleteChangeMipoBefore() {
    // Must come before doCallback: the stored callback normally enters changeMipoAfter, which
    // installs its own end callback, and clearing afterwards would wipe that one and stall the
    // change.
    mainPlayer->setEndCallback(nullptr);
    engine::RefPtr<MipoBase> keep(this);
    doCallback(FID_ON_CHANGE);
}

void MipoBase::changeMipoAfter(Fn fn, GimmickId newId) {
    clearScoreUpSkill();
    // Reuses the FID_ON_CHANGE slot of the first half, so one occupant can carry one change at a
    // time.
    storeCallback(std::move(fn), FID_ON_CHANGE);
    subGimmickId = newId;
    // A combination stays at the raised order it got in changeMipoBefore.
    if (!isComboMipoId(newId)) updateLocalZOrder(Z_REST);
    AudioManager::getInstance()->playSE(AudioManager::SE_SPMIPOMAKE, AudioManager::SE_SPMIPOMAKE, true, false);
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { onCompleteChangeMipoAfter(); });
    playMipoAnime(ANIME_CHANGE_IN, 1, 0, -1);
    playMipoEffect(ANIME_EFFECT_CHANGE_IN, 1, 0);
    // Assigned last, so the change-in motion and its effect are started while gimmickId still
    // names the old kind. Code called from them can tell the new kind by subGimmickId.
    gimmickId = newId;
}

void MipoBase::onCompleteChangeMipoAfter() {
    engine::RefPtr<MipoBase> keep(this);
    // A combination keeps its change-in motion until its own sequence replaces it.
    if (!isComboMipoId(gimmickId)) playMipoStop();
    resetTargetedCount();
    doCallback(FID_ON_CHANGE);
}

void MipoBase::playMipoEffect(EAnimeType type, int loop, int startFrame) {
    if (type == ANIME_NONE) return;
    effectPlayer->setVisible(true);
    effectPlayer->setPosition(mainPlayer->getPosition());
    setSsbpData(type);
    // getAnmName takes the loop count by reference and may alter it, so a local copy is passed and
    // whatever comes back goes to play.
    int l = loop;
    const std::string name = getAnmName(type, l);
    effectPlayer->play(name, l, startFrame);
}

// --- Turn-around ----------------------------------------------------------------------------------------------

void MipoBase::turnAround(const Fn& fn) {
    storeCallback(fn, FID_ON_TURN);
    // Not every occupant turns in step.
    mainWaitFrames = engine::Random::next() % 5;
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { onCompleteTurnAround(); });
    playMipoAnime(ANIME_TURN_1, 1, 0, -1);
    // The random wait of up to 4 frames is meant for the first half alone. Left standing, it would
    // also hold back the second half and later motions.
    mainWaitFrames = 0;
}

void MipoBase::onCompleteTurnAround() {
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { onCompleteTurnAround2(); });
    playMipoAnime(ANIME_TURN_2, 1, 0, -1);
}

void MipoBase::onCompleteTurnAround2() {
    // The turn's callback may release the occupant, so it is held until the call returns.
    engine::RefPtr<MipoBase> keep(this);
    playMipoStop();
    doCallback(FID_ON_TURN);
}
