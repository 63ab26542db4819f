// Choosing the profile picture and the title: the two rows with their paging, the choice previewed on top and
// sent on closing, and the first choice of a new player, with a random picture to start from.
#include "Feature/Profile/ProfileIconDialog.h"

#include <algorithm>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Clock.h"
#include "Engine/Render/Sprite.h"
#include "Feature/Profile/ProfileParts.h"
#include "Net/HttpInfo.h"
#include "Util/CommonUtil.h"

namespace {

// Keeps the picture and title being browsed in one static ProfileIconChoice, shared by the dialog,
// its two data sources and the save step. init() loads the current ids into it and refills both id
// vectors before the lists reload, since the sources look up each cell's id there by row index. A
// tap reaches tableCellTouched(), which changes the choice, redraws the preview and refreshes the
// row. closed() then has savePictureAndTitle() compare the choice with the player's data. The
// variants at the end supply the layout and the starting picture.
constexpr const char* ROW_BUTTON = "button_base_select";
constexpr int PAGING_FRAMES = 20;
constexpr int TUTORIAL_TITLE = 1;

// Brings the chosen id into view. An id that is not in the list, such as a title the player does
// not hold, leaves the row where it stands.
void scrollToChoice(ListLayer* list, const std::vector<int>& ids, int chosen) {
    if (!list) return;
    const auto at = std::find(ids.begin(), ids.end(), chosen);
    if (at == ids.end()) return;
    const float cell = list->getOffsetFromIndex(at - ids.begin()).x;
    list->setContentOffset({ProfileIconChoice::offsetShowing(cell, list->getViewSize().width), 0}, false);
}

}  // namespace

// --- The choice ------------------------------------------------------------------------------------------

int ProfileIconChoice::picture = 0;
int ProfileIconChoice::title = 0;

// Handed out by reference, so that the dialog fills the same vector the data source reads. It
// outlives the dialog, so init() clears it before filling it again.
std::vector<int>& ProfileIconChoice::pictures() {
    static std::vector<int> list;
    return list;
}

std::vector<int>& ProfileIconChoice::titles() {
    static std::vector<int> list;
    return list;
}

// List offsets run from 0 at the left end down to negative values, so paging left adds a cell and
// stops at 0: -200 goes to -80, then to 0.
float ProfileIconChoice::pageLeft(float x) {
    return std::min(x + CELL_WIDTH, 0.0f);
}

// The right end is the view width less the content width: a 400 wide view on 1200 of content stops
// at -800, so -720 moves to -800 and not to -840. The inner min makes the limit 0 when the content
// is narrower than the view, which keeps a short row still.
float ProfileIconChoice::pageRight(float x, float viewWidth, float contentWidth) {
    return std::max(x - CELL_WIDTH, std::min(viewWidth - contentWidth, 0.0f));
}

// Lines up the cell's right edge with the view's. In a 400 wide view a cell at 600 gives 400 - 720
// = -320, while one at 240 gives 40 and so 0, as it already fits on the first screen.
float ProfileIconChoice::offsetShowing(float cellOffset, float viewWidth) {
    const float x = viewWidth - (cellOffset + CELL_WIDTH);
    return x < 0 ? x : 0;
}

// --- Rows ------------------------------------------------------------------------------------------------

ssize_t PictureDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(ProfileIconChoice::pictures().size());
}

// Picture 7 uses the sprite ui_usericon_0007. The button of the chosen picture is disabled, so the
// list has to be updated whenever the choice changes.
void PictureDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const int id = ProfileIconChoice::pictures()[size_t(index)];
    if (engine::Sprite* picture =
            engine::AnimePlayer::createCellSprite(getDataKey(), "ui_user", printed("ui_usericon_%04d", id)))
        player->addChildNode("usericon", picture, 0);
    player->setPartVisible("ui_usericon_dummy", false);
    player->enabledButton(ROW_BUTTON, id != ProfileIconChoice::picture);
}

ssize_t TitleDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(ProfileIconChoice::titles().size());
}

std::string TitleDataSource::getAnmName(ssize_t index) {
    return ProfileIconChoice::titles()[size_t(index)] > 0 ? "set_medal/medal_select" : "set_medal/medal_off";
}

// The 0 entry at the head of the row returns early, as it has no medal to draw; getAnmName() gives
// it a motion of its own.
void TitleDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const int id = ProfileIconChoice::titles()[size_t(index)];
    if (id <= 0) return;
    if (engine::Sprite* medal = CommonUtil::makeMedalSprite(id)) player->addChildNode("medal", medal, 0);
    player->setPartVisible("ui_medal_dummy", false);
    player->enabledButton(ROW_BUTTON, id != ProfileIconChoice::title);
}

