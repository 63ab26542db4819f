// The stage header, the score pop-ups and the pause dialogs for scenarios: a stage board with its header at the
// top of the screen and the score layer over the board, so that moves played by real taps pop up their points
// and reach the header; the pause dialog and its give-up question on the same scene; and probes of the header.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Core/ConfigData.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/LayerColor.h"
#include "Game/Mipo/Score/PuzzleScoreAnimeManager.h"
#include "Game/Stage/PauseDialog.h"
#include "Game/Stage/PuzzleHeaderUI.h"
#include "Map/Stage/ResultDialog.h"
#include "Tools/drive/BoardScene.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"
#include "UI/BaseDialog.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"

namespace drive {

namespace {

// Registers the verbs that open a stage board under its header, the pause dialogs and the result
// dialog, and the probes that read back what they show. A scenario runs open-stage-hud first,
// because the other hud verbs, open-pause and the hud probes go through headerOf, which fails
// without a header in a scene. The result dialog needs no header and builds a scene of its own.
// Pause and result dialogs share one string, lastClose, which is cleared at opening, filled at
// closing and read by the pause-closed probe.
PuzzleHeaderUI* headerOf() {
    PuzzleHeaderUI* header = PuzzleHeaderUI::_instance;
    if (!header || !header->getParent()) throw Failure("no stage header is open (open-stage-hud first)");
    return header;
}

// Missions as the stage rows write them: "KIND:COUNT[:PHASE]" for a piece kind of the stage's pieces, or
// "boss:HITPOINTS" for the boss mission of a boss stage (boss 1, who acts every 3 moves).
std::string missionRows(const std::vector<std::string>& missions, std::string& tables) {
    // The rows come back without the enclosing brackets. A boss mission also appends a table to
    // the caller's string, so this has to run before the stage is handed on to be opened.
    std::string rows;
    int id = 1;
    for (const std::string& mission : missions) {
        // These defaults hold for what the text leaves out: "1:12" sets count to 12 and keeps
        // phase 1, while "1:12:2" sets phase 2 as well. A text without a count converts nothing
        // and is refused.
        int count = 0, phase = 1, gimmick = 1, boss = 0;
        if (mission.rfind("boss:", 0) == 0) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (std::sscanf(mission.c_str(), "boss:%d", &count) < 1)
                throw Failure("write the boss mission boss:HITPOINTS");
            gimmick = GIMMICK_BOSS;
            boss = 1;
            tables += R"(, "MastBoss": [{"bossId": 1, "resourceId": 0, "hitPoint": )" + std::to_string(count) +
                      R"(, "moveFreq": 3, "bossName": "大胃王熊熊"}])";
            // The hit points now stand in the boss's own row, so the mission asks for one boss:
            // "boss:50" gives a boss with hitPoint 50 and a mission with count 1.
            count = 1;
        } else if (std::sscanf(mission.c_str(), "%*d:%d:%d", &count, &phase) < 1) {
            throw Failure("write a mission KIND:COUNT[:PHASE]");
        }
        if (!rows.empty()) rows += ", ";
        rows += R"({"stageId": 1, "stageMissionId": )" + std::to_string(id++) + R"(, "gimmickId": )" +
                std::to_string(gimmick) + R"(, "mipoId": 0, "bossId": )" + std::to_string(boss) + R"(, "count": )" +
                std::to_string(count) + R"(, "phase": )" + std::to_string(phase) + "}";
    }
    return rows;
}

// Fills in the stage first, then lets openBoardScene build the scene and call back with the game
// node and the board's parent, to which the header, the score layer and the dialog layer are
// added.
void openStageHud(Driver& d, const Line& l) {
    board_stage::Stage stage;
    stage.boardId = intArg(l.args[0], "BOARD_ID");
    if (stage.boardId < 1 || stage.boardId > 5) throw Failure("BOARD_ID must be 1 to 5");
    stage.moves = intArg(l.args[1], "MOVES");
    stage.stars[0] = 3000;
    stage.stars[1] = 6000;
    stage.stars[2] = 10000;
    std::vector<std::string> missions(l.args.begin() + 2, l.args.end());
    // With no mission given the stage gets two, with counts 12 and 8, both in phase 1.
    if (missions.empty()) missions = {"1:12", "2:8"};
    stage.missions = missionRows(missions, stage.tables);
    openBoardScene(d, stage, [](engine::Node* game, engine::Node* boardParent) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        // The project has to be in the store before the player of that name is created below.
        engine::AnimeDataStore::getInstance().addData("ui/ui_puzzle.ssbp");
        // The window's layout as far as the header needs it: the header's place at the top of the screen.
        // The window stands at the middle of the screen, as the stage window does.
        engine::Node* stageWindow = engine::Node::create();
        stageWindow->setName("stage_window");
        stageWindow->setPosition(win.width / 2, win.height / 2);
        game->addChild(stageWindow, 3);
        UiAnime* window = UiAnime::create("ui_puzzle");
        window->setName("window");
        stageWindow->addChild(window);
        // The header is built from this player, so the motion that lays out its place is started
        // first.
        window->play("layout_puzzle_header/layout_puzzle_header", 1);
        PuzzleHeaderUI* header = PuzzleHeaderUI::createWithPlayer(window);
        if (!header) throw Failure("the stage header could not be built");
        header->setName("header");
        stageWindow->addChild(header, 3);
        // The score manager is shared by all scenes, so it is pointed at this board's parent each
        // time; otherwise it would keep the layer of an earlier scene.
        PuzzleScoreAnimeManager::getInstance()->setPlayAnimeLayer(boardParent);
        // Dialogs that cover the screen open on the scene's dialog layer.
        engine::Node* dialogs = engine::Node::create();
        // The layer's origin is the middle of the screen, so a dialog at (0, 0) stands centred;
        // its order of 200 puts it above the stage window, which has 3.
        dialogs->setPosition(win.width / 2, win.height / 2);
        game->addChild(dialogs, 200, BaseDialog::DIALOG_LAYER_NAME);
    });
    d.step(1);
}

