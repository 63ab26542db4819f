// The stage dialog for scripts, until a map opens it: the launched game logs in against its local server, a
// screen with the currency header and the dialog layer stands in for the map, and the dialog of a stage (or
// the trial skip menu) opens there. Probes read what the dialog reserved, what the server answered and the
// code the dialog closed with.
#include <memory>
#include <sstream>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Render/LayerColor.h"
#include "Map/MapWnd.h"
#include "Map/Stage/SkipDialogs.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Net/HttpInfo.h"
#include "Tools/bench/BoardStage.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/GameRun.h"
#include "Tools/drive/Holdings.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/StageRun.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/MapHeaderUI.h"
#include "UI/UIManager.h"

namespace drive {

namespace {

struct StagePrepRun {
    int closedWith = -1;
    int skipChoice = -1;
};

StagePrepRun& state() {
    static StagePrepRun run;
    return run;
}

// Runs the game until the server client has nothing queued or in flight, for at most `seconds` of its time.
// While a request is out the game's clock stands still and only its answers are taken in, so that a run takes the
// same frames however long the server takes.
bool settle(Driver& d, double seconds, const std::function<bool()>& done = nullptr) {
    HttpInfo* http = HttpInfo::getInstance();
    return stepUntilAnswered(d, seconds,
                             [http, &done] { return !http->isSending() && (done ? done() : http->queueSize() == 0); });
}

void send(Driver& d, const std::function<void(HttpInfo::Callback)>& request, const char* what) {
    auto done = std::make_shared<bool>(false);
    auto code = std::make_shared<int>(-2);
    request([done, code](HttpData* data) {
        *done = true;
        *code = data ? data->_systemResultCode : -3;
    });
    settle(d, 30, [done] { return *done; });
    if (*code != 0) throw Failure(std::string(what) + " was not answered with 0 (" + std::to_string(*code) + ")");
}

// Masters, the login (a new player is made) and the player's data, as the loading does.
void logIn(Driver& d) {
    GameManager* manager = GameManager::getInstance();
    if (manager->hasToken() && manager->getMyPlayerData()) return;
    // The app's own start-up screens go first, so that nothing but these requests runs.
    d.freshScene();
    HttpInfo* http = HttpInfo::getInstance();
    // The shared client outlives a run; it must trust this run's server.
    engine::HttpClient::getInstance()->setSslVerification(engine::HttpClient::getDefaultCaFile());
    settle(d, 15);
    // Where the resource packs are, which the title asks before it logs in.
    send(
        d,
        [http](const HttpInfo::Callback& cb) {
            http->reqGetServerUrl(cb, HttpInfo::CLIENT_VERSION, GameManager::OS_TYPE);
        },
        "the server address");
    if (!manager->hasMaster())
        send(
            d, [http](const HttpInfo::Callback& cb) { http->reqGetAllMasterData(cb); }, "the masters");
    bool fresh = false;
    send(
        d,
        [http, &fresh](const HttpInfo::Callback& cb) {
            http->reqLogin(
                [cb, &fresh](HttpData* data) {
                    fresh = data && JsonUtil::ExtractInt(*data->_receivedData, "newPlayerFlg", 0) != 0;
                    cb(data);
                },
                HttpInfo::CLIENT_VERSION, "", GameManager::OS_TYPE, "desktop", "drive-stage", "sdk", "APP");
        },
        "the login");
    if (fresh)
        send(
            d, [http](const HttpInfo::Callback& cb) { http->reqMakePlayerData(cb); }, "the new player");
    send(
        d, [http](const HttpInfo::Callback& cb) { http->reqGetPlayerAllData(cb); }, "the player's data");
}

// A map-like screen: a green floor, the currency header at the top and the dialog layer in the middle.
void mapStandIn(Driver& d) {
    engine::Scene* scene = d.freshScene();
    // The pieces' projects, which the title keeps loaded for every later screen.
    for (const std::string& file : board_stage::boardProjects())
        if (engine::AnimeDataStore::getInstance().addData(file).empty()) throw Failure("cannot load " + file);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* game = engine::Node::create();
    game->setName("game");
    scene->addChild(game, 0);
    game->addChild(engine::LayerColor::create(engine::Color4B(160, 204, 140, 255), win.width, win.height), -1);
    auto* root = engine::Node::create();
    root->setPosition(win.width / 2, win.height / 2);
    game->addChild(root, 0);
    MapHeaderUI* header = MapHeaderUI::create();
    header->setName("header");
    root->addChild(header, 10);
    auto* dialogs = engine::Node::create();
    dialogs->setPosition(win.width / 2, win.height / 2);
    game->addChild(dialogs, 200, BaseDialog::DIALOG_LAYER_NAME);
    UIManager::forgetScreen();
}

}  // namespace

void openStageDialog(Driver& d, int stageId) {
    mapStandIn(d);
    GameData* game = GameManager::getInstance()->getGameData();
    game->setLastMapType(MapInfo::NORMAL);
    game->setLastEventId("");
    StageInfoDialog* dialog = StageInfoDialog::createWithStageId(stageId);
    if (!dialog) throw Failure("no stage dialog for stage " + std::to_string(stageId));
    state().closedWith = -1;
    BaseDialog::openDialog(dialog, [](EResultCode code) { state().closedWith = int(code); });
    settle(d, 15);
}

int stageDialogClosedWith() {
    return state().closedWith;
}

namespace {

void openStage(Driver& d, const Line& l) {
    launchGame(d, l.args.size() > 1 && l.args[1] == "veteran");
    logIn(d);
    openStageDialog(d, intArg(l.args[0], "STAGE"));
}

void openSkipMenu(Driver& d, const Line&) {
    launchGame(d, true);
    logIn(d);
    mapStandIn(d);
    SkipMenuDialog* menu = SkipMenuDialog::create();
    if (!menu) throw Failure("no skip menu: the player has fewer than three trial stages");
    state().skipChoice = -1;
    engine::RefPtr<SkipMenuDialog> keep(menu);
    BaseDialog::openDialog(menu, [keep](EResultCode code) {
        state().skipChoice = code == RESULT_OK ? keep->getSelectedTrialStageNo() : 0;
    });
    d.step(1);
}

// A stage button of the open map, tapped at the middle of its hit area like a finger would.
void tapStage(Driver& d, const Line& l) {
    MapWnd* map = findNodeOf<MapWnd>(d.scene());
    if (!map) throw Failure("no map is open");
    const int stageId = intArg(l.args[0], "STAGE");
    auto found = map->getStageButtons().find(stageId);
    if (found == map->getStageButtons().end()) throw Failure("stage " + l.args[0] + " has no button on a built page");
    // The button's player shows one look part, named as its motion, whose looks hold the hit area.
    engine::AnimePlayer* looks = found->second->getNestedPlayer(found->second->getMotionName());
    engine::AnimePartSprite* area = looks ? looks->getPart("_hit_area") : nullptr;
    if (!area) throw Failure("the stage button has no hit area");
    const engine::Size size = area->getPartSize();
    d.tapAt(area->convertToWorldSpace({size.width / 2, size.height / 2}));
    d.step(1);
}

PlayerData* me() {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (!player) throw Failure("no player (open-stage first)");
    return player;
}

std::string joined(const std::vector<int>& ids) {
    std::ostringstream out;
    for (size_t i = 0; i < ids.size(); ++i) out << (i ? "," : "") << ids[i];
    return out.str();
}

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-stage", "open-stage STAGE [new|veteran]",
                   "Launches and logs in when needed, then opens the stage dialog of STAGE over a map stand-in", 1, 2,
                   openStage}},
    VerbRegistrar{{"log-in", "log-in [new|veteran]", "Launches the game when needed and logs in as the loading does", 0,
                   1,
                   [](Driver& d, const Line& l) {
                       launchGame(d, !l.args.empty() && l.args[0] == "veteran");
                       logIn(d);
                   }}},
    VerbRegistrar{{"go-map", "go-map [CODE]",
                   "Opens the map scene for the logged-in player with a creation code (0) and waits for its window", 0,
                   1,
                   [](Driver& d, const Line& l) {
                       GameData* game = GameManager::getInstance()->getGameData();
                       game->setLastMapType(MapInfo::NORMAL);
                       game->setLastEventId("");
                       GameManager::getInstance()->replaceSceneAfterClearCache(
                           ClearTextureCacheScene::SCENE_MAP, l.args.empty() ? 0 : intArg(l.args[0], "CODE"));
                       if (!d.waitUntil([&d] { return findNodeOf<MapWnd>(d.scene()) != nullptr; }, 20))
                           throw Failure("no map window opened");
                       settle(d, 15);
                   }}},
    VerbRegistrar{{"tap-stage", "tap-stage STAGE", "Taps the stage button of a stage on the open map", 1, 1, tapStage}},
    VerbRegistrar{
        {"open-skip-menu", "open-skip-menu", "Launches a veteran and opens the trial skip menu", 0, 0, openSkipMenu}},
    VerbRegistrar{{"wait-server", "wait-server [SECONDS]",
                   "Runs the game until the server client has nothing queued or in flight (seconds of its time, 15)", 0,
                   1,
                   [](Driver& d, const Line& l) {
                       double seconds = l.args.empty() ? 15 : intArg(l.args[0], "SECONDS");
                       if (!settle(d, seconds)) throw Failure("requests still open");
                   }}},
    VerbRegistrar{{"player-set", "player-set coin|ruby|clover|skill|skip-ticket|item:N|star:N|trial:N|tutorial:N VALUE",
                   "Changes the player's copy on the device, as a stale copy would be", 2, 2,
                   [](Driver&, const Line& l) {
                       const int value = intArg(l.args[1], "VALUE");
                       const std::string& what = l.args[0];
                       if (what.rfind("item:", 0) == 0) {
                           me()->itemMap[intArg(what.substr(5), "ID")] = value;
                       } else if (what.rfind("star:", 0) == 0) {
                           PlayerStageData* record = me()->getPlayerStageData(intArg(what.substr(5), "STAGE"));
                           if (!record) throw Failure("no record of stage " + what.substr(5));
                           record->star = value;
                       } else if (what.rfind("trial:", 0) == 0) {
                           // Trial stage N stands for stage 900 + N.
                           const int number = intArg(what.substr(6), "N");
                           me()->addTrialPlayerStageData(number, 900 + number, value);
                           me()->sortTrialPlayerStageDataList();
                       } else if (what == "coin") {
                           me()->SetCoin(value);
                       } else if (what == "ruby") {
                           me()->SetRuby(value);
                       } else if (what == "clover") {
                           // The next clover a full quarter of an hour away, so that none comes back meanwhile.
                           me()->setClover(value);
                           me()->setNextCloverRecoveryTime(GameManager::getInstance()->getRealCurrentTimeInMillisec() +
                                                           PlayerData::CLOVER_RECOVERY_MS);
                           // The header counts what the device holds.
                           EventManager::dispatch(GameEvent::UPDATE_CLOVER);
                       } else if (what == "skill") {
                           me()->activeSkillPoint = value;
                       } else if (what == "skip-ticket") {
                           me()->setSkipTicketFlag(value);
                       } else if (what.rfind("tutorial:", 0) == 0) {
                           // 1 records the step as completed, 0 takes every record of it back.
                           auto& done = TutorialInfo::getInstance()->completedTutorialList;
                           const int id = intArg(what.substr(9), "ID");
                           std::erase(done, id);
                           if (value != 0) done.push_back(id);
                       } else {
                           throw Failure(
                               "player-set knows coin, ruby, clover, skill, skip-ticket, item:ID, star:STAGE, trial:N "
                               "(its flags) and tutorial:ID");
                       }
                   }}},
};

