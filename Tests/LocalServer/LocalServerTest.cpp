// The server's front: transport, the common request checks, resends, the clock, faults and restarts.
#include "LocalServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Connections.h"
#include "LocalServer/ServerFixture.h"
#include "LocalServer/Store.h"
#include "Players.h"
#include "Protocol.h"

TEST(ServerHex, BytesBecomeTwoLowerCaseDigitsEach) {
    const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(localserver::hexOf(bytes, sizeof bytes), "000fa5ff");
    EXPECT_EQ(localserver::hexOf(bytes, 0), "");
    const std::string token = localserver::randomHex(16);
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(token, localserver::randomHex(16));
}

TEST_F(ServerTest, ServesOverTlsTrustingOnlyItsCertificate) {
    EXPECT_GT(started_.port, 0);
    EXPECT_TRUE(std::filesystem::exists(started_.certificate));
    auto answer = client()->Get(localserver::LocalServer::MAINTENANCE_PATH);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "{\"maintenanceText\":\"\"}");

    // A client that trusts some other certificate does not get through.
    httplib::SSLClient stranger("127.0.0.1", started_.port);
    stranger.set_ca_cert_path("/nonexistent.pem");
    stranger.enable_server_certificate_verification(true);
    stranger.set_connection_timeout(5);
    EXPECT_FALSE(stranger.Get(localserver::LocalServer::MAINTENANCE_PATH));
}

TEST_F(ServerTest, MaintenanceNoticeComesFromTheDataFolder) {
    std::ofstream(dir_ / "maintenance.json") << "{\"maintenanceText\":\"整修中\"}";
    auto answer = client()->Get(localserver::LocalServer::MAINTENANCE_PATH);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "{\"maintenanceText\":\"整修中\"}");
}

TEST_F(ServerTest, TheMaintenanceNoticeIsPutUpAndTakenDown) {
    server_.setMaintenanceText("整修中，\"15:00\"結束");
    auto up = client()->Get(localserver::LocalServer::MAINTENANCE_PATH);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->body, "{\"maintenanceText\":\"整修中，\\\"15:00\\\"結束\"}");
    server_.setMaintenanceText("");
    EXPECT_EQ(client()->Get(localserver::LocalServer::MAINTENANCE_PATH)->body, "{\"maintenanceText\":\"\"}");
}

// A garbled pack has every byte changed; the fault waits for a pack and leaves game requests alone.
TEST_F(ServerTest, AGarbledPackHasEveryByteChangedOnce) {
    std::filesystem::create_directories(dir_ / "resource");
    std::ofstream(dir_ / "resource" / "ui_1.zip") << "PK";
    server_.injectFault(localserver::Fault::garble().on(localserver::LocalServer::RESOURCE_PATH));
    EXPECT_EQ(code(post("/login/getServerUrl", "\"clientVersion\":\"1.0.3\",\"osType\":2,\"channelId\":\"|0\"")), 0);
    auto c = client();
    EXPECT_EQ(c->Get("/resource/ui_1.zip")->body, std::string({static_cast<char>(~'P'), static_cast<char>(~'K')}));
    EXPECT_EQ(c->Get("/resource/ui_1.zip")->body, "PK");
}

TEST_F(ServerTest, UnknownPathIsNotFound) {
    auto result = postRaw("/stagePlay/noSuchThing", body(""));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(client()->Get("/login/login")->status, 404);
}

TEST_F(ServerTest, ResourcePacksStayInsideTheirFolder) {
    std::filesystem::create_directories(dir_ / "resource" / "packs");
    std::ofstream(dir_ / "resource" / "packs" / "ui_1.zip") << "PK-pack";
    std::ofstream(dir_ / "secret.txt") << "secret";
    auto c = client();
    EXPECT_EQ(c->Get("/resource/packs/ui_1.zip")->body, "PK-pack");
    EXPECT_EQ(c->Get("/resource/packs/none.zip")->status, 404);
    for (const char* escape : {"/resource/../secret.txt", "/resource/packs/../../secret.txt",
                               "/resource/%2e%2e/secret.txt", "/resource//etc/passwd", "/resource/"}) {
        auto result = c->Get(escape);
        ASSERT_TRUE(result) << escape;
        EXPECT_NE(result->status, 200) << escape;
        EXPECT_EQ(result->body.find("secret"), std::string::npos) << escape;
    }
}

