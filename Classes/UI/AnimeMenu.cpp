// The button dispatcher's touch handling: the hit test through each button's "_hit_area", newest first, and the
// press, drag-off, release and fire of the one touch it follows.
#include "UI/AnimeMenu.h"

#include <algorithm>

#include "Core/Printed.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "UI/UiPart.h"

// Follows one touch from press to release over a list of buttons held by counted references.
// selected_ is the button under the finger now and the one that fires on release, while tracked_
// stays the button where the touch began and receives the raw touch hooks. onTouchBegan sets both
// and moves state_ to 1; ending, cancelling or leaving the scene clears them and returns it to 0.
// Button callbacks may change the list or drop the menu, so the handlers hold references and check
// selected_ again after calling out. The align methods only position the listed buttons.
AnimeMenu* AnimeMenu::create() {
    return engine::createWithInit<AnimeMenu>();
}

bool AnimeMenu::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    engine::Size win = director->getWinSize();
    // With the anchor ignored, the position below places the layer's origin, so local (0, 0) lies
    // at half the window size and the align methods can lay out around zero.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    listener_ = listenToTouches(true);
    return true;
}

AnimeMenu::~AnimeMenu() = default;

std::string AnimeMenu::getDescription() const {
    return printed("<AnimeMenu | Tag = %d>", getTag());
}

