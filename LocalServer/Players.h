// The player's state as the families of paths share it: currencies, clovers, items, pieces and grants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Protocol.h"

namespace localserver {

struct CommodityFacts;

// Makes an account with its player id, friend code and key; returns the id, and the key through `userKey`, which
// only the answer carries: the state keeps its digest (Login.cpp).
std::string createAccount(Call& call, std::string* userKey = nullptr);

constexpr int64_t DAY_MS = 24LL * 3600 * 1000;

// The calendar day of a moment on the game's UTC+9 day.
int64_t gameDay(int64_t ms);
// The moment the calendar month of a moment began, on the game's UTC+9 day.
int64_t gameMonthStart(int64_t ms);
// Lower-case hex of raw bytes, two digits a byte.
std::string hexOf(const unsigned char* bytes, size_t size);
std::string sha256Hex(const std::string& data);
std::string randomHex(int bytes);

// User keys and login tokens are kept and compared as their digests, so that the state gives none of them away.
std::string secretDigest(const std::string& secret);
// The player a user key opens: the account's own key, or one handed over to a device that proved the account's
// sign-in and took it.
std::optional<std::string> playerOfKey(Store& db, const std::string& userKey);
// A fresh login token for the player, which replaces the one before; the state keeps its digest.
std::string newToken(Call& call, const std::string& playerId);
// An answer kept for resends may carry a token or a key, so it is kept sealed with a key made from the request
// itself, which only its sender holds. Opening fails on any other request or a changed seal.
std::string sealAnswer(const std::string& request, const std::string& answer);
std::optional<std::string> openAnswer(const std::string& request, const std::string& sealed);
// The code other players type to find a player: six capitals and digits, none that look alike, spread from a
// number without repeats, so that a fresh server hands out the same codes in the same order.
constexpr size_t FRIEND_CODE_LENGTH = 6;
std::string friendCodeOf(uint64_t n);

// Balances and their sums are kept in 64 bits, so that no sum wraps before it is checked against MAX_BALANCE.
struct Wallet {
    int64_t ruby = 0;
    int64_t freeRuby = 0;
    int64_t coin = 0;
    int64_t clover = 0;
    int64_t gachaPoint = 0;
    int64_t nextCloverTime = 0;
    int64_t unlimitedCloverEnd = 0;
};

// The most of any currency a player may hold: what the client reads as a number. A change that would leave a
// balance outside 0 to this is refused, and the request changes nothing.
constexpr int64_t MAX_BALANCE = 2147483647;

// Reads the player's currencies after bringing the clovers up to date with the clock.
Wallet wallet(Call& call);
void saveWallet(Call& call, const Wallet& w);

// Adds to a garden material's count, which the client reads like a balance: a count that would leave 0 to
// MAX_BALANCE is refused.
void addMaterials(Call& call, int materialId, int64_t amount);

int itemCount(Call& call, int commodityId);
void setItemCount(Call& call, int commodityId, int number);

// Charges a price in its currency (0 rubies, 10 coins, 20 gacha points); refuses when it cannot be paid.
void pay(Call& call, Wallet& w, int priceType, int price);

// Gives what a reward, gift or purchase names. Returns false when a holding limit leaves no room.
bool grant(Call& call, Wallet& w, int commodityId, int paramId, int amount);
bool ownsPiece(Call& call, int mipoId);

// Answer members: the currencies, "itemData" and the unlimited clover end.
void putWallet(Call& call, const Wallet& w);
rapidjson::Value itemData(Call& call);

// "playerMipo" and "mipoDeckList" rows of the player's pieces and formations.
rapidjson::Value pieceRow(Call& call, int mipoId);
rapidjson::Value pieceRows(Call& call);
rapidjson::Value deckRows(Call& call);

// "mipoGardeningList", "gardeningMaterialList" and "mipoBackgroundList".
void putGarden(Call& call);
// The default room 0 and the rooms won in the garden.
bool ownsRoom(Call& call, int mipoId);

// The whole player data document of "/player/getPlayerAllData".
void putPlayerDocument(Call& call);

// The player's cleared and playable stages.
int clearedStageCount(Call& call);
int lastUnlockedMap(Call& call);

// The keys an area's unlock takes, each with who gave it: a friend, or the reward video's marker.
constexpr const char* VIDEO_KEY_GIVER = "FROMWATCHVIDEO00000000000000DUMMYPLAYERID";
int unlockKeyCount(Call& call, int mapId);
void addUnlockKey(Call& call, int mapId, const std::string& fromPlayer, int64_t giftSeq);
void spendUnlockKeys(Call& call, int mapId);
// "mapUnlockKey": every key held, in the order they came.
rapidjson::Value unlockKeyRows(Call& call);

// The skip tickets a player holds, and "trialStageInfoList": one row with the ticket count and, while the trial
// is offered, its stages with the player's flags; its area only until all three carry one.
int skipTicketCount(Call& call);
void setSkipTicketCount(Call& call, int count);
rapidjson::Value trialStageInfo(Call& call);
// The flag the player has won on a trial stage, by its number from 1.
int trialStar(Call& call, int stageNo);
bool trialFinished(Call& call);

// The normal map's campaigns (Event.cpp): the sample area event and the reward-bag periods on every answer after
// login, the stages that carry a bag, its contents, and whether the player has won it.
struct Period {
    int64_t seq, start, end;
};
constexpr const char* SAMPLE_EVENT_ID = "ev001";
constexpr int BAG_FIRST = 2;
constexpr int BAG_EVERY = 5;
constexpr int BAG_COINS = 500;
Period campaignPeriod(int64_t now);
std::vector<int> bagStages(const World& world);
rapidjson::Value bagRewards(Allocator& a);
bool bagReceived(Call& call, int stageId);
// Whether reaching the stage wins a bag: it carries one and the game has shown this period's bags.
bool bagOffered(Call& call, int stageId);
void putCampaigns(Call& call);
// Each period of the sample event is a fresh event for the player: the first request of the player in a later
// period clears the stages, points, rewards and area missions of the one before. Records made before periods
// were kept belong to the period they are first seen in.
void enterEventPeriod(Call& call);
// Marks every made player's records of the sample event as of the running period (the scripts' way of setting
// a play up).
void stampEventPeriodForAll(Store& db, int64_t now);
// The shop sales in force: the special ruby sale of its week (Shop.cpp).
void putSales(Call& call);
// What a sale lowers the price of, as "saleTarget" names it.
enum class SaleTarget : int {
    RubyShop = 1,
    CoinShop = 2,
    Clover = 3,
    Continue = 4,
    PreStageItem = 5,
    PuzzleItem = 6,
    CoinGacha = 7,
    RubyGacha = 8,
    PointGacha = 9,
    BoxGacha = 10,
};
// The price of one unit that the request pays: the sale price when its "discountFlg" is 1, which only a sale of the
// server's own for that target allows; a discount asked for outside one is refused as a changed shop.
int chargedPrice(Call& call, const CommodityFacts& item, SaleTarget target);
// The sample pack sales with each one's purchases by this player, while they are published.
void putPackSales(Call& call);
void recordPackPurchaseForAll(Store& db, const World& world, const std::string& packSaleId);
// The master as served: while the pack sales are published, the special offer's product is the pack offer.
std::string servedMasterVersion(const Call& call);
void dressMasterForPacks(const Call& call, Json& master);
// "badgeCountList", carried by every answer after login: 1 the gifts in the box not yet taken, 2 the friend offers
// received since the player last looked at them (Player.cpp).
void putBadgeCounts(Call& call);
// "maintenancePlanList": the maintenance announced ahead, if any (Login.cpp).
void putMaintenancePlan(Call& call);
// "eventStageList" and "eventAreaMissionProgress" of the sample event.
void putEventProgress(Call& call);
// The ranking fest's three sub-events (Fest.cpp), dated by the fest's cycle, while it is listed.
void appendFestEvents(Call& call, rapidjson::Value& events);
// Records for the call's player, in the running fest cycle, the score that ranks it at `rank` of the term once the
// term is over (the last place when `rank` is beyond everyone else); the scripts' way of reaching a given rank.
void placeInFestTerm(Call& call, int term, int rank);
// The running dojo season (Dojo.cpp), and whether a finished season's result waits to be shown.
void appendDojoEvent(Call& call, rapidjson::Value& events);
bool dojoResultWaiting(Call& call);
// The whimsical missions' event (AllAreaMission.cpp) while it runs, and "eventAllAreaMissionProgress".
void appendAllAreaMissionEvent(Call& call, rapidjson::Value& events);
void putAllAreaMissionProgress(Call& call);

}  // namespace localserver

