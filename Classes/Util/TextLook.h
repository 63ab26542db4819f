// The two ways the game writes the words that its code places: dark brown ink on the light paper of panels,
// rows and pills, and white in a dark brown outline on coloured plates. The brown is the outline colour of the
// art, so the words stand in the same line as the pictures round them.
#pragma once

#include "Engine/Base/Types.h"
#include "Engine/Render/Label.h"

namespace text_look {

// Words on paper.
inline constexpr engine::Color3B INK{90, 58, 42};
// Words picked out among the ink: the minutes left, a value that has changed, the option in force.
inline constexpr engine::Color3B ACCENT{170, 30, 80};

// White, bold, in the ink's outline: it reads on any plate colour, a photo or the sky behind it too.
inline engine::Label* onPlate(engine::Label* label, int outline = 3) {
    if (!label) return nullptr;
    label->setColor(engine::Color3B::white());
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableBold();
    label->enableOutline(engine::Color4B(INK, 255), outline);
    return label;
}

}  // namespace text_look
