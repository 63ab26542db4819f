// The garden storage and its list of steps that can be gardened now.
#include "Feature/Garden/GardenStrageDialog.h"

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/CommodityMast.h"
#include "Data/Mast/GardeningTreeMast.h"
#include "Data/Mast/MipoMast.h"
#include "Data/Mast/TitleMast.h"
#include "Feature/Profile/OptionTutorialDialogs.h"
#include "UI/NumberSprite.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Shows the garden material stock and the list of steps that can be gardened now. The steps sit in
// one static list that setMipoList() refills from the garden rules; the row source, the touch
// handler and the empty notice all read it, so it has to be refilled before any of them is
// refreshed. Gardening results and completed tutorials lead to updateList(), and a tapped row
// button dispatches an event to open that piece's garden. On opening, the dialog may start the
// garden tutorial, holding back taps and dragging meanwhile.
constexpr int FOCUS_FIRST_ROW = 4611;
constexpr int TUTORIAL_INDEX_GARDEN_PAGE = 9;
constexpr char ROW_BUTTON[] = "buttongarden_l_check";

struct StockCell {
    const char* part;
    int materialId;
};
// Ties each slot of the storage grid to its material id. The ids do not follow slot order, so a
// material is found through this table and not worked out from the part name.
const StockCell STOCK_GRID[] = {{"set_item_a_1", 11}, {"set_item_a_2", 21},  {"set_item_a_3", 31}, {"set_item_b_1", 13},
                                {"set_item_b_2", 23}, {"set_item_b_3", 33},  {"set_item_c_1", 12}, {"set_item_c_2", 22},
                                {"set_item_c_3", 32}, {"set_item_f_1", 101}, {"set_item_f_2", 102}};

// The room an empty list keeps for its notice, in rows.
constexpr int EMPTY_ROWS = 2;

// The static list lets the row source, which holds no pointer to the dialog, read the same steps.
// References into it and indexes from it are valid only until the next refill or clear.
std::vector<gardening::GardenableStep>& steps() {
    static std::vector<gardening::GardenableStep> list;
    return list;
}

bool tutorialDone() {
    return TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::GARDEN_TUTORIAL_ID);
}

// Null for a null player or a missing part, so lookups can be chained without a check at each
// level.
UiAnime* nestedNamed(UiAnime* player, const std::string& name) {
    return player && player->hasPart(name) ? player->playerOfPart(name) : nullptr;
}

// A few steps take a panel of their rows; none keep room for the notice in the middle of it.
void fitToSteps(ListLayer* list, UiAnime* dialog, const std::string& listPart) {
    fitListPanelToRows(
        list, dialog, EMPTY_ROWS,
        {{dialog, {"panel"}, {}, {}}, {nestedNamed(dialog, listPart), {}, {}, {"ui_garden_txt_list-empty"}}});
}

std::string rewardText(const gardening::GardenableStep& step) {
    GameManager* manager = GameManager::getInstance();
    const GardeningTreeMast& row = *step.row;
    const CommodityMast* commodity = manager->getCommodityInfo()->getCommodityMast(row.commodityId);
    if (!commodity) return {};
    // A room is named after the piece's background, and a medal below after its title; if that
    // master row is missing, the commodity's own name stands in. Neither text carries an amount.
    if (row.commodityId == static_cast<int>(gardening::Reward::ROOM)) {
        const MipoMast* mast = manager->getMipoInfo()->getMipoMast(step.mipoId);
        return mast ? mast->backgroundName : commodity->name;
    }
    if (row.commodityId == COMMODITY_MEDAL) {
        const TitleMast* title = GameInfo::getInstance()->getTitleMast(row.paramId);
        return title ? title->titleName : commodity->name;
    }
    // Other rewards carry their amount: a commodity named "Seed" with amount 5 reads "Seed +5".
    return commodity->name + " +" + std::to_string(row.amount);
}

}  // namespace

// --- Rows ----------------------------------------------------------------------------------------------------

ssize_t GardeningMipoDataSource::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(steps().size());
}

