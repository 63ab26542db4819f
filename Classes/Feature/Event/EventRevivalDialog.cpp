// The revival list: the running revival events sorted by their end, the player's event records asked for once
// per new set of them, and one row per event with its completion and its piece and title rewards.
#include "Feature/Event/EventRevivalDialog.h"

#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventAllAreaMissionData.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Mast/EventAreaMissionMast.h"
#include "Data/Mast/EventRewardMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Net/HttpInfo.h"
#include "UI/GaugeSprite.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"
#include "Util/TimeUnits.h"

namespace {

// The dialog gathers the valid revival events from EventInfo, sorts them, sizes its panel to them
// and then fills the rows, either at once or after a request for the player's records has been
// answered. setList walks the sorted ids and hands each shown row to fillRow, which counts
// completion and collects reward icons. The icon list is a member used as scratch space for one
// row at a time, so it has to be empty when a row starts. A tap writes the chosen event into
// GameData and reports through the result code whether the map has to change.
constexpr const char* CONTENT = "dlg_event_revival";
constexpr int ROWS = 3;
constexpr float ROW_STEP = 228;  // from one row's middle to the next one's, in the layout
constexpr int ICON_SLOTS = 4;
constexpr int MAIN_SUB_ID = 1;

// An event without its main sub-event gives 0 and so would sort before every dated one.
int64_t endOf(const std::string& eventId) {
    EventData* main = EventInfo::getInstance()->getEventData(eventId, MAIN_SUB_ID);
    return main ? main->getEndDate() : 0;
}

}  // namespace

// The division cuts the fraction off: 2 of 3 gives 200 / 3 = 66 and 199 of 200 gives 99, so 100 is
// reached only when nothing is left to do.
int revival::percentOf(int done, int total) {
    return total == 0 ? 0 : done * 100 / total;
}

std::vector<std::string>& EventRevivalDialog::requestedIds() {
    static std::vector<std::string> ids;
    return ids;
}

EventRevivalDialog* EventRevivalDialog::create() {
    return engine::readied(new EventRevivalDialog(), &EventRevivalDialog::init);
}

// When create gives null, which is the case with no revival to list, this returns without opening
// anything or running the callback.
void EventRevivalDialog::showMessageDialog(ResultCallback callback) {
    EventRevivalDialog* dialog = create();
    if (!dialog) return;
    if (engine::Node* layer = BaseDialog::getDialogLayer()) layer->addChild(dialog);
    dialog->open(std::move(callback));
}

EventRevivalDialog::~EventRevivalDialog() {
    clearIconRewardDataList();
}

void EventRevivalDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
}

// An event stays listed for DAY_MS past its end date, with both time limits exclusive. An end date
// of 0 counts as not set and is refused. Only the main sub-event passes, so an event with several
// sub-events is not listed once for each.
bool EventRevivalDialog::isValidEventData(const EventData* data) {
    if (!data || data->getEndDate() == 0) return false;
    int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    return data->getStartDate() < now && data->getEndDate() + DAY_MS > now && data->getEventSubId() == MAIN_SUB_ID &&
           data->getReOpenFlag() == 1;
}

bool EventRevivalDialog::isValidEventId(const std::string& eventId) {
    return isValidEventData(EventInfo::getInstance()->getEventData(eventId, MAIN_SUB_ID));
}

bool EventRevivalDialog::init() {
    if (!BaseDialog::init()) return false;
    eventIds.clear();
    for (const auto& [id, records] : EventInfo::getInstance()->eventDataMap) {
        for (const auto& record : records) {
            if (isValidEventData(record.get())) eventIds.push_back(record->getEventId());
        }
    }
    // Failing here keeps an empty list from being opened.
    if (eventIds.empty()) return false;
    // Equal ends fall back to the id, so the same set of events always gives the same order. The
    // comparison with requestedIds below depends on that, since it compares order as well as
    // content.
    std::sort(eventIds.begin(), eventIds.end(), [](const std::string& a, const std::string& b) {
        int64_t endA = endOf(a);
        int64_t endB = endOf(b);
        return endA != endB ? endA < endB : a < b;
    });
    UiAnime* content = player_->hasPart(CONTENT) ? player_->playerOfPart(CONTENT) : nullptr;
    if (!content) return false;
    // After the sort the last id has the latest end, so the date shown covers the whole list.
    CommonUtil::setEndDateToDialog(content, endOf(eventIds.back()));
    // All rows start hidden and setList shows the ones it fills, so nothing unfilled is visible
    // while the request is under way.
    for (int n = 1; n <= ROWS; ++n) content->setPartVisible(printed("button_event_list_%d", n), false);
    fitToRows(content, int(std::min<size_t>(eventIds.size(), ROWS)));

    std::vector<std::string>& asked = requestedIds();
    if (asked != eventIds) {
        asked = eventIds;
        // The callback holds a reference, so the dialog still exists when the answer comes, even
        // if it was closed meanwhile. The answer itself is not read: setList takes its data from
        // EventInfo.
        engine::RefPtr<EventRevivalDialog> self(this);
        HttpInfo::getInstance()->reqGetPlayerEventInfo([self](HttpData*) { self->setList(); });
    } else {
        setList();
    }
    return true;
}

