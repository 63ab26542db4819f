// A number on a layout's digit parts: the cell of each digit, unused places hidden, the minus player placed
// before a negative value, and the frame-by-frame count to a new value.
#include "UI/NumberSpriteCell.h"

#include <cmath>
#include <cstdlib>

#include "Core/Printed.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Readied.h"

namespace {

// Shows a whole number by switching cells and visibility on the digit parts of a player handed in
// from outside. setNumber and the frame-by-frame update both end in setNumberProc, which hides the
// places it can find and then shows those the value needs, position 1 being the ones. Part names
// come from the two format strings and nameMode. target_ holds the value asked for and shown_ the
// one last drawn. The public settings are read at each draw, so they must be set before the
// number.
struct CellStyle {
    const char* cellMap;
    const char* front;
    const char* back;  // empty: the style has front digits only
};

// Rows are picked by the numeric value of the type, so their order is fixed by that enum. An empty
// back prefix marks a style with one layer.
const CellStyle STYLES[] = {
    {"ui_num", "ui_num_w_", "ui_num_b_"},
    {"ui_num", "ui_num_w_", "ui_num_b2_"},
    {"ui_num", "ui_num_w_", "ui_num_b2_"},
    {"ma_num_map", "ma_button_num_on_", ""},
    {"ui_num", "ui_num_28_w_", "ui_num_28_b_"},
    {"ui_num", "ui_num_56_w_", "ui_num_56_b_"},
    {"ui_num", "ui_num_28_w_", ""},
    {"ui_num", "ui_num_56_w_", ""},
};

// A type outside the table falls back to row 0. The bound is written out, so a ninth row stays
// unreachable until the 8 is raised.
const CellStyle& styleOf(NumberSprite::TYPE type) {
    int index = int(type);
    return STYLES[index >= 0 && index < 8 ? index : 0];
}

// The minus sign's distance left of the leftmost digit's back part.
constexpr float MINUS_GAP = 28;

}  // namespace

NumberSpriteCell* NumberSpriteCell::createWithFormat(engine::AnimePlayer* player, const std::string& frontFormat,
                                                     const std::string& backFormat) {
    return engine::readied(new NumberSpriteCell(), &NumberSpriteCell::initWithFormat, player, frontFormat, backFormat);
}

bool NumberSpriteCell::initWithFormat(engine::AnimePlayer* player, const std::string& frontFormat,
                                      const std::string& backFormat) {
    // The null test comes first because holdAt dereferences the player. The pointer is stored
    // without being retained or added as a child here, so the player must outlive this node's use
    // of it.
    if (!player || !Node::init()) return false;
    player_ = player;
    frontFormat_ = frontFormat;
    backFormat_ = backFormat;
    holdAt(0);
    return true;
}

NumberSpriteCell::~NumberSpriteCell() {
    unscheduleUpdate();
}

void NumberSpriteCell::holdAt(int frame) {
    // Frame 0 serves zero and positive values, frame 1 negative ones.
    player_->setFrame(frame);
    player_->pauseAnime();
}

std::string NumberSpriteCell::getCellName(const std::string& pattern, int count, int position) const {
    // The first number a pattern receives depends on the mode: the tens of a three-digit value are
    // printed with 2 here, but with 3 and then 2 in the other mode.
    if (nameMode == NAME_POSITION) return printed(pattern, position, 0);
    if (nameMode == NAME_COUNT_AND_POSITION) return printed(pattern, count, position);
    return "";
}

bool NumberSpriteCell::setDigit(int count, int position, int digit, bool show) {
    std::string front = getCellName(frontFormat_, count, position);
    // Positions are probed until one is missing, so a missing part is no miss here.
    if (!player_->hasPart(front)) return false;
    std::string back = getCellName(backFormat_, count, position);
    const CellStyle& style = styleOf(numberType);
    // The digit completes the cell name: 7 in the first style gives "ui_num_w_7" in front and
    // "ui_num_b_7" behind.
    std::string cell = std::to_string(digit);
    // A style with one layer of digits names no back parts.
    if (show && !back.empty() && *style.back) {
        player_->setPartVisible(back, true);
        player_->setPartCell(back, style.cellMap, style.back + cell);
    } else if (!back.empty()) {
        // This also runs for a shown digit in a one-layer style, so a back part the layout happens
        // to have does not stay visible behind it.
        player_->setPartVisible(back, false);
    }
    player_->setPartVisible(front, show);
    if (show) player_->setPartCell(front, style.cellMap, style.front + cell);
    // Layouts with thousands marks name them after the digit they follow.
    for (const std::string& comma : {back + "_comma", front + "_comma"}) {
        if (player_->hasPart(back) && player_->hasPart(comma)) player_->setPartVisible(comma, show);
    }
    return true;
}

