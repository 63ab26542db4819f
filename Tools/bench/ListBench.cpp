// Lists: a frame of a list of 1,000 rows, scrolling, against one of 100 rows. Rows are built only as
// they come into view and recycled as they leave, so the length of the list must not show in a frame.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Tools/bench/Bench.h"
#include "UI/ListLayer.h"

using namespace engine;

namespace {

class Rows : public _ListDataSource {
public:
    explicit Rows(ssize_t count) : count_(count) {}
    Size cellSizeForTable(TableView*) override { return {580, 124}; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count_; }
    std::string getDataKey() override { return "ui_list_example"; }
    std::string getAnmName() override { return "row_reward/row_reward"; }
    void getBtnVec(std::vector<std::string>& names) override { names.push_back("button_get"); }
    void playerSetting(UiAnime* player, ssize_t index) override {
        player->setSystemText("systemfont_1", "row " + std::to_string(index), 30, {124, 97, 74});
    }

private:
    ssize_t count_;
};

// Seconds of a frame while the list scrolls from its top by a steady 9 points a frame (a row comes
// into view every 14 frames).
double frameSeconds(ssize_t rows, bench::NullRenderer& renderer) {
    Director* director = Director::getInstance();
    director->setView(std::make_unique<HeadlessView>(Size(750, 1334), &renderer));
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    auto source = std::make_unique<Rows>(rows);
    ListLayer* list = ListLayer::create(source.get(), {580, 840}, ScrollView::Direction::Vertical);
    list->setPosition(85, 200);
    scene->addChild(list);
    director->runWithScene(scene);
    director->stepFrame(1.f / 60, true);
    float y = list->getContentOffset().y;
    auto frame = [&] {
        y += 9;
        list->setContentOffset({0, y});
        director->stepFrame(1.f / 60, true);
    };
    for (int i = 0; i < 30; ++i) frame();
    double seconds = bench::medianFrameSeconds(frame);
    director->reset();
    return seconds;
}

}  // namespace

BENCH_CASE("lists: a scrolling frame of 1,000 rows") {
    Clock::useSteppedTime(0);
    std::filesystem::path package = bench::packageDir();
    FileUtils::getInstance().setSearchPaths({package.string() + "/"});
    bench::Result result;
    if (AnimeDataStore::getInstance().addData("ui/ui_list_example.ssbp").empty()) {
        result.skipped = true;
        result.note = "no built package beside the program";
        Clock::useRealTime();
        return {result};
    }
    bench::NullRenderer renderer;
    double small = frameSeconds(100, renderer);
    double large = frameSeconds(1000, renderer);
    Clock::useRealTime();
    char note[96];
    std::snprintf(note, sizeof note, "frame of 1,000 rows %.3f ms, of 100 rows %.3f ms", large * 1e3, small * 1e3);
    result = bench::Result{large / small, 1.2, "x", true, note};
    return {result};
}
