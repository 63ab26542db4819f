// Walls on the edge between two cells. A fixed wall always separates them; a protruding wall rises and sinks
// once a move and separates them only while it is up. The picture of a wall's end follows the walls it meets.
#include "Core/Printed.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "UI/UiAnime.h"

namespace {

// Works out where a wall is drawn, which picture its ends need and which motions show it rising or
// sinking. wallPartName looks at the neighbouring cells and their walls through wallOn, which
// takes a missing cell as having no wall. Its result passes through getWallMotionName into the
// names that getAnmName builds, so the picture depends on the walls standing when the name is
// asked for. A protruding wall keeps its state in wallType, which changes before its motion
// starts.
bool wallOn(const MipoCell* cell, MipoCell::ECellDirection side) {
    return cell && cell->hasWall(side, false);
}

}  // namespace

// A fixed wall has nothing to move, so the completion runs before this returns and the type stays
// as it was.
int MipoGimmickWallBase::changeWallType(const Fn& completion) {
    if (completion) completion();
    return wallType;
}

// A wall is drawn at the lower cell of its pair, which need not be on the board.
engine::Vec2 MipoGimmickWallBase::calcPosition() const {
    if (!mipoCell) return MipoGimmick::calcPosition();
    const MipoCellIndex& index = mipoCell->getIndex();
    // A wall on a back side belongs to the neighbour's position, worked out from the index so that
    // no cell object is needed. From index (3, 4), LEFT_BACK gives (3, 3), RIGHT_BACK gives (2, 4)
    // and BACK gives (2, 3); the front sides keep the wall at its own cell.
    switch (mipoCell->getWallDirection(this)) {
        case MipoCell::LEFT_BACK:
            return MipoCellIndex::getPosition(index.i, index.j - 1);
        case MipoCell::RIGHT_BACK:
            return MipoCellIndex::getPosition(index.i - 1, index.j);
        case MipoCell::BACK:
            return MipoCellIndex::getPosition(index.i - 1, index.j - 1);
        default:
            return MipoGimmick::calcPosition();
    }
}

// Builds a family, "l" or "r", and a suffix that tells which ends are closed. An end counts as
// closed when the cell there is missing or one of the walls tested around it stands.
std::string MipoGimmickWallBase::wallPartName() const {
    if (!mipoCell) return "r_all";
    const MipoCell* c = mipoCell;
    const MipoCell::ECellDirection d = c->getWallDirection(this);
    const MipoCell *f = c->getFront(), *b = c->getBack(), *lf = c->getLeftFront(), *lb = c->getLeftBack();
    const MipoCell *rf = c->getRightFront(), *rb = c->getRightBack();
    using D = MipoCell;
    bool backEnd = false, sideEnd = false;
    const char* family = "l";
    switch (d) {
        case D::BACK:
        case D::FRONT:
            // Walls straight in front or behind have one picture, so the name has no family and
            // the ends are not looked at.
            return "center";
        case D::LEFT_FRONT:
            backEnd = !lb || wallOn(c, D::LEFT_BACK) || wallOn(lb, D::LEFT_FRONT) || wallOn(lf, D::LEFT_BACK);
            sideEnd = !rf || wallOn(c, D::RIGHT_FRONT) || wallOn(rf, D::LEFT_FRONT) || wallOn(lf, D::RIGHT_FRONT) ||
                      wallOn(f, D::LEFT_BACK);
            break;
        // This mirrors the LEFT_FRONT case with left and right exchanged; a change to one needs
        // the same change in the other.
        case D::RIGHT_FRONT:
            family = "r";
            backEnd = !rb || wallOn(c, D::RIGHT_BACK) || wallOn(rb, D::RIGHT_FRONT) || wallOn(rf, D::RIGHT_BACK);
            sideEnd = !lf || wallOn(c, D::LEFT_FRONT) || wallOn(lf, D::RIGHT_FRONT) || wallOn(rf, D::LEFT_FRONT) ||
                      wallOn(f, D::RIGHT_BACK);
            break;
        // The right back wall of this cell is the left front wall of the cell beyond it, so it
        // keeps family "l". In the same way LEFT_BACK below uses "r".
        case D::RIGHT_BACK:
            backEnd = !b || wallOn(c, D::LEFT_BACK) || wallOn(b, D::LEFT_FRONT) || wallOn(b, D::RIGHT_FRONT);
            // For the two back directions the side end is closed whatever the neighbours are, so
            // the suffix can be just "side" or "all".
            sideEnd = true;
            break;
        case D::LEFT_BACK:
            family = "r";
            backEnd = !b || wallOn(c, D::RIGHT_BACK) || wallOn(b, D::LEFT_FRONT) || wallOn(b, D::RIGHT_FRONT);
            sideEnd = true;
            break;
        default:
            return "";
    }
    // A RIGHT_BACK wall with a cell behind it and none of the tested walls gives "l_side"; without
    // that cell it gives "l_all".
    const char* suffix = backEnd && sideEnd ? "all" : backEnd ? "back" : sideEnd ? "side" : "center";
    return std::string(family) + "_" + suffix;
}

