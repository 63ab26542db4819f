// Delays, random flags, dialog placement on tall screens, labels and edit boxes in the game font, parts emptied
// or given a node, and the covers over what lies outside the game layout.
#include "Core/Printed.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/View.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/UI/EditBox.h"
#include "Util/CommonUtil.h"
#include "Util/TimeUnits.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// Returns null when no sprite comes back for the frame name, so callers test the result before
// placing it.
engine::Sprite* cover(const char* frame, engine::Vec2 anchor) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setAnchorPoint(anchor);
    return sprite;
}

// The covers touch the layout from outside: the left one is anchored at its right edge, the right
// one at its left edge. With a visible width of 1000 and a layout of 640, gap.x is 180 and the
// edges meet the layout at x = 180 and x = 820.
void addSideCovers(engine::Node* root, engine::Vec2 gap) {
    const engine::Size layout = CommonUtil::getGameLayoutSize();
    // The frames have to be in the cache before cover() asks for them by name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui_cover.plist");
    if (engine::Sprite* left = cover("ui_cover_l.png", {1, 0.5f})) {
        left->setPosition({gap.x, left->getContentSize().height / 2});
        root->addChild(left, 1000);
    }
    if (engine::Sprite* right = cover("ui_cover_r.png", {0, 0.5f})) {
        right->setPosition({gap.x + layout.width, right->getContentSize().height / 2});
        root->addChild(right, 1000);
    }
}

// Bottom and top covers `band` units away from the layout's edges.
void addEndCovers(engine::Node* root, engine::Vec2 gap, float band) {
    const engine::Size layout = CommonUtil::getGameLayoutSize();
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui_cover.plist");
    // Anchored at its top edge, so it hangs down from gap.y - band. With a visible height of 1536,
    // a layout of 1136 and a band of 145, gap.y is 200: this cover ends at y = 55 and the top one
    // starts at y = 1481.
    if (engine::Sprite* bottom = cover("ui_cover_b.png", {0.5f, 1})) {
        bottom->setPosition({bottom->getContentSize().width / 2, gap.y - band});
        root->addChild(bottom);
    }
    if (engine::Sprite* top = cover("ui_cover_t.png", {0.5f, 0})) {
        top->setPosition({top->getContentSize().width / 2, gap.y + layout.height + band});
        root->addChild(top);
    }
}

}  // namespace

// A wait of zero or less runs the callback before this method returns, without touching the node.
// A longer wait becomes an action on the node, so it depends on that node running its actions. The
// callback must not be empty.
void CommonUtil::Delay(engine::Node* node, std::function<void()> callback, float seconds) {
    if (seconds <= 0) {
        callback();
        return;
    }
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(callback))));
}

// The frames are turned into seconds once, at the call: 30 frames at an interval of 1/60 wait half
// a second, however many frames are really drawn meanwhile. Zero frames call back at once.
void CommonUtil::DelayFrame(engine::Node* node, std::function<void()> callback, int frames) {
    Delay(node, std::move(callback), FrameToSec(frames));
}

float CommonUtil::FrameToSec(int frames) {
    return float(frames * director()->getAnimationInterval());
}

// The inverse of FrameToSec. The result keeps its fraction, so a caller that needs whole frames
// has to round it.
float CommonUtil::SecToFrame(float seconds) {
    return float(seconds / director()->getAnimationInterval());
}

bool CommonUtil::RandomBool() {
    return engine::Random::next() % 2 == 0;
}

// True when the random number is a multiple of n, so n = 1 gives true every time. n is a divisor
// and must not be zero.
bool CommonUtil::RandomBool(int n) {
    return engine::Random::next() % n == 0;
}

float CommonUtil::getCenterY() {
    return director()->getVisibleOrigin().y + director()->getVisibleSize().height / 2;
}

// Climbs from the node to the root, and the nearest ancestor at plus or minus the centre height
// decides. The comparison is exact, so it recognises positions set from this same value, not ones
// merely close to it. A null node, or a chain without a match, gives false.
bool CommonUtil::DeepCheckCenterY(const engine::Node* node) {
    const float centerY = getCenterY();
    for (; node; node = node->getParent()) {
        if (node->getPosition().y == centerY) return true;
        if (node->getPosition().y == -centerY) return false;
    }
    return false;
}

// Lifts the dialog by the centre height unless the parent chain already supplies that offset: with
// a centre of 568, a dialog at y = 10 moves to 578. The shift is added to the current position, so
// a second call moves the dialog again.
void CommonUtil::AdjustDialogYforIPhoneX(engine::Node* parent, engine::Node* dialog) {
    if (DeepCheckCenterY(parent)) return;
    dialog->setPosition({dialog->getPosition().x, dialog->getPosition().y + getCenterY()});
}

// The string has no effect here; the result is that of the two-argument form.
void CommonUtil::AdjustDialogYforIPhoneX(engine::Node* parent, engine::Node* node, const std::string&) {
    AdjustDialogYforIPhoneX(parent, node);
}

