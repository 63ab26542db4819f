// Pieces and formations, levelling up, the garden, tutorial logs and the rolling lottery.
#include <set>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// Handles requests that change a player's pieces, formations, garden and lottery, checking the
// request before writing and refusing with an exception. The handlers meet through the database:
// the slots set by setMyMipo decide who draws in drawLots, and garden steps can raise the level
// cap that levelUp reads. Coins and other balances are changed in a Wallet in memory and reach the
// database only through saveWallet, so each handler that pays or grants must save it afterwards.
constexpr int COMPANION_SLOTS = 3;
constexpr int DECK_SLOTS = 3;
// Eight hours, 28,800,000 ms. It is both the wait after a draw and the length of the periods that
// choose the prizes.
constexpr int64_t ROLLING_RECOVERY_MS = 8LL * 3600 * 1000;
// What a garden step gives besides ordinary commodities.
constexpr int ROOM_BACKGROUND = 811, SCORE_UP = 1201;
// The one tutorial, besides 0 for none, that a garden request may name.
constexpr int GARDEN_TUTORIAL = 401;

// Reads a list of piece ids in the request's order, which callers use as the slot order. An
// unowned or repeated piece refuses the whole list, while an empty list is returned as it is and
// left to the caller to judge.
std::vector<int> pieceList(Call& call, const char* name, size_t most) {
    std::vector<int> ids;
    std::set<int> seen;
    for (auto& v : call.array(name).GetArray()) {
        // The type test comes first because GetInt may only be called on an integer, and the
        // insert fails for an id already seen.
        if (!v.IsInt() || !ownsPiece(call, v.GetInt()) || !seen.insert(v.GetInt()).second) {
            throw Refusal(ResultCode::InvalidRequest, "piece not owned or twice");
        }
        ids.push_back(v.GetInt());
    }
    if (ids.size() > most) throw Refusal(ResultCode::InvalidRequest, "too many pieces");
    return ids;
}

void setMyMipo(Call& call) {
    std::vector<int> ids = pieceList(call, "myMipoIdList", COMPANION_SLOTS);
    const int room = call.i32("backgroundId");
    if (!ownsRoom(call, room)) throw Refusal(ResultCode::InvalidRequest, "room not owned");
    call.db.run("INSERT OR REPLACE INTO room_choice (player_id, mipo_id) VALUES (?, ?)", call.playerId, room);
    // Empties all slots first, so pieces left out of the new list do not keep an old place. For
    // the list 7, 4, piece 7 then gets index 0, piece 4 gets 1 and the others stay at -1.
    call.db.run("UPDATE pieces SET my_mipo_index = -1 WHERE player_id = ?", call.playerId);
    for (size_t i = 0; i < ids.size(); ++i) {
        call.db.run("UPDATE pieces SET my_mipo_index = ? WHERE player_id = ? AND mipo_id = ?", static_cast<int>(i),
                    call.playerId, ids[i]);
    }
    call.put("playerMipo", pieceRows(call));
    call.put("mipoDeckList", deckRows(call));
    putGarden(call);
}

void saveDeck(Call& call) {
    int deck = call.i32("deckId");
    std::vector<int> ids = pieceList(call, "mipoIdList", 3);
    int background = call.i32("backgroundId");
    // A formation lists its filled slots; the rest stay empty.
    if (deck < 1 || deck > DECK_SLOTS || ids.empty()) throw Refusal(ResultCode::InvalidRequest, "bad formation");
    if (!ownsRoom(call, background)) throw Refusal(ResultCode::InvalidRequest, "room not owned");
    // Fills up with zeros so that all three columns have a value: 12, 5 is stored as 12, 5, 0.
    ids.resize(3, 0);
    call.db.run(
        "INSERT OR REPLACE INTO decks (player_id, deck_id, mipo1, mipo2, mipo3, background) VALUES (?, ?, ?, ?, ?, ?)",
        call.playerId, deck, ids[0], ids[1], ids[2], background);
    call.put("mipoDeckList", deckRows(call));
}

