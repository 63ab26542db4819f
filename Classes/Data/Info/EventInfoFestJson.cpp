// The fest's answers: the ranking with the term results, the point ranking, a fest stage result and the
// administrator's fest setting carried by the event list.
#include "Core/EventManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerIdLists.h"

namespace {

// Moves parsed fest answers into EventInfo's fest state. A ranking answer clears the term results
// and the point ranking and builds them anew, while a stage result changes just one term and the
// player's previous and current rank. Ranking rows of both pass through addRankingRows, and their
// player lists through addFestPlayerFromJson. The adders do not clear, so each update has to empty
// a list before it fills it. The fest setting in the event list takes another path: it writes two
// times and the start dates of the term masters.
int intOf(const rapidjson::Value& json, const char* name, int fallback = 0) {
    return JsonUtil::ExtractInt(json, name, fallback);
}

std::string textOf(const rapidjson::Value& json, const char* name) {
    return JsonUtil::ExtractString(json, name, "");
}

// Adds to whatever the term already holds; a caller that wants the rows replaced empties
// rankingDataList first.
void addRankingRows(FestData& term, const rapidjson::Value& json) {
    JsonUtil::Every(json, "fesRankingList", [&term](const rapidjson::Value& row) {
        term.addFestRankingData(textOf(row, "playerId"), intOf(row, "rank"), intOf(row, "score"), intOf(row, "status"));
    });
}

}  // namespace

void EventInfo::addFestPlayerFromJson(const rapidjson::Value& object) {
    JsonUtil::Every(object, "fesPlayerList", [this](const rapidjson::Value& player) {
        // friendStatus falls back to -1 where the other numbers fall back to 0, so an absent
        // status is not taken for status 0.
        addFestPlayer(textOf(player, "playerId"), textOf(player, "userName"), intOf(player, "facebookFlg"),
                      textOf(player, "facebookPictureUrl"), intOf(player, "pictureId"),
                      intOf(player, "friendStatus", -1), intOf(player, "titleId"), intOf(player, "totalLoginDays"),
                      intOf(player, "stageId"), intOf(player, "stageFlagCount"), intOf(player, "stageGreatFlagCount"),
                      intOf(player, "stageRainbowFlagCount"), intOf(player, "myBackgroundMipoId"),
                      PlayerIdLists::getMipoIdList(player), PlayerIdLists::getTitleIdList(player));
    });
}

void EventInfo::updateFestRankingFromJson(const rapidjson::Value& answer) {
    clearFestRankingData();
    updateFestScoreBalloonBonus(answer);
    JsonUtil::Every(answer, "fesDataList", [this](const rapidjson::Value& result) {
        // The ranking rows and the rewards sit inside the same result element, so both are added
        // to the term made here.
        FestData* term = addFestData(intOf(result, "fesTermId"), intOf(result, "fixFlag"), intOf(result, "myRank"));
        addRankingRows(*term, result);
        JsonUtil::Every(result, "fesGetRewardList", [term](const rapidjson::Value& reward) {
            term->addFestGetRewardData(intOf(reward, "rewardType"), intOf(reward, "commodityId"),
                                       intOf(reward, "paramId"), intOf(reward, "amount"));
        });
    });
    // Cleared once, before the loop: updateFestPointRankingFromJson adds without clearing, so a
    // clear inside it would lose the rows of the earlier blocks.
    clearFestPointRankingData();
    clearFestPointRankingGetRewardData();
    JsonUtil::Every(answer, "fesPointRankingDataList", [this](const rapidjson::Value& block) {
        // This call sends event_UpdateFestPointRanking for its block before the block's rewards
        // are added below. The event at the end of this method is sent after everything is in
        // place.
        updateFestPointRankingFromJson(block);
        JsonUtil::Every(block, "fesPointRankingGetRewardList", [this](const rapidjson::Value& reward) {
            addFestPointRankingGetRewardData(intOf(reward, "commodityId"), intOf(reward, "paramId"),
                                             intOf(reward, "amount"));
        });
    });
    addFestPlayerFromJson(answer);
    EventManager::dispatch("event_UpdateFestRanking");
}

void EventInfo::updateFestPointRankingFromJson(const rapidjson::Value& object) {
    JsonUtil::Every(object, "fesPointRankingList", [this](const rapidjson::Value& row) {
        addFestPointRankingData(textOf(row, "playerId"), intOf(row, "rank"), intOf(row, "fesPoint"));
    });
    addFestPlayerFromJson(object);
    EventManager::dispatch("event_UpdateFestPointRanking");
}

void EventInfo::updateFestResultFromJson(const rapidjson::Value& answer) {
    festPreRank = intOf(answer, "preRank");
    festNowRank = intOf(answer, "nowRank");
    // An answer without fesTermId is filed under the first term.
    const int termId = intOf(answer, "fesTermId", TERM_1);
    FestData* term = getFestData(termId);
    if (term != nullptr) {
        // The fix flag and the granted rewards stay as the last ranking left them.
        term->setMyRank(festNowRank);
    } else {
        // A term not known yet starts with fix flag 0 and without rewards, since this answer
        // brings neither.
        term = addFestData(termId, 0, festNowRank);
    }
    // The answer's rows replace the old ones. With 10 rows held and 5 received, 5 remain; without
    // the clear there would be 15.
    term->rankingDataList.clear();
    addRankingRows(*term, answer);
    addFestPlayerFromJson(answer);
    // No event is dispatched in this method, unlike in the two ranking updates.
    updateFestScoreBalloonBonus(answer);
}

void EventInfo::updateAdminFestInfoFromJson(const rapidjson::Value& eventElement) {
    const std::string eventId = textOf(eventElement, "eventId");
    // Only the element of the fest's own sub-event carries the setting.
    if (firstOfType(eventId, EventData::RANKING_FEST) == nullptr) return;
    if (intOf(eventElement, "type") != EventData::RANKING_FEST) return;
    // An element without the setting leaves the times and start dates as they were.
    if (JsonUtil::FindMember(eventElement, "adminFesInfo") == nullptr) return;
    JsonUtil::Every(eventElement, "adminFesInfo", [this, &eventId](const rapidjson::Value& setting) {
        // Both times are single fields of EventInfo, not kept per term, so with several settings
        // the last one read stays.
        festAggregateTime = intOf(setting, "aggregateTime");
        festRewardTime = intOf(setting, "rewardTime");
        JsonUtil::Every(setting, "adminFesDetailList", [this, &eventId](const rapidjson::Value& detail) {
            // A term the masters do not have is passed over.
            const int termId = intOf(detail, "fesTermId");
            // A detail without fesTermId reads as 0 and is dropped by the test for 1 before any
            // lookup.
            if (EventFesDetailMast* term = termId < 1 ? nullptr : getFestDetailMast(eventId, termId)) {
                // The date goes into the master record itself, so later readers of that term get
                // the administrator's date; a detail without startDate sets it to 0.
                term->startDate = JsonUtil::ExtractInt64(detail, "startDate", 0);
            }
        });
    });
}
