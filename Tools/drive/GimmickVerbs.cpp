// Gimmicks put on the open board by scripts: one popped up on a cell as a stage row places it, with its
// project and those of its family loaded, and walls between two cells as a stage's wall rows set them; and
// the gimmick help of a stage over its board.
#include <memory>
#include <set>
#include <string>

#include "Core/Printed.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Mast/StageSetWallMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Director.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Stage/GimmickTutorialDialog.h"
#include "Tools/drive/BoardScene.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

void loadGimmickProjects(GimmickId id) {
    // A placeholder (900, 220, 1691...) has no project of its own: its dependents are the family's.
    for (GimmickId file : GimmickInfo::getInstance()->getGimmickDependent(id))
        if (engine::AnimeDataStore::getInstance().addData(printed("gi/gi_%05d.ssbp", file)).empty())
            throw Failure("cannot load the project of gimmick " + std::to_string(file));
}

MipoCell* cellArg(MipoMatrix* board, const std::string& i, const std::string& j) {
    MipoCell* cell = board->findMatrix(intArg(i, "I"), intArg(j, "J"));
    if (!cell) throw Failure("no cell " + i + "," + j + " on this board");
    return cell;
}

// Opens the gimmick help over a board whose stage names the ids, in rows of a later phase so that the board
// starts without them.
void openGimmickHelp(Driver& d, const Line& l) {
    board_stage::Stage stage;
    std::string rows;
    for (const std::string& arg : l.args) {
        const int id = intArg(arg, "GIMMICK_ID");
        rows += std::string(rows.empty() ? "" : ", ") + R"({"stageId": 1, "gimmickId": )" + std::to_string(id) +
                R"(, "mipoIndex": 0, "bossId": 0, "value": 0, "initialLeftIndex": 0, "initialRightIndex": 0,
                     "phase": 9})";
    }
    stage.tables += R"(, "MastStageSet": [)" + rows + "]";
    openBoardScene(d, stage, [](engine::Node* game, engine::Node*) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        auto* dialogs = engine::Node::create();
        dialogs->setPosition(win.width / 2, win.height / 2);
        game->addChild(dialogs, 200, BaseDialog::DIALOG_LAYER_NAME);
    });
    GimmickTutorialIndexDialog* index = GimmickTutorialIndexDialog::create();
    if (!index) throw Failure("the gimmick help could not be built");
    BaseDialog::openDialog(index, nullptr, 2);
    d.step(1);
}

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-gimmick-help", "open-gimmick-help GIMMICK_ID...",
                   "Opens the gimmick help index over a board whose stage uses those gimmicks", 1, 40,
                   openGimmickHelp}},
    VerbRegistrar{{"put-gimmick", "put-gimmick I J GIMMICK_ID [PIECE_ID [VALUE]]",
                   "Pops a gimmick up on board cell (I, J) as a stage row places it (PIECE_ID 1 and VALUE 0 by "
                   "default), with its family's projects loaded, and waits until it stands (machines of the board, "
                   "whose idle never ends, for half a second)",
                   3, 5,
                   [](Driver& d, const Line& l) {
                       MipoMatrix* board = openedBoard();
                       MipoCell* cell = cellArg(board, l.args[0], l.args[1]);
                       const GimmickId id = intArg(l.args[2], "GIMMICK_ID");
                       if (!GimmickInfo::findAttributes(id)) throw Failure("no gimmick " + l.args[2]);
                       const int piece = l.args.size() > 3 ? intArg(l.args[3], "PIECE_ID") : 1;
                       const int value = l.args.size() > 4 ? intArg(l.args[4], "VALUE") : 0;
                       loadGimmickProjects(id);
                       if (value) loadGimmickProjects(value);
                       // A machine's pop-up ends only with its next finite motion, long after this line.
                       auto stood = std::make_shared<bool>(false);
                       if (!board->popUp(cell, id, piece, value, [stood] { *stood = true; }))
                           throw Failure("gimmick " + l.args[2] + " was not placed");
                       // The pieces it shot out leave the board: no group or hint may keep them.
                       board->clearGuide();
                       board->refreshGroup();
                       // As at a stage's start, nothing waits for the machines built into the board, whose idle
                       // never ends.
                       const bool machine = GimmickInfo::getInstance()->isStageInitGimmick(id);
                       if (!machine && !d.waitUntil([stood] { return *stood; }, 10))
                           throw Failure("the gimmick did not pop up");
                       d.waitSeconds(0.5f);
                       board->refreshGroup();
                   }}},
    VerbRegistrar{{"put-wall", "put-wall I1 J1 I2 J2 GIMMICK_ID [SET_TYPE]",
                   "Puts a wall (151 fixed, 152 protruding; SET_TYPE 1 starts it lowered) on the edge between two "
                   "neighbouring board cells, as a stage's wall row does",
                   5, 6,
                   [](Driver& d, const Line& l) {
                       MipoMatrix* board = openedBoard();
                       StageSetWallMast row;
                       row.initialLeftIndex1 = intArg(l.args[0], "I1");
                       row.initialRightIndex1 = intArg(l.args[1], "J1");
                       row.initialLeftIndex2 = intArg(l.args[2], "I2");
                       row.initialRightIndex2 = intArg(l.args[3], "J2");
                       row.gimmickId = intArg(l.args[4], "GIMMICK_ID");
                       row.setType = l.args.size() > 5 ? intArg(l.args[5], "SET_TYPE") : 0;
                       row.phase = 1;
                       if (row.gimmickId != 151 && row.gimmickId != 152) throw Failure("a wall is 151 or 152");
                       loadGimmickProjects(row.gimmickId);
                       board->stageSetWall({&row});
                       board->refreshGroup();
                       d.waitSeconds(0.5f);
                   }}},
};

}  // namespace

}  // namespace drive
