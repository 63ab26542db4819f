// The banners the server publishes: news banners with an index and a pop-up period (also the title screen's
// recommend banners), gacha banners, and the entries of the gacha window's banner carousel. Each keeps the device
// path its picture is downloaded to.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Info/DataFields.h"

// A news or recommend banner; both of its periods exclude their bounds.
class BannerData {
public:
    virtual ~BannerData() = default;
    void set(int no, int lang, const std::string& banner, const std::string& text, const std::string& popUp,
             const std::string& link, int64_t indexStart, int64_t indexEnd, int64_t popUpStart, int64_t popUpEnd,
             int type);
    void clear() { *this = BannerData(); }
    bool isValidIndexBanner() const;
    bool isValidPopupBanner() const;

    int infoBannerNo = 0;
    int langId = 0;
    std::string bannerUrl;
    std::string bannerText;
    std::string popUpUrl;
    std::string linkUrl;
    int64_t indexStartDate = 0;
    int64_t indexEndDate = 0;
    int64_t popUpStartDate = 0;
    int64_t popUpEndDate = 0;
    int bannerType = 0;
    bool flag = false;
    std::string bannerPath;
    std::string popUpPath;
};

#define MIPO_GACHA_BANNER_FIELDS(F)          \
    F(int, GachaBannerNo, gachaBannerNo, 0)  \
    F(int, GachaType, gachaType, 0)          \
    F(int, LangId, langId, 0)                \
    F(std::string, BannerUrl, bannerUrl, {}) \
    F(int64_t, StartDate, startDate, 0)      \
    F(int64_t, EndDate, endDate, 0)          \
    F(std::string, BannerPath, bannerPath, {})

// A gacha banner: valid from its start, included, to its end, excluded.
class GachaBannerData {
public:
    MIPO_GACHA_BANNER_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~GachaBannerData() = default;
    void set(int no, int type, int lang, const std::string& url, int64_t start, int64_t end);
    void clear() { *this = GachaBannerData(); }
    bool isValid() const;

private:
    MIPO_GACHA_BANNER_FIELDS(MIPO_DATA_MEMBER)
};

#define MIPO_GACHA_BANNER_LOOP_FIELDS(F)     \
    F(int, GachaBannerNo, gachaBannerNo, 0)  \
    F(std::string, BannerUrl, bannerUrl, {}) \
    F(std::string, BannerPath, bannerPath, {})

class GachaBannerLoopData {
public:
    MIPO_GACHA_BANNER_LOOP_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~GachaBannerLoopData() = default;
    void set(int no, const std::string& url, const std::string& path) {
        setGachaBannerNo(no);
        setBannerUrl(url);
        setBannerPath(path);
    }
    void clear() { set(0, {}, {}); }

private:
    MIPO_GACHA_BANNER_LOOP_FIELDS(MIPO_DATA_MEMBER)
};