namespace {

// Button positions are in the menu's units, so the content size is multiplied by the button's own
// scale before it is used for spacing.
engine::Size scaledSize(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

}  // namespace

void AnimeMenu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding leaves gaps only between buttons. Two buttons 40 high with
    // padding 5 give -5 + 45 + 45 = 85, so top is 42.5 and the centres land at 22.5 and -22.5.
    float height = -padding;
    for (const auto& button : buttons_) height += scaledSize(button.get()).height + padding;
    float top = height / 2;
    for (const auto& button : buttons_) {
        const float h = scaledSize(button.get()).height;
        button->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void AnimeMenu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (const auto& button : buttons_) width += scaledSize(button.get()).width + padding;
    // The row is centred on zero: widths 100 and 60 with padding 10 total 170, so left starts at
    // -85 and the centres are -35 and 55.
    float left = -width / 2;
    for (const auto& button : buttons_) {
        const float w = scaledSize(button.get()).width;
        button->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

void AnimeMenu::alignItemsInColumnsWithArray(const std::vector<int>& perRow) {
    // Rows stack from the top, each as high as its tallest button; a row's buttons share its width equally.
    std::vector<float> rowHeights;
    // One index runs on through all rows; it stops at the end of the list, and buttons beyond the
    // sum of the counts keep their old position.
    size_t next = 0;
    for (int count : perRow) {
        float tallest = 0;
        for (int i = 0; i < count && next < buttons_.size(); ++i, ++next)
            tallest = std::max(tallest, scaledSize(buttons_[next].get()).height);
        rowHeights.push_back(tallest);
    }
    float height = -PADDING;
    for (float h : rowHeights) height += h + PADDING;
    const float width = getContentSize().width;
    float top = height / 2;
    next = 0;
    for (size_t row = 0; row < perRow.size(); ++row) {
        // A count of zero would divide by zero below; such a row places no button but still takes
        // up one PADDING.
        const int count = std::max(perRow[row], 1);
        // For a width of 960 and three buttons, each cell is 320 wide and the centres fall at
        // -320, 0 and 320.
        const float cell = width / float(count);
        for (int i = 0; i < perRow[row] && next < buttons_.size(); ++i, ++next)
            buttons_[next]->setPosition(-width / 2 + cell * (float(i) + 0.5f), top - rowHeights[row] / 2);
        top -= rowHeights[row] + PADDING;
    }
}

void AnimeMenu::alignItemsInRowsWithArray(const std::vector<int>& perColumn) {
    // Columns stand from the left, each as wide as its widest button; a column's buttons share its height.
    std::vector<float> columnWidths;
    size_t next = 0;
    for (int count : perColumn) {
        float widest = 0;
        for (int i = 0; i < count && next < buttons_.size(); ++i, ++next)
            widest = std::max(widest, scaledSize(buttons_[next].get()).width);
        columnWidths.push_back(widest);
    }
    float width = -PADDING;
    for (float w : columnWidths) width += w + PADDING;
    const float height = getContentSize().height;
    float left = -width / 2;
    next = 0;
    for (size_t column = 0; column < perColumn.size(); ++column) {
        const int count = std::max(perColumn[column], 1);
        // A height of 640 shared by two buttons gives cells of 320, with centres at 160 and -160,
        // the first button on top.
        const float cell = height / float(count);
        for (int i = 0; i < perColumn[column] && next < buttons_.size(); ++i, ++next)
            buttons_[next]->setPosition(left + columnWidths[column] / 2, height / 2 - cell * (float(i) + 0.5f));
        left += columnWidths[column] + PADDING;
    }
}

void AnimeMenu::addButton(UiPart* part) {
    // Null is dropped here, which lets the loops over the list dereference each entry unchecked.
    if (part) buttons_.emplace_back(part);
}

void AnimeMenu::clearChild() {
    // Walking backwards keeps the indexes still to be visited valid after an erase. With nothing
    // selected the whole list goes.
    for (size_t i = buttons_.size(); i-- > 0;) {
        if (buttons_[i].get() != selected_) buttons_.erase(buttons_.begin() + long(i));
    }
}

void AnimeMenu::clearChildForce() {
    // The list may hold the last references, so both raw pointers are cleared with it. state_
    // stays as it is; the release of a running touch resets it.
    buttons_.clear();
    selected_ = nullptr;
    tracked_ = nullptr;
}

void AnimeMenu::removeChild(engine::Node* child, bool cleanup) {
    if (child == selected_) selected_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void AnimeMenu::onExit() {
    // A touch cut off by the exit is closed here without firing. If state_ stayed at 1,
    // onTouchBegan would refuse every touch after the menu is entered again.
    if (state_ == 1) {
        if (selected_) selected_->unselectedButton(nullptr);
        selected_ = nullptr;
        tracked_ = nullptr;
        state_ = 0;
    }
    Layer::onExit();
}

bool AnimeMenu::ancestorsVisible() const {
    // isVisible is asked of each parent in turn, because a hidden ancestor hides the menu without
    // changing the menu's own flag.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A button that a callback dropped from the list is no longer selected.
static bool listed(const std::vector<engine::RefPtr<UiPart>>& buttons, const UiPart* part) {
    return std::any_of(buttons.begin(), buttons.end(), [part](const auto& b) { return b.get() == part; });
}

bool AnimeMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A non-zero state_ turns away a second finger while the first is being followed.
    if (state_ != 0 || !isVisible() || !enabled_ || !allButtonEnabled_ || !ancestorsVisible()) return false;
    if (touchArea_) {
        engine::Vec2 origin = touchArea_->convertToWorldSpace(engine::Vec2());
        engine::Rect area(origin.x, origin.y, touchArea_->getContentSize().width, touchArea_->getContentSize().height);
        if (!area.containsPoint(touch->getLocation())) return false;
    }
    selected_ = getItemForTouch(touch);
    if (!selected_) return false;
    engine::RefPtr<AnimeMenu> keep(this);
    tracked_ = selected_;
    state_ = 1;
    if (tracked_->touchBegan) {
        // The hook is copied so that it may replace or clear the button's touchBegan while it
        // runs.
        auto hook = tracked_->touchBegan;
        hook(touch, event);
    }
    // The hook may have emptied the menu through clearChildForce, which leaves selected_ null.
    if (selected_) selected_->selectedButton();
    return true;
}

void AnimeMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<AnimeMenu> keep(this);
    UiPart* hit = getItemForTouch(touch);
    // Sliding onto another button selects that one, so it fires on release even though the touch
    // began elsewhere; sliding off all buttons leaves none selected.
    if (hit != selected_) {
        if (UiPart* left = selected_) {
            engine::RefPtr<UiPart> hold(left);
            left->unselectedButton(hit);
            left->endUnselectedButton();
        }
        selected_ = hit;
        if (hit) hit->selectedButton();
    }
    if (tracked_ && tracked_->touchMoved) {
        auto hook = tracked_->touchMoved;
        hook(touch, event);
    }
}

void AnimeMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<AnimeMenu> keep(this);
    if (tracked_ && tracked_->touchEnded) {
        engine::RefPtr<UiPart> hold(tracked_);
        auto hook = tracked_->touchEnded;
        hook(touch, event);
    }
    tracked_ = nullptr;
    if (selected_) {
        engine::RefPtr<UiPart> hold(selected_);
        selected_->unselectedButton(nullptr);
        selected_->activateButton();
        // activateButton may have emptied the list, so the closing step runs only for a button
        // still selected and listed.
        if (selected_ && listed(buttons_, selected_)) selected_->endUnselectedButton();
    }
    selected_ = nullptr;
    // Cleared last, so a touch that begins while the callbacks are running is refused.
    state_ = 0;
}

void AnimeMenu::onTouchCancelled(engine::Touch*, engine::Event*) {
    engine::RefPtr<AnimeMenu> keep(this);
    // The button is released without activateButton, so a cancelled touch fires nothing.
    if (selected_) selected_->unselectedButton(nullptr);
    selected_ = nullptr;
    tracked_ = nullptr;
    state_ = 0;
}

UiPart* AnimeMenu::getItemForTouch(engine::Touch* touch) const {
    engine::Vec2 location = touch->getLocation();
    for (size_t i = buttons_.size(); i-- > 0;) {
        UiPart* button = buttons_[i].get();
        if (!button->isVisible() || !button->isEnabledButton()) continue;
        engine::AnimePlayer* nested = button->getNestedPlayer();
        if (!nested || !nested->hasPart("_hit_area")) continue;
        engine::AnimePartSprite* area = nested->getPart("_hit_area");
        float radius = area->getBoundingRadius();
        // A positive radius makes the hit area a circle around the part's origin, measured in
        // world space; a miss goes on to the next button without trying the rectangle.
        if (radius > 0) {
            if (area->convertToWorldSpace(engine::Vec2()).distance(location) <= radius) return button;
            continue;
        }
        // The rectangle is tested in the part's own space, with its edges counted as inside.
        engine::Vec2 local = area->convertToNodeSpace(location);
        engine::Size size = area->getPartSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return button;
    }
    return nullptr;
}
