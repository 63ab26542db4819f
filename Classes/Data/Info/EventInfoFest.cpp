// The ranking fest's state: the running term and the fest status from the term masters and the clock, the
// player's result per term, the fest point ranking, the players named in the rankings, the rank bands of the
// rewards, the reward and boost lookups, and the score-up bonus.
#include <algorithm>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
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
    // On overflow the builtin leaves a wrapped value in result, so the limit is chosen by the sign
    // of b: taking away a negative number can only overflow upwards. INT64_MAX minus -1 gives
    // INT64_MAX.
    if (__builtin_sub_overflow(a, b, &result)) return b < 0 ? INT64_MAX : INT64_MIN;
    return result;
}

}  // namespace

// ---- Terms and status ----

int EventInfo::findCurrentFestTerm(const std::string& eventId, int64_t* termEnd) const {
    const EventData* fest = firstOfType(eventId, EventData::RANKING_FEST);
    if (fest == nullptr) return -1;
    const int64_t at = now();
    // Exactly 1000 ms before the end still counts as running; 999 ms before it does not. The clock
    // is read once into `at`, so this test and the term search agree on the moment.
    if (saturatingSub(fest->getEndDate(), at) < FEST_END_MARGIN_MS) return -1;
    const auto* terms = festDetailMastMap.find(eventId);
    if (terms == nullptr) return -1;
    for (size_t i = 0; i < terms->size(); ++i) {
        // A term ends where the next row starts, and the last one at the sub-event's own end date.
        // This relies on the rows standing in ascending startDate order, because nothing sorts
        // them here.
        const int64_t end = i + 1 < terms->size() ? (*terms)[i + 1]->startDate : fest->getEndDate();
        // Both ends are included and the first match wins, so a shared boundary belongs to the
        // earlier term. With starts at 1000 and 5000, the moment 5000 gives index 0 and 5001 gives
        // index 1.
        if ((*terms)[i]->startDate <= at && at <= end) {
            // Written only on success; on every -1 return the caller's variable keeps the value it
            // had.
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
    // Zero and negative n are caught before the cast, since n - 1 would otherwise turn into a huge
    // unsigned index. n = 1 gives row 0; with three rows, n = 4 gives index 3 and so null.
    const size_t index = n <= 0 ? 0 : static_cast<size_t>(n) - 1;
    return index < terms->size() ? (*terms)[index].get() : nullptr;
}

EventFesDetailMast* EventInfo::getCurrentFestDetailMast(const std::string& eventId) const {
    const int term = findCurrentFestTerm(eventId, nullptr);
    // The index needs no further check, because findCurrentFestTerm took it from this same event's
    // list.
    return term < 0 ? nullptr : festDetailMastMap.get(eventId)[term].get();
}

int64_t EventInfo::getCurrentTermEndDate(const std::string& eventId) const {
    int64_t end = 0;
    return findCurrentFestTerm(eventId, &end) < 0 ? 0 : end;
}

EventInfo::EFestTerm EventInfo::getFestTermId(const std::string& eventId) const {
    const EventFesDetailMast* term = getCurrentFestDetailMast(eventId);
    // The id comes from the row's fesTermId and not from its position in the list. NONE stands for
    // every case in which no term is running.
    return term == nullptr ? NONE : static_cast<EFestTerm>(term->fesTermId);
}

int EventInfo::getFestStatus(const std::string& eventId) const {
    const EventData* fest = firstOfType(eventId, EventData::RANKING_FEST);
    if (fest == nullptr) return NOT_FEST;
    int64_t end = 0;
    // Must precede the time arithmetic below, as `end` is filled in only when a term was found.
    if (findCurrentFestTerm(eventId, &end) < 0) return ENDED;
    const int64_t remaining = saturatingSub(end, now()) / 1000;
    // Aggregation is tested before entry, so a player without results gets AGGREGATING too. It
    // applies to the end of each term, not just the last. Milliseconds are cut to whole seconds
    // first: with the default of 30 minutes, 1800999 ms left becomes 1800 s and already counts.
    if (remaining <= static_cast<int64_t>(getFestAggregateTime()) * 60) return AGGREGATING;
    // Entry is judged by a result for any term being held, not one for the running term. After
    // clearFestRankingData the answer is therefore NOT_ENTERED until addFestData runs again.
    return festDataList.empty() ? NOT_ENTERED : ENTERED;
}

bool EventInfo::isFestRankingRewardNoticeFlag(const std::string& eventId) const {
    const EventData* fest = firstOfType(eventId, EventData::RANKING_FEST);
    return fest != nullptr && fest->getFestRankingRewardNoticeFlag() != 0;
}

// ---- The player's results per term ----

FestRankingData* FestData::addFestRankingData(const std::string& playerId, int rank, int score, int status) {
    FestRankingData* row = nullptr;
    for (const auto& existing : rankingDataList) {
        if (existing->getPlayerId() == playerId) {
            row = existing.get();
            break;
        }
    }
    // One row per player: a known player is updated in place and a new one goes to the end. Rows
    // are not sorted by rank here, so they keep the order of their first arrival.
    if (row == nullptr) row = rankingDataList.emplace_back(std::make_unique<FestRankingData>()).get();
    row->setPlayerId(playerId);
    row->setRank(rank);
    row->setScore(score);
    row->setStatus(status);
    return row;
}

FestGetRewardData* FestData::addFestGetRewardData(int rewardType, int commodityId, int paramId, int amount) {
    for (const auto& reward : getRewardDataList) {
        // A reward is the same only if all four values match, so applying the same answer again
        // adds nothing. A different amount alone makes a separate row.
        if (reward->getRewardType() == rewardType && reward->getCommodityId() == commodityId &&
            reward->getParamId() == paramId && reward->getAmount() == amount) {
            return reward.get();
        }
    }
    return getRewardDataList.emplace_back(std::make_unique<FestGetRewardData>(rewardType, commodityId, paramId, amount))
        .get();
}

bool FestData::isRewardType(int rewardType) const {
    return std::any_of(getRewardDataList.begin(), getRewardDataList.end(),
                       [rewardType](const auto& reward) { return reward->getRewardType() == rewardType; });
}

FestData* EventInfo::addFestData(int fesTermId, int fixFlag, int myRank) {
    // An existing term is updated in place and needs no new sort, since its sort key does not
    // change.
    if (FestData* existing = getFestData(fesTermId)) {
        existing->setFesTermId(fesTermId);
        existing->setFixFlag(fixFlag);
        existing->setMyRank(myRank);
        return existing;
    }
    FestData* added = festDataList.emplace_back(std::make_unique<FestData>(fesTermId, fixFlag, myRank)).get();
    std::stable_sort(festDataList.begin(), festDataList.end(),
                     [](const auto& a, const auto& b) { return a->getFesTermId() < b->getFesTermId(); });
    // The sort moves only the owning pointers, not the objects, so `added` still points at the new
    // term. It stays valid until clearFestRankingData empties the list.
    return added;
}

FestData* EventInfo::getFestData(int fesTermId) const {
    for (const auto& term : festDataList) {
        if (term->getFesTermId() == fesTermId) return term.get();
    }
    return nullptr;
}

FestData* EventInfo::getCurrentFestData(const std::string& eventId) const {
    // After the last term the third term's result stays on show.
    const EFestTerm term = getFestTermId(eventId);
    return getFestData(term == NONE ? TERM_3 : term);
}

FestRankingData* EventInfo::getMyFestRankingData(const std::string& eventId) const {
    const FestData* term = getCurrentFestData(eventId);
    // Null when no result is held for the term; the same answer below means the term is held but
    // the player has no row in it.
    if (term == nullptr) return nullptr;
    const GameManager* game = GameManager::getInstance();
    for (const auto& row : term->rankingDataList) {
        if (row->getPlayerId() == game->getMyPlayerId()) return row.get();
    }
    return nullptr;
}

void EventInfo::clearFestRankingData() {
    // Destroys the objects, so pointers obtained from getFestPlayer, getFestData or
    // getMyFestRankingData must not be kept across this call.
    festPlayerMap.clear();
    festDataList.clear();
}

// ---- Fest players and the point ranking ----

void EventInfo::addFestPlayer(const std::string& playerId, const std::string& userName, int facebookFlg,
                              const std::string& facebookPictureUrl, int pictureId, int friendStatus, int titleId,
                              int totalLoginDays, int stageId, int stageFlagCount, int stageGreatFlagCount,
                              int stageRainbowFlagCount, int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                              const std::vector<int>& titleIdList) {
    setRankingPlayer(festPlayerMap, playerId, userName, facebookFlg, facebookPictureUrl, pictureId, friendStatus,
                     titleId, totalLoginDays, stageId, stageFlagCount, stageGreatFlagCount, stageRainbowFlagCount,
                     myBackgroundMipoId, myMipoIdList, titleIdList);
}

FriendData* EventInfo::getFestPlayer(const std::string& playerId) const {
    return findRankingPlayer(festPlayerMap, playerId);
}

FestPointRankingData* EventInfo::addFestPointRankingData(const std::string& playerId, int rank, int fesPoint) {
    FestPointRankingData* row = getFestPointRankingData(playerId);
    const bool added = row == nullptr;
    if (added) row = festPointRankingDataList.emplace_back(std::make_unique<FestPointRankingData>()).get();
    row->setPlayerId(playerId);
    row->setRank(rank);
    row->setFesPoint(fesPoint);
    // Only a new row re-sorts the list; an updated one keeps its place until the next full refill.
    if (added) {
        // Players with equal ranks stay in the order in which they were added. `row` survives the
        // sort, as only the owning pointers change places.
        std::stable_sort(festPointRankingDataList.begin(), festPointRankingDataList.end(),
                         [](const auto& a, const auto& b) { return a->getRank() < b->getRank(); });
    }
    return row;
}

FestPointRankingData* EventInfo::getFestPointRankingData(const std::string& playerId) const {
    for (const auto& row : festPointRankingDataList) {
        if (row->getPlayerId() == playerId) return row.get();
    }
    return nullptr;
}

RewardData* EventInfo::addFestPointRankingGetRewardData(int commodityId, int paramId, int amount) {
    // Each call appends, even for values already listed, unlike FestData::addFestGetRewardData.
    // Refilling the list needs clearFestPointRankingGetRewardData first, or the old rewards
    // remain.
    return festPointRankingGetRewardDataList.emplace_back(std::make_unique<RewardData>(commodityId, paramId, amount))
        .get();
}

// ---- Rank bands ----

namespace {

struct RankBand {
    int from;
    int to;  // 0 for a band of one rank
};

// Term ranks fall into seven reward sets, point ranks into five.
constexpr RankBand TERM_BANDS[] = {{1, 0}, {2, 0}, {3, 0}, {4, 10}, {11, 25}, {26, 50}, {51, 99}};
// The first three entries of both tables must stay single ranks, because setOfRank skips them and
// answers those ranks directly. Ranks past the last band belong to no set.
constexpr RankBand POINT_BANDS[] = {{1, 0}, {2, 0}, {3, 0}, {4, 8}, {9, 20}};

// Answers the set number counted from 1, or 0 for a rank past the last band. Rank 30 in TERM_BANDS
// matches {26, 50} at index 5 and gives 6; rank 21 in POINT_BANDS gives 0.
template <size_t N>
int setOfRank(const RankBand (&bands)[N], int rank) {
    // The single-rank sets give the rank back, whatever it is below them.
    if (rank < 4) return rank;
    for (size_t i = 3; i < N; ++i) {
        if (bands[i].from <= rank && rank <= bands[i].to) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

EventInfo::RankRange EventInfo::getFestRankRange(int rank) {
    // Ranks below 1 are stopped here because setOfRank would hand them back unchanged. Rank 2
    // gives {2, 0}, rank 15 falls into set 5 and gives {11, 25}, and rank 100 gives {0, 0}.
    const int set = rank >= 1 ? setOfRank(TERM_BANDS, rank) : 0;
    if (set <= 0) return {0, 0};
    if (set <= 3) return {rank, 0};
    return {TERM_BANDS[set - 1].from, TERM_BANDS[set - 1].to};
}

EventInfo::RankRange EventInfo::getFestRankSet(int n) {
    if (n <= 0) return {0, 0};
    // A set number past the table is held at the last band, so n = 9 gives {51, 99}.
    // getFestPointRankSet answers {0, 0} in that case instead.
    const RankBand& band = TERM_BANDS[std::min<size_t>(static_cast<size_t>(n), std::size(TERM_BANDS)) - 1];
    return {band.from, band.to};
}

int EventInfo::getFestRankToSet(int rank) {
    // Zero or a negative rank comes back as it is, so a caller using the result as a set number
    // must test for values above 0.
    return setOfRank(TERM_BANDS, rank);
}

EventInfo::RankRange EventInfo::getFestPointRankSet(int n) {
    if (n < 1 || static_cast<size_t>(n) > std::size(POINT_BANDS)) return {0, 0};
    return {POINT_BANDS[n - 1].from, POINT_BANDS[n - 1].to};
}

int EventInfo::getFestPointRankToSet(int rank) {
    return setOfRank(POINT_BANDS, rank);
}

// ---- Rewards and boosted pieces ----

std::vector<EventFesRankingRewardMast*> EventInfo::getFestRankingRewardList(const std::string& eventId, int rewardType,
                                                                            int fesTermId, int rankDispOrder) const {
    return festRankingRewardMastMap.select(eventId, [&](const EventFesRankingRewardMast& row) {
        return row.rewardType == rewardType && row.fesTermId == fesTermId && row.rankDispOrder == rankDispOrder;
    });
}

std::vector<EventFesRankingRewardMast*> EventInfo::getFestRankLucky(const std::string& eventId, int fesTermId) const {
    constexpr int LUCKY_RANK_REWARD = 2;
    return festRankingRewardMastMap.select(eventId, [&](const EventFesRankingRewardMast& row) {
        // Rows of every rankDispOrder are taken, whereas getFestRankingRewardList narrows to one.
        return row.rewardType == LUCKY_RANK_REWARD && row.fesTermId == fesTermId;
    });
}

int EventInfo::getFestMipoBoost(int boostId) const {
    const EventData* fest = getActiveFestEventData();
    if (fest == nullptr) return 0;
    // If several rows share the slot, the first in the event's list decides.
    const EventFesBoostMipoMast* boost = festBoostMipoMastMap.findFirst(
        fest->getEventId(), [boostId](const EventFesBoostMipoMast& row) { return row.boostId == boostId; });
    return boost == nullptr ? 0 : boost->mipoId;
}

// ---- Score-up bonus ----

namespace {

// Steps are searched in ascending order of upTo, and each segmentStart has to equal the upTo of
// the step before; otherwise the gauge would jump or overlap between steps.
struct BonusStep {
    int upTo;  // the last point count of the step
    int percent;
    int segmentStart;
};

// Each step's segment of the gauge is 120 minutes shorter than the one before; past 2160 points the fifth step
// holds however far the points go.
constexpr BonusStep BONUS_STEPS[] = {
    {720, 1, 0}, {1320, 3, 720}, {1800, 6, 1320}, {2160, 10, 1800}, {INT32_MAX, 15, 2160}};

}  // namespace

void EventInfo::updateFestScoreBalloonBonus(const rapidjson::Value& json) {
    // All three values are replaced together, so nothing is added up from one answer to the next.
    scoreBonusPoint = JsonUtil::ExtractInt(json, "scoreBonusPoint", 0);
    scoreBonusPointCheckDate = JsonUtil::ExtractInt64(json, "scoreBonusPointCheckDate", 0);
    balloonBonusCount = JsonUtil::ExtractInt(json, "balloonBonusCount", 0);
}

void EventInfo::clearFestScoreBalloonBonus() {
    scoreBonusPoint = 0;
    scoreBonusPointCheckDate = 0;
    balloonBonusCount = 0;
}

int EventInfo::getFestScoreBonusIndex(int points) {
    if (points <= 0) return 0;
    for (size_t i = 0; i < std::size(BONUS_STEPS); ++i) {
        // The upper bound belongs to the step: 720 points give step 1, 721 give step 2. The last
        // bound is INT32_MAX, so every positive count finds its step inside the loop.
        if (points <= BONUS_STEPS[i].upTo) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(std::size(BONUS_STEPS));
}

int EventInfo::getFestScoreBonusPercent(int points) {
    const int step = getFestScoreBonusIndex(points);
    // Step 0 has no table entry and must be handled before indexing with step - 1. 1000 points are
    // step 2 and give 3 percent.
    return step == 0 ? 0 : BONUS_STEPS[step - 1].percent;
}

int EventInfo::getScoreupBonusPartTime(int points) {
    const int step = getFestScoreBonusIndex(points);
    // Progress within the current step: 1500 points are step 3, which starts at 1320, so 180 is
    // returned. A full step reads as full and not as zero: 720 gives 720, and 721 gives 1.
    return step <= 1 ? points : points - BONUS_STEPS[step - 1].segmentStart;
}

int EventInfo::getScoreupBonusPartMaxTime(int step) {
    if (step < 1 || step > static_cast<int>(std::size(BONUS_STEPS))) return 0;
    // Gives 720, 600, 480, 360 and 240 for steps 1 to 5. The formula does not read BONUS_STEPS, so
    // a change to the bounds there has to be made here too. The fifth length is 2400 - 2160;
    // points above 2400 make getScoreupBonusPartTime exceed it, as 2500 gives 340.
    return 840 - 120 * step;
}