TEST_F(ServerTest, TheMasterDataListsThePacksOfTheResourceFolder) {
    std::filesystem::create_directories(dir_ / "resource" / "ui");
    std::ofstream(dir_ / "resource" / "ui" / "menu.zip") << "PK-twelve-b";
    std::ofstream(dir_ / "resource" / "notes.txt") << "not a pack";
    restartServer();
    auto master = post("/master/getAllMasterData", "\"langId\":3");
    const auto& packs = master["masterData"]["MastResource"];
    ASSERT_EQ(packs.Size(), 1u);
    EXPECT_STREQ(packs[0]["filePath"].GetString(), "ui/menu.zip");
    EXPECT_EQ(packs[0]["fileSize"].GetInt(), 11);
    EXPECT_EQ(client()->Get("/resource/ui/menu.zip")->body, "PK-twelve-b");
    // The server tells the client where the packs are.
    std::string resources =
        post("/login/getServerUrl", "\"clientVersion\":\"1.0.3\",\"osType\":2,\"channelId\":\"|0\"")["resourceUrl"]
            .GetString();
    EXPECT_EQ(resources, started_.baseUrl + "/resource");
}

TEST_F(ServerTest, RefusesWhatIsNotAWellFormedRequest) {
    newPlayer();
    int clovers = clover();
    struct Case {
        const char* path;
        std::string body;
        int commResult;
        int code;
    };
    std::string good = body(
        "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
        "\"langId\":3,\"forcePlayFlg\":1");
    std::string wrongToken = good;
    wrongToken.replace(wrongToken.find(token_), token_.size(), std::string(token_.size(), '0'));
    const Case cases[] = {
        {"/stagePlay/stagePlay", "{\"stageId\":1,", 1, 10009},      // cut JSON
        {"/stagePlay/stagePlay", "[1,2,3]", 1, 10009},              // not an object
        {"/stagePlay/stagePlay", "{\"stageId\":1}", 1, 10009},      // no sequence number
        {"/stagePlay/stagePlay", wrongToken, 0, 90002},             // someone else's token
        {"/stagePlay/stagePlay", body("\"stageId\":1"), 0, 10009},  // members missing
        {"/stagePlay/stagePlay",
         body("\"stageId\":\"1\",\"useCommodityIdList\":[],\"movieCommodityIdList\":[],"
              "\"discountFlg\":0,\"langId\":3,\"forcePlayFlg\":1"),
         0, 10009},                                                    // a member of the wrong type
        {"/stagePlay/stagePlay", std::string(150000, '['), 1, 10009},  // nested past any stack
        {"/login/getServerUrl", std::string(40, '[') + "1" + std::string(40, ']'), 1, 10009},  // deep but whole
        {"/stagePlay/stagePlay", "{\"a\":" + std::string(100000, '{'), 1, 10009},              // deep inside an object
    };
    for (const Case& c : cases) {
        auto answer = parse(postRaw(c.path, c.body));
        ASSERT_TRUE(answer.IsObject()) << c.body;
        EXPECT_EQ(answer["commResult"].GetInt(), c.commResult) << c.body;
        EXPECT_EQ(code(answer), c.code) << c.body;
    }
    EXPECT_EQ(clover(), clovers);
}

