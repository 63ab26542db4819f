// What the normal map places on its pages and its menu besides the stages: the reward bags of a bag event,
// the area-mission button that follows the area in view, and the skip airship over the trial area.
#include <cstdio>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Mission/AreaMissionDialog.h"
#include "Map/MapBagButton.h"
#include "Map/MapWndNormal.h"
#include "Map/Stage/SkipDialogs.h"
#include "UI/NumberSpriteCell.h"
#include "UI/RewardListDialogs.h"
#include "Util/CommonUtil.h"
#include "Util/TimeUnits.h"

namespace {

// Above the pages and bridges of the areas, whose order is at most 1, and below the clouds at 200.
constexpr int BAG_Z = 120;
// A bag stands beside its stage's button toward the page's middle, in the place of the friends' icon it hides.
constexpr float BAG_BESIDE = 110;
constexpr float BAG_RISE = 43;
constexpr const char* BAG_BODY = "body";
// With 999 ms or less left, whole seconds come to 0, so the limit counts as passed. At 1000 ms the
// clock still shows one second.
constexpr int64_t LAST_SECOND_MS = 999;
// A longer time is cut to this number: with 120 days left the bag shows 99.
constexpr int MAX_BAG_DAYS = 99;
// One button in three parts: this one stays in place and can be tapped, while the other two play
// the slide in and the slide out.
constexpr const char* MISSION_BUTTON = "anm_missionbutton:button_act_1";
constexpr const char* MISSION_IN = "anm_missionbutton:button_in";
constexpr const char* MISSION_OUT = "anm_missionbutton:button_out";

int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

std::vector<RewardBagData> bagRewards(const PouchRewardList& pairs) {
    std::vector<RewardBagData> rewards;
    for (const auto& [commodityId, count] : pairs) rewards.emplace_back(commodityId, -1, count);
    return rewards;
}

// An event that cannot be found counts as type 1. The code here singles out type 2 alone for other
// motions, so such a bag gets the ordinary look.
int bagEventType(int64_t seq) {
    MapPouchData* event = EventInfo::getInstance()->getMapPouchData(seq);
    return event ? event->getEventType() : 1;
}

}  // namespace

// --- Reward bags --------------------------------------------------------------------------------------------

MapBagButton::~MapBagButton() = default;

void MapBagButton::setPlayer(UiAnime* bag) {
    player = bag;
}

// Shows whole days while at least one is left, then the remaining time, then hides the bag. With
// 90,000,000 ms left the division gives 1 and the day number shows; with 3,600,000 ms it gives 0
// and the clock is set from 3600 seconds.
void MapBagButton::update() {
    // A hidden bag is left alone, so one whose time has run out does not come back.
    if (player && !player->isVisible()) return;
    int64_t left = endDate - now();
    int days = int(left / DAY_MS);
    if (days >= 1) {
        if (timeCell) timeCell->setVisible(false);
        if (dayCell) {
            dayCell->setNumber(days > MAX_BAG_DAYS ? MAX_BAG_DAYS : days);
            dayCell->setVisible(true);
        }
        return;
    }
    if (left > LAST_SECOND_MS) {
        if (dayCell) dayCell->setVisible(false);
        if (timeCell) {
            timeCell->setNumber(int(CommonUtil::getTimeFormat(left / 1000)));
            timeCell->setVisible(true);
        }
        return;
    }
    // The limit has passed: the bag goes, its record stays.
    if (player) player->setVisible(false);
    if (dayCell) dayCell->setVisible(false);
    if (timeCell) timeCell->setVisible(false);
}

