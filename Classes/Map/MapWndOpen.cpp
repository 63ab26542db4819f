// What a map window does once it has opened, chosen by its creation code, and how it plays the consequences
// of a stage when the stage's result dialog closes.
#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Map/MapWnd.h"
#include "Map/Stage/ResultDialog.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "Util/CommonUtil.h"

namespace {

// The stage after the last played one, on the map kind in play.
StageMast* nextStageMast() {
    int last = MapWnd::getLastPlayedStageId();
    if (GameData::getInstance()->isEventMap()) {
        return GameManager::getInstance()->getEventStageInfo()->getNextStageMast(last);
    }
    return StageInfo::getInstance()->getNextStageMast(last);
}

// The range test leans on the numeric order of the codes: a code added between REPLAYED and TRIAL
// would get a result dialog as well. opened() asks this first, so a code accepted here does not
// reach its later branches.
bool isResultCode(ECreateCode code) {
    return (code >= StageResult::REPLAYED && code <= StageResult::TRIAL) || code == StageResult::DOJO ||
           code == StageResult::DOJO_NOT_CLEARED;
}

}  // namespace

void SkipGetDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_skip_get", "button_common:ok_1", RESULT_OK});
}

SkipGetDialog* SkipGetDialog::create() {
    return engine::createWithInit<SkipGetDialog>();
}

// Taps go off at once and the branches give them back at their own time: the plain openings
// immediately, the ended fest when its message closes, and the results through the chain that
// onResultDialogClosed starts. Dialogs and animations run on after this method has returned, so
// the notices at the bottom do not wait for them.
void MapWnd::opened() {
    setTapable(false);
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (player && player->getRemainingTimeBeforeRecoveryRolling() < 1 &&
        TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_LOTTERY)) {
        rollingButton = createRollingButton();
    }
    scheduleUpdate();
    ECreateCode code = getCreateCode();
    GameManager* manager = GameManager::getInstance();
    if (isResultCode(code)) {
        if (EventInfo::getInstance()->isRankingFest(GameData::getInstance()->getLastEventId())) {
            dispFestResultDialog(code);
        } else {
            dispResultDialog(code);
        }
    } else if (code == StageResult::FEST_TERM_ENDED) {
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_FEST_TERM_END"),
                                        getLocalizedString("LS_TEXT_FEST_TERM_END"), CommonDialog::TYPE(0),
                                        [this](EResultCode) { setTapable(true); });
    } else if (code == StageResult::DOJO_GAVE_UP) {
        setTapable(true);
    } else if (code >= 0 && code <= 4) {
        setTapable(true);
        TutorialManager* tutorial = TutorialManager::getInstance();
        if (tutorial->isPlaying()) {
            // Listening starts before the tutorial does, so its end cannot be missed, and the
            // listener serves one time, so the end of a later tutorial does not bring the notices
            // up again.
            events_.addOneTimeListener(GameEvent::TUTORIAL_END,
                                       [this](engine::EventCustom*) { checkAndDispNotice(nullptr); });
            playTutorial(tutorial->getCurrentTutorial()->tutorialId);
        } else {
            int lastMap = player ? player->lastUnlockedNormalMapId : 0;
            if (!checkAndPlayMapUnlockAfterTutorial(lastMap)) {
                checkAndChangeRainbowFlagMode([this] {
                    if (GameManager::getInstance()->getShowNewsAtMap()) checkAndDispNotice(nullptr);
                });
            }
        }
    } else if (code == 5 || code == 6) {
        engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
        if (store.isLoaded("ui_title")) store.removeData("ui_title");
        setTapable(true);
        // Set before the chain below because its last link reads this flag, and finishResultChain
        // reads it as well. The great flag check comes first, then the rainbow flag check, the
        // tutorial and the notices, each started by the callback of the one before.
        manager->setShowNewsAtMap(1);
        checkAndChangeGreatFlagMode([this] {
            checkAndChangeRainbowFlagMode([this] {
                checkAndPlayTutorial([this] {
                    if (GameManager::getInstance()->getShowNewsAtMap()) checkAndDispNotice(nullptr);
                });
            });
        });
    }
    checkAndDailyMissionNotice();
    checkSaleAnnounce();
    setEnableOpenShopDialog(true);
}

