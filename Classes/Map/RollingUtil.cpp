// How a rolling-lottery result is drawn: the picked-up object's path, the item icon and the result text, and
// the result dialog per piece with the layout of its result kind.
#include "Map/RollingUtil.h"

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Turns one lottery result into what the player sees: an object on the map, an icon, text lines
// and a dialog layout. The dialog's path starts in initWithIndex, which takes the result at its
// index, lets resultTypeOf choose the layout and then fills name, text and pictures. The choice is
// kept in resultType, which getMotionName reads, so it is stored before the base init runs. What
// countOrId and paramId mean depends on the commodity kind, so neither may be read before the kind
// is known.
struct KindLook {
    int commodityId;
    const char* object;
};

// The object each kind shows on the map; the score-up item picks between letter and item itself.
const KindLook KIND_LOOKS[] = {
    {COMMODITY_COIN, "ui_rolling_object_coin"},
    {COMMODITY_LETTER, "ui_rolling_object_letter"},
    {COMMODITY_EVENT_OBJECT, "ui_rolling_object_event"},
    {COMMODITY_GARDEN_MATERIAL, "ui_rolling_object_item"},
};

// GetRollingItemPath() draws its index modulo 3, the length of this table; change the two
// together.
const char* const DECOYS[] = {"ui_rolling_object_coin", "ui_rolling_object_letter", "ui_rolling_object_item"};

// The localized text itself is the format, so a translation of such a key must take two strings in
// this order.
std::string formatText(const std::string& key, const std::string& a, const std::string& b) {
    return printed(getLocalizedString(key).c_str(), a.c_str(), b.c_str());
}

// For keys whose second value is a number; a text written for two strings does not fit here.
std::string formatText(const std::string& key, const std::string& a, int b) {
    return printed(getLocalizedString(key).c_str(), a.c_str(), b);
}

MipoInfo* mipos() {
    return GameManager::getInstance()->getMipoInfo();
}

}  // namespace

std::string RollingUtil::GetRollingItemPath(const RollingResult& result) {
    if (result.commodityId == COMMODITY_SCORE_UP_LETTER) {
        return IsScoreupLetter(result) ? "ui_rolling_object_letter" : "ui_rolling_object_item";
    }
    for (const KindLook& look : KIND_LOOKS) {
        if (look.commodityId == result.commodityId) return look.object;
    }
    return {};
}

std::string RollingUtil::GetRollingItemPath() {
    return DECOYS[engine::Random::next() % 3];
}

bool RollingUtil::IsScoreupLetter(const RollingResult& result) {
    // In a score-up result countOrId is the id of a piece, not an amount.
    MipoMast* mast = mipos() ? mipos()->getMipoMast(result.countOrId) : nullptr;
    // A letter is told from an item by its displayed name alone. The master's name and the
    // localized text must match exactly; if one is reworded without the other, LETTER_2 results
    // turn into NORMAL ones and the map object changes too.
    return mast && mast->scoreupItemName == getLocalizedString("LS_TEXT_MIPO_GOD_LETTER");
}

void RollingUtil::ChangeItemIconForRollingResult(UiAnime* player, const char* part, int commodityId) {
    // Lets callers pass the outcome of playerOfPart directly, even when the layout lacks that
    // part.
    if (!player) return;
    if (commodityId == COMMODITY_EVENT_OBJECT) {
        player->setPartCell(part, "ui_gifticon", "ui_gifticon_ruby");
    } else if (commodityId == COMMODITY_LETTER) {
        player->setPartCell(part, CELL_MAP, "ui_rolling_item_letter");
    } else {
        CommonUtil::changeItemIcon(player, part, commodityId, 0, true);
    }
}

