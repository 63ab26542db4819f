// The stage result dialog: the layout of the play's kind, the score and coin numbers, the best score and rank,
// the guide character's animation by flags earned and the chain of follow-up notices before the buttons wake.
#include "Map/Stage/ResultDialog.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Actions.h"
#include "Engine/Render/Sprite.h"
#include "Map/Stage/FestRankUpDialog.h"
#include "Map/Stage/OvertakeHighScoreDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/NumberSpriteCell.h"
#include "UI/RewardGetDialog.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// A win of 1200 coins is drawn as 999; the cap applies to the drawing alone and the reward itself
// is untouched.
constexpr int MAX_COINS_SHOWN = 999;
// The last world rank drawn in digits: 9999999 still shows as a number, 10000000 shows
// "ui_txt_num_rank_out" instead.
constexpr int MAX_RANK_SHOWN = 9999999;
// Players who have not cleared this many stages are offered no video after a clear.
constexpr int AD_MIN_CLEARED_STAGE = 21;
// What the server is told of a reward video after a stage.
enum MovieStatus { MOVIE_REWARD_CLAIMED = 0, MOVIE_OPENED = 1, MOVIE_NO_REWARD_HELD = 2, MOVIE_NO_REWARD_FLAG = 3 };

GameData* gameData() {
    return GameData::getInstance();
}

// The result may be null, so isFestMode() and isPointEventMode() test it first. Code that runs
// only in fest mode relies on that test and uses the pointer unchecked.
EventInfo* events() {
    return EventInfo::getInstance();
}

// A layout player's number, right-aligned in the result's style; nothing where the layout has no such part.
NumberSpriteCell* numberOn(UiAnime* layout, const std::string& part, int value) {
    // A null layout is accepted too, so callers can pass the answer of getLayout() or
    // playerOfPart() without testing it.
    if (!layout || !layout->hasPart(part)) return nullptr;
    return CommonUtil::SetNumberCellRight(layout->playerOfPart(part), value, NumberSprite::TYPE_4);
}

}  // namespace

ResultDialog* ResultDialog::createWithCode(ECreateCode code) {
    return engine::readied(new ResultDialog(), &ResultDialog::initWithCode, code);
}

// --- Modes and looks ----------------------------------------------------------------------------------------

bool ResultDialog::isFestMode() {
    // Decided by the event last played, not by the kind of map now shown. It is asked anew at each
    // call, so the last event id must not change while the dialog is up.
    return events() && events()->isRankingFest(gameData()->getLastEventId());
}

bool ResultDialog::isPointEventMode() {
    return events() && events()->isPointEvent(gameData()->getLastEventId());
}

bool ResultDialog::isTrialMode() {
    return gameData()->getIsTrialStage();
}

bool ResultDialog::isDojoMode() {
    return gameData()->isDojoMap();
}

bool ResultDialog::isStageCleared() const {
    // A code not named here counts as cleared, so a new kind of failure has to be added to this
    // test.
    const ECreateCode code = getCreateCode();
    return code != StageResult::FAILED && code != StageResult::DOJO_NOT_CLEARED;
}

// Point-event and trial results share the normal project and differ only in the animation and
// motion chosen below. The path, the data key, the animation and the motion must stay in step,
// since each name is looked up inside the one before it.
std::string ResultDialog::getSsbpPath() {
    if (isFestMode()) return "ui/ui_menu_stage_02_fes.ssbp";
    if (isDojoMode()) return "ui/ui_menu_stage_03_dojo.ssbp";
    return "ui/ui_menu_stage_01_normal.ssbp";
}

std::string ResultDialog::getDataKey() {
    if (isFestMode()) return "ui_menu_stage_02_fes";
    if (isDojoMode()) return "ui_menu_stage_03_dojo";
    return "ui_menu_stage_01_normal";
}

