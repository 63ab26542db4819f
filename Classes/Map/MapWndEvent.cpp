// The event map window: the page of the event's area with its stage buttons, the player's and the friends'
// places on it, the boost badges, and the tutorial the event shows the first time its map opens.
#include "Map/MapWndEvent.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ScreenLayout.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageResult.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Platform/CommonPlatform.h"
#include "UI/PartTextStyle.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"

namespace {

// Highest placeholder button number that makeArea hides on a page.
constexpr int MAX_DUMMY_STAGES = 50;
// Serves both as a key in areaPages and as the number in the name of the all-cleared page motion.
constexpr int AREA_ALL_CLEARED = 999;
constexpr int BOOST_BADGE_Z = 120;

engine::AnimeDataStore& store() {
    return engine::AnimeDataStore::getInstance();
}

EventStageInfo* eventStages() {
    return EventStageInfo::getInstance();
}

// With the event id "abc" and number 2 this gives "layout_map_all_abc_2/map_all".
std::string pageMotion(const std::string& eventId, int number) {
    return printed("layout_map_all_%s_%d/map_all", eventId.c_str(), number);
}

// The map of an event stage: among the stages open now, else among all of the event's stages; 0 when unknown.
int mapOfEventStage(int stageId) {
    if (StageMast* open = eventStages()->getStageMast(stageId)) return open->mapId;
    if (EventStageMast* any = eventStages()->getEventStageMast(stageId)) return any->mapId;
    return 0;
}

}  // namespace

MapWndEvent* MapWndEvent::createWithCode(ECreateCode code) {
    return engine::readied(new MapWndEvent(), &MapWndEvent::initWithCode, code);
}

MapWndEvent::~MapWndEvent() {
    // The key stays empty until makeArea runs, so a window that never built a page has nothing to
    // release.
    if (!mapDataKey.empty() && store().isLoaded(mapDataKey)) store().removeData(mapDataKey);
}

bool MapWndEvent::initWithCode(ECreateCode code) {
    GameData* game = GameData::getInstance();
    // The id is set first because the tutorial, stage and area lookups below all read it back
    // through getEventId().
    setEventId(game->getLastEventId());
    CommonPlatform::setCrashlyticsLog("EventId", getEventId());
    EventTutorialInfo::getInstance()->applyValidEventId(getEventId());
    eventStages()->applyValidEventId(getEventId());
    eventStages()->updateStageId();
    // The sub id stored here is half of the key with which initMap finds the open area.
    if (EventData* area = EventInfo::getInstance()->getEventData(getEventId(), EventData::AREA)) {
        setSubEventId(area->getEventSubId());
        eventEndDate = area->getEndDate();
    }
    treasureBagList.clear();
    loadEventTexture();
    initPlayer("ma_common", "anm_layout_fade", "layout_fade");

    // The event shown here gets no button of its own beside the map.
    eventButtons.push_back(std::make_unique<EventButtonInfo>(EventButtonInfo::SHOWN_EVENT_MAP, getEventId(), 0, 0,
                                                             nullptr, EventButtonInfo::TapHandler()));
    std::sort(eventButtons.begin(), eventButtons.end(),
              [](const auto& a, const auto& b) { return a->getStartDate() < b->getStartDate(); });

    if (!MapWnd::initWithCode(code)) return false;
    initEventRankingButton();
    // With no event stage remembered, the progress stage takes its place, and the star count is
    // reset with it so that a count from another stage is not compared with this one.
    if (game->getLastEventStageId() == 0) {
        game->setLastEventStageId(eventStages()->getProgressStageId());
        game->resetLastNumStar();
    }
    initMenuParts();
    initEventPoint();

    // The order matters: initMap adds its layer to the scroll view and sets its content size, and
    // updateBoost needs the stage buttons that initMap creates.
    scrollView = makeScrollView();
    initMap();
    initButton();
    updateBoost();
    adjustMapScrollOffset();
    return true;
}

