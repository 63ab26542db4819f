// One number popping up over the board: the points of a deleted piece, a move's running and final total, and the
// bonus badges (pieces, drum, combo). It owns one player on "ef_puzzle_num" and draws the number by swapping digit
// cells; the layout follows the kind and the digit count, the colour and size the number of pieces the move
// deleted. Pop-ups on the outermost columns are pushed inwards so that wide numbers stay on the screen.
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Node.h"

class UiAnime;

class ScoreNumberSpriteCell : public engine::Node {
public:
    enum EScoreType : int {
        SCORE_NORMAL = 0,
        SCORE_DAMAGE = 2,
        SCORE_ADD = 4,
        SCORE_ALL = 8,
        SCORE_ALL_SMALL = 9,
    };
    using Callback = std::function<void(ScoreNumberSpriteCell*)>;
    // From the digit count to a distance in points.
    using Shift = std::function<float(int digits)>;

    static constexpr const char* DATA_KEY = "ef_puzzle_num";
    static constexpr const char* CELL_MAP = "eff_del_num";

    static ScoreNumberSpriteCell* create();
    bool init() override;
    ~ScoreNumberSpriteCell() override;

    void PlayScore(EScoreType type, int value, int count, Callback callback);
    void PlayScore(EScoreType type, int value, Callback callback) { PlayScore(type, value, 1, std::move(callback)); }
    void PlayMipokoroBonus(int count);
    void ModifyMipokoroBonus(int count);
    void PlayDrumBonus(int value);
    void PlayComboBonus(int count);
    void playBonusAnime(const std::string& motion);
    void adjustPlayerDigit(int value, int minDigits, const std::string& colourPartFormat,
                           const std::string& whitePartFormat);
    void adjustPosX(int bound, int digits, const Shift& left, const Shift& right);
    void adjustPosX(int digits, const Shift& left, const Shift& right);

    static int countToCellNo(int count);
    // Decimal digits of a positive value; 0 for a value of 0 or less, which has no layout.
    static int digitCount(int value);

    UiAnime* getPlayer() const { return player; }

    ScoreNumberSpriteCell() = default;

private:
    void setColourCellFormatOfClass(int count);

    UiAnime* player = nullptr;
    Callback completion;
    std::string colourPartFormat;
    std::string whitePartFormat;
    std::string colourCellFormat;
    std::string whiteCellFormat;
    std::string motionFormat;
    float shiftX = 0;
};
