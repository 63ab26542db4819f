// The companion formation sent to the server; its answer lists the owned pieces again.
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Net/HttpInfo.h"

void PlayerData::setMyMipoDataToServer(const std::vector<int>& mipoIds, const int& backgroundId,
                                       const std::function<void()>& done, bool showOverlay) {
    playerMipoMap.clear();
    myMipoData.clear();
    // The answer may come after this copy was replaced, so it is filed into the player held then.
    HttpInfo::getInstance()->reqSetMyMipo(
        [done](HttpData* data) {
            PlayerData* player = GameManager::getInstance()->getMyPlayerData();
            if (data != nullptr && data->_receivedData != nullptr && player != nullptr)
                player->receiveSetMyMipo(*data->_receivedData);
            if (done) done();
        },
        mipoIds, backgroundId, showOverlay);
}
