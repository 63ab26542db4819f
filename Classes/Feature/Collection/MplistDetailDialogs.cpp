// The ladder of piece dialogs: picture, name and machine badge, then the full detail with level, score, skills,
// garden and tutorial, then its variants: an owned piece, one not owned, one just drawn, and the origin story.
#include "Feature/Collection/MplistDetailDialogs.h"

#include <algorithm>
#include <cmath>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/LocalizedManager.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Feature/Collection/MipoListRules.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// The tutorial step that points at the level-up button; setUpButtonTutorial() and
// getTutorialFocusPart() must agree on it.
constexpr int STEP_LEVEL_UP = 4101;
// Name under which the waiting piece is added, so that a later init can find and remove that child
// alone.
constexpr const char* PIECE_NODE = "detail_piece";

PlayerData* me() {
    return PlayerInfo::getInstance()->getMyPlayerData();
}

// Null means the piece is not owned, or there is no player data. The detail code below treats both
// alike, as level 0 with no added score.
PlayerMipoData* ownedPiece(int mipoId) {
    PlayerData* player = me();
    return player ? player->getPlayerMipoData(mipoId) : nullptr;
}

bool gardenShown() {
    return ConfigInfo::getInstance()->checkConfigON("GARDEN");
}

// A number cell on the digit part's own player, in place of the one it showed before.
NumberSpriteCell* putNumber(UiAnime* layout, NumberSpriteCell*& cell, const std::string& part, int value,
                            NumberSprite::TYPE type) {
    // The caller's pointer is cleared before the part is looked up. If the part is missing, the
    // old number is gone and the pointer is null, not left aimed at a removed cell.
    if (cell) {
        cell->removeFromParent();
        cell = nullptr;
    }
    if (!layout || !layout->hasPart(part)) return nullptr;
    UiAnime* digits = layout->playerOfPart(part);
    if (!digits) return nullptr;
    cell = CommonUtil::SetNumberCellLeft(digits, value, type);
    return cell;
}

// Calls the init overload of the dialog type itself, with one or two arguments, so each variant's
// own setup runs and not just that of its base.
template <class Dialog, class... Args>
Dialog* build(Args... args) {
    return engine::readied(new Dialog(), [&](Dialog* dialog) { return dialog->initWithMipoId(args...); });
}

}  // namespace

// --- Picture and name ------------------------------------------------------------------------------------

UiAnime* MplistBaseDialogWithMipo::getLayoutPlayer() {
    // The layout is a nested player inside the dialog's own. Callers must allow for null, as the
    // part may not exist in this dialog's motion.
    if (!player_) return nullptr;
    const std::string name = getLayoutName();
    return player_->hasPart(name) ? player_->playerOfPart(name) : nullptr;
}

bool MplistBaseDialogWithMipo::initWithMipoId(int id) {
    // Kept for the later updates, which read the member and take no id.
    mipoId = id;
    // The waiting piece is drawn from the piece projects, which a screen may have let go.
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    if (!projects.isLoaded("ch_all")) projects.addData("ch/ch_all.ssbp");
    if (!projects.isLoaded("ch_puzzle")) projects.addData("ch/ch_puzzle.ssbp");
    if (!BaseDialog::init()) return false;
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return false;
    if (layout->hasPart("ch_anm_mplist:wait_gacha_1")) {
        UiAnime* stage = layout->playerOfPart("ch_anm_mplist:wait_gacha_1");
        // Only the piece put here before goes: the player's own parts are its children too.
        while (engine::Node* old = stage->getChildByName(PIECE_NODE)) old->removeFromParent();
        // If no piece can be made, the stage is left empty and the dialog still opens.
        if (Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId)) {
            piece->playMipoAnime(MipoBase::ANIME_MPLIST_WAIT_GACHA, 0, 0, -1);
            stage->addChild(piece, 100, PIECE_NODE);
        }
    }
    CommonUtil::changeMipoCell(layout, mipoId);
    return true;
}

// Writes the piece's name and the name of its production on the plate. The size for the piece name
// is worked out from 30 and the given placeholder part; the production name has a fixed 20. With
// no plate or no master row the texts stay as they were.
void MplistBaseDialogWithMipoName::setMipoName(UiAnime* plate, int id, const std::string& sizePart) {
    MipoMast* mast = MipoInfo::getInstance()->getMipoMast(id);
    if (!plate || !mast) return;
    const int size = CommonUtil::checkFontSize(plate, mast->mipoName, 30, sizePart);
    plate->setSystemText(getSystemFontPartNameForName(), mast->mipoName, float(size), {90, 58, 42});
    plate->setSystemText(getSystemFontPartNameForProduction(), mast->productionName, 20, text_look::INK);
}

