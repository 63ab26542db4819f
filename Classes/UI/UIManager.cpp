// The screen fitting worked out on first use, the text palette, and the shared setters of parts: gardening
// icons, the score-up gauge, time cells and the companions' animation kinds.
#include "UI/UIManager.h"

#include <iterator>
#include <optional>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/View.h"
#include "Engine/Render/Sprite.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/TextLook.h"

namespace {

// Scales the window so that its width equals the design width, then centres it on the design area.
// With a 750 x 1334 design and a 1080 x 2160 frame, the height is 2160 * 750 / 1080 = 1500 and the
// y origin (1334 - 1500) / 2 = -83. The x origin comes out as 0, as both widths are the same. A
// screen squatter than the design gives a positive y origin instead.
engine::Rect computeDisplayRect() {
    engine::View* view = engine::Director::getInstance()->getView();
    engine::Size design = view ? view->getRequestedDesignSize() : engine::Size(750, 1334);
    engine::Size frame = view ? view->getFrameSize() : design;
    // The next line divides by the frame width. A frame without one counts as the design size,
    // which gives a rect at 0, 0.
    if (frame.width <= 0) frame = design;
    engine::Size window(design.width, frame.height * design.width / frame.width);
    return {(design.width - window.width) / 2, (design.height - window.height) / 2, window.width, window.height};
}

// Worked out once: a later change of the window is not followed.
std::optional<engine::Rect> cachedRect;
std::optional<engine::Size> cachedGap;

// Read by the gap and by adjustPositionBottom. The reference points into the cache, so it must not
// be kept across forgetScreen.
const engine::Rect& displayRect() {
    if (!cachedRect) cachedRect = computeDisplayRect();
    return *cachedRect;
}

// Pose tables: the animation types at indexes 0, 1 and 2; a formation kind picks three indexes.
constexpr int KIND_INDEXES[4][3] = {{1, 2, 2}, {1, 1, 0}, {1, 1, 1}, {0, 0, 0}};
// Each pose has its three types in index order, and KIND_INDEXES picks from them. Kind 1 has the
// indexes 1, 1, 0, so this table gives it 37, 37 and 36.
constexpr int SET_POSE[3] = {36, 37, 38};
constexpr int STOP_POSE[3] = {39, 40, 41};
constexpr int SELECTED_POSE[3] = {33, 34, 35};
constexpr int INVISIBLE_POSE[3] = {30, 31, 32};
constexpr int WAIT_POSE[3] = {42, 43, 44};

// A kind outside 0 to 3 falls back to row 0, so the three outputs are set on every call. The table
// is taken as a reference to exactly three ints, so one of another length does not compile.
void pose(const int (&types)[3], int kind, int& first, int& second, int& rest) {
    const int* indexes = KIND_INDEXES[kind >= 0 && kind <= 3 ? kind : 0];
    first = types[indexes[0]];
    second = types[indexes[1]];
    rest = types[indexes[2]];
}

struct MaterialIcon {
    int id;
    const char* cell;
};
constexpr MaterialIcon MATERIAL_ICONS[] = {
    {GARDENING_MATERIAL_A_1, "ui_gifticon_ga-item_a_1"},
    {GARDENING_MATERIAL_C_1, "ui_gifticon_ga-item_c_1"},
    {GARDENING_MATERIAL_B_1, "ui_gifticon_ga-item_b_1"},
    {GARDENING_MATERIAL_A_2, "ui_gifticon_ga-item_a_2"},
    {GARDENING_MATERIAL_C_2, "ui_gifticon_ga-item_c_2"},
    {GARDENING_MATERIAL_B_2, "ui_gifticon_ga-item_b_2"},
    {GARDENING_MATERIAL_A_3, "ui_gifticon_ga-item_a_3"},
    {GARDENING_MATERIAL_C_3, "ui_gifticon_ga-item_c_3"},
    {GARDENING_MATERIAL_B_3, "ui_gifticon_ga-item_b_3"},
    {GARDENING_MATERIAL_FERTILIZER_1, "ui_gifticon_ga-item_f_1"},
    {GARDENING_MATERIAL_FERTILIZER_2, "ui_gifticon_ga-item_f_2"},
};

// The animation name is put together from the nested player's own pack and motion, so it starts
// again what that player already holds. The part is shown even when it has no nested player.
void playNestedOnce(UiAnime* player, const std::string& part) {
    player->setPartVisible(part, true);
    if (UiAnime* nested = player->playerOfPart(part)) {
        nested->play(nested->getPackName() + "/" + nested->getMotionName(), 1, 0);
    }
}

// The position in the list is the index callers pass to getColor, so a new colour belongs at the
// end; one put in between would shift the styles after it.
constexpr engine::Color3B PALETTE[] = {{255, 255, 255}, text_look::INK, {255, 81, 142},
                                       {179, 179, 20},  {24, 185, 185}, {201, 73, 201}};

}  // namespace

