// The local game server: HTTPS on loopback, its state in SQLite under a data folder. Started inside the game or
// alone by mipomipo-server; tests drive its clock and make its answers fail.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace localserver {

struct Options {
    std::string dataDir;  // state, certificate, maintenance notice
    int port = 0;         // 0: any free port
    std::string host = "127.0.0.1";
    std::string resourceDir;     // resource packs served under RESOURCE_PATH; empty: dataDir + "/resource"
    bool veteranPlayer = false;  // new players start with every area unlocked and pieces owned
    // The address clients reach the server by, which its answers name; empty: "https://HOST:PORT" of the above.
    // Clients speak to their server only over TLS, so any other address is refused at start (isHttpsUrl).
    std::string publicUrl;
    // How long a connection may take to bring a whole request, or to take its answer, before it is ended.
    int requestDeadlineMs = 10000;
};

// Whether `url` is an https address with a host (and at most a port, a path and a query after it).
bool isHttpsUrl(const std::string& url);

struct Started {
    int port = 0;
    std::string certificate;  // the PEM file a client must trust
    std::string baseUrl;      // "https://127.0.0.1:PORT"
};

// What the next answer does instead of the normal one.
struct Fault {
    enum class Kind {
        Http500,       // HTTP 500, nothing done
        Hang,          // waits delayMs, then answers normally
        Cut,           // does the work, then drops the connection in the middle of the answer
        ResultCode,    // answers with resultCode, nothing done
        SystemStatus,  // answers with systemStatus members merged in (a JSON object text), nothing done
        Garble,        // a resource pack: sends every byte of the file changed, as a corrupt copy would be
    };
    Kind kind = Kind::Http500;
    int delayMs = 0;
    int resultCode = 0;
    std::string systemStatus;
    // Only a request to this path; empty: the next request to any game path. A resource pack takes only a fault
    // that names it or RESOURCE_PATH.
    std::string path;
    int count = 1;  // how many answers in a row

    static Fault http500() { return make(Kind::Http500); }
    static Fault hang(int ms) {
        Fault f = make(Kind::Hang);
        f.delayMs = ms;
        return f;
    }
    static Fault cut() { return make(Kind::Cut); }
    static Fault garble() { return make(Kind::Garble); }
    static Fault withResultCode(int code) {
        Fault f = make(Kind::ResultCode);
        f.resultCode = code;
        return f;
    }
    static Fault withSystemStatus(std::string json) {
        Fault f = make(Kind::SystemStatus);
        f.systemStatus = std::move(json);
        return f;
    }
    Fault on(std::string onlyPath) const {
        Fault f = *this;
        f.path = std::move(onlyPath);
        return f;
    }

private:
    static Fault make(Kind kind) {
        Fault f;
        f.kind = kind;
        return f;
    }
};

// The publisher's login check as the desktop's library needs it: an account and a session of 32
// hexadecimal digits from a named channel and application pass.
// What the server holds of one player, with the clovers brought up to the server's clock: what a test compares the
// client's own figures with.
struct PlayerHoldings {
    std::string playerId;
    int coin = 0;
    int ruby = 0;
    int freeRuby = 0;
    int clover = 0;
    std::map<int, int> stars;  // the best star of each stage played, by stage id
    std::map<int, int> items;  // the stock of each item held, by commodity id
};

bool publisherLoginPasses(const std::string& app, const std::string& channel, const std::string& user,
                          const std::string& session);

class LocalServer {
public:
    static constexpr const char* LOGIN_CHECK_PATH = "/cp/user/paylog/checkLogin";
    static constexpr const char* MAINTENANCE_PATH = "/prd/rq7/maintenance.json";
    static constexpr const char* RESOURCE_PATH = "/resource/";

    LocalServer();
    ~LocalServer();

    // Opens the state, makes the certificate when missing and starts listening. Throws when it cannot.
    Started start(const Options& options);
    void stop();
    bool running() const;