bool MplistBaseDialogWithMipoName::initWithMipoId(int id) {
    if (!MplistBaseDialogWithMipo::initWithMipoId(id)) return false;
    // Needs no null test: the base init has already failed if there is no layout.
    UiAnime* layout = getLayoutPlayer();
    if (layout->hasPart("gacha_name:gacha_name_1"))
        setMipoName(layout->playerOfPart("gacha_name:gacha_name_1"), id, "ui_dummy_systemfont_name1");
    return true;
}

// Shows the machine badge through one part, ui_badge_gacha_2, and changes that part's picture by
// machine type. The other badge part stays hidden for every type.
void MplistBaseDialogWithMipo::initDeliverGachaBadge(int id) {
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return;
    layout->setPartVisible("ui_badge_gacha_2", true);
    layout->setPartVisible("ui_badge_gacha_1", false);
    switch (GachaInfo::getInstance()->getGachaType(id)) {
        // Type 0 has no badge, so the part's content is swapped for an empty one.
        case 0:
            CommonUtil::ChangeRefEmpty(layout, "ui_badge_gacha_2", "ui_dummy_common");
            break;
        case 2:
            // Borrows the picture of the hidden badge for the visible part, which keeps its place
            // in the layout.
            layout->setPartCell("ui_badge_gacha_2", "ui_mplist_txt", "ui_badge_gacha_1");
            break;
        default:
            break;  // the pobbin badge, as laid out
    }
}

// --- The detail ------------------------------------------------------------------------------------------

bool MplistDetailDialogBase::initWithMipoId(int id) {
    if (!MplistBaseDialogWithMipoName::initWithMipoId(id)) return false;
    UiAnime* layout = getLayoutPlayer();
    PlayerMipoData* data = ownedPiece(id);
    MipoMast* mast = MipoInfo::getInstance()->getMipoMast(id);
    initDeliverGachaBadge(id);
    // Has to come before updateScore(), which asks whether the piece has the festival score-up.
    if (PlayerData* player = me()) player->updateFestScoreUpMipoIdList();

    const auto keep = [this](UiPart* button) {
        if (button) buttons_.push_back(button);
    };
    makePagingButtons(false);
    // Hands over a function that makes the story dialog, not a finished one, so a tap that comes
    // at a bad moment need not build it.
    keep(layout->makeButton("button_common:info_1", [this, id](UiPart*) {
        openDialogToFrontIfTapable([id] { return MplistOriginDetailDialog::createWithMipoId(id); }, nullptr);
    }));
    // Both looks of the garden button lead to the same place; updateGardenBtn() decides which one
    // is seen, so it is called after they are made.
    for (const char* garden : {"button_garden_l", "button_garden_l_check"}) {
        keep(layout->makeButton(garden, [id](UiPart*) { EventManager::dispatchOpenGardenMainEvent(id, 0, 0); }));
    }
    updateGardenBtn();
    updateScoreLevel();
    updateScore();
    initSkillPart(mast, data, true);
    initSkillPart(mast, data, false);
    return true;
}

// Shows neither button until the tutorial is done and the garden setting is on, and then exactly
// one. A piece not owned can never get the check look.
void MplistDetailDialogBase::updateGardenBtn() {
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return;
    bool plain = false, check = false;
    if (TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::GARDEN_TUTORIAL_ID) && gardenShown()) {
        check = ownedPiece(mipoId) && GardeningInfo::getInstance()->canGardening(mipoId);
        plain = !check;
    }
    // Both are set every time: a gardening result can turn one into the other under an open detail.
    layout->setPartVisible("button_garden_l", plain);
    layout->setPartVisible("button_garden_l_check", check);
}

