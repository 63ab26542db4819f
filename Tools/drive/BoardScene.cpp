// A board on a fresh scene, set up for a stage of the given size as the play window would start it, with taps
// on cells by their grid index and probes of its state, so that scripts play moves by real taps.
#include <string>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerMipoData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/LayerColor.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Skill/MipoSkillManager.h"
#include "Tools/bench/BoardSkill.h"
#include "Tools/bench/BoardStage.h"
#include "Tools/drive/BoardScene.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

// What the verbs and probes share between the lines of a script. The callbacks of the board, the
// skills and the cut-in write it while frames are stepped, and the waits poll it. Opening a board
// replaces it as a whole.
struct BoardRun {
    // Holds a reference, so the pointer stays usable even when the scene around the board is gone.
    engine::RefPtr<MipoMatrix> board;
    int boardId = 0;
    // Once this has an entry, the waits for a move, a skill or an item give up on the board taking
    // taps again.
    std::vector<EResultCode> ends;
    bool skillCompleted = false;
    // True at the start, because an item plays no cut-in and its wait checks this flag all the
    // same.
    bool cutInEnded = true;
    engine::RefPtr<engine::AnimePlayer> cutIn;
};

// The object itself stays in place and a reset assigns over it, so references to it and to its
// flags remain valid. The callbacks call this instead of capturing the run.
BoardRun& current() {
    static BoardRun run;
    return run;
}

MipoMatrix* boardOf() {
    MipoMatrix* board = current().board.get();
    // The parent test turns down a board that is still held here but has been taken out of its
    // scene.
    if (!board || !board->getParent()) throw Failure("no board is open (open-board first)");
    return board;
}

}  // namespace

// Gives other source files the same check the verbs use: it throws when no board is open and does
// not return null.
MipoMatrix* openedBoard() {
    return boardOf();
}

// Loads the data first, then builds the nodes, then starts the board and steps until it takes
// taps. The returned pointer is borrowed: the run holds the reference, and lets it go when another
// board is opened or the script's run ends.
engine::Node* openBoardScene(Driver& d, const board_stage::Stage& stage,
                             const std::function<void(engine::Node* game, engine::Node* boardParent)>& decorate) {
    for (const std::string& file : board_stage::boardProjects())
        if (engine::AnimeDataStore::getInstance().addData(file).empty()) throw Failure("cannot load " + file);
    // The player owns the pieces of the skill cut-ins, for the skills a script uses.
    board_stage::Stage withPieces = stage;
    // The tables are added to a copy, so the caller's stage stays as it was.
    withPieces.tables += board_skill::pieceTables();
    board_stage::load(withPieces);
    board_skill::ownPieces();
    engine::Scene* scene = d.freshScene();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* game = engine::Node::create();
    // startSkill finds this node by its name and hangs the cut-in on it, so the name must stay the
    // same in both places.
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
    // Comes before the new board is made, so that an end code or skill flag of an earlier board is
    // not taken for one of this board. It also lets go of the earlier board and cut-in.
    run = BoardRun{};
    run.boardId = stage.boardId;
    MipoMatrix* board =
        MipoMatrix::createWithOnGameEndCallback([](EResultCode code) { current().ends.push_back(code); });
    if (!board) throw Failure("the board could not be built");
    board->setName("board");
    run.board = board;
    inner->addChild(board);
    // The hook runs when the board already has its parent but its stage set has not begun, so what
    // it adds is in place before the first frames of play.
    if (decorate) decorate(game, inner);
    board->initStageSet([] {});
    board->setMainWndReady();
    // The start takes frames, which the wait steps. When it returns true the board accepts a tap,
    // so a verb may act on it at once.
    if (!d.waitUntil([board] { return board->getStatus() == MipoMatrix::STATUS_WAIT_TAP; }, 20))
        throw Failure("the board did not start");
    return board;
}

