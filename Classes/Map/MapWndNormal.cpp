// The normal area map: its pages, built and released as the map scrolls, the stage buttons on them, rivers,
// bridges, clouds and lock signs, the dojo entrance on the top page, and the friend-ranking button.
#include "Map/MapWndNormal.h"
#include "Core/TutorialManager.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/ScreenLayout.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Director.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Friend/RankingDialog.h"
#include "Map/MapPageRules.h"
#include "Platform/CommonPlatform.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"

namespace {

// addDojoEntrance looks for this tag on the map layer before it builds anything. The entrance is a
// child of the layer, not of the top page, so it must not be added again when that page is
// rebuilt.
constexpr int DOJO_ENTRANCE_TAG = 99999;
// The highest placeholder number makeArea hides. An area of 15 stages hides 1 to 15 one by one in
// its loop, then passes 16 and 20 for the rest.
constexpr int MAX_DUMMY_STAGES = 20;

// Pads the id to three digits, so area 7 gives "ma_007". The same key names the page's data in the
// store and its file under "ma/", and makeArea cuts the layout name from it.
std::string areaKey(int areaId) {
    return printed("ma_%03d", areaId);
}

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

engine::AnimeDataStore& store() {
    return engine::AnimeDataStore::getInstance();
}

// Gives back the data read ahead for a page that was not built.
void dropPageData(const std::string& key) {
    // A page read ahead may still be loading or may have no file, so its key can be missing from
    // the store.
    if (store().isLoaded(key)) store().removeData(key);
}

// The first 0 passed to play means repeat without end, as in playMissionButtonMotion, where 1
// plays once. Returns null when the player cannot be created.
UiAnime* loopingPlayer(const std::string& dataKey, const std::string& motion) {
    UiAnime* player = UiAnime::create(dataKey);
    if (player) player->play(motion, 0, 0);
    return player;
}

}  // namespace

MapWndNormal* MapWndNormal::createWithCode(ECreateCode code) {
    return engine::readied(new MapWndNormal(), &MapWndNormal::initWithCode, code);
}

MapWndNormal::~MapWndNormal() {
    // A window closing with RESULT_RAINBOW_DAY_CHANGED skips this block and leaves the page data
    // and mission textures loaded. With any other result they are given back here.
    if (getResultCode() != RESULT_RAINBOW_DAY_CHANGED) {
        ResourcesManager::getInstance()->unloadAllAreaMissionTexture();
        std::vector<int> loaded = loadedAreaIds;
        for (int id : loaded) {
            if (areaPages.count(id)) releaseArea(id);
        }
        // Pages read ahead were never built, so releaseArea does not reach them and their data is
        // dropped by key.
        for (const auto& [id, hold] : nextPagePictures_) dropPageData(areaKey(id));
    }
}

bool MapWndNormal::initWithCode(ECreateCode code) {
    CommonPlatform::setCrashlyticsLog("EventId", std::string());
    initPlayer("ma_common", "anm_layout_fade", "layout_fade");
    GameData::getInstance()->setLastEventId("");
    if (!MapWnd::initWithCode(code)) return false;

    // Closing the ranking with RESULT_FRIEND_SEARCH leads straight on to the friend dialog; other
    // results just return to the map.
    makeHubButton(footerPlayer, "button_all:foot_friend_1", [this] {
        openDialogToFront(RankingDialog::create(), [this](EResultCode code) {
            if (code == RESULT_FRIEND_SEARCH) openDialogToFront(FriendDialog::create(), nullptr);
        });
    });
    if (footerPlayer) {
        footerPlayer->setPartVisible("button_all:foot_eventrank_1", false);
        footerPlayer->setPartVisible("button_all:foot_friend_1", true);
    }
    // The mission button's three parts start hidden. setAreaMissionButton shows them once an
    // unlocked area is in view, or the tutorial does through setUpButtonTutorialForSubMap.
    for (const char* part : {"button_mission_area:mission_001", "anm_missionbutton:button_act_1",
                             "anm_missionbutton:button_in", "anm_missionbutton:button_out", "anm_eventbutton_2_act",
                             "button_mission_event_2", "layout_header_eventpoint:event_1"}) {
        menuPlayer->setPartVisible(part, false);
    }
    events_.addListener(GameEvent::UPDATE_AREA_MISSION, [this](engine::EventCustom*) { updateAreaMissionButton(); });
    events_.addResultNextButtonEventListener([this](int mapId) { dispUnlockDialog(mapId); });
    events_.addListener(GameEvent::UPDATE_TIME, [this](engine::EventCustom*) {
        updateMapBags();
        updateMinimapButton();
    });

    // The scroll view must exist before initMap, which hangs the map layer in it and sets its
    // content size. The offset is adjusted last, when the content has its size and the first pages
    // stand.
    scrollView = makeScrollView();
    initMap();
    initButton();
    adjustMapScrollOffset();
    events_.addListener(GameEvent::GET_SKIP_TICKET, [this](engine::EventCustom*) { leaveSkipAirShip(); });
    if (GameManager::getInstance()->getDojoInfo()->getDojoResultNoticeFlag() == 1) {
        NoticeInfo::getInstance()->addAnnouncData(2, getLocalizedString("LS_TEXT_ANNOUNCE_DOJO"));
    }
    return true;
}

