// Every protocol of the client's table, sent by its own request operation over TLS to the local server and
// answered back through its answer step, in the order a new player's session would reach them. A path or a body
// member that the two sides name differently ends in a refusal, a resend or the error box, and fails its row;
// where an answer fills a manager, the row checks that it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/NetFixture.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerMipoData.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Platform/FileUtils.h"
#include "Net/HttpInfo.h"
#include "Net/HttpProtocol.h"
#include "Net/NetServices.h"
#include "UI/CommonDialog.h"
#include "UI/UiServices.h"

namespace {

using P = HttpProtocol;
using Send = std::function<void(HttpInfo&, HttpInfo::Callback)>;

// What a row's answer must come back as.
enum class Answer {
    OK,                 // code 0 reaches the callback and the server kept the body
    CALLER,             // the server's listed refusal (`code`) reaches the callback
    NO_CALLER,          // the request takes no callback: the server kept the body
    NO_CALLER_REFUSED,  // no callback, and the server's listed refusal is dropped without a box
    REFUSED_BOX         // the server refuses the sample world's missing feature; the box opens and the queue waits
};

// What a row's answer must have left in the managers: empty when it holds, else what is missing.
using Check = std::function<std::string()>;

struct Row {
    P id;
    Answer answer;
    Send send;
    int code = 0;
    Check check = nullptr;
};

std::string unless(bool holds, const char* missing) {
    return holds ? std::string() : std::string(missing);
}

class ProtocolWalk : public nettest::ClientScreen {
protected:
    // 2026-12-29 03:00 UTC: a fest term and the dojo are open, no area event is.
    static constexpr int64_t WALK_DAY_MS = 1'798'513'200'000;
    static void SetUpTestSuite() {
        startServer("mipo-walk", "server");
        std::filesystem::create_directories(dir_ / "game");
        // The sample world's events run by the calendar: the walk stands on one day, whenever it runs.
        server_->setClock(WALK_DAY_MS);
    }
    static void TearDownTestSuite() { stopServer(); }
    void SetUp() override {
        nettest::ClientScreen::SetUp();
        // The error box leads to the title; here it only counts, so the screen stays.
        previousGoToTitle_ = UiServices::get().goToTitle;
        UiServices::get().goToTitle = [this] { ++titles_; };
        GameManager::getInstance()->resetMasterVersion();
        onTheNormalMap();
    }
    void TearDown() override {
        UiServices::get().goToTitle = previousGoToTitle_;
        nettest::ClientScreen::TearDown();
    }
    static PlayerData* me() { return GameManager::getInstance()->getMyPlayerData(); }

    CommonDialog* dialog() const {
        for (engine::Node* child : dialogLayer_->getChildren())
            if (auto* d = dynamic_cast<CommonDialog*>(child); d && !d->isClosing()) return d;
        return nullptr;
    }

    // Sends one row and checks how it came back; the text names what went wrong, empty when nothing did.
    std::string walk(const Row& row) {
        const HttpProtocolEntry* entry = findHttpProtocol(row.id);
        if (!entry) return "not in the table";
        const std::string before = server_->lastAccepted(entry->path);
        int calls = 0;
        int code = -2;
        P heard = P(0);
        row.send(*info_, [&](HttpData* d) {
            ++calls;
            code = d ? d->_systemResultCode : -3;
            if (d) heard = d->_protocolId;
        });
        until([&] { return calls > 0 || dialog() || (info_->queueSize() == 0 && !info_->isSending()); });
        frames(2);
        const std::string after = server_->lastAccepted(entry->path);
        std::string wrong;
        switch (row.answer) {
            case Answer::OK:
            case Answer::CALLER: {
                const int want = row.answer == Answer::OK ? 0 : row.code;
                if (calls != 1)
                    wrong = "the callback ran " + std::to_string(calls) + " times";
                else if (code != want)
                    wrong = "code " + std::to_string(code) + ", not " + std::to_string(want);
                else if (heard != row.id)
                    wrong = "answered as protocol " + std::to_string(int(heard));
                else if (row.answer == Answer::OK && after.empty())
                    wrong = "the server kept no body";
                break;
            }
            case Answer::NO_CALLER:
                if (after.empty() || after == before) wrong = "the server kept no body";
                break;
            case Answer::NO_CALLER_REFUSED:
                if (info_->queueSize() != 0) wrong = "the request is still queued";
                break;
            case Answer::REFUSED_BOX:
                if (calls != 0)
                    wrong = "a refusal reached the caller";
                else if (!dialog())
                    wrong = "no box for the refusal";
                break;
        }
        if (wrong.empty() && row.check) wrong = row.check();
        if (row.answer != Answer::REFUSED_BOX && dialog()) wrong += " (an error box is open)";
        if (row.answer != Answer::REFUSED_BOX && info_->isPaused()) wrong += " (the queue is paused)";
        // Put the client back to a running queue for the next row.
        const int titles = titles_;
        if (CommonDialog* box = dialog()) box->close(RESULT_CANCEL);
        frames(20);
        if (row.answer == Answer::REFUSED_BOX && titles_ != titles + 1) wrong += " (the box did not lead to the title)";
        info_->removeAllQueue();
        info_->restart();
        return wrong;
    }

