// A skill used from the stage window: the tap on a companion's button, the reason dialog of a skill that cannot
// act, the skill dialog under the board while the player picks the target, the activation (the server is told,
// the gauge empties, the intro plays), the success roll and the one board operation of the skill's type. The
// skill use ends when both the board operation and the cut-in have finished.
#include <stdexcept>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerMipoData.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/MipoSkillManager.h"
#include "Game/Stage/MainWnd.h"
#include "Game/Stage/SkillUseDialog.h"
#include "Platform/CommonPlatform.h"
#include "UI/GaugeSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* SKILL_DIALOG = "skill_dialog";
constexpr const char* TEXT_NOT = "anm_skill_select_txt/skill_select_txt_not";

PlayerData* player() {
    return GameManager::getInstance()->getMyPlayerData();
}

int skillIdOf(const PlayerMipoData* piece) {
    return piece && piece->activeSkillMast ? piece->activeSkillMast->skillId : 0;
}

struct PromptRow {
    const char* motion;
    std::initializer_list<int> types;
};

const PromptRow PROMPTS[] = {
    {"anm_skill_select_txt/skill_select_txt_whole", {1, 4, 5, 6, 501, 511, 521}},
    {"anm_skill_select_txt/skill_select_txt", {2, 3, 101, 102, 111, 112, 114, 202, 301, 302, 304, 451}},
    {"anm_skill_select_txt/skill_select_txt_probablly", {11, 211, 401, 402}},
    {"anm_skill_select_txt/skill_select_txt_random", {113, 201, 203, 204, 303}},
};

}  // namespace

std::string MainWnd::skillPromptMotion(int type) {
    for (const PromptRow& row : PROMPTS)
        for (int t : row.types)
            if (t == type) return row.motion;
    return "";
}

std::string MainWnd::skillReasonMotion(bool usable, int error, bool hasSomethingToActOn) {
    if (usable) return hasSomethingToActOn ? "" : TEXT_NOT;
    if (error == SKILL_BOSS_MISSION) return "anm_skill_select_txt/skill_select_txt_not_2";
    if (error == SKILL_NO_GIMMICK) return "anm_skill_select_txt/skill_select_txt_not_3";
    return TEXT_NOT;
}

void MainWnd::onTappedSkillButton(int index) {
    if (!isMatrixIdle() || skillButtonStatus != SKILL_BUTTON_ACTIVE) return;
    const int mipoId = player()->myMipoData.getMyMipoIdList().at(size_t(index));
    const PlayerMipoData* piece = player()->getPlayerMipoData(mipoId);
    MipoSkillManager* rules = MipoSkillManager::getInstance();
    UnusableSkillError error = SKILL_USABLE;
    const bool usable = rules->isUsableActiveSkill(skillIdOf(piece), error);
    openTextEffectMotion.clear();
    const std::string reason = skillReasonMotion(usable, error, usable && rules->checkSkillUse(matrix, piece));
    if (reason.empty()) {
        useSkill(index);
        return;
    }
    openTextEffectMotion = reason;
    openTextEffect(reason);
    openDialog(
        SkillUseDialog::createWithMipoId(mipoId, false),
        [this](EResultCode) {
            closeTextEffect(openTextEffectMotion);
            setTapable(true);
        },
        Z_DIALOG);
}

void MainWnd::useSkill(int index) {
    skillUseState = 1;
    activeSkill = ActiveSkillData();
    matrix->setStatus(MipoMatrix::STATUS_SKILL_TARGET);
    PlayerMipoData* piece = player()->getPlayerMipoDataByIndex(index);
    activeSkill.setMipoData(piece);
    playSelectableGuide([this, piece](MipoBase* occupant) {
        return MipoSkillManager::getInstance()->checkSkillTarget(matrix, occupant, piece);
    });
    const std::string prompt = skillPromptMotion(MipoInfo::getInstance()->getActiveSkillType(skillIdOf(piece)));
    openTextEffect(prompt);
    SkillUseDialog* dialog = SkillUseDialog::createWithMipoId(piece->mipoId, true);
    if (!dialog) return;
    dialog->setName(SKILL_DIALOG);
    // The dialog lies under the board, which stays above the footer and takes the target tap.
    setMatrixZOrderOnUI();
    showBoardGuideArrow(false);
    openDialog(
        dialog,
        [this, prompt](EResultCode code) {
            closeTextEffect(prompt);
            if (code == RESULT_CANCEL && skillUseState == 1) quitUseSkill();
            resetMatrixZOrder();
            showBoardGuideArrow(true);
        },
        getZOrderUnderMatrix(), layoutPlayer);
}

