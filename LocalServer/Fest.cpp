// The sample world's ranking fest. It runs in cycles of sixteen days of the server's clock: three terms of five
// days, then a day in which the fest has ended and its rewards are handed out. Each term ranks the player among
// the computer-run friends and a crowd of fest players whose scores grow through the term; the last half hour
// of a term is its aggregation. The veteran sample has played every term from its start; a new player has not
// entered.
// Term results, their rewards and the point ranking's rewards are handed out once, on the first ranking answer
// after the term (or the fest) is over.
// A term has one stage, a normal one named by the fest's masters; a clear's score counts for the term while it
// runs and is not yet being aggregated, the term keeping the player's best.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Players.h"
#include "Protocol.h"
#include "StagePlay.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

constexpr const char* FEST_ID = "fs001";
constexpr int64_t TERM_MS = 5 * DAY_MS;
constexpr int TERMS = 3;
constexpr int64_t CYCLE_MS = TERMS * TERM_MS + DAY_MS;
constexpr int AGGREGATE_MINUTES = 30;
constexpr int REWARD_MINUTES = 24 * 60;

// Sub-events: the fest itself, its fest points and its stage points.
constexpr int SUB_FEST = 1, SUB_POINTS = 2, SUB_STAGE_POINTS = 3;
constexpr int TYPE_FEST = 11, TYPE_POINTS = 12, TYPE_STAGE_POINTS = 13;

// The crowd ranked beside the player and the companions; friend status 1 is "may be asked to be friends".
constexpr int CROWD = 24;
constexpr const char* CROWD_NAMES[] = {"小雨", "阿福", "甜甜圈", "星星", "胖胖", "小葵", "阿光", "咕嚕",
                                       "小雪", "米粒", "大熊",   "小桃", "布丁", "阿哲", "芒果", "小楓",
                                       "阿吉", "泡芙", "小月",   "團團", "阿蓮", "豆豆", "小海", "阿彬"};

// Reward types of the fest reward table: rank, lucky rank and point ranking (kept under term 0).
constexpr int REWARD_RANK = 1, REWARD_LUCKY = 2, REWARD_POINT_RANKING = 3;

struct FestClock {
    int64_t seq, start, end;
    int64_t termStart(int term) const { return start + (term - 1) * TERM_MS; }
    int64_t termEnd(int term) const { return start + term * TERM_MS - 1; }
    // The running term 1 to 3, or 0 once the fest has ended.
    int term(int64_t now) const { return now > end ? 0 : int((now - start) / TERM_MS) + 1; }
    // A term is over, and its ranking fixed, once its end has passed.
    bool over(int term, int64_t now) const { return now > termEnd(term); }
};

FestClock festClock(int64_t now) {
    int64_t seq = now / CYCLE_MS;
    int64_t start = seq * CYCLE_MS;
    return {seq + 1, start, start + TERMS * TERM_MS - 1};
}

struct Entry {
    std::string playerId;
    int64_t score;
};

// How far through the term the clock is, 0 to 100; a finished term counts as 100.
int64_t termProgress(const FestClock& clock, int term, int64_t now) {
    if (now < clock.termStart(term)) return 0;
    return std::min<int64_t>(100, (now - clock.termStart(term)) * 100 / TERM_MS + 1);
}

// The other players' scores: each has its own pace, so that the order changes as the term runs.
int64_t sampleScore(int who, int term, int64_t progress) {
    int64_t full = 40000 + int64_t((who * 7919 + term * 104729) % 60000);
    return full * progress / 100;
}

int64_t playerScore(Call& call, const std::string& playerId, int64_t seq, int term, const FestClock& clock) {
    if (auto score = call.db.number("SELECT score FROM fest_scores WHERE player_id = ? AND seq = ? AND term = ?",
                                    playerId, seq, term)) {
        return *score;
    }
    // The veteran sample has played every term that has begun, and keeps close to the top.
    if (call.veteran && playerId == call.playerId && call.now >= clock.termStart(term)) {
        return 62000 * termProgress(clock, term, call.now) / 100;
    }
    return -1;
}

