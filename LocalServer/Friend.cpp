// Friends: the list, offers, searches, clover and key sends between friends, brags and stage rankings, and the
// computer-run friends every player starts with.
#include <algorithm>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// What a player has sent to another, under the numbers the client reads back from "playerToPlayerSend".
// A brag is kept in the same table, once per stage, but is no send the client tracks.
enum SendType : int {
    // Clover sends are stored with map_id 0, while key requests, key replies and thanks carry the
    // area they concern. These values are stored in the sends table, so renumbering one changes
    // the meaning of rows already kept.
    CLOVER_REQUEST = 2,
    CLOVER_REPLY = 3,
    CLOVER_PRESENT = 4,
    MAP_UNLOCK_REQUEST = 5,
    KEY_REPLY = 6,
    THANKS = 7,
    // For a brag the map_id column holds a stage id, not an area. putPlayerToPlayerSends leaves
    // this type out, so such a number never reaches the client as an area.
    BRAG = 8
};
// The most strangers offerList puts forward at once; it goes straight into the LIMIT of its query.
constexpr int RECOMMENDED = 5;

// Computer-run players: a name, a picture, how far along the world they have come, and what they are to
// every new player: a friend, a stranger who has sent a friend offer, or a stranger the server recommends.
// A friend code is what players see on their profiles and type into the search.
enum class Bond { Friend, Offers, Stranger };
// seedEachCompanion turns each entry into an ordinary player row with records and pieces, so the
// list, search and ranking queries need no special case for them. befriendCompanions then uses the
// bond to tie a new player to them.
struct Companion {
    // Used as player_id in the tables and as the test for whether the companion is already seeded.
    // A changed id would seed a second companion beside the old one.
    const char* id;
    const char* name;
    int picture;  // one of the ten pictures players choose from
    // Besides the number of stages cleared, this is stored as the login days, and a quarter of it,
    // rounded down, gives the stages cleared on the sample event.
    int stages;
    // Also shifts the score pattern in seedEachCompanion, so companions with different first
    // pieces can differ on the same stage.
    int firstPiece;  // the first of the three pieces in the companion's room
    Bond bond;
    // Written in capitals because searchFriend raises the typed code to capitals before comparing.
    const char* code;
    int topStage;  // a stage where the companion holds a score just above the three-flag score; 0 for none
    int lead;      // by how many points
};
// Only companions not yet in the store are built in full from this table. For one already there a
// changed code is written again at the next seeding, but a changed name, picture or stage count is
// not.
constexpr Companion COMPANIONS[] = {
    {"900000001", "森林小咪", 8, 6, 8, Bond::Friend, "MIPO01", 0, 0},
    {"900000002", "湖畔阿寶", 10, 14, 10, Bond::Friend, "MIPO02", 0, 0},
    {"900000003", "山頂大師", 3, 27, 13, Bond::Friend, "MIPO03", 21, 1},
    {"900000004", "花田小步", 5, 9, 4, Bond::Offers, "MIPO04", 0, 0},
    {"900000005", "海邊阿浪", 9, 4, 14, Bond::Stranger, "MIPO05", 0, 0},
    {"900000006", "雲上咪咪", 2, 18, 3, Bond::Stranger, "MIPO06", 0, 0},
};

// The member name is copied into the allocator, so it need not outlive the row. A literal 0 as
// value picks this overload, not the string one.
void add(Json& row, const char* name, int64_t value, Allocator& a) {
    row.AddMember(Json(name, a), Json(value), a);
}
void add(Json& row, const char* name, const std::string& value, Allocator& a) {
    row.AddMember(Json(name, a), text(value, a), a);
}

// Binds the player first and the star threshold second, so the SQL passed in must have its two
// placeholders in that order.
int64_t count(Call& call, const char* sql, const std::string& playerId, int stars) {
    return call.db.number(sql, playerId, stars).value_or(0);
}

// A missing row and a row whose made is still 0 both count as no player, so an unfinished profile
// cannot be sent an offer.
bool exists(Call& call, const std::string& playerId) {
    return call.db.number("SELECT made FROM players WHERE player_id = ?", playerId).value_or(0) != 0;
}

// Looks from the caller's side only. That is enough because befriend and befriendCompanions write
// a friendship as two mirrored rows and cancelFriend removes both. An open offer does not count,
// as its status differs.
bool areFriends(Call& call, const std::string& other) {
    return call.db
        .number("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ? AND status = ?", call.playerId, other,
                int{FRIENDS})
        .has_value();
}

// The common entry check of the clover, key and gift reply handlers. It throws before anything is
// recorded or sent, so what it returns is a friend at this moment.
std::string targetFriend(Call& call) {
    std::string target = call.str("targetPlayerId");
    if (!areFriends(call, target)) throw Refusal(ResultCode::FriendChanged, "not a friend");
    return target;
}

// Each kind of send goes to one friend at most once a game day.
void recordSend(Call& call, const std::string& to, int type, int mapId) {
    // The game day, not the clock time, is what is compared and stored, so a send is allowed again
    // as soon as gameDay gives a new value, however few hours have passed.
    int64_t today = gameDay(call.now);
    // The area is part of the lookup, so the limit holds per area: key requests to one friend for
    // areas 3 and 4 both pass on the same day, while a second one for area 3 is refused.
    auto day =
        call.db.number("SELECT day FROM sends WHERE player_id = ? AND to_player = ? AND send_type = ? AND map_id = ?",
                       call.playerId, to, type, mapId);
    if (day && *day == today) throw Refusal(ResultCode::FriendChanged, "already sent today");
    // The row keeps just the latest day for its kind, friend and area; a send on a later day takes
    // the place of the old row rather than adding to a history.
    call.db.run("INSERT OR REPLACE INTO sends (player_id, to_player, send_type, map_id, day) VALUES (?, ?, ?, ?, ?)",
                call.playerId, to, type, mapId, today);
}

