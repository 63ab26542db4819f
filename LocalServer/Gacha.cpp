// The three machines: weighted draws from a line-up (single and ten at once) and the box that empties slot by slot.
#include <algorithm>
#include <random>
#include <stdexcept>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// Each purchase handler loads the player's wallet into a local Wallet, lets charge take the price,
// draws a piece, and has give turn it into a collection change or returned rubies. The same Wallet
// goes by reference through all these steps and is stored once by saveWallet, so anything that
// changes it must run before that call. Draws are seeded from the number of earlier draws, which
// therefore has to be read before the new ones are recorded. Requests that fail a check leave by
// throwing Refusal. The remaining handlers only read, listing line-ups and today's remaining
// draws.
constexpr int MIPOGAMI = 1, POBBIN = 2, BOX = 11;
constexpr int SERIAL_DRAWS = 10;
constexpr int POINTS_PER_RUBY_DRAW = 10;
constexpr int RUBIES_FOR_A_SPARE_COPY = 5;
constexpr int NO_LIMIT_SHOWN = 999;

// The sample world's draws follow from the gacha and how often this player has drawn it, so a replayed script
// draws the same pieces; a real server would draw at random.
class DrawSequence {
public:
    // Both products wrap around in 32 bits and are then XORed into one seed, so the same machine
    // and the same earlier count always start the same sequence.
    DrawSequence(int gachaId, int drawnBefore)
        : engine_(static_cast<uint32_t>(gachaId) * 2654435761u ^ static_cast<uint32_t>(drawnBefore) * 40503u) {}
    // The distribution includes both ends, hence bound - 1. The bound must be at least 1, since 0
    // would wrap to the largest 32-bit value. How engine output maps to a number is left to the
    // standard library, so another library may draw other pieces from the same seed.
    uint32_t below(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(engine_); }

private:
    std::mt19937 engine_;
};

// Looks up the machine the client named and insists on its type, so a box id sent to the ten-draw
// route is refused just like an unknown id.
const GachaFacts& machine(Call& call, int type) {
    const GachaFacts* gacha = call.world.gacha(call.i32("gachaId"));
    if (gacha == nullptr || gacha->gachaType != type) throw Refusal(ResultCode::GachaOutOfTerm, "no such gacha");
    return *gacha;
}

int drawsToday(Call& call, int gachaId) {
    Query q = call.db.query("SELECT day, count FROM gacha_draws WHERE player_id = ? AND gacha_id = ?", call.playerId,
                            gachaId);
    // The stored count belongs to the day in its row. A row from an earlier day reads as 0, which
    // resets the daily limit without any clean-up job.
    return q.next() && q.i64(0) == gameDay(call.now) ? q.i32(1) : 0;
}

int drawsEver(Call& call, int gachaId) {
    return static_cast<int>(
        call.db.number("SELECT total FROM gacha_draws WHERE player_id = ? AND gacha_id = ?", call.playerId, gachaId)
            .value_or(0));
}

// Records finished draws by rewriting the whole row. The day's count restarts when the game day
// has changed, while the total keeps growing because it seeds later draws.
void countDraws(Call& call, int gachaId, int draws) {
    int today = drawsToday(call, gachaId) + draws;
    call.db.run("INSERT OR REPLACE INTO gacha_draws (player_id, gacha_id, day, count, total) VALUES (?, ?, ?, ?, ?)",
                call.playerId, gachaId, gameDay(call.now), today, drawsEver(call, gachaId) + draws);
}

// Single draws are counted apart from the other totals because the first-draw price depends on
// them alone.
int singleDraws(Call& call, int gachaId) {
    return static_cast<int>(
        call.db
            .number("SELECT count FROM gacha_single_draws WHERE player_id = ? AND gacha_id = ?", call.playerId, gachaId)
            .value_or(0));
}

void countSingleDraw(Call& call, int gachaId) {
    call.db.run("INSERT OR REPLACE INTO gacha_single_draws (player_id, gacha_id, count) VALUES (?, ?, ?)",
                call.playerId, gachaId, singleDraws(call, gachaId) + 1);
}