std::string ResultDialog::getSsaeName() {
    // The order of the tests decides when two modes hold at once: a trial stage played in a
    // ranking fest gets the fest's animation.
    if (isFestMode()) return "anm_dlg_result_fes";
    if (isPointEventMode()) return "anm_dlg_result_event";
    if (isTrialMode()) return "anm_dlg_result_trial";
    if (isDojoMode()) return "anm_dlg_result_dojo";
    return "anm_dlg_result";
}

std::string ResultDialog::getMotionName() {
    const bool cleared = isStageCleared();
    if (isTrialMode()) return cleared ? "dlg_result_clear_trial" : "dlg_result_failed_trial";
    if (isDojoMode()) return cleared ? "dlg_result_clear_dojo" : "dlg_result_failed_dojo";
    return cleared ? "dlg_result_clear" : "dlg_result_failed";
}

const char* ResultDialog::modeLayoutName() {
    // Trial and dojo results have no layout name of their own and use the plain "dlg_clear" or
    // "dlg_failed".
    const bool cleared = isStageCleared();
    if (isFestMode()) return cleared ? "dlg_clear_fes" : "dlg_failed_fes";
    if (isPointEventMode()) return cleared ? "dlg_clear_event" : "dlg_failed_event";
    return cleared ? "dlg_clear" : "dlg_failed";
}

UiAnime* ResultDialog::getLayout() {
    // Null while the base has made no player yet, or when the animation lacks the mode's layout;
    // callers have to allow for both.
    return player_ && player_->hasPart(modeLayoutName()) ? player_->playerOfPart(modeLayoutName()) : nullptr;
}

// A result without the friends' strip (a boss stage's) closes its panel up by the strip, caption and band, and
// its buttons come up with the panel's foot.
void ResultDialog::rankingHidden() {
    UiAnime* layout = getLayout();
    UiAnime* ranking = layout ? layout->playerOfPart("scroll_ranking") : nullptr;
    // The height to remove is measured between these two parts, so with either missing the panel
    // keeps its full size.
    if (!ranking || !ranking->hasPart("band") || !ranking->hasPart("caption")) return;
    // Gives the y of a part's upper (1) or lower (-1) edge in the layout's space. Going through
    // world space takes in the ranking's own position and scale.
    auto edgeOf = [layout, ranking](const char* part, float side) {
        const float half = ranking->getPart(part)->getPartSize().height / 2;
        return layout->convertToNodeSpace(ranking->partToWorld(part, {0, side * half})).y;
    };
    // From the caption's top down to the band's bottom: with edges at 200 and -40 the panel closes
    // up by 240. The named buttons are the ones that move up with the foot.
    closePanelUp(player_, edgeOf("caption", 1) - edgeOf("band", -1),
                 {"result_retry", "result_next", "button_close", "fes_result_close"});
}

void ResultDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    const bool cleared = isStageCleared();
    if (isDojoMode()) {
        // A dojo result has one main button: close after a clear, retry after a failure.
        rows.push_back({nullptr, cleared ? "button_close" : "result_retry", cleared ? RESULT_CLOSE : RESULT_RETRY});
    } else {
        // Outside the dojo a retry is offered whether the stage was cleared or not. What stands
        // beside it depends on the mode: a failed normal stage gets nothing more here, a cleared
        // one gets next.
        rows.push_back({nullptr, "result_retry", RESULT_RETRY});
        if (isFestMode()) {
            rows.push_back({nullptr, "fes_result_close", RESULT_CLOSE});
        } else if (isTrialMode()) {
            rows.push_back({nullptr, "button_close", RESULT_CLOSE});
        } else if (cleared) {
            rows.push_back({nullptr, "result_next", RESULT_NEXT});
        }
    }
    // The close button inside the mode's layout is added for every mode, so a result without a
    // main close button can still be left.
    rows.push_back({modeLayoutName(), "button_common:close_1", RESULT_CLOSE});
}

// --- Building ---------------------------------------------------------------------------------------------

