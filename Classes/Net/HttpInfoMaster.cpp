// The smaller requests of the start-up and the notices: the master version and document, the banners, the
// login bonuses, the balances and the reward-video records.
#include <algorithm>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Net/NetServices.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

using P = HttpProtocol;

using HttpRow::num;
using HttpRow::num64;
using HttpRow::text;

// Sends the small start-up and notice requests and files their answers into the notice, player and
// SDK stores. Requests either go through commonRequestProc with an optional function that fills
// the body, or are built by hand and pushed to the queue as direct requests. The answers that
// carry banners or login bonuses empty the matching store before filling it, so asking again
// replaces the old rows. Login bonuses are also sorted before they are stored.
void addLangId(HttpData* data) {
    data->_requestJson.AddMember("langId", LocalizedManager::getLangId(), data->_requestJson.GetAllocator());
}

}  // namespace

// For types from 1 up, 1 and 2 lead in that order, 3 comes last, and the rest stand between them
// by end date. Types 3, 5 (ending 200), 2, 4 (ending 100) and 1 come out as 1, 2, 4, 5, 3.
bool HttpInfo::loginBonusComesFirst(const LoginBonusData& a, const LoginBonusData& b) {
    const auto daily = [](int type) { return type == 1 || type == 2; };
    if (daily(a.loginBonusType)) return a.loginBonusType < b.loginBonusType;
    // Also covers two bonuses of type 3: neither comes before the other, as a sort comparison must
    // answer for equals.
    if (a.loginBonusType == 3) return false;
    if (daily(b.loginBonusType)) return a.loginBonusType < b.loginBonusType;
    if (b.loginBonusType == 3) return true;
    // Equal end dates give false both ways, which leaves their order to the stable sort.
    return a.endDate < b.endDate;
}

void HttpInfo::reqGetInfoBannerList(const Callback& callback) {
    commonRequestProc(P::GET_INFO_BANNER_LIST, callback, addLangId, true);
}

void HttpInfo::reqGetRecommendBannerList(const Callback& callback) {
    // The last argument is the overlay switch: this list loads without the overlay, the info
    // banners with it.
    commonRequestProc(P::GET_RECOMMEND_BANNER_LIST, callback, addLangId, false);
}

void HttpInfo::receiveGetInfoBannerList(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    NoticeInfo* notice = NoticeInfo::getInstance();
    // Both kinds are emptied even when the answer lacks their list.
    notice->clearBannerData();
    JsonUtil::Every(answer, "infoBannerList", [notice](const rapidjson::Value& row) {
        notice->addBannerData(num(row, "infoBannerNo"), num(row, "langId"), text(row, "bannerUrl"),
                              text(row, "bannerText"), text(row, "popUpUrl"), text(row, "linkUrl"),
                              num64(row, "indexStartDate"), num64(row, "indexEndDate"), num64(row, "popUpStartDate"),
                              num64(row, "popUpEndDate"), num(row, "bannerType"));
    });
    // Gacha banners arrive in the same answer but have their own store, so they are cleared and
    // filled separately.
    notice->clearGachaBannerData();
    JsonUtil::Every(answer, "gachaBannerList", [notice](const rapidjson::Value& row) {
        notice->addGachaBannerData(num(row, "gachaBannerNo"), num(row, "gachaType"), num(row, "langId"),
                                   text(row, "bannerUrl"), num64(row, "startDate"), num64(row, "endDate"));
    });
}

void HttpInfo::receiveGetRecommendBannerList(HttpData* data) {
    NoticeInfo* notice = NoticeInfo::getInstance();
    notice->clearRecommendBannerData();
    JsonUtil::Every(*data->_receivedData, "recommendBannerList", [notice](const rapidjson::Value& row) {
        notice->addRecommendBannerData(num(row, "recommendBannerNo"), num(row, "langId"), text(row, "bannerUrl"),
                                       text(row, "linkUrl"), num64(row, "indexStartDate"), num64(row, "indexEndDate"));
    });
}

void HttpInfo::reqGetMasterVersion(const Callback& callback) {
    auto data = std::make_unique<HttpData>();
    data->_protocolId = P::GET_MASTER_VERSION;
    data->setCallback(callback);
    data->_isDirectRequest = true;
    pushSendQueue(data.release());
}

