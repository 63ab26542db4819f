// Server address, login, token refresh, the handshake and error reports.
#include <cctype>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {

// A new account: a nine-digit player id, the six-character friend code others search it by, and the key the
// client keeps. Id and code are public and are spread from the count of accounts so far, so a fresh server hands
// out the same ones in the same order and a script's pictures of it repeat; only the key is secret, and it is
// random, and the state keeps only its digest.
std::string createAccount(Call& call, std::string* userKey) {
    const uint64_t accounts = static_cast<uint64_t>(call.db.number("SELECT COUNT(*) FROM players").value_or(0));
    for (uint64_t attempt = 0; attempt < 20; ++attempt) {
        std::string id = std::to_string(100000000 + ((accounts + attempt + 1) * 2654435761ULL) % 900000000);
        std::string code = friendCodeOf(accounts + attempt + 1);
        if (call.db.number("SELECT 1 FROM players WHERE player_id = ? OR friend_code = ?", id, code)) continue;
        const std::string key = randomHex(16);
        call.db.run("INSERT INTO players (player_id, user_key, friend_code, created) VALUES (?, ?, ?, ?)", id,
                    secretDigest(key), code, call.now);
        if (userKey) *userKey = key;
        return id;
    }
    throw Refusal(ResultCode::ServerError, "no free player id");
}

namespace {

// The campaigns a link can name: one running, which gives a piece once to each player, and one over.
struct Campaign {
    const char* code;
    bool running;
    int pieceId;
};
constexpr Campaign CAMPAIGNS[] = {{"mipo_spring", true, 12}, {"mipo_winter", false, 0}};
enum CampaignStatus : int { NO_CAMPAIGN = 0, CAMPAIGN_GIVEN = 1, CAMPAIGN_OVER = 2 };

// What the link's campaign code brings a player who has started playing; an unknown code or one already used
// brings nothing.
void putCampaignOutcome(Call& call, const std::string& code, bool made) {
    Json rewards = array();
    int status = NO_CAMPAIGN;
    const Campaign* campaign = nullptr;
    for (const Campaign& c : CAMPAIGNS) {
        if (code == c.code) campaign = &c;
    }
    if (made && campaign && !campaign->running) {
        status = CAMPAIGN_OVER;
    } else if (made && campaign &&
               !call.db.number("SELECT 1 FROM campaign_claims WHERE player_id = ? AND code = ?", call.playerId, code)) {
        Wallet w = wallet(call);
        grant(call, w, World::PIECE, campaign->pieceId, 1);
        saveWallet(call, w);
        call.db.run("INSERT INTO campaign_claims (player_id, code) VALUES (?, ?)", call.playerId, code);
        Json reward = object();
        reward.AddMember("commodityId", static_cast<int>(World::PIECE), call.a());
        reward.AddMember("paramId", campaign->pieceId, call.a());
        reward.AddMember("amount", 1, call.a());
        rewards.PushBack(reward, call.a());
        status = CAMPAIGN_GIVEN;
    }
    // The campaign logos are served with the resources, under etc/spget/<language>/<code>.png.
    call.put("bannerUrl", call.origin + LocalServer::RESOURCE_PATH);
    call.put("eventStatus", status);
    call.put("eventRewardList", std::move(rewards));
}

void login(Call& call) {
    call.str("clientVersion");
    call.i32("osType");
    std::string userKey = call.str("userKey");
    std::string playerId = playerOfKey(call.db, userKey).value_or("");
    if (playerId.empty()) {
        if (call.newAccounts && !call.newAccounts->take(call.now)) {
            throw Refusal(ResultCode::ServerError, "too many new accounts at once");
        }
        playerId = createAccount(call, &userKey);
        // An invitation filed ahead for the next newcomer comes first; else the inviter's code the login carries.
        claimWaitingInvitation(call, playerId);
        fileInvitation(call, playerId, call.strOr("friendCode", ""), 0);
    }
    const std::string token = newToken(call, playerId);
    const bool made = call.db.number("SELECT made FROM players WHERE player_id = ?", playerId).value_or(0) != 0;
    call.playerId = playerId;
    call.put("playerId", playerId);
    call.put("token", token);
    call.put("userKey", userKey);
    putCampaignOutcome(call, call.strOr("eventCode", ""), made);
    call.put("newPlayerFlg", made ? 0 : 1);
    call.put("clientIp", std::string("127.0.0.1"));
    Json config = array();
    const std::string rubyShopRubies = std::to_string(World::RUBY_SHOP_VIDEO_RUBIES);
    const std::string adStageRate = std::to_string(call.adStageRate);
    for (auto [name, value] :
         {std::pair{"MONTHLY_BEST", "ON"}, std::pair{"GACHA_RATE_ADMIN_CHANGE", "OFF"},
          std::pair{"ad.bottomshop.ruby", rubyShopRubies.c_str()}, std::pair{"ad.stage.rate", adStageRate.c_str()}}) {
        Json row = object();
        row.AddMember("configName", text(name, call.a()), call.a());
        row.AddMember("configString", text(value, call.a()), call.a());
        config.PushBack(row, call.a());
    }
    call.put("configList", std::move(config));
    putMaintenancePlan(call);
}

}  // namespace