void MapWndEvent::initMap() {
    areaPages.clear();
    mapMasts.clear();
    // Only the area opened for this event and sub id is kept. Without such a record mapMasts stays
    // empty and no page is built.
    if (EventAreaOpenMast* open = EventInfo::getInstance()->getEventAreaOpenMast(getEventId(), getSubEventId())) {
        for (MapMast* map : GameManager::getInstance()->getMapInfo()->getMapMastList(getMapType())) {
            if (map->mapId == open->mapId) mapMasts.push_back(map);
        }
    }
    mapCount = int(mapMasts.size());

    mapLayer = engine::Node::create();
    UIManager::setCenterBottom(mapLayer);
    scrollView->addChild(mapLayer);
    mapLayer->setPositionX(mapLayer->getPositionX() - 2 * screen_layout::designResolutionGap().x);
    // The height starts at zero and makeArea adds each page's canvas height, so the content size
    // can be set only after the loop.
    mapSize = engine::Size(750, 0);

    // The records must exist before makeArea, which fetches its own with at() and would throw on a
    // missing key. Key 0 matches the map id used when the player's stage is unknown.
    areaPages.emplace(0, std::make_unique<mapPlayers>());
    for (MapMast* map : mapMasts) areaPages.emplace(map->mapId, std::make_unique<mapPlayers>());
    areaPages.emplace(AREA_ALL_CLEARED, std::make_unique<mapPlayers>());

    EventStageInfo* stages = eventStages();
    ECreateCode code = getCreateCode();
    // After a first clear the player's icon is placed on the stage just cleared, not on the one
    // that follows.
    if (code == StageResult::FIRST_CLEAR_NEWEST || code == StageResult::FIRST_CLEAR_MAP_END) {
        myStageId = stages->getClearedStageId();
        EventStageMast* mast = stages->getEventStageMast(myStageId);
        myMapId = mast ? mast->mapId : 0;
    } else {
        StageMast* next = stages->getNextStageMast(stages->getClearedStageId());
        // When the following stage is still locked but its area has a record here, the player
        // stands in that area on no stage, marked by -1. Otherwise the progress stage is used.
        if (next && !stages->isUnlockedStage(next->stageId) && areaPages.count(next->mapId)) {
            myStageId = -1;
            myMapId = next->mapId;
        } else {
            myStageId = stages->getProgressStageId();
            EventStageMast* mast = stages->getEventStageMast(myStageId);
            myMapId = mast ? mast->mapId : 0;
        }
    }
    // The friend lists are filled before the pages are built because makeArea places the friends'
    // icons.
    updateFriendIconInfo();

    // isUnlockedStage answers differently while this flag is set, so it must be cleared once the
    // pages are built.
    isInitializingMap = true;
    for (MapMast* map : mapMasts) makeArea(map->mapId);
    scrollView->setContentSize(mapSize);
    isInitializingMap = false;
}

