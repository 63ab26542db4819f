// The great-flag and rainbow-flag looks of the stage buttons: the first time an area has all its flags the map
// scrolls there, turns its buttons gold one after another and explains the great flag; a new rainbow challenge
// drawn by the server turns its stage rainbow, and the one before it back to gold.
#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Map/AreaDialogs.h"
#include "Map/MapWnd.h"
#include "Util/CommonUtil.h"

namespace {

// Gap between one button's change and the next: stage index i starts 5 * i frames after the first,
// so the third button starts at frame 10.
constexpr int GREAT_FLAG_STEP_FRAMES = 5;
// Both rainbow delays count from the same moment, when the overlay is started: the effect on the
// stage comes at frame 70 and the button's own change at frame 100, 30 frames later.
constexpr int RAINBOW_STAGE_FRAMES = 70;
constexpr int RAINBOW_BUTTON_FRAMES = 100;
constexpr const char* RAINBOW_TAG = "rainbow_icon_tag";
// Over the map and its menus, under the dialogs opened in front.
constexpr int RAINBOW_OVERLAY_Z = 900;

// Event stages are held apart from the normal ones, so the same area number has to be looked up in
// the table that fits the current map.
std::vector<StageMast*> areaStages(int mapId) {
    if (GameData::getInstance()->isEventMap()) {
        return GameManager::getInstance()->getEventStageInfo()->getStageMastList(mapId);
    }
    return StageInfo::getInstance()->getStageMastList(mapId);
}

// Whether the great-flag introduction is still due.
bool greatFlagTutorialDue() {
    // A tutorial without a master row counts as not due, which also keeps
    // checkAndChangeGreatFlagMode from changing any button.
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    return tutorials->tutorialMastMap.find(TutorialManager::TUTORIAL_GREAT_FLAG) &&
           !tutorials->isCompletedTutorial(TutorialManager::TUTORIAL_GREAT_FLAG);
}

// A one-off effect that leaves its parent when it ends.
UiAnime* playOnce(const std::string& motion, std::function<void()> onEnd = nullptr) {
    // On a null return onEnd has not run and never will, so a caller whose flow hangs on it must
    // go on by itself. Otherwise the caller has to add the player to a parent.
    UiAnime* player = UiAnime::create("ma_common");
    if (!player) return nullptr;
    player->setEndCallback([onEnd = std::move(onEnd)](engine::AnimePlayer* self) {
        // Removal from the parent may drop the last reference while this callback is still
        // running; the extra one keeps the player alive until it returns.
        engine::RefPtr<engine::AnimePlayer> keep(self);
        if (onEnd) onEnd();
        self->removeFromParent();
    });
    player->play(motion, 1, 0);
    return player;
}

}  // namespace

// Only the first area found gets the scroll and the button-by-button change. With areas 3, 5 and 8
// complete, 3 is animated, then 5 and 8 take the gold look at once, out of step with no one
// waiting for them. The continuation runs on every path, at once when nothing is due.
void MapWnd::checkAndChangeGreatFlagMode(Callback then) {
    if (!greatFlagTutorialDue()) {
        if (then) then();
        return;
    }
    std::vector<int> areas;
    for (MapMast* map : mapMasts) {
        if (isGreatFlagMode(map->mapId)) areas.push_back(map->mapId);
    }
    if (areas.empty()) {
        if (then) then();
        return;
    }
    changeGreatFlagMode(areas.front(), [this, areas, then = std::move(then)] {
        for (size_t i = 1; i < areas.size(); ++i) {
            for (StageMast* stage : areaStages(areas[i])) {
                playStageButton(stage->stageId, maprules::ANIME_CURRENT, maprules::LOOK_GREAT_FLAG);
            }
        }
        openDialogToFront(GreatFlagDialog::create(), [this, then](EResultCode) { playGreatFlagTutorial(then); });
    });
}

// The menus are hidden and taps are off from the scroll until the last button has changed, so the
// continuation passed down must be called on every path or the map stays locked.
void MapWnd::changeGreatFlagMode(int mapId, Callback then) {
    setVisibleUI(false);
    setTapable(false);
    scrollMap(
        mapId,
        [this, mapId, then = std::move(then)] {
            playStageButtonGreatFlagMode(mapId, [this, then] {
                setVisibleUI(true);
                setTapable(true);
                if (then) then();
            });
        },
        1.0f);
}

// An area without stages answers at once. Otherwise the continuation is copied into each step,
// because the steps outlive this call and the reference.
void MapWnd::playStageButtonGreatFlagMode(int mapId, const Callback& then) {
    std::vector<StageMast*> stages = areaStages(mapId);
    if (stages.empty()) {
        if (then) then();
        return;
    }
    for (size_t i = 0; i < stages.size(); ++i) {
        int stageId = stages[i]->stageId;
        // The button that starts last carries the continuation; it runs just before that button
        // takes its lasting gold look.
        bool last = i + 1 == stages.size();
        auto change = [this, stageId, last, then] {
            playStageButton(stageId, maprules::ANIME_GREAT_FLAG_CHANGE, maprules::LOOK_UNLOCKED,
                            [this, stageId, last, then] {
                                if (last && then) then();
                                playStageButton(stageId, maprules::ANIME_CURRENT, maprules::LOOK_GREAT_FLAG);
                            });
            AudioManager::getInstance()->playSE(AudioManager::SE_SUGOIFLAG);
        };
        if (i == 0) {
            change();
        } else {
            CommonUtil::DelayFrame(this, change, GREAT_FLAG_STEP_FRAMES * int(i));
        }
    }
}

