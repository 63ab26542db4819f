// The data of an animation project as it sits in memory: cell maps (atlas textures) and their cells,
// and packs of parts with their motions. A motion keys each part's attributes on a timeline of
// frames; labels name frames and user-data keys carry cues for the game.
//
// The data is immutable once loaded and shared by every player of the project (held by shared_ptr),
// so a live player keeps what it plays even after the project is unloaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Base/Types.h"

namespace engine {

// How a key's value moves towards the next key.
enum class AnimeEase : uint8_t {
    Linear = 0,
    In = 1,         // slow start
    Out = 2,        // slow end
    InOut = 3,      // slow at both ends
    Overshoot = 4,  // passes the target and settles back: squash and pop
    Hold = 5,       // keeps the value until the next key
};
constexpr int ANIME_EASE_COUNT = 6;

// The keyed attributes of a part. Values are floats; visibility, cell and instance keys step.
enum class AnimeAttr : uint8_t {
    X = 0,
    Y = 1,
    ScaleX = 2,
    ScaleY = 3,
    Rotation = 4,  // degrees, clockwise like the engine's nodes
    Opacity = 5,   // 0..255
    ColorR = 6,    // 0..255, multiplied into the cell
    ColorG = 7,
    ColorB = 8,
    Visible = 9,  // 0 or 1, steps
    Cell = 10,    // index into the project's cells, -1 for none; steps
    Width = 11,   // content size of a part without a cell (hit areas)
    Height = 12,
    Radius = 13,         // bounding radius used for round hit areas; 0 means use the rectangle
    InstanceStart = 14,  // steps; at each key the nested motion restarts at this frame
    InstanceLoops = 15,  // steps; loop count of the nested motion: 0 endless (the default), -1 holds its start frame
};
constexpr int ANIME_ATTR_COUNT = 16;

// The value of an attribute when a motion has no key for it.
float animeAttrDefault(AnimeAttr attr);
// Visibility, cell and instance settings step from key to key whatever the key's ease says.
bool animeAttrSteps(AnimeAttr attr);
const char* animeAttrName(AnimeAttr attr);

enum class AnimePartKind : uint8_t {
    Null = 0,      // no picture of its own: a group, an anchor for engine nodes, a hit area
    Cell = 1,      // draws a cell
    Instance = 2,  // plays a motion of the same project inside itself
    Text = 3,      // a caption in the game font, centred on the part
};

enum class AnimeBlend : uint8_t { Normal = 0, Additive = 1, Multiply = 2 };

struct AnimeCellMap {
    std::string name;
    std::string texture;  // file path of the atlas picture, relative to the resource root
    Size textureSize;     // in pixels
};

// A picture in an atlas. Atlases trim transparent borders, so the stored picture may be smaller than
// the cell's canvas; `trim` says where it lies inside the canvas.
struct AnimeCell {
    std::string name;
    int map = 0;             // index into cellMaps
    Rect rect;               // the stored picture in the texture's pixels, origin top left
    Size canvas;             // the untrimmed size: what a part showing the cell measures
    Vec2 trim;               // top-left corner of the stored picture in the canvas, y down
    Vec2 pivot{0.5f, 0.5f};  // the part's origin within the canvas, (0, 0) bottom left
};

struct AnimeKey {
    int frame = 0;
    AnimeEase ease = AnimeEase::Linear;
    float value = 0;
};

struct AnimeTrack {
    AnimeAttr attr = AnimeAttr::X;
    std::vector<AnimeKey> keys;  // sorted by frame, no two on one frame
};

struct AnimePart {
    std::string name;
    int parent = -1;  // index of an earlier part, or -1 for the root
    AnimePartKind kind = AnimePartKind::Null;
    AnimeBlend blend = AnimeBlend::Normal;
    std::string instance;  // "pack/motion" of an instance part
    std::string text;      // the caption of a text part
    float fontSize = 0;    // of a text part
    bool bold = false;     // a text part set in the bold face
    int outline = 0;       // points of ring around a text part's letters, in outlineColor
    Color3B outlineColor{0, 0, 0};
    // Above 0, a cell part with a keyed width and height is drawn as nine pieces: corners this many
    // pixels wide stay as drawn, edges and middle stretch. Panels take any size that way.
    float slice = 0;
};

struct AnimeLabel {
    std::string name;
    int frame = 0;
};

// A cue at a frame. A key may carry any of the three values.
struct AnimeUserData {
    int frame = 0;
    int part = -1;  // the part it belongs to, -1 for the motion
    bool hasInteger = false, hasRect = false, hasText = false;
    int integer = 0;
    int rect[4] = {0, 0, 0, 0};  // x, y, width, height
    std::string text;
};

struct AnimeMotion {
    std::string name;
    int fps = 30;
    int frameCount = 1;
    Size canvas;
    std::vector<AnimeLabel> labels;
    std::vector<AnimeUserData> userData;          // sorted by frame, then in part order
    std::vector<std::vector<AnimeTrack>> tracks;  // one list per part of the pack

    // First frame of a label, or -1.
    int labelFrame(const std::string& label) const;
};

struct AnimePack {
    std::string name;
    std::vector<AnimePart> parts;  // in drawing order, parents before their children
    std::vector<AnimeMotion> motions;

    int partIndex(const std::string& name) const;
    const AnimeMotion* motion(const std::string& name) const;
};

struct AnimeProject {
    std::vector<AnimeCellMap> cellMaps;
    std::vector<AnimeCell> cells;
    std::vector<AnimePack> packs;

    const AnimePack* pack(const std::string& name) const;
    // "pack/motion"; null when either is missing or the name has no slash.
    const AnimeMotion* motion(const std::string& packSlashMotion, const AnimePack** packOut = nullptr) const;
    int cellMapIndex(const std::string& name) const;
    // A cell by its cell map and name, or -1.
    int cellIndex(int map, const std::string& name) const;
};

// Splits "pack/motion" at its first slash; false when there is none.
bool splitAnimeName(const std::string& packSlashMotion, std::string& pack, std::string& motion);

using AnimeProjectPtr = std::shared_ptr<const AnimeProject>;

}  // namespace engine
