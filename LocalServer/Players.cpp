// The player's state shared by every family: the wallet with its clover clock, items, grants and the data document.
#include "Players.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// Nine hours in milliseconds. It is added before a time is cut into days, so a game day begins at
// 15:00 UTC.
constexpr int64_t GAME_ZONE_MS = 9LL * 3600 * 1000;

Json row(Allocator& a) {
    return Json(rapidjson::kObjectType);
}

// The name is copied into the document's allocator, so it need not outlive the call. RapidJSON
// moves values on AddMember and PushBack, which leaves the source null; the loops below therefore
// build a new row on each pass.
void add(Json& object, const char* name, int64_t value, Allocator& a) {
    object.AddMember(Json(name, a), Json(value), a);
}
void add(Json& object, const char* name, const std::string& value, Allocator& a) {
    object.AddMember(Json(name, a), text(value, a), a);
}

}  // namespace

// Numbers the days from the epoch in game time. 54,000,000 ms (15:00 UTC on the first day) plus
// 32,400,000 is exactly 86,400,000, so it falls in day 1, while one millisecond earlier is still
// day 0. The division truncates, which matches rounding down for times from the epoch on.
int64_t gameDay(int64_t ms) {
    return (ms + GAME_ZONE_MS) / DAY_MS;
}

// Turns the game day into a calendar date, puts its day back to the 1st and returns to
// milliseconds.
int64_t gameMonthStart(int64_t ms) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{gameDay(ms)}}};
    // The offset that gameDay added has to come off again, so that the result is a real timestamp
    // comparable with call.now: 15:00 UTC on the last day of the month before.
    return sys_days{date.year() / date.month() / 1}.time_since_epoch().count() * DAY_MS - GAME_ZONE_MS;
}

std::string sha256Hex(const std::string& data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return hexOf(digest, sizeof digest);
}

// Writes the high half of a byte first, so 0x3A becomes "3a". The digits must stay lowercase:
// bytesOfHex accepts no others, and stored digests are matched as text.
std::string hexOf(const unsigned char* bytes, size_t size) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}

// The argument counts raw bytes, so the text is twice as long: 16 bytes give 32 digits. A failing
// generator throws, since the buffer would otherwise go out as zeros.
std::string randomHex(int bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), bytes) != 1) throw std::runtime_error("random");
    return hexOf(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

// Keys and tokens are stored and looked up in this one form. The same secret must give the same
// digest each time, as playerOfKey matches by equality; a change here would orphan the digests
// already stored.
std::string secretDigest(const std::string& secret) {
    return sha256Hex(secret);
}

// Tries the player's own key first and the handed keys second. A handed key whose row is not
// marked taken leads to no player, and an empty key is answered without a query.
std::optional<std::string> playerOfKey(Store& db, const std::string& userKey) {
    if (userKey.empty()) return std::nullopt;
    const std::string digest = secretDigest(userKey);
    if (auto own = db.text("SELECT player_id FROM players WHERE user_key = ?", digest)) return own;
    return db.text("SELECT player_id FROM handed_keys WHERE key_digest = ? AND taken = 1", digest);
}

// Only the digest reaches the row, so the plain token exists just in the return value and cannot
// be read back later. The row holds one digest, so a new token ends the one before it.
std::string newToken(Call& call, const std::string& playerId) {
    std::string token = randomHex(16);
    call.db.run("UPDATE players SET token = ? WHERE player_id = ?", secretDigest(token), playerId);
    return token;
}

namespace {

// AES-256-GCM under the digest of the request: a fresh nonce, then the tag, then the sealed answer, in hex.
constexpr int SEAL_NONCE = 12;
// sealAnswer and openAnswer both cut the bytes by these two lengths; changing either makes answers
// sealed earlier unreadable.
constexpr int SEAL_TAG = 16;

// Returns the 32 raw digest bytes, exactly the key size of AES-256, and not their hex form. The
// prefix keeps this key different from the plain digest of the same request. Since the key comes
// from the request alone, repeating the request exactly is what opens the answer.
std::string sealKey(const std::string& request) {
    unsigned char key[SHA256_DIGEST_LENGTH];
    const std::string keyed = "resend\n" + request;
    SHA256(reinterpret_cast<const unsigned char*>(keyed.data()), keyed.size(), key);
    return std::string(reinterpret_cast<const char*>(key), sizeof key);
}

// Reverses hexOf: "3a" gives 3 * 16 + 10 = 58. An odd length or a character outside 0-9 and a-f
// gives nullopt, while an empty text gives an empty result.
std::optional<std::string> bytesOfHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    std::string out(hex.size() / 2, '\0');
    for (size_t i = 0; i < out.size(); ++i) {
        const int high = digit(hex[2 * i]), low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[i] = static_cast<char>(high * 16 + low);
    }
    return out;
}

// Frees the context on every way out, including a throw. Allocation may fail and leave ctx null,
// so users test it before the first call; freeing null does nothing.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

// Encrypts the answer so that openAnswer can recover it when given the same request. Throws if any
// step fails and never returns a partial result.
std::string sealAnswer(const std::string& request, const std::string& answer) {
    const std::string key = sealKey(request);
    std::string nonce(SEAL_NONCE, '\0');
    // GCM breaks down if a nonce repeats under one key. The same request always yields the same
    // key, so the nonce has to be drawn anew for each call.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), SEAL_NONCE) != 1) throw std::runtime_error("random");
    // GCM adds no padding, so the sealed text is exactly as long as the answer.
    std::string sealed(answer.size(), '\0');
    std::string tag(SEAL_TAG, '\0');
    CipherContext c;
    int written = 0, last = 0;
    // The chain stops at the first failing step, and its order matters: the tag can be read only
    // after the final step has run.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(sealed.data()), &written, bytes(answer),
                          static_cast<int>(answer.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(sealed.data()) + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, SEAL_TAG, tag.data()) != 1) {
        throw std::runtime_error("cannot seal an answer");
    }
    // openAnswer cuts the bytes in this same order. A 5-byte answer makes 12 + 16 + 5 = 33 bytes,
    // hence 66 hex digits.
    const std::string whole = nonce + tag + sealed;
    return hexOf(bytes(whole), whole.size());
}

