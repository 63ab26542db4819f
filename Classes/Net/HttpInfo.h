// The game's only client of the game server. Every request becomes one HttpData in one ordered queue; the
// front record is posted as JSON, at most one at a time and at least a second after the previous answer, and
// its answer is checked, filed, handed to its callback, and then the next record goes out.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Data/Info/GameData.h"
#include "Data/Info/LoginBonusData.h"
#include "Engine/Base/Ref.h"
#include "Net/HttpData.h"
#include "Net/HttpException.h"
#include "Net/HttpProtocol.h"

// The key of one event reward to claim: the sub-event, its reward box and the place in the box.
class EventGetRewardData {
public:
    EventGetRewardData() = default;
    EventGetRewardData(int subId, int boxId, int at) : eventSubId(subId), rewardBoxId(boxId), index(at) {}
    virtual ~EventGetRewardData() = default;
    EventGetRewardData(const EventGetRewardData&) = default;
    EventGetRewardData& operator=(const EventGetRewardData&) = default;
    virtual int getEventSubId() const { return eventSubId; }
    virtual void setEventSubId(int value) { eventSubId = value; }
    virtual int getRewardBoxId() const { return rewardBoxId; }
    virtual void setRewardBoxId(int value) { rewardBoxId = value; }
    virtual int getIndex() const { return index; }
    virtual void setIndex(int value) { index = value; }

private:
    int eventSubId = 0;
    int rewardBoxId = 0;
    int index = 0;
};

// An area unlock: the map and how it is unlocked.
struct PlayerMapUnlockLogData {
    enum EUnlockType : int { CONDITIONS_MET = 1, RUBY = 2, VIDEO_KEY = 3 };
    int mapId = 0;
    EUnlockType unlockType = CONDITIONS_MET;
};

struct GiftboxData;
enum ECommodityId : int;
class HXNativeOnlineLoginCallbackImpl;
class HXNativeOnlineExitCallbackImpl;

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

class HttpInfo {
public:
    using PROTOCOL = HttpProtocol;
    using Callback = HttpData::Callback;
    using RawCallback = std::function<void(bool, const char*)>;

    static inline std::string SERVER_URL = "https://127.0.0.1:10443";
    static inline std::string serverUrl = SERVER_URL;
    static inline std::string MAINTANCE_URL = "https://127.0.0.1:10443/prd/rq7/maintenance.json";
    static inline const std::string CLIENT_VERSION = "1.0.3";
    // Requests wait this long after the previous answer.
    static constexpr int64_t SEND_SPACING_MS = 1000;
    // The fifth failed post of one record shows the network dialog.
    static constexpr int SEND_RETRY_LIMIT = 5;
    // An answer slower than this does not correct the game clock.
    static constexpr int64_t SERVER_DATE_MAX_DELAY_MS = 4999;

    // The one held for the life of the process.
    static HttpInfo* getInstance();

    // `client` defaults to the engine's shared client.
    explicit HttpInfo(engine::HttpClient* client = nullptr);
    virtual ~HttpInfo();
    HttpInfo(const HttpInfo&) = delete;
    HttpInfo& operator=(const HttpInfo&) = delete;

    static std::string getProtocolName(const PROTOCOL& protocol);

    void commonRequestProc(const PROTOCOL& protocol, const Callback& callback, const Callback& filler,
                           bool showOverlay);
    void pushSendQueue(HttpData* data);
    void removeAllQueue();
    // What a new process starts with: no earlier answer to keep the next request away from.
    void forgetSpacing();
    void pause();
    void restart();

    void send();
    void update(float dt);
    void httpReqCallBack(engine::HttpClient* client, engine::HttpResponse* response);

    void requestRawInternal(const char* url, const char* body, RawCallback callback);
    void receiveGetRawInternal(engine::HttpClient* client, engine::HttpResponse* response);
    // A window that asked for a raw fetch and goes away cancels it: its late answer reaches nobody, and the next
    // window's fetch is not dropped as a second one.
    void cancelRawRequest();