bool ResultDialog::initWithCode(ECreateCode code) {
    // A mode whose project the package lacks has no result to show; the map goes on as if it had been closed.
    if (engine::AnimeDataStore::getInstance().addData(getSsbpPath()).empty()) {
        engine::warn("[ResultDialog::initWithCode] No project %s", getSsbpPath().c_str());
        return false;
    }
    // The id comes from the map the stage was played on; the event map is tested before the dojo,
    // and what is neither counts as normal.
    GameData* data = gameData();
    const int stage = data->isEventMap()  ? data->getLastEventStageId()
                      : data->isDojoMap() ? data->getLastDojoStageId()
                                          : data->getLastNormalStageId();
    // The base shows the stage number and asks the server for the stage's score ranking.
    if (!UiStageBaseDialog::initWithStageId(stage, code)) return false;
    // Fetched after the base's init, as getLayout() gives null while there is no player.
    UiAnime* layout = getLayout();
    // The draw for the video offer has to come before startGuide(), whose clear animation reads
    // adFlag to decide whether to lock the buttons.
    UpdateShowAdDialog();
    if (isFestMode()) {
        CommonUtil::setFestTerm(layout, events()->getFestTermId(data->getLastEventId()));
        const int left = events()->scoreBonusPoint;
        if (isStageCleared()) {
            // The gauge starts where it stood before the play's share was spent and rises to the time now left.
            shownGaugeValue = std::max(0, left - EventInfo::MAX_SCORE_BONUS_POINT / 5);
            // The node draws nothing: a move action changes its x over time and update() reads the
            // value from there. A failed result makes no such node, and its gauge counts down from
            // the start.
            gaugeTween = engine::Node::create();
            gaugeTween->setVisible(false);
            gaugeTween->setPosition({float(shownGaugeValue), 0});
            addChild(gaugeTween.get());
        } else {
            shownGaugeValue = left;
        }
        // The first drawing is made here because update() redraws only when the value differs from
        // shownGaugeValue.
        setScoreupBonusGauge(shownGaugeValue, false);
        scheduleUpdate();
    } else if (gameData()->getRainbowlagChallenge()) {
        player_->setPartVisible("ui_dialog_stage_a", false);
        player_->setPartVisible("ui_dialog_parts_stage", false);
        player_->setPartVisible("ui_dialog_stage_rainbow", true);
        player_->setPartVisible("ui_dialog_parts_stage_rainbow", true);
    } else if (gameData()->getGreadFlagChallenge()) {
        player_->setPartVisible("ui_dialog_stage_a", false);
        player_->setPartVisible("ui_dialog_stage_high", true);
    }
    showNumbers(layout);
    // A failed result skips this, so it neither fills in the best score nor listens for the world
    // rank.
    if (isStageCleared()) showBestAndRank(layout);
    startGuide();
    return true;
}

void ResultDialog::showNumbers(UiAnime* layout) {
    const std::map<int, int>& rewards = StageInfo::getInstance()->stageRewardList;
    auto amount = [&](int commodity) {
        // A commodity the stage did not give is drawn as 0 rather than left out.
        auto it = rewards.find(commodity);
        return it == rewards.end() ? 0 : it->second;
    };
    numberOn(player_, "num_3digit", std::min(amount(COMMODITY_COIN), MAX_COINS_SHOWN));
    numberOn(player_, "num_3digit_2", amount(COMMODITY_CLOVER));
    if (isFestMode()) {
        numberOn(player_, "num_3digit_fes", gameData()->getEventPoint());
    } else if (isPointEventMode() && layout) {
        // The event points sit one layout deeper than the other numbers, so the nested player is
        // looked up first.
        if (UiAnime* points = player_->playerOfPart("layout_puzzle_eventpoint")) {
            numberOn(points, "num_set_right:num_3digit_1", gameData()->getEventPoint());
        }
    }
    numberOn(player_, "num_9digit", gameData()->score);
}

