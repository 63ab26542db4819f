// What the server client needs of the root manager and the game's flow that lives elsewhere: the player id,
// the tutorial gate of the daily missions, the ways back to the title, the places where the answers' status
// is kept, and the notices it shows. Each is a replaceable function, so that the client runs in tests without the
// application; the application installs its own at start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

// The record flags of the last stage result, which the result dialog shows.
struct StageRecordFlags {
    bool hiScore = false;
    bool worldRecord = false;
    bool monthlyBest = false;
};

struct NetServices {
    std::function<std::string()> getMyPlayerId;
    // Tutorial 180101 completed: the server counts daily missions only then.
    std::function<bool()> isDailyMissionValid;
    std::function<void()> setLastSendTime;
    std::function<void()> goToTitle;
    std::function<void()> reloadPlayerDataWithLogin;
    // Code 10022: the player was deleted on the server; its save file and the local player go.
    std::function<void()> deletePlayer;
    std::function<void()> clearMyPlayerData;
    std::function<void(const std::string&)> setServerMaintanceMessage;
    std::function<void(const std::string&)> setClientDownloadUrl;
    std::function<void(int)> setUpdateApp;
    std::function<void(bool)> setInviteEnabled;
    std::function<void(int)> setLoginResultCode;
    // The account-link marker of the local player; clearing it also logs the linked account out.
    std::function<bool()> isLinkingFlagOn;
    std::function<void()> clearLinking;
    std::function<void(const std::string&)> openUrl;

    // The title and the login flow of the root manager.
    std::function<void()> initTitleSceneState;
    // A checked publisher login starts the game.
    std::function<void()> goToGameStartLoading;
    // After a logout: the title, made anew.
    std::function<void()> reloadTitle;
    // Mode 1 a normal, 2 a forced, 3 a debug login to the game server with the publisher's identity.
    std::function<void(int mode, const std::string& channelId, const std::string& channelUserId,
                       const std::string& sdkToken)>
        reqLoginServer;
    std::function<void()> clearTitleScene;
    std::function<void()> clearBannerData;
    std::function<std::string()> getInviteFriendCode;
    std::function<void(const std::string&)> setSpecialEventBannerUrl;
    // The campaign reward waiting to be shown: 0 none, 1 granted, 2 ended.
    std::function<int()> getSpecialEventStatus;
    std::function<void(int)> setSpecialEventStatus;
    std::function<void()> clearSpecialEventRewardList;
    std::function<void(int commodityId, int paramId, int amount)> addSpecialEventRewardData;

    // The client's notices and its busy overlay, which the windows above it draw (NetNotices::install); until
    // they are installed nothing is shown, and what would follow a notice's close does not happen.
    // The event-ended notice, which leads back to the title.
    std::function<void()> showEventEnded;
    // A notice made with its message and title and a close button; `onClose` runs however it closes.
    std::function<void(const std::string& message, const std::string& title, std::function<void()> onClose)> showNotice;
    // The same as a message box put straight on the dialog layer; `onClose` may be empty.
    std::function<void(const std::string& message, const std::string& title, std::function<void()> onClose)>
        showMessage;
    // A message box with OK and cancel; `onOk` runs after OK only.
    std::function<void(const std::string& message, const std::string& title, std::function<void()> onOk)> confirm;
    // An error message whose close leads to the title.
    std::function<void(const std::string& message, const std::string& title)> showError;
    // The maintenance notice; `onCancel` runs when its close button closes it.
    std::function<void(std::function<void()> onCancel)> showMaintenance;
    // The notice of a new version of the app, then `onClose`.
    std::function<void(std::function<void()> onClose)> showUpdate;
    // The busy overlay while a request is on its way; the opens nest.
    std::function<void()> openBusyOverlay;
    std::function<void()> closeBusyOverlay;
    // The notices' side of the stage result.
    std::function<StageRecordFlags()> getStageRecordFlags;
    std::function<void(const StageRecordFlags&)> setStageRecordFlags;
    std::function<void()> clearPackSaleId;
    std::function<void(const std::string&)> addPackSaleId;
    // The balances of the purchase history: paid and free rubies and coins.
    std::function<void(int paidRuby, int freeRuby, int paidCoin, int freeCoin)> setMyPurchaseData;

    static NetServices& get();
    // What a reset goes back to: no player, nothing stored, nothing shown, no way back to the title. The
    // program adds the windows' notices to it once at start (NetNotices::install), so that a reset keeps them.
    static NetServices& base();
    // Back to the base; the campaign state kept without the application is dropped.
    static void reset();
};
