// A piece's share of an active skill: what it shows at a cue, by skill type and cue sub-type, and the one
// completion it reports; the changes a skill makes to a piece (a coin, a random special piece) and the
// coin-count pop-up.

#include "Core/AudioManager.h"
#include "Core/Printed.h"
#include "Core/SkillType.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
// Reduces a skill type and cue sub-type to one SkillStep, waits out an optional delay, and hands
// the step to the score-up, gather, change or leave group. The caller's completion is parked in
// skillEndCallback, and doSkillCallback hands it back from the end of a motion, an effect or a
// move. The main player holds one end callback at a time, so a step has to hook the motion whose
// end should count. changeCoin and changeRandom stay outside this path: they take their own
// completion and first count the piece off as deleted.
const char* const SK_COMMON = "sk_common";
const char* const COIN_MAP = "sk_coinget";
const char* const DIGIT_CENTER = "ski_0009_center";
const char* const DIGIT_RIGHT = "ski_0009_right";
// Two digit places, centre and right, so 99 is the largest count they can show.
constexpr int MAX_COIN_POPUP = 99;

std::string coinCell(int digit) {
    return printed("ski_coin_%d", digit);
}

}  // namespace

// Defined outside the class, so the underlying type int has to match the declaration inside Mipo.
// A new step needs a case in playSkillStep and in the group player it is routed to.
enum class Mipo::SkillStep : int {
    None,
    ScoreUpKept,
    ScoreUpFlashDelayed,
    ScoreUpFlash,
    UserWaits,
    NeighbourScoreUp,
    CrouchJump,
    GatherEnd,
    GatherJump,
    GatherMove,
    ChangeGlow,
    ChangeByEffect,
    ChangeFlash,
    DrumCoinLeave,
    DrumCoinEffect,
    MoveAway,
    CoinFlash,
};

namespace {

using SkillStep = Mipo::SkillStep;

// In most groups the last choice also catches every sub-type not named: SKILL_GATHER with -1 gives
// GatherEnd, with 2 GatherJump, and with 0 or 1 GatherMove. Skill types not listed give None,
// which playActiveSkillAnime completes at once.
SkillStep stepFor(SkillType skill, int subType) {
    switch (skill) {
        case SKILL_SCORE_UP:
        case SKILL_SCORE_UP_ONE:
        case SKILL_SCORE_UP_ALL:
        case SKILL_SCORE_UP_SPECIAL_1:
        case SKILL_SCORE_UP_SPECIAL_2:
            return subType == 3   ? SkillStep::ScoreUpKept
                   : subType == 4 ? SkillStep::ScoreUpFlashDelayed
                                  : SkillStep::ScoreUpFlash;
        case SKILL_SCORE_UP_NEIGHBOR:
            return subType == -1 ? SkillStep::UserWaits : SkillStep::NeighbourScoreUp;
        case SKILL_MOVE_FRONT:
        case SKILL_MOVE_BACK:
            return SkillStep::CrouchJump;
        case SKILL_GATHER:
        case SKILL_GATHER_OTHER:
        case SKILL_GATHER_RANDOM:
            return subType == -1 ? SkillStep::GatherEnd : subType == 2 ? SkillStep::GatherJump : SkillStep::GatherMove;
        case SKILL_CHANGE_MOST:
        case SKILL_CHANGE_CHAIN:
        case SKILL_INCREASE:
            return subType == -1  ? SkillStep::ChangeGlow
                   : subType == 2 ? SkillStep::ChangeByEffect
                                  : SkillStep::ChangeFlash;
        case SKILL_CHANGE_DRUM_OR_COIN:
            return subType == 0 ? SkillStep::DrumCoinLeave : SkillStep::DrumCoinEffect;
        case SKILL_MOVE_AWAY:
        case SKILL_MOVE_AWAY_NEIGHBOR:
        case SKILL_MOVE_AWAY_EXCEPT:
        case SKILL_MOVE_AWAY_CHAIN:
            return SkillStep::MoveAway;
        case SKILL_GET_COIN:
            return SkillStep::CoinFlash;
        default:
            return SkillStep::None;
    }
}
}  // namespace

void Mipo::doSkillCallback(engine::AnimePlayer*) {
    // The completion may let go of the piece, so this reference keeps it alive until actionRunning
    // has been written.
    engine::RefPtr<Mipo> keep(this);
    // The callback is emptied before it is called, so a second end event finds nothing to report.
    // actionRunning drops only after it returns, so code inside the completion still sees the
    // piece as busy.
    if (Fn fn = std::exchange(skillEndCallback, nullptr)) fn();
    actionRunning = false;
}