void MapWndEvent::makeArea(int mapId, int) {
    mapPlayers& record = *areaPages.at(mapId);
    mapDataKey = "ma_" + getEventId();
    // The key depends only on the event, so a second area reuses the data already loaded.
    if (!store().isLoaded(mapDataKey)) store().addData(getMapSsbpPath(mapDataKey));
    UiAnime* page = UiAnime::create(mapDataKey);
    if (!page) return;

    EventStageInfo* stages = eventStages();
    int number = stages->getInvalidEventStage() ? 1 : 2;
    int cleared = stages->getClearedStageId();
    // The all-cleared look needs the last cleared stage to be the final one of its map and the
    // page data to contain that motion; otherwise motion 2 stays.
    if (!stages->getInvalidEventStage() && cleared != 0 && stages->getEventStageMast(cleared) &&
        stages->isLastStageAtSameMap(cleared) && page->hasMotion(pageMotion(getEventId(), AREA_ALL_CLEARED))) {
        number = AREA_ALL_CLEARED;
    }
    page->play(pageMotion(getEventId(), number), 0, 0);
    mapLayer->addChild(page);
    float y = getMapPosition(mapId);
    page->setPositionY(y);
    // Higher areas are drawn beneath lower ones: area 3 gets -3 and lies under area 2 at -2.
    page->setLocalZOrder(-mapId);
    record.pagePlayer = page;
    record.bridgeNode = engine::Node::create();
    record.bridgeNode->setPosition(0, y - 56);
    mapLayer->addChild(record.bridgeNode, 10);

    int lastUnlocked = GameManager::getInstance()->getMyPlayerData()->lastUnlockedNormalMapId;
    // If the last unlocked area is 4, areas 5 and up get a sign player, but only area 5 starts its
    // motion.
    if (mapId > lastUnlocked) {
        record.lockSignPlayer = UiAnime::create("ma_common");
        record.bridgeNode->addChild(record.lockSignPlayer);
        if (mapId == lastUnlocked + 1) record.lockSignPlayer->play("ma_arealock_sign/stop", 0, 0);
    }

    // Slots are numbered from 1 by position in the open list, not by stage id, so the first open
    // stage takes button_stage_1 whatever its id. Its placeholder is hidden even when the page
    // lacks that slot.
    std::vector<StageMast*> open = stages->getStageMastList(mapId);
    for (size_t i = 1; i <= open.size(); ++i) {
        UiAnime* button = makeStageButton(open[i - 1]->stageId, isGreatFlagMode(mapId));
        page->setPartVisible("dummy_button_stage_" + std::to_string(i), false);
        std::string slot = "button_stage_" + std::to_string(i);
        if (page->hasPart(slot)) {
            if (UiPart* holder = page->getNullPartSprite(slot)) holder->addChild(button);
        }
    }
    // With 8 open stages, placeholders 9 to 50 are hidden; with 50 or more there is none left to
    // hide.
    if (open.size() < MAX_DUMMY_STAGES) {
        CommonUtil::HideParts(page, "dummy_button_stage_%d", int(open.size()) + 1, MAX_DUMMY_STAGES);
    }
    makeVideoButton(mapId);
    if (mapId == myMapId) playMyIconWait();
    updateFriendIcon(mapId);
    mapSize.height += page->getCanvasSize().height;
    placeTreasures(page);

    if (page->hasPart("arealock")) {
        UiAnime* sign = UiAnime::create("ma_common");
        sign->play("events_ma_arealock_sign/stop", 0, 0);
        makeButtonScroll(sign, "events_button_sign_hit:events__1", [this] { onTapAreaLockSign(); });
        if (UiPart* holder = page->getNullPartSprite("arealock")) holder->addChild(sign);
    }
}

void MapWndEvent::onTapAreaLockSign() {
    if (!isTapable()) return;
    // The banner is looked up by a name built from the event id, and when none is found the tap
    // does nothing.
    BannerData* banner =
        NoticeInfo::getInstance()->getBannerDataFromKeyward("bn_" + getEventId() + "_02_news_l_rel.png");
    if (!banner) return;
    openDialog(
        BannerPopupDialog::createWithLink(banner->popUpUrl, banner->linkUrl, banner->bannerText, banner->bannerType),
        nullptr, 0);
}

// While the pages are built after a first clear of the newest stage, only cleared stages count as
// unlocked, so a stage that this clear has just opened still reads as locked. Once building ends,
// the real state is returned.
bool MapWndEvent::isUnlockedStage(int stageId) {
    if (isInitializingMap && getCreateCode() == StageResult::FIRST_CLEAR_NEWEST)
        return eventStages()->isClearedStage(stageId);
    return eventStages()->isUnlockedStage(stageId);
}

int MapWndEvent::getStageStarCount(int stageId) {
    PlayerStageData* record = eventStages()->getPlayerClearedStageData(stageId);
    // A stage without a clear record counts as zero stars.
    return record ? record->star : 0;
}

void MapWndEvent::scrollViewDidScroll(engine::ScrollView* view) {
    GameManager::getInstance()->setEventMapScrollOffset(view->getContentOffset());
}

void MapWndEvent::updateFriendIconInfo() {
    // Only the lists are emptied. The entries stay because they hold the icon players, which
    // updateFriendIcon uses again instead of creating new ones.
    for (auto& [mapId, icons] : friendIcons) {
        for (auto& [stageId, info] : icons) info->friendList.clear();
    }
    FriendInfo* friends = FriendInfo::getInstance();
    const auto* list = friends->getEventFriendDataList(getEventId());
    if (!list) return;
    for (const auto& entry : *list) {
        if (GameManager::getInstance()->isMyPlayerId(entry->getPlayerId())) continue;
        int stage = entry->getEventStageId();
        if (stage < 1) continue;
        FriendData* friendData = friends->getFriendData(entry->getPlayerId());
        if (!friendData) continue;
        int map = mapOfEventStage(stage);
        // A friend whose stage belongs to no known map is left out, as are the player's own entry
        // and stages below 1.
        if (map == 0) continue;
        auto& slot = friendIcons[map][stage];
        // Indexing creates an empty slot for a new stage, so it must be filled before use. Friends
        // on the same stage share one slot and therefore one icon.
        if (!slot) slot = std::make_unique<mapIconInfo>();
        slot->friendList.push_back(*friendData);
    }
}