void storeFestScore(Call& call, const FestClock& clock, int term, int64_t score) {
    call.db.run(
        "INSERT INTO fest_scores (player_id, seq, term, score) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (player_id, seq, term) DO UPDATE SET score = excluded.score",
        call.playerId, clock.seq, term, score);
}

std::string crowdId(int i) {
    return "fs" + std::to_string(100 + i);
}

// Everyone in the term, best score first; on a tie the player comes first.
std::vector<Entry> termRanking(Call& call, const FestClock& clock, int term) {
    std::vector<Entry> rows;
    int64_t progress = termProgress(clock, term, call.now);
    if (progress == 0) return rows;
    for (int i = 0; i < CROWD; ++i) rows.push_back({crowdId(i), sampleScore(i + 3, term, progress)});
    int who = 0;
    for (Query q = call.db.query("SELECT player_id FROM players WHERE made = 1 AND player_id <> ? ORDER BY player_id",
                                 call.playerId);
         q.next(); ++who) {
        rows.push_back({q.text(0), sampleScore(who, term, progress)});
    }
    int64_t own = playerScore(call, call.playerId, clock.seq, term, clock);
    if (own >= 0) rows.push_back({call.playerId, own});
    const std::string& me = call.playerId;
    std::stable_sort(rows.begin(), rows.end(), [&me](const Entry& x, const Entry& y) {
        if (x.score != y.score) return x.score > y.score;
        return x.playerId == me && y.playerId != me;
    });
    return rows;
}

int rankOf(const std::vector<Entry>& rows, const std::string& playerId) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].playerId == playerId) return int(i) + 1;
    }
    return 0;
}

bool entered(Call& call, const FestClock& clock) {
    for (int term = 1; term <= TERMS; ++term) {
        if (playerScore(call, call.playerId, clock.seq, term, clock) >= 0) return true;
    }
    return false;
}

// The fest points: a hundredth of every term score so far.
int64_t festPoints(Call& call, const FestClock& clock, const std::string& playerId) {
    int64_t points = 0;
    for (int term = 1; term <= TERMS; ++term)
        points += std::max<int64_t>(0, playerScore(call, playerId, clock.seq, term, clock));
    return points / 100;
}

int64_t stagePoints(Call& call, const FestClock& clock) {
    return festPoints(call, clock, call.playerId) * 3;
}

std::vector<Entry> pointRanking(Call& call, const FestClock& clock) {
    std::vector<Entry> rows;
    for (int i = 0; i < CROWD; ++i) {
        int64_t sum = 0;
        for (int term = 1; term <= TERMS; ++term) sum += sampleScore(i + 3, term, termProgress(clock, term, call.now));
        rows.push_back({crowdId(i), sum / 100});
    }
    int64_t own = festPoints(call, clock, call.playerId);
    if (entered(call, clock)) rows.push_back({call.playerId, own});
    const std::string& me = call.playerId;
    std::stable_sort(rows.begin(), rows.end(), [&me](const Entry& x, const Entry& y) {
        if (x.score != y.score) return x.score > y.score;
        return x.playerId == me && y.playerId != me;
    });
    return rows;
}

// One handout a fest cycle of each kind: "term1" to "term3" and "points".
bool claimOnce(Call& call, const FestClock& clock, const std::string& kind) {
    if (call.db.number("SELECT 1 FROM fest_claims WHERE player_id = ? AND seq = ? AND kind = ?", call.playerId,
                       clock.seq, kind)) {
        return false;
    }
    call.db.run("INSERT INTO fest_claims (player_id, seq, kind) VALUES (?, ?, ?)", call.playerId, clock.seq, kind);
    return true;
}

const Json& rewardTable(Call& call) {
    return call.world.masterData()["MastEventFesRankingReward"];
}

bool inRange(const Json& reward, int rank) {
    int from = reward["dispRankFrom"].GetInt(), to = reward["dispRankTo"].GetInt();
    return to == 0 ? rank == from : rank >= from && rank <= to;
}

