// A companion's status panel: its name fitted to the panel, the score in the part of its score-up (double,
// festival or none, three or four digits), and the level-up and garden buttons it may use now.
#include "Feature/Collection/MipoStatusBox.h"

#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/MipoMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

constexpr int NAME_SIZE = 18;
// Every part that shows a score or its badge. They are hidden together before one variant is
// switched on, so a new variant has to be listed here or it would linger after the piece changes.
const char* const SCORE_PARTS[] = {"num_mipo_score",     "num_mipo_score_double", "num_mipo_score_double_4digit",
                                   "badge_score_double", "num_mipo_score_150",    "num_mipo_score_150_4digit",
                                   "badge_score_150"};

// Puts a cell showing 0 on the part's own player. The result is null where the layout has no such
// part, which is why users of these cells test them first.
NumberSpriteCell* digitsOn(UiAnime* player, const char* part) {
    UiAnime* nested = player->playerOfPart(part);
    return nested ? CommonUtil::SetNumberCellLeft(nested, 0, NumberSprite::TYPE_6) : nullptr;
}

}  // namespace

MipoStatusBox::StatusLvScore* MipoStatusBox::StatusLvScore::createWithPlayer(UiAnime* player) {
    return engine::readied(new StatusLvScore(), &StatusLvScore::initWithPlayer, player);
}

// Fails without a panel. The digit cells and buttons are made once here and reused for each piece;
// only the name label is rebuilt.
bool MipoStatusBox::StatusLvScore::initWithPlayer(UiAnime* panel) {
    if (!engine::Node::init() || !panel) return false;
    player = panel;
    scoreCell = digitsOn(player, "num_mipo_score");
    doubleScoreCell = digitsOn(player, "num_mipo_score_double");
    doubleScoreCell4 = digitsOn(player, "num_mipo_score_double_4digit");
    festScoreCell = digitsOn(player, "num_mipo_score_150");
    festScoreCell4 = digitsOn(player, "num_mipo_score_150_4digit");
    auto make = [this](const char* part, std::function<void(int)> action) -> UiPart* {
        if (!player->hasPart(part)) return nullptr;
        // The piece is looked up when the button is tapped, not when it is made, so the same
        // button serves whichever piece the panel holds. With no piece a tap does nothing.
        return player->makeButton(part, [this, action = std::move(action)](UiPart*) {
            if (mipo) action(mipo->getMipoId());
        });
    };
    scoreUpButton = make("button_score_up", [](int id) { EventManager::dispatchMipoLevelUpButtonPushedEvent(id); });
    gardenButton = make("button_garden_s", [](int id) { EventManager::dispatchOpenGardenMainEvent(id, 0, 0); });
    gardenCheckButton =
        make("button_garden_s_check", [](int id) { EventManager::dispatchOpenGardenMainEvent(id, 0, 0); });
    if (gardenButton) player->enabledButtonForce("button_garden_s", true);
    if (gardenCheckButton) player->enabledButtonForce("button_garden_s_check", true);
    remakeNameLabel("", NAME_SIZE);
    // Ends in the empty state, with score parts and buttons hidden until a piece is set.
    unsetMipo();
    return true;
}

// The font size differs from name to name, so the old label is removed and a new one is made in
// its place.
void MipoStatusBox::StatusLvScore::remakeNameLabel(const std::string& name, int fontSize) {
    player->removeAllChildNode("systemfont");
    nameLabel = CommonUtil::MakeLabel(name, engine::Vec2(0.5f, 0.5f), static_cast<float>(fontSize), text_look::INK);
    if (nameLabel) player->addChildNode("systemfont", nameLabel);
}

