// The stage window's effect players: the one full-screen effect that the next replaces, effects at a piece, the
// text banner, the alarm light; and the footer character that shows the board's flow direction with the guide
// arrow over the board.
#include "Core/GameManager.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/MipoBase.h"
#include "Game/Stage/MainWnd.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Players are created per effect and put on a layer, which holds them; the window keeps a pointer
// only to the current full-screen effect and finds the others again by node name. Full-screen
// effects stay until they are replaced, while piece effects and closed banners remove themselves
// at their end. The footer and the arrow read the direction from the game manager's turn flag, so
// the flag must have changed before their motions are chosen.
constexpr const char* DATA = "ui_puzzle";
constexpr const char* LIGHT_PART = "eff_light:eff_light_skill_1";
constexpr const char* ALARM_NAME = "eff_light_move";
constexpr const char* TURN_BUTTON = "button_turn:button_turn_1";

int turnFlag() {
    return GameManager::getInstance()->turnedAround;
}

std::string withSide(const char* format, const char* letter) {
    return std::string(format) + letter;
}

}  // namespace

// The returned player belongs to the effect layer and is good only until the next effect. Nothing
// here removes it when its motion ends.
engine::AnimePlayer* MainWnd::playEffect(const std::string& data, const std::string& motion, PlayerCallback end,
                                         int loop, int startFrame, int endFrame) {
    clearEffectPlayer();
    UiAnime* player = UiAnime::create(data);
    effectLayer->addChild(player);
    CommonUtil::AdjustDialogYforIPhoneX(effectLayer, player, data);
    player->setEndCallback(std::move(end));
    player->playRange(motion, startFrame, endFrame, loop, startFrame);
    effectPlayer = player;
    return player;
}

engine::AnimePlayer* MainWnd::playEffect(const std::string& motion, PlayerCallback end, int loop, int startFrame,
                                         int endFrame) {
    return playEffect(DATA, motion, std::move(end), loop, startFrame, endFrame);
}

engine::AnimePlayer* MainWnd::playLoopEffect(const std::string& motion) {
    // A loop count of 0 repeats the motion, so it runs until another effect or clearEffectPlayer
    // ends it.
    return playEffect(DATA, motion, nullptr, 0, 0, -1);
}

void MainWnd::clearEffectPlayer() {
    if (!effectPlayer) return;
    // A cut-in that another effect replaces plays on to its end, which ends the skill and takes it away.
    if (effectPlayer != cutInPlayer) effectPlayer->removeFromParent();
    // Forgotten in both cases: a cut-in that plays on is from here reachable only through
    // cutInPlayer.
    effectPlayer = nullptr;
}

engine::AnimePlayer* MainWnd::playMipoEffect(MipoBase* piece, const std::string& data, const std::string& motion,
                                             PlayerCallback end, int loop, const std::string& name) {
    // Without a piece the end callback still runs, with a null player, so callbacks must accept
    // null.
    if (!piece) {
        if (end) end(nullptr);
        return nullptr;
    }
    UiAnime* player = UiAnime::create(data);
    // The piece's origin goes through world space into the layer's space once, at the start; the
    // effect does not follow a piece that moves afterwards.
    if (engine::Node* main = piece->getMainPlayer())
        player->setPosition(effectLayer->convertToNodeSpace(main->convertToWorldSpace(engine::Vec2())));
    // The reference keeps the player alive while the callback runs, even if the callback itself
    // takes it off the layer.
    player->setEndCallback([end = std::move(end)](engine::AnimePlayer* p) {
        engine::RefPtr<engine::AnimePlayer> keep(p);
        if (end) end(p);
        p->removeFromParent();
    });
    effectLayer->addChild(player, 0);
    player->setName(name);
    // A motion that exists under its plain name is used as it is; otherwise the side is appended,
    // so "x" becomes "x_l" when turned and "x_r" when not.
    if (player->hasMotion(motion))
        player->play(motion, loop);
    else
        player->play(motion + (turnFlag() ? "_l" : "_r"), loop);
    return player;
}

void MainWnd::playMipoLoopEffect(MipoBase* piece, const std::string& data, const std::string& motion) {
    // These loops all share one name, and "mipo_effect" is what stopMipoLoopEffect must be given
    // to end one.
    playMipoEffect(piece, data, motion, nullptr, 0, "mipo_effect");
}

void MainWnd::stopMipoLoopEffect(const std::string& name) {
    // One child goes per call, so two running loops of the same name need two calls.
    if (engine::Node* child = effectLayer->getChildByName(name)) child->removeFromParent();
}

