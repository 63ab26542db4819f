// The stage window's end-of-stage presentations that turn the end of a stage into score and event points, and
// the event-point counter of point events during play. Each plays on the window's one effect player; the score
// bonuses reach the stage through the header as "event_AddScore", like every other score.
#include <algorithm>
#include <cstdio>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeData.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Stage/MainWnd.h"
#include "Game/Stage/PuzzleHeaderUI.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Each bonus runs in the same shape: when its event or item does not apply, the completion is
// called at once, so a caller can chain the bonuses without asking first. A score bonus fades its
// badge, plays its effect and sends its points when the effect ends; the completion follows a
// second later. Event points go through playEventPoint, which adds them to the game data and
// rebuilds the digits of the counter. The guide character's animations add no points themselves
// and run the callback they are given when their motion ends.
constexpr const char* EVENT_POINT_PART = "layout_puzzle_eventpoint";
constexpr int FIRST_CLEAR_POINTS = 30;
// The distance of a gimmick id from this base is its worth in points: id 913 gives 3.
constexpr int EVENT_POINT_GIMMICK_BASE = 910;

GameData* gameData() {
    return GameData::getInstance();
}

bool isPointEvent() {
    EventInfo* events = EventInfo::getInstance();
    return events && events->isPointEvent(gameData()->getLastEventId());
}

// The header's score-up badge puts its badge away: the resting part hides and its fading twin plays once.
void fadeBadge(PuzzleHeaderUI* header, const std::string& badge) {
    // Does nothing without a header or a badge player. The twin's part name is derived, so
    // "badge_scoreup_2" needs a part "fadeout_badge_scoreup_2" in the same layout.
    UiAnime* player = header ? header->getScoreUpBadge() : nullptr;
    if (!player) return;
    player->setPartVisible(badge, false);
    const std::string fading = "fadeout_" + badge;
    player->setPartVisible(fading, true);
    if (UiAnime* fade = player->playerOfPart(fading)) fade->play("badge_fadeout/fade", 1);
}

}  // namespace

// The fest's score-up bonus as a percentage of the play's score; the product is taken in 64 bits, since a
// score of up to a billion times a percentage does not fit 32.
int MainWnd::festScoreUpBonus(int percent, int score) {
    // The division drops the fraction: 20 percent of 1234567 is 24691340 / 100, which gives
    // 246913.
    return int(int64_t(percent) * int64_t(score) / 100);
}

// Each power drink adds a tenth of the play's score.
int MainWnd::scoreUpItemBonus(int drinks, int score) {
    // The cast cuts toward zero: 3 drinks at a score of 1255 make 376.5, so 376 is added.
    return int(double(drinks) * 0.1 * double(score));
}

void MainWnd::playFestScoreUpEffect(Fn done) {
    EventInfo* events = EventInfo::getInstance();
    if (!events || !events->isScoreBonusPoint()) {
        if (done) done();
        return;
    }
    // The step is read once and captured, so the badge that fades and the effect that follows show
    // the same one.
    const int step = events->getFestScoreBonusIndex();
    fadeBadge(header, printed("badge_scoreup_fes_%d", step));
    CommonUtil::DelayFrame(
        this,
        [this, step, done = std::move(done)] {
            playEffect(printed("anm_eff_scoreup_fes/eff_scoreup_fes_%d", step), [this, done](engine::AnimePlayer*) {
                // Percentage and score are read when the effect ends, not when it starts, so
                // points that reached the score in the meantime count too.
                const int bonus =
                    festScoreUpBonus(EventInfo::getInstance()->getFestScoreBonusPercent(), gameData()->score);
                EventManager::dispatchAddScoreEvent(bonus, 0);
                CommonUtil::Delay(
                    this,
                    [done] {
                        if (done) done();
                    },
                    1.0f);
            });
        },
        10);
}

