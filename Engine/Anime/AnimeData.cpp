/*
 * Answers name lookups in a loaded project by walking its vectors from the front and returning an
 * index or a pointer to the first match. AnimeProject::motion() chains them: it splits
 * "pack/motion", finds the pack, then the motion inside it. The pointers point into the project's
 * own vectors, so they hold only while the project lives and those vectors are unchanged.
 */
#include "Engine/Anime/AnimeData.h"

namespace engine {

float animeAttrDefault(AnimeAttr attr) {
    switch (attr) {
        case AnimeAttr::ScaleX:
        case AnimeAttr::ScaleY:
        case AnimeAttr::Visible:
            return 1;
        case AnimeAttr::Opacity:
        case AnimeAttr::ColorR:
        case AnimeAttr::ColorG:
        case AnimeAttr::ColorB:
            return 255;
        case AnimeAttr::Cell:
            // 0 would be the first real cell, so "no cell" needs -1.
            return -1;
        default:
            return 0;
    }
}

bool animeAttrSteps(AnimeAttr attr) {
    return attr == AnimeAttr::Visible || attr == AnimeAttr::Cell || attr == AnimeAttr::InstanceStart ||
           attr == AnimeAttr::InstanceLoops;
}

const char* animeAttrName(AnimeAttr attr) {
    // Indexed by the enum's value, so the order here must follow AnimeAttr.
    static const char* const names[ANIME_ATTR_COUNT] = {
        "x",       "y",    "scale_x", "scale_y", "rotation", "opacity",        "red",           "green", "blue",
        "visible", "cell", "width",   "height",  "radius",   "instance_start", "instance_loops"};
    auto i = static_cast<int>(attr);
    // The file checks build their message with this name before they test the attribute's range,
    // so an unknown value must give a text and not read past the table.
    return i < ANIME_ATTR_COUNT ? names[i] : "?";
}

int AnimeMotion::labelFrame(const std::string& label) const {
    for (const AnimeLabel& l : labels) {
        if (l.name == label) return l.frame;
    }
    return -1;
}

int AnimePack::partIndex(const std::string& partName) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == partName) return int(i);
    }
    return -1;
}

const AnimeMotion* AnimePack::motion(const std::string& motionName) const {
    for (const AnimeMotion& m : motions) {
        if (m.name == motionName) return &m;
    }
    return nullptr;
}

const AnimePack* AnimeProject::pack(const std::string& packName) const {
    for (const AnimePack& p : packs) {
        if (p.name == packName) return &p;
    }
    return nullptr;
}

bool splitAnimeName(const std::string& packSlashMotion, std::string& packName, std::string& motionName) {
    size_t slash = packSlashMotion.find('/');
    if (slash == std::string::npos) return false;
    // "a/b/c" gives pack "a" and motion "b/c", which is why the file checks refuse a slash in a
    // pack name but not in a motion name.
    packName = packSlashMotion.substr(0, slash);
    motionName = packSlashMotion.substr(slash + 1);
    return true;
}

const AnimeMotion* AnimeProject::motion(const std::string& packSlashMotion, const AnimePack** packOut) const {
    std::string packName, motionName;
    if (!splitAnimeName(packSlashMotion, packName, motionName)) return nullptr;
    const AnimePack* p = pack(packName);
    if (!p) return nullptr;
    const AnimeMotion* m = p->motion(motionName);
    // packOut is written only when the motion is found, so a failed lookup leaves the caller's
    // pointer as it was.
    if (m && packOut) *packOut = p;
    return m;
}

int AnimeProject::cellMapIndex(const std::string& mapName) const {
    for (size_t i = 0; i < cellMaps.size(); ++i) {
        if (cellMaps[i].name == mapName) return int(i);
    }
    return -1;
}

int AnimeProject::cellIndex(int map, const std::string& cellName) const {
    for (size_t i = 0; i < cells.size(); ++i) {
        // Two cell maps may hold cells of the same name, so the map must match as well.
        if (cells[i].map == map && cells[i].name == cellName) return int(i);
    }
    return -1;
}

}  // namespace engine
