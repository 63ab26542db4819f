// The player data document, player creation, the profile and account links.
#include <algorithm>
#include <cctype>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

constexpr int MAX_NAME_BYTES = 36;  // twelve characters of three bytes
constexpr int VETERAN_RUBY = 5000;
constexpr int VETERAN_COIN = 500000;
constexpr int VETERAN_MATERIALS = 8;
// 2100-01-01 00:00 UTC+9, from which a gift never expires.
constexpr int64_t NEVER_EXPIRES = 4102412400000LL;

void allData(Call& call) {
    putPlayerDocument(call);
}

void eventInfo(Call& call) {
    putEventFriendList(call);
    putEventProgress(call);
    putAllAreaMissionProgress(call);
}

// The starting state; a veteran has cleared every stage with a flag and owns every piece.
void makePlayer(Call& call) {
    if (call.db.number("SELECT made FROM players WHERE player_id = ?", call.playerId).value_or(0) != 0) {
        throw Refusal(ResultCode::InvalidRequest, "player data already made");
    }
    const World& world = call.world;
    Wallet w;
    w.ruby = w.freeRuby = call.veteran ? VETERAN_RUBY : world.newPlayerRuby();
    w.coin = call.veteran ? VETERAN_COIN : world.newPlayerCoin();
    w.clover = world.newPlayerClover();
    call.db.run("UPDATE players SET made = 1, user_name = ?, last_unlocked_map = ? WHERE player_id = ?",
                std::string(call.veteran ? "老手咪寶師" : ""), call.veteran ? world.lastMapId() : world.firstMapId(),
                call.playerId);
    saveWallet(call, w);
    for (auto [id, number] : world.newPlayerItems()) setItemCount(call, id, call.veteran ? 20 : number);
    // A veteran has cleared every stage and has nothing left to skip.
    setSkipTicketCount(call, call.veteran ? 0 : world.newPlayerSkipTickets());
    std::vector<int> owned = world.starterPieces();
    if (call.veteran) {
        owned.clear();
        for (auto& [id, piece] : world.pieces()) owned.push_back(id);
    }
    int slot = 0;
    for (int id : owned) {
        int index = slot < 3 ? slot : -1;
        ++slot;
        call.db.run(
            "INSERT INTO pieces (player_id, mipo_id, level, skill_level, my_mipo_index, got_at) VALUES (?, ?, 1, 1, ?, "
            "?)",
            call.playerId, id, index, call.now);
    }
    call.db.run("INSERT INTO decks (player_id, deck_id, mipo1, mipo2, mipo3) VALUES (?, 1, ?, ?, ?)", call.playerId,
                owned.at(0), owned.at(1), owned.at(2));
    // A veteran has won the rooms of the first ten pieces in the garden.
    if (call.veteran) {
        for (int id = 1; id <= 10 && id < static_cast<int>(owned.size()) + 1; ++id) {
            call.db.run("INSERT OR IGNORE INTO backgrounds (player_id, mipo_id, got_at) VALUES (?, ?, ?)",
                        call.playerId, id, call.now - static_cast<int64_t>(10 - id) * 60000);
        }
    }
    // A veteran keeps some of every garden material in store.
    if (call.veteran) {
        for (auto& row : world.masterData()["MastGardeningMaterial"].GetArray())
            call.db.run("INSERT OR IGNORE INTO materials (player_id, material_id, count) VALUES (?, ?, ?)",
                        call.playerId, row["materialId"].GetInt(), VETERAN_MATERIALS);
    }
    befriendCompanions(call);
    // A veteran holds every title of the masters.
    if (call.veteran) {
        for (auto& row : world.masterData()["MastTitle"].GetArray())
            call.db.run("INSERT OR IGNORE INTO titles (player_id, title_id) VALUES (?, ?)", call.playerId,
                        row["titleId"].GetInt());
    }
    for (const World::WelcomeGift& gift : world.welcomeGifts()) {
        sendGift(call, call.playerId, static_cast<GiftType>(gift.type), gift.commodityId, gift.paramId, gift.amount,
                 gift.from, gift.mapId, gift.message);
        if (gift.lifetimeMs == 0) continue;
        const int64_t expires = gift.lifetimeMs < 0 ? NEVER_EXPIRES : call.now + gift.lifetimeMs;
        call.db.run("UPDATE gifts SET expires = ? WHERE gift_seq = last_insert_rowid()", expires);
    }
    // The map's first tutorial is the opening's; a player reaches the map having seen it.
    call.db.run("INSERT OR IGNORE INTO tutorials (player_id, tutorial_id) VALUES (?, 10101)", call.playerId);
    if (call.veteran) {
        for (int stageId = 1; stageId <= world.lastStageId(); ++stageId) {
            const StageFacts* stage = world.stage(stageId);
            call.db.run(
                "INSERT INTO stage_records (player_id, stage_id, score, star, cleared_at) VALUES (?, ?, ?, 3, ?)",
                call.playerId, stageId, stage->starScore[2], call.now);
        }
        for (int id : world.tutorialIds()) {
            call.db.run("INSERT OR IGNORE INTO tutorials (player_id, tutorial_id) VALUES (?, ?)", call.playerId, id);
        }
    }
}

