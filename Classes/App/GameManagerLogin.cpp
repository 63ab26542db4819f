// The root manager's part of the login: the server address with its update dialogs, the login and the forced login
// that settles an account linked elsewhere, the masters checked before a login, and what a return from the
// background does. A return after more than a day refreshes the login first.
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/ResultCode.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Feature/Profile/ProfileConnectDialogs.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/BaseDialog.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/CommonDialog.h"
#include "Util/CommonUtil.h"

namespace {

// Asked for at each use and not kept, because GameManager::forgetAll has a new client made and a
// stored pointer could outlive the old one.
HttpInfo* http() {
    return HttpInfo::getInstance();
}

// The relink dialog ends here: the player is told the link changed and goes back to the title.
void showLinkUpdatedAndGoToTitle() {
    // The close code is ignored, so however the message is closed the player goes to the title.
    // SCENE_TITLE_RESTART keeps the retained animation data and the master version, which
    // SCENE_TITLE_RELOAD would drop.
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_UPDATE_DATA_LINK"),
                                    getLocalizedString("LS_TEXT_DATA_LINK"), CommonDialog::TYPE_CLOSE, [](EResultCode) {
                                        GameManager::getInstance()->replaceSceneAfterClearCache(
                                            ClearTextureCacheScene::SCENE_TITLE_RESTART, 0);
                                    });
}

}  // namespace

void GameManager::reqGetServerUrl(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqGetServerUrl >>");
    http()->reqGetServerUrl(
        [this, callback](HttpData* data) {
            // 2 opens the update dialog, 1 the dialog that asks, and other values open nothing.
            // The callback runs in all three cases, so being called back does not tell the caller
            // that no update is waiting.
            if (updateApp == 2) {
                BaseDialog::openDialog(UpdateDialog::create(), nullptr, 0);
            } else if (updateApp == 1) {
                updateAskDialog();
            }
            if (callback) callback(data);
        },
        CLIENT_VERSION, OS_TYPE);
}

// Besides going along with this request, the callback is kept in loginCallback, so that
// reqLoginServer can answer the same caller when the credentials arrive from outside. A second
// reqLogin replaces it.
void GameManager::reqLogin(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqLogin >>");
    http()->accountStatus = 1;
    loginCallback = callback;
    sendLogin(callback, http()->getChannelId(), http()->getChannelUserId(), http()->getLoginToken());
}

void GameManager::reqLoginServer(const std::string& channelId, const std::string& channelUserId,
                                 const std::string& loginToken) {
    engine::log("GameManager::reqLoginServer");
    sendLogin(loginCallback, channelId, channelUserId, loginToken);
}

// An account linked on another device turns the login into the forced login, which ends in the relink dialog
// and never calls the caller back.
void GameManager::sendLogin(const std::function<void(HttpData*)>& callback, const std::string& channelId,
                            const std::string& channelUserId, const std::string& loginToken) {
    // masterVersion goes out as it stands at this moment, which is why reqCheckMasterAndLogin
    // brings the masters up to date before it logs in.
    http()->reqLogin(
        [this, callback](HttpData* data) {
            if (isLoginResultErrConnect()) {
                reqLoginForce(callback);
                return;
            }
            if (callback) callback(data);
        },
        CLIENT_VERSION, masterVersion, OS_TYPE, channelId, channelUserId, loginToken, APP_ID);
}

// Without a publisher login there are no credentials to send yet: the callback is stored and the
// publisher's login started, and reqLoginForceServer is the entry that takes credentials from
// outside. With a login present, the client's own credentials go out at once and the callback is
// not used.
void GameManager::reqLoginForce(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqLoginForce");
    if (!http()->isLoginHxsdk()) {
        loginForceCallback = callback;
        http()->reqLoginForceHxsdk();
        return;
    }
    sendLoginForce(http()->getChannelId(), http()->getChannelUserId(), http()->getLoginToken());
}

void GameManager::reqLoginForceServer(const std::string& channelId, const std::string& channelUserId,
                                      const std::string& loginToken) {
    engine::log("GameManager::reqLoginForceServer");
    sendLoginForce(channelId, channelUserId, loginToken);
}

