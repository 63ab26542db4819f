// The start of a stage: the board fills, a due stage tutorial runs, the start jingle and the moves of the
// moves-plus item, the mission presentation, and only then the window takes taps. Also the two listeners that
// stay for the play: the goal piece's appearance and the added moves.
#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Game/Stage/MainWnd.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

GameData* game() {
    return GameManager::getInstance()->getGameData();
}

// True when the player's id list holds at least one entry. playMissionDetail charges the skill
// gauge at the start only in that case.
bool hasCompanions() {
    return !GameManager::getInstance()->getMyPlayerData()->myMipoData.getMyMipoIdList().empty();
}

// The stage id of the map kind in play.
int stageInPlay() {
    // The event test comes first, and a map that is neither event nor dojo falls through to the
    // normal stage id. Within this file it is asked only when the map is not the dojo.
    GameData* g = game();
    if (g->isEventMap()) return g->getLastEventStageId();
    if (g->isDojoMap()) return g->getLastDojoStageId();
    return g->getLastNormalStageId();
}

}  // namespace

// The first condition that holds wins, so the order is a ranking: a stage with both a walking and
// a boss mission gets BGM_MIPOTTO, and the dojo keeps its own music whatever its missions are.
int MainWnd::chooseBgm(bool dojo, bool walkingMission, bool bossMission) {
    if (dojo) return AudioManager::BGM_DOJO;
    if (walkingMission) return AudioManager::BGM_MIPOTTO;
    if (bossMission) return AudioManager::BGM_BOSS;
    return AudioManager::BGM_PUZZLE;
}

// The allowance minus the taps spent: with 30 allowed and 25 used it gives 5, the highest value at
// which listenMovesForAlarm still plays the alarm.
int MainWnd::tapsLeft() const {
    return game()->getMaxTapCount() - game()->tapCount;
}

// Takes one of three routes into the stage: a tutorial already playing is picked up again, a due
// and uncompleted one is started, and otherwise the board goes straight to plainStart. The
// tutorial routes come back through startAfterTutorial when event_TutorialEnd arrives, so each
// route ends in playGameStart and playMissionDetail.
void MainWnd::opened() {
    scheduleUpdate();
    // The piece shown here is a picture on the effect layer, placed by board index, and not a
    // piece of the board. It removes itself 10 frames after its start effect has ended.
    listeners.addAppearMipottoMipoEventListener([this](int mipoId, int i, int j) {
        Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId, 11);
        if (!piece) return;
        piece->setPositionFromIndex(i, j);
        effectLayer->addChild(piece, 0);
        piece->playStartEff([piece] {
            engine::RefPtr<Mipo> keep(piece);
            CommonUtil::DelayFrame(
                piece, [piece] { piece->removeFromParent(); }, 10);
        });
    });
    // Registered before any route begins, so that the moves which playGameStart dispatches for the
    // moves-plus item already reach the alarm.
    listenMovesForAlarm();

    const bool eventMap = game()->isEventMap();
    const bool dojo = game()->isDojoMap();
    TutorialMast* tutorial = nullptr;
    if (!dojo) {
        tutorial = eventMap ? EventTutorialInfo::getInstance()->getTutorialMast(2, stageInPlay())
                            : TutorialInfo::getInstance()->getTutorialMast(2, stageInPlay());
        // A tutorial that is skipped automatically counts as none from here on, so the stage takes
        // the plain route.
        if (tutorial && TutorialManager::isAutoSkipTutorial(tutorial->tutorialId)) tutorial = nullptr;
    }

    TutorialManager* guide = TutorialManager::getInstance();
    // The running tutorial's own step is continued here, not the one looked up above. The board is
    // the stage's own, so the end handler gets false: there is no preset to clear.
    if (guide->isPlaying()) {
        playBGM();
        const int step = guide->getCurrentTutorial()->tutorialId;
        matrix->initStageSet([this, step] { playTutorial(step); });
        listeners.addOneTimeListener("event_TutorialEnd", [this](engine::EventCustom*) { startAfterTutorial(false); });
        return;
    }
    // For an event the completion is asked with the event id as well as the tutorial id, while the
    // normal list needs the tutorial id alone.
    const bool completed =
        tutorial && (eventMap ? EventTutorialInfo::getInstance()->isCompletedTutorial(game()->getLastEventId(),
                                                                                      tutorial->tutorialId)
                              : TutorialInfo::getInstance()->isCompletedTutorial(tutorial->tutorialId));
    if (!tutorial || completed || dojo) {
        matrix->initStageSet([this] { plainStart(); });
        return;
    }
    // The tutorial routes start the music here because the mission presentation, which starts it
    // on the plain route, comes only after the tutorial has ended.
    playBGM();
    const int tutorialId = tutorial->tutorialId;
    TutorialMast* preset = eventMap ? EventTutorialInfo::getInstance()->getStagePresetTutorial(tutorialId)
                                    : TutorialInfo::getInstance()->getStagePresetTutorial(tutorialId);
    // A preset replaces the stage's board for the length of the tutorial. The board is set up by
    // the preset's id, but the tutorial that runs on it is still tutorialId. The true given to
    // startAfterTutorial is what later has the preset cleared and the real board dealt.
    if (preset) {
        matrix->setTutorialStage(preset->tutorialId, [this, tutorialId] { startTutorial(tutorialId); });
        listeners.addOneTimeListener("event_TutorialEnd", [this](engine::EventCustom*) { startAfterTutorial(true); });
    } else {
        matrix->initStageSet([this, tutorialId] { startTutorial(tutorialId); });
        listeners.addOneTimeListener("event_TutorialEnd", [this](engine::EventCustom*) { startAfterTutorial(false); });
    }
}