void GardeningMipoDataSource::playerSetting(UiAnime* player, ssize_t index) {
    // An index outside the current list leaves the player untouched.
    if (index < 0 || static_cast<size_t>(index) >= steps().size()) return;
    const gardening::GardenableStep& step = steps()[static_cast<size_t>(index)];
    const GardeningTreeMast& row = *step.row;
    player->setCascadeOpacityEnabled(true);
    ResourcesManager* resources = ResourcesManager::getInstance();
    if (engine::Texture2D* picture = resources->getMipoTexture(step.mipoId, false))
        player->changeCellMapTexture("ch_dummy", picture);
    const auto reward = static_cast<gardening::Reward>(row.commodityId);
    // Exactly one of the four flags is true, since item is whatever is not one of the three
    // special rewards.
    const bool room = reward == gardening::Reward::ROOM, score = reward == gardening::Reward::SCORE_UP,
               cap = reward == gardening::Reward::LIMIT_BREAK, item = !room && !score && !cap;
    if (room) {
        if (engine::Texture2D* texture = resources->loadRoomBgTexture(step.mipoId))
            player->changeCellMapTexture("ui_dummy_ro", texture);
    } else if (item) {
        CommonUtil::changeItemIcon(player, "ui_gifticon_ruby", row.commodityId, row.paramId, true);
    }
    // Every reward part is set to shown or hidden, so a player filled earlier for a different kind
    // of reward keeps none of its old icons.
    player->setPartVisible("ui_gifticon_ruby", item);
    player->setPartVisible("ui_ga_icon_limit-break", cap);
    player->setPartVisible("ui_ga_icon_scoreup", score);
    for (const char* part : {"reward_icon_room", "ui_ga_icon_room_base", "ro_0000_b", "ro_0000_f"})
        player->setPartVisible(part, room);
    player->setSystemText("systemfont_reward", rewardText(step), 20, text_look::INK, engine::TextHAlignment::LEFT);
    const auto pairs = gardening::materials(step.group);
    std::string name;
    for (int n = 1; n <= 4; ++n) {
        // The slot parts are numbered from 1 and the pairs from 0, so layout_set_ga_required_1
        // takes pairs[0].
        const auto [material, amount] = pairs[static_cast<size_t>(n - 1)];
        name = printed("layout_set_ga_required_%d", n);
        player->setPartVisible(name, material > 0);
        // An empty slot has just been hidden and needs neither icon nor digits.
        if (material <= 0) continue;
        if (UiAnime* slot = nestedNamed(player, name)) {
            UIManager::changeGardeningMaterialIcon(slot, "ui_gifticon_dummy", material);
            if (UiAnime* digits = nestedNamed(slot, "num_3digit"))
                CommonUtil::SetNumberCellRight(digits, amount, NumberSprite::TYPE_4);
        }
    }
}

// --- The dialog ----------------------------------------------------------------------------------------------

GardenStrageDialog* GardenStrageDialog::create() {
    return engine::createWithInit<GardenStrageDialog>();
}

GardenStrageDialog::~GardenStrageDialog() {
    // The list is static and outlives the dialog, so it is emptied here; listedSteps() then
    // returns nothing until setMipoList() runs again.
    steps().clear();
}

const std::vector<gardening::GardenableStep>& GardenStrageDialog::listedSteps() {
    return steps();
}

void GardenStrageDialog::setMipoList() {
    steps() = gardening::gardenableSteps();
}

bool GardenStrageDialog::init() {
    // The steps are collected before the base initialisation, because list_ is already there when
    // that returns and its row source takes the row count from them.
    setMipoList();
    if (!UiListBaseDialog::init()) return false;
    if (list_) {
        fitToSteps(list_, player_, getLayoutName());
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    }
    if (UiPart* info = player_->makeButton(
            "button_common_info",
            [this](UiPart*) {
                if (isTapable())
                    openDialogToFront(OptionTutorialIndexDialog::createWithPage(TUTORIAL_INDEX_GARDEN_PAGE), nullptr);
            },
            true))
        buttons_.push_back(info);
    setStrage();
    setListEmptyMsg();
    // Gardening a step can use up materials and open the next steps, so the stock and the list are
    // both rebuilt.
    listeners.addListener(GameEvent::GARDENING_RESULT, [this](engine::EventCustom*) { updateList(); });
    listeners.addListener(GameEvent::TUTORIAL_COMPLETED, [this](engine::EventCustom* event) {
        updateList();
        // The list scrolls again once the garden tutorial that held it is over.
        const engine::Value& value = EventManager::valueOf(event);
        // The event value may be null, so it is tested before it is read as a tutorial id.
        if (!value.isNull() && value.asInt() == TutorialManager::GARDEN_TUTORIAL_ID && list_)
            list_->setDragScrollEnabled(true);
    });
    listeners.addListener("event_TutorialStart", [this](engine::EventCustom* event) {
        const engine::Value& value = EventManager::valueOf(event);
        // When the room tutorial starts, the storage closes itself with RESULT_OK.
        if (!value.isNull() && value.asInt() == TutorialManager::TUTORIAL_ROOM) close(RESULT_OK);
    });
    return true;
}

