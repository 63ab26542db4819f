// Rewards for watched videos, each kind limited per day and spaced apart, the offer wall and clovers for all.
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// The video kinds, as the client's view records number them.
enum AdKind : int {
    AD_ANY = 0,
    AD_CLOVER = 1,
    AD_LEVEL_START = 2,
    AD_MAP = 3,
    AD_CLOVER_ALL = 4,
    AD_RUBY_SHOP = 6,
    AD_QUESTION = 7,
    AD_LEVEL_MOVIE = 8
};
enum MovieStatus : int { REWARDED = 0, OPENED = 1, NO_REWARD = 2, FAILED = 3 };
constexpr int VIEWS_A_DAY = 5;
constexpr int64_t VIEW_SPACING_MS = 3LL * 60 * 1000;
constexpr const char* OFFERWALL_GIFT_MESSAGE = "任務牆獎勵";

// Counts one rewarded view of a kind; refuses a view beyond the day's allowance or too soon after the last.
void countView(Call& call, int kind) {
    int64_t today = gameDay(call.now);
    Query q = call.db.query("SELECT day, times, next_time FROM ad_views WHERE player_id = ? AND ad_type = ?",
                            call.playerId, kind);
    int times = VIEWS_A_DAY;
    if (q.next() && q.i64(0) == today) {
        times = q.i32(1);
        if (q.i64(2) > call.now) throw Refusal(ResultCode::MovieTooSoon, "video too soon");
    }
    if (times <= 0) throw Refusal(ResultCode::MovieTooSoon, "no views left today");
    call.db.run("INSERT OR REPLACE INTO ad_views (player_id, ad_type, day, times, next_time) VALUES (?, ?, ?, ?, ?)",
                call.playerId, kind, today, times - 1, call.now + VIEW_SPACING_MS);
}

// Only a finished video pays; the other statuses are reports and change nothing.
bool rewardedStatus(Call& call) {
    int status = call.i32("movieStatus");
    if (status < REWARDED || status > FAILED) throw Refusal(ResultCode::InvalidRequest, "bad movie status");
    return status == REWARDED;
}

void putReward(Call& call, int commodity, int amount) {
    call.put("commodityId", commodity);
    call.put("amount", amount);
}

// One clover for the video: into the wallet while it has room, else into the gift box.
void cloverVideo(Call& call) {
    countView(call, AD_CLOVER);
    Wallet w = wallet(call);
    const bool toGiftBox = !grant(call, w, World::CLOVER, 0, 1);
    if (toGiftBox) {
        sendGift(call, call.playerId, GiftType::VideoReward, World::CLOVER, 0, 1);
    } else {
        saveWallet(call, w);
    }
    w = wallet(call);
    call.put("clover", w.clover);
    call.put("nextCloverRecoveryTime", w.nextCloverTime);
    call.put("giftBoxFlag", toGiftBox ? 1 : 0);
}

void paidVideo(Call& call, int kind, int commodity, int amount) {
    if (!rewardedStatus(call)) return putReward(call, 0, 0);
    countView(call, kind);
    Wallet w = wallet(call);
    grant(call, w, commodity, 0, amount);
    saveWallet(call, w);
    putReward(call, commodity, amount);
}

// A video whose reward waits in the gift box; the answer names it for the client's notice.
void giftBoxVideo(Call& call, int kind, int commodity, int amount) {
    if (!rewardedStatus(call)) return putReward(call, 0, 0);
    countView(call, kind);
    sendGift(call, call.playerId, GiftType::VideoReward, commodity, 0, amount);
    putReward(call, commodity, amount);
}

// The item waits for the next stage start that names it as earned by a video.
void itemVideo(Call& call) {
    int item = call.i32("commodityId");
    if (item != 301 && item != 304) throw Refusal(ResultCode::InvalidRequest, "no video for that item");
    countView(call, AD_LEVEL_START);
    call.db.run(
        "INSERT INTO video_items (player_id, commodity_id, count) VALUES (?, ?, 1) "
        "ON CONFLICT (player_id, commodity_id) DO UPDATE SET count = count + 1",
        call.playerId, item);
}

// What the offer wall paid since the game last asked, each reward once, in the order it was paid.
void offerWall(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    for (Query q = call.db.query("SELECT commodity_id, amount FROM offerwall_rewards WHERE player_id = ? AND told = 0 "
                                 "ORDER BY gift_seq",
                                 call.playerId);
         q.next();) {
        Json row = object();
        row.AddMember("commodityId", q.i32(0), a);
        row.AddMember("amount", q.i32(1), a);
        list.PushBack(row, a);
    }
    call.db.run("UPDATE offerwall_rewards SET told = 1 WHERE player_id = ? AND told = 0", call.playerId);
    call.put("rewardList", std::move(list));
}

void cloverForAll(Call& call) {
    countView(call, AD_CLOVER_ALL);
    presentCloverToAllFriends(call);
}

void unlockKeyVideo(Call& call) {
    int mapId = call.i32("mapId");
    if (!call.world.hasMap(mapId) || mapId != lastUnlockedMap(call) + 1) {
        throw Refusal(ResultCode::InvalidRequest, "not the next area");
    }
    countView(call, AD_MAP);
    if (unlockKeyCount(call, mapId) >= 3) throw Refusal(ResultCode::InvalidRequest, "keys complete");
    addUnlockKey(call, mapId, VIDEO_KEY_GIVER, 0);
    call.put("mapUnlockKey", unlockKeyRows(call));
}

}  // namespace

void payOfferwallReward(Call& call, int commodityId, int amount) {
    sendGift(call, call.playerId, GiftType::VideoReward, commodityId, 0, amount, "", 0, OFFERWALL_GIFT_MESSAGE);
    call.db.run("INSERT INTO offerwall_rewards (gift_seq, player_id, commodity_id, amount) VALUES (?, ?, ?, ?)",
                call.db.lastInsertId(), call.playerId, commodityId, amount);
}

std::vector<Route> bonusRoutes() {
    return {
        {80, "/tapjoy/movieBonus", NeedsToken, cloverVideo},
        {81, "/tapjoy/mapMovieBonus", NeedsToken, [](Call& c) { paidVideo(c, AD_MAP, World::RUBY, 1); }},
        {82, "/tapjoy/itemMovieBonus", NeedsToken, itemVideo},
        {83, "/tapjoy/getOfferWallRewardList", NeedsToken, offerWall},
        {84, "/tapjoy/cloverAllPresent", NeedsToken, cloverForAll},
        {85, "/tapjoy/mapUnlockKeyMovieBonus", NeedsToken, unlockKeyVideo},
        {108, "/tapjoy/adWatchMovieBonus", NeedsToken, [](Call& c) { paidVideo(c, AD_ANY, World::COIN, 100); }},
        {109, "/tapjoy/bottomShopMovieBonus", NeedsToken,
         [](Call& c) { paidVideo(c, AD_RUBY_SHOP, World::RUBY, World::RUBY_SHOP_VIDEO_RUBIES); }},
        {110, "/tapjoy/questionMovieBonus", NeedsToken,
         [](Call& c) { giftBoxVideo(c, AD_QUESTION, World::RUBY, World::QUESTION_VIDEO_RUBIES); }},
        {111, "/tapjoy/stageMovieBonus", NeedsToken,
         [](Call& c) { giftBoxVideo(c, AD_LEVEL_MOVIE, World::RUBY, World::STAGE_VIDEO_RUBIES); }},
    };
}

}  // namespace localserver
