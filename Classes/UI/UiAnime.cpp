// The game's animation player at work: parts made into buttons, check buttons and sliders, and the badges,
// gauges, texts, child nodes, colours and cell textures put on parts.
#include "UI/UiAnime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "UI/AnimeMenu.h"

using engine::Color3B;
using engine::Label;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

// The y axis points up, so TOP is 1. The anchor is the text's corner that sits on the part: LEFT
// with TOP gives 0, 1, and the text runs right and down from there.
engine::Vec2 anchorOf(TextHAlignment h, TextVAlignment v) {
    float x = h == TextHAlignment::LEFT ? 0.f : h == TextHAlignment::RIGHT ? 1.f : 0.5f;
    float y = v == TextVAlignment::TOP ? 1.f : v == TextVAlignment::BOTTOM ? 0.f : 0.5f;
    return {x, y};
}

}  // namespace

// Has to run before a layout is loaded. Sprites and nested players made earlier would be of the
// engine's classes, and the casts in spriteOfPart and playerOfPart would return null for them. The
// flag makes further calls do nothing.
void UiAnime::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::AnimePlayer::setFactory(
        [] { return static_cast<engine::AnimePlayer*>(engine::createWithInit<UiAnime>()); });
    engine::AnimePartSprite::setFactory([] { return static_cast<engine::AnimePartSprite*>(UiPart::create()); });
}

UiAnime* UiAnime::create() {
    install();
    return engine::createWithInit<UiAnime>();
}

UiAnime* UiAnime::create(const std::string& dataKey) {
    UiAnime* player = create();
    if (player) player->setData(dataKey);
    return player;
}

bool UiAnime::init() {
    return AnimePlayer::init();
}

UiAnime::~UiAnime() = default;

// The cast yields null for a null part as well as for a sprite of another class, so callers need
// one check only.
UiPart* UiAnime::spriteOfPart(const std::string& part) const {
    return dynamic_cast<UiPart*>(getPart(part));
}

// Passing true lets the nested player be created when the part has none yet, which is why this
// method is not const, unlike spriteOfPart.
UiAnime* UiAnime::playerOfPart(const std::string& part) {
    return dynamic_cast<UiAnime*>(getNestedPlayer(part, true));
}

// --- Buttons -----------------------------------------------------------------------------------------

UiPart* UiAnime::makeButton(const std::string& part, UiPart::Callback tap, bool swallow, bool oneShot,
                            UiPart::Callback select, UiPart::Callback unselect) {
    UiPart* sprite = spriteOfPart(part);
    if (!sprite) return nullptr;
    // The frames of a button's animation are its looks, picked by frame or label, so it must stand
    // still instead of running through them.
    if (auto* nested = sprite->getNestedPlayer()) nested->pauseAnime();
    // The menu is made with the first button. After removeButtonAll the pointer is null again, so
    // the next button makes a new menu and its swallow flag counts.
    if (!menu_) {
        menu_ = AnimeMenu::create();
        menu_->getListener()->setSwallowTouches(swallow);
        addChild(menu_);
        menu_->setCascadeOpacityEnabled(true);
        sprite->unselectedButton(nullptr);
    }
    menu_->setVisible(true);
    menu_->addButton(sprite);
    sprite->oneShot = oneShot;
    // A second call for the same part replaces all three callbacks. Leaving out select or unselect
    // then clears the one set before.
    sprite->tapCallback = std::move(tap);
    sprite->buttonName = part;
    sprite->selectCallback = std::move(select);
    sprite->unselectCallback = std::move(unselect);
    sprite->setCascadeOpacityEnabled(true);
    return sprite;
}

void UiAnime::checkButton(const std::string& onPart, const std::string& offPart, bool on) {
    setPartVisible(onPart, on);
    setPartVisible(offPart, !on);
}

