// The root of the game's data. It owns the data managers, keeps the version of the master data it holds and the
// server-corrected clock, and loads each new master-data document into the managers.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "Core/ServerResultCode.h"
#include "Engine/Base/Types.h"

class GameInfo;
class ResourceMast;
class PlayerInfo;
class MipoInfo;
class StageInfo;
class MapInfo;
class GimmickInfo;
class BossInfo;
class CommodityInfo;
class GachaInfo;
class TutorialInfo;
class NoticeInfo;
class MissionInfo;
class PurchaseProductInfo;
class EventInfo;
class EventStageInfo;
class EventTutorialInfo;
class FriendInviteInfo;
class GardeningInfo;
class DojoInfo;
class FriendInfo;
class PlayerData;
class PurchaseData;
class RewardData;
struct PlayerStageData;
class StageMast;
class StageMissionMast;
class StageAddGimmickMast;
class TouchEffectLayer;
class GameLogData;
class GameData;
class TutorialMast;
class HttpData;
class HttpInfo;
class TitleWnd;
namespace engine {
class Label;
class Node;
}  // namespace engine

// A request's check before sending failed; `what` keeps the standard text.
class RequestCheckError : public std::exception {
public:
    RequestCheckError(std::string message, int code) : message(std::move(message)), code(code) {}
    std::string message;
    int code;
};

class GameManager {
public:
    static inline const std::string MASTER_VERSION_INVALID;
    static inline const std::string CLIENT_VERSION = "1.0.3";
    // The platform code this client sends as "osType"; the product catalogue keeps only its rows.
    static constexpr int OS_TYPE = 2;
    // The application identifier sent with every login; the host may set another from its settings.
    static inline std::string APP_ID = "7F2C5B1E64A0D9B3";
    // A day in the background: a longer absence refreshes the login on return.
    static constexpr int64_t SUSPEND_LIMIT = 86400000;
    // Result codes of a login whose account is linked on another device.
    static bool isLinkConflictCode(int code) {
        return (code >= SERVER_LINK_CONFLICT_FIRST && code <= SERVER_LINK_CONFLICT_LAST) ||
               code == SERVER_LINK_CONFLICT_LOGGED_IN;
    }

    static GameManager* getInstance();
    // Offers the newer app version at most once per UTC+9 day.
    static void updateAskDialog();
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    GameData* getGameData() const { return gameData.get(); }
    GameLogData* getGameLogData() const { return gameLogData.get(); }
    MipoInfo* getMipoInfo() const { return mipoInfo.get(); }
    StageInfo* getStageInfo() const { return stageInfo.get(); }
    MapInfo* getMapInfo() const { return mapInfo.get(); }
    GimmickInfo* getGimmickInfo() const { return gimmickInfo.get(); }
    BossInfo* getBossInfo() const { return bossInfo.get(); }
    CommodityInfo* getCommodityInfo() const { return commodityInfo.get(); }
    GachaInfo* getGachaInfo() const { return gachaInfo.get(); }
    TutorialInfo* getTutorialInfo() const { return tutorialInfo.get(); }
    NoticeInfo* getNoticeInfo() const { return noticeInfo.get(); }
    MissionInfo* getMissionInfo() const { return missionInfo.get(); }
    PurchaseProductInfo* getPurchaseProductInfo() const { return purchaseProductInfo.get(); }
    EventInfo* getEventInfo() const { return eventInfo.get(); }
    EventStageInfo* getEventStageInfo() const { return eventStageInfo.get(); }
    EventTutorialInfo* getEventTutorialInfo() const { return eventTutorialInfo.get(); }
    FriendInviteInfo* getFriendInviteInfo() const { return friendInviteInfo.get(); }
    GardeningInfo* getGardeningInfo() const { return gardeningInfo.get(); }
    DojoInfo* getDojoInfo() const { return dojoInfo.get(); }
    FriendInfo* getFriendInfo() const { return friendInfo.get(); }

    // Non-zero while the board's flow is turned around; the board's turn-around changes it, a play starts clear.
    int turnedAround = 0;

