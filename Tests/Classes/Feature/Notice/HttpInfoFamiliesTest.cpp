// The login and stage families through the real client, over TLS, to the local server and back into the
// managers: what each body carries, which variant may send, and what the answers leave behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Classes/UI/NetFixture.h"
#include "Core/CommodityId.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerMipoData.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/HttpClient.h"
#include "LocalServer/LocalServer.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HXGameNativeInterface.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"

namespace {

using P = HttpProtocol;

// The suite shares one server, so players, cleared stages and taken gifts outlive a test: a login
// with the stored user key gets the same player again. A test that needs an untouched player has
// to delete the stored one first. Most tests either send through answered() and check what the
// answer left in the managers, or pause the client and read the queued body.
class FamiliesTest : public nettest::ClientScreen {
protected:
    // Runs once, before the first test of the suite and not before each one.
    static void SetUpTestSuite() {
        startServer("mipo-families", "server");
        std::filesystem::create_directories(dir_ / "game");
    }
    static void TearDownTestSuite() { stopServer(); }
    // Runs before each test: some tests below leave lastMapType on an event map, and the guards of
    // the map requests depend on it.
    void SetUp() override {
        nettest::ClientScreen::SetUp();
        onTheNormalMap();
    }

    // Sends through `send` and waits for the callback; the code, or -2 when none came.
    int answered(const std::function<void(HttpInfo::Callback)>& send) {
        int code = -2;
        bool done = false;
        // Refused requests call back with a null record, sometimes before send() even returns.
        // That is reported as -3, apart from the server's own codes and from the -2 of no callback
        // at all.
        send([&](HttpData* d) {
            code = d ? d->_systemResultCode : -3;
            done = true;
        });
        until([&] { return done || (info_->queueSize() == 0 && !info_->isSending()); });
        // An empty, idle queue also ends the first wait, so the callback gets this short wait of
        // its own before -2 is returned.
        until([&] { return done; }, 0.2);
        return code;
    }
    // Logs in as the loading does: a new player is made before the player data are fetched.
    void login() {
        // Another test may have left a small document of its own behind.
        GameManager::getInstance()->resetMasterVersion();
        // The master data are fetched just when the reset above left none. A failed ASSERT in here
        // returns from login() alone, as in any helper, and the calling test goes on after it.
        if (!GameManager::getInstance()->hasMaster()) {
            ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqGetAllMasterData(cb); }), 0);
            ASSERT_TRUE(GameManager::getInstance()->hasMaster());
        }
        bool newPlayer = false;
        const int code = answered([this, &newPlayer](const HttpInfo::Callback& cb) {
            info_->reqLogin(
                [cb, &newPlayer](HttpData* d) {
                    // The flag is read inside the callback because answered() hands back the code
                    // and not the record. A missing member counts as 0, a player who already
                    // exists.
                    newPlayer = d && JsonUtil::ExtractInt(*d->_receivedData, "newPlayerFlg", 0) != 0;
                    cb(d);
                },
                HttpInfo::CLIENT_VERSION, "", GameManager::OS_TYPE, "desktop", "u-1", "sdk", "APP");
        });
        ASSERT_EQ(code, 0);
        ASSERT_FALSE(GameManager::getInstance()->getMyPlayerId().empty());
        // A login with a stored key that the server knows skips this step and goes straight to
        // fetching the player data.
        if (newPlayer) {
            ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqMakePlayerData(cb); }), 0);
        }
        ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqGetPlayerAllData(cb); }), 0);
    }
    // The members of the front record's body, in order, without the common ones.
    std::vector<std::string> bodyNames() const {
        std::vector<std::string> names;
        // rapidjson keeps members in the order they were added, so comparing this list checks the
        // order of the body as well as its names. There must be a record at the front, which is
        // why the tests pause the client before they build one.
        for (auto& m : info_->front()->_requestJson.GetObject()) names.emplace_back(m.name.GetString());
        return names;
    }
    // Gives the first message box on the dialog layer, or null when there is none; other nodes on
    // the layer fail the cast and are passed over.
    CommonDialog* dialog() const {
        for (engine::Node* child : dialogLayer_->getChildren())
            if (auto* d = dynamic_cast<CommonDialog*>(child)) return d;
        return nullptr;
    }
};

