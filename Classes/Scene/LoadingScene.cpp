// The game-start loading chain. Every request is posted to the next pass of the frame loop, and each step
// runs from the good answer of the one before, so the chain stops wherever an answer goes wrong.
#include "Scene/LoadingScene.h"

#include <memory>

#include <rapidjson/document.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/UserDefault.h"
#include "Net/HXNativeOnlineLoginCallbackImpl.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/HalvexSdkInterface.h"
#include "Scene/TitleGround.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/LoadModalWnd.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TimeUnits.h"

namespace {

// Brings the player to the map by way of the master data, the login, the player data and the
// resource check; the load type decides in onEnter where this begins. What follows a step is
// handed in as a callback: Done travels through login to getPlayerData, which calls it with the
// code for a new or a returning player. A failed request in the chain leads to the title instead.
// Answer callbacks that use the layer hold a counted reference to it. Along the way the login and
// the account creation send analytics reports and keep per-user marks in the local store.
GameManager* manager() {
    return GameManager::getInstance();
}

HttpInfo* http() {
    return HttpInfo::getInstance();
}

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// A missing answer, a failed transfer and a result marked invalid all count as bad.
bool isGood(const HttpData* data) {
    return data && data->_isCommSuccess && data->_isResultValid;
}

// The pointer leads into the request's own data and must not be kept beyond it. Even a good answer
// can give null here, when its body is not a JSON object, so callers check or fall back to a
// default.
const rapidjson::Value* answerOf(const HttpData* data) {
    const rapidjson::Value* answer = data ? data->_receivedData : nullptr;
    return answer && answer->IsObject() ? answer : nullptr;
}

std::string userKey(const char* format, const std::string& user) {
    return printed(format, user.c_str());
}

// A property document, built member by member.
class Properties {
public:
    // A fresh rapidjson document is null, and AddMember needs an object.
    Properties() : doc_(std::make_unique<rapidjson::Document>()) { doc_->SetObject(); }
    Properties& text(const char* name, const std::string& value) {
        // The name is referenced and not copied, so it must outlive the document; string literals
        // do. The value is copied into the document's allocator, so a temporary string is fine.
        doc_->AddMember(rapidjson::StringRef(name), rapidjson::Value(value.c_str(), allocator()), allocator());
        return *this;
    }
    Properties& flag(const char* name, bool value) {
        doc_->AddMember(rapidjson::StringRef(name), rapidjson::Value(value), allocator());
        return *this;
    }
    Properties& number(const char* name, int value) {
        doc_->AddMember(rapidjson::StringRef(name), rapidjson::Value(value), allocator());
        return *this;
    }
    rapidjson::Document& doc() { return *doc_; }
    // Gives the document away, so this has to be the last call on the object: any further member
    // would go through an empty pointer.
    void track(const std::string& event) { HalvexSdkInterface::ThinkingTrackWrap(event, std::move(doc_)); }

private:
    rapidjson::Document::AllocatorType& allocator() { return doc_->GetAllocator(); }
    std::unique_ptr<rapidjson::Document> doc_;
};

// The hours between local time and UTC, toward zero, as the analytics client presets them.
int zoneOffsetHours() {
    const time_t now = time(nullptr);
    struct tm local {};
    struct tm utc {};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    // Both clock readings are turned back into seconds as if they were UTC, which leaves the
    // zone's offset as their difference. UTC+9 gives 32400 seconds and 9; UTC+5:30 gives 19800
    // seconds, 5.5 hours, and is reported as 5.
    const double seconds = difftime(timegm(&local), timegm(&utc));
    return static_cast<int>(seconds / 3600.0);
}

void reportRoleLogin(int64_t millis) {
    const std::string user = http()->getChannelUserId();
    Properties()
        .text("channelUserId", user)
        .flag("is_first_login", LoadingScene::checkFirstLogin(LoadingScene::firstLoginKey(user, millis)))
        .text("role_name", manager()->getMyPlayerData()->userName)
        .track("role_login");
}

void replaceWithMap(ECreateCode code) {
    manager()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, code);
}

}  // namespace

// If the layer cannot be made, the scene is returned empty and not as null.
engine::Scene* LoadingScene::createSceneWithLoadType(int type) {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingScene* layer = createWithLoadType(type)) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::createWithLoadType(int type) {
    return engine::readied(new LoadingScene(), &LoadingScene::initWithLoadType, type);
}

bool LoadingScene::initWithLoadType(int type) {
    if (!BaseScene::init()) return false;
    loadType_ = type;
    // The title's ground stays behind the busy overlay while the chain runs.
    engine::AnimeDataStore::getInstance().addData("ui/ui_title.ssbp");
    UiAnime* still = UiAnime::create("ui_title");
    still->play("anm_title_loading/loading", 1, 0);
    title_ground::fillScreen(still, "bg");
    UIManager::setCenter(still);
    addChild(still);
    CommonUtil::drawOutOfScreen(this);
    return true;
}

