// The area mission list: rows from the area's masters ranked by the player's progress, rewards received
// through the server and applied here (gacha points, coins and rubies; the rest comes with the next player
// data), and a page turn through the unlocked normal maps played on a second player over the dialog.
#include "Feature/Mission/AreaMissionDialog.h"

#include <algorithm>
#include <cmath>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Base/Readied.h"
#include "Feature/Mission/MissionRows.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/NumberSpriteCell.h"
#include "UI/RewardGetDialog.h"
#include "UI/RewardListDialogs.h"
#include "Util/CommonUtil.h"

namespace {

// Shows one area's missions from file-level state that updateListData fills and the data source
// reads, which is why only one such dialog may be open. updateListData runs at init, after a page
// turn and after each reward answer. A tapped row and the get-all button both end in reqGetReward,
// which turns taps off, sends the ids, applies the answer to the player's data, refreshes the list
// and last runs the caller's step that opens the pop-up. A page turn moves `page`, then `areaId`,
// refreshes the hidden dialog and plays the turn on a temporary player above it.
const engine::Size ROW_SIZE(580, 120);
const engine::Size COMPLETE_SIZE(580, 120);
constexpr int MIN_ROWS = 2;
// The part of the turning motion that carries the page being left; the page coming in uses
// CONTENT, as the dialog itself does.
constexpr const char* OLD_CONTENT = "dlg_mission_map:dlg_map_2";

// What follows a page's panel as it fits the rows: the get-all button under them.
std::vector<PanelFitParts> contentFit(UiAnime* content) {
    return {{content, {"panel"}, {"button_all:get_all"}, {}}};
}

// The list of the one open dialog; a null first entry is the all-complete banner.
std::vector<AreaMissionMast*> rowList;
// Mission ids received since this dialog was made. A page turn does not clear them, so rows
// received on one page keep their place when the player pages back.
std::vector<int> receivedNow;
// Goes with the null first entry of rowList: updateListData sets both in one pass, and they must
// change together.
bool allComplete = false;

bool isReceivedNow(int id) {
    return std::find(receivedNow.begin(), receivedNow.end(), id) != receivedNow.end();
}

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

AreaMissionMast* missionMast(int id) {
    return MissionInfo::getInstance()->areaMissionMastMap.find(id);
}

missionrows::State stateOf(const AreaMissionMast& mast) {
    const AreaMissionData* progress = me()->getAreaMissionData(mast.areaMissionId);
    // The received flag is tested before the count, so a received mission never shows as
    // receivable again, whatever its count.
    if (progress && progress->isReceivedReward != 0) {
        return isReceivedNow(mast.areaMissionId) ? missionrows::State::RECEIVED_NOW
                                                 : missionrows::State::RECEIVED_BEFORE;
    }
    // A mission without a progress record counts as open. With a goal of 5, a count of 4 is open
    // and 5 is receivable.
    if (!progress || progress->currentCount < mast.count) return missionrows::State::OPEN;
    return missionrows::State::RECEIVABLE;
}

class AreaMissionDataSource : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t index) override {
        // Both sizes are 580 by 120, so the banner takes exactly one row's height; its own
        // constant lets it differ.
        return index == 0 && allComplete ? COMPLETE_SIZE : ROW_SIZE;
    }
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rowList.size()); }
    std::string getDataKey() override { return "ui_menu_mission"; }
    std::string getAnmName() override { return "set_mission/set_mission"; }
    std::string getAnmName(ssize_t index) override {
        // The banner is known by its null entry. The index is compared first, so entry 0 is looked
        // at only when row 0 itself is asked for.
        return index == 0 && !rowList.at(0) ? "set_mission_complete/set_mission_complete" : getAnmName();
    }
    void getBtnVec(std::vector<std::string>& names) override { names.push_back(missionrows::ROW_BUTTON); }
    // The all-complete banner has no receive button.
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override {
        if (rowList.at(size_t(index))) getBtnVec(names);
    }
    void playerSetting(UiAnime* player, ssize_t index) override {
        AreaMissionMast* mast = rowList.at(size_t(index));
        // The banner's motion has no mission to fill in, and the lines below read through `mast`.
        if (!mast) return;
        const AreaMissionData* progress = me()->getAreaMissionData(mast->areaMissionId);
        missionrows::showReward(player, mast->rewardCommodityId, mast->rewardAmount, 0, false);
        missionrows::showText(player, mast->missionText, progress ? progress->currentCount : 0, mast->count);
        missionrows::showState(player, stateOf(*mast));
    }
};

}  // namespace

// Gives out the live list, not a copy: the next updateListData changes it, and its first entry is
// null when the area is complete, so callers must test for that.
const std::vector<AreaMissionMast*>& AreaMissionDialog::rows() {
    return rowList;
}