void MplistDetailDialogBase::updateScoreLevel() {
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return;
    MipoMast* mast = MipoInfo::getInstance()->getMipoMast(mipoId);
    PlayerMipoData* data = ownedPiece(mipoId);
    const int maxLv = mast ? mast->maxLv : 0;
    // Both maximum parts are hidden first, since a limit break moves the number from one part to
    // the other while the dialog is open.
    layout->setPartVisible("num_mipo_level_max", false);
    layout->setPartVisible("num_mipo_level_limit-break", false);
    putNumber(layout, levelCell, "num_mipo_level_now", data ? data->level : 0, NumberSprite::TYPE_6);
    const bool broken = data && data->addLimitLevel != 0;
    const char* maxPart = broken ? "num_mipo_level_limit-break" : "num_mipo_level_max";
    // With maxLv 50 and addLimitLevel 5 the limit-break part shows 55; with addLimitLevel 0 the
    // plain part shows 50. putNumber() takes the old cell away even when it sat on the other part.
    putNumber(layout, maxLevelCell, maxPart, maxLv + (broken ? data->addLimitLevel : 0), NumberSprite::TYPE_6);
    layout->setPartVisible(maxPart, true);
}

// Redraws the score from scratch: old cells and parts go first, then one digit part and perhaps a
// badge come on. It can be called any number of times, as it is after a gardening result.
void MplistDetailDialogBase::updateScore() {
    UiAnime* layout = getLayoutPlayer();
    PlayerData* player = me();
    if (!layout || !player) return;
    // These two are made again below only if the garden is shown, so they are removed here in
    // either case.
    for (NumberSpriteCell** cell : {&baseScoreCell, &addScoreCell}) {
        if (*cell) (*cell)->removeFromParent();
        *cell = nullptr;
    }
    for (const char* part :
         {"num_mipo_score_4digit", "num_score", "num_mipo_score_double_4digit", "num_mipo_score_double",
          "badge_score_double", "num_mipo_score_150_4digit", "num_mipo_score_150", "badge_score_150"})
        layout->setPartVisible(part, false);
    const int score = player->getMipoScore(mipoId);
    const bool longScore = score > 999;
    struct Rule {
        const char *shortPart, *longPart, *badge;
    };
    // The plain score has no badge. The double score is tested before the festival one and wins if
    // both apply.
    Rule rule{"num_score", "num_mipo_score_4digit", nullptr};
    if (player->isScoreUpMipoId(mipoId))
        rule = {"num_mipo_score_double", "num_mipo_score_double_4digit", "badge_score_double"};
    else if (player->isFestScoreUpMipoId(mipoId))
        rule = {"num_mipo_score_150", "num_mipo_score_150_4digit", "badge_score_150"};
    // A festival piece with 1200 uses num_mipo_score_150_4digit; with 999 it uses
    // num_mipo_score_150.
    const char* part = longScore ? rule.longPart : rule.shortPart;
    putNumber(layout, scoreCell, part, score, NumberSprite::TYPE_6);
    layout->setPartVisible(part, true);
    if (rule.badge) layout->setPartVisible(rule.badge, true);

    if (gardenShown()) {
        // The cells start at 0 because updateAddScore() changes numbers in existing cells and does
        // not create them.
        putNumber(layout, baseScoreCell, "num_mipo_score_org_1", 0, NumberSprite::TYPE_6);
        putNumber(layout, addScoreCell, "num_mipo_score_plus_1", 0, NumberSprite::TYPE_6);
        updateAddScore(mipoId);
    } else {
        for (const char* hidden : {"ui_mplist_score_parentheses_1", "num_mipo_score_org_1", "num_mipo_score_plus_1"})
            layout->setPartVisible(hidden, false);
    }
}

// Splits the score without any score-up into the piece's own part and the part added by the
// garden. With 320 in all and an addScore of 20 it shows 300 and 20.
void MplistDetailDialogBase::updateAddScore(int id) {
    UiAnime* layout = getLayoutPlayer();
    PlayerData* player = me();
    if (!layout || !player) return;
    PlayerMipoData* data = ownedPiece(id);
    const int base = player->getMipoScoreWithoutScoreUp(id);
    const int add = data ? data->addScore : 0;
    if (baseScoreCell) baseScoreCell->setNumber(base - add);
    if (addScoreCell) addScoreCell->setNumber(add);
    // With nothing added the whole bracket is hidden, both numbers included.
    for (const char* part : {"ui_mplist_score_parentheses_1", "num_mipo_score_org_1", "num_mipo_score_plus_1"})
        layout->setPartVisible(part, add > 0);
}

