// The friend-invite campaign: who invited whom, what each invitation brings both players, and what each is told.
// An invitation is filed when the invitee's account is made and settled at the invitee's first nickname: it then
// takes the next number among the inviter's invitations, the two become friends when both lists have room, and
// the rewards go to both gift boxes. The count bonuses stop at the campaign's invite count; the invitation
// rewards do not.
#include <optional>

#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace {

// What the campaign's notices tell of the friendship; 4 tells nothing new.
enum InviteFriendStatus : int {
    UNSETTLED = 0,
    INVITER_LIST_FULL = 1,
    INVITEE_LIST_FULL = 2,
    BECAME_FRIENDS = 3,
    ALREADY_FRIENDS = 4
};
// The reward rows of a campaign: a bonus for reaching an invite count, the inviter's reward for the invitation
// with that number, and the invitee's reward for joining.
enum InviteRewardType : int { COUNT_BONUS = 1, PER_INVITATION = 2, JOINING = 3 };

struct Reward {
    int commodityId = 0, paramId = 0, amount = 0;
};

struct Campaign {
    std::string eventId;
    int inviteCount = 0;
};

// The campaign in force: of those started, the one whose id sorts last.
std::optional<Campaign> activeCampaign(const Call& call) {
    std::optional<Campaign> active;
    for (const Json& row : call.world.masterData()["MastEventInvite"].GetArray()) {
        if (row["startDate"].GetInt64() >= call.now) continue;
        std::string id = row["eventId"].GetString();
        if (!active || id > active->eventId) active = Campaign{id, row["inviteCount"].GetInt()};
    }
    return active;
}

std::optional<Reward> reward(const Call& call, const std::string& eventId, InviteRewardType type, int inviteCount) {
    for (const Json& row : call.world.masterData()["MastEventInviteReward"].GetArray()) {
        if (eventId == row["eventId"].GetString() && row["rewardType"].GetInt() == type &&
            row["inviteCount"].GetInt() == inviteCount) {
            return Reward{row["commodityId"].GetInt(), row["paramId"].GetInt(), row["amount"].GetInt()};
        }
    }
    return std::nullopt;
}

// An invitation pays the inviter what the row of the highest invite count up to its number names, so the last
// row goes on paying past the campaign's count.
std::optional<Reward> invitationReward(const Call& call, const std::string& eventId, int ordinal) {
    for (int count = ordinal; count > 0; --count) {
        if (auto r = reward(call, eventId, PER_INVITATION, count)) return r;
    }
    return std::nullopt;
}

void giveReward(Call& call, const std::string& to, const std::optional<Reward>& r, const std::string& from) {
    if (r) sendGift(call, to, GiftType::Invitation, r->commodityId, r->paramId, r->amount, from);
}

bool friends(Call& call, const std::string& a, const std::string& b) {
    return call.db
        .number("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ? AND status = ?", a, b, int{FRIENDS})
        .has_value();
}

// The friendship an invitation makes, or why it waits.
int befriendInvited(Call& call, const std::string& inviter, const std::string& invitee, int listsFull) {
    if (friends(call, inviter, invitee)) return ALREADY_FRIENDS;
    if (listsFull != UNSETTLED) return listsFull;
    if (friendCount(call, inviter) >= friendLimit(call, inviter)) return INVITER_LIST_FULL;
    if (friendCount(call, invitee) >= friendLimit(call, invitee)) return INVITEE_LIST_FULL;
    befriend(call, inviter, invitee);
    return BECAME_FRIENDS;
}

void add(Json& row, const char* name, int64_t value, Allocator& a) {
    row.AddMember(Json(name, a), Json(value), a);
}
void add(Json& row, const char* name, const std::string& value, Allocator& a) {
    row.AddMember(Json(name, a), text(value, a), a);
}

// The other player of an invitation as the notices show them, with the reward the invitation brought.
Json personRow(Call& call, const std::string& playerId, int friendStatus, const std::optional<Reward>& r) {
    Allocator& a = call.a();
    Json row = object();
    Query q = call.db.query("SELECT user_name, picture_id, title_id FROM players WHERE player_id = ?", playerId);
    const bool found = q.next();
    add(row, "playerId", playerId, a);
    add(row, "playerName", found ? q.text(0) : std::string(), a);
    add(row, "pictureId", found ? q.i64(1) : 1, a);
    add(row, "facebookFlg", 0, a);
    add(row, "facebookPictureUrl", std::string(), a);
    add(row, "titleId", found ? q.i64(2) : 0, a);
    add(row, "friendStatus", friendStatus, a);
    const Reward given = r.value_or(Reward{});
    add(row, "commodityId", given.commodityId, a);
    add(row, "paramId", given.paramId, a);
    add(row, "amount", given.amount, a);
    return row;
}

