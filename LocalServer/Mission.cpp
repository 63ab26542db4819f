// Area missions counted from the player's stage records, their rewards, and the daily mission: its lot and its
// count of the day's stages and skills.
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// Keeps two kinds of mission that share one missions table, told apart by mission_kind. Area
// progress is worked out afresh from stage_records whenever it is needed, and the table matters
// there only for the rewarded flag. Daily progress lives in the table itself, so todaysMission
// must run first in a request to make the row ready before it is read or raised. Rewards for areas
// are claimed by request, while the daily one is sent as soon as the count is full.
enum MissionKind : int { AREA = 1, DAILY = 2 };
enum AreaMissionType : int { FLAGS = 100, STARS = 200, STAGE_CLEARED = 300 };
enum DailyMissionType : int { CLEAR_STAGES = 100, USE_PIECE = 310 };
// Sent as the targetId when the day's mission names no piece.
constexpr int NO_TARGET = -1;

// What the day's mission names: a piece every player owns for a piece mission, changing with the day.
int dailyTarget(const World& world, const Json& mission, int64_t day) {
    const std::vector<int>& pieces = world.starterPieces();
    if (mission["missionType"].GetInt() != USE_PIECE || pieces.empty()) return NO_TARGET;
    // The day number picks the piece in turn: with 3 starter pieces, day 20000 gives 20000 % 3 =
    // 2, the third piece.
    return pieces[static_cast<size_t>(day) % pieces.size()];
}

// Looks up the star count of each stage on the mission's map, taking 0 where the player has no
// record. Stages with 3, 5 and 2 stars give 2 for FLAGS and 10 for STARS.
int areaProgress(Call& call, const Json& mission) {
    int mapId = mission["areaMapId"].GetInt();
    int progress = 0;
    for (const StageFacts* stage : call.world.stagesOfMap(mapId)) {
        int star = static_cast<int>(call.db
                                        .number("SELECT star FROM stage_records WHERE player_id = ? AND stage_id = ?",
                                                call.playerId, stage->stageId)
                                        .value_or(0));
        switch (mission["missionType"].GetInt()) {
            case FLAGS:
                progress += star >= 3 ? 1 : 0;
                break;
            case STARS:
                progress += star;
                break;
            case STAGE_CLEARED:
                // Only stages of the mission's own map are walked, so a target on another map
                // would leave the progress at 0.
                progress += (stage->stageId == mission["targetId"].GetInt() && star > 0) ? 1 : 0;
                break;
            default:
                break;
        }
    }
    return progress;
}

// A mission with no row counts as not rewarded. The kind is part of the lookup because an area
// mission and a daily one may carry the same id.
bool rewarded(Call& call, int kind, int id) {
    return call.db
               .number("SELECT rewarded FROM missions WHERE player_id = ? AND mission_kind = ? AND mission_id = ?",
                       call.playerId, kind, id)
               .value_or(0) != 0;
}

