#include "Net/NetServices.h"

#include <array>
#include <vector>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Log.h"
#include "Feature/Event/EventEndDialog.h"
#include "UI/UiServices.h"

namespace {

// Where the campaign state goes when the client runs without the application, as in its tests.
struct SpecialEvent {
    int status = 0;
    std::vector<std::array<int, 3>> rewards;
    std::string bannerUrl;
};
SpecialEvent& specialEvent() {
    static SpecialEvent e;
    return e;
}

// The application replaces these with the root manager's own at start (GameApplication::installServices).
NetServices defaults() {
    NetServices s;
    s.getMyPlayerId = [] { return std::string(); };
    s.isDailyMissionValid = [] { return false; };
    s.setLastSendTime = [] {};
    s.goToTitle = [] {
        if (UiServices::get().goToTitle) UiServices::get().goToTitle();
    };
    s.reloadPlayerDataWithLogin = s.goToTitle;
    s.deletePlayer = [] {};
    s.clearMyPlayerData = [] {};
    s.setServerMaintanceMessage = [](const std::string&) {};
    s.setClientDownloadUrl = [](const std::string&) {};
    s.setUpdateApp = [](int) {};
    s.setInviteEnabled = [](bool) {};
    s.setLoginResultCode = [](int) {};
    s.isLinkingFlagOn = [] { return false; };
    s.clearLinking = [] {};
    s.openUrl = [](const std::string&) {};
    s.initTitleSceneState = [] { EventManager::dispatch(GameEvent::INIT_TITLE_SCENE_STATE); };
    s.goToGameStartLoading = [] { GameManager::getInstance()->goToGameStartLoading(); };
    s.reqLoginServer = [](int mode, const std::string&, const std::string&, const std::string&) {
        engine::warn("NetServices: no game-server login for mode %d yet", mode);
    };
    s.clearTitleScene = [] {};
    s.clearBannerData = [] { NoticeInfo::getInstance()->clearBannerData(); };
    s.getInviteFriendCode = [] { return std::string(); };
    specialEvent() = SpecialEvent();
    s.setSpecialEventBannerUrl = [](const std::string& url) { specialEvent().bannerUrl = url; };
    s.getSpecialEventStatus = [] { return specialEvent().status; };
    s.setSpecialEventStatus = [](int status) { specialEvent().status = status; };
    s.clearSpecialEventRewardList = [] { specialEvent().rewards.clear(); };
    s.addSpecialEventRewardData = [](int commodity, int param, int amount) {
        specialEvent().rewards.push_back({commodity, param, amount});
    };
    s.showEventEnded = [] { EventEndDialog::showErrorMessage(); };
    s.getStageRecordFlags = [] {
        const NoticeInfo* notices = NoticeInfo::getInstance();
        return StageRecordFlags{notices->hiScoreUpdateFlg, notices->worldRecordUpdateFlg,
                                notices->monthlyBestScoreUpdateFlg};
    };
    s.setStageRecordFlags = [](const StageRecordFlags& flags) {
        NoticeInfo* notices = NoticeInfo::getInstance();
        notices->hiScoreUpdateFlg = flags.hiScore;
        notices->worldRecordUpdateFlg = flags.worldRecord;
        notices->monthlyBestScoreUpdateFlg = flags.monthlyBest;
    };
    s.clearPackSaleId = [] { NoticeInfo::getInstance()->clearPackSaleId(); };
    s.addPackSaleId = [](const std::string& id) { NoticeInfo::getInstance()->addPackSaleId(id); };
    s.setMyPurchaseData = [](int, int, int, int) {};
    return s;
}

}  // namespace

NetServices& NetServices::get() {
    static NetServices services = defaults();
    return services;
}

void NetServices::reset() {
    get() = defaults();
}
