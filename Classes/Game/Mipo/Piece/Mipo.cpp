// The piece: creation (board and display-only), its board rules, the idle fidget, its delete looks, the
// reactions to neighbours, the doughnut release, the propeller walk, collection poses and plain sprites.
#include "Game/Mipo/Piece/Mipo.h"

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Data/Info/GameData.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Actions.h"
#include "Engine/Render/Sprite.h"
#include "UI/MipoPicture.h"
#include "UI/UiAnime.h"
#include "UI/UiPart.h"
#include "Util/CommonUtil.h"

// Builds a piece either for the board or for display, and drives its motions through mainPlayer.
// Most motions follow one pattern: set an end callback, play the motion, and go back to the stop
// motion or report to the caller when it ends. actionRunning marks a propeller walk and holds off
// the idle fidget and the reactions to neighbours while it lasts. Callbacks that may remove the
// piece hold a reference to it until they finish.
const std::string Mipo::CH_ALL_DATA_KEY = mipo_picture::DATA_KEY;

// --- Creation ---------------------------------------------------------------------------------------------------

Mipo* Mipo::createWithVariables(GimmickId gimmickId, int mipoId) {
    auto* mipo = new Mipo();
    return adopt(mipo, mipo->initWithVariables(gimmickId, mipoId));
}

Mipo* Mipo::createWithMipoIdForImageOnly(int mipoId) {
    // The short form uses gimmick id 1 and shows the shadow.
    return createWithMipoIdForImageOnly(mipoId, 1, true);
}

Mipo* Mipo::createWithMipoIdForImageOnly(int mipoId, GimmickId gimmickId) {
    return createWithMipoIdForImageOnly(mipoId, gimmickId, true);
}

Mipo* Mipo::createWithMipoIdForImageOnly(int mipoId, GimmickId gimmickId, bool shadowVisible) {
    auto* mipo = new Mipo();
    return adopt(mipo, mipo->initWithMipoIdForImageOnly(mipoId, gimmickId, shadowVisible));
}

Mipo* Mipo::createWithSuperMipoIdForImageOnly(GimmickId gimmickId) {
    return createWithSuperMipoIdForImageOnly(gimmickId, 0);
}

Mipo* Mipo::createWithSuperMipoIdForImageOnly(GimmickId gimmickId, int mipoId) {
    auto* mipo = new Mipo();
    return adopt(mipo, mipo->initWithSuperMipoIdForImageOnly(gimmickId, mipoId, true));
}

bool Mipo::initWithMipoIdForImageOnly(int id, GimmickId g, bool shadow) {
    // The arguments change places here: this overload takes the piece kind first, the shared one
    // takes the gimmick id first.
    return initWithSuperMipoIdForImageOnly(g, id, shadow);
}

// Shared set-up of the display-only pieces. Both players must exist before playMipoStopForImage,
// which starts the first motion.
bool Mipo::initWithSuperMipoIdForImageOnly(GimmickId g, int id, bool shadow) {
    if (!Node::init()) return false;
    setMipoId(id, g);
    tapCallback = nullptr;
    mainPlayer = UiAnime::create();
    effectPlayer = UiAnime::create();
    // A display piece stands in no cell, so code that needs a board position must not be run on
    // it.
    mipoCell = nullptr;
    addChild(mainPlayer, 0);
    // The effect player lies above the body and stays hidden until an effect needs it.
    effectPlayer->setVisible(false);
    addChild(effectPlayer, 1);
    shadowVisible = shadow;
    initButton();
    playMipoStopForImage();
    return true;
}

Mipo::~Mipo() = default;

// --- Board rules ---------------------------------------------------------------------------------------------------

bool Mipo::isDeletable(const MipoCell*) const {
    // The cell does not matter for a piece, which is why update can ask with a null cell.
    return !isNeverDeletable() && isMovable();
}

void Mipo::decrementCountOnDeleteFromCell() {
    GameData* game = GameManager::getInstance()->getGameData();
    // The two tests are independent: a super piece that is an item target counts once for its
    // piece kind and once for its gimmick id.
    if (gimmickId == GIMMICK_NORMAL || isItemTargetMipo()) game->decrementMipoCount(getMipoId());
    if (isSuperMipo()) game->decrementGimmickCount(gimmickId);
}

