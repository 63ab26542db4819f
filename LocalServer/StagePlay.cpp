// A stage from start to result: clovers and pre-stage items charged, the result checked against its digest and
// recorded, skills and items during play, and the area unlock.
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "StagePlay.h"

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

constexpr int LOTTED_KINDS = 6;
constexpr int CONTINUE_MOVES = 5;
constexpr int MAX_SKILL_POINT = 100;
constexpr int MATERIAL_DROP_TAPS = 8;  // taps into a play before its one garden material drops

constexpr int SCORE_UP_ITEM = 301;
constexpr int MOVES_UP_ITEM = 304;
constexpr int MOVES_UP_MOVES = 3;  // what one moves-up item adds, as its note says

bool isPreStageItem(int id) {
    return id >= 301 && id <= 304;
}
bool isPuzzleItem(int id) {
    return id >= 401 && id <= 403;
}

std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    return hexOf(digest, size);
}

// The digest the client sends with a result: the play's values in decimal, then the keep data of its start.
std::string resultDigest(int64_t score, int64_t skillCoin, int64_t gimmickCoin, int64_t eventPoint, int64_t star,
                         int64_t resultType, const std::string& keepData) {
    return md5Hex(std::to_string(score) + std::to_string(skillCoin) + std::to_string(gimmickCoin) +
                  std::to_string(eventPoint) + std::to_string(star) + std::to_string(resultType) + keepData);
}

int recordStar(Call& call, int stageId) {
    return static_cast<int>(
        call.db.number("SELECT star FROM stage_records WHERE player_id = ? AND stage_id = ?", call.playerId, stageId)
            .value_or(0));
}

// A stage is open when its area is unlocked and it is the first stage or follows a cleared one.
void checkPlayable(Call& call, const StageFacts& stage) {
    if (stage.mapId > lastUnlockedMap(call)) throw Refusal(ResultCode::InvalidRequest, "area still locked");
    if (stage.stageId > 1 && recordStar(call, stage.stageId) == 0 && recordStar(call, stage.stageId - 1) == 0) {
        throw Refusal(ResultCode::InvalidRequest, "previous stage not cleared");
    }
}