AreaMissionDialog* AreaMissionDialog::createWithAreaId(int areaId) {
    return engine::readied(new AreaMissionDialog(), &AreaMissionDialog::initWithAreaId, areaId);
}

AreaMissionDialog::~AreaMissionDialog() {
    rowList.clear();
}

bool AreaMissionDialog::initWithAreaId(int id) {
    // What a former opening left goes first, because the list layer is there once the base init
    // returns, and its data source reads this state.
    receivedNow.clear();
    rowList.clear();
    allComplete = false;
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);

    areaId = id;
    maps = MapInfo::getInstance()->getUnlockedMapMastList(0);
    auto shown = std::find_if(maps.begin(), maps.end(), [id](const MapMast* map) { return map->mapId == id; });
    // Pages count from 1, so an area found at index 2 is page 3. An area missing from the unlocked
    // maps lands one past the end: with 5 maps that is page 6, which offers no way forward, and a
    // step back leads to the last map.
    page = int(shown - maps.begin()) + 1;

    player_->makeButton(PAGE_FORWARD, [this](UiPart*) {
        if (isTapable()) turnPage(1);
    });
    player_->makeButton(PAGE_RETURN, [this](UiPart*) {
        if (isTapable()) turnPage(-1);
    });
    // The get-all button sits inside the content part's own player, so it is wired there and not
    // on player_.
    if (UiAnime* content = player_->playerOfPart(CONTENT)) {
        content->makeButton("button_all:get_all", [this](UiPart*) {
            if (isTapable()) reqGetAllReward();
        });
    }
    makeButtonWithResultCode(player_, "button_common:close2_1", RESULT_CANCEL);
    setLayout();
    updateListData();
    // Made last, when the list already holds its rows and the panel has been fitted to them.
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

void AreaMissionDialog::closed() {
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_OPTION);
}

ListLayer* AreaMissionDialog::makeListLayer() {
    UiAnime* content = player_ ? player_->playerOfPart(CONTENT) : nullptr;
    return createListLayer(this, new AreaMissionDataSource(), engine::ScrollView::Direction::Vertical, content);
}

void AreaMissionDialog::setLayout() {
    // The arrows vanish at the ends: of 5 pages, page 1 has no return and page 5 no forward. A
    // single page shows neither.
    player_->setPartVisible(PAGE_FORWARD, page < int(maps.size()));
    player_->setPartVisible(PAGE_RETURN, page > 1);
    if (UiAnime* content = player_->playerOfPart(CONTENT)) setLayout(areaId, content);
}

// Works on whichever player it is given, so the same code dresses the dialog's content and both
// pages of the turning motion.
void AreaMissionDialog::setLayout(int id, UiAnime* player) {
    if (!player) return;
    // Without a picture for the area the cell map keeps the texture it had.
    if (engine::Texture2D* picture = ResourcesManager::getInstance()->getAreaMissionTexture(id)) {
        player->changeCellMapTexture("ui_mission", picture);
    }
    player->setPartVisible("ui_mission_head_dummy", true);
    player->setPartVisible("num_area", false);
    UiPart* number = player->spriteOfPart("num");
    if (!number) return;
    // The number cell is found by name and used again, so repeated layouts do not stack digits on
    // one another.
    auto* cell = number->getChildByName<NumberSpriteCell>("areaNum");
    if (!cell) {
        cell = CommonUtil::MakeNumberSpriteCell(CommonUtil::NSC_AREA, id);
        if (!cell) return;
        // The x position follows the count of digits, 24 for each one after the first: 7 gives
        // -48, 42 gives -24 and 350 gives 0. The lower bound of 1 keeps log10 away from zero and
        // negative ids.
        cell->setPosition(engine::Vec2(24 * std::floor(std::log10(double(std::max(id, 1)))) - 48, 0));
        cell->setName("areaNum");
        number->addChild(cell, 0);
    }
    cell->setNumber(id);
}

void AreaMissionDialog::turnPage(int step) {
    // Only the sign of `step` matters, and a step past either end does nothing. `page` must move
    // before changePage, which takes the new area from it.
    if (step > 0 && page < int(maps.size())) {
        ++page;
        changePage("anm_dlg_mission_map/dlg_mission_map_next");
    } else if (step < 0 && page > 1) {
        --page;
        changePage("anm_dlg_mission_map/dlg_mission_map_return");
    }
}