// Lays out the strip, decides where the player's own icon stands and builds the first three pages.
// From then on refreshArea swaps pages as the map scrolls.
void MapWndNormal::initMap() {
    areaPages.clear();
    mapMasts = GameManager::getInstance()->getMapInfo()->getMapMastList(getMapType());
    mapCount = int(mapMasts.size());

    mapLayer = engine::Node::create();
    UIManager::setCenterBottom(mapLayer);
    scrollView->addChild(mapLayer);
    mapLayer->setPositionX(mapLayer->getPositionX() - 2 * screen_layout::designResolutionGap().x);
    mapSize = engine::Size(maprules::PAGE_WIDTH, maprules::mapLayerHeight(mapCount));
    scrollView->setContentSize(mapSize);

    // Each page gets an empty record up front, the two end pages included, and keeps it when the
    // page is released. makeArea and releaseArea can therefore use at(), and count() tells whether
    // an id belongs to the map.
    areaPages.emplace(maprules::BOTTOM_PAGE, std::make_unique<mapPlayers>());
    for (MapMast* map : mapMasts) areaPages.emplace(map->mapId, std::make_unique<mapPlayers>());
    areaPages.emplace(maprules::TOP_PAGE, std::make_unique<mapPlayers>());

    StageInfo* stages = StageInfo::getInstance();
    PlayerData* player = me();
    ECreateCode code = getCreateCode();
    // After a first clear the own icon is put on the stage just cleared, not on the one that
    // follows it.
    if (code == StageResult::FIRST_CLEAR_NEWEST || code == StageResult::FIRST_CLEAR_MAP_END) {
        myStageId = player->getClearedStageId();
        myMapId = stages->stageMastMap.at(myStageId).mapId;
    } else {
        StageMast* next = stages->getNextStageMast(player->getClearedStageId());
        // The player has cleared up to a closed area: the icon waits on the bridge, marked by
        // stage id -1 under the next area. With stage 20 cleared and stage 21 still locked in area
        // 2, this gives stage -1 and area 2.
        if (next && !player->isUnlockedStage(next->stageId) && areaPages.count(next->mapId)) {
            myStageId = -1;
            myMapId = next->mapId;
        } else {
            myStageId = player->getProgressStageId();
            myMapId = stages->stageMastMap.at(myStageId).mapId;
        }
    }
    // Must come before the pages are built, because makeArea calls updateFriendIcon, which reads
    // the lists filled here.
    updateFriendIconInfo();

    // While this is set, isUnlockedStage may answer by cleared stages instead of unlocked ones, so
    // it has to cover the three makeArea calls below and end right after them.
    isInitializingMap = true;
    int last = stages->stageMastMap.at(GameData::getInstance()->getLastNormalStageId()).mapId;
    MapInfo* maps = GameManager::getInstance()->getMapInfo();
    // When there is no area below the last played one, the bottom page takes its place. If that
    // stage is in area 1 and no area 0 exists, the first pages are the bottom page, 1 and 2.
    int lower = maps->getMapMast(last - 1) ? last - 1 : maprules::BOTTOM_PAGE;
    makeArea(lower);
    loadedAreaIds.push_back(lower);
    makeArea(last);
    loadedAreaIds.push_back(last);
    // The area above must also have a record in areaPages, since makeArea looks it up with at(),
    // which throws on an unknown id.
    int upper = maps->getMapMast(last + 1) && areaPages.count(last + 1) ? last + 1 : maprules::TOP_PAGE;
    makeArea(upper);
    loadedAreaIds.push_back(upper);
    isInitializingMap = false;
}