// Starts a skill cue. The new completion replaces one still held, which is then not called.
// Without a step, or for GatherEnd with no delay, done runs before this method returns, so the
// caller must be ready for that.
void Mipo::playActiveSkillAnime(SkillType skill, int subType, Fn done, int delayFrames, int moveFrames) {
    actionRunning = true;
    skillEndCallback = std::move(done);
    const SkillStep step = stepFor(skill, subType);
    if (step == SkillStep::None) {
        doSkillCallback(nullptr);
        return;
    }
    auto run = [this, step, subType, moveFrames] { playSkillStep(step, subType, moveFrames); };
    // A delay of 0 or less runs the step in this call instead of through an action, which would
    // put it off to a later frame.
    if (delayFrames >= 1)
        runAction(engine::Sequence::create(engine::DelayTime::create(CommonUtil::FrameToSec(delayFrames)),
                                           engine::CallFunc::create(run)));
    else
        run();
}

// Routes a step to its group. subType goes on to the score-up steps alone, and moveFrames to the
// gather and leave steps.
void Mipo::playSkillStep(SkillStep step, int subType, int moveFrames) {
    switch (step) {
        case SkillStep::ScoreUpKept:
        case SkillStep::ScoreUpFlashDelayed:
        case SkillStep::ScoreUpFlash:
        case SkillStep::UserWaits:
        case SkillStep::NeighbourScoreUp:
            playScoreUpStep(step, subType);
            break;
        case SkillStep::CrouchJump:
        case SkillStep::GatherEnd:
        case SkillStep::GatherJump:
        case SkillStep::GatherMove:
            playGatherStep(step, moveFrames);
            break;
        case SkillStep::ChangeGlow:
        case SkillStep::ChangeByEffect:
        case SkillStep::ChangeFlash:
        case SkillStep::CoinFlash:
            playChangeStep(step);
            break;
        case SkillStep::DrumCoinLeave:
        case SkillStep::DrumCoinEffect:
        case SkillStep::MoveAway:
            playLeaveStep(step, moveFrames);
            break;
        case SkillStep::None:
            break;
    }
}

// Makes the end of the main player's motion complete the skill. It replaces the hook set before,
// so use it just where the coming motion is the last one of the step.
void Mipo::endWithSkill() {
    mainPlayer->setEndCallback([this](engine::AnimePlayer* p) { doSkillCallback(p); });
}

UiAnime* Mipo::addScoreUpFlash() {
    UiAnime* f = makeScoreupPlayer(false, false);
    if (isTurned()) f->setFlipX(true);
    f->setPosition(mainPlayer->getPosition());
    addChild(f);
    return f;
}

void Mipo::applyPendingMipoId() {
    // -1 means that no change is pending. The exchange resets the field, so one pending id is
    // applied once.
    if (changeMipoId != -1) mipoId = std::exchange(changeMipoId, -1);
}

void Mipo::playScoreUpStep(SkillStep step, int subType) {
    switch (step) {
        case SkillStep::ScoreUpKept:
            // The effect is kept in scoreUpEffectPlayer rather than left as a passing flash, so
            // later code can find and clear it.
            scoreUpEffectPlayer = makeScoreupPlayer(true, true);
            addChild(scoreUpEffectPlayer);
            endWithSkill();
            playMipoAnime(ANIME_CHANGE, 1, 0, -1);
            break;
        case SkillStep::ScoreUpFlashDelayed:
            addScoreUpFlash();
            playMipoAnime(ANIME_STOP_PLAIN, 1, 0, -1);
            CommonUtil::DelayFrame(
                this,
                [this] {
                    // The hook is set after the 25 frames, not before, so that the end of the
                    // plain stop motion can't be taken for the end of the skill.
                    endWithSkill();
                    playMipoAnime(ANIME_CHANGE, 1, 0, -1);
                },
                25);
            break;
        case SkillStep::ScoreUpFlash:
            // Two ends are chained: the flash's end starts the stop motion, and that motion's end
            // completes the skill. The flash is removed last, because its removal may free it
            // together with this callback.
            addScoreUpFlash()->setEndCallback([this](engine::AnimePlayer* p) {
                endWithSkill();
                playMipoAnime(ANIME_STOP, 1, 0, -1);
                p->removeFromParent();
            });
            // Sub-type 0 shows the pushed motion under the flash. The others that reach this step,
            // not 3 or 4, show the change motion.
            playMipoAnime(subType != 0 ? ANIME_CHANGE : ANIME_PUSHED_1, 1, 0, -1);
            break;
        case SkillStep::UserWaits:
            endWithSkill();
            playMipoAnime(ANIME_WAIT, 1, 0, -1);
            break;
        case SkillStep::NeighbourScoreUp:
            // The old effect goes first, since the field holds one player and the assignment below
            // overwrites it.
            clearScoreUpSkillEffect();
            endWithSkill();
            scoreUpEffectPlayer = makeScoreupPlayer(true, true);
            addChild(scoreUpEffectPlayer);
            playMipoAnime(ANIME_WAIT, 1, 0, -1);
            break;
        default:
            break;
    }
}

