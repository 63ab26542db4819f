// The protocol table. Answer steps of the families are added beside their request operations.
#include "Net/HttpProtocol.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "Net/HttpData.h"
#include "Net/HttpInfo.h"

namespace {

// Answer steps that are operations of the client.
template <void (HttpInfo::*Step)(HttpData*)>
void step(HttpInfo& info, HttpData& data) {
    (info.*Step)(&data);
}

using P = HttpProtocol;
using B = HttpProtocolEntry::Build;

// A null answer step hands the answer to the caller as it is.
const HttpProtocolEntry TABLE[] = {
    {P::GET_INFO_BANNER_LIST, "/news/getInfoBannerList", B::COMMON_OVERLAY, step<&HttpInfo::receiveGetInfoBannerList>},
    {P::GET_RECOMMEND_BANNER_LIST, "/news/getRecommendBannerList", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveGetRecommendBannerList>},
    {P::GET_MASTER_VERSION, "/master/getMasterVersion", B::DIRECT, nullptr},
    {P::GET_ALL_MASTER_DATA, "/master/getAllMasterData", B::DIRECT, step<&HttpInfo::receiveGetAllMasterData>},
    {P::GET_SERVER_URL, "/login/getServerUrl", B::DIRECT, step<&HttpInfo::receiveGetServerUrl>},
    {P::LOGIN, "/login/login", B::DIRECT, step<&HttpInfo::receiveLogin>},
    {P::LOGIN_FORCE, "/login/loginForce", B::DIRECT, step<&HttpInfo::receiveLogin>},
    {P::GET_PLAYER_ALL_DATA, "/player/getPlayerAllData", B::DIRECT, step<&HttpInfo::receiveGetPlayerAllData>},
    {P::GET_PLAYER_EVENT_INFO, "/player/getPlayerEventInfo", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveGetPlayerEventInfo>},
    {P::MAKE_PLAYER_DATA, "/player/makePlayerData", B::DIRECT, step<&HttpInfo::receiveMakePlayerData>},
    {P::LOGIN_BONUS, "/player/loginBonus", B::COMMON_OVERLAY, step<&HttpInfo::receiveLoginBonus>},
    {P::GET_PLAYER_PURCHASE_DATA, "/purchase/getPlayerPurchaseData", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveGetPlayerPurchaseData>},
    {P::FRIEND_LIST, "/friend/friendList", B::COMMON_OVERLAY, step<&HttpInfo::receiveFriendListAll>},
    {P::FRIEND_OFFER_LIST, "/friend/friendOfferList", B::COMMON_OVERLAY, step<&HttpInfo::receiveFriendOfferList>},
    {P::REPLY_FRIEND_OFFER, "/friend/replyFriendOffer", B::COMMON_OVERLAY, nullptr},
    {P::SEND_OFFER, "/friend/sendOffer", B::COMMON_OVERLAY, nullptr},
    {P::STOP_OFFER, "/friend/stopOffer", B::COMMON_OVERLAY, nullptr},
    {P::FRIEND_CANCEL, "/friend/friendCancel", B::COMMON_OVERLAY, nullptr},
    {P::SEARCH_FRIEND, "/friend/searchFriend", B::COMMON_OVERLAY, step<&HttpInfo::receiveSearchFriend>},
    {P::REQUEST_CLOVER, "/friend/requestClover", B::COMMON_OVERLAY, nullptr},
    {P::PRESENT_CLOVER, "/friend/presentClover", B::COMMON_CALLER, nullptr},
    {P::REQUEST_MAP_UNLOCK, "/friend/requestMapUnlock", B::COMMON_OVERLAY, nullptr},
    {P::REPLY_GIFT, "/friend/replyGift", B::COMMON_OVERLAY, nullptr},
    {P::STAGE_OVER_TAKE_BRAG, "/friend/stageOverTakeBrag", B::COMMON_OVERLAY, nullptr},
    {P::SET_PLAY_STAGE_RESULT, "/stagePlay/setPlayStageResult", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveSetPlayStageResult>},
    {P::TRIAL_SET_PLAY_STAGE_RESULT, "/stagePlay/trialStagePlayResult", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveSetPlayStageResult>},
    {P::USE_SKIP_TICKET, "/commodity/useSkipTicket", B::COMMON_OVERLAY, step<&HttpInfo::receiveUseSkipTicket>},
    {P::MAP_UNLOCK, "/mapUnlock/mapUnlock", B::COMMON_OVERLAY, step<&HttpInfo::receiveMapUnlock>},
    {P::STAGE_PLAY, "/stagePlay/stagePlay", B::COMMON_OVERLAY, step<&HttpInfo::receiveStagePlay>},
    {P::TRIAL_STAGE_PLAY, "/stagePlay/trialStagePlay", B::COMMON_OVERLAY, step<&HttpInfo::receiveStagePlay>},
    {P::USE_SKILL, "/stagePlay/useSkill", B::COMMON_NO_OVERLAY, nullptr},
    {P::TRIAL_USE_SKILL, "/stagePlay/trialStageUseSkill", B::COMMON_NO_OVERLAY, nullptr},
    {P::GET_DROP_GARDENING_MATERIAL, "/stagePlay/getDropGardeningMaterial", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveGetDropGardeningMaterial>},
    {P::TRIAL_GET_DROP_GARDENING_MATERIAL, "/stagePlay/trialStageGetDropGardeningMaterial", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveGetDropGardeningMaterial>},
    {P::BUY_COMMODITY, "/commodity/buyCommodity", B::COMMON_OVERLAY, step<&HttpInfo::receiveBuyCommodity>},
    {P::TRIAL_BUY_COMMODITY, "/commodity/trialStageBuyCommodity", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveBuyCommodity>},
    {P::GET_GACHA_LINEUP, "/commodity/getGachaLineup", B::COMMON_OVERLAY, step<&HttpInfo::receiveGetGachaLineup>},
    {P::BUY_GACHA, "/commodity/buyGacha", B::COMMON_OVERLAY, step<&HttpInfo::receiveBuyGacha>},
    {P::BUY_SERIAL_GACHA, "/commodity/buySerialGacha", B::COMMON_OVERLAY, step<&HttpInfo::receiveBuySerialGacha>},
    {P::BUY_BOX_GACHA, "/commodity/buyBoxGacha", B::COMMON_OVERLAY, step<&HttpInfo::receiveBuyBoxGacha>},
    {P::POBBIN_INFO, "/limit/pobbin", B::COMMON_OVERLAY, nullptr},
    {P::MIPOGAMI_INFO, "/limit/mipogami", B::COMMON_OVERLAY, nullptr},
    {P::USE_COMMODITY, "/commodity/useCommodity", B::COMMON_OVERLAY, step<&HttpInfo::receiveUseCommodity>},
    {P::TRIAL_USE_COMMODITY, "/commodity/trialStageUseCommodity", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveUseCommodity>},
    {P::GET_GIFT_BOX_LIST, "/giftbox/getGiftBoxList", B::COMMON_OVERLAY, step<&HttpInfo::receiveGetGiftBoxList>},
    {P::GET_GIFT, "/giftbox/getGift", B::COMMON_OVERLAY, step<&HttpInfo::receiveGetGift>},
    {P::SET_MY_MIPO, "/mipo/setMyMipo", B::COMMON_CALLER, step<&HttpInfo::receiveSetMyMipo>},
    {P::MIPO_DECK_SAVE, "/mipo/mipoDeckSave", B::COMMON_OVERLAY, step<&HttpInfo::receiveMipoDeckSave>},
    {P::LEVEL_UP_MIPO, "/mipo/levelUpMipo", B::COMMON_OVERLAY, nullptr},
    {P::GARDENING_RESULT, "/mipo/gardeningResult", B::COMMON_OVERLAY, step<&HttpInfo::receiveGardeningResult>},
    {P::SET_TUTORIAL_LOG, "/tutorial/setTutorialLog", B::COMMON_NO_OVERLAY, nullptr},
    {P::DRAW_LOTS_ROLLING, "/rolling/drawLotsRolling", B::COMMON_OVERLAY, step<&HttpInfo::receiveDrawLotsRolling>},
    {P::GET_REWARD, "/mission/area/getReward", B::COMMON_OVERLAY, nullptr},
    {P::LOT, "/mission/daily/lot", B::COMMON_OVERLAY, nullptr},
    {P::STAGE_SCORE_RANKING, "/ranking/stageScoreRanking", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveStageScoreRanking>},
    {P::SET_PLAY_EVENT_STAGE_RESULT, "/eventArea/setPlayEventStageResult", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveSetPlayEventStageResult>},
    {P::EVENT_STAGE_PLAY, "/eventArea/eventStagePlay", B::COMMON_OVERLAY, step<&HttpInfo::receiveStagePlay>},
    {P::EVENT_USE_SKILL, "/eventArea/eventUseSkill", B::COMMON_NO_OVERLAY, nullptr},
    {P::EVENT_GET_DROP_GARDENING_MATERIAL, "/eventArea/eventGetDropGardeningMaterial", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveGetDropGardeningMaterial>},
    {P::EVENT_BUY_COMMODITY, "/eventArea/eventBuyCommodity", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveEventBuyCommodity>},
    {P::EVENT_USE_COMMODITY, "/eventArea/eventUseCommodity", B::COMMON_OVERLAY, step<&HttpInfo::receiveUseCommodity>},
    {P::EVENT_STAGE_SCORE_RANKING, "/eventArea/eventStageScoreRanking", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveEventStageScoreRanking>},
    {P::SET_EVENT_TUTORIAL_LOG, "/eventArea/setEventTutorialLog", B::COMMON_NO_OVERLAY, nullptr},
    {P::GET_EVENT_AREA_MISSION_REWARD, "/eventArea/eventAreaMissionGetReward", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveGetEventAreaMissionReward>},
    {P::REFRESH_TOKEN, "/login/refreshToken", B::COMMON_OVERLAY, step<&HttpInfo::receiveRefreshToken>},
    {P::CHECK_BADGE, "/player/checkBadge", B::COMMON_NO_OVERLAY, nullptr},
    {P::SET_USER_NAME, "/player/setUserName", B::COMMON_OVERLAY, step<&HttpInfo::receiveSetUserName>},
    {P::SET_PICTURE_ID, "/player/setPictureId", B::COMMON_OVERLAY, nullptr},
    {P::SET_TITLE_ID, "/player/setTitleId", B::COMMON_OVERLAY, nullptr},
    {P::LINK_PROVIDER, "/login/linkProvider", B::COMMON_OVERLAY, step<&HttpInfo::receiveLinkProvider>},
    {P::LINK_PROVIDER_FORCE, "/login/linkProviderForce", B::COMMON_OVERLAY, step<&HttpInfo::receiveLinkProviderForce>},
    {P::UNLINK_PROVIDER, "/login/unlinkProvider", B::COMMON_OVERLAY, step<&HttpInfo::receiveUnlinkProvider>},
    {P::TAPJOY_MOVIE_BONUS, "/tapjoy/movieBonus", B::COMMON_OVERLAY, step<&HttpInfo::receiveTapjoyMovieBonus>},
    {P::MAP_MOVIE_BONUS, "/tapjoy/mapMovieBonus", B::COMMON_OVERLAY, step<&HttpInfo::receiveMapMovieBonus>},
    {P::ITEM_MOVIE_BONUS, "/tapjoy/itemMovieBonus", B::COMMON_OVERLAY, nullptr},
    {P::GET_OFFERWALL_REWARD_LIST, "/tapjoy/getOfferWallRewardList", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveGetOfferwallRewardList>},
    {P::CLOVER_ALL_PRESENT, "/tapjoy/cloverAllPresent", B::COMMON_OVERLAY, nullptr},
    {P::MAP_UNLOCK_KEY_MOVIE_BONUS, "/tapjoy/mapUnlockKeyMovieBonus", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveMapUnlockKeyMovieBonus>},
    {P::HANDSHAKE, "/handshake/handshake", B::COMMON_CALLER, nullptr},
    {P::EVENT_GET_REWARD, "/event/getReward", B::COMMON_OVERLAY, step<&HttpInfo::receiveGetEventReward>},
    {P::GET_ALL_AREA_MISSION_REWARD, "/event/allAreaMissionGetReward", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveGetEventRewardCommon>},
    {P::RAINBOW_CHALLENGE_STAGE_INFO, "/event/rainbowChallengeStageInfo", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveRainbowChallengeStageInfo>},
    {P::MAP_POUCH_STAGE_INFO, "/event/mapPouchStageInfo", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveMapPouchStageInfo>},
    {P::FEST_STAGE_RESULT, "/eventFes/fesStageResult", B::COMMON_OVERLAY, step<&HttpInfo::receiveFestStageResult>},
    {P::FEST_STAGE_PLAY, "/eventFes/fesStagePlay", B::COMMON_OVERLAY, step<&HttpInfo::receiveStagePlay>},
    {P::FEST_USE_SKILL, "/eventFes/fesUseSkill", B::COMMON_NO_OVERLAY, nullptr},
    {P::FEST_GET_DROP_GARDENING_MATERIAL, "/eventFes/fesGetDropGardeningMaterial", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveGetDropGardeningMaterial>},
    {P::FEST_BUY_COMMODITY, "/eventFes/fesBuyCommodity", B::COMMON_OVERLAY, step<&HttpInfo::receiveFestBuyCommodity>},
    {P::FEST_USE_COMMODITY, "/eventFes/fesUseCommodity", B::COMMON_OVERLAY, step<&HttpInfo::receiveUseCommodity>},
    {P::FEST_RANKING, "/eventFes/fesRanking", B::COMMON_OVERLAY, step<&HttpInfo::receiveFestRanking>},
    {P::FEST_POINT_RANKING, "/eventFes/fesPointRanking", B::COMMON_OVERLAY, step<&HttpInfo::receiveFestPointRanking>},
    {P::GET_POINT_REWARD, "/eventFes/getPointReward", B::COMMON_OVERLAY, nullptr},
    {P::GET_DOJO_INFO, "/eventDojo/getDojoInfo", B::COMMON_OVERLAY, step<&HttpInfo::receiveGetDojoInfo>},
    {P::DOJO_STAGE_PLAY, "/eventDojo/dojoStagePlay", B::COMMON_OVERLAY, step<&HttpInfo::receiveStagePlay>},
    {P::DOJO_STAGE_RESULT, "/eventDojo/dojoStageResult", B::COMMON_OVERLAY, step<&HttpInfo::receiveDojoStageResult>},
    {P::DOJO_USE_SKILL, "/eventDojo/dojoUseSkill", B::COMMON_NO_OVERLAY, nullptr},
    {P::DOJO_GET_DROP_GARDENING_MATERIAL, "/eventDojo/dojoGetDropGardeningMaterial", B::COMMON_NO_OVERLAY,
     step<&HttpInfo::receiveGetDropGardeningMaterial>},
    {P::DOJO_BUY_COMMODITY, "/eventDojo/dojoBuyCommodity", B::COMMON_OVERLAY, step<&HttpInfo::receiveDojoBuyCommodity>},
    {P::DOJO_USE_COMMODITY, "/eventDojo/dojoUseCommodity", B::COMMON_OVERLAY, step<&HttpInfo::receiveUseCommodity>},
    {P::GET_PLAYER_AD_INFOS, "/tapjoy/getPlayerAdWatchInfoList", B::DIRECT, step<&HttpInfo::receiveGetPlayerAdInfos>},
    {P::AD_WATCH_MOVIE_BONUS, "/tapjoy/adWatchMovieBonus", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveAdWatchMovieBonus>},
    {P::RUBY_BUY_GOLD_AD_BONUS, "/tapjoy/bottomShopMovieBonus", B::COMMON_OVERLAY,
     step<&HttpInfo::receiveRubyBuyGoldAdBonus>},
    {P::QUESTION_MOVIE_AD_BONUS, "/tapjoy/questionMovieBonus", B::COMMON_OVERLAY, nullptr},
    {P::LEVEL_MOVIE_AD_BONUS, "/tapjoy/stageMovieBonus", B::COMMON_OVERLAY, nullptr},
    {P::SEND_ERROR_REPORT, "/report/sendErrorReport", B::DIRECT, nullptr},
};

}  // namespace

