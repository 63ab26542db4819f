// The rules explained in pages: the index of page buttons, and each page's pictures in a scrolling view.
#include "Feature/Profile/OptionTutorialDialogs.h"

#include <algorithm>

#include "Core/Printed.h"
#include "Data/Info/ConfigInfo.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Profile/ProfileParts.h"
#include "UI/AnimeMenu.h"
#include "UI/ScrollBarView.h"
#include "UI/UiAnime.h"

namespace {

// Tests by name without making a sprite, so that findPageFrame can try one spelling after another
// and report a missing picture as an empty name.
bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().findSpriteFrame(name) != nullptr;
}

// Shared by the index and the page. The view sits one view height below its parent's origin, so
// its top edge meets the anchor it is hung on. The delegate is set here, before either dialog has
// built its scroll bar.
engine::ScrollView* makeVerticalView(const engine::Size& size, engine::ScrollViewDelegate* delegate) {
    engine::ScrollView* view = engine::ScrollView::create(size);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceable(false);
    view->setDelegate(delegate);
    view->setPosition(0, -size.height);
    view->setCascadeOpacityEnabled(true);
    return view;
}

}  // namespace

// --- Pages -----------------------------------------------------------------------------------------------

float TutorialPages::indexScroll(int page) {
    // Pages 1 to 6 give 0. From page 7 each page adds one step: page 7 gives (7 - 6) * 102.4 =
    // 102.4, page 9 gives 3 * 102.4 = 307.2.
    return page >= FIRST_SCROLLED_PAGE ? float(page - (FIRST_SCROLLED_PAGE - 1)) * INDEX_STEP : 0;
}

bool TutorialPages::isGardenPage(int page) {
    return std::find(std::begin(GARDEN_PAGES), std::end(GARDEN_PAGES), page) != std::end(GARDEN_PAGES);
}

std::string TutorialPages::sheetOf(int page) {
    return printed("ui/texture/ui_tuto_%03d", page);
}

// Part 0 stands for the whole page. For page 3 it tries "ui_tuto_003.png" and then
// "ui_tuto_3.png"; for part 2 of that page, "ui_tuto_003-2.png" and then "ui_tuto_3-2.png". An
// empty result means that neither name has a frame.
std::string TutorialPages::findPageFrame(int page, int part) {
    const std::string names[] = {
        part == 0 ? printed("ui_tuto_%03d.png", page) : printed("ui_tuto_%03d-%d.png", page, part),
        part == 0 ? printed("ui_tuto_%d.png", page) : printed("ui_tuto_%d-%d.png", page, part)};
    for (const std::string& name : names)
        if (hasFrame(name)) return name;
    return {};
}

// --- The index -------------------------------------------------------------------------------------------

OptionTutorialIndexDialog* OptionTutorialIndexDialog::create() {
    // Page 0 means that no page opens by itself: the index starts at its top, and opened() finds
    // nothing to open.
    return profile_parts::createWith(&OptionTutorialIndexDialog::initWithPage, 0);
}

OptionTutorialIndexDialog* OptionTutorialIndexDialog::createWithPage(int page) {
    return profile_parts::createWith(&OptionTutorialIndexDialog::initWithPage, page);
}