void MainWnd::matrixMipoTappedAtUsingSkillCallback(MipoBase* occupant) {
    if (skillUseState != 1 || !occupant || occupant->getAnimeType() == MipoBase::ANIME_DARK) return;
    const int targets = MipoInfo::getInstance()->getNumSkillTarget(skillIdOf(activeSkill.getMipoData()));
    if (targets == 1) activeSkill.setTarget(occupant);
    if (targets == 0 || targets == 1) activateSkill();
}

void MainWnd::activateSkill() {
    skillUseState = 2;
    if (auto* dialog = dynamic_cast<BaseWnd*>(layoutPlayer->getChildByName(SKILL_DIALOG))) dialog->close(RESULT_OK);
    stopSelectableGuide(nullptr);
    const int mipoId = activeSkill.getMipoData()->mipoId;
    player()->activeSkillPoint = 0;
    GameManager::getInstance()->reqUseSkill(mipoId);
    AudioManager::getInstance()->playSE(AudioManager::SE_SKILL);
    auto* intro = static_cast<UiAnime*>(playEffect(
        "sk_common", "sk_common_intro/skill_intro",
        [this](engine::AnimePlayer*) {
            if (skillGauge) skillGauge->setGauge(0);
            playSkillButton(SKILL_BUTTON_END,
                            [this](engine::AnimePlayer*) { playSkillButton(SKILL_BUTTON_WAIT, nullptr); });
            playSkillBarEffect(false);
            applySkill();
        },
        1, 0, -1));
    CommonUtil::ReplaceRef(intro, "ch_dummy_r", Mipo::makeMipoSprite(mipoId));
    CommonUtil::ReplaceRef(intro, "ch_dummy_r_glow", Mipo::makeMipoGlowSprite(mipoId));
}

bool MainWnd::rollSkillSuccess(int probability) {
    return engine::Random::range(0, 99) < probability;
}

void MainWnd::applySkill() {
    skillUseState = 3;
    playSelectableGuide([](MipoBase*) { return false; });
    skillCompletionCount = 2;
    Fn completion = [this] {
        if (--skillCompletionCount != 0) return;
        quitUseSkill();
        EventManager::dispatch(GameEvent::ACTIVE_SKILL_END);
    };
    PlayerMipoData* piece = activeSkill.getMipoData();
    const MipoSkillGrowthMast* growth = piece->activeSkillGrowthMast;
    const bool success = rollSkillSuccess(growth ? growth->probability : 0);
    CommonPlatform::setCrashlyticsLog("applySkillMipoId", piece->mipoId);
    CommonPlatform::setCrashlyticsLog("applySkillSuccess", success ? "success" : "failure");
    matrix->initPerTurn();

    SkillDispatch use;
    use.type = MipoInfo::getInstance()->getActiveSkillType(skillIdOf(piece));
    use.mipoId = piece->mipoId;
    use.target = activeSkill.getTarget() ? activeSkill.getTarget()->getMipoCell() : nullptr;
    use.value = growth ? int(growth->effectVal) : 0;
    use.value2 = growth ? int(growth->effectVal2) : 0;
    use.success = success;
    const SkillOutcome outcome = dispatchSkill(matrix, use, completion);
    activeSkill.setEffectValue(outcome.value);
    activeSkill.setEffectTarget(outcome.target);
    activeSkill.setIsSuccess(success);
    activeSkill.setEffectTargetList(outcome.list);
    playSkillAnime(piece->mipoId, completion);
}