void putMaintenancePlan(Call& call) {
    Json plans = array();
    if (call.maintenancePlan != 0) {
        Json plan = object();
        plan.AddMember("startDate", call.maintenancePlan, call.a());
        plans.PushBack(plan, call.a());
    }
    call.put("maintenancePlanList", std::move(plans));
}

namespace {

void serverUrl(Call& call) {
    call.str("clientVersion");
    call.put("serverUrl", call.origin);
    call.put("resourceUrl", call.origin + "/resource");
    call.put("tapjoyPlacement", std::string());
    call.put("controlParam", 0);
}

void refreshToken(Call& call) {
    std::string userKey = call.str("userKey");
    auto owner = playerOfKey(call.db, userKey);
    if (!owner || *owner != call.playerId) throw Refusal(ResultCode::LoginAgain, "user key of another player");
    call.put("playerId", call.playerId);
    call.put("token", newToken(call, call.playerId));
}

void handshake(Call& call) {
    call.i32("ignoreMaintenance");
}

// A report may come before login, so it needs no token. It names its player only when it brings that player's key,
// keeps neither the key it brings nor its account's token (not even quoted in its text), and the table keeps only
// the latest reports.
constexpr size_t MAX_REPORT_TEXT = 2000;
constexpr int64_t KEPT_REPORTS = 200;
constexpr size_t TOKEN_DIGITS = 32;

void hideAll(std::string& text, const std::string& secret) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 1)) {
        text.replace(at, secret.size(), "[hidden]");
    }
}

// The state knows the reporter's token by its digest only: every run of hex digits of a token's length that has
// that digest is hidden.
void hideToken(std::string& text, const std::string& tokenDigest) {
    if (tokenDigest.empty()) return;
    std::vector<std::string> found;
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == at) {
            ++at;
            continue;
        }
        for (size_t from = at; from + TOKEN_DIGITS <= end; ++from) {
            const std::string run = text.substr(from, TOKEN_DIGITS);
            if (secretDigest(run) == tokenDigest) found.push_back(run);
        }
        at = end;
    }
    for (const std::string& token : found) hideAll(text, token);
}

void errorReport(Call& call) {
    const std::string key = call.strOr("userKey", "");
    const std::string named = call.strOr("playerId", "");
    std::string info = call.str("errorInfo").substr(0, MAX_REPORT_TEXT);
    std::string reporter;
    hideAll(info, key);
    if (const std::optional<std::string> owner = playerOfKey(call.db, key)) {
        if (*owner == named) reporter = *owner;
        hideToken(info, call.db.text("SELECT token FROM players WHERE player_id = ?", *owner).value_or(""));
    }
    call.db.run("INSERT INTO error_reports (player_id, at, text) VALUES (?, ?, ?)", reporter, call.now, info);
    call.db.run("DELETE FROM error_reports WHERE id <= (SELECT MAX(id) FROM error_reports) - ?", KEPT_REPORTS);
}

}  // namespace

std::vector<Route> loginRoutes() {
    return {
        {5, "/login/getServerUrl", 0, serverUrl},
        {6, "/login/login", 0, login},
        {7, "/login/loginForce", 0, login},
        {72, "/login/refreshToken", NeedsToken, refreshToken},
        {86, "/handshake/handshake", NeedsToken, handshake},
        {112, "/report/sendErrorReport", 0, errorReport},
    };
}

}  // namespace localserver

namespace localserver {

bool publisherLoginPasses(const std::string& app, const std::string& channel, const std::string& user,
                          const std::string& session) {
    if (app.empty() || channel.empty() || user.empty() || session.size() != 32) return false;
    for (char c : session)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace localserver