TEST(ServerRequestDepth, CountsOnlyTheBracketsOutsideStrings) {
    struct Case {
        const char* text;
        bool deeper;
    };
    const Case cases[] = {
        {R"({"a":[1,{"b":2}]})", false}, {R"({"a":[[[1]]]})", true},         {R"({"a":"[[[[[[[["})", false},
        {R"({"a":"\"[[[[[[["})", false}, {R"({"a":"\\",b:[[[[]]]]})", true}, {"]]]][[[", false},
    };
    for (const Case& c : cases) EXPECT_EQ(localserver::nestedDeeperThan(c.text, 3), c.deeper) << c.text;
}

TEST_F(ServerTest, AResentRequestIsAnsweredAgainAndChargedOnce) {
    newPlayer();
    std::string start = body(
        "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
        "\"langId\":3,\"forcePlayFlg\":1");
    auto first = postRaw("/stagePlay/stagePlay", start);
    auto again = postRaw("/stagePlay/stagePlay", start);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->body, again->body);
    EXPECT_EQ(parse(first)["clover"].GetInt(), 4);
    EXPECT_EQ(clover(), 4);
}

TEST_F(ServerTest, AnAnswerCutOnTheWayIsNotChargedAgainOnResend) {
    newPlayer();
    std::string start = body(
        "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
        "\"langId\":3,\"forcePlayFlg\":1");
    server_.injectFault(localserver::Fault::cut());
    auto cut = postRaw("/stagePlay/stagePlay", start);
    EXPECT_TRUE(!cut || cut->body.size() < 20 || !parse(cut).IsObject());
    auto resent = parse(postRaw("/stagePlay/stagePlay", start));
    ASSERT_TRUE(resent.IsObject());
    EXPECT_EQ(resent["clover"].GetInt(), 4);
    EXPECT_EQ(clover(), 4);
}

TEST_F(ServerTest, FaultsReplaceTheNextAnswerAndChangeNothing) {
    newPlayer();
    using localserver::Fault;
    std::string members =
        "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
        "\"langId\":3,\"forcePlayFlg\":1";

    server_.injectFault(Fault::http500());
    auto failed = postRaw("/stagePlay/stagePlay", body(members));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);

    server_.injectFault(Fault::withResultCode(10902));
    EXPECT_EQ(code(post("/stagePlay/stagePlay", members)), 10902);

    server_.injectFault(Fault::withSystemStatus("{\"serverStatus\":1,\"statusMessage\":\"維護中\"}"));
    auto maintenance = post("/stagePlay/stagePlay", members);
    EXPECT_EQ(maintenance["systemStatus"]["serverStatus"].GetInt(), 1);
    EXPECT_STREQ(maintenance["systemStatus"]["statusMessage"].GetString(), "維護中");

    // A fault aimed at another path leaves this one alone.
    server_.injectFault(Fault::http500().on("/friend/friendList"));
    EXPECT_EQ(clover(), 5);
    EXPECT_EQ(server_.pendingFaultCount(), 1);
    EXPECT_EQ(postRaw("/friend/friendList", body(""))->status, 500);
    EXPECT_EQ(server_.pendingFaultCount(), 0);

    auto begin = std::chrono::steady_clock::now();
    server_.injectFault(Fault::hang(300));
    auto slow = post("/stagePlay/stagePlay", members);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(300));
    EXPECT_EQ(code(slow), 0);
    EXPECT_EQ(clover(), 4);
}

// The autoplay's spoiled answers: about one in N of the game's requests fails or is cut, the draws repeat with
// the seed, and turning it off ends them.
TEST_F(ServerTest, RandomFaultsSpoilAboutOneRequestInN) {
    newPlayer();
    auto spoiled = [this](uint32_t seed) {
        server_.failAtRandom(4, seed);
        std::string pattern;
        for (int k = 0; k < 40; ++k) {
            auto answer = postRaw("/master/getMasterVersion", body(""));
            const bool whole = answer && answer->status == 200 && parse(answer).IsObject();
            pattern += whole ? '.' : 'x';
        }
        server_.failAtRandom(0, 0);
        return pattern;
    };
    const std::string first = spoiled(7);
    const long failed = std::count(first.begin(), first.end(), 'x');
    EXPECT_GE(failed, 3) << first;
    EXPECT_LE(failed, 20) << first;
    EXPECT_EQ(server_.randomFaultCount(), failed);
    EXPECT_EQ(spoiled(7), first);
    EXPECT_EQ(server_.randomFaultCount(), 2 * failed);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(code(post("/master/getMasterVersion")), 0);
}

// Scripts check what the game sent against the last body each path accepted; refused and failed ones do not count.
TEST_F(ServerTest, TheLastAcceptedBodyOfEachPathIsKept) {
    newPlayer();
    using localserver::Fault;
    const std::string path = "/stagePlay/stagePlay";
    auto members = [](int stage) {
        return "\"stageId\":" + std::to_string(stage) +
               ",\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,\"langId\":3,"
               "\"forcePlayFlg\":1";
    };
    EXPECT_EQ(server_.lastAccepted(path), "");
    std::string first = body(members(1));
    ASSERT_EQ(code(parse(postRaw(path, first))), 0);
    EXPECT_EQ(server_.lastAccepted(path), first);
    server_.injectFault(Fault::http500());
    postRaw(path, body(members(2)));
    EXPECT_NE(code(post(path, members(999))), 0) << "no such stage";
    EXPECT_EQ(server_.lastAccepted(path), first);
    EXPECT_EQ(server_.lastAccepted("/friend/friendList"), "");
}

TEST_F(ServerTest, TheClockIsTheOneTestsSet) {
    auto answer = post("/master/getMasterVersion");
    EXPECT_EQ(answer["systemStatus"]["serverDate"].GetInt64(), START_MS);
    server_.advanceClock(90LL * 1000);
    EXPECT_EQ(post("/master/getMasterVersion")["systemStatus"]["serverDate"].GetInt64(), START_MS + 90LL * 1000);
    int64_t hostClock = 42;
    server_.followClock([&] { return hostClock; });
    EXPECT_EQ(post("/master/getMasterVersion")["systemStatus"]["serverDate"].GetInt64(), 42);
}

TEST_F(ServerTest, LoginFindsTheSameAccountAcrossARestart) {
    auto first = login();
    EXPECT_EQ(first["newPlayerFlg"].GetInt(), 1);
    post("/player/makePlayerData");
    std::string id = playerId_, key = userKey_, oldToken = token_;
    ASSERT_EQ(code(post("/player/setUserName", "\"userName\":\"小明\"")), 0);

    restartServer();
    auto again = login(key);
    EXPECT_EQ(again["newPlayerFlg"].GetInt(), 0);
    EXPECT_EQ(playerId_, id);
    EXPECT_NE(token_, oldToken);
    EXPECT_STREQ(playerData()["playerData"]["userName"].GetString(), "小明");

    // The token of the earlier login no longer opens anything.
    std::string current = token_;
    token_ = oldToken;
    EXPECT_EQ(code(post("/player/getPlayerAllData")), 90002);
    token_ = current;
}

// A sign-in's data goes only to the one who holds its proof. The account alone, which other players may know, links
// nothing; the same sign-in from a second device meets the data bound to it; the state keeps no sign-in in the
// clear, and a state kept from when it did is digested when the server opens it.
TEST_F(ServerTest, AnAccountLinkGivesItsDataOnlyToTheHolderOfTheSignIn) {
    const std::string account = "apple.0123456789abcdef01234567";
    const std::string signIn = account + ".00112233445566778899aabbccddeeff";
    auto link = [this](const std::string& token) {
        return post("/login/linkProvider", "\"providerId\":\"APPLE\",\"providerToken\":\"" + token + "\"");
    };
    newPlayer();
    const std::string ownerKey = userKey_;
    ASSERT_EQ(link(signIn)["linkResult"].GetInt(), 1);

    newPlayer();
    const std::string otherKey = userKey_;
    for (const std::string& forged : {account, account + ".", account + ".0011", signIn + "x", std::string("t")}) {
        const auto answer = link(forged);
        EXPECT_EQ(code(answer), 10009) << forged;
        EXPECT_EQ(write(answer).find(ownerKey), std::string::npos) << forged;
        const auto force =
            post("/login/linkProviderForce",
                 "\"userKey\":\"" + otherKey + "\",\"providerId\":\"APPLE\",\"providerToken\":\"" + forged + "\"");
        EXPECT_EQ(code(force), 10009) << forged;
    }
    // The holder's second device is offered the bound data, with a key of its own for it that opens the data once
    // the device takes it; the first device's key still opens it too.
    const auto conflict = link(signIn);
    ASSERT_EQ(conflict["linkResult"].GetInt(), 2);
    token_ = conflict["token"].GetString();
    const std::string handed = conflict["oldPlayerInfo"]["userKey"].GetString();
    EXPECT_NE(handed, ownerKey);
    EXPECT_FALSE(conflict["playerInfo"].HasMember("userKey"));
    const std::string second = playerId_;
    EXPECT_EQ(code(post("/login/refreshToken", "\"userKey\":\"" + handed + "\"")), 90002);
    const auto taken =
        post("/login/linkProviderForce",
             "\"userKey\":\"" + handed + "\",\"providerId\":\"APPLE\",\"providerToken\":\"" + signIn + "\"");
    ASSERT_EQ(code(taken), 0);
    const std::string owner = taken["playerId"].GetString();
    EXPECT_NE(owner, second);
    EXPECT_EQ(login(handed)["playerId"].GetString(), owner);
    EXPECT_EQ(login(ownerKey)["playerId"].GetString(), owner);
    login(otherKey);

    server_.stop();
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM links WHERE account LIKE ?", "%" + account + "%"), 0);
        db.run("INSERT INTO links (provider, account, player_id) VALUES ('APPLE', ?, ?)", account, playerId_);
    }
    startServer();
    localserver::Store db((dir_ / "state.sqlite").string());
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM links WHERE account LIKE ?", "%" + account + "%"), 0);
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM links"), 2);
}

// The state holds every key and token, and the key signs the server's answers: both are the owner's alone, the
// state's journal too, and a state kept readable by others is narrowed when the server opens it.
TEST_F(ServerTest, TheStateAndTheKeyAreTheOwnersAlone) {
    login();
    auto mode = [&](const char* name) {
        struct stat st {};
        return ::stat((dir_ / name).c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    };
    for (const char* name : {"state.sqlite", "state.sqlite-wal", "server-key.pem"})
        EXPECT_EQ(mode(name), 0600u) << name;
    server_.stop();
    ::chmod((dir_ / "state.sqlite").c_str(), 0644);
    startServer();
    EXPECT_EQ(mode("state.sqlite"), 0600u);
}

// A certificate or key spoiled on disk, random or cut short, is made anew at the next start, which then serves
// over TLS with the new pair; the players' state is kept.
TEST_F(ServerTest, ASpoiledCertificateIsMadeAnew) {
    login();
    post("/player/makePlayerData");
    const std::string key = userKey_;
    for (const char* name : {"server-cert.pem", "server-key.pem"}) {
        server_.stop();
        const std::string whole = [&] {
            std::ifstream in(dir_ / name);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        std::ofstream(dir_ / name, std::ios::trunc) << whole.substr(0, whole.size() / 2);
        startServer();
        auto again = login(key);
        EXPECT_EQ(again["newPlayerFlg"].GetInt(), 0) << name;
    }
}

// Clients speak to their server only over TLS: an address the answers would name that is not https with a host
// stops the server at start, with the reason.
TEST_F(ServerTest, APublicAddressIsAnHttpsUrlWithAHost) {
    const std::pair<const char*, bool> cases[] = {{"https://game.example", true},
                                                  {"https://127.0.0.1:8443", true},
                                                  {"HTTPS://game.example/base", true},
                                                  {"https://[::1]:8443/", true},
                                                  {"http://game.example", false},
                                                  {"https://", false},
                                                  {"https://:8443", false},
                                                  {"https:///path", false},
                                                  {"ftp://game.example", false},
                                                  {"https://game.example:0", false},
                                                  {"https://game.example:99999", false},
                                                  {"https://a@game.example", false},
                                                  {"https://game .example", false},
                                                  {"game.example", false},
                                                  {"https://game.example:84x3", false}};
    for (auto [url, good] : cases) EXPECT_EQ(localserver::isHttpsUrl(url), good) << url;
    server_.stop();
    localserver::Options options;
    options.dataDir = dir_.string();
    options.publicUrl = "http://127.0.0.1:8080";
    try {
        server_.start(options);
        ADD_FAILURE() << "a plain address was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("https"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(server_.running());
    startServer();
}

// Keys and tokens are kept as their digests and the answers kept for resends are sealed, so the state's files give
// none of them away. A state written while they were kept in the clear still opens every account and login.
TEST_F(ServerTest, TheStateKeepsNoKeyOrTokenInTheClear) {
    newPlayer();
    const std::string key = userKey_, loginToken = token_;
    const auto refreshed = post("/login/refreshToken", "\"userKey\":\"" + key + "\"");
    ASSERT_EQ(code(refreshed), 0);
    token_ = refreshed["token"].GetString();
    server_.stop();
    std::string files;
    for (const char* name : {"state.sqlite", "state.sqlite-wal"}) {
        std::ifstream in(dir_ / name, std::ios::binary);
        files += std::string(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(files.size(), 0u);
    for (const std::string& secret : {key, loginToken, token_}) EXPECT_EQ(files.find(secret), std::string::npos);

    // As an older build kept them: the key and token in the clear, and answers for resends unsealed, one of them
    // carrying a token.
    const std::string oldKey = "00112233445566778899aabbccddeeff", oldToken = "ffeeddccbbaa99887766554433221100";
    token_ = oldToken;
    const std::string resent = body("\"userName\":\"kept\"");
    const std::string keptAnswer = "{\"kept\":1,\"systemResultCode\":0}";
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        db.script("ALTER TABLE replies DROP COLUMN sealed");
        db.script("PRAGMA user_version = 0");
        db.run("UPDATE players SET user_key = ?, token = ? WHERE player_id = ?", oldKey, oldToken, playerId_);
        db.run("INSERT OR REPLACE INTO replies (player_id, comm_seq, digest, answer) VALUES (?, ?, ?, ?)", playerId_,
               commSeq_, localserver::sha256Hex("/player/setUserName\n" + resent), keptAnswer);
        db.run("INSERT INTO replies (player_id, comm_seq, digest, answer) VALUES ('900000001', 1, 'd', ?)",
               "{\"token\":\"" + oldToken + "\"}");
    }
    startServer();
    const std::string me = playerId_;
    const auto kept = postRaw("/player/setUserName", resent);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->body, keptAnswer);
    EXPECT_EQ(code(post("/player/setUserName", "\"userName\":\"still me\"")), 0);
    login(oldKey);
    EXPECT_EQ(playerId_, me);
    localserver::Store db((dir_ / "state.sqlite").string());
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM players WHERE user_key = ? OR token = ?", oldKey, oldToken), 0);
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM replies WHERE instr(answer, ?) > 0", oldToken), 0);
}

// An answer names the server by its own settings, whatever Host the request carried, and an answer kept for
// resends before login is never served to the next caller.
TEST_F(ServerTest, AnswersNameTheServerBySettingsAndNoCallerGetsAnothersAnswer) {
    const std::string members = "\"clientVersion\":\"1.0.3\",\"osType\":2,\"channelId\":\"|0\",\"commSeq\":1";
    for (const char* host : {"elsewhere.example:1", "127.0.0.1"}) {
        auto answered = client()->Post("/login/getServerUrl", {{"Host", host}}, "{" + members + "}",
                                       "application/json; charset=utf-8");
        auto answer = parse(answered);
        ASSERT_TRUE(answer.IsObject()) << host;
        EXPECT_EQ(std::string(answer["serverUrl"].GetString()), started_.baseUrl) << host;
    }
    // Two newcomers sending the same bytes get accounts of their own.
    const std::string newcomer = "{" + loginBody("") + ",\"commSeq\":1}";
    auto first = parse(postRaw("/login/login", newcomer)), second = parse(postRaw("/login/login", newcomer));
    ASSERT_TRUE(first.IsObject() && second.IsObject());
    EXPECT_STRNE(first["userKey"].GetString(), second["userKey"].GetString());
}

// An error report needs no token, as one may come before login, so it is bounded: it names a player only with that
// player's key, never keeps a key or token even quoted in its text, and the table keeps the latest reports only.
TEST_F(ServerTest, ErrorReportsKeepNoSecretAndNoMoreThanTheLatest) {
    newPlayer();
    const std::string me = playerId_, key = userKey_, token = token_;
    auto report = [&](const std::string& id, const std::string& key, const std::string& text) {
        return code(post("/report/sendErrorReport",
                         "\"userKey\":\"" + key + "\",\"playerId\":\"" + id + "\",\"errorInfo\":\"" + text + "\""));
    };
    EXPECT_EQ(report(me, key, "[1.0.3.97103] sent " + key + " with " + token), 0);
    EXPECT_EQ(report("900000001", key, "[1.0.3.97103] another's id"), 0);
    EXPECT_EQ(report(me, "", "[1.0.3.97103] no key"), 0);
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        std::vector<std::pair<std::string, std::string>> rows;
        for (auto q = db.query("SELECT player_id, text FROM error_reports ORDER BY id"); q.next();)
            rows.emplace_back(q.text(0), q.text(1));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].first, me);
        EXPECT_EQ(rows[0].second.find(key), std::string::npos);
        EXPECT_EQ(rows[0].second.find(token), std::string::npos);
        EXPECT_EQ(rows[1].first, "");
        EXPECT_EQ(rows[2].first, "");
    }
    auto flood = client();
    flood->set_keep_alive(true);
    flood->set_tcp_nodelay(true);
    for (int i = 0; i < 200; ++i) {
        auto sent =
            flood->Post("/report/sendErrorReport",
                        body("\"userKey\":\"\",\"playerId\":\"\",\"errorInfo\":\"flood " + std::to_string(i) + "\""),
                        "application/json; charset=utf-8");
        ASSERT_TRUE(sent && sent->status == 200);
    }
    localserver::Store db((dir_ / "state.sqlite").string());
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM error_reports"), 200);
    EXPECT_EQ(db.text("SELECT text FROM error_reports ORDER BY id DESC LIMIT 1"), "flood 199");
}

// Accounts for callers without a key come in a burst, then one a second of the server's clock: a flood of new
// logins is refused before it fills the state, and a clock set back gives nothing.
TEST_F(ServerTest, AFloodOfNewAccountsIsRefused) {
    auto newAccounts = [&](int tries) {
        int made = 0;
        for (int i = 0; i < tries; ++i) made += code(post("/login/login", loginBody(""))) == 0 ? 1 : 0;
        return made;
    };
    login();
    EXPECT_EQ(newAccounts(110), 99);
    server_.advanceClock(3 * 1000);
    EXPECT_EQ(newAccounts(5), 3);
    server_.setClock(now_ - 3600 * 1000);
    EXPECT_EQ(newAccounts(2), 0);
    // A caller who brings its key still logs in.
    EXPECT_EQ(code(post("/login/login", loginBody(userKey_))), 0);
    server_.setClock(now_ + 3600 * 1000);
    EXPECT_EQ(newAccounts(110), 100);
}

namespace {

// A plain TCP connection to the server that sends nothing unless told to.
struct IdleConnection {
    int fd = -1;
    explicit IdleConnection(int port, const char* source = nullptr) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (source != nullptr) {
            sockaddr_in from{};
            from.sin_family = AF_INET;
            ::inet_pton(AF_INET, source, &from.sin_addr);
            ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~IdleConnection() {
        if (fd >= 0) ::close(fd);
    }
    // Whether the server has closed the connection within the wait.
    bool closedWithin(int ms) const {
        pollfd p{fd, POLLIN, 0};
        char byte;
        return ::poll(&p, 1, ms) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
    }
};

}  // namespace

// Idle and slow clients hold a connection each for a bounded time and never lock others out: with two hundred idle
// connections open from one address, that address keeps a bounded share of the server and another address is
// answered, and a client that drips its handshake a byte at a time is ended at its deadline.
TEST_F(ServerTest, IdleAndSlowConnectionsDoNotLockOthersOut) {
    std::vector<std::unique_ptr<IdleConnection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<IdleConnection>(started_.port));
        ASSERT_GE(idle.back()->fd, 0) << i;
    }
    // A client locked out would not be answered before its own read timeout: its post fails.
    for (int i = 0; i < 3; ++i) {
        auto answer = client("127.0.0.2")->Post("/master/getMasterVersion", body(""), "application/json");
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200) << i;
    }
    // The crowding address keeps at most its share open; the rest are closed as they start.
    const size_t share = localserver::ConnectionGuard::MOST_A_PEER;
    std::vector<bool> closed(idle.size(), false);
    size_t count = 0;
    for (int round = 0; round < 100 && count < idle.size() - share; ++round) {
        for (size_t i = 0; i < idle.size(); ++i) {
            if (!closed[i] && idle[i]->closedWithin(round == 0 ? 0 : 1)) closed[i] = true, ++count;
        }
    }
    EXPECT_GE(count, idle.size() - share);
    idle.clear();

    localserver::LocalServer strict;
    localserver::Options options;
    options.dataDir = (dir_ / "strict").string();
    options.requestDeadlineMs = 500;
    const localserver::Started at = strict.start(options);
    IdleConnection silent(at.port), dripping(at.port);
    // Without a deadline the dripping client is never ended and the silent one only by the 10 s read timeout; the
    // waits here stay well apart from both and leave a loaded machine room.
    bool ended = false;
    for (int drop = 0; drop < 100 && !ended; ++drop) {
        const char byte = 0x16;  // the first byte of a handshake, then more of it, slowly
        ::send(dripping.fd, &byte, 1, MSG_NOSIGNAL);
        ended = dripping.closedWithin(100);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(silent.closedWithin(5000));
}

// Idle connections from many addresses, each within its share, fill every thread; those that bring no request
// give way after a moment, so another client is answered long before their deadline would free a thread.
TEST_F(ServerTest, IdleConnectionsFromManyAddressesGiveWayWhenTheServerIsFull) {
    std::vector<std::unique_ptr<IdleConnection>> idle;
    for (int address = 0; address < 8; ++address) {
        const std::string source = "127.0.1." + std::to_string(address + 1);
        for (int i = 0; i < 24; ++i) {
            idle.push_back(std::make_unique<IdleConnection>(started_.port, source.c_str()));
            ASSERT_GE(idle.back()->fd, 0) << source << " " << i;
        }
    }
    // The client's read timeout, 5 s, is half the 10 s deadline that alone would free a thread.
    auto answer = client("127.0.2.1")->Post("/master/getMasterVersion", body(""), "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

TEST_F(ServerTest, EveryPathOfTheProtocolHasARoute) {
    // The client's protocol table, written out here so that either end can be checked against it.
    const std::set<std::string> protocol = {
        "/news/getInfoBannerList",
        "/news/getRecommendBannerList",
        "/master/getMasterVersion",
        "/master/getAllMasterData",
        "/login/getServerUrl",
        "/login/login",
        "/login/loginForce",
        "/player/getPlayerAllData",
        "/player/getPlayerEventInfo",
        "/player/makePlayerData",
        "/player/loginBonus",
        "/purchase/getPlayerPurchaseData",
        "/friend/friendList",
        "/friend/friendOfferList",
        "/friend/replyFriendOffer",
        "/friend/sendOffer",
        "/friend/stopOffer",
        "/friend/friendCancel",
        "/friend/searchFriend",
        "/friend/requestClover",
        "/friend/presentClover",
        "/friend/requestMapUnlock",
        "/friend/replyGift",
        "/friend/stageOverTakeBrag",
        "/stagePlay/setPlayStageResult",
        "/stagePlay/trialStagePlayResult",
        "/commodity/useSkipTicket",
        "/mapUnlock/mapUnlock",
        "/stagePlay/stagePlay",
        "/stagePlay/trialStagePlay",
        "/stagePlay/useSkill",
        "/stagePlay/trialStageUseSkill",
        "/stagePlay/getDropGardeningMaterial",
        "/stagePlay/trialStageGetDropGardeningMaterial",
        "/commodity/buyCommodity",
        "/commodity/trialStageBuyCommodity",
        "/commodity/getGachaLineup",
        "/commodity/buyGacha",
        "/commodity/buySerialGacha",
        "/commodity/buyBoxGacha",
        "/limit/pobbin",
        "/limit/mipogami",
        "/commodity/useCommodity",
        "/commodity/trialStageUseCommodity",
        "/giftbox/getGiftBoxList",
        "/giftbox/getGift",
        "/mipo/setMyMipo",
        "/mipo/mipoDeckSave",
        "/mipo/levelUpMipo",
        "/mipo/gardeningResult",
        "/tutorial/setTutorialLog",
        "/rolling/drawLotsRolling",
        "/mission/area/getReward",
        "/mission/daily/lot",
        "/ranking/stageScoreRanking",
        "/eventArea/setPlayEventStageResult",
        "/eventArea/eventStagePlay",
        "/eventArea/eventUseSkill",
        "/eventArea/eventGetDropGardeningMaterial",
        "/eventArea/eventBuyCommodity",
        "/eventArea/eventUseCommodity",
        "/eventArea/eventStageScoreRanking",
        "/eventArea/setEventTutorialLog",
        "/eventArea/eventAreaMissionGetReward",
        "/login/refreshToken",
        "/player/checkBadge",
        "/player/setUserName",
        "/player/setPictureId",
        "/player/setTitleId",
        "/login/linkProvider",
        "/login/linkProviderForce",
        "/login/unlinkProvider",
        "/tapjoy/movieBonus",
        "/tapjoy/mapMovieBonus",
        "/tapjoy/itemMovieBonus",
        "/tapjoy/getOfferWallRewardList",
        "/tapjoy/cloverAllPresent",
        "/tapjoy/mapUnlockKeyMovieBonus",
        "/handshake/handshake",
        "/event/getReward",
        "/event/allAreaMissionGetReward",
        "/event/rainbowChallengeStageInfo",
        "/event/mapPouchStageInfo",
        "/eventFes/fesStageResult",
        "/eventFes/fesStagePlay",
        "/eventFes/fesUseSkill",
        "/eventFes/fesGetDropGardeningMaterial",
        "/eventFes/fesBuyCommodity",
        "/eventFes/fesUseCommodity",
        "/eventFes/fesRanking",
        "/eventFes/fesPointRanking",
        "/eventFes/getPointReward",
        "/eventDojo/getDojoInfo",
        "/eventDojo/dojoStagePlay",
        "/eventDojo/dojoStageResult",
        "/eventDojo/dojoUseSkill",
        "/eventDojo/dojoGetDropGardeningMaterial",
        "/eventDojo/dojoBuyCommodity",
        "/eventDojo/dojoUseCommodity",
        "/tapjoy/getPlayerAdWatchInfoList",
        "/tapjoy/adWatchMovieBonus",
        "/tapjoy/bottomShopMovieBonus",
        "/tapjoy/questionMovieBonus",
        "/tapjoy/stageMovieBonus",
        "/report/sendErrorReport",
    };
    ASSERT_EQ(protocol.size(), 105u);
    std::set<std::string> routed;
    std::set<int> ids;
    for (const localserver::Route& route : localserver::allRoutes()) {
        EXPECT_TRUE(routed.insert(route.path).second) << route.path;
        EXPECT_TRUE(ids.insert(route.id).second) << route.id;
    }
    EXPECT_EQ(routed, protocol);
}
