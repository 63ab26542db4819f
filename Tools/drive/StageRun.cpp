// Stages of the real game in scripts and in --autoplay: the player signs in with the server's own requests,
// a stage starts with the real stage-play request and opens through the stage scene, and moves are played by
// taps on the board's groups through the touch path. Probes read the stage window, its board and the play.
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/JsonUtil.h"
#include "Core/ResultCode.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Game/Stage/MainWnd.h"
#include "LocalServer/LocalServer.h"
#include "Map/MapWnd.h"
#include "Map/Stage/ResultDialog.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Tools/bench/BoardStage.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/GameRun.h"
#include "Tools/drive/GroupAim.h"
#include "Tools/drive/Holdings.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/SessionMemory.h"
#include "Tools/drive/StageRun.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/CommonDialog.h"

namespace drive {

namespace {

// The game time a wait gives the game, and the real time it gives the server to answer, before either has gone
// missing.
constexpr double ANSWER_SECONDS = 10;

MainWnd* stageWnd() {
    return findNodeOf<MainWnd>(engine::Director::getInstance()->getRunningScene());
}

MainWnd* needWnd() {
    MainWnd* wnd = stageWnd();
    if (!wnd || !wnd->getMatrix()) throw Failure("no stage is open (play-stage first)");
    return wnd;
}

GameData* game() {
    return GameManager::getInstance()->getGameData();
}

// Runs the game until `done` holds or `seconds` of its time have passed. The local server answers in real time:
// while a request is in flight no frame is stepped, so the game sees the same frames however long the answer
// takes, or a frame takes to draw, and two runs draw the same pictures.
// While the autoplay plays, the message that the server cannot be reached (after several failed sends of one
// request) is closed as a player would close it, which sends the request again; a script checks it itself.
bool& closesNetworkMessage() {
    static bool closes = false;
    return closes;
}

// Taps the close button of the network message when the autoplay closes it and it shows; true when tapped.
bool closeNetworkMessage(Driver& d) {
    if (!closesNetworkMessage() || !findNodeOf<CommonDialog>(d.scene())) return false;
    if (!findVisiblePart(d.scene(), "button_common:close")) return false;
    d.tapAt(d.partCentre("button_common:close"));
    return true;
}

bool untilAnswered(Driver& d, const std::function<bool()>& done, double seconds = ANSWER_SECONDS) {
    return stepUntilAnswered(d, seconds, done, [&d] { closeNetworkMessage(d); });
}

// Sends one request and steps until its answer; the server's result code, or -2 when none came.
int answered(Driver& d, const std::function<void(HttpInfo::Callback)>& send) {
    int code = -2;
    bool done = false;
    send([&](HttpData* data) {
        code = data ? data->_systemResultCode : -3;
        done = true;
    });
    untilAnswered(d, [&] { return done; });
    return code;
}

void signIn(Driver& d) {
    GameManager* manager = GameManager::getInstance();
    if (manager->hasToken() && manager->getMyPlayerData()) return;
    HttpInfo* http = HttpInfo::getInstance();
    // The client is held while no scene talks to the server (the title restarts it); a script's stage does.
    if (http->isPaused()) http->restart();
    if (!manager->hasMaster()) {
        const int code = answered(d, [http](const HttpInfo::Callback& cb) { http->reqGetAllMasterData(cb); });
        if (code != 0) throw Failure("the master data did not load: " + std::to_string(code));
    }
    bool newPlayer = false;
    const int login = answered(d, [http, &newPlayer](const HttpInfo::Callback& cb) {
        http->reqLogin(
            [cb, &newPlayer](HttpData* data) {
                newPlayer = data && JsonUtil::ExtractInt(*data->_receivedData, "newPlayerFlg", 0) != 0;
                cb(data);
            },
            HttpInfo::CLIENT_VERSION, "", GameManager::OS_TYPE, "desktop", "drive-player", "sdk", "APP");
    });
    if (login != 0) throw Failure("the login was refused with " + std::to_string(login));
    if (newPlayer && answered(d, [http](const HttpInfo::Callback& cb) { http->reqMakePlayerData(cb); }) != 0)
        throw Failure("the new player was not made");
    if (answered(d, [http](const HttpInfo::Callback& cb) { http->reqGetPlayerAllData(cb); }) != 0)
        throw Failure("the player data did not load");
}

bool stageTakesTaps(MainWnd* wnd) {
    return wnd->isTapable() && wnd->getMatrix()->getStatus() == MipoMatrix::STATUS_WAIT_TAP;
}

// The window's board waits for a tap again, the stage ended, the window went, or a dialog of the window is up.
bool moveSettled(MainWnd* before) {
    MainWnd* wnd = stageWnd();
    if (wnd != before || !wnd) return true;
    if (wnd->getOpenedDialogCount() > 0 || wnd->isStageEnded()) return true;
    return stageTakesTaps(wnd);
}

}  // namespace

// The last stage started. Its window is held only while it is open: once closed it goes at the scene change, with
// the pictures only it used, as it does in play; the codes that probes read after the close are kept here.
struct LastStage {
    engine::RefPtr<MainWnd> wnd;
    bool started = false;
    int closeCode = 0;
    ECreateCode mapCode = 0;
};

LastStage& lastStage() {
    static LastStage last;
    return last;
}

const LastStage& lastOrFail() {
    if (!lastStage().started) throw Failure("no stage was played (play-stage first)");
    return lastStage();
}

// Keeps the codes of the last stage window once it has left the running scene, and lets go of it.
void letGoOfClosedStage() {
    LastStage& last = lastStage();
    if (!last.wnd || (last.wnd->getParent() && stageWnd() == last.wnd)) return;
    last.closeCode = last.wnd->getResultCode();
    last.mapCode = last.wnd->getMapCreateCode();
    last.wnd = nullptr;
}

// How many more pieces of a group's kind the missions still want.
int missionWants(const MipoGroup* group) {
    const Mipo* piece = group->getCells().front()->getMipo();
    return piece ? game()->getMissionResidualCount(GIMMICK_NORMAL, piece->getMipoId()) : 0;
}

// What a tap on the group would delete, read from the board's press preview as a player pressing it sees it.
GroupAim aimOf(MipoMatrix* board, MipoGroup* group) {
    GroupAim aim;
    Mipo* piece = group->getCells().front()->getMipo();
    if (!piece) return aim;
    board->scanGuideMipoGroup(piece, group);
    DeleteMipoGroupInfo* preview = board->getGuideInfo();
    std::set<MipoCell*> cells;
    preview->forEachCell([&cells](MipoCell* cell) { cells.insert(cell); });
    std::map<int, int> kinds;
    for (MipoCell* cell : cells) {
        const Mipo* gone = cell->getMipoConst();
        if (gone && gone->getGimmickId() == GIMMICK_NORMAL) ++kinds[gone->getMipoId()];
    }
    aim.deleted = int(cells.size());
    for (const auto& [kind, count] : kinds)
        aim.wanted += std::min(count, game()->getMissionResidualCount(GIMMICK_NORMAL, kind));
    if (MipoBoss* boss = board->getBoss())
        preview->forEachGroup([&aim, boss](MipoGroup* g) { aim.hitsBoss = aim.hitsBoss || g->checkHitBoss(boss); });
    preview->clear();
    return aim;
}

// "mission" takes the largest group when no mission wants any kind on the board.
int pickGroup(MipoMatrix* board, const std::string& way) {
    const auto& groups = board->getGroups();
    if (way == "aim") {
        std::vector<GroupAim> aims;
        aims.reserve(groups.size());
        for (MipoGroup* group : groups) aims.push_back(aimOf(board, group));
        return aims.empty() ? 0 : int(bestAim(aims));
    }
    int best = 0;
    for (int k = 1; k < int(groups.size()); ++k) {
        const size_t size = groups[size_t(k)]->getCells().size(), bestSize = groups[size_t(best)]->getCells().size();
        if (way == "mission") {
            const bool wanted = missionWants(groups[size_t(k)]) > 0,
                       bestWanted = missionWants(groups[size_t(best)]) > 0;
            if (wanted != bestWanted ? wanted : size > bestSize) best = k;
        } else if ((way == "smallest" && size < bestSize) || (way == "largest" && size > bestSize)) {
            best = k;
        }
    }
    return best;
}

// A way of choosing groups, or a failure that names the ways there are.
const std::string& needWay(const std::string& way) {
    if (way != "first" && way != "smallest" && way != "largest" && way != "mission" && way != "aim")
        throw Failure("choose groups by first, smallest, largest, mission or aim, not " + way);
    return way;
}

// How many skill uses have ended ("event_ActiveSkillEnd") in the stage in play.
int& skillEnds() {
    static int count = 0;
    return count;
}

EventManager& stageEvents() {
    static EventManager events;
    return events;
}

namespace {

// What every start of a stage needs first: the player signed in, the counts of the last stage cleared and the
// projects of the board loaded.
void prepareStage(Driver& d) {
    signIn(d);
    skillEnds() = 0;
    stageEvents().removeAllListener();
    stageEvents().addListener(GameEvent::ACTIVE_SKILL_END, [](engine::EventCustom*) { ++skillEnds(); });
    // What the title keeps loaded for the whole game: the pieces, their items and the board's own projects. A
    // second run of the process finds them still retained, and only loads them again.
    for (const std::string& file : board_stage::boardProjects())
        if (!ClearTextureCacheScene::addSsbpDataRetain(file, false) &&
            engine::AnimeDataStore::getInstance().addData(file).empty())
            throw Failure("cannot load " + file);
    GameData* g = game();
    g->setLastMapType(MapInfo::NORMAL);
    g->setIsTrialStage(false);
}

// The play has started on the server: the stage scene opens, as the map opens it, and takes taps.
void openStageScene(Driver& d, int stageId) {
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAIN, 0);
    if (!d.waitUntil(
            [] {
                MainWnd* wnd = stageWnd();
                return wnd && wnd->getMatrix() && stageTakesTaps(wnd);
            },
            60))
        throw Failure("stage " + std::to_string(stageId) + " did not start");
    lastStage() = LastStage{stageWnd(), true};
}

}  // namespace

