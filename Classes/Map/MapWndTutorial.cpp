// The map's tutorials: which one is due after the map opens or a stage ends (that of the last cleared stage,
// then those of the newest area), the special rules of some of them, the buttons that a guided step points
// at, and the footer buttons kept locked until the early tutorials are done.
#include <memory>

#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageResult.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Map/AreaDialogs.h"
#include "Map/MapWnd.h"
#include "Map/RollingUtil.h"
#include "UI/UiServices.h"

namespace {

// The share of the screen at its top and at its bottom where the header and the footer stand.
constexpr float CLEAR_BAND = 0.25f;

// A sign near the screen's edge lies under the header or the footer, which would cover the guide's hole on it:
// the map first moves it to the middle, at once, so that the hole is cut where the sign then stands.
void bringClearOfBars(engine::ScrollView* view, UiPart* sign) {
    // A sign with no parent has no world position to measure, so the view is left as it is.
    if (!view || !sign->getParent()) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float bottom = engine::Director::getInstance()->getVisibleOrigin().y;
    const float y = sign->getParent()->convertToWorldSpace(sign->getPosition()).y;
    // With a visible height of 1000 and a bottom of 0, the clear span runs from 250 to 750, ends
    // included. A sign at 900 is outside it, so the offset changes by 500 - 900 = -400 and the
    // sign ends up at 500. A sign at 700 moves nothing.
    if (y >= bottom + visible.height * CLEAR_BAND && y <= bottom + visible.height * (1 - CLEAR_BAND)) return;
    engine::Vec2 offset = view->getContentOffset();
    offset.y += bottom + visible.height / 2 - y;
    view->setContentOffset(offset, false);
}

// The trigger decides what the second argument of getTutorialMast means: a cleared stage for
// TRIGGER_MAP_OPENED, an area for the two unlock triggers.
enum ETutorialTrigger : int { TRIGGER_MAP_OPENED = 3, TRIGGER_MAP_UNLOCKED = 11, TRIGGER_AFTER_MAP_UNLOCK = 12 };

// The map treats these tutorials by their own rules.
using enum TutorialManager::TutorialId;

// A key of the player's gachaCountMap, not a TutorialId.
constexpr int TUTORIAL_GACHA_ID = 0;

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

// The event map and the normal map keep separate tutorial tables. A tutorial found here must be
// checked with isCompleted below, which makes the same choice, or its id would be looked up in the
// other map's progress.
TutorialSteps& steps() {
    if (GameData::getInstance()->isEventMap()) return *EventTutorialInfo::getInstance();
    return *TutorialInfo::getInstance();
}

bool isCompleted(int tutorialId) {
    if (GameData::getInstance()->isEventMap()) return EventTutorialInfo::getInstance()->isCompletedTutorial(tutorialId);
    return TutorialInfo::getInstance()->isCompletedTutorial(tutorialId);
}

// On the event map this is the event's own progress. lockButtonWithTutorial does not use it and
// reads the player's normal progress on either map.
int clearedStageId() {
    if (GameData::getInstance()->isEventMap())
        return GameManager::getInstance()->getEventStageInfo()->getClearedStageId();
    return me()->getClearedStageId();
}

int heldPieces() {
    return int(me()->myMipoData.getMyMipoIdList().size());
}

// Whether the tutorial gacha has been drawn.
bool drewTutorialGacha() {
    // Looked up with find, since operator[] would add an entry for a gacha that was never drawn.
    // An entry with a count of 0 still means not drawn.
    auto found = me()->gachaCountMap.find(TUTORIAL_GACHA_ID);
    return found != me()->gachaCountMap.end() && found->second != 0;
}

// The lottery's guide ends at the tap on its button, before the pieces roll: the map goes on once that lottery
// has shown its last prize, and at once when the guide ended without a draw.
void goOnAfterTheDraw(EventManager& events, const std::function<void()>& then) {
    // The flag is shared because the listeners run after this function has returned. The caller
    // must call this before it starts the tutorial, so that neither the roll's start nor the
    // tutorial's end can pass unheard.
    auto drawn = std::make_shared<bool>(false);
    events.addOneTimeListener(RollingUtil::STARTED_EVENT, [drawn](engine::EventCustom*) { *drawn = true; });
    events.addOneTimeListener(GameEvent::TUTORIAL_END, [&events, drawn, then](engine::EventCustom*) {
        if (!*drawn) {
            then();
            return;
        }
        // The wait for the prizes begins only when the guide ends with a roll under way. The
        // manager is captured by reference, so it must outlive the listeners it holds.
        events.addOneTimeListener(RollingUtil::ENDED_EVENT, [then](engine::EventCustom*) { then(); });
    });
}

}  // namespace

