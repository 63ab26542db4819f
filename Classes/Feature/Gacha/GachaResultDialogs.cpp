// What a draw or a gift gave: the new piece, or a known piece's skill gauges and then its skill dialogs.
#include "Feature/Gacha/GachaResultDialogs.h"

#include <algorithm>
#include <memory>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LettersAhead.h"
#include "Feature/Collection/MplistDetailDialogs.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/GaugeSprite.h"
#include "UI/MipoNameLook.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "UI/UiListBaseDialog.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Builds the dialogs that show a drawn or gifted piece, and the gauge animation that runs ahead of
// a known piece's skill dialogs. The shared init stores the type and piece id, lets BaseDialog set
// itself up, then puts piece, name and detail button on player_. A subclass init next hides the
// parts its case does not use and fills in its own panel. The animation needs none of these
// dialogs: static functions add a player to a window or to the dialog layer, run two gauges on it
// and report one result code through a callback.
constexpr int GAUGE_DELAY_FRAMES = 60;
// The skill gauges' bar and its mask are cells of this project's cell map.
constexpr const char* GAUGE_DATA = "ui_mplist";
constexpr const char* GAUGE_MAP = "ui_mplist";

MipoInfo* mipos() {
    return GameManager::getInstance()->getMipoInfo();
}

template <typename Dialog>
Dialog* makeWithVariables(EGachaType type, int mipoId, int skillCount, bool series) {
    return engine::readied(new Dialog(), &Dialog::initWithVariables, type, mipoId, skillCount, series);
}

template <typename Dialog>
Dialog* makeForGiftbox(int mipoId) {
    return engine::readied(new Dialog(), &Dialog::initWithMipoIdForGiftbox, mipoId);
}

// The piece playing its result loop on the part, over the placeholder.
void putPiece(UiAnime* player, int mipoId) {
    const std::string part = "ch_gacha_2:ch_gacha_wait_1";
    // A motion without this part shows no piece, and an id for which no piece can be made leaves
    // the placeholder in view, since it is hidden only after a piece has been attached.
    if (!player->hasPart(part)) return;
    Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId);
    if (!piece) return;
    piece->playMplistAnime(MipoBase::ANIME_GACHA_WAIT, true, nullptr);
    player->addChildNode(part, piece, 0);
    if (engine::AnimePlayer* placeholder = player->getNestedPlayer(part)) placeholder->setVisible(false);
}

void putName(UiAnime* player, int mipoId) {
    CommonUtil::setMipoName(player->playerOfPart("gacha_name"), mipos()->getMipoMast(mipoId),
                            "ui_dummy_systemfont_name1");
}

// Counts the letters that begin within the first bytes of a UTF-8 text. A byte of the form
// 10xxxxxx continues a letter and is skipped, so "A" followed by a three-byte kana is 4 bytes but
// 2 letters. A byte count beyond the end of the text stops at the end.
int utf8Letters(const std::string& text, size_t bytes) {
    int letters = 0;
    for (size_t i = 0; i < bytes && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++letters;
    return letters;
}

}  // namespace

// --- Common --------------------------------------------------------------------------------------------------

void GachaResultDialog::prepareLetters(int mipoId) {
    engine::lettersahead::prepareCaptions("ui_mplist", "anm_gacha_after");
    if (const MipoMast* mast = mipos()->getMipoMast(mipoId)) {
        // Font and sizes come from mipo_name_look, because letters prepared at a size the name is
        // not drawn in would save nothing.
        engine::lettersahead::prepareText(mast->mipoName, engine::Label::GAME_FONT, mipo_name_look::NAME_SIZE);
        engine::lettersahead::prepareText(mast->productionName, engine::Label::GAME_FONT, mipo_name_look::WORK_SIZE);
    }
}