// With one row the spare height is (3 - 1) × 228 = 456: the panel gets 456 shorter and moves up
// 228, the date parts move up 456 and the root moves down 228. With three rows nothing is spare
// and the layout stays as it is.
void EventRevivalDialog::fitToRows(UiAnime* content, int rows) {
    // Fewer revivals than rows take a panel of their rows: the panel loses the rest from its bottom, the end
    // date comes up under the last row and the dialog comes down by half of it to stay in the middle.
    const float spare = float(ROWS - std::max(rows, 1)) * ROW_STEP;
    if (spare <= 0 || !content->hasPart("panel")) return;
    const engine::Size panel = content->getPart("panel")->getPartSize();
    content->setPartSize("panel", {panel.width, panel.height - spare});
    content->setPartOffset("panel", {0, spare / 2});
    for (const char* part : {"date_name", "date_bar", "ui_dummy_systemfont_1", "ui_systemfont_date"}) {
        if (content->hasPart(part)) content->setPartOffset(part, {0, spare});
    }
    if (player_->hasPart("root")) player_->setPartOffset("root", {0, -spare / 2});
}

void EventRevivalDialog::setList() {
    UiAnime* content = player_->hasPart(CONTENT) ? player_->playerOfPart(CONTENT) : nullptr;
    if (!content) return;
    int n = 1;
    for (const std::string& eventId : eventIds) {
        // Checked again because an event can run out between init and the answer. n advances only
        // for rows that are filled, so a skipped event leaves no gap.
        if (!isValidEventId(eventId)) continue;
        // The sheet is held before fillRow looks for the event's head picture among the loaded
        // frames.
        sheets_.holdMissionEventWnd(eventId);
        std::string rowPart = printed("button_event_list_%d", n);
        content->setPartVisible(rowPart, true);
        // The id is captured by value, since the tap comes long after this loop has ended.
        if (UiPart* button = content->makeButton(rowPart, [this, eventId](UiPart*) { onTapRow(eventId); })) {
            // Keeps a button from being registered twice should the list be set again.
            if (std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end()) buttons_.push_back(button);
        }
        if (content->hasPart(rowPart)) {
            if (UiAnime* row = content->playerOfPart(rowPart)) fillRow(row, eventId);
        }
        ++n;
    }
}

