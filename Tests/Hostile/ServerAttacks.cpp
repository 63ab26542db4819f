// mipomipo-attack-server: starts a real mipomipo-server in a fresh folder and attacks it on loopback as a hostile
// client would: deep and huge bodies on every path, wrong types and numbers out of range in every member, forged
// results and discounts, guessed keys and tokens, a hundred idle connections and purchases racing each other. It
// checks that the server keeps answering others, grants nothing forged, bounds what callers without a key or token
// may fill, and leaves a sound, private state and a log without secrets.
// Usage: mipomipo-attack-server PATH_TO_MIPOMIPO_SERVER
#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Protocol.h"

namespace {

namespace fs = std::filesystem;

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

// The server under attack, in a folder of its own.
class Target {
public:
    Target(const std::string& binary, const fs::path& dir) : dir_(dir) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            // Its log of refusals goes beside its state.
            const int log = ::open((dir / "server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0) ::dup2(log, STDERR_FILENO);
            ::close(out[0]);
            ::execl(binary.c_str(), binary.c_str(), "--data-dir", dir.c_str(), "--port", "0", "--host", "127.0.0.1",
                    static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(out[1]);
        FILE* lines = ::fdopen(out[0], "r");
        char line[1024];
        while (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr) {
            std::string text(line);
            if (text.back() == '\n') text.pop_back();
            if (text.rfind("serving ", 0) == 0) port_ = std::stoi(text.substr(text.rfind(':') + 1));
            if (text.rfind("certificate ", 0) == 0) {
                certificate_ = text.substr(12);
                break;
            }
        }
        if (port_ == 0 || certificate_.empty()) throw std::runtime_error("the server did not start");
    }
    ~Target() { stop(); }

    // True when the server ended by the signal, as a running server does, and not on its own before.
    bool stop() {
        if (pid_ <= 0) return true;
        int status = 0;
        const bool running = ::waitpid(pid_, &status, WNOHANG) == 0;
        if (running) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = 0;
        return running && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool alive() const { return pid_ > 0 && ::kill(pid_, 0) == 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

    // A client of the server; one given a loopback source address connects from it, as another machine would.
    std::unique_ptr<httplib::SSLClient> client(const std::string& source = "") const {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
        c->set_ca_cert_path(certificate_);
        c->enable_server_certificate_verification(true);
        c->set_connection_timeout(5);
        c->set_read_timeout(5);
        c->set_tcp_nodelay(true);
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
    const std::string& certificate() const { return certificate_; }
    int port() const { return port_; }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
    pid_t pid_ = 0;
    int port_ = 0;
    std::string certificate_;
};

std::string write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// A player of the server, as a client speaks for it.
struct Player {
    explicit Player(const Target& at, std::string from = "") : target(at), source(std::move(from)) {}
    const Target& target;
    std::string source;  // the loopback address it connects from; empty for the usual one
    std::string id, token, key;
    int64_t seq = 0;
    std::unique_ptr<httplib::SSLClient> kept;

    // The body with the common members after the given ones (a JSON object's members, without braces).
    std::string body(const std::string& members) {
        std::string common = "\"commSeq\":" + std::to_string(++seq) + ",\"clientDate\":0,\"playerId\":\"" + id +
                             "\",\"token\":\"" + token + "\",\"dailyMissionIsValid\":0";
        return "{" + members + (members.empty() ? "" : ",") + common + "}";
    }
    // The answer's result code; -1 for no JSON answer, the HTTP status negated for another status. Requests go
    // over one connection kept open, unless a client of their own is given.
    int send(const std::string& path, const std::string& raw, rapidjson::Document* answer = nullptr,
             httplib::SSLClient* own = nullptr) {
        if (own == nullptr && !kept) {
            kept = target.client(source);
            kept->set_keep_alive(true);
        }
        auto result = (own ? own : kept.get())->Post(path, raw, "application/json; charset=utf-8");
        if (!result) return -1;
        if (result->status != 200) return -result->status;
        rapidjson::Document doc;
        doc.Parse(result->body.c_str());
        if (!doc.IsObject() || !doc.HasMember("systemResultCode") || !doc["systemResultCode"].IsInt()) return -1;
        const int code = doc["systemResultCode"].GetInt();
        if (answer) *answer = std::move(doc);
        return code;
    }
    int post(const std::string& path, const std::string& members, rapidjson::Document* answer = nullptr) {
        return send(path, body(members), answer);
    }

    bool login(const std::string& userKey = "") {
        rapidjson::Document answer;
        const int code = post("/login/login",
                              "\"clientVersion\":\"1.0.3\",\"masterVersion\":\"\",\"osType\":2,"
                              "\"userKey\":\"" +
                                  userKey + "\",\"eventCode\":\"\",\"friendCode\":\"\"",
                              &answer);
        if (code != 0) return false;
        id = answer["playerId"].GetString();
        token = answer["token"].GetString();
        key = answer["userKey"].GetString();
        return true;
    }
    bool make() { return login() && post("/player/makePlayerData", "") == 0; }
    int64_t holding(const char* currency) {
        rapidjson::Document answer;
        if (post("/player/getPlayerAllData", "", &answer) != 0) return -1;
        return answer["playerData"][currency].GetInt64();
    }
};

// A client of another address is still answered: a locked-out one would get no answer before its own timeout.
void othersAreServed(const Target& target, const std::string& after) {
    Player other(target, "127.0.0.2");
    check(other.make() && other.holding("coin") >= 0, "another client is served after " + after);
}

std::vector<std::string> allPaths() {
    std::vector<std::string> paths;
    for (const auto& route : localserver::allRoutes()) paths.emplace_back(route.path);
    return paths;
}

void deepAndHugeBodies(const Target& target) {
    Player p(target);
    const std::string bodies[] = {std::string(150000, '['),
                                  "{\"a\":" + std::string(150000, '{'),
                                  std::string(100000, '[') + std::string(100000, ']'),
                                  "{\"commSeq\":1,\"x\":\"" + std::string(2 << 20, 'x') + "\"}",
                                  "\xff\xfe{",
                                  ""};
    int answered = 0, paths = 0;
    for (const std::string& path : allPaths()) {
        ++paths;
        bool all = true;
        for (const std::string& b : bodies) {
            const int code = p.send(path, b);
            all = all && (code == 10009 || code == -413);  // refused as malformed, or too large to read
        }
        answered += all ? 1 : 0;
    }
    check(answered == paths, "every path refuses deep, huge and broken bodies (" + std::to_string(answered) + " of " +
                                 std::to_string(paths) + ")");
    check(target.alive(), "the server lives through deep and huge bodies");
    othersAreServed(target, "deep and huge bodies");
}

// Every member a request may carry, set in turn to values of the wrong type or out of range, on every path.
void wrongTypesAndNumbers(const Target& target) {
    Player p(target);
    if (!p.make()) return check(false, "a player for the member attacks");
    const char* names[] = {"stageId",     "eventStageId", "stagePlaySeq", "eventStagePlaySeq",
                           "commodityId", "gachaId",      "mapId",        "unlockType",
                           "score",       "star",         "skillCoin",    "gimmickCoin",
                           "mipoId",      "deckId",       "giftSeq",      "giftSeqList",
                           "friendCode",  "userName",     "pictureId",    "titleId",
                           "eventId",     "rateId",       "amount",       "count",
                           "movieStatus", "langId",       "playerIdList", "targetPlayerId"};
    const std::string values[] = {"\"x\"",
                                  "-1",
                                  "2147483648",
                                  "-9223372036854775808",
                                  "1e308",
                                  "1.5",
                                  "[]",
                                  "{}",
                                  "null",
                                  "true",
                                  "99999999999999999999",
                                  "\"" + std::string(20000, 'z') + "\""};
    int refusedOrAnswered = 0, sent = 0;
    const auto send = [&](const std::string& path, const std::string& members) {
        ++sent;
        refusedOrAnswered += p.post(path, members) >= 0 ? 1 : 0;
    };
    for (const std::string& path : allPaths()) {
        // Every member at once at each value, then each member alone at a text and at a number past 32 bits.
        for (const std::string& value : values) {
            std::string all;
            for (const char* name : names) all += (all.empty() ? "\"" : ",\"") + std::string(name) + "\":" + value;
            send(path, all);
        }
        for (const char* name : names) {
            for (const char* value : {"\"x\"", "2147483648"}) send(path, "\"" + std::string(name) + "\":" + value);
        }
        if (!target.alive()) break;
    }
    check(refusedOrAnswered == sent, "every path answers every wrong member with a result code (" +
                                         std::to_string(refusedOrAnswered) + " of " + std::to_string(sent) + ")");
    check(target.alive(), "the server lives through wrong members");
    othersAreServed(target, "wrong members");
}

void forgedResults(const Target& target) {
    Player p(target);
    if (!p.make()) return check(false, "a player for the forged results");
    const int64_t coins = p.holding("coin");
    struct Forgery {
        const char* what;
        int64_t score, skillCoin, gimmickCoin;
        int star;
    };
    const Forgery forgeries[] = {{"the largest score", 2147483647, 0, 0, 4},
                                 {"a million coins", 3000, 1000000, 0, 3},
                                 {"six million on the first stage's small board", 6000000, 0, 0, 4},
                                 {"gimmick coins with no gimmick that pays", 3000, 0, 5000, 3},
                                 {"a score past a 64-bit member", 2147483648LL, 0, 0, 3}};
    for (const Forgery& f : forgeries) {
        rapidjson::Document started;
        if (p.post("/stagePlay/stagePlay",
                   "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],"
                   "\"discountFlg\":0,\"langId\":3,\"forcePlayFlg\":1",
                   &started) != 0) {
            check(false, "a start for the forged result: " + std::string(f.what));
            continue;
        }
        const std::string digest =
            md5Hex(std::to_string(f.score) + std::to_string(f.skillCoin) + std::to_string(f.gimmickCoin) + "0" +
                   std::to_string(f.star) + "1" + started["keepData"].GetString());
        const int code =
            p.post("/stagePlay/setPlayStageResult",
                   "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64()) +
                       ",\"stageId\":1,\"score\":" + std::to_string(f.score) + ",\"star\":" + std::to_string(f.star) +
                       ",\"playResultType\":1,\"residualMove\":3,\"tutorialId\":0,\"continueCount\":0,\"skillCoin\":" +
                       std::to_string(f.skillCoin) + ",\"gimmickCoin\":" + std::to_string(f.gimmickCoin) +
                       ",\"activeSkillPoint\":40,\"eventPoint\":0,\"matchString\":\"" + digest +
                       "\",\"eachTurnResultList\":[],\"playGimmickList\":[],\"useCommodityList\":[]");
        check(code == 10009, std::string("a digested forged result is refused: ") + f.what);
    }
    check(p.holding("coin") == coins, "forged results pay nothing");
    rapidjson::Document ranking;
    p.post("/ranking/stageScoreRanking", "\"stageId\":1", &ranking);
    check(write(ranking).find("2147483647") == std::string::npos, "no forged score is ranked");
}

void forgedDiscounts(const Target& target) {
    Player p(target);
    if (!p.make()) return check(false, "a player for the forged discounts");
    const int64_t coins = p.holding("coin"), rubies = p.holding("ruby");
    const std::pair<const char*, const char*> asks[] = {
        {"/commodity/buyCommodity", "\"stagePlaySeq\":-1,\"stageId\":-1,\"commodityId\":304,\"rateId\":-1"},
        {"/commodity/buyGacha", "\"gachaId\":2,\"commodityId\":1011,\"consecutiveCount\":0"},
        {"/commodity/buySerialGacha", "\"gachaId\":1,\"commodityId\":1002,\"eventType\":0"},
        {"/commodity/buyBoxGacha", "\"gachaId\":3,\"commodityId\":1021"},
        {"/stagePlay/stagePlay",
         "\"stageId\":1,\"useCommodityIdList\":[301,301],\"movieCommodityIdList\":[],\"langId\":3,\"forcePlayFlg\":1"}};
    for (const auto& [path, members] : asks) {
        check(p.post(path, std::string(members) + ",\"discountFlg\":1") == 10015,
              std::string("a sale price outside a sale is refused: ") + path);
    }
    check(p.post("/stagePlay/stagePlay",
                 "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[304],\"discountFlg\":0,"
                 "\"langId\":3,\"forcePlayFlg\":1") == 10009,
          "an item of a video never watched is refused");
    check(p.holding("coin") == coins && p.holding("ruby") == rubies, "forged discounts charge and grant nothing");
}

void guessedKeys(const Target& target) {
    Player victim(target);
    if (!victim.make()) return check(false, "a player for the guessed keys");
    for (int companion = 1; companion <= 9; ++companion) {
        Player guesser(target);
        const std::string id = "90000000" + std::to_string(companion);
        check(guesser.login("companion-" + id) && guesser.id != id,
              "the key made of a computer-run friend's id opens no account of " + id);
    }
    Player forger(target);
    forger.id = victim.id;
    for (const std::string& token : {std::string(32, '0'), std::string(), victim.key, std::string("' OR '1'='1")}) {
        forger.token = token;
        check(forger.post("/player/setUserName", "\"userName\":\"taken\"") == 90002,
              "a guessed token opens nothing (\"" + token.substr(0, 12) + "\")");
    }
    Player other(target);
    other.make();
    check(other.post("/login/refreshToken", "\"userKey\":\"" + victim.key + "\"") == 90002,
          "a token is not refreshed with another player's key");
    check(other.post("/report/sendErrorReport", "\"userKey\":\"" + victim.key + "\",\"playerId\":\"" + victim.id +
                                                    "\",\"errorInfo\":\"quoting " + victim.key + "\"") == 0,
          "an error report is taken");
}

// A sign-in's account is no proof of it: only the holder of the whole sign-in meets the data bound to it.
void linkedSignIns(const Target& target) {
    Player victim(target);
    if (!victim.make()) return check(false, "a player for the account links");
    const std::string account = "apple.00c0ffee00c0ffee00c0ffee";
    const std::string signIn = account + ".0123456789abcdef0123456789abcdef";
    const auto link = [](const std::string& token) {
        return "\"providerId\":\"APPLE\",\"providerToken\":\"" + token + "\"";
    };
    rapidjson::Document answer;
    check(victim.post("/login/linkProvider", link(signIn), &answer) == 0 && answer["linkResult"].GetInt() == 1,
          "a sign-in is linked");
    Player thief(target);
    thief.make();
    for (const std::string& forged : {account, account + ".", account + ".0123", std::string("apple"), std::string()}) {
        rapidjson::Document got;
        const int code = thief.post("/login/linkProvider", link(forged), &got);
        check(code == 10009 && write(got).find(victim.key) == std::string::npos,
              "a sign-in's account alone gives nothing (\"" + forged + "\")");
        check(thief.post("/login/linkProviderForce", "\"userKey\":\"" + thief.key + "\"," + link(forged)) == 10009,
              "nor is its own data bound to it (\"" + forged + "\")");
    }
}

// The members of a request as text, one "name":value each; the common ones are added when it is sent.
using Members = std::vector<std::pair<std::string, std::string>>;
std::string joined(const Members& members) {
    std::string text;
    for (const auto& [name, value] : members) text += (text.empty() ? "\"" : ",\"") + name + "\":" + value;
    return text;
}

struct Holdings {
    int64_t coin = -1, ruby = -1, clover = -1;
    bool operator==(const Holdings&) const = default;
};
Holdings holdings(Player& p) {
    rapidjson::Document answer;
    if (p.post("/player/getPlayerAllData", "", &answer) != 0) return {};
    const auto& data = answer["playerData"];
    return {data["coin"].GetInt64(), data["ruby"].GetInt64(), data["clover"].GetInt64()};
}

// The season the dojo runs now, as the player's event list names it.
std::string dojoSeason(Player& p) {
    rapidjson::Document answer;
    if (p.post("/player/getPlayerAllData", "", &answer) != 0 || !answer.HasMember("eventList")) return {};
    for (const auto& event : answer["eventList"].GetArray()) {
        if (event["type"].GetInt() == 16) return event["eventId"].GetString();
    }
    return {};
}

// A stage result with its digest, for the members of a play started on that map.
Members resultMembers(const rapidjson::Document& started, const std::string& seqName, const std::string& idName,
                      int stageId, int64_t score, int skillCoin, int star = 1) {
    const std::string digest = md5Hex(std::to_string(score) + std::to_string(skillCoin) + "00" + std::to_string(star) +
                                      "1" + started["keepData"].GetString());
    const bool event = seqName != "stagePlaySeq";
    Members m = {{seqName, std::to_string(started[seqName.c_str()].GetInt64())},
                 {idName, std::to_string(stageId)},
                 {event ? "eventTutorialId" : "tutorialId", "0"},
                 {"score", std::to_string(score)},
                 {"star", std::to_string(star)},
                 {"playResultType", "1"},
                 {"residualMove", "3"},
                 {"continueCount", "0"},
                 {"skillCoin", std::to_string(skillCoin)},
                 {"gimmickCoin", "0"},
                 {"activeSkillPoint", "40"},
                 {"eventPoint", "0"},
                 {"matchString", "\"" + digest + "\""},
                 {"eachTurnResultList", "[]"},
                 {"playGimmickList", "[]"},
                 {"useCommodityList", "[]"}};
    return m;
}

const char* const PLAY_MEMBERS =
    "\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
    "\"langId\":3,\"forcePlayFlg\":1";

// A valid request with one member spoiled, each member in turn, is refused and changes no balance; the request
// itself, unspoiled, is then taken, so each refusal was the spoiled member's.
void spoiledMembers(const Target& target) {
    Player p(target);
    if (!p.make()) return check(false, "a player for the spoiled members");
    rapidjson::Document gifts;
    p.post("/giftbox/getGiftBoxList", "", &gifts);
    const bool hasGift = gifts.HasMember("giftBoxList") && !gifts["giftBoxList"].Empty();
    const std::string gift = hasGift ? std::to_string(gifts["giftBoxList"][0]["giftSeq"].GetInt64()) : "0";
    const std::string season = "\"" + dojoSeason(p) + "\"";
    // A friend of the player: a row of its friend list other than its own.
    rapidjson::Document friends;
    std::string friendId = "\"\"";
    if (p.post("/friend/friendList", "", &friends) == 0 && friends.HasMember("friendList")) {
        for (const auto& row : friends["friendList"].GetArray()) {
            if (row["playerId"].GetString() != p.id) friendId = "\"" + std::string(row["playerId"].GetString()) + "\"";
        }
    }
    struct Request {
        std::string path;
        std::function<Members()> members;  // made just before the valid request is sent
    };
    // One play of stage 1 kept open for the requests made during a play.
    std::string playSeq;
    const auto openPlay = [&] {
        rapidjson::Document started;
        if (playSeq.empty() &&
            p.post("/stagePlay/stagePlay", "\"stageId\":1," + std::string(PLAY_MEMBERS), &started) == 0)
            playSeq = std::to_string(started["stagePlaySeq"].GetInt64());
        return playSeq;
    };
    const auto fixed = [](Members m) { return [m] { return m; }; };
    const auto startedResult = [&p](const char* startPath, const std::string& startMembers, const char* seqName,
                                    const char* idName, int stageId, Members extra) {
        return [&p, startPath, startMembers, seqName, idName, stageId, extra] {
            rapidjson::Document started;
            p.post(startPath, startMembers, &started);
            if (!started.HasMember(seqName)) return Members{};
            Members m = resultMembers(started, seqName, idName, stageId, 2000, 0);
            m.insert(m.begin(), extra.begin(), extra.end());
            return m;
        };
    };
    const Request requests[] = {
        {"/commodity/buyCommodity",
         fixed({{"stagePlaySeq", "-1"}, {"stageId", "-1"}, {"commodityId", "304"}, {"discountFlg", "0"}})},
        {"/commodity/buyGacha",
         fixed({{"gachaId", "2"}, {"commodityId", "1011"}, {"consecutiveCount", "0"}, {"discountFlg", "0"}})},
        {"/commodity/buyBoxGacha", fixed({{"gachaId", "3"}, {"commodityId", "1021"}, {"discountFlg", "0"}})},
        {"/mipo/levelUpMipo", fixed({{"mipoId", "1"}})},
        {"/giftbox/getGift", fixed({{"giftSeqList", "[" + gift + "]"}, {"paramId", "0"}})},
        {"/stagePlay/stagePlay", fixed({{"stageId", "1"},
                                        {"useCommodityIdList", "[]"},
                                        {"movieCommodityIdList", "[]"},
                                        {"discountFlg", "0"},
                                        {"forcePlayFlg", "1"}})},
        {"/stagePlay/setPlayStageResult",
         startedResult("/stagePlay/stagePlay", "\"stageId\":1," + std::string(PLAY_MEMBERS), "stagePlaySeq", "stageId",
                       1, {})},
        {"/eventArea/eventStagePlay", fixed({{"eventId", "\"ev001\""},
                                             {"eventStageId", "1"},
                                             {"useCommodityIdList", "[]"},
                                             {"movieCommodityIdList", "[]"},
                                             {"discountFlg", "0"},
                                             {"langId", "3"},
                                             {"forcePlayFlg", "1"}})},
        {"/eventArea/setPlayEventStageResult",
         startedResult("/eventArea/eventStagePlay",
                       "\"eventId\":\"ev001\",\"eventStageId\":1," + std::string(PLAY_MEMBERS), "eventStagePlaySeq",
                       "eventStageId", 1, {{"eventId", "\"ev001\""}})},
        {"/stagePlay/useSkill",
         [&] {
             return Members{{"stagePlaySeq", openPlay()}, {"mipoId", "1"}};
         }},
        {"/stagePlay/getDropGardeningMaterial",
         [&] {
             return Members{{"stagePlaySeq", openPlay()}};
         }},
        {"/mipo/mipoDeckSave", fixed({{"deckId", "1"}, {"mipoIdList", "[1,2,3]"}, {"backgroundId", "0"}})},
        {"/mipo/setMyMipo", fixed({{"myMipoIdList", "[1,2,3]"}, {"backgroundId", "0"}})},
        {"/player/setPictureId", fixed({{"pictureId", "1"}})},
        {"/player/setTitleId", fixed({{"titleId", "0"}})},
        {"/friend/searchFriend", fixed({{"friendCode", "\"ABCDEF\""}})},
        {"/ranking/stageScoreRanking", fixed({{"stageId", "1"}})},
        {"/friend/presentClover", fixed({{"targetPlayerId", friendId}})},
        {"/friend/requestMapUnlock", fixed({{"targetPlayerId", friendId}, {"mapId", "2"}})},
        {"/player/setUserName", fixed({{"userName", "\"spoiler\""}})},
        {"/eventDojo/getDojoInfo", fixed({{"eventId", season}})},
    };
    // A sequence number is 64 bits wide, every other number 32.
    const std::vector<std::string> seqSpoils = {"\"x\"", "9223372036854775808", "1.5", "null", "[]"};
    const std::vector<std::string> numberSpoils = {"\"x\"", "2147483648", "-2147483649", "1.5", "null", "[]"};
    const std::vector<std::string> textSpoils = {"12", "null", "[]", "{}"};
    const std::vector<std::string> listSpoils = {"\"x\"", "12", "{}", "null"};
    for (const Request& r : requests) {
        const Members members = r.members();
        if (members.empty()) {
            check(false, "a valid request to " + r.path + " could be made");
            continue;
        }
        const Holdings before = holdings(p);
        std::string taken;
        for (size_t i = 0; i < members.size(); ++i) {
            const char first = members[i].second[0];
            const std::string& name = members[i].first;
            const bool seq = name.size() > 3 && name.compare(name.size() - 3, 3, "Seq") == 0;
            const auto& spoils = first == '"' ? textSpoils : first == '[' ? listSpoils : seq ? seqSpoils : numberSpoils;
            for (const std::string& spoil : spoils) {
                Members spoiled = members;
                spoiled[i].second = spoil;
                const int code = p.post(r.path, joined(spoiled));
                if (code == 0) taken += " " + members[i].first + "=" + spoil;
            }
        }
        check(taken.empty(), r.path + " refuses each member spoiled in turn" + (taken.empty() ? "" : ":" + taken));
        check(holdings(p) == before, r.path + " changes no balance for a spoiled request");
        check(p.post(r.path, joined(members)) == 0, r.path + " takes the same request unspoiled");
    }
}

// Event and dojo results are held to what their play can give as the normal map's are, and a sale price outside a
// sale is refused on every map.
// A play is continued twice at most, each continue bought for the player's own open play and in its turn; a
// result names no more continues than were bought, and a skill is used no more often than its gauge can fill.
void forgedContinues(const Target& target) {
    Player p(target);
    if (!p.make()) return check(false, "a player for the forged continues");
    rapidjson::Document started;
    if (p.post("/stagePlay/stagePlay", std::string("\"stageId\":1,") + PLAY_MEMBERS, &started) != 0) {
        return check(false, "a start for the forged continues");
    }
    const int64_t seq = started["stagePlaySeq"].GetInt64();
    const int64_t rubies = p.holding("ruby");
    auto buy = [&](int id, int64_t playSeq) {
        return p.post("/commodity/buyCommodity", "\"stagePlaySeq\":" + std::to_string(playSeq) +
                                                     ",\"stageId\":1,\"commodityId\":" + std::to_string(id) +
                                                     ",\"rateId\":-1,\"discountFlg\":0");
    };
    check(buy(201, seq + 1000) == 10009 && buy(201, -1) == 10009, "a continue for a forged play is refused");
    check(buy(202, seq) == 10009, "the second continue before the first is refused");
    const bool bought = buy(201, seq) == 0 && buy(202, seq) == 0;
    check(bought, "a play's two continues are bought");
    int refused = 0;
    for (int i = 0; i < 5; ++i) refused += buy(201, seq) == 10009 && buy(202, seq) == 10009 ? 1 : 0;
    check(refused == 5, "no third continue is sold for a play");
    check(p.holding("ruby") == rubies - 21, "only the two continues were charged");
    Members result = resultMembers(started, "stagePlaySeq", "stageId", 1, 3000, 0, 3);
    for (auto& [name, value] : result) {
        if (name == "continueCount") value = "3";
    }
    check(p.post("/stagePlay/setPlayStageResult", joined(result)) == 10009,
          "a result with more continues than were bought is refused");
    check(p.post("/stagePlay/stagePlay", std::string("\"stageId\":1,") + PLAY_MEMBERS) == 0 && buy(201, seq) == 10009,
          "a continue for a play that has ended is refused");
    // Each skill used widens what the play may claim; a gauge filled again a hundred times was not played.
    rapidjson::Document again;
    if (p.post("/stagePlay/stagePlay", std::string("\"stageId\":1,") + PLAY_MEMBERS, &again) != 0) {
        return check(false, "a start for the skill uses");
    }
    const std::string playSeq = "\"stagePlaySeq\":" + std::to_string(again["stagePlaySeq"].GetInt64());
    int used = 0;
    for (int i = 0; i < 100; ++i) used += p.post("/stagePlay/useSkill", playSeq + ",\"mipoId\":1") == 0 ? 1 : 0;
    check(used >= 1 && used < 100,
          "a skill is used no more often than the taps can fill the gauge (" + std::to_string(used) + " of 100 taken)");
}

void forgedEventAndDojoResults(const Target& target) {
    Player p(target);
    if (!p.make()) return check(false, "a player for the forged event and dojo results");
    const std::string season = dojoSeason(p);
    const Holdings before = holdings(p);
    rapidjson::Document info;
    const auto level = [&] {
        p.post("/eventDojo/getDojoInfo", "\"eventId\":\"" + season + "\"", &info);
        return info.HasMember("dojoLevel") ? info["dojoLevel"].GetInt() : -99;
    };
    int dojoLevel = -99;  // as the first start enters it
    struct Map {
        const char* what;
        std::string start, result, eventId;
    };
    const Map maps[] = {
        {"event", "/eventArea/eventStagePlay", "/eventArea/setPlayEventStageResult", "ev001"},
        {"dojo", "/eventDojo/dojoStagePlay", "/eventDojo/dojoStageResult", season},
    };
    for (const Map& m : maps) {
        const std::string open = "\"eventId\":\"" + m.eventId +
                                 "\",\"eventStageId\":" + (m.result.find("Dojo") == std::string::npos ? "1" : "0") +
                                 ",";
        rapidjson::Document started;
        if (p.post(m.start, open + PLAY_MEMBERS, &started) != 0) {
            check(false, std::string("a start of a ") + m.what + " play");
            continue;
        }
        if (m.result.find("Dojo") != std::string::npos) dojoLevel = level();
        // A refused result leaves its play open, so one play takes every forgery.
        const int stageId = started.HasMember("eventStageId") ? started["eventStageId"].GetInt() : 1;
        // Each with no more flags than its score earns, so only the ceiling can refuse it.
        const std::tuple<const char*, int64_t, int, int> forgeries[] = {{"skill coins", 100, 20, 0},
                                                                        {"ten million points", 10000000, 0, 1},
                                                                        {"the largest score", 2147483647, 0, 1}};
        for (const auto& [forged, score, coins, star] : forgeries) {
            Members result = resultMembers(started, "eventStagePlaySeq", "eventStageId", stageId, score, coins, star);
            result.insert(result.begin(), {"eventId", "\"" + m.eventId + "\""});
            check(p.post(m.result, joined(result)) == 10009,
                  std::string("a digested forged ") + m.what + " result is refused: " + forged);
        }
        // Two of an item: the second is bought whatever the stock holds.
        for (const char* item : {"[301,301]", "[304,304]"}) {
            const std::string start = open + "\"useCommodityIdList\":" + item +
                                      ",\"movieCommodityIdList\":[],\"discountFlg\":1,"
                                      "\"langId\":3,\"forcePlayFlg\":1";
            check(p.post(m.start, start) == 10015,
                  std::string("a sale price outside a sale is refused on the ") + m.what + " map: " + item);
        }
    }
    check(p.post("/eventArea/eventBuyCommodity",
                 "\"eventId\":\"ev001\",\"eventStagePlaySeq\":-1,\"commodityId\":304,"
                 "\"discountFlg\":1") == 10015,
          "a sale price outside a sale is refused in the event's shop");
    const Holdings after = holdings(p);
    check(after.coin == before.coin && after.ruby == before.ruby, "forged event and dojo results pay nothing");
    check(dojoLevel != -99 && level() == dojoLevel, "no forged dojo result raises a dan");
}

// A resend is answered with the stored answer, byte for byte, to its own caller only: another caller sending the
// same sequence number to the same path gets an answer of its own, charged to it.
void resendsStayWithTheirCaller(const Target& target) {
    // Before a login no caller is known: the same bytes from two callers make two accounts.
    const std::string login =
        "{\"clientVersion\":\"1.0.3\",\"masterVersion\":\"\",\"osType\":2,\"userKey\":\"\","
        "\"eventCode\":\"\",\"friendCode\":\"\",\"commSeq\":1,\"clientDate\":0,"
        "\"playerId\":\"\",\"token\":\"\",\"dailyMissionIsValid\":0}";
    std::string made[2];
    for (std::string& id : made) {
        auto answer = target.client()->Post("/login/login", login, "application/json; charset=utf-8");
        rapidjson::Document doc;
        if (answer && answer->status == 200) doc.Parse(answer->body.c_str());
        if (doc.IsObject() && doc.HasMember("playerId") && doc["playerId"].IsString()) id = doc["playerId"].GetString();
    }
    check(!made[0].empty() && !made[1].empty() && made[0] != made[1],
          "the same login bytes from two callers make two accounts, not one answer twice");
    Player a(target), b(target);
    if (!a.make() || !b.make()) return check(false, "two players for the resends");
    // The second holds fewer coins, so that its answer cannot be the first's by chance.
    b.post("/commodity/buyCommodity", "\"stagePlaySeq\":-1,\"stageId\":-1,\"commodityId\":304,\"discountFlg\":0");
    const Holdings aBefore = holdings(a), bBefore = holdings(b);
    const std::string members = "\"stagePlaySeq\":-1,\"stageId\":-1,\"commodityId\":304,\"discountFlg\":0";
    const auto sendAt = [&](Player& who, int64_t seq, rapidjson::Document* answer) {
        const int64_t kept = who.seq;
        who.seq = seq - 1;
        const std::string raw = who.body(members);
        who.seq = kept;
        auto result = who.kept
                          ? who.kept->Post("/commodity/buyCommodity", raw, "application/json; charset=utf-8")
                          : target.client()->Post("/commodity/buyCommodity", raw, "application/json; charset=utf-8");
        if (answer && result && result->status == 200) answer->Parse(result->body.c_str());
        return result && result->status == 200 ? result->body : std::string();
    };
    const std::string first = sendAt(a, 900, nullptr);
    const std::string resent = sendAt(a, 900, nullptr);
    rapidjson::Document bAnswer;
    const std::string other = sendAt(b, 900, &bAnswer);
    check(!first.empty() && resent == first, "a resend gets its caller's stored answer byte for byte");
    check(!other.empty() && other != first, "another caller's same sequence number gets an answer of its own");
    const Holdings aAfter = holdings(a), bAfter = holdings(b);
    check(aAfter.coin == aBefore.coin - 1000 && bAfter.coin == bBefore.coin - 1000,
          "the resend is charged once and the other caller's request to itself (" +
              std::to_string(aBefore.coin - aAfter.coin) + " and " + std::to_string(bBefore.coin - bAfter.coin) +
              " coins)");
    check(bAnswer.IsObject() && bAnswer.HasMember("coin") && bAnswer["coin"].GetInt64() == bAfter.coin,
          "the other caller's answer tells its own balance");
}

// A plain TCP connection from a loopback address; -1 when it could not be made.
int connectFrom(const Target& target, const char* source) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{}, to{};
    from.sin_family = to.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    to.sin_port = htons(static_cast<uint16_t>(target.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the peer has closed the connection, waiting at most the given time for it.
bool closedWithin(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    char byte;
    return ::poll(&p, 1, ms) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0;
}

// A client that finishes its handshake and then drips a request a byte at a time. It counts the bytes it got
// through before the server cut it; a server without a deadline would take the whole request.
struct DripResult {
    bool handshaken = false;
    size_t sent = 0, whole = 0;
};
DripResult drip(const Target& target, const char* source) {
    DripResult result;
    const std::string request =
        "POST /master/getMasterVersion HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/json\r\nContent-Length: 400\r\n\r\n" +
        std::string(400, ' ');  // 512 bytes
    result.whole = request.size();
    const int fd = connectFrom(target, source);
    if (fd < 0) return result;
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(context, target.certificate().c_str(), nullptr);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    result.handshaken = SSL_connect(ssl) == 1;
    // A byte at least every 100 ms: the whole request takes five times the server's deadline at that pace. The
    // wait ends early when the server hangs up, which data it sent after the handshake does not hide.
    while (result.handshaken && result.sent < request.size()) {
        if (SSL_write(ssl, request.data() + result.sent, 1) != 1) break;
        ++result.sent;
        pollfd p{fd, POLLRDHUP, 0};
        if (::poll(&p, 1, 100) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) break;
    }
    SSL_free(ssl);
    SSL_CTX_free(context);
    ::close(fd);
    return result;
}

// Two hundred idle connections from one address and a client dripping its request from another stop no one: the
// crowding address keeps a bounded share of the server, the dripping client is cut at its deadline, and a client
// of a third address is answered meanwhile.
void crowdedConnections(const Target& target) {
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) {
        const int fd = connectFrom(target, "127.0.0.1");
        if (fd >= 0) idle.push_back(fd);
    }
    check(idle.size() == 200, "two hundred idle connections are open");
    DripResult dripped;
    std::thread dripping([&] { dripped = drip(target, "127.0.0.3"); });
    othersAreServed(target, "two hundred idle connections and a dripping client");
    dripping.join();
    check(dripped.handshaken && dripped.sent > 0 && dripped.sent < dripped.whole,
          "a client dripping its request is cut before it is whole (" + std::to_string(dripped.sent) + " of " +
              std::to_string(dripped.whole) + " bytes)");
    size_t closed = 0;
    for (int fd : idle) closed += closedWithin(fd, 0) ? 1 : 0;
    check(closed >= 100, "most idle connections of the crowding address were closed (" + std::to_string(closed) +
                             " of " + std::to_string(idle.size()) + ")");
    for (int fd : idle) ::close(fd);
}

// Purchases sent at once by many connections are each charged, and never below nothing.
void concurrentPurchases(const Target& target) {
    Player p(target);
    if (!p.make()) return check(false, "a player for the concurrent purchases");
    const int64_t coins = p.holding("coin");
    std::vector<std::string> bodies;
    for (int i = 0; i < 24; ++i) {
        bodies.push_back(
            p.body("\"stagePlaySeq\":-1,\"stageId\":-1,\"commodityId\":304,\"rateId\":-1,\"discountFlg\":0"));
    }
    bodies.push_back(bodies.front());  // a resend of the first, racing it
    std::atomic<int> bought{0}, refused{0};
    std::vector<std::thread> racing;
    for (const std::string& b : bodies) {
        racing.emplace_back([&, b] {
            auto own = target.client();
            const int code = p.send("/commodity/buyCommodity", b, nullptr, own.get());
            (code == 0 ? bought : refused) += 1;
        });
    }
    for (std::thread& t : racing) t.join();
    const int64_t after = p.holding("coin");
    check(after >= 0, "racing purchases leave no negative balance");
    // The resend is answered again without a second charge, so at most one fewer purchase is charged.
    check(after == coins - 1000 * (bought - 1) || after == coins - 1000 * bought,
          "racing purchases are each charged once (" + std::to_string(bought) + " bought, " + std::to_string(refused) +
              " refused, " + std::to_string(coins - after) + " coins charged)");
}

// A player's key and tokens, as a client holds them after a refresh whose answer is kept for a resend and an error
// report that quotes them.
std::vector<std::string> secretsInPlay(const Target& target) {
    Player p(target);
    if (!p.make()) {
        check(false, "a player for the secrets at rest");
        return {};
    }
    std::vector<std::string> secrets = {p.key, p.token};
    rapidjson::Document answer;
    check(p.post("/login/refreshToken", "\"userKey\":\"" + p.key + "\"", &answer) == 0, "a token is refreshed");
    if (answer.IsObject() && answer.HasMember("token") && answer["token"].IsString()) {
        p.token = answer["token"].GetString();
        secrets.push_back(p.token);
    }
    check(p.post("/report/sendErrorReport", "\"userKey\":\"" + p.key + "\",\"playerId\":\"" + p.id +
                                                "\",\"errorInfo\":\"quoting " + p.key + " and " + p.token + "\"") == 0,
          "an error report quoting a key and a token is taken");
    return secrets;
}

// Neither the state, its journal nor the server's log holds a key or token in the clear.
void noSecretAtRest(const Target& target, const std::vector<std::string>& secrets) {
    std::string files;
    for (const char* name : {"state.sqlite", "state.sqlite-wal", "server.log"}) {
        std::ifstream in(target.dir() / name, std::ios::binary);
        files += std::string(std::istreambuf_iterator<char>(in), {});
    }
    int found = 0;
    for (const std::string& secret : secrets) found += files.find(secret) != std::string::npos ? 1 : 0;
    check(!secrets.empty() && found == 0, "the state and the log keep no key or token in the clear (" +
                                              std::to_string(found) + " of " + std::to_string(secrets.size()) +
                                              " found)");
}

// Callers without a token or key fill nothing without bound: reports without a player keep a bounded share of the
// state, and a flood of logins without a key stops making accounts while a player's own key still logs in.
void boundedAnonymousCallers(const Target& target, Player& known) {
    Player anonymous(target);
    const std::string text(100000, 'r');
    int taken = 0;
    for (int i = 0; i < 300; ++i) {
        taken += anonymous.post("/report/sendErrorReport", "\"userKey\":\"\",\"errorInfo\":\"" + text + "\"") == 0;
    }
    check(taken == 300, "error reports without a token are taken (" + std::to_string(taken) + " of 300)");
    int made = 0, code = 0;
    while (code == 0 && made < 1000) {
        Player newcomer(target);
        code = newcomer.post("/login/login", "\"clientVersion\":\"1.0.3\",\"osType\":2,\"userKey\":\"\"");
        made += code == 0 ? 1 : 0;
    }
    const bool refused = code == static_cast<int>(localserver::ResultCode::ServerError);
    check(refused, "logins without a key stop making accounts (" + std::to_string(made) + " made)");
    Player again(target);
    check(again.login(known.key) && again.id == known.id, "a player's own key logs in while new accounts are refused");
}

void soundState(Target& target) {
    check(target.stop(), "the server ran until it was told to stop");
    const fs::path state = target.dir() / "state.sqlite";
    struct stat st {};
    check(::stat(state.c_str(), &st) == 0 && (st.st_mode & 077) == 0, "the state is its owner's alone");
    check(::stat((target.dir() / "server-key.pem").c_str(), &st) == 0 && (st.st_mode & 077) == 0,
          "the key is its owner's alone");
    sqlite3* db = nullptr;
    std::string integrity, guessable = "none", plainSignIns = "none";
    int64_t keysInReports = 0, reportBytes = -1;
    if (sqlite3_open(state.c_str(), &db) == SQLITE_OK) {
        const auto first = [&](const char* sql) {
            sqlite3_stmt* stmt = nullptr;
            std::string value;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(stmt, 0);
                value = text ? reinterpret_cast<const char*>(text) : "";
            }
            sqlite3_finalize(stmt);
            return value;
        };
        integrity = first("PRAGMA integrity_check");
        guessable = first("SELECT COUNT(*) FROM players WHERE user_key LIKE 'companion-%'");
        plainSignIns = first("SELECT COUNT(*) FROM links WHERE account LIKE '%.%'");
        reportBytes = std::stoll("0" + first("SELECT SUM(length(text)) FROM error_reports"));
        keysInReports = std::stoll(
            "0" + first("SELECT COUNT(*) FROM error_reports e JOIN players p ON instr(e.text, p.user_key) > 0"));
    }
    sqlite3_close(db);
    check(integrity == "ok", "PRAGMA integrity_check holds (" + integrity + ")");
    check(guessable == "0", "no account keeps a key made of its id");
    check(plainSignIns == "0", "no account link keeps its sign-in in the clear");
    check(keysInReports == 0, "no error report keeps a user key");
    check(reportBytes >= 0 && reportBytes < (1 << 20),
          "thirty megabytes of reports leave under a megabyte (" + std::to_string(reportBytes) + " bytes)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_MIPOMIPO_SERVER\n", argv[0]);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/mipo-attack-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 2;
    const fs::path dir(pattern);
    try {
        Target target(argv[1], dir);
        deepAndHugeBodies(target);
        wrongTypesAndNumbers(target);
        forgedResults(target);
        forgedDiscounts(target);
        forgedContinues(target);
        forgedEventAndDojoResults(target);
        spoiledMembers(target);
        resendsStayWithTheirCaller(target);
        guessedKeys(target);
        linkedSignIns(target);
        crowdedConnections(target);
        concurrentPurchases(target);
        othersAreServed(target, "every attack");
        Player known(target);
        check(known.make(), "a player for the anonymous callers");
        const std::vector<std::string> secrets = secretsInPlay(target);
        boundedAnonymousCallers(target, known);
        soundState(target);
        noSecretAtRest(target, secrets);
    } catch (const std::exception& error) {
        check(false, std::string("the attack ran: ") + error.what());
    }
    fs::remove_all(dir);
    std::printf("%s: %d failed\n", failures == 0 ? "passed" : "FAILED", failures);
    return failures == 0 ? 0 : 1;
}