// The list holds one picture per id in the given order, repeated ids included, and the gauge bar's
// picture last if its cell map has one.
std::vector<std::string> GachaResultDialog::picturesShown(const std::vector<int>& mipoIds) {
    std::vector<std::string> pictures;
    for (int mipoId : mipoIds) pictures.push_back(ResourcesManager::mipoFile(mipoId));
    if (std::string gauge = engine::AnimePlayer::cellMapPicture(GAUGE_DATA, GAUGE_MAP); !gauge.empty())
        pictures.push_back(std::move(gauge));
    return pictures;
}

// An id without master data counts as POBBIN, so a caller gets a usable type for any id.
EGachaType GachaResultDialog::typeOfPiece(int mipoId) {
    const MipoMast* mast = mipos()->getMipoMast(mipoId);
    return mast && mast->deliverFlag == 2 ? EGachaType::MIPOGAMI : EGachaType::POBBIN;
}

void GachaResultDialog::hideParts(std::initializer_list<const char*> parts) {
    for (const char* part : parts) player_->setPartVisible(part, false);
}

// Buttons in the same role share a code: OK and draw-again both give RESULT_OK, and the two close
// buttons both give RESULT_CANCEL. The list is wider than any one case needs; the init methods
// hide the parts that do not apply.
void GachaResultDialog::getCommonButtons(std::vector<ButtonResult>& buttons, bool drawAgain, bool closeButtons) {
    buttons.push_back({nullptr, "button_common:ok_1", RESULT_OK});
    if (drawAgain) buttons.push_back({nullptr, "button_mplist:gacha_again_1", RESULT_OK});
    if (closeButtons) {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
        buttons.push_back({nullptr, "button_common:close2_2", RESULT_CANCEL});
    }
    buttons.push_back({nullptr, "button_skip_all:skip_all_1", RESULT_GACHA_SKIP_ALL});
}

bool GachaResultDialog::initWithVariables(EGachaType type, int mipoId, int, bool series) {
    // Stored before the base init because getMotionName reads type_, and a motion chosen during
    // that init has to see the right one.
    type_ = type;
    mipoId_ = mipoId;
    BaseDialog::initWithCode(0);
    // Without a player the init still reports success, so the subclass inits test player_ again
    // before they touch a part.
    if (player_) buildPiece();
    return true;
}

void GachaResultDialog::buildPiece() {
    putPiece(player_, mipoId_);
    putName(player_, mipoId_);
    const int mipoId = mipoId_;
    // A motion without the detail part gives no button, and nothing is added to buttons_ then.
    if (UiPart* detail = player_->makeButton(
            "button_mplist:detail_1",
            [this, mipoId](UiPart*) {
                openDialogToFrontIfTapable(MplistGachaAfterDetailDialog::createWithMipoId(mipoId), nullptr);
            },
            true, false))
        buttons_.push_back(detail);
}

// Reads the visibility of the points, so it must run after the parts have been hidden. With the
// points hidden and a ui_dummy_gachapoint 80 high, the spare room is 80; with the points in view,
// or either part missing from the layout, it is 0.
void GachaResultDialog::fitPanelToPoints() {
    const UiPart* points = player_->spriteOfPart("layout_gachapoint");
    const float spare = points && !points->isVisible() && player_->hasPart("ui_dummy_gachapoint")
                            ? player_->getPart("ui_dummy_gachapoint")->getPartSize().height
                            : 0;
    fitPanelToSpare(
        spare, player_,
        {{player_,
          {"panel"},
          {"button_common:ok_1", "button_mplist:gacha_again_1", "button_common:close2_1", "button_common:close2_2"},
          {}}});
}

// The active-skill dialog clears dispatchOnClose_, because the map-skill dialog follows it. The
// event therefore goes out at the end of the pair and not between the two.
void GachaResultDialog::closed() {
    if (dispatchOnClose_) EventManager::dispatch("event_CloseDialogGachaResult");
}

UiPart* GachaResultDialog::getTutorialFocusPart(int, int& anime) {
    anime = 1;
    return player_ ? player_->spriteOfPart("button_common:close2_1") : nullptr;
}

