// The gimmick help: the index lists the help kinds of the stage in play with their button pictures, loaded once
// per index; a row opens its page, which holds its sheet from when it is made until it goes.
#include "Game/Stage/GimmickTutorialDialog.h"

#include <algorithm>

#include "Core/Printed.h"
#include "Data/Info/GimmickInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/ScrollView.h"
#include "UI/UiAnime.h"
#include "UI/UiListBaseDialog.h"
#include "UI/UiPart.h"

namespace {

std::string buttonPath(GimmickId id) {
    return printed("ui/texture/ui_tuto_gi_%05d_button.png", id);
}

// The size of a page without a picture.
const engine::Size EMPTY_PAGE{600, 700};

}  // namespace

// --- Shared ------------------------------------------------------------------------------------------------------

void GimmickTutorialBaseDialog::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar_) scrollBar_->refresh();
}

void _GimmickListDataSource::getBtnVec(std::vector<std::string>& names, ssize_t) {
    static const std::string BUTTON = "button_tuto_gi:tuto_gi_1";
    names.push_back(BUTTON);
}

void _GimmickListDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const GimmickId id = GimmickTutorialIndexDialog::rows()[size_t(index)];
    auto& textures = GimmickTutorialIndexDialog::buttonTextures();
    auto it = textures.find(id);
    if (UiAnime* button = player->playerOfPart("button_tuto_gi:tuto_gi_1"); button && it != textures.end())
        button->changeCellMapTexture("ui_dummy_tuto_gi_button", it->second.get());
    player->setCascadeOpacityEnabled(true);
}

// --- Index ---------------------------------------------------------------------------------------------------------

const engine::Size GimmickTutorialIndexDialog::ROW_SIZE{580, 98};

std::vector<GimmickId>& GimmickTutorialIndexDialog::rows() {
    static std::vector<GimmickId> list;
    return list;
}

std::map<GimmickId, engine::RefPtr<engine::Texture2D>>& GimmickTutorialIndexDialog::buttonTextures() {
    static std::map<GimmickId, engine::RefPtr<engine::Texture2D>> textures;
    return textures;
}

GimmickTutorialIndexDialog* GimmickTutorialIndexDialog::create() {
    return engine::readied(new GimmickTutorialIndexDialog(), &GimmickTutorialIndexDialog::init);
}

GimmickTutorialIndexDialog::~GimmickTutorialIndexDialog() {
    for (auto& [id, texture] : buttonTextures()) engine::TextureCache::getInstance().removeTexture(texture.get());
    buttonTextures().clear();
}

// Built once, with the dialog, like the page. The index holds its rows' pictures itself: a row scrolled out of
// view has no cell holding its picture, and a sweep while the index is open would free it from under the row.
bool GimmickTutorialIndexDialog::init() {
    if (!GimmickTutorialBaseDialog::init()) return false;
    rows().clear();
    for (int type : GimmickInfo::getInstance()->getGimmickTutorialList()) {
        rows().push_back(type);
        if (buttonTextures().count(type)) continue;
        if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(buttonPath(type)))
            buttonTextures()[type] = texture;
    }
    initIndexView();
    return true;
}

void GimmickTutorialIndexDialog::initIndexView() {
    UiAnime* panel = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!panel) return;
    indexList_ = createListLayer(this, new _GimmickListDataSource(), engine::ScrollView::Direction::Vertical, panel);
    if (!indexList_) return;
    indexList_->setBounceable(false);
    indexList_->setCascadeOpacityEnabled(true);
    // A stage of one or two gimmick kinds has a panel of their rows.
    fitListPanelToRows(indexList_, player_, 1, {{panel, {"panel"}, {}, {}}});
    scrollBar_ = ScrollBarView::createWithView(indexList_, ScrollBarView::VERTICAL_TRACK);
}

void GimmickTutorialIndexDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const ssize_t index = cell->getIdx();
    if (index < 0 || size_t(index) >= rows().size()) return;
    const GimmickId id = rows()[size_t(index)];
    engine::RefPtr<GimmickTutorialIndexDialog> keep(this);
    engine::MainQueue::post([keep, id] {
        if (!keep->getParent()) return;
        if (GimmickTutorialPopupDialog* page = GimmickTutorialPopupDialog::createWithGimmickId(id))
            keep->openDialogToFront(page, nullptr);
    });
}

// --- Page ------------------------------------------------------------------------------------------------------------

std::string GimmickTutorialPopupDialog::sheetOf(GimmickId id) {
    return printed("ui/texture/ui_tuto_gi_%05d", id);
}

std::string GimmickTutorialPopupDialog::frameName(GimmickId id) {
    return printed("ui_tuto_gi_%05d.png", id);
}

GimmickTutorialPopupDialog* GimmickTutorialPopupDialog::createWithGimmickId(GimmickId gimmickId) {
    return engine::readied(new GimmickTutorialPopupDialog(), &GimmickTutorialPopupDialog::initWithGimmickId, gimmickId);
}

// Built once, with the dialog: a page that leaves the scene and comes back neither loads its sheet again nor
// stacks a second page.
bool GimmickTutorialPopupDialog::initWithGimmickId(GimmickId gimmickId) {
    gimmickId_ = gimmickId;
    if (!init()) return false;
    sheets_.hold(sheetOf(gimmickId_));
    // A sheet without the page's frame leaves the page empty; it still closes.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(frameName(gimmickId_)))
        initScrollView(engine::Sprite::createWithSpriteFrame(frame));
    return true;
}

void GimmickTutorialPopupDialog::initScrollView(engine::Sprite* sprite) {
    UiAnime* panel = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!panel || !panel->hasPart("scroll_area") || !panel->hasPart("anc_list_item")) return;
    const engine::Size area = panel->getPart("scroll_area")->getPartSize();
    const engine::Size content = sprite ? sprite->getContentSize() : EMPTY_PAGE;
    engine::Size view = area;
    if (view.width > content.width) view.width = content.width;
    // A page shorter than the area takes only its own height, and the panel closes up under it.
    const float spare = std::max(0.f, area.height - content.height);
    view.height -= spare;
    fitPanelToSpare(spare, player_, {{panel, {"panel"}, {}, {}}});

    engine::Node* container = sprite;
    if (!container) container = engine::Node::create();
    container->setContentSize(content);
    container->setAnchorPoint({0, 1});
    // The scroll view places its container by the bottom left corner, whatever the anchor.
    container->setIgnoreAnchorPointForPosition(true);
    container->setCascadeOpacityEnabled(true);

    pageView_ = engine::ScrollView::create(view, container);
    pageView_->setDirection(engine::ScrollView::Direction::Vertical);
    pageView_->setBounceable(false);
    pageView_->setDelegate(this);
    pageView_->setPosition(0, -view.height);
    pageView_->setSwallowTouches(false);
    pageView_->setCascadeOpacityEnabled(true);
    panel->spriteOfPart("anc_list_item")->addChild(pageView_, 0);
    // The top of the page shows first.
    container->setPosition(0, -(content.height - view.height));
    if (area.height < content.height)
        scrollBar_ = ScrollBarView::createWithView(pageView_, ScrollBarView::VERTICAL_TRACK);
}
