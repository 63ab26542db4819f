// How a piece turns a motion kind into a motion: the project to load, the motion's name by kind, piece kind
// and flow, the two kinds that only hold a tap frame, the button's height, and the part swaps that dress the
// placeholder parts with the piece's own character, glow and special looks.
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerMipoData.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "UI/UiPart.h"
#include "Util/CommonUtil.h"

namespace {

// The first four keys name the projects that setSsbpData loads. A motion name from getAnmName is
// looked up in the loaded project, so a name added there needs a matching choice here, or the
// player searches the wrong data.
const char* const CH_PUZZLE = "ch_puzzle";
const char* const EF_PUZZLE_ITEM = "ef_puzzle_item";
const char* const UI_MPLIST = "ui_mplist";
const char* const CH_MENU = "ch_menu";
// Cells of DUMMY_MAP are drawn from a texture that changePartCell swaps for the piece's own
// character, so a cell such as ch_0000_r looks different on each piece. COMMON_MAP keeps its
// texture in this code and holds the item art shared by all characters.
const char* const DUMMY_MAP = "ch_dummy";
const char* const COMMON_MAP = "ch_common";

// Tells whether a kind's own ANIME_DELETE motion lives in the item project. Normal, walking and
// item-made kinds are expected to answer false and stay with CH_PUZZLE.
bool isSpecialOrCombo(GimmickId g) {
    return isSpecialPieceId(g) || MipoBase::isComboMipoId(g);
}

// The collection-list poses 30 to 44, in kind order.
const char* const MPLIST_POSES[] = {"inbisible_1_l", "inbisible_1_r", "inbisible_2_r", "selected_1_l", "selected_1_r",
                                    "selected_2_r",  "set_1_l",       "set_1_r",       "set_2_r",      "stop_1_l",
                                    "stop_1_r",      "stop_2_r",      "wait_1_l",      "wait_1_r",     "wait_2_r"};

// One motion name for each family of piece kinds. Both walking kinds have a slot of their own;
// every remaining kind, specials and combinations included, falls into the last one.
struct ByPieceKind {
    const char* walking;    // 11
    const char* propeller;  // 21
    const char* other;
};

// The pattern must hold exactly one %s, which takes the facing letter: "ch_0000_%s_glow" with "l"
// gives ch_0000_l_glow.
std::string cellName(const char* pattern, const std::string& f) {
    return printed(pattern, f.c_str());
}

}  // namespace

// --- Motion names ------------------------------------------------------------------------------------------------

