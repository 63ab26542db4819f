// The garden's confirmation and result dialogs.
#include "Feature/Garden/GardenConfirmDialog.h"

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/MipoMast.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Garden/GardenRules.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/NumberSprite.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Fills the garden's dialogs by switching parts of a nested layout on and off and writing numbers,
// pictures and names into it. The confirmation looks up a tree row, shows its reward and
// materials, and offers OK only when the step can be taken. The results read the piece as it
// stands after the answer, so the values from before are worked out by subtracting the raise. The
// two results about levels and scores first run the shared initialisation and then overwrite or
// hide some of its numbers, so that order matters.
constexpr int FOCUS_OK = 1002;
constexpr int FOCUS_CLOSE = 1001;
// Indexed by the material colour less one, and not in alphabetical order: colour 2 is "c" and
// colour 3 is "b".
const char* const COLOUR_LETTERS[] = {"a", "c", "b"};

// The id is padded to four digits, so room 12 is read from room/ro_0012.png.
engine::Texture2D* roomTexture(int roomId) {
    const std::string path = printed("room/ro_%04d.png", roomId);
    return engine::TextureCache::getInstance().addImage(path);
}

// A number on the digits of a part's nested player; `hide` leaves it written but hidden.
void setNumber(UiAnime* layout, const char* part, int value, NumberSprite::TYPE type = NumberSprite::TYPE_6,
               bool hide = false) {
    // A part the layout lacks is skipped, so callers can write the same set of numbers to layouts
    // that differ.
    if (!layout || !layout->hasPart(part)) return;
    // A result shows some numbers of the shared part anew: the digits shown before go first.
    if (UiAnime* digits = layout->playerOfPart(part)) {
        CommonUtil::RemoveNumberSpriteCells(digits);
        CommonUtil::SetNumberCellLeft(digits, value, type);
    }
    // Writing a number also decides its visibility: without `hide` a part that was hidden earlier
    // is shown again.
    layout->setPartVisible(part, !hide);
}

void hideParts(UiAnime* layout, std::initializer_list<const char*> parts) {
    if (!layout) return;
    for (const char* part : parts) layout->setPartVisible(part, false);
}

// Gives null for a missing player as well as a missing part, so lookups can be nested without a
// check between them.
UiAnime* nestedNamed(UiAnime* player, const std::string& name) {
    return player && player->hasPart(name) ? player->playerOfPart(name) : nullptr;
}

// The piece the result is about, its level and score after the answer.
struct PieceNumbers {
    int level = 0, cap = 0, score = 0, addScore = 0;
};
// Returns false and leaves `out` untouched when the player doesn't have the piece or it has no
// master data.
bool pieceNumbers(int mipoId, PieceNumbers& out) {
    GameManager* manager = GameManager::getInstance();
    const PlayerMipoData* piece = manager->getMyPlayerData()->getPlayerMipoData(mipoId);
    const MipoMast* mast = manager->getMipoInfo()->getMipoMast(mipoId);
    if (!piece || !mast) return false;
    out.level = piece->level;
    // The cap is the piece's own maximum plus the levels gained by limit breaks: 50 with 5 added
    // gives 55.
    out.cap = mast->maxLv + piece->addLimitLevel;
    out.score = piece->getMipoScore(piece->level);
    out.addScore = piece->addScore;
    return true;
}

void putPiece(UiAnime* player, int mipoId) {
    Mipo* picture = Mipo::createWithMipoIdForImageOnly(mipoId);
    picture->playMipoAnime(MipoBase::ANIME_STOP_GLOW, 1, 0, -1);
    CommonUtil::ReplaceRef(player, "ch_dummy", picture);
}

}  // namespace

// Plays `se` on opening and leaves closing to the base class. The call names BaseDialog explicitly
// because the overrides of playDialogSE() come here themselves; a plain virtual call would return
// to them and never end.
void playOpenSound(BaseDialog& dialog, bool open, AudioManager::SE se) {
    if (open)
        AudioManager::getInstance()->playSE(se);
    else
        dialog.BaseDialog::playDialogSE(false);
}

// --- The confirmation --------------------------------------------------------------------------------------

GardenConfirmDialog* GardenConfirmDialog::createWithMipoData(int id, int line, int step) {
    return gardening::made<GardenConfirmDialog>(
        [&](GardenConfirmDialog& made) { return made.initWithMipoData(id, line, step); });
}

