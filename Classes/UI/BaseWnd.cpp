/*
 * Lets the end of each animation range drive the window. initPlayer() starts the open range at
 * once; when playEndCallback() sees it end, taps are let through, and after close() the end of the
 * close range runs closed(), then the opener's callback, then the removal. closing_ separates a
 * real close from wait(), which plays the same range but leaves the window in the tree for
 * reOpen(). Child windows and dialogs answer through the callback given to open(), and tapable_
 * gates the Back key and the guarded ways to close or open.
 */
#include "UI/BaseWnd.h"

#include <algorithm>

#include "App/LocalizedManager.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "UI/BaseDialog.h"
#include "UI/CommonDialog.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

bool BaseWnd::init() {
    return initWithCode(0);
}

bool BaseWnd::initWithCode(ECreateCode code) {
    if (!UIBaseLayer::init()) return false;
    setTapable(false);
    createCode_ = code;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleasedHandler(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void BaseWnd::initPlayer(const std::string& dataKey, const std::string& pack, const std::string& motion) {
    dataKey_ = dataKey;
    packName_ = pack;
    motionName_ = motion;
    animationName_ = pack + "/" + motion;
    if (player_) player_->removeFromParent();
    player_ = UiAnime::create(dataKey);
    player_->setEndCallback([this](engine::AnimePlayer* player) { playEndCallback(player); });
    playRange(getOpenStartLabelName(), getOpenEndLabelName());
    addChild(player_);
}

void BaseWnd::initPlayer(const std::string& dataKey, const std::string& pack, const std::string& motion,
                         const std::string& closeButton) {
    initPlayer(dataKey, pack, motion);
    if (!closeButton.empty())
        player_->makeButton(
            closeButton, [this](UiPart*) { close(RESULT_OK); }, true, true);
}

// Plays the range once. Without a player nothing plays, so no end callback follows and neither
// opened() nor closed() is reached.
void BaseWnd::playRange(const std::string& start, const std::string& end) {
    if (player_) player_->playLabels(animationName_, start, end, 1);
}

// Only stores the callback; the open range was already started by initPlayer().
void BaseWnd::open(ResultCallback callback) {
    resultCallback_ = std::move(callback);
}

void BaseWnd::reOpen() {
    reOpen(getOpenStartLabelName(), getOpenEndLabelName());
}

// A closing window keeps its close range: if another one replaced it, its end would not be seen
// and the window would stay.
void BaseWnd::reOpen(const std::string& start, const std::string& end) {
    if (!closing_) playRange(start, end);
}

void BaseWnd::wait() {
    wait(getCloseStartLabelName(), getCloseEndLabelName());
}

// closing_ stays false, so playEndCallback() ignores the end of this close range and the window
// stays in its parent.
void BaseWnd::wait(const std::string& start, const std::string& end) {
    if (!closing_) playRange(start, end);
}

void BaseWnd::close(EResultCode code) {
    if (closing_) return;
    resultCode_ = code;
    closing_ = true;
    setTapable(false);
    playRange(getCloseStartLabelName(), getCloseEndLabelName());
}

void BaseWnd::closeIfTapable(EResultCode code) {
    if (tapable_) close(code);
}

void BaseWnd::playEndCallback(engine::AnimePlayer* player) {
    // The end of a replaced player, or of another motion on the same player, says nothing about
    // this window's state.
    if (player != player_ || player->getMotionName() != motionName_) return;
    int frame = player->getFrame();
    if (frame == player->getLabelFrame(getOpenEndLabelName())) {
        opened();
    } else if (frame == player->getLabelFrame(getCloseEndLabelName()) && closing_) {
        // The callback or removeFromParent() may drop the last other reference; this one holds the
        // window until the block ends.
        engine::RefPtr<BaseWnd> keep(this);
        closed();
        wndCallback();
        removeFromParent();
    }
}

void BaseWnd::opened() {
    setTapable(true);
    // TODO(TutorialManager): when TutorialManager::getInstance()->isPlaying(), playTutorial with the id of
    // its current step.
}

void BaseWnd::wndCallback() {
    if (resultCallback_) {
        // Called through a copy, so the function lives on even if the call clears or replaces the
        // member.
        auto callback = resultCallback_;
        callback(resultCode_);
    }
}

void BaseWnd::setEnabledAllButton(bool enabled) {
    for (UiPart* button : buttons_) button->setEnabledButton(enabled);
}

void BaseWnd::setEnabledAllButtonAction(bool on) {
    for (UiPart* button : buttons_) button->setButtonAction(on);
}

void BaseWnd::openWnd(BaseWnd* child) {
    if (!child) return;
    // A window already closing does not start to wait; its close range runs on, and the reOpen()
    // from the child's answer is then ignored as well.
    if (!closing_) wait();
    addChild(child);
    child->open([this](EResultCode) { reOpen(); });
}

void BaseWnd::openDialog(BaseWnd* dialog, ResultCallback callback, int z, engine::Node* parent) {
    if (!dialog) return;
    ++openDialogCount_;
    setTapable(false);
    engine::Node* into = parent ? parent : this;
    into->addChild(dialog, z);
    CommonUtil::AdjustDialogYforIPhoneX(into, dialog);
    engine::RefPtr<BaseWnd> self(this);
    dialog->open([this, callback = std::move(callback)](EResultCode code) {
        // Both are restored before the callback, which may open the next dialog: that one then
        // turns taps off again and takes the count from 0 back to 1. In the other order the window
        // would take taps under it.
        setTapable(true);
        --openDialogCount_;
        if (callback) callback(code);
    });
}

void BaseWnd::openDialogToFront(BaseWnd* dialog, ResultCallback callback) {
    int top = 0;
    for (engine::Node* child : getChildren()) {
        // Children above 999 are left out, so a header at 1001 stays in front. With children at 2,
        // 5 and 1001 the dialog gets 6; with only negative ones it gets 1.
        if (child->getLocalZOrder() <= 999) top = std::max(top, child->getLocalZOrder());
    }
    openDialog(dialog, std::move(callback), top + 1, this);
}

void BaseWnd::openDialogToFrontIfTapable(BaseWnd* dialog, ResultCallback callback) {
    if (tapable_) openDialogToFront(dialog, std::move(callback));
}

// The factory runs only while the window takes taps, so a refused call builds no dialog.
void BaseWnd::openDialogToFrontIfTapable(const std::function<BaseWnd*()>& factory, ResultCallback callback) {
    if (tapable_ && factory) openDialogToFront(factory(), std::move(callback));
}

int BaseWnd::getOpenedDialogCountAllChildren() const {
    int count = openDialogCount_;
    for (engine::Node* child : getChildren()) {
        if (auto* dialog = dynamic_cast<BaseDialog*>(child)) count += dialog->getOpenedDialogCountAllChildren();
    }
    return count;
}

bool BaseWnd::checkHasWndInChildren(const engine::Node* node) {
    const auto& children = node->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](engine::Node* child) { return dynamic_cast<BaseWnd*>(child) != nullptr; });
}

