#include "UI/AnimeMenu.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "UI/UiPart.h"

namespace {
bool allButtonEnabled = true;
}

AnimeMenu* AnimeMenu::create() {
    return engine::createWithInit<AnimeMenu>();
}

bool AnimeMenu::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    engine::Size win = director->getWinSize();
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

void AnimeMenu::setAllButtonEnabled(bool enabled) {
    allButtonEnabled = enabled;
}

bool AnimeMenu::isAllButtonEnabled() {
    return allButtonEnabled;
}

std::string AnimeMenu::getDescription() const {
    char text[48];
    std::snprintf(text, sizeof text, "<AnimeMenu | Tag = %d>", getTag());
    return text;
}

void AnimeMenu::addButton(UiPart* part) {
    if (part) buttons_.emplace_back(part);
}

void AnimeMenu::clearChild() {
    for (size_t i = buttons_.size(); i-- > 0;) {
        if (buttons_[i].get() != selected_) buttons_.erase(buttons_.begin() + long(i));
    }
}

void AnimeMenu::clearChildForce() {
    buttons_.clear();
    selected_ = nullptr;
    tracked_ = nullptr;
}

void AnimeMenu::removeChild(engine::Node* child, bool cleanup) {
    if (child == selected_) selected_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void AnimeMenu::onExit() {
    if (state_ == 1) {
        if (selected_) selected_->unselectedButton(nullptr);
        selected_ = nullptr;
        tracked_ = nullptr;
        state_ = 0;
    }
    Layer::onExit();
}

bool AnimeMenu::ancestorsVisible() const {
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
    if (state_ != 0 || !isVisible() || !enabled_ || !allButtonEnabled || !ancestorsVisible()) return false;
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
        auto hook = tracked_->touchBegan;
        hook(touch, event);
    }
    if (selected_) selected_->selectedButton();
    return true;
}

void AnimeMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<AnimeMenu> keep(this);
    UiPart* hit = getItemForTouch(touch);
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
        if (selected_ && listed(buttons_, selected_)) selected_->endUnselectedButton();
    }
    selected_ = nullptr;
    state_ = 0;
}

void AnimeMenu::onTouchCancelled(engine::Touch*, engine::Event*) {
    engine::RefPtr<AnimeMenu> keep(this);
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
        if (radius > 0) {
            if (area->convertToWorldSpace(engine::Vec2()).distance(location) <= radius) return button;
            continue;
        }
        engine::Vec2 local = area->convertToNodeSpace(location);
        engine::Size size = area->getPartSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return button;
    }
    return nullptr;
}