void playStage(Driver& d, int stageId) {
    prepareStage(d);
    StageInfo::getInstance()->initPrepareData(stageId);
    HttpInfo* http = HttpInfo::getInstance();
    const int code = answered(
        d, [http, stageId](const HttpInfo::Callback& cb) { http->reqStagePlay(stageId, {}, {}, false, true, cb); });
    if (code != 0)
        throw Failure("the server refused stage " + std::to_string(stageId) + " with " + std::to_string(code));
    openStageScene(d, stageId);
}

void playStageFromDialog(Driver& d, int stageId, const std::vector<std::string>& itemButtons) {
    prepareStage(d);
    // The stand-in takes the place of the map that the game opens after a stage, once that has opened: a stand-in
    // shown while the game is still on its way there would be replaced by the map.
    if (!untilAnswered(
            d, [] { return findNodeOf<MapWnd>(engine::Director::getInstance()->getRunningScene()) != nullptr; }, 60))
        throw Failure("no map opened before stage " + std::to_string(stageId));
    if (!settleRequests(d, ANSWER_SECONDS)) throw Failure("the map's requests got no answer");
    openStageDialog(d, stageId);
    // As a player would, each tap waits until the dialog takes taps: it takes none while it opens, nor while the
    // message that its ranking could not be fetched stands over it.
    const auto tapWhenReady = [&d, stageId](const std::string& button) {
        if (!untilAnswered(
                d,
                [&d] {
                    StageInfoDialog* dialog = findNodeOf<StageInfoDialog>(d.scene());
                    return dialog && dialog->isTapable();
                },
                30))
            throw Failure("the stage dialog of stage " + std::to_string(stageId) + " takes no taps");
        d.tapAt(d.partCentre(button));
        d.step(2);
    };
    for (const std::string& button : itemButtons)
        // A stage that takes no such item shows no button for it.
        if (findVisiblePart(d.scene(), button)) tapWhenReady(button);
    tapWhenReady("button_all:play_1");
    if (!untilAnswered(
            d, [] { return stageDialogClosedWith() != -1; }, 60))
        throw Failure("the stage dialog of stage " + std::to_string(stageId) + " did not start the play");
    if (stageDialogClosedWith() != RESULT_START_STAGE)
        throw Failure("the stage dialog of stage " + std::to_string(stageId) + " closed with " +
                      std::to_string(stageDialogClosedWith()));
    openStageScene(d, stageId);
}

