// Binding the save data to a sign-in or unbinding it, and choosing between two save data when the sign-in already
// holds other data.
#include "Feature/Profile/ProfileConnectDialogs.h"

#include <rapidjson/document.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageMast.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Base/Readied.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/CommonPlatform.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// The connect types of the player data.
enum EConnectType : int { CONNECT_NONE = 0, CONNECT_FACEBOOK = 1, CONNECT_GOOGLE = 2, CONNECT_APPLE = 3 };
// What a link answer says.
enum ELinkResult : int { LINK_DONE = 1, LINK_CONFLICT = 2 };

// Left edge, half height: the summary's values start at their place and grow to the right.
const engine::Vec2 MIDDLE_LEFT(0, 0.5f);
constexpr float SUMMARY_TEXT_SIZE = 26;
constexpr float SUMMARY_NAME_WIDTH = 240;

GameManager* manager() {
    return GameManager::getInstance();
}

PlayerData* player() {
    return manager()->getMyPlayerData();
}

// Read afresh on each call, because signing in or letting the sign-in go can change it while a
// dialog is open.
int connectType() {
    return player()->connectType;
}

// The nested player that carries a choice's or confirmation's panels, by connect type.
const char* panelOf(int type, const char* facebook, const char* google, const char* apple) {
    // Picks one of three names by type: type 3 gives the apple name, and type 0 or an unknown one
    // gives an empty string. The result is never null as long as the names are not, so callers can
    // test its first character or make a string of it.
    switch (type) {
        case CONNECT_FACEBOOK:
            return facebook;
        case CONNECT_GOOGLE:
            return google;
        case CONNECT_APPLE:
            return apple;
        default:
            return "";
    }
}

// Falls back to the root when the name is empty, the part is missing or it has no player. The
// result is null only when the root is null.
UiAnime* nestedOrRoot(UiAnime* root, const std::string& name) {
    if (!root) return nullptr;
    if (!name.empty() && root->hasPart(name)) {
        if (UiAnime* nested = root->playerOfPart(name)) return nested;
    }
    return root;
}

// Marks a step's end or abandonment for the title screen's check at the next start.
void clearLinking() {
    PlayerData::clearLinkingFlag();
}

}  // namespace

// --- The linking dialog -----------------------------------------------------------------------------------

ProfileConnectDialog* ProfileConnectDialog::create() {
    return engine::createWithInit<ProfileConnectDialog>();
}

void ProfileConnectDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
}

bool ProfileConnectDialog::init() {
    if (!BaseDialog::init()) return false;
    // Taken once, when the dialog is built: an empty stored key means a player without save data
    // of its own. isNewOrErrPlayer relies on this for as long as the dialog lives.
    newOrEmpty_ = manager()->loadUserKeyForce().empty();
    // Comes before refreshParts, which chooses the visible button by the connect type.
    player()->checkConnectState();
    // The sign-in and unlink buttons change the link; only one shows at a time.
    if (UiAnime* layout = nestedOrRoot(player_, LAYOUT)) {
        if (UiPart* apple = layout->makeButton(APPLE_BUTTON, [this](UiPart*) {
                if (isTapable()) doAppleConnect();
            }))
            buttons_.push_back(apple);
        // No check here, since onDisconnectBtnTapped makes its own; the sign-in button above has
        // to check before it calls doAppleConnect.
        if (UiPart* unlink = layout->makeButton(DISCONNECT_BUTTON, [this](UiPart*) { onDisconnectBtnTapped(); }))
            buttons_.push_back(unlink);
    }
    refreshParts();
    return true;
}

void ProfileConnectDialog::opened() {
    setTapable(true);
    TutorialManager* tutorials = TutorialManager::getInstance();
    if (tutorials->isPlaying())
        if (TutorialMast* step = tutorials->getCurrentTutorial()) playTutorial(step->tutorialId);
}

// The first half is fixed at init, while the login result is asked each time, so the answer can
// change after a handshake or login.
bool ProfileConnectDialog::isNewOrErrPlayer() const {
    return newOrEmpty_ || manager()->isLoginResultErrConnect();
}

// Shows exactly one button and one state text of each pair. It has to be called after every change
// of the link, as nothing else switches these parts.
void ProfileConnectDialog::refreshParts() {
    UiAnime* layout = nestedOrRoot(player_, LAYOUT);
    if (!layout) return;
    const bool linked = connectType() != CONNECT_NONE;
    layout->setPartVisible(APPLE_BUTTON, !linked);
    layout->setPartVisible(DISCONNECT_BUTTON, linked);
    layout->setPartVisible("txt_state_none", !linked);
    layout->setPartVisible("txt_state_linked", linked);
}