void MainWnd::listenMovesForAlarm() {
    listeners.addAddMovesEventListener([this](int, int) {
        // The count is taken after the change: with 25 taps used, an allowance of 30 leaves 5 and
        // plays the alarm, while 33 leaves 8 and takes the light's children away.
        if (tapsLeft() <= 5) {
            playLightAlarm();
        } else if (engine::Node* light = lightSprite()) {
            light->removeAllChildren();
        }
    });
}

// Brings the stage from the end of a tutorial to its regular start. The tutorial status is taken
// back and taps are shut off first, since the start effects and the mission presentation still
// have to run; the presentation's end opens the window again.
void MainWnd::startAfterTutorial(bool clearTutorialBoard) {
    matrix->setStatus(MipoMatrix::STATUS_NOT_STARTED);
    setTapable(false);
    if (clearTutorialBoard) {
        matrix->clearTutorialStage();
        // What was gathered while playing on the preset is cleared before the real board is dealt,
        // so that the stage does not begin with the tutorial's results.
        game()->clearGameData();
        // A reference into GameManager, so setting it to 0 resets the shared value and the footer
        // and arrow animations run once for it.
        int& turned = GameManager::getInstance()->turnedAround;
        if (turned) {
            turned = 0;
            playFooterPobbinkaWait();
            playBoardGuideArrow();
        }
        // The preset is gone: the stage's own board is dealt, and only its deal lets the board take taps.
        matrix->initStageSet([this] { plainStart(); });
        return;
    }
    playGameStart([this] {
        playMissionDetail();
        updateSkillBadge();
    });
}

// The start without a tutorial, also used after a preset board has been replaced. Taps stay off
// until the callback at the end of playMissionDetail allows them.
void MainWnd::plainStart() {
    setTapable(false);
    playGameStart([this] {
        playMissionDetail();
        updateSkillBadge();
    });
}

// The choice is worked out from the current map and rule at each call, so the tutorial routes and
// the end of the mission presentation can both call it and ask for the same track.
void MainWnd::playBGM() {
    const GameRule& rule = game()->rule;
    const int bgm = chooseBgm(game()->isDojoMap(), rule.hasMipottoMipoType(), rule.hasBossMission());
    AudioManager::getInstance()->playBgm(static_cast<AudioManager::BGM>(bgm), true);
}

// Without the item, done runs at once, before the jingle below; with it, done waits for the end of
// the moves effect. A caller must not count on done being still open when this returns.
void MainWnd::playGameStart(Fn done) {
    auto listenMoves = [this] {
        listeners.addAddMovesEventListener([this](int moves, int kind) {
            // The moves-up skill shows its own effect.
            if (kind != 3) playAddMoves(moves);
        });
    };
    if (game()->useMovePlus3()) {
        // Each item used is worth three moves, so two of them dispatch and show 6.
        const int moves = 3 * game()->useMovePlus3Count();
        // The event goes out before listenMoves has registered its listener. Were the order
        // reversed, the listener would answer this event too and the effect would play twice for
        // the same moves.
        EventManager::dispatchAddMovesEvent(moves, 2);
        playAddMoves(moves, [listenMoves, done = std::move(done)](engine::AnimePlayer*) {
            listenMoves();
            if (done) done();
        });
    } else {
        listenMoves();
        if (done) done();
    }
    AudioManager::getInstance()->playME(AudioManager::ME_START);
}