const std::string& Mipo::getAnmName(EAnimeType type, int&) {
    // Motion names follow the raw turn flag, while the cells follow facingLetter. The two can
    // differ on purpose: a held piece with the flag set gets the flipped motion name but
    // right-facing cells.
    const bool turned = isTurned();
    const bool rainbow = gimmickId == GIMMICK_RAINBOW;
    // Returns a string by value because the table passed in is a temporary that is gone once the
    // statement ends.
    auto byKind = [this](const ByPieceKind& k) -> std::string {
        return gimmickId == GIMMICK_WALKING_1 ? k.walking : gimmickId == GIMMICK_WALKING_2 ? k.propeller : k.other;
    };
    auto pair = [turned](const char* normal, const char* flipped) { return std::string(turned ? flipped : normal); };
    // Draws anew on each call, so asking twice for the same kind can give two different names. A
    // caller that needs the name again should keep the first answer. Since the result is the
    // animeName member by reference, a later call also changes what an earlier reference reads.
    auto random = [](const char* a, const char* b) { return std::string(CommonUtil::RandomBool() ? a : b); };
    switch (type) {
        // Both kinds share a motion; they differ in changePartCell, which gives ANIME_STOP_PLAIN
        // the texture without the score-up look.
        case ANIME_STOP:
        case ANIME_STOP_PLAIN:
            animeName =
                byKind({"ch_mainly_anm/ch_mainly_stop", "ch_mainly_propeller_anm/ch_mainly_stop", "ch_anm/ef_ch_stop"});
            break;
        case ANIME_WAIT:
            if (gimmickId == GIMMICK_WALKING_1)
                animeName = pair("ch_mainly_anm/ch_mainly_wait_r", "ch_mainly_anm/ch_mainly_wait_l");
            else if (gimmickId == GIMMICK_WALKING_2)
                animeName =
                    pair("ch_mainly_propeller_anm/ch_mainly_wait_r", "ch_mainly_propeller_anm/ch_mainly_wait_l");
            else
                animeName = random("ch_anm/ef_ch_wait_1", "ch_anm/ef_ch_wait_2");
            break;
        case ANIME_APPEAR:
            // The walking kinds have a single appear motion, the others two to choose from. The
            // empty third name would be used only for a walking id that is neither
            // GIMMICK_WALKING_1 nor GIMMICK_WALKING_2, so a new walking kind has to be added to
            // byKind as well.
            if (isWalking())
                animeName = byKind({"ch_mainly_anm/ch_mainly_appear", "ch_mainly_propeller_anm/ch_mainly_appear", ""});
            else
                animeName = random("ch_anm/ef_ch_appear_1", "ch_anm/ef_ch_appear_2");
            break;
        // Unlike ANIME_APPEAR, non-walking pieces borrow the walking motion here and nothing is
        // random, so pieces of one family all start with the same motion.
        case ANIME_START_APPEAR:
            animeName = byKind({"ch_mainly_anm/ch_mainly_appear", "ch_mainly_propeller_anm/ch_mainly_appear",
                                "ch_mainly_anm/ch_mainly_appear"});
            break;
        case ANIME_PUSHED:
            if (isWalking())
                animeName = byKind({"ch_mainly_anm/ch_mainly_pushed", "ch_mainly_propeller_anm/ch_mainly_pushed", ""});
            else
                animeName = random("ch_anm/ef_ch_pushed_1", "ch_anm/ef_ch_pushed_2");
            break;
        case ANIME_SURPRISED:
            if (isWalking())
                animeName =
                    byKind({"ch_mainly_anm/ch_mainly_surprised", "ch_mainly_propeller_anm/ch_mainly_surprised", ""});
            else
                animeName = random("ch_anm/ef_ch_surprised_1", "ch_anm/ef_ch_surprised_2");
            break;
        // The turn flag already holds the new direction when the first half is named. For a turn
        // to the left, the flag is set, so this half is turn_l_1 drawn with the "r" cells, and
        // ANIME_TURN_2 is turn_l_2 drawn with the "l" cells. Setting the flag between the halves
        // instead would give the first half the wrong name and the wrong cells.
        case ANIME_TURN_1:
            animeName = byKind(
                {turned ? "ch_mainly_anm/ch_mainly_turn_l_1" : "ch_mainly_anm/ch_mainly_turn_r_1",
                 turned ? "ch_mainly_propeller_anm/ch_mainly_turn_l_1" : "ch_mainly_propeller_anm/ch_mainly_turn_r_1",
                 turned ? "ch_anm/ef_ch_turn_l_1" : "ch_anm/ef_ch_turn_r_1"});
            break;
        case ANIME_TURN_2:
            animeName = byKind(
                {turned ? "ch_mainly_anm/ch_mainly_turn_l_2" : "ch_mainly_anm/ch_mainly_turn_r_2",
                 turned ? "ch_mainly_propeller_anm/ch_mainly_turn_l_2" : "ch_mainly_propeller_anm/ch_mainly_turn_r_2",
                 turned ? "ch_anm/ef_ch_turn_l_2" : "ch_anm/ef_ch_turn_r_2"});
            break;
        case ANIME_DARK:
            animeName = byKind({"ch_mainly_anm/ch_mainly_dark", "ch_mainly_propeller_anm/ch_mainly_dark",
                                rainbow ? "ch_anm/ef_ch_dark_rainbow" : "ch_anm/ef_ch_dark"});
            break;
        // Only the propeller piece has a jump of its own; the other walking piece jumps with the
        // common motion.
        case ANIME_JUMP:
            animeName = byKind({"ch_anm/ef_ch_jump", "ch_mainly_propeller_anm/ch_mainly_jump", "ch_anm/ef_ch_jump"});
            break;
        case ANIME_MISSION_CHANGE:
            animeName = byKind(
                {"ch_anm_mission/ch_sub_change", "ch_anm_mission_pr/ch_sub_change", "ch_anm_mission/ch_sub_change"});
            break;
        case ANIME_DELETE_2:
            animeName = "ef_del_ch/ef_del_ch_02";
            break;
        // Always the first variant, whatever the piece kind, where ANIME_SURPRISED picks at random
        // and has walking versions. ANIME_PUSHED_1 relates to ANIME_PUSHED in the same way.
        case ANIME_SURPRISED_1:
            animeName = "ch_anm/ef_ch_surprised_1";
            break;
        case ANIME_PUSHED_1:
            animeName = "ch_anm/ef_ch_pushed_1";
            break;
        case ANIME_CHANGE:
            animeName = "ch_anm/ef_ch_change";
            break;
        case ANIME_TAP:
            animeName = rainbow ? "ch_anm/ef_ch_tap_rainbow" : "ch_anm/ef_ch_tap";
            break;
        case ANIME_GUIDE_1:
            animeName = "ch_guide/ch_guide_01";
            break;
        case ANIME_GUIDE_2:
            animeName = rainbow ? "ch_guide/ch_guide_rainbow" : "ch_guide/ch_guide_02";
            break;
        case ANIME_LOCK:
            animeName = "ch_anm_sub_lock/anm_sub_lock";
            break;
        case ANIME_CHANGE_OUT:
            animeName = "ef_del_ch/ef_del_ch_item_1";
            break;
        case ANIME_EFFECT_CHANGE_IN:
            animeName = "ef_del_over/ef_del_over_item_2";
            break;
        case ANIME_EFFECT_RAINBOW_CHANGE:
            animeName = "ef_used_rainbow_change/ef_used_rainbow_change";
            break;
        case ANIME_EFFECT_RAINBOW_DELETE:
            animeName = "ef_used_rainbow_del/ef_used_rainbow_del";
            break;
        case ANIME_JUMP_FADE:
            animeName = "ch_anm/ef_ch_jump_fade";
            break;
        // The same motion as the pose stop_1_r. What hides the piece is changePartCell, which
        // turns off the body and shadow parts for this kind.
        case ANIME_MPLIST_HIDE:
            animeName = "ch_anm_mplist/stop_1_r";
            break;
        case ANIME_FOOTER_WAIT:
            // Footer motions are numbered from 1 and slots from 0, so slot 0 plays
            // ch_footer_wait_1 and slot 2 plays ch_footer_wait_3.
            animeName = printed("ch_footer/ch_footer_wait_%d", myMipoIndex() + 1);
            break;
        case ANIME_FOOTER_GLOW:
            animeName = printed("ch_footer/ch_footer_glow_%d", myMipoIndex() + 1);
            break;
        case ANIME_BOOK_GAINED:
            animeName = "ch_mplist_book/mipo_gained";
            break;
        case ANIME_BOOK_UNGAINED:
            animeName = "ch_mplist_book/mipo_ungained";
            break;
        case ANIME_BOOK_DRAG:
            animeName = "ch_mplist_book/mipo_drug";
            break;
        case ANIME_STOP_GLOW:
            animeName = rainbow ? "ch_anm/ef_ch_tap_rainbow" : "ch_anm/ef_ch_stop_glow";
            break;
        case ANIME_MPLIST_WAIT_GACHA:
            animeName = "ch_anm_mplist/wait_gacha";
            break;
        case ANIME_GACHA_OPEN:
            animeName = "ch_gacha_2/ch_gacha_open";
            break;
        case ANIME_GACHA_WAIT:
            animeName = "ch_gacha_2/ch_gacha_wait";
            break;
        case ANIME_FADE:
            animeName = rainbow ? "ch_anm/ef_ch_fade_rainbow" : "ch_anm/ef_ch_fade";
            break;
        case ANIME_WARP_IN:
            animeName = "ch_anm/ef_ch_in";
            break;
        case ANIME_WARP_OUT:
            animeName = "ch_anm/ef_ch_out";
            break;
        case ANIME_DONUT_RELEASE:
            animeName = "ef_del_ch/del_00501";
            break;
        case ANIME_DELETE:
            switch (gimmickId) {
                case GIMMICK_NORMAL:
                case GIMMICK_ITEM_SNOW_DRUM:
                case GIMMICK_ITEM_RAINBOW_DRUM:
                    // During an ongoing mission these pieces leave with motion 03, but a running
                    // tutorial keeps the ordinary 01 even then.
                    animeName = isMissionOngoing() && !board_context::tutorialPlaying() ? "ef_del_ch/ef_del_ch_03"
                                                                                        : "ef_del_ch/ef_del_ch_01";
                    break;
                case GIMMICK_CIRCLE:
                    animeName = "ef_use_item/ef_use_item_circle";
                    break;
                // The two line motions are shared by both line kinds: a turned vertical line plays
                // the motion of an unturned horizontal one. The same holds for the rainbow lines
                // below.
                case GIMMICK_LINE_V:
                    animeName = pair("ef_use_item/ef_use_item_line_1", "ef_use_item/ef_use_item_line_2");
                    break;
                case GIMMICK_LINE_H:
                    animeName = pair("ef_use_item/ef_use_item_line_2", "ef_use_item/ef_use_item_line_1");
                    break;
                case GIMMICK_RAINBOW:
                    animeName = "ef_use_item/ef_use_item_rainbow";
                    break;
                case GIMMICK_COMBI_CROSS:
                    animeName = "ef_use_item/ef_use_item_crossline";
                    break;
                case GIMMICK_COMBI_BIG_CIRCLE:
                    animeName = "ef_use_item/ef_use_item_bigcircle";
                    break;
                case GIMMICK_COMBI_BIG_CROSS:
                    animeName = "ef_use_item/ef_use_item_circleline";
                    break;
                case GIMMICK_COMBI_RAINBOW_CIRCLE:
                    animeName = "ef_use_item/ef_use_item_rainbowcircle";
                    break;
                case GIMMICK_COMBI_BIG_WAVE:
                    animeName = "ef_use_item/ef_use_item_rainbowdouble";
                    break;
                case GIMMICK_COMBI_RAINBOW_LINE_V:
                    animeName = pair("ef_use_item/ef_use_item_rainbowline_1", "ef_use_item/ef_use_item_rainbowline_2");
                    break;
                case GIMMICK_COMBI_RAINBOW_LINE_H:
                    animeName = pair("ef_use_item/ef_use_item_rainbowline_2", "ef_use_item/ef_use_item_rainbowline_1");
                    break;
                default:
                    break;  // no motion of its own: the last one plays again
            }
            break;
        case ANIME_EFFECT_DELETE_OVER:
            switch (gimmickId) {
                case GIMMICK_CIRCLE:
                case GIMMICK_COMBI_RAINBOW_CIRCLE:
                    animeName = "ef_use_item_over_circle/ef_use_item_over_circle";
                    break;
                // The numbering runs opposite to that of ANIME_DELETE. An unturned vertical line
                // plays ef_use_item_line_1 on the main player and ef_use_item_over_line_2 on the
                // effect player, so the pairs must not be made alike.
                case GIMMICK_LINE_V:
                case GIMMICK_COMBI_RAINBOW_LINE_V:
                    animeName = pair("ef_use_item_over_line/ef_use_item_over_line_2",
                                     "ef_use_item_over_line/ef_use_item_over_line_1");
                    break;
                case GIMMICK_LINE_H:
                case GIMMICK_COMBI_RAINBOW_LINE_H:
                    animeName = pair("ef_use_item_over_line/ef_use_item_over_line_1",
                                     "ef_use_item_over_line/ef_use_item_over_line_2");
                    break;
                case GIMMICK_RAINBOW:
                    animeName = "ef_use_item_over_rainbow/over_rainbow";
                    break;
                case GIMMICK_COMBI_CROSS:
                    animeName = "ef_use_item_over_crossline/ef_use_item_over_crossline";
                    break;
                case GIMMICK_COMBI_BIG_CIRCLE:
                    animeName = "ef_use_item_over_bigcircle/ef_use_item_over_bigcircle";
                    break;
                case GIMMICK_COMBI_BIG_CROSS:
                case GIMMICK_ITEM_SNOW_DRUM:
                    animeName = "ef_use_item_over_circleline/ef_use_item_over_circleline";
                    break;
                case GIMMICK_COMBI_BIG_WAVE:
                    animeName = "ef_use_item_over_rainbow/over_rainbowdouble";
                    break;
                default:
                    animeName = "ef_del_over/ef_del_over_01";
            }
            break;
        // Chosen by subGimmickId, not by the piece's present kind, because the motion depends on
        // what is being made. Only combinations have a motion of their own; every other result
        // shares ef_del_ch_item_2, and changePartCell puts the right item into it.
        case ANIME_CHANGE_IN:
            switch (subGimmickId) {
                case GIMMICK_COMBI_CROSS:
                    animeName = "ef_make_bigitem/ef_make_item_crossline";
                    break;
                case GIMMICK_COMBI_BIG_CIRCLE:
                    animeName = "ef_make_bigitem/ef_make_item_bigcircle";
                    break;
                case GIMMICK_COMBI_BIG_CROSS:
                    animeName = "ef_make_bigitem/ef_make_item_circleline";
                    break;
                case GIMMICK_COMBI_RAINBOW_CIRCLE:
                    animeName = "ef_make_bigitem/ef_make_item_rainbowcircle";
                    break;
                case GIMMICK_COMBI_BIG_WAVE:
                    animeName = "ef_make_bigitem/ef_make_item_rainbowdouble";
                    break;
                case GIMMICK_COMBI_RAINBOW_LINE_V:
                    animeName = pair("ef_make_bigitem/ef_make_item_rainbowline_1",
                                     "ef_make_bigitem/ef_make_item_rainbowline_2");
                    break;
                case GIMMICK_COMBI_RAINBOW_LINE_H:
                    animeName = pair("ef_make_bigitem/ef_make_item_rainbowline_2",
                                     "ef_make_bigitem/ef_make_item_rainbowline_1");
                    break;
                default:
                    animeName = "ef_del_ch/ef_del_ch_item_2";
            }
            break;
        default:
            // The offset from the first pose is the index into MPLIST_POSES, so the table must
            // follow the order of the kinds without gaps. With the poses running from 30 to 44,
            // kind 30 reads entry 0, inbisible_1_l, and kind 44 reads entry 14, wait_2_r. A kind
            // inserted into the range needs an entry at the same place.
            if (type >= ANIME_MPLIST_INVISIBLE_1L && type <= ANIME_MPLIST_WAIT_2R)
                animeName = std::string("ch_anm_mplist/") + MPLIST_POSES[type - ANIME_MPLIST_INVISIBLE_1L];
            // Every other kind has no piece motion and keeps the name held.
            break;
    }
    return animeName;
}

