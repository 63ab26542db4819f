// The gift box: the list of gifts still waiting, and taking them, each once, within the holding limits.
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// Lists a player's open gifts and takes the chosen ones, moving their contents into the wallet,
// the pieces or the unlock keys. Each gift in a request is judged on its own: a result of RECEIVED
// marks its row as taken, and any other code goes into the error list while the rest carry on. The
// wallet is loaded once, changed by all grants of the request and saved after the last. The taken
// flag in the database is what keeps a gift from being given twice.
enum GiftResult : int { RECEIVED = 22, EXPIRED = 24, MAP_ALREADY_OPEN = 25, OVER_LIMIT = 26, REFUSED = 28 };

// This commodity is handled here and not by grant because its effect depends on the piece the
// player chose.
constexpr int POWER_UP = 621;

// A power-up raises the skill of the piece the player chose; it cannot be taken for a piece not owned, nor
// for one whose skill is at its top.
int powerUp(Call& call, int mipoId, int amount) {
    Query q =
        call.db.query("SELECT skill_level FROM pieces WHERE player_id = ? AND mipo_id = ?", call.playerId, mipoId);
    if (!q.next()) return REFUSED;
    if (q.i32(0) >= World::MAX_SKILL_LEVEL) return OVER_LIMIT;
    // MIN caps the level, so a power-up of 3 on a piece one level below the top raises it by one;
    // the gift still counts as received and the surplus is lost.
    call.db.run("UPDATE pieces SET skill_level = MIN(skill_level + ?, ?) WHERE player_id = ? AND mipo_id = ?", amount,
                World::MAX_SKILL_LEVEL, call.playerId, mipoId);
    return RECEIVED;
}

void giftList(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    // The left join keeps gifts whose sender has no player row, with an empty name and zeros in
    // place of the profile. A gift is hidden from the very moment it expires, matching the test in
    // getGift.
    for (Query q = call.db.query(
             "SELECT g.gift_seq, g.gift_type, g.from_player, g.param_id, g.map_id, COALESCE(p.user_name, ''), "
             "COALESCE(p.picture_id, 0), COALESCE(p.title_id, 0), g.commodity_id, g.amount, g.created, g.expires, "
             "g.message FROM gifts g LEFT JOIN players p ON p.player_id = g.from_player "
             "WHERE g.player_id = ? AND g.taken = 0 AND g.expires > ? ORDER BY g.gift_seq DESC",
             call.playerId, call.now);
         q.next();) {
        Json row = object();
        row.AddMember("giftboxSeq", q.i64(0), a);
        row.AddMember("type", q.i64(1), a);
        row.AddMember("sendPlayerId", text(q.text(2), a), a);
        row.AddMember("paramId", q.i64(3), a);
        // The parameter is repeated as the piece id, except for friend requests, which answer 0.
        row.AddMember("mipoId", q.i64(1) == static_cast<int>(GiftType::FriendRequest) ? 0 : q.i64(3), a);
        row.AddMember("mapId", q.i64(4), a);
        row.AddMember("displayName", text(q.text(5), a), a);
        row.AddMember("pictureId", q.i64(6), a);
        row.AddMember("titleId", q.i64(7), a);
        row.AddMember("commodityId", q.i64(8), a);
        row.AddMember("number", q.i64(9), a);
        row.AddMember("receiveDate", q.i64(10), a);
        row.AddMember("limitDate", q.i64(11), a);
        row.AddMember("giftboxMessage", text(q.text(12), a), a);
        list.PushBack(row, a);
    }
    Wallet w = wallet(call);
    call.put("giftList", std::move(list));
    call.put("clover", w.clover);
    call.put("nextCloverRecoveryTime", w.nextCloverTime);
}

// Takes the listed gifts; those that cannot be taken stay in the box and are named in "giftErrorList".
void getGift(Call& call) {
    const Json& seqs = call.array("giftSeqList");
    // One choice serves the whole request, so two power-ups in the list both raise the same piece.
    const int chosenPiece = call.i32("paramId");
    Allocator& a = call.a();
    Json taken = array();
    Json errors = array();
    Wallet w = wallet(call);
    for (auto& v : seqs.GetArray()) {
        if (!v.IsInt64()) throw Refusal(ResultCode::InvalidRequest, "bad gift number");
        int64_t seq = v.GetInt64();
        // Matching the player as well makes another player's gift number look like one that
        // doesn't exist.
        Query q = call.db.query(
            "SELECT gift_type, commodity_id, param_id, amount, expires, taken, map_id, from_player FROM gifts "
            "WHERE gift_seq = ? AND player_id = ?",
            seq, call.playerId);
        int result = RECEIVED;
        int type = 0, commodity = 0, param = 0, amount = 0, mapId = 0;
        // The row must be fetched before its columns are read, so the order of the two tests
        // matters. A number listed twice is refused the second time, because the first pass has
        // already set the flag.
        if (!q.next() || q.i32(5) != 0) {
            result = REFUSED;
        } else if (call.giftRefusal != 0) {
            // A refusal set on the call applies to every gift still open, before its expiry or
            // contents are considered.
            result = call.giftRefusal;
        } else {
            type = q.i32(0), commodity = q.i32(1), param = q.i32(2), amount = q.i32(3), mapId = q.i32(6);
            if (q.i64(4) <= call.now) {
                result = EXPIRED;
            } else if (type == static_cast<int>(GiftType::FriendRequest)) {
                result = RECEIVED;  // a friend's request holds nothing; taking it answers nothing either
            } else if (commodity == POWER_UP) {
                result = powerUp(call, chosenPiece, amount);
                // The answer then names the piece that was raised, not the parameter stored with
                // the gift.
                param = chosenPiece;
            } else if (commodity == World::UNLOCK_KEY && mapId <= lastUnlockedMap(call)) {
                result = MAP_ALREADY_OPEN;
            } else if (commodity == World::UNLOCK_KEY) {
                // A key keeps who sent it, so the unlock dialog can show the friend's picture.
                addUnlockKey(call, mapId, q.text(7), seq);
            } else if (!grant(call, w, commodity, param, amount)) {
                result = OVER_LIMIT;
            }
        }
        if (result != RECEIVED) {
            Json error = object();
            error.AddMember("giftboxSeq", seq, a);
            error.AddMember("errorCode", result, a);
            // The end time goes only with the call's own refusal. When none is set giftRefusal is
            // 0, which no error code equals, so the date is 0.
            error.AddMember("intervalDate", result == call.giftRefusal ? call.giftRefusalUntil : 0, a);
            errors.PushBack(error, a);
            continue;
        }
        // Set inside the loop, so later entries of the same request already see it. The row itself
        // is kept, and giftList filters it out.
        call.db.run("UPDATE gifts SET taken = 1 WHERE gift_seq = ?", seq);
        Json row = object();
        row.AddMember("giftboxSeq", seq, a);
        row.AddMember("commodityId", commodity, a);
        row.AddMember("paramId", param, a);
        row.AddMember("number", amount, a);
        taken.PushBack(row, a);
    }
    // Saved even when some gifts failed, since the others may have changed the wallet.
    saveWallet(call, w);
    call.put("giftList", std::move(taken));
    call.put("giftErrorList", std::move(errors));
    call.put("unlimitedCloverEndTime", w.unlimitedCloverEnd);
}

}  // namespace

std::vector<Route> giftRoutes() {
    return {
        {52, "/giftbox/getGiftBoxList", NeedsToken, giftList},
        {53, "/giftbox/getGift", NeedsToken, getGift},
    };
}

}  // namespace localserver