// Needs the page and the stage buttons of the area in place, which is why makeArea calls it after
// its button loop.
void MapWndEvent::updateFriendIcon(int mapId) {
    if (!friendIcons.count(mapId) || !areaPages.count(mapId) || !areaPages.at(mapId)->pagePlayer) return;
    for (auto& [stageId, info] : friendIcons.at(mapId)) {
        int stage = stageId;
        if (stage != -1 && !stageButtons.count(stage)) {
            // While a stage of the event is closed, a friend beyond the last button stands on it.
            int last = stageButtons.empty() ? 0 : stageButtons.rbegin()->first;
            // If the last button is stage 7, a friend at 9 is moved to 7, but a friend at 5
            // without a button is skipped. Stage -1 never gets here, as it needs no button.
            if (!eventStages()->getInvalidEventStage() || stageButtons.empty() || last >= stage) continue;
            stage = last;
        }
        if (!info->iconPlayer) {
            if (!store().isLoaded("ui_map_user")) store().addData("ui/ui_map_user.ssbp");
            info->iconPlayer = UiAnime::create("ui_map_user");
            if (!info->iconPlayer) continue;
            mapLayer->addChild(info->iconPlayer, FRIEND_ICON_Z);
        }
        // The test uses the stage after any move, so a friend brought back onto the player's own
        // stage also makes room for the player's icon.
        bool ownIconHere = mapId == myMapId && stage == myStageId;
        playFriendsIcon(info.get(), ownIconHere ? ICON_ANIME_REFUGED : ICON_ANIME_WAIT, nullptr);
        placeFriendsIcon(info.get(), mapId, stage);
    }
}

// Every call adds new badges without removing earlier ones, so it is run once, after the map is
// built.
void MapWndEvent::updateBoost() {
    EventData* points = EventInfo::getInstance()->getEventData(getEventId(), EventData::POINT);
    if (!points) return;
    for (const ExtInfo& boost : points->getExtInfoList()) {
        StageMast* stage = eventStages()->getStageMast(boost.getEventStageId());
        if (!stage) continue;
        auto button = stageButtons.find(stage->stageId);
        // The button's position is relative to its parent, so a button without one cannot be
        // placed on the map.
        if (button == stageButtons.end() || !button->second->getParent()) continue;
        UiAnime* badge = UiAnime::create("ma_common");
        badge->play("ma_badge_boost/boost_wait", 0, 0);
        mapLayer->addChild(badge, BOOST_BADGE_Z);
        // The button sits inside a page part while the badge is a child of the map layer, so the
        // position goes through world space to land on the same spot.
        engine::Vec2 world = button->second->getParent()->convertToWorldSpace(button->second->getPosition());
        badge->setPosition(mapLayer->convertToNodeSpace(world));
    }
}

void MapWndEvent::opened() {
    MapWnd::opened();
    for (MapMast* map : GameManager::getInstance()->getMapInfo()->getMapMastList(getMapType())) {
        // The loop stops at the first map whose tutorial starts, so one opening starts at most one
        // of them.
        if (checkAndPlayEvMapFirstDispTutorial(map->mapId)) break;
    }
}

// Returns true only when it has started a tutorial. A map without one, a tutorial already
// completed or another one still playing gives false, and opened() goes on to the next map.
bool MapWndEvent::checkAndPlayEvMapFirstDispTutorial(int mapId) {
    EventTutorialInfo* tutorials = EventTutorialInfo::getInstance();
    TutorialMast* tutorial = tutorials->getTutorialMast(900, mapId);
    if (!tutorial || TutorialManager::getInstance()->isPlaying() ||
        tutorials->isCompletedTutorial(tutorial->tutorialId)) {
        return false;
    }
    startTutorial(tutorial->tutorialId);
    return true;
}
