// The root manager's new start: everything held in memory forgotten, in every layer, as a new start of the app
// finds it.
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/PackSaleData.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Event/EventRevivalDialog.h"
#include "Map/MapWndEventTreasure.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/MapHeaderUI.h"
#include "Util/DayMark.h"

void GameManager::forgetAll() {
    // The running tutorial step points into the tutorial table, which is built again below.
    TutorialManager::getInstance()->forgetCurrent();
    releaseInfos();
    makeInfos();
    // The new server client is made at once, as at the first start, so that it takes the publisher's callbacks.
    HttpInfo::getInstance();
    turnedAround = 0;
    loginCallback = nullptr;
    loginForceCallback = nullptr;
    debugLoginCallback = nullptr;
    myPlayerData.reset();
    purchaseData.reset();
    updateApp = 0;
    backgroundTime = 0;
    lastSendTime = 0;
    mapVideoCommodityId = 0;
    mapVideoAmount = 0;
    // Nor the game day it last saw, so that the map tells a new day by this run's clock.
    day_mark::forget();
    HalvexSdkInterface::getInstance()->forgetAdInfos();
    // The headers' minute to the next advertising refresh starts again with the process.
    MapHeaderMiniUI::resetAdRefreshTime();
    // The revival list asks for the player's event records again in the next life of the app.
    EventRevivalDialog::requestedIds().clear();
    treasureBagList.clear();
    inviteEnabled = false;
    normalMapScrollOffset = {};
    eventMapScrollOffset = {};
    inviteEventId.clear();
    inviteFriendCode.clear();
    specialEventBannerUrl.clear();
    specialEventStatus = 0;
    specialEventRewardList.clear();
    loginResultCode = 0;
    isForceLinkProvider = false;
    clientDownloadUrl.clear();
    serverMaintanceMessage.clear();
    showNewsAtMap = 0;
    mplstStsMode = 0;
    mipoListSortId = 0;
    mipoListCurrentPage = 0;
    myPlayerId.clear();
    appleToken.clear();
    masterVersion = MASTER_VERSION_INVALID;
    token = TOKEN_INVALID;
    serverTime = 0;
    serverTimeReceivedAt = 0;
    specialEventCode.clear();
    titleWnd = nullptr;
}
