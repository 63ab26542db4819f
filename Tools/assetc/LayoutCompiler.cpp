/*
 * Compiles indentation-nested layout statements into one AnimeProject. Statements are read in
 * order: a stack of open blocks picks the handler for a line, and the handlers collect packs,
 * parts and motions under their source names. Cell maps are loaded while reading, so a cell map
 * has to be declared before a cell of it is named. Part names in motions and the motions that
 * instances play are resolved after the last line, so these may be declared in either order. That
 * second pass turns names into indices, merges each part's starting values into the motions'
 * tracks and validates the whole. Bad input ends the compile through failAt or an exception, so no
 * partial project is returned.
 */
#include "Tools/assetc/LayoutCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "Engine/Anime/AnimeFile.h"
#include "Tools/assetc/Command.h"
#include "Tools/assetc/SpriteSheet.h"

namespace assetc {

using namespace engine;

// --- Atlas sheets ---------------------------------------------------------------------------------------

AtlasSheet readAtlasSheet(const std::string& packageDir, const std::string& atlas, const SourceLocation& where) {
    // The atlas is named without its extension and relative to the package folder: "ui/ui_common"
    // reads ui/ui_common.plist below packageDir.
    std::string path = (std::filesystem::path(packageDir) / (atlas + ".plist")).string();
    if (!std::filesystem::is_regular_file(path)) failAt(where, "there is no atlas sheet " + path);
    SpriteSheet read;
    try {
        // Reading and parsing errors are caught here so that they are reported at the layout
        // statement that asked for the sheet, with the sheet's path in the message.
        read = readSheet(readTextFile(path));
    } catch (const std::exception& e) {
        failAt(where, "atlas sheet " + path + ": " + e.what());
    }
    AtlasSheet sheet;
    // The sheet names its texture relative to itself, so the atlas's folder is put in front: for
    // atlas "ui/ui_common" and texture "ui_common.png" the result lies in "ui", still relative to
    // the package and not to packageDir's own location.
    sheet.texture = (std::filesystem::path(atlas).parent_path() / read.textureFileName).string();
    sheet.size = Size(float(read.width), float(read.height));
    for (const SheetFrame& frame : read.frames) {
        // AnimeCell is filled with an upright rectangle and has no turn set here, so a sheet
        // packed with rotation is refused rather than read with its sides swapped.
        if (frame.rotated) failAt(where, "atlas sheet " + path + ": frame '" + frame.name + "' is turned");
        AnimeCell cell;
        const std::string& name = frame.name;
        // Drops a trailing ".png", so "ok.png" becomes "ok". The length test keeps a frame named
        // just ".png" from becoming an empty name, and also keeps size() - 4 from wrapping on
        // shorter names.
        cell.name =
            name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name.substr(0, name.size() - 4) : name;
        cell.rect = Rect(float(frame.frame.x), float(frame.frame.y), float(frame.frame.w), float(frame.frame.h));
        // The canvas is the untrimmed image size and the trim is the offset of the kept pixels
        // within it, so a trimmed cell can still be placed as if it had its full size.
        cell.canvas = Size(float(frame.sourceW), float(frame.sourceH));
        cell.trim = Vec2(float(frame.sourceColorRect.x), float(frame.sourceColorRect.y));
        sheet.cells.push_back(cell);
    }
    return sheet;
}

// --- Statements -----------------------------------------------------------------------------------------

namespace {

// A key together with the statement that wrote it. The location serves error messages and is
// dropped when the motion is built.
struct LocatedKey {
    AnimeKey key;
    SourceLocation where;
};

// A part as declared, with its parent and children held by name. Indices are given out in
// finish(), once the whole tree is known.
struct SrcPart {
    // The signature is the parent's name plus the statement's text. A repeated declaration is
    // accepted if its signature is equal, which is how several sources can declare the same part.
    std::string name, parent, signature, instance, text;
    float fontSize = 0, slice = 0;
    bool bold = false;
    int outline = 0;
    Color3B outlineColor{0x5a, 0x3a, 0x2a};  // the art's own outline brown
    AnimePartKind kind = AnimePartKind::Null;
    AnimeBlend blend = AnimeBlend::Normal;
    // Starting values from the part statement, holding just the attributes that were written.
    // AnimePart does not receive them: buildMotion() turns them into keys at frame 0 of each
    // motion it builds.
    std::map<AnimeAttr, float> base;
    // Child names in the order of declaration, which becomes the order of the compiled parts. The
    // name-sorted map in SrcPack cannot supply that order.
    std::vector<std::string> children;
    SourceLocation where;
};

struct SrcUserData {
    AnimeUserData data;
    // The target's name, or empty when the statement has no part=. It becomes an index in
    // buildMotion().
    std::string part;
    SourceLocation where;
};

struct SrcMotion {
    AnimeMotion motion;
    std::map<std::string, std::map<AnimeAttr, std::vector<LocatedKey>>> keys;  // by part name
    std::vector<SrcUserData> userData;
    // The text of the motion line followed by the statements inside it, joined by newlines.
    // finish() compares it to tell a harmless repeat from a conflicting definition.
    std::string signature;
    SourceLocation where;
    int duplicateOf = -1;  // a second definition, kept only to compare with the first
};

// One pack gathered from all of its "pack" statements. The parts are looked up by name across the
// whole pack, so a part name is unique in it even under different parents.
struct SrcPack {
    std::string name;
    std::vector<std::string> roots;
    std::map<std::string, SrcPart> parts;
    std::vector<SrcMotion> motions;
};

const std::map<std::string, AnimeEase>& easeNames() {
    static const std::map<std::string, AnimeEase> names = {{"linear", AnimeEase::Linear}, {"in", AnimeEase::In},
                                                           {"out", AnimeEase::Out},       {"inout", AnimeEase::InOut},
                                                           {"pop", AnimeEase::Overshoot}, {"hold", AnimeEase::Hold}};
    return names;
}

// The attributes written by a name; "scale" keys both axes and "color" all three channels.
std::vector<AnimeAttr> attrsOf(const std::string& name) {
    static const std::map<std::string, std::vector<AnimeAttr>> names = {
        {"x", {AnimeAttr::X}},
        {"y", {AnimeAttr::Y}},
        {"sx", {AnimeAttr::ScaleX}},
        {"sy", {AnimeAttr::ScaleY}},
        {"scale", {AnimeAttr::ScaleX, AnimeAttr::ScaleY}},
        {"rot", {AnimeAttr::Rotation}},
        {"alpha", {AnimeAttr::Opacity}},
        {"r", {AnimeAttr::ColorR}},
        {"g", {AnimeAttr::ColorG}},
        {"b", {AnimeAttr::ColorB}},
        {"color", {AnimeAttr::ColorR, AnimeAttr::ColorG, AnimeAttr::ColorB}},
        {"visible", {AnimeAttr::Visible}},
        {"w", {AnimeAttr::Width}},
        {"h", {AnimeAttr::Height}},
        {"radius", {AnimeAttr::Radius}},
    };
    // An unknown name gives an empty list instead of an error, and callers test for that so they
    // can word the message for their own statement.
    auto found = names.find(name);
    return found == names.end() ? std::vector<AnimeAttr>() : found->second;
}

// Holds the state of one compile. run() is meant for a single use per object, since the packs, the
// cell maps and the project all accumulate in the members.
class Compiler {
public:
    explicit Compiler(std::string packageDir) : packageDir_(std::move(packageDir)) {}