// Works in two passes: the first makes the missing bags for the whole event, whatever their area,
// and the second puts those of this area on the map. Since a bag is kept when its page goes,
// building the page again only has to attach it.
void MapWndNormal::updateMapBag(int areaId) {
    EventInfo* events = EventInfo::getInstance();
    if (!events->getMapPouchData()) return;
    for (const auto& [stageId, record] : events->getMapPouchStageDataList()) {
        // makeMapBag stores nothing for a bag whose time is up, so that stage is simply tried
        // again on the next call.
        if (!mapBagButtons.count(stageId) && !record->getReceivedFlag()) makeMapBag(stageId);
    }
    for (StageMast* stage : StageInfo::getInstance()->getStageMastList(areaId)) {
        MapPouchStageData* record = events->getMapPouchStageDataList(stage->stageId);
        auto bag = mapBagButtons.find(stage->stageId);
        if (!record || record->getReceivedFlag() || bag == mapBagButtons.end()) continue;
        UiAnime* player = bag->second->getPlayer();
        // A player that has a parent is already on the map, and adding it a second time must be
        // avoided.
        if (!player || player->getParent()) continue;
        player->setPosition(getIconPosition(areaId, stage->stageId));
        // The offset moves the body part only; the player itself stays at the icon position. A
        // side of -1 gives an offset of -110 across and 43 up.
        player->setPartOffset(BAG_BODY, {getIconSide(areaId, stage->stageId) * BAG_BESIDE, BAG_RISE});
        mapLayer->addChild(player, BAG_Z);
    }
}

// Makes a bag and files it in mapBagButtons without placing it on the map, which is left to
// updateMapBag. Returns null when there is no record, the limit has passed or the player cannot be
// created.
UiAnime* MapWndNormal::makeMapBag(int stageId) {
    MapPouchStageData* record = EventInfo::getInstance()->getMapPouchStageDataList(stageId);
    if (!record || record->getLimitDate() - now() <= LAST_SECOND_MS) return nullptr;
    auto bag = std::make_unique<MapBagButton>();
    UiAnime* player = UiAnime::create(getDataKey());
    if (!player) return nullptr;
    const int eventType = bagEventType(record->getMapPouchEventSeq());
    // A player has its parts once it plays its layout.
    player->play(eventType == 2 ? "ma_rewardbag_be/wait_stage_be" : "ma_rewardbag/wait_stage", 0, 0);
    if (player->hasPart("ch")) player->removeAllChildNode("ch");
    player->setPartVisible("ch_0000_r", false);
    if (!record->rewardList.empty())
        CommonUtil::changeItemIcon(player, "ui_gifticon", record->rewardList[0].first, 0, false);
    if (UiAnime* time = player->playerOfPart("num_time:num_time_mission_1")) {
        bag->timeCell = CommonUtil::MakeNumberSpriteCell(time, CommonUtil::NSC_TIME_MISSION, 0, 6);
        if (bag->timeCell) {
            time->addChild(bag->timeCell);
            // Both number cells start hidden, and the update call further down shows the one that
            // fits the time left.
            bag->timeCell->setVisible(false);
        }
    }
    if (UiAnime* day = player->playerOfPart("num_time:num_time_event_1")) {
        bag->dayCell = CommonUtil::MakeNumberSpriteCell(day, CommonUtil::NSC_TIME_FLAG, 0, 2);
        if (bag->dayCell) {
            day->addChild(bag->dayCell);
            bag->dayCell->setVisible(false);
        }
    }
    player->resumeAnimeAt(0);
    makeHubButton(player, "button_hit_area", [this, stageId, eventType] {
        // The record is looked up again at the tap instead of being kept from the making of the
        // bag, and the tap does nothing if it has gone by then.
        MapPouchStageData* bagRecord = EventInfo::getInstance()->getMapPouchStageDataList(stageId);
        if (!bagRecord) return;
        // The list names the stage before the bag's; a bag on the first stage names its own.
        StageInfo* stages = StageInfo::getInstance();
        const StageMast* named = stages->getStageMast(stageId - 1);
        if (!named) named = stages->getStageMast(stageId);
        const int stageNumber = named ? named->stageNumber : 0;
        openDialogToFront(
            RewardBagListDialog::createWithRewardBagData(eventType, stageNumber, bagRewards(bagRecord->rewardList)),
            nullptr);
    });
    bag->setPlayer(player);
    // The end date has to be set before update, which works out the time left from it.
    bag->setEndDate(record->getLimitDate());
    bag->update();
    // From here the map owns the bag, and updateMapBags reaches it on each time event.
    mapBagButtons[stageId] = std::move(bag);
    return player;
}