    // Login and token, with the publisher's library that signs the player in first.
    void reqGetServerUrl(const Callback& callback, const std::string& clientVersion, int osType);
    void reqLogin(const Callback& callback, const std::string& clientVersion, const std::string& masterVersion,
                  int osType, const std::string& channelId, const std::string& account,
                  const std::string& providerToken, const std::string& appId);
    void reqLoginForce(const Callback& callback, const std::string& clientVersion, const std::string& masterVersion,
                       int osType, const std::string& channelId, const std::string& account,
                       const std::string& providerToken, const std::string& appId);
    void debugReqLogin(const Callback& callback, const std::string& clientVersion, const std::string& masterVersion,
                       int osType, const std::string& channelId, const std::string& account,
                       const std::string& providerToken, const std::string& appId);
    void reqRefreshToken(const Callback& callback, const std::string& clientVersion, const std::string& masterVersion,
                         int osType);
    void receiveGetServerUrl(HttpData* data);
    void receiveLogin(HttpData* data);
    void receiveRefreshToken(HttpData* data);

    void reqLoginHxsdk();
    void reqLoginForceHxsdk();
    void debugReqLoginHxsdk();
    void logoutHxsdk();
    bool isLoginHxsdk() const;
    void gotoUcenter();
    void callCustomServiceApi(const std::string& gameRoleId, const std::string& gameVersion);
    std::string getChannelId() const;
    std::string getChannelUserId() const;
    // Hands the signed-in publisher account and the error report of this client to the analytics wrapper.
    static void installSdkAccount();
    std::string getLoginToken() const;
    void reqLoginServer();
    int getLoginType() const { return _loginType; }
    HXNativeOnlineLoginCallbackImpl* getLoginCallback() const;

    // Start-up and notices: masters, banners, login bonuses, balances, reward-video records.
    void reqGetInfoBannerList(const Callback& callback);
    void reqGetRecommendBannerList(const Callback& callback);
    void receiveGetInfoBannerList(HttpData* data);
    void receiveGetRecommendBannerList(HttpData* data);
    void reqGetMasterVersion(const Callback& callback);
    void reqGetAllMasterData(const Callback& callback);
    void receiveGetAllMasterData(HttpData* data);
    void reqLoginBonus(const Callback& callback);
    void receiveLoginBonus(HttpData* data);
    // The pending bonuses in the order the dialogs show them: daily first, then by end date, type 3 last.
    static std::vector<LoginBonusData> readLoginBonuses(const rapidjson::Value& answer);
    static bool loginBonusComesFirst(const LoginBonusData& a, const LoginBonusData& b);
    void reqGetPlayerPurchaseData(const Callback& callback);
    void receiveGetPlayerPurchaseData(HttpData* data);
    // The version and platform are not sent: the server answers every kind.
    void reqGetPlayerAdInfos(const Callback& callback, const std::string& clientVersion, int osType);
    void receiveGetPlayerAdInfos(HttpData* data);

    // The player's whole state.
    void reqGetPlayerAllData(const Callback& callback);
    void reqMakePlayerData(const Callback& callback);
    void receiveGetPlayerAllData(HttpData* data);
    void receiveMakePlayerData(HttpData* data);
    void setPlayerData(HttpData* data);

    // A stage from start to result, in the variant of the map kind.
    enum class StageMapKind : int { NORMAL = 0, EVENT = 1, FEST = 2, DOJO = 3 };
    void reqStagePlay(int stageId, const std::vector<int>& useCommodityIds, const std::vector<int>& movieCommodityIds,
                      bool discountFlg, bool forcePlayFlg, const Callback& callback);
    void reqEventStagePlay(int stageId, const std::vector<int>& useCommodityIds,
                           const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                           const Callback& callback);
    void reqFestStagePlay(int stageId, const std::vector<int>& useCommodityIds,
                          const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                          const Callback& callback);
    void reqDojoStagePlay(const std::vector<int>& useCommodityIds, const std::vector<int>& movieCommodityIds,
                          bool discountFlg, bool forcePlayFlg, const Callback& callback);
    void stagePlayParam(HttpData* data, int stageId, const std::vector<int>& useCommodityIds,
                        const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                        const std::string& eventId);
    void receiveStagePlay(HttpData* data);