void Mipo::playGatherStep(SkillStep step, int moveFrames) {
    switch (step) {
        case SkillStep::CrouchJump:
            // The crouch's end starts the jump. The target is read at that moment, so the piece
            // flies to the cell it belongs to then, not the one it had when the cue began.
            mainPlayer->setEndCallback([this, moveFrames](engine::AnimePlayer*) {
                playActiveSkillMoveAnime(positionOfCell(mipoCell), ANIME_JUMP, moveFrames);
                // Without this the end of the jump motion would start the move again. The skill is
                // completed by the move's own sequence instead.
                mainPlayer->setEndCallback(nullptr);
                AudioManager::getInstance()->playSE(AudioManager::SE_MIPOANAJUMP, AudioManager::SE_MIPOANAJUMP, true,
                                                    false);
            });
            playMipoAnime(ANIME_PUSHED, 1, 0, 6);
            break;
        case SkillStep::GatherEnd:
            playMipoStop();
            doSkillCallback(nullptr);
            break;
        case SkillStep::GatherJump: {
            // The effect data is chosen by character id: id 7 gives sk_0007 with the layers
            // sk_0007_effect/back and sk_0007_effect/front. They go one step below and above the
            // main player, so the piece stands between them.
            const std::string key = printed("sk_%04d", getMipoId());
            const std::string layer = printed("sk_%04d_effect/", getMipoId());
            addChild(makePlayer(key, layer + "back", false), mainPlayer->getLocalZOrder() - 1);
            addChild(makePlayer(key, layer + "front", false), mainPlayer->getLocalZOrder() + 1);
            playMipoAnime(ANIME_JUMP, 1, 0, -1);
            break;
        }
        case SkillStep::GatherMove:
            playActiveSkillMoveAnime(positionOfCell(mipoCell), ANIME_JUMP, moveFrames);
            break;
        default:
            break;
    }
}

void Mipo::playChangeStep(SkillStep step) {
    switch (step) {
        case SkillStep::ChangeGlow:
            endWithSkill();
            playMipoAnime(ANIME_SURPRISED_1, 1, 0, -1);
            playGlowPart();
            break;
        case SkillStep::ChangeByEffect:
            // Here the effect's end completes the skill, not the piece's motion, which merely
            // returns to the stop pose. The new id goes in before that motion starts, unlike in
            // ChangeFlash.
            effectPlayer->setEndCallback([this](engine::AnimePlayer* p) { doSkillCallback(p); });
            playMipoEffect(ANIME_EFFECT_DELETE_OVER, 1, 0);
            applyPendingMipoId();
            clearScoreUpSkill();
            playMipoAnime(ANIME_STOP, 1, 0, -1);
            break;
        case SkillStep::ChangeFlash:
            // The motion starts while the new id is pending, so its swap shows the new character part-way.
            endWithSkill();
            playMipoAnime(ANIME_CHANGE, 1, 0, -1);
            applyPendingMipoId();
            clearScoreUpSkill();
            break;
        case SkillStep::CoinFlash:
            endWithSkill();
            playMipoAnime(ANIME_CHANGE, 1, 0, -1);
            break;
        default:
            break;
    }
}

void Mipo::playLeaveStep(SkillStep step, int moveFrames) {
    switch (step) {
        case SkillStep::DrumCoinLeave:
            // A fixed target, the same for pieces from any cell. The 0 makes the flight last as
            // long as the jump-fade motion, whatever moveFrames the caller gave.
            playActiveSkillMoveAnime(engine::Vec2(-240, -704), ANIME_JUMP_FADE, 0);
            break;
        case SkillStep::DrumCoinEffect:
            addChild(makePlayer(printed("sk_%04d", getMipoId()), printed("sk_%04d_effect/effect", getMipoId()), false));
            endWithSkill();
            CommonUtil::DelayFrame(
                this, [this] { playMipoAnime(ANIME_JUMP_FADE, 1, 0, -1); }, 2);
            break;
        case SkillStep::MoveAway:
            // The target is relative: 400 units to the right of where the piece stands, at the
            // same height.
            playActiveSkillMoveAnime(mainPlayer->getPosition() + engine::Vec2(400, 0), ANIME_JUMP_FADE, moveFrames);
            break;
        default:
            break;
    }
}

