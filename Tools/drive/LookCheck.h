// The look check that every `shot` runs on the picture it saves. Each drawn text is read with:
//
// - its ink: the box its letters cover on screen, outlines included;
// - its plate: of the pictures drawn before it that hold the ink's centre (panels, buttons, badges, sliced
//   plates, backgrounds), the one nearest in the node tree, that is the one whose common ancestor with the
//   text is deepest, and of those the smallest; without one, the screen;
// - its bounds: the box of a label of fixed size, and the clip areas of clipping nodes above it.
//
// A finding is one of:
//   outside   the ink is not inside its plate;
//   clipped   the ink goes past its label's fixed box or a clip above it (a scrolling list is not a clip:
//             a row half scrolled out is how a list looks);
//   overlap   two texts, two buttons or a text and a button cover each other; one inside the other in the
//             node tree (a caption on its button, a badge placed on its button) is laid out to;
//   contrast  the letters' fill against what is drawn next to their edges (an outline counts as that) is under
//             4.5:1, or 3:1 for bold letters over 24 points, as relative luminances go;
//   small     the letters are under 17 points high, too small to read at arm's length, outline or not;
//   key       a text key or a part name stands as the text, on a screen of Chinese texts;
//   latin     a word of Latin letters stands in a text, on a screen of Chinese texts.
// Only what the player sees is read: what lies under the last picture that covers the whole screen (a dim,
// a full-screen window) is behind a window, and a text of which no letter's fill shows in the picture is
// covered, so it takes no part in overlaps, contrast and size. A plate drawn later over the whole of a text
// covers it too, so its contrast and size are not graded: an opaque one stands in its place (a page's notice over the
// list it replaces), a see-through one dims it on purpose (a shade over an ended button or a done row, a light dim over
// a whole screen). Such a text is still read for the other findings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Base/Types.h"
#include "Engine/Render/Image.h"

namespace engine {
class Node;
}

namespace drive::look {

struct Text {
    std::string text;
    engine::Rect ink;  // screen points, y up
    bool hasPlate = false;
    engine::Rect plate;
    std::string plateName;
    // The area the letters may take; past it they are cut off.
    bool bounded = false;
    engine::Rect bounds;
    std::string boundsName;
    // The fill of the letters as drawn; `opaque` when the picture shows it as it is (no fade, no see-through
    // colour), so that its pixels can be found.
    engine::Color3B fill;
    bool opaque = true;
    // Under a plate drawn after it over all of its ink: not graded for contrast.
    bool covered = false;
    bool bold = false;
    float sizePx = 0;  // the font's size in pixels of the picture
    // Names of the part the text stands on and its ancestors' parts, for the key check.
    std::vector<std::string> partNames;
    // The node and its ancestors, the node first, as ids: items inside one another may overlap.
    std::vector<uintptr_t> lineage;
};

struct Button {
    std::string name;
    engine::Rect area;  // screen points
    std::vector<uintptr_t> lineage;
};

struct Screen {
    engine::Rect visible;
    // Pixels of the picture to a point of the 750-wide layout: letters are sized in points, so that the same
    // letters on a wider screen, which take more pixels, are read as the same size.
    float pixelsPerPoint = 1;
    std::vector<Text> texts;
    std::vector<Button> buttons;
};

struct Finding {
    std::string kind;
    // The text, "[button]" for a button, or "A | B" for an overlap (in drawing order).
    std::string subject;
    std::string detail;
};

// WCAG's relative luminance and the ratio of two colours, 1 to 21.
double relativeLuminance(engine::Color3B color);
double contrastRatio(engine::Color3B a, engine::Color3B b);

// The contrast of a text in `picture` (rows from the top, the screen's bottom left at the last row): the median,
// over the pixels two and three pixels away from its fill, of their ratio with the fill. Negative when no pixel
// of the fill shows.
double measuredContrast(const Text& text, const engine::Image& picture);

// What is wrong in the screen as drawn in `picture`, each finding once.
std::vector<Finding> checkScreen(const Screen& screen, const engine::Image& picture);

// Reads the texts, plates, bounds and buttons of the running scene, in drawing order, as `picture` shows them.
Screen readScreen(engine::Node* scene, engine::Size winSize);

}  // namespace drive::look
