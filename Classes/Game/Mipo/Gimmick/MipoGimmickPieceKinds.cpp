// Gimmicks that answer to the pieces around them: arrow chocolates break only from the side they point at,
// portraits show a piece kind and break from that kind, and waffle makers bake a waffle at every hit.
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageSetMast.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Supplies the parts of three gimmick families that depend on a direction or a piece kind. An
// arrow chocolate keeps its direction in its id, so lotting, turning and the neighbour test all
// work by arithmetic on gimmickId. Portraits and the portrait waffle maker share
// applyPortraitPicture, which puts the texture of the current piece kind on the player and, where
// cells are given, picks the side to show. Deletion and picture changes run through end callbacks
// on mainPlayer: an arrow chocolate leaves its cell at the end, while a waffle maker returns to
// its wait motion.
constexpr int CHANGE_PICTURE_FRAMES = 15;
constexpr int SPIN_DELAY_FRAMES = 15;
// Variants of one arrow family lie 10 ids apart, from base + 10 for direction 1 to base + 60 for
// direction 6.
constexpr int DIRECTIONS = 6;

GameData* gameData() {
    return GameManager::getInstance()->getGameData();
}

}  // namespace

// --- Arrow chocolates ------------------------------------------------------------------------------------------

GimmickId MipoGimmickArrowChocolate::convertGimmickId(GimmickId id) {
    // The two random ids are placeholders that get a direction here; other ids pass through
    // unchanged.
    if (id != GIMMICK_ARROW_CHOCOLATE_RANDOM && id != GIMMICK_ARROW_CHOCOLATE_SPIN_RANDOM) return id;
    const GimmickId first = id == GIMMICK_ARROW_CHOCOLATE_RANDOM ? PLAIN_BASE : SPIN_BASE;
    // The remainder is 0 to 5 and the 1 added keeps the plain base id out of the draw. A remainder
    // of 2 gives first + 30, which getArrowDirection reads back as 3.
    return first + 10 * (1 + static_cast<int>(engine::Random::next() % DIRECTIONS));
}

// Undoes the id arithmetic and gives 0 for an id without a direction. An offset of 30 gives 3,
// while 35 is no multiple of 10 and 70 is past the last direction, so both give 0.
int MipoGimmickArrowChocolate::getArrowDirection() const {
    const int offset = gimmickId - base();
    if (offset % 10 != 0) return 0;
    const int d = offset / 10;
    return d >= 1 && d <= DIRECTIONS ? d : 0;
}

// Only a deletion in the cell the arrow points at breaks it, whatever the piece.
bool MipoGimmickArrowChocolate::isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell* cell) const {
    const int d = getArrowDirection();
    if (d == 0 || !mipoCell || !cell) return false;
    // The direction number is cast straight to the enum, so the id order and the ECellDirection
    // values must stay in step. As cell is not null here, a null link at the edge of the board
    // cannot match.
    return mipoCell->getLink(static_cast<MipoCell::ECellDirection>(d)) == cell;
}

void MipoGimmickArrowChocolate::decrementCountOnDeleteFromCell() {
    gameData()->decrementGimmickCount(missionId());
}

void MipoGimmickArrowChocolate::deleteGimmick(const Fn& completion, int delayFrames) {
    // The closing steps are handed over before deleteProc starts the deletion.
    deleteCommonPreProc([this, completion] {
        EventManager::dispatchDeleteMissionEvent(missionId(), MIPO_ID_INVALID, MIPO_ID_INVALID,
                                                 mainPlayer->getPosition());
        // The reference keeps this object alive to the end of the lambda, even if clearCell, the
        // completion or removeFromParent drops the last other one. The cell is given up before the
        // completion runs.
        engine::RefPtr<MipoBase> keep(this);
        clearCell();
        if (completion) completion();
        removeFromParent();
    });
    playDeleteSE(delayFrames, delayFrames);
    deleteProc(delayFrames, false);
}