std::string MipoGimmickWall::getWallMotionName() const {
    std::string name = wallPartName();
    // An empty name, from a direction outside the six, stays empty instead of turning into a bare
    // "part_".
    if (name.empty()) return name;
    return "part_" + name;
}

const std::string& MipoGimmickWall::getAnmName(EAnimeType type, int& loop) {
    switch (type) {
        case ANIME_STOP:
        case ANIME_WAIT:
        case ANIME_HEADER_STOP:
        case ANIME_COUNT_DOWN:
            // These four states share one still picture; an "l_side" wall plays part_l_side_wait
            // from the gimmick's wait project.
            animeName = printed("gi_%05d_wait/%s_wait", gimmickId, getWallMotionName().c_str());
            return animeName;
        case ANIME_DARK:
            animeName = printed("gi_%05d_wait/%s_dark", gimmickId, getWallMotionName().c_str());
            return animeName;
        default:
            return MipoGimmick::getAnmName(type, loop);
    }
}

std::string MipoGimmickWallProtrude::getWallMotionName() const {
    // No "part_" is added here, because getAnmName puts the group in front itself and that group
    // may also be "stay".
    return wallPartName();
}

const std::string& MipoGimmickWallProtrude::getAnmName(EAnimeType type, int& loop) {
    const char* group = "part";
    const char* kind = nullptr;
    switch (type) {
        case ANIME_STOP:
        case ANIME_WAIT:
        case ANIME_HEADER_STOP:
        case ANIME_COUNT_DOWN:
            kind = "wait";
            break;
        case ANIME_DARK:
            kind = "dark";
            break;
        case ANIME_PART_DOWN:
            kind = "down";
            break;
        case ANIME_PART_POP:
            kind = "pop";
            break;
        case ANIME_STAY_WAIT:
            // The sunken wall has its own group, so an "l_side" wall uses stay_l_side_wait here
            // and part_l_side_wait while it is up.
            group = "stay";
            kind = "wait";
            break;
        default:
            return MipoGimmick::getAnmName(type, loop);
    }
    // Each motion of a wall part lives in its own project: gi_<id>_<group>_<part>_<kind>/<group>_<part>_<kind>.
    const std::string motion = printed("%s_%s_%s", group, getWallMotionName().c_str(), kind);
    // The motion name goes in twice, for the project and for the motion in it: part_l_side_down
    // gives gi_<id>_part_l_side_down/part_l_side_down.
    animeName = printed("gi_%05d_%s/%s", gimmickId, motion.c_str(), motion.c_str());
    return animeName;
}

// Returns the new type at once, while the completion runs after two motions: the rise or sink,
// then one pass of the matching wait.
int MipoGimmickWallProtrude::changeWallType(const Fn& completion) {
    const int old = wallType;
    // Type 0 is the raised state and 1 the sunken one; any other value also goes back to 0.
    wallType = old == 0 ? 1 : 0;
    mainPlayer->setEndCallback([this, completion](engine::AnimePlayer*) {
        mainPlayer->setEndCallback([this, completion](engine::AnimePlayer*) {
            mainPlayer->setEndCallback(nullptr);
            if (completion) completion();
        });
        playMipoAnime(wallType != 0 ? ANIME_STAY_WAIT : ANIME_WAIT, 1, 0, -1);
    });
    // The old type picks the motion, since wallType already holds the new state: a wall that was
    // down pops up, one that was up goes down.
    playMipoAnime(old != 0 ? ANIME_PART_POP : ANIME_PART_DOWN, 1, 0, -1);
    return wallType;
}

void MipoGimmickWallProtrude::playDefaultWallAnime() {
    if (isValidWall()) {
        playMipoAnime(ANIME_STOP, 1, 0, -1);
        return;
    }
    // The sinking motion plays the first time this finds the wall down. Later calls go straight to
    // the sunken wait, so the wall does not sink again.
    if (!isDownAnimePlayed) {
        isDownAnimePlayed = true;
        mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
            mainPlayer->setEndCallback(nullptr);
            playMipoAnime(ANIME_STAY_WAIT, 1, 0, -1);
        });
        playMipoAnime(ANIME_PART_DOWN, 1, 0, -1);
        return;
    }
    playMipoAnime(ANIME_STAY_WAIT, 1, 0, -1);
}
