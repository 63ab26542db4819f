// The owned pieces a power-up gift can raise, with both skills' progress, and the confirmation of the chosen one.
#include "Feature/Collection/PowerUpDialog.h"

#include <stdexcept>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Base/Readied.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

constexpr const char* USE_BUTTON = "button_powerup:use_1";

// The rows of the list; kept after it closes and emptied by the next one.
std::vector<int> powerUpMipoIdList;

// Null when there is no player data or the player data has no entry for the piece. The callers
// below take both as not owned.
PlayerMipoData* ownedPiece(int mipoId) {
    PlayerData* player = PlayerInfo::getInstance()->getMyPlayerData();
    return player ? player->getPlayerMipoData(mipoId) : nullptr;
}

// Each row is an index into the shared id list, so the table has to be reloaded whenever that list
// changes, as updateList() does.
class PowerUpListSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 120}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(powerUpMipoIdList.size()); }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getAnmName(ssize_t) override { return "set_powerup_mipo/set_powerup_mipo"; }
    // tableCellTouched() compares the tapped name with this same constant, so the two must stay
    // equal for a tap to be acted on.
    void getBtnVec(std::vector<std::string>& names, ssize_t) override {
        static const std::string BUTTON = USE_BUTTON;
        names.push_back(BUTTON);
    }
    void playerSetting(UiAnime* player, ssize_t index) override;
};

// A row shows only the present state of the active skill and the map skill. The raised state is
// left to the confirmation dialog.
void PowerUpListSource::playerSetting(UiAnime* player, ssize_t index) {
    const int mipoId = powerUpMipoIdList.at(size_t(index));
    MipoMast* mast = MipoInfo::getInstance()->getMipoMast(mipoId);
    PlayerMipoData* owned = ownedPiece(mipoId);
    if (!mast || !owned) return;
    CommonUtil::changeMipoCell(player, mipoId);
    const int size = CommonUtil::checkFontSize(player, mast->mipoName, 20, "ui_dummy_systemfont_name1");
    player->setSystemText("systemfont_name_1", mast->mipoName, float(size), text_look::INK,
                          engine::TextHAlignment::LEFT);
    setPowerUpSkillPart(player, *mast, *owned, true, false);
    setPowerUpSkillPart(player, *mast, *owned, false, false);
}

// Shows a number on the digit part's own player, replacing the one shown before.
void showNumber(UiAnime* player, const std::string& part, int value, NumberSprite::TYPE type, bool left) {
    // The part is made visible again because an earlier call may have hidden it in favour of the
    // other level number.
    if (!player->hasPart(part)) return;
    player->setPartVisible(part, true);
    UiAnime* digits = player->playerOfPart(part);
    if (!digits) return;
    CommonUtil::RemoveNumberSpriteCells(digits);
    if (left)
        CommonUtil::SetNumberCellLeft(digits, value, type);
    else
        CommonUtil::SetNumberCellRight(digits, value, type);
}

}  // namespace

// Fills one skill's block, chosen by suffix: _1 active now, _2 map now, _3 active after the gift,
// _4 map after it. owned.skillLevel is a running count of raises, while a growth row's level is
// the number shown to the player and its requiredLevel the count at which that level starts. The
// gift is only previewed: count is a local copy and the owned data stays as it is.
void setPowerUpSkillPart(UiAnime* player, const MipoMast& mast, const PlayerMipoData& owned, bool active, bool after) {
    if (!player) return;
    const std::string suffix = active ? (after ? "_3" : "_1") : (after ? "_4" : "_2");
    const auto part = [&suffix](const char* name) { return std::string(name) + suffix; };
    const int growthId = active ? mast.activeSkillGrowthId : mast.mapSkillGrowthId;
    MipoInfo* info = MipoInfo::getInstance();
    const MipoSkillGrowthMast* maxRow = info->getMipoSkillGrowthMast(growthId, mast.maxSkillLv);
    int count = owned.skillLevel;
    const MipoSkillGrowthMast* cur = info->getMipoSkillGrowthMast(growthId, count);
    if (!maxRow || !cur) {
        // A piece without this skill: its block stays empty.
        player->setPartVisible(part("skill_block"), false);
        return;
    }
    // Stays null at the top level, where there is nothing to fill towards. Either skill being at
    // its top is enough to hide the use button.
    const MipoSkillGrowthMast* next = nullptr;
    if (cur->level < maxRow->level)
        next = info->getNextLevelSkillGrowthMast(cur);
    else
        player->setPartVisible(USE_BUTTON, false);

    // The preview adds one raise and looks up the row again. The "after" number appears only if
    // that raise reaches a higher level, otherwise the present level is shown, so the two numbers
    // are not on screen together.
    bool raised = false;
    if (after) {
        ++count;
        const MipoSkillGrowthMast* row = info->getMipoSkillGrowthMast(growthId, count);
        if (row && row->level != 0 && row->level > cur->level) {
            showNumber(player, part("num_mipo_level_after"), row->level, NumberSprite::TYPE_4, true);
            player->setPartVisible(part("num_mipo_level_now"), false);
            raised = true;
        }
    }
    if (!raised) {
        showNumber(player, part("num_mipo_level_now"), cur->level, NumberSprite::TYPE_6, true);
        player->setPartVisible(part("num_mipo_level_after"), false);
    }
    showNumber(player, part("num_mipo_level_max"), maxRow->level, NumberSprite::TYPE_6, true);

    const std::string counter = part("ui_txt_guage_num_dummy");
    // At the top level the counter becomes the max label and no gauge is made.
    if (cur->level >= maxRow->level || !next) {
        player->setPartCell(counter, "ui_mplist_txt", "ui_txt_guage_max");
        return;
    }
    // The gauge covers the stretch between two levels. If the present level starts at 3, the next
    // at 7 and the count is 4, the fill is 1/4 and the counter shows 3 left. cur and next still
    // belong to the count before the gift, so a raise from 6 to 7 shows a full gauge instead of an
    // empty one for the new level.
    const int span = next->requiredLevel - cur->requiredLevel;
    // Rows that start at the same count leave no span to divide by, and the gauge counts as full.
    const float fill = span > 0 ? float(count - cur->requiredLevel) / float(span) : 1.f;
    // A full gauge has no count left to show.
    if (fill >= 1.f)
        player->setPartVisible(counter, false);
    else
        player->setPartCell(counter, "ui_mplist_txt",
                            "ui_txt_guage_num_" + std::to_string(next->requiredLevel - count));
    if (GaugeSprite* gauge =
            GaugeSprite::createWithCell("ui_mplist", "ui_mplist", "ui_mplist_guage", "ui_mplist_guage_mask")) {
        gauge->setGauge(fill);
        if (UiPart* holder = player->getNullPartSprite(part("ui_mplist_guage"))) holder->addChild(gauge, 0);
    }
}

