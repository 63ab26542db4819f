// The base of every map window, the hub of the game: the menu layout with the currency header and the footer
// buttons, their badges, the daily-mission button and its timer, the map's scroll view and the tables of
// stage buttons and area pages that the concrete maps fill. It also runs what follows the window's opening
// and a stage result (MapWndOpen.cpp), the chain of notices (MapWndNotice.cpp), the stage buttons and the
// stage dialogs (MapWndStageButton.cpp) and the scrolling (MapWndScroll.cpp).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/SimplePlayerData.h"
#include "Engine/UI/ScrollView.h"
#include "Map/EventButtonInfo.h"
#include "Map/MapRules.h"
#include "UI/BaseDialog.h"
#include "UI/BaseWnd.h"

namespace engine {
class FiniteTimeAction;
}

class EventData;
class FriendData;
class MapHeaderUI;
class MapMast;
class Mipo;
class NumberSpriteCell;

class MapWnd : public BaseWnd, public engine::ScrollViewDelegate {
public:
    using Callback = std::function<void()>;
    using EStageButtonLook = maprules::EStageButtonLook;
    using EStageButtonAnime = maprules::EStageButtonAnime;

    // One area page and what stands on it; the nodes belong to the map layer.
    struct mapPlayers {
        UiAnime* pagePlayer = nullptr;
        UiAnime* videoButton = nullptr;
        UiAnime* cloudPlayer = nullptr;
        UiAnime* lockSignPlayer = nullptr;  // a child of bridgeNode
        UiAnime* riverPlayer = nullptr;
        UiAnime* airShip = nullptr;
        engine::Node* bridgeNode = nullptr;
        // Takes every node off the map layer.
        void clear();
    };

    // One group of friends' icons on one stage.
    struct mapIconInfo {
        UiAnime* iconPlayer = nullptr;
        std::vector<SimplePlayerData> friendList;
    };

    static constexpr const char* HEADER_PART = "menu_header:menu_header_1";
    // Where a rail too long for the menu closes up to: its first button and, clear of the footer, its last.
    static constexpr const char* RAIL_START_PART = "event_rail_start";
    static constexpr const char* RAIL_END_PART = "event_rail_end";

    ~MapWnd() override;
    // A map taken down during its icon's walk drops the walk's pending callback, which may hold the map.
    void cleanup() override;
    void update(float dt) override;
    bool initWithCode(ECreateCode code) override;
    void setTapable(bool tapable) override;
    bool checkHasWnd() const override;
    void onAndroidBackKeyReleased() override { confirmAndApplicationEnd(); }
    void opened() override;
    void closed() override;
    void setEnabledAllButtonAction(bool on) override;

    int getZOrderForOpenShopDialog() const override;
    engine::Node* getDstForOpenShopDialog() const override { return menuPlayer; }

    // --- What each map kind supplies ------------------------------------------------------------------
    virtual std::string getDataKey() { return std::string(); }
    virtual std::string getMenuName() { return std::string(); }
    virtual std::string getFooterName() { return std::string(); }
    void scrollViewDidScroll(engine::ScrollView*) override {}
    virtual bool isGreatFlagMode(int mapId) = 0;
    virtual bool isUnlockedStage(int stageId) = 0;
    virtual float getMapPosition(int mapId) = 0;
    virtual engine::Size getMapSize(int mapId) = 0;
    virtual void updateFriendIcon(int mapId) = 0;
    virtual void updateFriendIconInfo() = 0;
    virtual void playFlagOnStageBtn(Callback onEnd);
    virtual void checkAndPlayTutorial(const Callback& callback);
    virtual bool checkAndPlayMapUnlockTutorial(int mapId);
    virtual bool checkAndPlayMapUnlockAfterTutorial(int mapId);
    // The page's sparkling reward-video button (MapWndVideo.cpp); a page without its place gets none.
    virtual void makeVideoButton(int mapId);
    virtual std::string getEventId() { return eventId; }
    virtual void setEventId(const std::string& id) { eventId = id; }
    virtual int getSubEventId() { return subEventId; }
    virtual void setSubEventId(int id) { subEventId = id; }
    virtual MapInfo::EMapType getMapType() = 0;
    virtual void makeMapUnlockButton(int mapId) {}
    virtual void setUpButtonTutorialForSubMap(int guideType) {}
    virtual UiPart* getTutorialFocusPartForSubMap(int guideType, int& anime) { return nullptr; }
    virtual void setPicture();
    virtual int getStageStarCount(int stageId) = 0;

