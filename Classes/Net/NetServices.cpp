#include "Net/NetServices.h"

#include <array>
#include <vector>

#include "App/EventManager.h"
#include "App/GameEvent.h"
#include "App/GameManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Log.h"
#include "Feature/Event/EventEndDialog.h"
#include "UI/UiServices.h"

namespace {

// The campaign state the root manager keeps once it holds it.
struct SpecialEvent {
    int status = 0;
    std::vector<std::array<int, 3>> rewards;
    std::string bannerUrl;
};
SpecialEvent& specialEvent() {
    static SpecialEvent e;
    return e;
}

NetServices defaults() {
    NetServices s;
    s.getMyPlayerId = [] { return std::string(); };
    s.isDailyMissionValid = [] { return false; };
    s.setLastSendTime = [] {};
    s.goToTitle = [] {
        if (UiServices::get().goToTitle) UiServices::get().goToTitle();
    };
    // TODO(GameManager): the player data reload with login; until it lands the title starts it again.
    s.reloadPlayerDataWithLogin = s.goToTitle;
    s.deletePlayer = [] {};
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
    // TODO(GameManager): GameManager::reqLoginServer, reqLoginForceServer and debugReqLoginServer.
    s.reqLoginServer = [](int mode, const std::string&, const std::string&, const std::string&) {
        engine::log("NetServices: no game-server login for mode %d yet", mode);
    };
    // The root manager forgets its title window through this once it is installed.
    s.clearTitleScene = [] {};
    s.clearBannerData = [] { NoticeInfo::getInstance()->clearBannerData(); };
    // TODO(GameManager): GameManager::getInviteFriendCode().
    s.getInviteFriendCode = [] { return std::string(); };
    // TODO(GameManager): the special-event members of the root manager.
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
    // TODO(GameManager): GameManager::setMyPurchaseData(paidRuby, freeRuby, paidCoin, freeCoin).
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
