// The player's stage record brought up to date once the server has accepted a stage result: best score and
// flags, the newest stage, the rainbow-flag challenge and the first-pass milestone.
#include "Data/Info/StageResult.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Platform/UserDefault.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

// A rainbow flag won on a challenge stage clears the challenge.
void recordRainbowFlagChallenge(int stageId, int star) {
    EventInfo* events = EventInfo::getInstance();
    // The star passed in is the best one on record, not that of this play: with 5 on record, a
    // replay that earns 3 still enters the challenge as cleared.
    if (star != 5 || !events->isRainbowFlagChallengeStage(stageId)) return;
    events->addEventRainbowFlagChallengeData(stageId, true);
}

std::string channelUserId() {
    return HttpInfo::getInstance()->getChannelUserId();
}

// The publisher's milestone 2: the first pass of the opening stages.
void reportFirstPassMilestone() {
    HalvexSdkInterface::getInstance()->TrackingEventById(2);
}

}  // namespace

namespace StageResult {

int updatePlayStageResult(GameData& play) {
    // Trial and dojo plays leave before any record is touched. The trial test comes first, so a
    // trial on a dojo map reports TRIAL.
    if (play.getIsTrialStage()) return TRIAL;
    if (play.isDojoMap()) return DOJO;

    GameManager* root = GameManager::getInstance();
    PlayerData* player = root->getMyPlayerData();
    EventStageInfo* eventStages = EventStageInfo::getInstance();
    const bool eventMap = play.isEventMap();
    const int stageId = eventMap ? play.getLastEventStageId() : play.getLastNormalStageId();
    PlayerStageData* record = eventMap ? eventStages->getPlayerStageData(stageId) : player->getPlayerStageData(stageId);
    if (!record) return NO_RECORD;

    // Read before the record is overwritten, because 0 here is what marks a first pass for the
    // rest of the function.
    const int oldStar = record->star;
    record->score = std::max(record->score, play.score);
    // Score and star keep their best separately: a record of 5000 and 2 stars after a play of 4000
    // and 3 stars becomes 5000 and 3. The floor of 1 marks a pass without stars as passed, so the
    // next play counts as REPLAYED.
    record->star = std::max({record->star, play.getStarNum(), 1});
    record->continueCount = 0;
    if (oldStar == 0) {
        if (eventMap)
            eventStages->updateStageId();
        else
            player->updateStageId();
    }
    recordRainbowFlagChallenge(stageId, record->star);
    if (oldStar != 0) return REPLAYED;

    const int clearedStageId = eventMap ? eventStages->getClearedStageId() : player->getClearedStageId();
    // A first pass of a stage other than the newest cleared one ends here, without analytics or
    // milestone. The cleared id is read after updateStageId has run.
    if (clearedStageId != stageId) return FIRST_CLEAR;

    const bool mapEnd =
        eventMap ? eventStages->isLastStageAtSameMap(stageId) : StageInfo::getInstance()->isLastStageAtSameMap(stageId);
    // Takes the player's normal progress even when the stage just passed belongs to an event.
    PlayerAnalytics::setUserProperty("current_dungeon", player->getClearedStageId());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string key = TutorialInfo::firstPassTutorKey(channelUserId());
    // The stored key depends on the channel user, so the milestone goes out once for each user in
    // this store. With >= instead of ==, a player already beyond the threshold still reports at
    // the next newest clear.
    if (!store->getBoolForKey(key, false) && player->getClearedStageId() >= FIRST_PASS_CLEARED_STAGE) {
        store->setBoolForKey(key, true);
        reportFirstPassMilestone();
    }
    return mapEnd ? FIRST_CLEAR_MAP_END : FIRST_CLEAR_NEWEST;
}

}  // namespace StageResult

int GameManager::updatePlayStageResult() {
    return StageResult::updatePlayStageResult(*getGameData());
}