    // --- The hub ----------------------------------------------------------------------------------------
    // The day's mission, drawn again first when its day has passed.
    void openDailyMission();
    // Fetches the gift box and opens its list under the header.
    void openGiftBox();
    void openDialogUnderHeader(BaseWnd* dialog, ResultCallback callback);
    void updatePackButtonBadge();
    void updateGachaButtonBadge();
    void updateBadgeGiftBox();
    void updateBadgeInvite();
    void stopUpdateBadgeGiftBox() { giftBadgeStopped = true; }
    void restartUpdateBadgeGiftBox();
    void dispDailyMissionButton();
    void setVisibleUI(bool visible);
    void setEnabledStageButtonAction(bool on);
    // The special ruby sale pops up once per sale, as a shop that no other shop is under (MapWndShopNotice.cpp).
    void dispKotobukiShop(const Callback& callback, bool);
    // The shop gate: while it is off no shop dialog opens from this window.
    void setEnableOpenShopDialog(bool on) {
        shopDialogGate = on;
        setShopDialogsAllowed(on);
    }
    bool isEnableOpenShopDialog() const { return shopDialogGate; }

    // --- Opening and stage results (MapWndOpen.cpp) ---------------------------------------------------
    void dispResultDialog(ECreateCode code);
    void dispFestResultDialog(ECreateCode code);
    void onCloseResultDialog(const Callback& callback);
    void onCloseFestResultDialog(Callback callback);
    // The last played stage of the map kind in play.
    static int getLastPlayedStageId();

    // --- The chain of notices (MapWndNotice.cpp) ------------------------------------------------------
    void checkAndDispNotice(Callback callback);
    void dispLoginBonusDialog(const Callback& callback);
    void dispFriendInviteDialog(Callback callback);
    void dispRankingDialog(Callback callback);
    void dispBannerDialog(Callback callback);
    void dispPackNewsDialog(const Callback& callback);
    // The chain shows no pack news: this goes on with the chain at once.
    void dispPackNewsDialog(int purchaseId, const Callback& callback);
    void dispSpecialEventDialog(Callback callback);
    static void showInterstitial();
    void dispDailyMissionDialog(Callback callback);
    void checkAndDailyMissionNotice();
    void dispPackNoticeDialog(const Callback& callback);
    void dispPackNoticeDialog(const std::string& id, const Callback& callback) { callback(); }
    // Whether the short chain (the login bonuses alone) is due.
    bool isShortNoticeChain();