bool tapStageGroup(Driver& d, int n) {
    MainWnd* wnd = needWnd();
    MipoMatrix* board = wnd->getMatrix();
    const auto& groups = board->getGroups();
    if (groups.empty()) return false;
    if (n < 0) n = 0;
    MipoCell* cell = groups[static_cast<size_t>(n) % groups.size()]->getCells().front();
    d.tapAt(board->convertToWorldSpace(cell->getIndex().getPosition()));
    if (!d.waitUntil([wnd] { return moveSettled(wnd); }, 60)) throw Failure("the move did not end");
    return true;
}

bool stageOpen() {
    MainWnd* wnd = stageWnd();
    return wnd && !wnd->isClosing();
}

namespace {

const RunHookRegistrar hooks{[](Driver&) {}, [](Driver&) { lastStage() = LastStage{}; }};
const FrameHookRegistrar closedStage{[](Driver&) { letGoOfClosedStage(); }};

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"play-stage", "play-stage STAGE_ID",
                   "Signs the player in, starts the stage with the server's stage-play request and waits until its "
                   "window takes taps",
                   1, 1, [](Driver& d, const Line& l) { playStage(d, intArg(l.args[0], "STAGE_ID")); }}},
    VerbRegistrar{{"stage-tap", "stage-tap N [TIMES]",
                   "Taps the first cell of the stage board's N-th group (0 first; past the last one it wraps) "
                   "TIMES times (1), each time waiting until the board takes taps, a dialog opens or the stage ends",
                   1, 2,
                   [](Driver& d, const Line& l) {
                       const int n = intArg(l.args[0], "N");
                       const int times = l.args.size() > 1 ? intArg(l.args[1], "TIMES") : 1;
                       for (int k = 0; k < times; ++k) {
                           MainWnd* wnd = needWnd();
                           if (!stageTakesTaps(wnd)) throw Failure("the stage takes no tap now");
                           if (!tapStageGroup(d, n)) throw Failure("the board has no group to tap");
                       }
                   }}},
    VerbRegistrar{{"stage-target", "stage-target I J",
                   "Taps the board's cell (I, J) as a skill's or an item's target, without waiting for the board to "
                   "take taps, then runs 10 frames",
                   2, 2,
                   [](Driver& d, const Line& l) {
                       MipoMatrix* board = needWnd()->getMatrix();
                       MipoCell* cell = board->findMatrix(intArg(l.args[0], "I"), intArg(l.args[1], "J"));
                       if (!cell) throw Failure("the board has no cell " + l.args[0] + " " + l.args[1]);
                       d.tapAt(board->convertToWorldSpace(cell->getIndex().getPosition()));
                       d.step(10);
                   }}},
    VerbRegistrar{{"stage-target-lit", "stage-target-lit",
                   "Taps the first piece on the board that a skill's or an item's guide leaves lit (not dark), then "
                   "runs 10 frames",
                   0, 0,
                   [](Driver& d, const Line&) {
                       MipoMatrix* board = needWnd()->getMatrix();
                       for (MipoCell* cell : board->getCellList()) {
                           Mipo* piece = cell->getMipo();
                           if (!piece || piece->getAnimeType() == MipoBase::ANIME_DARK) continue;
                           d.tapAt(board->convertToWorldSpace(cell->getIndex().getPosition()));
                           d.step(10);
                           return;
                       }
                       throw Failure("no piece on the board is lit");
                   }}},
    VerbRegistrar{{"stage-moves", "stage-moves first|smallest|largest|mission|aim N",
                   "Taps N groups chosen that way, each time waiting until the board takes taps again; stops early "
                   "when the stage ends or one of its dialogs opens",
                   2, 2,
                   [](Driver& d, const Line& l) {
                       const std::string& way = needWay(l.args[0]);
                       const int n = intArg(l.args[1], "N");
                       for (int k = 0; k < n; ++k) {
                           MainWnd* wnd = needWnd();
                           if (wnd->isStageEnded() || wnd->getOpenedDialogCount() > 0) return;
                           if (!stageTakesTaps(wnd)) throw Failure("the stage takes no tap now");
                           if (!tapStageGroup(d, pickGroup(wnd->getMatrix(), way)))
                               throw Failure("the board has no group to tap");
                       }
                   }}},
    VerbRegistrar{{"stage-add-moves-effect", "stage-add-moves-effect N",
                   "Plays the stage window's added-moves effect for N moves, as a gimmick or skill would, in place of "
                   "whatever effect plays now",
                   1, 1, [](Driver&, const Line& l) { needWnd()->playAddMoves(intArg(l.args[0], "N")); }}},
    VerbRegistrar{{"stage-play", "stage-play first|smallest|largest|mission|aim [MAX]",
                   "Taps groups chosen that way (mission: the largest of a kind a mission still wants; aim: by what "
                   "the press preview deletes, what hits the boss first, then the most wanted pieces) until the "
                   "stage ends or one of its dialogs opens, at most MAX (200) times",
                   1, 2,
                   [](Driver& d, const Line& l) {
                       const std::string& way = needWay(l.args[0]);
                       const int most = l.args.size() > 1 ? intArg(l.args[1], "MAX") : 200;
                       for (int k = 0; k < most; ++k) {
                           MainWnd* wnd = needWnd();
                           if (wnd->isStageEnded() || wnd->getOpenedDialogCount() > 0) return;
                           if (!stageTakesTaps(wnd)) throw Failure("the stage takes no tap now");
                           if (!tapStageGroup(d, pickGroup(wnd->getMatrix(), way)))
                               throw Failure("the board has no group to tap");
                       }
                       throw Failure("the stage did not end after " + std::to_string(most) + " taps");
                   }}},
    VerbRegistrar{{"wait-stage-input", "wait-stage-input [TIMEOUT]",
                   "Runs the game until the stage board takes taps again (10 s of its time), as after a continue", 0, 1,
                   [](Driver& d, const Line& l) {
                       const double seconds = l.args.empty() ? ANSWER_SECONDS : intArg(l.args[0], "TIMEOUT");
                       if (!untilAnswered(
                               d,
                               [] {
                                   MainWnd* wnd = stageWnd();
                                   return wnd && stageTakesTaps(wnd);
                               },
                               seconds))
                           throw Failure("the stage takes no taps");
                   }}},
    VerbRegistrar{{"wait-stage-end", "wait-stage-end [TIMEOUT]",
                   "Runs the game until the stage window has closed (30 s)", 0, 1,
                   [](Driver& d, const Line& l) {
                       const float seconds = l.args.empty() ? 30.f : float(intArg(l.args[0], "TIMEOUT"));
                       if (!untilAnswered(
                               d, [] { return !stageWnd(); }, seconds))
                           throw Failure("the stage did not end");
                   }}},
};

