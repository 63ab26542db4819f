// The base layer's listeners and its touch swallowing, the list layers fitted to the window, delayed calls, and
// the top and bottom placing that follows the screen's shape.
#include "UI/UIBaseLayer.h"

#include "Engine/Core/Actions.h"
#include "UI/ListLayer.h"
#include "UI/UIManager.h"

bool UIBaseLayer::init() {
    if (!Layer::init()) return false;
    touchListener_ = listenToTouches(true);
    // The engine keeps no shader states that a return to the foreground would have to rebuild.
    return true;
}

UIBaseLayer::~UIBaseLayer() = default;

bool UIBaseLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

engine::Size UIBaseLayer::getListWndSize(UiAnime* player) {
    return getListWndSize(player, "scroll_area");
}

engine::Size UIBaseLayer::getListWndSize(UiAnime* player, const std::string& part) {
    if (!player || !player->hasPart(part)) return {500, 500};
    return player->getPart(part)->getPartSize();
}

ListLayer* UIBaseLayer::createListLayer(engine::TableViewDelegate* delegate, ListDataSource* source,
                                        engine::ScrollView::Direction direction, const std::string& anchorPart,
                                        const std::string& areaPart, UiAnime* player) {
    const bool ownSource = source && source != dynamic_cast<ListDataSource*>(this);
    if (!player) player = player_;
    if (!player || !player->hasPart(anchorPart)) {
        // No list uses the source it was handed, so it goes at once; an earlier list keeps its own.
        if (ownSource) delete source;
        return nullptr;
    }
    engine::Size size = getListWndSize(player, areaPart);
    if (ownSource) dataSource_.reset(source);
    UiPart* anchor = player->spriteOfPart(anchorPart);
    anchor->setCascadeOpacityEnabled(true);
    ListLayer* list = ListLayer::create(source, size, direction, listTopSpace_);
    list->setAnchorPoint({0, 0});
    list->setPosition(0, -size.height);
    list->setDelegate(delegate);
    list->setCascadeOpacityEnabled(true);
    anchor->addChild(list);
    return list;
}

ListLayer* UIBaseLayer::createListLayer(engine::TableViewDelegate* delegate, ListDataSource* source,
                                        engine::ScrollView::Direction direction, UiAnime* player, float topSpace) {
    listTopSpace_ = topSpace;
    ListLayer* list = createListLayer(delegate, source, direction, "anc_list_item", "scroll_area", player);
    listTopSpace_ = 0;
    return list;
}

void UIBaseLayer::callFuncAfterDelay(float seconds, std::function<void()> function) {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(function))));
}

void UIBaseLayer::adjustListLayer(ListLayer* list) {
    if (!list) return;
    const float grow = UIManager::getTopPartGap().height - UIManager::getDisplayRect().getMinY();
    engine::Size view = list->getViewSize();
    list->setViewSize({view.width, view.height + grow});
    list->setPositionY(list->getPositionY() - grow);
    list->adjustCellPositions();
}

engine::Size UIBaseLayer::getTopPartGap() const {
    return UIManager::getTopPartGap();
}

void UIBaseLayer::adjustPositionTop(const std::string& part) {
    UIManager::adjustPositionTop(player_, part);
}

void UIBaseLayer::adjustPositionBottom(const std::string& part) {
    UIManager::adjustPositionBottom(player_, part);
}
