// The server client against the local server over TLS: numbering, spacing, common members, resets, and the
// resends and dialogs of transport faults, bad answers and the server's status.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "Classes/UI/NetFixture.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Engine/Platform/HttpClient.h"
#include "LocalServer/LocalServer.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/CommonPlatform.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"

namespace {

using localserver::Fault;
using P = HttpProtocol;

class HttpInfoTest : public nettest::ServerScreen {
protected:
    static void SetUpTestSuite() { startServer("mipo-net"); }
    static void TearDownTestSuite() { stopServer(); }

    void SetUp() override {
        uitest::UiScreen::SetUp();
        LocalizedManager::getInstance()->setCurrentLanguage(LocalizedManager::LANGUAGE_CHINESE_TRADITIONAL);
        server_->clearFaults();
        client_ = makeClient(2);
        HttpInfo::serverUrl = started_.baseUrl;
        NetServices::reset();
        NetServices::get().goToTitle = [this] { ++titles_; };
        NetServices::get().reloadPlayerDataWithLogin = [this] { ++reloads_; };
        NetServices::get().getMyPlayerId = [] { return std::string("p-1"); };
        GameManager::getInstance()->setToken("secret-token");
        info_ = std::make_unique<HttpInfo>(client_.get());
        previousSink_ = engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        info_.reset();
        client_.reset();
        NetServices::reset();
        HttpInfo::serverUrl = HttpInfo::SERVER_URL;
        uitest::UiScreen::TearDown();
    }

    // The message box, or the update or maintenance notice; the busy overlay is none of them.
    BaseDialog* dialog() const {
        for (engine::Node* child : dialogLayer_->getChildren())
            if (auto* d = dynamic_cast<BaseDialog*>(child); d && !dynamic_cast<LoadingDialog*>(d)) return d;
        return nullptr;
    }
    // Drawing order on the dialog layer: later children of one z-order are drawn above.
    int indexOf(const engine::Node* node) const {
        const auto& children = dialogLayer_->getChildren();
        for (size_t i = 0; i < children.size(); ++i)
            if (children.at(i) == node) return int(i);
        return -1;
    }
    void closeDialog() {
        ASSERT_NE(dialog(), nullptr);
        dialog()->close(RESULT_OK);
        ASSERT_TRUE(until([this] { return dialog() == nullptr; }, 5));
    }
    static bool has(const rapidjson::Value& json, const char* name) { return json.HasMember(name); }

    // Answers the front record directly with `body` under `tag` (its own sequence number when empty), as if the
    // network layer had it whole at `arrivedAt`.
    void answer(bool succeed, const std::string& body, const std::string& tag = {},
                std::chrono::steady_clock::time_point arrivedAt = {}) {
        engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
        request->setUrl("https://fake/answer");
        request->setTag(tag.empty() ? std::to_string(info_->front()->_seqNo) : tag);
        engine::RefPtr<engine::HttpResponse> response = engine::HttpResponse::create(request);
        response->setResult(succeed, succeed ? 200 : 0, "", {}, std::vector<char>(body.begin(), body.end()));
        response->setArrivedAt(arrivedAt);
        info_->httpReqCallBack(client_.get(), response);
    }
    // Holds the queue so that a record is built and numbered but its answer is handed in by hand.
    void sendOffline(P protocol) {
        HttpInfo::serverUrl = "https://127.0.0.1:1";
        info_->commonRequestProc(
            protocol, [this](HttpData* d) { results_.push_back(d->_systemResultCode); }, nullptr, false);
    }