// Does not look at map_id, so for a kind that carries an area a send for any area would count. Its
// one caller asks about clover presents, which are recorded under 0.
bool sentToday(Call& call, const std::string& to, int type) {
    return call.db
        .number("SELECT 1 FROM sends WHERE player_id = ? AND to_player = ? AND send_type = ? AND day = ?",
                call.playerId, to, type, gameDay(call.now))
        .has_value();
}

void friendList(Call& call) {
    putFriendList(call);
}

// An offer is a single row from the sender (player_id) to the receiver (friend_id) with status
// OFFERED. Reading that row from either end gives the sent and the received lists.
void offerList(Call& call) {
    Json sent = array(), received = array(), recommended = array();
    for (Query q = call.db.query("SELECT friend_id FROM friends WHERE player_id = ? AND status = ? ORDER BY since",
                                 call.playerId, int{OFFERED});
         q.next();) {
        sent.PushBack(playerSummary(call, q.text(0), false), call.a());
    }
    for (Query q =
             call.db.query("SELECT player_id, since FROM friends WHERE friend_id = ? AND status = ? ORDER BY since",
                           call.playerId, int{OFFERED});
         q.next();) {
        received.PushBack(playerSummary(call, q.text(0), false), call.a());
    }
    std::vector<std::string> others;
    // Anyone tied to the player by a row in either direction, friend or offer, is left out. The
    // newest players come first, so computer-run strangers drop off the list once five newer
    // candidates exist.
    for (Query q = call.db.query("SELECT player_id FROM players WHERE made = 1 AND player_id <> ? AND player_id NOT IN "
                                 "(SELECT friend_id FROM friends WHERE player_id = ?) AND player_id NOT IN "
                                 "(SELECT player_id FROM friends WHERE friend_id = ?) ORDER BY created DESC LIMIT ?",
                                 call.playerId, call.playerId, call.playerId, RECOMMENDED);
         q.next();) {
        others.push_back(q.text(0));
    }
    for (const std::string& id : others) {
        Json row = playerSummary(call, id, false);
        // There is no offer between the two, so playerSummary has filled this member with 0; it is
        // removed rather than shown as a date.
        row.RemoveMember("offerDate");
        recommended.PushBack(row, call.a());
    }
    call.put("friendOfferList", std::move(sent));
    call.put("friendOfferedList", std::move(received));
    call.put("friendRecommendList", std::move(recommended));
}

// Reply 1 accepts and reply 2 declines. The offer row is looked up from the sender's side, so a
// player can answer only an offer made to them, and one withdrawn in the meantime is refused.
void replyOffer(Call& call) {
    std::string from = call.str("targetPlayerId");
    int reply = call.i32("replyType");
    if (reply != 1 && reply != 2) throw Refusal(ResultCode::InvalidRequest, "bad reply type");
    if (!call.db.number("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ? AND status = ?", from,
                        call.playerId, int{OFFERED})) {
        throw Refusal(ResultCode::FriendNotFound, "offer withdrawn");
    }
    call.db.run("DELETE FROM friends WHERE player_id = ? AND friend_id = ?", from, call.playerId);
    // Declining needs nothing beyond the removed row. With no row left between the two, either may
    // send a new offer later.
    if (reply == 2) return;
    // Accepting adds one friend to both lists, so both need room. The limits are tested here as
    // well as in sendOffer because an offer reserves no place and either list may have filled
    // since.
    if (friendCount(call, call.playerId) >= friendLimit(call, call.playerId) ||
        friendCount(call, from) >= friendLimit(call, from)) {
        throw Refusal(ResultCode::FriendLimit, "friend list full");
    }
    befriend(call, call.playerId, from);
}

void sendOffer(Call& call) {
    std::string target = call.str("targetPlayerId");
    if (target == call.playerId || !exists(call, target)) throw Refusal(ResultCode::FriendNotFound, "no such player");
    // A row in either direction blocks the offer. If the target has already made an offer to this
    // player, that one has to be answered through replyOffer instead of crossing it with a second.
    if (call.db.number(
            "SELECT 1 FROM friends WHERE (player_id = ? AND friend_id = ?) OR (player_id = ? AND friend_id = ?)",
            call.playerId, target, target, call.playerId)) {
        throw Refusal(ResultCode::FriendAlreadyOffered, "already offered or friends");
    }
    if (friendCount(call, call.playerId) >= friendLimit(call, call.playerId)) {
        throw Refusal(ResultCode::FriendLimit, "own friend list full");
    }
    // Tested apart from the player's own limit so that the client gets a different result code and
    // can tell whose list is full.
    if (friendCount(call, target) >= friendLimit(call, target)) {
        throw Refusal(ResultCode::FriendTargetLimit, "their friend list full");
    }
    call.db.run("INSERT INTO friends (player_id, friend_id, status, since) VALUES (?, ?, ?, ?)", call.playerId, target,
                int{OFFERED}, call.now);
}