TEST_F(FamiliesTest, TheLoginBodyAndWhatItsAnswerStores) {
    // channelId joins the channel and the platform's sub channel with a bar. The sub channel
    // therefore has to be set before reqLogin builds the body, and it is set to "0" again before
    // the real logins below.
    HalvexSdkInterface::getInstance()->setPlatformSubChannelId("");
    // While paused the client queues the request without sending it, so its body can be read at
    // leisure.
    info_->pause();
    info_->reqLogin(nullptr, "1.0.3", "mv", 2, "desktop", "a b", "sdk-token", "APP");
    EXPECT_EQ(bodyNames(),
              (std::vector<std::string>{"clientVersion", "masterVersion", "osType", "userKey", "eventCode",
                                        "friendCode", "providerId", "providerToken", "account", "channelId", "appId"}));
    EXPECT_STREQ(info_->front()->_requestJson["channelId"].GetString(), "desktop|");
    EXPECT_STREQ(info_->front()->_requestJson["providerId"].GetString(), "halvex");
    // The record goes before the restart, or this login with its invented token would be sent to
    // the server.
    info_->removeAllQueue();
    info_->restart();
    HalvexSdkInterface::getInstance()->setPlatformSubChannelId("0");

    login();
    EXPECT_TRUE(GameManager::getInstance()->hasToken());
    // The login stores the user key on the device; the second login below finds it there and so
    // reaches the same player.
    const std::string key = GameManager::getInstance()->loadUserKey();
    EXPECT_FALSE(key.empty());
    // A second login keeps the account that the stored key names.
    const std::string player = GameManager::getInstance()->getMyPlayerId();
    login();
    EXPECT_EQ(GameManager::getInstance()->getMyPlayerId(), player);

    // The server's address comes back from its own answer; the token renews.
    EXPECT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqGetServerUrl(cb, "1.0.3", 2); }), 0);
    // One answer sets two addresses: the one requests go to, and the one resources come from,
    // which is the base address followed by /resource.
    EXPECT_EQ(HttpInfo::serverUrl, started_.baseUrl);
    EXPECT_EQ(GameInfo::serverUrl, started_.baseUrl + "/resource");
    // A copy taken before the request, so the renewed token has the old one to differ from.
    const std::string token = GameManager::getInstance()->getToken();
    EXPECT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqRefreshToken(cb, "1.0.3", "", 2); }), 0);
    EXPECT_NE(GameManager::getInstance()->getToken(), token);
}

// Keeps what the game tells the publisher's library.
class RoleLibrary : public HXGameNativeInterface::Backend {
public:
    // The list belongs to the test and is written through a plain pointer, so this backend must be
    // taken out again before the list goes out of scope.
    explicit RoleLibrary(std::vector<std::pair<std::string, std::string>>* out) : out_(out) {}
    // Neither login nor logout calls its callback. The tests log in through reqLogin against the
    // local server and never wait for this library.
    void login(const std::string&, HXNativeOnlineLoginCallback*) override {}
    void logout(const std::string&, HXNativeOnlineLoginCallback*) override {}
    // Calls are kept in the order they arrive, so back() is the latest thing the game announced.
    void setData(const std::string& key, const std::string& value) override { out_->emplace_back(key, value); }
    // Answers as a library that has stored nothing: the caller gets its own fallback.
    std::string getData(const std::string&, const std::string& fallback) override { return fallback; }
    void callCommonApi(const std::string&, const std::string&) override {}
    std::string getSdkVersion() override { return ""; }
    void onDestroy() override {}

private:
    std::vector<std::pair<std::string, std::string>>* out_;
};

TEST_F(FamiliesTest, ThePlayerDocumentFillsThePlayerAndAnnouncesTheRole) {
    std::vector<std::pair<std::string, std::string>> told;
    // Set before the login, because the announcement is made while the login's answers are
    // handled.
    HXGameNativeInterface::setBackend(std::make_unique<RoleLibrary>(&told));
    // Without the stored key the login makes a new player, not the one earlier tests of the suite named and played.
    GameManager::getInstance()->deletePlayer();
    login();
    // Taken out before the first ASSERT of this test, so the backend is gone even when a check
    // below ends the test early. A failed ASSERT inside login() does not skip this line either.
    HXGameNativeInterface::setBackend(nullptr);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().first, "enterServer");
    const std::string id = GameManager::getInstance()->getMyPlayerId();
    // The whole text is compared, so member order and types count: roleLevel is the number 0,
    // while balance, vip and zoneId are strings. The name is empty because a new player has not
    // chosen one.
    EXPECT_EQ(told.back().second, R"({"roleId":")" + id +
                                      R"(","roleName":"","roleLevel":0,"balance":"0","partyName":"无帮派",)"
                                      R"("vip":"1","zoneId":"1","zoneName":"default"})");
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    EXPECT_EQ(player->playerId, GameManager::getInstance()->getMyPlayerId());
    EXPECT_EQ(player->friendCode.size(), 6u) << "the local server's friend code fits the search field";
    EXPECT_EQ(player->getClover(), 5);
    EXPECT_GT(player->GetCoin(), 0);
    // The condition accepts any piece, so null can mean only that the player owns none.
    EXPECT_NE(player->findPlayerMipoData([](const PlayerMipoData&) { return true; }), nullptr)
        << "a new player owns the starting pieces";
}