void AreaMissionDialog::changePage(const std::string& animeName) {
    int oldArea = areaId;
    // The old area and spare height are kept now, because updateListData below fits the list to
    // the new rows and the old values would be lost.
    const float oldSpare = list_ ? list_->getFittedSpare() : 0;
    areaId = maps.at(size_t(page - 1))->mapId;

    UiAnime* turn = UiAnime::create(getDataKey());
    if (!turn) return;
    addChild(turn);
    player_->setVisible(false);
    // The callback holds a reference, so the dialog stays alive until the turn has ended and
    // player_ can be shown again.
    engine::RefPtr<AreaMissionDialog> self(this);
    turn->setEndCallback([self](engine::AnimePlayer* played) {
        self->player_->setVisible(true);
        played->removeFromParent();
    });
    // The dialog itself is brought to the new area while hidden, so it is ready when the turn
    // ends, and the lines below can read its fitted height and arrows.
    setLayout();
    updateListData();

    turn->play(animeName, 1);
    setLayout(areaId, turn->playerOfPart(CONTENT));
    setLayout(oldArea, turn->playerOfPart(OLD_CONTENT));
    // The turning pages are as tall as their rows: the new one as the dialog is now, the old one where it stood.
    const float newSpare = list_ ? list_->getFittedSpare() : 0;
    fitPanelToSpare(newSpare, turn, contentFit(turn->playerOfPart(CONTENT)));
    fitPanelToSpare(oldSpare, nullptr, contentFit(turn->playerOfPart(OLD_CONTENT)));
    // Half the difference makes up for a panel that is fitted around its middle: with a new spare
    // of 240 and an old one of 0, the old page is shifted by 120.
    turn->setPartOffset(OLD_CONTENT, {0, (newSpare - oldSpare) / 2});
    // The buttons on the turning copy get no action, so a tap on them during the turn cannot start
    // another one.
    for (const char* part : {PAGE_FORWARD, PAGE_RETURN, "button_common:close2_1"}) turn->makeButton(part, nullptr);
    if (UiAnime* content = turn->playerOfPart(CONTENT)) content->makeButton("button_all:get_all", nullptr);
    for (const char* part : {PAGE_FORWARD, PAGE_RETURN}) {
        engine::AnimePartSprite* shown = player_->getPart(part);
        // The arrows copy what setLayout has just decided for the dialog; a part that is not found
        // counts as hidden.
        turn->setPartVisible(part, shown && shown->isPartVisible());
    }
}

void AreaMissionDialog::updateListData() {
    int previousArea = 0;
    // The former area is read from the last row, since the first may be the null banner. With no
    // rows, or only the banner, it stays 0 and the list is treated as newly entered.
    if (!rowList.empty() && rowList.back()) previousArea = rowList.back()->areaMapId;
    rowList = MissionInfo::getInstance()->getAreaMissionForDialog(areaId);
    auto rank = [](const AreaMissionMast* mast) {
        missionrows::State state = stateOf(*mast);
        if (state == missionrows::State::RECEIVED_BEFORE) return 2;
        // Rewards received in this opening share rank 0 with the receivable ones, so a row does
        // not drop to the end when its reward is taken.
        return state == missionrows::State::OPEN ? 1 : 0;
    };
    std::sort(rowList.begin(), rowList.end(),
              [&rank](const AreaMissionMast* a, const AreaMissionMast* b) { return rank(a) < rank(b); });
    allComplete = me()->isAreaMissionComplete(areaId);
    // Inserted only after the sort, because ranking reads through each entry and a null one would
    // crash.
    if (allComplete) rowList.insert(rowList.begin(), nullptr);
    if (!list_) return;

    engine::Vec2 offset = list_->getContentOffset();
    float before = list_->getContentSize().height;
    list_->reloadData();
    if (areaId == previousArea) {
        // Within the same area the view keeps its distance from the top. If the banner raises the
        // height from 1200 to 1320, an offset of -720 becomes -840.
        offset.y += before - list_->getContentSize().height;
        list_->setContentOffset(offset, false);
    } else {
        // Another area starts at its top, with no fling of the last one running on.
        list_->stopInertia();
        list_->stopAnimatedScroll();
    }
    // Each area has its own number of missions, and a page turn or a reward changes them.
    fitListPanelToRows(list_, player_, MIN_ROWS, contentFit(player_->playerOfPart(CONTENT)));
}

void AreaMissionDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!isTapable()) return;
    auto* row = static_cast<ListViewCell*>(cell);
    std::string button = row->tappedButton;
    // The name is copied and then cleared, so that a later touch on the same cell does not act on
    // the button again.
    row->tappedButton.clear();
    if (button != missionrows::ROW_BUTTON) return;
    AreaMissionMast* mast = rowList.at(size_t(cell->getIdx()));
    if (!mast) return;
    // Commodity and amount are copied now, so the step after the answer does not depend on the
    // row, whose place in the list the refresh may have changed.
    int commodity = mast->rewardCommodityId;
    int amount = mast->rewardAmount;
    engine::RefPtr<AreaMissionDialog> self(this);
    reqGetReward({mast->areaMissionId}, [self, commodity, amount] {
        self->openDialogToFront(RewardGetDialog::createWithCommodityId(commodity, amount), nullptr);
    });
}