const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"stage-status", "The stage board's status (1 waits for a tap, 9 paused, 4 leaving)", false,
                    [](Driver&, const std::string&) { return std::to_string(needWnd()->getMatrix()->getStatus()); }}},
    ProbeRegistrar{
        {"stage-taps-left", "Taps left in the stage in play", false,
         [](Driver&, const std::string&) { return std::to_string(game()->getMaxTapCount() - game()->tapCount); }}},
    ProbeRegistrar{{"stage-score", "The score of the stage in play", false,
                    [](Driver&, const std::string&) { return std::to_string(game()->score); }}},
    ProbeRegistrar{{"stage-continues", "Continues bought in the stage in play", false,
                    [](Driver&, const std::string&) { return std::to_string(game()->getContinueCount()); }}},
    ProbeRegistrar{{"stage-map-code",
                    "The map's creation code that the last stage window kept from the answer to its result", false,
                    [](Driver&, const std::string&) {
                        const LastStage& last = lastOrFail();
                        return std::to_string(last.wnd ? last.wnd->getMapCreateCode() : last.mapCode);
                    }}},
    ProbeRegistrar{{"stage-close-code", "The code the last stage window closed with; empty while it is open", false,
                    [](Driver&, const std::string&) {
                        letGoOfClosedStage();
                        const LastStage& last = lastOrFail();
                        return last.wnd ? std::string() : std::to_string(last.closeCode);
                    }}},
    ProbeRegistrar{{"stage-ended", "1 once the board of the stage in play has ended play", false,
                    [](Driver&, const std::string&) { return std::string(needWnd()->isStageEnded() ? "1" : "0"); }}},
    ProbeRegistrar{{"stage-phase", "The mission phase of the stage in play (a boss stage's phases count up)", false,
                    [](Driver&, const std::string&) { return std::to_string(game()->getMissionPhase()); }}},
    ProbeRegistrar{{"skill-ends", "How many skill uses have ended in the stage in play", false,
                    [](Driver&, const std::string&) { return std::to_string(skillEnds()); }}},
    ProbeRegistrar{{"skill-use-state", "The stage window's skill use (0 none, 1 picking, 2 starting, 3 acting)", false,
                    [](Driver&, const std::string&) { return std::to_string(needWnd()->getSkillUseState()); }}},
    ProbeRegistrar{{"item-use-state", "The stage window's item use (0 none, 1 picking, 2 buying, 3 acting)", false,
                    [](Driver&, const std::string&) { return std::to_string(needWnd()->getItemUseState()); }}},
    ProbeRegistrar{{"skill-points", "The player's active skill points", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(GameManager::getInstance()->getMyPlayerData()->activeSkillPoint);
                    }}},
};

