// Master data, banners, the daily login bonus, balances and the reward-video records.
#include <tuple>

#include "LocalServer.h"
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// The total-login bonus pays on milestone days; the stamp card repeats every six days.
constexpr int TOTAL_BONUS = 1, CARD_BONUS = 2;
constexpr int TOTAL_BONUS_TYPE = 1, CARD_BONUS_TYPE = 2;
constexpr int CARD_DAYS = 6;

// The reward-video kinds the client keeps records of, and the views each allows a day.
constexpr int AD_KINDS[] = {1, 2, 3, 4, 6, 7, 8};
constexpr int AD_VIEWS_A_DAY = 5;

void masterVersion(Call& call) {
    call.put("masterVersion", servedMasterVersion(call));
}

void allMasterData(Call& call) {
    call.i32Or("langId", 0);
    call.put("masterVersion", servedMasterVersion(call));
    Json master = copyOf(call.world.masterData(), call.a());
    dressMasterForPacks(call, master);
    call.put("masterData", std::move(master));
}

std::string bannerPicture(const Call& call, const char* name) {
    return call.origin + LocalServer::RESOURCE_PATH + "banner/" + name;
}

// The sample news banner, while it is switched on: a page that pops up on the map and a row of the news
// index, both running from a day ago to a week on. The gacha banners stay the game's own.
void infoBanners(Call& call) {
    int lang = call.i32("langId");
    Json news = array();
    if (call.news) {
        Allocator& a = call.a();
        Json row = object();
        row.AddMember("infoBannerNo", 1, a);
        row.AddMember("langId", lang, a);
        row.AddMember("bannerUrl", text(bannerPicture(call, "bn_news_001_s.png"), a), a);
        row.AddMember("bannerText", text("活動期間 一週", a), a);
        row.AddMember("popUpUrl", text(bannerPicture(call, "bn_news_001_l.png"), a), a);
        row.AddMember("linkUrl", text("", a), a);
        const int64_t start = call.now - DAY_MS, end = call.now + 7 * DAY_MS;
        row.AddMember("indexStartDate", start, a);
        row.AddMember("indexEndDate", end, a);
        row.AddMember("popUpStartDate", start, a);
        row.AddMember("popUpEndDate", end, a);
        row.AddMember("bannerType", 0, a);
        news.PushBack(row, a);
    }
    call.put("infoBannerList", std::move(news));
    call.put("gachaBannerList", array());
}

// One recommendation, which brings the title's recommend button.
void recommendBanners(Call& call) {
    int lang = call.i32("langId");
    Allocator& a = call.a();
    Json list = array();
    Json row = object();
    row.AddMember("recommendBannerNo", 1, a);
    row.AddMember("langId", lang, a);
    row.AddMember("bannerUrl", text(bannerPicture(call, "bn_recommend_001.png"), a), a);
    row.AddMember("linkUrl", text("", a), a);
    row.AddMember("indexStartDate", call.now - DAY_MS, a);
    row.AddMember("indexEndDate", call.now + 30 * DAY_MS, a);
    list.PushBack(row, a);
    call.put("recommendBannerList", std::move(list));
}

// The rewards of a bonus for a day of it, into the gift box.
void sendBonusGifts(Call& call, int bonusId, int day) {
    for (auto& reward : call.world.masterData()["MastLoginBonusReward"].GetArray()) {
        if (reward["loginBonusId"].GetInt() != bonusId || reward["day"].GetInt() != day) continue;
        sendGift(call, call.playerId, GiftType::LoginBonus, reward["commodityId"].GetInt(), reward["paramId"].GetInt(),
                 reward["amount"].GetInt(), "", 0, "登入獎勵");
    }
}

// The autumn login festival: an event login bonus of seven days in October 2026, out of the way of every other
// date; its day is the festival's day, and its picture sheet is "login/lg002".
constexpr int EVENT_BONUS = 3, EVENT_BONUS_TYPE = 4, EVENT_BONUS_PICTURE = 2, EVENT_BONUS_DAYS = 7;
constexpr int64_t EVENT_BONUS_START = 1792454400000LL;  // 2026-10-20 00:00 UTC
constexpr int64_t EVENT_BONUS_END = EVENT_BONUS_START + EVENT_BONUS_DAYS * DAY_MS - 1;

// The festival's day of `now`, from 1; 0 outside it.
int eventBonusDay(int64_t now) {
    if (now < EVENT_BONUS_START || now > EVENT_BONUS_END) return 0;
    return static_cast<int>(gameDay(now) - gameDay(EVENT_BONUS_START)) + 1;
}