TEST_F(FamiliesTest, AClearedResultOpensTheNextStageAndAForgedDigestIsRefused) {
    login();
    StageInfo* stages = GameManager::getInstance()->getStageInfo();
    // Starts a stage with nothing selected and returns the server's code, 0 when the stage may be
    // played.
    auto start = [&](int stageId) {
        return answered([&](const HttpInfo::Callback& cb) { info_->reqStagePlay(stageId, {}, {}, false, true, cb); });
    };
    ASSERT_EQ(start(1), 0);
    // The start's answer gives the play its sequence number and its keepData; the result sent
    // later has to fit both.
    EXPECT_GT(stages->getStagePlaySeq(), 0);
    EXPECT_FALSE(game()->getKeepData().empty());

    // The board copies the sequence at its start; the play clears with no star earned, whatever rule a stage
    // before left behind.
    game()->rule.clear();
    game()->stagePlaySeq = stages->getStagePlaySeq();
    game()->lastNormalStageId = 1;
    game()->score = 10;
    info_->pause();
    // The result is built twice. This record is only read and then dropped, so the play is still
    // unreported when the same call goes to the server below.
    info_->reqSetPlayStageResult(nullptr, GameData::CLEARED);
    // Refers into the queued record, so it must not be used once the queue is emptied.
    const rapidjson::Value& body = info_->front()->_requestJson;
    EXPECT_EQ(body["star"].GetInt(), 1);
    EXPECT_EQ(body["eventPoint"].GetInt(), 0);
    // Here just the length is checked; that the value is right shows when the server accepts the
    // same result below.
    EXPECT_EQ(body["matchString"].GetStringLength(), 32u);
    EXPECT_TRUE(body["eachTurnResultList"].IsArray());
    info_->removeAllQueue();
    info_->restart();

    const int cleared =
        answered([&](const HttpInfo::Callback& cb) { info_->reqSetPlayStageResult(cb, GameData::CLEARED); });
    ASSERT_EQ(cleared, 0);
    EXPECT_FALSE(stages->stageRewardList.empty()) << "a first clear pays its reward";
    // Stage 2 starts because stage 1 is now cleared. The same request for a stage whose
    // predecessor is not cleared is refused, as the next test shows with stage 9.
    EXPECT_EQ(start(2), 0);

    // A digest over other values than the play's is refused with the invalid-request box; the caller never
    // hears of it, and the queue waits for the box.
    game()->stagePlaySeq = stages->getStagePlaySeq();
    // The sequence and the stage are those of the running play, so the replaced keepData is the
    // one thing the server can object to.
    game()->lastNormalStageId = 2;
    game()->keepData = "forged";
    // -2 rather than an error code: the client handles the refusal itself with the box and does
    // not pass it to the callback.
    EXPECT_EQ(answered([&](const HttpInfo::Callback& cb) { info_->reqSetPlayStageResult(cb, GameData::CLEARED); }), -2);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_TRUE(info_->isPaused());
}

TEST_F(FamiliesTest, AStageAfterAnUnclearedOneIsRefused) {
    login();
    // The tests of this suite clear no stage past 1, so stage 8 is still uncleared whichever
    // player the login brings back.
    EXPECT_EQ(answered([&](const HttpInfo::Callback& cb) { info_->reqStagePlay(9, {}, {}, false, true, cb); }), -2);
    EXPECT_NE(dialog(), nullptr);
}

