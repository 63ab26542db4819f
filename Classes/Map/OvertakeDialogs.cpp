// The result notices against friends and records: the shared panels and badges, the score and stage overtakes
// with the share boxes, the share confirmations and the world or monthly record with its picture.
#include "Map/OvertakeDialogs.h"

#include <cstdio>
#include <ctime>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Mast/EventMast.h"
#include "Data/Mast/StageMast.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Feature/Profile/SharePicture.h"
#include "Map/MapWnd.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* CLOSE_BUTTON = "button_common:close2_1";
// A coin badge has both of these parts, and showCoinBadge() shows one of them at a time.
constexpr const char* THREE_PLACES = "num_set_right:num_3digit_1";
constexpr const char* TWO_PLACES = "num_set_right:num_2digit_1";
constexpr const char* SCORE_PART = "num_set_right:num_ranking_scor_1";
// The stage number and the record score use parts of the same name in different sets, one centred
// and one aligned right, so the two constants are not interchangeable.
constexpr const char* STAGE_NUMBER_PART = "num_set_center:num_world_score_1";
constexpr const char* RECORD_SCORE_PART = "num_set_right:num_world_score_1";
constexpr const char* CHECK_ON = "button_common:check_1";
constexpr const char* CHECK_OFF = "button_common:check_empty_1";
constexpr int NAME_SIZE = 30;
// The Facebook flag that keeps a player to the built-in pictures.
constexpr int BUILT_IN_PICTURE = 0;
// Used for the smaller panels when several friends are shown; a single friend gets NAME_SIZE.
constexpr int SMALL_NAME_SIZE = 16;
constexpr int DATE_SIZE = 24;
constexpr int EVENT_NAME_SIZE = 20;
const engine::Color3B RECORD_TEXT_COLOR(110, 60, 23);

// Gives null for a null player as well as for a missing part, so calls can be nested and the
// result tested once.
UiAnime* nested(UiAnime* player, const std::string& part) {
    return player && player->hasPart(part) ? player->playerOfPart(part) : nullptr;
}

void showName(UiAnime* panel, const std::string& name, int size) {
    if (!panel) return;
    // A player who has not chosen a name yet shows no plate.
    if (panel->hasPart("plate")) panel->setPartVisible("plate", !name.empty());
    if (!name.empty()) showPlateName(panel, "systemfont", name, size);
}

// Does nothing when the layout lacks the part, so callers can pass a holder without checking it.
void showNumber(UiAnime* holder, const char* part, int value, bool centred, NumberSprite::TYPE type) {
    UiAnime* digits = nested(holder, part);
    if (!digits) return;
    if (centred) {
        CommonUtil::SetNumberCellCenter(digits, value, type);
    } else {
        CommonUtil::SetNumberCellRight(digits, value, type);
    }
}

// Can be null. showPlayerPanel() accepts that, and fillRecord() tests for it.
const FriendData* me() {
    return FriendInfo::getInstance()->getMyFriendData();
}