    AnimeProject run(const std::vector<SourceLine>& lines) {
        for (const SourceLine& line : lines) statement(line);
        return finish();
    }

private:
    enum class Context { Root, Pack, Part, Motion };
    // An open block. The pack and motion are held as indices rather than pointers because the
    // vectors they live in can reallocate as more are added; -1 stands for none.
    struct Frame {
        int indent;
        Context context;
        int pack = -1;
        std::string part;
        int motion = -1;
    };

    // --- Values ------------------------------------------------------------------------------------------
    static float number(const std::string& text, const SourceLocation& where, const std::string& what) {
        try {
            size_t used = 0;
            // The whole text must be consumed: "12px" stops after two characters and is refused.
            // stof also accepts "nan" and "inf", which isfinite rejects, and its exceptions for
            // empty or oversized input end in the same message.
            float v = std::stof(text, &used);
            if (used == text.size() && std::isfinite(v)) return v;
        } catch (const std::exception&) {
        }
        failAt(where, what + " '" + text + "' is not a number");
    }
    static int whole(const std::string& text, const SourceLocation& where, const std::string& what) {
        float v = number(text, where, what);
        // The test is on the value and not on the spelling, so "12.0" gives 12 while "12.5" is
        // refused.
        if (v != std::floor(v)) failAt(where, what + " '" + text + "' is not a whole number");
        return int(v);
    }
    static std::vector<float> colour(const std::string& text, const SourceLocation& where) {
        // The leading '#' is optional, and the length is checked after it is removed.
        std::string hex = text[0] == '#' ? text.substr(1) : text;
        unsigned value = 0;
        if (hex.size() != 6 || std::sscanf(hex.c_str(), "%6x", &value) != 1) {
            failAt(where, "colour '" + text + "' is not written as #rrggbb");
        }
        // Channels stay in the range 0 to 255: "#ff8000" gives 255, 128, 0.
        return {float(value >> 16 & 0xFF), float(value >> 8 & 0xFF), float(value & 0xFF)};
    }
    // The values of an attribute name: three for a colour, one otherwise.
    static std::vector<float> values(const std::string& attr, const std::string& text, const SourceLocation& where) {
        if (attr == "color") return colour(text, where);
        // The list is as long as attrsOf(attr), so callers can walk both with one index. "scale"
        // with "0.5" gives 0.5 twice, for ScaleX and ScaleY. An unknown attribute must be refused
        // before this call.
        size_t n = attrsOf(attr).size();
        return std::vector<float>(n, number(text, where, attr));
    }
    // Turns "MAP/CELL" into a cell's index in the project, or "none" into -1, so -1 is a legal
    // result and not an error. The lookup happens at once, so the cellmap statement has to come
    // first. The split is at the first '/', which leaves later slashes in the cell's name.
    int cellRef(const std::string& ref, const SourceLocation& where) {
        if (ref == "none") return -1;
        size_t slash = ref.find('/');
        if (slash == std::string::npos) failAt(where, "a cell is written as CELLMAP/CELL, not '" + ref + "'");
        int map = project_.cellMapIndex(ref.substr(0, slash));
        if (map < 0) failAt(where, "unknown cell map '" + ref.substr(0, slash) + "'");
        int cell = project_.cellIndex(map, ref.substr(slash + 1));
        if (cell < 0) {
            failAt(where, "cell map '" + ref.substr(0, slash) + "' has no cell '" + ref.substr(slash + 1) + "'");
        }
        return cell;
    }
    int frameOf(const std::string& text, const SrcMotion& m, const SourceLocation& where) {
        int frame = whole(text, where, "frame");
        // Frames count from 0, so with frames=30 the last one accepted is 29. The motion's length
        // is known here because the motion statement has been read completely before the lines
        // inside it.
        if (frame < 0 || frame >= m.motion.frameCount) {
            failAt(where, "frame " + text + " is outside motion '" + m.motion.name + "' (frames 0 to " +
                              std::to_string(m.motion.frameCount - 1) + ")");
        }
        return frame;
    }

