// The sample world's dojo. Seasons of fourteen days of the server's clock follow each other without a break;
// they take turns with twelve event ids, whose masters carry the season numbers 1 to 12. A player's dan level
// of a season is kept per season; the ranking puts the player among the computer-run friends and a crowd of
// dojo players by level, equal levels sharing a rank. The first dojo answer after a season the player ranked in
// has ended carries that season's result once, with its reward sent to the gift box; every finished season the
// player ranked in stays as a certificate. The veteran sample has finished the two seasons before its first
// dojo visit and stands at level 12 in the running one, a clear away from the next.
//
// A dojo play is one of the first area's stages, chosen by the server from the player's level and steps. Each
// clear is a step; the steps a level needs are the next level's "clearCount", and reaching them raises the level
// and pays that level's reward. A player's first dojo play enters him at level 0.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Players.h"
#include "Protocol.h"
#include "StagePlay.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

constexpr int64_t SEASON_MS = 14 * DAY_MS;
constexpr int SEASON_IDS = 12;
constexpr int DOJO_TYPE = 16;
constexpr int NO_LEVEL = -1;
constexpr int CROWD = 20;
constexpr const char* CROWD_NAMES[] = {"阿武", "小蓮", "鐵拳", "小嵐", "大樹", "雲雀", "阿岳", "小竹", "石頭", "千鶴",
                                       "阿剛", "小松", "旋風", "小梅", "阿山", "飛燕", "小虎", "青葉", "阿力", "小鈴"};

struct Season {
    int64_t seq, start, end;
};

Season seasonAt(int64_t seq) {
    return {seq, seq * SEASON_MS, (seq + 1) * SEASON_MS - 1};
}

Season runningSeason(int64_t now) {
    return seasonAt(now / SEASON_MS);
}

std::string seasonEventId(int64_t seq) {
    char id[16];
    std::snprintf(id, sizeof id, "dj%03d", int(seq % SEASON_IDS) + 1);
    return id;
}

std::string crowdId(int i) {
    return "dj" + std::to_string(100 + i);
}

// The crowd's levels spread over the dan levels and grow through the season.
int crowdLevel(int who, int64_t seq, int64_t progressPercent) {
    int full = std::max(0, 48 - who * 2 - int((int64_t{who} * 7 + seq * 3) % 5));
    return int(full * std::max<int64_t>(progressPercent, 10) / 100);
}

int64_t progressOf(const Season& season, int64_t now) {
    if (now > season.end) return 100;
    return std::clamp<int64_t>((now - season.start) * 100 / SEASON_MS + 1, 0, 100);
}

// The veteran sample arrives with two finished seasons behind it and a level in the running one.
void seedVeteran(Call& call, const Season& running) {
    if (!call.veteran || call.db.number("SELECT 1 FROM dojo_levels WHERE player_id = ?", call.playerId)) return;
    const int64_t seeded[][3] = {{running.seq - 2, 7, 0}, {running.seq - 1, 20, 0}, {running.seq, 12, 2}};
    for (const auto& row : seeded) {
        call.db.run("INSERT INTO dojo_levels (player_id, seq, level, steps) VALUES (?, ?, ?, ?)", call.playerId, row[0],
                    row[1], row[2]);
    }
}

struct Progress {
    int level = NO_LEVEL;
    int steps = 0;
};

Progress progressIn(Call& call, const std::string& playerId, int64_t seq) {
    Query q = call.db.query("SELECT level, steps FROM dojo_levels WHERE player_id = ? AND seq = ?", playerId, seq);
    if (!q.next()) return {};
    return {q.i32(0), q.i32(1)};
}

struct Entry {
    std::string playerId;
    int level;
};

// Everyone ranked in a season, highest level first; equal levels share a rank, the player first among them.
std::vector<Entry> seasonRanking(Call& call, const Season& season) {
    std::vector<Entry> rows;
    rows.reserve(CROWD + 1);
    const int64_t progress = progressOf(season, call.now);
    for (int i = 0; i < CROWD; ++i) rows.push_back({crowdId(i), crowdLevel(i, season.seq, progress)});
    int who = CROWD;
    for (Query q = call.db.query("SELECT player_id FROM players WHERE made = 1 AND player_id <> ? ORDER BY player_id",
                                 call.playerId);
         q.next(); ++who) {
        rows.push_back({q.text(0), crowdLevel(who % CROWD, season.seq + 1, progress)});
    }
    const Progress own = progressIn(call, call.playerId, season.seq);
    if (own.level > 0) rows.push_back({call.playerId, own.level});
    const std::string& me = call.playerId;
    std::stable_sort(rows.begin(), rows.end(), [&me](const Entry& x, const Entry& y) {
        if (x.level != y.level) return x.level > y.level;
        return x.playerId == me && y.playerId != me;
    });
    return rows;
}