// Only the page of received offers asks, and it has just shown them all, so none is left unseen.
void checkBadge(Call& call) {
    call.db.run("INSERT OR REPLACE INTO offers_seen (player_id, seen_at) VALUES (?, ?)", call.playerId, call.now);
}

void setUserName(Call& call) {
    std::string name = call.str("userName");
    if (name.empty() || name.size() > MAX_NAME_BYTES || name.find_first_of("\n\r\t") != std::string::npos) {
        throw Refusal(ResultCode::InvalidRequest, "bad nickname");
    }
    call.db.run("UPDATE players SET user_name = ? WHERE player_id = ?", name, call.playerId);
    call.put("userName", name);
    putInviter(call);
}

void setPicture(Call& call) {
    int picture = call.i32("pictureId");
    if (picture < 0 || (picture > 0 && call.world.piece(picture) == nullptr && picture != 1)) {
        throw Refusal(ResultCode::InvalidRequest, "no such picture");
    }
    call.db.run("UPDATE players SET picture_id = ? WHERE player_id = ?", picture, call.playerId);
}

void setTitle(Call& call) {
    int title = call.i32("titleId");
    // Only a title the player holds (or none) can be worn.
    bool held = title == 0;
    for (Query q = call.db.query("SELECT 1 FROM titles WHERE player_id = ? AND title_id = ? UNION SELECT 1 FROM "
                                 "players WHERE player_id = ? AND title_id = ? AND title_id > 0",
                                 call.playerId, title, call.playerId, title);
         q.next();)
        held = true;
    if (!held) throw Refusal(ResultCode::InvalidRequest, "title not held");
    call.db.run("UPDATE players SET title_id = ? WHERE player_id = ?", title, call.playerId);
}

void linkFacebookBlock(Call& call) {
    call.put("myFacebookPictureUrl", std::string());
    call.put("facebookFriendList", array());
}

// The summary of a player's game data that a link's choice shows. The key, when given, is the one the device may
// keep to open that data.
Json linkedInfo(Call& call, const std::string& playerId, const std::string& userKey) {
    Json info = object();
    Query q = call.db.query("SELECT user_name, login_days, ruby, coin FROM players WHERE player_id = ?", playerId);
    if (!q.next()) return info;
    Allocator& a = call.a();
    if (!userKey.empty()) info.AddMember("userKey", text(userKey, a), a);
    info.AddMember("userName", text(q.text(0), a), a);
    info.AddMember("totalLoginDays", q.i64(1), a);
    int64_t top = call.db.number("SELECT MAX(stage_id) FROM stage_records WHERE player_id = ? AND star > 0", playerId)
                      .value_or(0);
    info.AddMember("stageId", top, a);
    for (auto [name, stars] :
         {std::pair{"stageFlagCount", 3}, {"stageGreatFlagCount", 4}, {"stageRainbowFlagCount", 5}}) {
        info.AddMember(
            Json(name, a),
            Json(call.db.number("SELECT COUNT(*) FROM stage_records WHERE player_id = ? AND star >= ?", playerId, stars)
                     .value_or(0)),
            a);
    }
    info.AddMember("ruby", q.i64(2), a);
    info.AddMember("coin", q.i64(3), a);
    return info;
}

// The state keeps no key in the clear, so the device that proved the sign-in of other game data is handed a key of
// its own for that data: offered with the choice, it opens the data once the device takes it. A later offer to the
// same device replaces one not taken.
std::string offerHandedKey(Call& call, const std::string& owner) {
    const std::string key = randomHex(16);
    call.db.run("DELETE FROM handed_keys WHERE player_id = ? AND offered_to = ? AND taken = 0", owner, call.playerId);
    call.db.run("INSERT INTO handed_keys (key_digest, player_id, offered_to, made) VALUES (?, ?, ?, ?)",
                secretDigest(key), owner, call.playerId, call.now);
    return key;
}

// The game data a forced link names by its key: the caller's own, or one whose key the caller was offered or took.
std::optional<std::string> chosenData(Call& call, const std::string& key) {
    if (auto own = playerOfKey(call.db, key)) return own;
    auto offered = call.db.text("SELECT player_id FROM handed_keys WHERE key_digest = ? AND offered_to = ?",
                                secretDigest(key), call.playerId);
    if (offered) call.db.run("UPDATE handed_keys SET taken = 1 WHERE key_digest = ?", secretDigest(key));
    return offered;
}

// A sign-in is its account and, after the last '.', the proof of it that the provider gave this device: at
// least 32 hexadecimal digits, as a publisher session has. The account alone, which other players may know, is
// no sign-in. A link keeps only the digest of the whole, so that neither the state nor a guess gives it away.
constexpr size_t SIGN_IN_PROOF_DIGITS = 32;

std::string signInDigest(const std::string& provider, const std::string& token) {
    return sha256Hex(provider + '\n' + token);
}

