// A skill used from the stage window: the tap on a companion's button, the reason dialog of a skill that cannot
// act, the skill dialog under the board while the player picks the target, the activation (the server is told,
// the gauge empties, the intro plays), the success roll and the one board operation of the skill's type. The
// skill use ends when both the board operation and the cut-in have finished.
#include <map>
#include <stdexcept>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/SkillType.h"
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

// Gives 0 both for a null piece and for a piece without activeSkillMast, so callers can pass the
// result on without a check of their own.
int skillIdOf(const PlayerMipoData* piece) {
    return piece && piece->activeSkillMast ? piece->activeSkillMast->skillId : 0;
}

// The initializer_list does not own its elements. It stays valid here because the rows are
// initialised in place in a namespace-scope array, which keeps the backing arrays alive; a list
// assigned later from braces would dangle.
struct PromptRow {
    const char* motion;
    std::initializer_list<SkillType> types;
};

// Each skill type stands in one row, and the types are the same ones that SKILL_OPERATIONS
// handles. A new type needs an entry in both tables: without a row here its prompt is the empty
// string.
const PromptRow PROMPTS[] = {
    {"anm_skill_select_txt/skill_select_txt_whole",
     {SKILL_SCORE_UP, SKILL_SCORE_UP_ALL, SKILL_SCORE_UP_SPECIAL_1, SKILL_SCORE_UP_SPECIAL_2, SKILL_GET_COIN,
      SKILL_FILL_FIX, SKILL_SPACE_DROP}},
    {"anm_skill_select_txt/skill_select_txt",
     {SKILL_SCORE_UP_NEIGHBOR, SKILL_SCORE_UP_ONE, SKILL_MOVE_FRONT, SKILL_MOVE_BACK, SKILL_GATHER, SKILL_GATHER_OTHER,
      SKILL_GATHER_OTHER_OR_RANDOM, SKILL_CHANGE_CHAIN, SKILL_MOVE_AWAY, SKILL_MOVE_AWAY_NEIGHBOR,
      SKILL_MOVE_AWAY_CHAIN, SKILL_DELETE_RANDOM}},
    {"anm_skill_select_txt/skill_select_txt_probablly",
     {SKILL_MOVES_UP, SKILL_CHANGE_DRUM_OR_COIN, SKILL_DELETE_NEIGHBOR_ONE, SKILL_DELETE_NEIGHBOR_CHOCOLATE}},
    {"anm_skill_select_txt/skill_select_txt_random",
     {SKILL_GATHER_RANDOM, SKILL_CHANGE_MOST, SKILL_INCREASE, SKILL_CHANGE_CHAIN_RANDOM, SKILL_MOVE_AWAY_EXCEPT}},
};

}  // namespace

std::string MainWnd::skillPromptMotion(int type) {
    for (const PromptRow& row : PROMPTS)
        for (int t : row.types)
            if (t == type) return row.motion;
    return "";
}

// An empty result means the skill may go ahead, and onTappedSkillButton branches on that. The
// error counts only when usable is false; an error other than the two named ones gets the same
// text as a usable skill that finds nothing to act on.
std::string MainWnd::skillReasonMotion(bool usable, int error, bool hasSomethingToActOn) {
    if (usable) return hasSomethingToActOn ? "" : TEXT_NOT;
    if (error == SKILL_BOSS_MISSION) return "anm_skill_select_txt/skill_select_txt_not_2";
    if (error == SKILL_NO_GIMMICK) return "anm_skill_select_txt/skill_select_txt_not_3";
    return TEXT_NOT;
}