// The same name picks the nested layout in getLayoutPlayer(), so materialNum has to be settled
// before either is used. Counts of 0, 1 and 2 share "confirm_resource_2"; 3 and 4 have layouts of
// their own.
std::string GardenConfirmDialog::getMotionName() {
    return materialNum == 4 ? "confirm_resource_4" : materialNum == 3 ? "confirm_resource_3" : "confirm_resource_2";
}

UiAnime* GardenConfirmDialog::getLayoutPlayer() {
    return nestedNamed(player_, getMotionName());
}

bool GardenConfirmDialog::initWithMipoData(int id, int line, int step) {
    mipoId = id;
    lineNo = line;
    stepNo = step;
    materialNum = 0;
    // A step without a row ends here, before any of the dialog has been built.
    const GardeningTreeMast* row = gardening::treeRow(id, line, step);
    if (!row) return false;
    const GardeningMaterialGroupMast* group = gardening::groupOf(row);
    // This comes before BaseDialog::init() and the layout lookup, because the count selects the
    // motion name.
    materialNum = gardening::materialCount(group);
    const bool owned = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(id) != nullptr;
    const bool qualified = gardening::predecessorDone(id, line, step);
    if (!BaseDialog::init()) return false;
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return false;

    const int colour = GameManager::getInstance()->getGardeningInfo()->getMaterialColor(group);
    std::string name;
    // Hides the nine parts, three kinds in three colours, so that the ones switched on below are
    // the only ones left.
    for (const char* letter : COLOUR_LETTERS) {
        for (const char* kind : {"act", "off", "clear"}) {
            name = printed("ui_ga_mission_%s_%s", kind, letter);
            layout->setPartVisible(name, false);
        }
    }
    // The range check guards the index into COLOUR_LETTERS; with any other colour the nine parts
    // stay hidden. Colour 2 on a qualified step shows ui_ga_mission_act_c and
    // ui_ga_mission_clear_c, while an unqualified one shows the "off" part in place of "act".
    if (colour >= 1 && colour <= 3) {
        const char* letter = COLOUR_LETTERS[colour - 1];
        name = printed("ui_ga_mission_%s_%s", qualified ? "act" : "off", letter);
        layout->setPartVisible(name, true);
        name = printed("ui_ga_mission_clear_%s", letter);
        layout->setPartVisible(name, true);
    }
    showReward(layout, row->commodityId, row->amount);
    const bool enough = showMaterials(layout);

    // OK needs both the materials and the step before this one; if either is lacking, a single
    // close button takes the place of the pair.
    okShown = enough && qualified;
    auto keep = [this](UiPart* button) {
        if (button) buttons_.push_back(button);
    };
    if (okShown) {
        keep(layout->makeButton("button_common:ok_1", [this](UiPart*) { closeIfTapable(RESULT_OK); }));
        keep(layout->makeButton("button_common:cancel_1", [this](UiPart*) { closeIfTapable(RESULT_CANCEL); }));
        layout->setPartVisible("button_common:close2_1", false);
    } else {
        layout->setPartVisible("button_common:ok_1", false);
        layout->setPartVisible("button_common:cancel_1", false);
        // Closing gives the same result as cancelling, so the caller has one negative answer to
        // handle.
        keep(layout->makeButton("button_common:close2_1", [this](UiPart*) { closeIfTapable(RESULT_CANCEL); }));
    }

    hideParts(layout, {"ui_garden_txt_confirm_ch", "ui_garden_txt_confirm_gift", "ui_garden_txt_shortage",
                       "ui_garden_txt_unqualified", "ui_garden_txt_ungained"});
    const auto reward = static_cast<gardening::Reward>(row->commodityId);
    // The order of the tests sets which reason wins when several apply: not owned, then not
    // qualified, then short of materials. An owned piece whose previous step is open and whose
    // materials are short is told that it is unqualified.
    const char* message = !owned       ? "ui_garden_txt_ungained"
                          : !qualified ? "ui_garden_txt_unqualified"
                          : !enough    ? "ui_garden_txt_shortage"
                          : reward == gardening::Reward::SCORE_UP || reward == gardening::Reward::LIMIT_BREAK
                              ? "ui_garden_txt_confirm_ch"
                              : "ui_garden_txt_confirm_gift";
    layout->setPartVisible(message, true);
    return true;
}