    // --- Statements --------------------------------------------------------------------------------------
    void statement(const SourceLine& line) {
        while (!stack_.empty() && line.indent <= stack_.back().indent) stack_.pop_back();
        Context context = stack_.empty() ? Context::Root : stack_.back().context;
        const std::string& word = line.tokens[0].text;
        // The text is recorded before the handler runs, and for motions only. The handlers in a
        // motion open no block, so a deeper indented line below one of them still belongs to the
        // motion.
        if (!stack_.empty() && stack_.back().context == Context::Motion) {
            motions().at(stack_.back().motion).signature += "\n" + line.text;
        }
        struct Rule {
            Context context;
            const char* word;
            void (Compiler::*handle)(const SourceLine&);
        };
        // The grammar: which words are legal in which block, and what handles them. A new
        // statement needs a row here, and the error message below then lists it by itself.
        static const Rule rules[] = {
            {Context::Root, "cellmap", &Compiler::cellmapStatement},
            {Context::Root, "pack", &Compiler::packStatement},
            {Context::Pack, "part", &Compiler::partStatement},
            {Context::Part, "part", &Compiler::partStatement},
            {Context::Pack, "motion", &Compiler::motionStatement},
            {Context::Motion, "label", &Compiler::labelStatement},
            {Context::Motion, "key", &Compiler::keyStatement},
            {Context::Motion, "show", &Compiler::showStatement},
            {Context::Motion, "hide", &Compiler::showStatement},
            {Context::Motion, "cell", &Compiler::cellStatement},
            {Context::Motion, "play", &Compiler::playStatement},
            {Context::Motion, "data", &Compiler::dataStatement},
        };
        std::string allowed;
        for (const Rule& rule : rules) {
            if (rule.context != context) continue;
            if (word == rule.word) return (this->*rule.handle)(line);
            // Collects the words of this context for the message. At the top level that is
            // "cellmap, pack".
            allowed += std::string(allowed.empty() ? "" : ", ") + rule.word;
        }
        failAt(line.where, "'" + word + "' is not expected here (expected " + allowed + ")");
    }

    // The motions of the pack that is open. It needs a non-empty stack with a pack index, which
    // holds inside handlers that the rule table allows only in a motion.
    std::vector<SrcMotion>& motions() { return packs_[stack_.back().pack].motions; }

    // cellmap NAME ATLAS [strip=TEXT] [prefix=TEXT]: cell names lose a leading `strip` and gain `prefix`,
    // for the names the game asks for.
    void cellmapStatement(const SourceLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 3) failAt(line.where, "cellmap takes a name and an atlas: cellmap ui_common ui/ui_common");
        std::string prefix, strip;
        for (size_t k = 3; k < t.size(); ++k) {
            if (t[k].isKeyValue() && t[k].key() == "prefix")
                prefix = t[k].value();
            else if (t[k].isKeyValue() && t[k].key() == "strip")
                strip = t[k].value();
            else
                failAt(line.where, "unknown cellmap option '" + t[k].text + "' (strip=TEXT, prefix=TEXT)");
        }
        const std::string &name = t[1].text, &atlas = t[2].text;
        int existing = project_.cellMapIndex(name);
        if (existing >= 0) {
            // The same declaration may be repeated, for instance in several layouts that share an
            // atlas. An identical one returns without reading the sheet again; one that differs in
            // atlas, strip or prefix would make cell names ambiguous.
            if (cellMapAtlas_[existing] != atlas + "\n" + strip + "\n" + prefix) {
                failAt(line.where, "cell map '" + name + "' is already declared with another atlas or prefix");
            }
            return;
        }
        AtlasSheet sheet = readAtlasSheet(packageDir_, atlas, line.where);
        int map = int(project_.cellMaps.size());
        project_.cellMaps.push_back({name, sheet.texture, sheet.size});
        // Must grow together with project_.cellMaps, because both are indexed by the cell map's
        // index.
        cellMapAtlas_.push_back(atlas + "\n" + strip + "\n" + prefix);
        for (AnimeCell cell : sheet.cells) {
            cell.map = map;
            // Strip goes before prefix: with strip=btn_ and prefix=ui_, "btn_ok" becomes "ui_ok".
            // A name that does not start with the strip text keeps it all and still gains the
            // prefix.
            if (!strip.empty() && cell.name.rfind(strip, 0) == 0) cell.name = cell.name.substr(strip.size());
            cell.name = prefix + cell.name;
            project_.cells.push_back(cell);
        }
    }

