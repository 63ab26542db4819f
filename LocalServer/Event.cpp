// Events, the fest and the dojo, and the normal map's campaigns. The sample world runs one area event, whose
// button stands beside the map (its own map is not played yet: every path bound to an event answers that it has
// ended), and a reward-bag campaign that puts a bag on every fifth stage from the second on; both run in two-week
// periods of the server's clock, so that they never run out.
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {

Period campaignPeriod(int64_t now) {
    constexpr int64_t SPAN_MS = 14LL * 24 * 3600 * 1000;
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

void putCampaigns(Call& call) {
    Period period = campaignPeriod(call.now);
    Allocator& a = call.a();
    Json events = array();
    Json event = object();
    event.AddMember("eventId", Json(SAMPLE_EVENT_ID, a), a);
    event.AddMember("eventSubId", 1, a);
    event.AddMember("type", 1, a);
    event.AddMember("startDate", period.start, a);
    event.AddMember("endDate", period.end, a);
    event.AddMember("reOpenFlag", 0, a);
    event.AddMember("eventButtonFlag", 1, a);
    event.AddMember("point", 0, a);
    event.AddMember("maxPoint", 0, a);
    event.AddMember("fesRankingRewardNoticeFlag", 0, a);
    events.PushBack(event, a);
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

// Reads the event a request names and refuses it: no event of the sample world is running.
void eventEnded(Call& call) {
    call.strOr("eventId", "");
    throw Refusal(ResultCode::EventEnded, "no event is running");
}

void rainbowChallenge(Call& call) {
    call.put("lotteryFlag", 0);
    call.put("rainbowFlagStageList", array());
}

void mapPouch(Call& call) {
    Period period = campaignPeriod(call.now);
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

}  // namespace

std::vector<Route> eventRoutes() {
    std::vector<Route> routes = {
        {89, "/event/rainbowChallengeStageInfo", NeedsToken, rainbowChallenge},
        {90, "/event/mapPouchStageInfo", NeedsToken, mapPouch},
    };
    const std::pair<int, const char*> bound[] = {
        {63, "/eventArea/setPlayEventStageResult"},
        {64, "/eventArea/eventStagePlay"},
        {65, "/eventArea/eventUseSkill"},
        {66, "/eventArea/eventGetDropGardeningMaterial"},
        {67, "/eventArea/eventBuyCommodity"},
        {68, "/eventArea/eventUseCommodity"},
        {69, "/eventArea/eventStageScoreRanking"},
        {70, "/eventArea/setEventTutorialLog"},
        {71, "/eventArea/eventAreaMissionGetReward"},
        {87, "/event/getReward"},
        {88, "/event/allAreaMissionGetReward"},
        {91, "/eventFes/fesStageResult"},
        {92, "/eventFes/fesStagePlay"},
        {93, "/eventFes/fesUseSkill"},
        {94, "/eventFes/fesGetDropGardeningMaterial"},
        {95, "/eventFes/fesBuyCommodity"},
        {96, "/eventFes/fesUseCommodity"},
        {97, "/eventFes/fesRanking"},
        {98, "/eventFes/fesPointRanking"},
        {99, "/eventFes/getPointReward"},
        {100, "/eventDojo/getDojoInfo"},
        {101, "/eventDojo/dojoStagePlay"},
        {102, "/eventDojo/dojoStageResult"},
        {103, "/eventDojo/dojoUseSkill"},
        {104, "/eventDojo/dojoGetDropGardeningMaterial"},
        {105, "/eventDojo/dojoBuyCommodity"},
        {106, "/eventDojo/dojoUseCommodity"},
    };
    for (auto [id, path] : bound) routes.push_back({id, path, NeedsToken, eventEnded});
    return routes;
}

}  // namespace localserver
