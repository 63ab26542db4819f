// One event button beside a map's menu: its part by button type, the countdown to its end in days or time,
// the glow while a reward waits and the fest-term badges, refreshed by its update.
#include "Map/EventButtonInfo.h"

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Mast/EventFesDetailMast.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TimeUnits.h"

namespace {

// Builds one event button on a layout player and keeps it current. The type chooses the layout
// part through buttonPartOf; makeButton puts the press handler on it, prepares the two time
// displays and records the part in buttonName. update finds the button again through that name, so
// makeButton has to come first for the strips and badges to change. Both share getItem, the last
// known reward state, which the constructor sets first and showGlow turns into a moving or resting
// button.
constexpr const char* EVENT_PART = "button_event:event_dummy_1";
constexpr const char* GLOW_PARTS[] = {"eff_flare_rot_2:eff_flare_rot_2", "effect_1"};
// The fest button's badge for each term, and the one shown while the results are counted.
constexpr const char* FEST_BADGES[] = {"ui_badge_fes_stageA", "ui_badge_fes_stageB", "ui_badge_fes_stageC",
                                       "ui_badge_fes_calculate"};
// The value of getFestStatus that means the results are being counted. It is a separate numbering
// from the badges, where the counting badge is 4.
constexpr int FEST_AGGREGATING = 3;
// Badge numbers start at 1 and 0 means no badge, so this is both the number of the last entry of
// FEST_BADGES and the entry count for the loop in update.
constexpr int FEST_BADGE_AGGREGATING = 4;

struct TypePart {
    int type;
    const char* part;
};
// The time left under a button: days as text, or hours, minutes and seconds.
const char* const DAY_STRIP_PART = "num_time:num_time_event_1";
const char* const TIME_STRIP_PART = "num_time:num_time_mission_1";

// Only types with a part of their own have a row. A type without one falls through to the shared
// event part in buttonPartOf.
const TypePart BUTTON_PARTS[] = {
    {EventButtonInfo::KIMAGURE, "button_kimagure:kimagure_1"},
    {EventButtonInfo::RAINBOW_FLAG, "button_rainbow:rainbow_1"},
    {EventButtonInfo::OFFER_WALL, "button_offer_area:offer_area_1"},
    {EventButtonInfo::RANKING_FEST, "button_fes:fes_1"},
    {EventButtonInfo::REVIVAL, "button_event_revival"},
    {EventButtonInfo::ALL_AREA_MISSION_15, "button_ga-mission"},
};

int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// The member dayText of EventButtonInfo hides this function inside the class, so update has to
// call it as ::dayText.
std::string dayText(int days) {
    return printed(getLocalizedString("LS_TEXT_FORMAT_REMAINING_DAY").c_str(), days);
}

}  // namespace

// The handler is only stored here; nothing is built on the player until makeButton runs.
EventButtonInfo::EventButtonInfo(int type, std::string eventId, int64_t startDate, int64_t endDate, UiAnime* player,
                                 TapHandler handler)
    : type(type),
      eventId(std::move(eventId)),
      startDate(startDate),
      endDate(endDate),
      player(player),
      handler(std::move(handler)) {
    // The parameter eventId has already been moved into the member and must not be read any more,
    // hence this->eventId.
    getItem = isGetItemType() && hasRewardWaiting(this->eventId);
}

EventButtonInfo::~EventButtonInfo() = default;

// Swaps the held reference and builds nothing. The part, its handler and the time displays come
// from makeButton, which works on the player held at that moment.
void EventButtonInfo::setPlayer(UiAnime* value) {
    if (value == player.get()) return;
    player = value;
}

// Types up to 11 can collect something, except 6, 8 and 10. RANKING_FEST (9) therefore glows when
// a reward waits, while REVIVAL (10) keeps getItem false.
bool EventButtonInfo::isGetItemType(int type) {
    return type <= ALL_AREA_MISSION_15 && type != HAPPY_LOGIN && type != OFFER_WALL && type != REVIVAL;
}

// One of the four sources is enough, and the checks stop at the first that reports something.
bool EventButtonInfo::hasRewardWaiting(const std::string& eventId) {
    EventInfo* events = EventInfo::getInstance();
    return events->isExistGetItem(eventId) || events->isExistAreaMissionReward(eventId) ||
           events->isExistAllAreaMissionReward(eventId) || events->isFestRankingRewardNoticeFlag(eventId);
}

// MISSION_EVENT (2) has no row and gets the shared event part, while RANKING_FEST (9) gets
// "button_fes:fes_1".
std::string EventButtonInfo::buttonPartOf(int type) {
    for (const TypePart& row : BUTTON_PARTS) {
        if (row.type == type) return row.part;
    }
    // The empty string means that no button is made for this type; makeButton handles the sale
    // before it asks for a part.
    return type == KOTOBUKI ? "" : EVENT_PART;
}

// Needs a player. It applies getItem as it stands, so callers set that flag first.
void EventButtonInfo::showGlow() {
    for (const char* part : GLOW_PARTS) player->setPartVisible(part, getItem);
    if (getItem) {
        // The path is put together from the player's own pack and motion, so the motion already
        // chosen starts over from frame 0 instead of being replaced by another.
        player->play(player->getPackName() + "/" + player->getMotionName(), 0, 0);
    } else {
        player->setFrame(0);
        player->pauseAnime();
    }
}

