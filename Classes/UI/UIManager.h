// Fitting the 750 x 1334 design layout to screens of other shapes, the palette of text styles, and a few
// part setters that several screens share. The gap and offset are worked out once, on first use.
#pragma once

#include <string>

#include "Engine/Base/Types.h"
#include "Engine/Core/Node.h"

class UiAnime;

// The garden materials that have an icon: colour (a, c, b) and size 1 to 3, and the two fertilisers.
enum GARDENING_MATERIAL_ID : int {
    GARDENING_MATERIAL_A_1 = 11,
    GARDENING_MATERIAL_C_1 = 12,
    GARDENING_MATERIAL_B_1 = 13,
    GARDENING_MATERIAL_A_2 = 21,
    GARDENING_MATERIAL_C_2 = 22,
    GARDENING_MATERIAL_B_2 = 23,
    GARDENING_MATERIAL_A_3 = 31,
    GARDENING_MATERIAL_C_3 = 32,
    GARDENING_MATERIAL_B_3 = 33,
    GARDENING_MATERIAL_FERTILIZER_1 = 101,
    GARDENING_MATERIAL_FERTILIZER_2 = 102,
};

class UIManager {
public:
    static UIManager* getInstance();
    // Works the gap and the display out again on next use (a test switching screens).
    static void forgetScreen();
    virtual ~UIManager() = default;

    // The screen in design points when the design width fills the screen width.
    static engine::Size getDisplayWindowSize();
    // Where that window lies in the design area: below 0 and above the design height on tall screens.
    static engine::Rect getDisplayRect();
    // The top or bottom centre of the scene's visible area, plus the offsets.
    static void setPositionTopCenter(engine::Node* node, int x, int y);
    static void setPositionBottomCenter(engine::Node* node, int x, int y);
    static void setCenter(engine::Node* node);
    static void setCenterBottom(engine::Node* node);
    static engine::Vec2 getCenter();
    static float getCenterX() { return getCenter().x; }
    static float getCenterY() { return getCenter().y; }
    static float getTopY() { return 667; }
    static float getBottomY() { return -667; }
    static void setTop(engine::Node* node);
    // How far the real top edge lies above the design's: half the extra height of a tall screen.
    static engine::Size getTopPartGap();
    static void adjustPositionTop(UiAnime* player, const std::string& part);
    static void adjustPositionBottom(UiAnime* player, const std::string& part);
    // Lays the cell, enlarged to the screen's height, over `part` when the screen is taller than the picture
    // drawn at `scale`, so that no bare band shows above or below a window's background.
    static void fillScreenHeight(UiAnime* player, const std::string& part, const std::string& dataKey,
                                 const std::string& cellMap, const std::string& cell, float scale = 1);

    static engine::Color3B getColor(int index);
    static bool changeGardeningMaterialIcon(UiAnime* player, const std::string& part, int materialId);
    // The ranking fest's score-up bonus area: the five steps, the active step's time and marker, and the bar.
    static void setScoreupBonusGauge(UiAnime* player, int points, bool withEffect);
    // The time left in the active step as minutes and seconds (125 s show 205) on the player.
    static void setTimeCell(UiAnime* player, int points);
    // The bar's length and the widths of the five steps on it, in points.
    static constexpr int SCORE_BONUS_BAR_WIDTH = 680;
    static constexpr int SCORE_BONUS_STEP_WIDTH[5] = {204, 170, 136, 102, 68};
    // The slot of a piece's partner formation, shown, with its nested player.
    static UiAnime* getOtomoFormationPlayer(UiAnime* player, int mipoId);

    // Formation poses: the animation types of the first, the second and every further piece.
    static void getMipoSetAnimeType(int kind, int& first, int& second, int& rest);
    static void getMipoStopAnimeType(int kind, int& first, int& second, int& rest);
    static void getMipoSelectedAnimeType(int kind, int& first, int& second, int& rest);
    static void getMipoInbisibleAnimeType(int kind, int& first, int& second, int& rest);
    static void getMipoWaitAnimeType(int kind, int& first, int& second, int& rest);
};