void GachaResultDialog::showLevelMark(engine::AnimePlayer* mark, int level) {
    if (!mark) return;
    if (level < 2) {
        mark->setPartVisible("num_lv", false);
        return;
    }
    // The cell name is made from the level, so level 3 takes num_lv_3; the ui_num_lv map needs a
    // cell for every level a piece can reach.
    const std::string cell = printed("num_lv_%d", level);
    mark->setPartCell("num_lv", "ui_num_lv", cell);
}

// --- New piece -------------------------------------------------------------------------------------------------

GachaResultNewDialog* GachaResultNewDialog::createWithVariables(EGachaType type, PlayerMipoData* record, int mipoId,
                                                                bool series) {
    return engine::readied(new GachaResultNewDialog(), &GachaResultNewDialog::initWithRecord, type, record, mipoId,
                           series);
}

GachaResultNewDialog* GachaResultNewDialog::createWithMipoIdForGiftbox(int mipoId) {
    return makeForGiftbox<GachaResultNewDialog>(mipoId);
}

// The boost changes the motion of a MIPOGAMI result only; a boosted piece of another type plays
// gacha_new_pobb. A null record counts as not boosted.
std::string GachaResultNewDialog::getMotionName() {
    if (type_ != EGachaType::MIPOGAMI) return "gacha_new_pobb";
    return record_ && record_->boostTargetFlag ? "gacha_new_mipo_special" : "gacha_new_mipo";
}

bool GachaResultNewDialog::initWithRecord(EGachaType type, PlayerMipoData* record, int mipoId, bool series) {
    // Set ahead of the base init for the same reason as type_ there: the motion name depends on
    // it.
    record_ = record;
    // A record's own piece id wins over the mipoId argument, which counts only when there is no
    // record.
    GachaResultDialog::initWithVariables(type, record ? record->mipoId : mipoId, 1, series);
    if (!player_) return true;
    // A result in a series keeps OK and skip-all and shows no points. A single result keeps
    // draw-again and close2_1, and has its gacha points set up.
    if (series) {
        hideParts({"button_mplist:gacha_again_1", "button_common:close2_1", "button_common:close2_2",
                   "layout_gachapoint", "eff_txt_gachapo-get"});
    } else {
        hideParts({"button_common:ok_1", "button_common:close2_2", "button_skip_all:skip_all_1"});
        initGachaPoint();
    }
    // The mark's part is looked up only for a boosted piece, whatever its type; showLevelMark
    // accepts a null mark, so a motion without set_lv_special is no problem.
    if (record_ && record_->boostTargetFlag) showLevelMark(player_->getNestedPlayer("set_lv_special"), record_->level);
    fitPanelToPoints();
    return true;
}

bool GachaResultNewDialog::initWithMipoIdForGiftbox(int mipoId) {
    PlayerMipoData* record = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId);
    initWithRecord(typeOfPiece(mipoId), record, mipoId, false);
    if (!player_) return true;
    // initWithRecord has just laid this out as a single draw. A gift cannot be drawn again and
    // earns no points, so those parts go, and close2_2, hidden by that layout, replaces close2_1.
    hideParts({"button_common:ok_1", "button_mplist:gacha_again_1", "button_common:close2_1",
               "button_skip_all:skip_all_1", "layout_gachapoint", "eff_txt_gachapo-get"});
    player_->setPartVisible("button_common:close2_2", true);
    // The fit inside initWithRecord ran before the points were hidden here, so it has to be done
    // again to close up their room.
    fitPanelToPoints();
    return true;
}

// --- Skill dialogs ---------------------------------------------------------------------------------------------

