// Buying with the player's own currencies: clovers, unlimited clovers, items, continues, and coins for rubies.
#include "Players.h"
#include "Protocol.h"
#include "StagePlay.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// The first and the second continue of a play; the second adds its moves to those of the first.
constexpr int CONTINUE = 201, CONTINUE_SECOND = 202;

void answerBalances(Call& call, const Wallet& w) {
    call.put("clover", w.clover);
    call.put("ruby", w.ruby);
    call.put("coin", w.coin);
    call.put("unlimitedCloverEndTime", w.unlimitedCloverEnd);
    call.put("itemData", itemData(call));
}

// Coins bought with rubies at one of the coin shop's rates.
void buyCoins(Call& call, Wallet& w) {
    int coins = 0;
    int rubies = call.world.coinRate(call.i32("rateId"), &coins);
    if (rubies == 0) throw Refusal(ResultCode::ShopChanged, "no such coin offer");
    // The coin offers have no sale price.
    if (call.i32("discountFlg") == 1) throw Refusal(ResultCode::ShopChanged, "no sale lowers that price now");
    pay(call, w, 0, rubies);
    w.coin += coins;
}

}  // namespace

void buyForPlay(Call& call, int64_t playSeq) {
    int id = call.i32("commodityId");
    Wallet w = wallet(call);
    if (id == World::COIN_PURCHASE) {
        buyCoins(call, w);
    } else {
        const CommodityFacts* item = call.world.commodity(id);
        if (item == nullptr) throw Refusal(ResultCode::ShopChanged, "not on sale");
        if (id == CONTINUE || id == CONTINUE_SECOND || (id >= 401 && id <= 403)) {
            // Things bought during a stage need the play they are for.
            if (!call.db.number("SELECT 1 FROM plays WHERE play_seq = ? AND player_id = ? AND finished = 0", playSeq,
                                call.playerId)) {
                throw Refusal(ResultCode::InvalidRequest, "no play in progress");
            }
        }
        // A play is continued twice at most: the first continue, then the second.
        if ((id == CONTINUE || id == CONTINUE_SECOND) && continuesOf(call, playSeq) != (id == CONTINUE ? 0 : 1)) {
            throw Refusal(ResultCode::InvalidRequest, "not the play's next continue");
        }
        const SaleTarget target = id == CONTINUE || id == CONTINUE_SECOND ? SaleTarget::Continue
                                  : id >= 401 && id <= 403                ? SaleTarget::PuzzleItem
                                  : id == World::CLOVER                   ? SaleTarget::Clover
                                                                          : SaleTarget::PreStageItem;
        pay(call, w, item->priceType, chargedPrice(call, *item, target));
        if (id == World::CLOVER) {
            w.clover = std::max<int64_t>(w.clover, World::MAX_CLOVER);
        } else if (id == CONTINUE) {
            call.put("continueAddMove", item->number);
            addContinue(call, playSeq, item->number);
        } else if (id == CONTINUE_SECOND) {
            const CommodityFacts* first = call.world.commodity(CONTINUE);
            const int moves = item->number + (first ? first->number : 0);
            call.put("continueAddMove", moves);
            addContinue(call, playSeq, moves);
        } else if (!grant(call, w, id, 0, item->number)) {
            throw Refusal(ResultCode::StockChanged, "holding limit reached");
        }
    }
    saveWallet(call, w);
    answerBalances(call, wallet(call));
}

namespace {

void buyCommodity(Call& call) {
    const int64_t playSeq = call.i64("stagePlaySeq");
    call.i32("stageId");
    buyForPlay(call, playSeq);
}

}  // namespace

std::vector<Route> shopRoutes() {
    return {
        {42, "/commodity/buyCommodity", NeedsToken, buyCommodity},
        {43, "/commodity/trialStageBuyCommodity", NeedsToken, buyCommodity},
    };
}

// The special ruby sale runs three days of September 2026, after the mission event, so that only a player who sets
// the clock there sees its pop-up on the map; it is the sale of sequence 0 for the ruby shop, and offers the
// catalogue's pack 201. Its shop type is the special shop's, whose offers have their own prices: it lowers no
// commodity's price.
constexpr int64_t SPECIAL_SALE_START = 1789516800000LL;  // 2026-09-16 00:00 UTC
constexpr int64_t SPECIAL_SALE_END = SPECIAL_SALE_START + 3 * DAY_MS - 1;
constexpr int SPECIAL_SHOP_TYPE = 2;

struct Sale {
    int64_t start, end;
    SaleTarget target;
    int shopType;
};
constexpr Sale SALES[] = {{SPECIAL_SALE_START, SPECIAL_SALE_END, SaleTarget::RubyShop, SPECIAL_SHOP_TYPE}};

void putSales(Call& call) {
    Allocator& a = call.a();
    Json sales = array();
    for (const Sale& s : SALES) {
        if (call.now < s.start || call.now > s.end) continue;
        Json sale = object();
        sale.AddMember("shopSaleEventSeq", 0, a);
        sale.AddMember("startDate", s.start, a);
        sale.AddMember("endDate", s.end, a);
        sale.AddMember("saleTarget", static_cast<int>(s.target), a);
        sale.AddMember("shopType", s.shopType, a);
        sale.AddMember("campaignType", 0, a);
        sale.AddMember("bannerUrl", text("", a), a);
        sales.PushBack(sale, a);
    }
    call.put("saleEventList", std::move(sales));
}

int chargedPrice(Call& call, const CommodityFacts& item, SaleTarget target) {
    if (call.i32("discountFlg") != 1) return item.price;
    for (const Sale& s : SALES) {
        if (s.target == target && s.shopType != SPECIAL_SHOP_TYPE && s.start <= call.now && call.now <= s.end) {
            return item.discountPrice;
        }
    }
    throw Refusal(ResultCode::ShopChanged, "no sale lowers that price now");
}

}  // namespace localserver