void GardenConfirmDialog::showReward(UiAnime* layout, int commodityId, int amount) {
    hideParts(layout, {"set_ga_confirm_gift_item", "set_ga_confirm_gift_room", "set_ga_confirm_limit-break",
                       "set_ga_confirm_scoreup"});
    engine::Texture2D* picture = ResourcesManager::getInstance()->getMipoTexture(mipoId, false);
    // Shows one of the four panels hidden above and hands back its player, or null if the layout
    // has no such part.
    auto show = [layout](const char* part) {
        layout->setPartVisible(part, true);
        return nestedNamed(layout, part);
    };
    switch (static_cast<gardening::Reward>(commodityId)) {
        case gardening::Reward::ROOM:
            // The room picture is looked up by the piece's id; the amount plays no part in this
            // reward.
            if (UiAnime* room = show("set_ga_confirm_gift_room"))
                if (engine::Texture2D* texture = roomTexture(mipoId))
                    room->changeCellMapTexture("ui_dummy_ro", texture);
            break;
        case gardening::Reward::SCORE_UP:
            if (UiAnime* score = show("set_ga_confirm_scoreup")) {
                if (picture) score->changeCellMapTexture("ch_dummy", picture);
                // There are captions for 10 and 20 alone, so any other amount shows neither.
                score->setPartVisible("ui_ga_reward_score_10", amount == 10);
                score->setPartVisible("ui_ga_reward_score_20", amount == 20);
            }
            break;
        case gardening::Reward::LIMIT_BREAK:
            if (UiAnime* cap = show("set_ga_confirm_limit-break"); cap && picture)
                cap->changeCellMapTexture("ch_dummy", picture);
            break;
        // Every other commodity id is taken as a gift item, drawn with its icon and amount.
        default:
            if (UiAnime* item = show("set_ga_confirm_gift_item"))
                if (UiAnime* gift = nestedNamed(item, "layout_set_gift:set_gift_3"))
                    CommonUtil::changeGiftIcon(gift, commodityId, amount, 0);
            break;
    }
}

// Draws the material slots and returns whether the stock covers each of them. A step without a
// material group needs nothing and counts as covered.
bool GardenConfirmDialog::showMaterials(UiAnime* layout) {
    const GardeningTreeMast* row = gardening::treeRow(mipoId, lineNo, stepNo);
    const GardeningMaterialGroupMast* group = gardening::groupOf(row);
    if (!group) return true;
    bool enough = true;
    const auto pairs = gardening::materials(group);
    // The layout of one or two materials has two slots; the one it does not need stays empty.
    for (int n = materialNum + 1; n <= 4; ++n) {
        for (const char* pattern : {"set_ga_item_required_%d", "set_ga_item_starage_%d", "ui_ga_badge_ok_s_%d"}) {
            const std::string part = printed(pattern, n);
            if (layout->hasPart(part)) layout->setPartVisible(part, false);
        }
    }
    for (int n = 1; n <= materialNum; ++n) {
        // Part names count from 1 and the pairs from 0, so slot 1 reads pairs[0]. The list must
        // hold at least materialNum pairs.
        const auto [material, amount] = pairs[static_cast<size_t>(n - 1)];
        const std::string required = printed("set_ga_item_required_%d", n);
        const std::string stored = printed("set_ga_item_starage_%d", n);
        const std::string badge = printed("ui_ga_badge_ok_s_%d", n);
        layout->setPartVisible(badge, false);
        // An id of zero or less marks an empty slot: it is hidden, badge included, and has no say
        // in whether the materials suffice.
        if (material <= 0) {
            layout->setPartVisible(required, false);
            layout->setPartVisible(stored, false);
            continue;
        }
        const int stock = gardening::shownStock(material);
        if (UiAnime* need = nestedNamed(layout, required)) {
            UIManager::changeGardeningMaterialIcon(need, "ui_gifticon_dummy", material);
            if (UiAnime* digits = nestedNamed(need, "num_3digit"))
                CommonUtil::SetNumberCellRight(digits, amount, NumberSprite::TYPE_4);
        }
        if (UiAnime* have = nestedNamed(layout, stored)) {
            UIManager::changeGardeningMaterialIcon(have, "ui_gifticon_dummy", material);
            if (UiAnime* digits = nestedNamed(have, "num_4digit"))
                CommonUtil::SetNumberCellRight(digits, stock, NumberSprite::TYPE_4);
        }
        // A stock equal to the amount is enough. With 3 in stock and 5 needed the badge stays
        // hidden and the result turns false, but the loop goes on so that the remaining slots are
        // still drawn.
        layout->setPartVisible(badge, stock >= amount);
        if (stock < amount) enough = false;
    }
    return enough;
}