// Completion counts missions and reward boxes together: 3 of 4 missions and 1 of 4 boxes make 4 of
// 8, or 50%. Only pieces and medals become icons, but every counted entry moves the percentage.
void EventRevivalDialog::fillRow(UiAnime* row, const std::string& eventId) {
    std::string head = "ui_" + eventId + "_revival_head.png";
    // Without the event's own head frame the picture of the layout stays in place.
    if (engine::SpriteFrameCache::getInstance().findSpriteFrame(head)) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(head)) {
            sprite->setCascadeOpacityEnabled(true);
            row->setPartNoCell("ui_ev000_revival_head");
            row->addChildNode("ui_ev000_revival_head", sprite);
        }
    }
    EventInfo* events = EventInfo::getInstance();
    int total = 0;
    int done = 0;
    for (EventAreaMissionMast* mission : events->getEventAreaMissionMast(eventId, MAIN_SUB_ID)) {
        ++total;
        EventAllAreaMissionData* progress = events->getEventAreaMissionData(mission->eventAreaMissionId);
        // A mission counts as done when its reward has been received, not when its goal is merely
        // reached.
        bool cleared = progress && progress->getIsReceivedReward() != 0;
        if (cleared) ++done;
        if (mission->rewardCommodityId == COMMODITY_PIECE || mission->rewardCommodityId == COMMODITY_MEDAL) {
            addIconRewardData(mission->rewardCommodityId, mission->rewardParamId, cleared);
        }
    }
    if (const auto* rewards = events->getEventRewardMastList(eventId)) {
        for (const auto& mast : *rewards) {
            // Masters without a reward box are left out of both counts, so they cannot hold the
            // percentage below 100.
            if (mast->rewardBoxId == 0) continue;
            ++total;
            bool received = events->isAlreadyItem(eventId, mast->eventSubId, mast->rewardBoxId, mast->index);
            if (received) ++done;
            if (mast->commodityId == COMMODITY_PIECE || mast->commodityId == COMMODITY_MEDAL) {
                addIconRewardData(mast->commodityId, mast->paramId, received);
            }
        }
    }
    // Groups the icons by kind, so that pieces and medals do not alternate.
    std::sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) { return a->commodityId < b->commodityId; });
    int j = 1;
    for (const auto& icon : icons) {
        bool piece = icon->commodityId == COMMODITY_PIECE;
        std::string item = printed("reward_item_%d", j);
        std::string mipo = printed("reward_mipo_%d", j);
        // Each place has two parts under the same number: a piece uses the mipo part and a medal
        // the item part, and the unused one is hidden.
        row->setPartVisible(piece ? item : mipo, false);
        std::string slot = piece ? mipo : item;
        if (row->hasPart(slot)) {
            if (UiAnime* player = row->playerOfPart(slot)) {
                CommonUtil::changeGiftIcon(player, icon->commodityId, 1, icon->paramId);
                player->resumeAnime();
                player->setPartVisible("ui_badge_clear", icon->cleared);
            }
        }
        ++j;
    }
    // j carries on from the last icon: after two icons it is 3, so places 3 and 4 lose both their
    // parts.
    for (; j <= ICON_SLOTS; ++j) {
        row->setPartVisible(printed("reward_item_%d", j), false);
        row->setPartVisible(printed("reward_mipo_%d", j), false);
    }
    // The next event's row uses the same list and would otherwise show these icons as well.
    clearIconRewardDataList();

    int percent = revival::percentOf(done, total);
    const std::string text = printed("%d%%", percent);
    row->setSystemText("ui_systemfont_level", text, 24, text_look::INK, engine::TextHAlignment::LEFT,
                       engine::TextVAlignment::CENTER);
    row->setPartVisible("ui_revival_guage", false);
    row->setPartVisible("ui_revival_guage_complete", percent >= 100);
    // A full event shows the completed picture alone; below 100 a gauge sprite is built in place
    // of the hidden layout part.
    if (percent < 100) {
        if (GaugeSprite* gauge =
                GaugeSprite::createWithCell(getDataKey(), "ui_revival", "ui_revival_guage", "ui_revival_guage_mask")) {
            gauge->setPercent(percent);
            gauge->setPosition(125, 15);
            row->addChildNode("ui_revival_guage_base", gauge);
        }
    }
}

// The same reward from several sources becomes one icon, and one received source is enough for the
// badge. Parameter 7 added first as not cleared and then as cleared gives one icon with a badge;
// the reverse order gives the same.
void EventRevivalDialog::addIconRewardData(int commodityId, int paramId, bool cleared) {
    for (const auto& icon : icons) {
        if (icon->commodityId == commodityId && icon->paramId == paramId) {
            if (cleared) icon->cleared = true;
            return;
        }
    }
    auto icon = std::make_unique<IconRewardData>();
    icon->commodityId = commodityId;
    icon->paramId = paramId;
    icon->cleared = cleared;
    icons.push_back(std::move(icon));
}

void EventRevivalDialog::clearIconRewardDataList() {
    icons.clear();
}

void EventRevivalDialog::onTapRow(const std::string& eventId) {
    if (!isTapable()) return;
    // Switched off before closing, so a second tap cannot change the event while the dialog goes
    // away.
    setTapable(false);
    GameData* game = GameData::getInstance();
    // Tapping the event already on the map, or one that ran out while the list was open, closes
    // without touching GameData.
    if (eventId == game->getLastEventId() || !isValidEventId(eventId)) {
        close(RESULT_OK);
        return;
    }
    // The stage id belongs to the event being left, so it is reset together with the switch.
    game->setLastEventStageId(0);
    game->setLastEventId(eventId);
    close(RESULT_EVENT_MAP);
}