// --- The dialog ------------------------------------------------------------------------------------------

ProfileIconDialog::~ProfileIconDialog() = default;

ListLayer* ProfileIconDialog::makeListLayer() {
    return createListLayer(this, new PictureDataSource(), engine::ScrollView::Direction::Horizontal, getPictureAnchor(),
                           getPictureArea(), getLayout());
}

// The picture id is asked for once and kept, because the tutorial variant draws a new random one
// at each call. Each choice is set before its list reloads, so that the cells disable the right
// button, and the scroll follows the reload, when the cells match the new ids.
bool ProfileIconDialog::init() {
    if (!UiListBaseDialog::init()) return false;
    ProfileIconChoice::picture = getPictureId();
    setPicture(ProfileIconChoice::picture);
    std::vector<int>& pictures = ProfileIconChoice::pictures();
    pictures.clear();
    for (int id = 1; id <= ProfileIconChoice::PICTURE_COUNT; ++id) pictures.push_back(id);
    if (list_) list_->reloadData();
    setOffsetMyPictureIdRight();
    UiAnime* layout = getLayout();
    makePagingButtons(layout, list_, "button_xscroll:xscroll_l_1", "button_xscroll:xscroll_r_1");

    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    ProfileIconChoice::title = player->titleId;
    setTitleId(ProfileIconChoice::title);
    std::vector<int>& titles = ProfileIconChoice::titles();
    // Row 0 holds title 0, ahead of the titles the player has: with titles 1 and 5 the row reads
    // 0, 1, 5.
    titles.assign(1, 0);
    for (int id : player->getTitleIdList()) titles.push_back(id);

    // The list keeps only the picture source; the title source is this dialog's.
    titleSource_ = std::make_unique<TitleDataSource>();
    if (layout && layout->hasPart("anc_list_item_2")) {
        const engine::Size size = getListWndSize(layout, "scroll_area_2");
        UiPart* anchor = layout->spriteOfPart("anc_list_item_2");
        titleList_ = ListLayer::create(titleSource_.get(), size, engine::ScrollView::Direction::Horizontal);
        titleList_->setAnchorPoint({0, 0});
        titleList_->setPosition(0, -size.height);
        titleList_->setDelegate(this);
        titleList_->setCascadeOpacityEnabled(true);
        anchor->addChild(titleList_);
        titleList_->reloadData();
        setOffsetMyTitleIdRight();
        makePagingButtons(layout, titleList_, "button_xscroll:xscroll_l_2", "button_xscroll:xscroll_r_2");
    }
    return true;
}

void ProfileIconDialog::makePagingButtons(UiAnime* layout, ListLayer* list, const char* left, const char* right) {
    if (!layout || !list) return;
    auto page = [list](bool toLeft) {
        // A row still gliding from a swipe would go on moving under the paging, so it is stopped
        // before its offset is read.
        list->stopInertia();
        const engine::Vec2 at = list->getContentOffset();
        const float x = toLeft ? ProfileIconChoice::pageLeft(at.x)
                               : ProfileIconChoice::pageRight(at.x, list->getViewSize().width,
                                                              list->getContainer()->getContentSize().width);
        list->setContentOffsetInDuration({x, at.y}, CommonUtil::FrameToSec(PAGING_FRAMES));
    };
    if (layout->hasPart(left)) layout->makeButton(left, [page](UiPart*) { page(true); });
    if (layout->hasPart(right)) layout->makeButton(right, [page](UiPart*) { page(false); });
}

void ProfileIconDialog::setPicture(int id) {
    UiAnime* layout = getLayout();
    UiAnime* icon = layout ? layout->playerOfPart("set_usericon:usericon_1") : nullptr;
    if (!icon) return;
    // The old preview is found by the name it was added under; without this each tap would stack
    // another sprite on the icon.
    icon->removeChildNodeByName("user_icon", "picture");
    if (engine::Sprite* picture =
            engine::AnimePlayer::createCellSprite(getDataKey(), "ui_user", printed("ui_usericon_%04d", id)))
        icon->addChildNodeByName("user_icon", picture, 0, "picture");
    icon->setPartVisible("ui_usericon_dummy", false);
}

void ProfileIconDialog::setTitleId(int id) {
    UiAnime* layout = getLayout();
    CommonUtil::setTitleMedal(layout, id);
    CommonUtil::setTitleNameLarge(layout, id, "");
}

void ProfileIconDialog::setOffsetMyPictureIdRight() {
    scrollToChoice(list_, ProfileIconChoice::pictures(), ProfileIconChoice::picture);
}

void ProfileIconDialog::setOffsetMyTitleIdRight() {
    scrollToChoice(titleList_, ProfileIconChoice::titles(), ProfileIconChoice::title);
}