bool EventButtonInfo::makeButton() {
    if (!player) return false;
    // The sale leaves buttonName empty, and that is how update later knows there is no inner
    // player to touch.
    if (type == KOTOBUKI) {
        player->setPartVisible("button_specialshop", false);
        return false;
    }
    std::string part = buttonPartOf(type);
    bool visible = true;
    // Types on the shared part bring their own pictures, named after the event. For an event id
    // "12" the plain look is "ui_lg12_button_event_n.png" for HAPPY_LOGIN and
    // "ui_12_button_mission_n.png" for the others.
    if (part == EVENT_PART) {
        const std::string prefix =
            type == HAPPY_LOGIN ? "ui_lg" + eventId + "_button_event_" : "ui_" + eventId + "_button_mission_";
        {
            for (auto [look, suffix] : {std::pair{"normal", "n"}, {"tap", "t"}, {"disable", "d"}}) {
                engine::SpriteFrame* frame =
                    engine::SpriteFrameCache::getInstance().findSpriteFrame(prefix + suffix + ".png");
                // A look whose picture is not loaded is left out, and the remaining looks are
                // still added.
                if (!frame) continue;
                engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
                // The button shows its plain look; the others wait for the button's own press and lock.
                sprite->setVisible(std::string(look) == "normal");
                // The child is named after its look, "normal", "tap" or "disable", so that it can
                // be found by that name.
                player->addChildNodeByName(part, sprite, 0, look);
            }
        }
        // Only buttons on the shared event part depend on this check; types with a part of their
        // own stay visible.
        visible = GameManager::getInstance()->isValidSplitDownload();
    }
    player->makeButton(part, handler);
    player->setPartVisible(part, visible);
    showGlow();
    if (UiAnime* inner = player->playerOfPart(part)) {
        if (UiAnime* time = inner->playerOfPart(TIME_STRIP_PART)) {
            // The cell has room for six digits: two each for hours, minutes and seconds.
            timeCell = CommonUtil::MakeNumberSpriteCell(time, CommonUtil::NSC_TIME_MISSION, 0, 6);
            if (timeCell) {
                time->addChild(timeCell);
                // Hidden until the first update decides whether days or a clock apply, so no unset
                // number shows.
                timeCell->setVisible(false);
            }
        }
        if (UiAnime* days = inner->playerOfPart(DAY_STRIP_PART)) {
            dayText = std::make_unique<PartTextStyle>();
            dayText->initPivotX(days, "ui_dummy_systemfont");
            dayText->fontSize = LocalizedManager::getInstance()->getCurrentLanguage() == 0 ? 16 : 21;
            dayText->whiteOnPlate();
            dayText->setTTFText(days, "ui_dummy_systemfont", "");
        }
        // The end text starts hidden and is turned on by update once no time remains.
        inner->setPartVisible("ui_txt_event_end", false);
        inner->setFrame(0);
        inner->pauseAnime();
    }
    // Stored even when the part is hidden, so update still reaches the inner player.
    buttonName = part;
    return visible;
}

void EventButtonInfo::update() {
    if (!player) return;
    // A sale button has no countdown, badges or glow of its own.
    UiAnime* inner = buttonName.empty() ? nullptr : player->playerOfPart(buttonName);
    EventInfo* events = EventInfo::getInstance();
    int64_t remaining = endDate - now();
    // The fest counts to the end of its current term, not to endDate.
    if (type == RANKING_FEST) {
        int64_t end = events->getCurrentTermEndDate(eventId);
        int badge = FEST_BADGE_AGGREGATING;
        if (events->getFestStatus(eventId) != FEST_AGGREGATING) {
            // Before the counting phase the countdown stops where that phase starts. With an
            // aggregate time of 60 minutes and a term ending at 15:00 it reaches zero at 14:00;
            // during the phase itself it runs to 15:00.
            end -= int64_t(events->getFestAggregateTime()) * MINUTE_MS;
            EventFesDetailMast* term = events->getCurrentFestDetailMast(eventId);
            // Without a current term the badge is 0, which matches no entry and hides all four.
            badge = term ? term->fesTermId : 0;
        }
        if (inner) {
            for (int i = 1; i <= FEST_BADGE_AGGREGATING; ++i) inner->setPartVisible(FEST_BADGES[i - 1], badge == i);
        }
        remaining = end - now();
    }
    // The division drops the started day: 47 hours give 1 and 23 hours give 0, which switches to
    // the clock. Time already past gives 0 or less and ends in the last branch below.
    int days = int(remaining / DAY_MS);
    if (inner) {
        // One strip at a time: the day plate stands over the clock's place and would hide its digits.
        if (inner->hasPart(DAY_STRIP_PART)) inner->setPartVisible(DAY_STRIP_PART, days >= 1);
        // Once the time is up both strips are off, which leaves the place to the end text.
        if (inner->hasPart(TIME_STRIP_PART)) inner->setPartVisible(TIME_STRIP_PART, days < 1 && remaining > 0);
    }
    if (days >= 1) {
        if (dayText) dayText->setTTFText(dayText->player, dayText->partName, ::dayText(days));
        if (timeCell) timeCell->setVisible(false);
    } else if (remaining > 0) {
        if (dayText) dayText->setTTFText(dayText->player, dayText->partName, "");
        if (timeCell) {
            // The milliseconds are cut to whole seconds before formatting, so the last 999 ms
            // already show as zero.
            timeCell->setNumber(int(CommonUtil::getTimeFormat(remaining / 1000)));
            timeCell->setVisible(true);
        }
    } else {
        if (dayText) dayText->setTTFText(dayText->player, dayText->partName, "");
        if (timeCell) timeCell->setVisible(false);
        if (inner) inner->setPartVisible("ui_txt_event_end", true);
    }
    if (!isGetItemType()) {
        getItem = false;
        return;
    }
    bool waiting = hasRewardWaiting(eventId);
    // showGlow restarts the motion from its first frame, so calling it on each update would keep
    // the glow from ever running on. It is called only when the state flips.
    if (waiting != getItem) {
        getItem = waiting;
        showGlow();
    }
}