// The draws left today and the daily limit, which the machine's counter shows; a machine without a limit shows
// its ceiling of 999 as both.
void putDrawsLeft(Call& call, const GachaFacts& gacha) {
    // A limit of 0 or less means unlimited, the same test charge uses. The shown ceiling still
    // goes down with today's draws: after ten of them the count is 989.
    int max = gacha.dailyLimit > 0 ? gacha.dailyLimit : NO_LIMIT_SHOWN;
    // The clamp keeps the counter from going negative when more was drawn today than the limit now
    // allows.
    call.put("count", std::max(0, max - drawsToday(call, gacha.gachaId)));
    call.put("max", max);
}

// Charges one purchase of the machine, in the currency of the commodity the client named.
const CommodityFacts& charge(Call& call, Wallet& w, const GachaFacts& gacha, int draws) {
    int id = call.i32("commodityId");
    // The first-draw price holds until one single draw was made, as the client counts it.
    bool first = id == gacha.firstCommodityId && singleDraws(call, gacha.gachaId) == 0;
    // Ten draws are priced by the machine's own ten-draw commodity, or by its single price ten times.
    bool allowed = draws == SERIAL_DRAWS ? id == gacha.serialCommodityId || id == gacha.normalCommodityId || first
                                         : id == gacha.normalCommodityId || id == gacha.pointCommodityId || first;
    const CommodityFacts* price = call.world.commodity(id);
    // A commodity must cover either the whole purchase or one draw, which also keeps the division
    // below exact.
    if (!allowed || price == nullptr || (price->number != draws && price->number != 1)) {
        throw Refusal(ResultCode::ShopChanged, "wrong price");
    }
    // The whole batch must fit: with a limit of 30 and 25 drawn today, ten more make 35 and are
    // refused, not cut down to five.
    if (gacha.dailyLimit > 0 && drawsToday(call, gacha.gachaId) + draws > gacha.dailyLimit) {
        throw Refusal(ResultCode::GachaSoldOut, "no draws left today");
    }
    // For ten draws, a commodity with number 10 is charged once and one with number 1 ten times.
    int times = draws / price->number;
    // The box test comes first, so a box sale counts as BoxGacha whatever currency it is priced
    // in.
    const SaleTarget target = gacha.gachaType == BOX   ? SaleTarget::BoxGacha
                              : price->priceType == 10 ? SaleTarget::CoinGacha
                              : price->priceType == 20 ? SaleTarget::PointGacha
                                                       : SaleTarget::RubyGacha;
    pay(call, w, price->priceType, times * chargedPrice(call, *price, target));
    return *price;
}

// Gives a drawn piece: a new one joins the collection, a copy raises its skill, a copy at the top gives rubies.
Json give(Call& call, Wallet& w, int mipoId, int* returnedRubies) {
    // A piece not yet owned has no row and reads as level 0, so it takes the grant branch like any
    // copy below the top.
    int skill = static_cast<int>(
        call.db.number("SELECT skill_level FROM pieces WHERE player_id = ? AND mipo_id = ?", call.playerId, mipoId)
            .value_or(0));
    // A drawn copy beyond the top is paid back in rubies, whatever machine gave it, and named in the answer.
    if (skill >= World::MAX_SKILL_LEVEL) {
        // The rubies go into the caller's wallet and are also added to the running sum, so two
        // spare copies in one batch of ten report 10.
        w.ruby += RUBIES_FOR_A_SPARE_COPY;
        w.freeRuby += RUBIES_FOR_A_SPARE_COPY;
        *returnedRubies += RUBIES_FOR_A_SPARE_COPY;
    } else {
        grant(call, w, World::PIECE, mipoId, 1);
    }
    // The row is built after the grant, so it is asked for once the draw has taken effect.
    return pieceRow(call, mipoId);
}

// Picks an entry with a chance proportional to its weight. With weights 70, 25 and 5 the total is
// 100; a pick of 80 passes the first entry, becomes 10, and falls inside the second entry's 25.
int drawFromLineup(const GachaFacts& gacha, DrawSequence& draws) {
    int total = 0;
    for (auto [id, weight] : gacha.lineup) total += weight;
    // Without this check an empty line-up would hand below a bound of 0.
    if (total <= 0) throw Refusal(ResultCode::GachaOutOfTerm, "empty line-up");
    int pick = static_cast<int>(draws.below(static_cast<uint32_t>(total)));
    for (auto [id, weight] : gacha.lineup) {
        if (pick < weight) return id;
        pick -= weight;
    }
    // The pick is below the total, so the loop has returned by the last entry; this line just
    // gives every path a value.
    return gacha.lineup.back().first;
}