    void packStatement(const SourceLine& line) {
        if (line.tokens.size() != 2) failAt(line.where, "pack takes one name");
        const std::string& name = line.tokens[1].text;
        // Instances are written PACK/MOTION, so a slash in the pack's name would make that
        // reference ambiguous.
        if (name.find('/') != std::string::npos) failAt(line.where, "a pack name has no '/'");
        // A pack may be opened again later, also from another source file. emplace then leaves the
        // old entry alone, and the block continues the pack already in packs_.
        auto [it, added] = packIndex_.emplace(name, int(packs_.size()));
        if (added) packs_.push_back({name, {}, {}, {}});
        stack_.push_back({line.indent, Context::Pack, it->second, {}, -1});
    }

    void partStatement(const SourceLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 3)
            failAt(line.where, "part takes a name and a kind: null, cell MAP/CELL or instance PACK/MOTION");
        SrcPack& pack = packs_[stack_.back().pack];
        SrcPart part;
        part.name = t[1].text;
        // The enclosing block decides the parent: directly under the pack the name is empty, which
        // marks a root.
        part.parent = stack_.back().context == Context::Part ? stack_.back().part : std::string();
        part.where = line.where;
        part.signature = part.parent + "\n" + line.text;
        size_t next = 3;
        const std::string& kind = t[2].text;
        if (kind == "null") {
            part.kind = AnimePartKind::Null;
        } else if (kind == "text") {
            if (t.size() < 4 || !t[3].quoted) failAt(line.where, "a text part gives its caption in quotes");
            part.kind = AnimePartKind::Text;
            part.text = t[3].text;
            next = 4;
        } else if (kind == "cell" || kind == "instance") {
            // An option in this position, such as alpha=0.5, would mean that the name was left
            // out, so it is refused instead of being taken as the name.
            if (t.size() < 4 || t[3].isKeyValue())
                failAt(line.where, "a " + kind + " part names its " + (kind == "cell" ? "cell" : "motion"));
            if (kind == "cell") {
                part.kind = AnimePartKind::Cell;
                // Attribute values are floats, so the cell's index is carried as one.
                part.base[AnimeAttr::Cell] = float(cellRef(t[3].text, line.where));
            } else {
                part.kind = AnimePartKind::Instance;
                // Only the form is checked here. The motion may be declared further on, so
                // finish() checks that it exists.
                part.instance = t[3].text;
                if (part.instance.find('/') == std::string::npos) {
                    failAt(line.where, "an instance plays PACK/MOTION, not '" + part.instance + "'");
                }
            }
            next = 4;
        } else {
            failAt(line.where, "unknown part kind '" + kind + "' (null, cell, text or instance)");
        }
        // Options run after the kind is set, since many of them test it. They apply from left to
        // right, so a later option overrides an earlier one.
        for (size_t k = next; k < t.size(); ++k) partOption(part, t[k], line.where);
        if (part.kind == AnimePartKind::Text && part.fontSize <= 0) failAt(line.where, "a text part needs size=N");

        auto found = pack.parts.find(part.name);
        if (found != pack.parts.end()) {
            // The whole statement and its parent must match, so the same options in another order
            // count as a different declaration.
            if (found->second.signature != part.signature) {
                failAt(line.where,
                       "part '" + part.name + "' is already declared differently at " + found->second.where.describe());
            }
        } else {
            (part.parent.empty() ? pack.roots : pack.parts.at(part.parent).children).push_back(part.name);
            // The parent's entry exists by now, as its own statement stored it before opening the
            // block this line is in.
            pack.parts.emplace(part.name, part);
        }
        // The block is opened for a repeated part too, so that lines nested in it can repeat or
        // add children of the part first declared.
        stack_.push_back({line.indent, Context::Part, stack_.back().pack, part.name, -1});
    }