    // --- Friends' icons, the own icon and the overtakes (MapWndFriends.cpp) -------------------------------
    // The animation asked of a friends' icon.
    enum EIconAnime {
        ICON_ANIME_WAIT = 0,
        ICON_ANIME_WAIT_2 = 1,
        ICON_ANIME_CONTINUE = 2,
        ICON_ANIME_BACK = 3,
        ICON_ANIME_REFUGE = 4,
        ICON_ANIME_REFUGED = 5
    };
    static constexpr int MY_ICON_Z = 110;
    static constexpr int FRIEND_ICON_Z = 100;
    // The parts that carry the own icon's and a friends' icon's pictures.
    static constexpr const char* MY_ICON_BODY = "body";
    static constexpr const char* FRIENDS_ICON_GROUP = "group";
    void addFriendData(int mapId, int stageId, const SimplePlayerData* friendData);
    bool containFriendsIcon(int mapId, int stageId) const;
    engine::Vec2 getIconPosition(int mapId, int stageId);
    engine::Vec2 getMyIconPosition() { return getIconPosition(myMapId, myStageId); }
    // Which way a stage's side toward its page's middle lies: 1 right, -1 left, 0 on a bridge.
    float getIconSide(int mapId, int stageId);
    // How far an icon's picture stands from its place: beside a stage's button, unmoved on a bridge.
    engine::Vec2 getIconPictureOffset(int mapId, int stageId);
    engine::Vec2 getMyIconPictureOffset() { return getIconPictureOffset(myMapId, myStageId); }
    // Slides the picture on an icon's part from one offset to another, as the icon moves between two places.
    static engine::FiniteTimeAction* slideIconPicture(float duration, const char* part, engine::Vec2 from,
                                                      engine::Vec2 to);
    // A friends' icon at its place, its picture beside the stage.
    void placeFriendsIcon(mapIconInfo* info, int mapId, int stageId);
    engine::Vec2 convertBoardPosToMapPos(int mapId);
    engine::Vec2 convertStageBtnPosToMapPos(int stageId);
    void playFriendsIcon(mapIconInfo* info, EIconAnime anime, std::function<void(engine::AnimePlayer*)> onEnd);
    void visibleMyIcon(bool visible);
    void visibleFriendsIcon(bool visible);
    void updateFriendIcon();
    void playMyIconWait();
    void playMyIconMove(Callback callback);
    void moveBackFriendIcon(int mapId, int stageId, Callback callback);
    void dispOvertake(Callback callback);
    void overtakeProc(Callback callback);
    void dispOvertakeDialogScore(Callback callback);
    void dispOvertakeDialogStage(Callback callback);
    // A player's picture in the picture part of a map badge, the title medal with it when asked.
    static void showIconPicture(UiAnime* icon, const char* part, const SimplePlayerData& player, bool medal);
    UiAnime* getMyIconPlayer() const { return myIconPlayer; }
    const std::map<int, std::map<int, std::unique_ptr<mapIconInfo>>>& getFriendIcons() const { return friendIcons; }

    // --- Area completion (MapWndAreaComplete.cpp) -------------------------------------------------------
    void dispAreaComplete(Callback callback);
    void dispGetUnlock(Callback callback);

    // --- Great-flag and rainbow-flag modes (MapWndFlagMode.cpp) -----------------------------------------
    void checkAndChangeGreatFlagMode(Callback then);
    void changeGreatFlagMode(int mapId, Callback then);
    void playStageButtonGreatFlagMode(int mapId, const Callback& then);
    void playGreatFlagTutorial(Callback then);
    void checkAndChangeRainbowFlagMode(Callback then);
    void revertRainbowFlagMode();
    void changeRainbowFlagMode(Callback then);
    void playStageButtonRainbowFlagMode(Callback then);

    // --- Map tutorials (MapWndTutorial.cpp) -------------------------------------------------------------
    // The button-guide types of tutorial steps that the map answers for.
    enum EGuideType : int {
        GUIDE_STAGE = 2001,
        GUIDE_UNLOCK_SIGN = 2002,
        GUIDE_PIECES = 2003,
        GUIDE_GACHA = 2004,
        GUIDE_GIFT = 2005,
        GUIDE_DAILY_MISSION = 2006,
        GUIDE_AREA_MISSION = 2007,
        GUIDE_LOTTERY = 2008,
        GUIDE_OPTION = 2009,
        GUIDE_DEALS = 2010,
        GUIDE_HEADER_1 = 2201,
        GUIDE_HEADER_2 = 2202,
        GUIDE_HEADER_3 = 2203,
    };
    using BaseWnd::getTutorialFocusPart;
    void setUpButtonTutorial(int type) override;
    UiPart* getTutorialFocusPart(int type, int& anime) override;
    UiPart* getButtonForTutorial(int type) override;
    void lockButtonWithTutorial();

    // --- The event buttons (MapWndEventButton.cpp) -------------------------------------------------------
    void updateEventButton(bool relayout);
    void addEventButton(EventData* data);
    void addEventButton(int type, const std::string& eventId, int64_t startDate, int64_t endDate, UiAnime* player,
                        EventButtonInfo::TapHandler handler);
    void addHappyLoginButton(int type, int resourceId, int64_t startDate, int64_t endDate, UiAnime* player,
                             EventButtonInfo::TapHandler handler);
    bool setEventButton();
    bool setKotobukiEvent();
    bool setRainbowEvent();
    bool setHappyLoginEvent();
    bool isEventButton(const std::string& eventId) const;
    void loadEventTexture();
    void onClickRainbowFlagEventButton(UiPart* sprite);
    void onCloseRainbowFlagEventDialog(EResultCode code);
    const std::vector<std::unique_ptr<EventButtonInfo>>& getEventButtons() const { return eventButtons; }

