/*
 * Turns an AnimeProject into the bytes of a project file and back, and checks that a project is
 * consistent. A file is a 16-byte header, then a payload of a string table followed by the
 * records, which name strings by index. Reading tests the header and checksum, parses the payload
 * with PayloadReader and runs validate() on the result; problems inside travel as FileError and
 * leave as an error text. writePayload() and PayloadReader must agree field for field, so a change
 * to one needs the same change in the other, in the minimum sizes given to count() and in
 * ANIME_FILE_VERSION.
 */
#include "Engine/Anime/AnimeFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>

namespace engine {

namespace {

constexpr char MAGIC[4] = {'M', 'P', 'A', 'N'};
// Four bytes of magic, two of version, two unused, four of payload size and four of checksum.
constexpr size_t HEADER_SIZE = 16;
// Marks a part without an instance. It is no table index, so it stays distinct from the index of
// an empty string.
constexpr uint32_t NO_STRING = 0xFFFFFFFFu;

// The 32-bit FNV-1a hash; the multiplication wraps modulo 2^32 by design. It notices damaged
// bytes, and the writer and reader must run it over the same range, the payload without the
// header.
uint32_t fnv1a(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

// Carries a message out of the nested readers and checks. validateAnimeProject() and
// readAnimeProject() catch this type alone, so other exceptions pass through them.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads little-endian values and fails, with the offset, on the first byte past the end.
class ByteReader {
public:
    // Only borrows the bytes, which must outlive the reader.
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t u8() { return *take(1); }
    uint16_t u16() {
        const uint8_t* p = take(2);
        return uint16_t(p[0] | p[1] << 8);
    }
    // The stored 0xFFFF comes back as -1, the parent of a root part.
    int16_t i16() { return int16_t(u16()); }
    uint32_t u32() {
        const uint8_t* p = take(4);
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t i32() { return int32_t(u32()); }
    float f32() {
        uint32_t bits = u32();
        float value;
        std::memcpy(&value, &bits, 4);
        // Refused here because a NaN slips through ordinary range comparisons later on, and the
        // offset is still known.
        if (!std::isfinite(value)) fail("a number that is not finite");
        return value;
    }
    std::string bytes(size_t n) {
        const uint8_t* p = take(n);
        return std::string(reinterpret_cast<const char*>(p), n);
    }
    // A count of items that take at least `minItemSize` bytes each, so a corrupt count cannot
    // make us allocate more than the file could hold.
    size_t count(size_t value, size_t minItemSize) {
        // Called before the resize that uses the count: 1000 cells of at least 46 bytes need
        // 46000, so with 500 bytes left the read fails before memory is taken.
        if (value * minItemSize > size_ - pos_) fail("a count larger than the file");
        return value;
    }
    size_t offset() const { return pos_; }
    bool atEnd() const { return pos_ == size_; }
    [[noreturn]] void fail(const std::string& what) const {
        // The payload reader starts after the header, so the header's size is added to give a
        // position in the whole file. It is the position after the last value taken.
        throw FileError(what + " at byte " + std::to_string(HEADER_SIZE + pos_));
    }

private:
    const uint8_t* take(size_t n) {
        // Compares with what is left instead of adding to pos_, as a huge n could wrap the sum.
        // pos_ never exceeds size_, so the subtraction cannot wrap.
        if (n > size_ - pos_) fail("truncated data");
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

class ByteWriter {
public:
    // The writers append low byte first and the narrowing casts keep only the low bits; the limits
    // in validate() are what make the counts fit their fields.
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void i16(int16_t v) { u16(uint16_t(v)); }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(uint8_t(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    std::vector<uint8_t> out;
};

class StringTable {
public:
    uint32_t add(const std::string& s) {
        // The index is the table's size before the insertion, and a known string keeps its first
        // one: adding "a", "b", "a" gives 0, 1, 0.
        auto [it, inserted] = index_.emplace(s, uint32_t(strings_.size()));
        if (inserted) strings_.push_back(s);
        return it->second;
    }
    const std::vector<std::string>& strings() const { return strings_; }

private:
    std::unordered_map<std::string, uint32_t> index_;
    std::vector<std::string> strings_;
};

// Bits of the flag byte that says which values follow a user-data key.
constexpr uint8_t UD_INTEGER = 1, UD_RECT = 2, UD_TEXT = 4;

// Writes each list as a count followed by its items, and collects the strings on the way. The
// table is therefore complete only once this returns.
void writePayload(const AnimeProject& project, StringTable& strings, ByteWriter& w) {
    w.u16(uint16_t(project.cellMaps.size()));
    for (const AnimeCellMap& map : project.cellMaps) {
        w.u32(strings.add(map.name));
        w.u32(strings.add(map.texture));
        w.f32(map.textureSize.width);
        w.f32(map.textureSize.height);
    }
    w.u32(uint32_t(project.cells.size()));
    for (const AnimeCell& cell : project.cells) {
        w.u32(strings.add(cell.name));
        w.u16(uint16_t(cell.map));
        w.f32(cell.rect.origin.x);
        w.f32(cell.rect.origin.y);
        w.f32(cell.rect.size.width);
        w.f32(cell.rect.size.height);
        w.f32(cell.canvas.width);
        w.f32(cell.canvas.height);
        w.f32(cell.trim.x);
        w.f32(cell.trim.y);
        w.f32(cell.pivot.x);
        w.f32(cell.pivot.y);
    }
    w.u16(uint16_t(project.packs.size()));
    for (const AnimePack& pack : project.packs) {
        w.u32(strings.add(pack.name));
        w.u16(uint16_t(pack.parts.size()));
        for (const AnimePart& part : pack.parts) {
            w.u32(strings.add(part.name));
            w.i16(int16_t(part.parent));
            w.u8(uint8_t(part.kind));
            w.u8(uint8_t(part.blend));
            // An instance may be absent, while the caption below is always a table entry, even
            // when empty.
            w.u32(part.instance.empty() ? NO_STRING : strings.add(part.instance));
            w.u32(strings.add(part.text));
            w.f32(part.fontSize);
            w.f32(part.slice);
            w.u8(part.bold ? 1 : 0);
            // Clamped and not cast, so that 300 is stored as 255 and does not wrap to 44.
            w.u8(uint8_t(std::clamp(part.outline, 0, 255)));
            w.u8(part.outlineColor.r);
            w.u8(part.outlineColor.g);
            w.u8(part.outlineColor.b);
        }
        w.u16(uint16_t(pack.motions.size()));
        for (const AnimeMotion& motion : pack.motions) {
            w.u32(strings.add(motion.name));
            w.u16(uint16_t(motion.fps));
            w.u16(uint16_t(motion.frameCount));
            w.f32(motion.canvas.width);
            w.f32(motion.canvas.height);
            w.u16(uint16_t(motion.labels.size()));
            for (const AnimeLabel& label : motion.labels) {
                w.u32(strings.add(label.name));
                w.u16(uint16_t(label.frame));
            }
            w.u32(uint32_t(motion.userData.size()));
            for (const AnimeUserData& ud : motion.userData) {
                w.u16(uint16_t(ud.frame));
                w.i16(int16_t(ud.part));
                // An integer with a text gives 1 | 4 = 5, and then only those two values follow,
                // in the order integer, rectangle, text.
                w.u8(uint8_t((ud.hasInteger ? UD_INTEGER : 0) | (ud.hasRect ? UD_RECT : 0) |
                             (ud.hasText ? UD_TEXT : 0)));
                if (ud.hasInteger) w.i32(ud.integer);
                if (ud.hasRect) {
                    for (int v : ud.rect) w.i32(v);
                }
                if (ud.hasText) w.u32(strings.add(ud.text));
            }
            for (size_t p = 0; p < pack.parts.size(); ++p) {
                static const std::vector<AnimeTrack> none;
                // The file holds no count of these lists, since the reader expects one per part. A
                // part without a list is written as having no tracks, which keeps the later parts
                // aligned.
                const auto& tracks = p < motion.tracks.size() ? motion.tracks[p] : none;
                w.u8(uint8_t(tracks.size()));
                for (const AnimeTrack& track : tracks) {
                    w.u8(uint8_t(track.attr));
                    w.u16(uint16_t(track.keys.size()));
                    for (const AnimeKey& key : track.keys) {
                        w.u16(uint16_t(key.frame));
                        w.u8(uint8_t(key.ease));
                        w.f32(key.value);
                    }
                }
            }
        }
    }
}

// Reads a payload once from front to back. Names are resolved as they are met, which is why the
// string table comes first.
class PayloadReader {
public:
    PayloadReader(const uint8_t* data, size_t size) : r_(data, size) {}

    std::shared_ptr<AnimeProject> read() {
        auto project = std::make_shared<AnimeProject>();
        // An empty string still takes the two bytes of its length, hence the minimum of 2.
        size_t stringCount = r_.count(r_.u32(), 2);
        strings_.reserve(stringCount);
        for (size_t i = 0; i < stringCount; ++i) strings_.push_back(r_.bytes(r_.u16()));

        project->cellMaps.resize(r_.count(r_.u16(), 16));
        for (AnimeCellMap& map : project->cellMaps) {
            map.name = string();
            map.texture = string();
            map.textureSize.width = r_.f32();
            map.textureSize.height = r_.f32();
        }
        // 46 is the fixed size of a cell: a 4-byte name index, a 2-byte map index and ten 4-byte
        // floats.
        project->cells.resize(r_.count(r_.u32(), 46));
        for (AnimeCell& cell : project->cells) {
            cell.name = string();
            cell.map = r_.u16();
            cell.rect.origin.x = r_.f32();
            cell.rect.origin.y = r_.f32();
            cell.rect.size.width = r_.f32();
            cell.rect.size.height = r_.f32();
            cell.canvas.width = r_.f32();
            cell.canvas.height = r_.f32();
            cell.trim.x = r_.f32();
            cell.trim.y = r_.f32();
            cell.pivot.x = r_.f32();
            cell.pivot.y = r_.f32();
        }
        project->packs.resize(r_.count(r_.u16(), 8));
        for (AnimePack& pack : project->packs) readPack(pack);
        // Leftover bytes mean that the counts and the data disagree, even if everything before
        // them could be read.
        if (!r_.atEnd()) r_.fail("trailing bytes");
        return project;
    }

private:
    std::string string() {
        uint32_t index = r_.u32();
        if (index >= strings_.size()) r_.fail("a string index out of range");
        return strings_[index];
    }

    void readPack(AnimePack& pack) {
        pack.name = string();
        // A part takes 29 bytes: 10 for name, parent, kind, blend and the first half of its links
        // would not suffice, so this must grow with any field added to the loop below.
        pack.parts.resize(r_.count(r_.u16(), 29));
        for (AnimePart& part : pack.parts) {
            part.name = string();
            part.parent = r_.i16();
            uint8_t kind = r_.u8(), blend = r_.u8();
            // Tested before the casts, so that the enums only ever hold values that are declared.
            if (kind > uint8_t(AnimePartKind::Text)) r_.fail("an unknown part kind");
            if (blend > uint8_t(AnimeBlend::Multiply)) r_.fail("an unknown blend mode");
            part.kind = AnimePartKind(kind);
            part.blend = AnimeBlend(blend);
            uint32_t instance = r_.u32();
            // Does not go through string(), which would refuse NO_STRING as out of range.
            if (instance != NO_STRING) {
                if (instance >= strings_.size()) r_.fail("a string index out of range");
                part.instance = strings_[instance];
            }
            part.text = string();
            part.fontSize = r_.f32();
            part.slice = r_.f32();
            uint8_t weight = r_.u8();
            if (weight > 1) r_.fail("an unknown text weight");
            part.bold = weight == 1;
            part.outline = r_.u8();
            part.outlineColor.r = r_.u8();
            part.outlineColor.g = r_.u8();
            part.outlineColor.b = r_.u8();
        }
        pack.motions.resize(r_.count(r_.u16(), 20));
        // Motions come after the parts because a motion's track lists are counted by the parts.
        for (AnimeMotion& motion : pack.motions) readMotion(motion, pack.parts.size());
    }

    void readMotion(AnimeMotion& motion, size_t partCount) {
        motion.name = string();
        motion.fps = r_.u16();
        motion.frameCount = r_.u16();
        motion.canvas.width = r_.f32();
        motion.canvas.height = r_.f32();
        motion.labels.resize(r_.count(r_.u16(), 6));
        for (AnimeLabel& label : motion.labels) {
            label.name = string();
            label.frame = r_.u16();
        }
        // Frame, part and flags take 5 bytes; the optional values come on top and are checked as
        // they are read.
        motion.userData.resize(r_.count(r_.u32(), 5));
        for (AnimeUserData& ud : motion.userData) {
            ud.frame = r_.u16();
            ud.part = r_.i16();
            uint8_t flags = r_.u8();
            // An unknown bit could announce a value of unknown length, and what follows could no
            // longer be found.
            if (flags & ~(UD_INTEGER | UD_RECT | UD_TEXT)) r_.fail("unknown user-data flags");
            ud.hasInteger = flags & UD_INTEGER;
            ud.hasRect = flags & UD_RECT;
            ud.hasText = flags & UD_TEXT;
            if (ud.hasInteger) ud.integer = r_.i32();
            if (ud.hasRect) {
                for (int& v : ud.rect) v = r_.i32();
            }
            if (ud.hasText) ud.text = string();
        }
        motion.tracks.resize(partCount);
        for (auto& tracks : motion.tracks) {
            // A track takes at least 3 bytes, its attribute and its key count; a key below takes
            // 7, for frame, ease and value.
            tracks.resize(r_.count(r_.u8(), 3));
            for (AnimeTrack& track : tracks) {
                uint8_t attr = r_.u8();
                if (attr >= ANIME_ATTR_COUNT) r_.fail("an unknown attribute");
                track.attr = AnimeAttr(attr);
                track.keys.resize(r_.count(r_.u16(), 7));
                for (AnimeKey& key : track.keys) {
                    key.frame = r_.u16();
                    uint8_t ease = r_.u8();
                    if (ease >= ANIME_EASE_COUNT) r_.fail("an unknown ease");
                    key.ease = AnimeEase(ease);
                    key.value = r_.f32();
                }
            }
        }
    }

    ByteReader r_;
    std::vector<std::string> strings_;
};

bool finiteSize(Size s) {
    return std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 0 && s.height >= 0;
}

// Throws with a message naming the place of the first inconsistency.
void check(bool ok, const std::string& what) {
    if (!ok) throw FileError(what);
}

// Checks a motion against its pack and the project's cells. It also serves projects built in
// memory, so it repeats tests that the reader has already made on bytes.
void validateMotion(const AnimeProject& project, const AnimePack& pack, const AnimeMotion& motion) {
    std::string where = "motion '" + pack.name + "/" + motion.name + "'";
    check(!motion.name.empty(), "a motion of pack '" + pack.name + "' has no name");
    check(motion.fps >= 1 && motion.fps <= 240, where + " has a frame rate outside 1..240");
    check(motion.frameCount >= 1 && motion.frameCount <= 65535, where + " has no frames");
    check(finiteSize(motion.canvas), where + " has a bad canvas size");
    std::set<std::string> labels;
    for (const AnimeLabel& label : motion.labels) {
        // insert() reports false for a name already in the set, so one condition covers both the
        // empty and the repeated label.
        check(!label.name.empty() && labels.insert(label.name).second,
              where + " has an empty or repeated label '" + label.name + "'");
        check(label.frame >= 0 && label.frame < motion.frameCount,
              where + " puts label '" + label.name + "' past its last frame");
    }
    int lastFrame = 0;
    for (const AnimeUserData& ud : motion.userData) {
        check(ud.frame >= 0 && ud.frame < motion.frameCount, where + " has user data past its last frame");
        // Equal frames are allowed, since several parts may have a cue on one frame; only a step
        // back is refused.
        check(ud.frame >= lastFrame, where + " has user data out of order");
        check(ud.part >= -1 && ud.part < int(pack.parts.size()), where + " has user data on an unknown part");
        lastFrame = ud.frame;
    }
    // Must hold before the loop below, which uses the index of a track list to name the part.
    check(motion.tracks.size() == pack.parts.size(), where + " does not key every part");
    for (size_t p = 0; p < motion.tracks.size(); ++p) {
        std::set<AnimeAttr> seen;
        for (const AnimeTrack& track : motion.tracks[p]) {
            std::string trackWhere = where + " part '" + pack.parts[p].name + "' " + animeAttrName(track.attr);
            check(int(track.attr) < ANIME_ATTR_COUNT && seen.insert(track.attr).second, trackWhere + " is keyed twice");
            check(!track.keys.empty(), trackWhere + " has no keys");
            int previous = -1;
            for (const AnimeKey& key : track.keys) {
                // previous starts at -1, so frame 0 is accepted and a negative one is not. The
                // strict comparison also refuses two keys on one frame.
                check(key.frame > previous && key.frame < motion.frameCount,
                      trackWhere + " has keys out of order or past the last frame");
                check(int(key.ease) < ANIME_EASE_COUNT && std::isfinite(key.value), trackWhere + " has a bad key");
                if (track.attr == AnimeAttr::Cell) {
                    // Cell indices are stored as floats, so 2.5 has to be refused as well as an
                    // index past the end; -1 shows no cell.
                    check(key.value == std::floor(key.value) && key.value >= -1 && key.value < project.cells.size(),
                          trackWhere + " names an unknown cell");
                }
                previous = key.frame;
            }
        }
    }
}

// Runs from the plain limits to the checks that build on them, and stops at the first failure.
// Names and parents are settled before the nesting of packs is followed.
void validate(const AnimeProject& project) {
    // What the file's counters can hold.
    check(project.cellMaps.size() <= 0xFFFF && project.packs.size() <= 0xFFFF, "too many cell maps or packs");
    for (const AnimePack& pack : project.packs) {
        // Parts stop at 0x7FFF because the file stores part indices as signed 16-bit numbers, with
        // -1 for none.
        check(pack.parts.size() <= 0x7FFF && pack.motions.size() <= 0xFFFF, "pack '" + pack.name + "' is too large");
        for (const AnimeMotion& m : pack.motions) {
            check(m.labels.size() <= 0xFFFF, "motion '" + m.name + "' has too many labels");
            for (const auto& tracks : m.tracks) {
                check(tracks.size() <= 0xFF, "motion '" + m.name + "' keys too many attributes");
                for (const AnimeTrack& t : tracks)
                    check(t.keys.size() <= 0xFFFF, "motion '" + m.name + "' has too many keys");
            }
        }
    }
    std::set<std::string> names;
    for (const AnimeCellMap& map : project.cellMaps) {
        check(!map.name.empty() && names.insert(map.name).second, "empty or repeated cell map '" + map.name + "'");
        check(finiteSize(map.textureSize), "cell map '" + map.name + "' has a bad texture size");
    }
    // Keyed by map and name, so the same cell name may appear in two maps but not twice in one.
    std::set<std::pair<int, std::string>> cells;
    for (const AnimeCell& cell : project.cells) {
        check(cell.map >= 0 && cell.map < int(project.cellMaps.size()), "cell '" + cell.name + "' has no cell map");
        check(!cell.name.empty() && cells.insert({cell.map, cell.name}).second,
              "empty or repeated cell '" + cell.name + "'");
        check(finiteSize(cell.rect.size) && finiteSize(cell.canvas) && std::isfinite(cell.trim.x) &&
                  std::isfinite(cell.trim.y) && std::isfinite(cell.rect.origin.x) &&
                  std::isfinite(cell.rect.origin.y) && std::isfinite(cell.pivot.x) && std::isfinite(cell.pivot.y),
              "cell '" + cell.name + "' has a bad rectangle");
    }
    // The set is used again for packs, and clearing it lets a pack share its name with a cell map.
    names.clear();
    for (const AnimePack& pack : project.packs) {
        // Instance names are split at their first slash, so a pack called "a/b" could never be
        // found.
        check(!pack.name.empty() && pack.name.find('/') == std::string::npos && names.insert(pack.name).second,
              "empty, repeated or slashed pack name '" + pack.name + "'");
        std::set<std::string> parts;
        std::vector<int> depth(pack.parts.size(), 1);
        for (size_t i = 0; i < pack.parts.size(); ++i) {
            const AnimePart& part = pack.parts[i];
            std::string where = "part '" + pack.name + ":" + part.name + "'";
            check(!part.name.empty() && parts.insert(part.name).second, "empty or repeated " + where);
            // Asking for an earlier index rules out a part that is its own ancestor, and it means
            // that depth[part.parent] is already final below.
            check(part.parent >= -1 && part.parent < int(i), where + " has a parent that does not come before it");
            if (part.parent >= 0) depth[i] = depth[part.parent] + 1;
            check(depth[i] <= ANIME_MAX_PART_DEPTH,
                  where + " lies deeper than " + std::to_string(ANIME_MAX_PART_DEPTH) + " parts");
            // Parts are listed depth first, so the drawing order is the order of the tree.
            int a = int(i) - 1;
            while (part.parent >= 0 && a >= 0 && a != part.parent) a = pack.parts[a].parent;
            // The climb from the previous part up its parents must meet this part's parent.
            // Parents -1, 0, 1, 0 pass; with -1, 0, 0, 1 the last part climbs from 2 to 0 to the
            // root without meeting 1 and is refused.
            check(part.parent < 0 || a == part.parent, where + " is not listed among its parent's parts");
            // Compares two truths, so it fails both for an instance without a motion name and for
            // another kind of part that has one.
            check((part.kind == AnimePartKind::Instance) == !part.instance.empty(),
                  where + " is an instance without a motion, or names one without being an instance");
            check(part.kind != AnimePartKind::Text || (part.fontSize > 0 && part.fontSize <= 512),
                  where + " is a text without a font size");
            check(part.slice >= 0 && std::isfinite(part.slice), where + " has a bad slice");
            check(part.kind == AnimePartKind::Text || (!part.bold && part.outline == 0),
                  where + " has a weight or an outline but is no text");
            check(part.outline >= 0 && part.outline <= ANIME_MAX_TEXT_OUTLINE,
                  where + " has an outline wider than " + std::to_string(ANIME_MAX_TEXT_OUTLINE) + " points");
            if (!part.instance.empty()) {
                // Looks through the whole project, so a part may play a motion of a pack listed
                // later. A name without a slash also ends here, as motion() returns null for it.
                check(project.motion(part.instance) != nullptr,
                      where + " plays the unknown motion '" + part.instance + "'");
            }
        }
        std::set<std::string> motions;
        for (const AnimeMotion& motion : pack.motions) {
            check(motions.insert(motion.name).second, "repeated motion '" + pack.name + "/" + motion.name + "'");
            validateMotion(project, pack, motion);
        }
    }
    // Packs nest through their instance parts; a pack that ends up inside itself would nest forever.
    // Nor may packs nest deeper than a player follows; `nesting` counts the packs down the deepest path.
    std::vector<int> state(project.packs.size(), 0);  // 0 new, 1 on the path, 2 done
    std::vector<int> nesting(project.packs.size(), 1);
    // Walks depth first into the packs that this pack's parts play. onPath counts packs on the way
    // down, and nesting is worked out on the way back up.
    std::function<void(int, int)> visit = [&](int p, int onPath) {
        const std::string tooDeep = "pack '" + project.packs[p].name + "' nests more than " +
                                    std::to_string(ANIME_MAX_PACK_NESTING) + " packs deep";
        // Tested on entry, so that a long chain of packs ends with an error before the recursion
        // goes deeper.
        check(onPath <= ANIME_MAX_PACK_NESTING, tooDeep);
        state[p] = 1;
        for (const AnimePart& part : project.packs[p].parts) {
            if (part.instance.empty()) continue;
            std::string packName, motionName;
            splitAnimeName(part.instance, packName, motionName);
            for (size_t q = 0; q < project.packs.size(); ++q) {
                if (project.packs[q].name != packName) continue;
                // State 1 means the pack is still being visited further up. If a plays b and b
                // plays a, visiting b finds a in state 1.
                check(state[q] != 1,
                      "pack '" + project.packs[p].name + "' ends up inside itself through part '" + part.name + "'");
                if (state[q] == 0) visit(int(q), onPath + 1);
                // Runs for packs visited earlier too: one that is done with a nesting of 2 makes
                // this one at least 3 without a second walk, so a deep path through a shared pack
                // still counts.
                nesting[p] = std::max(nesting[p], nesting[q] + 1);
                check(nesting[p] <= ANIME_MAX_PACK_NESTING, tooDeep);
            }
        }
        state[p] = 2;
    };
    // Starts from every pack not yet reached, since a pack need not be played by another.
    for (size_t p = 0; p < project.packs.size(); ++p) {
        if (state[p] == 0) visit(int(p), 1);
    }
}

}  // namespace

// Gives the reason for the first failure; on success the error text is left untouched.
bool validateAnimeProject(const AnimeProject& project, std::string& error) {
    try {
        validate(project);
        return true;
    } catch (const FileError& e) {
        error = e.what();
        return false;
    }
}

std::vector<uint8_t> writeAnimeProject(const AnimeProject& project) {
    StringTable strings;
    ByteWriter body;
    // The body is written first because that fills the string table, which has to stand in front
    // of it in the file.
    writePayload(project, strings, body);
    ByteWriter payload;
    payload.u32(uint32_t(strings.strings().size()));
    for (const std::string& s : strings.strings()) {
        // The length field has 16 bits, so a longer string keeps its first 65535 bytes, and the
        // length written matches the bytes that follow.
        size_t length = std::min<size_t>(s.size(), 0xFFFF);
        payload.u16(uint16_t(length));
        payload.out.insert(payload.out.end(), s.begin(), s.begin() + length);
    }
    payload.out.insert(payload.out.end(), body.out.begin(), body.out.end());

    ByteWriter file;
    file.out.insert(file.out.end(), MAGIC, MAGIC + 4);
    file.u16(ANIME_FILE_VERSION);
    // Fills the header to its 16 bytes; the reader skips these two without testing them.
    file.u16(0);
    file.u32(uint32_t(payload.out.size()));
    file.u32(fnv1a(payload.out.data(), payload.out.size()));
    file.out.insert(file.out.end(), payload.out.begin(), payload.out.end());
    return file.out;
}

std::shared_ptr<AnimeProject> readAnimeProject(const uint8_t* data, size_t size, std::string& error) {
    // The size is tested first, so memcmp() never looks at fewer than the four bytes it needs.
    if (size < HEADER_SIZE || std::memcmp(data, MAGIC, 4) != 0) {
        error = size < HEADER_SIZE ? "shorter than its header" : "not an animation project";
        return nullptr;
    }
    ByteReader header(data + 4, HEADER_SIZE - 4);
    uint16_t version = header.u16();
    header.u16();
    uint32_t payloadSize = header.u32();
    uint32_t checksum = header.u32();
    // Comes before the size and the checksum, so a file of another version is reported as that and
    // not as damaged.
    if (version != ANIME_FILE_VERSION) {
        error = "version " + std::to_string(version) + " where " + std::to_string(ANIME_FILE_VERSION) + " is read";
        return nullptr;
    }
    // Both directions are refused before the checksum, which then reads exactly the bytes that are
    // there. The subtraction cannot wrap, as the size is at least that of the header.
    if (payloadSize != size - HEADER_SIZE) {
        error = payloadSize > size - HEADER_SIZE ? "truncated: " + std::to_string(size) + " of " +
                                                       std::to_string(payloadSize + HEADER_SIZE) + " bytes"
                                                 : "trailing bytes after the project";
        return nullptr;
    }
    if (fnv1a(data + HEADER_SIZE, payloadSize) != checksum) {
        error = "corrupt: the checksum does not match";
        return nullptr;
    }
    try {
        auto project = PayloadReader(data + HEADER_SIZE, payloadSize).read();
        // Done after the whole payload is read, because parts may name motions that come later in
        // the file. A matching checksum only says that the bytes are as written, not that they
        // make sense together.
        validate(*project);
        return project;
    } catch (const FileError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
