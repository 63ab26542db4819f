// One score number over the board: the layout of each kind, the digit cells swapped in for the value, the
// colour and size by piece count, and the shift that draws numbers in the outermost columns inward.
#include "Game/Mipo/Score/ScoreNumberSpriteCell.h"

#include <algorithm>
#include <cmath>

#include "Core/Printed.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Readied.h"
#include "Game/Mipo/Piece/MipoBase.h"
#include "UI/UiAnime.h"

namespace {

// Unlike the member formats, which take the digit count and then the position, these hold the
// position alone: a badge has one set of digit parts however many digits it shows.
constexpr const char* BADGE_COLOUR_PARTS = "ef_del_num_dummy_2digit_%d";
constexpr const char* BADGE_WHITE_PARTS = "ef_del_num_w_2digit_%d";

// Totals at the outermost columns move 30 points a digit beyond the first few.
float edgeShift(int digits) {
    // Four digits give 40 points and seven give 130. The caller turns the distance towards the
    // middle of the board.
    return float(30 * digits - 80);
}

// The motion path has one placeholder, filled with the digit count. A value above the largest is
// cut to it, so the largest also fixes the highest digit count that is looked up.
struct Layout {
    ScoreNumberSpriteCell::EScoreType type;
    const char* motion;
    int largest;
};

// Normal and damage scores share their motions and differ only in the digit cells that PlayScore
// picks.
const Layout LAYOUTS[] = {
    {ScoreNumberSpriteCell::SCORE_NORMAL, "ef_num_normal/ef_num_%ddigit", 99999},
    {ScoreNumberSpriteCell::SCORE_DAMAGE, "ef_num_normal/ef_num_%ddigit", 99999},
    {ScoreNumberSpriteCell::SCORE_ADD, "ef_num_add/ef_num_add_%ddigit", 999999},
    {ScoreNumberSpriteCell::SCORE_ALL, "ef_num_all/ef_num_all_%ddigit", 9999999},
    {ScoreNumberSpriteCell::SCORE_ALL_SMALL, "ef_num_all/ef_num_all_%ddigit_s", 9999999},
};

// Null for a kind without a row; PlayScore then finishes at once instead of drawing.
const Layout* layoutOf(ScoreNumberSpriteCell::EScoreType type) {
    for (const Layout& row : LAYOUTS) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

}  // namespace

ScoreNumberSpriteCell* ScoreNumberSpriteCell::create() {
    return engine::readied(new ScoreNumberSpriteCell(), &ScoreNumberSpriteCell::init);
}

// The player is held by the child list, so the raw pointer lasts as long as it stays a child. In
// the two part formats the first number is the digit count and the second the position, with 1 for
// the units.
bool ScoreNumberSpriteCell::init() {
    if (!engine::Node::init()) return false;
    engine::AnimeDataStore::getInstance().addData("ch/ef_puzzle_num.ssbp");
    player = UiAnime::create(DATA_KEY);
    if (!player) return false;
    addChild(player);
    colourPartFormat = "ef_del_num_dummy_%ddigit_%d";
    whitePartFormat = "ef_del_num_w_%ddigit_%d";
    whiteCellFormat = "ef_del_num_w_%d";
    return true;
}

ScoreNumberSpriteCell::~ScoreNumberSpriteCell() {
    completion = nullptr;
}

// Anything below 3, zero included, falls in class 1, and 20 or more in class 7; 12 pieces give
// class 5.
int ScoreNumberSpriteCell::countToCellNo(int count) {
    if (count < 3) return 1;
    if (count <= 6) return 2;
    if (count <= 8) return 3;
    if (count <= 11) return 4;
    if (count <= 14) return 5;
    if (count <= 19) return 6;
    return 7;
}

// 305 shrinks to 30, 3 and 0, which makes three steps and three digits.
int ScoreNumberSpriteCell::digitCount(int value) {
    int digits = 0;
    for (; value > 0; value /= 10) ++digits;
    return digits;
}

void ScoreNumberSpriteCell::setColourCellFormatOfClass(int count) {
    // The doubled percent sign survives this first formatting as the placeholder for the digit. A
    // count of 7 is class 3 and gives "ef_del_num_3_%d", which is filled once per digit later.
    colourCellFormat = printed("ef_del_num_%d_%%d", countToCellNo(count));
}

// The callback can run before this method returns, when the kind or the motion is not there, so a
// caller must have its own state ready first. The cell holds itself meanwhile, because the
// callback may drop the last reference to it.
void ScoreNumberSpriteCell::PlayScore(EScoreType type, int value, int count, Callback callback) {
    engine::RefPtr<ScoreNumberSpriteCell> keep(this);
    player->resetPartCells();
    player->resetPartVisibility();
    completion = std::move(callback);
    auto runAtOnce = [this] {
        // Called through a copy: the callback may start another score on this cell, which would
        // replace the stored function while it runs.
        Callback done = completion;
        if (done) done(this);
    };
    const Layout* layout = layoutOf(type);
    if (!layout) {
        runAtOnce();
        return;
    }
    // A normal score of 120000 is drawn as 99999, with the five-digit motion.
    value = std::min(value, layout->largest);
    const int d = digitCount(value);
    motionFormat = layout->motion;
    const std::string motion = printed(motionFormat, d);
    // A value of 0 or less has no digits and so no motion. Running the callback still lets a
    // caller that counts arrivals go on.
    if (d == 0 || !player->hasMotion(motion)) {
        engine::warn("[ScoreNumberSpriteCell::PlayScore] Not found animation (%s)", motion.c_str());
        runAtOnce();
        return;
    }
    player->setEndCallback([this](engine::AnimePlayer*) {
        engine::RefPtr<ScoreNumberSpriteCell> alive(this);
        Callback done = completion;
        if (done) done(this);
    });
    player->play(motion, 1);
    switch (type) {
        case SCORE_NORMAL:
        case SCORE_ALL_SMALL:
            colourCellFormat = "ef_del_num_1_%d";
            break;
        case SCORE_DAMAGE:
            colourCellFormat = "ef_del_num_damage_%d";
            break;
        case SCORE_ADD:
        case SCORE_ALL:
            setColourCellFormatOfClass(count);
            player->setPartCell("ef_del_num_dummy_comma", CELL_MAP,
                                printed("ef_del_num_%d_comma", countToCellNo(count)));
            if (type == SCORE_ALL) {
                player->setPartCell("ef_del_txt_2", CELL_MAP, printed("ef_del_txt_%d", countToCellNo(count)));
            }
            break;
    }
    // The small total has room for three digits at the edge and moves only from four.
    if (type == SCORE_ADD || type == SCORE_ALL || (type == SCORE_ALL_SMALL && d > 3)) {
        adjustPosX(d, edgeShift, edgeShift);
    }
    // The value is taken apart from the units upwards: for 305, part 1 gets 5, part 2 gets 0 and
    // part 3 gets 3, on the white and the coloured layer alike.
    int rest = value;
    for (int i = 1; i <= d; ++i, rest /= 10) {
        player->setPartCell(printed(whitePartFormat, d, i), CELL_MAP, printed(whiteCellFormat, rest % 10));
        player->setPartCell(printed(colourPartFormat, d, i), CELL_MAP, printed(colourCellFormat, rest % 10));
    }
}

void ScoreNumberSpriteCell::playBonusAnime(const std::string& motion) {
    player->resetPartCells();
    player->resetPartVisibility();
    // A badge reports no end. Clearing the callback also keeps one left by an earlier PlayScore
    // from firing when the badge's motion ends.
    player->setEndCallback(nullptr);
    player->play(motion, 1);
}

// Parts beyond the value's digits are hidden up to minDigits: a 7 with two places shows part 1 and
// hides part 2. Used parts are switched on explicitly, since a badge can grow from 9 to 10 without
// a reset in between.
void ScoreNumberSpriteCell::adjustPlayerDigit(int value, int minDigits, const std::string& colourParts,
                                              const std::string& whiteParts) {
    const int d = digitCount(value);
    int rest = value;
    for (int i = 1; i <= d; ++i, rest /= 10) {
        const std::string white = printed(whiteParts, i), colour = printed(colourParts, i);
        player->setPartVisible(white, true);
        player->setPartVisible(colour, true);
        player->setPartCell(white, CELL_MAP, printed(whiteCellFormat, rest % 10));
        player->setPartCell(colour, CELL_MAP, printed(colourCellFormat, rest % 10));
    }
    for (int i = d + 1; i <= minDigits; ++i) {
        player->setPartVisible(printed(whiteParts, i), false);
        player->setPartVisible(printed(colourParts, i), false);
    }
}

void ScoreNumberSpriteCell::PlayMipokoroBonus(int count) {
    playBonusAnime("ef_num_mipobonus/ef_num_mipobonus");
    // Has to follow playBonusAnime, whose reset would wipe the cells set here.
    ModifyMipokoroBonus(count);
    const int d = digitCount(count);
    adjustPosX(
        MipoBase::MAX_ABS_POS_X, d, [](int digits) { return float(30 * digits); }, [](int) { return 50.f; });
}

// Redraws the count on a badge that is already up, without restarting its motion or moving it.
void ScoreNumberSpriteCell::ModifyMipokoroBonus(int count) {
    setColourCellFormatOfClass(count);
    adjustPlayerDigit(count, 2, BADGE_COLOUR_PARTS, BADGE_WHITE_PARTS);
    player->setPartCell("ef_del_txt_bonus", CELL_MAP, printed("ef_del_txt_bonus_%d", countToCellNo(count)));
}

void ScoreNumberSpriteCell::PlayDrumBonus(int value) {
    playBonusAnime("ef_num_drumbonus/ef_num_drumbonus");
    colourCellFormat = "ef_del_num_drum_%d";
    adjustPlayerDigit(value, 3, BADGE_COLOUR_PARTS, BADGE_WHITE_PARTS);
    const int d = digitCount(value);
    // Exactly a hundred percent also steps in from the second outermost column.
    if (value == 100)
        adjustPosX(
            MipoBase::ABS_POS_X_4, 3, [](int) { return 30.f; }, [](int) { return 0.f; });
    // On the left edge two digits move 80 points and three move 110; on the right edge it is 70
    // whatever the width. The test uses the unshifted column, so a step made just above does not
    // upset it.
    adjustPosX(
        MipoBase::MAX_ABS_POS_X, d, [](int digits) { return float(30 * digits + 20); }, [](int) { return 70.f; });
}

void ScoreNumberSpriteCell::PlayComboBonus(int count) {
    playBonusAnime("ef_num_combo/ef_num_comobo");
    colourCellFormat = "ef_del_num_combo_%d";
    adjustPlayerDigit(count, 2, BADGE_COLOUR_PARTS, BADGE_WHITE_PARTS);
}

void ScoreNumberSpriteCell::adjustPosX(int bound, int digits, const Shift& left, const Shift& right) {
    // The last shift is taken off first, so repeated calls do not add up. With a bound of 300, a
    // cell at -300 shifted by 70 stands at -230, and the next call compares -300 again.
    const float x0 = getPositionX() - shiftX;
    // An exact match: a cell standing anywhere but on the bound's column, on either side, keeps
    // its position.
    if (std::fabs(x0) != float(bound)) return;
    shiftX = x0 < 0 ? left(digits) : -right(digits);
    setPositionX(x0 + shiftX);
}

void ScoreNumberSpriteCell::adjustPosX(int digits, const Shift& left, const Shift& right) {
    adjustPosX(MipoBase::MAX_ABS_POS_X, digits, left, right);
}