    // --- The rolling lottery (MapWndRolling.cpp) -------------------------------------------------------
    // Arms the button when some my-piece slot holds a piece; the existing button when there is one.
    UiAnime* createRollingButton();
    void rollingAnimation();
    void rollingMipoVisible(bool visible);
    // The player's own pieces standing on the footer, touched as the collection button under them.
    void addFooterMipos();
    // Every footer piece plays its glow once (the collection button pressed) or its wait looping.
    void playFooterMipos(bool glow);
    const std::vector<Mipo*>& getFooterMipos() const { return footerMipos; }
    void openRollingResult(int index, UiAnime* player);
    void rollingMipoChangeDirectionAndPlay(UiAnime* player, const std::string& motion, int turn, int startFrame,
                                           int endFrame);
    UiAnime* player_set();

    // --- Stage buttons and the stage dialogs (MapWndStageButton.cpp) -----------------------------------
    UiAnime* makeStageButton(int stageId, bool greatFlagMode);
    void playStageButton(int stageId, int anime, int look, Callback onEnd = nullptr);
    std::string getStageButtonAnimeName(int anime, int look, std::map<std::string, int>& parts, int shownStars,
                                        int nowStars);
    void initStageButton(UiAnime* player, const char* part, int look, int stageNumber, Callback onTap);
    UiPart* makeButtonScroll(UiAnime* player, const char* part, Callback onTap);
    void playStageButtonUnlock(int stageId, Callback onEnd);
    void playStageButtonStarGet(int stageId, Callback onEnd);
    void dispStageDialog(int stageId);
    void dispTrialStageDialog(int stageId);
    void dispFestStageDialog(int stageId);
    void dispDojoStageDialog(int stageId);

    // --- The map's reward video (MapWndVideo.cpp) --------------------------------------------------------
    void playVideo();

    // --- Scrolling (MapWndScroll.cpp) -------------------------------------------------------------------
    engine::ScrollView* makeScrollView();
    engine::Vec2 getLastStageIdScrollOffset();
    void adjustMapScrollOffset();
    void scrollMap(int mapId, Callback callback, float ratio);
    void scrollMap(int mapId, int stageId, Callback callback);
    // The remembered offset of the map kind in play.
    static engine::Vec2 getMapScrollOffset();
    static void setMapScrollOffset(engine::Vec2 offset);