// Answers for the OK button alone. `kind` stays 0 when null is returned for another number or a
// missing layout, and becomes 2 once the layout is found.
UiPart* GardenConfirmDialog::getTutorialFocusPart(int number, int& kind) {
    kind = 0;
    UiAnime* layout = number == FOCUS_OK ? getLayoutPlayer() : nullptr;
    if (!layout) return nullptr;
    kind = 2;
    return layout->spriteOfPart("button_common:ok_1");
}

UiPart* GardenConfirmDialog::getButtonForTutorial(int number) {
    int kind = 0;
    return getTutorialFocusPart(number, kind);
}

// --- Results -----------------------------------------------------------------------------------------------

UiAnime* GardeningResultBaseDialog::getLayoutPlayer() {
    return nestedNamed(player_, getLayoutName());
}

bool GardeningResultBaseDialog::initWithMipoId(int id) {
    if (!BaseDialog::init()) return false;
    PieceNumbers numbers;
    // Success here also proves that the master data exists, which the name lookup below and the
    // derived dialogs rely on.
    if (!pieceNumbers(id, numbers)) return false;
    putPiece(player_, id);
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return false;
    if (UiAnime* name = nestedNamed(layout, "gacha_name:gacha_name_1"))
        CommonUtil::setMipoName(name, GameManager::getInstance()->getMipoInfo()->getMipoMast(id),
                                "ui_dummy_systemfont_name1");
    setNumber(layout, "num_mipo_level_1", numbers.level);
    setNumber(layout, "num_mipo_level_max_1", numbers.cap);
    layout->setPartVisible("num_mipo_level_limit-break", false);
    // The total is written to this part but kept hidden; the four-digit part on the next line
    // shows the same value.
    setNumber(layout, "num_mipo_score_sum_1", numbers.score, NumberSprite::TYPE_6, true);
    setNumber(layout, "num_mipo_score_old_4digit_1", numbers.score);
    // The score already contains the added points, so the original is the difference: 1200 with 30
    // added gives 1170.
    setNumber(layout, "num_mipo_score_org_1", numbers.score - numbers.addScore);
    setNumber(layout, "num_mipo_score_plus_1", numbers.addScore);
    return true;
}

GardeningResultScoreLevelLimitBreakDialog* GardeningResultScoreLevelLimitBreakDialog::createWithMipoId(int id,
                                                                                                       int raise) {
    return gardening::made<GardeningResultScoreLevelLimitBreakDialog>(
        [&](GardeningResultScoreLevelLimitBreakDialog& made) { return made.initWithMipoId(id, raise); });
}

bool GardeningResultScoreLevelLimitBreakDialog::initWithMipoId(int id, int raise) {
    if (!GardeningResultBaseDialog::initWithMipoId(id)) return false;
    PieceNumbers n;
    // The result needn't be tested, as the base initialisation has just failed or passed on the
    // same lookup.
    pieceNumbers(id, n);
    UiAnime* layout = getLayoutPlayer();
    // Replaces the cap written by the base class with the one from before the raise: a cap of 55
    // after a raise of 5 shows 50 here and 55 as the new value.
    setNumber(layout, "num_mipo_level_max_1", n.cap - raise);
    setNumber(layout, "num_mipo_level_2", n.level);
    setNumber(layout, "num_mipo_level_after", n.cap, NumberSprite::TYPE_4);
    setNumber(layout, "num_mipo_score_sum_2", n.score, NumberSprite::TYPE_6, true);
    // A limit break leaves the score as it was, so the second column repeats the numbers of the
    // first.
    setNumber(layout, "num_mipo_score_sum_2_4digit", n.score);
    setNumber(layout, "num_mipo_score_org_2", n.score - n.addScore);
    setNumber(layout, "num_mipo_score_plus_2", n.addScore);
    setNumber(layout, "num_mipo_score_plus_new", n.addScore, NumberSprite::TYPE_6, true);
    hideParts(layout, {"num_mipo_level_limit-break", "num_mipo_level_new", "num_mipo_level_max_2",
                       "num_mipo_level_limit-break_new", "num_mipo_score_after", "num_mipo_score_after_4digit"});
    return true;
}

void GardeningResultScoreLevelLimitBreakDialog::playDialogSE(bool open) {
    playOpenSound(*this, open, AudioManager::SE_OTOMOLVUP);
}