const std::string& MipoGimmickArrowChocolate::getAnmName(EAnimeType type, int& loop) {
    if (type == ANIME_STOP || type == ANIME_WAIT) {
        // The name is kept in a member because a reference to it is returned; the next call may
        // overwrite it.
        animeName = printed("gi_%05d_wait/wait", gimmickId);
        return animeName;
    }
    if (twoStepDeleteName(type)) return animeName;
    return MipoGimmick::getAnmName(type, loop);
}

void MipoGimmickArrowChocolateSpin::changeGimmick(Fn completion) {
    // The turn steps through the six ids and wraps round: SPIN_BASE + 30 becomes + 40, and + 60
    // goes back to + 10.
    const GimmickId next = gimmickId >= SPIN_BASE + 10 * DIRECTIONS ? SPIN_BASE + 10 : gimmickId + 10;
    switchGimmick(next, std::move(completion), SPIN_DELAY_FRAMES);
}

// --- Portraits -------------------------------------------------------------------------------------------------

void applyPortraitPicture(MipoBase* portrait, UiAnime* player, MipoBase::EAnimeType type,
                          const std::vector<const char*>& parts, const char* cellPattern, bool checkParts) {
    if (!player) return;
    // The texture is replaced even when no cell pattern is given, so a caller can change the piece
    // kind and leave the cells alone.
    player->changeCellMapTexture("ch_dummy", ResourcesManager::getInstance()->getMipoTexture(portrait->getMipoId()));
    if (!cellPattern) return;
    // The unturned board shows the right side; a turn shows the other one while it runs.
    const bool unturned = GameManager::getInstance()->turnedAround == 0;
    const bool turning = type == MipoBase::ANIME_TURN_1;
    // The two flags work as an exclusive or: an unturned board at rest gives "r", and the same
    // board during the turn gives "l". A turned board gives "l" at rest and "r" during the turn.
    const char* side = unturned != turning ? "r" : "l";
    const std::string cell = printed(cellPattern, side);
    for (const char* part : parts)
        if (!checkParts || player->hasPart(part)) player->setPartCell(part, "ch_dummy", cell);
}

void MipoGimmickChocolatePortrait::changePartCell(EAnimeType type) {
    applyPortraitPicture(this, mainPlayer, type, {"ch_dummy", "ch_dummy_1"}, "ch_gimmick_09_0000_%s", true);
}

void MipoGimmickChocolatePortraitChange::setUniqueStageInfo(const StageSetMast* row) {
    // Without a row portraitIndex keeps its value, and that value decides in nextMipoId between a
    // fixed cycle and a random draw.
    if (row) portraitIndex = row->mipoIndex;
}

void MipoGimmickChocolatePortraitChange::changePartCell(EAnimeType type) {
    applyPortraitPicture(
        this, mainPlayer, type,
        {"ch_gimmick_09_0000_r", "ch_gimmick_09_0000_r_1", "ch_gimmick_09_0000_l", "ch_gimmick_09_0000_l_1"},
        "ch_gimmick_09_0000_%s", true);
}

// In the cycling mode this also advances portraitIndex, so calling it just to look ahead would
// skip a kind.
int MipoGimmickChocolatePortraitChange::nextMipoId() {
    StageInfo* stage = StageInfo::getInstance();
    const int kinds = stage->getMipoNum();
    if (portraitIndex != RANDOM_INDEX) {
        // With 4 kinds, index 3 wraps to 0. The test for kinds avoids a remainder by zero.
        portraitIndex = kinds > 0 ? (portraitIndex + 1) % kinds : 0;
        return stage->getLottedMipoId(portraitIndex);
    }
    // Three draws try for a kind other than the current one. If they all repeat it, the loop below
    // takes the first different kind in stage order, and index 0 is left for a stage with no other
    // kind.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int id = stage->getLottedMipoId(RANDOM_INDEX);
        if (id != mipoId) return id;
    }
    for (int k = 0; k < kinds; ++k) {
        const int id = stage->getLottedMipoId(k);
        if (id != mipoId) return id;
    }
    return stage->getLottedMipoId(0);
}