// Builds one page and what is laid over it; releaseArea is its counterpart. If the data file is
// missing or the player cannot be created, the record stays without a pagePlayer, and
// updateFriendIcon tests for that.
void MapWndNormal::makeArea(int areaId, int) {
    mapPlayers& record = *areaPages.at(areaId);
    float pos = getMapPosition(areaId);
    std::string key = areaKey(areaId);
    std::string file = "ma/" + key + ".ssbp";
    if (!engine::FileUtils::getInstance().isFileExist(file)) return;
    store().addData(file);

    // A page coming into view while the map scrolls shows its picture once decoded, never holding a frame up.
    auto& hold = pagePictures_[areaId];
    hold = ResourcesManager::makePictureHold();
    askForPagePictures(key, hold);
    // The mission button shows the area's picture once the area scrolls into view.
    askForMissionPicture(areaId, hold);
    UiAnime* page = UiAnime::create(key);
    if (!page) return;
    // Dropping the three characters "ma_" leaves the padded number, so area 7 plays
    // "layout_map_007/map_all".
    page->play("layout_map_" + key.substr(3) + "/map_all", 0, 0);
    mapLayer->addChild(page);

    // The two end pages return early: they have no stages, river, bridge, clouds or lock sign.
    if (areaId == maprules::BOTTOM_PAGE) {
        page->setPositionY(0);
        record.pagePlayer = page;
        return;
    }
    if (areaId == maprules::TOP_PAGE) {
        page->setPositionY(maprules::mapLayerHeight(mapCount));
        addDojoEntrance();
        record.pagePlayer = page;
        return;
    }
    page->setPositionY(pos);
    // A lower area is drawn over the one above it. The bridge uses 2 - areaId, so the bridge of
    // area 5 has order -3 and covers the edges of both page 5 (-5) and page 4 (-4). The river at
    // -1000 lies beneath them.
    page->setLocalZOrder(-areaId);
    record.pagePlayer = page;

    record.riverPlayer = loopingPlayer("ma_common", "river_sample_1/river");
    record.riverPlayer->setPosition(0, pos + 1249);
    mapLayer->addChild(record.riverPlayer, -1000);
    record.bridgeNode = engine::Node::create();
    record.bridgeNode->setPosition(0, pos - 56);
    mapLayer->addChild(record.bridgeNode, 2 - areaId);

    // With area 3 the last one unlocked, areas 2 and 3 get a bridge and area 1 gets neither bridge
    // nor clouds. Area 4 gets cloud_wait1 and perhaps the unlock button, and areas from 5 up get
    // cloud_wait2 and a still sign.
    int lastUnlocked = me()->lastUnlockedNormalMapId;
    if (areaId > lastUnlocked) {
        record.cloudPlayer = UiAnime::create("ma_common");
        record.cloudPlayer->setPosition(0, pos + 667);
        mapLayer->addChild(record.cloudPlayer, 200);
        record.lockSignPlayer = UiAnime::create("ma_common");
        record.bridgeNode->addChild(record.lockSignPlayer);
        if (areaId == lastUnlocked + 1) {
            record.cloudPlayer->play("ma_cloud/cloud_wait1", 0, 0);
            StageMast* next = StageInfo::getInstance()->getNextStageMast(me()->getClearedStageId());
            // The unlock is offered only when the next stage exists and is still locked, meaning
            // the player has reached the gate. If the next stage is already open, there are stages
            // left to play first and the sign just stands there.
            if (next && !me()->isUnlockedStage(next->stageId)) {
                makeMapUnlockButton(areaId);
            } else {
                record.lockSignPlayer->play("ma_arealock_sign/stop", 0, 0);
            }
        } else {
            record.cloudPlayer->play("ma_cloud/cloud_wait2", 0, 0);
            record.lockSignPlayer->play("ma_arealock_sign/stop", 0, 0);
        }
    } else if (areaId >= 2) {
        if (engine::Sprite* bridge = engine::AnimePlayer::createCellSprite("ma_common", "ma_common", "ma_bridge")) {
            record.bridgeNode->addChild(bridge, 10);
        }
    }

    // Great flags need three stars on each stage of the area. If the tutorial about them exists it
    // must be completed too; without such a tutorial the stars alone decide.
    bool greatFlag = isGreatFlagMode(areaId);
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    if (tutorials->tutorialMastMap.find(TutorialManager::TUTORIAL_GREAT_FLAG))
        greatFlag = greatFlag && tutorials->isCompletedTutorial(TutorialManager::TUTORIAL_GREAT_FLAG);

    std::vector<StageMast*> stages = StageInfo::getInstance()->getStageMastList(areaId);
    // The layout's parts are numbered from 1 and the stage list from 0, hence the i - 1.
    for (size_t i = 1; i <= stages.size(); ++i) {
        int stageId = stages[i - 1]->stageId;
        UiAnime* button = makeStageButton(stageId, greatFlag);
        page->setPartVisible("dummy_button_stage_" + std::to_string(i), false);
        std::string slot = "button_stage_" + std::to_string(i);
        // A page without this slot leaves the button without a parent, which decorateRainbowStage
        // checks before it asks for the button's place.
        if (page->hasPart(slot)) {
            if (UiPart* holder = page->getNullPartSprite(slot)) holder->addChild(button);
        }
        if (stageId == rainbowStageId) decorateRainbowStage(button);
    }
    if (stages.size() < MAX_DUMMY_STAGES) {
        CommonUtil::HideParts(page, "dummy_button_stage_%d", int(stages.size()) + 1, MAX_DUMMY_STAGES);
    }
    makeVideoButton(areaId);
    page->resumeAnimeAt(0);
    // The icons come after the stage loop because updateFriendIcon passes over a stage that has no
    // entry in stageButtons.
    if (areaId == myMapId) playMyIconWait();
    updateFriendIcon(areaId);
    updateMapBag(areaId);
    // Null except in the trial area. Order 201 puts the ship just above the clouds at 200.
    if ((record.airShip = makeSkipAirShip(areaId))) {
        record.airShip->setPosition(0, pos + 200);
        mapLayer->addChild(record.airShip, 201);
    }
}

