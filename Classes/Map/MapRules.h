// The arithmetic of the area maps, kept apart from the windows so that it runs without a screen: which motion
// and parts a stage button plays for a state, which pages stay built at a scroll position, where a page
// stands, and where an eased scroll aims.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace maprules {

// The look of a stage-button part.
enum EStageButtonLook : int { LOOK_LOCKED = 0, LOOK_UNLOCKED = 1, LOOK_GREAT_FLAG = 2, LOOK_RAINBOW_FLAG = 3 };
// What a stage button plays.
enum EStageButtonAnime : int {
    ANIME_SHOWN = 0,
    ANIME_CURRENT = 1,
    ANIME_OPEN = 2,
    ANIME_FLAG_GET = 3,
    ANIME_GREAT_FLAG_CHANGE = 4,
    ANIME_RAINBOW_FLAG_CHANGE = 5,
};

// Page ids of the normal map besides the areas 1..N.
constexpr int BOTTOM_PAGE = 0;
constexpr int TOP_PAGE = 999;
constexpr float PAGE_WIDTH = 750;
constexpr float PAGE_HEIGHT = 1334;

// The motion of a stage button for an anime and a look, with the parts it shows and the look of each, ordered
// by part name (a name already present keeps its first look). `shown` is the star count on screen, `now` the
// player's; an event or fest map (map type 1) has its own full-flag motions. Unknown animes give no motion.
std::string stageButtonAnimeName(int anime, int look, std::map<std::string, int>& parts, int shown, int now,
                                 int mapType);

// The digits of a stage number from the right (units first); none for 0 or less.
std::vector<int> digitsFromRight(int number);

// y of an area's page in the map layer, and the layer's height for `mapCount` areas.
float areaPagePosition(int areaId);
float mapLayerHeight(int mapCount);

// The three pages to keep built when the map is scrolled `y` up from its bottom.
std::vector<int> wantedAreaIds(float y, int mapCount);
// The area whose mission button shows at that scroll, 0 when none.
int areaMissionMapId(float y, int mapCount);

// The y offset of an eased scroll that brings `ratio` of an area's page height (counted from its lower
// edge, halved) to the screen centre; area -1 aims at the top. Clamped to the content.
float scrollTargetY(int mapId, float ratio, int mapCount, float pageY, float pageHeight, float centreY,
                    float viewHeight, float contentHeight);
// The ratio that brings a stage to the centre: 2 x (index + 1) / count, with index = count when absent.
float stageScrollRatio(int index, int count);

}  // namespace maprules