bool OptionTutorialIndexDialog::initWithPage(int page) {
    if (!BaseDialog::init()) return false;
    // Only remembered here. The page dialog is opened from opened(), once the index itself is up.
    pageToOpen_ = page;
    UiAnime* content = player_ ? player_->playerOfPart(CONTENT) : nullptr;
    // A layout without its content or scroll area still gives a valid dialog, with its scroll view
    // and bar left null.
    if (!content) return true;
    content->setCascadeOpacityEnabled(true);
    if (!content->hasPart("scroll_area")) return true;
    const engine::Size area = content->getPart("scroll_area")->getPartSize();
    scrollView_ = makeVerticalView(area, this);

    list_ = UiAnime::create(getDataKey());
    list_->play("set_tuto_index/set_tuto_index", 0, 0);
    const bool gardenOn = ConfigInfo::getInstance()->getConfigData(ConfigInfo::GARDEN) == "ON";
    // The buttons run until the first page the index does not hold.
    for (int i = 1;; ++i) {
        const std::string part = printed("button_all_tuto_%03d", i);
        if (!list_->hasPart(part)) break;
        UiPart* button = list_->makeButton(
            part,
            [this, i](UiPart*) {
                // A touch that dragged the list is a scroll, so letting go over a button must not
                // open its page.
                if (scrollView_->isTouchMoved()) return;
                openDialogToFrontIfTapable([i] { return OptionTutorialPageDialog::createWithPage(i); }, nullptr);
            },
            false, false);
        if (button) button->setCascadeOpacityEnabled(true);
        // The garden's buttons are hidden after they are made, not skipped: leaving the loop at
        // page 9 would also lose the pages behind it.
        if (TutorialPages::isGardenPage(i) && !gardenOn) list_->setPartVisible(part, false);
    }
    if (AnimeMenu* menu = list_->getMenu()) menu->setTouchAreaNode(scrollView_);
    list_->setCascadeOpacityEnabled(true);
    const engine::Size canvas = list_->getCanvasSize();
    list_->setContentSize(canvas);
    // The list player draws about its centre; the container's corner is its bottom left.
    list_->setPosition(canvas.width / 2, canvas.height / 2);
    engine::Node* container = engine::Node::create();
    container->setContentSize(canvas);
    container->setCascadeOpacityEnabled(true);
    container->addChild(list_);
    scrollView_->setContainer(container);
    if (content->hasPart("anc_list_item")) content->spriteOfPart("anc_list_item")->addChild(scrollView_);
    // At offset 0 the container's top meets the view's top. With a canvas 2000 high and an area
    // 800 high, y is -1200; for page 9 it is 307.2 - 1200 = -892.8, which moves the list up and
    // brings lower buttons into view.
    container->setPositionY(TutorialPages::indexScroll(page) - (canvas.height - area.height));
    scrollBar_ = ScrollBarView::createWithView(scrollView_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

void OptionTutorialIndexDialog::opened() {
    BaseWnd::opened();
    const int page = pageToOpen_;
    // Cleared before the page opens, so a later call of opened() does not open the same page
    // again.
    pageToOpen_ = 0;
    if (page > 0)
        openDialogToFrontIfTapable([page] { return OptionTutorialPageDialog::createWithPage(page); }, nullptr);
}

void OptionTutorialIndexDialog::scrollViewDidScroll(engine::ScrollView*) {
    // The view has its delegate before the bar exists, so a scroll reported while the dialog is
    // being built finds scrollBar_ still null.
    if (scrollBar_) scrollBar_->refresh();
}

// --- One page --------------------------------------------------------------------------------------------

OptionTutorialPageDialog* OptionTutorialPageDialog::createWithPage(int page) {
    return profile_parts::createWith(&OptionTutorialPageDialog::initWithPage, page);
}

bool OptionTutorialPageDialog::initWithPage(int page) {
    if (!BaseDialog::init()) return false;
    // The sheet is held before findPageFrame looks for the page's frames. It comes from the page
    // number alone, so it covers the whole picture and the parts alike.
    sheets_.hold(TutorialPages::sheetOf(page));
    UiAnime* content = player_ ? player_->playerOfPart(CONTENT) : nullptr;
    if (!content) return true;
    content->setCascadeOpacityEnabled(true);
    if (!content->hasPart("scroll_area")) return true;
    const engine::Size area = content->getPart("scroll_area")->getPartSize();

    page_ = engine::Node::create();
    page_->setCascadeOpacityEnabled(true);
    auto picture = [](const std::string& frame) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        // With the corner as anchor, a picture's y is its bottom edge, which the stacking below
        // counts on.
        sprite->setAnchorPoint({0, 0});
        sprite->setCascadeOpacityEnabled(true);
        return sprite;
    };
    const std::string whole = TutorialPages::findPageFrame(page, 0);
    // A whole picture wins: the numbered parts are tried only when there is none.
    if (!whole.empty()) {
        engine::Sprite* sprite = picture(whole);
        page_->addChild(sprite);
        page_->setContentSize(sprite->getContentSize());
    } else {
        // The first picture ends at the top: each further one goes in at the bottom and lifts those already there.
        float height = 0;
        // Parts 300, 200 and 100 high end up with their bottoms at y 300, 100 and 0, in a page 600
        // high. The first missing part ends the stack, so a part 3 without a part 2 is not shown.
        for (int part = 1; part <= 3; ++part) {
            const std::string frame = TutorialPages::findPageFrame(page, part);
            if (frame.empty()) break;
            engine::Sprite* sprite = picture(frame);
            const engine::Size size = sprite->getContentSize();
            for (engine::Node* placed : page_->getChildren())
                placed->setPositionY(placed->getPositionY() + size.height);
            page_->addChild(sprite);
            height += size.height;
            page_->setContentSize({size.width, height});
        }
    }
    const engine::Size pageSize = page_->getContentSize();
    // Never wider than the picture: a page 600 wide in an area 640 wide gets a view of 600. The
    // height is always the area's, and a taller page scrolls in it.
    const engine::Size view(std::min(area.width, pageSize.width), area.height);
    scrollView_ = makeVerticalView(view, this);
    scrollView_->setContainer(page_);
    if (content->hasPart("anc_list_item")) {
        UiPart* anchor = content->spriteOfPart("anc_list_item");
        anchor->setCascadeOpacityEnabled(true);
        anchor->addChild(scrollView_);
    }
    // Starts at the top of the page, as the index does for its first pages: a page 1500 high in an
    // area 800 high is put at y -700.
    page_->setPositionY(-(pageSize.height - area.height));
    scrollBar_ = ScrollBarView::createWithView(scrollView_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

void OptionTutorialPageDialog::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar_) scrollBar_->refresh();
}
