// The header's short effects: the board's markers standing on it, the shuffle banners, the number of a skill that adds
// score or moves, the score-up particle flying from the board to the score, and the counter of the fixed-fill skill,
// stepped every frame.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Core/Printed.h"
#include "Engine/Anime/AnimeData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Actions.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Score/ScoreNumberSpriteCell.h"
#include "Game/Stage/PuzzleHeaderUI.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* SKILL_DATA_KEY = "sk_common";
constexpr int SKILL_NUMBER_Z = 4;
// Frame where the number motion is cut in two: frames 0 to 57 play first, then the caller's
// callback runs, then 58 to the end.
constexpr int SKILL_NUMBER_SPLIT = 57;
// Time for the whole walk, whatever its length, so larger changes step faster.
constexpr float FILL_FIX_WALK_SECONDS = 0.5f;
constexpr float FILL_FIX_HIDE_SECONDS = 0.5f;

UiAnime* skillPlayer() {
    engine::AnimeDataStore::getInstance().addData("ch/sk_common.ssbp");
    return UiAnime::create(SKILL_DATA_KEY);
}

}  // namespace

void PuzzleHeaderUI::pinNotice(engine::Node* notice, const engine::Vec2& worldPosition, int z) {
    notice->setPosition(convertToNodeSpace(worldPosition));
    addChild(notice, z);
}

void PuzzleHeaderUI::playShuffleText() {
    // The banner player is shared with playPerfectDeadEndText. Without this, a callback still
    // waiting there would fire at the end of this plain shuffle text.
    bannerPlayer->setEndCallback(nullptr);
    bannerPlayer->play("anm_txt_shuffle/txt_shuffle", 1);
}

void PuzzleHeaderUI::playPerfectDeadEndText(Fn callback) {
    bannerPlayer->setEndCallback([callback = std::move(callback)](engine::AnimePlayer* played) {
        played->setEndCallback(nullptr);
        if (callback) callback();
    });
    bannerPlayer->play("anm_txt_shuffle/txt_shuffle_2", 1);
}

void PuzzleHeaderUI::playSkillAnime(EHeaderAnimeType kind, int value, Fn callback) {
    // A gain of nothing has no number to show; the caller still goes on.
    const int digits = ScoreNumberSpriteCell::digitCount(value);
    if (digits == 0) {
        if (callback) callback();
        return;
    }
    // The number hangs beside the header when there is a parent, so it is not a child that goes
    // with the header's own children.
    engine::Node* parent = getParent() ? getParent() : this;
    UiAnime* player = skillPlayer();
    parent->addChild(player, SKILL_NUMBER_Z);
    const std::string motion =
        printed(kind == HEADER_ANIME_SCORE ? "sk_num_score/num_%ddigit" : "sk_num_tekazu/num_%ddigit", digits);
    // The callback runs at the split, not at the end, so the score or moves react while the number
    // is still on screen. The second half then gets its own end callback, which only removes the
    // player.
    player->setEndCallback([motion, callback = std::move(callback)](engine::AnimePlayer* played) {
        if (callback) callback();
        played->setEndCallback([](engine::AnimePlayer* done) {
            // Holds a reference while the player takes itself out of the tree, since its parent
            // may have the last one and this code runs inside the player's own callback.
            engine::RefPtr<engine::AnimePlayer> keep(done);
            done->removeFromParent();
        });
        played->playRange(motion, SKILL_NUMBER_SPLIT + 1, -1, 1);
    });
    player->playRange(motion, 0, SKILL_NUMBER_SPLIT, 1);
    // Digits are filled from the ones upwards: 250 picks the 3-digit motion and sets ski_num_1 to
    // p_0, ski_num_2 to p_5 and ski_num_3 to p_2.
    int rest = value;
    for (int i = 1; i <= digits; ++i, rest /= 10) {
        player->setPartCell(printed("ski_num_%d", i), "sk_scoreup", printed("p_%d", rest % 10));
    }
}