// --- Projects ------------------------------------------------------------------------------------------------------

void Mipo::setSsbpData(EAnimeType type) {
    // A missing player trips the assertion; where assertions do not stop the program, the call
    // leaves everything as it was. The same goes for the effect player below.
    auto onMain = [this](const char* key) {
        ENGINE_ASSERT(mainPlayer, "setSsbpData: no main player");
        if (!mainPlayer) return;
        mainPlayer->setData(key);
    };
    auto onEffect = [this](const char* key) {
        ENGINE_ASSERT(effectPlayer, "setSsbpData: no effect player");
        if (!effectPlayer) return;
        effectPlayer->setData(key);
    };
    switch (type) {
        case ANIME_DELETE:
            // Must agree with the ANIME_DELETE names: the ef_use_item motions of specials and
            // combinations are taken from the item project, the ef_del_ch motions of normal and
            // drum pieces from CH_PUZZLE.
            onMain(isSpecialOrCombo(gimmickId) ? EF_PUZZLE_ITEM : CH_PUZZLE);
            return;
        case ANIME_CHANGE_IN:
            // Follows subGimmickId like the motion name does. Making a combination plays an
            // ef_make_bigitem motion from the item project; making a plain special piece plays
            // ef_del_ch_item_2 from CH_PUZZLE.
            onMain(isComboMipoId(subGimmickId) ? EF_PUZZLE_ITEM : CH_PUZZLE);
            return;
        case ANIME_EFFECT_DELETE_OVER:
            // The snow drum differs between the two players. Its ANIME_DELETE comes from
            // CH_PUZZLE, but its effect is ef_use_item_over_circleline, shared with the big cross,
            // and so needs the item project.
            onEffect(isSpecialOrCombo(gimmickId) || gimmickId == GIMMICK_ITEM_SNOW_DRUM ||
                             gimmickId == GIMMICK_ITEM_RAINBOW_DRUM
                         ? EF_PUZZLE_ITEM
                         : CH_PUZZLE);
            return;
        case ANIME_EFFECT_CHANGE_IN:
            onEffect(CH_PUZZLE);
            return;
        case ANIME_EFFECT_RAINBOW_CHANGE:
        case ANIME_EFFECT_RAINBOW_DELETE:
            onEffect(EF_PUZZLE_ITEM);
            return;
        // These kinds load nothing, and the player keeps the project it already has.
        case ANIME_HEADER_STOP:
        case ANIME_NONE:
        case ANIME_MOVE_1:
        case ANIME_MOVE_2:
            return;
        case ANIME_FOOTER_WAIT:
        case ANIME_FOOTER_GLOW:
        case ANIME_MISSION_CHANGE:
            onMain(CH_MENU);
            return;
        default:
            break;
    }
    // The tests from here on compare positions in the enumeration. A kind added inside one of
    // these ranges silently takes over its project, and one added after ANIME_STOP_PLAIN loads
    // none unless the switch above handles it.
    if ((type >= ANIME_ACTION && type <= ANIME_STAY_WAIT) || type > ANIME_STOP_PLAIN) return;
    // The list poses, book and gacha motions are all found in UI_MPLIST. Whatever is left after
    // this test is a board motion and comes from CH_PUZZLE.
    if ((type >= ANIME_MPLIST_INVISIBLE_1L && type <= ANIME_MPLIST_HIDE) ||
        (type >= ANIME_BOOK_GAINED && type <= ANIME_BOOK_DRAG) ||
        (type >= ANIME_MPLIST_WAIT_GACHA && type <= ANIME_GACHA_WAIT)) {
        onMain(UI_MPLIST);
        return;
    }
    onMain(CH_PUZZLE);
}