void GameManager::sendLoginForce(const std::string& channelId, const std::string& channelUserId,
                                 const std::string& loginToken) {
    // The account linked elsewhere is let go before the forced login, so the unlink always follows its answer.
    if (loginResultCode == SERVER_LINK_CONFLICT_LOGGED_IN) getMyPlayerData()->logoutCurrentConnect();
    // Read after the possible logout above and captured by value, so the branch taken on the
    // answer does not depend on what happens to the account while the request is under way.
    const int linkKind = getMyPlayerData()->connectType;
    http()->reqLoginForce(
        [this, linkKind](HttpData*) {
            // A kind other than 0 goes straight to the dialog. With 0 the provider is unlinked
            // first and the dialog waits for that answer, so the player is not offered a relink
            // while the unlink is still running.
            if (linkKind != 0) {
                dispLoginForceDialog();
                return;
            }
            http()->reqUnlinkProvider([this](HttpData*) { dispLoginForceDialog(); });
        },
        CLIENT_VERSION, masterVersion, OS_TYPE, channelId, channelUserId, loginToken, APP_ID);
}

// Logs the current connection out, then offers the relink. OK leads to the connect dialog, and its
// success to the closing message; cancel goes to that message directly. Both of these ways end at
// the title.
void GameManager::dispLoginForceDialog() {
    getMyPlayerData()->logoutCurrentConnect();
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_DATA_LINK_RELINK"), "", CommonDialog::TYPE_OK_CANCEL,
                                    [this](EResultCode code) {
                                        if (code == RESULT_OK) {
                                            // Set before the connect dialog is created, so the
                                            // dialog finds the flag already on while it is being
                                            // built.
                                            setIsForceLinkProvider(true);
                                            BaseDialog::openDialog(
                                                ProfileConnectDialog::create(),
                                                [](EResultCode closed) {
                                                    if (closed == RESULT_OK) showLinkUpdatedAndGoToTitle();
                                                },
                                                0);
                                        } else if (code == RESULT_CANCEL) {
                                            showLinkUpdatedAndGoToTitle();
                                        }
                                    });
}

void GameManager::debugReqLogin(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::debugReqLogin");
    debugLoginCallback = callback;
    http()->debugReqLoginHxsdk();
}

void GameManager::debugReqLoginServer(const std::string&, const std::string&, const std::string&) {
    engine::log("GameManager::debugReqLoginServer");
}

// Asks for the server's master version, downloads the masters if it differs from the one held,
// then logs in. Holding "12", an answer of "12" logs in at once, while "13" calls reqGetAllMaster
// first. The steps are captured by value because the answers arrive after this method has
// returned.
void GameManager::reqCheckMasterAndLogin(const std::function<void()>& completion) {
    engine::log("GameManager::reqCheckMasterAndLogin");
    auto login = [this, completion] {
        reqLogin([completion](HttpData*) {
            if (completion) completion();
        });
    };
    reqGetMasterVersion([this, login](HttpData* data) {
        // Each check guards the next: RapidJSON allows HasMember only on an object and GetString
        // only on a string. A null answer or a missing or non-text version leaves the local
        // version empty.
        const rapidjson::Value* answer = data ? data->_receivedData : nullptr;
        std::string version;
        if (answer && answer->IsObject() && answer->HasMember("masterVersion") && (*answer)["masterVersion"].IsString())
            version = (*answer)["masterVersion"].GetString();
        if (version == masterVersion) {
            login();
            return;
        }
        // The login follows whatever the download answered, since its data is not looked at.
        reqGetAllMaster([login](HttpData*) { login(); });
    });
}

// Acts only with player data and a recorded departure. The log line names the player data in both
// cases, so it can also mean that backgroundTime was not set.
void GameManager::applicationWillEnterForeground() {
    if (!myPlayerData || backgroundTime < 1) {
        engine::log("[GameManager::applicationWillEnterForeground] myPlayerData is nullptr");
        return;
    }
    const int64_t away = getRealCurrentTimeInMillisec() - backgroundTime;
    // Cleared once the absence is worked out, so a second return without a new departure stops at
    // the check above.
    backgroundTime = 0;
    engine::log("[GameManager::applicationWillEnterForeground] time = %lld", static_cast<long long>(away));
    // Sending the refresh moves the last send time to now, so the day is judged on the time read before it.
    const int64_t lastSend = lastSendTime;
    // An absence of exactly SUSPEND_LIMIT still counts as short. Short ones are checked for a new
    // day at once, longer ones only after the refresh has been answered.
    if (away <= SUSPEND_LIMIT) {
        checkDayChangedSince(lastSend);
        return;
    }
    reqRefreshToken([this, lastSend](HttpData*) { checkDayChangedSince(lastSend); });
}

// Separate from the length of the absence: twenty minutes away, 1,200,000 ms, needs no token
// refresh, but if the day turned in between, the news is flagged for the map and the record of
// sent clovers is emptied. On the same day nothing changes.
void GameManager::checkDayChangedSince(int64_t lastSend) {
    if (!CommonUtil::isDateChanged(lastSend)) return;
    setShowNewsAtMap(1);
    getFriendInfo()->clearCloverSendData();
    CommonUtil::updateLastTimes();
}