void ResultDialog::showBestAndRank(UiAnime*) {
    // The rank parts start hidden because the rank may come later or not at all. setRank() or the
    // listener below shows the ones that fit.
    for (const char* part :
         {"num_set_right:num_7digit_1", "num_set_right:num_7digit_2", "ui_txt_num_rank", "ui_txt_num_rank_out"}) {
        player_->setPartVisible(part, false);
    }
    if (isFestMode()) {
        // The fest's ranking data is already held, so score and rank are filled in at once, with
        // no wait for the server. Without an entry of the player's own the rank parts stay hidden.
        if (const FestRankingData* mine = events()->getMyFestRankingData(gameData()->getLastEventId())) {
            numberOn(player_, "num_set_right:num_9digit_1", mine->getScore());
            setRank(mine->getRank());
        }
        return;
    }
    // Trial and dojo results show neither a best score nor a world rank.
    if (isTrialMode() || isDojoMode()) return;
    GameData* data = gameData();
    const PlayerStageData* record =
        data->isEventMap()
            ? EventStageInfo::getInstance()->getPlayerStageData(data->getLastEventStageId())
            : GameManager::getInstance()->getMyPlayerData()->getPlayerStageData(data->getLastNormalStageId());
    // A stage without a record shows a best score of 0.
    numberOn(player_, "num_set_right:num_9digit_1", record ? record->score : 0);
    engine::Sprite* empty = engine::AnimePlayer::createCellSprite(getDataKey(), "ui_common_txt", "ui_txt_num_empty");
    if (empty) player_->addChildNodeByName("num_rank", empty, 0, EMPTY_RANK_NAME);
    // The world rank comes with the stage score ranking's answer. The mark is looked for again then: the part may
    // have lost it meanwhile.
    holder.addOneTimeListener("event_UpdateRanking", [this](engine::EventCustom*) {
        // A rank of -1 or one beyond MAX_RANK_SHOWN gets the out mark; rank 42 goes to setRank().
        // Either way the placeholder is then taken off, so the two are not left on top of each
        // other.
        const int rank = StageInfo::getInstance()->worldRank;
        if (rank == -1 || rank > MAX_RANK_SHOWN) {
            player_->setPartVisible("ui_txt_num_rank_out", true);
        } else {
            setRank(rank);
        }
        player_->removeChildNodeByName("num_rank", EMPTY_RANK_NAME);
    });
}

void ResultDialog::setRank(int rank) {
    // Language 0 uses a number part of its own and leaves "ui_txt_num_rank" hidden; the other
    // languages show that text together with the first number part. The parts must be hidden
    // beforehand, as this only turns parts on.
    if (LocalizedManager::getInstance()->getCurrentLanguage() != 0) {
        player_->setPartVisible("ui_txt_num_rank", true);
        player_->setPartVisible("num_set_right:num_7digit_1", true);
        numberOn(player_, "num_set_right:num_7digit_1", rank);
    } else {
        player_->setPartVisible("num_set_right:num_7digit_2", true);
        numberOn(player_, "num_set_right:num_7digit_2", rank);
    }
}

// --- The guide character ------------------------------------------------------------------------------------