// The device's local date, with the clock's milliseconds cut to seconds. Years count from 1900 and
// months from 0, so tm_year 125, tm_mon 0 and tm_mday 5 give "2025/01/05".
std::string todayText() {
    const std::time_t now = std::time_t(engine::Clock::nowMs() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return printed("%d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

// ---- The common frame ----

void OvertakeBaseDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    // The notices end with this one button and RESULT_OK unless they replace the list, as
    // ShareFriendDialog does.
    rows.push_back({nullptr, CLOSE_BUTTON, RESULT_OK});
}

// A null player leaves the panel as the layout drew it. The picture's part depends on whose panel
// it is: the player's own uses usericon_1, a friend's usericon_2.
void OvertakeBaseDialog::showPlayerPanel(UiAnime* panel, const SimplePlayerData* player, int nameSize) {
    if (!panel || !player) return;
    const bool mine = GameManager::getInstance()->isMyPlayerId(player->getPlayerId());
    MapWnd::showIconPicture(panel, mine ? "set_usericon:usericon_1" : "set_usericon:usericon_2", *player, true);
    showName(panel, player->getUserName(), nameSize);
}

// Returns the number cell of the part it shows, so a caller can change the count later. The choice
// between two and three places is made just here: a badge begun at 120 keeps its three-place part
// when the count falls to 80.
NumberSpriteCell* OvertakeBaseDialog::showCoinBadge(UiAnime* player, const std::string& part, int coins) {
    UiAnime* badge = nested(player, part);
    // Both parts are required, because one is shown and the other hidden. Otherwise the badge
    // stays untouched and the result is null.
    if (!badge || !badge->hasPart(THREE_PLACES) || !badge->hasPart(TWO_PLACES)) return nullptr;
    const bool three = coins > 99;
    badge->setPartVisible(THREE_PLACES, three);
    badge->setPartVisible(TWO_PLACES, !three);
    return CommonUtil::SetNumberCellRight(badge->playerOfPart(three ? THREE_PLACES : TWO_PLACES), coins,
                                          NumberSprite::TYPE_4);
}

int OvertakeBaseDialog::lastStageId() {
    return MapWnd::getLastPlayedStageId();
}

// The number shown to players, looked up from the stage's id; 0 when the stage has no master
// entry.
int OvertakeBaseDialog::lastStageNumber() {
    const StageMast* stage = GameManager::getInstance()->getStageMast(lastStageId());
    return stage ? stage->stageNumber : 0;
}

int OvertakeBaseDialog::lastScore() {
    return int(GameData::getInstance()->score);
}

// ---- A friend passed by score ----

OvertakeScoreDialog* OvertakeScoreDialog::create() {
    return engine::createWithInit<OvertakeScoreDialog>();
}

bool OvertakeScoreDialog::init() {
    if (!OvertakeBaseDialog::init() || !player_) return false;
    AudioManager::getInstance()->playSE(AudioManager::SE_RECORD);
    // The record can be missing. The coins and the friend's score then show 0, and the friend's
    // panel gets no name or picture.
    const ScoreOvertakeData* record = NoticeInfo::getInstance()->getScoreOvertakeData();
    showCoinBadge(player_, "badge_share_gift:badge_share_coin_2", record ? record->getRewardCoin() : 0);
    if (UiAnime* own = nested(player_, "set_user_score_own")) {
        showPlayerPanel(own, me(), NAME_SIZE);
        showNumber(own, SCORE_PART, lastScore(), false, NumberSprite::TYPE_4);
    }
    if (UiAnime* other = nested(player_, "set_user_score_friend")) {
        // The record gives the friend's id and score, while the name and picture come from the
        // friend list. A friend no longer on that list gives null, and the score is shown all the
        // same.
        const FriendData* passed = record ? FriendInfo::getInstance()->getFriendData(record->getPlayerId()) : nullptr;
        showPlayerPanel(other, passed, NAME_SIZE);
        showNumber(other, SCORE_PART, record ? record->getScore() : 0, false, NumberSprite::TYPE_4);
    }
    return true;
}

// The record goes when the notice has closed, so it is not there to be announced again.
void OvertakeScoreDialog::closed() {
    NoticeInfo::getInstance()->clearScoreOverTakeData();
}

// ---- The friends passed on the stage ----

OvertakeStageDialog* OvertakeStageDialog::create() {
    return engine::createWithInit<OvertakeStageDialog>();
}

// The layout has its own motion for each number of friends; two friends give "overtake_stage_2".
std::string OvertakeStageDialog::getMotionName() {
    return printed("overtake_stage_%zu", count_);
}

bool OvertakeStageDialog::init() {
    const auto& brags = NoticeInfo::getInstance()->stageOvertakeBragDataList;
    // Set before the base init, because getMotionName() builds the motion's name from it and would
    // otherwise see an old count.
    count_ = brags.size();
    if (!OvertakeBaseDialog::init() || !player_) return false;
    AudioManager::getInstance()->playSE(AudioManager::SE_RECORD);
    // Runs parallel to the brag list: entry k is the tick of friend k. Everyone starts ticked.
    selected_.assign(count_, true);
    shared_ = false;
    // With all friends ticked the sum is at its highest, as long as no reward is negative, so the
    // number of places picked now is enough for any later selection.
    badge_ = showCoinBadge(player_, "badge_share_gift:badge_share_c_1", selectedReward());
    if (UiAnime* own = nested(player_, "set_user_stage_own")) {
        showPlayerPanel(own, me(), NAME_SIZE);
        showNumber(own, STAGE_NUMBER_PART, lastStageNumber(), true, NumberSprite::TYPE_5);
    }
    std::string area = printed("set_user_stage_friend_%zu", count_);
    UiAnime* friends = nested(player_, area);
    FriendInfo* info = FriendInfo::getInstance();
    // A single friend fills the area itself and has no box, so that friend stays selected. Several
    // friends sit in panels numbered from 1, which makes brags[0] "set_user_friend_1".
    if (friends && count_ == 1) {
        showPlayerPanel(friends, info->getFriendData(brags[0]->getPlayerId()), NAME_SIZE);
    } else if (friends) {
        for (size_t k = 0; k < count_; ++k) {
            std::string panelName = printed("set_user_friend_%zu", k + 1);
            UiAnime* panel = nested(friends, panelName);
            if (!panel) continue;
            showPlayerPanel(panel, info->getFriendData(brags[k]->getPlayerId()), SMALL_NAME_SIZE);
            // A panel without both looks of the box still shows its friend, who then stays ticked.
            if (!panel->hasPart(CHECK_ON) || !panel->hasPart(CHECK_OFF)) continue;
            panel->makeCheckButton(CHECK_ON, CHECK_OFF, selected_[k], [this, k](bool on) {
                // The box flips its own look; the selection and the badge follow.
                selected_[k] = on;
                if (badge_) badge_->setCountNumber(selectedReward());
                refreshShareButton();
            });
        }
    }
    if (player_->hasPart(SHARE_BUTTON)) {
        player_->makeButton(SHARE_BUTTON, [this](UiPart*) { share(); });
    }
    refreshShareButton();
    return true;
}

// Rewards of 10, 20 and 30 with the second friend unticked give 40. Both lengths are checked
// because the brag list belongs to NoticeInfo and can be emptied while selected_ keeps its size.
int OvertakeStageDialog::selectedReward() const {
    const auto& brags = NoticeInfo::getInstance()->stageOvertakeBragDataList;
    int sum = 0;
    for (size_t k = 0; k < selected_.size() && k < brags.size(); ++k) {
        if (selected_[k]) sum += brags[k]->getRewardCoin();
    }
    return sum;
}

// Does from code what a tap on the box does. The box's look has to be set here too, since no tap
// has flipped it. An index out of range is ignored.
void OvertakeStageDialog::setSelected(size_t index, bool on) {
    if (index >= selected_.size()) return;
    selected_[index] = on;
    const std::string area = printed("set_user_stage_friend_%zu", count_);
    const std::string panelName = printed("set_user_friend_%zu", index + 1);
    if (UiAnime* panel = nested(nested(player_, area), panelName)) panel->checkButton(CHECK_ON, CHECK_OFF, on);
    if (badge_) badge_->setCountNumber(selectedReward());
    refreshShareButton();
}

void OvertakeStageDialog::refreshShareButton() {
    if (player_ && player_->hasPart(SHARE_BUTTON)) {
        // The button is off once the news is shared and whenever the ticked rewards add up to 0,
        // be it because nobody is ticked or because those friends bring nothing.
        player_->enabledButtonForce(SHARE_BUTTON, !shared_ && selectedReward() != 0);
    }
}

void OvertakeStageDialog::share() {
    if (!isTapable() || shared_) return;
    const auto& brags = NoticeInfo::getInstance()->stageOvertakeBragDataList;
    std::vector<std::string> ids;
    int sum = 0;
    // The ids and the sum are gathered in one pass, so the coins shown in the confirmation belong
    // to exactly the friends that are sent.
    for (size_t k = 0; k < selected_.size() && k < brags.size(); ++k) {
        if (!selected_[k]) continue;
        ids.push_back(brags[k]->getPlayerId());
        sum += brags[k]->getRewardCoin();
    }
    if (ids.empty()) return;
    ShareFriendDialog* dialog = ShareFriendDialog::createWithData(sum, lastStageId(), ids);
    if (!dialog) return;
    // Cancelling leaves the ticks and the button as they were, so the player can choose again.
    // RESULT_OK arrives after a successful send; it turns the button off for the rest of this
    // dialog and opens the thanks on top.
    openDialogToFront(dialog, [this](EResultCode code) {
        if (code != RESULT_OK) return;
        shared_ = true;
        refreshShareButton();
        openDialogToFront(ShareFriendDoneDialog::create(), nullptr);
    });
}

void OvertakeStageDialog::closed() {
    // Kept until now because the selection, the badge and share() read this list as long as the
    // dialog is open.
    NoticeInfo::getInstance()->clearStageOverTakeBragData();
}

// ---- Telling the friends ----

ShareFriendDialog* ShareFriendDialog::createWithData(int rewardCoin, int stageId,
                                                     const std::vector<std::string>& playerIds) {
    return engine::readied(new ShareFriendDialog(), &ShareFriendDialog::initWithData, rewardCoin, stageId, playerIds);
}

void ShareFriendDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    // Only cancel closes directly. The OK button is set up in initWithData(), since it has to send
    // the request before the dialog may close.
    rows.push_back({"dlg_share_friend", "button_common:cancel", RESULT_CANCEL});
}

bool ShareFriendDialog::initWithData(int rewardCoin, int stageId, const std::vector<std::string>& playerIds) {
    // Both values are kept as members because the request goes out later, on a tap, when the
    // caller's list may be gone.
    stageId_ = stageId;
    playerIds_ = playerIds;
    if (!OvertakeBaseDialog::init() || !player_) return false;
    UiAnime* content = nested(player_, "dlg_share_friend");
    // Without its content panel the dialog still opens, but with no coins and no OK button.
    if (!content) return true;
    showCoinBadge(content, "badge_share_coin", rewardCoin);
    if (content->hasPart("button_common:ok_1")) {
        content->makeButton("button_common:ok_1", [this](UiPart*) {
            // One request however fast the button is tapped; the dialog closes on its answer.
            if (sending_ || !isTapable()) return;
            sending_ = true;
            setTapable(false);
            // Keeps the dialog alive until the answer comes, even if it has left the screen by
            // then.
            engine::RefPtr<ShareFriendDialog> self(this);
            HttpInfo::getInstance()->reqStageOverTakeBrag(
                [self](HttpData* answer) {
                    self->setTapable(true);
                    // A failed send may be tried again; only an answer closes the dialog.
                    if (!answer || !answer->_isCommSuccess || !answer->_isResultValid) {
                        self->sending_ = false;
                        return;
                    }
                    // sending_ stays true on this path, so a tap during the closing motion cannot
                    // send a second time. The result tells share() that the friends were told.
                    self->close(RESULT_OK);
                },
                stageId_, playerIds_);
        });
    }
    return true;
}

void ShareFriendDoneDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_friend_done", "button_common:ok_1", RESULT_OK});
}