void MainWnd::playScoreUpItemEffect(Fn done) {
    const int drinks = gameData()->usePowerDrinkCount();
    // Both conditions must hold: at least one drink counted and the use flag set.
    if (drinks < 1 || !gameData()->usePowerDrink()) {
        if (done) done();
        return;
    }
    // The badge stops at two drinks; the bonus counts every one.
    const int badge = std::min(drinks, 2);
    fadeBadge(header, printed("badge_scoreup_%d", badge));
    CommonUtil::DelayFrame(
        this,
        [this, badge, drinks, done = std::move(done)] {
            // With 3 drinks the effect is "eff_scoreup_2", while the captured count still gives
            // three tenths of the score.
            playEffect(printed("anm_eff_scoreup/eff_scoreup_%d", badge), [this, drinks, done](engine::AnimePlayer*) {
                EventManager::dispatchAddScoreEvent(scoreUpItemBonus(drinks, gameData()->score), 0);
                // This bonus also asks the header for the star, after its points went out; the
                // fest bonus does not.
                if (header) header->getStarForcibly();
                CommonUtil::Delay(
                    this,
                    [done] {
                        if (done) done();
                    },
                    1.0f);
            });
        },
        10);
}

// --- Event points --------------------------------------------------------------------------------------

UiAnime* MainWnd::playEventPoint(const std::string& motion, int points, Fn done) {
    // Outside a point event no points are added, yet the completion still runs, so a chain goes
    // on.
    if (!isPointEvent() || !layoutPlayer) {
        if (done) done();
        return nullptr;
    }
    // The points are added before the counter is looked up, so they count even when there is no
    // counter to animate.
    gameData()->eventPoint += points;
    UiAnime* counter = layoutPlayer->playerOfPart(EVENT_POINT_PART);
    if (!counter) {
        if (done) done();
        return nullptr;
    }
    // The counter holds one end callback, so a caller that needs its completion must let the
    // motion finish before the next call here.
    counter->setEndCallback([done = std::move(done)](engine::AnimePlayer* played) {
        played->setEndCallback(nullptr);
        if (done) done();
    });
    // The number the old digits were heading for must be read before they are removed; without
    // earlier digits the count starts from 0.
    const int kept = eventPointCounter ? eventPointCounter->getTargetNumber() : 0;
    if (eventPointCounter) eventPointCounter->removeFromParent();
    eventPointCounter = nullptr;
    counter->playRange(motion, 0, -1, 1);
    counter->resetPartCells();
    if (UiAnime* digits = counter->hasPart("num_set_right:num_3digit_1")
                              ? counter->playerOfPart("num_set_right:num_3digit_1")
                              : nullptr) {
        // The new digits start at the old number and count up from there: with 12 kept and 3
        // points they run from 12 to 15. A motion without the digit part leaves eventPointCounter
        // null.
        eventPointCounter = CommonUtil::SetNumberCellRight(digits, kept, NumberSprite::TYPE_4);
        if (eventPointCounter) eventPointCounter->setCountNumber(kept + points);
    }
    return counter;
}

void MainWnd::stopEventPoint(bool on) {
    // Zero points change only the motion: the digits are rebuilt with the number they had.
    playEventPoint(on ? "anm_eff_point/eventpoint_wait" : "anm_eff_point/eventpoint_dark", 0, nullptr);
}

void MainWnd::playEventPointGet(int gimmickId, const engine::Vec2& position) {
    if (!isPointEvent() || !layoutPlayer) return;
    MipoGimmick* picture = MipoGimmick::createWithGimmickForImageOnly(gimmickId);
    UiPart* counter = layoutPlayer->spriteOfPart(EVENT_POINT_PART);
    if (!picture || !counter) return;
    picture->setPosition(position);
    // The picture becomes a child of the layout player, so both the start position and the target
    // are in that player's space; one z above the counter keeps it in front.
    layoutPlayer->addChild(picture, counter->getLocalZOrder() + 1);
    const float seconds = CommonUtil::FrameToSec(30);
    const engine::Vec2 target(238, 395);
    // Splitting the move by axis bends the path: x runs evenly while y starts slowly. Halfway
    // through the time, x has covered half its distance and y about 29 percent. The points are
    // added on arrival, and the picture then removes itself.
    picture->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveBy::create(seconds, engine::Vec2(target.x - position.x, 0)),
            engine::EaseSineIn::create(engine::MoveBy::create(seconds, engine::Vec2(0, target.y - position.y)))),
        engine::CallFunc::create([this, gimmickId] {
            playEventPoint("anm_eff_point/eventpoint_get", gimmickId - EVENT_POINT_GIMMICK_BASE,
                           [this] { stopEventPoint(true); });
        }),
        engine::RemoveSelf::create()));
}