void MainWnd::openTextEffect(const std::string& motion) {
    UiAnime* player = UiAnime::create(DATA);
    player->playLabels(motion, "open", "opened", 1);
    // closeTextEffect finds the banner by this name.
    player->setName("text");
    textLayer->addChild(player, 0);
}

void MainWnd::closeTextEffect(const std::string& motion) {
    auto* player = dynamic_cast<engine::AnimePlayer*>(textLayer->getChildByName("text"));
    // Closing a banner that never opened has nothing to take away.
    if (!player) return;
    // The reference is needed because leaving the layer may drop the last one while the player is
    // still in its callback.
    player->setEndCallback([](engine::AnimePlayer* p) {
        engine::RefPtr<engine::AnimePlayer> keep(p);
        p->removeFromParent();
    });
    player->playLabels(motion, "close", "closed", 1);
}

void MainWnd::playLightAlarm() {
    engine::Node* sprite = lightSprite();
    // An alarm already running is kept, so repeated calls do not stack a second one.
    if (!sprite || sprite->getChildByName(ALARM_NAME)) return;
    UiAnime* alarm = UiAnime::create(DATA);
    alarm->play("eff_light/eff_light_move", 0);
    alarm->setName(ALARM_NAME);
    sprite->addChild(alarm, 0);
    layoutPlayer->setPartVisible(LIGHT_PART, true);
}

void MainWnd::clearLightEffect() {
    // Takes every child off the light, not only the alarm.
    if (engine::Node* sprite = lightSprite()) sprite->removeAllChildren();
}

void MainWnd::playFooterPobbinkaWait() {
    if (!footerCharaPlayer) return;
    const char* side = sideLetter(turnFlag());
    // Mode 1 turns by itself and gets no button, mode 0 is switched by the player, and with any
    // other value the character is left alone.
    if (turnMode == 1) {
        footerCharaPlayer->setEndCallback(nullptr);
        footerCharaPlayer->playRange(withSide("set_turn_auto/auto_wait_", side), 0, -1, 0);
    } else if (turnMode == 0) {
        footerCharaPlayer->setEndCallback(nullptr);
        footerCharaPlayer->playRange(withSide("set_turn_switch/switch_wait_", side), 0, -1, 0);
        // The button is made anew at each wait, because turnFlagManual removes it before the turn.
        if (UiPart* button = footerCharaPlayer->makeButton(TURN_BUTTON, [this](UiPart*) { turnFlagManual(); }))
            buttons_.push_back(button);
    }
}

void MainWnd::turnFlagManual() {
    if (!matrix || !matrix->isTurnable()) return;
    // The board turns first, since the motion and the arrow below are chosen from the new flag.
    matrix->mipoTurnAroundOnManual();
    footerCharaPlayer->setEndCallback([this](engine::AnimePlayer*) { playFooterPobbinkaWait(); });
    footerCharaPlayer->removeButtonAll();
    // The turn motion is drawn from the side it leaves, the opposite of the new flag's side.
    footerCharaPlayer->playRange(withSide("set_turn_switch/switch_turn_", turnFlag() ? "r" : "l"), 0, -1, 1);
    // A button without an action stands in during the turn, so a tap cannot start a second one;
    // the working button returns with the wait motion.
    footerCharaPlayer->makeButton(TURN_BUTTON, nullptr);
    playBoardGuideArrow();
}

void MainWnd::turnFlagAuto() {
    // Only shows a turn: the flag must already be changed by the caller. Without a footer
    // character the arrow alone is updated.
    if (!footerCharaPlayer) {
        playBoardGuideArrow();
        return;
    }
    footerCharaPlayer->setEndCallback([this](engine::AnimePlayer*) { playFooterPobbinkaWait(); });
    footerCharaPlayer->playRange(withSide("set_turn_auto/auto_turn_", turnFlag() ? "r" : "l"), 0, -1, 1);
    playBoardGuideArrow();
}

void MainWnd::showBoardGuideArrow(bool shown) {
    // The arrow is hidden, not removed, so playBoardGuideArrow can still find it and change its
    // direction meanwhile.
    if (engine::Node* arrow = layoutPlayer->getChildByName("arrow")) arrow->setVisible(shown);
}

void MainWnd::playBoardGuideArrow() {
    auto* arrow = dynamic_cast<engine::AnimePlayer*>(layoutPlayer->getChildByName("arrow"));
    if (!arrow) return;
    // The arrow's visibility is left alone, so a turn while a dialog is open does not bring it
    // back early.
    arrow->play(std::string(turnFlag() ? "layout_arrow/arrow_l_" : "layout_arrow/arrow_r_") + boardSuffix(boardId), 0);
}