void MapWnd::playGreatFlagTutorial(Callback then) {
    if (greatFlagTutorialDue() && !GameData::getInstance()->isEventMap()) {
        if (then) {
            // The listener is registered before the tutorial starts, so its completion cannot be
            // missed. On an event map no tutorial starts here and the flow goes straight on.
            events_.addOneTimeListener(GameEvent::TUTORIAL_COMPLETED,
                                       [then = std::move(then)](engine::EventCustom*) { then(); });
        }
        startTutorial(TutorialManager::TUTORIAL_GREAT_FLAG);
        return;
    }
    if (then) then();
}

void MapWnd::checkAndChangeRainbowFlagMode(Callback then) {
    EventInfo* events = EventInfo::getInstance();
    if (events->getLotteryFlag() && !events->getRainbowFlagChallengeDataList().empty()) {
        // The old stage goes back to gold first, since the change below overwrites rainbowStageId
        // and the old number would be lost.
        revertRainbowFlagMode();
        changeRainbowFlagMode([then = std::move(then)] {
            // The lottery flag is cleared only when the change has ended, not when it starts.
            EventInfo::getInstance()->setLotteryFlag(false);
            if (then) then();
        });
        return;
    }
    if (events->getRainbowFlagChallengeDataList().empty()) revertRainbowFlagMode();
    events->setLotteryFlag(false);
    if (then) then();
}

void MapWnd::revertRainbowFlagMode() {
    // 0 means no stage is recorded as rainbow, so calling this twice in a row is harmless.
    if (rainbowStageId == 0) return;
    playStageButton(rainbowStageId, maprules::ANIME_CURRENT, maprules::LOOK_GREAT_FLAG);
    rainbowStageId = 0;
    if (!mapLayer) return;
    while (engine::Node* tag = mapLayer->getChildByName(RAINBOW_TAG)) tag->removeFromParent();
}

void MapWnd::changeRainbowFlagMode(Callback then) {
    const auto& table = EventInfo::getInstance()->getRainbowFlagChallengeDataList();
    StageMast* mast = table.empty() ? nullptr : StageInfo::getInstance()->getStageMast(table.begin()->first);
    if (!mast) {
        // A challenge outside the normal map has nothing to show here.
        if (then) then();
        return;
    }
    // Unlike the gold change, this one puts back the tap state it found, so a map already locked
    // by its caller stays locked.
    bool wasTapable = isTapable();
    setVisibleUI(false);
    setTapable(false);
    scrollMap(
        mast->mapId,
        [this, wasTapable, then = std::move(then)] {
            playStageButtonRainbowFlagMode([this, wasTapable, then] {
                setVisibleUI(true);
                setTapable(wasTapable);
                if (then) then();
            });
        },
        1.0f);
}

void MapWnd::playStageButtonRainbowFlagMode(Callback then) {
    std::vector<int> stages;
    for (const auto& [stageId, cleared] : EventInfo::getInstance()->getRainbowFlagChallengeDataList()) {
        // Cleared challenges and stages without a button on this map are left out; if none remain,
        // the continuation runs at once and the menus return.
        if (!cleared && stageButtons.count(stageId)) stages.push_back(stageId);
    }
    if (stages.empty()) {
        if (then) then();
        return;
    }
    if (UiAnime* overlay = playOnce("anm_rainbow_all/rainbow_all")) addChild(overlay, RAINBOW_OVERLAY_Z);
    // Only the first stage's effect carries the continuation.
    const Callback firstStep = std::move(then);
    for (size_t i = 0; i < stages.size(); ++i) {
        int stageId = stages[i];
        Callback first = i == 0 ? firstStep : nullptr;
        // Every stage gets the same delay, so several stages change together rather than one after
        // another.
        CommonUtil::DelayFrame(
            this,
            [this, stageId, first] {
                UiAnime* effect = playOnce("anm_stage_rainbow/stage_rainbow", first);
                if (!effect) {
                    // Without the effect there is no end to wait for, so the flow goes on here;
                    // otherwise the menus would stay hidden and taps off.
                    if (first) first();
                    return;
                }
                // The position is in the map layer's own space, so the effect must be a child of
                // that layer, where it is drawn just below the friends' icons.
                effect->setPosition(convertStageBtnPosToMapPos(stageId));
                mapLayer->addChild(effect, FRIEND_ICON_Z - 1);
            },
            RAINBOW_STAGE_FRAMES);
        CommonUtil::DelayFrame(
            this,
            [this, stageId] {
                playStageButton(stageId, maprules::ANIME_RAINBOW_FLAG_CHANGE, maprules::LOOK_UNLOCKED, [this, stageId] {
                    playStageButton(stageId, maprules::ANIME_CURRENT, maprules::LOOK_RAINBOW_FLAG);
                    rainbowStageId = stageId;
                });
            },
            RAINBOW_BUTTON_FRAMES);
    }
}