// Signing out comes first, so that refreshParts reads the connect type it leaves. Buttons work
// again only after the parts match.
void ProfileConnectDialog::logoutConnectAndRefreshParts() {
    player()->logoutCurrentConnect();
    refreshParts();
    setTapable(true);
}

// The common end of a link attempt, whether it worked, failed or was given up. An exit that
// bypassed it would leave the linking flag set and the dialog untappable.
void ProfileConnectDialog::endLinkStep() {
    clearLinking();
    refreshParts();
    setTapable(true);
}

// Starts the chain: sign-in, link request and, on a conflict, the choice between two save data.
// Taps stay off until endLinkStep, so a second attempt cannot start in between. The flag is set
// before the sign-in, so that an attempt broken off midway is still marked.
void ProfileConnectDialog::doAppleConnect() {
    setTapable(false);
    PlayerData::setLinkingFlag();
    // The callbacks hold a reference, so the dialog lives until the sign-in answers even if it is
    // closed meanwhile.
    engine::RefPtr<ProfileConnectDialog> self(this);
    CommonPlatform::appleSignIn([self](const std::string& token) { self->onCompleteAppleConnect(token); });
}

void ProfileConnectDialog::onCompleteAppleConnect(const std::string& token) {
    // An empty token means that no sign-in came about, so no link request is made.
    if (token.empty()) {
        endLinkStep();
        return;
    }
    // The token is stored and the Apple flag set before onSucceedConnect goes on to the link
    // request.
    manager()->setAppleToken(token);
    PlayerData::setApplelinkingFlag();
    onSucceedConnect();
}

void ProfileConnectDialog::onSucceedConnect() {
    player()->checkConnectState();
    // A player without save data of its own, or one whose login is in conflict, cannot link.
    if (isNewOrErrPlayer()) {
        endLinkStep();
        return;
    }
    setTapable(false);
    engine::RefPtr<ProfileConnectDialog> self(this);
    HttpInfo::getInstance()->reqLinkProvider([self](HttpData* answer) { self->onCompleteLinkProvider(answer); });
}

// The answer is read for one thing, a conflict. No answer, or one that is not an object, ends the
// step just as a finished link does.
void ProfileConnectDialog::onCompleteLinkProvider(HttpData* answer) {
    const rapidjson::Value* data = answer ? answer->_receivedData : nullptr;
    if (!data || !data->IsObject()) {
        endLinkStep();
        return;
    }
    // The default 0 stands for a missing field and is neither LINK_DONE nor LINK_CONFLICT, so it
    // ends the step without offering a choice.
    if (JsonUtil::ExtractInt(*data, "linkResult", 0) != LINK_CONFLICT) {
        endLinkStep();
        return;
    }
    engine::RefPtr<ProfileConnectDialog> self(this);
    // Taps stay off on this dialog while the choice is open; its closing leads to endLinkStep. The
    // whole answer is passed on because it carries both summaries.
    openDialogToFront(ProfileSelectDialog::createWithHttpData(answer),
                      [self](EResultCode code) { self->onCloseLinkSelectDialog(code); });
}

// ProfileSelectDialog closes with RESULT_OK once this device's own data has been confirmed, and
// the sign-in is then kept. It also closes with RESULT_CANCEL after an answer without a key, which
// lets the sign-in go in the same way as closing by hand.
void ProfileConnectDialog::onCloseLinkSelectDialog(EResultCode code) {
    // Closed without choosing: the save data stays as it was, and the sign-in is let go.
    if (code == RESULT_CANCEL) player()->logoutCurrentConnect();
    endLinkStep();
}