void ResultDialog::startGuide() {
    guidePlayer = UiAnime::create(getDataKey());
    // Without the character there is no sound and no clear chain. The buttons are not locked by
    // then, so the result can still be used.
    if (!guidePlayer) return;
    const bool cleared = isStageCleared();
    AudioManager* audio = AudioManager::getInstance();
    player_->addChildNode(cleared ? "mipogami_clear" : "mipogami_failed", guidePlayer);
    // The dojo has a single waiting motion for each outcome and no steps by flags earned.
    if (isDojoMode()) {
        if (cleared) {
            audio->playSE(AudioManager::SE_FLAG_1);
            guidePlayer->play("result_trial/clear_wait_trial", 0);
        } else {
            audio->playME(AudioManager::ME_NOT_CLEAR);
            guidePlayer->play("result_trial/failed_wait", 0);
        }
        // The motion is set up while the dialog is still being built and held on pause till
        // opened() resumes it, so that it does not run unseen.
        guidePlayer->pauseAnime();
        // No chain ends in enabledButtons(true) here, so the offer is made directly.
        if (cleared) showAdDialog();
        return;
    }
    // A failure has no follow-ups: the buttons are not locked and adFlag is false.
    if (!cleared) {
        audio->playME(AudioManager::ME_NOT_CLEAR);
        guidePlayer->play(isFestMode() ? "result_mipogami_fes/failed_wait" : "result_mipogami/failed_wait", 0);
        guidePlayer->pauseAnime();
        return;
    }
    // A clear without a recorded flag is treated as one flag, since the chains and the sound table
    // start at 1.
    const int stars = std::max(gameData()->getStarNum(), 1);
    if (isFestMode()) {
        mipogamiAnimeFest(stars);
    } else {
        mipogamiAnime(stars);
    }
    // Indexed by the flag count; entry 0 is only filler. Counts 4 and 5 share a sound, and the
    // min() below keeps a larger count on the last entry.
    static const AudioManager::SE CLEAR_SE[] = {AudioManager::SE_FLAG_1, AudioManager::SE_FLAG_1,
                                                AudioManager::SE_FLAG_2, AudioManager::SE_FLAG_3,
                                                AudioManager::SE_FLAG_4, AudioManager::SE_FLAG_4};
    audio->playSE(CLEAR_SE[std::min(stars, 5)]);
    // Comes after the chain has started its first motion, so the pause holds that motion, and the
    // steps behind it, till opened().
    guidePlayer->pauseAnime();
}

void ResultDialog::playGuide(const std::string& motion, Fn next) {
    guidePlayer->setEndCallback([next = std::move(next)](engine::AnimePlayer* played) {
        // The callback is taken off before next() runs, because next() may start another step that
        // sets its own. Clearing it afterwards would wipe that one and stop the chain.
        played->setEndCallback(nullptr);
        next();
    });
    guidePlayer->play(motion, 1);
}

void ResultDialog::playGuideWait(const std::string& motion) {
    // A waiting motion ends the guide's part, so a callback left from an earlier step must not
    // fire on it.
    guidePlayer->setEndCallback(nullptr);
    guidePlayer->play(motion, 0);
}

void ResultDialog::mipogamiAnime(int stars) {
    // The buttons are locked only when a notice or an offer is coming; otherwise the player may
    // leave during the animation. endOfChain() unlocks them in either case.
    if (NetServices::get().getStageRecordFlags().hiScore || adFlag) enabledButtons(false);
    // Only the third step and its waiting motion have an event version; the steps for 4 and 5
    // flags are the same on every map.
    const std::string ev = gameData()->isEventMap() ? "_ev" : "";
    // Copied into each nested step below, as this method returns long before the later motions
    // end. A capture by reference would outlive the local.
    auto end = [this](const std::string& wait) {
        playGuideWait(wait);
        endOfChain();
    };
    // Each step starts when the one before it ends, and the chain stops at the flags earned. With
    // 4 flags it plays clear_change_1, 2 and 3, then clear_change_4_high, and rests on
    // clear_wait4_high.
    playGuide("result_mipogami/clear_change_1", [=, this] {
        if (stars == 1) return end("result_mipogami/clear_wait1");
        playGuide("result_mipogami/clear_change_2", [=, this] {
            if (stars == 2) return end("result_mipogami/clear_wait2");
            playGuide("result_mipogami/clear_change_3" + ev, [=, this] {
                if (stars == 4) {
                    return playGuide("result_mipogami/clear_change_4_high",
                                     [=] { end("result_mipogami/clear_wait4_high"); });
                }
                if (stars == 5) {
                    return playGuide("result_mipogami/clear_change_4_rainbow",
                                     [=] { end("result_mipogami/clear_wait4_rainbow"); });
                }
                // Reached with 3 flags, and with a count above 5 as well.
                end("result_mipogami/clear_wait3" + ev);
            });
        });
    });
}