void MapWndNormal::updateMapBags() {
    // Bags whose page is not built are updated too, so they are correct when they return to the
    // map.
    for (auto& [stageId, bag] : mapBagButtons) bag->update();
}

// Opens the bag won by the last play. Whatever happens, the chain of result steps goes on through
// then: at once when there is no bag, otherwise after the reward dialog closes.
void MapWndNormal::dispOpenMapBag(Callback then) {
    GameData* game = GameData::getInstance();
    // The bag stands on the stage after the one just played: finishing stage 12 opens the bag on
    // 13.
    int stageId = getLastPlayedStageId() + 1;
    EventInfo* events = EventInfo::getInstance();
    MapPouchGetData* got = events->getMapPouchGetData(stageId);
    MapPouchStageData* record = events->getMapPouchStageDataList(stageId);
    if (!got || !record) {
        if (then) then();
        return;
    }
    // Marked before the animation starts, so that a page built meanwhile neither places the bag
    // again nor hides the friends' icon for it.
    record->setReceivedFlag(true);
    auto bag = mapBagButtons.find(stageId);
    if (bag != mapBagButtons.end() && bag->second->getPlayer()) bag->second->getPlayer()->removeFromParent();
    // The stage's area is looked up in the event table on an event map, except for a ranking fest,
    // which uses the normal stages.
    bool eventMap = game->isEventMap() && !events->isRankingFest(game->getLastEventId());
    int areaId = eventMap ? EventStageInfo::getInstance()->getStageMast(stageId)->mapId
                          : StageInfo::getInstance()->stageMastMap.at(stageId).mapId;
    // The friends' icon that the bag hid shows again.
    if (containFriendsIcon(areaId, stageId)) {
        if (UiAnime* icon = friendIcons.at(areaId).at(stageId)->iconPlayer) icon->setVisible(true);
    }
    const int eventType = bagEventType(record->getMapPouchEventSeq());
    UiAnime* opening = UiAnime::create(getDataKey());
    // Played once, not looped, because the dialog waits for the animation's end callback.
    opening->play(eventType == 2 ? "anm_rewardbag_be/open_beginner" : "anm_rewardbag/open_normal", 1, 0);
    addChild(opening);
    std::vector<RewardBagData> rewards = bagRewards(got->rewardList);
    opening->setEndCallback([this, rewards, then = std::move(then)](engine::AnimePlayer*) {
        openDialogToFront(RewardBagGetListDialog::createWithRewardBagData(rewards), [then](EResultCode) {
            if (then) then();
        });
    });
}

// --- The area-mission button --------------------------------------------------------------------------------

void MapWndNormal::playMissionButtonMotion(const char* part, int areaId, const char* motion, bool loop,
                                           std::function<void()> onEnd) {
    UiAnime* button = menuPlayer->playerOfPart(part);
    if (!button) return;
    // The end callback is replaced on each call, even by none, so that one left from an earlier
    // motion of this part cannot run at the end of the new one.
    if (onEnd) {
        button->setEndCallback([onEnd = std::move(onEnd)](engine::AnimePlayer*) { onEnd(); });
    } else {
        button->setEndCallback(nullptr);
    }
    button->play(motion, loop ? 0 : 1, 0);
    if (UiAnime* face = button->playerOfPart("button_mission_dummy")) {
        face->playRange("button_mission_area/mission_001", 0, 0, 1);
        // Noted before the picture is asked for, since the answer is compared with this entry to
        // see whether the part still wants that area.
        missionFaces_[part] = areaId;
        showMissionFace(part, areaId);
    }
    button->resumeAnimeAt(0);
}

