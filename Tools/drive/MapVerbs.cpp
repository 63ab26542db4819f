// The area map for scripts: the map scene opened for a sample player on the local server's masters, and probes
// of the map window: the pages built, the scroll offset kept for the next visit, and the stage buttons with
// their motions.
#include <sstream>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Feature/Shop/PackNewsDialog.h"
#include "Map/MapWndNormal.h"
#include "Net/HttpInfo.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Holdings.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "UI/ClearTextureCacheScene.h"

namespace drive {

namespace {

MapWndNormal& map(Driver& d) {
    MapWndNormal* map = findNodeOf<MapWndNormal>(d.scene());
    if (!map) throw Failure("no normal map is open");
    return *map;
}

// Sends a request and waits for its answer in real time, without moving the game's clock, so the run stays
// the same however long the server takes.
void answered(Driver& d, const std::function<void(HttpInfo::Callback)>& send) {
    bool done = false;
    send([&done](HttpData*) { done = true; });
    if (!stepUntilAnswered(d, 30, [&done] { return done; })) throw Failure("the server did not answer in 30 s");
}

// A player part-way up the map: every stage up to `cleared` cleared, with one, two and three stars in turn, the
// areas open up to `openArea`. It keeps the day's mission that the server drew for the logged-in account, and with
// `pieces` the account's pieces too, each in the my-piece slot the server has it in, so that what the map sends
// for them is answered as the map expects.
void samplePlayer(int cleared, int openArea, bool pieces) {
    const PlayerData* account = GameManager::getInstance()->getMyPlayerData();
    auto player = std::make_unique<PlayerData>();
    if (account) {
        player->dailyMissionData = account->dailyMissionData;
        if (pieces) {
            for (const auto& [id, piece] : account->playerMipoMap) {
                player->addPlayerMipoData(id, piece->level, piece->skillLevel, piece->myMipoIndex,
                                          piece->boostTargetFlag, piece->addLimitLevel, piece->addScore);
            }
        }
    }
    if (pieces && player->myMipoData.getMyMipoIdList().empty())
        throw Failure("open-map pieces: the logged-in account holds no piece in its my-piece slots");
    player->lastUnlockedNormalMapId = openArea;
    player->SetRuby(120);
    player->SetCoin(12400);
    player->setClover(5);
    for (int stage = 1; stage <= cleared; ++stage) player->addPlayerStageData(stage, 1000 * stage, 1 + stage % 3, 0);
    GameManager* manager = GameManager::getInstance();
    manager->setMyPlayerData(std::move(player));
    manager->getMyPlayerData()->updateStageId();
    GameData::getInstance()->init();
}

// The tutorials such a player has finished: all but those still ahead of it, which are the tutorials of the
// cleared stage and later stages, of areas not yet open, and the great flag's. A player with nothing cleared
// has finished only the opening's.
void sampleTutorials(int cleared, int openArea) {
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    // The map's first tutorial belongs to the opening, which every player has seen, as on the server.
    tutorials->completedTutorialList = {10101};
    if (cleared == 0) return;
    for (const auto& [id, step] : tutorials->tutorialMastMap) {
        TutorialMast* start = tutorials->getStartTutorial(id);
        if (!start) start = step.get();
        bool ahead = start->tutorialId == 301 || (start->trigger == 3 && start->stage >= cleared) ||
                     ((start->trigger == 11 || start->trigger == 12) && start->stage > openArea);
        if (!ahead) tutorials->completedTutorialList.push_back(id);
    }
}

// The stage was just played: the stage state starts it with its stars before, then the record holds the
// stars it has now.
void played(int stageId, int before) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    PlayerStageData* record = player->getPlayerStageData(stageId);
    // A stage never cleared gets the record of a play without flags.
    if (!record) record = player->addPlayerStageData(stageId, 0, 0, 0);
    int after = record->star;
    record->star = before;
    StageInfo::getInstance()->setCurrentStageId(stageId);
    GameData::getInstance()->gameStartInit();
    record->star = after;
}

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-map", "open-map CODE CLEARED OPEN_AREA [PLAYED STARS_BEFORE] [pieces]",
                   "Opens the map scene with a creation code for a player who has cleared stages 1 to CLEARED and "
                   "opened areas 1 to OPEN_AREA, on the masters of the running game's server, and has done the "
                   "tutorials before those of stage CLEARED; with PLAYED, that stage was just played up from "
                   "STARS_BEFORE stars to the stars it has now. The player has the day's mission of the logged-in "
                   "account; with pieces it also holds the account's pieces in their my-piece slots",
                   3, 6,
                   [](Driver& d, const Line& line) {
                       Line l = line;
                       const bool pieces = l.args.back() == "pieces";
                       if (pieces) l.args.pop_back();
                       if (l.args.size() != 3 && l.args.size() != 5)
                           throw Failure("open-map takes CODE CLEARED OPEN_AREA [PLAYED STARS_BEFORE] [pieces]");
                       int code = int(numberArg(l.args[0], "CODE"));
                       GameManager* manager = GameManager::getInstance();
                       if (!manager->hasMaster()) {
                           answered(d, [](const HttpInfo::Callback& cb) {
                               HttpInfo::getInstance()->reqGetAllMasterData(cb);
                           });
                       }
                       if (!manager->hasMaster()) throw Failure("the server gave no masters");
                       int cleared = int(numberArg(l.args[1], "CLEARED"));
                       int openArea = int(numberArg(l.args[2], "OPEN_AREA"));
                       samplePlayer(cleared, openArea, pieces);
                       sampleTutorials(cleared, openArea);
                       if (l.args.size() == 5) {
                           played(int(numberArg(l.args[3], "PLAYED")), int(numberArg(l.args[4], "STARS_BEFORE")));
                       }
                       manager->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, code);
                       d.step(2);
                   }}},
    // The game opens no pack news; this shows the news of the first sale on the map's pack-news list.
    VerbRegistrar{{"open-pack-news", "open-pack-news",
                   "Opens, over the normal map, the news of the first open pack sale on the day's pack-news list", 0, 0,
                   [](Driver& d, const Line&) {
                       const std::vector<int>& news = NoticeInfo::getInstance()->getPackNewsList();
                       if (news.empty()) throw Failure("the pack-news list is empty");
                       const PackSaleData* sale = PurchaseProductInfo::getInstance()->getPackSaleData(news.front());
                       if (!sale) throw Failure("the first pack news has no sale");
                       PackNewsDialog* dialog = PackNewsDialog::createWithPackSaleId(sale->getPackSaleId());
                       if (!dialog) throw Failure("the pack news did not build");
                       map(d).openDialogToFront(dialog, nullptr);
                       d.step(1);
                   }}},
};

