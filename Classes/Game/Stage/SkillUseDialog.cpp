// The skill dialog of the stage window: the piece's picture, its skill's name and note, or why it cannot act
// now, and the touch beside the board that cancels it.
#include "Game/Stage/SkillUseDialog.h"

#include <stdexcept>
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"

#include "Data/Mast/MipoMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

const engine::Color3B WHITE{255, 255, 255};

}  // namespace

SkillUseDialog* SkillUseDialog::createWithMipoId(int mipoId, bool usable) {
    return engine::readied(new SkillUseDialog(), &SkillUseDialog::initWithMipoId, mipoId, usable);
}

void SkillUseDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, "button_close_3:close_3_1", RESULT_CANCEL});
}

bool SkillUseDialog::initWithMipoId(int mipoId, bool isUsable) {
    usable = isUsable;
    if (!BaseDialog::init()) return false;
    if (TutorialManager::getInstance()->isPlaying()) setEnabledAllButtonAction(false);

    // The placeholder picture gives way to the piece itself, on the same part.
    constexpr const char* PICTURE = "ch_skill_select:skill_select_1";
    if (UiAnime* placeholder = player_->playerOfPart(PICTURE)) placeholder->setVisible(false);
    if (Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId))
        if (UiPart* part = player_->spriteOfPart(PICTURE)) part->addChild(piece);

    // A piece without its masters is a broken master document: the lookups throw.
    MipoInfo* pieces = MipoInfo::getInstance();
    const MipoMast* mast = pieces->getMipoMast(mipoId);
    const MipoSkillMast* skill = pieces->getMipoActiveSkillMast(mipoId);
    if (!skill) throw std::out_of_range("SkillUseDialog: no skill of piece " + std::to_string(mipoId));
    // The title stands on the pink ribbon in bold white in the dark outline.
    player_->addChildNode("systemfont_title",
                          text_look::onPlate(CommonUtil::MakeLabel(skill->name, {0.5f, 0.5f}, 28, WHITE)));

    const PlayerMipoData* owned = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId);
    const int level = owned ? owned->skillLevel : 1;
    const std::vector<std::string> lines =
        CommonUtil::SplitText(MipoInfo::convertSkillNote(mast->activeSkillId, mast->activeSkillGrowthId, level), false);
    const char* explainParts[] = {"systemfont_explain_1", "systemfont_explain_2"};
    const char* lineParts[] = {"systemfont_1", "systemfont_2"};
    for (size_t k = 0; k < lines.size() && k < 2; ++k) {
        const int size = CommonUtil::checkFontSize(player_, lines[k], 24, explainParts[k]);
        player_->addChildNode(lineParts[k], CommonUtil::MakeLabel(lines[k], {0, 0.5f}, float(size), WHITE));
    }
    setTapable(true);
    return true;
}

bool SkillUseDialog::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!TutorialManager::getInstance()->isPlaying()) closeIfTapable(RESULT_CANCEL);
    return true;
}