void getAreaReward(Call& call) {
    const Json& ids = call.array("areaMissionIdList");
    // One wallet collects the rewards of the whole list and is saved once after the loop, so a
    // refusal on a later id leaves before the balance is written.
    Wallet w = wallet(call);
    for (auto& v : ids.GetArray()) {
        const Json* found = nullptr;
        for (auto& m : call.world.masterData()["MastAreaMission"].GetArray()) {
            // An entry that is not an integer matches nothing and ends in the refusal below.
            if (v.IsInt() && m["areaMissionId"].GetInt() == v.GetInt()) found = &m;
        }
        if (found == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such mission");
        int id = (*found)["areaMissionId"].GetInt();
        if (rewarded(call, AREA, id)) throw Refusal(ResultCode::InvalidRequest, "reward already taken");
        if (areaProgress(call, *found) < (*found)["count"].GetInt()) {
            throw Refusal(ResultCode::InvalidRequest, "mission not achieved");
        }
        // The row is marked before the next id is looked at, so an id listed twice is refused the
        // second time.
        call.db.run(
            "INSERT OR REPLACE INTO missions (player_id, mission_kind, mission_id, progress, rewarded) "
            "VALUES (?, ?, ?, ?, 1)",
            call.playerId, int{AREA}, id, (*found)["count"].GetInt());
        // Paid at once, as the game shows it: the reward never waits in the gift box as well.
        if (!grant(call, w, (*found)["rewardCommodityId"].GetInt(), 0, (*found)["rewardAmount"].GetInt())) {
            sendGift(call, call.playerId, GiftType::Mission, (*found)["rewardCommodityId"].GetInt(), 0,
                     (*found)["rewardAmount"].GetInt(), "", 0, "區域任務獎勵");
        }
    }
    saveWallet(call, w);
    call.put("unlimitedCloverEndTime", w.unlimitedCloverEnd);
    // Must follow the loop, so that the missions just paid show as received.
    putAreaMissionProgress(call);
}

// The lot follows the date and not chance: asking again on the same day gives the same mission and
// keeps its progress.
void dailyLot(Call& call) {
    putDailyMissionProgress(call);
}

// Today's mission, with the player's row of it made ready: a row left from an earlier day starts again from
// nothing, since the days take turns over the same few missions.
const Json* todaysMission(Call& call) {
    const Json& table = call.world.masterData()["MastDailyMission"];
    if (!table.IsArray() || table.Empty()) return nullptr;
    const int64_t today = gameDay(call.now);
    const Json& mission = table[static_cast<rapidjson::SizeType>(today % table.Size())];
    // A missing row is inserted, a row of today fails the WHERE and keeps its count, and a row of
    // another day goes back to zero and unrewarded.
    call.db.run(
        "INSERT INTO missions (player_id, mission_kind, mission_id, progress, rewarded, day) VALUES (?, ?, ?, 0, 0, ?) "
        "ON CONFLICT (player_id, mission_kind, mission_id) DO UPDATE SET progress = 0, rewarded = 0, "
        "day = excluded.day WHERE missions.day <> excluded.day",
        call.playerId, int{DAILY}, mission["dailyMissionId"].GetInt(), today);
    return &mission;
}

// Does not look at the row's day, so it is right only after todaysMission has run.
int64_t dailyProgress(Call& call, const Json& mission) {
    return call.db
        .number("SELECT progress FROM missions WHERE player_id = ? AND mission_kind = ? AND mission_id = ?",
                call.playerId, int{DAILY}, mission["dailyMissionId"].GetInt())
        .value_or(0);
}

// Reads the current count back from the database, so a caller that changes the progress must write
// it first.
void putDailyMission(Call& call, const Json& mission, bool justAchieved) {
    const int64_t today = gameDay(call.now);
    Allocator& a = call.a();
    Json progress = object();
    progress.AddMember("isJustAchieved", justAchieved ? 1 : 0, a);
    // The day number doubles as the lot's sequence, so it changes once per game day.
    progress.AddMember("dailyMissionLotSeq", today, a);
    progress.AddMember("dailyMissionId", mission["dailyMissionId"].GetInt(), a);
    progress.AddMember("targetId", dailyTarget(call.world, mission, today), a);
    progress.AddMember("count", mission["countMax"].GetInt(), a);
    progress.AddMember("currentCount", dailyProgress(call, mission), a);
    progress.AddMember("regDt", call.now, a);
    call.put("dailyMissionProgress", std::move(progress));
}

}  // namespace

void putDailyMissionProgress(Call& call) {
    if (const Json* mission = todaysMission(call)) putDailyMission(call, *mission, false);
}

// Adds one to today's mission if the request says the mission is valid and the step fits its type.
// With a countMax of 3, the first two calls only raise the count and the third also sends the
// reward; later calls that day return early and put nothing in the reply.
void countDailyMission(Call& call, DailyMissionStep step, int pieceId) {
    if (call.i32Or("dailyMissionIsValid", 0) != 1) return;
    const Json* mission = todaysMission(call);
    if (mission == nullptr) return;
    const int type = (*mission)["missionType"].GetInt();
    // A cleared stage counts whichever stage it was, and pieceId matters only for a piece mission.
    const bool counts = step == DailyMissionStep::StageCleared
                            ? type == CLEAR_STAGES
                            : type == USE_PIECE && pieceId == dailyTarget(call.world, *mission, gameDay(call.now));
    const int id = (*mission)["dailyMissionId"].GetInt();
    if (!counts || rewarded(call, DAILY, id)) return;
    const int64_t progress = dailyProgress(call, *mission) + 1;
    const bool achieved = progress >= (*mission)["countMax"].GetInt();
    // Progress and the rewarded flag go in together, before the gift, so the next call finds the
    // mission closed.
    call.db.run(
        "UPDATE missions SET progress = ?, rewarded = ? WHERE player_id = ? AND mission_kind = ? AND "
        "mission_id = ?",
        progress, achieved ? 1 : 0, call.playerId, int{DAILY}, id);
    // The notice of the cleared mission says nothing of the wallet, so the reward waits in the gift box.
    if (achieved) {
        sendGift(call, call.playerId, GiftType::Mission, (*mission)["rewardCommodityId"].GetInt(), 0,
                 (*mission)["rewardAmount"].GetInt(), "", 0, "每日任務獎勵");
    }
    putDailyMission(call, *mission, achieved);
}

void putAreaMissionProgress(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    for (auto& m : call.world.masterData()["MastAreaMission"].GetArray()) {
        int id = m["areaMissionId"].GetInt();
        Json row = object();
        row.AddMember("areaMissionId", id, a);
        // Capped at the goal: 14 stars towards a count of 10 are shown as 10.
        row.AddMember("currentCount", std::min(areaProgress(call, m), m["count"].GetInt()), a);
        row.AddMember("isReceivedReward", rewarded(call, AREA, id) ? 1 : 0, a);
        row.AddMember("isJustAchieved", 0, a);
        list.PushBack(row, a);
    }
    call.put("areaMissionProgress", std::move(list));
}

std::vector<Route> missionRoutes() {
    return {
        {60, "/mission/area/getReward", NeedsToken, getAreaReward},
        {61, "/mission/daily/lot", NeedsToken, dailyLot},
    };
}

}  // namespace localserver