// --- Starting a motion -----------------------------------------------------------------------------------------------

int Mipo::playMipoAnimeCore(EAnimeType type, UiAnime* player, const std::string& name, int loop, int startFrame,
                            int endFrame) {
    // For any kind but the normal one the name, loop and frame range passed in are ignored. The
    // tap motion is started with both start and end at frame 4, which freezes the piece on that
    // frame. The caller still gets its own startFrame back, not 4.
    if ((type == ANIME_DELETE_2 || type == ANIME_CHANGE_OUT) && gimmickId != GIMMICK_NORMAL) {
        // Special pieces hold the glowing frame of their tap instead.
        MipoBase::playMipoAnimeCore(
            type, player, gimmickId == GIMMICK_RAINBOW ? "ch_anm/ef_ch_tap_rainbow" : "ch_anm/ef_ch_tap", 1, 4, 4);
        return startFrame;
    }
    // A directional score-up effect faces the piece's way, so it is built again for the second
    // half of a turn, when the piece shows its new side. The old player is cleared first, because
    // the assignment overwrites the pointer to it. The new one is only created by
    // makeScoreupPlayer and has to be added here.
    if (type == ANIME_TURN_2 && scoreUpSkillMipoId != -1 && scoreUpEffectDirectional) {
        clearScoreUpSkillEffect();
        scoreUpEffectPlayer = makeScoreupPlayer(true, true);
        if (scoreUpEffectPlayer) addChild(scoreUpEffectPlayer);
    }
    // The base class's return value is dropped; callers get back the start frame they asked for.
    MipoBase::playMipoAnimeCore(type, player, name, loop, startFrame, endFrame);
    return startFrame;
}