MainWnd::SkillOutcome MainWnd::dispatchSkill(MipoMatrix* board, const SkillDispatch& use, const Fn& cb) {
    SkillOutcome out;
    MipoCell* t = use.target;
    const int v = use.value;
    switch (use.type) {
        case 1:
            board->applySkillBaseScoreUp(use.mipoId, cb);
            break;
        case 2:
            board->applySkillBaseScoreUpNeighbor(t, cb);
            break;
        case 3:
            board->applySkillBaseScoreUpOne(t, cb);
            break;
        case 4:
            board->applySkillBaseScoreUpAll(use.mipoId, cb);
            break;
        case 5:
        case 6:
            board->applySkillBaseScoreUpSpecialMipo(use.mipoId, use.type, cb);
            break;
        case 11:
            if (use.success)
                board->applySkillMoveUp(use.mipoId, cb, v);
            else
                board->applySkillFailureScoreUp(use.mipoId, cb, use.value2);
            break;
        case 101:
            board->applySkillMoveFront(t, cb, v);
            break;
        case 102:
            board->applySkillMoveBack(t, cb, v);
            break;
        case 111:
            board->applySkillGatherMipo(t, cb, v);
            // The gather moves the target; the presentation centres where it went.
            out.target = use.targetOccupant ? use.targetOccupant->getMipoCell() : t;
            break;
        case 112:
            board->applySkillGatherMipoOther(t, cb, v);
            out.target = use.targetOccupant ? use.targetOccupant->getMipoCell() : t;
            break;
        case 113:
            out.target = board->applySkillGatherMipoRandom(use.mipoId, cb, v);
            break;
        case 114:
            if (use.success)
                board->applySkillGatherMipoOther(t, cb, v);
            else
                board->applySkillGatherRandomMipo(t, cb, v);
            break;
        case 201:
            board->applySkillChangeMostMipo(use.mipoId, cb, v);
            break;
        case 202:
            out.list = board->applySkillChangeChain(t, cb, v);
            break;
        case 203:
            out.list = board->applySkillIncrease(use.mipoId, cb, v);
            break;
        case 204:
            out.list = board->applySkillChangeChainRandom(use.mipoId, cb, v);
            break;
        case 211:
            board->applySkillChangeDrumOrCoin(t, cb, use.success);
            break;
        case 301:
            board->applySkillMoveAway(t, cb, v);
            break;
        case 302:
            board->applySkillMoveAwayNeighbor(t, cb, v);
            break;
        case 303:
            out.list = board->applySkillMoveAwayExcept(use.mipoId, cb, v);
            break;
        case 304:
            out.list = board->applySkillMoveAwayChain(t, cb, v);
            break;
        case 401:
            if (use.success)
                out.target = board->applySkillDeleteNeighborOne(t, cb);
            else
                board->applySkillFailureScoreUp(use.mipoId, cb, v);
            break;
        case 402:
            if (use.success)
                out.target = board->applySkillDeleteNeighborGimmickChocolate(t, cb);
            else
                board->applySkillFailureScoreUp(use.mipoId, cb, v);
            break;
        case 451:
            board->applySkillDeleteRandom(use.mipoId, t, cb, v);
            break;
        case 501:
            out.value = board->applySkillGetCoin(use.mipoId, cb, v);
            break;
        case 511:
            board->applySkillFillMipoFix(use.mipoId, cb, v);
            break;
        case 521:
            board->applySkillSpaceDropMipo(use.mipoId, cb, v);
            break;
        default:
            // The usability check refuses every other type before the dialog opens; nothing acts, so the board's
            // share of the completion comes at once.
            if (cb) cb();
            break;
    }
    return out;
}

void MainWnd::quitUseSkill() {
    stopSelectableGuide(nullptr);
    activeSkill = ActiveSkillData();
    skillUseState = 0;
    if (matrix->getStatus() == MipoMatrix::STATUS_SKILL_TARGET) matrix->setStatus(MipoMatrix::STATUS_WAIT_TAP);
    stopMipoLoopEffect("mipo_effect");
    stopSkillEffectList();
}

void MainWnd::playSelectableGuide(const std::function<bool(MipoBase*)>& predicate) {
    matrix->playSelectableGuide(predicate);
    stopEventPoint(false);
}

void MainWnd::stopSelectableGuide(const std::function<bool(MipoBase*)>& predicate) {
    matrix->stopSelectableGuide(predicate);
    stopEventPoint(true);
}
