// A completed tutorial step of the signed-in player: its log goes to the server and to the analytics, and the
// first-pass milestone goes to the publisher when it is due.
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"

void TutorialInfo::reqSetTutorialLog(int tutorialId) {
    constexpr int LOG_COMPLETED = 2;
    constexpr int FIRST_PASS_MILESTONE = 2;
    HttpInfo* http = HttpInfo::getInstance();
    http->reqSetTutorialLog(nullptr, tutorialId, LOG_COMPLETED);
    auto properties = std::make_unique<rapidjson::Document>();
    properties->SetObject();
    properties->AddMember("guide_step", tutorialId, properties->GetAllocator());
    HalvexSdkInterface::ThinkingTrackWrap("newbie_guide", std::move(properties));
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const int clearedStageId = player != nullptr ? player->getClearedStageId() : 0;
    if (reqSetTutorialLog(tutorialId, http->getChannelUserId(), clearedStageId))
        HalvexSdkInterface::getInstance()->TrackingEventById(FIRST_PASS_MILESTONE);
}