// Fills one of two equal blocks: suffix _1 for the active skill, _2 for the map skill. It adds
// labels and a gauge without removing earlier ones, so it belongs to the init and is not among the
// updates run after gardening.
void MplistDetailDialogBase::initSkillPart(const MipoMast* mast, PlayerMipoData* data, bool active) {
    UiAnime* layout = getLayoutPlayer();
    if (!mast || !layout) return;
    const std::string suffix = active ? "_1" : "_2";
    const auto part = [&suffix](const std::string& name) { return name + suffix; };
    MipoInfo* info = MipoInfo::getInstance();
    const int skillId = active ? mast->activeSkillId : mast->mapSkillId;
    const int growthId = active ? mast->activeSkillGrowthId : mast->mapSkillGrowthId;
    const MipoSkillGrowthMast* maxRow = info->getMipoSkillGrowthMast(growthId, mast->maxSkillLv);
    const MipoSkillMast* skill = info->mipoSkillMastMap.find(skillId);
    if (!maxRow || !skill) {
        // A piece without this skill shows no block for it.
        layout->setPartVisible(part("skill_block"), false);
        return;
    }
    int count = 0;
    const MipoSkillGrowthMast* cur = nullptr;
    const MipoSkillGrowthMast* next = nullptr;
    if (data) {
        // skillLevel is used as a running count, measured against requiredLevel. The level on
        // screen is the level field of the growth row found for that count.
        count = data->skillLevel;
        cur = info->getMipoSkillGrowthMast(growthId, count);
        // At the top row there is no next one, which selects the max text below.
        if (cur && cur->level < maxRow->level) next = info->getNextLevelSkillGrowthMast(cur);
    } else {
        // For a piece not owned the goal is the first row, counted from 0.
        next = info->getMipoSkillGrowthMast(growthId, 1);
    }
    // The numbers are not changed later, so their cells are not kept. The pointer is null before
    // each call so that putNumber() has nothing to remove; without the second reset it would take
    // away the level just placed.
    NumberSpriteCell* unused = nullptr;
    putNumber(layout, unused, part("num_mipo_level_now"), cur ? cur->level : 0, NumberSprite::TYPE_6);
    unused = nullptr;
    putNumber(layout, unused, part("num_mipo_level_max"), maxRow->level, NumberSprite::TYPE_6);

    const std::string counter = part("ui_txt_guage_num_dummy");
    // Shows the max text once the last level is reached or there is no further row; otherwise the
    // number still needed, and the gauge.
    if ((cur && cur->level >= maxRow->level) || !next) {
        layout->setPartCell(counter, "ui_mplist_txt", "ui_txt_guage_max");
    } else {
        // With a current row at 3, the next at 7 and a count of 4, the text is the one for 3 more,
        // and the gauge below is filled to (4 - 3) / (7 - 3) = 0.25.
        layout->setPartCell(counter, "ui_mplist_txt",
                            "ui_txt_guage_num_" + std::to_string(next->requiredLevel - count));
        float fill = 0;
        // The second test avoids dividing by zero when two rows need the same count. The gauge
        // then stays empty, as it does for a piece with no current row.
        if (cur && next->requiredLevel != cur->requiredLevel)
            fill = float(count - cur->requiredLevel) / float(next->requiredLevel - cur->requiredLevel);
        if (GaugeSprite* gauge =
                GaugeSprite::createWithCell("ui_mplist", "ui_mplist", "ui_mplist_guage", "ui_mplist_guage_mask")) {
            gauge->setGauge(fill);
            if (UiPart* holder = layout->getNullPartSprite(part("ui_mplist_guage"))) holder->addChild(gauge, 0);
        }
    }

    layout->addChildNode(part("systemfont_title"), CommonUtil::MakeLabel(skill->name, {0, 0.5f}, 24, text_look::INK));
    // A piece not owned is described by its first growth row, so the note has figures even though
    // the level shows 0.
    const MipoSkillGrowthMast* shownRow = data ? cur : info->getMipoSkillGrowthMast(growthId, 1);
    const std::vector<std::string> lines =
        CommonUtil::SplitText(MipoInfo::convertSkillNote(skill, shownRow, nullptr), false);
    // An empty note leaves just the title.
    if (lines.empty()) return;
    const std::string first = "systemfont" + suffix + "_1";
    const int firstSize = CommonUtil::checkFontSize(layout, lines[0], 22, "ui_dummy_" + first);
    layout->addChildNode(first, CommonUtil::MakeLabel(lines[0], {0, 0.5f}, float(firstSize), text_look::INK));
    if (lines.size() < 2) return;
    std::string rest;
    for (size_t i = 1; i < lines.size(); ++i) rest += lines[i];
    const std::string second = "systemfont" + suffix + "_2";
    const int secondSize = CommonUtil::checkFontSize(layout, rest, 22, "ui_dummy_" + second);
    layout->addChildNode(second, CommonUtil::MakeLabel(rest, {0, 0.5f}, float(secondSize), text_look::INK));
}