    void partOption(SrcPart& part, const Token& option, const SourceLocation& where) {
        if (!option.isKeyValue()) {
            if (option.text == "hidden")
                part.base[AnimeAttr::Visible] = 0;
            else if (option.text == "hold")
                holdInstance(part, 0, where);
            else if (option.text == "bold")
                textOnly(part, "bold", where).bold = true;
            else
                failAt(where, "unknown part option '" + option.text + "'");
            return;
        }
        std::string key = option.key(), value = option.value();
        if (key == "blend") {
            static const std::map<std::string, AnimeBlend> blends = {
                {"normal", AnimeBlend::Normal}, {"add", AnimeBlend::Additive}, {"multiply", AnimeBlend::Multiply}};
            if (!blends.count(value)) failAt(where, "blend is normal, add or multiply, not '" + value + "'");
            part.blend = blends.at(value);
        } else if (key == "hold") {
            holdInstance(part, whole(value, where, "hold"), where);
        } else if (key == "size") {
            if (part.kind != AnimePartKind::Text) failAt(where, "size is the font size of text parts");
            part.fontSize = number(value, where, "size");
            if (part.fontSize <= 0 || part.fontSize > 512) failAt(where, "size must be above 0 and at most 512");
        } else if (key == "outline") {
            textOnly(part, key, where).outline = whole(value, where, key);
            if (part.outline < 0 || part.outline > ANIME_MAX_TEXT_OUTLINE) {
                failAt(where, "outline is 0 to " + std::to_string(ANIME_MAX_TEXT_OUTLINE) + " points");
            }
        } else if (key == "outline_color") {
            std::vector<float> c = colour(value, where);
            textOnly(part, key, where).outlineColor = Color3B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
        } else if (key == "slice") {
            if (part.kind != AnimePartKind::Cell) failAt(where, "slice is for cell parts");
            part.slice = number(value, where, "slice");
            if (part.slice <= 0) failAt(where, "slice must be above 0");
        } else if (key == "start" || key == "loops") {
            if (part.kind != AnimePartKind::Instance) failAt(where, key + " is for instance parts");
            part.base[key == "start" ? AnimeAttr::InstanceStart : AnimeAttr::InstanceLoops] =
                float(whole(value, where, key));
        } else {
            // Other keys are attribute names and set the part's starting values: scale=2 stores 2
            // for both ScaleX and ScaleY.
            std::vector<AnimeAttr> attrs = attrsOf(key);
            if (attrs.empty()) failAt(where, "unknown part option '" + key + "'");
            std::vector<float> v = values(key, value, where);
            for (size_t i = 0; i < attrs.size(); ++i) part.base[attrs[i]] = v[i];
        }
    }

    // Returns the part it was given, so that the check and the assignment fit in one expression at
    // the caller.
    static SrcPart& textOnly(SrcPart& part, const std::string& option, const SourceLocation& where) {
        if (part.kind != AnimePartKind::Text) failAt(where, option + " is for text parts");
        return part;
    }

    // Holding is written as a start frame with a loop count of -1, the same pair that "play ...
    // hold" keys. A later start= or loops= on the part replaces one half of it.
    static void holdInstance(SrcPart& part, int frame, const SourceLocation& where) {
        if (part.kind != AnimePartKind::Instance) failAt(where, "hold is for instance parts");
        part.base[AnimeAttr::InstanceStart] = float(frame);
        part.base[AnimeAttr::InstanceLoops] = -1;
    }

    void motionStatement(const SourceLine& line) {
        if (line.tokens.size() < 3) failAt(line.where, "motion takes a name and frames=N");
        SrcMotion m;
        m.where = line.where;
        m.motion.name = line.tokens[1].text;
        m.signature = line.text;
        // Zero is outside the range checked below, which makes frames= mandatory. fps has no such
        // reset, so AnimeMotion's own default stays if the option is absent.
        m.motion.frameCount = 0;
        for (size_t k = 2; k < line.tokens.size(); ++k) {
            const Token& t = line.tokens[k];
            if (!t.isKeyValue()) failAt(line.where, "unknown motion option '" + t.text + "'");
            if (t.key() == "frames") {
                m.motion.frameCount = whole(t.value(), line.where, "frames");
            } else if (t.key() == "fps") {
                m.motion.fps = whole(t.value(), line.where, "fps");
            } else if (t.key() == "canvas") {
                int w = 0, h = 0;
                if (std::sscanf(t.value().c_str(), "%dx%d", &w, &h) != 2) {
                    failAt(line.where, "canvas is written as WIDTHxHEIGHT");
                }
                m.motion.canvas = Size(float(w), float(h));
            } else {
                failAt(line.where, "unknown motion option '" + t.key() + "'");
            }
        }
        if (m.motion.frameCount < 1 || m.motion.frameCount > 65535) failAt(line.where, "frames must be 1 to 65535");
        if (m.motion.fps < 1 || m.motion.fps > 240) failAt(line.where, "fps must be 1 to 240");
        auto& list = packs_[stack_.back().pack].motions;
        for (size_t i = 0; i < list.size(); ++i) {
            // Points at the first definition, as entries that are themselves duplicates are passed
            // over. A third definition is therefore also compared with the first. The comparison
            // waits for finish(), because the lines inside this motion are still to come.
            if (list[i].motion.name == m.motion.name && list[i].duplicateOf < 0) m.duplicateOf = int(i);
        }
        // A duplicate gets an entry of its own, so its keys and labels do not collide with those
        // of the first definition.
        list.push_back(std::move(m));
        stack_.push_back({line.indent, Context::Motion, stack_.back().pack, {}, int(list.size() - 1)});
    }

    SrcMotion& motion() { return motions().at(stack_.back().motion); }