// Stores the piece, then fills name, score and buttons from the current player data. Calling it
// again with the same piece refreshes the panel, which setVisible() and reloadStatus() rely on.
void MipoStatusBox::StatusLvScore::setMipo(Mipo* piece) {
    mipo = piece;
    // Without a valid piece nothing below is redrawn.
    if (!mipo || mipo->getMipoId() == MipoBase::MIPO_ID_INVALID) return;
    GameManager* manager = GameManager::getInstance();
    PlayerData* me = manager->getMyPlayerData();
    // Must come before the festival test further down, which reads this list.
    me->updateFestScoreUpMipoIdList();
    const int id = mipo->getMipoId();
    const MipoMast* mast = manager->getMipoInfo()->getMipoMast(id);
    if (!mast) throw std::out_of_range("no piece master " + std::to_string(id));
    remakeNameLabel(mast->mipoName,
                    CommonUtil::checkFontSize(player, mast->mipoName, NAME_SIZE, "ui_dummy_systemfont"));
    // Clears the variant of the previous piece; the branches below only switch parts on, apart
    // from the spare digit cell.
    for (const char* part : SCORE_PARTS) player->setPartVisible(part, false);
    const int score = me->getMipoScore(id);
    auto showBoosted = [&](const char* three, const char* four, NumberSpriteCell* cell3, NumberSpriteCell* cell4,
                           const char* badge) {
        // 999 still fits the three-digit part; 1000 moves to the four-digit one.
        const bool wide = score > 999;
        player->setPartVisible(wide ? four : three, true);
        NumberSpriteCell* shown = wide ? cell4 : cell3;
        NumberSpriteCell* other = wide ? cell3 : cell4;
        if (shown) {
            shown->setVisible(true);
            shown->setNumber(score);
        }
        // The cell of the other width is hidden as well, so two numbers cannot show together.
        if (other) other->setVisible(false);
        player->setPartVisible(badge, true);
    };
    // The double score is tested first, so a piece in both groups shows the double badge and not
    // the festival one.
    if (me->isScoreUpMipoId(id)) {
        showBoosted("num_mipo_score_double", "num_mipo_score_double_4digit", doubleScoreCell, doubleScoreCell4,
                    "badge_score_double");
    } else if (me->isFestScoreUpMipoId(id)) {
        showBoosted("num_mipo_score_150", "num_mipo_score_150_4digit", festScoreCell, festScoreCell4,
                    "badge_score_150");
    } else {
        player->setPartVisible("num_mipo_score", true);
        if (scoreCell) scoreCell->setNumber(score);
    }
    player->setPartVisible("button_score_up", me->isMipoLevelupAbleAtCurrentCoin(id));
    // Both buttons stay hidden until the garden tutorial is done and the garden setting is on.
    // After that exactly one shows: the check version if the piece can be gardened now, the plain
    // one if not.
    bool check = false, plain = false;
    if (TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::GARDEN_TUTORIAL_ID) &&
        ConfigInfo::getInstance()->checkConfigON(ConfigInfo::GARDEN)) {
        check = manager->getGardeningInfo()->canGardening(id);
        plain = !check;
    }
    player->setPartVisible("button_garden_s_check", check);
    player->setPartVisible("button_garden_s", plain);
    // In mode 1 the panel is emptied again, so a piece set while the panels are hidden does not
    // make its score or buttons appear.
    if (manager->getMplstStsMode() == 1) unsetMipo();
}

// Also forgets the piece, so button taps go nowhere. The name label stays in place with empty
// text; the name base and score captions are left to setVisible().
void MipoStatusBox::StatusLvScore::unsetMipo() {
    mipo = nullptr;
    if (nameLabel) nameLabel->setString("");
    for (const char* part : SCORE_PARTS) player->setPartVisible(part, false);
    for (const char* part : {"button_score_up", "button_garden_s", "button_garden_s_check"})
        player->setPartVisible(part, false);
}

// Hiding drops the piece through unsetMipo(), so showing the panel again brings nothing back by
// itself. The owner has to call setMipo() first, as reloadStatus() does.
void MipoStatusBox::StatusLvScore::setVisible(bool visible) {
    if (visible)
        setMipo(mipo);
    else
        unsetMipo();
    for (const char* part : {"ui_dialog_namebase_2", "ui_txt_oto_score", "ui_txt_score"})
        player->setPartVisible(part, visible);
    engine::Node::setVisible(visible);
}

void MipoStatusBox::StatusLvScore::setBtnEnabled(bool enabled) {
    for (UiPart* button : {scoreUpButton, gardenButton, gardenCheckButton})
        if (button) button->setEnabledButton(enabled);
}

// Attaches the panel to a slot's player and follows the view mode from then on. A piece set
// earlier is shown at once, since the box remembers it even before it has a panel.
void MipoStatusBox::setBox(UiAnime* player) {
    boxPlayer = player;
    if (!player) return;
    lvScore = StatusLvScore::createWithPlayer(player);
    if (!lvScore) return;
    player->addChild(lvScore);
    listeners.addListener(GameEvent::CHANGE_MPLST_STS_MODE, [this](engine::EventCustom*) { reloadStatus(); });
    if (mipo) lvScore->setMipo(mipo);
    const int mode = GameManager::getInstance()->getMplstStsMode();
    // Modes other than 0 and 1 leave the visibility as it is.
    if (mode == 0) lvScore->setVisible(true);
    if (mode == 1) lvScore->setVisible(false);
}

// The box keeps its own piece pointer because the panel forgets its copy when hidden. Handing it
// over before setVisible(true) is what refills the panel on return to mode 0.
void MipoStatusBox::reloadStatus() {
    if (!lvScore) return;
    if (mipo) lvScore->setMipo(mipo);
    const int mode = GameManager::getInstance()->getMplstStsMode();
    if (mode == 1) lvScore->setVisible(false);
    if (mode == 0) lvScore->setVisible(true);
}

void MipoStatusBox::setMipo(Mipo* piece) {
    mipo = piece;
    if (lvScore) lvScore->setMipo(piece);
}

void MipoStatusBox::unsetMipo() {
    if (!lvScore) return;
    mipo = nullptr;
    lvScore->unsetMipo();
}