// The division drops the time of day, so all logins of a user within one day share a key. With a
// DAY_MS of 86,400,000, user "u1" at 1,700,000,000,000 gets "u1_19675_firstlogin".
std::string LoadingScene::firstLoginKey(const std::string& channelUserId, int64_t millis) {
    return printed("%s_%d_firstlogin", channelUserId.c_str(), static_cast<int>(millis / DAY_MS));
}

// Asking also sets the mark: the first call with a key returns true, and later ones return false.
// When several reports ask with the same key, their order decides which of them carries the true.
bool LoadingScene::checkFirstLogin(const std::string& key) {
    if (store()->getBoolForKey(key, false)) return false;
    store()->setIntegerForKey(key, 1);
    return true;
}

void LoadingScene::onEnter() {
    BaseScene::onEnter();
    LoadModalWnd::open();
    // An unknown load type returns with the overlay open and no request made; the overlay is then
    // closed in onExit.
    if (loadType_ < LOAD_TYPE_LOGIN || loadType_ > LOAD_TYPE_CHECK_MASTER) return;
    manager()->clearMyPlayerData();
    TutorialManager::getInstance()->skipTutorial(false);
    switch (loadType_) {
        case LOAD_TYPE_CHECK_MASTER:
            checkMasterVersion(replaceWithMap);
            break;
        case LOAD_TYPE_DOWNLOAD_MASTER: {
            engine::RefPtr<LoadingScene> self(this);
            // Skips the version comparison and fetches the masters in any case.
            downloadMaster([self] { self->loginAndCheckResource(replaceWithMap); });
            break;
        }
        case LOAD_TYPE_LOGIN:
            // The plain login goes straight to the map once the player data is there; the other
            // two types also pass the resource check.
            login(replaceWithMap);
            break;
    }
}

void LoadingScene::onExit() {
    BaseScene::onExit();
    LoadModalWnd::close();
    // The manager keeps the login's completion for a later login through the publisher, and with it this layer;
    // the title's ground it showed goes with the scene.
    removeAllChildren();
}

void LoadingScene::checkMasterVersion(Done done) {
    // The reference keeps the layer alive until the answer arrives, even if its scene has been
    // replaced by then.
    engine::RefPtr<LoadingScene> self(this);
    engine::MainQueue::post([self, done = std::move(done)] {
        manager()->reqGetMasterVersion([self, done](HttpData* data) {
            if (!isGood(data)) {
                manager()->goToTitle();
                return;
            }
            const rapidjson::Value* answer = answerOf(data);
            const std::string version = answer ? JsonUtil::ExtractString(*answer, "masterVersion", "") : "";
            // Both conditions are needed: a matching version is of no use while the masters
            // themselves are not held, so they are fetched then too.
            if (version == manager()->getMasterVersion() && manager()->hasMaster()) {
                self->loginAndCheckResource(done);
                return;
            }
            self->downloadMaster([self, done] { self->loginAndCheckResource(done); });
        });
    });
}

// Holds no reference to the layer itself; a `next` that uses the layer has to bring its own, as
// both callers do.
void LoadingScene::downloadMaster(std::function<void()> next) {
    engine::MainQueue::post([next = std::move(next)] {
        manager()->reqGetAllMaster([next](HttpData* data) {
            if (!isGood(data)) {
                manager()->goToTitle();
                return;
            }
            next();
        });
    });
}

void LoadingScene::loginAndCheckResource(Done done) {
    engine::RefPtr<LoadingScene> self(this);
    // The resource check hangs on the login's completion, so it runs after the player data has
    // arrived. The code is kept through it and reaches `done` unchanged.
    login([self, done = std::move(done)](ECreateCode code) { self->checkResource([done, code] { done(code); }); });
}

void LoadingScene::login(Done done) {
    // The login answer and its reports all speak of this one moment.
    const int64_t loginMillis = manager()->getRealCurrentTimeInMillisec();
    const std::string loginTime = CommonUtil::timeToSmartStringFull(loginMillis);
    manager()->loadPlayer();
    manager()->getMyPlayerData()->checkConnectState();
    engine::RefPtr<LoadingScene> self(this);
    engine::MainQueue::post([self, done = std::move(done), loginMillis, loginTime] {
        manager()->reqLogin([self, done, loginMillis, loginTime](HttpData* data) {
            // `done` is not called at this point; it is passed on and runs once the player data
            // has been fetched.
            self->onLoginAnswer(data, done, loginMillis, loginTime);
        });
    });
}

