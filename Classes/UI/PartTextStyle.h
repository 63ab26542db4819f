// The style of a text label on an animation part: size, colour, alignment, fixed dimensions, shadow,
// outline, italic and bold, set by hand or read from the part's user data ("fontSize:24,fontColor:3,
// halign:left", colours as palette indexes). A plain value; the label belongs to the part.
#pragma once

#include <string>

#include "Engine/Anime/AnimeData.h"
#include "Engine/Base/Types.h"
#include "Engine/Render/Label.h"

class UiAnime;

class PartTextStyle {
public:
    PartTextStyle() = default;
    virtual ~PartTextStyle() = default;

    // Every style value back to its default and no player; the part name stays.
    void clear();
    // Binds the style and takes the horizontal alignment from the part's pivot on frame 0.
    bool initPivotX(UiAnime* player, const std::string& part);
    // Binds the style and reads the part's user data on frame 0 of the current motion.
    bool initData(UiAnime* player, const std::string& part);
    // False when the user data carries no text.
    bool initData(const engine::AnimeUserData& data);

    engine::Label* setTTFText(UiAnime* player, const std::string& part, const std::string& text);
    engine::Label* setTTFText(UiAnime* player, const std::string& text) { return setTTFText(player, partName, text); }
    engine::Label* setTTFText(const std::string& text) { return setTTFText(player, partName, text); }
    // The value, or "-" for a negative one.
    engine::Label* setActionVal(UiAnime* player, int value);
    // White bold letters in the dark outline, for words on coloured plates.
    void whiteOnPlate(int outline = 2);

    bool cascadeOpacity = true;
    engine::Size dimensions;
    int fontSize = 0;
    engine::Color3B fontColor{0, 0, 0};
    int shadowSize = 0;
    engine::Color3B shadowColor{0, 0, 0};
    int outlineSize = 0;
    engine::Color3B outlineColor{0, 0, 0};
    int valign = 1;  // 0 top, 1 centre, 2 bottom
    int halign = 1;  // 0 left, 1 centre, 2 right
    bool italic = false;
    bool bold = false;
    UiAnime* player = nullptr;
    std::string partName;

private:
    void resetValues();
};
