// The verbs and probes that drive the real game against the local server: launching and restarting the app on
// the run's data folder, trips to the background, the server's faults, waiting for a window, and the values a
// script checks (the screen, the settings, the files kept, what is loaded, what the server accepted). Engine
// scripts never launch the game, so these hooks do nothing for them.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include <rapidjson/document.h>

#include "App/GameApplication.h"
#include "Core/AudioManager.h"
#include "Core/ConfigData.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/AudioEngine.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/UserDefault.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/VideoPlayer.h"
#include "Host/DesktopPlatform.h"
#include "LocalServer/LocalServer.h"
#include "Net/HttpInfo.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/GameRun.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "UI/BaseWnd.h"
#include "UI/ClearTextureCacheScene.h"

namespace drive {

namespace {

// What one run of the game keeps between verbs. At most one of server and outside is set, and
// either one means launched. dataDir is filled before the server starts; the server works in its
// server folder and the app in its game folder, so each can be cleared without the other. veteran
// is kept so that restart server can ask for the same kind of player.
struct GameRun {
    std::unique_ptr<localserver::LocalServer> server;
    localserver::Started started;
    std::string dataDir;
    bool veteran = false;
    bool appRunning = false;
    // Playing against a server outside the run, which the run neither starts, stops nor steers.
    bool outside = false;
};

GameRun& run() {
    static GameRun state;
    return state;
}

engine::Director* director() {
    return engine::Director::getInstance();
}

// typeid on the dereferenced node gives the class it really has, not engine::Node, and needs a
// node that is not null. The mangled name is turned into the written one, N6engine5LabelE into
// engine::Label. The result of __cxa_demangle is allocated with malloc and must be freed here,
// after it has been copied; when it fails, the raw name is used and free gets null, which does
// nothing.
std::string className(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// rfind with start 0 looks at the beginning only, so this is a prefix test: engine::Label is no
// game class, ClearTextureCacheScene is. Anything outside that namespace counts, whatever other
// namespace it is in.
bool isGameClass(const std::string& name) {
    return name.rfind("engine::", 0) != 0;
}

// Walks parents before their children, so the first name is the outermost game class and later
// siblings come later. Visibility is asked of each node by itself: a hidden node is not listed,
// yet its children are still visited. Depth counts from 0 at the scene, so thirteen levels are
// read. Two windows of one class give two names, which countWindows relies on.
void collectWindows(const engine::Node* node, int depth, std::vector<std::string>& out) {
    if (!node || depth > 12) return;
    std::string name = className(node);
    if (isGameClass(name) && node->isVisible()) out.push_back(name);
    for (const engine::Node* child : node->getChildren()) collectWindows(child, depth + 1, out);
}

// Files every window shown below the node with the driver. Names are read once per class: the walk runs after
// every frame.
void noteWindows(Driver& d, const engine::Node* node, int depth) {
    // A hidden node ends the walk for everything below it, unlike in collectWindows, so a window
    // counts only while its parents show too.
    if (!node || depth > 12 || !node->isVisible()) return;
    if (const auto* window = dynamic_cast<const BaseWnd*>(node)) {
        // Kept for the whole process and keyed by the real class. Demangling allocates memory, so
        // after the first sight of a class its name comes from the map.
        static std::unordered_map<std::type_index, std::string> names;
        auto found = names.find(typeid(*window));
        if (found == names.end()) found = names.emplace(typeid(*window), className(window)).first;
        d.noteWindow(found->second);
    }
    for (const engine::Node* child : node->getChildren()) noteWindows(d, child, depth + 1);
}

// The client trusts that server, and the desktop host reaches it.
void useServer(const std::string& baseUrl, const std::string& certificate) {
    GameRun& state = run();
    HttpInfo::serverUrl = baseUrl;
    engine::HttpClient::setDefaultCaFile(certificate);
    // The shared client outlives a run: it must trust this run's server, not the last one's.
    engine::HttpClient::getInstance()->setSslVerification(certificate);
    // The desktop's activity, publisher login and analytics, as the host puts them in place.
    installDesktopPlatform({state.dataDir, baseUrl, ""});
}

// Fills the run's state and points the client at a server, either one outside the run or a local
// one made here. run().dataDir must be set before, as the folders are built from it.
void startServer(bool veteran, const Options& driverOptions) {
    GameRun& state = run();
    state.veteran = veteran;
    if (!driverOptions.serverUrl.empty()) {
        // How its players start is the outside server's to say.
        if (veteran) throw Failure("the --server decides how its players start; launch without veteran");
        state.outside = true;
        useServer(driverOptions.serverUrl, driverOptions.caFile);
        return;
    }
    const std::string& packageDir = driverOptions.packageDir;
    localserver::Options options;
    options.dataDir = state.dataDir + "/server";
    options.veteranPlayer = veteran;
    options.resourceDir = packageDir + "/packs";
    // The object is stored in the run before it starts, so it lives until stopServer. start gives
    // back the address and certificate that the client needs, and so it has to come before
    // useServer.
    state.server = std::make_unique<localserver::LocalServer>();
    state.started = state.server->start(options);
    // The server's days follow the game's clock, so "clock +2d" moves both.
    state.server->followClock([] { return engine::Clock::nowMs(); });
    useServer(state.started.baseUrl, state.started.certificate);
}

void launchApp(Driver& d) {
    GameRun& state = run();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The paths come first because the app reads and writes through them from its start. The
    // folder is made on each launch, as reinstall has deleted it.
    files.setWritablePath(state.dataDir + "/game/");
    files.createDirectory(state.dataDir + "/game/");
    files.setDefaultResourceRootPath(d.options().packageDir + "/");
    director()->setTextureSweep([] { engine::TextureCache::getInstance().sweep(); });
    director()->setUnusedSweep([] { engine::TextureCache::getInstance().sweepUnused(); });
    GameApplication* app = GameApplication::getInstance();
    director()->setLifecycleHandlers([app] { app->applicationDidEnterBackground(); },
                                     [app] { app->applicationWillEnterForeground(); });
    // The app is started only when paths and handlers are in place. The flag is set for endApp,
    // and the one frame lets the first scene come up before the next script line.
    app->applicationDidFinishLaunching();
    state.appRunning = true;
    d.step(1);
}

// What ends with the process: the scenes, queued work, loaded files and pictures, and the state the game keeps
// in memory. The files in the data folder stay, as they would on a phone.
void endApp() {
    GameRun& state = run();
    // Makes a second call harmless: stopAll comes through here at the end of a run, also when the
    // app has ended or was never started.
    if (!state.appRunning) return;
    state.appRunning = false;
    // Flushed here because the instance is destroyed further down; values not yet written would be
    // lost to the next start, which reads them again.
    engine::UserDefault::getInstance()->flush();
    // The queued work runs between two resets: the first takes the scenes down, the work left over
    // then runs with no scene of the game up, and the second clears whatever that work put into
    // the director.
    director()->reset();
    engine::MainQueue::runPending();
    director()->reset();
    HttpInfo::getInstance()->removeAllQueue();
    HttpInfo::getInstance()->forgetSpacing();
    // A new process keeps nothing: the title registers its kept files again and loads them.
    ClearTextureCacheScene::forgetSsbpDataRetain();
    engine::AnimeDataStore::getInstance().removeAllData();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::AudioEngine::end();
    engine::UserDefault::destroyInstance();
    ConfigData::getInstance()->setDefault();
    // Nor what the game held of the last run: its player, masters, token, last played stage and campaigns.
    GameManager::getInstance()->forgetAll();
    // Leaves an empty scene running, so the driver still has one to walk and draw between the end
    // of the app and the next launch, or for the rest of the script.
    director()->runWithScene(engine::Scene::create());
}

// Stops the local server and lets the client forget it; its data folder stays.
void stopServer() {
    GameRun& state = run();
    // The counterpart of installDesktopPlatform in useServer, which runs for a local and for an
    // outside server alike; without either, nothing was installed.
    if (state.server || state.outside) uninstallDesktopPlatform();
    if (state.server) {
        state.server->stop();
        state.server.reset();
    }
    state.outside = false;
    // The client keeps the certificate it was made with; the next run's server has a new one.
    HttpInfo::getInstance()->cancelRawRequest();
    engine::HttpClient::destroyInstance();
}

void stopAll() {
    GameRun& state = run();
    // The app ends before its server, so nothing of the game is left to ask a server that has
    // gone. The fresh GameRun comes last, since both calls here read the old one.
    endApp();
    stopServer();
    HttpInfo::serverUrl = HttpInfo::SERVER_URL;
    // Nor the link of this run: the next one opens the app from its icon.
    GameApplication::getInstance()->setOpenedSchemeUrl("");
    state = GameRun{};
}

bool launched() {
    return run().server || run().outside;
}

// Verbs and probes reach the local server through here, so none of them needs its own test for
// null. An outside server and a run without launch each fail with their own message.
localserver::LocalServer& server() {
    if (run().outside) throw Failure("the server runs outside this run (--server): the run cannot steer it");
    if (!run().server) throw Failure("the game is not launched (launch first)");
    return *run().server;
}

void needLaunched() {
    if (!launched()) throw Failure("the game is not launched (launch first)");
}

// The on or off of a `server NAME on|off` line.
bool switchArg(const Line& l) {
    if (l.args.size() != 2 || (l.args[1] != "on" && l.args[1] != "off"))
        throw Failure("server " + l.args[0] + " takes on or off");
    return l.args[1] == "on";
}

// Reads the kind, then the value that the kind needs, then PATH and COUNT in either order. For
// wait 500 /login x2 needArg takes 500 and moves next to 2; the loop then sets the path and a
// count of 2. Words that no branch of the server verb knows end up here too, and the failure below
// lists the fault forms.
localserver::Fault faultOf(const Line& l) {
    const std::string& kind = l.args[0];
    size_t next = 1;
    // Hands out the next word and moves on, so that the loop below starts at the first word not
    // used: at 1 for fail, cut and garble, at 2 for the others.
    auto needArg = [&](const char* what) -> const std::string& {
        if (l.args.size() <= next) throw Failure(std::string("server ") + kind + " needs " + what);
        return l.args[next++];
    };
    localserver::Fault fault;
    if (kind == "fail") {
        fault = localserver::Fault::http500();
    } else if (kind == "cut") {
        fault = localserver::Fault::cut();
    } else if (kind == "garble") {
        // Set to the resource path from the start, so garble needs no PATH; one given on the line
        // is applied after this.
        fault = localserver::Fault::garble().on(localserver::LocalServer::RESOURCE_PATH);
    } else if (kind == "wait") {
        fault = localserver::Fault::hang(intArg(needArg("MS"), "MS"));
    } else if (kind == "code") {
        fault = localserver::Fault::withResultCode(intArg(needArg("CODE"), "CODE"));
    } else if (kind == "status") {
        fault = localserver::Fault::withSystemStatus(needArg("JSON"));
    } else {
        throw Failure("server fail|cut|garble|wait MS|code CODE|status JSON [PATH] [xCOUNT], or server clear");
    }
    for (; next < l.args.size(); ++next) {
        const std::string& arg = l.args[next];
        // Needs a character after the x, so a lone x fails as neither. An empty word fails too:
        // its character 0 reads as the closing zero.
        if (arg.size() > 1 && arg[0] == 'x') {
            fault.count = intArg(arg.substr(1), "COUNT");
        } else if (arg[0] == '/') {
            fault = fault.on(arg);
        } else {
            throw Failure("a fault's PATH starts with '/' and its COUNT with 'x', not " + arg);
        }
    }
    return fault;
}

// "PATH:MEMBER": a member of the last request to PATH that the server accepted, as text; empty when none came.
std::string sentMember(const std::string& arg) {
    // Splits at the last colon, so a path may hold colons and a member may not: /a/b:ids gives
    // /a/b and ids. Each half must have something in it.
    const size_t colon = arg.rfind(':');
    if (colon == std::string::npos || colon == 0 || arg[0] != '/' || colon + 1 == arg.size())
        throw Failure("sent[PATH:MEMBER] names a path from '/' and a member, not " + arg);
    const std::string body = server().lastAccepted(arg.substr(0, colon));
    // No request, a body that is no object and an absent member all read as empty text, so a
    // script can check for absence with == and an empty value.
    if (body.empty()) return "";
    rapidjson::Document request;
    JsonUtil::Parse(body.c_str(), &request);
    const rapidjson::Value* value = request.IsObject() ? JsonUtil::FindMember(request, arg.substr(colon + 1)) : nullptr;
    if (!value) return "";
    // Text is returned as it is, before the number test, so a string of digits keeps its leading
    // zeros.
    if (value->IsString()) return value->GetString();
    int64_t number = 0;
    if (JsonUtil::ToInt64(*value, &number) == JsonUtil::Conversion::OK) return std::to_string(number);
    if (value->IsArray()) {
        // A list of whole numbers, joined by commas.
        std::string joined;
        // Stays false from the first item that is no whole number, and the && then skips the
        // conversion of the rest. [1, 2, 3] becomes 1,2,3 and an empty list an empty text; a list
        // with an object in it falls through to the failure.
        bool whole = true;
        for (const rapidjson::Value& item : value->GetArray()) {
            whole = whole && JsonUtil::ToInt64(item, &number) == JsonUtil::Conversion::OK;
            if (whole) joined += (joined.empty() ? "" : ",") + std::to_string(number);
        }
        if (whole) return joined;
    }
    throw Failure("member " + arg.substr(colon + 1) +
                  " of the request is neither a text, a whole number nor a list of whole numbers");
}

// Depth first, and the first player found is the answer. Neither visibility nor depth is limited
// here, unlike in the window walks.
const engine::VideoPlayer* findMovie(const engine::Node* node) {
    if (!node) return nullptr;
    if (auto* player = dynamic_cast<const engine::VideoPlayer*>(node)) return player;
    for (const engine::Node* child : node->getChildren())
        if (const engine::VideoPlayer* found = findMovie(child)) return found;
    return nullptr;
}

int countWindows(Driver& d, const std::string& name) {
    std::vector<std::string> names;
    collectWindows(d.scene(), 0, names);
    return int(std::count(names.begin(), names.end(), name));
}

// The windows of the game that are open and shown, front last.
void collectBaseWnds(const engine::Node* node, int depth, std::vector<std::string>& out) {
    // Lists windows only, not scenes and layers, and skips whatever lies below a hidden node. The
    // same class appears once for each window, and closeUntil counts on that to see which one
    // went.
    if (!node || depth > 12 || !node->isVisible()) return;
    if (dynamic_cast<const BaseWnd*>(node)) out.push_back(className(node));
    for (const engine::Node* child : node->getChildren()) collectBaseWnds(child, depth + 1, out);
}

// Notices that come one after another, each closed by a tap as a player would, until the wanted window opens.
void closeUntil(Driver& d, const std::string& wanted, const std::vector<std::string>& parts) {
    constexpr float TIMEOUT = 30.f, STILL = 1.f;
    std::vector<std::string> windows;
    float still = 0, waited = 0;
    while (countWindows(d, wanted) == 0) {
        if (waited > TIMEOUT) throw Failure(wanted + " not open after " + std::to_string(int(TIMEOUT)) + " s");
        std::vector<std::string> now;
        collectBaseWnds(d.scene(), 0, now);
        // Counts how long the list of open windows has stayed the same; a change sets it back to
        // 0. At 0.05 seconds a frame it takes about twenty equal frames to reach STILL, which
        // keeps the tap off a window that is still coming or being replaced.
        still = now == windows ? still + d.options().frameSeconds : 0;
        windows = std::move(now);
        if (still >= STILL) {
            // The parts are tried in the order of the script line, and the first one drawn gets
            // the only tap of this round. If none is drawn, the parts are tried again after the
            // next frame, for as long as the windows stand still.
            for (const std::string& part : parts) {
                if (!findVisiblePart(d.scene(), part)) continue;
                d.tapAt(d.partCentre(part));
                d.waitSeconds(STILL);
                std::vector<std::string> after;
                collectBaseWnds(d.scene(), 0, after);
                // Compares counts, not mere presence, so closing one of two windows of a class is
                // noticed. With A and B before and A after, B is printed.
                for (const std::string& name : windows)
                    if (std::count(after.begin(), after.end(), name) < std::count(windows.begin(), windows.end(), name))
                        std::printf("close-until: %s closed by %s\n", name.c_str(), part.c_str());
                // waitSeconds above ran frames that the line at the foot of the loop does not
                // count, so they are added here. still starts again, so the next tap waits for a
                // new quiet second.
                waited += STILL;
                still = 0;
                break;
            }
        }
        d.step(1);
        waited += d.options().frameSeconds;
    }
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

std::string readSetting(const std::string& name) {
    ConfigData* config = ConfigData::getInstance();
    // The setting is a fraction and the script speaks in percent: 0.7 reads as 70. Rounding keeps
    // a float just below a whole percent from being cut to the one before.
    if (name == "bgm-volume") return std::to_string(std::lround(config->getBgmVolume() * 100));
    if (name == "se-volume") return std::to_string(std::lround(config->getSeVolume() * 100));
    if (name == "remote-push") return flag(config->getRemotePush());
    if (name == "local-push") return flag(config->getLocalPush());
    if (name == "local-manner") return flag(config->getLocalManner());
    if (name == "language") return std::to_string(config->getLangId());
    if (name == "app-version") return config->getAppVersion();
    throw Failure(
        "settings are bgm-volume, se-volume (0-100), remote-push, local-push, local-manner, language, "
        "app-version; not " +
        name);
}

// Changes the setting, passes a volume on to the sound manager as well, and saves at the end. 70
// is stored as 0.7; any whole number but 0 turns a switch on.
void writeSetting(const std::string& name, const std::string& value) {
    ConfigData* config = ConfigData::getInstance();
    if (name == "bgm-volume") {
        config->setBgmVolume(float(intArg(value, "VALUE")) / 100);
        AudioManager::getInstance()->setBgmVolume(config->getBgmVolume());
    } else if (name == "se-volume") {
        config->setSeVolume(float(intArg(value, "VALUE")) / 100);
        AudioManager::getInstance()->setSeVolume(config->getSeVolume());
    } else if (name == "remote-push") {
        config->setRemotePush(intArg(value, "VALUE") != 0);
    } else if (name == "local-push") {
        config->setLocalPush(intArg(value, "VALUE") != 0);
    } else if (name == "local-manner") {
        config->setLocalManner(intArg(value, "VALUE") != 0);
    } else {
        // language and app-version are read without failure and so go on to the next line.
        readSetting(name);  // names the settings in its failure
        throw Failure(name + " is read-only");
    }
    if (!config->save()) throw Failure("the settings file was not written");
}

// Nothing happens at the start, since the launch verb starts the game. At the end stopAll takes
// everything down, whether the script launched or not.
const RunHookRegistrar hooks{[](Driver&) {}, [](Driver&) { stopAll(); }};

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"launch", "launch [new|veteran]",
                   "Starts the local server and the game on this run's data folder (a new player by default)", 0, 1,
                   [](Driver& d, const Line& l) {
                       if (launched()) throw Failure("the game runs already (restart ends and starts it)");
                       std::string player = l.args.empty() ? "new" : l.args[0];
                       if (player != "new" && player != "veteran") throw Failure("the player is new or veteran");
                       launchGame(d, player == "veteran");
                   }}},
    VerbRegistrar{{"restart", "restart [server]",
                   "Ends the app and starts it again on the same data folder and server; with server, the local "
                   "server is stopped and started again on its own data folder in between, on a new port",
                   0, 1,
                   [](Driver& d, const Line& l) {
                       needLaunched();
                       if (!l.args.empty() && l.args[0] != "server") throw Failure("restart takes only server");
                       // Called for its failure only: with an outside server, restart server has
                       // to stop before endApp has taken the app down.
                       if (!l.args.empty()) server();
                       endApp();
                       if (!l.args.empty()) {
                           // The new server gets the same data folder and the same kind of player,
                           // both still in the run, and useServer points the client at its new
                           // address before the app starts.
                           stopServer();
                           startServer(run().veteran, d.options());
                       }
                       launchApp(d);
                   }}},
    VerbRegistrar{{"reinstall", "reinstall",
                   "Ends the app, deletes its writable folder as a new phone would start, and starts it again on "
                   "the same server; the sign-in accounts of the person stay",
                   0, 0,
                   [](Driver& d, const Line&) {
                       needLaunched();
                       endApp();
                       // Only the app's folder goes; the server's folder beside it keeps the
                       // player's data. It is deleted after endApp, which still writes the kept
                       // values, and launchApp makes it anew.
                       std::filesystem::remove_all(run().dataDir + "/game/");
                       launchApp(d);
                   }}},
    VerbRegistrar{{"background", "background", "Sends the app to the background", 0, 0,
                   [](Driver& d, const Line&) {
                       director()->enterBackground();
                       d.step(1);
                   }}},
    VerbRegistrar{{"foreground", "foreground", "Brings the app back from the background", 0, 0,
                   [](Driver& d, const Line&) {
                       director()->enterForeground();
                       d.step(1);
                   }}},
    VerbRegistrar{
        {"server",
         "server fail|cut|garble|wait MS|code CODE|status JSON [PATH] [xCOUNT] | server clear | server news "
         "on|off | server packs on|off | server pack-bought SALE | server event-star STAGE STARS | server "
         "stage-star STAGE STARS | server clover COUNT | server fest-rank TERM RANK | server maintenance-in "
         "MINUTES|off | server gift-refuse CODE "
         "[HOURS]|off | server "
         "gift "
         "KIND COMMODITY AMOUNT [PARAM [MAP [FROM]]] | server invited-by CODE [full] | server invitee CODE|me NAME "
         "[full] | server trial on|off | server ad-stage-rate PERCENT | server offerwall COMMODITY AMOUNT",
         "Makes the server's next answers (to PATH, COUNT of them) fail with HTTP 500, break off, wait, "
         "carry a result code or a system status, or send a resource pack with every byte changed "
         "(PATH /resource/ for any pack); clear takes the faults back; news publishes the sample news "
         "banner or takes it back; packs publishes the sample pack sales or takes them back; pack-bought records a "
         "store purchase of a sale's pack for every player; event-star and stage-star record a play of the sample "
         "event's stage or of a normal stage for every player; clover sets every player's clovers, the next a full "
         "recovery period away; fest-rank gives every player the score that ranks it at RANK of the running fest's "
         "TERM (1 "
         "to 3) once the term is over; maintenance-in announces a maintenance that starts "
         "MINUTES from the server's now, told with the next answer, or takes it back; gift-refuse refuses every gift "
         "taken with that gift result, naming a wait of HOURS, or takes it back; gift puts a gift of that kind into "
         "every "
         "player's box, from the player FROM when given; invited-by files the next new account as invited by the "
         "player with that friend code, invitee has a computer-run newcomer NAME join as invited by that player (me: "
         "this run's player) and take its nickname; full has the friendship wait on the inviter's full list "
         "(invited-by) or the newcomer's (invitee); trial offers the world's trial stages on their area or takes "
         "them back; ad-stage-rate sets the chance, told with the next login, that a stage result offers a reward "
         "video; offerwall has the offer wall pay every player that reward, which goes to the gift box and is named "
         "once by the next offer-wall list",
         1, 7,
         [](Driver&, const Line& l) {
             // Each word below handles its own line and returns. What is left over falls to
             // faultOf at the end, so a new word needs its return, or its line would also be read
             // as a fault.
             if (l.args[0] == "clear") {
                 server().clearFaults();
                 return;
             }
             if (l.args[0] == "event-star" || l.args[0] == "stage-star") {
                 if (l.args.size() != 3) throw Failure("server " + l.args[0] + " takes STAGE STARS");
                 const int stage = intArg(l.args[1], "STAGE"), stars = intArg(l.args[2], "STARS");
                 if (l.args[0] == "event-star") {
                     server().setEventStageStar(stage, stars);
                 } else {
                     server().setStageStar(stage, stars);
                 }
                 return;
             }
             if (l.args[0] == "clover") {
                 if (l.args.size() != 2) throw Failure("server clover takes COUNT");
                 server().setClovers(intArg(l.args[1], "COUNT"));
                 return;
             }
             if (l.args[0] == "fest-rank") {
                 if (l.args.size() != 3) throw Failure("server fest-rank takes TERM RANK");
                 const int term = intArg(l.args[1], "TERM"), rank = intArg(l.args[2], "RANK");
                 if (term < 1 || term > 3) throw Failure("server fest-rank: TERM is 1, 2 or 3");
                 if (rank < 1) throw Failure("server fest-rank: RANK is 1 or more");
                 server().setFestTermRank(term, rank);
                 return;
             }
             if (l.args[0] == "packs") {
                 server().setPacks(switchArg(l));
                 return;
             }
             if (l.args[0] == "pack-bought") {
                 if (l.args.size() != 2) throw Failure("server pack-bought takes SALE");
                 server().recordPackPurchase(l.args[1]);
                 return;
             }
             if (l.args[0] == "maintenance-in") {
                 if (l.args.size() != 2) throw Failure("server maintenance-in takes MINUTES or off");
                 // 0 takes the plan back. Otherwise the minutes become milliseconds on the
                 // server's clock: 1.5 gives now + 90000.
                 server().setMaintenancePlan(
                     l.args[1] == "off" ? 0 : server().now() + int64_t(numberArg(l.args[1], "MINUTES") * 60000));
                 return;
             }
             if (l.args[0] == "gift-refuse") {
                 if (l.args.size() < 2) throw Failure("server gift-refuse takes CODE [HOURS] or off");
                 if (l.args[1] == "off") {
                     server().setGiftRefusal(0, 0);
                     return;
                 }
                 // Held in 64 bits so that the product below does not overflow an int, which it
                 // would from 597 hours on. Without HOURS, or with 0, the time passed is 0 and no
                 // wait is named.
                 const int64_t hours = l.args.size() > 2 ? intArg(l.args[2], "HOURS") : 0;
                 server().setGiftRefusal(intArg(l.args[1], "CODE"), hours ? server().now() + hours * 3600000 : 0);
                 return;
             }
             if (l.args[0] == "gift") {
                 if (l.args.size() < 4) throw Failure("server gift takes KIND COMMODITY AMOUNT [PARAM [MAP [FROM]]]");
                 const auto optional = [&](size_t i, const char* name) {
                     return l.args.size() > i ? intArg(l.args[i], name) : 0;
                 };
                 // The call takes PARAM before AMOUNT, the script line the other way round; both
                 // are whole numbers, so the compiler would not notice a swap.
                 server().sendGiftToAll(intArg(l.args[1], "KIND"), intArg(l.args[2], "COMMODITY"), optional(4, "PARAM"),
                                        intArg(l.args[3], "AMOUNT"), optional(5, "MAP"),
                                        l.args.size() > 6 ? l.args[6] : "");
                 return;
             }
             if (l.args[0] == "invited-by" || l.args[0] == "invitee") {
                 const bool newcomer = l.args[0] == "invitee";
                 // The index at which full may stand: invited-by CODE full has it at 2, invitee
                 // CODE NAME full at 3. The line must be that long or one longer.
                 const size_t fullAt = newcomer ? 3 : 2;
                 if (l.args.size() < fullAt || l.args.size() > fullAt + 1 ||
                     (l.args.size() == fullAt + 1 && l.args[fullAt] != "full"))
                     throw Failure(newcomer ? "server invitee takes CODE|me NAME [full]"
                                            : "server invited-by takes CODE [full]");
                 std::string code = l.args[1];
                 // The word me stands for the friend code the game holds after login; before that
                 // an empty code goes to the server.
                 if (newcomer && code == "me") {
                     const PlayerData* me = GameManager::getInstance()->getMyPlayerData();
                     code = me ? me->friendCode : std::string();
                 }
                 // Invite friend statuses: 1 the inviter's list is full, 2 the invitee's.
                 const int full = l.args.size() == fullAt + 1 ? (newcomer ? 2 : 1) : 0;
                 // The two calls report success differently, one by a result that is not empty and
                 // the other by a bool, so both are brought to one flag for the failure below.
                 const bool filed = newcomer ? !server().addInvitedNewcomer(code, l.args[2], full).empty()
                                             : server().inviteNextNewcomer(code, full);
                 if (!filed) throw Failure("no invite campaign runs, or no player has the friend code " + code);
                 return;
             }
             if (l.args[0] == "trial") {
                 server().setTrial(switchArg(l));
                 return;
             }
             if (l.args[0] == "ad-stage-rate") {
                 if (l.args.size() != 2) throw Failure("server ad-stage-rate takes PERCENT");
                 const int percent = intArg(l.args[1], "PERCENT");
                 if (percent < 0 || percent > 100) throw Failure("server ad-stage-rate: PERCENT is 0 to 100");
                 server().setAdStageRate(percent);
                 return;
             }
             if (l.args[0] == "offerwall") {
                 if (l.args.size() != 3) throw Failure("server offerwall takes COMMODITY AMOUNT");
                 const int amount = intArg(l.args[2], "AMOUNT");
                 if (amount < 1) throw Failure("server offerwall: AMOUNT is 1 or more");
                 server().payOfferwallToAll(intArg(l.args[1], "COMMODITY"), amount);
                 return;
             }
             if (l.args[0] == "news") {
                 server().setNews(switchArg(l));
                 return;
             }
             server().injectFault(faultOf(l));
         }}},
    VerbRegistrar{{"maintenance", "maintenance TEXT|off",
                   "Puts up the server's maintenance notice with TEXT, which the title reads before the login, or "
                   "takes it down",
                   1, 1,
                   [](Driver&, const Line& l) { server().setMaintenanceText(l.args[0] == "off" ? "" : l.args[0]); }}},
    VerbRegistrar{{"wait-window", "wait-window CLASS [TIMEOUT]",
                   "Runs the game until a window, scene or layer of that class is open (10 s)", 1, 2,
                   [](Driver& d, const Line& l) {
                       float timeout = l.args.size() > 1 ? numberArg(l.args[1], "TIMEOUT") : 10.f;
                       if (!d.waitUntil([&] { return countWindows(d, l.args[0]) > 0; }, timeout))
                           throw Failure(l.args[0] + " not open after " + std::to_string(int(timeout)) + " s");
                   }}},
    VerbRegistrar{{"close-until", "close-until CLASS PART...",
                   "Runs the game until a window of CLASS is open (30 s); meanwhile, whenever one of the PARTs is "
                   "drawn and the open windows have stood still for a second, taps the front one and prints the "
                   "windows that the tap closed",
                   2, 99,
                   [](Driver& d, const Line& l) {
                       closeUntil(d, l.args[0], {l.args.begin() + 1, l.args.end()});
                   }}},
    VerbRegistrar{{"talk-through", "talk-through X Y",
                   "Taps the point X Y while the guide talks (its skip button is drawn), twice a balloon: the first "
                   "shows its whole text, the second goes on; prints the taps it took (at most 60)",
                   2, 2,
                   [](Driver& d, const Line& l) {
                       const engine::Vec2 at(numberArg(l.args[0], "X"), numberArg(l.args[1], "Y"));
                       int taps = 0;
                       while (findVisiblePart(d.scene(), "button_common:skip_1")) {
                           if (taps == 60) throw Failure("the guide still talks after 60 taps");
                           d.tapAt(at);
                           // ++taps counts the tap just made: odd ones show the full text and wait
                           // 0.2 seconds, even ones go on and wait a second for the next balloon.
                           // Over all 60 taps these waits come to 36 seconds.
                           d.waitSeconds(++taps % 2 ? 0.2f : 1.f);
                       }
                       std::printf("talk-through: %d taps\n", taps);
                   }}},
    VerbRegistrar{{"wait-sent", "wait-sent PATH [TIMEOUT]",
                   "Runs the game until the server has accepted a request to PATH (10 s)", 1, 2,
                   [](Driver& d, const Line& l) {
                       float timeout = l.args.size() > 1 ? numberArg(l.args[1], "TIMEOUT") : 10.f;
                       // An accepted request from earlier in the run counts as well, as nothing is
                       // cleared here. A request with an empty body reads as none.
                       if (!d.waitUntil([&] { return !server().lastAccepted(l.args[0]).empty(); }, timeout))
                           throw Failure("no request to " + l.args[0] + " accepted after " +
                                         std::to_string(int(timeout)) + " s");
                   }}},
    VerbRegistrar{{"link", "link URL",
                   "Opens the app through a link from now on: the app reads it when it next starts (restart)", 1, 1,
                   [](Driver&, const Line& l) { GameApplication::getInstance()->setOpenedSchemeUrl(l.args[0]); }}},
    VerbRegistrar{{"setting", "setting NAME VALUE",
                   "Changes a setting and saves the settings file, as the options dialog does", 2, 2,
                   [](Driver&, const Line& l) { writeSetting(l.args[0], l.args[1]); }}},
};

const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"screen", "The game's front screen: the first game class below the running scene", false,
                    [](Driver& d, const std::string&) {
                        std::vector<std::string> names;
                        collectWindows(d.scene(), 0, names);
                        return names.empty() ? std::string("none") : names.front();
                    }}},
    ProbeRegistrar{{"sent", "A member of the last request to a path that the server accepted (PATH:MEMBER)", true,
                    [](Driver&, const std::string& arg) { return sentMember(arg); }}},
    ProbeRegistrar{{"window", "How many windows, scenes or layers of that class are open", true,
                    [](Driver& d, const std::string& name) { return std::to_string(countWindows(d, name)); }}},
    ProbeRegistrar{{"setting", "A setting of the settings file (bgm-volume, language, app-version, ...)", true,
                    [](Driver&, const std::string& name) { return readSetting(name); }}},
    ProbeRegistrar{{"sound-volume", "The volume the sound manager plays at, in percent: sound-volume[bgm|se]", true,
                    [](Driver&, const std::string& kind) {
                        const AudioManager* audio = AudioManager::getInstance();
                        if (kind != "bgm" && kind != "se")
                            throw Failure("sound-volume takes bgm or se, not \"" + kind + "\"");
                        // Reads the manager, not the settings, so a script can tell whether a
                        // change to the setting reached the sound; setting[bgm-volume] gives the
                        // stored side.
                        const float volume = kind == "bgm" ? audio->getBgmVolume() : audio->getSeVolume();
                        return std::to_string(std::lround(volume * 100));
                    }}},
    ProbeRegistrar{{"file", "1 when the file or folder is in the game's writable folder", true,
                    [](Driver&, const std::string& name) {
                        // With an error code exists does not throw: a path that cannot be looked
                        // up reads as 0. The name is joined directly to the writable path, which
                        // launchApp sets with its closing slash.
                        std::error_code ignored;
                        return flag(std::filesystem::exists(engine::FileUtils::getInstance().getWritablePath() + name,
                                                            ignored));
                    }}},
    ProbeRegistrar{{"layouts", "How many animation files are loaded", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(engine::AnimeDataStore::getInstance().getLoadedDataKeys().size());
                    }}},
    ProbeRegistrar{{"layout", "1 while the animation file of that name (\"ui_menu_main\") is loaded", true,
                    [](Driver&, const std::string& name) {
                        for (const std::string& key : engine::AnimeDataStore::getInstance().getLoadedDataKeys())
                            if (key == name) return std::string("1");
                        return std::string("0");
                    }}},
    ProbeRegistrar{{"textures", "How many pictures the texture cache holds", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(engine::TextureCache::getInstance().getTextureCount());
                    }}},
    ProbeRegistrar{{"movie-time", "Seconds played of the movie on screen, to a tenth", false,
                    [](Driver& d, const std::string&) {
                        const engine::VideoPlayer* movie = findMovie(d.scene());
                        if (!movie) throw Failure("no movie on screen");
                        char text[16];
                        std::snprintf(text, sizeof text, "%.1f", movie->getCurrentTime());
                        return std::string(text);
                    }}},
    ProbeRegistrar{{"friend-code", "The player's own friend code, as the profile shows it; empty before login", false,
                    [](Driver&, const std::string&) {
                        const PlayerData* me = GameManager::getInstance()->getMyPlayerData();
                        return me ? me->friendCode : std::string();
                    }}},
    ProbeRegistrar{{"logged-in", "1 while the game holds a login token", false,
                    [](Driver&, const std::string&) { return flag(GameManager::getInstance()->hasToken()); }}},
    ProbeRegistrar{{"paused", "1 while the engine is paused (in the background)", false,
                    [](Driver&, const std::string&) { return flag(director()->isPaused()); }}},
};

// Runs after every frame, so a window that opens and closes between two script lines is noted too.
// Without a scene the walk ends at once.
const FrameHookRegistrar windowsSeen{[](Driver& d) { noteWindows(d, d.scene(), 0); }};

const WindowHookRegistrar gameWindows{[](Driver& d, std::vector<std::string>& lines) {
    std::vector<std::string> names;
    collectWindows(d.scene(), 0, names);
    for (const std::string& name : names) lines.push_back("  game " + name);
}};

}  // namespace

void launchGame(Driver& driver, bool veteran) {
    // Unlike the launch verb this accepts a running game and then ignores veteran.
    if (launched()) return;
    // The folder must be set before startServer, which builds the server's folder from it, and
    // launchApp, which builds the app's.
    run().dataDir = driver.dataDir();
    startServer(veteran, driver.options());
    launchApp(driver);
}

localserver::LocalServer& gameServer() {
    return server();
}

std::vector<std::string> openGameWindows(Driver& driver) {
    std::vector<std::string> names;
    collectWindows(driver.scene(), 0, names);
    return names;
}

}  // namespace drive