// The gap is derived from the rect, so both go together. With only one reset, the top and bottom
// of a layout would be fitted to different screens.
void UIManager::forgetScreen() {
    cachedRect.reset();
    cachedGap.reset();
}

UIManager* UIManager::getInstance() {
    static UIManager instance;
    return &instance;
}

// Computed afresh on each call, unlike the cached rect behind the gap, so it follows the view as
// it is now.
engine::Size UIManager::getDisplayWindowSize() {
    return computeDisplayRect().size;
}

engine::Rect UIManager::getDisplayRect() {
    return computeDisplayRect();
}

// The offsets count from the top edge, so a negative y moves the node down into the screen. For a
// visible area of 750 x 1500 at 0, 0, an offset of 0, -20 gives 375, 1480.
void UIManager::setPositionTopCenter(engine::Node* node, int x, int y) {
    if (!node) return;
    // The node stands in the scene, whose visible area is the whole screen.
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    node->setPosition(origin.x + float(x) + visible.width * 0.5f, origin.y + float(y) + visible.height);
}

void UIManager::setPositionBottomCenter(engine::Node* node, int x, int y) {
    if (!node) return;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    node->setPosition(origin.x + float(x) + visible.width * 0.5f, origin.y + float(y));
}

engine::Vec2 UIManager::getCenter() {
    auto* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
}

void UIManager::setCenter(engine::Node* node) {
    if (node) node->setPosition(getCenter());
}

void UIManager::setCenterBottom(engine::Node* node) {
    if (!node) return;
    auto* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    node->setPosition(origin.x + director->getVisibleSize().width * 0.5f, origin.y);
}

// A fixed height, whatever the screen. The extra height of a tall screen is not included;
// getTopPartGap gives that.
void UIManager::setTop(engine::Node* node) {
    if (node) node->setPosition(0, getTopY());
}

engine::Size UIManager::getTopPartGap() {
    if (!cachedGap) {
        engine::View* view = engine::Director::getInstance()->getView();
        engine::Size design = view ? view->getRequestedDesignSize() : engine::Size(750, 1334);
        const engine::Rect& rect = displayRect();
        // The right edges coincide, so the width is 0. For a window 1500 high the top edge is at
        // -83 + 1500 = 1417, which is 83 above 1334. On a screen squatter than the design the
        // height is negative and pulls parts down.
        cachedGap = engine::Size(rect.getMaxX() - design.width, rect.getMaxY() - design.height);
    }
    return *cachedGap;
}

void UIManager::adjustPositionTop(UiAnime* player, const std::string& part) {
    if (!player) return;
    engine::Size gap = getTopPartGap();
    player->setPartOffset(part, {gap.width, gap.height});
}

void UIManager::adjustPositionBottom(UiAnime* player, const std::string& part) {
    // The rect's origin is the bottom gap with its sign already right: 0, -83 for a window 1500
    // high moves the part down to the real bottom edge.
    if (player) player->setPartOffset(part, displayRect().origin);
}

void UIManager::fillScreenHeight(UiAnime* player, const std::string& part, const std::string& dataKey,
                                 const std::string& cellMap, const std::string& cell, float scale) {
    if (!player || !player->hasPart(part)) return;
    const float screenHeight = getDisplayWindowSize().height;
    engine::Sprite* picture = engine::AnimePlayer::createCellSprite(dataKey, cellMap, cell);
    if (!picture) return;
    const float height = picture->getContentSize().height * scale;
    // A height of 0 or less must not reach the division below. A picture that already covers the
    // screen needs no copy.
    if (height <= 0 || screenHeight <= height) return;
    // The part's own cell stays under the copy, which covers it.
    picture->setScale(scale * screenHeight / height);
    player->addChildNode(part, picture);
}

engine::Color3B UIManager::getColor(int index) {
    if (index < 0 || index >= int(std::size(PALETTE))) return {0, 0, 0};
    return PALETTE[index];
}

// The result tells whether the id has an icon, also when the player is null, so a caller can use
// it as a plain test.
bool UIManager::changeGardeningMaterialIcon(UiAnime* player, const std::string& part, int materialId) {
    for (const MaterialIcon& icon : MATERIAL_ICONS) {
        if (icon.id != materialId) continue;
        if (player) player->setPartCell(part, "ui_gifticon", icon.cell);
        return true;
    }
    return false;
}