    void labelStatement(const SourceLine& line) {
        if (line.tokens.size() != 3) failAt(line.where, "label takes a name and a frame");
        SrcMotion& m = motion();
        int frame = frameOf(line.tokens[2].text, m, line.where);
        if (m.motion.labelFrame(line.tokens[1].text) >= 0) {
            failAt(line.where, "label '" + line.tokens[1].text + "' is already in motion '" + m.motion.name + "'");
        }
        m.motion.labels.push_back({line.tokens[1].text, frame});
    }

    // Adds one key to the open motion and refuses a second on the same frame for the same part and
    // attribute. Keys from different statements meet here: "scale" and "sx" on one frame clash on
    // ScaleX, as do "show" and a "visible" key. The part's name is not checked until
    // buildMotion().
    void addKey(const std::string& part, AnimeAttr attr, AnimeKey key, const SourceLocation& where) {
        auto& keys = motion().keys[part][attr];
        for (const LocatedKey& k : keys) {
            if (k.key.frame == key.frame) {
                failAt(where, std::string("part '") + part + "' has two " + animeAttrName(attr) + " keys on frame " +
                                  std::to_string(key.frame) + " (the other at " + k.where.describe() + ")");
            }
        }
        keys.push_back({key, where});
    }

    void keyStatement(const SourceLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 4) failAt(line.where, "key takes a part, an attribute and FRAME=VALUE pairs");
        std::vector<AnimeAttr> attrs = attrsOf(t[2].text);
        if (attrs.empty()) failAt(line.where, "unknown attribute '" + t[2].text + "'");
        for (size_t k = 3; k < t.size(); ++k) {
            if (!t[k].isKeyValue()) failAt(line.where, "a key is written FRAME=VALUE, not '" + t[k].text + "'");
            std::string value = t[k].value();
            AnimeEase ease = AnimeEase::Linear;
            // The ease is cut off before the value is parsed, since number() refuses trailing
            // text. "10=1.5~out" gives frame 10, value 1.5 and AnimeEase::Out; without '~' the
            // ease is linear.
            size_t tilde = value.find('~');
            if (tilde != std::string::npos) {
                auto found = easeNames().find(value.substr(tilde + 1));
                if (found == easeNames().end()) {
                    failAt(line.where,
                           "unknown ease '" + value.substr(tilde + 1) + "' (linear, in, out, inout, pop, hold)");
                }
                ease = found->second;
                value = value.substr(0, tilde);
            }
            int frame = frameOf(t[k].key(), motion(), line.where);
            std::vector<float> v = values(t[2].text, value, line.where);
            // One pair may give several keys: "key box scale 0=1 10=2" adds four, two for ScaleX
            // and two for ScaleY.
            for (size_t i = 0; i < attrs.size(); ++i) addKey(t[1].text, attrs[i], {frame, ease, v[i]}, line.where);
        }
    }

    // show|hide PART... [FRAME...]: numbers are frames (frame 0 when none is given), other words parts.
    void showStatement(const SourceLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 2) failAt(line.where, t[0].text + " takes parts and, optionally, frames");
        float visible = t[0].text == "show" ? 1.0f : 0.0f;
        std::vector<std::string> parts;
        std::vector<int> frames;
        for (size_t k = 1; k < t.size(); ++k) {
            // A word made of digits alone is a frame, so a part with such a name cannot be
            // addressed by this statement.
            bool numeric = !t[k].text.empty() && t[k].text.find_first_not_of("0123456789") == std::string::npos;
            if (numeric)
                frames.push_back(frameOf(t[k].text, motion(), line.where));
            else
                parts.push_back(t[k].text);
        }
        if (parts.empty()) failAt(line.where, t[0].text + " names no part");
        if (frames.empty()) frames.push_back(0);
        for (const std::string& part : parts) {
            // Every part is combined with every frame: "hide a b 5 9" adds four keys. They hold
            // because visibility switches and is not blended between frames.
            for (int frame : frames) addKey(part, AnimeAttr::Visible, {frame, AnimeEase::Hold, visible}, line.where);
        }
    }

    void cellStatement(const SourceLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 3) failAt(line.where, "cell takes a part and FRAME=MAP/CELL pairs");
        for (size_t k = 2; k < t.size(); ++k) {
            if (!t[k].isKeyValue()) failAt(line.where, "a cell key is written FRAME=MAP/CELL");
            int frame = frameOf(t[k].key(), motion(), line.where);
            // Hold matters here, because the value is an index, and a value between two indices
            // would name an unrelated cell.
            addKey(t[1].text, AnimeAttr::Cell, {frame, AnimeEase::Hold, float(cellRef(t[k].value(), line.where))},
                   line.where);
        }
    }

    void playStatement(const SourceLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 3) failAt(line.where, "play takes an instance part and a frame");
        int frame = frameOf(t[2].text, motion(), line.where);
        // Without options the instance starts at its frame 0 with a loop count of 0. "hold" writes
        // -1 into the same count, so of "hold" and loops= the later one counts.
        int start = 0, loops = 0;
        for (size_t k = 3; k < t.size(); ++k) {
            if (t[k].text == "hold")
                loops = -1;
            else if (t[k].isKeyValue() && t[k].key() == "start")
                start = whole(t[k].value(), line.where, "start");
            else if (t[k].isKeyValue() && t[k].key() == "loops")
                loops = whole(t[k].value(), line.where, "loops");
            else
                failAt(line.where, "unknown play option '" + t[k].text + "' (start=N, loops=N, hold)");
        }
        // Start and loops are keyed on the same frame as a pair, so a later play does not inherit
        // half of the one before it. That the part is an instance is checked in buildMotion().
        addKey(t[1].text, AnimeAttr::InstanceStart, {frame, AnimeEase::Hold, float(start)}, line.where);
        addKey(t[1].text, AnimeAttr::InstanceLoops, {frame, AnimeEase::Hold, float(loops)}, line.where);
    }

    void dataStatement(const SourceLine& line) {
        const auto& t = line.tokens;
        if (t.size() < 3) failAt(line.where, "data takes a frame and int=, rect= or text=");
        SrcUserData ud;
        ud.where = line.where;
        ud.data.frame = frameOf(t[1].text, motion(), line.where);
        for (size_t k = 2; k < t.size(); ++k) {
            if (!t[k].isKeyValue()) failAt(line.where, "unknown data value '" + t[k].text + "'");
            std::string key = t[k].key(), value = t[k].value();
            // The target is just noted by name. It does not count as a payload, so "data 5
            // part=box" alone is refused below, while int, rect and text may be given together.
            if (key == "part") {
                ud.part = value;
            } else if (key == "int") {
                ud.data.hasInteger = true;
                ud.data.integer = whole(value, line.where, "int");
            } else if (key == "rect") {
                ud.data.hasRect = true;
                if (std::sscanf(value.c_str(), "%d,%d,%d,%d", &ud.data.rect[0], &ud.data.rect[1], &ud.data.rect[2],
                                &ud.data.rect[3]) != 4) {
                    failAt(line.where, "rect is written X,Y,W,H");
                }
            } else if (key == "text") {
                ud.data.hasText = true;
                ud.data.text = value;
            } else {
                failAt(line.where, "unknown data value '" + key + "' (part, int, rect, text)");
            }
        }
        if (!ud.data.hasInteger && !ud.data.hasRect && !ud.data.hasText) failAt(line.where, "data carries nothing");
        motion().userData.push_back(ud);
    }

    // --- Building the project ----------------------------------------------------------------------------
    AnimeProject finish() {
        // Runs after all lines are read, when references across packs can be resolved whatever the
        // order of declaration.
        for (const SrcPack& src : packs_) {
            AnimePack pack;
            pack.name = src.name;
            std::map<std::string, int> index;
            // Adds a part and then its children, depth first, so a parent's index is lower than
            // those of its descendants. It is a std::function because the lambda has to call
            // itself.
            std::function<void(const std::string&, int)> add = [&](const std::string& name, int parent) {
                const SrcPart& part = src.parts.at(name);
                index[name] = int(pack.parts.size());
                AnimePart out;
                out.name = name;
                out.parent = parent;
                out.kind = part.kind;
                out.blend = part.blend;
                out.instance = part.instance;
                out.text = part.text;
                out.fontSize = part.fontSize;
                out.bold = part.bold;
                out.outline = part.outline;
                // The colour is copied just for parts with an outline, leaving AnimePart's default
                // on the others.
                if (part.outline > 0) out.outlineColor = part.outlineColor;
                out.slice = part.slice;
                pack.parts.push_back(out);
                int self = index[name];
                for (const std::string& child : part.children) add(child, self);
            };
            for (const std::string& root : src.roots) add(root, -1);
            for (const auto& [name, part] : src.parts) {
                if (part.instance.empty()) continue;
                std::string packName, motionName;
                splitAnimeName(part.instance, packName, motionName);
                auto found = packIndex_.find(packName);
                bool ok = false;
                if (found != packIndex_.end()) {
                    // Searches the source motions and not the compiled ones, since the pack that
                    // is played may come later in this loop.
                    for (const SrcMotion& m : packs_[found->second].motions) ok = ok || m.motion.name == motionName;
                }
                if (!ok) failAt(part.where, "part '" + name + "' plays '" + part.instance + "', which is not defined");
            }
            for (const SrcMotion& m : src.motions) {
                // Equal repeats are dropped here, so that one motion is compiled per name, and
                // differing ones are reported with both locations.
                if (m.duplicateOf >= 0) {
                    if (src.motions[m.duplicateOf].signature != m.signature) {
                        failAt(m.where, "motion '" + src.name + "/" + m.motion.name +
                                            "' is already defined differently at " +
                                            src.motions[m.duplicateOf].where.describe());
                    }
                    continue;
                }
                pack.motions.push_back(buildMotion(src, m, index));
            }
            project_.packs.push_back(std::move(pack));
        }
        std::string error;
        // Validation covers the project as a whole and gives no location, so the error is attached
        // to the last motion as an approximate place.
        if (!validateAnimeProject(project_, error)) failAt(lastWhere(), error);
        return project_;
    }

    AnimeMotion buildMotion(const SrcPack& src, const SrcMotion& m, const std::map<std::string, int>& index) {
        AnimeMotion motion = m.motion;
        // One track list per part, in the order of the pack's parts. The index map is sorted by
        // name, but its values are positions in that order.
        motion.tracks.assign(index.size(), {});
        std::vector<std::map<AnimeAttr, std::vector<AnimeKey>>> byPart(index.size());
        for (const auto& [partName, attrs] : m.keys) {
            auto found = index.find(partName);
            // Unknown parts show up only now, because a motion may come before the parts it moves.
            // The location is that of the first key of the first attribute, which exists because
            // addKey() creates an entry just when it adds a key.
            if (found == index.end()) {
                failAt(attrs.begin()->second.front().where, "pack '" + src.name + "' has no part '" + partName + "'");
            }
            const SrcPart& part = src.parts.at(partName);
            for (const auto& [attr, keys] : attrs) {
                bool instanceAttr = attr == AnimeAttr::InstanceStart || attr == AnimeAttr::InstanceLoops;
                if (instanceAttr && part.kind != AnimePartKind::Instance) {
                    failAt(keys.front().where, "part '" + partName + "' is not an instance");
                }
                auto& out = byPart[found->second][attr];
                for (const LocatedKey& k : keys) out.push_back(k.key);
                // Keys may be written in any order in the source. addKey() has ruled out equal
                // frames, so the order after sorting is unambiguous.
                std::sort(out.begin(), out.end(),
                          [](const AnimeKey& a, const AnimeKey& b) { return a.frame < b.frame; });
            }
        }
        for (const auto& [name, i] : index) {
            const std::map<AnimeAttr, float>& base = src.parts.at(name).base;
            for (const auto& [attr, value] : base) {
                // A starting value becomes a single key at frame 0 if the motion does not key that
                // attribute. If it does, the motion's keys take its place, apart from the two
                // attributes handled below.
                if (!byPart[i].count(attr)) byPart[i][attr] = {{0, AnimeEase::Linear, value}};
            }
            // "show", "hide" and "cell" act from their frames on: before the first of them the part keeps
            // the cell and visibility it was given (or has by default).
            for (AnimeAttr attr : {AnimeAttr::Visible, AnimeAttr::Cell}) {
                auto keyed = byPart[i].find(attr);
                // A part marked "hidden" and shown at frame 10 gets the keys 0=0 and 10=1. Nothing
                // is added if a key on frame 0 exists, which includes the starting value inserted
                // above for an unkeyed attribute.
                if (keyed == byPart[i].end() || keyed->second.front().frame == 0) continue;
                auto given = base.find(attr);
                float before = given != base.end() ? given->second : animeAttrDefault(attr);
                keyed->second.insert(keyed->second.begin(), {0, AnimeEase::Hold, before});
            }
            for (auto& [attr, keys] : byPart[i]) motion.tracks[i].push_back({attr, keys});
        }
        // Works on a copy because the source motion is const here and the names are replaced by
        // indices.
        std::vector<SrcUserData> data = m.userData;
        for (SrcUserData& ud : data) {
            if (ud.part.empty()) continue;
            auto found = index.find(ud.part);
            if (found == index.end()) failAt(ud.where, "pack '" + src.name + "' has no part '" + ud.part + "'");
            ud.data.part = found->second;
        }
        // Entries are ordered by frame, then by part index. The stable sort keeps entries for the
        // same frame and part in the order they were written.
        std::stable_sort(data.begin(), data.end(), [](const SrcUserData& a, const SrcUserData& b) {
            return a.data.frame != b.data.frame ? a.data.frame < b.data.frame : a.data.part < b.data.part;
        });
        for (const SrcUserData& ud : data) motion.userData.push_back(ud.data);
        return motion;
    }

    SourceLocation lastWhere() const {
        return packs_.empty() || packs_.back().motions.empty() ? SourceLocation{"(layout)", 0, {}}
                                                               : packs_.back().motions.back().where;
    }

    std::string packageDir_;
    AnimeProject project_;
    // Atlas, strip and prefix of each cell map, joined by newlines, for comparing repeated
    // declarations.
    std::vector<std::string> cellMapAtlas_;
    std::vector<SrcPack> packs_;
    std::map<std::string, int> packIndex_;
    // The open blocks from the outermost to the innermost. It is empty at the top level.
    std::vector<Frame> stack_;
};

}  // namespace

AnimeProject compileLayout(const std::vector<SourceLine>& lines, const std::string& packageDir) {
    // A fresh Compiler for each call, so nothing carries over between layouts.
    return Compiler(packageDir).run(lines);
}

AnimeProject compileLayoutFolder(const std::string& folder, const std::string& layoutsRoot,
                                 const std::string& packageDir) {
    std::vector<std::string> files;
    // Looks at the folder itself and not at its subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".layout") files.push_back(entry.path().string());
    }
    if (files.empty()) throw SourceError(folder, 0, "has no .layout files");
    // Directory iteration has no specified order. Sorting makes the order of packs, cells and
    // their indices repeatable from one build to the next.
    std::sort(files.begin(), files.end());
    LayoutSource source(layoutsRoot);
    // All files go into one source and one compile, so an instance in one file can play a motion
    // from another.
    for (const std::string& file : files) source.addFile(file);
    return compileLayout(source.lines(), packageDir);
}

}  // namespace assetc