void AreaMissionDialog::reqGetAllReward() {
    std::vector<int> ids;
    // Goes through the masters afresh rather than rowList, so the null banner is not met here. The
    // test below is the same as for stateOf's RECEIVABLE.
    for (AreaMissionMast* mast : MissionInfo::getInstance()->getAreaMission(areaId)) {
        const AreaMissionData* progress = me()->getAreaMissionData(mast->areaMissionId);
        if (progress && progress->isReceivedReward == 0 && progress->currentCount >= mast->count) {
            ids.push_back(mast->areaMissionId);
        }
    }
    // With nothing to receive no request is sent and the list keeps taking taps.
    if (ids.empty()) return;
    engine::RefPtr<AreaMissionDialog> self(this);
    reqGetReward(ids, [self] {
        std::vector<RewardData*> list;
        // The list borrows its pointers; `rewards` owns the records until the next answer clears
        // them.
        for (const auto& reward : self->rewards) list.push_back(reward.get());
        self->openDialogToFront(RewardGetListDialog::createWithCommodityId(list), nullptr);
    });
}

void AreaMissionDialog::reqGetReward(const std::vector<int>& ids, std::function<void()> then) {
    // Taps go off before the request leaves, so the same mission cannot be asked for twice while
    // the answer is pending.
    setTapable(false);
    engine::RefPtr<AreaMissionDialog> self(this);
    HttpInfo::getInstance()->reqGetReward(
        [self, ids, then = std::move(then)](HttpData* data) {
            self->rewards.clear();
            HalvexSdkInterface::SetLastEventReason("区域任务获得奖励");
            PlayerData* player = me();
            // Coins and rubies are summed over all missions and added once after the loop, while
            // gacha points are added mission by mission.
            int64_t coins = 0;
            int64_t rubies = 0;
            for (int id : ids) {
                // Noted before updateListData runs, as stateOf needs the id here to tell a reward
                // just received from an older one.
                receivedNow.push_back(id);
                if (AreaMissionData* progress = player->getAreaMissionData(id)) progress->isReceivedReward = 1;
                AreaMissionMast* mast = missionMast(id);
                // A mission whose master is not found is still marked as received, but brings no
                // amount and no record for the pop-up.
                if (!mast) continue;
                switch (ECommodityId(mast->rewardCommodityId)) {
                    case COMMODITY_GACHA_POINT:
                        player->gachaPoint = PlayerData::countAfter(player->gachaPoint, mast->rewardAmount);
                        break;
                    case COMMODITY_RUBY:
                        rubies += mast->rewardAmount;
                        break;
                    case COMMODITY_COIN:
                        coins += mast->rewardAmount;
                        break;
                    default:
                        // Other commodities change no count here, yet they still get their record
                        // below and so appear in the pop-up.
                        break;
                }
                // Rewards of one kind make one record, whatever their param ids.
                auto same = std::find_if(self->rewards.begin(), self->rewards.end(), [mast](const auto& reward) {
                    return reward->getCommodityId() == mast->rewardCommodityId;
                });
                // Missions paying 100 and 50 coins end as one record of 150.
                if (same != self->rewards.end()) {
                    (*same)->setAmount(PlayerData::countAfter((*same)->getAmount(), mast->rewardAmount));
                } else {
                    self->rewards.push_back(
                        std::make_unique<RewardData>(mast->rewardCommodityId, 0, mast->rewardAmount));
                }
            }
            player->SetCoin(PlayerData::countAfter(player->GetCoin(), coins));
            player->SetRuby(PlayerData::countAfter(player->GetRuby(), rubies));
            // Reward rubies count as free ones: the total and the free count rise by the same sum,
            // leaving the rest of the rubies unchanged.
            player->SetFreeRuby(PlayerData::countAfter(player->GetFreeRuby(), rubies));
            player->checkAndSetClearLastAreaMission(self->areaId, int(ids.size()));
            // Comes after the received flags and ids are set, since the row states are computed
            // from them; any earlier and the rows would still look receivable.
            self->updateListData();
            if (data && data->_receivedData) player->setUnlimitedCloverEndTime(*data->_receivedData);
            // Sent once the player's data holds the new values, so listeners that read it see the
            // rewards applied.
            EventManager::dispatch(GameEvent::UPDATE_AREA_MISSION);
            // Runs last, so the pop-up opens over a list that is already up to date; an empty
            // function is allowed and skipped.
            if (then) then();
        },
        ids);
}