Json rewardRow(Call& call, const Json& reward, bool typed) {
    Allocator& a = call.a();
    Json row = object();
    if (typed) row.AddMember("rewardType", reward["rewardType"].GetInt(), a);
    row.AddMember("commodityId", reward["commodityId"].GetInt(), a);
    row.AddMember("paramId", reward["paramId"].GetInt(), a);
    row.AddMember("amount", reward["amount"].GetInt(), a);
    return row;
}

// The rewards of the table's rows that a place earns, sent to the gift box, as the ranking answer lists them. The
// game files that list for the reward notices only, so the player's counts change when the gifts are taken.
template <typename Earns>
Json payRewards(Call& call, int place, bool typed, Earns earns) {
    Json list = array();
    if (place < 1) return list;
    for (const Json& reward : rewardTable(call).GetArray()) {
        if (!earns(reward) || !inRange(reward, place)) continue;
        sendGift(call, call.playerId, GiftType::Mission, reward["commodityId"].GetInt(), reward["paramId"].GetInt(),
                 reward["amount"].GetInt(), "", 0, "祭典排名獎勵");
        list.PushBack(rewardRow(call, reward, typed), call.a());
    }
    return list;
}

Json payTermRewards(Call& call, int term, int rank) {
    return payRewards(call, rank, true, [term](const Json& reward) {
        const int type = reward["rewardType"].GetInt();
        return reward["fesTermId"].GetInt() == term && (type == REWARD_RANK || type == REWARD_LUCKY);
    });
}

Json payPointRankingRewards(Call& call, int place) {
    return payRewards(call, place, false,
                      [](const Json& reward) { return reward["rewardType"].GetInt() == REWARD_POINT_RANKING; });
}

Json crowdPlayer(Call& call, int i) {
    return crowdPlayerRow(call, crowdId(i), CROWD_NAMES[i % CROWD], {1 + i % 16, 1 + i % 3, 10 + i, 5 + i, i});
}

// The profiles of everyone the rows name.
Json festPlayers(Call& call, const std::vector<Entry>& rows) {
    Json list = array();
    for (const Entry& entry : rows) {
        bool crowd = entry.playerId.rfind("fs", 0) == 0;
        if (crowd) {
            list.PushBack(crowdPlayer(call, std::stoi(entry.playerId.substr(2)) - 100), call.a());
            continue;
        }
        Json row = playerSummary(call, entry.playerId, true);
        if (row.ObjectEmpty()) continue;
        list.PushBack(row, call.a());
    }
    return list;
}

Json rankingRows(Call& call, const std::vector<Entry>& rows, const char* scoreName) {
    Json list = array();
    Allocator& a = call.a();
    for (size_t i = 0; i < rows.size(); ++i) {
        Json row = object();
        row.AddMember("playerId", text(rows[i].playerId, a), a);
        row.AddMember("rank", int(i) + 1, a);
        row.AddMember(Json(scoreName, a), Json(rows[i].score), a);
        if (std::string(scoreName) == "score") row.AddMember("status", 1, a);
        list.PushBack(row, a);
    }
    return list;
}

void checkFest(Call& call) {
    if (call.str("eventId") != FEST_ID) throw Refusal(ResultCode::EventEnded, "no such fest");
    if (call.now > festClock(call.now).end + int64_t{REWARD_MINUTES} * 60000) {
        throw Refusal(ResultCode::EventEnded, "the fest is over");
    }
}

