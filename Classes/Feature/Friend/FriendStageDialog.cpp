// The friends standing at one stage of the map, each with flags and a clover to present, kept up to date.
#include "Feature/Friend/FriendStageDialog.h"

#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageMast.h"
#include "Engine/Base/Readied.h"
#include "Feature/Friend/FriendListRows.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

namespace {

// Lists the friends who stand at one stage and keeps that list current while the dialog is open.
// updateList picks the matching friends out of FriendInfo into a vector shared by the whole file,
// and the data source draws its rows from there. Each friend update runs updateList again, which
// refills the vector, reloads the list and fits the panel to it. On an event map the stage, the
// flags and the row layout come from the event's own data instead of the normal map's.
constexpr const char* FRAME_PART = "dlg_friend_stage:dlg_friend_1";
constexpr const char* CLOVER_BUTTON = "button_all:clover_send_1";
constexpr const char* PICTURE_BUTTON = "button_dummy_prof_icon";
const engine::Size ROW_SIZE(500, 120);
constexpr int MIN_ROWS = 2;

// Borrowed pointers to records that FriendInfo's friend map owns, so they must be refilled
// whenever that map is rebuilt. The vector is one for all instances of the dialog and outlives
// each of them.
std::vector<SimplePlayerData*> rows;

bool onEventMap() {
    return GameData::getInstance()->isEventMap();
}

std::string eventId() {
    return GameData::getInstance()->getLastEventId();
}

class FriendDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows.size()); }
    std::string getDataKey() override { return "ui_menu_friendstage"; }
    std::string getAnmName() override {
        return onEventMap() ? "set_user_2/set_user_eventstagefriend" : "set_user_2/set_user_stagefriend";
    }
    // These names are what touchFriendRow compares the tapped button with, so both sides use the
    // same constants.
    void getBtnVec(std::vector<std::string>& names) override {
        names.push_back(CLOVER_BUTTON);
        names.push_back(PICTURE_BUTTON);
    }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const SimplePlayerData* f = rows[size_t(index)];
        showFriendPicture(row, f);
        showFriendName(row, f->getUserName(), 180);
        CommonUtil::setTitleName(row, f->getTitleId());
        if (onEventMap()) {
            // A friend without a record for this event gives null here and is shown with 0 flags.
            const EventFriendData* event = FriendInfo::getInstance()->getEventFriendData(eventId(), f->getPlayerId());
            CommonUtil::SetNumberCellRight(row->playerOfPart("num_set_right:num_4digit_1"),
                                           event ? event->getEventStageFlagCount() : 0, NumberSprite::TYPE(4));
        } else {
            showStageFlagCounts(row, f);
        }
        CommonUtil::setOtomoMipo(row, f->getMyMipoIdList());
        if (!FriendInfo::getInstance()->checkPresentClover(f->getPlayerId())) disableCloverButton(row, CLOVER_BUTTON);
    }
};

// Event stages are looked up in the event's own table, except for a ranking fest, which uses the
// normal stage table even on an event map. An id that neither lookup finds gives 0.
int stageNumber(int stageId) {
    GameManager* game = GameManager::getInstance();
    const StageMast* stage = nullptr;
    if (onEventMap() && !game->getEventInfo()->isRankingFest(eventId()))
        stage = game->getEventStageInfo()->getStageMast(stageId);
    else
        stage = StageInfo::getInstance()->getStageMast(stageId);
    return stage ? stage->stageNumber : 0;
}

}  // namespace

FriendStageDialog* FriendStageDialog::createWithStageId(int stageId) {
    return engine::readied(new FriendStageDialog(), &FriendStageDialog::initWithStageId, stageId);
}

bool FriendStageDialog::initWithStageId(int id) {
    stageId = id;
    // The shared vector may still hold pointers from an earlier dialog. They are dropped before
    // the base init builds the list, so no row can be drawn from them.
    rows.clear();
    loadPieceProject(sheets_);
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);
    if (player_->hasPart(FRAME_PART)) {
        UiAnime* frame = player_->playerOfPart(FRAME_PART);
        if (frame->hasPart("num_set_center:num_friend_stag_1"))
            CommonUtil::SetNumberCellCenter(frame->playerOfPart("num_set_center:num_friend_stag_1"),
                                            stageNumber(stageId), NumberSprite::TYPE(5));
    }
    // Needs stageId and the list, so it comes after both are set. It also runs before the scroll
    // bar is made, which is why updateList tests scrollBar_ for null.
    updateList();
    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) { updateList(); });
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

ListLayer* FriendStageDialog::makeListLayer() {
    UiAnime* frame = player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr;
    return createListLayer(this, new FriendDataSource(), engine::ScrollView::Direction::Vertical, frame);
}

// Rebuilds the rows from nothing on each call, so friends who moved, arrived or left need no
// separate handling. The player's own record is skipped.
void FriendStageDialog::updateList() {
    rows.clear();
    FriendInfo* friends = FriendInfo::getInstance();
    EventStageInfo* eventStages = GameManager::getInstance()->getEventStageInfo();
    for (const auto& [id, f] : friends->getFriendDataMap()) {
        if (GameManager::getInstance()->isMyPlayerId(id)) continue;
        int stage = f->getStageId();
        if (onEventMap()) {
            const EventFriendData* event = friends->getEventFriendData(eventId(), id);
            // Without event data the stage becomes -1, which matches no real stage and leaves the
            // friend out. As an example of the rule below, take stage 12 and a friend at 20: if
            // neither 20 nor 13 is open to the player, the friend is listed at 12; if 13 is open,
            // the friend is not listed here.
            stage = event ? event->getEventStageId() : -1;
            // A friend ahead of what is open to the player stands at the player's last open stage.
            if (event && !eventStages->isOpenStage(eventId(), stage) &&
                !eventStages->isOpenStage(eventId(), stageId + 1))
                stage = stageId;
        }
        if (stage == stageId) rows.push_back(f.get());
    }
    if (list_) {
        // The reload comes before the fit, since the fit is given the list and no row count of its
        // own.
        list_->reloadData();
        // A few friends take a panel of their rows, as often as friends come and go.
        UiAnime* frame = player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr;
        fitListPanelToRows(list_, player_, MIN_ROWS, {{frame, {"panel", "list_frame"}, {}, {}}});
    }
    if (scrollBar_) scrollBar_->refresh();
}

// touchFriendRow keeps a reference to `rows` until the clover's answer arrives. This works because
// the vector belongs to the file; a vector inside the dialog or a local copy would have to live as
// long as the request.
void FriendStageDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    touchFriendRow(this, cell, rows, CLOVER_BUTTON, PICTURE_BUTTON);
}