void ProfileIconDialog::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    auto* row = static_cast<ListViewCell*>(cell);
    // The cell remembers which button was tapped. Taking the name and clearing it keeps a later
    // touch on the same cell, outside the button, from choosing again.
    const std::string button = row->tappedButton;
    row->tappedButton.clear();
    if (button != ROW_BUTTON) return;
    const size_t index = size_t(cell->getIdx());
    if (table == list_ && index < ProfileIconChoice::pictures().size()) {
        ProfileIconChoice::picture = ProfileIconChoice::pictures()[index];
        setPicture(ProfileIconChoice::picture);
        list_->updateData();
    } else if (table == titleList_ && index < ProfileIconChoice::titles().size()) {
        ProfileIconChoice::title = ProfileIconChoice::titles()[index];
        setTitleId(ProfileIconChoice::title);
        titleList_->updateData();
    }
}

void ProfileIconDialog::closed() {
    savePictureAndTitle();
}

// An id equal to the stored one is neither written nor sent: with picture 3 stored, 7 chosen and
// the title unchanged, one request goes out. The own friend record and the fest entry may be
// absent and are then skipped. The callbacks capture nothing, so they do not depend on the dialog
// still existing.
void ProfileIconDialog::savePictureAndTitle() {
    GameManager* manager = GameManager::getInstance();
    PlayerData* player = manager->getMyPlayerData();
    FriendData* own = FriendInfo::getInstance()->getMyFriendData();
    FriendData* fest = manager->getEventInfo()->getFestPlayer(manager->getMyPlayerId());
    HttpInfo* http = HttpInfo::getInstance();
    // The local data changes at once; the two requests queue in this order, picture first.
    if (player->pictureId != ProfileIconChoice::picture) {
        const int id = ProfileIconChoice::picture;
        player->pictureId = id;
        if (own) own->setPictureId(id);
        if (fest) fest->setPictureId(id);
        http->reqSetPictureId([](HttpData*) { EventManager::dispatch(GameEvent::UPDATE_PICTURE); }, id);
    }
    if (player->titleId != ProfileIconChoice::title) {
        const int id = ProfileIconChoice::title;
        player->titleId = id;
        if (own) own->setTitleId(id);
        if (fest) fest->setTitleId(id);
        http->reqSetTitleId([](HttpData*) { EventManager::dispatch(GameEvent::UPDATE_TITLE_ID); }, id);
    }
}

// Points at the medal of title 1, whatever the arguments. The result is null when that title is
// not held or when the list has no cell for it at the moment.
UiPart* ProfileIconDialog::getTutorialFocusPart(int, int&) {
    const std::vector<int>& titles = ProfileIconChoice::titles();
    const auto at = std::find(titles.begin(), titles.end(), TUTORIAL_TITLE);
    if (!titleList_ || at == titles.end()) return nullptr;
    auto* cell = titleList_->cellAtIndex(at - titles.begin());
    UiAnime* row = cell ? UiListBaseDialog::getDataSourcePlayer(cell) : nullptr;
    return row ? row->spriteOfPart("medal") : nullptr;
}

// --- Variants --------------------------------------------------------------------------------------------

ProfileIconInitialDialog* ProfileIconInitialDialog::create() {
    return engine::createWithInit<ProfileIconInitialDialog>();
}

// A player who closes without tapping still gets this picture saved if it differs from the stored
// one, since the save looks at the choice and not at taps.
int ProfileIconInitialDialog::getPictureId() {
    return engine::Random::range(1, ProfileIconChoice::PICTURE_COUNT);
}

UiAnime* ProfileIconInitialDialog::getLayout() {
    return player_ ? player_->playerOfPart(std::string("dlg_prof_icon:") + "dlg_prof_icon_1") : nullptr;
}

ProfileIconNormalDialog* ProfileIconNormalDialog::create() {
    return engine::createWithInit<ProfileIconNormalDialog>();
}

// Prefers the own friend record and falls back on the player data while that record is missing;
// the save writes to both.
int ProfileIconNormalDialog::getPictureId() {
    const FriendData* own = FriendInfo::getInstance()->getMyFriendData();
    return own ? own->getPictureId() : GameManager::getInstance()->getMyPlayerData()->pictureId;
}

UiAnime* ProfileIconNormalDialog::getLayout() {
    return player_ ? player_->playerOfPart("dlg_prof_icon_normal") : nullptr;
}

ProfileIconFaceBookDialog* ProfileIconFaceBookDialog::create() {
    return engine::createWithInit<ProfileIconFaceBookDialog>();
}

UiAnime* ProfileIconFaceBookDialog::getLayout() {
    return player_ ? player_->playerOfPart("dlg_prof_icon_facebook") : nullptr;
}