void LoadingScene::onLoginAnswer(HttpData* data, const Done& done, int64_t loginMillis, const std::string& loginTime) {
    if (!isGood(data)) {
        manager()->goToTitle();
        return;
    }
    // A suspended account gets its notice, whose closing leads to the title; the overlay stays till then.
    if (!PlayerInfo::checkLoginStatus()) return;

    const rapidjson::Value* answer = answerOf(data);
    // The flag counts in an answer to the login protocol alone; with any other protocol the player
    // is taken as a returning one.
    const bool isNew =
        data->_protocolId == HttpProtocol::LOGIN && answer && JsonUtil::ExtractInt(*answer, "newPlayerFlg", 0) != 0;
    const auto keepClientIp = [this, answer] {
        // An answer without the member leaves the address as it was.
        if (answer && answer->HasMember("clientIp")) clientIp_ = JsonUtil::ExtractString(*answer, "clientIp", "");
    };
    if (isNew) {
        // Kept before the account is created, because reportNewPlayer sends it as the first
        // address once the creation has succeeded.
        keepClientIp();
        makePlayerData(done);
    } else {
        // This only posts the request, so the reports below go out first and `answer` can still be
        // read by them.
        getPlayerData(done, CREATE_CODE_RETURNING);
        reportRoleLogin(loginMillis);
        const std::string key = userKey("%s_logintime", KPNativeOnlineLoginCallbackImpl::_channelUserId);
        // Read before the new time is stored further down, so it sees the mark of an earlier
        // login. With nothing stored, the default is this login's own time.
        if (!store()->getStringForKey(key, loginTime).empty()) {
            Properties once;
            once.text("last_login_time", loginTime);
            AnalyticsClient::userSetOnce(once.doc());
        }
        keepClientIp();
        store()->setStringForKey(key, loginTime);
    }

    const std::string user = http()->getChannelUserId();
    Properties always;
    always.number("#zone_offset", zoneOffsetHours())
        .text("last_login_time", loginTime)
        .flag("is_first_login", checkFirstLogin(firstLoginKey(user, loginMillis)));
    AnalyticsClient::userSet(always.doc());
    AnalyticsClient::login(answer ? JsonUtil::ExtractString(*answer, "playerId", "") : "");
    HalvexSdkInterface::getInstance()->SetWatchADTimes(
        store()->getIntegerForKey(userKey("%s_todaywatchADtimes", user), 0));
}

void LoadingScene::makePlayerData(Done done) {
    engine::RefPtr<LoadingScene> self(this);
    engine::MainQueue::post([self, done = std::move(done)] {
        http()->reqMakePlayerData([self, done](HttpData* data) {
            if (!isGood(data)) {
                manager()->goToTitle();
                return;
            }
            // Reported only when the creation has succeeded, and before the player data is
            // requested. From here on the code marks the player as new, up to the change to the
            // map.
            self->reportNewPlayer();
            self->getPlayerData(done, CREATE_CODE_NEW);
        });
    });
}

void LoadingScene::reportNewPlayer() {
    const int64_t createMillis = manager()->getRealCurrentTimeInMillisec();
    const std::string createTime = CommonUtil::timeToSmartStringFull(createMillis);
    const std::string user = http()->getChannelUserId();
    const std::string deviceId = AnalyticsClient::getDeviceId();

    Properties first;
    first.text("first_open_id", user)
        .text("first_platform", "android")
        .text("first_device", deviceId)
        .text("first_channel", http()->getChannelId())
        .text("first_sub_channel", HalvexSdkInterface::getInstance()->getPlatformSubChannelId())
        .text("first_ip", clientIp_)
        .text("create_time", createTime)
        .text("first_login_time", createTime);
    AnalyticsClient::userSetOnce(first.doc());

    // Leaves the mark that onLoginAnswer looks for when this user next logs in as a returning
    // player.
    store()->setStringForKey(userKey("%s_logintime", user), createTime);
    Properties once;
    once.text("last_login_time", createTime);
    AnalyticsClient::userSetOnce(once.doc());

    Properties().text("channelUserId", user).text("account_id", user).track("role_create");
    HalvexSdkInterface::getInstance()->TrackingEventById(1);
    Properties device;
    device.text("deviceId", deviceId).text("first_check_id", deviceId).text("#first_check_id", deviceId);
    AnalyticsClient::trackFirst("DEVICE_FIRST", device.doc());
    Properties().text("first_check_id", deviceId).text("#first_check_id", deviceId).track("first_device_add");
    // Comes after role_create, so the creation is reported ahead of the role's first login.
    reportRoleLogin(createMillis);
}

void LoadingScene::getPlayerData(Done done, ECreateCode code) {
    engine::RefPtr<LoadingScene> self(this);
    engine::MainQueue::post([self, done, code] {
        manager()->reqGetPlayerAllData([self, done, code](HttpData* data) {
            if (isGood(data)) {
                // The function captures `done` and `code` by reference from this callback, so
                // doDebugFunction has to run it before returning. To keep it for later, they would
                // have to be captured by value.
                self->doDebugFunction([&] { done(code); });
            } else {
                manager()->goToTitle();
            }
            // Queued after the scene change was asked for, so its answer binds no scene.
            manager()->reqGetPlayerAdInfos(&LoadingScene::onCompletedReqGetPlayerAdInfos);
        });
    });
}

// Empty because the chain does not wait for this answer; the next scene is asked for without it.
void LoadingScene::onCompletedReqGetPlayerAdInfos(HttpData*) {}

void LoadingScene::checkResource(std::function<void()> next) {
    engine::MainQueue::post([next = std::move(next)] {
        // When packs are needed `next` is dropped, not postponed: the download starts the login
        // again after its last pack, and the chain comes back here with nothing left to fetch.
        if (manager()->needsResourceDownload()) {
            manager()->goToResourceDownload();
        } else {
            next();
        }
    });
}
