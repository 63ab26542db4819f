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
    pay(call, w, 0, rubies);
    w.coin += coins;
}

void noTrialStage(Call& call) {
    throw Refusal(ResultCode::InvalidRequest, "no trial stage is open");
}

}  // namespace

void buyForPlay(Call& call, int64_t playSeq) {
    int id = call.i32("commodityId");
    bool discount = call.i32("discountFlg") == 1;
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
        pay(call, w, item->priceType, discount ? item->discountPrice : item->price);
        if (id == World::CLOVER) {
            w.clover = std::max(w.clover, World::MAX_CLOVER);
        } else if (id == CONTINUE) {
            call.put("continueAddMove", item->number);
        } else if (id == CONTINUE_SECOND) {
            const CommodityFacts* first = call.world.commodity(CONTINUE);
            call.put("continueAddMove", item->number + (first ? first->number : 0));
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
        {43, "/commodity/trialStageBuyCommodity", NeedsToken, noTrialStage},
    };
}

}  // namespace localserver