// The footer motion for each slot has its own height: 84 units per slot above a base of 35, so
// slot 0 gives 35 and slot 2 gives 35 + 168 = 203. The list poses up to ANIME_MPLIST_STOP_2R share
// 41, while the list's ordinary wait poses after them get 0.
float Mipo::getButtonSpriteOffsetY(EAnimeType type) {
    if ((type >= ANIME_MPLIST_INVISIBLE_1L && type <= ANIME_MPLIST_STOP_2R) || type == ANIME_MPLIST_WAIT_GACHA)
        return 41.0f;
    if (type == ANIME_FOOTER_WAIT || type == ANIME_FOOTER_GLOW) return 35.0f + 84.0f * float(myMipoIndex());
    return 0.0f;
}

// Never negative, so the footer number made from it starts at 1 and the button offset at 35. Both
// a missing record and a negative stored index count as slot 0.
int Mipo::myMipoIndex() const {
    // Only the player's own pieces stand in the footer; any other piece takes the first slot.
    const PlayerMipoData* record = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(getMipoId());
    return record && record->myMipoIndex >= 0 ? record->myMipoIndex : 0;
}

// --- Part swaps
// --------------------------------------------------------------------------------------------------------

std::string Mipo::facingLetter(EAnimeType type) const {
    // List poses carry their side in the kind itself, so the turn flag and a holding gimmick have
    // no say in them.
    switch (type) {
        case ANIME_MPLIST_INVISIBLE_1R:
        case ANIME_MPLIST_INVISIBLE_2R:
        case ANIME_MPLIST_SELECTED_1R:
        case ANIME_MPLIST_SELECTED_2R:
        case ANIME_MPLIST_SET_1R:
        case ANIME_MPLIST_SET_2R:
        case ANIME_MPLIST_STOP_1R:
        case ANIME_MPLIST_STOP_2R:
        case ANIME_MPLIST_WAIT_1R:
        case ANIME_MPLIST_WAIT_2R:
            return "r";
        case ANIME_MPLIST_INVISIBLE_1L:
        case ANIME_MPLIST_SELECTED_1L:
        case ANIME_MPLIST_SET_1L:
        case ANIME_MPLIST_STOP_1L:
        case ANIME_MPLIST_WAIT_1L:
            return "l";
        case ANIME_TURN_1:
            // The first half still faces the way the piece faced before the turn.
            return isTurned() ? "r" : "l";
        default:
            if (!isTurned()) return "r";
            // A held piece is drawn facing right even though its flag says left, and the flag
            // itself stays as it is, so the piece shows its left side again once it is no longer
            // held. The donut release is excepted because there the piece is coming free and shows
            // its true side.
            if (type != ANIME_DONUT_RELEASE && isHeld()) return "r";
            return "l";
    }
}