void GachaResultDialog::initSkillPanel(const char* part, bool mapSkill, int skillCount) {
    const MipoMast* mast = mipos()->getMipoMast(mipoId_);
    if (!mast) return;
    // Each of the two skills grows by its own table, but both are looked up with the same skill
    // count. maxSkillLv goes through that lookup as a count too, so the maximum shown is the level
    // of the row it reaches and not maxSkillLv itself.
    const int growthId = mapSkill ? mast->mapSkillGrowthId : mast->activeSkillGrowthId;
    initSkill(player_->playerOfPart(part),
              mapSkill ? mipos()->getMipoMapSkillMast(mipoId_) : mipos()->getMipoActiveSkillMast(mipoId_),
              mipos()->getMipoSkillGrowthMast(growthId, skillCount),
              mipos()->getMipoSkillGrowthMast(growthId, mast->maxSkillLv));
}

void GachaResultDialog::initSkill(UiAnime* panel, const MipoSkillMast* skill, const MipoSkillGrowthMast* row,
                                  const MipoSkillGrowthMast* maxRow) {
    // Panel, skill and current row are all required, and without one of them the panel keeps its
    // layout as it is. maxRow may be null: the current level is then shown as the maximum.
    if (!panel || !skill || !row) return;
    panel->addChildNode("systemfont_title", CommonUtil::MakeLabel(skill->name, {0, 0.5f}, 24, text_look::INK));
    if (engine::AnimePlayer* after = panel->getNestedPlayer("num_mipo_level_after"))
        CommonUtil::SetNumberCellLeft(after, row->level, NumberSprite::TYPE_4);
    if (engine::AnimePlayer* max = panel->getNestedPlayer("num_mipo_level_max"))
        CommonUtil::SetNumberCellLeft(max, maxRow ? maxRow->level : row->level, NumberSprite::TYPE_6);
    // convertSkillNote fills this with the place of each value in the whole note, so the positions
    // refer to the text before it is split into lines.
    NotePositions positions;
    const std::string note = MipoInfo::convertSkillNote(skill, row, &positions);
    const std::vector<std::string> lines = CommonUtil::SplitText(note, false);
    const std::vector<engine::Label*> labels = makeSkillNoteLabel(panel, lines, positions, row);
    // The panel has places for two lines of the note, so further labels are not attached.
    if (labels.size() > 0) panel->addChildNode("systemfont_1_1", labels[0]);
    if (labels.size() > 1) panel->addChildNode("systemfont_1_2", labels[1]);
}

// Makes one label per line and accents the values that differ from the row below. Positions are
// byte offset and byte length in the whole note, while letter colours go by letter index, so each
// place is first moved into its line and then turned from bytes into letters.
std::vector<engine::Label*> GachaResultDialog::makeSkillNoteLabel(UiAnime* panel, const std::vector<std::string>& lines,
                                                                  const NotePositions& positions,
                                                                  const MipoSkillGrowthMast* row) {
    // The lowest row has no row below it: every value is new there and is coloured.
    const MipoSkillGrowthMast* prev = row ? mipos()->getPrevLevelSkillGrowthMast(row) : nullptr;
    // Tells whether the value behind a note key differs from the row below. A key other than these
    // three is never accented once a lower row exists, so a new kind of value in the notes needs
    // its own line here.
    auto changed = [row, prev](const std::string& key) {
        if (!row) return false;
        if (!prev) return true;
        if (key == "effect_val") return row->effectVal != prev->effectVal;
        if (key == "effect_val2") return row->effectVal2 != prev->effectVal2;
        if (key == "probability") return row->probability != prev->probability;
        return false;
    };
    std::vector<engine::Label*> labels;
    // The byte at which the current line starts in the note. For "AB", a break and "C 50", the
    // second line starts at 3. A value at 5 with length 2 gives offset 5 in the first line, past
    // its end, and offset 2 in the second, where letters 2 and 3 are coloured.
    int lineStart = 0;
    for (const std::string& line : lines) {
        const int size = CommonUtil::checkFontSize(panel, line, 22, "ui_dummy_systemfont_1_1");
        // Letter colours multiply the label's own, so the label is white and every letter takes its colour.
        engine::Label* label = CommonUtil::MakeLabel(line, {0, 0.5f}, float(size), engine::Color3B::white());
        for (int k = 0; k < label->getStringLength(); ++k) label->setLetterColor(k, text_look::INK);
        for (const auto& [key, place] : positions) {
            const int offset = place.first - lineStart;
            if (offset < 0 || offset >= int(line.size()) || !changed(key)) continue;
            const int first = utf8Letters(line, size_t(offset));
            // Counted on the rest of the line, so a length that runs past the line's end colours
            // no letter beyond it.
            const int count = utf8Letters(line.substr(size_t(offset)), size_t(place.second));
            for (int k = first; k < first + count; ++k) label->setLetterColor(k, text_look::ACCENT);
        }
        labels.push_back(label);
        // The extra 1 is the line break that the split took out; without it the offsets would
        // drift one byte further with each line.
        lineStart += int(line.size()) + 1;
    }
    return labels;
}