    // The local player's state; an empty one is made when none is held, so this is never null.
    PlayerData* getMyPlayerData();
    void clearMyPlayerData();
    // Replaces the held player's state whole, as a login does.
    void setMyPlayerData(std::unique_ptr<PlayerData> data);
    // Forgets everything held in memory, records and masters too, as a new start of the app finds it; what was
    // stored on the device stays.
    void forgetAll();
    void setMyPlayerId(const std::string& playerId);
    const std::string& getMyPlayerId() const { return myPlayerId; }
    bool isMyPlayerId(const std::string& playerId) const { return !myPlayerId.empty() && playerId == myPlayerId; }
    std::string getAppleToken() const { return appleToken; }
    void setAppleToken(const std::string& newToken) { appleToken = newToken; }
    // Logs out of the publisher's library when it holds a login.
    void logoutHxsdk();

    // The app's revision; resource packs meant for a later one are not loaded.
    static int getRevisionNo() { return 97103; }
    // "Ver.1.0.3.97103", a new label that the caller adds to a parent.
    static engine::Label* getVersionLabel();

    // --- Shared login and play state ---------------------------------------------------------------------------
    int getUpdateApp() const { return updateApp; }
    void setUpdateApp(int value) { updateApp = value; }
    int getMapVideoCommodityId() const { return mapVideoCommodityId; }
    int getMapVideoAmount() const { return mapVideoAmount; }
    void setMapMovieBonusData(int commodityId, int amount) {
        mapVideoCommodityId = commodityId;
        mapVideoAmount = amount;
    }
    void clearMapMovieBonusData() { setMapMovieBonusData(0, 0); }
    void setInviteEnabled(bool enabled) { inviteEnabled = enabled; }
    engine::Vec2 getNormalMapScrollOffset() const { return normalMapScrollOffset; }
    void setNormalMapScrollOffset(engine::Vec2 offset) { normalMapScrollOffset = offset; }
    engine::Vec2 getEventMapScrollOffset() const { return eventMapScrollOffset; }
    void setEventMapScrollOffset(engine::Vec2 offset) { eventMapScrollOffset = offset; }
    std::string getInviteEventId() const { return inviteEventId; }
    std::string getInviteFriendCode() const { return inviteFriendCode; }
    std::string getSpecialEventBannerUrl() const { return specialEventBannerUrl; }
    void setSpecialEventBannerUrl(std::string url) { specialEventBannerUrl = std::move(url); }
    int getSpecialEventStatus() const { return specialEventStatus; }
    void setSpecialEventStatus(int status) { specialEventStatus = status; }
    RewardData* addSpecialEventRewardData(const int& commodityId, const int& paramId, const int& amount);
    void clearSpecialEventRewardList();
    const std::vector<std::unique_ptr<RewardData>>& getSpecialEventRewardList() const { return specialEventRewardList; }
    void setIsForceLinkProvider(bool on) { isForceLinkProvider = on; }
    int getShowNewsAtMap() const { return showNewsAtMap; }
    void setShowNewsAtMap(int value) { showNewsAtMap = value; }
    int getMplstStsMode() const { return mplstStsMode; }
    void changeMplstStsMode() { mplstStsMode = mplstStsMode == 0 ? 1 : 0; }
    int getMipoListSortId() const { return mipoListSortId; }
    void setMipoListSortId(int id) { mipoListSortId = id; }
    int getMipoListCurrentPage() const { return mipoListCurrentPage; }
    void setMipoListCurrentPage(int page) { mipoListCurrentPage = page; }

    void SetClientDownloadUrl(std::string url) { clientDownloadUrl = std::move(url); }
    std::string GetClientDownloadUrl() const { return clientDownloadUrl; }
    void SetServerMaintanceMessage(std::string message) { serverMaintanceMessage = std::move(message); }
    void setLoginResultCode(int code) { loginResultCode = code; }
    // The last login met an account linked elsewhere, unless the player already chose to link again.
    bool isLoginResultErrConnect() const { return !isForceLinkProvider && isLinkConflictCode(loginResultCode); }