int rankAt(const std::vector<Entry>& rows, size_t index) {
    size_t first = index;
    while (first > 0 && rows[first - 1].level == rows[index].level) --first;
    return int(first) + 1;
}

int rankOf(const std::vector<Entry>& rows, const std::string& playerId) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].playerId == playerId) return rankAt(rows, i);
    }
    return 0;
}

void setMember(Json& row, const char* name, int value, Allocator& a) {
    if (row.HasMember(name)) {
        row[name].SetInt(value);
    } else {
        row.AddMember(Json(name, a), Json(value), a);
    }
}

Json crowdPlayer(Call& call, int i) {
    return crowdPlayerRow(call, crowdId(i), CROWD_NAMES[i % CROWD],
                          {1 + (i * 5) % 16, 1 + i % 3, 20 + i, 10 + i, i * 2});
}

// The ranking rows carry the players' profiles beside their rank and level.
Json rankingList(Call& call, const std::vector<Entry>& rows) {
    Allocator& a = call.a();
    Json list = array();
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool crowd = rows[i].playerId.rfind("dj", 0) == 0;
        Json row = crowd ? crowdPlayer(call, std::stoi(rows[i].playerId.substr(2)) - 100)
                         : playerSummary(call, rows[i].playerId, true);
        if (row.ObjectEmpty()) continue;
        setMember(row, "rank", rankAt(rows, i), a);
        setMember(row, "dojoLevel", rows[i].level, a);
        list.PushBack(row, a);
    }
    return list;
}

struct Reward {
    int commodityId, amount;
};

// Rubies for the top ten, coins for everyone else ranked.
Reward seasonReward(int rank) {
    if (rank >= 1 && rank <= 3) return {World::RUBY, 30};
    if (rank >= 4 && rank <= 10) return {World::RUBY, 10};
    return {World::COIN, 1000};
}

struct Certificate {
    int64_t seq;
    int level;
};

std::vector<Certificate> finishedSeasons(Call& call, const Season& running) {
    std::vector<Certificate> list;
    for (Query q = call.db.query(
             "SELECT seq, level FROM dojo_levels WHERE player_id = ? AND seq < ? AND level > 0 ORDER BY seq",
             call.playerId, running.seq);
         q.next();) {
        list.push_back({q.i64(0), q.i32(1)});
    }
    return list;
}

Json recordRow(Call& call, const Certificate& record, const std::string& userName, int pictureId, int titleId) {
    Allocator& a = call.a();
    Json row = object();
    row.AddMember("eventId", text(seasonEventId(record.seq), a), a);
    row.AddMember("dojoLevel", record.level, a);
    row.AddMember("userName", text(userName, a), a);
    row.AddMember("pictureId", pictureId, a);
    row.AddMember("titleId", titleId, a);
    row.AddMember("recordDate", Json(seasonAt(record.seq).end), a);
    return row;
}

// The season just before the running one, once: its result and the reward it paid.
Json seasonResults(Call& call, const Season& running, const std::string& userName, int pictureId, int titleId) {
    Allocator& a = call.a();
    Json list = array();
    const Season last = seasonAt(running.seq - 1);
    const Progress own = progressIn(call, call.playerId, last.seq);
    if (own.level <= 0) return list;
    if (call.db.number("SELECT 1 FROM dojo_results WHERE player_id = ? AND seq = ?", call.playerId, last.seq)) {
        return list;
    }
    call.db.run("INSERT INTO dojo_results (player_id, seq) VALUES (?, ?)", call.playerId, last.seq);
    const int rank = rankOf(seasonRanking(call, last), call.playerId);
    const Reward reward = seasonReward(rank);
    sendGift(call, call.playerId, GiftType::Mission, reward.commodityId, 0, reward.amount, "", 0, "道場賽季獎勵");
    Json result = recordRow(call, {last.seq, own.level}, userName, pictureId, titleId);
    result.AddMember("rank", rank, a);
    Json rewards = array();
    Json row = object();
    row.AddMember("commodityId", reward.commodityId, a);
    row.AddMember("amount", reward.amount, a);
    row.AddMember("paramId", 0, a);
    rewards.PushBack(row, a);
    result.AddMember("dojoLevelRankingRewardList", rewards, a);
    list.PushBack(result, a);
    return list;
}