// The code the last pause dialog closed with, empty while it is open.
std::string& lastClose() {
    // A static outlives the verb that opened the dialog, which the closing callback needs since it
    // runs on some later frame.
    static std::string code;
    return code;
}

// Opens one of the two dialogs over the scene that open-stage-hud left. The map type stays set for
// as long as the dialog is open, and closing puts it back to NORMAL, whatever it was before.
void openPause(Driver& d, bool giveUp, bool dojo) {
    // Called only for its check: without a header this fails before the map type is touched.
    headerOf();
    // The dialog takes its look from the map in play when it is built.
    GameData::getInstance()->setLastMapType(dojo ? MapInfo::DOJO : MapInfo::NORMAL);
    // The two dialogs are different classes, so one branch is cast to the common base to give the
    // conditional expression a single type.
    BaseWnd* dialog = giveUp ? static_cast<BaseWnd*>(PauseGiveUpAskDialog::create()) : PauseDialog::create();
    if (!dialog) throw Failure("the dialog could not be built");
    dialog->setName(giveUp ? "giveup" : "pause");
    // Without this the probe would go on showing the code of the dialog closed before.
    lastClose().clear();
    BaseDialog::openDialog(dialog, [](EResultCode code) {
        // Even code 0 is stored as the text "0", so a closed dialog can be told from an open one,
        // which leaves the string empty.
        lastClose() = std::to_string(code);
        GameData::getInstance()->setLastMapType(MapInfo::NORMAL);
    });
    d.step(1);
}