    void setMyPurchaseData(const int& paidRuby, const int& freeRuby, const int& paidCoin, const int& freeCoin);
    const PurchaseData* getMyPurchaseData() const { return purchaseData.get(); }
    // The local player's record; throws RequestCheckError when none can be had.
    PlayerData* checkGetPlayerPurchaseDataOrDie();
    bool checkGetPlayerPurchaseData();
    // The player's data when it is the local player's, else null.
    PlayerData* getPlayerData(const std::string& playerId);

    // --- Background and return ---------------------------------------------------------------------------------
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // The return's day check on the time of the last request sent before the return: a new UTC+9 day shows the
    // news again, allows the daily clover presents and moves the stored last times on.
    void checkDayChangedSince(int64_t lastSend);
    int64_t getBackgroundTime() const { return backgroundTime; }
    void setLastSendTime();
    // The token refresh with its completion; the server client stores the new token.
    void reqRefreshToken(const std::function<void(HttpData*)>& callback);

    // --- Login requests; the server client files each answer before the callback ------------------------------
    using RequestCallback = std::function<void(HttpData*)>;
    void reqGetServerUrl(const RequestCallback& callback);
    void reqGetMasterVersion(const RequestCallback& callback);
    void reqGetAllMaster(const RequestCallback& callback);
    // A conflict code diverts to the forced login, which never calls the callback.
    void reqLogin(const RequestCallback& callback);
    void reqLoginServer(const std::string& channelId, const std::string& channelUserId, const std::string& loginToken);
    void reqLoginForce(const RequestCallback& callback);
    void reqLoginForceServer(const std::string& channelId, const std::string& channelUserId,
                             const std::string& loginToken);
    void dispLoginForceDialog();
    void debugReqLogin(const RequestCallback& callback);
    void debugReqLoginServer(const std::string& channelId, const std::string& channelUserId,
                             const std::string& loginToken);
    // Masters again when their version changed, then the login; the completion ignores the answer.
    void reqCheckMasterAndLogin(const std::function<void()>& completion);
    void reqGetPlayerAllData(const RequestCallback& callback);
    void reqGetPlayerAdInfos(const RequestCallback& callback);
    // From any thread: the advert records are fetched on the main thread, then an interstitial is preloaded.
    void UpdatePlayerAdInfos();
    void onCompletedReqGetPlayerAdInfos(HttpData* data);
    // False, with nothing sent, when there is no local player.
    bool reqGetPlayerPurchaseData(const RequestCallback& callback);

    // --- Tutorials ---------------------------------------------------------------------------------------------
    // The stage state's map is an event map (ranking fests included).
    bool isEventMapInPlay() const;
    // From the event table on an event map, else from the normal table; null for an unknown id.
    TutorialMast* getTutorialMast(int tutorialId) const;

    bool hasMaster() const { return masterVersion != MASTER_VERSION_INVALID; }
    std::string getMasterVersion() const { return masterVersion; }
    // Forgets the held version, so that the next loading fetches the whole document again.
    void resetMasterVersion() { masterVersion = MASTER_VERSION_INVALID; }

    // Replaces every master table with those of `json`, the answer of the master-data request: the managers' masters
    // are deleted first, so no record of the previous document survives, and no record pointer may be kept across.
    void setMaster(rapidjson::Value& json);

    // The user key lives in two verified files; no copy is kept in memory.
    static inline const std::string USER_FILE_PATH = "usr";
    static inline const std::string USER_VERIFY_FILE_PATH = "vrf";
    static inline const std::string TOKEN_INVALID;
    // Writes the key only when it differs from the stored one; a stored pair that fails its check throws.
    void saveUserKey(const std::string& key);
    // The verified key, "" without a file; throws LoadUserKeyError when the check fails.
    std::string loadUserKey();
    // The stored key without its check, for labelling the device to outside services.
    std::string loadUserKeyForce();
    void deletePlayer();

    void setToken(const std::string& newToken) { token = newToken; }
    bool hasToken() const { return token != TOKEN_INVALID; }
    std::string getToken() const { return token; }