    void reqSetPlayStageResult(const Callback& callback, GameData::EStagePlayResultType type);
    void reqSetPlayEventStageResult(const Callback& callback, GameData::EStagePlayResultType type);
    void reqFestStageResult(const Callback& callback, GameData::EStagePlayResultType type);
    void reqDojoStageResult(const Callback& callback, GameData::EStagePlayResultType type);
    void receiveSetPlayStageResult(HttpData* data);
    void receiveSetPlayEventStageResult(HttpData* data);
    void receiveFestStageResult(HttpData* data);
    void receiveDojoStageResult(HttpData* data);
    void receiveMapPouchGetData(HttpData* data);
    static rapidjson::Value makeEachTurnResultListJson(rapidjson::Document::AllocatorType& allocator);
    static rapidjson::Value makePlayGimmickListJson(rapidjson::Document::AllocatorType& allocator);
    static rapidjson::Value makeUseCommodityListJson(rapidjson::Document::AllocatorType& allocator);
    // One object a row, filled by `fill`, in order.
    template <typename Row, typename Rows, typename Fill>
    static rapidjson::Value makeJsonArrayVec(const Rows& rows, rapidjson::Document::AllocatorType& allocator,
                                             const Fill& fill) {
        rapidjson::Value array(rapidjson::kArrayType);
        for (const auto& row : rows) {
            rapidjson::Value object(rapidjson::kObjectType);
            fill(static_cast<const Row&>(*row), object, allocator);
            array.PushBack(object, allocator);
        }
        return array;
    }
    static rapidjson::Value makeJsonArrayInt(const std::vector<int>& values,
                                             rapidjson::Document::AllocatorType& allocator);

    void reqUseSkill(int mipoId);
    void reqEventUseSkill(int mipoId);
    void reqFestUseSkill(int mipoId);
    void reqDojoUseSkill(int mipoId);
    void useSkillParam(HttpData* data, int mipoId, const std::string& eventId);
    void reqUseCommodity(const Callback& callback, int commodityId);
    void reqBuyCommodity(StageMapKind kind, const Callback& callback, int commodityId, bool discount);
    void reqEventUseCommodity(const Callback& callback, int commodityId);
    void reqFestUseCommodity(const Callback& callback, int commodityId);
    void reqDojoUseCommodity(const Callback& callback, int commodityId);
    void useCommodityParam(HttpData* data, int commodityId, const std::string& eventId);
    void receiveUseCommodity(HttpData* data);
    void reqGetDropGardeningMaterial(const Callback& callback);
    void reqEventGetDropGardeningMaterial(const Callback& callback);
    void reqFestGetDropGardeningMaterial(const Callback& callback);
    void reqDojoGetDropGardeningMaterial(const Callback& callback);
    void receiveGetDropGardeningMaterial(HttpData* data);
    void reqUseSkipTicket(const Callback& callback, int stageId);
    void receiveUseSkipTicket(HttpData* data);
    void reqMapUnlock(const Callback& callback, const PlayerMapUnlockLogData& log);
    void receiveMapUnlock(HttpData* data);

    void reqHandshake(const Callback& callback, bool ignoreMaintenance, bool showOverlay);
    void reqSendErrorReport(const std::string& text, const Callback& callback);

    // The lists that almost every answer carries (HttpInfoLists.cpp), in the order the answer check reads them;
    // the shared eleven are not read from the answers of the start-up, token and handshake protocols.
    void receiveCommonLists(const rapidjson::Value& answer, HttpProtocol protocol);
    void receiveBadgeCountList(const rapidjson::Value& answer);
    void receiveSaleEventList(const rapidjson::Value& answer);
    void receivePenaltyList(const rapidjson::Value& answer);
    void receiveEventList(const rapidjson::Value& answer);
    void receiveRainbowFlagEventList(const rapidjson::Value& answer);
    void receiveMapPouchEventList(const rapidjson::Value& answer);
    void receiveNewlyAcquiredTitleList(const rapidjson::Value& answer);
    void receivePackSaleDataList(const rapidjson::Value& answer);
    void receiveOfferwallEventList(const rapidjson::Value& answer);
    void receiveStageRewardEventList(const rapidjson::Value& answer);
    void receiveDailyMissionRewardEventList(const rapidjson::Value& answer);
    void receiveConfigList(const rapidjson::Value& answer);
    void receiveMaintenancePlanList(const rapidjson::Value& answer);
    // Progress lists that only some answers carry; their receive steps call them.
    void receiveTrialStageInfoList(HttpData* data);
    void receiveStageOvertake(HttpData* data);
    void receiveEventStageList(HttpData* data);
    void receiveEventAreaMissionData(HttpData* data);
    void receiveEventAllAreaMissionData(HttpData* data);
    void receiveInviteDataListData(HttpData* data);

