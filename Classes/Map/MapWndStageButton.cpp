// Stage buttons: one small player per stage with its number, flags and lock state, the animations of an
// unlock and of flags won, and the stage dialogs that a tap opens.
#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Map/MapWnd.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Util/CommonUtil.h"

namespace {

// The cell of one digit for a look: grey on a locked button, gold on the great flag, white otherwise.
std::string digitCell(int look, int digit) {
    if (look == maprules::LOOK_GREAT_FLAG) return printed("ma_button_num_on_h_%d", digit);
    if (look == maprules::LOOK_LOCKED) return printed("ma_button_num_off_%d", digit);
    return printed("ma_button_num_on_%d", digit);
}

}  // namespace

int MapWnd::getLastPlayedStageId() {
    GameData* game = GameData::getInstance();
    if (game->isEventMap()) return game->getLastEventStageId();
    if (game->isDojoMap()) return game->getLastDojoStageId();
    return game->getLastNormalStageId();
}

UiAnime* MapWnd::makeStageButton(int stageId, bool greatFlagMode) {
    UiAnime* player = UiAnime::create("ma_common");
    if (!player) return nullptr;
    // Stored before the first play, as playStageButton finds the player through this map. emplace
    // keeps an entry that is already there, so the stage must not have a button yet.
    stageButtons.emplace(stageId, player);
    int look;
    EventInfo* events = EventInfo::getInstance();
    // Challenge stages off the event map have the rainbow look in both modes while the lottery
    // flag is off. With it on they look like other stages: the great flag in that mode, and
    // otherwise locked or unlocked, the bool serving as the look.
    if (!GameData::getInstance()->isEventMap() && events->isRainbowFlagChallengeStage(stageId)) {
        bool lottery = events->getLotteryFlag();
        if (greatFlagMode) {
            look = lottery ? maprules::LOOK_GREAT_FLAG : maprules::LOOK_RAINBOW_FLAG;
        } else {
            look = lottery ? int(isUnlockedStage(stageId)) : maprules::LOOK_RAINBOW_FLAG;
        }
    } else {
        look = greatFlagMode ? maprules::LOOK_GREAT_FLAG : int(isUnlockedStage(stageId));
    }
    playStageButton(stageId, maprules::ANIME_SHOWN, look);
    return player;
}

std::string MapWnd::getStageButtonAnimeName(int anime, int look, std::map<std::string, int>& parts, int shownStars,
                                            int nowStars) {
    return maprules::stageButtonAnimeName(anime, look, parts, shownStars, nowStars, getMapType());
}

// Plays one animation and sets up the face parts it names again. A stage without a button still
// runs onEnd, since callers chain further steps to it.
void MapWnd::playStageButton(int stageId, int anime, int look, Callback onEnd) {
    auto found = stageButtons.find(stageId);
    if (found == stageButtons.end()) {
        if (onEnd) onEnd();
        return;
    }
    UiAnime* player = found->second;
    int nowStars = getStageStarCount(stageId);
    // The last played stage is drawn with the star count from before the play until
    // finishResultChain resets it, so that flags just won appear through their animation.
    int shownStars = stageId == getLastPlayedStageId() ? GameData::getInstance()->getLastNumStar() : nowStars;
    std::map<std::string, int> parts;
    std::string name = getStageButtonAnimeName(anime, look, parts, shownStars, nowStars);
    if (onEnd) {
        player->setEndCallback([onEnd = std::move(onEnd)](engine::AnimePlayer*) { onEnd(); });
    } else {
        // Cleared because the same player is used again: a callback left from an earlier animation
        // would otherwise run at the end of this one.
        player->setEndCallback(nullptr);
    }
    player->play(name, 1, 0);
    Callback tap;
    // Taps are attached in these two animations; in the others the parts get an empty callback.
    // Whether taps are allowed is asked when the tap comes.
    if (anime == maprules::ANIME_SHOWN || anime == maprules::ANIME_CURRENT) {
        tap = [this, stageId, look] {
            if (!isTapable()) return;
            dispStageDialog(stageId);
            if (look == maprules::LOOK_RAINBOW_FLAG) rainbowStageId = stageId;
        };
    }
    StageMast* mast = GameData::getInstance()->isEventMap() ? EventStageInfo::getInstance()->getStageMast(stageId)
                                                            : StageInfo::getInstance()->getStageMast(stageId);
    int stageNumber = mast ? mast->stageNumber : 0;
    for (const auto& [part, partLook] : parts) initStageButton(player, part.c_str(), partLook, stageNumber, tap);
}

void MapWnd::initStageButton(UiAnime* player, const char* part, int look, int stageNumber, Callback onTap) {
    UiAnime* face = player->playerOfPart(part);
    if (!face) return;
    face->resetPartCells();
    // A face is set up again on each play, so the digit parts of all three lengths are hidden
    // before those for this number are shown: 42 uses num_2digit_1 and num_2digit_2.
    CommonUtil::HideParts(face, "num_1digit_%d", 1, 1);
    CommonUtil::HideParts(face, "num_2digit_%d", 1, 2);
    CommonUtil::HideParts(face, "num_3digit_%d", 1, 3);
    std::vector<int> digits = maprules::digitsFromRight(stageNumber);
    int count = int(digits.size());
    for (int i = 1; i <= count; ++i) {
        std::string digitPart = printed("num_%ddigit_%d", count, i);
        face->setPartCell(digitPart, "ma_num_map", digitCell(look, digits[size_t(i - 1)]));
        face->setPartVisible(digitPart, true);
    }
    makeButtonScroll(player, part, std::move(onTap));
    player->enabledButtonForce(part, look != maprules::LOOK_LOCKED);
}