// --- Per frame
// ---------------------------------------------------------------------------------------------------------

void Mipo::update(float dt) {
    // The fidget starts just from the stop motion of a plain, deletable piece, so it cannot cut
    // into another motion or a walk.
    if (gimmickId == GIMMICK_NORMAL && isDeletable(nullptr) && !actionRunning && animeType == ANIME_STOP) {
        const int r = engine::Random::next();
        const int w = GameManager::getInstance()->getGameData()->getWaitParam();
        // Two remainders out of w start the fidget, so a wait parameter of 200 gives about 2
        // chances in 200 a frame. A value of zero or less turns the fidget off and avoids a
        // remainder by zero.
        if (w > 0 && (r % w == 1 || r % w == 2)) {
            mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
                playMipoAnime(ANIME_STOP, 1, 0, -1);
                makeButton();
                mainPlayer->setEndCallback(nullptr);
            });
            playMipoAnime(ANIME_WAIT, 1, 0, -1);
            // The button is made again after each change of motion here, both at the start of the
            // fidget and on the return to stop.
            makeButton();
        }
    }
    if (scoreUpEffectPlayer) {
        const char* part = "ch_dummy";
        // When ch_dummy is missing or hidden, the effect follows ch_dummy_after instead.
        if (auto* body = mainPlayer->spriteOfPart("ch_dummy"); !body || !body->isPartVisible()) part = "ch_dummy_after";
        if (UiPart* sprite = mainPlayer->spriteOfPart(part)) {
            // The part's position is relative to the player, so the two are added: a player at
            // (100, 50) and a part at (0, 12) put the effect at (100, 62). Scale and rotation are
            // copied too, so the effect moves with the body each frame.
            scoreUpEffectPlayer->setPosition(mainPlayer->getPosition() + sprite->getPosition());
            scoreUpEffectPlayer->setScaleX(sprite->getScaleX());
            scoreUpEffectPlayer->setScaleY(sprite->getScaleY());
            scoreUpEffectPlayer->setRotation(sprite->getRotation());
        }
    }
    MipoBase::update(dt);
}

// --- Deletion --------------------------------------------------------------------------------------------------------

void Mipo::deleteProc(int delayFrames, bool rainbow) {
    // The rainbow flag changes just the effect; the body plays the same delete motion either way.
    deleteProc(delayFrames, ANIME_DELETE, rainbow ? ANIME_EFFECT_RAINBOW_DELETE : ANIME_EFFECT_DELETE_OVER);
}

void Mipo::deleteProc(int delayFrames, EAnimeType motion, EAnimeType effect) {
    // The piece stands still during the delay; the skill charge, the raised drawing order and the
    // delete motion all wait for it to run out.
    playMipoAnime(ANIME_STOP, 1, 0, -1);
    CommonUtil::DelayFrame(
        this,
        [this, motion, effect] {
            // Charge for the skill comes from plain pieces, sent with the piece kind and the
            // position at the moment the motion starts.
            if (gimmickId == GIMMICK_NORMAL)
                EventManager::dispatchChargeSkillEvent(getMipoId(), mainPlayer->getPosition());
            updateLocalZOrder(isSuperMipo() ? Z_SUPER_DELETING : Z_DELETING);
            mainPlayer->setEndCallback([this](engine::AnimePlayer* p) { deleteActionCallback(p); });
            playMipoAnime(motion, 1, 0, -1);
            playMipoEffect(effect, 1, 0);
        },
        delayFrames);
}

void Mipo::playDeleteAction(const Fn& fn, int delayFrames) {
    deleteCommonPreProc(fn);
    // A super piece gets no extra effect here, and both kinds use ANIME_DELETE_2 in place of the
    // usual motion.
    deleteProc(delayFrames, ANIME_DELETE_2, isSuperMipo() ? ANIME_NONE : ANIME_EFFECT_DELETE_OVER);
}