// The requests of each map kind check the map and the event id themselves before they queue
// anything. A refused one leaves the queue empty and calls back with null inside the call; an
// accepted one waits in the paused queue, where its protocol number can be read.
TEST_F(FamiliesTest, EachMapKindSendsOnlyWhenItsGuardHolds) {
    struct Case {
        const char* what;
        MapInfo::EMapType map;
        const char* eventId;
        std::function<void(HttpInfo&, HttpInfo::Callback)> send;
        int protocol;  // 0: refused, the callback gets null at once
    };
    // The guards differ by request: the event start needs both the event map and an event id,
    // while the fest start goes out from a normal map and the fest result does not. The normal
    // start passes even on an event map.
    const Case cases[] = {
        {"event start off the event map", MapInfo::NORMAL, "ev1",
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventStagePlay(5, {}, {}, false, true, cb); }, 0},
        {"event start without an event", MapInfo::EVENT, "",
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventStagePlay(5, {}, {}, false, true, cb); }, 0},
        {"event start", MapInfo::EVENT, "ev1",
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventStagePlay(5, {}, {}, false, true, cb); }, 64},
        {"fest start from any map", MapInfo::NORMAL, "ev1",
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestStagePlay(5, {}, {}, false, true, cb); }, 92},
        {"fest result off the event map", MapInfo::NORMAL, "ev1",
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestStageResult(cb, GameData::FAILED); }, 0},
        {"material drop without an event", MapInfo::EVENT, "",
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventGetDropGardeningMaterial(cb); }, 0},
        {"normal start", MapInfo::EVENT, "",
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqStagePlay(5, {}, {}, false, true, cb); }, 36},
        // The sample server always runs a dojo season, so this one forgets the events it was told.
        {"dojo start without a dojo", MapInfo::DOJO, "ev1",
         [](HttpInfo& i, const HttpInfo::Callback& cb) {
             // Runs when its row does, so the event list is emptied just for this last row.
             EventInfo::getInstance()->clearEventDataList();
             i.reqDojoStagePlay({}, {}, false, true, cb);
         },
         0},
    };
    // Paused, an accepted request stays queued and its callback stays silent, which is what the
    // else branch below counts on.
    info_->pause();
    for (const Case& c : cases) {
        game()->lastMapType = c.map;
        game()->lastEventId = c.eventId;
        int calls = 0;
        bool gotNull = false;
        c.send(*info_, [&](HttpData* d) {
            ++calls;
            gotNull = d == nullptr;
        });
        if (c.protocol == 0) {
            // Both halves matter: nothing may be queued, and the caller must hear exactly once, or
            // a screen waiting for its callback would hang.
            EXPECT_EQ(info_->queueSize(), 0u) << c.what;
            EXPECT_TRUE(calls == 1 && gotNull) << c.what;
        } else {
            ASSERT_EQ(info_->queueSize(), 1u) << c.what;
            EXPECT_EQ(static_cast<int>(info_->front()->_protocolId), c.protocol) << c.what;
            EXPECT_EQ(calls, 0) << c.what;
        }
        // Each row counts the queue from zero, so an accepted request must not be left for the
        // next one.
        info_->removeAllQueue();
    }
    // Refused item and skill uses call nobody.
    game()->lastMapType = MapInfo::EVENT;
    // An event map with no event id, the same state that refused the event start above. There the
    // callback got null; here a refused use does not call it at all, so a caller cannot wait on
    // it.
    game()->lastEventId.clear();
    int calls = 0;
    info_->reqEventUseCommodity([&calls](HttpData*) { ++calls; }, 401);
    info_->reqDojoUseCommodity([&calls](HttpData*) { ++calls; }, 401);
    info_->reqFestUseSkill(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(info_->queueSize(), 0u);
    info_->restart();
}

TEST_F(FamiliesTest, InStageBodiesCarryTheirSequenceMembers) {
    // Two different numbers show which store a body takes its sequence from: 77 is the running
    // game's, 88 the stage info's. No login is needed, as nothing leaves the paused queue.
    game()->stagePlaySeq = 77;
    GameManager::getInstance()->getStageInfo()->setStagePlaySeq(88);
    info_->pause();
    struct Case {
        const char* what;
        MapInfo::EMapType map;
        bool trial;
        std::function<void(HttpInfo&)> send;
        int protocol;
        std::vector<std::string> names;
    };
    // The trial flag alone turns the normal skill's protocol 38 into 39 with the same body. Every
    // row sets the map, the event id and the flag anew, so none of them inherits the state of the
    // row before.
    const Case cases[] = {
        {"normal skill", MapInfo::NORMAL, false, [](HttpInfo& i) { i.reqUseSkill(3); }, 38, {"stagePlaySeq", "mipoId"}},
        {"trial skill", MapInfo::NORMAL, true, [](HttpInfo& i) { i.reqUseSkill(3); }, 39, {"stagePlaySeq", "mipoId"}},
        {"event skill",
         MapInfo::EVENT,
         false,
         [](HttpInfo& i) { i.reqEventUseSkill(3); },
         65,
         {"eventStagePlaySeq", "eventId", "stagePlaySeq", "mipoId"}},
        {"normal item",
         MapInfo::NORMAL,
         false,
         [](HttpInfo& i) { i.reqUseCommodity(nullptr, 401); },
         50,
         {"eventId", "eventStagePlaySeq", "commodityId"}},
        {"normal drop",
         MapInfo::NORMAL,
         false,
         [](HttpInfo& i) { i.reqGetDropGardeningMaterial(nullptr); },
         40,
         {"stagePlaySeq"}},
        {"event drop",
         MapInfo::EVENT,
         false,
         [](HttpInfo& i) { i.reqEventGetDropGardeningMaterial(nullptr); },
         66,
         {"eventStagePlaySeq", "eventId"}},
        {"area unlock",
         MapInfo::NORMAL,
         false,
         [](HttpInfo& i) {
             i.reqMapUnlock(nullptr, {2, PlayerMapUnlockLogData::RUBY});
         },
         35,
         {"mapId", "unlockType"}},
    };
    for (const Case& c : cases) {
        game()->lastMapType = c.map;
        game()->lastEventId = c.map == MapInfo::EVENT ? "ev1" : "";
        game()->isTrialStage = c.trial;
        c.send(*info_);
        // An ASSERT, because everything after it reads the front record and a refused request
        // would leave none.
        ASSERT_EQ(info_->queueSize(), 1u) << c.what;
        EXPECT_EQ(static_cast<int>(info_->front()->_protocolId), c.protocol) << c.what;
        EXPECT_EQ(bodyNames(), c.names) << c.what;
        const rapidjson::Value& body = info_->front()->_requestJson;
        // Asked first, since rapidjson's operator[] may not be used for a member that is missing;
        // the area unlock, for one, has no sequence.
        if (body.HasMember("stagePlaySeq")) {
            EXPECT_EQ(body["stagePlaySeq"].GetInt64(), 77) << c.what;
        }
        // The event skill carries both numbers: its stagePlaySeq is the game's 77, checked above,
        // and its eventStagePlaySeq is the stage info's 88.
        if (c.protocol == 65) {
            EXPECT_EQ(body["eventStagePlaySeq"].GetInt64(), 88);
        }
        // The item used on a normal map has the event member names too, but with an empty event
        // id, and here eventStagePlaySeq holds the game's 77 and not 88.
        if (c.protocol == 50) {
            EXPECT_STREQ(body["eventId"].GetString(), "");
            EXPECT_EQ(body["eventStagePlaySeq"].GetInt64(), 77);
        }
        info_->removeAllQueue();
    }
    info_->restart();
}