ListLayer* GardenStrageDialog::makeListLayer() {
    UiAnime* area = nestedNamed(player_, getLayoutName());
    // Null when the layout part is missing. list_ can then be null too, which is why its uses in
    // this class are guarded.
    return area ? createListLayer(this, new GardeningMipoDataSource(), engine::ScrollView::Direction::Vertical, area)
                : nullptr;
}

void GardenStrageDialog::setStrage() {
    UiAnime* grid = nestedNamed(player_, "garden_strage");
    if (!grid) return;
    const GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    for (const StockCell& cell : STOCK_GRID) {
        UiAnime* slot = nestedNamed(grid, cell.part);
        if (!slot) continue;
        UIManager::changeGardeningMaterialIcon(slot, "ui_gifticon_dummy", cell.materialId);
        if (const GardeningMaterialMast* material = garden->getGardeningMaterialMast(cell.materialId))
            slot->setSystemText("systemfont_name", material->materialName, 19, text_look::INK);
        // The digits come from shownStock(), the same figure inStock() compares, so the grid
        // agrees with the list while the tutorial lends materials.
        if (UiAnime* digits = nestedNamed(slot, "num_4digit"))
            CommonUtil::SetNumberCellRight(digits, gardening::shownStock(cell.materialId), NumberSprite::TYPE_4);
    }
}

void GardenStrageDialog::setListEmptyMsg() {
    if (UiAnime* area = nestedNamed(player_, getLayoutName()))
        area->setPartVisible("ui_garden_txt_list-empty", steps().empty());
}

void GardenStrageDialog::updateList() {
    setStrage();
    // Refilled before the notice and the table are updated, as both read the shared list. The
    // panel is fitted last, to the new number of rows.
    setMipoList();
    setListEmptyMsg();
    if (!list_) return;
    list_->updateData();
    fitToSteps(list_, player_, getLayoutName());
}

void GardenStrageDialog::opened() {
    setTapable(true);
    const auto& list = steps();
    // The tutorial starts only if it is not yet completed and the first listed step rewards a
    // score increase. In any other case the dialog is simply open for taps.
    if (tutorialDone() || list.empty() ||
        list.front().row->commodityId != static_cast<int>(gardening::Reward::SCORE_UP))
        return;
    // Taps and dragging are blocked before the tutorial starts, so that the list cannot move from
    // under the row it points at.
    setTapable(false);
    if (list_) list_->setDragScrollEnabled(false);
    startTutorial(TutorialManager::GARDEN_TUTORIAL_ID);
    // A tutorial the masters do not hold plays nothing, and the storage must not wait for it.
    if (!UiServices::get().isTutorialPlaying()) takeTapsAgain();
}

void GardenStrageDialog::takeTapsAgain() {
    setTapable(true);
    if (list_) list_->setDragScrollEnabled(true);
}

void GardenStrageDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = static_cast<ListViewCell*>(cell);
    const ssize_t index = cell->getIdx();
    // The cell's index is checked against the current list, since the list can be refilled or
    // cleared after the cell was made.
    if (index < 0 || static_cast<size_t>(index) >= steps().size()) return;
    // During the garden tutorial only the first row leads on.
    if (!tutorialDone() && index != 0) return;
    // The button name is taken and cleared before it is judged, so a later touch elsewhere on the
    // row cannot act on the old press.
    const std::string button = row->tappedButton;
    row->tappedButton.clear();
    if (button != ROW_BUTTON) return;
    const gardening::GardenableStep& step = steps()[static_cast<size_t>(index)];
    // The event carries the piece, line and step, so the garden can go straight to the step the
    // row stands for.
    EventManager::dispatchOpenGardenMainEvent(step.mipoId, step.row->lineNo, step.row->stepNo);
}

UiPart* GardenStrageDialog::getTutorialFocusPart(int number, int& kind) {
    // kind is written on every path: 0 when there is nothing to focus, 2 when the first row's
    // button is returned.
    kind = 0;
    if (number != FOCUS_FIRST_ROW) return nullptr;
    UiAnime* row = getDataSourcePlayer(ssize_t(0));
    if (!row) return nullptr;
    kind = 2;
    return row->spriteOfPart(ROW_BUTTON);
}

UiPart* GardenStrageDialog::getButtonForTutorial(int number) {
    int kind = 0;
    // The same lookup serves both calls; the kind is dropped here because the caller wants only
    // the part.
    return getTutorialFocusPart(number, kind);
}
