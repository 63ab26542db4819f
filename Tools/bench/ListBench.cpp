// Lists: a frame of a list of 1,000 rows, scrolling, against one of 100 rows. Rows are built only as
// they come into view and recycled as they leave, so the length of the list must not show in a frame. The two
// are timed in turn in one scene, in main-thread CPU, so that the machine's load does not decide the ratio.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// Main-thread CPU seconds of the calls of `work`: the frames of both lists are timed in the same run, so what
// other processes take of the machine cancels, and a thread waiting for the CPU is not counted.
double threadSeconds(const std::function<void()>& work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A list of `rows` that scrolls from its top by a steady 9 points a frame (a row comes into view every 14 frames).
struct Scrolled {
    std::unique_ptr<Rows> source;
    ListLayer* list = nullptr;
    float y = 0;
};

Scrolled addList(Scene* scene, ssize_t rows) {
    Scrolled scrolled;
    scrolled.source = std::make_unique<Rows>(rows);
    scrolled.list = ListLayer::create(scrolled.source.get(), {580, 840}, ScrollView::Direction::Vertical);
    scrolled.list->setPosition(85, 200);
    scene->addChild(scrolled.list);
    return scrolled;
}

// Seconds of a frame of each list, the two shown in turn in one scene: rounds of 120 frames of one, then of
// the other, so that the machine's load falls on both alike; the median round of each.
std::pair<double, double> frameSeconds(bench::NullRenderer& renderer) {
    Director* director = Director::getInstance();
    director->setView(std::make_unique<HeadlessView>(Size(750, 1334), &renderer));
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    Scrolled lists[] = {addList(scene, 100), addList(scene, 1000)};
    director->runWithScene(scene);
    director->stepFrame(1.f / 60, true);
    for (Scrolled& scrolled : lists) scrolled.y = scrolled.list->getContentOffset().y;
    const auto frames = [&](Scrolled& shown, int count) {
        for (Scrolled& scrolled : lists) scrolled.list->setVisible(&scrolled == &shown);
        for (int i = 0; i < count; ++i) {
            shown.y += 9;
            shown.list->setContentOffset({0, shown.y});
            director->stepFrame(1.f / 60, true);
        }
    };
    for (Scrolled& scrolled : lists) frames(scrolled, 30);
    constexpr int kRounds = 9, kPerRound = 120;
    std::vector<double> small, large;
    for (int round = 0; round < kRounds; ++round) {
        small.push_back(threadSeconds([&] { frames(lists[0], kPerRound); }) / kPerRound);
        large.push_back(threadSeconds([&] { frames(lists[1], kPerRound); }) / kPerRound);
    }
    director->reset();
    return {median(small), median(large)};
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
    const auto [small, large] = frameSeconds(renderer);
    Clock::useRealTime();
    char note[96];
    std::snprintf(note, sizeof note, "frame of 1,000 rows %.3f ms, of 100 rows %.3f ms", large * 1e3, small * 1e3);
    result = bench::Result{large / small, 1.2, "x", true, note};
    return {result};
}
