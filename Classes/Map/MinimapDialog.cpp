// The minimap: the rows of the areas, and of the dojo while one runs, each with its picture, lock and flags,
// and the choice of a row that closes the dialog on that area.
#include "Map/MinimapDialog.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/TextureCache.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

// The one list that the dialog and its data source both read: a table index is an index into it.
// updateListData fills it before the table is reloaded, and the dialog's destructor empties it.
// Changing it without a reload would leave the cells showing other rows than a tap picks.
std::vector<int> minimapRows;
// The width holds for every row. The height is that of the tallest row, the dojo's, and serves to
// place the list as the dialog opens, while rowHeight gives each row its own.
const engine::Size minimapRowSize(460, 120);

namespace minimap {

// Turns the areas round so that the last one stands on top, with a dotted link below each row
// except area 1. Areas 1, 2, 3 with a dojo give dojo, dot, 3, dot, 2, dot, 1.
std::vector<int> rowsFor(const std::vector<int>& areaIds, bool dojo) {
    std::vector<int> rows;
    if (dojo) {
        rows.push_back(DOJO_ROW);
        rows.push_back(DOT_ROW);
    }
    for (auto id = areaIds.rbegin(); id != areaIds.rend(); ++id) {
        rows.push_back(*id);
        if (*id != 1) rows.push_back(DOT_ROW);
    }
    return rows;
}

// The seven rows of that example come to 120 + 3 * 20 + 3 * 100 = 480.
float rowHeight(int row) {
    if (row == DOJO_ROW) return 120;
    return row == DOT_ROW ? 20 : 100;
}

// The dojo and the dots are settled before the lock is looked at, since they are not areas that
// can be unlocked. For an area with 20 stages, 19 flags give the normal look and 20 the high one.
std::string rowMotion(int row, bool unlocked, int flags, int stageCount) {
    if (row == DOJO_ROW) return "set_minimap/set_area_dojo";
    if (row == DOT_ROW) return "set_minimap/set_dot";
    if (!unlocked) return "set_minimap/set_lock";
    return flags >= stageCount ? "set_minimap/set_area_high" : "set_minimap/set_area_normal";
}

}  // namespace minimap

namespace {

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

std::string areaName(int mapId) {
    return printed(getLocalizedString("LS_TEXT_FORMAT_MINIMAP_AREA").c_str(), mapId);
}

int stageCount(int mapId) {
    return int(StageInfo::getInstance()->getStageMastList(mapId).size());
}

}  // namespace

engine::Size MinimapMapIdDataSource::tableCellSizeForIndex(engine::TableView*, ssize_t index) {
    return {minimapRowSize.width, minimap::rowHeight(minimapRows.at(size_t(index)))};
}

std::string MinimapMapIdDataSource::getAnmName(ssize_t index) {
    int row = minimapRows.at(size_t(index));
    PlayerData* player = me();
    bool unlocked = player && player->isUnlockedMap(row);
    // Flags and stages are looked up only for a row above 0, and other rows pass 0. Without player
    // data an area shows as locked.
    int flags = player && row > 0 ? player->getFlagCount(row, 3) : 0;
    return minimap::rowMotion(row, unlocked, flags, row > 0 ? stageCount(row) : 0);
}

// These are the same names that tableCellTouched accepts. A button added here alone would be
// tappable without doing anything.
void MinimapMapIdDataSource::getBtnVec(std::vector<std::string>& names) {
    names.push_back("button_minimap_area");
    names.push_back("button_minimap_area:minimap_ar_1");
    names.push_back("button_dojo_minimap");
}

// The dialog asked for every area's picture as it opened: a row made before its area's has come shows it once it
// has, hidden till then rather than showing the layout's own, and no frame decodes it.
void MinimapMapIdDataSource::showAreaPicture(UiAnime* player, int areaId) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::string file = ResourcesManager::areaMissionFile(areaId);
    // Only a picture that is still being decoded is worth waiting for. One that is ready, or that
    // nobody is decoding, is fetched directly.
    if (cache.hasTexture(file) || !cache.isDecoding(file)) {
        if (engine::Texture2D* picture = ResourcesManager::getInstance()->getAreaMissionTexture(areaId))
            player->changeCellMapTexture(AREA_PICTURE_MAP, picture);
        return;
    }
    player->setPartVisible(AREA_PICTURE_PART, false);
    // The reference keeps the row's player alive until the picture arrives, even if the dialog has
    // closed by then. If decoding fails, the part is shown again with the layout's own picture.
    cache.addImageAsync(file, [player = engine::RefPtr<UiAnime>(player), areaId](engine::Texture2D* picture) {
        if (picture) {
            player->changeCellMapTexture(AREA_PICTURE_MAP,
                                         ResourcesManager::getInstance()->getAreaMissionTexture(areaId));
        }
        player->setPartVisible(AREA_PICTURE_PART, true);
    });
}

