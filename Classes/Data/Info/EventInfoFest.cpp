// The ranking fest's state: the running term and the fest status from the term masters and the clock, the
// player's result per term, the fest point ranking, the players named in the rankings, the rank bands of the
// rewards, the reward and boost lookups, and the score-up bonus.
#include <algorithm>

#include "App/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"

namespace {

// A fest this close to its end counts as ended.
constexpr int64_t FEST_END_MARGIN_MS = 1000;

int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// a - b, held at the int64 limits.
int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) return b < 0 ? INT64_MAX : INT64_MIN;
    return result;
}

}  // namespace

// ---- Terms and status ----

int EventInfo::findCurrentFestTerm(const std::string& eventId, int64_t* termEnd) const {
    const EventData* fest = firstOfType(eventId, EventData::RANKING_FEST);
    if (fest == nullptr) return -1;
    const int64_t at = now();
    if (saturatingSub(fest->getEndDate(), at) < FEST_END_MARGIN_MS) return -1;
    const auto* terms = festDetailMastMap.find(eventId);
    if (terms == nullptr) return -1;
    for (size_t i = 0; i < terms->size(); ++i) {
        const int64_t end = i + 1 < terms->size() ? (*terms)[i + 1]->startDate : fest->getEndDate();
        if ((*terms)[i]->startDate <= at && at <= end) {
            if (termEnd != nullptr) *termEnd = end;
            return static_cast<int>(i);
        }
    }
    return -1;
}

EventFesDetailMast* EventInfo::getFestDetailMast(const std::string& eventId, int n) const {
    if (firstOfType(eventId, EventData::RANKING_FEST) == nullptr) return nullptr;
    const auto* terms = festDetailMastMap.find(eventId);
    if (terms == nullptr) return nullptr;
    const size_t index = n <= 0 ? 0 : static_cast<size_t>(n) - 1;
    return index < terms->size() ? (*terms)[index].get() : nullptr;
}

EventFesDetailMast* EventInfo::getCurrentFestDetailMast(const std::string& eventId) const {
    const int term = findCurrentFestTerm(eventId, nullptr);
    return term < 0 ? nullptr : festDetailMastMap.get(eventId)[term].get();
}

int64_t EventInfo::getCurrentTermEndDate(const std::string& eventId) const {
    int64_t end = 0;
    return findCurrentFestTerm(eventId, &end) < 0 ? 0 : end;
}

EventInfo::EFestTerm EventInfo::getFestTermId(const std::string& eventId) const {
    const EventFesDetailMast* term = getCurrentFestDetailMast(eventId);
    return term == nullptr ? NONE : static_cast<EFestTerm>(term->fesTermId);
}

int EventInfo::getFestStatus(const std::string& eventId) const {
    const EventData* fest = firstOfType(eventId, EventData::RANKING_FEST);
    if (fest == nullptr) return NOT_FEST;
    int64_t end = 0;
    if (findCurrentFestTerm(eventId, &end) < 0) return ENDED;
    const int64_t remaining = saturatingSub(end, now()) / 1000;
    if (remaining <= static_cast<int64_t>(getFestAggregateTime()) * 60) return AGGREGATING;
    return festDataList.empty() ? NOT_ENTERED : ENTERED;
}

bool EventInfo::isFestRankingRewardNoticeFlag(const std::string& eventId) const {
    const EventData* fest = firstOfType(eventId, EventData::RANKING_FEST);
    return fest != nullptr && fest->getFestRankingRewardNoticeFlag() != 0;
}
