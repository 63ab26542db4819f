// The cut-in of a skill and the decorations its cues name: effects on the target and along the cells the skill
// works on, a sprite walking from cell to cell, a path drawn cell by cell, the coins won and the final picture.
// The cut-in hands each cue on to the board, and its end sends the end cue and counts the skill down once, even
// when another effect has taken its place as the window's current effect meanwhile.
#include <memory>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/Printed.h"
#include "Data/Info/PlayerMipoData.h"
#include "Engine/Anime/AnimeData.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SSUserDataSkill.h"
#include "Game/Stage/MainWnd.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Pads the id to four digits, so 9 gives sk_0009. The result names the skill's animation data and
// also begins its motion names.
std::string skillData(int mipoId) {
    return printed("sk_%04d", mipoId);
}

std::string withName(const std::string& data, const char* motion, const std::string& name) {
    return data + printed(motion, name.c_str());
}

// The local reference keeps the player alive through its own end callback, since removal from the
// parent may drop the last other reference.
void removeSelf(engine::AnimePlayer* p) {
    engine::RefPtr<engine::AnimePlayer> keep(p);
    p->removeFromParent();
}

}  // namespace

int MainWnd::coinDigits(int value) {
    int digits = 0;
    for (; value > 0; value /= 10) ++digits;
    return digits;
}

engine::Vec2 MainWnd::cellPositionIn(engine::Node* node, const MipoCell* cell) const {
    return node->convertToNodeSpace(matrix->convertToWorldSpace(cell->getIndex().getPosition()));
}

void MainWnd::playSkillAnime(int mipoId, const Fn& completion) {
    const std::string data = skillData(mipoId);
    // The end runs once whichever way it comes, and takes away only the cut-in's own player.
    auto ended = std::make_shared<bool>(false);
    engine::AnimePlayer* cutIn = playEffect(
        data, data + "_item/anime_1",
        [this, completion, ended](engine::AnimePlayer* p) {
            // The flag is shared because copying the callback copies its captures: a plain bool
            // would be separate in each copy.
            if (*ended) return;
            *ended = true;
            engine::RefPtr<engine::AnimePlayer> keep(p);
            if (cutInPlayer == p) cutInPlayer = nullptr;
            // The board gets the end cue before the completion, which may reset activeSkill.
            // effectPlayer is compared after it, so that an effect started by the completion is
            // not cleared by mistake.
            EventManager::dispatchPlaySkillEffectEvent(999, 0, 0);
            if (completion) completion();
            if (effectPlayer == p) effectPlayer = nullptr;
            p->removeFromParent();
        },
        1, 0, -1);
    cutInPlayer = cutIn;
    cutIn->setUserDataCallback(
        [this](engine::AnimePlayer*, const engine::AnimeUserData& key, const std::string&) { playSkillEffect(key); });
    AudioManager::getInstance()->playSE(AudioManager::SE_SKILL_JI);
    setMatrixZOrderOnUI();

    UiAnime* background = UiAnime::create(data);
    layoutPlayer->addChild(background, getZOrderUnderMatrix());
    CommonUtil::AdjustDialogYforIPhoneX(layoutPlayer, background, data);
    // Undoes what was set up for the cut-in: the board's raised z order and the false flag that
    // applySkill's guide gave stopEventPoint. It must be set before the branch below, since data
    // without a bg motion is ended there at once.
    background->setEndCallback([this](engine::AnimePlayer* p) {
        engine::RefPtr<engine::AnimePlayer> keep(p);
        p->setEndCallback(nullptr);
        resetMatrixZOrder();
        stopEventPoint(true);
        p->removeFromParent();
    });
    const std::string bg = data + "_bg/bg";
    if (background->hasMotion(bg))
        background->play(bg, 1);
    else
        background->forceEnd();
}