// Gives nullopt for bad hex, for too short a text, for another request and for altered bytes
// alike; the caller cannot tell these apart.
std::optional<std::string> openAnswer(const std::string& request, const std::string& sealedHex) {
    const std::optional<std::string> whole = bytesOfHex(sealedHex);
    // Exactly 28 bytes is still valid and stands for an empty answer. Fewer would make the cuts
    // below wrong or let substr throw.
    if (!whole || whole->size() < size_t{SEAL_NONCE + SEAL_TAG}) return std::nullopt;
    const std::string key = sealKey(request);
    const std::string nonce = whole->substr(0, SEAL_NONCE), tag = whole->substr(SEAL_NONCE, SEAL_TAG);
    const std::string sealed = whole->substr(SEAL_NONCE + SEAL_TAG);
    std::string answer(sealed.size(), '\0');
    CipherContext c;
    int written = 0, last = 0;
    // The tag must be set before the final step, which is the one that checks it. Until that step
    // succeeds the decrypted bytes are unproven, so they are returned only after the whole chain
    // has passed.
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(answer.data()), &written, bytes(sealed),
                          static_cast<int>(sealed.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, SEAL_TAG, const_cast<char*>(tag.data())) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(answer.data()) + written, &last) != 1) {
        return std::nullopt;
    }
    return answer;
}

// Maps a number to a code without a lookup. Only the low 30 bits count, so numbers that differ by
// a multiple of 2^30 share a code. 0 gives "AAAAAA"; 1 spreads to 506952113, whose five-bit groups
// 15, 3, 14, 30, 13, 17 give "RDQ8PT".
std::string friendCodeOf(uint64_t n) {
    static const char* symbols = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // 32 of them: six make 30 bits
    // An odd factor is a one-to-one shuffle of the 30-bit numbers.
    uint64_t spread = (n * 2654435761ULL) & ((1ULL << 30) - 1);
    std::string code(FRIEND_CODE_LENGTH, 'A');
    // Fills from the right, lowest five bits first. The unsigned index is tested before it is
    // decremented, so the loop ends at 0 without using a wrapped value.
    for (size_t k = FRIEND_CODE_LENGTH; k-- > 0; spread >>= 5) code[k] = symbols[spread & 31];
    return code;
}

// Reads the balances and works out the clovers regained since the last save. The result is in
// memory only: it lasts once the caller passes it to saveWallet.
Wallet wallet(Call& call) {
    Query q = call.db.query(
        "SELECT ruby, free_ruby, coin, clover, gacha_point, next_clover_time, unlimited_clover_end FROM players "
        "WHERE player_id = ?",
        call.playerId);
    if (!q.next()) throw Refusal(ResultCode::DeletedPlayer, "no such player");
    // Filled by position, so the columns selected above must stay in the order of the fields of
    // Wallet.
    Wallet w{q.i64(0), q.i64(1), q.i64(2), q.i64(3), q.i64(4), q.i64(5), q.i64(6)};
    // One clover comes back every recovery period while the count is below the cap.
    if (w.clover >= World::MAX_CLOVER) {
        // Zero means that the clock is stopped. A count above the cap is kept as it is.
        w.nextCloverTime = 0;
    } else if (w.nextCloverTime > 0 && call.now >= w.nextCloverTime) {
        // The due time itself is worth one clover and each full period after it one more. If 2.5
        // periods have passed since then, 1 + 2 = 3 are due.
        int64_t periods = 1 + (call.now - w.nextCloverTime) / World::CLOVER_RECOVERY_MS;
        // Limited to the free room: with 3 due and 2 missing, only 2 are added.
        int64_t gained = std::min<int64_t>(periods, World::MAX_CLOVER - w.clover);
        w.clover += gained;
        // Moves on from the old due time and not from now, so a part period already waited is
        // kept: after those 2.5 periods the next clover is half a period away.
        w.nextCloverTime = w.clover >= World::MAX_CLOVER ? 0 : w.nextCloverTime + gained * World::CLOVER_RECOVERY_MS;
    }
    return w;
}