// The index is the zero-based slot that setMipoToButton bound to the button. Taps are dropped
// unless the board is idle and the status is ACTIVE, because the START and END states build
// buttons too.
void MainWnd::onTappedSkillButton(int index) {
    if (!isMatrixIdle() || skillButtonStatus != SKILL_BUTTON_ACTIVE) return;
    const int mipoId = player()->myMipoData.getMyMipoIdList().at(size_t(index));
    const PlayerMipoData* piece = player()->getPlayerMipoData(mipoId);
    MipoSkillManager* rules = MipoSkillManager::getInstance();
    UnusableSkillError error = SKILL_USABLE;
    const bool usable = rules->isUsableActiveSkill(skillIdOf(piece), error);
    openTextEffectMotion.clear();
    // The short circuit keeps checkSkillUse from running for a refused skill. The last argument is
    // then false, but skillReasonMotion does not look at it in that case.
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
    // skillUseState runs 0 (no skill), 1 (choosing a target), 2 (intro playing), 3 (skill applied)
    // and back to 0 in quitUseSkill. Target taps and the cancel branch below act in state 1 alone.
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
    // activateSkill sets state 2 before it closes the dialog with RESULT_OK, so the quit below is
    // kept to a real cancel. The text effect, z order and guide arrow are put back either way. The
    // prompt is captured by value because the local is gone by then.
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

// A tap counts during target choice on an occupant that is not dark. With a target count of 0 it
// merely confirms and nothing is stored; with 1 the tapped occupant becomes the target. Any other
// count leaves the tap without effect.
void MainWnd::matrixMipoTappedAtUsingSkillCallback(MipoBase* occupant) {
    if (skillUseState != 1 || !occupant || occupant->getAnimeType() == MipoBase::ANIME_DARK) return;
    const int targets = MipoInfo::getInstance()->getNumSkillTarget(skillIdOf(activeSkill.getMipoData()));
    if (targets == 1) activeSkill.setTarget(occupant);
    if (targets == 0 || targets == 1) activateSkill();
}

void MainWnd::activateSkill() {
    // Moving to state 2 first makes the board ignore further target taps, so one use is reported
    // to the server once.
    skillUseState = 2;
    if (auto* dialog = dynamic_cast<BaseWnd*>(layoutPlayer->getChildByName(SKILL_DIALOG))) dialog->close(RESULT_OK);
    stopSelectableGuide(nullptr);
    const int mipoId = activeSkill.getMipoData()->mipoId;
    // The points drop to 0 at once, while the gauge picture empties when the intro ends. Charges
    // are accepted again from this moment, since playSkillCharge and chargeSkillPoint test the
    // points and not the picture.
    player()->activeSkillPoint = 0;
    GameManager::getInstance()->reqUseSkill(mipoId);
    AudioManager::getInstance()->playSE(AudioManager::SE_SKILL);
    // The end of the intro drives the next stage. It does not wait for the button motion, so
    // applySkill runs while the buttons are still going through END to WAIT.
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

// The draw lies in 0 to 99, so probability is a percentage: 30 succeeds on the draws 0 to 29, 0
// can never succeed and 100 cannot fail.
bool MainWnd::rollSkillSuccess(int probability) {
    return engine::Random::range(0, 99) < probability;
}

void MainWnd::applySkill() {
    skillUseState = 3;
    playSelectableGuide([](MipoBase*) { return false; });
    // One count belongs to the board operation and one to the cut-in, which share this completion.
    // The first to report takes 2 to 1 and returns; the second reaches 0 and ends the use. The
    // count must be set before dispatchSkill, which may call the completion before it returns.
    skillCompletionCount = 2;
    Fn completion = [this] {
        if (--skillCompletionCount != 0) return;
        // The state is cleared before the event goes out, so listeners find skillUseState at 0 and
        // activeSkill empty.
        quitUseSkill();
        EventManager::dispatch(GameEvent::ACTIVE_SKILL_END);
    };
    PlayerMipoData* piece = activeSkill.getMipoData();
    const MipoSkillGrowthMast* growth = piece->activeSkillGrowthMast;
    // Without growth data the probability is 0, so the roll fails, and the two effect values below
    // are 0 as well.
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
    // The outcome is returned while the completion may still be pending. It has to be in
    // activeSkill before playSkillAnime starts, because the cut-in's cues read the value, cells
    // and success from there.
    const SkillOutcome outcome = dispatchSkill(matrix, use, completion);
    activeSkill.setEffectValue(outcome.value);
    activeSkill.setEffectTarget(outcome.target);
    activeSkill.setIsSuccess(success);
    activeSkill.setEffectTargetList(outcome.list);
    playSkillAnime(piece->mipoId, completion);
}

namespace {

using Dispatch = MainWnd::SkillDispatch;
using Outcome = MainWnd::SkillOutcome;
using Done = MainWnd::Fn;
// One use of a skill on the board: its operation starts it with the completion `cb` and notes in `out` what the
// presentation needs.
struct SkillCall {
    // The members refer to dispatchSkill's arguments and its local outcome, so they hold only
    // during the operation's call. Results must be written to out before the operation returns,
    // and code that finishes later needs its own copy of done.
    MipoMatrix& board;
    const Dispatch& use;
    const Done& done;
    Outcome& out;
};
using SkillOperation = void (*)(const SkillCall& c);

// A gather moves its target; the presentation centres where it went.
MipoCell* gatheredTo(const Dispatch& use) {
    return use.targetOccupant ? use.targetOccupant->getMipoCell() : use.target;
}

// A deletion beside the target that the success roll decides: on success the board deletes and names the cell the
// presentation centres on; on failure the piece scores its fallback instead.
void deleteOrScoreUp(const SkillCall& c, MipoCell* (MipoMatrix::*deletion)(MipoCell*, MipoMatrix::Fn)) {
    if (c.use.success)
        c.out.target = (c.board.*deletion)(c.use.target, c.done);
    else
        c.board.applySkillFailureScoreUp(c.use.mipoId, c.done, c.use.value);
}

// Captureless lambdas convert to plain function pointers, so a use's data reaches them through
// SkillCall alone. Every entry hands done to one board call on each of its paths. An entry that
// dropped it would leave skillCompletionCount above 0 and the skill would never end.
const std::map<SkillType, SkillOperation> SKILL_OPERATIONS = {
    {SKILL_SCORE_UP, [](const SkillCall& c) { c.board.applySkillBaseScoreUp(c.use.mipoId, c.done); }},
    {SKILL_SCORE_UP_NEIGHBOR, [](const SkillCall& c) { c.board.applySkillBaseScoreUpNeighbor(c.use.target, c.done); }},
    {SKILL_SCORE_UP_ONE, [](const SkillCall& c) { c.board.applySkillBaseScoreUpOne(c.use.target, c.done); }},
    {SKILL_SCORE_UP_ALL, [](const SkillCall& c) { c.board.applySkillBaseScoreUpAll(c.use.mipoId, c.done); }},
    {SKILL_SCORE_UP_SPECIAL_1,
     [](const SkillCall& c) { c.board.applySkillBaseScoreUpSpecialMipo(c.use.mipoId, c.use.type, c.done); }},
    {SKILL_SCORE_UP_SPECIAL_2,
     [](const SkillCall& c) { c.board.applySkillBaseScoreUpSpecialMipo(c.use.mipoId, c.use.type, c.done); }},
    {SKILL_MOVES_UP,
     [](const SkillCall& c) {
         // The roll picks the branch and the branch picks its number: value for the moves, value2
         // for the score given on failure.
         if (c.use.success)
             c.board.applySkillMoveUp(c.use.mipoId, c.done, c.use.value);
         else
             c.board.applySkillFailureScoreUp(c.use.mipoId, c.done, c.use.value2);
     }},
    {SKILL_MOVE_FRONT, [](const SkillCall& c) { c.board.applySkillMoveFront(c.use.target, c.done, c.use.value); }},
    {SKILL_MOVE_BACK, [](const SkillCall& c) { c.board.applySkillMoveBack(c.use.target, c.done, c.use.value); }},
    {SKILL_GATHER,
     [](const SkillCall& c) {
         c.board.applySkillGatherMipo(c.use.target, c.done, c.use.value);
         c.out.target = gatheredTo(c.use);
     }},
    {SKILL_GATHER_OTHER,
     [](const SkillCall& c) {
         c.board.applySkillGatherMipoOther(c.use.target, c.done, c.use.value);
         c.out.target = gatheredTo(c.use);
     }},
    {SKILL_GATHER_RANDOM,
     [](const SkillCall& c) { c.out.target = c.board.applySkillGatherMipoRandom(c.use.mipoId, c.done, c.use.value); }},
    {SKILL_GATHER_OTHER_OR_RANDOM,
     [](const SkillCall& c) {
         // Here the roll decides between two kinds of gather, not between acting and a fallback
         // score; target and value are the same for both.
         if (c.use.success)
             c.board.applySkillGatherMipoOther(c.use.target, c.done, c.use.value);
         else
             c.board.applySkillGatherRandomMipo(c.use.target, c.done, c.use.value);
     }},
    {SKILL_CHANGE_MOST,
     [](const SkillCall& c) { c.board.applySkillChangeMostMipo(c.use.mipoId, c.done, c.use.value); }},
    {SKILL_CHANGE_CHAIN,
     [](const SkillCall& c) { c.out.list = c.board.applySkillChangeChain(c.use.target, c.done, c.use.value); }},
    {SKILL_INCREASE,
     [](const SkillCall& c) { c.out.list = c.board.applySkillIncrease(c.use.mipoId, c.done, c.use.value); }},
    {SKILL_CHANGE_CHAIN_RANDOM,
     [](const SkillCall& c) { c.out.list = c.board.applySkillChangeChainRandom(c.use.mipoId, c.done, c.use.value); }},
    {SKILL_CHANGE_DRUM_OR_COIN,
     [](const SkillCall& c) { c.board.applySkillChangeDrumOrCoin(c.use.target, c.done, c.use.success); }},
    {SKILL_MOVE_AWAY, [](const SkillCall& c) { c.board.applySkillMoveAway(c.use.target, c.done, c.use.value); }},
    {SKILL_MOVE_AWAY_NEIGHBOR,
     [](const SkillCall& c) { c.board.applySkillMoveAwayNeighbor(c.use.target, c.done, c.use.value); }},
    {SKILL_MOVE_AWAY_EXCEPT,
     [](const SkillCall& c) { c.out.list = c.board.applySkillMoveAwayExcept(c.use.mipoId, c.done, c.use.value); }},
    {SKILL_MOVE_AWAY_CHAIN,
     [](const SkillCall& c) { c.out.list = c.board.applySkillMoveAwayChain(c.use.target, c.done, c.use.value); }},
    {SKILL_DELETE_NEIGHBOR_ONE,
     [](const SkillCall& c) { deleteOrScoreUp(c, &MipoMatrix::applySkillDeleteNeighborOne); }},
    {SKILL_DELETE_NEIGHBOR_CHOCOLATE,
     [](const SkillCall& c) { deleteOrScoreUp(c, &MipoMatrix::applySkillDeleteNeighborGimmickChocolate); }},
    {SKILL_DELETE_RANDOM,
     [](const SkillCall& c) { c.board.applySkillDeleteRandom(c.use.mipoId, c.use.target, c.done, c.use.value); }},
    {SKILL_GET_COIN,
     [](const SkillCall& c) { c.out.value = c.board.applySkillGetCoin(c.use.mipoId, c.done, c.use.value); }},
    {SKILL_FILL_FIX, [](const SkillCall& c) { c.board.applySkillFillMipoFix(c.use.mipoId, c.done, c.use.value); }},
    {SKILL_SPACE_DROP, [](const SkillCall& c) { c.board.applySkillSpaceDropMipo(c.use.mipoId, c.done, c.use.value); }},
};

}  // namespace

MainWnd::SkillOutcome MainWnd::dispatchSkill(MipoMatrix* board, const SkillDispatch& use, const Fn& cb) {
    SkillOutcome out;
    const auto operation = SKILL_OPERATIONS.find(use.type);
    if (operation == SKILL_OPERATIONS.end()) {
        // The usability check refuses every other type before the dialog opens; nothing acts, so the board's
        // share of the completion comes at once.
        if (cb) cb();
        return out;
    }
    operation->second(SkillCall{*board, use, cb, out});
    return out;
}

// Reached from a cancelled dialog in state 1 and from the second completion in state 3. On a
// cancel the cut-in has not started yet, so there are no skill effects to stop.
void MainWnd::quitUseSkill() {
    stopSelectableGuide(nullptr);
    activeSkill = ActiveSkillData();
    skillUseState = 0;
    // Puts the board back to waiting for taps only if it still has the target status from
    // useSkill; a status taken on since then is left alone.
    if (matrix->getStatus() == MipoMatrix::STATUS_SKILL_TARGET) matrix->setStatus(MipoMatrix::STATUS_WAIT_TAP);
    stopMipoLoopEffect("mipo_effect");
    stopSkillEffectList();
}

// Pairs the board's guide with the event points: the flag is false when a guide starts, and true
// again from stopSelectableGuide or at the end of the cut-in's background.
void MainWnd::playSelectableGuide(const std::function<bool(MipoBase*)>& predicate) {
    matrix->playSelectableGuide(predicate);
    stopEventPoint(false);
}

void MainWnd::stopSelectableGuide(const std::function<bool(MipoBase*)>& predicate) {
    matrix->stopSelectableGuide(predicate);
    stopEventPoint(true);
}
