// Game-wide data. Its master side: the downloadable resource packs and the player titles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Mast/MastTable.h"
#include "Data/Mast/ResourceMast.h"
#include "Data/Mast/TitleMast.h"

// One shop sale period; shopType 2 is the kotobuki sale, kept under seq 0.
class SaleEventData {
public:
    enum class TargetType : int {
        RUBY_SHOP = 1,
        COIN_SHOP = 2,
        CLOVER = 3,
        CONTINUE = 4,
        BEFORE_ITEM = 5,
        GAME_ITEM = 6,
        COIN_GACHA = 7,
        RUBY_GACHA = 8,
        POINT_GACHA = 9,
        BOX_GACHA = 10,
    };
    static constexpr int SHOP_TYPE_KOTOBUKI = 2;

    virtual int getSeq() const { return seq; }
    virtual void setSeq(int value) { seq = value; }
    virtual int64_t getStartDate() const { return startDate; }
    virtual void setStartDate(int64_t value) { startDate = value; }
    virtual int64_t getEndDate() const { return endDate; }
    virtual void setEndDate(int64_t value) { endDate = value; }
    virtual int getSaleTarget() const { return saleTarget; }
    virtual void setSaleTarget(int value) { saleTarget = value; }
    virtual int getShopType() const { return shopType; }
    virtual void setShopType(int value) { shopType = value; }
    virtual int getCampaignType() const { return campaignType; }
    virtual void setCampaignType(int value) { campaignType = value; }
    virtual const std::string& getBannerUrl() const { return bannerUrl; }
    virtual void setBannerUrl(const std::string& value) { bannerUrl = value; }
    virtual ~SaleEventData() = default;

    void set(int newSeq, int64_t start, int64_t end, int target, int shop, int campaign, const std::string& url);
    // Only the start counts: open from startDate up to, not at, endDate.
    bool isOpenAt(int64_t now) const { return startDate <= now && now < endDate; }

private:
    int seq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int saleTarget = 0;
    int shopType = 0;
    int campaignType = 0;
    std::string bannerUrl;
};

class GameInfo {
public:
    static inline const std::string SERVER_URL;
    static inline std::string serverUrl = SERVER_URL;
    static inline const std::string RESOURCE_DIRECTORY = "r/";
    static inline const std::string RESOURCE_VERSION_LIST_FILE = "vv";

    static GameInfo* getInstance();
    GameInfo() = default;
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    void clearAllMaster();
    // Keeps the packs of every platform (osCode 0) or of this one (2) that this revision can use, sorted by
    // (version, langId).
    void addResourceMastFromJson(const rapidjson::Value& json);
    void AddTitleMastFromJson(const rapidjson::Value& json);

    TitleMast* getTitleMast(int titleId) const { return titleMastMap.find(titleId); }
    // The packs still to fetch for a language: rows for every language (0) or that one, equal to no held record, in
    // list order. Without a language, the one in use.
    std::vector<ResourceMast*> getNeedsResouceMastList(const std::vector<ResourceMast*>& held, int langId) const;
    std::vector<ResourceMast*> getNeedsResouceMastList(const std::vector<ResourceMast*>& held) const;
    const std::vector<std::unique_ptr<ResourceMast>>& getResouceMastList() const { return resourceMastList; }
    bool isResourceMastExist(const ResourceMast& record) const;

    static void changeServerUrl(const std::string& url) { serverUrl = url; }
    static const std::string& getServerUrl() { return serverUrl; }
    // Where downloaded packs and the list of held packs live.
    static std::string getResourceDirectory();

    // Sales, in the order the server lists them.
    void clearSaleEventDataList() { saleEventList.clear(); }
    void addSaleEventData(const int& seq, const long& startDate, const long& endDate, const int& saleTarget,
                          const int& shopType, const int& campaignType, const std::string& bannerUrl);
    SaleEventData* getSaleEventData(const int& seq) const;
    // The first open ordinary sale of a target.
    SaleEventData* getOpenSaleEventData(const int& saleTarget) const;
    // The first seq-0 record, when it is an open kotobuki sale.
    SaleEventData* getKotobukiEventData() const;
    // Removes, and announces, every sale that ended before now.
    void closeSaleEventData();
    const std::vector<std::unique_ptr<SaleEventData>>& getSaleEventList() const { return saleEventList; }

    // The end date of the kotobuki sale whose notice has been shown, kept in the key-value store.
    int64_t getKotobukiEventDisplay() const;
    void setKotobukiEventDisplay(bool shown);
    void checkKotobukiEventDisplay();
    // The notice of an open kotobuki sale is still to be shown.
    bool isKotobukiEventDisplay();

    std::vector<std::unique_ptr<ResourceMast>> resourceMastList;
    std::vector<std::unique_ptr<SaleEventData>> saleEventList;
    mast::SingleTable<&TitleMast::titleId> titleMastMap;
};