void BaseWnd::onKeyReleasedHandler(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    UiServices& services = UiServices::get();
    bool tutorialBlock = services.isTutorialPlaying() && !ignoreTutorialCheckOnAndroidBackKey();
    engine::Node* layer = BaseDialog::getDialogLayer();
    bool inFront = !layer || layer->getChildrenCount() == 0 || getParent() == layer;
    // Lets a window below the dialog layer stay silent when a window on that layer gets the same
    // press. A layer that holds no window, only a focus mask for instance, still lets this one
    // show the toast.
    bool windowOnLayer = layer && checkHasWndInChildren(layer);
    bool windowOver = checkHasWnd();
    // TODO(BaseWnd): the shop check against the root window's shop dialog stack comes with the shops.
    bool shopPasses = true;
    if (!tutorialBlock && tapable_ && inFront && !windowOver && shopPasses && !getAndroidBackKeyDisable()) {
        engine::RefPtr<BaseWnd> keep(this);
        onAndroidBackKeyReleased();
    } else if (!(windowOnLayer && !inFront) && !windowOver && shopPasses && enableToastOnAndroidBackKey()) {
        services.showToast(getLocalizedString("LS_MSG_INVALID_BACK_BUTTON"));
    }
    // Ignore input for a moment, so one press never reaches the window that shows next.
    getEventDispatcher()->pauseEventListenersForTarget(this);
    CommonUtil::Delay(
        this, [this] { getEventDispatcher()->resumeEventListenersForTarget(this); }, 0.1f);
}

void BaseWnd::confirmAndApplicationEnd() {
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_CONFIRM_END"), getLocalizedString("LS_TEXT_CONFIRM_END"),
                                    CommonDialog::TYPE_OK_CANCEL, [](EResultCode code) {
                                        if (code != RESULT_OK) return;
                                        // TODO(GameManager): GameManager::logoutHxsdk()
                                        UiServices::get().endApplication();
                                    });
}

void BaseWnd::update(float dt) {
    UIBaseLayer::update(dt);
    seconds_ += dt;
    if (seconds_ >= 1.0f) {
        // Reset rather than reduced by one, so a frame of three seconds gives one check, not
        // three.
        seconds_ = 0;
        checkMaintenanceNotice();
    }
}

// The bounds rise, so the first match is the smallest step that covers the time left: 150000 ms
// (2.5 minutes) gives 3, 1200000 ms (20 minutes) gives 30, and more than an hour gives 0.
int BaseWnd::maintenanceNoticeMinutes(int64_t r) {
    if (r <= -600000) return -1;
    if (r < 1) return 0;
    if (r <= 60000) return 1;
    if (r <= 180000) return 3;
    if (r <= 300000) return 5;
    if (r <= 1800000) return 30;
    if (r <= 3600000) return 60;
    return 0;
}

void BaseWnd::checkMaintenanceNotice() {
    // TODO(NoticeInfo): NoticeInfo::getMaintenanceNoticeTime() and clearMaintenanceNoticeTime(); the notice
    // itself (playMaintenanceNotice) comes with the maintenance ticker.
}