// Looked up anew on each call instead of being kept, as a picture may arrive long after it was
// asked for. Null when the button or its face is not there.
UiAnime* MapWndNormal::missionFace(const std::string& part) const {
    UiAnime* button = menuPlayer->playerOfPart(part);
    return button ? button->playerOfPart("button_mission_dummy") : nullptr;
}

// The face waits hidden for the area's picture, so that a frame neither decodes it nor shows another area's.
void MapWndNormal::showMissionFace(const std::string& part, int areaId) {
    UiAnime* face = missionFace(part);
    if (!face) return;
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::string file = ResourcesManager::areaMissionFile(areaId);
    // This branch also ends the asynchronous path: when the picture has arrived, showMissionFace
    // is called again and finds it in the cache.
    if (cache.hasTexture(file)) {
        face->changeCellMapTexture("ui_mission", ResourcesManager::getInstance()->getAreaMissionTexture(areaId));
        face->setVisible(true);
        return;
    }
    face->setVisible(false);
    cache.addImageAsync(
        file,
        [map = WeakRef<MapWndNormal>(this, pageReads_), part, areaId](engine::Texture2D* picture) {
            engine::RefPtr<MapWndNormal> still = map.lock();
            if (!still) return;
            auto shown = still->missionFaces_.find(part);
            // The part may have moved on to another area while the picture loaded. If area 4 was
            // asked for and then area 5, the picture of area 4 leaves the face alone.
            if (shown == still->missionFaces_.end() || shown->second != areaId) return;
            if (picture) return still->showMissionFace(part, areaId);
            // A picture that is not there leaves the layout's own face.
            if (UiAnime* face = still->missionFace(part)) face->setVisible(true);
        },
        pageReads_.token().lock());
}

void MapWndNormal::activateMissionButton() {
    UiAnime* button = menuPlayer->playerOfPart(MISSION_BUTTON);
    if (!button) return;
    // This runs again for each area that comes into view, so the earlier tap handler is cleared
    // before a new one is added.
    button->clearButton();
    playMissionButtonMotion(MISSION_BUTTON, viewMapId, "anm_missionbutton/button_act", true, nullptr);
    makeHubButton(button, "button_mission_dummy",
                  [this] { openDialogUnderHeader(AreaMissionDialog::createWithAreaId(viewMapId), nullptr); });
    // Has to follow the motion started above, because it may stop that motion at its first frame
    // when there is nothing to receive.
    updateAreaMissionButton();
}

// Called on each scroll step, so it returns at once while the area stays the same. Over a locked
// area the button keeps showing the last unlocked one.
void MapWndNormal::setAreaMissionButton(int areaId) {
    if (areaId == viewMapId || !me() || !me()->isUnlockedMap(areaId)) return;
    int old = viewMapId;
    // Set before any motion starts, because activateMissionButton reads it, also from the end
    // callback below.
    viewMapId = areaId;
    // Until the slide tutorial is completed the button changes its area without sliding, and its
    // visibility is left as it is.
    if (!TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_MISSION_SLIDE)) {
        activateMissionButton();
        return;
    }
    menuPlayer->setPartVisible(MISSION_IN, true);
    // The sliding part already carries the new area. When it has arrived, the fixed part takes its
    // place and becomes tappable.
    playMissionButtonMotion(MISSION_IN, areaId, "anm_missionbutton/button_in", false, [this] {
        menuPlayer->setPartVisible(MISSION_BUTTON, true);
        menuPlayer->setPartVisible(MISSION_IN, false);
        activateMissionButton();
    });
    // An old id of 0 means no area was shown yet, so nothing slides out and no sound plays. Going
    // from area 3 to 4, the outgoing part shows area 3 while the incoming one shows area 4.
    if (old != 0) {
        menuPlayer->setPartVisible(MISSION_BUTTON, false);
        menuPlayer->setPartVisible(MISSION_OUT, true);
        playMissionButtonMotion(MISSION_OUT, old, "anm_missionbutton/button_out", false,
                                [this] { menuPlayer->setPartVisible(MISSION_OUT, false); });
        if (menuPlayer->isVisible()) AudioManager::getInstance()->playSE(AudioManager::SE_AREASCROLL);
    }
}

