// Area missions counted from the player's stage records, their rewards, and the daily mission lot.
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

enum MissionKind : int { AREA = 1, DAILY = 2 };
enum AreaMissionType : int { FLAGS = 100, STARS = 200, STAGE_CLEARED = 300 };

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
                progress += (stage->stageId == mission["targetId"].GetInt() && star > 0) ? 1 : 0;
                break;
            default:
                break;
        }
    }
    return progress;
}

bool rewarded(Call& call, int kind, int id) {
    return call.db
               .number("SELECT rewarded FROM missions WHERE player_id = ? AND mission_kind = ? AND mission_id = ?",
                       call.playerId, kind, id)
               .value_or(0) != 0;
}

void getAreaReward(Call& call) {
    const Json& ids = call.array("areaMissionIdList");
    Wallet w = wallet(call);
    for (auto& v : ids.GetArray()) {
        const Json* found = nullptr;
        for (auto& m : call.world.masterData()["MastAreaMission"].GetArray()) {
            if (v.IsInt() && m["areaMissionId"].GetInt() == v.GetInt()) found = &m;
        }
        if (found == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such mission");
        int id = (*found)["areaMissionId"].GetInt();
        if (rewarded(call, AREA, id)) throw Refusal(ResultCode::InvalidRequest, "reward already taken");
        if (areaProgress(call, *found) < (*found)["count"].GetInt()) {
            throw Refusal(ResultCode::InvalidRequest, "mission not achieved");
        }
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
    putAreaMissionProgress(call);
}

void dailyLot(Call& call) {
    putDailyMissionProgress(call);
}

}  // namespace

void putDailyMissionProgress(Call& call) {
    const Json& table = call.world.masterData()["MastDailyMission"];
    if (!table.IsArray() || table.Empty()) return;
    int64_t today = gameDay(call.now);
    const Json& mission = table[static_cast<rapidjson::SizeType>(today % table.Size())];
    int id = mission["dailyMissionId"].GetInt();
    call.db.run(
        "INSERT OR IGNORE INTO missions (player_id, mission_kind, mission_id, progress, rewarded, day) "
        "VALUES (?, ?, ?, 0, 0, ?)",
        call.playerId, int{DAILY}, id, today);
    Allocator& a = call.a();
    Json progress = object();
    progress.AddMember("isJustAchieved", 0, a);
    progress.AddMember("dailyMissionLotSeq", today, a);
    progress.AddMember("dailyMissionId", id, a);
    progress.AddMember("targetId", 0, a);
    progress.AddMember("count", mission["countMax"].GetInt(), a);
    const int64_t done = call.db
                             .number(
                                 "SELECT progress FROM missions WHERE player_id = ? AND mission_kind = ? AND "
                                 "mission_id = ? AND day = ?",
                                 call.playerId, int{DAILY}, id, today)
                             .value_or(0);
    progress.AddMember("currentCount", done, a);
    progress.AddMember("regDt", call.now, a);
    call.put("dailyMissionProgress", std::move(progress));
}

void putAreaMissionProgress(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    for (auto& m : call.world.masterData()["MastAreaMission"].GetArray()) {
        int id = m["areaMissionId"].GetInt();
        Json row = object();
        row.AddMember("areaMissionId", id, a);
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