// Plays a motion while the main player travels to target, and completes the skill on arrival
// rather than at the motion's end. The motion must start first, because with frames at 0 the
// travel time is that motion's own frame count.
void Mipo::playActiveSkillMoveAnime(const engine::Vec2& target, EAnimeType type, int frames) {
    playMipoAnime(type, 1, 0, -1);
    const int n = frames == 0 ? mainPlayer->getFrameCount() : frames;
    // The tap button follows the piece to where it lands, so that the next tap finds it there.
    mainPlayer->runAction(engine::Sequence::create(engine::MoveTo::create(CommonUtil::FrameToSec(n), target),
                                                   engine::CallFunc::create([this] {
                                                       moveButtonTo(mainPlayer->getPosition());
                                                       doSkillCallback(nullptr);
                                                   })));
}

// Turns the piece into a coin and then removes it. done is called without a check, so it must hold
// a callable, and coins has to fit two digits.
void Mipo::changeCoin(int coins, Fn done) {
    actionRunning = true;
    clearScoreUpSkillEffect();
    decrementCountOnDeleteFromCell();
    mainPlayer->setData(SK_COMMON);
    mainPlayer->setEndCallback([this, done = std::move(done)](engine::AnimePlayer*) {
        // The order matters: the cell is cleared before done, so the board finds it already
        // released, and the piece leaves its parent last. The reference keeps it alive through all
        // three.
        engine::RefPtr<Mipo> keep(this);
        clearCell();
        done();
        removeFromParent();
    });
    mainPlayer->play("sk_eff_coin_1/coin", 1, 0);
    engine::AnimePlayer* number = mainPlayer->getNestedPlayer("sk_num_2digit_2");
    if (number) {
        // 37 puts 3 in the centre and 7 on the right. 5 switches the nested player to the
        // one-digit motion and fills the centre alone.
        if (coins >= 10) {
            number->setPartCell(DIGIT_CENTER, COIN_MAP, coinCell(coins / 10));
            number->setPartCell(DIGIT_RIGHT, COIN_MAP, coinCell(coins % 10));
        } else {
            number->playRange("sk_num_coin_1/num_1digit", 0, -1, 1);
            number->setPartCell(DIGIT_CENTER, COIN_MAP, coinCell(coins));
        }
    }
    mainPlayer->resumeAnimeAt(0);
    playMipoEffect(ANIME_EFFECT_CHANGE_IN, 1, 0);
    AudioManager::getInstance()->playSE(AudioManager::SE_COIN);
}

void Mipo::playGetCoin(int coins) {
    // The pop-up is added beside the piece, not under it, so it needs the parent and can outlast
    // the piece.
    if (!getParent()) return;
    // The pop-up has places for one or two digits only; any other count would name a motion it lacks.
    if (coins < 1 || coins > MAX_COIN_POPUP) return;
    UiAnime* p = UiAnime::create(SK_COMMON);
    getParent()->addChild(p, getLocalZOrder() - 1);
    p->setEndCallback([](engine::AnimePlayer* player) { player->removeFromParent(); });
    p->setPosition(mainPlayer->getPosition());
    // After the range check this is 1 or 2: 42 plays num_2digit with 4 in the centre and 2 on the
    // right, 7 plays num_1digit with 7 in the centre.
    const int digits = CommonUtil::priceDigits(coins);
    p->play(printed("sk_num_coin_2/num_%ddigit", digits), 1, 0);
    if (digits == 2) {
        p->setPartCell(DIGIT_RIGHT, COIN_MAP, coinCell(coins % 10));
        p->setPartCell(DIGIT_CENTER, COIN_MAP, coinCell(coins / 10));
    } else {
        p->setPartCell(DIGIT_CENTER, COIN_MAP, coinCell(coins));
    }
}

// The piece is counted off as deleted before its id changes, while it is still the old character.
// The remainder by 4 picks among the first four special ids, so a draw of 10 takes entry 2.
void Mipo::changeRandom(Fn done) {
    decrementCountOnDeleteFromCell();
    const int r = engine::Random::next();
    changeMipoAfter(std::move(done), SUPER_MIPO_IDS[r % 4]);
}