// Shows a plain piece being deleted with a display copy, so this piece keeps its own motion and
// place.
void Mipo::playDeleteNormalMipoAnime(int delayFrames, Fn done) {
    Mipo* copy = createWithMipoIdForImageOnly(getMipoId());
    if (!copy) return;
    copy->setPosition(mainPlayer->getPosition());
    // The copy is a child of this piece, so it takes the player's local position, and order 3 puts
    // it above the body and effect players.
    addChild(copy, 3);
    copy->scoreUpSkillMipoId = scoreUpSkillMipoId;
    copy->playMipoStopForImage();
    // Delay takes seconds, unlike DelayFrame, hence the conversion of delayFrames below.
    CommonUtil::Delay(
        this,
        [copy, done = std::move(done)] {
            copy->playMipoAnime(ANIME_DELETE, [copy, done](engine::AnimePlayer*) {
                // The event is sent before the copy is removed, while its ids and position can
                // still be read.
                EventManager::dispatchDeleteMissionEvent(copy->getGimmickId(), copy->getMipoId(), copy->getBossId(),
                                                         copy->getPosition());
                // The callback belongs to the copy's own motion, so the reference keeps the copy
                // alive until done has run.
                engine::RefPtr<Mipo> keep(copy);
                copy->removeFromParent();
                if (done) done();
            });
        },
        CommonUtil::FrameToSec(delayFrames));
}

// --- Reactions
// ---------------------------------------------------------------------------------------------------------

void Mipo::playMipoPushed() {
    // Fixed pieces, super pieces and pieces on a walk do not react, and their current motion goes
    // on. playMipoSurprised has the same rule.
    if (!isMovable() || isSuperMipo() || actionRunning) return;
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { playMipoStop(); });
    playMipoAnime(ANIME_PUSHED, 1, 0, -1);
}

void Mipo::playMipoSurprised() {
    if (!isMovable() || isSuperMipo() || actionRunning) return;
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { playMipoStop(); });
    playMipoAnime(ANIME_SURPRISED, 1, 0, -1);
}

void Mipo::playMipoUnselectable() {
    MipoBase::playMipoUnselectable();
    // The button is rebuilt to match the new look, but just for a piece that already has one.
    if (buttonPlayer) makeButton();
}

void Mipo::playStartEff(Fn done) {
    // The callback is run without a test for empty, so the caller has to pass one.
    mainPlayer->setEndCallback([done = std::move(done)](engine::AnimePlayer*) { done(); });
    playMipoAnime(ANIME_START_APPEAR, 1, 0, -1);
}

void Mipo::playReleaseDounut(const Fn& done, int delayFrames) {
    // The count of 1 matches the single doWaitCallback at the end of the release motion. The piece
    // is back in its stop motion before done runs, so done may start another one.
    storeWaitCallback(
        [this, done] {
            playMipoStop();
            done();
        },
        1);
    CommonUtil::DelayFrame(
        this,
        [this] {
            mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
                // done may remove the piece, so a reference is held while it runs.
                engine::RefPtr<Mipo> keep(this);
                doWaitCallback();
            });
            playMipoAnime(ANIME_DONUT_RELEASE, 1, 0, -1);
            if (isTurned())
                AudioManager::getInstance()->playSE(AudioManager::SE_MIPOANAJUMP, AudioManager::SE_MIPOANAJUMP, true,
                                                    false);
        },
        delayFrames);
}

// First half of the walk: wait, crouch, then hand over to the overload that jumps and moves.
void Mipo::playPropellerMipottoMoveAnime(Fn done, int delayFrames, int frames) {
    // Set before the delay, so a waiting piece already ignores pushes and does not fidget.
    actionRunning = true;
    propellerMoveCallback = std::move(done);
    auto crouch = [this, frames] {
        mainPlayer->setEndCallback([this, frames](engine::AnimePlayer*) {
            // The target is read when the crouch ends, so it is the place of the cell the piece
            // belongs to by then.
            playPropellerMipottoMoveAnime(positionOfCell(mipoCell), ANIME_JUMP, frames);
            mainPlayer->setEndCallback(nullptr);
            AudioManager::getInstance()->playSE(AudioManager::SE_PROPELLER, AudioManager::SE_PROPELLER, true, false);
        });
        playMipoAnime(ANIME_PUSHED, 1, 0, 6);
    };
    if (delayFrames <= 0)
        crouch();
    else
        runAction(engine::Sequence::create(engine::DelayTime::create(CommonUtil::FrameToSec(delayFrames)),
                                           engine::CallFunc::create(crouch)));
}