    // The server clock: fixed at ms until changed again; follow() hands it to a clock of the host.
    void setClock(int64_t ms);
    void advanceClock(int64_t ms);
    void followClock(std::function<int64_t()> source);
    int64_t now() const;

    void injectFault(const Fault& fault);
    void clearFaults();
    // The injected answers still waiting for their request, each counted as often as it will answer.
    int pendingFaultCount() const;
    // From now on one game request in `oneIn` (0: none) fails with HTTP 500 or loses its answer after the work
    // is done, half each, picked by a sequence of its own from `seed`. Queued faults go first.
    void failAtRandom(int oneIn, uint32_t seed);
    // How many answers failAtRandom has spoiled so far.
    int randomFaultCount() const;

    // Every player made so far, in the order they were made.
    std::vector<PlayerHoldings> holdings() const;

    // While on, the banner list carries the sample news banner (a pop-up page and an index row); off at
    // start, so that the map opens without a news page.
    void setNews(bool on);

    // While on, the world's trial is offered: its area shows the trial's airship until the player has cleared
    // its three stages, which earns a skip ticket. Off at start, so that the maps open without it.
    void setTrial(bool on);
    // The per cent chance, told with the next logins, that a stage result offers a reward video; 0 at start, so
    // that results open without the offer.
    void setAdStageRate(int percent);

    // While on, every answer lists the sample pack sales and the catalogue offers their pack (a new master
    // version, so that the game loads it); off at start, so that the map opens without pack news.
    void setPacks(bool on);
    // Records a store purchase of the sale's pack for every player made so far, as the store would report
    // it: the store itself is not part of this server. A sale already bought out stays at its limit.
    void recordPackPurchase(const std::string& packSaleId);

    // Records a play of the sample event's stage, or of a normal stage, for every player made so far, as if
    // each had played it, so that a script reaches a state without playing every stage before it.
    void setEventStageStar(int eventStageId, int star);
    void setStageStar(int stageId, int star);
    // Sets the clovers of every player made so far (0 to the cap), the next one a full recovery period away,
    // as if each had spent them on stages.
    void setClovers(int clovers);
    // Ranks every player made so far at `rank` (1 is the top) of the running fest's term 1 to 3 once that term is
    // over, by the score the player is recorded with, as if each had played the term's stage to it.
    void setFestTermRank(int term, int rank);

    // The maintenance notice that the client reads before it logs in; an empty text takes it down.
    void setMaintenanceText(const std::string& text);
    // A maintenance announced to start at that server time (ms), told with the login and every later answer;
    // 0 takes it back.
    void setMaintenancePlan(int64_t startMs);
    // Every gift taken from now on is refused with that gift result (a map key still waiting, a piece before its
    // book), naming `untilMs` as the end of the wait; 0 takes it back.
    void setGiftRefusal(int code, int64_t untilMs);
    // Puts a gift of that kind into the box of every player made so far, from `fromPlayer` when it is set, so
    // that a script reaches a box the sample world does not hand out.
    void sendGiftToAll(int type, int commodityId, int paramId, int amount, int mapId, const std::string& fromPlayer);
    // The offer wall pays every player made so far: the reward goes to each gift box, and each player's next
    // offer-wall list names it once. The wall itself is not part of this server.
    void payOfferwallToAll(int commodityId, int amount);
    // Files the next new account as invited by the player with that friend code in the running invite campaign;
    // `listsFull` 1 or 2 has the friendship wait on the inviter's or the newcomer's full list. False when no
    // campaign runs or no player has that code.
    bool inviteNextNewcomer(const std::string& inviterCode, int listsFull);
    // A computer-run newcomer named `name` joins as invited by the player with that friend code and sets its
    // nickname, which settles the invitation; `listsFull` as above. Returns the newcomer's id, empty when the
    // invitation could not be filed.
    std::string addInvitedNewcomer(const std::string& inviterCode, const std::string& name, int listsFull);

    // The body of the last request to the path that was accepted (answered with result 0), or empty.
    std::string lastAccepted(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace localserver
