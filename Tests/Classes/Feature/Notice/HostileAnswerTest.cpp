// The client against a server that answers every request with hostile bytes over real TLS: nesting past any
// depth the client reads, a body past any size it takes in, frames of the wrong types, and for every kind of
// request every member an answer step reads holding another type or a number out of range. Each answer is
// refused as malformed or filed without a crash, and the client answers the next good request as before.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <initializer_list>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/TlsTestServer.h"
#include "Net/HttpInfo.h"
#include "Net/HttpProtocol.h"
#include "Net/NetServices.h"
#include "UI/BaseDialog.h"
#include "UI/LoadModalWnd.h"

namespace {

using P = HttpProtocol;

// The members that the answer steps read, by name.
constexpr const char* MEMBERS = R"(NextRollingRecoveryTime RollingResultList ScoreUpMipoId SkillLane
activeSkillPoint adWatchInfoList addGachaPoint addLimitLevel addScore adjustStatus adminFesDetailList adminFesInfo
adtype amount android areaMissionId areaMissionProgress backgroundMipoId badgeCount badgeFlg badgeId
balloonBonusCount bannerText bannerType bannerUrl beginDate bonusRewardList boostTargetFlag boxGachaPlayerDataList
buyCount campaignType clearFlag clientIp clientRev clientUpdate clover coin commResult commodityId configName
configString continueCount controlParam count countOrId currentCount dailyMissionId dailyMissionLotSeq
dailyMissionProgress dailyMissionRewardEventSeq deckId deckSetFlag displayName dojoLevel dojoLevelRankingRewardList
dojoLevelRecordList dojoLevelResultList dojoLevelStepCount dojoResultNoticeFlag downloadUrl
dropGardeningMaterialCount dropGardeningMaterialId endDate errorCode eventAllAreaMissionId eventAreaMissionId
eventButtonFlag eventFriendList eventId eventMapId eventRewardList eventStageFlagCount eventStageId eventStatus
eventSubId eventTutorialIdList eventTutorialLog eventType facebookFlg facebookFriendList facebookPictureUrl
fesDataList fesGetRewardList fesPlayerList fesPointRankingDataList fesPointRankingGetRewardList fesPointRankingList
fesRankingList fesRankingRewardNoticeFlag filePath fileSize first_platform freeCoin freeRuby friendCode friendDate
friendList friendOfferList friendOfferedList friendRanking friendRecommendList friendStatus fromGiftboxSeq
fromPlayerId gachaBannerList gachaBannerNo gachaCount gachaId gachaPoint gachaResultList gachaType
gardeningMaterialDropTapCount gardeningMaterialList getDate giftBoxFlag giftErrorList giftList giftboxMessage
greatKotobukiShopList hiScoreUpdateFlg index indexEndDate indexStartDate infoBannerList infoBannerNo intervalDate
inviteCount inviteDataList isJustAchieved isReceivedReward item itemData keepData langId lastActiveDate
lastUnlockedNormalMapId level limitCount limitDate lineNo lineup lineupList linkResult linkUrl loginBonus
loginBonusGetFlag loginBonusId loginBonusType loginCount lottedList lotteryFlag mapId mapPouchEventInfoList
mapPouchEventSeq mapPouchStageList mapUnlockKey masterData masterDataUpdate masterVersion materialCount materialId
max maxPoint mipoBackgroundList mipoDeckList mipoGardeningList mipoId mipoIdList mipoIndex monthlyBestScorePlayer
monthlyBestScoreUpdateFlg myBackgroundMipoId myFacebookPictureUrl myMipoCount myMipoIndex newPlayerFlg
nextCloverRecoveryTime nextContinueMove nextRollingRecoveryTime nextTime nowDojoLevel number offerDate
offerWallEventSeq oldPlayerInfo onBridgeFlag openCondition order osCode outOfLineupDate packNoticeList packSaleId
paidCoin paidRuby paramId penaltyType pictureId playerData playerId playerInfo playerList playerMipo playerName
playerToPlayerSend point popUpEndDate popUpStartDate popUpUrl preDojoLevel purchaseId rainbowFlagEventSeq
rainbowFlagStageList rank rate reOpenFlag receiveDate receivedFlag recommendBannerList recommendBannerNo recordDate
regDt resourceId resourceUrl resultIndex returnRuby rewardBoxId rewardCoin rewardCount rewardList rewardType ruby
saleTarget score scoreBonusPoint scoreBonusPointCheckDate scoreOverTakeList scoreUpMipoId sendPlayerId sendType
serverDate serverStatus serverUrl settingFlag shopSaleEventSeq shopType skillLevel skipTicketFlag stageCnt
stageFlagCount stageGreatFlagCount stageId stageList stageMaintenanceMessage stageMaintenanceStatus stageNo
stageOverTakeBragList stageRainbowFlagCount stageRewardEventSeq star startDate status statusMessage stepNo
stopInviteFlg systemStatus tapjoyPlacement targetId times timesCount titleId titleList token totalLoginDays totalStageFlagCount
trialMapId tutorialId tutorialLog type unlimitedCloverEndTime userKey userName value version versionList worldRank
worldRecordPlayer worldRecordUpdateFlg)";

// Values of another type than any reader expects, or numbers at and past the edges of the range of what they count.
const char* const WRONG[] = {
    "\"x\"", "-1", "2147483647", "-2147483648", "2147483648", "9223372036854775807", "-9223372036854775809",
    "1e308", "-0", "0.5",        "\"NaN\"",     "null"};

std::vector<std::string> memberNames() {
    std::vector<std::string> names;
    std::istringstream in(MEMBERS);
    for (std::string name; in >> name;) names.push_back(name);
    return names;
}