// Checks the balances, settles the clover clock and writes the whole wallet in one statement.
void saveWallet(Call& call, const Wallet& w) {
    // The balances are checked before the write, so a refusal leaves the row as it was. This also
    // catches a grant that would push a balance past the maximum.
    for (int64_t balance : {w.ruby, w.freeRuby, w.coin, w.clover, w.gachaPoint}) {
        if (balance < 0 || balance > MAX_BALANCE) throw Refusal(ResultCode::InvalidRequest, "balance out of range");
    }
    // The clock is settled in a copy. The caller's wallet keeps its old nextCloverTime, so whoever
    // needs the new one has to read it from the row.
    Wallet saved = w;
    // Dropping below the cap starts a full period from now. A clock already running is left alone,
    // so spending another clover does not put the next one off.
    if (saved.clover < World::MAX_CLOVER && saved.nextCloverTime == 0) {
        saved.nextCloverTime = call.now + World::CLOVER_RECOVERY_MS;
    }
    // A stale time left on a full wallet would count as many elapsed periods once a clover is
    // spent, and would refill it at once.
    if (saved.clover >= World::MAX_CLOVER) saved.nextCloverTime = 0;
    call.db.run(
        "UPDATE players SET ruby = ?, free_ruby = ?, coin = ?, clover = ?, gacha_point = ?, next_clover_time = ?, "
        "unlimited_clover_end = ? WHERE player_id = ?",
        saved.ruby, saved.freeRuby, saved.coin, saved.clover, saved.gachaPoint, saved.nextCloverTime,
        saved.unlimitedCloverEnd, call.playerId);
}

// A missing row counts as zero, so an item never received needs no row.
int itemCount(Call& call, int commodityId) {
    return static_cast<int>(
        call.db.number("SELECT number FROM items WHERE player_id = ? AND commodity_id = ?", call.playerId, commodityId)
            .value_or(0));
}

// Stores the new total, not a difference: callers read the count and add to it first. No limit is
// applied here; grant does that.
void setItemCount(Call& call, int commodityId, int number) {
    call.db.run("INSERT OR REPLACE INTO items (player_id, commodity_id, number) VALUES (?, ?, ?)", call.playerId,
                commodityId, number);
}

// Takes the price from the wallet in memory only, so the caller has to save it afterwards. A
// negative price is refused because subtracting it would add to the balance.
void pay(Call& call, Wallet& w, int priceType, int price) {
    if (price < 0) throw Refusal(ResultCode::InvalidRequest, "negative price");
    switch (priceType) {
        case 0:  // rubies: the free ones go first
            if (w.ruby < price) throw Refusal(ResultCode::ShopChanged, "not enough rubies");
            w.ruby -= price;
            // ruby is the total and already contains the free ones, so the price leaves it once
            // and freeRuby merely shrinks along. With ruby 100, freeRuby 30 and price 50, the
            // result is ruby 50 and freeRuby 0: 20 came from the others.
            w.freeRuby = std::max<int64_t>(0, w.freeRuby - price);
            break;
        case 10:
            if (w.coin < price) throw Refusal(ResultCode::ShopChanged, "not enough coins");
            w.coin -= price;
            break;
        case 20:
            if (w.gachaPoint < price) throw Refusal(ResultCode::ShopChanged, "not enough gacha points");
            w.gachaPoint -= price;
            break;
        default:
            throw Refusal(ResultCode::InvalidRequest, "unknown currency");
    }
}

// Adds to the stored count, with a missing row read as zero, and writes the sum directly. An
// amount below zero takes materials away.
void addMaterials(Call& call, int materialId, int64_t amount) {
    const int64_t count =
        call.db.number("SELECT count FROM materials WHERE player_id = ? AND material_id = ?", call.playerId, materialId)
            .value_or(0) +
        amount;
    // Checked before the write, so a refused change leaves the old count in place.
    if (count < 0 || count > MAX_BALANCE) throw Refusal(ResultCode::InvalidRequest, "material count out of range");
    call.db.run(
        "INSERT INTO materials (player_id, material_id, count) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, material_id) DO UPDATE SET count = ?",
        call.playerId, materialId, count, count);
}

bool ownsPiece(Call& call, int mipoId) {
    return call.db.number("SELECT 1 FROM pieces WHERE player_id = ? AND mipo_id = ?", call.playerId, mipoId)
        .has_value();
}