// Plays in two parts: eff_1 stands at the given position, which must be in the header's own
// coordinates, then eff_2 runs while the player moves to the score in 19 frames and removes
// itself.
void PuzzleHeaderUI::playAddScoreSkill(const engine::Vec2& position) {
    UiAnime* player = skillPlayer();
    player->setPosition(position);
    addChild(player);
    player->setEndCallback([](engine::AnimePlayer* played) {
        played->setEndCallback(nullptr);
        played->play("sk_eff_scoreup/eff_2", 1);
        played->runAction(engine::Sequence::create(
            engine::MoveTo::create(
                CommonUtil::FrameToSec(19),
                engine::Vec2(222, 150 - UIManager::getBottomY() + UIManager::getTopPartGap().height)),
            engine::RemoveSelf::create()));
    });
    const engine::AnimeMotion* motion =
        player->getProject() ? player->getProject()->motion("sk_eff_scoreup/eff_1") : nullptr;
    // Stops one frame short of the last: a motion of 30 frames plays 0 to 28. A missing motion
    // counts as one frame, and the clamp turns its -1 into 0, because -1 would mean the motion's
    // own last frame.
    player->playRange("sk_eff_scoreup/eff_1", 0, std::max((motion ? motion->frameCount : 1) - 2, 0), 1);
}

// --- The fixed-fill counter -----------------------------------------------------------------------------------

void PuzzleHeaderUI::playSkillFillMipoFixNum(int mipoId, int count, bool change) {
    // Update adds time even while nothing walks, so the clock must start from zero here or the
    // saved-up time would be spent in one burst of steps.
    fillFixElapsed = 0;
    fillFixMipoId = mipoId;
    if (!change) {
        fillFixShown = fillFixTarget = count;
        fillFixStep = FLT_MAX;
        updateSkillFillMipoFixNum();
    }
    fillFixTarget = count;
    const int diff = std::abs(count - fillFixShown);
    // From 3 to 8 there are 5 steps of 0.1 s each. With no difference the step is FLT_MAX, which
    // the elapsed time does not reach, so update leaves the number alone.
    fillFixStep = diff < 1 ? FLT_MAX : FILL_FIX_WALK_SECONDS / float(diff);
}

void PuzzleHeaderUI::update(float dt) {
    engine::Layer::update(dt);
    fillFixElapsed += dt;
    // A long frame makes several steps: 0.25 s at 0.1 s a step moves the number by two and keeps
    // 0.05 s for the next frame.
    while (fillFixElapsed > fillFixStep) {
        fillFixElapsed -= fillFixStep;
        if (fillFixShown > fillFixTarget) {
            --fillFixShown;
        } else if (fillFixShown < fillFixTarget) {
            ++fillFixShown;
        } else {
            break;
        }
        updateSkillFillMipoFixNum();
    }
}

void PuzzleHeaderUI::updateSkillFillMipoFixNum() {
    // The counter is found by its node name, so one node is reused for each step and created only
    // when none is there.
    auto* counter = dynamic_cast<UiAnime*>(getChildByName(FILL_FIX_NODE_NAME));
    if (!counter) {
        counter = skillPlayer();
        counter->setName(FILL_FIX_NODE_NAME);
        addChild(counter);
        counter->play("sk_chadd/skill_add", 1);
    }
    if (engine::Sprite* piece = Mipo::makeMipoSprite("ch_0000_r", fillFixMipoId)) {
        CommonUtil::ReplaceRef(counter, "ch_0000_r", piece);
    }
    // Only the drawn number is limited to two digits; fillFixShown keeps its real value for the
    // walk.
    const int m = std::clamp(fillFixShown, 0, 99);
    constexpr const char* TWO = "sk_num_chadd_count:doun_2digit_1";
    constexpr const char* ONE = "sk_num_chadd_count:doun_1digit_1";
    if (m >= 10) {
        if (UiAnime* two = counter->playerOfPart(TWO)) {
            // For 47, ski_coin_10 gets the 7 and ski_coin_9 the 4. The one-digit layout uses
            // ski_coin_9 for its only digit.
            two->setPartCell("ski_coin_10", "sk_coinget", printed("ski_coin_%d", m % 10));
            two->setPartCell("ski_coin_9", "sk_coinget", printed("ski_coin_%d", m / 10));
        }
        counter->setPartVisible(ONE, false);
        counter->setPartVisible(TWO, true);
    } else {
        if (UiAnime* one = counter->playerOfPart(ONE)) {
            one->setPartCell("ski_coin_9", "sk_coinget", printed("ski_coin_%d", m));
        }
        counter->setPartVisible(ONE, true);
        counter->setPartVisible(TWO, false);
    }
    // At zero the counter stays up for another half second, so that the 0 can be seen.
    if (fillFixShown < 1) {
        CommonUtil::Delay(
            this, [this] { removeChildByName(FILL_FIX_NODE_NAME); }, FILL_FIX_HIDE_SECONDS);
    }
}