void MipoGimmickChocolatePortraitChange::changeMipo(int pieceId, Fn completion) {
    // The new kind is parked here while the old picture stays up, and the delayed step below takes
    // it over after CHANGE_PICTURE_FRAMES.
    changeMipoId = pieceId;
    mainPlayer->setEndCallback([this, completion = std::move(completion)](engine::AnimePlayer*) {
        mainPlayer->setEndCallback(nullptr);
        playMipoAnime(ANIME_STOP, 1, 0, -1);
        if (completion) completion();
    });
    playMipoAnime(ANIME_GIMMICK_CHANGE, 1, 0, -1);
    CommonUtil::DelayFrame(
        this,
        [this] {
            // A value of -1 means nothing is pending. If two changes overlap, the first timer
            // takes the newer kind and the second leaves mipoId alone.
            if (changeMipoId != -1) {
                mipoId = changeMipoId;
                changeMipoId = -1;
            }
            // This must follow the change of mipoId, since the texture is looked up from the piece
            // kind.
            changePartCell(ANIME_GIMMICK_CHANGE);
        },
        CHANGE_PICTURE_FRAMES);
}

void MipoGimmickMacaronPortrait::changePartCell(EAnimeType type) {
    applyPortraitPicture(this, mainPlayer, type,
                         {"ch_item_rainbow_0000_r", "ch_item_rainbow_0000_r_1", "ch_item_rainbow_0000_r_2",
                          "ch_item_rainbow_0000_r_3", "ch_item_rainbow_0000_l"},
                         "ch_item_rainbow_0000_%s", true);
}

// --- Waffle makers -----------------------------------------------------------------------------------------------

void MipoGimmickWaffleMaker::decrementCountOnDeleteFromCell() {
    // The hit counts for the waffle that is baked, not for the maker's own id.
    gameData()->decrementGimmickCount(waffleId());
}

void MipoGimmickWaffleMaker::deleteGimmick(const Fn& completion, int) {
    const GimmickId waffle = waffleId();
    // The count of 1 is matched by the single doWaitCallback at the end of the motion chain, so
    // the completion waits for the maker to be back in its wait motion.
    storeWaitCallback(completion, 1);
    deleteCommonPreProc([this, waffle] {
        EventManager::dispatchDeleteMissionEvent(waffle, getMipoId(), getBossId(), mainPlayer->getPosition());
    });
    const int residual = gameData()->getMissionResidualCount(waffle, -1);
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
        // The deleting callback may release this maker, so a reference is held while the next
        // motion is set up.
        engine::RefPtr<MipoBase> keep(this);
        doCallback(FID_ON_DELETING);
        mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
            mainPlayer->setEndCallback(nullptr);
            playMipoAnime(ANIME_WAIT, 0, 0, -1);
            doWaitCallback();
        });
        playMipoAnime(ANIME_GIMMICK_CHANGE_WAIT, 1, 0, -1);
    });
    // The motion depends on how many waffles the mission still needs: ANIME_DELETE_2 while some
    // remain, ANIME_DELETE at zero or below.
    playMipoAnime(residual > 0 ? ANIME_DELETE_2 : ANIME_DELETE, 1, 0, -1);
}

const std::string& MipoGimmickWaffleMaker::getAnmName(EAnimeType type, int& loop) {
    // Either helper returning true means that animeName already holds the name.
    if (endlessWait(type, loop) || twoStepDeleteName(type)) return animeName;
    return MipoGimmick::getAnmName(type, loop);
}

void MipoGimmickWaffleMakerPortrait::changePartCell(EAnimeType type) {
    // With no parts and a null pattern, just the texture changes to the piece kind.
    applyPortraitPicture(this, mainPlayer, type, {}, nullptr, false);
}