void festRanking(Call& call) {
    checkFest(call);
    FestClock clock = festClock(call.now);
    Allocator& a = call.a();
    Json terms = array();
    std::vector<Entry> everyone;
    if (entered(call, clock)) {
        for (int term = 1; term <= TERMS; ++term) {
            std::vector<Entry> rows = termRanking(call, clock, term);
            if (rows.empty()) continue;
            const bool fixed = clock.over(term, call.now);
            const int myRank = rankOf(rows, call.playerId);
            Json result = object();
            result.AddMember("fesTermId", term, a);
            result.AddMember("fixFlag", fixed ? 1 : 0, a);
            result.AddMember("myRank", myRank, a);
            result.AddMember("fesRankingList", rankingRows(call, rows, "score"), a);
            Json rewards = fixed && claimOnce(call, clock, "term" + std::to_string(term))
                               ? payTermRewards(call, term, myRank)
                               : array();
            result.AddMember("fesGetRewardList", rewards, a);
            terms.PushBack(result, a);
            for (const Entry& entry : rows) {
                if (std::none_of(everyone.begin(), everyone.end(),
                                 [&entry](const Entry& e) { return e.playerId == entry.playerId; }))
                    everyone.push_back(entry);
            }
        }
    }
    call.put("fesDataList", std::move(terms));
    std::vector<Entry> points = pointRanking(call, clock);
    Json block = object();
    block.AddMember("fesPointRankingList", rankingRows(call, points, "fesPoint"), a);
    block.AddMember("fesPlayerList", festPlayers(call, points), a);
    const bool ended = call.now > clock.end;
    Json pointRewards = ended && entered(call, clock) && claimOnce(call, clock, "points")
                            ? payPointRankingRewards(call, rankOf(points, call.playerId))
                            : array();
    block.AddMember("fesPointRankingGetRewardList", pointRewards, a);
    Json blocks = array();
    blocks.PushBack(block, a);
    call.put("fesPointRankingDataList", std::move(blocks));
    call.put("fesPlayerList", festPlayers(call, everyone));
    Wallet w = wallet(call);
    putWallet(call, w);
}

void festPointRanking(Call& call) {
    checkFest(call);
    FestClock clock = festClock(call.now);
    std::vector<Entry> points = pointRanking(call, clock);
    call.put("fesPointRankingList", rankingRows(call, points, "fesPoint"));
    call.put("fesPlayerList", festPlayers(call, points));
}

const Json* pointRewardMaster(Call& call, int subId, int boxId, int index) {
    for (const Json& reward : call.world.masterData()["MastEventReward"].GetArray()) {
        if (std::string(reward["eventId"].GetString()) != FEST_ID) continue;
        if (reward["eventSubId"].GetInt() == subId && reward["rewardBoxId"].GetInt() == boxId &&
            reward["index"].GetInt() == index)
            return &reward;
    }
    return nullptr;
}

// A point mission's reward goes to the gift box once its points are reached; a reward already taken, or one of
// a sub-event that has ended, refuses the whole request.
void getPointReward(Call& call) {
    checkFest(call);
    FestClock clock = festClock(call.now);
    if (call.now > clock.end) throw Refusal(ResultCode::FestTermEnded, "the fest is over");
    const Json& targets = call.array("targetList");
    if (targets.Empty()) throw Refusal(ResultCode::InvalidRequest, "nothing to receive");
    for (const Json& target : targets.GetArray()) {
        if (!target.IsObject() || !target.HasMember("eventSubId") || !target["eventSubId"].IsInt() ||
            !target.HasMember("rewardBoxId") || !target["rewardBoxId"].IsInt() || !target.HasMember("index") ||
            !target["index"].IsInt()) {
            throw Refusal(ResultCode::InvalidRequest, "bad target");
        }
        int subId = target["eventSubId"].GetInt(), boxId = target["rewardBoxId"].GetInt(),
            index = target["index"].GetInt();
        const Json* master = pointRewardMaster(call, subId, boxId, index);
        if (!master) throw Refusal(ResultCode::InvalidRequest, "no such reward");
        int64_t points = subId == SUB_POINTS ? festPoints(call, clock, call.playerId) : stagePoints(call, clock);
        if (points < (*master)["needPoint"].GetInt()) throw Refusal(ResultCode::InvalidRequest, "not reached");
        if (call.db.number("SELECT 1 FROM fest_point_rewards WHERE player_id = ? AND seq = ? AND sub_id = ? AND "
                           "box_id = ? AND idx = ?",
                           call.playerId, clock.seq, subId, boxId, index)) {
            throw Refusal(ResultCode::InvalidRequest, "already received");
        }
        call.db.run("INSERT INTO fest_point_rewards (player_id, seq, sub_id, box_id, idx) VALUES (?, ?, ?, ?, ?)",
                    call.playerId, clock.seq, subId, boxId, index);
        sendGift(call, call.playerId, GiftType::Mission, (*master)["commodityId"].GetInt(),
                 (*master)["paramId"].GetInt(), (*master)["amount"].GetInt(), "", 0, "祭典任務獎勵");
    }
    // The event list sent with every answer now carries the rewards taken.
}