// The ids of the previous dialog are cleared before the base init, so a list built during it finds
// no old rows. The scroll bar is made last, when the list already has its contents.
bool PowerUpDialog::init() {
    powerUpMipoIdList.clear();
    if (!UiListBaseDialog::init()) return false;
    if (!list_) return false;
    list_->setBounceable(false);
    updateList();
    scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

ListLayer* PowerUpDialog::makeListLayer() {
    UiAnime* panel = player_->playerOfPart(getLayoutName());
    return createListLayer(this, new PowerUpListSource(), engine::ScrollView::Direction::Vertical, panel);
}

// Refers to the shared list itself, so its contents change with the next updateList() or the next
// dialog. Copy it to keep a fixed set.
const std::vector<int>& PowerUpDialog::shownMipoIds() {
    return powerUpMipoIdList;
}

// Pieces whose myMipoIndex is not -1 go to the front, the rest to the back. Each front insertion
// lands before the earlier ones, so that group ends up in reverse master order: of owned pieces 1
// to 4, with 2 and 4 in the front group, the rows are 4, 2, 1, 3.
void PowerUpDialog::updateList() {
    powerUpMipoIdList.clear();
    for (MipoMast* mast : MipoInfo::getInstance()->getMipoMastVec()) {
        PlayerMipoData* owned = ownedPiece(mast->mipoId);
        if (!owned) continue;
        if (owned->myMipoIndex == -1)
            powerUpMipoIdList.push_back(mast->mipoId);
        else
            powerUpMipoIdList.insert(powerUpMipoIdList.begin(), mast->mipoId);
    }
    if (list_) list_->reloadData();
    if (player_) {
        if (UiAnime* panel = player_->playerOfPart(getLayoutName()))
            panel->setPartVisible("empty_text", powerUpMipoIdList.empty());
    }
}

void PowerUpDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = static_cast<ListViewCell*>(cell);
    // The name is copied and cleared before any test, so a later touch on the row that hits no
    // button cannot act on this one.
    const std::string hit = row->tappedButton;
    row->tappedButton.clear();
    if (hit != USE_BUTTON || !isTapable()) return;
    const int mipoId = powerUpMipoIdList.at(size_t(cell->getIdx()));
    // Cleared before asking, so a cancelled confirmation leaves 0 and not the piece of an earlier
    // choice.
    PlayerInfo::getInstance()->setPowerupMipoId(0);
    // The callback runs after this method has returned, so it holds a counted reference that keeps
    // the list dialog alive until then.
    engine::RefPtr<PowerUpDialog> self(this);
    openDialogToFront(PowerUpConfirmDialog::createWithMipoId(mipoId), [self, mipoId](EResultCode code) {
        if (code != RESULT_OK) return;
        EventManager::dispatch(GameEvent::PLUS_BTN_DISABLE);
        // Stored before the close, so that the id is already there for whoever handles the OK
        // result.
        PlayerInfo::getInstance()->setPowerupMipoId(mipoId);
        self->close(RESULT_OK);
    });
}

PowerUpConfirmDialog* PowerUpConfirmDialog::createWithMipoId(int mipoId) {
    return engine::readied(new PowerUpConfirmDialog(), &PowerUpConfirmDialog::initWithMipoId, mipoId);
}

// Fails if the piece has no master data, is not owned or the layout part is absent, so the code
// below can use all three unchecked.
bool PowerUpConfirmDialog::initWithMipoId(int mipoId) {
    if (!BaseDialog::init()) return false;
    MipoMast* mast = MipoInfo::getInstance()->getMipoMast(mipoId);
    PlayerMipoData* owned = ownedPiece(mipoId);
    UiAnime* layout = player_->playerOfPart(getLayoutName());
    if (!mast || !owned || !layout) return false;
    CommonUtil::changeMipoCell(layout->playerOfPart("ch_anm_mplist:wait_gacha_1"), mipoId);
    const int size = CommonUtil::checkFontSize(layout, mast->mipoName, 30, "ui_dummy_systemfont_name1");
    layout->setSystemText("systemfont_name_1", mast->mipoName, float(size), text_look::INK);
    // The first two calls fill the present state of both skills, the next two the state after one
    // more raise. Each writes to its own suffix, so all four blocks can stand side by side on one
    // layout.
    setPowerUpSkillPart(layout, *mast, *owned, true, false);
    setPowerUpSkillPart(layout, *mast, *owned, false, false);
    setPowerUpSkillPart(layout, *mast, *owned, true, true);
    setPowerUpSkillPart(layout, *mast, *owned, false, true);
    return true;
}