void answerCurrencies(Call& call, const Wallet& w, int addedPoints, int returned) {
    call.put("ruby", w.ruby);
    call.put("coin", w.coin);
    call.put("gachaPoint", w.gachaPoint);
    call.put("addGachaPoint", addedPoints);
    call.put("returnRuby", returned);
}

int pointsFor(const CommodityFacts& price, int draws) {
    // Only purchases with price type 0 earn points: ten such draws bring 100, while draws paid
    // with coins or points bring none.
    return price.priceType == 0 ? POINTS_PER_RUBY_DRAW * draws : 0;
}

void lineup(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    // Every machine gets an entry, and one without line-up rows gets an empty list.
    for (auto& row : call.world.masterData()["MastGacha"].GetArray()) {
        int id = row["gachaId"].GetInt();
        Json entry = object();
        entry.AddMember("gachaId", id, a);
        Json pieces = array();
        for (auto& l : call.world.masterData()["MastGachaLineup"].GetArray()) {
            if (l["gachaId"].GetInt() != id) continue;
            Json piece = object();
            piece.AddMember("mipoId", l["mipoId"].GetInt(), a);
            piece.AddMember("badgeFlg", l["badgeFlg"].GetInt(), a);
            // RapidJSON moves values when adding them, so the rate is copied to leave the shared
            // master data intact.
            piece.AddMember("rate", copyOf(l["rate"], a), a);
            piece.AddMember("outOfLineupDate", l["outOfLineupDate"].GetInt64(), a);
            pieces.PushBack(piece, a);
        }
        entry.AddMember("lineup", pieces, a);
        list.PushBack(entry, a);
    }
    call.put("lineupList", std::move(list));
}

void buyGacha(Call& call) {
    call.i32Or("consecutiveCount", 0);
    const GachaFacts* gacha = call.world.gacha(call.i32("gachaId"));
    // Any type but the box may be drawn singly, which is why machine, with its one exact type, is
    // not used here.
    if (gacha == nullptr || gacha->gachaType == BOX) throw Refusal(ResultCode::GachaOutOfTerm, "no such gacha");
    Wallet w = wallet(call);
    const CommodityFacts& price = charge(call, w, *gacha, 1);
    int points = pointsFor(price, 1);
    // Points are added after charge, so a purchase can't be paid with the points it earns itself.
    w.gachaPoint += points;
    int returned = 0;
    DrawSequence draws(gacha->gachaId, drawsEver(call, gacha->gachaId));
    Json piece = give(call, w, drawFromLineup(*gacha, draws), &returned);
    countDraws(call, gacha->gachaId, 1);
    countSingleDraw(call, gacha->gachaId);
    saveWallet(call, w);
    // A single draw puts the piece's fields directly into the answer, not into a list as the
    // ten-draw handler does.
    for (auto& m : piece.GetObject()) call.put(m.name.GetString(), Json(m.value, call.a()));
    answerCurrencies(call, w, points, returned);
    // This must follow countDraws so that the counter includes the purchase: with a limit of 30
    // and 12 earlier draws today it answers 17.
    putDrawsLeft(call, *gacha);
}

void buySerialGacha(Call& call) {
    call.i32Or("eventType", 0);
    const GachaFacts& gacha = machine(call, MIPOGAMI);
    Wallet w = wallet(call);
    const CommodityFacts& price = charge(call, w, gacha, SERIAL_DRAWS);
    int points = pointsFor(price, SERIAL_DRAWS);
    w.gachaPoint += points;
    int returned = 0;
    Json results = array();
    // One sequence serves the whole batch. Seeding it anew inside the loop would repeat the same
    // pick ten times, as the stored total does not move until countDraws.
    DrawSequence draws(gacha.gachaId, drawsEver(call, gacha.gachaId));
    for (int i = 0; i < SERIAL_DRAWS; ++i) {
        Json piece = give(call, w, drawFromLineup(gacha, draws), &returned);
        piece.AddMember("resultIndex", i, call.a());
        results.PushBack(piece, call.a());
    }
    // The batch counts towards the daily limit and the total but not as a single draw, so it
    // doesn't use up the first-draw price.
    countDraws(call, gacha.gachaId, SERIAL_DRAWS);
    saveWallet(call, w);
    call.put("gachaResultList", std::move(results));
    answerCurrencies(call, w, points, returned);
    putDrawsLeft(call, gacha);
}