// The status in the condition keeps this from removing one half of a friendship if the offer was
// accepted just before. Zero rows deleted means there was no open offer to withdraw.
void stopOffer(Call& call) {
    std::string target = call.str("targetPlayerId");
    if (call.db.run("DELETE FROM friends WHERE player_id = ? AND friend_id = ? AND status = ?", call.playerId, target,
                    int{OFFERED}) == 0) {
        throw Refusal(ResultCode::FriendNotFound, "no such offer");
    }
}

void cancelFriend(Call& call) {
    std::string target = call.str("targetPlayerId");
    if (!areFriends(call, target)) throw Refusal(ResultCode::FriendNotFound, "not a friend");
    // Both mirrored rows go together. If one stayed, the other player would still list this one as
    // a friend and could go on sending gifts.
    call.db.run("DELETE FROM friends WHERE (player_id = ? AND friend_id = ?) OR (player_id = ? AND friend_id = ?)",
                call.playerId, target, target, call.playerId);
}

// Letter case does not matter: "mipo01" finds MIPO01. An unknown code is no error and gives an
// empty playerList.
void searchFriend(Call& call) {
    std::string code = call.str("friendCode");
    Json list = array();
    auto found = call.db.text("SELECT player_id FROM players WHERE friend_code = upper(?) AND made = 1", code);
    // One's own code finds one's own row, which the client shows without an offer button.
    if (found) {
        Json row = playerSummary(call, *found, false);
        row.RemoveMember("offerDate");
        list.PushBack(row, call.a());
    }
    call.put("playerList", std::move(list));
}

void requestClover(Call& call) {
    std::string target = targetFriend(call);
    // Recording comes before the gift because recordSend throws on a repeat; the other way round,
    // a second request on the same day would have added its gift before being refused.
    recordSend(call, target, CLOVER_REQUEST, 0);
    sendGift(call, target, GiftType::FriendRequest, World::CLOVER, 0, 1, call.playerId);
}

// Shares its daily record with presentCloverToAllFriends, so a friend given a clover here is
// passed over by the send to all that day, and the reverse is refused here.
void presentClover(Call& call) {
    std::string target = targetFriend(call);
    recordSend(call, target, CLOVER_PRESENT, 0);
    sendGift(call, target, GiftType::FriendPresent, World::CLOVER, 0, 1, call.playerId);
}

void requestMapUnlock(Call& call) {
    std::string target = targetFriend(call);
    int mapId = call.i32("mapId");
    // The area comes from the client and is written to both the send record and the gift, so one
    // the world does not have is turned away first.
    if (!call.world.hasMap(mapId)) throw Refusal(ResultCode::InvalidRequest, "no such area");
    recordSend(call, target, MAP_UNLOCK_REQUEST, mapId);
    sendGift(call, target, GiftType::FriendRequest, World::UNLOCK_KEY, 0, 1, call.playerId, mapId);
}

// Answering a friend's gift: clovers or a key for a request, thanks for a key.
void replyGift(Call& call) {
    std::string target = targetFriend(call);
    int64_t seq = call.i64("giftboxSeq");
    int type = call.i32("sendType");
    int mapId = call.i32("mapId");
    // The gift must lie in the player's own box and come from the friend being answered. This
    // handler reads the gift row but does not change or remove it.
    auto from = call.db.text("SELECT from_player FROM gifts WHERE gift_seq = ? AND player_id = ?", seq, call.playerId);
    if (!from || *from != target) throw Refusal(ResultCode::InvalidRequest, "no such gift from that friend");
    switch (type) {
        case CLOVER_REPLY:
            // Clover replies are recorded under area 0 whatever mapId was sent, so one friend gets
            // at most one a day. Key replies and thanks are limited per area.
            recordSend(call, target, CLOVER_REPLY, 0);
            sendGift(call, target, GiftType::ReplyRequest, World::CLOVER, 0, 1, call.playerId);
            break;
        case KEY_REPLY:
            recordSend(call, target, KEY_REPLY, mapId);
            sendGift(call, target, GiftType::ReplyRequest, World::UNLOCK_KEY, 0, 1, call.playerId, mapId);
            break;
        case THANKS:
            recordSend(call, target, THANKS, mapId);
            // Thanks bring the friend who gave the key 100 coins as a gift.
            sendGift(call, target, GiftType::MapUnlockGratitude, World::COIN, 0, 100, call.playerId, mapId);
            break;
        default:
            throw Refusal(ResultCode::InvalidRequest, "bad send type");
    }
}

// Each friend told of being passed brings the teller these coins, once per stage and friend.
constexpr int BRAG_COIN = 10;
// The two overtake rewards travel differently in putOvertakes: this one goes to the gift box, the
// next is added to the wallet directly.
constexpr int SCORE_OVERTAKE_COIN = 30;
constexpr int STAGE_OVERTAKE_COIN = 20;
// The stage notice has room for this many friends.
constexpr int MAX_BRAGS = 5;