void MapWndNormal::decorateRainbowStage(UiAnime* button) {
    // The page is built again as the map scrolls; the decoration it had then is still there.
    if (!button->getParent() || mapLayer->getChildByName("rainbow_icon_tag")) return;
    // Both animations are children of the map layer under one name, so they outlive the page, and
    // finding either one is enough to stop a second pair.
    engine::Vec2 at = convertStageBtnPosToMapPos(rainbowStageId);
    for (const char* motion : {"anm_stage_rainbow/stage_rainbow_wait", "anm_eff_stage_kira/rainbow"}) {
        UiAnime* player = loopingPlayer("ma_common", motion);
        player->setPosition(at);
        mapLayer->addChild(player, 0, "rainbow_icon_tag");
    }
}

void MapWndNormal::addDojoEntrance() {
    if (mapLayer->getChildByTag(DOJO_ENTRANCE_TAG) || !EventInfo::getInstance()->getActiveDojoEventData()) return;
    store().addData("ui/ui_menu_dojo_button.ssbp");
    UiAnime* dojo = UiAnime::create("ui_menu_dojo_button");
    if (!dojo) return;
    // The height grows with the number of areas: with 10 areas the entrance stands 400 above ten
    // page heights.
    dojo->setPosition(100, float(mapCount) * maprules::PAGE_HEIGHT + 400);
    dojo->play("anm_button_dojo/wait", 0, 0);
    dojo->makeButton("button_dojo", [this](UiPart*) {
        // The music changes before the window closes, and RESULT_DOJO tells whoever opened the map
        // where to go next.
        if (!isTapable()) return;
        AudioManager::getInstance()->playSE(AudioManager::SE_154);
        AudioManager::getInstance()->changeBgm(AudioManager::BGM_DOJO, true);
        close(RESULT_DOJO);
    });
    mapLayer->addChild(dojo, 10000, DOJO_ENTRANCE_TAG);
}