// Picks at most one tutorial, in a fixed order: the very first one, then that of the last cleared
// stage, then those of the newest area. The callback lets the caller go on with what follows. It
// runs at once when nothing is due and later when a tutorial is listened for, but some branches
// start a tutorial and return without ever calling it, so a caller must not count on it.
void MapWnd::checkAndPlayTutorial(const Callback& callback) {
    auto callBack = [callback] {
        if (callback) callback();
    };
    // Listening is only for a tutorial that has really started, so the callback runs once.
    auto startAndListen = [this, callback](TutorialMast* tutorial, const char* event) {
        // The tutorial may be null, because some cases below swap in another one by id and that
        // lookup can find nothing. The caller then goes on at once.
        if (!tutorial) {
            if (callback) callback();
            return;
        }
        // Registered before the start, so that an event raised while the tutorial is starting is
        // still heard.
        events_.addOneTimeListener(event, [callback](engine::EventCustom*) {
            if (callback) callback();
        });
        startTutorial(tutorial->tutorialId);
    };
    // After a failed stage no tutorial is played, not even the first one.
    if (getCreateCode() == StageResult::FAILED) {
        callBack();
        return;
    }
    // Asked of the normal table even on the event map: nothing else is offered until the first
    // tutorial is done. The callback is not run here.
    if (!TutorialInfo::getInstance()->isCompletedTutorial(TUTORIAL_FIRST)) {
        startTutorial(TUTORIAL_FIRST);
        return;
    }
    int stage = clearedStageId();
    TutorialMast* due = steps().getTutorialMast(TRIGGER_MAP_OPENED, stage);
    // The stage's tutorial counts only while it is not completed and the player has a record of
    // that stage being cleared. Otherwise the newest normal area gets its turn, first with its
    // unlock tutorial and then with the one that follows it.
    if (!due || isCompleted(due->tutorialId) || !me()->getPlayerClearedStageData(stage)) {
        int lastArea = me()->lastUnlockedNormalMapId;
        if (checkAndPlayMapUnlockTutorial(lastArea)) return;
        if (checkAndPlayMapUnlockAfterTutorial(lastArea)) {
            // This listener is added to the one that checkAndPlayMapUnlockAfterTutorial sets for
            // the news. Both wait for the same end of the tutorial.
            events_.addOneTimeListener(GameEvent::TUTORIAL_END, [callback](engine::EventCustom*) {
                if (callback) callback();
            });
            return;
        }
        callBack();
        return;
    }
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    switch (due->tutorialId) {
        case TUTORIAL_MAP_FIRST:
            // When the gift tutorial is already done, the forced tutorial takes this one's place.
            if (tutorials->isCompletedTutorial(TUTORIAL_MAP_GIFT)) {
                due = tutorials->getTutorialMast(FORCED_TUTORIAL_ID);
            }
            startAndListen(due, GameEvent::TUTORIAL_END);
            return;
        case TUTORIAL_PIECES:
            // A first clear of the newest stage with resources still to download puts the download
            // ahead of the tutorial. The tutorial is not started or logged here, so it stays due.
            // The callback runs while the dialog is still open, and downloadAddPending is set
            // before that.
            if (getCreateCode() == StageResult::FIRST_CLEAR_NEWEST &&
                GameManager::getInstance()->needsResourceDownload()) {
                downloadAddPending = true;
                openDialogToFront(DownloadAddDialog::create(), [](EResultCode) {
                    engine::log("DownloadAddDialog::create");
                    UiServices::get().flow.goToResourceDownload();
                });
                callBack();
                return;
            }
            // The variant depends on how far the player has already come. Holding 1 piece gives
            // TUTORIAL_PIECES_HELD, whether or not the gacha was drawn. Holding none after a draw
            // gives TUTORIAL_PIECES_AFTER_GACHA, and holding none without a draw keeps the
            // tutorial found by the stage.
            if (heldPieces() > 0) {
                due = tutorials->getTutorialMast(TUTORIAL_PIECES_HELD);
            } else if (drewTutorialGacha()) {
                due = tutorials->getTutorialMast(TUTORIAL_PIECES_AFTER_GACHA);
            }
            startAndListen(due, GameEvent::TUTORIAL_END);
            return;
        case TUTORIAL_LOTTERY:
            // The lottery is not explained to a player without pieces. Nothing is logged, so the
            // tutorial remains due for a later visit.
            if (heldPieces() == 0) {
                callBack();
                return;
            }
            goOnAfterTheDraw(events_, callBack);
            startTutorial(due->tutorialId);
            return;
        case TUTORIAL_DAILY_MISSION:
        case TUTORIAL_MISSION_SLIDE:
            // The news waits until the option dialog has closed, so that it does not open over the
            // guided step.
            events_.addOneTimeListener(GameEvent::CLOSE_DIALOG_OPTION, [this](engine::EventCustom*) {
                if (GameManager::getInstance()->getShowNewsAtMap()) checkAndDispNotice([] {});
            });
            // Only a tutorial that is skipped automatically leads on to the callback. One that is
            // really played is started without a listener for its end.
            if (!TutorialManager::isAutoSkipTutorial(due->tutorialId)) {
                startTutorial(due->tutorialId);
                return;
            }
            startAndListen(due, GameEvent::TUTORIAL_END);
            return;
        case TUTORIAL_MAP_SCROLL:
            scrollMap(
                1, [] {}, 1.67f);
            startTutorial(due->tutorialId);
            return;
        case TUTORIAL_TITLE:
            if (!ConfigInfo::getInstance()->checkConfigON(ConfigInfo::TUTORIAL_TITLE)) {
                callBack();
                return;
            }
            // The player already has a title, so the step is logged as done without being shown
            // and does not come up again.
            if (GameInfo::getInstance()->getTitleMast(me()->titleId)) {
                tutorials->reqSetTutorialLog(TUTORIAL_TITLE);
                callBack();
                return;
            }
            // This step and the account step are over when the option dialog closes, so they wait
            // for that event and not for TUTORIAL_END.
            startAndListen(due, GameEvent::CLOSE_DIALOG_OPTION);
            return;
        case TUTORIAL_ACCOUNT:
            // An account that is already connected needs no guide: the step is logged as done and
            // the caller goes on.
            if (me()->connectType != 0) {
                tutorials->reqSetTutorialLog(TUTORIAL_ACCOUNT);
                callBack();
                return;
            }
            startAndListen(due, GameEvent::CLOSE_DIALOG_OPTION);
            return;
        default:
            startAndListen(due, GameEvent::TUTORIAL_END);
            return;
    }
}