// Finds the table row of a protocol: its path, the way its body is built and its answer step. A
// null result means that the id has no row, so the caller must test it before use;
// httpProtocolAt() is the variant for ids that must exist. The pointer leads into the constant
// table itself, so it stays valid for the whole run and must not be freed.
const HttpProtocolEntry* findHttpProtocol(HttpProtocol id) {
    // The binary search needs TABLE in ascending order of the enum values. A new protocol's row
    // therefore belongs at the place its id has in the enum and not simply at the end. In a table
    // out of order the search may pass over a row that is there, and the id would look unknown
    // without any error at build time. With a little over a hundred rows, a lookup takes about
    // seven comparisons.
    auto it = std::lower_bound(std::begin(TABLE), std::end(TABLE), id,
                               [](const HttpProtocolEntry& e, HttpProtocol key) { return e.id < key; });
    // The search gives the first row whose id is not less than the wanted one, which needn't be a
    // match. With rows 10, 12 and 15, asking for 12 finds row 12, asking for 13 stops at 15 and is
    // turned down by the comparison, and asking for 20 reaches the end. The end test has to come
    // first, because the end must not be dereferenced. If an id had two rows, the first would be
    // used. The iterator of a plain array is a pointer, so it can be returned as it is.
    return it != std::end(TABLE) && it->id == id ? it : nullptr;
}

// For callers that take the row for granted. It returns a reference, so they need no null test,
// but an id without a row ends in an exception. Adding a value to the enum without adding its row
// here shows up at the first lookup through this function and not when the program is built.
const HttpProtocolEntry& httpProtocolAt(HttpProtocol id) {
    // Goes through findHttpProtocol(), so both lookups share one search and one rule about the
    // order of the table, and can't disagree on whether an id is known.
    const HttpProtocolEntry* entry = findHttpProtocol(id);
    // std::out_of_range is the type that std::map::at throws for a missing key, and the text
    // follows the same pattern. It derives from std::logic_error, so a handler for that type or
    // for std::exception catches it as well. The message doesn't hold the protocol id, so whoever
    // looks into such a failure has to get the id from the caller.
    if (!entry) throw std::out_of_range("map::at");
    // The pointer is known to be set here. The reference is to the row in the table, not to a
    // copy, so it can be kept for as long as the program runs.
    return *entry;
}