// Needs neither client nor server: the reader works on a parsed document.
TEST(LoginBonusOrder, DailyFirstThenByEndDateAndTypeThreeLast) {
    rapidjson::Document answer;
    answer.Parse(R"({"loginBonus":[
        {"loginBonusId":50,"loginBonusType":5,"endDate":100},
        {"loginBonusId":30,"loginBonusType":3,"endDate":50},
        {"loginBonusId":20,"loginBonusType":2,"endDate":900},
        {"loginBonusId":1,"endDate":999},
        {"loginBonusId":41,"loginBonusType":4,"endDate":2000},
        {"loginBonusId":42,"loginBonusType":4,"endDate":1000},
        {"loginBonusId":43,"loginBonusType":4,"endDate":1000}]})");
    std::vector<int> ids;
    for (const LoginBonusData& b : HttpInfo::readLoginBonuses(answer)) ids.push_back(b.loginBonusId);
    // Traced: id 1 has no type and comes first despite its end date 999; type 2 and then type 5
    // follow, although 900 is later than 100. The three of type 4 go by end date, 1000, 1000,
    // 2000, with 42 before 43 on the tie as in the answer. Type 3 is last though its 50 ends
    // soonest.
    EXPECT_EQ(ids, (std::vector<int>{1, 20, 50, 42, 43, 41, 30}));
}

}  // namespace

