// The sample world: the master document the client loads, and the facts the server checks requests against.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace localserver {

struct StageFacts {
    int stageId = 0;
    int mapId = 0;
    int moveCount = 0;
    int kinds = 0;
    int starScore[4] = {};
    int clearCoin = 0;      // the stage's reward on its first clear
    int bossHitPoints = 0;  // a boss stage's stars all need its first boss beaten; 0 without a boss
    int cells = 0;          // the cells of its board
};

// The trial the server can offer: three stages of one area, played apart from their normal records, whose
// clears together earn a skip ticket.
constexpr size_t TRIAL_STAGES = 3;
struct TrialFacts {
    int mapId = 0;
    std::vector<int> stageIds;  // by trial stage number, the first at 1
};

struct CommodityFacts {
    int commodityId = 0;
    int number = 0;
    int priceType = 0;  // 0 rubies, 10 coins, 20 gacha points
    int price = 0;
    int discountPrice = 0;
};

struct GachaFacts {
    int gachaId = 0;
    int gachaType = 0;  // 1 mipogami, 2 pobbin, 11 box
    int normalCommodityId = 0;
    int pointCommodityId = 0;
    int firstCommodityId = 0;
    int serialCommodityId = 0;                // ten draws at once; a server-side column the client ignores
    int dailyLimit = 0;                       // draws a day; 0 for no limit
    std::vector<std::pair<int, int>> lineup;  // piece id, weight
    std::vector<int> box;                     // piece per slot, in slot order
};

struct PieceFacts {
    int mipoId = 0;
    int grade = 0;
    int maxLevel = 0;
    int deliverFlag = 0;
};

class World {
public:
    enum Commodity : int {
        CLOVER = 101,
        UNLIMITED_CLOVER_30 = 110,
        UNLIMITED_CLOVER_60 = 111,
        COIN_PURCHASE = 501,
        GACHA_POINT = 503,
        COIN = 511,
        RUBY = 512,
        UNLOCK_KEY = 701,
        PIECE = 801,
        GARDEN_MATERIAL = 1101,
        LIMIT_BREAK = 1202,  // a garden reward: levels added to one piece's cap
        AREA_UNLOCK = 2000,
    };
    static constexpr int MAX_CLOVER = 5;
    // The rubies one video of the ruby shop pays; the client shows it from the config list.
    static constexpr int RUBY_SHOP_VIDEO_RUBIES = 5;
    // What the shops' question video and the stage result's video put into the gift box.
    static constexpr int QUESTION_VIDEO_RUBIES = 3;
    static constexpr int STAGE_VIDEO_RUBIES = 5;                     // the result's video offer shows rubies
    static constexpr int64_t CLOVER_RECOVERY_MS = 15LL * 60 * 1000;  // as the client counts it down
    static constexpr int MAX_ITEM = 99;
    // Every piece's skill tops out here; a copy received beyond it turns into the price of one of these
    // commodities: rubies for a piece delivered by the mipogami machine, coins for any other.
    static constexpr int MAX_SKILL_LEVEL = 5;
    static constexpr int SPARE_COPY_RUBIES = 10;
    static constexpr int SPARE_COPY_COINS = 20;
    static constexpr int RUBY_DELIVERY = 2;

    // The world built into the server, expanded from the description files under world/.
    static World sample();
    // A world from the given description texts; throws on a malformed one.
    static World fromText(const std::string& description, const std::string& tables);

    // Lists the resource packs a server offers, as paths below its resource folder with their sizes.
    void setResourcePacks(const std::vector<std::pair<std::string, int64_t>>& packs);

    const std::string& masterVersion() const { return version_; }
    // "masterData": one member per table.
    const rapidjson::Value& masterData() const { return doc_["masterData"]; }

    const StageFacts* stage(int stageId) const;
    // A stage of the sample event's map, by its event stage id.
    const StageFacts* eventStage(int eventStageId) const;
    std::vector<const StageFacts*> stagesOfMap(int mapId) const;
    bool hasMap(int mapId) const { return maps_.count(mapId) != 0; }
    int firstMapId() const { return maps_.empty() ? 0 : maps_.begin()->first; }
    int lastMapId() const { return maps_.empty() ? 0 : maps_.rbegin()->first; }
    const CommodityFacts* commodity(int commodityId) const;
    const GachaFacts* gacha(int gachaId) const;
    // Whether the garden has a material of that id.
    bool gardenMaterial(int materialId) const;
    const PieceFacts* piece(int mipoId) const;
    const std::map<int, PieceFacts>& pieces() const { return pieces_; }
    const std::vector<int>& starterPieces() const { return starters_; }
    int coinRate(int rateId, int* coins) const;  // rubies of the offer, coins through *coins; 0 when none
    int levelUpCoin(int grade, int level) const;
    const std::vector<std::pair<int, int>>& newPlayerItems() const { return newPlayerItems_; }
    int newPlayerRuby() const { return newRuby_; }
    int newPlayerCoin() const { return newCoin_; }
    int newPlayerClover() const { return newClover_; }
    // What waits in a new player's gift box: one of each kind the box tells apart.
    struct WelcomeGift {
        int type = 0, commodityId = 0, paramId = 0, mapId = 0, amount = 0;
        std::string from, message;
        int64_t lifetimeMs = 0;  // 0 for the box's usual lifetime, -1 for a gift that never expires
    };
    const std::vector<WelcomeGift>& welcomeGifts() const { return welcomeGifts_; }
    int newPlayerSkipTickets() const { return newSkipTickets_; }
    const TrialFacts& trial() const { return trial_; }
    // Every tutorial a veteran has finished.
    const std::vector<int>& tutorialIds() const { return tutorials_; }
    int lastStageId() const { return stages_.empty() ? 0 : stages_.rbegin()->first; }

private:
    rapidjson::Document doc_;
    std::string version_;
    std::map<int, StageFacts> stages_;
    std::map<int, StageFacts> eventStages_;
    std::map<int, std::vector<int>> maps_;
    std::map<int, CommodityFacts> commodities_;
    std::map<int, GachaFacts> gachas_;
    std::map<int, PieceFacts> pieces_;
    std::map<int, std::pair<int, int>> coinRates_;
    std::map<std::pair<int, int>, int> levelUpCoins_;
    std::vector<int> starters_;
    std::vector<std::pair<int, int>> newPlayerItems_;
    std::vector<WelcomeGift> welcomeGifts_;
    int newSkipTickets_ = 0;
    TrialFacts trial_;
    int newRuby_ = 0, newCoin_ = 0, newClover_ = 0;
    std::vector<int> tutorials_;
};

}  // namespace localserver