void overtakeBrag(Call& call) {
    int stageId = call.i32("stageId");
    const Json& targets = call.array("targetFriendList");
    if (call.world.stage(stageId) == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such stage");
    std::vector<std::string> told;
    // The whole list is checked before anything is paid, so one entry that is not a friend refuses
    // the request with no brag recorded. The type test comes first because GetString needs a
    // string value.
    for (auto& t : targets.GetArray()) {
        if (!t.IsString() || !areFriends(call, t.GetString())) throw Refusal(ResultCode::FriendChanged, "not a friend");
        told.emplace_back(t.GetString());
    }
    int paid = 0;
    for (const std::string& friendId : told) {
        // Only a friend the player has passed, told from a cleared stage, and only once, pays.
        const char* reached = "SELECT MAX(stage_id) FROM stage_records WHERE player_id = ? AND star > 0";
        // The furthest stage cleared with at least one star, or 0 for a player who has cleared
        // none.
        int64_t mine = call.db.number(reached, call.playerId).value_or(0);
        int64_t theirs = call.db.number(reached, friendId).value_or(0);
        // With stage 12 told and the player at 12 or beyond, a friend at 9 or 12 pays and a friend
        // at 13 does not. Friends who do not qualify are skipped without an error, so the rest of
        // the list still pays.
        if (stageId > mine || theirs > stageId) continue;
        // Unlike recordSend, this asks for a row of any day, which makes the brag a once-ever
        // reward for that stage and friend. A friend named twice in one request is also paid once,
        // since the second pass finds the row inserted by the first.
        bool before = call.db
                          .number(
                              "SELECT 1 FROM sends WHERE player_id = ? AND to_player = ? AND send_type = ? AND "
                              "map_id = ?",
                              call.playerId, friendId, int{BRAG}, stageId)
                          .has_value();
        if (before) continue;
        call.db.run("INSERT INTO sends (player_id, to_player, send_type, map_id, day) VALUES (?, ?, ?, ?, ?)",
                    call.playerId, friendId, int{BRAG}, stageId, gameDay(call.now));
        // The rewards are summed into a single gift: three paying friends make one gift of 30
        // coins.
        paid += BRAG_COIN;
    }
    // The coins wait in the gift box, as the done notice says: the game reads no balance from this answer.
    if (paid > 0) sendGift(call, call.playerId, GiftType::OvertakeStage, World::COIN, 0, paid);
    call.put("coin", wallet(call).coin);
    call.put("stageOverTakeBragList", array());
}

// Answers with two different rankings: the player and friends listed against each other, and the
// player's place among all records of the stage.
void stageRanking(Call& call) {
    int stageId = call.i32("stageId");
    if (call.world.stage(stageId) == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such stage");
    Allocator& a = call.a();
    Json ranking = array();
    int rank = 0;
    // Equal scores are ordered by who reached them first and still get different ranks, as the
    // counter rises with each row. Records without a score are left out, the player's own
    // included.
    for (Query q = call.db.query(
             "SELECT player_id, score FROM stage_records WHERE stage_id = ? AND score > 0 AND (player_id = ? OR "
             "player_id IN (SELECT friend_id FROM friends WHERE player_id = ? AND status = ?)) "
             "ORDER BY score DESC, cleared_at",
             stageId, call.playerId, call.playerId, int{FRIENDS});
         q.next();) {
        Json row = object();
        add(row, "playerId", q.text(0), a);
        add(row, "score", q.i64(1), a);
        add(row, "rank", ++rank, a);
        ranking.PushBack(row, a);
    }
    int64_t mine =
        call.db.number("SELECT score FROM stage_records WHERE stage_id = ? AND player_id = ?", stageId, call.playerId)
            .value_or(0);
    // Counts the strictly higher scores, so equal scores share a place here: with 900, 700 and
    // 700, both players on 700 are second. A player without a score gets -1.
    int64_t worldRank =
        mine > 0
            ? 1 + call.db.number("SELECT COUNT(*) FROM stage_records WHERE stage_id = ? AND score > ?", stageId, mine)
                      .value_or(0)
            : -1;
    // Holds at most one row, the holder of the best score or, among equals, the earliest; it stays
    // empty if nobody has scored. The score is added because playerSummary carries none.
    Json record = array();
    if (auto best = call.db.text("SELECT player_id FROM stage_records WHERE stage_id = ? AND score > 0 "
                                 "ORDER BY score DESC, cleared_at LIMIT 1",
                                 stageId)) {
        Json row = playerSummary(call, *best, false);
        row.RemoveMember("offerDate");
        row.AddMember(
            "score",
            call.db.number("SELECT score FROM stage_records WHERE stage_id = ? AND player_id = ?", stageId, *best)
                .value_or(0),
            a);
        record.PushBack(row, a);
    }
    call.put("worldRank", worldRank);
    call.put("friendRanking", std::move(ranking));
    call.put("worldRecordPlayer", std::move(record));
    call.put("monthlyBestScorePlayer", array());
}

}  // namespace

// Lists only sends made on the current game day, the same test recordSend uses to refuse a repeat,
// so an entry disappears once that send is possible again.
void putPlayerToPlayerSends(Call& call) {
    Json sends = array();
    for (Query s = call.db.query("SELECT to_player, send_type, map_id FROM sends WHERE player_id = ? AND day = ? AND "
                                 "send_type <> ?",
                                 call.playerId, gameDay(call.now), int{BRAG});
         s.next();) {
        Json r = object();
        add(r, "playerId", s.text(0), call.a());
        add(r, "sendType", s.i64(1), call.a());
        add(r, "mapId", s.i64(2), call.a());
        sends.PushBack(r, call.a());
    }
    call.put("playerToPlayerSend", std::move(sends));
}

// Sends only to friends who have had no clover present from this player today, so a friend served
// earlier does not make recordSend refuse the whole batch. The ids are gathered before any row is
// written.
void presentCloverToAllFriends(Call& call) {
    std::vector<std::string> due;
    for (Query q = call.db.query("SELECT friend_id FROM friends WHERE player_id = ? AND status = ?", call.playerId,
                                 int{FRIENDS});
         q.next();) {
        if (!sentToday(call, q.text(0), CLOVER_PRESENT)) due.push_back(q.text(0));
    }
    // A player with no friends at all ends here too, as the list is then just as empty.
    if (due.empty()) throw Refusal(ResultCode::FriendChanged, "every friend has had a clover today");
    for (const std::string& to : due) {
        recordSend(call, to, CLOVER_PRESENT, 0);
        sendGift(call, to, GiftType::FriendPresent, World::CLOVER, 0, 1, call.playerId);
    }
}

// Builds two shapes of row. A friend row has the friend status, rank, friend date and last active
// date; the other has an offer date instead, which callers remove where no offer is meant.
Json playerSummary(Call& call, const std::string& playerId, bool friendRow) {
    Allocator& a = call.a();
    Json row = object();
    Query q =
        call.db.query("SELECT user_name, picture_id, title_id, login_days FROM players WHERE player_id = ?", playerId);
    // An unknown player gives an empty object. putFriendList reads stageId and rank from its rows,
    // so it depends on the ids in friends having a players row.
    if (!q.next()) return row;
    add(row, "playerId", playerId, a);
    add(row, "userName", q.text(0), a);
    if (friendRow) {
        add(row, "facebookFlg", 0, a);
        add(row, "facebookPictureUrl", std::string(), a);
    }
    add(row, "pictureId", q.i64(1), a);
    // The player's own row, which putFriendList puts in the same list, is marked with 0 in place
    // of the friend status.
    if (friendRow) add(row, "friendStatus", playerId == call.playerId ? 0 : int{FRIENDS}, a);
    add(row, "titleId", q.i64(2), a);
    add(row, "totalLoginDays", q.i64(3), a);
    // The furthest cleared stage, 0 if none. putFriendList sorts on this member, so it must stay
    // present and whole-numbered in friend rows.
    add(row, "stageId",
        call.db.number("SELECT MAX(stage_id) FROM stage_records WHERE player_id = ? AND star > 0", playerId)
            .value_or(0),
        a);
    add(row, "onBridgeFlag", 0, a);
    const char* flags = "SELECT COUNT(*) FROM stage_records WHERE player_id = ? AND star >= ?";
    // The three counts overlap: a stage with five stars is counted in all of them, one with four
    // in the first two.
    add(row, "stageFlagCount", count(call, flags, playerId, 3), a);
    add(row, "stageGreatFlagCount", count(call, flags, playerId, 4), a);
    add(row, "stageRainbowFlagCount", count(call, flags, playerId, 5), a);
    if (friendRow) {
        // Only holds the place; putFriendList writes the real rank once all rows are known, and
        // needs the member to exist already.
        add(row, "rank", 0, a);
        // No row ties a player to themselves, so the player's own entry gets 0.
        add(row, "friendDate",
            call.db.number("SELECT since FROM friends WHERE player_id = ? AND friend_id = ?", call.playerId, playerId)
                .value_or(0),
            a);
        add(row, "lastActiveDate", call.now, a);
    } else {
        // The offer may have been made from either side, so both directions are looked up; 0 means
        // there is none.
        add(row, "offerDate",
            call.db
                .number("SELECT since FROM friends WHERE (player_id = ? AND friend_id = ?) OR "
                        "(player_id = ? AND friend_id = ?)",
                        call.playerId, playerId, playerId, call.playerId)
                .value_or(0),
            a);
    }
    add(row, "myBackgroundMipoId", 0, a);
    // Pieces with a negative index are left out; the others are listed in index order.
    Json pieces = array();
    for (Query p = call.db.query(
             "SELECT mipo_id FROM pieces WHERE player_id = ? AND my_mipo_index >= 0 ORDER BY my_mipo_index", playerId);
         p.next();) {
        Json piece = object();
        add(piece, "mipoId", p.i64(0), a);
        pieces.PushBack(piece, a);
    }
    row.AddMember("myMipoIdList", pieces, a);
    Json titles = array();
    // A title id of 0 gives an empty list. The query from the top is still on its row here, so it
    // must stay open until this point.
    if (q.i64(2) > 0) {
        Json title = object();
        add(title, "titleId", q.i64(2), a);
        titles.PushBack(title, a);
    }
    row.AddMember("titleList", titles, a);
    return row;
}

// Progress on the sample event of the player and the friends who have played it, ranked by the flags won
// (equal flags, equal rank). The player is always listed, being the one who looks.
namespace {
Json eventFriendList(Call& call, const std::vector<std::string>& ids) {
    Allocator& a = call.a();
    struct Progress {
        std::string playerId;
        int64_t flags, lastStage;
    };
    std::vector<Progress> rows;
    for (const std::string& id : ids) {
        // Flags are the sum of the stars, not the number of stages. An aggregate gives a row even
        // when nothing matches, so the COUNT is what shows whether the player has cleared any
        // event stage.
        Query q = call.db.query(
            "SELECT COUNT(*), COALESCE(SUM(star), 0), COALESCE(MAX(event_stage_id), 0) FROM event_stage_records "
            "WHERE player_id = ? AND event_id = ? AND star > 0",
            id, std::string(SAMPLE_EVENT_ID));
        if (!q.next()) continue;
        if (q.i64(0) == 0 && id != call.playerId) continue;
        rows.push_back({id, q.i64(1), q.i64(2)});
    }
    int mapId = 0;
    // Each pass overwrites the last, so the area of the final event stage in the master data is
    // used, or 0 if there are no event stages.
    for (auto& stage : call.world.masterData()["MastEventStage"].GetArray()) mapId = stage["mapId"].GetInt();
    Json list = array();
    for (const Progress& p : rows) {
        int rank = 1;
        // One more than the number of players with more flags: 9, 6, 6 and 2 flags give ranks 1,
        // 2, 2 and 4. Rows keep the order of the ids and are not sorted by rank.
        for (const Progress& other : rows) rank += other.flags > p.flags ? 1 : 0;
        Json row = object();
        add(row, "playerId", p.playerId, a);
        add(row, "rank", rank, a);
        add(row, "eventMapId", mapId, a);
        // A player who has cleared no event stage yet is shown on stage 1 rather than 0.
        add(row, "eventStageId", std::max<int64_t>(p.lastStage, 1), a);
        add(row, "eventStageFlagCount", p.flags, a);
        list.PushBack(row, a);
    }
    Json block = object();
    add(block, "eventId", std::string(SAMPLE_EVENT_ID), a);
    block.AddMember("friendList", list, a);
    Json blocks = array();
    blocks.PushBack(block, a);
    return blocks;
}
}  // namespace

namespace {
// The player first, then the friends in the order they became friends.
std::vector<std::string> playerAndFriends(Call& call) {
    std::vector<std::string> ids{call.playerId};
    for (Query q = call.db.query("SELECT friend_id FROM friends WHERE player_id = ? AND status = ? ORDER BY since",
                                 call.playerId, int{FRIENDS});
         q.next();) {
        ids.push_back(q.text(0));
    }
    return ids;
}
}  // namespace

void putEventFriendList(Call& call) {
    call.put("eventFriendList", eventFriendList(call, playerAndFriends(call)));
}

// Fills in the friend rows first and ranks them afterwards, since a rank depends on all the
// others. The same ids then serve the event list, so both cover the same friends.
void putFriendList(Call& call) {
    const std::vector<std::string> ids = playerAndFriends(call);
    std::vector<Json> rows;
    Json list = array();
    for (const std::string& id : ids) list.PushBack(playerSummary(call, id, true), call.a());
    // Rank by stages cleared, the player's own row among them.
    std::vector<std::pair<int64_t, rapidjson::SizeType>> order;
    // Negated so that an ascending sort puts the furthest player first; the index settles ties in
    // list order. With the player on 14 and friends on 27 and 14, the pairs sort as (-27,1),
    // (-14,0), (-14,2).
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) order.emplace_back(-list[i]["stageId"].GetInt64(), i);
    std::stable_sort(order.begin(), order.end());
    // Only the rank member changes, the rows stay where they are: in the example above they read
    // 2, 1, 3 from top to bottom.
    for (size_t r = 0; r < order.size(); ++r) list[order[r].second]["rank"].SetInt(static_cast<int>(r + 1));
    call.put("friendList", std::move(list));
    call.put("eventFriendList", eventFriendList(call, ids));
}