void MainWnd::playEventPointStageClear(const Fn& done) {
    EventInfo* events = EventInfo::getInstance();
    const std::string eventId = gameData()->getLastEventId();
    EventData* pointEvent = events ? events->getEventData(eventId, EventData::POINT) : nullptr;
    if (!pointEvent) {
        if (done) done();
        return;
    }
    // The stage id and the player's record must come from the same side, event map or normal map,
    // since the id is looked up in that side's records.
    const int stageId =
        gameData()->isEventMap() ? gameData()->getLastEventStageId() : gameData()->getLastNormalStageId();
    const PlayerStageData* record = gameData()->isEventMap()
                                        ? EventStageInfo::getInstance()->getPlayerStageData(stageId)
                                        : GameManager::getInstance()->getMyPlayerData()->getPlayerStageData(stageId);
    // A record without a star counts as not cleared. This must run before the present clear is
    // stored in the record, or the first-clear bonus would be skipped.
    const bool firstClear = !record || record->star < 1;
    Fn next = done;
    if (firstClear) {
        // The first-clear bonus takes over the completion, so it plays after the clear bonus and
        // the caller's completion runs once, at the end of both.
        next = [this, done] { playEventPoint("anm_eff_point/bonus_firstclear", FIRST_CLEAR_POINTS, done); };
    }
    const int points = gameData()->getEventPoint();
    int boost = 0;
    // When several entries name the stage, the last one wins; without an entry the boost stays 0.
    for (const auto& ext : pointEvent->getExtInfoList()) {
        if (ext.getEventStageId() == stageId) boost = ext.getValue();
    }
    if (boost > 0) {
        // The play's points are already in the total, so only the rest is added: 40 points with a
        // boost of 3 add 80 and end at 120.
        UiAnime* counter = playEventPoint("anm_eff_point/bonus_clrear_boost", points * (boost - 1), next);
        // The cell is set after the call because playEventPoint resets the part cells. The counter
        // can be null here, and the next bonus has then already been started.
        if (counter)
            counter->setPartCell("ui_event_puzzle_txt_clear2", "ui_event_txt",
                                 printed("ui_event_puzzle_txt_clear_%d", boost));
    } else {
        // Without a boost the play's points are added once more: 40 become 80.
        playEventPoint("anm_eff_point/bonus_clrear", points, next);
    }
}

// --- The guide character's bonus animations ------------------------------------------------------------

void MainWnd::playTapCountBonus(Fn callback, bool afterSpecial) {
    // After a special the character only moves on: no clear sound is played and the light part is
    // left as it is.
    if (afterSpecial) {
        playEffect("anm_result_bonus/bonus_mipogami_move_2", [callback](engine::AnimePlayer*) {
            if (callback) callback();
        });
        return;
    }
    playEffect("anm_result_clear/clear_mipogami_bonus_1", [callback = std::move(callback)](engine::AnimePlayer*) {
        if (callback) callback();
    });
    AudioManager::getInstance()->playSE(AudioManager::SE_STAGECLEAR);
    // Empties the light part that playLightAlarm shows, so an alarm from the last moves does not
    // run on into the bonus.
    if (layoutPlayer && layoutPlayer->hasPart("eff_light:eff_light_skill_1")) {
        layoutPlayer->removeAllChildNode("eff_light:eff_light_skill_1");
    }
}

void MainWnd::playSuperMipoBonus(Fn callback) {
    playEffect("anm_result_clear/clear_mipogami_bonus_2", [this, callback = std::move(callback)](engine::AnimePlayer*) {
        if (callback) callback();
        // Started after the callback, so this loop takes the place of any effect the callback put
        // on the effect player.
        playLoopEffect("anm_result_bonus/bonus_mipogami_act");
    });
    AudioManager::getInstance()->playSE(AudioManager::SE_STAGECLEAR);
    if (layoutPlayer && layoutPlayer->hasPart("eff_light:eff_light_skill_1")) {
        layoutPlayer->removeAllChildNode("eff_light:eff_light_skill_1");
    }
}

void MainWnd::playMoveBonus() {
    // Without an end callback nothing follows by itself; the motion stays the window's effect
    // until another one, such as that of playMoveBonusComplete, replaces it.
    playEffect("anm_result_bonus/bonus_mipogami_loop", nullptr);
}

void MainWnd::playMoveBonusComplete(Fn callback) {
    playEffect("anm_result_bonus/bonus_mipogami_move_1", [this, callback = std::move(callback)](engine::AnimePlayer*) {
        if (callback) callback();
        playLoopEffect("anm_result_bonus/bonus_mipogami_act");
    });
}
