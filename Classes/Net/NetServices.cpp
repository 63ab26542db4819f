// The server client's hooks into the rest of the game, with the stand-ins it uses when run without the
// application, as in its tests, until the application installs its own.
#include "Net/NetServices.h"

#include <array>
#include <vector>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Log.h"

namespace {

// Where the campaign state goes when the client runs without the application, as in its tests.
struct SpecialEvent {
    int status = 0;
    std::vector<std::array<int, 3>> rewards;
    std::string bannerUrl;
};
// Built at the first call and shared by the campaign hooks below, which look it up each time they
// run. They therefore see the fresh state that a reset puts in.
SpecialEvent& specialEvent() {
    static SpecialEvent e;
    return e;
}

// The application replaces these with the root manager's own at start (GameApplication::installServices),
// and the notices with the windows' (NetNotices::install).
NetServices defaults() {
    // Every member of the struct needs a value here, even one that does nothing: calling an empty
    // std::function throws std::bad_function_call. A hook added to the struct needs its line here
    // too.
    NetServices s;
    s.getMyPlayerId = [] { return std::string(); };
    s.isDailyMissionValid = [] { return false; };
    s.setLastSendTime = [] {};
    s.goToTitle = [] {};
    s.reloadPlayerDataWithLogin = [] {};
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
    s.goToGameStartLoading = [] {};
    s.reloadTitle = [] {};
    // Logs the mode and drops the three identity strings; no login follows, and the caller gets no
    // sign of that.
    s.reqLoginServer = [](int mode, const std::string&, const std::string&, const std::string&) {
        engine::warn("NetServices: no game-server login for mode %d yet", mode);
    };
    s.clearTitleScene = [] {};
    s.clearBannerData = [] { NoticeInfo::getInstance()->clearBannerData(); };
    s.getInviteFriendCode = [] { return std::string(); };
    s.setSpecialEventBannerUrl = [](const std::string& url) { specialEvent().bannerUrl = url; };
    s.getSpecialEventStatus = [] { return specialEvent().status; };
    s.setSpecialEventStatus = [](int status) { specialEvent().status = status; };
    s.clearSpecialEventRewardList = [] { specialEvent().rewards.clear(); };
    s.addSpecialEventRewardData = [](int commodity, int param, int amount) {
        // Each call adds a row in the order commodity, param, amount, so (3, 0, 5) is kept as {3,
        // 0, 5}. Equal rewards stay separate rows until the list is cleared.
        specialEvent().rewards.push_back({commodity, param, amount});
    };
    s.showEventEnded = [] {};
    s.showNotice = [](const std::string&, const std::string&, std::function<void()>) {};
    // These are copies, not aliases: a showNotice replaced later leaves showMessage and confirm as
    // they are, so each must be installed by itself. The callback passed in is dropped without
    // being run.
    s.showMessage = s.showNotice;
    s.confirm = s.showNotice;
    s.showError = [](const std::string&, const std::string&) {};
    s.showMaintenance = [](std::function<void()>) {};
    s.showUpdate = s.showMaintenance;
    s.openBusyOverlay = [] {};
    s.closeBusyOverlay = [] {};
    // These flags live in NoticeInfo and not in the campaign state above, so a reset of the
    // services leaves them as they are.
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

NetServices& NetServices::base() {
    static NetServices services = defaults();
    return services;
}

// Copies the base once, at the first call. A hook put into the base after that reaches callers
// only through the next reset, while one set here leaves the base untouched.
NetServices& NetServices::get() {
    static NetServices services = base();
    return services;
}

void NetServices::reset() {
    // Both assignments write into the existing objects, so a reference from get() stays valid and
    // simply sees the base's hooks again. Hooks installed only through get() are lost.
    specialEvent() = SpecialEvent();
    get() = base();
}