Json subEvent(Call& call, const FestClock& clock, int subId, int type, int64_t points) {
    Allocator& a = call.a();
    Json event = eventRow(call, FEST_ID, subId, type, clock.start, clock.end, type == TYPE_FEST, points);
    Json got = array();
    for (Query q = call.db.query(
             "SELECT box_id, idx FROM fest_point_rewards WHERE player_id = ? AND seq = ? AND sub_id = ? ORDER BY idx",
             call.playerId, clock.seq, subId);
         q.next();) {
        Json row = object();
        row.AddMember("rewardBoxId", q.i64(0), a);
        row.AddMember("index", q.i64(1), a);
        got.PushBack(row, a);
    }
    event.AddMember("alreadyGetRewardList", got, a);
    if (type == TYPE_FEST) {
        Json setting = object();
        setting.AddMember("aggregateTime", AGGREGATE_MINUTES, a);
        setting.AddMember("rewardTime", REWARD_MINUTES, a);
        Json details = array();
        for (int term = 1; term <= TERMS; ++term) {
            Json detail = object();
            detail.AddMember("fesTermId", term, a);
            detail.AddMember("startDate", clock.termStart(term), a);
            details.PushBack(detail, a);
        }
        setting.AddMember("adminFesDetailList", details, a);
        Json settings = array();
        settings.PushBack(setting, a);
        event.AddMember("adminFesInfo", settings, a);
    }
    return event;
}

// --- Fest stages -------------------------------------------------------------------------------------------------

int termStageId(Call& call, int term) {
    for (const Json& row : call.world.masterData()["MastEventFesDetail"].GetArray()) {
        if (std::string(row["eventId"].GetString()) == FEST_ID && row["fesTermId"].GetInt() == term)
            return row["stageId"].GetInt();
    }
    return 0;
}

// The term a fest stage may be played in now: running and not yet in its aggregation.
int playableTerm(Call& call, const FestClock& clock) {
    const int term = clock.term(call.now);
    if (term < 1) throw Refusal(ResultCode::FestTermEnded, "the fest is over");
    if (call.now > clock.termEnd(term) - int64_t{AGGREGATE_MINUTES} * 60000) {
        throw Refusal(ResultCode::FestTermEnded, "the term is being aggregated");
    }
    return term;
}

void festStagePlay(Call& call) {
    checkFest(call);
    const FestClock clock = festClock(call.now);
    const int term = playableTerm(call, clock);
    const int stageId = call.i32("eventStageId");
    if (stageId == 0 || stageId != termStageId(call, term)) {
        throw Refusal(ResultCode::InvalidRequest, "not the term's stage");
    }
    call.i32Or("langId", 0);
    const int64_t playSeq = startPlay(call, stageId);
    markPlay(call, playSeq, PlayKind::Fest, FEST_ID, term);
    call.put("eventStagePlaySeq", playSeq);
}

void festStageResult(Call& call) {
    checkFest(call);
    call.i32Or("scoreBonusPoint", 0);
    call.i32Or("balloonBonusCount", 0);
    const CheckedResult result =
        checkResult(call, {"eventStagePlaySeq", "eventStageId", "eventTutorialId"}, PlayKind::Fest);
    const FestClock clock = festClock(call.now);
    // A play begun in a term that has ended, or is being aggregated, counts for none.
    const int term = termOfPlay(call, result.playSeq);
    if (term != playableTerm(call, clock)) throw Refusal(ResultCode::FestTermEnded, "the term has ended");

    const int preRank = rankOf(termRanking(call, clock, term), call.playerId);
    const int64_t oldScore = playerScore(call, call.playerId, clock.seq, term, clock);
    const bool best = result.cleared() && result.score > oldScore;
    if (best) {
        storeFestScore(call, clock, term, result.score);
    }
    Wallet w = wallet(call);
    if (result.cleared() || result.type == PlayResult::Failed) {
        w.coin += result.skillCoin + result.gimmickCoin;
    }
    saveWallet(call, w);
    storeSkillPoint(call, result.skillPoint);
    const std::vector<Entry> rows = termRanking(call, clock, term);
    w = wallet(call);
    call.put("rewardList", array());
    call.put("coin", w.coin);
    call.put("clover", w.clover);
    call.put("hiScoreUpdateFlg", best ? 1 : 0);
    call.put("packNoticeList", array());
    call.put("fesTermId", term);
    call.put("preRank", preRank);
    call.put("nowRank", rankOf(rows, call.playerId));
    call.put("fesRankingList", rankingRows(call, rows, "score"));
    call.put("fesPlayerList", festPlayers(call, rows));
}