    UiAnime* getMenuPlayer() const { return menuPlayer; }
    UiAnime* getFooterPlayer() const { return footerPlayer; }
    UiAnime* getHeaderPlayer() const { return headerPlayer; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getMapLayer() const { return mapLayer; }
    const std::map<int, UiAnime*>& getStageButtons() const { return stageButtons; }
    bool hasAreaPage(int mapId) const { return areaPages.count(mapId) > 0; }
    // Every area has a record from the map's start; only a page read from its file has players on it.
    bool isAreaPageBuilt(int mapId) const {
        auto found = areaPages.find(mapId);
        return found != areaPages.end() && found->second->pagePlayer;
    }
    // The players of an area's page; none when the map has no such area.
    const mapPlayers* getAreaPage(int mapId) const {
        auto found = areaPages.find(mapId);
        return found == areaPages.end() ? nullptr : found->second.get();
    }
    int getRainbowStageId() const { return rainbowStageId; }

protected:
    MapWnd();
    // A hub button: its tap runs only while the window is tapable.
    UiPart* makeHubButton(UiAnime* player, const std::string& part, std::function<void()> tap);

    const std::string menuLayoutPartName = "layout";
    const std::string hitAreaPartName = "button_hitarea";
    std::vector<Mipo*> footerMipos;
    std::map<int, UiAnime*> stageButtons;
    UiAnime* mapUnlockButton = nullptr;
    UiAnime* menuPlayer = nullptr;
    UiAnime* footerPlayer = nullptr;
    UiAnime* headerPlayer = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* mapLayer = nullptr;
    engine::Size mapSize;
    UiAnime* rollingButton = nullptr;
    UiAnime* myIconPlayer = nullptr;
    int myStageId = 0;
    int myMapId = 0;
    Callback pendingIconCallback;
    std::map<int, std::map<int, std::unique_ptr<mapIconInfo>>> friendIcons;
    std::map<int, std::unique_ptr<mapPlayers>> areaPages;
    std::string eventId;
    int subEventId = 0;
    NumberSpriteCell* dailyMissionTimeCell = nullptr;
    bool giftBadgeStopped = false;
    int giftBadgeCount = 0;
    int inviteBadgeCount = 0;
    std::vector<MapMast*> mapMasts;
    int mapCount = 0;
    bool isInitializingMap = true;
    int viewMapId = 0;
    std::vector<std::unique_ptr<EventButtonInfo>> eventButtons;
    // The sheets of the events under way; each button holds the sheet it shows.
    HeldSheets eventSheets;
    HeldSheets medalSheet;
    int rainbowStageId = 0;
    float timeEventTimer = 0;
    bool downloadAddPending = false;
    MapHeaderUI* header = nullptr;
    bool shopDialogGate = true;

private:
    // The steps of the hub's building, in order.
    bool makeMenu();
    void pinMenuEdges();
    void makeHeaderAndFooter();
    void makeFooterButtons();
    void hideUntilKnownBadges();
    void showNewPieceBadge();
    void listenForUpdates();
    void makeDailyMission();
    void makeCollectionButton();

    void onTapVideoButton();
    void onVideoOfferClosed(EResultCode code);
    void onVideoDismissed(bool watched);
    void onResultDialogClosed(EResultCode result);
    void followNextStage();
    void followRetry();
    void followClose();
    void runResultSteps(const Callback& finish, const Callback& callback);
    // The last step of a result chain: the star count reloaded, the notices when due, the shop gate on.
    void finishResultChain(Callback callback);
    void openStageDialog(BaseWnd* dialog, std::function<void()> again, std::vector<EResultCode> closeCodes);
    void updateTimeEvent();
    void everySecond();
    void longNoticeChain(Callback done);
    void dispBannerDialog(size_t index, Callback callback);
    // How long a button stays after its period: none for the rainbow flag, a fest's reward time, else a day.
    static int64_t eventButtonGrace(int type, const std::string& eventId);
    void removeEventButton(size_t index);
    bool removeFirstEventButton(int type);
    bool hasEventButtonOfType(int type) const;
    void insertEventButton(std::unique_ptr<EventButtonInfo> button);
    void closeUpEventRail();
    void onTapEventButton(int buttonType, const std::string& eventId, int eventType);
    // The lottery's chain of animations, each stage on a fresh player that removes the one before.
    void onRollingDrawn();
    void playRollingRanges(UiAnime* previous, const std::string& motion, std::vector<std::array<int, 3>> ranges,
                           size_t next, std::function<void(UiAnime*)> done);
    void playRollingCut(UiAnime* previous, const std::string& motion, std::function<void(UiAnime*)> then);
    void playRollingPickUp(UiAnime* previous);
    void putRollingPieces(UiAnime* player, bool pickUp);
    void onFriendsIconTapped(const mapIconInfo* info);
    // The fireworks that stars raised to `stars` have earned on an area, false for none.
    bool chooseFireworks(int stars, int mapId, int& type);
    void callPendingIconCallback();
    float perSecond_ = 0;
};

// The notice that the player may not enter events before the second area is open.
class EventUnreachedDialog : public NoTutorialBaseDialog {
public:
    static EventUnreachedDialog* create();
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_event"; }
    std::string getMotionName() override { return "dlg_event_unreached"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    virtual std::string getLayoutName() { return "dlg_event_unreached"; }
};

// The notice that a skip ticket was received.
class SkipGetDialog : public BaseDialog {
public:
    static SkipGetDialog* create();
    std::string getSsbpPath() override { return "ui/ui_skip.ssbp"; }
    std::string getDataKey() override { return "ui_skip"; }
    std::string getSsaeName() override { return "anm_dlg_skip_get"; }
    std::string getMotionName() override { return "dlg_skip_get"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
};