void MapWndNormal::updateAreaMissionButton() {
    UiAnime* button = menuPlayer->playerOfPart(MISSION_BUTTON);
    if (!button) return;
    // Brings back the effects that an earlier call hid, in case there is now a reward to receive.
    button->resetPartVisibility();
    // With nothing to receive, the glow is hidden and the button rests on its first frame.
    if (!me()->hasUnreceiveClearAreaMission(viewMapId)) {
        button->setPartVisible("effect_1", false);
        button->setPartVisible("eff_flare_rot_2:eff_flare_rot_2", false);
        button->setFrame(0);
        button->pauseAnime();
    }
    if (UiAnime* face = button->playerOfPart("button_mission_dummy")) {
        face->setPartVisible("ui_badge_fin", me()->isAreaMissionComplete(viewMapId));
    }
}

// --- The skip airship ---------------------------------------------------------------------------------------

UiAnime* MapWndNormal::makeSkipAirShip(int areaId) {
    PlayerData* player = me();
    int trialMap = player->getTrialMapId();
    ECreateCode code = getCreateCode();
    // After these results the area from before is used, so the ship is built where it stood when
    // the stage was played. A first clear counts only when the stage after the cleared one has a
    // boss mission.
    if (code == StageResult::FIRST_CLEAR_NEWEST &&
        GameManager::getInstance()->hasBossMission(player->getClearedStageId() + 1)) {
        trialMap = player->getOldTrialMapId();
    } else if (code == StageResult::TRIAL) {
        trialMap = player->getOldTrialMapId();
    }
    if (areaId != trialMap) return nullptr;
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    // The data may still be loaded from an earlier build of the page, as releaseArea drops only
    // the page's own data.
    if (!store.isLoaded("ui_skip")) store.addData("ui/ui_skip.ssbp");
    UiAnime* ship = UiAnime::create("ui_skip");
    if (!ship) return nullptr;
    ship->play("anm_skip-airship/wait", 0, 0);
    makeButtonScroll(ship, "button_skip-airship", [this] { onTapSkipAirShip(); });
    return ship;
}

void MapWndNormal::onTapSkipAirShip() {
    // A trial map id of 0 or less means there is no trial area at the moment.
    if (!isTapable() || me()->getTrialMapId() <= 0) return;
    SkipMenuDialog* menu = SkipMenuDialog::create();
    if (!menu) return;
    // The callback reads the chosen number after the dialog has closed, so this reference keeps
    // the dialog alive until then.
    engine::RefPtr<SkipMenuDialog> keep(menu);
    openDialogToFront(menu, [this, keep](EResultCode code) {
        if (code != RESULT_OK) return;
        // The dialog gives the number of a trial stage, while opening it needs the stage id, so
        // the list is searched. Nothing opens if no entry matches.
        int number = keep->getSelectedTrialStageNo();
        for (const auto& trial : me()->getTrialPlayerStageDataList()) {
            if (trial->stageNo == number) {
                dispTrialStageDialog(trial->stageId);
                return;
            }
        }
    });
}

// Runs when a skip ticket is received. Each page record is checked, since the ship exists only
// while the page of the trial area is built, and its leaving motion plays once.
void MapWndNormal::leaveSkipAirShip() {
    for (const auto& [areaId, page] : areaPages) {
        if (page->airShip) page->airShip->play("anm_skip-airship/leave", 1, 0);
    }
}