// The first call of a game day counts the day and sends that day's card reward, and a total-login milestone's,
// to the gift box, and the festival's reward while it runs. The day's bonuses stay pending for the rest of the
// day.
void loginBonus(Call& call) {
    Query q = call.db.query("SELECT login_days, last_login_day FROM players WHERE player_id = ?", call.playerId);
    q.next();
    int days = q.i32(0);
    int64_t lastDay = q.i64(1);
    int64_t today = gameDay(call.now);
    bool granted = lastDay != today;
    if (granted) {
        ++days;
        call.db.run("UPDATE players SET login_days = ?, last_login_day = ? WHERE player_id = ?", days, today,
                    call.playerId);
        sendBonusGifts(call, CARD_BONUS, (days - 1) % CARD_DAYS + 1);
        sendBonusGifts(call, TOTAL_BONUS, days);
        if (int day = eventBonusDay(call.now)) sendBonusGifts(call, EVENT_BONUS, day);
    }
    Json list = array();
    int64_t dayStart = today * 24 * 3600 * 1000 - int64_t{9} * 3600 * 1000;
    for (auto [id, type, count] : {std::tuple{TOTAL_BONUS, TOTAL_BONUS_TYPE, days},
                                   std::tuple{CARD_BONUS, CARD_BONUS_TYPE, (days - 1) % CARD_DAYS + 1}}) {
        if (days < 1) break;
        Json row = object();
        row.AddMember("loginBonusId", id, call.a());
        row.AddMember("loginBonusType", type, call.a());
        row.AddMember("loginCount", count, call.a());
        row.AddMember("beginDate", dayStart, call.a());
        row.AddMember("endDate", Json(dayStart + int64_t{24} * 3600 * 1000 - 1), call.a());
        row.AddMember("resourceId", 1, call.a());
        list.PushBack(row, call.a());
    }
    if (int day = eventBonusDay(call.now); day > 0 && days >= 1) {
        Json row = object();
        row.AddMember("loginBonusId", EVENT_BONUS, call.a());
        row.AddMember("loginBonusType", EVENT_BONUS_TYPE, call.a());
        row.AddMember("loginCount", day, call.a());
        row.AddMember("beginDate", EVENT_BONUS_START, call.a());
        row.AddMember("endDate", EVENT_BONUS_END, call.a());
        row.AddMember("resourceId", EVENT_BONUS_PICTURE, call.a());
        list.PushBack(row, call.a());
    }
    call.put("loginBonus", std::move(list));
    call.put("loginBonusGetFlag", granted ? 1 : 0);
}

void purchaseData(Call& call) {
    Wallet w = wallet(call);
    // Every ruby here is free: the local server sells nothing for money.
    call.put("paidRuby", 0);
    call.put("freeRuby", w.ruby);
    call.put("paidCoin", 0);
    call.put("freeCoin", w.coin);
}

void adWatchInfo(Call& call) {
    call.i32("adType");
    int64_t today = gameDay(call.now);
    Json list = array();
    for (int kind : AD_KINDS) {
        Query q = call.db.query("SELECT day, times, next_time FROM ad_views WHERE player_id = ? AND ad_type = ?",
                                call.playerId, kind);
        int times = AD_VIEWS_A_DAY;
        int64_t next = 0;
        if (q.next() && q.i64(0) == today) {
            times = q.i32(1);
            next = q.i64(2) > call.now ? q.i64(2) : 0;
        }
        Json row = object();
        row.AddMember("adtype", kind, call.a());
        row.AddMember("times", times, call.a());
        row.AddMember("nextTime", next, call.a());
        list.PushBack(row, call.a());
    }
    call.put("adWatchInfoList", std::move(list));
}

}  // namespace

std::vector<Route> masterRoutes() {
    return {
        {1, "/news/getInfoBannerList", NeedsToken, infoBanners},
        {2, "/news/getRecommendBannerList", 0, recommendBanners},
        {3, "/master/getMasterVersion", 0, masterVersion},
        {4, "/master/getAllMasterData", 0, allMasterData},
        {11, "/player/loginBonus", NeedsToken, loginBonus},
        {12, "/purchase/getPlayerPurchaseData", NeedsToken, purchaseData},
        {107, "/tapjoy/getPlayerAdWatchInfoList", NeedsToken, adWatchInfo},
    };
}

}  // namespace localserver
