// Events, the fest and the dojo. The sample world runs none yet, so every path bound to an event answers that it
// has ended, and the map's event look-ups answer with empty lists.
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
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
    call.put("settingFlag", 0);
    call.put("mapPouchStageList", array());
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