void UIManager::setScoreupBonusGauge(UiAnime* player, int points, bool withEffect) {
    if (!player) return;
    constexpr int MAX = EventInfo::MAX_SCORE_BONUS_POINT;
    if (!withEffect) {
        player->setPartVisible("eff_score-bonus_point", false);
        player->setPartVisible("eff_score-bonus_all", false);
    } else if (points < MAX) {
        // Whole points, as the marker steps along the bar.
        const int x = points * SCORE_BONUS_BAR_WIDTH / MAX - SCORE_BONUS_BAR_WIDTH / 2;
        // The offset counts from the middle of the bar: 0 points give -340, a quarter of MAX gives
        // 170 - 340 = -170, half gives 0. The multiplication has to come first, as whole-number
        // division of points by MAX would be 0 all along the bar.
        player->setPartOffset("eff_score-bonus_point", {float(x), 0});
        playNestedOnce(player, "eff_score-bonus_point");
    } else {
        playNestedOnce(player, "eff_score-bonus_all");
    }
    player->setPartVisible("ui_fes_txt_s-bonus_none", points < 1);
    player->setPartVisible("ui_fes_txt_s-bonus_act", points > 0);

    // Compared with the part numbers 1 to 5 below; a value outside them leaves every step unlit.
    const int step = EventInfo::getFestScoreBonusIndex(points);
    for (int i = 1; i <= 5; ++i) {
        const bool active = i == step;
        const std::string timePart = printed("set_scoreup-bonus_time_%d", i);
        player->setPartVisible(printed("ui_fes_s-bonus_act_%d", i), active);
        player->setPartVisible(printed("ui_fes_s-bonus_num_a_%d", i), active);
        player->setPartVisible(timePart, active);
        player->setPartVisible(printed("ui_fes_s-bonus_bar_mask_%d", i), false);
        // From here on only the active step is handled, so the time and the marker are set for one
        // step at most.
        if (!active) continue;
        if (UiAnime* time = player->playerOfPart(timePart)) setTimeCell(time->playerOfPart("num_time_1"), points);
        const int length = EventInfo::getScoreupBonusPartMaxTime(i);
        // The marker's offset shrinks with the time left: with half of step 1's time left it is
        // 204 / 2 = 102. A step of length 0 would divide by zero, so it gets 0.
        const int x =
            length == 0 ? 0 : EventInfo::getScoreupBonusPartTime(points) * SCORE_BONUS_STEP_WIDTH[i - 1] / length;
        player->setPartOffset(timePart, {float(x), 0});
    }

    UiPart* bar = player->getNullPartSprite("ui_fes_s-bonus_bar");
    if (!bar) return;
    // The gauge is kept as a named child of the bar, so later calls find it and only set its
    // value.
    auto* gauge = dynamic_cast<GaugeSprite*>(bar->getChildByName("gauge"));
    if (!gauge) {
        gauge = GaugeSprite::createWithCell("ui_menu_stage_02_fes", "ui_fes_bonus", "ui_fes_s-bonus_bar",
                                            "ui_fes_s-bonus_bar_mask");
        if (!gauge) return;
        gauge->setName("gauge");
        bar->addChild(gauge);
    }
    // The cast keeps the fraction; between two ints the result would be 0 until MAX is reached.
    gauge->setGauge(float(points) / MAX);
}

void UIManager::setTimeCell(UiAnime* player, int points) {
    if (!player) return;
    NumberSpriteCell* cell = NumberSpriteCell::createWithFormat(player, "ui_num_w_time_%d", "ui_num_b_time_%d");
    if (!cell) return;
    cell->numberType = NumberSprite::TYPE_4;
    cell->nameMode = NumberSpriteCell::NAME_POSITION;
    cell->minDigits = 3;
    const int seconds = EventInfo::getScoreupBonusPartTime(points);
    // Minutes go into the hundreds, so the digits read as minutes and seconds: 60 s give 100, and
    // 45 s give 45, for which three digits are requested above.
    cell->setNumber(seconds / 60 * 100 + seconds % 60);
    player->addChild(cell);
}

UiAnime* UIManager::getOtomoFormationPlayer(UiAnime* player, int mipoId) {
    if (!player) return nullptr;
    std::string part;
    // All four slots are hidden first, so that a slot shown for an earlier piece does not stay
    // beside the new one.
    for (int i = 1; i <= 4; ++i) {
        part = printed("otomoset_ro_%d", i);
        player->setPartVisible(part, false);
    }
    int slot = GameManager::getInstance()->getMipoInfo()->getFormationId(mipoId);
    part = printed("otomoset_ro_%d", slot);
    player->setPartVisible(part, true);
    return player->playerOfPart(part);
}

void UIManager::getMipoSetAnimeType(int kind, int& first, int& second, int& rest) {
    pose(SET_POSE, kind, first, second, rest);
}
void UIManager::getMipoStopAnimeType(int kind, int& first, int& second, int& rest) {
    pose(STOP_POSE, kind, first, second, rest);
}
void UIManager::getMipoSelectedAnimeType(int kind, int& first, int& second, int& rest) {
    pose(SELECTED_POSE, kind, first, second, rest);
}
void UIManager::getMipoInbisibleAnimeType(int kind, int& first, int& second, int& rest) {
    pose(INVISIBLE_POSE, kind, first, second, rest);
}
void UIManager::getMipoWaitAnimeType(int kind, int& first, int& second, int& rest) {
    pose(WAIT_POSE, kind, first, second, rest);
}