namespace {

// Part names differ from one motion to the next, although they stand for the same thing. The
// defaults suit most motions; partNamesFor replaces those that a motion spells differently. The
// second glow part, glow2, keeps its default in every case.
struct PartNames {
    std::string body = "ch_dummy";
    std::string glow = "ch_dummy_r_glow";
    std::string glow2 = "ch_glow_dummy_add";
    std::string item = "ch_item_dummy";
    std::string rainbow = "ch_item_rainbow_dummy_r";
};

// Motions whose glow part is called ch_glow_dummy for every piece kind. A kind left out of this
// list falls back on ch_dummy_r_glow unless partNamesFor finds another rule for it.
bool usesGlowDummy(MipoBase::EAnimeType t) {
    switch (t) {
        case MipoBase::ANIME_STOP:
        case MipoBase::ANIME_WAIT:
        case MipoBase::ANIME_APPEAR:
        case MipoBase::ANIME_START_APPEAR:
        case MipoBase::ANIME_PUSHED:
        case MipoBase::ANIME_SURPRISED:
        case MipoBase::ANIME_SURPRISED_1:
        case MipoBase::ANIME_TURN_1:
        case MipoBase::ANIME_TURN_2:
        case MipoBase::ANIME_GUIDE_1:
        case MipoBase::ANIME_GUIDE_2:
        case MipoBase::ANIME_JUMP:
        case MipoBase::ANIME_JUMP_FADE:
        case MipoBase::ANIME_GROWTH:
        case MipoBase::ANIME_STOP_PLAIN:
            return true;
        default:
            return false;
    }
}

// Works out which parts a motion has from the motion kind, the piece's kind and the kind being
// made. For ANIME_TAP, a walking piece gets the glow part ch_glow_dummy, a rainbow
// ch_item_common_glow, and a circle the default ch_dummy_r_glow, since each of these plays or
// dresses the tap differently.
PartNames partNamesFor(MipoBase::EAnimeType t, GimmickId g, int subGimmickId) {
    PartNames n;
    const bool footer = t == MipoBase::ANIME_FOOTER_WAIT || t == MipoBase::ANIME_FOOTER_GLOW;
    // The footer's body part is spelled with a capital CH, its glow part with small letters. The
    // footer case in changePartCell uses the same two spellings.
    if (footer) n.body = "CH_dummy_l_1";
    const bool deleteOrHold = t == MipoBase::ANIME_DELETE_2 || t == MipoBase::ANIME_CHANGE_OUT;
    const bool walkingGlow = t == MipoBase::ANIME_TAP || t == MipoBase::ANIME_DARK || t == MipoBase::ANIME_FADE;
    if (usesGlowDummy(t) || (deleteOrHold && g == GIMMICK_NORMAL) || (walkingGlow && isWalkingId(g)))
        n.glow = "ch_glow_dummy";
    else if ((deleteOrHold || walkingGlow) && g == GIMMICK_RAINBOW)
        n.glow = "ch_item_common_glow";
    else if (footer)
        n.glow = "ch_dummy_l_glow_1";
    // When a combination is made, the item part shows the piece as it was before, hence another
    // part name than for a plain special piece, where the same field holds the new item.
    const bool makesCombo = t == MipoBase::ANIME_CHANGE_IN && MipoBase::isComboMipoId(subGimmickId);
    if (makesCombo) n.item = "item_before_dummy";
    if (t == MipoBase::ANIME_DELETE || makesCombo) n.rainbow = "ch_item_rainbow_dummy";
    return n;
}

}  // namespace

// A piece without a cell, or one that can move, is never held. An outer gimmick stops holding as
// soon as it has an FID_ON_DELETING callback, so the piece can turn to its real side while the
// gimmick is still being deleted.
bool Mipo::isHeld() const {
    if (!mipoCell || isMovable()) return false;
    MipoBase* outer = outerGimmickOfCell();
    return outer && !outer->hasCallback(FID_ON_DELETING);
}

// Puts the picture of a special kind on one part; any other kind leaves the part untouched. The
// main player is used without a check, so it must exist, as changePartCell makes sure before
// coming here.
void Mipo::showItemLook(GimmickId kind, const std::string& part, const std::string& f) {
    switch (kind) {
        case GIMMICK_CIRCLE:
            mainPlayer->setPartCell(part, COMMON_MAP, "ch_item_circle");
            break;
        // Both line kinds share two cells and swap them when the piece turns: a vertical line
        // facing left uses ch_item_line_turn, the same cell as a horizontal line facing right.
        case GIMMICK_LINE_V:
            mainPlayer->setPartCell(part, COMMON_MAP, f == "r" ? "ch_item_line" : "ch_item_line_turn");
            break;
        case GIMMICK_LINE_H:
            mainPlayer->setPartCell(part, COMMON_MAP, f == "r" ? "ch_item_line_turn" : "ch_item_line");
            break;
        case GIMMICK_RAINBOW: {
            mainPlayer->setPartCell(part, COMMON_MAP, cellName("ch_item_rainbow_%s", f));
            // The rainbow's body comes from the common map, which knows no characters, so the
            // character's face is a separate sprite laid on top. If no face can be made, the
            // rainbow body is shown alone.
            engine::Sprite* face = makeRainbowMipoPartSprite(getMipoId(), f);
            if (!face) break;
            // The face rides on the part's sprite; it goes at the next motion.
            if (UiPart* sprite = mainPlayer->spriteOfPart(part)) {
                // Holds the face for the rest of the block, while it is handed to its new parent
                // and then to addTapNotice.
                engine::RefPtr<engine::Sprite> keep(face);
                // Keeps the offset the face was made with and shifts it by the part's pivot, so
                // that the offset counts from the part's pivot point.
                face->setPosition(face->getPosition() + sprite->getPivot());
                sprite->addChild(face);
                addTapNotice(face);
            }
            break;
        }
        default:
            break;
    }
}

