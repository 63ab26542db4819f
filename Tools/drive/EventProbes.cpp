// What the event and fest maps keep of the player: the event's points and the fest rank of a term.
#include <string>

#include "Core/GameManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FestData.h"
#include "Data/Info/GameData.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"

namespace drive {
namespace {

std::string lastEventId() {
    return GameManager::getInstance()->getGameData()->getLastEventId();
}

const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"event-points", "The points of the last event's point sub-event, -1 when it has none", false,
                    [](Driver&, const std::string&) {
                        // The lookup can come back null; that ends in -1, the same as an event
                        // without a point sub-event.
                        const auto* subs = EventInfo::getInstance()->getEventData(lastEventId());
                        if (subs) {
                            for (const auto& sub : *subs) {
                                // The first sub-event of the point type answers, even with 0
                                // points, so 0 and -1 mean different things to a script.
                                if (sub->getType() == EventData::POINT) return std::to_string(sub->getPoint());
                            }
                        }
                        // Written as a std::string because the returns of a lambda without a
                        // stated type must agree on one type.
                        return std::string("-1");
                    }}},
    ProbeRegistrar{{"fest-rank", "The player's rank in a fest term as last told: fest-rank[1], 0 unranked", true,
                    [](Driver&, const std::string& arg) {
                        const FestData* term = EventInfo::getInstance()->getFestData(intArg(arg, "TERM"));
                        // An unknown term reads as 0, just like a term in which the player has no
                        // rank.
                        return std::to_string(term ? term->getMyRank() : 0);
                    }}},
};

}  // namespace
}  // namespace drive