std::string signInOf(Call& call, const std::string& provider) {
    const std::string token = call.str("providerToken");
    const size_t dot = token.rfind('.');
    const bool proven = !provider.empty() && dot != std::string::npos && dot > 0 &&
                        token.size() - dot - 1 >= SIGN_IN_PROOF_DIGITS &&
                        std::all_of(token.begin() + static_cast<std::ptrdiff_t>(dot) + 1, token.end(),
                                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!proven) throw Refusal(ResultCode::InvalidRequest, "no proven sign-in");
    return signInDigest(provider, token);
}

// A sign-in tied to no game data is tied to this player; one tied to other data offers the choice.
void linkProvider(Call& call) {
    std::string provider = call.str("providerId");
    std::string token = signInOf(call, provider);
    auto owner = call.db.text("SELECT player_id FROM links WHERE provider = ? AND account = ?", provider, token);
    call.put("token", newToken(call, call.playerId));
    if (owner && *owner != call.playerId) {
        call.put("linkResult", 2);
        call.put("playerInfo", linkedInfo(call, call.playerId, ""));
        call.put("oldPlayerInfo", linkedInfo(call, *owner, offerHandedKey(call, *owner)));
        return;
    }
    call.db.run("INSERT OR REPLACE INTO links (provider, account, player_id) VALUES (?, ?, ?)", provider, token,
                call.playerId);
    call.put("linkResult", 1);
    linkFacebookBlock(call);
}

// The player keeps the game data whose user key they chose; the sign-in follows it.
void linkProviderForce(Call& call) {
    std::string key = call.str("userKey");
    std::string provider = call.str("providerId");
    std::string token = signInOf(call, provider);
    auto owner = call.db.text("SELECT player_id FROM links WHERE provider = ? AND account = ?", provider, token);
    auto chosen = chosenData(call, key);
    if (!chosen) throw Refusal(ResultCode::InvalidRequest, "no game data with that key");
    if (*chosen != call.playerId && (!owner || *owner != *chosen)) {
        throw Refusal(ResultCode::InvalidRequest, "that game data is not the sign-in's");
    }
    call.db.run("INSERT OR REPLACE INTO links (provider, account, player_id) VALUES (?, ?, ?)", provider, token,
                *chosen);
    call.put("token", newToken(call, *chosen));
    call.put("playerId", *chosen);
    // The device keeps the data bound now, whichever it was.
    call.put("userKey", key);
    linkFacebookBlock(call);
}

void unlinkProvider(Call& call) {
    call.db.run("DELETE FROM links WHERE player_id = ?", call.playerId);
    call.put("token", newToken(call, call.playerId));
}

}  // namespace

void digestSignIns(Store& db) {
    std::vector<std::pair<std::string, std::string>> plain;
    for (Query q = db.query("SELECT provider, account FROM links"); q.next();) {
        const std::string account = q.text(1);
        const bool digest = account.size() == 64 && std::all_of(account.begin(), account.end(), [](char c) {
                                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                            });
        if (!digest) plain.emplace_back(q.text(0), account);
    }
    for (const auto& [provider, account] : plain) {
        db.run("UPDATE OR REPLACE links SET account = ? WHERE provider = ? AND account = ?",
               signInDigest(provider, account), provider, account);
    }
}

void putBadgeCounts(Call& call) {
    const int64_t gifts = call.db
                              .number("SELECT COUNT(*) FROM gifts WHERE player_id = ? AND taken = 0 AND expires > ?",
                                      call.playerId, call.now)
                              .value_or(0);
    const int64_t offers = call.db
                               .number(
                                   "SELECT COUNT(*) FROM friends WHERE friend_id = ? AND status = ? AND since > "
                                   "COALESCE((SELECT seen_at FROM offers_seen WHERE player_id = ?), -1)",
                                   call.playerId, int{OFFERED}, call.playerId)
                               .value_or(0);
    Json list = array();
    for (auto [badge, count] : {std::pair<int, int64_t>{1, gifts}, {2, offers}}) {
        Json row = object();
        row.AddMember("badgeId", badge, call.a());
        row.AddMember("badgeCount", count, call.a());
        list.PushBack(row, call.a());
    }
    call.put("badgeCountList", std::move(list));
}

std::vector<Route> playerRoutes() {
    return {
        {8, "/player/getPlayerAllData", NeedsToken, allData},
        {9, "/player/getPlayerEventInfo", NeedsToken, eventInfo},
        {10, "/player/makePlayerData", NeedsToken, makePlayer},
        {73, "/player/checkBadge", NeedsToken, checkBadge},
        {74, "/player/setUserName", NeedsToken, setUserName},
        {75, "/player/setPictureId", NeedsToken, setPicture},
        {76, "/player/setTitleId", NeedsToken, setTitle},
        {77, "/login/linkProvider", NeedsToken, linkProvider},
        {78, "/login/linkProviderForce", NeedsToken, linkProviderForce},
        {79, "/login/unlinkProvider", NeedsToken, unlinkProvider},
    };
}

}  // namespace localserver