namespace localserver {

// "friendList" with the player's own row first, and "eventFriendList".
void putFriendList(Call& call);
// "playerToPlayerSend": the clovers and keys the player has asked for or sent today, each friend and kind.
void putPlayerToPlayerSends(Call& call);
// A clover to every friend not yet given one today, each recorded as a present; refused when none is left.
void presentCloverToAllFriends(Call& call);
// "eventFriendList" alone: the player and the friends who have played the sample event, with their progress.
void putEventFriendList(Call& call);
// One summary row of another player, as friend, offer and search lists carry it.
rapidjson::Value playerSummary(Call& call, const std::string& playerId, bool friendRow);

}  // namespace localserver

namespace localserver {

enum class GiftType : int {
    LoginBonus = 1,
    Mission = 2,
    StageClearFirst = 5,
    Invitation = 6,
    OvertakeStage = 8,
    OvertakeScore = 9,
    FriendPresent = 12,
    FriendRequest = 13,
    ReplyRequest = 17,
    MapUnlockGratitude = 18,
    VideoReward = 19,
    BoxGachaBonus = 23,
};

constexpr int64_t GIFT_LIFETIME_MS = 30 * DAY_MS;

// Puts a gift in a player's box (from another player when fromPlayer is set).
void sendGift(Call& call, const std::string& toPlayer, GiftType type, int commodityId, int paramId, int amount,
              const std::string& fromPlayer = "", int mapId = 0, const std::string& message = "");

// The offer wall paid the player: the reward goes to the gift box, and the next offer-wall list tells the game.
void payOfferwallReward(Call& call, int commodityId, int amount);

// "dailyMissionProgress": today's daily mission, the same one all day, chosen by the day.
void putDailyMissionProgress(Call& call);

// What a request did towards today's daily mission: a stage cleared, or a skill of a piece used.
enum class DailyMissionStep { StageCleared, SkillUsed };
// Counts the step when today's mission asks for it and the game says its daily missions are open to the player
// ("dailyMissionIsValid"). The answer then carries the progress; the step that completes the mission marks it
// just achieved and sends the reward to the gift box.
void countDailyMission(Call& call, DailyMissionStep step, int pieceId = 0);

// "areaMissionProgress": every area mission with the player's count.
void putAreaMissionProgress(Call& call);

// Before this many cleared stages the player is in the tutorial's stages, which bring no overtakes or records.
constexpr int TUTORIAL_STAGES = 4;

// The overtake lists of a stage's end: the friend passed by score, the friends passed on the stage who may be
// told (each telling pays coins), and the friends passed on the map, whose coins go to the wallet now.
void putOvertakes(Call& call, int stageId, int64_t oldScore, int64_t newScore, int oldCleared, int newCleared);

// The members of an "eventList" row that every kind of event carries, up to its notice flag; the caller adds
// its kind's own lists.
rapidjson::Value eventRow(Call& call, const std::string& eventId, int subId, int type, int64_t start, int64_t end,
                          bool button, int64_t point);

// A computer-run player of a ranking crowd as the profile lists carry it: no friend, no outside sign-in, three
// companions in a row of the eight sample pieces from `firstPiece` on, and no titles won.
struct CrowdLook {
    int pictureId, titleId, totalLoginDays, stageId, firstPiece;
};
rapidjson::Value crowdPlayerRow(Call& call, const std::string& playerId, const char* userName, const CrowdLook& look);

// A row of `friends` is an offer from player_id to friend_id, or one half of a friendship, kept both ways.
enum FriendStatus : int { OFFERED = 1, FRIENDS = 2 };
int friendCount(Call& call, const std::string& playerId);
// How many friends the player's furthest area allows.
int friendLimit(Call& call, const std::string& playerId);
void befriend(Call& call, const std::string& a, const std::string& b);

// The friend-invite campaign (Invite.cpp). An invitation is filed for an invitee by the inviter's friend code,
// and only while a campaign runs; `listsFull` 1 or 2 files it as one whose friendship waits on the inviter's or
// the invitee's full list. The invitation filed for no one yet goes to the next new account.
bool fileInvitation(Call& call, const std::string& inviteeId, const std::string& inviterCode, int listsFull);
void claimWaitingInvitation(Call& call, const std::string& newPlayerId);
// The nickname answer's "inviteDataList": at the invitee's first nickname the invitation is settled and names
// the inviter.
void putInviter(Call& call);
// The player document's "inviteDataList": the invitations settled since the player was last told.
void putInvitations(Call& call);

// Makes the computer-run friends when the state has none, each with a random key that no client is told, and
// listed in computer_players. A friend kept from a state whose keys were made from its id gets a random one.
void seedCompanions(Store& db, const World& world, int64_t now);
// A state kept from when account links held the sign-in itself: each is replaced by its digest (Player.cpp).
void digestSignIns(Store& db);
// Makes the player friends with every computer-run friend.
void befriendCompanions(Call& call);

}  // namespace localserver
