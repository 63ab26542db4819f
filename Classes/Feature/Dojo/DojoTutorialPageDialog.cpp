// The dojo's rules page: the tall rules picture in a scroll view, opened at its top.
#include "Feature/Dojo/DojoTutorialPageDialog.h"

#include <algorithm>

#include "Engine/Base/Readied.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "UI/ScrollBarView.h"
#include "UI/UiAnime.h"

DojoTutorialPageDialog* DojoTutorialPageDialog::create() {
    return engine::readied(new DojoTutorialPageDialog(), &DojoTutorialPageDialog::init);
}

// Only a failed base init stops the dialog. A missing content part, scroll area or picture frame
// still returns true, and the page opens without its scroll view.
bool DojoTutorialPageDialog::init() {
    if (!BaseDialog::init()) return false;
    // The sheet is held before the frame is looked up below, as the lookup finds only frames that
    // are already loaded.
    sheets_.hold(SHEET);
    UiAnime* content = player_ && player_->hasPart(CONTENT) ? player_->playerOfPart(CONTENT) : nullptr;
    if (!content) return true;
    content->setCascadeOpacityEnabled(true);
    if (!content->hasPart("scroll_area")) return true;
    engine::Size view = content->getPart("scroll_area")->getPartSize();
    if (!engine::SpriteFrameCache::getInstance().findSpriteFrame(FRAME)) return true;

    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(FRAME);
    picture->setAnchorPoint({0, 0});
    picture->setCascadeOpacityEnabled(true);
    const engine::Size size = picture->getContentSize();
    page_ = engine::Node::create();
    page_->setCascadeOpacityEnabled(true);
    page_->setContentSize(size);
    page_->addChild(picture);
    // A picture narrower than the area narrows the view to its own width; a wider one is cut at
    // the area's edge.
    view.width = std::min(view.width, size.width);

    scrollView_ = engine::ScrollView::create(view);
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView_->setBounceable(false);
    scrollView_->setDelegate(this);
    // Lowered by its own height, so the view hangs below the anchor part with its top edge level
    // with it.
    scrollView_->setPosition(0, -view.height);
    scrollView_->setCascadeOpacityEnabled(true);
    scrollView_->setContainer(page_);
    if (content->hasPart("anc_list_item")) {
        UiPart* anchor = content->spriteOfPart("anc_list_item");
        anchor->setCascadeOpacityEnabled(true);
        anchor->addChild(scrollView_);
    }
    // The picture is placed from its bottom edge, so showing the top means moving the page down: a
    // height of 2000 in a view of 800 gives -1200.
    page_->setPositionY(-(size.height - view.height));
    scrollBar_ = ScrollBarView::createWithView(scrollView_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

void DojoTutorialPageDialog::scrollViewDidScroll(engine::ScrollView*) {
    // The delegate is set before the bar exists, so a scroll reported during init finds none.
    if (scrollBar_) scrollBar_->refresh();
}