void MapWnd::dispResultDialog(ECreateCode code) {
    // The music change is scheduled before the dialog is made, so it also comes when no dialog can
    // be created. It waits 2.3 seconds after a failed stage and 5.5 after other results. The map
    // type and the rank are read when the time is up; a dojo rank-up leaves the current music
    // playing.
    CommonUtil::Delay(
        this,
        [this] {
            if (getMapType() == MapInfo::DOJO) {
                if (!GameManager::getInstance()->getDojoInfo()->isRankUp()) {
                    AudioManager::getInstance()->changeBgm(AudioManager::BGM_DOJO, true);
                }
            } else {
                AudioManager::getInstance()->changeBgm(AudioManager::BGM_MAP, true);
            }
        },
        code == StageResult::FAILED ? 2.3f : 5.5f);
    BaseWnd* dialog = ResultDialog::createWithCode(code);
    if (!dialog) {
        // Without its dialog the result still plays out on the map as if it had been closed.
        onResultDialogClosed(RESULT_CLOSE);
        return;
    }
    openDialogUnderHeader(dialog, [this](EResultCode result) { onResultDialogClosed(result); });
}

// Next, retry and close share one path: onCloseResultDialog plays the consequences of the stage, a
// tutorial may follow, and then comes the step the player chose. Taps are held off meanwhile, so
// that the player cannot cut into the running animations.
void MapWnd::onResultDialogClosed(EResultCode result) {
    setTapable(false);
    switch (result) {
        case RESULT_NEXT:
            onCloseResultDialog([this] { checkAndPlayTutorial([this] { followNextStage(); }); });
            break;
        case RESULT_RETRY:
            onCloseResultDialog([this] { checkAndPlayTutorial([this] { followRetry(); }); });
            break;
        case RESULT_CLOSE:
            onCloseResultDialog([this] {
                // followClose is called beside the tutorial check, not from its callback: it asks
                // whether a tutorial is playing, so one that has just been started here keeps the
                // interstitial away.
                checkAndPlayTutorial([this] { setTapable(true); });
                followClose();
            });
            break;
        default:
            break;
    }
}

void MapWnd::followNextStage() {
    StageMast* next = nextStageMast();
    if (!next || !isAreaPageBuilt(next->mapId)) {
        setTapable(true);
        return;
    }
    bool unlocked = GameData::getInstance()->isEventMap()
                        ? GameManager::getInstance()->getEventStageInfo()->isUnlockedStage(next->stageId)
                        : GameManager::getInstance()->getMyPlayerData()->isUnlockedStage(next->stageId);
    // A stage that is still locked gets an event carrying its map id in place of a dialog. While
    // downloadAddPending is set the dialog is held back, but the event is not.
    if (!unlocked) {
        EventManager::dispatchResultNextButtonEvent(next->mapId);
    } else if (!downloadAddPending) {
        dispStageDialog(next->stageId);
    }
}

void MapWnd::followRetry() {
    if (downloadAddPending) return;
    int stageId = getLastPlayedStageId();
    if (GameData::getInstance()->getIsTrialStage()) {
        dispTrialStageDialog(stageId);
    } else if (getMapType() == MapInfo::DOJO) {
        dispDojoStageDialog(stageId);
    } else {
        dispStageDialog(stageId);
    }
}

void MapWnd::followClose() {
    if (TutorialManager::getInstance()->isPlaying() || !GameManager::getInstance()->isValidSplitDownload() ||
        downloadAddPending) {
        return;
    }
    HalvexSdkInterface* sdk = HalvexSdkInterface::getInstance();
    // The creation code stays that of the finished stage, so it still tells which placement to ask
    // for: a failed stage has its own, and all other codes use the clear one.
    if (getCreateCode() == StageResult::FAILED) {
        if (sdk->isInterstitial("Failure_Result")) sdk->interstitialFailureResult();
    } else if (sdk->isInterstitial("Clear_Result")) {
        sdk->interstitialClearResult();
    }
}

// Two ways out are handed down: the finish step, which resets the star count and may show notices,
// and the bare callback for trial and dojo results, which skip that step. Each way has to allow
// shop dialogs again, as they are shut off here.
void MapWnd::onCloseResultDialog(const Callback& callback) {
    setEnableOpenShopDialog(false);
    runResultSteps([this, callback] { finishResultChain(callback); }, callback);
}