const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"stage-dialog-closed", "The code the stage dialog closed with, -1 while it is open", false,
                    [](Driver&, const std::string&) { return std::to_string(state().closedWith); }}},
    ProbeRegistrar{{"skip-menu-choice", "The trial stage chosen in the skip menu, 0 closed, -1 open", false,
                    [](Driver&, const std::string&) { return std::to_string(state().skipChoice); }}},
    ProbeRegistrar{{"reserved-coins", "Coins set aside for the chosen items", false,
                    [](Driver&, const std::string&) { return std::to_string(me()->resurvedCoin); }}},
    ProbeRegistrar{{"reserved-rubies", "Rubies set aside for the chosen items", false,
                    [](Driver&, const std::string&) { return std::to_string(me()->resurvedRuby); }}},
    ProbeRegistrar{{"coins", "The player's coins", false,
                    [](Driver&, const std::string&) { return std::to_string(me()->GetCoin()); }}},
    ProbeRegistrar{
        {"server-coins", "The coins the local server holds for the client's player", false,
         [](Driver&, const std::string&) { return std::to_string(serverHoldings(clientHoldings().playerId).coin); }}},
    ProbeRegistrar{{"rubies", "The player's rubies", false,
                    [](Driver&, const std::string&) { return std::to_string(me()->GetRuby()); }}},
    ProbeRegistrar{{"clovers", "The player's clovers", false,
                    [](Driver&, const std::string&) { return std::to_string(me()->getClover()); }}},
    ProbeRegistrar{{"item", "The player's stock of a commodity: item[304]", true,
                    [](Driver&, const std::string& arg) {
                        auto it = me()->itemMap.find(intArg(arg, "COMMODITY"));
                        return std::to_string(it == me()->itemMap.end() ? 0 : it->second);
                    }}},
    ProbeRegistrar{{"play-seq", "The sequence number of the play the server started, 0 none", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(GameManager::getInstance()->getStageInfo()->getStagePlaySeq());
                    }}},
    ProbeRegistrar{{"play-items", "The items the last stage-play request carried, joined by commas", false,
                    [](Driver&, const std::string&) {
                        return joined(GameManager::getInstance()->getStageInfo()->getUseBeforeItem());
                    }}},
    ProbeRegistrar{{"stage-star", "The player's flags on a stage: stage-star[12]", true,
                    [](Driver&, const std::string& arg) {
                        const PlayerStageData* record = me()->getPlayerStageData(intArg(arg, "STAGE"));
                        return std::to_string(record ? record->star : 0);
                    }}},
};

}  // namespace

}  // namespace drive
