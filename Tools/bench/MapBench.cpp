// The normal map: a scrolling frame of a map of 2,000 stages against one of 200. Only the three pages around
// the view are built, so the number of areas must not show in a frame. The bench's areas reuse the three
// built page projects under the names of the areas they stand for.
#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimeFile.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Map/MapWndNormal.h"
#include "Tools/bench/Bench.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"

using namespace engine;

namespace {

constexpr int STAGES_PER_AREA = 10;

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Page projects ma_001 .. ma_NNN in `folder`/ma, each a copy of one of the three built pages renamed.
bool writePages(const std::filesystem::path& package, const std::filesystem::path& folder, int areas) {
    std::filesystem::create_directories(folder / "ma");
    for (int area = 1; area <= areas; ++area) {
        char source[32], name[32], pack[32];
        std::snprintf(source, sizeof source, "ma_%03d", (area - 1) % 3 + 1);
        std::snprintf(name, sizeof name, "ma_%03d.ssbp", area);
        std::snprintf(pack, sizeof pack, "layout_map_%03d", area);
        std::vector<uint8_t> bytes = readFile(package / "ma" / (std::string(source) + ".ssbp"));
        std::string error;
        auto project = readAnimeProject(bytes.data(), bytes.size(), error);
        if (!project) return false;
        for (AnimePack& p : project->packs) {
            if (p.name.rfind("layout_map_", 0) == 0) p.name = pack;
        }
        std::vector<uint8_t> out = writeAnimeProject(*project);
        std::ofstream(folder / "ma" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    }
    return true;
}

// Map and stage masters of `areas` areas, and a player who has cleared all but the last area.
void loadWorld(int areas) {
    std::string maps = "{\"MastMap\":[", stages = "{\"MastStage\":[";
    for (int area = 1; area <= areas; ++area) {
        maps += (area > 1 ? "," : "") + std::string("{\"mapId\":") + std::to_string(area) +
                ",\"mapType\":0,\"maxGameFriendCount\":0,\"mapUnlockVideoAllowFlag\":0}";
        for (int i = 1; i <= STAGES_PER_AREA; ++i) {
            int id = (area - 1) * STAGES_PER_AREA + i;
            stages += (id > 1 ? "," : "") + std::string("{\"stageId\":") + std::to_string(id) +
                      ",\"stageNumber\":" + std::to_string((id - 1) % 999 + 1) + ",\"mapId\":" + std::to_string(area) +
                      "}";
        }
    }
    maps += "]}";
    stages += "]}";
    rapidjson::Document doc;
    MapInfo* mapInfo = GameManager::getInstance()->getMapInfo();
    mapInfo->clearAllMaster();
    doc.Parse(maps.c_str());
    mapInfo->AddMapMastFromJson(doc);
    StageInfo::getInstance()->clearAllMaster();
    doc.Parse(stages.c_str());
    StageInfo::getInstance()->AddStageMastFromJson(doc);

    auto player = std::make_unique<PlayerData>();
    player->lastUnlockedNormalMapId = areas;
    int cleared = (areas - 1) * STAGES_PER_AREA;
    for (int stage = 1; stage <= cleared; ++stage) player->addPlayerStageData(stage, 1000, 1 + stage % 3, 0);
    GameManager::getInstance()->setMyPlayerData(std::move(player));
    GameManager::getInstance()->getMyPlayerData()->updateStageId();
    GameData::getInstance()->init();
    GameManager::getInstance()->setNormalMapScrollOffset({});
}

// Seconds of a frame while the map scrolls up from its bottom by a steady 24 points a frame, across pages
// that are built and released as they pass.
double frameSeconds(int areas, bench::NullRenderer& renderer) {
    Director* director = Director::getInstance();
    director->setView(std::make_unique<HeadlessView>(Size(750, 1334), &renderer));
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    UIManager::forgetScreen();
    loadWorld(areas);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    MapWndNormal* map = MapWndNormal::createWithCode(1);
    if (!map) return 0;
    scene->addChild(map);
    UIManager::setCenter(map);
    map->open(nullptr);
    for (int i = 0; i < 30; ++i) director->stepFrame(1.f / 60, true);
    ScrollView* view = map->getScrollView();
    float lowest = view->getViewSize().height - view->getContentSize().height;
    float y = 0;
    auto frame = [&] {
        y -= 24;
        // Back to the bottom past the top, so every run crosses the same pages.
        if (y < lowest || y < -4 * 1334.f) y = 0;
        view->setContentOffset({0, y});
        director->stepFrame(1.f / 60, true);
    };
    for (int i = 0; i < 120; ++i) frame();  // the pages of the first runs are built once
    double seconds = bench::medianFrameSeconds(frame);
    director->reset();
    return seconds;
}

}  // namespace

BENCH_CASE("map: a scrolling frame of 2,000 stages") {
    Clock::useSteppedTime(0);
    std::filesystem::path package = bench::packageDir();
    bench::Result result;
    const std::filesystem::path pages = bench::freshFolder("mipomipo-bench-map");
    std::error_code ignored;
    if (pages.empty() || !std::filesystem::exists(package / "ma" / "ma_001.ssbp") || !writePages(package, pages, 200)) {
        result.skipped = true;
        result.note = pages.empty() ? "no temporary folder" : "no built package beside the program";
        if (!pages.empty()) std::filesystem::remove_all(pages, ignored);
        Clock::useRealTime();
        return {result};
    }
    FileUtils::getInstance().setSearchPaths({pages.string() + "/", package.string() + "/"});
    AnimeDataStore& store = AnimeDataStore::getInstance();
    for (const char* file : {"ma/ma_common.ssbp", "ui/ui_menu_main.ssbp"}) store.addData(file);
    bench::NullRenderer renderer;
    double small = frameSeconds(20, renderer);
    double large = frameSeconds(200, renderer);
    std::filesystem::remove_all(pages, ignored);
    Clock::useRealTime();
    char note[96];
    std::snprintf(note, sizeof note, "frame of 2,000 stages %.3f ms, of 200 stages %.3f ms", large * 1e3, small * 1e3);
    result = bench::Result{large / small, 1.2, "x", true, note};
    return {result};
}
