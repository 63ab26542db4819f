// The whimsical missions: an event whose missions run across every area, counted from the player's stage
// records, with one mission that counts the others received. It runs in the first half of November 2026, out of
// the way of the other sample events; its rewards go to the wallet as the game adds them at once, and what does
// not fit goes to the gift box.
#include <algorithm>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

constexpr const char* EVENT_ID = "ev003";
constexpr int SUB_ID = 1;
constexpr int TYPE_ALL_AREA_MISSION = 6;
constexpr Period PERIOD = {1, 1793491200000LL, 1793491200000LL + 14 * DAY_MS - 1};  // 1-14 Nov 2026 UTC
// The missions table's kind of these missions; 1 to 3 are the area, daily and event-area missions.
constexpr int KIND = 4;
enum MissionType : int { STAGES_CLEARED = 1, STARS = 2, MISSIONS_DONE = 9100 };

bool running(int64_t now) {
    return PERIOD.start <= now && now <= PERIOD.end;
}

bool rewarded(Call& call, int id) {
    return call.db
               .number("SELECT rewarded FROM missions WHERE player_id = ? AND mission_kind = ? AND mission_id = ?",
                       call.playerId, KIND, id)
               .value_or(0) != 0;
}

int progress(Call& call, const Json& mission) {
    switch (mission["missionType"].GetInt()) {
        case STAGES_CLEARED:
            return clearedStageCount(call);
        case STARS:
            return static_cast<int>(
                call.db.number("SELECT SUM(MIN(star, 3)) FROM stage_records WHERE player_id = ?", call.playerId)
                    .value_or(0));
        case MISSIONS_DONE:
            return static_cast<int>(call.db
                                        .number("SELECT COUNT(*) FROM missions WHERE player_id = ? AND "
                                                "mission_kind = ? AND rewarded = 1 AND progress >= 0",
                                                call.playerId, KIND)
                                        .value_or(0));
        default:
            return 0;
    }
}

const Json* mission(Call& call, int id) {
    for (auto& m : call.world.masterData()["MastEventAllAreaMission"].GetArray()) {
        if (m["eventAllAreaMissionId"].GetInt() == id) return &m;
    }
    return nullptr;
}

// Every mission of the list is checked before any is paid, so a refused request changes nothing.
void getReward(Call& call) {
    const Json& ids = call.array("eventAllAreaMissionIdList");
    if (call.str("eventId") != EVENT_ID || !running(call.now))
        throw Refusal(ResultCode::EventEnded, "no such event is running");
    std::vector<const Json*> missions;
    for (auto& v : ids.GetArray()) {
        const Json* found = v.IsInt() ? mission(call, v.GetInt()) : nullptr;
        if (found == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such mission");
        const int id = (*found)["eventAllAreaMissionId"].GetInt();
        if (rewarded(call, id)) throw Refusal(ResultCode::InvalidRequest, "reward already taken");
        if (progress(call, *found) < (*found)["count"].GetInt())
            throw Refusal(ResultCode::InvalidRequest, "mission not achieved");
        if (std::find(missions.begin(), missions.end(), found) != missions.end())
            throw Refusal(ResultCode::InvalidRequest, "mission named twice");
        missions.push_back(found);
    }
    Wallet w = wallet(call);
    for (const Json* m : missions) {
        // The counting mission is stored with a negative progress, so that it does not count itself.
        const bool counting = (*m)["missionType"].GetInt() == MISSIONS_DONE;
        call.db.run(
            "INSERT OR REPLACE INTO missions (player_id, mission_kind, mission_id, progress, rewarded) "
            "VALUES (?, ?, ?, ?, 1)",
            call.playerId, KIND, (*m)["eventAllAreaMissionId"].GetInt(), counting ? -1 : (*m)["count"].GetInt());
        if (!grant(call, w, (*m)["rewardCommodityId"].GetInt(), (*m)["rewardParamId"].GetInt(),
                   (*m)["rewardAmount"].GetInt())) {
            sendGift(call, call.playerId, GiftType::Mission, (*m)["rewardCommodityId"].GetInt(),
                     (*m)["rewardParamId"].GetInt(), (*m)["rewardAmount"].GetInt(), "", 0, "隨想任務獎勵");
        }
    }
    saveWallet(call, w);
    call.put("unlimitedCloverEndTime", w.unlimitedCloverEnd);
}

}  // namespace

void appendAllAreaMissionEvent(Call& call, Json& events) {
    if (!running(call.now)) return;
    Allocator& a = call.a();
    Json event = eventRow(call, EVENT_ID, SUB_ID, TYPE_ALL_AREA_MISSION, PERIOD.start, PERIOD.end, true, 0);
    event.AddMember("extInfoList", array(), a);
    event.AddMember("alreadyGetRewardList", array(), a);
    events.PushBack(event, a);
}

void putAllAreaMissionProgress(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    if (running(call.now)) {
        for (auto& m : call.world.masterData()["MastEventAllAreaMission"].GetArray()) {
            const int id = m["eventAllAreaMissionId"].GetInt();
            Json row = object();
            row.AddMember("eventAllAreaMissionId", id, a);
            row.AddMember("currentCount", std::min(progress(call, m), m["count"].GetInt()), a);
            row.AddMember("isReceivedReward", rewarded(call, id) ? 1 : 0, a);
            row.AddMember("isJustAchieved", 0, a);
            list.PushBack(row, a);
        }
    }
    call.put("eventAllAreaMissionProgress", std::move(list));
}

std::vector<Route> allAreaMissionRoutes() {
    return {{88, "/event/allAreaMissionGetReward", NeedsToken, getReward}};
}

}  // namespace localserver