// Shows a caution first; the steps that undo the link start when it is closed.
void ProfileConnectDialog::onDisconnectBtnTapped() {
    if (!isTapable()) return;
    engine::RefPtr<ProfileConnectDialog> self(this);
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_CAUTION_DISCONNECT_DATA"),
                                    getLocalizedString("LS_TEXT_CAUTION_DISCONNECT_DATA"), CommonDialog::TYPE_CLOSE,
                                    [self](EResultCode) {
                                        self->setTapable(false);
                                        // Such a player is only signed out on the device: no login
                                        // is tried and no unlink request goes out.
                                        if (self->isNewOrErrPlayer()) {
                                            self->logoutConnectAndRefreshParts();
                                            return;
                                        }
                                        self->checkLogin([self] {
                                            // Set just before the request and cleared as the last
                                            // step of its answer, so the flag covers the whole
                                            // time in which the unlinking is unfinished.
                                            PlayerData::setUnlinkingFlag();
                                            HttpInfo::getInstance()->reqUnlinkProvider([self](HttpData*) {
                                                self->logoutConnectAndRefreshParts();
                                                PlayerData::clearUnlinkingFlag();
                                            });
                                        });
                                    });
}

// Runs next after a handshake, with a login in between when one is needed. The callbacks keep the
// dialog alive until then.
void ProfileConnectDialog::checkLogin(std::function<void()> next) {
    engine::RefPtr<ProfileConnectDialog> self(this);
    HttpInfo::getInstance()->reqHandshake(
        [self, next = std::move(next)](HttpData*) {
            // No token after the handshake means the player is not logged in. A new player, or one
            // whose login is in conflict, is not sent through the login and goes straight to next.
            if (!manager()->hasToken() && !self->isNewOrErrPlayer()) {
                LoadModalWnd::open();
                UiServices::get().flow.checkMasterAndLogin([next] {
                    if (next) next();
                    // Closed as soon as next returns; it does not wait for the answer to a request
                    // that next has started.
                    LoadModalWnd::close();
                });
                // Without this return, next would run a second time below, before the login is
                // done.
                return;
            }
            if (next) next();
        },
        false, true);
}

// --- The small dialogs ------------------------------------------------------------------------------------

void ProfileConnectAttentionDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    // Agreeing gives RESULT_OK and backing out RESULT_CANCEL, so the opener can tell them apart by
    // the code.
    buttons.push_back({"dlg_connect_attention", "button_common:ok_1", RESULT_OK});
    buttons.push_back({"dlg_connect_attention", "button_common:cancel_1", RESULT_CANCEL});
}

void ProfileConnectGoogleDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_connect_s:dlg_connect_goog_1", "button_connect:connect_google_2", RESULT_OK});
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

void ProfileConnectAppleDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_connect_apple", "button_connect_apple", RESULT_OK});
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

// --- The choice -------------------------------------------------------------------------------------------

ProfileSelectDialog* ProfileSelectDialog::createWithHttpData(HttpData* answer) {
    // The answer goes straight into initWithHttpData, which takes out all that the dialog needs.
    return engine::readied(new ProfileSelectDialog(), &ProfileSelectDialog::initWithHttpData, answer);
}

std::string ProfileSelectDialog::getMotionName() {
    return panelOf(connectType(), "dlg_data_facebook", "dlg_data_google", "dlg_data_apple");
}

void ProfileSelectDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

// Missing fields become 0 or an empty name. A null or non-object value gives a default summary, so
// callers need not check what they found in the answer.
ProfileData ProfileSelectDialog::readSummary(const rapidjson::Value* info) {
    ProfileData summary;
    if (!info || !info->IsObject()) return summary;
    summary.totalLoginDays = JsonUtil::ExtractInt(*info, "totalLoginDays", 0);
    summary.stageId = JsonUtil::ExtractInt(*info, "stageId", 0);
    summary.stageFlagCount = JsonUtil::ExtractInt(*info, "stageFlagCount", 0);
    summary.stageGreatFlagCount = JsonUtil::ExtractInt(*info, "stageGreatFlagCount", 0);
    summary.stageRainbowFlagCount = JsonUtil::ExtractInt(*info, "stageRainbowFlagCount", 0);
    summary.ruby = JsonUtil::ExtractInt(*info, "ruby", 0);
    summary.coin = JsonUtil::ExtractInt(*info, "coin", 0);
    summary.userName = JsonUtil::ExtractString(*info, "userName", "");
    return summary;
}