namespace {

// The two numbers after each help text are the fewest and the most words the verb takes. The
// handlers rely on the lower one and read that many arguments without checking, so change both
// together.
const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-board", "open-board BOARD_ID [MOVES [COUNT]]",
                   "Sets up a stage board of size 1 to 5 (25 to 61 cells) with MOVES taps (20) and waits until it "
                   "takes taps; with COUNT its one mission is to delete COUNT pieces of its first kind (1), else "
                   "the mission is never done",
                   1, 3,
                   [](Driver& d, const Line& l) {
                       const int id = intArg(l.args[0], "BOARD_ID");
                       if (id < 1 || id > 5) throw Failure("BOARD_ID must be 1 to 5");
                       board_stage::Stage stage;
                       stage.boardId = id;
                       if (l.args.size() > 1) stage.moves = intArg(l.args[1], "MOVES");
                       if (l.args.size() > 2) {
                           const int count = intArg(l.args[2], "COUNT");
                           if (count < 1) throw Failure("COUNT must be 1 or more");
                           // Written only when COUNT is given; otherwise the missions that Stage
                           // starts with stay as they are.
                           stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 1, "mipoId": 0, )"
                                            R"("bossId": 0, "count": )" +
                                            std::to_string(count) + R"(, "phase": 1})";
                       }
                       openBoardScene(d, stage, nullptr);
                   }}},
    VerbRegistrar{{"put-row", "put-row I TOKEN...",
                   "Replaces the pieces of row I of the board from column 0 on with the pieces a board picture writes "
                   "as the tokens: 1 to 9 a normal piece of that kind, O a circle, V and H the lines, R a rainbow, . "
                   "leaves the cell as it is; the board regroups",
                   2, 9,
                   [](Driver& d, const Line& l) {
                       // The pieces are changed directly, not by a move, so the board has to be at
                       // rest first.
                       MipoMatrix* board = boardOf();
                       if (board->getStatus() != MipoMatrix::STATUS_WAIT_TAP)
                           throw Failure("the board does not take taps");
                       const int i = intArg(l.args[0], "I");
                       // The first word is the row, so the token at position k belongs to column k
                       // - 1: in "put-row 3 . 5 R" the 5 goes to column 1 and the R to column 2.
                       for (size_t k = 1; k < l.args.size(); ++k) {
                           const std::string& token = l.args[k];
                           // Handled before the cell is looked up, so a dot may also stand for a
                           // column where this row has no cell.
                           if (token == ".") continue;
                           const int j = static_cast<int>(k) - 1;
                           const std::string where = std::to_string(i) + "," + std::to_string(j);
                           MipoCell* cell = board->findMatrix(i, j);
                           if (!cell) throw Failure("no cell " + where + " on this board");
                           const bool normal = token.size() == 1 && token[0] >= '1' && token[0] <= '9';
                           if (!normal && token != "O" && token != "V" && token != "H" && token != "R")
                               throw Failure("a token must be 1 to 9, O, V, H, R or .");
                           // Just pieces are replaced here; a cell with a gimmick or a boss is
                           // refused, not overwritten.
                           if (cell->hasGimmick() || cell->getBoss())
                               throw Failure("cell " + where + " holds a gimmick");
                           // The old piece leaves first, so that the new one is placed in an empty
                           // cell.
                           if (Mipo* old = cell->getMipo()) old->removeFromCell();
                           board_stage::placeToken(board, i, j, token);
                       }
                       // The groups were formed from the old pieces. They are formed again once,
                       // after the whole row is in place, and the step lets the board run a frame
                       // on them.
                       board->refreshGroup();
                       d.step(1);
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
             // The cell's position is in the board's own space, while the tap goes through the
             // touch dispatcher in world space, and the board stands in containers moved to the
             // middle of the window.
             d.tapAt(board->convertToWorldSpace(cell->getIndex().getPosition()));
             // Either condition ends the wait: the last move may end the stage, and then the board
             // need not take taps again.
             if (!d.waitUntil(
                     [board] { return !current().ends.empty() || board->getStatus() == MipoMatrix::STATUS_WAIT_TAP; },
                     30))
                 throw Failure("the move did not end");
         }}},
    VerbRegistrar{
        {"tap-group", "tap-group N",
         "Taps the first cell of the board's N-th tappable group (0 first) and waits like tap-cell", 1, 1,
         [](Driver& d, const Line& l) {
             // N counts in the list as it is now. The groups change with each move, so the same
             // number may mean another group on the next line of a script.
             MipoMatrix* board = boardOf();
             const int n = intArg(l.args[0], "N");
             // The sign is checked before the cast below, which would turn a negative number into
             // a huge index.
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

// The sample world gives its n-th piece the n-th skill type; a skill used here plays that piece's cut-in.
const int SAMPLE_SKILL_TYPES[] = {1,   2,   3,   4,   5,   6,   11,  101, 102, 111, 112, 113, 114, 201,
                                  202, 203, 204, 211, 301, 302, 303, 304, 401, 402, 451, 501, 511, 521};

// Turns a skill type into its place in the table, counted from 1: type 11 stands at index 6 and
// gives piece 7. A type that is not in the table gives 0.
int samplePieceOf(int type) {
    // 28 is the length of the table. play-random's draw relies on the same number, so a change to
    // the table has to reach both.
    for (int k = 0; k < 28; ++k)
        if (SAMPLE_SKILL_TYPES[k] == type) return k + 1;
    return 0;
}

// Waits until the skill's completion came and the board takes taps again, or the stage ended.
void waitForSkill(Driver& d, MipoMatrix* board, const bool& completed, const std::string& what) {
    // The flag comes in by reference because the skill's callback sets it while this wait steps
    // frames; a copy would stay false. Completion alone is not enough: the board may still be busy
    // with what the skill set off, and the cut-in may still be playing.
    if (!d.waitUntil(
            [board, &completed] {
                // As the stage window's skill use, this waits for the board operation and the cut-in both.
                return !current().ends.empty() ||
                       (completed && current().cutInEnded && board->getStatus() == MipoMatrix::STATUS_WAIT_TAP &&
                        board->getSkillStatus() == MipoMatrix::SKILL_NONE);
            },
            30))
        throw Failure(what + " did not end");
}

// Uses the skill as the stage window does: target mode, the board operation, the cut-in over the board; the
// window's own end of the skill use when the operation's completion comes.
void startSkill(Driver& d, MipoMatrix* board, const board_skill::Use& u) {
    // Each flag is cleared before the call that can set it. Cleared afterwards, it would wipe out
    // a callback that came at once, and the wait would run to its limit.
    BoardRun& run = current();
    run.skillCompleted = false;
    board->setStatus(MipoMatrix::STATUS_SKILL_TARGET);
    board_skill::apply(board, u, [board] {
        current().skillCompleted = true;
        // The status goes back only from target mode. If the operation has already moved the board
        // on to another status, that one is kept, so that taps are not let in too early.
        if (board->getStatus() == MipoMatrix::STATUS_SKILL_TARGET) board->setStatus(MipoMatrix::STATUS_WAIT_TAP);
    });
    run.cutInEnded = false;
    // The run keeps the player, and the next skill's player takes its place. The end is reported
    // through current(), so the callback needs no reference to this call.
    run.cutIn = board_skill::playCutIn(d.scene()->getChildByName("game"), samplePieceOf(u.type),
                                       [] { current().cutInEnded = true; });
    if (!run.cutIn) throw Failure("the cut-in of skill type " + std::to_string(u.type) + " cannot be loaded");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The parent stands at the window's origin, so half the window's size puts the cut-in in its
    // middle.
    run.cutIn->setPosition(win.width / 2, win.height / 2);
}

// Uses an item as the stage window does once the server took it.
void startItem(MipoMatrix* board, int item, MipoBase* target) {
    // The cut-in flag is left alone, as an item has none here: it is true from the start or from
    // the end of the last cut-in.
    current().skillCompleted = false;
    board->setStatus(MipoMatrix::STATUS_ITEM_TARGET);
    auto done = [board] {
        current().skillCompleted = true;
        // The same rule as for a skill: a status the board has moved on to by itself is not
        // overwritten.
        if (board->getStatus() == MipoMatrix::STATUS_ITEM_TARGET) board->setStatus(MipoMatrix::STATUS_WAIT_TAP);
    };
    // The last branch takes every other number, so a caller must pass 40001 to 40003. use-item
    // checks this, and play-random's sum stays in that range.
    if (item == 40001) {
        board->applyItemHandbell(target, done);
    } else if (item == 40002) {
        board->applyItemSnowDrum(target, done);
    } else {
        board->applyItemRainbowDrum(target, done);
    }
}

// The first piece, of the first kind, that a skill of the type accepts as its target; kind 1 and no cell for a
// skill without one. False when the skill has nothing to act on.
bool chooseSkillUse(MipoMatrix* board, board_skill::Use& u) {
    // Builds just enough of a player's piece for the rules to judge: a skill with its type, and a
    // kind. The owner points at a local, so what leaves this function is the kind and the cell in
    // `u`.
    MipoSkillMast skill;
    skill.type = u.type;
    PlayerMipoData owner;
    owner.activeSkillMast = &skill;
    MipoSkillManager* rules = MipoSkillManager::getInstance();
    // The owner's own field is the loop counter, so the rules see the kind being tried. Kinds go
    // from 1 to 5 and cells in the board's order, so the same board gives the same choice.
    for (owner.mipoId = 1; owner.mipoId <= 5; ++owner.mipoId) {
        if (!rules->checkSkillUse(board, &owner)) continue;
        // Set before a target is found, so after a false return `u` may hold the last kind that
        // was tried.
        u.mipoId = owner.mipoId;
        // A skill without a target succeeds here with `u.target` still unset, which a caller that
        // needs a cell has to check.
        if (rules->getNumSkillTarget(u.type) == 0) return true;
        for (MipoCell* cell : board->getCellList()) {
            if (cell->getMipo() && rules->checkSkillTarget(board, cell->getMipo(), &owner)) {
                u.target = cell;
                return true;
            }
        }
    }
    return false;
}

// The verbs below start skills and items through the helpers above and wait on the flags in the
// run; finish-skill picks up those that an earlier line left unfinished.
const VerbRegistrar skillVerbs[] = {
    VerbRegistrar{
        {"use-skill", "use-skill TYPE [I J | auto] [fail] [until-cue FRAME]",
         "Uses a skill of TYPE for the kind of the piece at cell (I, J) (kind 1 without a cell; `auto` takes the first "
         "target the skill accepts), as the stage window does, with the cut-in of the sample world's piece of that "
         "type; `fail` takes the failed roll. With until-cue it stops FRAME frames into the cut-in (for a picture) "
         "and `finish-skill` ends it",
         1, 6,
         [](Driver& d, const Line& l) {
             MipoMatrix* board = boardOf();
             if (board->getStatus() != MipoMatrix::STATUS_WAIT_TAP) throw Failure("the board does not take taps");
             if (!board_skill::loadProjects()) throw Failure("the skill projects cannot be loaded");
             board_skill::Use u;
             u.type = intArg(l.args[0], "TYPE");
             if (!MipoSkillManager::getInstance()->isSkillTypeExist(u.type))
                 throw Failure("no skill type " + l.args[0]);
             // Index of the first word after the target. "use-skill 101 2 3 fail" moves it to 3,
             // where "fail" stands; "use-skill 101 fail" leaves it at 1.
             size_t k = 1;
             if (l.args.size() >= 2 && l.args[1] == "auto") {
                 // The second test turns down a skill that takes no target: it can be used, but
                 // `auto` promises a piece.
                 if (!chooseSkillUse(board, u) || !u.target)
                     throw Failure("no piece on the board is a target of skill type " + l.args[0]);
                 // Two more words are a cell unless the first is a known option; without that test
                 // "fail until-cue 12" would be read as a row and a column.
                 k = 2;
             } else if (l.args.size() >= 3 && l.args[1] != "fail" && l.args[1] != "until-cue") {
                 u.target = board->findMatrix(intArg(l.args[1], "I"), intArg(l.args[2], "J"));
                 if (!u.target || !u.target->getMipo()) throw Failure("no piece at " + l.args[1] + "," + l.args[2]);
                 // With a cell given, the skill acts for the kind of the piece found there instead
                 // of the default kind.
                 u.mipoId = u.target->getMipo()->getMipoId();
                 k = 3;
             }
             // Negative means no stop. 0 is a real value and returns right after the skill has
             // started.
             int stopAt = -1;
             for (; k < l.args.size(); ++k) {
                 if (l.args[k] == "fail") {
                     u.success = false;
                 } else if (l.args[k] == "until-cue" && k + 1 < l.args.size()) {
                     // The increment takes the frame number along, so the loop does not meet it as
                     // a word of its own.
                     stopAt = intArg(l.args[++k], "FRAME");
                 } else {
                     throw Failure("unknown word " + l.args[k]);
                 }
             }
             // Checked before startSkill, which would already have put the board in target mode.
             if (MipoSkillManager::getInstance()->getNumSkillTarget(u.type) == 1 && !u.target)
                 throw Failure("skill type " + l.args[0] + " needs a target cell");
             startSkill(d, board, u);
             BoardRun& run = current();
             if (stopAt >= 0) {
                 // The cut-in's frames are counted at 30 a second, so 45 waits 1.5 seconds. The
                 // return leaves the skill running, with its flags kept in the run for
                 // finish-skill.
                 d.waitSeconds(static_cast<float>(stopAt) / 30.0f);
                 return;
             }
             waitForSkill(d, board, run.skillCompleted, "the skill");
         }}},
    VerbRegistrar{{"finish-skill", "finish-skill", "Lets a skill stopped by use-skill until-cue run to its end", 0, 0,
                   [](Driver& d, const Line&) { waitForSkill(d, boardOf(), current().skillCompleted, "the skill"); }}},
    VerbRegistrar{
        {"use-item", "use-item ITEM I J",
         "Uses the in-stage item 40001 (hand bell), 40002 (snow drum) or 40003 (rainbow drum) on the occupant of "
         "cell (I, J), as the stage window does once the server took it, and waits until the board takes taps",
         3, 3,
         [](Driver& d, const Line& l) {
             MipoMatrix* board = boardOf();
             if (!board_skill::loadProjects()) throw Failure("the skill projects cannot be loaded");
             const int item = intArg(l.args[0], "ITEM");
             MipoCell* cell = board->findMatrix(intArg(l.args[1], "I"), intArg(l.args[2], "J"));
             if (!cell) throw Failure("no cell " + l.args[1] + "," + l.args[2] + " on this board");
             // What stands in the cell comes first; a gimmick around it is the target only when
             // the inside is empty.
             MipoBase* target = cell->getInner() ? cell->getInner() : cell->getOuterGimmick();
             if (!target) throw Failure("cell " + l.args[1] + "," + l.args[2] + " is empty");
             if (item != 40001 && !cell->getMipo()) throw Failure("a drum needs a piece");
             if (item < 40001 || item > 40003) throw Failure("ITEM must be 40001, 40002 or 40003");
             // The hand bell may strike any occupant, a gimmick included; the drums are given the
             // piece, which was checked above.
             startItem(board, item, item == 40001 ? target : cell->getMipo());
             waitForSkill(d, board, current().skillCompleted, "the item");
         }}},
    VerbRegistrar{
        {"play-random", "play-random MOVES",
         "Plays MOVES moves from the script's seed: mostly taps on a random group, every third move a random skill "
         "with its cut-in or a random item; each must end in a board that takes taps, or the stage ends",
         1, 1,
         [](Driver& d, const Line& l) {
             MipoMatrix* board = boardOf();
             if (!board_skill::loadProjects()) throw Failure("the skill projects cannot be loaded");
             const int moves = intArg(l.args[0], "MOVES");
             // Moves 1 and 2 are taps, move 3 a skill or an item, and so on. An end code stops the
             // loop early, and that is not a failure.
             for (int move = 1; move <= moves && current().ends.empty(); ++move) {
                 // Each move has to begin on a board at rest, so a failure names the move before
                 // which the board was stuck.
                 if (board->getStatus() != MipoMatrix::STATUS_WAIT_TAP)
                     throw Failure("the board does not take taps before move " + std::to_string(move));
                 if (move % 3 != 0) {
                     if (board->getGroups().empty()) throw Failure("no group to tap at move " + std::to_string(move));
                     MipoGroup* group = board->getGroups()[engine::Random::next() % board->getGroups().size()];
                     d.tapAt(board->convertToWorldSpace(group->getCells().front()->getIndex().getPosition()));
                     if (!d.waitUntil(
                             [board] {
                                 return !current().ends.empty() || board->getStatus() == MipoMatrix::STATUS_WAIT_TAP;
                             },
                             30))
                         throw Failure("the tap of move " + std::to_string(move) + " did not end");
                     continue;
                 }
                 // 0 to 27 index the skill table and 28 to 30 are the three items: 29 gives 40001
                 // + 29 - 28 = 40002, the snow drum.
                 const int pick = engine::Random::next() % 31;
                 if (pick >= 28) {
                     std::vector<MipoCell*> pieces =
                         board->findMatrixList([](MipoCell* c) { return c->getMipo() != nullptr; });
                     // A move with nothing to act on is passed over but still counts towards
                     // MOVES.
                     if (pieces.empty()) continue;
                     startItem(board, 40001 + pick - 28, pieces[engine::Random::next() % pieces.size()]->getMipo());
                     waitForSkill(d, board, current().skillCompleted, "the item of move " + std::to_string(move));
                     continue;
                 }
                 board_skill::Use u;
                 u.type = SAMPLE_SKILL_TYPES[pick];
                 // Drawn before the target is chosen, so the draw is spent even when the skill
                 // turns out to have no use.
                 u.success = engine::Random::next() % 2 == 0;
                 // On many boards some skills have nothing to act on; that is no failure, and play
                 // goes on with the next move.
                 if (!chooseSkillUse(board, u)) continue;
                 startSkill(d, board, u);
                 waitForSkill(d, board, current().skillCompleted,
                              "skill " + std::to_string(u.type) + " of move " + std::to_string(move));
             }
         }}},
};

// The flag after each help text tells whether the probe takes an argument in brackets. Probes that
// go through boardOf throw when no board is open; board-end and board-taps do not ask for one.
const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"skill-status", "The board's skill status (3 when no skill runs)", false,
                    [](Driver&, const std::string&) { return std::to_string(boardOf()->getSkillStatus()); }}},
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
                        // The space goes before each code except the first, so two codes 1 and 2
                        // read "1 2" with nothing trailing.
                        for (EResultCode code : current().ends) out += (out.empty() ? "" : " ") + std::to_string(code);
                        return out;
                    }}},
    ProbeRegistrar{{"board-cell", "The token of a cell as a board picture writes it: board-cell[I,J]", true,
                    [](Driver&, const std::string& arg) {
                        const size_t comma = arg.find(',');
                        if (comma == std::string::npos) throw Failure("write board-cell[I,J]");
                        // Splits at the first comma: "2,3" gives row "2" and column "3", and
                        // intArg reads each part.
                        MipoCell* cell = boardOf()->findMatrix(intArg(arg.substr(0, comma), "I"),
                                                               intArg(arg.substr(comma + 1), "J"));
                        return board_stage::tokenOf(cell);
                    }}},
};

// The run is static and would hold the board and the cut-in until the program's statics are
// destroyed. Resetting it here lets go of them with the script's run, and the next script starts
// with no board.
const RunHookRegistrar cleanUp{[](Driver&) {}, [](Driver&) { current() = BoardRun{}; }};

}  // namespace

}  // namespace drive
