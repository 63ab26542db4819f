// Starts the local server in a fresh folder and speaks HTTPS to it, trusting only the certificate it made.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/socket.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LocalServer.h"

class ServerTest : public ::testing::Test {
protected:
    static constexpr int64_t START_MS = 1800000000000;  // a fixed moment, so days and clovers are repeatable

    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("mipo-server-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        startServer();
    }

    void TearDown() override {
        server_.stop();
        std::filesystem::remove_all(dir_);
    }

    void startServer(bool veteran = false) {
        localserver::Options options;
        options.dataDir = dir_.string();
        options.veteranPlayer = veteran;
        started_ = server_.start(options);
        server_.setClock(now_);
    }

    void restartServer(bool veteran = false) {
        server_.stop();
        startServer(veteran);
    }

    // A client of the server; one given a loopback source address connects from it, as another machine would.
    std::unique_ptr<httplib::SSLClient> client(const std::string& source = "") const {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", started_.port);
        c->set_ca_cert_path(started_.certificate);
        c->enable_server_certificate_verification(true);
        c->set_connection_timeout(5);
        c->set_read_timeout(5);
        if (!source.empty()) {
            c->set_socket_options([source](socket_t fd) {
                sockaddr_in from{};
                from.sin_family = AF_INET;
                ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
                ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
            });
        }
        return c;
    }

    // Posts a raw body; the result has no value on a transport failure.
    httplib::Result postRaw(const std::string& path, const std::string& body) const {
        return client()->Post(path, body, "application/json; charset=utf-8");
    }

    static std::string write(const rapidjson::Value& value) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return buffer.GetString();
    }

    // The body of a request as the client builds it: its own members, then the common ones.
    std::string body(const std::string& members) {
        rapidjson::Document doc;
        doc.Parse(("{" + members + "}").c_str());
        EXPECT_FALSE(doc.HasParseError()) << members;
        auto& a = doc.GetAllocator();
        doc.AddMember("commSeq", ++commSeq_, a);
        doc.AddMember("clientDate", now_, a);
        doc.AddMember("playerId", rapidjson::Value(playerId_.c_str(), a), a);
        doc.AddMember("token", rapidjson::Value(token_.c_str(), a), a);
        doc.AddMember("dailyMissionIsValid", dailyMissionIsValid_, a);
        return write(doc);
    }

    static rapidjson::Document parse(const httplib::Result& result) {
        rapidjson::Document doc;
        if (result && result->status == 200) doc.Parse(result->body.c_str());
        return doc;
    }

    // Posts a request with the common members and returns the answer object.
    rapidjson::Document post(const std::string& path, const std::string& members = "") {
        auto result = postRaw(path, body(members));
        EXPECT_TRUE(result) << path;
        EXPECT_EQ(result ? result->status : 0, 200) << path;
        rapidjson::Document doc = parse(result);
        EXPECT_TRUE(doc.IsObject()) << path;
        return doc;
    }

    static int code(const rapidjson::Document& answer) {
        return answer.IsObject() && answer.HasMember("systemResultCode") ? answer["systemResultCode"].GetInt() : -999;
    }

    std::string loginBody(const std::string& userKey) {
        return "\"clientVersion\":\"1.0.3\",\"masterVersion\":\"\",\"osType\":2,\"userKey\":\"" + userKey +
               "\",\"eventCode\":\"\",\"friendCode\":\"\",\"providerId\":\"halvex\",\"providerToken\":\"t\","
               "\"account\":\"a\",\"channelId\":\"|0\",\"appId\":\"0123456789ABCDEF\"";
    }

    // Logs in (a new account for an empty key) and keeps the player id and token for later requests.
    rapidjson::Document login(const std::string& userKey = "") {
        rapidjson::Document answer = post("/login/login", loginBody(userKey));
        playerId_ = answer["playerId"].GetString();
        token_ = answer["token"].GetString();
        userKey_ = answer["userKey"].GetString();
        return answer;
    }

    // A new player with the starting state.
    void newPlayer() {
        login();
        EXPECT_EQ(code(post("/player/makePlayerData")), 0);
    }

    rapidjson::Document playerData() { return post("/player/getPlayerAllData"); }
    int clover() { return playerData()["playerData"]["clover"].GetInt(); }
    int coin() { return playerData()["playerData"]["coin"].GetInt(); }
    int ruby() { return playerData()["playerData"]["ruby"].GetInt(); }

    // An event or fest stage's start and its result, as the client sends them on those maps.
    rapidjson::Document startEventStage(const std::string& path, const std::string& eventId, int stageId) {
        return post(path, "\"eventId\":\"" + eventId + "\",\"eventStageId\":" + std::to_string(stageId) +
                              ",\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
                              "\"langId\":3,\"forcePlayFlg\":0");
    }
    rapidjson::Document finishEventStage(const std::string& path, const std::string& eventId,
                                         const rapidjson::Document& started, int stageId, int score, int star,
                                         int type = 1);
    // Plays the stage to that score with one flag, or fails it (type 0) without one; the result's answer.
    rapidjson::Document clearStage(int stageId, int score, int type = 1);

    std::filesystem::path dir_;
    localserver::LocalServer server_;
    localserver::Started started_;
    int64_t now_ = START_MS;
    int64_t commSeq_ = 0;
    int dailyMissionIsValid_ = 0;  // what the game says once its daily-mission guide is done
    std::string playerId_, token_, userKey_;
};