void HttpInfo::reqGetAllMasterData(const Callback& callback) {
    auto data = std::make_unique<HttpData>();
    data->_protocolId = P::GET_ALL_MASTER_DATA;
    data->setCallback(callback);
    // The language has to be added while the request is still owned here; after the release below
    // the pointer is null.
    addLangId(data.get());
    data->_isDirectRequest = true;
    pushSendQueue(data.release());
}

void HttpInfo::receiveGetAllMasterData(HttpData* data) {
    GameManager::getInstance()->setMaster(*data->_receivedData);
}

void HttpInfo::reqLoginBonus(const Callback& callback) {
    // A null filler means the request adds no fields of its own.
    commonRequestProc(P::LOGIN_BONUS, callback, nullptr, true);
}

std::vector<LoginBonusData> HttpInfo::readLoginBonuses(const rapidjson::Value& answer) {
    std::vector<LoginBonusData> bonuses;
    JsonUtil::Every(answer, "loginBonus", [&bonuses](const rapidjson::Value& row) {
        LoginBonusData b;
        b.loginBonusId = num(row, "loginBonusId");
        // Without a type the bonus's id names it.
        b.loginBonusType = JsonUtil::ExtractInt(row, "loginBonusType", b.loginBonusId);
        b.loginCount = num(row, "loginCount");
        b.beginDate = JsonUtil::ExtractInt64(row, "beginDate", 0);
        b.endDate = JsonUtil::ExtractInt64(row, "endDate", 0);
        b.resourceId = num(row, "resourceId");
        bonuses.push_back(b);
    });
    // The stable sort keeps bonuses that compare equal in the order the server sent them.
    std::stable_sort(bonuses.begin(), bonuses.end(), loginBonusComesFirst);
    return bonuses;
}

void HttpInfo::receiveLoginBonus(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    const int got = num(answer, "loginBonusGetFlag");
    NoticeInfo* notice = NoticeInfo::getInstance();
    notice->clearLoginBonusDataList();
    notice->setLoginBonusGetFlag(got);
    // The rows are added in sorted order, so the notice store receives them in the order
    // loginBonusComesFirst defines.
    for (const LoginBonusData& b : readLoginBonuses(answer))
        notice->addLoginBonusData(b.loginBonusId, b.loginBonusType, b.loginCount, b.beginDate, b.endDate, b.resourceId);
    // The day total is raised locally, by one per answer whose flag is not 0, however many bonuses
    // the list holds. An answer with flag 0 still refreshes the list but leaves the total alone.
    if (got != 0) ++GameManager::getInstance()->getMyPlayerData()->totalLoginDays;
}

void HttpInfo::reqGetPlayerPurchaseData(const Callback& callback) {
    commonRequestProc(P::GET_PLAYER_PURCHASE_DATA, callback, nullptr, true);
}

void HttpInfo::receiveGetPlayerPurchaseData(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    // Paid and free amounts stay apart, rubies before coins. All four are plain numbers, so a
    // swapped pair would compile without complaint.
    NetServices::get().setMyPurchaseData(num(answer, "paidRuby"), num(answer, "freeRuby"), num(answer, "paidCoin"),
                                         num(answer, "freeCoin"));
}

// The text and the number are accepted but not used; the request always asks with adType 0.
void HttpInfo::reqGetPlayerAdInfos(const Callback& callback, const std::string&, int) {
    auto data = std::make_unique<HttpData>();
    data->_protocolId = P::GET_PLAYER_AD_INFOS;
    data->setCallback(callback);
    data->_requestJson.AddMember("adType", 0, data->_requestJson.GetAllocator());
    data->_isDirectRequest = true;
    pushSendQueue(data.release());
}

void HttpInfo::receiveGetPlayerAdInfos(HttpData* data) {
    JsonUtil::Every(*data->_receivedData, "adWatchInfoList", [](const rapidjson::Value& row) {
        // The answer spells this key in lower case, unlike adType in the request, and rapidjson
        // matches names by exact case.
        const int type = num(row, "adtype");
        HalvexSdkInterface::getInstance()->SetAdCDTimesInfobyType(
            type, {type, num(row, "times"), JsonUtil::ExtractInt64(row, "nextTime", 0)});
    });
}