// Two buttons take turns: the tap on the one shown hides it and shows the other. The callback gets
// the new state. The handlers hold a bare pointer to this player, so they may run only while it
// lives.
void UiAnime::makeCheckButton(const std::string& onPart, const std::string& offPart, bool initiallyOn,
                              const std::function<void(bool)>& callback, bool swallow, bool oneShot) {
    makeButton(
        onPart,
        [this, onPart, offPart, callback](UiPart*) {
            // The look changes before the callback runs, so a callback can refuse the change by
            // calling checkButton with the old state.
            checkButton(onPart, offPart, false);
            if (callback) callback(false);
        },
        swallow, oneShot);
    makeButton(
        offPart,
        [this, onPart, offPart, callback](UiPart*) {
            checkButton(onPart, offPart, true);
            if (callback) callback(true);
        },
        swallow, oneShot);
    // The starting state is shown without calling the callback.
    checkButton(onPart, offPart, initiallyOn);
}

UiPart* UiAnime::makeSlider(const std::string& part, const std::string& knob, float length, float initial,
                            const SliderCallback& callback) {
    if (!spriteOfPart(part)) return nullptr;
    UiAnime* track = playerOfPart(part);
    if (!track) return nullptr;
    track->setCascadeOpacityEnabled(true);
    if (length == 0 && track->hasPart("_hit_area")) length = track->getPart("_hit_area")->getState().scale.x;
    // The slider value is kept in points along the track, not as a fraction: a length of 200 with
    // an initial 0.25 stores 50.
    track->setSliderValue(length * initial);
    if (!track->spriteOfPart(knob)) return nullptr;
    track->setPartOffset(knob, {length * initial, 0});
    // The knob is a button of the track's own menu. Its tap does nothing, since the work is done
    // in touchMoved and touchEnded below.
    UiPart* button = track->makeButton(
        knob, [](UiPart*) {}, true, false);
    // Called for its effect alone: it creates the knob's nested player if there is none.
    track->playerOfPart(knob);
    // The knob moves by the distance dragged, so it does not jump to the finger. From a stored 50
    // on a track of 200, a touch going from x 300 to 390 gives 140; at 600 the sum is 350 and is
    // held at 200.
    auto follow = [track, knob, length](engine::Touch* touch) {
        float v = std::trunc(track->getSliderValue()) + (touch->getLocation().x - touch->getStartLocation().x);
        // std::clamp needs an upper bound not below the lower one, so a negative length counts as
        // 0.
        return std::clamp(v, 0.f, std::max(length, 0.f));
    };
    // A track without length reports 0 instead of dividing by zero.
    auto fraction = [length](float v) { return length > 0 ? v / length : 0.f; };
    // The stored value stays as it was during the drag, because each move is measured from the
    // touch's start. Storing it here would add the distance again with every move.
    button->touchMoved = [track, knob, follow, fraction, callback](engine::Touch* touch, engine::Event*) {
        float v = follow(touch);
        if (callback) callback(fraction(v), true);
        track->setPartOffset(knob, {v, 0});
    };
    // Only the end of the touch stores the value, as the base of the next drag. This happens after
    // the callback, so the callback should use its fraction: getSliderValue still returns the
    // value from before the drag.
    button->touchEnded = [track, follow, fraction, callback](engine::Touch* touch, engine::Event*) {
        float v = follow(touch);
        if (callback) callback(fraction(v), false);
        track->setSliderValue(v);
    };
    return button;
}

UiPart* UiAnime::enabledButton(const std::string& part, bool enabled) {
    UiPart* sprite = spriteOfPart(part);
    if (sprite) sprite->setEnabledButton(enabled);
    return sprite;
}

// Besides the enabled state, this sets the matching look itself, which enabledButton leaves to the
// part.
UiPart* UiAnime::enabledButtonForce(const std::string& part, bool enabled) {
    UiPart* sprite = enabledButton(part, enabled);
    if (sprite) sprite->showLook(enabled ? "normal" : "disable", true);
    return sprite;
}

void UiAnime::enabledButtonTapEvent(const std::string& part, bool on) {
    if (UiPart* sprite = spriteOfPart(part)) sprite->setTapEvent(on);
}