// A success frame whose every member holds `value(i)`, the i-th member's value.
template <typename Value>
std::string frame(const std::vector<std::string>& names, Value value) {
    std::string body = R"({"systemResultCode": 0)";
    for (size_t i = 0; i < names.size(); ++i) body += ",\"" + names[i] + "\":" + value(i);
    return body + "}";
}

class HostileAnswerTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        LocalizedManager::getInstance()->setCurrentLanguage(LocalizedManager::LANGUAGE_CHINESE_TRADITIONAL);
        server_.post(".*", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            response.set_content(body_, "application/json");
        });
        server_.start();
        client_ = std::make_unique<engine::HttpClient>();
        client_->setSslVerification(server_.certFile());
        client_->setTimeoutForRead(10);
        previousUrl_ = HttpInfo::serverUrl;
        HttpInfo::serverUrl = server_.url();
        NetServices::reset();
        NetServices::get().goToTitle = [] {};
        NetServices::get().reloadPlayerDataWithLogin = [] {};
        NetServices::get().openUrl = [](const std::string&) {};
        NetServices::get().getMyPlayerId = [] { return std::string("p-1"); };
        GameManager::getInstance()->setToken("token");
    }
    void TearDown() override {
        info_.reset();
        client_.reset();
        NetServices::reset();
        GameManager::getInstance()->setToken(GameManager::TOKEN_INVALID);
        HttpInfo::serverUrl = previousUrl_;
        uitest::UiScreen::TearDown();
    }

    void serve(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    // A message box or notice in front; the busy overlay is none.
    bool boxOpen() const {
        for (engine::Node* child : dialogLayer_->getChildren())
            if (auto* d = dynamic_cast<BaseDialog*>(child); d && !dynamic_cast<LoadingDialog*>(d)) return true;
        return false;
    }
    // Sends `protocol` on a fresh client to the current body, and steps frames until its record has been
    // answered or the client has given up on it with a box; then clears the boxes. True when the caller heard
    // a valid answer.
    bool send(P protocol) {
        // An answer may move the client to another server address; each request goes to this one.
        HttpInfo::serverUrl = server_.url();
        info_ = std::make_unique<HttpInfo>(client_.get());
        bool heard = false;
        info_->commonRequestProc(
            protocol, [&heard](HttpData* d) { heard = d->_isResultValid; }, nullptr, false);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (info_->queueSize() > 0 && !boxOpen() && std::chrono::steady_clock::now() < end) {
            frames(1);
            // Real time for the answer to come over loopback.
            if (info_->isSending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const bool settled = info_->queueSize() == 0 || boxOpen();
        EXPECT_TRUE(settled) << "kind " << int(protocol) << " is still waiting";
        info_->removeAllQueue();
        dialogLayer_->removeAllChildren();
        frames(1);
        info_.reset();
        return heard;
    }

    testing_support::TlsTestServer server_;
    std::mutex mutex_;
    std::string body_;
    std::unique_ptr<engine::HttpClient> client_;
    std::unique_ptr<HttpInfo> info_;
    std::string previousUrl_;
};

// Nesting or a size past what is read gets the same refusal as a body cut short: no caller hears it.
TEST_F(HostileAnswerTest, DeepAndHugeBodiesAreRefusedLikeMalformedOnes) {
    serve(R"({"systemResultCode": 0})");
    ASSERT_TRUE(send(P::GET_MASTER_VERSION));
    const std::string deep(200000, '[');
    const std::string deepMember = R"({"systemResultCode": 0, "playerData": )" + deep;
    const std::string deepClosed = R"({"systemResultCode": 0, "versionList": )" +
                                   std::string(JsonUtil::MAX_DEPTH, '[') + std::string(JsonUtil::MAX_DEPTH, ']') + "}";
    // Well formed, but one byte past what the client takes in.
    std::string huge = R"({"systemResultCode": 0, "pad": ")";
    huge += std::string(engine::HttpClient::MAX_ANSWER_BYTES - huge.size() - 1, 'x') + "\"}";
    for (const std::string* body : std::initializer_list<const std::string*>{&deep, &deepMember, &deepClosed, &huge}) {
        serve(*body);
        EXPECT_FALSE(send(P::GET_MASTER_VERSION)) << body->substr(0, 60);
    }
    serve(R"({"systemResultCode": 0})");
    EXPECT_TRUE(send(P::GET_MASTER_VERSION));
}

// Every kind of request, answered with every member it might read wrongly typed or out of range, and with
// lists and objects of such rows; then a good answer still reaches the caller.
TEST_F(HostileAnswerTest, EveryKindSurvivesWrongTypesAndRanges) {
    const std::vector<std::string> names = memberNames();
    std::vector<std::string> bodies;
    for (const char* wrong : WRONG) bodies.push_back(frame(names, [wrong](size_t) { return std::string(wrong); }));
    const std::string row = frame(names, [](size_t i) { return std::string(WRONG[i % std::size(WRONG)]); });
    bodies.push_back(frame(names, [&row](size_t) { return "[" + row + "," + row + "]"; }));
    bodies.push_back(frame(names, [&row](size_t) { return row; }));
    bodies.push_back(frame(names, [](size_t) { return std::string(R"([[], {}, "x", -1, [[1]]])"); }));
    int kinds = 0;
    for (int id = 0; id < 1000; ++id) {
        if (!findHttpProtocol(P(id))) continue;
        ++kinds;
        for (const std::string& body : bodies) {
            serve(body);
            send(P(id));
        }
    }
    EXPECT_GT(kinds, 60);
    serve(R"({"systemResultCode": 0})");
    EXPECT_TRUE(send(P::GET_MASTER_VERSION));
}

}  // namespace