// Compares the state before and after a play: the scores concern this one stage, the cleared
// values the furthest stage reached. The three lists are put in the answer even when they are
// empty.
void putOvertakes(Call& call, int stageId, int64_t oldScore, int64_t newScore, int oldCleared, int newCleared) {
    Allocator& a = call.a();
    Json score = array(), brags = array(), stages = array();
    // The tutorial's first stages bring no overtakes.
    if (oldCleared < TUTORIAL_STAGES) {
        // Making new equal to old leaves both ranges below empty, so nothing is listed or paid
        // while the answer keeps its usual members.
        newScore = oldScore;
        newCleared = oldCleared;
    }
    // Friends passed on this stage's scores, best first.
    std::vector<std::pair<std::string, int64_t>> passed;
    // Both ends are strict. Going from 5000 to 8000 passes a friend on 7999, but not one on 5000,
    // who was only level before, nor one on 8000, who is only level now.
    for (Query q = call.db.query("SELECT player_id, score FROM stage_records WHERE stage_id = ? AND score > ? AND "
                                 "score < ? AND player_id IN (SELECT friend_id FROM friends WHERE player_id = ? AND "
                                 "status = ?) ORDER BY score DESC, player_id",
                                 stageId, oldScore, newScore, call.playerId, int{FRIENDS});
         q.next();) {
        passed.emplace_back(q.text(0), q.i64(1));
    }
    // However many friends were passed, there is one row and one reward, naming the best of them.
    if (!passed.empty()) {
        // Friends level with the new score count as ahead, in keeping with the strict range above.
        // With one friend on 9000, one on 8000 and a new score of 8000, the player's rank is 3.
        int64_t ahead = call.db
                            .number(
                                "SELECT COUNT(*) FROM stage_records WHERE stage_id = ? AND score >= ? AND "
                                "player_id IN (SELECT friend_id FROM friends WHERE player_id = ? AND status = ?)",
                                stageId, newScore, call.playerId, int{FRIENDS})
                            .value_or(0);
        Json row = object();
        add(row, "rank", ahead + 1, a);
        add(row, "playerId", passed.front().first, a);
        add(row, "score", passed.front().second, a);
        add(row, "rewardCoin", SCORE_OVERTAKE_COIN, a);
        score.PushBack(row, a);
        sendGift(call, call.playerId, GiftType::OvertakeScore, World::COIN, 0, SCORE_OVERTAKE_COIN,
                 passed.front().first);
    }
    // Friends passed on the map: they stood past the player's old place and no further than the new one. The
    // first of them may be told of it, from the stage just played.
    if (newCleared > oldCleared) {
        Wallet w = wallet(call);
        // Going from 13 to 14 passes a friend whose furthest stage is 14, but not one on 13 or 15.
        // A friend who has cleared nothing has a null here, fails the comparison and is left out.
        for (Query q = call.db.query("SELECT friend_id, reached FROM (SELECT f.friend_id AS friend_id, (SELECT "
                                     "MAX(stage_id) FROM stage_records r WHERE r.player_id = f.friend_id AND "
                                     "r.star > 0) AS reached FROM friends f WHERE f.player_id = ? AND f.status = ?) "
                                     "WHERE reached > ? AND reached <= ? ORDER BY friend_id",
                                     call.playerId, int{FRIENDS}, oldCleared, newCleared);
             q.next();) {
            Json row = object();
            // This is the friend's own furthest stage, whereas the brag row below names the stage
            // just played, the one overtakeBrag is to be told from.
            add(row, "stageId", q.i64(1), a);
            add(row, "playerId", q.text(0), a);
            add(row, "rewardCoin", STAGE_OVERTAKE_COIN, a);
            stages.PushBack(row, a);
            w.coin += STAGE_OVERTAKE_COIN;
            // From the sixth friend on no brag is offered, but the loop goes on, because those
            // friends are still listed and still add their coins.
            if (brags.Size() >= MAX_BRAGS) continue;
            Json brag = object();
            add(brag, "stageId", stageId, a);
            add(brag, "playerId", q.text(0), a);
            add(brag, "rewardCoin", BRAG_COIN, a);
            brags.PushBack(brag, a);
        }
        // The coins are added up in the local copy and written once after the loop, so code added
        // to the loop must not save the wallet itself.
        saveWallet(call, w);
    }
    call.put("scoreOverTakeList", std::move(score));
    call.put("stageOverTakeBragList", std::move(brags));
    call.put("stageOverTakeList", std::move(stages));
}

