// Notices, banners and login bonuses. Its master side: the reward of each day of each login bonus. The maintenance
// warnings, the announcement ticker and the sale texts live in NoticeInfoAnnounce.cpp; the news, recommend and
// gacha banners, their pictures, the gacha carousel and the once-a-day notice request in NoticeInfoBanner.cpp.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Info/AnnounceData.h"
#include "Data/Info/BannerData.h"
#include "Data/Info/LoginBonusData.h"
#include "Data/Info/OvertakeData.h"
#include "Data/Mast/LoginBonusRewardMast.h"
#include "Data/Mast/MastTable.h"

class HttpData;

class NoticeInfo {
public:
    static NoticeInfo* getInstance();
    NoticeInfo() { clearAllData(); }
    virtual ~NoticeInfo();
    NoticeInfo(const NoticeInfo&) = delete;
    NoticeInfo& operator=(const NoticeInfo&) = delete;

    // Forgets what the last login was told: login bonuses, maintenance, banners, overtakes, kotobuki shops and
    // the ticker. Badge counts, pack news and sale ids, offer-wall rewards, the gacha carousel and its default
    // banner, the announced sale texts and the high-score and monthly flags are kept.
    void clearAllData();
    void clearAllMaster() { loginBonusRewardMastMap.clear(); }
    void AddLoginBonusRewardMastFromJson(const rapidjson::Value& json) {
        LoginBonusRewardMast::make(json, loginBonusRewardMastMap.filer());
    }

    // The first row of the bonus for that login count, or null.
    LoginBonusRewardMast* getLoginBonusRewardMast(int loginBonusId, int day) const;
    // The row of the bonus with the smallest day above the count, or null.
    LoginBonusRewardMast* getNextLoginBonusRewardMast(int loginBonusId, int day) const;

    mast::ListTable<&LoginBonusRewardMast::loginBonusId> loginBonusRewardMastMap;

    // ---- Login bonuses granted today ----
    void clearLoginBonusDataList();
    void addLoginBonusData(int loginBonusId, int loginBonusType, int loginCount, uint64_t beginDate, uint64_t endDate,
                           int resourceId);
    // The first pending bonus with that id, or null.
    LoginBonusData* getLoginBonusData(int loginBonusId) const;
    // Nonzero when the last login-bonus answer granted a bonus; the login-bonus dialogs set it back to 0.
    virtual int getLoginBonusGetFlag() const { return loginBonusGetFlag; }
    virtual void setLoginBonusGetFlag(int flag) { loginBonusGetFlag = flag; }
    std::vector<std::unique_ptr<LoginBonusData>> loginBonusDataList;

    // ---- Maintenance warnings (NoticeInfoAnnounce.cpp) ----
    // The announced start of a server maintenance (ms, 0 when none) and the minute step of the last
    // countdown notice shown (-1 when none), shared by every window.
    virtual int64_t getMaintenanceNoticeTime() const { return maintenanceNoticeTime; }
    virtual void setMaintenanceNoticeTime(int64_t ms) { maintenanceNoticeTime = ms; }
    virtual int getMaintenanceNoticeDispMin() const { return maintenanceNoticeDispMin; }
    virtual void setMaintenanceNoticeDispMin(int minutes) { maintenanceNoticeDispMin = minutes; }
    void clearMaintenanceNoticeTime() {
        maintenanceNoticeTime = 0;
        maintenanceNoticeDispMin = -1;
    }
    // Each is true while a maintenance is announced and begins after now, within the span.
    bool isMaintenanceWithin3min() const;
    // The endless-clover commodities 111 (an hour) and 110 (half an hour); false for any other.
    bool isMaintenanceWithCommodityId(int commodityId) const;
    bool isMaintenance(int minutes) const;

