// Reading the player's holdings on both sides, for the autoplay's and the kill runner's end checks.
#include "Tools/drive/Holdings.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Core/MainQueue.h"
#include "LocalServer/LocalServer.h"
#include "Net/HttpInfo.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/GameRun.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

// Reads the player's figures from the client and from the local server into the same Holdings
// shape, and turns two such values into lines of text, one for each figure that differs. The
// second half runs the game while answers are on their way: settleRequests is only a stop
// condition handed to stepUntilAnswered, which owns the frame count and the waits. A caller should
// settle the requests before it compares, since an answer not yet taken in makes the sides differ
// for a moment.
template <typename Value>
void differ(std::vector<std::string>& out, const Sides& sides, const std::string& what, Value first, Value second) {
    if (first != second)
        out.push_back(what + ": " + sides.first + " has " + std::to_string(first) + ", " + sides.second + " " +
                      std::to_string(second));
}

// Each key that either side holds, with a missing one counted as 0.
void differByKey(std::vector<std::string>& out, const Sides& sides, const std::string& what,
                 const std::map<int, int>& first, const std::map<int, int>& second) {
    // insert leaves keys already present alone, so this is the union of keys, and the values in it
    // are not used. With {3:2} on the first side and {5:1} on the second, stage 3 is compared as 2
    // against 0 and stage 5 as 0 against 1.
    std::map<int, int> keys = first;
    keys.insert(second.begin(), second.end());
    for (const auto& [key, ignored] : keys) {
        auto value = [key = key](const std::map<int, int>& values) {
            auto found = values.find(key);
            return found == values.end() ? 0 : found->second;
        };
        differ(out, sides, what + std::to_string(key), value(first), value(second));
    }
}

}  // namespace

Holdings clientHoldings() {
    GameManager* manager = GameManager::getInstance();
    PlayerData* me = manager->getMyPlayerData();
    // Both are checked before me is read below.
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
        // The items are taken unfiltered, zeros included; that makes no difference to the
        // comparison, which counts a missing key as 0.
        Holdings held{player.playerId, player.coin, player.ruby, player.clover, {}, player.items};
        for (auto [stageId, star] : player.stars)
            if (star > 0) held.stars[stageId] = star;
        return held;
    }
    throw Failure("the server has no player " + playerId);
}

std::vector<std::string> holdingsDifferences(const Holdings& first, const Holdings& second, const Sides& sides) {
    std::vector<std::string> out;
    if (first.playerId != second.playerId)
        out.push_back("player: " + sides.first + " is " + first.playerId + ", " + sides.second + " " + second.playerId);
    differ(out, sides, "coins", first.coin, second.coin);
    differ(out, sides, "rubies", first.ruby, second.ruby);
    differ(out, sides, "clovers", first.clover, second.clover);
    differByKey(out, sides, "stars of stage ", first.stars, second.stars);
    differByKey(out, sides, "stock of item ", first.items, second.items);
    return out;
}

bool stepUntilAnswered(Driver& driver, double seconds, const std::function<bool()>& done,
                       const std::function<void()>& beforeFrame) {
    // The game's time is counted in whole frames: 2 seconds at 1/60 of a second a frame are 120
    // steps, and rounding keeps a tiny floating-point error from losing one.
    const long frames = std::lround(seconds / driver.options().frameSeconds);
    const auto waitLimit = std::chrono::duration<double>(seconds);
    HttpInfo* http = HttpInfo::getInstance();
    std::optional<std::chrono::steady_clock::time_point> waitingSince;
    for (long frame = 0; !done();) {
        if (http->isSending()) {
            const auto now = std::chrono::steady_clock::now();
            if (!waitingSince) waitingSince = now;
            if (now - *waitingSince > waitLimit) return false;
            // No frame runs during the wait, so the queue has to be run here.
            engine::MainQueue::runPending();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        // Each wait gets the full limit again; without the reset the waits of several requests
        // would be measured from the first one.
        waitingSince.reset();
        if (frame++ >= frames) return false;
        if (beforeFrame) beforeFrame();
        driver.step(1);
    }
    return true;
}

bool settleRequests(Driver& driver, double seconds) {
    HttpInfo* http = HttpInfo::getInstance();
    // A few quiet frames in a row: an answer often queues the next request a frame later.
    int quiet = 0;
    return stepUntilAnswered(driver, seconds, [http, &quiet] {
        if (http->isSending() || http->queueSize() > 0) {
            quiet = 0;
            return false;
        }
        // The old value is compared, so 30 calls in a row answer false and the 31st true. Any
        // traffic in between starts the count again from 0.
        return quiet++ >= 30;
    });
}

}  // namespace drive