// Only adds a row to the receiver's gift box; no balance changes here. It does not check
// friendship or daily limits, so callers do that first. The expiry is fixed at sending, counted
// from the time of the call.
void sendGift(Call& call, const std::string& toPlayer, GiftType type, int commodityId, int paramId, int amount,
              const std::string& fromPlayer, int mapId, const std::string& message) {
    call.db.run(
        "INSERT INTO gifts (player_id, gift_type, commodity_id, param_id, map_id, amount, message, from_player, "
        "created, "
        "expires) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        toPlayer, static_cast<int>(type), commodityId, paramId, mapId, amount, message, fromPlayer, call.now,
        call.now + GIFT_LIFETIME_MS);
}

// The limit follows the last area the player has unlocked. A missing player is treated as being in
// area 1, and an area not found in the master data gives 20.
int friendLimit(Call& call, const std::string& playerId) {
    int64_t map = call.db.number("SELECT last_unlocked_map FROM players WHERE player_id = ?", playerId).value_or(1);
    for (auto& row : call.world.masterData()["MastMap"].GetArray()) {
        if (row["mapId"].GetInt() == map) return row["maxGameFriendCount"].GetInt();
    }
    return 20;
}

// Counts the rows on the player's own side. Open offers do not take up a place.
int friendCount(Call& call, const std::string& playerId) {
    return static_cast<int>(
        call.db.number("SELECT COUNT(*) FROM friends WHERE player_id = ? AND status = ?", playerId, int{FRIENDS})
            .value_or(0));
}