// The resident memory of this process and its peak so far, in KB, from the kernel's status of it (0 where the
// system has none).
std::pair<long, long> residentKb() {
    long now = 0, peak = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            std::sscanf(line, "VmRSS: %ld kB", &now);
            std::sscanf(line, "VmHWM: %ld kB", &peak);
        }
        std::fclose(status);
    }
    return {now, peak};
}

}  // namespace

namespace {

// The stage dialog's buttons of the items taken before a play, each taken by one pick in two; score-up and
// moves-up may be taken twice. The veteran's stock of each runs out after a few plays, and then they cost coins.
constexpr std::pair<const char*, const char*> ITEM_BUTTONS[] = {
    {"button_item:item_a-1_1", "button_item:item_a-1_2"},
    {"button_item:item_a-2_1", nullptr},
    {"button_item:item_a-3_1", nullptr},
    {"button_item:item_a-4_1", "button_item:item_a-4_2"},
};
// The continue offer's price button, without and with a sale.
constexpr const char* CONTINUE_BUTTONS[] = {"button_num:ruby_change_2_1", "button_num:ruby_change_sale_1"};

std::vector<std::string> pickItems(std::mt19937& picks) {
    std::vector<std::string> buttons;
    for (auto [first, second] : ITEM_BUTTONS) {
        if (picks() % 2 != 0) continue;
        buttons.push_back(first);
        if (second && picks() % 2 == 0) buttons.push_back(second);
    }
    return buttons;
}

// Taps the continue offer's price button when it shows; false when none does.
bool buyContinue(Driver& driver) {
    for (const char* button : CONTINUE_BUTTONS) {
        if (!findVisiblePart(driver.scene(), button)) continue;
        driver.tapAt(driver.partCentre(button));
        return true;
    }
    return false;
}

// Plays the stage in the window by `way` until its window closes, as a player who buys the continue offer with
// rubies while `continues` last; the stage lost past them, or an offer that was not bought, fails.
void clearStage(Driver& d, const std::string& way, int continues) {
    // A stage opened by taps on the map becomes the last stage, whose code the window closes with.
    if (MainWnd* opened = needWnd(); opened != lastStage().wnd) lastStage() = LastStage{opened, true};
    int taps = 0, bought = 0;
    while (MainWnd* wnd = stageWnd()) {
        if (wnd->getOpenedDialogCount() > 0) {
            if (bought == continues) throw Failure("the stage was lost after " + std::to_string(bought) + " continues");
            // The offer's buttons take taps a moment after it opens.
            d.waitSeconds(1);
            if (!buyContinue(d)) throw Failure("a dialog without the continue offer's price opened in the stage");
            ++bought;
            if (!untilAnswered(
                    d, [wnd] { return stageWnd() == wnd && wnd->getOpenedDialogCount() == 0 && stageTakesTaps(wnd); }))
                throw Failure("the continue was not bought");
        } else if (wnd->isStageEnded()) {
            // The end effects run and the result goes to the server, or the continue offer comes up.
            if (!untilAnswered(
                    d, [wnd] { return stageWnd() != wnd || wnd->getOpenedDialogCount() > 0 || !wnd->isStageEnded(); },
                    60))
                throw Failure("the stage's end took no input for 60 seconds");
        } else if (!stageTakesTaps(wnd)) {
            if (!d.waitUntil([wnd] { return moveSettled(wnd); }, 60))
                throw Failure("the stage took no input for 60 game seconds");
        } else {
            if (++taps > 200) throw Failure("the stage did not end after 200 taps");
            if (!tapStageGroup(d, pickGroup(wnd->getMatrix(), way))) throw Failure("the board has no group to tap");
        }
    }
    // The last offer taken, the stage ends lost without another.
    letGoOfClosedStage();
    const int code = lastStage().closeCode;
    if (code != RESULT_STAGE_CLEAR && code != RESULT_STAGE_CLEAR_SPECIAL)
        throw Failure("the stage ended with " + std::to_string(code) + " after " + std::to_string(bought) +
                      " continues");
}

const VerbRegistrar clearVerb{
    {"stage-clear", "stage-clear first|smallest|largest|mission|aim [CONTINUES]",
     "Taps groups chosen that way until the stage window closes, buying the continue offer with rubies at most "
     "CONTINUES (0) times; fails when the stage is lost after them",
     1, 2, [](Driver& d, const Line& l) {
         clearStage(d, needWay(l.args[0]), l.args.size() > 1 ? intArg(l.args[1], "CONTINUES") : 0);
     }}};

}  // namespace

