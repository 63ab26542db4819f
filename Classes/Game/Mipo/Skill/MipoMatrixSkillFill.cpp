// Skills that feed the board or the purse: the fixed fill 511 makes the next refills drop the user's kind, the
// space drop 521 drops new occupants into empty cells at its apply cue, and the coin skill 501 credits coins
// for the user's pieces.
#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/StageInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillCue.h"
#include "Game/Mipo/Skill/SkillShuffle.h"
#include "Util/CommonUtil.h"

namespace {
// Used both for the amount shown on each piece and for the sum credited, so the two agree.
constexpr int COINS_PER_PIECE = 10;
constexpr int DROP_SOUND_DELAY_FRAMES = 10;
}  // namespace

// Stores kind and count on the board, where they outlive this skill. The completion reads the
// fields again rather than the arguments, so its event reports what they hold at that moment. As
// the skill counts as applied from the start, the end cue completes it directly.
void MipoMatrix::applySkillFillMipoFix(int mipoId, const Fn& callback, int count) {
    fixFillMipoId = mipoId;
    fixFillMipoCount = count;
    setApplySkillCallback([this, callback] {
        EventManager::dispatchPlaySkillFillMipoFixNumEvent(fixFillMipoId, fixFillMipoCount, false);
        if (callback) callback();
    });
    // The empty list picks the overload with pieces: stop, glow and third cues then touch no
    // piece, and the rest reach the common handler.
    initApplySkill([this](int cue, int, int) { playSkillAnimeCommon(cue, {}); }, SKILL_APPLIED_BY_CUE);
}

// Chooses the empty cells at once but fills them only at the apply cue. The completion regroups
// the board before the caller's callback runs.
void MipoMatrix::applySkillSpaceDropMipo(int, Fn callback, int count) {
    setApplySkillCallback([this, callback = std::move(callback)] { refreshGroup(callback); });
    std::vector<MipoCell*> shuffled = cellList;
    skill_shuffle::shuffle(shuffled, skill_shuffle::clockSeed());
    std::vector<MipoCell*> taken;
    for (MipoCell* cell : shuffled) {
        // Tested before a cell is added, so a count of 0 takes none; with fewer empty cells than
        // count, all of them are taken.
        if (static_cast<int>(taken.size()) >= count) break;
        if (cell->isSpace()) taken.push_back(cell);
    }
    initApplySkill(
        [this, taken](int cue, int subType, int) {
            if (subType == SKILL_SUB_TYPE_FAILURE) return;
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue);
                return;
            }
            if (isSkillApplied()) return;
            if (taken.empty()) {
                // With no cell to fill, the apply cue is handled as an end cue and the skill
                // completes right there.
                playSkillAnimeCommon(CUE_END);
                return;
            }
            // The fill list is built first, then one entry per cell is copied out of it before the
            // first drop begins.
            makeFillMipoList();
            std::vector<FillMipo> entries;
            for (size_t k = 0; k < taken.size(); ++k) entries.push_back(*getFillMipo());
            StageInfo* stage = StageInfo::getInstance();
            for (size_t k = 0; k < taken.size(); ++k) {
                // A fixed fill is used up by the entries, yet the piece id is drawn anew.
                popUp(taken[k], entries[k].gimmickId, stage->getRandomLottedMipoId(), entries[k].value, nullptr);
                // A doughnut gets a piece dropped into the same cell as well, with a kind drawn
                // separately.
                if (entries[k].gimmickId == GIMMICK_DOUGHNUT)
                    popUpMipo(taken[k], 1, stage->getRandomLottedMipoId(), nullptr);
            }
            CommonUtil::DelayFrame(
                this, [] { AudioManager::getInstance()->playSE(AudioManager::SE_MIPOMIPOFALL); },
                DROP_SOUND_DELAY_FRAMES);
        },
        SKILL_STARTED);
}

// Returns the coins credited. The pieces are picked once and shared by the animation and the sum.
int MipoMatrix::applySkillGetCoin(int mipoId, Fn callback, int count) {
    setApplySkillCallback(std::move(callback));
    std::vector<Mipo*> pieces =
        findMatrixMipoList([this, mipoId](MipoCell* cell) { return hasDeletableNormalMipo(cell, mipoId); });
    skill_shuffle::cappedPick(pieces, count);
    initApplySkill(
        [this, pieces](int cue, int, int) {
            if (cue != CUE_APPLY) {
                playSkillAnimeCommon(cue, pieces);
                return;
            }
            for (Mipo* piece : pieces) {
                piece->playActiveSkillAnime(
                    501, 0,
                    [piece] {
                        piece->playMipoStop();
                        piece->playGetCoin(COINS_PER_PIECE);
                    },
                    0, 0);
            }
            AudioManager::getInstance()->playSE(AudioManager::SE_COIN);
        },
        SKILL_APPLIED_BY_CUE);
    // Credited right away, without waiting for a cue, so the coins don't depend on how the cut-in
    // runs: 7 pieces give 70. The cues only show it.
    const int coins = COINS_PER_PIECE * static_cast<int>(pieces.size());
    GameManager::getInstance()->getGameData()->addSkillCoin(coins);
    return coins;
}
