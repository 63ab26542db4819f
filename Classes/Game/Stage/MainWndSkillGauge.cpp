// The footer's skill gauge and skill buttons: deleted pieces of the player's slots send a charge flying to the
// gauge, each arrival adds 2 points, at 100 the buttons come up and a tap on one starts that piece's skill.

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerMipoData.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/MipoSkillManager.h"
#include "Game/Stage/MainWnd.h"
#include "UI/GaugeSprite.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* DATA = "ui_puzzle";
constexpr const char* BUTTON_SET_PART = "ch_set_skillbutton:active_3";
// Fifty charges of STEP points fill an empty gauge.
constexpr int FULL = 100;
constexpr int STEP = 2;
// The gauge's left end and length in the window, where a flying charge lands: the gauge lies along the top of
// the footer, beside the skill ring.
constexpr float GAUGE_LEFT = -160, GAUGE_LENGTH = 240, GAUGE_Y = -533;

PlayerData* player() {
    return GameManager::getInstance()->getMyPlayerData();
}

std::vector<int> myMipoIds() {
    return player()->myMipoData.getMyMipoIdList();
}

}  // namespace

// Null while there is no footer or the footer has no such part; callers check before use.
UiAnime* MainWnd::skillButtonPlayer() const {
    return footerPlayer ? footerPlayer->playerOfPart(BUTTON_SET_PART) : nullptr;
}

void MainWnd::chargeSkillPoint(bool force) {
    int& points = player()->activeSkillPoint;
    // Several charges can be in flight when the gauge fills. The late ones stop here, so the start
    // motion is not restarted. A forced charge goes past this and can carry the points above FULL.
    if (points >= FULL && !force) return;
    points += STEP;
    if (skillGauge) skillGauge->setGauge(float(points) / FULL);
    if (points < FULL) return;
    AudioManager::getInstance()->playSE(AudioManager::SE_FULLCHARGE);
    // Taps start a skill from ACTIVE on, which follows once the START motion has ended.
    playSkillButton(SKILL_BUTTON_START,
                    [this](engine::AnimePlayer*) { playSkillButton(SKILL_BUTTON_ACTIVE, nullptr); });
    playSkillBarEffect(true);
    playLightSkill();
}

void MainWnd::playSkillCharge(int mipoId, const engine::Vec2& position) {
    const PlayerMipoData* piece = player()->getPlayerMipoData(mipoId);
    // Sends nothing for a piece outside the player's slots, whose myMipoIndex is -1, or once the
    // gauge is full.
    if (!piece || piece->myMipoIndex == -1 || player()->activeSkillPoint >= FULL) return;
    UiAnime* charge = UiAnime::create("ch_puzzle");
    charge->setPosition(convertToNodeSpace(position));
    addChild(charge, Z_EFFECT_LAYER);
    charge->setEndCallback([this](engine::AnimePlayer* p) {
        p->setEndCallback(nullptr);
        // The landing point follows the fill at take-off, not on arrival: 50 points give 0.5 * 240
        // - 160 = -40. The clamp keeps a charge from flying past the gauge's end when the points
        // exceed FULL.
        const float fill = float(std::min(player()->activeSkillPoint, FULL)) / FULL;
        // The footer keeps to the bottom edge of a tall screen, and the gauge with it.
        const engine::Vec2 front(fill * GAUGE_LENGTH + GAUGE_LEFT, GAUGE_Y + UIManager::getDisplayRect().getMinY());
        // Points are added on arrival, 30 frames after take-off. RemoveSelf comes last because the
        // charge itself runs the sequence.
        p->runAction(engine::Sequence::create(engine::MoveTo::create(CommonUtil::FrameToSec(30), front),
                                              engine::CallFunc::create([this] {
                                                  AudioManager::getInstance()->playSE(AudioManager::SE_ABSORPTION);
                                                  chargeSkillPoint(false);
                                              }),
                                              engine::RemoveSelf::create()));
    });
    charge->play("ef_del_kon/ef_del_kon", 1);
}

