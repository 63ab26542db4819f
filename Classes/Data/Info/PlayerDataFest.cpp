// The pieces that the running fest boosts, whose scores rise by half while a term is open.
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"

void PlayerData::updateFestScoreUpMipoIdList() {
    festScoreUpMipoIdList.clear();
    const EventInfo* events = EventInfo::getInstance();
    const EventData* fest = events->getActiveFestEventData();
    if (fest == nullptr) return;
    const int status = events->getFestStatus(fest->getEventId());
    if (status != EventInfo::NOT_ENTERED && status != EventInfo::ENTERED && status != EventInfo::AGGREGATING) return;
    for (const auto& boost : events->festBoostMipoMastMap.get(fest->getEventId())) {
        festScoreUpMipoIdList.push_back(boost->mipoId);
    }
}
