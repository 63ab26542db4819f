// The event map's menu: the event points in the header, the area-mission button that counts down the event's
// time, the end overlay once it is over, the event ranking in the footer and the way back to the normal map.
#include <algorithm>

#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageResult.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Event/EventAreaMissionDialog.h"
#include "Feature/Event/EventRankingDialog.h"
#include "Feature/Friend/FriendDialog.h"
#include "Map/MapWndEvent.h"
#include "UI/NumberSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/PartTextStyle.h"
#include "Util/CommonUtil.h"

namespace {

// Fills the menu parts that are particular to an event map and keeps them current in two ways.
// Points and mission rewards change through GameEvent listeners, while the remaining time is
// worked out anew in each update(). setEventAreaMissionButton has to bind the number cell and the
// days text before updateTimeLimit can show anything in them, and it ends with an update of its
// own so that the button is filled at once. Parts are looked up through menuPlayer, and most
// pieces are optional: a part the layout lacks is skipped.
constexpr const char* POINT_HEADER = "layout_header_eventpoint:event_1";
constexpr const char* MISSION_ACT = "anm_eventbutton_2_act";
// This part sits inside the player of MISSION_ACT, so it is reached in two steps through
// missionButtonPlayer().
constexpr const char* MISSION_BUTTON = "button_mission_event_2";
// The highest value three digits can show; from here on the header shows its "full" mark.
constexpr int FULL_POINTS = 999;
constexpr int MAX_DAYS_SHOWN = 99;

}  // namespace

// Examples: 2 days and 3 hours give days 2 and no clock; 150 days give 99; 1 h 2 min 3 s, which is
// 3,723,000 ms, gives clock 10203. The clock counts whole seconds, so 1000 ms is still 1, while
// 999 ms or less, negative values included, counts as ended.
MapWndEvent::TimeLimit MapWndEvent::timeLimitOf(int64_t msLeft) {
    TimeLimit limit;
    CommonUtil::TimeDecode(msLeft, [&limit](int days, int, int, int) { limit.days = days; });
    if (limit.days >= 1) {
        limit.days = std::min(limit.days, MAX_DAYS_SHOWN);
        return limit;
    }
    // Any day count below 1 becomes 0, so callers need to test only for days >= 1.
    limit.days = 0;
    limit.ended = msLeft <= 999;
    if (!limit.ended) limit.clock = CommonUtil::getTimeFormat(msLeft / 1000);
    return limit;
}

// The ranking button replaces the friend button in the footer. Friends stay reachable from the
// ranking dialog, whose RESULT_FRIEND_SEARCH opens the friend dialog.
void MapWndEvent::initEventRankingButton() {
    makeHubButton(footerPlayer, "button_all:foot_eventrank_1", [this] {
        openDialogToFront(EventRankingDialog::create(), [this](EResultCode code) {
            if (code == RESULT_FRIEND_SEARCH) openDialogToFront(FriendDialog::create(), nullptr);
        });
    });
    if (footerPlayer) {
        footerPlayer->setPartVisible("button_all:foot_eventrank_1", true);
        footerPlayer->setPartVisible("button_all:foot_friend_1", false);
    }
}

// Hides the normal map's mission parts and shows the event's own. The "button_mission_event_2"
// hidden here is the one directly in the menu; the one in use lies inside MISSION_ACT.
void MapWndEvent::initMenuParts() {
    for (const char* part : {"button_mission_area:mission_001", "anm_missionbutton:button_act_1",
                             "anm_missionbutton:button_in", "anm_missionbutton:button_out", "button_mission_event_2"}) {
        menuPlayer->setPartVisible(part, false);
    }
    menuPlayer->setPartVisible("button_normalmap:normalmap_1", true);
    menuPlayer->setPartVisible(MISSION_ACT, true);
    events_.addListener(GameEvent::UPDATE_AREA_MISSION,
                        [this](engine::EventCustom*) { updateEventAreaMissionButton(); });
}