// Dresses the body, and the glow when asked, for motions that show the piece itself. It relies on
// changePartCell having put the character's texture under DUMMY_MAP, and needs a main player.
void Mipo::dressParts(EAnimeType type, const std::string& f, bool glow) {
    const PartNames n = partNamesFor(type, gimmickId, subGimmickId);
    const std::string bodyCell = cellName("ch_0000_%s", f);
    const std::string glowCell = cellName("ch_0000_%s_glow", f);
    // Normal pieces glow in the shape of their character, while drums and special pieces share one
    // common glow. Walking pieces are skipped because the switch below sets their glow parts
    // whether or not a glow was asked for.
    if (glow) {
        if (gimmickId == GIMMICK_NORMAL)
            mainPlayer->setPartCell(n.glow, DUMMY_MAP, glowCell);
        else if (!isWalking())
            mainPlayer->setPartCell(n.glow, COMMON_MAP, "ch_item_common_glow");
    }
    switch (gimmickId) {
        case GIMMICK_NORMAL:
        case GIMMICK_ITEM_SNOW_DRUM:
        case GIMMICK_ITEM_RAINBOW_DRUM:
            mainPlayer->setPartCell(n.body, DUMMY_MAP, bodyCell);
            break;
        case GIMMICK_WALKING_1:
        case GIMMICK_WALKING_2:
            mainPlayer->setPartCell(n.body, DUMMY_MAP, bodyCell);
            mainPlayer->setPartCell(n.glow, DUMMY_MAP, glowCell);
            mainPlayer->setPartCell(n.glow2, DUMMY_MAP, glowCell);
            break;
        case GIMMICK_CIRCLE:
        case GIMMICK_LINE_V:
        case GIMMICK_LINE_H:
            showItemLook(gimmickId, n.body, f);
            break;
        // With the glow on, the rainbow is drawn on its own rainbow part from the placeholder map.
        // A rainbow without a valid id has a single cell with no side, ch_item_rainbow_0000; one
        // with an id uses the cell for its facing, such as ch_item_rainbow_0000_l.
        case GIMMICK_RAINBOW:
            if (!glow)
                showItemLook(20000, n.body, f);
            else if (getMipoId() == MIPO_ID_INVALID)
                mainPlayer->setPartCell(n.rainbow, DUMMY_MAP, "ch_item_rainbow_0000");
            else
                mainPlayer->setPartCell(n.rainbow, DUMMY_MAP, cellName("ch_item_rainbow_0000_%s", f));
            break;
        default:
            break;
    }
}

// Changes the character halfway through a motion by replacing the texture under all placeholder
// cells at once. With ownId set, the id argument is ignored and the piece's id is read when the
// delay ends, so a change made in the meantime shows. Otherwise the id is the one given at the
// call. The score-up look is decided at the end of the delay in both cases.
void Mipo::swapTextureLater(int frames, int id, bool ownId) {
    engine::RefPtr<Mipo> keep(this);
    CommonUtil::DelayFrame(
        this,
        [this, id, ownId] {
            const int shown = ownId ? getMipoId() : id;
            mainPlayer->changeCellMapTexture(
                DUMMY_MAP, ResourcesManager::getInstance()->getMipoTexture(shown, scoreUpSkillMipoId == shown));
        },
        frames);
}