// Undoes makeArea, but keeps the record in areaPages and the bags in mapBagButtons so that both
// can be used when the page is built again.
void MapWndNormal::releaseArea(int areaId) {
    for (StageMast* stage : StageInfo::getInstance()->getStageMastList(areaId)) {
        auto found = stageButtons.find(stage->stageId);
        if (found != stageButtons.end()) {
            found->second->removeFromParent();
            stageButtons.erase(found);
        }
        auto bag = mapBagButtons.find(stage->stageId);
        // The bag is only taken off the map. updateMapBag puts it back when it finds a player
        // without a parent.
        if (bag != mapBagButtons.end() && bag->second->getPlayer()) bag->second->getPlayer()->removeFromParent();
    }
    mapPlayers& page = *areaPages.at(areaId);
    // The lock sign goes with its page, and nothing may reach it afterwards.
    if (mapUnlockButton && mapUnlockButton == page.lockSignPlayer) mapUnlockButton = nullptr;
    // The players go first, then the hold on their pictures, and last the data they were created
    // from.
    page.clear();
    pagePictures_.erase(areaId);
    std::string key = areaKey(areaId);
    if (store().isLoaded(key)) store().removeData(key);
}

// Runs on each scroll step: it remembers the offset for the next opening of the map, brings the
// pages up to date and then moves the mission button to the area in view.
void MapWndNormal::scrollViewDidScroll(engine::ScrollView* view) {
    GameManager::getInstance()->setNormalMapScrollOffset(view->getContentOffset());
    // The container moves down as the map scrolls up, so a position of -1500 means the view stands
    // 1500 above the bottom.
    float y = std::abs(view->getContainer()->getPositionY());
    refreshArea(y);
    // An id of 0 stands for no area, and the mission button keeps what it shows.
    if (int mapId = maprules::areaMissionMapId(y, mapCount)) {
        setAreaMissionButton(mapId);
    }
}

// Brings the built pages in line with the scroll position. With 3, 4 and 5 loaded and 4, 5 and 6
// wanted, page 3 is released, page 6 is built and the other two are not touched.
void MapWndNormal::refreshArea(float y) {
    std::vector<int> wanted = maprules::wantedAreaIds(y, mapCount);
    std::vector<int> loaded = loadedAreaIds;
    bool released = false;
    for (int id : loaded) {
        if (std::find(wanted.begin(), wanted.end(), id) == wanted.end() && areaPages.count(id)) {
            releaseArea(id);
            released = true;
        }
    }
    for (int id : wanted) {
        if (std::find(loaded.begin(), loaded.end(), id) != loaded.end()) continue;
        // A wanted id that is neither an end page nor a known area is not built, since makeArea
        // would throw for it. It still enters loadedAreaIds, which is why the release loop above
        // tests areaPages first.
        bool known = id == maprules::BOTTOM_PAGE || id == maprules::TOP_PAGE ||
                     std::any_of(mapMasts.begin(), mapMasts.end(), [id](MapMast* map) { return map->mapId == id; });
        if (known) makeArea(id);
    }
    // Must be set before askForNextPages, which uses the list to tell which data still belongs to
    // a built page.
    loadedAreaIds = wanted;
    // A negative refreshedAt_ means there was no refresh before, so no direction is known yet.
    // Going from 1200 to 1500 gives 1, and a refresh at the same height keeps the earlier
    // direction.
    if (refreshedAt_ >= 0 && y != refreshedAt_) movedTowards_ = y > refreshedAt_ ? 1 : -1;
    refreshedAt_ = y;
    askForNextPages(y);
    // A page let go leaves its pictures to the cache alone, which would keep every page a drag passed until the
    // scene changes; those that neither the pages built nor those read ahead hold go at the end of the frame.
    if (released) engine::Director::getInstance()->sweepUnusedAfterFrame();
}

void MapWndNormal::askForMissionPicture(int areaId, const PictureHold& hold) {
    // The end pages are not areas and have no mission picture.
    if (areaId != maprules::BOTTOM_PAGE && areaId != maprules::TOP_PAGE)
        ResourcesManager::askForPicture(ResourcesManager::areaMissionFile(areaId), hold);
}

void MapWndNormal::askForPagePictures(const std::string& dataKey, const PictureHold& hold) {
    // The picture names come from the page's data, so callers reach this once that data is loaded.
    for (const std::string& picture : store().getTextures(dataKey)) ResourcesManager::askForPicture(picture, hold);
}