// ---- The stage's record ----

OvertakeWorldRecordDialog* OvertakeWorldRecordDialog::createWithData(bool monthly) {
    return engine::readied(new OvertakeWorldRecordDialog(), &OvertakeWorldRecordDialog::initWithData, monthly);
}

// Names the layout of the saved picture. Monthly is tested first, so a monthly record on an event
// map still uses the monthly layout.
std::string OvertakeWorldRecordDialog::imageMotion(bool monthly, bool eventMap) {
    if (monthly) return "layout_record_save/record_save_monthly";
    return eventMap ? "layout_record_save/record_save_event" : "layout_record_save/record_save";
}

// Fills the notice on screen and the saved picture alike, so a change here shows in both.
void OvertakeWorldRecordDialog::fillRecord(UiAnime* player, const std::string& panelPart) {
    // The record sits in its own part on the notice and on the picture alike.
    if (UiAnime* record = nested(player, monthly_ ? "worldrecord_monthly" : "worldrecord")) player = record;
    // From here on player may be the nested record part; if the layout has none, the parts are
    // looked up on the player passed in.
    showNumber(player, STAGE_NUMBER_PART, lastStageNumber(), true, NumberSprite::TYPE_5);
    UiAnime* panel = nested(player, panelPart);
    if (!panel) return;
    // Without the player's own data the name and icon are left out, but the score below is still
    // shown.
    if (const FriendData* own = me()) {
        showName(panel, own->getUserName(), NAME_SIZE);
        // The record keeps the player's built-in icon, not a picture from outside.
        CommonUtil::setPicture(panel, own->getPlayerId(), own->getPictureId(), own->getTitleId(),
                               "set_usericon:usericon_1", nullptr, BUILT_IN_PICTURE, true);
    }
    showNumber(panel, RECORD_SCORE_PART, lastScore(), false, NumberSprite::TYPE_4);
}