// The box: each draw takes one of the slots still full; the last one also pays the box's bonus.
void buyBoxGacha(Call& call) {
    const GachaFacts& gacha = machine(call, BOX);
    int taken = static_cast<int>(
        call.db
            .number("SELECT COUNT(*) FROM box_gacha WHERE player_id = ? AND gacha_id = ?", call.playerId, gacha.gachaId)
            .value_or(0));
    // Fewer rows than slots means at least one slot is still free, so the list built below can't
    // be empty.
    if (taken >= static_cast<int>(gacha.box.size())) throw Refusal(ResultCode::BoxGachaComplete, "box is empty");
    Wallet w = wallet(call);
    charge(call, w, gacha, 1);
    std::vector<int> left;
    for (int slot = 0; slot < static_cast<int>(gacha.box.size()); ++slot) {
        // Slots count from 0 in memory and from 1 in the table. In a box of three with slot 2
        // taken, left holds 0 and 2; drawing index 1 stores slot 3.
        if (!call.db.number("SELECT 1 FROM box_gacha WHERE player_id = ? AND gacha_id = ? AND slot = ?", call.playerId,
                            gacha.gachaId, slot + 1)) {
            left.push_back(slot);
        }
    }
    DrawSequence draws(gacha.gachaId, taken);
    int slot = left[draws.below(static_cast<uint32_t>(left.size()))];
    call.db.run("INSERT INTO box_gacha (player_id, gacha_id, mipo_id, slot, drawn) VALUES (?, ?, ?, ?, 1)",
                call.playerId, gacha.gachaId, gacha.box[slot], slot + 1);
    int returned = 0;
    Json piece = give(call, w, gacha.box[slot], &returned);
    countDraws(call, gacha.gachaId, 1);
    Json bonus = array();
    // The list was built before this draw, so a size of 1 means the box has just been emptied. The
    // bonus is granted before saveWallet so that its wallet changes are stored too.
    if (left.size() == 1) {
        for (auto& b : call.world.masterData()["MastBoxGachaBonusReward"].GetArray()) {
            if (b["gachaId"].GetInt() != gacha.gachaId) continue;
            grant(call, w, b["commodityId"].GetInt(), b["paramId"].GetInt(), b["amount"].GetInt());
            bonus.PushBack(Json(b, call.a()), call.a());
        }
    }
    saveWallet(call, w);
    for (auto& m : piece.GetObject()) call.put(m.name.GetString(), Json(m.value, call.a()));
    call.put("order", slot + 1);
    answerCurrencies(call, w, 0, returned);
    call.put("bonusRewardList", std::move(bonus));
}

// Reports the first machine of the given type in master data order; further machines of that type
// are not looked at.
void dailyCount(Call& call, int type) {
    for (auto& row : call.world.masterData()["MastGacha"].GetArray()) {
        if (row["gachaType"].GetInt() != type) continue;
        putDrawsLeft(call, *call.world.gacha(row["gachaId"].GetInt()));
        return;
    }
    throw Refusal(ResultCode::GachaOutOfTerm, "no such machine");
}

}  // namespace

std::vector<Route> gachaRoutes() {
    return {
        {44, "/commodity/getGachaLineup", NeedsToken, lineup},
        {45, "/commodity/buyGacha", NeedsToken, buyGacha},
        {46, "/commodity/buySerialGacha", NeedsToken, buySerialGacha},
        {47, "/commodity/buyBoxGacha", NeedsToken, buyBoxGacha},
        {48, "/limit/pobbin", NeedsToken, [](Call& call) { dailyCount(call, POBBIN); }},
        {49, "/limit/mipogami", NeedsToken, [](Call& call) { dailyCount(call, MIPOGAMI); }},
    };
}

}  // namespace localserver