// Also used by the confirmation dialog, so that both draw a summary alike. Parts the panel lacks
// are skipped, and a null panel draws nothing.
void ProfileSelectDialog::drawSummary(UiAnime* panel, const ProfileData& summary) {
    if (!panel) return;
    if (panel->hasPart("systemfont_name")) {
        engine::EditBox* name =
            CommonUtil::MakeEditBox(summary.userName, MIDDLE_LEFT, SUMMARY_TEXT_SIZE, text_look::INK);
        // As wide as the value's place, so that a long name is cut there.
        name->setContentSize({SUMMARY_NAME_WIDTH, name->getContentSize().height});
        panel->addChildNode("systemfont_name", name);
    }
    // The summary holds a stage id, but the player is shown the stage's number. An id without
    // master data shows 0.
    const StageMast* stage = StageInfo::getInstance()->getStageMast(summary.stageId);
    const std::pair<const char*, int> numbers[] = {
        {"systemfont_coin", summary.coin},
        {"systemfont_ruby", summary.ruby},
        {"systemfont_login", summary.totalLoginDays},
        {"systemfont_stage", stage ? stage->stageNumber : 0},
        {"systemfont_flag", summary.stageFlagCount + summary.stageGreatFlagCount + summary.stageRainbowFlagCount},
    };
    for (const auto& [part, value] : numbers) {
        if (!panel->hasPart(part)) continue;
        panel->addChildNode(
            part, CommonUtil::MakeLabel(std::to_string(value), MIDDLE_LEFT, SUMMARY_TEXT_SIZE, text_look::INK));
    }
}

// The buttons act long after this returns, so their callbacks hold copies of the key and the
// summaries and no pointer into the answer's JSON.
bool ProfileSelectDialog::initWithHttpData(HttpData* answer) {
    if (!BaseDialog::init()) return false;
    const int type = connectType();
    // Only the apple type names a nested panel here. The other types pass an empty name and work
    // on the root player.
    UiAnime* panel = nestedOrRoot(player_, panelOf(type, "", "", "dlg_data_apple"));
    const rapidjson::Value* data = answer ? answer->_receivedData : nullptr;
    const bool object = data && data->IsObject();
    // "oldPlayerInfo" describes the data already bound to the sign-in, "playerInfo" that of this
    // device. Swapping them would put each summary beside the other's button.
    const rapidjson::Value* linkedInfo = object ? JsonUtil::FindMember(*data, "oldPlayerInfo") : nullptr;
    const rapidjson::Value* currentInfo = object ? JsonUtil::FindMember(*data, "playerInfo") : nullptr;

    // The key is a credential: it stays in the button's callback and goes only into the force-link request.
    const std::string linkedKey =
        linkedInfo && linkedInfo->IsObject() ? JsonUtil::ExtractString(*linkedInfo, "userKey", "") : std::string();
    const ProfileData linked = readSummary(linkedInfo);
    if (type == CONNECT_FACEBOOK) {
        for (const char* part : {"ui_connect_base_apple", "set_connect_data_2", "set_connect_data_4"})
            panel->setPartVisible(part, false);
    }
    if (type == CONNECT_APPLE) drawSummary(panel->playerOfPart("set_connect_data_4"), linked);
    const char* linkedButton =
        panelOf(type, "button_connect:data_facebook_1", "button_connect:data_google_1", "button_connect_data_apple");
    // An unknown connect type gives an empty name, and then no button for the linked data is made.
    if (*linkedButton && panel->hasPart(linkedButton)) {
        if (UiPart* button = panel->makeButton(linkedButton, [this, linkedKey, linked](UiPart*) {
                if (isTapable()) doConfirm(linkedKey, linked, true);
            }))
            buttons_.push_back(button);
    }

    const ProfileData current = readSummary(currentInfo);
    drawSummary(panel->playerOfPart("set_connect_data_1"), current);
    if (panel->hasPart("button_connect:data_current_1")) {
        if (UiPart* button = panel->makeButton("button_connect:data_current_1", [this, current](UiPart*) {
                // The key of this device when the choice is made, not when the dialog was built.
                if (isTapable()) doConfirm(manager()->loadUserKeyForce(), current, false);
            }))
            buttons_.push_back(button);
    }
    return true;
}

// Both choices come through here, each with its own key. Anything but RESULT_OK from the
// confirmation sends nothing and leaves this dialog open for another choice.
void ProfileSelectDialog::doConfirm(const std::string& userKey, const ProfileData& summary, bool isLinked) {
    engine::RefPtr<ProfileSelectDialog> self(this);
    openDialogToFront(
        ProfileSelectConfirmDialog::createWithProfile(summary, isLinked), [self, userKey](EResultCode code) {
            if (code != RESULT_OK) return;
            // Taps stay off while the request runs; onCompleteLinkProviderForce turns them on
            // again for every outcome.
            self->setTapable(false);
            HttpInfo::getInstance()->reqLinkProviderForce(userKey, [self](HttpData* answer) {
                const rapidjson::Value* data = answer ? answer->_receivedData : nullptr;
                // No answer, a wrong type and a missing field all become an empty key, which the
                // next step treats as a failure.
                const std::string chosen =
                    data && data->IsObject() ? JsonUtil::ExtractString(*data, "userKey", "") : std::string();
                self->onCompleteLinkProviderForce(chosen);
            });
        });
}