const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"map-pages", "The area pages the normal map has built, as \"0,1,2\"", false,
                    [](Driver& d, const std::string&) {
                        std::ostringstream out;
                        for (int id : map(d).getLoadedAreaIds()) out << (out.tellp() > 0 ? "," : "") << id;
                        return out.str();
                    }}},
    ProbeRegistrar{{"map-offset", "The normal map's remembered scroll offset (y, whole points)", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(int(GameManager::getInstance()->getNormalMapScrollOffset().y));
                    }}},
    ProbeRegistrar{{"map-scroll", "The normal map's scroll offset now (y, whole points)", false,
                    [](Driver& d, const std::string&) {
                        return std::to_string(int(map(d).getScrollView()->getContentOffset().y));
                    }}},
    ProbeRegistrar{{"stage-button", "The motion a stage button plays, by stage id", true,
                    [](Driver& d, const std::string& id) {
                        const auto& buttons = map(d).getStageButtons();
                        auto found = buttons.find(std::stoi(id));
                        return found == buttons.end() ? std::string("none") : found->second->getMotionName();
                    }}},
    ProbeRegistrar{{"my-icon", "Where the player's own icon stands, as \"MAP:STAGE\" (stage -1 on the bridge)", false,
                    [](Driver& d, const std::string&) {
                        MapWndNormal& m = map(d);
                        return std::to_string(m.getMyMapId()) + ":" + std::to_string(m.getMyStageId());
                    }}},
    ProbeRegistrar{{"friend-icon", "The motion of the friends' icon at \"MAP:STAGE\", none without one", true,
                    [](Driver& d, const std::string& place) {
                        size_t colon = place.find(':');
                        if (colon == std::string::npos) throw Failure("friend-icon wants MAP:STAGE");
                        const auto& icons = map(d).getFriendIcons();
                        auto area = icons.find(std::stoi(place.substr(0, colon)));
                        if (area == icons.end()) return std::string("none");
                        auto at = area->second.find(std::stoi(place.substr(colon + 1)));
                        if (at == area->second.end() || !at->second->iconPlayer) return std::string("none");
                        return at->second->iconPlayer->getMotionName();
                    }}},
    ProbeRegistrar{{"map-tapable", "1 while the map window takes taps", false,
                    [](Driver& d, const std::string&) { return std::string(map(d).isTapable() ? "1" : "0"); }}},
    ProbeRegistrar{{"minimap-button", "1 while the normal map shows its minimap button", false,
                    [](Driver& d, const std::string&) {
                        UiAnime* button = map(d).getMinimapButton();
                        return std::string(button && button->isVisible() ? "1" : "0");
                    }}},
    ProbeRegistrar{{"map-bags", "The stages that carry a reward bag on the normal map, as \"12,15\"", false,
                    [](Driver& d, const std::string&) {
                        std::ostringstream out;
                        for (const auto& [stageId, bag] : map(d).getMapBagButtons()) {
                            if (bag->getPlayer() && bag->getPlayer()->isVisible())
                                out << (out.tellp() > 0 ? "," : "") << stageId;
                        }
                        return out.str();
                    }}},
};

}  // namespace

}  // namespace drive