    // Friends (HttpInfoFriend.cpp). Reply type 1 accepts an offer, 2 refuses it. Event friends only are filed from
    // the player event information; every other answer files the whole friend list too.
    void reqFriendList(const Callback& callback);
    void reqFriendOfferList(const Callback& callback);
    void reqReplyFriendOffer(const Callback& callback, const std::string& targetPlayerId, int replyType);
    void reqSendOffer(const Callback& callback, const std::string& targetPlayerId);
    void reqStopOffer(const Callback& callback, const std::string& targetPlayerId);
    void reqFriendCancel(const Callback& callback, const std::string& targetPlayerId);
    void reqSearchFriend(const Callback& callback, const std::string& friendCode);
    void reqGetPlayerEventInfo(const Callback& callback);
    void receiveFriendList(HttpData* data, bool eventFriendsOnly);
    void receiveFriendListAll(HttpData* data);
    void receiveFriendOfferList(HttpData* data);
    void receiveSearchFriend(HttpData* data);
    void receiveGetPlayerEventInfo(HttpData* data);

    // Clovers, area unlocks and brags between friends; their answers carry only the common lists. The three
    // readers file the overtakes and kotobuki shops of the stage results and the area unlock.
    void reqRequestClover(const Callback& callback, const std::string& targetPlayerId);
    void reqPresentClover(const Callback& callback, const std::string& targetPlayerId, bool showOverlay);
    void reqRequestMapUnlock(const Callback& callback, const std::string& targetPlayerId, int mapId);
    void reqReplyGift(const Callback& callback, const std::string& targetPlayerId, uint64_t giftboxSeq, int sendType,
                      int mapId);
    void reqStageOverTakeBrag(const Callback& callback, int stageId, const std::vector<std::string>& targetPlayerIds);
    void receiveStageOvertakeBrag(HttpData* data);
    void receiveScoreOverTake(HttpData* data);
    void receiveGreatKotobukiShopList(HttpData* data);

    // The gift box (HttpInfoGiftBox.cpp). Taking gifts applies them to the player's stock under each gift's
    // change reason.
    void reqGetGiftBoxList(const Callback& callback);
    void reqGetGift(const Callback& callback, const std::vector<unsigned long>& seqList, const int& paramId);
    void receiveGetGiftBoxList(HttpData* data);
    void receiveGetGift(HttpData* data);
    static std::string giftChangeReason(const GiftboxData& gift);

    // Pieces, decks, garden, tutorial logs, the rolling lottery and mission claims (HttpInfoPiece.cpp). An event
    // tutorial log off an event map is not sent, and its callback gets null at once.
    void reqSetMyMipo(const Callback& callback, const std::vector<int>& mipoIds, const int& backgroundId,
                      bool showOverlay);
    void reqMipoDeckSave(const Callback& callback, int deckId, const std::vector<int>& mipoIds,
                         const int& backgroundId);
    void reqLevelUpMipo(const Callback& callback, int mipoId);
    void reqGardeningResult(const Callback& callback, int mipoId, int lineNo, int stepNo);
    void reqSetTutorialLog(const Callback& callback, int tutorialId, int recordType);
    void reqSetEventTutorialLog(const Callback& callback, int eventTutorialId, int recordType);
    void reqDrawLotsRolling(const Callback& callback);
    void reqGetReward(const Callback& callback, const std::vector<int>& areaMissionIds);
    void reqLot(const Callback& callback);
    void receiveSetMyMipo(HttpData* data);
    void receiveMipoDeckSave(HttpData* data);
    void receiveGardeningResult(HttpData* data);
    void receiveDrawLotsRolling(HttpData* data);