// Coins, garden materials and ordinary items read countOrId as an amount, letters as the id of a
// letter text, score-up items as the id of a piece. Only garden materials use paramId, as the
// material's id.
std::string RollingUtil::resultText(int commodityId, int countOrId, int paramId) {
    CommodityInfo* commodities = GameManager::getInstance()->getCommodityInfo();
    CommodityMast* commodity = commodities ? commodities->getCommodityMast(commodityId) : nullptr;
    std::string name = commodity ? commodity->name : std::string();
    switch (commodityId) {
        case COMMODITY_COIN:
            return formatText("LS_MSG_FORMAT_MIPO_GOD_LETTER_RESULT_COIN", name, countOrId);
        case COMMODITY_LETTER:
            return formatText("LS_MSG_FORMAT_MIPO_GOD_LETTER_RESULT", name,
                              mipos()->mipogamiLetterTextMastMap.at(countOrId).text);
        // The event text is fixed: neither the name nor the amount goes into it.
        case COMMODITY_EVENT_OBJECT:
            return getLocalizedString("LS_MSG_FORMAT_MIPO_GOD_LETTER_RESULT_EVENT");
        case COMMODITY_SCORE_UP_LETTER: {
            const MipoMast& mipo = mipos()->mipoMastMap.at(countOrId);
            return formatText("LS_MSG_FORMAT_MIPO_GOD_LETTER_RESULT", mipo.scoreupItemName, mipo.scoreupText);
        }
        case COMMODITY_GARDEN_MATERIAL: {
            // A material without a master has no name to show.
            GardeningMaterialMast* material =
                GameManager::getInstance()->getGardeningInfo()->getGardeningMaterialMast(paramId);
            return formatText("LS_MSG_FORMAT_MIPO_GOD_LETTER_RESULT_ITEM", material ? material->materialName : "",
                              countOrId);
        }
        default:
            return formatText("LS_MSG_FORMAT_MIPO_GOD_LETTER_RESULT_ITEM", name, countOrId);
    }
}

std::vector<engine::Label*> RollingUtil::SetResultLabel(UiAnime* player, int commodityId, int countOrId, int paramId) {
    std::vector<engine::Label*> labels;
    std::vector<std::string> lines = CommonUtil::SplitText(resultText(commodityId, countOrId, paramId), true);
    for (size_t i = 0; i < lines.size() && i < MAX_LINES; ++i) {
        engine::Label* label = CommonUtil::MakeLabel(lines[i], {0, 0.5f}, 24, text_look::INK);
        // A line without a label is skipped but keeps its number: if the second fails, the third
        // still goes to "systemfont_3", and the returned vector is one shorter than the lines.
        if (!label) continue;
        labels.push_back(label);
        player->addChildNode("systemfont_" + std::to_string(i + 1), label, 0);
    }
    return labels;
}

MipokorogashiResultDialog* MipokorogashiResultDialog::createWithIndex(int index) {
    return engine::readied(new MipokorogashiResultDialog(), &MipokorogashiResultDialog::initWithIndex, index);
}

// The order of the tests decides. An event object stays EVENT even on the rare lane, while rare
// wins over the kinds below it: a letter there gives RARE, not LETTER. Coins and ordinary items
// end as OTHER.
MipokorogashiResultDialog::EResultType MipokorogashiResultDialog::resultTypeOf(const RollingResult& result, bool rare) {
    if (result.commodityId == COMMODITY_EVENT_OBJECT) return EVENT;
    if (rare) return RARE;
    if (result.commodityId == COMMODITY_GARDEN_MATERIAL) return GARDEN;
    if (result.commodityId == COMMODITY_SCORE_UP_LETTER)
        return RollingUtil::IsScoreupLetter(result) ? LETTER_2 : NORMAL;
    if (result.commodityId == COMMODITY_LETTER) return LETTER;
    return OTHER;
}

std::string MipokorogashiResultDialog::getMotionName() {
    // Indexed by EResultType, so the order must follow the enum: LETTER_2 is 3 and picks
    // "dlg_rolling_letter_2". A new type needs its entry here and a new upper bound in the check
    // below.
    static const char* const MOTIONS[] = {"dlg_rolling_rare",     "dlg_rolling_letter", "dlg_rolling_normal",
                                          "dlg_rolling_letter_2", "dlg_rolling_other",  "dlg_rolling_event",
                                          "dlg_rolling_garden"};
    return resultType >= 0 && resultType <= GARDEN ? MOTIONS[resultType] : "";
}

void MipokorogashiResultDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
}

bool MipokorogashiResultDialog::initWithIndex(int index) {
    PlayerInfo* info = PlayerInfo::getInstance();
    std::vector<RollingResult> results = info->getRollingResult();
    // A draw may hold fewer results than the pieces that rolled: that piece has nothing to show.
    if (index < 0 || size_t(index) >= results.size()) return false;
    const RollingResult result = results[size_t(index)];
    // The result is rare when its piece ran on the skill lane; the kind of prize plays no part in
    // that.
    resultType = resultTypeOf(result, index == info->getRollingSkillLane());
    if (!BaseDialog::init()) return false;

    if (UiAnime* panel = player_->playerOfPart("dlg_rolling:rolling_result_1")) {
        if (engine::Sprite* piece = Mipo::makeMipoSprite("ch_0000_r", result.mipoId)) {
            CommonUtil::ReplaceRef(panel, "ch_dummy_r_1", piece);
        }
        // The format takes two strings; only the piece's name is given and the second stays blank.
        std::string name =
            formatText("LS_TEXT_FORMAT_MIPOKOROGASHI", mipos()->mipoMastMap.at(result.mipoId).mipoName, "");
        int size = CommonUtil::checkFontSize(panel, name, 24, "ui_dummy_systemfont_name");
        if (engine::Label* label = CommonUtil::MakeLabel(name, {0.5f, 0.5f}, float(size), text_look::INK)) {
            panel->addChildNode("systemfont_name", label, 0);
        }
    }
    RollingUtil::SetResultLabel(player_, result.commodityId, result.countOrId, result.paramId);

    switch (resultType) {
        case RARE:
            // The icon appears twice, in the opening animation and on the dialog itself, so both
            // players are changed; otherwise one would keep its dummy.
            RollingUtil::ChangeItemIconForRollingResult(player_->playerOfPart("anm_rolling_open:open_rare_1"),
                                                        "ui_item_dummy", result.commodityId);
            RollingUtil::ChangeItemIconForRollingResult(player_, "ui_item_dummy", result.commodityId);
            break;
        // resultTypeOf gives NORMAL only for score-up items, so countOrId is a piece id here and
        // selects both the item texture and the piece's cell.
        case NORMAL:
            if (engine::Texture2D* item = ResourcesManager::getInstance()->getRollingItemTexture(result.countOrId)) {
                if (UiAnime* open = player_->playerOfPart("anm_rolling_open:open_normal_1"))
                    open->changeCellMapTexture("ui_rolling_item_dummy", item);
                player_->changeCellMapTexture("ui_rolling_item_dummy", item);
            }
            CommonUtil::changeMipoCell(player_, result.countOrId);
            break;
        // Also a score-up result with a piece id, but no item texture is exchanged for a letter.
        case LETTER_2:
            CommonUtil::changeMipoCell(player_, result.countOrId);
            break;
        case GARDEN:
            if (UiAnime* open = player_->playerOfPart("anm_rolling_open:open_normal_1"))
                UIManager::changeGardeningMaterialIcon(open, "ui_item_dummy", result.paramId);
            UIManager::changeGardeningMaterialIcon(player_, "ui_item_dummy", result.paramId);
            CommonUtil::changeMipoCell(player_, result.countOrId);
            break;
        // LETTER, EVENT and OTHER exchange no pictures here; the motion and the text lines carry
        // the result.
        default:
            break;
    }
    // OTHER, which covers coins and ordinary items, opens without the sound; the other types play
    // it 32 frames later.
    if (resultType != OTHER) {
        CommonUtil::DelayFrame(
            this, [] { AudioManager::getInstance()->playSE(AudioManager::SE_LOGINBONUS); }, 32);
    }
    return true;
}

void MipokorogashiResultDialog::closed() {
    NoTutorialBaseDialog::closed();
    // Sent after the base class has finished its own closing work, so listeners do not run in the
    // middle of it.
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_MIPO_ROLL);
}