    std::unique_ptr<engine::HttpClient> client_;
    std::unique_ptr<HttpInfo> info_;
    engine::LogSink previousSink_;
    std::vector<std::string> logs_;
    std::vector<int> results_;
    int titles_ = 0;
    int reloads_ = 0;
};

TEST_F(HttpInfoTest, RequestsOfOneFrameAreNumberedAndSpaced) {
    struct Seen {
        int seq;
        int64_t sent, received;
        bool valid;
    };
    std::vector<Seen> seen;
    auto record = [&seen](HttpData* d) {
        seen.push_back({d->_seqNo, d->_sendTime, d->_receiveTime, d->_isResultValid && d->_isCommSuccess});
    };
    info_->commonRequestProc(P::GET_MASTER_VERSION, record, nullptr, false);
    info_->commonRequestProc(P::GET_MASTER_VERSION, record, nullptr, false);
    EXPECT_EQ(info_->queueSize(), 2u);
    ASSERT_TRUE(until([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[0].seq, 1);
    EXPECT_EQ(seen[1].seq, 2);
    EXPECT_TRUE(seen[0].valid && seen[1].valid);
    EXPECT_GT(seen[1].sent, seen[0].received + 1000);
    EXPECT_EQ(info_->queueSize(), 0u);
}

TEST_F(HttpInfoTest, IdentityMembersOnlyAfterLogin) {
    struct Case {
        P protocol;
        bool identity;
        bool dailyMissions;
    };
    // The crash reporter is told the path of every request as it goes out.
    std::vector<std::string> reported;
    engine::ActivityBridge::registerMethod(CommonPlatform::getClassName(), "setCrashlyticsLogString",
                                           [&reported](const engine::ActivityBridge::Arguments& a) {
                                               reported.push_back(a.at(0).asString() + "=" + a.at(1).asString());
                                               return engine::Value();
                                           });
    for (Case c : {Case{P::GET_MASTER_VERSION, false, true}, Case{P::GET_ALL_MASTER_DATA, false, true},
                   Case{P::LOGIN, false, true}, Case{P::GET_SERVER_URL, true, false}, Case{P::LOGIN_FORCE, true, true},
                   Case{P::HANDSHAKE, true, false}}) {
        NetServices::get().isDailyMissionValid = [c] { return c.dailyMissions; };
        info_->removeAllQueue();
        reported.clear();
        info_->commonRequestProc(c.protocol, nullptr, nullptr, false);
        const rapidjson::Value& body = info_->front()->_requestJson;
        SCOPED_TRACE(static_cast<int>(c.protocol));
        EXPECT_EQ(body["commSeq"].GetInt(), 1);
        EXPECT_TRUE(body["clientDate"].IsInt64());
        EXPECT_EQ(has(body, "playerId"), c.identity);
        EXPECT_EQ(has(body, "token"), c.identity);
        EXPECT_EQ(has(body, "dailyMissionIsValid"), c.identity);
        if (c.identity) {
            EXPECT_EQ(body["dailyMissionIsValid"].GetInt(), c.dailyMissions ? 1 : 0);
        }
        EXPECT_EQ(reported, std::vector<std::string>{"Protocol=" + HttpInfo::getProtocolName(c.protocol)});
    }
    engine::ActivityBridge::unregisterClass(CommonPlatform::getClassName());
    for (const std::string& line : logs_) {
        EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("clientDate"), std::string::npos) << line;
    }
}

TEST_F(HttpInfoTest, ResetDropsTheLateAnswerAndRestartsNumbering) {
    server_->injectFault(Fault::hang(300));
    bool oldCalled = false;
    info_->commonRequestProc(
        P::GET_ALL_MASTER_DATA, [&](HttpData*) { oldCalled = true; }, nullptr, false);
    ASSERT_TRUE(info_->isSending());
    info_->removeAllQueue();
    EXPECT_EQ(info_->queueSize(), 0u);
    EXPECT_EQ(info_->getCommSeq(), 0);
    EXPECT_FALSE(info_->isSending());

    // The new request is numbered 1 as the hung one was, and its answer is its own, not the late one.
    int seq = 0;
    bool ownAnswer = false;
    info_->commonRequestProc(
        P::GET_MASTER_VERSION,
        [&](HttpData* d) {
            seq = d->_seqNo;
            ownAnswer = d->_receivedData && !d->_receivedData->HasMember("masterData");
        },
        nullptr, false);
    ASSERT_TRUE(until([&] { return seq != 0; }));
    EXPECT_EQ(seq, 1);
    EXPECT_TRUE(ownAnswer);
    // Whichever comes first, both answers are in by now, and the hung one went to nobody.
    ASSERT_TRUE(until([&] { return client_->pendingCount() == 0; }));
    EXPECT_FALSE(oldCalled);
}

TEST_F(HttpInfoTest, AResetKeepsTheSpacingAfterTheLastAnswer) {
    int64_t answered = 0;
    info_->commonRequestProc(
        P::GET_MASTER_VERSION, [&](HttpData* d) { answered = d->_receiveTime; }, nullptr, false);
    ASSERT_TRUE(until([&] { return answered != 0; }));
    // The title's reset: the queue is emptied and restarted, and the next scene asks at once.
    info_->removeAllQueue();
    info_->restart();
    int64_t sent = 0;
    info_->commonRequestProc(
        P::GET_MASTER_VERSION, [&](HttpData* d) { sent = d->_sendTime; }, nullptr, false);
    ASSERT_TRUE(until([&] { return sent != 0; }));
    EXPECT_GT(sent, answered + 1000);
}

TEST_F(HttpInfoTest, TransportFaultsAreResentThenShowTheNetworkDialog) {
    struct Case {
        const char* name;
        Fault fault;
    };
    for (const Case& c :
         {Case{"http 500", Fault::http500()}, Case{"cut", Fault::cut()}, Case{"time-out", Fault::hang(3500)}}) {
        SCOPED_TRACE(c.name);
        info_->removeAllQueue();
        server_->clearFaults();
        Fault f = c.fault;
        f.count = 5;
        server_->injectFault(f);
        int called = 0;
        info_->commonRequestProc(
            P::GET_MASTER_VERSION, [&](HttpData*) { ++called; }, nullptr, false);
        ASSERT_TRUE(until([this] { return dialog() != nullptr; }, 40));
        EXPECT_EQ(info_->front()->_sendCount, 5);
        EXPECT_EQ(info_->front()->_seqNo, 1);
        EXPECT_EQ(called, 0);
        server_->clearFaults();
        closeDialog();
        ASSERT_TRUE(until([&] { return called == 1; }, 10));
        EXPECT_EQ(info_->queueSize(), 0u);
    }
}

TEST_F(HttpInfoTest, RefusedConnectionEndsInTheNetworkDialog) {
    HttpInfo::serverUrl = "https://127.0.0.1:1";
    info_->commonRequestProc(P::GET_MASTER_VERSION, nullptr, nullptr, false);
    ASSERT_TRUE(until([this] { return dialog() != nullptr; }, 20));
    EXPECT_EQ(info_->front()->_sendCount, 5);
    frames(30);
    picture("net_network_error");
}

TEST_F(HttpInfoTest, UnreadableBodiesAreResentWithTheSameBody) {
    for (const char* body : {"", "{\"commResult\":0,", "not json", "[1,2]"}) {
        SCOPED_TRACE(body);
        info_->removeAllQueue();
        sendOffline(P::GET_MASTER_VERSION);
        frames(1);
        const int64_t date = info_->front()->_requestJson["clientDate"].GetInt64();
        answer(true, body);
        EXPECT_EQ(info_->queueSize(), 1u);
        EXPECT_TRUE(results_.empty());
        EXPECT_TRUE(until([this] { return info_->front()->_sendCount == 2 || info_->isSending(); }, 5));
        EXPECT_EQ(info_->front()->_requestJson["clientDate"].GetInt64(), date);
        EXPECT_EQ(info_->front()->_requestJson["commSeq"].GetInt(), 1);
    }
}

TEST_F(HttpInfoTest, WrongSequenceKeepsTheQueueBlockedUntilReload) {
    sendOffline(P::GET_MASTER_VERSION);
    answer(true, R"({"commResult":0,"systemResultCode":0})", "7");
    EXPECT_TRUE(results_.empty());
    EXPECT_TRUE(info_->isSending());
    ASSERT_NE(dialog(), nullptr);
    closeDialog();
    EXPECT_EQ(reloads_, 1);
}

TEST_F(HttpInfoTest, ResultCodesReachTheCallerOrTheirDialog) {
    struct Case {
        int code;
        bool toCaller;
        int titles, reloads;
    };
    const Case cases[] = {{0, true, 0, 0},      {10902, true, 0, 0},  {80002, true, 0, 0}, {90002, false, 1, 0},
                          {99999, false, 0, 1}, {12345, false, 1, 0}, {-1, false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        titles_ = reloads_ = 0;
        results_.clear();
        info_->removeAllQueue();
        info_->restart();
        sendOffline(P::FRIEND_LIST);
        std::string body = R"({"commResult":0)";
        if (c.code != -1) body += ",\"systemResultCode\":" + std::to_string(c.code);
        answer(true, body + "}");
        EXPECT_EQ(info_->queueSize(), 0u);
        EXPECT_EQ(results_.size(), c.toCaller ? 1u : 0u);
        EXPECT_EQ(info_->isPaused(), !c.toCaller);
        if (!c.toCaller) closeDialog();
        EXPECT_EQ(titles_, c.titles);
        EXPECT_EQ(reloads_, c.reloads);
    }
}

// A player deleted on the server loses its save file and the local player before the login starts again.
TEST_F(HttpInfoTest, ADeletedPlayerGoesWithItsSaveBeforeTheReload) {
    std::vector<std::string> steps;
    NetServices& services = NetServices::get();
    services.deletePlayer = [&steps] { steps.push_back("delete"); };
    services.clearMyPlayerData = [&steps] { steps.push_back("clear"); };
    services.reloadPlayerDataWithLogin = [&steps] { steps.push_back("reload"); };
    sendOffline(P::FRIEND_LIST);
    answer(true, R"({"commResult":0,"systemResultCode":10022})");
    EXPECT_TRUE(results_.empty());
    EXPECT_TRUE(steps.empty()) << "nothing goes before the message is closed";
    closeDialog();
    EXPECT_EQ(steps, (std::vector<std::string>{"delete", "clear", "reload"}));
}

TEST_F(HttpInfoTest, ServerStatusNoticesOpenOverTheBusyOverlayAndLeadToTheTitle) {
    struct Case {
        const char* status;
        EResultCode close;  // the notice's own way out
    };
    // Without a message of its own the maintenance notice's close button (1) is its way out.
    const Case cases[] = {{R"({"serverStatus":1,"statusMessage":"back at noon"})", RESULT_OK},
                          {R"({"serverStatus":1})", RESULT_CANCEL},
                          {R"({"clientUpdate":2,"downloadUrl":"https://store/app"})", RESULT_OK},
                          {R"({"masterDataUpdate":1})", RESULT_OK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        titles_ = 0;
        info_->removeAllQueue();
        server_->injectFault(Fault::withSystemStatus(c.status));
        info_->commonRequestProc(
            P::GET_MASTER_VERSION, [this](HttpData*) { results_.push_back(0); }, nullptr, true);
        ASSERT_TRUE(until([this] { return dialog() != nullptr; }));
        EXPECT_TRUE(results_.empty());
        // The request stays unanswered, and so does its overlay: every notice of this kind opens above it.
        ASSERT_TRUE(LoadModalWnd::isShow());
        BaseDialog* notice = dialog();
        EXPECT_EQ(notice->getLocalZOrder(), LoadModalWnd::getCurrent()->getLocalZOrder());
        EXPECT_GT(indexOf(notice), indexOf(LoadModalWnd::getCurrent()));
        notice->close(c.close);
        ASSERT_TRUE(until([this] { return dialog() == nullptr; }, 5));
        EXPECT_EQ(titles_, 1);
        while (LoadModalWnd::isShow()) LoadModalWnd::close();
    }
}

// The device clock is the engine's stepped one, set for each case, so the delay is exact to the millisecond.
TEST_F(HttpInfoTest, ServerDateCorrectsTheClockOnlyForQuickAnswers) {
    constexpr int64_t DEVICE_NOW = 1'700'000'100'000;
    constexpr int64_t SERVER_DATE = 5'000'000'000'000;
    struct Case {
        P protocol;
        int64_t delay;
        bool taken;
    };
    ASSERT_TRUE(engine::Clock::isStepped());
    for (Case c : {Case{P::FRIEND_LIST, 4999, true}, Case{P::FRIEND_LIST, 5000, false}, Case{P::LOGIN, 9000, true}}) {
        SCOPED_TRACE(c.delay);
        info_->removeAllQueue();
        engine::Clock::setNowMs(DEVICE_NOW);
        GameManager::getInstance()->setServerTime(1000);
        sendOffline(c.protocol);
        info_->front()->_sendTime = DEVICE_NOW - c.delay;
        answer(true, R"({"commResult":0,"systemStatus":{"serverDate":5000000000000},"systemResultCode":0})");
        EXPECT_EQ(GameManager::getInstance()->getRealCurrentTimeInMillisec(), c.taken ? SERVER_DATE : 1000);
    }
}

// The callback learns when its answer arrived, not when the main thread handled it: a screen that times itself
// from its answer counts the wait in the main queue too.
TEST_F(HttpInfoTest, TheCallbackSeesWhenItsAnswerArrived) {
    const auto arrived = std::chrono::steady_clock::now() - std::chrono::seconds(3);
    sendOffline(P::GET_RECOMMEND_BANNER_LIST);
    std::optional<std::chrono::steady_clock::time_point> seen;
    info_->front()->setCallback([&seen](HttpData* d) { seen = d->_arrivedAt; });
    answer(true, R"({"commResult":0,"systemResultCode":0})", {}, arrived);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, arrived);
}

TEST_F(HttpInfoTest, AnswerHandlingSendsNothingUntilItEnds) {
    // Filing that outlasts the spacing, then a request queued by the callback: the answered record must not
    // be posted again, and the new one goes out only once the handling has ended.
    sendOffline(P::FRIEND_LIST);
    info_->front()->setCallback([this](HttpData*) {
        engine::Clock::advanceMs(1500);
        info_->commonRequestProc(P::HANDSHAKE, nullptr, nullptr, false);
        EXPECT_FALSE(info_->isSending());
        EXPECT_EQ(info_->getCommSeq(), 1);
    });
    answer(true, R"({"commResult":0,"systemResultCode":0})");
    EXPECT_EQ(info_->queueSize(), 1u);
    EXPECT_EQ(info_->front()->_protocolId, P::HANDSHAKE);
    EXPECT_TRUE(info_->isSending());
    EXPECT_EQ(info_->front()->_seqNo, 2);
}

TEST_F(HttpInfoTest, ErrorReportAndArrays) {
    sendOffline(P::FRIEND_LIST);
    info_->reqSendErrorReport("download check error", nullptr);
    ASSERT_EQ(info_->queueSize(), 2u);
    info_->removeAllQueue();
    info_->reqSendErrorReport("download check error", nullptr);
    const rapidjson::Value& body = info_->front()->_requestJson;
    EXPECT_STREQ(body["errorInfo"].GetString(), "[1.0.3.97103] download check error");
    EXPECT_TRUE(info_->front()->_isDirectRequest);
    EXPECT_EQ(std::string(body.MemberBegin()->name.GetString()), "userKey");

    rapidjson::Document doc;
    rapidjson::Value big = HttpInfo::makeJsonArrayUint64({18446744073709551615ull}, doc.GetAllocator());
    EXPECT_EQ(big[0].GetUint64(), 18446744073709551615ull);
    std::map<int, int> entries{{3, 30}, {1, 10}};
    rapidjson::Value rows = HttpInfo::makeJsonArrayMap(&entries, doc.GetAllocator(),
                                                       [&doc](const std::pair<int, int>& e, rapidjson::Document& o) {
                                                           o.AddMember("id", e.first, doc.GetAllocator());
                                                       });
    ASSERT_EQ(rows.Size(), 2u);
    EXPECT_EQ(rows[0]["id"].GetInt(), 1);
    EXPECT_EQ(HttpInfo::getProtocolName(P::GET_PLAYER_AD_INFOS), "/tapjoy/getPlayerAdWatchInfoList");
    EXPECT_EQ(HttpInfo::getProtocolName(P::HANDSHAKE), "/handshake/handshake");
    EXPECT_THROW(HttpInfo::getProtocolName(static_cast<P>(13)), std::out_of_range);
}

TEST_F(HttpInfoTest, RawRequestsOneAtATime) {
    std::vector<bool> answers;
    bool second = false;
    const std::string url = started_.baseUrl + "/prd/rq7/maintenance.json";
    info_->requestRawInternal(url.c_str(), nullptr, [&](bool ok, const char*) { answers.push_back(ok); });
    info_->requestRawInternal(url.c_str(), nullptr, [&](bool, const char*) { second = true; });
    ASSERT_TRUE(until([&] { return !answers.empty(); }));
    frames(3);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(second);
    EXPECT_EQ(info_->getCommSeq(), 0);
}

TEST_F(HttpInfoTest, ACancelledRawFetchReachesNobodyAndTheNextOneIsSent) {
    const std::string url = started_.baseUrl + "/prd/rq7/maintenance.json";
    bool first = false;
    std::vector<bool> second;
    info_->requestRawInternal(url.c_str(), nullptr, [&](bool, const char*) { first = true; });
    info_->cancelRawRequest();
    info_->requestRawInternal(url.c_str(), nullptr, [&](bool ok, const char*) { second.push_back(ok); });
    ASSERT_TRUE(until([&] { return !second.empty(); }));
    frames(30);
    EXPECT_FALSE(first);
    EXPECT_EQ(second, std::vector<bool>{true});
}

}  // namespace