GardeningResultScoreUpDialog* GardeningResultScoreUpDialog::createWithMipoId(int id, int raise) {
    return gardening::made<GardeningResultScoreUpDialog>(
        [&](GardeningResultScoreUpDialog& made) { return made.initWithMipoId(id, raise); });
}

// The raise is already in the piece's added points, so the first column takes it off again. With a
// score of 1200, 30 points added and a raise of 10, it reads 1190 = 1170 + 20 before and 1200 =
// 1170 + 30 after.
bool GardeningResultScoreUpDialog::initWithMipoId(int id, int raise) {
    if (!GardeningResultBaseDialog::initWithMipoId(id)) return false;
    PieceNumbers n;
    pieceNumbers(id, n);
    UiAnime* layout = getLayoutPlayer();
    setNumber(layout, "num_mipo_score_sum_1", n.score - raise, NumberSprite::TYPE_6, true);
    setNumber(layout, "num_mipo_score_old_4digit_1", n.score - raise);
    // The original score is the same in both columns; the raise changes the added points and the
    // total.
    setNumber(layout, "num_mipo_score_org_1", n.score - n.addScore);
    setNumber(layout, "num_mipo_score_plus_1", n.addScore - raise);
    setNumber(layout, "num_mipo_level_2", n.level);
    setNumber(layout, "num_mipo_level_max_2", n.cap);
    setNumber(layout, "num_mipo_score_after_4digit", n.score);
    setNumber(layout, "num_mipo_score_org_2", n.score - n.addScore);
    setNumber(layout, "num_mipo_score_plus_2", n.addScore, NumberSprite::TYPE_6, true);
    // The added points after the raise are shown in this part, while the ordinary one above holds
    // the same value hidden.
    setNumber(layout, "num_mipo_score_plus_new", n.addScore);
    hideParts(layout, {"num_mipo_level_new", "num_mipo_level_max_new", "num_mipo_level_limit-break_new",
                       "num_mipo_score_after", "num_mipo_score_sum_2_4digit", "num_mipo_score_sum_2"});
    return true;
}

UiPart* GardeningResultScoreUpDialog::getTutorialFocusPart(int number, int& kind) {
    kind = 0;
    // Answers for the close button alone, and looks for it on the dialog's own player instead of
    // the nested layout.
    if (number != FOCUS_CLOSE || !player_) return nullptr;
    kind = 2;
    return player_->spriteOfPart("button_common:close2_");
}

UiPart* GardeningResultScoreUpDialog::getButtonForTutorial(int number) {
    int kind = 0;
    return getTutorialFocusPart(number, kind);
}

void GardeningResultScoreUpDialog::playDialogSE(bool open) {
    playOpenSound(*this, open, AudioManager::SE_OTOMOLVUP);
}

GardeningResultGetRoomBgDialog* GardeningResultGetRoomBgDialog::createWithMipoId(int id, int roomId) {
    return gardening::made<GardeningResultGetRoomBgDialog>(
        [&](GardeningResultGetRoomBgDialog& made) { return made.initWithMipoId(id, roomId); });
}

UiAnime* GardeningResultGetRoomBgDialog::getLayoutPlayer() {
    return nestedNamed(player_, getLayoutName());
}

// `id` chooses the piece and the name of the background, `roomId` chooses the picture. The player
// must have the piece, though none of its numbers are shown.
bool GardeningResultGetRoomBgDialog::initWithMipoId(int id, int roomId) {
    if (!BaseDialog::init()) return false;
    GameManager* manager = GameManager::getInstance();
    const MipoMast* mast = manager->getMipoInfo()->getMipoMast(id);
    if (!mast || !manager->getMyPlayerData()->getPlayerMipoData(id)) return false;
    putPiece(player_, id);
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return false;
    const int size = CommonUtil::checkFontSize(layout, mast->backgroundName, 26, "ui_dummy_systemfont_bg-name");
    layout->setSystemText("systemfont_bg-name", mast->backgroundName, static_cast<float>(size), text_look::INK);
    // If the picture can't be had, the layout keeps its own and the dialog still opens.
    if (engine::Texture2D* texture = roomTexture(roomId)) layout->changeCellMapTexture("ui_dummy_ro", texture);
    return true;
}

void GardeningResultGetRoomBgDialog::playDialogSE(bool open) {
    playOpenSound(*this, open, AudioManager::SE_152);
}