#include <openssl/evp.h>

// The stage-result digest as the client makes it: MD5 over the decimal values and the keep data, lower-case hex.
inline std::string resultDigest(int score, int skillCoin, int gimmickCoin, int eventPoint, int star, int type,
                                const std::string& keepData) {
    std::string text = std::to_string(score) + std::to_string(skillCoin) + std::to_string(gimmickCoin) +
                       std::to_string(eventPoint) + std::to_string(star) + std::to_string(type) + keepData;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    char hex[3];
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

inline rapidjson::Document ServerTest::finishEventStage(const std::string& path, const std::string& eventId,
                                                        const rapidjson::Document& started, int stageId, int score,
                                                        int star, int type) {
    const std::string seq = std::to_string(started["eventStagePlaySeq"].GetInt64());
    return post(path, "\"eventId\":\"" + eventId + "\",\"eventStagePlaySeq\":" + seq + ",\"eventStageId\":" +
                          std::to_string(stageId) + ",\"eventTutorialId\":0,\"score\":" + std::to_string(score) +
                          ",\"star\":" + std::to_string(star) + ",\"playResultType\":" + std::to_string(type) +
                          ",\"residualMove\":3,\"continueCount\":0,\"skillCoin\":0,\"gimmickCoin\":0,"
                          "\"activeSkillPoint\":40,\"eventPoint\":0,\"scoreBonusPoint\":0,\"balloonBonusCount\":0,"
                          "\"matchString\":\"" +
                          resultDigest(score, 0, 0, 0, star, type, started["keepData"].GetString()) +
                          "\",\"eachTurnResultList\":[],\"playGimmickList\":[],\"useCommodityList\":[]");
}

inline rapidjson::Document ServerTest::clearStage(int stageId, int score, int type) {
    auto started = post("/stagePlay/stagePlay", "\"stageId\":" + std::to_string(stageId) +
                                                    ",\"useCommodityIdList\":[],\"movieCommodityIdList\":[],"
                                                    "\"discountFlg\":0,\"langId\":3,\"forcePlayFlg\":1");
    const int star = type == 1 ? 1 : 0;
    return post("/stagePlay/setPlayStageResult",
                "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64()) +
                    ",\"stageId\":" + std::to_string(stageId) + ",\"score\":" + std::to_string(score) +
                    ",\"star\":" + std::to_string(star) + ",\"playResultType\":" + std::to_string(type) +
                    ",\"residualMove\":0,\"tutorialId\":0,\"continueCount\":0,"
                    "\"skillCoin\":0,\"gimmickCoin\":0,\"activeSkillPoint\":0,\"eventPoint\":0,"
                    "\"matchString\":\"" +
                    resultDigest(score, 0, 0, 0, star, type, started["keepData"].GetString()) +
                    "\",\"eachTurnResultList\":[],\"playGimmickList\":[],\"useCommodityList\":[]");
}