void MainWnd::playSkillEffect(const engine::AnimeUserData& key) {
    // A cue needs a rect that starts with 1. rect[1] to rect[3] form the event for the board,
    // rect[3] doubles as the decoration's frame step, and the integer chooses the decoration. A
    // rect of 1, 5, 2, 8 with integer 41 sends the event (5, 2, 8) and draws the path at 8 frames
    // per cell.
    if (!key.hasRect || key.rect[0] != 1) return;
    if (key.rect[1] != 0) EventManager::dispatchPlaySkillEffectEvent(key.rect[1], key.rect[2], key.rect[3]);
    const PlayerMipoData* piece = activeSkill.getMipoData();
    if (!piece) return;
    const std::string data = skillData(piece->mipoId);
    const int kind = key.hasInteger ? key.integer : 0;
    const int step = key.rect[3];
    switch (kind) {
        case 1: {
            // Passes over null cells and cells without a piece, as when the skill's operation
            // reported no effect target.
            auto playOn = [this, &data](MipoCell* cell) {
                if (cell && cell->getMipo())
                    playMipoEffect(cell->getMipo(), data, data + "_effect/effect", nullptr, 1, "mipo_effect");
            };
            playOn(activeSkill.getEffectTarget());
            for (MipoCell* cell : activeSkill.getEffectTargetList()) playOn(cell);
            break;
        }
        case 11:
            if (MipoCell* cell = activeSkill.getEffectTarget())
                if (MipoGimmick* gimmick = cell->getGimmick())
                    playMipoLoopEffect(gimmick, data, data + "_effect/effect");
            break;
        case 12:
            stopMipoLoopEffect("mipo_effect");
            break;
        case 21:
        case 31:
            playSkillEffectAction(kind, step);
            break;
        case 41:
            playSkillEffectList(step);
            break;
        case 42:
            stopSkillEffectList();
            break;
        case 51:
            playSkillEffectCoin();
            break;
        case 61: {
            UiAnime* picture = UiAnime::create(data);
            addChild(picture);
            picture->setEndCallback(removeSelf);
            picture->play(data + "_finally/" + (activeSkill.getIsSuccess() ? "success" : "faild"), 1);
            break;
        }
        default:
            break;
    }
    // Independent of the kinds above: this cue plays on the occupant the player tapped, not on the
    // cells the operation reported. The motion name also serves as the effect's name.
    SSUserDataSkill cue;
    if (cue.initData(key) && cue.isOnTarget() && activeSkill.getTarget())
        playMipoEffect(activeSkill.getTarget(), data, cue.getAnimeName(), nullptr, cue.getLoop(), cue.getAnimeName());
}

void MainWnd::playSkillEffectAction(int kind, int frames) {
    const std::vector<MipoCell*> cells = activeSkill.getEffectTargetList();
    const size_t n = cells.size();
    if (n == 0 || !activeSkill.getMipoData()) return;
    const std::string data = skillData(activeSkill.getMipoData()->mipoId);
    UiAnime* walker = UiAnime::create(data);
    walker->setPosition(cellPositionIn(this, cells[0]));
    addChild(walker);
    walker->setCascadeOpacityEnabled(true);
    walker->setOpacity(127);
    // Kind 21 keeps one motion for the whole walk, while kind 31 changes it from cell to cell by
    // direction. A single cell has no neighbour to give a direction, so direction 1 is used.
    if (kind == 21) {
        walker->play(data + "_effect/effect", 0);
    } else if (kind == 31) {
        if (n == 1) walker->play(withName(data, "_effect/%s", directionName(1)), 0);
    } else {
        walker->removeFromParent();
        return;
    }
    const float t = CommonUtil::FrameToSec(frames);
    std::vector<engine::FiniteTimeAction*> steps;
    if (n == 1) {
        steps.push_back(engine::FadeTo::create(t, 255));
        steps.push_back(engine::FadeOut::create(t));
    } else {
        // Each of the n passes adds one timed step of t. With four cells the walker goes to
        // cells[1] fading in, to cells[2], to cells[3] fading out, and rests there for the last
        // pass.
        for (size_t i = 0; i < n; ++i) {
            if (kind == 31 && i + 1 < n) {
                const std::string motion =
                    withName(data, "_effect/%s", directionName(cells[i]->getNeighborDirection(cells[i + 1])));
                // Comes before the move of the same pass, so the walker already has the right
                // motion when it sets off. The raw pointer holds because the walker itself runs
                // the sequence.
                steps.push_back(engine::CallFunc::create([walker, motion] { walker->play(motion, 0); }));
            }
            if (i == 0) {
                steps.push_back(engine::Spawn::create(engine::FadeTo::create(t, 255),
                                                      engine::MoveTo::create(t, cellPositionIn(this, cells[1]))));
            } else if (i + 2 < n) {
                steps.push_back(engine::MoveTo::create(t, cellPositionIn(this, cells[i + 1])));
            } else {
                steps.push_back(engine::Spawn::create(engine::FadeOut::create(t),
                                                      engine::MoveTo::create(t, cellPositionIn(this, cells[n - 1]))));
            }
        }
    }
    // The walker has no end callback, so this last action is what takes it off the window.
    steps.push_back(engine::RemoveSelf::create());
    walker->runAction(engine::Sequence::create(steps));
}