void MapWndNormal::askForNextPages(float y) {
    // The map is built afresh on each call. Holds of pages that are still next are carried over,
    // and the rest are let go when it replaces the old one.
    std::map<int, PictureHold> next;
    for (int id : maprules::nextAreaIds(y, mapCount, movedTowards_)) {
        // This page was asked for earlier, so its data and pictures are not requested again on
        // each scroll step.
        if (auto held = nextPagePictures_.find(id); held != nextPagePictures_.end()) {
            next.insert(*held);
            continue;
        }
        PictureHold hold = ResourcesManager::makePictureHold();
        // Entered even when the file turns out to be missing, so the file is looked for once and
        // not on each call while the page stays next.
        next.emplace(id, hold);
        const std::string key = areaKey(id), file = "ma/" + key + ".ssbp";
        if (!areaPages.count(id) || !engine::FileUtils::getInstance().isFileExist(file)) continue;
        // The mission button may come to the area before its page is built, in the same frame on a fling.
        askForMissionPicture(id, hold);
        if (store().isLoaded(key)) {
            askForPagePictures(key, hold);
            continue;
        }
        // The page's data is read on the worker and stays loaded for the page, which is then built without
        // reading it in its frame.
        store().addDataAsync(file, [map = WeakRef<MapWndNormal>(this, pageReads_), weak = std::weak_ptr(hold), id](
                                       const std::string& dataKey, bool ok) {
            if (!ok) return;
            // The hold is captured weakly, so a read that ends late cannot keep it alive. The lock
            // fails once the page is no longer next.
            if (PictureHold held = weak.lock()) return askForPagePictures(dataKey, held);
            // No longer next: the data stays only for the page built meanwhile.
            engine::RefPtr<MapWndNormal> still = map.lock();
            const std::vector<int>* built = still ? &still->getLoadedAreaIds() : nullptr;
            // A null list means the map itself is gone, and then nobody is left to use the data.
            if (!built || std::find(built->begin(), built->end(), id) == built->end()) dropPageData(dataKey);
        });
    }
    // A page that is neither next nor built any more gives back the data read for it.
    for (const auto& [id, hold] : nextPagePictures_) {
        // A page that has just been built also leaves the next set, but it plays from the same
        // store entry, so its data has to stay.
        if (!next.count(id) && std::find(loadedAreaIds.begin(), loadedAreaIds.end(), id) == loadedAreaIds.end())
            dropPageData(areaKey(id));
    }
    // Comes after the loop above, which still reads the old map, and before dropUnwanted, since
    // this move is what lets the old holds go.
    nextPagePictures_ = std::move(next);
    // What only the pages let go of asked for, built or next, and still waits its turn is not decoded ahead of
    // the pages coming into view.
    engine::TextureCache::getInstance().dropUnwanted();
}

// True when no stage of the area falls short of three stars; stars of 3, 3 and 2 give false. An
// area without stages counts as true.
bool MapWndNormal::isGreatFlagMode(int areaId) {
    int last = getLastPlayedStageId();
    for (StageMast* stage : StageInfo::getInstance()->getStageMastList(areaId)) {
        // For the stage played last, the star count kept in GameData is used in place of the
        // player's record.
        int stars =
            stage->stageId == last ? GameData::getInstance()->getLastNumStar() : getStageStarCount(stage->stageId);
        if (stars < 3) return false;
    }
    return true;
}

bool MapWndNormal::isUnlockedStage(int stageId) {
    // While the map is built after a first clear, a stage counts as open only if it is cleared.
    // With stage 12 just cleared and 13 just opened, 13 is still reported locked until initMap
    // ends.
    if (getCreateCode() == StageResult::FIRST_CLEAR_NEWEST && isInitializingMap) return me()->isClearedStage(stageId);
    return me()->isUnlockedStage(stageId);
}

int MapWndNormal::getStageStarCount(int stageId) {
    PlayerStageData* record = me() ? me()->getPlayerClearedStageData(stageId) : nullptr;
    // A stage without a record, so one not cleared yet, counts as 0 stars.
    return record ? record->star : 0;
}

