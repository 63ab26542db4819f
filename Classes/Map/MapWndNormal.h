// The normal area map: a vertical strip of pages (the bottom page, one page per area, the top page with the
// dojo entrance), of which only the three around the scroll position are built, each with its stage
// buttons, the river and bridge below it, and clouds and a lock sign over a locked area.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Engine/Render/Texture2D.h"
#include "Map/MapBagButton.h"

#include "Map/MapWnd.h"
#include "Net/HttpInfo.h"
#include "Util/WeakRef.h"

class MapWndNormal : public MapWnd {
public:
    static MapWndNormal* createWithCode(ECreateCode code);
    ~MapWndNormal() override;

    bool initWithCode(ECreateCode code) override;
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getMenuName() override { return "map/map"; }
    std::string getFooterName() override { return "menu_footer:menu_footer_1"; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    bool isGreatFlagMode(int areaId) override;
    bool isUnlockedStage(int stageId) override;
    float getMapPosition(int areaId) override { return maprules::areaPagePosition(areaId); }
    engine::Size getMapSize(int) override { return {maprules::PAGE_WIDTH, maprules::PAGE_HEIGHT}; }
    void updateFriendIcon(int areaId) override;
    void updateFriendIconInfo() override;
    void playFlagOnStageBtn(Callback onEnd) override;
    MapInfo::EMapType getMapType() override { return MapInfo::NORMAL; }
    void setUpButtonTutorialForSubMap(int guideType) override;
    UiPart* getTutorialFocusPartForSubMap(int guideType, int& anime) override;
    int getStageStarCount(int stageId) override;
    void makeMapUnlockButton(int mapId) override;

    void initMap();
    void initButton();
    void makeArea(int areaId, int = 0);
    void releaseArea(int areaId);
    void refreshArea(float y);
    // Reads the data of the pages next to the built ones on the worker and asks for their pictures, so that a
    // page scrolled into view finds its data loaded and its pictures decoded; both are held while the page stays
    // next.
    void askForNextPages(float y);

    // --- Reward bags, the area-mission button and the skip airship (MapWndNormalExtras.cpp) --------------
    void updateMapBag(int areaId);
    UiAnime* makeMapBag(int stageId);
    void dispOpenMapBag(Callback then);
    void setAreaMissionButton(int areaId);
    void updateAreaMissionButton();
    UiAnime* makeSkipAirShip(int areaId);
    void leaveSkipAirShip();
    const std::map<int, std::unique_ptr<MapBagButton>>& getMapBagButtons() const { return mapBagButtons; }
    UiAnime* getMinimapButton() const { return minimapButton; }

    // --- Opening an area (MapWndNormalUnlock.cpp) --------------------------------------------------------
    void dispUnlockDialog(int mapId);
    void onCloseMapUnlockDialog(EResultCode code, int mapId);
    void reqMapUnlock(int mapId, PlayerMapUnlockLogData::EUnlockType type, Callback done);
    void onMapUnlocked(int mapId);
    UiAnime* getMapUnlockButton() const { return mapUnlockButton; }

    const std::vector<int>& getLoadedAreaIds() const { return loadedAreaIds; }
    int getMyStageId() const { return myStageId; }
    int getMyMapId() const { return myMapId; }

private:
    MapWndNormal() = default;
    void addDojoEntrance();
    void onTapMinimapButton();
    // Shows the minimap button once area 2 is open, unless its dialog is.
    void updateMinimapButton();
    void decorateRainbowStage(UiAnime* button);
    // The unlock animation's steps: centre the sign, build the bridge, blow the clouds away, thin the next ones.
    void playUnlockAnimation(int mapId);
    void buildBridge(int mapId);
    void blowCloudAway(int mapId);
    void onCloudGone(int mapId);
    // Scrolls to the first stage of the area without a flag and opens its dialog.
    void showStageShortOfFlags(int areaId);

    std::vector<int> loadedAreaIds;
    // The pictures of the pages next to the built ones, by area, filled as they arrive.
    using PictureHold = ResourcesManager::PictureHold;
    std::map<int, PictureHold> nextPagePictures_;
    // The pictures of the built pages, held from the ask on, so that a window closing before a page is drawn does
    // not sweep them.
    std::map<int, PictureHold> pagePictures_;
    // Where the pages were last refreshed, and whether the map moved up (1) or down (-1) to get there.
    float refreshedAt_ = -1;
    int movedTowards_ = 0;
    static void askForPagePictures(const std::string& dataKey, const PictureHold& hold);
    static void askForMissionPicture(int areaId, const PictureHold& hold);
    void updateMapBags();
    void playMissionButtonMotion(const char* part, int areaId, const char* motion, bool loop,
                                 std::function<void()> onEnd);
    UiAnime* missionFace(const std::string& part) const;
    void showMissionFace(const std::string& part, int areaId);
    void activateMissionButton();
    void onTapSkipAirShip();

    // The reward bags made so far, by stage id; a bag outlives its page.
    std::map<int, std::unique_ptr<MapBagButton>> mapBagButtons;
    UiAnime* minimapButton = nullptr;
    // The area each mission-button part was last asked to show, by part.
    std::map<std::string, int> missionFaces_;
    bool minimapOpen_ = false;
    // The lock sign and the result's "next" both offer the unlock; one dialog at a time is shown.
    bool unlockDialogOpen_ = false;
    WeakRefSource pageReads_;  // last, so that a page's data or a picture arriving after the map finds it gone
};