// --- The variants ----------------------------------------------------------------------------------------

MplistDetailDialog* MplistDetailDialog::createWithMipoId(int mipoId, int openKind) {
    return build<MplistDetailDialog>(mipoId, openKind);
}

// The detail of an owned piece: the shared part, plus the level-up button and the events that
// change or close the dialog while it is open.
bool MplistDetailDialog::initWithMipoId(int id, int kind) {
    openKind = kind;
    if (!MplistDetailDialogBase::initWithMipoId(id)) return false;
    UiAnime* layout = getLayoutPlayer();
    if (layout->hasPart("num_set_right:num_6digit_1"))
        costCell =
            CommonUtil::SetNumberCellRight(layout->playerOfPart("num_set_right:num_6digit_1"), 0, NumberSprite::TYPE_4);
    // Whether the dialog takes taps is asked at the moment of the tap, not when the button is
    // made.
    if (UiPart* button = layout->makeButton("button_mplist:levelup_1", [this, id](UiPart*) {
            if (isTapable()) openLevelUpConfirmDialog(id);
        }))
        buttons_.push_back(button);
    updateLevelUpButton();
    events_.addListener(
        GameEvent::TUTORIAL_START,
        [this](engine::EventCustom* event) {
            const engine::Value& step = EventManager::valueOf(event);
            // Closes for the room tutorial and stays open for other tutorials or an event without
            // a value.
            if (!step.isNull() && step.asInt() == TutorialManager::TUTORIAL_ROOM) close(RESULT_OK);
        },
        true);
    // Gardening can change level, score and buttons under the open dialog, so all of these are
    // read again. The skill blocks are not rebuilt.
    events_.addListener(GameEvent::GARDENING_RESULT, [this](engine::EventCustom*) {
        updateScoreLevel();
        updateLevelUpButton();
        updateScore();
        updateGardenBtn();
    });
    return true;
}

// Tells listeners that the detail has gone; the dialog itself does not know who they are.
void MplistDetailDialog::closed() {
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_MIPO_DETAIL);
}

// For the level-up step the tutorial pauses while the level-up dialog is in front. When that
// closes, the tutorial current at that time is played here; if there is none, nothing happens.
void MplistDetailDialog::setUpButtonTutorial(int number) {
    if (number != STEP_LEVEL_UP) return;
    events_.addListener(
        GameEvent::CLOSE_DIALOG_MIPO_LEVEL_UP,
        [this](engine::EventCustom*) {
            if (TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial())
                playTutorial(step->tutorialId);
        },
        true);
}

// Finds the part a tutorial step points at, or null for an unknown step or a missing layout. kind
// is set to 1 in every case, null results included.
UiPart* MplistDetailDialog::getTutorialFocusPart(int number, int& kind) {
    UiAnime* layout = getLayoutPlayer();
    kind = 1;
    switch (number) {
        case 1001:
            // The close button sits on the dialog's own player; the other two targets are in the
            // nested layout.
            return player_->spriteOfPart("button_common:close2_1_1");
        case STEP_LEVEL_UP:
            return layout ? layout->spriteOfPart("button_mplist:levelup_1") : nullptr;
        case 4401:
            return layout ? layout->spriteOfPart("dlg_base:dlg_base_xl_1") : nullptr;
        default:
            return nullptr;
    }
}

MplistUnGainedDetailDialog* MplistUnGainedDetailDialog::createWithMipoId(int mipoId, int openKind) {
    return build<MplistUnGainedDetailDialog>(mipoId, openKind);
}

// Needs nothing beyond the shared detail, which shows level 0 and the first skill rows when there
// is no owned piece. It has no level-up button and does not listen for gardening results.
bool MplistUnGainedDetailDialog::initWithMipoId(int id, int kind) {
    openKind = kind;
    return MplistDetailDialogBase::initWithMipoId(id);
}