// A part without a nested player is left alone; unlike playerOfPart, this does not ask for one to
// be made.
UiPart* UiAnime::setButtonFrame(const std::string& part, int frame) {
    UiPart* sprite = spriteOfPart(part);
    if (sprite && sprite->getNestedPlayer()) sprite->getNestedPlayer()->setFrame(frame);
    return sprite;
}

UiPart* UiAnime::setButtonFrameWithLabelName(const std::string& part, const std::string& label) {
    UiPart* sprite = spriteOfPart(part);
    if (sprite) sprite->showLook(label);
    return sprite;
}

// To be called on the button's own animation, the player that holds these four parts, not on the
// layout that holds the button.
void UiAnime::setButtonCell(const std::string& cellMap, const std::string& cell) {
    for (const char* part : {"_hit_area", "normal", "tap", "disable"}) setPartCell(part, cellMap, cell);
}

void UiAnime::clearButton() {
    if (menu_) menu_->clearChild();
}

void UiAnime::clearButtonForce() {
    if (menu_) menu_->clearChildForce();
}

// The pointer is cleared because the menu may be gone once it leaves its parent; makeButton and
// the clear methods test it for null.
void UiAnime::removeButtonAll() {
    if (!menu_) return;
    menu_->clearChildForce();
    menu_->removeFromParent();
    menu_ = nullptr;
}

// --- Badges, gauges, texts ---------------------------------------------------------------------------

void UiAnime::setBadge(int count, const Color3B& color) {
    // A count below 1 writes an empty text, so the number shown before disappears.
    setSystemText("text_anc_info", count < 1 ? std::string() : std::to_string(count), 24, color);
}

void UiAnime::setBadge(const std::string& part, int count, const Color3B& color, bool visible) {
    UiAnime* badge = playerOfPart(part);
    if (!badge) return;
    // The count is written even if the badge is to be hidden, so it is right when the part is
    // shown later.
    badge->setBadge(count, color);
    setPartVisible(part, visible);
}

// The percentage is used directly as the frame, so a gauge animation needs the frames 0 to 100;
// 150 ends on frame 100. Playback is paused first, or it would run on from that frame.
void UiAnime::setGauge(int percent) {
    pauseAnime();
    setFrame(std::clamp(percent, 0, 100));
}

void UiAnime::setGauge(const std::string& part, int percent) {
    if (UiAnime* gauge = playerOfPart(part)) gauge->setGauge(percent);
}

namespace {

// A new label named `name` on the part sprite, fading with it.
Label* attachLabel(UiPart* sprite, const std::string& name, const std::string& text, const std::string& font,
                   float fontSize) {
    Label* label = Label::createWithTTF(text, font, fontSize);
    if (!label) return nullptr;
    label->setName(name);
    sprite->addChild(label);
    sprite->setCascadeOpacityEnabled(true);
    label->setCascadeOpacityEnabled(true);
    return label;
}

// Anchor and alignment come from the same pair: the first places the text box on the part, the
// second lines up the text inside it.
Label* styleLabel(Label* label, const Color3B& color, TextHAlignment h, TextVAlignment v) {
    label->setTextColor(engine::Color4B(color, 255));
    label->setAnchorPoint(anchorOf(h, v));
    label->setAlignment(h, v);
    return label;
}

}  // namespace

Label* UiAnime::setSystemText(const std::string& part, const std::string& text, float fontSize, const Color3B& color,
                              TextHAlignment h, TextVAlignment v) {
    UiPart* sprite = spriteOfPart(part);
    if (!sprite) return nullptr;
    // The old label is removed and a new one made, so font size and text may differ on each call.
    // A label pointer from an earlier call must not be used afterwards.
    sprite->removeChildByName("label");
    Label* label = attachLabel(sprite, "label", text, Label::GAME_FONT, fontSize);
    return label ? styleLabel(label, color, h, v) : nullptr;
}