void levelUp(Call& call) {
    int id = call.i32("mipoId");
    const PieceFacts* piece = call.world.piece(id);
    auto level = call.db.number("SELECT level FROM pieces WHERE player_id = ? AND mipo_id = ?", call.playerId, id);
    if (piece == nullptr || !level) throw Refusal(ResultCode::InvalidRequest, "piece not owned");
    // Extra levels won in the garden. With a maxLevel of 10 and an add_limit of 2, a piece at
    // level 11 may still rise and one at 12 is refused.
    const int64_t limitBreak =
        call.db.number("SELECT add_limit FROM piece_growth WHERE player_id = ? AND mipo_id = ?", call.playerId, id)
            .value_or(0);
    int cost = call.world.levelUpCoin(piece->grade, static_cast<int>(*level));
    // A cost of zero or less means there is no further level to buy. This must be tested before
    // the free first level-up sets the cost to 0, or that one would be refused too.
    if (cost <= 0 || *level >= piece->maxLevel + limitBreak)
        throw Refusal(ResultCode::InvalidRequest, "already at the top level");
    // The player's first level-up is free, as the confirmation shows it.
    if (!call.db.number("SELECT 1 FROM pieces WHERE player_id = ? AND level > 1", call.playerId)) cost = 0;
    Wallet w = wallet(call);
    pay(call, w, 10, cost);
    saveWallet(call, w);
    call.db.run("UPDATE pieces SET level = level + 1 WHERE player_id = ? AND mipo_id = ?", call.playerId, id);
    call.put("coin", w.coin);
}

// The garden tutorial plants its first flower with materials it lends. They are handed over with the first
// request that names the tutorial, once: from then on the tutorial counts as done here.
void lendTutorialMaterials(Call& call) {
    // tutorialLog writes the same row when a tutorial is finished, so a player who already logged
    // this one is lent nothing.
    if (call.db.number("SELECT 1 FROM tutorials WHERE player_id = ? AND tutorial_id = ?", call.playerId,
                       GARDEN_TUTORIAL))
        return;
    const Json& master = call.world.masterData();
    // The table may be absent from the masters; nothing is lent then, but the tutorial is still
    // marked as done.
    if (auto lent = master.FindMember("MastTutorialSendGardeningMaterial"); lent != master.MemberEnd()) {
        for (auto& row : lent->value.GetArray()) {
            addMaterials(call, row["materialId"].GetInt(), row["sendCount"].GetInt());
        }
    }
    call.db.run("INSERT OR IGNORE INTO tutorials (player_id, tutorial_id) VALUES (?, ?)", call.playerId,
                GARDEN_TUTORIAL);
}