void getDojoInfo(Call& call) {
    const Season running = runningSeason(call.now);
    if (call.str("eventId") != seasonEventId(running.seq)) throw Refusal(ResultCode::EventEnded, "no such season");
    seedVeteran(call, running);
    Query me = call.db.query("SELECT user_name, picture_id, title_id FROM players WHERE player_id = ?", call.playerId);
    me.next();
    const std::string userName = me.text(0);
    const int pictureId = me.i32(1), titleId = me.i32(2);

    const Progress own = progressIn(call, call.playerId, running.seq);
    call.put("dojoLevel", own.level);
    call.put("dojoLevelStepCount", own.steps);
    call.put("dojoLevelRankingList", rankingList(call, seasonRanking(call, running)));
    call.put("preDojoLevelRankingList", rankingList(call, seasonRanking(call, seasonAt(running.seq - 1))));
    call.put("dojoLevelResultList", seasonResults(call, running, userName, pictureId, titleId));
    Json records = array();
    for (const Certificate& record : finishedSeasons(call, running))
        records.PushBack(recordRow(call, record, userName, pictureId, titleId), call.a());
    call.put("dojoLevelRecordList", std::move(records));
}

// --- Dojo stages ------------------------------------------------------------------------------------------------

constexpr int DOJO_AREA = 1;
constexpr int ENTRY_LEVEL = 0;

void checkSeason(Call& call, const Season& season) {
    if (call.str("eventId") != seasonEventId(season.seq)) throw Refusal(ResultCode::EventEnded, "no such season");
}

int dojoStage(const World& world, const Progress& own) {
    const std::vector<const StageFacts*> stages = world.stagesOfMap(DOJO_AREA);
    if (stages.empty()) return 0;
    return stages[size_t(std::max(own.level, 0) + own.steps) % stages.size()]->stageId;
}

// The clears that raise a player from the level before it to this one; 0 past the top level.
int clearsFor(const World& world, int level) {
    for (const Json& row : world.masterData()["MastEventDojoLevel"].GetArray()) {
        if (row["dojoLevel"].GetInt() == level) return row["clearCount"].GetInt();
    }
    return 0;
}

const Json* levelReward(const World& world, int level) {
    for (const Json& row : world.masterData()["MastEventDojoLevelReward"].GetArray()) {
        if (row["dojoLevel"].GetInt() == level) return &row;
    }
    return nullptr;
}

void saveProgress(Call& call, int64_t seq, const Progress& progress) {
    call.db.run(
        "INSERT INTO dojo_levels (player_id, seq, level, steps) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (player_id, seq) DO UPDATE SET level = excluded.level, steps = excluded.steps",
        call.playerId, seq, progress.level, progress.steps);
}

// The season's own sequence of a play of the dojo, which may have ended since the play began.
int64_t playSeason(Call& call, int64_t playSeq) {
    return call.db.number("SELECT seq FROM dojo_plays WHERE play_seq = ?", playSeq).value_or(-1);
}

// The running season's stage, chosen here: the client asks with stage 0.
void dojoStagePlay(Call& call) {
    const Season running = runningSeason(call.now);
    checkSeason(call, running);
    if (call.i32("eventStageId") != 0) throw Refusal(ResultCode::InvalidRequest, "the dojo chooses its stage");
    seedVeteran(call, running);
    Progress own = progressIn(call, call.playerId, running.seq);
    const int stageId = dojoStage(call.world, own);
    if (stageId == 0) throw Refusal(ResultCode::InvalidRequest, "the world has no dojo stage");
    const int64_t playSeq = startPlay(call, stageId);
    if (own.level == NO_LEVEL) saveProgress(call, running.seq, {ENTRY_LEVEL, 0});
    call.db.run("INSERT INTO dojo_plays (play_seq, seq) VALUES (?, ?)", playSeq, running.seq);
    call.put("eventStagePlaySeq", playSeq);
    call.put("eventStageId", stageId);
}