void NumberSpriteCell::setNumberProc(int value) {
    player_->resetPartCells();
    player_->resetPartVisibility();
    shown_ = value;

    // Hides places count by count until a count has no position 1. With groups for one to three
    // digits, the pass ends at count 4. The groups must therefore be numbered without gaps. When
    // names carry the position alone, one round covers them all.
    for (int count = 1;; ++count) {
        int position = 1;
        while (setDigit(count, position, 0, false)) ++position;
        if (nameMode != NAME_COUNT_AND_POSITION || position == 1) break;
    }

    // Widened before taking the magnitude, because the lowest int has no positive counterpart in
    // int.
    long long magnitude = std::llabs(static_cast<long long>(value));
    // Zero is set apart because its logarithm is minus infinity. Otherwise 999 gives 2 + 1 digits
    // and 1000 gives 3 + 1.
    int count = value == 0 ? 1 : int(std::log10(double(magnitude))) + 1;
    int shownDigits = count > minDigits ? count : minDigits;
    long long rest = magnitude;
    // The lowest digit comes off first, so 305 puts 5, 0 and 3 on positions 1, 2 and 3. Once the
    // value is used up, rest stays 0 and the remaining places are filled with zeros.
    for (int i = 1; i <= shownDigits; ++i, rest /= 10) setDigit(count, i, int(rest % 10), true);

    if (value < 0) {
        holdAt(1);
        // Created at the first negative value and then kept, hidden or shown, as a child of the
        // digit player.
        if (!minus_) {
            minus_ = engine::AnimePlayer::create("ui_num_all");
            player_->addChild(minus_);
            minus_->play("num_set_right/num_minus");
        }
        // The sign is measured from the leftmost place shown, zeros included. With that part at
        // -36 the sign goes to -64; if the part is missing, it keeps its earlier place.
        std::string back = getCellName(backFormat_.empty() ? frontFormat_ : backFormat_, count, shownDigits);
        if (engine::AnimePartSprite* part = player_->getPart(back)) {
            minus_->setPositionX(part->getState().position.x - MINUS_GAP);
        }
        minus_->setVisible(true);
    } else {
        holdAt(0);
        if (minus_) minus_->setVisible(false);
    }
}

void NumberSpriteCell::setNumber(int value) {
    target_ = value;
    setNumberProc(value);
}

// Draws nothing itself: the first step comes with the next update. Called during a count, it moves
// the goal and the run goes on from the value now shown.
void NumberSpriteCell::setCountNumber(int value) {
    target_ = value;
    scheduleUpdate();
}

// The first matching row wins, so rows must stay ordered from the largest difference down. Each
// step is smaller than its row's threshold and cannot overshoot. A rise of 250 takes 131, then 31,
// and the last 88 are left to update.
int NumberSpriteCell::countStep(int diff) {
    static const struct {
        int from;
        int step;
    } UP[] = {{1000000, 333331}, {600000, 233331}, {300000, 133331}, {100000, 33331}, {60000, 23331},
              {30000, 13331},    {10000, 3331},    {6000, 2331},     {3000, 1331},    {1000, 331},
              {600, 231},        {300, 131},       {100, 31}};
    static const struct {
        int below;
        int step;
    } DOWN[] = {{-9999, -3331}, {-5999, -2331}, {-2999, -1331}, {-999, -331}, {-599, -231}, {-299, -131}, {-99, -31}};
    if (diff > 0) {
        for (const auto& row : UP) {
            if (diff >= row.from) return row.step;
        }
        return diff;
    }
    // The falling table stops at -3331, so a long fall takes many more frames than an equal rise:
    // about 300 for a million.
    for (const auto& row : DOWN) {
        if (diff < row.below) return row.step;
    }
    return diff;
}

void NumberSpriteCell::update(float) {
    // The difference of two ints can exceed int, hence the wider type.
    long long diff = static_cast<long long>(target_) - shown_;
    // The last 99 are covered in one jump, which lands exactly on the target and ends the updates.
    if (diff >= -99 && diff <= 99) {
        setNumberProc(target_);
        unscheduleUpdate();
        return;
    }
    // Clamping makes the difference fit an int without changing the step, as values this large
    // fall in the outermost row anyway.
    int clamped = diff > 2000000000 ? 2000000000 : diff < -2000000000 ? -2000000000 : int(diff);
    setNumberProc(shown_ + countStep(clamped));
}

// The player is not made a child here, so hiding this node alone would not reach it.
void NumberSpriteCell::setVisible(bool visible) {
    Node::setVisible(visible);
    player_->setVisible(visible);
}