// A locked area still gets its picture and its name. The flag counts and the badge are filled in
// only once it is unlocked.
void MinimapMapIdDataSource::playerSetting(UiAnime* player, ssize_t index) {
    int row = minimapRows.at(size_t(index));
    // The dojo's row is all layout: it has no area picture, name or flags.
    if (row == minimap::DOT_ROW || row == minimap::DOJO_ROW) return;
    showAreaPicture(player, row);
    if (row > 0) {
        player->setSystemText("systemfont_1", areaName(row), 30, {90, 58, 42}, engine::TextHAlignment::LEFT);
    }
    // The local variable hides the function of the same name, hence the :: in the call.
    PlayerData* me = ::me();
    if (!me || !me->isUnlockedMap(row)) return;
    int flags = me->getFlagCount(row, 3);
    int count = stageCount(row);
    if (UiAnime* digits = player->playerOfPart("num_set_right:num_2digit_1")) {
        CommonUtil::SetNumberCellRight(digits, flags, NumberSprite::TYPE(4));
    }
    // The same test by which rowMotion picks the high look, so the two must stay in step. With 20
    // stages, 20 flags, 20 great and 7 rainbow, all three numbers are set, the high mark is shown
    // and the rainbow mark is hidden.
    if (flags >= count) {
        int great = me->getFlagCount(row, 4);
        int rainbow = me->getFlagCount(row, 5);
        if (UiAnime* digits = player->playerOfPart("num_set_right:num_2digit_2")) {
            CommonUtil::SetNumberCellRight(digits, great, NumberSprite::TYPE(4));
        }
        if (UiAnime* digits = player->playerOfPart("num_set_right:num_2digit_3")) {
            CommonUtil::SetNumberCellRight(digits, rainbow, NumberSprite::TYPE(4));
        }
        player->setPartVisible("ui_minimap_flagcomp_high", great >= count);
        player->setPartVisible("ui_minimap_flagcomp_rainbow", rainbow >= count);
    }
    player->setPartVisible("ui_badge_fin", me->isAreaMissionComplete(row));
}

MinimapDialog* MinimapDialog::createWithMapId(int mapId) {
    return engine::readied(new MinimapDialog(), &MinimapDialog::initWithMapId, mapId);
}

MinimapDialog::~MinimapDialog() {
    minimapRows.clear();
}

// Closing by this button gives RESULT_OK, while choosing a row gives RESULT_MINIMAP_AREA, so the
// opener can tell the two apart.
void MinimapDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"minimap:minimap_1", "button_minimap:minimap_close_1", RESULT_OK});
}

ListLayer* MinimapDialog::makeListLayer() {
    return createListLayer(this, new MinimapMapIdDataSource(), engine::ScrollView::Direction::Vertical,
                           player_->playerOfPart(getLayoutName()));
}

bool MinimapDialog::initWithMapId(int mapId) {
    if (!UiListBaseDialog::init() || !list_) return false;
    list_->setBounceable(false);
    if (UiPart* button = player_->makeButton("button_minimap:minimap_1", [](UiPart*) {})) buttons_.push_back(button);
    // The rows must be there before the search below, which would otherwise find nothing and leave
    // the list where it was.
    updateListData();
    auto found = std::find(minimapRows.begin(), minimapRows.end(), mapId);
    // An area that is not among the rows keeps the list's starting position.
    if (found != minimapRows.end()) {
        ssize_t index = found - minimapRows.begin();
        float cellY = list_->getOffsetFromIndex(index).y;
        // With a view 600 high and a cell at 300, y is 600 - 300 - 120 = 180. The third row gets a
        // further 160 taken off, giving 20. That row is the newest area while a dojo runs, and the
        // one before it otherwise.
        float y = list_->getViewSize().height - cellY - minimapRowSize.height;
        if (index == 2) y -= 160;
        list_->setContentOffset({0, y}, false);
    }
    scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL);
    return true;
}

void MinimapDialog::updateListData() {
    std::vector<int> areaIds;
    for (MapMast* map : GameManager::getInstance()->getMapInfo()->getMapMastList(0)) areaIds.push_back(map->mapId);
    minimapRows = minimap::rowsFor(areaIds, EventInfo::getInstance()->getActiveDojoEventData() != nullptr);
    // Held by the dialog, so that a row scrolled to later finds its area's picture filed.
    areaPictures_ = ResourcesManager::makePictureHold();
    // The pictures are asked for before the reload, so that showAreaPicture finds each one ready
    // or being decoded when the rows are made.
    for (int row : minimapRows) {
        if (row > 0) ResourcesManager::askForPicture(ResourcesManager::areaMissionFile(row), areaPictures_);
    }
    list_->reloadDataKeepingTop();
}

void MinimapDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!isTapable()) return;
    auto* row = static_cast<ListViewCell*>(cell);
    std::string name = row->tappedButton;
    // Cleared before the name is judged, so that a tap on some other part does not leave a name
    // behind for the cell's next touch.
    row->tappedButton.clear();
    if (name != "button_minimap_area" && name != "button_minimap_area:minimap_ar_1" && name != "button_dojo_minimap")
        return;
    // The choice travels through MapInfo, and the result code only says that one was made. It must
    // be stored before close, so that it is there when the result is handled.
    GameManager::getInstance()->getMapInfo()->setTargetScrollMapId(minimapRows.at(size_t(cell->getIdx())));
    close(RESULT_MINIMAP_AREA);
}