namespace {

TEST_F(FamiliesTest, FriendsOffersAndSearchesComeBackIntoTheFriendStore) {
    login();
    FriendInfo* friends = FriendInfo::getInstance();
    int updates = 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* listener =
        dispatcher->addCustomEventListener(GameEvent::UPDATE_FRIEND, [&](engine::EventCustom*) { ++updates; });
    // Emptied first, so that the friends found below can have come only from this answer.
    friends->clearFriendDataMap();
    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqFriendList(cb); }), 0);
    // Removed before the searches and offers, so the count belongs to the friend list alone; the
    // listener also refers to a local of this test.
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(updates, 1);
    ASSERT_NE(friends->getFriendData("900000001"), nullptr) << "the computer friends befriend a new player";
    EXPECT_EQ(friends->getFriendData("900000001")->getUserName(), "森林小咪");
    EXPECT_NE(friends->getMyFriendData(), nullptr) << "the list holds the player's own row";

    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqSearchFriend(cb, "MIPO02"); }), 0);
    EXPECT_NE(friends->getSearchFriendData("900000002"), nullptr);
    // A search without a hit is a success with code 0, and it empties the store of the row the
    // search before had found.
    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqSearchFriend(cb, "nobody"); }), 0);
    EXPECT_TRUE(friends->getSearchFriendDataMap().empty());
    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqFriendOfferList(cb); }), 0);

    // Bodies in the members and order the server reads.
    info_->pause();
    info_->reqReplyFriendOffer(nullptr, "p", 2);
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"targetPlayerId", "replyType"}));
    EXPECT_EQ(info_->front()->_requestJson["replyType"].GetInt(), 2);
    info_->removeAllQueue();
    // 5000000000 is more than 32 bits can hold (4294967295), so the check below fails if the
    // sequence is narrowed anywhere on its way into the body.
    info_->reqReplyGift(nullptr, "p", 5000000000ULL, 7, 2);
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"targetPlayerId", "giftboxSeq", "sendType", "mapId"}));
    EXPECT_EQ(info_->front()->_requestJson["giftboxSeq"].GetUint64(), 5000000000ULL);
    info_->removeAllQueue();
    // Thanks for a map's key: recorded as kind 7 for that map before it goes out, sent as a reply of type 7.
    HttpInfo* shared = HttpInfo::getInstance();
    // FriendInfo sends through the shared client and not through the fixture's info_, so this one
    // needs its own pause. It is paused before it is emptied, so nothing left over goes out in
    // between.
    shared->pause();
    shared->removeAllQueue();  // what earlier tests left in the shared queue
    // True means that thanks may still be sent for this player and map. The request turns it false
    // for map 4 at once, while its record is still queued, and leaves map 5 open.
    ASSERT_TRUE(friends->checkReplyRequestMapUnlock("p", 4));
    friends->reqReplyGiftMapUnlock({4, 1, "p", 6000000000ULL}, nullptr);
    EXPECT_FALSE(friends->checkReplyRequestMapUnlock("p", 4));
    EXPECT_TRUE(friends->checkReplyRequestMapUnlock("p", 5));
    ASSERT_EQ(shared->queueSize(), 1u);
    ASSERT_EQ(shared->front()->_protocolId, HttpProtocol::REPLY_GIFT);
    const rapidjson::Value& thanks = shared->front()->_requestJson;
    // Made a std::string so that the characters are compared and not two pointers.
    EXPECT_EQ(thanks["targetPlayerId"].GetString(), std::string("p"));
    EXPECT_EQ(thanks["giftboxSeq"].GetUint64(), 6000000000ULL);
    EXPECT_EQ(thanks["sendType"].GetInt(), 7);
    EXPECT_EQ(thanks["mapId"].GetInt(), 4);
    // Emptied before the restart, so the thanks to the invented player "p" are never sent.
    shared->removeAllQueue();
    shared->restart();
    // With nobody to tell, the member is still sent, as an empty array.
    info_->reqStageOverTakeBrag(nullptr, 3, {});
    EXPECT_TRUE(info_->front()->_requestJson["targetFriendList"].IsArray());
    EXPECT_EQ(info_->front()->_requestJson["targetFriendList"].Size(), 0u);
    info_->removeAllQueue();
    info_->restart();

    // A present without the busy overlay still reaches the server and is answered.
    EXPECT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqPresentClover(cb, "900000001", false); }), 0);
}

TEST_F(FamiliesTest, GiftsAreTakenOnceAndWhatTheyHoldReachesThePlayer) {
    login();
    // The bonus has to be claimed before the list is fetched, because it is what puts a gift into
    // the box.
    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqLoginBonus(cb); }), 0);
    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqGetGiftBoxList(cb); }), 0);
    PlayerInfo* players = PlayerInfo::getInstance();
    const std::vector<GiftboxData*> box = players->getGiftList();
    ASSERT_FALSE(box.empty()) << "the login bonus waits in the box";
    GiftboxData* gift = box.front();
    // Copied before the request, so the checks after it do not depend on what the answer does with
    // the row behind gift.
    const uint64_t seq = gift->giftboxSeq;
    const int commodity = gift->commodityId, number = gift->number;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const int coins = player->GetCoin(), rubies = player->GetRuby();

    ASSERT_EQ(
        answered([&](const HttpInfo::Callback& cb) { info_->reqGetGift(cb, {static_cast<unsigned long>(seq)}, 0); }),
        0);
    ASSERT_EQ(players->getReceivedGiftList().size(), 1u);
    EXPECT_EQ(players->getReceivedGiftList().front()->giftboxSeq, seq);
    // Commodity 511 is paid into the coins and 512 into the rubies. A gift of 511 with number 100
    // must raise the coins by 100 and leave the rubies alone; any other commodity must change
    // neither.
    EXPECT_EQ(player->GetCoin(), coins + (commodity == 511 ? number : 0));
    EXPECT_EQ(player->GetRuby(), rubies + (commodity == 512 ? number : 0));

    // Taken again, the server refuses it and the refusal is filed.
    players->clearReceivedGiftList();
    // The code is 0 again although the gift was gone: the refusal is reported for the gift and not
    // for the request, so a caller has to look at the lists and not just at the code.
    ASSERT_EQ(
        answered([&](const HttpInfo::Callback& cb) { info_->reqGetGift(cb, {static_cast<unsigned long>(seq)}, 0); }),
        0);
    EXPECT_TRUE(players->getReceivedGiftList().empty());
    EXPECT_NE(players->getReceiveFailGiftData(seq), nullptr);
}