    // ---- Announcement ticker ----
    // Cuts a long text and queues it; a sale text already queued once is not queued again.
    void addAnnouncData(int type, const std::string& text);
    bool isExistAnnouncedSaleText(const std::string& text) const;
    AnnounceData* getFrontAnnouncData() const;
    // Hands the first waiting line to the caller, who passes it on with addAnnouncement.
    void popAnnouncData();
    void addAnnouncement(AnnounceData* data);
    void removeAnnouncement();
    void clearAnnouncementDataList();
    void clearAnnounceDataList();
    virtual std::vector<AnnounceData*> getAnnouncementDataList() const;
    virtual std::vector<AnnounceData*> getAnnounceDataList() const;
    virtual std::vector<std::string> getAnnouncedSaleTextList() const { return announcedSaleTextList; }
    virtual void setAnnouncedSaleTextList(const std::vector<std::string>& list) { announcedSaleTextList = list; }

    // ---- Sale texts: the localized format of each kind, filled with the hours left ----
    std::string getAnnounceSaleText(int saleTarget, int campaignType, int hours) const;
    std::string getAnnouncePackSaleText(const std::string& packSaleId, int hours) const;
    std::string getAnnounceLimitSaleText(int hours) const;

    // ---- Banners (NoticeInfoBanner.cpp) ----
    void clearBannerData();
    void clearGachaBannerData() { gachaBannerDataList.clear(); }
    void clearRecommendBannerData() { recommendBannerDataList.clear(); }
    // Each list runs by number, highest first; equal numbers keep their arrival order.
    void addBannerData(int infoBannerNo, int langId, const std::string& bannerUrl, const std::string& bannerText,
                       const std::string& popUpUrl, const std::string& linkUrl, int64_t indexStartDate,
                       int64_t indexEndDate, int64_t popUpStartDate, int64_t popUpEndDate, int bannerType);
    void addRecommendBannerData(int recommendBannerNo, int langId, const std::string& bannerUrl,
                                const std::string& linkUrl, int64_t indexStartDate, int64_t indexEndDate);
    void addGachaBannerData(int gachaBannerNo, int gachaType, int langId, const std::string& bannerUrl,
                            int64_t startDate, int64_t endDate);
    void makeBannerDataList();
    // Fetches the pictures of every news banner and of the default gacha banner not on the device yet.
    void downloadBannerPng(const std::function<void(bool)>& callback);
    // Once a UTC+9 day: the login bonuses, then the banner list, then their pictures under the busy overlay.
    void reqNoticeData(const std::function<void(bool)>& callback);
    void reqGetInfoBannerList(const std::function<void(HttpData*)>& callback);
    BannerData* getBannerDataFromBannerPath(const std::string& path) const;
    BannerData* getBannerDataFromBannerKeyward(const std::string& keyword) const;
    BannerData* getBannerDataFromKeyward(const std::string& keyword) const;
    std::vector<BannerData*> getValidRecommendBannerList() const;
    GachaBannerData* getGachaBannerData() const;
    std::vector<GachaBannerData*> getGachaBannerDataList() const;
    void setDefaultGachaBannerData();
    GachaBannerData* getDefaultGachaBannerData() { return &defaultGachaBannerData; }
    // The small and large default gacha banner pictures under the server's address.
    static std::string getDefaultGachaBannerUrl(bool large);
    // The gacha window's carousel: the valid banners of the machine, and the open sale's banner first.
    void makeGachaBannerLoopData(int gachaType, bool firstSaleOpen, bool secondSaleOpen);
    void addGachaBannerLoopData(int gachaBannerNo, const std::string& bannerUrl, const std::string& bannerPath);
    void sortGachaBannerLoopData();
    GachaBannerLoopData* getGachaBannerLoopData() const;
    GachaBannerLoopData* getGachaBannerLoopData(int index) const;
    void clearGachaBannerLoopData() { gachaBannerLoopDataList.clear(); }