MplistGachaAfterDetailDialog* MplistGachaAfterDetailDialog::createWithMipoId(int mipoId) {
    return build<MplistGachaAfterDetailDialog>(mipoId);
}

// A piece just drawn is shown by itself, with no list to page through. The shared init makes the
// arrows, so they are hidden after it.
bool MplistGachaAfterDetailDialog::initWithMipoId(int id) {
    if (!MplistDetailDialogBase::initWithMipoId(id)) return false;
    player_->setPartVisible("button_common_forward", false);
    player_->setPartVisible("button_common_return", false);
    return true;
}

// --- The origin story ------------------------------------------------------------------------------------

MplistOriginDetailDialog* MplistOriginDetailDialog::createWithMipoId(int mipoId) {
    return build<MplistOriginDetailDialog>(mipoId);
}

// Releases the story picture that the init fetched through the same manager.
MplistOriginDetailDialog::~MplistOriginDetailDialog() {
    ResourcesManager::getInstance()->unloadOrgImgTexture();
}

// The story's plate holds six lines; a shorter story stands in its middle, each line as far below its place as
// half the lines left out take.
void MplistOriginDetailDialog::centreStoryLines(UiAnime* layout, size_t count) {
    constexpr size_t ROOM = 6;
    if (!layout || !layout->hasPart("systemfont_2")) return;
    // Earlier offsets are cleared first, so that the distance measured next is the one in the
    // layout.
    for (size_t i = 1; i <= ROOM; ++i) layout->setPartOffset("systemfont_" + std::to_string(i), {});
    const float step =
        layout->getPart("systemfont_1")->getPosition().y - layout->getPart("systemfont_2")->getPosition().y;
    // No lines at all means no shift. The min() keeps a story of more than six lines from wrapping
    // the unsigned subtraction; it gets 0 as well.
    const size_t left = count == 0 ? 0 : ROOM - std::min(count, ROOM);
    // With 4 lines and a step of 30, two lines are left out and each line moves down by 2 * 30 / 2
    // = 30.
    for (size_t i = 1; i <= ROOM; ++i)
        layout->setPartOffset("systemfont_" + std::to_string(i), {0, -float(left) * step / 2});
}

// Goes straight to BaseDialog::init(), so no waiting piece is put on a stage here. The dialog
// fails without its layout part, but a missing master row just leaves name and story empty.
bool MplistOriginDetailDialog::initWithMipoId(int id) {
    if (!BaseDialog::init()) return false;
    MipoMast* mast = MipoInfo::getInstance()->getMipoMast(id);
    if (!player_->hasPart("dlg_mplist_2:dlg_mplist_2_1")) return false;
    UiAnime* layout = player_->playerOfPart("dlg_mplist_2:dlg_mplist_2_1");
    if (mast && layout->hasPart("gacha_name:gacha_name_1")) {
        UiAnime* plate = layout->playerOfPart("gacha_name:gacha_name_1");
        const int size = CommonUtil::checkFontSize(plate, mast->mipoName, 30, "ui_dummy_systemfont_name1");
        plate->setSystemText("systemfont_1", mast->mipoName, float(size), {90, 58, 42});
        plate->setSystemText("systemfont_2", mast->productionName, 20, text_look::INK);
    }
    // A piece that points to an original uses that one's picture: id 40 with originalMipoId 12
    // loads picture 12. A value of 0 means it uses its own.
    const int pictureId = mast && mast->originalMipoId != 0 ? mast->originalMipoId : id;
    if (engine::Texture2D* picture = ResourcesManager::getInstance()->getOrgImgTexture(pictureId))
        layout->changeCellMapTexture("ui_org_img_dummy", picture);
    const std::string text = mast ? mast->originalProfile : "";
    // Splits the story for size 24 against the placeholder of the first line, the same size the
    // labels below are made with.
    const std::vector<std::string> lines = CommonUtil::SplitText(text, 24, layout, "ui_dummy_systemfont_1");
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string part = "systemfont_" + std::to_string(i + 1);
        // Stops at the first line that has no place in the layout; the rest of the story is not
        // shown.
        if (!layout->hasPart(part)) break;
        layout->addChildNode(part, CommonUtil::MakeLabel(lines[i], {0, 0.5f}, 24, text_look::INK));
    }
    // Needs the number of lines, so it comes after the split. It moves the places themselves, and
    // the labels hang on those.
    centreStoryLines(layout, lines.size());
    return true;
}