// Settles one filed invitation; returns the friend status it settled with.
int settle(Call& call, const std::string& invitee, const std::string& inviter, const Campaign& campaign,
           int listsFull) {
    const int ordinal = static_cast<int>(
        call.db
            .number("SELECT COALESCE(MAX(ordinal), 0) FROM invites WHERE inviter_id = ? AND event_id = ?", inviter,
                    campaign.eventId)
            .value_or(0) +
        1);
    const int status = befriendInvited(call, inviter, invitee, listsFull);
    call.db.run("UPDATE invites SET ordinal = ?, friend_status = ? WHERE invitee_id = ? AND event_id = ?", ordinal,
                status, invitee, campaign.eventId);
    giveReward(call, inviter, invitationReward(call, campaign.eventId, ordinal), invitee);
    if (ordinal <= campaign.inviteCount) {
        giveReward(call, inviter, reward(call, campaign.eventId, COUNT_BONUS, ordinal), invitee);
    }
    giveReward(call, invitee, reward(call, campaign.eventId, JOINING, 1), inviter);
    return status;
}

}  // namespace

bool fileInvitation(Call& call, const std::string& inviteeId, const std::string& inviterCode, int listsFull) {
    const std::optional<Campaign> campaign = activeCampaign(call);
    if (!campaign || inviterCode.empty()) return false;
    auto inviter = call.db.text("SELECT player_id FROM players WHERE friend_code = upper(?) AND made = 1", inviterCode);
    if (!inviter || *inviter == inviteeId) return false;
    call.db.run("INSERT OR IGNORE INTO invites (invitee_id, inviter_id, event_id, lists_full) VALUES (?, ?, ?, ?)",
                inviteeId, *inviter, campaign->eventId,
                listsFull == INVITER_LIST_FULL || listsFull == INVITEE_LIST_FULL ? listsFull : 0);
    return true;
}

void claimWaitingInvitation(Call& call, const std::string& newPlayerId) {
    call.db.run("UPDATE invites SET invitee_id = ? WHERE invitee_id = ''", newPlayerId);
}

void putInviter(Call& call) {
    Json list = array();
    const std::optional<Campaign> campaign = activeCampaign(call);
    Query q = call.db.query(
        "SELECT inviter_id, lists_full FROM invites WHERE invitee_id = ? AND event_id = ? AND ordinal = 0",
        call.playerId, campaign ? campaign->eventId : std::string());
    if (campaign && q.next()) {
        const std::string inviter = q.text(0);
        const int status = settle(call, call.playerId, inviter, *campaign, q.i32(1));
        Json row = personRow(call, inviter, status, reward(call, campaign->eventId, JOINING, 1));
        row.AddMember("eventId", text(campaign->eventId, call.a()), call.a());
        list.PushBack(row, call.a());
    }
    call.put("inviteDataList", std::move(list));
}

void putInvitations(Call& call) {
    Json list = array();
    const std::optional<Campaign> campaign = activeCampaign(call);
    if (!campaign) {
        call.put("inviteDataList", std::move(list));
        return;
    }
    Allocator& a = call.a();
    Json players = array(), bonuses = array();
    for (Query q = call.db.query("SELECT invitee_id, ordinal, friend_status FROM invites WHERE inviter_id = ? AND "
                                 "event_id = ? AND ordinal > 0 AND told = 0 ORDER BY ordinal",
                                 call.playerId, campaign->eventId);
         q.next();) {
        const int ordinal = q.i32(1);
        Json row = personRow(call, q.text(0), q.i32(2), invitationReward(call, campaign->eventId, ordinal));
        add(row, "inviteCount", ordinal, a);
        players.PushBack(row, a);
        const std::optional<Reward> bonus = reward(call, campaign->eventId, COUNT_BONUS, ordinal);
        if (ordinal > campaign->inviteCount || !bonus) continue;
        Json b = object();
        add(b, "inviteCount", ordinal, a);
        add(b, "commodityId", bonus->commodityId, a);
        add(b, "paramId", bonus->paramId, a);
        add(b, "amount", bonus->amount, a);
        bonuses.PushBack(b, a);
    }
    // Each invitation is told once; the notices send nothing back.
    call.db.run("UPDATE invites SET told = 1 WHERE inviter_id = ? AND event_id = ? AND ordinal > 0", call.playerId,
                campaign->eventId);
    Json element = object();
    add(element, "eventId", campaign->eventId, a);
    add(element, "inviteCount",
        call.db
            .number("SELECT COUNT(*) FROM invites WHERE inviter_id = ? AND event_id = ? AND ordinal > 0", call.playerId,
                    campaign->eventId)
            .value_or(0),
        a);
    element.AddMember("invitePlayerList", players, a);
    element.AddMember("achievementRewardList", bonuses, a);
    list.PushBack(element, a);
    call.put("inviteDataList", std::move(list));
}

}  // namespace localserver