void MapWnd::finishResultChain(Callback callback) {
    // The flag animations are over by now. Until this reset playStageButton draws the last played
    // stage with this count, and playStageButtonStarGet compares against it, so an earlier reset
    // would lose the difference that tells whether flags were won.
    GameData::getInstance()->resetLastNumStar();
    Callback done = [this, callback = std::move(callback)] {
        setEnableOpenShopDialog(true);
        if (callback) callback();
    };
    if (GameManager::getInstance()->getShowNewsAtMap()) {
        checkAndDispNotice(done);
    } else {
        done();
    }
}

// Each step receives the rest of the sequence as its callback, so a step that does not call back
// would stop everything after it.
void MapWnd::runResultSteps(const Callback& finish, const Callback& callback) {
    auto gateAndCall = [this, callback] {
        setEnableOpenShopDialog(true);
        if (callback) callback();
    };
    switch (getCreateCode()) {
        case StageResult::REPLAYED:
        case StageResult::FIRST_CLEAR:
            dispOvertakeDialogScore(
                [this, finish] { playFlagOnStageBtn([this, finish] { dispAreaComplete(finish); }); });
            break;
        case StageResult::FIRST_CLEAR_NEWEST:
            dispOvertakeDialogScore([this, finish] {
                playMyIconMove([this, finish] {
                    if (GameManager::getInstance()->getMyPlayerData()->getTrialMapId() == 0) {
                        EventManager::dispatch(GameEvent::GET_SKIP_TICKET);
                    }
                    playFlagOnStageBtn([this, finish] {
                        dispOvertakeDialogStage([this, finish] {
                            // After the last stage there is no button to unlock, and finish must
                            // then be called directly, or the chain would end here with shop
                            // dialogs still shut off.
                            if (StageMast* next = nextStageMast()) {
                                playStageButtonUnlock(next->stageId, finish);
                            } else {
                                finish();
                            }
                        });
                    });
                });
            });
            break;
        case StageResult::FIRST_CLEAR_MAP_END:
            playMyIconMove([this, finish] {
                playFlagOnStageBtn(
                    [this, finish] { dispOvertakeDialogStage([this, finish] { dispAreaComplete(finish); }); });
            });
            break;
        case StageResult::TRIAL: {
            PlayerData* player = GameManager::getInstance()->getMyPlayerData();
            // When the trial stage number is 3, the skip ticket is announced after the dialog has
            // closed; the dialog's result code does not matter.
            if (player->getTrialPlayerStageNo(getLastPlayedStageId()) == 3) {
                openDialogToFront(SkipGetDialog::create(), [this, callback](EResultCode) {
                    setEnableOpenShopDialog(true);
                    EventManager::dispatch(GameEvent::GET_SKIP_TICKET);
                    if (callback) callback();
                });
            } else {
                gateAndCall();
            }
            break;
        }
        case StageResult::DOJO:
        case StageResult::DOJO_NOT_CLEARED:
        case StageResult::DOJO_GAVE_UP:
            gateAndCall();
            break;
        default:
            dispOvertake(finish);
            break;
    }
}

void MapWnd::dispFestResultDialog(ECreateCode code) {
    CommonUtil::Delay(
        this, [] { AudioManager::getInstance()->changeBgm(AudioManager::BGM_MAP, true); },
        code == StageResult::FAILED ? 2.3f : 5.5f);
    BaseWnd* dialog = ResultDialog::createWithCode(code);
    // One handler serves both a closed dialog and one that could not be made. It switches the
    // music at once, since the player may close the dialog before the delay above has passed.
    // Close and retry both run the fest's short closing chain; close then gives taps back, and
    // retry opens the dialog of the stage just played.
    auto onClosed = [this](EResultCode result) {
        setTapable(false);
        AudioManager::getInstance()->changeBgm(AudioManager::BGM_MAP, true);
        if (result == RESULT_CLOSE) {
            onCloseFestResultDialog([this] { checkAndPlayTutorial([this] { setTapable(true); }); });
        } else if (result == RESULT_RETRY) {
            onCloseFestResultDialog([this] {
                checkAndPlayTutorial([this] {
                    if (!downloadAddPending) dispFestStageDialog(getLastPlayedStageId());
                });
            });
        }
    };
    if (!dialog) {
        // A result that cannot be shown still plays out on the map as if it had been closed.
        onClosed(RESULT_CLOSE);
        return;
    }
    openDialogUnderHeader(dialog, onClosed);
}

void MapWnd::onCloseFestResultDialog(Callback callback) {
    setEnableOpenShopDialog(false);
    // The fest map has no icons, flags or areas to play: only the closing steps.
    finishResultChain(std::move(callback));
}