UiPart* MapWnd::makeButtonScroll(UiAnime* player, const char* part, Callback onTap) {
    UiPart::Callback tap;
    // An empty onTap is passed on as an empty callback, so that the wrapper below does not call a
    // function that is not there.
    if (onTap) {
        tap = [this, onTap = std::move(onTap)](UiPart*) {
            // A finger that dragged the map is not a tap.
            if (scrollView && scrollView->isTouchMoved()) return;
            onTap();
        };
    }
    return player->makeButton(part, std::move(tap), false, false);
}

// The button first plays its opening and then changes to ANIME_CURRENT, the play that makes it
// tappable. onEnd runs between the two, so the result chain goes on from the end of the opening.
void MapWnd::playStageButtonUnlock(int stageId, Callback onEnd) {
    playStageButton(stageId, maprules::ANIME_OPEN, maprules::LOOK_UNLOCKED, [this, stageId, onEnd = std::move(onEnd)] {
        if (onEnd) onEnd();
        playStageButton(stageId, maprules::ANIME_CURRENT, maprules::LOOK_UNLOCKED);
    });
    AudioManager::getInstance()->playSE(AudioManager::SE_STAGEUNLOCK);
}

void MapWnd::playStageButtonStarGet(int stageId, Callback onEnd) {
    int old = GameData::getInstance()->getLastNumStar();
    int now = getStageStarCount(stageId);
    // Without a gain the chain goes on at once, with neither animation nor sound.
    if (old >= now) {
        if (onEnd) onEnd();
        return;
    }
    // Going from 2 stars to 4 plays the flag animation in the unlocked look with the special
    // sound, then settles on the great flag look; 5 settles on the rainbow look, and 3 stays
    // unlocked.
    int after = now == 5 ? maprules::LOOK_RAINBOW_FLAG : now == 4 ? maprules::LOOK_GREAT_FLAG : maprules::LOOK_UNLOCKED;
    playStageButton(stageId, maprules::ANIME_FLAG_GET, maprules::LOOK_UNLOCKED,
                    [this, stageId, after, onEnd = std::move(onEnd)] {
                        if (onEnd) onEnd();
                        playStageButton(stageId, maprules::ANIME_CURRENT, after);
                        if (after == maprules::LOOK_RAINBOW_FLAG) rainbowStageId = stageId;
                    });
    AudioManager::getInstance()->playSE(now >= 4 ? AudioManager::SE_FLAG_SP : AudioManager::SE_FLAG);
}

// The flags come first. After a first clear of the newest stage or of a map's end, onEnd is handed
// to moveBackFriendIcon; in other cases, or when the stage has no entry, it runs directly.
void MapWnd::playFlagOnStageBtn(Callback onEnd) {
    int stageId = getLastPlayedStageId();
    playStageButtonStarGet(stageId, [this, onEnd = std::move(onEnd)] {
        ECreateCode code = getCreateCode();
        if (code == StageResult::FIRST_CLEAR_NEWEST || code == StageResult::FIRST_CLEAR_MAP_END) {
            if (StageMast* mast = StageInfo::getInstance()->getStageMast(getLastPlayedStageId())) {
                moveBackFriendIcon(mast->mapId, mast->stageId, onEnd);
                return;
            }
        }
        if (onEnd) onEnd();
    });
}

// Common answers for the stage dialogs: a shop change opens the same dialog anew through again, a
// code in closeCodes closes the map window with that code, and other codes leave the map open. The
// function and the list are moved into the callback because the dialog answers later.
void MapWnd::openStageDialog(BaseWnd* dialog, std::function<void()> again, std::vector<EResultCode> closeCodes) {
    openDialogUnderHeader(dialog,
                          [this, again = std::move(again), closeCodes = std::move(closeCodes)](EResultCode code) {
                              if (code == RESULT_SHOP_CHANGED) {
                                  again();
                                  return;
                              }
                              for (EResultCode closing : closeCodes) {
                                  if (code == closing) {
                                      close(code);
                                      return;
                                  }
                              }
                          });
}

void MapWnd::dispStageDialog(int stageId) {
    BaseWnd* dialog = StageInfoDialog::createWithStageId(stageId);
    openStageDialog(dialog, [this, stageId] { dispStageDialog(stageId); },
                    {RESULT_START_STAGE, RESULT_RETURN_TO_MAP, RESULT_RAINBOW_DAY_CHANGED});
}

void MapWnd::dispTrialStageDialog(int stageId) {
    BaseWnd* dialog = TrialStageInfoDialog::createWithStageId(stageId);
    openStageDialog(dialog, [this, stageId] { dispTrialStageDialog(stageId); },
                    {RESULT_START_STAGE, RESULT_RETURN_TO_MAP, RESULT_RAINBOW_DAY_CHANGED});
}

// RESULT_RETURN_TO_MAP is not among the closing codes here or for the dojo, so that answer leaves
// this window open, where the normal and trial dialogs close it.
void MapWnd::dispFestStageDialog(int stageId) {
    BaseWnd* dialog = FestStageInfoDialog::createWithStageId(stageId);
    openStageDialog(dialog, [this, stageId] { dispFestStageDialog(stageId); },
                    {RESULT_START_STAGE, RESULT_RAINBOW_DAY_CHANGED});
}

void MapWnd::dispDojoStageDialog(int stageId) {
    BaseWnd* dialog = DojoStageInfoDialog::createWithStageId(stageId);
    openStageDialog(dialog, [this, stageId] { dispDojoStageDialog(stageId); },
                    {RESULT_START_STAGE, RESULT_RAINBOW_DAY_CHANGED});
}
