// A machine's lineup: a header per running gacha, its pieces two to a row with rates, and the closing notes.
#include "Feature/Gacha/GachaInfoDialog.h"

#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Readied.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// One piece of the line-up on its cell: picture, the look of a piece at its top skill, name, rate and badges.
void showPiece(UiAnime* cell, const GachaLineupMast& row) {
    CommonUtil::changeMipoCell(cell, row.mipoId);
    MipoInfo* mipos = GameManager::getInstance()->getMipoInfo();
    const MipoMast* mast = mipos->getMipoMast(row.mipoId);
    const PlayerMipoData* owned = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(row.mipoId);
    // Top means that the active skill can grow no further, so the levels in the growth rows are
    // compared and not the piece's skill levels. If skill level 8 and the maximum of 10 both have
    // rows with level 3, a piece at 8 already counts as top. A piece not owned, or one lacking
    // either row, does not.
    bool atTop = false;
    if (owned && mast) {
        const MipoSkillGrowthMast* now = mipos->getMipoSkillGrowthMast(mast->activeSkillGrowthId, owned->skillLevel);
        const MipoSkillGrowthMast* top = mipos->getMipoSkillGrowthMast(mast->activeSkillGrowthId, mast->maxSkillLv);
        atTop = now && top && now->level >= top->level;
    }
    // The cell carries both pictures. At the top the ordinary one is hidden and the badge stays;
    // otherwise the top picture goes together with its badge.
    if (atTop) {
        cell->changeCellMapTexture("ch_dummy_max", ResourcesManager::getInstance()->getMipoTexture(row.mipoId, false));
        cell->setPartVisible("ch_dummy", false);
    } else {
        cell->setPartVisible("ch_dummy_max", false);
        cell->setPartVisible("ui_badge_max", false);
    }
    if (mast) {
        const int size = CommonUtil::checkFontSize(cell, mast->mipoName, 20, "ui_dummy_systemfont");
        cell->addChildNode("systemfont", CommonUtil::MakeLabel(mast->mipoName, {0, 0.5f}, float(size), text_look::INK));
    }
    // The anchor at the right edge makes the rate end at its part and grow to the left, while the
    // name starts at its part and grows to the right.
    engine::Label* rate = CommonUtil::MakeLabel(row.rate + "%", {1, 0.5f}, 16, text_look::INK);
    rate->enableBold();
    cell->addChildNode("systemfont_par", rate);
    // Flag 1 shows the new badge, 2 and 3 both show the event badge, and other values show
    // neither.
    cell->setPartVisible("ui_badge_new_mini", row.badgeFlg == 1);
    cell->setPartVisible("ui_badge_event_mini", row.badgeFlg == 2 || row.badgeFlg == 3);
}

// Reads the dialog's own row vector by reference, so rows assigned later are seen at the next
// reload without a new source. The vector must outlive the source.
class GachaInfoDataSource : public _ListDataSource {
public:
    explicit GachaInfoDataSource(const std::vector<GachaInfoDialog::Row>& rows) : rows_(rows) {}
    // Heights follow the row kind and must match the layouts named in getAnmName. A gacha with
    // five pieces takes 252 for its header, three times 84 for its rows and 520 for the closing
    // block, 1024 in all.
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t index) override {
        switch (rows_[size_t(index)].kind) {
            case 1:
            case 2:
                return {580, 252};
            case 3:
            case 4:
                return {580, 84};
            case 5:
                return {580, 520};
            default:
                return {0, 0};
        }
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows_.size()); }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getAnmName(ssize_t index) override {
        switch (rows_[size_t(index)].kind) {
            case 1:
                return "set_mplist_info/set_info_1_mipo";
            case 2:
                return "set_mplist_info/set_info_1_pobb";
            case 3:
                return "set_mplist_info/set_info_list_1";
            case 4:
                return "set_mplist_info/set_info_list_2";
            case 5:
                return "set_mplist_info/set_info_2";
            default:
                return {};
        }
    }
    void playerSetting(UiAnime* player, ssize_t index) override {
        const GachaInfoDialog::Row& row = rows_[size_t(index)];
        // A row of kind 3 fills only the left cell and one of kind 4 both; headers and the closing
        // block need no data.
        if (row.kind == 4 && row.second)
            if (UiAnime* cell = player->playerOfPart("set_mplist_mipo:set_mipo_2")) showPiece(cell, *row.second);
        if ((row.kind == 3 || row.kind == 4) && row.first)
            if (UiAnime* cell = player->playerOfPart("set_mplist_mipo:set_mipo_1")) showPiece(cell, *row.first);
    }