void MapWndEvent::initEventPoint() {
    EventData* points = EventInfo::getInstance()->getEventData(getEventId(), EventData::POINT);
    UiAnime* header = menuPlayer->playerOfPart(POINT_HEADER);
    // An event without points has no POINT record, so the header part is hidden and no listener is
    // registered.
    if (!points || !header) {
        menuPlayer->setPartVisible(POINT_HEADER, false);
        return;
    }
    menuPlayer->setPartVisible(POINT_HEADER, true);
    int code = getCreateCode();
    // Coming back from a stage with a result code in this range, the header starts from the stored
    // last points, and the current total appears with the next UPDATE_EVENT_POINT. The test relies
    // on the order of the StageResult values.
    int value = code >= StageResult::REPLAYED && code <= StageResult::FIRST_CLEAR_MAP_END
                    ? GameData::getInstance()->getLastEventPoint()
                    : points->getPoint();
    if (UiAnime* digits = header->playerOfPart("num_set_right:num_3digit_1")) {
        eventPointCell = CommonUtil::SetNumberCellRight(digits, value, NumberSprite::TYPE_4);
    }
    if (value < FULL_POINTS) header->setPartVisible("ui_event_treasure_full", false);
    events_.addListener(GameEvent::UPDATE_EVENT_POINT, [this](engine::EventCustom*) {
        // The record is fetched again for each event instead of being captured. If it is gone, the
        // last number stays on display.
        EventData* now = EventInfo::getInstance()->getEventData(getEventId(), EventData::POINT);
        if (!now) return;
        if (eventPointCell) eventPointCell->setCountNumber(now->getPoint());
        if (UiAnime* header = menuPlayer->playerOfPart(POINT_HEADER)) {
            header->setPartVisible("ui_event_treasure_full", now->getPoint() >= FULL_POINTS);
        }
    });
}

void MapWndEvent::initButton() {
    makeHubButton(menuPlayer, "button_normalmap:normalmap_1", [this] { close(RESULT_NORMAL_MAP); });
    setEventAreaMissionButton();
}

// Looked up anew on each call. Null when either level is missing, so each caller has to test it.
UiAnime* MapWndEvent::missionButtonPlayer() {
    UiAnime* act = menuPlayer->playerOfPart(MISSION_ACT);
    return act ? act->playerOfPart(MISSION_BUTTON) : nullptr;
}

// Binds the button's tap, looks, timer and days text. Replacing the text object makes a repeated
// call possible.
void MapWndEvent::setEventAreaMissionButton() {
    UiAnime* act = menuPlayer->playerOfPart(MISSION_ACT);
    if (!act) return;
    makeHubButton(act, MISSION_BUTTON, [this] {
        EventAreaMissionDialog* dialog = EventAreaMissionDialog::createWithEventId(getEventId());
        if (!dialog) return;
        // Box looks depend on the event points, so they are replayed once the mission dialog
        // closes.
        openDialogUnderHeader(dialog, [this](EResultCode) { updateTreasureButton(); });
    });
    UiAnime* button = missionButtonPlayer();
    if (!button) return;
    // The event's own looks cover the layout's, where its sheet has them.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    const std::pair<const char*, const char*> looks[] = {{"n", "normal"}, {"t", "tap"}, {"d", "disable"}};
    for (const auto& [suffix, part] : looks) {
        // For an event id "ev01" the normal look is "ui_ev01_button_mission_2_n.png". A look
        // without such a frame keeps the layout's picture.
        std::string frame = "ui_" + getEventId() + "_button_mission_2_" + suffix + ".png";
        if (!frames.findSpriteFrame(frame) || !button->hasPart(part)) continue;
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
            button->addChildNode(part, sprite, 0);
        }
    }
    if (button->hasPart("num_time:num_time_mission_1")) {
        if (UiAnime* timer = button->playerOfPart("num_time:num_time_mission_1")) {
            missionTimeCell = CommonUtil::SetNumberSpriteCell(timer, CommonUtil::NSC_TIME_MISSION, 0);
            if (missionTimeCell) {
                // The clock packs hours, minutes and seconds into two digits each, so 203 stands
                // for 00:02:03 and needs all six places. The cell stays hidden until
                // updateTimeLimit finds less than a day left.
                missionTimeCell->minDigits = 6;
                missionTimeCell->setVisible(false);
            }
        }
    }
    missionDaysText.reset();
    // Cleared together with the text object, because setMissionDaysText skips a text equal to the
    // remembered one and would leave the new object blank.
    missionDaysShown.clear();
    UiAnime* days =
        button->hasPart("num_time:num_time_event_1") ? button->playerOfPart("num_time:num_time_event_1") : nullptr;
    if (days) {
        missionDaysText = std::make_unique<PartTextStyle>();
        missionDaysText->initPivotX(days, "ui_dummy_systemfont");
        missionDaysText->fontSize = LocalizedManager::getInstance()->getCurrentLanguage() == 0 ? 16 : 21;
        missionDaysText->whiteOnPlate();
        missionDaysText->setTTFText("");
    }
    button->setPartVisible("ui_txt_event_end", false);
    updateEventAreaMissionButton();
    // Fills in the time now instead of on the next frame. It has to come after the end text was
    // hidden above, since an event already over shows that text again.
    update(0);
}