engine::Label* CommonUtil::MakeLabel(const std::string& text, const engine::Vec2& anchor, float fontSize,
                                     const engine::Color3B& color) {
    engine::Label* label = engine::Label::createWithTTF(text, engine::Label::GAME_FONT, fontSize, engine::Size(),
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setPosition({0, 0});
    label->setColor(color);
    label->setAnchorPoint(anchor);
    // Lets the label's opacity carry over to its children, so they fade together.
    label->setCascadeOpacityEnabled(true);
    return label;
}

// The box starts disabled, showing its text without taking input until a caller enables it. Its
// width is 0 and its height 1.4 times the font size, such as 28 for size 20.
engine::EditBox* CommonUtil::MakeEditBox(const std::string& text, const engine::Vec2& anchor, float fontSize,
                                         const engine::Color3B& color) {
    const engine::Size size(0, float(double(fontSize) * 1.4));
    engine::EditBox* box = engine::EditBox::create(size, engine::Scale9Sprite::create("dummy.png"));
    box->setInputMode(engine::EditBoxInputMode::SINGLE_LINE);
    box->setEnabled(false);
    box->setAnchorPoint(anchor);
    box->setFont(engine::Label::GAME_FONT, int(fontSize));
    box->setFontColor(color);
    box->setText(text);
    box->setPlaceHolder("");
    // Set again last, so the size holds whatever the font and text calls above did to it.
    box->setContentSize(size);
    return box;
}

void CommonUtil::setFestTerm(engine::AnimePlayer* player, FestTerm::EFestTerm term) {
    if (!player) return;
    // Goes through all three terms so that parts left visible by an earlier term are hidden. Term
    // 2 shows the "b" parts and hides "a" and "c"; a value outside 1 to 3 hides all of them.
    for (int t = 1; t <= 3; ++t) {
        const std::string letter(1, char('a' + t - 1));
        const bool shown = term == t;
        player->setPartVisible("ui_dialog_stage_fes-" + letter, shown);
        player->setPartVisible("ui_fes_txt_stage_" + letter, shown);
    }
}

// The old children go before the new node is added, since the other order would remove the new
// node too. When the part does not exist, the node is left without this parent.
void CommonUtil::ReplaceRef(engine::AnimePlayer* player, const std::string& part, engine::Node* node) {
    if (!player || !node) return;
    player->setPartNoCell(part);
    player->removeAllPartChildren(part);
    if (engine::AnimePartSprite* sprite = player->getPart(part)) sprite->addChild(node);
}

void CommonUtil::ChangeRefEmpty(engine::AnimePlayer* player, const std::string& part, const std::string& cellMap) {
    if (player->hasPart(part)) player->setPartCell(part, cellMap, "ui_dummy_common");
}

// Both ends are included: "part_%d" with 1 and 3 empties part_1, part_2 and part_3. The format
// must take exactly one int. Names the player lacks are skipped.
void CommonUtil::ChangeRefEmpty(engine::AnimePlayer* player, const std::string& format, int first, int last,
                                const std::string& cellMap) {
    for (int i = first; i <= last; ++i) {
        const std::string name = printed(format.c_str(), i);
        ChangeRefEmpty(player, name, cellMap);
    }
}

void CommonUtil::CountUpMap(std::map<int, int>& counts, int key) {
    // A key not yet in the map is created with 0 first, so its first count is 1.
    ++counts[key];
}

// Passes hours, minutes and seconds. The hours wrap at 100 to stay within two digits, so 100 hours
// arrive as 0.
void CommonUtil::TimeDecode(int64_t ms, const std::function<void(int, int, int)>& callback) {
    callback(int(ms / HOUR_MS % 100), int(ms / MINUTE_MS % 60), int(ms / 1000 % 60));
}

// Passes days, hours, minutes and seconds, with the hours being what is left after whole days:
// 93784000 ms gives 1, 2, 3 and 4.
void CommonUtil::TimeDecode(int64_t ms, const std::function<void(int, int, int, int)>& callback) {
    int64_t days = ms / DAY_MS;
    callback(int(days), int(ms / HOUR_MS - days * 24), int(ms / MINUTE_MS % 60), int(ms / 1000 % 60));
}

// The margin on one side of the centred layout, half the difference in each direction. Without a
// view it is zero, which the drawing methods below treat as a layout of full height.
engine::Vec2 CommonUtil::getLayoutGap() {
    if (!director()->getView()) return {0, 0};
    const engine::Size visible = director()->getVisibleSize();
    const engine::Size layout = getGameLayoutSize();
    return {(visible.width - layout.width) / 2, (visible.height - layout.height) / 2};
}

// A vertical gap above 0 and up to 145 gets no covers at all, because the open band already takes
// up that whole margin.
void CommonUtil::drawOutOfScreen(engine::Node* root) {
    const engine::Vec2 gap = getLayoutGap();
    if (gap.y == 0) {
        addSideCovers(root, gap);
    } else if (gap.y > 145) {
        // A band of 145 units stays open above and below the layout on tall screens.
        addEndCovers(root, gap, 145);
    }
}

// Leaves no open band: the end covers start right at the layout's edges, so a gap of 100 is
// covered here but not by drawOutOfScreen. When both gaps differ from zero, nothing is added.
void CommonUtil::drawOutOfScreenMovie(engine::Node* root) {
    const engine::Vec2 gap = getLayoutGap();
    if (gap.y == 0) {
        addSideCovers(root, gap);
    } else if (gap.x == 0) {
        addEndCovers(root, gap, 0);
    }
}