    // Buying with the player's currencies (HttpInfoShop.cpp). A map-kind variant called off its map, or without
    // its event, sends nothing and calls back with null at once.
    void reqBuyCoin(const Callback& callback, int rateId);
    void reqBuyCommodity(const Callback& callback, int commodityId, bool discount);
    void reqEventBuyCommodity(const Callback& callback, int commodityId, bool discount);
    void reqFestBuyCommodity(const Callback& callback, int commodityId, bool discount);
    void reqDojoBuyCommodity(const Callback& callback, int commodityId, bool discount);
    void buyCommodityParam(HttpData* data, int commodityId, bool discount, const std::string& eventId);
    void receiveBuyCommodity(HttpData* data);
    void receiveEventBuyCommodity(HttpData* data);
    void receiveFestBuyCommodity(HttpData* data);
    void receiveDojoBuyCommodity(HttpData* data);

    // The gacha (HttpInfoGacha.cpp).
    void reqGetGachaLineup(const Callback& callback);
    void reqBuyGacha(const Callback& callback, int gachaId, int commodityId, bool discount);
    void reqBuySerialGacha(const Callback& callback, int gachaId, int commodityId, bool discount, int eventType);
    void reqBuyBoxGacha(const Callback& callback, int gachaId, int commodityId, bool discount);
    void reqPobbinInfo(const Callback& callback);
    void reqMipogamiInfo(const Callback& callback);
    void receiveGetGachaLineup(HttpData* data);
    void receiveBuyGacha(HttpData* data);
    void receiveBuySerialGacha(HttpData* data);
    void receiveBuyBoxGacha(HttpData* data);

    // Reward videos, the offer wall and the clover present to all friends (HttpInfoBonus.cpp).
    void reqTapjoyMovieBonus(const Callback& callback);
    void reqMapMovieBonus(int movieStatus, const Callback& callback);
    void reqItemMovieBonus(const ECommodityId& item, const Callback& callback);
    void reqGetOfferwallRewardList(const Callback& callback);
    void reqCloverAllPresent(const Callback& callback);
    void reqMapUnlockKeyMovieBonus(const Callback& callback, int mapId);
    void reqAdWatchMovieBonus(int movieStatus, const Callback& callback);
    void reqRubyBuyGoldAdBonus(int movieStatus, const Callback& callback);
    void reqQuestionMovieAdBonus(int movieStatus, const Callback& callback);
    void reqLevelMovieAdBonus(int movieStatus, const Callback& callback);
    void receiveTapjoyMovieBonus(HttpData* data);
    void receiveMapMovieBonus(HttpData* data);
    void receiveAdWatchMovieBonus(HttpData* data);
    void receiveRubyBuyGoldAdBonus(HttpData* data);
    void receiveGetOfferwallRewardList(HttpData* data);
    void receiveMapUnlockKeyMovieBonus(HttpData* data);

    // Rankings, profile and the account link (HttpInfoProfile.cpp). An event ranking off the event map sends
    // nothing and calls back with null at once; a link result other than done or conflict is a data-link error.
    void reqStageScoreRanking(const Callback& callback, int stageId);
    void reqEventStageScoreRanking(const Callback& callback, int eventStageId);
    void reqFestRanking(const Callback& callback, const std::string& eventId);
    void reqFestPointRanking(const Callback& callback, const std::string& eventId);
    void receiveStageScoreRanking(HttpData* data);
    void receiveEventStageScoreRanking(HttpData* data);
    void receiveFestRanking(HttpData* data);
    void receiveFestPointRanking(HttpData* data);
    void reqCheckBadge();
    void reqSetUserName(const Callback& callback, const std::string& userName);
    void reqSetPictureId(const Callback& callback, int pictureId);
    void reqSetTitleId(const Callback& callback, int titleId);
    void receiveSetUserName(HttpData* data);
    static void setData(const std::string& key, const std::string& value);
    void reqLinkProvider(const Callback& callback);
    void reqLinkProviderForce(const std::string& userKey, const Callback& callback);
    void reqUnlinkProvider(const Callback& callback);
    void receiveLinkProvider(HttpData* data);
    void receiveLinkProviderForce(HttpData* data);
    void receiveUnlinkProvider(HttpData* data);

