// The sample pack sales of November 2026, published only while a test switches them on: a coin pack that may
// be bought three times, a stage pack the player has already bought out, and a score pack that has not begun.
// Their purchases come from the store, which the local server stands in for through `recordPackPurchase`.
#include <string>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// The special offer's product, which the catalogue lists as the pack offer while the sales are published.
constexpr int PACK_PRODUCT = 201;
constexpr int PACK_SHOP_TYPE = 101;
constexpr int PACK_ORIGINAL_YEN = 990;

struct SampleSale {
    const char* packSaleId;
    int purchaseId;
    int alreadyBought;  // before the store reports any purchase
};

constexpr SampleSale SALES[] = {
    {"CoinPack0001", PACK_PRODUCT, 0},
    {"StagePack0001", 101, 1},
    {"ScorePack0001", 101, 0},
};

const Json* termOf(const World& world, const std::string& packSaleId) {
    for (const Json& term : world.masterData()["MastPackPurchaseProductTerm"].GetArray()) {
        if (packSaleId == term["packSaleId"].GetString()) return &term;
    }
    return nullptr;
}

int boughtBy(Store& db, const std::string& playerId, const SampleSale& sale) {
    Query q = db.query("SELECT buy_count FROM pack_purchases WHERE player_id = ? AND pack_sale_id = ?", playerId,
                       std::string(sale.packSaleId));
    return sale.alreadyBought + (q.next() ? q.i32(0) : 0);
}

}  // namespace

void putPackSales(Call& call) {
    if (!call.packs) return;
    Allocator& a = call.a();
    Json list = array();
    for (const SampleSale& sale : SALES) {
        const Json* term = termOf(call.world, sale.packSaleId);
        if (!term) continue;
        Json row = object();
        row.AddMember("packSaleId", text(sale.packSaleId, a), a);
        row.AddMember("purchaseId", sale.purchaseId, a);
        row.AddMember("startDate", (*term)["startDate"].GetInt64(), a);
        row.AddMember("endDate", (*term)["endDate"].GetInt64(), a);
        row.AddMember("buyCount", boughtBy(call.db, call.playerId, sale), a);
        row.AddMember("limitCount", (*term)["limitCount"].GetInt(), a);
        list.PushBack(row, a);
    }
    call.put("packSaleList", std::move(list));
}

void recordPackPurchaseForAll(Store& db, const World& world, const std::string& packSaleId) {
    const Json* term = termOf(world, packSaleId);
    for (const SampleSale& sale : SALES) {
        if (!term || packSaleId != sale.packSaleId) continue;
        db.run(
            "INSERT OR IGNORE INTO pack_purchases (player_id, pack_sale_id, buy_count) "
            "SELECT player_id, ?, 0 FROM players WHERE made = 1",
            packSaleId);
        // The store sells no more than the limit; a purchase past it is not recorded.
        db.run("UPDATE pack_purchases SET buy_count = buy_count + 1 WHERE pack_sale_id = ? AND buy_count + ? < ?",
               packSaleId, sale.alreadyBought, (*term)["limitCount"].GetInt());
    }
}

std::string servedMasterVersion(const Call& call) {
    return call.packs ? call.world.masterVersion() + "-packs" : call.world.masterVersion();
}

void dressMasterForPacks(const Call& call, Json& master) {
    if (!call.packs) return;
    for (Json& product : master["MastPurchaseProduct"].GetArray()) {
        if (product["purchaseId"].GetInt() != PACK_PRODUCT) continue;
        product["shopType"].SetInt(PACK_SHOP_TYPE);
        product["originalYen"].SetInt(PACK_ORIGINAL_YEN);
    }
}

}  // namespace localserver