// The result dialog as the map opens it, after a play of a stage that scored SCORE and won coins and clovers.
void openResult(Driver& d, const Line& l) {
    const ECreateCode code = intArg(l.args[0], "CODE");
    board_stage::Stage stage;
    stage.stars[0] = 3000;
    stage.stars[1] = 6000;
    stage.stars[2] = 10000;
    // Only the stage's data is loaded and no board is opened, so the score and the rewards that a
    // play would leave behind are set by hand below.
    board_stage::load(stage);
    // The score is 0 when none is given. A score of 7000, for example, lies above the first two
    // star scores and below the third.
    GameData::getInstance()->score = l.args.size() > 1 ? intArg(l.args[1], "SCORE") : 0;
    StageInfo* stages = StageInfo::getInstance();
    // The list belongs to the shared StageInfo, so without clearing it a second open-result would
    // add its rewards to those of the first.
    stages->clearStageRewardList();
    stages->addStageReward(511, 120);
    stages->addStageReward(101, 1);
    engine::Scene* scene = d.freshScene();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* game = engine::Node::create();
    game->setName("game");
    scene->addChild(game, 0);
    // A plain ground behind the dialog, at order -1 so that it stays below everything else in the
    // game node.
    game->addChild(engine::LayerColor::create(engine::Color4B(176, 214, 160, 255), win.width, win.height), -1);
    engine::Node* dialogs = engine::Node::create();
    dialogs->setPosition(win.width / 2, win.height / 2);
    game->addChild(dialogs, 200, BaseDialog::DIALOG_LAYER_NAME);
    ResultDialog* dialog = ResultDialog::createWithCode(code);
    if (!dialog) throw Failure("the result dialog could not be built");
    dialog->setName("result");
    // Cleared before opening, as for the pause dialogs, because the same probe reads this dialog's
    // code.
    lastClose().clear();
    BaseDialog::openDialog(dialog, [](EResultCode closedWith) { lastClose() = std::to_string(closedWith); });
    d.step(1);
}

// The two numbers before each function are the fewest and the most arguments the verb takes. The
// functions rely on them: they read the required arguments without a check and test the size only
// for optional ones.
const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-result", "open-result CODE [SCORE]",
                   "Opens the stage result dialog with the map's creation code (103 failed, others cleared) after "
                   "a play that scored SCORE (star scores 3000, 6000, 10000) and won 120 coins and a clover",
                   1, 2, openResult}},
    VerbRegistrar{{"open-stage-hud", "open-stage-hud BOARD_ID MOVES [KIND:COUNT[:PHASE]...]",
                   "A stage board of size 1 to 5 with MOVES taps, star scores 3000, 6000 and 10000 and the given "
                   "piece missions (two by default), under its stage header, with the score pop-ups over the board",
                   2, 6, openStageHud}},
    VerbRegistrar{{"hud-score", "hud-score AMOUNT [EFFECT]",
                   "Sends a score to the header as the score animation, the end bonuses (effect 0) or a score skill "
                   "(effect 1) do",
                   1, 2,
                   [](Driver& d, const Line& l) {
                       headerOf();
                       // The score goes out as an event instead of a call on the header, so it
                       // takes the way that points take in play.
                       EventManager::dispatchAddScoreEvent(intArg(l.args[0], "AMOUNT"),
                                                           l.args.size() > 1 ? intArg(l.args[1], "EFFECT") : 0);
                       d.step(1);
                   }}},
    VerbRegistrar{{"hud-moves", "hud-moves MOVES EFFECT",
                   "Adds moves as items and gimmicks (effect 2) or the moves skill (effect 3) do", 2, 2,
                   [](Driver& d, const Line& l) {
                       // Makes the verb fail when no header is open, rather than send the event
                       // with nothing on screen to show it.
                       headerOf();
                       EventManager::dispatchAddMovesEvent(intArg(l.args[0], "MOVES"), intArg(l.args[1], "EFFECT"));
                       d.step(1);
                   }}},
    VerbRegistrar{{"hud-shuffle", "hud-shuffle [dead-end]",
                   "Plays the header's shuffle banner, or the dead-end banner after a shuffle", 0, 1,
                   [](Driver& d, const Line& l) {
                       PuzzleHeaderUI* header = headerOf();
                       if (l.args.empty()) {
                           header->playShuffleText();
                       } else {
                           // The empty callback is there because the verb has nothing to do when
                           // the banner ends.
                           header->playPerfectDeadEndText([] {});
                       }
                       d.step(1);
                   }}},
    VerbRegistrar{{"open-pause", "open-pause [giveup] [dojo]",
                   "Opens the pause dialog, or the give-up question, over the stage header's scene, as on the normal "
                   "map or on the dojo's",
                   0, 2,
                   [](Driver& d, const Line& l) {
                       // The words may come in either order or together: "dojo giveup" opens the
                       // give-up question with the dojo's look. An unknown word fails before any
                       // dialog is opened.
                       bool giveUp = false, dojo = false;
                       for (const std::string& word : l.args) {
                           if (word == "giveup") {
                               giveUp = true;
                           } else if (word == "dojo") {
                               dojo = true;
                           } else {
                               throw Failure("open-pause takes giveup and dojo");
                           }
                       }
                       openPause(d, giveUp, dojo);
                   }}},
};

