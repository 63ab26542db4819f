// Stage-button motions, page sets and scroll targets of the area maps.
#include "Map/MapRules.h"
#include "Core/Printed.h"
#include "Map/MapPageRules.h"

#include <algorithm>
#include <cmath>

namespace maprules {

namespace {

// The settled state for a star count on a look.
std::string settledName(int look, int stars, std::map<std::string, int>& parts, int mapType) {
    // Records the part with its look and gives back "pack/part", so that the motion name and the
    // part list cannot drift apart. The emplace does not overwrite: a part already in the map
    // keeps the look it had.
    auto one = [&parts](const std::string& pack, const std::string& part, int partLook) {
        parts.emplace(part, partLook);
        return pack + "/" + part;
    };
    // Star counts other than 4 and 5 fall back to the three-flag button, so a great-flag look has
    // a motion whatever count comes in.
    if (look == LOOK_GREAT_FLAG) {
        if (stars == 4) return one("button_stage_2", "button_stage_h_4_high", LOOK_GREAT_FLAG);
        if (stars == 5) return one("button_stage_2", "button_stage_h_4_rainbow", LOOK_GREAT_FLAG);
        return one("button_stage_2", "button_stage_h_3", LOOK_GREAT_FLAG);
    }
    if (look == LOOK_RAINBOW_FLAG) {
        if (stars == 5) return one("button_stage_2", "button_stage_r_4_rainbow", LOOK_RAINBOW_FLAG);
        return one("button_stage_2", "button_stage_r_4_high", LOOK_RAINBOW_FLAG);
    }
    // The plain looks go up to three flags: a great or rainbow flag shown outside its mode is a full stage.
    int flags = std::clamp(stars, 0, 3);
    // Only the full count differs on map type 1: 3 stars, or 5 clamped to 3, give
    // "button_stage/button_stage_3ev", while 2 stars give "button_stage/button_stage_2" on any
    // map.
    if (flags == 3 && mapType == 1) return one("button_stage", printed("button_stage_%dev", 3), look);
    return one("button_stage", printed("button_stage_%d", flags), look);
}

}  // namespace

// Parts are added to the map and nothing is cleared, so a map reused from an earlier call still
// holds that call's parts and looks.
std::string stageButtonAnimeName(int anime, int look, std::map<std::string, int>& parts, int shown, int now,
                                 int mapType) {
    switch (anime) {
        case ANIME_SHOWN:
            return settledName(look, shown, parts, mapType);
        case ANIME_CURRENT:
            return settledName(look, now, parts, mapType);
        case ANIME_OPEN:
            parts.emplace("button_stage_2_normal", LOOK_UNLOCKED);
            parts.emplace("button_stage_2_disable", LOOK_LOCKED);
            return "ma_stage_open/ma_stage_open";
        case ANIME_FLAG_GET:
            if (now == 3 && mapType == 1) {
                parts.emplace("set_button_stage_3ev", LOOK_UNLOCKED);
                parts.emplace(printed("set_button_stage_%d", shown), LOOK_UNLOCKED);
                if (shown >= 1) parts.emplace("set_button_stage_0", LOOK_UNLOCKED);
                return printed("ma_stage_change/%d_%dev", shown, 3);
            }
            // The steps to 4 and 5 play fixed motions that ignore the count on screen, unlike
            // those below, whose name is built from both counts.
            if (now == 4) {
                parts.emplace("set_button_stage_h_0", LOOK_GREAT_FLAG);
                parts.emplace("set_button_stage_h_3", LOOK_GREAT_FLAG);
                parts.emplace("set_button_stage_h_4_high", LOOK_GREAT_FLAG);
                return "ma_stage_change_2/3_4";
            }
            if (now == 5) {
                parts.emplace("set_button_stage_r_0", LOOK_RAINBOW_FLAG);
                parts.emplace("set_button_stage_r_4_high", LOOK_RAINBOW_FLAG);
                parts.emplace("set_button_stage_r_4_rainbow", LOOK_RAINBOW_FLAG);
                return "ma_stage_change_2/4_4";
            }
            // Going from 1 star to 2 lists set_button_stage_2, _1 and _0 and plays
            // "ma_stage_change/1_2". From 0 stars the second line has already listed _0, hence the
            // test on the third.
            parts.emplace(printed("set_button_stage_%d", now), LOOK_UNLOCKED);
            parts.emplace(printed("set_button_stage_%d", shown), LOOK_UNLOCKED);
            if (shown >= 1) parts.emplace("set_button_stage_0", LOOK_UNLOCKED);
            return printed("ma_stage_change/%d_%d", shown, now);
        case ANIME_GREAT_FLAG_CHANGE:
            parts.emplace("set_button_stage_0", LOOK_UNLOCKED);
            parts.emplace("set_button_stage_3", LOOK_UNLOCKED);
            parts.emplace("set_button_stage_h_3", LOOK_GREAT_FLAG);
            return "ma_stage_change_2/change_h";
        case ANIME_RAINBOW_FLAG_CHANGE:
            parts.emplace("set_button_stage_h_0", LOOK_GREAT_FLAG);
            parts.emplace("set_button_stage_h_4_high", LOOK_GREAT_FLAG);
            parts.emplace("set_button_stage_r_4_high", LOOK_RAINBOW_FLAG);
            return "ma_stage_change_2/change_r";
        default:
            return std::string();
    }
}

std::vector<int> digitsFromRight(int number) {
    std::vector<int> digits;
    if (number < 1) return digits;
    // The guard above keeps log10 away from 0 and negatives. For 120, log10 is about 2.08, so
    // three digits are taken: 0, 2, 1.
    int count = int(std::log10(double(number))) + 1;
    for (int i = 0; i < count; ++i) {
        digits.push_back(number % 10);
        number /= 10;
    }
    return digits;
}

float areaPagePosition(int areaId) {
    // Area 1 stands at 1334 - 934 = 400 and area 2 at 1734, the same heights at which
    // wantedAreaIds changes its set.
    return float(areaId) * PAGE_HEIGHT - 934;
}

float mapLayerHeight(int mapCount) {
    return float(mapCount) * PAGE_HEIGHT + 800;
}

std::vector<int> wantedAreaIds(float y, int mapCount) {
    if (mapCount >= 2) {
        // With 3 areas, y below 400 gives 0, 1, 2; below 1734 gives 1, 2, 3; anything higher drops
        // through to 2, 3 and the top page. A single area skips the loop and gets 0, 1 and the top
        // page.
        for (int i = 0; i <= mapCount - 2; ++i) {
            if (y < 400 + PAGE_HEIGHT * float(i)) return {i, i + 1, i + 2};
        }
    }
    return {mapCount - 1, mapCount, TOP_PAGE};
}

std::vector<int> nextAreaIds(float y, int mapCount, int towards) {
    // Pages run from the bottom page through the areas to the top page, which comes after the last area.
    const auto place = [mapCount](int id) { return id == TOP_PAGE ? mapCount + 1 : id; };
    const std::vector<int> wanted = wantedAreaIds(y, mapCount);
    const int below = place(wanted.front()) - 1, above = place(wanted.back()) + 1;
    std::vector<int> next;
    // With 3 areas, a wanted set of 1, 2, 3 gives below 0 and above 4, hence the bottom and top
    // pages. A set of 0, 1, 2 gives -1 and 3, so only area 3 is added.
    if (below >= BOTTOM_PAGE) next.push_back(below);
    if (above <= mapCount) next.push_back(above);
    if (above == mapCount + 1) next.push_back(TOP_PAGE);
    // The page below is pushed first, so moving up erases the front entry and moving down the back
    // one. A lone entry stays whatever the direction.
    if (towards != 0 && next.size() == 2) next.erase(towards > 0 ? next.begin() : next.begin() + 1);
    return next;
}

int areaMissionMapId(float y, int mapCount) {
    // Area 1 holds below 1067 and area 2 below 2401. With 3 areas, no mission button shows from
    // 3735 up.
    for (int i = 0; i < mapCount; ++i) {
        if (y < 1067 + PAGE_HEIGHT * float(i)) return i + 1;
    }
    return 0;
}

float scrollTargetY(int mapId, float ratio, int mapCount, float pageY, float pageHeight, float centreY,
                    float viewHeight, float contentHeight) {
    // Offsets are negative, since the content moves down as the view climbs. For 3 areas the top
    // aim is -4402, which a content height of 4802 and a view of 1334 then clamp to -3468.
    float y = mapId == -1 ? float(mapCount) * -PAGE_HEIGHT - 400 : centreY - pageY - 0.5f * pageHeight * ratio;
    if (y > 0) y = 0;
    float lowest = viewHeight - contentHeight;
    // This clamp comes last, so it wins when the content is shorter than the view and the lowest
    // offset is above 0.
    if (y < lowest) y = lowest;
    return y;
}

float stageScrollRatio(int index, int count) {
    if (count <= 0) return 0;
    // Index 4 of 10 gives 1, which scrollTargetY halves to the middle of the page; the last stage
    // gives 2, the page's upper edge.
    return 2.0f * float(index + 1) / float(count);
}

}  // namespace maprules
