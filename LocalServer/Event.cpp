// Events, the fest and the dojo, and the normal map's campaigns. The sample world runs one area event, whose
// button stands beside the map and opens its own map of six stages with its area missions, which count the
// event stages cleared, and a reward-bag campaign that puts a bag on every fifth stage from the second on; both
// run in two-week periods of the server's clock, so that they never run out. The event's stages are played as
// the normal ones are, and their stars earn the event's points; the paths of other events answer that they
// have ended.
#include <algorithm>

#include "Players.h"
#include "Protocol.h"
#include "StagePlay.h"
#include "Store.h"
#include "World.h"

namespace localserver {

Period campaignPeriod(int64_t now) {
    constexpr int64_t SPAN_MS = 14 * DAY_MS;
    int64_t seq = now / SPAN_MS;
    return {seq + 1, seq * SPAN_MS, (seq + 1) * SPAN_MS - 1};
}

std::vector<int> bagStages(const World& world) {
    std::vector<int> stages;
    for (int stageId = BAG_FIRST; stageId <= world.lastStageId(); stageId += BAG_EVERY) stages.push_back(stageId);
    return stages;
}

Json bagRewards(Allocator& a) {
    Json rewards = array();
    Json coins = object();
    coins.AddMember("commodityId", static_cast<int>(World::COIN), a);
    coins.AddMember("rewardCount", BAG_COINS, a);
    rewards.PushBack(coins, a);
    return rewards;
}

// A bag is won by reaching its stage, that is by clearing the one before it.
bool bagReceived(Call& call, int stageId) {
    return call.db
               .number("SELECT star FROM stage_records WHERE player_id = ? AND stage_id = ?", call.playerId,
                       stageId - 1)
               .value_or(0) > 0;
}

bool bagOffered(Call& call, int stageId) {
    std::vector<int> bagged = bagStages(call.world);
    if (std::find(bagged.begin(), bagged.end(), stageId) == bagged.end()) return false;
    return call.db
        .number("SELECT 1 FROM bags_shown WHERE player_id = ? AND period_seq = ?", call.playerId,
                campaignPeriod(call.now).seq)
        .has_value();
}

namespace {

// Two rainbow-flag challenges of a week each, in August 2026, on the stages that follow: the second starts as the
// first ends, so that the first tells of one more to come.
struct RainbowPeriod {
    int64_t seq, start, end;
    int stageId;
};
constexpr int64_t RAINBOW_FIRST_START = 1785542400000LL;  // 2026-08-01 00:00 UTC
constexpr int64_t WEEK_MS = 7 * DAY_MS;
constexpr RainbowPeriod RAINBOW_PERIODS[] = {
    {1, RAINBOW_FIRST_START, RAINBOW_FIRST_START + WEEK_MS - 1, 5},
    {2, RAINBOW_FIRST_START + WEEK_MS, RAINBOW_FIRST_START + 2 * WEEK_MS - 1, 12},
};
constexpr int RAINBOW_STAR = 5;

const RainbowPeriod* runningRainbow(int64_t now) {
    for (const RainbowPeriod& p : RAINBOW_PERIODS) {
        if (p.start <= now && now <= p.end) return &p;
    }
    return nullptr;
}

// The challenges not yet over, so that the client can tell whether another follows the running one.
void putRainbowEvents(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    for (const RainbowPeriod& p : RAINBOW_PERIODS) {
        if (p.end < call.now) continue;
        Json row = object();
        row.AddMember("rainbowFlagEventSeq", p.seq, a);
        row.AddMember("startDate", p.start, a);
        row.AddMember("endDate", p.end, a);
        row.AddMember("stageCnt", 1, a);
        list.PushBack(row, a);
    }
    call.put("rainbowFlagEventList", std::move(list));
}

}  // namespace

namespace {

// The sample event's treasure boxes stand on the stages with type-4 rewards, its bags on those with type-8 ones.
constexpr int AREA_SUB = 1;
constexpr int POINT_SUB = 2;
constexpr int BAG_SUB = 3;
constexpr int POINTS_PER_STAR = 10;
constexpr int FLAGS_STAR = 3;
// The flag-collecting mission event runs in the first half of September 2026; the area event is re-run as a
// revival in the first half of October 2026. Both stay out of the way of every other date.
constexpr Period MISSION_EVENT_PERIOD = {1, 1788220800000LL, 1788220800000LL + 15 * DAY_MS - 1};
constexpr Period REVIVAL_PERIOD = {1, 1790812800000LL, 1790812800000LL + 15 * DAY_MS - 1};
constexpr const char* MISSION_EVENT_ID = "ev002";

bool within(const Period& p, int64_t now) {
    return p.start <= now && now <= p.end;
}

int eventStars(Call& call) {
    return static_cast<int>(call.db
                                .number("SELECT SUM(MIN(star, 3)) FROM event_stage_records WHERE player_id = ? AND "
                                        "event_id = ?",
                                        call.playerId, std::string(SAMPLE_EVENT_ID))
                                .value_or(0));
}

// The event's points: ten a star of its stages, and those its area missions gave, up to the store's limit.
constexpr int EVENT_POINT = 270001;
constexpr int EVENT_POINT_MAX = 999;

int eventPoints(Call& call) {
    const int64_t given = call.db
                              .number("SELECT points FROM event_points WHERE player_id = ? AND event_id = ?",
                                      call.playerId, std::string(SAMPLE_EVENT_ID))
                              .value_or(0);
    return static_cast<int>(std::min<int64_t>(EVENT_POINT_MAX, int64_t{eventStars(call)} * POINTS_PER_STAR + given));
}

void givePoints(Call& call, int amount) {
    call.db.run(
        "INSERT INTO event_points (player_id, event_id, points) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, event_id) DO UPDATE SET points = points + excluded.points",
        call.playerId, std::string(SAMPLE_EVENT_ID), amount);
}

int eventStageStar(Call& call, int eventStageId) {
    return static_cast<int>(call.db
                                .number("SELECT star FROM event_stage_records WHERE player_id = ? AND event_id = ? "
                                        "AND event_stage_id = ?",
                                        call.playerId, std::string(SAMPLE_EVENT_ID), eventStageId)
                                .value_or(0));
}

int normalFlags(Call& call) {
    return static_cast<int>(
        call.db
            .number("SELECT COUNT(*) FROM stage_records WHERE player_id = ? AND star >= ?", call.playerId, FLAGS_STAR)
            .value_or(0));
}

Json receivedRewards(Call& call, const std::string& eventId, int subId) {
    Allocator& a = call.a();
    Json list = array();
    for (Query q = call.db.query("SELECT reward_box_id, reward_index FROM event_rewards WHERE player_id = ? AND "
                                 "event_id = ? AND event_sub_id = ? ORDER BY reward_box_id, reward_index",
                                 call.playerId, eventId, subId);
         q.next();) {
        Json row = object();
        row.AddMember("rewardBoxId", q.i32(0), a);
        row.AddMember("index", q.i32(1), a);
        list.PushBack(row, a);
    }
    return list;
}

struct SubEvent {
    const char* eventId;
    int subId, type;
    bool button;
};

void putSubEvent(Call& call, Json& events, const SubEvent& sub, const Period& period, bool revival, int point) {
    Allocator& a = call.a();
    Json event = object();
    event.AddMember("eventId", Json(sub.eventId, a), a);
    event.AddMember("eventSubId", sub.subId, a);
    event.AddMember("type", sub.type, a);
    event.AddMember("startDate", period.start, a);
    event.AddMember("endDate", period.end, a);
    event.AddMember("reOpenFlag", revival ? 1 : 0, a);
    event.AddMember("eventButtonFlag", sub.button ? 1 : 0, a);
    event.AddMember("point", point, a);
    event.AddMember("maxPoint", point, a);
    event.AddMember("fesRankingRewardNoticeFlag", 0, a);
    event.AddMember("extInfoList", array(), a);
    event.AddMember("alreadyGetRewardList",
                    call.playerId.empty() ? array() : receivedRewards(call, sub.eventId, sub.subId), a);
    events.PushBack(event, a);
}

}  // namespace

void putCampaigns(Call& call) {
    putRainbowEvents(call);
    Period period = campaignPeriod(call.now);
    Allocator& a = call.a();
    Json events = array();
    // The area with its map, the points its stages earn and the bags that stand on them.
    const bool revival = within(REVIVAL_PERIOD, call.now);
    const int points = call.playerId.empty() ? 0 : eventPoints(call);
    for (const SubEvent& sub :
         {SubEvent{SAMPLE_EVENT_ID, AREA_SUB, 1, true}, SubEvent{SAMPLE_EVENT_ID, POINT_SUB, 4, false},
          SubEvent{SAMPLE_EVENT_ID, BAG_SUB, 8, false}}) {
        putSubEvent(call, events, sub, period, revival, sub.type == 4 ? points : 0);
    }
    if (within(MISSION_EVENT_PERIOD, call.now)) {
        putSubEvent(call, events, {MISSION_EVENT_ID, 1, 2, true}, MISSION_EVENT_PERIOD, false,
                    call.playerId.empty() ? 0 : normalFlags(call));
    }
    appendFestEvents(call, events);
    appendDojoEvent(call, events);
    appendAllAreaMissionEvent(call, events);
    call.put("eventList", std::move(events));
    Json pouches = array();
    Json pouch = object();
    pouch.AddMember("mapPouchEventSeq", period.seq, a);
    pouch.AddMember("eventType", 1, a);
    pouch.AddMember("startDate", period.start, a);
    pouch.AddMember("endDate", period.end, a);
    pouches.PushBack(pouch, a);
    call.put("mapPouchEventList", std::move(pouches));
}

namespace {

// Area missions of the sample event are kept with the normal ones under their own kind.
constexpr int EVENT_AREA_KIND = 3;

// Whether what the player claims of the sample event belongs to a period that has ended: so it does from the
// player's first request in a new period until a stage of it is played, since every reward needs a stage cleared.
bool claimsOfEndedPeriod(Call& call) {
    return call.db
               .number("SELECT ended_claims FROM event_periods WHERE player_id = ? AND event_id = ?", call.playerId,
                       std::string(SAMPLE_EVENT_ID))
               .value_or(0) != 0;
}

void checkPeriodRunning(Call& call) {
    if (claimsOfEndedPeriod(call)) throw Refusal(ResultCode::EventEnded, "the event's period has ended");
}

}  // namespace

void enterEventPeriod(Call& call) {
    if (call.playerId.empty()) return;
    const std::string eventId = SAMPLE_EVENT_ID;
    const int64_t seq = campaignPeriod(call.now).seq;
    const auto stored = call.db.number("SELECT period_seq FROM event_periods WHERE player_id = ? AND event_id = ?",
                                       call.playerId, eventId);
    if (!stored) {
        call.db.run("INSERT INTO event_periods (player_id, event_id, period_seq, ended_claims) VALUES (?, ?, ?, 0)",
                    call.playerId, eventId, seq);
        return;
    }
    if (*stored == seq) return;
    for (const char* sql : {"DELETE FROM event_stage_records WHERE player_id = ? AND event_id = ?",
                            "DELETE FROM event_rewards WHERE player_id = ? AND event_id = ?",
                            "DELETE FROM event_points WHERE player_id = ? AND event_id = ?"}) {
        call.db.run(sql, call.playerId, eventId);
    }
    call.db.run("DELETE FROM missions WHERE player_id = ? AND mission_kind = ?", call.playerId, EVENT_AREA_KIND);
    call.db.run("UPDATE event_periods SET period_seq = ?, ended_claims = 1 WHERE player_id = ? AND event_id = ?", seq,
                call.playerId, eventId);
}

void stampEventPeriodForAll(Store& db, int64_t now) {
    db.run(
        "INSERT OR REPLACE INTO event_periods (player_id, event_id, period_seq, ended_claims) "
        "SELECT player_id, ?, ?, 0 FROM players WHERE made = 1",
        std::string(SAMPLE_EVENT_ID), campaignPeriod(now).seq);
}

namespace {

// Reads the event a request names and refuses it: no event of the sample world is running.
void eventEnded(Call& call) {
    call.strOr("eventId", "");
    throw Refusal(ResultCode::EventEnded, "no event is running");
}

enum EventMissionType : int { CLEAR_STAGES = 1, COLLECT_FLAGS = 2 };

int eventProgress(Call& call, const Json& mission) {
    const char* sql =
        mission["missionType"].GetInt() == COLLECT_FLAGS
            ? "SELECT COUNT(*) FROM event_stage_records WHERE player_id = ? AND event_id = ? AND star >= 3"
            : "SELECT COUNT(*) FROM event_stage_records WHERE player_id = ? AND event_id = ? AND star > 0";
    return static_cast<int>(call.db.number(sql, call.playerId, std::string(SAMPLE_EVENT_ID)).value_or(0));
}

bool eventRewarded(Call& call, int id) {
    return call.db
               .number("SELECT rewarded FROM missions WHERE player_id = ? AND mission_kind = ? AND mission_id = ?",
                       call.playerId, EVENT_AREA_KIND, id)
               .value_or(0) != 0;
}

const Json* eventMission(Call& call, int id) {
    for (auto& m : call.world.masterData()["MastEventAreaMission"].GetArray()) {
        if (m["eventAreaMissionId"].GetInt() == id) return &m;
    }
    return nullptr;
}

// Every reward of the list is checked before any is paid, so a refused request changes nothing.
void eventAreaMissionReward(Call& call) {
    const Json& ids = call.array("eventAreaMissionIdList");
    // The sample event starts again with every period: another event, or a claim of the period before, is over.
    if (call.str("eventId") != SAMPLE_EVENT_ID) throw Refusal(ResultCode::EventEnded, "no such event is running");
    checkPeriodRunning(call);
    std::vector<const Json*> missions;
    for (auto& v : ids.GetArray()) {
        const Json* found = v.IsInt() ? eventMission(call, v.GetInt()) : nullptr;
        if (found == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such mission");
        int id = (*found)["eventAreaMissionId"].GetInt();
        if (eventRewarded(call, id)) throw Refusal(ResultCode::InvalidRequest, "reward already taken");
        if (eventProgress(call, *found) < (*found)["count"].GetInt()) {
            throw Refusal(ResultCode::InvalidRequest, "mission not achieved");
        }
        if (std::find(missions.begin(), missions.end(), found) != missions.end()) {
            throw Refusal(ResultCode::InvalidRequest, "mission named twice");
        }
        missions.push_back(found);
    }
    Wallet w = wallet(call);
    for (const Json* m : missions) {
        call.db.run(
            "INSERT OR REPLACE INTO missions (player_id, mission_kind, mission_id, progress, rewarded) "
            "VALUES (?, ?, ?, ?, 1)",
            call.playerId, EVENT_AREA_KIND, (*m)["eventAreaMissionId"].GetInt(), (*m)["count"].GetInt());
        // Event points go to the event's store, which keeps what fits; what else does not fit goes to the gift
        // box, as the game's own overflow message says.
        if ((*m)["rewardCommodityId"].GetInt() == EVENT_POINT) {
            givePoints(call, (*m)["rewardAmount"].GetInt());
            continue;
        }
        if (!grant(call, w, (*m)["rewardCommodityId"].GetInt(), (*m)["rewardParamId"].GetInt(),
                   (*m)["rewardAmount"].GetInt())) {
            sendGift(call, call.playerId, GiftType::Mission, (*m)["rewardCommodityId"].GetInt(),
                     (*m)["rewardParamId"].GetInt(), (*m)["rewardAmount"].GetInt(), "", 0, "活動區域任務獎勵");
        }
    }
    saveWallet(call, w);
    call.put("unlimitedCloverEndTime", w.unlimitedCloverEnd);
    // The garden's store as the rewards left it: the game shows its materials from this.
    putGarden(call);
}

const Json* rewardMast(Call& call, const std::string& eventId, int subId, int boxId, int index) {
    for (const Json& m : call.world.masterData()["MastEventReward"].GetArray()) {
        if (m["eventId"].GetString() == eventId && m["eventSubId"].GetInt() == subId &&
            m["rewardBoxId"].GetInt() == boxId && m["index"].GetInt() == index) {
            return &m;
        }
    }
    return nullptr;
}

bool rewardTaken(Call& call, const std::string& eventId, int subId, int boxId, int index) {
    return call.db
        .number(
            "SELECT 1 FROM event_rewards WHERE player_id = ? AND event_id = ? AND event_sub_id = ? AND "
            "reward_box_id = ? AND reward_index = ?",
            call.playerId, eventId, subId, boxId, index)
        .has_value();
}

int targetMember(const Json& target, const char* name) {
    if (!target.IsObject() || !target.HasMember(name) || !target[name].IsInt()) {
        throw Refusal(ResultCode::InvalidRequest, std::string("target without ") + name);
    }
    return target[name].GetInt();
}

struct Claim {
    int subId, boxId, index;
    const Json* mast;
};

// Whether the player has reached a reward: a box's stage needs three stars, its day and the points, and the
// boxes open in index order; a bag's stage needs three stars; a mission needs its flags.
void checkReached(Call& call, const std::string& eventId, const Claim& c, const std::vector<Claim>& before) {
    const int need = (*c.mast)["needPoint"].GetInt();
    if (eventId == MISSION_EVENT_ID) {
        if (normalFlags(call) < need) throw Refusal(ResultCode::InvalidRequest, "mission not achieved");
        return;
    }
    if (eventStageStar(call, c.boxId) < FLAGS_STAR) throw Refusal(ResultCode::InvalidRequest, "stage lacks a flag");
    if (c.subId != POINT_SUB) return;
    const Period period = campaignPeriod(call.now);
    const int64_t day = within(REVIVAL_PERIOD, call.now) ? 99 : (call.now - period.start) / DAY_MS + 1;
    if (c.index > day) throw Refusal(ResultCode::InvalidRequest, "the box's day has not come");
    if (eventPoints(call) < need) throw Refusal(ResultCode::InvalidRequest, "too few points");
    for (const Json& m : call.world.masterData()["MastEventReward"].GetArray()) {
        if (m["eventId"].GetString() != eventId || m["eventSubId"].GetInt() != c.subId ||
            m["rewardBoxId"].GetInt() != c.boxId || m["index"].GetInt() >= c.index) {
            continue;
        }
        const int earlier = m["index"].GetInt();
        bool named = std::any_of(before.begin(), before.end(), [&](const Claim& b) {
            return b.subId == c.subId && b.boxId == c.boxId && b.index == earlier;
        });
        if (!named && !rewardTaken(call, eventId, c.subId, c.boxId, earlier)) {
            throw Refusal(ResultCode::InvalidRequest, "an earlier box is still closed");
        }
    }
}

// Every reward of the list is checked before any is paid, so a refused request changes nothing.
void eventGetReward(Call& call) {
    const std::string eventId = call.str("eventId");
    const Json& targets = call.array("targetList");
    const bool running =
        eventId == SAMPLE_EVENT_ID || (eventId == MISSION_EVENT_ID && within(MISSION_EVENT_PERIOD, call.now));
    if (!running) throw Refusal(ResultCode::EventEnded, "no such event is running");
    if (eventId == SAMPLE_EVENT_ID) checkPeriodRunning(call);
    std::vector<Claim> claims;
    for (const Json& target : targets.GetArray()) {
        Claim c{targetMember(target, "eventSubId"), targetMember(target, "rewardBoxId"), targetMember(target, "index"),
                nullptr};
        c.mast = rewardMast(call, eventId, c.subId, c.boxId, c.index);
        if (!c.mast) throw Refusal(ResultCode::InvalidRequest, "no such reward");
        if (rewardTaken(call, eventId, c.subId, c.boxId, c.index)) {
            throw Refusal(ResultCode::InvalidRequest, "reward already taken");
        }
        if (std::any_of(claims.begin(), claims.end(), [&c](const Claim& b) { return b.mast == c.mast; })) {
            throw Refusal(ResultCode::InvalidRequest, "reward named twice");
        }
        checkReached(call, eventId, c, claims);
        claims.push_back(c);
    }
    Wallet w = wallet(call);
    for (const Claim& c : claims) {
        call.db.run(
            "INSERT INTO event_rewards (player_id, event_id, event_sub_id, reward_box_id, reward_index) "
            "VALUES (?, ?, ?, ?, ?)",
            call.playerId, eventId, c.subId, c.boxId, c.index);
        const Json& m = *c.mast;
        if (!grant(call, w, m["commodityId"].GetInt(), m["paramId"].GetInt(), m["amount"].GetInt())) {
            sendGift(call, call.playerId, GiftType::Mission, m["commodityId"].GetInt(), m["paramId"].GetInt(),
                     m["amount"].GetInt(), "", 0, "活動獎勵");
        }
    }
    saveWallet(call, w);
    putWallet(call, w);
}

// Whether the player may play a normal stage: its area is open and it is the first or follows a cleared one.
bool reachable(Call& call, int stageId) {
    const StageFacts* stage = call.world.stage(stageId);
    if (!stage || stage->mapId > lastUnlockedMap(call)) return false;
    auto star = [&call](int id) {
        return call.db.number("SELECT star FROM stage_records WHERE player_id = ? AND stage_id = ?", call.playerId, id)
            .value_or(0);
    };
    return stageId == 1 || star(stageId) > 0 || star(stageId - 1) > 0;
}

// The running challenge's stage, won once the player has its rainbow flag; a player who has not reached it
// yet is offered none while the challenge runs.
void rainbowChallenge(Call& call) {
    const RainbowPeriod* running = runningRainbow(call.now);
    Json stages = array();
    if (running && reachable(call, running->stageId)) {
        Json row = object();
        row.AddMember("stageId", running->stageId, call.a());
        const int64_t star = call.db
                                 .number("SELECT star FROM stage_records WHERE player_id = ? AND stage_id = ?",
                                         call.playerId, running->stageId)
                                 .value_or(0);
        row.AddMember("clearFlag", star >= RAINBOW_STAR ? 1 : 0, call.a());
        stages.PushBack(row, call.a());
    }
    call.put("lotteryFlag", running ? 1 : 0);
    call.put("rainbowFlagStageList", std::move(stages));
}

void mapPouch(Call& call) {
    Period period = campaignPeriod(call.now);
    call.db.run("INSERT OR IGNORE INTO bags_shown (player_id, period_seq) VALUES (?, ?)", call.playerId, period.seq);
    Allocator& a = call.a();
    Json stages = array();
    for (int stageId : bagStages(call.world)) {
        Json row = object();
        row.AddMember("mapPouchEventSeq", period.seq, a);
        row.AddMember("stageId", stageId, a);
        row.AddMember("limitDate", period.end, a);
        row.AddMember("receivedFlag", bagReceived(call, stageId) ? 1 : 0, a);
        row.AddMember("rewardList", bagRewards(a), a);
        stages.PushBack(row, a);
    }
    call.put("settingFlag", 1);
    call.put("mapPouchStageList", std::move(stages));
}

// --- The sample event's stages ----------------------------------------------------------------------------------

void checkSampleEvent(Call& call) {
    if (call.str("eventId") != SAMPLE_EVENT_ID) throw Refusal(ResultCode::EventEnded, "no such event is running");
}

// An event stage opens once the one before it on the event's map is cleared.
void eventStagePlay(Call& call) {
    checkSampleEvent(call);
    const int stageId = call.i32("eventStageId");
    if (call.world.eventStage(stageId) == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such event stage");
    if (stageId > 1 && eventStageStar(call, stageId) == 0 && eventStageStar(call, stageId - 1) == 0) {
        throw Refusal(ResultCode::InvalidRequest, "previous event stage not cleared");
    }
    call.i32Or("langId", 0);
    const int64_t playSeq = startPlay(call, stageId);
    markPlay(call, playSeq, PlayKind::Event, SAMPLE_EVENT_ID);
    // The player now takes part in the running period.
    call.db.run("UPDATE event_periods SET ended_claims = 0 WHERE player_id = ? AND event_id = ?", call.playerId,
                std::string(SAMPLE_EVENT_ID));
    call.put("eventStagePlaySeq", playSeq);
}

// A clear keeps the stage's best score and stars, which are the event's points; the first clear pays the
// stage's coins and gives back its clover, as on the normal map.
void eventStageResult(Call& call) {
    checkSampleEvent(call);
    const CheckedResult result =
        checkResult(call, {"eventStagePlaySeq", "eventStageId", "eventTutorialId"}, PlayKind::Event);
    const StageFacts* stage = call.world.eventStage(result.stageId);
    const int64_t oldScore = call.db
                                 .number(
                                     "SELECT score FROM event_stage_records WHERE player_id = ? AND event_id = ? AND "
                                     "event_stage_id = ?",
                                     call.playerId, std::string(SAMPLE_EVENT_ID), result.stageId)
                                 .value_or(0);
    Wallet w = wallet(call);
    Json rewards = array();
    if (result.cleared()) {
        const bool firstClear = eventStageStar(call, result.stageId) == 0;
        call.db.run(
            "INSERT INTO event_stage_records (player_id, event_id, event_stage_id, score, star) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (player_id, event_id, event_stage_id) DO UPDATE SET score = MAX(score, excluded.score), "
            "star = MAX(star, excluded.star)",
            call.playerId, std::string(SAMPLE_EVENT_ID), result.stageId, result.score, std::max(result.star, 1));
        if (firstClear) {
            w.coin += stage->clearCoin;
            Json row = object();
            row.AddMember("commodityId", static_cast<int>(World::COIN), call.a());
            row.AddMember("amount", stage->clearCoin, call.a());
            rewards.PushBack(row, call.a());
            if (result.cloverSpent > 0 && w.clover < World::MAX_CLOVER) w.clover += result.cloverSpent;
        }
    }
    if (result.cleared() || result.type == PlayResult::Failed) {
        w.coin += result.skillCoin + result.gimmickCoin;
    }
    saveWallet(call, w);
    storeSkillPoint(call, result.skillPoint);
    w = wallet(call);
    call.put("rewardList", std::move(rewards));
    call.put("coin", w.coin);
    call.put("clover", w.clover);
    call.put("hiScoreUpdateFlg", result.cleared() && result.score > oldScore ? 1 : 0);
    call.put("worldRecordUpdateFlg", 0);
    call.put("packNoticeList", array());
    putFriendList(call);
    putEventProgress(call);
}

// What an event play does on its way: the event is checked, then the play as any other.
int64_t eventPlaySeq(Call& call) {
    checkSampleEvent(call);
    const int64_t playSeq = call.i64("eventStagePlaySeq");
    if (kindOfPlay(call, playSeq) != PlayKind::Event) throw Refusal(ResultCode::InvalidRequest, "not an event play");
    return playSeq;
}

void eventUseSkill(Call& call) {
    call.i64Or("stagePlaySeq", 0);
    useSkillIn(call, eventPlaySeq(call));
}

void eventDropMaterial(Call& call) {
    dropMaterialIn(call, eventPlaySeq(call));
}

// Bought during an event play (its sequence under either name), or on the event's map outside any play (-1).
void eventBuyCommodity(Call& call) {
    checkSampleEvent(call);
    const int64_t playSeq = call.i64Or("eventStagePlaySeq", call.i64Or("stagePlaySeq", -1));
    if (playSeq != -1 && kindOfPlay(call, playSeq) != PlayKind::Event) {
        throw Refusal(ResultCode::InvalidRequest, "not an event play");
    }
    buyForPlay(call, playSeq);
}

void eventUseCommodity(Call& call) {
    useCommodityIn(call, eventPlaySeq(call));
}

}  // namespace

void putEventProgress(Call& call) {
    Allocator& a = call.a();
    Json stages = array();
    for (Query q = call.db.query(
             "SELECT event_stage_id, score, star FROM event_stage_records WHERE player_id = ? AND event_id = ? "
             "ORDER BY event_stage_id",
             call.playerId, std::string(SAMPLE_EVENT_ID));
         q.next();) {
        Json row = object();
        row.AddMember("eventStageId", q.i32(0), a);
        row.AddMember("score", q.i64(1), a);
        row.AddMember("star", q.i32(2), a);
        row.AddMember("continueCount", 0, a);
        stages.PushBack(row, a);
    }
    call.put("eventStageList", std::move(stages));
    Json progress = array();
    for (auto& m : call.world.masterData()["MastEventAreaMission"].GetArray()) {
        Json row = object();
        row.AddMember("eventAreaMissionId", m["eventAreaMissionId"].GetInt(), a);
        row.AddMember("currentCount", std::min(eventProgress(call, m), m["count"].GetInt()), a);
        row.AddMember("isReceivedReward", eventRewarded(call, m["eventAreaMissionId"].GetInt()) ? 1 : 0, a);
        row.AddMember("isJustAchieved", 0, a);
        progress.PushBack(row, a);
    }
    call.put("eventAreaMissionProgress", std::move(progress));
}

std::vector<Route> eventRoutes() {
    std::vector<Route> routes = {
        {71, "/eventArea/eventAreaMissionGetReward", NeedsToken, eventAreaMissionReward},
        {89, "/event/rainbowChallengeStageInfo", NeedsToken, rainbowChallenge},
        {90, "/event/mapPouchStageInfo", NeedsToken, mapPouch},
        {87, "/event/getReward", NeedsToken, eventGetReward},
        {63, "/eventArea/setPlayEventStageResult", NeedsToken, eventStageResult},
        {64, "/eventArea/eventStagePlay", NeedsToken, eventStagePlay},
        {65, "/eventArea/eventUseSkill", NeedsToken, eventUseSkill},
        {66, "/eventArea/eventGetDropGardeningMaterial", NeedsToken, eventDropMaterial},
        {67, "/eventArea/eventBuyCommodity", NeedsToken, eventBuyCommodity},
        {68, "/eventArea/eventUseCommodity", NeedsToken, eventUseCommodity},
    };
    const std::pair<int, const char*> bound[] = {
        {69, "/eventArea/eventStageScoreRanking"},
        {70, "/eventArea/setEventTutorialLog"},
    };
    for (auto [id, path] : bound) routes.push_back({id, path, NeedsToken, eventEnded});
    return routes;
}

}  // namespace localserver