private:
    const std::vector<GachaInfoDialog::Row>& rows_;
};

}  // namespace

GachaInfoDialog* GachaInfoDialog::createWithType(const EGachaType& type) {
    return engine::readied(new GachaInfoDialog(), &GachaInfoDialog::initWithType, type);
}

GachaInfoDialog::~GachaInfoDialog() = default;

// This is also the layout name that makeListLayer looks up, and every type other than mipogami
// gets the pobbin look.
std::string GachaInfoDialog::getMotionName() {
    return type_ == EGachaType::MIPOGAMI ? "dlg_mplist_info_mipo" : "dlg_mplist_info_pobb";
}

bool GachaInfoDialog::initWithType(const EGachaType& type) {
    // Set before the base init, since the motion name depends on it.
    type_ = type;
    if (!UiListBaseDialog::initWithCode(0)) return false;
    // The callback holds a reference, so the dialog stays alive until the line-up has arrived,
    // even if it was closed in the meantime. The rows stay empty until updateList runs.
    engine::RefPtr<GachaInfoDialog> self(this);
    GameManager::getInstance()->getGachaInfo()->getGachaLineup([self] { self->updateList(self->type_); });
    return true;
}

ListLayer* GachaInfoDialog::makeListLayer() {
    UiAnime* panel = player_->playerOfPart(getLayoutName());
    ListLayer* list =
        createListLayer(this, new GachaInfoDataSource(rows_), engine::ScrollView::Direction::Vertical, panel);
    if (!list) return nullptr;
    list->setBounceable(false);
    scrollBar_ = ScrollBarView::createWithView(list, ScrollBarView::VERTICAL_TRACK);
    return list;
}

// Pieces are paired within one gacha and never across two: five pieces give rows of kind 4, 4 and
// 3, and the next gacha starts with its own header. The rows only borrow the records from
// GachaInfo's line-ups, so they have to be built anew when those are replaced.
std::vector<GachaInfoDialog::Row> GachaInfoDialog::buildRows(const EGachaType& type) {
    std::vector<Row> rows;
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    for (const auto& lineup : gachas->getGachaLineupDataList()) {
        const GachaMast* gacha = gachas->getGachaMast(lineup->gachaId);
        // Line-ups of other machines, and those whose gacha has no master row, are left out
        // together with their header.
        if (!gacha || gacha->gachaType != int(type)) continue;
        rows.push_back({type == EGachaType::POBBIN ? 2 : 1});
        Row pair;
        for (const auto& record : lineup->lineup) {
            if (!pair.first) {
                pair = {3, record.get(), nullptr};
            } else {
                pair.second = record.get();
                pair.kind = 4;
                rows.push_back(pair);
                pair = {};
            }
        }
        // With an odd number of pieces the last one is still waiting for a partner and gets a row
        // alone.
        if (pair.first) rows.push_back(pair);
    }
    // Added once after all gachas, even when no line-up matched.
    rows.push_back({5});
    return rows;
}

// The rows are replaced first, then the list reads them, and the bar follows last because it
// depends on the list's new length.
void GachaInfoDialog::updateList(const EGachaType& type) {
    rows_ = buildRows(type);
    if (list_) list_->reloadData();
    if (scrollBar_) scrollBar_->refresh();
}

// Rows have no action of their own; a touch only clears the button name the cell has noted.
void GachaInfoDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    static_cast<ListViewCell*>(cell)->tappedButton.clear();
}