// Writes one row for each direction, which areFriends and friendCount rely on, as they read just
// one side. Both rows get the same date.
void befriend(Call& call, const std::string& a, const std::string& b) {
    for (auto [one, other] : {std::pair{a, b}, std::pair{b, a}}) {
        call.db.run("INSERT OR REPLACE INTO friends (player_id, friend_id, status, since) VALUES (?, ?, ?, ?)", one,
                    other, int{FRIENDS}, call.now);
    }
}

// What the computer-run friends' keys were made of before they were random.
constexpr const char* GUESSABLE_KEY_PREFIX = "companion-";

namespace {

void seedEachCompanion(Store& db, const World& world, int64_t now) {
    for (const Companion& c : COMPANIONS) {
        // Done for companions already in the store too, so the register of computer players is
        // complete even where the player rows came first.
        db.run("INSERT OR IGNORE INTO computer_players (player_id) VALUES (?)", std::string(c.id));
        if (db.number("SELECT 1 FROM players WHERE player_id = ?", std::string(c.id))) {
            // A state kept from before the six-character codes: the companion takes its own code back.
            db.run("UPDATE players SET friend_code = ? WHERE player_id = ?", std::string(c.code), std::string(c.id));
            // One kept from when its key was made from its id, which anyone could send: the key becomes random,
            // and a token taken with the old one is void.
            const std::string guessable = std::string(GUESSABLE_KEY_PREFIX) + c.id;
            // The old key may be stored as it was or as its digest, so both forms are matched.
            // Once replaced, neither matches, and later starts leave the key and token alone.
            db.run("UPDATE players SET user_key = ?, token = '' WHERE player_id = ? AND user_key IN (?, ?)",
                   secretDigest(randomHex(16)), std::string(c.id), guessable, secretDigest(guessable));
            // Nothing below runs for a companion already present, so its records, pieces and event
            // progress are not inserted a second time.
            continue;
        }
        // The random key is stored only as its digest and its plain form is not kept. Having the
        // last area unlocked gives companions that area's friend limit.
        db.run(
            "INSERT INTO players (player_id, user_key, friend_code, made, user_name, picture_id, title_id, login_days, "
            "last_unlocked_map, created) VALUES (?, ?, ?, 1, ?, ?, 1, ?, ?, ?)",
            std::string(c.id), secretDigest(randomHex(16)), std::string(c.code), std::string(c.name), c.picture,
            c.stages, world.lastMapId(), now);
        // Stops early if the world has fewer stages than the table gives the companion, so no
        // record points to a stage that does not exist.
        for (int stageId = 1; stageId <= c.stages && world.stage(stageId); ++stageId) {
            const StageFacts* s = world.stage(stageId);
            // Companions clear with a score between the second and third star, a little higher each stage.
            int64_t score =
                s->starScore[1] + (s->starScore[2] - s->starScore[1]) * ((stageId * 7 + c.firstPiece) % 10) / 10;
            // Their best there lies just past three flags: a veteran's first good play passes it.
            if (stageId == c.topStage) score = s->starScore[2] + c.lead;
            // Stars alternate by stage number, three on odd and two on even, and are not worked
            // out from the score. Six stages therefore give three stages with three stars.
            db.run("INSERT INTO stage_records (player_id, stage_id, score, star, cleared_at) VALUES (?, ?, ?, ?, ?)",
                   std::string(c.id), stageId, score, 2 + (stageId % 2), now);
        }
        // Three pieces with consecutive ids at indexes 0 to 2; as these are not negative,
        // playerSummary shows them.
        for (int p = 0; p < 3; ++p) {
            db.run("INSERT INTO pieces (player_id, mipo_id, my_mipo_index) VALUES (?, ?, ?)", std::string(c.id),
                   c.firstPiece + p, p);
        }
        // On the sample event they have come a quarter as far as on the normal map.
        const auto& eventStages = world.masterData()["MastEventStage"].GetArray();
        // The division rounds down: 27 stages give 6 event stages, 14 give 3 and 4 give 1, cut
        // short if the event has fewer.
        for (int k = 0; k < c.stages / 4 && k < static_cast<int>(eventStages.Size()); ++k) {
            db.run(
                "INSERT INTO event_stage_records (player_id, event_id, event_stage_id, score, star) "
                "VALUES (?, ?, ?, ?, ?)",
                std::string(c.id), std::string(SAMPLE_EVENT_ID), eventStages[k]["eventStageId"].GetInt(),
                10000 * (k + 1), 2 + (k % 2));
        }
    }
}

}  // namespace

