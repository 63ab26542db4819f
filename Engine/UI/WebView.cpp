#include "Engine/UI/WebView.h"

#include <algorithm>

#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Touch.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"

namespace engine {

namespace {
const Color4B kPanel(250, 246, 238, 255);
const Color4B kButton(66, 133, 214, 255);
const Color4B kButtonPressed(44, 98, 168, 255);
const Color4B kText(60, 52, 48, 255);
const Color4B kHint(130, 120, 112, 255);
constexpr float kMargin = 32;
constexpr float kButtonHeight = 96;
}  // namespace

WebView::WebView() = default;
WebView::~WebView() = default;

WebView* WebView::create() {
    return createWithInit<WebView>();
}

bool WebView::init() {
    if (!Node::init()) return false;
    panel_ = LayerColor::create(kPanel, 0, 0);
    addChild(panel_, 0);
    hint_ = Label::createWithTTF("此頁面將在瀏覽器中開啟", Label::GAME_FONT, 28);
    hint_->setTextColor(kHint);
    hint_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(hint_, 1);
    address_ = Label::createWithTTF("", Label::GAME_FONT, 26);
    address_->setTextColor(kText);
    address_->setAnchorPoint(Vec2(0.5f, 0.5f));
    address_->setHorizontalAlignment(TextHAlignment::CENTER);
    addChild(address_, 1);
    button_ = LayerColor::create(kButton, 0, 0);
    addChild(button_, 1);
    buttonLabel_ = Label::createWithTTF("在瀏覽器中開啟", Label::GAME_FONT, 32);
    buttonLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(buttonLabel_, 2);

    // The view takes every touch on it, so the window behind does not react through it.
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* touch, Event*) {
        Vec2 at = convertTouchToNodeSpace(touch);
        if (!isVisible() || !Rect(Vec2(), getContentSize()).containsPoint(at)) return false;
        pressed_ = getBrowserButtonRect().containsPoint(at);
        if (pressed_) button_->setColor(Color3B{kButtonPressed.r, kButtonPressed.g, kButtonPressed.b});
        return true;
    };
    touchListener_->onTouchEnded = [this](Touch* touch, Event*) {
        bool inside = getBrowserButtonRect().containsPoint(convertTouchToNodeSpace(touch));
        bool wasPressed = pressed_;
        pressed_ = false;
        button_->setColor(Color3B{kButton.r, kButton.g, kButton.b});
        if (wasPressed && inside) openInBrowser();
    };
    touchListener_->onTouchCancelled = [this](Touch*, Event*) {
        pressed_ = false;
        button_->setColor(Color3B{kButton.r, kButton.g, kButton.b});
    };
    layout();
    return true;
}

void WebView::onEnter() {
    Node::onEnter();
    if (!touchListener_->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    }
}

void WebView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (panel_) layout();
}

Rect WebView::getBrowserButtonRect() const {
    const Size& size = getContentSize();
    float width = std::max(0.0f, std::min(size.width - 2 * kMargin, 420.0f));
    float height = std::min(kButtonHeight, size.height / 3);
    return Rect(size.width / 2 - width / 2, size.height * 0.3f - height / 2, width, height);
}

void WebView::layout() {
    const Size& size = getContentSize();
    panel_->changeWidthAndHeight(size.width, size.height);
    Rect button = getBrowserButtonRect();
    button_->setPosition(button.origin);
    button_->changeWidthAndHeight(button.size.width, button.size.height);
    buttonLabel_->setPosition(Vec2(button.getMidX(), button.getMidY()));
    hint_->setPosition(Vec2(size.width / 2, size.height * 0.7f));
    address_->setDimensions(std::max(0.0f, size.width - 2 * kMargin), 0);
    address_->setPosition(Vec2(size.width / 2, size.height * 0.55f));
}

void WebView::loadURL(const std::string& url) {
    if (url.empty()) return;
    // Keep the view alive through the callback, which may remove it.
    RefPtr<WebView> keep(this);
    ShouldStartLoading ask = shouldStart_;
    if (ask && !ask(this, url)) return;
    url_ = url;
    address_->setString(url);
    scheduleOnce(
        [this, url](float) {
            LoadingCallback finished = didFinish_;
            if (finished) finished(this, url);
        },
        0, "webview.finished");
}

void WebView::reload() {
    if (!url_.empty()) loadURL(url_);
}

bool WebView::openInBrowser() {
    return !url_.empty() && Application::openURL(url_);
}

}  // namespace engine
