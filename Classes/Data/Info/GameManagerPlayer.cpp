// The root manager's hold on the local player: the player's state and the id that marks the player's own rows.
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"

PlayerData* GameManager::getMyPlayerData() {
    if (!myPlayerData) {
        myPlayerId.clear();
        myPlayerData = std::make_unique<PlayerData>();
        myPlayerData->playerId = myPlayerId;
    }
    return myPlayerData.get();
}

void GameManager::clearMyPlayerData() {
    myPlayerData.reset();
}

void GameManager::setMyPlayerData(std::unique_ptr<PlayerData> data) {
    myPlayerData = std::move(data);
}

void GameManager::setMyPlayerId(const std::string& playerId) {
    myPlayerId = playerId;
    if (!myPlayerData) myPlayerData = std::make_unique<PlayerData>();
    myPlayerData->playerId = playerId;
}