// Dresses the main player for a motion, and does nothing without one. The character's texture goes
// in first, for every kind; the cases then only choose cells, and those that need another texture
// replace it afterwards.
void Mipo::changePartCell(EAnimeType type) {
    if (!mainPlayer) return;
    auto* resources = ResourcesManager::getInstance();
    const int id = getMipoId();
    mainPlayer->changeCellMapTexture(DUMMY_MAP, resources->getMipoTexture(id, scoreUpSkillMipoId == id));
    const std::string f = facingLetter(type);
    const PartNames n = partNamesFor(type, gimmickId, subGimmickId);
    const std::string bodyCell = cellName("ch_0000_%s", f);
    // Kinds in this first group show a glowing piece, so both body and glow are dressed. The
    // guides do the same after hiding the tap notice.
    switch (type) {
        case ANIME_DELETE_2:
        case ANIME_TAP:
        case ANIME_CHANGE_OUT:
        case ANIME_BOOK_GAINED:
        case ANIME_BOOK_DRAG:
        case ANIME_STOP_GLOW:
        case ANIME_GACHA_OPEN:
        case ANIME_GACHA_WAIT:
        case ANIME_FADE:
            dressParts(type, f, true);
            return;
        case ANIME_GUIDE_1:
        case ANIME_GUIDE_2:
            mainPlayer->setPartVisible("ch_tap_item_notice:ch_tap_item_1", false);
            dressParts(type, f, true);
            return;
        case ANIME_APPEAR:
            if (isWalking()) {
                for (const std::string& part :
                     {n.body, n.glow, n.glow2, std::string("layout_cornermode_sample:sampl_1"),
                      std::string("ch_shadow")})
                    mainPlayer->setPartVisible(part, false);
            }
            dressParts(type, f, false);
            if (isWalking()) {
                const std::string glowCell = cellName("ch_0000_%s_glow", f);
                mainPlayer->setPartCell(n.glow, DUMMY_MAP, glowCell);
                mainPlayer->setPartCell(n.glow2, DUMMY_MAP, glowCell);
            }
            return;
        // Only normal, drum and rainbow pieces show a character while being deleted. The other
        // specials and the combinations play their item motion with the pictures it already has.
        case ANIME_DELETE:
            if (gimmickId == GIMMICK_NORMAL || gimmickId == GIMMICK_ITEM_SNOW_DRUM ||
                gimmickId == GIMMICK_ITEM_RAINBOW_DRUM)
                mainPlayer->setPartCell(n.body, DUMMY_MAP, bodyCell);
            else if (gimmickId == GIMMICK_RAINBOW)
                mainPlayer->setPartCell(n.rainbow, DUMMY_MAP, cellName("ch_item_rainbow_0000_%s", f));
            return;
        case ANIME_PUSHED_1:
        case ANIME_STOP_PLAIN:
            // Undoes the score-up texture chosen at the top, so these two motions always show the
            // character's ordinary look. The body is set directly, without an item picture even
            // for a special piece.
            mainPlayer->changeCellMapTexture(DUMMY_MAP, resources->getMipoTexture(id, false));
            mainPlayer->setPartCell(n.body, DUMMY_MAP, bodyCell);
            return;
        // Before and after parts use the same cell of the same map, so the character changes only
        // when the texture does: the old one shows at first and the one in changeMipoId from 10
        // frames on. With changeMipoId at -1 nothing is waiting and the old character stays.
        case ANIME_CHANGE:
            mainPlayer->setPartCell(n.body, DUMMY_MAP, bodyCell);
            if (changeMipoId != -1) swapTextureLater(10, changeMipoId, false);
            mainPlayer->setPartCell("ch_dummy_after", DUMMY_MAP, bodyCell);
            return;
        case ANIME_CHANGE_IN:
            // For these combinations the item part shows what the piece is now, so gimmickId is
            // used here. The plain special case further down uses subGimmickId, because there the
            // part shows what the piece becomes.
            if (subGimmickId >= GIMMICK_COMBI_CROSS && subGimmickId <= GIMMICK_COMBI_BIG_CROSS) {
                showItemLook(gimmickId, n.item, f);
            } else if (subGimmickId >= GIMMICK_COMBI_RAINBOW_CIRCLE && subGimmickId <= GIMMICK_COMBI_RAINBOW_LINE_H) {
                // A rainbow combination can start from either of its two ingredients. A circle or
                // line hides the rainbow part and shows itself on the item part; a rainbow fills
                // the rainbow part with its own character instead.
                if (gimmickId >= GIMMICK_CIRCLE && gimmickId <= GIMMICK_LINE_H) {
                    mainPlayer->setPartVisible(n.rainbow, false);
                    showItemLook(gimmickId, n.item, f);
                } else if (gimmickId == GIMMICK_RAINBOW) {
                    mainPlayer->setPartCell(n.rainbow, DUMMY_MAP, cellName("ch_item_rainbow_0000_%s", f));
                }
            } else if (isSpecialPieceId(subGimmickId)) {
                showItemLook(subGimmickId, n.item, f);
            }
            return;
        case ANIME_DARK:
            // The rainbow has a dark motion of its own that draws it on the rainbow part, so the
            // ordinary dressing would address parts meant for other motions.
            if (gimmickId == GIMMICK_RAINBOW)
                mainPlayer->setPartCell(n.rainbow, DUMMY_MAP, cellName("ch_item_rainbow_0000_%s", f));
            else
                dressParts(type, f, false);
            return;
        case ANIME_MPLIST_HIDE:
            for (const char* part : {"ch_dummy", "ch_shadow", "ui_mplist_shadow"})
                mainPlayer->setPartVisible(part, false);
            return;
        case ANIME_FOOTER_WAIT:
        case ANIME_FOOTER_GLOW:
            // Footer pieces always face left, whatever the turn flag says, so the cells are fixed
            // here and the facing letter is not used.
            mainPlayer->setPartCell("CH_dummy_l_1", DUMMY_MAP, "ch_0000_l");
            mainPlayer->setPartCell("ch_dummy_l_glow_1", DUMMY_MAP, "ch_0000_l_glow");
            return;
        case ANIME_BOOK_UNGAINED:
            // A character not yet gained has one body cell without a side, so it looks the same
            // for a turned piece.
            mainPlayer->setPartCell("ch_dummy", DUMMY_MAP, "ch_0000_ungained");
            mainPlayer->setPartCell("ch_dummy_r_glow", DUMMY_MAP, "ch_0000_r_glow");
            return;
        case ANIME_MISSION_CHANGE:
            dressParts(type, f, false);
            // Runs the other way round from ANIME_CHANGE: the motion begins with the texture of id
            // 0 and goes over to the piece's own after 16 frames. The 0 passed to swapTextureLater
            // is ignored, since ownId is true. This line must come after the texture set at the
            // top, or the piece's own character would show from the start.
            mainPlayer->changeCellMapTexture(DUMMY_MAP, resources->getMipoTexture(0, scoreUpSkillMipoId == 0));
            swapTextureLater(16, 0, true);
            mainPlayer->setPartCell("ch_dummy_after", DUMMY_MAP, bodyCell);
            return;
        default:
            dressParts(type, f, false);
            return;
    }
}