// A garden step: the next step of the piece's tree, paid in materials, giving its reward.
void gardeningResult(Call& call) {
    int id = call.i32("mipoId");
    int line = call.i32("lineNo");
    int step = call.i32("stepNo");
    const int tutorial = call.i32("tutorialId");
    if (tutorial != 0 && tutorial != GARDEN_TUTORIAL) throw Refusal(ResultCode::InvalidRequest, "no such tutorial");
    if (!ownsPiece(call, id)) throw Refusal(ResultCode::InvalidRequest, "piece not owned");
    const Json& master = call.world.masterData();
    int tree = 0;
    for (auto& m : master["MastMipo"].GetArray()) {
        if (m["mipoId"].GetInt() == id) tree = m["gardeningTreeId"].GetInt();
    }
    const Json* row = nullptr;
    for (auto& r : master["MastGardeningTree"].GetArray()) {
        if (r["gardeningTreeId"].GetInt() == tree && r["lineNo"].GetInt() == line && r["stepNo"].GetInt() == step) {
            row = &r;
        }
    }
    if (row == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such garden step");
    int done = static_cast<int>(
        call.db
            .number("SELECT MAX(step_no) FROM garden_steps WHERE player_id = ? AND mipo_id = ? AND line_no = ?",
                    call.playerId, id, line)
            .value_or(0));
    // Steps are taken in order within each line: after step 2 only step 3 is accepted, so a
    // repeated request is refused. The other lines of the same piece have their own count.
    if (step != done + 1) throw Refusal(ResultCode::InvalidRequest, "not the next garden step");
    // Comes after the step checks, so that a refused step does not use up the loan, and before the
    // payment, which needs the lent materials in stock.
    if (tutorial == GARDEN_TUTORIAL) lendTutorialMaterials(call);
    for (auto& g : master["MastGardeningMaterialGroup"].GetArray()) {
        if (g["materialGroupId"] != (*row)["materialGroupId"]) continue;
        // A group names up to four materials in numbered columns, and a zero id or amount marks an
        // unused one.
        for (int i = 1; i <= 4; ++i) {
            int material = g[("useMaterialId" + std::to_string(i)).c_str()].GetInt();
            int amount = g[("useAmount" + std::to_string(i)).c_str()].GetInt();
            if (material == 0 || amount == 0) continue;
            // Read again for each column, so a material named twice is charged against what the
            // first charge left.
            int have =
                static_cast<int>(call.db
                                     .number("SELECT count FROM materials WHERE player_id = ? AND material_id = ?",
                                             call.playerId, material)
                                     .value_or(0));
            if (have < amount) throw Refusal(ResultCode::ShopChanged, "not enough garden materials");
            call.db.run("UPDATE materials SET count = ? WHERE player_id = ? AND material_id = ?", have - amount,
                        call.playerId, material);
        }
    }
    int commodity = (*row)["commodityId"].GetInt(), amount = (*row)["amount"].GetInt();
    // Makes sure a growth row exists, since the updates below would change nothing without one.
    call.db.run("INSERT OR IGNORE INTO piece_growth (player_id, mipo_id) VALUES (?, ?)", call.playerId, id);
    if (commodity == SCORE_UP) {
        call.db.run("UPDATE piece_growth SET add_score = add_score + ? WHERE player_id = ? AND mipo_id = ?", amount,
                    call.playerId, id);
    } else if (commodity == World::LIMIT_BREAK) {
        // Raises the cap that levelUp adds to the piece's maxLevel.
        call.db.run("UPDATE piece_growth SET add_limit = add_limit + ? WHERE player_id = ? AND mipo_id = ?", amount,
                    call.playerId, id);
    } else if (commodity == ROOM_BACKGROUND) {
        // The room is stored under the piece's own id and the amount plays no part, as a room is
        // either owned or not.
        call.db.run("INSERT OR IGNORE INTO backgrounds (player_id, mipo_id, got_at) VALUES (?, ?, ?)", call.playerId,
                    id, call.now);
    } else {
        Wallet w = wallet(call);
        grant(call, w, commodity, (*row)["paramId"].GetInt(), amount);
        saveWallet(call, w);
    }
    // Recorded so that the next request on this line finds this step as the highest one done.
    call.db.run("INSERT INTO garden_steps (player_id, mipo_id, line_no, step_no) VALUES (?, ?, ?, ?)", call.playerId,
                id, line, step);
    call.put("playerMipo", pieceRows(call));
    putGarden(call);
    // The balances as the step's reward left them: the game's header shows them from this.
    putWallet(call, wallet(call));
}

// Record type 1 is accepted without storing anything; only type 2 marks the tutorial as done.
void tutorialLog(Call& call) {
    int id = call.i32("tutorialId");
    int record = call.i32("recordType");
    if (record != 1 && record != 2) throw Refusal(ResultCode::InvalidRequest, "bad record type");
    if (record == 2) {
        call.db.run("INSERT OR IGNORE INTO tutorials (player_id, tutorial_id) VALUES (?, ?)", call.playerId, id);
    }
}

// One free turn of the rolling lottery per recovery period: each piece of the my-piece slots brings one prize,
// coins, a clover or an item, and the one that brings the big coin prize found the rare treasure.
void drawLots(Call& call) {
    int64_t next =
        call.db.number("SELECT next_rolling_time FROM players WHERE player_id = ?", call.playerId).value_or(0);
    if (next > call.now) throw Refusal(ResultCode::InvalidRequest, "the lottery is still recovering");
    // Pairs of commodity and amount. The last, 500 coins, is the rare prize, and RARE_PRIZE is its
    // index.
    static const int PRIZES[][2] = {{World::COIN, 300}, {World::CLOVER, 1}, {301, 1}, {World::COIN, 500}};
    constexpr uint64_t RARE_PRIZE = 3;
    std::vector<int> pieces;
    Query slots = call.db.query(
        "SELECT mipo_id FROM pieces WHERE player_id = ? AND my_mipo_index >= 0 ORDER BY my_mipo_index", call.playerId);
    while (slots.next()) pieces.push_back(static_cast<int>(slots.i64(0)));
    if (pieces.empty()) throw Refusal(ResultCode::InvalidRequest, "no piece stands in the my-piece slots");
    // The number of the current eight-hour period modulo 4, so the prizes depend on the time and
    // on no random draw. On turn 1, three pieces get prizes 1, 2 and 3, and the lane is 2; on turn
    // 0 they get 0, 1 and 2, and the lane stays -1.
    uint64_t turn = static_cast<uint64_t>(call.now / ROLLING_RECOVERY_MS) % 4;
    Wallet w = wallet(call);
    Allocator& a = call.a();
    Json results = array();
    int lane = -1;
    for (size_t k = 0; k < pieces.size(); ++k) {
        uint64_t prize = (turn + k) % 4;
        int commodity = PRIZES[prize][0], amount = PRIZES[prize][1];
        // When the grant does not go through, 300 coins take its place, and commodity and amount
        // are overwritten so that the result row shows what was really given.
        if (!grant(call, w, commodity, 0, amount))
            commodity = World::COIN, amount = 300, grant(call, w, commodity, 0, amount);
        if (prize == RARE_PRIZE && lane < 0) lane = static_cast<int>(k);
        Json row = object();
        row.AddMember("mipoId", pieces[k], a);
        row.AddMember("commodityId", commodity, a);
        row.AddMember("countOrId", amount, a);
        row.AddMember("paramId", 0, a);
        results.PushBack(row, a);
    }
    saveWallet(call, w);
    // The balances as the prizes left them: the game's header shows them from this.
    putWallet(call, w);
    // Counted from the moment of the draw, not from the start of the period.
    int64_t recovery = call.now + ROLLING_RECOVERY_MS;
    call.db.run("UPDATE players SET next_rolling_time = ? WHERE player_id = ?", recovery, call.playerId);
    call.put("RollingResultList", std::move(results));
    call.put("SkillLane", lane);
    call.put("NextRollingRecoveryTime", recovery);
    call.put("ScoreUpMipoId",
             call.db.number("SELECT score_up_mipo FROM players WHERE player_id = ?", call.playerId).value_or(0));
}

}  // namespace

std::vector<Route> pieceRoutes() {
    return {
        {54, "/mipo/setMyMipo", NeedsToken, setMyMipo},
        {55, "/mipo/mipoDeckSave", NeedsToken, saveDeck},
        {56, "/mipo/levelUpMipo", NeedsToken, levelUp},
        {57, "/mipo/gardeningResult", NeedsToken, gardeningResult},
        {58, "/tutorial/setTutorialLog", NeedsToken, tutorialLog},
        {59, "/rolling/drawLotsRolling", NeedsToken, drawLots},
    };
}

}  // namespace localserver