    static int firstPiece() {
        const PlayerMipoData* piece = me()->findPlayerMipoData([](const PlayerMipoData&) { return true; });
        return piece ? piece->mipoId : 0;
    }
    static std::string firstEventId() {
        const auto& events = EventInfo::getInstance()->eventDataMap;
        return events.empty() ? std::string() : events.begin()->first;
    }
    static std::string festEventId() {
        const EventData* fest = EventInfo::getInstance()->getActiveFestEventData();
        return fest ? fest->getEventId() : firstEventId();
    }
    static std::string dojoEventId() {
        const EventData* dojo = EventInfo::getInstance()->getActiveDojoEventData();
        return dojo ? dojo->getEventId() : firstEventId();
    }

    std::function<void()> previousGoToTitle_;
    int titles_ = 0;
};

const std::string VERSION = HttpInfo::CLIENT_VERSION;

TEST_F(ProtocolWalk, EveryProtocolGoesToTheServerAndBackThroughItsAnswerStep) {
    using A = Answer;
    auto login = [](bool force) {
        return [force](HttpInfo& i, const HttpInfo::Callback& cb) {
            if (force) {
                i.reqLoginForce(cb, VERSION, "", GameManager::OS_TYPE, "desktop", "walker", "sdk", "APP");
            } else {
                i.reqLogin(cb, VERSION, "", GameManager::OS_TYPE, "desktop", "walker", "sdk", "APP");
            }
        };
    };
    // The play in hand: the board copies the server's sequence when it starts.
    auto inPlay = [] {
        game()->stagePlaySeq = GameManager::getInstance()->getStageInfo()->getStagePlaySeq();
        game()->lastNormalStageId = 1;
        game()->rule.clear();
        game()->score = 10;
    };
    auto trial = [](const Send& send) {
        return [send](HttpInfo& i, const HttpInfo::Callback& cb) {
            game()->isTrialStage = true;
            send(i, cb);
            game()->isTrialStage = false;
        };
    };
    auto onEventMap = [](MapInfo::EMapType map, const Send& send) {
        return [map, send](HttpInfo& i, const HttpInfo::Callback& cb) {
            game()->lastMapType = map;
            game()->lastEventId = firstEventId();
            send(i, cb);
            game()->lastMapType = MapInfo::NORMAL;
        };
    };
    const int ENDED = SERVER_EVENT_ENDED;  // the sample world runs no area event or fest stage

    const std::vector<Row> rows = {
        // Before the login: the masters, the address and the account.
        {P::GET_RECOMMEND_BANNER_LIST, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetRecommendBannerList(cb); }},
        {P::GET_MASTER_VERSION, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetMasterVersion(cb); }},
        {P::GET_ALL_MASTER_DATA, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetAllMasterData(cb); }, 0,
         [] { return unless(GameManager::getInstance()->hasMaster(), "no masters"); }},
        {P::GET_SERVER_URL, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetServerUrl(cb, VERSION, GameManager::OS_TYPE); }},
        {P::LOGIN, A::OK, login(false), 0,
         [] {
             return unless(GameManager::getInstance()->hasToken() && !GameManager::getInstance()->getMyPlayerId().empty(),
                           "no token or player id");
         }},
        {P::LOGIN_FORCE, A::OK, login(true)},
        {P::MAKE_PLAYER_DATA, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqMakePlayerData(cb); }},
        {P::GET_PLAYER_ALL_DATA, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetPlayerAllData(cb); }, 0,
         [] {
             return unless(me() && me()->playerId == GameManager::getInstance()->getMyPlayerId() && firstPiece() > 0,
                           "no player with pieces");
         }},
        {P::GET_PLAYER_EVENT_INFO, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetPlayerEventInfo(cb); }},
        {P::LOGIN_BONUS, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqLoginBonus(cb); }},
        {P::GET_INFO_BANNER_LIST, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetInfoBannerList(cb); }},
        {P::GET_PLAYER_PURCHASE_DATA, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetPlayerPurchaseData(cb); }},
        {P::GET_PLAYER_AD_INFOS, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetPlayerAdInfos(cb, VERSION, GameManager::OS_TYPE); }},
        {P::REFRESH_TOKEN, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqRefreshToken(cb, VERSION, "", GameManager::OS_TYPE); }},
        {P::HANDSHAKE, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqHandshake(cb, false, false); }},
        {P::CHECK_BADGE, A::NO_CALLER, [](HttpInfo& i, const HttpInfo::Callback&) { i.reqCheckBadge(); }},

        // The gift box: the list first, then a gift of it taken and thanked for.
        {P::GET_GIFT_BOX_LIST, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetGiftBoxList(cb); }, 0,
         [] { return unless(!PlayerInfo::getInstance()->getGiftList().empty(), "an empty gift box"); }},
        {P::GET_GIFT, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) {
             const std::vector<GiftboxData*> gifts = PlayerInfo::getInstance()->getGiftList();
             std::vector<unsigned long> seqs;
             for (const GiftboxData* gift : gifts)
                 if (seqs.empty() && gift->sendPlayerId.empty()) seqs.push_back(gift->giftboxSeq);
             i.reqGetGift(cb, seqs, 0);
         }},
        {P::REPLY_GIFT, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) {
             // A friend's gift still in the box, answered with clovers.
             for (const GiftboxData* gift : PlayerInfo::getInstance()->getGiftList()) {
                 if (gift->sendPlayerId.empty()) continue;
                 i.reqReplyGift(cb, gift->sendPlayerId, gift->giftboxSeq, 3, 0);
                 return;
             }
             i.reqReplyGift(cb, "900000001", 0, 3, 0);
         }},

        // Friends: 900000001-3 are friends, 900000004 offers to become one, 900000005 and 6 are strangers.
        {P::FRIEND_LIST, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFriendList(cb); }, 0,
         [] { return unless(FriendInfo::getInstance()->getGameFriendCount() == 3, "not the three friends"); }},
        {P::FRIEND_OFFER_LIST, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFriendOfferList(cb); }},
        {P::REPLY_FRIEND_OFFER, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqReplyFriendOffer(cb, "900000004", 1); }},
        {P::SEARCH_FRIEND, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSearchFriend(cb, "900000005"); }},
        {P::SEND_OFFER, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSendOffer(cb, "900000005"); }},
        {P::STOP_OFFER, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqStopOffer(cb, "900000005"); }},
        {P::FRIEND_CANCEL, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFriendCancel(cb, "900000004"); }},
        {P::REQUEST_CLOVER, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqRequestClover(cb, "900000001"); }},
        {P::PRESENT_CLOVER, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqPresentClover(cb, "900000003", false); }},
        {P::REQUEST_MAP_UNLOCK, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqRequestMapUnlock(cb, "900000001", 2); }},
        {P::STAGE_OVER_TAKE_BRAG, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqStageOverTakeBrag(cb, 1, {"900000001"}); }},
        {P::STAGE_SCORE_RANKING, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqStageScoreRanking(cb, 1); }},
        {P::CLOVER_ALL_PRESENT, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqCloverAllPresent(cb); }},

        // A normal stage from its start to its result, with what a play may do in between.
        {P::STAGE_PLAY, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqStagePlay(1, {}, {}, false, true, cb); }, 0,
         [] { return unless(GameManager::getInstance()->getStageInfo()->getStagePlaySeq() > 0, "no play sequence"); }},
        {P::USE_SKILL, A::NO_CALLER,
         [inPlay](HttpInfo& i, const HttpInfo::Callback&) {
             inPlay();
             i.reqUseSkill(firstPiece());
         }},
        {P::GET_DROP_GARDENING_MATERIAL, A::OK,
         [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
             inPlay();
             i.reqGetDropGardeningMaterial(cb);
         }},
        {P::BUY_COMMODITY, A::OK,
         [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
             inPlay();
             i.reqBuyCommodity(cb, COMMODITY_CONTINUE, false);
         }},
        {P::USE_COMMODITY, A::OK,
         [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
             inPlay();
             i.reqUseCommodity(cb, COMMODITY_PUZZLE_ITEM_FIRST);
         }},
        {P::SET_PLAY_STAGE_RESULT, A::OK,
         [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
             inPlay();
             i.reqSetPlayStageResult(cb, GameData::CLEARED);
         }},
        {P::USE_SKIP_TICKET, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqUseSkipTicket(cb, 2); }},
        {P::MAP_UNLOCK, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqMapUnlock(cb, {2, PlayerMapUnlockLogData::RUBY}); }},

        // Trial stages: the sample world opens none, so each is refused as an invalid request.
        {P::TRIAL_STAGE_PLAY, A::REFUSED_BOX,
         trial([](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqStagePlay(1, {}, {}, false, true, cb); })},
        {P::TRIAL_USE_SKILL, A::REFUSED_BOX, trial([](HttpInfo& i, const HttpInfo::Callback&) { i.reqUseSkill(1); })},
        {P::TRIAL_GET_DROP_GARDENING_MATERIAL, A::REFUSED_BOX,
         trial([](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetDropGardeningMaterial(cb); })},
        {P::TRIAL_BUY_COMMODITY, A::REFUSED_BOX,
         trial([](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqBuyCommodity(cb, COMMODITY_CONTINUE, false); })},
        {P::TRIAL_USE_COMMODITY, A::REFUSED_BOX,
         trial([](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqUseCommodity(cb, COMMODITY_PUZZLE_ITEM_FIRST); })},
        {P::TRIAL_SET_PLAY_STAGE_RESULT, A::REFUSED_BOX,
         trial([](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetPlayStageResult(cb, GameData::FAILED); })},

        // Shops and gachas.
        {P::GET_GACHA_LINEUP, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetGachaLineup(cb); }, 0,
         [] { return unless(!GachaInfo::getInstance()->getGachaLineupDataList().empty(), "no line-up"); }},
        {P::BUY_GACHA, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqBuyGacha(cb, 2, 1011, false); }},
        // Ten draws cost more rubies than a new player holds: the server prices them and says so.
        {P::BUY_SERIAL_GACHA, A::CALLER,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqBuySerialGacha(cb, 1, 1002, false, 0); }, 10015},
        {P::BUY_BOX_GACHA, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqBuyBoxGacha(cb, 3, 1021, false); }},
        {P::POBBIN_INFO, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqPobbinInfo(cb); }},
        {P::MIPOGAMI_INFO, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqMipogamiInfo(cb); }},

        // Pieces, garden, tutorial logs, lottery and missions.
        {P::SET_MY_MIPO, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetMyMipo(cb, {firstPiece()}, 0, false); }},
        {P::MIPO_DECK_SAVE, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqMipoDeckSave(cb, 1, {firstPiece()}, 0); }},
        {P::LEVEL_UP_MIPO, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqLevelUpMipo(cb, firstPiece()); }},
        // A new player holds no garden material, but the garden tutorial lends what the first step needs.
        {P::GARDENING_RESULT, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGardeningResult(cb, firstPiece(), 1, 1); }},
        {P::SET_TUTORIAL_LOG, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetTutorialLog(cb, 10101, 1); }},
        {P::DRAW_LOTS_ROLLING, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqDrawLotsRolling(cb); }},
        // The first area's first mission is not achieved yet: the server finds it and refuses the claim.
        {P::GET_REWARD, A::REFUSED_BOX, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetReward(cb, {101}); }},
        {P::LOT, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqLot(cb); }},

        // The profile and the account link.
        {P::SET_USER_NAME, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetUserName(cb, "走路的人"); }},
        {P::SET_PICTURE_ID, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetPictureId(cb, 1); }},
        {P::SET_TITLE_ID, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetTitleId(cb, 0); }},
        // Nobody has signed in to a provider here, so both links are refused as invalid requests.
        {P::LINK_PROVIDER, A::REFUSED_BOX, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqLinkProvider(cb); }},
        {P::LINK_PROVIDER_FORCE, A::REFUSED_BOX,
         [](HttpInfo& i,
            const HttpInfo::Callback& cb) { i.reqLinkProviderForce(GameManager::getInstance()->loadUserKeyForce(), cb); }},
        {P::UNLINK_PROVIDER, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqUnlinkProvider(cb); }},

        // Reward videos.
        {P::TAPJOY_MOVIE_BONUS, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqTapjoyMovieBonus(cb); }},
        // The key video before the map's own: both count as the map's video, which has its spacing.
        {P::MAP_UNLOCK_KEY_MOVIE_BONUS, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqMapUnlockKeyMovieBonus(cb, 3); }},
        {P::MAP_MOVIE_BONUS, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) {
             server_->advanceClock(3'600'000);
             i.reqMapMovieBonus(0, cb);
         }},
        {P::ITEM_MOVIE_BONUS, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqItemMovieBonus(COMMODITY_ITEM_SCORE_UP, cb); }},
        {P::GET_OFFERWALL_REWARD_LIST, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetOfferwallRewardList(cb); }},
        {P::AD_WATCH_MOVIE_BONUS, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqAdWatchMovieBonus(0, cb); }},
        {P::RUBY_BUY_GOLD_AD_BONUS, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqRubyBuyGoldAdBonus(0, cb); }},
        {P::QUESTION_MOVIE_AD_BONUS, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqQuestionMovieAdBonus(0, cb); }},
        {P::LEVEL_MOVIE_AD_BONUS, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqLevelMovieAdBonus(0, cb); }},

        // Events: the sample world runs no area event and no fest stage; the fest's rankings are open.
        {P::RAINBOW_CHALLENGE_STAGE_INFO, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqRainbowChallengeStageInfo(cb); }},
        {P::MAP_POUCH_STAGE_INFO, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqMapPouchStageInfo(cb); }},
        {P::GET_EVENT_AREA_MISSION_REWARD, A::CALLER,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetEventAreaMissionReward(cb, {}, firstEventId()); }, ENDED},
        {P::EVENT_STAGE_PLAY, A::CALLER,
         onEventMap(MapInfo::EVENT,
                    [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventStagePlay(1, {}, {}, false, true, cb); }),
         ENDED},
        {P::EVENT_USE_SKILL, A::NO_CALLER_REFUSED,
         onEventMap(MapInfo::EVENT, [](HttpInfo& i, const HttpInfo::Callback&) { i.reqEventUseSkill(firstPiece()); })},
        {P::EVENT_GET_DROP_GARDENING_MATERIAL, A::CALLER,
         onEventMap(MapInfo::EVENT, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventGetDropGardeningMaterial(cb); }),
         ENDED},
        {P::EVENT_BUY_COMMODITY, A::CALLER,
         onEventMap(
             MapInfo::EVENT,
             [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventBuyCommodity(cb, COMMODITY_CONTINUE, false); }),
         ENDED},
        {P::EVENT_USE_COMMODITY, A::CALLER,
         onEventMap(
             MapInfo::EVENT,
             [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventUseCommodity(cb, COMMODITY_PUZZLE_ITEM_FIRST); }),
         ENDED},
        {P::SET_PLAY_EVENT_STAGE_RESULT, A::CALLER,
         onEventMap(MapInfo::EVENT,
                    [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetPlayEventStageResult(cb, GameData::FAILED); }),
         ENDED},
        {P::EVENT_STAGE_SCORE_RANKING, A::CALLER,
         onEventMap(MapInfo::EVENT, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventStageScoreRanking(cb, 1); }),
         ENDED},
        {P::SET_EVENT_TUTORIAL_LOG, A::CALLER,
         onEventMap(MapInfo::EVENT, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSetEventTutorialLog(cb, 1, 1); }),
         ENDED},
        {P::EVENT_GET_REWARD, A::CALLER,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventGetReward(cb, firstEventId(), {{1, 1, 0}}); }, ENDED},
        {P::GET_ALL_AREA_MISSION_REWARD, A::CALLER,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetAllAreaMissionReward(cb, {1}, firstEventId()); }, ENDED},
        {P::FEST_STAGE_PLAY, A::CALLER,
         onEventMap(MapInfo::EVENT,
                    [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestStagePlay(1, {}, {}, false, true, cb); }),
         ENDED},
        {P::FEST_USE_SKILL, A::NO_CALLER_REFUSED,
         onEventMap(MapInfo::EVENT, [](HttpInfo& i, const HttpInfo::Callback&) { i.reqFestUseSkill(firstPiece()); })},
        {P::FEST_GET_DROP_GARDENING_MATERIAL, A::CALLER,
         onEventMap(MapInfo::EVENT, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestGetDropGardeningMaterial(cb); }),
         ENDED},
        {P::FEST_BUY_COMMODITY, A::CALLER,
         onEventMap(
             MapInfo::EVENT,
             [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestBuyCommodity(cb, COMMODITY_CONTINUE, false); }),
         ENDED},
        {P::FEST_USE_COMMODITY, A::CALLER,
         onEventMap(
             MapInfo::EVENT,
             [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestUseCommodity(cb, COMMODITY_PUZZLE_ITEM_FIRST); }),
         ENDED},
        {P::FEST_STAGE_RESULT, A::CALLER,
         onEventMap(MapInfo::EVENT,
                    [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestStageResult(cb, GameData::FAILED); }),
         ENDED},
        {P::FEST_RANKING, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestRanking(cb, festEventId()); }},
        {P::FEST_POINT_RANKING, A::OK,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestPointRanking(cb, festEventId()); }},
        // A new player has no fest points: the server finds the reward and refuses it as not reached.
        {P::GET_POINT_REWARD, A::REFUSED_BOX,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetPointReward(cb, festEventId(), {{1, 1, 1}}); }},
        {P::GET_DOJO_INFO, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqGetDojoInfo(cb, dojoEventId()); }},
        // The dojo runs: a play from its start to its result.
        {P::DOJO_STAGE_PLAY, A::OK,
         onEventMap(MapInfo::DOJO,
                    [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqDojoStagePlay({}, {}, false, true, cb); })},
        {P::DOJO_USE_SKILL, A::NO_CALLER, onEventMap(MapInfo::DOJO,
                                                      [inPlay](HttpInfo& i, const HttpInfo::Callback&) {
                                                          inPlay();
                                                          i.reqDojoUseSkill(firstPiece());
                                                      })},
        {P::DOJO_GET_DROP_GARDENING_MATERIAL, A::OK, onEventMap(MapInfo::DOJO,
                                                                 [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
                                                                     inPlay();
                                                                     i.reqDojoGetDropGardeningMaterial(cb);
                                                                 })},
        {P::DOJO_BUY_COMMODITY, A::OK, onEventMap(MapInfo::DOJO,
                                                   [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
                                                       inPlay();
                                                       i.reqDojoBuyCommodity(cb, COMMODITY_CONTINUE, false);
                                                   })},
        // The one in-puzzle item a new player holds went in the normal stage.
        {P::DOJO_USE_COMMODITY, A::CALLER, onEventMap(MapInfo::DOJO,
                                                   [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
                                                       inPlay();
                                                       i.reqDojoUseCommodity(cb, COMMODITY_PUZZLE_ITEM_FIRST);
                                                   }),
         10015},
        {P::DOJO_STAGE_RESULT, A::OK, onEventMap(MapInfo::DOJO,
                                                  [inPlay](HttpInfo& i, const HttpInfo::Callback& cb) {
                                                      inPlay();
                                                      game()->lastDojoStageId =
                                                          GameManager::getInstance()->getStageInfo()->getCurrentStageId();
                                                      i.reqDojoStageResult(cb, GameData::FAILED);
                                                  })},

        {P::SEND_ERROR_REPORT, A::OK, [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqSendErrorReport("walk", cb); }},
    };

    std::set<int> walked;
    for (const Row& row : rows) {
        walked.insert(int(row.id));
        SCOPED_TRACE(httpProtocolAt(row.id).path);
        EXPECT_EQ(walk(row), "");
    }
    // A protocol added to the table without a row here fails until it is walked too.
    for (int id = 0; id < 200; ++id) {
        if (findHttpProtocol(P(id))) {
            EXPECT_TRUE(walked.count(id)) << "protocol " << id << " has no row";
        }
    }
}

}  // namespace
