// mipomipo-attack-server: starts a real mipomipo-server in a fresh folder and attacks it on loopback as a hostile
// client would: deep and huge bodies on every path, wrong types and numbers out of range in every member, forged
// results and discounts, guessed keys and tokens, a hundred idle connections and purchases racing each other. It
// checks that the server keeps answering others, grants nothing forged, and leaves a sound, private state.
// Usage: mipomipo-attack-server PATH_TO_MIPOMIPO_SERVER
#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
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
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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

    std::unique_ptr<httplib::SSLClient> client() const {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
        c->set_ca_cert_path(certificate_);
        c->enable_server_certificate_verification(true);
        c->set_connection_timeout(5);
        c->set_read_timeout(5);
        c->set_tcp_nodelay(true);
        return c;
    }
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
    explicit Player(const Target& at) : target(at) {}
    const Target& target;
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
            kept = target.client();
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

// Another client is still answered at once.
void othersAreServed(const Target& target, const std::string& after) {
    Player other(target);
    const auto start = std::chrono::steady_clock::now();
    const bool served = other.make() && other.holding("coin") >= 0;
    check(served && std::chrono::steady_clock::now() - start < std::chrono::seconds(3),
          "another client is served after " + after);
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

void idleConnections(const Target& target) {
    std::vector<int> idle;
    for (int i = 0; i < 100; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(target.port()));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
            idle.push_back(fd);
        else
            ::close(fd);
    }
    check(idle.size() == 100, "a hundred idle connections are open");
    othersAreServed(target, "a hundred idle connections");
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

void soundState(Target& target) {
    check(target.stop(), "the server ran until it was told to stop");
    const fs::path state = target.dir() / "state.sqlite";
    struct stat st {};
    check(::stat(state.c_str(), &st) == 0 && (st.st_mode & 077) == 0, "the state is its owner's alone");
    check(::stat((target.dir() / "server-key.pem").c_str(), &st) == 0 && (st.st_mode & 077) == 0,
          "the key is its owner's alone");
    sqlite3* db = nullptr;
    std::string integrity, guessable = "none", plainSignIns = "none";
    int64_t keysInReports = 0;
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
        keysInReports = std::stoll(
            "0" + first("SELECT COUNT(*) FROM error_reports e JOIN players p ON instr(e.text, p.user_key) > 0"));
    }
    sqlite3_close(db);
    check(integrity == "ok", "PRAGMA integrity_check holds (" + integrity + ")");
    check(guessable == "0", "no account keeps a key made of its id");
    check(plainSignIns == "0", "no account link keeps its sign-in in the clear");
    check(keysInReports == 0, "no error report keeps a user key");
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
        guessedKeys(target);
        linkedSignIns(target);
        idleConnections(target);
        concurrentPurchases(target);
        othersAreServed(target, "every attack");
        soundState(target);
    } catch (const std::exception& error) {
        check(false, std::string("the attack ran: ") + error.what());
    }
    fs::remove_all(dir);
    std::printf("%s: %d failed\n", failures == 0 ? "passed" : "FAILED", failures);
    return failures == 0 ? 0 : 1;
}