    // Event requests (HttpInfoEvent.cpp): reward claims, the challenge and pouch stages, the dojo; and the
    // mission progress that every answer of code 0 may carry.
    void reqEventGetReward(const Callback& callback, const std::string& eventId,
                           const std::vector<EventGetRewardData>& targets);
    void reqGetPointReward(const Callback& callback, const std::string& eventId,
                           const std::vector<EventGetRewardData>& targets);
    void reqGetEventAreaMissionReward(const Callback& callback, const std::vector<int>& missionIds,
                                      const std::string& eventId);
    void reqGetAllAreaMissionReward(const Callback& callback, const std::vector<int>& missionIds,
                                    const std::string& eventId);
    void reqRainbowChallengeStageInfo(const Callback& callback);
    void reqMapPouchStageInfo(const Callback& callback);
    void reqGetDojoInfo(const Callback& callback, const std::string& eventId);
    void receiveGetEventReward(HttpData* data);
    void receiveGetEventAreaMissionReward(HttpData* data);
    void receiveGetEventRewardCommon(HttpData* data);
    void receiveRainbowChallengeStageInfo(HttpData* data);
    void receiveMapPouchStageInfo(HttpData* data);
    void receiveGetDojoInfo(HttpData* data);
    void receiveDailyMissionData(const rapidjson::Value& answer);
    void receiveAreaMissionData(const rapidjson::Value& answer);

    static rapidjson::Value makeJsonArrayUint64(const std::vector<uint64_t>& values,
                                                rapidjson::Document::AllocatorType& allocator);
    static rapidjson::Value makeJsonArrayString(const std::vector<std::string>& values,
                                                rapidjson::Document::AllocatorType& allocator);
    static rapidjson::Value makeJsonArrayMap(
        const std::map<int, int>* entries, rapidjson::Document::AllocatorType& allocator,
        const std::function<void(const std::pair<int, int>&, rapidjson::Document&)>& fill);

    // For tests and the start-up screens.
    size_t queueSize() const { return _sendQueue.size(); }
    HttpData* front() const { return _sendQueue.empty() ? nullptr : _sendQueue.front().get(); }
    bool isPaused() const { return _isPaused; }
    bool isSending() const { return _isSending; }
    int getCommSeq() const { return _commSeq; }

    int controlParam = 0;
    int accountStatus = 0;

private:
    // The checks of one answer, split by what they look at; each raises an HttpException to stop.
    void checkSystemStatus(HttpData* data, const rapidjson::Value& status, const rapidjson::Value& answer);
    void applyResultCode(HttpData* data);
    void onException(const HttpException& e);
    void sendNextOrFail();
    void showDialog(const std::string& title, const std::string& message, std::function<void()> onClose);
    void queueLogin(HttpProtocol protocol, const Callback& callback, const std::string& clientVersion,
                    const std::string& masterVersion, int osType, const std::string& channelId,
                    const std::string& account, const std::string& providerToken, const std::string& appId);
    void queueStagePlay(StageMapKind kind, int stageId, const std::vector<int>& useCommodityIds,
                        const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                        const Callback& callback);
    void stageResultParam(HttpData* data, StageMapKind kind, GameData::EStagePlayResultType type,
                          const std::string& eventId);
    void queueStageResult(StageMapKind kind, const Callback& callback, GameData::EStagePlayResultType type);
    void queueUseSkill(StageMapKind kind, int mipoId);
    void queueUseCommodity(StageMapKind kind, const Callback& callback, int commodityId);
    void queueGetDropGardeningMaterial(StageMapKind kind, const Callback& callback);
    void queueBuyCommodity(StageMapKind kind, const Callback& callback, int commodityId, bool discount);
    // A fresh pair of library callbacks, registered in place of the old.
    void renewHxsdkCallbacks();
    engine::HttpClient* client() const;

    int _commSeq = 0;
    std::list<std::unique_ptr<HttpData>> _sendQueue;
    bool _isSending = false;
    int64_t _nextSendTime = 0;
    bool _isPaused = false;
    engine::RefPtr<engine::HttpRequest> _sendingRequest;
    bool _isWaiting = false;
    // An answer is being checked and filed: its record is still at the front, so nothing may go out
    // until the check ends and sends the next one itself.
    bool _isHandling = false;
    int _loginType = 0;
    RawCallback _rawCallback;
    engine::RefPtr<engine::HttpRequest> _rawRequest;
    engine::HttpClient* _client = nullptr;
    engine::RefPtr<HXNativeOnlineLoginCallbackImpl> _loginCallback;
    std::unique_ptr<HXNativeOnlineExitCallbackImpl> _exitCallback;
};