void ResultDialog::mipogamiAnimeFest(int stars) {
    // The same lock as in mipogamiAnime(), with the fest's rank-up as a further reason.
    if (events()->isFestRankUp() || NetServices::get().getStageRecordFlags().hiScore || adFlag) enabledButtons(false);
    // The high-score notice comes first, the rank-up opens when it closes, and the buttons wake
    // last. A step with nothing to show passes straight on, so the unlock is reached with neither
    // notice, one or both.
    auto ending = [this] { overtakeHighScore([this] { rankUp([this] { enabledButtons(true); }); }); };
    playGuide("result_mipogami_fes/clear_change_1", [=, this] {
        if (stars == 1) {
            playGuideWait("result_mipogami_fes/clear_wait1");
            // With one flag no motion is left to cover the gauge's rise, so the notices wait for
            // it to finish.
            festScoreupBonusGauge(ending);
            return;
        }
        // With more flags the gauge rises beside the next motion, and the end of the motions opens
        // the notices instead. Passing `ending` here too would run them twice.
        festScoreupBonusGauge(nullptr);
        playGuide("result_mipogami_fes/clear_change_2", [=, this] {
            if (stars == 2) {
                playGuideWait("result_mipogami_fes/clear_wait2");
                return ending();
            }
            // The fest has no further motions for 4 or 5 flags; three and more end alike.
            playGuide("result_mipogami_fes/clear_change_3", [=, this] {
                playGuideWait("result_mipogami_fes/clear_wait3");
                ending();
            });
        });
    });
}

void ResultDialog::endOfChain() {
    overtakeHighScore([this] { enabledButtons(true); });
}

void ResultDialog::enabledButtons(bool enabled) {
    buttonsEnabled = enabled;
    for (const char* button : {"result_next", "result_retry", "button_common:close_1", "fes_result_close"}) {
        // The modes have different buttons, so each name is tested before use.
        if (player_->hasPart(button)) player_->enabledButton(button, enabled);
    }
    // The close button may sit in the mode's nested layout, where a search by the same name in the
    // outer player may not find it.
    if (UiAnime* layout = getLayout()) {
        if (layout->hasPart("button_common:close_1")) layout->enabledButton("button_common:close_1", enabled);
    }
    // The video offer is tied to the unlock, so it comes after the other notices have closed.
    if (enabled) showAdDialog();
}

// --- Opening and closing ------------------------------------------------------------------------------------

void ResultDialog::opened() {
    // Tapable once the ranking has answered too, where the base waits for it.
    checkAndSetTappable();
    // Sent when the dialog is open, for a failure as well; the argument tells listeners whether
    // the stage was cleared.
    if (isFestMode()) {
        EventManager::dispatchGetFestRewardEvent(isStageCleared());
    } else {
        EventManager::dispatchGetRewardEvent(isStageCleared());
    }
    if (guidePlayer) guidePlayer->resumeAnime();
}

void ResultDialog::closed() {
    // Sent after any dojo result, cleared or failed.
    if (gameData()->isDojoMap()) EventManager::dispatch("event_dojoRankUp");
}

// --- Follow-ups ---------------------------------------------------------------------------------------------

// Opens a follow-up notice on the dialog layer and goes on when it closes, whatever its code; without the
// notice the chain goes on at once.
void ResultDialog::openFollowUp(BaseWnd* notice, Fn callback) {
    if (!notice) {
        if (callback) callback();
        return;
    }
    openDialog(
        notice,
        [callback = std::move(callback)](EResultCode) {
            // The result code is dropped on purpose of the chain: however the notice was closed,
            // the next step must run or the buttons would stay locked.
            if (callback) callback();
        },
        0);
}

void ResultDialog::overtakeHighScore(Fn callback) {
    // Without a new record the callback runs within this call, so a caller must be ready for it to
    // come before the method returns.
    if (!NetServices::get().getStageRecordFlags().hiScore) {
        if (callback) callback();
        return;
    }
    openFollowUp(OvertakeHighScoreDialog::create(), std::move(callback));
}