GachaResultActiveSkillDialog* GachaResultActiveSkillDialog::createWithVariables(EGachaType type, int mipoId,
                                                                                int skillCount, bool series) {
    return makeWithVariables<GachaResultActiveSkillDialog>(type, mipoId, skillCount, series);
}

GachaResultActiveSkillDialog* GachaResultActiveSkillDialog::createWithMipoIdForGiftbox(int mipoId) {
    return makeForGiftbox<GachaResultActiveSkillDialog>(mipoId);
}

std::string GachaResultActiveSkillDialog::getMotionName() {
    return type_ == EGachaType::MIPOGAMI ? "gacha_after_skillup_mipo" : "gacha_after_skillup_pobb";
}

bool GachaResultActiveSkillDialog::initWithVariables(EGachaType type, int mipoId, int skillCount, bool series) {
    // The map-skill dialog comes after this one and sends the close event, so this one must not.
    dispatchOnClose_ = false;
    GachaResultDialog::initWithVariables(type, mipoId, skillCount, series);
    if (!player_) return true;
    initSkillPanel("gacha_after_skillup", false, skillCount);
    if (!series) hideParts({"button_skip_all:skip_all_1"});
    return true;
}

bool GachaResultActiveSkillDialog::initWithMipoIdForGiftbox(int mipoId) {
    const PlayerMipoData* record = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId);
    // The owned piece's skillLevel serves as the skill count; a piece without a record is shown at
    // count 1.
    const bool done = initWithVariables(typeOfPiece(mipoId), mipoId, record ? record->skillLevel : 1, false);
    if (player_) hideParts({"layout_gachapoint", "eff_txt_gachapo-get"});
    return done;
}

GachaResultRollingSkillDialog* GachaResultRollingSkillDialog::createWithVariables(EGachaType type, int mipoId,
                                                                                  int skillCount, bool series) {
    return makeWithVariables<GachaResultRollingSkillDialog>(type, mipoId, skillCount, series);
}

GachaResultRollingSkillDialog* GachaResultRollingSkillDialog::createWithMipoIdForGiftbox(int mipoId) {
    return makeForGiftbox<GachaResultRollingSkillDialog>(mipoId);
}

std::string GachaResultRollingSkillDialog::getMotionName() {
    return type_ == EGachaType::MIPOGAMI ? "gacha_after_rollingup_mipo" : "gacha_after_rollingup_pobb";
}