void dojoStageResult(Call& call) {
    const Season running = runningSeason(call.now);
    checkSeason(call, running);
    call.i32Or("scoreBonusPoint", 0);
    call.i32Or("balloonBonusCount", 0);
    const CheckedResult result =
        checkResult(call, {"eventStagePlaySeq", "eventStageId", "eventTutorialId"}, PlayKind::Dojo);
    // A play begun in a season that has ended counts for none.
    if (playSeason(call, result.playSeq) != running.seq) throw Refusal(ResultCode::EventEnded, "the season has ended");

    const Progress before = progressIn(call, call.playerId, running.seq);
    Progress after{std::max(before.level, ENTRY_LEVEL), before.steps};
    Wallet w = wallet(call);
    Json rewards = array();
    if (result.cleared()) {
        ++after.steps;
        const int needed = clearsFor(call.world, after.level + 1);
        if (needed > 0 && after.steps >= needed) {
            ++after.level;
            after.steps = 0;
            if (const Json* reward = levelReward(call.world, after.level)) {
                const int id = (*reward)["commodityId"].GetInt(), param = (*reward)["paramId"].GetInt(),
                          amount = (*reward)["amount"].GetInt();
                // A reward the player has no room for waits in the gift box.
                if (!grant(call, w, id, param, amount)) {
                    sendGift(call, call.playerId, GiftType::Mission, id, param, amount, "", 0, "道場升段獎勵");
                }
                Json row = object();
                row.AddMember("commodityId", id, call.a());
                row.AddMember("amount", amount, call.a());
                rewards.PushBack(row, call.a());
            }
        }
    }
    if (result.cleared() || result.type == PlayResult::Failed) {
        w.coin += result.skillCoin + result.gimmickCoin;
    }
    saveWallet(call, w);
    storeSkillPoint(call, result.skillPoint);
    saveProgress(call, running.seq, after);
    w = wallet(call);
    call.put("rewardList", std::move(rewards));
    call.put("coin", w.coin);
    call.put("clover", w.clover);
    call.put("hiScoreUpdateFlg", 0);
    call.put("packNoticeList", array());
    call.put("preDojoLevel", before.level);
    call.put("nowDojoLevel", after.level);
    call.put("dojoLevelStepCount", after.steps);
    call.put("dojoLevelRankingList", rankingList(call, seasonRanking(call, running)));
}

// What a dojo play does on its way: the season is checked, then the play as any other.
int64_t dojoPlayInSeason(Call& call) {
    const Season running = runningSeason(call.now);
    checkSeason(call, running);
    const int64_t playSeq = call.i64("eventStagePlaySeq");
    if (playSeason(call, playSeq) != running.seq) throw Refusal(ResultCode::InvalidRequest, "not a play of the dojo");
    return playSeq;
}

void dojoUseSkill(Call& call) {
    call.i64Or("stagePlaySeq", 0);
    useSkillIn(call, dojoPlayInSeason(call));
}

void dojoDropMaterial(Call& call) {
    dropMaterialIn(call, dojoPlayInSeason(call));
}

void dojoBuyCommodity(Call& call) {
    const int64_t playSeq = dojoPlayInSeason(call);
    call.i32("eventStageId");
    call.i32Or("rateId", 0);
    buyForPlay(call, playSeq);
}

void dojoUseCommodity(Call& call) {
    useCommodityIn(call, dojoPlayInSeason(call));
}

}  // namespace

bool dojoResultWaiting(Call& call) {
    const Season last = seasonAt(runningSeason(call.now).seq - 1);
    return progressIn(call, call.playerId, last.seq).level > 0 &&
           !call.db.number("SELECT 1 FROM dojo_results WHERE player_id = ? AND seq = ?", call.playerId, last.seq);
}

void appendDojoEvent(Call& call, Json& events) {
    const Season running = runningSeason(call.now);
    Allocator& a = call.a();
    Json event = eventRow(call, seasonEventId(running.seq), 1, DOJO_TYPE, running.start, running.end, false, 0);
    event.AddMember("extInfoList", array(), a);
    event.AddMember("alreadyGetRewardList", array(), a);
    events.PushBack(event, a);
}

std::vector<Route> dojoRoutes() {
    return {
        {100, "/eventDojo/getDojoInfo", NeedsToken, getDojoInfo},
        {101, "/eventDojo/dojoStagePlay", NeedsToken, dojoStagePlay},
        {102, "/eventDojo/dojoStageResult", NeedsToken, dojoStageResult},
        {103, "/eventDojo/dojoUseSkill", NeedsToken, dojoUseSkill},
        {104, "/eventDojo/dojoGetDropGardeningMaterial", NeedsToken, dojoDropMaterial},
        {105, "/eventDojo/dojoBuyCommodity", NeedsToken, dojoBuyCommodity},
        {106, "/eventDojo/dojoUseCommodity", NeedsToken, dojoUseCommodity},
    };
}

}  // namespace localserver