// What a fest play does on its way: the fest is checked, then the play as any other.
int64_t festPlaySeq(Call& call, int64_t playSeq) {
    checkFest(call);
    if (kindOfPlay(call, playSeq) != PlayKind::Fest) throw Refusal(ResultCode::InvalidRequest, "not a fest play");
    return playSeq;
}

void festUseSkill(Call& call) {
    call.i64Or("stagePlaySeq", 0);
    useSkillIn(call, festPlaySeq(call, call.i64("eventStagePlaySeq")));
}

void festDropMaterial(Call& call) {
    dropMaterialIn(call, festPlaySeq(call, call.i64("eventStagePlaySeq")));
}

// Bought during a fest play (its sequence under either name), or on the fest's map outside any play (-1).
void festBuyCommodity(Call& call) {
    checkFest(call);
    const int64_t playSeq = call.i64Or("eventStagePlaySeq", call.i64Or("stagePlaySeq", -1));
    if (playSeq != -1) festPlaySeq(call, playSeq);
    buyForPlay(call, playSeq);
}

void festUseCommodity(Call& call) {
    useCommodityIn(call, festPlaySeq(call, call.i64("eventStagePlaySeq")));
}

}  // namespace

void appendFestEvents(Call& call, Json& events) {
    FestClock clock = festClock(call.now);
    // The fest stays listed through its reward day.
    if (call.now > clock.end + int64_t{REWARD_MINUTES} * 60000) return;
    int64_t points = festPoints(call, clock, call.playerId);
    events.PushBack(subEvent(call, clock, SUB_FEST, TYPE_FEST, 0), call.a());
    events.PushBack(subEvent(call, clock, SUB_POINTS, TYPE_POINTS, points), call.a());
    events.PushBack(subEvent(call, clock, SUB_STAGE_POINTS, TYPE_STAGE_POINTS, stagePoints(call, clock)), call.a());
}

void placeInFestTerm(Call& call, int term, int rank) {
    const FestClock clock = festClock(call.now);
    Call atEnd = call;
    atEnd.now = clock.termEnd(term) + 1;
    std::vector<Entry> others = termRanking(atEnd, clock, term);
    others.erase(
        std::remove_if(others.begin(), others.end(), [&call](const Entry& e) { return e.playerId == call.playerId; }),
        others.end());
    // On a tie the player comes first, so the score of the one now at that place takes it.
    int64_t score = 0;
    if (rank >= 1 && rank <= int(others.size())) {
        score = others[size_t(rank - 1)].score;
    } else if (!others.empty()) {
        score = std::max<int64_t>(0, others.back().score - 1);
    }
    storeFestScore(call, clock, term, score);
}

std::vector<Route> festRoutes() {
    return {
        {97, "/eventFes/fesRanking", NeedsToken, festRanking},
        {98, "/eventFes/fesPointRanking", NeedsToken, festPointRanking},
        {99, "/eventFes/getPointReward", NeedsToken, getPointReward},
        {91, "/eventFes/fesStageResult", NeedsToken, festStageResult},
        {92, "/eventFes/fesStagePlay", NeedsToken, festStagePlay},
        {93, "/eventFes/fesUseSkill", NeedsToken, festUseSkill},
        {94, "/eventFes/fesGetDropGardeningMaterial", NeedsToken, festDropMaterial},
        {95, "/eventFes/fesBuyCommodity", NeedsToken, festBuyCommodity},
        {96, "/eventFes/fesUseCommodity", NeedsToken, festUseCommodity},
    };
}

}  // namespace localserver