// Lists two overlapping pieces for a cell, one of _eff_3 at z 0 and one of _eff_4 above it. The
// exception is a path of one cell, which gets the _eff_3 end alone. Three cells give six pieces:
// two each for start, joint and end.
std::vector<MainWnd::PathPiece> MainWnd::skillPathPieces(const std::vector<MipoCell*>& cells) {
    std::vector<PathPiece> pieces;
    const size_t n = cells.size();
    for (size_t k = 0; k < n; ++k) {
        const bool last = k + 1 == n;
        if (last && k > 0) {
            pieces.push_back({k, "_eff_3/end", 0});
            pieces.push_back({k, "_eff_4/end_" + directionName(cells[k - 1]->getNeighborDirection(cells[k])), 2});
        } else if (k == 0) {
            // A single cell has nowhere to go: it only ends.
            if (last) {
                pieces.push_back({k, "_eff_3/end", 0});
                continue;
            }
            const std::string out = directionName(cells[0]->getNeighborDirection(cells[1]));
            pieces.push_back({k, "_eff_3/" + out, 0});
            pieces.push_back({k, "_eff_4/begin_" + out, 3});
        } else {
            const int next = cells[k]->getNeighborDirection(cells[k + 1]);
            const int prev = cells[k]->getNeighborDirection(cells[k - 1]);
            pieces.push_back({k, "_eff_3/" + directionName(next), 0});
            // The smaller direction is named first, so a corner has one motion whichever way the
            // path runs through it: next 3 with prev 1 gives the same name as next 1 with prev 3.
            pieces.push_back(
                {k, "_eff_4/" + directionName(std::min(next, prev)) + "_" + directionName(std::max(next, prev)), 1});
        }
    }
    return pieces;
}

void MainWnd::playSkillEffectList(int frames) {
    const std::vector<MipoCell*> cells = activeSkill.getEffectTargetList();
    if (cells.empty() || !activeSkill.getMipoData()) return;
    const std::string data = skillData(activeSkill.getMipoData()->mipoId);
    for (const PathPiece& piece : skillPathPieces(cells)) {
        UiAnime* player = UiAnime::create(data);
        MipoCell* cell = cells[piece.index];
        if (Mipo* mipo = cell->getMipo())
            player->setPosition(effectLayer->convertToNodeSpace(mipo->convertToWorldSpace(engine::Vec2())));
        else
            player->setPosition(cellPositionIn(effectLayer, cell));
        effectLayer->addChild(player, piece.z);
        // skillEffectList holds raw pointers, so each player is retained here and released in
        // stopSkillEffectList.
        player->retain();
        skillEffectList.push_back(player);
        const std::string motion = data + piece.motion;
        // Both pieces of a cell start together. At 8 frames the first cell has no delay, the
        // second waits 8 and the third 16.
        CommonUtil::DelayFrame(
            player, [player, motion] { player->play(motion, 1); }, int(piece.index) * frames);
    }
}

void MainWnd::stopSkillEffectList() {
    for (engine::AnimePlayer* player : skillEffectList) {
        // Removal comes first, while the retain from playSkillEffectList still holds the player.
        // Clearing the list afterwards lets quitUseSkill call this again after cue 42 without a
        // second release.
        player->removeFromParent();
        player->release();
    }
    skillEffectList.clear();
}

void MainWnd::playSkillEffectCoin() {
    int value = activeSkill.getEffectValue();
    const int digits = coinDigits(value);
    // No coins won shows no count: there is no motion for an empty number.
    if (digits == 0) return;
    UiAnime* coins = UiAnime::create("sk_common");
    addChild(coins);
    coins->setEndCallback(removeSelf);
    const std::string text = printed("sk_num_coin_3/num_%ddigit", digits);
    coins->play(text, 1);
    // Digits are filled from the units up while the part number falls: 250 has three digits, so
    // part 11 gets 0, part 10 gets 5 and part 9 gets 2. The break comes after the leading digit.
    for (int i = 1; i <= 3; ++i) {
        const std::string part = printed("ski_0009_%d", digits + 9 - i);
        const std::string cell = printed("ski_coin_%d", value % 10);
        coins->setPartCell(part, "sk_coinget", cell);
        if (value < 10) break;
        value /= 10;
    }
}