void ResultDialog::rankUp(Fn callback) {
    EventInfo* fest = events();
    if (!fest || !fest->isFestRankUp()) {
        if (callback) callback();
        return;
    }
    openFollowUp(FestRankUpDialog::createWithRank(fest->getFestPreRank(), fest->getFestNowRank()), std::move(callback));
}

void ResultDialog::festScoreupBonusGauge(Fn callback) {
    // No tween exists on a failed result or once the gauge has finished, and the caller's chain
    // must go on all the same.
    if (!gaugeTween) {
        if (callback) callback();
        return;
    }
    const int target = events()->scoreBonusPoint;
    // The rise takes half a second and the filled gauge then rests for one, so the callback comes
    // 1.5 seconds after the start.
    gaugeTween->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, {float(target), 0}), engine::CallFunc::create([this, target] {
             // The shown value is set to the target along with the effect; update() then finds
             // nothing changed and does not redraw over it during the rest.
             shownGaugeValue = target;
             setScoreupBonusGauge(target, true);
         }),
         engine::DelayTime::create(1.0f), engine::CallFunc::create([this, callback = std::move(callback)] {
             // From here the gauge counts the time left down.
             gaugeTween = nullptr;
             if (callback) callback();
         }),
         engine::RemoveSelf::create()}));
}

int ResultDialog::festScoreBonusLeft() {
    EventInfo* fest = events();
    // Milliseconds are cut to whole seconds: 12500 ms after the check, 60 points left become 60 -
    // 12 = 48.
    const int64_t elapsed =
        (GameManager::getInstance()->getRealCurrentTimeInMillisec() - fest->scoreBonusPointCheckDate) / 1000;
    return int(std::max<int64_t>(fest->scoreBonusPoint - elapsed, 0));
}

void ResultDialog::update(float) {
    if (!isFestMode()) return;
    // The tween's x is used while the tween lives, the clock after that. Cutting it to an int
    // means the gauge is redrawn once per whole step, not once per frame.
    const int value = gaugeTween ? int(gaugeTween->getPositionX()) : festScoreBonusLeft();
    if (value == shownGaugeValue) return;
    shownGaugeValue = value;
    setScoreupBonusGauge(value, false);
}

void ResultDialog::setScoreupBonusGauge(int value, bool effect) {
    // Modes and layouts without the gauge are passed over quietly.
    if (!player_ || !player_->hasPart("set_fes_scoreup-bonus")) return;
    UIManager::setScoreupBonusGauge(player_->playerOfPart("set_fes_scoreup-bonus"), value, effect);
}

void ResultDialog::UpdateShowAdDialog() {
    // Starts from no offer, so each early return below means none. The stage must be cleared, a
    // video must be ready, and the player far enough along: 20 cleared stages are too few, 21 are
    // enough.
    adFlag = false;
    if (!isStageCleared()) return;
    HalvexSdkInterface* sdk = HalvexSdkInterface::getInstance();
    if (!sdk || !sdk->isRewardLevelMovie()) return;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (!player || player->getClearedStageId() < AD_MIN_CLEARED_STAGE) return;
    ConfigInfo* config = ConfigInfo::getInstance();
    // A missing setting counts as 0, which turns the offer off.
    const int rate = config ? config->getConfigNumberData(ConfigInfo::AD_STAGE_RATE, 0) : 0;
    if (rate < 1) return;
    // The draw runs from 1 to 100, so the rate is a percentage: a rate of 30 makes the offer for
    // draws 1 to 30, and 100 makes it every time.
    const int drawn = int(engine::Random::next() % 100) + 1;
    adFlag = rate >= drawn;
}