// The returned key decides between three ends. Empty: nothing is changed and the choice is
// cancelled. Different from the stored key: the device switches to the other data. Equal to it:
// the device keeps its data and the link is complete.
void ProfileSelectDialog::onCompleteLinkProviderForce(const std::string& userKey) {
    setTapable(true);
    engine::RefPtr<ProfileSelectDialog> self(this);
    if (userKey.empty()) {
        // An answer without a key names no data: the stored key stays, so that nothing is lost.
        clearLinking();
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_DATA_LINK_UNUSUAL"),
                                        getLocalizedString("LS_TEXT_DATA_LINK"), CommonDialog::TYPE_CLOSE,
                                        [self](EResultCode) { self->close(RESULT_CANCEL); });
        return;
    }
    // With "A" stored, an answer of "B" comes in here, while an answer of "A" goes on to the
    // completion message. The comparison has to come before the save, which would make the two
    // equal.
    if (userKey != manager()->loadUserKeyForce()) {
        // The device takes over the data bound to the sign-in: the next login, from the title, uses its key.
        manager()->saveUserKey(userKey);
        clearLinking();
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_OVERWRITE_DATA_LINK"),
                                        getLocalizedString("LS_TEXT_DATA_LINK"), CommonDialog::TYPE_CLOSE,
                                        [](EResultCode) { UiServices::get().goToTitle(); });
        return;
    }
    clearLinking();
    // Closing with RESULT_OK tells ProfileConnectDialog to keep the sign-in.
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_COMPLETE_DATA_LINK"),
                                    getLocalizedString("LS_TEXT_DATA_LINK"), CommonDialog::TYPE_CLOSE,
                                    [self](EResultCode) { self->close(RESULT_OK); });
}

// --- The confirmation -------------------------------------------------------------------------------------

ProfileSelectConfirmDialog* ProfileSelectConfirmDialog::createWithProfile(const ProfileData& summary, bool isLinked) {
    // The summary was already read by the choice dialog, so the confirmation needs neither the
    // answer nor the key.
    return engine::readied(new ProfileSelectConfirmDialog(), &ProfileSelectConfirmDialog::initWithProfile, summary,
                           isLinked);
}

// Follows the same connect type as the choice dialog, so the confirmation opens in the matching
// style; no type gives an empty name.
std::string ProfileSelectConfirmDialog::getMotionName() {
    return panelOf(connectType(), "dlg_confirm_facebook", "dlg_confirm_google", "dlg_confirm_apple");
}

// Shows one summary, that of the chosen data. isLinked decides which plate carries it:
// "set_connect_data_4" for the data bound to the sign-in, "set_connect_data_1" for this device's.
bool ProfileSelectConfirmDialog::initWithProfile(const ProfileData& summary, bool isLinked) {
    if (!BaseDialog::init()) return false;
    UiAnime* panel = nestedOrRoot(player_, panelOf(connectType(), "", "", "dlg_confirm_apple"));
    if (isLinked) {
        // The linked summary stands on its own plate where this device's would be; the empty one goes.
        panel->setPartVisible("set_connect_data_1", false);
        ProfileSelectDialog::drawSummary(panel->playerOfPart("set_connect_data_4"), summary);
    } else {
        // Hides the linked data's plate and the parts that go with it, leaving this device's
        // summary alone on the panel.
        for (const char* part :
             {"ui_connect_base_apple", "set_connect_data_4", "set_connect_data_3", "set_connect_data_2"})
            panel->setPartVisible(part, false);
        ProfileSelectDialog::drawSummary(panel->playerOfPart("set_connect_data_1"), summary);
    }
    // These codes are what doConfirm waits for: only RESULT_OK sends the force-link request.
    makeButtonWithResultCode(panel, "button_common:ok_1", RESULT_OK);
    makeButtonWithResultCode(panel, "button_common:cancel_1", RESULT_CANCEL);
    return true;
}
