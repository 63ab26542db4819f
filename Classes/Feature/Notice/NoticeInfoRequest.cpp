// The notice request of the map: once a UTC+9 day, the login bonuses, then the banner list, then their pictures.
#include "Core/GameManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Net/HttpInfo.h"
#include "UI/LoadModalWnd.h"
#include "Util/CommonUtil.h"

void NoticeInfo::reqGetInfoBannerList(const std::function<void(HttpData*)>& callback) {
    HttpInfo::getInstance()->reqGetInfoBannerList([callback](HttpData*) {
        if (callback) callback(nullptr);
    });
}

void NoticeInfo::reqNoticeData(const std::function<void(bool)>& callback) {
    if (lastNoticeRequestTime != 0 && !CommonUtil::isDateChanged(lastNoticeRequestTime)) {
        if (callback) callback(false);
        return;
    }
    // The day is used up from here, whatever the answers bring.
    lastNoticeRequestTime = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    HttpInfo::getInstance()->reqLoginBonus([this, callback](HttpData*) {
        reqGetInfoBannerList([this, callback](HttpData*) {
            makeBannerDataList();
            LoadModalWnd::open();
            downloadBannerPng([callback](bool downloaded) {
                LoadModalWnd::close();
                if (callback) callback(downloaded);
            });
        });
    });
}