bool GachaResultRollingSkillDialog::initWithVariables(EGachaType type, int mipoId, int skillCount, bool series) {
    GachaResultDialog::initWithVariables(type, mipoId, skillCount, series);
    if (!player_) return true;
    // BOX is tested before series, so the series flag changes nothing for it. Neither of its
    // branches shows gacha points; they differ in whether draw-again and close2_1 stay or close2_2
    // takes over.
    if (type == EGachaType::BOX) {
        if (GameManager::getInstance()->getGachaInfo()->isPlayBoxGacha()) {
            hideParts(
                {"button_common:close2_2", "button_skip_all:skip_all_1", "layout_gachapoint", "eff_txt_gachapo-get"});
        } else {
            hideParts({"button_mplist:gacha_again_1", "button_common:close2_1", "button_skip_all:skip_all_1",
                       "layout_gachapoint", "eff_txt_gachapo-get"});
            player_->setPartVisible("button_common:close2_2", true);
        }
    } else if (series) {
        hideParts({"button_mplist:gacha_again_1", "button_common:close2_1", "button_common:close2_2",
                   "layout_gachapoint", "eff_txt_gachapo-get"});
        player_->setPartVisible("button_common:ok_1", true);
    } else {
        hideParts({"button_common:close2_2", "button_common:ok_1", "button_skip_all:skip_all_1"});
        // The points are set up for a single draw only; the branches above hide their part
        // instead.
        initGachaPoint();
    }
    initSkillPanel("gacha_after_rollingup", true, skillCount);
    // Has to follow the branches above, which decide whether the points are in view.
    fitPanelToPoints();
    return true;
}

bool GachaResultRollingSkillDialog::initWithMipoIdForGiftbox(int mipoId) {
    const PlayerMipoData* record = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId);
    initWithVariables(typeOfPiece(mipoId), mipoId, record ? record->skillLevel : 1, false);
    if (!player_) return true;
    // Turns the single-draw layout made by initWithVariables into the gift box's: no second draw,
    // no points, and close2_2 as the close button. The panel is then fitted again, because the
    // points were hidden only now.
    hideParts({"button_mplist:gacha_again_1", "button_common:close2_1", "button_skip_all:skip_all_1",
               "layout_gachapoint", "eff_txt_gachapo-get"});
    player_->setPartVisible("button_common:close2_2", true);
    fitPanelToPoints();
    return true;
}

// --- The skill level-up animation ---------------------------------------------------------------------------------

void GachaResultDialog::playSkillLevelUpGauge(UiAnime* gauge, int mipoId, int skillCount, int growthId,
                                              const std::function<void()>& onLevelUp) {
    const MipoMast* mast = mipos()->getMipoMast(mipoId);
    if (!gauge || !mast) return;
    // skillCount is the count after the gain, so the state to start from is the row at skillCount
    // - 1. If either row is missing, nothing is animated and onLevelUp is not called.
    const MipoSkillGrowthMast* before = mipos()->getMipoSkillGrowthMast(growthId, skillCount - 1);
    const MipoSkillGrowthMast* now = mipos()->getMipoSkillGrowthMast(growthId, skillCount);
    const MipoSkillGrowthMast* top = mipos()->getMipoSkillGrowthMast(growthId, mast->maxSkillLv);
    if (!before || !now) return;
    // Taken from the earlier row, not the new one, so that a gain which reaches the next level
    // still fills the gauge of the level being left.
    const MipoSkillGrowthMast* next = mipos()->getNextLevelSkillGrowthMast(before);
    if (engine::AnimePlayer* part = gauge->getNestedPlayer("num_mipo_level_now"))
        CommonUtil::SetNumberCellLeft(part, before->level, NumberSprite::TYPE_6);
    if (engine::AnimePlayer* part = gauge->getNestedPlayer("num_mipo_level_max"))
        CommonUtil::SetNumberCellLeft(part, top ? top->level : now->level, NumberSprite::TYPE_6);
    gauge->setPartVisible("num_mipo_level_after", false);
    // Stays empty when the gain does not reach a new level: the bar still moves, but the numbers
    // do not change and onLevelUp is not called.
    std::function<void()> endAction;
    if (now->level > before->level) {
        if (engine::AnimePlayer* part = gauge->getNestedPlayer("num_mipo_level_after"))
            CommonUtil::SetNumberCellLeft(part, now->level, NumberSprite::TYPE_4);
        engine::RefPtr<UiAnime> keep(gauge);
        // Runs when the bar has reached its end: the new level replaces the old one at that
        // moment, and then the caller is told.
        endAction = [keep, onLevelUp] {
            keep->setPartVisible("num_mipo_level_after", true);
            keep->setPartVisible("num_mipo_level_now", false);
            if (onLevelUp) onLevelUp();
        };
    }
    GaugeSprite* bar = GaugeSprite::createWithCell(GAUGE_DATA, GAUGE_MAP, "ui_gacha_guage", "ui_gacha_guage_mask");
    if (!bar) return;
    // A skill at its top row has no next row: its gauge stands full.
    const float span = next ? float(next->requiredLevel - before->requiredLevel) : 0.f;
    // With rows that require 3 and 6, a skill count of 5 moves the bar from (5 - 1 - 3) / 3 = 1/3
    // to (5 - 3) / 3 = 2/3, and a count of 6 moves it from 2/3 to 1. A span of 0 gives 1 for both
    // and avoids a division by zero.
    const float from = span > 0 ? float(skillCount - 1 - before->requiredLevel) / span : 1.f;
    const float to = span > 0 ? float(skillCount - before->requiredLevel) / span : 1.f;
    // Set without a callback and before the wait, so the bar stands at the old count until the
    // delayed call moves it.
    bar->setGauge(from);
    gauge->changeNullPart("ui_gacha_guage");
    gauge->addChildNode("ui_gacha_guage", bar, 0);
    CommonUtil::DelayFrame(
        gauge, [bar, to, endAction] { bar->setGauge(to, 1.f / 30.f, endAction); }, GAUGE_DELAY_FRAMES);
}