// The number is drawn by swapping whole cells, not digit by digit: 3 moves ask for ui_num_56_w_3
// and ui_num_56_b_3. Every amount passed in therefore needs a cell of that name in both sets.
void MainWnd::playAddMoves(int moves, PlayerCallback end) {
    engine::AnimePlayer* player = playEffect("anm_eff_move_plus/eff_move_plus", std::move(end));
    std::string cell = printed("ui_num_56_w_%d", moves);
    player->setPartCell("ui_num_w_dummy", "ui_num", cell);
    cell = printed("ui_num_56_b_%d", moves);
    player->setPartCell("ui_num_b_dummy", "ui_num", cell);
}

// Plays the mission panel and fills it with the stage's missions. The callback handed to
// playEffect runs at the end of the motion and does the rest of the start: music, voice, skill
// charge and finally the taps.
void MainWnd::playMissionDetail() {
    const GameRule& rule = game()->rule;
    std::string motion = "anm_puzzle_mission/mission_normal";
    std::string panelPart = "dlg_puzzle_mission:normal_1";
    if (rule.hasBossMission()) {
        const bool great = game()->getGreadFlagChallenge();
        motion = great ? "anm_puzzle_mission/mission_boss_2" : "anm_puzzle_mission/mission_boss";
        panelPart = great ? "dlg_puzzle_mission:boss_2" : "dlg_puzzle_mission:boss_1";
    }
    engine::AnimePlayer* player = playEffect(motion, [this](engine::AnimePlayer* p) {
        // The panel's display-only targets must not outlive it: left on the effect layer they keep the board from
        // taking taps.
        engine::RefPtr<engine::AnimePlayer> keep(p);
        // Cleared only while it is still the current effect, so that a newer effect is not dropped
        // in its place. The reference held above keeps the player alive until this callback is
        // done.
        if (p == effectPlayer) clearEffectPlayer();
        CommonUtil::DelayFrame(
            this, [this] { playBGM(); }, 30);
        AudioManager::getInstance()->playVC(AudioManager::VC_START);
        if (hasCompanions()) chargeSkillPoint(true);
        // Read after chargeSkillPoint. With 100 points or more the taps wait 60 frames, otherwise
        // the delay is 0.
        const int wait = GameManager::getInstance()->getMyPlayerData()->activeSkillPoint > 99 ? 60 : 0;
        CommonUtil::DelayFrame(
            this,
            [this] {
                setTapable(true);
                matrix->setMainWndReady();
            },
            wait);
    });
    // The cast is unchecked, so playEffect has to return a UiAnime here.
    auto* ui = static_cast<UiAnime*>(player);
    UiAnime* panel = ui->playerOfPart(panelPart);
    panel->setCascadeOpacityEnabled(true);
    // The four slots start hidden; the loop below then works on the panel with the mission count n
    // and the index i.
    CommonUtil::HideParts(panel, "sub_normal_%d", 1, 4);
    const auto& missions = rule.getMissionList();
    const int n = int(missions.size());
    for (int i = 0; i < n; ++i) {
        const GameRuleMissionData& mission = *missions[i];
        const std::string normal = "sub_normal_puzzle/sub_normal";
        // The id decides both the picture and what goes with it: pieces and gimmicks are shown
        // with a count, a walking piece goes to the goal part without one, and a boss is shown
        // with its phase. Ids not named here are drawn as plain gimmicks.
        switch (mission.gimmickId) {
            case GIMMICK_NORMAL:
                CommonUtil::changeMissionMipo(panel, normal, n, i, Mipo::createWithMipoIdForImageOnly(mission.mipoId),
                                              mission.count);
                break;
            case GIMMICK_WALKING_1:
            case GIMMICK_WALKING_2:
                CommonUtil::changeMissionMipottoMipo(
                    panel, "sub_goal_puzzle/sub_goal", n, i,
                    Mipo::createWithMipoIdForImageOnly(mission.mipoId, GimmickId(mission.gimmickId)));
                break;
            case GIMMICK_CIRCLE:
            case GIMMICK_LINE_V:
            case GIMMICK_LINE_H:
            case GIMMICK_RAINBOW:
                CommonUtil::changeMissionMipo(panel, normal, n, i,
                                              Mipo::createWithSuperMipoIdForImageOnly(GimmickId(mission.gimmickId)),
                                              mission.count);
                break;
            case GIMMICK_BOSS:
                CommonUtil::changeMissionBoss(panel, MipoBoss::createWithBossIdForImageOnly(mission.bossId),
                                              mission.phase);
                break;
            default:
                CommonUtil::changeMissionMipo(panel, normal, n, i,
                                              MipoGimmick::createWithGimmickForImageOnly(GimmickId(mission.gimmickId)),
                                              mission.count);
                break;
        }
    }
}