    // The packs installed on this device, kept in a scrambled JSON list in the resource folder.
    static std::string getTmpDirectoryPath();
    using ResourceList = std::vector<std::unique_ptr<ResourceMast>>;
    // Appends the stored packs sorted by (version, langId); false without a file, true and nothing for bad text.
    bool loadResourceVersionList(ResourceList& list);
    void clearResourceVersionList(ResourceList& list);
    // Writes the packs that the server still lists; the old list stays until the new one is complete.
    void saveResourceVersionList(const ResourceList& list);
    void saveAddResourceVersionList(const ResourceMast* pack);
    bool needsResourceDownload();
    bool isValidSplitDownload();
    void deleteResource();
    void deleteTmpDirectory();

    // The server-corrected clock: the last server time plus the device time elapsed since it arrived.
    void setServerTime(const int64_t& serverMillis);
    int64_t getDeviceTimeInMillisec() const;
    int64_t getRealCurrentTimeInMillisec() const;

    // The screen scaled to the design width, and where it lies on the design area.
    engine::Size getDisplayWindowSize() const;
    engine::Vec2 getDisplayOrigin() const;
    engine::Rect getDisplayRect() const;

    // Scene changes. Each one is queued on the main-thread queue, so none replaces the scene inside its caller.
    void replaceSceneAfterClearCache(int scene, int code);
    void gotoLoadNotice();
    void goToTitleMovie();
    void goToTitle();
    void goToGameStartLoading();
    void goToGameStartLoadingImpl();
    void goToResourceDownload();
    void reloadPlayerDataWithLogin();
    // As the reload above, but the loading scene downloads all masters before it logs in.
    void reloadMasterAndPlayerData();
    // The title window remembers itself here while it stands, so that the publisher login can reset it.
    void setTitleScene(TitleWnd* wnd) { titleWnd = wnd; }
    void initTitleSceneState();
    void initTitleSceneStateImpl();
    void reqLoginHxsdk();
    // An empty player id on a player record that exists, before a login sets the real one.
    void loadPlayer() { setMyPlayerId(""); }
    // The running scene's tap-effect layer, which each scene sets when it is made; the switches below act on it.
    void setTouchEffectLayer(TouchEffectLayer* layer) { touchEffectLayer = layer; }
    TouchEffectLayer* getTouchEffectLayer() const { return touchEffectLayer; }
    void setTouchEffectEnabled(bool enabled);
    // The campaign code an app link carried; an empty code keeps the stored one.
    void setSpecialEventCode(const std::string& code) { specialEventCode = code; }
    std::string getSpecialEventCode() const { return specialEventCode; }

    // The stage records of the map in play: event-stage records on any event map, the player's otherwise.
    PlayerStageData* addPlayerStageData(int stageId, int score, int star, int continueCount);
    void incrementPlayerStageContinueCountIfNotCleared(int stageId);
    // Applies an accepted stage result to the records and gives the code of the result dialog.
    int updatePlayStageResult();
    // The requests of a stage in play, each sent as the fest, event, dojo or normal request of the map in play.
    // The result type is a GameData::EStagePlayResultType.
    void reqSetPlayStageResult(const RequestCallback& callback, int resultType);
    void reqBuyCommodity(const RequestCallback& callback, int commodityId, bool discount);
    void reqUseCommodity(const RequestCallback& callback, int commodityId);
    void reqUseSkill(int mipoId);
    void reqGetDropGardeningMaterial(const RequestCallback& callback);
    // The stage of the map in play: the event stage on an event map that is not a ranking fest, else the normal
    // stage; null for an id without a master.
    StageMast* getStageMast(int stageId) const;
    // The stage's mission rows from the same table, or null when it has none.
    const std::vector<std::unique_ptr<StageMissionMast>>* getStageMissionMast(int stageId) const;
    // One of the stage's missions is the boss.
    bool hasBossMission(int stageId) const;
    // The stage-play request on the path of the map in play: fest, event, dojo, else normal (trial on a trial
    // stage).
    void reqStagePlay(int stageId, const std::vector<int>& useCommodityIds, const std::vector<int>& movieCommodityIds,
                      bool discountFlg, bool forcePlayFlg, const RequestCallback& callback);
    // The offer wall's rewards from the server, then a reward dialog for each in list order, then the completion
    // (which may be empty).
    void reqGetOfferwallRewardList(const std::function<void()>& completion);
    void dispOfferwallRewardDialog(const std::function<void()>& completion);
    // From the first entry equal to the reward on.
    void dispOfferwallRewardDialog(const std::pair<int, int>& reward, const std::function<void()>& completion);
    // Forgets the event and opens the normal map as after a plain return.
    void goToNormalMap();

private:
    // These three have no getter here: their own getInstance reads the field.
    friend class GameInfo;
    friend class PlayerInfo;
    friend class HttpInfo;