namespace {

UiAnime* makeLevelUpPlayer(engine::Node* parent, const char* motion, int mipoId) {
    UiAnime* player = UiAnime::create("ui_mplist");
    parent->addChild(player, 3);
    if (motion) player->play(motion, 1, 0);
    putPiece(player, mipoId);
    putName(player, mipoId);
    return player;
}

void startGauges(UiAnime* player, int mipoId, int skillCount) {
    const MipoMast* mast = mipos()->getMipoMast(mipoId);
    if (!mast) return;
    engine::RefPtr<UiAnime> keep(player);
    // Puts a new flash on the given part and plays the full-gauge sound. Each gauge calls it for
    // itself, so two level-ups give two flashes.
    auto effect = [keep](const char* part) {
        UiAnime* flash = UiAnime::create("ui_mplist");
        flash->play("eff_txt_levelup/eff_txt_levelup", 1, 0);
        keep->addChildNode(part, flash, 0);
        AudioManager::getInstance()->playSE(AudioManager::SE_GAUGE_MAX);
    };
    // The layout's own flashes are hidden and held at frame 0, since the effect above makes the
    // ones that are seen, and only for a gauge that gains a level.
    for (const char* part : {"eff_txt_levelup_1", "eff_txt_levelup_2"}) {
        player->setPartVisible(part, false);
        if (engine::AnimePlayer* nested = player->getNestedPlayer(part)) {
            nested->setFrame(0);
            nested->pauseAnime();
        }
    }
    // The two gauges run independently on the same skill count. A motion without one of them hands
    // over a null player, which skips that gauge and leaves the other running.
    GachaResultDialog::playSkillLevelUpGauge(player->playerOfPart("gacha_guage_skill"), mipoId, skillCount,
                                             mast->activeSkillGrowthId, [effect] { effect("eff_txt_levelup_skill"); });
    GachaResultDialog::playSkillLevelUpGauge(player->playerOfPart("gacha_guage_rolling"), mipoId, skillCount,
                                             mast->mapSkillGrowthId, [effect] {
                                                 // Only the map skill's level-up cuts the rising
                                                 // sound here. If that skill gains no level,
                                                 // endLevelUp is what stops it.
                                                 AudioManager::getInstance()->stopSEByTag(AudioManager::SE_GAUGE_UP);
                                                 effect("eff_txt_levelup_rolling");
                                             });
    // The same wait as in playSkillLevelUpGauge, so that the sound begins as the bars start to
    // move; change both together. The sound's id doubles as its tag, which is what stopSEByTag is
    // given.
    CommonUtil::DelayFrame(
        player,
        [] { AudioManager::getInstance()->playSE(AudioManager::SE_GAUGE_UP, AudioManager::SE_GAUGE_UP, false, true); },
        GAUGE_DELAY_FRAMES);
}

// Ends the animation once, however it ends: the gauge sound stops, the callback hears the code, the player leaves.
void endLevelUp(engine::AnimePlayer* player, const std::shared_ptr<GachaResultDialog::Done>& finish, EResultCode code) {
    AudioManager::getInstance()->stopSEByTag(AudioManager::SE_GAUGE_UP);
    player->setEndCallback(nullptr);
    GachaResultDialog::Done callback = std::move(*finish);
    *finish = nullptr;
    // The callback may take down the window that holds the player, so this reference keeps the
    // player alive for removeFromParent.
    engine::RefPtr<engine::AnimePlayer> keep(player);
    if (callback) callback(code);
    player->removeFromParent();
}

}  // namespace