void Mipo::playPropellerMipottoMoveAnime(const engine::Vec2& target, EAnimeType type, int frames) {
    playMipoAnime(type, 1, 0, -1);
    // Zero frames means as long as the motion itself, so the motion has to be playing before its
    // length is asked for.
    const int n = frames == 0 ? mainPlayer->getFrameCount() : frames;
    // The player moves and not the piece node, so the piece's own position stays the same.
    mainPlayer->runAction(engine::Sequence::create(engine::MoveTo::create(CommonUtil::FrameToSec(n), target),
                                                   engine::CallFunc::create([this] {
                                                       engine::RefPtr<Mipo> keep(this);
                                                       // The wait motion starts before the callback, which
                                                       // may therefore replace it with another.
                                                       playMipoAnime(ANIME_WAIT, 0, 0, -1);
                                                       doPropellerMipottoCallback(nullptr);
                                                   })));
}

void Mipo::doPropellerMipottoCallback(engine::AnimePlayer*) {
    // The callback is taken out of the member before it runs, so it runs once and a second call
    // finds nothing. actionRunning stays true until it returns.
    if (Fn fn = std::exchange(propellerMoveCallback, nullptr)) fn();
    actionRunning = false;
}

void Mipo::playMplistAnime(EAnimeType type, bool loop, const PlayerCallback& onEnd) {
    // This replaces whatever end callback was set, and an empty onEnd leaves none.
    mainPlayer->setEndCallback(onEnd);
    if (loop)
        playMipoAnimeLoop(type);
    else
        playMipoAnime(type, 1, 0, -1);
    makeButton();
}

void Mipo::playGlowPart() {
    mainPlayer->setPartVisible("ch_glow", true);
}

// --- Effect players
// ---------------------------------------------------------------------------------------------------

UiAnime* Mipo::makePlayer(const std::string& dataKey, const std::string& motion, bool loop) {
    // The player is not attached to anything here; the caller has to add it to a node.
    UiAnime* player = UiAnime::create(dataKey);
    player->setPosition(mainPlayer->getPosition());
    player->play(motion, loop ? 0 : 1, 0);
    // A one-time effect removes itself at its end, while a looping one stays until the caller
    // removes it.
    if (!loop) player->setEndCallback([](engine::AnimePlayer* p) { p->removeFromParent(); });
    return player;
}

UiAnime* Mipo::makeScoreupPlayer(bool loop, bool directional) {
    const std::string key = printed("sk_%04d", scoreUpSkillMipoId);
    std::string motion = printed("sk_%04d_effect/effect", scoreUpSkillMipoId);
    // A directional effect follows the side the board shows: for skill piece 12 the motion is
    // sk_0012_effect/effect_r, or effect_l on a turned board.
    if (directional) motion += isTurned() ? "_l" : "_r";
    scoreUpEffectDirectional = directional;
    return makePlayer(key, motion, loop);
}

// --- Plain sprites
// -----------------------------------------------------------------------------------------------------

engine::Sprite* Mipo::makeMipoSprite(const char* cell, int mipoId) {
    return mipo_picture::make(cell, mipoId);
}

engine::Sprite* Mipo::makeMipoSpriteWithDirection(int mipoId, bool right) {
    return mipo_picture::facing(mipoId, right);
}

engine::Sprite* Mipo::makeMipoSprite(int mipoId) {
    // An unturned board shows the right side, so the direction is the opposite of isTurned.
    return makeMipoSpriteWithDirection(mipoId, !isTurned());
}

engine::Sprite* Mipo::makeMipoGlowSprite(int mipoId) {
    return makeMipoSprite(printed("ch_0000_%s_glow", isTurned() ? "l" : "r").c_str(), mipoId);
}

engine::Sprite* Mipo::makeRainbowMipoPartSprite(int mipoId, const std::string& side) {
    // The side comes from the caller and not from the board, so both sides can be made whichever
    // way it is turned.
    engine::Sprite* sprite = makeMipoSprite(printed("ch_item_rainbow_0000_%s", side.c_str()).c_str(), mipoId);
    // A missing picture is passed on as null, so the caller has to test the result.
    if (sprite) sprite->setPosition(engine::Vec2(-2, 15));
    return sprite;
}