// Refills the friend lists in place. The entries and their icon players are kept, so an icon that
// still has friends is used again, and those left empty are removed at the end.
void MapWndNormal::updateFriendIconInfo() {
    for (auto& [mapId, icons] : friendIcons) {
        for (auto& [stageId, info] : icons) info->friendList.clear();
    }
    StageInfo* stages = StageInfo::getInstance();
    for (const auto& [playerId, friendData] : FriendInfo::getInstance()->getFriendDataMap()) {
        if (GameManager::getInstance()->isMyPlayerId(playerId)) continue;
        // A friend just overtaken is shown by the overtake presentation first.
        if (NoticeInfo::getInstance()->isStageOvertakeData(playerId)) continue;
        int stage = friendData->getStageId();
        if (stage < 1) continue;
        StageMast* next = stages->getNextStageMast(stage);
        // A friend waiting at a closed gate is filed under the next area with stage id -1. If that
        // area is not on this map, the friend is shown on the last stage instead.
        if (next && friendData->getOnBridgeFlag() != 0 && areaPages.count(next->mapId)) {
            addFriendData(next->mapId, -1, friendData.get());
        } else if (StageMast* mast = stages->getStageMast(stage)) {
            addFriendData(mast->mapId, stage, friendData.get());
        }
    }
    // Entries are erased while walking the maps, so each step continues from the iterator erase
    // returns. Areas left without icons go too.
    for (auto map = friendIcons.begin(); map != friendIcons.end();) {
        for (auto icon = map->second.begin(); icon != map->second.end();) {
            if (icon->second->friendList.empty()) {
                if (icon->second->iconPlayer) icon->second->iconPlayer->removeFromParent();
                icon = map->second.erase(icon);
            } else {
                ++icon;
            }
        }
        map = map->second.empty() ? friendIcons.erase(map) : std::next(map);
    }
}

void MapWndNormal::updateFriendIcon(int areaId) {
    if (!friendIcons.count(areaId) || !areaPages.at(areaId)->pagePlayer) return;
    for (auto& [stageId, info] : friendIcons.at(areaId)) {
        // Stage id -1 is the bridge, which has no stage button, so it is exempt from this test.
        if (stageId != -1 && !stageButtons.count(stageId)) continue;
        // The icon belongs to the map layer and is created once; later builds of the page find it
        // here and only set its motion and place again.
        if (!info->iconPlayer) {
            store().addData("ui/ui_map_user.ssbp");
            info->iconPlayer = UiAnime::create("ui_map_user");
            if (!info->iconPlayer) continue;
            mapLayer->addChild(info->iconPlayer, FRIEND_ICON_Z);
        }
        // Where the player's own icon stands at the same spot, the friends' icon plays the motion
        // that makes room for it.
        bool ownIconHere = areaId == myMapId && stageId == myStageId;
        playFriendsIcon(info.get(), ownIconHere ? ICON_ANIME_REFUGED : ICON_ANIME_WAIT, nullptr);
        placeFriendsIcon(info.get(), areaId, stageId);
        // A reward bag not yet received stands in the icon's place.
        MapPouchStageData* bag = EventInfo::getInstance()->getMapPouchStageDataList(stageId);
        if (bag && !bag->getReceivedFlag()) info->iconPlayer->setVisible(false);
    }
}

void MapWndNormal::playFlagOnStageBtn(Callback onEnd) {
    // The bag just won opens after the flags, before the chain goes on.
    MapWnd::playFlagOnStageBtn([this, onEnd = std::move(onEnd)] { dispOpenMapBag(onEnd); });
}

void MapWndNormal::setUpButtonTutorialForSubMap(int guideType) {
    // initWithCode hides this part, and setAreaMissionButton does not reveal it until the slide
    // tutorial is completed, so the guide has to show it itself.
    if (guideType == 2007) menuPlayer->setPartVisible("anm_missionbutton:button_act_1", true);
}

UiPart* MapWndNormal::getTutorialFocusPartForSubMap(int, int& anime) {
    // The focus animation is set even when the mission button is not found and null is returned.
    anime = FOCUS_ANIME_SMALL;
    UiAnime* mission = menuPlayer->playerOfPart("anm_missionbutton:button_act_1");
    return mission ? mission->spriteOfPart("button_mission_dummy") : nullptr;
}
