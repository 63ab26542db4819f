// The root manager's shared state that is more than a field: the screen's place on the design area, the version
// label, the special event's rewards, the currency balance, the tables that depend on the map in play, and the
// times of the last request and of the trip to the background.
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PackSaleData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/View.h"
#include "Engine/Render/Label.h"

namespace {

// frame is the size of the real window, design the area the screens are laid out on. Only the
// ratio of the frame's sides matters below, so its unit drops out.
struct Screen {
    engine::Size frame, design;
};

Screen screen() {
    engine::View* view = engine::Director::getInstance()->getView();
    // With no view yet, both sizes are the same, which makes the display area equal to the design
    // area.
    if (!view) return {{750, 1334}, {750, 1334}};
    return {view->getFrameSize(), view->getDesignResolutionSize()};
}

}  // namespace

// The window's size in design units, with the width always fitted to the design width. A 1125x2436
// frame on a 750x1334 design gives 2436 * 750 / 1125 = 1624, so 750x1624. A frame without width
// would divide by zero and gets the design size instead.
engine::Size GameManager::getDisplayWindowSize() const {
    const Screen s = screen();
    if (s.frame.width <= 0) return s.design;
    return {s.design.width, s.frame.height * s.design.width / s.frame.width};
}

// The window is centred on the design area. In the 750x1624 case y is (1334 - 1624) / 2 = -145:
// negative on screens taller than the design, positive on shorter ones. x is 0 because the widths
// always agree.
engine::Vec2 GameManager::getDisplayOrigin() const {
    return {0, (screen().design.height - getDisplayWindowSize().height) * 0.5f};
}

engine::Rect GameManager::getDisplayRect() const {
    const engine::Size design = screen().design, scaled = getDisplayWindowSize();
    return {(design.width - scaled.width) / 2, (design.height - scaled.height) / 2, scaled.width, scaled.height};
}

engine::Label* GameManager::getVersionLabel() {
    const std::string text = printed("Ver.%s.%d", CLIENT_VERSION.c_str(), getRevisionNo());
    return engine::Label::createWithTTF(text, engine::Label::GAME_FONT, 20);
}

// The list owns the reward. The returned pointer survives further additions, since the list moves
// only its unique_ptrs, but ends with clearSpecialEventRewardList.
RewardData* GameManager::addSpecialEventRewardData(const int& commodityId, const int& paramId, const int& amount) {
    specialEventRewardList.push_back(std::make_unique<RewardData>(commodityId, paramId, amount));
    return specialEventRewardList.back().get();
}

void GameManager::clearSpecialEventRewardList() {
    specialEventRewardList.clear();
}

void GameManager::setMyPurchaseData(const int& paidRuby, const int& freeRuby, const int& paidCoin,
                                    const int& freeCoin) {
    // Later calls overwrite the same object, so a pointer to the balance stays good between
    // updates.
    if (!purchaseData) purchaseData = std::make_unique<PurchaseData>();
    purchaseData->set(paidRuby, freeRuby, paidCoin, freeCoin);
}

PlayerData* GameManager::checkGetPlayerPurchaseDataOrDie() {
    PlayerData* player = getMyPlayerData();
    if (!player) throw RequestCheckError(getLocalizedString("LS_MSG_NO_PLAYER_DATA"), 0);
    return player;
}

bool GameManager::checkGetPlayerPurchaseData() {
    try {
        checkGetPlayerPurchaseDataOrDie();
        return true;
    } catch (const RequestCheckError&) {
        return false;
    }
}

// Tests the field instead of calling getMyPlayerData(), so asking never creates a player. Any id
// but the local player's gives null.
PlayerData* GameManager::getPlayerData(const std::string& playerId) {
    return myPlayerData && myPlayerData->playerId == playerId ? myPlayerData.get() : nullptr;
}

bool GameManager::isEventMapInPlay() const {
    return gameData->isEventMap();
}

// Ranking fests count as event maps here, unlike in the stage lookups, where they use the normal
// tables.
TutorialMast* GameManager::getTutorialMast(int tutorialId) const {
    return isEventMapInPlay() ? eventTutorialInfo->getTutorialMast(tutorialId)
                              : tutorialInfo->getTutorialMast(tutorialId);
}

void GameManager::setLastSendTime() {
    lastSendTime = getRealCurrentTimeInMillisec();
}

void GameManager::applicationDidEnterBackground() {
    // Without a player the earlier backgroundTime stays.
    if (myPlayerData) backgroundTime = getRealCurrentTimeInMillisec();
}