void MapWndEvent::updateEventAreaMissionButton() {
    EventInfo* events = EventInfo::getInstance();
    if (UiAnime* act = menuPlayer->playerOfPart(MISSION_ACT)) {
        bool reward = events->isExistAreaMissionReward(getEventId());
        act->setPartVisible("effect_1", reward);
        act->setPartVisible("eff_flare_rot_2:eff_flare_rot_2", reward);
        if (reward) {
            act->resumeAnimeAt(0);
        } else {
            // The frame is reset before pausing so that the button rests on its first frame and
            // not in mid-motion.
            act->setFrame(0);
            act->pauseAnime();
        }
    }
    if (UiAnime* button = missionButtonPlayer()) {
        button->setPartVisible("ui_badge_fin", events->isAreaMissionComplete(getEventId()));
    }
}

void MapWndEvent::update(float dt) {
    MapWnd::update(dt);
    updateTimeLimit();
}

// Called on every update, so the text is set only when it differs from the last one. The empty
// string that blanks the text is remembered in the same way.
void MapWndEvent::setMissionDaysText(const std::string& text) {
    if (!missionDaysText || text == missionDaysShown) return;
    missionDaysShown = text;
    missionDaysText->setTTFText(text);
}

// Shows exactly one of three states: the days text, the clock, or the end overlay with the end
// text. Each branch also hides what the previous state showed, because the time passes from one to
// the next while the window is open.
void MapWndEvent::updateTimeLimit() {
    int64_t left = eventEndDate - GameManager::getInstance()->getRealCurrentTimeInMillisec();
    TimeLimit limit = timeLimitOf(left);
    if (limit.days >= 1) {
        if (missionTimeCell) missionTimeCell->setVisible(false);
        const std::string text = printed(getLocalizedString("LS_TEXT_FORMAT_REMAINING_DAY").c_str(), limit.days);
        setMissionDaysText(text);
        return;
    }
    if (missionTimeCell) missionTimeCell->setVisible(true);
    setMissionDaysText("");
    if (!limit.ended) {
        // At this point less than a day is left, so the value is at most 235959 and fits an int.
        if (missionTimeCell) missionTimeCell->setNumber(int(limit.clock));
        return;
    }
    // This branch runs on every update once the event is over, so the pointer makes sure the
    // overlay is created only once. It lies one level below the dialogs' z-order, so an opened
    // dialog covers it.
    if (!eventEndPlayer) {
        eventEndPlayer = UiAnime::create(getDataKey());
        eventEndPlayer->play("layout_event/event_end", 0, 0);
        menuPlayer->addChild(eventEndPlayer, getZOrderForOpenShopDialog() - 1);
    }
    if (missionTimeCell) missionTimeCell->setVisible(false);
    if (UiAnime* button = missionButtonPlayer()) button->setPartVisible("ui_txt_event_end", true);
}