Label* UiAnime::setTTFText(const std::string& part, const std::string& text, const std::string& fontFile,
                           float fontSize, const Color3B& color, TextHAlignment h, TextVAlignment v) {
    UiPart* sprite = spriteOfPart(part);
    if (!sprite) return nullptr;
    // Here the label is kept and only restyled. The font file and size count when it is made;
    // later calls change colour, alignment and text.
    auto* label = dynamic_cast<Label*>(sprite->getChildByName("ttflabel"));
    if (!label) label = attachLabel(sprite, "ttflabel", "", fontFile, fontSize);
    if (!label) return nullptr;
    styleLabel(label, color, h, v)->setString(text);
    return label;
}

namespace {

// The label stays on the part with an empty text, so setTTFText can fill it again. The two kinds
// of text have different names, and clearing one leaves the other.
void clearLabel(const UiPart* sprite, const std::string& name) {
    if (!sprite) return;
    if (auto* label = dynamic_cast<Label*>(sprite->getChildByName(name))) label->setString("");
}

}  // namespace

void UiAnime::clearSystemText(const std::string& part) {
    clearLabel(spriteOfPart(part), "label");
}

void UiAnime::clearTTFText(const std::string& part) {
    clearLabel(spriteOfPart(part), "ttflabel");
}

// --- Nodes on parts ----------------------------------------------------------------------------------

void UiAnime::addChildNode(const std::string& part, engine::Node* node, int z) {
    addChildNodeByName(part, node, z, "");
}

// A null node is ignored, so the result of a create call can be passed straight in. The names
// "label", "ttflabel" and "number" are taken by the texts and digits on parts; setSystemText would
// remove a node called "label".
void UiAnime::addChildNodeByName(const std::string& part, engine::Node* node, int z, const std::string& name) {
    if (!node) return;
    UiPart* sprite = spriteOfPart(part);
    if (!sprite) return;
    node->setCascadeOpacityEnabled(true);
    if (name.empty()) {
        sprite->addChild(node, z);
    } else {
        sprite->addChild(node, z, name);
    }
    sprite->setCascadeOpacityEnabled(true);
}

// Only the nodes put on the part go: its child parts, nested player and caption are the layout's own.
void UiAnime::removeAllChildNode(const std::string& part) {
    removeAllPartChildren(part);
}

void UiAnime::removeChildNodeByName(const std::string& part, const std::string& name) {
    if (UiPart* sprite = spriteOfPart(part)) sprite->removeChildByName(name, true);
}

void UiAnime::changeNullPart(const std::string& part) {
    setPartNoCell(part);
}

// Gives the sprite as a bare anchor for other nodes, as setScoreupBonusGauge does to put its gauge
// in place of the bar's picture.
UiPart* UiAnime::getNullPartSprite(const std::string& part) {
    changeNullPart(part);
    return spriteOfPart(part);
}

// --- Colours and textures ----------------------------------------------------------------------------

void UiAnime::setPartColor(const std::string& part, int r, int g, int b) {
    if (!hasPart(part)) return;
    // Clamped before the cast, which would otherwise wrap: 300 becomes 255 here, not 44.
    auto byte = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    // The base class must be named, since this method hides the engine's one of the same name and
    // takes other arguments.
    AnimePlayer::setPartColor(part, Color3B(byte(r), byte(g), byte(b)));
}

void UiAnime::changeCellMapTexture(const std::string& cellMap, engine::Texture2D* texture) {
    setCellMapTexture(cellMap, texture);
}

// Goes down through the nested players that exist at the time of the call. One made on demand
// later is not reached and needs its own call.
void UiAnime::changeAllPlayerCellMapTexture(const std::string& cellMap, engine::Texture2D* texture) {
    changeCellMapTexture(cellMap, texture);
    for (int i = 0; i < getPartCount(); ++i) {
        if (auto* nested = dynamic_cast<UiAnime*>(getPartAt(i)->getNestedPlayer())) {
            nested->changeAllPlayerCellMapTexture(cellMap, texture);
        }
    }
}

void UiAnime::applyCellMapTexture(const TextureOverrides& overrides) {
    setCellMapTextures(overrides);
}