// Returns true when it has started a tutorial, which tells checkAndPlayTutorial to stop there.
// False means that the area has none or that it is completed.
bool MapWnd::checkAndPlayMapUnlockTutorial(int mapId) {
    TutorialMast* due = steps().getTutorialMast(TRIGGER_MAP_UNLOCKED, mapId);
    if (!due || isCompleted(due->tutorialId)) return false;
    startTutorial(due->tutorialId);
    // For this tutorial the area's follow-up is tried as soon as the option dialog closes. For the
    // others it is found by a later call of checkAndPlayTutorial, once this one is completed.
    if (due->tutorialId == TUTORIAL_UNLOCK_DIALOG) {
        events_.addOneTimeListener(GameEvent::CLOSE_DIALOG_OPTION,
                                   [this, mapId](engine::EventCustom*) { checkAndPlayMapUnlockAfterTutorial(mapId); });
    }
    return true;
}

// Reached in two ways: straight from checkAndPlayTutorial when the unlock tutorial is not due, or
// from the dialog listener above. The completion check keeps a follow-up that is already done from
// starting again.
bool MapWnd::checkAndPlayMapUnlockAfterTutorial(int mapId) {
    TutorialMast* due = steps().getTutorialMast(TRIGGER_AFTER_MAP_UNLOCK, mapId);
    if (!due || isCompleted(due->tutorialId)) return false;
    startTutorial(due->tutorialId);
    events_.addOneTimeListener(GameEvent::TUTORIAL_END, [this](engine::EventCustom*) {
        if (GameManager::getInstance()->getShowNewsAtMap()) checkAndDispNotice([] {});
    });
    return true;
}

