// Reading the player's holdings on both sides, for the autoplay's and the kill runner's end checks.
#include "Tools/drive/Holdings.h"

#include <chrono>
#include <thread>

#include "App/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Core/MainQueue.h"
#include "LocalServer/LocalServer.h"
#include "Net/HttpInfo.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/GameRun.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

template <typename Value>
void differ(std::vector<std::string>& out, const std::string& what, Value client, Value server) {
    if (client != server)
        out.push_back(what + ": the client has " + std::to_string(client) + ", the server " + std::to_string(server));
}

// Each key that either side holds, with a missing one counted as 0.
void differByKey(std::vector<std::string>& out, const std::string& what, const std::map<int, int>& client,
                 const std::map<int, int>& server) {
    std::map<int, int> keys = client;
    keys.insert(server.begin(), server.end());
    for (const auto& [key, ignored] : keys) {
        auto value = [key = key](const std::map<int, int>& values) {
            auto found = values.find(key);
            return found == values.end() ? 0 : found->second;
        };
        differ(out, what + std::to_string(key), value(client), value(server));
    }
}

}  // namespace

Holdings clientHoldings() {
    GameManager* manager = GameManager::getInstance();
    PlayerData* me = manager->getMyPlayerData();
    if (!me || manager->getMyPlayerId().empty()) throw Failure("the client holds no player");
    Holdings held{manager->getMyPlayerId(), me->GetCoin(), me->GetRuby(), me->getClover(), {}, {}};
    for (const auto& stage : me->getPlayerStageDataList())
        if (stage->star > 0) held.stars[stage->stageId] = stage->star;
    for (auto [commodityId, count] : me->itemMap)
        if (count > 0) held.items[commodityId] = count;
    return held;
}

Holdings serverHoldings(const std::string& playerId) {
    for (const localserver::PlayerHoldings& player : gameServer().holdings()) {
        if (player.playerId != playerId) continue;
        Holdings held{player.playerId, player.coin, player.ruby, player.clover, {}, player.items};
        for (auto [stageId, star] : player.stars)
            if (star > 0) held.stars[stageId] = star;
        return held;
    }
    throw Failure("the server has no player " + playerId);
}

std::vector<std::string> holdingsDifferences(const Holdings& client, const Holdings& server) {
    std::vector<std::string> out;
    if (client.playerId != server.playerId)
        out.push_back("player: the client is " + client.playerId + ", the server " + server.playerId);
    differ(out, "coins", client.coin, server.coin);
    differ(out, "rubies", client.ruby, server.ruby);
    differ(out, "clovers", client.clover, server.clover);
    differByKey(out, "stars of stage ", client.stars, server.stars);
    differByKey(out, "stock of item ", client.items, server.items);
    return out;
}

bool settleRequests(Driver& driver, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    HttpInfo* http = HttpInfo::getInstance();
    // A few quiet frames in a row: an answer often queues the next request a frame later.
    for (int quiet = 0; quiet < 30;) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (http->isSending()) {
            quiet = 0;
            engine::MainQueue::runPending();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        quiet = http->queueSize() > 0 ? 0 : quiet + 1;
        driver.step(1);
    }
    return true;
}

}  // namespace drive
