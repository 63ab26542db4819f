// The hooks a test or a scenario script calls to set a scene up on the running server: what each player holds,
// planned maintenance, refused gifts, gifts and invitations sent on no client's behalf, news and pack sales, stars,
// fest ranks, clovers and the maintenance notice, and the last request each path accepted.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "LocalServer.h"
#include "Players.h"
#include "Protocol.h"
#include "ServerImpl.h"
#include "Store.h"
#include "World.h"

namespace localserver {

namespace {

// The players the clients have made, oldest first.
std::vector<std::string> madePlayerIds(Store& db) {
    std::vector<std::string> ids;
    // rowid settles the order of players with the same created value, so they come out in the
    // order their rows were numbered.
    for (Query q = db.query("SELECT player_id FROM players WHERE made = 1 ORDER BY created, rowid"); q.next();)
        ids.push_back(q.text(0));
    return ids;
}

// Runs `work` as a call the server's owner makes, for a player or (with no id) on no client's behalf: an empty
// request, an answer nobody reads.
template <typename Work>
auto ownCall(Store& db, const World& world, int64_t now, bool veteran, Work work, const std::string& playerId = "") {
    // Both documents live only as long as this function, so `work` must return what it needs by
    // value and keep no reference to the call. No lock is taken and no transaction opened here:
    // the hooks below hold stateMutex first, and a `work` that needs several writes to stand or
    // fall together begins its own transaction.
    rapidjson::Document body, out;
    body.SetObject();
    out.SetObject();
    Call call{db, world, body, out, now, playerId, veteran, ""};
    return work(call);
}

// Runs a step for each made player, oldest first, as a call of that player's.
template <class Step>
void forEachMadePlayer(Store& db, const World& world, int64_t now, bool veteran, Step step) {
    // The list of ids is complete before the first step runs, so a step may change the players
    // table. An exception from a step ends the walk, and the players after it are not visited.
    for (const std::string& id : madePlayerIds(db)) ownCall(db, world, now, veteran, step, id);
}

}  // namespace

std::vector<PlayerHoldings> LocalServer::holdings() const {
    Impl& s = *impl_;
    // The lock is held for the whole walk, so no request changes one player's holdings between the
    // reading of two others.
    std::lock_guard lock(s.stateMutex);
    std::vector<PlayerHoldings> all;
    forEachMadePlayer(*s.db, *s.world, s.now(), s.options.veteranPlayer, [&](Call& call) {
        const Wallet w = wallet(call);
        // Saved balances never pass MAX_BALANCE, so each fits the holdings' int.
        PlayerHoldings held{call.playerId,
                            static_cast<int>(w.coin),
                            static_cast<int>(w.ruby),
                            static_cast<int>(w.freeRuby),
                            static_cast<int>(w.clover),
                            {},
                            {}};
        for (Query q = s.db->query("SELECT stage_id, star FROM stage_records WHERE player_id = ?", call.playerId);
             q.next();)
            held.stars[q.i32(0)] = q.i32(1);
        // A row at zero is left out, so a caller sees an item that is used up and one never owned
        // in the same way: as an id missing from the map.
        for (Query q = s.db->query("SELECT commodity_id, number FROM items WHERE player_id = ? AND number > 0",
                                   call.playerId);
             q.next();)
            held.items[q.i32(0)] = q.i32(1);
        all.push_back(std::move(held));
    });
    return all;
}

// This and the other switches kept in atomics need no stateMutex. Impl::answer copies them into
// the Call once per request, so a change applies from the next call built and not halfway through
// a handler.
void LocalServer::setMaintenancePlan(int64_t startMs) {
    impl_->maintenancePlan = startMs;
}

void LocalServer::setGiftRefusal(int code, int64_t untilMs) {
    impl_->giftRefusal = code;
    impl_->giftRefusalUntil = untilMs;
}

void LocalServer::sendGiftToAll(int type, int commodityId, int paramId, int amount, int mapId,
                                const std::string& fromPlayer) {
    std::lock_guard lock(impl_->stateMutex);
    // One statement writes a gift for each made player, and none when there are no such players.
    // The values are bound in the order of the column list, where map_id stands before amount,
    // unlike the order of this function's parameters.
    impl_->db->run(
        "INSERT INTO gifts (player_id, gift_type, commodity_id, param_id, map_id, amount, message, from_player, "
        "created, expires) SELECT player_id, ?, ?, ?, ?, ?, '', ?, ?, ? FROM players WHERE made = 1",
        type, commodityId, paramId, mapId, amount, fromPlayer, now(), now() + GIFT_LIFETIME_MS);
}

void LocalServer::payOfferwallToAll(int commodityId, int amount) {
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    forEachMadePlayer(*s.db, *s.world, s.now(), s.options.veteranPlayer,
                      [&](Call& call) { payOfferwallReward(call, commodityId, amount); });
}

bool LocalServer::inviteNextNewcomer(const std::string& inviterCode, int listsFull) {
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    // The empty second argument names no newcomer; addInvitedNewcomer passes the id of the account
    // it has just created in the same place.
    return ownCall(*s.db, *s.world, s.now(), s.options.veteranPlayer,
                   [&](Call& call) { return fileInvitation(call, "", inviterCode, listsFull); });
}

std::string LocalServer::addInvitedNewcomer(const std::string& inviterCode, const std::string& name, int listsFull) {
    // Pictures the newcomers wear in turn: pieces none of the computer-run friends wears.
    static constexpr int PICTURES[] = {4, 6, 7, 11, 12};
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    return ownCall(*s.db, *s.world, s.now(), s.options.veteranPlayer, [&](Call& call) {
        // The account, its profile and the invitation form one transaction, so an inviter code
        // that is turned down leaves no account behind and the caller gets an empty string.
        s.db->begin();
        try {
            // ownCall was given no id, so the call belongs to nobody until this line;
            // fileInvitation and putInviter then work on a call made in the newcomer's name.
            call.playerId = createAccount(call);
            const int64_t made = s.db->number("SELECT COUNT(*) FROM players WHERE made = 1").value_or(0);
            // The picture goes round the list by the count of made players: with 8 counted, 8 % 5
            // is 3, which picks picture 11.
            s.db->run(
                "UPDATE players SET made = 1, user_name = ?, picture_id = ?, last_unlocked_map = ? WHERE player_id = ?",
                name, PICTURES[made % std::size(PICTURES)], s.world->firstMapId(), call.playerId);
            if (!fileInvitation(call, call.playerId, inviterCode, listsFull)) {
                // Returning does not reach the catch block, so this path has to roll back itself,
                // or the transaction would stay open for the next user of the store.
                s.db->rollback();
                return std::string();
            }
            putInviter(call);
            s.db->commit();
        } catch (...) {
            s.db->rollback();
            throw;
        }
        return call.playerId;
    });
}

void LocalServer::setNews(bool on) {
    impl_->news = on;
}

void LocalServer::setTrial(bool on) {
    impl_->trial = on;
}

void LocalServer::setAdStageRate(int percent) {
    impl_->adStageRate = percent;
}

void LocalServer::setPacks(bool on) {
    impl_->packs = on;
}

void LocalServer::recordPackPurchase(const std::string& packSaleId) {
    std::lock_guard lock(impl_->stateMutex);
    recordPackPurchaseForAll(*impl_->db, *impl_->world, packSaleId);
}

void LocalServer::setEventStageStar(int eventStageId, int star) {
    std::lock_guard lock(impl_->stateMutex);
    // The score is derived from the stars, so 3 stars are stored with a score of 3000. REPLACE
    // overwrites a player's earlier record of the stage even if that one was better.
    impl_->db->run(
        "INSERT OR REPLACE INTO event_stage_records (player_id, event_id, event_stage_id, score, star) "
        "SELECT player_id, ?, ?, ?, ? FROM players WHERE made = 1",
        std::string(SAMPLE_EVENT_ID), eventStageId, star * 1000, star);
    stampEventPeriodForAll(*impl_->db, now());
}

void LocalServer::setStageStar(int stageId, int star) {
    std::lock_guard lock(impl_->stateMutex);
    // The whole row is replaced, so an earlier score, continue count and clearing time are lost,
    // and a lower star count than before is taken as given.
    impl_->db->run(
        "INSERT OR REPLACE INTO stage_records (player_id, stage_id, score, star, continue_count, cleared_at) "
        "SELECT player_id, ?, ?, ?, 0, ? FROM players WHERE made = 1",
        stageId, star * 1000, star, now());
}

void LocalServer::setFestTermRank(int term, int rank) {
    // Both arguments are checked before the lock is taken and before any player is visited, so a
    // bad value throws with nothing changed.
    if (term < 1 || term > 3) throw std::invalid_argument("a fest term is 1, 2 or 3");
    if (rank < 1) throw std::invalid_argument("a fest rank is 1 or more");
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    forEachMadePlayer(*s.db, *s.world, s.now(), s.options.veteranPlayer,
                      [&](Call& call) { placeInFestTerm(call, term, rank); });
}

void LocalServer::setClovers(int clovers) {
    std::lock_guard lock(impl_->stateMutex);
    const int held = std::clamp(clovers, 0, World::MAX_CLOVER);
    // Below the maximum, the next clover is due one full recovery period from now, and calling
    // this again starts that wait afresh. At the maximum there is nothing to wait for, which is
    // stored as 0.
    const int64_t next = held < World::MAX_CLOVER ? now() + World::CLOVER_RECOVERY_MS : 0;
    impl_->db->run("UPDATE players SET clover = ?, next_clover_time = ? WHERE made = 1", held, next);
}

void LocalServer::setMaintenanceText(const std::string& text) {
    std::error_code ignored;
    // An empty text deletes the file, and serveMaintenance then answers with its built-in empty
    // notice. The error code overload keeps remove from throwing; a file that is already gone is
    // no error.
    if (text.empty()) {
        fs::remove(impl_->maintenanceFile, ignored);
        return;
    }
    rapidjson::Document notice;
    notice.SetObject();
    notice.AddMember("maintenanceText", Json(text.c_str(), notice.GetAllocator()), notice.GetAllocator());
    std::ofstream(impl_->maintenanceFile, std::ios::binary | std::ios::trunc) << write(notice);
}

std::string LocalServer::lastAccepted(const std::string& path) const {
    // acceptedMutex guards only this map, so a test can ask while a request is still being
    // handled. Requests that were refused or failed are not in it, and a path with no accepted
    // request gives an empty string.
    std::lock_guard lock(impl_->acceptedMutex);
    auto found = impl_->accepted.find(path);
    return found == impl_->accepted.end() ? std::string() : found->second;
}

}  // namespace localserver