TEST_F(FamiliesTest, PieceRequestsRefreshTheDecksAndTheGarden) {
    login();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // The ids are copied out first, because the answers below refresh the player's pieces.
    std::vector<int> owned;
    for (const auto& [id, piece] : player->playerMipoMap) owned.push_back(id);
    ASSERT_FALSE(owned.empty());
    ASSERT_EQ(answered([&](const HttpInfo::Callback& cb) { info_->reqSetMyMipo(cb, {owned.front()}, 0, true); }), 0);
    EXPECT_NE(player->playerMipoMap.count(owned.front()), 0u);
    // The formation below takes the first three ids, so fewer than three would run past the end.
    ASSERT_GE(owned.size(), 3u);
    const std::vector<int> formation(owned.begin(), owned.begin() + 3);
    // With all decks cleared, deck 2 can be there afterwards only if the answer brought it.
    player->clearMipoDeckDataAll();
    ASSERT_EQ(answered([&](const HttpInfo::Callback& cb) { info_->reqMipoDeckSave(cb, 2, formation, 0); }), 0);
    EXPECT_NE(player->getMipoDeckData(2), nullptr) << "the saved formation comes back in the answer";

    // The event log is not sent off an event map: the callback hears null at once.
    bool heardNull = false;
    // The callback runs inside the call, so heardNull is already settled on the next line. The
    // plain tutorial log below does go out from the same map.
    info_->reqSetEventTutorialLog([&](HttpData* d) { heardNull = d == nullptr; }, 9001, 2);
    EXPECT_TRUE(heardNull);
    EXPECT_EQ(info_->queueSize(), 0u);
    EXPECT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqSetTutorialLog(cb, 10101, 1); }), 0);
}

}  // namespace

namespace {

// Counts the screen events an answer raises.
class Heard {
public:
    // Counting starts here, so an object made after the login hears none of the login's events.
    // Each listener holds this object's address, so the object must not be copied or moved.
    explicit Heard(std::initializer_list<const char*> names) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : names)
            listeners_.push_back(dispatcher->addCustomEventListener(
                name, [this, name = std::string(name)](engine::EventCustom*) { ++count_[name]; }));
    }
    // The listeners must go with the object, or the next event would count into a destroyed map.
    ~Heard() {
        for (auto* l : listeners_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(l);
    }
    // Reads without adding an entry. An event that was never raised and a name that was never
    // listened for both give 0, so an expected 0 means something only for a name passed to the
    // constructor.
    int operator[](const char* name) const {
        auto it = count_.find(name);
        return it == count_.end() ? 0 : it->second;
    }

private:
    std::vector<engine::EventListenerCustom*> listeners_;
    std::map<std::string, int> count_;
};