void ResultDialog::showAdDialog() {
    if (!adFlag || adOffered) return;
    // The offer comes once per result.
    adOffered = true;
    StageFinishVideoDialog* offer = StageFinishVideoDialog::create();
    if (!offer) return;
    openDialogToFront(offer, [this](EResultCode code) {
        if (code != RESULT_OK) return;
        // Asked again because the video may have become unavailable since the draw, which was made
        // when the dialog was built.
        if (HalvexSdkInterface::getInstance()->isRewardLevelMovie()) {
            playLevelMovie();
        } else {
            CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                            getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                            CommonDialog::TYPE_CLOSE, nullptr);
        }
    });
}

void ResultDialog::playLevelMovie() {
    LoadModalWnd::open();
    AudioManager::getInstance()->beforePlayVideo();
    // Both listeners are set before the delayed start below, so that an early event from the video
    // is not missed.
    holder.addOneTimeListener("event_IronSourceOnContentDismiss", [this](engine::EventCustom* event) {
        // Undoes the loading cover and the audio change made before the video, ahead of the
        // branches, so that each outcome gets them back.
        LoadModalWnd::close();
        AudioManager::getInstance()->afterPlayVideo();
        const engine::Value& flag = EventManager::valueOf(event);
        // An event value of another type, or 0, counts as no reward.
        const bool rewarded = flag.getType() == engine::Value::Type::INTEGER && flag.asInt() != 0;
        if (!rewarded) {
            CommonDialog::showErrorMessage(getLocalizedString("LS_TEXT_ERROR_VIDEO_REWARD_CAPPED"),
                                           getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"));
            HttpInfo::getInstance()->reqMapMovieBonus(MOVIE_NO_REWARD_FLAG, [](HttpData*) {});
            return;
        }
        // The event's flag alone is not enough: the SDK must also hold the reward. Flag and reward
        // lead to the claim, the flag without the reward to MOVIE_NO_REWARD_HELD below, and no
        // flag to MOVIE_NO_REWARD_FLAG above.
        if (HalvexSdkInterface::getInstance()->getIsVideoReceiveReward()) {
            HttpInfo::getInstance()->reqLevelMovieAdBonus(MOVIE_REWARD_CLAIMED, [weak = weakSelf()](HttpData* data) {
                engine::RefPtr<ResultDialog> self = weak.lock();
                // With the dialog gone or the answer empty no gift notice opens, but the player's
                // ad data is still refreshed below.
                if (self && data && data->_receivedData) {
                    const int commodity = JsonUtil::ExtractInt(*data->_receivedData, "commodityId", 0);
                    const int amount = JsonUtil::ExtractInt(*data->_receivedData, "amount", 0);
                    self->openDialogToFront(RewardGetToGiftboxDialog::createWithCommodityId(commodity, amount),
                                            nullptr);
                }
                GameManager::getInstance()->UpdatePlayerAdInfos();
            });
            return;
        }
        GameManager::getInstance()->UpdatePlayerAdInfos();
        CommonDialog::showMessageDialog(getLocalizedString("LS_TEXT_RECIEVE_VIDEO_REWARD_FAILED"),
                                        getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                        CommonDialog::TYPE_CLOSE, nullptr);
        HttpInfo::getInstance()->reqMapMovieBonus(MOVIE_NO_REWARD_HELD, [](HttpData*) {});
    });
    holder.addOneTimeListener("event_IronSourceOnVideoOpen", [](engine::EventCustom*) {
        HttpInfo::getInstance()->reqMapMovieBonus(MOVIE_OPENED, [](HttpData*) {});
    });
    CommonUtil::Delay(
        this, [] { HalvexSdkInterface::getInstance()->rewardLevelMovie(); }, 0.5f);
}

// --- The video offer ----------------------------------------------------------------------------------------

StageFinishVideoDialog* StageFinishVideoDialog::create() {
    return engine::createWithInit<StageFinishVideoDialog>();
}

void StageFinishVideoDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    // RESULT_OK is the one code on which showAdDialog() goes on to the video; the close button's
    // code just ends the offer.
    rows.push_back({getLayoutName(), "button_all:video_1", RESULT_OK});
    rows.push_back({nullptr, "button_common:close", RESULT_CANCEL});
}