bool OvertakeWorldRecordDialog::initWithData(bool monthly) {
    // Stored first, because fillRecord() and makeImage() choose their parts and layout by it.
    monthly_ = monthly;
    if (!OvertakeBaseDialog::init() || !player_) return false;
    AudioManager::getInstance()->playSE(AudioManager::SE_RECORD);
    fillRecord(player_, monthly_ ? "set_user_monthly" : "set_user_world");
    share_picture::makeButtons(this, IMAGE_FILE);
    // The result is not used: the notice opens even when the picture could not be made.
    makeImage();
    return true;
}

// Composes the picture on a UiAnime of its own, so the notice on screen keeps its motion and
// parts. False means that the player could not be created or the rendering reported failure.
bool OvertakeWorldRecordDialog::makeImage() {
    const bool eventMap = GameData::getInstance()->isEventMap();
    UiAnime* picture = UiAnime::create(getDataKey());
    if (!picture) return false;
    picture->play(imageMotion(monthly_, eventMap), 1, 0);
    fillRecord(picture, monthly_ ? "set_user_monthly" : "set_user_world");
    if (picture->hasPart("systemfont_date")) {
        engine::Label* date = CommonUtil::MakeLabel(todayText(), {0, 0.5f}, DATE_SIZE, RECORD_TEXT_COLOR);
        picture->addChildNode("systemfont_date", date);
    }
    // Looked up just for event maps and may still be null. In that case the name is left out and
    // the event's base stays as the layout has it; on other maps the base is hidden.
    const EventMast* event =
        eventMap ? EventInfo::getInstance()->getEventMast(GameData::getInstance()->getLastEventId()) : nullptr;
    if (event && picture->hasPart("systemfont_eventname")) {
        const int size = CommonUtil::checkFontSize(picture, event->eventName, EVENT_NAME_SIZE, "ui_dummy_systemfont_1");
        picture->addChildNode("systemfont_eventname",
                              CommonUtil::MakeLabel(event->eventName, {0.5f, 0.5f}, float(size), RECORD_TEXT_COLOR));
    } else if (!eventMap && picture->hasPart("ui_world_eventbase")) {
        picture->setPartVisible("ui_world_eventbase", false);
    }
    // The picture is square, and its file name is the one the share buttons were given in
    // initWithData(), so the two must stay the same.
    return share_picture::render(this, picture, IMAGE_SIZE, IMAGE_SIZE, IMAGE_FILE);
}