void GachaResultDialog::playSkillLevelUp(BaseWnd* wnd, EGachaType type, int mipoId, int skillCount, bool withSkip,
                                         Done done) {
    // BOX shares the motion of MIPOGAMI. A type other than these three gives null, and
    // makeLevelUpPlayer then starts no motion.
    const char* motion = type == EGachaType::MIPOGAMI || type == EGachaType::BOX ? "anm_gacha_after/gacha_get_mipo"
                         : type == EGachaType::POBBIN                            ? "anm_gacha_after/gacha_get_pobb"
                                                                                 : nullptr;
    UiAnime* player = makeLevelUpPlayer(wnd, motion, mipoId);
    // Shared by the motion's end and the skip button. Whichever comes first takes the callback out
    // and leaves it empty, so done hears a single code.
    auto finish = std::make_shared<Done>(std::move(done));
    player->setEndCallback([finish](engine::AnimePlayer* ended) { endLevelUp(ended, finish, RESULT_OK); });
    startGauges(player, mipoId, skillCount);
    if (withSkip) {
        // Skipping takes the same way out as the natural end and differs only in its code, by
        // which the caller can tell that the remaining results are to be skipped too.
        player->makeButton(
            "button_skip_all:skip_all_1",
            [player, finish](UiPart*) { endLevelUp(player, finish, RESULT_GACHA_SKIP_ALL); }, true, false);
    } else {
        player->setPartVisible("button_skip_all:skip_all_1", false);
    }
}

// For a piece that came without a machine: the type, and with it the motion, follows from the
// piece itself.
void GachaResultDialog::playSkillLevelUp(BaseWnd* wnd, int mipoId, int skillCount, bool withSkip, Done done) {
    playSkillLevelUp(wnd, typeOfPiece(mipoId), mipoId, skillCount, withSkip, std::move(done));
}

void GachaResultDialog::playPowerUp(int mipoId, int skillCount, Done done) {
    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!layer) return;
    const MipoMast* mast = mipos()->getMipoMast(mipoId);
    // The piece's own deliverFlag picks the motion, as no machine type is given; a piece without
    // master data gets the pobb motion.
    const char* motion =
        mast && mast->deliverFlag == 2 ? "anm_gacha_after/gacha_powerup_mipo" : "anm_gacha_after/gacha_powerup_pobb";
    UiAnime* player = makeLevelUpPlayer(layer, motion, mipoId);
    auto finish = std::make_shared<Done>(std::move(done));
    player->setEndCallback([finish](engine::AnimePlayer* ended) { endLevelUp(ended, finish, RESULT_OK); });
    startGauges(player, mipoId, skillCount);
    // There is no skip here, so this animation ends with its motion and done hears RESULT_OK.
    player->setPartVisible("button_skip_all:skip_all_1", false);
}