TEST_F(FamiliesTest, BuyingCoinsAndDrawingPiecesChargeTheWallet) {
    login();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const int rubies = player->GetRuby(), coins = player->GetCoin();
    {
        // Lives for this block alone, so the draw that follows does not count.
        Heard heard{GameEvent::UPDATE_RUBY, GameEvent::UPDATE_COIN, GameEvent::UPDATE_ITEM};
        ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqBuyCoin(cb, 1); }), 0);
        // The first coin offer costs 5 rubies and pays 1000 coins.
        EXPECT_EQ(player->GetRuby(), rubies - 5);
        EXPECT_EQ(player->GetCoin(), coins + 1000);
        // Bought coins fly into the counter on the shop's own.
        EXPECT_EQ(heard[GameEvent::UPDATE_COIN], 0);
        EXPECT_EQ(heard[GameEvent::UPDATE_RUBY], 1);
        EXPECT_EQ(heard[GameEvent::UPDATE_ITEM], 1);
    }

    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqBuyGacha(cb, 2, 1011, false); }), 0);
    // Both wallets are added up, so the check holds whether the draw is paid in coins or in
    // rubies: after the purchase the sum is 995 above the start, and it must have dropped.
    EXPECT_LT(player->GetCoin() + player->GetRuby(), coins + 1000 + rubies - 5) << "a draw costs";
    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqPobbinInfo(cb); }), 0);

    // Purchases off their map send nothing and call back with null at once.
    struct Case {
        const char* what;
        MapInfo::EMapType map;
        std::function<void(HttpInfo&, HttpInfo::Callback)> send;
    };
    const Case refused[] = {
        {"event purchase on the normal map", MapInfo::NORMAL,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventBuyCommodity(cb, 301, false); }},
        {"fest purchase on the normal map", MapInfo::NORMAL,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqFestBuyCommodity(cb, 301, false); }},
        {"dojo purchase without a dojo", MapInfo::DOJO,
         [](HttpInfo& i, const HttpInfo::Callback& cb) {
             EventInfo::getInstance()->clearEventDataList();  // the sample server always runs a dojo season
             i.reqDojoBuyCommodity(cb, 301, false);
         }},
        {"event ranking on the normal map", MapInfo::NORMAL,
         [](HttpInfo& i, const HttpInfo::Callback& cb) { i.reqEventStageScoreRanking(cb, 5); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        game()->lastMapType = c.map;
        // An event id is set, so a refusal cannot be put down to a missing one: the map kind, or
        // the absent dojo, is the cause.
        game()->lastEventId = "ev1";
        bool nulled = false;
        c.send(*info_, [&nulled](HttpData* d) { nulled = d == nullptr; });
        EXPECT_TRUE(nulled);
        EXPECT_EQ(info_->queueSize(), 0u);
    }

    // The event form carries the event keys; no stage in play sends -1 for both.
    game()->lastMapType = MapInfo::EVENT;
    game()->stagePlaySeq = -1;
    info_->pause();
    // The discount argument true is sent as the number 1 in discountFlg.
    info_->reqFestBuyCommodity(nullptr, 301, true);
    EXPECT_EQ(info_->front()->_protocolId, P::FEST_BUY_COMMODITY);
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"eventStagePlaySeq", "eventStageId", "eventId", "commodityId",
                                                     "rateId", "discountFlg"}));
    EXPECT_EQ(info_->front()->_requestJson["eventStageId"].GetInt(), -1);
    EXPECT_EQ(info_->front()->_requestJson["discountFlg"].GetInt(), 1);
    info_->removeAllQueue();

    // A purchase during play (a continue, an item) is the purchase of its map kind, with the same body.
    struct InPlay {
        HttpInfo::StageMapKind kind;
        MapInfo::EMapType map;
        P protocol;
        std::vector<std::string> body;
    };
    // Shared by the event and the fest purchase, which differ in their protocol and not in their
    // body.
    const std::vector<std::string> eventBody{"eventStagePlaySeq", "eventStageId", "eventId",
                                             "commodityId",       "rateId",       "discountFlg"};
    for (const InPlay& c : {InPlay{HttpInfo::StageMapKind::NORMAL,
                                   MapInfo::NORMAL,
                                   P::BUY_COMMODITY,
                                   {"stagePlaySeq", "stageId", "commodityId", "rateId", "discountFlg"}},
                            InPlay{HttpInfo::StageMapKind::EVENT, MapInfo::EVENT, P::EVENT_BUY_COMMODITY, eventBody},
                            InPlay{HttpInfo::StageMapKind::FEST, MapInfo::EVENT, P::FEST_BUY_COMMODITY, eventBody}}) {
        SCOPED_TRACE(static_cast<int>(c.protocol));
        // The kind picks the request, while lastMapType still has to satisfy that request's guard.
        // The fest purchase is made on the EVENT map, so the same map gives two protocols.
        game()->lastMapType = c.map;
        info_->reqBuyCommodity(c.kind, nullptr, COMMODITY_CONTINUE, false);
        // A purchase that its guard refuses leaves no front record, and the checks below read
        // through it.
        ASSERT_NE(info_->front(), nullptr);
        EXPECT_EQ(info_->front()->_protocolId, c.protocol);
        EXPECT_EQ(bodyNames(), c.body);
        // The call names no rate, and the body says so with -1 for every kind.
        EXPECT_EQ(info_->front()->_requestJson["rateId"].GetInt(), -1);
        info_->removeAllQueue();
    }
    info_->restart();
}

TEST_F(FamiliesTest, TheNicknameSpreadsAndTheRankingComesBack) {
    std::vector<std::pair<std::string, std::string>> told;
    HXGameNativeInterface::setBackend(std::make_unique<RoleLibrary>(&told));
    login();
    // The list brings the player's own friend row, which the new name must reach as well as the
    // player data.
    ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqFriendList(cb); }), 0);
    {
        // Made after the login and the friend list, so the one event counted is the renaming's.
        Heard heard{GameEvent::UPDATE_USER_NAME};
        ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqSetUserName(cb, "小花"); }), 0);
        EXPECT_EQ(heard[GameEvent::UPDATE_USER_NAME], 1);
    }
    HXGameNativeInterface::setBackend(nullptr);
    EXPECT_EQ(GameManager::getInstance()->getMyPlayerData()->userName, "小花");
    ASSERT_NE(FriendInfo::getInstance()->getMyFriendData(), nullptr);
    EXPECT_EQ(FriendInfo::getInstance()->getMyFriendData()->getUserName(), "小花");
    ASSERT_FALSE(told.empty());
    // The login has already announced enterServer, so the last entry is the one that the name
    // caused.
    EXPECT_EQ(told.back().first, "createRole");
    // Only the name is looked for, since the other members depend on the player that the earlier
    // tests left.
    EXPECT_NE(told.back().second.find(R"("roleName":"小花")"), std::string::npos);

    StageInfo* stages = GameManager::getInstance()->getStageInfo();
    {
        Heard heard{GameEvent::UPDATE_RANKING};
        ASSERT_EQ(answered([this](const HttpInfo::Callback& cb) { info_->reqStageScoreRanking(cb, 1); }), 0);
        EXPECT_EQ(heard[GameEvent::UPDATE_RANKING], 1);
    }
    EXPECT_FALSE(stages->friendRankingList.empty()) << "the computer friends cleared stage 1";
}

}  // namespace
