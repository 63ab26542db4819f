// One row per player with the scalar state, and a table per list the player owns.
#include "Schema.h"

#include <string>
#include <tuple>
#include <vector>

#include "Players.h"
#include "Store.h"
#include "World.h"

namespace localserver {

namespace {

// Before keys were kept with their givers, a player's unlock keys were a bare count under item 701, gathered
// for the next area to open. Such a count becomes that many keys of unknown giver for that area, once.
void moveCountedUnlockKeys(Store& db) {
    // This asks only whether a counted row exists, so a state without any returns before a
    // transaction is opened. The DELETE below takes such rows away, which is why a second start
    // finds nothing to move. A row whose number is zero still leads on from here: it makes no keys
    // but is cleared with the rest.
    if (!db.number("SELECT 1 FROM items WHERE commodity_id = ? LIMIT 1", World::UNLOCK_KEY)) return;
    // The insert and the delete must take effect together. With the insert alone, the next start
    // would find the counts still there and make the same keys again; with the delete alone, the
    // players' keys would be gone.
    db.begin();
    try {
        // The recursive query turns a number into that many rows. It starts each player with one
        // row whose remaining is the count, then adds a row with one less until remaining is 1. A
        // player with last_unlocked_map 4 and a count of 3 gives (5, 3), (5, 2) and (5, 1), so
        // three keys for map 5. The test for number > 0 is needed because the starting row would
        // otherwise make one key from a count of zero. key_seq is left out, so SQLite numbers the
        // keys itself.
        db.run(R"sql(
WITH RECURSIVE counted(player_id, map_id, remaining) AS (
    SELECT i.player_id, p.last_unlocked_map + 1, i.number
    FROM items i JOIN players p ON p.player_id = i.player_id
    WHERE i.commodity_id = ? AND i.number > 0
    UNION ALL
    SELECT player_id, map_id, remaining - 1 FROM counted WHERE remaining > 1
)
INSERT INTO unlock_keys (player_id, map_id, from_player, gift_seq) SELECT player_id, map_id, '', 0 FROM counted
)sql",
               World::UNLOCK_KEY);
        // This has no test on number or on the player, so it also clears zero counts and counts
        // whose player has no row in players, which the join above passed over.
        db.run("DELETE FROM items WHERE commodity_id = ?", World::UNLOCK_KEY);
        db.commit();
    } catch (...) {
        db.rollback();
        // createSchema calls this outside its own try block, so the error goes straight on to its
        // caller and the later moves do not run.
        throw;
    }
}

// Friend codes were once the nine-digit player ids, longer than the search field takes. Each such player gets a
// code of six characters, once; the computer-run players get their own when they are seeded.
void shortenFriendCodes(Store& db) {
    // The ids are gathered in full before the first UPDATE. The query filters on friend_code, the
    // column being changed, and SQLite does not define whether a running SELECT sees rows altered
    // under it.
    std::vector<std::string> ids;
    // The length test finds the players still to be moved: once a player has a code of
    // FRIEND_CODE_LENGTH characters, later starts pass that player by. Ordering by created and
    // then by player_id gives the codes out in a repeatable order, even between players created at
    // the same moment.
    for (Query q = db.query("SELECT player_id FROM players WHERE length(friend_code) <> ? ORDER BY created, player_id",
                            static_cast<int64_t>(FRIEND_CODE_LENGTH));
         q.next();) {
        ids.push_back(q.text(0));
    }
    if (ids.empty()) return;
    db.begin();
    try {
        // The count is only a starting point for the numbers fed to friendCodeOf, chosen past the
        // number of existing players so that few tries are wasted. It does not promise a free
        // code; the loop below checks that.
        uint64_t n = static_cast<uint64_t>(db.number("SELECT COUNT(*) FROM players").value_or(0));
        for (const std::string& id : ids) {
            std::string code;
            // n is raised before each try and is not reset between players, so no number is tried
            // twice in one run. Codes given out earlier in this loop are already in the table and
            // are seen by the check, although they are not committed yet. With 40 players and the
            // code of 41 taken, the first player gets the code of 42 and the next begins at 43.
            // Without the check, a clash would break the UNIQUE rule on friend_code and undo the
            // whole batch.
            do {
                code = friendCodeOf(++n);
            } while (db.number("SELECT 1 FROM players WHERE friend_code = ?", code));
            db.run("UPDATE players SET friend_code = ? WHERE player_id = ?", code, id);
        }
        db.commit();
    } catch (...) {
        // One failure takes back the codes of the whole batch, so the players keep their former
        // codes and the next start begins again with the same list.
        db.rollback();
        throw;
    }
}

// States written before keys and tokens were kept as digests held both in the clear. Each becomes its digest, so
// that every player's key and login still open the same account; the kept answers that carry a token or a key are
// dropped, as no resend of them could be served (their token was replaced), and the others are kept as they are.
constexpr int64_t SECRETS_AS_DIGESTS = 1;

// The work must be done exactly once, because nothing in a stored value tells a digest from a
// plain key. A second pass would make digests of digests, and the token check in Impl::answer,
// which compares the stored text with one digest of the sent token, would then turn everybody
// away. The mark in user_version is what prevents that.
void digestSecrets(Store& db) {
    // SQLite keeps user_version in the database file and reports 0 until it is set, so a new state
    // goes through here as well: it has no players to change and only receives the mark. The
    // comparison is >= so that a state marked with a higher number is left alone too.
    if (db.number("PRAGMA user_version").value_or(0) >= SECRETS_AS_DIGESTS) return;
    std::vector<std::tuple<std::string, std::string, std::string>> plain;
    // Every key and token is read into memory first, so each digest is made from the value as it
    // stood before the updates, and no row is changed while the query is still walking the table.
    for (Query q = db.query("SELECT player_id, user_key, token FROM players"); q.next();)
        plain.emplace_back(q.text(0), q.text(1), q.text(2));
    db.begin();
    try {
        for (const auto& [id, key, token] : plain) {
            // A player without a token must stay without one. Impl::answer refuses a stored token
            // that is empty, whereas a digest made from nothing is a text of its own and would get
            // past that test.
            db.run("UPDATE players SET user_key = ?, token = ? WHERE player_id = ?", secretDigest(key),
                   token.empty() ? std::string() : secretDigest(token), id);
        }
        // CREATE TABLE IF NOT EXISTS leaves an existing replies table as it is, so an older one
        // lacks this column, while a newly created one has it and would make ALTER TABLE fail on a
        // duplicate name. The default of 0 marks the rows already there as plain text, which is
        // how Impl::answer knows to send them without opening them.
        if (!db.number("SELECT COUNT(*) FROM pragma_table_info('replies') WHERE name = 'sealed'").value_or(0))
            db.script("ALTER TABLE replies ADD COLUMN sealed INTEGER NOT NULL DEFAULT 0");
        // instr gives a position counted from 1, or 0 when the text is absent. The names are
        // searched for with their quotation marks, so a JSON member called token is found but a
        // message that merely contains the word is not. The search can only work on unsealed rows,
        // whose text is readable, hence the test on sealed.
        db.run(
            "DELETE FROM replies WHERE sealed = 0 AND (instr(answer, '\"token\"') > 0 OR instr(answer, "
            "'\"userKey\"') > 0)");
        db.script(("PRAGMA user_version = " + std::to_string(SECRETS_AS_DIGESTS)).c_str());
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace

// This can run on every start, since tables that exist are skipped. For the same reason, an edit
// to a column in the text below reaches new states only. An existing state needs a step of its
// own, as digestSecrets does for the sealed column.
void createSchema(Store& db) {
    // One transaction: a new state's tables are written once, not once a table.
    db.begin();
    try {
        // No foreign keys are declared, so nothing in the database removes a player's rows from
        // the other tables when the row in players goes; code that deletes has to cover each
        // table. Lists have a composite primary key, mostly beginning with player_id, which lets
        // INSERT OR REPLACE overwrite an entry instead of doubling it. plays numbers its rows with
        // AUTOINCREMENT, so a play_seq is never reused. Tables such as drops and play_extras have
        // play_seq as their whole key and must be given the number by the code that writes them.
        db.script(R"sql(
CREATE TABLE IF NOT EXISTS players (
    player_id TEXT PRIMARY KEY,
    user_key TEXT NOT NULL UNIQUE,
    token TEXT NOT NULL DEFAULT '',
    made INTEGER NOT NULL DEFAULT 0,
    user_name TEXT NOT NULL DEFAULT '',
    friend_code TEXT NOT NULL UNIQUE,
    picture_id INTEGER NOT NULL DEFAULT 1,
    title_id INTEGER NOT NULL DEFAULT 0,
    ruby INTEGER NOT NULL DEFAULT 0,
    free_ruby INTEGER NOT NULL DEFAULT 0,
    coin INTEGER NOT NULL DEFAULT 0,
    clover INTEGER NOT NULL DEFAULT 0,
    next_clover_time INTEGER NOT NULL DEFAULT 0,
    unlimited_clover_end INTEGER NOT NULL DEFAULT 0,
    gacha_point INTEGER NOT NULL DEFAULT 0,
    active_skill_point INTEGER NOT NULL DEFAULT 0,
    last_unlocked_map INTEGER NOT NULL DEFAULT 1,
    my_mipo_count INTEGER NOT NULL DEFAULT 3,
    score_up_mipo INTEGER NOT NULL DEFAULT 0,
    login_days INTEGER NOT NULL DEFAULT 0,
    last_login_day INTEGER NOT NULL DEFAULT -1,
    next_rolling_time INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS titles (
    player_id TEXT NOT NULL,
    title_id INTEGER NOT NULL,
    PRIMARY KEY (player_id, title_id)
);
CREATE TABLE IF NOT EXISTS skip_tickets (
    player_id TEXT PRIMARY KEY,
    count INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS trial_stages (
    player_id TEXT NOT NULL,
    stage_no INTEGER NOT NULL,
    star INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, stage_no)
);
-- The last answer of each player's, for a resend of its request; sealed unless it was kept by an older build.
CREATE TABLE IF NOT EXISTS replies (
    player_id TEXT PRIMARY KEY,
    comm_seq INTEGER NOT NULL,
    digest TEXT NOT NULL,
    answer TEXT NOT NULL,
    sealed INTEGER NOT NULL DEFAULT 0
);
-- Keys of a player's game data handed to a device that proved its sign-in, by digest; taken once the device chose
-- that data, and from then on a key of the account like its own.
CREATE TABLE IF NOT EXISTS handed_keys (
    key_digest TEXT PRIMARY KEY,
    player_id TEXT NOT NULL,
    offered_to TEXT NOT NULL,
    made INTEGER NOT NULL,
    taken INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS items (
    player_id TEXT NOT NULL,
    commodity_id INTEGER NOT NULL,
    number INTEGER NOT NULL,
    PRIMARY KEY (player_id, commodity_id)
);
CREATE TABLE IF NOT EXISTS unlock_keys (
    key_seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    map_id INTEGER NOT NULL,
    from_player TEXT NOT NULL,
    gift_seq INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS stage_records (
    player_id TEXT NOT NULL,
    stage_id INTEGER NOT NULL,
    score INTEGER NOT NULL DEFAULT 0,
    star INTEGER NOT NULL DEFAULT 0,
    continue_count INTEGER NOT NULL DEFAULT 0,
    cleared_at INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, stage_id)
);
CREATE TABLE IF NOT EXISTS plays (
    play_seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    stage_id INTEGER NOT NULL,
    keep_data TEXT NOT NULL,
    clover_spent INTEGER NOT NULL,
    started INTEGER NOT NULL,
    finished INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS pieces (
    player_id TEXT NOT NULL,
    mipo_id INTEGER NOT NULL,
    level INTEGER NOT NULL DEFAULT 1,
    skill_level INTEGER NOT NULL DEFAULT 1,
    my_mipo_index INTEGER NOT NULL DEFAULT -1,
    got_at INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, mipo_id)
);
CREATE TABLE IF NOT EXISTS decks (
    player_id TEXT NOT NULL,
    deck_id INTEGER NOT NULL,
    mipo1 INTEGER NOT NULL, mipo2 INTEGER NOT NULL, mipo3 INTEGER NOT NULL,
    background INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, deck_id)
);
CREATE TABLE IF NOT EXISTS tutorials (
    player_id TEXT NOT NULL,
    tutorial_id INTEGER NOT NULL,
    PRIMARY KEY (player_id, tutorial_id)
);
CREATE TABLE IF NOT EXISTS gacha_draws (
    player_id TEXT NOT NULL,
    gacha_id INTEGER NOT NULL,
    day INTEGER NOT NULL,
    count INTEGER NOT NULL,
    total INTEGER NOT NULL,
    PRIMARY KEY (player_id, gacha_id)
);
-- Single draws of each gacha, which alone end its first-draw price: a ten-draw does not count.
CREATE TABLE IF NOT EXISTS gacha_single_draws (
    player_id TEXT NOT NULL,
    gacha_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (player_id, gacha_id)
);
CREATE TABLE IF NOT EXISTS box_gacha (
    player_id TEXT NOT NULL,
    gacha_id INTEGER NOT NULL,
    mipo_id INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    drawn INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, gacha_id, slot)
);
CREATE TABLE IF NOT EXISTS gifts (
    gift_seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    gift_type INTEGER NOT NULL,
    commodity_id INTEGER NOT NULL,
    param_id INTEGER NOT NULL DEFAULT 0,
    map_id INTEGER NOT NULL DEFAULT 0,
    amount INTEGER NOT NULL,
    message TEXT NOT NULL DEFAULT '',
    from_player TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL,
    expires INTEGER NOT NULL,
    taken INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS friends (
    player_id TEXT NOT NULL,
    friend_id TEXT NOT NULL,
    status INTEGER NOT NULL,
    since INTEGER NOT NULL,
    PRIMARY KEY (player_id, friend_id)
);
CREATE TABLE IF NOT EXISTS sends (
    player_id TEXT NOT NULL,
    to_player TEXT NOT NULL,
    send_type INTEGER NOT NULL,
    map_id INTEGER NOT NULL DEFAULT 0,
    day INTEGER NOT NULL,
    PRIMARY KEY (player_id, to_player, send_type, map_id)
);
-- The best score played on each stage in each game month, the month named by the moment it began.
CREATE TABLE IF NOT EXISTS monthly_bests (
    stage_id INTEGER NOT NULL,
    month INTEGER NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (stage_id, month)
);
CREATE TABLE IF NOT EXISTS event_stage_records (
    player_id TEXT NOT NULL,
    event_id TEXT NOT NULL,
    event_stage_id INTEGER NOT NULL,
    score INTEGER NOT NULL DEFAULT 0,
    star INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, event_id, event_stage_id)
);
CREATE TABLE IF NOT EXISTS event_rewards (
    player_id TEXT NOT NULL,
    event_id TEXT NOT NULL,
    event_sub_id INTEGER NOT NULL,
    reward_box_id INTEGER NOT NULL,
    reward_index INTEGER NOT NULL,
    PRIMARY KEY (player_id, event_id, event_sub_id, reward_box_id, reward_index)
);
CREATE TABLE IF NOT EXISTS missions (
    player_id TEXT NOT NULL,
    mission_kind INTEGER NOT NULL,
    mission_id INTEGER NOT NULL,
    progress INTEGER NOT NULL DEFAULT 0,
    rewarded INTEGER NOT NULL DEFAULT 0,
    day INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, mission_kind, mission_id)
);
CREATE TABLE IF NOT EXISTS ad_views (
    player_id TEXT NOT NULL,
    ad_type INTEGER NOT NULL,
    day INTEGER NOT NULL,
    times INTEGER NOT NULL,
    next_time INTEGER NOT NULL,
    PRIMARY KEY (player_id, ad_type)
);
CREATE TABLE IF NOT EXISTS links (
    provider TEXT NOT NULL,
    account TEXT NOT NULL,
    player_id TEXT NOT NULL,
    PRIMARY KEY (provider, account)
);
CREATE TABLE IF NOT EXISTS drops (
    play_seq INTEGER PRIMARY KEY,
    material_id INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS materials (
    player_id TEXT NOT NULL,
    material_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (player_id, material_id)
);
CREATE TABLE IF NOT EXISTS garden_steps (
    player_id TEXT NOT NULL,
    mipo_id INTEGER NOT NULL,
    line_no INTEGER NOT NULL,
    step_no INTEGER NOT NULL,
    PRIMARY KEY (player_id, mipo_id, line_no, step_no)
);
CREATE TABLE IF NOT EXISTS piece_growth (
    player_id TEXT NOT NULL,
    mipo_id INTEGER NOT NULL,
    add_score INTEGER NOT NULL DEFAULT 0,
    add_limit INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, mipo_id)
);
CREATE TABLE IF NOT EXISTS backgrounds (
    player_id TEXT NOT NULL,
    mipo_id INTEGER NOT NULL,
    got_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, mipo_id)
);
CREATE TABLE IF NOT EXISTS room_choice (
    player_id TEXT PRIMARY KEY,
    mipo_id INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS fest_scores (
    player_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    term INTEGER NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (player_id, seq, term)
);
CREATE TABLE IF NOT EXISTS fest_claims (
    player_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    kind TEXT NOT NULL,
    PRIMARY KEY (player_id, seq, kind)
);
CREATE TABLE IF NOT EXISTS fest_point_rewards (
    player_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    sub_id INTEGER NOT NULL,
    box_id INTEGER NOT NULL,
    idx INTEGER NOT NULL,
    PRIMARY KEY (player_id, seq, sub_id, box_id, idx)
);
CREATE TABLE IF NOT EXISTS campaign_claims (
    player_id TEXT NOT NULL,
    code TEXT NOT NULL,
    PRIMARY KEY (player_id, code)
);
CREATE TABLE IF NOT EXISTS dojo_levels (
    player_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    level INTEGER NOT NULL,
    steps INTEGER NOT NULL,
    PRIMARY KEY (player_id, seq)
);
CREATE TABLE IF NOT EXISTS event_points (
    player_id TEXT NOT NULL,
    event_id TEXT NOT NULL,
    points INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, event_id)
);
-- The period of the sample event that a player's records of it belong to; ended_claims while the player has not
-- played a stage of that period since the one before ended.
CREATE TABLE IF NOT EXISTS event_periods (
    player_id TEXT NOT NULL,
    event_id TEXT NOT NULL,
    period_seq INTEGER NOT NULL,
    ended_claims INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, event_id)
);
CREATE TABLE IF NOT EXISTS event_plays (
    play_seq INTEGER PRIMARY KEY,
    kind INTEGER NOT NULL,
    event_id TEXT NOT NULL,
    term INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS dojo_plays (
    play_seq INTEGER PRIMARY KEY,
    seq INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS dojo_results (
    player_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    PRIMARY KEY (player_id, seq)
);
CREATE TABLE IF NOT EXISTS pack_purchases (
    player_id TEXT NOT NULL,
    pack_sale_id TEXT NOT NULL,
    buy_count INTEGER NOT NULL,
    PRIMARY KEY (player_id, pack_sale_id)
);
CREATE TABLE IF NOT EXISTS invites (
    invitee_id TEXT NOT NULL,
    inviter_id TEXT NOT NULL,
    event_id TEXT NOT NULL,
    ordinal INTEGER NOT NULL DEFAULT 0,
    friend_status INTEGER NOT NULL DEFAULT 0,
    lists_full INTEGER NOT NULL DEFAULT 0,
    told INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (invitee_id, event_id)
);
-- When the player last looked at the friend offers received; later ones count on the friend badge.
CREATE TABLE IF NOT EXISTS offers_seen (
    player_id TEXT PRIMARY KEY,
    seen_at INTEGER NOT NULL
);
-- What the offer wall paid a player: the gift it went to the box as, and whether the game has been told.
CREATE TABLE IF NOT EXISTS offerwall_rewards (
    gift_seq INTEGER PRIMARY KEY,
    player_id TEXT NOT NULL,
    commodity_id INTEGER NOT NULL,
    amount INTEGER NOT NULL,
    told INTEGER NOT NULL DEFAULT 0
);
-- The reward-bag periods whose bags the game has asked for: only a bag the map shows is paid when it is reached.
CREATE TABLE IF NOT EXISTS bags_shown (
    player_id TEXT NOT NULL,
    period_seq INTEGER NOT NULL,
    PRIMARY KEY (player_id, period_seq)
);
-- Pre-stage items a watched video has earned and no stage start has taken yet.
CREATE TABLE IF NOT EXISTS video_items (
    player_id TEXT NOT NULL,
    commodity_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (player_id, commodity_id)
);
-- The computer-run players: their keys are random like everyone's, so they are known by this list.
CREATE TABLE IF NOT EXISTS computer_players (
    player_id TEXT PRIMARY KEY
);
-- What a play was given on top of its stage: the moves of its moves-up items and continues, and the puzzle items
-- used in it; the ceiling of its result counts them.
CREATE TABLE IF NOT EXISTS play_extras (
    play_seq INTEGER PRIMARY KEY,
    moves INTEGER NOT NULL DEFAULT 0,
    items_used INTEGER NOT NULL DEFAULT 0
);
-- The continues bought for a play: the first, then the second, and no more.
CREATE TABLE IF NOT EXISTS play_continues (
    play_seq INTEGER PRIMARY KEY,
    count INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS play_powers (
    play_seq INTEGER PRIMARY KEY,
    score_ups INTEGER NOT NULL DEFAULT 0,
    skills_used INTEGER NOT NULL DEFAULT 0,
    skill_coins INTEGER NOT NULL DEFAULT 0,
    skill_moves INTEGER NOT NULL DEFAULT 0,
    skill_score INTEGER NOT NULL DEFAULT 0,
    skill_factor INTEGER NOT NULL DEFAULT 100
);
CREATE TABLE IF NOT EXISTS error_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    at INTEGER NOT NULL,
    text TEXT NOT NULL
);
)sql");
        // The tables are committed before the moves start because each move opens its own
        // transaction, and SQLite does not allow a BEGIN inside another. The tables therefore stay
        // even when a move fails.
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    // The moves come after the tables because an older state may have lacked unlock_keys or
    // replies until now. Each one tests for itself whether it has work left, so after a failure
    // the next start passes over those that finished and takes up the one that did not.
    moveCountedUnlockKeys(db);
    shortenFriendCodes(db);
    digestSecrets(db);
}

}  // namespace localserver
