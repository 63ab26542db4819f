// The events whose missions run across every area, counted from the player's stage records, each with its own
// mission groups: the whimsical missions in the first half of November 2026, with one mission that counts the
// others received, and the garden missions, which pay garden materials as well, in the first half of June 2026,
// both out of the way of the other sample events. Their rewards go to the wallet as the game adds them at once,
// and what does not fit goes to the gift box.
#include <algorithm>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

constexpr int SUB_ID = 1;
struct MissionEvent {
    const char* eventId;
    int type;  // the sub-event kind the game picks its list's look by
    Period period;
    const char* giftMessage;
};
constexpr MissionEvent EVENTS[] = {
    {"ev003", 6, {1, 1793491200000LL, 1793491200000LL + 14 * DAY_MS - 1}, "隨想任務獎勵"},   // 1-14 Nov 2026 UTC
    {"ev004", 15, {1, 1780272000000LL, 1780272000000LL + 14 * DAY_MS - 1}, "花園任務獎勵"},  // 1-14 Jun 2026 UTC
};
// The missions table's kind of these missions; 1 to 3 are the area, daily and event-area missions.
constexpr int KIND = 4;
enum MissionType : int { STAGES_CLEARED = 1, STARS = 2, MISSIONS_DONE = 9100 };

bool running(const MissionEvent& e, int64_t now) {
    return e.period.start <= now && now <= e.period.end;
}

const MissionEvent* runningEvent(const std::string& eventId, int64_t now) {
    for (const MissionEvent& e : EVENTS) {
        if (eventId == e.eventId && running(e, now)) return &e;
    }
    return nullptr;
}

// The event's missions: those of the groups it opens, in master order.
std::vector<const Json*> missionsOf(const Call& call, const MissionEvent& e) {
    std::vector<int> groups;
    for (auto& g : call.world.masterData()["MastEventAllAreaMissionGroupOpen"].GetArray()) {
        if (std::string(g["eventId"].GetString()) == e.eventId)
            groups.push_back(g["eventAllAreaMissionGroup"].GetInt());
    }
    std::vector<const Json*> found;
    for (auto& m : call.world.masterData()["MastEventAllAreaMission"].GetArray()) {
        if (std::find(groups.begin(), groups.end(), m["eventAllAreaMissionGroup"].GetInt()) != groups.end())
            found.push_back(&m);
    }
    return found;
}

bool rewarded(Call& call, int id) {
    return call.db
               .number("SELECT rewarded FROM missions WHERE player_id = ? AND mission_kind = ? AND mission_id = ?",
                       call.playerId, KIND, id)
               .value_or(0) != 0;
}

int progress(Call& call, const MissionEvent& e, const Json& mission) {
    switch (mission["missionType"].GetInt()) {
        case STAGES_CLEARED:
            return clearedStageCount(call);
        case STARS:
            return static_cast<int>(
                call.db.number("SELECT SUM(MIN(star, 3)) FROM stage_records WHERE player_id = ?", call.playerId)
                    .value_or(0));
        case MISSIONS_DONE: {
            // The counting mission is stored with a negative progress, so that it does not count itself.
            int done = 0;
            for (const Json* m : missionsOf(call, e)) {
                done += static_cast<int>(call.db
                                             .number("SELECT COUNT(*) FROM missions WHERE player_id = ? AND "
                                                     "mission_kind = ? AND mission_id = ? AND rewarded = 1 AND "
                                                     "progress >= 0",
                                                     call.playerId, KIND, (*m)["eventAllAreaMissionId"].GetInt())
                                             .value_or(0));
            }
            return done;
        }
        default:
            return 0;
    }
}

const Json* mission(Call& call, const MissionEvent& e, int id) {
    for (const Json* m : missionsOf(call, e)) {
        if ((*m)["eventAllAreaMissionId"].GetInt() == id) return m;
    }
    return nullptr;
}

// Every mission of the list is checked before any is paid, so a refused request changes nothing.
void getReward(Call& call) {
    const Json& ids = call.array("eventAllAreaMissionIdList");
    const MissionEvent* e = runningEvent(call.str("eventId"), call.now);
    if (e == nullptr) throw Refusal(ResultCode::EventEnded, "no such event is running");
    std::vector<const Json*> missions;
    for (auto& v : ids.GetArray()) {
        const Json* found = v.IsInt() ? mission(call, *e, v.GetInt()) : nullptr;
        if (found == nullptr) throw Refusal(ResultCode::InvalidRequest, "no such mission");
        const int id = (*found)["eventAllAreaMissionId"].GetInt();
        if (rewarded(call, id)) throw Refusal(ResultCode::InvalidRequest, "reward already taken");
        if (progress(call, *e, *found) < (*found)["count"].GetInt())
            throw Refusal(ResultCode::InvalidRequest, "mission not achieved");
        if (std::find(missions.begin(), missions.end(), found) != missions.end())
            throw Refusal(ResultCode::InvalidRequest, "mission named twice");
        missions.push_back(found);
    }
    Wallet w = wallet(call);
    for (const Json* m : missions) {
        const bool counting = (*m)["missionType"].GetInt() == MISSIONS_DONE;
        call.db.run(
            "INSERT OR REPLACE INTO missions (player_id, mission_kind, mission_id, progress, rewarded) "
            "VALUES (?, ?, ?, ?, 1)",
            call.playerId, KIND, (*m)["eventAllAreaMissionId"].GetInt(), counting ? -1 : (*m)["count"].GetInt());
        if (!grant(call, w, (*m)["rewardCommodityId"].GetInt(), (*m)["rewardParamId"].GetInt(),
                   (*m)["rewardAmount"].GetInt())) {
            sendGift(call, call.playerId, GiftType::Mission, (*m)["rewardCommodityId"].GetInt(),
                     (*m)["rewardParamId"].GetInt(), (*m)["rewardAmount"].GetInt(), "", 0, e->giftMessage);
        }
    }
    saveWallet(call, w);
    call.put("unlimitedCloverEndTime", w.unlimitedCloverEnd);
    // The garden's store as the rewards left it: the game shows its materials from this.
    putGarden(call);
}

}  // namespace

void appendAllAreaMissionEvent(Call& call, Json& events) {
    Allocator& a = call.a();
    for (const MissionEvent& e : EVENTS) {
        if (!running(e, call.now)) continue;
        Json event = eventRow(call, e.eventId, SUB_ID, e.type, e.period.start, e.period.end, true, 0);
        event.AddMember("extInfoList", array(), a);
        event.AddMember("alreadyGetRewardList", array(), a);
        events.PushBack(event, a);
    }
}

void putAllAreaMissionProgress(Call& call) {
    Allocator& a = call.a();
    Json list = array();
    for (const MissionEvent& e : EVENTS) {
        if (!running(e, call.now)) continue;
        for (const Json* m : missionsOf(call, e)) {
            const int id = (*m)["eventAllAreaMissionId"].GetInt();
            Json row = object();
            row.AddMember("eventAllAreaMissionId", id, a);
            row.AddMember("currentCount", std::min(progress(call, e, *m), (*m)["count"].GetInt()), a);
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
