#include "Net/NetServices.h"

#include "UI/UiServices.h"

namespace {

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