void MainWnd::playSkillButton(ESkillButtonStatus status, const PlayerCallback& endCallback) {
    UiAnime* set = skillButtonPlayer();
    // Without the button set the status stays as it was, and endCallback does not run.
    if (!set) return;
    const std::vector<int> ids = myMipoIds();
    const int count = int(ids.size());
    // The callback is replaced before the new motion starts, so one left from the previous state
    // cannot fire at the end of this one.
    set->setEndCallback(endCallback);
    skillButtonStatus = status;
    // Takes the old buttons out of buttons_ before new ones are made. WAIT makes none, so no skill
    // button is left there in that state.
    for (UiPart* button : skillButtons) std::erase(buttons_, button);
    switch (status) {
        case SKILL_BUTTON_ACTIVE:
            set->play(printed("ch_set_skillbutton/active_%d", count), 0);
            setMipoToButton(set, ids);
            break;
        case SKILL_BUTTON_START:
            set->playRange(printed("ch_set_skillbutton/start_%d", count), 0, 19, 1);
            putMipoPicturesOnDummies(set, ids);
            setMipoToButton(set, ids);
            break;
        case SKILL_BUTTON_END:
            set->playRange(printed("ch_set_skillbutton/end_%d", count), 0, 19, 1);
            putMipoPicturesOnDummies(set, ids);
            setMipoToButton(set, ids);
            break;
        case SKILL_BUTTON_WAIT:
            set->play(printed("ch_set_skillbutton/wait_%d", count), 0);
            putMipoPicturesOnDummies(set, ids);
            break;
    }
    updateSkillBadge(set, ids);
}

void MainWnd::putMipoPicturesOnDummies(UiAnime* set, const std::vector<int>& ids) {
    const int count = int(ids.size());
    for (int n = 1; n <= count; ++n) {
        const std::string part = printed("ch_dummy_%d", n);
        set->changeNullPart(part);
        // START, END and WAIT all come through here, so the earlier picture is removed first or
        // they would pile up on the part.
        set->removeAllChildNode(part);
        engine::Sprite* picture = Mipo::makeMipoSprite("ch_0000_l", ids[n - 1]);
        if (!picture) continue;
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
        set->addChildNode(part, picture);
    }
}

void MainWnd::setMipoToButton(UiAnime* set, const std::vector<int>& ids) {
    skillButtons.clear();
    set->clearButton();
    for (int n = 0; n < int(ids.size()); ++n) {
        const std::string part = printed("button_chara:chara_%d", n + 1);
        // The slot number is captured by value, so it stays right even if an earlier slot gave no
        // button and skillButtons is shorter than ids.
        UiPart* button = set->makeButton(part, [this, n](UiPart*) { onTappedSkillButton(n); });
        if (!button) continue;
        UiAnime* looks = set->playerOfPart(part);
        // A look gets a sprite of its own, since a node can have one parent at a time.
        for (const char* look : {"normal", "tap", "disable"}) {
            looks->changeNullPart(look);
            looks->removeAllChildNode(look);
            if (engine::Sprite* picture = Mipo::makeMipoSprite("ch_0000_button", ids[n])) {
                picture->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
                looks->addChildNode(look, picture);
            }
        }
        // skillButtons remembers which entries of buttons_ to take out at the next change of
        // state.
        skillButtons.push_back(button);
        buttons_.push_back(button);
    }
}

void MainWnd::updateSkillBadge() {
    if (UiAnime* set = skillButtonPlayer()) updateSkillBadge(set, myMipoIds());
}

void MainWnd::updateSkillBadge(UiAnime* set, const std::vector<int>& ids) {
    for (int n = 0; n < int(ids.size()); ++n) {
        const PlayerMipoData* piece = player()->getPlayerMipoData(ids[size_t(n)]);
        const int skillId = piece && piece->activeSkillMast ? piece->activeSkillMast->skillId : 0;
        UnusableSkillError error = SKILL_USABLE;
        MipoSkillManager* rules = MipoSkillManager::getInstance();
        // Makes the same two checks as onTappedSkillButton, so the badge marks the pieces whose
        // tap would bring the reason dialog. Without a board the badge is shown.
        const bool acts = matrix && rules->isUsableActiveSkill(skillId, error) && rules->checkSkillUse(matrix, piece);
        set->setPartVisible(printed("ui_badge_noskill_%d", n + 1), !acts);
    }
}

void MainWnd::playSkillBarEffect(bool on) {
    if (footerPlayer) footerPlayer->setPartVisible("eff_skillbar", on);
}

void MainWnd::playLightSkill() {
    engine::Node* sprite = lightSprite();
    if (!sprite) return;
    // The name marks a light that is still playing, so another full charge does not stack a second
    // one on it.
    if (!sprite->getChildByName("eff_light_skill")) {
        UiAnime* light = UiAnime::create(DATA);
        light->setEndCallback([](engine::AnimePlayer* p) {
            engine::RefPtr<engine::AnimePlayer> keep(p);
            p->removeFromParent();
        });
        light->play("eff_light/eff_light_skill", 1);
        light->setName("eff_light_skill");
        sprite->addChild(light, 0);
    }
    layoutPlayer->setPartVisible("eff_light:eff_light_skill_1", true);
}