// The pieces on the board: the chosen companions first, then the other owned pieces, then the rest of the world.
Json lotted(Call& call) {
    std::vector<int> ids;
    auto take = [&](int id) {
        if (ids.size() < LOTTED_KINDS && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (Query q = call.db.query(
             "SELECT mipo_id FROM pieces WHERE player_id = ? ORDER BY my_mipo_index < 0, my_mipo_index, mipo_id",
             call.playerId);
         q.next();) {
        take(q.i32(0));
    }
    for (int id : call.world.starterPieces()) take(id);
    for (auto& [id, piece] : call.world.pieces()) take(id);
    Json list = array();
    for (int id : ids) list.PushBack(id, call.a());
    return list;
}

struct Play {
    int64_t seq = 0;
    int stageId = 0;
    std::string keepData;
    int cloverSpent = 0;
};

Play openPlay(Call& call, int64_t seq) {
    Query q = call.db.query(
        "SELECT stage_id, keep_data, clover_spent FROM plays WHERE play_seq = ? AND player_id = ? AND finished = 0",
        seq, call.playerId);
    if (!q.next()) throw Refusal(ResultCode::InvalidRequest, "no such play in progress");
    return Play{seq, q.i32(0), q.text(1), q.i32(2)};
}

// What one play can earn at most, worked out from its stage, the masters and what the play was given and used. Each
// deletion is taken at its largest: every cell of the stage's board deleted at once, each piece at the best score
// the player's pieces have with every score-up the play had, and the chain bonus of the whole board. A tap that
// joins special pieces adds the drum bonus, the sum of their factors in percent: at most every cell a special piece
// of the largest factor, and never past the cap. The deletions are the taps (with the moves given and those a skill
// or a balloon adds), two for each skill used, one for each puzzle item and the clear's two rounds of special
// pieces. An honest play stays below each figure; a result above one was not played.
constexpr int64_t UNOWNED_PIECE_SCORE = 50;  // what a piece the player lacks scores, and the floor of a gimmick's
constexpr int64_t GIMMICK_MOST_HITS = 15;    // the most hits one gimmick counts as
constexpr int FIRST_GIMMICK = 101, LAST_GIMMICK = 9999;
constexpr int64_t DRUM_PERCENT_CAP = 999;  // the drum bonus is capped there
constexpr int64_t CHOSEN_PIECES = 3;       // a tap left at the clear pays ten times their scores
constexpr int64_t TAP_LEFT_FACTOR = 10;
constexpr int64_t DRINK_PERCENT = 10;       // each score-up item adds a tenth of the play's score at its end
constexpr int64_t FEST_BONUS_PERCENT = 15;  // the fest's score-up bonus at its top step
constexpr int64_t CLEAR_ROUNDS = 2;         // the special pieces left, then the taps turned into them
constexpr int64_t DELETIONS_A_SKILL = 2;
constexpr int64_t SKILL_COINS_A_PIECE = 10;  // the coin skill pays 10 a piece, the drum-or-coin skill 5 at once
constexpr int64_t DRUM_OR_COIN_COINS = 5;
constexpr int64_t COOKIE_WIN_COINS = 50;  // one fortune cookie of a play may win; the others pay 5 each
constexpr int64_t COOKIE_COINS = 5;
constexpr int FORTUNE_COOKIE = 1801;
constexpr int BALLOON_DRAWN = 900, BALLOON_LAST = 909;  // a balloon adds 1 to 9 moves
constexpr int64_t MOST_BALLOON_MOVES = 9;
constexpr int WALKING_PIECE = 11, WALKING_SPECIAL_PIECE = 21;  // pieces a stage's missions walk to its goal
constexpr int64_t GOAL_FACTOR = 10;  // an arrival pays ten times its score a tap left, doubling with each arrival
constexpr int64_t MOST_GOAL_DOUBLINGS = 31;  // past the largest score a result can carry
constexpr int64_t JUICER_BONUS = 500;        // a fruit in the juicer pays this a tap left

enum SkillType : int {
    SCORE_UP_FIRST = 1,
    SCORE_UP_LAST = 6,
    MOVES_UP = 11,
    DELETE_NEIGHBOUR = 401,
    MELT_CHOCOLATE = 402,
    DRUM_OR_COIN = 211,
    COIN = 501,
};

// A piece's active skill: its type and the largest values its growth rows give, the first as a percentage too.
struct SkillReach {
    int type = 0;
    int64_t mostValue = 0, mostValue2 = 0, mostPercent = 100;
};
SkillReach skillReach(const World& world, int mipoId) {
    const Json& master = world.masterData();
    SkillReach reach;
    int skillId = 0, growthId = 0;
    for (const auto& m : master["MastMipo"].GetArray()) {
        if (m["mipoId"].GetInt() != mipoId) continue;
        skillId = m["activeSkillId"].GetInt();
        growthId = m["activeSkillGrowthId"].GetInt();
    }
    for (const auto& s : master["MastMipoSkill"].GetArray()) {
        if (s["skillId"].GetInt() == skillId) reach.type = s["type"].GetInt();
    }
    for (const auto& g : master["MastMipoSkillGrowth"].GetArray()) {
        if (g["skillGrowthId"].GetInt() != growthId) continue;
        const double value = g["effectVal"].GetDouble();
        reach.mostValue = std::max(reach.mostValue, static_cast<int64_t>(value));
        reach.mostValue2 = std::max(reach.mostValue2, static_cast<int64_t>(g["effectVal2"].GetDouble()));
        reach.mostPercent = std::max(reach.mostPercent, static_cast<int64_t>(std::ceil(value * 100)));
    }
    return reach;
}

struct Ceiling {
    int64_t taps = 0;
    int64_t score = 0;
    int64_t skillCoin = 0;
    int64_t gimmickCoin = 0;
};

// What a play was given and what it used, as the server counted them.
struct PlayPowers {
    int64_t givenMoves = 0, itemsUsed = 0, scoreUps = 0;
    int64_t skillsUsed = 0, skillCoins = 0, skillMoves = 0, skillScore = 0;
    int64_t skillPercent = 100;  // the largest score-up a skill used put on a piece
};

PlayPowers powersOf(Call& call, int64_t playSeq) {
    PlayPowers p;
    Query extras = call.db.query("SELECT moves, items_used FROM play_extras WHERE play_seq = ?", playSeq);
    if (extras.next()) {
        p.givenMoves = extras.i64(0);
        p.itemsUsed = extras.i64(1);
    }
    Query powers = call.db.query(
        "SELECT score_ups, skills_used, skill_coins, skill_moves, skill_score, skill_factor FROM play_powers "
        "WHERE play_seq = ?",
        playSeq);
    if (powers.next()) {
        p.scoreUps = powers.i64(0);
        p.skillsUsed = powers.i64(1);
        p.skillCoins = powers.i64(2);
        p.skillMoves = powers.i64(3);
        p.skillScore = powers.i64(4);
        p.skillPercent = std::max<int64_t>(100, powers.i64(5));
    }
    return p;
}

// The best score one of the player's pieces has now, without score-ups: its master's base and growth at its level
// and what the garden added; a piece the player lacks scores 50.
int64_t bestPieceScore(Call& call) {
    std::map<int, std::pair<int64_t, int64_t>> masters;  // base and growth by piece
    for (const auto& m : call.world.masterData()["MastMipo"].GetArray()) {
        masters[m["mipoId"].GetInt()] = {m["baseScore"].GetInt64(), m["growthScore"].GetInt64()};
    }
    int64_t best = UNOWNED_PIECE_SCORE;
    for (Query q =
             call.db.query("SELECT p.mipo_id, p.level, COALESCE(g.add_score, 0) FROM pieces p LEFT JOIN piece_growth g "
                           "ON g.player_id = p.player_id AND g.mipo_id = p.mipo_id WHERE p.player_id = ?",
                           call.playerId);
         q.next();) {
        auto m = masters.find(q.i32(0));
        if (m == masters.end()) continue;
        best = std::max(best, m->second.first + m->second.second * std::max<int64_t>(0, q.i64(1) - 1) +
                                  std::max<int64_t>(0, q.i64(2)));
    }
    return best;
}

// The gimmicks the stage's tables put on its board: how many of an id range are placed, and whether any can be
// added during the play (by the stage, or by its boss).
struct Placed {
    int64_t count = 0;
    bool added = false;
};
Placed placedGimmicks(Call& call, PlayKind kind, int stageId, int bossId, int first, int last) {
    const Json& master = call.world.masterData();
    const bool event = kind == PlayKind::Event;
    const char* idName = event ? "eventStageId" : "stageId";
    Placed placed;
    auto inRange = [&](const Json& row) {
        const int id = row["gimmickId"].GetInt();
        return id >= first && id <= last;
    };
    for (const auto& row : master[event ? "MastEventStageSet" : "MastStageSet"].GetArray()) {
        if (row[idName].GetInt() == stageId && inRange(row)) ++placed.count;
    }
    const char* adds = event ? "MastEventStageAddGimmick" : "MastStageAddGimmick";
    if (master.HasMember(adds)) {
        for (const auto& row : master[adds].GetArray()) {
            if (row.HasMember(idName) && row[idName].GetInt() == stageId && inRange(row)) placed.added = true;
        }
    }
    for (const auto& row : master["MastBossAddGimmick"].GetArray()) {
        if (bossId != 0 && row["bossId"].GetInt() == bossId && inRange(row)) placed.added = true;
    }
    return placed;
}

Ceiling ceilingOf(Call& call, const StageFacts& stage, PlayKind kind, int64_t playSeq) {
    const PlayPowers powers = powersOf(call, playSeq);
    int bossId = 0;
    for (const auto& row :
         call.world.masterData()[kind == PlayKind::Event ? "MastEventStageSet" : "MastStageSet"].GetArray()) {
        if (row[kind == PlayKind::Event ? "eventStageId" : "stageId"].GetInt() == stage.stageId &&
            row["bossId"].GetInt() != 0) {
            bossId = row["bossId"].GetInt();
        }
    }
    const int64_t cells = stage.cells;
    const Placed balloons = placedGimmicks(call, kind, stage.stageId, bossId, BALLOON_DRAWN, BALLOON_LAST);
    const Placed cookies = placedGimmicks(call, kind, stage.stageId, bossId, FORTUNE_COOKIE, FORTUNE_COOKIE);
    const Placed gimmicks = placedGimmicks(call, kind, stage.stageId, bossId, FIRST_GIMMICK, LAST_GIMMICK);
    const bool anyGimmick = gimmicks.count > 0 || gimmicks.added;
    Ceiling c;
    const int64_t moves = stage.moveCount + powers.givenMoves + powers.skillMoves;
    // Balloons added during the play could come with every move, each lying on any cell.
    const int64_t balloonMoves = MOST_BALLOON_MOVES * (balloons.added ? cells * moves : balloons.count);
    c.taps = moves + balloonMoves;
    const int64_t deletions = c.taps + DELETIONS_A_SKILL * powers.skillsUsed + powers.itemsUsed + CLEAR_ROUNDS;

    // A piece's score: the best of the player's, doubled as the score-up piece or raised by half as a fest's
    // boosted piece, then raised by the largest score-up a skill of the play gave.
    const int64_t piece = bestPieceScore(call);
    const bool scoreUpPiece =
        call.db.number("SELECT score_up_mipo FROM players WHERE player_id = ?", call.playerId).value_or(0) != 0;
    const int64_t raised = scoreUpPiece ? 2 * piece : kind == PlayKind::Fest ? (piece * 3 + 1) / 2 : piece;
    const int64_t skilled = raised * powers.skillPercent / 100 + 1;
    // A cell holds a piece or a special piece, and on a stage with gimmicks an inner and an outer gimmick too.
    const int64_t counted = cells * (anyGimmick ? 3 : 1);
    const int64_t gimmickHits = anyGimmick ? 2 * cells * GIMMICK_MOST_HITS * piece : 0;
    const int64_t base = cells * skilled + gimmickHits;
    // The chain bonus of the whole board as one kind, with one step more for each other kind on it.
    const int64_t chain = (counted + LOTTED_KINDS) * piece + piece * counted * (counted + 1) / 2;
    // The special pieces' largest factor: the boss factor of a deletion on a boss stage, and the drum bonus's step.
    int64_t specialFactor = 0;
    for (const auto& row : call.world.masterData()["MastSupermipoBossFactor"].GetArray()) {
        specialFactor = std::max<int64_t>(specialFactor, row["factor"].GetInt());
    }
    const bool boss = bossId != 0 || stage.bossHitPoints > 0;
    const int64_t bossFactor = boss ? specialFactor : 0;
    const int64_t plain = base + chain + bossFactor * piece * counted / 10;
    const int64_t drumPercent = std::min(DRUM_PERCENT_CAP, cells * specialFactor);
    // The boss combo grows with the hits in a row, one more for each deletion.
    const int64_t combo = boss ? skilled * deletions : 0;
    const int64_t deletionsScore = deletions * (plain + combo) + c.taps * (plain * drumPercent / 100);
    // The taps left at the clear are shown on their own and again in the next deletion's total.
    const int64_t tapsLeft = 2 * c.taps * TAP_LEFT_FACTOR * CHOSEN_PIECES * raised;
    // Walking pieces pay on reaching the goal, as often as the stage's missions ask for them; fruit pays in a juicer.
    int64_t arrivals = 0;
    const bool event = kind == PlayKind::Event;
    for (const auto& row : call.world.masterData()[event ? "MastEventStageMission" : "MastStageMission"].GetArray()) {
        const int gimmick = row["gimmickId"].GetInt();
        if (row[event ? "eventStageId" : "stageId"].GetInt() == stage.stageId &&
            (gimmick == WALKING_PIECE || gimmick == WALKING_SPECIAL_PIECE)) {
            arrivals += std::max(0, row["count"].GetInt());
        }
    }
    const int64_t goals = ((int64_t{1} << std::min(arrivals, MOST_GOAL_DOUBLINGS)) - 1) * c.taps * GOAL_FACTOR * raised;
    const int64_t juice = anyGimmick ? counted * deletions * c.taps * JUICER_BONUS : 0;
    int64_t score = deletionsScore + tapsLeft + goals + juice + powers.skillScore;
    score += score * DRINK_PERCENT * powers.scoreUps / 100;
    if (kind == PlayKind::Fest) score += score * FEST_BONUS_PERCENT / 100;
    c.score = score;
    c.skillCoin = powers.skillCoins;
    const int64_t cookieCount = cookies.added ? cells * deletions : cookies.count;
    c.gimmickCoin = cookieCount > 0 ? COOKIE_WIN_COINS + COOKIE_COINS * (cookieCount - 1) : 0;
    return c;
}

void stagePlay(Call& call) {
    int stageId = call.i32("stageId");
    const StageFacts* stage = call.world.stage(stageId);
    if (stage == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such stage");
    checkPlayable(call, *stage);
    call.put("stagePlaySeq", startPlay(call, stageId));
}

// The farthest stage the player has cleared, 0 before any.
int farthestCleared(Call& call) {
    return static_cast<int>(
        call.db.number("SELECT MAX(stage_id) FROM stage_records WHERE player_id = ? AND star > 0", call.playerId)
            .value_or(0));
}

// The best score played on the stage this game month: the month's best plays, the records first set in the month,
// and the records of the computer-run friends, who play every month.
int64_t monthlyBest(Call& call, int stageId) {
    const int64_t month = gameMonthStart(call.now);
    int64_t played =
        call.db.number("SELECT score FROM monthly_bests WHERE stage_id = ? AND month = ?", stageId, month).value_or(0);
    int64_t held = call.db
                       .number(
                           "SELECT MAX(score) FROM stage_records WHERE stage_id = ? AND (cleared_at >= ? OR "
                           "player_id IN (SELECT player_id FROM computer_players))",
                           stageId, month)
                       .value_or(0);
    return std::max(played, held);
}

// The lists a stage's end brings: the bag won by reaching the next stage rides in "mapPouchEventInfoList".
void putStageLists(Call& call, int reachedStageId = 0) {
    call.put("mapUnlockKey", unlockKeyRows(call));
    call.put("packNoticeList", array());
    Json bags = array();
    std::vector<int> bagged = bagStages(call.world);
    if (std::find(bagged.begin(), bagged.end(), reachedStageId) != bagged.end()) {
        Json row = object();
        row.AddMember("mapPouchEventSeq", campaignPeriod(call.now).seq, call.a());
        row.AddMember("stageId", reachedStageId, call.a());
        row.AddMember("rewardList", bagRewards(call.a()), call.a());
        bags.PushBack(row, call.a());
    }
    call.put("mapPouchEventInfoList", std::move(bags));
    call.put("trialStageInfoList", trialStageInfo(call));
    putFriendList(call);
    putAreaMissionProgress(call);
}

// The end of every stage result's answer: the rewards, the balances, the record flags and the lists.
struct RecordFlags {
    bool hiScore = false, worldRecord = false, monthlyBest = false;
};
void putResultAnswer(Call& call, Json&& rewards, RecordFlags flags, int reachedStageId = 0) {
    const Wallet w = wallet(call);
    call.put("rewardList", std::move(rewards));
    call.put("coin", w.coin);
    call.put("clover", w.clover);
    call.put("hiScoreUpdateFlg", flags.hiScore ? 1 : 0);
    call.put("worldRecordUpdateFlg", flags.worldRecord ? 1 : 0);
    call.put("monthlyBestScoreUpdateFlg", flags.monthlyBest ? 1 : 0);
    putStageLists(call, reachedStageId);
}

void stageResult(Call& call) {
    const CheckedResult result = checkResult(call, {"stagePlaySeq", "stageId", "tutorialId"}, PlayKind::Normal);
    const int stageId = result.stageId;
    const int64_t score = result.score;
    const int star = result.star;
    const int tutorialId = call.i32("tutorialId");
    const StageFacts* stage = call.world.stage(stageId);

    Wallet w = wallet(call);
    Json rewards = array();
    int64_t oldScore =
        call.db.number("SELECT score FROM stage_records WHERE player_id = ? AND stage_id = ?", call.playerId, stageId)
            .value_or(0);
    int64_t bestOfAll = call.db.number("SELECT MAX(score) FROM stage_records WHERE stage_id = ?", stageId).value_or(0);
    const int64_t bestOfMonth = monthlyBest(call, stageId);
    bool cleared = result.cleared();
    int reached = 0;
    const int clearedBefore = farthestCleared(call);
    if (cleared) {
        bool firstClear = recordStar(call, stageId) == 0;
        call.db.run(
            "INSERT INTO stage_records (player_id, stage_id, score, star, continue_count, cleared_at) "
            "VALUES (?, ?, ?, ?, 0, ?) ON CONFLICT (player_id, stage_id) DO UPDATE SET "
            "score = MAX(score, excluded.score), star = MAX(star, excluded.star), continue_count = 0",
            call.playerId, stageId, score, std::max(star, 1), call.now);
        if (firstClear) {
            // The first clear pays the stage's reward and gives back the clover it cost.
            w.coin += stage->clearCoin;
            if (bagOffered(call, stageId + 1)) {
                w.coin += BAG_COINS;
                reached = stageId + 1;
            }
            Json row = object();
            row.AddMember("commodityId", static_cast<int>(World::COIN), call.a());
            row.AddMember("amount", stage->clearCoin, call.a());
            rewards.PushBack(row, call.a());
            if (result.cloverSpent > 0 && w.clover < World::MAX_CLOVER) w.clover += result.cloverSpent;
        }
        if (tutorialId > 0) {
            call.db.run("INSERT OR IGNORE INTO tutorials (player_id, tutorial_id) VALUES (?, ?)", call.playerId,
                        tutorialId);
        }
    }
    if (cleared || result.type == PlayResult::Failed) w.coin += result.skillCoin + result.gimmickCoin;
    saveWallet(call, w);
    storeSkillPoint(call, result.skillPoint);
    putOvertakes(call, stageId, oldScore, cleared ? std::max(oldScore, score) : oldScore, clearedBefore,
                 farthestCleared(call));
    const bool ranked = cleared && clearedBefore >= TUTORIAL_STAGES;
    const bool monthBeaten = ranked && score > bestOfMonth;
    if (monthBeaten) {
        call.db.run("INSERT OR REPLACE INTO monthly_bests (stage_id, month, score) VALUES (?, ?, ?)", stageId,
                    gameMonthStart(call.now), score);
    }
    putResultAnswer(call, std::move(rewards), {cleared && score > oldScore, ranked && score > bestOfAll, monthBeaten},
                    reached);
}

// A skip ticket clears an open stage that has no flag yet at its one-flag score, without a play.
void skipTicket(Call& call) {
    int stageId = call.i32("stageId");
    const StageFacts* stage = call.world.stage(stageId);
    if (stage == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such stage");
    int tickets = skipTicketCount(call);
    if (tickets < 1) throw Refusal(ResultCode::InvalidRequest, "no skip ticket is held");
    checkPlayable(call, *stage);
    if (recordStar(call, stageId) > 0) throw Refusal(ResultCode::InvalidRequest, "the stage has its flag already");
    int64_t score = stage->starScore[0];
    const int64_t oldScore =
        call.db.number("SELECT score FROM stage_records WHERE player_id = ? AND stage_id = ?", call.playerId, stageId)
            .value_or(0);
    const int clearedBefore = farthestCleared(call);
    call.db.run(
        "INSERT INTO stage_records (player_id, stage_id, score, star, continue_count, cleared_at) "
        "VALUES (?, ?, ?, 1, 0, ?) ON CONFLICT (player_id, stage_id) DO UPDATE SET "
        "score = MAX(score, excluded.score), star = 1, continue_count = 0",
        call.playerId, stageId, score, call.now);
    setSkipTicketCount(call, tickets - 1);
    Wallet w = wallet(call);
    bool bag = bagOffered(call, stageId + 1);
    if (bag) {
        w.coin += BAG_COINS;
        saveWallet(call, w);
    }
    putOvertakes(call, stageId, oldScore, std::max(oldScore, score), clearedBefore, farthestCleared(call));
    putResultAnswer(call, array(), {.hiScore = true}, bag ? stageId + 1 : 0);
}

// The number of a trial stage the player may play now: the trial is offered and every stage before it carries its
// flag. A stage that has its flag may be played again.
int openTrialStage(Call& call, int stageId) {
    const std::vector<int>& stages = call.world.trial().stageIds;
    if (!call.trial || stages.empty()) throw Refusal(ResultCode::InvalidRequest, "no trial is offered");
    for (size_t i = 0; i < stages.size(); ++i) {
        const int stageNo = static_cast<int>(i) + 1;
        if (stages[i] == stageId) return stageNo;
        if (trialStar(call, stageNo) == 0) throw Refusal(ResultCode::InvalidRequest, "an earlier trial stage waits");
    }
    throw Refusal(ResultCode::InvalidRequest, "not a trial stage");
}

void trialStagePlay(Call& call) {
    const int stageId = call.i32("stageId");
    openTrialStage(call, stageId);
    const int64_t seq = startPlay(call, stageId);
    markPlay(call, seq, PlayKind::Trial, "");
    call.put("stagePlaySeq", seq);
}

// A trial stage's flag is kept apart from the stage's own record, which the play leaves as it was. The clear that
// gives the last of the trial's stages its flag earns a skip ticket, once.
void trialStageResult(Call& call) {
    const CheckedResult result = checkResult(call, {"stagePlaySeq", "stageId", "tutorialId"}, PlayKind::Trial);
    const int stageNo = openTrialStage(call, result.stageId);
    const bool cleared = result.cleared();
    if (cleared) {
        const bool finishedBefore = trialFinished(call);
        call.db.run(
            "INSERT INTO trial_stages (player_id, stage_no, star) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id, stage_no) DO UPDATE SET star = MAX(star, excluded.star)",
            call.playerId, stageNo, std::max(result.star, 1));
        if (!finishedBefore && trialFinished(call)) setSkipTicketCount(call, skipTicketCount(call) + 1);
    }
    Wallet w = wallet(call);
    if (cleared || result.type == PlayResult::Failed) w.coin += result.skillCoin + result.gimmickCoin;
    saveWallet(call, w);
    storeSkillPoint(call, result.skillPoint);
    const int reached = farthestCleared(call);
    putOvertakes(call, result.stageId, 0, 0, reached, reached);
    putResultAnswer(call, array(), {});
}

void mapUnlock(Call& call) {
    int mapId = call.i32("mapId");
    int type = call.i32("unlockType");
    int last = lastUnlockedMap(call);
    if (!call.world.hasMap(mapId) || mapId != last + 1) throw Refusal(ResultCode::InvalidRequest, "not the next area");
    Wallet w = wallet(call);
    switch (type) {
        case 1:  // every stage of the previous area carries a flag
            for (const StageFacts* stage : call.world.stagesOfMap(last)) {
                if (recordStar(call, stage->stageId) < 3) throw Refusal(ResultCode::InvalidRequest, "flags missing");
            }
            break;
        case 2: {
            const CommodityFacts* price = call.world.commodity(World::AREA_UNLOCK);
            pay(call, w, price->priceType, price->price);
            break;
        }
        case 3: {
            if (unlockKeyCount(call, mapId) < 3) throw Refusal(ResultCode::InvalidRequest, "not enough keys");
            spendUnlockKeys(call, mapId);
            break;
        }
        default:
            throw Refusal(ResultCode::InvalidRequest, "unknown unlock type");
    }
    saveWallet(call, w);
    call.db.run("UPDATE players SET last_unlocked_map = ? WHERE player_id = ?", mapId, call.playerId);
    call.put("ruby", w.ruby);
    call.put("stageOverTakeBragList", array());
    call.put("trialStageInfoList", trialStageInfo(call));
    putFriendList(call);
}

}  // namespace

int64_t startPlay(Call& call, int stageId) {
    const Json& bought = call.array("useCommodityIdList");
    const Json& earned = call.array("movieCommodityIdList");
    call.i32("discountFlg");
    call.i32("forcePlayFlg");

    Wallet w = wallet(call);
    int cloverSpent = 0;
    if (w.unlimitedCloverEnd < call.now) {
        if (w.clover < 1) throw Refusal(ResultCode::ShopChanged, "no clover left");
        if (w.clover >= World::MAX_CLOVER) w.nextCloverTime = 0;
        --w.clover;
        cloverSpent = 1;
    }
    // Score-up and moves-up may be taken twice, the others once; an item earned by video comes on top.
    std::map<int, int> units;
    for (auto& v : bought.GetArray()) {
        int id = v.IsInt() ? v.GetInt() : 0;
        const int most = id == SCORE_UP_ITEM || id == MOVES_UP_ITEM ? 2 : 1;
        if (!isPreStageItem(id) || ++units[id] > most) throw Refusal(ResultCode::InvalidRequest, "bad item");
        // A held item is used first; one not held is bought at its price.
        int held = itemCount(call, id);
        if (held > 0) {
            setItemCount(call, id, held - 1);
        } else {
            const CommodityFacts* item = call.world.commodity(id);
            pay(call, w, item->priceType, chargedPrice(call, *item, SaleTarget::PreStageItem));
        }
    }
    std::set<int> seen;
    for (auto& v : earned.GetArray()) {
        int id = v.IsInt() ? v.GetInt() : 0;
        if (!isPreStageItem(id) || !seen.insert(id).second) throw Refusal(ResultCode::InvalidRequest, "bad item");
        // Only a video the server counted earns an item.
        if (call.db.run(
                "UPDATE video_items SET count = count - 1 WHERE player_id = ? AND commodity_id = ? AND count > 0",
                call.playerId, id) == 0) {
            throw Refusal(ResultCode::InvalidRequest, "no video earned that item");
        }
        ++units[id];
    }
    saveWallet(call, w);
    w = wallet(call);
    // A play left open by a crash or a lost answer is closed by the next start.
    call.db.run("UPDATE plays SET finished = 1 WHERE player_id = ? AND finished = 0", call.playerId);
    std::string keep = randomHex(8);
    call.db.run("INSERT INTO plays (player_id, stage_id, keep_data, clover_spent, started) VALUES (?, ?, ?, ?, ?)",
                call.playerId, stageId, keep, cloverSpent, call.now);
    const int64_t seq = call.db.lastInsertId();
    call.db.run("INSERT INTO play_extras (play_seq, moves) VALUES (?, ?)", seq,
                MOVES_UP_MOVES * (units.count(MOVES_UP_ITEM) ? units[MOVES_UP_ITEM] : 0));
    call.db.run("INSERT INTO play_powers (play_seq, score_ups) VALUES (?, ?)", seq,
                units.count(SCORE_UP_ITEM) ? units[SCORE_UP_ITEM] : 0);
    call.put("clover", w.clover);
    call.put("nextCloverRecoveryTime", w.nextCloverTime);
    call.put("itemData", itemData(call));
    call.put("lottedList", lotted(call));
    call.put("adjustStatus", 0);
    call.put("keepData", keep);
    call.put("nextContinueMove", CONTINUE_MOVES);
    call.put("gardeningMaterialDropTapCount", MATERIAL_DROP_TAPS);
    return seq;
}

int continuesOf(Call& call, int64_t playSeq) {
    return static_cast<int>(call.db.number("SELECT count FROM play_continues WHERE play_seq = ?", playSeq).value_or(0));
}

void addContinue(Call& call, int64_t playSeq, int moves) {
    call.db.run(
        "INSERT INTO play_continues (play_seq, count) VALUES (?, 1) "
        "ON CONFLICT (play_seq) DO UPDATE SET count = count + 1",
        playSeq);
    call.db.run("UPDATE play_extras SET moves = moves + ? WHERE play_seq = ?", moves, playSeq);
}

void markPlay(Call& call, int64_t playSeq, PlayKind kind, const std::string& eventId, int term) {
    call.db.run("INSERT INTO event_plays (play_seq, kind, event_id, term) VALUES (?, ?, ?, ?)", playSeq,
                static_cast<int>(kind), eventId, term);
}

PlayKind kindOfPlay(Call& call, int64_t playSeq) {
    if (call.db.number("SELECT 1 FROM dojo_plays WHERE play_seq = ?", playSeq)) return PlayKind::Dojo;
    return static_cast<PlayKind>(
        call.db.number("SELECT kind FROM event_plays WHERE play_seq = ?", playSeq).value_or(0));
}

int termOfPlay(Call& call, int64_t playSeq) {
    return static_cast<int>(call.db.number("SELECT term FROM event_plays WHERE play_seq = ?", playSeq).value_or(0));
}

CheckedResult checkResult(Call& call, const ResultNames& names, PlayKind kind) {
    Play play = openPlay(call, call.i64(names.playSeq));
    // A play is closed by its own map's result only: a normal result cannot close a dojo play, nor the other way.
    if (kindOfPlay(call, play.seq) != kind) throw Refusal(ResultCode::InvalidRequest, "no such play in progress");
    CheckedResult r;
    r.playSeq = play.seq;
    r.cloverSpent = play.cloverSpent;
    r.stageId = call.i32(names.stageId);
    r.score = call.i32("score");
    r.star = call.i32("star");
    const int type = call.i32("playResultType");
    call.i32(names.tutorialId);
    r.skillCoin = call.i32("skillCoin");
    r.gimmickCoin = call.i32("gimmickCoin");
    r.skillPoint = call.i32("activeSkillPoint");
    int64_t eventPoint = call.i32("eventPoint");
    std::string digest = call.str("matchString");
    const int residualMove = call.i32("residualMove");
    const int continueCount = call.i32("continueCount");
    call.array("eachTurnResultList");
    call.array("playGimmickList");
    call.array("useCommodityList");
    const StageFacts* stage = kind == PlayKind::Event ? call.world.eventStage(r.stageId) : call.world.stage(r.stageId);
    if (r.stageId != play.stageId || stage == nullptr)
        throw Refusal(ResultCode::InvalidRequest, "not the stage played");
    if (resultDigest(r.score, r.skillCoin, r.gimmickCoin, eventPoint, r.star, type, play.keepData) != digest) {
        throw Refusal(ResultCode::InvalidRequest, "result digest does not match");
    }
    if (r.score < 0 || r.skillCoin < 0 || r.gimmickCoin < 0 || type < 0 || type > 3) {
        throw Refusal(ResultCode::InvalidRequest, "impossible result");
    }
    const Ceiling most = ceilingOf(call, *stage, kind, play.seq);
    if (r.score > most.score || r.skillCoin > most.skillCoin || r.gimmickCoin > most.gimmickCoin || residualMove < 0 ||
        residualMove > most.taps || continueCount < 0 || continueCount > continuesOf(call, play.seq)) {
        throw Refusal(ResultCode::InvalidRequest, "more than the play can give");
    }
    r.type = static_cast<PlayResult>(type);
    int earnedStars = 0;
    if (stage->bossHitPoints > 0) {
        // Beating the boss earns every star at once, as the client counts them.
        earnedStars = r.score >= stage->bossHitPoints ? 4 : 0;
    } else {
        while (earnedStars < 4 && r.score >= stage->starScore[earnedStars]) ++earnedStars;
    }
    if (r.star > std::max(earnedStars, r.cleared() ? 1 : 0)) {
        throw Refusal(ResultCode::InvalidRequest, "more stars than the score earns");
    }
    call.db.run("UPDATE plays SET finished = 1 WHERE play_seq = ?", play.seq);
    if (r.cleared()) countDailyMission(call, DailyMissionStep::StageCleared);
    return r;
}

void storeSkillPoint(Call& call, int skillPoint) {
    call.db.run("UPDATE players SET active_skill_point = ? WHERE player_id = ?",
                std::clamp(skillPoint, 0, MAX_SKILL_POINT), call.playerId);
}

namespace {

// A skill is used on a full gauge, which empties it. The gauge starts the play where the last result left it, with
// one charge on top, and each normal piece deleted charges it once: at most every cell of the board at each tap and
// puzzle item. The first use is always open, as a tutorial fills the gauge for it.
constexpr int64_t SKILL_CHARGE = 2;
bool gaugeCanFill(Call& call, const Play& play) {
    const PlayKind kind = kindOfPlay(call, play.seq);
    const StageFacts* stage =
        kind == PlayKind::Event ? call.world.eventStage(play.stageId) : call.world.stage(play.stageId);
    if (stage == nullptr) return false;
    const PlayPowers powers = powersOf(call, play.seq);
    const int64_t taps = ceilingOf(call, *stage, kind, play.seq).taps;
    const int64_t atStart =
        call.db.number("SELECT active_skill_point FROM players WHERE player_id = ?", call.playerId).value_or(0);
    const int64_t charged = std::clamp<int64_t>(atStart, 0, MAX_SKILL_POINT) + SKILL_CHARGE +
                            SKILL_CHARGE * stage->cells * (taps + powers.itemsUsed);
    return powers.skillsUsed < 1 + charged / MAX_SKILL_POINT;
}

}  // namespace

void useSkillIn(Call& call, int64_t playSeq) {
    Play play = openPlay(call, playSeq);
    int mipo = call.i32("mipoId");
    if (!ownsPiece(call, mipo)) throw Refusal(ResultCode::InvalidRequest, "skill of a piece not owned");
    if (!gaugeCanFill(call, play)) throw Refusal(ResultCode::InvalidRequest, "the skill gauge cannot be full again");
    // What the skill can add to the play's result at any of its levels.
    const SkillReach reach = skillReach(call.world, mipo);
    int64_t coins = 0, moves = 0, score = 0, percent = 100;
    if (reach.type == COIN) coins = SKILL_COINS_A_PIECE * reach.mostValue;
    if (reach.type == DRUM_OR_COIN) coins = DRUM_OR_COIN_COINS;
    if (reach.type == MOVES_UP) moves = reach.mostValue;
    if (reach.type == MOVES_UP || reach.type == DELETE_NEIGHBOUR || reach.type == MELT_CHOCOLATE)
        score = std::max(reach.mostValue, reach.mostValue2);
    if (reach.type >= SCORE_UP_FIRST && reach.type <= SCORE_UP_LAST) percent = reach.mostPercent;
    call.db.run(
        "INSERT INTO play_powers (play_seq, skills_used, skill_coins, skill_moves, skill_score, skill_factor) "
        "VALUES (?, 1, ?, ?, ?, ?) ON CONFLICT (play_seq) DO UPDATE SET skills_used = skills_used + 1, "
        "skill_coins = skill_coins + excluded.skill_coins, skill_moves = skill_moves + excluded.skill_moves, "
        "skill_score = skill_score + excluded.skill_score, skill_factor = MAX(skill_factor, excluded.skill_factor)",
        play.seq, coins, moves, score, percent);
    countDailyMission(call, DailyMissionStep::SkillUsed, mipo);
}

// Each play drops one garden material, of a colour that follows the stage.
void dropMaterialIn(Call& call, int64_t playSeq) {
    Play play = openPlay(call, playSeq);
    if (call.db.number("SELECT 1 FROM drops WHERE play_seq = ?", play.seq)) {
        throw Refusal(ResultCode::InvalidRequest, "this play has dropped its material");
    }
    const Json& materials = call.world.masterData()["MastGardeningMaterial"];
    if (materials.Empty()) {
        call.put("dropGardeningMaterialId", 0);
        call.put("dropGardeningMaterialCount", 0);
        return;
    }
    int material = materials[static_cast<rapidjson::SizeType>(play.stageId % materials.Size())]["materialId"].GetInt();
    call.db.run("INSERT INTO drops (play_seq, material_id) VALUES (?, ?)", play.seq, material);
    addMaterials(call, material, 1);
    call.put("dropGardeningMaterialId", material);
    call.put("dropGardeningMaterialCount", 1);
}

void useCommodityIn(Call& call, int64_t playSeq) {
    openPlay(call, playSeq);
    int id = call.i32("commodityId");
    if (!isPuzzleItem(id)) throw Refusal(ResultCode::InvalidRequest, "not a puzzle item");
    int held = itemCount(call, id);
    if (held < 1) throw Refusal(ResultCode::ShopChanged, "item not held");
    setItemCount(call, id, held - 1);
    call.db.run("UPDATE play_extras SET items_used = items_used + 1 WHERE play_seq = ?", playSeq);
    call.put("itemData", itemData(call));
}

namespace {

void useSkill(Call& call) {
    useSkillIn(call, call.i64("stagePlaySeq"));
}

void dropMaterial(Call& call) {
    dropMaterialIn(call, call.i64("stagePlaySeq"));
}

void useCommodity(Call& call) {
    call.str("eventId");
    useCommodityIn(call, call.i64("eventStagePlaySeq"));
}

}  // namespace

std::vector<Route> stageRoutes() {
    return {
        {32, "/stagePlay/setPlayStageResult", NeedsToken, stageResult},
        {33, "/stagePlay/trialStagePlayResult", NeedsToken, trialStageResult},
        {34, "/commodity/useSkipTicket", NeedsToken, skipTicket},
        {35, "/mapUnlock/mapUnlock", NeedsToken, mapUnlock},
        {36, "/stagePlay/stagePlay", NeedsToken, stagePlay},
        {37, "/stagePlay/trialStagePlay", NeedsToken, trialStagePlay},
        {38, "/stagePlay/useSkill", NeedsToken, useSkill},
        {39, "/stagePlay/trialStageUseSkill", NeedsToken, useSkill},
        {40, "/stagePlay/getDropGardeningMaterial", NeedsToken, dropMaterial},
        {41, "/stagePlay/trialStageGetDropGardeningMaterial", NeedsToken, dropMaterial},
        {50, "/commodity/useCommodity", NeedsToken, useCommodity},
        {51, "/commodity/trialStageUseCommodity", NeedsToken, useCommodity},
    };
}

}  // namespace localserver