// Pays for the copies that no longer raise the skill level, at the price of a commodity that
// serves as the rate. The coins or rubies go into the caller's wallet, which still has to be
// saved.
static void payOutSpareCopies(Call& call, Wallet& w, int mipoId, int copies) {
    if (copies <= 0) return;
    // The piece must exist, as the pointer is used directly; grant looks it up before calling
    // here.
    const bool rubies = call.world.piece(mipoId)->deliverFlag == World::RUBY_DELIVERY;
    const CommodityFacts* rate = call.world.commodity(rubies ? World::SPARE_COPY_RUBIES : World::SPARE_COPY_COINS);
    // A missing rate is a gap in the server's own data and not a bad request, hence a plain error
    // instead of a Refusal.
    if (rate == nullptr) throw std::runtime_error("world: no price for a spare copy");
    const int64_t paid = int64_t{copies} * rate->price;
    // Rubies paid out count as free ones, so both the total and the free share rise.
    if (rubies) {
        w.ruby += paid;
        w.freeRuby += paid;
    } else {
        w.coin += paid;
    }
}

// Returns false when the amount does not fit under a cap, with nothing changed, and throws a
// Refusal for an unknown id. Clovers, coins, rubies and gacha points change only the wallet in
// memory, while keys, pieces, materials and items go straight to the database. A caller must
// therefore save the wallet too.
bool grant(Call& call, Wallet& w, int commodityId, int paramId, int amount) {
    switch (commodityId) {
        case World::CLOVER:
            // All or nothing: an amount that fits only in part is turned down whole.
            if (w.clover + amount > World::MAX_CLOVER) return false;
            w.clover += amount;
            return true;
        case World::UNLIMITED_CLOVER_30:
        case World::UNLIMITED_CLOVER_60: {
            // Minutes to milliseconds: two of the 30-minute kind give 30 * 60 * 1000 * 2 =
            // 3,600,000. The LL constants keep the product in 64 bits.
            int64_t span = (commodityId == World::UNLIMITED_CLOVER_30 ? 30LL : 60LL) * 60 * 1000 * amount;
            // Extends from the later of the current end and now. With 10 minutes left, 30 more
            // give 40; an end already past counts from now.
            w.unlimitedCloverEnd = std::max(w.unlimitedCloverEnd, call.now) + span;
            // Fills the count up to the cap as well, without cutting one that is above it.
            w.clover = std::max<int64_t>(w.clover, World::MAX_CLOVER);
            return true;
        }
        case World::COIN:
        case World::COIN_PURCHASE:
            w.coin += amount;
            return true;
        case World::RUBY:
            // Granted rubies are free ones; ruby must rise too, because it is the total of both
            // kinds.
            w.ruby += amount;
            w.freeRuby += amount;
            return true;
        case World::GACHA_POINT:
            w.gachaPoint += amount;
            return true;
        case World::UNLOCK_KEY:
            // A key given with no area of its own counts toward the next one to open.
            for (int i = 0; i < amount; ++i) addUnlockKey(call, lastUnlockedMap(call) + 1, "", 0);
            return true;
        case World::PIECE:
            if (call.world.piece(paramId) == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such piece");
            if (ownsPiece(call, paramId)) {
                // A second copy raises the skill level up to its cap; one beyond it is paid out, as the client
                // counts it when it shows the copy.
                const int skill =
                    static_cast<int>(call.db
                                         .number("SELECT skill_level FROM pieces WHERE player_id = ? AND mipo_id = ?",
                                                 call.playerId, paramId)
                                         .value_or(0));
                // If the cap were 6, level 5 with 3 more copies would be raised to 6, and 5 + 3 -
                // 6 = 2 copies would be paid out.
                const int raised = std::min(skill + amount, World::MAX_SKILL_LEVEL);
                payOutSpareCopies(call, w, paramId, skill + amount - raised);
                call.db.run("UPDATE pieces SET skill_level = ? WHERE player_id = ? AND mipo_id = ?", raised,
                            call.playerId, paramId);
            } else {
                call.db.run(
                    "INSERT INTO pieces (player_id, mipo_id, level, skill_level, got_at) VALUES (?, ?, 1, 1, ?)",
                    call.playerId, paramId, call.now);
            }
            return true;
        case World::GARDEN_MATERIAL:
            if (!call.world.gardenMaterial(paramId)) throw Refusal(ResultCode::InvalidRequest, "no such material");
            addMaterials(call, paramId, amount);
            return true;
        // Every other id is a counted item. It must be known to the world data, and a total above
        // the item cap gives false before anything is written.
        default: {
            const CommodityFacts* item = call.world.commodity(commodityId);
            if (item == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such commodity");
            int have = itemCount(call, commodityId);
            if (have + amount > World::MAX_ITEM) return false;
            setItemCount(call, commodityId, have + amount);
            return true;
        }
    }
}

// Wraps the list in an object with the single member "item", the form putWallet sends;
// putPlayerDocument takes the inner list out again.
Json itemData(Call& call) {
    Allocator& a = call.a();
    Json items(rapidjson::kArrayType);
    Query q = call.db.query("SELECT commodity_id, number FROM items WHERE player_id = ? ORDER BY commodity_id",
                            call.playerId);
    while (q.next()) {
        Json r = row(a);
        add(r, "commodityId", q.i64(0), a);
        add(r, "number", q.i64(1), a);
        items.PushBack(r, a);
    }
    Json data(rapidjson::kObjectType);
    data.AddMember("item", items, a);
    return data;
}

// Sends the wallet as passed in, without saving it. The items are read from the database, so
// changes to them must be written before this call. The free share of the rubies is not sent.
void putWallet(Call& call, const Wallet& w) {
    call.put("ruby", w.ruby);
    call.put("coin", w.coin);
    call.put("clover", w.clover);
    call.put("gachaPoint", w.gachaPoint);
    call.put("nextCloverRecoveryTime", w.nextCloverTime);
    call.put("unlimitedCloverEndTime", w.unlimitedCloverEnd);
    call.put("itemData", itemData(call));
}

// A record with no star does not count as cleared.
int clearedStageCount(Call& call) {
    return static_cast<int>(
        call.db.number("SELECT COUNT(*) FROM stage_records WHERE player_id = ? AND star > 0", call.playerId)
            .value_or(0));
}

int lastUnlockedMap(Call& call) {
    return static_cast<int>(
        call.db.number("SELECT last_unlocked_map FROM players WHERE player_id = ?", call.playerId).value_or(0));
}

// Each key is a row of its own, so the number of rows is the number of keys.
int unlockKeyCount(Call& call, int mapId) {
    return static_cast<int>(
        call.db.number("SELECT COUNT(*) FROM unlock_keys WHERE player_id = ? AND map_id = ?", call.playerId, mapId)
            .value_or(0));
}

// key_seq is left to the database; unlockKeyRows sorts by it within a map.
void addUnlockKey(Call& call, int mapId, const std::string& fromPlayer, int64_t giftSeq) {
    call.db.run("INSERT INTO unlock_keys (player_id, map_id, from_player, gift_seq) VALUES (?, ?, ?, ?)", call.playerId,
                mapId, fromPlayer, giftSeq);
}

// Removes all the player's keys for the map, however many there are. Keys for other maps stay.
void spendUnlockKeys(Call& call, int mapId) {
    call.db.run("DELETE FROM unlock_keys WHERE player_id = ? AND map_id = ?", call.playerId, mapId);
}

Json unlockKeyRows(Call& call) {
    Allocator& a = call.a();
    Json rows = array();
    int order = 0, lastMap = 0;
    for (Query q = call.db.query(
             "SELECT map_id, from_player, gift_seq FROM unlock_keys WHERE player_id = ? ORDER BY map_id, key_seq",
             call.playerId);
         q.next();) {
        const int mapId = q.i32(0);
        // Numbers the keys within each map, starting again when the map changes: maps 3, 3, 5 give
        // orders 1, 2, 1. This relies on the query sorting by map first.
        order = mapId == lastMap ? order + 1 : 1;
        lastMap = mapId;
        Json key = object();
        key.AddMember("mapId", mapId, a);
        key.AddMember("order", order, a);
        key.AddMember("fromPlayerId", text(q.text(1), a), a);
        key.AddMember("fromGiftboxSeq", q.i64(2), a);
        rows.PushBack(key, a);
    }
    return rows;
}

// Gives an empty object if the player does not hold the piece. Limit and score growth live in a
// table of their own, where a missing row means no growth yet and is sent as zeros.
Json pieceRow(Call& call, int mipoId) {
    Allocator& a = call.a();
    Json r = object();
    Query p = call.db.query("SELECT level, skill_level, my_mipo_index FROM pieces WHERE player_id = ? AND mipo_id = ?",
                            call.playerId, mipoId);
    if (!p.next()) return r;
    r.AddMember("mipoId", mipoId, a);
    r.AddMember("level", p.i64(0), a);
    r.AddMember("skillLevel", p.i64(1), a);
    r.AddMember("myMipoIndex", p.i64(2), a);
    r.AddMember("boostTargetFlag", 0, a);
    Query g = call.db.query("SELECT add_limit, add_score FROM piece_growth WHERE player_id = ? AND mipo_id = ?",
                            call.playerId, mipoId);
    bool grown = g.next();
    r.AddMember("addLimitLevel", grown ? g.i64(0) : 0, a);
    r.AddMember("addScore", grown ? g.i64(1) : 0, a);
    return r;
}

// Puts three separate lists into the answer: the steps done, the materials in stock and the rooms
// owned, each sorted by id so that their order is stable.
void putGarden(Call& call) {
    Allocator& a = call.a();
    Json steps(rapidjson::kArrayType), stock(rapidjson::kArrayType), rooms(rapidjson::kArrayType);
    for (Query q = call.db.query(
             // Every step done: the client finds a step by its line and step, not by the last of its line.
             "SELECT mipo_id, line_no, step_no FROM garden_steps WHERE player_id = ? ORDER BY mipo_id, line_no, "
             "step_no",
             call.playerId);
         q.next();) {
        Json r = row(a);
        add(r, "mipoId", q.i64(0), a);
        add(r, "lineNo", q.i64(1), a);
        add(r, "stepNo", q.i64(2), a);
        steps.PushBack(r, a);
    }
    for (Query q = call.db.query("SELECT material_id, count FROM materials WHERE player_id = ? ORDER BY material_id",
                                 call.playerId);
         q.next();) {
        Json r = row(a);
        add(r, "materialId", q.i64(0), a);
        add(r, "materialCount", q.i64(1), a);
        stock.PushBack(r, a);
    }
    // The room the player set carries the flag; with none, or the default room, no row does.
    const int64_t chosen =
        call.db.number("SELECT mipo_id FROM room_choice WHERE player_id = ?", call.playerId).value_or(0);
    for (Query q = call.db.query("SELECT mipo_id, got_at FROM backgrounds WHERE player_id = ? ORDER BY mipo_id",
                                 call.playerId);
         q.next();) {
        Json r = row(a);
        add(r, "mipoId", q.i64(0), a);
        add(r, "deckSetFlag", q.i64(0) == chosen ? 1 : 0, a);
        add(r, "getDate", q.i64(1), a);
        rooms.PushBack(r, a);
    }
    // RapidJSON values have no plain copy, so the lists are handed over by move and must not be
    // used afterwards.
    call.put("mipoGardeningList", std::move(steps));
    call.put("gardeningMaterialList", std::move(stock));
    call.put("mipoBackgroundList", std::move(rooms));
}

// Room 0 is the default one, which everyone has without a row; putGarden uses the same 0 when no
// room has been chosen.
bool ownsRoom(Call& call, int mipoId) {
    if (mipoId == 0) return true;
    return call.db.number("SELECT COUNT(*) FROM backgrounds WHERE player_id = ? AND mipo_id = ?", call.playerId, mipoId)
               .value_or(0) > 0;
}

// Collects the ids first, so the outer query is finished before pieceRow runs its own queries for
// each piece.
Json pieceRows(Call& call) {
    std::vector<int> ids;
    for (Query p = call.db.query("SELECT mipo_id FROM pieces WHERE player_id = ? ORDER BY mipo_id", call.playerId);
         p.next();) {
        ids.push_back(p.i32(0));
    }
    Json rows = array();
    for (int id : ids) rows.PushBack(pieceRow(call, id), call.a());
    return rows;
}

Json deckRows(Call& call) {
    Allocator& a = call.a();
    Json rows = array();
    for (Query d = call.db.query(
             "SELECT deck_id, mipo1, mipo2, mipo3, background FROM decks WHERE player_id = ? ORDER BY deck_id",
             call.playerId);
         d.next();) {
        Json r = object();
        r.AddMember("deckId", d.i64(0), a);
        Json ids = array();
        // The loop index doubles as the column number: columns 1 to 3 hold mipo1 to mipo3, after
        // deck_id in column 0 and before background in column 4. The client gets the positions
        // counted from 0.
        for (int i = 1; i <= 3; ++i) {
            Json slot = object();
            slot.AddMember("mipoIndex", i - 1, a);
            slot.AddMember("mipoId", d.i64(i), a);
            ids.PushBack(slot, a);
        }
        r.AddMember("mipoIdList", ids, a);
        r.AddMember("backgroundMipoId", d.i64(4), a);
        rows.PushBack(r, a);
    }
    return rows;
}

// Builds the player's whole state for the client. It also writes: clovers regained by now are
// saved on the way.
void putPlayerDocument(Call& call) {
    Allocator& a = call.a();
    Wallet w = wallet(call);
    // Must come before the query below, which reads next_clover_time back from the row.
    saveWallet(call, w);
    Query q = call.db.query(
        "SELECT user_name, picture_id, title_id, my_mipo_count, last_unlocked_map, active_skill_point, "
        "next_rolling_time, login_days, score_up_mipo, friend_code, next_clover_time FROM players WHERE player_id = ?",
        call.playerId);
    if (!q.next()) throw Refusal(ResultCode::DeletedPlayer, "no such player");
    std::string friendCode = q.text(9);
    // Counts only the stages with three stars or more, unlike clearedStageCount, for which one
    // star is enough.
    int flags = static_cast<int>(
        call.db.number("SELECT COUNT(*) FROM stage_records WHERE player_id = ? AND star >= 3", call.playerId)
            .value_or(0));

    Json player = row(a);
    add(player, "playerId", call.playerId, a);
    add(player, "userName", q.text(0), a);
    add(player, "pictureId", q.i64(1), a);
    add(player, "ruby", w.ruby, a);
    add(player, "coin", w.coin, a);
    add(player, "clover", w.clover, a);
    add(player, "totalStageFlagCount", flags, a);
    add(player, "myMipoCount", q.i64(3), a);
    // Taken from the row and not from w, since saveWallet may have started the clock in its own
    // copy.
    add(player, "nextCloverRecoveryTime", q.i64(10), a);
    add(player, "lastUnlockedNormalMapId", q.i64(4), a);
    add(player, "activeSkillPoint", q.i64(5), a);
    add(player, "nextRollingRecoveryTime", q.i64(6), a);
    add(player, "totalLoginDays", q.i64(7), a);
    add(player, "scoreUpMipoId", q.i64(8), a);
    add(player, "unlimitedCloverEndTime", w.unlimitedCloverEnd, a);
    add(player, "titleId", q.i64(2), a);
    add(player, "gachaPoint", w.gachaPoint, a);
    // Moves the inner list out of a temporary object. Its memory belongs to the document's
    // allocator, so it outlives that object.
    player.AddMember("item", itemData(call)["item"], a);

    player.AddMember("mapUnlockKey", unlockKeyRows(call), a);

    Json tutorials(rapidjson::kArrayType);
    for (Query t =
             call.db.query("SELECT tutorial_id FROM tutorials WHERE player_id = ? ORDER BY tutorial_id", call.playerId);
         t.next();) {
        Json r = row(a);
        add(r, "tutorialId", t.i64(0), a);
        tutorials.PushBack(r, a);
    }
    player.AddMember("tutorialLog", tutorials, a);

    Json draws(rapidjson::kArrayType);
    // The single draws, by which the client prices a gacha's first draw.
    for (Query g = call.db.query("SELECT gacha_id, count FROM gacha_single_draws WHERE player_id = ? ORDER BY gacha_id",
                                 call.playerId);
         g.next();) {
        Json r = row(a);
        add(r, "gachaId", g.i64(0), a);
        add(r, "count", g.i64(1), a);
        draws.PushBack(r, a);
    }
    player.AddMember("gachaCount", draws, a);
    player.AddMember("eventTutorialLog", Json(rapidjson::kArrayType), a);
    call.put("playerData", std::move(player));
    call.put("friendCode", friendCode);

    Json stages(rapidjson::kArrayType);
    for (Query s = call.db.query(
             "SELECT stage_id, score, star, continue_count FROM stage_records WHERE player_id = ? ORDER BY stage_id",
             call.playerId);
         s.next();) {
        Json r = row(a);
        add(r, "stageId", s.i64(0), a);
        add(r, "score", s.i64(1), a);
        add(r, "star", s.i64(2), a);
        add(r, "continueCount", s.i64(3), a);
        stages.PushBack(r, a);
    }
    call.put("stageList", std::move(stages));

    call.put("playerMipo", pieceRows(call));
    call.put("mipoDeckList", deckRows(call));

    putGarden(call);
    call.put("trialStageInfoList", trialStageInfo(call));
    putEventProgress(call);
    putAllAreaMissionProgress(call);
    putInvitations(call);
    for (const char* empty : {"titleList", "stageOverTakeList"}) {
        call.put(empty, Json(rapidjson::kArrayType));
    }
    // The box machines: every slot, and whether this player has drawn it.
    Json boxes(rapidjson::kArrayType);
    for (auto& g : call.world.masterData()["MastGacha"].GetArray()) {
        const GachaFacts* gacha = call.world.gacha(g["gachaId"].GetInt());
        // Only machines with a box lineup are listed here; the others have no slots to report.
        if (gacha->box.empty()) continue;
        Json slots(rapidjson::kArrayType);
        for (size_t i = 0; i < gacha->box.size(); ++i) {
            // Slots are numbered from 1 in the table and for the client, while the lineup is
            // indexed from 0.
            int order = static_cast<int>(i) + 1;
            // A slot without a row has not been drawn.
            bool drawn = call.db
                             .number("SELECT drawn FROM box_gacha WHERE player_id = ? AND gacha_id = ? AND slot = ?",
                                     call.playerId, gacha->gachaId, order)
                             .value_or(0) != 0;
            Json r = row(a);
            add(r, "mipoId", gacha->box[i], a);
            add(r, "order", order, a);
            add(r, "status", drawn ? 1 : 0, a);
            slots.PushBack(r, a);
        }
        Json box = row(a);
        add(box, "gachaId", gacha->gachaId, a);
        box.AddMember("lineupList", slots, a);
        boxes.PushBack(box, a);
    }
    call.put("boxGachaPlayerDataList", std::move(boxes));

    // UNION drops duplicates, so a worn title that is also held appears once, and title_id > 0
    // leaves out a player who wears none. The player id is bound twice, once for each half.
    Json titles(rapidjson::kArrayType);
    // The titles held, and the one worn, which a title granted before this list existed may be.
    for (Query t = call.db.query("SELECT title_id FROM titles WHERE player_id = ? UNION SELECT title_id FROM players "
                                 "WHERE player_id = ? AND title_id > 0 ORDER BY 1",
                                 call.playerId, call.playerId);
         t.next();) {
        Json r = row(a);
        add(r, "titleId", t.i64(0), a);
        titles.PushBack(r, a);
    }
    call.put("titleList", std::move(titles));

    putPlayerToPlayerSends(call);
    putFriendList(call);
    putAreaMissionProgress(call);
    putDailyMissionProgress(call);
    call.put("dojoResultNoticeFlag", dojoResultWaiting(call) ? 1 : 0);
}

int skipTicketCount(Call& call) {
    return static_cast<int>(
        call.db.number("SELECT count FROM skip_tickets WHERE player_id = ?", call.playerId).value_or(0));
}

// Inserts the row or overwrites its count; the value is the new total, not a difference.
void setSkipTicketCount(Call& call, int count) {
    call.db.run(
        "INSERT INTO skip_tickets (player_id, count) VALUES (?, ?) "
        "ON CONFLICT (player_id) DO UPDATE SET count = excluded.count",
        call.playerId, count);
}

// Stages count from 1. A stage without a row has star 0, which trialFinished reads as not yet
// done.
int trialStar(Call& call, int stageNo) {
    return static_cast<int>(
        call.db.number("SELECT star FROM trial_stages WHERE player_id = ? AND stage_no = ?", call.playerId, stageNo)
            .value_or(0));
}

// True once every stage of the trial has a star; it stops at the first one without.
bool trialFinished(Call& call) {
    const auto& stages = call.world.trial().stageIds;
    for (size_t i = 0; i < stages.size(); ++i)
        if (trialStar(call, static_cast<int>(i) + 1) == 0) return false;
    // An empty trial passes the loop untouched, so this keeps it from counting as finished.
    return !stages.empty();
}

rapidjson::Value trialStageInfo(Call& call) {
    Allocator& a = call.a();
    const TrialFacts& trial = call.world.trial();
    // If no trial is offered, the map id is 0 and the stage list empty, but the skip tickets are
    // still told. A finished trial also gets map id 0, yet keeps its stages.
    const bool offered = call.trial && !trial.stageIds.empty();
    rapidjson::Value list(rapidjson::kArrayType);
    rapidjson::Value row(rapidjson::kObjectType);
    // A finished trial keeps its stages listed, so that the result of its last stage is told as the third.
    row.AddMember("trialMapId", offered && !trialFinished(call) ? trial.mapId : 0, a);
    row.AddMember("skipTicketFlag", skipTicketCount(call), a);
    rapidjson::Value stages(rapidjson::kArrayType);
    for (size_t i = 0; offered && i < trial.stageIds.size(); ++i) {
        const int stageNo = static_cast<int>(i) + 1;
        rapidjson::Value stage(rapidjson::kObjectType);
        stage.AddMember("stageNo", stageNo, a);
        stage.AddMember("stageId", trial.stageIds[i], a);
        stage.AddMember("star", trialStar(call, stageNo), a);
        stages.PushBack(stage, a);
    }
    row.AddMember("stageList", stages, a);
    // The client gets a list that always holds exactly one row, trial or not.
    list.PushBack(row, a);
    return list;
}

// Builds one event row from the caller's values. The reopening flag, the maximum points and the
// ranking notice are sent as 0 for every event.
Json eventRow(Call& call, const std::string& eventId, int subId, int type, int64_t start, int64_t end, bool button,
              int64_t point) {
    Allocator& a = call.a();
    Json event = object();
    event.AddMember("eventId", text(eventId, a), a);
    event.AddMember("eventSubId", subId, a);
    event.AddMember("type", type, a);
    event.AddMember("startDate", start, a);
    event.AddMember("endDate", end, a);
    event.AddMember("reOpenFlag", 0, a);
    event.AddMember("eventButtonFlag", button ? 1 : 0, a);
    event.AddMember("point", point, a);
    event.AddMember("maxPoint", 0, a);
    event.AddMember("fesRankingRewardNoticeFlag", 0, a);
    return event;
}

// Makes up a row for a player of the crowd from its look alone, without asking the database. It is
// always shown as not a friend and with no titles in its list.
Json crowdPlayerRow(Call& call, const std::string& playerId, const char* userName, const CrowdLook& look) {
    constexpr int NOT_FRIEND = 1;
    constexpr int SAMPLE_PIECES = 8;
    Allocator& a = call.a();
    Json row = object();
    row.AddMember("playerId", text(playerId, a), a);
    row.AddMember("userName", text(userName, a), a);
    row.AddMember("facebookFlg", 0, a);
    row.AddMember("pictureId", look.pictureId, a);
    row.AddMember("friendStatus", NOT_FRIEND, a);
    row.AddMember("titleId", look.titleId, a);
    row.AddMember("totalLoginDays", look.totalLoginDays, a);
    row.AddMember("stageId", look.stageId, a);
    Json pieces = array();
    for (int p = 0; p < 3; ++p) {
        Json piece = object();
        // Picks three neighbouring ids from 1 to 8 and wraps at the end: a firstPiece of 6 gives
        // 7, 8, 1. The three always differ, as 3 is less than 8. firstPiece must not be negative,
        // because % keeps the sign and the id could fall below 1.
        piece.AddMember("mipoId", 1 + (look.firstPiece + p) % SAMPLE_PIECES, a);
        pieces.PushBack(piece, a);
    }
    row.AddMember("myMipoIdList", pieces, a);
    row.AddMember("titleList", array(), a);
    return row;
}

}  // namespace localserver
