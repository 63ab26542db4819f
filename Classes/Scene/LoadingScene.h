// The scene between the title (or a reload) and the map. Under the busy overlay it runs one chain of requests:
// the master data when it is stale, the login, the new player's creation, the player's data, and the resource
// check, and ends on the map with a code that says whether the player is new.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "UI/BaseScene.h"

namespace engine {
class Scene;
}
class HttpData;

class LoadingScene : public BaseScene {
public:
    enum LoadType : int {
        LOAD_TYPE_LOGIN = 1,
        LOAD_TYPE_DOWNLOAD_MASTER = 2,
        LOAD_TYPE_CHECK_MASTER = 3,
    };
    // What the map is told about the player.
    static constexpr ECreateCode CREATE_CODE_RETURNING = 5;
    static constexpr ECreateCode CREATE_CODE_NEW = 6;

    using Done = std::function<void(ECreateCode)>;

    static engine::Scene* createSceneWithLoadType(int type);
    static LoadingScene* createWithLoadType(int type);
    virtual bool initWithLoadType(int type);
    void onEnter() override;
    void onExit() override;
    int getLoadType() const { return loadType_; }

    void checkMasterVersion(Done done);
    void downloadMaster(std::function<void()> next);
    void loginAndCheckResource(Done done);
    void login(Done done);
    void getPlayerData(Done done, ECreateCode code);
    void makePlayerData(Done done);
    void checkResource(std::function<void()> next);
    static void onCompletedReqGetPlayerAdInfos(HttpData* data);
    void doDebugFunction(const std::function<void()>& fn) { fn(); }

    // The store key of a user's first login on the UTC day of `millis`.
    static std::string firstLoginKey(const std::string& channelUserId, int64_t millis);
    // True for the first check of a key, which marks it; false for every later one.
    static bool checkFirstLogin(const std::string& key);

private:
    void onLoginAnswer(HttpData* data, const Done& done, int64_t loginMillis, const std::string& loginTime);
    void reportNewPlayer();

    int loadType_ = 0;
    std::string clientIp_;
};