    GameManager();
    void makeInfos();
    void releaseInfos();
    void clearAllMasters();
    void loadMasters(const rapidjson::Value& masterData);

    // Declared in the order of the root manager's fields; it creates and deletes them in orders of its own.
    std::unique_ptr<GameInfo> gameInfo;
    std::unique_ptr<PlayerInfo> playerInfo;
    // The server client belongs to a layer above the data: HttpInfo::getInstance makes it on first use and
    // gives it the deleter that the data's half of the root calls without knowing the class.
    std::unique_ptr<HttpInfo, void (*)(HttpInfo*)> httpInfo{nullptr, nullptr};
    std::unique_ptr<GameData> gameData;
    std::unique_ptr<GameLogData> gameLogData;
    std::unique_ptr<MipoInfo> mipoInfo;
    std::unique_ptr<StageInfo> stageInfo;
    std::unique_ptr<MapInfo> mapInfo;
    std::unique_ptr<GimmickInfo> gimmickInfo;
    std::unique_ptr<BossInfo> bossInfo;
    std::unique_ptr<CommodityInfo> commodityInfo;
    std::unique_ptr<GachaInfo> gachaInfo;
    std::unique_ptr<TutorialInfo> tutorialInfo;
    std::unique_ptr<NoticeInfo> noticeInfo;
    std::unique_ptr<MissionInfo> missionInfo;
    std::unique_ptr<PurchaseProductInfo> purchaseProductInfo;
    std::unique_ptr<FriendInfo> friendInfo;
    std::unique_ptr<EventInfo> eventInfo;
    std::unique_ptr<EventStageInfo> eventStageInfo;
    std::unique_ptr<EventTutorialInfo> eventTutorialInfo;
    std::unique_ptr<FriendInviteInfo> friendInviteInfo;
    std::unique_ptr<GardeningInfo> gardeningInfo;
    std::unique_ptr<DojoInfo> dojoInfo;

    void showOfferwallRewardFrom(size_t index, const std::function<void()>& completion);
    void openOfferwallRewardDialog(int commodityId, int amount, const std::function<void()>& closed);

    void sendLogin(const RequestCallback& callback, const std::string& channelId, const std::string& channelUserId,
                   const std::string& loginToken);
    void sendLoginForce(const std::string& channelId, const std::string& channelUserId, const std::string& loginToken);

    RequestCallback loginCallback;
    RequestCallback loginForceCallback;
    RequestCallback debugLoginCallback;
    std::unique_ptr<PlayerData> myPlayerData;
    std::unique_ptr<PurchaseData> purchaseData;
    int updateApp = 0;
    int64_t backgroundTime = 0;
    int64_t lastSendTime = 0;
    int mapVideoCommodityId = 0;
    int mapVideoAmount = 0;
    bool inviteEnabled = false;
    engine::Vec2 normalMapScrollOffset;
    engine::Vec2 eventMapScrollOffset;
    std::string inviteEventId;
    std::string inviteFriendCode;
    std::string specialEventBannerUrl;
    int specialEventStatus = 0;
    std::vector<std::unique_ptr<RewardData>> specialEventRewardList;
    int loginResultCode = 0;
    bool isForceLinkProvider = false;
    std::string clientDownloadUrl;
    std::string serverMaintanceMessage;
    int showNewsAtMap = 0;
    int mplstStsMode = 0;
    int mipoListSortId = 0;
    int mipoListCurrentPage = 0;
    std::string myPlayerId;
    std::string appleToken;
    std::string masterVersion = MASTER_VERSION_INVALID;
    std::string token = TOKEN_INVALID;
    int64_t serverTime = 0;
    int64_t serverTimeReceivedAt = 0;
    TouchEffectLayer* touchEffectLayer = nullptr;  // not owned: a child of the running scene
    std::string specialEventCode;
    TitleWnd* titleWnd = nullptr;
};