    // ---- Overtakes of the last stage result, map unlock or player data ----
    void setScoreOvertakeData(int rank, const std::string& playerId, int score, int rewardCoin);
    ScoreOvertakeData* getScoreOvertakeData() const { return scoreOvertakeData.get(); }
    void addStageOvertakeData(int stageId, const std::string& playerId, int rewardCoin);
    void addStageOvertakeBragData(int stageId, const std::string& playerId, int rewardCoin);
    StageOvertakeData* getStageOvertakeData(const std::string& playerId) const;
    bool isStageOvertakeData(const std::string& playerId) const { return getStageOvertakeData(playerId) != nullptr; }
    bool isStageOvertakeBragData(int stageId) const;
    int getStageOvertakeTotalReward() const;
    void clearScoreOverTakeData() { scoreOvertakeData.reset(); }
    void clearStageOverTakeData() { stageOvertakeDataList.clear(); }
    void clearStageOverTakeBragData() { stageOvertakeBragDataList.clear(); }
    // The three kinds and the world-record flag; the high-score and monthly flags stay.
    void clearOverTakeData();
    std::vector<std::unique_ptr<StageOvertakeData>> stageOvertakeDataList;
    std::vector<std::unique_ptr<StageOvertakeData>> stageOvertakeBragDataList;
    // The record flags of the last stage result, which the result dialog and the map show.
    bool hiScoreUpdateFlg = false;
    bool worldRecordUpdateFlg = false;
    bool monthlyBestScoreUpdateFlg = false;
    // The "packSaleId" of each pack notice of the last stage result.
    void clearPackSaleId() { packSaleIdList.clear(); }
    void addPackSaleId(const std::string& id) { packSaleIdList.push_back(id); }
    std::vector<std::string> packSaleIdList;

    // ---- Kotobuki shops, badges and offer-wall rewards ----
    class KotobukiShopData {
    public:
        int getShopType() const { return shopType; }
        void setShopType(int value) { shopType = value; }
        void setOpenCondition(int value) { openCondition = value; }

    private:
        int shopType = 0;
        int openCondition = 0;
    };
    void setKotobukiShopData(int shopType, int openCondition);
    KotobukiShopData* getKotobukiShopData(int shopType) const;
    void clearKotobukiShopDataMap() { kotobukiShopDataMap.clear(); }

    enum BADGE_ID : int { GIFT_BOX = 1, FRIEND = 2 };
    // True when the stored count (0 for an id never set) changed.
    bool setBadgeCount(BADGE_ID id, int count);
    int getBadgeCount(BADGE_ID id);
    // The friend badge is seen: it goes to 0 here and on the server.
    void reqCheckBadge();

    // The purchase ids of the pack sales that may still be bought and run now, both ends excluded; a pack sale
    // without a purchase limit is never news.
    const std::vector<int>& getPackNewsList();
    std::vector<int> packNewsList;

    void clearOfferwallRewardList() { offerwallRewardList.clear(); }
    void addOfferwallReward(int commodityId, int amount) { offerwallRewardList.emplace_back(commodityId, amount); }
    // (commodityId, amount) of the last offer-wall reward answer.
    std::vector<std::pair<int, int>> offerwallRewardList;

    // When the once-a-day notice request last went out; 0 since creation or the last clearAllData.
    int64_t lastNoticeRequestTime = 0;

    std::vector<std::unique_ptr<BannerData>> bannerDataList;
    std::vector<BannerData*> indexBannerDataList;
    std::vector<BannerData*> popupBannerDataList;
    std::vector<std::unique_ptr<GachaBannerData>> gachaBannerDataList;
    GachaBannerData defaultGachaBannerData;
    std::vector<std::unique_ptr<GachaBannerLoopData>> gachaBannerLoopDataList;
    std::vector<std::unique_ptr<BannerData>> recommendBannerDataList;

private:
    std::unique_ptr<ScoreOvertakeData> scoreOvertakeData;
    std::map<int, std::unique_ptr<KotobukiShopData>> kotobukiShopDataMap;
    std::map<int, int> badgeCountMap;
    int loginBonusGetFlag = 0;
    int64_t maintenanceNoticeTime = 0;
    int maintenanceNoticeDispMin = -1;
    std::vector<std::unique_ptr<AnnounceData>> announcementDataList;
    std::deque<std::unique_ptr<AnnounceData>> announceDataList;
    std::vector<std::string> announcedSaleTextList;
};
