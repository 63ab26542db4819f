// What every path of the game protocol shares: result codes, the request in hand, refusals and the route table.
#pragma once

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace localserver {

class Store;
class World;

// The codes the client knows how to answer; anything else it shows as an undefined error.
enum class ResultCode : int {
    Ok = 0,
    ShopChanged = 10015,  // price, stock or balance no longer match what the client saw
    PriceChanged = 10016,
    StockChanged = 10017,
    InvalidRequest = 10009,
    DeletedPlayer = 10022,
    CloverOverflow = 10101,
    EventEnded = 10902,
    GachaSoldOut = 11001,
    GachaOutOfTerm = 11002,
    BoxGachaComplete = 11101,
    FestTermEnded = 12002,
    FestBarred = 12004,
    FriendAlreadyOffered = 50003,
    FriendNotFound = 50005,
    FriendChanged = 50007,
    FriendLimit = 50017,
    FriendTargetLimit = 50018,
    MovieTooSoon = 60001,
    LoginAgain = 90002,
    NoOperationForLong = 90003,
    ServerError = 99999,
};

// Thrown by a handler to refuse a request: the transaction is rolled back and the answer carries the code.
struct Refusal : std::runtime_error {
    Refusal(ResultCode code, const std::string& why) : std::runtime_error(why), code(code) {}
    ResultCode code;
};

// How many accounts the server makes for callers who bring no key: a burst, then one a second of the server's
// clock, which tests set. A clock set back refills nothing.
class AccountBudget {
public:
    static constexpr double BURST = 100;
    bool take(int64_t nowMs) {
        if (last_)
            tokens_ = std::min(BURST, tokens_ + static_cast<double>(std::max<int64_t>(0, nowMs - *last_)) / 1000);
        if (!last_ || nowMs > *last_) last_ = nowMs;
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }

private:
    double tokens_ = BURST;
    std::optional<int64_t> last_;
};

using Json = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// One request being answered, inside its transaction.
struct Call {
    Store& db;
    const World& world;
    const Json& body;                      // the request object
    rapidjson::Document& out;              // the answer object; the envelope is added afterwards
    int64_t now;                           // the server clock, ms since the epoch
    std::string playerId;                  // empty for the paths that run before login
    bool veteran = false;                  // new players start with everything unlocked
    std::string origin;                    // the address clients reach the server by, from its settings
    bool news = false;                     // the sample news banner is published
    bool packs = false;                    // the sample pack sales are published
    bool trial = false;                    // the world's trial is offered to every player who has not finished it
    int adStageRate = 0;                   // the per cent chance that a stage result offers a reward video
    int64_t maintenancePlan = 0;           // the start of a maintenance announced ahead, ms; 0 for none
    int giftRefusal = 0;                   // a gift result every gift taken now is refused with; 0 for none
    int64_t giftRefusalUntil = 0;          // the date that refusal names, ms; 0 for none
    AccountBudget* newAccounts = nullptr;  // the server's budget of accounts for callers without a key

    Allocator& a() { return out.GetAllocator(); }

    // Request members; a missing or mistyped member refuses the request.
    int64_t i64(const char* name) const;
    int i32(const char* name) const;
    std::string str(const char* name) const;
    const Json& array(const char* name) const;
    int i32Or(const char* name, int fallback) const;
    int64_t i64Or(const char* name, int64_t fallback) const;
    std::string strOr(const char* name, const std::string& fallback) const;

    // Answer members.
    void put(const char* name, int64_t value);
    void put(const char* name, const std::string& value);
    void put(const char* name, Json&& value);
};

enum RouteFlags : unsigned {
    NeedsToken = 1u << 0,  // the paths after login: playerId and token must match
};

struct Route {
    int id;
    const char* path;
    unsigned flags;
    std::function<void(Call&)> handle;
};

// Each family of paths contributes its rows; the server joins them into one table.
std::vector<Route> loginRoutes();
std::vector<Route> masterRoutes();
std::vector<Route> playerRoutes();
std::vector<Route> stageRoutes();
std::vector<Route> shopRoutes();
std::vector<Route> festRoutes();
std::vector<Route> dojoRoutes();
std::vector<Route> gachaRoutes();
std::vector<Route> giftRoutes();
std::vector<Route> friendRoutes();
std::vector<Route> pieceRoutes();
std::vector<Route> missionRoutes();
std::vector<Route> bonusRoutes();
std::vector<Route> allAreaMissionRoutes();
std::vector<Route> eventRoutes();

std::vector<Route> allRoutes();

// A request nests objects and arrays a few levels at most; a deeper body is refused before it is parsed, so that no
// body can take the parser's stack.
constexpr int MAX_REQUEST_DEPTH = 32;
// Whether the JSON text opens more than `limit` objects and arrays inside one another (strings are skipped).
bool nestedDeeperThan(std::string_view text, int limit);

// Small JSON builders shared by the families.
Json object();
Json array();
Json text(const std::string& value, Allocator& a);
Json copyOf(const Json& value, Allocator& a);

}  // namespace localserver