// Prepares the button that a guided step needs, for instance by enabling one that
// lockButtonWithTutorial has locked. getTutorialFocusPart then finds the part to point at, so a
// new guide type needs a case in both, or in their sub-map counterparts.
void MapWnd::setUpButtonTutorial(int type) {
    switch (type) {
        case GUIDE_PIECES:
            footerPlayer->enabledButton("button_all:foot_mipo_1", true);
            // The pieces standing in the footer open the same way as the button, so they are made
            // tappable too. Empty places and pieces without a button sprite are passed over.
            for (Mipo* piece : footerMipos) {
                if (UiPart* button = piece ? piece->getButtonSprite() : nullptr) button->setButtonAction(true);
            }
            break;
        case GUIDE_GACHA:
            footerPlayer->enabledButton("button_all:foot_gacha_1", true);
            break;
        case GUIDE_GIFT: {
            // The chain below waits for a server answer and two dialogs. Each step holds this
            // reference, so the map cannot be freed before the last one has run.
            engine::RefPtr<MapWnd> self(this);
            events_.addOneTimeListener(GameEvent::CLOSE_DIALOG_GIFT_BOX, [self](engine::EventCustom*) {
                NoticeInfo::getInstance()->reqNoticeData([self](bool) {
                    self->dispLoginBonusDialog([self] {
                        self->dispBannerDialog([self] {
                            // The current step is read when the chain ends, not when it is set up,
                            // since it may have changed or the tutorial may be over by then.
                            if (TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial()) {
                                self->playTutorial(step->tutorialId);
                            }
                        });
                    });
                });
            });
            footerPlayer->enabledButton("button_all:foot_gift_1", true);
            footerPlayer->enabledButton("button_all:foot_otoku_1", true);
            footerPlayer->setBadge("badge_new_gift", giftBadgeCount, {255, 255, 255}, giftBadgeCount > 0);
            break;
        }
        case GUIDE_DAILY_MISSION:
            menuPlayer->setPartVisible("button_mission:mission_daily_1", true);
            menuPlayer->setPartVisible("layout_time:dailymission_1", true);
            break;
        case GUIDE_LOTTERY:
            // The button is made here, so this must come before getTutorialFocusPart looks for the
            // lottery's part.
            rollingButton = createRollingButton();
            events_.addOneTimeListener(GameEvent::CLOSE_DIALOG_MIPO_ROLL, [this](engine::EventCustom*) {
                if (TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial()) {
                    playTutorial(step->tutorialId);
                }
            });
            break;
        case GUIDE_DEALS:
            footerPlayer->enabledButton("button_all:foot_otoku_1", true);
            break;
        default:
            setUpButtonTutorialForSubMap(type);
            break;
    }
}