AutoplayStage autoplayStage(Driver& driver, int stageId, std::mt19937& picks, bool signedIn) {
    closesNetworkMessage() = true;
    struct Restore {
        ~Restore() { closesNetworkMessage() = false; }
    } restore;
    // Out of clovers, the player waits until all have come back, as a real one would. (Before the first stage
    // the player may not have signed in, and holds nothing yet.)
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    if (signedIn && me && me->getClover() <= 0) {
        engine::Clock::advanceMs(PlayerData::CLOVER_MAX * PlayerData::CLOVER_RECOVERY_MS);
        driver.step(1);
    }
    AutoplayStage play;
    // One play in two starts from the stage dialog with items chosen there, the others straight away. The first
    // play of a run starts from the title, where no map has opened yet.
    if (signedIn && picks() % 2 == 0) {
        const std::vector<std::string> items = pickItems(picks);
        playStageFromDialog(driver, stageId, items);
        play.fromDialog = true;
    } else {
        playStage(driver, stageId);
    }
    int& moves = play.moves;
    while (stageOpen()) {
        MainWnd* wnd = stageWnd();
        if (wnd->getOpenedDialogCount() > 0) {
            // The continue offer: bought with rubies one time in two, else given up so that the play ends. Its
            // buttons take taps a moment after it opens.
            driver.waitSeconds(0.5f);
            if (picks() % 2 != 0 || !buyContinue(driver)) driver.tapAt(driver.partCentre("button_common:cancel_1"));
            driver.waitUntil([wnd] { return stageWnd() != wnd || wnd->getOpenedDialogCount() == 0; }, 5);
        } else if (wnd->isStageEnded()) {
            // The end effects run and the result goes to the server, or the continue offer comes up; once a
            // continue bought there has been answered, play goes on.
            if (!untilAnswered(
                    driver, [wnd] { return !stageOpen() || wnd->getOpenedDialogCount() > 0 || !wnd->isStageEnded(); },
                    60))
                throw Failure("the stage's end took no input for 60 seconds");
            continue;
        } else if (!stageTakesTaps(wnd)) {
            if (!driver.waitUntil([wnd] { return moveSettled(wnd) || !stageOpen(); }, 60))
                throw Failure("the stage took no input for 60 game seconds");
            continue;
        } else {
            const int groups = int(wnd->getMatrix()->getGroups().size());
            tapStageGroup(driver, groups > 0 ? int(picks() % unsigned(groups)) : 0);
            ++moves;
        }
        driver.checkMisses(false);
        if (moves > 200) throw Failure("the stage did not end after 200 moves");
    }
    if (!untilAnswered(
            driver, [] { return !stageWnd(); }, 60))
        throw Failure("the stage window did not close");
    play.continues = game()->getContinueCount();
    return play;
}