// Hands the cell back so that a probe can read it in the same expression; a null cell becomes a
// Failure that names the missing figure.
NumberSpriteCell* shown(NumberSpriteCell* cell, const char* what) {
    if (!cell) throw Failure(std::string("the header shows no ") + what);
    return cell;
}

// The flag after each description tells whether the probe takes an argument in brackets, as in
// hud-mission[N].
const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"hud-score", "The score the header shows (counting to it)", false,
                    [](Driver&, const std::string&) {
                        // The number counted towards is read, not the digits on the way, so the
                        // answer does not depend on how far the counting has got.
                        return std::to_string(shown(headerOf()->getScoreNumber(), "score")->getTargetNumber());
                    }}},
    ProbeRegistrar{{"game-score", "The stage score that GameData holds", false,
                    [](Driver&, const std::string&) { return std::to_string(GameData::getInstance()->score); }}},
    ProbeRegistrar{{"hud-moves", "The moves the header shows", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(shown(headerOf()->getMovesNumber(), "moves")->getTargetNumber());
                    }}},
    ProbeRegistrar{{"hud-flags", "The flags the header has shown as earned", false,
                    [](Driver&, const std::string&) { return std::to_string(headerOf()->getShownFlags()); }}},
    ProbeRegistrar{{"hud-mission", "The count a mission panel shows: hud-mission[N]", true,
                    [](Driver&, const std::string& arg) {
                        // A panel without a number is an answer here, "none", and not a Failure as
                        // with the score and the moves, so a scenario can check for its absence.
                        NumberSpriteCell* number = headerOf()->getMissionNsc(intArg(arg, "N"));
                        return number ? std::to_string(number->getTargetNumber()) : std::string("none");
                    }}},
    ProbeRegistrar{{"pause-closed", "The code the last pause, give-up or result dialog closed with", false,
                    [](Driver&, const std::string&) { return lastClose(); }}},
    ProbeRegistrar{{"volume-bgm", "The music volume of the local settings, in percent", false,
                    [](Driver&, const std::string&) {
                        // Rounded because a fraction times 100 can fall just short: 0.29 * 100
                        // gives 28.999... in floating point, which would be cut to 28.
                        return std::to_string(std::lround(ConfigData::getInstance()->getBgmVolume() * 100));
                    }}},
    ProbeRegistrar{{"hud-panel", "The motion kind a mission panel played last: hud-panel[N]", true,
                    [](Driver&, const std::string& arg) {
                        // The cast gives to_string a plain int, so a scenario compares the motion
                        // kind by its number.
                        return std::to_string(int(headerOf()->getPanelKind(intArg(arg, "N"))));
                    }}},
};

}  // namespace

}  // namespace drive