// Returns null when there is nothing to point at. The anime argument is an output: it is set to
// the small one first, and only the sub-map's own types can change it.
UiPart* MapWnd::getTutorialFocusPart(int type, int& anime) {
    anime = FOCUS_ANIME_SMALL;
    switch (type) {
        case GUIDE_STAGE: {
            TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial();
            // Without a current step, the end iterator stands in for a failed search, so one test
            // covers both a missing step and a stage that has no button on the map.
            auto button = step ? stageButtons.find(step->stage) : stageButtons.end();
            if (button == stageButtons.end()) return nullptr;
            return button->second->spriteOfPart(button->second->getMotionName());
        }
        case GUIDE_UNLOCK_SIGN: {
            // Only the normal map has a lock sign, and only while its page is built.
            UiPart* sign = mapUnlockButton ? mapUnlockButton->spriteOfPart(hitAreaPartName) : nullptr;
            if (sign) bringClearOfBars(scrollView, sign);
            return sign;
        }
        case GUIDE_PIECES:
            // With no pieces the guide points at the button. From the first piece on it points at
            // the character standing in the footer.
            return footerPlayer->spriteOfPart(heldPieces() == 0 ? "button_all:foot_mipo_1"
                                                                : "ch_footer:ch_footer_wait_1");
        case GUIDE_GACHA:
            return footerPlayer->spriteOfPart("button_all:foot_gacha_1");
        case GUIDE_GIFT:
            return footerPlayer->spriteOfPart("button_all:foot_gift_1");
        case GUIDE_DAILY_MISSION:
            return menuPlayer->spriteOfPart("button_mission:mission_daily_1");
        case GUIDE_LOTTERY: {
            // The part's name carries the number of pieces held: with 3 pieces it is
            // "button_rolling_3".
            const std::string part = printed("button_rolling_%d", heldPieces());
            return menuPlayer->spriteOfPart(part);
        }
        case GUIDE_OPTION:
            return menuPlayer->spriteOfPart("button_all:option_1");
        case GUIDE_DEALS:
            return footerPlayer->spriteOfPart("button_all:foot_otoku_1");
        case GUIDE_HEADER_1:
            return headerPlayer ? headerPlayer->spriteOfPart("ui_map_header_base_1") : nullptr;
        case GUIDE_HEADER_2:
            return headerPlayer ? headerPlayer->spriteOfPart("ui_map_header_base_2") : nullptr;
        case GUIDE_HEADER_3:
            return headerPlayer ? headerPlayer->spriteOfPart("ui_map_header_base_3") : nullptr;
        default:
            return getTutorialFocusPartForSubMap(type, anime);
    }
}

// Differs from getTutorialFocusPart for the pieces alone: the guide may point at the character,
// but the button is the footer's own in either case.
UiPart* MapWnd::getButtonForTutorial(int type) {
    if (type == GUIDE_PIECES) return footerPlayer->spriteOfPart("button_all:foot_mipo_1");
    int anime = 0;
    return getTutorialFocusPart(type, anime);
}

// Sets all four buttons from saved progress, on or off, so it can be called again whenever that
// progress changes. A new player with no cleared stage, draw or pieces has all four locked. A
// first draw opens the gacha button, and a piece in hand opens the pieces button, even before
// TUTORIAL_PIECES is completed.
void MapWnd::lockButtonWithTutorial() {
    if (!footerPlayer) return;
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    bool gifts = me()->getClearedStageId() > 0 || tutorials->isCompletedTutorial(TUTORIAL_MAP_GIFT);
    bool gacha = tutorials->isCompletedTutorial(TUTORIAL_PIECES) || drewTutorialGacha();
    bool pieces = tutorials->isCompletedTutorial(TUTORIAL_PIECES) || heldPieces() > 0;
    footerPlayer->enabledButton("button_all:foot_gift_1", gifts);
    footerPlayer->enabledButton("button_all:foot_otoku_1", gifts);
    footerPlayer->enabledButton("button_all:foot_gacha_1", gacha);
    footerPlayer->enabledButton("button_all:foot_mipo_1", pieces);
}