void seedCompanions(Store& db, const World& world, int64_t now) {
    // One transaction, written once at each start rather than once a row.
    db.begin();
    try {
        seedEachCompanion(db, world, now);
        db.commit();
    } catch (...) {
        // A failure undoes the whole seeding, so no companion is left with a player row but no
        // records, which the next start would take for complete. The error still reaches the
        // caller.
        db.rollback();
        throw;
    }
}

// Strangers get no row, which is what lets offerList recommend them. Rows already there are kept
// with their status and date, as the inserts ignore clashes.
void befriendCompanions(Call& call) {
    for (const Companion& c : COMPANIONS) {
        if (c.bond == Bond::Offers) {
            // One row, from the companion to the player, so it appears among the received offers
            // and can be answered with replyOffer like any other.
            call.db.run("INSERT OR IGNORE INTO friends (player_id, friend_id, status, since) VALUES (?, ?, ?, ?)",
                        std::string(c.id), call.playerId, int{OFFERED}, call.now);
        }
        if (c.bond != Bond::Friend) continue;
        // Both directions are written, as in befriend, but an existing row is left as it is rather
        // than replaced.
        for (auto [a, b] : {std::pair{call.playerId, std::string(c.id)}, std::pair{std::string(c.id), call.playerId}}) {
            call.db.run("INSERT OR IGNORE INTO friends (player_id, friend_id, status, since) VALUES (?, ?, ?, ?)", a, b,
                        int{FRIENDS}, call.now);
        }
    }
}

// The handlers take call.playerId as the acting player without a check of their own, so a new
// route here needs the token requirement as well.
std::vector<Route> friendRoutes() {
    return {
        {20, "/friend/friendList", NeedsToken, friendList},
        {21, "/friend/friendOfferList", NeedsToken, offerList},
        {22, "/friend/replyFriendOffer", NeedsToken, replyOffer},
        {23, "/friend/sendOffer", NeedsToken, sendOffer},
        {24, "/friend/stopOffer", NeedsToken, stopOffer},
        {25, "/friend/friendCancel", NeedsToken, cancelFriend},
        {26, "/friend/searchFriend", NeedsToken, searchFriend},
        {27, "/friend/requestClover", NeedsToken, requestClover},
        {28, "/friend/presentClover", NeedsToken, presentClover},
        {29, "/friend/requestMapUnlock", NeedsToken, requestMapUnlock},
        {30, "/friend/replyGift", NeedsToken, replyGift},
        {31, "/friend/stageOverTakeBrag", NeedsToken, overtakeBrag},
        {62, "/ranking/stageScoreRanking", NeedsToken, stageRanking},
    };
}

}  // namespace localserver
