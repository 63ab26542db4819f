// A board on a fresh scene, set up for a stage of the given size as the play window would start it, with taps
// on cells by their grid index and probes of its state, so that scripts play moves by real taps.
#include <string>

#include "App/GameManager.h"
#include "Data/Info/GameData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/LayerColor.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Tools/bench/BoardStage.h"
#include "Tools/drive/BoardScene.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

struct BoardRun {
    engine::RefPtr<MipoMatrix> board;
    int boardId = 0;
    std::vector<EResultCode> ends;
};

BoardRun& current() {
    static BoardRun run;
    return run;
}

MipoMatrix* boardOf() {
    MipoMatrix* board = current().board.get();
    if (!board || !board->getParent()) throw Failure("no board is open (open-board first)");
    return board;
}

}  // namespace

engine::Node* openBoardScene(Driver& d, const board_stage::Stage& stage,
                             const std::function<void(engine::Node* game, engine::Node* boardParent)>& decorate) {
    for (const std::string& file : board_stage::boardProjects())
        if (engine::AnimeDataStore::getInstance().addData(file).empty()) throw Failure("cannot load " + file);
    board_stage::load(stage);
    engine::Scene* scene = d.freshScene();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* game = engine::Node::create();
    game->setName("game");
    scene->addChild(game, 0);
    game->addChild(engine::LayerColor::create(engine::Color4B(250, 236, 210, 255), win.width, win.height), -1);
    // The board stands three containers below its window, as in the play window.
    engine::Node* inner = engine::Node::create();
    inner->setPosition(win.width / 2, win.height / 2);
    game->addChild(inner);
    for (int k = 0; k < 3; ++k) {
        engine::Node* container = engine::Node::create();
        inner->addChild(container);
        inner = container;
    }
    BoardRun& run = current();
    run = BoardRun{};
    run.boardId = stage.boardId;
    MipoMatrix* board =
        MipoMatrix::createWithOnGameEndCallback([](EResultCode code) { current().ends.push_back(code); });
    if (!board) throw Failure("the board could not be built");
    board->setName("board");
    run.board = board;
    inner->addChild(board);
    if (decorate) decorate(game, inner);
    board->initStageSet([] {});
    board->setMainWndReady();
    if (!d.waitUntil([board] { return board->getStatus() == MipoMatrix::STATUS_WAIT_TAP; }, 20))
        throw Failure("the board did not start");
    return board;
}

namespace {

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-board", "open-board BOARD_ID [MOVES]",
                   "Sets up a stage board of size 1 to 5 (25 to 61 cells) with MOVES taps (20) and waits until it "
                   "takes taps",
                   1, 2,
                   [](Driver& d, const Line& l) {
                       const int id = intArg(l.args[0], "BOARD_ID");
                       if (id < 1 || id > 5) throw Failure("BOARD_ID must be 1 to 5");
                       board_stage::Stage stage;
                       stage.boardId = id;
                       if (l.args.size() > 1) stage.moves = intArg(l.args[1], "MOVES");
                       openBoardScene(d, stage, nullptr);
                   }}},
    VerbRegistrar{
        {"tap-cell", "tap-cell I J",
         "Taps the occupant of board cell (I, J) through the touch dispatcher and waits until the board "
         "takes taps again or the stage ends",
         2, 2,
         [](Driver& d, const Line& l) {
             MipoMatrix* board = boardOf();
             MipoCell* cell = board->findMatrix(intArg(l.args[0], "I"), intArg(l.args[1], "J"));
             if (!cell) throw Failure("no cell " + l.args[0] + "," + l.args[1] + " on this board");
             d.tapAt(board->convertToWorldSpace(cell->getIndex().getPosition()));
             if (!d.waitUntil(
                     [board] { return !current().ends.empty() || board->getStatus() == MipoMatrix::STATUS_WAIT_TAP; },
                     30))
                 throw Failure("the move did not end");
         }}},
    VerbRegistrar{
        {"tap-group", "tap-group N",
         "Taps the first cell of the board's N-th tappable group (0 first) and waits like tap-cell", 1, 1,
         [](Driver& d, const Line& l) {
             MipoMatrix* board = boardOf();
             const int n = intArg(l.args[0], "N");
             if (n < 0 || n >= static_cast<int>(board->getGroups().size()))
                 throw Failure("the board has " + std::to_string(board->getGroups().size()) + " groups");
             MipoCell* cell = board->getGroups()[static_cast<size_t>(n)]->getCells().front();
             d.tapAt(board->convertToWorldSpace(cell->getIndex().getPosition()));
             if (!d.waitUntil(
                     [board] { return !current().ends.empty() || board->getStatus() == MipoMatrix::STATUS_WAIT_TAP; },
                     30))
                 throw Failure("the move did not end");
         }}},
};

const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"board-status", "The board's status (1 waits for a tap, 10 cleared)", false,
                    [](Driver&, const std::string&) { return std::to_string(boardOf()->getStatus()); }}},
    ProbeRegistrar{{"board-groups", "The number of tappable groups on the board", false,
                    [](Driver&, const std::string&) { return std::to_string(boardOf()->getGroups().size()); }}},
    ProbeRegistrar{{"board-taps", "Taps used in the play", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(GameManager::getInstance()->getGameData()->tapCount);
                    }}},
    ProbeRegistrar{{"board-end", "The stage's end codes so far, joined by spaces; empty while it runs", false,
                    [](Driver&, const std::string&) {
                        std::string out;
                        for (EResultCode code : current().ends) out += (out.empty() ? "" : " ") + std::to_string(code);
                        return out;
                    }}},
    ProbeRegistrar{{"board-cell", "The token of a cell as a board picture writes it: board-cell[I,J]", true,
                    [](Driver&, const std::string& arg) {
                        const size_t comma = arg.find(',');
                        if (comma == std::string::npos) throw Failure("write board-cell[I,J]");
                        MipoCell* cell = boardOf()->findMatrix(intArg(arg.substr(0, comma), "I"),
                                                               intArg(arg.substr(comma + 1), "J"));
                        return board_stage::tokenOf(cell);
                    }}},
};

const RunHookRegistrar cleanUp{[](Driver&) {}, [](Driver&) { current() = BoardRun{}; }};

}  // namespace

}  // namespace drive