int nextAutoplayStage(int stageId) {
    return StageInfo::getInstance()->getStageMast(stageId + 1) ? stageId + 1 : 1;
}

namespace {

// Runs the game until the map that opens after a play shows the play's result, its dialog opened and taking
// taps (or, where the map shows none, the map itself takes taps), and no request is on its way; the network
// message is closed as the autoplay closes it. False when the map has not settled within 60 seconds.
bool settleOnMap(Driver& driver) {
    closesNetworkMessage() = true;
    struct Restore {
        ~Restore() { closesNetworkMessage() = false; }
    } restore;
    const auto settled = [] {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        MapWnd* map = findNodeOf<MapWnd>(scene);
        if (!map) return false;
        // A dialog opened under the header sits deeper than a window.
        if (ResultDialog* result = findNodeOf<ResultDialog>(scene, 12)) return result->isTapable();
        return map->isTapable() && map->getOpenedDialogCount() == 0;
    };
    return untilAnswered(driver, settled, 60) && settleRequests(driver, ANSWER_SECONDS) && settled();
}

}  // namespace

int runAutoplay(const Options& options, int stages, int failOneIn) {
    Driver driver(options);
    std::mt19937 picks(options.seed);
    int stage = 0, stageId = 0;
    try {
        // A veteran may play any stage, so the stages follow one another whether they were cleared or not, and
        // begin again at the first after the last one the masters hold.
        launchGame(driver, true);
        gameServer().failAtRandom(failOneIn, options.seed);
        driver.checkMisses(false);
        for (stage = 1; stage <= stages; ++stage) {
            stageId = stage == 1 ? 1 : nextAutoplayStage(stageId);
            const AutoplayStage play = autoplayStage(driver, stageId, picks, stage > 1);
            std::printf("autoplay: play %d, stage %d, %s, ended after %d moves and %d continues\n", stage, stageId,
                        play.fromDialog ? "from the stage dialog" : "started at once", play.moves, play.continues);
            // A long run is watched as it goes.
            std::fflush(stdout);
            // What a long session holds, for the memory budget, after every play: each reading is taken at the
            // same settled point, so that two of them compare what the game holds, not where a scene change
            // happens to stand: back on the map after the play, once the result dialog has opened and takes taps
            // and no request is on its way. By then the texture sweep of the change to the map has run (in the
            // frame the map entered). Nothing is freed for a reading that the game would not free there itself.
            if (!settleOnMap(driver)) throw Failure("the map did not settle after the play");
            auto [now, peak] = residentKb();
            std::printf("%s\n", formatMemoryReading({stage, stageId, now, peak}).c_str());
            std::fflush(stdout);
            driver.checkMisses(false);
        }
        stage = stages;
        if (!settleRequests(driver, 60)) throw Failure("the last requests got no answer");
        const Holdings client = clientHoldings(), server = serverHoldings(client.playerId);
        std::printf(
            "autoplay: %d answers spoiled; the client holds %d coins, %d rubies, %d clovers, %zu stages "
            "cleared\n",
            gameServer().randomFaultCount(), client.coin, client.ruby, client.clover, client.stars.size());
        const std::vector<std::string> differences = holdingsDifferences(client, server);
        for (const std::string& line : differences) std::fprintf(stderr, "autoplay: %s\n", line.c_str());
        if (!differences.empty()) throw Failure("the client and the server hold different figures");
        driver.checkMisses(true);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "autoplay: play %d, stage %d: %s\n", stage, stageId, error.what());
        std::fprintf(stderr, "  picture: %s\n", driver.shot("failure").c_str());
        return 1;
    }
    std::printf("autoplay: %d plays with seed %u passed\n", stages, options.seed);
    return 0;
}

}  // namespace drive
